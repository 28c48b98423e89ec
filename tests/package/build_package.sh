#!/usr/bin/env bash
# Builds the Debian package from a build tree into OUT_DIR, for the package
# tests that read it.
# Usage: build_package.sh BUILD_DIR OUT_DIR
set -euo pipefail

build_dir=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  echo "build_package: cpack failed" >&2
  exit 1
fi
shopt -s nullglob
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "build_package: expected one .deb, found ${#debs[@]}" >&2
  exit 1
fi
echo "build_package: $(basename "${debs[0]}")"
