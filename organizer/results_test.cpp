// Rankings, standings and the series-end tests of the organizer, and what a
// session settles by them.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "doko/testing/session_table.h"
#include "organizer/game_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"

namespace {

// The seat numbers travel with their values, so the second array tells afterwards whose score
// stands where: the 3 of seat 0 moves to third place and takes the 0 with it. Of the two twelves,
// seat 1 stays before seat 3.
TEST(SortScoresDescending, ExchangesLargerValuesInAndKeepsEqualOnesInPlace) {
    int32_t values[4] = {3, 12, -5, 12};
    int16_t seats[4] = {0, 1, 2, 3};
    SortScoresDescending(values, seats, 4);
    EXPECT_EQ((std::vector<int32_t>(values, values + 4)), (std::vector<int32_t>{12, 12, 3, -5}));
    EXPECT_EQ((std::vector<int16_t>(seats, seats + 4)), (std::vector<int16_t>{1, 3, 0, 2}));
}

// The best score gets the number of seats less one and the last gets 0. A tie is settled by the
// seat, but the direction depends on the table size: 10, 10, 5 gives 1, 2, 0 at three seats, while
// 10, 10, 5, 0 gives 3, 2, 1, 0 at four. A change to one ranking must not carry its tie rule over
// to the other.
TEST(TablePoints, ThreeSeatsGiveATieToTheHigherSeatAndFourSeatsToTheLower) {
    struct Three {
        int32_t a, b, c;
        std::vector<uint8_t> points;
    };
    const Three three[] = {
        {10, 10, 5, {1, 2, 0}}, {3, 2, 1, {2, 1, 0}}, {3, 1, 2, {2, 0, 1}}, {2, 1, 3, {1, 0, 2}},
        {1, 3, 2, {0, 2, 1}},   {2, 3, 1, {1, 2, 0}}, {1, 2, 3, {0, 1, 2}}, {4, 4, 4, {0, 1, 2}},
    };
    for (const Three& c : three) {
        uint8_t points[3] = {};
        RankThreeScores(c.a, c.b, c.c, points);
        EXPECT_EQ(std::vector<uint8_t>(points, points + 3), c.points)
            << c.a << " " << c.b << " " << c.c;
    }
    struct Four {
        std::vector<int32_t> scores;
        std::vector<uint8_t> points;
    };
    // Besides ties, the cases hold a total just above the smallest int32_t, which must still rank
    // last with 0 points.
    const Four four[] = {
        {{10, 10, 5, 0}, {3, 2, 1, 0}},
        {{-60, 20, 20, 20}, {0, 3, 2, 1}},
        {{0, 0, 0, 0}, {3, 2, 1, 0}},
        {{-2147483647, 5, -3, 7}, {0, 2, 1, 3}},
    };
    for (const Four& c : four) {
        uint8_t points[4] = {};
        RankFourScores(c.scores.data(), points);
        EXPECT_EQ(std::vector<uint8_t>(points, points + 4), c.points) << c.scores[0];
    }
}

class StandingsTest : public ::testing::Test {
protected:
    // The preferences are filled before StartSession, which takes the size of the league from
    // them. The server works on this same object, so a test can change a setting later and the
    // next SortStandings goes by it.
    StandingsTest() {
        preferences.SetDefaults();
        preferences.data.sessionKind = kKindLeague;
        preferences.data.leagueParticipants = 5;
        server.Init(nullptr, &preferences);
        server.SetGameKind(kOrganizerDoppelkopf);
        server.StartSession();
    }
    std::vector<int> Order() const {
        std::vector<int> order;
        for (const StandingsEntry& e : server.Standings()) order.push_back(e.participant);
        return order;
    }
    // Declared before the server and therefore destroyed after it, because the server is given its
    // address.
    Preferences preferences;
    GameServer server;
};

// Table points decide first, the sums only among equals. Participants 1 and 0 both have 3 points,
// and 40 beats 10; participants 2 and 4 agree in points and total, and 2 stays ahead.
TEST_F(StandingsTest, AreSortedByTablePointsThenByTheSumsOfTheRankingKey) {
    // participant, table points by totals, by list points, total, list points
    server.AddResultToStandings(0, 3, 0, 10, 90);
    server.AddResultToStandings(1, 3, 2, 40, 10);
    server.AddResultToStandings(2, 1, 3, 50, 10);
    server.AddResultToStandings(3, 0, 3, 0, 20);
    server.AddResultToStandings(4, 1, 1, 50, 0);
    server.SortStandings();
    EXPECT_EQ(Order(), (std::vector<int>{1, 0, 2, 4, 3}));
    for (size_t i = 0; i < server.Standings().size(); ++i)
        EXPECT_EQ(server.Standings()[i].rank, i + 1);
    EXPECT_EQ(server.Standings()[0].games, 1);

    // Now the list columns count: participants 3 and 2 have 3 points each, and 20 beats 10.
    // Participant 0 has the largest sum, 90, but no table points, and comes last.
    preferences.data.skatPerformanceRating = 1;  // rank by list points
    server.SortStandings();
    EXPECT_EQ(Order(), (std::vector<int>{3, 2, 1, 4, 0}));
}

TEST_F(StandingsTest, EqualEntriesKeepTheirOrder) {
    for (int p = 0; p < 5; ++p) server.AddResultToStandings(p, 1, 1, 7, 7);
    server.SortStandings();
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(StandingsTest, ABookedPairingRanksItsSeatsAndAddsThemToTheStandings) {
    // The record is all zero except for the four totals, which begin at byte 4 of its head.
    std::vector<uint8_t> result(size_t(kScoreListHeadSize), 0);
    const int32_t totals[4] = {5, 30, 30, -65};
    std::memcpy(result.data() + 4, totals, sizeof totals);
    server.BookPairingResult(0, result);
    const Pairing& p = server.Pairings()[0];
    EXPECT_TRUE(p.Played());
    // Seats 1 and 2 tie at 30, and at four seats the lower one takes the 3 points.
    EXPECT_EQ(p.pointsByTotals, (std::array<uint8_t, 4>{1, 3, 2, 0}));
    EXPECT_EQ(p.pointsByList, p.pointsByTotals);
    // The test does not call SortStandings, so booking itself has to leave the standings in order.
    EXPECT_EQ(Order()[0], p.seats[1]);
    EXPECT_EQ(server.Standings()[0].totals, 30);
}

TEST(IsSeriesEndReached, FollowsTheEndRuleOfTheGamesRecordAtASingleTable) {
    DokoSettings doko{};
    SchafSettings schaf{};
    GameServer server;
    server.BindRules(&doko, &schaf);
    Handle list = NewScoreList();
    // Writes through this reference change the list the server is asked about; it must not be used
    // once the handle is disposed of.
    ScoreListHead& head = ScoreHead(list);
    struct Case {
        int game;
        int32_t rule;
        int16_t sessionKind;
        int32_t count;
        int32_t topTotal;
        bool ended;
    };
    // Rule 8 ends at 24 games and rule 4 at a total of 100, each as soon as the limit is met; rule
    // 1 goes on even at 99 games. Game 3 has no end here, and neither has session kind 2.
    const Case cases[] = {
        {1, 8, 1, 24, 0, true},  {1, 8, 1, 23, 0, false},   {1, 4, 1, 3, 100, true},
        {1, 4, 1, 3, 99, false}, {1, 1, 1, 99, 999, false}, {1, 8, 2, 24, 0, false},
        {2, 8, 1, 24, 0, true},  {3, 8, 1, 24, 0, false},
    };
    for (const Case& c : cases) {
        doko.seriesEndRule = schaf.seriesEndRule = c.rule;
        doko.seriesGames = schaf.seriesGames = 24;
        doko.seriesPoints = schaf.seriesPoints = 100;
        server.Block().sessionKind = c.sessionKind;
        head.count = c.count;
        head.totals[2] = c.topTotal;
        EXPECT_EQ(server.IsSeriesEndReached(list, c.game), c.ended)
            << "game " << c.game << " rule " << c.rule << " kind " << c.sessionKind;
    }
    DisposeHandle(list);
}

TEST(IsSeriesEndReached, GameZeroEndsAPairingByThePreferencesRuleAtASingleTable) {
    Preferences preferences;
    preferences.SetDefaults();
    PreferencesImage& d = preferences.data;
    d.seriesLowerLimit = -50;
    d.seriesGameLimit = 12;
    d.seriesPointTarget = 100;
    GameServer server;
    server.Init(nullptr, &preferences);
    Handle list = NewScoreList();
    ScoreListHead& head = ScoreHead(list);
    struct Case {
        int32_t rule;
        int16_t sessionKind;
        int32_t count;
        int32_t total;
        bool ended;
    };
    // Rule 2 ends at or below the lower limit, so -50 ends the series and -49 does not. Rules 1
    // and 16 set no end, whatever the count or total.
    const Case cases[] = {
        {2, 1, 1, -50, true},
        {2, 1, 1, -49, false},
        {4, 1, 1, 100, true},
        {4, 1, 1, 99, false},
        {8, 1, 12, 0, true},
        {8, 1, 11, 0, false},
        {1, 1, 99, 999, false},
        {16, 1, 99, -999, false},
        // Only a single table ends by it; a league counts its games per pairing.
        {8, 2, 99, 0, false},
        {4, 8, 1, 999, false},
    };
    for (const Case& c : cases) {
        d.skatSeriesEndRule = c.rule;
        server.Block().sessionKind = c.sessionKind;
        // With 99 games in the list this limit is long passed, yet kind 2 must still answer false
        // for game 0.
        server.Block().gamesPerPairing = 1;
        head.count = c.count;
        head.totals[1] = c.total;
        EXPECT_EQ(server.IsSeriesEndReached(list, 0), c.ended)
            << "rule " << c.rule << " kind " << c.sessionKind << " total " << c.total;
    }
    DisposeHandle(list);
}

TEST(Stakes, AtTheEndOfASeriesTheOrganizerPaysTheFirstPlace) {
    ScopedProgramFlags flags(true, false);
    SessionTable t;
    auto* server = new GameServer;
    server->BindRules(&t.rules, nullptr);
    server->Init(nullptr, &t.preferences);
    server->SetGameKind(kOrganizerDoppelkopf);
    gGameServer = server;
    // One game is both the length of the series and the count in the list, so the series is
    // already at its end when the stakes are settled.
    t.rules.seriesEndRule = 8;
    t.rules.seriesGames = 1;
    ScoreHead(t.game.ScoreList()).count = 1;
    t.game.SetTableMode(1);
    EXPECT_TRUE(t.game.SettleStakes(0, 50, false));
    EXPECT_EQ(t.preferences.data.capitalUnits, 1005);
    // The global is cleared before the delete, so that it does not keep pointing at a destroyed
    // server.
    gGameServer = nullptr;
    delete server;
}

}  // namespace
