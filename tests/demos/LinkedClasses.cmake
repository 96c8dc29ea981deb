# Checks which classes a program carries, from its symbol table: each name in
# PRESENT must be defined in it and none in ABSENT (";"-separated C++ names,
# matched against the demangled symbols). A program that carries a class its
# forms never name pays for it in size and start-up for nothing.
execute_process(COMMAND ${NM} -C --defined-only ${PROGRAM}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read the symbols of ${PROGRAM}: ${error}")
endif()
foreach(name IN LISTS PRESENT)
  string(FIND "${symbols}" "${name}::" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} does not carry ${name}, which its form needs")
  endif()
endforeach()
foreach(name IN LISTS ABSENT)
  string(FIND "${symbols}" "${name}::" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} carries ${name}, which its form never names")
  endif()
endforeach()
