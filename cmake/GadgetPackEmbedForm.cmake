# Compiles a stored form text into a program, so the program carries its
# form and opens no file:
#
#   gadgetpack_embed_form(<target> <form file> [SYMBOL <name>] [NAMESPACE <ns>])
#
# defines `const char* const <name>` (inside namespace <ns> when given) in a
# generated source added to <target>, and a header "<name>.h" declaring it on
# the target's include path. The name defaults to the form file's base name
# followed by "Text" (Mainfrm.form gives MainfrmText). The source is made
# again whenever the form text changes. The program registers the text for
# its form class before creating the form:
#
#   RegisterFormText(TMainForm::StaticClass(), MainfrmText);

include_guard(GLOBAL)

function(gadgetpack_embed_form target form)
  # Beside this file, wherever the function is called from: in the tree, in
  # a program that includes the tree, or installed.
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedForm.cmake)
  cmake_parse_arguments(E "" "SYMBOL;NAMESPACE" "" ${ARGN})
  if(E_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "gadgetpack_embed_form: unknown arguments ${E_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "gadgetpack_embed_form: ${target} is not a target")
  endif()
  get_filename_component(input ${form} ABSOLUTE)
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "gadgetpack_embed_form: the form text ${input} does not exist")
  endif()
  get_filename_component(name ${form} NAME)
  get_filename_component(base ${form} NAME_WE)
  if(NOT E_SYMBOL)
    set(E_SYMBOL ${base}Text)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/gadgetpack_forms/${target})
  set(cpp ${dir}/${E_SYMBOL}.cpp)
  set(header ${dir}/${E_SYMBOL}.h)
  add_custom_command(OUTPUT ${cpp} ${header}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DNAME=${name} -DOUTPUT=${cpp} -DHEADER=${header}
            -DNAMESPACE=${E_NAMESPACE} -DSYMBOL=${E_SYMBOL} -P ${script}
    DEPENDS ${input} ${script}
    COMMENT "Embedding ${name}")
  target_sources(${target} PRIVATE ${cpp} ${header})
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
