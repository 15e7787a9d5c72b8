/*
 * Starts the game program, drives it through its windows and inspects what it draws. Starting goes
 * from process to main window to greeting to table, each step waiting for the one before. The
 * pixel helpers read the screen when drawing has come to rest, so that a first picture can be
 * compared with a forced repaint, and LayoutFault checks a dialog's items for overflow, overlap
 * and clipped text.
 */
#include "testing/program_tests_win.h"

#include <vector>

#include "testing/player_profile_win.h"

std::string ScreenshotFolder() {
    std::string folder = TestProgramFolder() + "..\\screenshots\\";
    // The call fails when the folder already exists, which does no harm, so its result is ignored.
    // The path keeps its closing backslash for file names to be appended.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

HWND WaitForStartedTable(GameProcess& game, HWND* main, DWORD timeoutMs) {
    *main = game.WaitForMainWindow(timeoutMs);
    return WaitForTableWindow(*main, timeoutMs);
}

namespace {

const char* ProfileOf(const std::string& program) {
    // Program names other than the Skat and Schafkopf tables get the quarnel profile.
    return program == kSkatTableProgram ? "skat.prf" : program == kSchafTableProgram ? "schaf.prf" : "quarnel.prf";
}

}  // namespace

bool SaveGameAs(GameProcess& game, HWND main, const std::string& path) {
    PostCommand(main, kMenuSaveAs);
    HWND dialog = game.WaitForDialog(kTimeout);
    // The chain stops at the first failure. The file has to exist before the wait for the main
    // window to settle, so true means that the dialog was answered and the file has appeared.
    return dialog != nullptr && AnswerFileDialog(dialog, path) &&
           WaitUntil(kTimeout, [&] { return FileExists(path); }) && Settled(main);
}

HWND StartTableProgram(GameProcess& game, const std::string& folder, const std::string& program, HWND& main) {
    // Cleared first so that a failed start leaves no old handle. Once the main window is found it
    // stays set, even if the table is not found and the result is null.
    main = nullptr;
    if (!game.Start(folder, program))
        return nullptr;
    main = game.WaitForMainWindow(kTimeout);
    if (main == nullptr)
        return nullptr;
    // Waiting for a greeting that does not come would cost its whole timeout.
    if (ProfileGreets(folder + ProfileOf(program)))
        CloseGreeting(game);
    return WaitForTableWindow(main, kTimeout);
}

std::vector<COLORREF> HandEdgePixels(HWND table, const HandPlaces& places, int count) {
    std::vector<COLORREF> pixels;
    for (int i = 0; i < count && i < kMaxHandPlaces; ++i) {
        const Rect& r = places[size_t(i)];
        // Samples one pixel inside the left edge at half height; two such readings go to
        // ChangedPlaces to find the places whose picture changed.
        pixels.push_back(ClientPixel(table, r.left + 1, (r.top + r.bottom) / 2));
    }
    return pixels;
}

std::vector<int> ChangedPlaces(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after) {
    std::vector<int> places;
    // Stops at the shorter reading, so places without a partner are not reported.
    for (size_t place = 0; place < before.size() && place < after.size(); ++place)
        if (after[place] != before[place])
            places.push_back(int(place));
    return places;
}

Rect TableBounds(HWND table) {
    RECT client{};
    GetClientRect(table, &client);
    return Rect{0, 0, int(client.right), int(client.bottom) - 1};
}

namespace {

BOOL CALLBACK NoteChildPaintPending(HWND child, LPARAM found) {
    // With no rectangle and FALSE, GetUpdateRect merely asks whether an update is pending and
    // leaves it pending.
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE))
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

// Whether the window or one of its items still waits to be painted.
bool PaintPending(HWND window) {
    // EnumChildWindows visits the descendants but not the window itself, so that is asked first.
    if (GetUpdateRect(window, nullptr, FALSE))
        return true;
    bool pending = false;
    EnumChildWindows(window, NoteChildPaintPending, reinterpret_cast<LPARAM>(&pending));
    return pending;
}

// The pixels once the program has done drawing: on a busy machine a paint
// may still be under way when the window's messages have been answered, so a
// reading counts when the next one agrees with it.
std::vector<COLORREF> SteadyPixels(HWND window, const RECT& screen) {
    // The result is ignored: after five seconds the readings begin even if a paint is still
    // pending.
    WaitUntil(5000, [&] { return !PaintPending(window); });
    std::vector<COLORREF> last = ScreenPixels(screen);
    // Two equal readings 150 ms apart end the loop. A window that keeps changing gives its last
    // reading after 30 tries, about 4.5 seconds of sleeping.
    for (int reading = 0; reading < 30; ++reading) {
        Sleep(150);
        std::vector<COLORREF> now = ScreenPixels(screen);
        if (now == last)
            break;
        last = std::move(now);
    }
    return last;
}

}  // namespace

ShownAndRepainted ReadAndRepaint(HWND window, const RECT& client, const std::string& screenshot) {
    RECT r = client;
    // Maps the two corners from client to screen coordinates, since the pixels are read from the
    // screen.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    Settled(window);
    Sleep(200);
    ShownAndRepainted pixels;
    pixels.shown = SteadyPixels(window, r);
    SaveScreenRect(r, ScreenshotFolder() + screenshot + ".bmp");
    // This marks the window and its children for repainting without painting them at once, hence
    // the waits before the second reading. The first reading and the screenshot must come before
    // it, or they would show the repaint.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    Settled(window);
    Sleep(300);
    pixels.repainted = SteadyPixels(window, r);
    return pixels;
}

size_t Differing(const ShownAndRepainted& pixels) {
    size_t differ = 0;
    for (size_t i = 0; i < pixels.shown.size() && i < pixels.repainted.size(); ++i)
        differ += pixels.shown[i] != pixels.repainted[i] ? 1 : 0;
    // Readings of unequal length add one, so they can never pass as identical.
    return differ + (pixels.shown.size() != pixels.repainted.size() ? 1 : 0);
}

// Returns a description of the first fault found, or an empty string. Visible direct children are
// collected first, so that each can be compared with the ones after it.
std::string LayoutFault(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    struct Item {
        HWND window;
        RECT place;       // in the dialog's client coordinates
        bool background;  // a picture under the whole dialog lies behind every item by design
        bool group;
    };
    std::vector<Item> items;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        RECT r{};
        GetWindowRect(child, &r);
        // GetWindowRect gives screen coordinates; the comparisons need the dialog's own.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        const bool group =
            std::string(name) == "Button" && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        const bool background =
            r.left <= client.left && r.top <= client.top && r.right >= client.right && r.bottom >= client.bottom;
        items.push_back({child, r, background, group});
    }
    HDC dc = GetDC(dialog);
    // Eight points in pixels: at 96 dots per inch, 8 * 96 / 72 rounds to 11. The minus sign asks
    // for character height, not cell height.
    HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                             DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    std::string fault;
    for (std::size_t i = 0; i < items.size() && fault.empty(); ++i) {
        const Item& item = items[i];
        const RECT& a = item.place;
        if (!item.background && (a.right > client.right || a.bottom > client.bottom)) {
            fault = "item " + std::to_string(GetDlgCtrlID(item.window)) + " leaves the dialog";
            break;
        }
        for (std::size_t j = i + 1; j < items.size() && fault.empty(); ++j) {
            const Item& other = items[j];
            // A group box surrounds other items and a background lies under them, so neither
            // counts as an overlap.
            if (item.group || other.group || item.background || other.background)
                continue;
            RECT common{};
            // A drop-down list's own rectangle includes its closed list.
            if (IntersectRect(&common, &a, &other.place) && common.bottom - common.top > 2 &&
                common.right - common.left > 2)
                fault = "items " + std::to_string(GetDlgCtrlID(item.window)) + " and " +
                        std::to_string(GetDlgCtrlID(other.window)) + " overlap";
        }
        if (!fault.empty())
            break;
        // A static text or button whose text is wider than the item is clipped.
        // Measured with the dialog font as this process gets it.
        char name[32] = {};
        GetClassNameA(item.window, name, sizeof name);
        const std::string kind = name;
        const LONG style = GetWindowLongW(item.window, GWL_STYLE);
        const LONG type = style & BS_TYPEMASK;
        const bool box = kind == "Button" && (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON ||
                                              type == BS_CHECKBOX || type == BS_RADIOBUTTON);
        const bool button = kind == "Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
        if (!(kind == "Static" && (style & SS_TYPEMASK) == SS_LEFT) && !box && !button)
            continue;
        char text[256] = {};
        GetWindowTextA(item.window, text, sizeof text);
        std::string shown;
        // An ampersand marks the access key and takes no room on the screen.
        for (const char* c = text; *c; ++c)
            if (*c != '&')
                shown += *c;
        if (shown.empty())
            continue;
        // A check box or radio button loses the width of its mark plus 8 pixels, a push button 4.
        const int room = (a.right - a.left) - (box ? GetSystemMetrics(SM_CXMENUCHECK) + 8 : button ? 4 : 0);
        RECT measured{0, 0, room, 0};
        // DT_CALCRECT measures without drawing. Static text wraps and grows downwards, so its
        // height matters; button text stays on one line and grows to the right.
        DrawTextA(dc, shown.c_str(), -1, &measured, DT_CALCRECT | (kind == "Static" ? DT_WORDBREAK : DT_SINGLELINE));
        if (measured.right > room || measured.bottom > a.bottom - a.top + 1)
            fault = "the text of item " + std::to_string(GetDlgCtrlID(item.window)) + " is clipped: " + shown;
    }
    // The faults leave the loops by break, not return, so this cleanup is reached. The old font
    // goes back first because a font must not be deleted while selected.
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(dialog, dc);
    return fault;
}
