#!/usr/bin/env bash
# Writes a host file for the chain launcher with the most points it can receive:
# the bundled sample's header and entities, its four points replaced by hp1 (the
# first measured point), hp2 (the dimension line's position) and hp3 to hp99 (the
# further measured points), 98 measured points in all along a wall at 30 degrees,
# some of them a little off it.
#
#   bash bench/chain_host.sh OUT
set -euo pipefail
out=$1
[[ $out == /* ]] || out=$PWD/$out
cd "$(dirname "$0")/.."
LC_ALL=C awk '
  function point(n, x, y) { printf "hp%d %.1f %.1f\r\n", n, x, y }
  /^hp/ {
    if (done++) next
    c = cos(atan2(1, 1) * 4 / 6); s = sin(atan2(1, 1) * 4 / 6)
    point(1, 0, 0)
    point(2, 300 * c + 600 * s, 300 * s - 600 * c)
    along = 0
    for (n = 3; n <= 99; n++) {
      along += 300 + (n * 37) % 610
      off = (n % 7 == 0) ? 45 : 0
      point(n, along * c - off * s, along * s + off * c)
    }
    next
  }
  { print }
' examples/host-folder/JWC_TEMP.TXT >"$out"
