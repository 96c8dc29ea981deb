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

# Finds a package the libraries link, and records it so that the installed
# package configuration finds it again (find_dependency) and the pkg-config
# file requires it under its pkg-config name:
#
#   gadgetpack_find_package(<package> [OPTIONAL] [CONFIG] PKG_CONFIG <module>
#                           DEBIAN <package> [COMPONENTS <component>...])
#
# DEBIAN names the Debian package with its headers, which the pack's own
# Debian package depends on; PKG_CONFIG and DEBIAN may each name several,
# separated by spaces or commas. A library that links a package found any other
# way would build here and fail to link in a user's program, so every library
# dependency goes through this. OPTIONAL records the package only when it is
# found.
function(gadgetpack_find_package package)
  cmake_parse_arguments(D "OPTIONAL;CONFIG" "PKG_CONFIG;DEBIAN" "COMPONENTS" ${ARGN})
  if(NOT D_PKG_CONFIG OR NOT D_DEBIAN)
    message(FATAL_ERROR "gadgetpack_find_package(${package}): PKG_CONFIG and DEBIAN are both needed")
  endif()
  set(args ${package})
  if(D_CONFIG)
    list(APPEND args CONFIG)
  endif()
  if(D_COMPONENTS)
    list(APPEND args COMPONENTS ${D_COMPONENTS})
  endif()
  if(D_OPTIONAL)
    find_package(${args})
  else()
    find_package(${args} REQUIRED)
  endif()
  if(${package}_FOUND)
    # One entry per package, its arguments joined by spaces.
    string(REPLACE ";" " " call "${args}")
    set_property(GLOBAL APPEND PROPERTY GADGETPACK_DEPENDENCIES "${call}")
    # Either may name several, separated by spaces or commas.
    string(REGEX REPLACE "[ ,]+" ";" modules "${D_PKG_CONFIG}")
    string(REGEX REPLACE "[ ,]+" ";" debian "${D_DEBIAN}")
    set_property(GLOBAL APPEND PROPERTY GADGETPACK_PKG_CONFIG_REQUIRES ${modules})
    set_property(GLOBAL APPEND PROPERTY GADGETPACK_DEBIAN_DEPENDS ${debian})
  endif()
  # The package's variables and imported targets, for the calling folder.
  foreach(variable ${package}_FOUND ${package}_INCLUDE_DIRS ${package}_LIBRARIES)
    set(${variable} "${${variable}}" PARENT_SCOPE)
  endforeach()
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
