#!/usr/bin/env bash
# gaibu-tool svg and gaibu-tool check against gaibu-tool dump on the benchmarks' host
# file of a million entities (bench/host_file.h), whole processes, in turn: dump,
# svg, check, dump, svg, check ... Goals: svg within 2 times dump, check within 1.1
# times dump. Prints each round's ratios, the median of each, and the outputs' sizes.
#   bash bench/tools_vs_dump.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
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

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

svg_ratios=() check_ratios=()
for i in $(seq "$rounds"); do
  dump=$(seconds sh -c "build/bin/gaibu-tool dump '$work/JWC_TEMP.TXT' >'$work/dump.json'")
  svg=$(seconds build/bin/gaibu-tool svg "$work/JWC_TEMP.TXT" "$work/out.svg")
  # check's status is 0 for this file; a report is what it prints.
  check=$(seconds sh -c "build/bin/gaibu-tool check '$work/JWC_TEMP.TXT' >'$work/check.txt'")
  svg_ratios+=("$(awk -v a="$svg" -v b="$dump" 'BEGIN { printf "%.3f", a / b }')")
  check_ratios+=("$(awk -v a="$check" -v b="$dump" 'BEGIN { printf "%.3f", a / b }')")
  echo "round $i: dump ${dump}s, svg ${svg}s, check ${check}s," \
       "svg/dump ${svg_ratios[-1]}, check/dump ${check_ratios[-1]}"
done
echo "median svg/dump: $(median "${svg_ratios[@]}")"
echo "median check/dump: $(median "${check_ratios[@]}")"
echo "svg: $(stat -c %s "$work/out.svg") bytes; dump: $(stat -c %s "$work/dump.json") bytes;" \
     "check: $(stat -c %s "$work/check.txt") bytes"
