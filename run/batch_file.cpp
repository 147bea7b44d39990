/*
 * The constructor and the first close each save the whole text gathered so far, so whatever write
 * adds stays in memory until close is called.
 */
#include "run/batch_file.h"

#include "core/fatal_error.h"
#include "core/zeltik.h"
#include "platform/os/dos_files.h"

namespace zk {

BatchFile::BatchFile(Zeltik& z, std::string_view first_line) : z_(z), text_(first_line) {
  text_ += '\n';
  check_written(z_, kBatchFileName, dos::write_text(kBatchFileName, text_, dos::kBatchFileRules));
}

void BatchFile::close() {
  if (closed_) return;
  closed_ = true;
  check_written(z_, kBatchFileName, dos::write_text(kBatchFileName, text_, dos::kBatchFileRules));
}

}  // namespace zk
