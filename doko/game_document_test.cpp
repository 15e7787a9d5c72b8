// The game file without an organizer: a file of another game is refused,
// and every state a series passes through opens again.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "doko/computer_game.h"
#include "doko/testing/session_table.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"
#include "toolbox/random.h"
#include "toolbox/testing/fake_clock.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// The block of a game this program does not play, as its session writes it
// and would read it back: its tag, then its records.
class OtherGameBlock final : public GameFileBlock {
public:
    explicit OtherGameBlock(const char (&tag)[8]) : tag_(tag) {}
    bool WriteGameBlock(DataFile& file) override {
        return WriteBytes(file, tag_, 8) && WriteBytes(file, records_, int32_t(sizeof records_));
    }
    std::unique_ptr<StagedBlock> ReadGameBlock(ByteReader& in, GameFileFault& fault) override {
        struct Taken final : StagedBlock {
            void Commit() override {}
        };
        std::span<const uint8_t> records;
        if (!ReadTag(in, tag_) || !in.Take(sizeof records_, records)) {
            fault = GameFileFault::GameRecord;
            return nullptr;
        }
        return std::make_unique<Taken>();
    }

private:
    const char (&tag_)[8];
    uint8_t records_[64] = {};
};

// The program plays Doppelkopf: a Skat or Schafkopf game file, which the
// same document format holds, is refused before anything changes, and the
// next save is still the running Doppelkopf game.
TEST(OtherGames, AFileOfAnotherGameIsRefusedAndTheRunningGameStays) {
    FakeClock clock;
    ScopedClock useClock{clock};
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    SessionTable t;
    OtherGameBlock skat(kSkatBlockTag), schaf(kSchafBlockTag);
    t.document.Attach(&skat, &t.game, &schaf, &t.preferences);
    SeedRandom(13);
    const struct {
        int kind;
        const char* path;
    } others[] = {{kDocumentSkat, "skat.dat"}, {kDocumentSchafkopf, "schaf.dat"}};
    for (const auto& other : others) {
        t.document.SetGameKind(other.kind);
        ASSERT_TRUE(t.document.SaveGameFile(other.path, 3).ok);
    }
    t.document.SetGameKind(kDocumentDoppelkopf);
    t.game.NewGame(false);
    ASSERT_TRUE(t.document.SaveGameFile("doko.dat", 1).ok);
    const std::vector<uint8_t> before = files.files["doko.dat"];
    for (const auto& other : others) {
        SCOPED_TRACE(other.path);
        ScopedRecordingAlerts alerts;
        EXPECT_EQ(t.document.LoadGameFile(other.path), GameFileFault::OtherGameKind);
        ASSERT_EQ(alerts.sink.alerts.size(), 1u);
        EXPECT_NE(alerts.sink.alerts[0].text.find("it holds a game this program does not play."), std::string::npos)
            << alerts.sink.alerts[0].text;
        EXPECT_EQ(t.document.Header().gameKind, kDocumentDoppelkopf);
        ASSERT_TRUE(t.document.SaveGameFile("doko.dat", 1).ok);
        EXPECT_EQ(files.files["doko.dat"], before) << "the same Doppelkopf game is saved";
    }
}

// A deal thrown in, or a card exchange nobody took up, is scored without a
// game: the hands stay sorted as the reservation round left them. Every such
// state, like every other the series passes through, opens again.
TEST(SeededSeries, EveryGameWithThrowInAllowedOpensAgainInAFreshProgram) {
    struct Case {
        const char* what;
        int16_t combination, withoutNines, kings, nines;
    };
    const Case cases[] = {
        {"kings or nines", 0, 0, 5, 5},
        {"kings or nines, without nines", 0, 1, 4, 5},
        {"kings and nines", 1, 0, 3, 3},
        {"kings and nines, without nines", 1, 1, 4, 0},
    };
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    ScopedRecordingAlerts alerts;
    for (const Case& c : cases) {
        SessionTable t;
        t.rules.throwInRule = 1;
        t.rules.throwInCombination = c.combination;
        t.rules.withoutNines = c.withoutNines;
        t.rules.throwInKings = c.kings;
        t.rules.throwInNines = c.nines;
        t.rules.cardExchange = 1;
        t.game.SetComputerSeats(true, true, true, true);
        SeedRandom(uint32_t(40 + (&c - cases)));
        ComputerGameChecks checks;
        int thrownIn = 0, refused = 0;
        for (int game = 0; game < 1000; ++game) {
            const ComputerGameEnd end = PlayComputerGame(t.game, nullptr, checks);
            thrownIn += end == ComputerGameEnd::ThrownIn;
            ASSERT_TRUE(t.document.SaveGameFile("series.dat", 4).ok);
            SessionTable fresh;
            refused += fresh.document.LoadGameFile("series.dat") != GameFileFault::None;
        }
        EXPECT_EQ(refused, 0) << c.what;
        EXPECT_GE(thrownIn, 20) << c.what;
        EXPECT_EQ(checks.failures, 0) << c.what;
    }
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

}  // namespace
