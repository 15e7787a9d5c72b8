// The Skat table in the pub: the reception seats the player at a room's
// table and takes him back, a game for money changes the capital by its
// settled stake, and a player who cannot pay ends in the cemetery.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "doko/program_flags.h"
#include "organizer/tournament_server.h"
#include "program/game_kind.h"
#include "program/program_state.h"
#include "skat/skat_score_list.h"
#include "views/hunger_thirst_meter.h"
#include "views/pub_services.h"
#include "views/pub_tables.h"
#include "views/reception_view.h"
#include "views/table_items.h"
#include "views/testing/skat_table_fixture.h"

namespace {

class EnteringPub final : public PubServices {
public:
    int ShowEntry(int level, TableView*) override {
        entries.push_back(level);
        return 1;
    }
    void ShowCemetery(int, int reason) override { cemeteries.push_back(reason); }
    std::vector<int> entries, cemeteries;
};

class SkatPubTable : public ::testing::Test {
protected:
    SkatPubTable() {
        BindProgramFlags(&gStoryMode, &gOrganizerRunning);
        SchafSettings::SetDefaults(schaf, true);
        for (int id = kItemCapital; id <= kItemRules; ++id) {
            RecordingPort::Item& item = t.port.ItemOf(kSkatTableWindow, id);
            item.rect = Rect{10, 20 * (id - 250), 110, 20 * (id - 250) + 18};
            item.visible = true;
        }
        PreferencesImage& d = t.preferences.data;
        d.capitalUnits = 400;
        d.capitalTenths = 0;
        d.liquidReserve = d.foodReserve = 3000;
        d.dailyLiquid = d.dailyFood = 2000;
        d.skatSeriesEndRule = 1;  // open-ended: each game is settled as it ends
        d.sessionKind = kSessionSingleTable;
    }
    ~SkatPubTable() override {
        t.view.reset();
        gStoryMode = 0;
    }

    // SkatTable.exe's table in story mode: at the reception.
    void Open() {
        gStoryMode = 1;
        reception.Setup(&t.preferences, gDokoSettings, &schaf, 0, kSkatTableWindow, false);
        t.view = std::make_unique<SkatTableView>();
        t.view->InitSkatTable(&t.session, &t.preferences, kSkatTableWindow, &t.document, false, &reception, false);
    }

    // Room 2 entered for the stake per point given, in tenths.
    void EnterRoom(int stake) {
        t.preferences.data.stakePerPoint = stake;
        ASSERT_TRUE(reception.HandleLobbyCommand(kItemFirstRoom + 1));
        ASSERT_EQ(t.view->Phase(), kSkatPhaseWaiting);
    }

    // The human takes up the skat at 30 and gives the game up: a lost game.
    void LoseAGame() {
        t.Deal(0, 27, 20);
        t.ChooseBid(30);
        t.view->OnCommand(kSkatItemTakeSkat);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
        t.view->OnCommand(kSkatMenuGiveUp);
    }

    int64_t Capital() const { return CapitalTenths(t.preferences); }

    SkatTableFixture t;
    SchafSettings schaf{};
    EnteringPub pub;
    ScopedPubServices pubScope{pub};
    ReceptionView reception;
};

TEST_F(SkatPubTable, TheReceptionSeatsThePlayerAtARoomsTableAndTakesHimBack) {
    Open();
    ASSERT_EQ(t.view->Phase(), kSkatPhaseReception);
    for (int id = kItemFirstRoom; id <= kItemLastRoom; ++id)
        EXPECT_TRUE(t.port.ItemUsable(kSkatTableWindow, id)) << id;
    const int64_t before = Capital();
    EnterRoom(2);
    EXPECT_EQ(pub.entries, std::vector<int>{2});
    EXPECT_EQ(t.view->GetRoomLevel(), 2);
    EXPECT_EQ(Capital(), before - 2) << "the wager is paid";
    EXPECT_FALSE(t.port.ItemVisible(kSkatTableWindow, kItemFirstRoom));
    EXPECT_TRUE(t.Usable(kSkatItemStart));

    t.view->CheckMoneyAfterGame();  // Go to Reception before the first deal
    EXPECT_EQ(t.view->Phase(), kSkatPhaseReception);
    EXPECT_TRUE(t.port.ItemUsable(kSkatTableWindow, kItemFirstRoom + 2));
    EXPECT_FALSE(t.port.ItemVisible(kSkatTableWindow, kSkatItemStart));
}

TEST_F(SkatPubTable, AGameForMoneyIsSettledByItsListPointsAndOneThePlayerCannotPayEndsInTheCemetery) {
    struct Case {
        bool listPoints;
        int capitalUnits;
        bool broke;
    };
    for (const Case c : {Case{false, 400, false}, Case{true, 400, false}, Case{false, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "list points " << c.listPoints << ", capital " << c.capitalUnits);
        t.preferences.data.capitalUnits = c.capitalUnits;
        t.preferences.data.skat.listPoints = c.listPoints ? 1 : 0;
        t.services.cemeteries.clear();
        Open();
        EnterRoom(3);
        const int64_t before = Capital();
        LoseAGame();
        const int value = t.session.LastGameValue();
        ASSERT_LT(value, 0);
        // The declarer pays both defenders what the list gives each against him.
        const int64_t perDefender = c.listPoints ? value - 50 - 40 : value;
        EXPECT_EQ(Capital(), before + 2 * perDefender * 3);
        if (c.broke) {
            EXPECT_EQ(t.services.cemeteries, std::vector<int>{5});
            EXPECT_EQ(t.view->Phase(), kSkatPhaseCemetery);
            EXPECT_FALSE(t.port.ItemUsable(kSkatTableWindow, kItemFirstRoom + 2)) << "the reception is locked";
        } else {
            EXPECT_TRUE(t.services.cemeteries.empty());
            EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        }
    }
}

}  // namespace

namespace {

// Leaving a league room ends the league the organizer plays, once the player
// confirms it.
TEST_F(SkatPubTable, LeavingALeagueRoomAsksFirstAndEndsTheLeague) {
    for (bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "declined");
        Open();
        EnterRoom(2);
        t.preferences.data.sessionKind = kSessionLeague;
        gOrganizerRunning = 1;
        t.alerts.sink.alerts.clear();
        t.alerts.sink.answers = {confirmed ? kAlertOk : kAlertCancel};
        t.view->CheckMoneyAfterGame();
        ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
        EXPECT_EQ(t.alerts.sink.alerts[0].index, 135);
        EXPECT_EQ(t.view->Phase(), confirmed ? kSkatPhaseReception : kSkatPhaseWaiting);
        EXPECT_EQ(t.preferences.data.sessionKind, confirmed ? kSessionSingleTable : kSessionLeague);
        EXPECT_EQ(gOrganizerRunning, confirmed ? 0 : 1);
        gOrganizerRunning = 0;
        t.preferences.data.sessionKind = kSessionSingleTable;
    }
}

}  // namespace

namespace {

// A series with an end in the pub: New Deal after its last game ranks the
// seats and takes the player to the reception, the series' prize paid when
// the player came first and nothing when he did not.
TEST_F(SkatPubTable, TheSeriesEndTakesThePlayerToTheReceptionWithThePrizeOfTheWinner) {
    for (const bool humanWins : {true, false}) {
        SCOPED_TRACE(humanWins ? "the human wins" : "the human loses");
        PreferencesImage& d = t.preferences.data;
        d.skatSeriesEndRule = 8;  // after a number of games
        d.seriesGameLimit = 1;
        std::unique_ptr<TournamentServer> server(CreateGameServer(nullptr, &t.preferences, gDokoSettings, nullptr));
        server->SetGameKind(kOrganizerSkat);
        t.services.gameEnds.clear();
        Open();
        EnterRoom(30);
        const int32_t prize = t.view->ComputeStakeAmount(d.stakePerPoint);
        ASSERT_GT(prize, 0);
        if (humanWins) {
            // Seat 1 declares and gives up: the human ranks first.
            t.session.SetSeatDoubles(1, false);
            t.session.SetSeatDoubles(2, false);
            t.Deal(0, 27, 20);
            t.view->OnCommand(kSkatItemPass);
            ASSERT_EQ(t.session.Declarer(), 1);
            t.view->GiveUp(1, false, true);
        } else {
            LoseAGame();
        }
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        const int64_t before = Capital();
        t.services.seriesEnded = true;
        t.view->OnCommand(kSkatItemStart);
        EXPECT_EQ(t.services.gameEnds.size(), 1u) << "the ranking";
        EXPECT_EQ(t.session.Record().seriesResult, humanWins ? 1 : 3);
        EXPECT_EQ(t.view->Phase(), kSkatPhaseReception);
        EXPECT_TRUE(t.port.ItemUsable(kSkatTableWindow, kItemFirstRoom + 2));
        EXPECT_EQ(Capital(), before + (humanWins ? prize : 0));
        t.services.seriesEnded = false;
        server.reset();
        gGameServer = nullptr;
    }
}

// The entry's "House Rules" rank the Skat series by its list points, and the
// stake pays their bonus only while the series is ranked so.
TEST_F(SkatPubTable, TheHouseRulesRankTheSeriesByItsListPointsAndOnlyThenIsTheirBonusPaid) {
    PreferencesImage& d = t.preferences.data;
    d.skatSeriesEndRule = 8;  // a series to win: its stake is reckoned
    d.seriesGameLimit = 1;
    d.skatPerformanceRating = 0;
    ASSERT_TRUE(EntryBonusPercentages(2, d.bonusPercentages));
    d.tableStateWord = int16_t(TableConditionOfBox(kEntryHouseRulesBox));
    Open();
    EnterRoom(30);
    const int32_t stake = 2 * 30;
    // Seat 1 leads by its total, seat 2 by its list points.
    SkatScoreHead head = ReadSkatScoreHead(t.session.ScoreRecord());
    head.totals[0] = -20, head.totals[1] = 60, head.totals[2] = 40;
    head.listPoints[0] = -70, head.listPoints[1] = 110, head.listPoints[2] = 170;
    WriteSkatScoreHead(t.session.ScoreRecord(), head);
    auto winner = [&] {
        t.services.gameEnds.clear();
        t.view->EndSeries();
        return t.services.gameEnds.empty() ? std::string() : t.services.gameEnds[0].names[0];
    };

    EXPECT_EQ(t.view->ComputeStakeAmount(d.stakePerPoint), stake) << "ranked by the totals: no bonus";
    EXPECT_EQ(winner(), t.preferences.PlayerName(1));

    UsePlainRules(kGameSkat, d, nullptr, nullptr);
    EXPECT_TRUE(PlainRulesInForce(kGameSkat, d, nullptr, nullptr));
    EXPECT_EQ(t.view->ComputeStakeAmount(d.stakePerPoint), stake * 125 / 100);
    EXPECT_EQ(winner(), t.preferences.PlayerName(2));
}

}  // namespace

namespace {

// A room entered begins a series: its table, waiting for the first deal,
// shows none of the cards of a game played before, in the same story or in
// the one that ended, and New Deal shows the new hand.
TEST_F(SkatPubTable, ARoomEnteredShowsNoCardsOfAnEarlierGameUntilItsFirstDeal) {
    for (const bool newStory : {false, true}) {
        SCOPED_TRACE(newStory ? "a new story's table" : "another room of the same story");
        Open();
        EnterRoom(2);
        LoseAGame();
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        t.view->CheckMoneyAfterGame();
        ASSERT_EQ(t.view->Phase(), kSkatPhaseReception);
        if (newStory)
            Open();  // File > New makes the table anew over the same game
        EnterRoom(3);
        t.port.Forget();
        t.view->Paint(Rect{});
        for (int place = 1; place <= kSkatHandPlaces; ++place)
            EXPECT_EQ(t.view->HandCard(place), 0) << "place " << place;
        const std::vector<RecordingPort::Op> pictures = t.port.Drawn(RecordingPort::Op::Kind::Picture);
        for (const Rect& place : t.view->Places().hand)
            EXPECT_TRUE(std::none_of(pictures.begin(), pictures.end(),
                                     [&place](const RecordingPort::Op& op) { return op.rect == place; }))
                << "no card drawn in the hand";
        t.Deal(0, 27, 20);
        for (int place = 1; place <= kSkatHandPlaces; ++place)
            EXPECT_NE(t.view->HandCard(place), 0) << "the new deal's place " << place;
    }
}

// The meter of food and drink is drawn where no control stands over it:
// not while the bidding's and the declaration's controls fill its corner.
TEST_F(SkatPubTable, TheMeterGivesWayToTheBiddingAndTheDeclaration) {
    Open();
    EnterRoom(2);
    auto meterDrawn = [this] {
        t.port.Forget();
        t.view->Paint(Rect{});
        return !t.port.Drawn(RecordingPort::Op::Kind::Picture, kMeterPicture).empty();
    };
    EXPECT_TRUE(meterDrawn()) << "waiting";
    t.Deal(0, 27, 20);
    EXPECT_FALSE(meterDrawn()) << "bidding";
    t.ChooseBid(30);
    t.view->OnCommand(kSkatItemTakeSkat);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
    EXPECT_FALSE(meterDrawn()) << "declaring";
    t.view->OnCommand(kSkatMenuGiveUp);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
    EXPECT_TRUE(meterDrawn()) << "the result beside it";
}

}  // namespace
