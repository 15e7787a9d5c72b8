// The organizer's three-seat tables: Skat hands stepped through the bidding
// dialogue, the declaration, the tricks and the game end, and the pairings
// no live participant plays simulated at the change of the game day.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_bidding.h"
#include "skat/skat_cards.h"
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

// What the user's view hears at a three-seat table.
class Listener final : public TableClient {
public:
    struct Word {
        int seat, code;
        bool operator==(const Word&) const = default;
    };
    void OnDeal(const DealNotice&) override { ++deals; }
    void OnSeatEvent(int, int, int) override {}
    void OnGameFixed(const GameNotice&) override {}
    void OnBid(int seat, int code) override { words.push_back({seat, code}); }
    void OnDeclaration(int game, int, int card2, int declarer) override {
        declarations.push_back({declarer, card2 == -1 ? 0 : game});
    }
    void OnCardPlayed(int, int) override {}
    void OnLeadingSeat(int) override {}
    void OnSeatGaveUp(int, bool) override {}
    void OnGameResult(const ResultNotice&) override {}
    void OnContinue() override {}
    void OnRefresh() override {}
    void OnLeave(int seat) override {
        if (leave)
            leave(seat);
    }
    void OnMessage(int, int) override {}
    TrickCheck TrickSeen() override { return {}; }
    GameCheck GameSeen() override { return {}; }

    int deals = 0;
    std::function<void(int seat)> leave;
    std::vector<Word> words;
    std::vector<Word> declarations;  // declarer, game (0 while choosing)
};

// A league of six at three seats with the user's view at its table.
struct SkatLeague {
    // remoteName: a player at another computer logs on after the user.
    explicit SkatLeague(bool userPlays = true, int games = 2, const char* remoteName = nullptr) {
        preferences.SetDefaults();
        DokoSettings::SetDefaults(rules);
        server.reset(CreateGameServer(nullptr, &preferences, &rules, nullptr));
        gGameServer = nullptr;
        server->SetHost(&host);
        server->SetGameKind(kOrganizerSkat);
        preferences.data.sessionKind = kSessionLeague;
        preferences.data.leagueParticipants = 6;
        preferences.data.option1590 = int16_t(games);  // games per pairing
        server->StartSession();
        EXPECT_TRUE(server->LogOnUser());
        if (remoteName != nullptr) {
            EXPECT_EQ(server->LogOnLocal(remoteName, remote, false, 4711, true), LogOnResult::Success);
        }
        if (userPlays)
            server->AttachClient(&view);
        server->RefreshParticipants(true);
    }
    ServerTable& Table() {
        const int index = server->FindTableOfParticipant(0);
        EXPECT_GE(index, 0);
        return *server->Tables()[size_t(index)];
    }
    int OwnSeat() { return server->SeatOfParticipant(0); }

    ScopedRecordingAlerts alerts;
    Preferences preferences;
    DokoSettings rules{};
    QuietHost host;
    Listener view;
    std::unique_ptr<TournamentServer> server;
    int remote = -1;
};

TEST(OrganizerSkat, ALeagueOfSixAtThreeSeatsRunsTwoGameDaysAndBooksThem) {
    SeedRandom(20261218);
    SkatLeague league(false, 3);
    std::unique_ptr<TournamentServer>& server = league.server;
    const ScopedRecordingAlerts& alerts = league.alerts;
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

// A live seat's word and the computer seat's answer, as the user hears them.
TEST(OrganizerSkat, ALiveSeatsBidIsAnsweredAtOnceByTheComputerSeatItBidsTo) {
    using Word = Listener::Word;
    struct Case {
        const char* what;
        int code, bid, limit;  // the live seat's code, the bid before it, the other seat's limit
        std::vector<Word> heard;
        int bidAfter;
        bool otherPasses, waits;
    };
    const Case cases[] = {
        {"a hold against a limit at the bid: the computer passes", kBidHolds, 20, 20, {{1, 17}}, 20, true, false},
        {"a hold against a higher limit: the computer bids on", kBidHolds, 20, 23, {{1, 22}}, 22, false, true},
        {"18 against a listener whose limit is 18: held", 18, 17, 18, {{1, 14}}, 18, false, false},
        {"20 against a listener whose limit is 18: passed", 20, 18, 18, {{1, 16}}, 20, true, false},
        {"the live seat passes: no answer", kBidListenerPasses, 20, 30, {}, 20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkatLeague league;
        ServerTable& table = league.Table();
        ASSERT_EQ(table.state, TableState::Reservations);
        const int own = league.OwnSeat();
        const int other = (own + 1) % 3;
        SkatSession& session = *table.skat;
        session.SetCurrentBid(c.bid);
        session.Record().bidLimits[other] = int16_t(c.limit);
        table.bidding.passed = {};
        league.view.words.clear();
        ASSERT_TRUE(league.server->RelayBid(0, 1, c.code));
        EXPECT_EQ(league.view.words, c.heard);
        EXPECT_EQ(session.CurrentBid(), c.bidAfter);
        EXPECT_EQ(table.bidding.passed[size_t(other)] != 0, c.otherPasses);
        EXPECT_EQ(table.bidding.passed[size_t(own)] != 0, c.code == kBidListenerPasses);
        EXPECT_EQ(table.waiting != 0, c.waits);
    }
    SkatLeague league;
    ServerTable& table = league.Table();
    table.waiting = 1;
    const int bid = table.skat->CurrentBid();
    for (int refused : {13, 0, -1})
        EXPECT_FALSE(league.server->RelayBid(0, 1, refused)) << refused;
    EXPECT_FALSE(league.server->RelayBid(0, 3, 18)) << "no seat three places on";
    EXPECT_EQ(table.waiting, 1) << "a code below 14 changes nothing, not even the waiting";
    EXPECT_EQ(table.skat->CurrentBid(), bid);
    EXPECT_TRUE(league.view.words.empty());
}

// A deal all pass is played on by the preferences' word at image 1560; the
// word beside it (Ramsch at a table of one's own) has no say here.
TEST(OrganizerSkat, ADealAllPassIsPlayedOnOrBookedByTheOrganizersWord) {
    for (const bool playOn : {false, true}) {
        SCOPED_TRACE(playOn ? "played on" : "booked as passed");
        SkatLeague league(false);
        league.preferences.data.skatPlayOnAllPassed = playOn ? 1 : 0;
        league.preferences.data.skatPlayRamsch = playOn ? 0 : 1;
        ServerTable& table = league.Table();
        ComputerTakesTheUsersSeat(*league.server);
        table.skat->Record().bidLimits[0] = table.skat->Record().bidLimits[1] = table.skat->Record().bidLimits[2] = 0;
        for (int tick = 0; tick < 20 && table.state <= TableState::GameFixed; ++tick) league.server->Tick();
        if (playOn) {
            EXPECT_EQ(table.state, TableState::CardPlay);
            EXPECT_EQ(table.skat->GetDeclarerSeat(), 0) << "seat 0 plays the deal on";
            EXPECT_EQ(table.skat->GetGameCode(), kCodeRamsch);
        } else {
            EXPECT_EQ(table.state, TableState::GameEnd);
            EXPECT_EQ(table.noGame, 1);
        }
    }
}

// The user declares at its table; the computer seats hear the game, and a
// claim that plays on only marks the claim.
TEST(OrganizerSkat, ALiveDeclarersGameStartsTheCardPlayAndItsClaimsReachTheTable) {
    SkatLeague league;
    ServerTable& table = league.Table();
    const int own = league.OwnSeat();
    SkatSession& session = *table.skat;
    // The user won the bidding at 18.
    table.bidding.passed = {1, 1, 1};
    table.bidding.passed[size_t(own)] = 0;
    table.bidding.waiting = table.waiting = 0;
    session.SetCurrentBid(18);
    session.Record().bidLimits[own] = 18;
    for (int tick = 0; tick < 10 && (table.state != TableState::GameFixed || table.waiting == 0); ++tick)
        league.server->Tick();
    ASSERT_EQ(table.state, TableState::GameFixed);
    EXPECT_EQ(table.waiting, 1) << "the table waits for the declaration";
    EXPECT_FALSE(league.server->ApplyDeclaration(0, 1 | 2, 0, 0)) << "two trump suits are no game";
    EXPECT_FALSE(league.server->ApplyDeclaration(1, kCodeGrand, 0, 0)) << "not this participant's game";
    ASSERT_TRUE(league.server->ApplyDeclaration(0, kCodeGrand | kCodeHand, 0, 0));
    EXPECT_EQ(table.state, TableState::CardPlay);
    EXPECT_EQ(session.GetGameCode(), kCodeGrand | kCodeHand);
    EXPECT_TRUE(session.IsHandGame());
    EXPECT_EQ(session.GetDeclarerSeat(), own);

    league.server->HandleRequest(0, 1, 1);
    EXPECT_EQ(session.Record().claim.seat, own) << "the claim is marked";
    EXPECT_EQ(table.state, TableState::CardPlay) << "and play goes on";
    league.server->HandleRequest(0, 1, 0);
    EXPECT_EQ(table.state, TableState::GameEnd) << "a secure claim ends the game";
    for (int tick = 0; tick < 6 && session.Record().resultEntered == 0; ++tick) league.server->Tick();
    EXPECT_EQ(session.Record().resultEntered, 1);
    EXPECT_GT(ReadSkatScoreEntry(session.ScoreRecord(), 0).values[own], 0) << "the rest went to the declarer";
}

// A player who leaves a Skat table in mid-game concedes the rest of it: the
// seat still at the table is told of a game already given away.
TEST(OrganizerSkat, ASeatThatLeavesInMidGameConcedesTheRest) {
    SkatLeague league(true, 2, "Remo");
    ServerTable& table = league.Table();
    const int own = league.OwnSeat();
    const int other = (own + 1) % 3;
    // The player at another computer sits next to the user.
    const int remote = league.remote;
    ASSERT_GE(remote, 0);
    table.participants[size_t(other)] = int16_t(remote);
    table.computer[size_t(other)] = 0;
    // The user plays a grand hand, won at 18.
    table.bidding.passed = {1, 1, 1};
    table.bidding.passed[size_t(own)] = 0;
    table.bidding.waiting = table.waiting = 0;
    table.skat->SetCurrentBid(18);
    table.skat->Record().bidLimits[own] = 18;
    for (int tick = 0; tick < 10 && (table.state != TableState::GameFixed || table.waiting == 0); ++tick)
        league.server->Tick();
    ASSERT_TRUE(league.server->ApplyDeclaration(0, kCodeGrand | kCodeHand, 0, 0));
    ASSERT_EQ(table.state, TableState::CardPlay);
    int told = -1, declarersPoints = -1;
    league.view.leave = [&](int seat) {
        told = seat;
        declarersPoints = table.skat->Analysis().points[0];
    };
    league.server->RemoveFromTable(remote);
    EXPECT_EQ(told, (other - own + 3) % 3);
    EXPECT_EQ(declarersPoints, 120) << "the defender who left gave the declarer the rest";
    EXPECT_LT(league.server->FindTableOfParticipant(0), 0) << "the table is closed";
}

}  // namespace
