# Sourced by the benchmark scripts: installs what is missing, checks for
# python3 and builds ZELTIK. Expects $bench (this folder) and $scratch (a
# temporary folder); sets $root, $zeltik and $shipped.
root=$(dirname "$bench")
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
mkdir -p "$bench/results"
