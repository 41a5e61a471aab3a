#!/usr/bin/env bash
# The exchange library as a tool writer gets it. k482 is configured as the guide
# says, the library alone (K482_LIBRARY_ONLY: no tests or benchmarks; GoogleTest and
# Google Benchmark refused besides, so that their presence on this machine hides no
# dependency), built and installed into a prefix of its own, natively and for
# Windows. Then, as projects of their
# own against each prefix:
#
#   examples/move-lines  writes, beside a copy of the bundled host file, the same
#                        bytes as the in-tree build of the same system (the
#                        Windows ones under Wine);
#   examples/template    the Linux build writes tests/data/template.expected.txt,
#                        which the installed gaibu-tool checks as an answer;
#                        the Windows zip holds the program and its launcher alone,
#                        the launcher in code page 932 with CR LF, and unpacked into
#                        a folder beside a copy of the host file, the launcher run
#                        by cmd.exe from another folder writes the same bytes;
#                        a launcher the build then refuses fails the package and
#                        leaves neither itself nor the earlier zip in the build.
#
#   tests/package/outside_test.sh LINUX_BIN WINDOWS_BIN OUT
#
# LINUX_BIN holds the in-tree move-lines, WINDOWS_BIN move-lines.exe; OUT receives
# the builds, the prefixes and the folders the programs ran in.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
linux_bin=$(cd "$1" && pwd)
windows_bin=$(cd "$2" && pwd)
out=$3
rm -rf "${out:?}"
mkdir -p "$out"
out=$(cd "$out" && pwd)
run_wine="$root/scripts/wine-run.sh"
sample="$root/examples/host-folder/JWC_TEMP.TXT"
failures=0

fail() {
  echo "  FAIL: $*"
  failures=$((failures + 1))
}

# quietly LOG COMMAND...: the command's output goes to LOG, shown only if it fails.
quietly() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "package: failed: $*; the whole output is in $log" >&2
    exit 1
  fi
}

# build SOURCE BUILD SYSTEM [TARGET]: configure for linux (against the Linux prefix)
# or windows (through the toolchain file installed in the Windows prefix, which
# finds the package beside it), then build.
build() {
  local source=$1 dir=$2 system=$3 target=${4:-all}
  local where=(-DCMAKE_PREFIX_PATH="$out/prefix-linux")
  [ "$system" = windows ] &&
    where=(-DCMAKE_TOOLCHAIN_FILE="$out/prefix-windows/lib/cmake/k482/mingw-w64-x86_64.cmake")
  quietly "$dir.log" cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${where[@]}"
  quietly "$dir.build.log" cmake --build "$dir" --target "$target"
}

# run_beside DIR PROGRAM: PROGRAM copied into DIR beside a copy of the host file
# and run there, as the host runs a transformation.
run_beside() {
  local dir=$1 program=$2
  mkdir -p "$dir"
  cp "$sample" "$dir/JWC_TEMP.TXT"
  cp "$program" "$dir/"
  case $program in
    *.exe) "$run_wine" "$dir/$(basename "$program")" ;;
    *) "$dir/$(basename "$program")" ;;
  esac || fail "$program ended with status $?"
}

echo "== k482's library alone built and installed"
for system in linux windows; do
  options=(-DK482_LIBRARY_ONLY=ON
           -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
  [ "$system" = windows ] && options+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake")
  quietly "$out/k482-$system.log" \
    cmake -S "$root" -B "$out/k482-$system" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}"
  quietly "$out/k482-$system.build.log" cmake --build "$out/k482-$system"
  quietly "$out/k482-$system.install.log" \
    cmake --install "$out/k482-$system" --prefix "$out/prefix-$system"
done

echo "== move-lines, outside and in-tree"
build "$root/examples/move-lines" "$out/move-lines-linux" linux
build "$root/examples/move-lines" "$out/move-lines-windows" windows
run_beside "$out/run/move-lines-linux" "$out/move-lines-linux/move-lines"
run_beside "$out/run/move-lines-linux-in-tree" "$linux_bin/move-lines"
run_beside "$out/run/move-lines-windows" "$out/move-lines-windows/move-lines.exe"
run_beside "$out/run/move-lines-windows-in-tree" "$windows_bin/move-lines.exe"
for system in linux windows; do
  cmp -s "$out/run/move-lines-$system/JWC_TEMP.TXT" "$out/run/move-lines-$system-in-tree/JWC_TEMP.TXT" ||
    fail "move-lines for $system wrote otherwise when built against the installed package"
done

echo "== the template, on Linux and as the Windows zip"
expected=$root/tests/data/template.expected.txt
build "$root/examples/template" "$out/template-linux" linux
run_beside "$out/run/template-linux" "$out/template-linux/my-tool"
cmp -s "$out/run/template-linux/JWC_TEMP.TXT" "$expected" ||
  fail "the template's Linux build did not write $(basename "$expected")"
"$out/prefix-linux/bin/gaibu-tool" check --answer "$out/run/template-linux/JWC_TEMP.TXT" \
  >"$out/check.log" 2>&1 || fail "the installed gaibu-tool check --answer ended with status $?"

# The launcher, the host file and the folder the zip is unpacked into hold
# Japanese text, which a Japanese Windows reads in code page 932: under another
# code page Wine reads it otherwise, and the comparisons below would blame the
# template. cmd.exe echoes 日本 as 93 FA 96 7B in code page 932.
code_page_932() {
  local bytes
  bytes=$(cd "$out" && "$run_wine" cmd /c echo 日本 | od -An -tx1 | tr -s ' \n' '  ') || true
  bytes=${bytes# }
  bytes=${bytes% }
  [ "$bytes" = "93 fa 96 7b 0d 0a" ] && return
  {
    echo "package: Wine does not run under code page 932: 'cmd /c echo 日本' wrote '$bytes', not '93 fa 96 7b 0d 0a'."
    echo "  The Linux locale ja_JP.UTF-8 that scripts/wine-env.sh gives Wine is missing (LOCPATH,"
    echo "  scripts/wine-setup.sh) or not in use (LC_ALL); see step 5 of \"Your own tool, from nothing"
    echo "  to a zip\" in docs/gaibu.md. The template's Windows build is not tried."
  } >&2
  return 1
}
code_page_932 || exit 1

# Built from a copy, as a tool writer's project is, so that its launcher can be
# spoiled below.
cp -r "$root/examples/template" "$out/template-source"
build "$out/template-source" "$out/template-windows" windows package
zip=$out/template-windows/my-tool-1.0.0-win64.zip
folder="$out/run/my-tool 外部変形"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
listing=$(cd "$folder" && LC_ALL=C ls -A | tr '\n' ' ')
[ "$listing" = "my-tool.bat my-tool.exe " ] || fail "the zip holds '$listing', not the program and its launcher"
cmp -s "$folder/my-tool.bat" \
  <(sed 's/@PROJECT_NAME@/my-tool/g; s/$/\r/' "$root/examples/template/launcher.bat" | iconv -f UTF-8 -t CP932) ||
  fail "my-tool.bat is not launcher.bat in code page 932 with CR LF"
cp "$sample" "$folder/JWC_TEMP.TXT"
(cd "$out" && "$run_wine" cmd /c "Z:$folder/my-tool.bat") >"$out/launcher.log" 2>&1 ||
  fail "the launcher ended with status $?: $(tail -n 3 "$out/launcher.log")"
cmp -s "$folder/JWC_TEMP.TXT" "$expected" ||
  fail "the template run through its launcher did not write $(basename "$expected")"

# A REM line with % (which cmd.exe expands even there) added at the launcher's
# end: the package fails, naming the line, and the launcher and zip of the build above
# (and CPack's copies of them) are gone from the build folder rather than left
# there to be shipped.
printf 'REM 100%%\n' >>"$out/template-source/launcher.bat"
if cmake --build "$out/template-windows" --target package >"$out/template-windows.refused.log" 2>&1; then
  fail "a launcher with % in a REM line was packed"
elif ! grep -qF 'launcher.bat:8: "%" in a REM line' "$out/template-windows.refused.log"; then
  fail "the refused launcher was not reported by its line: $(tail -n 5 "$out/template-windows.refused.log")"
fi
for earlier in my-tool.bat "$(basename "$zip")" _CPack_Packages; do
  [ ! -e "$out/template-windows/$earlier" ] || fail "the refused build left $earlier of the build before it"
done

if [ "$failures" -ne 0 ]; then
  echo "package: $failures check(s) failed; builds and folders are in $out"
  exit 1
fi
echo "package: move-lines and the template build and run against the installed k482"
