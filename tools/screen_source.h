#pragma once
// A readable source of a screen file: the rectangle, a picture of its rows
// and the colour chart of the colour editor. zkscreen turns it into
// SCRN1.OVL; data/scrn1.screen is the shipped one and shows the format.
//
//   area TOP LEFT BOTTOM RIGHT   the rectangle, in 0-based screen rows and columns
//   picture ATTRIBUTE [ROW [COLUMN]]
//   ...                          rows of the picture from the top (or from that
//   end                          screen row and column), one per line, in UTF-8
//                                with the glyphs the screen shows, every cell in
//                                the attribute; a row shorter than the area is
//                                filled with blanks; a later picture covers an
//                                earlier one
//   chart ROW COLUMN             colours the chart standing at that screen cell
//
// The chart has a block of three columns for each background colour 0 to 7
// from the left, one column between the blocks, and a row for each
// foreground colour 0 to 15 from the top; each block takes its attribute,
// background * 16 + foreground. Cells that no picture row reaches are
// blanks in attribute 7. Outside a picture, blank lines and lines beginning
// with # are ignored. Numbers are decimal.

#include <string>
#include <string_view>

#include "model/screen_file.h"

namespace zk {

// Fills the screen from the source. Returns an empty string on success,
// else "line N: what is wrong".
std::string parse_screen_source(std::string_view text, StoredScreen& screen);

// The source of a screen that parse_screen_source reads back into the same
// cells: the area, one picture for each run of rows that start in one
// attribute, a one-row picture for each change of attribute within a row,
// and the chart where its colours stand. Rows of blanks in attribute 7 are
// left out.
std::string format_screen_source(const StoredScreen& screen);

// What zkscreen does: the screen file of a source, and the source of a
// screen file. Each returns "" or what is wrong.
std::string compile_screen_source(std::string_view text, std::string& screen_file);
std::string screen_source_of_file(std::string_view screen_file, std::string& text);

}  // namespace zk
