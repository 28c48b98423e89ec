#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root
# and checks what it holds: the program, its desktop entry and icons, package
# dependencies that cover every library it needs, and that the unpacked
# program starts.
# Usage: check_package.sh BUILD_DIR VERSION
set -euo pipefail

build_dir=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check_package: $*" >&2
  exit 1
}

if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack failed"
fi
shopt -s nullglob
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb, found ${#debs[@]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = ardovance ] || fail "wrong package name"
case "$(dpkg-deb -f "$deb" Version)" in
  "$version"*) ;;
  *) fail "version $(dpkg-deb -f "$deb" Version) is not $version" ;;
esac
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libqt6widgets6 <<<"$depends" || fail "Depends lacks the Qt widgets: $depends"

root="$scratch/root"
dpkg -x "$deb" "$root"
program="$root/usr/bin/ardovance"
[ -x "$program" ] || fail "no usr/bin/ardovance in the package"
desktop="$root/usr/share/applications/ardovance.desktop"
[ -f "$desktop" ] || fail "no desktop entry in the package"
grep -qx "Exec=ardovance.*" "$desktop" || fail "the desktop entry does not start ardovance"
icon=$(awk -F= '$1 == "Icon" { print $2 }' "$desktop")
[ -n "$icon" ] || fail "the desktop entry names no icon"
for size in scalable/apps/$icon.svg 48x48/apps/$icon.png 256x256/apps/$icon.png; do
  [ -s "$root/usr/share/icons/hicolor/$size" ] || fail "no icon $size in the package"
done
if ldd "$program" | grep -q "not found"; then
  ldd "$program" >&2
  fail "the installed program misses libraries"
fi

# Every library the program names comes from a package it depends on.
owner_of() {
  local real candidate found
  real=$(readlink -f "$1")
  for candidate in "$real" "/usr${real#/usr}" "$1"; do
    found=$(dpkg-query -S "$candidate" 2>/dev/null | awk -F: 'NR == 1 { print $1 }' || true)
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
  done
}
# Package names in Depends, one a line, without versions or alternatives.
depended=$(tr ',|' '\n\n' <<<"$depends" | awk 'NF { print $1 }')
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "the program names no libraries"
while read -r soname path; do
  grep -qxF "$soname" <<<"$needed" || continue
  owner=$(owner_of "$path")
  [ -n "$owner" ] || fail "no package owns $path ($soname)"
  grep -qxF "$owner" <<<"$depended" ||
    fail "$soname comes from $owner, which is not in Depends: $depends"
done < <(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }')

# The unpacked program starts and reports the package's version.
started=$(timeout 60 "$program" --version) || fail "the installed program did not start"
[ "$started" = "ardovance $version" ] || fail "--version printed '$started'"

echo "check_package: $(basename "$deb") unpacks, its Depends cover every library, and it starts"
