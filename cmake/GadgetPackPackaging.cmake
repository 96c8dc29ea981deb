# `cpack -G DEB` in the build folder makes one Debian package of the same
# install: the libraries with their headers and packages, and the two
# programs with their menu entries. The libraries are static, so the package
# depends on the development packages of what they link.

get_property(debian_depends GLOBAL PROPERTY GADGETPACK_DEBIAN_DEPENDS)
list(REMOVE_DUPLICATES debian_depends)
# The programs draw their text with these faces.
list(APPEND debian_depends fonts-dejavu-core)
string(REPLACE ";" ", " debian_depends "${debian_depends}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gadgetpack)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The gadget pack developers")
set(CPACK_PACKAGE_CONTACT "The gadget pack developers <maintainers@gadgetpack.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "visual components (knob, LED displays, meters, balloon hints, clock) for C++")
set(CPACK_PACKAGE_DESCRIPTION
  "A rotary knob, fourteen-segment LED displays, pie and bar meters, balloon
hint windows and an analog clock, with the small form-based class library
they run on (SDL2 windows, FreeType text). Static libraries, headers, a CMake
package and a pkg-config module, and the demonstration programs dialshow and
tickshow.")
set(CPACK_RESOURCE_FILE_LICENSE ${GADGETPACK_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${debian_depends}")
# The SDL backend loads SDL2 when a program asks for it (VCL_BACKEND=sdl).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
include(CPack)
