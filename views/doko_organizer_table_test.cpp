// A league played at the organizer's table through the Doppelkopf view only:
// the reservation buttons, the announcement command, clicks on the hand, Put
// Away and New Deal. What the player says there must reach the table's game
// and the booked pairing.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "doko/doko_session.h"
#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "doko/testing/session_table.h"
#include "engine/cards.h"
#include "organizer/testing/fake_host.h"
#include "organizer/testing/saved_block.h"
#include "organizer/tournament_server.h"
#include "program/program_state.h"
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"
#include "views/menu_states.h"
#include "views/pub_tables.h"
#include "views/table_items.h"
#include "views/testing/table_fixture.h"

namespace {

class OrganizerTableTest : public ::testing::Test {
protected:
    OrganizerTableTest() { f.OpenTable(); }
    ~OrganizerTableTest() override { f.view.reset(); }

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

    bool Usable(int item) { return f.port.ItemUsable(kTableWindow, item); }

    // The player acts wherever the table waits for it, the timer steps the
    // tables otherwise, until done (each step first looked at by before).
    void PlayUntil(const std::function<bool()>& done, const std::function<void()>& before = {}) {
        for (int step = 0; step < 40000 && !done(); ++step) {
            if (before)
                before();
            if (!PlayerActs())
                server->Tick();
        }
    }
    bool Booked(int pairing) const { return server->Pairings()[size_t(pairing)].Played(); }

    // The table's deal is these hands (seat 0, the user's, first), every seat
    // wishing the normal game, and the view is dealt them again.
    void DealAtTable(const std::array<std::string_view, 4>& hands) {
        ServerTable& table = *server->Tables()[size_t(server->FindTableOfParticipant(0))];
        ReplaceDealtHands(*table.game, f.table.rules, hands);
        server->AttachClient(f.view.get());
    }

    // The player announced in each of the pairing's four games, the table
    // holds each announcement and the booked result lines show them.
    void ExpectEveryGameAnnounced(const Pairing& booked) {
        EXPECT_EQ(shownGames, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(announcedGames, shownGames);
        for (int g : announcedGames) {
            bool announcedLine = false;
            const GameResult& entry = Entry(booked, g);
            for (int l = 0; l < entry.lineCount; ++l)
                announcedLine |= entry.lines[l].code == kLineReAnnounced ||
                                 entry.lines[l].code == kLineContraAnnounced;
            EXPECT_TRUE(announcedLine) << "game " << g;
        }
    }
    static const GameResult& Entry(const Pairing& booked, int g) {
        return *reinterpret_cast<const GameResult*>(booked.result.data() + kScoreListHeadSize +
                                                    size_t(g) * kScoreEntrySize);
    }

    std::vector<std::string> ComboEntries() {
        return f.port.ItemOf(kTableWindow, kItemGameCombo).entries;
    }
    bool SelectGame(const std::string& text) {
        const std::vector<std::string> entries = ComboEntries();
        const auto at = std::find(entries.begin(), entries.end(), text);
        if (at == entries.end())
            return false;
        f.port.SelectComboEntry(kTableWindow, kItemGameCombo, int(at - entries.begin()) + 1);
        f.view->OnCommand(kItemGameCombo);
        return true;
    }

    // One step of the player at the view: whatever the table waits for, by
    // the view's buttons, commands and clicks. False when nothing was done.
    bool PlayerActs() {
        const ServerTable* table = Table();
        const int phase = f.view->Phase();
        if (table == nullptr) {
            // Between pairings New Deal asks for the next.
            if (phase == kPhaseGameOver && Usable(kItemNewDeal)) {
                f.view->OnCommand(kItemNewDeal);
                return true;
            }
            return false;
        }
        if (phase == kPhaseDealt && table->state == TableState::Reservations &&
            table->passed[0] == 0 && Usable(kItemPass)) {
            f.view->OnCommand(reserve ? kItemReservation : kItemPass);
            return true;
        }
        if (Usable(kItemContinue) && table->state == TableState::GameFixed &&
            table->confirmed[0] == 0) {
            f.view->OnCommand(kItemContinue);
            return true;
        }
        // The game box of the reservation round, as at a table of the player's own.
        if (phase == kPhaseBidding && Usable(kItemReady) && !boxGame.empty()) {
            EXPECT_TRUE(SelectGame(boxGame))
                << boxGame << ": " << ::testing::PrintToString(ComboEntries());
            if (boxSuit >= 0) {
                f.port.CheckItem(kTableWindow, kItemDiamonds + boxSuit, true);
                f.view->OnCommand(kItemDiamonds + boxSuit);
            }
            boxGame.clear();
            f.view->OnCommand(kItemReady);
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

    // A game opened at the start of a trick the player leads: the table waits
    // for no seat until he plays, and he plays his first card that may go.
    bool PlayerLeadsAfterOpening() {
        const ServerTable* table = Table();
        if (table == nullptr || table->state != TableState::CardPlay || f.view->Phase() != kPhasePlay ||
            f.view->TrickAwaitsPutAway() || SeatToPlay(*table) >= 0 || f.game.SeatToMove() != 0)
            return false;
        const std::vector<int> hand = f.Hand();
        for (int place = 0; place < kHandPlaces; ++place) {
            if (IsCard(hand[size_t(place)]) && f.game.Player().CanPlayCard(0, hand[size_t(place)])) {
                const Point p = f.PointInPlace(place);
                f.view->OnClick(p.v, p.h, true);
                return true;
            }
        }
        return false;
    }

    // The player's pairings that the organizer has booked.
    int UsersPairingsBooked() const {
        int booked = 0;
        for (const Pairing& p : server->Pairings())
            booked += p.Played() && std::find(p.seats.begin(), p.seats.end(), 0) != p.seats.end() ? 1 : 0;
        return booked;
    }

    // Saves the running game as the program does, at the phase the table
    // shows; then, as a new run of the program, opens it again: a new
    // organizer and a new table window over game objects that start afresh
    // at the plain table, the file read into them, the table taking its
    // game and the organizer the table as its live seat again.
    // The pairing plays on to its booking, which holds its four games, and
    // nothing was alerted on the way.
    void PlayOnToTheBooking(int pairing) {
        PlayUntil([&] { return Booked(pairing); });
        ASSERT_TRUE(Booked(pairing));
        EXPECT_EQ(ScoreCount(server->Pairings()[size_t(pairing)].result.data()), 4);
        EXPECT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
    }
    void SaveAndOpenAgain() {
        ASSERT_TRUE(f.table.document.SaveGameFile("league.dat", f.view->Phase()).ok);
        OpenAgain();
    }
    void OpenAgain() {
        f.game.Deal().roomLevel = 0;
        NewRun();
        ASSERT_EQ(f.table.document.LoadGameFile("league.dat"), GameFileFault::None);
        ASSERT_TRUE(server->SessionRunning());
        ASSERT_EQ(server->OwnParticipant(), 0);
        gOrganizerRunning = 1;
        f.view->TakeLoadedGame(f.table.document.Header().savedPhase);
        server->ResumeOwnSeat(f.view.get());
    }

    // A new run of the program: a new organizer and a new table window over
    // the game objects, at a table of the player's own with no session.
    void NewRun() {
        server->EndSession();
        gOrganizerRunning = 0;
        server.reset(CreateGameServer(nullptr, &f.preferences, &f.table.rules, nullptr));
        server->SeatOwnParticipantFirst(true);
        f.view.reset();
        f.OpenTable();
    }

    // What the table shows of its game: the player's hand, the tricks and
    // the trick on the table, the announcements, the game and how far it has
    // come, and the same of the organizer's table, whose seat 0 the player holds.
    struct Shown {
        int phase = -1;
        int gamesPlayed = -1;
        int reservationState = -1;
        std::vector<int> hand;
        std::vector<int> play;  // per trick its leader and cards, then the trick on the table
        std::vector<int> announcements;  // seat and level of each
        int32_t gameKind = 0;
        bool tableAgrees = false;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& s, std::ostream* os) {
            *os << "phase " << s.phase << ", games " << s.gamesPlayed << ", round " << s.reservationState
                << ", kind " << s.gameKind << ", hand " << ::testing::PrintToString(s.hand) << ", play "
                << ::testing::PrintToString(s.play) << ", words " << ::testing::PrintToString(s.announcements)
                << (s.tableAgrees ? ", the table's" : ", not the table's");
        }
    };
    Shown WhatIsShown() {
        Shown shown;
        shown.phase = f.view->Phase();
        shown.gamesPlayed = ScoreCount(f.game.ScoreList());
        shown.reservationState = f.game.State().reservationState;
        shown.hand = f.Hand();
        const EngineBlock& b = f.game.Player().Block();
        for (int t = 0; t < std::min<int>(b.trickNumber, kTrickCount); ++t) {
            shown.play.push_back(b.tricks[t].leader);
            for (int seat = 0; seat < 4; ++seat) shown.play.push_back(b.tricks[t].cards[seat]);
        }
        for (int seat = 0; seat < 4; ++seat) shown.play.push_back(b.trickCards[seat]);
        for (int i = 0; i < b.announcementCount; ++i) {
            shown.announcements.push_back(b.announcements[i].seat);
            shown.announcements.push_back(b.announcements[i].level);
        }
        shown.gameKind = b.gameKind;
        if (const ServerTable* table = Table()) {
            const EngineBlock& t = table->game->Player().Block();
            shown.tableAgrees = std::equal(std::begin(table->game->Deal().hands), std::begin(table->game->Deal().hands) + 12,
                                           std::begin(f.game.Deal().hands)) &&
                                t.announcementCount == b.announcementCount && t.trickNumber == b.trickNumber &&
                                std::equal(std::begin(t.trickCards), std::end(t.trickCards), std::begin(b.trickCards)) &&
                                ScoreCount(table->game->ScoreList()) == shown.gamesPlayed;
        }
        return shown;
    }

    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    TableFixture f;
    ScopedOrganizer organizer{f};
    std::unique_ptr<TournamentServer>& server = organizer.server;
    bool announcedThisGame = false;
    // The player's answer in the first round, and the game it then chooses in the game box.
    bool reserve = false;
    std::string boxGame;
    int boxSuit = -1;
    // The games (counted from 0) in which the view shows the player's announcement, and the table
    // holds it.
    std::vector<int> shownGames, announcedGames;
};

std::vector<uint8_t> ReadTestFile(const std::string& name) {
    std::ifstream in(std::string(QUARNEL_SOURCE_DIR) + "/views/testdata/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool GameResultMismatchTold(const TableFixture& f) {
    return std::any_of(f.alerts.sink.alerts.begin(), f.alerts.sink.alerts.end(),
                       [](const AlertRequest& a) { return a.text.find("Game result") != std::string::npos; });
}

// Before it scores a game the table asks the view what it made of it: a
// view that counts other card points ends the table as a programming error.
TEST_F(OrganizerTableTest, AViewThatCountsOtherCardPointsEndsTheTableAsAProgrammingError) {
    EnterLeague(5, 4);
    ASSERT_NE(Table(), nullptr);
    const int pairing = Table()->pairing;
    bool counted = false;
    PlayUntil([&] { return GameResultMismatchTold(f) || Booked(pairing) || ScoreCount(f.game.ScoreList()) > 0; },
              [&] {
                  // The last trick waits to be put away: the view's account of the game is complete.
                  if (!counted && f.view->TrickAwaitsPutAway() && Table() != nullptr && Table()->game->IsGameOver()) {
                      f.game.Player().Block().cardPoints[1] += 10;
                      counted = true;
                  }
              });
    ASSERT_TRUE(counted);
    EXPECT_TRUE(GameResultMismatchTold(f));
    EXPECT_EQ(Table(), nullptr) << "the table is ended";
}

// In a room whose entry had "wrong time to announce" checked, a word the
// player says at the league table when it is no longer possible loses the
// game outright, at the table as at the view: the player's lost solo, as
// a table of his own books it, and the table's check finds the two agreeing.
TEST_F(OrganizerTableTest, AWordAtTheWrongTimeLosesTheLeagueGameOutrightAtTheTableAsAtTheView) {
    EnterLeague(5, 4);
    ASSERT_NE(Table(), nullptr);
    announcedThisGame = true;  // no word in time
    bool said = false;
    PlayUntil([&] { return GameResultMismatchTold(f) || (said && ScoreCount(f.game.ScoreList()) > 0); },
              [&] {
                  const ServerTable* table = Table();
                  int level = kNoAnnouncement;
                  if (said || table == nullptr || f.view->Phase() != kPhasePlay || SeatToPlay(*table) != 0 ||
                      f.view->TrickAwaitsPutAway() || table->game->Player().Block().trickNumber < 9 ||
                      f.game.PossibleAnnouncement(0, level))
                      return;
                  const uint8_t storyBefore = gStoryMode;
                  gStoryMode = 1;
                  f.preferences.data.tableStateWord = int16_t(TableConditionOfBox(140));
                  f.view->Announce(kRe);
                  gStoryMode = storyBefore;
                  f.preferences.data.tableStateWord = 0;
                  said = true;
                  EXPECT_EQ(f.view->Phase(), kPhaseGameOver) << "the word lost the game";
              });
    ASSERT_TRUE(said);
    EXPECT_FALSE(GameResultMismatchTold(f));
    ASSERT_NE(Table(), nullptr);
    const Handle booked = Table()->game->ScoreList();
    ASSERT_EQ(ScoreCount(booked), 1);
    const GameResult& entry = *reinterpret_cast<const GameResult*>(static_cast<const uint8_t*>(booked) +
                                                                   kScoreListHeadSize);
    EXPECT_EQ(entry.gameKind & 0x23fff, kSuitSolo) << "the player's solo";
    EXPECT_LT(entry.values[0], 0);
    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_EQ(entry.values[seat] * -3, entry.values[0]) << "seat " << seat << " wins against the solo";
        EXPECT_EQ(entry.seatPoints[seat], 0);
    }
}

// Every Re or Contra the player says at the league table is the table's: the
// computer seats answer it there, the game is scored with it and the booked
// pairing keeps it.
TEST_F(OrganizerTableTest, TheAnnouncementsOfTheLeagueTableAreScoredAndBooked) {
    f.table.rules.withAnnouncements = 1;
    EnterLeague(5, 4);
    ASSERT_NE(Table(), nullptr);
    const int pairing = Table()->pairing;
    PlayUntil([&] { return Booked(pairing); });
    ASSERT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
    const Pairing& booked = server->Pairings()[size_t(pairing)];
    ASSERT_TRUE(booked.Played());
    ASSERT_EQ(ScoreCount(booked.result.data()), 4);
    ExpectEveryGameAnnounced(booked);
}

// A championship played at the view alone: after the player's last table the
// computer-only rounds are played on, and the cup's final ranking is shown.
TEST_F(OrganizerTableTest, AChampionshipPlayedAtTheViewEndsWithItsFinalRanking) {
    for (uint32_t seed : {3u, 5u}) {
        SeedRandom(seed);
        f.services.gameEnds.clear();
        EnterLeague(12, 1, kSessionChampionship);
        ASSERT_NE(Table(), nullptr) << seed;
        PlayUntil([&] { return !f.services.gameEnds.empty(); });
        ASSERT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
        ASSERT_EQ(f.services.gameEnds.size(), 1u) << seed;
        EXPECT_EQ(f.services.gameEnds[0].kind, 8);
        EXPECT_TRUE(server->CupDecided());
        const TournamentServer::Winners winners = server->FindWinners(true);
        EXPECT_EQ(f.services.gameEnds[0].names, winners.names);
        EXPECT_FALSE(winners.names[0].empty());
    }
}

// The player's reservations at the league table are its own: the game box,
// as at a table of its own, fixes a solo, a marriage and a card exchange,
// and the booked pairing holds those games with every announcement.
TEST_F(OrganizerTableTest, TheGameBoxFixesThePlayersSoloMarriageAndCardExchange) {
    f.table.rules.withAnnouncements = 1;
    f.table.rules.cardExchange = 1;
    EnterLeague(5, 4);
    ASSERT_NE(Table(), nullptr);
    const int pairing = Table()->pairing;
    // Seat 0 holds both club queens; in the other deal it has two trumps.
    const std::array<std::string_view, 4> marriage = {kMarriageDeal[2], kMarriageDeal[3],
                                                      kMarriageDeal[0], kMarriageDeal[1]};
    const std::array<std::string_view, 4> poverty = {kMarriageDeal[1], kMarriageDeal[2],
                                                     kMarriageDeal[3], kMarriageDeal[0]};
    struct Plan {
        const std::array<std::string_view, 4>* deal;
        bool reserve;
        const char* game;
        int suit;
    };
    const Plan plans[4] = {{&marriage, true, "Suit Solo", kHearts},
                           {&marriage, true, "1st Trick (Marriage)", -1},
                           {&poverty, true, "Card Exchange", -1},
                           {nullptr, false, "", -1}};
    int dealt = -1;
    PlayUntil([&] { return Booked(pairing); },
              [&] {
                  const ServerTable* table = Table();
                  const int games = table != nullptr ? ScoreCount(table->game->ScoreList()) : -1;
                  if (table != nullptr && games != dealt && games < 4 &&
                      table->state == TableState::Reservations && f.view->Phase() == kPhaseDealt) {
                      dealt = games;
                      const Plan& plan = plans[games];
                      if (plan.deal != nullptr)
                          DealAtTable(*plan.deal);
                      reserve = plan.reserve;
                      boxGame = plan.game;
                      boxSuit = plan.suit;
                  }
              });
    const Pairing& booked = server->Pairings()[size_t(pairing)];
    // The only box: the note that a computer seat took the player's cards.
    ASSERT_EQ(f.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(f.alerts.sink.alerts[0].kind, AlertKind::Note);
    EXPECT_NE(f.alerts.sink.alerts[0].text.find("has picked up the cards"), std::string::npos);
    // It names the table's participant, as every box of the table does.
    bool named = false;
    for (int s = 0; s < 4; ++s)
        if (booked.seats[size_t(s)] != 0)
            named |= f.alerts.sink.alerts[0].text.find(
                         server->Participants().entries[size_t(booked.seats[size_t(s)])].Name()) !=
                     std::string::npos;
    EXPECT_TRUE(named) << f.alerts.sink.alerts[0].text;
    ASSERT_TRUE(booked.Played());
    ASSERT_EQ(ScoreCount(booked.result.data()), 4);
    ExpectEveryGameAnnounced(booked);
    const int own =
        int(std::find(booked.seats.begin(), booked.seats.end(), 0) - booked.seats.begin());
    EXPECT_EQ(Entry(booked, 0).gameKind & 0x23FFF, kSuitSolo);
    EXPECT_EQ(Entry(booked, 0).trumpSuit, kHearts);
    // The player's solo counts three times against each other seat.
    EXPECT_EQ(Entry(booked, 0).values[own], -3 * Entry(booked, 0).values[(own + 1) % 4]);
    EXPECT_EQ(Entry(booked, 1).gameKind & 0x23FFF, kMarriage);
    EXPECT_EQ(Entry(booked, 2).gameKind, kCardExchangeFlag | kNormalGame)
        << "the exchange taken and played";
    EXPECT_EQ(Entry(booked, 3).gameKind, kNormalGame);

    // The league's save opens again, and the player plays on at the view.
    const std::vector<uint8_t> saved = SavedBlock(*server);
    server->EndSession();
    server.reset(CreateGameServer(nullptr, &f.preferences, &f.table.rules, nullptr));
    server->SeatOwnParticipantFirst(true);
    server->AttachClient(f.view.get());
    ASSERT_EQ(LoadBlock(*server, saved), OrganizerLoadFault::None);
    server->ResumeOwnSeat(f.view.get());
    EXPECT_TRUE(server->Pairings()[size_t(pairing)].Played());
    // Saved at the booked pairing's last result, which the view still shows:
    // its New Deal ends the pairing, and the next seats the next one.
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->pairing, pairing);
    EXPECT_EQ(f.view->Phase(), kPhaseGameOver);
    f.view->OnCommand(kItemNewDeal);
    f.view->OnCommand(kItemNewDeal);
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(f.view->Phase(), kPhaseDealt);
    const int next = Table()->pairing;
    EXPECT_NE(next, pairing);
    reserve = false;
    PlayUntil([&] { return Booked(next); });
    EXPECT_TRUE(server->Pairings()[size_t(next)].Played());
    EXPECT_EQ(f.alerts.sink.alerts.size(), 1u);
}

// After the player's last pairing of a round New Deal goes on to the
// winner, with nothing after it; saved at that board and opened again, the
// session goes on the same way. A league of five at one game a pairing: the
// player's four pairings fill days 1 to 4, the fifth day is the computers'.
// A cup of twelve: after the player's first table its round is played out
// and the cup goes on, with or without the player, to its final.
TEST_F(OrganizerTableTest, AfterThePlayersLastPairingOfARoundNewDealGoesOnToTheWinnerAlsoWhenSavedAndOpened) {
    const struct {
        int kind;
        int participants;
        int pairings;  // the player's, booked at the save
        uint32_t seed;
        bool reopened;
    } cases[] = {
        {kSessionLeague, 5, 4, 1, false},
        {kSessionLeague, 5, 4, 1, true},
        {kSessionChampionship, 12, 1, 3, true},
        {kSessionChampionship, 12, 1, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", seed " << c.seed
                                        << (c.reopened ? ", saved and opened again" : ", played on"));
        SeedRandom(c.seed);
        f.services.gameEnds.clear();
        f.alerts.sink.alerts.clear();
        EnterLeague(c.participants, 1, c.kind);
        ASSERT_NE(Table(), nullptr);
        PlayUntil([&] {
            return UsersPairingsBooked() == c.pairings && f.view->Phase() == kPhaseGameOver && Usable(kItemNewDeal);
        });
        ASSERT_EQ(UsersPairingsBooked(), c.pairings);
        ASSERT_TRUE(f.services.gameEnds.empty());
        if (c.kind == kSessionLeague) {
            ASSERT_EQ(server->Block().gameDay, 4);
        }
        if (c.reopened) {
            auto seatNames = [&] {
                std::array<std::string, 4> names;
                for (int s = 1; s < 4; ++s) {
                    char name[kPlayerNameBuffer] = {};
                    f.game.GetPlayerName(name, s);
                    names[size_t(s)] = name;
                }
                return names;
            };
            const std::array<std::string, 4> names = seatNames();
            SaveAndOpenAgain();
            EXPECT_EQ(Table(), nullptr) << "the player has no pairing in the round";
            EXPECT_EQ(f.view->Phase(), kPhaseGameOver);
            ASSERT_TRUE(Usable(kItemNewDeal));
            EXPECT_EQ(seatNames(), names) << "the board names the pairing's participants";
        }
        PlayUntil([&] { return !f.services.gameEnds.empty(); });
        ASSERT_EQ(f.services.gameEnds.size(), 1u) << "the winner";
        EXPECT_EQ(f.services.gameEnds[0].kind, c.kind);
        const bool cup = c.kind == kSessionChampionship;
        EXPECT_EQ(f.services.gameEnds[0].names, server->FindWinners(cup).names);
        EXPECT_TRUE(cup ? server->CupDecided() : server->LeagueOver());
        for (const Pairing& p : server->Pairings()) {
            EXPECT_TRUE(p.Played()) << "every pairing booked";
        }
        for (int step = 0; step < 20; ++step) server->Tick();
        EXPECT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
    }
}

// A championship saved at the result of the first of a pairing's four games
// opens at that result, and New Deal deals its next game counted as the
// second, in the room it was played in.
TEST_F(OrganizerTableTest, AReopenedChampionshipCountsOnFromItsGamesInTheRoomItWasSavedIn) {
    f.services.organizerKind = kSessionChampionship;
    f.services.gamesPerTable = 4;
    f.view->SetRoomLevel(1);  // the practice room
    EnterLeague(8, 4, kSessionChampionship);
    ASSERT_NE(Table(), nullptr);
    PlayUntil([&] { return ScoreCount(Table()->game->ScoreList()) == 1 && f.view->Phase() == kPhaseGameOver; });
    ASSERT_EQ(f.game.Deal().gamesPlayed, 1);
    const int pairing = Table()->pairing;
    SaveAndOpenAgain();
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->pairing, pairing);
    EXPECT_EQ(f.view->Phase(), kPhaseGameOver) << "the result it was saved at";
    ASSERT_TRUE(Usable(kItemNewDeal));
    f.view->OnCommand(kItemNewDeal);
    for (int step = 0; step < 20 && f.view->Phase() != kPhaseDealt; ++step) server->Tick();
    EXPECT_EQ(f.view->Phase(), kPhaseDealt) << "the pairing's next game is dealt";
    EXPECT_EQ(f.game.Deal().gamesPlayed, 2);
    EXPECT_EQ(f.view->GetRoomLevel(), 1);
    f.port.Forget();
    f.view->Paint(f.port.ClientRect(kTableWindow));
    // The game line: "2. Games of 4".
    std::string line;
    const std::vector<RecordingPort::Op> texts = f.port.Drawn(RecordingPort::Op::Kind::Text);
    for (size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i + 1].text == ". Games")
            for (size_t k = i; k < std::min(i + 4, texts.size()); ++k) line += texts[k].text;
    EXPECT_EQ(line, "2. Games of 4");
    // The practice room's table with its players, not the plain table's.
    const int flag = f.preferences.data.roomPictureSwitch != 0 ? 1 : 0;
    const int seated = f.view->GetRoomPictureBase(flag) + 3;
    EXPECT_FALSE(f.port.Drawn(RecordingPort::Op::Kind::Picture, seated).empty()) << seated;
    f.game.Deal().roomLevel = 0;
    const int plain = f.view->GetRoomPictureBase(flag) + 3;
    f.game.Deal().roomLevel = 1;
    ASSERT_NE(plain, seated);
    EXPECT_TRUE(f.port.Drawn(RecordingPort::Op::Kind::Picture, plain).empty()) << plain;
    // The pairing plays on to its fourth game.
    PlayUntil([&] { return server->Pairings()[size_t(pairing)].Played(); });
    EXPECT_EQ(ScoreCount(server->Pairings()[size_t(pairing)].result.data()), 4);
}

// A league saved at any moment of a game opens with that game as it stood,
// each time it is opened: the reservation question over the same cards, the
// card play with its tricks and announcements, the result. The table goes
// on with it, and the pairing ends after its four games, also when saved
// at the result of its last.
TEST_F(OrganizerTableTest, ALeagueSavedInAGameOpensWithThatGameAsItStoodAndPlaysOnToThePairingsEnd) {
    f.table.rules.withAnnouncements = 1;
    const struct {
        const char* moment;
        int games;  // the pairing's games scored at the save
        std::function<bool(const ServerTable&)> reached;
        bool reserves = false;    // the player asks for a reservation
        bool roundAgain = false;  // opened, the round begins again over the same cards
    } cases[] = {
        {"the reservation question of the first game", 0,
         [&](const ServerTable& t) {
             return f.view->Phase() == kPhaseDealt && t.state == TableState::Reservations && Usable(kItemPass);
         }},
        {"the reservation question of the second game", 1,
         [&](const ServerTable& t) {
             return f.view->Phase() == kPhaseDealt && t.state == TableState::Reservations && Usable(kItemPass);
         }},
        {"a later question of the round after the player's reservation", 0,
         [&](const ServerTable& t) { return f.view->Phase() == kPhaseBidding && t.state == TableState::GameFixed; },
         true, true},
        {"the second trick, the player's word said, his card to come", 0,
         [&](const ServerTable& t) {
             const EngineBlock& b = f.game.Player().Block();
             return f.view->Phase() == kPhasePlay && b.trickNumber == 2 && b.announcementCount > 0 &&
                    SeatToPlay(t) == 0 && !f.view->TrickAwaitsPutAway();
         }},
        {"a trick waiting to be put away", 0,
         [&](const ServerTable& t) {
             return f.view->Phase() == kPhasePlay && f.game.Player().Block().trickNumber >= 3 &&
                    f.view->TrickAwaitsPutAway() && t.confirmed[0] == 0;
         }},
        {"the result of the first game", 1,
         [&](const ServerTable&) { return f.view->Phase() == kPhaseGameOver && Usable(kItemNewDeal); }},
        {"the result of the pairing's last game", 4,
         [&](const ServerTable&) { return f.view->Phase() == kPhaseGameOver && Usable(kItemNewDeal); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        SeedRandom(7);
        f.alerts.sink.alerts.clear();
        EnterLeague(5, 4);
        ASSERT_NE(Table(), nullptr);
        const int pairing = Table()->pairing;
        reserve = c.reserves;
        PlayUntil([&] {
            const ServerTable* t = Table();
            return t != nullptr && ScoreCount(t->game->ScoreList()) == c.games && c.reached(*t);
        });
        ASSERT_NE(Table(), nullptr);
        ASSERT_TRUE(c.reached(*Table())) << "phase " << f.view->Phase() << ", table " << int(Table()->state)
                                         << ", games " << ScoreCount(Table()->game->ScoreList());
        Shown before = WhatIsShown();
        ASSERT_TRUE(before.tableAgrees);
        if (c.roundAgain) {
            before.phase = kPhaseDealt;
            before.reservationState = kReservationFirstRound;
        }
        SaveAndOpenAgain();
        EXPECT_EQ(WhatIsShown(), before) << "opened";
        OpenAgain();
        EXPECT_EQ(WhatIsShown(), before) << "opened once more";
        ASSERT_NE(Table(), nullptr);
        EXPECT_EQ(Table()->pairing, pairing);
        // The pairing plays on to its fourth game and no further.
        reserve = false;
        announcedThisGame = f.game.Player().Block().announcementCount > 0;
        ASSERT_NO_FATAL_FAILURE(PlayOnToTheBooking(pairing));
        NewRun();
    }
}

// A game the player gives up and saves at once, before the table's next step
// books it, is in the save with its result, also when the save comes inside
// a wait that holds the table's steps back: the Open shows that result and
// the pairing books the game as the running table books it.
TEST_F(OrganizerTableTest, AGameGivenUpAndSavedBeforeTheTableBooksItIsBookedAfterTheOpen) {
    std::vector<uint8_t> running;  // the entry the running table books for the game
    enum Run { kPlayedOn, kSaved, kSavedInAWait };
    for (const Run run : {kPlayedOn, kSaved, kSavedInAWait}) {
        SCOPED_TRACE(run == kPlayedOn ? "played on" : run == kSaved ? "saved and opened" : "saved in a wait and opened");
        const bool saved = run != kPlayedOn;
        SeedRandom(7);
        FakeHost host;
        server->SetHost(&host);
        EnterLeague(5, 4);
        ASSERT_NE(Table(), nullptr);
        const int pairing = Table()->pairing;
        PlayUntil([&] {
            const ServerTable* t = Table();
            return t != nullptr && f.view->Phase() == kPhasePlay && f.game.Player().Block().trickNumber >= 3 &&
                   SeatToPlay(*t) == 0 && !f.view->TrickAwaitsPutAway();
        });
        ASSERT_NE(Table(), nullptr);
        const int games = ScoreCount(Table()->game->ScoreList());
        f.view->GiveUp(0, false, false);  // Give up (1206): "Do you really want to give up the game?" Yes
        ASSERT_EQ(Table()->state, TableState::GameEnd) << "the table has not booked the game yet";
        if (saved) {
            host.waitRunning = run == kSavedInAWait;
            SaveAndOpenAgain();
            EXPECT_EQ(f.view->Phase(), kPhaseGameOver) << "the result of the game given up";
            EXPECT_TRUE(Usable(kItemNewDeal));
            EXPECT_EQ(ScoreCount(f.game.ScoreList()), games + 1);
        } else {
            server->Tick();
        }
        PlayUntil([&] { return Booked(pairing); });
        ASSERT_TRUE(Booked(pairing));
        const Pairing& booked = server->Pairings()[size_t(pairing)];
        ASSERT_EQ(ScoreCount(booked.result.data()), 4) << "the pairing books its four games";
        const auto entry = booked.result.begin() + kScoreListHeadSize + games * ptrdiff_t(kScoreEntrySize);
        const std::vector<uint8_t> game(entry, entry + ptrdiff_t(kScoreEntrySize));
        if (!saved)
            running = game;
        else
            EXPECT_EQ(game, running) << "the game given up, booked as the running table books it";
        NewRun();
    }
}

// A trick put away while a wait runs (the table plays on only after it),
// saved before the table's next step, opens with the trick collected: the
// seat that took it leads the next one, a computer seat at the table's next
// step, the player with his card, the game's last trick is followed by its
// result (also when the save came while the wait still ran, before the table
// could book the game), and the pairing plays on to its end. The table had
// waited for the trick's Put Away again, which the view no longer shows, and
// a last trick saved inside the wait had its game dealt anew.
TEST_F(OrganizerTableTest, ATrickPutAwayAndSavedBeforeTheTableGoesOnOpensWithItsTakerToLead) {
    enum Trick { kComputerTakes, kPlayerTakes, kLastTrick, kLastTrickSavedInTheWait };
    for (const Trick trick : {kComputerTakes, kPlayerTakes, kLastTrick, kLastTrickSavedInTheWait}) {
        SCOPED_TRACE(trick == kComputerTakes ? "a computer seat took the trick"
                     : trick == kPlayerTakes ? "the player took the trick"
                     : trick == kLastTrick   ? "the game's last trick"
                                             : "the game's last trick, saved while the wait still runs");
        const bool lastTrick = trick == kLastTrick || trick == kLastTrickSavedInTheWait;
        SeedRandom(7);
        f.alerts.sink.alerts.clear();
        FakeHost host;
        server->SetHost(&host);
        EnterLeague(5, 4);
        ASSERT_NE(Table(), nullptr);
        const int pairing = Table()->pairing;
        PlayUntil([&] {
            const ServerTable* t = Table();
            if (t == nullptr || f.view->Phase() != kPhasePlay || !f.view->TrickAwaitsPutAway() ||
                t->confirmed[0] != 0)
                return false;
            const uint8_t* hand = t->game->Deal().hands;
            const bool last = std::none_of(hand, hand + kHandPlaces, [](uint8_t card) { return IsCard(card); });
            return lastTrick ? last : !last && (t->game->GetCurrentSeat() == 0) == (trick == kPlayerTakes);
        });
        ASSERT_TRUE(f.view->TrickAwaitsPutAway());
        const int taker = Table()->game->GetCurrentSeat();
        const int gamesBefore = ScoreCount(Table()->game->ScoreList());
        host.waitRunning = true;
        f.view->OnCommand(kItemPutAway);
        host.waitRunning = trick == kLastTrickSavedInTheWait;
        if (lastTrick)
            ASSERT_EQ(f.view->Phase(), kPhaseGameOver);
        else
            ASSERT_FALSE(f.view->TrickAwaitsPutAway());
        ASSERT_TRUE(std::none_of(std::begin(Table()->game->Player().Block().trickCards),
                                 std::end(Table()->game->Player().Block().trickCards),
                                 [](auto card) { return card == 0; }))
            << "the table has not gone on yet";
        SaveAndOpenAgain();
        ASSERT_NE(Table(), nullptr);
        // The table's next steps: the taker leads, or the result is shown.
        for (int tick = 0; tick < 8; ++tick) server->Tick();
        if (lastTrick) {
            EXPECT_EQ(f.view->Phase(), kPhaseGameOver);
            EXPECT_EQ(ScoreCount(Table()->game->ScoreList()), gamesBefore + 1) << "the game is scored";
        } else if (trick == kPlayerTakes) {
            EXPECT_EQ(SeatToPlay(*Table()), 0) << "the table waits for the player's card";
        } else {
            EXPECT_NE(Table()->game->Player().Block().trickCards[taker], 0) << "the computer seat leads";
        }
        ASSERT_NO_FATAL_FAILURE(PlayOnToTheBooking(pairing));
        NewRun();
    }
}

// A league saved at the result of a pairing's last game once the table has
// booked the pairing (New Deal to seat the next pairing) opens at that
// result, whose New Deal ends the pairing; the next New Deal seats the
// player's next pairing on its game day, as in the running league, with the
// pairing booked once.
TEST_F(OrganizerTableTest, ALeagueSavedAtABookedPairingsResultOpensThereAndSeatsTheNextPairingOnItsDay) {
    // Where the player goes on: his next pairing, its day, his line of the standings.
    struct Next {
        int pairing = -1, day = 0;
        std::array<int32_t, 3> own{};  // games, table points, totals
        bool operator==(const Next&) const = default;
    };
    Next next[2];  // played on, saved and opened
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved and opened" : "played on");
        SeedRandom(7);
        EnterLeague(5, 4);
        ASSERT_NE(Table(), nullptr);
        const int pairing = Table()->pairing;
        PlayUntil([&] { return Table() != nullptr && Table()->state == TableState::Finished; });
        ASSERT_NE(Table(), nullptr);
        ASSERT_EQ(Table()->state, TableState::Finished);
        ASSERT_EQ(f.view->Phase(), kPhaseGameOver);
        ASSERT_TRUE(Usable(kItemNewDeal));
        const int day = server->Block().gameDay;
        if (saved) {
            SaveAndOpenAgain();
            EXPECT_EQ(f.view->Phase(), kPhaseGameOver) << "the result of the pairing's last game";
            EXPECT_EQ(ScoreCount(f.game.ScoreList()), 4);
            ASSERT_NE(Table(), nullptr);
            EXPECT_EQ(Table()->pairing, pairing);
            EXPECT_EQ(server->Block().gameDay, day);
            f.view->OnCommand(kItemNewDeal);  // the pairing has ended
            EXPECT_EQ(f.view->Phase(), kPhaseGameOver);
            EXPECT_TRUE(Usable(kItemNewDeal));
        }
        f.view->OnCommand(kItemNewDeal);
        EXPECT_EQ(f.view->Phase(), kPhaseDealt) << "the next pairing's first deal";
        ASSERT_NE(Table(), nullptr);
        Next& n = next[saved ? 1 : 0];
        n.pairing = Table()->pairing;
        n.day = server->Block().gameDay;
        for (const StandingsEntry& e : server->Standings())
            if (e.participant == 0)
                n.own = {e.games, e.pointsByTotals, e.totals};
        EXPECT_EQ(n.own[0], 1) << "the pairing is booked once";
        EXPECT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
        NewRun();
    }
    EXPECT_TRUE(next[1] == next[0]) << "pairing " << next[1].pairing << " of day " << next[1].day << ", not "
                                    << next[0].pairing << " of day " << next[0].day;
    EXPECT_GT(next[0].day, 1);
}

// A cup saved at the result of its final's last game once the table has
// booked the final opens at that result, whose New Deal shows the cup's
// winner, as in the running cup, with the final booked once. Opened, the
// New Deal had shown nothing, and the cup never ended.
TEST_F(OrganizerTableTest, ACupSavedAtItsBookedFinalsResultOpensThereAndShowsItsWinner) {
    std::array<std::string, 3> winners[2];  // played on, saved and opened
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved and opened" : "played on");
        SeedRandom(7);
        f.services.gameEnds.clear();
        EnterLeague(4, 2, kSessionChampionship);
        ASSERT_NE(Table(), nullptr);
        const int pairing = Table()->pairing;
        PlayUntil([&] { return Table() != nullptr && Table()->state == TableState::Finished; });
        ASSERT_NE(Table(), nullptr);
        ASSERT_EQ(Table()->state, TableState::Finished);
        if (saved) {
            SaveAndOpenAgain();
            EXPECT_EQ(f.view->Phase(), kPhaseGameOver) << "the result of the final's last game";
            EXPECT_EQ(ScoreCount(f.game.ScoreList()), 2);
            EXPECT_TRUE(Usable(kItemNewDeal));
        }
        PlayUntil([&] { return !f.services.gameEnds.empty(); });
        ASSERT_EQ(f.services.gameEnds.size(), 1u);
        winners[saved ? 1 : 0] = f.services.gameEnds[0].names;
        EXPECT_EQ(ScoreCount(server->Pairings()[size_t(pairing)].result.data()), 2);
        EXPECT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
        NewRun();
    }
    EXPECT_EQ(winners[1], winners[0]);
}

// The Windows menu's items that open the other seats' cards name whoever
// sits there: the profile's players at a table of the player's own, the
// participants of each pairing at a league's table, also after an Open.
TEST_F(OrganizerTableTest, TheMenuItemsOfTheOtherSeatsCardsNameWhoeverSitsThere) {
    for (int player = 1; player <= 3; ++player)
        f.preferences.SetPlayerName(player, ("Profile " + std::to_string(player)).c_str());
    auto items = [&] {
        MenuStates menus;
        f.view->UpdateMenus(menus);
        std::array<std::string, 3> texts;
        for (int k = 0; k < 3; ++k) texts[size_t(k)] = menus.TextOf(kMenuOpenCardsFirst + k);
        return texts;
    };
    EXPECT_EQ(items(), (std::array<std::string, 3>{"Profile 1...\tCtrl+5", "Profile 2...\tCtrl+6",
                                                   "Profile 3...\tCtrl+7"}));
    EnterLeague(5, 1);
    auto seated = [&] {
        std::array<std::string, 3> texts;
        for (int k = 1; k <= 3; ++k)
            texts[size_t(k - 1)] =
                server->ListedName(Table()->participants[size_t(k)]) + "...\tCtrl+" + std::to_string(k + 4);
        return texts;
    };
    std::vector<std::array<std::string, 3>> tables;  // the names of each pairing's table
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "after an Open" : "before an Open");
        if (opened)
            SaveAndOpenAgain();
        PlayUntil([&] { return tables.size() == (opened ? 4u : 2u); },
                  [&] {
                      if (Table() == nullptr || Table()->state == TableState::Opened)
                          return;
                      ASSERT_EQ(Table()->participants[0], 0) << "the player at the view's seat";
                      EXPECT_EQ(items(), seated()) << "phase " << f.view->Phase();
                      if (tables.empty() || tables.back() != seated())
                          tables.push_back(seated());
                  });
    }
    EXPECT_EQ(tables.size(), 4u) << "pairings with other participants";
}

// At the organizer's table the view's game has collected a trick before the
// player puts it away; Put Away then draws the room over the trick's cards,
// which would otherwise stay on the table beside the next trick's.
TEST_F(OrganizerTableTest, PutAwayAtTheLeagueTableDrawsTheRoomOverTheCollectedTrick) {
    EnterLeague(5, 4);
    ASSERT_NE(Table(), nullptr);
    const int flag = f.preferences.data.roomPictureSwitch != 0 ? 1 : 0;
    const int seated = f.view->GetRoomPictureBase(flag) + 3;
    int putAway = 0;
    PlayUntil([&] { return putAway == 3; }, [&] {
        const ServerTable* table = Table();
        if (table == nullptr || !f.view->TrickAwaitsPutAway() || table->confirmed[0] != 0)
            return;
        f.port.Forget();
        f.view->OnCommand(kItemPutAway);
        ++putAway;
        EXPECT_FALSE(f.port.Drawn(RecordingPort::Op::Kind::Picture, seated).empty()) << "trick " << putAway;
    });
    EXPECT_EQ(putAway, 3);
}

// The organizer's table deals its own cards: Manual Deal is grey there.
TEST_F(OrganizerTableTest, ManualDealIsGreyAtTheLeagueTable) {
    EnterLeague(5, 1);
    ASSERT_NE(Table(), nullptr);
    ASSERT_EQ(f.view->Phase(), kPhaseDealt);
    MenuStates menus;
    f.view->UpdateMenus(menus);
    EXPECT_EQ(menus.Enabled(kMenuManualDeal), 0);
}

// What the organizer tells the view when a table or the session goes away,
// and that it has no pairing: each is the box the player reads.
TEST_F(OrganizerTableTest, LeavesAndTheNoPairingNoticeShowTheirBoxes) {
    EnterLeague(5, 1);
    ASSERT_NE(Table(), nullptr);
    const uint8_t started = gGameStarted;
    gGameStarted = 1;
    char name[kPlayerNameBuffer] = {};
    f.game.GetPlayerName(name, 2);
    ASSERT_STRNE(name, "");
    // Another seat ended its connection: the player reads its name.
    f.view->OnLeave(2);
    // The session ends while this program runs it: the view only goes back to waiting.
    f.view->OnLeave(-1);
    ASSERT_EQ(f.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(f.alerts.sink.alerts[0].kind, AlertKind::Note);
    EXPECT_EQ(f.alerts.sink.alerts[0].text,
              "Mr./Ms " + std::string(name) + " has ended the Server connection.");
    EXPECT_EQ(f.view->Phase(), kPhaseWaiting);
    // A session run elsewhere has ended: no further play in it.
    gOrganizerRunning = 0;
    f.view->OnLeave(-1);
    ASSERT_EQ(f.alerts.sink.alerts.size(), 2u);
    EXPECT_EQ(f.alerts.sink.alerts[1].kind, AlertKind::Stop);
    EXPECT_EQ(f.alerts.sink.alerts[1].text,
              "The Server is ended. Unfortunately, no further play is possible.");
    EXPECT_EQ(f.preferences.data.sessionKind, kSessionSingleTable);
    gOrganizerRunning = 1;
    // No pairing: the caution box, with its sound.
    f.view->OnMessage(2, 108);
    ASSERT_EQ(f.alerts.sink.alerts.size(), 3u);
    EXPECT_EQ(f.alerts.sink.alerts[2].kind, AlertKind::Caution);
    EXPECT_EQ(f.alerts.sink.alerts[2].text, "Sorry, I don't have a new pairing for you!");
    EXPECT_EQ(f.services.sounds.back().event, 1510);
    gGameStarted = started;
}

// League games saved while the player, holding both club queens, said
// nothing of them (or only Re) and two computer seats had said their
// Kontra words: one with a trick waiting to be put away, two in the middle
// of a trick. Each opens in a new run, its party lists naming nobody the
// play has not shown, and plays on to its result, which books the silent
// solo of the player alone against the three others.
TEST_F(OrganizerTableTest, ALeagueSavedInTheSilentSoloOfThePlayerOpensAndPlaysToTheSolosResult) {
    const char* const saves[] = {"league-silent-solo-re-said-trick-put-away.dat", "league-silent-solo-re-said-mid-trick.dat",
                                 "league-silent-solo-mid-trick.dat"};
    for (const char* save : saves) {
        SCOPED_TRACE(save);
        f.alerts.sink.alerts.clear();
        files.files["league.dat"] = ReadTestFile(save);
        ASSERT_FALSE(files.files["league.dat"].empty());
        OpenAgain();
        ASSERT_NE(Table(), nullptr);
        ASSERT_EQ(f.view->Phase(), kPhasePlay);
        const int games = ScoreCount(Table()->game->ScoreList());
        const auto listsSound = [&] {
            const DokoSession* table = Table() != nullptr ? Table()->game.get() : nullptr;
            for (const DokoSession* game : {static_cast<const DokoSession*>(&f.game), table})
                if (game != nullptr && game->Player().Block().trickNumber <= kTrickCount) {
                    ASSERT_TRUE(game->Player().PartiesAreSound()) << "trick " << game->Player().Block().trickNumber;
                }
        };
        listsSound();
        // The player keeps his queens to himself.
        announcedThisGame = true;
        PlayUntil([&] { return ScoreCount(Table()->game->ScoreList()) > games; }, listsSound);
        ASSERT_EQ(ScoreCount(Table()->game->ScoreList()), games + 1);
        const GameResult& result = *LastScoreEntry(Table()->game->ScoreList());
        EXPECT_EQ(KindOf(result.gameKind), kSuitSolo);
        for (int seat = 1; seat < 4; ++seat) {
            EXPECT_EQ(result.values[0], -3 * result.values[seat]) << "seat " << seat;
        }
        EXPECT_NE(result.values[0], 0);
        EXPECT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
    }
}

// A league and a championship saved at every moment of the player's games,
// each save opened in a new run and played on from there: each opens with
// its game as it stood, and the session plays on to its winner with no box
// but the winner's. In the league's first game the player holds both club
// queens and says nothing of them while the computer seats say their words.
TEST_F(OrganizerTableTest, ALeagueAndACupSavedAtEveryMomentOpenAsTheyStoodAndPlayOnToTheirWinner) {
    f.table.rules.withAnnouncements = 1;
    const struct {
        int kind;
        int participants;
        uint32_t seed;
        bool silentSolo;
    } cases[] = {
        {kSessionLeague, 5, 11, true},
        {kSessionChampionship, 8, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.participants << " participants");
        SeedRandom(c.seed);
        f.services.gameEnds.clear();
        f.alerts.sink.alerts.clear();
        EnterLeague(c.participants, 2, c.kind);
        ASSERT_NE(Table(), nullptr);
        if (c.silentSolo) {
            DealAtTable({"CQ CQ HT HT SA SA ST ST HA HA CA CA", "SQ SQ HQ HQ DQ DQ CJ CJ SJ SJ HJ HJ",
                         "DJ DJ DA DA DT DT DK DK D9 D9 SK SK", "S9 S9 HK HK H9 H9 CT CT CK CK C9 C9"});
            // Sorted as a deal's hands are, as the opened file shows them.
            for (DokoSession* game : {static_cast<DokoSession*>(&f.game), Table()->game.get()})
                for (int seat = 0; seat < 4; ++seat)
                    game->SortSeatHand(seat);
        }
        const int silentGame = c.silentSolo ? 0 : -1;
        const auto inSilentGame = [&] { return Table() != nullptr && ScoreCount(Table()->game->ScoreList()) == silentGame; };
        int saves = 0, savesAfterKontraWords = 0;
        Shown last;
        bool justOpened = false;
        for (int step = 0; step < 40000 && f.services.gameEnds.empty(); ++step) {
            const Shown now = WhatIsShown();
            if (!(now == last) && (Table() != nullptr || f.view->Phase() == kPhaseGameOver)) {
                last = now;
                Shown before = now;
                const bool laterQuestion = f.view->Phase() == kPhaseBidding;
                if (laterQuestion) {  // the round begins again over the same cards
                    before.phase = kPhaseDealt;
                    before.reservationState = kReservationFirstRound;
                }
                const EngineBlock& b = f.game.Player().Block();
                int kontraWords = 0;
                for (int i = 0; i < b.announcementCount; ++i)
                    kontraWords += b.announcements[i].seat != 0 && b.announcements[i].level == kContra;
                savesAfterKontraWords += inSilentGame() && kontraWords > 0;
                SaveAndOpenAgain();
                ++saves;
                Shown after = WhatIsShown();
                if (f.view->Phase() == kPhaseGameOver)
                    after.tableAgrees = before.tableAgrees;  // the table has booked the game
                ASSERT_EQ(after, before) << "opened at step " << step;
                if (!laterQuestion)
                    last = after;
                justOpened = true;
                // The player keeps the queens of his silent solo to himself.
                announcedThisGame = inSilentGame() || f.game.Player().Block().announcementCount > 0;
            }
            if (PlayerActs() || (justOpened && PlayerLeadsAfterOpening())) {
                justOpened = false;
                continue;
            }
            server->Tick();
        }
        ASSERT_EQ(f.services.gameEnds.size(), 1u) << "the winner";
        EXPECT_GT(saves, 40);
        if (c.silentSolo) {
            EXPECT_GT(savesAfterKontraWords, 0) << "the computer seats said their words in the silent solo";
        }
        EXPECT_EQ(f.services.gameEnds[0].names, server->FindWinners(c.kind == kSessionChampionship).names);
        EXPECT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
        NewRun();
    }
}

// The sow question of the diamond ace is asked at the league table too, and
// the sow the player says is the table's.
TEST_F(OrganizerTableTest, TheSowSaidAtTheLeagueTableIsTheTables) {
    f.table.rules.sowAllowed = 1;
    f.table.rules.withAnnouncements = 0;
    EnterLeague(5, 1);
    ASSERT_NE(Table(), nullptr);
    const int pairing = Table()->pairing;
    // Seat 0 holds both diamond aces at the front of its hand.
    DealAtTable({"DA DA HT DT DK DQ SA SK CA CK H9 S9", "D9 HK HK SA ST SK S9 CA CT CT C9 HA",
                 "DK DT CJ SJ HJ DJ DQ HQ CQ SQ H9 C9", "D9 HA ST SQ HQ CJ SJ HJ DJ HT CQ CK"});
    bool sowAtTable = false;
    PlayUntil([&] { return Booked(pairing); },
              [&] {
                  if (const ServerTable* table = Table())
                      sowAtTable |= table->game->Deal().sowSeat == 0;
              });
    ASSERT_TRUE(server->Pairings()[size_t(pairing)].Played());
    ASSERT_EQ(f.alerts.sink.alerts.size(), 1u) << f.alerts.sink.alerts.back().text;
    EXPECT_EQ(f.alerts.sink.alerts[0].kind, AlertKind::Question);
    EXPECT_TRUE(sowAtTable);
}

}  // namespace
