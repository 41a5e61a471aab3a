#!/usr/bin/env bash
# Runs one libFuzzer target for a while:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is a folder name under fuzz/corpus/ (numbers, settings, headless_options, reader).
# Builds the fuzz preset (clang, ASan, UBSan) into build-fuzz first. The seed corpus
# fuzz/corpus/TARGET is only read; new inputs go to the working corpus
# build-fuzz/corpus/TARGET (or $K482_FUZZ_WORK), crashes to
# build-fuzz/artifacts/TARGET/. Exits non-zero when the target finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# < 2)); then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
if [ ! -d "fuzz/corpus/$target" ]; then
  echo "fuzz.sh: error: no fuzz target '$target' (one of: $(ls fuzz/corpus | tr '\n' ' '))" >&2
  exit 2
fi
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: error: SECONDS must be a whole number, not '$seconds'" >&2
  exit 2
fi

[ -f build-fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target" >/dev/null

work=${K482_FUZZ_WORK:-build-fuzz/corpus/$target}
artifacts=build-fuzz/artifacts/$target/
mkdir -p "$work" "$artifacts"
dict=()
[ -f "fuzz/$target.dict" ] && dict=("-dict=fuzz/$target.dict")

# A slow input counts as a fault too: no input of these targets needs seconds.
"build-fuzz/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$artifacts" "${dict[@]}" "$@" "$work" "fuzz/corpus/$target"
