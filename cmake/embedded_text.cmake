# Writes a C++ source that holds the bytes of one file as a function returning a
# std::string_view, so that a text kept in its own file (the summary page's style and
# script) is part of the program without being read at run time. Every byte is written as
# an escape, so the text comes out exactly as it is in the file, whatever it holds.
#
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DHEADER=dir/header.h -DFUNCTION=Name
#         -P cmake/embedded_text.cmake
foreach(variable INPUT OUTPUT HEADER FUNCTION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "embedded_text.cmake needs -D${variable}=...")
  endif()
endforeach()
file(RELATIVE_PATH name ${CMAKE_CURRENT_LIST_DIR}/.. ${INPUT})
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR length "${hex_length} / 2")
# 32 bytes to a line of the literal, each byte as \xNN.
string(REGEX REPLACE "(................................................................)"
       "\\1\"\n    \"" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
file(WRITE ${OUTPUT}
"// Generated at build time from ${name} by cmake/embedded_text.cmake; not to be edited.
#include \"${HEADER}\"

namespace orx {

std::string_view ${FUNCTION}() {
  return {\"${escaped}\",
          ${length}};
}

}  // namespace orx
")
