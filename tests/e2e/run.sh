#!/usr/bin/env bash
# The end-to-end table of k482.exe: each scenario is used through the real window
# under Wine in a virtual display (by k482-driver, the way a person uses it) and
# through k482-headless with the same settings, the Windows build and the Linux
# build, each on its own copy of the same host folder. Afterwards JWC_TEMP.TXT
# and k479.dat must be identical in all three folders, byte for byte, and the
# messages, focus moves and status texts the driver saw must be exactly the lines
# both headless programs printed.
#
#   tests/e2e/run.sh LINUX_BIN WINDOWS_BIN OUT [SCENARIO]...
#
# LINUX_BIN holds k482-headless, WINDOWS_BIN k482.exe, k482-headless.exe,
# k482-driver.exe and k482-e2e-hook.dll; OUT receives every scenario's folders and
# transcripts, and window.png, the window as the first scenario shows it. Named
# SCENARIOs (without their "scenario-") run alone, for work on one of them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
linux_bin=$(cd "$1" && pwd)
windows_bin=$(cd "$2" && pwd)
out=$3
shift 3
only=("$@")
mkdir -p "$out"
out=$(cd "$out" && pwd)
run_wine="$root/scripts/wine-run.sh"
sample="$root/examples/host-folder/JWC_TEMP.TXT"
# The chain launcher's host sample: hp1 the first measured point, hp2 the
# dimension line's position, hp3 to hp10 the further points.
chain_sample="$root/examples/chain-folder/JWC_TEMP.TXT"

source "$here/xvfb.sh"
k482_start_xvfb "$out"

failures=0
scenario=""

scenario_failures=0

fail() {
  echo "  FAIL: $*"
  scenario_failures=$((scenario_failures + 1))
}

# begin NAME [HOST_FILE|none|zero] [SETTINGS_FILE]: three fresh folders with the
# host's file (the bundled sample unless told) and a settings file if given.
begin() {
  scenario=$1
  local host=${2:-$sample} settings=${3:-}
  echo "== $scenario"
  rm -rf "${out:?}/$scenario"
  for f in exe win linux; do
    mkdir -p "$out/$scenario/$f"
    case $host in
      none) ;;
      # The sample with its second point on its first: a dimension of length 0.
      zero) sed 's/^hp2 .*/hp2 0 0\r/' "$sample" >"$out/$scenario/$f/JWC_TEMP.TXT" ;;
      *) cp "$host" "$out/$scenario/$f/JWC_TEMP.TXT" ;;
    esac
    [ -z "$settings" ] || cp "$settings" "$out/$scenario/$f/k479.dat"
  done
  cp "$windows_bin/k482.exe" "$out/$scenario/exe/"
  # The host's file as it stood before the runs, for unchanged and rewritten.
  host_file=$out/$scenario/host-file
  rm -f "$host_file"
  [ ! -e "$out/$scenario/exe/JWC_TEMP.TXT" ] || cp "$out/$scenario/exe/JWC_TEMP.TXT" "$host_file"
  step=0
  driver_options=""
}

# host_again: the host's file back in the three folders, as for the next
# dimension of a series (the sample unless told).
host_again() {
  local f
  for f in exe win linux; do cp "${1:-$sample}" "$out/$scenario/$f/JWC_TEMP.TXT"; done
}

# keep NAME: the files k482.exe left in its folder, kept aside as NAME.* for a
# comparison with a later run.
keep() {
  cp "$out/$scenario/exe/JWC_TEMP.TXT" "$out/$scenario/$1.JWC_TEMP.TXT"
  cp "$out/$scenario/exe/k479.dat" "$out/$scenario/$1.k479.dat"
}

# same_as NAME: k482.exe's folder holds again the files kept as NAME.
same_as() {
  local file
  for file in JWC_TEMP.TXT k479.dat; do
    cmp -s "$out/$scenario/exe/$file" "$out/$scenario/$1.$file" || fail "$file differs from the one kept as $1"
  done
}

# run 'DRIVER STEPS' 'HEADLESS OPTIONS' ['HEADLESS OPTIONS'...]: one run of
# k482.exe against one or more runs of each headless program (a window that stays
# open after a failed check is, for k482-headless, a run of its own that ends
# with the close box). The headless transcripts, joined, must equal the driver's.
# The driver's own options (the program's command line, Shift, no window) are
# taken from driver_options.
run() {
  local steps=$1
  shift
  step=$((step + 1))
  local base="$out/$scenario/run$step"
  local d="$out/$scenario"
  # shellcheck disable=SC2086
  "$run_wine" "$windows_bin/k482-driver.exe" $driver_options "Z:$d/exe/k482.exe" \
    "Z:$windows_bin/k482-e2e-hook.dll" $steps >"$base.driver" 2>"$base.driver.err" ||
    fail "driver exit status $?: $(tail -n 3 "$base.driver")"
  : >"$base.win"
  : >"$base.linux"
  local first=1 options
  for options in "$@"; do
    # shellcheck disable=SC2086
    # A Wine process that fails to start counts against the scenario, which is then
    # tried once more, rather than ending the whole table.
    "$run_wine" "$windows_bin/k482-headless.exe" "Z:$d/win" $options >"$base.win.part" ||
      fail "run $step: k482-headless.exe ended with status $?"
    # shellcheck disable=SC2086
    "$linux_bin/k482-headless" "$d/linux" $options >"$base.linux.part"
    # Each later headless run shows its window anew; the real window was shown once.
    if [ $first = 1 ]; then
      cat "$base.win.part" >>"$base.win"
      cat "$base.linux.part" >>"$base.linux"
    else
      tail -n +2 "$base.win.part" >>"$base.win"
      tail -n +2 "$base.linux.part" >>"$base.linux"
    fi
    first=0
  done
  rm -f "$base.win.part" "$base.linux.part"
  grep -v '^# ' "$base.driver" >"$base.seen" || true
  cmp -s "$base.win" "$base.linux" || fail "run $step: Windows and Linux k482-headless printed differently: $(diff "$base.win" "$base.linux" | head -n 5)"
  cmp -s "$base.seen" "$base.win" || fail "run $step: the window showed otherwise than k482-headless: $(diff "$base.seen" "$base.win" | head -n 8)"
  grep -q '^# exit: 0$' "$base.driver" || fail "run $step: k482.exe did not end with status 0"
  local file
  for file in JWC_TEMP.TXT k479.dat; do
    local a="$d/exe/$file" b="$d/win/$file" c="$d/linux/$file"
    if [ -e "$a" ] || [ -e "$b" ] || [ -e "$c" ]; then
      { [ -e "$a" ] && [ -e "$b" ] && [ -e "$c" ] && cmp -s "$a" "$b" && cmp -s "$b" "$c"; } ||
        fail "run $step: $file differs between k482.exe, Windows and Linux k482-headless"
    fi
  done
}

# expect 'TEXT': a line beginning with TEXT that the driver must have printed in
# this scenario's last run (its own "# " lines: the window's place, message
# boxes, the focus).
expect() {
  awk -v text="$1" 'index($0, text) == 1 { found = 1 } END { exit !found }' \
    "$out/$scenario/run$step.driver" || fail "missing in run $step: $1"
}

# unchanged FILE: the host's file or the settings file as it was before the runs.
unchanged() {
  local d="$out/$scenario"
  case $1 in
    JWC_TEMP.TXT) cmp -s "$d/exe/JWC_TEMP.TXT" "$host_file" || fail "JWC_TEMP.TXT was rewritten" ;;
    k479.dat) [ ! -e "$d/exe/k479.dat" ] || fail "k479.dat was written" ;;
  esac
}

rewritten() {
  cmp -s "$out/$scenario/exe/JWC_TEMP.TXT" "$host_file" && fail "JWC_TEMP.TXT was not rewritten"
  true
}

# ---- the table ---------------------------------------------------------------------

scenario-ok-defaults-with-text-style() {
  begin ok-defaults-with-text-style
  run "set:ComboBox3=1 shot:Z:$out/window.bmp click:Button1" '--set ComboBox3=1'
  expect '# window: 50 50'
  expect '# client: 887 x 407, fixed border, minimise box, caption k482－斜め寸法線Ｂ'
  rewritten
}

scenario-ok-check-fails-then-corrected() {
  begin ok-check-fails-then-corrected
  run 'set:ComboBox3=1 set:Edit7=0 click:Button1 focus? set:Edit7=3 click:Button1' \
    '--set ComboBox3=1 --set Edit7=0' '--set ComboBox3=1 --set Edit7=3'
  expect "# box: k482－斜め寸法線Ｂ, 1 button(s), no icon"
  expect '# focus: Edit7'
  rewritten
}

scenario-first-run-asks-for-the-text-style() {
  begin first-run-asks-for-the-text-style
  run 'key:Enter focus? set:ComboBox3=0 key:Enter' '' '--set ComboBox3=0'
  expect '# focus: ComboBox3'
}

scenario-radio-group-check-focuses-the-group() {
  begin radio-group-check-focuses-the-group
  run 'set:ComboBox3=1 set:RadioGroup2=-1 click:Button1 focus? closebox' '--set ComboBox3=1 --set RadioGroup2=-1'
  expect '# focus: RadioGroup2'
  unchanged JWC_TEMP.TXT
  unchanged k479.dat
}

scenario-typing-stops-at-the-limit() {
  begin typing-stops-at-the-limit
  run 'set:ComboBox3=1 type:Edit7=123456789 click:Button1 closebox' '--set ComboBox3=1 --set Edit7=12345678'
  unchanged JWC_TEMP.TXT
}

scenario-cancel-button() {
  begin cancel-button
  run 'set:ComboBox3=1 set:Edit1=5 set:Left=300 click:Button2' '--set ComboBox3=1 --set Edit1=5 --cancel'
  unchanged JWC_TEMP.TXT
  unchanged k479.dat
}

scenario-escape-cancels() {
  begin escape-cancels
  run 'set:ComboBox3=1 set:CheckBox1=1 key:Escape' '--cancel'
  unchanged JWC_TEMP.TXT
  unchanged k479.dat
}

scenario-alt-n-cancels() {
  begin alt-n-cancels
  run 'set:ComboBox3=1 key:Alt+N' '--cancel'
  unchanged JWC_TEMP.TXT
  unchanged k479.dat
}

scenario-close-box-cancels() {
  begin close-box-cancels
  run 'set:ComboBox3=1 closebox' '--cancel'
  unchanged JWC_TEMP.TXT
  unchanged k479.dat
}

scenario-alt-f4-cancels() {
  begin alt-f4-cancels
  run 'set:ComboBox3=1 key:Alt+F4' '--cancel'
  unchanged JWC_TEMP.TXT
  unchanged k479.dat
}

scenario-system-menu-close-cancels() {
  begin system-menu-close-cancels
  run 'set:ComboBox3=1 sysclose' '--cancel'
  unchanged JWC_TEMP.TXT
  unchanged k479.dat
}

scenario-alt-y-presses-ok() {
  begin alt-y-presses-ok
  run 'set:ComboBox3=2 key:Alt+Y' '--set ComboBox3=2'
  rewritten
}

scenario-enter-in-an-edit-box-presses-ok() {
  begin enter-in-an-edit-box-presses-ok
  run 'set:ComboBox3=1 click:Edit4 key:Enter' '--set ComboBox3=1'
  rewritten
}

scenario-enter-in-the-help-memo-presses-ok() {
  begin enter-in-the-help-memo-presses-ok
  run 'set:ComboBox3=1 click:Memo1 focus? key:Enter' '--set ComboBox3=1'
  expect '# focus: Memo1'
  rewritten
}

scenario-tab-reaches-ok-then-cancel() {
  begin tab-reaches-ok-then-cancel
  run 'click:Edit9 key:Tab focus? key:Tab focus? key:Tab focus? key:Escape' '--cancel'
  expect '# focus: Button1'
  expect '# focus: Button2'
  expect '# focus: ComboBox1'
}

scenario-zero-length-dimension-is-refused() {
  begin zero-length-dimension-is-refused zero
  run 'set:ComboBox3=1 click:Button1' '--set ComboBox3=1'
  expect '# box: 確認, 1 button(s), icon, centred on the screen'
}

scenario-every-control-changed() {
  begin every-control-changed
  all='ComboBox1=3 ComboBox2=11 ComboBox3=4 Edit1=2.5 Edit2=約 Edit3=ｍｍ Edit4=1.25 ComboBox4=5
    Edit7=4.5 Edit8=30 CheckBox1=1 CheckBox2=1 ComboBox5=0 RadioGroup1=1 RadioGroup2=1
    CheckBox3=1 CheckBox4=1 Edit5=1.5 Edit6=3.5 Edit9=4 Left=210 Top=120'
  driver_steps=$(for a in $all; do printf 'set:%s ' "$a"; done)
  headless_options=$(for a in $all; do printf -- '--set %s ' "$a"; done)
  run "${driver_steps}click:Button1" "$headless_options"
  rewritten
}

scenario-settings-in-code-page-932() {
  begin settings-in-code-page-932 "$sample" "$here/data/k479-cp932.dat"
  run 'dump click:Button1' ''
  expect '# window: 130 95'
  expect '# Edit2=寸法値の接頭文字としてとても長い文章を設定ファイルから読み込んで全体を表示する試験です'
  rewritten
}

scenario-second-run-shows-saved-settings-at-saved-position() {
  begin second-run-shows-saved-settings-at-saved-position
  run 'set:ComboBox3=2 set:ComboBox4=1 set:Edit2=約 set:Left=240 set:Top=160 click:Button1' \
    '--set ComboBox3=2 --set ComboBox4=1 --set Edit2=約 --set Left=240 --set Top=160'
  run 'dump click:Button1' ''
  expect '# window: 240 160'
  expect '# ComboBox4=1'
  expect '# Edit2=約'
}

scenario-no-host-file() {
  begin no-host-file none
  run 'set:ComboBox3=0 click:Button1' '--set ComboBox3=0'
}

# Quick mode (k482.exe /q), which the repeating launcher uses: with settings
# that pass the OK check it draws at once, and no window is ever created.
scenario-quick-mode-draws-as-the-windows-ok() {
  begin quick-mode-draws-as-the-windows-ok
  run 'set:ComboBox3=2 set:ComboBox1=6 set:Edit2=約 set:Left=200 set:Top=90 click:Button1' \
    '--set ComboBox3=2 --set ComboBox1=6 --set Edit2=約 --set Left=200 --set Top=90'
  keep window-ok
  host_again
  driver_options='--arg /q --no-window'
  run '' '--quick'
  same_as window-ok
}

scenario-quick-mode-without-settings-opens-the-window() {
  begin quick-mode-without-settings-opens-the-window
  driver_options='--arg /q'
  run 'set:ComboBox3=1 click:Button1' '--quick --set ComboBox3=1'
  expect '# window: 50 50'
  rewritten
}

scenario-quick-mode-with-shift-opens-the-window() {
  begin quick-mode-with-shift-opens-the-window "$sample" "$here/data/k479-cp932.dat"
  driver_options='--arg /q --shift'
  run 'set:Edit1=2 click:Button1' '--quick --shift --set Edit1=2'
  expect '# window: 130 95'
  rewritten
}

scenario-quick-mode-confirms-a-zero-length-dimension() {
  begin quick-mode-confirms-a-zero-length-dimension zero "$here/data/k479-cp932.dat"
  driver_options='--arg -Q --no-window'
  run '' '--quick'
  expect '# box: 確認, 1 button(s), icon, centred on the screen, owned by no window'
}

# The repeating launcher as the host runs it, from another folder, through
# cmd.exe: #cd, then k482.exe /q beside it, which must end by itself (a window
# left open would hold the launcher until the time-out).
scenario-repeating-launcher-draws-in-quick-mode() {
  begin repeating-launcher-draws-in-quick-mode "$sample" "$here/data/k479-cp932.dat"
  launcher_run k482-renzoku.bat '--quick'
}

# launcher_run LAUNCHER 'HEADLESS OPTIONS': the release's launcher run by cmd.exe
# from another folder, in quick mode, against both headless programs with the
# options: the same files, and nothing printed.
launcher_run() {
  local launcher=$1 options=$2
  local d="$out/$scenario"
  bash "$root/dist/convert.sh" "$d/exe"
  local status=0
  (cd "$out" && timeout 120 "$run_wine" cmd /c "Z:$d/exe/$launcher") \
    >"$d/launcher" 2>"$d/launcher.err" || status=$?
  [ "$status" -eq 0 ] || fail "the launcher ended with status $status: $(tail -n 3 "$d/launcher.err")"
  # shellcheck disable=SC2086
  "$run_wine" "$windows_bin/k482-headless.exe" "Z:$d/win" $options >"$d/win.out" ||
    fail "k482-headless.exe ended with status $?"
  # shellcheck disable=SC2086
  "$linux_bin/k482-headless" "$d/linux" $options >"$d/linux.out"
  [ ! -s "$d/win.out" ] && [ ! -s "$d/linux.out" ] || fail "k482-headless $options printed something"
  rewritten
  local file
  for file in JWC_TEMP.TXT k479.dat; do
    { cmp -s "$d/exe/$file" "$d/win/$file" && cmp -s "$d/win/$file" "$d/linux/$file"; } ||
      fail "$file differs between the launcher's run and k482-headless $options"
  done
}

# Chain runs (k482.exe /chain): the same window with its caption saying so and the
# chain settings taking input; what it draws is k482-headless --chain's, byte for
# byte. The fourteenth OK test asks for the overall dimension's spacing.
scenario-chain-through-the-window() {
  begin chain-through-the-window "$chain_sample"
  driver_options='--arg /chain'
  run 'set:ComboBox3=1 click:CheckBox5 set:ComboBox6=1 type:Edit10=0 click:Button1 focus? type:Edit10=6 dump click:Button1' \
    '--chain --set ComboBox3=1 --set CheckBox5=1 --set ComboBox6=1 --set Edit10=0' \
    '--chain --set ComboBox3=1 --set CheckBox5=1 --set ComboBox6=1 --set Edit10=6'
  expect '# client: 887 x 407, fixed border, minimise box, caption k482－斜め寸法線Ｂ（直列寸法）'
  expect '# focus: Edit10'
  expect '# ComboBox6=1'
  rewritten
}

# Outside a chain run the chain settings take no input: a click on them changes
# nothing, and they are saved as they were read.
scenario-single-run-leaves-the-chain-settings-alone() {
  begin single-run-leaves-the-chain-settings-alone
  run 'click:CheckBox5 click:Edit10 click:ComboBox6 dump set:ComboBox3=1 click:Button1' '--set ComboBox3=1'
  expect '# CheckBox5=0'
  expect '# Edit10=8'
  expect '# ComboBox6=0'
  rewritten
}

scenario-quick-chain-draws-as-the-windows-ok() {
  begin quick-chain-draws-as-the-windows-ok "$chain_sample"
  driver_options='--arg /chain'
  run 'set:ComboBox3=2 set:CheckBox5=1 set:ComboBox1=6 click:Button1' \
    '--chain --set ComboBox3=2 --set CheckBox5=1 --set ComboBox1=6'
  keep window-ok
  host_again "$chain_sample"
  driver_options='--arg -CHAIN --arg /q --no-window'
  run '' '--chain --quick'
  same_as window-ok
}

# The chain launcher as the host runs it, through cmd.exe, with ten points.
scenario-chain-launcher-draws-a-quick-chain() {
  begin chain-launcher-draws-a-quick-chain "$chain_sample" "$here/data/k479-cp932.dat"
  launcher_run k482-chokuretsu.bat '--chain --quick'
}

# The preview beside the settings follows every change before OK: another end
# kind is another drawing, a value the OK check refuses shows the check's message
# in its place, and OK still shows that message in its box.
scenario-preview-follows-the-controls() {
  begin preview-follows-the-controls
  run 'set:ComboBox3=1 preview? set:ComboBox1=5 preview? type:Edit7=0 preview? click:Button1 closebox' \
    '--set ComboBox3=1 --set ComboBox1=5 --set Edit7=0'
  local drawings
  drawings=$(grep '^# preview: drawing ' "$out/$scenario/run$step.driver" | sort -u | wc -l)
  [ "$drawings" -eq 2 ] || fail "the preview did not change with the end kind (distinct drawings: $drawings)"
  expect '# preview: message 矢印の長さを入力して下さい'
  expect 'message: 矢印の長さを入力して下さい'
  unchanged JWC_TEMP.TXT
  unchanged k479.dat
}

# The drafter's view of the preview: a chain at 1:100 whose narrow spans do not
# fit their values, magnified by the wheel, moved by a drag, fitted again by a
# double click; the view stays while a setting changes (the overall dimension,
# which widens the drawing) and back; OK then draws what k482-headless draws.
scenario-chain-preview-zoomed-and-fitted-again() {
  begin chain-preview-zoomed-and-fitted-again "$chain_sample"
  driver_options='--arg /chain'
  run 'set:ComboBox3=1 preview? wheel:5@200,150 preview? drag:200,150>120,110 preview?
    dblclick:40,250 preview? wheel:5@200,150 preview? set:CheckBox5=1 preview?
    set:CheckBox5=0 preview? set:CheckBox5=1 dblclick:40,250 preview? click:Button1' \
    '--chain --set ComboBox3=1 --set CheckBox5=1'
  local h
  mapfile -t h < <(sed -n 's/^# preview: drawing //p' "$out/$scenario/run$step.driver")
  if [ ${#h[@]} -ne 8 ]; then
    fail "expected eight drawings in the preview, saw ${#h[@]}"
    return
  fi
  local fitted=${h[0]} zoomed=${h[1]} dragged=${h[2]} refitted=${h[3]} rezoomed=${h[4]}
  local overall=${h[5]} back=${h[6]} overall_fitted=${h[7]}
  [ "$zoomed" != "$fitted" ] || fail "the wheel did not magnify the preview"
  [ "$dragged" != "$zoomed" ] || fail "the drag did not move the preview"
  [ "$refitted" = "$fitted" ] || fail "the double click did not fit the drawing again"
  [ "$rezoomed" = "$zoomed" ] || fail "the same turn of the wheel magnified otherwise"
  [ "$overall" != "$rezoomed" ] || fail "the preview did not follow the overall dimension"
  [ "$overall" != "$overall_fitted" ] || fail "a change of the settings fitted the drawing again"
  [ "$back" = "$zoomed" ] || fail "the view did not stay where it was through a change and back"
  rewritten
}

# Scenarios named on the command line must exist: a mistyped name would otherwise
# run nothing and pass.
for name in "${only[@]}"; do
  declare -F "scenario-$name" >/dev/null || { echo "e2e: no scenario named $name" >&2; exit 2; }
done

# Each scenario once; a scenario that fails is tried once more from fresh folders
# (a Wine process that stalls at start is not the program's fault), and only a
# second failure counts.
for s in \
    scenario-ok-defaults-with-text-style \
    scenario-ok-check-fails-then-corrected \
    scenario-first-run-asks-for-the-text-style \
    scenario-radio-group-check-focuses-the-group \
    scenario-typing-stops-at-the-limit \
    scenario-cancel-button \
    scenario-escape-cancels \
    scenario-alt-n-cancels \
    scenario-close-box-cancels \
    scenario-alt-f4-cancels \
    scenario-system-menu-close-cancels \
    scenario-alt-y-presses-ok \
    scenario-enter-in-an-edit-box-presses-ok \
    scenario-enter-in-the-help-memo-presses-ok \
    scenario-tab-reaches-ok-then-cancel \
    scenario-zero-length-dimension-is-refused \
    scenario-every-control-changed \
    scenario-settings-in-code-page-932 \
    scenario-second-run-shows-saved-settings-at-saved-position \
    scenario-no-host-file \
    scenario-quick-mode-draws-as-the-windows-ok \
    scenario-quick-mode-without-settings-opens-the-window \
    scenario-quick-mode-with-shift-opens-the-window \
    scenario-quick-mode-confirms-a-zero-length-dimension \
    scenario-repeating-launcher-draws-in-quick-mode \
    scenario-chain-through-the-window \
    scenario-single-run-leaves-the-chain-settings-alone \
    scenario-quick-chain-draws-as-the-windows-ok \
    scenario-chain-launcher-draws-a-quick-chain \
    scenario-preview-follows-the-controls \
    scenario-chain-preview-zoomed-and-fitted-again; do
  if ((${#only[@]})) && [[ " ${only[*]} " != *" ${s#scenario-} "* ]]; then continue; fi
  scenario_failures=0
  "$s"
  if [ $scenario_failures -ne 0 ]; then
    echo "  (trying $scenario once more)"
    scenario_failures=0
    "$s"
  fi
  failures=$((failures + scenario_failures))
done

if [ -s "$out/window.bmp" ] && command -v convert >/dev/null; then
  convert "$out/window.bmp" "$out/window.png"
fi

if [ $failures -ne 0 ]; then
  echo "e2e: $failures check(s) failed; transcripts and folders are in $out"
  exit 1
fi
echo "e2e: every scenario gave the same files and the same transcript through the window and headless"
