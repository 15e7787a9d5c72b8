#pragma once
// The drawing port as the views see it: a current window to draw into, the
// pen, the two fonts, pictures and the dialog items of a window. The Windows
// program draws through its device contexts; tests put a recording port in
// place and look at what a view drew.
//
// Rectangles are in client coordinates of the window named, or of the current
// port for the drawing calls.

#include <cstdint>
#include <string>

#include "toolbox/scoped_seam.h"
#include "toolbox/types.h"

// A window of the platform (a window handle on Windows); null for none.
using WindowRef = void*;

class DrawingPort {
public:
    virtual ~DrawingPort() = default;

    // ---- Ports and windows ----
    virtual WindowRef Port() = 0;
    virtual void SetPort(WindowRef window) = 0;
    virtual Rect ClientRect(WindowRef window) = 0;
    // Invalidation marks the part for the next paint; validation takes it off.
    virtual void InvalidateRect(WindowRef window, const Rect& rect) = 0;
    virtual void ValidateRect(WindowRef window, const Rect& rect) = 0;
    // Paints the part now: a validation that follows cannot take it off.
    virtual void RedrawRect(WindowRef window, const Rect& rect) = 0;
    virtual void SizeWindow(WindowRef window, int width, int height) = 0;
    virtual std::string WindowTitle(WindowRef window) = 0;
    virtual void SetWindowTitle(WindowRef window, const std::string& title) = 0;
    virtual int DesktopWidth() = 0;
    // What the main window adds to the height of its client area: its frame,
    // title bar and menu bar.
    virtual int MainWindowFrameHeight() = 0;
    // The program's main window is the active window.
    virtual bool MainWindowActive() = 0;

    // ---- Drawing into the current port ----
    virtual void EraseRect(const Rect& rect) = 0;     // white
    virtual void FillBackground(const Rect& rect) = 0;  // the table's grey
    virtual void FrameRect(const Rect& rect) = 0;     // with the pen; thicker pens invert
    virtual void PenSize(int width) = 0;
    virtual void MoveTo(int h, int v) = 0;
    virtual void LineTo(int h, int v) = 0;
    // The pen's colour for lines (red, green, blue 0-255); a port without
    // colours keeps black.
    virtual void SetForeColor(int /*red*/, int /*green*/, int /*blue*/) {}
    virtual uint32_t ForeColor() { return 0; }  // 0x00BBGGRR
    virtual void ClipRect(const Rect& rect) = 0;
    // Clips to the part of the rectangle that the clip already lets through.
    virtual void IntersectClip(const Rect& rect) = 0;
    // Keeps the port's clip region: 1 when it had one, 0 when it had none,
    // -1 when it could not be read. RestoreClip puts the kept region back
    // (state 1), clips to the client area (state 0) or leaves the clip (-1),
    // and forgets what was kept.
    virtual int SaveClip() = 0;
    virtual void RestoreClip(int state) = 0;

    virtual void TextFont(int font) = 0;  // 0 Courier New, 3 Arial
    virtual void TextSize(int size) = 0;
    virtual void TextFace(int style) = 0;
    // Draws at the pen (its v is the baseline) and moves the pen past the text.
    virtual void DrawString(const std::string& text) = 0;
    virtual int StringWidth(const std::string& text) = 0;
    virtual void DrawStringInRect(const std::string& text, const Rect& rect) = 0;

    // ---- Pictures ----
    virtual PictureHandle LoadPicture(int id) = 0;  // null when missing (reported once)
    virtual void ReleasePicture(PictureHandle picture) = 0;
    virtual Rect PictureFrame(PictureHandle picture) = 0;  // (0, 0, width, height); empty for null
    // Draws the picture unscaled with its top-left corner at the rectangle's.
    virtual void DrawPicture(PictureHandle picture, const Rect& rect) = 0;

    // ---- Dialog items of a window, by id ----
    virtual void ShowItem(WindowRef window, int id, bool shown) = 0;
    virtual void EnableItem(WindowRef window, int id, bool enabled) = 0;
    virtual bool ItemVisible(WindowRef window, int id) = 0;
    virtual bool ItemEnabled(WindowRef window, int id) = 0;
    virtual void CheckItem(WindowRef window, int id, bool checked) = 0;
    virtual bool ItemChecked(WindowRef window, int id) = 0;
    virtual Rect ItemRect(WindowRef window, int id) = 0;  // empty when there is no such item
    virtual void MoveItemTo(WindowRef window, int id, int left, int top) = 0;
    virtual void SetItemText(WindowRef window, int id, const std::string& text) = 0;
    // Repaints a visible item at once, over whatever was drawn below it.
    virtual void RedrawItem(WindowRef window, int id) = 0;
    // Combo boxes: entries counted from 1; the selection is 1 when none is chosen.
    virtual void ResetCombo(WindowRef window, int id) = 0;
    virtual void AddComboEntry(WindowRef window, int id, const std::string& text) = 0;
    virtual int ComboSelection(WindowRef window, int id) = 0;
    virtual void SelectComboEntry(WindowRef window, int id, int entry) = 0;

    // Visible and enabled.
    bool ItemUsable(WindowRef window, int id) { return ItemVisible(window, id) && ItemEnabled(window, id); }
};

DrawingPort& CurrentDrawingPort();
DrawingPort* SetDrawingPort(DrawingPort* port);  // null restores the platform's; returns the old
DrawingPort& PlatformDrawingPort();

using ScopedDrawingPort = ScopedSeam<DrawingPort, SetDrawingPort>;

// Draws the text with its baseline at (h, v), in `size` or smaller down to
// `smallestSize` so that it keeps within `room` pixels; when even that is too
// wide it is cut at the room's end. Fixed layouts keep their places whatever
// the font. The port is left at `size`.
void DrawStringWithin(DrawingPort& port, int h, int v, const std::string& text, int room, int size,
                      int smallestSize);

// Remembers the current port and makes it current again at the end of a scope.
class KeepPort {
public:
    KeepPort() : port_(CurrentDrawingPort()), saved_(port_.Port()) {}
    ~KeepPort() { port_.SetPort(saved_); }
    KeepPort(const KeepPort&) = delete;
    KeepPort& operator=(const KeepPort&) = delete;

private:
    DrawingPort& port_;
    WindowRef saved_;
};
