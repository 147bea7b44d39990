/*
 * Tests the kit's pull-down menus, pick lists and echoed key input in a headless session. Keys and
 * clicks are queued first; running the menu or list then reads them until it ends. BarMenu is the
 * shared example, whose items note their ids when run, so the result and that record together tell
 * an item that was run from one whose id was returned. Other tests build small menus of their own
 * for a single rule, and the last one joins a bar, a form and a pick list. Screens of open menus
 * are copied from inside an action or the idle hook, because the windows are closed when the run
 * returns.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "platform/kit/echo_input.h"
#include "platform/kit/pick_list.h"
#include "platform/kit/pulldown_menu.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;

// Four different values, so the attribute of a cell tells whether it was drawn as plain text, as a
// choice letter, as an unavailable item or under the highlight.
constexpr Attribute kText = 0x17, kLetter = 0x1E, kUnavailable = 0x18, kBar = 0x70;

// A bar of three titles with pull-downs, laid out like the Modify menu.
struct BarMenu {
  // Titles have ids 10, 20 and 60, and the items of each pull-down count on from its title's id,
  // so an id in a result shows which menu it came from.
  explicit BarMenu(Platform& platform) : platform(platform) {
    bar.top = bar.bottom = 1;
    bar.left = 1;
    bar.right = 78;
    bar.border_style = BorderStyle::None;
    bar.kind = kMenuBar;
    // Columns of items count from the bar's left edge. Modify at column 7 is highlighted from
    // screen column 8 to 16, nine cells, and the text offset of 1 puts its M in column 9.
    bar.bar_width = 9;
    bar.text_offset = 1;
    bar.initial_id = 10;
    style(bar);
    // The borders take the top and bottom rows, so one row of items gives rows 2 to 4 with the
    // item on row 3. The widths passed in fill the inside: edges 7 and 33 leave 25 columns.
    auto pulldown = [&](int left, int right, int rows, int width) {
      auto menu = std::make_shared<MenuDefinition>();
      menu->top = 2;
      menu->left = left;
      menu->bottom = 2 + rows + 1;
      menu->right = right;
      menu->border_style = BorderStyle::Single;
      menu->kind = kMenuPulldown;
      menu->bar_width = width;
      menu->text_offset = 1;
      style(*menu);
      return menu;
    };
    auto modify = pulldown(7, 33, 1, 25);
    modify->items = {item(0, "Modify Program Defaults", 'M', 11, kItemRunsAndCloses, 111)};
    // The menu with the different kinds of item: some run their action and close, one is
    // unavailable, and one ends the menu with its id.
    auto move = pulldown(19, 35, 5, 15);
    move->items = {item(0, "First Page   ", 'F', 21, kItemRunsAndCloses, 121),
                   item(1, "Last Page    ", 'L', 22, kItemRunsAndCloses, 122),
                   item(2, "Previous Page", 'P', 23, kItemUnavailable, 123),
                   item(3, "Next Page    ", 'N', 24, kItemEndsMenu, 124),
                   item(4, "Go To Page ? ", 'G', 25, kItemRunsAndCloses, 125)};
    auto quit = pulldown(60, 79, 2, 18);
    quit->items = {item(0, "Return to Zeltik", 'R', 61, kItemRunsAndCloses, 161),
                   item(1, "Quit to DOS", 'Q', 62, kItemEndsMenu, 162)};
    // Modify has the letter M, so Move is opened by its second letter.
    bar.items = {title(7, "Modify", 'M', 10, modify, 100), title(19, "Move", 'o', 20, move, 200),
                 title(60, "Quit", 'Q', 60, quit, 600)};
  }
  // Static, so that a menu built without a BarMenu can have the same colours.
  static void style(MenuDefinition& menu) {
    menu.border_attr = 0x1B;
    menu.inside_attr = kText;
    menu.text_attr = kText;
    menu.letter_attr = kLetter;
    menu.unavailable_attr = kUnavailable;
    menu.bar_attr = kBar;
  }
  MenuItem item(int row, std::string text, char letter, int id, int flags, int help) {
    MenuItem it;
    it.row = row;
    it.text = std::move(text);
    it.letter = letter;
    it.id = id;
    it.flags = flags;
    it.help_category = help;
    // The action holds a pointer to this object, so a BarMenu must not be copied or moved and has
    // to outlive the run.
    it.action = [this, id] { ran.push_back(id); };
    return it;
  }
  // A title is an item that owns a pull-down. It gets an action from item() like the others, but
  // opening a title does not run it: the expected lists hold no title ids.
  MenuItem title(int col, std::string text, char letter, int id, std::shared_ptr<MenuDefinition> pulldown,
                 int help) {
    MenuItem it = item(0, std::move(text), letter, id, kItemOwnsPulldown, help);
    it.col = col;
    it.pulldown = std::move(pulldown);
    return it;
  }
  // Uses a fresh PulldownMenu each time. A test that has to reach the running menu builds its own
  // from bar instead.
  int run() { return PulldownMenu(platform, bar).run(); }

  Platform& platform;
  MenuDefinition bar;
  // Ids of the items whose action was run, in order. An item that ends the menu returns its id and
  // is not added here.
  std::vector<int> ran;
};

// The result is -1 when Esc ends the menu, kMenuClosedByItem after an item that runs and closes,
// and otherwise the id of the item that ended it.
struct MenuCase {
  const char* what;
  std::vector<keys::Key> keys;
  int result;
  KitError error;
  std::vector<int> ran;
  bool escape_handling = true;
};

TEST(PulldownMenu, KeysOnTheBarAndInThePulldowns) {
  const keys::Key O = keys::key_for_char('o'), N = keys::key_for_char('N'), Q = keys::key_for_char('q'),
                  R = keys::key_for_char('r');
  // For the skipped item: Right goes to Move and Enter opens it on First Page, the first Down goes
  // to Last Page, the second passes over Previous Page to Next Page, and Enter returns 24. In the
  // last case Esc still closes a pull-down: q opens Quit, Esc goes back to the bar, q opens it
  // again and q chooses 62. Had that Esc done nothing, the last q would be left in the script.
  const MenuCase cases[] = {
      {"Esc on the bar ends the menu", {keys::kEsc}, -1, KitError::EscapePressed, {}},
      {"Enter opens, Enter runs a closing item",
       {keys::kEnter, keys::kEnter},
       kMenuClosedByItem,
       KitError::None,
       {11}},
      {"Down opens the pull-down too",
       {keys::kRight, keys::kDown, keys::kEnter},
       kMenuClosedByItem,
       KitError::None,
       {21}},
      {"Up from the first item wraps to the last",
       {keys::kRight, keys::kEnter, keys::kUp, keys::kEnter},
       kMenuClosedByItem,
       KitError::None,
       {25}},
      {"Down skips an unavailable item",
       {keys::kRight, keys::kEnter, keys::kDown, keys::kDown, keys::kEnter},
       24,
       KitError::None,
       {}},
      {"End and Home",
       {keys::kRight, keys::kEnter, keys::kEnd, keys::kHome, keys::kEnter},
       kMenuClosedByItem,
       KitError::None,
       {21}},
      {"the lower-case letter of a title opens it, a letter chooses", {O, N}, 24, KitError::None, {}},
      {"an unavailable item's letter does nothing",
       {O, keys::key_for_char('p'), keys::kEnter},
       kMenuClosedByItem,
       KitError::None,
       {21}},
      {"Left wraps on the bar",
       {keys::kLeft, keys::kEnter, keys::kDown, keys::kEnter},
       62,
       KitError::None,
       {}},
      {"Right in a pull-down opens the next title's",
       {keys::kEnter, keys::kRight, keys::kEnter},
       kMenuClosedByItem,
       KitError::None,
       {21}},
      {"Left in the first pull-down wraps to the last title's",
       {keys::kEnter, keys::kLeft, R},
       kMenuClosedByItem,
       KitError::None,
       {61}},
      {"Esc in a pull-down goes back to the bar",
       {Q, keys::kEsc, keys::kEsc},
       -1,
       KitError::EscapePressed,
       {}},
      {"with Esc handling off Esc does nothing on the bar",
       {keys::kEsc, Q, keys::kEsc, Q, Q},
       62,
       KitError::None,
       {},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::Session session;
    BarMenu menu(session.platform);
    session.platform.keyboard.set_escape_handling(c.escape_handling);
    for (keys::Key key : c.keys) session.terminal.type_key(key);
    // Cleared after the set-up, so that the error checked below comes from the run itself.
    session.platform.kit.set_last_error(KitError::None);
    EXPECT_EQ(menu.run(), c.result);
    EXPECT_EQ(session.platform.kit.last_error(), c.error);
    EXPECT_EQ(menu.ran, c.ran);
    // A menu that ended too early would leave keys unread, even if its result happened to match.
    EXPECT_TRUE(session.terminal.script_empty());
    EXPECT_EQ(session.platform.kit.active_window(), 0) << "every menu window is closed";
  }
}

TEST(PulldownMenu, MouseClicksChooseAndTheRightButtonLeaves) {
  struct Case {
    const char* what;
    std::vector<std::tuple<int, int, std::uint8_t>> clicks;  // screen row, column, button
    int result;
  };
  // Items start on row 3, just below the pull-down's top border. A click at (4, 63) is therefore
  // the second item of Quit, id 62, and one at (6, 25) the fourth item of Move, id 24.
  const Case cases[] = {
      {"a click on a title opens it, a click on an item chooses", {{1, 62, 1}, {4, 63, 1}}, 62},
      {"a click on another title opens that one instead",
       {{1, 62, 1}, {1, 10, 1}, {3, 10, 1}},
       kMenuClosedByItem},
      {"the right button goes back to the bar, then ends", {{1, 62, 1}, {5, 5, 2}, {5, 5, 2}}, -1},
      {"a click on nothing does nothing", {{12, 40, 1}, {1, 21, 1}, {6, 25, 1}}, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::Session session;
    session.platform.mouse.set_available(true);
    session.platform.mouse.reset();
    session.platform.keyboard.set_mouse_mode(3);
    BarMenu menu(session.platform);
    for (const auto& [row, col, button] : c.clicks) session.terminal.click(row, col, button);
    EXPECT_EQ(menu.run(), c.result);
  }
}

// Two items share the letter C. From 51 the search starts at 52 and finds 54; from 54 it wraps to
// the top and finds 51. A search from the top would give 51 both times.
TEST(PulldownMenu, LettersAreSearchedFromTheItemAfterTheHighlight) {
  for (const auto& [initial, expected] : {std::pair{51, 54}, std::pair{54, 51}}) {
    test::Session session;
    MenuDefinition edit;
    edit.top = 2;
    edit.left = 50;
    edit.bottom = 6;
    edit.right = 68;
    edit.initial_id = initial;
    int row = 0;
    for (auto [text, letter, id] : {std::tuple{"Menu Choice", 'C', 51}, std::tuple{"Page Name", 'P', 52},
                                    std::tuple{"Copy Choice", 'C', 54}}) {
      MenuItem item;
      item.row = row++;
      item.text = text;
      item.letter = letter;
      item.id = id;
      // The items end the menu, so a single letter both finds and chooses, and the returned id
      // tells which of the two was found.
      item.flags = kItemEndsMenu;
      edit.items.push_back(item);
    }
    session.terminal.type_text("c");
    EXPECT_EQ(PulldownMenu(session.platform, edit).run(), expected);
  }
}

TEST(PulldownMenu, DrawsTitlesLettersAndUnavailableItems) {
  test::Session session;
  BarMenu menu(session.platform);
  ScreenImage seen;
  // Takes the place of First Page's own action and copies the screen while bar and pull-down are
  // both open. The script gets there with Right, Enter to open Move and Enter on its first item.
  menu.bar.items[1].pulldown->items[0].action = [&] { seen = session.platform.kit.screen(); };
  session.terminal.type_key(keys::kRight);
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_key(keys::kEnter);
  menu.run();
  EXPECT_TRUE(shows(seen, 1, 8, " ", kText));
  EXPECT_TRUE(shows(seen, 1, 9, "M", kLetter));
  EXPECT_TRUE(shows(seen, 1, 10, "odify  ", kText));
  EXPECT_TRUE(shows(seen, 1, 20, " Move    ", kBar));  // the open title stays highlighted
  // Under the highlight the letter loses its own colour: the whole width has one attribute. The
  // same holds for an unavailable item, two rows below.
  EXPECT_TRUE(shows(seen, 3, 20, " First Page    ", kBar));
  EXPECT_TRUE(shows(seen, 4, 21, "L", kLetter));
  EXPECT_TRUE(shows(seen, 5, 20, " Previous Page ", kUnavailable));
  EXPECT_EQ(row_text(seen, 2, 19, 17), "\xDA" + std::string(15, '\xC4') + "\xBF");
  // The category of the highlighted item, 121 for First Page, is still in force after the menu has
  // ended.
  EXPECT_EQ(session.platform.help.category(), 121);
}

TEST(PulldownMenu, AnActionCanHideAndShowTheOpenMenus) {
  test::Session session;
  session.platform.kit.clear_screen(0x07);
  // Placed where the Modify pull-down will cover it: that window takes rows 2 to 4 and columns 7
  // to 33.
  session.platform.kit.print_absolute(3, 20, 0x07, "underneath");
  BarMenu menu(session.platform);
  // Built here and not through BarMenu::run, because the action has to call the same object whose
  // windows are open.
  PulldownMenu running(session.platform, menu.bar);
  std::string hidden, shown;
  menu.bar.items[0].pulldown->items[0].action = [&] {
    // A failed ASSERT in here leaves only the action, not the test. The strings then stay empty
    // and the checks after the run fail.
    ASSERT_TRUE(running.hide_open_windows());
    hidden = row_text(session.platform.kit.screen(), 3, 20, 10);
    ASSERT_TRUE(running.show_open_windows());
    shown = row_text(session.platform.kit.screen(), 3, 9, 7);
  };
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_key(keys::kEnter);
  EXPECT_EQ(running.run(), kMenuClosedByItem);
  EXPECT_EQ(hidden, "underneath");
  EXPECT_EQ(shown, "Modify ");
  EXPECT_EQ(row_text(session.platform.kit.screen(), 3, 20, 10), "underneath");
}

// Without flags an item neither closes the menu nor ends it. Each a runs the action and the menu
// waits again, until Esc ends it with -1.
TEST(PulldownMenu, AnItemWithoutFlagsRunsAndTheMenuStays) {
  test::Session session;
  MenuDefinition list;
  list.top = 5;
  list.left = 5;
  list.bottom = 8;
  list.right = 20;
  int runs = 0;
  MenuItem stay;
  stay.text = "Again";
  stay.letter = 'A';
  stay.action = [&] { ++runs; };
  list.items = {stay};
  session.terminal.type_text("aa");
  session.terminal.type_key(keys::kEsc);
  EXPECT_EQ(PulldownMenu(session.platform, list).run(), -1);
  EXPECT_EQ(runs, 2);
}

TEST(PulldownMenu, AMenuWithoutAWindowOfItsOwnDrawsInTheActiveOne) {
  test::Session session;
  session.platform.mouse.set_available(true);
  session.platform.mouse.reset();
  session.platform.keyboard.set_mouse_mode(3);
  WindowKit& kit = session.platform.kit;
  // Takes the place of the window the menu would otherwise open. The definition below repeats its
  // edges, and the items are placed from its inside corner at (11, 31).
  const WindowHandle host = kit.open_window(10, 30, 19, 50, BorderStyle::Double, 0x1B, kText);
  ASSERT_NE(host, 0);
  MenuDefinition sizes;
  sizes.top = 10;
  sizes.left = 30;
  sizes.bottom = 19;
  sizes.right = 50;
  sizes.border_style = BorderStyle::Double;
  // The menu then neither opens nor closes a window: the host is still active after the run, with
  // the items left in it.
  sizes.own_window = false;
  sizes.bar_width = 7;
  sizes.text_offset = 1;
  BarMenu::style(sizes);
  // Rows count from the host's inside, so row 3 is screen row 14 and row 4 is screen row 15.
  int row = 3;
  for (auto [text, letter, id] : {std::tuple{"360k", '3', 1}, std::tuple{"1.2M", '1', 2}}) {
    MenuItem item;
    item.row = row++;
    item.col = 10;
    item.text = text;
    item.letter = letter;
    item.id = id;
    item.flags = kItemEndsMenu;
    sizes.items.push_back(item);
  }
  // The second item's bar starts at the host's inside (11, 31) plus (4, 10).
  session.terminal.click(15, 43);
  EXPECT_EQ(PulldownMenu(session.platform, sizes).run(), 2);
  // The host stays the active window, with the items drawn in it.
  EXPECT_EQ(kit.active_window(), host);
  EXPECT_TRUE(shows(kit.screen(), 14, 41, " ", kText));
  EXPECT_TRUE(shows(kit.screen(), 14, 42, "3", kLetter));
  EXPECT_TRUE(shows(kit.screen(), 14, 43, "60k  ", kText));
  // The click moved the highlight to the second item, and it stays drawn there after the menu has
  // ended.
  EXPECT_TRUE(shows(kit.screen(), 15, 41, " 1.2M  ", kBar));
  // The items were drawn in the host and so go when it is closed.
  kit.close_window();
  EXPECT_EQ(row_text(kit.screen(), 14, 41, 7), std::string(7, ' '));
}

// Both menus return at once with -1, the same result as for Esc, so a caller has to look at the
// kit's error to tell them apart. No key is typed here: a menu that waited would find the script
// empty.
TEST(PulldownMenu, MenusWithoutChoosableItemsReportTheKitsError) {
  test::Session session;
  MenuDefinition empty;
  empty.bottom = 3;
  empty.right = 10;
  EXPECT_EQ(PulldownMenu(session.platform, empty).run(), -1);
  EXPECT_EQ(session.platform.kit.last_error(), KitError::NoMenuItems);
  MenuItem off;
  off.text = "Off";
  off.flags = kItemUnavailable;
  // Items are present but none can take the highlight, which is a different error from having no
  // items.
  empty.items = {off, off};
  EXPECT_EQ(PulldownMenu(session.platform, empty).run(), -1);
  EXPECT_EQ(session.platform.kit.last_error(), KitError::NoSelectableItems);
  EXPECT_STREQ(kit_error_text(session.platform.kit.last_error()), "No selectable menu items");
}

TEST(PickListTest, KeysMoveTheBarAndEnterChooses) {
  struct Case {
    std::vector<keys::Key> keys;
    int start;
    int result;
  };
  const keys::Key c = keys::key_for_char('c'), d = keys::key_for_char('D');
  // Unlike a pull-down menu the list does not wrap: Up from the first entry stays there, and a
  // fourth Down stays on the last. A letter only moves the bar, so Enter has to follow. The window
  // has two rows, and PgDn moves by that many, from 0 to 2.
  const Case cases[] = {
      {{keys::kEnter}, 1, 1},
      {{keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kEnter}, 0, 3},  // stops at the last
      {{keys::kUp, keys::kEnter}, 0, 0},
      {{keys::kEnd, keys::kUp, keys::kEnter}, 0, 2},
      {{keys::kPgDn, keys::kEnter}, 0, 2},
      {{keys::kEnd, keys::kPgUp, keys::kHome, keys::kEnter}, 0, 0},
      {{c, keys::kEnter}, 0, 2},
      {{d, keys::kEnter}, 3, 3},
      {{keys::kEsc}, 2, -1},
  };
  for (const auto& k : cases) {
    test::Session session;
    for (keys::Key key : k.keys) session.terminal.type_key(key);
    PickList list{10, 30, 11, 35, {"A:", "B:", "C:", "D:"}, 0x1E, 0x1F, k.start};
    EXPECT_EQ(run_pick_list(session.platform, list), k.result);
    EXPECT_EQ(session.platform.kit.active_window(), 0);
  }
}

TEST(PickListTest, ScrollsToTheBarAndDrawsIt) {
  test::Session session;
  ScreenImage seen;
  // The hook copies the screen while the list waits for a key, so seen ends with a picture from
  // before the list was closed.
  session.platform.keyboard.set_idle_hook([&] { seen = session.platform.kit.screen(); });
  session.terminal.type_key(keys::kDown);
  session.terminal.type_key(keys::kDown);
  session.terminal.type_key(keys::kEnter);
  // Rows 10 and 11 show two of the four entries. The first Down brings the bar to the lower row;
  // the second scrolls the list by one, leaving B: above and C: under the bar.
  PickList list{10, 30, 11, 35, {"A:", "B:", "C:", "D:"}, 0x1E, 0x1F, 0};
  EXPECT_EQ(run_pick_list(session.platform, list), 2);
  EXPECT_TRUE(shows(seen, 10, 30, "B:    ", 0x1E));
  EXPECT_TRUE(shows(seen, 11, 30, "C:    ", 0x1F));
}

TEST(EchoInput, OneOfASetEchoesUpperCase) {
  struct Case {
    std::string typed;
    char result;
    std::string echoed;
  };
  // x is not in the set and is passed over. Enter takes the default and echoes it like a typed
  // letter; Esc gives 0 and leaves the cell blank.
  const Case cases[] = {{"xy", 'Y', "Y"}, {"n", 'N', "N"}, {"\r", 'Y', "Y"}, {"\x1b", 0, " "}};
  for (const auto& c : cases) {
    test::Session session;
    // The border takes the first row and column, so the echo appears at (1, 1).
    ASSERT_NE(session.platform.kit.open_window(0, 0, 2, 10, BorderStyle::Single, 7, 7), 0);
    for (unsigned char ch : c.typed) {
      session.terminal.type_key(ch == '\r' ? keys::kEnter : ch == 0x1b ? keys::kEsc : keys::key_for_char(ch));
    }
    EXPECT_EQ(read_one_of(session.platform, "YyNn", 'Y'), c.result);
    EXPECT_EQ(row_text(session.platform.kit.screen(), 1, 1, 1), c.echoed);
  }
}

TEST(EchoInput, ReadKeyEchoesPrintableKeysOnly) {
  test::Session session;
  ASSERT_NE(session.platform.kit.open_window(0, 0, 2, 10, BorderStyle::Single, 7, 7), 0);
  // F1 is returned like the letter but puts nothing on the screen, so the k lands in the first
  // cell of the window.
  session.terminal.type_key(keys::kF1);
  session.terminal.type_text("k");
  EXPECT_EQ(read_key_echoed(session.platform), keys::kF1);
  EXPECT_EQ(read_key_echoed(session.platform), keys::key_for_char('k'));
  EXPECT_EQ(row_text(session.platform.kit.screen(), 1, 1, 2), "k ");
}

}  // namespace
}  // namespace zk

#include "platform/kit/entry_form.h"

namespace zk {
namespace {

// A small dialog made of the three kit pieces: a bar whose pull-down opens
// a form and a pick list.
TEST(KitDemoDialog, BarPulldownFormAndPickList) {
  test::Session session;
  Platform& platform = session.platform;
  // The form writes to these two through pointers and the pick list's result goes to drive, so
  // they are declared outside the actions and can be checked after each run.
  std::string name = "old", number;
  int drive = -1;

  auto pulldown = std::make_shared<MenuDefinition>();
  *pulldown = MenuDefinition{};
  pulldown->top = 2;
  pulldown->left = 1;
  pulldown->bottom = 6;
  pulldown->right = 14;
  pulldown->kind = kMenuPulldown;
  pulldown->bar_width = 12;
  pulldown->text_offset = 1;
  // The action may be nullptr. Exit needs none, since it ends the menu with its id, and neither
  // does the File title, which only opens its pull-down.
  auto item = [](int row, const char* text, char letter, int id, int flags, std::function<void()> action) {
    MenuItem it;
    it.row = row;
    it.text = text;
    it.letter = letter;
    it.id = id;
    it.flags = flags;
    it.action = std::move(action);
    return it;
  };
  pulldown->items = {
      item(0, "Name...", 'N', 1, kItemRunsAndCloses,
           [&] {
             // Opened over the menu, which is still on the screen while its action runs. The
             // action closes the window again before it returns to the menu.
             ASSERT_NE(platform.kit.open_window(8, 10, 11, 40, BorderStyle::Single, 0x1F, 0x17), 0);
             EntryForm form(platform, 0x17, 0x70);
             // The mask has ten places, so the name comes back padded to ten characters, and the
             // Mixed conversion capitalises its words: "ann lee" becomes "Ann Lee   ".
             ASSERT_TRUE(form.add_field({0, 6, &name, "??????????", Conversion::Mixed, StartMode::Text,
                                         nullptr, nullptr, nullptr, 0}));
             // Three numeric places: 42 comes back right-justified as " 42".
             ASSERT_TRUE(form.add_field({1, 6, &number, "###", Conversion::Numeric, StartMode::Blank, nullptr,
                                         nullptr, nullptr, 0}));
             static_cast<void>(form.run());
             platform.kit.close_window();
           }),
      item(1, "Drive...", 'D', 2, kItemRunsAndCloses,
           [&] {
             // The result is the index of the entry, or -1 if the list is left with Esc.
             drive = run_pick_list(platform, PickList{8, 10, 9, 14, {"A:", "B:", "C:"}, 0x1E, 0x1F, 0});
           }),
      item(2, "Exit", 'E', 3, kItemEndsMenu, nullptr),
  };
  MenuDefinition bar;
  bar.bottom = 0;
  bar.right = 79;
  bar.border_style = BorderStyle::None;
  bar.kind = kMenuBar;
  MenuItem file = item(0, "File", 'F', 10, kItemOwnsPulldown, nullptr);
  file.col = 1;
  file.pulldown = pulldown;
  bar.items = {file};

  auto type = [&](std::initializer_list<keys::Key> keys) {
    for (keys::Key key : keys) session.terminal.type_key(key);
  };
  const keys::Key n = keys::key_for_char('n'), d = keys::key_for_char('d'), e = keys::key_for_char('E');
  // Enter opens File and n chooses the form. Ctrl-U clears the old name from its field before the
  // new one is typed.
  type({keys::kEnter, n, keys::ctrl_key('u')});
  session.terminal.type_text("ann lee");
  // Tab goes on to the number; the Enter typed after 42 ends the form, and with it this run of the
  // menu.
  type({keys::kTab});
  session.terminal.type_text("42");
  type({keys::kEnter});
  EXPECT_EQ(PulldownMenu(platform, bar).run(), kMenuClosedByItem);
  EXPECT_EQ(name, "Ann Lee   ");
  EXPECT_EQ(number, " 42");

  // Down opens File and d chooses the pick list. Two Downs there go from A: to C:, index 2, and
  // Enter takes it.
  type({keys::kDown, d, keys::kDown, keys::kDown, keys::kEnter});
  EXPECT_EQ(PulldownMenu(platform, bar).run(), kMenuClosedByItem);
  EXPECT_EQ(drive, 2);

  // Exit returns its own id, 3, where the other two items gave kMenuClosedByItem.
  type({keys::kEnter, e});
  EXPECT_EQ(PulldownMenu(platform, bar).run(), 3);
  EXPECT_EQ(platform.kit.active_window(), 0);
}

}  // namespace
}  // namespace zk
