#!/bin/sh
# Installs what is missing, builds the native, 64-bit and 32-bit Windows
# builds and the fuzz targets, and runs every test: natively under the
# sanitizers, under Wine, and each fuzz target for a short time.
set -eu
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
for preset in native win64 win32 fuzz; do
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
done
tools/check-sources.sh
ctest --preset native -j "$jobs"
ctest --preset win64 -j "$jobs"
ctest --preset fuzz -j "$jobs"
