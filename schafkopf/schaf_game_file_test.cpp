// Schafkopf games in game files: saved at any moment of a game they open
// again in a fresh program as the same game; a damaged Schafkopf state is
// refused and changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "doko/program_flags.h"
#include "schafkopf/schaf_computer_game.h"
#include "schafkopf/testing/schaf_table.h"
#include "toolbox/random.h"
#include "toolbox/testing/fake_clock.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Saves the game at every moment a table could: after the deal, at each
// call, when the game is fixed, after each card and each trick, and after
// the score. Each save must open in a fresh program and save again to the
// same bytes.
class SaveAtEveryMoment final : public SchafObserver {
public:
    SaveAtEveryMoment(SchafTable& table, MemoryFileBackend& files) : table_(table), files_(files) {}

    void OnDeal(SchafSession&) override { Check("the deal"); }
    void OnCall(SchafSession&, int seat, int) override { Check("a call of seat " + std::to_string(seat)); }
    void OnGameFixed(SchafSession&) override { Check("the game fixed"); }
    void OnCard(SchafSession&, int trick, int seat, int, int) override {
        Check("trick " + std::to_string(trick) + ", the card of seat " + std::to_string(seat));
    }
    void OnTrick(SchafSession&, int trick, int, int) override { Check("trick " + std::to_string(trick) + " closed"); }
    void OnResult(SchafSession&) override { Check("the score"); }

    int moments = 0;
    std::string game;  // what the saves belong to

private:
    void Check(const std::string& moment) {
        ++moments;
        SCOPED_TRACE(game + ": " + moment);
        // As the table saves it in its card play, which plays it on from the file.
        ASSERT_TRUE(table_.document.SaveGameFile("moment.dat", kSavedInCardPlay).ok);
        const std::vector<uint8_t> saved = files_.files["moment.dat"];
        SchafTable fresh;
        ASSERT_EQ(fresh.document.LoadGameFile("moment.dat"), GameFileFault::None);
        ASSERT_TRUE(fresh.document.SaveGameFile("again.dat", kSavedInCardPlay).ok);
        EXPECT_EQ(files_.files["again.dat"], saved);
    }

    SchafTable& table_;
    MemoryFileBackend& files_;
};

TEST(SchafGameFile, AGameSavedAtAnyMomentOpensAgainInAFreshProgramAsTheSameGame) {
    struct Case {
        const char* name;
        int variant, allPassRule;
        int32_t allowedGames;
        uint32_t seed;
        int games;
    };
    const Case cases[] = {
        {"called ace, every solo", kSchafCalledAce, kAllPassRamsch, 0x1fff, 5, 6},
        {"called ace, Leaster", kSchafCalledAce, kAllPassLeaster, 0, 6, 6},
        {"partner cards", kSchafPartnerCards, kAllPassNewDeal, 0x1fff, 7, 4},
        {"direct game", kSchafDirectGame, kAllPassNewDeal, 0, 8, 2},
    };
    ScopedProgramFlags schafkopf(false, false, true);
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    FakeClock clock;  // two saves of one moment agree to the second played
    ScopedClock useClock(clock);
    ScopedRecordingAlerts alerts;
    for (const Case& c : cases) {
        SchafTable t(c.variant);
        t.schaf.allPassRule = int16_t(c.allPassRule);
        t.schaf.allowedGames = c.allowedGames;
        t.schaf.potRule = 1;
        SaveAtEveryMoment saver(t, files);
        SeedRandom(c.seed);
        ComputerGameChecks checks;
        for (int game = 1; game <= c.games; ++game) {
            saver.game = std::string(c.name) + ", game " + std::to_string(game);
            PlaySchafGame(t.game, &saver, checks);
            if (HasFatalFailure())
                return;
        }
        EXPECT_EQ(checks.Faults(), 0) << c.name;
        EXPECT_GE(saver.moments, c.games * 40) << c.name;
    }
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

TEST(SchafGameFile, ADealNobodyPlaysOpensAgain) {
    // Everybody passed under the called ace and the rules ask for a new deal:
    // the game kind says so, and the hands were never sorted for a game.
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    SchafTable t;
    t.DealHands();
    for (int seat = 0; seat < 4; ++seat)
        t.game.SetSeatReservation(seat, kCallPass);
    t.game.SetCallState(kCallStateOver);
    ASSERT_FALSE(t.game.StartGame());
    // The deal has no trick to play on, whatever phase the table saved it in.
    ASSERT_TRUE(t.document.SaveGameFile("nobody.dat", kSavedInCardPlay).ok);
    SchafTable fresh;
    EXPECT_EQ(fresh.document.LoadGameFile("nobody.dat"), GameFileFault::None);
}

// Where the parts of a Schafkopf block lie in a file: after the tag the
// score list with its length, the deal, the Doppelkopf state, the engine
// with the four seats' histories, the rules, the session's own fields and
// the player's.
struct Layout {
    explicit Layout(const std::vector<uint8_t>& file) {
        const char tag[] = "3Schaf ";
        block = size_t(std::search(file.begin(), file.end(), tag, tag + 8) - file.begin());
        uint32_t length = 0;
        std::memcpy(&length, file.data() + block + 8, 4);
        deal = block + 8 + 4 + length;
    }
    size_t CallState() const { return deal + sizeof(DealState); }
    size_t Call(int seat) const { return CallState() + offsetof(DokoState, reservationAnswers) + 2 * size_t(seat); }
    size_t Engine() const { return CallState() + sizeof(DokoState); }
    size_t Rules() const { return CallState() + sizeof(DokoState) + 2556 + 4 * 270; }
    size_t Own() const { return Rules() + sizeof(SchafSettings); }
    size_t Player() const { return Own() + sizeof(SchafSessionFields); }
    size_t block, deal;
};

// A table with a game of its own, which a refused file must leave as it
// was: its save, taken in the given phase, is the same before and after.
struct RunningTable {
    explicit RunningTable(MemoryFileBackend& backend, int savedPhase = 0) : files(backend), phase(savedPhase) {
        SeedRandom(3);
        table.game.NewGame(false);
        before = Saved();
    }
    std::vector<uint8_t> Saved() {
        EXPECT_TRUE(table.document.SaveGameFile("other.dat", phase).ok);
        return files.files["other.dat"];
    }
    // Its saves agree to the second played: the clock stands still.
    FakeClock clock;
    ScopedClock useClock{clock};
    MemoryFileBackend& files;
    int phase;
    SchafTable table;
    std::vector<uint8_t> before;
};

// A table saved before its first deal opens again, and its first deal is
// played; a file of such a table with a card in a seat's hand is refused.
TEST(SchafGameFile, ATableSavedBeforeItsFirstDealOpensAgain) {
    ScopedProgramFlags schafkopf(false, false, true);
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    SchafTable t;
    ASSERT_TRUE(t.document.SaveGameFile("first.dat", 0).ok);
    const std::vector<uint8_t> saved = files.files["first.dat"];
    SchafTable fresh;
    ASSERT_EQ(fresh.document.LoadGameFile("first.dat", true), GameFileFault::None);
    fresh.game.SetComputerSeats(true, true, true, true);
    SeedRandom(4);
    ComputerGameChecks checks;
    EXPECT_NE(PlaySchafGame(fresh.game, nullptr, checks), SchafGameEnd::Failed);
    EXPECT_EQ(checks.Faults(), 0);

    std::vector<uint8_t> altered = saved;
    const Layout at(saved);
    altered[at.Engine() + offsetof(EngineBlock, seats) + offsetof(SeatRecord, hand)] = 5;
    files.files["first.dat"] = altered;
    RunningTable other(files);
    EXPECT_EQ(other.table.document.LoadGameFile("first.dat", true), GameFileFault::ComputerPlayer);
    EXPECT_EQ(other.Saved(), other.before) << "the running game stays";
}

TEST(SchafGameFile, ADamagedSchafkopfStateIsRefusedAndChangesNothing) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    SchafTable t;
    t.DealHands();
    ASSERT_TRUE(t.StartCalledGame(1, kClubs));
    t.player().fields.potCounter = 2;
    ASSERT_TRUE(t.document.SaveGameFile("good.dat", 0).ok);
    const std::vector<uint8_t> saved = files.files["good.dat"];
    const Layout at(saved);
    ASSERT_LT(at.block, saved.size());
    struct Case {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
        GameFileFault fault;
    };
    const Case cases[] = {
        {"a seat's solos below none", at.deal + offsetof(DealState, solosPlayed) + 2, {0xFF, 0xFF},
         GameFileFault::DealState},
        {"a call state of no round", at.CallState(), {5, 0}, GameFileFault::DealState},
        {"a call no seat makes", at.Call(2), {7, 0}, GameFileFault::DealState},
        {"a first caller that is no seat", at.Own(), {4, 0}, GameFileFault::DealState},
        {"a called suit that is none", at.Player() + offsetof(SchafPlayerFields, calledSuit), {4, 0},
         GameFileFault::ComputerPlayer},
        {"more Laufende than trumps", at.Player() + offsetof(SchafPlayerFields, laufende), {15, 0},
         GameFileFault::ComputerPlayer},
        {"a negative pot", at.Player() + offsetof(SchafPlayerFields, potCounter), {0xFF, 0xFF},
         GameFileFault::ComputerPlayer},
        {"a seat's call of a suit that is none",
         at.Player() + offsetof(SchafPlayerFields, calls) + sizeof(SchafCallRecord), {9, 0},
         GameFileFault::ComputerPlayer},
    };
    RunningTable other(files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedRecordingAlerts alerts;
        std::vector<uint8_t> altered = saved;
        std::copy(c.bytes.begin(), c.bytes.end(), altered.begin() + std::ptrdiff_t(c.offset));
        files.files["altered.dat"] = altered;
        EXPECT_EQ(other.table.document.LoadGameFile("altered.dat"), c.fault);
        EXPECT_EQ(other.Saved(), other.before) << "the running game stays";
        EXPECT_EQ(alerts.sink.alerts.size(), 1u);
    }
}

// Counts a file brings at the top of their fields stay there as games are
// dealt, scored and played as solos, and every save after a game opens
// again: game files with the games played at and below the top, one after
// its result with the room for the next game in its score list changed, and
// a seat's solos and the games ever scored at the top as the seat declares
// its next solo.
TEST(SchafGameFile, CountsAtTheTopOfTheirFieldsStayThereAndTheSavesOpen) {
    ScopedProgramFlags schafkopf(false, false, true);
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    ScopedRecordingAlerts alerts;
    const auto playAndReopen = [&](SchafTable& t, int games) {
        ComputerGameChecks checks;
        for (int game = 0; game < games; ++game) {
            SCOPED_TRACE(game);
            EXPECT_NE(PlaySchafGame(t.game, nullptr, checks), SchafGameEnd::Failed);
            EXPECT_GT(t.game.Deal().gamesPlayed, 0);
            ASSERT_TRUE(t.document.SaveGameFile("after.dat", 4).ok);
            SchafTable reopened;
            EXPECT_EQ(reopened.document.LoadGameFile("after.dat", true), GameFileFault::None);
        }
        EXPECT_EQ(checks.Faults(), 0);
    };
    struct Case {
        const char* file;
        int16_t gamesAfter;  // the games played once the next two are dealt
    };
    const Case cases[] = {
        {"games-played-at-the-top-in-card-play.dat", INT16_MAX},
        {"games-played-below-the-top-in-card-play.dat", INT16_MAX},
        {"score-list-room-for-the-next-game-changed-after-the-result.dat", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(QUARNEL_SOURCE_DIR) + "/schafkopf/testdata/" + c.file, std::ios::binary);
        files.files["opened.dat"] = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
        SchafTable t;
        ASSERT_EQ(t.document.LoadGameFile("opened.dat", true), GameFileFault::None);
        SeedRandom(9);
        playAndReopen(t, 2);
        EXPECT_EQ(t.game.Deal().gamesPlayed, c.gamesAfter);
    }

    SchafTable t;
    t.DealHands();
    // A deal at the top of the count: the deal and the computer player hold it.
    t.game.Deal().gamesPlayed = t.block().gamesPlayed = INT16_MAX;
    t.game.Deal().solosPlayed[0] = INT16_MAX;
    t.preferences.data.optionWords1844[8] = INT16_MAX;  // the games ever scored
    ASSERT_TRUE(t.StartSolo(0, kSuitSolo, kHearts));
    EXPECT_EQ(t.game.Deal().solosPlayed[0], INT16_MAX);
    ASSERT_TRUE(t.document.SaveGameFile("solo.dat", kSavedInCardPlay).ok);
    SchafTable opened;
    ASSERT_EQ(opened.document.LoadGameFile("solo.dat", true), GameFileFault::None);
    playAndReopen(opened, 1);
    EXPECT_EQ(opened.preferences.data.optionWords1844[8], INT16_MAX);
    EXPECT_EQ(opened.game.Deal().gamesPlayed, INT16_MAX);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// A series saved by the self-play tool under house rules that let the
// holder of both partner cards call an ace he holds, with Leaster after all
// passed: it opens with those rules, and the games after it are played with
// every card one the session takes.
TEST(SchafGameFile, ASeriesSavedUnderHouseRulesOpensAndPlaysOn) {
    ScopedProgramFlags schafkopf(false, false, true);
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    ScopedRecordingAlerts alerts;
    std::ifstream in(std::string(QUARNEL_SOURCE_DIR) + "/schafkopf/testdata/series-with-partner-cards-and-every-call-allowed.dat",
                     std::ios::binary);
    files.files["opened.dat"] = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    SchafTable t;
    ASSERT_EQ(t.document.LoadGameFile("opened.dat", true), GameFileFault::None);
    EXPECT_EQ(t.schaf.anySuitRule, 1);
    EXPECT_EQ(t.schaf.allPassRule, 3);
    SeedRandom(34);
    ComputerGameChecks checks;
    for (int game = 0; game < 40; ++game)
        EXPECT_NE(PlaySchafGame(t.game, nullptr, checks), SchafGameEnd::Failed) << game;
    EXPECT_EQ(checks.Faults(), 0);
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

// Seat 1's called game on clubs, or seat 0's heart solo, saved as good.dat
// in its first trick.
std::vector<uint8_t> SavedInTheFirstTrick(MemoryFileBackend& files, bool solo) {
    SchafTable t;
    t.DealHands();
    EXPECT_TRUE(solo ? t.StartSolo(0, kSuitSolo, kHearts) : t.StartCalledGame(1, kClubs));
    EXPECT_TRUE(t.document.SaveGameFile("good.dat", kSavedInCardPlay).ok);
    return files.files["good.dat"];
}

// A game in card play whose kind or flags its parties do not bear out is
// refused and changes nothing: each case alters the game kind of a called
// game or of a heart solo in its first trick.
TEST(SchafGameFile, AGameKindThePartiesDoNotBearOutIsRefused) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    struct Case {
        const char* what;
        bool solo;
        GameKind kind;
    };
    const Case cases[] = {
        {"a called game made a solo nobody declared", false, kSuitSolo},
        {"a called game made Sie", false, kSie},
        {"a called game made a Beg", false, kBeg},
        {"a called game played as tout", false, kCalledGame | kToutFlag},
        {"a called game whose declarer leads", false, kCalledGame | kDeclarerLeadsFlag},
        {"a called game and a solo at once", false, kCalledGame | kSuitSolo},
        {"a called game with a flag no game carries", false, kCalledGame | 0x40000},
        {"no game", false, kNoGameKind},
        {"a solo made Ramsch", true, kSuitSolo | kNobodyPlaysFlag},
        {"a solo made the called game's Ramsch", true, kCalledGame | kNobodyPlaysFlag},
        {"two solos at once", true, kSuitSolo | kJacksSolo},
        {"a Ramsch played as tout", true, kCalledGame | kNobodyPlaysFlag | kToutFlag},
    };
    std::vector<uint8_t> games[2];
    for (bool solo : {false, true}) {
        games[solo] = SavedInTheFirstTrick(files, solo);
        SchafTable fresh;
        ASSERT_EQ(fresh.document.LoadGameFile("good.dat"), GameFileFault::None) << "the game as played opens";
    }
    RunningTable other(files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> altered = games[c.solo];
        const Layout at(altered);
        std::memcpy(altered.data() + at.Engine() + offsetof(EngineBlock, gameKind), &c.kind, sizeof c.kind);
        files.files["altered.dat"] = altered;
        ScopedRecordingAlerts alerts;
        EXPECT_EQ(other.table.document.LoadGameFile("altered.dat"), GameFileFault::ComputerPlayer);
        EXPECT_EQ(other.Saved(), other.before) << "the running game stays";
        EXPECT_EQ(alerts.sink.alerts.size(), 1u);
    }
}

// A called game under way is played in the rules' normal trump suit: a file
// whose rules name another is refused with the running game unchanged (a
// caller found holding its own called ace plays alone in the rules' suit,
// and the trumps would change in the middle of the play). A solo's suit is
// its declarer's: the heart solo opens under rules of another normal suit.
TEST(SchafGameFile, ACalledGameUnderWayIsHeldToTheRulesNormalTrumpSuit) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    std::vector<uint8_t> games[2];
    for (bool solo : {false, true}) {
        games[solo] = SavedInTheFirstTrick(files, solo);
        games[solo][Layout(games[solo]).Rules() + offsetof(SchafSettings, normalTrumpSuit)] = uint8_t(kSpades);
    }
    files.files["altered.dat"] = games[false];
    RunningTable other(files);
    ScopedRecordingAlerts alerts;
    EXPECT_EQ(other.table.document.LoadGameFile("altered.dat"), GameFileFault::Rules);
    EXPECT_EQ(other.Saved(), other.before) << "the running game stays";
    EXPECT_EQ(alerts.sink.alerts.size(), 1u);
    files.files["altered.dat"] = games[true];
    SchafTable fresh;
    EXPECT_EQ(fresh.document.LoadGameFile("altered.dat"), GameFileFault::None);
}

// A Ramsch in its card play, saved as the table saves it, once its first
// trick is put away and once with two cards of the second on the table: a
// game of nobody, which the called ace's rules give when every seat passes.
// Each case changes one field that the rules, the calling round or the start
// of the game fixed, or the turn its play leaves, and is refused with the
// running game unchanged: rules that give no such game (it was booked with
// nobody listed); a call, a caller, a party, a called ace or Laufende that no
// game of nobody has (with a party a computer seat looked for a declarer's
// card); a collect pending over a half-played trick (it put the cards away
// unplayed); a turn stopped for an announcement, as no Schafkopf turn stops
// (the table would not go on to the next seat); the trick put away still on
// the table (it would be closed again); a seat's hand out of the order the
// game sorted it in (its rules find the cards by their places). The same
// Ramsch is a Leaster under that rule, and saved at its result it opens
// whatever the rules have become since: they may change between games.
TEST(SchafGameFile, ARamschInItsCardPlayIsHeldToTheRulesAndThePlayThatGaveIt) {
    ScopedProgramFlags schafkopf(false, false, true);
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    SchafTable t;
    t.schaf.allPassRule = kAllPassRamsch;
    t.DealHands();
    ASSERT_TRUE(t.StartGameOfNobody());
    ASSERT_EQ(t.block().gameKind, kNobodyPlaysFlag | kCalledGame);
    t.PlayTrick("D7 DA D9 D8");
    ASSERT_TRUE(t.document.SaveGameFile("put-away.dat", kSavedInCardPlay).ok);
    ASSERT_TRUE(t.Play(1, "SA") && t.Play(2, "S9"));
    ASSERT_TRUE(t.document.SaveGameFile("mid-trick.dat", kSavedInCardPlay).ok);
    constexpr int kSavedAtTheResult = 4;  // the table's phase of the game over
    ASSERT_TRUE(t.document.SaveGameFile("result.dat", kSavedAtTheResult).ok);
    const std::vector<uint8_t> putAway = files.files["put-away.dat"];
    const std::vector<uint8_t> midTrick = files.files["mid-trick.dat"];
    const Layout at(midTrick);

    struct Case {
        const char* what;
        bool emptyTable;  // the save with the first trick put away
        size_t offset;
        std::vector<uint8_t> bytes;
        GameFileFault fault;
    };
    const size_t rules = at.Rules(), engine = at.Engine(), player = at.Player();
    const auto* played = putAway.data() + engine + offsetof(EngineBlock, tricks);
    const std::vector<uint8_t> firstTrick(played, played + sizeof(TrickRecord::cards));
    const size_t seat3 = engine + offsetof(EngineBlock, seats) + 3 * sizeof(SeatRecord) + offsetof(SeatRecord, hand);
    const std::vector<uint8_t> twoSwapped = {midTrick[seat3 + 1], midTrick[seat3]};
    const Case cases[] = {
        {"the all-pass rule of a new deal", false, rules + offsetof(SchafSettings, allPassRule), {0, 0},
         GameFileFault::Rules},
        {"the all-pass rule of the club queen's holder", false, rules + offsetof(SchafSettings, allPassRule), {1, 0},
         GameFileFault::Rules},
        {"the partner cards' variant", false, rules + offsetof(SchafSettings, ruleVariant), {1, 0},
         GameFileFault::Rules},
        {"the direct game's variant", false, rules + offsetof(SchafSettings, ruleVariant), {0, 0},
         GameFileFault::Rules},
        {"seat 2 said it plays", false, at.Call(2), {2, 0}, GameFileFault::DealState},
        {"a first caller", false, at.Own() + offsetof(SchafSessionFields, firstCaller), {2, 0},
         GameFileFault::DealState},
        {"a Re seat", false, engine + offsetof(EngineBlock, reList), {1, 0}, GameFileFault::ComputerPlayer},
        {"seat 0 of the Kontra party", false, engine + offsetof(EngineBlock, kontraList), {0, 0},
         GameFileFault::ComputerPlayer},
        {"nobody passed", false, player + offsetof(SchafPlayerFields, allPassWord), {0, 0},
         GameFileFault::ComputerPlayer},
        {"a called suit", false, player + offsetof(SchafPlayerFields, calledSuit), {2, 0},
         GameFileFault::ComputerPlayer},
        {"Laufende", false, player + offsetof(SchafPlayerFields, laufende), {3, 0}, GameFileFault::ComputerPlayer},
        {"a collect of the trick pending", false, at.deal + offsetof(DealState, continuePending), {1, 0},
         GameFileFault::DealState},
        {"a turn stopped for an announcement", false, at.deal + offsetof(DealState, announcementInterrupted), {1, 0},
         GameFileFault::DealState},
        {"the trick put away still on the table", true, engine + offsetof(EngineBlock, trickCards), firstTrick,
         GameFileFault::DealState},
        {"two cards of seat 3's hand out of their order", false, seat3, twoSwapped, GameFileFault::ComputerPlayer},
    };
    RunningTable other(files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> altered = c.emptyTable ? putAway : midTrick;
        std::copy(c.bytes.begin(), c.bytes.end(), altered.begin() + std::ptrdiff_t(c.offset));
        files.files["altered.dat"] = altered;
        ScopedRecordingAlerts alerts;
        EXPECT_EQ(other.table.document.LoadGameFile("altered.dat"), c.fault);
        EXPECT_EQ(other.Saved(), other.before) << "the running game stays";
        EXPECT_EQ(alerts.sink.alerts.size(), 1u);
    }

    std::vector<uint8_t> leaster = midTrick;
    leaster[rules + offsetof(SchafSettings, allPassRule)] = uint8_t(kAllPassLeaster);
    std::vector<uint8_t> result = files.files["result.dat"];
    result[rules + offsetof(SchafSettings, allPassRule)] = uint8_t(kAllPassNewDeal);
    for (const auto& [what, file] : {std::pair{"as saved, the table empty", putAway}, {"as saved", midTrick},
                                     {"a Leaster", leaster}, {"at its result, the rules changed since", result}}) {
        SCOPED_TRACE(what);
        files.files["opened.dat"] = file;
        SchafTable fresh;
        EXPECT_EQ(fresh.document.LoadGameFile("opened.dat"), GameFileFault::None);
    }
}

// Keeps the file of the moment a game of the calling round is saved at:
// after the given number of calls (0: at the deal).
class SaveInTheCallingRound final : public SchafObserver {
public:
    SaveInTheCallingRound(SchafTable& table, MemoryFileBackend& files, int calls)
        : table_(table), files_(files), calls_(calls) {}
    void OnDeal(SchafSession&) override { Keep(); }
    void OnCall(SchafSession&, int, int) override {
        ++made_;
        Keep();
    }
    std::vector<uint8_t> saved;

private:
    void Keep() {
        if (made_ != calls_ || !saved.empty())
            return;
        ASSERT_TRUE(table_.document.SaveGameFile("round.dat", kPhaseOfTheRound).ok);
        saved = files_.files["round.dat"];
    }
    static constexpr int kPhaseOfTheRound = 1;
    SchafTable& table_;
    MemoryFileBackend& files_;
    int calls_;
    int made_ = 0;
};

// A deal saved in its calling round has had no card play: a file of one that
// holds any is refused and changes nothing; the round as saved plays on to a
// game of 120 card points.
TEST(SchafGameFile, ACallingRoundWithCardPlayIsRefused) {
    ScopedProgramFlags schafkopf(false, false, true);
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    FakeClock clock;
    ScopedClock useClock(clock);
    struct Base {
        const char* name;
        int variant, calls;
        uint32_t seed;
    };
    const Base bases[] = {
        {"called ace, at the second call", kSchafCalledAce, 2, 11},
        {"partner cards, at the deal", kSchafPartnerCards, 0, 12},
    };
    struct Damage {
        const char* what;
        size_t at;  // in the computer player's block
        std::vector<uint8_t> bytes;
    };
    const auto trick = [](int n) { return offsetof(EngineBlock, tricks) + sizeof(TrickRecord) * size_t(n); };
    const Damage damages[] = {
        {"card points taken by seat 2", offsetof(EngineBlock, cardPoints) + 4, {40, 0}},
        {"a trick won by seat 1", offsetof(EngineBlock, tricksWon) + 2, {1, 0}},
        {"a card in the trick", offsetof(EngineBlock, trickCards) + 6, {12, 0}},
        {"the third trick", offsetof(EngineBlock, trickNumber), {3, 0}},
        {"a card of a trick played before", trick(0) + 2, {12, 0}},
        {"the winner of a trick played before", trick(1) + offsetof(TrickRecord, winner), {2, 0}},
        {"a place of a hand played from",
         offsetof(EngineBlock, playPositions) + sizeof(PlayPositionRecord) * 2 +
             offsetof(PlayPositionRecord, playedPositions),
         {12}},
        {"a count of a seat's clubs learnt from its play",
         offsetof(EngineBlock, playPositions) + sizeof(PlayPositionRecord) + offsetof(PlayPositionRecord, exactCounts) +
             2 * kClubs,
         {1, 0}},
    };
    RunningTable other(files, 1);
    for (const Base& base : bases) {
        SCOPED_TRACE(base.name);
        SchafTable t(base.variant);
        SaveInTheCallingRound saver(t, files, base.calls);
        SeedRandom(base.seed);
        ComputerGameChecks played;
        ASSERT_EQ(PlaySchafGame(t.game, &saver, played), SchafGameEnd::Played);
        ASSERT_FALSE(saver.saved.empty());
        const size_t engine = Layout(saver.saved).Engine();
        {
            ScopedRecordingAlerts alerts;
            files.files["round.dat"] = saver.saved;
            SchafTable fresh(base.variant);
            ASSERT_EQ(fresh.document.LoadGameFile("round.dat"), GameFileFault::None);
            ASSERT_EQ(fresh.game.Deal().reservationsResolved, 0) << "saved in the calling round";
            ComputerGameChecks checks;
            ASSERT_EQ(PlayOnCallingRound(fresh.game, nullptr, checks), SchafGameEnd::Played);
            const int16_t* points = fresh.block().cardPoints;
            EXPECT_EQ(points[0] + points[1] + points[2] + points[3], 120);
            EXPECT_EQ(checks.Faults(), 0);
            EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
        }
        for (const Damage& d : damages) {
            SCOPED_TRACE(d.what);
            ScopedRecordingAlerts alerts;
            std::vector<uint8_t> altered = saver.saved;
            std::copy(d.bytes.begin(), d.bytes.end(), altered.begin() + std::ptrdiff_t(engine + d.at));
            files.files["altered.dat"] = altered;
            EXPECT_EQ(other.table.document.LoadGameFile("altered.dat"), GameFileFault::ComputerPlayer);
            EXPECT_EQ(other.Saved(), other.before) << "the running game stays";
            EXPECT_EQ(alerts.sink.alerts.size(), 1u);
        }
    }
}

}  // namespace
