#include <gtest/gtest.h>

#include "model/menu_file.h"
#include "model/run_config.h"
#include "model/scramble.h"
#include "platform/os/dos_files.h"
#include "tools/menu_text.h"
#include "tools/settings_text.h"

namespace zk {
namespace {

TEST(SettingsText, FillsTheSettingsByLabel) {
  RunConfig c;
  const std::string problem = parse_settings_text(
      "# comment\n"
      "Menu Editing Allowed = y\n"
      "screen blank time (secs) = 120\n"
      "MENU BORDER = 0x1B\n"
      "INPUT WINDOW ENHANCED TEXT = 116\n"
      "Menu Title = \"  Spaced  \"\n"
      "Quit Password = s3cret\n",
      c);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(c.menu_editing_allowed, 'Y');
  EXPECT_EQ(c.screen_blank_time, 120);
  EXPECT_EQ(c.colour(Colour::MenuBorder), 0x1B);
  EXPECT_EQ(c.colour(Colour::InputWindowEnhancedText), 116);
  EXPECT_EQ(c.menu_title, "  Spaced  ");
  EXPECT_EQ(c.quit_password, "s3cret");
}

TEST(SettingsText, ProblemsNameTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"Nonsense = 1\n", "line 1: unknown setting \"NONSENSE\""},
      {"\nMenu Editing Allowed = maybe\n", "line 2: the value must be Y or N"},
      {"Screen Blank Time (Secs) = 1000\n", "line 1: the value must be a number from 0 to 999"},
      {"POINTER = 256\n", "line 1: a colour must be a number from 0 to 255"},
      {"Program Start Name = NINECHARS\n", "line 1: the value is longer than 8 characters"},
      {"just words\n", "line 1: expected \"Label = value\""},
  };
  for (const auto& [text, problem] : cases) {
    RunConfig c;
    EXPECT_EQ(parse_settings_text(text, c), problem);
  }
}

TEST(MenuSource, BuildsPagesAndChoices) {
  MenuBook book;
  ASSERT_EQ(parse_menu_source("page: First\n"
                              "  choice 1: One\n"
                              "    description: The first\n"
                              "    path: @ls -la | more\n"
                              "  choice 0: Ten\n"
                              "page: Second\n",
                              book),
            "");
  EXPECT_EQ(book.page_count, 2);
  EXPECT_EQ(book.page(1).slot(1).name.str(), "One" + std::string(27, ' '));
  EXPECT_EQ(book.page(1).slot(1).path, "@ls -la | more");
  EXPECT_EQ(book.page(1).slot(10).name.str(), "Ten" + std::string(27, ' '));
  EXPECT_EQ(book.page(2).name, "Second");
  EXPECT_EQ(book.page(2).slot(1).name.str(), std::string(30, ' '));
}

TEST(MenuSource, ProblemsNameTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"choice 1: x\n", "line 1: a choice needs a page: line above it"},
      {"page: p\npath: x\n", "line 2: a path needs a choice: line above it"},
      {"page: p\nchoice 11: x\n", "line 2: expected \"choice N: NAME\" with N from 0 to 9"},
      {"page: p\nchoice 1: " + std::string(31, 'n') + "\n",
       "line 2: the choice name is longer than 30 characters"},
      {"", "the menu has no page: line"},
      {"pages: x\n", "line 1: expected page:, choice N:, description: or path:"},
  };
  for (const auto& [text, problem] : cases) {
    MenuBook book;
    EXPECT_EQ(parse_menu_source(text, book), problem);
  }
}

TEST(ShippedFiles, LoadAsTheProgramReadsThem) {
  const auto config_bytes = dos::read_binary(std::string(ZELTIK_SHIPPED_DIR) + "/ZK-RUN.CFG");
  ASSERT_TRUE(config_bytes);
  EXPECT_EQ(config_bytes->size(), kRunConfigSize);
  RunConfig config;
  config.load_record(*config_bytes, scramble_key());
  EXPECT_FALSE(config.menu_title.empty());
  EXPECT_TRUE(config.menu_choice_password.empty());
  for (int entry = 1; entry <= kColourCount; ++entry) {
    EXPECT_NE(config.colours[static_cast<std::size_t>(entry)], 0) << entry;
  }
  const auto menu_text = dos::read_text(std::string(ZELTIK_SHIPPED_DIR) + "/ZELTIK.DAT");
  ASSERT_TRUE(menu_text);
  MenuBook book;
  EXPECT_FALSE(parse_menu_text(*menu_text, book));
  EXPECT_GE(book.page_count, 2);
}

}  // namespace
}  // namespace zk
