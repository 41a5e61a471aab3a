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

# Every window in one virtual desktop of a fixed size that Wine draws itself,
# title bars and close boxes included: no window manager is needed, and "centred
# on the screen" means the same place on every machine.
settings() {
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="1024x768"\r\n\r\n'
  [ -n "$cjk" ] || return 0
  # Tahoma has no Japanese glyphs, and Wine's edit controls do not fall back to a
  # linked font as Windows does: the fonts that the window and the message boxes
  # name are replaced by the Noto CJK font from Debian, which has both scripts.
  # The links serve what Wine draws itself.
  local link multi face
  link="$(basename "$cjk"),Noto Sans CJK JP"
  multi=$(printf '%s\0\0' "$link" | iconv -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
  for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
    printf '"%s"=hex(7):%s\r\n' "$face" "$multi"
  done
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for face in Tahoma 'ＭＳ ゴシック' 'ＭＳ Ｐゴシック' 'MS Gothic' 'MS PGothic' 'MS UI Gothic' \
              'ＭＳ 明朝' 'MS Mincho' 'Meiryo' 'メイリオ' 'Yu Gothic UI'; do
    printf '"%s"="Noto Sans CJK JP"\r\n' "$face"
  done
}

# Wine's Marlett draws the caption buttons; this Wine does not always find its
# own fonts, so the prefix gets a link.
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
for font in /usr/share/wine/fonts/marlett.ttf; do
  [ -e "$font" ] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/$(basename "$font")"
done

cjk=$(fc-list ':lang=ja' file 2>/dev/null | sed 's/: *$//' | grep -i 'NotoSansCJK-Regular' | head -n1 || true)
if [ -n "$cjk" ]; then
  ln -sf "$cjk" "$WINEPREFIX/drive_c/windows/Fonts/$(basename "$cjk")"
fi
reg=$(mktemp --suffix=.reg)
settings | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
k482_wine regedit /S "Z:${reg//\//\\}" >/dev/null 2>&1 || true
k482_wineserver_wait
rm -f "$reg"
touch "$ready"
