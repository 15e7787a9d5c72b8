/*
 * Turns input events into global state that other code polls. RecordInput writes the state;
 * TakeMouseDown and TakeMouseUp read a latch and clear it, so one press or release is reported at
 * most once, while GetMouse and StillDown only read.
 */
#include "toolbox/input_record.h"

uint8_t gShiftDown = 0;
uint8_t gControlDown = 0;
uint8_t gFunctionKeysDown[kFunctionKeyCount] = {};
InputLatches gInputLatches;

namespace {

void RecordPosition(const InputEvent& event) {
    // Point holds the vertical value first, hence y before x.
    gInputLatches.mouse = Point{event.y, event.x};
}

// A press or release of one button: it clears both double-click latches and
// sets its own latch, clearing the opposite one.
void RecordButton(const InputEvent& event, bool& set, bool& clear) {
    gInputLatches.leftDoubleClick = false;
    gInputLatches.rightDoubleClick = false;
    RecordPosition(event);
    set = true;
    clear = false;
}

}  // namespace

void RecordInput(const InputEvent& event) {
    InputLatches& l = gInputLatches;
    // Both modifier flags are refreshed by each event, whatever its kind.
    gShiftDown = event.shift;
    gControlDown = event.control;
    switch (event.kind) {
    case InputEvent::Kind::KeyDown:
        // Bit n goes to entry n, and a clear bit resets its entry: a value of 5 sets entries 0 and
        // 2 and clears entry 1.
        for (int n = 0; n < kFunctionKeyCount; ++n)
            gFunctionKeysDown[n] = (event.functionKeys >> n) & 1;
        break;
    case InputEvent::Kind::DialogInit:
        l.leftDown = l.rightDown = false;
        l.leftDoubleClick = l.rightDoubleClick = false;
        l.mouse = Point{};
        break;
    case InputEvent::Kind::MouseMove: RecordPosition(event); break;
    case InputEvent::Kind::LeftDown:
        // Sets leftDown and clears leftUp, so only the later of a press and a release stays
        // pending.
        RecordButton(event, l.leftDown, l.leftUp);
        l.leftHeld = true;
        break;
    case InputEvent::Kind::LeftUp:
        RecordButton(event, l.leftUp, l.leftDown);
        l.leftHeld = false;
        break;
    // Leaves leftDown and the recorded position as they were.
    case InputEvent::Kind::LeftDoubleClick:
        l.leftDoubleClick = true;
        l.leftHeld = true;  // the second press of a double click
        break;
    case InputEvent::Kind::RightDown: RecordButton(event, l.rightDown, l.rightUp); break;
    case InputEvent::Kind::RightUp: RecordButton(event, l.rightUp, l.rightDown); break;
    case InputEvent::Kind::RightDoubleClick: l.rightDoubleClick = true; break;
    case InputEvent::Kind::Other: break;
    }
}

bool TakeMouseDown() {
    bool down = gInputLatches.leftDown;
    gInputLatches.leftDown = false;
    return down;
}

bool TakeMouseUp() {
    bool up = gInputLatches.leftUp;
    gInputLatches.leftUp = false;
    return up;
}

void GetMouse(Point* point) { *point = gInputLatches.mouse; }

// Reads leftHeld and not leftDown, because TakeMouseDown clears leftDown while the button may
// still be held.
bool StillDown() { return gInputLatches.leftHeld; }
