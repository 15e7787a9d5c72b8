#!/bin/sh
# Installs what the build and the tests need on a Debian 12 machine (as root),
# skipping the download when everything is there already.
set -eu
packages="cmake make g++ libgtest-dev googletest mingw-w64 wine wine64 xvfb xauth
          fonts-liberation python3 python3-pil espeak-ng clang libclang-rt-dev"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    # shellcheck disable=SC2086
    apt-get install -y --no-install-recommends $missing
fi
