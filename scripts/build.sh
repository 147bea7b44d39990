#!/bin/sh
# Configures and builds ZELTIK into build/ (the program is build/zeltik);
# given targets, builds only those (the benchmarks' and hardening runs'
# harnesses, which are outside the full build).
#
#   scripts/build.sh [TARGET...]
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE="${ZELTIK_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
if [ "$#" -gt 0 ]; then
  cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target "$@"
else
  cmake --build build -j"$(nproc 2>/dev/null || echo 2)"
fi
