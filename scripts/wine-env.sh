# Sourced by the scripts that run Windows programs under Wine: one prefix of our
# own, the Japanese ANSI code page, and no debug chatter.
#
# WINEPREFIX  defaults to build-windows/wineprefix of this checkout.
# LC_ALL      ja_JP.UTF-8 for Wine only: its ANSI code page becomes 932, as on a
#             Japanese Windows. Wine opens non-ASCII file names only when that
#             Linux locale exists; where the system lacks it, it is compiled
#             beside the prefix (LOCPATH).
k482_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$k482_root/build-windows/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No .NET or HTML engine: nothing here needs them, and Wine would offer to
# download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8'; then
  export LOCPATH=$WINEPREFIX.locale
fi

k482_wine_binary() {
  if [ -x /usr/lib/wine/wine64 ]; then
    echo /usr/lib/wine/wine64
  elif command -v wine64 >/dev/null; then
    command -v wine64
  else
    command -v wine
  fi
}

# Runs a Windows program (or a Wine tool such as wineboot) with the Japanese
# locale; the shell itself keeps its own.
k482_wine() {
  env LC_ALL=ja_JP.UTF-8 "$(k482_wine_binary)" "$@"
}

k482_wineserver_wait() {
  local server
  server="$(dirname "$(k482_wine_binary)")/wineserver"
  [ -x "$server" ] || server=wineserver
  "$server" -w 2>/dev/null || true
}
