#!/bin/sh
# Configures and builds ZELTIK into build/ (the program is build/zeltik).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE="${ZELTIK_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)"
