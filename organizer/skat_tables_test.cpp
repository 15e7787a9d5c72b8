// The organizer's three-seat tables: Skat hands stepped through the bidding
// dialogue, the declaration, the tricks and the game end, and the pairings
// no live participant plays simulated at the change of the game day.

#include <gtest/gtest.h>

#include <memory>

#include "doko/preferences.h"
#include "doko/rules_records.h"
#include "organizer/tournament_server.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

class QuietHost final : public OrganizerHost {
public:
    int64_t Seconds() override { return 0; }
    bool GameHasFileName() override { return false; }
    bool SaveGame() override { return true; }
    bool GameModified() override { return false; }
    void MarkGameModified() override {}
    bool WaitRunning() override { return false; }
    bool SoundStarting() override { return false; }
};

// The user's table played by the computer in the user's seat too.
void ComputerTakesTheUsersSeat(TournamentServer& server) {
    const int index = server.FindTableOfParticipant(0);
    ASSERT_GE(index, 0);
    ServerTable& table = *server.Tables()[size_t(index)];
    ASSERT_NE(table.skat, nullptr);
    table.computer.fill(1);
    table.bidding.computer.fill(1);
    table.waiting = 0;
    table.skat->SetComputerSeats(true, true, true);
}

TEST(OrganizerSkat, ALeagueOfSixAtThreeSeatsRunsTwoGameDaysAndBooksThem) {
    ScopedRecordingAlerts alerts;
    SeedRandom(20261218);
    Preferences preferences;
    preferences.SetDefaults();
    DokoSettings rules{};
    DokoSettings::SetDefaults(rules);
    QuietHost host;
    std::unique_ptr<TournamentServer> server(CreateGameServer(nullptr, &preferences, &rules, nullptr));
    gGameServer = nullptr;
    server->SetHost(&host);
    server->SetGameKind(kOrganizerSkat);
    preferences.data.sessionKind = kSessionLeague;
    preferences.data.leagueParticipants = 6;
    preferences.data.option1590 = 3;  // games per pairing
    server->StartSession();
    ASSERT_TRUE(server->LogOnUser());
    server->RefreshParticipants(true);
    for (int day = 1; day <= 2; ++day) {
        ASSERT_EQ(server->Block().gameDay, day);
        ComputerTakesTheUsersSeat(*server);
        const int index = server->FindTableOfParticipant(0);
        const ServerTable& table = *server->Tables()[size_t(index)];
        bool bid = false;
        for (int tick = 0; tick < 5000 && table.state != TableState::Finished; ++tick) {
            server->Tick();
            bid |= table.skat->CurrentBid() >= 18;
        }
        ASSERT_EQ(table.state, TableState::Finished) << "day " << day;
        EXPECT_TRUE(bid);
        EXPECT_EQ(SkatScoreCount(table.skat->ScoreRecord()), 3);
        EXPECT_TRUE(SkatScoreTotalsAgree(table.skat->ScoreRecord()));
        server->HandleRequest(0, 4, 0);
        server->HandleRequest(0, 3, 1);
    }
    EXPECT_EQ(server->Block().gameDay, 3);
    EXPECT_TRUE(alerts.sink.alerts.empty());
    int played = 0, simulated = 0;
    for (const Pairing& p : server->Pairings()) {
        if (p.day <= 2) {
            EXPECT_TRUE(p.Played()) << "day " << p.day;
            // A simulated pairing's record is a head without games; a table's has its three.
            simulated += p.Played() && SkatScoreCount(p.result.data()) == 0 ? 1 : 0;
        }
        played += p.Played() ? 1 : 0;
    }
    EXPECT_EQ(played, 4);  // two tables a day
    EXPECT_EQ(simulated, 2);
    int games = 0;
    for (const StandingsEntry& e : server->Standings()) games += e.games;
    EXPECT_EQ(games, 3 * played);
}

TEST(OrganizerSkat, ASimulatedTableAddsTotalsAndListPoints) {
    Preferences preferences;
    preferences.SetDefaults();
    DokoSettings rules{};
    DokoSettings::SetDefaults(rules);
    std::unique_ptr<TournamentServer> server(CreateGameServer(nullptr, &preferences, &rules, nullptr));
    gGameServer = nullptr;
    SeedRandom(3);
    const int styles[3] = {9, 19, 29};
    int32_t totals[3] = {}, lists[3] = {};
    ASSERT_TRUE(server->SimulateThreeSeatGames(styles, 40, totals, lists));
    // Forty games move the lists: a won game gives 50 besides its value.
    EXPECT_NE(lists[0] + lists[1] + lists[2], totals[0] + totals[1] + totals[2]);
    int32_t again[3] = {}, againLists[3] = {};
    ASSERT_TRUE(server->SimulateThreeSeatGames(styles, 0, again, againLists));
    EXPECT_EQ(again[0] + again[1] + again[2], 0);  // a new series starts empty
}

}  // namespace
