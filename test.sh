#!/usr/bin/env bash
# Builds the configurations and runs every test: the native portable core,
# libvantoul.so and vantoul under ASan/UBSan (plus short fuzz runs), their
# Debian package from the dist build, and the Windows build under Wine, GUI
# tests included, on a private X display.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
scripts/install-deps.sh
scripts/build.sh native
scripts/build.sh dist
scripts/build.sh win
status=0
# One CTest run over both builds (build/CTestTestfile.cmake, written by
# scripts/build.sh), so that one summary line closes the output. The first
# Wine program of a prefix starts the prefix's service processes, which keep
# that program's standard output open until the prefix's last program has
# ended: CTest would wait for a finished test while others run. So they are
# started first, with no test's output, on the tests' display, and kept
# through the run: the prefix's server stays until it is stopped below, also
# when only native tests run for a while (a server that ends after an idle
# minute takes the services with it, and the next Wine test restarts them on
# its own output). The prefix is made first and a server left by the build is
# stopped, since a second one cannot start beside it. The desktop process too
# ends once no Wine program is left (between two tests, say), and the next
# test that shows a window starts it again on its own output: a Wine program
# that reads from a pipe nobody writes to lives through the run, and ends when
# the pipe is closed after it.
warm_up='export WINEPREFIX=$PWD/win/wineprefix
../scripts/wine-prefix.sh "$WINEPREFIX" </dev/null >/dev/null 2>&1 || true
wineserver -k </dev/null >/dev/null 2>&1 || true
wineserver -w </dev/null >/dev/null 2>&1 || true
wineserver -p </dev/null >/dev/null 2>&1 || true
win/wine-run.sh cmd /c exit </dev/null >/dev/null 2>&1 || true
exec 4> >(exec win/wine-run.sh cmd >/dev/null 2>&1)
ctest "$@" 4>&-
status=$?
exec 4>&-
exit $status'
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$warm_up" ctest \
  --output-on-failure --timeout 900 -j "$(nproc)" "$@") || status=$?
WINEPREFIX=$root/build/win/wineprefix wineserver -k 2>/dev/null || true
exit $status
