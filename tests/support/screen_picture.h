#pragma once
// Checking a whole window at once: the test writes the window as a user sees
// it, rows of text and a grid of colours, and compares it with the screen.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/terminal/screen_image.h"

namespace zk::test {

// The attribute each character of a colour grid stands for, such as
// {{'B', 0x1D}, {'n', 0x1E}, {'.', 0x07}}.
using ColourKey = std::map<char, Attribute>;

// In a colour grid, a cell whose attribute does not matter. A key may not
// give it an attribute.
constexpr char kAnyColour = ' ';
// In a printed colour grid, a cell whose attribute the key lacks. A key may
// not give it an attribute either.
constexpr char kUnknownColour = '?';

// Checks the rectangle with top-left (top, left) against rows of text and a
// grid of colours written in the test, both as wide and as high as the
// rectangle. Text rows are UTF-8 with the glyphs the screen shows ("┌─┐",
// "░", "►"); each stands for its CP437 byte. A malformed picture fails with
// its reason; a difference fails with the expected and actual pictures, the
// differing rows marked with '>' and their differing cells with '^'.
testing::AssertionResult shows_picture(const ScreenImage& screen, int top, int left,
                                       const std::vector<std::string>& text,
                                       const std::vector<std::string>& colours, const ColourKey& key);

// The rectangle of height rows and width columns at (top, left) as a picture
// to paste into a test: its text rows in UTF-8 and its colour grid through
// the key, with the attributes the key lacks listed in hex.
std::string picture_of(const ScreenImage& screen, int top, int left, int height, int width,
                       const ColourKey& key);

}  // namespace zk::test
