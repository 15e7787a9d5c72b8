// The Skat table as the live seat of this program's organizer: a league at
// three seats played through the view only, as a player plays it, with the
// table's own session keeping the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "doko/program_flags.h"
#include "doko/rules_records.h"
#include "organizer/testing/fake_host.h"
#include "organizer/testing/saved_block.h"
#include "organizer/tournament_server.h"
#include "shell/shell_state.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"
#include "toolbox/random.h"
#include "views/testing/skat_table_fixture.h"

namespace {

// The organizer of a league of six at three seats, games per pairing each,
// with the fixture's table as the user's live seat.
class SkatLeague {
public:
    SkatLeague(SkatTableFixture& t, int games) : t_(t) {
        BindProgramFlags(&gStoryMode, &gOrganizerRunning);
        PreferencesImage& d = t.preferences.data;
        d.sessionKind = kSessionLeague;
        d.leagueParticipants = 6;
        d.option1590 = int16_t(games);  // games per pairing
        d.stakePerPoint = 0;
        server = Make();
        gOrganizerRunning = 1;
        server->StartSession();
        EXPECT_TRUE(server->LogOnUser());
        server->AttachClient(t.view.get());
        server->RefreshParticipants(true);
    }
    ~SkatLeague() {
        server.reset();
        gGameServer = nullptr;
        gOrganizerRunning = 0;
        BindProgramFlags(nullptr, nullptr);
    }
    SkatLeague(const SkatLeague&) = delete;
    SkatLeague& operator=(const SkatLeague&) = delete;

    std::unique_ptr<TournamentServer> Make() {
        std::unique_ptr<TournamentServer> made(CreateGameServer(nullptr, &t_.preferences, gDokoSettings, nullptr));
        made->SetHost(&host);
        made->SetGameKind(kOrganizerSkat);
        return made;
    }
    // The user's table; null while it sits at none.
    const ServerTable* Table() const {
        const int index = server->FindTableOfParticipant(server->OwnParticipant());
        return index < 0 ? nullptr : server->Tables()[size_t(index)].get();
    }

    FakeHost host;
    std::unique_ptr<TournamentServer> server;

private:
    SkatTableFixture& t_;
};

// What the player did, counted by what reached the table.
struct Played {
    int bids = 0, declarations = 0, cards = 0, claims = 0, contras = 0, games = 0;
};

// The hand place of a card the human may play now; 0 for none.
int PlayablePlace(SkatTableFixture& t) {
    uint8_t legal[12] = {};
    const int n = t.session.LegalCards(0, legal);
    for (int place = 1; place <= kSkatHandPlaces; ++place)
        if (std::find(legal, legal + n, uint8_t(t.view->HandCard(place))) != legal + n)
            return place;
    return 0;
}

int ComboEntryOf(SkatTableFixture& t, const char* text) {
    const std::vector<std::string>& entries = t.Item(kSkatItemGameCombo).entries;
    return int(std::find(entries.begin(), entries.end(), text) - entries.begin()) + 1;  // the port counts from 1
}

// The player's next move at the table, as a player makes it: bids up to
// `upTo`, a grand with the skat laid away when he wins, his cards, and a
// claim once the declarer has taken the first eight tricks' worth.
bool Move(SkatTableFixture& t, const ServerTable& table, int upTo, bool claim, Played& played) {
    SkatTableView& view = *t.view;
    switch (view.Phase()) {
    case kSkatPhaseBidding: {
        if (t.Usable(kSkatItemTakeSkat)) {
            view.OnCommand(kSkatItemTakeSkat);
            return true;
        }
        const int bid = t.session.CurrentBid();
        if (t.Usable(kSkatItemBid) || t.Usable(kSkatItemHold)) {
            const bool on = gSkatBidLadder.NextAbove(bid) != 0 && gSkatBidLadder.NextAbove(bid) <= upTo;
            view.OnCommand(!on ? kSkatItemPass : t.Usable(kSkatItemBid) ? kSkatItemBid : kSkatItemHold);
            ++played.bids;
            return true;
        }
        return false;
    }
    case kSkatPhaseDeclaration:
        view.HandleCardClick(kHitSkatFirst, true, true);
        view.HandleCardClick(kHitSkatSecond, true, true);
        t.Item(kSkatItemGameCombo).selection = ComboEntryOf(t, "Grand");
        view.OnCommand(kSkatItemDeclare);
        EXPECT_EQ(view.Phase(), kSkatPhasePlay);
        ++played.declarations;
        return true;
    case kSkatPhasePlay:
        if (view.TrickAwaitsPutAway()) {
            view.OnCommand(kSkatItemPutAway);
            return true;
        }
        if (claim && t.session.Declarer() == 0 && t.session.GetTrickNumber() >= 9 &&
            t.session.Record().claim.pending == 0 && view.HumansTurn() && t.session.Analysis().leader == 0) {
            view.OnCommand(kSkatMenuClaim);
            EXPECT_TRUE(table.skat->Record().claim.seat >= 0 || table.state == TableState::GameEnd)
                << "the claim reached the table";
            ++played.claims;
            return true;
        }
        if (view.HumansTurn() && table.state == TableState::CardPlay && table.waiting != 0) {
            const int place = PlayablePlace(t);
            EXPECT_NE(place, 0);
            view.HandleCardClick(place, true, true);
            ++played.cards;
            return true;
        }
        return false;
    case kSkatPhaseGameOver:
        if (t.Usable(kSkatItemStart)) {
            // The result is the table's, seen from the user's seat.
            const int own = int(std::find(table.participants.begin(), table.participants.end(), 0) -
                                table.participants.begin());
            const SkatScoreHead seen = ReadSkatScoreHead(t.session.ScoreRecord());
            const SkatScoreHead kept = ReadSkatScoreHead(table.skat->ScoreRecord());
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(seen.totals[k], kept.totals[(own + k) % 3]) << "seat " << k << " game " << played.games;
            view.OnCommand(kSkatItemStart);
            ++played.games;
            return true;
        }
        return false;
    default: return false;
    }
}

// Plays on until the own table has booked `pairings` more pairings: the
// player bids on in every other game and passes at once in the others.
void PlayPairings(SkatTableFixture& t, SkatLeague& league, int pairings, Played& played, bool claim) {
    int booked = 0;
    int lastPairing = league.Table() != nullptr ? league.Table()->pairing : -1;
    for (int step = 0; step < 20000 && booked < pairings; ++step) {
        league.server->Tick();
        const ServerTable* table = league.Table();
        if (table == nullptr)
            continue;
        if (table->pairing != lastPairing) {
            ++booked;
            lastPairing = table->pairing;
            if (booked == pairings)
                break;
        }
        Move(t, *table, played.games % 2 == 0 ? 48 : 0, claim, played);
        // The view shows the table's own game: its scores are the table's,
        // seen from the user's seat.
        ASSERT_TRUE(t.alerts.sink.alerts.empty() || t.alerts.sink.alerts.back().index != 0)
            << t.alerts.sink.alerts.back().text;
    }
    ASSERT_EQ(booked, pairings);
}

TEST(SkatOrganizerTable, ALeagueAtThreeSeatsIsPlayedThroughTheViewAndItsSavesPlayOn) {
    SkatTableFixture t;
    t.OpenTable();
    SkatLeague league(t, 2);
    ASSERT_EQ(league.server->OwnParticipant(), 0);
    const ServerTable* table = league.Table();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->skat, nullptr);
    EXPECT_EQ(t.view->Phase(), kSkatPhaseBidding);
    EXPECT_TRUE(t.session.IsPlayBlocked(0));
    // Dealt by the table: the user's hand and the skat are the table's.
    const int own = int(std::find(table->participants.begin(), table->participants.end(), 0) -
                        table->participants.begin());
    ASSERT_LT(own, 3);
    EXPECT_TRUE(std::equal(t.session.DealtCards(), t.session.DealtCards() + 10,
                           table->skat->DealtCards() + own * 10));

    Played played;
    const int day = league.server->Block().gameDay;
    PlayPairings(t, league, 2, played, true);
    EXPECT_GE(league.server->Block().gameDay, day + 2) << "two game days booked";
    std::printf("bids %d decl %d cards %d claims %d games %d day %d alerts %zu\n", played.bids, played.declarations,
                played.cards, played.claims, played.games, league.server->Block().gameDay, t.alerts.sink.alerts.size());
    for (const AlertRequest& a : t.alerts.sink.alerts) std::printf("alert %d %d %s\n", a.list, a.index, a.text.c_str());
    EXPECT_GT(played.bids, 0);
    EXPECT_GT(played.declarations, 0);
    EXPECT_GT(played.cards, 0);
    int booked = 0;
    for (const Pairing& p : league.server->Pairings())
        if (p.Played() && std::find(p.seats.begin(), p.seats.begin() + 3, 0) != p.seats.begin() + 3)
            ++booked;
    EXPECT_EQ(booked, 2);

    // Saved after a game of the next pairing, opened again: the table deals
    // again and the pairing is played on to its end.
    for (int step = 0; step < 2000 && (t.view->Phase() != kSkatPhaseGameOver || !t.Usable(kSkatItemStart)); ++step) {
        league.server->Tick();
        ASSERT_NE(league.Table(), nullptr);
        Move(t, *league.Table(), 0, false, played);
    }
    ASSERT_EQ(SkatScoreCount(league.Table()->skat->ScoreRecord()), 1);
    league.server->CollectTableResults();
    const std::vector<uint8_t> saved = SavedBlock(*league.server);
    ASSERT_FALSE(saved.empty());
    league.server = league.Make();
    ASSERT_EQ(LoadBlock(*league.server, saved), OrganizerLoadFault::None);
    league.server->AttachClient(t.view.get());
    ASSERT_NE(league.Table(), nullptr);
    EXPECT_EQ(SkatScoreCount(league.Table()->skat->ScoreRecord()), 1) << "the pairing keeps its game";
    EXPECT_EQ(t.view->Phase(), kSkatPhaseBidding);
    const int reopened = league.Table()->pairing;
    played.games = 1;
    PlayPairings(t, league, 1, played, false);
    EXPECT_TRUE(league.server->Pairings()[size_t(reopened)].Played());
    EXPECT_EQ(SkatScoreCount(league.server->Pairings()[size_t(reopened)].result.data()), 2);
}

}  // namespace
