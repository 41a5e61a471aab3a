#!/usr/bin/env bash
# The two converters of launchers to code page 932, dist/convert.sh (the
# release's) and examples/template/launcher-cp932.cmake (a tool writer's build),
# refuse a character code page 932 lacks, one whose second byte there cmd.exe
# would read as ^ or |, and % ^ | & < > of their own in a REM line, naming the
# line and the character, one line a fault, the same in both. A refused
# launcher leaves no file behind: neither the one being written nor the one an
# earlier run wrote, nor, in a tool writer's build folder, the project's zips
# that hold it. A Japanese text without them (0x5C second bytes included) and a
# command line with its % and redirections go through as iconv writes them.
# Needs no Windows build.
#
#   tests/dist/launcher_cp932_test.sh WORK [CMAKE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$1
cmake=${2:-cmake}
rm -rf "${work:?}"
mkdir -p "$work"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# in_rem SIGN...: the refusal of each SIGN in a REM line, a line each.
in_rem() {
  local sign
  for sign; do
    printf '"%s" in a REM line; cmd.exe acts on it even there\n' "$sign"
  done
}
po='"ポ" is 0x83 0x7C in code page 932; cmd.exe reads its second byte 0x7C as "|"'

# CASE LINE TEXT REPORT, four words a case: TEXT is put into both launchers as
# line LINE (the lines from there on move down; line 5 is among the directives,
# line 3 follows @echo off). REPORT is the refusal, a line for each fault, each
# after "NAME:LINE: "; empty for a text that must pass.
cases=(
  pipe-in-po 5 'REM #1 ポイント' "$po"
  caret-in-ta 5 'REM #1 データ' '"タ" is 0x83 0x5E in code page 932; cmd.exe reads its second byte 0x5E as "^"'
  caret-in-kata 5 'REM #1 型' '"型" is 0x8C 0x5E in code page 932; cmd.exe reads its second byte 0x5E as "^"'
  emoji 5 'REM #1 😀' '"😀" (U+1F600) has no code page 932 form'
  accent 5 'REM #1 café' '"é" (U+00E9) has no code page 932 form'
  japanese-with-5c 5 'REM #1 （表示・ソート・能力）' ''
  # Each sign in a directive's prompt, then the memo with several: a line each,
  # in the order they stand, among the other faults.
  percent 5 'REM #1 100%' "$(in_rem %)"
  caret 5 'REM #1 a^b' "$(in_rem ^)"
  bar 5 'REM #1 a|b' "$(in_rem '|')"
  ampersand 5 'REM #1 a&b' "$(in_rem '&')"
  less-than 5 'REM #1 <a>' "$(in_rem '<' '>')"
  greater-than 5 'REM #1 a>b' "$(in_rem '>')"
  memo 1 'REM 円 & 100% | <x>' "$(in_rem '&' % '|' '<' '>')"
  both-rules 5 'REM #1 ポイント 50%' "$po"$'\n'"$(in_rem %)"
  # What cmd.exe runs as REM: after spaces, tabs, @ and , ; =, any case, and
  # ended by a space, a tab, a sign or the line's end.
  at-rem 3 '@REM a&b' "$(in_rem '&')"
  indented-lower-case 3 $' \t@ rem a>b' "$(in_rem '>')"
  rem-tab 3 $'Rem\t50%' "$(in_rem %)"
  rem-comma 3 ';,rem,a|b' "$(in_rem '|')"
  rem-dot 3 'rem.<' "$(in_rem '<')"
  bare-rem-then-caret 3 'REM^' "$(in_rem ^)"
  # Command lines keep their signs; a word that starts with REM is a program.
  command 3 '"%~dp0x.exe" %1 <"%~dp0in.txt" >out.txt 2>&1 & echo ^^ | more' ''
  rem-in-a-word 3 'remark.exe 100% & rem2 >x' ''
  rem-later 3 'echo REM 50% | more' ''
  rem-then-japanese 3 'REM円 >x' ''
  # The second bytes count on every line.
  po-in-a-command 3 'echo ポ' "$po"
)

# check CASE WHAT STATUS OUTPUT PREFIX WRITTEN EXPECTED_BYTES REPORT: the
# converter's outcome against the case's expectation. Its fault lines, those of
# OUTPUT that start with PREFIX, must be REPORT's, each after PREFIX; WRITTEN is
# the file it writes (an earlier one stood there before the run).
check() {
  local case=$1 what=$2 status=$3 output=$4 prefix=$5 written=$6 bytes=$7 report=$8
  local faults expected=""
  faults=$(PREFIX=$prefix awk 'index($0, ENVIRON["PREFIX"]) == 1' <<<"$output")
  [ -z "$report" ] || expected=$(PREFIX=$prefix awk '{ print ENVIRON["PREFIX"] $0 }' <<<"$report")
  if [ -z "$report" ]; then
    if [ "$status" -ne 0 ]; then
      fail "$case: $what refused it: $output"
    elif ! cmp -s "$written" "$bytes"; then
      fail "$case: $what wrote other bytes than iconv"
    fi
    return
  fi
  [ "$status" -ne 0 ] || fail "$case: $what took it"
  [ "$faults" = "$expected" ] || fail "$case: $what reported
$faults
and not
$expected"
  if [ -e "$written" ] || [ -e "$written.partial" ]; then
    fail "$case: $what left $(basename "$written") behind"
  fi
}

# insert FILE LINE TEXT: TEXT made line LINE of FILE.
insert() {
  TEXT=$3 awk -v n="$2" 'NR == n { print ENVIRON["TEXT"] } { print }' "$1" >"$1.new"
  mv "$1.new" "$1"
}

for ((i = 0; i < ${#cases[@]}; i += 4)); do
  case=${cases[i]}
  line=${cases[i + 1]}
  text=${cases[i + 2]}
  report=${cases[i + 3]}
  dir=$work/$case
  mkdir -p "$dir"

  # The release's converter, in a copy of the tree with the case in k482.bat,
  # over the k482.bat an earlier run wrote.
  mkdir -p "$dir/tree/dist" "$dir/release"
  cp "$root/LICENSE" "$dir/tree/"
  cp "$root"/dist/{convert.sh,*.bat,README-*.txt} "$dir/tree/dist/"
  insert "$dir/tree/dist/k482.bat" "$line" "$text"
  echo earlier >"$dir/release/k482.bat"
  status=0
  out=$(bash "$dir/tree/dist/convert.sh" "$dir/release" 2>&1) || status=$?
  sed 's/$/\r/' "$dir/tree/dist/k482.bat" | iconv -f UTF-8 -t CP932 >"$dir/k482.expected" 2>/dev/null || true
  check "$case" dist/convert.sh "$status" "$out" "dist/k482.bat:$line: " "$dir/release/k482.bat" \
    "$dir/k482.expected" "$report"

  # The template's, on its launcher as configure_file fills it in, in a build
  # folder (whose name is no pattern) holding what an earlier build and package
  # left: the launcher, two versions' zips and CPack's copy, and another
  # project's zip.
  build="$dir/build [old] *"
  mkdir -p "$build/_CPack_Packages/win64/ZIP"
  echo earlier >"$build/_CPack_Packages/win64/ZIP/my-tool-1.0.0-win64.zip"
  sed "s/@PROJECT_NAME@/my-tool/g" "$root/examples/template/launcher.bat" >"$dir/launcher-utf8.bat"
  insert "$dir/launcher-utf8.bat" "$line" "$text"
  sed -i 's/$/\r/' "$dir/launcher-utf8.bat"
  for earlier in my-tool.bat my-tool-1.0.0-win64.zip my-tool-0.9.0-win64.zip other-1.0.0-win64.zip; do
    echo earlier >"$build/$earlier"
  done
  status=0
  out=$("$cmake" -DICONV=iconv -DUTF8="$dir/launcher-utf8.bat" -DOUT="$build/my-tool.bat" \
    -DNAME=launcher.bat -DPACKAGES="$build" -DPACKAGE=my-tool \
    -P "$root/examples/template/launcher-cp932.cmake" 2>&1) || status=$?
  iconv -f UTF-8 -t CP932 "$dir/launcher-utf8.bat" >"$dir/my-tool.expected" 2>/dev/null || true
  check "$case" launcher-cp932.cmake "$status" "$out" "launcher.bat:$line: " "$build/my-tool.bat" \
    "$dir/my-tool.expected" "$report"
  if [ -n "$report" ]; then
    for zip in "$build"/my-tool-*.zip; do
      [ ! -e "$zip" ] || fail "$case: launcher-cp932.cmake left $(basename "$zip") behind"
    done
    [ ! -e "$build/_CPack_Packages" ] || fail "$case: launcher-cp932.cmake left CPack's copy of the zip behind"
    [ -e "$build/other-1.0.0-win64.zip" ] || fail "$case: launcher-cp932.cmake removed another project's zip"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "launcher code page: $failures check(s) failed; the files are in $work"
  exit 1
fi
echo "launcher code page: both converters refuse what code page 932 or cmd.exe cannot take, and leave no launcher behind"
