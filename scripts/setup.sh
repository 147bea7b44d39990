#!/bin/sh
# Installs the Debian packages that building, running and testing ZELTIK
# need and that this machine lacks. Safe to run again: it installs nothing
# that is already there. Needs root, or sudo.
set -eu

# xvfb, xterm, xfonts-base and xdotool: the end-to-end test in a real
# terminal emulator; dpkg-dev and file let cpack list the Debian package's
# libraries (dpkg-shlibdeps); clang-format checks the sources' format.
packages="g++ make cmake pkg-config libncurses-dev ncurses-term libgtest-dev libgmock-dev tmux man-db clang libclang-rt-dev python3
  xvfb xterm xfonts-base xdotool dpkg-dev file util-linux clang-format"
[ "${1:-}" = "--bench" ] && packages="$packages dialog time"

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "setup: these packages are missing and neither root nor sudo is available:$missing" >&2
  exit 1
fi
echo "setup: installing$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
