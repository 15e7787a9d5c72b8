// Whole games of the real Quarnel.exe, played from outside as a player plays
// them: deals that the self-play tool saved are opened through File > Open,
// the cards go by double clicks, the announcements by the Announce menu and
// F5, the sow by its menu item, the Suggestion by Ctrl+H; every scored game is
// saved and scored again here by the session and a trick referee of its own;
// a series of two games ends in the end-of-series dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "doko/score_list.h"
#include "doko/session_records.h"
#include "engine/engine_state.h"
#include "engine/testing/trick_referee.h"
#include "organizer/game_server.h"
#include "program/program_objects.h"
#include "records/profile_image.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "toolbox/testing/driver_win.h"
#include "views/layout_table.h"
#include "views/table_geometry.h"
#include "views/table_items.h"
#include "views/testing/deal_files.h"

namespace {

constexpr int kScreen = 0;  // 800 by 600, two rows

// Deals of the self-play tool (seed, deal): in the first the human holds both
// diamond aces; in both nobody reserves.
constexpr uint32_t kSowSeed = deal_files::kSowDeal.seed;
constexpr int kSowDeal = deal_files::kSowDeal.number;
constexpr uint32_t kPlainSeed = 5;
constexpr int kPlainDeal = 2;
// The first deal of a series in which nobody reserves: a series of two
// games, the shortest with a deal of the program's own after the file's.
constexpr uint32_t kSeriesSeed = 1;
constexpr int kSeriesDeal = 1;
constexpr int kSeriesGames = 2;

// What a player of these tests has set: no sound, no movies, a short pause
// between the computer's cards, Put Away by hand, a double click to play a
// card (or a single one, from the Screen View settings), and a table waiting
// to deal.
void SetPlayersPreferences(PreferencesImage& d, bool singleClick = false) {
    d.storyWord = 1;
    d.screenMode = kScreen;
    d.fullSizeCards = 0;
    d.reversedHandOrder = 0;
    d.singleClickPlay = singleClick ? 1 : 0;
    d.speed = 0;
    d.animationsOn = 0;
    d.animationExclusions = 0;
    d.soundOn = 0;
    d.autoPutAway = 0;
    d.startNotesHidden = 1;
    if (d.playerNames[0][0] == '\0')
        std::strcpy(d.playerNames[0], "Alex");  // the player's own name, for the board and the podium
}

// The rules of these tests: those of the whole games that the table plays
// natively too, and a series that ends after the games given (0: never).
void SetRules(DokoSettings& r, int seriesGames) {
    deal_files::UseWholeGameRules(r);
    r.seriesEndRule = seriesGames > 0 ? 8 : 1;
    if (seriesGames > 0)
        r.seriesGames = seriesGames;
}

bool RunProcess(const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &info))
        return false;
    const bool ended = WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0;
    DWORD code = 1;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return ended && code == 0;
}

// The offset of the rules record in a game file: after the version, the
// document header, the game's tag, and the score list with its length.
std::size_t RulesOffset(const std::vector<uint8_t>& bytes) {
    std::size_t at = 4 + 138 + 8;
    int32_t listSize = 0;
    std::memcpy(&listSize, &bytes[at], 4);
    return at + 4 + std::size_t(listSize);
}

// A deal saved by the self-play tool, made the player's own: his preferences
// and rules in place of the tool's.
// secondsPlayed, when given, is the time the series has been played.
bool MakeDealFile(const std::string& path, uint32_t seed, int deal, int seriesGames, bool singleClick = false,
                  int32_t secondsPlayed = -1) {
    const std::string tool = TestProgramFolder() + "doko-selfplay.exe";
    if (!RunProcess("\"" + tool + "\" --games 0 --seed " + std::to_string(seed) + " --save-at-deal " +
                    std::to_string(deal) + " --save \"" + path + "\""))
        return false;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes) || bytes.size() < sizeof(PreferencesImage) + 1000)
        return false;
    DokoSettings rules{};
    const std::size_t at = RulesOffset(bytes);
    std::memcpy(&rules, &bytes[at], sizeof rules);
    SetRules(rules, seriesGames);
    std::memcpy(&bytes[at], &rules, sizeof rules);
    if (secondsPlayed >= 0)  // the deal's state follows the rules
        std::memcpy(&bytes[at + sizeof rules + offsetof(DealState, secondsPlayed)], &secondsPlayed, 4);
    PreferencesImage image{};
    const std::size_t prefs = bytes.size() - sizeof image;
    std::memcpy(&image, &bytes[prefs], sizeof image);
    SetPlayersPreferences(image, singleClick);
    std::memcpy(&bytes[prefs], &image, sizeof image);
    return WriteWholeFile(path, bytes);
}

void WriteProfile(const std::string& path) {
    Preferences preferences;
    preferences.SetDefaults();
    SetPlayersPreferences(preferences.data);
    DokoSettings doko = DefaultRules();
    SetRules(doko, 0);
    ASSERT_TRUE(WritePlayerProfile(path, preferences.data, doko));
}

// A saved game read back by the session here.
struct SavedGame {
    bool read = false;
    EngineBlock block{};
    DealState deal{};
    GameResult last{};
    int32_t games = 0;
    int32_t totals[4] = {};
    bool withoutNines = false;
    int superSowCard = 0;
    std::string names[4];
    GameOutcome rescored{};
};

SavedGame ReadGame(const std::string& path) {
    SavedGame saved;
    ProgramObjects objects(false);
    if (objects.document.LoadGameFile(path, true) != GameFileFault::None)
        return saved;
    DokoGame& doko = objects.doko;
    saved.block = doko.Player().Block();
    saved.deal = doko.Deal();
    saved.games = ScoreCount(doko.ScoreList());
    std::copy(std::begin(ScoreHead(doko.ScoreList()).totals), std::end(ScoreHead(doko.ScoreList()).totals),
              saved.totals);
    if (const GameResult* last = LastScoreEntry(doko.ScoreList()))
        saved.last = *last;
    saved.withoutNines = doko.Rules()->withoutNines != 0;
    saved.superSowCard = doko.Rules()->superSowCard;
    for (int seat = 0; seat < 4; ++seat)
        saved.names[seat] = objects.preferences.PlayerName(seat);
    // The session scores the finished deal as it lies in the file.
    doko.Player().ComputeGameResult(saved.rescored);
    saved.read = true;
    return saved;
}

// The scored game in the file is what the session and the referee make of its tricks.
void ExpectScoredAsPlayed(const SavedGame& g) {
    ASSERT_TRUE(g.read);
    const EngineBlock& b = g.block;
    if (b.gameKind == kThrowInFlag || b.gameKind == kCardExchangeFlag)
        return;  // no card was played
    TrickReferee referee;
    ASSERT_TRUE(referee.SetGame(b.gameKind, b.trumpSuit, g.withoutNines));
    referee.SetSows(IsSeat(g.deal.sowSeat), IsSeat(g.deal.superSowSeat), g.superSowCard);
    int points[4] = {};
    const int tricks = g.withoutNines ? 10 : 12;
    for (int t = 0; t < tricks; ++t) {
        const TrickRecord& trick = b.tricks[t];
        const int cards[4] = {trick.cards[0], trick.cards[1], trick.cards[2], trick.cards[3]};
        ASSERT_TRUE(std::all_of(std::begin(cards), std::end(cards), [](int c) { return IsCard(c); }))
            << "trick " << t + 1 << " is complete";
        const int winner = referee.Winner(std::span<const int, 4>(cards), trick.leader);
        EXPECT_EQ(winner, trick.winner) << "trick " << t + 1;
        for (int c : cards)
            points[winner] += CardPoints(c);
    }
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(g.last.seatPoints[seat], points[seat]) << "seat " << seat;
    const GameOutcome& o = g.rescored;
    EXPECT_EQ(g.last.cardPoints, o.cardPoints);
    EXPECT_EQ(g.last.clearResult, o.clearResult);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.last.winners[i], o.winners[i]) << "winner place " << i;
}

class TablePlayTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.Kill();
        if (!folder.empty())
            RemoveFolder(folder);
    }

    bool Start(const std::string& name) {
        folder = MakeProgramFolder(TestProgramFolder(), "quarnel-play-" + name);
        WriteProfile(folder + "quarnel.prf");
        if (!game.Start(folder))
            return false;
        table = WaitForStartedTable(game, &main);
        if (table == nullptr) {
            for (HWND box : Boxes())
                ADD_FAILURE() << "a box is open at the start: " << DialogText(box);
            return false;
        }
        const Rect card{0, 0, 118, 94};
        KeepOnTop(main, true);
        if (!Settled(main))
            return false;
        places = TwoRowHandPlaces(kScreen, TableBounds(table), card, kMaxHandPlaces);  // once the table has its size
        return true;
    }

    std::vector<HWND> Boxes() { return WindowsOfProcess(game.ProcessId(), L"#32770", true); }

    // Answers every box with OK; the texts, oldest first.
    std::vector<std::string> DismissBoxes() { return AnswerBoxes(game.ProcessId(), main, 5); }

    // Posts a command and waits until the program took it: settled, or a box is open.
    void Post(int id) {
        PostCommand(main, id);
        WaitUntil(kTimeout, [&] { return !Boxes().empty() || Settled(main); });
        Sleep(50);
    }

    // A menu command, handed over as the menu hands it; answers the texts of
    // the boxes it opened. A command that arrives while the computer's cards
    // or movies wait is refused with "Please wait..."; it is given again once
    // the table is the human's.
    std::vector<std::string> MenuCommand(int id) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (ChooseCommand(main, id))
                return {};
            WaitUntil(kTimeout, [&] { return !Boxes().empty() || Settled(main); });
            std::vector<std::string> texts = DismissBoxes();
            if (texts.empty() || texts.front() != "Please wait. It's not yet your turn.")
                return texts;
            Sleep(200);
        }
        ADD_FAILURE() << "command " << id << " never came through";
        return {};
    }

    bool OpenGame(const std::string& path) {
        return OpenGame(path, [&] { return ItemUsable(table, kItemPass); });
    }
    // ready tells that the opened game shows what it was saved with.
    bool OpenGame(const std::string& path, const std::function<bool()>& ready) {
        PostCommand(main, kMenuOpen);
        HWND dialog = game.WaitForDialog(kTimeout);
        if (dialog == nullptr || !AnswerFileDialog(dialog, path))
            return false;
        // The file dialog goes before the program reads the file, and the
        // table waiting to deal shows New Deal until then: the deals of these
        // tests are opened once their reservation round asks the human (or a
        // box of the opened game shows).
        if (!WaitUntil(kTimeout, [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }))
            return false;
        return WaitUntil(kTimeout, [&] { return !Boxes().empty() || ready(); }) && Settled(main);
    }

    bool InPlay() { return ItemVisible(table, kItemPutAway); }

    // The reservation round as a player without reservations answers it.
    bool AnswerIntoPlay() {
        for (int step = 0; step < 20 && !InPlay(); ++step) {
            DismissBoxes();
            for (int item : {kItemPass, kItemContinue, kItemNo, kItemContinueLater, kItemReady}) {
                if (ItemUsable(table, item)) {
                    Post(item);
                    break;
                }
            }
        }
        DismissBoxes();
        return InPlay() || ItemVisible(table, kItemNewDeal);  // a throw-in ends the deal at once
    }

    POINT PlacePoint(int place) const {
        const Rect& r = places[size_t(place)];
        return POINT{r.left + 4, (r.top + r.bottom) / 2};
    }

    // Plays on to the result board as a player who follows the suggestion:
    // Suggestion (menu) selects the card, Enter plays it, and Enter puts the
    // trick away.
    bool PlayToTheEnd() {
        // Each step waits until the program has handled it, the computer
        // seats' cards after it included: a busy machine takes its time.
        for (int step = 0; step < 60 && !ItemVisible(table, kItemNewDeal); ++step) {
            if (!ItemUsable(table, kItemPutAway) && !ChooseCommand(main, kMenuSuggestion))
                DismissBoxes();  // "I say: ..." when the computer would announce
            PressKey(main, VK_RETURN);
            for (const std::string& text : DismissBoxes()) {
                if (!IsSowQuestion(text))  // a deal the program makes may ask it; declined
                    ADD_FAILURE() << "while playing: " << text;
            }
        }
        if (!ItemVisible(table, kItemNewDeal))
            Screenshot("table-play-stuck");
        return ItemVisible(table, kItemNewDeal);
    }

    SavedGame SaveAndRead(const std::string& name) {
        const std::string path = folder + name;
        PostCommand(main, kMenuSaveAs);
        HWND dialog = game.WaitForDialog(kTimeout);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr || !AnswerFileDialog(dialog, path))
            return {};
        WaitUntil(kTimeout, [&] { return FileExists(path); });
        Settled(main);
        Sleep(200);
        return ReadGame(path);
    }

    // The human's own announcements in a saved game, oldest first.
    static std::vector<int> OwnAnnouncements(const SavedGame& g) {
        std::vector<int> levels;
        for (int i = 0; i < g.block.announcementCount && i < kMaxAnnouncements; ++i)
            if (g.block.announcements[i].seat == 0)
                levels.push_back(g.block.announcements[i].level);
        return levels;
    }

    // The end-of-series dialog when it is open, else null.
    HWND Podium() {
        for (HWND box : Boxes())
            if (WindowTitle(box) == "The End ...")
                return box;
        return nullptr;
    }

    // The end-of-series dialog, once it is open.
    HWND WaitForPodium() {
        HWND end = nullptr;
        WaitUntil(kTimeout, [&] { return (end = Podium()) != nullptr; });
        return end;
    }

    // The podium names the three best of the series' totals, best first.
    void ExpectPodium(HWND end, const SavedGame& last) {
        int32_t totals[4] = {last.totals[0], last.totals[1], last.totals[2], last.totals[3]};
        int16_t order[4] = {0, 1, 2, 3};
        SortScoresDescending(totals, order, 4);
        for (int place = 0; place < 3; ++place) {
            char text[80] = {};
            GetDlgItemTextA(end, 201 + place, text, sizeof text);
            EXPECT_EQ(std::string(text), last.names[order[place]]) << "place " << place + 1;
        }
    }

    // ---- The keyboard alone ----

    // Characters typed at the table: answers false when one opened a box.
    bool Key(const std::string& characters) {
        const bool done = TypeText(main, characters);
        Settled(main);
        return done;
    }

    // The reservation round by the keys of the default assignment: "g" Pass,
    // "n" No, Enter for Continue.
    bool AnswerByKeys() {
        for (int step = 0; step < 20 && !InPlay() && !ItemVisible(table, kItemNewDeal); ++step) {
            for (const std::string& text : DismissBoxes())
                ADD_FAILURE() << "in the reservation round: " << text;
            if (ItemUsable(table, kItemPass))
                Key("g");
            else if (ItemUsable(table, kItemContinue) || ItemUsable(table, kItemContinueLater))
                Key("\n");
            else if (ItemUsable(table, kItemNo))
                Key("n");
            else
                Sleep(100);
        }
        return InPlay() || ItemVisible(table, kItemNewDeal);  // a throw-in ends the deal at once
    }

    // A deal the program makes may let the human's card ask for the sow.
    static bool IsSowQuestion(const std::string& text) {
        return text == "Would you say 'Sau'??" || text == "Would you say 'Supersau'?";
    }

    // Enter on every box the program shows.
    std::vector<std::string> EnterOnBoxes() {
        return AnswerBoxes(game.ProcessId(), main, 5, [](HWND box) {
            PostKey(box, VK_RETURN);
        });
    }

    // The cards as a player plays them who follows the suggestion: Ctrl+H
    // selects the card, Enter plays it, and Enter puts the finished trick
    // away. The suggestion's "I say ..." notes are closed with Enter.
    bool PlayByKeys() {
        for (int step = 0; step < 60 && !ItemVisible(table, kItemNewDeal); ++step) {
            if (!ItemUsable(table, kItemPutAway)) {
                TypeKey(main, 'H', true);
                WaitUntil(kTimeout, [&] { return !Boxes().empty() || Settled(main); });
                EnterOnBoxes();
            }
            Key("\n");
            for (const std::string& text : EnterOnBoxes()) {
                if (!IsSowQuestion(text))
                    ADD_FAILURE() << "while playing: " << text;
            }
        }
        return ItemVisible(table, kItemNewDeal);
    }

    // ---- The mouse alone ----

    // A click on the box's own OK button, for every box the program shows.
    std::vector<std::string> ClickBoxesAway() {
        return AnswerBoxes(game.ProcessId(), main, 5, [&](HWND box) {
            HWND ok = GetDlgItem(box, IDOK);
            ClickButton(ok != nullptr ? ok : GetDlgItem(box, IDNO));  // a question is declined
        });
    }

    // A left click in the middle of a button.
    void ClickButton(HWND button) {
        RECT r{};
        GetClientRect(button, &r);
        Click(button, r.right / 2, r.bottom / 2, false);
        Settled(main);
    }
    void ClickItem(int id) { ClickButton(GetDlgItem(table, id)); }

    // The reservation round by clicks on the table's buttons.
    bool AnswerByClicks() {
        for (int step = 0; step < 20 && !InPlay() && !ItemVisible(table, kItemNewDeal); ++step) {
            for (const std::string& text : ClickBoxesAway())
                ADD_FAILURE() << "in the reservation round: " << text;
            bool clicked = false;
            for (int item : {kItemPass, kItemContinue, kItemNo, kItemContinueLater}) {
                if (ItemUsable(table, item)) {
                    ClickItem(item);
                    clicked = true;
                    break;
                }
            }
            if (!clicked)
                Sleep(100);
        }
        return InPlay() || ItemVisible(table, kItemNewDeal);
    }

    std::vector<COLORREF> EdgePixels() const { return HandEdgePixels(table, places, kMaxHandPlaces); }

    // The cards by clicks, as a player plays them who follows the suggestion
    // (Game > Suggestion, where the mouse chooses it from the menu): the card
    // it frames is clicked (the player plays with a single click), and the
    // finished trick is put away by its button. Should no frame be seen, the
    // cards are clicked from the left until one may be played; a card that
    // may not is answered by a box, which a click on its OK closes.
    bool PlayByClicks() {
        for (int trick = 0; trick < 13 && !ItemVisible(table, kItemNewDeal); ++trick) {
            const std::vector<COLORREF> before = EdgePixels();
            PostCommand(main, kMenuSuggestion);
            WaitUntil(kTimeout, [&] { return !Boxes().empty() || Settled(main); });
            Sleep(50);
            ClickBoxesAway();  // "I say: ..." when the computer would announce
            std::vector<int> order = ChangedPlaces(before, EdgePixels());
            EXPECT_EQ(order.size(), 1u) << "the suggestion frames one card";
            for (int place = 0; place < kMaxHandPlaces; ++place)
                order.push_back(place);
            for (int place : order) {
                if (ItemUsable(table, kItemPutAway))
                    break;
                const POINT p = PlacePoint(place);
                PostClick(table, p.x, p.y, false);
                WaitUntil(2000,
                          [&] { return !Boxes().empty() || ItemUsable(table, kItemPutAway); });
                for (const std::string& text : ClickBoxesAway()) {
                    if (!IsSowQuestion(text)) {
                        EXPECT_EQ(text, "This card cannot be played. You must follow suit!");
                    }
                }
            }
            if (!ItemUsable(table, kItemPutAway))
                return false;
            ClickItem(kItemPutAway);
        }
        WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemNewDeal); });
        return ItemVisible(table, kItemNewDeal);
    }

    void Screenshot(const std::string& name) {
        Sleep(300);
        EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + name + ".bmp"));
    }

    void CloseWithoutSaving() {
        DismissBoxes();
        PostMessageW(main, WM_CLOSE, 0, 0);
        if (HWND box = game.WaitForDialog(5000); box != nullptr && DialogText(box) == "Should I save the current game?")
            PressDialogButton(box, IDNO);
        DWORD exitCode = 0;
        EXPECT_TRUE(game.WaitForExit(kTimeout, &exitCode));
    }

    // The program is ended and started again in the same folder: a new run.
    bool StartAgain() {
        CloseWithoutSaving();
        if (!game.Start(folder))
            return false;
        table = WaitForStartedTable(game, &main);
        return table != nullptr && Settled(main);
    }

    std::string folder;
    GameProcess game;
    HWND main = nullptr;
    HWND table = nullptr;
    HandPlaces places{};
};

// ---- A game with announcements by the menu, the sow and the suggestion ----

TEST_F(TablePlayTest, AnnouncementsByMenuTheSowAndTheSuggestionInAGameScoredAsPlayed) {
    ASSERT_TRUE(Start("menu"));
    const std::string deal = folder + "sow-deal.dat";
    ASSERT_TRUE(MakeDealFile(deal, kSowSeed, kSowDeal, 0));
    ASSERT_TRUE(OpenGame(deal));
    ASSERT_TRUE(AnswerIntoPlay());

    // Re and Contra by the menu: the menu greys the one that is not the human's
    // party, and its command is refused without a box (the game's announcements
    // below show that it was not said); No 90 follows by the menu.
    for (int id : {kMenuContra, kMenuContra + 1, kMenuContra + 2})
        EXPECT_TRUE(MenuCommand(id).empty()) << id;

    // The suggestion frames a card of the hand, plays none.
    std::vector<COLORREF> before;
    for (int i = 0; i < kMaxHandPlaces; ++i) {
        const Rect& r = places[size_t(i)];
        before.push_back(ClientPixel(table, r.left + 1, (r.top + r.bottom) / 2));
    }
    TypeKey(main, 'H', true);
    WaitUntil(5000, [&] { return !Boxes().empty(); });
    DismissBoxes();  // "I say: ..." when the computer would announce
    Settled(main);
    Sleep(300);
    int framed = 0;
    for (int i = 0; i < kMaxHandPlaces; ++i) {
        const Rect& r = places[size_t(i)];
        framed += ClientPixel(table, r.left + 1, (r.top + r.bottom) / 2) != before[size_t(i)];
    }
    EXPECT_EQ(framed, 1) << "one card framed";
    EXPECT_FALSE(ItemUsable(table, kItemPutAway)) << "nothing played";

    // The sow by its menu item: the diamond ace is played at once.
    PostCommand(main, kMenuSow);
    WaitUntil(kTimeout, [&] { return !Boxes().empty() || Settled(main); });
    const std::vector<std::string> sowBoxes = DismissBoxes();
    for (const std::string& text : sowBoxes)
        EXPECT_EQ(text, "Sorry.  You can't announce that!");
    const bool sowRefused = !sowBoxes.empty();

    // A bubble over the trick: a click on the left seat's area.
    const Rect area = LayoutElement(kElementSeatArea + 1, kScreen);
    PostClick(table, (area.left + area.right) / 2, (area.top + area.bottom) / 2, false);
    Settled(main);
    Screenshot("table-trick-with-game-line");

    ASSERT_TRUE(PlayToTheEnd());
    Screenshot("table-result-board");
    const SavedGame g = SaveAndRead("menu-game.dat");
    ExpectScoredAsPlayed(g);
    // The game is the one the table plays natively with the same deal and the
    // same choices: the human's Contra and No 90 (his Re refused), nothing
    // said by the computer seats, the sow, and the same winners and totals.
    std::vector<deal_files::SaidAnnouncement> said;
    for (int i = 0; i < g.block.announcementCount && i < kMaxAnnouncements; ++i)
        said.push_back({g.block.announcements[i].seat, g.block.announcements[i].level});
    EXPECT_EQ(said, deal_files::kSowDealSaid);
    EXPECT_FALSE(sowRefused);
    EXPECT_EQ(g.deal.sowSeat, 0);
    EXPECT_EQ(g.block.tricks[0].cards[0], kDiamondAce);
    EXPECT_EQ(g.games, deal_files::kSowDealTotals.games);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(g.totals[seat], deal_files::kSowDealTotals.seats[size_t(seat)]) << "seat " << seat;
    CloseWithoutSaving();
}

// ---- The human's silent solo, saved and opened again ----

// The human holds both club queens and says nothing of them, playing as the
// suggestion has it, while two computer seats say their words in the first
// trick. The game saved while that trick waits to be put away opens in a
// new run through File > Open and plays on to the human's solo alone
// against the three others, scored as played.
TEST_F(TablePlayTest, ASilentSoloSavedAfterTheComputersWordsOpensInANewRunAndPlaysToItsResult) {
    ASSERT_TRUE(Start("silent"));
    const std::string deal = folder + "silent-deal.dat";
    ASSERT_TRUE(MakeDealFile(deal, deal_files::kSilentSoloDeal.seed, deal_files::kSilentSoloDeal.number, 0));
    ASSERT_TRUE(OpenGame(deal));
    ASSERT_TRUE(AnswerIntoPlay());
    for (int step = 0; step < 8 && !ItemUsable(table, kItemPutAway); ++step) {
        if (!ChooseCommand(main, kMenuSuggestion))
            DismissBoxes();  // "I say: ..." when the computer would announce: the human does not
        PressKey(main, VK_RETURN);
        for (const std::string& text : DismissBoxes())
            ADD_FAILURE() << "in the first trick: " << text;
    }
    ASSERT_TRUE(ItemUsable(table, kItemPutAway)) << "the first trick waits to be put away";
    Screenshot("table-silent-solo-words");
    const std::string path = folder + "silent-first-trick.dat";
    const SavedGame saved = SaveAndRead("silent-first-trick.dat");
    ASSERT_TRUE(saved.read) << "the program's own save opens";
    int clubQueens = 0;
    for (uint8_t card : saved.block.seats[0].hand)
        clubQueens += card == kClubQueen;
    clubQueens += saved.block.tricks[0].cards[0] == kClubQueen;
    EXPECT_EQ(clubQueens, 2);
    ASSERT_EQ(saved.block.announcementCount, 2);
    for (int i = 0; i < saved.block.announcementCount; ++i) {
        EXPECT_NE(saved.block.announcements[i].seat, 0) << "the human says nothing";
    }

    ASSERT_TRUE(StartAgain());
    ASSERT_TRUE(OpenGame(path, [&] { return ItemUsable(table, kItemPutAway); }));
    for (const std::string& text : DismissBoxes())
        ADD_FAILURE() << "on opening: " << text;
    ASSERT_TRUE(ItemUsable(table, kItemPutAway)) << "the trick it was saved with waits";
    Screenshot("table-silent-solo-opened");
    ASSERT_TRUE(PlayToTheEnd());
    Screenshot("table-silent-solo-result");
    const SavedGame g = SaveAndRead("silent-result.dat");
    ExpectScoredAsPlayed(g);
    EXPECT_EQ(KindOf(g.last.gameKind), kSuitSolo);
    for (int seat = 1; seat < 4; ++seat)
        EXPECT_EQ(g.last.values[0], -3 * g.last.values[seat]) << "seat " << seat;
    deal_files::Totals totals;
    totals.games = g.games;
    std::copy(std::begin(g.totals), std::end(g.totals), totals.seats.begin());
    EXPECT_EQ(totals, deal_files::kSilentSoloTotals);
    CloseWithoutSaving();
}

// ---- F5 and a series of two games ----

// The clock shows two-digit minutes whole: its last digit stays inside the
// box, clear of the window's edge.
TEST_F(TablePlayTest, TheClockShowsTenMinutesAndMoreWhole) {
    ASSERT_TRUE(Start("clock"));
    const std::string deal = folder + "clock-deal.dat";
    ASSERT_TRUE(MakeDealFile(deal, kPlainSeed, kPlainDeal, 0, false, 10 * 60 + 38));
    ASSERT_TRUE(OpenGame(deal));
    ASSERT_TRUE(AnswerIntoPlay());
    Screenshot("table-clock-ten-minutes");
    RECT client{};
    GetClientRect(table, &client);
    RECT corner{client.right - 60, 0, client.right, 60};
    MapWindowPoints(table, nullptr, reinterpret_cast<POINT*>(&corner), 2);
    const std::vector<COLORREF> pixels = ScreenPixels(corner);
    auto ink = [](COLORREF c) { return GetRValue(c) < 70 && GetGValue(c) < 70 && GetBValue(c) < 70; };
    int text = 0, atTheEdge = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int x = int(i % 60);
        text += ink(pixels[i]) && x < 56;
        atTheEdge += ink(pixels[i]) && x >= 56;
    }
    EXPECT_GT(text, 0) << "the clock shows its time";
    EXPECT_EQ(atTheEdge, 0) << "the time runs into the window's edge";
    CloseWithoutSaving();
}

TEST_F(TablePlayTest, F5AnnouncesAndASeriesOfTwoGamesEndsWithTheThreeBestNames) {
    ASSERT_TRUE(Start("series"));
    const std::string deal = folder + "plain-deal.dat";
    ASSERT_TRUE(MakeDealFile(deal, kPlainSeed, kPlainDeal, kPlainDeal + 1));
    ASSERT_TRUE(OpenGame(deal));
    ASSERT_TRUE(AnswerIntoPlay());

    // F5 twice: Re or Contra by the human's party, then No 90; where the
    // rules do not allow the next level, the caution alert says so.
    int refused = 0;
    for (int i = 0; i < 2; ++i) {
        PressKey(main, VK_F5);
        for (const std::string& text : DismissBoxes()) {
            EXPECT_EQ(text, "Sorry.  You can't announce that!");
            ++refused;
        }
    }
    ASSERT_TRUE(PlayToTheEnd());
    SavedGame first = SaveAndRead("series-1.dat");
    ExpectScoredAsPlayed(first);
    const std::vector<int> own = OwnAnnouncements(first);
    EXPECT_EQ(int(own.size()), 2 - refused);
    if (own.size() == 2) {
        EXPECT_EQ(own[1], kNo90);
    }
    EXPECT_EQ(first.games, kPlainDeal);

    // The last game of the series, dealt by the program.
    Post(kItemNewDeal);
    ASSERT_TRUE(AnswerIntoPlay());
    ASSERT_TRUE(PlayToTheEnd());
    const SavedGame last = SaveAndRead("series-2.dat");
    ExpectScoredAsPlayed(last);
    EXPECT_EQ(last.games, kPlainDeal + 1);

    // New Deal ends the series: the three best names on the podium.
    PostCommand(main, kItemNewDeal);
    HWND end = WaitForPodium();
    ASSERT_NE(end, nullptr);
    ExpectPodium(end, last);
    Sleep(300);
    EXPECT_TRUE(SaveWindowScreenshot(end, ScreenshotFolder() + "end-of-series.bmp"));
    EXPECT_EQ(LayoutFault(end), "");
    PressDialogButton(end, IDOK);
    DismissBoxes();
    CloseWithoutSaving();
}

// ---- Whole series by the keyboard alone and by the mouse alone ----

TEST_F(TablePlayTest, ASeriesIsPlayedToItsPodiumWithTheKeyboardAlone) {
    ASSERT_TRUE(Start("keys"));
    const std::string deal = folder + "keys-deal.dat";
    ASSERT_TRUE(MakeDealFile(deal, kSeriesSeed, kSeriesDeal, kSeriesGames));
    // File > Open by its shortcut, Ctrl+O; the file's name is typed into the dialog.
    TypeKey(main, 'O', true);
    HWND dialog = game.WaitForDialog(kTimeout);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(AnswerFileDialog(dialog, deal));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass); }))
        << "the first round asks";
    Settled(main);

    for (int played = 1; played <= kSeriesGames; ++played) {
        SCOPED_TRACE(testing::Message() << "game " << played);
        ASSERT_TRUE(AnswerByKeys());
        ASSERT_TRUE(PlayByKeys());
        if (played < kSeriesGames) {
            ASSERT_TRUE(Key("\n")) << "Enter deals the next game";
        }
    }
    // The finished series saved by its shortcut, Ctrl+S: the first save asks for the name.
    const std::string path = folder + "keys-series.dat";
    TypeKey(main, 'S', true);
    HWND save = game.WaitForDialog(kTimeout);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(AnswerFileDialog(save, path));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return FileExists(path); }));
    Settled(main);
    Sleep(200);
    const SavedGame last = ReadGame(path);
    ExpectScoredAsPlayed(last);
    EXPECT_EQ(last.games, kSeriesGames);

    // Enter after the last game ends the series: the podium, closed by Enter.
    PostKey(main, VK_RETURN);
    HWND end = WaitForPodium();
    ASSERT_NE(end, nullptr);
    ExpectPodium(end, last);
    PostKey(end, VK_RETURN);
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(end); })) << "Enter closes the podium";

    // The series is over: neither Enter nor the menu's New Deal (Ctrl+K)
    // brings the podium back or deals, and the final place is counted once.
    Key("\n");
    TypeKey(main, 'K', true);
    Settled(main);
    EXPECT_FALSE(WaitUntil(3000, [&] { return Podium() != nullptr || ItemVisible(table, kItemPass); }));
    EXPECT_TRUE(ItemVisible(table, kItemNewDeal));

    // What the finished series waits for is File > New, by its shortcut
    // Ctrl+N: a fresh table, where Enter deals the first game of the next series.
    TypeKey(main, 'N', true);
    if (HWND box = game.WaitForDialog(5000); box != nullptr && DialogText(box) == "Should I save the current game?")
        PressDialogButton(box, IDNO);
    const HWND finished = table;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        table = TableWindowOf(main);
        return table != nullptr && table != finished;
    })) << "New opens a fresh table";
    Settled(main);
    ASSERT_TRUE(Key("\n"));
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass); })) << "the next series deals";
    CloseWithoutSaving();
    std::vector<uint8_t> saved, profile;
    ASSERT_TRUE(ReadWholeFile(path, &saved));
    ASSERT_TRUE(ReadWholeFile(folder + "quarnel.prf", &profile));
    ASSERT_EQ(profile.size(), kProfileSize);
    auto finals = [](const std::vector<uint8_t>& bytes, std::size_t at) {
        DokoSettings rules{};
        std::memcpy(&rules, &bytes[at], sizeof rules);
        return rules.finalsSingleTable + rules.finalsChampionship + rules.finalsOtherKinds;
    };
    EXPECT_EQ(finals(profile, sizeof(PreferencesImage)), finals(saved, RulesOffset(saved)) + 1);
}

TEST_F(TablePlayTest, ASeriesIsPlayedToItsPodiumWithTheMouseAlone) {
    ASSERT_TRUE(Start("mouse"));
    const std::string deal = folder + "mouse-deal.dat";
    ASSERT_TRUE(MakeDealFile(deal, kSeriesSeed, kSeriesDeal, kSeriesGames, true));
    // File > Open, the menu item the mouse would choose.
    ASSERT_TRUE(OpenGame(deal));
    ASSERT_TRUE(ItemUsable(table, kItemPass)) << "the first round asks";

    for (int played = 1; played <= kSeriesGames; ++played) {
        SCOPED_TRACE(testing::Message() << "game " << played);
        ASSERT_TRUE(AnswerByClicks());
        ASSERT_TRUE(PlayByClicks());
        if (played < kSeriesGames) {
            ClickItem(kItemNewDeal);
            ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !ItemVisible(table, kItemNewDeal); }))
                << "New Deal deals";
        }
    }
    // The finished series, saved by the menu item the mouse would choose.
    const SavedGame last = SaveAndRead("mouse-series.dat");
    ExpectScoredAsPlayed(last);
    EXPECT_EQ(last.games, kSeriesGames);

    // New Deal after the last game ends the series: the podium, closed by its OK.
    const HWND button = GetDlgItem(table, kItemNewDeal);
    RECT r{};
    GetClientRect(button, &r);
    PostClick(button, r.right / 2, r.bottom / 2, false);
    HWND end = WaitForPodium();
    ASSERT_NE(end, nullptr);
    ExpectPodium(end, last);
    ClickButton(GetDlgItem(end, IDOK));
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(end); })) << "OK closes the podium";
    CloseWithoutSaving();
}

}  // namespace
