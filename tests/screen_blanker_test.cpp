/*
 * Plays scripted sessions against a simulated terminal and clock to check when the screen blanks,
 * what it shows meanwhile and what ends it. A test first queues keys, pauses and looks on a
 * Blanking, then calls run(), which writes the configuration and menu files and plays the queue.
 * Each look is a hot key whose handler stores a snapshot while the program waits, so the
 * expectations come after run() and read those snapshots. The last test calls blank_screen
 * directly, to reach state that a whole session does not expose.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/kit/kit_dates.h"
#include "run/screen_blanker.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"

namespace zk {
namespace {

// The key the tests bind to look at the program while it waits; the program
// gives it no meaning of its own.
constexpr keys::Key kLook = keys::kF10;

// What one look at the waiting program saw.
struct Look {
  std::string time;
  ScreenImage screen;
  bool help_defined = false;
  std::string help_file;
  keys::Key help_key = 0;
  HelpColours help_colours;
  int help_category = 0;
  bool navigation_keys = false;
};

// A whole session that starts at 10:29:50 with the blank time at five
// seconds, so that its screen blanks at 10:29:56. Each look() in the script
// records what the user sees at that moment.
struct Blanking {
  // Queues nothing yet. Changes to config still count until run() writes it to disk, so a test may
  // adjust it after construction.
  Blanking() {
    config = test::test_config();
    config.screen_be_blanked = 'Y';
    config.screen_blank_time = 5;
    config.display_screen_save_message = 'Y';
    session.clock.set({1992, 1, 5, 10, 29, 50, 0});
    session.platform.keyboard.set_hot_key(kLook, [this] { looks.push_back(look_now()); });
  }
  // The hot key handler holds this object's address, so a copy's looks would end up in the
  // original.
  Blanking(const Blanking&) = delete;
  Blanking& operator=(const Blanking&) = delete;

  // Runs inside the hot key handler, while the program is waiting. The hot key on Down serves as
  // the sign that the navigation keys are active.
  Look look_now() {
    const HelpFacility& help = session.platform.help;
    return {time_text(session.clock.now(), 1),
            session.terminal.screen(),
            help.defined(),
            help.file_name(),
            help.help_key(),
            help.colours(),
            help.category(),
            session.platform.keyboard.has_hot_key(keys::kDown)};
  }
  void look() { session.terminal.type_key(kLook); }
  // One second more than the blank time: five idle seconds still leave the main screen up, and the
  // sixth finds it blank.
  void idle_until_blanked() { session.terminal.pause_ms(6000); }
  void pause_seconds(int seconds) { session.terminal.pause_ms(seconds * 1000); }
  // Returns the first look taken at that second. A missing second throws, so that the test fails
  // instead of comparing some other moment.
  const Look& look_at(const std::string& time) const {
    for (const Look& look : looks) {
      if (look.time == time) return look;
    }
    throw std::runtime_error("no look at " + time);
  }
  // Call it once the script is complete. An empty result means that the program had not ended when
  // the script ran out.
  std::optional<int> run() {
    test::write_config(config);
    test::write_book(test::test_book(1), "ZELTIK.DAT");
    return session.run();
  }

  test::Session session;
  RunConfig config;
  std::vector<Look> looks;
};

// A visible message makes this false as well, so it suits only tests that turn the message off.
bool is_black(const ScreenImage& screen) { return screen == ScreenImage{}; }

// Every cell outside the five rows and 41 columns from (top, left) is a
// black blank.
testing::AssertionResult black_around_message(const ScreenImage& screen, int top, int left) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      // The window covers rows top to top + 4 and columns left to left + 40.
      const bool inside = row >= top && row < top + 5 && col >= left && col < left + 41;
      if (!inside && screen.at(row, col) != Cell{}) {
        return testing::AssertionFailure() << "row " << row << " col " << col << " is not black";
      }
    }
  }
  return testing::AssertionSuccess();
}

// The message window as the user sees it at the given time of 5 Jan 92, in
// one colour, alone on the black screen.
testing::AssertionResult shows_message(const ScreenImage& screen, int top, int left, Attribute colour,
                                       const std::string& time) {
  // The time must have eight characters to keep its row 41 cells wide. The colour picture is all
  // 'c', mapped to the one attribute.
  const testing::AssertionResult window =
      test::shows_picture(screen, top, left,
                          {
                              "╔═══════════════════════════════════════╗",
                              "║     ZELTIK has blanked the screen     ║",
                              "║    Press Space Bar to return screen   ║",
                              "║  5 Jan 92                   " + time + "  ║",
                              "╚═══════════════════════════════════════╝",
                          },
                          std::vector<std::string>(5, std::string(41, 'c')), {{'c', colour}});
  if (!window) return window;
  return black_around_message(screen, top, left);
}

TEST(ScreenBlanker, TheMessageWandersOnceASecondAndStepsEveryHalfMinute) {
  Blanking b;
  b.idle_until_blanked();
  // 245 looks, one a second, reach from 10:29:56 to 10:34:00, the last place in the table.
  for (int second = 0; second <= 244; ++second) {
    b.look();
    b.pause_seconds(1);
  }
  b.session.terminal.type_key(keys::key_for_char(' '));
  EXPECT_FALSE(b.run());

  struct Place {
    const char* time;
    int top, left;
    Attribute colour;
  };
  // The column follows the seconds of the clock: 5 + s in the first half minute and 65 - s in the
  // second, so 10:29:56 gives 9 and 10:30:15 gives 20. Row and colour step at each :00 and :30
  // instead, counted from the start of the blanking. The row goes 1, 5, 9, 13, 17 and back to 1,
  // the colour from 1 to 7 and back to 1, which is why 10:33:00 has row 9 but colour 1 again.
  const Place places[] = {
      {"10:29:56", 1, 9, 0x01},   {"10:29:57", 1, 8, 0x01},   {"10:29:59", 1, 6, 0x01},
      {"10:30:00", 5, 5, 0x02},   {"10:30:01", 5, 6, 0x02},   {"10:30:15", 5, 20, 0x02},
      {"10:30:29", 5, 34, 0x02},  {"10:30:30", 9, 35, 0x03},  {"10:30:31", 9, 34, 0x03},
      {"10:30:45", 9, 20, 0x03},  {"10:30:59", 9, 6, 0x03},   {"10:31:00", 13, 5, 0x04},
      {"10:31:30", 17, 35, 0x05}, {"10:32:00", 1, 5, 0x06},   {"10:32:30", 5, 35, 0x07},
      {"10:33:00", 9, 5, 0x01},   {"10:33:30", 13, 35, 0x02}, {"10:34:00", 17, 5, 0x03},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.time);
    EXPECT_TRUE(shows_message(b.look_at(place.time).screen, place.top, place.left, place.colour, place.time));
  }
}

TEST(ScreenBlanker, AKeyEndsTheBlankingAndIsConsumed) {
  // Each would act on the main screen: run choice 5, run the highlighted
  // choice, move the highlight, ask whether to quit, open help.
  const std::pair<const char*, keys::Key> keys_typed[] = {
      {"5", keys::key_for_char('5')}, {"Enter", keys::kEnter}, {"Down", keys::kDown},
      {"Q", keys::key_for_char('q')}, {"F1", keys::kF1},
  };
  for (const auto& [name, key] : keys_typed) {
    SCOPED_TRACE(name);
    Blanking b;
    b.config.date_time_displayed = 'N';  // nothing on the main screen changes by itself
    b.look();
    b.idle_until_blanked();
    b.look();
    b.session.terminal.type_key(key);
    b.look();
    EXPECT_FALSE(b.run());  // the program still waits on its main screen
    ASSERT_EQ(b.looks.size(), 3u);
    EXPECT_TRUE(shows_message(b.looks[1].screen, 1, 9, 0x01, "10:29:56"));
    // The main screen must return exactly as it was: a key that got through would have moved the
    // highlight or opened a window.
    EXPECT_EQ(b.looks[2].screen, b.looks[0].screen);
    EXPECT_TRUE(b.session.commands.lines.empty());
  }
}

TEST(ScreenBlanker, MovingTheMouseFarEnoughOnOneReadingWakesTheScreen) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;  // where the mouse goes from row 12, column 40
    bool wakes;
  };
  // Right and down need at least six cells in one reading, left and up only one. Each reading is
  // compared with the one before it, not with the starting place: 40 to 45 to 50 is ten columns in
  // all, but never more than five at once.
  const Case cases[] = {
      {"five columns right", {{12, 45}}, false},
      {"six columns right", {{12, 46}}, true},
      {"five rows down", {{17, 40}}, false},
      {"six rows down", {{18, 40}}, true},
      {"five columns right twice", {{12, 45}, {12, 50}}, false},
      {"one column left", {{12, 39}}, true},
      {"one row up", {{11, 40}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Blanking b;
    // Without the message a blanked screen is wholly black, so one comparison tells whether it
    // woke.
    b.config.display_screen_save_message = 'N';
    b.session.terminal.set_has_mouse(true);
    // Sets the starting place before the blanking begins, so that the first movement is measured
    // from here.
    b.session.terminal.mouse_at(12, 40, 0);
    b.idle_until_blanked();
    for (const auto& [row, col] : c.cells) b.session.terminal.mouse_at(row, col, 0);
    b.pause_seconds(1);
    b.look();
    EXPECT_FALSE(b.run());
    ASSERT_EQ(b.looks.size(), 1u);
    EXPECT_EQ(is_black(b.looks[0].screen), !c.wakes);
  }
}

TEST(ScreenBlanker, HelpAndTheNavigationKeysAreOffWhileTheScreenIsBlank) {
  Blanking b;
  b.look();
  b.idle_until_blanked();
  b.look();
  b.session.terminal.type_key(keys::key_for_char(' '));
  b.look();
  EXPECT_FALSE(b.run());
  ASSERT_EQ(b.looks.size(), 3u);
  // The three looks were taken at 10:29:50, at 10:29:56 while blank, and right after the space
  // bar.
  const Look &before = b.looks[0], &during = b.looks[1], &after = b.looks[2];
  EXPECT_TRUE(before.help_defined);
  EXPECT_TRUE(before.navigation_keys);

  EXPECT_FALSE(during.help_defined);
  EXPECT_EQ(during.help_category, 0);
  EXPECT_FALSE(during.navigation_keys);

  // Help comes back as start-up defined it.
  EXPECT_TRUE(after.help_defined);
  EXPECT_EQ(after.help_file, "ZELTIK.HLP");
  EXPECT_EQ(after.help_key, keys::kF1);
  EXPECT_EQ(after.help_colours.border, before.help_colours.border);
  EXPECT_EQ(after.help_colours.text, before.help_colours.text);
  EXPECT_EQ(after.help_colours.selected, before.help_colours.selected);
  EXPECT_EQ(after.help_colours.bar, before.help_colours.bar);
  EXPECT_TRUE(after.navigation_keys);
}

TEST(ScreenBlanker, TheMainScreenBlanksAgainAfterTheNextIdleTimeWithTheMessageAnew) {
  Blanking b;
  b.idle_until_blanked();
  b.pause_seconds(5);
  b.look();  // 10:30:01, after the step of the full minute
  b.session.terminal.type_key(keys::key_for_char(' '));
  // The space bar at 10:30:01 restarts the idle time. The look at 10:30:06 does not, or the screen
  // would not be blank one second later.
  b.pause_seconds(5);
  b.look();  // 10:30:06, the main screen waits
  b.pause_seconds(1);
  b.look();  // 10:30:07, blank again
  EXPECT_FALSE(b.run());
  ASSERT_EQ(b.looks.size(), 3u);
  EXPECT_TRUE(shows_message(b.looks[0].screen, 5, 6, 0x02, "10:30:01"));
  EXPECT_EQ(b.looks[1].time, "10:30:06");
  EXPECT_TRUE(test::shows(b.looks[1].screen, 23, 15, "10:30:06", b.config.colour(Colour::DateAndTime)));
  EXPECT_EQ(b.looks[2].time, "10:30:07");
  // Row and colour start over at 1, while the column still comes from the clock: 5 + 7 = 12.
  EXPECT_TRUE(shows_message(b.looks[2].screen, 1, 12, 0x01, "10:30:07"));
}

TEST(ScreenBlanker, TheExternalSaverRunsInsteadOfTheMessageAndNoKeyIsAwaited) {
  Blanking b;
  b.config.date_time_displayed = 'N';
  b.config.external_screen_save = 'Y';
  b.config.screen_save_pgm = "SAVER /FAST";
  b.look();
  b.idle_until_blanked();
  b.look();
  EXPECT_FALSE(b.run());
  // The command line arrives whole, options included, and just once.
  EXPECT_EQ(b.session.commands.lines, std::vector<std::string>{"SAVER /FAST"});
  ASSERT_EQ(b.looks.size(), 2u);
  EXPECT_EQ(b.looks[1].time, "10:29:56");
  // No key was typed to end the blanking, yet the main screen is already back at 10:29:56.
  EXPECT_EQ(b.looks[1].screen, b.looks[0].screen);
}

TEST(ScreenBlanker, TheScreenStateAndTheReferenceWindowFollowTheBlanking) {
  test::DirectRun run;
  Zeltik& z = run.z;
  MouseDriver& mouse = run.session.platform.mouse;
  run.session.terminal.set_has_mouse(true);
  mouse.set_available(true);
  ASSERT_TRUE(mouse.reset());
  z.config.display_screen_save_message = 'Y';
  run.draw_main_screen();
  show_mouse_pointer(z);
  const WindowHandle main_window = z.kit.active_window();
  ASSERT_EQ(z.screen.reference_window, main_window);

  // Filled in by the hot key handler, since blank_screen has put these values back by the time it
  // returns.
  struct During {
    int screen_state;
    WindowHandle reference, active;
    bool pointer_shown;
  } during{};
  z.keyboard.set_hot_key(kLook, [&] {
    during = {z.hooks.screen_state, z.screen.reference_window, z.kit.active_window(), mouse.pointer_shown()};
  });
  // Both keys must be queued before the call, because blank_screen returns only after a key ends
  // the wait: the first takes the snapshot, the second wakes the screen.
  run.session.terminal.type_key(kLook);
  run.session.terminal.type_key(keys::key_for_char(' '));
  blank_screen(z);

  EXPECT_EQ(during.screen_state, kBlankerScreen);
  EXPECT_NE(during.reference, main_window);
  EXPECT_EQ(during.reference, during.active);  // the message window
  EXPECT_FALSE(during.pointer_shown);
  EXPECT_EQ(z.hooks.screen_state, kMainScreen);
  EXPECT_EQ(z.screen.reference_window, main_window);
  EXPECT_EQ(z.kit.active_window(), main_window);
  EXPECT_TRUE(mouse.pointer_shown());
  EXPECT_EQ(z.keyboard.mouse_mode(), kMouseMenusAnswer);
}

}  // namespace
}  // namespace zk
