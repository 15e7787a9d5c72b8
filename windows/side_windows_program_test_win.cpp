// The side windows of the real Quarnel.exe, driven from outside during a game
// as a player drives it: each opens from its menu item and its shortcut, once
// only, shows the game and follows the next trick; the score sheet scrolls;
// the windows reopen where they were after a restart; opening and closing
// them leaves no drawing object behind. Pictures of each window beside the
// table at 1024 by 768.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "doko/score_list.h"
#include "doko/game_file.h"
#include "doko/testing/session_table.h"
#include "engine/testing/card_notation.h"
#include "records/profile_image.h"
#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "views/table_geometry.h"
#include "views/table_items.h"

namespace {

constexpr int kScoreSlot = 3;
constexpr int kSeriesGames = 25;

constexpr Rect kCardFrame{0, 0, 118, 94};

void WriteProfile(const std::string& path) {
    ASSERT_TRUE(WritePlayerProfile(path, QuietTablePreferences(), DefaultRules()));
}

// A game file of a series with games already played, in card play of a new deal.
void WriteSeries(const std::string& path, int games) {
    SessionTable t;
    UseQuietTable(t.preferences.data);
    t.DealHands(kMarriageDeal, 3);
    t.StartPlay();
    Handle list = SetHandleSize(t.game.ScoreList(), int32_t(ScoreListSize(games)));
    ASSERT_NE(list, nullptr);
    t.game.SetScoreList(list);
    std::memset(&ScoreHead(list), 0, size_t(ScoreListSize(games)));
    for (int e = 0; e < games; ++e) {
        GameResult& r = ScoreEntry(list, e);
        r.gameKind = e % 5 == 4 ? kQueensSolo : kNormalGame;
        r.clearResult = 1;
        r.bockGame = e % 7 == 6 ? 1 : 0;
        const int partner = 1 + e % 3;
        r.winners[0] = int16_t(e % 2 == 0 ? 0 : partner);
        r.winners[1] = int16_t(e % 2 == 0 ? partner : (partner % 3) + 1);
        r.winners[2] = -1;
        r.word102 = -2;
        for (int s = 0; s < 4; ++s) {
            const bool won = s == r.winners[0] || s == r.winners[1];
            r.values[s] = int16_t(won ? 2 + e % 3 : -(2 + e % 3));
            r.seatPoints[s] = int16_t(40 + 10 * s + e % 9);
        }
        BookScoreEntry(ScoreHead(list), r, 1);
        ScoreHead(list).count = e + 1;
    }
    t.document.SetDataHandle(t.game.ScoreList());
    ASSERT_TRUE(t.document.SaveGameFile(path, 3).ok);
}

// The screen where the windows lie, as a 24-bit BMP file. The windows after
// the first are the main window's own: Windows keeps them above it, while
// under Wine an activated main window can rise over them, so they are raised
// for the picture as a click on each would.
bool SaveScreenArea(const std::vector<HWND>& windows, const std::string& path) {
    for (size_t i = 1; i < windows.size(); ++i)
        SetWindowPos(windows[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RECT area{};
    for (HWND w : windows) {
        RECT r{};
        if (!GetWindowRect(w, &r))
            return false;
        UnionRect(&area, &area, &r);
    }
    RECT screenArea{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    IntersectRect(&area, &area, &screenArea);
    Sleep(400);
    return SaveScreenRect(area, path);
}

// Non-white points of a grid over a client rectangle of the window: what is drawn there.
std::vector<COLORREF> Sample(HWND window, const RECT& r) {
    POINT origin{r.left, r.top};
    ClientToScreen(window, &origin);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const std::vector<COLORREF> pixels =
        ScreenPixels(RECT{origin.x, origin.y, origin.x + width, origin.y + height});
    std::vector<COLORREF> colours;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
            colours.push_back(pixels[size_t(y) * size_t(width) + size_t(x)]);
    return colours;
}

int Drawn(const std::vector<COLORREF>& colours) {
    int n = 0;
    for (COLORREF c : colours)
        if (c != RGB(255, 255, 255))
            ++n;
    return n;
}

class SideWindowsProgramTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.Kill();
        if (!folder.empty())
            RemoveFolder(folder);
    }

    bool Start() {
        if (!game.Start(folder))
            return false;
        main = game.WaitForMainWindow(kTimeout);
        table = WaitForTableWindow(main, kTimeout);
        if (table == nullptr)
            return false;
        return Settled(main);
    }

    void Close() {
        PostMessageW(main, WM_CLOSE, 0, 0);
        HWND box = nullptr;
        WaitUntil(5000, [&] {
            for (HWND w : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                if (DialogText(w) == "Should I save the current game?")
                    box = w;
            return box != nullptr || !game.Running();
        });
        if (box != nullptr)
            PressDialogButton(box, IDNO);
        DWORD exitCode = 0;
        const bool ended = game.WaitForExit(kTimeout, &exitCode);
        EXPECT_TRUE(ended);
        if (!ended)
            game.Kill();
    }

    int DismissBoxes() {
        int n = 0;
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (!DialogText(box).empty() && WindowTitle(box) != "Summery of Games Played" &&
                WindowTitle(box) != "Card Selection Hints") {
                AnswerOkOrNo(box);
                ++n;
            }
        if (n > 0)
            Settled(main);
        return n;
    }

    // The visible side window of that title; null when there is none (fails when there are two).
    HWND Side(const std::string& title) {
        HWND found = nullptr;
        for (HWND w : WindowsOfProcess(game.ProcessId(), L"#32770", true)) {
            if (WindowTitle(w) != title)
                continue;
            EXPECT_EQ(found, nullptr) << "two windows titled " << title;
            found = w;
        }
        return found;
    }
    HWND WaitSide(const std::string& title) {
        HWND w = nullptr;
        WaitUntil(5000, [&] { return (w = Side(title)) != nullptr; });
        Settled(main);
        if (w == nullptr)
            for (HWND other : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                ADD_FAILURE() << "no " << title << "; open: " << WindowTitle(other) << " " << DialogText(other);
        return w;
    }
    bool CloseSide(HWND w) {
        PostMessageW(w, WM_CLOSE, 0, 0);
        const bool closed = WaitUntil(5000, [&] { return !IsWindow(w); });
        Settled(main);
        if (!closed)
            ADD_FAILURE() << "still open: " << WindowTitle(w) << " " << DialogText(w);
        return closed;
    }

    // Plays the user's first card that may be played, by a double click, and collects the trick.
    // The places are tried in turn until the user's turn has come: a question of
    // the reservation round or a box that came first is answered as it shows.
    bool PlayTrick() {
        const HandPlaces places = TwoRowHandPlaces(2, TableBounds(table), kCardFrame, kMaxHandPlaces);
        const ULONGLONG end = GetTickCount64() + kTimeout;
        for (int place = 0; GetTickCount64() < end; place = (place + 1) % kMaxHandPlaces) {
            DismissBoxes();
            if (ItemUsable(table, kItemPass))
                ChooseCommand(main, kItemPass);
            else if (ItemUsable(table, kItemContinue))
                ChooseCommand(main, kItemContinue);
            const Rect& r = places[size_t(place)];
            if (!Click(table, r.left + 4, (r.top + r.bottom) / 2, true))
                continue;
            // A played place is empty: nothing happens there.
            if (!WaitUntil(4000, [&] { return ItemUsable(table, kItemPutAway); }))
                continue;
            Settled(main);
            if (!ChooseCommand(main, kItemPutAway))
                return false;
            WaitUntil(kTimeout, [&] { return !ItemUsable(table, kItemPutAway); });
            return Settled(main);
        }
        return false;
    }

    std::string OpenSeries() {
        const std::string path = folder + "series.dat";
        WriteSeries(path, kSeriesGames);
        PostCommand(main, kMenuOpen);
        HWND dialog = game.WaitForDialog(kTimeout);
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
            EXPECT_TRUE(AnswerFileDialog(dialog, path));
        }
        Settled(main);
        Sleep(300);
        Settled(main);
        return path;
    }

    // A window without a saved place opens wholly on the screen; beside the
    // table unless it is asked to be only on the screen.
    void ExpectFirstPlace(HWND w, bool besideTheTable) {
        RECT r{}, t{}, both{};
        GetWindowRect(w, &r);
        GetWindowRect(main, &t);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN) &&
                    r.bottom <= GetSystemMetrics(SM_CYSCREEN))
            << WindowTitle(w) << " at " << r.left << ", " << r.top << " to " << r.right << ", " << r.bottom;
        if (besideTheTable) {
            EXPECT_FALSE(IntersectRect(&both, &r, &t)) << WindowTitle(w) << " at " << r.left << ", " << r.top;
        }
    }

    int GdiObjects() { return GdiObjectCount(game.ProcessId()); }

    std::string folder;
    GameProcess game;
    HWND main = nullptr;
    HWND table = nullptr;
};

TEST_F(SideWindowsProgramTest, SideWindowsFollowTheGameScrollAndKeepTheirPlaces) {
    folder = MakeProgramFolder(TestProgramFolder(), "quarnel-side-windows");
    WriteProfile(folder + "quarnel.prf");
    ASSERT_TRUE(Start());
    OpenSeries();
    KeepOnTop(main, false);
    // A paint comes after the messages before it: the pixels are read once it is done.
    auto calm = [&] {
        Settled(main);
        Sleep(300);
        Settled(main);
    };
    const std::string shots = ScreenshotFolder();

    // ---- Last Trick: the shortcut, then the menu item brings the same window forward ----
    TypeKey(main, '2', true);
    HWND last = WaitSide("Last Trick");
    ASSERT_NE(last, nullptr) << "Ctrl+2";
    ExpectFirstPlace(last, true);
    RECT client{};
    GetClientRect(last, &client);
    EXPECT_EQ(client.right, 4 * 118 + 25);
    EXPECT_EQ(client.bottom, 94 + 30);
    const RECT firstCard{20, 20, 100, 80};
    EXPECT_EQ(Drawn(Sample(last, firstCard)), 0) << "before the first trick the places are white";
    ASSERT_TRUE(ChooseCommand(main, kMenuLastTrick));
    EXPECT_EQ(Side("Last Trick"), last);
    CloseSide(last);
    EXPECT_EQ(Side("Last Trick"), nullptr);
    ASSERT_TRUE(ChooseCommand(main, kMenuLastTrick));
    last = WaitSide("Last Trick");
    ASSERT_NE(last, nullptr) << "the menu item";

    // ---- Cards Played and Score by their shortcuts, Score once more by its menu item ----
    TypeKey(main, '3', true);
    HWND played = WaitSide("Cards Already Played");
    ASSERT_NE(played, nullptr) << "Ctrl+3";
    ExpectFirstPlace(played, true);
    GetClientRect(played, &client);
    EXPECT_EQ(client.right, 297);
    EXPECT_EQ(client.bottom, 95);
    const RECT grid{56, 14, 296, 94};
    const int gridBefore = Drawn(Sample(played, grid));
    // The row labels end short of the first vertical line (x = 55), clear of the numbers beside it (x = 59).
    calm();
    EXPECT_EQ(Drawn(Sample(played, RECT{53, 13, 55, 92})), 0) << "a label reaches the line";
    EXPECT_EQ(Drawn(Sample(played, RECT{56, 13, 59, 92})), 0) << "a label runs past the line";
    TypeKey(main, '4', true);
    HWND score = WaitSide("Score");
    ASSERT_NE(score, nullptr) << "Ctrl+4";
    // Below the table it would cover Cards Played: over the table, under its menu.
    ExpectFirstPlace(score, false);
    {
        POINT clientTop{0, 0};
        ClientToScreen(main, &clientTop);
        RECT r{};
        GetWindowRect(score, &r);
        EXPECT_GE(r.top, clientTop.y) << "the title bar and menu stay in view";
    }
    ASSERT_TRUE(ChooseCommand(main, kMenuScore));
    EXPECT_EQ(Side("Score"), score);

    // One row per game of the series: longer than the window, so the vertical
    // bar is there; the content fits the width at the first opening.
    GetClientRect(score, &client);
    const LONG style = GetWindowLongW(score, GWL_STYLE);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_GE(client.right, 597);
    const RECT rows{2, 22, 597, client.bottom - 18};
    auto scrolled = [&](WPARAM code) {
        calm();
        const std::vector<COLORREF> before = Sample(score, rows);
        PostUntilHandled(score, WM_VSCROLL, code, 0);  // as the scroll bar gives it
        calm();
        return Sample(score, rows) != before;
    };
    EXPECT_FALSE(scrolled(SB_LINEDOWN)) << "the list opens at its last game";

    // ---- The game goes on: the windows follow each trick ----
    ASSERT_TRUE(PlayTrick());
    calm();
    const std::vector<COLORREF> afterFirst = Sample(last, RECT{5, 5, 477, 99});
    EXPECT_GT(Drawn(Sample(last, firstCard)), 0) << "the first trick is shown";
    const int gridFirst = Drawn(Sample(played, grid));
    EXPECT_GT(gridFirst, gridBefore) << "the trick's numbers";
    ASSERT_TRUE(PlayTrick());
    calm();
    EXPECT_NE(Sample(last, RECT{5, 5, 477, 99}), afterFirst) << "the next trick replaces it";
    EXPECT_GT(Drawn(Sample(played, grid)), gridFirst);

    // ---- Scrolling: a line and a page up show earlier games; past the top nothing changes ----
    EXPECT_TRUE(scrolled(SB_LINEUP));
    EXPECT_TRUE(scrolled(SB_PAGEUP));
    for (int i = 0; i < 6; ++i)
        PostUntilHandled(score, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_FALSE(scrolled(SB_LINEUP)) << "at the first game";
    EXPECT_TRUE(scrolled(SB_PAGEDOWN));
    for (int i = 0; i < 6; ++i)
        PostUntilHandled(score, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_FALSE(scrolled(SB_LINEDOWN)) << "back at the end";
    // The sheet, which never takes the keys, scrolls by a click on its bar's
    // upper arrow as the mouse gives it.
    {
        calm();
        const std::vector<COLORREF> before = Sample(score, rows);
        POINT origin{0, 0};
        ClientToScreen(score, &origin);
        RECT inner{};
        GetClientRect(score, &inner);
        const int x = origin.x + inner.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
        const int y = origin.y + GetSystemMetrics(SM_CYVSCROLL) / 2;
        INPUT clicks[3] = {};
        for (INPUT& input : clicks)
            input.type = INPUT_MOUSE;
        clicks[0].mi.dx = LONG(x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
        clicks[0].mi.dy = LONG(y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
        clicks[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        clicks[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(3, clicks, sizeof(INPUT));
        EXPECT_TRUE(WaitUntil(5000, [&] {
            calm();
            return Sample(score, rows) != before;
        })) << "a click on the arrow at " << x << ", " << y;
        for (int i = 0; i < 2; ++i)
            PostUntilHandled(score, WM_VSCROLL, SB_PAGEDOWN, 0);
    }

    Settled(main);
    EXPECT_TRUE(SaveScreenArea({main, last}, shots + "side-last-trick.bmp"));
    EXPECT_TRUE(SaveScreenArea({main, played}, shots + "side-cards-played.bmp"));
    EXPECT_TRUE(SaveScreenArea({main, score}, shots + "side-score.bmp"));

    // ---- The opponents' hands by Ctrl+5, 6 and 7, each titled with its player ----
    std::vector<HWND> hands;
    for (int player = 1; player <= 3; ++player) {
        TypeKey(main, '4' + UINT(player), true);
        HWND hand = WaitSide(DefaultPlayerName(player));
        ASSERT_NE(hand, nullptr) << "Ctrl+" << 4 + player;
        hands.push_back(hand);
        ExpectFirstPlace(hand, false);
        // Two rows of six cards and nothing more.
        GetClientRect(hand, &client);
        EXPECT_EQ(client.right, 6 * 119 + 1 + 2) << player;
        EXPECT_EQ(client.bottom, 2 * 94 + 3 + 2) << player;
    }
    ASSERT_TRUE(ChooseCommand(main, kMenuOpenCardsFirst));
    EXPECT_EQ(Side(DefaultPlayerName(1)), hands[0]);

    // Each window opened clear of those opened before it while the screen had
    // room: on 1280 by 1024 beside (or over) the 1024 by 768 table, all but the
    // third hand, for which no clear place is left.
    const std::vector<HWND> clear{last, played, score, hands[0], hands[1]};
    for (size_t i = 0; i < clear.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            RECT a{}, b{}, both{};
            GetWindowRect(clear[i], &a);
            GetWindowRect(clear[j], &b);
            EXPECT_FALSE(IntersectRect(&both, &a, &b))
                << WindowTitle(clear[i]) << " at " << a.left << ", " << a.top << " covers " << WindowTitle(clear[j])
                << " at " << b.left << ", " << b.top;
        }
    Settled(main);
    EXPECT_TRUE(SaveScreenArea({main, hands[0], hands[1]}, shots + "side-open-cards.bmp"));

    // ---- The modal dialogs: the play rating and the selection hints ----
    PostCommand(main, kMenuPlayRating);
    HWND rating = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return (rating = Side("Summery of Games Played")) != nullptr; }));
    char text[64] = {};
    // The table counts the user's statistics as the tricks go: a whole number and an expected value in brackets.
    GetDlgItemTextA(rating, 211, text, sizeof text);
    EXPECT_GT(std::atoi(text), 0) << text;
    GetDlgItemTextA(rating, 231, text, sizeof text);
    EXPECT_EQ(text[0], '(') << text;
    EXPECT_TRUE(SaveScreenArea({main, rating}, shots + "side-play-rating.bmp"));
    EXPECT_EQ(LayoutFault(rating), "");
    PostMessageW(rating, WM_COMMAND, 232, 0);  // Delete: asks first
    HWND question = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        for (HWND w : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (DialogText(w) == "Really clear your rating?")
                question = w;
        return question != nullptr;
    }));
    PressDialogButton(question, IDCANCEL);
    WaitUntil(5000, [&] { return !IsWindow(question); });
    PressDialogButton(rating, IDOK);
    ASSERT_TRUE(WaitUntil(5000, [&] { return !IsWindow(rating); }));
    Settled(main);

    PostCommand(main, kMenuSelectionHints);
    HWND hints = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return (hints = Side("Card Selection Hints")) != nullptr; }));
    Settled(main);
    // The side windows leave room over the table: the hints cover none of them.
    for (HWND w : std::vector<HWND>{last, played, score, hands[0], hands[1], hands[2]}) {
        RECT a{}, b{}, both{};
        GetWindowRect(hints, &a);
        GetWindowRect(w, &b);
        EXPECT_FALSE(IntersectRect(&both, &a, &b)) << "the hints at " << a.left << ", " << a.top << " cover "
                                                    << WindowTitle(w);
    }
    EXPECT_EQ(SendDlgItemMessageW(hints, 201, CB_GETCOUNT, 0, 0), 4);
    wchar_t firstName[64] = {};
    SendDlgItemMessageW(hints, 201, CB_GETLBTEXT, 0, LPARAM(firstName));
    EXPECT_STREQ(firstName, L"Player") << "the game file names no user: the default name, as at start";
    EXPECT_EQ(SendDlgItemMessageW(hints, 203, CB_GETCOUNT, 0, 0), 2) << "the two tricks played";
    GetDlgItemTextA(hints, 204, text, sizeof text);
    EXPECT_STREQ(text, "The human player has played this card.");
    EXPECT_TRUE(SaveScreenArea({main, hints}, shots + "side-selection-hints.bmp"));
    EXPECT_EQ(LayoutFault(hints), "");
    PressDialogButton(hints, IDOK);
    ASSERT_TRUE(WaitUntil(5000, [&] { return !IsWindow(hints); }));
    Settled(main);

    // ---- Opening and closing each window many times leaves no drawing object behind ----
    for (HWND w : std::vector<HWND>{last, played, score, hands[0], hands[1], hands[2]})
        CloseSide(w);
    const int gdiBefore = GdiObjects();
    EXPECT_GT(gdiBefore, 0) << "the count is read from the process";
    for (int round = 0; round < 3; ++round)
        for (int command : {kMenuLastTrick, kMenuCardsPlayed, kMenuScore, kMenuOpenCardsFirst}) {
            ASSERT_TRUE(ChooseCommand(main, command));
            Settled(main);
            for (HWND w : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                ASSERT_TRUE(CloseSide(w));
        }
    const int gdiAfter = GdiObjects();
    EXPECT_LE(gdiAfter, gdiBefore + 2) << "before " << gdiBefore;
    std::printf("GDI objects before %d, after opening and closing each window three more times %d\n", gdiBefore, gdiAfter);

    // Where the windows were when the program ended is where they open next time.
    ASSERT_TRUE(ChooseCommand(main, kMenuLastTrick));
    last = WaitSide("Last Trick");
    ASSERT_NE(last, nullptr);
    SetWindowPos(last, nullptr, 780, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(ChooseCommand(main, kMenuScore));
    score = WaitSide("Score");
    ASSERT_NE(score, nullptr);
    SetWindowPos(score, nullptr, 500, 540, 640, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    Settled(main);
    RECT lastBefore{}, scoreBefore{};
    GetWindowRect(last, &lastBefore);
    GetWindowRect(score, &scoreBefore);
    Close();

    ASSERT_TRUE(Start());
    // The last trick is offered once a deal is on the table.
    if (!ChooseCommand(main, kMenuNewDeal))
        AnswerBoxes(game.ProcessId(), main, 2);
    ASSERT_TRUE(ChooseCommand(main, kMenuLastTrick));
    last = WaitSide("Last Trick");
    ASSERT_NE(last, nullptr);
    TypeKey(main, '4', true);
    score = WaitSide("Score");
    ASSERT_NE(score, nullptr);
    RECT lastAfter{}, scoreAfter{};
    GetWindowRect(last, &lastAfter);
    GetWindowRect(score, &scoreAfter);
    EXPECT_EQ(lastAfter.left, lastBefore.left);
    EXPECT_EQ(lastAfter.top, lastBefore.top);
    EXPECT_EQ(scoreAfter.left, scoreBefore.left);
    EXPECT_EQ(scoreAfter.top, scoreBefore.top);
    EXPECT_EQ(scoreAfter.bottom - scoreAfter.top, scoreBefore.bottom - scoreBefore.top);
    Close();

    // A score window kept lower than 60 pixels opens 60 high.
    std::vector<uint8_t> profile;
    ASSERT_TRUE(ReadWholeFile(folder + "quarnel.prf", &profile));
    Rect kept{};
    const size_t at = offsetof(PreferencesImage, windowRects) + kScoreSlot * sizeof(Rect);
    std::memcpy(&kept, &profile[at], sizeof kept);
    kept.bottom = kept.top + 30;
    std::memcpy(&profile[at], &kept, sizeof kept);
    ASSERT_TRUE(WriteWholeFile(folder + "quarnel.prf", profile));
    ASSERT_TRUE(Start());
    TypeKey(main, '4', true);
    score = WaitSide("Score");
    ASSERT_NE(score, nullptr);
    GetWindowRect(score, &scoreAfter);
    EXPECT_EQ(scoreAfter.bottom - scoreAfter.top, 60);
    Close();
}


// The score sheet opened by its key leaves the keys with the table: typed
// where they stand (no window brought forward first, as a player without a
// window manager types), Ctrl+K deals and the Pass key passes; its key again
// brings the same window forward and the keys stay where they were.
TEST_F(SideWindowsProgramTest, TheTableKeepsItsKeysWhileTheScoreSheetIsOpen) {
    folder = MakeProgramFolder(TestProgramFolder(), "quarnel-score-keys");
    WriteProfile(folder + "quarnel.prf");
    ASSERT_TRUE(Start());
    const HWND root = GetAncestor(main, GA_ROOT);
    auto active = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
        return info.hwndActive;
    };
    TypeKey(main, '4', true);
    HWND score = WaitSide("Score");
    ASSERT_NE(score, nullptr) << "Ctrl+4";
    EXPECT_EQ(active(), root) << KeysHolder(main);

    TypeKeyAsItStands(main, 'K', true);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass); }))
        << "Ctrl+K did not deal; " << KeysHolder(main);
    Settled(main);
    constexpr int kPassKey = 5;  // the key position of Pass
    const char pass = DefaultRules().doppelkopfKeys[kPassKey];
    TypeKeyAsItStands(main, UINT(VkKeyScanA(pass) & 0xFF), false);
    EXPECT_TRUE(WaitUntil(5000, [&] { return !ItemUsable(table, kItemPass); }))
        << "the Pass key '" << pass << "' did not pass; " << KeysHolder(main);
    Settled(main);
    EXPECT_TRUE(SaveScreenArea({main, score}, ScreenshotFolder() + "side-score-keys-with-the-table.bmp"));

    TypeKeyAsItStands(main, '4', true);
    Settled(main);
    EXPECT_EQ(Side("Score"), score) << "the same window, brought forward";
    EXPECT_EQ(active(), root) << KeysHolder(main);
    Close();
}

// The manual deal: Reset, an incomplete deal refused, every card dragged to its
// place, OK; the table then plays exactly the hands arranged.
TEST_F(SideWindowsProgramTest, AManualDealMadeByDragIsPlayedWithTheArrangedHands) {
    folder = MakeProgramFolder(TestProgramFolder(), "quarnel-manual-deal");
    {
        // The computer seats take their time over the reservations, as a new
        // profile has them do.
        PreferencesImage d = QuietTablePreferences();
        Preferences defaults;
        defaults.SetDefaults();
        d.speed = defaults.data.speed;
        ASSERT_TRUE(WritePlayerProfile(folder + "quarnel.prf", d, DefaultRules()));
    }
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ChooseCommand(main, kMenuNewDeal));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass); }));
    Settled(main);
    // The first opponent's open hand, which must show the new deal once it is made.
    ASSERT_TRUE(ChooseCommand(main, kMenuOpenCardsFirst));
    HWND hand = WaitSide(DefaultPlayerName(1));
    ASSERT_NE(hand, nullptr);
    Settled(main);
    PostCommand(main, kMenuManualDeal);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return (dialog = Side("Manual Deal")) != nullptr; }));
    Settled(main);

    // The grid's cells at 1024 by 768: small pictures of 101 by 80.
    constexpr int w = 101, h = 80;
    auto poolCell = [&](int k) { return POINT{5 + (k % 6) * (w + 1) + w / 2, 27 + (k / 6) * (h + 1) + h / 2}; };
    auto dealCell = [&](int place) {
        const int seat = place / 12, k = place % 12, column = k / 6, row = column == 0 ? k : 11 - k;
        return POINT{5 + seat * (2 * (w + 1) + 7) + column * (w + 1) + w / 2, 27 + 2 * (h + 1) + 23 + 16 + row * (h + 1) + h / 2};
    };
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_GE(client.right, 8 * w + 35);
    EXPECT_GE(client.bottom, dealCell(0).y + 5 * (h + 1) + h / 2);

    ASSERT_TRUE(ClickItem(dialog, 204));  // Reset: every card in the pool
    PressDialogButton(dialog, 205);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        for (HWND w2 : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (DialogText(w2) == "Sorry! You must first deal all the cards.")
                box = w2;
        return box != nullptr;
    }));
    PressDialogButton(box, IDOK);
    ASSERT_TRUE(WaitUntil(5000, [&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays for the rest of the deal";
    // The refusal belonged to the dialog: the table stays disabled beneath it, the dialog on top.
    RECT dialogRect{};
    GetWindowRect(dialog, &dialogRect);
    const POINT centre{(dialogRect.left + dialogRect.right) / 2, (dialogRect.top + dialogRect.bottom) / 2};
    EXPECT_EQ(GetAncestor(WindowFromPoint(centre), GA_ROOT), dialog);
    EXPECT_FALSE(IsWindowEnabled(main));

    // Each suit in turn: its twelve cards go round the seats, three a seat.
    const char* ranks = "99JJQQKKTTAA";
    const char* suits = "DHSC";
    std::vector<std::vector<std::string>> arranged(4);
    for (int q = 0; q < 4; ++q) {
        ASSERT_TRUE(ClickItem(dialog, 200 + q));
        for (int k = 0; k < 12; ++k) {
            const int seat = k % 4;
            const POINT from = poolCell(k);
            const POINT to = dealCell(seat * 12 + q * 3 + k / 4);
            ASSERT_TRUE(PostUntilHandled(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y)));
            ASSERT_TRUE(PostUntilHandled(dialog, WM_MOUSEMOVE, MK_LBUTTON,
                                         MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2)));
            ASSERT_TRUE(PostUntilHandled(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y)));
            ASSERT_TRUE(PostUntilHandled(dialog, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y)));
            arranged[size_t(seat)].push_back(std::string(1, suits[q]) + ranks[k]);
        }
    }
    Settled(main);
    Sleep(300);
    EXPECT_TRUE(SaveScreenArea({main, dialog}, ScreenshotFolder() + "side-manual-deal.bmp"));
    EXPECT_EQ(LayoutFault(dialog), "");
    PostMessageW(dialog, WM_COMMAND, 205, 0);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(dialog); })) << "a full deck is taken";
    Settled(main);
    // While the computer seats still answer the reservation question, the
    // open hand shows the arranged cards, as a repaint of it draws them.
    ASSERT_TRUE(ItemVisible(table, kItemPass));
    KeepOnTop(hand, true);
    RECT handClient{};
    GetClientRect(hand, &handClient);
    EXPECT_EQ(Differing(ReadAndRepaint(hand, handClient, "side-open-hand-after-manual-deal")), 0u);
    KeepOnTop(hand, false);

    // The deal is played: the reservation round, then a trick.
    for (int step = 0; step < 6 && !ItemVisible(table, kItemPutAway); ++step) {
        if (ItemUsable(table, kItemPass))
            ChooseCommand(main, kItemPass);
        if (ItemUsable(table, kItemContinue))
            ChooseCommand(main, kItemContinue);
        DismissBoxes();
        Settled(main);
        if (ItemUsable(table, kItemPutAway) || !ItemUsable(table, kItemPass))
            break;
    }
    ASSERT_TRUE(PlayTrick());

    const std::string path = folder + "dealt.dat";
    PostCommand(main, kMenuSaveAs);
    // The file dialog is the one with a name field.
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        for (HWND candidate : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (AnswerFileDialog(candidate, path))
                return true;
        return false;
    }));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return FileExists(path); }));
    Settled(main);
    SessionTable saved;
    ASSERT_EQ(saved.document.LoadGameFile(path, true), GameFileFault::None);
    for (int seat = 0; seat < 4; ++seat) {
        std::vector<std::string> dealt;
        for (int i = 0; i < 12; ++i)
            dealt.push_back(CardName(saved.game.Deal().dealt[seat * 12 + i]));
        std::vector<std::string> expected = arranged[size_t(seat)];
        std::sort(dealt.begin(), dealt.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dealt, expected) << "seat " << seat;
    }
    Close();
}

}  // namespace
