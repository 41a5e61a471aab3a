#!/usr/bin/env bash
# Writes the text files of the release into OUT in the form a Windows user's
# programs read them; the repository keeps them as UTF-8 so that they stay
# readable in review.
#
#   dist/convert.sh OUT
#
# k482.bat, k482-renzoku.bat, k482-chokuretsu.bat
#               code page 932: the host is a Japanese program and reads its
#               launchers in that code page, as does cmd.exe on a Japanese system.
# README-*.txt  UTF-8 with a byte-order mark: Notepad shows them correctly on
#               every Windows, whatever the system's code page.
# LICENSE       ASCII.
# Every line ends in CR LF, the last one included.
set -euo pipefail
dist=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$dist/.." && pwd)
out=$1
mkdir -p "$out"

# Line ends to CR LF whatever the checkout did to them; a missing final line
# end is added. A byte-order mark at the start is dropped (convert adds its own).
crlf() {
  LC_ALL=C awk 'NR == 1 { sub(/^\357\273\277/, "") } { sub(/\r$/, ""); printf "%s\r\n", $0 }' "$1"
}

# encode SOURCE ENCODING: the file's text in ENCODING, CR LF line ends.
encode() {
  case $2 in
    cp932) crlf "$1" | iconv -f UTF-8 -t CP932 ;;
    utf8-bom) printf '\357\273\277' && crlf "$1" | iconv -f UTF-8 -t UTF-8 ;;
    ascii) crlf "$1" | iconv -f UTF-8 -t ASCII ;;
  esac
}

# convert SOURCE NAME ENCODING: written beside the target first and moved over it
# when complete, so that a text the encoding cannot hold leaves no file behind.
convert() {
  local target=$out/$2
  if ! encode "$1" "$3" >"$target.partial"; then
    rm -f "$target.partial"
    echo "convert: $1 cannot be written as $3" >&2
    exit 1
  fi
  mv "$target.partial" "$target"
}

convert "$dist/k482.bat" k482.bat cp932
convert "$dist/k482-renzoku.bat" k482-renzoku.bat cp932
convert "$dist/k482-chokuretsu.bat" k482-chokuretsu.bat cp932
convert "$dist/README-ja.txt" README-ja.txt utf8-bom
convert "$dist/README-en.txt" README-en.txt utf8-bom
convert "$root/LICENSE" LICENSE ascii
