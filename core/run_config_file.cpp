#include "core/run_config_file.h"

#include "core/fatal_error.h"
#include "core/zeltik.h"
#include "model/scramble.h"
#include "platform/os/dos_files.h"

namespace zk {

void load_run_config(Zeltik& z) {
  const dos::CommandFile file = dos::read_command_file(kRunConfigFile);
  if (!file.bytes) {
    const std::string where = std::string(kRunConfigFile) + " in " + dos::current_directory();
    fatal_error(z, kFatalFileError,
                dos::exists(kRunConfigFile)
                    ? where + " cannot be read: " + dos::read_failure_reason(kRunConfigFile)
                    : where +
                          " is not there; make one with \"zkcfg SETTINGS-TEXT\", or a menu folder with "
                          "\"zeltik --init FOLDER\"");
  }
  // Its programs (the screen saver, the quick keys, the paths) run as the
  // user.
  check_trusted(z, kRunConfigFile, file.distrust);
  z.config.load_record(*file.bytes, scramble_key());
}

void save_run_config(Zeltik& z) {
  z.config.store_record(z.book, scramble_key());
  const std::string_view bytes(reinterpret_cast<const char*>(z.config.record.data()), z.config.record.size());
  // An exit run usually comes back to the same place with the same
  // settings: a file that already holds these bytes stays as it is.
  const auto current = dos::read_binary(kRunConfigFile);
  if (current && *current == bytes) return;
  // The file holds the passwords only scrambled, so a new one is the
  // owner's alone; an existing file keeps its permissions.
  check_written(z, kRunConfigFile, dos::write_binary(kRunConfigFile, bytes, dos::kPrivateFileRules));
}

}  // namespace zk
