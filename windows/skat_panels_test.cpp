// The Skat table's side-window panels against a recording drawing port and a
// real Skat session: the last trick, an open hand, the cards played, the
// statistics with their rating, and the manual deal.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "skat/testing/skat_cards_notation.h"
#include "skat/testing/skat_table.h"
#include "media/card_sets.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "views/testing/skat_table_fixture.h"
#include "windows/card_panels.h"
#include "windows/played_cards_grid.h"
#include "windows/skat_deal_grid.h"
#include "windows/stats_panels.h"

namespace {

WindowRef const kSideWindow = reinterpret_cast<WindowRef>(0x1550);

using Op = RecordingPort::Op;

// Seat 0 holds the lowest card of every suit it has: a null game.
const std::array<uint8_t, 32> kNullDeal =
    SkatDeal("C7 C8 C9 S7 S8 H7 H8 H9 D7 D8", "CA CK CQ CJ CT SA SK SQ SJ ST", "HA HK HQ HJ HT DA DK DQ DJ DT",
             "S9 D9");

// The edition and card set the headings are named by, for one test.
struct ScopedEdition {
    ScopedEdition(bool english, bool germanSuits) : english_(gEnglishLanguage), suits_(gGermanSuits) {
        gEnglishLanguage = english ? 1 : 0;
        gGermanSuits = germanSuits ? 1 : 0;
    }
    ~ScopedEdition() {
        gEnglishLanguage = english_;
        gGermanSuits = suits_;
    }
    decltype(gEnglishLanguage) english_;
    decltype(gGermanSuits) suits_;
};

class SkatPanels : public ::testing::Test {
protected:
    void SetUp() override { port.AddWindow(kSideWindow, 400, 200); }

    // Seat 0 declares the game after the deal, laying the skat away again.
    void DealAndDeclare(const std::array<uint8_t, 32>& deal, int code, int dealer = 2) {
        std::copy(deal.begin(), deal.end(), session.Record().storedDeal);
        session.Record().dealer = int16_t(dealer);  // 2: seat 0 leads
        session.NewGame(true);
        session.SetCurrentBid(18);
        session.SetDeclarer(0, false);
        ASSERT_TRUE(session.DeclareGame(code, session.Record().deck[30], session.Record().deck[31]));
    }
    // Plays a trick: the computer seats by their choice, seat 0 its first
    // legal card. Answers the cards by seat (session order) and the leader.
    std::array<int, 3> PlayTrick(int& leader) {
        std::array<int, 3> cards{};
        leader = SkatSeatToPlay(session);
        for (int i = 0; i < 3; ++i) {
            const int seat = SkatSeatToPlay(session);
            PlaySkatTurn(session, seat);
            cards[size_t(seat)] = session.GetTrickCardOfSeat(seat);
        }
        session.EndTrick();
        return cards;
    }
    int PictureOf(int sessionCard) const { return 2000 + sessionCard; }  // the 800 x 600 pictures
    const Op* FindText(const std::string& text) const {
        for (const Op& op : port.ops)
            if (op.kind == Op::Kind::Text && op.text == text)
                return &op;
        return nullptr;
    }
    std::string NameOf(int seat) {
        char name[kPlayerNameBuffer] = {};
        session.GetPlayerName(name, seat);
        return name;
    }

    SkatTableFixture t;
    RecordingPort& port = t.port;
    SkatSession& session = t.session;
};

// ---- Last trick ----

TEST_F(SkatPanels, LastTrickShowsSeatsOneZeroTwoWithTheOrderOfPlayAndTheWinner) {
    WinTrickPanel panel(FrameSize{8, 30});
    panel.Init(&session, &t.preferences, kSideWindow, nullptr);
    DealAndDeclare(kGrandDeal, kCodeGrand);
    // Before the first trick: empty places, no labels, no underline.
    panel.Paint(Rect{});
    EXPECT_TRUE(port.Drawn(Op::Kind::Picture).empty());
    EXPECT_EQ(FindText("1."), nullptr);

    int leader = -1;
    PlayTrick(leader);
    const std::array<int, 3> cards = PlayTrick(leader);  // the second trick: the last one taken
    const int winner = session.Record().nextLeader;
    port.Forget();
    panel.Paint(Rect{});
    const std::vector<Op> pictures = port.Drawn(Op::Kind::Picture);
    ASSERT_EQ(pictures.size(), 3u);
    const int order[3] = {1, 0, 2};
    Rect frame{};
    t.preferences.GetCardFrame(&frame);
    for (int place = 0; place < 3; ++place) {
        const int seat = order[place];
        // Skat cards are drawn as they are: no conversion of their order.
        EXPECT_EQ(pictures[size_t(place)].picture, PictureOf(cards[size_t(seat)])) << place;
        const Op* name = FindText(NameOf(seat));
        ASSERT_NE(name, nullptr) << seat;
        EXPECT_EQ(name->face, seat == winner ? 4 : 0) << seat;
    }
    const std::string labels[3] = {"1.", "2.", "3."};
    for (int k = 0; k < 3; ++k) {
        const int seat = k == 0 ? leader : k == 1 ? NextSeatOfThree(leader) : PrevSeatOfThree(leader);
        const int place = seat == 1 ? 0 : seat == 0 ? 1 : 2;
        const Op* label = FindText(labels[k]);
        ASSERT_NE(label, nullptr) << labels[k];
        EXPECT_EQ(label->rect.left, 5 + place * (frame.right - frame.left + 5)) << labels[k];
    }
    const Rect bounds = panel.GetBounds();
    EXPECT_EQ(bounds.right, 3 * (frame.right - frame.left) + 20 + 8);

    // A scored game keeps its leaders but not its last trick: no labels over empty places.
    std::fill(std::begin(session.Record().lastTrick), std::end(session.Record().lastTrick), int16_t(0));
    port.Forget();
    panel.Paint(Rect{});
    EXPECT_EQ(FindText("1."), nullptr);
    EXPECT_EQ(FindText(NameOf(winner))->face, 0);
}

// ---- Open cards ----

TEST_F(SkatPanels, OpenHandShowsTheSeatsCardsAsTheyAreAndLeavesPlayedPlacesEmpty) {
    t.OpenTable();
    WinCardListPanel panel(FrameSize{8, 30});
    panel.InitCardList(&session, 2, &t.preferences, t.view.get(), 10);
    panel.SetWindow(kSideWindow);
    DealAndDeclare(kGrandDeal, kCodeGrand);
    const std::vector<int> dealt = SkatCards("HQ ST SK SQ S9 DA DT DK DQ D9");
    auto drawnCards = [&] {
        std::vector<int> cards;
        for (const Op& op : port.Drawn(Op::Kind::Picture))
            cards.push_back(op.picture % 100);  // whichever size of picture
        return cards;
    };
    port.Forget();
    panel.Paint(Rect{});
    std::vector<int> shown = drawnCards();
    std::vector<int> expected = dealt;
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << "the hand of seat 2 in picture order, each card once";
    // Two rows of five: card 5 of the hand stands below card 0.
    const std::vector<Op> pictures = port.Drawn(Op::Kind::Picture);
    ASSERT_EQ(pictures.size(), 10u);
    EXPECT_EQ(pictures[1].rect.left, pictures[0].rect.left);
    EXPECT_GT(pictures[1].rect.top, pictures[0].rect.top);

    int leader = -1;
    const std::array<int, 3> trick = PlayTrick(leader);
    port.Forget();
    panel.Paint(Rect{});
    shown = drawnCards();
    EXPECT_EQ(shown.size(), 9u) << "the played card's place is empty";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), trick[2]), 0);

    Rect frame{};
    t.preferences.GetSmallCardFrame(&frame);
    const Rect bounds = panel.GetBounds();
    EXPECT_EQ(bounds.right, 5 * (frame.right - frame.left + 1) + 1 + 8 + 2);
}

// ---- Cards played ----

TEST_F(SkatPanels, CardsPlayedPutEachTrickNumberInTheColumnOfTheGamesOrder) {
    struct Case {
        const char* name;
        std::array<uint8_t, 32> deal;
        int code;
        std::vector<std::string> headings;  // the first three
        int (*column)(int sessionCard);
        int dealer;
    };
    const Case cases[] = {
        {"grand", kGrandDeal, kCodeGrand, {" B", " 7", " 8"},
         [](int c) { return ToAnalysisCard(c) & 7; }, 2},
        {"grand led by seat 1", kGrandDeal, kCodeGrand, {" B", " 7", " 8"},
         [](int c) { return ToAnalysisCard(c) & 7; }, 0},
        {"null", kNullDeal, kCodeNull, {"As", " 7", " 8"}, [](int c) { return c & 7; }, 2},
    };
    const ScopedEdition german{false, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkatPlayedCardsGrid grid;
        grid.InitGrid(&session, kSideWindow, &t.preferences);
        DealAndDeclare(c.deal, c.code, c.dealer);
        int leader = -1;
        const std::array<int, 3> first = PlayTrick(leader);
        port.Forget();
        grid.Paint(Rect{});
        for (int k = 0; k < 3; ++k) {
            const Op* heading = FindText(c.headings[size_t(k)]);
            ASSERT_NE(heading, nullptr) << c.headings[size_t(k)];
            EXPECT_EQ(heading->rect.left, 65 + 30 * k);
        }
        for (int seat = 0; seat < 3; ++seat) {
            const int card = first[size_t(seat)];
            bool found = false;
            for (const Op& op : port.Drawn(Op::Kind::Text))
                found = found || (op.text == "1" && op.rect.left == 62 + 30 * c.column(card) &&
                                  op.rect.top == 28 + 20 * SkatSuitOf(card) &&
                                  op.face == PlayedCardFace(seat, seat == leader));
            EXPECT_TRUE(found) << "seat " << seat << " card " << card;
        }
        // The user declared: the two cards laid away, numbered 0 in bold.
        int zeros = 0;
        for (const Op& op : port.Drawn(Op::Kind::Text))
            zeros += op.text == "0" && op.face == 1;
        EXPECT_EQ(zeros, 2);
    }
}

// ---- Statistics ----

TEST(SkatRating, FollowsTheGamesWonAndTheSeriesPlaces) {
    struct Case {
        const char* name;
        int32_t games, won, series, first, second;
        int32_t shown;
    };
    // 60 for no games, 50 for a player who wins as often as the computer
    // seats do (0.3834 of the games), then 6, 14 and 20 for no series of
    // each kind.
    const Case cases[] = {
        {"nothing counted", 0, 0, 0, 0, 0, 100},
        {"the average share of games won", 5000, 1917, 0, 0, 0, 90},
        {"half the games won", 10, 5, 0, 0, 0, 105},  // 50 x 5 / 3.834 = 65.2
        {"two firsts and a second in three series", 10, 5, 3, 2, 1, 104},  // (8 + 2) / 2 = 5
        {"no game won", 10, 0, 0, 0, 0, 40},
    };
    for (const Case& c : cases) {
        Preferences preferences;
        preferences.SetDefaults();
        PreferencesImage& d = preferences.data;
        d.threeSeatStatistics[kSkatStatGames] = c.games;
        d.threeSeatStatistics[kSkatStatWon] = c.won;
        d.threeSeatStatistics[kSkatStatBalance] = -500;  // the balance does not count
        d.gamesSingleTable = c.series;
        d.placesSingleTable[0] = c.first;
        d.placesSingleTable[1] = c.second;
        EXPECT_EQ(ShownRating(SkatPlayRating(d)), c.shown) << c.name;
    }
}

TEST_F(SkatPanels, StatisticsFillTheSkatItemsAndClearOnlyAfterYes) {
    PreferencesImage& d = t.preferences.data;
    d.threeSeatStatistics[kSkatStatGames] = 12;
    d.threeSeatStatistics[kSkatStatWon] = 7;
    d.gamesSingleTable = 3;
    d.placesOtherKinds[4] = 9;  // fifth places of the other series
    SkatStatsPanel panel;
    panel.InitStats(&session, &t.preferences, kSideWindow);
    panel.Paint(Rect{});
    auto item = [&](int id) { return port.ItemOf(kSideWindow, id).text; };
    EXPECT_EQ(item(200), "12");
    EXPECT_EQ(item(201), "7");
    EXPECT_EQ(item(209), "3");
    EXPECT_EQ(item(222), "9");
    EXPECT_EQ(item(223), "(0)");
    EXPECT_EQ(item(208), std::to_string(ShownRating(SkatPlayRating(d))));

    t.alerts.sink.answers.push_back(kAlertCancel);
    panel.OnCommand(2);
    EXPECT_EQ(d.threeSeatStatistics[kSkatStatGames], 12) << "cancelled: nothing cleared";
    t.alerts.sink.answers.push_back(kAlertOk);
    panel.OnCommand(2);
    EXPECT_EQ(d.threeSeatStatistics[kSkatStatGames], 0);
    EXPECT_EQ(d.gamesSingleTable, 0);
    EXPECT_EQ(item(200), "0");
    EXPECT_EQ(item(208), "100");
}

// The counter at a place of the preferences, whose image begins four bytes
// into the object: the places the summary names its counters by.
int32_t CounterAt(const PreferencesImage& d, int place) {
    int32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&d) + place - 4, sizeof value);
    return value;
}

TEST(SkatStatistics, ResultsAreBookedWhereTheSummaryReadsThem) {
    if (gDokoSettings == nullptr)
        NewGameSettings(true);
    Preferences preferences;
    preferences.SetDefaults();
    SkatSession session;
    ASSERT_TRUE(session.Init(&preferences, true));
    session.ApplySettings(&preferences);
    // Four results, worked by hand: games, games won, own games, own games won, balance.
    struct Result {
        int declarer, value;
    };
    for (const Result& r : {Result{0, 48}, Result{1, -36}, Result{2, 24}, Result{0, -60}}) {
        session.NewGame(false);
        session.SetCurrentBid(18);
        session.SetDeclarer(r.declarer, false);
        session.EnterGameResult(r.declarer, r.value);
    }
    const PreferencesImage& d = preferences.data;
    EXPECT_EQ(CounterAt(d, 2596), 4) << "games";
    EXPECT_EQ(CounterAt(d, 2600), 2) << "games won, one of them against a losing declarer";
    EXPECT_EQ(CounterAt(d, 2604), 2) << "own games";
    EXPECT_EQ(CounterAt(d, 2608), 1) << "own games won";
    EXPECT_EQ(CounterAt(d, 2632), 48 + 18 - 12 - 60) << "balance: a defender's share is half the value";

    RecordingPort port;
    ScopedDrawingPort use(port);
    port.AddWindow(kSideWindow, 400, 200);
    SkatStatsPanel panel;
    panel.InitStats(&session, &preferences, kSideWindow);
    panel.Paint(Rect{});
    auto item = [&](int id) { return port.ItemOf(kSideWindow, id).text; };
    EXPECT_EQ(item(200), "4");
    EXPECT_EQ(item(201), "2");
    EXPECT_EQ(item(202), "2");
    EXPECT_EQ(item(203), "1");
    // 50 x 2 / (4 x 0.3834) = 65.2, then 6, 14 and 20 for no series.
    EXPECT_EQ(item(208), "105");
}

TEST(SkatStatistics, AGamePlayedAtTheTableIsCountedInTheSummary) {
    SkatTableFixture t;
    t.preferences.data.individualStatistics = 1;
    t.session.Record().recordStatistics = 1;
    t.OpenTable();
    t.Deal(0, 27, 20);
    t.view->OnCommand(kSkatItemPass);  // seat 1 plays its game
    ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
    t.PutTricksAway(kSkatHandPlaces);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
    const int value = t.session.LastGameValue();
    const PreferencesImage& d = t.preferences.data;
    EXPECT_EQ(CounterAt(d, 2596), 1);
    EXPECT_EQ(CounterAt(d, 2600), value < 0 ? 1 : 0);
    EXPECT_EQ(CounterAt(d, 2604), 0) << "not the human's game";
    EXPECT_EQ(CounterAt(d, 2632), -(value / 2));
}

// ---- Manual deal ----

class SkatManualDeal : public SkatPanels {
protected:
    void SetUp() override {
        SkatPanels::SetUp();
        std::copy(kGrandDeal.begin(), kGrandDeal.end(), session.Record().storedDeal);
        session.Record().dealer = 0;
        for (int id : {kQuarterItemFirst, kQuarterItemFirst + 1, kQuarterItemFirst + 2, kQuarterItemFirst + 3,
                       kResetItem, kDealOkItem, kDealCancelItem, kLeaderItem, kLeaderLabelItem})
            port.ItemOf(kSideWindow, id);
    }
    int CellAt(const SkatDealGrid& grid, int cell) const {
        const Rect r = grid.CellRect(cell);
        return grid.HitTest(r.left + 2, r.top + 2, true);
    }
};

TEST_F(SkatManualDeal, OpensOnTheLastDealWithTheSeatAfterTheDealerAsLeader) {
    SkatDealGrid grid;
    grid.Init(&session, &t.preferences, kSideWindow, Rect{0, 0, 1018, 738});
    EXPECT_TRUE(grid.IsComplete());
    for (int place = 0; place < kSkatDealCards; ++place)
        EXPECT_EQ(grid.CardAt(kDealCellBase + place), kGrandDeal[size_t(place)]) << place;
    EXPECT_EQ(grid.CardAt(kPoolCellBase), 0) << "the pool is empty";
    const RecordingPort::Item& leader = port.ItemOf(kSideWindow, kLeaderItem);
    ASSERT_EQ(leader.entries.size(), 3u);
    EXPECT_EQ(leader.selection, 2) << "seat 1 leads after dealer 0";
    // The places show the deal's cards as they are, the skat under its label.
    grid.Paint(Rect{});
    const std::vector<Op> pictures = port.Drawn(Op::Kind::Picture);
    ASSERT_EQ(pictures.size(), size_t(kSkatDealCards));
    for (int place = 0; place < kSkatDealCards; ++place)
        EXPECT_EQ(pictures[size_t(place)].picture % 100, kGrandDeal[size_t(place)]) << place;
    const Op* skat = FindText("Skat");
    ASSERT_NE(skat, nullptr);
    EXPECT_EQ(skat->rect.left, grid.CellRect(kDealCellBase + kSkatPlaceFirst).left);
}

TEST_F(SkatManualDeal, ShowsEverySuitWhereTheScreenHasRoomElseOneAtATime) {
    struct Case {
        Rect room;
        bool allSuits;
    };
    // The room of the client area at 1024 by 768, and a lower one.
    for (const Case c : {Case{{0, 0, 1018, 738}, true}, Case{{0, 0, 1018, 570}, false}}) {
        SCOPED_TRACE(c.room.right);
        SkatDealGrid grid;
        grid.Init(&session, &t.preferences, kSideWindow, c.room);
        grid.OnCommand(kResetItem);
        EXPECT_EQ(grid.AllSuitsShown(), c.allSuits);
        if (c.allSuits) {
            EXPECT_LE(grid.Frame().bottom, c.room.bottom);
        }
        EXPECT_LE(grid.Frame().right, c.room.right) << "a row of ten within the room";
        EXPECT_LE(grid.CellRect(kDealCellBase + 9).right, grid.Frame().right);
        // A click on an overlapped place takes the card on top.
        const Rect second = grid.CellRect(kDealCellBase + 1);
        grid.MoveCard(kPoolCellBase, 0, true);
        grid.MoveCard(kPoolCellBase + 1, 0, true);
        EXPECT_EQ(grid.HitTest(second.left, second.top + 2, true), kDealCellBase + 1);
        // The hearts (pool places 8 to 15) can be taken only while shown.
        EXPECT_EQ(CellAt(grid, kPoolCellBase + 8) == kPoolCellBase + 8, c.allSuits);
        grid.OnCommand(kQuarterItemFirst + 1);
        EXPECT_EQ(CellAt(grid, kPoolCellBase + 8), kPoolCellBase + 8);
        EXPECT_EQ(port.ItemOf(kSideWindow, kQuarterItemFirst).visible, !c.allSuits);
    }
}

TEST_F(SkatManualDeal, OkWritesOnlyAFullDeckAndTheDealerBeforeTheChosenLeader) {
    SkatDealGrid grid;
    grid.Init(&session, &t.preferences, kSideWindow, Rect{0, 0, 1018, 738});
    grid.OnCommand(kResetItem);
    // A double click deals a pool card to the first free place.
    EXPECT_TRUE(grid.MoveCard(kPoolCellBase + 31, 0, true));
    EXPECT_EQ(grid.CardAt(kDealCellBase), 32);
    EXPECT_FALSE(grid.WriteDeal());
    ASSERT_EQ(t.alerts.sink.alerts.size(), 1u) << "the incomplete deal is refused";
    EXPECT_TRUE(std::equal(kGrandDeal.begin(), kGrandDeal.end(), session.Record().storedDeal));

    for (int card = 31; card >= 1; --card)
        EXPECT_TRUE(grid.MoveCard(kPoolCellBase + card - 1, 0, true)) << card;
    EXPECT_TRUE(grid.IsComplete());
    port.ItemOf(kSideWindow, kLeaderItem).selection = 3;  // seat 2 leads
    EXPECT_TRUE(grid.WriteDeal());
    for (int place = 0; place < kSkatDealCards; ++place)
        EXPECT_EQ(session.Record().storedDeal[place], 32 - place) << place;
    EXPECT_EQ(session.Record().dealer, 1);
}

}  // namespace
