#!/bin/sh
# Two rules the compiler does not enforce:
# - Win32 stays out of the portable code: only *_win.cpp files, the win/
#   folders and the Windows-side directories may include <windows.h>.
# - Includes run one way, down the rooms listed below: a room may include
#   its own headers and those of rooms on lower lines, never a room on its
#   own line or above it.
set -eu
cd "$(dirname "$0")/.."
bad=$(grep -rlE '#include\s*<windows\.h>' toolbox records engine doko organizer schafkopf skat program 2>/dev/null |
      grep -vE '(_win\.(cpp|h)$|/win/)' || true)
if [ -n "$bad" ]; then
    echo "Win32 included by portable sources:" >&2
    echo "$bad" >&2
    exit 1
fi

# The rooms, lowest first; rooms on one line stand side by side.
rooms='toolbox
records
engine
doko
skat schafkopf
organizer
program
media cardfaces
views
window_services testing
windows
shell
tools resources'

dirs=$(printf '%s\n' "$rooms" | tr ' ' '\n')
upward=$(
    # shellcheck disable=SC2086
    grep -rnoE '#include\s*"[a-z_]+/' $dirs --include='*.h' --include='*.cpp' 2>/dev/null |
    awk -v rooms="$rooms" '
        BEGIN {
            n = split(rooms, lines, "\n")
            for (i = 1; i <= n; i++) {
                m = split(lines[i], names, " ")
                for (j = 1; j <= m; j++) level[names[j]] = i
            }
        }
        {
            file = $0; sub(/:.*/, "", file)
            room = file; sub(/\/.*/, "", room)
            target = $0; sub(/.*"/, "", target); sub(/\/$/, "", target)
            if (target != room && (target in level) && level[target] >= level[room])
                print file " includes " target "/"
        }' | sort -u
)
if [ -n "$upward" ]; then
    echo "Includes that run up the rooms (see the layout in README.md):" >&2
    printf '%s\n' "$upward" >&2
    exit 1
fi
