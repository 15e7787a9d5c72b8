// The pub of the real Quarnel.exe, driven from outside as a player drives it:
// a new player in story mode arrives at the reception with its rooms, capital
// and clock; the meal break buys a dish and a drink; every room is entered
// through the entry dialog, which takes exactly the stake; games played for
// money change the capital by exactly the settled stakes; a player without
// the money for a room is refused twice and thrown out into the cemetery.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "doko/score_list.h"
#include "engine/engine_state.h"
#include "organizer/tournament_server.h"
#include "program/program_objects.h"
#include "records/profile_image.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "testing/pub_visit_win.h"
#include "toolbox/testing/driver_win.h"
#include "views/table_geometry.h"
#include "views/table_items.h"

namespace {

constexpr int kMealBreak = 266;  // the reception's

// The two numbers of "780 (2311 ml)".
std::pair<int, int> ReserveIn(const std::string& text) {
    int reserve = -1;
    int daily = -1;
    std::sscanf(text.c_str(), "%d (%d", &reserve, &daily);
    return {reserve, daily};
}

struct StorySettings {
    bool written = true;     // false: no profile at all, as for a new player
    int seriesEndRule = 1;   // 1 open-ended: money is settled game by game
    int screenMode = 0;      // 800 by 600
    int waitTime = -1;       // the rules' wait between the computer's cards; -1 the default
    int participants = 0;    // of a league or championship; 0 the default
    int capitalUnits = 0;    // the capital of the story; 0 the default
};

// What a saved Doppelkopf game holds of its table, read as the program
// reads it: the phase it was saved at, the games played, the player's hand,
// the tricks and the trick on the table, and the announcements.
struct SavedTable {
    int phase = -1;
    int games = -1;
    std::vector<int> hand;
    std::vector<int> play;   // per trick its leader and cards, then the trick on the table
    std::vector<int> words;  // seat and level of each announcement
    bool operator==(const SavedTable&) const = default;
    friend void PrintTo(const SavedTable& s, std::ostream* os) {
        *os << "phase " << s.phase << ", games " << s.games << ", hand " << ::testing::PrintToString(s.hand)
            << ", play " << ::testing::PrintToString(s.play) << ", words " << ::testing::PrintToString(s.words);
    }
};

SavedTable ReadSavedTable(const std::string& path) {
    ProgramObjects program;
    SavedTable saved;
    if (program.document.LoadGameFile(path, true) != GameFileFault::None)
        return saved;
    saved.phase = program.document.Header().savedPhase;
    saved.games = ScoreCount(program.doko.ScoreList());
    saved.hand.assign(program.doko.Deal().hands, program.doko.Deal().hands + 12);
    const EngineBlock& b = program.doko.Player().Block();
    for (int t = 0; t < std::min<int>(b.trickNumber, kTrickCount); ++t) {
        saved.play.push_back(b.tricks[t].leader);
        for (int seat = 0; seat < 4; ++seat) saved.play.push_back(b.tricks[t].cards[seat]);
    }
    for (int seat = 0; seat < 4; ++seat) saved.play.push_back(b.trickCards[seat]);
    for (int i = 0; i < b.announcementCount; ++i) {
        saved.words.push_back(b.announcements[i].seat);
        saved.words.push_back(b.announcements[i].level);
    }
    return saved;
}

class PubProgramTest : public ::testing::Test, protected PubVisit {
protected:
    bool Start(const char* name, const StorySettings& s) {
        folder = MakeProgramFolder(TestProgramFolder(), std::string("quarnel-pub-") + name);
        if (s.written)
            WriteProfile(folder + "quarnel.prf", s);
        if (ArriveAtReception(kQuarnelProgram))
            return true;
        for (const std::string& text : boxTexts) ADD_FAILURE() << text;
        return false;
    }

    static void WriteProfile(const std::string& path, const StorySettings& s) {
        Preferences preferences;
        preferences.SetDefaults();
        PreferencesImage& d = preferences.data;
        d.storyWord = 2;
        d.screenMode = int16_t(s.screenMode);
        d.speed = 1;
        d.animationsOn = 0;
        d.soundOn = 0;
        d.autoPutAway = 0;
        d.singleClickPlay = 0;
        d.startNotesHidden = 1;
        if (s.participants > 0)
            d.leagueParticipants = int16_t(s.participants);
        if (s.capitalUnits > 0) {
            // A story under way: its capital, and its player fed.
            d.capitalUnits = s.capitalUnits;
            d.capitalTenths = 0;
            d.liquidReserve = d.dailyLiquid = 2000;
            d.foodReserve = d.dailyFood = 2000;
        }
        DokoSettings doko = DefaultRules();
        doko.seriesEndRule = s.seriesEndRule;
        doko.humanValueSum = 0;
        if (s.waitTime >= 0) {
            // Without a delay the conventions' pauses are off: the program would raise it.
            doko.waitTime = int16_t(s.waitTime);
            for (auto& convention : doko.conventions) convention = 0;
        }
        ASSERT_TRUE(WritePlayerProfile(path, d, doko));
    }

    // The box the dialog raised, once it is up: owned by the dialog and in
    // front of it, where the player sees it (null, with the failure, when not).
    HWND WaitForBoxOver(HWND dialog) {
        HWND box = nullptr;
        WaitUntil(kTimeout, [&] {
            for (HWND shown : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                if (shown != dialog && GetWindow(shown, GW_OWNER) == dialog)
                    box = shown;
            return box != nullptr;
        });
        if (box == nullptr) {
            for (HWND shown : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                if (shown != dialog)
                    ADD_FAILURE() << "a box not the dialog's: " << WindowTitle(shown) << ": " << DialogText(shown);
            return nullptr;
        }
        // A box just shown reaches the top of the display's stacking a moment
        // later on a busy machine: wait for it there, as a player's eye would.
        HWND atMiddle = nullptr;
        auto boxInFront = [&] {
            RECT r{};
            GetWindowRect(box, &r);
            atMiddle = WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            return atMiddle == box || IsChild(box, atMiddle);
        };
        const bool inFront = WaitUntil(kTimeout, boxInFront);
        EXPECT_TRUE(inFront) << "hidden: " << DialogText(box) << "; in front: \""
                             << WindowTitle(GetAncestor(atMiddle, GA_ROOT)) << "\"; " << KeysHolder(main);
        // It stays there while the pub's clocks tick behind it, with the keys.
        Settled(main);
        Sleep(1000);
        if (inFront) {
            EXPECT_TRUE(boxInFront()) << "covered later: " << DialogText(box) << "; in front: \""
                                      << WindowTitle(GetAncestor(atMiddle, GA_ROOT)) << "\"; " << KeysHolder(main);
        }
        return box;
    }

    // The window of the program's thread that takes the keys.
    HWND Focus() {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) ? info.hwndFocus : nullptr;
    }

    // The picture of a window; a dialog's layout is checked as well.
    void Screenshot(HWND window, const std::string& name) {
        EXPECT_TRUE(SaveWindowScreenshot(window, ScreenshotFolder() + name + ".bmp")) << name;
        if (window != table) {
            EXPECT_EQ(LayoutFault(window), "") << name;
        }
    }

    // Walks into the room with the wager typed as a player types it; answers
    // whether the table of the room came up.
    bool EnterRoom(int level, const char* wager, const char* screenshot = nullptr) {
        return PubVisit::EnterRoom(level, wager, [&](HWND entry) {
            if (screenshot != nullptr)
                Screenshot(entry, screenshot);
        });
    }

    bool BackToReception() { return PubVisit::BackToReception(kMenuGoToReception); }

    void Command(int id) {
        if (!ChooseCommand(main, id))
            DismissBoxes();
    }

    // Deals and passes the reservations until the cards are played;
    // answers whether they are.
    bool DealIntoPlay() {
        for (int deal = 0; deal < 12 && !ItemVisible(table, kItemPutAway); ++deal) {
            Command(kMenuNewDeal);
            if (ItemUsable(table, kItemPass)) {
                Command(kItemPass);
                if (ItemUsable(table, kItemContinue))
                    Command(kItemContinue);
            }
        }
        return ItemVisible(table, kItemPutAway);
    }

    // Plays one whole game: deals, passes the reservations and double-clicks
    // the first card that may be played until the game is over. The places
    // already played from are not clicked again.
    bool PlayAGame() {
        if (!DealIntoPlay())
            return false;
        const ULONGLONG end = GetTickCount64() + 240000;
        for (int move = 0; move < 60 && GetTickCount64() < end; ++move) {
            if (GameOver())
                return true;
            if (ItemUsable(table, kItemPutAway)) {
                Command(kItemPutAway);
                continue;
            }
            if (!PlaySuggestedCard())
                PlayFirstCard();
        }
        return false;
    }

    // Enters the first room for a league of the players given, at the
    // organizer's tables, with games per pairing.
    bool EnterLeagueRoom(const char* players, const char* games) {
        PostCommand(table, kFirstRoom);
        HWND entry = WaitForTitled("Entry");
        if (entry == nullptr || !SetCheck(entry, 127, false) || !SetCheck(entry, 129, true) ||
            !ReplaceItemText(entry, 132, games) || !ReplaceItemText(entry, 134, players) ||
            !ReplaceItemText(entry, 136, "0"))
            return false;
        PressDialogButton(entry, IDOK);
        if (!Gone(entry)) {
            boxTexts.push_back("Entry stays: " + DialogText(entry));
            return false;
        }
        return WaitUntil(kTimeout, [&] { return !ItemVisible(table, kFirstRoom) || DismissBoxes() > 0; }) &&
               !ItemVisible(table, kFirstRoom) && Settled(main);
    }

    // Enters the first room for a championship of the profile's participants
    // at four games a pairing on two days.
    bool EnterChampionshipRoom() {
        PostCommand(table, kFirstRoom);
        HWND entry = WaitForTitled("Entry");
        if (entry == nullptr || !SetCheck(entry, 127, false) || !ReplaceItemText(entry, 132, "4") ||
            !ReplaceItemText(entry, 134, "2") || !ReplaceItemText(entry, 136, "0"))
            return false;
        PressDialogButton(entry, IDOK);
        if (!Gone(entry)) {
            boxTexts.push_back("Entry stays: " + DialogText(entry));
            return false;
        }
        return WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass) || DismissBoxes() > 0; }) &&
               ItemUsable(table, kItemPass) && Settled(main);
    }

    // Opens the saved game by File > Open; asked whether to save the game
    // first, the player says no and the question is counted. Open refused
    // while a wait of the table runs ("Please wait") is asked again.
    bool OpenSavedGame(const std::string& path, int& saveQuestions) {
        HWND dialog = nullptr;
        std::string text;
        for (int attempt = 0; attempt < 40; ++attempt) {
            PostCommand(main, kMenuOpen);
            dialog = game.WaitForDialog(kTimeout);
            if (dialog == nullptr) {
                ADD_FAILURE() << "no dialog for Open";
                return false;
            }
            text = DialogText(dialog);
            if (text != "Please wait. It's not yet your turn.")
                break;
            PressDialogButton(dialog, IDOK);
            Gone(dialog);
            Sleep(250);
        }
        saveQuestions += text == "Should I save the current game?" ? 1 : 0;
        if (!AnswerFileDialog(dialog, path)) {
            ADD_FAILURE() << "Open's dialog not answered: " << text;
            for (HWND box : BoxesOf(game.ProcessId())) ADD_FAILURE() << "shown: " << DialogText(box);
            SaveWindowScreenshot(main, ScreenshotFolder() + "champ-open-failed.bmp");
            return false;
        }
        return Settled(main);
    }

    // At the organizer's table the result is in when New Deal can be pressed.
    bool LeagueGameOver() { return ItemUsable(table, kItemNewDeal) && !ItemVisible(table, kItemPutAway); }

    // Plays one game that the organizer has dealt: passes in the reservation
    // round and continues once every seat has answered, then plays the
    // suggested card whenever it is the player's turn and puts each trick
    // away, until the table shows the game's result. The organizer moves the
    // other seats on its timer, so the player waits between its moves.
    bool PlayALeagueGame(const char* roundPicture = nullptr, const char* trickPicture = nullptr) {
        // The round: Pass (refused while the deal is still being shown), then
        // Continue once every seat has answered.
        const ULONGLONG roundEnd = GetTickCount64() + kTimeout;
        while (GetTickCount64() < roundEnd && !ItemVisible(table, kItemPutAway) && !LeagueGameOver()) {
            if (ItemUsable(table, kItemContinue)) {
                if (roundPicture != nullptr)
                    Screenshot(table, roundPicture);
                roundPicture = nullptr;
                Command(kItemContinue);
                WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemPutAway) || LeagueGameOver(); });
            } else if (ItemUsable(table, kItemPass)) {
                Command(kItemPass);
                if (DismissBoxes() > 0)
                    Sleep(100);
            } else {
                Sleep(50);
            }
        }
        const ULONGLONG end = GetTickCount64() + 120000;
        while (GetTickCount64() < end) {
            if (LeagueGameOver())
                return true;
            if (ItemUsable(table, kItemPutAway)) {
                if (trickPicture != nullptr)
                    Screenshot(table, trickPicture);
                trickPicture = nullptr;
                LookAtTheCorner();
                Command(kItemPutAway);
                if (!LeagueGameOver())
                    LookAtOwnTrickPlace();
                continue;
            }
            if (!ItemVisible(table, kItemPutAway)) {
                Sleep(50);  // the game is still being fixed
                continue;
            }
            Command(kMenuSuggestion);
            DismissBoxes();  // "I say: ..." when the computer would announce
            PostKey(main, VK_RETURN);
            WaitUntil(2000, [&] {
                return ItemUsable(table, kItemPutAway) || LeagueGameOver() ||
                       !WindowsOfProcess(game.ProcessId(), L"#32770", true).empty();
            });
            if (DismissBoxes() > 0)
                Sleep(100);  // "not yet your turn": the other seats play first
        }
        return false;
    }

    // The table's top-left corner at a trick waiting to be put away, against
    // the table drawn anew: nothing but the room's wall shows there, and a
    // trick that shows more there is counted (its table kept as a picture).
    void LookAtTheCorner() {
        constexpr RECT kCorner{0, 0, 96, 24};
        RECT r = kCorner;
        MapWindowPoints(table, nullptr, reinterpret_cast<POINT*>(&r), 2);
        Settled(main);
        std::vector<COLORREF> shown = ScreenPixels(r);
        if (cornerDrawn.empty()) {
            const ShownAndRepainted pixels = ReadAndRepaint(table, kCorner, "league-table-corner");
            shown = pixels.shown;
            cornerDrawn = pixels.repainted;
        }
        if (shown != cornerDrawn && cornerWrongTricks++ == 0) {
            RECT whole{};
            GetWindowRect(table, &whole);
            EXPECT_TRUE(SaveScreenRect(whole, ScreenshotFolder() + "league-table-corner-drawn-over.bmp"));
        }
    }
    std::vector<COLORREF> cornerDrawn;
    int cornerWrongTricks = 0;

    // Right after a trick is put away the player has not played to the next
    // one: his trick place shows the table as a repaint draws it, not his
    // card of the trick collected (looked at after the first two tricks).
    void LookAtOwnTrickPlace() {
        if (ownPlaceLooks >= 2)
            return;
        const Rect place = TrickPlaces(0, Rect{0, 0, 101, 80})[0];
        const RECT r{place.left, place.top, place.right, place.bottom};
        const std::string name = "league-own-place-after-put-away-" + std::to_string(++ownPlaceLooks);
        EXPECT_EQ(Differing(ReadAndRepaint(table, r, name)), 0u) << name;
    }
    int ownPlaceLooks = 0;

    bool ProgrammingErrorShown() const {
        return std::any_of(boxTexts.begin(), boxTexts.end(),
                           [](const std::string& text) { return text.find("Programming error") != std::string::npos; });
    }

    // As a player who follows the suggestion: it selects the card, Enter plays
    // it. Trying the cards one by one is slow under Wine: each refusal is a box.
    bool PlaySuggestedCard() {
        Command(kMenuSuggestion);
        DismissBoxes();  // "I say: ..." when the computer would announce
        PostKey(main, VK_RETURN);
        WaitUntil(5000, [&] {
            return ItemUsable(table, kItemPutAway) || GameOver() ||
                   !WindowsOfProcess(game.ProcessId(), L"#32770", true).empty();
        });
        DismissBoxes();
        return ItemUsable(table, kItemPutAway) || GameOver();
    }

    bool GameOver() {
        return ItemVisible(table, kItemNewDeal) && !ItemVisible(table, kItemPutAway);
    }

    void PlayFirstCard() {
        // The hand's places of the 800 by 600 table in two rows.
        const HandPlaces places = TwoRowHandPlaces(0, TableBounds(table), Rect{0, 0, 118, 94}, kMaxHandPlaces);
        for (int place = 0; place < kMaxHandPlaces; ++place) {
            const Rect& r = places[size_t(place)];
            // The computer seats answer inside the click: once it is handled, the trick stands.
            if (!Click(table, r.left + 4, (r.top + r.bottom) / 2, true))
                WaitUntil(5000, [&] {
                    return ItemUsable(table, kItemPutAway) || GameOver() ||
                           !WindowsOfProcess(game.ProcessId(), L"#32770", true).empty();
                });
            if (ItemUsable(table, kItemPutAway) || GameOver())
                return;
            DismissBoxes();  // "This card cannot be played...", or an empty place
        }
    }

    // Quits, saying no to saving the game; answers the profile it wrote.
    bool QuitAndReadProfile(PreferencesImage& preferences, DokoSettings& doko) {
        PostCommand(main, kMenuQuit);
        DWORD code = 0;
        for (int i = 0; i < 20 && !game.WaitForExit(500, &code); ++i)
            for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                PressDialogButton(box, IDNO);
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(folder + "quarnel.prf", &bytes))
            return false;
        SchafSettings schaf{};
        return ReadProfile(bytes, preferences, doko, schaf) == ProfileRead::Complete;
    }

    // Preferences > View: "play with story" set as asked, then OK; a running
    // game is not saved. Answers whether the dialog closed.
    bool SwitchStory(bool on) {
        PostCommand(main, kMenuView);
        HWND view = WaitForTitled("Screen View");
        if (view == nullptr)
            return false;
        SendDlgItemMessageA(view, 260, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        PressDialogButton(view, IDOK);
        const bool closed = WaitUntil(kTimeout, [&] { return !IsWindow(view); });
        // Once the dialog has gone the table window is made anew, after the
        // question whether to save a running game.
        const bool settled = closed && Settled(main);
        for (const std::string& text : AnswerBoxes(game.ProcessId(), main, 2))
            boxTexts.push_back(text);
        table = TableWindowOf(main);
        return settled && table != nullptr;
    }

};

TEST_F(PubProgramTest, ANewPlayerArrivesAtTheReceptionEatsAndEntersARoom) {
    ASSERT_TRUE(Start("new", StorySettings{false}));
    // The reception: its rooms, the restaurant, the rules, the capital of a new story.
    for (int id = kFirstRoom; id <= 270; ++id)
        EXPECT_TRUE(ItemVisible(table, id)) << id;
    EXPECT_EQ(ItemText(table, kFirstRoom), "Practice");
    EXPECT_EQ(ItemText(table, kFirstRoom + 7), "Long Odds");
    const std::string capitalText = ItemText(table, kCapital);
    EXPECT_EQ(capitalText.rfind("Stakes:", 0), 0u) << capitalText;
    const int64_t start = CapitalShown();
    EXPECT_GE(start, 3001);
    EXPECT_LE(start, 4991);
    Screenshot(table, "pub-reception");

    // A meal break: two cheese sandwiches and bottled water.
    PostCommand(table, kMealBreak);
    HWND restaurant = WaitForTitled("Restaurant");
    ASSERT_NE(restaurant, nullptr);
    EXPECT_EQ(TenthsIn(ItemText(restaurant, 209)), start);
    const auto foodBefore = ReserveIn(ItemText(restaurant, 210));
    const auto liquidBefore = ReserveIn(ItemText(restaurant, 211));
    ASSERT_TRUE(ChooseListEntry(restaurant, 213, 8));
    ASSERT_TRUE(ChooseListEntry(restaurant, 212, 4));
    EXPECT_EQ(ItemText(restaurant, 205).rfind("20.00 ", 0), 0u);
    EXPECT_EQ(ItemText(restaurant, 206), "350");
    Screenshot(restaurant, "pub-restaurant");
    PressDialogButton(restaurant, IDOK);
    ASSERT_TRUE(Gone(restaurant));
    EXPECT_EQ(CapitalShown(), start - 400);  // 20 units each

    PostCommand(table, kMealBreak);
    restaurant = WaitForTitled("Restaurant");
    ASSERT_NE(restaurant, nullptr);
    const auto foodAfter = ReserveIn(ItemText(restaurant, 210));
    const auto liquidAfter = ReserveIn(ItemText(restaurant, 211));
    // The meter may have run a few minutes' worth in between: a few units at most.
    EXPECT_NEAR(foodAfter.first, foodBefore.first + 350, 4);
    EXPECT_NEAR(liquidAfter.first, liquidBefore.first + 40 + 500, 4);
    EXPECT_EQ(foodAfter.second, foodBefore.second);
    PressDialogButton(restaurant, IDCANCEL);
    ASSERT_TRUE(Gone(restaurant));

    // The entry takes the stake and the table opens in the room.
    ASSERT_TRUE(EnterRoom(2, "1,5", "pub-entry"));
    ASSERT_TRUE(BackToReception());
    EXPECT_EQ(CapitalShown(), start - 400 - 15);
}

TEST_F(PubProgramTest, EveryRoomTakesItsStake) {
    ASSERT_TRUE(Start("day", StorySettings{}));
    Screenshot(table, "pub-reception-800x600");
    int64_t capital = CapitalShown();
    ASSERT_GT(capital, 3000);
    // The six rooms of the pub, each at its lowest wager.
    struct Room {
        int level;
        const char* wager;
        int tenths;
    };
    const Room rooms[] = {{1, "0", 0}, {2, "0.1", 1}, {5, "5", 50}, {7, "40", 400}, {8, "110", 1100}};
    for (const Room& room : rooms) {
        ASSERT_TRUE(EnterRoom(room.level, room.wager)) << room.level;
        Screenshot(table, "pub-room-" + std::to_string(room.level));
        ASSERT_TRUE(BackToReception()) << room.level;
        EXPECT_EQ(CapitalShown(), capital - room.tenths) << room.level;
        capital = CapitalShown();
    }

    // Room 3 for 2.5 a point.
    ASSERT_TRUE(EnterRoom(3, "2,5"));
    Screenshot(table, "pub-room-3");
    ASSERT_TRUE(BackToReception());
    EXPECT_EQ(CapitalShown(), capital - 25);
}

TEST_F(PubProgramTest, GamesForMoneyChangeTheCapitalByExactlyTheSettledStakes) {
    ASSERT_TRUE(Start("day", StorySettings{}));
    const int64_t capital = CapitalShown();
    // A game in room 3 for 2.5 a point, played out card by card (one game:
    // trying the cards that may not be played makes a game long under Wine).
    ASSERT_TRUE(EnterRoom(3, "2,5"));
    ASSERT_TRUE(PlayAGame()) << ::testing::PrintToString(boxTexts);
    Screenshot(table, "pub-day");
    ASSERT_TRUE(BackToReception());
    const int64_t afterDay = CapitalShown();

    PreferencesImage preferences{};
    DokoSettings doko{};
    ASSERT_TRUE(QuitAndReadProfile(preferences, doko));
    EXPECT_EQ(doko.gamesPlayed, 1);
    // The human's value of the game, each point worth the wager.
    EXPECT_EQ(afterDay, capital - 25 + int64_t(doko.humanValueSum) * 25);
    EXPECT_EQ(int64_t(preferences.capitalUnits) * 10 + preferences.capitalTenths, afterDay);
}

// Walking out of a running game in the Back Room or at Long Odds, where each
// game is settled as it ends: the player confirms that he goes, the game is
// given up and paid, the cemetery marks the walk-out, and he stands in the
// reception again with what he has left, whose rooms seat him at once.
TEST_F(PubProgramTest, WalkingOutOfTheTopRoomsMidGameEndsInTheReceptionWithTheCapitalLeft) {
    const struct {
        int level;
        const char* wager;
        int tenths;
    } rooms[] = {{7, "40", 400}, {8, "110", 1100}};
    for (const auto& room : rooms) {
        SCOPED_TRACE(testing::Message() << "room " << room.level);
        ASSERT_TRUE(Start(("walk-out-" + std::to_string(room.level)).c_str(),
                          StorySettings{.capitalUnits = 20000}));
        const int64_t start = CapitalShown();
        ASSERT_EQ(start, 200000);
        ASSERT_TRUE(EnterRoom(room.level, room.wager));
        ASSERT_TRUE(DealIntoPlay()) << ::testing::PrintToString(boxTexts);

        PostCommand(table, kMenuGoToReception);
        std::vector<std::string> asked;
        bool cemetery = false;
        const bool back = WaitUntil(kTimeout, [&] {
            for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true)) {
                if (WindowTitle(box) == "Cemetery") {
                    if (!cemetery)
                        Screenshot(box, "pub-walked-out-cemetery-" + std::to_string(room.level));
                    cemetery = true;
                    PressDialogButton(box, IDOK);
                } else {
                    asked.push_back(DialogText(box));  // the question, or the note on a missing movie
                    AnswerOkOrNo(box);
                }
                WaitUntil(5000, [&] { return !IsWindow(box) || !IsWindowVisible(box); });
            }
            return ItemUsable(table, kFirstRoom + 2);
        });
        // Then the note on the cemetery's missing movie, when there is one.
        WaitUntil(2000, [&] { return DismissBoxes() > 0; });
        Settled(main);
        if (!back)
            Screenshot(table, "pub-walked-out-not-back-" + std::to_string(room.level));
        ASSERT_TRUE(back) << ::testing::PrintToString(asked);
        EXPECT_TRUE(cemetery);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], "This is not a good idea.  Do you want to go anyway?");
        for (int id = kFirstRoom; id <= 270; ++id)
            EXPECT_TRUE(ItemUsable(table, id)) << id;
        Screenshot(table, "pub-walked-out-" + std::to_string(room.level));
        const int64_t left = CapitalShown();
        // The reception's rooms seat him again.
        ASSERT_TRUE(EnterRoom(2, "0,1"));
        ASSERT_TRUE(BackToReception());
        EXPECT_EQ(CapitalShown(), left - 1);

        // The game given up is the only one played: its value, each point worth the wager.
        PreferencesImage preferences{};
        DokoSettings doko{};
        ASSERT_TRUE(QuitAndReadProfile(preferences, doko));
        EXPECT_EQ(doko.gamesPlayed, 1);
        EXPECT_LT(doko.humanValueSum, 0);
        EXPECT_EQ(left, start - room.tenths + int64_t(doko.humanValueSum) * room.tenths);
        std::printf("room %d: capital %lld, entry %d, game %d points, back at the reception %lld\n", room.level,
                    static_cast<long long>(start), room.tenths, int(doko.humanValueSum), static_cast<long long>(left));
        game.Kill();
        RemoveFolder(folder);
    }
}

// A league room hands the session to the organizer, whose table the player
// plays: the game is the user's pairing's first, as the saved game shows.
TEST_F(PubProgramTest, ALeagueRoomStartsTheOrganizerAndItsTablePlays) {
    ASSERT_TRUE(Start("league", StorySettings{}));
    ASSERT_TRUE(EnterLeagueRoom("5", "4")) << ::testing::PrintToString(boxTexts);
    ASSERT_TRUE(PlayALeagueGame()) << ::testing::PrintToString(boxTexts);
    EXPECT_FALSE(ProgrammingErrorShown()) << ::testing::PrintToString(boxTexts);
    Screenshot(table, "pub-league-table");

    const std::string path = folder + "league.dat";
    ASSERT_TRUE(SaveGameAs(game, main, path));

    // The league is saved with the user's pairing under way.
    auto expectPairingGames = [](const std::string& file, int games) {
        ProgramObjects program;
        ASSERT_EQ(program.document.LoadGameFile(file, true), GameFileFault::None);
        const TournamentServer& server = *Tournament();
        EXPECT_EQ(server.SessionKind(), kKindLeague);
        EXPECT_EQ(server.Block().sessionStarted, 1);
        EXPECT_EQ(server.Block().gamesPerPairing, 4);
        EXPECT_EQ(server.Pairings().size(), 5u);
        int started = 0;
        for (const Pairing& p : server.Pairings()) {
            if (p.result.empty())
                continue;
            ++started;
            EXPECT_FALSE(p.Played());
            EXPECT_EQ(ScoreCount(p.result.data()), games);
            EXPECT_EQ(p.seats[0], 0) << "the user's pairing";
        }
        EXPECT_EQ(started, 1);
    };
    expectPairingGames(path, 1);

    // Opened again in a new run of the program, the league goes on from the
    // result it was saved at: New Deal deals the pairing's second game.
    const std::string kept = TestProgramFolder() + "quarnel-pub-league.dat";
    ASSERT_TRUE(CopyFileA(path.c_str(), kept.c_str(), FALSE));
    game.Kill();
    RemoveFolder(folder);
    ASSERT_TRUE(Start("league-again", StorySettings{}));
    PostCommand(main, kMenuOpen);
    HWND open = game.WaitForDialog(kTimeout);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(AnswerFileDialog(open, kept));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return LeagueGameOver(); }) && Settled(main));
    EXPECT_FALSE(ItemVisible(table, kItemPass)) << "the result, not the next deal";
    Command(kItemNewDeal);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass); }) && Settled(main));
    DismissBoxes();
    ASSERT_TRUE(PlayALeagueGame()) << ::testing::PrintToString(boxTexts);
    EXPECT_FALSE(ProgrammingErrorShown()) << ::testing::PrintToString(boxTexts);
    const std::string again = folder + "league-again.dat";
    ASSERT_TRUE(SaveGameAs(game, main, again));
    DeleteFileA(kept.c_str());
    expectPairingGames(again, 2);
}

// A league of nine at four games a pairing (the entry's least), played at the organizer's table by
// clicks alone: the reservation round answered by buttons with the computer
// seats' answers drawn, each trick, the result board after each game, the
// pairing booked and the game day changed, and the score sheet of the next
// pairing's first game. The table never disagrees with the organizer's game.
TEST_F(PubProgramTest, ALeagueDayIsPlayedAtTheOrganizersTableUntilTheGameDayChanges) {
    StorySettings settings;
    settings.waitTime = 0;
    ASSERT_TRUE(Start("league-day", settings));
    ASSERT_TRUE(EnterLeagueRoom("9", "4")) << ::testing::PrintToString(boxTexts);
    const std::string firstDay = WindowTitle(table);
    ASSERT_TRUE(PlayALeagueGame("league-reservation-round", "league-trick")) << ::testing::PrintToString(boxTexts);
    Screenshot(table, "league-result-board");
    for (int played = 1; played < 4; ++played) {
        Command(kItemNewDeal);  // the player is ready: the pairing's next game
        ASSERT_TRUE(PlayALeagueGame()) << played << ::testing::PrintToString(boxTexts);
    }
    // The plate of the trick order has no place at this table: when the lead
    // passed, it was drawn in the table's corner.
    EXPECT_EQ(cornerWrongTricks, 0) << "tricks with something drawn in the table's top-left corner";

    // Ready after the pairing's last game: it is booked; going on again
    // changes the day, whose other tables are tallied, and seats the next pairing.
    Command(kItemNewDeal);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemNewDeal); }));
    Command(kItemNewDeal);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return WindowTitle(table) != firstDay; }))
        << firstDay << " / " << WindowTitle(table);
    ASSERT_TRUE(PlayALeagueGame()) << ::testing::PrintToString(boxTexts);
    EXPECT_FALSE(ProgrammingErrorShown()) << ::testing::PrintToString(boxTexts);

    ASSERT_TRUE(ChooseCommand(main, kMenuScore));
    HWND score = WaitForTitled("Score");
    ASSERT_NE(score, nullptr);
    Settled(main);
    EXPECT_TRUE(SaveWindowScreenshot(score, ScreenshotFolder() + "league-score-sheet.bmp"));
}

// A league of four at four games a pairing: one pairing, the player's, on its
// one game day. Saved once that pairing is booked and opened in a new run of
// the program, the result board's New Deal goes on to the league's winner;
// nothing comes after the winner, and the player goes back to the reception.
TEST_F(PubProgramTest, ALeagueSavedAfterThePlayersLastPairingOpensAndPlaysOnToItsWinner) {
    StorySettings settings;
    settings.waitTime = 0;
    ASSERT_TRUE(Start("league-last", settings));
    ASSERT_TRUE(EnterLeagueRoom("4", "4")) << ::testing::PrintToString(boxTexts);
    for (int played = 0; played < 4; ++played) {
        if (played > 0)
            Command(kItemNewDeal);  // ready: the pairing's next game
        ASSERT_TRUE(PlayALeagueGame()) << played << ::testing::PrintToString(boxTexts);
    }
    // Ready after the pairing's last game: it is booked, and New Deal waits for the next pairing.
    Command(kItemNewDeal);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemNewDeal); }) && Settled(main));
    EXPECT_FALSE(ProgrammingErrorShown()) << ::testing::PrintToString(boxTexts);
    const std::string path = folder + "league-last.dat";
    ASSERT_TRUE(SaveGameAs(game, main, path));
    {
        ProgramObjects program;
        ASSERT_EQ(program.document.LoadGameFile(path, true), GameFileFault::None);
        const TournamentServer& server = *Tournament();
        ASSERT_EQ(server.Pairings().size(), 1u);
        EXPECT_TRUE(server.Pairings()[0].Played()) << "the player's pairing is booked";
        EXPECT_EQ(ScoreCount(server.Pairings()[0].result.data()), 4);
        EXPECT_EQ(server.Block().gameDay, 1) << "the day has not changed yet";
    }

    const std::string kept = TestProgramFolder() + "quarnel-pub-league-last.dat";
    ASSERT_TRUE(CopyFileA(path.c_str(), kept.c_str(), FALSE));
    game.Kill();
    RemoveFolder(folder);
    boxTexts.clear();
    ASSERT_TRUE(Start("league-last-again", settings));
    PostCommand(main, kMenuOpen);
    HWND open = game.WaitForDialog(kTimeout);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(AnswerFileDialog(open, kept));
    // The result board of the booked pairing, whose New Deal goes on.
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemNewDeal); }) && Settled(main));
    EXPECT_FALSE(ItemVisible(table, kFirstRoom));
    Screenshot(table, "league-last-reopened");
    PostCommand(main, kItemNewDeal);  // the winner's dialog opens inside the command
    HWND end = WaitForTitled("The End ...");
    ASSERT_NE(end, nullptr) << ::testing::PrintToString(boxTexts);
    Settled(main);
    EXPECT_TRUE(SaveWindowScreenshot(end, ScreenshotFolder() + "league-last-winner.bmp"));
    EXPECT_NE(ItemText(end, 201), "") << "the winner's name";
    PressDialogButton(end, IDOK);
    ASSERT_TRUE(Gone(end));
    // The league is over: back at the reception, and no box follows the winner.
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        return ItemVisible(table, kFirstRoom) || !WindowsOfProcess(game.ProcessId(), L"#32770", true).empty();
    }));
    Settled(main);
    EXPECT_EQ(DismissBoxes(), 0) << ::testing::PrintToString(boxTexts);
    EXPECT_TRUE(ItemVisible(table, kFirstRoom));
    DeleteFileA(kept.c_str());
}

// A championship saved at the reservation question of a pairing's second
// game, and in card play with a word said and the second trick (or a later
// one, when a marriage held the word back) waiting to be put away, opens in
// a new run with that game as it stood, each time it is opened: saved
// again, it holds the same hand, tricks and words. Open straight after Open
// does not ask to save the unchanged game; the game then plays on to its
// result.
TEST_F(PubProgramTest, AChampionshipSavedInItsReservationRoundOrCardPlayOpensWithThatGameEachTime) {
    StorySettings settings;
    settings.waitTime = 0;
    settings.participants = 8;  // two tables: the draw always seats the player
    ASSERT_TRUE(Start("champ-saved", settings));
    ASSERT_TRUE(EnterChampionshipRoom()) << ::testing::PrintToString(boxTexts);
    ASSERT_TRUE(PlayALeagueGame()) << ::testing::PrintToString(boxTexts);
    Command(kItemNewDeal);  // ready: the pairing's second game
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass); }) && Settled(main));
    const std::string kept = TestProgramFolder() + "quarnel-pub-champ-";
    DeleteFileA((kept + "round.dat").c_str());
    DeleteFileA((kept + "trick.dat").c_str());
    ASSERT_TRUE(SaveGameAs(game, main, kept + "round.dat"));

    // Into the card play: Pass, Continue, the player's word, two tricks.
    const ULONGLONG roundEnd = GetTickCount64() + kTimeout;
    while (GetTickCount64() < roundEnd && !ItemVisible(table, kItemPutAway)) {
        if (ItemUsable(table, kItemContinue))
            Command(kItemContinue);
        else if (ItemUsable(table, kItemPass))
            Command(kItemPass);
        else
            Sleep(50);
        DismissBoxes();
    }
    ASSERT_TRUE(ItemVisible(table, kItemPutAway)) << ::testing::PrintToString(boxTexts);
    // Re or Contra, once it is the player's turn and the game admits his word
    // (a marriage admits none before it is settled), so it is tried before
    // each of his cards until it is said. A press the table passed over in
    // one of its waits shows no box either: only a save that holds the word
    // tells that it was said.
    bool said = false;
    auto sayTheWord = [&] {
        for (int attempt = 0, atTurn = 0; attempt < 100 && atTurn < 5 && !said; ++attempt) {
            Settled(main);
            PressKey(main, VK_F5);
            Settled(main);
            const size_t before = boxTexts.size();
            if (DismissBoxes() == 0) {
                ++atTurn;
                if (!SaveGameAs(game, main, kept + "word.dat"))
                    return;
                said = !ReadSavedTable(kept + "word.dat").words.empty();
                DeleteFileA((kept + "word.dat").c_str());
            } else if (boxTexts[before].find("not yet your turn") == std::string::npos) {
                return;
            }
            if (!said)
                Sleep(100);
        }
    };
    // Two tricks at least, the last waiting to be put away, and the word said.
    int collected = 0;
    const ULONGLONG end = GetTickCount64() + 120000;
    while (GetTickCount64() < end && (collected < 2 || !said)) {
        if (ItemUsable(table, kItemPutAway)) {
            if (++collected >= 2 && said)
                break;
            Command(kItemPutAway);
            continue;
        }
        if (!said)
            sayTheWord();
        Command(kMenuSuggestion);
        DismissBoxes();
        PostKey(main, VK_RETURN);
        WaitUntil(2000, [&] { return ItemUsable(table, kItemPutAway) || !BoxesOf(game.ProcessId()).empty(); });
        if (DismissBoxes() > 0)
            Sleep(100);  // not yet the player's turn
    }
    ASSERT_TRUE(said) << ::testing::PrintToString(boxTexts);
    ASSERT_GE(collected, 2) << ::testing::PrintToString(boxTexts);
    Settled(main);
    ASSERT_TRUE(SaveGameAs(game, main, kept + "trick.dat"));
    EXPECT_FALSE(ProgrammingErrorShown()) << ::testing::PrintToString(boxTexts);
    game.Kill();
    RemoveFolder(folder);

    const SavedTable round = ReadSavedTable(kept + "round.dat");
    ASSERT_EQ(round.phase, kPhaseDealt);
    ASSERT_EQ(round.games, 1);
    const SavedTable trick = ReadSavedTable(kept + "trick.dat");
    ASSERT_EQ(trick.phase, kPhasePlay);
    ASSERT_GE(trick.play.size(), 2u * 5 + 4) << "two tricks and the one on the table";
    ASSERT_FALSE(trick.words.empty()) << "the player's word";
    const struct {
        const char* file;
        const SavedTable* saved;
        const char* picture;
    } cases[] = {{"round.dat", &round, "champ-reopened-round"}, {"trick.dat", &trick, "champ-reopened-trick"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        boxTexts.clear();
        ASSERT_TRUE(Start("champ-saved-again", settings));
        int questions = 0;
        for (int open = 1; open <= 2; ++open) {
            SCOPED_TRACE(open);
            ASSERT_TRUE(OpenSavedGame(kept + c.file, questions));
            ASSERT_TRUE(WaitUntil(kTimeout, [&] {
                return c.saved->phase == kPhaseDealt ? ItemUsable(table, kItemPass) : ItemUsable(table, kItemPutAway);
            })) << ::testing::PrintToString(boxTexts);
            Settled(main);
            if (open == 1) {
                // Open again at once: the game opened is unchanged.
                ASSERT_TRUE(OpenSavedGame(kept + c.file, questions));
                EXPECT_EQ(questions, 0) << "Open asked to save the game just opened";
                ASSERT_TRUE(WaitUntil(kTimeout, [&] {
                    return c.saved->phase == kPhaseDealt ? ItemUsable(table, kItemPass)
                                                          : ItemUsable(table, kItemPutAway);
                }));
                Settled(main);
            }
            Screenshot(table, std::string(c.picture) + "-" + std::to_string(open));
            const std::string again = folder + "again.dat";
            ASSERT_TRUE(SaveGameAs(game, main, again));
            EXPECT_EQ(ReadSavedTable(again), *c.saved);
            DeleteFileA(again.c_str());
        }
        // The game plays on at the organizer's table to its result.
        if (c.saved->phase == kPhasePlay) {
            Command(kItemPutAway);
            Settled(main);
        }
        EXPECT_TRUE(PlayALeagueGame()) << ::testing::PrintToString(boxTexts);
        EXPECT_FALSE(ProgrammingErrorShown()) << ::testing::PrintToString(boxTexts);
        game.Kill();
        RemoveFolder(folder);
    }
    DeleteFileA((kept + "round.dat").c_str());
    DeleteFileA((kept + "trick.dat").c_str());
}

// The player's own place is the middle of the table's near edge, just above
// the bar, under his card in the trick: a click there shows his bubble with
// his capital and his wager.
TEST_F(PubProgramTest, AClickOnThePlayersOwnPlaceShowsHisBubble) {
    ASSERT_TRUE(Start("own-bubble", StorySettings{true, 1, kScreen1024x768}));
    ASSERT_TRUE(EnterRoom(2, "0.2"));
    ASSERT_TRUE(DealIntoPlay());
    EXPECT_TRUE(OwnBubbleShown("pub-own-bubble"));
}

TEST_F(PubProgramTest, WithoutTheMoneyForARoomThePlayerIsThrownOutIntoTheCemetery) {
    // A series that ends after a number of games is played for a stake to win:
    // the best room asks at least 25000.
    ASSERT_TRUE(Start("broke", StorySettings{true, 8, 1}));
    Screenshot(table, "pub-reception-640x480");
    const int64_t capital = CapitalShown();
    PostCommand(table, kFirstRoom + 7);
    HWND entry = WaitForTitled("Entry");
    ASSERT_NE(entry, nullptr);
    // Refused twice by clicks the player makes: the sign, and a box in front
    // of the entry that says why; the dialog stays and takes the next click.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_FALSE(ClickItem(entry, IDOK)) << attempt;  // the box opens inside the click
        HWND box = WaitForBoxOver(entry);
        ASSERT_NE(box, nullptr) << attempt;
        EXPECT_EQ(DialogText(box), "Your stakes are too low for this room: its stakes start at 25000.");
        if (attempt == 2) {
            EXPECT_TRUE(SaveWindowScreenshot(box, ScreenshotFolder() + "pub-entry-refused-capital.bmp"));
        }
        ASSERT_TRUE(ClickItem(box, IDOK));
        ASSERT_TRUE(Gone(box));
        Settled(main);
        ASSERT_TRUE(IsWindowVisible(entry)) << attempt;
        for (HWND shown : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            EXPECT_EQ(shown, entry) << attempt << ": " << WindowTitle(shown) << ": " << DialogText(shown);
    }
    Screenshot(entry, "pub-entry-refused");
    ClickItem(entry, IDOK);
    HWND cemetery = WaitForTitled("Cemetery");
    ASSERT_NE(cemetery, nullptr);
    // The cemetery stands above the table it was called from, where the player
    // sees it, also after the ticks that report its story movie when the
    // program folder has none.
    Sleep(1500);
    Settled(main);
    RECT box{};
    ASSERT_TRUE(GetWindowRect(cemetery, &box));
    const HWND shown = WindowFromPoint(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    EXPECT_TRUE(shown == cemetery || IsChild(cemetery, shown))
        << WindowTitle(GetAncestor(shown, GA_ROOT)) << ": " << DialogText(GetAncestor(shown, GA_ROOT));
    Screenshot(cemetery, "pub-cemetery");
    PressDialogButton(cemetery, IDOK);
    ASSERT_TRUE(Gone(cemetery));
    // Then the note on the missing movie, when there is one.
    WaitUntil(2000, [&] { return DismissBoxes() > 0; });
    Settled(main);
    // The reception stays, every button disabled; nothing was paid.
    EXPECT_TRUE(ItemVisible(table, kFirstRoom));
    EXPECT_FALSE(ItemUsable(table, kFirstRoom + 2));
    EXPECT_EQ(CapitalShown(), capital);

    // File > New starts the story again: the reception's rooms and a new capital.
    PostCommand(main, kMenuNew);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        table = TableWindowOf(main);
        return table != nullptr && ItemUsable(table, kFirstRoom + 2);
    }));
    Settled(main);
    EXPECT_GE(CapitalShown(), 3001);
    EXPECT_LE(CapitalShown(), 4991);
    Screenshot(table, "pub-new-story");
}

// Unticking "3/4-Persons" in the entry asks for a championship: its games
// per pairing and days are refused while they lie outside their ranges, as a
// wager outside the room's range is, each with its text in a box the entry
// owns, in front of it, and the field to mend takes the keys. The pot is
// reckoned only from counts that fit. Mended, the entry seats the player at
// the organizer's table.
TEST_F(PubProgramTest, TheEntryRefusesWhatDoesNotFitInFrontOfItselfThenSeatsAChampionship) {
    // Eight participants fill two tables: the draw always seats the player.
    ASSERT_TRUE(Start("championship", StorySettings{.participants = 8}));
    auto refused = [&](HWND entry, const std::string& text, int field, const char* picture) {
        EXPECT_FALSE(ClickItem(entry, IDOK)) << text;  // the box opens inside the click
        HWND box = WaitForBoxOver(entry);
        ASSERT_NE(box, nullptr) << text;
        EXPECT_EQ(DialogText(box), text);
        if (picture != nullptr) {
            EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + picture + ".bmp"));
        }
        ASSERT_TRUE(ClickItem(box, IDOK));
        ASSERT_TRUE(Gone(box));
        EXPECT_TRUE(IsWindowVisible(entry)) << text;
        // The entry gives the field the keys once the box has gone.
        EXPECT_TRUE(WaitUntil(kTimeout, [&] { return Focus() == GetDlgItem(entry, field); })) << text;
    };

    // The second room for a wager beyond its range.
    PostCommand(table, kFirstRoom + 1);
    HWND entry = WaitForTitled("Entry");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(ReplaceItemText(entry, 136, "9999"));
    refused(entry, "Your ante is not within the permitted range.  Please use the range above.", 136, nullptr);
    ASSERT_TRUE(ClickItem(entry, IDCANCEL));
    ASSERT_TRUE(Gone(entry));

    PostCommand(table, kFirstRoom);
    entry = WaitForTitled("Entry");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(ItemVisible(entry, 132));
    EXPECT_EQ(ItemText(entry, 131), "");
    ASSERT_TRUE(SetCheck(entry, 127, false));
    EXPECT_TRUE(ItemUsable(entry, 132));
    EXPECT_EQ(ItemText(entry, 131), "Game/Pairing");
    EXPECT_EQ(ItemText(entry, 133), "Game Day:");
    // The profile's 28 days, shown as the most the entrance takes.
    EXPECT_EQ(ItemText(entry, 134), "10");
    Screenshot(entry, "pub-entry-championship");
    const struct {
        const char* games;
        const char* days;
        const char* text;
        int field;
        const char* picture;
    } cases[] = {
        {"15", "0", "In Championship there are between 2 and 10 days.", 134, "pub-entry-refused-days"},
        {"3", "2", "At most 1000 rounds (and at least 4) may be played.", 132, nullptr},
        {"1001", "2", "At most 1000 rounds (and at least 4) may be played.", 132, nullptr},
        {"4", "1", "In Championship there are between 2 and 10 days.", 134, nullptr},
        {"4", "11", "In Championship there are between 2 and 10 days.", 134, nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ReplaceItemText(entry, 132, c.games));
        ASSERT_TRUE(ReplaceItemText(entry, 134, c.days));
        refused(entry, c.text, c.field, c.picture);
    }

    ASSERT_TRUE(ReplaceItemText(entry, 132, "4"));
    ASSERT_TRUE(ReplaceItemText(entry, 134, "2"));
    ClickItem(entry, IDOK);
    ASSERT_TRUE(Gone(entry)) << DialogText(entry);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !ItemVisible(table, kFirstRoom) || DismissBoxes() > 0; }))
        << ::testing::PrintToString(boxTexts);
    ASSERT_FALSE(ItemVisible(table, kFirstRoom)) << ::testing::PrintToString(boxTexts);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass); }) && Settled(main));
    EXPECT_FALSE(ProgrammingErrorShown()) << ::testing::PrintToString(boxTexts);
    Screenshot(table, "pub-championship-table");
}

// Pixels of some colour: neither white, black nor a grey.
int ColouredPixels(const std::vector<COLORREF>& pixels) {
    int n = 0;
    for (COLORREF c : pixels) {
        const int high = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
        const int low = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
        n += high - low > 40;
    }
    return n;
}

// The reception's stakes and the rules' games are black on white, and stay so
// after a game at a table: nothing of the table shows through them, however
// often they are drawn again.
TEST_F(PubProgramTest, BackAtTheReceptionTheStakesAndTheGamesRulesShowNothingOfTheTable) {
    ASSERT_TRUE(Start("back", StorySettings{true, 1, 2}));
    const int items[] = {kCapital, 267, 268, 269};
    auto itemRect = [&](int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(table, id), &r);
        return r;
    };
    for (int id : items)
        ASSERT_EQ(ColouredPixels(ScreenPixels(itemRect(id))), 0) << "item " << id << " at the start";
    ASSERT_TRUE(EnterRoom(1, "0"));
    ASSERT_TRUE(PlayAGame());
    ASSERT_TRUE(BackToReception());
    Sleep(300);
    Settled(main);
    for (int id : items) {
        RECT r = itemRect(id);
        MapWindowPoints(nullptr, table, reinterpret_cast<POINT*>(&r), 2);
        const ShownAndRepainted pixels = ReadAndRepaint(table, r, "pub-back-item-" + std::to_string(id));
        EXPECT_EQ(ColouredPixels(pixels.shown), 0) << "item " << id;
        EXPECT_EQ(ColouredPixels(pixels.repainted), 0) << "item " << id << ", drawn again";
    }
    Screenshot(table, "pub-back-at-the-reception");
}

TEST_F(PubProgramTest, StorySwitchedInTheViewSettingsTakesThePlayerToTheTableAndBack) {
    ASSERT_TRUE(Start("story-switch", StorySettings{}));
    // Off at the reception: the table waits to deal, without the pub.
    ASSERT_TRUE(SwitchStory(false));
    EXPECT_FALSE(ItemVisible(table, kFirstRoom));
    EXPECT_FALSE(ItemVisible(table, kCapital));
    Command(kMenuNewDeal);
    EXPECT_TRUE(ItemVisible(table, kItemPass)) << "New Deal dealt";
    Screenshot(table, "story-off-dealt");
    // On during the deal: the game is left unsaved and the pub's reception opens.
    ASSERT_TRUE(SwitchStory(true));
    EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), "Should I save the current game?"), boxTexts.end());
    EXPECT_TRUE(ItemUsable(table, kFirstRoom + 2));
    EXPECT_FALSE(ItemVisible(table, kItemPass));
    Screenshot(table, "story-on-reception");
}

}  // namespace
