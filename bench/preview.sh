#!/usr/bin/env bash
# One update of the settings window's preview, for a single dimension on the bundled
# sample and for a chain of 98 measured points: natively (to SVG), then the Windows
# build under Wine (to SVG and painted into a bitmap).  bash bench/preview.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-51}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash bench/chain_host.sh "$work/chain.txt"
cmake --preset release >/dev/null
cmake --build --preset release --target preview-bench >/dev/null
echo "== native"
build/bin/preview-bench examples/host-folder/JWC_TEMP.TXT "$work/chain.txt" "$runs"
cmake --preset windows >/dev/null
cmake --build --preset windows --target preview-bench >/dev/null
# The screen's device context, which the bitmap is made for, wants a display.
source tests/e2e/xvfb.sh
k482_start_xvfb "$work"
trap 'kill $k482_xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
echo "== Windows build under Wine"
scripts/wine-run.sh build-windows/bin/preview-bench.exe "Z:$PWD/examples/host-folder/JWC_TEMP.TXT" \
  "Z:$work/chain.txt" "$runs"
