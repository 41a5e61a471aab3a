#!/usr/bin/env bash
# Checks the text files of a release folder (the output of dist/convert.sh, or
# an unpacked zip) in the form the host, cmd.exe and Notepad read them:
#
#   k482.bat      code page 932, every line ending in CR LF; a REM memo line
#                 first, "@echo off" second, then the directives #jww, #cd, #1
#                 to #4 (each with a prompt), #e, each at the start of its own
#                 line, then the command that runs k482.exe beside the launcher
#                 and waits for it; no character cmd.exe would act on in the
#                 REM lines
#   k482-renzoku.bat  the same with the host's repeat directive #hr before #e,
#                 and k482.exe run in quick mode (/q)
#   k482-chokuretsu.bat  the same with #3# (with a prompt) in place of #3 and #4,
#                 and k482.exe run as a chain in quick mode (/chain /q)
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

# ---- the launchers -------------------------------------------------------------------

# check_launcher NAME 'DIRECTIVES' COMMAND: NAME in code page 932, CR LF, saying
# what dist/NAME says: a REM memo first, "@echo off" second, then each directive
# of DIRECTIVES (the points, #1 to #4 and #3#, with a prompt) on a line of its
# own, in order, then COMMAND, the one line that runs k482.exe beside the
# launcher and waits for it.
check_launcher() {
  local name=$1 command=$3 bat=$dir/$1 decoded key line pattern what i
  local -a expected lines commands
  read -r -a expected <<<"$2"
  if [ ! -f "$bat" ]; then
    fault "$name: missing"
    return
  fi
  crlf_only "$bat" || fault "$name: not every line ends in CR LF"
  if ! decoded=$(iconv -f CP932 -t UTF-8 "$bat" 2>/dev/null); then
    fault "$name: not code page 932"
    return
  fi
  same_text <(printf '%s\n' "$decoded") "$root/dist/$name" ||
    fault "$name: does not say what dist/$name says"
  mapfile -t lines < <(printf '%s\n' "$decoded" | tr -d '\r')
  # The memo: a REM line with text, not a directive.
  [[ ${lines[0]:-} =~ ^[Rr][Ee][Mm]\ +[^#[:space:]] ]] || fault "$name: line 1 is not a REM memo: ${lines[0]:-}"
  # The host shows the batch window; the directives need not be echoed into it.
  [[ ${lines[1]:-} =~ ^@[Ee][Cc][Hh][Oo]\ +[Oo][Ff][Ff]\ *$ ]] || fault "$name: line 2 should be @echo off: ${lines[1]:-}"
  # The directives, in order, one per line from line 3; each point with a prompt.
  # A point directive that ends in # (#3#) asks for point after point; without
  # its second # it would be a plain #3 and the host would ask for one point.
  for i in "${!expected[@]}"; do
    key=${expected[$i]}
    line=${lines[$((i + 2))]:-}
    case $key in
      [1-9] | [1-9]#) pattern="^[Rr][Ee][Mm] #$key +[^[:space:]]" what="REM #$key and a prompt" ;;
      *) pattern="^[Rr][Ee][Mm] #$key *$" what="REM #$key" ;;
    esac
    [[ $line =~ $pattern ]] || fault "$name: line $((i + 3)) should be $what: $line"
  done
  # After #e: k482.exe from the launcher's folder, run so that the batch file
  # returns only when it has ended (a bare `start` would let the host read early).
  commands=("${lines[@]:$((${#expected[@]} + 2))}")
  [ "${commands[0]:-}" = "$command" ] || fault "$name: the line after #e should be $command: ${commands[0]:-}"
  local runs=0
  for line in "${commands[@]}"; do
    [[ $line == *'%~dp0k482.exe'* ]] && runs=$((runs + 1))
    if [[ ${line,,} =~ ^[[:space:]]*@?start([[:space:]]|$) ]] && [[ ! ${line,,} =~ [[:space:]]/w([[:space:]]|$) ]]; then
      fault "$name: a start without /w: $line"
    fi
  done
  [ "$runs" -eq 1 ] || fault "$name: k482.exe is not run exactly once after #e"
  # cmd.exe expands % and acts on ^ | & < > even in REM lines; the bytes, as
  # cmd.exe reads them, must hold none (a second byte of a double-byte
  # character can be | or ^).
  if LC_ALL=C grep -aiE $'^rem ' "$bat" | LC_ALL=C grep -q '[%^|&<>]'; then
    fault "$name: a REM line holds one of % ^ | & < >"
  fi
}

check_launcher k482.bat 'jww cd 1 2 3 4 e' '"%~dp0k482.exe"'
# The host starts the transformation again after each run (#hr) until the user
# ends it; /q draws each time with the saved settings, without the window.
check_launcher k482-renzoku.bat 'jww cd 1 2 3 4 hr e' '"%~dp0k482.exe" /q'
# A row: the first measured point, the dimension line's position, then the further
# measured points one after another (#3#); /chain draws them all on one line, and
# the repeat starts the next row.
check_launcher k482-chokuretsu.bat 'jww cd 1 2 3# hr e' '"%~dp0k482.exe" /chain /q'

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
