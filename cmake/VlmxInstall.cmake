# What `cmake --install <build> [--prefix P]` puts under the prefix:
#   include/vlmx/vlmx.h                   the one public header
#   lib/libvlmx.so.0.1.0, .so.0.1, .so    the library, its soname and the link for linkers
#   lib/pkgconfig/vlmx.pc                 for pkg-config (relocatable: paths from its own place)
#   lib/cmake/vlmx/                       find_package(vlmx) giving the target vlmx::vlmx
#   share/java/vlmx-0.1.0.jar, vlmx.jar   the Java binding (VLMX_JAVA)
#   lib/mono/vlmx/vlmxapi2010.dll(.config) the managed library; the config maps its native
#                                         library to the installed libvlmx.so.0.1 (VLMX_DOTNET)
#   libexec/vlmx/vlmx-testserver          the stand-in server, for developing against
include(CMakePackageConfigHelpers)

install(TARGETS vlmx EXPORT vlmxTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/api/c/vlmx.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vlmx)

# pkg-config: the prefix is found from the .pc file's own directory, so the tree can move.
file(RELATIVE_PATH vlmx_pc_prefix "/root/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/root")
string(REGEX REPLACE "/$" "" vlmx_pc_prefix "${vlmx_pc_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/vlmx.pc.in ${PROJECT_BINARY_DIR}/vlmx.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vlmx.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(vlmx_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vlmx)
install(EXPORT vlmxTargets NAMESPACE vlmx:: DESTINATION ${vlmx_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/vlmxConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vlmxConfig.cmake INSTALL_DESTINATION ${vlmx_cmake_dir})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vlmxConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vlmxConfig.cmake ${PROJECT_BINARY_DIR}/vlmxConfigVersion.cmake
  DESTINATION ${vlmx_cmake_dir})

if(VLMX_JAVA)
  install_jar(vlmx-java DESTINATION ${CMAKE_INSTALL_DATADIR}/java)
endif()

if(VLMX_DOTNET)
  set(vlmx_mono_dir ${CMAKE_INSTALL_LIBDIR}/mono/vlmx)
  install(FILES $<TARGET_FILE_DIR:vlmx>/vlmxapi2010.dll DESTINATION ${vlmx_mono_dir})
  # mono resolves DllImport("vlmx") through the assembly's .config; the installed library's
  # path is known only at install time (--prefix may differ from the configured prefix).
  install(CODE "
    set(lib \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libvlmx.so.${VLMX_SOVERSION}\")
    set(config \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${vlmx_mono_dir}/vlmxapi2010.dll.config\")
    message(STATUS \"Installing: \${config}\")
    file(WRITE \"\${config}\" \"<configuration>\\n  <dllmap dll=\\\"vlmx\\\" target=\\\"\${lib}\\\" />\\n</configuration>\\n\")
  ")
endif()

install(TARGETS vlmx-testserver RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vlmx)
