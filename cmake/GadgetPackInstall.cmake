# The pack as an installed library: headers at the paths code includes them
# by, the static libraries, a CMake package (GadgetPackConfig.cmake, its
# version file and the form-embedding function) and a pkg-config file.
# Everything is placed relative to the prefix, so the same install works
# under /usr, under /usr/local or in a directory of the user's choosing.

include_guard(GLOBAL)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(GADGETPACK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/GadgetPack)

# The libraries in the order a linker that reads static archives once needs
# them: every library before those it links.
function(gadgetpack_link_order out)
  get_property(libraries GLOBAL PROPERTY GADGETPACK_LIBRARIES)
  set(order)
  set(visited)
  # An explicit stack rather than recursion: CMake functions do not return
  # values, and the graph is small.
  foreach(root IN LISTS libraries)
    if(root IN_LIST visited)
      continue()
    endif()
    set(stack ${root})
    while(stack)
      list(GET stack -1 target)
      if(NOT target IN_LIST visited)
        list(APPEND visited ${target})
      endif()
      get_target_property(links ${target} LINK_LIBRARIES)
      set(pending)
      foreach(item IN LISTS links)
        if(TARGET "${item}")
          get_target_property(real ${item} ALIASED_TARGET)
          if(real)
            set(item ${real})
          endif()
          if(item IN_LIST libraries AND NOT item IN_LIST visited)
            set(pending ${item})
            break()
          endif()
        endif()
      endforeach()
      if(pending)
        list(APPEND stack ${pending})
      else()
        list(POP_BACK stack)
        if(NOT target IN_LIST order)
          list(APPEND order ${target})
        endif()
      endif()
    endwhile()
  endforeach()
  list(REVERSE order)
  set(${out} ${order} PARENT_SCOPE)
endfunction()

function(gadgetpack_install)
  get_property(libraries GLOBAL PROPERTY GADGETPACK_LIBRARIES)

  # Every header of every installed library, under include/gadgetpack/ at
  # its path from the top of the tree.
  set(headers)
  foreach(target IN LISTS libraries)
    get_target_property(dir ${target} SOURCE_DIR)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative ${GADGETPACK_SOURCE_DIR} ${header})
    get_filename_component(subdir ${relative} DIRECTORY)
    install(FILES ${header}
      DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${GADGETPACK_INCLUDE_SUBDIR}/${subdir}
      COMPONENT development)
  endforeach()

  install(TARGETS ${libraries} gadgetpack_vcl gadgetpack
    EXPORT GadgetPackTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
  install(EXPORT GadgetPackTargets
    NAMESPACE GadgetPack::
    DESTINATION ${GADGETPACK_CMAKE_DIR}
    COMPONENT development)

  # The configuration finds again every package the libraries link.
  get_property(dependencies GLOBAL PROPERTY GADGETPACK_DEPENDENCIES)
  list(REMOVE_DUPLICATES dependencies)
  set(GADGETPACK_FIND_DEPENDENCIES "")
  foreach(dependency IN LISTS dependencies)
    string(APPEND GADGETPACK_FIND_DEPENDENCIES "find_dependency(${dependency})\n")
  endforeach()
  configure_package_config_file(
    ${GADGETPACK_SOURCE_DIR}/cmake/GadgetPackConfig.cmake.in
    ${PROJECT_BINARY_DIR}/GadgetPackConfig.cmake
    INSTALL_DESTINATION ${GADGETPACK_CMAKE_DIR})
  write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/GadgetPackConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
  install(FILES
      ${PROJECT_BINARY_DIR}/GadgetPackConfig.cmake
      ${PROJECT_BINARY_DIR}/GadgetPackConfigVersion.cmake
      ${GADGETPACK_SOURCE_DIR}/cmake/GadgetPackEmbedForm.cmake
      ${GADGETPACK_SOURCE_DIR}/cmake/EmbedForm.cmake
    DESTINATION ${GADGETPACK_CMAKE_DIR}
    COMPONENT development)

  # pkg-config: the archives in link order, the packages they link, and the
  # form embedder's path for builds without CMake.
  gadgetpack_link_order(ordered)
  set(GADGETPACK_PC_LIBS "")
  set(system_libraries)
  foreach(target IN LISTS ordered)
    string(APPEND GADGETPACK_PC_LIBS " -l${target}")
    # Plain library names the archives link (the dynamic loader's, say),
    # which no pkg-config module brings.
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(item IN LISTS links)
      if(NOT TARGET "${item}" AND item MATCHES "^[A-Za-z0-9_+.-]+$")
        list(APPEND system_libraries ${item})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES system_libraries)
  foreach(library IN LISTS system_libraries)
    string(APPEND GADGETPACK_PC_LIBS " -l${library}")
  endforeach()
  get_property(requires GLOBAL PROPERTY GADGETPACK_PKG_CONFIG_REQUIRES)
  list(REMOVE_DUPLICATES requires)
  string(REPLACE ";" " " GADGETPACK_PC_REQUIRES "${requires}")
  set(pcdir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  # The prefix as seen from the .pc file: any absolute stand-in for the prefix
  # gives the same climb.
  file(RELATIVE_PATH GADGETPACK_PC_PREFIX /prefix/${pcdir} /prefix)
  string(REGEX REPLACE "/$" "" GADGETPACK_PC_PREFIX "${GADGETPACK_PC_PREFIX}")
  configure_file(${GADGETPACK_SOURCE_DIR}/cmake/gadgetpack.pc.in
    ${PROJECT_BINARY_DIR}/gadgetpack.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/gadgetpack.pc DESTINATION ${pcdir} COMPONENT development)

  install(FILES ${GADGETPACK_SOURCE_DIR}/LICENSE ${GADGETPACK_SOURCE_DIR}/CHANGELOG.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT development)
endfunction()
