# Writes the launcher in code page 932, the form the host and cmd.exe on a
# Japanese system read it in. The build runs it on the launcher configure_file
# filled in (UTF-8, CR LF):
#
#   cmake -DICONV=iconv -DUTF8=launcher-utf8.bat -DOUT=my-tool.bat -DNAME=launcher.bat
#         -P launcher-cp932.cmake
#
# It fails, naming each line of NAME and the character, and writes nothing, when
# the text holds
#   - a character code page 932 has no form for: iconv would stop there;
#   - a character whose second byte in code page 932 is 0x5E or 0x7C (タ is 0x83
#     0x5E, ポ 0x83 0x7C): cmd.exe reads the text byte by byte and takes that byte
#     for its own ^ or |, even in a REM line.
# Other second bytes, 0x5C among them (ソ, 表), cmd.exe leaves alone there; its
# other signs, % & < >, lie below 0x40, where no second byte falls.
cmake_minimum_required(VERSION 3.25)
foreach(var ICONV UTF8 OUT NAME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "launcher-cp932.cmake: -D${var}=... missing")
  endif()
endforeach()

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

# Walk the text one UTF-8 character at a time, counting lines.
file(READ "${UTF8}" hex HEX)
string(LENGTH "${hex}" end)
set(at 0)
set(line 1)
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
    if(lead STREQUAL "0a")
      math(EXPR line "${line} + 1")
    endif()
    math(EXPR at "${at} + 2")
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

get_filename_component(written "${OUT}" NAME)
if(faults)
  # One fault a line, as they are (message(FATAL_ERROR) would fold them).
  string(STRIP "${report}" report)
  message(NOTICE "${report}")
  message(FATAL_ERROR "${written} not written: ${NAME} holds ${faults} character(s) "
                      "that code page 932 or cmd.exe cannot take (above)")
endif()

# Written beside the target and moved over it when complete.
execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${UTF8}"
                OUTPUT_FILE "${OUT}.partial" RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}.partial")
  message(FATAL_ERROR "${NAME}: iconv could not write it in code page 932: ${error}")
endif()
file(RENAME "${OUT}.partial" "${OUT}")
