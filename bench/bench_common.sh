# Sourced by every benchmark script, after it has set $bench to its own
# folder: its options, a scratch folder, where the results go, and the build
# of what it measures. Results go under the build folder, never into the
# source tree.
#
#   bench_begin NAME "LETTER:VARIABLE=DEFAULT ..." "$@"
#       parses the options (each a positive whole number), sets $root,
#       $scratch (removed at exit) and $results (build/bench-results)
#   bench_build_all
#       installs what is missing and builds ZELTIK; sets $zeltik, $shipped
#   bench_build_targets TARGET...
#       builds only those targets; exits when they do not build
#   bench_build_ncurses_floor
#       builds the floor's frame drawn through ncursesw; sets $ncurses_floor,
#       or leaves it empty, saying so, when it does not build
#   bench_wrote FILE
#       says where the report was written

root=$(dirname "$bench")

bench_usage() {
  echo "usage: $0$bench_usage_text" >&2
  exit 2
}

bench_begin() {
  bench_name=$1
  bench_options=$2
  shift 2
  bench_optstring="h"
  bench_usage_text=""
  for option in $bench_options; do
    variable=${option#*:}
    eval "${variable%%=*}=\${variable#*=}"
    bench_optstring="$bench_optstring${option%%:*}:"
    bench_usage_text="$bench_usage_text [-${option%%:*} $(echo "${variable%%=*}" | tr '[:lower:]' '[:upper:]')]"
  done
  OPTIND=1
  while getopts "$bench_optstring" opt "$@"; do
    known=""
    for option in $bench_options; do
      variable=${option#*:}
      if [ "$opt" = "${option%%:*}" ]; then
        eval "${variable%%=*}=\$OPTARG"
        known=1
      fi
    done
    [ -n "$known" ] || bench_usage
  done
  for option in $bench_options; do
    variable=${option#*:}
    eval "value=\$${variable%%=*}"
    case $value in ''|*[!0-9]*|0) bench_usage ;; esac
  done
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/zeltik-$bench_name.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT INT TERM
  results="$root/build/bench-results"
  mkdir -p "$results"
}

bench_build_all() {
  "$root/scripts/setup.sh" --bench || echo "bench: setup failed; measuring with what is installed" >&2
  command -v python3 >/dev/null 2>&1 || { echo "bench: python3 is needed" >&2; exit 1; }
  # The full build also builds the tests; if only they fail, the program
  # itself may still be fine, so build that target alone before giving up.
  echo "bench: building ZELTIK (scripts/build.sh)" >&2
  if ! "$root/scripts/build.sh" >"$scratch/build.log" 2>&1; then
    echo "bench: scripts/build.sh failed (log tail below); trying the zeltik target alone" >&2
    tail -n 5 "$scratch/build.log" >&2
    cmake --build "$root/build" --target zeltik >"$scratch/build-zeltik.log" 2>&1 ||
      echo "bench: the zeltik target does not build either; an existing build/zeltik may be stale" >&2
  fi
  zeltik="$root/build/zeltik"
  shipped="$root/build/shipped"
}

bench_build_targets() {
  echo "bench: building $*" >&2
  if ! "$root/scripts/build.sh" "$@" >"$scratch/build.log" 2>&1; then
    tail -n 5 "$scratch/build.log" >&2
    exit 1
  fi
}

bench_build_ncurses_floor() {
  ncurses_floor=""
  if cmake --build "$root/build" --target ncurses_floor >"$scratch/ncurses-floor.log" 2>&1; then
    ncurses_floor="$root/build/ncurses_floor"
  else
    echo "bench: the ncurses floor does not build (log: $scratch/ncurses-floor.log); measuring without it" >&2
  fi
}

bench_wrote() {
  echo "bench: results also written to $1" >&2
}
