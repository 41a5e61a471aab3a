# Writes the launcher in code page 932, the form the host and cmd.exe on a
# Japanese system read it in. The build runs it on the launcher configure_file
# filled in (UTF-8, CR LF):
#
#   cmake -DICONV=iconv -DUTF8=launcher-utf8.bat -DOUT=my-tool.bat -DNAME=launcher.bat
#         -DPACKAGES=build-folder -DPACKAGE=my-tool -P launcher-cp932.cmake
#
# It fails, naming each line of NAME and the character, when the text holds
#   - a character code page 932 has no form for: iconv would stop there;
#   - a character whose second byte in code page 932 is 0x5E or 0x7C (タ is 0x83
#     0x5E, ポ 0x83 0x7C), on any line: cmd.exe reads the text byte by byte and
#     takes that byte for its own ^ or |, even in a REM line. Other second bytes,
#     0x5C among them (ソ, 表), cmd.exe leaves alone; its other signs, % & < >,
#     lie below 0x40, where no second byte falls;
#   - one of % ^ | & < > of its own (a single byte) in a REM line. cmd.exe
#     expands % on every line before it sees the REM (a %~ there ends the batch
#     file), a ^ ending the first word after REM joins the next line to the
#     comment, and & | < > are where it splits and redirects commands, which a
#     REM has not always kept it from (COMMAND.COM ran what followed them). The
#     memo and the directives the host reads are REM lines, so they hold none of
#     them. The command lines keep them: "%~dp0my-tool.exe" needs its %.
# A REM line is one cmd.exe runs as REM: after any spaces, tabs, @ (as in @REM)
# and , ; = (which cmd.exe skips before a command), the letters REM in any case,
# followed by the end of the line or by an ASCII character other than a letter,
# a digit or _ (cmd.exe ends a built-in command's name at a space and also at
# signs, as in echo.); REMARK or REM2 is the name of a program, not a REM.
#
# On any of these it writes nothing and removes what an earlier build left: OUT;
# every zip CPack wrote for the project into PACKAGES (PACKAGE-*.zip, the name
# CPack gives it with any version), which holds the earlier launcher; and CPack's
# working folder there, _CPack_Packages, which holds copies of both (CPack makes
# it anew each time it packs). The package target then has no launcher to pack,
# and no old zip stands in the build folder to be shipped for a new one.
cmake_minimum_required(VERSION 3.25)
foreach(var ICONV UTF8 OUT NAME PACKAGES PACKAGE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "launcher-cp932.cmake: -D${var}=... missing")
  endif()
endforeach()

# refuse(MESSAGE...): removes what an earlier build left (see above) and fails
# with the MESSAGE strings run together, saying what it removed.
function(refuse)
  list(JOIN ARGV "" message)
  # The folder and name are taken as they are, not as a pattern: a build folder
  # may well be called "build [old]".
  string(REGEX REPLACE "([[*?])" "[\\1]" earlier_zips "${PACKAGES}/${PACKAGE}-")
  file(GLOB zips LIST_DIRECTORIES false "${earlier_zips}*.zip")
  set(removed "")
  set(earlier "${OUT}" ${zips} "${PACKAGES}/_CPack_Packages")
  foreach(file IN LISTS earlier)
    if(EXISTS "${file}")
      file(REMOVE_RECURSE "${file}")
      get_filename_component(file "${file}" NAME)
      list(APPEND removed "${file}")
    endif()
  endforeach()
  file(REMOVE "${OUT}.partial")
  if(removed)
    list(JOIN removed ", " removed)
    string(APPEND message "; removed what an earlier build left: ${removed}")
  endif()
  message(FATAL_ERROR "${message}")
endfunction()

get_filename_component(written "${OUT}" NAME)
if(NOT EXISTS "${UTF8}" OR IS_DIRECTORY "${UTF8}")
  refuse("${written} not written: ${UTF8} cannot be read")
endif()

# The character's bytes (hex, as file(READ HEX) gives them) in code page 932,
# cp932_<hex> for each character once; "none" when it has no form there.
set(one_character "${OUT}.character")
function(cp932_of utf8_hex text)
  if(DEFINED cp932_${utf8_hex})
    return()
  endif()
  file(WRITE "${one_character}" "${text}")
  execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${one_character}"
                  OUTPUT_FILE "${one_character}.cp932" RESULT_VARIABLE status ERROR_QUIET)
  set(bytes none)
  if(status EQUAL 0)
    file(READ "${one_character}.cp932" bytes HEX)
  endif()
  set(cp932_${utf8_hex} ${bytes} PARENT_SCOPE)
endfunction()

# rem_line(AT): is_rem is TRUE when the line that starts at AT (in hex, as
# file(READ HEX) gives it: two digits a byte, lower case) is a REM line, as the
# header says.
function(rem_line at)
  while(TRUE)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    if(NOT byte MATCHES "^(20|09|40|2c|3b|3d)$")
      break()
    endif()
    math(EXPR at "${at} + 2")
  endwhile()
  string(SUBSTRING "${hex}" ${at} 8 word)
  set(is_rem FALSE)
  if(word MATCHES "^(52|72)(45|65)(4d|6d)(..)?$")
    set(is_rem TRUE)
    if(CMAKE_MATCH_4 MATCHES "^(3[0-9]|4[1-9a-f]|5[0-9a]|5f|6[1-9a-f]|7[0-9a]|[89a-f].)$")
      set(is_rem FALSE)
    endif()
  endif()
  set(is_rem ${is_rem} PARENT_SCOPE)
endfunction()

# Walk the text one UTF-8 character at a time, counting lines.
file(READ "${UTF8}" hex HEX)
string(LENGTH "${hex}" end)
set(at 0)
set(line 1)
rem_line(0)
set(report "")
set(faults 0)
# fault(TEXT): one line of the report (a string, not a list: the texts hold ;).
macro(fault text)
  string(APPEND report "${text}\n")
  math(EXPR faults "${faults} + 1")
endmacro()
while(at LESS end)
  string(SUBSTRING "${hex}" ${at} 2 lead)
  math(EXPR byte "0x${lead}")
  if(byte LESS 128)
    math(EXPR at "${at} + 2")
    if(lead STREQUAL "0a")
      math(EXPR line "${line} + 1")
      rem_line(${at})
    elseif(is_rem AND lead MATCHES "^(25|5e|7c|26|3c|3e)$")
      string(ASCII ${byte} sign)
      fault("${NAME}:${line}: \"${sign}\" in a REM line; cmd.exe acts on it even there")
    endif()
    continue()
  endif()
  # The sequence's length from its first byte, its code point from all of them.
  if(byte GREATER_EQUAL 194 AND byte LESS 224)
    set(length 2)
    math(EXPR point "${byte} & 31")
  elseif(byte GREATER_EQUAL 224 AND byte LESS 240)
    set(length 3)
    math(EXPR point "${byte} & 15")
  elseif(byte GREATER_EQUAL 240 AND byte LESS 245)
    set(length 4)
    math(EXPR point "${byte} & 7")
  else()
    set(length 1)
  endif()
  set(valid TRUE)
  foreach(k RANGE 1 3)
    if(k LESS length)
      math(EXPR next "${at} + 2 * ${k}")
      string(SUBSTRING "${hex}" ${next} 2 follow)
      if(follow STREQUAL "")
        set(valid FALSE)
        break()
      endif()
      math(EXPR follow "0x${follow}")
      if(follow LESS 128 OR follow GREATER_EQUAL 192)
        set(valid FALSE)
        break()
      endif()
      math(EXPR point "(${point} << 6) | (${follow} & 63)")
    endif()
  endforeach()
  if(length EQUAL 1 OR NOT valid)
    string(TOUPPER "${lead}" lead)
    fault("${NAME}:${line}: byte 0x${lead} is not UTF-8; keep ${NAME} in UTF-8")
    math(EXPR at "${at} + 2")
    continue()
  endif()

  math(EXPR width "2 * ${length}")
  string(SUBSTRING "${hex}" ${at} ${width} utf8)
  math(EXPR offset "${at} / 2")
  # (file(READ) can give a byte more than LIMIT asks for.)
  file(READ "${UTF8}" text OFFSET ${offset} LIMIT ${length})
  string(SUBSTRING "${text}" 0 ${length} text)
  cp932_of(${utf8} "${text}")
  if(cp932_${utf8} STREQUAL "none")
    math(EXPR point "${point}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${point}" 2 -1 point)
    string(TOUPPER "${point}" point)
    string(LENGTH "${point}" digits)
    if(digits LESS 4)
      math(EXPR missing "4 - ${digits}")
      string(REPEAT "0" ${missing} pad)
      string(PREPEND point "${pad}")
    endif()
    fault("${NAME}:${line}: \"${text}\" (U+${point}) has no code page 932 form")
  elseif(cp932_${utf8} MATCHES "^(..)(5e|7c)$")
    string(TOUPPER "${CMAKE_MATCH_1}" first)
    string(TOUPPER "${CMAKE_MATCH_2}" second)
    set(as "^")
    if(second STREQUAL "7C")
      set(as "|")
    endif()
    fault("${NAME}:${line}: \"${text}\" is 0x${first} 0x${second} in code page 932; cmd.exe reads its second byte 0x${second} as \"${as}\"")
  endif()
  math(EXPR at "${at} + ${width}")
endwhile()
file(REMOVE "${one_character}" "${one_character}.cp932")

if(faults)
  # One fault a line, as they are (message(FATAL_ERROR) would fold them).
  string(STRIP "${report}" report)
  message(NOTICE "${report}")
  refuse("${written} not written: ${NAME} holds ${faults} character(s) "
         "that code page 932 or cmd.exe cannot take (above)")
endif()

# Written beside the target and moved over it when complete.
execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${UTF8}"
                OUTPUT_FILE "${OUT}.partial" RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  refuse("${written} not written: iconv could not write ${NAME} in code page 932: ${error}")
endif()
file(RENAME "${OUT}.partial" "${OUT}")
