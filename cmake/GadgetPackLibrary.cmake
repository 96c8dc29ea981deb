# How the tree lays out its libraries, so every one carries the same usage
# requirements and a name that cannot clash with a program that includes
# the pack as a subproject.
#
#   gadgetpack_add_library(<name> [INTERNAL] <sources>...)
#
# makes the static library gadgetpack_<name>, its alias GadgetPack::<name>
# (the name to link against, in the tree and installed alike) and records it
# for installation. Code includes the pack's headers by their path from the
# top of the tree ("knob/RotaryKnob.h"), both here and installed, and needs
# C++20, so both are public requirements. An INTERNAL library (the demo
# programs' forms, say) is for the tree's own programs and is not installed.

include_guard(GLOBAL)
include(GNUInstallDirs)

set(GADGETPACK_INCLUDE_SUBDIR gadgetpack)

function(gadgetpack_add_library name)
  cmake_parse_arguments(L "INTERNAL" "" "" ${ARGN})
  set(target gadgetpack_${name})
  add_library(${target} STATIC ${L_UNPARSED_ARGUMENTS})
  add_library(GadgetPack::${name} ALIAS ${target})
  # A program may link the pack into a shared library of its own.
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${name}
    POSITION_INDEPENDENT_CODE ON)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${GADGETPACK_SOURCE_DIR}>)
  if(NOT L_INTERNAL)
    target_include_directories(${target} PUBLIC
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${GADGETPACK_INCLUDE_SUBDIR}>)
    set_property(GLOBAL APPEND PROPERTY GADGETPACK_LIBRARIES ${target})
  endif()
endfunction()

# The umbrella targets, made once every folder has laid out its libraries:
# GadgetPack::vcl is the whole class library with its backends,
# GadgetPack::GadgetPack that and every component.
function(gadgetpack_add_umbrellas)
  get_property(libraries GLOBAL PROPERTY GADGETPACK_LIBRARIES)
  set(vcl_libraries ${libraries})
  list(FILTER vcl_libraries INCLUDE REGEX "^gadgetpack_vcl_")

  add_library(gadgetpack_vcl INTERFACE)
  add_library(GadgetPack::vcl ALIAS gadgetpack_vcl)
  set_target_properties(gadgetpack_vcl PROPERTIES EXPORT_NAME vcl)
  target_link_libraries(gadgetpack_vcl INTERFACE ${vcl_libraries})

  add_library(gadgetpack INTERFACE)
  add_library(GadgetPack::GadgetPack ALIAS gadgetpack)
  set_target_properties(gadgetpack PROPERTIES EXPORT_NAME GadgetPack)
  target_link_libraries(gadgetpack INTERFACE ${libraries})
endfunction()
