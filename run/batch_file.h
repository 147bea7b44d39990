#pragma once
// DEFAULT.BAT as the program writes it: created with its first line, then
// written on, and closed. On disk it is replaced whole each time, so the
// file is never seen half-written.

#include <string>
#include <string_view>

namespace zk {

struct Zeltik;

constexpr const char* kBatchFileName = "DEFAULT.BAT";

class BatchFile {
 public:
  // Creates DEFAULT.BAT holding the first line; fatal error 3 when it
  // cannot be created.
  BatchFile(Zeltik& z, std::string_view first_line);

  // Text for the file; "\n" ends a line (CR LF on disk).
  void write(std::string_view text) { text_ += text; }
  // Writes the file as it stands now; fatal error 3 when that fails.
  void close();

 private:
  Zeltik& z_;
  std::string text_;
  bool closed_ = false;
};

}  // namespace zk
