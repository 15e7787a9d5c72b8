// The user's own table: a view that shows the table's own game sits at the
// table's seat 0 while the pairing keeps its order, and asking for the next
// pairing after the user's last one changes the game days that are over,
// with their computer-only pairings tallied.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "doko/doko_session.h"
#include "doko/score_list.h"
#include "organizer/testing/organizer_test.h"
#include "records/preferences.h"
#include "records/rules_records.h"

namespace {

class OwnTable : public OrganizerTest {
protected:
    OwnTable() { server->SeatOwnParticipantFirst(true); }
    // A league of five at four seats: five pairings, one a day, the user in four of them.
    void StartLeague(int games, bool userInLastSeat = false) {
        Prepare(kKindLeague, 5, games);
        if (userInLastSeat)
            for (Pairing& p : server->Pairings())
                std::rotate(p.seats.begin(), p.seats.begin() + 1, p.seats.end());
        server->RefreshParticipants(true);
    }
    bool PlayPairing() {
        return player->PlayUntil([&] { return UserTableFinished(); });
    }
    const StandingsEntry& StandingOf(int participant) const {
        return *std::find_if(server->Standings().begin(), server->Standings().end(),
                             [&](const StandingsEntry& e) { return e.participant == participant; });
    }
};

TEST_F(OwnTable, TheUserSitsAtSeatZeroAndThePairingIsBookedInItsOwnOrder) {
    StartLeague(2, true);
    const ServerTable* table = UserTable();
    ASSERT_NE(table, nullptr);
    const int pairing = table->pairing;
    const Pairing& p = server->Pairings()[size_t(pairing)];
    ASSERT_EQ(p.seats[3], 0);
    EXPECT_EQ(server->SeatOfParticipant(0), 0);
    EXPECT_EQ(table->turn, 3);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(table->participants[size_t(s)], p.seats[size_t((s + 3) % 4)]) << s;
        EXPECT_EQ(table->computer[size_t(s)], s == 0 ? 0 : 1) << s;
    }

    // One game played: a save keeps it in the pairing's order.
    ASSERT_TRUE(player->PlayUntil([&] { return ScoreCount(UserTable()->game->ScoreList()) == 1; }));
    const ScoreListHead tableHead = ScoreHead(UserTable()->game->ScoreList());
    server->CollectTableResults();
    const ScoreListHead& partial = ScoreHead(server->Pairings()[size_t(pairing)].result.data());
    ASSERT_EQ(partial.count, 1);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(partial.totals[(s + 3) % 4], tableHead.totals[s]) << s;

    ASSERT_TRUE(PlayPairing());
    const Pairing& booked = server->Pairings()[size_t(pairing)];
    ASSERT_TRUE(booked.Played());
    const ScoreListHead& head = ScoreHead(booked.result.data());
    EXPECT_EQ(head.count, 2);
    EXPECT_EQ(StandingOf(0).totals, head.totals[3]);
    EXPECT_EQ(StandingOf(0).totals, ScoreHead(UserTable()->game->ScoreList()).totals[0]);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(StandingOf(booked.seats[size_t(s)]).totals, head.totals[s]) << s;
    EXPECT_TRUE(ScoreListTotalsAgree(booked.result.data()));
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

TEST_F(OwnTable, AskingForTheNextPairingRunsTheLeagueToItsEndWithTheComputerPairingTallied) {
    StartLeague(1);
    int pairings = 0;
    while (UserTable() != nullptr && pairings < 10) {
        ASSERT_TRUE(PlayPairing()) << pairings;
        server->HandleRequest(0, 3, 1);
        ++pairings;
    }
    EXPECT_EQ(pairings, 4);
    for (const Pairing& p : server->Pairings()) EXPECT_TRUE(p.Played()) << "day " << p.day;
    EXPECT_GT(server->Block().gameDay, server->Block().gameDays);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(StandingOf(n).games, 4) << n;
    // The last day's change tells the user the league's winner.
    EXPECT_NE(std::find(player->messages.begin(), player->messages.end(), std::pair{2, 134}),
              player->messages.end());
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

}  // namespace
