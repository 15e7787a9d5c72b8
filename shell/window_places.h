#pragma once
// The decisions around the window table that need no window: where a window
// whose rectangle was saved opens again, what is kept of a window's
// rectangle, and the menu states the shell sets before the table view sets
// its own.

#include <span>

#include "toolbox/types.h"
#include "views/menu_states.h"

// Where a window whose rectangle was saved opens again: nowhere new (move
// false) when none was saved (top 0); at (10, 40) when its saved top-left
// lies off the screen.
struct WindowPlace {
    bool move;
    int left;
    int top;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};
WindowPlace RestoredWindowPlace(const Rect& saved, const Rect& screen);

// Where a side window opens when it has no saved place: wholly on the screen
// and clear of the other open windows where the screen has room. Beside the
// table window, in the first strip that holds it clear of the others (the
// strip to its right, below it, to its left, above it), else over the table
// at the screen's right edge; along a strip the first such place from the
// table's top or left edge. Failing these, the first clear place on the
// screen from the top, and in a row from the right. Where no place is clear,
// the place in those strips that covers the open windows least, the first on
// a tie.
Rect FirstWindowPlace(int width, int height, const Rect& table, const Rect& screen, std::span<const Rect> open);

// What the profile keeps of a window's screen rectangle: the table window's
// is moved to the origin, so its place is never restored.
Rect RectToSave(const Rect& windowRect, int slot);

struct ShellMenuInputs {
    bool gameStarted;
    bool linkConnected;
    bool remoteClient;       // this program is a client of a remote organizer
    bool organizerRunning;
    bool tableView;          // the table window holds a view, which sets the rest
    bool superSmallCards;
    bool ruleNotes;
    bool tableWaitsForNew = false;  // the table can go on only by New (after the cemetery or a series' end)
};
void ShellMenuStates(MenuStates& menus, const ShellMenuInputs& in);
