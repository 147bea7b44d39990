#pragma once
// A readable settings text, one "Label = value" line per setting, labelled
// as the settings screens label them. zkcfg turns it into ZK-RUN.CFG, and
// back.
//
// Values are UTF-8 and are stored in code page 437; double quotes around a
// value keep blanks at its ends. A "Record Bytes At OFFSET = HH HH ..." line
// gives bytes of the record as they stand, in hexadecimal from that offset:
// the bytes the settings do not say, such as those a shortened text leaves
// after its terminator or the menu position of the last save. They are put
// in place after the settings, so a text written from a file gives that
// file back byte for byte.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/run_config.h"

namespace zk {

// Bytes of the record as they stand, from an offset.
struct RecordBytes {
  std::size_t offset = 0;
  std::string bytes;
};

// Sets the settings the text names and leaves the others as they are; the
// record bytes it gives go to record_bytes. Returns an empty string on
// success, else "line N: what is wrong"; a label the text gives twice is
// wrong.
std::string parse_settings_text(std::string_view text, RunConfig& config,
                                std::vector<RecordBytes>* record_bytes = nullptr);

// The record of ZK-RUN.CFG from a text: the shipped settings, changed by
// those the text gives, with the position of a first start (ZELTIK.DAT,
// page 1, choice 1) and then the text's record bytes. Returns "" or what is
// wrong.
std::string compile_settings_text(std::string_view text, std::string& record);

// The text of a record of kRunConfigSize bytes that compile_settings_text
// turns back into the same bytes: every setting, the passwords as typed
// under a line that marks them secret, and record bytes for the rest.
std::string format_settings_text(std::string_view record);

// What zkcfg --text does: the text of a run configuration file, refused
// unless it holds kRunConfigSize bytes. Returns "" or what is wrong.
std::string settings_text_of_file(std::string_view file, std::string& text);

// The shipped settings text (data/zk-run.settings), built into the tools.
std::string_view shipped_settings_text();

}  // namespace zk
