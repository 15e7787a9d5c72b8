#!/bin/sh
# Starts or stops the Wine session that the Windows tests of one build share:
# a prefix inside the build folder, a virtual display and a persistent
# wineserver, so that each test does not pay Wine's start-up.
#   wine-session.sh start|stop PREFIX
set -eu
action=$1
export WINEPREFIX=$2
export WINEARCH=win64
export WINEDEBUG=-all
# A crashing test program ends at once instead of waiting in the debugger.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe=d"
display_file="$WINEPREFIX/.quarnel-display"
xvfb_pid_file="$WINEPREFIX/.quarnel-xvfb.pid"

# Windows are left to the window manager of the player's display; the
# virtual display has none.
managed=Y

start_display() {
    if [ -n "${DISPLAY:-}" ]; then
        return
    fi
    managed=N
    # Xvfb takes a free display itself and writes its number, so that
    # sessions started side by side never share one.
    number_file="$display_file.number"
    rm -f "$number_file"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    echo $! > "$xvfb_pid_file"
    i=0
    while [ ! -s "$number_file" ] && [ $i -lt 100 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    n=$(tr -dc 0-9 < "$number_file")
    rm -f "$number_file"
    echo ":$n" > "$display_file"
    DISPLAY=":$n"
    export DISPLAY
}

case "$action" in
start)
    mkdir -p "$WINEPREFIX"
    start_display
    # Persistent from the start, so every later wine process joins this server.
    wineserver -p >/dev/null 2>&1 || true
    if [ -f "$WINEPREFIX/system.reg" ]; then
        # Start the prefix's services here, with no terminal, so no test's
        # output pipe is ever held open by them.
        wineboot >/dev/null 2>&1 || true
    else
        wineboot -i >/dev/null 2>&1 || true
    fi
    # Arial and Courier New are drawn with the Liberation fonts; no sound
    # driver, so tests never wait for an audio device; Wine draws the window
    # frames itself; and on the virtual display it waits for no window
    # manager when a window shows, hides or takes the focus (a managed window
    # there makes every test several times slower).
    # Written at every start, so older prefixes get the same settings.
    cat > "$WINEPREFIX/quarnel.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Courier New"="Liberation Mono"

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"=""

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
REG
    printf '"Managed"="%s"\n' "$managed" >> "$WINEPREFIX/quarnel.reg"
    wine regedit /S "$WINEPREFIX/quarnel.reg" >/dev/null 2>&1 || true
    ;;
stop)
    wineserver -k 2>/dev/null || true
    if [ -f "$xvfb_pid_file" ]; then
        kill "$(cat "$xvfb_pid_file")" 2>/dev/null || true
        rm -f "$xvfb_pid_file" "$display_file"
    fi
    ;;
*)
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
    ;;
esac
