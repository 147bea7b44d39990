#!/bin/sh
# Configures and builds ZELTIK into build/ (the program is build/zeltik);
# given targets, builds only those (the benchmarks' and hardening runs'
# harnesses, which are outside the full build).
#
#   scripts/build.sh [TARGET...]
#
# ZELTIK_BUILD_DIR names another build folder, ZELTIK_BUILD_TYPE another
# build type, ZELTIK_WERROR=ON makes warnings errors (as CI builds); CC and
# CXX choose the compilers of a new build folder.
set -eu
cd "$(dirname "$0")/.."
dir="${ZELTIK_BUILD_DIR:-build}"
# ZELTIK_WERROR is passed on only when it is set, so that a later build
# without it keeps the folder's setting and rebuilds nothing.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${ZELTIK_BUILD_TYPE:-RelWithDebInfo}" \
  ${ZELTIK_WERROR:+-DZELTIK_WERROR="$ZELTIK_WERROR"} >/dev/null
if [ "$#" -gt 0 ]; then
  cmake --build "$dir" -j"$(nproc 2>/dev/null || echo 2)" --target "$@"
else
  cmake --build "$dir" -j"$(nproc 2>/dev/null || echo 2)"
fi
