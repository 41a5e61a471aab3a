#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests run in (see wine-env.sh), once: the
# Japanese locale, `wineboot -i` (the first Wine process may hang without it),
# and a Japanese font behind the fonts the window names, so that its captions
# show as glyphs. Safe to run again; does nothing when the prefix is ready.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

ready=$WINEPREFIX/.k482-ready
[ -e "$ready" ] && exit 0

if [ -n "${LOCPATH:-}" ] && [ ! -e "$LOCPATH/ja_JP.UTF-8" ]; then
  mkdir -p "$LOCPATH"
  localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" 2>/dev/null || [ -e "$LOCPATH/ja_JP.UTF-8" ]
fi

mkdir -p "$WINEPREFIX"
k482_wine wineboot -i >/dev/null 2>&1 || true
k482_wineserver_wait

# Tahoma has no Japanese glyphs: Windows links it to a Japanese font, and so do
# we, to the Noto CJK font from Debian; the Japanese fonts the window and the
# message boxes name are replaced by it.
cjk=$(fc-list ':lang=ja' file 2>/dev/null | sed 's/: *$//' | grep -i 'NotoSansCJK-Regular' | head -n1 || true)
if [ -n "$cjk" ]; then
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  ln -sf "$cjk" "$WINEPREFIX/drive_c/windows/Fonts/$(basename "$cjk")"
  link="$(basename "$cjk"),Noto Sans CJK JP"
  reg=$(mktemp --suffix=.reg)
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
    for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
      printf '"%s"=hex(7):%s\r\n' "$face" "$(printf '%s\0\0' "$link" | iconv -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')"
    done
    printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for face in 'ＭＳ ゴシック' 'ＭＳ Ｐゴシック' 'MS Gothic' 'MS PGothic' 'MS UI Gothic' 'ＭＳ 明朝' 'MS Mincho' 'Meiryo' 'メイリオ' 'Yu Gothic UI'; do
      printf '"%s"="Noto Sans CJK JP"\r\n' "$face"
    done
  } | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
  k482_wine regedit /S "Z:${reg//\//\\}" >/dev/null 2>&1 || true
  k482_wineserver_wait
  rm -f "$reg"
fi
touch "$ready"
