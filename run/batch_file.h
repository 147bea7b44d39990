#pragma once
// DEFAULT.BAT as the program writes it: begun with its first line, then
// written on, and closed. On disk it is replaced whole each time, so the
// file is never seen half-written. It goes to disk when it is closed, and
// before that, holding its first line, only when the user is to be asked
// something on the way (a password, a parameter): it is there while they
// answer, and one that cannot be created ends the program before they do.
// Written once instead of twice, it keeps an exit run short: the files
// written are most of what the program's end costs.

#include <string>
#include <string_view>

namespace zk {

struct Zeltik;

constexpr const char* kBatchFileName = "DEFAULT.BAT";

class BatchFile {
 public:
  // Begins DEFAULT.BAT with the first line.
  BatchFile(Zeltik& z, std::string_view first_line);

  // Text for the file; "\n" ends a line (CR LF on disk).
  void write(std::string_view text) { text_ += text; }
  // Creates the file holding its first line, unless it is on disk already:
  // called before the user is asked something. Fatal error 3 when it cannot
  // be created.
  void create_on_disk();
  // Writes the file as it stands now; fatal error 3 when that fails.
  void close();

 private:
  void write_out(const std::string& text);

  Zeltik& z_;
  std::string first_line_;
  std::string text_;
  bool created_ = false;
  bool closed_ = false;
};

}  // namespace zk
