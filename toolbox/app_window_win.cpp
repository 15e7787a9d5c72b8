#include "toolbox/win/app_window_win.h"

#include <string>

#include "toolbox/win/text_1252_win.h"
#include "toolbox/win/window_table_win.h"

HWND gMainWindow = nullptr;
HACCEL gAccelerators = nullptr;
int gClientOriginX = 0;
int gClientOriginY = 0;

HWND gWindowHandles[kWindowSlotCount] = {};
RootObject* gWindowObjects[kWindowSlotCount] = {};

namespace {

TableKeyTest gTableKeyTest = nullptr;

// The character as the table's key handler takes it from a character message.
int TableCharacter(WPARAM character) { return int(int8_t(LOBYTE(character))); }

// The character a key press types, 0 for none. A plain letter key such as L
// is a shortcut too, so its press is looked at before it becomes a character;
// with Ctrl or Alt held a key is a shortcut only.
int TypedCharacter(const MSG& message) {
    BYTE state[256] = {};
    wchar_t typed[4] = {};
    if (!GetKeyboardState(state) || (state[VK_CONTROL] & 0x80) != 0 || (state[VK_MENU] & 0x80) != 0)
        return 0;
    constexpr UINT kKeepKeyboardState = 4;  // a dead key stays for the translation that follows
    const int count = ToUnicode(UINT(message.wParam), UINT(message.lParam >> 16) & 0xFF, state, typed, 4,
                                kKeepKeyboardState);
    return count == 1 ? TableCharacter(typed[0]) : 0;
}

bool TakenByTable(const MSG& message) {
    if (gTableKeyTest == nullptr)
        return false;
    switch (message.message) {
    case WM_CHAR: return gTableKeyTest(TableCharacter(message.wParam));
    case WM_KEYDOWN: return gTableKeyTest(TypedCharacter(message));
    default: return false;
    }
}

}  // namespace

void SetTableKeyTest(TableKeyTest test) { gTableKeyTest = test; }

void TranslateAndDispatch(MSG* message) {
    if (gAccelerators != nullptr && gMainWindow != nullptr && !TakenByTable(*message) &&
        TranslateAcceleratorW(gMainWindow, gAccelerators, message))
        return;
    TranslateMessage(message);
    DispatchMessageW(message);
}

std::wstring Widen1252(std::string_view text) {
    if (text.empty())
        return {};
    int length = MultiByteToWideChar(1252, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(1252, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow1252(std::wstring_view text) {
    if (text.empty())
        return {};
    int length = WideCharToMultiByte(1252, 0, text.data(), int(text.size()), nullptr, 0, nullptr,
                                     nullptr);
    std::string narrow(std::size_t(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(1252, 0, text.data(), int(text.size()), narrow.data(), length, nullptr,
                            nullptr);
    return narrow;
}
