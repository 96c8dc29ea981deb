# Turns a stored form text into a C++ source that defines it as a string
# constant, so the program carries its form and opens no file:
#   cmake -DINPUT=X.form -DOUTPUT=X.cpp -DNAMESPACE=ns -DSYMBOL=XText -P EmbedForm.cmake
file(READ "${INPUT}" text)
if(text MATCHES "\\)form\"")
  message(FATAL_ERROR "${INPUT} holds the raw string's closing delimiter")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Made from ${NAME} by EmbedForm.cmake; edit the form text, not this file.\n"
  "namespace ${NAMESPACE} {\n"
  "extern const char* const ${SYMBOL};\n"
  "const char* const ${SYMBOL} = R\"form(${text})form\";\n"
  "}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
