// The tally of the computer-only pairings when a game day changes: whole
// simulated games booked with the standings, a pairing that a table had begun
// played on to its end, deals scored without tricks, and the reports of a
// simulated table kept in the log instead of a box.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "doko/doko_session.h"
#include "doko/score_list.h"
#include "doko/testing/score_lists.h"
#include "organizer/testing/organizer_test.h"
#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"

namespace {

// The organizer's own simulation, with each list it plays kept for the test.
class RecordingTallyServer final : public TournamentServer {
public:
    bool SimulateFourSeatGames(const int styles[4], int games, std::vector<uint8_t>& list) override {
        const bool done = TournamentServer::SimulateFourSeatGames(styles, games, list);
        lists.push_back(list);
        return done;
    }
    std::vector<std::vector<uint8_t>> lists;  // in the order the tally plays the pairings
};

class Tally : public OrganizerTest {
protected:
    Tally() {
        auto* recording = new RecordingTallyServer;
        server.reset(recording);
        simulated = recording;
        server->BindRules(&rules, nullptr);
        server->Init(nullptr, &preferences);
        server->SetGameKind(kOrganizerDoppelkopf);
        server->SetHost(&host);
    }
    // The pairing keeps the head of the games played for it: their totals, nothing else.
    static void ExpectTalliedHead(const Pairing& p, const std::vector<uint8_t>& games) {
        ASSERT_EQ(p.result.size(), size_t(kScoreListHeadSize));
        EXPECT_EQ(ScoreCount(p.result.data()), 0);
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(ScoreHead(p.result.data()).totals[s], ScoreHead(games.data()).totals[s]) << s;
            EXPECT_EQ(ScoreHead(p.result.data()).won[s], 0) << s;
            EXPECT_EQ(ScoreHead(p.result.data()).lost[s], 0) << s;
        }
    }
    // A league that nobody plays in person: every pairing is tallied.
    void StartLeague(int participants, int games) {
        preferences.data.sessionKind = kKindLeague;
        preferences.data.leagueParticipants = int16_t(participants);
        preferences.data.option1590 = int16_t(games);
        server->StartSession();
        server->RefreshParticipants(true);
    }
    std::vector<const Pairing*> PairingsOfDay(int day) const {
        std::vector<const Pairing*> found;
        for (const Pairing& p : server->Pairings())
            if (p.day == day)
                found.push_back(&p);
        return found;
    }
    RecordingTallyServer* simulated = nullptr;
};

TEST_F(Tally, ADayBooksEachPairingWithExactlyItsGamesAndSortsTheStandings) {
    StartLeague(9, 2);
    ASSERT_TRUE(server->Tables().empty());
    // Two days in a row: the simulated table's session serves both.
    for (int day : {1, 2}) {
        simulated->lists.clear();
        server->TallyMissingGames(day);
        const std::vector<const Pairing*> pairings = PairingsOfDay(day);
        ASSERT_FALSE(pairings.empty());
        ASSERT_EQ(simulated->lists.size(), pairings.size());
        for (size_t i = 0; i < pairings.size(); ++i) {
            const std::vector<uint8_t>& games = simulated->lists[i];
            ASSERT_TRUE(pairings[i]->Played()) << day;
            ASSERT_EQ(ScoreCount(games.data()), 2) << day;
            EXPECT_TRUE(ScoreListTotalsAgree(games.data())) << day;
            ExpectTalliedHead(*pairings[i], games);
        }
    }
    const std::vector<StandingsEntry>& standings = server->Standings();
    for (size_t i = 1; i < standings.size(); ++i)
        EXPECT_LE(standings[i].rank, standings[i - 1].rank + 1) << i;
    int booked = 0;
    for (const StandingsEntry& e : standings) booked += e.games;
    EXPECT_EQ(booked, 4 * int(PairingsOfDay(1).size() + PairingsOfDay(2).size()));
    for (size_t i = 1; i < standings.size(); ++i)
        EXPECT_GE(standings[i - 1].pointsByTotals, standings[i].pointsByTotals) << i;
    EXPECT_TRUE(alerts.sink.alerts.empty());
    EXPECT_TRUE(host.reports.empty()) << host.reports[0];
}

TEST_F(Tally, APairingATableHadBegunKeepsItsGamesAndIsPlayedOnToItsEnd) {
    StartLeague(9, 3);
    Pairing& begun = server->Pairings()[0];
    const std::vector<uint8_t> partial = ScoreListOf({{5, -5, 5, -5}});
    begun.result = partial;
    server->TallyMissingGames(begun.day);
    ASSERT_TRUE(begun.Played());
    ASSERT_FALSE(simulated->lists.empty());
    const std::vector<uint8_t>& games = simulated->lists[0];
    ASSERT_EQ(ScoreCount(games.data()), 3);
    EXPECT_TRUE(ScoreListTotalsAgree(games.data()));
    ExpectTalliedHead(begun, games);
    const GameResult& first = ScoreEntry(games.data(), 0);
    EXPECT_EQ(std::vector<int>(std::begin(first.values), std::end(first.values)),
              (std::vector<int>{5, -5, 5, -5}));
}

TEST_F(Tally, AThrownInDealIsScoredWithoutATrick) {
    // Every hand may throw in: a deal that no solo claims ends in the round's throw-in.
    rules.throwInRule = 1;
    rules.throwInNines = 0;
    rules.throwInKings = 0;
    rules.throwInCombination = 0;
    StartLeague(4, 6);
    server->TallyMissingGames(1);
    ASSERT_TRUE(server->Pairings()[0].Played());
    ASSERT_EQ(simulated->lists.size(), 1u);
    const std::vector<uint8_t>& games = simulated->lists[0];
    ASSERT_EQ(ScoreCount(games.data()), 6);
    int thrownIn = 0;
    for (int g = 0; g < 6; ++g) {
        const GameResult& entry = ScoreEntry(games.data(), g);
        if ((entry.gameKind & kThrowInFlag) == 0)
            continue;
        ++thrownIn;
        for (int s = 0; s < 4; ++s) EXPECT_EQ(entry.seatPoints[s], 0) << g << " " << s;
    }
    EXPECT_GT(thrownIn, 0);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// A session whose reservation round ends in a state the settlement does not know.
class UnknownRoundSession final : public DokoSession {
public:
    int NextReservationStep(int) override {
        State().reservationState = 2;
        return 0;
    }
};

TEST_F(Tally, AnUnknownStateOfTheRoundIsOneReportInTheLogAndNoBox) {
    StartLeague(4, 1);
    auto session = std::make_unique<UnknownRoundSession>();
    session->CreateComputerPlayer(&preferences, &rules, false, true);
    session->ResetScoreList();
    server->SetSimulationSession(std::move(session));
    server->TallyMissingGames(1);
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_NE(host.reports[0].find("Reservation round"), std::string::npos) << host.reports[0];
    // The game that could not be played is not booked as one.
    EXPECT_EQ(ScoreCount(server->Pairings()[0].result.data()), 0);
}

TEST_F(Tally, TheLeagueWinnersWithTheUserOutsideTheStandingsGiveItNoPlace) {
    StartLeague(5, 1);
    server->TallyMissingGames(1);
    const TournamentServer::Winners league = server->FindWinners(false);
    EXPECT_EQ(league.ownPlace, -1);
    ASSERT_GE(server->Standings().size(), 3u);
    const auto& entries = server->Participants().entries;
    for (size_t place = 0; place < 3; ++place) {
        const int participant = server->Standings()[place].participant;
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const Participant& e) { return e.number == participant; });
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(league.names[place], entry->Name()) << place;
    }
}

TEST_F(Tally, TheCupWinnersPlaceIsFoundByTheUsersNumberNotItsName) {
    preferences.data.sessionKind = kKindChampionship;
    preferences.data.leagueParticipants = 8;
    server->StartSession();
    ASSERT_TRUE(server->LogOnUser());
    server->RefreshParticipants(true);
    // A cup's final where a computer participant bears the user's name.
    Pairing& last = server->Pairings().back();
    last.seats = {5, 0, 6, 7};
    last.pointsByTotals = {3, 0, 2, 1};
    last.pointsByList = last.pointsByTotals;
    const auto& entries = server->Participants().entries;
    const auto five = std::find_if(entries.begin(), entries.end(), [](const Participant& e) { return e.number == 5; });
    ASSERT_NE(five, entries.end());
    const std::string namesake = five->Name();
    preferences.SetPlayerName(0, namesake.c_str());
    const TournamentServer::Winners cup = server->FindWinners(true);
    EXPECT_EQ(cup.names[0], namesake);
    EXPECT_EQ(cup.ownPlace, -1) << "the user came fourth";
    last.pointsByTotals = {1, 3, 2, 0};
    last.pointsByList = last.pointsByTotals;
    EXPECT_EQ(server->FindWinners(true).ownPlace, 0);
}

}  // namespace
