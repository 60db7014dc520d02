# The public header carries the version as macros (VLMX_VERSION_MAJOR, _MINOR, _PATCH and the
# text VLMX_VERSION) for programs compiled against it; the soname, vlmx.pc, the CMake package,
# the jar and the assembly take theirs from project(). A configure whose two differ stops here,
# so no build ships a header that names another version than its library.
file(STRINGS ${PROJECT_SOURCE_DIR}/api/c/vlmx.h vlmx_version_lines
  REGEX "^#define VLMX_VERSION(_MAJOR|_MINOR|_PATCH)? ")
set(vlmx_header_version "")
foreach(part MAJOR MINOR PATCH)
  string(REGEX MATCH "#define VLMX_VERSION_${part} ([0-9]+)" found "${vlmx_version_lines}")
  list(APPEND vlmx_header_version "${CMAKE_MATCH_1}")
endforeach()
list(JOIN vlmx_header_version "." vlmx_header_version)
string(REGEX MATCH "#define VLMX_VERSION \"([^\"]*)\"" found "${vlmx_version_lines}")
set(vlmx_header_version_text "${CMAKE_MATCH_1}")
if(NOT vlmx_header_version STREQUAL PROJECT_VERSION OR
   NOT vlmx_header_version_text STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "api/c/vlmx.h names version ${vlmx_header_version} (VLMX_VERSION "
    "\"${vlmx_header_version_text}\") but the project is ${PROJECT_VERSION}: change both together")
endif()

# The soname's number: before 1.0 a new minor version may change the interface, so the soname
# carries major.minor (libvlmx.so.0.1) and a program built for 0.1 never loads a 0.2; from 1.0
# on the major number alone, which changes with the interface.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(VLMX_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
else()
  set(VLMX_SOVERSION ${PROJECT_VERSION_MAJOR})
endif()
