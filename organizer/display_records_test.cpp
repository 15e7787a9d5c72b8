// The records the game-day, league-table and tournament windows read.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/random.h"

namespace {

// Reads up to the first zero byte, so the offset must be the start of a zero-terminated name
// inside the record; neither the offset nor the length is checked.
std::string NameAt(const Bytes& bytes, size_t offset) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
}

class DisplayRecords : public ::testing::Test {
protected:
    DisplayRecords() {
        SeedRandom(99);
        preferences.SetDefaults();
        DokoSettings::SetDefaults(rules);
        server.reset(CreateGameServer(nullptr, &preferences, &rules, nullptr));
        // The unique_ptr owns the server, so the global must not keep pointing to an object that
        // dies with the fixture.
        gGameServer = nullptr;
        preferences.SetPlayerName(0, "Ulla");
    }
    void Start(int kind, int participants) {
        preferences.data.sessionKind = int16_t(kind);
        preferences.data.leagueParticipants = int16_t(participants);
        preferences.data.option1590 = 6;
        server->StartSession();
        // A failed ASSERT here leaves only Start, not the test that called it; the test body would
        // run on without a logged-on user.
        ASSERT_TRUE(server->LogOnUser());
        server->RefreshParticipants(true);
    }
    Preferences preferences;
    DokoSettings rules{};
    // Declared last and so destroyed first: the server was given pointers to the preferences and
    // rules above, which must outlive it.
    std::unique_ptr<TournamentServer> server;
};

TEST_F(DisplayRecords, TheSessionSummaryCarriesTheSettingsAndIsRenewedWithTheGameDay) {
    PreferencesImage& d = preferences.data;
    d.option1558 = 11;      // the object's 1562, first of the ten rule bytes
    d.option1646 = 18;      // the object's 1650, the eighth
    d.skatPerformanceRating = 0x0114;  // the object's 1600, the tenth: its low byte
    // Wider than its field: the summary holds 16 bits of it, so 0x12345 is expected back as
    // 0x2345.
    d.option1624 = 0x12345;
    d.option1628 = 77;
    Start(kKindLeague, 9);
    const Bytes summary = server->GetSessionSummary();
    // Two bytes of session kind, ten rule bytes at 2 to 11, then eight 16-bit numbers from 12: 2 +
    // 10 + 16 = 28.
    ASSERT_EQ(summary.size(), 28u);
    EXPECT_EQ(GetI16(summary.data()), kKindLeague);
    EXPECT_EQ(summary[2], 11);
    EXPECT_EQ(summary[9], 18);
    EXPECT_EQ(summary[11], 0x14);
    EXPECT_EQ(GetI16(summary.data() + 12), 9);
    EXPECT_EQ(GetI16(summary.data() + 14), 6);
    EXPECT_EQ(GetI16(summary.data() + 16), 1);
    EXPECT_EQ(GetI16(summary.data() + 18), server->Block().gameDays);
    // Nine participants make C(9, 4) = 126 different tables of four.
    EXPECT_EQ(GetI16(summary.data() + 20), 126);
    EXPECT_EQ(GetI16(summary.data() + 22), 9);
    EXPECT_EQ(GetI16(summary.data() + 24), 0x2345);
    EXPECT_EQ(GetI16(summary.data() + 26), 77);

    // The day is changed directly in the block, so the next call has to build the summary afresh;
    // the copy taken above still says 1.
    server->Block().gameDay = 2;
    EXPECT_EQ(GetI16(server->GetSessionSummary().data() + 16), 2);
}

TEST_F(DisplayRecords, TheRowsOfAGameDayShowNamesResultsAndStatus) {
    Start(kKindLeague, 9);
    const Bytes& rows = server->GetTableRowsForDay(1);
    ASSERT_GE(GetI16(rows.data()), 1);
    const int count = GetI16(rows.data());
    EXPECT_EQ(GetI16(rows.data() + 2), 1);
    EXPECT_EQ(GetI16(rows.data() + 4), server->Block().gameDays);
    // A head of three 16-bit numbers, then 173 bytes a row: names from 0, two sets of four 32-bit
    // totals from 132 and 148, two sets of four point bytes from 164 and 168, and the status at
    // 172.
    ASSERT_EQ(rows.size(), 6u + 173u * size_t(count));
    // The user's pairing is being played; the other has no result yet.
    const uint8_t* first = rows.data() + 6;
    EXPECT_EQ(NameAt(rows, 6), "Ulla");
    EXPECT_EQ(first[172], 2);
    EXPECT_EQ(GetI32(first + 132), 0);
    if (count > 1) {
        EXPECT_EQ(rows[6 + 173 + 172], 0);
    }

    // A booked pairing shows its totals twice and its table points.
    std::vector<uint8_t> result(36, 0);
    // Seat s has its total at 4 + 4 * s of the score list, so seat 0 wins with 40 and seat 1 loses
    // 40.
    PutI32(result.data() + 4, 40);
    PutI32(result.data() + 8, -40);
    // The pairing's index also serves as its row number below, which holds because day 1's
    // pairings come first in the list.
    const int second = server->Pairings()[1].day == 1 ? 1 : 0;
    server->BookPairingResult(second, result);
    const Bytes& again = server->GetTableRowsForDay(1);
    const uint8_t* row = again.data() + 6 + 173 * second;
    EXPECT_EQ(row[172], 1);
    EXPECT_EQ(GetI32(row + 132), 40);
    EXPECT_EQ(GetI32(row + 148), 40);
    EXPECT_EQ(GetI32(row + 136), -40);
    EXPECT_EQ(row[164], 3);
    EXPECT_EQ(row[168], 3);

    // A day without pairings still yields the 6-byte head, with a count of 0.
    const Bytes& none = server->GetTableRowsForDay(500);
    EXPECT_EQ(GetI16(none.data()), 0);
    EXPECT_EQ(none.size(), 6u);
}

TEST_F(DisplayRecords,
       ThePairingOverviewPutsLivePairingsFirstAndTheMainRoundBeforeTheQualification) {
    Start(kKindChampionship, 16);
    const Bytes& overview = server->GetPairingOverview(3);
    const int rows = GetI16(overview.data());
    EXPECT_EQ(GetI16(overview.data() + 11), 6) << "twice the rows wanted";
    ASSERT_EQ(rows, 3) << "the live pairing, then computers' pairings up to the rows wanted";
    EXPECT_EQ(overview.size(), 13u + 178u * 3);
    const uint8_t* first = overview.data() + 13;
    bool userSeated = false;
    // The draw may put the user in any seat, so all four are searched; the byte at 173 + s is 0
    // for the user and 1 for a computer player.
    for (int s = 0; s < 4; ++s) {
        userSeated |= NameAt(overview, 13 + 1 + 33 * size_t(s)) == "Ulla";
        EXPECT_EQ(first[173 + s], NameAt(overview, 13 + 1 + 33 * size_t(s)) == "Ulla" ? 0 : 1);
    }
    EXPECT_TRUE(userSeated);
    EXPECT_EQ(first[177], 2);
    EXPECT_EQ(first[0], 0);

    // A qualification round lists the main round's rows first.
    for (int i = 0; i < int(server->Pairings().size()); ++i) {
        std::vector<uint8_t> result(36, 0);
        // Totals differ within a table, so each has one clear winner: pairing 1 gets -1, 9, 19 and
        // 29, and seat 3 wins.
        for (int s = 0; s < 4; ++s) PutI32(result.data() + 4 + 4 * s, s * 10 - i);
        server->BookPairingResult(i, result);
    }
    // The results were booked without play, so the user's table from Start is still open and is
    // closed before the cup moves on.
    server->CloseAllTables();
    server->AdvanceCupRound();
    const Bytes& qualification = server->GetPairingOverview(10);
    const int mainRows = GetI16(qualification.data() + 2);
    EXPECT_EQ(mainRows, 4);
    EXPECT_EQ(qualification[10], 1);
    const int total = GetI16(qualification.data());
    // Pairings() now holds just the qualification round; the four main-round pairings are kept
    // apart and counted on top.
    EXPECT_EQ(total, 4 + int(server->Pairings().size()));
    for (int r = 0; r < total; ++r)
        EXPECT_EQ(qualification[13 + 178 * size_t(r)], r < mainRows ? 0 : 1) << r;
}

}  // namespace
