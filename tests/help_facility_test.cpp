/*
 * Checks how the help facility picks the category to show, from the current one or else from a
 * bounded stack, and which key opens the viewer. Opening and closing windows through the kit also
 * changes the current category, so each test builds a fresh session.
 */
#include <gtest/gtest.h>

#include "platform/help/help_facility.h"
#include "tests/support/session.h"

namespace zk {
namespace {

struct FacilityRig {
  WindowHandle open() { return session.platform.kit.open_window(5, 5, 10, 40, BorderStyle::Single, 7, 7); }
  void close() { session.platform.kit.close_window(); }

  test::Session session;
  // Refers into session, which must therefore be declared before it.
  HelpFacility& help = session.platform.help;
};

TEST(HelpFacility, TheStackHoldsTwentyAndShowsItsTopmostCategoryWhenNoneIsCurrent) {
  FacilityRig rig;
  HelpFacility& help = rig.help;
  EXPECT_EQ(help.category_to_show(), 0);
  // With a depth of 20 this pushes 1 to 18, and the two zeros below fill the stack. The search for
  // a category skips those zeros and finds 18.
  for (int i = 1; i <= HelpFacility::kStackDepth - 2; ++i) EXPECT_TRUE(help.push_category(i));
  EXPECT_TRUE(help.push_category(0));
  EXPECT_TRUE(help.push_current_category());  // the current category is 0 too
  EXPECT_FALSE(help.push_category(99));       // full: refused
  EXPECT_EQ(help.category_to_show(), HelpFacility::kStackDepth - 2);
  help.set_category(6);
  EXPECT_EQ(help.category_to_show(), 6);
  // Still full: setting the current category takes no place on the stack.
  EXPECT_FALSE(help.push_current_category());

  help.clear_categories();
  EXPECT_EQ(help.category(), 0);
  EXPECT_EQ(help.category_to_show(), 0);
  EXPECT_TRUE(help.push_current_category());
  EXPECT_TRUE(help.push_category(5));
  EXPECT_EQ(help.category_to_show(), 5);
}

TEST(HelpFacility, DefiningBindsTheKeyUntilUndefined) {
  FacilityRig rig;
  HelpFacility& help = rig.help;
  EXPECT_FALSE(help.opens_viewer(keys::kF1));
  help.define("zeltik.hlp", keys::kF1, {}, nullptr);
  // The name is stored in upper case.
  EXPECT_EQ(help.file_name(), "ZELTIK.HLP");
  EXPECT_TRUE(help.opens_viewer(keys::kF1));
  EXPECT_FALSE(help.opens_viewer(keys::function_key(2)));
  help.set_viewing(true);
  // While the viewer is open its key does not open another.
  EXPECT_FALSE(help.opens_viewer(keys::kF1));
  help.set_viewing(false);

  help.set_category(4);
  EXPECT_TRUE(help.push_category(1));
  help.define("OTHER.HLP", keys::function_key(2), {}, nullptr);  // replaces, keeps the categories
  EXPECT_TRUE(help.opens_viewer(keys::function_key(2)));
  EXPECT_FALSE(help.opens_viewer(keys::kF1));
  EXPECT_EQ(help.category(), 4);

  help.undefine();
  EXPECT_FALSE(help.opens_viewer(keys::function_key(2)));
  EXPECT_EQ(help.category(), 0);
  // Undefining also empties the stack, or the 1 pushed above would show here.
  EXPECT_EQ(help.category_to_show(), 0);
}

TEST(HelpFacility, AWindowThatIsActiveAgainGivesItsCategoryBack) {
  FacilityRig rig;
  HelpFacility& help = rig.help;
  rig.open();
  help.set_category(5);
  rig.open();
  help.set_category(7);
  rig.open();  // a window carries 0 until a category is set in it
  rig.close();
  EXPECT_EQ(help.category(), 7);
  rig.close();
  EXPECT_EQ(help.category(), 5);

  // A window whose category is 0 leaves the current one as it is.
  rig.open();
  // The first window still carries 5. Closing the window with 9 returns to this one, whose 0
  // leaves 9 in force; closing this one brings back 5.
  help.set_category(0);
  rig.open();
  help.set_category(9);
  rig.close();
  EXPECT_EQ(help.category(), 9);
  rig.close();
  EXPECT_EQ(help.category(), 5);
}

}  // namespace
}  // namespace zk
