#pragma once
// State shared by the files of the drawing layer; not for the views.

#include <windows.h>

#include <string>
#include <vector>

#include "toolbox/win/drawing_win.h"

// A font the layer selected into a device context, and what was there before.
struct SelectedFont {
    HFONT font = nullptr;
    HGDIOBJ original = nullptr;
};

struct PortEntry {
    HWND window = nullptr;
    HDC dc = nullptr;
    LOGFONTW font{};  // the window's font between SetPort calls
    SelectedFont selected;
};

struct DrawingState {
    PortEntry ports[kPortTableSize];
    int16_t portCount = 0;
    HWND portWindow = nullptr;
    HDC portDC = nullptr;
    bool offscreen = false;
    SelectedFont offscreenFont;
    HWND looseWindow = nullptr;  // a port the full table could not keep
    HDC looseDC = nullptr;
    SelectedFont looseFont;
    int16_t penH = 0;
    int16_t penV = 0;
    int penSize = 1;
    COLORREF foreColor = 0;
    COLORREF frameColor = 0;
    HBRUSH fillBrush = nullptr;
    // Fonts
    LOGFONTW font{};             // the current font record
    LOGFONTW courierNew{};
    LOGFONTW arial{};
    bool fontDirty = true;       // made again before the next text
    std::vector<std::wstring> families;  // the installed font families
};

extern DrawingState gDrawing;

void LoadFontFamilies();
void ReleaseFontFamilies();
void ForgetPortFont(PortEntry* entry);  // before its device context is released
void ForgetOffscreenFont();
void EnsureFont();                      // makes and selects the current font when needed
