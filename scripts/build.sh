#!/usr/bin/env bash
# Configures and builds one of the builds: "win" (everything, mingw-w64),
# "native" (the portable core, libvantoul.so and vantoul with ASan/UBSan and
# libFuzzer targets) or "dist" (libvantoul.so, vantoul and their Debian
# package as they are installed: Release, no sanitizers).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
case "${1:-win}" in
  win)
    [ -f build/win/build.ninja ] ||
      cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
    cmake --build build/win
    ;;
  native)
    [ -f build/native/build.ninja ] ||
      CC=clang CXX=clang++ cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DNORVALEX_SANITIZE=ON -DNORVALEX_FUZZ=ON >/dev/null
    cmake --build build/native
    ;;
  dist)
    [ -f build/dist/build.ninja ] ||
      CC=clang CXX=clang++ cmake -S . -B build/dist -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX=/usr -DNORVALEX_DIST=ON >/dev/null
    cmake --build build/dist
    ;;
  *) echo "usage: $0 win|native|dist" >&2; exit 2 ;;
esac
# One CTest file over the builds made so far, so that `cd build && ctest` runs
# the tests of every build made (or of the one there is) with one summary line.
subdirs=()
for b in native dist win; do
  [ -f "build/$b/CTestTestfile.cmake" ] && subdirs+=("\"$b\"")
done
printf 'subdirs(%s)\n' "${subdirs[*]}" >build/CTestTestfile.cmake
