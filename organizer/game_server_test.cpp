// What the sessions and the game document use of the organizer: the series
// end of a table, the ranking of series totals, and its block of the game
// file written and read back.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "doko/preferences.h"
#include "doko/rules_records.h"
#include "doko/score_list.h"
#include "organizer/game_server.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"
#include "toolbox/testing/memory_file_backend.h"

namespace {

// Place 0 swaps 3 with the 12 of seat 1. The 12 of seat 3 is equal, not larger, so it stays out
// until place 1 takes it. Place 2 then swaps -5 with 3, which leaves the seats as 1, 3, 0, 2.
TEST(SortScoresDescending, ExchangesLargerValuesInAndKeepsEqualOnesInPlace) {
    int32_t values[4] = {3, 12, -5, 12};
    int16_t seats[4] = {0, 1, 2, 3};
    SortScoresDescending(values, seats, 4);
    EXPECT_EQ((std::vector<int32_t>(values, values + 4)), (std::vector<int32_t>{12, 12, 3, -5}));
    EXPECT_EQ((std::vector<int16_t>(seats, seats + 4)), (std::vector<int16_t>{1, 3, 0, 2}));
}

TEST(IsSeriesEndReached, FollowsTheEndRuleOfTheGamesRecordAtASingleTable) {
    DokoSettings doko{};
    SchafSettings schaf{};
    TournamentServer server;
    // BindRules keeps the two pointers, so the loop below can change the records and the server
    // sees the new values without being bound again.
    server.BindRules(&doko, &schaf);
    Handle list = NewScoreList();
    ScoreListHead& head = ScoreHead(list);
    struct Case {
        int game;
        int32_t rule;
        int16_t sessionKind;
        int32_t count;
        int32_t topTotal;
        bool ended;
    };
    // Rule 8 ends at 24 games and not at 23, rule 4 at a top total of 100 and not at 99, and rule
    // 1 at neither. Session kind 2 and game number 3 give false even with all 24 games played.
    const Case cases[] = {
        {1, 8, 1, 24, 0, true},   {1, 8, 1, 23, 0, false}, {1, 4, 1, 3, 100, true},
        {1, 4, 1, 3, 99, false},  {1, 1, 1, 99, 999, false}, {1, 8, 2, 24, 0, false},
        {2, 8, 1, 24, 0, true},   {3, 8, 1, 24, 0, false},
    };
    for (const Case& c : cases) {
        doko.seriesEndRule = schaf.seriesEndRule = c.rule;
        doko.seriesGames = schaf.seriesGames = 24;
        doko.seriesPoints = schaf.seriesPoints = 100;
        server.Block().sessionKind = c.sessionKind;
        head.count = c.count;
        // The top total lies at seat 2, so a points test that looked at seat 0 alone would miss
        // it.
        head.totals[2] = c.topTotal;
        EXPECT_EQ(server.IsSeriesEndReached(list, c.game), c.ended)
            << "game " << c.game << " rule " << c.rule << " kind " << c.sessionKind;
    }
    // Skat tables end by the organizer's games per pairing.
    server.Block().gamesPerPairing = 15;
    // The last case leaves 24 games in both rules records, so 15 can end the table only through
    // the pairing limit that game number 0 asks for.
    head.count = 15;
    EXPECT_TRUE(server.IsSeriesEndReached(list, 0));
    head.count = 14;
    EXPECT_FALSE(server.IsSeriesEndReached(list, 0));
    DisposeHandle(list);
}

// A block with a pairing list whose first pairing holds a result record.
std::vector<uint8_t> BlockWithPairings() {
    std::vector<uint8_t> bytes(sizeof(OrganizerBlock), 0);
    OrganizerBlock block{};
    block.gameKind = 1;
    block.sessionKind = 2;
    block.gamesPerPairing = 15;
    std::memcpy(bytes.data(), &block, sizeof block);
    // Appends a list the way the game file holds it, a four-byte length and then the bytes. An
    // empty list still takes its four zero bytes, which keeps the later lists in their places.
    auto addHandle = [&bytes](const std::vector<uint8_t>& handle) {
        const int32_t length = int32_t(handle.size());
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&length),
                     reinterpret_cast<const uint8_t*>(&length) + 4);
        bytes.insert(bytes.end(), handle.begin(), handle.end());
    };
    // A two-byte count comes before the pairings. The first pairing's result id stays 0 although
    // its record follows.
    std::vector<uint8_t> pairings(2 + 2 * kPairingSize, 0);
    pairings[0] = 2;
    pairings[2] = 1;  // game day 1
    addHandle(pairings);
    std::vector<uint8_t> result(36, 0);  // a tallied result: the head alone
    result[4] = 9;                       // seat 0's total
    addHandle(result);
    addHandle({});                       // the second pairing has none
    // The participant count lies at byte 2 of a four-byte head and has to agree with the two
    // entries that follow.
    std::vector<uint8_t> participants(4 + 2 * kParticipantSize, 0);
    participants[2] = 2;
    addHandle(participants);
    addHandle({});  // standings
    addHandle({});  // qualifiers
    addHandle({});  // main-round pairings
    return bytes;
}

TEST(OrganizerBlock, IsReadBackWithItsResultRecordsAndWrittenAgainAlike) {
    const std::vector<uint8_t> bytes = BlockWithPairings();
    TournamentServer server;
    ByteReader in(bytes);
    std::unique_ptr<OrganizerLoad> load = server.ReadGameBlock(in);
    ASSERT_TRUE(load);
    // Bytes left over here would be taken for the start of whatever follows the block in a game
    // file.
    EXPECT_TRUE(in.AtEnd());
    ASSERT_TRUE(server.PrepareLoad(*load));
    // ReadGameBlock changes nothing in the server, so the session kind checked next can only come
    // from this call.
    server.CommitLoad(*load);
    EXPECT_EQ(server.SessionKind(), 2);

    MemoryFileBackend files;
    ScopedFileBackend use(files);
    DataFile file;
    ASSERT_EQ(file.OpenFile("organizer.dat", FileAccess::Write), kFileNoError);
    ASSERT_TRUE(server.WriteGameBlock(file));
    file.Close();
    std::vector<uint8_t> written = files.files["organizer.dat"];
    // The pairings name their results by handle ids, which differ from the
    // file's; everything else is the same.
    const size_t idPlace = sizeof(OrganizerBlock) + 4 + 2 + kPairingResultOffset;
    // Puts back the 0 that BlockWithPairings has there. The second pairing's id is not cleared, so
    // without a result it must be written as 0.
    std::memset(written.data() + idPlace, 0, 4);
    EXPECT_EQ(written, bytes);
}

TEST(OrganizerBlock, ADamagedBlockIsRefused) {
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    const size_t pairings = sizeof(OrganizerBlock);
    // Each offset hits one low byte: the count 2 becomes 9, the result's length prefix 36 becomes
    // 35, the participant count 2 becomes 3. The last offset steps over the pairing list (4 + 52),
    // the result (4 + 36), the empty second result (4) and the participants' length (4).
    const Case cases[] = {
        {"a session kind the organizer does not know", 114, 3},
        {"a pairing count beyond the list", pairings + 4, 9},
        {"a result record of no score list", pairings + 4 + 2 + 2 * kPairingSize, 35},
        {"more participants than the list holds", pairings + 4 + 52 + 4 + 36 + 4 + 4 + 2, 3},
    };
    for (const Case& c : cases) {
        // A fresh block for each case, so a refusal comes from that case's byte alone.
        std::vector<uint8_t> bytes = BlockWithPairings();
        bytes[c.offset] = c.value;
        TournamentServer server;
        ByteReader in(bytes);
        EXPECT_FALSE(server.ReadGameBlock(in)) << c.what;
    }
    std::vector<uint8_t> cut = BlockWithPairings();
    // The block ends with the empty main-round list, so this leaves three of the four bytes of its
    // length.
    cut.pop_back();
    TournamentServer server;
    ByteReader in(cut);
    EXPECT_FALSE(server.ReadGameBlock(in));
}

}  // namespace
