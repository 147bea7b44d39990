#include "interpreter/batch_translator.h"

#include <cctype>

#include "interpreter/dos_path.h"
#include "interpreter/utility_commands.h"
#include "platform/base/cp437.h"
#include "platform/base/text_format.h"

namespace zk::batch {
namespace {

// The command word of a line: up to the first blank or tab. (CD\, CD.. and
// ECHO. are recognised before it is looked at.)
std::string_view command_word(std::string_view line) { return line.substr(0, line.find_first_of(" \t")); }

// %0 to %9 stand for the batch's arguments; %% is a single %.
std::string substitute_arguments(std::string_view line, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '%' && i + 1 < line.size()) {
      const char next = line[i + 1];
      if (next == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (next >= '0' && next <= '9') {
        const std::size_t n = static_cast<std::size_t>(next - '0');
        if (n < args.size()) out += args[n];
        ++i;
        continue;
      }
    }
    out += line[i];
  }
  return out;
}

// A line without its surrounding white space and the @ signs before it.
std::string_view command_part(std::string_view line) {
  line = trim_white_space(line);
  while (!line.empty() && line.front() == '@') line = trim_white_space(line.substr(1));
  return line;
}

bool is_drive_line(std::string_view line) {
  return line.size() == 2 && std::isalpha(static_cast<unsigned char>(line[0])) && line[1] == ':';
}

// The shell form of one batch line, or the hand-over it makes.
std::string translate_line(std::string_view raw, const std::vector<std::string>& args, const Lookup& lookup,
                           const std::string& interpreter, Translation& out) {
  const std::string cp437_text = substitute_arguments(raw, args);
  const std::string text = cp437_to_utf8(cp437_text);
  const std::string_view line = command_part(text);
  if (line.empty() || line.front() == ':' || upper_case(line.substr(0, 4)) == "REM " ||
      upper_case(line) == "REM") {
    return "";
  }
  if (is_drive_line(line)) return ":";  // one file system: there is no drive to change to

  const std::string whole = upper_case(line);
  if (whole == "ECHO OFF" || whole == "ECHO ON") return "";
  if (whole == "ECHO." || whole == "ECHO") return "echo";
  if (whole.rfind("ECHO ", 0) == 0 || whole.rfind("ECHO.", 0) == 0) {
    std::string message(line.substr(5));
    // Redirections and pipes work on ECHO as on any command; so do the
    // shell's own $ and ` here, whose users write them on purpose.
    const bool shell_reads = message.find_first_of("<>|$`") != std::string::npos;
    if (!lookup.utf8_terminal) {
      // The ASCII of the line is the same in both forms, so the message
      // starts at the same place in the code-page text. A look-alike that
      // the shell would take for an operator is quoted.
      message.clear();
      for (const char c : command_part(cp437_text).substr(5)) {
        const char shown = cp437_ascii_fallback(static_cast<std::uint8_t>(c));
        const bool quoted = shell_reads && static_cast<std::uint8_t>(c) >= 0x80 &&
                            std::string_view("|&;<>()$`\\\"'*?[#~=%").find(shown) != std::string_view::npos;
        message += quoted ? shell_quote(std::string(1, shown)) : std::string(1, shown);
      }
    }
    if (shell_reads) return "eval " + shell_quote("echo " + message);
    return "printf '%s\\n' " + shell_quote(message);
  }

  if (whole == "CD" || whole == "CHDIR") return "pwd";
  for (std::string_view cd : {"CD", "CHDIR"}) {
    if (whole.rfind(cd, 0) != 0) continue;
    const std::string_view after = line.substr(cd.size());
    if (!after.empty() && (after[0] == ' ' || after[0] == '\\' || after[0] == '.')) {
      const std::string path = posix_path(trim_white_space(after));
      return path.empty() ? "pwd" : "cd " + shell_quote(path);
    }
  }

  const std::string_view word = command_word(line);
  // The interpreter runs these itself, given the words as they are written.
  if (is_utility_command(word)) {
    std::string call = shell_quote(interpreter) + " " + std::string(kUtilityOption);
    for (const std::string& each : words_of(line)) call += " " + shell_quote(each);
    return call;
  }
  const std::string batch_file = lookup.batch_file ? lookup.batch_file(word) : "";
  if (!batch_file.empty()) {
    out.hand_over = Translation::HandOver::Batch;
    out.batch_line = line;
    return "";
  }
  // The start batch gets the menu file, page and choice as they are written,
  // whatever characters the menu file's name holds.
  if (const std::string start_batch = lookup.start_batch ? lookup.start_batch(word) : "";
      !start_batch.empty()) {
    out.hand_over = Translation::HandOver::StartBatch;
    out.command = words_of(line);
    out.command.front() = start_batch;
    return "";
  }
  return "eval " + shell_quote(line);
}

}  // namespace

// The words of a line, split at blanks and tabs.
std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) words.emplace_back(line.substr(start, at - start));
  }
  return words;
}

std::string shell_quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += "'";
  return out;
}

Translation translate(std::string_view batch_text, const std::vector<std::string>& args, const Lookup& lookup,
                      const std::string& interpreter) {
  Translation out;
  std::size_t start = 0;
  while (start <= batch_text.size() && out.hand_over == Translation::HandOver::None) {
    std::size_t end = batch_text.find('\n', start);
    if (end == std::string_view::npos) end = batch_text.size();
    const std::string line =
        translate_line(batch_text.substr(start, end - start), args, lookup, interpreter, out);
    if (!line.empty()) out.script += line + "\n";
    start = end + 1;
  }
  return out;
}

}  // namespace zk::batch
