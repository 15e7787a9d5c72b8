// A league played at the organizer's table through the Doppelkopf view only:
// the reservation buttons, the announcement command, clicks on the hand, Put
// Away and New Deal. What the player says there must reach the table's game
// and the booked pairing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "doko/doko_session.h"
#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "engine/cards.h"
#include "organizer/tournament_server.h"
#include "shell/shell_state.h"
#include "toolbox/random.h"
#include "views/table_items.h"
#include "views/testing/table_fixture.h"

namespace {

class OrganizerTableTest : public ::testing::Test {
protected:
    OrganizerTableTest() {
        server.reset(CreateGameServer(nullptr, &f.preferences, &f.table.rules, nullptr));
        server->SeatOwnParticipantFirst(true);
        BindProgramFlags(&gStoryMode, &gOrganizerRunning);
        f.OpenTable();
    }
    ~OrganizerTableTest() override {
        f.view.reset();
        server.reset();
        gGameServer = nullptr;
        gOrganizerRunning = 0;
        BindProgramFlags(nullptr, nullptr);
    }

    // The reception's take-over of a league room.
    void EnterLeague(int participants, int games, int kind = kSessionLeague) {
        PreferencesImage& d = f.preferences.data;
        d.sessionKind = int16_t(kind);
        d.leagueParticipants = int16_t(participants);
        d.option1590 = int16_t(games);
        gOrganizerRunning = 1;
        f.view->SetPhase(kPhaseWaiting, false);
        server->StartSession();
        server->LogOnUser();
        server->AttachClient(f.view.get());
        server->RefreshParticipants(true);
    }

    const ServerTable* Table() const {
        const int index = server->FindTableOfParticipant(0);
        return index < 0 ? nullptr : server->Tables()[size_t(index)].get();
    }

    // The seat whose card the table waits for; -1 when it waits for none.
    static int SeatToPlay(const ServerTable& table) {
        if (table.state != TableState::CardPlay || table.waiting == 0)
            return -1;
        DokoSession& session = *table.game;
        if (session.Deal().continuePending != 0)
            return -1;
        const EngineBlock& b = session.Player().Block();
        for (int k = 0; k < 4; ++k)
            if (b.trickCards[(b.trickLeader + k) % 4] == 0)
                return (b.trickLeader + k) % 4;
        return -1;
    }

    bool Usable(int item) { return f.port.ItemUsable(kTableWindow, item); }

    // One step of the player at the view: whatever the table waits for, by
    // the view's buttons, commands and clicks. False when nothing was done.
    bool PlayerActs() {
        const ServerTable* table = Table();
        if (table == nullptr)
            return false;
        const int phase = f.view->Phase();
        if (phase == kPhaseDealt && table->state == TableState::Reservations &&
            table->passed[0] == 0 && Usable(kItemPass)) {
            f.view->OnCommand(kItemPass);
            return true;
        }
        if (Usable(kItemContinue) && table->state == TableState::GameFixed &&
            table->confirmed[0] == 0) {
            f.view->OnCommand(kItemContinue);
            return true;
        }
        if (f.view->TrickAwaitsPutAway() && table->confirmed[0] == 0) {
            f.view->OnCommand(kItemPutAway);
            return true;
        }
        if (phase == kPhasePlay && SeatToPlay(*table) == 0) {
            const EngineBlock& b = f.game.Player().Block();
            int level = kNoAnnouncement;
            if (!announcedThisGame && f.game.PossibleAnnouncement(0, level)) {
                announcedThisGame = true;
                // The next-announcement command, as the menu and F5 send it.
                f.view->AnnounceNextLevel(0);
                auto saidBySeat0 = [](const EngineBlock& block) {
                    int n = 0;
                    for (int i = 0; i < block.announcementCount; ++i)
                        n += block.announcements[i].seat == 0;
                    return n;
                };
                const EngineBlock& t = table->game->Player().Block();
                if (saidBySeat0(b) > 0)
                    shownGames.push_back(ScoreCount(table->game->ScoreList()));
                if (saidBySeat0(t) > 0)
                    announcedGames.push_back(ScoreCount(table->game->ScoreList()));
                EXPECT_EQ(t.announcementCount, b.announcementCount);
                return true;
            }
            const std::vector<int> hand = f.Hand();
            for (int place = 0; place < kHandPlaces; ++place) {
                const int card = hand[size_t(place)];
                if (IsCard(card) && table->game->Player().CanPlayCard(0, card)) {
                    const Point p = f.PointInPlace(place);
                    f.view->OnClick(p.v, p.h, true);
                    return true;
                }
            }
            return false;
        }
        if ((phase == kPhaseGameOver || phase == kPhaseWaiting) && Usable(kItemNewDeal)) {
            announcedThisGame = false;
            f.view->OnCommand(kItemNewDeal);
            return true;
        }
        return false;
    }

    TableFixture f;
    std::unique_ptr<TournamentServer> server;
    bool announcedThisGame = false;
    // The games (counted from 0) in which the view shows the player's announcement, and the table
    // holds it.
    std::vector<int> shownGames, announcedGames;
};

// Every Re or Contra the player says at the league table is the table's: the
// computer seats answer it there, the game is scored with it and the booked
// pairing keeps it.
TEST_F(OrganizerTableTest, TheAnnouncementsOfTheLeagueTableAreScoredAndBooked) {
    f.table.rules.withAnnouncements = 1;
    EnterLeague(5, 4);
    ASSERT_NE(Table(), nullptr);
    const int pairing = Table()->pairing;
    for (int step = 0; step < 20000 && !server->Pairings()[size_t(pairing)].Played(); ++step)
        if (!PlayerActs())
            server->Tick();
    ASSERT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
    const Pairing& booked = server->Pairings()[size_t(pairing)];
    ASSERT_TRUE(booked.Played());
    ASSERT_EQ(ScoreCount(booked.result.data()), 4);
    EXPECT_EQ(shownGames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(announcedGames, shownGames);
    // Each announcement stands in its game's result lines.
    for (int game : announcedGames) {
        const auto* entry = reinterpret_cast<const GameResult*>(
            booked.result.data() + kScoreListHeadSize + size_t(game) * kScoreEntrySize);
        bool announcedLine = false;
        for (int l = 0; l < entry->lineCount; ++l)
            announcedLine |= entry->lines[l].code == kLineReAnnounced ||
                             entry->lines[l].code == kLineContraAnnounced;
        EXPECT_TRUE(announcedLine) << "game " << game;
    }
}

// A championship played at the view alone: after the player's last table the
// computer-only rounds are played on, and the cup's final ranking is shown.
TEST_F(OrganizerTableTest, AChampionshipPlayedAtTheViewEndsWithItsFinalRanking) {
    for (uint32_t seed : {3u, 5u}) {
        SeedRandom(seed);
        f.services.gameEnds.clear();
        EnterLeague(12, 1, kSessionChampionship);
        ASSERT_NE(Table(), nullptr) << seed;
        for (int step = 0; step < 40000 && f.services.gameEnds.empty(); ++step)
            if (!PlayerActs())
                server->Tick();
        ASSERT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
        ASSERT_EQ(f.services.gameEnds.size(), 1u) << seed;
        EXPECT_EQ(f.services.gameEnds[0].kind, 8);
        EXPECT_TRUE(server->CupDecided());
        const TournamentServer::Winners winners = server->FindWinners(true);
        EXPECT_EQ(f.services.gameEnds[0].names, winners.names);
        EXPECT_FALSE(winners.names[0].empty());
    }
}

}  // namespace
