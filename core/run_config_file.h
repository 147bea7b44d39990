#pragma once
// The run configuration and its file ZK-RUN.CFG.

namespace zk {

struct Zeltik;

// Loads ZK-RUN.CFG; fatal error 3 when it cannot be opened.
void load_run_config(Zeltik& z);
// Saves ZK-RUN.CFG; fatal error 3 when it cannot be written.
void save_run_config(Zeltik& z);

}  // namespace zk
