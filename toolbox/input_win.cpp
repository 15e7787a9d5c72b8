/*
 * Reduces a window message to an InputEvent and hands it to RecordInput. The modifiers are read
 * from the keyboard state whatever the message is, the function keys just at a key-down.
 */
#include "toolbox/input_record.h"
#include "toolbox/win/input_win.h"

namespace {

// The top bit says the key is down; the low bit is the toggle state and is masked out.
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

InputEvent::Kind KindOf(UINT message) {
    using K = InputEvent::Kind;
    switch (message) {
    case WM_KEYDOWN: return K::KeyDown;
    case WM_INITDIALOG: return K::DialogInit;
    case WM_MOUSEMOVE: return K::MouseMove;
    case WM_LBUTTONDOWN: return K::LeftDown;
    case WM_LBUTTONUP: return K::LeftUp;
    case WM_LBUTTONDBLCLK: return K::LeftDoubleClick;
    case WM_RBUTTONDOWN: return K::RightDown;
    case WM_RBUTTONUP: return K::RightUp;
    case WM_RBUTTONDBLCLK: return K::RightDoubleClick;
    default: return K::Other;
    }
}

}  // namespace

void TrackInputMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
    InputEvent event;
    event.kind = KindOf(message);
    event.shift = Held(VK_SHIFT);
    event.control = Held(VK_CONTROL);
    if (event.kind == InputEvent::Kind::KeyDown)
        for (int n = 0; n < kFunctionKeyCount; ++n)
            if (Held(VK_F1 + n))
                event.functionKeys = uint16_t(event.functionKeys | (1u << n));
    // The client position, signed as the mouse messages give it.
    event.x = int16_t(LOWORD(lParam));
    // 0xFFFF becomes -1, a position above the client area. For messages without a position these
    // are merely the halves of lParam, and the kind tells them apart.
    event.y = int16_t(HIWORD(lParam));
    RecordInput(event);
}
