# One static library per subsystem folder. Sources are picked up by glob so that adding a file
# never needs a build-file edit; CONFIGURE_DEPENDS re-globs on every build. A subfolder that
# is built only with an option (api/java) is left out of the glob and added by its owner.

set(VLMX_WARNINGS -Wall -Wextra -Wshadow -Wimplicit-fallthrough
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor> $<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>)
if(VLMX_WERROR)
  list(APPEND VLMX_WARNINGS -Werror)
endif()
if(VLMX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VLMX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(VLMX_FUZZ)
  # Coverage for libFuzzer in every library, not only in the fuzz target's own file.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# vlmx_add_module(<folder> [DEPENDS <module>...] [LIBS <system lib>...] [SKIP <subfolder>...])
# Builds target vlmx_<folder> from every .cpp below <folder>/ (when there is one yet), leaving
# out the subfolders named after SKIP (their owner adds them when they are built).
function(vlmx_add_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS;SKIP" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${name}/*.cpp")
  foreach(skip IN LISTS ARG_SKIP)
    list(FILTER srcs EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${name}/${skip}/")
  endforeach()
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

# Tests that need a Kerberos realm (a KDC started on loopback, or the system's GSSAPI library)
# carry the label kerberos instead of their suite's, so that `ctest -L unit` stays fast and
# needs no KDC. A test belongs here by its name.
set(VLMX_KERBEROS_TESTS "*LoopbackRealm*:*Kerberos*:GssapiTokenProvider.*")

# vlmx_add_test_suite(<name> [FOLDER <folder under tests/>] [SKIP <subfolder>...]
#                     LABEL <label> LIBS <target>...)
# One test executable test_<name> from every .cpp below tests/<folder>/ (tests/<name>/ by
# default) but the SKIP subfolders, registered with ctest under the label. Parameterised tests
# keep gtest's names (a name generator's, or the index), never a dump of the parameter.
function(vlmx_add_test_suite name)
  cmake_parse_arguments(ARG "" "FOLDER;LABEL" "LIBS;SKIP" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${name})
  endif()
  set(folder "${PROJECT_SOURCE_DIR}/tests/${ARG_FOLDER}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${folder}/*.cpp")
  foreach(skip IN LISTS ARG_SKIP)
    list(FILTER srcs EXCLUDE REGEX "^${folder}/${skip}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_compile_options(test_${name} PRIVATE ${VLMX_WARNINGS})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(test_${name}
    TEST_FILTER "-${VLMX_KERBEROS_TESTS}" NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "VLMX_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS ${ARG_LABEL} TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
  gtest_discover_tests(test_${name}
    TEST_FILTER "${VLMX_KERBEROS_TESTS}" NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "VLMX_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS kerberos TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()
