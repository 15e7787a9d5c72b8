// Fonts and text of the drawing layer: Courier New and Arial, sized and styled
// as the views ask, measured exactly as drawn.

#include <cstdlib>
#include <cstring>

#include "toolbox/resource_reports.h"
#include "toolbox/text_style.h"
#include "toolbox/win/drawing_internal_win.h"
#include "toolbox/win/text_1252_win.h"

namespace {

// GDI can call this several times for one family, once per character set; the record of the first
// arrival is kept. Returning 1 keeps the enumeration going.
int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM) {
    const std::wstring name = font->lfFaceName;
    for (const std::wstring& known : gDrawing.families)
        if (known == name)
            return 1;
    gDrawing.families.push_back(name);
    if (name == L"Courier New")
        gDrawing.courierNew = *font;
    else if (name == L"Arial")
        gDrawing.arial = *font;
    return 1;
}

// A family the system did not list still gets its name, so that the font
// mapper can substitute a font of the same kind.
void NameIfMissing(LOGFONTW& font, const wchar_t* face, BYTE pitchAndFamily) {
    if (font.lfFaceName[0] != L'\0')
        return;
    font = LOGFONTW{};
    font.lfHeight = 16;
    font.lfCharSet = ANSI_CHARSET;
    font.lfPitchAndFamily = pitchAndFamily;
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
}

// Finds the record that tracks the font selected into portDC. The offscreen flag is tested first,
// then the loose DC, then the ports in use; on null, EnsureFont leaves the DC alone.
SelectedFont* HolderOfPortDC() {
    if (gDrawing.offscreen)
        return &gDrawing.offscreenFont;
    if (gDrawing.looseDC != nullptr && gDrawing.looseDC == gDrawing.portDC)
        return &gDrawing.looseFont;
    for (int i = 0; i < gDrawing.portCount; ++i)
        if (gDrawing.ports[i].window != nullptr && gDrawing.ports[i].dc == gDrawing.portDC)
            return &gDrawing.ports[i].selected;
    return nullptr;
}

void Deselect(HDC dc, SelectedFont& selected) {
    if (selected.font == nullptr)
        return;
    // A font must not be deleted while a DC still has it selected, so the original goes back in
    // first.
    if (dc != nullptr)
        SelectObject(dc, selected.original);
    DeleteObject(selected.font);
    selected = SelectedFont{};
}

std::string_view TextOf(const char* text, bool isLengthPrefixed) {
    if (text == nullptr)
        return {};
    // The first byte is the count, read as unsigned so that lengths from 128 to 255 do not turn
    // negative. The view borrows the caller's bytes and needs no terminator.
    if (isLengthPrefixed)
        return std::string_view(text + 1, static_cast<unsigned char>(text[0]));
    return text;
}

SIZE Extent(std::string_view text) {
    EnsureFont();
    SIZE size{0, 0};
    std::wstring wide = Widen1252(text);
    GetTextExtentPoint32W(gDrawing.portDC, wide.c_str(), int(wide.size()), &size);
    return size;
}

void DrawAtPen(std::string_view text) {
    EnsureFont();
    std::wstring wide = Widen1252(text);
    // At text size 12 the height is 16, so a pen at v = 100 puts the top at 100 - 16 + 3 = 87.
    const int top = TextTopForPen(gDrawing.penV, CurrentFontHeight());
    TextOutW(gDrawing.portDC, gDrawing.penH, top, wide.c_str(), int(wide.size()));
    // The pen is kept in gDrawing, not in the DC, so it is advanced here by the measured width;
    // the next string then continues where this one ended.
    SIZE size{0, 0};
    GetTextExtentPoint32W(gDrawing.portDC, wide.c_str(), int(wide.size()), &size);
    gDrawing.penH = int16_t(gDrawing.penH + size.cx);
}

}  // namespace

void LoadFontFamilies() {
    gDrawing.families.clear();
    // Blanked before the enumeration, because NameIfMissing recognises an unlisted family by its
    // empty face name; a record left from an earlier load would hide that.
    gDrawing.courierNew = LOGFONTW{};
    gDrawing.arial = LOGFONTW{};
    HDC screen = GetDC(nullptr);
    LOGFONTW all{};
    // With an empty face name, this character set makes GDI list every family in all character
    // sets.
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(screen, &all, CollectFamily, 0, 0);
    ReleaseDC(nullptr, screen);
    NameIfMissing(gDrawing.courierNew, L"Courier New", FIXED_PITCH | FF_MODERN);
    NameIfMissing(gDrawing.arial, L"Arial", VARIABLE_PITCH | FF_SWISS);
    gDrawing.font = gDrawing.courierNew;
    gDrawing.fontDirty = true;
}

void ReleaseFontFamilies() {
    for (int i = 0; i < gDrawing.portCount; ++i)
        ForgetPortFont(&gDrawing.ports[i]);
    gDrawing.families.clear();
    gDrawing.families.shrink_to_fit();
}

void ForgetPortFont(PortEntry* entry) { Deselect(entry->dc, entry->selected); }

void ForgetOffscreenFont() {
    Deselect(gDrawing.offscreen ? gDrawing.portDC : nullptr, gDrawing.offscreenFont);
}

// Brings the DC's font in line with gDrawing.font. The setters only mark it dirty, so several
// changes in a row cost one new GDI font, made at the next measuring or drawing call.
void EnsureFont() {
    SelectedFont* holder = HolderOfPortDC();
    if (gDrawing.portDC == nullptr || holder == nullptr)
        return;  // no port to draw in
    if (!gDrawing.fontDirty && holder->font != nullptr)
        return;
    HFONT font = CreateFontIndirectW(&gDrawing.font);
    HGDIOBJ before = SelectObject(gDrawing.portDC, font);
    // Only the first selection hands back the DC's own font, later ones the font made here before;
    // original is therefore stored once, for Deselect to restore.
    if (holder->font != nullptr)
        DeleteObject(holder->font);  // no longer selected: the new one took its place
    else
        holder->original = before;
    holder->font = font;
    SetBkMode(gDrawing.portDC, TRANSPARENT);
    SetBkColor(gDrawing.portDC, kTableBackground);
    gDrawing.fontDirty = false;
}

int CurrentFontHeight() { return std::abs(int(gDrawing.font.lfHeight)); }

void TextFont(int font) {
    const LOGFONTW* family = font == kFontCourierNew ? &gDrawing.courierNew
                             : font == kFontArial    ? &gDrawing.arial
                                                     : nullptr;
    // An unknown number is reported and the current font stays as it was.
    if (family == nullptr) {
        NoteMissingResource("Font ist unbekannt! ", font);
        return;
    }
    // Only the family changes: height, width, weight and style flags carry over, so the family,
    // size and face can be set in any order.
    LOGFONTW next = *family;
    const LOGFONTW& now = gDrawing.font;
    next.lfHeight = now.lfHeight;
    next.lfWidth = now.lfWidth;
    next.lfWeight = now.lfWeight;
    next.lfItalic = now.lfItalic;
    next.lfUnderline = now.lfUnderline;
    next.lfStrikeOut = now.lfStrikeOut;
    gDrawing.font = next;
    gDrawing.fontDirty = true;
}

void TextSize(int size) {
    // A positive height is the full cell height to GDI, the same measure TextTopForPen subtracts.
    // The zero width below lets the font mapper pick the width that suits the height.
    gDrawing.font.lfHeight = FontHeightForSize(size);
    gDrawing.font.lfWidth = 0;
    gDrawing.fontDirty = true;
}

void TextFace(int style) {
    const FontStyle face = FontStyleForFace(style);
    gDrawing.font.lfWeight = face.weight;
    gDrawing.font.lfItalic = face.italic;
    gDrawing.font.lfUnderline = face.underline;
    gDrawing.font.lfStrikeOut = face.strikeOut;
    gDrawing.fontDirty = true;
}

int StringWidth(const char* text) { return int(Extent(TextOf(text, false)).cx); }

void DrawChar(char ch) { DrawAtPen(std::string_view(&ch, 1)); }

void DrawString(const char* text, bool isLengthPrefixed) { DrawAtPen(TextOf(text, isLengthPrefixed)); }

void DrawStringInRect(const char* text, const Rect* rect) {
    EnsureFont();
    RECT r = ToRECT(*rect);
    std::wstring wide = Widen1252(text ? text : "");
    DrawTextW(gDrawing.portDC, wide.c_str(), int(wide.size()), &r,
              DT_SINGLELINE | DT_BOTTOM | DT_LEFT | DT_NOPREFIX);
    // The pen moves by the rectangle's width, not the text's: from 10 to 60 it advances 50 even
    // for an empty string. Its position plays no part in placing the text.
    gDrawing.penH = int16_t(gDrawing.penH + (rect->right - rect->left));
}
