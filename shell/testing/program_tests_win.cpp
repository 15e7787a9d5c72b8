/*
 * Gives the program tests a picture folder, a start at the table and a check of a dialog's layout.
 * The check walks the visible direct children and returns the first fault it meets as a sentence,
 * or an empty string. For each item it looks in turn at the dialog's edge, at overlaps with later
 * items and at clipped text.
 */
#include "shell/testing/program_tests_win.h"

#include <vector>

std::string ScreenshotFolder() {
    // Joined without a separator, so TestProgramFolder has to end in a backslash.
    std::string folder = TestProgramFolder() + "..\\screenshots\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

HWND WaitForStartedTable(GameProcess& game, HWND* main, DWORD timeoutMs) {
    *main = game.WaitForMainWindow(timeoutMs);
    // Both waits are given the full timeoutMs, so the call can take about twice as long: 60
    // seconds at the default.
    return WaitForTableWindow(*main, timeoutMs);
}

std::string LayoutFault(HWND dialog) {
    std::vector<HWND> items;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            items.push_back(child);
    auto rectOf = [&](HWND item) {
        RECT r{};
        GetWindowRect(item, &r);
        return r;
    };
    // A group box is of class Button like a push button and differs only in its type bits. It
    // frames other items, so the overlap check leaves it out.
    auto isGroup = [](HWND item) {
        char name[32] = {};
        GetClassNameA(item, name, sizeof name);
        return std::string(name) == "Button" &&
               (GetWindowLongW(item, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    };
    RECT client{};
    GetClientRect(dialog, &client);
    // A picture under the whole dialog lies behind every item by design.
    auto isBackground = [&](HWND item) {
        RECT r{};
        GetWindowRect(item, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        return r.left <= client.left && r.top <= client.top && r.right >= client.right && r.bottom >= client.bottom;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const RECT a = rectOf(items[i]);
        POINT corner{a.right, a.bottom};
        ScreenToClient(dialog, &corner);
        if (!isBackground(items[i]) && (corner.x > client.right || corner.y > client.bottom))
            return "item " + std::to_string(GetDlgCtrlID(items[i])) + " leaves the dialog";
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (isGroup(items[i]) || isGroup(items[j]) || isBackground(items[i]) || isBackground(items[j]))
                continue;
            // A common strip of up to 2 pixels passes: with one item ending at 50, a neighbour
            // starting at 48 is accepted, one starting at 47 is not.
            RECT b = rectOf(items[j]), common{};
            // A drop-down list's own rectangle includes its closed list.
            if (IntersectRect(&common, &a, &b) && common.bottom - common.top > 2 && common.right - common.left > 2)
                return "items " + std::to_string(GetDlgCtrlID(items[i])) + " and " +
                       std::to_string(GetDlgCtrlID(items[j])) + " overlap";
        }
        // A static text or button whose text is wider than the item is clipped.
        // Measured with the dialog font as this process gets it.
        char name[32] = {};
        GetClassNameA(items[i], name, sizeof name);
        const std::string kind = name;
        const LONG style = GetWindowLongW(items[i], GWL_STYLE);
        const LONG type = style & BS_TYPEMASK;
        const bool box = kind == "Button" && (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON ||
                                              type == BS_CHECKBOX || type == BS_RADIOBUTTON);
        const bool button = kind == "Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
        if (!(kind == "Static" && (style & SS_TYPEMASK) == SS_LEFT) && !box && !button)
            continue;
        char text[256] = {};
        GetWindowTextA(items[i], text, sizeof text);
        std::string shown;
        for (const char* c = text; *c; ++c)
            if (*c != '&')
                shown += *c;
        if (shown.empty())
            continue;
        HDC dc = GetDC(dialog);
        // 8 points as a character height: at 96 dpi, 8 * 96 / 72 rounds to 11, passed as -11.
        HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                 DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        HGDIOBJ old = SelectObject(dc, font);
        const int room = (a.right - a.left) - (box ? GetSystemMetrics(SM_CXMENUCHECK) + 8 : button ? 4 : 0);
        RECT measured{0, 0, room, 0};
        // Nothing is drawn here. A static text wraps within the room and grows downwards, while a
        // button's single line grows to the right, so both directions are compared below.
        DrawTextA(dc, shown.c_str(), -1, &measured, DT_CALCRECT | (kind == "Static" ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(dialog, dc);
        if (measured.right > room || measured.bottom > a.bottom - a.top + 1)
            return "the text of item " + std::to_string(GetDlgCtrlID(items[i])) + " is clipped: " + shown;
    }
    return "";
}
