#!/bin/sh
# End to end, a short form of the cycle test (hardening/cycle): ten
# run-and-return cycles through the shipped start batch with keys typed
# ahead while ZELTIK ends and while DEFAULT.BAT runs, Ctrl-C among them.
# Keys typed while the start batch starts ZELTIK are left to the full run,
# since on a busy machine one may arrive after ZELTIK has begun to wait.
#
#   run_cycle.sh SHIPPED-DIR ZKMENU
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/../../hardening/cycle/cycle.py" -n 10 -s 1 --no-start-keys --shipped "$1" --zkmenu "$2"
