#!/usr/bin/env bash
# check-installed.sh tree|pkgconfig|cmake|java|dotnet|configure
# tree installs the build (VLMX_BUILD_DIR) into a fresh VLMX_PREFIX. Each step but configure
# builds programs from the installed files alone, in its own folder below VLMX_WORK_DIR, and runs
# them against the installed stand-in server: the demo client through pkg-config and through
# find_package, a Java program and the Java example on the installed jar, a C# program and the
# C# example on the installed assembly. configure configures the sources as the README's
# configure without a preset does, first without the bindings' tools and then with them.
set -euo pipefail
step=$1
prefix=$VLMX_PREFIX
libdir=$prefix/$VLMX_LIBDIR
work=$VLMX_WORK_DIR/$step
standin=("bash" "$VLMX_SOURCE_DIR/scripts/with-standin" "$prefix/libexec/vlmx/vlmx-testserver")
here=$(cd "$(dirname "$0")" && pwd)
read -r -a sanitize <<<"${VLMX_SANITIZER_FLAGS:-}"
rm -rf "$work"
mkdir -p "$work"

# Runs the command given (a program and the words before its name) with the session of the
# stand-in: host, port, user, mainline, the mainline's repository and its file.
run_demo() {
  "$@" "$VLMX_HOST" "$VLMX_PORT" "$VLMX_USER" "$VLMX_MAINLINE" "$VLMX_MAINLINE" "$VLMX_FILE"
}
export -f run_demo

case $step in
tree)
  rm -rf "$prefix"
  "$VLMX_CMAKE" --install "$VLMX_BUILD_DIR" --prefix "$prefix" >"$work/install.log"
  (cd "$prefix" && find . | sort)
  for f in include/vlmx/vlmx.h "$VLMX_LIBDIR/libvlmx.so" "$VLMX_LIBDIR/pkgconfig/vlmx.pc" \
      "$VLMX_LIBDIR/cmake/vlmx/vlmxConfig.cmake" libexec/vlmx/vlmx-testserver; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
  done
  # The installed header's version macros, as the compiler sees them, name the library behind
  # the soname and the package's version. Before 1.0, when a minor version may change the
  # interface, the soname carries the minor number too.
  macros=$("$VLMX_CC" -E -dM -x c "$prefix/include/vlmx/vlmx.h")
  macro() { sed -n "s/^#define $1 //p" <<<"$macros"; }
  major=$(macro VLMX_VERSION_MAJOR) minor=$(macro VLMX_VERSION_MINOR) patch=$(macro VLMX_VERSION_PATCH)
  want_soname=libvlmx.so.$major
  [ "$major" != 0 ] || want_soname=libvlmx.so.$major.$minor
  soname=$(objdump -p "$libdir/libvlmx.so" | sed -n 's/^ *SONAME *//p')
  # The soname chain: the link for linkers, the soname and the file behind them.
  for check in \
      "soname|$soname|$want_soname" \
      "link for linkers|$(readlink "$libdir/libvlmx.so")|$soname" \
      "soname's link|$(readlink "$libdir/$soname")|libvlmx.so.$major.$minor.$patch" \
      "library file|$(readlink -f "$libdir/libvlmx.so" | sed 's|.*/||')|libvlmx.so.$major.$minor.$patch" \
      "vlmx.pc|$(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --modversion vlmx)|$major.$minor.$patch" \
      "VLMX_VERSION|$(macro VLMX_VERSION)|\"$major.$minor.$patch\""; do
    IFS='|' read -r what got want <<<"$check"
    [ "$got" = "$want" ] || { echo "version: $what is $got, the header says $want"; exit 1; }
  done
  echo "version: header, soname ($soname), library file and vlmx.pc all name $major.$minor.$patch"
  ;;
pkgconfig)
  # shellcheck disable=SC2046 # pkg-config's words are meant to split
  "$VLMX_CC" "${sanitize[@]}" -std=c99 -Wall -Wextra -pedantic -Werror \
    -o "$work/vlmx-demo" "$VLMX_SOURCE_DIR/examples/vlmx-demo.c" \
    $(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs vlmx)
  [ "$(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --modversion vlmx)" = 0.1.0 ]
  # A prefix outside the loader's path: the program is told where the library is.
  LD_LIBRARY_PATH=$libdir "${standin[@]}" bash -c 'run_demo "$0"' "$work/vlmx-demo"
  ;;
cmake)
  "$VLMX_CMAKE" -S "$here/consumer" -B "$work" -G "$VLMX_GENERATOR" \
    -DCMAKE_MAKE_PROGRAM="$VLMX_MAKE_PROGRAM" -DCMAKE_PREFIX_PATH="$prefix" \
    -DVLMX_DEMO_SOURCE="$VLMX_SOURCE_DIR/examples/vlmx-demo.c" \
    -DCMAKE_C_COMPILER="$VLMX_CC" -DCMAKE_C_FLAGS="${sanitize[*]}" \
    -DCMAKE_EXE_LINKER_FLAGS="${sanitize[*]}" >"$work/configure.log"
  "$VLMX_CMAKE" --build "$work" >"$work/build.log"
  # The imported target brings the library's place as the program's run path.
  "${standin[@]}" bash -c 'run_demo "$0"' "$work/vlmx-demo"
  ;;
java)
  jar=$prefix/share/java/vlmx.jar
  "$VLMX_JAVAC" -Xlint:all -Werror -cp "$jar" -d "$work" "$here/InstalledJava.java" \
    "$VLMX_SOURCE_DIR/examples/FirstSession.java"
  preload=()
  if [ -n "${VLMX_ASAN_RUNTIME:-}" ]; then
    preload=(env "LD_PRELOAD=$VLMX_ASAN_RUNTIME"
      "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
  fi
  # This test's program, then the example as its comment says to run it.
  "${standin[@]}" bash -c '"$@" InstalledJava && run_demo "$@" FirstSession' java \
    "${preload[@]}" "$VLMX_JAVA" -Xcheck:jni -Djava.library.path="$libdir" -cp "$jar:$work"
  ;;
dotnet)
  assembly_dir=$libdir/mono/vlmx
  for program in "$here/InstalledDotnet.cs" "$VLMX_SOURCE_DIR/examples/FirstSession.cs"; do
    "$VLMX_MCS" -nologo -warnaserror -r:"$assembly_dir/vlmxapi2010.dll" \
      -out:"$work/$(basename "$program" .cs).exe" "$program"
  done
  preload=()
  if [ -n "${VLMX_ASAN_RUNTIME:-}" ]; then
    # As the managed library's tests run under the sanitizer (tests/api/dotnet).
    preload=(env "LD_PRELOAD=$VLMX_ASAN_RUNTIME $libdir/libvlmx.so"
      "LSAN_OPTIONS=suppressions=$VLMX_MONO_LEAKS:print_suppressions=0")
  fi
  # No LD_LIBRARY_PATH: the assembly's .config names the installed library by its soname.
  MONO_PATH=$assembly_dir "${standin[@]}" bash -c \
    '"$@" "$0/InstalledDotnet.exe" && run_demo "$@" "$0/FirstSession.exe"' "$work" \
    "${preload[@]}" "$VLMX_MONO"
  ;;
configure)
  # A PATH without the bindings' tools, as on a system that lacks them (configure looks for
  # them on PATH and in JAVA_HOME): every other command of the PATH stays, the compilers'
  # assembler and linker included.
  hidden=$work/bin
  mkdir "$hidden"
  IFS=: read -r -a path_dirs <<<"$PATH"
  for dir in "${path_dirs[@]}"; do
    for tool in "$dir"/*; do
      name=${tool##*/}
      case $name in java | javac | jar | javadoc | javah | mcs | mono) continue ;; esac
      [ -e "$hidden/$name" ] || ln -s "$tool" "$hidden/$name"
    done
  done
  tree=$work/tree
  plain=("$VLMX_CMAKE" -G Ninja -S "$VLMX_SOURCE_DIR")
  env -u JAVA_HOME PATH="$hidden" "${plain[@]}" -B "$tree" >"$work/without-tools.log"
  # The tools come, and the same configure runs again in the same tree.
  "${plain[@]}" -B "$tree" >"$work/with-tools.log"
  binding_line() { sed -n "s/^-- $2: //p" "$work/$1.log"; }
  checks=(
    "without-tools|Java binding|off, no JDK 17 (apt-get install openjdk-17-jdk-headless)"
    "without-tools|.NET binding|off, no mcs or mono (apt-get install mono-mcs mono-runtime)")
  # The tools this build has are the ones the second configure finds.
  [ -z "${VLMX_JAVAC:-}" ] || checks+=("with-tools|Java binding|on, JDK *")
  [ -z "${VLMX_MCS:-}" ] || checks+=("with-tools|.NET binding|on, mcs and mono*")
  for check in "${checks[@]}"; do
    IFS='|' read -r log binding want <<<"$check"
    # shellcheck disable=SC2053 # want is a pattern
    [[ $(binding_line "$log" "$binding") == $want ]] ||
      { echo "configure $log: \"$binding: $(binding_line "$log" "$binding")\", wanted \"$want\""; exit 1; }
  done
  # A binding said to be on is built: the tree has its jar or assembly to make.
  for check in "${VLMX_JAVAC:+api/vlmx-[0-9.]*\.jar}" "${VLMX_MCS:+api/vlmxapi2010\.dll}"; do
    [ -z "$check" ] || grep -q "$check" "$tree/build.ninja" ||
      { echo "configure with-tools: the tree does not build $check"; exit 1; }
  done
  # Optimised, and without the tests, whose GoogleTest the README's packages do not bring.
  grep -q -- '-O3 .*core/' "$tree/compile_commands.json" ||
    { echo "configure: the library is not compiled with -O3"; exit 1; }
  ! grep -q 'test_core' "$tree/build.ninja" ||
    { echo "configure: the tree builds the tests"; exit 1; }
  # Asked for, a binding whose tools are missing stops the configure with its package.
  if env -u JAVA_HOME PATH="$hidden" "${plain[@]}" -B "$work/asked" -DVLMX_JAVA=ON \
      >"$work/asked.log" 2>&1; then
    echo "configure: VLMX_JAVA=ON without a JDK did not fail"; exit 1
  fi
  # CMake wraps the message's lines.
  tr -s ' \n' ' ' <"$work/asked.log" | grep -q 'apt-get install openjdk-17-jdk-headless' ||
    { cat "$work/asked.log"; echo "configure: VLMX_JAVA=ON without a JDK does not name its package"; exit 1; }
  grep -h 'binding: ' "$work/without-tools.log" "$work/with-tools.log"
  ;;
*)
  echo "unknown step: $step" >&2
  exit 2
  ;;
esac
