#!/usr/bin/env bash
# The release's text files as dist/convert.sh writes them pass
# check_release_files.sh, and the check catches the faults that would break
# the launcher or the read-mes on a user's machine. Needs no Windows build.
#
#   tests/dist/format_test.sh WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$1
rm -rf "${work:?}"
mkdir -p "$work"
failures=0

bash "$root/dist/convert.sh" "$work/release"
if ! bash "$here/check_release_files.sh" "$work/release"; then
  echo "FAIL: the converted files do not pass the check"
  failures=$((failures + 1))
fi

# spoiled NAME 'EDIT' 'EXPECTED': a copy of the converted files changed by EDIT
# (run in the copy's folder, bytes as they are) must fail with EXPECTED.
spoiled() {
  local d=$work/$1
  rm -rf "$d"
  cp -r "$work/release" "$d"
  (cd "$d" && LC_ALL=C eval "$2")
  local report
  if report=$(bash "$here/check_release_files.sh" "$d"); then
    echo "FAIL: $1 passed the check"
    failures=$((failures + 1))
  elif [[ $report != *"$3"* ]]; then
    echo "FAIL: $1 was refused for another reason: $report"
    failures=$((failures + 1))
  fi
}

spoiled repository-copies "cp '$root/dist/k482.bat' '$root/dist/README-ja.txt' ." 'k482.bat: not every line ends in CR LF'
spoiled launcher-in-utf8 "tr -d '\r' <'$root/dist/k482.bat' | sed 's/\$/\r/' >k482.bat" 'k482.bat: not code page 932'
spoiled lf-in-the-middle "sed -i '3s/\r\$//' k482.bat" 'k482.bat: not every line ends in CR LF'
spoiled last-line-without-end "head -c -2 k482.bat >x && mv x k482.bat" 'k482.bat: not every line ends in CR LF'
spoiled points-3-and-4-swapped "sed -i '7{h;d};8G' k482.bat" 'line 7 should be REM #3'
spoiled directive-indented "sed -i '3s/^/ /' k482.bat" 'line 3 should be REM #jww'
spoiled prompt-missing "sed -i '5s/ [^ ]*\r\$/\r/' k482.bat" 'line 5 should be REM #1 and a prompt'
spoiled memo-missing "sed -i 1d k482.bat" 'line 1 is not a REM memo'
spoiled echo-on "sed -i 2d k482.bat" 'k482.bat: line 2 should be @echo off'
spoiled bare-start "sed -i 's/^\"%~dp0/start \"\" \"%~dp0/' k482.bat" 'a start without /w'
spoiled percent-in-a-prompt "sed -i '5s/\r\$/ 100%\r/' k482.bat" 'a REM line holds'
spoiled repeat-missing "sed -i '/#hr/d' k482-renzoku.bat" 'k482-renzoku.bat: line 9 should be REM #hr'
spoiled repeat-without-quick-mode "sed -i 's/k482.exe\" \/q/k482.exe\"/' k482-renzoku.bat" 'k482-renzoku.bat: the line after #e should be'
spoiled second-launcher-missing "rm k482-renzoku.bat" 'k482-renzoku.bat: missing'
# The chain launcher: a plain #3 would have the host ask for one further point only,
# and without /chain k482.exe would take the row for the four points of one dimension.
spoiled row-asked-as-one-point "sed -i 's/^REM #3# /REM #3 /' k482-chokuretsu.bat" 'k482-chokuretsu.bat: line 7 should be REM #3# and a prompt'
spoiled chain-without-chain "sed -i 's/k482.exe\" \/chain \/q/k482.exe\" \/q/' k482-chokuretsu.bat" 'k482-chokuretsu.bat: the line after #e should be'
# A prompt in code page 932 can hold | as the second byte of a double-byte
# character (ポ is 83 7C), which cmd.exe reads as a pipe even in a REM line.
spoiled double-byte-bar-in-a-prompt "sed -i '7s/\r\$/\x83\x7c\r/' k482-chokuretsu.bat" 'k482-chokuretsu.bat: a REM line holds'
spoiled readme-without-mark "tail -c +4 README-en.txt >x && mv x README-en.txt" 'README-en.txt: no UTF-8 byte-order mark'
spoiled readme-lf-only "sed -i 's/\r\$//' README-ja.txt" 'README-ja.txt: not every line ends in CR LF'
spoiled readme-cut-short "head -n 5 README-ja.txt >x && mv x README-ja.txt" 'README-ja.txt: does not say'
spoiled licence-missing "rm LICENSE" 'LICENSE: missing'

if [ "$failures" -ne 0 ]; then
  echo "release files: $failures check(s) failed; the files are in $work"
  exit 1
fi
echo "release files: launcher and read-mes in the form Windows reads them"
