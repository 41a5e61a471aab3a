#!/usr/bin/env bash
# Writes the text files of the release into OUT in the form a Windows user's
# programs read them; the repository keeps them as UTF-8 so that they stay
# readable in review.
#
#   dist/convert.sh OUT
#
# k482.bat, k482-renzoku.bat, k482-chokuretsu.bat
#               code page 932: the host is a Japanese program and reads its
#               launchers in that code page, as does cmd.exe on a Japanese system.
# README-*.txt  UTF-8 with a byte-order mark: Notepad shows them correctly on
#               every Windows, whatever the system's code page.
# LICENSE       ASCII.
# Every line ends in CR LF, the last one included.
set -euo pipefail
dist=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$dist/.." && pwd)
out=$1
mkdir -p "$out"

# Line ends to CR LF whatever the checkout did to them; a missing final line
# end is added. A byte-order mark at the start is dropped (convert adds its own).
crlf() {
  LC_ALL=C awk 'NR == 1 { sub(/^\357\273\277/, "") } { sub(/\r$/, ""); printf "%s\r\n", $0 }' "$1"
}

# encode SOURCE ENCODING: the file's text in ENCODING, CR LF line ends.
encode() {
  case $2 in
    cp932) crlf "$1" | iconv -f UTF-8 -t CP932 ;;
    utf8-bom) printf '\357\273\277' && crlf "$1" | iconv -f UTF-8 -t UTF-8 ;;
    ascii) crlf "$1" | iconv -f UTF-8 -t ASCII ;;
  esac
}

# cp932_faults SOURCE: a line for each character of SOURCE that code page 932
# lacks; for each whose second byte there is 0x5E or 0x7C (タ is 83 5E, ポ 83
# 7C), on any line: cmd.exe reads a launcher byte by byte and takes that byte
# for its own ^ or |, even in a REM line (other second bytes, 0x5C among them as
# in ソ and 表, it leaves alone; its other signs, % & < >, lie below 0x40, where
# no second byte falls); and for each % ^ | & < > of its own in a REM line.
# Nothing when there is none. The launchers' memo and directives are REM lines,
# which cmd.exe does not leave alone: it expands % on every line before it sees
# the REM (a %~ there ends the batch file), a ^ ending the first word after REM
# joins the next line to the comment, and & | < > are where it splits and
# redirects commands, which a REM has not always kept it from (COMMAND.COM ran
# what followed them). The command lines keep them: "%~dp0k482.exe" needs its %.
# A REM line is one cmd.exe runs as REM: after any spaces, tabs, @ (as in @REM)
# and , ; = (which cmd.exe skips before a command), the letters REM in any case,
# followed by the end of the line or by an ASCII character other than a letter,
# a digit or _ (cmd.exe ends a built-in command's name at a space and also at
# signs, as in echo.); REMARK or REM2 is the name of a program, not a REM. The
# template's launcher-cp932.cmake refuses the same, in the same words.
cp932_faults() {
  local name=${1#"$root"/} entry line utf8 escaped point distinct="" form char
  local -a characters forms
  local -A index=()
  # One line for each character beyond ASCII: its line, its UTF-8 bytes (hex,
  # and as printf escapes) and its code point; "bad" for a byte that starts no
  # UTF-8 sequence; "sign" for one of % ^ | & < > in a REM line.
  mapfile -t characters < <(crlf "$1" | od -An -tx1 -v | LC_ALL=C awk '
    BEGIN { for (i = 0; i < 256; i++) value[sprintf("%02x", i)] = i }
    { for (i = 1; i <= NF; i++) b[n++] = $i }
    # rem_line(I): whether the line that starts at byte I is a REM line.
    function rem_line(i,   v) {
      while (i < n && (b[i] == "20" || b[i] == "09" || b[i] == "40" || b[i] == "2c" || b[i] == "3b" || b[i] == "3d")) i++
      if (i + 2 >= n || (b[i] != "52" && b[i] != "72") || (b[i + 1] != "45" && b[i + 1] != "65") ||
          (b[i + 2] != "4d" && b[i + 2] != "6d")) return 0
      if (i + 3 == n) return 1
      v = value[b[i + 3]]
      return v < 128 && !(v >= 48 && v <= 57 || v >= 65 && v <= 90 || v >= 97 && v <= 122 || v == 95)
    }
    END {
      line = 1
      rem = rem_line(0)
      for (i = 0; i < n;) {
        v = value[b[i]]
        if (v < 128) {
          if (v == 10) { line++; rem = rem_line(i + 1) }
          else if (rem && (v == 37 || v == 94 || v == 124 || v == 38 || v == 60 || v == 62)) print line, "sign", b[i]
          i++
          continue
        }
        length_ = v >= 194 && v < 224 ? 2 : v >= 224 && v < 240 ? 3 : v >= 240 && v < 245 ? 4 : 1
        point = length_ == 2 ? v % 32 : length_ == 3 ? v % 16 : v % 8
        utf8 = b[i]; escaped = "\\x" b[i]
        for (k = 1; k < length_; k++) {
          f = i + k < n ? value[b[i + k]] : 0
          if (f < 128 || f >= 192) { length_ = 1; break }
          point = point * 64 + f % 64; utf8 = utf8 b[i + k]; escaped = escaped "\\x" b[i + k]
        }
        if (length_ == 1) { print line, "bad", b[i]; i++; continue }
        printf "%d %s %s %04X\n", line, utf8, escaped, point
        i += length_
      }
    }')
  # Each character's form in code page 932, all in one run of iconv, one a line:
  # -c leaves out what code page 932 lacks, and that line stays empty (no second
  # byte is 0x0A).
  for entry in "${characters[@]}"; do
    read -r line utf8 escaped point <<<"$entry"
    if [ "$utf8" != bad ] && [ "$utf8" != sign ] && [ -z "${index[$utf8]+known}" ]; then
      index[$utf8]=${#index[@]}
      distinct+="$escaped\\n"
    fi
  done
  # shellcheck disable=SC2059 # the escapes are the characters
  mapfile -t forms < <(printf "$distinct" | iconv -c -f UTF-8 -t CP932 2>/dev/null |
    od -An -tx1 -v | tr -s ' \n' '  ' | sed 's/ 0a/\n/g')
  for entry in "${characters[@]}"; do
    read -r line utf8 escaped point <<<"$entry"
    if [ "$utf8" = bad ]; then
      echo "$name:$line: byte 0x${escaped^^} is not UTF-8"
      continue
    fi
    if [ "$utf8" = sign ]; then
      # shellcheck disable=SC2059 # the escape is the sign
      printf -v char "\\x$escaped"
      echo "$name:$line: \"$char\" in a REM line; cmd.exe acts on it even there"
      continue
    fi
    # shellcheck disable=SC2059
    printf -v char "$escaped"
    form=${forms[${index[$utf8]}]:-}
    form=${form// /}
    form=${form^^}
    case $form in
      '') echo "$name:$line: \"$char\" (U+$point) has no code page 932 form" ;;
      ??5E) echo "$name:$line: \"$char\" is 0x${form:0:2} 0x5E in code page 932; cmd.exe reads its second byte 0x5E as \"^\"" ;;
      ??7C) echo "$name:$line: \"$char\" is 0x${form:0:2} 0x7C in code page 932; cmd.exe reads its second byte 0x7C as \"|\"" ;;
    esac
  done
}

# convert SOURCE NAME ENCODING: written beside the target first and moved over it
# when complete, so that a text the encoding cannot hold leaves no file behind.
# A launcher with a character code page 932 lacks, or one cmd.exe would misread
# there, is refused with its lines, and the one an earlier run wrote is removed.
convert() {
  local target=$out/$2 faults
  if [ "$3" = cp932 ]; then
    faults=$(cp932_faults "$1")
    if [ -n "$faults" ]; then
      rm -f "$target"
      echo "$faults" >&2
      echo "convert: ${1#"$root"/} not written in code page 932" >&2
      exit 1
    fi
  fi
  if ! encode "$1" "$3" >"$target.partial"; then
    rm -f "$target.partial"
    echo "convert: $1 cannot be written as $3" >&2
    exit 1
  fi
  mv "$target.partial" "$target"
}

convert "$dist/k482.bat" k482.bat cp932
convert "$dist/k482-renzoku.bat" k482-renzoku.bat cp932
convert "$dist/k482-chokuretsu.bat" k482-chokuretsu.bat cp932
convert "$dist/README-ja.txt" README-ja.txt utf8-bom
convert "$dist/README-en.txt" README-en.txt utf8-bom
convert "$root/LICENSE" LICENSE ascii
