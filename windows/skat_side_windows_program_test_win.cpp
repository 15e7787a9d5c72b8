// The side windows of the Skat table, reached through the table opener and
// driven from outside as a player drives it: the Windows menu and its
// shortcuts open each window once, it shows the Skat game, and a picture of
// each lies beside the table at 1024 by 768. On a league at three seats the
// game-day, league-table and tournament windows show the organizer's session.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"

namespace {

// The Skat table's items and its Windows menu.
constexpr int kStart = 201;
constexpr int kBid = 202;
constexpr int kPutAway = 205;
constexpr int kDeclare = 206;
constexpr int kGameCombo = 211;
constexpr int kTakeSkat = 212;
constexpr int kHold = 214;
constexpr int kScore = 805;
constexpr int kManualDeal = 807;
constexpr int kGameDay = 808;
constexpr int kOpenCardsOfSeat2 = 815;
// The slots' scroll bars and items of the game-day window.
constexpr int kDaySelector = 200;

// The texts of a drop-down list's entries.
std::vector<std::wstring> Entries(HWND list) {
    std::vector<std::wstring> texts;
    const int count = int(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        if (SendMessageW(list, CB_GETLBTEXTLEN, WPARAM(i), 0) < 64)
            SendMessageW(list, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        texts.emplace_back(text);
    }
    return texts;
}

class SkatSideWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeProgramFolder(TestProgramFolder(), "quarnel-skat-windows"); }
    void TearDown() override {
        game.Kill();
        RemoveFolder(folder);
    }

    bool Start(const PreferencesImage& preferences) {
        // A card that may not be played is refused, and the game goes on.
        DokoSettings rules = DefaultRules();
        rules.misplayLoses = 0;
        if (!WritePlayerProfile(folder + "skat.prf", preferences, rules))
            return false;
        table = StartTableProgram(game, folder, kSkatTableProgram, main);
        return table != nullptr && Settled(main);
    }
    bool Deal() {
        if (!WaitUntil(kTimeout, [&] { return ItemUsable(table, kStart); }) || !ClickItem(table, kStart))
            return false;
        return WaitUntil(kTimeout, [&] {
            return ItemUsable(table, kBid) || ItemUsable(table, kHold) || ItemUsable(table, kTakeSkat);
        });
    }
    // Bids on to the top and takes up the skat, lays the two cards right of
    // the skat away by the keys, declares a trump game and plays the first trick.
    void PlayFirstTrickOfATrumpGame() {
        for (int step = 0; step < 80 && !ItemVisible(table, kDeclare); ++step) {
            ASSERT_TRUE(Settled(main));
            const int item = ItemUsable(table, kTakeSkat) ? kTakeSkat : ItemUsable(table, kBid) ? kBid : kHold;
            ASSERT_TRUE(ItemUsable(table, item)) << "a control to bid on with";
            ASSERT_TRUE(ClickItem(table, item));
        }
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kDeclare); }));
        // The keys come back to the main window on the table's next tick.
        ASSERT_TRUE(WaitForKeys(main, kTimeout)) << KeysHolder(main);
        for (UINT key : {UINT(VK_RIGHT), UINT(VK_RETURN), UINT(VK_RIGHT), UINT(VK_RETURN)}) {
            ASSERT_TRUE(TypeKey(main, key, false));
            ASSERT_TRUE(Settled(main));
            Sleep(200);
        }
        // A trump game: a null game would end with the first trick the declarer takes.
        const std::vector<std::wstring> games = Entries(GetDlgItem(table, kGameCombo));
        int trumpGame = 0;
        for (size_t i = games.size(); i-- > 1;)
            if (games[i].rfind(L"Null", 0) != 0)
                trumpGame = int(i);
        ASSERT_NE(trumpGame, 0) << "the games offered: " << games.size();
        ASSERT_TRUE(ChooseListEntry(table, kGameCombo, trumpGame));
        ASSERT_TRUE(ClickItem(table, kDeclare));
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kPutAway); }));
        for (int step = 0; step < 12 && !ItemUsable(table, kPutAway); ++step) {
            ASSERT_TRUE(TypeKey(main, VK_RIGHT, false));
            ASSERT_TRUE(Settled(main));
            TypeKey(main, VK_RETURN, false);
            Sleep(300);
            AnswerBoxes(game.ProcessId(), main, 1);  // a card that may not be played
            ASSERT_TRUE(Settled(main));
        }
        ASSERT_TRUE(ItemUsable(table, kPutAway)) << "the first trick is complete";
        ASSERT_TRUE(ClickItem(table, kPutAway));
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !ItemUsable(table, kPutAway); }));
        ASSERT_TRUE(Settled(main));
    }

    // The visible window of the program with that title; null when none.
    std::vector<HWND> Titled(const std::string& title) {
        std::vector<HWND> found;
        for (HWND w : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (WindowTitle(w) == title)
                found.push_back(w);
        return found;
    }
    HWND WaitTitled(const std::string& title) {
        HWND w = nullptr;
        WaitUntil(5000, [&] {
            const std::vector<HWND> all = Titled(title);
            w = all.empty() ? nullptr : all.front();
            return w != nullptr;
        });
        Settled(main);
        return w;
    }
    // The window opens once: a second command brings the first forward.
    HWND OpenOnce(int command, UINT shortcut, const std::string& title) {
        if (shortcut != 0)
            EXPECT_TRUE(TypeKey(main, shortcut, true)) << title;
        else
            EXPECT_TRUE(ChooseCommand(main, command)) << title;
        HWND w = WaitTitled(title);
        EXPECT_NE(w, nullptr) << title;
        EXPECT_TRUE(ChooseCommand(main, command)) << title;
        Settled(main);
        EXPECT_EQ(Titled(title).size(), 1u) << title << " opens once";
        return w;
    }
    // The window drawn beside the table, as a picture of the screen area of both.
    void Picture(HWND w, const std::string& name) {
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        UpdateWindow(w);
        RECT area{}, r{};
        GetWindowRect(main, &area);
        GetWindowRect(w, &r);
        UnionRect(&area, &area, &r);
        RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        IntersectRect(&area, &area, &screen);
        Sleep(400);
        EXPECT_TRUE(SaveScreenRect(area, ScreenshotFolder() + name + ".bmp")) << name;
    }
    // Points of the client area (or of a part of it) that are not white: what the panel drew.
    int DrawnPoints(HWND w, RECT part = {}) {
        RECT client{};
        GetClientRect(w, &client);
        if (!IsRectEmpty(&part))
            IntersectRect(&client, &client, &part);
        POINT origin{client.left, client.top};
        ClientToScreen(w, &origin);
        const std::vector<COLORREF> pixels = ScreenPixels(
            RECT{origin.x, origin.y, origin.x + client.right - client.left, origin.y + client.bottom - client.top});
        int n = 0;
        for (COLORREF c : pixels)
            n += c != RGB(255, 255, 255);
        return n;
    }
    // Closed between two waits: a window is not closed while a wait runs,
    // and the league's tables step on the timer.
    void Close(HWND w) {
        EXPECT_TRUE(PostBetweenWaits(w, WM_CLOSE, 0, 0)) << WindowTitle(w) << ": " << WhereItWaits(w);
        EXPECT_TRUE(WaitUntil(5000, [&] { return !IsWindow(w); })) << WindowTitle(w);
        Settled(main);
    }

    std::string folder;
    GameProcess game;
    HWND main = nullptr;
    HWND table = nullptr;
};

// During the bidding: the statistics, the score sheet, the open hands and
// the manual deal, whose OK deals the same cards again.
TEST_F(SkatSideWindowsTest, TheBiddingTablesWindowsShowTheSkatGame) {
    ASSERT_TRUE(Start(QuietTablePreferences()));
    ASSERT_TRUE(Deal());

    TypeKey(main, '1', true);  // answers false: the dialog is modal
    HWND statistics = WaitTitled("Summery of Games Played");
    ASSERT_NE(statistics, nullptr);
    EXPECT_NE(GetDlgItem(statistics, 208), nullptr) << "the Skat summary, with the rating in item 208";
    for (int item : {204, 205, 206, 207, 223, 224, 225, 226})
        EXPECT_NE(GetDlgItem(statistics, item), nullptr) << "the tricks and points, played and looked ahead: " << item;
    EXPECT_EQ(DialogText(statistics).find("Soloist"), std::string::npos) << "no Doppelkopf counters";
    Picture(statistics, "skat-side-statistics");
    PressDialogButton(statistics, IDOK);
    ASSERT_TRUE(WaitUntil(5000, [&] { return !IsWindow(statistics); }));
    Settled(main);

    HWND score = OpenOnce(kScore, '4', "Score");
    ASSERT_NE(score, nullptr);
    // The heading with the players' names over the seat columns, and no game yet.
    EXPECT_GT(DrawnPoints(score, RECT{240, 0, 570, 17}), 0) << "the players' names";
    EXPECT_EQ(DrawnPoints(score, RECT{0, 20, 30, 60}), 0) << "no game numbered";
    Picture(score, "skat-side-score");
    Close(score);

    // Ctrl+6 opens the hand of seat 2, titled with the seat's name.
    HWND hand = OpenOnce(kOpenCardsOfSeat2, '6', DefaultPlayerName(2));
    ASSERT_NE(hand, nullptr);
    EXPECT_GT(DrawnPoints(hand), 0) << "ten cards";
    Picture(hand, "skat-side-open-cards");
    Close(hand);

    ASSERT_TRUE(ChooseCommand(main, kManualDeal) || !Titled("Manual Deal").empty());
    HWND deal = WaitTitled("Manual Deal");
    ASSERT_NE(deal, nullptr);
    // A busy machine paints the new dialog a little later.
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return DrawnPoints(deal) > 0; })) << "the last deal in the seats' places";
    RECT r{};
    GetWindowRect(deal, &r);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1024 && r.bottom <= 768)
        << "on the screen of 1024 by 768 the table is laid out for: " << r.left << ", " << r.top << " to "
        << r.right << ", " << r.bottom;
    Picture(deal, "skat-side-manual-deal");
    PressDialogButton(deal, 205);
    ASSERT_TRUE(WaitUntil(5000, [&] { return !IsWindow(deal); }));
    ASSERT_TRUE(Settled(main));
    EXPECT_TRUE(WaitUntil(kTimeout, [&] {
        return ItemUsable(table, kBid) || ItemUsable(table, kHold) || ItemUsable(table, kTakeSkat);
    })) << "the deal is bid again";
}

// After the first trick of a trump game: the last trick and the cards played.
TEST_F(SkatSideWindowsTest, TheLastTrickAndTheCardsPlayedFollowTheCardPlay) {
    ASSERT_TRUE(Start(QuietTablePreferences()));
    ASSERT_TRUE(Deal());
    PlayFirstTrickOfATrumpGame();
    if (HasFatalFailure())
        return;

    HWND trick = OpenOnce(803, '2', "Last Trick");
    ASSERT_NE(trick, nullptr);
    RECT client{};
    GetClientRect(trick, &client);
    EXPECT_GT(client.right, 3 * 60) << "three cards side by side";
    EXPECT_GT(DrawnPoints(trick), client.right * client.bottom / 10) << "three card pictures, not empty places";
    Picture(trick, "skat-side-last-trick");

    HWND played = OpenOnce(804, '3', "Cards Already Played");
    ASSERT_NE(played, nullptr);
    Picture(played, "skat-side-cards-played");
    Close(played);
    Close(trick);
}

// A league of nine at three seats: the organizer's game day, league table
// and tournament open from the Skat table's menu and its shortcuts.
TEST_F(SkatSideWindowsTest, TheLeagueWindowsOpenOnALeagueAtThreeSeats) {
    PreferencesImage preferences = QuietTablePreferences();
    preferences.sessionKind = 2;  // a league
    preferences.serverSwitch = 1;
    preferences.leagueParticipants = 9;
    ASSERT_TRUE(Start(preferences));

    HWND day = OpenOnce(kGameDay, 0, "Score");
    ASSERT_NE(day, nullptr);
    HWND days = GetDlgItem(day, kDaySelector);
    ASSERT_NE(days, nullptr);
    EXPECT_GT(SendMessageW(days, CB_GETCOUNT, 0, 0), 0) << "the league's game days";
    Picture(day, "skat-side-game-day");
    Close(day);

    HWND league = OpenOnce(809, '8', "Score");
    ASSERT_NE(league, nullptr);
    EXPECT_GT(DrawnPoints(league), 0);
    Picture(league, "skat-side-league-table");
    Close(league);

    HWND tournament = OpenOnce(810, '9', "Score");
    ASSERT_NE(tournament, nullptr);
    Picture(tournament, "skat-side-tournament");
    Close(tournament);
}

}  // namespace
