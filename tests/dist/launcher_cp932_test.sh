#!/usr/bin/env bash
# The two converters of launchers to code page 932, dist/convert.sh (the
# release's) and examples/template/launcher-cp932.cmake (a tool writer's build),
# refuse a character code page 932 lacks and one whose second byte there cmd.exe
# would read as ^ or |, naming the line and the character and leaving no file
# behind; a Japanese text without them (0x5C second bytes included) goes through
# as iconv writes it. Needs no Windows build.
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

# CASE|TEXT|REPORT: TEXT is added to the end of line 5, the first point's prompt
# in both launchers; REPORT is what follows "NAME:5: " in the refusal, empty for
# a text that must pass.
cases=(
  'pipe-in-po|ポイント|"ポ" is 0x83 0x7C in code page 932; cmd.exe reads its second byte 0x7C as "|"'
  'caret-in-ta|データ|"タ" is 0x83 0x5E in code page 932; cmd.exe reads its second byte 0x5E as "^"'
  'caret-in-kata|型|"型" is 0x8C 0x5E in code page 932; cmd.exe reads its second byte 0x5E as "^"'
  'emoji|😀|"😀" (U+1F600) has no code page 932 form'
  'accent|café|"é" (U+00E9) has no code page 932 form'
  'japanese-with-5c|（表示・ソート・能力）|'
)

# check CASE WHAT STATUS REPORT WRITTEN EXPECTED_BYTES: the converter's outcome
# against the case's expectation; WRITTEN is the file it would write.
check() {
  local case=$1 what=$2 status=$3 report=$4 written=$5 bytes=$6 expected=$7
  if [ -z "$expected" ]; then
    if [ "$status" -ne 0 ]; then
      fail "$case: $what refused it: $report"
    elif ! cmp -s "$written" "$bytes"; then
      fail "$case: $what wrote other bytes than iconv"
    fi
    return
  fi
  [ "$status" -ne 0 ] || fail "$case: $what took it"
  [[ $report == *"$expected"* ]] || fail "$case: $what did not report '$expected': $report"
  if [ -e "$written" ] || [ -e "$written.partial" ]; then
    fail "$case: $what left $(basename "$written") behind"
  fi
}

for entry in "${cases[@]}"; do
  case=${entry%%|*}
  text=${entry#*|}
  report=${text#*|}
  text=${text%%|*}
  dir=$work/$case
  mkdir -p "$dir"

  # The release's converter, in a copy of the tree with the case in k482.bat.
  mkdir -p "$dir/tree/dist"
  cp "$root/LICENSE" "$dir/tree/"
  cp "$root"/dist/{convert.sh,*.bat,README-*.txt} "$dir/tree/dist/"
  sed -i "5s/\$/$text/" "$dir/tree/dist/k482.bat"
  status=0
  out=$(bash "$dir/tree/dist/convert.sh" "$dir/release" 2>&1) || status=$?
  sed 's/$/\r/' "$dir/tree/dist/k482.bat" | iconv -f UTF-8 -t CP932 >"$dir/k482.expected" 2>/dev/null || true
  check "$case" dist/convert.sh "$status" "$out" "$dir/release/k482.bat" "$dir/k482.expected" \
    "${report:+dist/k482.bat:5: $report}"

  # The template's, on its launcher as configure_file fills it in.
  sed "s/@PROJECT_NAME@/my-tool/g; 5s/\$/$text/; s/\$/\\r/" "$root/examples/template/launcher.bat" \
    >"$dir/launcher-utf8.bat"
  status=0
  out=$("$cmake" -DICONV=iconv -DUTF8="$dir/launcher-utf8.bat" -DOUT="$dir/my-tool.bat" \
    -DNAME=launcher.bat -P "$root/examples/template/launcher-cp932.cmake" 2>&1) || status=$?
  iconv -f UTF-8 -t CP932 "$dir/launcher-utf8.bat" >"$dir/my-tool.expected" 2>/dev/null || true
  check "$case" launcher-cp932.cmake "$status" "$out" "$dir/my-tool.bat" "$dir/my-tool.expected" \
    "${report:+launcher.bat:5: $report}"
done

if [ "$failures" -ne 0 ]; then
  echo "launcher code page: $failures check(s) failed; the files are in $work"
  exit 1
fi
echo "launcher code page: both converters refuse what code page 932 or cmd.exe cannot take"
