#pragma once
// The drawing model of the views on Win32 device contexts: a current port
// (a window and its device context), a pen, a fore colour, the two fonts of
// the program, pictures as device-dependent bitmaps and the program palette.

#include <windows.h>

#include <cstdint>

#include "toolbox/resources.h"
#include "toolbox/types.h"
#include "toolbox/win/pictures_win.h"


struct RGBColor {
    uint16_t red;  // each 0 to 255
    uint16_t green;
    uint16_t blue;
};

inline constexpr int kPortTableSize = 40;
inline constexpr COLORREF kTableBackground = RGB(0xEF, 0xEF, 0xEF);

extern Rect gScreenRect;     // (0, 0, screen width, screen height), taken at start

// Set-up when the main window is created, and release when it is destroyed.
void InitDrawingLayer(HWND mainWindow);
void ShutDownDrawingLayer();

// Ports
void GetPort(HWND* window);
HDC GetPortDC();
void SetPort(HWND window);
void ClosePort(HWND window);
void BeginOffscreenDraw(HDC dc);
void EndOffscreenDraw();
bool IsOffscreenDrawing();
// Switches off-screen drawing off for a while (the timer's tick) and back on.
bool SuspendOffscreenDrawing();  // answers whether it was on
void ResumeOffscreenDrawing(bool wasOn);

// Pen and shapes
void MoveTo(int h, int v);
void LineTo(int h, int v);
void ColorLineTo(int h, int v);
void PenSize(int width, int height);
DWORD PaintRect(const Rect* rect);           // 0, or the system error of a failed fill
DWORD EraseRect(const Rect* rect);
DWORD FillBackgroundRect(const Rect* rect);
void FrameRect(const Rect* rect);
void ClipRect(const Rect* rect);
void RGBForeColor(const RGBColor* color);
void GetForeColor(RGBColor* color);
void SetRGBColor(RGBColor* color, int red, int green, int blue);

// Text
void TextFont(int font);   // 0 Courier New, 3 Arial
void TextSize(int size);
void TextFace(int style);  // 1 bold, 2 italic, 4 underline, 8 strike-out
int StringWidth(const char* text);
void DrawChar(char ch);
void DrawString(const char* text, bool isLengthPrefixed);
void DrawStringInRect(const char* text, const Rect* rect);
int CurrentFontHeight();

// Pictures
void DrawPicture(PictureHandle picture, const Rect* rect);
void DrawBitmapInItem(void* unused, HBITMAP bitmap, const DRAWITEMSTRUCT* item);

// Windows
void HideWindow(HWND window);
HWND FrontWindow();
void SelectWindow(HWND window);
void SizeWindow(HWND window, int width, int height);
void GetWTitle(HWND window, char* buffer);  // at most 255 characters
void SetWTitle(HWND window, const char* title);
void InvalWindowRect(HWND window, const Rect* rect);
void ValidWindowRect(HWND window, const Rect* rect);
void GetPortRect(HWND window, Rect* rect);
void GetClientBounds(HWND window, Rect* rect);  // the client area in screen coordinates
void InitCursor();

inline RECT ToRECT(const Rect& r) { return RECT{LONG(r.left), LONG(r.top), LONG(r.right), LONG(r.bottom)}; }
inline Rect ToRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }
