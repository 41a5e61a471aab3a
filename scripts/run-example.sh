#!/usr/bin/env bash
# Sets up a fresh Debian machine if needed, builds the Release tools into build/,
# and runs the tool's main job headless on a copy of the bundled host folder (so
# the example stays clean): the host's exchange file goes in, OK is pressed with
# text style No1 chosen, and the command lines for the host come out; gaibu-tool
# draws them as docs/example.svg, the picture in the README.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target k482-headless gaibu-tool

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R examples/host-folder/. "$work/"

echo "== k482-headless <copy of examples/host-folder> --set ComboBox3=1"
build/bin/k482-headless "$work" --set ComboBox3=1
echo "== resulting JWC_TEMP.TXT"
cat "$work/JWC_TEMP.TXT"
echo "== the dimension drawn: docs/example.svg"
build/bin/gaibu-tool svg "$work/JWC_TEMP.TXT" docs/example.svg --host examples/host-folder/JWC_TEMP.TXT
