#!/bin/sh
# Starts the game of a Windows build under Wine, in the build's own prefix.
# On a display it plays there until the player quits. Without one it starts a
# virtual display, runs the game on it, saves a screenshot of the main window
# into the build folder (screenshots/play.png) and closes the game as a user
# would.
#   run-game.sh BUILD_FOLDER
set -eu
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
bin="$build/bin"
prefix="$build/wineprefix"
log="$build/wine-game.log"
if [ ! -f "$bin/Quarnel.exe" ]; then
    echo "$bin/Quarnel.exe is not built." >&2
    exit 1
fi
export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"

# The prefix with its font replacements; a virtual display when there is none.
tools/wine-session.sh start "$prefix"
trap 'tools/wine-session.sh stop "$prefix"' EXIT

if [ -n "${DISPLAY:-}" ]; then
    echo "Starting the game on $DISPLAY (Wine's messages go to $log)."
    (cd "$bin" && wine Quarnel.exe) >"$log" 2>&1 </dev/null || true
    exit 0
fi

DISPLAY=$(cat "$prefix/.quarnel-display")
export DISPLAY
mkdir -p "$build/screenshots"
echo "No display: running the game on the virtual display $DISPLAY."
status=0
(cd "$bin" && wine quarnel_driver.exe "$(winepath -w "$bin")\\" \
    "$(winepath -w "$build/screenshots")\\play.bmp") >"$log" 2>&1 </dev/null || status=$?
cat "$log"
[ "$status" -eq 0 ] || exit "$status"
/usr/bin/python3 tools/bmp_to_png.py "$build/screenshots/play.bmp" "$build/screenshots/play.png"
