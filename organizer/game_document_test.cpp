// The game file with the organizer's block: its layout byte by byte, saving
// that never destroys the earlier save, and reading it back, where a damaged
// file is refused whole and the running game stays as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "doko/computer_game.h"
#include "doko/score_list.h"
#include "doko/testing/session_table.h"
#include "organizer/game_server.h"
#include "toolbox/random.h"
#include "toolbox/testing/fake_clock.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Where the parts of a Doppelkopf game file start, for a score list of n entries.
struct Layout {
    explicit Layout(int entries = 0) : scoreList(224 + 188 * entries) {}
    int scoreList;
    int Header() const { return 4; }
    int Tag() const { return 142; }
    int ScoreListLength() const { return 150; }
    int Rules() const { return 154 + scoreList; }
    int Deal() const { return Rules() + 1112; }
    int DokoState() const { return Deal() + 204; }
    int Engine() const { return DokoState() + 164; }
    int Histories() const { return Engine() + 2556; }
    int Organizer() const { return Histories() + 4 * (4 + 266); }
    int Preferences() const { return Organizer() + 132 + 4 + 8 + 4 + 4 + 4; }
    int End() const { return Preferences() + 3532; }
};

int32_t Long(const std::vector<uint8_t>& bytes, int offset) {
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

int16_t Word(const std::vector<uint8_t>& bytes, int offset) {
    int16_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 2);
    return value;
}

class GameFileTest : public ::testing::Test {
protected:
    GameFileTest() {
        gGameServer = new GameServer;
        gGameServer->BindRules(&t.rules, nullptr);
        gGameServer->Init(nullptr, &t.preferences);
        gGameServer->SetGameKind(kOrganizerDoppelkopf);
        t.game.SetComputerSeats(true, true, true, true);
    }
    ~GameFileTest() override {
        delete gGameServer;
        gGameServer = nullptr;
    }

    std::vector<uint8_t> Save(const char* path = "game.dat", int phase = 3) {
        EXPECT_TRUE(t.document.SaveGameFile(path, phase).ok);
        return files.files[path];
    }
    // What a load must leave alone, or bring back.
    std::vector<uint8_t> Everything() {
        std::vector<uint8_t> bytes = SessionSnapshot(t.game);
        auto add = [&bytes](const void* p, size_t n) {
            bytes.insert(bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
        };
        add(&t.rules, sizeof t.rules);
        add(&t.preferences.data, sizeof t.preferences.data);
        add(&t.document.Header(), sizeof(DocumentHeader));
        Bytes organizer;
        AppendBlock(organizer, gGameServer->Block());
        add(organizer.data(), organizer.size());
        return bytes;
    }

    FakeClock clock;
    ScopedClock useClock{clock};
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    SessionTable t;
};

TEST_F(GameFileTest, AGameSavedBeforeTheFirstDealHasTheLayoutOfTheFormat) {
    const std::vector<uint8_t> bytes = Save("game.dat", 0);
    const Layout at;
    ASSERT_EQ(int(bytes.size()), at.End());
    EXPECT_EQ(Long(bytes, 0), 114);
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(bytes[size_t(at.Header() + i)], 0) << "deal place " << i;
    EXPECT_EQ(Word(bytes, at.Header() + 56), -1);   // no declarer
    EXPECT_EQ(Word(bytes, at.Header() + 132), 0);   // the phase saved
    EXPECT_EQ(Word(bytes, at.Header() + 134), 0);   // not complete
    EXPECT_EQ(Word(bytes, at.Header() + 136), 1);   // Doppelkopf
    EXPECT_EQ(std::memcmp(bytes.data() + at.Tag(), "2Doppel", 8), 0);
    EXPECT_EQ(Long(bytes, at.ScoreListLength()), 224);
    EXPECT_EQ(std::memcmp(bytes.data() + at.Rules(), &t.rules, sizeof t.rules), 0);
    EXPECT_EQ(bytes[size_t(at.Deal() + 48)], 33);  // the hands show backs
    EXPECT_EQ(Word(bytes, at.Engine()), 104);      // the engine's format number
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(Long(bytes, at.Histories() + seat * 270), 266);
    EXPECT_EQ(Long(bytes, at.Organizer()), 1);     // the organizer plays Doppelkopf
    EXPECT_EQ(Long(bytes, at.Organizer() + 132), 0);  // no pairings
    EXPECT_EQ(Long(bytes, at.Organizer() + 136), 4);  // an empty participant list
    EXPECT_EQ(Long(bytes, at.Preferences()), 107);
}

TEST_F(GameFileTest, AGameOfAnotherKindHasNoDoppelkopfBlock) {
    t.document.SetGameKind(-1);
    const std::vector<uint8_t> bytes = Save();
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), kDokoBlockTag, kDokoBlockTag + 8), bytes.end());
    EXPECT_EQ(int(bytes.size()), 4 + 138 + 156 + 3532);
}

TEST_F(GameFileTest, ARunningGameLoadsBackToTheSameGame) {
    SeedRandom(5);
    ComputerGameChecks checks;
    PlayComputerGame(t.game, nullptr, checks);  // one game on the score list
    t.game.NewGame(false);
    for (int s = 0; s < 4; ++s)
        t.game.CheckSeatGameWish(s);
    t.game.NextReservationStep(0);
    t.game.ResolveReservations();
    t.PlayCards(4 * 4 + 2);  // four tricks and two cards of the fifth
    const std::vector<uint8_t> saved = Save();
    const std::vector<uint8_t> before = Everything();

    t.PlayCards(5);
    t.preferences.data.capitalUnits = 7;
    ASSERT_NE(Everything(), before);
    ASSERT_EQ(t.document.LoadGameFile("game.dat"), GameFileFault::None);
    EXPECT_EQ(Everything(), before);

    // A fresh program reads the same game.
    SessionTable fresh;
    ASSERT_EQ(fresh.document.LoadGameFile("game.dat"), GameFileFault::None);
    EXPECT_EQ(SessionSnapshot(fresh.game), SessionSnapshot(t.game));

    // And the game plays on to its end.
    t.PlayCards(12 * 4 - 18);
    EXPECT_TRUE(t.player().StateIsOk());
    t.game.ScoreGame(0, 0);
    EXPECT_EQ(ScoreHead(t.game.ScoreList()).count, 2);
    EXPECT_TRUE(ScoreListTotalsAgree(t.game.ScoreList()));
    EXPECT_EQ(checks.illegalCards + checks.failures, 0);
}

TEST_F(GameFileTest, ADealThrownInIsSavedAndLoadedBack) {
    t.DealHands({"D9 HA H9 SA ST CA CK C9 DA HT HT DJ", "D9 DK HK HK SA ST SK SK S9 CA CT CT",
                 "DK DT DT DA CJ SJ HJ DJ DQ HQ CQ CQ", "S9 HA H9 CK C9 SQ SQ HQ DQ CJ SJ HJ"},
                3);
    t.player().Seat(1).gameWish = {kDiamonds, kThrowInFlag};
    for (int s = 0; s < 4; ++s)
        t.game.CheckSeatGameWish(s);
    t.game.NextReservationStep(0);
    ASSERT_EQ(t.game.State().reservationState, kReservationThrowIn);
    t.game.ResolveReservations();
    t.game.ScoreGame(0, 0);
    Save();
    const std::vector<uint8_t> before = Everything();
    t.game.NewGame(false);
    ASSERT_EQ(t.document.LoadGameFile("game.dat"), GameFileFault::None);
    EXPECT_EQ(Everything(), before);
}

// Before the game is fixed every hand is still sorted for the game its seat
// weighed, a solo or a marriage among them, and the human's choice is stored
// without his cards being sorted anew; he may save while he is asked.
TEST_F(GameFileTest, ADealSavedDuringTheReservationRoundOpensAgain) {
    t.game.SetComputerSeats(false, true, true, true);
    SeedRandom(3);
    for (int deal = 0; deal < 150; ++deal) {
        t.game.NewGame(false);
        for (int k = 1; k <= 4; ++k)
            t.game.CheckSeatGameWish((t.game.Deal().dealer + k) % 4);
        Save();
        SessionTable asked;
        ASSERT_EQ(asked.document.LoadGameFile("game.dat"), GameFileFault::None) << "deal " << deal;
        t.game.SetGameRecord(deal % 4, deal % 2 == 0 ? kSuitSolo : kJacksSolo);
        Save();
        SessionTable chosen;
        ASSERT_EQ(chosen.document.LoadGameFile("game.dat"), GameFileFault::None) << "deal " << deal;
    }
}

// A rules record from a file is repaired before it is played: a negative
// number of bock games would reach the deal state at the next trigger, and
// every later save would be refused.
TEST_F(GameFileTest, ADamagedRulesRecordIsRepairedSoThatLaterSavesOpenAgain) {
    t.rules.bockGames = 1;
    t.rules.scoringRuleBits = 2 | 4 | 16 | 32;
    t.rules.bockGamesPerTrigger = -2;
    Save();
    SessionTable loaded;
    ASSERT_EQ(loaded.document.LoadGameFile("game.dat"), GameFileFault::None);
    EXPECT_EQ(loaded.rules.bockGamesPerTrigger, 3);
    loaded.game.SetComputerSeats(true, true, true, true);
    SeedRandom(12);
    ComputerGameChecks checks;
    for (int game = 0; game < 100 && loaded.game.Deal().bockGames == 0; ++game)
        PlayComputerGame(loaded.game, nullptr, checks);
    ASSERT_NE(loaded.game.Deal().bockGames, 0);  // a trigger fired
    ASSERT_TRUE(loaded.document.SaveGameFile("later.dat", 4).ok);
    SessionTable again;
    EXPECT_EQ(again.document.LoadGameFile("later.dat"), GameFileFault::None);
}

// The table's waits from a file are repaired as the profile's are: a negative
// one would wait for ever between the computer's cards.
TEST_F(GameFileTest, NegativeWaitsFromAFileAreRepaired) {
    t.preferences.data.speed = -1;
    t.preferences.data.putAwayDelay = -30;
    Save();
    SessionTable loaded;
    ASSERT_EQ(loaded.document.LoadGameFile("game.dat"), GameFileFault::None);
    EXPECT_EQ(loaded.preferences.data.speed, 10);
    EXPECT_EQ(loaded.preferences.data.putAwayDelay, 20);
}

// A loaded game is played by the rules in its file: a choice made during the
// earlier deal does not overturn them at the next deal.
TEST_F(GameFileTest, ALoadedGameDropsRulesThatWaitedForTheNextDeal) {
    SeedRandom(6);
    t.game.NewGame(false);
    Save();
    DokoSettings chosen = t.game.ChosenRules();
    chosen.withoutNines = 1;
    t.game.ChooseRules(chosen, true);
    ASSERT_EQ(t.document.LoadGameFile("game.dat"), GameFileFault::None);
    EXPECT_EQ(t.game.ChosenRules().withoutNines, 0);
    t.game.NewGame(false);
    EXPECT_EQ(t.rules.withoutNines, 0);
}

TEST_F(GameFileTest, ATruncatedFileIsRefusedAndChangesNothing) {
    SeedRandom(8);
    t.game.NewGame(false);
    const std::vector<uint8_t> saved = Save();
    const std::vector<uint8_t> before = Everything();
    const Layout at;
    const int cuts[] = {0, 3, 4, 100, at.Tag(), at.ScoreListLength() + 2, at.Rules() + 10, at.Engine() + 1,
                        at.Histories() + 5, at.Organizer() + 131, at.Preferences(), at.End() - 1};
    for (int cut : cuts) {
        ScopedRecordingAlerts alerts;
        files.files["cut.dat"].assign(saved.begin(), saved.begin() + cut);
        EXPECT_NE(t.document.LoadGameFile("cut.dat"), GameFileFault::None) << "cut at " << cut;
        EXPECT_EQ(Everything(), before) << "cut at " << cut;
        ASSERT_EQ(alerts.sink.alerts.size(), 1u) << "cut at " << cut;
        EXPECT_NE(alerts.sink.alerts[0].text.find("cut.dat"), std::string::npos);
        EXPECT_NE(alerts.sink.alerts[0].text.find("unchanged"), std::string::npos);
    }
}

TEST_F(GameFileTest, AnAlteredFileIsRefusedAndChangesNothing) {
    SeedRandom(9);
    t.game.NewGame(false);
    const std::vector<uint8_t> saved = Save();
    const std::vector<uint8_t> before = Everything();
    const Layout at;
    // Any other card in the human's first place leaves his hand unlike the computer player's.
    const uint8_t notHeld = saved[size_t(at.Deal() + 48)] == 1 ? 2 : 1;
    struct Case {
        const char* what;
        int offset;
        std::vector<uint8_t> bytes;  // written over the file at the offset; empty: one byte more at the end
        GameFileFault fault;
    };
    const Case cases[] = {
        {"another version", 0, {113, 0, 0, 0}, GameFileFault::OtherVersion},
        // Text at the start is no version of any game file.
        {"a text file", 0, {'H', 'e', 'l', 'l', 'o', ' ', 'w'}, GameFileFault::NotAGameFile},
        {"a negative version", 0, {0xFF, 0xFF, 0xFF, 0xFF}, GameFileFault::NotAGameFile},
        {"a game kind without a block", at.Header() + 136, {7, 0}, GameFileFault::GameRecord},
        {"another tag", at.Tag(), {'3'}, GameFileFault::GameRecord},
        {"a score list longer than the file", at.ScoreListLength(), {0xFF, 0xFF, 0xFF, 0x7F},
         GameFileFault::ScoreList},
        {"a score list longer than its entries", at.ScoreListLength(), {0xE1, 0, 0, 0}, GameFileFault::ScoreList},
        {"a negative count", at.ScoreListLength() + 4, {0xFF, 0xFF, 0xFF, 0xFF}, GameFileFault::ScoreList},
        {"a total its games do not make", at.ScoreListLength() + 4 + 4, {0xFE, 0xFF, 0xFF, 0x7F},
         GameFileFault::ScoreList},
        {"a game lost that no entry holds", at.ScoreListLength() + 4 + 28 + 6, {1, 0}, GameFileFault::ScoreList},
        {"a card that is none", at.Deal() + 50, {40}, GameFileFault::DealState},
        {"a dealer that is no seat", at.Deal() + 108, {4, 0}, GameFileFault::DealState},
        {"a reservation state of no round", at.DokoState(), {3, 0}, GameFileFault::DealState},
        {"a card the computer player does not hold", at.Deal() + 48, {notHeld},
         GameFileFault::DealState},
        {"an engine of another format", at.Engine(), {105, 0}, GameFileFault::ComputerPlayer},
        {"a history of another size", at.Histories(), {100, 0, 0, 0}, GameFileFault::ComputerPlayer},
        {"an organizer with a bad participant count", at.Organizer() + 136 + 4 + 2, {5, 0},
         GameFileFault::Organizer},
        {"an organizer of Skat tables", at.Organizer(), {0}, GameFileFault::OtherGameKind},
        {"one byte too many", -1, {}, GameFileFault::CutShort},
    };
    for (const Case& c : cases) {
        ScopedRecordingAlerts alerts;
        std::vector<uint8_t> altered = saved;
        if (c.bytes.empty())
            altered.push_back(0);
        else
            std::copy(c.bytes.begin(), c.bytes.end(), altered.begin() + c.offset);
        files.files["altered.dat"] = altered;
        EXPECT_EQ(t.document.LoadGameFile("altered.dat"), c.fault) << c.what;
        EXPECT_EQ(Everything(), before) << c.what;
        EXPECT_EQ(alerts.sink.alerts.size(), 1u) << c.what;
    }
}

TEST_F(GameFileTest, AFailedSaveKeepsTheEarlierSaveAndTellsWhy) {
    t.document.SetTargetPath("game.dat");
    ASSERT_TRUE(t.document.SaveAs(3));
    const std::vector<uint8_t> good = files.files["game.dat"];
    t.game.NewGame(false);
    struct Case {
        const char* what;
        void (*breakIt)(MemoryFileBackend&);
        const char* shown;
    };
    const Case cases[] = {
        {"disk full", [](MemoryFileBackend& f) { f.writeLimit = 1000; }, "not all of it could be written"},
        {"write refused", [](MemoryFileBackend& f) { f.failWrites = true; }, "The disk is full."},
        {"replace refused", [](MemoryFileBackend& f) { f.failReplace = true; }, "Access is denied."},
    };
    for (const Case& c : cases) {
        ScopedRecordingAlerts alerts;
        MemoryFileBackend broken;
        broken.files["game.dat"] = good;
        c.breakIt(broken);
        ScopedFileBackend use(broken);
        EXPECT_FALSE(t.document.SaveAs(3)) << c.what;
        EXPECT_EQ(broken.files["game.dat"], good) << c.what;
        EXPECT_FALSE(broken.Exists("game.dat.tmp")) << c.what;
        ASSERT_EQ(alerts.sink.alerts.size(), 1u) << c.what;
        EXPECT_NE(alerts.sink.alerts[0].text.find(c.shown), std::string::npos) << alerts.sink.alerts[0].text;
    }
}

TEST_F(GameFileTest, AScoreListLongerThanAFileMayHoldIsNotSavedAndTheEarlierSaveStays) {
    t.document.SetTargetPath("game.dat");
    ASSERT_TRUE(t.document.SaveAs(3));
    const std::vector<uint8_t> good = files.files["game.dat"];
    // Tens of thousands of games: the reader would refuse a list this long.
    Handle list = SetHandleSize(t.game.ScoreList(), int32_t(kMaxStoredHandle) + 188);
    ASSERT_NE(list, nullptr);
    t.game.SetScoreList(list);
    ScopedRecordingAlerts alerts;
    EXPECT_FALSE(t.document.SaveAs(3));
    EXPECT_EQ(files.files["game.dat"], good);
    EXPECT_EQ(alerts.sink.alerts.size(), 1u);
}

TEST_F(GameFileTest, SavingTwiceDiffersAtMostInTheSecondsPlayed) {
    t.game.NewGame(false);
    const std::vector<uint8_t> first = Save();
    clock.now += 7'000;
    const std::vector<uint8_t> second = Save();
    const Layout at;
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const bool seconds = int(i) >= at.Deal() + 96 && int(i) < at.Deal() + 100;
        if (!seconds) {
            EXPECT_EQ(first[i], second[i]) << "offset " << i;
        }
    }
    EXPECT_EQ(Long(second, at.Deal() + 96) - Long(first, at.Deal() + 96), 7);
}

TEST_F(GameFileTest, AnOpenedFileIsNeverWrittenOverByALaterSave) {
    const std::vector<uint8_t> saved = Save("opened.dat");
    SessionTable fresh;
    ASSERT_EQ(fresh.document.LoadGameFile("opened.dat"), GameFileFault::None);
    fresh.game.NewGame(false);
    EXPECT_FALSE(fresh.document.SaveAs(3));  // no file named for saving yet
    EXPECT_EQ(files.files["opened.dat"], saved);
}

TEST_F(GameFileTest, TheTitleIsTheOpenFilesName) {
    char title[256];
    t.game.GetTitle(title);
    EXPECT_STREQ(title, "...");
    const std::string path = std::string(200, 'd') + "/game.dat";
    Save(path.c_str());
    t.game.GetTitle(title);
    EXPECT_EQ(std::string(title), path);
}

}  // namespace
