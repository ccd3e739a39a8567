# Sourced by the benchmarks of the real Norvalex.exe under Wine: their common
# arguments [BUILD_DIR] [WORK_DIR] [DIST_DIR...] into build, work (default a
# new folder /tmp/norvalex-bench-NAME.*) and dists (default the build's dist
# folder), RUNS into runs (default 3), and the build of the benchmark program
# and the program.
#   . "$root/tools/gui-bench-setup.sh" NAME "$@"
bench_name=$1
shift
build=${1:-$root/build/win}
work=${2:-$(mktemp -d "/tmp/norvalex-bench-$bench_name.XXXXXX")}
shift $(($# < 2 ? $# : 2))
dists=("$@")
runs=${RUNS:-3}
[ ${#dists[@]} -gt 0 ] || dists=("$build/dist")

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DNORVALEX_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target preview_gui_bench Norvalex >/dev/null
