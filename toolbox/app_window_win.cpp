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

void TranslateAndDispatch(MSG* message) {
    if (gAccelerators != nullptr && gMainWindow != nullptr &&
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
