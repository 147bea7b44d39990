/*
 * Feeds parse_command_line a table of argument lists and checks the start position it returns. The
 * files that the rows name are written first, since the parser is given dos::can_open_for_reading
 * to look for them.
 */
#include <gtest/gtest.h>

#include "model/command_line.h"
#include "platform/os/dos_files.h"
#include "tests/support/session.h"

namespace zk {
namespace {

struct ArgsCase {
  std::vector<std::string> args;
  std::string menu_file;
  int page;
  int choice;
};

TEST(CommandLine, ThreeArgumentsChooseMenuPageAndChoice) {
  test::TempDir dir;
  test::write_file("OFFICE.DAT", "1\n");
  test::write_file("notes.menu", "1\n");
  const std::string too_long(73, 'A');  // 77 characters with .DAT
  // This file exists, so the defaults expected in its row come from the length of the name, not
  // from a missing file.
  test::write_file(too_long + ".DAT", "1\n");
  // Two or four arguments give all the defaults, as an unknown file does. Numbers such as 12, 0,
  // -1 or x give page 1 and choice 1 but keep the menu file.
  const ArgsCase cases[] = {
      {{}, "ZELTIK.DAT", 1, 1},
      {{"OFFICE", "3", "5"}, "OFFICE.DAT", 3, 5},
      {{"OFFICE", "10", "10"}, "OFFICE.DAT", 10, 10},
      {{"OFFICE", "12", "0"}, "OFFICE.DAT", 1, 1},
      {{"OFFICE", "-1", "x"}, "OFFICE.DAT", 1, 1},
      {{"OFFICE.DAT", "2", "7"}, "OFFICE.DAT", 2, 7},
      {{"notes.menu", "2", "7"}, "notes.menu", 2, 7},
      {{"NOSUCH", "3", "5"}, "ZELTIK.DAT", 1, 1},
      {{"OFFICE", "3"}, "ZELTIK.DAT", 1, 1},
      {{"OFFICE", "3", "5", "7"}, "ZELTIK.DAT", 1, 1},
      {{too_long, "3", "5"}, "ZELTIK.DAT", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const StartPosition start = parse_command_line(c.args, dos::can_open_for_reading);
    EXPECT_EQ(start.menu_file, c.menu_file);
    EXPECT_EQ(start.page, c.page);
    EXPECT_EQ(start.choice, c.choice);
  }
}

}  // namespace
}  // namespace zk
