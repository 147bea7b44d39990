/*
 * Feeds raw terminal bytes to the input decoder under a made-up clock and compares the events that
 * come out with the BIOS key codes, mouse positions and shift flags expected. Both sides are
 * turned into short texts first, so one comparison covers each kind of event. The table of key
 * forms runs twice, once with each row fed whole and once cut at each inner position. Later tests
 * keep one decoder over several steps, because button state, shift state, added sequences and the
 * keyboard protocol reply live in it, so their steps depend on order.
 */
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zk {
namespace {

// Events as short texts, so that a failing table row shows what came out.
std::string describe(const InputEvent& event) {
  char text[64];
  switch (event.kind) {
    case InputEvent::Kind::Key:
      // Four hex digits show the whole BIOS word: the letter a, 0x1E61, becomes "key 1E61", with
      // the character 61 in the low byte.
      std::snprintf(text, sizeof text, "key %04X", event.key);
      break;
    case InputEvent::Kind::Mouse:
      // Row comes before column here, the reverse of the order in the terminal's own report, and
      // both count from 0. The suffix " move" tells a drag or a plain move from a press or
      // release.
      std::snprintf(text, sizeof text, "mouse %d,%d b%d%s", event.mouse.row, event.mouse.col,
                    event.mouse.buttons, event.mouse.motion ? " move" : "");
      break;
    case InputEvent::Kind::ShiftState:
      std::snprintf(text, sizeof text, "shift %02X", event.shift_flags);
      break;
  }
  return text;
}

// Asks for events until the decoder has none to give at this time. The same now_ms goes to each
// call, so the caller decides whether a waiting escape has run out: an early time leaves it
// pending, a late one brings it out.
std::vector<std::string> drain(InputDecoder& decoder, std::int64_t now_ms) {
  std::vector<std::string> out;
  while (auto event = decoder.next(now_ms)) out.push_back(describe(*event));
  return out;
}

// Everything the bytes give once the escape delay has passed.
std::vector<std::string> decode(InputDecoder& decoder, std::string_view bytes) {
  // A decoder shared between calls sees the clock jump back from 1000 to 0 here. That works as
  // long as the call before left nothing waiting.
  decoder.feed(bytes, 0);
  return drain(decoder, 1000);
}

// A new decoder for each call keeps one table row from influencing the next.
std::vector<std::string> decode(std::string_view bytes) {
  InputDecoder decoder;
  return decode(decoder, bytes);
}

// Builds the expected texts through describe() as well, so a change of text format cannot make the
// two sides differ. Only the code is set, which relies on a new InputEvent being of kind Key.
std::vector<std::string> as_keys(const std::vector<std::uint16_t>& codes) {
  std::vector<std::string> out;
  for (auto code : codes) {
    InputEvent event;
    event.key = code;
    out.push_back(describe(event));
  }
  return out;
}

struct KeyCase {
  const char* name;
  // A std::string and not a char pointer, because the Ctrl+@ row is a single zero byte that a C
  // string would lose.
  std::string bytes;
  // An empty list means that the bytes must be swallowed without typing anything.
  std::vector<std::uint16_t> keys;
};

// Every way a key reaches us, with the BIOS code it must give.
const std::vector<KeyCase>& key_cases() {
  // The modifier parameter is 1 plus a sum of Shift 1, Alt 2, Ctrl 4 and Caps Lock 64. So "1;5H"
  // is Ctrl+Home, "1;7Q" holds Ctrl and Alt, and "97;65u" is a letter under Caps Lock. Rows such
  // as "\x1b" "1" are split in two literals because a hex escape takes in all hex digits that
  // follow it. An extra plain key at the end of a row, like the x after an unknown sequence,
  // proves that the decoder stopped swallowing at the right byte.
  static const std::vector<KeyCase> cases = {
      {"letter", "a", {0x1E61}},
      {"capital", "Q", {0x1051}},
      {"digit and symbol", "1!", {0x0231, 0x0221}},
      {"space", " ", {0x3920}},
      {"carriage return is Enter", "\r", {0x1C0D}},
      {"line feed is Ctrl+Enter", "\n", {0x1C0A}},
      {"tab", "\t", {0x0F09}},
      {"delete byte is Backspace", "\x7f", {0x0E08}},
      {"backspace byte is Ctrl+Backspace", "\x08", {0x0E7F}},
      {"Ctrl+C", "\x03", {0x2E03}},
      {"Ctrl+Q", "\x11", {0x1011}},
      {"Ctrl+Z", "\x1a", {0x2C1A}},
      {"Ctrl+@", std::string(1, '\0'), {0x0300}},
      {"lone Esc", "\x1b", {0x011B}},
      {"Alt+Q", "\x1bq", {0x1000}},
      {"Alt+Shift+Q", "\x1bQ", {0x1000}},
      {"Alt+1",
       "\x1b"
       "1",
       {0x7800}},
      {"Alt+0",
       "\x1b"
       "0",
       {0x8100}},
      {"Alt+minus", "\x1b-", {0x8200}},
      {"Alt with a key without a code", "\x1b.", {0x342E}},
      {"Esc then Esc", "\x1b\x1b", {0x011B, 0x011B}},
      {"Esc then Enter", "\x1b\r", {0x011B, 0x1C0D}},
      {"Up", "\x1b[A", {0x4800}},
      {"Down application", "\x1bOB", {0x5000}},
      {"Right", "\x1b[C", {0x4D00}},
      {"Left application", "\x1bOD", {0x4B00}},
      {"Home CSI H", "\x1b[H", {0x4700}},
      {"Home SS3 H", "\x1bOH", {0x4700}},
      {"Home 1~", "\x1b[1~", {0x4700}},
      {"Home 7~", "\x1b[7~", {0x4700}},
      {"End CSI F", "\x1b[F", {0x4F00}},
      {"End SS3 F", "\x1bOF", {0x4F00}},
      {"End 4~", "\x1b[4~", {0x4F00}},
      {"End 8~", "\x1b[8~", {0x4F00}},
      {"Ins", "\x1b[2~", {0x5200}},
      {"Del", "\x1b[3~", {0x5300}},
      {"PgUp", "\x1b[5~", {0x4900}},
      {"PgDn", "\x1b[6~", {0x5100}},
      {"Shift+Tab", "\x1b[Z", {0x0F00}},
      {"Ctrl+Home", "\x1b[1;5H", {0x7700}},
      {"Ctrl+End", "\x1b[1;5F", {0x7500}},
      {"Ctrl+Left", "\x1b[1;5D", {0x7300}},
      {"Alt+Left", "\x1b[1;3D", {0x9B00}},
      {"Ctrl+Right", "\x1b[1;5C", {0x7400}},
      {"Ctrl+PgUp", "\x1b[5;5~", {0x8400}},
      {"Ctrl+PgDn", "\x1b[6;5~", {0x7600}},
      {"Ctrl+Shift+Left", "\x1b[1;6D", {0x7300}},
      {"Shift+Up has no code: Up", "\x1b[1;2A", {0x4800}},
      {"Ctrl+Del has no code: Del", "\x1b[3;5~", {0x5300}},
      {"rxvt Ctrl+Left", "\x1bOd", {0x7300}},
      {"rxvt Ctrl+Home", "\x1b[7^", {0x7700}},
      {"F1 SS3", "\x1bOP", {0x3B00}},
      {"F4 SS3", "\x1bOS", {0x3E00}},
      {"F1 11~", "\x1b[11~", {0x3B00}},
      {"F3 13~", "\x1b[13~", {0x3D00}},
      {"F2 CSI Q", "\x1b[Q", {0x3C00}},
      {"F5", "\x1b[15~", {0x3F00}},
      {"F6", "\x1b[17~", {0x4000}},
      {"F10", "\x1b[21~", {0x4400}},
      {"F11", "\x1b[23~", {0x8500}},
      {"F12", "\x1b[24~", {0x8600}},
      {"Linux console F1", "\x1b[[A", {0x3B00}},
      {"Linux console F5", "\x1b[[E", {0x3F00}},
      {"Shift+F1", "\x1b[1;2P", {0x5400}},
      {"Shift+F3 as CSI R", "\x1b[1;2R", {0x5600}},
      {"Shift+F5", "\x1b[15;2~", {0x5800}},
      {"Shift+F10", "\x1b[21;2~", {0x5D00}},
      {"Ctrl+F1", "\x1b[1;5P", {0x5E00}},
      {"Ctrl+F10", "\x1b[21;5~", {0x6700}},
      {"Alt+F1", "\x1b[1;3P", {0x6800}},
      {"Alt+F10", "\x1b[21;3~", {0x7100}},
      {"Ctrl+Alt+F2 counts as Alt", "\x1b[1;7Q", {0x6900}},
      {"old SS3 modifier form", "\x1bO2P", {0x5400}},
      {"Shift+F11 has no code: F11", "\x1b[23;2~", {0x8500}},
      {"F13 (25~) is Shift+F3", "\x1b[25~", {0x5600}},
      {"F16 (29~) is Shift+F6", "\x1b[29~", {0x5900}},
      {"F20 (34~) is Shift+F10", "\x1b[34~", {0x5D00}},
      {"keypad Enter", "\x1bOM", {0x1C0D}},
      {"keypad digit", "\x1bOq", {0x0231}},
      {"modifyOtherKeys Ctrl+Enter", "\x1b[27;5;13~", {0x1C0A}},
      {"CSI u Ctrl+Enter", "\x1b[13;5u", {0x1C0A}},
      {"CSI u Enter", "\x1b[13u", {0x1C0D}},
      {"CSI u Esc", "\x1b[27u", {0x011B}},
      {"CSI u Tab", "\x1b[9u", {0x0F09}},
      {"CSI u Shift+Tab", "\x1b[9;2u", {0x0F00}},
      {"CSI u Backspace", "\x1b[127u", {0x0E08}},
      {"CSI u Ctrl+Backspace", "\x1b[127;5u", {0x0E7F}},
      {"CSI u letter", "\x1b[97u", {0x1E61}},
      {"CSI u Shift+letter", "\x1b[97;2u", {0x1E41}},
      {"CSI u Shift+digit", "\x1b[49;2u", {0x0221}},
      {"CSI u Caps Lock letter", "\x1b[97;65u", {0x1E41}},
      {"CSI u with its text", "\x1b[97;2;65u", {0x1E41}},
      {"CSI u text without modifiers", "\x1b[97;;97u", {0x1E61}},
      {"CSI u non-ASCII text", "\x1b[228;;228u", {0x0084}},
      {"rxvt Shift+Ins", "\x1b[2$", {0x5200}},
      {"CSI u Ctrl+letter", "\x1b[99;5u", {0x2E03}},
      {"CSI u Alt+letter", "\x1b[113;3u", {0x1000}},
      {"CSI u Ctrl+Shift+letter", "\x1b[99;6u", {0x2E03}},
      {"modifyOtherKeys Ctrl+Shift+A", "\x1b[27;6;65~", {0x1E01}},
      {"CSI u key release types nothing", "\x1b[97;1:3u", {}},
      {"CSI u key repeat types again", "\x1b[97;1:2u", {0x1E61}},
      {"released arrow types nothing", "\x1b[1;1:3A", {}},
      {"kitty keypad digit", "\x1b[57400u", {0x0231}},
      {"kitty keypad Enter with Ctrl", "\x1b[57414;5u", {0x1C0A}},
      {"kitty keypad Home", "\x1b[57423u", {0x4700}},
      {"kitty Caps Lock key gives nothing", "\x1b[57358u", {}},
      {"kitty flags reply gives nothing", "\x1b[?25u", {}},
      {"device attributes reply swallowed", "\x1b[?62;22c", {}},
      {"unknown sequence swallowed whole", "\x1b[99;1;4zx", {0x2D78}},
      {"cursor position report is no key", "\x1b[12;40R", {}},
      {"focus report swallowed", "\x1b[I", {}},
      {"unknown SS3 swallowed", "\x1bOzx", {0x2D78}},
      {"sequence broken by a control byte", "\x1b[1;\x03", {0x2E03}},
      {"sequence broken by ESC", "\x1b[1;\x1b[B", {0x5000}},
      {"keys run together", "a\x1b[Ab\r", {0x1E61, 0x4800, 0x3062, 0x1C0D}},
      {"UTF-8 two bytes", "\xc3\xa4", {0x0084}},
      {"UTF-8 three bytes", "\xe2\x96\x88", {0x00DB}},
      {"UTF-8 sigma", "\xcf\x83", {0x00E5}},
      {"UTF-8 without a CP437 glyph dropped",
       "\xe2\x82\xac"
       "a",
       {0x1E61}},
      {"UTF-8 four bytes dropped",
       "\xf0\x9f\x98\x80"
       "a",
       {0x1E61}},
      {"stray continuation byte dropped",
       "\x80"
       "a",
       {0x1E61}},
      {"cut UTF-8 drops the lead",
       "\xc3"
       "a",
       {0x1E61}},
      {"overlong UTF-8 dropped",
       "\xe0\x81\x81"
       "a",
       {0x1E61}},
      {"Alt with a non-ASCII key gives the key", "\x1b\xc3\xa4", {0x0084}},
  };
  return cases;
}

TEST(InputDecoder, DecodesEveryKeyForm) {
  for (const auto& c : key_cases()) {
    // The row's name is printed on failure, since the code texts alone do not tell which key form
    // broke.
    EXPECT_EQ(decode(c.bytes), as_keys(c.keys)) << c.name;
  }
}

// Bytes arrive in pieces as the terminal and the pty please; any split
// with gaps shorter than the escape delay decodes as the whole.
TEST(InputDecoder, SplitFeedsDecodeAsTheWhole) {
  for (const auto& c : key_cases()) {
    // Both pieces hold at least one byte: "\x1b[A" is cut at 1 and at 2, while a row of one byte
    // is not cut at all.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      InputDecoder decoder;
      std::vector<std::string> got;
      decoder.feed(std::string_view(c.bytes).substr(0, cut), 100);
      // Draining between the pieces catches a decoder that gives out half a sequence too early.
      // Events already complete are kept: "1!" cut at 1 gives 0231 here and 0221 in the second
      // drain.
      for (auto& e : drain(decoder, 110)) got.push_back(e);
      // This comes 20 ms after the first piece, so kEscapeDelayMs has to stay above 20 for the
      // rows cut just after an ESC.
      decoder.feed(std::string_view(c.bytes).substr(cut), 120);
      for (auto& e : drain(decoder, 1000)) got.push_back(e);
      EXPECT_EQ(got, as_keys(c.keys)) << c.name << " cut at " << cut;
    }
  }
}

TEST(InputDecoder, LoneEscWaitsForTheDelay) {
  InputDecoder decoder;
  // A deadline of -1 means that nothing is waiting.
  EXPECT_EQ(decoder.deadline(), -1);
  decoder.feed("\x1b", 1000);
  EXPECT_EQ(decoder.deadline(), 1000 + InputDecoder::kEscapeDelayMs);
  // The limit is exact: one millisecond before the deadline nothing comes, and at the deadline
  // itself the Esc is given.
  EXPECT_FALSE(decoder.next(1000 + InputDecoder::kEscapeDelayMs - 1));
  EXPECT_EQ(drain(decoder, 1000 + InputDecoder::kEscapeDelayMs), as_keys({0x011B}));
  EXPECT_EQ(decoder.deadline(), -1);
}

struct TimedCase {
  const char* name;
  std::string first;   // fed at time 0
  std::string second;  // fed at time 100, long after the delay
  // The codes of both pieces in order. For "\x1b" then "q" that is Esc, 011B, and a plain q, 1071,
  // not the 1000 that Alt+Q would give.
  std::vector<std::uint16_t> keys;
};

// Once the delay has passed, a cut sequence is closed and the next bytes start afresh. With
// "\x1b[1;5" then "D" the first piece vanishes and D is typed as 2044, where the joined bytes
// would be Ctrl+Left. "\x1bO" differs from the other cut sequences: it is a key by itself, Alt+O,
// so it is typed and not dropped.
TEST(InputDecoder, TheDelayCutsSequences) {
  const TimedCase cases[] = {
      {"Esc then a letter is no Alt", "\x1b", "q", {0x011B, 0x1071}},
      {"cut CSI is dropped, not typed", "\x1b[", "A", {0x1E41}},
      {"cut CSI with parameters is dropped", "\x1b[1;5", "D", {0x2044}},
      {"cut SS3 is Alt+O", "\x1bO", "P", {0x1800, 0x1950}},
      {"cut mouse report is dropped", "\x1b[<0;1", "0", {0x0B30}},
      {"cut UTF-8 is dropped", "\xe2\x96", "a", {0x1E61}},
  };
  for (const auto& c : cases) {
    // Without a next() in between: the late feed itself resolves the wait.
    InputDecoder decoder;
    decoder.feed(c.first, 0);
    decoder.feed(c.second, 100);
    EXPECT_EQ(drain(decoder, 1000), as_keys(c.keys)) << c.name;
  }
}

TEST(InputDecoder, CompleteEventsNeverWaitForTheDelay) {
  InputDecoder decoder;
  decoder.feed("x\x1b[Ay\x1b", 0);
  // Drained at the very time of the feed: x, Up and y come out at once, and only the ESC at the
  // end is held back.
  EXPECT_EQ(drain(decoder, 0), as_keys({0x2D78, 0x4800, 0x1579}));
  EXPECT_EQ(decoder.deadline(), InputDecoder::kEscapeDelayMs);
}

TEST(InputDecoder, TerminfoSequencesWinAndPartialOnesWait) {
  InputDecoder decoder;
  decoder.add_sequence("\x1b[23~", 0x5400);  // the Linux console's Shift+F1
  decoder.add_sequence("\x1bx1", 0x1234);
  // The same bytes give F11, 8500, in the built-in table, so 5400 shows that an added sequence
  // overrides it. The next check shows that its neighbour F12 keeps the built-in code.
  EXPECT_EQ(decode(decoder, "\x1b[23~"), as_keys({0x5400}));
  EXPECT_EQ(decode(decoder, "\x1b[24~"), as_keys({0x8600}));

  // "ESC x" could become the longer sequence, so it waits for it.
  decoder.feed("\x1bx", 0);
  EXPECT_FALSE(decoder.next(10));
  decoder.feed("1", 20);
  // The last byte completes the added sequence, so it is given at time 20 without waiting for the
  // delay.
  EXPECT_EQ(drain(decoder, 20), as_keys({0x1234}));

  // When nothing more comes, the built-in reading applies: Alt+X.
  decoder.feed("\x1bx", 100);
  EXPECT_EQ(drain(decoder, 100 + InputDecoder::kEscapeDelayMs), as_keys({0x2D00}));
}

// Mouse reports from a press, a drag and a release: the decoder keeps the
// button state between reports.
TEST(InputDecoder, TracksMouseButtonsAcrossReports) {
  struct Step {
    const char* bytes;
    std::vector<std::string> events;
  };
  // The b number is a mask of held buttons, 1 for left and 2 for right. Pressing right while left
  // is held gives b3, and releasing left then leaves b2. Adding 32 to the button code marks
  // motion, so 35 is motion with no button held. In the last step that clears the left button
  // although no release was reported. The report "0;10;5" names column 10 and row 5 from 1, hence
  // "mouse 4,9".
  const Step steps[] = {
      {"\x1b[<35;3;2M", {"mouse 1,2 b0 move"}},
      {"\x1b[<0;10;5M", {"mouse 4,9 b1"}},
      {"\x1b[<32;11;5M", {"mouse 4,10 b1 move"}},
      {"\x1b[<2;11;6M", {"mouse 5,10 b3"}},
      {"\x1b[<34;12;6M", {"mouse 5,11 b3 move"}},
      {"\x1b[<0;12;6m", {"mouse 5,11 b2"}},
      {"\x1b[<1;12;6M", {}},   // the middle button is not modelled
      {"\x1b[<64;12;6M", {}},  // nor the wheel
      {"\x1b[<65;12;6M", {}},
      {"\x1b[<2;200;90m", {"mouse 89,199 b0"}},  // beyond the screen: as it is
      {"\x1b[<0;1;1M", {"mouse 0,0 b1"}},
      {"\x1b[<35;2;1M", {"mouse 0,1 b0 move"}},  // a lost release
  };
  InputDecoder decoder;
  for (const auto& step : steps) {
    // Adding 1 skips the ESC, so that a failure message prints readable text and does not send a
    // control sequence to the terminal.
    EXPECT_EQ(decode(decoder, step.bytes), step.events) << step.bytes + 1;
  }
}

TEST(InputDecoder, ReadsTheOldMouseEncodingToo) {
  InputDecoder decoder;
  // Each of the three bytes after "\x1b[M" carries its value plus 32. The blank is 0, left
  // pressed; "!" is column 1 and the quote is row 2, which counted from 0 is row 1, column 0.
  EXPECT_EQ(decode(decoder, "\x1b[M !\""), (std::vector<std::string>{"mouse 1,0 b1"}));
  // "#" is 35, so the value is 3, a release that names no button; the button held since the line
  // above is cleared.
  EXPECT_EQ(decode(decoder, "\x1b[M#!\""), (std::vector<std::string>{"mouse 1,0 b0"}));
}

TEST(InputDecoder, TracksKittyShiftKeys) {
  struct Step {
    const char* bytes;
    std::vector<std::string> events;
  };
  // Bit 2 stands for the left Shift and bit 1 for the right one, as the expected texts show. After
  // the colon, 2 is a repeat and 3 a release. An event comes only when the flags change, so the
  // second release of the right Shift gives nothing.
  const Step steps[] = {
      {"\x1b[57441;2u", {"shift 02"}},    // left down
      {"\x1b[57441;2:2u", {}},            // repeat: no change
      {"\x1b[57447;2u", {"shift 03"}},    // right down too
      {"\x1b[57441;2:3u", {"shift 01"}},  // left up
      {"\x1b[57447;1:3u", {"shift 00"}},  // right up
      {"\x1b[57447;1:3u", {}},
  };
  InputDecoder decoder;
  for (const auto& step : steps) {
    EXPECT_EQ(decode(decoder, step.bytes), step.events) << step.bytes + 1;
  }
}

TEST(InputDecoder, RemembersTheKittyReply) {
  InputDecoder decoder;
  EXPECT_EQ(decode(decoder, "\x1b[97u"), as_keys({0x1E61}));
  EXPECT_FALSE(decoder.kitty_supported());
  // A reply that reports flags 0 still proves that the terminal knows the protocol. The "?" sets
  // it apart from the ordinary key in the same form above, which must not count as a reply.
  EXPECT_EQ(decode(decoder, "\x1b[?0u"), as_keys({}));
  EXPECT_TRUE(decoder.kitty_supported());
}

}  // namespace
}  // namespace zk
