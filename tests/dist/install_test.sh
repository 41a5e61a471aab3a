#!/usr/bin/env bash
# A drafter's install, under Wine: the release zip unpacked into an empty
# folder holds exactly its seven files in the form Windows reads them; with the
# host's file beside them, the unpacked k482.exe, used through its window, does
# one OK run exactly as the Linux k482-headless does on a copy of the same
# folder (the same JWC_TEMP.TXT, the same k479.dat, the same transcript); the
# chain launcher, run by cmd.exe as the host runs it on a host file of a row of
# points, draws the row with the settings that run saved, without a window,
# exactly as k482-headless --chain --quick does; and the launcher, started from
# another folder, runs the program that lies beside it and hands back its exit
# status.
#
#   tests/dist/install_test.sh LINUX_BIN WINDOWS_BIN ZIP OUT
#
# LINUX_BIN holds k482-headless; WINDOWS_BIN the end-to-end driver
# (k482-driver.exe, k482-e2e-hook.dll) and gaibu-tool.exe; OUT receives the
# folders and transcripts.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
linux_bin=$(cd "$1" && pwd)
windows_bin=$(cd "$2" && pwd)
zip=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
out=$4
rm -rf "${out:?}"
mkdir -p "$out"
out=$(cd "$out" && pwd)
run_wine="$root/scripts/wine-run.sh"
sample="$root/examples/host-folder/JWC_TEMP.TXT"
chain_sample="$root/examples/chain-folder/JWC_TEMP.TXT"
shipped="LICENSE README-en.txt README-ja.txt k482-chokuretsu.bat k482-renzoku.bat k482.bat k482.exe"
failures=0

fail() {
  echo "  FAIL: $*"
  failures=$((failures + 1))
}

# listing DIR: the names in DIR, sorted, on one line.
listing() {
  (cd "$1" && LC_ALL=C ls -A | tr '\n' ' ' | sed 's/ $//')
}

echo "== unpack $(basename "$zip")"
mkdir "$out/install" "$out/headless"
(cd "$out/install" && cmake -E tar xf "$zip")
[ "$(listing "$out/install")" = "$shipped" ] || fail "the zip holds '$(listing "$out/install")', not '$shipped'"
bash "$here/check_release_files.sh" "$out/install" || fail "the unpacked text files are not in the form Windows reads them"

echo "== one OK run of the unpacked k482.exe against k482-headless"
cp "$sample" "$out/install/JWC_TEMP.TXT"
cp "$sample" "$out/headless/JWC_TEMP.TXT"
source "$root/tests/e2e/xvfb.sh"
k482_start_xvfb "$out"
"$run_wine" "$windows_bin/k482-driver.exe" "Z:$out/install/k482.exe" "Z:$windows_bin/k482-e2e-hook.dll" \
  set:ComboBox3=1 click:Button1 >"$out/driver" 2>"$out/driver.err" || fail "driver exit status $?: $(tail -n 3 "$out/driver")"
"$linux_bin/k482-headless" "$out/headless" --set ComboBox3=1 >"$out/linux"
grep -v '^# ' "$out/driver" >"$out/seen" || true
grep -q '^# exit: 0$' "$out/driver" || fail "k482.exe did not end with status 0"
cmp -s "$out/seen" "$out/linux" || fail "the window showed otherwise than k482-headless: $(diff "$out/seen" "$out/linux" | head -n 8)"
cmp -s "$out/install/JWC_TEMP.TXT" "$sample" && fail "JWC_TEMP.TXT was not rewritten"
for file in JWC_TEMP.TXT k479.dat; do
  cmp -s "$out/install/$file" "$out/headless/$file" || fail "$file differs between k482.exe and k482-headless"
done
# Nothing else is left beside the program (no temporary file of the atomic store).
after_run="JWC_TEMP.TXT LICENSE README-en.txt README-ja.txt k479.dat k482-chokuretsu.bat k482-renzoku.bat k482.bat k482.exe"
[ "$(listing "$out/install")" = "$after_run" ] || fail "after the run the folder holds '$(listing "$out/install")'"

# The host has written the row's points and runs the chain launcher; k479.dat from
# the OK run above passes the OK check, so /chain /q draws at once and no window
# opens (one that did would wait for a person: the timeout ends it as a failure).
echo "== the chain launcher draws a row with the saved settings"
cp "$chain_sample" "$out/install/JWC_TEMP.TXT"
cp "$chain_sample" "$out/headless/JWC_TEMP.TXT"
status=0
(cd "$out" && timeout 120 "$run_wine" cmd /c "Z:$out/install/k482-chokuretsu.bat") >"$out/chain" 2>"$out/chain.err" ||
  status=$?
[ "$status" -eq 0 ] || fail "the chain launcher ended with status $status: $(tail -n 3 "$out/chain.err")"
"$linux_bin/k482-headless" "$out/headless" --chain --quick >"$out/chain-linux"
[ ! -s "$out/chain-linux" ] || fail "k482-headless --chain --quick did not draw at once: $(head -n 3 "$out/chain-linux")"
cmp -s "$out/install/JWC_TEMP.TXT" "$chain_sample" && fail "the chain run did not rewrite JWC_TEMP.TXT"
for file in JWC_TEMP.TXT k479.dat; do
  cmp -s "$out/install/$file" "$out/headless/$file" || fail "$file differs between the chain launcher and k482-headless --chain --quick"
done
[ "$(listing "$out/install")" = "$after_run" ] || fail "after the chain run the folder holds '$(listing "$out/install")'"

# The host runs the launcher; cmd.exe must find k482.exe beside it whatever the
# current folder, in a folder whose name has a blank and Japanese in it, and the
# host reads its file back when the launcher returns. A console program stands
# in for k482.exe here: without arguments gaibu-tool prints its usage and ends
# with status 2, which the launcher must hand back.
echo "== the launcher runs the program beside it"
launcher="$out/k482 外部変形"
mkdir "$launcher"
cp "$out/install/k482.bat" "$launcher/"
cp "$windows_bin/gaibu-tool.exe" "$launcher/k482.exe"
status=0
(cd "$out" && "$run_wine" cmd /c "Z:$launcher/k482.bat") >"$out/launcher" 2>"$out/launcher.err" || status=$?
[ "$status" -eq 2 ] && grep -q 'gaibu-tool' "$out/launcher.err" ||
  fail "the launcher did not run the program beside it (status $status): $(tail -n 3 "$out/launcher.err")"

if [ "$failures" -ne 0 ]; then
  echo "install: $failures check(s) failed; folders and transcripts are in $out"
  exit 1
fi
echo "install: the unpacked release does the job alone, as k482-headless does"
