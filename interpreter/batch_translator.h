#pragma once
// Turns DOS batch lines into one POSIX shell script, so that a whole batch
// runs in one shell (a CD holds for the lines after it) and the DOS forms
// that have no POSIX meaning (ECHO OFF, @, drive lines, backslashes in CD)
// do what they did on DOS. The commands the utilities build (COPY, TIME...)
// become calls of the interpreter itself, which runs them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zk::batch {

// What the translator needs to know of the files and the terminal around it.
struct Lookup {
  // The path of the DOS batch file a command word names ("NAME.BAT", or
  // NAME with ".BAT" added), or "" when there is none.
  std::function<std::string(std::string_view word)> batch_file;
  // The path of the start batch (a shell script that starts the menu) a
  // command word names, which is handed over to rather than called, or ""
  // when it names none.
  std::function<std::string(std::string_view word)> start_batch;
  // ECHO shows the batch's code page 437 as UTF-8; false, under a locale
  // without UTF-8, as the plain-ASCII look-alikes the menu screen uses there.
  bool utf8_terminal = true;
};

// What a batch becomes: one shell script for its lines up to the first line
// that hands over to another batch or to a start batch, and that hand-over.
// Lines after a hand-over never run, as in DOS.
struct Translation {
  enum class HandOver { None, Batch, StartBatch };
  std::string script;  // empty when no line needs the shell
  HandOver hand_over = HandOver::None;
  // The start batch handed over to, by its path, and its arguments, each a
  // plain word that no shell expands.
  std::vector<std::string> command;
  // The line that names the batch handed over to, as it is written.
  std::string batch_line;
};

// The translation of the lines of a batch (CP437 text, CR LF or LF line
// ends), with %0 to %9 taken from args. interpreter is the path of this
// interpreter, which runs the utilities' commands.
Translation translate(std::string_view batch_text, const std::vector<std::string>& args, const Lookup& lookup,
                      const std::string& interpreter);

// The words of a line, split at blanks and tabs.
std::vector<std::string> words_of(std::string_view line);

// Quotes a text for the shell: it stands for itself whatever it holds.
std::string shell_quote(std::string_view text);

}  // namespace zk::batch
