#pragma once
// The window table: the table window, its side windows and the reception, each
// with the object that draws it. A slot is empty when its handle is null.

#include <windows.h>

#include "toolbox/control_numbers.h"
#include "toolbox/root_object.h"

extern HWND gWindowHandles[kWindowSlotCount];
extern RootObject* gWindowObjects[kWindowSlotCount];

inline constexpr int kTableSlot = 0;
inline constexpr int kReceptionSlot = 16;
