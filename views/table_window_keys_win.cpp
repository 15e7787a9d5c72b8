#include "views/table_window_keys_win.h"

#include "toolbox/geometry.h"
#include "toolbox/win/app_window_win.h"

void ActivateMainWindow() {
    if (GetActiveWindow() != gMainWindow)
        SetActiveWindow(gMainWindow);
}

namespace {

// A button or a closed list of the table keeps the focus once clicked, yet
// none of them takes the table's keys (the game box's suits, Ready), which
// only the main window hands on to the table.
bool HoldsTableKeys(HWND item) {
    // A button held down keeps the focus, or it would never be clicked.
    if (GetCapture() == item)
        return false;
    wchar_t kind[16] = {};
    GetClassNameW(item, kind, 16);
    if (_wcsicmp(kind, L"Button") == 0)
        return true;
    return _wcsicmp(kind, L"ComboBox") == 0 && SendMessageW(item, CB_GETDROPPEDSTATE, 0, 0) == 0;
}

}  // namespace

void KeepKeysOnTable(HWND table) {
    HWND focus = GetFocus();
    if (GetActiveWindow() == gMainWindow && focus != gMainWindow && (focus == nullptr || !IsWindowEnabled(focus)))
        SetFocus(gMainWindow);
    else if (focus != nullptr && GetParent(focus) == table &&
             (!IsWindowVisible(focus) || !IsWindowEnabled(focus) || HoldsTableKeys(focus)))
        SetFocus(gMainWindow);
}

void CardDragOutline::Begin(HWND table, Point at, int place) {
    table_ = table;
    active_ = first_ = true;
    start_ = last_ = at;
    place_ = int16_t(place);
    SetCapture(table);
}

Rect CardDragOutline::OutlineAt(const Rect& placeRect, Point at) const {
    return MovedRect(placeRect, at.h - start_.h, at.v - start_.v);
}

void CardDragOutline::Draw(const Rect& r) const {
    HDC dc = GetDC(table_);
    const int mode = SetROP2(dc, R2_NOT);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, brush);
    SetROP2(dc, mode);
    ReleaseDC(table_, dc);
}

Rect CardDragOutline::Step(const Rect& placeRect, Point at) {
    Rect r = OutlineAt(placeRect, last_);
    Draw(r);
    if (!first_) {
        r = OutlineAt(placeRect, at);
        Draw(r);
    }
    first_ = false;
    last_ = at;
    return r;
}

void CardDragOutline::Finish(const Rect& shown) {
    Draw(shown);
    active_ = false;
    ReleaseCapture();
}

void CardDragOutline::Cancel(const Rect& placeRect) {
    if (!active_)
        return;
    Draw(OutlineAt(placeRect, last_));
    active_ = false;
}
