# Turns a stored form text into a C++ source that defines it as a string
# constant, so the program carries its form and opens no file:
#   cmake -DINPUT=X.form -DOUTPUT=X.cpp -DSYMBOL=XText [-DNAMESPACE=ns] [-DHEADER=X.h]
#         [-DNAME=X.form] -P EmbedForm.cmake
# HEADER, when given, is written too: it declares the constant, for the code
# that registers the form text.
foreach(required INPUT OUTPUT SYMBOL)
  if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
    message(FATAL_ERROR "EmbedForm.cmake: -D${required}=... is missing")
  endif()
endforeach()
if(NOT SYMBOL MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
  message(FATAL_ERROR "EmbedForm.cmake: SYMBOL '${SYMBOL}' is not a C++ identifier")
endif()
if(NOT DEFINED NAME)
  get_filename_component(NAME "${INPUT}" NAME)
endif()
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "EmbedForm.cmake: the form text ${INPUT} does not exist")
endif()
file(READ "${INPUT}" text)
if(text MATCHES "\\)form\"")
  message(FATAL_ERROR "${INPUT} holds the raw string's closing delimiter")
endif()

set(open "")
set(close "")
if(DEFINED NAMESPACE AND NOT NAMESPACE STREQUAL "")
  set(open "namespace ${NAMESPACE} {\n")
  set(close "}\n")
endif()

# Written through a temporary file so that an unchanged form text leaves the
# source untouched and nothing is compiled again.
function(embed_form_write path content)
  file(WRITE "${path}.tmp" "${content}")
  file(COPY_FILE "${path}.tmp" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.tmp")
endfunction()

string(CONCAT source
  "// Made from ${NAME} by EmbedForm.cmake; edit the form text, not this file.\n"
  "${open}"
  "extern const char* const ${SYMBOL};\n"
  "const char* const ${SYMBOL} = R\"form(${text})form\";\n"
  "${close}")
embed_form_write("${OUTPUT}" "${source}")
if(DEFINED HEADER AND NOT HEADER STREQUAL "")
  string(CONCAT header
    "// Made from ${NAME} by EmbedForm.cmake: the stored form's text.\n"
    "#pragma once\n"
    "${open}"
    "extern const char* const ${SYMBOL};\n"
    "${close}")
  embed_form_write("${HEADER}" "${header}")
endif()
