# Keeps a build tree small. A sanitizer build carries every test program with the whole library
# linked in, some GB of debug sections and archive copies; the test command builds three such
# trees, and a CI machine's disk may hold little more. Debug sections are written compressed
# (gdb and the sanitizers' symbolizers read them as they are), and the static libraries, which
# never leave the tree, are thin archives that point to their objects instead of copying them.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

check_cxx_compiler_flag(-gz VLMX_COMPILER_HAS_GZ)
check_linker_flag(CXX -gz VLMX_LINKER_HAS_GZ)
if(VLMX_COMPILER_HAS_GZ AND VLMX_LINKER_HAS_GZ)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
