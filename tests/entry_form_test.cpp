/*
 * Drives an EntryForm with scripted keystrokes on a headless terminal and checks what comes back:
 * the result code, the caller's buffers, the bell count, the cursor and the cells on screen. The
 * table-driven tests build a fresh FormRig for nearly each row, add fields that point at local
 * strings, queue the script and only then run the form. A script that ends before the form does
 * surfaces as an empty result, which is how the tests look at a form still waiting for a key.
 * Field positions are relative to the open window, so a window must be open before fields are
 * added, and screen checks add the border offset.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/entry_form.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;

// The three attributes differ so that a screen check can tell a field at rest, the field being
// edited and untouched window interior apart.
constexpr Attribute kField = 0x17, kEdit = 0x70, kInside = 0x07;

// Resizing cuts as well as fills, so the result has exactly the given length: pad("B:\\X", 40) is
// four characters and 36 blanks. An accepted buffer is as long as its mask's input positions,
// hence the padding in expected values. The length must not be negative, since the cast would turn
// it into a huge size.
std::string pad(std::string text, int length) {
  text.resize(static_cast<std::size_t>(length), ' ');
  return text;
}
// Used mostly for long masks, such as times('W', 40) for forty positions of one kind.
std::string times(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

// Six input positions with two quoted colons between them. The colons take cells on screen but no
// place in the buffer, so "093005" shows as "09:30:05". Each position is checked alone: the hour
// tens allow 0 to 2 and the units any digit, which is why hour 25 is accepted.
const std::string kTimeMask = "<012>#':'<012345>#':'<012345>#";
// The year tens take only 8 or 9. A buffer of "010524" therefore fails at its fifth digit, and as
// that digit stands after two dashes the cursor lands on cell 6.
const std::string kDateMask = "<01>#'-'<0123>#'-'<89>#";

// A session with a bordered window over the whole screen, in which a field
// at (row, col) stands on screen at (row + 1, col + 1).
struct FormRig {
  // The border takes one cell on each side, leaving 23 rows of 78 cells inside. EXPECT is used
  // because the ASSERT macros contain a return statement that a constructor cannot compile.
  FormRig() { EXPECT_NE(kit().open_window(0, 0, 24, 79, BorderStyle::Single, kInside, kInside), 0); }

  // This and the next two accessors hand out references into the session, valid only while the rig
  // lives. The tests declare the rig before the form, so the form is destroyed first.
  Platform& platform() { return session.platform; }
  WindowKit& kit() { return session.platform.kit; }
  HeadlessTerminal& terminal() { return session.terminal; }

  // Types a script: "{Name}" is a key, every other byte a typed character.
  void type(const std::string& script) {
    // Built on the first call and shared by all rigs afterwards. A new key name in a script needs
    // an entry here, or type() fails the test.
    static const std::map<std::string, keys::Key> named = {
        {"Enter", keys::kEnter},
        {"CtrlEnter", keys::kCtrlEnter},
        {"Esc", keys::kEsc},
        {"Tab", keys::kTab},
        {"ShiftTab", keys::kShiftTab},
        {"Up", keys::kUp},
        {"Down", keys::kDown},
        {"Left", keys::kLeft},
        {"Right", keys::kRight},
        {"Home", keys::kHome},
        {"End", keys::kEnd},
        {"CtrlLeft", keys::kCtrlLeft},
        {"CtrlRight", keys::kCtrlRight},
        {"Ins", keys::kIns},
        {"Del", keys::kDel},
        {"BS", keys::kBackspace},
        {"CtrlBS", keys::kCtrlBackspace},
        {"CtrlT", 0x1414},
        {"CtrlU", keys::ctrl_key('u')},
        {"CtrlY", keys::ctrl_key('y')},
        {"CtrlR", keys::ctrl_key('r')},
        {"F1", keys::kF1},
        {"F2", keys::function_key(2)},
    };
    // Keys are only queued here; nothing reads them until the form runs. That is why the tests
    // call type() before run().
    for (std::size_t i = 0; i < script.size(); ++i) {
      if (script[i] == '{') {
        // For "{Tab}x" the brace closes at index 4, the name is the three characters from index 1,
        // and i moves to 4 so that the loop goes on with x. Without a closing brace the name
        // becomes the rest of the script and fails the lookup below. A literal opening brace
        // cannot be typed this way.
        const std::size_t close = script.find('}', i);
        const std::string name = script.substr(i + 1, close - i - 1);
        // Checked before at(), which would throw on an unknown name. A failure returns from type()
        // only, so the test goes on with the keys queued so far.
        ASSERT_TRUE(named.count(name)) << name;
        terminal().type_key(named.at(name));
        i = close;
      } else {
        // The cast keeps bytes above 0x7F positive where char is signed; the "\x80" row depends on
        // it.
        terminal().type_key(keys::key_for_char(static_cast<unsigned char>(script[i])));
      }
    }
  }

  // The form's result, or nothing when it was still waiting for a key as
  // the script ran out.
  std::optional<int> run(EntryForm& form) {
    // The two ways out stay distinct: an accepted form gives 0, a waiting one gives no value. In a
    // boolean check even the 0 counts as true, so EXPECT_FALSE(run(...)) means that the form was
    // still open.
    try {
      return form.run();
    } catch (const ScriptFinished&) {
      // The exception has unwound the form's run by this point, so whatever the form restores on
      // leaving can be checked after an unfinished script too.
      return std::nullopt;
    }
  }

  // The terminal's image, used while a form waits. Tests of a form that has ended read the kit's
  // own screen instead.
  const ScreenImage& screen() { return terminal().screen(); }
  // The cursor's column counted from a field's first cell, checked to be on
  // the field's row.
  int cursor_in_field(int row, int col) {
    // The added 1 is the window border. For a field at column 1 the first cell is screen column 2,
    // so a cursor at column 5 gives 3. Literal cells count too: after two digits of a time the
    // cursor is at 3, not 2.
    EXPECT_EQ(terminal().cursor().row, row + 1);
    return terminal().cursor().col - (col + 1);
  }

  // Owns the platform, kit and terminal, so each rig starts with its own screen, key queue and
  // bell count.
  test::Session session;
};

// One field, one script: every mask character and construct, conversion,
// start mode and editing key, and the masks the program's dialogs use.
struct EditCase {
  const char* name;
  // Quoted literals, blanks and the decimal point take no place in the buffer: "'('###')'" with
  // 123 typed yields "123", and "##.##" with 1234 yields "1234".
  std::string mask;
  // Numeric right-aligns the value when the form is accepted and drops leading zeros, so "007"
  // becomes "  7". Enter also cuts the number at the cursor unless the cursor is still on the
  // first position: 7 typed over "112" gives "  7", while Enter alone keeps "112". Ctrl+Enter does
  // not cut.
  Conversion conversion;
  // Mode 0 blanks the buffer, and mode 1 edits the existing text from its first position. Mode 2
  // starts at the end of the text, and a first typed character replaces it all: x over "ab" gives
  // "x  ". A movement or editing key first keeps the text, so Left and then x gives "ax ". A plain
  // number lets the table be cast to StartMode in one place.
  int start_mode;     // the kit's number
  // May hold a zero byte. Such a row must build the string with an explicit length, because a
  // plain literal would already end at the zero.
  std::string start;  // the buffer before the form
  std::string script;
  std::optional<int> result;  // nothing: the form is still open
  // While the form is open this is still what add_field left. In "digits partly typed" it is three
  // blanks although 1 and 2 were typed, because the typed text reaches the buffer only on accept.
  std::string buffer;         // the buffer afterwards
  // A refused character and a refused Enter ring once each. The cursor stays put on a refused
  // character, so 1a23 in "###" gives "123" and one bell.
  int bells = 0;
  // A negative value skips the cursor check, which suits rows whose form has ended.
  int cursor = -1;  // where an open form's cursor is, from the field's first cell
};

// A partly filled digit mask is refused with the cursor on the first bad position (12 in "###"
// stops at cell 2), yet a wholly blank field passes. In the "printable" row the script is split
// after "\x80" because a hex escape takes in following hex digits, and b is one.
const EditCase kEditCases[] = {
    // Mask characters: what each position takes and what it refuses.
    {"any character", "???", Conversion::None, 0, "", "a*~{Enter}", 0, "a*~"},
    {"printable", "***", Conversion::None, 0, "",
     "a\x80"
     "b{Enter}",
     0, "ab ", 1},
    {"digit", "###", Conversion::None, 0, "", "1a23{Enter}", 0, "123", 1},
    {"digits partly typed", "###", Conversion::None, 0, "", "12{Enter}", std::nullopt, "   ", 1, 2},
    {"digit or sign", "9999", Conversion::None, 0, "", "+x-.5{Enter}", 0, "+-.5", 1},
    {"digit or blank", "%%%", Conversion::None, 0, "", "1 a2{Enter}", 0, "1 2", 1},
    {"letter or blank", "AAA", Conversion::None, 0, "", "a1 B{Enter}", 0, "a B", 1},
    {"upper-case letter", "UUU", Conversion::None, 0, "", "ab1c{Enter}", 0, "ABC", 1},
    {"lower-case letter", "LLL", Conversion::None, 0, "", "AbC{Enter}", 0, "abc"},
    {"mixed-case letter", "MMMMMMMMMM", Conversion::None, 0, "", "jOHN sMITH{Enter}", 0, "John Smith"},
    {"letter or digit", "XXX", Conversion::None, 0, "", "a-1{Enter}", 0, "a1 ", 1},
    {"hidden letter or digit", "PPP", Conversion::None, 0, "", "a-1{Enter}", 0, "a1 ", 1},
    {"date character", "DDDD", Conversion::None, 0, "", "1-a/2{Enter}", 0, "1-/2", 1},
    {"telephone character", "TTTTT", Conversion::None, 0, "", "(1)x -{Enter}", 0, "(1) -", 1},
    {"hexadecimal digit", "HHH", Conversion::None, 0, "", "aGF0{Enter}", 0, "aF0", 1},
    {"file-name character", "FFF", Conversion::None, 0, "", "a*?;b{Enter}", 0, "ab ", 3},
    {"wildcard file-name character", "WWW", Conversion::None, 0, "", "a*;?{Enter}", 0, "a*?", 1},
    {"yes or no", "YYY", Conversion::None, 0, "", "yxNn{Enter}", 0, "yNn", 1},
    {"list of accepted characters", "<abc><abc>", Conversion::None, 0, "", "xab{Enter}", 0, "ab", 1},
    {"list of refused characters", "[abc][abc]", Conversion::None, 0, "", "axy{Enter}", 0, "xy", 1},
    {"single-quoted literals", "'('###')'", Conversion::None, 0, "", "123{Enter}", 0, "123"},
    {"double-quoted literals", "\"ab\"##", Conversion::None, 0, "", "12{Enter}", 0, "12"},
    {"blanks in the mask", "# # #", Conversion::None, 0, "", "123{Enter}", 0, "123"},
    {"decimal point", "##.##", Conversion::None, 0, "", "1234{Enter}", 0, "1234"},

    // Conversions.
    {"upper case", "???", Conversion::Upper, 0, "", "abc{Enter}", 0, "ABC"},
    {"lower case", "???", Conversion::Lower, 0, "", "ABC{Enter}", 0, "abc"},
    {"mixed case after separators", times('?', 13), Conversion::Mixed, 0, "", "a,b-c.d/e_f g{Enter}", 0,
     "A,B-C.D/E_F G"},
    {"mixed case words", times('?', 11), Conversion::Mixed, 0, "", "hELLO wORLD{Enter}", 0, "Hello World"},
    {"password keeps the typed text", "??????", Conversion::Password, 0, "", "secret{Enter}", 0, "secret"},
    {"number overtyped", "###", Conversion::Numeric, 1, "112", "7{Enter}", 0, "  7"},
    {"number passed on by Enter", "###", Conversion::Numeric, 1, "112", "{Enter}", 0, "112"},
    {"number grown", "###", Conversion::Numeric, 1, "5", "12{Enter}", 0, " 12"},
    {"number kept from its end", "###", Conversion::Numeric, 1, "5", "{End}{Enter}", 0, "  5"},
    {"number cut at the cursor", "###", Conversion::Numeric, 1, "112", "{Right}{Right}{Enter}", 0, " 11"},
    {"empty number", "###", Conversion::Numeric, 0, "", "{Enter}", 0, "   "},
    {"leading zeros", "###", Conversion::Numeric, 0, "", "007{Enter}", 0, "  7"},
    {"number kept without Enter", "###", Conversion::Numeric, 1, "42", "{CtrlEnter}", 0, " 42"},
    {"wrong number", "###", Conversion::Numeric, 1, "4a", "{Enter}", std::nullopt, "4a", 1, 1},

    // Start modes.
    {"mode 0 starts blank", "???", Conversion::None, 0, "old", "{Enter}", 0, "   "},
    {"mode 1 pads the text", "???", Conversion::None, 1, "ab", "{Enter}", 0, "ab "},
    {"mode 1 cuts the text", "???", Conversion::None, 1, "abcdef", "{Enter}", 0, "abc"},
    {"mode 1 stops at a terminator", "?????", Conversion::None, 1, std::string("ab\0cd", 5), "{Enter}", 0,
     "ab   "},
    {"mode 2 first character clears", "???", Conversion::None, 2, "ab", "x{Enter}", 0, "x  "},
    {"mode 2 movement keeps the text", "???", Conversion::None, 2, "ab", "{Left}x{Enter}", 0, "ax "},
    {"mode 2 editing keeps the text", "???", Conversion::None, 2, "ab", "{BS}x{Enter}", 0, "ax "},
    {"mode 2 Home keeps the text", "???", Conversion::None, 2, "ab", "{Home}x{Enter}", 0, "xb "},
    {"mode 2 refused character", "##", Conversion::None, 2, "12", "a34{Enter}", 0, "34", 1},
    {"mode 2 other key", "???", Conversion::None, 2, "ab", "{F2}x{Enter}", 0, "x  "},
    {"mode 2 full field", "???", Conversion::None, 2, "abc", "{BS}{Enter}", 0, "ab "},
    {"mode 2 cursor at the end", "?????", Conversion::None, 2, "ab", "", std::nullopt, "ab", 0, 2},

    // Editing keys.
    {"Right", "???", Conversion::None, 1, "abc", "{Right}{Right}X{Enter}", 0, "abX"},
    {"Right stops on the last position", "???", Conversion::None, 1, "abc", "{Right}{Right}{Right}X{Enter}",
     0, "abX"},
    {"Left stops on the first", "???", Conversion::None, 1, "abc", "{Left}X{Enter}", 0, "Xbc"},
    {"Home", "???", Conversion::None, 1, "abc", "{End}{Home}X{Enter}", 0, "Xbc"},
    {"End", "?????", Conversion::None, 1, "ab", "{End}x{Enter}", 0, "abx  "},
    {"full field refuses more", "???", Conversion::None, 0, "", "abcd{Enter}", 0, "abc", 1},
    {"Ctrl+Left", times('?', 13), Conversion::None, 1, "one two three", "{End}{CtrlLeft}X{Enter}", 0,
     "one two Xhree"},
    {"Ctrl+Right", times('?', 13), Conversion::None, 1, "one two three", "{CtrlRight}X{Enter}", 0,
     "one Xwo three"},
    {"Ctrl+Right past the last word", times('?', 10), Conversion::None, 1, "one two",
     "{CtrlRight}{CtrlRight}X{Enter}", 0, "one twoX  "},
    {"Ins inserts", "????", Conversion::None, 1, "abc", "{Ins}X{Enter}", 0, "Xabc"},
    {"Ins refuses to push text out", "????", Conversion::None, 1, "abcd", "{Ins}X{Enter}", 0, "abcd", 1},
    {"Ins twice overwrites", "????", Conversion::None, 1, "abc", "{Ins}{Ins}X{Enter}", 0, "Xbc "},
    {"Del", "???", Conversion::None, 1, "abc", "{Del}{Enter}", 0, "bc "},
    {"Backspace", "???", Conversion::None, 1, "abc", "{End}{BS}{Enter}", 0, "ab "},
    {"Backspace at the start", "???", Conversion::None, 1, "abc", "{BS}{Enter}", 0, "abc"},
    {"Backspace closes the gap", "????", Conversion::None, 1, "abcd", "{Right}{Right}{BS}{Enter}", 0, "acd "},
    {"Ctrl+Backspace", times('?', 8), Conversion::None, 1, "one two", "{End}{CtrlBS}{Enter}", 0, "one     "},
    {"Ctrl+Backspace over blanks", times('?', 8), Conversion::None, 1, "one two",
     "{End}{CtrlLeft}{CtrlBS}{Enter}", 0, "two     "},
    {"Ctrl+T", times('?', 8), Conversion::None, 1, "one two", "{CtrlT}{Enter}", 0, "two     "},
    {"Ctrl+T inside a word", times('?', 8), Conversion::None, 1, "one two", "{Right}{CtrlT}{Enter}", 0,
     "otwo    "},
    {"Ctrl+U", "??????", Conversion::None, 1, "abcdef", "{Right}{Right}{CtrlU}{Enter}", 0, "ab    "},
    {"Ctrl+Y", "??????", Conversion::None, 1, "abcdef", "{Right}{CtrlY}{Enter}", 0, "a     "},
    {"control character without a scan code", "??????", Conversion::None, 1, "abcdef", "{Right}\x15{Enter}",
     0, "a     "},
    {"Ctrl+R", "???", Conversion::None, 1, "abc", "xyz{CtrlR}{Enter}", 0, "abc"},
    {"Ctrl+R in mode 2", "???", Conversion::None, 2, "ab", "x{CtrlR}c{Enter}", 0, "abc"},
    {"Esc", "???", Conversion::None, 1, "abc", "xyz{Esc}", 1, "abc"},
    {"Ctrl+Enter", "???", Conversion::None, 1, "abc", "x{CtrlEnter}", 0, "xbc"},
    {"wrong text keeps the form open", "##", Conversion::None, 1, "1a", "{Enter}", std::nullopt, "1a", 1, 1},
    {"wrong text put right", "##", Conversion::None, 1, "1a", "{Enter}2{Enter}", 0, "12", 1},
    {"blank field passes", "##", Conversion::None, 0, "", "{Enter}", 0, "  "},

    // The masks of the program's dialogs.
    {"time overtyped", kTimeMask, Conversion::None, 1, "093005", "14{Enter}", 0, "143005"},
    {"time refuses minute tens of 6", kTimeMask, Conversion::None, 1, "093005", "0960{Enter}", 0, "090005",
     1},
    {"time takes hour 25", kTimeMask, Conversion::None, 1, "093005", "25{Enter}", 0, "253005"},
    {"date of a year after 1999", kDateMask, Conversion::None, 1, "010524", "{Enter}", std::nullopt, "010524",
     1, 6},
    {"date year retyped", kDateMask, Conversion::None, 1, "010524", "010591{Enter}", 0, "010591"},
    {"date refuses year tens of 2", kDateMask, Conversion::None, 1, "010590", "01052{Enter}", 0, "010590", 1},
    {"file pattern typed", times('W', 40), Conversion::Upper, 2, "*.*", "b:\\x{Enter}", 0, pad("B:\\X", 40)},
    {"file pattern edited", times('W', 40), Conversion::Upper, 2, "*.*", "{BS}bat{Enter}", 0,
     pad("*.BAT", 40)},
    {"file pattern refuses ;", times('W', 40), Conversion::Upper, 2, "*.*", "a;b{Enter}", 0, pad("AB", 40),
     1},
    {"password prompt", times('?', 20), Conversion::Password, 0, "", "secret{Enter}", 0, pad("secret", 20)},
    {"parameter prompt", times('?', 76), Conversion::None, 1, "old", "new param{Enter}", 0,
     pad("new param", 76)},
    {"parameter prompt left", times('?', 76), Conversion::None, 1, "old", "new{Esc}", 1, "old"},
    {"yes-no setting", "Y", Conversion::Upper, 1, "N", "y{Enter}", 0, "Y"},
    {"yes-no setting refuses x", "Y", Conversion::Upper, 1, "N", "x{Enter}", 0, "N", 1},
    {"screen-saver command", times('?', 20), Conversion::Upper, 1, "", "saver{Enter}", 0, pad("SAVER", 20)},
    {"blank delay of two blanks and 5", "%%%", Conversion::Numeric, 1, "300", "  5{Enter}", 0, "  5"},
    {"largest blank delay", "%%%", Conversion::Numeric, 1, "300", "999{Enter}", 0, "999"},
};

TEST(EntryFormTest, OneFieldEditing) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.name);
    // A new rig for each row keeps leftover keys, bells and window contents from reaching the next
    // row.
    FormRig rig;
    // The form writes through the pointer it is given, so it works on a copy and the table row
    // stays constant.
    std::string buffer = c.start;
    EntryForm form(rig.platform(), kField, kEdit);
    // The three empty braces are the field's actions, of which the first is the validation action;
    // the last value is the help category. The test stops here if the field is refused, since a
    // form without fields returns at once and the later checks would mean nothing.
    ASSERT_TRUE(form.add_field(
        {2, 1, &buffer, c.mask, c.conversion, static_cast<StartMode>(c.start_mode), {}, {}, {}, 0}));
    rig.type(c.script);
    // Both sides are optionals, so a row without a result demands that the form was still waiting,
    // not merely that it was not accepted.
    EXPECT_EQ(rig.run(form), c.result);
    EXPECT_EQ(buffer, c.buffer);
    EXPECT_EQ(rig.terminal().bells(), c.bells);
    if (c.cursor >= 0) {
      EXPECT_EQ(rig.cursor_in_field(2, 1), c.cursor);
    }
  }
}

// Three fields on different rows: a text, a number and a yes-no switch.
struct ThreeFields {
  // The fields keep pointers to the strings in this object's vector, so a copy of the struct would
  // have a form that still writes to the original's buffers. The rig must outlive the object. The
  // help categories 5, 0 and 7 are what the help test expects to see.
  explicit ThreeFields(FormRig& rig, std::string text = "abc", std::string number = "12",
                       std::string yes_no = "N")
      : form(rig.platform(), kField, kEdit), buffers{std::move(text), std::move(number), std::move(yes_no)} {
    EXPECT_TRUE(form.add_field({2, 1, &buffers[0], "???", Conversion::None, StartMode::Text, {}, {}, {}, 5}));
    EXPECT_TRUE(
        form.add_field({4, 1, &buffers[1], "###", Conversion::Numeric, StartMode::Text, {}, {}, {}, 0}));
    EXPECT_TRUE(form.add_field({6, 1, &buffers[2], "Y", Conversion::Upper, StartMode::Text, {}, {}, {}, 7}));
  }
  EntryForm form;
  // Must not grow or shrink after construction, as that could move the strings the fields point
  // at. Being a vector, it compares directly with a row's expected buffers.
  std::vector<std::string> buffers;
};

TEST(EntryFormTest, MovingBetweenFields) {
  struct Case {
    const char* name;
    // Varied because "1x" fails the "###" mask, which gives a form whose middle field is wrong
    // from the start.
    std::string number;  // the number field's buffer before the form
    std::string script;
    std::optional<int> result;
    // For a form that is open or left by Esc the number stays "12"; only an accepted form writes
    // the right-aligned " 12".
    std::vector<std::string> buffers;
    int bells = 0;
  };
  // The number's fate depends on the key: 7 typed over "12" makes "72", which Ctrl+Enter stores as
  // " 72", while Enter cuts at the cursor and leaves "  7". In the last row the first Down reaches
  // "1x"; the second Down, the y and Ctrl+Enter are each refused there, hence three bells.
  const Case cases[] = {
      {"Enter moves on and accepts on the last", "12", "X{Enter}{Enter}y{Enter}", 0, {"Xbc", " 12", "Y"}},
      {"Enter short of the last keeps the form open",
       "12",
       "X{Enter}{Enter}",
       std::nullopt,
       {"abc", "12", "N"}},
      {"Tab wraps from the last to the first", "12", "{Tab}{Tab}{Tab}Z{CtrlEnter}", 0, {"Zbc", " 12", "N"}},
      {"Shift+Tab wraps from the first to the last", "12", "{ShiftTab}y{CtrlEnter}", 0, {"abc", " 12", "Y"}},
      {"Up wraps from the first to the last", "12", "{Up}y{CtrlEnter}", 0, {"abc", " 12", "Y"}},
      {"Down moves to the next", "12", "{Down}7{CtrlEnter}", 0, {"abc", " 72", "N"}},
      {"Enter in the number cuts it", "12", "{Down}7{Enter}{CtrlEnter}", 0, {"abc", "  7", "N"}},
      {"Up and Down come back", "12", "{Down}{Down}{Up}{Up}Q{CtrlEnter}", 0, {"Qbc", " 12", "N"}},
      {"Ctrl+Y clears to the end of the form", "12", "{Right}{CtrlY}{CtrlEnter}", 0, {"a  ", "   ", " "}},
      {"Esc leaves every buffer as it was", "12", "X{Tab}9{Tab}y{Esc}", 1, {"abc", "12", "N"}},
      {"a wrong field is shown on accept", "1x", "{CtrlEnter}", std::nullopt, {"abc", "1x", "N"}, 1},
      {"a wrong field put right on accept", "1x", "{CtrlEnter}5{CtrlEnter}", 0, {"abc", " 15", "N"}, 1},
      {"a wrong field holds the cursor",
       "1x",
       "{Down}{Down}y{CtrlEnter}",
       std::nullopt,
       {"abc", "1x", "N"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormRig rig;
    // Built after the rig, whose open window the field positions are checked against.
    ThreeFields fields(rig, "abc", c.number);
    rig.type(c.script);
    EXPECT_EQ(rig.run(fields.form), c.result);
    EXPECT_EQ(fields.buffers, c.buffers);
    EXPECT_EQ(rig.terminal().bells(), c.bells);
  }
}

TEST(EntryFormTest, ValidationActionHoldsTheCursor) {
  // Refuses any text with an x in it, pointing at the first x.
  const auto no_x = [](std::string_view text) {
    const std::size_t x = text.find('x');
    // The added 1 keeps an x in the first position apart from success. For "axb" find gives 1, the
    // action returns 2, and the cursor goes to cell 1.
    return x == std::string_view::npos ? 0 : static_cast<int>(x) + 1;
  };
  struct Case {
    const char* name;
    std::string script;
    std::optional<int> result;
    std::string start;          // the first field's buffer before
    std::string first, second;  // the buffers afterwards
    // Only cursor has a default. Each row must give the row of the field, though it is used just
    // when a cursor is expected.
    int cursor_row, cursor = -1;
  };
  // In the last row End and Backspace turn "two" into "tw", and the x makes "twx" with the cursor
  // past the text. The refused Tab has to bring it back to cell 2. In "put right" Del removes the
  // x on which the cursor was placed, so the next Enter can move on.
  const Case cases[] = {
      {"leaving by Enter", "axb{Enter}", std::nullopt, "", "", "two", 2, 1},
      {"leaving by Tab", "axb{Tab}", std::nullopt, "", "", "two", 2, 1},
      {"put right", "axb{Enter}{Del}{Enter}{CtrlEnter}", 0, "", "ab   ", "two", 2},
      {"on accept from another field", "{Tab}{CtrlEnter}", std::nullopt, "ax", "ax", "two", 2, 1},
      {"in the second field", "{Tab}x{Enter}", std::nullopt, "", "", "two", 4, 0},
      {"an x in the last position", "{Tab}{End}{BS}x{Tab}", std::nullopt, "", "", "two", 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormRig rig;
    // The second text holds no x, so it passes its own check until a script types one into it.
    std::string first = c.start, second = "two";
    EntryForm form(rig.platform(), kField, kEdit);
    ASSERT_TRUE(form.add_field({2, 1, &first, "?????", Conversion::None, StartMode::Text, no_x, {}, {}, 0}));
    ASSERT_TRUE(form.add_field({4, 1, &second, "???", Conversion::None, StartMode::Text, no_x, {}, {}, 0}));
    rig.type(c.script);
    EXPECT_EQ(rig.run(form), c.result);
    // With the form still open the typed "axb" must not have reached the string.
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(rig.terminal().bells(), 0);  // the action gives its own warnings
    if (c.cursor >= 0) {
      EXPECT_EQ(rig.cursor_in_field(c.cursor_row, 1), c.cursor);
    }
  }
}

TEST(EntryFormTest, FocusRunsTheFieldActionsAndSetsHelp) {
  struct Case {
    const char* script;
    std::vector<std::string> log;
    // The value "1x" makes the middle field fail its mask, which accepts digits and blanks only.
    std::string number = "12";  // the middle field's buffer
  };
  // The log shows exit before the next enter, and the last field's exit when the form ends by
  // accept or Esc. In the "1x" row the final "exit 1" comes from Esc: had Tab left the field,
  // "enter 2 help 7" would follow.
  const Case cases[] = {
      {"{Enter}{Tab}{ShiftTab}{Esc}",
       {"enter 0 help 5", "exit 0", "enter 1 help 0", "exit 1", "enter 2 help 7", "exit 2", "enter 1 help 0",
        "exit 1"}},
      {"{Enter}{Enter}y{Enter}",
       {"enter 0 help 5", "exit 0", "enter 1 help 0", "exit 1", "enter 2 help 7", "exit 2"}},
      {"{Up}{CtrlEnter}", {"enter 0 help 5", "exit 0", "enter 2 help 7", "exit 2"}},
      // A field that fails its check is not left: no actions run for it.
      {"{Down}{Tab}{Esc}", {"enter 0 help 5", "exit 0", "enter 1 help 0", "exit 1"}, "1x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    FormRig rig;
    HelpFacility& help = rig.platform().help;
    // A value that no field uses, so a category left behind by the form would show in the final
    // check.
    help.set_category(34);
    std::vector<std::string> log;
    std::string buffers[3] = {"abc", c.number, "N"};
    EntryForm form(rig.platform(), kField, kEdit);
    const int categories[3] = {5, 0, 7};
    const char* masks[3] = {"???", "%%%", "Y"};
    for (int i = 0; i < 3; ++i) {
      // Members not named here keep their defaults. The rows come out as 2, 4 and 6.
      EntryField field{.row = 2 + 2 * i,
                       .col = 1,
                       .buffer = &buffers[i],
                       .mask = masks[i],
                       .help_category = categories[i]};
      // The category is read while the action runs, so the log proves that it is set before the
      // entry action. The index is captured by value because the action is called after the loop
      // variable has gone.
      field.on_entry = [&log, &help, i] {
        log.push_back("enter " + std::to_string(i) + " help " + std::to_string(help.category()));
      };
      field.on_exit = [&log, i] { log.push_back("exit " + std::to_string(i)); };
      // Moving the field leaves its buffer pointer aimed at the local array, which stays in place
      // until the form is done.
      ASSERT_TRUE(form.add_field(std::move(field)));
    }
    rig.type(c.script);
    // The result is ignored, as the log is what matters. Each script ends the form, so the
    // category check below sees the state after a normal return.
    rig.run(form);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(help.category(), 34);  // the caller's category is back
  }
}

TEST(EntryFormTest, HelpKeySeesTheFieldsCategory) {
  FormRig rig;
  Platform& platform = rig.platform();
  platform.help.set_category(1);
  std::vector<int> shown;
  // F1 is a hot key of the kit: its action runs inside the form's key wait.
  platform.keyboard.set_hot_key(keys::kF1, [&] { shown.push_back(platform.help.category()); });
  ThreeFields fields(rig);
  // The F1 after Esc is left in the queue for the second run, where it is pressed in the first
  // field before the script ends.
  rig.type("{F1}{Tab}{F1}{Tab}{F1}{Esc}{F1}");
  EXPECT_EQ(rig.run(fields.form), EntryForm::kEscaped);
  EXPECT_EQ(shown, (std::vector<int>{5, 0, 7}));
  // Starting the same form again puts the cursor back in the first field, so the left-over F1
  // records 5.
  EXPECT_FALSE(rig.run(fields.form));  // waits again, the first field's category in force
  EXPECT_EQ(shown, (std::vector<int>{5, 0, 7, 5}));
  // The second run was left by the exception, so this shows that the category is also put back
  // without a normal return.
  EXPECT_EQ(platform.help.category(), 1);
}

TEST(EntryFormTest, EscOnlyWhileTheKitHandlesIt) {
  struct Case {
    bool escape_handling;
    // When set, the form never sees Esc, so the escape setting makes no difference and both such
    // rows accept "xbc".
    bool esc_accepts;  // a key reader that hands Esc on as Ctrl+Enter
    std::optional<int> result;
    std::string buffer;
  };
  const Case cases[] = {
      {true, false, EntryForm::kEscaped, "abc"},
      {false, false, std::nullopt, "abc"},  // Esc does nothing; the form waits on
      {true, true, EntryForm::kAccepted, "xbc"},
      {false, true, EntryForm::kAccepted, "xbc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.escape_handling << c.esc_accepts);
    FormRig rig;
    Keyboard& keyboard = rig.platform().keyboard;
    // Switching it off does not hide the key from read_key(): the last row's reader still receives
    // Esc and translates it. It is the form that then takes no action on a plain Esc.
    keyboard.set_escape_handling(c.escape_handling);
    std::string buffer = "abc";
    EntryForm form(rig.platform(), kField, kEdit);
    ASSERT_TRUE(form.add_field({2, 1, &buffer, "???", Conversion::None, StartMode::Text, {}, {}, {}, 0}));
    if (c.esc_accepts) {
      // Replaces the form's source of keys. The keyboard is captured by reference and has to
      // outlive the form, which the rig's earlier declaration ensures.
      form.set_key_reader([&keyboard] {
        const keys::Key key = keyboard.read_key();
        return key == keys::kEsc ? keys::kCtrlEnter : key;
      });
    }
    rig.type("x{Esc}");
    EXPECT_EQ(rig.run(form), c.result);
    EXPECT_EQ(buffer, c.buffer);
    // An empty result never equals a number, so rows with a waiting form skip the error check.
    if (c.result == EntryForm::kEscaped) {
      EXPECT_EQ(rig.kit().last_error(), KitError::EscapePressed);
    }
  }
}

TEST(EntryFormTest, BadDefinitionsAreRefused) {
  struct Case {
    const char* name;
    // The rows give six values and leave the actions and the help category at their defaults.
    EntryField field;
    KitError error;
  };
  // Shared by all the rows. Most of them ask for a blank start, so finding "keep" afterwards
  // proves that a refused definition leaves the buffer alone.
  std::string buffer = "keep";
  // The coordinate rows sit just outside the 23 by 78 interior: nine cells from column 70 would
  // end at column 78 when the last one is 77, and row 23 is one past the last row, 22.
  const Case cases[] = {
      {"not a mask character",
       {0, 0, &buffer, "##q", Conversion::None, StartMode::Blank},
       KitError::InvalidFormat},
      {"unclosed quote", {0, 0, &buffer, "#'-", Conversion::None, StartMode::Blank}, KitError::InvalidFormat},
      {"two points",
       {0, 0, &buffer, "#.#.#", Conversion::Numeric, StartMode::Blank},
       KitError::InvalidFormat},
      {"unclosed list",
       {0, 0, &buffer, "<012#", Conversion::None, StartMode::Blank},
       KitError::InvalidFormat},
      {"unclosed refusal list",
       {0, 0, &buffer, "[012#", Conversion::None, StartMode::Blank},
       KitError::InvalidFormat},
      {"empty mask", {0, 0, &buffer, "", Conversion::None, StartMode::Blank}, KitError::InvalidFormat},
      {"no buffer", {0, 0, nullptr, "#", Conversion::None, StartMode::Blank}, KitError::InvalidFormat},
      {"start mode 3",
       {0, 0, &buffer, "#", Conversion::None, static_cast<StartMode>(3)},
       KitError::InvalidFormat},
      {"past the right edge",
       {0, 70, &buffer, times('?', 9), Conversion::None, StartMode::Blank},
       KitError::InvalidCoordinates},
      {"below the window",
       {23, 0, &buffer, "#", Conversion::None, StartMode::Blank},
       KitError::InvalidCoordinates},
      {"negative position",
       {-1, 0, &buffer, "#", Conversion::None, StartMode::Blank},
       KitError::InvalidCoordinates},
  };
  FormRig rig;
  EntryForm form(rig.platform(), kField, kEdit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row so that the error of the row before cannot satisfy the check.
    rig.kit().set_last_error(KitError::None);
    EXPECT_FALSE(form.add_field(c.field));
    EXPECT_EQ(rig.kit().last_error(), c.error);
    EXPECT_EQ(buffer, "keep");
  }
  // One form takes all the refused definitions, so a count of 0 shows that none was partly added.
  EXPECT_EQ(form.field_count(), 0);
  // Called directly and not through the rig, since no keys are queued and a form without fields
  // must return without waiting for one.
  EXPECT_EQ(form.run(), EntryForm::kNoFields);
  EXPECT_EQ(rig.kit().last_error(), KitError::NoInputFields);
  // The widest field that fits is accepted: 78 cells from column 0.
  EXPECT_TRUE(form.add_field({22, 0, &buffer, times('?', 78), Conversion::None, StartMode::Text}));

  // Closes the rig's only window, leaving a new form with nothing to place its field in.
  rig.kit().close_window();
  EntryForm windowless(rig.platform(), kField, kEdit);
  EXPECT_FALSE(windowless.add_field({0, 0, &buffer, "#", Conversion::None, StartMode::Blank}));
  EXPECT_EQ(rig.kit().last_error(), KitError::NoActiveWindow);
}

TEST(EntryFormTest, StartModeZeroBlanksTheBufferWhenDefined) {
  FormRig rig;
  std::string blanked = "old text", kept = "old";
  EntryForm form(rig.platform(), kField, kEdit);
  ASSERT_TRUE(form.add_field({2, 1, &blanked, "?????", Conversion::None, StartMode::Blank}));
  ASSERT_TRUE(form.add_field({4, 1, &kept, "?????", Conversion::None, StartMode::Text}));
  // Blanking happens in add_field, with no run needed, and also sets the length: eight characters
  // become the mask's five blanks. The text-mode buffer is neither padded nor changed at this
  // stage.
  EXPECT_EQ(blanked, "     ");
  EXPECT_EQ(kept, "old");
}

// --- the fields on screen -------------------------------------------------

TEST(EntryFormScreenTest, FieldsAtRestAndTheFieldBeingEdited) {
  struct Case {
    const char* script;
    int edited;  // which field is being edited when the script runs out
  };
  // The second Tab wraps from the last field back to the first.
  const Case cases[] = {{"", 0}, {"{Tab}", 1}, {"{Tab}{Tab}", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    FormRig rig;
    std::string first = "abc", second = "def";
    EntryForm form(rig.platform(), kField, kEdit);
    ASSERT_TRUE(form.add_field({2, 1, &first, "???", Conversion::None, StartMode::Text}));
    ASSERT_TRUE(form.add_field({4, 10, &second,
                                "'['???"
                                "']'",
                                Conversion::None, StartMode::Text}));
    rig.type(c.script);
    EXPECT_FALSE(rig.run(form));
    // Field (2, 1) begins at screen (3, 2), so "abc" fills columns 2 to 4 and column 5, checked
    // below, is the first cell past it.
    EXPECT_TRUE(shows(rig.screen(), 3, 2, "abc", c.edited == 0 ? kEdit : kField));
    EXPECT_TRUE(shows(rig.screen(), 5, 11, "[def]", c.edited == 1 ? kEdit : kField));
    EXPECT_EQ(rig.screen().at(3, 5).attr, kInside);  // nothing drawn past a field
    EXPECT_TRUE(rig.terminal().cursor().visible);
    if (c.edited == 0) {
      EXPECT_EQ(rig.cursor_in_field(2, 1), 0);
    } else {
      EXPECT_EQ(rig.cursor_in_field(4, 10), 1);  // on the first input position, past the bracket
    }
  }
}

// Each row is played twice, once stopping inside the field and once with an added Tab, because the
// same content can look different while edited and at rest.
TEST(EntryFormScreenTest, WhatEachKindOfFieldShows) {
  struct Case {
    const char* name;
    std::string mask;
    Conversion conversion;
    std::string start;
    std::string script;   // typed into the field, which stays open
    std::string editing;  // the cells while it is edited
    std::string at_rest;  // the cells once the cursor has moved to the other field
    // Counts screen cells, not typed characters: 1231 in the date mask leaves the cursor at 6,
    // past both dashes.
    int cursor;           // from the field's first cell, after the script
  };
  // Numbers change most: "5" stands at the left while edited and moves right at rest, and an empty
  // number shows a 0 only at rest. Password text and the P position show as blanks, though the
  // cursor still advances over them.
  const Case cases[] = {
      {"plain text", "?????", Conversion::None, "ab", "x", "xb   ", "xb   ", 1},
      {"password", times('?', 8), Conversion::Password, "secret", "ab", times(' ', 8), times(' ', 8), 2},
      {"hidden positions", "XPX", Conversion::None, "abc", "", "a c", "a c", 0},
      {"number", "###", Conversion::Numeric, "5", "", "5  ", "  5", 0},
      {"empty number", "###", Conversion::Numeric, "", "", "   ", "  0", 0},
      {"number with leading zeros", "####", Conversion::Numeric, "0042", "", "42  ", "  42", 0},
      {"time", kTimeMask, Conversion::None, "093005", "14", "14:30:05", "14:30:05", 3},
      {"date", kDateMask, Conversion::None, "010590", "1231", "12-31-90", "12-31-90", 6},
      {"full field", "???", Conversion::None, "", "abc", "abc", "abc", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormRig rig;
    std::string buffer = c.start, other;
    EntryForm form(rig.platform(), kField, kEdit);
    ASSERT_TRUE(form.add_field({2, 1, &buffer, c.mask, c.conversion, StartMode::Text}));
    ASSERT_TRUE(form.add_field({4, 1, &other, "?", Conversion::None, StartMode::Text}));
    rig.type(c.script);
    EXPECT_FALSE(rig.run(form));
    EXPECT_TRUE(shows(rig.screen(), 3, 2, c.editing, kEdit));
    EXPECT_EQ(rig.cursor_in_field(2, 1), c.cursor);

    // A second rig is needed because the first one's script is spent and its screen already drawn
    // on.
    FormRig moved;
    std::string buffer2 = c.start, other2;
    EntryForm form2(moved.platform(), kField, kEdit);
    ASSERT_TRUE(form2.add_field({2, 1, &buffer2, c.mask, c.conversion, StartMode::Text}));
    ASSERT_TRUE(form2.add_field({4, 1, &other2, "?", Conversion::None, StartMode::Text}));
    moved.type(c.script + "{Tab}");
    EXPECT_FALSE(moved.run(form2));
    EXPECT_TRUE(shows(moved.screen(), 3, 2, c.at_rest, kField));
  }
}

TEST(EntryFormScreenTest, InsertModeShowsInTheCursorShape) {
  struct Case {
    int shape_start, shape_end;  // the caller's cursor
    const char* script;
    // The result is relative to the caller's shape: Ins turns a 6 to 7 line into a block, and a 0
    // to 7 block into something else, so insert mode can be told apart either way.
    bool block;  // how the terminal shows the cursor while the form waits
  };
  const Case cases[] = {
      {6, 7, "", false}, {6, 7, "{Ins}", true},  {6, 7, "{Ins}{Ins}", false},
      {0, 7, "", true},  {0, 7, "{Ins}", false},  // a caller's block: insert looks the other way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shape_start << " " << c.script);
    FormRig rig;
    rig.kit().set_cursor_shape(c.shape_start, c.shape_end);
    std::string buffer = "abc";
    EntryForm form(rig.platform(), kField, kEdit);
    ASSERT_TRUE(form.add_field({2, 1, &buffer, "????", Conversion::None, StartMode::Text}));
    rig.type(c.script);
    // The run is left while waiting, so the terminal still has the cursor of that last wait, while
    // the kit must already have the caller's shape back.
    EXPECT_FALSE(rig.run(form));
    EXPECT_EQ(rig.terminal().cursor().block, c.block);
    // However the form ends, the caller's shape is back.
    EXPECT_EQ(rig.kit().cursor_shape_start(), c.shape_start);
    EXPECT_EQ(rig.kit().cursor_shape_end(), c.shape_end);
  }
}

TEST(EntryFormScreenTest, TheEndPutsTheCursorBackAndRedrawsTheFields) {
  struct Case {
    const char* script;
    int result;
    std::string shown;  // the field at rest afterwards
  };
  // Typing xy over "abc" leaves the c in place. After Esc the screen has to go back to "abc" as
  // well, not just the buffer.
  const Case cases[] = {{"xy{Enter}", 0, "xyc"}, {"xy{Esc}", 1, "abc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    FormRig rig;
    // The cursor starts hidden and away from the field, so a form that left it visible or in the
    // field would fail the checks below.
    rig.kit().hide_text_cursor();
    rig.kit().set_cursor(10, 20);
    std::string buffer = "abc";
    EntryForm form(rig.platform(), kField, kEdit);
    ASSERT_TRUE(form.add_field({2, 1, &buffer, "???", Conversion::None, StartMode::Text}));
    rig.type(c.script);
    EXPECT_EQ(rig.run(form), c.result);
    EXPECT_TRUE(rig.terminal().cursor().visible);  // shown while the form waited
    // The kit's state is what the form puts back; the terminal, checked just above, still holds
    // the visible cursor from the last wait.
    EXPECT_FALSE(rig.kit().text_cursor_visible());
    EXPECT_EQ(rig.kit().cursor_row(), 10);
    EXPECT_EQ(rig.kit().cursor_col(), 20);
    EXPECT_TRUE(shows(rig.kit().screen(), 3, 2, c.shown, kField));
  }
}

TEST(EntryFormScreenTest, ADemoFormFromStartToAccept) {
  FormRig rig;
  WindowKit& kit = rig.kit();
  ASSERT_NE(kit.open_window(5, 10, 11, 60, BorderStyle::Double, 0x1F, 0x1E), 0);  // inside from (6, 11)
  // Positions count from the window's interior. The label starts at column 1 and its opening
  // bracket is the ninth character, so the field begins at column 10. The 20 blanks match the name
  // field's mask.
  kit.print_at(0, 1, 0x1E, "Name....[                    ]");
  kit.print_at(2, 1, 0x1E, "Age.....[   ]");
  kit.print_at(4, 1, 0x1E, "Member..[ ]");
  std::string name, age = "30", member = "N";
  EntryForm form(rig.platform(), 0x1E, 0x70);
  ASSERT_TRUE(form.add_field({0, 10, &name, times('?', 20), Conversion::Mixed, StartMode::Blank}));
  ASSERT_TRUE(form.add_field({2, 10, &age, "###", Conversion::Numeric, StartMode::Text}));
  ASSERT_TRUE(form.add_field({4, 10, &member, "Y", Conversion::Upper, StartMode::Text}));
  // One Enter ends each field and the third, on the last field, accepts the form. Mixed case turns
  // jANE dOE into "Jane Doe", 41 overtypes 30, and y becomes Y.
  rig.type("jANE dOE{Enter}41{Enter}y{Enter}");
  ASSERT_EQ(rig.run(form), EntryForm::kAccepted);
  EXPECT_EQ(name, pad("Jane Doe", 20));
  EXPECT_EQ(age, " 41");
  EXPECT_EQ(member, "Y");
  // Interior column 1 is screen column 12, and the 30 cells are nine of label and bracket, 20 of
  // field and the closing bracket. Finding both brackets shows that the field stayed within its
  // cells.
  EXPECT_EQ(row_text(kit.screen(), 6, 12, 30), "Name....[Jane Doe            ]");
  // Row 2 and column 10 inside the window are 6 + 2 = 8 and 11 + 10 = 21 on screen. The attribute
  // is the at-rest one, as the form has ended.
  EXPECT_TRUE(shows(kit.screen(), 8, 21, " 41", 0x1E));
  EXPECT_TRUE(shows(kit.screen(), 10, 21, "Y", 0x1E));
}

}  // namespace
}  // namespace zk
