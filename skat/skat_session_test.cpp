// The Skat session as this program uses it: its score record, the document
// hooks and its block of the game file.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "doko/game_document.h"
#include "doko/preferences.h"
#include "doko/rules_records.h"
#include "skat/skat_session.h"
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"

namespace {

struct SkatTable {
    SkatTable() {
        NewGameSettings(true);
        preferences.SetDefaults();
        document.Attach(&game, nullptr, nullptr, &preferences);
        document.SetGameKind(kDocumentSkat);
        game.AttachDocument(&preferences, &document, 0);
        game.ApplySettings(&preferences);
    }
    Preferences preferences;
    GameDocument document;
    SkatGame game;
};

TEST(SkatGame, RecordsItsDealAndDeclarationInTheDocument) {
    SkatTable t;
    EXPECT_EQ(t.game.BidLadder(), 36);
    SeedRandom(2);
    t.game.NewGame(false);
    EXPECT_EQ(std::memcmp(t.document.Header().deal, t.game.DealtCards(), 32), 0);
    EXPECT_EQ(t.document.Header().complete, 0);
    t.game.SetDeclarer(1, false);
    t.game.DeclareGame(12, 5, 6);
    EXPECT_EQ(t.document.Header().declarerSeat, 1);
    EXPECT_EQ(t.document.Header().gameType, 12);
    EXPECT_EQ(t.document.Header().skatCards[0], 5);
    t.game.GameFinished();
    EXPECT_EQ(t.document.Header().complete, 1);
}

TEST(SkatGame, ItsBlockIsWrittenAndReadBack) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    SkatTable t;
    t.game.Record().secondsPlayed = 77;
    t.game.Analysis().bytes[3] = 5;
    ASSERT_TRUE(t.document.SaveGameFile("skat.dat", 0).ok);
    const std::vector<uint8_t>& bytes = files.files["skat.dat"];
    EXPECT_EQ(std::memcmp(bytes.data() + 142, "1Skat  ", 8), 0);
    const size_t block = 8 + 4 + 40 + 250 + 160 + 2556 + 4 * 270 + 240;
    EXPECT_EQ(bytes.size(), 4 + 138 + block + 152 + 3532);

    SkatTable fresh;
    ASSERT_EQ(fresh.document.LoadGameFile("skat.dat"), GameFileFault::None);
    EXPECT_EQ(int32_t(fresh.game.Record().secondsPlayed), 77);
    EXPECT_EQ(fresh.game.Analysis().bytes[3], 5);
}

TEST(SkatGame, AScoreRecordWhoseEntriesDoNotFitIsRefused) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    struct Case {
        int32_t count;
        int32_t size;
        bool opens;
    };
    const Case cases[] = {
        {0, 40, true},   {1, 62, true},  {1, 84, true},  // the last with room for one more
        {1, 40, false},  {2, 83, false}, {INT32_MAX, 62, false},
    };
    for (const Case& c : cases) {
        SkatTable t;
        Handle record = NewHandle(c.size);
        ASSERT_NE(record, nullptr);
        std::memcpy(record, &c.count, sizeof c.count);
        t.game.SetScoreRecord(record);
        ASSERT_TRUE(t.document.SaveGameFile("skat.dat", 0).ok);
        SkatTable fresh;
        EXPECT_EQ(fresh.document.LoadGameFile("skat.dat", true),
                  c.opens ? GameFileFault::None : GameFileFault::ScoreList)
            << c.count << " entries in " << c.size << " bytes";
    }
}

}  // namespace
