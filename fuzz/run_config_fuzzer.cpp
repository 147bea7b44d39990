// ZK-RUN.CFG as the program reads it: the bytes of the file decoded into the
// settings with this build's scramble key, a short file leaving the rest of
// the record zero. The settings saved from them must read back and save as
// the same record.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "model/menu_book.h"
#include "model/run_config.h"
#include "model/scramble.h"

namespace {

std::string_view record_bytes(const zk::RunConfig& config) {
  return {reinterpret_cast<const char*>(config.record.data()), config.record.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zk::RunConfig config;
  config.load_record(zk::fuzz::as_bytes(data, size), zk::scramble_key());

  const zk::MenuBook book;
  config.store_record(book, zk::scramble_key());
  zk::RunConfig again;
  again.load_record(record_bytes(config), zk::scramble_key());
  again.store_record(book, zk::scramble_key());
  zk::fuzz::require(again.record == config.record, "saved settings read back as other settings");
  return 0;
}
