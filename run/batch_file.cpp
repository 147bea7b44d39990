/*
 * Gathers the batch text in memory and puts it on disk at most twice: the first line alone on
 * request, and the whole text at the close.
 */
#include "run/batch_file.h"

#include "core/fatal_error.h"
#include "core/zeltik.h"
#include "platform/os/dos_files.h"

namespace zk {

// Members are initialised in declaration order, so first_line_ is ready when text_ copies it.
BatchFile::BatchFile(Zeltik& z, std::string_view first_line)
    : z_(z), first_line_(std::string(first_line) + '\n'), text_(first_line_) {}

void BatchFile::write_out(const std::string& text) {
  check_written(z_, kBatchFileName, dos::write_text(kBatchFileName, text, dos::kBatchFileRules));
}

void BatchFile::create_on_disk() {
  if (created_) return;
  write_out(first_line_);
  created_ = true;
}

void BatchFile::close() {
  if (closed_) return;
  closed_ = true;
  write_out(text_);
}

}  // namespace zk
