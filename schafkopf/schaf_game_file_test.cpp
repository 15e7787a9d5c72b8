// Schafkopf games in game files: saved at any moment of a game they open
// again in a fresh program as the same game; a damaged Schafkopf state is
// refused and changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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
    size_t Own() const { return CallState() + sizeof(DokoState) + 2556 + 4 * 270 + sizeof(SchafSettings); }
    size_t Player() const { return Own() + sizeof(SchafSessionFields); }
    size_t block, deal;
};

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
    SchafTable other;
    SeedRandom(3);
    other.game.NewGame(false);
    ASSERT_TRUE(other.document.SaveGameFile("other.dat", 0).ok);
    const std::vector<uint8_t> before = files.files["other.dat"];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedRecordingAlerts alerts;
        std::vector<uint8_t> altered = saved;
        std::copy(c.bytes.begin(), c.bytes.end(), altered.begin() + std::ptrdiff_t(c.offset));
        files.files["altered.dat"] = altered;
        EXPECT_EQ(other.document.LoadGameFile("altered.dat"), c.fault);
        ASSERT_TRUE(other.document.SaveGameFile("other.dat", 0).ok);
        EXPECT_EQ(files.files["other.dat"], before) << "the running game stays";
        EXPECT_EQ(alerts.sink.alerts.size(), 1u);
    }
}

}  // namespace
