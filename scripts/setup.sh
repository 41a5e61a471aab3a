#!/usr/bin/env bash
# Installs the Debian packages a job needs, running `apt-get update` only when
# something is missing. Safe to run again.
#
#   scripts/setup.sh tools   building and running the Linux tools, building the
#                            library (scripts/run-example.sh)
#   scripts/setup.sh [all]   that and everything the tests need (scripts/test.sh)
set -euo pipefail

tools=(cmake ninja-build g++)
# GoogleTest and Google Benchmark; the fuzzers (clang); the Windows build
# (MinGW-w64), Wine to run it, a virtual display, and the fonts, locale and image
# tools its window needs.
tests=(libgtest-dev libgmock-dev googletest libbenchmark-dev
       clang libclang-rt-14-dev
       g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb fonts-noto-cjk fontconfig
       locales imagemagick)
case ${1:-all} in
  tools) packages=("${tools[@]}") ;;
  all) packages=("${tools[@]}" "${tests[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [tools|all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
