#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's prefix: CTest's emulator
# for the cross-built test suites, and the end-to-end scripts' launcher.
set -euo pipefail
here=$(dirname "$0")
source "$here/wine-env.sh"
mkdir -p "$(dirname "$WINEPREFIX")"
[ -e "$WINEPREFIX/.k482-ready" ] || flock "$WINEPREFIX.lock" bash "$here/wine-setup.sh"
k482_wine "$@"
