#!/usr/bin/env bash
# gaibu-tool svg against gaibu-tool dump on the benchmarks' host file of a million
# entities (bench/host_file.h), whole processes, in turn: dump, svg, dump, svg ...
# Goal: svg within 2 times dump. Prints each pair's ratio, the median ratio and the
# SVG's size.  bash bench/svg_vs_dump.sh [PAIRS]
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-5}
cmake --preset release >/dev/null
cmake --build --preset release --target gaibu-tool bench_read_file >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bin/bench_read_file --write 1000000 "$work/JWC_TEMP.TXT"
echo "host file: $(stat -c %s "$work/JWC_TEMP.TXT") bytes"

seconds() {  # the wall time of the command given, in seconds
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) / 1e9 }'
}

ratios=()
for i in $(seq "$pairs"); do
  dump=$(seconds sh -c "build/bin/gaibu-tool dump '$work/JWC_TEMP.TXT' >'$work/dump.json'")
  svg=$(seconds build/bin/gaibu-tool svg "$work/JWC_TEMP.TXT" "$work/out.svg")
  ratio=$(awk -v a="$svg" -v b="$dump" 'BEGIN { printf "%.3f", a / b }')
  ratios+=("$ratio")
  echo "pair $i: dump ${dump}s, svg ${svg}s, svg/dump $ratio"
done
echo "median svg/dump: $(printf '%s\n' "${ratios[@]}" | sort -n | sed -n "$(( (pairs + 1) / 2 ))p")"
echo "svg: $(stat -c %s "$work/out.svg") bytes; dump: $(stat -c %s "$work/dump.json") bytes"
