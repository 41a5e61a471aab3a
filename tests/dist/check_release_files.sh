#!/usr/bin/env bash
# Checks the text files of a release folder (the output of dist/convert.sh, or
# an unpacked zip) in the form the host, cmd.exe and Notepad read them:
#
#   k482.bat      code page 932, every line ending in CR LF; a REM memo line
#                 first, then the directives #jww, #cd, #1 to #4 (each with a
#                 prompt), #e, each at the start of its own line, then the
#                 command that runs k482.exe beside the launcher and waits for
#                 it; no character cmd.exe would act on in the REM lines
#   README-*.txt  UTF-8 with a byte-order mark, CR LF
#   LICENSE       ASCII, CR LF
#
# and that each says exactly what its UTF-8 source in the repository says.
#
#   tests/dist/check_release_files.sh DIR
#
# Prints one line per fault and exits with 1 when there is any.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$1
faults=0

fault() {
  echo "  $*"
  faults=$((faults + 1))
}

# Every line, the last included, ends in CR LF, and no CR stands elsewhere.
crlf_only() {
  local f=$1 lf cr crlf
  lf=$(tr -cd '\n' <"$f" | wc -c)
  cr=$(tr -cd '\r' <"$f" | wc -c)
  crlf=$(LC_ALL=C grep -c $'\r$' "$f" || true)
  [ -s "$f" ] && [ "$(tail -c 2 "$f" | od -An -tx1 | tr -d ' ')" = 0d0a ] &&
    [ "$lf" -eq "$cr" ] && [ "$cr" -eq "$crlf" ]
}

# same_text DECODED SOURCE: the release's text, CRs and mark removed, is the source.
same_text() {
  cmp -s <(tr -d '\r' <"$1") <(sed '1s/^\xEF\xBB\xBF//' "$2" | tr -d '\r')
}

# ---- the launcher --------------------------------------------------------------------
bat=$dir/k482.bat
if [ ! -f "$bat" ]; then
  fault "k482.bat: missing"
else
  crlf_only "$bat" || fault "k482.bat: not every line ends in CR LF"
  if ! decoded=$(iconv -f CP932 -t UTF-8 "$bat" 2>/dev/null); then
    fault "k482.bat: not code page 932"
  else
    same_text <(printf '%s\n' "$decoded") "$root/dist/k482.bat" ||
      fault "k482.bat: does not say what dist/k482.bat says"
    mapfile -t lines < <(printf '%s\n' "$decoded" | tr -d '\r')
    # The memo: a REM line with text, not a directive.
    [[ ${lines[0]:-} =~ ^[Rr][Ee][Mm]\ +[^#[:space:]] ]] || fault "k482.bat: line 1 is not a REM memo: ${lines[0]:-}"
    # The directives, in order, one per line from line 2; the four points with a prompt.
    expected=(jww cd 1 2 3 4 e)
    for i in "${!expected[@]}"; do
      key=${expected[$i]}
      line=${lines[$((i + 1))]:-}
      case $key in
        [1-4]) pattern="^[Rr][Ee][Mm] #$key +[^[:space:]]" what="REM #$key and a prompt" ;;
        *) pattern="^[Rr][Ee][Mm] #$key *$" what="REM #$key" ;;
      esac
      [[ $line =~ $pattern ]] || fault "k482.bat: line $((i + 2)) should be $what: $line"
    done
    # After #e: k482.exe from the launcher's folder, run so that the batch file
    # returns only when it has ended (a bare `start` would let the host read early).
    commands=("${lines[@]:8}")
    runs=0
    for line in "${commands[@]}"; do
      [[ $line == *'"%~dp0k482.exe"'* ]] && runs=$((runs + 1))
      if [[ ${line,,} =~ ^[[:space:]]*@?start([[:space:]]|$) ]] && [[ ! ${line,,} =~ [[:space:]]/w([[:space:]]|$) ]]; then
        fault "k482.bat: a start without /w: $line"
      fi
    done
    [ "$runs" -eq 1 ] || fault "k482.bat: k482.exe is not run once, as \"%~dp0k482.exe\", after #e"
    # cmd.exe expands % and acts on ^ | & < > even in REM lines; the bytes, as
    # cmd.exe reads them, must hold none (a second byte of a double-byte
    # character can be | or ^).
    if LC_ALL=C grep -aiE $'^rem ' "$bat" | LC_ALL=C grep -q '[%^|&<>]'; then
      fault "k482.bat: a REM line holds one of % ^ | & < >"
    fi
  fi
fi

# ---- read-mes and licence ------------------------------------------------------------
for name in README-ja.txt README-en.txt LICENSE; do
  f=$dir/$name
  source=$root/dist/$name
  [ "$name" = LICENSE ] && source=$root/LICENSE
  if [ ! -f "$f" ]; then
    fault "$name: missing"
    continue
  fi
  crlf_only "$f" || fault "$name: not every line ends in CR LF"
  if [ "$name" = LICENSE ]; then
    iconv -f ASCII -t ASCII "$f" >/dev/null 2>&1 || fault "$name: not ASCII"
    same_text "$f" "$source" || fault "$name: does not say what $name says in the repository"
  else
    [ "$(head -c 3 "$f" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fault "$name: no UTF-8 byte-order mark"
    iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 || fault "$name: not UTF-8"
    same_text <(tail -c +4 "$f") "$source" || fault "$name: does not say what dist/$name says"
  fi
done

[ "$faults" -eq 0 ]
