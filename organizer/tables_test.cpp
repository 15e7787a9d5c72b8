// The organizer's four-seat tables: whole Doppelkopf games with a live seat,
// the booking of pairings and standings, game days, the timer, and a league
// saved and opened again.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "doko/doko_session.h"
#include "doko/score_list.h"
#include "doko/testing/session_table.h"
#include "organizer/testing/organizer_test.h"
#include "organizer/testing/saved_block.h"
#include "organizer/testing/table_player.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// An organizer running a session with the user logged on as participant 0.
class OrganizerTable : public OrganizerTest {
protected:
    // Tests that seat the user elsewhere call Prepare and RefreshParticipants themselves and
    // rearrange the pairings between the two, because the tables take their seats from the
    // pairings when the participants are refreshed.
    void StartSession(int kind, int participants, int games) {
        Prepare(kind, participants, games);
        server->RefreshParticipants(true);
    }
};

// Five participants fill one table of four, so participant 4 sits out and must come through the
// pairing without a booking. The user sits at seat 0 and the seats carry the participant numbers 0
// to 3, which lets the checks below use seat and participant as the same index.
TEST_F(OrganizerTable, ALiveSeatPlaysAPairingOfWholeGamesThatIsBookedWithTheStandings) {
    StartSession(kKindLeague, 5, 4);
    ASSERT_EQ(server->Tables().size(), 1u);
    const ServerTable* table = UserTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->participants, (std::array<int16_t, 4>{0, 1, 2, 3}));
    EXPECT_EQ(table->computer, (std::array<uint8_t, 4>{0, 1, 1, 1}));
    // Games are counted from 0 here, so this is the second of the four; the checks on the points
    // leave it out by the same index.
    player->giveUpInGame = 1;
    player->tickInsideDeliveries = true;

    ASSERT_TRUE(player->PlayUntil([&] { return UserTableFinished(); }));
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
    // Without this check the test could pass although no tick ever came in the middle of a
    // delivery.
    EXPECT_GT(player->nestedTicks, 0);
    ASSERT_EQ(player->results.size(), 4u);
    EXPECT_EQ(player->deals.size(), 4u);
    EXPECT_TRUE(player->deals[0].firstHand);
    EXPECT_EQ(player->deals[3].gamesPlayed, 3);
    EXPECT_GE(player->tricksJudged, 3);
    EXPECT_EQ(player->refreshes, 1);

    // The pairing keeps the games as the table's session scored them.
    const Pairing& pairing = server->Pairings()[size_t(table->pairing)];
    EXPECT_TRUE(pairing.Played());
    ASSERT_GE(pairing.result.size(), size_t(ScoreListSize(4)));
    const auto* list = pairing.result.data();
    ASSERT_EQ(ScoreCount(list), 4);
    // The notice counts seats from the receiver and the entry counts them from the table's first
    // seat. The two agree without turning only because the user holds seat 0.
    for (int g = 0; g < 4; ++g) {
        const GameResult& entry = ScoreEntry(list, g);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(player->results[size_t(g)].values[size_t(s)], entry.values[s])
                << "game " << g;
    }
    // Every game played out was taken trick by trick as the player saw it;
    // the one given up is left to the session's rule.
    ASSERT_EQ(player->games.size(), 4u);
    // A game scored without tricks gives the player no points to count, and game 1 was given up,
    // so neither may be expected in pointsSeen.
    size_t playedOut = 0;
    for (size_t g = 0; g < 4; ++g) playedOut += player->games[g].played && g != 1 ? 1 : 0;
    EXPECT_EQ(player->pointsSeen.size(), playedOut);
    for (const auto& points : player->pointsSeen)
        EXPECT_EQ(points[0] + points[1] + points[2] + points[3], 240);
    // When the second game is itself scored without tricks there is nothing to give up, and its
    // card points need not add up to 240.
    if (player->games[1].played) {
        const auto& given = player->results[1].cardPoints;
        EXPECT_EQ(given[0] + given[1] + given[2] + given[3], 240)
            << "the rest of the tricks counts";
    }

    // The standings hold the four participants' results, ranked.
    const ScoreListHead& head = ScoreHead(list);
    int booked = 0;
    for (const StandingsEntry& e : server->Standings()) {
        if (e.participant > 3) {
            EXPECT_EQ(e.games, 0);
            continue;
        }
        ++booked;
        // The standings count pairings, not single games: the four games played here are one entry
        // for each participant at the table.
        EXPECT_EQ(e.games, 1);
        EXPECT_EQ(e.totals, head.totals[e.participant]);
        EXPECT_EQ(e.pointsByTotals, pairing.pointsByTotals[e.participant]);
    }
    EXPECT_EQ(booked, 4);
    EXPECT_EQ(server->Standings()[0].pointsByTotals, 3);

    // The next pairing: the finished table closes and the next one opens.
    const int first = table->pairing;
    // The pairing number is copied before this request because the request closes the finished
    // table, after which the old table pointer must not be read. The checks below ask UserTable
    // again for the same reason.
    server->HandleRequest(0, 3, 1);
    ASSERT_EQ(server->Tables().size(), 1u);
    EXPECT_NE(UserTable()->pairing, first);
    EXPECT_EQ(UserTable()->state, TableState::Reservations);
}

TEST_F(OrganizerTable, ALeagueOfNineRunsFiveGameDays) {
    StartSession(kKindLeague, 9, 1);
    for (int day = 1; day <= 5; ++day) {
        ASSERT_EQ(server->Block().gameDay, day);
        ASSERT_NE(UserTable(), nullptr) << "day " << day;
        ASSERT_TRUE(player->PlayUntil([&] { return UserTableFinished(); })) << "day " << day;
        // The order matters: the user's table has to be finished before the day can be ended, and
        // only then does the second request ask for the next pairing, which belongs to the
        // following day.
        server->HandleRequest(0, 4, 0);
        server->HandleRequest(0, 3, 1);
    }
    EXPECT_EQ(server->Block().gameDay, 6);
    EXPECT_TRUE(alerts.sink.alerts.empty());
    int games = 0;
    for (const StandingsEntry& e : server->Standings()) games += e.games;
    int played = 0;
    for (const Pairing& p : server->Pairings()) {
        if (p.day <= 5) {
            EXPECT_TRUE(p.Played()) << "day " << p.day;
        }
        played += p.Played() ? 1 : 0;
    }
    // Each pairing played books one game for each of its four participants, so ten pairings add 40
    // to the sum over the standings.
    EXPECT_EQ(games, 4 * played);
    // Nine participants can fill two tables of four a day with one left over, which makes ten
    // pairings in five days. The user sits at only one of them, so the others must have been
    // played without a live seat.
    EXPECT_GE(played, 10);
    EXPECT_EQ(player->refreshes, 5);
}

TEST_F(OrganizerTable, AViewThatSeesATrickOtherwiseEndsTheTable) {
    StartSession(kKindLeague, 5, 2);
    player->misjudgeTricks = true;
    // The wait is for the table to vanish, since a table ended by a disagreement never reaches its
    // finished state and its pairing stays unplayed.
    ASSERT_TRUE(player->PlayUntil([&] { return UserTable() == nullptr; }, 5000));
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_NE(alerts.sink.alerts[0].text.find("Programming error"), std::string::npos);
    EXPECT_NE(alerts.sink.alerts[0].text.find("Trick"), std::string::npos);
    EXPECT_EQ(player->leaves, std::vector<int>{-1});
    EXPECT_FALSE(server->Pairings()[0].Played());
}

TEST_F(OrganizerTable, TheTimerSavesOnlyIntoTheGamesOwnFileAndThenStepsNoTable) {
    StartSession(kKindLeague, 5, 2);
    preferences.data.pubSwitch = 1;  // automatic saving
    preferences.data.autosaveMinutes = 20;
    server->ApplyTableAction(0, 0);  // the user has answered: the next step collects the others

    // 21 minutes are 1260 seconds, past the limit of 1200, so only the missing file name holds the
    // save back.
    host.seconds = 21 * 60;  // no file yet: nothing is saved and the table steps on
    server->Tick();
    EXPECT_EQ(host.saves, 0);
    ASSERT_EQ(UserTable()->state, TableState::GameFixed);

    server->ApplyTableAction(0, 64);  // the next step fixes the game
    host.hasFileName = true;
    // This is second 2521, which is 1261 seconds after the last tick. A save is therefore due
    // whether or not the tick that could not save started the interval anew.
    host.seconds = 2 * 21 * 60 + 1;
    server->Tick();
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(UserTable()->state, TableState::GameFixed) << "a tick that saves steps no table";
    // Only 60 seconds have passed since the save, so the next tick has nothing to save and is free
    // to step the table.
    host.seconds += 60;
    server->Tick();
    EXPECT_EQ(host.saves, 1);
    EXPECT_NE(UserTable()->state, TableState::GameFixed);
}

// No session is started here, so the tick has no table to step and the saving must work on its
// own.
TEST_F(OrganizerTable, TheTimerSavesAGameWithoutASessionToo) {
    preferences.data.pubSwitch = 1;
    preferences.data.autosaveMinutes = 20;
    host.hasFileName = true;
    host.seconds = 20 * 60;
    server->Tick();
    EXPECT_EQ(host.saves, 0) << "twenty minutes are not more than twenty";
    host.seconds = 21 * 60;
    server->Tick();
    EXPECT_EQ(host.saves, 1);
    preferences.data.pubSwitch = 0;
    // 2340 seconds after the last save the interval is long over, so only the switch can prevent
    // another one.
    host.seconds = 60 * 60;
    server->Tick();
    EXPECT_EQ(host.saves, 1);
}

TEST_F(OrganizerTable, GetTableResultTurnsFourSeatResultsToTheParticipantsSeat) {
    StartSession(kKindLeague, 5, 2);
    ASSERT_TRUE(player->PlayUntil([&] { return player->results.size() == 2; }));
    const std::vector<uint8_t> own = server->GetTableResult(0);
    ASSERT_EQ(ScoreCount(own.data()), 2);
    // The participants 1 to 3 sit at the seats of the same numbers, so the loop variable serves
    // both as the participant asked for and as the number of places to turn.
    for (int seat = 1; seat < 4; ++seat) {
        const std::vector<uint8_t> turned = server->GetTableResult(seat);
        ASSERT_EQ(turned.size(), own.size());
        const ScoreListHead& a = ScoreHead(own.data());
        const ScoreListHead& b = ScoreHead(turned.data());
        for (int k = 0; k < 4; ++k) {
            // Each participant finds its own values first. For seat 1, place 0 holds the table's
            // seat 1 and place 3 wraps round to seat 0.
            EXPECT_EQ(b.totals[k], a.totals[(k + seat) % 4]) << seat;
            EXPECT_EQ(b.won[k], a.won[(k + seat) % 4]) << seat;
        }
        for (int g = 0; g < 2; ++g) {
            const GameResult& x = ScoreEntry(own.data(), g);
            const GameResult& y = ScoreEntry(turned.data(), g);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(y.values[k], x.values[(k + seat) % 4]);
                EXPECT_EQ(y.seatPoints[k], x.seatPoints[(k + seat) % 4]);
            }
            // The dealer is a seat number and not a list by seat, so it turns the other way:
            // dealer 0 seen from seat 1 is (0 - 1 + 4) % 4 = 3. Adding 4 keeps the remainder from
            // being negative.
            EXPECT_EQ(y.dealer, (x.dealer - seat + 4) % 4);
        }
    }
    // Participant 4 sits at no table, and its result is an empty list, not a list with a count of
    // zero.
    EXPECT_TRUE(server->GetTableResult(4).empty());
}

TEST_F(OrganizerTable, EveryTestOfTheUsersSeatTakesSeatThreeToo) {
    Prepare(kKindChampionship, 8, 1);
    // The user is drawn into the last seat of its table.
    for (Pairing& p : server->Pairings()) {
        // The user sits in only some of the pairings, so the search may find nothing and such a
        // pairing stays as drawn.
        auto at = std::find(p.seats.begin(), p.seats.end(), 0);
        if (at != p.seats.end())
            std::swap(*at, p.seats[3]);
    }
    server->RefreshParticipants(true);
    ASSERT_EQ(server->SeatOfParticipant(0), 3);
    const ServerTable* table = UserTable();
    EXPECT_EQ(table->computer, (std::array<uint8_t, 4>{1, 1, 1, 0}));

    // While a sound of the user's table starts, its table is not stepped.
    host.soundStarting = true;
    server->Tick();
    EXPECT_EQ(table->passed[0], 0);
    host.soundStarting = false;

    // While a wait runs, its card play is not stepped.
    ASSERT_TRUE(player->PlayUntil([&] { return table->state == TableState::CardPlay; }));
    host.waitRunning = true;
    // A zero marks an empty place among the 48 of the hands, so 48 less the zeros is the number of
    // cards still held. Any card played during the ticks would lower it.
    const int cardsBefore =
        48 - int(std::count(table->game->Deal().hands, table->game->Deal().hands + 48, 0));
    for (int i = 0; i < 4; ++i) server->Tick();
    EXPECT_EQ(48 - int(std::count(table->game->Deal().hands, table->game->Deal().hands + 48, 0)),
              cardsBefore);
    // The wait must be over before the test plays on, or the card play would stay where it is and
    // the table would never finish.
    host.waitRunning = false;

    // The game day is not over while the user's pairing is being played.
    server->HandleRequest(0, 4, 0);
    EXPECT_EQ(player->messages.back(), (std::pair<int, int>{2, 105}));
    EXPECT_EQ(server->Block().qualificationRound, 0);
    ASSERT_TRUE(player->PlayUntil([&] { return table->state == TableState::Finished; }));
    server->HandleRequest(0, 4, 0);
    // The messages are not cleared in between, so this also requires that another message has
    // arrived since the refusal.
    EXPECT_NE(player->messages.back(), (std::pair<int, int>{2, 105}));
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(OrganizerTable, ALeagueDayIsNotOverWhileTheUserPlaysFromSeatThree) {
    Prepare(kKindLeague, 5, 1);
    // Turning every pairing by one place moves its first seat to the last: {0, 1, 2, 3} becomes
    // {1, 2, 3, 0}. This has to happen before the participants are refreshed.
    for (Pairing& p : server->Pairings())
        std::rotate(p.seats.begin(), p.seats.begin() + 1, p.seats.end());
    server->RefreshParticipants(true);
    ASSERT_EQ(server->SeatOfParticipant(0), 3);
    server->HandleRequest(0, 4, 0);
    ASSERT_FALSE(player->messages.empty());
    EXPECT_EQ(player->messages.back(), (std::pair<int, int>{2, 105}));
    EXPECT_EQ(server->Block().gameDay, 1);
}

TEST_F(OrganizerTable, ALeagueSavedAfterThreeDaysOpensWithItsTableAndSavesTheSameBytes) {
    StartSession(kKindLeague, 9, 2);
    for (int day = 1; day <= 3; ++day) {
        ASSERT_TRUE(player->PlayUntil([&] { return UserTableFinished(); })) << "day " << day;
        server->HandleRequest(0, 4, 0);
        server->HandleRequest(0, 3, 1);
    }
    // One game of the fourth day's pairing is played when the game is saved.
    const size_t before = player->results.size();
    // The results pile up over the days, so the wait counts from the number reached so far.
    ASSERT_TRUE(player->PlayUntil([&] { return player->results.size() == before + 1; }));
    // The game just played is still with the running table; collecting takes it over into the
    // pairing, so that the block to be saved holds it.
    server->CollectTableResults();
    const std::vector<uint8_t> saved = SavedBlock(*server);

    std::unique_ptr<TournamentServer> reopened(
        CreateGameServer(nullptr, &preferences, &rules, nullptr));
    gGameServer = nullptr;
    TablePlayer user(*reopened, false, false);
    reopened->AttachClient(&user);
    ASSERT_EQ(LoadBlock(*reopened, saved), OrganizerLoadFault::None);
    EXPECT_TRUE(user.deals.empty()) << "the table waits for the view to show the opened game";
    // Loading only restores the table. The deal reaches the view with this call, exactly once, and
    // its count of one game played shows that the pairing goes on and does not start over.
    reopened->ResumeOwnSeat(&user);
    EXPECT_EQ(reopened->OwnParticipant(), 0);
    EXPECT_EQ(reopened->Block().gameDay, 4);
    ASSERT_EQ(reopened->Tables().size(), 1u);
    const ServerTable& table = *reopened->Tables()[0];
    EXPECT_EQ(table.participants[0], 0);
    EXPECT_EQ(ScoreCount(table.game->ScoreList()), 1) << "the game played before the save";
    EXPECT_EQ(user.deals.size(), 1u);
    EXPECT_EQ(user.deals[0].gamesPlayed, 1);

    // The results are collected here just as before the first save, so that both blocks are taken
    // at the same point and can be compared byte for byte.
    reopened->CollectTableResults();
    EXPECT_EQ(SavedBlock(*reopened), saved);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(OrganizerTable, AShortWriteFailsTheSaveAndTheEarlierSaveStays) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    SessionTable t;
    // The document is not handed the server, so it is made known through the global pointer, which
    // is cleared again at the end of the test.
    gGameServer = server.get();
    StartSession(kKindLeague, 9, 2);
    ASSERT_TRUE(t.document.SaveGameFile("game.dat", 3).ok);
    // This is a copy of the bytes, so it keeps the first save whatever the second attempt does to
    // the file.
    const std::vector<uint8_t> good = files.files["game.dat"];
    ASSERT_TRUE(player->PlayUntil([&] { return player->results.size() == 1; }));
    files.writeLimit = 1000;  // the pairing list is longer
    EXPECT_FALSE(t.document.SaveGameFile("game.dat", 3).ok);
    EXPECT_EQ(files.files["game.dat"], good);
    gGameServer = nullptr;
}

}  // namespace
