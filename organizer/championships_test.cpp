// Championships and long leagues at four seats run through the organizer's
// requests, the computer-only tables tallied by a quick stand-in for the
// simulated games.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "doko/score_list.h"
#include "organizer/testing/saved_block.h"
#include "organizer/testing/table_player.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Simulated games whose totals are drawn, not played: the organizer's own
// work stays, the games' cost goes.
class QuickTallyServer final : public TournamentServer {
public:
    bool SimulateFourSeatGames(const int[4], int games, std::vector<uint8_t>& list) override {
        ++simulated;
        if (list.size() < size_t(kScoreListHeadSize))
            list.assign(size_t(kScoreListHeadSize), 0);
        for (int s = 0; s < 4; ++s) {
            state_ = state_ * 1103515245u + 12345u;
            PutI32(list.data() + 4 + 4 * s,
                   GetI32(list.data() + 4 + 4 * s) + int32_t((state_ >> 16) % 61) - 30 + games);
        }
        return true;
    }
    int simulated = 0;

private:
    uint32_t state_ = 7;
};

class QuickOrganizer : public ::testing::Test {
protected:
    QuickOrganizer() {
        SeedRandom(4242);
        preferences.SetDefaults();
        DokoSettings::SetDefaults(rules);
        rules.sowAllowed = 0;
        server.BindRules(&rules, nullptr);
        server.Init(nullptr, &preferences);
        server.SetGameKind(kOrganizerDoppelkopf);
    }
    void Start(int kind, int participants, int games, TablePlayer* user) {
        preferences.data.sessionKind = int16_t(kind);
        preferences.data.leagueParticipants = int16_t(participants);
        preferences.data.option1590 = int16_t(games);
        server.StartSession();
        if (user != nullptr) {
            server.AttachClient(user);
            ASSERT_TRUE(server.LogOnUser());
        }
        server.RefreshParticipants(true);
    }

    // A second organizer opens what the first saved, with the player (or nobody) at its live seat.
    OrganizerLoadFault Reopen(QuickTallyServer& reopened, TablePlayer* player) {
        reopened.BindRules(&rules, nullptr);
        reopened.Init(nullptr, &preferences);
        reopened.SetGameKind(kOrganizerDoppelkopf);
        reopened.AttachClient(player);
        const OrganizerLoadFault fault = LoadBlock(reopened, SavedBlock(server));
        // The player's table deals once the program has shown the opened game.
        if (fault == OrganizerLoadFault::None && player != nullptr)
            reopened.ResumeOwnSeat(player);
        return fault;
    }

    ScopedRecordingAlerts alerts;
    Preferences preferences;
    DokoSettings rules{};
    QuickTallyServer server;
};

// The participants a round seats, each once and all of them among those still in.
std::set<int> Seated(const std::vector<Pairing>& pairings, const std::set<int>& stillIn,
                     const char* round, int n) {
    std::set<int> seated;
    for (const Pairing& p : pairings) {
        for (int s = 0; s < 4; ++s) {
            const int who = p.seats[size_t(s)];
            EXPECT_EQ(stillIn.count(who), 1u) << round << " of the cup of " << n << ": " << who;
            EXPECT_TRUE(seated.insert(who).second)
                << round << " of the cup of " << n << ": " << who << " twice";
        }
    }
    return seated;
}

// The winners (three table points) of a round's booked pairings.
std::set<int> Winners(const std::vector<Pairing>& pairings) {
    std::set<int> winners;
    for (const Pairing& p : pairings) {
        EXPECT_TRUE(p.Played());
        for (int s = 0; s < 4; ++s)
            if (p.pointsByTotals[size_t(s)] == 3)
                winners.insert(p.seats[size_t(s)]);
    }
    return winners;
}

TEST_F(QuickOrganizer, ChampionshipsOfFourToFiftyRunToTheirCupWinner) {
    for (int n = 4; n <= 50; ++n) {
        Start(kKindChampionship, n, 3, nullptr);
        std::set<int> stillIn;
        for (int p = 0; p < n; ++p) stillIn.insert(p);
        bool decided = false;
        for (int request = 0; request < 30 && !decided; ++request) {
            ASSERT_EQ(server.Block().qualificationRound, 0);
            ASSERT_FALSE(server.Pairings().empty()) << "the cup of " << n;
            // Each round seats those still in, each once; the next one fewer of them.
            const std::set<int> seated = Seated(server.Pairings(), stillIn, "a round", n);
            EXPECT_LT(seated.size(), stillIn.size() + (request == 0 ? 1 : 0)) << n;
            stillIn = seated;
            const bool final = server.Pairings().size() == 1;
            server.HandleRequest(-1, 4, 0);
            if (final) {
                ASSERT_EQ(server.Pairings().size(), 1u);
                EXPECT_EQ(Winners(server.Pairings()).size(), 1u) << "the cup winner of " << n;
                decided = true;
            }
        }
        EXPECT_TRUE(decided) << "the cup of " << n;
        EXPECT_TRUE(alerts.sink.alerts.empty()) << n;
    }
}

TEST_F(QuickOrganizer, TheUserPlaysItsChampionshipTablesFromAnySeatUntilTheCupIsDecided) {
    std::set<int> userSeats;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SeedRandom(seed);
        TablePlayer player(server, false, false);
        Start(kKindChampionship, 9, 1, &player);
        bool decided = false;
        for (int request = 0; request < 20 && !decided; ++request) {
            if (server.FindTableOfParticipant(0) >= 0) {
                userSeats.insert(server.SeatOfParticipant(0));
                ASSERT_TRUE(player.PlayUntil([&] {
                    const int index = server.FindTableOfParticipant(0);
                    return index < 0 ||
                           server.Tables()[size_t(index)]->state == TableState::Finished;
                })) << "seed "
                    << seed;
            }
            server.HandleRequest(0, 4, 0);
            for (const auto& [type, code] : player.messages) decided |= type == 2 && code == 133;
        }
        EXPECT_TRUE(decided) << "seed " << seed;
        EXPECT_TRUE(alerts.sink.alerts.empty())
            << "seed " << seed << ": " << alerts.sink.alerts[0].text;
        EXPECT_FALSE(player.deals.empty());
        EXPECT_EQ(player.results.size(), player.deals.size());
    }
    EXPECT_GT(userSeats.size(), 1u) << "the draws put the user in more than one seat";
}

TEST_F(QuickOrganizer, ALeagueKeepsEveryResultThroughASaveAndALoad) {
    Start(kKindLeague, 12, 1, nullptr);
    const int days = server.Block().gameDays;
    for (int day = 1; day <= days; ++day) server.HandleRequest(-1, 4, 0);
    EXPECT_EQ(server.Block().gameDay, days + 1);
    int results = 0;
    for (const Pairing& p : server.Pairings())
        results += p.Played() && p.result.size() == 36 ? 1 : 0;
    EXPECT_EQ(results, 495) << "C(12, 4) pairings, more than a table of handles would hold";

    QuickTallyServer reopened;
    ASSERT_EQ(Reopen(reopened, nullptr), OrganizerLoadFault::None);
    ASSERT_EQ(reopened.Pairings().size(), server.Pairings().size());
    for (size_t i = 0; i < server.Pairings().size(); ++i)
        EXPECT_EQ(reopened.Pairings()[i].result, server.Pairings()[i].result) << i;
    EXPECT_EQ(reopened.Standings().size(), 12u);
    int games = 0;
    for (const StandingsEntry& e : reopened.Standings()) games += e.games;
    EXPECT_EQ(games, 4 * 495);
}

// The player plays its table and goes on with New Deal, nothing else, for
// at most the given number of pairings or until the cup is decided.
bool CupDecidedByNewDeals(TournamentServer& server, TablePlayer& player, int pairings) {
    auto decided = [&] {
        return std::any_of(player.messages.begin(), player.messages.end(),
                           [](auto m) { return m.first == 2 && m.second == 133; });
    };
    for (int pairing = 0; pairing < pairings && !decided(); ++pairing) {
        if (server.FindTableOfParticipant(0) >= 0) {
            EXPECT_TRUE(player.PlayUntil([&] {
                const int index = server.FindTableOfParticipant(0);
                return index < 0 || server.Tables()[size_t(index)]->state == TableState::Finished;
            }));
        }
        server.HandleRequest(0, 3, 1);  // New Deal after the pairing
    }
    // Nothing sent the player to a command it cannot give.
    for (const auto& [type, code] : player.messages)
        EXPECT_FALSE(type == 2 && (code == 174 || code == 108)) << code;
    return decided();
}

// The cup reaches its winner whether the player stays in to the final or
// drops out on the way.
TEST_F(QuickOrganizer, EveryChampionshipReachesItsCupWinnerByThePlayersNewDealsAlone) {
    std::set<int> notDrawn;
    for (int n : {8, 9, 12, 16}) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "the cup of " << n << ", seed " << seed);
            SeedRandom(seed);
            TablePlayer player(server, false, false);
            Start(kKindChampionship, n, 1, &player);
            // A player the first draw leaves out is told so at the reception,
            // before it pays; a saved cup reopened so goes on with New Deal.
            if (!server.HasChampionshipSeat(0))
                notDrawn.insert(n);
            player.messages.clear();
            EXPECT_TRUE(CupDecidedByNewDeals(server, player, 20));
            EXPECT_TRUE(server.CupDecided());
            EXPECT_TRUE(alerts.sink.alerts.empty());
        }
    }
    EXPECT_EQ(notDrawn, std::set<int>{9}) << "the seeds leave the player out of one draw";
}

// A cup saved after its first pairing opens again and plays on to its winner.
TEST_F(QuickOrganizer, AChampionshipSavedOnTheWayOpensAndPlaysOnToItsWinner) {
    int saved = 0;
    for (int n : {8, 9, 12, 16}) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "the cup of " << n << ", seed " << seed);
            SeedRandom(seed);
            TablePlayer player(server, false, false);
            Start(kKindChampionship, n, 1, &player);
            player.messages.clear();
            if (CupDecidedByNewDeals(server, player, 1))
                continue;  // decided at once: nothing left to save
            QuickTallyServer reopened;
            TablePlayer again(reopened, false, false);
            ASSERT_EQ(Reopen(reopened, &again), OrganizerLoadFault::None);
            ++saved;
            EXPECT_EQ(reopened.Block().gameDay, server.Block().gameDay);
            EXPECT_TRUE(CupDecidedByNewDeals(reopened, again, 20));
            EXPECT_TRUE(reopened.CupDecided());
            EXPECT_TRUE(alerts.sink.alerts.empty());
        }
    }
    EXPECT_GE(saved, 8) << "the player stays in after its first table in a good part of the cups";
}

// A league entered while a championship waits in its qualification round
// starts clean: the cup's pool and main round are gone, and what the league
// saves opens again and plays on.
TEST_F(QuickOrganizer, ALeagueAfterAChampionshipLeftInItsQualificationRoundSavesAFileThatOpens) {
    TablePlayer player(server, false, false);
    bool qualifying = false;
    for (uint32_t seed = 1; seed < 40 && !qualifying; ++seed) {
        SeedRandom(seed);
        player.messages.clear();
        Start(kKindChampionship, 16, 1, &player);
        if (server.FindTableOfParticipant(0) < 0)
            continue;
        ASSERT_TRUE(player.PlayUntil([&] {
            const int index = server.FindTableOfParticipant(0);
            return index < 0 || server.Tables()[size_t(index)]->state == TableState::Finished;
        }));
        server.HandleRequest(0, 4, 0);
        qualifying = server.Block().qualificationRound != 0 && server.FindTableOfParticipant(0) >= 0;
    }
    ASSERT_TRUE(qualifying) << "no draw put the user into a qualification round";
    ASSERT_FALSE(server.MainPairings().empty());

    Start(kKindLeague, 9, 2, &player);
    EXPECT_TRUE(server.MainPairings().empty());
    EXPECT_TRUE(server.QualifierPool().empty());
    ASSERT_GE(server.FindTableOfParticipant(0), 0);
    ASSERT_TRUE(player.PlayUntil([&] {
        const int at = server.FindTableOfParticipant(0);
        return at >= 0 && ScoreCount(server.Tables()[size_t(at)]->ScoreList()) >= 1;
    }));

    QuickTallyServer reopened;
    TablePlayer again(reopened, false, false);
    ASSERT_EQ(Reopen(reopened, &again), OrganizerLoadFault::None);
    EXPECT_EQ(reopened.Block().sessionKind, kKindLeague);
    // The user's pairing goes on from the game it had played.
    const int index = reopened.FindTableOfParticipant(0);
    ASSERT_GE(index, 0);
    const int pairing = reopened.Tables()[size_t(index)]->pairing;
    ASSERT_TRUE(again.PlayUntil([&] { return reopened.Pairings()[size_t(pairing)].Played(); }));
    EXPECT_EQ(ScoreCount(reopened.Pairings()[size_t(pairing)].result.data()), 2);
}

}  // namespace
