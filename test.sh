#!/bin/sh
# Sets up what is missing, builds ZELTIK and runs every test: the headless
# unit and screen tests, the end-to-end tests in tmux and in xterm under Xvfb.
set -eu
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "$top/build"
ctest --output-on-failure -j"$(nproc 2>/dev/null || echo 2)"
