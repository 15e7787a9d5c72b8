// Pictures of the drawing layer: drawn unscaled at a rectangle's corner, with
// the program palette on palette displays.

#include "toolbox/win/drawing_internal_win.h"
#include "toolbox/win/drawing_win.h"

// Just the left and top of the rectangle count: the size comes from the bitmap, so the picture may
// reach past the right and bottom edges.
void DrawPicture(PictureHandle picture, const Rect* rect) {
    if (picture == nullptr || gDrawing.portDC == nullptr)
        return;
    HBITMAP bitmap = static_cast<HBITMAP>(picture);
    BITMAP info{};
    // GetObjectW answers 0 for a handle that is no longer a valid object.
    if (!GetObjectW(bitmap, sizeof info, &info))
        return;
    HDC memory = CreateCompatibleDC(gDrawing.portDC);
    HPALETTE oldPalette = gPalette ? SelectPalette(memory, gPalette, FALSE) : nullptr;
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(gDrawing.portDC, COLORONCOLOR);
    BitBlt(gDrawing.portDC, rect->left, rect->top, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that is deleted; it still belongs to the caller
    // and can be selected into one DC at a time.
    SelectObject(memory, old);
    if (oldPalette)
        SelectPalette(memory, oldPalette, FALSE);
    DeleteDC(memory);
}

// Draws into the item's own DC, independent of the current port, and selects no palette.
void DrawBitmapInItem(void*, HBITMAP bitmap, const DRAWITEMSTRUCT* item) {
    BITMAP info{};
    if (bitmap == nullptr || item == nullptr || !GetObjectW(bitmap, sizeof info, &info))
        return;
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, info.bmWidth, info.bmHeight, memory, 0,
           0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}
