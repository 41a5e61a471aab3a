#!/usr/bin/env bash
# Runs the startup benchmark of k482.exe under Wine in a virtual display, after
# building the Windows programs:  bash bench/startup.sh [RUNS [BASELINE_EXE]]
# BASELINE_EXE: an earlier k482.exe, timed to its window in turn with this one.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
baseline=${2:-}
cmake --preset windows >/dev/null
cmake --build --preset windows --target k482 startup-bench empty-window
work=$(mktemp -d)
trap 'kill ${xvfb:-0} 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/k482" "$work/quick" "$work/chain" "$work/empty"
cp build-windows/bin/k482.exe examples/host-folder/JWC_TEMP.TXT "$work/k482/"
# Quick mode beside a settings file that passes the OK check, so that it draws.
cp build-windows/bin/k482.exe tests/e2e/data/k479-cp932.dat "$work/quick/"
mv "$work/quick/k479-cp932.dat" "$work/quick/k479.dat"
cp examples/host-folder/JWC_TEMP.TXT "$work/quick/HOST.TXT"
# A quick chain of 98 measured points with its overall dimension: the same
# settings with line 32 checked.
cp build-windows/bin/k482.exe "$work/chain/"
{ cat tests/e2e/data/k479-cp932.dat; printf '0\r\n%.0s' $(seq 9); printf '1\r\n8\r\n'; } >"$work/chain/k479.dat"
bash bench/chain_host.sh "$work/chain/HOST.TXT"
cp build-windows/bin/empty-window.exe "$work/empty/"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
ls -l build-windows/bin/k482.exe | awk '{print "k482.exe: " $5 " bytes"}'
baseline_arg=()
if [ -n "$baseline" ]; then
  mkdir "$work/baseline"
  cp "$baseline" "$work/baseline/k482.exe"
  cp examples/host-folder/JWC_TEMP.TXT "$work/baseline/"
  baseline_arg=("Z:$work/baseline/k482.exe")
fi
scripts/wine-run.sh build-windows/bin/startup-bench.exe "Z:$work/k482/k482.exe" \
  "Z:$work/quick/k482.exe" "Z:$work/chain/k482.exe" "Z:$work/empty/empty-window.exe" "$runs" \
  "${baseline_arg[@]}"
