#!/bin/sh
# The uninstall target takes back what cmake --install put in place: into
# an empty DESTDIR, then uninstalled with the same DESTDIR, the tree is
# empty again. A file of the user's in an installed folder is kept, with
# the folders that hold it; an uninstall with nothing installed is refused.
#
#   uninstall_test.sh BUILD-DIRECTORY
set -u
build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dest="$work/dest"
prefix=/opt/zeltik-uninstall
mkdir "$dest"
fail() {
  echo "FAIL: $*"
  exit 1
}
install_it() {
  DESTDIR="$dest" cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
}
uninstall_it() {
  DESTDIR="$dest" cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1
}

install_it
# Every file the install manifest lists is there, and nothing else.
find "$dest" -type f -printf '/%P\n' | sort >"$work/installed"
sort "$build/install_manifest.txt" >"$work/manifest"
cmp -s "$work/installed" "$work/manifest" ||
  fail "the installed files differ from the manifest: $(diff "$work/manifest" "$work/installed")"
[ "$(wc -l <"$work/installed")" -ge 20 ] || fail "only $(wc -l <"$work/installed") files were installed"
uninstall_it || fail "the uninstall failed: $(cat "$work/uninstall.log")"
left="$(find "$dest" -mindepth 1)"
[ -z "$left" ] || fail "the uninstall left behind: $left"

# A menu of the user's beside the shipped files keeps its folders.
install_it
echo "page: Mine" >"$dest$prefix/share/zeltik/my.menu"
uninstall_it || fail "the second uninstall failed: $(cat "$work/uninstall.log")"
left="$(cd "$dest" && find . -mindepth 1 | sort | tr '\n' ' ')"
expected="./opt ./opt/zeltik-uninstall ./opt/zeltik-uninstall/share ./opt/zeltik-uninstall/share/zeltik ./opt/zeltik-uninstall/share/zeltik/my.menu "
[ "$left" = "$expected" ] || fail "after the second uninstall there are: $left"

# Nothing installed into this DESTDIR since: refused, and nothing touched.
uninstall_it && fail "an uninstall with nothing installed succeeded"
grep -q "Nothing to uninstall" "$work/uninstall.log" || fail "the refusal says: $(cat "$work/uninstall.log")"
[ -f "$dest$prefix/share/zeltik/my.menu" ] || fail "the refused uninstall removed the user's file"
echo "PASS: install and uninstall"
