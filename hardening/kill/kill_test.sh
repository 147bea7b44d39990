#!/usr/bin/env bash
# Kill test: SIGKILL at random moments while the program's own saving code
# (save_driver) rewrites the menu file, ZK-RUN.CFG and DEFAULT.BAT with
# versions A and B by turns, and zkcmd's COPY copies a file of that version
# into another folder, into/. After each kill every file must be exactly A
# or B (DEFAULT.BAT may also be as its creation left it, with its first line
# only), and the next start, and the next copy into into/, must leave no
# temporary file in either folder.
# Kills alternate between writes through O_TMPFILE and writes through named
# temporary files (O_TMPFILE refused, as on a file system without it).
# Usage: hardening/kill/kill_test.sh [-n KILLS] [-s SEED]    (see hardening/README.md)
# Exits 1 on any broken file, temporary left after a start, or failed save.
set -u

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../hardening_options.sh"
hardening_options KILLS 1000 clock "$@"
kills=$count

work=$(mktemp -d "${TMPDIR:-/tmp}/zeltik-kill.XXXXXX")
failures=0
trap '[ "$failures" -eq 0 ] && rm -rf "$work"' EXIT

echo "kill test: building save_driver" >&2
if ! "$root/scripts/build.sh" save_driver >"$work/build.log" 2>&1; then
  tail -n 5 "$work/build.log" >&2
  failures=1
  exit 1
fi
driver=$root/build/hardening/kill/save_driver

names=(ZELTIK.DAT ZK-RUN.CFG DEFAULT.BAT into/COPY.DAT)
mkdir "$work/A" "$work/B" "$work/first" "$work/run" "$work/kept"
"$driver" versions "$work" || { failures=1; exit 1; }
run=$work/run

# The state a kill left: version of each file, or broken.
version_of() {
  local file=$run/$1
  if [ ! -f "$file" ]; then echo missing
  elif cmp -s "$file" "$work/A/${1##*/}"; then echo A
  elif cmp -s "$file" "$work/B/${1##*/}"; then echo B
  elif [ "$1" = DEFAULT.BAT ] && cmp -s "$file" "$work/first/$1"; then echo first
  else echo broken
  fi
}

# Sets extra to the names in the run folder and in into/ other than the
# files under test.
shopt -s nullglob dotglob
list_extra() {
  local entry
  extra=()
  for entry in "$run"/* "$run"/into/*; do
    case ${entry#"$run"/} in ZELTIK.DAT|ZK-RUN.CFG|DEFAULT.BAT|into|into/COPY.DAT) ;; *) extra+=("${entry#"$run"/}") ;; esac
  done
}

kept=0
keep_state() {  # reason
  failures=$((failures + 1))
  echo "kill $k: $1" >&2
  if [ "$kept" -lt 20 ]; then
    kept=$((kept + 1))
    cp -a "$run" "$work/kept/kill-$k"
    echo "$1" >"$work/kept/kill-$k.why"
  fi
}

# The length of one save cycle, on this file system; the first run also
# gives the folders all four files.
started=$(date +%s%N)
"$driver" save "$run" --cycles 100 >/dev/null || { failures=1; exit 1; }
cycle_us=$(( ($(date +%s%N) - started) / 100000 ))
longest_us=$(( cycle_us * 4 > 1000 ? cycle_us * 4 : 1000 ))
# Delays from 1 microsecond to the longest, evenly spread on a log scale:
# as many land in the first write's system calls as a few cycles later.
mapfile -t delays < <(awk -v n="$kills" -v seed="$seed" -v hi="$longest_us" \
  'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%.6f\n", exp(rand() * log(hi)) / 1e6 }')

# A read that never gets its line is the shell's sleep without a process.
mkfifo "$work/never"
exec {sleeper}<>"$work/never"

declare -A count
left_by_kill=(0 0)
left_after_start=0
left_in_copy_folder=0
k=0
for ((k = 1; k <= kills; k++)); do
  named=$((k % 2))
  flags=()
  [ "$named" -eq 1 ] && flags=(--named-temporaries)
  coproc DRIVER { exec "$driver" save "$run" "${flags[@]}" 2>>"$work/driver.log"; }
  pid=$DRIVER_PID
  line=
  read -r -u "${DRIVER[0]}" line
  [ "$line" = saving ] && read -r -t "${delays[k - 1]}" -u "$sleeper" _
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=$?
  if [ "$status" -ne 137 ]; then
    keep_state "the driver ended by itself with status $status: $(tail -n 2 "$work/driver.log")"
  fi

  for name in "${names[@]}"; do
    state=$(version_of "$name")
    count[$name,$state]=$(( ${count[$name,$state]:-0} + 1 ))
    case $state in missing|broken) keep_state "$name is $state" ;; esac
  done
  list_extra
  [ "${#extra[@]}" -gt 0 ] && left_by_kill[named]=$(( left_by_kill[named] + 1 ))
  case " ${extra[*]}" in *" into/"*) left_in_copy_folder=$((left_in_copy_folder + 1)) ;; esac

  # The start sweeps the run folder; its copy into into/ sweeps that.
  "$driver" start "$run" || keep_state "the start failed"
  list_extra
  if [ "${#extra[@]}" -gt 0 ]; then
    left_after_start=$((left_after_start + 1))
    keep_state "left after the next start: ${extra[*]}"
    (cd "$run" && rm -f -- "${extra[@]}")
  fi
done
k=$kills

echo "kill test: $kills kills ($(( (kills + 1) / 2 )) writing through named temporary files," \
  "$(( kills / 2 )) through O_TMPFILE), seed $seed"
echo "save cycle ${cycle_us} us; each kill 1 us to ${longest_us} us after the saves began"
printf '%-14s %8s %8s %11s %8s\n' file A B "first line" broken
for name in "${names[@]}"; do
  first=-
  [ "$name" = DEFAULT.BAT ] && first=${count[$name,first]:-0}
  printf '%-14s %8d %8d %11s %8d\n' "$name" "${count[$name,A]:-0}" "${count[$name,B]:-0}" "$first" \
    "$(( ${count[$name,broken]:-0} + ${count[$name,missing]:-0} ))"
done
echo "temporary files left by a kill: after $(( left_by_kill[1] + left_by_kill[0] )) kills" \
  "(${left_by_kill[1]} named, ${left_by_kill[0]} O_TMPFILE; $left_in_copy_folder of them in into/);" \
  "left after the next start: $left_after_start"
if [ "$failures" -eq 0 ]; then
  echo "result: every file whole after every kill, no temporary file left"
  exit 0
fi
echo "result: $failures faults; failing states kept in $work/kept" >&2
exit 1
