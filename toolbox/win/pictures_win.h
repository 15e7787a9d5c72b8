#pragma once
// Pictures on Windows: device-dependent bitmaps made from the bitmap
// resources of the program and of the libraries, with the program palette on
// palette displays.

#include <windows.h>

extern HPALETTE gPalette;  // the program palette; null on displays without palettes

// Builds the program palette from the colour table of the program's bitmap
// 1050, when the display is palette-based; deletes an existing one first.
void CreateAppPalette();
void DeleteAppPalette();
// Selects and realises the program palette into dc, when there is one.
void SelectAppPalette(HDC dc);

// The data of a bitmap resource (header, colour table, rows), or null.
const BITMAPINFOHEADER* FindBitmapData(HMODULE module, int id);

// A device-dependent bitmap for dc from bitmap resource data; null when the
// data is missing or not a bitmap we can read. With realise the program
// palette is selected and realised into dc first.
HBITMAP BitmapFromResource(HDC dc, const BITMAPINFOHEADER* data, bool realise);
// The same for the program's own bitmap id.
HBITMAP LoadBitmapResource(HDC dc, int id, bool realise);

// The program's bitmap id for a window's device, with the palette realised:
// the pictures a dialog keeps while it is open.
HBITMAP LoadWindowBitmap(HWND window, int id);
// Loads into bitmap only when it holds none yet.
void KeepWindowBitmap(HWND window, HBITMAP& bitmap, int id);
// Deletes a kept bitmap, if any, and clears its holder.
void ForgetBitmap(HBITMAP& bitmap);
