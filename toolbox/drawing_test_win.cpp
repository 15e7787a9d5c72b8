// The drawing layer and the dialog-item operations on real windows and
// device contexts.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "toolbox/resource_reports.h"
#include "toolbox/testing/recording_alert_sink.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/text_1252_win.h"
#include "toolbox/win/window_table_win.h"

namespace {

// The system's STATIC class needs no registration. Unless the style asks for WS_VISIBLE the window
// stays hidden, so tests that need it on screen must show it.
HWND NewWindow(DWORD style = WS_OVERLAPPEDWINDOW) {
    return CreateWindowW(L"STATIC", L"", style, 0, 0, 300, 200, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// A white bitmap that the layer draws into as it draws into a paint context.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first in memory, so pixel (x, y) is bits_[y * width_
        // + x]. With 32 bits a pixel, rows have no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        // The pixel memory belongs to the bitmap and goes with it; bits_ must not be freed.
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        for (int i = 0; i < width * height; ++i)
            bits_[i] = 0x00FFFFFF;
        // From here until the destructor the layer draws into this bitmap, and SetPort has no
        // effect.
        BeginOffscreenDraw(dc_);
    }
    ~Canvas() {
        // The layer lets go of its font while the context still exists. The bitmap is then
        // deselected, because GDI does not delete a bitmap that is selected into a context.
        EndOffscreenDraw();
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    bool Dark(int x, int y) {
        // GDI may hold drawing calls back in a batch; without the flush the memory could still
        // show the old pixels.
        GdiFlush();
        // The low byte of a pixel is its blue part, enough for tests that draw in black, white and
        // grey.
        return (bits_[y * width_ + x] & 0xFF) < 0x80;
    }
    // Searches columns from the right, so the first dark pixel found gives the right edge of the
    // ink; -1 means that nothing dark was drawn.
    int RightmostDarkColumn() {
        GdiFlush();
        for (int x = width_ - 1; x >= 0; --x)
            for (int y = 0; y < height_; ++y)
                if ((bits_[y * width_ + x] & 0xFF) < 0x80)
                    return x;
        return -1;
    }
    HDC dc() const { return dc_; }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

// The tests of this suite share one main window and one start of the layer, so font, pen and port
// settings carry over from test to test. Each test sets those it depends on.
class DrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The layer starts with the main window as its first port, as in the program.
        mainWindow = NewWindow();
        InitDrawingLayer(mainWindow);
    }
    static void TearDownTestSuite() {
        // The port's context is released while its window still exists.
        ClosePort(mainWindow);
        ShutDownDrawingLayer();
        DestroyWindow(mainWindow);
    }
    static HWND mainWindow;
};
HWND DrawingTest::mainWindow = nullptr;

// Asks the context itself which font is selected, so the check covers the font that drawing uses
// and not just the layer's own record. Sizes 9 and 10 share the height 14.
TEST_F(DrawingTest, TextSizesGiveTheirFontHeights) {
    Canvas canvas(50, 50);
    TextFont(3);
    struct Case {
        int size, height;
    };
    for (Case c : {Case{9, 14}, Case{10, 14}, Case{12, 16}, Case{20, 24}}) {
        TextSize(c.size);
        StringWidth("x");  // makes the font
        LOGFONTW selected{};
        GetObjectW(GetCurrentObject(canvas.dc(), OBJ_FONT), sizeof selected, &selected);
        EXPECT_EQ(selected.lfHeight, c.height) << c.size;
    }
}

std::wstring FamilyOfCurrentFont(HDC dc) {
    // The first call, without a buffer, returns the bytes needed for the structure and the names
    // behind it; 0 means that the font is not an outline font.
    std::vector<BYTE> buffer(GetOutlineTextMetricsW(dc, 0, nullptr));
    if (buffer.empty())
        return L"(not an outline font)";
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    GetOutlineTextMetricsW(dc, UINT(buffer.size()), metrics);
    // otmpFamilyName is declared as a pointer but holds an offset from the start of the structure,
    // so it is added to the buffer's address.
    return reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<std::size_t>(metrics->otmpFamilyName));
}

// Liberation Sans and Liberation Mono have the same character widths as Arial and Courier New, so
// a system that substitutes them keeps the layouts.
TEST_F(DrawingTest, TheTwoFontsAreArialAndCourierNewOrTheirLiberationTwins) {
    Canvas canvas(50, 50);
    TextSize(12);
    TextFont(3);
    StringWidth("x");
    const std::wstring sans = FamilyOfCurrentFont(canvas.dc());
    EXPECT_TRUE(sans == L"Arial" || sans == L"Liberation Sans") << Narrow1252(sans);
    TextFont(0);
    StringWidth("x");
    const std::wstring mono = FamilyOfCurrentFont(canvas.dc());
    EXPECT_TRUE(mono == L"Courier New" || mono == L"Liberation Mono") << Narrow1252(mono);
}

TEST_F(DrawingTest, StringWidthMeasuresTheTextExactlyAsItIsDrawn) {
    for (const char* text : {"pique", "Player", "Kr\344mer", "Ilse"}) {
        // A new canvas for each text, so that ink of the one before cannot count as the right
        // edge.
        Canvas fresh(300, 40);
        TextFont(3);
        TextSize(14);
        TextFace(0);
        MoveTo(10, 30);
        const int width = StringWidth(text);
        DrawString(text, false);
        EXPECT_GT(width, 0) << text;
        const int right = fresh.RightmostDarkColumn();
        // Text starts at 10, so for a measured width of 40 the last dark column must lie from 46
        // to 49.
        EXPECT_LT(right, 10 + width) << text;
        EXPECT_GE(right, 10 + width - 4) << text;  // the last letter ends at the measured edge
    }
    Canvas canvas(300, 40);
    EXPECT_GT(StringWidth("pique"), StringWidth("ique"));  // a leading "p" is measured too
}

// The first byte, 4, is the length. The right edge must lie past the width of three letters and
// short of four; anything drawn from " and more" would push it further.
TEST_F(DrawingTest, ALengthPrefixedTextDrawsOnlyItsCharacters) {
    Canvas canvas(300, 40);
    TextFont(0);
    TextSize(12);
    MoveTo(0, 30);
    DrawString("\004Ilse and more", true);
    const int right = canvas.RightmostDarkColumn();
    EXPECT_LT(right, StringWidth("Ilse"));
    EXPECT_GE(right, StringWidth("Ils"));
}

// A pen of 3 kept inside the frame covers columns 10 to 12, so column 11 is tested on the edge and
// column 30 in the untouched middle.
TEST_F(DrawingTest, AThickFrameInvertsSoThatASecondOneTakesItAway) {
    Canvas canvas(60, 60);
    const Rect frame{10, 10, 50, 50};
    PenSize(3, 3);
    FrameRect(&frame);
    EXPECT_TRUE(canvas.Dark(11, 30));
    EXPECT_FALSE(canvas.Dark(30, 30));
    FrameRect(&frame);
    EXPECT_FALSE(canvas.Dark(11, 30));
    // Back to 1 also for the tests that follow, since the pen size is kept in the layer and not in
    // the canvas.
    PenSize(1, 1);
    FrameRect(&frame);
    EXPECT_TRUE(canvas.Dark(10, 30));
    FrameRect(&frame);
    EXPECT_TRUE(canvas.Dark(10, 30));  // a thin frame is plain black
}

TEST_F(DrawingTest, FillsAndPicturesLandWhereTheyAreAsked) {
    Canvas canvas(40, 40);
    const Rect black{0, 0, 10, 10};
    const Rect grey{10, 0, 20, 10};
    // The fills return 0 for success and a system error code otherwise.
    EXPECT_EQ(PaintRect(&black), 0u);
    EXPECT_EQ(FillBackgroundRect(&grey), 0u);
    EXPECT_TRUE(canvas.Dark(5, 5));
    // The table's grey is light enough to stay above the limit in Dark, so this also shows that
    // the black fill stopped at column 10.
    EXPECT_FALSE(canvas.Dark(15, 5));
    EXPECT_EQ(EraseRect(&black), 0u);
    EXPECT_FALSE(canvas.Dark(5, 5));

    // A 4 x 3 picture, black, drawn unscaled with its corner at the rectangle's.
    HBITMAP picture = CreateCompatibleBitmap(canvas.dc(), 4, 3);
    HDC memory = CreateCompatibleDC(canvas.dc());
    HGDIOBJ old = SelectObject(memory, picture);
    PatBlt(memory, 0, 0, 4, 3, BLACKNESS);
    // A bitmap can be selected into one context at a time, so it is taken out here before
    // DrawPicture gets it.
    SelectObject(memory, old);
    DeleteDC(memory);
    Rect frame;
    GetPictureFrame(picture, &frame);
    EXPECT_EQ(frame, (Rect{0, 0, 4, 3}));
    const Rect at{20, 20, 39, 39};
    DrawPicture(picture, &at);
    // Placed at (20, 20), the picture covers columns 20 to 23 and rows 20 to 22. The larger
    // rectangle would show a dark pixel at (24, 20) if the picture were stretched.
    EXPECT_TRUE(canvas.Dark(20, 20));
    EXPECT_TRUE(canvas.Dark(23, 22));
    EXPECT_FALSE(canvas.Dark(24, 20));
    EXPECT_FALSE(canvas.Dark(20, 23));
    DeleteObject(picture);

    DrawPicture(nullptr, &at);  // a missing picture draws nothing
    GetPictureFrame(nullptr, &frame);
    EXPECT_EQ(frame, Rect{});
    EXPECT_EQ(LoadBitmapResource(canvas.dc(), 4711, false), nullptr);
}

// SetPort stores the font of the port being left and brings back that of the port entered: 20
// gives height 24 and 10 gives 14, each still there after the other was used.
TEST_F(DrawingTest, EachWindowKeepsItsFontBetweenPorts) {
    HWND table = NewWindow();
    HWND side = NewWindow();
    SetPort(table);
    TextSize(20);
    SetPort(side);
    TextSize(10);
    SetPort(table);
    EXPECT_EQ(CurrentFontHeight(), 24);
    SetPort(side);
    EXPECT_EQ(CurrentFontHeight(), 14);
    for (HWND w : {table, side}) {
        ClosePort(w);
        DestroyWindow(w);
    }
}

TEST_F(DrawingTest, TheFortyFirstPortBeepsTwice) {
    ScopedRecordingAlerts alerts;
    std::vector<HWND> windows;
    // Starting at 1 leaves out the main window's entry, so the loop fills the table exactly and no
    // beep is due yet.
    for (int n = 1; n < kPortTableSize; ++n) {  // the main window holds one entry
        windows.push_back(NewWindow(WS_POPUP));
        SetPort(windows.back());
    }
    EXPECT_EQ(alerts.sink.beeps, 0);
    windows.push_back(NewWindow(WS_POPUP));
    SetPort(windows.back());
    // The window that finds no entry beeps twice and is drawn on through a context kept outside
    // the table.
    EXPECT_EQ(alerts.sink.beeps, 2);
    HWND port = nullptr;
    GetPort(&port);
    EXPECT_EQ(port, windows.back());  // drawing still goes to it
    EXPECT_NE(GetPortDC(), nullptr);
    for (HWND w : windows) {
        ClosePort(w);
        DestroyWindow(w);
    }
    // The beep count runs on, so a total still at 2 shows that this window found a free entry.
    HWND again = NewWindow(WS_POPUP);  // closed entries are used again
    SetPort(again);
    EXPECT_EQ(alerts.sink.beeps, 2);
    ClosePort(again);
    DestroyWindow(again);
}

TEST_F(DrawingTest, AnUnknownFontIsReportedOnceAndOutsideThePaint) {
    // Forgets earlier reports, so that a report made by another test cannot hide this one.
    ForgetResourceReports();
    ScopedRecordingAlerts alerts;
    Canvas canvas(20, 20);
    TextFont(3);
    TextSize(12);
    // Three uses of the unknown font stand for three paints; they must leave one report, held back
    // until ShowPendingResourceReports.
    for (int paint = 0; paint < 3; ++paint)
        TextFont(7);
    EXPECT_TRUE(alerts.sink.alerts.empty());
    EXPECT_EQ(CurrentFontHeight(), 16);  // the current font stays
    ShowPendingResourceReports();
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].text, "Font ist unbekannt!  7");
    ForgetResourceReports();
}

TEST(Controls, ComboBoxesAreOneBasedAndScrollBarsFollowTheirSlot) {
    ScopedRecordingAlerts alerts;
    HWND dialog = NewWindow();
    HWND combo = CreateWindowW(L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100,
                               dialog, reinterpret_cast<HMENU>(117), GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(combo, nullptr);
    // The control calls name no window, so the dialog must be the current port for id 117 to be
    // found.
    SetPort(dialog);
    EXPECT_EQ(GetControlValue(117), 1);  // nothing selected
    for (const wchar_t* entry : {L"a", L"b", L"c"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    SetControlValue(117, 3);
    EXPECT_EQ(GetControlValue(117), 3);
    EXPECT_EQ(GetControlMaximum(117), 3);
    SetControlMaximum(117, 5);
    EXPECT_EQ(alerts.sink.beeps, 1);

    HWND score = NewWindow(WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL);
    // The low part of 0x803 and 0x403 is the slot in gWindowHandles, here 3; the part above it
    // tells the horizontal bar from the vertical one.
    gWindowHandles[3] = score;
    SetControlMaximum(0x803, 50);
    SetControlValue(0x803, 20);
    EXPECT_EQ(GetControlValue(0x803), 20);
    EXPECT_EQ(GetControlMaximum(0x803), 50);
    EXPECT_EQ(GetControlValue(0x403), 0);  // the vertical bar is its own
    // The slot is emptied before the window is destroyed, so the table never names a dead window.
    gWindowHandles[3] = nullptr;

    // Ids that fit no control give -1 and an alert. The alert shows the id in decimal, so 0x900
    // appears as 2304.
    EXPECT_EQ(GetControlValue(1000), -1);
    EXPECT_EQ(GetControlMaximum(0x900), -1);
    ASSERT_EQ(alerts.sink.alerts.size(), 2u);
    EXPECT_EQ(alerts.sink.alerts[0].text, "wrong ctl: 1000");
    EXPECT_EQ(alerts.sink.alerts[1].text, "wrong max ctl: 2304");
    ClosePort(dialog);
    DestroyWindow(score);
    DestroyWindow(dialog);
}

TEST(Menus, InsertionEnablingAndChecks) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 99, L"low");
    AppendMenuW(menu, MF_STRING, 1001, L"one");
    AppendMenuW(menu, MF_STRING, 1003, L"three");
    SetMenuItemEnabled(menu, 99, false);  // ids below 100 are left alone
    EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND) & MF_GRAYED, 0u);
    SetMenuItemEnabled(menu, 1001, false);
    EXPECT_NE(GetMenuState(menu, 1001, MF_BYCOMMAND) & MF_GRAYED, 0u);
    CheckMenuItem(menu, 1003, true);
    EXPECT_NE(GetMenuState(menu, 1003, MF_BYCOMMAND) & MF_CHECKED, 0u);

    // The new item gets the given id plus 1: 1002 becomes 1003 and goes in front of the 1003
    // already there, and 1005 becomes 1006 and goes to the end.
    InsertMenuItem(menu, "two", 1002);  // becomes 1003's neighbour: in front of it
    InsertMenuItem(menu, "last", 1005);
    std::vector<UINT> ids;
    for (int n = 0; n < CountMenuItems(menu); ++n)
        ids.push_back(GetMenuItemID(menu, n));
    EXPECT_EQ(ids, (std::vector<UINT>{99, 1001, 1003, 1003, 1006}));
    DeleteMenuItem(menu, 1006);
    EXPECT_EQ(CountMenuItems(menu), 4);
    DestroyMenu(menu);
}

TEST(DialogItems, ClientRectanglesAreRelativeToTheDialogsClientArea) {
    HWND dialog = NewWindow();
    HWND item = CreateWindowW(L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, dialog,
                              reinterpret_cast<HMENU>(109), GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(item, nullptr);
    // Windows counts a child as visible only while its parent is shown too, so the dialog is
    // shown, without activating it, before the item is tested.
    ShowWindow(dialog, SW_SHOWNA);
    Rect r;
    GetDialogItemClientRect(dialog, 109, &r);
    // The item was made with a width of 30 and a height of 40, so the right edge is 10 + 30 and
    // the bottom 20 + 40.
    EXPECT_EQ(r, (Rect{10, 20, 40, 60}));
    SetDialogItemText(dialog, "Kr\344mer", 109);
    char text[256];
    EXPECT_STREQ(GetDialogItemText(dialog, text, 109), "Kr\344mer");
    EXPECT_TRUE(IsDialogItemUsable(dialog, 109));
    DisableDialogItem(dialog, 109);
    EXPECT_FALSE(IsDialogItemUsable(dialog, 109));
    EXPECT_EQ(RunModalDialog(dialog, 1500, nullptr, 0), -1);
    DestroyWindow(dialog);
}

}  // namespace
