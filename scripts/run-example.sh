#!/usr/bin/env bash
# Sets up a fresh Debian machine with what building the tools needs (CMake, Ninja,
# GCC), builds the Release tools into build-example/, and runs the tool's main job
# headless on a copy of the bundled host folder (so the example stays clean): the
# host's exchange file goes in, OK is pressed with text style No1 chosen, and the
# command lines for the host come out; gaibu-tool draws them as docs/example.svg,
# the picture in the README. Then a chain run the same way, on a copy of
# examples/chain-folder (a row of points along a slanted wall), with the overall
# dimension added; drawn as docs/chain.svg.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh tools

# Without the tests and benchmarks, which need GoogleTest and Google Benchmark;
# in a folder of its own, so that the test presets keep build/ as they set it.
cmake -S . -B build-example -G Ninja -DCMAKE_BUILD_TYPE=Release -DK482_TESTS=OFF -DK482_BENCH=OFF >/dev/null
cmake --build build-example --target k482-headless gaibu-tool

work=$(mktemp -d)
chain=$(mktemp -d)
trap 'rm -rf "$work" "$chain"' EXIT
cp -R examples/host-folder/. "$work/"
cp -R examples/chain-folder/. "$chain/"

echo "== k482-headless <copy of examples/host-folder> --set ComboBox3=1"
build-example/bin/k482-headless "$work" --set ComboBox3=1
# The tool answers in the host file's own encoding, here code page 932 with CR LF,
# as the host reads it; shown in UTF-8 for the terminal.
echo "== resulting JWC_TEMP.TXT"
iconv -f CP932 -t UTF-8 "$work/JWC_TEMP.TXT" | tr -d '\r'
echo "== the dimension drawn: docs/example.svg"
build-example/bin/gaibu-tool svg "$work/JWC_TEMP.TXT" docs/example.svg --host examples/host-folder/JWC_TEMP.TXT

echo "== k482-headless <copy of examples/chain-folder> --chain --set ComboBox3=1 --set CheckBox5=1"
build-example/bin/k482-headless "$chain" --chain --set ComboBox3=1 --set CheckBox5=1
echo "== resulting JWC_TEMP.TXT"
iconv -f CP932 -t UTF-8 "$chain/JWC_TEMP.TXT" | tr -d '\r'
echo "== the row drawn: docs/chain.svg"
build-example/bin/gaibu-tool svg "$chain/JWC_TEMP.TXT" docs/chain.svg --host examples/chain-folder/JWC_TEMP.TXT
