#!/usr/bin/env bash
# Runs Debian's and the desktop's own checkers on the package built into
# OUT_DIR: lintian on the .deb, appstreamcli on its AppStream metadata and
# desktop-file-validate on its desktop entry. Any error or warning fails, and
# so does a hardening tag of any severity; lintian's other informational and
# pedantic tags are printed and allowed.
# Usage: lint_package.sh OUT_DIR VERSION
set -euo pipefail

out=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "lint_package: $*" >&2
  exit 1
}

for tool in lintian appstreamcli desktop-file-validate dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb in $out, found ${#debs[@]}"
deb=${debs[0]}

# lintian's note that it runs as root goes to standard error; its tags to
# standard output.
if ! lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 "$deb" \
  >"$scratch/lintian.txt" 2>"$scratch/lintian.err"; then
  cat "$scratch/lintian.txt" "$scratch/lintian.err" >&2
  fail "lintian reports errors or warnings"
fi
grep -v '^running with root privileges' "$scratch/lintian.err" >&2 || true
echo "lintian: $(grep -c . "$scratch/lintian.txt" || true) informational and pedantic tags"
cat "$scratch/lintian.txt"
# The programs are built as a Debian release builds them: a hardening tag,
# whatever its severity, means a flag of dpkg-buildflags went missing.
if grep -E '^[A-Z]: [^ ]+: hardening-' "$scratch/lintian.txt" >&2; then
  fail "lintian finds programs built without the release's hardening flags"
fi

root=$scratch/root
dpkg -x "$deb" "$root"

metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] || fail "expected one AppStream metainfo file, found ${#metainfo[@]}"
if ! appstreamcli validate --no-net --explain "${metainfo[0]}" >"$scratch/appstream.txt" 2>&1 ||
  grep -q '^[EW]:' "$scratch/appstream.txt"; then
  cat "$scratch/appstream.txt" >&2
  fail "appstreamcli validate reports errors or warnings"
fi

for entry in "$root"/usr/share/applications/*.desktop; do
  report=$(desktop-file-validate "$entry" 2>&1) || {
    echo "$report" >&2
    fail "desktop-file-validate rejects $(basename "$entry")"
  }
  if grep -qiE '(error|warning):' <<<"$report"; then
    echo "$report" >&2
    fail "desktop-file-validate warns about $(basename "$entry")"
  fi
done

# The version is written in three places: the package, its changelog and the
# metadata's releases. A new version must reach all three.
package_version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/ardovance/changelog.Debian.gz" >"$scratch/changelog"
changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
[ "$changelog_version" = "$package_version" ] ||
  fail "the changelog's latest entry is $changelog_version, the package $package_version"
release=$(grep -o '<release version="[^"]*"' "${metainfo[0]}" | head -n 1 | cut -d'"' -f2)
[ "$release" = "$version" ] ||
  fail "the metadata's latest release is '$release', the program's version $version"

echo "lint_package: lintian, appstreamcli and desktop-file-validate pass on $(basename "$deb")"
