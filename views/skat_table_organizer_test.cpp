// The Skat table as the live seat of this program's organizer: a league at
// three seats played through the view only, as a player plays it, with the
// table's own session keeping the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "doko/program_flags.h"
#include "organizer/testing/fake_host.h"
#include "organizer/remote_link.h"
#include "organizer/testing/saved_block.h"
#include "organizer/tournament_server.h"
#include "program/program_state.h"
#include "records/rules_records.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/waits.h"
#include "views/menu_states.h"
#include "views/pub_tables.h"
#include "views/reception_view.h"
#include "views/testing/skat_table_fixture.h"

namespace {

// The organizer of a league of six at three seats, games per pairing each,
// with the fixture's table as the user's live seat.
class SkatLeague {
public:
    // turn: every pairing's seats are turned so far, the user's table seat
    // with them. timerInWaits: the timer steps the organizer inside every
    // wait of the view, as it does in the program's waits that pump messages.
    SkatLeague(SkatTableFixture& t, int games, int turn, int16_t kind = kSessionLeague, int participants = 6,
               bool timerInWaits = false)
        : t_(t) {
        BindProgramFlags(&gStoryMode, &gOrganizerRunning);
        if (timerInWaits)
            t.services.duringWait = [this] {
                // A wait that pumps messages sees the 400 ms timer once, and
                // once more every 24 ticks after.
                const uint32_t ticks = t_.services.waits.back();
                if (ticks < kPumpingWaitThreshold)
                    return;
                const bool before = host.waitRunning;
                host.waitRunning = true;
                ++gWaitDepth;
                for (uint32_t n = 0; n <= (ticks - kPumpingWaitAllowance) / 24 && server != nullptr; ++n)
                    server->Tick();
                --gWaitDepth;
                host.waitRunning = before;
            };
        PreferencesImage& d = t.preferences.data;
        d.sessionKind = kind;
        d.leagueParticipants = participants;
        d.option1590 = int16_t(games);  // games per pairing
        d.stakePerPoint = 0;
        t.services.organizerKind = kind;  // as the program's services read it from the organizer
        d.skat.contra = 1;
        d.skat.contraWithoutBid = 1;
        server = Make();
        gOrganizerRunning = 1;
        server->StartSession();
        for (Pairing& p : server->Pairings()) {
            const std::array<int16_t, 4> before = p.seats;
            for (int k = 0; k < 3; ++k) p.seats[size_t((k + turn) % 3)] = before[size_t(k)];
        }
        EXPECT_TRUE(server->LogOnUser());
        server->AttachClient(t.view.get());
        server->RefreshParticipants(true);
    }
    ~SkatLeague() {
        t_.services.duringWait = nullptr;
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

// What the player did, counted when it reached the table.
struct Played {
    int bids = 0, declarations = 0, hands = 0, cards = 0, claims = 0, contras = 0, giveUps = 0, games = 0;
};

// How the player goes about a game.
enum class Way {
    Declares,  // bids to 48, takes the skat up, lays it away again, plays a grand and claims the rest late
    LaysAwayHandCards,  // declares so too, laying away the first two cards of his hand
    Defends,   // passes at once and says Contra when he may
    GivesUp,   // bids to 48, takes the skat up and gives the game up before naming it
    PlaysHand,  // bids to 48 and plays a grand hand
    Passes,     // passes at every word, also when the others passed before him
};

int ComboEntryOf(SkatTableFixture& t, const char* text) {
    const std::vector<std::string>& entries = t.Item(kSkatItemGameCombo).entries;
    return int(std::find(entries.begin(), entries.end(), text) - entries.begin()) + 1;  // the port counts from 1
}

bool MenuOn(SkatTableFixture& t, int id) {
    MenuStates menus;
    t.view->UpdateMenus(menus);
    return menus.Enabled(id) == 1;
}

int OwnSeat(const ServerTable& table) {
    return int(std::find(table.participants.begin(), table.participants.end(), 0) - table.participants.begin());
}

// The name the organizer lists for whoever sits at the view's seat.
std::string SeatedName(const SkatLeague& league, int seat) {
    const ServerTable& table = *league.Table();
    return league.server->ListedName(table.participants[size_t((OwnSeat(table) + seat) % 3)]);
}

// Profile names for the other seats that no participant of a league bears.
void GiveTheProfileOwnNames(SkatTableFixture& t) {
    t.preferences.SetPlayerName(1, "Profile Left");
    t.preferences.SetPlayerName(2, "Profile Right");
}

bool NamesTheProfile(const std::string& text) {
    return text.find("Profile") != std::string::npos;
}

// The player's next move at the table, as a player makes it with the
// table's buttons and menus; false when there is nothing to do.
bool Move(SkatTableFixture& t, const ServerTable& table, Way way, Played& played) {
    SkatTableView& view = *t.view;
    const SkatSession& kept = *table.skat;
    const int own = OwnSeat(table);
    switch (view.Phase()) {
    case kSkatPhaseBidding: {
        if (t.Usable(kSkatItemTakeSkat) && !(way == Way::Passes && t.Usable(kSkatItemPass))) {
            view.OnCommand(way == Way::PlaysHand ? kSkatItemPlayHand : kSkatItemTakeSkat);
            return true;
        }
        if (!t.Usable(kSkatItemBid) && !t.Usable(kSkatItemHold) && !(way == Way::Passes && t.Usable(kSkatItemPass)))
            return false;
        const int next = gSkatBidLadder.NextAbove(t.session.CurrentBid());
        const bool on = way != Way::Defends && way != Way::Passes && next != 0 && next <= 48;
        view.OnCommand(!on ? kSkatItemPass : t.Usable(kSkatItemBid) ? kSkatItemBid : kSkatItemHold);
        if (!on) {
            EXPECT_FALSE(t.Usable(kSkatItemTakeSkat) || t.Usable(kSkatItemPlayHand)) << "who passed takes no skat";
        }
        ++played.bids;
        return true;
    }
    case kSkatPhaseDeclaration:
        if (way == Way::GivesUp) {
            view.OnCommand(kSkatMenuGiveUp);  // "Do you really want to give up the game?" Yes
            EXPECT_EQ(table.state, TableState::GameEnd) << "the give-up reached the table";
            ++played.giveUps;
            return true;
        }
        if (way == Way::LaysAwayHandCards) {
            view.HandleCardClick(1, true, true);
            view.HandleCardClick(2, true, true);
        } else if (way != Way::PlaysHand) {
            view.HandleCardClick(kHitSkatFirst, true, true);
            view.HandleCardClick(kHitSkatSecond, true, true);
        }
        t.Item(kSkatItemGameCombo).selection = ComboEntryOf(t, "Grand");
        view.OnCommand(way == Way::PlaysHand ? kSkatItemDeclareHand : kSkatItemDeclare);
        EXPECT_EQ(view.Phase(), kSkatPhasePlay);
        EXPECT_EQ(kept.GetGameCode(), way == Way::PlaysHand ? kCodeGrand | kCodeHand : kCodeGrand)
            << "the game reached the table";
        EXPECT_EQ(kept.Declarer(), own);
        ++played.declarations;
        played.hands += way == Way::PlaysHand ? 1 : 0;
        return true;
    case kSkatPhasePlay:
        if (way == Way::Defends && MenuOn(t, kSkatMenuContra) && t.session.Record().contra == 0) {
            view.OnCommand(kSkatMenuContra);  // "Do you really want to Contra?" Yes
            EXPECT_EQ(kept.Record().contra, 1) << "Contra reached the table";
            EXPECT_EQ(kept.Record().contraSeat, own);
            ++played.contras;
            return true;
        }
        if (way == Way::Declares && kept.Analysis().trickNumber >= 8 && MenuOn(t, kSkatMenuClaim)) {
            view.OnCommand(kSkatMenuClaim);  // "Are your remaining cards really secure?" Yes
            EXPECT_EQ(kept.Record().claim.seat == own || table.state == TableState::GameEnd, true)
                << "the claim reached the table";
            ++played.claims;
            return true;
        }
        if (view.TrickAwaitsPutAway()) {
            view.OnCommand(kSkatItemPutAway);
            return true;
        }
        if (view.HumansTurn() && table.state == TableState::CardPlay && table.waiting != 0) {
            const int place = t.PlayablePlace();
            EXPECT_NE(place, 0);
            const int card = view.HandCard(place);
            view.HandleCardClick(place, true, true);
            EXPECT_TRUE(kept.GetTrickCardOfSeat(own) == card || kept.Analysis().trickNumber > 1)
                << "the card reached the table";
            ++played.cards;
            return true;
        }
        return false;
    case kSkatPhaseGameOver:
        if (t.Usable(kSkatItemStart)) {
            // The result is the table's, seen from the user's seat.
            const SkatScoreHead seen = ReadSkatScoreHead(t.session.ScoreRecord());
            const SkatScoreHead booked = ReadSkatScoreHead(kept.ScoreRecord());
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(seen.totals[k], booked.totals[(own + k) % 3]) << "seat " << k << " game " << played.games;
            const SkatGameResult entry = ReadSkatScoreEntry(kept.ScoreRecord(), booked.count - 1);
            EXPECT_EQ(view.ResultFacts().won, entry.won != 0) << "the verdict is the table's";
            view.OnCommand(kSkatItemStart);
            ++played.games;
            return true;
        }
        return false;
    default: return false;
    }
}

constexpr Way kWays[] = {Way::Declares, Way::Defends, Way::GivesUp, Way::PlaysHand, Way::Defends};

// Plays on until the own table has booked `pairings` more pairings, each
// game of the player's in the next way.
void PlayPairings(SkatTableFixture& t, SkatLeague& league, int pairings, Played& played) {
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
        Move(t, *table, kWays[played.games % std::size(kWays)], played);
    }
    ASSERT_EQ(booked, pairings);
}

// Plays on, each game in the way given, until the pairing is booked; the pairing.
const Pairing& PlayUntilBooked(SkatTableFixture& t, SkatLeague& league, int pairing, Way way, Played& played) {
    for (int step = 0; step < 20000 && !league.server->Pairings()[size_t(pairing)].Played(); ++step) {
        league.server->Tick();
        if (const ServerTable* table = league.Table())
            Move(t, *table, way, played);
    }
    return league.server->Pairings()[size_t(pairing)];
}

// The user sits at the table's seat 0, and at seat 2: the view shows it at
// its own seat 0 either way.
TEST(SkatOrganizerTable, ALeagueAtThreeSeatsIsPlayedThroughTheViewAndItsSavesPlayOn) {
  for (const int turn : {0, 2}) {
    SCOPED_TRACE(turn);
    SkatTableFixture t;
    t.OpenTable();
    gGameStarted = 0;  // the table's first deal is the first game of this run
    gGameModified = 0;
    SkatLeague league(t, 4, turn);
    EXPECT_EQ(gGameStarted, 1) << "the deal starts the game";
    EXPECT_EQ(gGameModified, 1);
    ASSERT_EQ(league.server->OwnParticipant(), 0);
    const ServerTable* table = league.Table();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->skat, nullptr);
    EXPECT_EQ(t.view->Phase(), kSkatPhaseBidding);
    EXPECT_TRUE(t.session.IsPlayBlocked(0));
    EXPECT_FALSE(MenuOn(t, kSkatMenuManualDeal)) << "the table deals its own cards";
    // Dealt by the table: the user's hand and the skat are the table's.
    const int own = int(std::find(table->participants.begin(), table->participants.end(), 0) -
                        table->participants.begin());
    ASSERT_EQ(own, turn);
    EXPECT_TRUE(std::equal(t.session.DealtCards(), t.session.DealtCards() + 10,
                           table->skat->DealtCards() + own * 10));
    // The table names its other seats as the standings and the winners do.
    for (int k = 1; k < 3; ++k) {
        char name[kPlayerNameBuffer] = {};
        t.session.GetPlayerName(name, k);
        EXPECT_EQ(name, league.server->ListedName(table->participants[size_t((own + k) % 3)])) << k;
    }

    Played played;
    const int day = league.server->Block().gameDay;
    const std::string firstTitle = t.port.WindowTitle(kSkatTableWindow);
    PlayPairings(t, league, 2, played);
    EXPECT_GE(league.server->Block().gameDay, day + 2) << "two game days booked";
    EXPECT_NE(t.port.WindowTitle(kSkatTableWindow), firstTitle) << "the title names the game day";
    EXPECT_GT(played.bids, 0);
    EXPECT_GT(played.declarations, 0);
    EXPECT_GT(played.hands, 0);
    EXPECT_GT(played.cards, 0);
    EXPECT_GT(played.claims, 0);
    EXPECT_GT(played.contras, 0);
    EXPECT_GT(played.giveUps, 0);
    const auto ended = std::find_if(t.alerts.sink.alerts.begin(), t.alerts.sink.alerts.end(),
                                    [](const AlertRequest& a) { return a.list == 1501 && a.index == 104; });
    ASSERT_NE(ended, t.alerts.sink.alerts.end()) << "the pairing's end is told";
    EXPECT_EQ(ended->text, "This pairing has ended. If you want to play further, please request a new pairing.");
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
        Move(t, *league.Table(), Way::Defends, played);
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
    PlayPairings(t, league, 1, played);
    EXPECT_TRUE(league.server->Pairings()[size_t(reopened)].Played());
    EXPECT_EQ(SkatScoreCount(league.server->Pairings()[size_t(reopened)].result.data()), 4);
  }
}

// The organizer's first deal reaches the view outside any step of the table,
// and the view waits while it shows its deal (the dealer's name is read
// before the seats speak): the timer steps the table inside that wait, and
// its first words reach the view before the view has begun the bidding.
// Whichever seat deals, the player's word comes when the table waits for
// it, on the bid the table holds.
TEST(SkatOrganizerTable, ThePlayersWordComesAlsoWhenTheTableSpeaksWhileTheDealIsShown) {
    std::vector<int> dealers;
    for (const int turn : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "turn " << turn);
        SeedRandom(1);
        SkatTableFixture t;
        t.OpenTable();
        SkatLeague league(t, 4, turn, kSessionLeague, 6, true);
        const ServerTable* table = league.Table();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
        int dealer = 0;
        t.session.GetDealer(dealer);
        dealers.push_back(dealer);
        SCOPED_TRACE(testing::Message() << "dealer " << dealer);
        auto wordDue = [&] {
            return t.Usable(kSkatItemBid) || t.Usable(kSkatItemHold) || t.Usable(kSkatItemTakeSkat) ||
                   t.Usable(kSkatItemPlayHand);
        };
        for (int step = 0; step < 40 && !wordDue(); ++step) league.server->Tick();
        ASSERT_TRUE(wordDue()) << "the table's bid " << table->skat->CurrentBid() << ", the view's "
                               << t.session.CurrentBid();
        EXPECT_EQ(table->state, TableState::Reservations);
        EXPECT_EQ(t.session.CurrentBid(), table->skat->CurrentBid());
        // The player's word reaches the table, which goes on from it.
        Played played;
        for (int step = 0; step < 400 && t.view->Phase() != kSkatPhaseGameOver; ++step) {
            league.server->Tick();
            Move(t, *league.Table(), Way::Defends, played);
        }
        EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver) << "the game was played to its result";
    }
    std::sort(dealers.begin(), dealers.end());
    EXPECT_EQ(dealers, (std::vector<int>{0, 1, 2})) << "every seat of the player's";
}

// The player's pairings that the organizer has booked.
int UsersPairingsBooked(const TournamentServer& server) {
    int booked = 0;
    for (const Pairing& p : server.Pairings())
        booked += p.Played() && std::find(p.seats.begin(), p.seats.begin() + 3, 0) != p.seats.begin() + 3 ? 1 : 0;
    return booked;
}

// The player plays on at the view, New Deal between the pairings, until done.
void PlayOn(SkatTableFixture& t, SkatLeague& league, const std::function<bool()>& done) {
    Played played;
    for (int step = 0; step < 20000 && !done(); ++step) {
        league.server->Tick();
        if (const ServerTable* table = league.Table()) {
            Move(t, *table, Way::Defends, played);
        } else if (t.view->Phase() == kSkatPhaseGameOver && t.Usable(kSkatItemStart)) {
            t.view->OnCommand(kSkatItemStart);
        }
    }
}

// After the player's last pairing of a round New Deal goes on to the
// winner, and nothing comes after it; saved at that board and opened again,
// the session goes on the same way. A league of four at three seats: the
// player's three pairings fill days 1 to 3, the fourth day is the
// computers'. A cup of nine: after the player's first table its round is
// played out and the cup goes on, with or without the player, to its final.
TEST(SkatOrganizerTable, AfterThePlayersLastPairingOfARoundNewDealGoesOnToTheWinnerAlsoWhenSavedAndOpened) {
    const struct {
        int16_t kind;
        int participants;
        int pairings;  // the player's, booked at the save
        uint32_t seed;
        bool reopened;
    } cases[] = {
        {kSessionLeague, 4, 3, 1, false},
        {kSessionLeague, 4, 3, 1, true},
        {kSessionChampionship, 9, 1, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.reopened ? ", saved and opened again" : ", played on"));
        SkatTableFixture t;
        t.OpenTable();
        SeedRandom(c.seed);  // after the fixture's own
        SkatLeague league(t, 1, 0, c.kind, c.participants);
        ASSERT_NE(league.Table(), nullptr);
        PlayOn(t, league, [&] {
            const ServerTable* table = league.Table();
            return UsersPairingsBooked(*league.server) == c.pairings && t.view->Phase() == kSkatPhaseGameOver &&
                   t.Usable(kSkatItemStart) && (table == nullptr || table->state == TableState::Finished);
        });
        ASSERT_EQ(UsersPairingsBooked(*league.server), c.pairings);
        ASSERT_TRUE(t.services.gameEnds.empty());
        if (c.reopened) {
            // A new run of the program opens the save: a new organizer, a
            // table window whose session the organizer has not run, the
            // game shown at its result board, the view the live seat again.
            auto seatNames = [&] {
                std::array<std::string, 3> names;
                for (int s = 1; s < 3; ++s) {
                    char name[kPlayerNameBuffer] = {};
                    t.session.GetPlayerName(name, s);
                    names[size_t(s)] = name;
                }
                return names;
            };
            const std::array<std::string, 3> names = seatNames();
            league.server->CollectTableResults();
            const std::vector<uint8_t> saved = SavedBlock(*league.server);
            gOrganizerRunning = 0;
            league.server = league.Make();
            ASSERT_EQ(LoadBlock(*league.server, saved), OrganizerLoadFault::None);
            t.session.SetRunByOrganizer(false);
            t.OpenTable();
            t.view->TakeLoadedGame(kSkatPhaseGameOver);
            gOrganizerRunning = 1;
            league.server->ResumeOwnSeat(t.view.get());
            EXPECT_EQ(league.Table(), nullptr) << "the player has no pairing in the round";
            ASSERT_TRUE(t.Usable(kSkatItemStart));
            EXPECT_EQ(seatNames(), names) << "the board names the pairing's participants";
        }
        const size_t alertsBefore = t.alerts.sink.alerts.size();
        PlayOn(t, league, [&] { return !t.services.gameEnds.empty(); });
        ASSERT_EQ(t.services.gameEnds.size(), 1u) << "the winner";
        EXPECT_EQ(t.services.gameEnds[0].kind, c.kind);
        const bool cup = c.kind == kSessionChampionship;
        EXPECT_EQ(t.services.gameEnds[0].names, league.server->FindWinners(cup).names);
        EXPECT_TRUE(cup ? league.server->CupDecided() : league.server->LeagueOver());
        for (int step = 0; step < 20; ++step) league.server->Tick();
        // Nothing after the winner: no box that there is no pairing.
        for (size_t i = alertsBefore; i < t.alerts.sink.alerts.size(); ++i) {
            EXPECT_NE(t.alerts.sink.alerts[i].index, 108) << t.alerts.sink.alerts[i].text;
        }
    }
}

// A new run of the program opens the league's save "league.dat": a new
// organizer, a table window whose session the organizer has not run, the
// view showing the file's game, then taken up by the organizer's table
// (`resumed`: whether it took it).
void OpenInANewRun(SkatTableFixture& t, SkatLeague& league, bool& resumed) {
    gOrganizerRunning = 0;
    league.server = league.Make();
    t.session.SetRunByOrganizer(false);
    t.OpenTable();
    ASSERT_EQ(t.document.LoadGameFile("league.dat", true), GameFileFault::None);
    gOrganizerRunning = 1;
    t.view->TakeLoadedGame(t.document.Header().savedPhase);
    resumed = league.server->ResumeOwnSeat(t.view.get());
}

// A run of the program in which a league of six (or another session) is
// played at games a pairing, the player at the second seat of each table:
// its own files, the random numbers from seed, the table window keeping its
// game in the document, and the organizer.
struct LeagueRun {
    LeagueRun(int games, uint32_t seed, int16_t kind = kSessionLeague, int participants = 6)
        : seeded((SeedRandom(seed), true)), league(Opened(t), games, 1, kind, participants) {}
    static SkatTableFixture& Opened(SkatTableFixture& table) {
        table.KeepGameInDocument();
        table.OpenTable();
        return table;
    }

    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    bool seeded;  // before the table deals
    SkatTableFixture t;
    SkatLeague league;
};

// A league saved in a pairing's game opens with it: in the bidding over the
// same cards, at a result waiting for New Deal. The pairing then plays its
// four games and no more, also when saved at the result of its last, and
// its end is told as in the running league. A bock round under way (every
// game with Contra starts one) goes on with the game opened or the next.
TEST(SkatOrganizerTable, ALeagueSavedInAPairingsGameOpensThereAndThePairingPlaysItsFourGames) {
    const struct {
        const char* moment;
        int games;  // the pairing's games scored at the save
        int phase;
        bool bock = false;
    } cases[] = {
        {"the bidding of the first game", 0, kSkatPhaseBidding},
        {"the result of the second game", 2, kSkatPhaseGameOver},
        {"the result of the last game", 4, kSkatPhaseGameOver},
        {"the bidding of a game of a bock round", 1, kSkatPhaseBidding, true},
        {"the result of a game that starts a bock round", 1, kSkatPhaseGameOver, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        MemoryFileBackend files;
        ScopedFileBackend useFiles(files);
        SeedRandom(3);
        SkatTableFixture t;
        t.KeepGameInDocument();
        t.OpenTable();
        t.preferences.data.skat.bockRules = c.bock ? 16 | 256 : 0;
        SkatLeague league(t, 4, 1);
        ASSERT_NE(league.Table(), nullptr);
        Played played;
        auto reached = [&] {
            const ServerTable* table = league.Table();
            return table != nullptr && SkatScoreCount(table->skat->ScoreRecord()) == c.games &&
                   t.view->Phase() == c.phase && (!c.bock || t.session.Record().bockGames > 0) &&
                   (c.phase == kSkatPhaseBidding ? table->state == TableState::Reservations
                                                 : t.Usable(kSkatItemStart) && table->state == TableState::GameEnd);
        };
        for (int step = 0; step < 20000 && !reached(); ++step) {
            league.server->Tick();
            if (const ServerTable* table = league.Table(); table != nullptr && !reached())
                Move(t, *table, Way::Defends, played);
        }
        ASSERT_TRUE(reached());
        const int pairing = league.Table()->pairing;
        std::array<int, kSkatHandPlaces> hand{};
        for (int place = 1; place <= kSkatHandPlaces; ++place) hand[size_t(place - 1)] = t.view->HandCard(place);
        const SkatScoreHead seen = ReadSkatScoreHead(t.session.ScoreRecord());
        ASSERT_TRUE(t.document.SaveGameFile("league.dat", t.view->Phase()).ok);

        bool resumed = false;
        ASSERT_NO_FATAL_FAILURE(OpenInANewRun(t, league, resumed));
        ASSERT_NE(league.Table(), nullptr);
        EXPECT_EQ(league.Table()->pairing, pairing);
        EXPECT_EQ(t.view->Phase(), c.phase);
        std::array<int, kSkatHandPlaces> opened{};
        for (int place = 1; place <= kSkatHandPlaces; ++place) opened[size_t(place - 1)] = t.view->HandCard(place);
        EXPECT_EQ(opened, hand) << "the saved hand";
        const SkatScoreHead reopened = ReadSkatScoreHead(t.session.ScoreRecord());
        EXPECT_EQ(reopened.count, seen.count);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(reopened.totals[k], seen.totals[k]);

        auto endTold = [&] {
            return std::count_if(t.alerts.sink.alerts.begin(), t.alerts.sink.alerts.end(),
                                 [](const AlertRequest& a) { return a.list == 1501 && a.index == 104; });
        };
        const auto told = endTold();  // the ends of the player's pairings before
        const Pairing& booked = PlayUntilBooked(t, league, pairing, Way::Defends, played);
        ASSERT_TRUE(booked.Played());
        EXPECT_EQ(SkatScoreCount(booked.result.data()), 4);
        EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), 4) << "the view played the pairing's games";
        EXPECT_EQ(endTold(), told + 1) << "the pairing's end is told";
        EXPECT_NE(t.view->Phase(), kSkatPhaseBidding) << "no fifth game";
        if (c.bock) {
            const SkatGameResult entry = ReadSkatScoreEntry(booked.result.data(), c.games);
            EXPECT_NE(entry.flags & kSkatResultBock, 0) << "the game after the save counts in the bock round";
        }
        for (const AlertRequest& a : t.alerts.sink.alerts)
            EXPECT_EQ(a.text.find("Programming error"), std::string::npos) << a.text;
    }
}

// What the player's table shows of a Skat game and how far it has come: the
// game declared, its bid and declarer, the skat or the cards laid away, the
// hand, every trick with its leader, the trick on the table and the points.
struct SkatShown {
    int phase = -1;
    int games = -1;
    std::vector<int> hand;
    std::array<int, 2> skat{};
    int code = 0, declarer = -1, bid = 0, handGame = 0, contra = 0, re = 0;
    std::vector<int> play;  // each trick's leader and cards, then the leader and cards of the trick on the table
    std::array<int, 3> points{};
    bool putAway = false;
    bool operator==(const SkatShown&) const = default;
    friend void PrintTo(const SkatShown& s, std::ostream* os) {
        *os << "phase " << s.phase << ", games " << s.games << ", game " << s.code << " of seat " << s.declarer
            << " at " << s.bid << (s.handGame != 0 ? " hand" : "") << ", Contra " << s.contra << ", Re " << s.re
            << ", skat " << s.skat[0] << " " << s.skat[1] << ", hand " << ::testing::PrintToString(s.hand)
            << ", play " << ::testing::PrintToString(s.play) << ", points " << ::testing::PrintToString(s.points)
            << (s.putAway ? ", the trick waits to be put away" : "");
    }
};

SkatShown WhatTheTableShows(SkatTableFixture& t) {
    SkatShown shown;
    const SkatSession& s = t.session;
    const SkatAnalysis& a = s.Analysis();
    shown.phase = t.view->Phase();
    shown.games = SkatScoreCount(s.ScoreRecord());
    for (int place = 1; place <= kSkatHandPlaces; ++place) shown.hand.push_back(t.view->HandCard(place));
    s.GetSkatCards(shown.skat[0], shown.skat[1]);
    shown.code = s.GetGameCode();
    shown.declarer = s.Declarer();
    shown.bid = s.CurrentBid();
    shown.handGame = a.handGame;
    shown.contra = s.Record().contra;
    shown.re = s.Record().re;
    if (s.Record().gameRunning != 0) {
        const EngineBlock& b = s.Player()->Block();
        for (int trick = 0; trick + 1 < a.trickNumber; ++trick) {
            shown.play.push_back(b.tricks[trick].leader);
            for (int seat = 0; seat < 3; ++seat) shown.play.push_back(EngineToSessionCard(b.tricks[trick].cards[seat]));
        }
        shown.play.push_back(a.leader);
        for (int seat = 0; seat < 3; ++seat) shown.play.push_back(s.GetTrickCardOfSeat(seat));
    }
    shown.points = {a.points[0], a.points[1], a.points[2]};
    shown.putAway = t.view->TrickAwaitsPutAway();
    return shown;
}

// Where the organizer's table, at whose seat `own` the player sits, holds
// another game than the view shows; empty when it holds the same. A trick
// that waits to be put away the table has ended already.
std::string TableDiffers(const SkatTableFixture& t, const ServerTable& table) {
    const SkatSession& s = t.session;
    const SkatSession& k = *table.skat;
    const int own = OwnSeat(table);
    auto at = [own](int seat) { return (seat + own) % 3; };
    const bool ended = t.view->TrickAwaitsPutAway();
    for (int seat = 0; seat < 3; ++seat) {
        if (!std::equal(s.DealtCards() + seat * 10, s.DealtCards() + seat * 10 + 10, k.DealtCards() + at(seat) * 10))
            return "the deal of seat " + std::to_string(seat);
        auto held = [](const uint8_t* places) {
            std::vector<int> cards;
            for (int i = 0; i < 10; ++i)
                if (places[i] != 0 && places[i] != kEmptyPlace)
                    cards.push_back(places[i]);
            std::sort(cards.begin(), cards.end());
            return cards;
        };
        if (held(s.Deck() + seat * 10) != held(k.Deck() + at(seat) * 10))
            return "the hand of seat " + std::to_string(seat);
        if (s.GetTrickCardOfSeat(seat) != (ended ? k.Record().lastTrick[at(seat)] : k.GetTrickCardOfSeat(at(seat))))
            return "the trick card of seat " + std::to_string(seat);
    }
    int skat[2] = {}, kept[2] = {};
    s.GetSkatCards(skat[0], skat[1]);
    k.GetSkatCards(kept[0], kept[1]);
    if (!std::equal(skat, skat + 2, kept))
        return "the skat";
    if (s.GetGameCode() != k.GetGameCode() || at(s.Declarer()) != k.Declarer() || s.CurrentBid() != k.CurrentBid() ||
        s.Record().contra != k.Record().contra || s.Record().re != k.Record().re)
        return "the game";
    const SkatAnalysis& a = s.Analysis();
    const SkatAnalysis& b = k.Analysis();
    if (a.trickNumber + (ended ? 1 : 0) != b.trickNumber || (!ended && at(a.leader) != b.leader))
        return "the trick";
    if (ended)
        return "";  // the trick's points are the table's, not yet the view's
    const bool ramsch = a.playKind == kFamilyRamsch;
    for (int seat = 0; seat < 3; ++seat)
        if (a.points[seat] != b.points[ramsch ? at(seat) : seat])
            return "the points of " + std::to_string(seat);
    return "";
}

// A league saved in the declaration or the card play of a pairing's game
// opens with that game as it stood, also when opened once more, and the
// organizer's table plays the same game: the pairing goes on from there and
// books that game and its four games, with no programming error. The player
// sits at a seat of the table other than its first, so that the table's
// seats are turned against the view's; the game is the first of the league
// where the moment comes.
TEST(SkatOrganizerTable, ALeagueSavedInADeclarationOrCardPlayOpensWithThatGameAndThePairingBooksIt) {
    using Reached = std::function<bool(SkatTableFixture&, const ServerTable&)>;
    auto inPlay = [](SkatTableFixture& t, const ServerTable& table) {
        return t.view->Phase() == kSkatPhasePlay && table.state == TableState::CardPlay &&
               t.session.Analysis().trickNumber >= 3;
    };
    auto cardsOnTable = [](const SkatTableFixture& t) {
        int n = 0;
        for (int seat = 0; seat < 3; ++seat) n += t.session.GetTrickCardOfSeat(seat) != 0 ? 1 : 0;
        return n;
    };
    auto byComputer = [](const ServerTable& table) { return table.skat->Declarer() != OwnSeat(table); };
    const struct {
        const char* moment;
        Way way;
        bool ramsch;  // a deal all pass is played on
        Reached reached;
        bool bock = false;  // a game with Contra starts a bock round of three games
    } cases[] = {
        {"the player's declaration with the skat taken up", Way::LaysAwayHandCards, false,
         [](SkatTableFixture& t, const ServerTable& table) {
             return t.view->Phase() == kSkatPhaseDeclaration && table.state == TableState::GameFixed;
         }},
        {"the player's declaration of a hand game", Way::PlaysHand, false,
         [](SkatTableFixture& t, const ServerTable& table) {
             return t.view->Phase() == kSkatPhaseDeclaration && table.state == TableState::GameFixed &&
                    t.session.IsHandGame();
         }},
        {"a trick under way in the player's game with two of his cards laid away", Way::LaysAwayHandCards, false,
         [&](SkatTableFixture& t, const ServerTable& table) {
             return inPlay(t, table) && !byComputer(table) && !t.session.IsHandGame() && cardsOnTable(t) == 1;
         }},
        {"a trick waiting to be put away", Way::Defends, false,
         [&](SkatTableFixture& t, const ServerTable& table) {
             return t.view->Phase() == kSkatPhasePlay && t.view->TrickAwaitsPutAway() &&
                    t.session.Analysis().trickNumber >= 4 && byComputer(table);
         }},
        {"the last trick waiting to be put away", Way::Defends, false,
         [&](SkatTableFixture& t, const ServerTable&) {
             return t.view->Phase() == kSkatPhasePlay && t.view->TrickAwaitsPutAway() &&
                    t.session.Analysis().trickNumber == 10;
         }},
        {"a computer declarer's hand game", Way::Defends, false,
         [&](SkatTableFixture& t, const ServerTable& table) {
             return inPlay(t, table) && byComputer(table) && table.skat->IsHandGame() &&
                    t.session.Analysis().playKind != kFamilyNull && cardsOnTable(t) == 2;
         }},
        {"a computer declarer's null game", Way::Defends, false,
         [&](SkatTableFixture& t, const ServerTable& table) {
             return t.view->Phase() == kSkatPhasePlay && table.state == TableState::CardPlay &&
                    byComputer(table) && t.session.Analysis().playKind == kFamilyNull &&
                    t.session.Analysis().trickNumber >= 2;
         }},
        {"a Ramsch", Way::Passes, true,
         [&](SkatTableFixture& t, const ServerTable& table) {
             return inPlay(t, table) && t.session.Analysis().playKind == kFamilyRamsch && cardsOnTable(t) == 1;
         }},
        {"a game of a bock round", Way::Defends, false,
         [&](SkatTableFixture& t, const ServerTable& table) {
             return inPlay(t, table) && t.session.Record().bockGames > 0 && t.session.Analysis().playKind != kFamilyRamsch;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        MemoryFileBackend files;
        ScopedFileBackend useFiles(files);
        SkatTableFixture t;
        SeedRandom(5);
        t.KeepGameInDocument();
        t.OpenTable();
        t.preferences.data.skatPlayOnAllPassed = c.ramsch ? 1 : 0;
        t.preferences.data.skat.bockRules = c.bock ? 16 | 256 : 0;
        SkatLeague league(t, 4, 1, kSessionLeague, 12);
        Played played;
        auto reached = [&] {
            const ServerTable* table = league.Table();
            return table != nullptr && OwnSeat(*table) != 0 && c.reached(t, *table);
        };
        for (int step = 0; step < 100000 && !reached(); ++step) {
            league.server->Tick();
            if (const ServerTable* table = league.Table(); table != nullptr && !reached())
                Move(t, *table, c.way, played);
            else if (table == nullptr && t.view->Phase() == kSkatPhaseGameOver && t.Usable(kSkatItemStart))
                t.view->OnCommand(kSkatItemStart);
        }
        ASSERT_TRUE(reached()) << "after " << played.games << " games";
        const int pairing = league.Table()->pairing;
        const int own = OwnSeat(*league.Table());
        ASSERT_TRUE(t.document.SaveGameFile("league.dat", t.view->Phase()).ok);
        // An opened game's hand is arranged again: the places of the cards played close up.
        t.view->RedrawPlayers(false);
        const SkatShown saved = WhatTheTableShows(t);

        for (int open = 1; open <= 2; ++open) {
            SCOPED_TRACE(testing::Message() << "open " << open);
            bool resumed = false;
            ASSERT_NO_FATAL_FAILURE(OpenInANewRun(t, league, resumed));
            EXPECT_TRUE(resumed) << "the table takes up the game shown";
            ASSERT_NE(league.Table(), nullptr);
            EXPECT_EQ(league.Table()->pairing, pairing);
            EXPECT_EQ(OwnSeat(*league.Table()), own);
            EXPECT_EQ(WhatTheTableShows(t), saved);
            EXPECT_EQ(TableDiffers(t, *league.Table()), "") << "the organizer's table holds the game shown";
            const TableState state = saved.phase == kSkatPhaseDeclaration ? TableState::GameFixed
                                     : saved.putAway && saved.hand == std::vector<int>(10, 0) ? TableState::GameEnd
                                                                                              : TableState::CardPlay;
            EXPECT_EQ(league.Table()->state, state);
        }

        // The game goes on where it stood: the player's declaration, the
        // cards the table's seats play, the trick put away.
        auto endTold = [&] {
            return std::count_if(t.alerts.sink.alerts.begin(), t.alerts.sink.alerts.end(),
                                 [](const AlertRequest& a) { return a.list == 1501 && a.index == 104; });
        };
        const auto told = endTold();
        const Pairing& booked = PlayUntilBooked(t, league, pairing, c.way, played);
        ASSERT_TRUE(booked.Played());
        EXPECT_EQ(SkatScoreCount(booked.result.data()), 4);
        EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), 4) << "the view played the pairing's games";
        EXPECT_EQ(endTold(), told + 1) << "the pairing's end is told";
        // The game opened is the one the table booked.
        const SkatGameResult entry = ReadSkatScoreEntry(booked.result.data(), saved.games);
        EXPECT_EQ((entry.flags & kSkatResultBock) != 0, c.bock) << "the game doubled by the bock round";
        if (saved.phase == kSkatPhasePlay) {
            EXPECT_EQ(entry.gameCode, saved.code);
            if (!c.ramsch) {
                EXPECT_EQ(entry.seat, (saved.declarer + own) % 3);
            }
        } else {
            EXPECT_EQ(entry.seat, own) << "the player declared";
        }
        const SkatScoreHead seen = ReadSkatScoreHead(t.session.ScoreRecord());
        const SkatScoreHead kept = ReadSkatScoreHead(booked.result.data());
        for (int k = 0; k < 3; ++k) EXPECT_EQ(seen.totals[k], kept.totals[(k + own) % 3]) << "seat " << k;
        for (const AlertRequest& a : t.alerts.sink.alerts)
            EXPECT_EQ(a.text.find("Programming error"), std::string::npos) << a.text;
    }
}

// A game that has ended, saved before the organizer's table books it (the
// table books it at its next step), is in the save with its result: the Open
// shows that result, and the pairing books the game among its four as the
// running table books it, also when the save comes inside a wait that holds
// the table's steps back. A player who gives up and saves at once keeps the
// game he gave up, as declarer or as a defender.
TEST(SkatOrganizerTable, AGameEndedAndSavedBeforeTheTableBooksItIsBookedAfterTheOpen) {
    using Moment = std::function<bool(SkatTableFixture&, const ServerTable&)>;
    auto inPlay = [](SkatTableFixture& t, const ServerTable& table) {
        return t.view->Phase() == kSkatPhasePlay && t.view->HumansTurn() && !t.view->TrickAwaitsPutAway() &&
               table.state == TableState::CardPlay && table.waiting != 0 && t.session.Analysis().trickNumber >= 3;
    };
    const struct {
        const char* moment;
        Way way;  // how the player plays up to the moment
        Moment reached;
    } cases[] = {
        {"given up in the declaration", Way::Declares,
         [](SkatTableFixture& t, const ServerTable&) { return t.view->Phase() == kSkatPhaseDeclaration; }},
        {"given up by the player as declarer in the card play", Way::Declares,
         [&](SkatTableFixture& t, const ServerTable& table) {
             return inPlay(t, table) && table.skat->Declarer() == OwnSeat(table);
         }},
        {"given up by the player as defender in the card play", Way::Defends,
         [&](SkatTableFixture& t, const ServerTable& table) {
             return inPlay(t, table) && table.skat->Declarer() != OwnSeat(table) &&
                    t.session.Analysis().playKind != kFamilyRamsch;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        std::vector<uint8_t> running;  // the entry the running table books for the game
        enum Save { kPlayedOn, kSaved, kSavedInAWait };
        for (const Save save : {kPlayedOn, kSaved, kSavedInAWait}) {
            SCOPED_TRACE(save == kPlayedOn ? "played on" : save == kSaved ? "saved and opened" : "saved in a wait and opened");
            const bool saved = save != kPlayedOn;
            LeagueRun run(4, 3);
            SkatTableFixture& t = run.t;
            SkatLeague& league = run.league;
            Played played;
            bool gaveUp = false;
            for (int step = 0; step < 20000 && !gaveUp; ++step) {
                league.server->Tick();
                const ServerTable* table = league.Table();
                if (table == nullptr)
                    continue;
                if (!c.reached(t, *table)) {
                    Move(t, *table, c.way, played);
                    continue;
                }
                t.view->OnCommand(kSkatMenuGiveUp);  // "Do you really want to give up the game?" Yes
                gaveUp = true;
            }
            ASSERT_TRUE(gaveUp);
            const ServerTable* table = league.Table();
            ASSERT_NE(table, nullptr);
            ASSERT_EQ(table->state, TableState::GameEnd) << "the table has not booked the game yet";
            const int pairing = table->pairing;
            const int games = SkatScoreCount(table->skat->ScoreRecord());
            if (saved) {
                // A save inside a wait that pumps messages, which holds the table's steps back.
                league.host.waitRunning = save == kSavedInAWait;
                ASSERT_TRUE(t.document.SaveGameFile("league.dat", t.view->Phase()).ok);
                league.host.waitRunning = false;
                bool resumed = false;
                ASSERT_NO_FATAL_FAILURE(OpenInANewRun(t, league, resumed));
                EXPECT_TRUE(resumed);
                EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver) << "the result of the game given up";
                EXPECT_TRUE(t.Usable(kSkatItemStart));
                EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), games + 1);
            } else {
                league.server->Tick();
            }
            const Pairing& booked = PlayUntilBooked(t, league, pairing, Way::Defends, played);
            ASSERT_TRUE(booked.Played());
            ASSERT_EQ(SkatScoreCount(booked.result.data()), 4) << "the pairing books its four games";
            const auto entry = booked.result.begin() + kSkatScoreHeadSize + games * kSkatScoreEntrySize;
            const std::vector<uint8_t> game(entry, entry + kSkatScoreEntrySize);
            if (!saved)
                running = game;
            else
                EXPECT_EQ(game, running) << "the game given up, booked as the running table books it";
            for (const AlertRequest& a : t.alerts.sink.alerts)
                EXPECT_EQ(a.text.find("Programming error"), std::string::npos) << a.text;
        }
    }
}

// A deal all three seats passed, saved before the organizer's table books it
// (the table books it and deals the next at its next step), is booked by the
// save as one of the pairing's games: the Open goes on with the next deal, or
// with the pairing's end when the passed deal was its last, as the running
// table does. The passed deal is not dealt again, nor bid again.
TEST(SkatOrganizerTable, ADealAllPassedAndSavedBeforeTheTableBooksItIsOneOfThePairingsGames) {
    for (const int games : {2, 1}) {
        SCOPED_TRACE(testing::Message() << games << " games a pairing");
        std::vector<uint8_t> running;  // the pairing as the running table books it
        for (const bool saved : {false, true}) {
            SCOPED_TRACE(saved ? "saved and opened" : "played on");
            LeagueRun run(games, 5);
            SkatTableFixture& t = run.t;
            SkatLeague& league = run.league;
            t.preferences.data.skatPlayOnAllPassed = 0;
            const ServerTable* table = league.Table();
            ASSERT_NE(table, nullptr);
            const int pairing = table->pairing;
            for (int s = 0; s < 3; ++s) table->skat->Record().bidLimits[s] = 0;
            Played played;
            auto passedAndUnbooked = [&] {
                const ServerTable* at = league.Table();
                return at != nullptr && at->state == TableState::GameEnd && at->noGame != 0 &&
                       at->skat->Record().resultEntered == 0;
            };
            for (int step = 0; step < 500 && !passedAndUnbooked(); ++step) {
                league.server->Tick();
                if (!passedAndUnbooked())
                    Move(t, *league.Table(), Way::Passes, played);
            }
            ASSERT_TRUE(passedAndUnbooked());
            ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
            const std::vector<uint8_t> passedDeal(t.session.DealtCards(), t.session.DealtCards() + 32);
            if (saved) {
                ASSERT_TRUE(t.document.SaveGameFile("league.dat", t.view->Phase()).ok);
                bool resumed = false;
                ASSERT_NO_FATAL_FAILURE(OpenInANewRun(t, league, resumed));
            } else {
                league.server->Tick();
            }
            ASSERT_NE(league.Table(), nullptr);
            EXPECT_EQ(league.Table()->pairing, pairing);
            ASSERT_EQ(SkatScoreCount(t.session.ScoreRecord()), 1) << "the view books the passed deal";
            EXPECT_EQ(ReadSkatScoreEntry(t.session.ScoreRecord(), 0).gameCode, kCodeAllPassed);
            if (games == 1) {
                EXPECT_EQ(league.Table()->state, TableState::Finished) << "the pairing is booked";
                EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver) << "its end, whose New Deal seats the next";
                EXPECT_TRUE(t.Usable(kSkatItemStart));
            } else {
                EXPECT_EQ(SkatScoreCount(league.Table()->skat->ScoreRecord()), 1);
                EXPECT_EQ(t.view->Phase(), kSkatPhaseBidding) << "the next deal";
                EXPECT_NE(std::vector<uint8_t>(t.session.DealtCards(), t.session.DealtCards() + 32), passedDeal);
            }
            const Pairing& booked = PlayUntilBooked(t, league, pairing, Way::Defends, played);
            ASSERT_TRUE(booked.Played());
            ASSERT_EQ(SkatScoreCount(booked.result.data()), games);
            const SkatGameResult first = ReadSkatScoreEntry(booked.result.data(), 0);
            EXPECT_EQ(first.gameCode, kCodeAllPassed) << "the passed deal is the pairing's first game";
            if (!saved) {
                running = booked.result;
            } else if (games == 1) {
                EXPECT_EQ(booked.result, running) << "booked as the running table books it";
            }
            for (const AlertRequest& a : t.alerts.sink.alerts)
                EXPECT_EQ(a.text.find("Programming error"), std::string::npos) << a.text;
        }
    }
}

// A league saved at the result of a pairing's last game once the table has
// booked the pairing (its end told, New Deal to seat the next pairing) opens
// at that result: New Deal tells the pairing's end, and the next seats the
// player's next pairing on its game day, as in the running league, with the
// pairing booked once. At one, three and four games a pairing.
TEST(SkatOrganizerTable, ALeagueSavedAtABookedPairingsResultOpensThereAndSeatsTheNextPairingOnItsDay) {
    // Where the player goes on after the pairing: his next pairing, its day
    // in the title, and his own line of the standings.
    struct Next {
        int pairing = -1, day = 0;
        std::string title;
        std::array<int32_t, 5> own{};  // games, the two table points, totals, list points
        bool operator==(const Next&) const = default;
    };
    for (const int games : {1, 3, 4}) {
        SCOPED_TRACE(testing::Message() << games << " games a pairing");
        Next next[2];  // played on, saved and opened
        for (const bool saved : {false, true}) {
            SCOPED_TRACE(saved ? "saved and opened" : "played on");
            LeagueRun run(games, 3);
            SkatTableFixture& t = run.t;
            SkatLeague& league = run.league;
            ASSERT_NE(league.Table(), nullptr);
            const int pairing = league.Table()->pairing;
            auto endTold = [&] {
                return std::count_if(t.alerts.sink.alerts.begin(), t.alerts.sink.alerts.end(),
                                     [](const AlertRequest& a) { return a.list == 1501 && a.index == 104; });
            };
            Played played;
            for (int step = 0; step < 20000 && league.Table()->state != TableState::Finished; ++step) {
                league.server->Tick();
                Move(t, *league.Table(), Way::Defends, played);
            }
            ASSERT_EQ(league.Table()->state, TableState::Finished);
            ASSERT_EQ(endTold(), 1);
            ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
            ASSERT_TRUE(t.Usable(kSkatItemStart));
            const int day = league.server->Block().gameDay;
            if (saved) {
                ASSERT_TRUE(t.document.SaveGameFile("league.dat", t.view->Phase()).ok);
                bool resumed = false;
                ASSERT_NO_FATAL_FAILURE(OpenInANewRun(t, league, resumed));
                EXPECT_TRUE(resumed);
                EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver) << "the result of the pairing's last game";
                EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), games);
                ASSERT_NE(league.Table(), nullptr);
                EXPECT_EQ(league.Table()->pairing, pairing);
                EXPECT_EQ(league.server->Block().gameDay, day);
                t.view->OnCommand(kSkatItemStart);
                EXPECT_EQ(endTold(), 2) << "New Deal tells the pairing's end";
                EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver);
                EXPECT_TRUE(t.Usable(kSkatItemStart));
            }
            t.view->OnCommand(kSkatItemStart);
            EXPECT_EQ(t.view->Phase(), kSkatPhaseBidding) << "the next pairing's first deal";
            ASSERT_NE(league.Table(), nullptr);
            Next& n = next[saved ? 1 : 0];
            n.pairing = league.Table()->pairing;
            n.day = league.server->Block().gameDay;
            n.title = t.port.WindowTitle(kSkatTableWindow);
            for (const StandingsEntry& e : league.server->Standings())
                if (e.participant == 0)
                    n.own = {e.games, e.pointsByTotals, e.pointsByList, e.totals, e.listPoints};
            EXPECT_EQ(n.own[0], 1) << "the pairing is booked once";
            for (const AlertRequest& a : t.alerts.sink.alerts)
                EXPECT_EQ(a.text.find("Programming error"), std::string::npos) << a.text;
        }
        EXPECT_TRUE(next[1] == next[0]) << "pairing " << next[1].pairing << " of day " << next[1].day << " \""
                                        << next[1].title << "\", not " << next[0].pairing << " of day " << next[0].day
                                        << " \"" << next[0].title << "\"";
        EXPECT_GT(next[0].day, 1);
    }
}

// The league's windows (its game days, its table and the tournament) can be
// opened at the table of a league or a cup in every phase of a pairing,
// before and after an Open: the menu keeps the state its items were last
// given, and the reception the player came from had greyed them.
TEST(SkatOrganizerTable, TheLeaguesWindowsCanBeOpenedAtItsTableBeforeAndAfterAnOpen) {
    for (const auto& [kind, participants] : {std::pair{kSessionLeague, 6}, std::pair{kSessionChampionship, 9}}) {
        SCOPED_TRACE(kind == kSessionLeague ? "a league" : "a cup");
        LeagueRun run(4, 3, kind, participants);
        SkatTableFixture& t = run.t;
        SkatLeague& league = run.league;
        std::vector<int> phases;  // where they were looked at
        auto expectOpen = [&](const char* when) {
            MenuStates menus;
            t.view->UpdateMenus(menus);
            for (int id : {kSkatMenuGameDay, kSkatMenuLeagueTable, kSkatMenuTournament})
                EXPECT_EQ(menus.Enabled(id), 1) << when << ", phase " << t.view->Phase() << ", item " << id;
            if (std::find(phases.begin(), phases.end(), t.view->Phase()) == phases.end())
                phases.push_back(t.view->Phase());
        };
        Played played;
        for (const bool opened : {false, true}) {
            const char* when = opened ? "after an Open" : "before an Open";
            if (opened) {
                ASSERT_TRUE(t.document.SaveGameFile("league.dat", t.view->Phase()).ok);
                bool resumed = false;
                ASSERT_NO_FATAL_FAILURE(OpenInANewRun(t, league, resumed));
                expectOpen(when);
            }
            const int until = played.games + 2;
            for (int step = 0; step < 20000 && played.games < until; ++step) {
                league.server->Tick();
                if (const ServerTable* table = league.Table())
                    Move(t, *table, kWays[played.games % std::size(kWays)], played);
                expectOpen(when);
            }
            ASSERT_EQ(played.games, until);
        }
        std::sort(phases.begin(), phases.end());
        EXPECT_EQ(phases,
                  (std::vector<int>{kSkatPhaseBidding, kSkatPhaseDeclaration, kSkatPhasePlay, kSkatPhaseGameOver}));
    }
}

// A championship's pairing ends: while more tables play the round the player
// is told to ask for the next pairing; the final table's end shows the cup's
// winners by their places, once, also when the next pairing is asked for. A
// field of four or five plays its final at once, at its only table.
TEST(SkatOrganizerTable, AChampionshipsPairingEndsWithTheNoteOrTheCupsWinners) {
    for (const int participants : {9, 5, 4, 3}) {
        SCOPED_TRACE(participants);
        SkatTableFixture t;
        t.OpenTable();
        // A draw that seats the player: a field of four or five leaves some out.
        std::unique_ptr<SkatLeague> seated;
        for (uint32_t seed = 1; seed < 40 && (seated == nullptr || seated->Table() == nullptr); ++seed) {
            seated.reset();
            SeedRandom(seed);
            seated = std::make_unique<SkatLeague>(t, 2, 0, kSessionChampionship, participants);
        }
        SkatLeague& league = *seated;
        ASSERT_NE(league.Table(), nullptr);
        const int32_t configured = league.server->Block().participantsConfigured;
        Played played;
        auto ended = [&] {
            return std::count_if(t.alerts.sink.alerts.begin(), t.alerts.sink.alerts.end(),
                                 [](const AlertRequest& a) { return a.list == 1501 && a.index == 104; });
        };
        for (int step = 0; step < 5000 && ended() == 0 && t.services.gameEnds.empty(); ++step) {
            league.server->Tick();
            if (league.Table() != nullptr)
                Move(t, *league.Table(), Way::Defends, played);
        }
        EXPECT_EQ(league.server->Block().participantsConfigured, configured) << "the view leaves the organizer's block alone";
        if (participants / 3 > 1) {
            EXPECT_EQ(ended(), 1) << "the pairing's end is told";
            EXPECT_TRUE(t.services.gameEnds.empty());
            continue;
        }
        EXPECT_EQ(ended(), 0);
        ASSERT_EQ(t.services.gameEnds.size(), 1u) << "the final table's end shows the cup's winners";
        EXPECT_EQ(t.services.gameEnds[0].kind, kSessionChampionship);
        const TournamentServer::Winners winners = league.server->FindWinners(true);
        EXPECT_EQ(t.services.gameEnds[0].names, winners.names);
        ASSERT_TRUE(t.Usable(kSkatItemStart));
        t.view->OnCommand(kSkatItemStart);  // New Deal: the next pairing
        EXPECT_TRUE(league.server->CupDecided());
        EXPECT_EQ(t.services.gameEnds.size(), 1u) << "the winners are shown once";
    }
}

// A single table that the organizer runs ends its series as a table of
// one's own does: with the final ranking of its three seats, not a note to
// ask for a pairing that a single table does not have.
TEST(SkatOrganizerTable, TheEndOfASingleTablesSeriesShowsItsFinalRanking) {
    SkatTableFixture t;
    t.OpenTable();
    t.preferences.data.skatSeriesEndRule = 8;  // a number of games
    t.preferences.data.seriesGameLimit = 2;
    SkatLeague league(t, 1, 0, kSessionSingleTable, 3);
    ASSERT_NE(league.Table(), nullptr);
    Played played;
    for (int step = 0; step < 5000 && t.services.gameEnds.empty(); ++step) {
        league.server->Tick();
        if (const ServerTable* table = league.Table())
            Move(t, *table, Way::Defends, played);
    }
    ASSERT_EQ(t.services.gameEnds.size(), 1u);
    EXPECT_EQ(t.services.gameEnds[0].kind, 1);
    EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), 2);
    EXPECT_EQ(t.view->Phase(), kSkatPhaseSeriesOver);
    EXPECT_FALSE(t.Usable(kSkatItemStart));
    for (const AlertRequest& a : t.alerts.sink.alerts) {
        EXPECT_NE(a.index, 104) << a.text;
    }
}

// Next Game Day and Next Pairing of the Game menu ask first, and only the
// answer that wants it sends the request.
TEST(SkatOrganizerTable, NextGameDayAndNextPairingAskBeforeTheyRequest) {
    SkatTableFixture t;
    t.OpenTable();
    SkatLeague league(t, 1, 0);
    std::vector<AlertRequest>& alerts = t.alerts.sink.alerts;
    auto shown = [&](int list, int index) {
        return std::count_if(alerts.begin(), alerts.end(),
                             [&](const AlertRequest& a) { return a.list == list && a.index == index; });
    };
    ASSERT_TRUE(MenuOn(t, kSkatMenuNextGameDay));
    EXPECT_FALSE(MenuOn(t, kSkatMenuNextPairing)) << "the pairing goes on";
    const int day = league.server->Block().gameDay;
    for (const int answer : {kAlertCancel, kAlertOk}) {
        t.alerts.sink.answers = {answer};
        t.view->OnCommand(kSkatMenuNextGameDay);
        ASSERT_GE(shown(1501, 107), 1);
        EXPECT_EQ(alerts[alerts.size() - (answer == kAlertOk ? 2 : 1)].text,
                  "Do you really want to change the game day?");
        // The pairing is not over: the organizer says the day cannot change yet.
        EXPECT_EQ(shown(1501, 105), answer == kAlertOk ? 1 : 0);
    }
    EXPECT_EQ(league.server->Block().gameDay, day);

    // The pairing's single game played to its end.
    Played played;
    for (int step = 0; step < 2000 && !MenuOn(t, kSkatMenuNextPairing); ++step) {
        league.server->Tick();
        Move(t, *league.Table(), Way::Defends, played);
    }
    ASSERT_TRUE(MenuOn(t, kSkatMenuNextPairing));
    const ServerTable* table = league.Table();
    ASSERT_NE(table, nullptr);
    const int pairing = table->pairing;
    t.alerts.sink.answers = {kAlertCancel};
    t.view->OnCommand(kSkatMenuNextPairing);
    EXPECT_EQ(alerts.back().text, "Do you want a new pairing now (yes) or would you rather wait (no)?");
    EXPECT_EQ(table->left[0], 0) << "Cancel asks for nothing";
    t.alerts.sink.answers = {kAlertNo};
    t.view->OnCommand(kSkatMenuNextPairing);
    ASSERT_EQ(league.Table(), table);
    EXPECT_EQ(table->left[0], 1) << "No leaves the table and waits";
    EXPECT_TRUE(MenuOn(t, kSkatMenuNextPairing));
    t.alerts.sink.answers = {kAlertYes};
    t.view->OnCommand(kSkatMenuNextPairing);
    EXPECT_EQ(shown(1000, 265), 3);
    ASSERT_NE(league.Table(), nullptr);
    EXPECT_NE(league.Table()->pairing, pairing) << "Yes deals the next pairing";
    EXPECT_FALSE(MenuOn(t, kSkatMenuNextPairing));
}

// What the organizer tells the view when a seat or the session goes away:
// each is the box the player reads, and the view is a table of its own again.
TEST(SkatOrganizerTable, ASeatOrTheSessionThatGoesIsToldByItsBox) {
    SkatTableFixture t;
    t.OpenTable();
    SkatLeague league(t, 1, 0);
    ASSERT_EQ(gGameStarted, 1);
    char name[kPlayerNameBuffer] = {};
    t.session.GetPlayerName(name, 2);
    ASSERT_STRNE(name, "");
    // Another seat ended its connection: the player reads its name.
    t.view->OnLeave(2);
    EXPECT_FALSE(t.session.IsPlayBlocked(0));
    // The session ends while this program runs it: the view only goes back to waiting.
    t.view->OnLeave(-1);
    std::vector<AlertRequest>& alerts = t.alerts.sink.alerts;
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, AlertKind::Note);
    EXPECT_EQ(alerts[0].text, "Mr./Ms " + std::string(name) + " has ended the Server connection.");
    EXPECT_EQ(t.view->Phase(), kSkatPhaseWaiting);
    // A session run elsewhere has ended: no further play in it.
    gOrganizerRunning = 0;
    gLinkConnected = 1;
    t.view->OnLeave(-1);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].kind, AlertKind::Stop);
    EXPECT_EQ(alerts[1].text, "The Server is ended. Unfortunately, no further play is possible.");
    EXPECT_EQ(gLinkConnected, 0);
    EXPECT_EQ(t.preferences.data.sessionKind, kSessionSingleTable);
}

// The organizer's table books the game: until its result comes the result
// panel says "Please wait!" and New Deal cannot be pressed. The result comes
// also when the player gives the game up before the table's timer has ended
// its bidding.
TEST(SkatOrganizerTable, AfterTheGameThePanelAsksToWaitForTheOrganizersResult) {
    SkatTableFixture t;
    t.OpenTable();
    SkatLeague league(t, 4, 0);
    const ServerTable* table = league.Table();
    ASSERT_NE(table, nullptr);
    // The computer seats pass at once: the player bids, takes the skat up and gives the game up at once.
    for (int s = 0; s < 3; ++s)
        if (table->computer[size_t(s)] != 0)
            table->skat->Record().bidLimits[s] = 0;
    Played played;
    for (int step = 0; step < 500 && !t.Usable(kSkatItemTakeSkat); ++step) {
        league.server->Tick();
        Move(t, *table, Way::GivesUp, played);
    }
    ASSERT_TRUE(t.Usable(kSkatItemTakeSkat));
    ASSERT_EQ(table->state, TableState::Reservations) << "the table's timer has not yet ended the bidding";
    t.view->OnCommand(kSkatItemTakeSkat);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
    t.view->OnCommand(kSkatMenuGiveUp);  // "Do you really want to give up the game?" Yes
    ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
    EXPECT_EQ(table->state, TableState::GameEnd) << "the give-up reached the table";
    auto panelSays = [&](const std::string& text) {
        t.port.Forget();
        t.view->Paint(Rect{});
        const std::vector<RecordingPort::Op> texts = t.port.Drawn(RecordingPort::Op::Kind::Text);
        return std::any_of(texts.begin(), texts.end(), [&](const RecordingPort::Op& op) { return op.text == text; });
    };
    EXPECT_TRUE(panelSays("Please wait!"));
    EXPECT_TRUE(t.port.ItemVisible(kSkatTableWindow, kSkatItemStart));
    EXPECT_FALSE(t.Usable(kSkatItemStart));
    EXPECT_FALSE(MenuOn(t, kSkatMenuNewDeal));
    for (int step = 0; step < 50 && !t.Usable(kSkatItemStart); ++step) league.server->Tick();
    ASSERT_TRUE(t.Usable(kSkatItemStart)) << "the organizer's result";
    EXPECT_FALSE(panelSays("Please wait!"));
    EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), 1);
    EXPECT_TRUE(MenuOn(t, kSkatMenuNewDeal));
}

// A deal all pass at the organizer's table is played on as Ramsch, or booked
// as passed with the note, by the table's word: the view follows it.
TEST(SkatOrganizerTable, ADealAllPassIsPlayedOnOrBookedAsTheTableDoes) {
    for (const bool playOn : {false, true}) {
        SCOPED_TRACE(playOn ? "played on" : "booked as passed");
        SkatTableFixture t;
        t.OpenTable();
        t.preferences.data.skatPlayOnAllPassed = playOn ? 1 : 0;
        t.preferences.data.skatPlayRamsch = playOn ? 0 : 1;  // the table of one's own has no say here
        SkatLeague league(t, 4, 0);
        const ServerTable* table = league.Table();
        ASSERT_NE(table, nullptr);
        for (int s = 0; s < 3; ++s) table->skat->Record().bidLimits[s] = 0;
        Played played;
        const int pairing = table->pairing;
        bool done = false;
        for (int step = 0; step < 500 && !done; ++step) {
            league.server->Tick();
            Move(t, *table, Way::Defends, played);
            done = playOn ? t.view->Phase() == kSkatPhasePlay : SkatScoreCount(t.session.ScoreRecord()) == 1;
        }
        ASSERT_TRUE(done);
        ASSERT_EQ(league.Table()->pairing, pairing);
        if (playOn) {
            EXPECT_EQ(t.session.Analysis().playKind, kFamilyRamsch);
            EXPECT_EQ(table->state, TableState::CardPlay);
            continue;
        }
        EXPECT_EQ(ReadSkatScoreEntry(t.session.ScoreRecord(), 0).gameCode, kCodeAllPassed);
        EXPECT_EQ(SkatScoreCount(table->skat->ScoreRecord()), 1);
        EXPECT_EQ(t.view->Phase(), kSkatPhaseBidding) << "the table's next deal";
        ASSERT_FALSE(t.alerts.sink.alerts.empty());
        EXPECT_EQ(t.alerts.sink.alerts.back().index, 55);  // "All players have passed. There will be a new deal."
    }
}

// The user's live seat is the view, but at every deal the table gives all
// three seats pass: each game of the pairing is played as Ramsch.
class RamschEveryDeal final : public TableClient {
public:
    RamschEveryDeal(SkatTableView& view, const SkatLeague& league) : view_(view), league_(league) {}
    static void PassAll(const ServerTable& table) {
        for (int s = 0; s < 3; ++s) table.skat->Record().bidLimits[s] = 0;
    }
    void OnDeal(const DealNotice& deal) override {
        if (const ServerTable* table = league_.Table())
            PassAll(*table);
        view_.OnDeal(deal);
    }
    void OnSeatEvent(int seat, int code, int state) override { view_.OnSeatEvent(seat, code, state); }
    void OnGameFixed(const GameNotice& game) override { view_.OnGameFixed(game); }
    void OnBid(int seat, int code) override { view_.OnBid(seat, code); }
    void OnDeclaration(int game, int card1, int card2, int declarer) override {
        view_.OnDeclaration(game, card1, card2, declarer);
    }
    void OnCardPlayed(int seat, int card) override { view_.OnCardPlayed(seat, card); }
    void OnAnnouncement(int seat, int kind) override { view_.OnAnnouncement(seat, kind); }
    void OnLeadingSeat(int seat) override { view_.OnLeadingSeat(seat); }
    void OnSeatGaveUp(int seat, bool failedToFollow) override { view_.OnSeatGaveUp(seat, failedToFollow); }
    void OnGameResult(const ResultNotice& result) override { view_.OnGameResult(result); }
    void OnContinue() override { view_.OnContinue(); }
    void OnRefresh() override { view_.OnRefresh(); }
    void OnLeave(int seat) override { view_.OnLeave(seat); }
    void OnMessage(int type, int data) override { view_.OnMessage(type, data); }
    TrickCheck TrickSeen() override { return view_.TrickSeen(); }
    GameCheck GameSeen() override { return view_.GameSeen(); }

private:
    SkatTableView& view_;
    const SkatLeague& league_;
};

// A Skat league with Ramsch on, every deal passed and played through the
// view: a Ramsch charges each seat tied for the most points, or with the
// charge-all rule every seat its points. After every game day the score
// window's totals and list points are what the pairing booked, and the
// player's standing is the sum of his pairings as the score window showed them.
TEST(SkatOrganizerTable, ARamschLeaguesScoreWindowKeepsTheTotalsTheStandingsBook) {
    struct Case {
        const char* name;
        bool chargeAll;
        int days;  // enough to meet a tie for the most points
    };
    const Case cases[] = {{"the most points charged", false, 6}, {"every seat charged its points", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkatTableFixture t;
        t.OpenTable();
        t.preferences.data.skatPlayOnAllPassed = 1;
        t.preferences.data.skat.ramschChargeAll = c.chargeAll ? 1 : 0;
        SkatLeague league(t, 10, 0, kSessionLeague, 7);
        RamschEveryDeal client(*t.view, league);
        league.server->AttachClient(&client);
        ASSERT_NE(league.Table(), nullptr);
        RamschEveryDeal::PassAll(*league.Table());
        Played played;
        int lastPairing = league.Table()->pairing;
        SkatScoreHead shown{};  // the score window's head at the last result
        int32_t ownTotals = 0, ownLists = 0;
        int days = 0, ramsch = 0, severalCharged = 0;
        for (int step = 0; step < 50000 && days < c.days; ++step) {
            league.server->Tick();
            const ServerTable* table = league.Table();
            if (table == nullptr)
                continue;
            if (table->pairing != lastPairing) {
                // A game day is over for the player: his pairing is booked.
                const Pairing& booked = league.server->Pairings()[size_t(lastPairing)];
                ASSERT_TRUE(booked.Played());
                const int own = int(std::find(booked.seats.begin(), booked.seats.begin() + 3, 0) - booked.seats.begin());
                ASSERT_LT(own, 3);
                const SkatScoreHead head = ReadSkatScoreHead(booked.result.data());
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(shown.totals[k], head.totals[(own + k) % 3]) << "day " << days << " seat " << k;
                    EXPECT_EQ(shown.listPoints[k], head.listPoints[(own + k) % 3]) << "day " << days << " seat " << k;
                }
                ownTotals += shown.totals[0];
                ownLists += shown.listPoints[0];
                const std::vector<StandingsEntry>& standings = league.server->Standings();
                const auto mine = std::find_if(standings.begin(), standings.end(),
                                               [](const StandingsEntry& e) { return e.participant == 0; });
                ASSERT_NE(mine, standings.end());
                EXPECT_EQ(mine->totals, ownTotals) << "day " << days;
                EXPECT_EQ(mine->listPoints, ownLists) << "day " << days;
                ++days;
                lastPairing = table->pairing;
            }
            if (t.view->Phase() == kSkatPhaseGameOver && t.Usable(kSkatItemStart)) {
                shown = ReadSkatScoreHead(t.session.ScoreRecord());
                const Handle booked = table->skat->ScoreRecord();
                const SkatGameResult entry = ReadSkatScoreEntry(booked, SkatScoreCount(booked) - 1);
                ramsch += entry.gameCode == kCodeRamsch ? 1 : 0;
                severalCharged += std::count_if(std::begin(entry.values), std::end(entry.values),
                                                [](int16_t v) { return v != 0; }) > 1 ? 1 : 0;
            }
            Move(t, *table, Way::Passes, played);
        }
        ASSERT_EQ(days, c.days);
        EXPECT_EQ(ramsch, played.games) << "every game a Ramsch";
        EXPECT_GT(severalCharged, 0) << "the table charged more than one seat in a game";
    }
}

// Before it scores a game the table asks the view what it made of it: card
// points the view does not hold end the table as a programming error, and
// every way the player ends a game leaves the two agreeing: played out,
// given up while a trick waits to be put away (the trick counts for its
// winner first), and Contra said at the wrong time (the game is lost
// outright at the table as at the view).
TEST(SkatOrganizerTable, TheTablesCheckOfTheGameSeesAViewThatDoesNotAgree) {
    enum class End { PlayedOut, ViewCountsOtherwise, GivenUpWithATrickWaiting, ContraAtTheWrongTime };
    struct Case {
        const char* name;
        End end;
        bool mismatch;
    };
    const Case cases[] = {
        {"played out", End::PlayedOut, false},
        {"the view counts other card points", End::ViewCountsOtherwise, true},
        {"given up with a trick waiting", End::GivenUpWithATrickWaiting, false},
        {"Contra at the wrong time", End::ContraAtTheWrongTime, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkatTableFixture t;
        t.OpenTable();
        SkatLeague league(t, 4, 0);
        ASSERT_NE(league.Table(), nullptr);
        const int pairing = league.Table()->pairing;
        auto mismatchTold = [&] {
            return std::any_of(t.alerts.sink.alerts.begin(), t.alerts.sink.alerts.end(), [](const AlertRequest& a) {
                return a.text.find("Game result") != std::string::npos;
            });
        };
        Played played;
        bool acted = c.end == End::PlayedOut;
        for (int step = 0; step < 3000 && played.games == 0 && !mismatchTold(); ++step) {
            league.server->Tick();
            const ServerTable* table = league.Table();
            if (table == nullptr || table->pairing != pairing)
                break;
            const SkatAnalysis& a = t.session.Analysis();
            if (!acted && t.view->Phase() == kSkatPhasePlay && a.trickNumber >= 3) {
                switch (c.end) {
                case End::ViewCountsOtherwise:
                    t.session.Analysis().points[1] = uint8_t(a.points[1] + 10);
                    acted = true;
                    break;
                case End::GivenUpWithATrickWaiting:
                    if (t.view->TrickAwaitsPutAway()) {
                        t.view->OnCommand(kSkatMenuGiveUp);  // "Do you really want to give up the game?" Yes
                        acted = true;
                    }
                    break;
                case End::ContraAtTheWrongTime:
                    if (t.view->HumansTurn() && !t.view->TrickAwaitsPutAway()) {
                        t.view->OnCommand(kSkatMenuContra);  // "Do you really want to Contra?" Yes
                        EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver) << "the word lost the game";
                        acted = true;
                    }
                    break;
                default: break;
                }
                if (acted)
                    continue;
            }
            Move(t, *table, Way::Defends, played);
        }
        EXPECT_TRUE(acted);
        EXPECT_EQ(mismatchTold(), c.mismatch);
        if (c.mismatch) {
            EXPECT_EQ(league.Table(), nullptr) << "the table is ended";
            continue;
        }
        EXPECT_EQ(played.games, 1) << "the game's result reached the view";
    }
}

// A game a computer seat declares at the organizer's table, played out with
// the player passing, reaches the view's board as the table counted it: the
// skat of a hand game is nobody's until the game is scored, and then its
// declarer's; the Ramsch's skat goes to its loser. The table asks the view
// for its card points before it scores and finds them its own.
TEST(SkatOrganizerTable, TheTableAndTheViewCountTheSkatOfAComputersGameAlike) {
    struct Case {
        const char* name;
        bool (*is)(int code);
    };
    const Case cases[] = {
        {"a hand game", [](int code) { return (code & kCodeHand) != 0 && (code & kCodeNullBits) == 0; }},
        {"a null game", [](int code) { return (code & kCodeNullBits) != 0; }},
        {"a null hand game", [](int code) { return (code & (kCodeNullHand | kCodeNullOuvertHand)) != 0; }},
        {"a Ramsch", [](int code) { return code == kCodeRamsch; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkatTableFixture t;
        t.OpenTable();
        t.preferences.data.skatPlayOnAllPassed = 1;
        SeedRandom(4);  // the fixture seeds its own
        SkatLeague league(t, 10, 0, kSessionLeague, 8);
        Played played;
        bool seen = false;
        for (int step = 0; step < 200000 && !seen && t.services.gameEnds.empty(); ++step) {
            league.server->Tick();
            const ServerTable* table = league.Table();
            if (table == nullptr) {
                if (t.view->Phase() == kSkatPhaseGameOver && t.Usable(kSkatItemStart))
                    t.view->OnCommand(kSkatItemStart);
                continue;
            }
            const SkatAnalysis& a = t.session.Analysis();
            // A skat of no points would count alike either way.
            const int skat = SessionCardPoints(t.session.Deck()[30]) + SessionCardPoints(t.session.Deck()[31]);
            if (t.view->Phase() == kSkatPhaseGameOver && t.Usable(kSkatItemStart) &&
                (a.trickNumber > 10 || a.playKind == kFamilyNull) && c.is(t.session.GetGameCode()) && (a.playKind == kFamilyRamsch || a.declarer != 0) && skat > 0) {
                seen = true;
                const SkatAnalysis& kept = table->skat->Analysis();
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(int(a.points[k]), int(kept.points[a.playKind == kFamilyRamsch ? (OwnSeat(*table) + k) % 3 : k]));
                if (a.playKind != kFamilyRamsch && a.playKind != kFamilyNull) {
                    EXPECT_EQ(a.points[0] + a.points[1], 120) << "the skat is the declarer's";
                }
                break;
            }
            Move(t, *table, Way::Passes, played);
        }
        EXPECT_TRUE(seen) << "no such game";
        for (const AlertRequest& a : t.alerts.sink.alerts)
            EXPECT_EQ(a.text.find("Programming error"), std::string::npos) << a.text;
    }
}

// Whole leagues and championships at three seats, played through the view
// to their winner: the player bids, declares, gives up and defends in turn,
// or passes at every word; the computer seats' games of every kind, hand
// games and Ramsch among them, reach the table's end-of-game check, which
// must find the view agreeing each time.
TEST(SkatOrganizerTable, LeaguesAndCupsArePlayedToTheirWinnerWithNoProgrammingError) {
    struct Case {
        int16_t kind;
        int participants;
        int games;  // per pairing
        bool passes;
        uint32_t seed;
    };
    const Case cases[] = {
        {kSessionChampionship, 6, 10, false, 1},  {kSessionChampionship, 6, 10, true, 2},
        {kSessionChampionship, 6, 10, true, 3},   {kSessionChampionship, 9, 10, false, 4},
        {kSessionChampionship, 9, 10, true, 5},   {kSessionChampionship, 9, 10, true, 6},
        {kSessionChampionship, 12, 10, false, 7}, {kSessionChampionship, 12, 10, true, 8},
        {kSessionChampionship, 15, 10, false, 9}, {kSessionChampionship, 15, 10, true, 10},
        {kSessionChampionship, 15, 10, true, 11}, {kSessionChampionship, 4, 10, true, 12},
        {kSessionChampionship, 5, 10, false, 13}, {kSessionChampionship, 7, 10, true, 14},
        {kSessionChampionship, 8, 10, false, 15}, {kSessionChampionship, 10, 10, true, 16},
        {kSessionChampionship, 11, 10, false, 17}, {kSessionChampionship, 13, 10, true, 18},
        {kSessionChampionship, 14, 10, false, 19}, {kSessionLeague, 4, 4, false, 20},
        {kSessionLeague, 5, 3, true, 21},         {kSessionLeague, 6, 6, false, 22},
        {kSessionLeague, 7, 10, true, 23},        {kSessionLeague, 7, 10, true, 24},
        {kSessionLeague, 7, 10, true, 25},        {kSessionLeague, 8, 2, true, 26},
        {kSessionLeague, 9, 2, false, 27},        {kSessionLeague, 10, 2, true, 28},
        {kSessionLeague, 12, 1, false, 29},       {kSessionLeague, 15, 1, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kind == kSessionLeague ? "league of " : "cup of ") << c.participants
                                        << ", " << c.games << " games a pairing, the player "
                                        << (c.passes ? "passing" : "bidding") << ", seed " << c.seed);
        SkatTableFixture t;
        t.OpenTable();
        t.preferences.data.skatPlayOnAllPassed = 1;
        SeedRandom(c.seed);  // after the fixture's own
        SkatLeague league(t, c.games, 0, c.kind, c.participants);
        auto programmingError = [&] {
            return std::any_of(t.alerts.sink.alerts.begin(), t.alerts.sink.alerts.end(), [](const AlertRequest& a) {
                return a.text.find("Programming error") != std::string::npos;
            });
        };
        Played played;
        int step = 0;
        for (; step < 400000 && t.services.gameEnds.empty() && !programmingError(); ++step) {
            league.server->Tick();
            if (const ServerTable* table = league.Table()) {
                Move(t, *table, c.passes ? Way::Passes : kWays[played.games % std::size(kWays)], played);
            } else if (t.view->Phase() == kSkatPhaseGameOver && t.Usable(kSkatItemStart)) {
                t.view->OnCommand(kSkatItemStart);  // New Deal: the next pairing
            }
        }
        for (const AlertRequest& a : t.alerts.sink.alerts)
            EXPECT_EQ(a.text.find("Programming error"), std::string::npos) << a.text;
        EXPECT_EQ(t.services.gameEnds.size(), 1u) << "the winner is shown";
        if (t.services.gameEnds.empty())
            continue;
        const bool cup = c.kind == kSessionChampionship;
        EXPECT_EQ(t.services.gameEnds[0].names, league.server->FindWinners(cup).names);
        EXPECT_TRUE(cup ? league.server->CupDecided() : league.server->LeagueOver());
        EXPECT_GT(played.games, 0);
    }
}

// A computer declarer of the organizer's table who has overbid gives up
// before naming its game: the table first names it as the soloist, by the
// note when the soloist note is on, else by a beep.
TEST(SkatOrganizerTable, TheSoloistIsNamedByTheNoteOrABeep) {
    for (const int note : {1, 0}) {
        SCOPED_TRACE(note);
        SkatTableFixture t;
        t.OpenTable();
        t.preferences.data.skat.soloistNote = int16_t(note);
        GiveTheProfileOwnNames(t);
        SkatLeague league(t, 4, 0);
        const ServerTable* table = league.Table();
        ASSERT_NE(table, nullptr);
        // The two computer seats bid each other far past any game they hold.
        for (int s = 0; s < 3; ++s)
            table->skat->Record().bidLimits[s] = int16_t(table->computer[size_t(s)] != 0 ? 264 : 0);
        std::vector<AlertRequest>& alerts = t.alerts.sink.alerts;
        auto told = [&](int index) {
            return std::find_if(alerts.begin(), alerts.end(),
                                [&](const AlertRequest& a) { return a.list == 1501 && a.index == index; });
        };
        Played played;
        for (int step = 0; step < 500 && told(96) == alerts.end(); ++step) {
            league.server->Tick();
            Move(t, *table, Way::Defends, played);
        }
        const auto gaveUp = told(96);
        ASSERT_NE(gaveUp, alerts.end()) << "the declarer gives up";
        // The one who gives up, by the name the organizer seated him under.
        int declarer = 0;
        for (int s = 1; s < 3; ++s)
            if (gaveUp->text == "Mr./Ms. " + SeatedName(league, s) + " gives up!")
                declarer = s;
        ASSERT_NE(declarer, 0) << gaveUp->text;
        const auto named = told(100);
        if (note == 0) {
            EXPECT_EQ(named, alerts.end());
            EXPECT_GE(t.alerts.sink.beeps, 1);
            continue;
        }
        ASSERT_NE(named, alerts.end()) << "the soloist is named";
        EXPECT_LT(named, gaveUp) << "before it gives up";
        EXPECT_EQ(named->text, "Mr./Ms. " + SeatedName(league, declarer) + " is the Soloist.");
    }
}

// The view names each seat of the organizer's table by whoever the
// organizer seated there, never by the profile's names of a table of its
// own: in the verdict and the game line of a computer declarer's game, in
// a Ramsch's scoring, in the seats' bubbles and in the notes.
TEST(SkatOrganizerTable, EverySeatIsNamedByWhoeverTheOrganizerSeatedThere) {
    for (const bool ramsch : {false, true}) {
        SCOPED_TRACE(ramsch ? "a Ramsch" : "a computer declarer's game");
        SkatTableFixture t;
        t.OpenTable();
        GiveTheProfileOwnNames(t);
        t.preferences.data.skatPlayOnAllPassed = ramsch ? 1 : 0;
        SkatLeague league(t, 10, 2);
        ASSERT_NE(league.Table(), nullptr);
        auto written = [&] {
            std::vector<std::string> texts;
            for (const RecordingPort::Op& op : t.port.Drawn(RecordingPort::Op::Kind::Text))
                texts.push_back(op.text);
            return texts;
        };
        auto has = [](const std::vector<std::string>& texts,
                      const std::function<bool(const std::string&)>& is) {
            return std::any_of(texts.begin(), texts.end(), is);
        };
        auto holds = [](const std::vector<std::string>& texts, const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        // On to the board of a game the view shows: a computer seat's, or a Ramsch.
        Played played;
        int declarer = -1;
        for (int step = 0; step < 5000; ++step) {
            league.server->Tick();
            const ServerTable* table = league.Table();
            ASSERT_NE(table, nullptr);
            if (ramsch && t.view->Phase() == kSkatPhaseBidding)
                for (int s = 0; s < 3; ++s) table->skat->Record().bidLimits[s] = 0;
            if (t.view->Phase() == kSkatPhaseGameOver && t.Usable(kSkatItemStart) &&
                (t.session.Analysis().playKind == kFamilyRamsch) == ramsch &&
                (ramsch || t.session.Analysis().declarer == 1 ||
                 t.session.Analysis().declarer == 2)) {
                declarer = t.session.Analysis().declarer;
                break;
            }
            Move(t, *table, ramsch ? Way::Passes : Way::Defends, played);
        }
        ASSERT_NE(declarer, -1) << "no such board";
        const std::string seated[3] = {t.preferences.PlayerName(0), SeatedName(league, 1),
                                       SeatedName(league, 2)};
        ASSERT_FALSE(NamesTheProfile(seated[1]) || NamesTheProfile(seated[2]));

        t.port.Forget();
        t.view->Paint(Rect{});
        const std::vector<std::string> board = written();
        if (ramsch) {
            for (const std::string& name : seated)
                EXPECT_TRUE(holds(board, name)) << "the scoring names " << name;
        } else {
            const std::string name = seated[size_t(declarer)];
            EXPECT_TRUE(has(board,
                            [&](const std::string& s) {
                                return s.rfind(name + " won with ", 0) == 0 ||
                                       s.rfind(name + " lost with ", 0) == 0 ||
                                       s == name + " has won." || s == name + " has lost.";
                            }))
                << "the verdict names the declarer " << name;
            EXPECT_NE(t.view->GameLine().find("(" + name + ")"), std::string::npos)
                << t.view->GameLine();
        }
        EXPECT_FALSE(has(board, NamesTheProfile));
        constexpr int kBubbleOfSeat[3] = {4, 5, 7};
        for (int seat = 1; seat < 3; ++seat) {
            t.view->HideBubble();
            t.port.Forget();
            t.view->ShowBubble(kBubbleOfSeat[seat]);
            const std::vector<std::string> bubble = written();
            EXPECT_TRUE(holds(bubble, seated[seat])) << "bubble " << seat;
            EXPECT_FALSE(has(bubble, NamesTheProfile)) << "bubble " << seat;
        }
        for (const AlertRequest& a : t.alerts.sink.alerts)
            EXPECT_FALSE(NamesTheProfile(a.text)) << a.text;
    }
}

// The Windows menu's items that open the other seats' cards name whoever
// sits there: the profile's players at a table of the player's own, the
// participants of each pairing at a league's table, also after an Open.
TEST(SkatOrganizerTable, TheMenuItemsOfTheOtherSeatsCardsNameWhoeverSitsThere) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    SkatTableFixture t;
    t.KeepGameInDocument();
    t.OpenTable();
    GiveTheProfileOwnNames(t);
    auto items = [&] {
        MenuStates menus;
        t.view->UpdateMenus(menus);
        return std::array<std::string, 2>{menus.TextOf(kSkatMenuOpenCardsFirst),
                                          menus.TextOf(kSkatMenuOpenCardsFirst + 1)};
    };
    EXPECT_EQ(items(), (std::array<std::string, 2>{"Profile Left...\tCtrl+5", "Profile Right...\tCtrl+6"}));
    SkatLeague league(t, 1, 0);
    auto seated = [&] {
        return std::array<std::string, 2>{SeatedName(league, 1) + "...\tCtrl+5", SeatedName(league, 2) + "...\tCtrl+6"};
    };
    std::vector<std::array<std::string, 2>> tables;  // the names of each pairing's table
    Played played;
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "after an Open" : "before an Open");
        if (opened) {
            ASSERT_TRUE(t.document.SaveGameFile("league.dat", t.view->Phase()).ok);
            bool resumed = false;
            ASSERT_NO_FATAL_FAILURE(OpenInANewRun(t, league, resumed));
        }
        for (int step = 0; step < 20000 && tables.size() < (opened ? 4u : 2u); ++step) {
            league.server->Tick();
            const ServerTable* table = league.Table();
            if (table == nullptr)
                continue;
            ASSERT_EQ(items(), seated()) << "phase " << t.view->Phase();
            if (tables.empty() || tables.back() != seated())
                tables.push_back(seated());
            Move(t, *table, Way::Defends, played);
        }
    }
    ASSERT_EQ(tables.size(), 4u) << "pairings with other participants";
}

}  // namespace

namespace {

// Leaving a league room, during the bidding or between games: the ante paid
// at the door is forfeit and nothing more is charged, however great the
// league's wager; the organizer's tables go with the room, and nothing of the
// league reaches the reception after it.
TEST(SkatOrganizerTable, LeavingALeagueRoomCostsTheAnteAndNothingMore) {
    for (const bool betweenGames : {false, true}) {
        SCOPED_TRACE(betweenGames ? "between games" : "during the bidding");
        SkatTableFixture t;
        SchafSettings schaf{};
        SchafSettings::SetDefaults(schaf, true);
        ReceptionView reception;
        gStoryMode = 1;
        reception.Setup(&t.preferences, gDokoSettings, &schaf, 0, kSkatTableWindow, false);
        t.view = std::make_unique<SkatTableView>();
        t.view->InitSkatTable(&t.session, &t.preferences, kSkatTableWindow, &t.document, false, &reception, false);
        PreferencesImage& d = t.preferences.data;
        d.skatSeriesEndRule = 1;
        d.capitalUnits = 272;
        d.capitalTenths = 9;
        // The Side Room entered for a league of 200 to win, paid at the door.
        constexpr int32_t kAnte = 2000;
        t.preferences.SubtractMoney(kAnte);
        t.view->SetRoomLevel(4);
        SkatLeague league(t, 4, 0);
        d.stakePerPoint = kAnte;
        ASSERT_NE(league.Table(), nullptr);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
        if (betweenGames) {
            Played played;
            for (int step = 0; step < 2000 && !(t.view->Phase() == kSkatPhaseGameOver && t.Usable(kSkatItemStart));
                 ++step) {
                league.server->Tick();
                Move(t, *league.Table(), Way::GivesUp, played);
            }
            ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        }
        const int64_t before = CapitalTenths(t.preferences);
        ASSERT_EQ(before, 729);
        t.alerts.sink.alerts.clear();
        t.alerts.sink.answers = {kAlertOk, kAlertOk};
        t.view->CheckMoneyAfterGame();

        std::vector<std::string> asked;
        for (const AlertRequest& a : t.alerts.sink.alerts) asked.push_back(a.text);
        std::vector<std::string> questions = {"Still-active pairings on the server. Do you really want to end ?"};
        if (!betweenGames)
            questions.insert(questions.begin(), "By leaving now, you forfeit your ante.  Do you still want to go?");
        EXPECT_EQ(asked, questions);
        EXPECT_EQ(CapitalTenths(t.preferences), before) << "the ante, and nothing more";
        EXPECT_TRUE(t.services.cemeteries.empty());
        ASSERT_EQ(t.view->Phase(), kSkatPhaseReception);
        for (int id = kItemFirstRoom; id <= kItemLastRoom; ++id)
            EXPECT_TRUE(t.port.ItemUsable(kSkatTableWindow, id)) << id;
        EXPECT_EQ(gOrganizerRunning, 0);
        EXPECT_EQ(d.sessionKind, kSessionSingleTable);
        EXPECT_EQ(league.server->SessionKind(), kKindSingleTable);
        EXPECT_TRUE(league.server->Tables().empty()) << "no table of the league plays on";
        EXPECT_FALSE(t.session.IsPlayBlocked(0));
        for (int tick = 0; tick < 200; ++tick) league.server->Tick();
        EXPECT_EQ(t.view->Phase(), kSkatPhaseReception);
        EXPECT_EQ(t.alerts.sink.alerts.size(), asked.size());
        EXPECT_EQ(CapitalTenths(t.preferences), before);
        gStoryMode = 0;
    }
}

// The hand in the order of the game: every suit in one group, seven up to
// the ace with the ten between king and ace, the jacks together at the
// right in the order of their suits. The suits run diamonds, spades, hearts,
// clubs, or diamonds, hearts, spades, clubs without hearts or spades; with
// the trump suit beside the jacks they run in the order of its game.
std::vector<int> InTheGamesOrder(std::vector<int> hand, int trumpSuit, bool trumpBesideJacks) {
    auto holds = [&](int suit) {
        return std::any_of(hand.begin(), hand.end(),
                           [&](int card) { return SkatSuitOf(card) == suit && !IsSessionJack(card); });
    };
    std::array<int, 4> groups = holds(1) && holds(2) ? std::array<int, 4>{0, 2, 1, 3} : std::array<int, 4>{0, 1, 2, 3};
    if (trumpBesideJacks && trumpSuit >= 0) {
        constexpr int kGroups[4][4] = {{3, 1, 0, 2}, {1, 3, 0, 2}, {0, 2, 3, 1}, {0, 2, 1, 3}};  // by suit
        std::copy(std::begin(kGroups[trumpSuit]), std::end(kGroups[trumpSuit]), groups.begin());
    }
    auto key = [&](int card) {
        return IsSessionJack(card) ? 100 + SkatSuitOf(card) : groups[size_t(SkatSuitOf(card))] * 10 + LowBits(ToAnalysisCard(card));
    };
    std::sort(hand.begin(), hand.end(), [&](int a, int b) { return key(a) < key(b); });
    return hand;
}

// A league's deal comes to the table sorted, and once a computer seat has
// declared a suit game the jacks stand with the trumps at the end of the
// hand, the trump suit where the player's choices put it.
TEST(SkatOrganizerTable, TheLeaguesHandIsShownInTheOrderOfTheGame) {
    for (bool trumpBesideJacks : {false, true}) {
        SCOPED_TRACE(trumpBesideJacks ? "the trump suit beside the jacks" : "the trump suit in its place");
        SkatTableFixture t;
        SeedRandom(3);
        t.OpenTable();
        if (trumpBesideJacks)
            t.preferences.data.skat.handOrder &= ~kSkatOrderTrumpNotMoved;
        SkatLeague league(t, 4, 0);
        Played played;
        int deals = 0, suitGames = 0;
        std::pair<int, int> looked{-1, -1};  // the deal and the phase last looked at
        for (int step = 0; step < 50000 && suitGames < 3; ++step) {
            league.server->Tick();
            const ServerTable* table = league.Table();
            if (table == nullptr)
                continue;
            const std::pair<int, int> now{t.session.Record().gamesDealt + 100 * table->pairing, t.view->Phase()};
            const int code = t.session.GetGameCode();
            const bool dealt = now.second == kSkatPhaseBidding;
            const bool suitGame = now.second == kSkatPhasePlay && t.session.Declarer() != 0 &&
                                  t.session.Analysis().playKind == kFamilySuit;
            std::vector<int> hand;
            for (int place = 1; place <= kSkatHandPlaces; ++place)
                if (t.view->HandCard(place) != 0)
                    hand.push_back(t.view->HandCard(place));
            if (now != looked && (dealt || suitGame) && hand.size() == size_t(kSkatHandPlaces)) {
                looked = now;
                deals += dealt ? 1 : 0;
                suitGames += suitGame ? 1 : 0;
                SCOPED_TRACE(testing::Message() << (dealt ? "dealt " : "game ") << code);
                EXPECT_EQ(t.DrawnHand(), InTheGamesOrder(hand, suitGame ? TrumpSuitOfCode(code) : -1, trumpBesideJacks));
            }
            Move(t, *table, Way::Defends, played);
        }
        EXPECT_EQ(suitGames, 3) << "after " << deals << " deals";
    }
}

}  // namespace
