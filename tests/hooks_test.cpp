/*
 * Checks what happens while the program waits for keys: the main screen's navigation keys, the
 * clock on the bottom row, the countdown to blanking and the hook that runs during help.
 * Navigation and clock go through whole program runs with scripted input and are judged by the
 * final screen. The blanking and help tests call the hooks themselves and move a simulated clock,
 * so they control exactly when a hook sees which time. The hooks share their state in z.hooks,
 * which carries the blank count and the screen state from one call to the next.
 */
#include <gtest/gtest.h>

#include "app/main_screen_hook.h"
#include "core/hooks.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "platform/kit/kit_dates.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"

namespace zk {
namespace {

using test::row_text;

// The highlighted choice as the screen shows it: where the pointer stands.
int highlighted_choice(const ScreenImage& s) {
  // Ten choices stand in two columns of five on every second row. Choice 7, for example, is at row
  // 6 + 2 * (6 % 5) = 8 in the right column, which starts at 42. The result is 0 when no pointer
  // is found.
  for (int k = 1; k <= 10; ++k) {
    const int row = 6 + 2 * ((k - 1) % 5);
    if (row_text(s, row, k <= 5 ? 2 : 42, 2) == "-\x10") return k;
  }
  return 0;
}

// std::stoi skips a leading blank, so a page number of one digit may be padded on the left.
int shown_page(const ScreenImage& s) { return std::stoi(row_text(s, 3, 69, 2)); }

struct NavigationCase {
  keys::Key key;
  int pages, page, choice;
  int new_page, new_choice;
};

TEST(Navigation, KeysMoveTheHighlightAndThePages) {
  // Up and Down run through all ten choices and wrap; Left and Right both change to the other
  // column on the same row, so 7 becomes 2 and 2 becomes 7. Turning a page wraps too and selects
  // choice 1, but in a book of one page PgUp and PgDn leave the choice alone, while Ctrl-Home and
  // Ctrl-End still set it to 1.
  const NavigationCase cases[] = {
      {keys::kUp, 1, 1, 1, 1, 10},      {keys::kUp, 1, 1, 6, 1, 5},       {keys::kDown, 1, 1, 10, 1, 1},
      {keys::kDown, 1, 1, 5, 1, 6},     {keys::kLeft, 1, 1, 7, 1, 2},     {keys::kLeft, 1, 1, 2, 1, 7},
      {keys::kRight, 1, 1, 8, 1, 3},    {keys::kRight, 1, 1, 3, 1, 8},    {keys::kPgDn, 3, 3, 4, 1, 1},
      {keys::kPgDn, 3, 1, 4, 2, 1},     {keys::kPgUp, 3, 1, 4, 3, 1},     {keys::kPgUp, 1, 1, 4, 1, 4},
      {keys::kPgDn, 1, 1, 4, 1, 4},     {keys::kCtrlHome, 3, 2, 4, 1, 1}, {keys::kCtrlEnd, 3, 2, 4, 3, 1},
      {keys::kCtrlHome, 1, 1, 4, 1, 1}, {keys::kCtrlEnd, 1, 1, 4, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.key << std::dec << " on page " << c.page << " of "
                                    << c.pages << ", choice " << c.choice);
    test::Session session;
    test::write_config(test::test_config());
    test::write_book(test::test_book(c.pages), "BOOK.DAT");
    session.terminal.type_key(c.key);
    // The arguments put the program on the page and choice the case starts from.
    EXPECT_FALSE(session.run({"BOOK", std::to_string(c.page), std::to_string(c.choice)}));
    const ScreenImage& s = session.terminal.screen();
    EXPECT_EQ(shown_page(s), c.new_page);
    EXPECT_EQ(highlighted_choice(s), c.new_choice);
    // The old highlight is gone: only one pointer on the screen.
    int pointers = 0;
    for (int row = 6; row <= 14; row += 2)
      pointers += (row_text(s, row, 2, 2) == "-\x10") + (row_text(s, row, 42, 2) == "-\x10");
    EXPECT_EQ(pointers, 1);
  }
}

TEST(Navigation, HotKeysAreOnlyDefinedWhileTheMainScreenWaits) {
  test::Session session;
  test::write_config(test::test_config());
  test::write_book(test::test_book(2), "ZELTIK.DAT");
  ProgramState program(session.platform);
  Zeltik& z = program.z;
  define_navigation_hot_keys(z);
  EXPECT_TRUE(session.platform.keyboard.has_hot_key(keys::kCtrlEnd));
  // This key is set directly on the keyboard, and the removal must take it away along with the
  // navigation keys.
  session.platform.keyboard.set_hot_key(keys::kAltQ, [] {});
  remove_navigation_hot_keys(z);
  for (keys::Key key : {keys::kUp, keys::kDown, keys::kLeft, keys::kRight, keys::kPgUp, keys::kPgDn,
                        keys::kCtrlHome, keys::kCtrlEnd, keys::kAltQ}) {
    EXPECT_FALSE(session.platform.keyboard.has_hot_key(key));
  }
}

class ClockTest : public testing::Test {
 protected:
  void start(RunConfig config) {
    test::write_config(config);
    test::write_book(test::test_book(1), "ZELTIK.DAT");
  }
  test::Session session;
};

TEST_F(ClockTest, DateAndTimeRunOnTheBottomRow) {
  start(test::test_config());
  // The pause brings the time to 23:59:59, the last second before the date would change.
  session.clock.set({1992, 1, 5, 23, 59, 58, 50});
  session.terminal.pause_ms(1000);
  EXPECT_FALSE(session.run());
  const ScreenImage& s = session.terminal.screen();
  EXPECT_TRUE(test::shows(s, 23, 4, "5 Jan 92", 0x17));
  EXPECT_TRUE(test::shows(s, 23, 15, "23:59:59", 0x17));
}

TEST_F(ClockTest, NoDateAndTimeWhenSwitchedOff) {
  RunConfig config = test::test_config();
  config.date_time_displayed = 'N';
  start(config);
  session.terminal.pause_ms(2000);
  EXPECT_FALSE(session.run());
  EXPECT_EQ(row_text(session.terminal.screen(), 23, 1, 30), std::string(30, ' '));
}

TEST(DateTexts, StylesOfTheKit) {
  // Style 1 writes the day without a leading zero, and the year keeps two digits, so 2005 in style
  // 2 ends in 05. The time pads each part to two digits.
  EXPECT_EQ(date_text({1992, 1, 5, 0, 0, 0, 0}, 1), "5 Jan 92");
  EXPECT_EQ(date_text({2026, 12, 20, 0, 0, 0, 0}, 1), "20 Dec 26");
  EXPECT_EQ(date_text({2005, 9, 30, 0, 0, 0, 0}, 2), "9-30-05");
  EXPECT_EQ(time_text({2026, 1, 1, 7, 5, 9, 0}, 1), "07:05:09");
}

// The blank deadline, seen through how often the blanker was started.
class BlankDeadline : public testing::Test {
 protected:
  BlankDeadline() {
    z.config = test::test_config();
    // Switched on for the whole fixture; a test that wants no blanking turns it off again.
    z.config.screen_be_blanked = 'Y';
    // The key that ends a blanking.
    session.terminal.type_key(' ');
  }
  // Lets seconds pass on the main screen with the hook running.
  void idle(int seconds) {
    // The hook runs after each tenth of a second, so idle(60) makes 600 calls, the last one at
    // exactly 60 seconds.
    for (int i = 0; i < seconds * 10; ++i) {
      session.clock.advance_ms(100);
      main_screen_hook(z);
    }
  }
  test::Session session;
  // Built from the session's platform, so it has to be declared after the session, and z after
  // both.
  ProgramState program{session.platform};
  Zeltik& z = program.z;
};

TEST_F(BlankDeadline, BlanksOnlyAfterTheBlankTimeHasPassed) {
  z.config.screen_blank_time = 60;
  session.clock.set({1992, 1, 5, 10, 0, 0, 0});
  restart_blank_countdown(z);
  // At exactly 60 seconds the screen must still be on; the time has to be exceeded.
  idle(60);
  EXPECT_EQ(z.hooks.blank_count, 0);
  idle(1);
  EXPECT_EQ(z.hooks.blank_count, 1);
}

TEST_F(BlankDeadline, ActivityRestartsTheCount) {
  z.config.screen_blank_time = 60;
  session.clock.set({1992, 1, 5, 10, 0, 0, 0});
  restart_blank_countdown(z);
  // In all 100 seconds pass without blanking, but only 50 of them since the restart. The 11 that
  // follow make 61.
  idle(50);
  restart_blank_countdown(z);
  idle(50);
  EXPECT_EQ(z.hooks.blank_count, 0);
  idle(11);
  EXPECT_EQ(z.hooks.blank_count, 1);
}

TEST_F(BlankDeadline, ADeadlineBeyondMidnightNeverFires) {
  z.config.screen_blank_time = 60;
  // The deadline would be 00:00:30 on the next day. The clock runs on to 00:01:30 and the count
  // still stays 0.
  session.clock.set({1992, 1, 5, 23, 59, 30, 0});
  restart_blank_countdown(z);
  idle(120);
  EXPECT_EQ(z.hooks.blank_count, 0);
}

TEST_F(BlankDeadline, ZeroSecondsBlanksAfterAboutOneSecond) {
  z.config.screen_blank_time = 0;
  session.clock.set({1992, 1, 5, 10, 0, 0, 0});
  restart_blank_countdown(z);
  // A call in the same second as the restart must not blank, even with a blank time of 0.
  main_screen_hook(z);
  EXPECT_EQ(z.hooks.blank_count, 0);
  idle(1);
  EXPECT_EQ(z.hooks.blank_count, 1);
}

TEST_F(BlankDeadline, NoBlankingWhenSwitchedOff) {
  z.config.screen_be_blanked = 'N';
  z.config.screen_blank_time = 1;
  restart_blank_countdown(z);
  idle(5);
  EXPECT_EQ(z.hooks.blank_count, 0);
}

}  // namespace
}  // namespace zk

namespace zk {
namespace {

class HelpTimeHook : public testing::Test, public test::DirectRun {
 protected:
  // Puts the main window up first, because the hook's behaviour depends on whether another window
  // lies on top of it.
  HelpTimeHook() { draw_main_screen(); }
};

TEST_F(HelpTimeHook, KeepsTheClockWhileHelpIsOpenAndGivesTheMainScreenBack) {
  ASSERT_NE(z.kit.open_window(3, 8, 20, 71, BorderStyle::Double, 0x1B, 0x1C), 0);  // a help window on top
  install_help_time_hook(z);
  session.clock.set({1992, 1, 5, 9, 15, 30, 0});
  help_time_hook(z);
  EXPECT_EQ(row_text(z.kit.screen(), 23, 15, 8), "09:15:30");
  EXPECT_EQ(z.hooks.screen_state, kMainScreen);
  EXPECT_FALSE(session.platform.keyboard.has_hot_key(keys::kDown));

  z.kit.close_window();  // help closes: the main window is on top again
  help_time_hook(z);
  EXPECT_EQ(z.hooks.screen_state, kHelpJustClosed);
  EXPECT_TRUE(session.platform.keyboard.has_hot_key(keys::kDown));
  // The highlight keys wait until the main-screen hook has run once.
  session.terminal.type_key(keys::kDown);
  session.terminal.type_text("x");
  // With the idle hook cleared, reading the two keys runs no hook, and the state stays as the call
  // above left it. Down is then taken as a hot key without moving the highlight, and x is what
  // read_key returns.
  z.keyboard.clear_idle_hook();
  EXPECT_EQ(z.keyboard.read_key(), keys::key_for_char('x'));
  EXPECT_EQ(z.book.current_choice, 1);
  main_screen_hook(z);
  EXPECT_EQ(z.hooks.screen_state, kMainScreen);
}

TEST_F(HelpTimeHook, GivesBackTheSavedStateOnItsNextCall) {
  // No help window is open yet, so the first call saves the settings state and marks help as just
  // closed. Once a window is on top, the next call puts the saved state back.
  z.hooks.screen_state = kSettingsScreen;
  help_time_hook(z);
  EXPECT_EQ(z.hooks.screen_state, kHelpJustClosed);
  EXPECT_EQ(z.hooks.saved_screen_state, kSettingsScreen);
  ASSERT_NE(z.kit.open_window(3, 8, 20, 71, BorderStyle::Double, 0x1B, 0x1C), 0);
  help_time_hook(z);
  EXPECT_EQ(z.hooks.screen_state, kSettingsScreen);
}

}  // namespace
}  // namespace zk
