#pragma once
// What the Windows leaves of the table views share: the keyboard reaches the
// table through the main window, so a table makes it the active window before
// a key is handled and gives it the focus back when the focused item of the
// table is hidden or disabled; and the outline of a card dragged over the
// table, drawn inverted so the same outline drawn again takes it away.

#include <windows.h>

#include <cstdint>

#include "toolbox/types.h"

// Makes the main window the active window.
void ActivateMainWindow();
// Gives the keyboard focus back to the main window when no window of the
// table takes keys: also from a table button or closed list that a click
// left it on. Not while a list is just opening (it is not yet open).
void KeepKeysOnTable(HWND table);

// The mouse of a table that drags cards: its window procedure hands it every
// mouse move, left button down and up, and the loss of the mouse.
class TableMouse {
public:
    virtual void DispatchMouseDown(int v, int h, UINT message) = 0;
    virtual void OnCaptureLost() = 0;

protected:
    ~TableMouse() = default;
};

class CardDragOutline {
public:
    bool Active() const { return active_; }
    int Place() const { return place_; }
    // The drag of the card at place starts at the position; the table keeps the mouse.
    void Begin(HWND table, Point at, int place);
    // Shows the outline of the card's place moved to the position, taking
    // away the one drawn before; answers the outline now shown.
    Rect Step(const Rect& placeRect, Point at);
    // Takes the outline shown away and lets the mouse go.
    void Finish(const Rect& shown);
    // Another window took the mouse: the outline goes, nothing is dropped.
    void Cancel(const Rect& placeRect);

private:
    Rect OutlineAt(const Rect& placeRect, Point at) const;
    void Draw(const Rect& r) const;

    HWND table_ = nullptr;
    bool active_ = false;
    bool first_ = false;
    Point start_;
    Point last_;
    int16_t place_ = 0;
};
