#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, running
# `apt-get update` only when something is missing. Safe to run again.
set -euo pipefail

# Native build and tests; the fuzzers (clang); the Windows build (MinGW-w64), Wine
# to run it, a virtual display, and the fonts and locale its window needs.
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev googletest libbenchmark-dev
          clang libclang-rt-14-dev
          g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb fonts-noto-cjk fontconfig
          locales imagemagick)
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
