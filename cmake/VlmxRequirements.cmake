# Every header and library the build needs from the system is looked for here, at configure
# time, so that a missing one stops the configure with the Debian package that brings it
# instead of a compile or link error later. All that is missing is named at once.
include(CheckIncludeFileCXX)

# header | library to link ("" for none: GSSAPI is loaded at run time) | Debian package
set(vlmx_required_system
  "zlib.h|z|zlib1g-dev"
  "openssl/rc4.h||libssl-dev"
  "gssapi/gssapi.h||libkrb5-dev"
  "krb5/krb5.h||libkrb5-dev")

set(vlmx_missing "")
set(vlmx_missing_packages "")
foreach(entry IN LISTS vlmx_required_system)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 header)
  list(GET entry 1 library)
  list(GET entry 2 package)
  string(MAKE_C_IDENTIFIER "VLMX_HAVE_${header}" have)
  check_include_file_cxx(${header} ${have})
  if(NOT ${have})
    # Not kept: the next configure, after the package is installed, looks again.
    unset(${have} CACHE)
    list(APPEND vlmx_missing "${header} (${package})")
    list(APPEND vlmx_missing_packages ${package})
  endif()
  if(library)
    find_library(VLMX_LIBRARY_${library} ${library})
    if(NOT VLMX_LIBRARY_${library})
      unset(VLMX_LIBRARY_${library} CACHE)
      list(APPEND vlmx_missing "lib${library}.so (${package})")
      list(APPEND vlmx_missing_packages ${package})
    endif()
  endif()
endforeach()

# libcrypto of OpenSSL 3 gives core its RC4 keystream.
find_package(OpenSSL 3 QUIET COMPONENTS Crypto)
if(NOT OPENSSL_FOUND)
  list(APPEND vlmx_missing "libcrypto of OpenSSL 3 (libssl-dev)")
  list(APPEND vlmx_missing_packages libssl-dev)
endif()

if(VLMX_TESTS)
  find_package(GTest QUIET)
  if(NOT GTEST_FOUND OR NOT TARGET GTest::gmock)
    list(APPEND vlmx_missing "GoogleTest and GoogleMock (libgtest-dev, libgmock-dev), or configure with -DVLMX_TESTS=OFF")
    list(APPEND vlmx_missing_packages libgtest-dev libgmock-dev)
  endif()
endif()

# The benchmarks are built when Google Benchmark is there (AUTO, the default); ON requires it.
set(VLMX_BENCH AUTO CACHE STRING "Build the benchmarks: ON, OFF or AUTO (when Google Benchmark is found)")
set_property(CACHE VLMX_BENCH PROPERTY STRINGS AUTO ON OFF)
set(vlmx_build_bench OFF)
if(VLMX_BENCH STREQUAL "AUTO" OR VLMX_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    set(vlmx_build_bench ON)
  elseif(NOT VLMX_BENCH STREQUAL "AUTO")
    list(APPEND vlmx_missing "Google Benchmark (libbenchmark-dev), or configure with -DVLMX_BENCH=AUTO")
    list(APPEND vlmx_missing_packages libbenchmark-dev)
  endif()
endif()

if(vlmx_missing)
  list(REMOVE_DUPLICATES vlmx_missing_packages)
  list(JOIN vlmx_missing "\n  " vlmx_missing)
  list(JOIN vlmx_missing_packages " " vlmx_missing_packages)
  message(FATAL_ERROR "missing from the system:\n  ${vlmx_missing}\n"
    "On Debian 12: apt-get install ${vlmx_missing_packages}")
endif()
