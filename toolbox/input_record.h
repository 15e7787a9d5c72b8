#pragma once
// The input state that the window procedures record from every message: the
// modifier keys, the function keys, the last mouse position and the button
// latches that the views take their clicks from.

#include <cstdint>

#include "toolbox/types.h"

inline constexpr int kFunctionKeyCount = 10;  // F1 to F10

extern uint8_t gShiftDown;
extern uint8_t gControlDown;
extern uint8_t gFunctionKeysDown[kFunctionKeyCount];

// One message, reduced to what the record keeps of it.
struct InputEvent {
    enum class Kind : uint8_t {
        Other,
        KeyDown,
        DialogInit,
        MouseMove,
        LeftDown,
        LeftUp,
        LeftDoubleClick,
        RightDown,
        RightUp,
        RightDoubleClick,
    };
    Kind kind = Kind::Other;
    bool shift = false;
    bool control = false;
    uint16_t functionKeys = 0;  // bit n: F(n + 1) held, read at a key-down
    int32_t x = 0;              // client position of a mouse message
    int32_t y = 0;
};

struct InputLatches {
    bool leftDown = false;
    bool leftUp = false;
    bool rightDown = false;
    bool rightUp = false;
    bool leftDoubleClick = false;
    bool rightDoubleClick = false;
    bool leftHeld = false;  // from a left press until the next left release
    Point mouse;            // v, h
};

extern InputLatches gInputLatches;

void RecordInput(const InputEvent& event);

bool TakeMouseDown();  // the left-down latch, cleared
bool TakeMouseUp();    // the left-up latch, cleared
void GetMouse(Point* point);
bool StillDown();
