#include "run/directory_keeper.h"

#include "core/zeltik.h"
#include "platform/os/dos_files.h"
#include "run/run_state.h"

namespace zk {

void remember_directory(Zeltik& z) { z.run.saved_directory = dos::current_directory(); }

void restore_directory(Zeltik& z) {
  // The program changes its own directory: a command's cd never reaches it.
  if (!z.run.saved_directory.empty() && dos::current_directory() != z.run.saved_directory) {
    dos::change_directory(z.run.saved_directory);
  }
}

}  // namespace zk
