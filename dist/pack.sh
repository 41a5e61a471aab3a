#!/usr/bin/env bash
# Packs the release a drafter unzips: k482.exe, its three launchers (one
# dimension, dimension after dimension, a chain), the two read-mes and the
# licence, flat in one zip and nothing else. The build target `release`
# runs it with the freshly built program and the project's version.
#
#   dist/pack.sh EXE VERSION OUT      writes OUT/k482-VERSION-win64.zip
#
# The files go in a fixed order, with fixed modes and one date for all (the last
# commit's, or SOURCE_DATE_EPOCH), so that two packs of the same sources list
# the same. The bytes still differ from one build to the next: the linker stamps
# k482.exe with its build time, and CMake's zip writer records each file's
# access and change times and its owner.
set -euo pipefail
dist=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$dist/.." && pwd)
exe=$1
version=$2
out=$3
cmake=${CMAKE:-cmake}
files=(k482.exe k482.bat k482-renzoku.bat k482-chokuretsu.bat README-ja.txt README-en.txt LICENSE)
name=k482-$version-win64.zip

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
bash "$dist/convert.sh" "$stage"
cp "$exe" "$stage/k482.exe"
chmod 644 "$stage"/*
chmod 755 "$stage/k482.exe"
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1767225600)}
stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S UTC')
touch -d "$stamp" "$stage"/*

# Written beside the target and moved over it when complete: an archive that
# stands in OUT is whole.
mkdir -p "$out"
out=$(cd "$out" && pwd)
if ! (cd "$stage" && TZ=UTC "$cmake" -E tar cf "$out/$name.partial" --format=zip --mtime="$stamp" "${files[@]}"); then
  rm -f "$out/$name.partial"
  echo "pack: could not write $out/$name" >&2
  exit 1
fi
mv "$out/$name.partial" "$out/$name"
echo "pack: wrote $out/$name"
