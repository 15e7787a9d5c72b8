#!/bin/sh
# Keeps Win32 out of the portable code: only *_win.cpp files, the win/
# folders and the Windows-side directories may include <windows.h>.
set -eu
cd "$(dirname "$0")/.."
bad=$(grep -rlE '#include\s*<windows\.h>' toolbox engine doko organizer schafkopf skat 2>/dev/null |
      grep -vE '(_win\.(cpp|h)$|/win/)' || true)
if [ -n "$bad" ]; then
    echo "Win32 included by portable sources:" >&2
    echo "$bad" >&2
    exit 1
fi
