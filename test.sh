#!/bin/sh
# Installs what is missing, builds the native, 64-bit and 32-bit Windows
# builds and the fuzz targets, and runs every test: natively under the
# sanitizers, under Wine, and each fuzz target for a short time.
#
# The Windows tests drive the real program and spend most of their time
# waiting for it; the 32-bit build, the fuzz build and the native and fuzz
# tests run beside them at the lowest priority, so that the program has the
# processor whenever it wants it and the time it waits is not lost.
set -eu
cd "$(dirname "$0")"
self="$(pwd)/$(basename "$0")"
jobs=$(nproc)
stamp() { echo "== $(date +%H:%M:%S) $*"; }
build() {
    stamp "building $1"
    cmake --preset "$1"
    cmake --build --preset "$1" -j "$jobs"
}

if [ "${1:-}" = "--beside-the-windows-tests" ]; then
    build win32
    build fuzz
    stamp "native tests"
    ctest --preset native -j "$jobs"
    stamp "fuzz tests"
    ctest --preset fuzz -j "$jobs"
    exit 0
fi

tools/install-deps.sh
for preset in native win64; do
    build "$preset"
done
tools/check-sources.sh

beside=build/beside-the-windows-tests.log
nice -n 19 "$self" --beside-the-windows-tests >"$beside" 2>&1 &
beside_pid=$!
stamp "Windows tests"
windows=0
ctest --preset win64 -j "$jobs" || windows=$?
others=0
wait "$beside_pid" || others=$?
stamp "Windows tests done; the builds and tests beside them:"
cat "$beside"
stamp "done"
[ "$windows" -eq 0 ] && [ "$others" -eq 0 ]
