/*
 * Implements the dialog item, control value and menu calls on top of Win32. Item calls find the
 * child window by its id and act on it. Control value calls first pass the number through
 * DecodeControl, then talk either to a combo box in the current port's window or to a scroll bar
 * of a window in gWindowHandles. Text is converted between code page 1252 and UTF-16 on its way to
 * and from the system, so callers keep using char strings.
 */
#include "toolbox/win/dialog_items_win.h"

#include <cstring>
#include <string>

#include "toolbox/alerts.h"
#include "toolbox/control_numbers.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/text_1252_win.h"
#include "toolbox/win/window_table_win.h"

namespace {

// The id is cut to its low 16 bits and read as signed, so 0xFFFF and -1 name the same item. The
// other item calls convert ids the same way.
HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, int(int16_t(id))); }

// Keeps the item's size, taken as the differences of its screen rectangle. Returns false for a
// missing item or a failed move and leaves it to the caller whether to beep.
bool MoveItem(HWND dialog, int id, int x, int y) {
    HWND item = Item(dialog, id);
    RECT r{};
    if (item == nullptr || !GetWindowRect(item, &r))
        return false;
    return MoveWindow(item, x, y, r.right - r.left, r.bottom - r.top, TRUE) != 0;
}

// The item's screen rectangle, as the callers of the offset calls measure it.
bool ScreenRect(HWND dialog, int id, RECT* r) {
    HWND item = Item(dialog, id);
    return item != nullptr && GetWindowRect(item, r);
}

// The range check keeps the table index within its 18 slots.
HWND ScrollBarWindow(const ControlRef& ref) {
    return ref.id >= 0 && ref.id < kWindowSlotCount ? gWindowHandles[ref.id] : nullptr;
}

int ScrollBarKind(const ControlRef& ref) {
    return ref.kind == ControlRef::Kind::HorizontalScrollBar ? SB_HORZ : SB_VERT;
}

// Stays null when GetPort sets no window.
HWND CurrentPortWindow() {
    HWND window = nullptr;
    GetPort(&window);
    return window;
}

}  // namespace

void DisableDialogItem(HWND dialog, int id) { EnableWindow(Item(dialog, id), FALSE); }

void EnableDialogItem(HWND dialog, int id) { EnableWindow(Item(dialog, id), TRUE); }

void SetDialogItemEnabled(HWND dialog, int id, bool enabled) { EnableWindow(Item(dialog, id), enabled); }

void SetDialogItemCheck(HWND dialog, int id, bool checked) {
    CheckDlgButton(dialog, int(int16_t(id)), checked ? BST_CHECKED : BST_UNCHECKED);
}

bool IsDialogItemChecked(HWND dialog, int id) {
    // A three-state box in its undetermined state counts as checked too.
    return IsDlgButtonChecked(dialog, int(int16_t(id))) != BST_UNCHECKED;
}

void SetDialogItemText(HWND dialog, const char* text, int id) {
    SetDlgItemTextW(dialog, int(int16_t(id)), Widen1252(text ? text : "").c_str());
}

// The caller's buffer must hold 256 bytes: up to 255 characters and the terminator. Longer text is
// cut, and a missing item gives an empty string because the wide buffer starts zeroed.
char* GetDialogItemText(HWND dialog, char* buffer, int id) {
    wchar_t wide[256] = {};
    GetDlgItemTextW(dialog, int(int16_t(id)), wide, 256);
    std::string text = Narrow1252(wide);
    if (text.size() > 255)
        text.resize(255);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

void SetDialogItemIndString(HWND dialog, int id, int list, int index) {
    SetDialogItemText(dialog, IndString(list, index).c_str(), id);
}

void HideDialogItem(HWND dialog, int id) { ShowWindow(Item(dialog, id), SW_HIDE); }

void ShowDialogItem(HWND dialog, int id) { ShowWindow(Item(dialog, id), SW_SHOW); }

// IsWindowVisible also considers the parents, so an item of a hidden dialog is not usable even if
// it is shown itself. IsDialogItemEnabled leaves visibility out.
bool IsDialogItemUsable(HWND dialog, int id) {
    HWND item = Item(dialog, id);
    return item != nullptr && IsWindowVisible(item) && IsWindowEnabled(item);
}

bool IsDialogItemEnabled(HWND dialog, int id) {
    HWND item = Item(dialog, id);
    return item != nullptr && IsWindowEnabled(item);
}

// A missing item is passed over silently here, while MoveDialogItemBy beeps.
void OffsetDialogItem(HWND dialog, int id, int dx, int dy) {
    RECT r{};
    if (ScreenRect(dialog, id, &r))
        MoveItem(dialog, id, r.left + dx, r.top + dy);
}

void MoveDialogItemBy(HWND dialog, int id, int dx, int dy) {
    RECT r{};
    if (!ScreenRect(dialog, id, &r) || !MoveItem(dialog, id, r.left + dx, r.top + dy))
        SysBeep(1);
}

void MoveDialogItemTo(HWND dialog, int id, int x, int y) {
    if (!MoveItem(dialog, id, x, y))
        SysBeep(1);
}

void InvalDialogItem(HWND dialog, int id) { InvalidateRect(Item(dialog, id), nullptr, FALSE); }

void RedrawDialogItem(HWND dialog, int id) {
    HWND item = Item(dialog, id);
    if (item == nullptr || !IsWindowVisible(item))
        return;
    Rect client;
    GetDialogItemClientRect(dialog, id, &client);
    RECT r = ToRECT(client);
    // The margin repaints the dialog around the item as well: edges at 10 and 50 become 5 and 55.
    InflateRect(&r, 5, 5);
    // RDW_ALLCHILDREN includes the item itself, and RDW_UPDATENOW has the painting done before the
    // call returns.
    RedrawWindow(dialog, &r, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void ResetComboBox(HWND dialog, int id) {
    SendDlgItemMessageW(dialog, int(int16_t(id)), CB_RESETCONTENT, 0, 0);
}

// A missing item beeps and yields an all-zero rectangle.
void GetDialogItemScreenRect(HWND dialog, int id, Rect* rect) {
    RECT r{};
    if (!ScreenRect(dialog, id, &r))
        SysBeep(1);
    *rect = ToRect(r);
}

// Shifts the screen rectangle by the stored client origin, so the result is only as current as
// gClientOriginX and gClientOriginY.
void GetDialogItemMainRect(HWND dialog, int id, Rect* rect) {
    GetDialogItemScreenRect(dialog, id, rect);
    rect->left -= gClientOriginX;
    rect->right -= gClientOriginX;
    rect->top -= gClientOriginY;
    rect->bottom -= gClientOriginY;
}

// Mapped by the system, so it is exact whatever frame the dialog has.
void GetDialogItemClientRect(HWND dialog, int id, Rect* rect) {
    RECT r{};
    // A null source window means screen coordinates, and the RECT is passed as its two corner
    // points, hence the count of 2.
    if (ScreenRect(dialog, id, &r))
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    *rect = ToRect(r);
}

// Reports that no control was hit, whatever the point; part may be null.
int FindControlAt(HWND, int, int, int* part) {
    if (part != nullptr)
        *part = 0;
    return 0;
}

// Combo box values count from 1, while Windows counts from 0: index 2 is returned as 3. Scroll bar
// positions are returned unchanged.
int GetControlValue(int16_t control) {
    const ControlRef ref = DecodeControl(control);
    switch (ref.kind) {
    case ControlRef::Kind::ComboBox: {
        LRESULT selection = SendDlgItemMessageW(CurrentPortWindow(), ref.id, CB_GETCURSEL, 0, 0);
        // No selection comes back as a negative index and is reported as 1, the same as the first
        // entry.
        return selection < 0 ? 1 : int(selection) + 1;
    }
    case ControlRef::Kind::VerticalScrollBar:
    case ControlRef::Kind::HorizontalScrollBar:
        return GetScrollPos(ScrollBarWindow(ref), ScrollBarKind(ref));
    case ControlRef::Kind::Invalid: break;
    }
    // Only numbers that decode to no control get here.
    ShowDebugValue("wrong ctl:", control);
    return -1;
}

void SetControlValue(int16_t control, int value) {
    const ControlRef ref = DecodeControl(control);
    switch (ref.kind) {
    case ControlRef::Kind::ComboBox:
        // Undoes the shift of GetControlValue: 3 selects index 2. A value of 0 sends -1, which
        // clears the selection.
        SendDlgItemMessageW(CurrentPortWindow(), ref.id, CB_SETCURSEL, WPARAM(value - 1), 0);
        break;
    case ControlRef::Kind::VerticalScrollBar:
    case ControlRef::Kind::HorizontalScrollBar:
        SetScrollPos(ScrollBarWindow(ref), ScrollBarKind(ref), value, TRUE);
        break;
    // Ignored without a message, unlike in GetControlValue and GetControlMaximum.
    case ControlRef::Kind::Invalid: break;
    }
}

int GetControlMaximum(int16_t control) {
    const ControlRef ref = DecodeControl(control);
    switch (ref.kind) {
    case ControlRef::Kind::ComboBox:
        // The number of entries is also the highest value, as values count from 1.
        return int(SendDlgItemMessageW(CurrentPortWindow(), ref.id, CB_GETCOUNT, 0, 0));
    case ControlRef::Kind::VerticalScrollBar:
    case ControlRef::Kind::HorizontalScrollBar: {
        int minimum = 0, maximum = 0;
        GetScrollRange(ScrollBarWindow(ref), ScrollBarKind(ref), &minimum, &maximum);
        return maximum;
    }
    case ControlRef::Kind::Invalid: break;
    }
    ShowDebugValue("wrong max ctl:", control);
    return -1;
}

void SetControlMaximum(int16_t control, int maximum) {
    const ControlRef ref = DecodeControl(control);
    if (ref.kind == ControlRef::Kind::VerticalScrollBar ||
        ref.kind == ControlRef::Kind::HorizontalScrollBar) {
        // The range starts at 0. The bar is not redrawn here; SetControlValue does redraw it.
        SetScrollRange(ScrollBarWindow(ref), ScrollBarKind(ref), 0, maximum, FALSE);
        return;
    }
    // A combo box has no maximum to set, as it follows from its entries, so it beeps just like an
    // invalid number.
    SysBeep(1);
}

void SetMenuItemEnabled(HMENU menu, int id, bool enabled) {
    // Ids below 100 are left alone.
    if (id < 100)
        return;
    EnableMenuItem(menu, UINT(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// The UINT arguments select the Win32 function of the same name; an int and a bool would call this
// one again.
void CheckMenuItem(HMENU menu, int id, bool checked) {
    ::CheckMenuItem(menu, UINT(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// The new item gets the id afterId + 1, so 200 gives 201. It goes in front of an item that already
// has that id, or to the end of the menu if there is none.
void InsertMenuItem(HMENU menu, const char* text, int afterId) {
    const UINT id = UINT(afterId + 1);
    const std::wstring wide = Widen1252(text ? text : "");
    if (GetMenuState(menu, id, MF_BYCOMMAND) != UINT(-1))
        InsertMenuW(menu, id, MF_BYCOMMAND | MF_STRING, id, wide.c_str());
    else
        AppendMenuW(menu, MF_STRING, id, wide.c_str());
}

void DeleteMenuItem(HMENU menu, int id) { DeleteMenu(menu, UINT(id), MF_BYCOMMAND); }

int CountMenuItems(HMENU menu) { return GetMenuItemCount(menu); }

void SetMenuItemText(HMENU menu, int id, const char* text) {
    const std::wstring wide = Widen1252(text ? text : "");
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    // Only the text is marked as valid, so the item's id and state stay as they are.
    info.fMask = MIIM_STRING;
    // The field is not const because the structure also serves for reading; setting the text does
    // not write to it.
    info.dwTypeData = const_cast<wchar_t*>(wide.c_str());
    SetMenuItemInfoW(menu, UINT(id), FALSE, &info);
}

// The template is loaded from the module that owns the owner window, so an owner is required.
// Without one, or without a procedure, the result is -1, which is also what DialogBoxParamW
// returns on failure.
INT_PTR RunModalDialog(HWND owner, int templateId, DLGPROC procedure, LPARAM parameter) {
    HINSTANCE module = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE))
                             : nullptr;
    if (module == nullptr || procedure == nullptr)
        return -1;
    return DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), owner, procedure, parameter);
}

void CenterWindowOnScreen(HWND window) {
    RECT r{};
    if (!GetWindowRect(window, &r))
        return;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // A window 400 wide on a screen 1920 wide starts at (1920 - 400) / 2 = 760. Using right and
    // bottom as the screen's size relies on gScreenRect starting at 0, 0.
    MoveWindow(window, (gScreenRect.right - width) / 2, (gScreenRect.bottom - height) / 2, width,
               height, TRUE);
}

// Computed from system metrics, not from a window. A 3-pixel frame and a 17-pixel scroll bar give
// 6 + 34 = 40.
int DialogFrameWidth(bool withScrollBar) {
    return 2 * GetSystemMetrics(SM_CXDLGFRAME) + (withScrollBar ? 2 * GetSystemMetrics(SM_CXVSCROLL) : 0);
}

// The frame counts twice, for top and bottom, and the caption once.
int DialogFrameHeight(bool withScrollBar, bool withMenu) {
    return 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) +
           (withMenu ? GetSystemMetrics(SM_CYMENU) : 0) +
           (withScrollBar ? GetSystemMetrics(SM_CYVSCROLL) : 0);
}
