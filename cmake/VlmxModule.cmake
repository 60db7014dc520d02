# One static library per subsystem folder. Sources are picked up by glob so that adding a file
# never needs a build-file edit; CONFIGURE_DEPENDS re-globs on every build.

set(VLMX_WARNINGS -Wall -Wextra -Wshadow -Wimplicit-fallthrough
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor> $<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>)
if(VLMX_WERROR)
  list(APPEND VLMX_WARNINGS -Werror)
endif()
if(VLMX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VLMX_FUZZ)
  # Coverage for libFuzzer in every library, not only in the fuzz target's own file.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# vlmx_add_module(<folder> [DEPENDS <module>...] [LIBS <system lib>...])
# Builds target vlmx_<folder> from every .cpp below <folder>/ (when there is one yet).
function(vlmx_add_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${name}/*.cpp")
  if(srcs)
    add_library(vlmx_${name} STATIC ${srcs})
  else()
    add_library(vlmx_${name} INTERFACE)
  endif()
  get_target_property(kind vlmx_${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
    target_compile_options(vlmx_${name} PRIVATE ${VLMX_WARNINGS})
  endif()
  target_include_directories(vlmx_${name} ${scope} ${PROJECT_SOURCE_DIR})
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(vlmx_${name} ${scope} vlmx_${dep})
  endforeach()
  if(ARG_LIBS)
    target_link_libraries(vlmx_${name} ${scope} ${ARG_LIBS})
  endif()
endfunction()

# vlmx_add_test_suite(<folder under tests/> LIBS <target>...)
# One test executable per subsystem from every .cpp below tests/<folder>/, registered with ctest.
function(vlmx_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_compile_options(test_${name} PRIVATE ${VLMX_WARNINGS})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(test_${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "VLMX_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
