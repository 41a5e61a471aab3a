#!/usr/bin/env bash
# Makes the release a drafter installs, from Linux: k482.exe cross-built in
# Release (preset windows) and packed with its launcher, the read-mes and the
# licence into dist/out/k482-VERSION-win64.zip, VERSION being the project's
# version in CMakeLists.txt. Prints the archive's files, size and SHA-256.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset windows >/dev/null
cmake --build --preset windows --target release

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
zip=dist/out/k482-$version-win64.zip
echo "== $zip, $(stat -c %s "$zip") bytes"
cmake -E tar tvf "$zip"
sha256sum "$zip"
