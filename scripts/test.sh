#!/usr/bin/env bash
# Sets up a fresh Debian machine if needed (every package the tests need), then
# builds and runs the whole test suite: a Release build, a build under
# AddressSanitizer and UBSan, the Windows build under Wine, the end-to-end table of
# k482.exe, the release zip installed and used, the library installed and built
# against from outside, and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
for preset in release asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$jobs"
done

# The same suites cross-built for Windows and run under Wine, then k482.exe used
# through its window against k482-headless of both builds.
echo "== windows"
cmake --preset windows >/dev/null
cmake --build --preset windows
# The prefix is made once, before any suite starts; a Wine process that hangs or
# dies before the program runs (both happen, rarely, at start: the test then prints
# nothing at all) is given one more try rather than failing the run. A test that
# really fails fails its second try too.
bash scripts/wine-setup.sh
ctest --preset windows -j "$jobs" --timeout 300 --repeat until-pass:2
echo "== e2e"
bash tests/e2e/run.sh build/bin build-windows/bin build-windows/e2e

# The release zip as a drafter installs it: unpacked into an empty folder, the
# shipped files alone do an OK run as k482-headless does.
echo "== release"
bash scripts/release.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
bash tests/dist/install_test.sh build/bin build-windows/bin "dist/out/k482-$version-win64.zip" build-windows/install

# The library as a tool writer installs it, natively and for Windows, with the
# example and the template built against it as projects of their own.
echo "== package"
bash tests/package/outside_test.sh build/bin build-windows/bin build-package

# Each fuzz target (one per folder of fuzz/corpus) for a minute from its seed corpus,
# with a fixed seed; any crash, sanitizer report or slow input fails the script.
echo "== fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for dir in fuzz/corpus/*/; do
  target=$(basename "$dir")
  log=build-fuzz/fuzz-$target.log
  work=$(mktemp -d)
  if ! K482_FUZZ_WORK=$work bash scripts/fuzz.sh "$target" 60 -seed=1 >"$log" 2>&1; then
    tail -n 40 "$log"
    rm -rf "$work"
    echo "fuzz: $target found a fault; the input is in build-fuzz/artifacts/$target/" >&2
    exit 1
  fi
  rm -rf "$work"
  echo "$target: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)"
done
