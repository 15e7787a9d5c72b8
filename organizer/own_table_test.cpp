// The user's own table while its view plays the games itself: the view's
// score list is booked as the games of the user's pairing, a complete pairing
// is booked with the standings, the days that are over change with their
// computer-only pairings tallied, and the user's next pairing opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "doko/doko_session.h"
#include "doko/preferences.h"
#include "doko/rules_records.h"
#include "doko/score_list.h"
#include "doko/testing/score_lists.h"
#include "organizer/tournament_server.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

class OwnTable : public ::testing::Test {
protected:
    OwnTable() {
        SeedRandom(20261218);
        preferences.SetDefaults();
        DokoSettings::SetDefaults(rules);
        server.reset(CreateGameServer(nullptr, &preferences, &rules, nullptr));
        gGameServer = nullptr;
    }
    // A league of five at four seats: five pairings, one a day, the user in four of them.
    void StartLeague(int games, bool userInLastSeat = false) {
        preferences.data.sessionKind = kKindLeague;
        preferences.data.leagueParticipants = 5;
        preferences.data.option1590 = int16_t(games);
        server->StartSession();
        ASSERT_TRUE(server->LogOnUser());
        if (userInLastSeat)
            for (Pairing& p : server->Pairings())
                std::rotate(p.seats.begin(), p.seats.begin() + 1, p.seats.end());
        server->RefreshParticipants(true);
    }
    const ServerTable* UserTable() const {
        const int index = server->FindTableOfParticipant(0);
        return index < 0 ? nullptr : server->Tables()[size_t(index)].get();
    }
    const StandingsEntry& StandingOf(int participant) const {
        return *std::find_if(server->Standings().begin(), server->Standings().end(),
                             [&](const StandingsEntry& e) { return e.participant == participant; });
    }

    ScopedRecordingAlerts alerts;
    Preferences preferences;
    DokoSettings rules{};
    std::unique_ptr<TournamentServer> server;
};

TEST_F(OwnTable, TheViewsGamesAreThePairingsUntilItsLastGameBooksIt) {
    StartLeague(3);
    const ServerTable* table = UserTable();
    ASSERT_NE(table, nullptr);
    const int pairing = table->pairing;
    const std::vector<std::array<int16_t, 4>> games = {{3, -3, 3, -3}, {-2, 2, 2, -2}, {4, -4, -4, 4}};

    // Two games: the table plays the pairing, which is not booked yet.
    const std::vector<uint8_t> two = ScoreListOf({games[0], games[1]});
    EXPECT_FALSE(server->BookLocalGames(two.data()));
    ASSERT_EQ(UserTable(), table);
    EXPECT_EQ(ScoreCount(table->game->ScoreList()), 2);
    EXPECT_FALSE(server->Pairings()[size_t(pairing)].Played());
    // A save in the middle keeps the games played so far.
    server->CollectTableResults();
    EXPECT_EQ(ScoreCount(server->Pairings()[size_t(pairing)].result.data()), 2);

    // The third game completes it: booked with the table points and the standings.
    const std::vector<uint8_t> three = ScoreListOf(games);
    EXPECT_TRUE(server->BookLocalGames(three.data()));
    const Pairing& booked = server->Pairings()[size_t(pairing)];
    ASSERT_TRUE(booked.Played());
    const ScoreListHead& head = ScoreHead(booked.result.data());
    EXPECT_EQ(head.count, 3);
    EXPECT_EQ(std::vector<int32_t>(head.totals, head.totals + 4), (std::vector<int32_t>{5, -5, 1, -1}));
    EXPECT_EQ(std::vector<uint8_t>(booked.pointsByTotals.begin(), booked.pointsByTotals.end()),
              (std::vector<uint8_t>{3, 0, 2, 1}));
    for (int s = 0; s < 4; ++s) {
        const StandingsEntry& e = StandingOf(booked.seats[size_t(s)]);
        EXPECT_EQ(e.games, 1) << s;
        EXPECT_EQ(e.totals, head.totals[s]) << s;
    }
    EXPECT_EQ(StandingOf(0).rank, 1);

    // The user sits at its next pairing, of the next day.
    const ServerTable* next = UserTable();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->pairing, pairing);
    EXPECT_EQ(server->Block().gameDay, 2);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(OwnTable, AListWithMoreGamesThanThePairingBooksOnlyThePairingsGames) {
    StartLeague(2);
    const int pairing = UserTable()->pairing;
    EXPECT_TRUE(server->BookLocalGames(ScoreListOf({{1, -1, 1, -1}, {2, 2, -2, -2}, {9, -9, -9, 9}}).data()));
    const ScoreListHead& head = ScoreHead(server->Pairings()[size_t(pairing)].result.data());
    EXPECT_EQ(head.count, 2);
    EXPECT_EQ(std::vector<int32_t>(head.totals, head.totals + 4), (std::vector<int32_t>{3, 1, -1, -3}));
    EXPECT_TRUE(ScoreListTotalsAgree(server->Pairings()[size_t(pairing)].result.data()));
}

TEST_F(OwnTable, TheViewsSeatZeroIsTheUsersSeatAtTheTable) {
    StartLeague(1, true);
    ASSERT_EQ(server->SeatOfParticipant(0), 3);
    const int pairing = UserTable()->pairing;
    EXPECT_TRUE(server->BookLocalGames(ScoreListOf({{4, -1, -2, -3}}).data()));
    const Pairing& booked = server->Pairings()[size_t(pairing)];
    const ScoreListHead& head = ScoreHead(booked.result.data());
    // The view's seats 0 to 3 are the table's 3, 0, 1 and 2.
    EXPECT_EQ(std::vector<int32_t>(head.totals, head.totals + 4), (std::vector<int32_t>{-1, -2, -3, 4}));
    EXPECT_EQ(booked.pointsByTotals[3], 3);
    EXPECT_EQ(StandingOf(0).totals, 4);
}

TEST_F(OwnTable, PlayingEveryPairingRunsTheLeagueToItsEndWithTheComputerPairingTallied) {
    StartLeague(1);
    int pairings = 0;
    while (UserTable() != nullptr && pairings < 10) {
        ASSERT_TRUE(server->BookLocalGames(ScoreListOf({{2, -2, 2, -2}}).data()));
        ++pairings;
    }
    EXPECT_EQ(pairings, 4);
    for (const Pairing& p : server->Pairings()) EXPECT_TRUE(p.Played()) << "day " << p.day;
    EXPECT_GT(server->Block().gameDay, server->Block().gameDays);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(StandingOf(n).games, 4) << n;
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(OwnTable, NothingIsBookedWithoutARunningSessionOrForAnEmptyList) {
    const std::vector<uint8_t> one = ScoreListOf({{1, -1, 1, -1}});
    EXPECT_FALSE(server->BookLocalGames(one.data()));
    StartLeague(1);
    EXPECT_FALSE(server->BookLocalGames(ScoreListOf({}).data()));
    EXPECT_FALSE(server->BookLocalGames(nullptr));
    EXPECT_EQ(ScoreCount(UserTable()->game->ScoreList()), 0);
}

}  // namespace
