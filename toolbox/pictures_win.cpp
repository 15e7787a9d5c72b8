// Pictures of the drawing layer: device-dependent bitmaps made from bitmap
// resources, drawn unscaled, and the program palette for palette displays.

#include "toolbox/win/drawing_internal_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/modules_win.h"

namespace {

constexpr int kPaletteBitmap = 1050;

// Entries of a bitmap's colour table: its used-colour count, else by depth.
DWORD ColourCount(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed != 0)
        return header.biClrUsed;
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

const void* ResourceBits(const BITMAPINFOHEADER& header) {
    const BYTE* bits = reinterpret_cast<const BYTE*>(&header) + header.biSize;
    if (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER))
        bits += 3 * sizeof(DWORD);
    return bits + ColourCount(header) * sizeof(RGBQUAD);
}

const BITMAPINFOHEADER* ProgramBitmapHeader(int id) {
    HRSRC found = FindResourceW(gAppInstance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2));
    HGLOBAL loaded = found ? LoadResource(gAppInstance, found) : nullptr;
    return loaded ? static_cast<const BITMAPINFOHEADER*>(LockResource(loaded)) : nullptr;
}

}  // namespace

HBITMAP BitmapFromResource(HDC dc, const void* resourceData, bool realise) {
    if (resourceData == nullptr || dc == nullptr)
        return nullptr;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(resourceData);
    if (realise)
        SelectAppPalette(dc);
    return CreateDIBitmap(dc, header, CBM_INIT, ResourceBits(*header),
                          reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
}

HBITMAP LoadBitmapResource(HDC dc, int id, bool realise) {
    return BitmapFromResource(dc, ProgramBitmapHeader(id), realise);
}

void DrawPicture(PictureHandle picture, const Rect* rect) {
    if (picture == nullptr || gDrawing.portDC == nullptr)
        return;
    HBITMAP bitmap = static_cast<HBITMAP>(picture);
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof info, &info))
        return;
    HDC memory = CreateCompatibleDC(gDrawing.portDC);
    HPALETTE oldPalette = gPalette ? SelectPalette(memory, gPalette, FALSE) : nullptr;
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(gDrawing.portDC, COLORONCOLOR);
    BitBlt(gDrawing.portDC, rect->left, rect->top, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    if (oldPalette)
        SelectPalette(memory, oldPalette, FALSE);
    DeleteDC(memory);
}

void GetPictureFrame(PictureHandle picture, Rect* frame) {
    BITMAP info{};
    if (picture == nullptr || !GetObjectW(static_cast<HBITMAP>(picture), sizeof info, &info)) {
        *frame = Rect{};
        return;
    }
    *frame = Rect{0, 0, info.bmWidth, info.bmHeight};
}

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

void SelectAppPalette(HDC dc) {
    if (gPalette == nullptr || dc == nullptr)
        return;
    SelectPalette(dc, gPalette, FALSE);
    RealizePalette(dc);
}

void BuildAppPalette() {
    if (gPalette != nullptr) {
        DeleteObject(gPalette);
        gPalette = nullptr;
    }
    HDC screen = GetDC(nullptr);
    const bool paletteDisplay = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, screen);
    const BITMAPINFOHEADER* header = paletteDisplay ? ProgramBitmapHeader(kPaletteBitmap) : nullptr;
    const DWORD count = header ? ColourCount(*header) : 0;
    if (count == 0)
        return;
    const auto* colours = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) +
                                                          header->biSize);
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(count);
    for (DWORD i = 0; i < count; ++i)
        palette->palPalEntry[i] = PALETTEENTRY{colours[i].rgbRed, colours[i].rgbGreen,
                                               colours[i].rgbBlue, colours[i].rgbReserved};
    gPalette = CreatePalette(palette);
}
