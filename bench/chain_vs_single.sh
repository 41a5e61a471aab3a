#!/usr/bin/env bash
# k482-headless drawing a chain of 98 measured points (the most the chain launcher
# can receive; bench/chain_host.sh) with its overall dimension, against the same
# program drawing one dimension on the bundled sample: whole processes, in turn,
# single, chain, single, chain ... Goal: the chain within 1.5 times the single
# run. Each run starts from the host's own file, put back outside the timing.
# Prints each pair's ratio and the median ratio.  bash bench/chain_vs_single.sh [PAIRS]
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-21}
cmake --preset release >/dev/null
cmake --build --preset release --target k482-headless >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/single" "$work/chain"
cp examples/host-folder/JWC_TEMP.TXT "$work/single/HOST.TXT"
bash bench/chain_host.sh "$work/chain/HOST.TXT"

seconds() {  # the wall time of the command given, in seconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", (e - s) / 1e9 }'
}

# run FOLDER OPTIONS...: one run on the host's own file, timed.
run() {
  local folder=$1
  shift
  cp "$folder/HOST.TXT" "$folder/JWC_TEMP.TXT"
  seconds build/bin/k482-headless "$folder" --set ComboBox3=1 "$@"
}

run "$work/single" >/dev/null
run "$work/chain" --chain >/dev/null
ratios=()
for i in $(seq "$pairs"); do
  single=$(run "$work/single")
  chain=$(run "$work/chain" --chain --set CheckBox5=1)
  ratio=$(awk -v a="$chain" -v b="$single" 'BEGIN { printf "%.3f", a / b }')
  ratios+=("$ratio")
  echo "pair $i: single ${single}s, chain ${chain}s, chain/single $ratio"
done
echo "median chain/single: $(printf '%s\n' "${ratios[@]}" | sort -n | sed -n "$(( (pairs + 1) / 2 ))p") (goal 1.5)"
echo "values drawn by the chain: $(grep -ac '^cs ' "$work/chain/JWC_TEMP.TXT")"
