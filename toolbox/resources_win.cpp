/*
 * Loads bitmap resources from the program, card and room modules and manages the application
 * palette they are drawn with. GetResource routes an id, FindBitmapData locates the data and
 * checks it against the resource's size, and BitmapFromResource builds a device bitmap from it.
 * CreateAppPalette has to run before pictures are loaded if they are to use the palette; while
 * gPalette is null, selecting it does nothing. The bitmaps handed out must be deleted by whoever
 * receives them.
 */
#include <cstring>

#include "toolbox/edition.h"
#include "toolbox/resource_reports.h"
#include "toolbox/resources.h"
#include "toolbox/services.h"
#include "toolbox/win/modules_win.h"
#include "toolbox/win/pictures_win.h"

HPALETTE gPalette = nullptr;

namespace {

// Supplies nothing but its colour table, from which gPalette is made.
constexpr int kPaletteBitmap = 1050;

// Until gAppInstance is set, the running executable's own handle stands in.
HMODULE ProgramModule() { return gAppInstance ? gAppInstance : GetModuleHandleW(nullptr); }

// A biClrUsed of 0 means the full table for the depth: 16 entries at 4 bits, 256 at 8 bits, none
// at 24.
int ColourTableLength(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed != 0)
        return int(header.biClrUsed);
    return header.biBitCount <= 8 ? 1 << header.biBitCount : 0;
}

// The resource comes from a library anyone may have put on the search path:
// read nothing its own sizes do not cover.
bool PlausibleBitmap(const BITMAPINFOHEADER& header, DWORD size) {
    // The size test comes first, so the header fields are not read when the resource is shorter
    // than a header.
    if (size < sizeof(BITMAPINFOHEADER) || header.biSize < sizeof(BITMAPINFOHEADER) ||
        header.biSize > size || header.biPlanes != 1 || header.biCompression != BI_RGB)
        return false;
    const int bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    if (header.biWidth <= 0 || header.biWidth > 8192 || header.biHeight == 0 ||
        header.biHeight > 8192 || header.biHeight < -8192)
        return false;
    const int colours = ColourTableLength(header);
    if (colours > 256 || (bits <= 8 && colours > (1 << bits)))
        return false;
    const unsigned long long stride = ((unsigned long long)header.biWidth * bits + 31) / 32 * 4;
    // A negative height marks rows stored top-down; its magnitude is the row count.
    const long long rows = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
    // For 10 by 5 pixels at 8 bits, a row of 10 bytes is padded to 12, so a 40-byte header, 256
    // colours and 5 rows need 40 + 1024 + 60 = 1124 bytes.
    const unsigned long long needed = header.biSize + 4ull * colours + stride * rows;
    return needed <= size;
}

// Builds the bitmap against the screen's DC to get the display's format; a null module simply
// yields null.
HBITMAP PictureFromModule(HMODULE module, int id) {
    const BITMAPINFOHEADER* data = module ? FindBitmapData(module, id) : nullptr;
    if (data == nullptr)
        return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP picture = BitmapFromResource(screen, data, true);
    ReleaseDC(nullptr, screen);
    return picture;
}

}  // namespace

// The pointer leads into the module's own resource data: it is not to be freed and is valid only
// while the module stays loaded.
const BITMAPINFOHEADER* FindBitmapData(HMODULE module, int id) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    if (found == nullptr)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data == nullptr)
        return nullptr;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(data);
    return PlausibleBitmap(*header, SizeofResource(module, found)) ? header : nullptr;
}

// Pass data from FindBitmapData: the header is used here without another check. The palette is
// selected before the conversion, because the colours are matched against the one in the DC.
HBITMAP BitmapFromResource(HDC dc, const BITMAPINFOHEADER* data, bool realise) {
    if (data == nullptr || dc == nullptr)
        return nullptr;
    if (realise)
        SelectAppPalette(dc);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(data);
    // The pixels follow the header and colour table, at byte 40 + 4 * 256 = 1064 for a full 8-bit
    // table.
    const BYTE* bits = reinterpret_cast<const BYTE*>(data) + data->biSize +
                       4 * ColourTableLength(*data);
    return CreateDIBitmap(dc, data, CBM_INIT, bits, info, DIB_RGB_COLORS);
}

HBITMAP LoadBitmapResource(HDC dc, int id, bool realise) {
    return BitmapFromResource(dc, FindBitmapData(ProgramModule(), id), realise);
}

HBITMAP LoadWindowBitmap(HWND window, int id) {
    HDC dc = GetDC(window);
    HBITMAP bitmap = LoadBitmapResource(dc, id, true);
    ReleaseDC(window, dc);
    return bitmap;
}

// A bitmap already held is kept even if the id differs; after a failed load the null makes the
// next call try again.
void KeepWindowBitmap(HWND window, HBITMAP& bitmap, int id) {
    if (bitmap == nullptr)
        bitmap = LoadWindowBitmap(window, id);
}

// Nulling the caller's variable prevents a second delete and lets KeepWindowBitmap load afresh.
void ForgetBitmap(HBITMAP& bitmap) {
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    bitmap = nullptr;
}

// The old palette goes first, so a repeated call replaces it. On a display without a palette
// gPalette then stays null.
void CreateAppPalette() {
    DeleteAppPalette();
    HDC screen = GetDC(nullptr);
    const bool paletted = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, screen);
    const BITMAPINFOHEADER* data = FindBitmapData(ProgramModule(), kPaletteBitmap);
    const int count = data ? ColourTableLength(*data) : 0;
    if (!paletted || count == 0)
        return;
    // Laid out like LOGPALETTE, which declares room for a single entry.
    struct {
        WORD version;
        WORD entries;
        PALETTEENTRY colours[256];
    } table{0x300, WORD(count), {}};
    const auto* quads = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(data) +
                                                         data->biSize);
    // RGBQUAD stores blue first and PALETTEENTRY red first, so the fields are copied by name.
    for (int i = 0; i < count; ++i)
        table.colours[i] = {quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue,
                            quads[i].rgbReserved};
    gPalette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&table));
}

void DeleteAppPalette() {
    if (gPalette) {
        DeleteObject(gPalette);
        gPalette = nullptr;
    }
}

void SelectAppPalette(HDC dc) {
    if (gPalette && dc) {
        SelectPalette(dc, gPalette, FALSE);
        RealizePalette(dc);
    }
}

void* GetResource(ResType type, int id) {
    if (type != kPictureType)
        return nullptr;
    const PictureRoute route = RoutePicture(id, gEnglishLanguage != 0);
    HBITMAP picture = nullptr;
    switch (route.source) {
    case PictureSource::Program:
        picture = PictureFromModule(ProgramModule(), route.resourceId);
        break;
    case PictureSource::CardLibrary:
        picture = PictureFromModule(gCardLibrary, route.resourceId);
        // A card library may lack a picture that the program has; room pictures get no such second
        // lookup.
        if (picture == nullptr)
            picture = PictureFromModule(ProgramModule(), route.resourceId);
        break;
    case PictureSource::RoomLibrary:
        picture = PictureFromModule(gRoomLibrary, route.resourceId);
        break;
    }
    // Reports the id that was asked for, without the room offset: 1403, not 11403.
    if (picture == nullptr)
        NoteMissingResource("Pict fehlt: ", id);
    return picture;
}

void ReleaseResourceHandle(void* handle, int kind) {
    if (kind == kPictureKind && handle && !DeleteObject(static_cast<HBITMAP>(handle)))
        SysBeep(1);
}

void GetPictureFrame(PictureHandle picture, Rect* frame) {
    BITMAP info{};
    // A handle that is not a valid bitmap also gives the empty frame.
    if (picture == nullptr || GetObjectW(static_cast<HBITMAP>(picture), sizeof info, &info) == 0)
        *frame = Rect{};
    else
        *frame = Rect{0, 0, info.bmWidth, info.bmHeight};
}
