#!/bin/sh
# The monkey: random keys, mouse reports, escape sequences, pastes and bad
# bytes through every screen of ZELTIK, under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the command runner faked. Configures and
# builds its own sanitizer build (build/monkey), runs the harness and prints
# its figures.
# Usage: hardening/monkey/monkey.sh [-n EVENTS] [-s SEED]    (see hardening/README.md)
# Exits 0 when the run found nothing: no sanitizer report, no key ignored
# for more than a second, no unexpected end, every written file readable.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../hardening_options.sh"
hardening_options EVENTS 100000 1 "$@"
events=$count
build="$root/build/monkey"

echo "monkey: building zeltik_monkey with the sanitizers in $build" >&2
# Runs of several seeds at once take turns at the build.
mkdir -p "$build"
flock "$build/.monkey-build.lock" sh -c '
  cmake -S "$1" -B "$2" -DZELTIK_SANITIZE=ON >/dev/null &&
  cmake --build "$2" -j4 --target zeltik_monkey >/dev/null' sh "$root" "$build"

# Any report ends the run at once, with its stack; leaks are reports too.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build/hardening/monkey/zeltik_monkey" -n "$events" -s "$seed"
