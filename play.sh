#!/bin/sh
# Installs what is missing, builds the Windows program and starts it under
# Wine: on your display, or on a virtual one when there is none.
set -eu
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset win64
cmake --build --preset win64 -j "$(nproc)"
if [ ! -f build/win64/bin/Quarnel.exe ]; then
    echo "The game program is not built yet; the libraries and their tests are."
    exit 0
fi
exec tools/run-game.sh build/win64
