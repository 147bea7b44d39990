/*
 * Checks stored screen files from both ends: bytes on disk drawn onto the screen, and a text
 * source turned into such bytes. The layout is four header bytes, top, left, bottom and right,
 * both ends included, then a character and an attribute byte for each cell, row by row. The loader
 * test copies the screen, loads a file and compares the whole screen with the copy plus the
 * expected cells. The source tests parse text into a StoredScreen, where an empty result means
 * success, then format it and read the bytes back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/zeltik.h"
#include "editor/screen_file_loader.h"
#include "model/screen_file.h"
#include "tests/support/session.h"
#include "tools/screen_source.h"

namespace zk {
namespace {

// The position counts from the corner of the screen, not of the rectangle: the first cell of
// header(2, 3, 3, 4) is at 2, 3.
struct DrawnCell {
  int row, col;
  Cell cell;
};

// The braces make a string of exactly four chars, so a zero coordinate stays in it as a byte
// instead of ending the text.
std::string header(int top, int left, int bottom, int right) {
  return {static_cast<char>(top), static_cast<char>(left), static_cast<char>(bottom),
          static_cast<char>(right)};
}

// Cells of a 2 by 2 rectangle at rows 2 and 3, columns 3 and 4.
const std::string kCells =
    "A\x1E"
    "B\x2F"
    "C\x4F"
    "D\x70";

TEST(ScreenFileLoader, DrawsTheCellsItReadsAndRefusesTheRest) {
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nothing: no file at all
    ScreenFileLoad result;
    std::vector<DrawnCell> drawn;  // every cell that changed
  };
  const std::vector<DrawnCell> all = {
      {2, 3, {'A', 0x1E}}, {2, 4, {'B', 0x2F}}, {3, 3, {'C', 0x4F}}, {3, 4, {'D', 0x70}}};
  // A file cut short keeps the cells already drawn. With five bytes after the header, A and B are
  // whole, C has its character but gets 255 as attribute, and the cell of D is left as it was.
  const Case cases[] = {
      {"a whole file", header(2, 3, 3, 4) + kCells, kScreenFileLoaded, all},
      {"bytes after the last cell are not read", header(2, 3, 3, 4) + kCells + "xyz", kScreenFileLoaded, all},
      {"no file", std::nullopt, kScreenFileNotOpened, {}},
      {"the end inside a cell: its attribute is 255",
       header(2, 3, 3, 4) + kCells.substr(0, 5),
       kScreenFileShort,
       {{2, 3, {'A', 0x1E}}, {2, 4, {'B', 0x2F}}, {3, 3, {'C', 0xFF}}}},
      {"the end between cells: the next cell is all 255",
       header(2, 3, 3, 4) + kCells.substr(0, 2),
       kScreenFileShort,
       {{2, 3, {'A', 0x1E}}, {2, 4, {0xFF, 0xFF}}}},
      {"the end inside the header", header(2, 3, 3, 4).substr(0, 3), kScreenFileShort, {}},
      {"the bottom row above the top row: an empty rectangle",
       header(5, 0, 4, 79) + kCells,
       kScreenFileLoaded,
       {}},
      {"the right column left of the left column", header(0, 9, 24, 8), kScreenFileLoaded, {}},
      {"the rectangle below the last row", header(24, 0, 25, 1) + kCells, kScreenFileNotOpened, {}},
      {"the rectangle right of the last column", header(0, 79, 1, 80) + kCells, kScreenFileNotOpened, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DirectRun run;
    if (c.bytes) test::write_file(kScreenFileName, *c.bytes);
    // The cells go onto the screen whatever window is open.
    ASSERT_NE(run.z.kit.open_window(1, 1, 10, 10, BorderStyle::Single, 0x07, 0x07), 0);
    // Copied after the window is opened, so that its frame belongs to the expected picture and
    // only the loader's own cells may differ.
    ScreenImage expected = run.z.kit.screen();
    for (const DrawnCell& d : c.drawn) expected.at(d.row, d.col) = d.cell;

    EXPECT_EQ(load_screen_file(run.z, kScreenFileName), c.result);
    // The whole screen is compared, so a cell drawn outside the rectangle fails too.
    for (int row = 0; row < kScreenRows; ++row) {
      for (int col = 0; col < kScreenCols; ++col) {
        const Cell& got = run.z.kit.screen().at(row, col);
        const Cell& want = expected.at(row, col);
        EXPECT_TRUE(got == want) << "row " << row << " col " << col << ": " << int{got.ch} << "/"
                                 << int{got.attr} << " instead of " << int{want.ch} << "/" << int{want.attr};
      }
    }
  }
}

TEST(ScreenFileSource, ProblemsNameTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"# only a comment\n", "the source has no area"},
      {"picture 7\nend\n", "line 1: the area must come first"},
      {"area 0 0 1 1\narea 0 0 1 1\n", "line 2: a second area"},
      {"area 0 0 24 80\n", "line 1: the area must be a rectangle on the 25 by 80 screen"},
      {"area 3 0 2 9\n", "line 1: the area must be a rectangle on the 25 by 80 screen"},
      {"area 0 0 1\n", "line 1: expected \"area TOP LEFT BOTTOM RIGHT\""},
      {"area 0 0 1 x\n", "line 1: expected numbers after \"area\""},
      {"area 0 0 1 1\nframe 1\n", "line 2: unknown keyword \"frame\""},
      {"area 0 0 1 1\npicture 256\nend\n",
       "line 2: expected \"picture ATTRIBUTE [ROW [COLUMN]]\" with an attribute from 0 to 255"},
      {"area 0 0 1 1\npicture 7\nab\n", "line 3: the picture has no \"end\""},
      {"area 0 0 1 1\npicture 7\nabc\nend\n", "line 3: the row is wider than the area"},
      {"area 0 0 1 1\npicture 7\na\nb\nc\nend\n", "line 5: the picture has more rows than the area"},
      {"area 0 0 1 1\npicture 7\n\xE2\x82\xAC\nend\n",
       "line 3: the character U+20AC is not in code page 437"},
      {"area 0 0 1 1\npicture 7\n\xC3\nend\n", "line 3: the text is not UTF-8"},
      {"area 0 0 15 29\nchart 0 0\n", "line 2: the chart does not fit in the area"},
  };
  for (const auto& [source, problem] : cases) {
    SCOPED_TRACE(source);
    StoredScreen screen;
    EXPECT_EQ(parse_screen_source(source, screen), problem);
  }
}

TEST(ScreenFileSource, APictureAndAChartMakeTheFile) {
  StoredScreen screen;
  ASSERT_EQ(parse_screen_source("area 4 10 19 40\n"
                                "picture 15\n"
                                "\xE2\x95\x93x\n"  // ╓x
                                "end\n"
                                "chart 4 10\n",
                                screen),
            "");
  const std::string bytes = format_screen_file(screen);
  // Rows 4 to 19 are 16 and columns 10 to 40 are 31, so the file has 4 + 992 = 996 bytes.
  ASSERT_EQ(bytes.size(), 4u + 2u * 16u * 31u);
  EXPECT_EQ(bytes.substr(0, 4), header(4, 10, 19, 40));
  // Takes screen positions: cell(4, 12) is the third cell, at byte 4 + 2 * 2 = 8. The casts keep
  // bytes above 127, such as 0xD6, from comparing as negative chars.
  const auto cell = [&bytes](int row, int col) {
    const std::size_t at = 4 + 2 * static_cast<std::size_t>((row - 4) * 31 + (col - 10));
    return std::make_pair(static_cast<std::uint8_t>(bytes[at]), static_cast<std::uint8_t>(bytes[at + 1]));
  };
  // The picture's glyphs as CP437, the chart's attributes over them; the
  // columns between the blocks and the rows left out keep the picture's
  // blank.
  EXPECT_EQ(cell(4, 10), std::make_pair(std::uint8_t{0xD6}, std::uint8_t{0x00}));
  EXPECT_EQ(cell(4, 11), std::make_pair(std::uint8_t{'x'}, std::uint8_t{0x00}));
  EXPECT_EQ(cell(4, 12), std::make_pair(std::uint8_t{' '}, std::uint8_t{0x00}));
  EXPECT_EQ(cell(4, 13), std::make_pair(std::uint8_t{' '}, std::uint8_t{15}));
  // Column 18 is 8 past the left edge; with blocks of three columns and one between them, that is
  // block 2, and row 9 is 5 below the top: attribute 0x25. The last corner gives block 7 and row
  // 15 in the same way, 0x7F.
  EXPECT_EQ(cell(9, 18), std::make_pair(std::uint8_t{' '}, std::uint8_t{0x25}));
  EXPECT_EQ(cell(19, 40), std::make_pair(std::uint8_t{' '}, std::uint8_t{0x7F}));
  EXPECT_EQ(parse_screen_file(bytes).screen.cells, screen.cells);
}

}  // namespace
}  // namespace zk
