// Ports, pen, shapes, colours and window helpers of the drawing layer.

#include <cstring>

#include "toolbox/random.h"
#include "toolbox/services.h"
#include "toolbox/ticks.h"
#include "toolbox/win/drawing_internal_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/text_1252_win.h"

Rect gScreenRect;
// The one state behind all the functions here: current window and context, pen, colours, font and
// port table. Drawing goes to portDC whatever window a caller has in mind, so a port must be set
// first.
DrawingState gDrawing;

namespace {

// A null window matches the first freed entry. SetPort can store a font there when no port is
// current, which does no harm because reuse overwrites the whole entry.
PortEntry* FindPort(HWND window) {
    for (int i = 0; i < gDrawing.portCount; ++i)
        if (gDrawing.ports[i].window == window)
            return &gDrawing.ports[i];
    return nullptr;
}

PortEntry* FreePortEntry() {
    // Freed entries are used before the table grows, since portCount does not go down when a port
    // is closed.
    for (int i = 0; i < gDrawing.portCount; ++i)
        if (gDrawing.ports[i].window == nullptr)
            return &gDrawing.ports[i];
    if (gDrawing.portCount < kPortTableSize)
        return &gDrawing.ports[gDrawing.portCount++];
    return nullptr;
}

// The first entry belongs to the main window because InitDrawingLayer sets that port first.
bool IsMainPort(const PortEntry* entry) { return entry == &gDrawing.ports[0]; }

void ReleaseLooseDC() {
    if (gDrawing.looseDC != nullptr) {
        // A context must be given back with the window it came from, so the two fields are set and
        // cleared together.
        ReleaseDC(gDrawing.looseWindow, gDrawing.looseDC);
        gDrawing.looseDC = nullptr;
        gDrawing.looseWindow = nullptr;
    }
}

// A window that takes no activation (it only shows something) or takes no
// input now (a box stands over it) is drawn on without taking the keys and
// the front from the window that has them.
bool TakesActivation(HWND window) {
    return IsWindowEnabled(window) && (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) == 0;
}

void Activate(HWND window) {
    if (GetActiveWindow() != window && TakesActivation(window))
        SetActiveWindow(window);
}

}  // namespace

void InitDrawingLayer(HWND mainWindow) {
    gScreenRect = Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    gDrawing.penSize = 1;
    gDrawing.frameColor = RGB(0, 0, 0);
    gDrawing.foreColor = RGB(0, 0, 0);
    gDrawing.portDC = nullptr;
    gDrawing.portWindow = nullptr;
    LoadFontFamilies();
    SeedRandom(uint32_t(CurrentClock().Milliseconds()));
    // ShutDownDrawingLayer keeps the brush, so a second start finds it here and does not make
    // another.
    if (gDrawing.fillBrush == nullptr)
        gDrawing.fillBrush = CreateSolidBrush(kTableBackground);
    CreateAppPalette();
    SetPort(mainWindow);  // the main window is the first port
}

void ShutDownDrawingLayer() {
    DeleteAppPalette();
    ReleaseFontFamilies();
}

void GetPort(HWND* window) { *window = gDrawing.portWindow; }

HDC GetPortDC() { return gDrawing.portDC; }

// Makes the window current, activating it if it takes activation. The table keeps one context and
// one font for each window, so switching back needs no new context.
void SetPort(HWND window) {
    // While an offscreen paint runs, drawing must keep going to the paint's context, so the
    // request is dropped.
    if (window == nullptr || gDrawing.offscreen)
        return;
    if (window == gDrawing.portWindow) {
        PortEntry* entry = FindPort(window);
        // Current but not in the table means that the window draws through the loose context,
        // which stays in use.
        if (entry == nullptr)
            return;
        gDrawing.portDC = entry->dc;
        entry->font = gDrawing.font;
        if (GetActiveWindow() != window && TakesActivation(window)) {
            Activate(window);
            // Activation renews the context: the font is let go before the old context is
            // released, and marked dirty because a new context starts with the system's default
            // font.
            ForgetPortFont(entry);
            ReleaseDC(window, entry->dc);
            entry->dc = GetDC(window);
            gDrawing.portDC = entry->dc;
            gDrawing.fontDirty = true;
        }
        return;
    }
    Activate(window);
    // The font of the port being left is stored before gDrawing.font can change.
    if (PortEntry* current = FindPort(gDrawing.portWindow))
        current->font = gDrawing.font;
    ReleaseLooseDC();
    gDrawing.portWindow = window;
    gDrawing.fontDirty = true;
    if (PortEntry* entry = FindPort(window)) {
        gDrawing.portDC = entry->dc;
        // The main window does not get its stored font back but goes on with the current one:
        // coming from a port set to size 10, it draws in size 10.
        if (!IsMainPort(entry))
            gDrawing.font = entry->font;
        return;
    }
    HDC dc = GetDC(window);
    PortEntry* entry = FreePortEntry();
    if (entry == nullptr) {
        // The table is full: draw on, but keep the context only until the next port.
        SysBeep(1);
        SysBeep(1);
        // Remembered apart from the table, so that ReleaseLooseDC can give it back at the next
        // change of port or when the window closes.
        gDrawing.looseDC = dc;
        gDrawing.looseWindow = window;
        gDrawing.portDC = dc;
        return;
    }
    *entry = PortEntry{window, dc, gDrawing.font, nullptr};
    gDrawing.portDC = dc;
}

// Call this before the window is destroyed, as the release of the context needs the window. The
// cleared entry is free for the next new port.
void ClosePort(HWND window) {
    if (window == nullptr)
        return;
    if (PortEntry* entry = FindPort(window)) {
        ForgetPortFont(entry);
        ReleaseDC(window, entry->dc);
        *entry = PortEntry{};
    }
    if (gDrawing.looseWindow == window)
        ReleaseLooseDC();
    // During an offscreen paint portDC is the paint's context and must stay; EndOffscreenDraw
    // clears both fields later.
    if (gDrawing.portWindow == window && !gDrawing.offscreen) {
        gDrawing.portWindow = nullptr;
        gDrawing.portDC = nullptr;
    }
}

// Sends all drawing to the given context until EndOffscreenDraw. The caller owns the context and
// must keep it until then. A call inside another one beeps but still takes over.
void BeginOffscreenDraw(HDC dc) {
    if (gDrawing.offscreen)
        SysBeep(1);
    gDrawing.offscreen = true;
    gDrawing.portDC = dc;
    gDrawing.fontDirty = true;
}

void EndOffscreenDraw() {
    // Done first, while the paint's context still exists.
    ForgetOffscreenFont();
    gDrawing.offscreen = false;
    // With no port current, the next SetPort goes the full way and fetches the context again, even
    // for the window used before the paint.
    gDrawing.portWindow = nullptr;
    gDrawing.portDC = nullptr;
}

bool IsOffscreenDrawing() { return gDrawing.offscreen; }

// Lifts only the flag, so that SetPort works in the middle of a paint. The result must be handed
// to ResumeOffscreenDrawing, which sets the flag again but does not bring back a portDC changed in
// between.
bool SuspendOffscreenDrawing() {
    const bool wasOn = gDrawing.offscreen;
    gDrawing.offscreen = false;
    return wasOn;
}

void ResumeOffscreenDrawing(bool wasOn) { gDrawing.offscreen = wasOn; }

void MoveTo(int h, int v) {
    // The pen position is kept in 16 bits, so coordinates must lie between -32768 and 32767.
    gDrawing.penH = int16_t(h);
    gDrawing.penV = int16_t(v);
    MoveToEx(gDrawing.portDC, h, v, nullptr);
}

void LineTo(int h, int v) {
    // The pen position is the layer's own, as portDC may have changed since the last MoveTo and
    // each context has a position of its own.
    MoveToEx(gDrawing.portDC, gDrawing.penH, gDrawing.penV, nullptr);
    ::LineTo(gDrawing.portDC, h, v);
    gDrawing.penH = int16_t(h);
    gDrawing.penV = int16_t(v);
}

void ColorLineTo(int h, int v) {
    HDC dc = gDrawing.portDC;
    HPEN pen = CreatePen(PS_SOLID, gDrawing.penSize, gDrawing.foreColor);
    HGDIOBJ old = SelectObject(dc, pen);
    int oldMode = SetROP2(dc, R2_COPYPEN);
    MoveToEx(dc, gDrawing.penH, gDrawing.penV, nullptr);
    ::LineTo(dc, h, v);
    SetROP2(dc, oldMode);
    // The old pen goes back in before the new one is deleted, because a pen must not be deleted
    // while it is selected.
    SelectObject(dc, old);
    DeleteObject(pen);
    gDrawing.penH = int16_t(h);
    gDrawing.penV = int16_t(v);
}

void PenSize(int width, int) { gDrawing.penSize = width; }

namespace {

// Returns 0 for success, else the system's error code. The brush is not deleted here: it is a
// stock object or the layer's own.
DWORD Fill(const Rect* rect, HBRUSH brush) {
    RECT r = ToRECT(*rect);
    return ::FillRect(gDrawing.portDC, &r, brush) ? 0 : GetLastError();
}

}  // namespace

DWORD PaintRect(const Rect* rect) { return Fill(rect, HBRUSH(GetStockObject(BLACK_BRUSH))); }

DWORD EraseRect(const Rect* rect) { return Fill(rect, HBRUSH(GetStockObject(WHITE_BRUSH))); }

DWORD FillBackgroundRect(const Rect* rect) { return Fill(rect, gDrawing.fillBrush); }

void FrameRect(const Rect* rect) {
    HDC dc = gDrawing.portDC;
    RECT r = ToRECT(*rect);
    if (gDrawing.penSize == 1) {
        ::FrameRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
        return;
    }
    // A thick frame inverts what is under it, so drawing it again takes it away.
    HPEN pen = CreatePen(PS_INSIDEFRAME, gDrawing.penSize, gDrawing.frameColor);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The null brush leaves the inside of the rectangle alone.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The result is NOT (pen XOR screen). With the black frame colour, white 255 becomes 0 and a
    // second pass turns 0 back into 255.
    int oldMode = SetROP2(dc, R2_NOTXORPEN);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SetROP2(dc, oldMode);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void ClipRect(const Rect* rect) {
    HRGN region = CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
    // Replaces the earlier clip and does not narrow it. The context keeps a copy, so the region is
    // deleted here.
    SelectClipRgn(gDrawing.portDC, region);
    DeleteObject(region);
}

void RGBForeColor(const RGBColor* color) {
    // Only the low byte of each part counts: 255 stays 255, but 256 becomes 0.
    gDrawing.foreColor = RGB(BYTE(color->red), BYTE(color->green), BYTE(color->blue));
}

void GetForeColor(RGBColor* color) {
    SetRGBColor(color, GetRValue(gDrawing.foreColor), GetGValue(gDrawing.foreColor),
                GetBValue(gDrawing.foreColor));
}

void SetRGBColor(RGBColor* color, int red, int green, int blue) {
    *color = RGBColor{uint16_t(red), uint16_t(green), uint16_t(blue)};
}

void HideWindow(HWND window) { ShowWindow(window, SW_HIDE); }

HWND FrontWindow() { return GetActiveWindow(); }

void SelectWindow(HWND window) {
    if (TakesActivation(window))
        BringWindowToTop(window);
    else
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void SizeWindow(HWND window, int width, int height) {
    // The zeros for the position are ignored because of SWP_NOMOVE. Width and height are those of
    // the whole window, frame included.
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void GetWTitle(HWND window, char* buffer) {
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    std::string text = Narrow1252(title);
    // Cut to 255 so that text and terminator fit the 256 bytes that the caller must provide.
    if (text.size() > 255)
        text.resize(255);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void SetWTitle(HWND window, const char* title) { SetWindowTextW(window, Widen1252(title).c_str()); }

// Both act on the current port, as the views expect whatever window they name.
void InvalWindowRect(HWND, const Rect* rect) {
    RECT r = ToRECT(*rect);
    InvalidateRect(gDrawing.portWindow, &r, FALSE);
}

void ValidWindowRect(HWND, const Rect* rect) {
    if (gDrawing.offscreen)
        return;
    RECT r = ToRECT(*rect);
    ValidateRect(gDrawing.portWindow, &r);
}

void GetPortRect(HWND window, Rect* rect) {
    RECT r{};
    // On failure it beeps, and the rectangle comes out empty because r was zeroed.
    if (!GetClientRect(window, &r))
        SysBeep(1);
    *rect = ToRect(r);
}

void GetClientBounds(HWND window, Rect* rect) {
    RECT r{};
    GetClientRect(window, &r);
    // Treats the rectangle as two points and moves both to screen coordinates: a client area of
    // 300 by 200 at (100, 50) becomes (100, 50, 400, 250).
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    *rect = ToRect(r);
}

void InitCursor() { SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))); }
