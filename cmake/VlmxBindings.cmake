# The bindings, VLMX_JAVA and VLMX_DOTNET: AUTO (the default) builds each one when its tools are
# found and is decided again at every configure, so that installing the tools and configuring
# again brings the binding in; ON requires the tools (scripts/test asks for both) and OFF leaves
# the binding out. Configure prints one line per binding, on or off and why, with the Debian
# packages that bring a missing one. For the rest of the configure each option is a plain ON or
# OFF (a variable of this scope over the cached choice), so `if(VLMX_JAVA)` reads the decision.
#
# The tools are looked for where the user's shell finds them (PATH, and JAVA_HOME for the JDK),
# not in CMake's own list of system folders: the line names the javac or mono the user runs.
set(CMAKE_FIND_USE_CMAKE_SYSTEM_PATH FALSE)
find_package(Java 17 QUIET COMPONENTS Development)
find_program(VLMX_MCS mcs)
find_program(VLMX_MONO mono)
unset(CMAKE_FIND_USE_CMAKE_SYSTEM_PATH)

# vlmx_binding(<option> <name> <tools found> <what was found> <what is missing> <packages>)
function(vlmx_binding option name found what missing packages)
  set(${option} AUTO CACHE STRING "Build the ${name}: ON, OFF or AUTO (when its tools are found)")
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
  set(choice "$CACHE{${option}}")
  if(choice STREQUAL "AUTO" AND found)
    set(build ON)
    set(why "${what}")
  elseif(choice STREQUAL "AUTO")
    set(build OFF)
    set(why "no ${missing} (apt-get install ${packages})")
  elseif(choice AND found)
    set(build ON)
    set(why "${what}, ${option}=${choice}")
  elseif(choice)
    message(FATAL_ERROR "${option} is ${choice} but no ${missing} was found: on Debian 12, "
      "apt-get install ${packages} (or configure with -D${option}=AUTO or OFF)")
  else()
    set(build OFF)
    set(why "${option}=${choice}")
  endif()
  if(build)
    message(STATUS "${name}: on, ${why}")
  else()
    message(STATUS "${name}: off, ${why}")
  endif()
  set(${option} ${build} PARENT_SCOPE)
endfunction()

vlmx_binding(VLMX_JAVA "Java binding" "${Java_FOUND}"
  "JDK ${Java_VERSION_STRING} (${Java_JAVAC_EXECUTABLE})" "JDK 17" openjdk-17-jdk-headless)
set(vlmx_dotnet_missing "")
foreach(vlmx_tool mcs mono)
  string(TOUPPER ${vlmx_tool} vlmx_tool_var)
  if(NOT VLMX_${vlmx_tool_var})
    list(APPEND vlmx_dotnet_missing ${vlmx_tool})
  endif()
endforeach()
if(vlmx_dotnet_missing)
  set(vlmx_dotnet_found OFF)
else()
  set(vlmx_dotnet_found ON)
endif()
list(JOIN vlmx_dotnet_missing " or " vlmx_dotnet_missing)
vlmx_binding(VLMX_DOTNET ".NET binding" ${vlmx_dotnet_found} "mcs and mono (${VLMX_MCS}, ${VLMX_MONO})"
  "${vlmx_dotnet_missing}" "mono-mcs mono-runtime")
