#include "editor/choice_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/hooks.h"
#include "core/menu_book_file.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "tests/support/file_status.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"

namespace zk {
namespace {

using test::inode_of;
using test::row_text;
using test::shows;
using namespace test::colours;

constexpr const char* kMenuFile = "ZELTIK.DAT";
const test::ColourKey kColours{{'B', kBorder}, {'n', kNormal}, {'e', kEnhanced}};

// The main screen of a one-page book with choice 3 current and its menu file
// written, as the E key finds it. F10 takes a picture of the screen.
class ChoiceEditorRun : public test::DirectRun {
 public:
  ChoiceEditorRun() {
    z.book.current_choice = 3;
    test::write_book(z.book, kMenuFile);
    main_screen = draw_main_screen();
    session.platform.keyboard.set_hot_key(keys::kF10, [this] { seen.push_back(z.kit.screen()); });
  }
  void type(std::initializer_list<keys::Key> keys) {
    for (const keys::Key key : keys) session.terminal.type_key(key);
  }
  // Types the text over the start of the field and clears the rest of it.
  void fill_field(const std::string& text) {
    session.terminal.type_text(text);
    session.terminal.type_key(keys::ctrl_key('u'));
  }
  bool shows_anywhere(const ScreenImage& screen, const std::string& text) {
    for (int row = 0; row < kScreenRows; ++row) {
      if (row_text(screen, row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  ScreenImage main_screen;
  std::vector<ScreenImage> seen;
};
class ChoiceEditor : public testing::Test, public ChoiceEditorRun {};

TEST_F(ChoiceEditor, TheWindowWithAndWithoutThePathReminder) {
  type({keys::kF10, keys::kDown, keys::kDown, keys::kF10, keys::kEsc});
  edit_current_choice(z);
  ASSERT_EQ(seen.size(), 2u);

  // The cursor in the name field: the name is edited, the other fields rest.
  EXPECT_TRUE(test::shows_picture(
      seen[0], 16, 1,
      {
          "╒══════════════════════════ Editing Menu Selection ══════════════════════════╕",
          "│ Name:                                                                      │",
          "│Page 1 choice 3                                                             │",
          "│ Description:                                                               │",
          "│Description 1.3                                                             │",
          "│ Path:                                                                      │",
          "│echo 1.3                                                                    │",
          "╘══════════════════════════════════════════════════════════════ F1 = Help ═══╛",
      },
      {
          "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BeeeeeeeeeeeeeeeeeeeeeeeeeeeeeennnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
      },
      kColours));

  // The cursor in the path field: the window has moved up to row 9 and
  // grown down to row 23 again, with the reminder below the fields.
  EXPECT_TRUE(test::shows_picture(
      seen[1], 9, 1,
      {
          "╒══════════════════════════ Editing Menu Selection ══════════════════════════╕",
          "│ Name:                                                                      │",
          "│Page 1 choice 3                                                             │",
          "│ Description:                                                               │",
          "│Description 1.3                                                             │",
          "│ Path:                                                                      │",
          "│echo 1.3                                                                    │",
          "│                                                                            │",
          "│        Special Characters for Path   -   Press <F1> for more help!         │",
          "│                                                                            │",
          "│          ;  =  Seperate Commands          @  =  Shell                      │",
          "│          #  =  Request prompt             ~  =  No return                  │",
          "│          ^  =  Password prompt            %  =  Alternate menus            │",
          "│                                                                            │",
          "╘══════════════════════════════════════════════════════════════ F1 = Help ═══╛",
      },
      {
          "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB",
          "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
      },
      kColours));
}

struct Outcome {
  const char* what;
  const char* name;  // each typed over the start of its field, the rest cleared
  const char* description;
  const char* path;
  keys::Key form_end;               // on the path field: Enter accepts, Esc leaves
  std::optional<keys::Key> answer;  // at the save question, when it is asked
  std::optional<Choice> saved;      // the choice written, or nothing written
};

Choice choice_of(const char* name, const char* description, const char* path) {
  Choice choice;
  choice.set_name(name);
  choice.description = description;
  choice.path = path;
  return choice;
}

TEST(ChoiceEditorOutcomes, OnlyAYesWritesTheChoiceWithItsBlanksTrimmed) {
  const Outcome cases[] = {
      {"Esc in the form: nothing written, no question", "Mail", "Read", "mutt", keys::kEsc, std::nullopt,
       std::nullopt},
      {"Enter at the question saves; the name keeps its blanks, the others lose theirs", "  Mail",
       "   Read the post   ", "  mutt -y  ", keys::kEnter, keys::kEnter,
       choice_of("  Mail                        ", "Read the post", "mutt -y")},
      {"Y saves; a description of blanks only is stored empty", "Mail", "   ", "mutt", keys::kEnter,
       keys::key_for_char('y'), choice_of("Mail", "", "mutt")},
      {"N discards all three edits", "Mail", "Read", "mutt", keys::kEnter, keys::key_for_char('n'),
       std::nullopt},
      {"Esc at the question discards all three edits", "Mail", "Read", "mutt", keys::kEnter, keys::kEsc,
       std::nullopt},
  };
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.what);
    ChoiceEditorRun run;
    MenuBook expected = run.z.book;
    if (c.saved) expected.current() = *c.saved;
    test::write_book(expected, "EXPECTED.DAT");
    const ino_t file_before = inode_of(kMenuFile);

    run.fill_field(c.name);
    run.type({keys::kEnter});
    run.fill_field(c.description);
    run.type({keys::kEnter});
    run.fill_field(c.path);
    run.type({c.form_end});
    if (c.answer) run.type({*c.answer});
    // A question nobody answers would end the script here.
    EXPECT_NO_THROW(edit_current_choice(run.z));
    EXPECT_TRUE(run.session.terminal.script_empty());

    const Choice& now = run.z.book.current();
    EXPECT_EQ(now.name.view(), expected.current().name.view());
    EXPECT_EQ(now.description.view(), expected.current().description.view());
    EXPECT_EQ(now.path.view(), expected.current().path.view());
    EXPECT_EQ(test::read_file(kMenuFile), test::read_file("EXPECTED.DAT"));
    // The menu screen drawn again shows the choice as it is now.
    EXPECT_TRUE(shows(run.z.kit.screen(), 10, 8, expected.current().name.str(), kChoiceText));
    // A choice left alone leaves the file alone; a saved one replaces it.
    EXPECT_EQ(inode_of(kMenuFile) == file_before, !c.saved);
  }
}

TEST_F(ChoiceEditor, ThePathFieldEnlargesTheWindowEachTimeAndLeavingItShrinksIt) {
  type({keys::kDown, keys::kDown, keys::kF10,  // into the path field
        keys::kUp, keys::kF10,                 // back to the description
        keys::kDown, keys::kF10,               // into the path field again
        keys::kTab, keys::kF10,                // on round to the name
        keys::kEsc});
  edit_current_choice(z);
  ASSERT_EQ(seen.size(), 4u);

  for (const int enlarged : {0, 2}) {
    SCOPED_TRACE(enlarged);
    EXPECT_TRUE(shows(seen[enlarged], 9, 28, " Editing Menu Selection ", kBorder));
    EXPECT_TRUE(shows(seen[enlarged], 15, 2, "echo 1.3", kEnhanced));
    EXPECT_TRUE(shows(seen[enlarged], 17, 10, "Special Characters for Path   -   Press <F1> for more help!",
                      kNormal));
    EXPECT_TRUE(shows(seen[enlarged], 23, 64, " F1 = Help ", kBorder));
  }
  EXPECT_EQ(seen[2], seen[0]);

  for (const int shrunk : {1, 3}) {
    SCOPED_TRACE(shrunk);
    // The menu above the window is whole again.
    for (int row = 0; row < 16; ++row) EXPECT_EQ(row_text(seen[shrunk], row), row_text(main_screen, row));
    EXPECT_TRUE(shows(seen[shrunk], 16, 28, " Editing Menu Selection ", kBorder));
    EXPECT_TRUE(shows(seen[shrunk], 22, 2, "echo 1.3", kNormal));
    EXPECT_TRUE(shows(seen[shrunk], 23, 64, " F1 = Help ", kBorder));
    EXPECT_FALSE(shows_anywhere(seen[shrunk], "Special Characters"));
  }
  EXPECT_TRUE(shows(seen[1], 20, 2, "Description 1.3", kEnhanced));
  EXPECT_TRUE(shows(seen[3], 18, 2, "Page 1 choice 3", kEnhanced));
}

TEST_F(ChoiceEditor, TheClockStopsWhileTheEditorIsOpenAndTheMainScreenComesBack) {
  struct Moment {
    ScreenImage screen;
    int screen_state;
    bool hot_keys, idle_hook;
  };
  std::vector<Moment> during;
  Keyboard& keyboard = session.platform.keyboard;
  keyboard.set_hot_key(keys::kF10, [&] {
    during.push_back(
        {z.kit.screen(), z.hooks.screen_state, keyboard.has_hot_key(keys::kDown), keyboard.has_idle_hook()});
  });
  // The caller's clock would keep running in a dialog that kept its hook.
  install_clock_hook(z);
  define_navigation_hot_keys(z);
  EXPECT_FALSE(keyboard.key_waiting());
  EXPECT_EQ(row_text(z.kit.screen(), 23, 15, 8), "10:30:00");
  type({keys::kF10});
  session.terminal.pause_ms(5000);
  type({keys::kF10, keys::kEsc});
  edit_current_choice(z);

  ASSERT_EQ(during.size(), 2u);
  for (const Moment& moment : during) {
    EXPECT_EQ(moment.screen_state, kChoiceEditorScreen);
    EXPECT_FALSE(moment.hot_keys);
    EXPECT_FALSE(moment.idle_hook);
  }
  // Five seconds later nothing has changed: the border lies where the time was.
  EXPECT_EQ(during[1].screen, during[0].screen);
  EXPECT_EQ(row_text(during[1].screen, 23, 15, 8), std::string(8, '\xCD'));

  EXPECT_EQ(z.hooks.screen_state, kMainScreen);
  EXPECT_TRUE(keyboard.has_hot_key(keys::kDown));
  // The main-screen hook runs again at the next wait and shows the time.
  EXPECT_FALSE(keyboard.key_waiting());
  EXPECT_EQ(row_text(z.kit.screen(), 23, 15, 8), "10:30:05");
  highlight_current_choice(z);
  for (int row = 0; row < kScreenRows; ++row) {
    if (row == 23) continue;
    EXPECT_EQ(row_text(z.kit.screen(), row), row_text(main_screen, row)) << row;
  }
}

// The form takes no control character from the keyboard: a line feed
// (Ctrl+J, which is Ctrl+Enter, or one in pasted text) accepts the form,
// the others are refused. Whatever else a choice holds survives the file.
TEST_F(ChoiceEditor, ControlAndHighBytesSurviveTheMenuFile) {
  const std::string name = "\x01\x02\x07\x09\x0D\x1A\x1B\x7F\xB0\xDB\xFF Mixed";
  z.book.current().set_name(name);
  z.book.current().path = "echo\r";  // written as "echo\r\r\n": only the CR before the LF goes on reading
  type({keys::kEnter});
  session.terminal.type_text("\xE0\xE1\xFE");
  // A pasted smiley glyph is the byte 0x01 and is refused; Ctrl+J accepts,
  // so the question follows.
  type({keys::Key{0x0001}, keys::kCtrlEnter, keys::kEnter});
  edit_current_choice(z);
  EXPECT_TRUE(session.terminal.script_empty());

  z.book = MenuBook{};
  read_menu_book(z, kMenuFile);
  const Choice& reread = z.book.page(1).slot(3);
  EXPECT_EQ(reread.name.view(), name + std::string(30 - name.size(), ' '));
  EXPECT_EQ(reread.description.view(),
            "\xE0\xE1\xFE"
            "cription 1.3");
  EXPECT_EQ(reread.path.view(), "echo\r");
}

}  // namespace
}  // namespace zk
