// The side windows of the Schafkopf table, reached through the table opener
// and driven from outside as a player drives them: Last Trick, Cards Played
// and the score sheet follow a game played to its end, the summary shows the
// Schafkopf counters, and a manual deal made by drag and double click is
// played. Pictures of each window beside the table at 1024 by 768.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <array>
#include <string>
#include <vector>

#include "records/profile_image.h"
#include "records/rules_records.h"
#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "views/schaf_table_view.h"
#include "views/table_geometry.h"
#include "windows/deal_grid.h"

namespace {

// The Schafkopf table's own items and menu commands beyond the view's names.
constexpr int kSchafItemYes = kSchafItemSoloNow;
constexpr int kSchafItemNo = kSchafItemSoloNo;
constexpr int kSchafMenuStatistics = 502;
constexpr int kSchafHandSize = 8;
constexpr int kDeleteItem = 232;  // of the summary

constexpr Rect kCardFrame{0, 0, 118, 94};

// Schafkopf statistics of a few games, unlike the Doppelkopf ones beside them.
constexpr int kSchafGames = 7;
constexpr int kDokoGames = 3;

bool WriteSchafProfile(const std::string& path) {
    SchafSettings schaf{};
    SchafSettings::SetDefaults(schaf, true);
    schaf.statistics[0] = kSchafGames;
    schaf.statistics[1] = 4;  // won
    DokoSettings doko = DefaultRules();
    doko.gamesPlayed = kDokoGames;
    const ProfileBytes bytes = ComposeProfile(QuietTablePreferences(), doko, schaf);
    return WriteWholeFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

int Drawn(const std::vector<COLORREF>& pixels) {
    return int(std::count_if(pixels.begin(), pixels.end(),
                             [](COLORREF c) { return c != RGB(255, 255, 255); }));
}

class SchafWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeProgramFolder(TestProgramFolder(), "quarnel-schaf-windows");
        ASSERT_TRUE(WriteSchafProfile(folder + "schaf.prf"));
        table = StartTableProgram(game, folder, kSchafTableProgram, main);
        ASSERT_NE(table, nullptr);
        KeepOnTop(main, false);
        Settled(main);
    }
    void TearDown() override {
        game.Kill();
        RemoveFolder(folder);
    }

    // The pixels of a client rectangle of the window as the screen shows them.
    std::vector<COLORREF> Pixels(HWND window, const RECT& r) {
        Settled(main);
        Sleep(300);
        Settled(main);
        POINT origin{r.left, r.top};
        ClientToScreen(window, &origin);
        return ScreenPixels(
            RECT{origin.x, origin.y, origin.x + r.right - r.left, origin.y + r.bottom - r.top});
    }

    // Message boxes of the table (a refused card, a deal nobody plays) answered.
    int DismissBoxes() {
        int n = 0;
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (!DialogText(box).empty() && WindowTitle(box) != "Summery of Games Played") {
                AnswerOkOrNo(box);
                ++n;
            }
        if (n > 0)
            Settled(main);
        return n;
    }

    HWND DialogSaying(const std::string& text) {
        for (HWND w : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (DialogText(w) == text)
                return w;
        return nullptr;
    }

    HWND Side(const std::string& title) {
        for (HWND w : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (WindowTitle(w) == title)
                return w;
        return nullptr;
    }
    HWND WaitSide(const std::string& title) {
        HWND w = nullptr;
        WaitUntil(kTimeout, [&] { return (w = Side(title)) != nullptr; });
        Settled(main);
        return w;
    }

    // The calling round as a passing player goes through it: pass, say no to
    // a solo, go on, play alone when he holds both partner cards; a deal
    // that nobody plays is dealt anew. True once the cards are played.
    bool PassToCardPlay() {
        for (int step = 0; step < 80; ++step) {
            Settled(main);
            if (DismissBoxes() > 0)
                continue;
            constexpr int kAnswers[] = {kSchafItemPass, kSchafItemNo, kSchafItemNoAce, kSchafItemContinue,
                                        kSchafItemSoloContinue, kItemNewDeal};
            const auto answerable = [&] {
                return std::any_of(std::begin(kAnswers), std::end(kAnswers),
                                   [&](int item) { return ItemUsable(table, item); });
            };
            bool pressed = false;
            for (int item : kAnswers)
                if (!pressed && ItemUsable(table, item))
                    pressed = ClickItem(table, item);
            if (pressed)
                continue;
            if (ItemVisible(table, kItemPutAway))
                return true;
            // The seats are still answering.
            WaitUntil(kTimeout, [&] { return answerable() || BoxShown() || ItemVisible(table, kItemPutAway); });
        }
        return false;
    }

    bool BoxShown() {
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (!DialogText(box).empty())
                return true;
        return false;
    }

    // The user's first card that may be played, by a double click; then the
    // trick is put away. False when the game is over.
    bool PlayTrick() {
        const HandPlaces places =
            TwoRowHandPlaces(2, TableBounds(table), kCardFrame, kSchafHandSize);
        for (int place = 0; place < kSchafHandSize; ++place) {
            if (playedPlaces[size_t(place)])
                continue;
            const Rect& r = places[size_t(place)];
            Click(table, r.left + 4, (r.top + r.bottom) / 2, true);
            if (!WaitUntil(kTimeout, [&] {
                    return BoxShown() || ItemUsable(table, kItemPutAway) || ItemVisible(table, kItemNewDeal);
                })) {
                SaveWindowScreenshot(main, ScreenshotFolder() + "schaf-card-not-taken.bmp");
                ADD_FAILURE() << "the double click on place " << place << " was not answered; " << TableState();
                return false;
            }
            Settled(main);
            if (DismissBoxes() > 0)
                continue;  // a card that may not be played
            playedPlaces[size_t(place)] = true;
            if (!ItemUsable(table, kItemPutAway))
                return false;
            if (!ClickItem(table, kItemPutAway))
                return false;
            WaitUntil(kTimeout, [&] { return !ItemUsable(table, kItemPutAway); });
            Settled(main);
            return true;
        }
        return false;
    }

    // What the table shows, for a failure's message: the boxes of the
    // process, Put Away and New Deal, and where the keys go.
    std::string TableState() {
        std::string state = "boxes:";
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            state += " [" + WindowTitle(box) + ": " + DialogText(box) + "]";
        state += std::string("; Put Away ") + (ItemVisible(table, kItemPutAway) ? "shown" : "hidden") +
                 (ItemUsable(table, kItemPutAway) ? "" : " and grey") + "; New Deal " +
                 (ItemVisible(table, kItemNewDeal) ? "shown" : "hidden") + "; " + KeysHolder(main);
        return state;
    }

    bool Screenshot(const std::vector<HWND>& windows, const std::string& name) {
        for (size_t i = 1; i < windows.size(); ++i)
            SetWindowPos(windows[i], HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RECT area{};
        for (HWND w : windows) {
            RECT r{};
            GetWindowRect(w, &r);
            UnionRect(&area, &area, &r);
        }
        RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        IntersectRect(&area, &area, &screen);
        Settled(main);
        Sleep(400);
        return SaveScreenRect(area, ScreenshotFolder() + name + ".bmp");
    }

    std::string folder;
    GameProcess game;
    HWND main = nullptr;
    HWND table = nullptr;
    std::array<bool, kSchafHandSize> playedPlaces{};  // the user's places played in this game
};

TEST_F(SchafWindowsTest, LastTrickCardsPlayedAndScoreFollowAGameToItsEnd) {
    ASSERT_TRUE(ChooseCommand(main, kSchafMenuNewDeal));
    ASSERT_TRUE(PassToCardPlay());

    // Last Trick by its shortcut, Cards Played by its menu item.
    TypeKey(main, '2', true);
    HWND last = WaitSide("Last Trick");
    ASSERT_NE(last, nullptr) << "Ctrl+2";
    ASSERT_TRUE(ChooseCommand(main, kSchafMenuCardsPlayed));
    HWND played = WaitSide("Cards Already Played");
    ASSERT_NE(played, nullptr);
    RECT client{};
    GetClientRect(played, &client);
    EXPECT_EQ(client.right, 297);
    EXPECT_EQ(client.bottom, 95);
    const RECT lastCards{5, 5, 4 * 123, 99};
    const RECT insideFirstCard{20, 20, 100, 80};
    const RECT grid{56, 14, 296, 94};
    EXPECT_EQ(Drawn(Pixels(last, insideFirstCard)), 0)
        << "no trick taken yet: the places are white";
    const int gridBefore = Drawn(Pixels(played, grid));

    ASSERT_TRUE(PlayTrick());
    const std::vector<COLORREF> firstTrick = Pixels(last, lastCards);
    EXPECT_GT(Drawn(firstTrick), 0) << "the trick taken";
    const int gridFirst = Drawn(Pixels(played, grid));
    EXPECT_GT(gridFirst, gridBefore) << "its four numbers";
    EXPECT_TRUE(Screenshot({main, last}, "schaf-side-last-trick"));
    ASSERT_TRUE(PlayTrick());
    EXPECT_NE(Pixels(last, lastCards), firstTrick) << "the next trick replaces it";
    EXPECT_GT(Drawn(Pixels(played, grid)), gridFirst);
    EXPECT_TRUE(Screenshot({main, played}, "schaf-side-cards-played"));

    // The game to its end: the score sheet gets its row.
    for (int trick = 2; trick < kSchafHandSize && PlayTrick(); ++trick) {
    }
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemNewDeal); }))
        << "the game is over";
    ASSERT_TRUE(ChooseCommand(main, kSchafMenuScore));
    HWND score = WaitSide("Score");
    ASSERT_NE(score, nullptr);
    GetClientRect(score, &client);
    EXPECT_GE(client.right, 595) << "the sheet's width";
    const RECT firstRow{2, 20, 595, 34};
    EXPECT_GT(Drawn(Pixels(score, firstRow)), 0) << "the game's row";
    EXPECT_TRUE(Screenshot({main, score}, "schaf-side-score"));

    // The summary shows the Schafkopf counters of the profile and the game just played.
    PostCommand(main, kSchafMenuStatistics);
    HWND rating = nullptr;
    ASSERT_TRUE(
        WaitUntil(kTimeout, [&] { return (rating = Side("Summery of Games Played")) != nullptr; }));
    Settled(main);
    char text[64] = {};
    GetDlgItemTextA(rating, 200, text, sizeof text);
    EXPECT_EQ(text, std::to_string(kSchafGames + 1)) << "games played";
    GetDlgItemTextA(rating, 201, text, sizeof text);
    EXPECT_TRUE(std::string(text) == "4" || std::string(text) == "5") << "games won: " << text;
    // Tricks as soloist are expected only of a game the human played alone
    // (the deal may give him both partner cards): then he took some too.
    const auto shows = [&](int item, const char* value) {
        GetDlgItemTextA(rating, item, text, sizeof text);
        return std::string(text) == value;
    };
    if (shows(203, "0") && shows(207, "0")) {
        EXPECT_TRUE(shows(228, "(0)")) << text;
    }
    EXPECT_EQ(LayoutFault(rating), "");
    EXPECT_TRUE(Screenshot({main, rating}, "schaf-side-play-rating"));

    // Delete, confirmed, clears the Schafkopf counters, and the profile keeps
    // that on exit; the Doppelkopf counters stay.
    PostMessageW(rating, WM_COMMAND, kDeleteItem, 0);
    HWND question = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        return (question = DialogSaying("Really clear your rating?")) != nullptr;
    }));
    PressDialogButton(question, IDOK);
    ASSERT_TRUE(WaitUntil(5000, [&] {
        GetDlgItemTextA(rating, 200, text, sizeof text);
        return std::string(text) == "0";
    })) << text;
    PressDialogButton(rating, IDOK);
    ASSERT_TRUE(WaitUntil(5000, [&] { return !IsWindow(rating); }));
    PostMessageW(main, WM_CLOSE, 0, 0);
    WaitUntil(5000, [&] {
        if (HWND box = DialogSaying("Should I save the current game?"))
            PressDialogButton(box, IDNO);
        return !game.Running();
    });
    DWORD exitCode = 0;
    ASSERT_TRUE(game.WaitForExit(kTimeout, &exitCode));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(folder + "schaf.prf", &bytes));
    PreferencesImage preferences{};
    DokoSettings doko{};
    SchafSettings schaf{};
    ASSERT_EQ(ReadProfile(bytes, preferences, doko, schaf), ProfileRead::Complete);
    EXPECT_EQ(schaf.statistics[0], 0);
    EXPECT_EQ(schaf.statistics[1], 0);
    EXPECT_EQ(doko.gamesPlayed, kDokoGames);
}

// The manual deal of the Schafkopf table: Reset, an incomplete deal refused,
// three suits dragged round the seats and the fourth placed by double clicks,
// OK; the table then plays exactly the hands arranged.
TEST_F(SchafWindowsTest, AManualDealIsPlayedWithTheArrangedHands) {
    ASSERT_TRUE(ChooseCommand(main, kSchafMenuNewDeal));
    // The human answers, or a seat before him declared a game nobody may
    // outbid and the cards are played at once.
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSchafItemPass) || ItemVisible(table, kItemPutAway); }));
    Settled(main);
    PostCommand(main, kSchafMenuManualDeal);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return (dialog = Side("Manual Deal")) != nullptr; }));
    Settled(main);

    // The cells at 1024 by 768: small pictures of 101 by 80, the pool's two
    // rows of four from x = 115, a block of two columns a seat below it.
    constexpr int w = 101, h = 80;
    auto poolCell = [&](int k) {
        return POINT{115 + (k % 4) * (w + 1) + w / 2, 27 + (k / 4) * (h + 1) + h / 2};
    };
    auto dealCell = [&](int seat, int k) {
        const int column = k / 4, row = column == 0 ? k : 7 - k;
        return POINT{5 + seat * (2 * (w + 1) + 7) + column * (w + 1) + w / 2,
                     27 + 2 * (h + 1) + 23 + 16 + row * (h + 1) + h / 2};
    };
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_GE(client.right, dealCell(3, 7).x + w / 2);
    EXPECT_GE(client.bottom, dealCell(0, 3).y + h / 2);

    ASSERT_TRUE(ClickItem(dialog, kResetItem));
    PressDialogButton(dialog, kDealOkItem);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        return (box = DialogSaying("Sorry! You must first deal all the cards.")) != nullptr;
    }));
    PressDialogButton(box, IDOK);
    ASSERT_TRUE(WaitUntil(5000, [&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays for the rest of the deal";

    // Seat 0 gets the red cards without a figure, D7 D8 D9 DT DA H7 H8 H9,
    // dragged into its places, and seat 1 the other reds; a double click puts
    // each black card into the first empty place: the spades to seat 2, the
    // clubs to seat 3.
    int seat0 = 0, seat1 = 0;
    for (int q = 0; q < 4; ++q) {
        ASSERT_TRUE(ClickItem(dialog, kQuarterItemFirst + q));
        for (int k = 0; k < 8; ++k) {
            const POINT from = poolCell(k);
            if (q >= 2) {
                ASSERT_TRUE(Click(dialog, from.x, from.y, true));
                continue;
            }
            const bool figure = k >= 3 && k <= 5;
            const bool toSeat0 = q == 0 ? !figure : k < 3;
            const POINT to = toSeat0 ? dealCell(0, seat0++) : dealCell(1, seat1++);
            ASSERT_TRUE(
                PostUntilHandled(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y)));
            ASSERT_TRUE(PostUntilHandled(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y)));
            ASSERT_TRUE(PostUntilHandled(dialog, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y)));
        }
    }
    Settled(main);
    EXPECT_TRUE(Screenshot({main, dialog}, "schaf-side-manual-deal"));
    EXPECT_EQ(LayoutFault(dialog), "");
    PostMessageW(dialog, WM_COMMAND, kDealOkItem, 0);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(dialog); })) << "a full deck is taken";

    // The table plays it: the user's eight places show red pips and no black
    // ones, which a shuffled deal would almost surely bring.
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        return ItemUsable(table, kSchafItemPass) || ItemVisible(table, kItemPutAway);
    })) << "the calling round or the cards";
    const HandPlaces places = TwoRowHandPlaces(2, TableBounds(table), kCardFrame, kSchafHandSize);
    for (int place = 0; place < kSchafHandSize; ++place) {
        const Rect& r = places[size_t(place)];
        const std::vector<COLORREF> pixels =
            Pixels(table, RECT{r.left + 12, r.top + 12, r.right - 12, r.bottom - 4});
        const auto red = std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) {
            return GetRValue(c) > 160 && GetGValue(c) < 80;
        });
        const auto black = std::count(pixels.begin(), pixels.end(), RGB(0, 0, 0));
        EXPECT_GT(red, 0) << "place " << place;
        EXPECT_EQ(black, 0) << "place " << place;
    }
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "schaf-manual-deal-played.bmp"));
}

}  // namespace
