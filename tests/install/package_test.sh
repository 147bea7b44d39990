#!/bin/sh
# The Debian package: cpack -G DEB with the build's configuration makes
# zeltik_VERSION_ARCH.deb, whose control fields name the package, version,
# maintainer, description and dependencies, which holds the programs, the
# shipped files and the compressed manual pages under /usr, all root's, and
# whose unpacked zeltik answers --version.
#
#   package_test.sh BUILD-DIRECTORY VERSION
#
# Exits 77 (skipped) where cpack or dpkg-deb is missing.
set -u
build="$(realpath "$1")"
version="$2"
for tool in cpack dpkg-deb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb="$work/zeltik_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$work")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zeltik ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
field Description | head -1 | grep -q "menu shell" || fail "Description: $(field Description)"
for dependency in ncurses-base libc6; do
  field Depends | tr ',' '\n' | grep -q "^ *$dependency\( \|$\)" || fail "Depends lacks $dependency: $(field Depends)"
done

dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb -c failed"
for path in bin/zeltik bin/zkcmd bin/zkcfg bin/zkmenu bin/zkscreen bin/zkhelp bin/MENU \
  share/zeltik/ZK-RUN.CFG share/zeltik/ZELTIK.DAT share/zeltik/ZELTIK.HLP share/zeltik/SCRN1.OVL \
  share/zeltik/zk-run.settings share/zeltik/zeltik.menu share/zeltik/zeltik.help share/zeltik/scrn1.screen \
  share/man/man1/zeltik.1.gz share/man/man1/MENU.1.gz share/man/man1/zkcmd.1.gz share/man/man1/zkcfg.1.gz \
  share/man/man1/zkmenu.1.gz share/man/man1/zkhelp.1.gz share/man/man1/zkscreen.1.gz \
  share/man/man5/zeltik-files.5.gz; do
  grep -q " \./usr/$path$" "$work/contents" || fail "the package lacks /usr/$path"
done
grep -E '/man[0-9]/[^/]*\.[0-9]$' "$work/contents" && fail "a manual page is not compressed"
awk '{ print $2 }' "$work/contents" | grep -v '^root/root$' && fail "a file of the package is not root's"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
answer="$("$work/root/usr/bin/zeltik" --version)" || fail "the unpacked zeltik --version ended with $?"
[ "$answer" = "zeltik $version" ] || fail "the unpacked zeltik --version said \"$answer\""
[ -x "$work/root/usr/bin/MENU" ] || fail "MENU is not executable"
gzip -t "$work/root/usr/share/man/man1/zeltik.1.gz" || fail "zeltik.1.gz is no gzip file"
cmp -s "$work/root/usr/share/zeltik/ZK-RUN.CFG" "$build/shipped/ZK-RUN.CFG" || fail "the packaged ZK-RUN.CFG differs"
echo "PASS: $(basename "$deb"), $(wc -l <"$work/contents") entries"
