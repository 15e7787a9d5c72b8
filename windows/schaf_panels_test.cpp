// The side windows of the Schafkopf table against a recording drawing port
// and a real Schafkopf session: the four-seat last trick and open hand on
// eight cards, the cards-played grid of eight ranks, the score sheet with the
// table's game names and the currency, the summary from the Schafkopf
// counters, and the manual deal of 32 cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "doko/score_list.h"
#include "doko/testing/score_lists.h"
#include "engine/testing/card_notation.h"
#include "schafkopf/testing/schaf_table.h"
#include "program/program_state.h"
#include "toolbox/edition.h"
#include "toolbox/handles.h"
#include "views/schaf_table_view.h"
#include "views/testing/table_fixture.h"
#include "windows/card_panels.h"
#include "windows/panel_factory.h"
#include "windows/schaf_panels.h"
#include "windows/stats_panels.h"

namespace {

WindowRef const kSideWindow = reinterpret_cast<WindowRef>(0x1552);

using Op = RecordingPort::Op;

std::vector<Op> Texts(const RecordingPort& port) {
    return port.Drawn(Op::Kind::Text);
}

// A Schafkopf table: the port, pictures and alerts of the table fixture, the
// Schafkopf session with the test deal (seat 3 deals, seat 0 leads) and the
// Schafkopf table view, whose game names the score sheet uses.
class SchafPanels : public ::testing::Test {
protected:
    void SetUp() override {
        t.port.AddWindow(kSideWindow, 600, 300);
        // The table first: it starts a new series.
        view = std::make_unique<SchafTableView>();
        view->InitSchafTable(&game, &t.preferences, kTableWindow, &schaf.document, false, nullptr,
                             false);
        schaf.DealHands(kSchafDeal, 3);
    }
    std::string Name(int seat) {
        char name[kPlayerNameBuffer] = {};
        game.GetPlayerName(name, seat);
        return name;
    }

    TableFixture t;
    SchafTable schaf;
    SchafGame& game = schaf.game;
    RecordingPort& port = t.port;
    std::unique_ptr<SchafTableView> view;
};

// ---- Last trick and open cards ----

TEST_F(SchafPanels, LastTrickShowsTheSchafkopfTrickInSeatOrder) {
    WinFourTrickPanel panel(FrameSize{8, 30});
    panel.Init(&game, &t.preferences, kSideWindow, nullptr);
    ASSERT_TRUE(schaf.StartCalledGame(0, kClubs));
    panel.Paint(Rect{});
    EXPECT_TRUE(port.Drawn(Op::Kind::Picture).empty()) << "no trick taken yet";
    EXPECT_EQ(port.FindText("1."), nullptr);

    // Seat 0 leads the spade seven, seat 1 takes the trick with the ace.
    ASSERT_EQ(schaf.PlayTrick("S7 SA S9 S8"), 1);
    port.Forget();
    panel.Paint(Rect{});
    const std::vector<Op> pictures = port.Drawn(Op::Kind::Picture);
    ASSERT_EQ(pictures.size(), 4u);
    const char* shown[4] = {"S9", "SA", "S7", "S8"};  // seats 2, 1, 0, 3
    for (int place = 0; place < 4; ++place)
        EXPECT_EQ(pictures[size_t(place)].picture, t.PictureIdOf(ParseCard(shown[place]))) << place;
    // Seat 0 led: "1." under the third place, "2." under seat 1, "4." under seat 3.
    Rect frame{};
    t.preferences.GetCardFrame(&frame);
    const int step = frame.right - frame.left + 5;
    struct Label {
        const char* text;
        int place;
    };
    for (const Label& l : {Label{"1.", 2}, Label{"2.", 1}, Label{"3.", 0}, Label{"4.", 3}}) {
        const Op* label = port.FindText(l.text);
        ASSERT_NE(label, nullptr) << l.text;
        EXPECT_EQ(label->rect.left, 5 + l.place * step) << l.text;
    }
    for (int seat = 0; seat < 4; ++seat) {
        const Op* name = port.FindText(Name(seat));
        ASSERT_NE(name, nullptr) << seat;
        EXPECT_EQ(name->face, seat == 1 ? 4 : 0) << "only the winner underlined: " << seat;
    }
}

TEST_F(SchafPanels, OpenHandShowsEightCardsInTwoRowsOfFour) {
    t.preferences.data.screenMode = kScreen1024x768;
    t.preferences.ReloadCardPictures();
    WinFourCardListPanel panel(FrameSize{8, 30});
    panel.InitCardList(&game, 1, &t.preferences, nullptr, OpenCardsCount(2));
    panel.SetWindow(kSideWindow);
    Rect frame{};
    t.preferences.GetCardFrame(&frame);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    const Rect bounds = panel.GetBounds();
    EXPECT_EQ(bounds.right, 4 * (w + 1) + 1 + 10);
    EXPECT_EQ(bounds.bottom, 2 * h + 3 + 32);

    ASSERT_TRUE(schaf.StartCalledGame(0, kClubs));
    std::vector<uint8_t> hand(12);  // the session's places, of which the first eight are dealt
    game.GetSeatHand(hand.data(), 1);
    panel.Paint(Rect{});
    const std::vector<Op> pictures = port.Drawn(Op::Kind::Picture);
    ASSERT_EQ(pictures.size(), 8u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pictures[2 * i].picture, t.PictureIdOf(hand[i])) << i;
        EXPECT_EQ(pictures[2 * i + 1].picture, t.PictureIdOf(hand[i + 4])) << i;
    }
    // The spade ace played: seven pictures and its white place.
    schaf.PlayTrick("S7 SA S9 S8");
    port.Forget();
    panel.Paint(Rect{});
    EXPECT_EQ(port.Drawn(Op::Kind::Picture).size(), 7u);
    EXPECT_EQ(port.Drawn(Op::Kind::Erase).size(), 1u);
}

// ---- Cards played ----

TEST_F(SchafPanels, CardsPlayedShowsEightRanksAndEachCardOnce) {
    SchafPlayedCardsGrid grid;
    grid.Init(&game, &t.preferences, kSideWindow, nullptr);
    // The frame alone while the calling round runs: eight headings (of the
    // English edition), eight lines.
    const std::vector<std::string> headings = {" 7", " 8", " 9", " J", " Q", " K", "10", "Ace"};
    gEnglishLanguage = 1;
    grid.Paint(Rect{});
    gEnglishLanguage = 0;
    for (size_t k = 0; k < headings.size(); ++k) {
        const Op* heading = port.FindText(headings[k]);
        ASSERT_NE(heading, nullptr) << headings[k];
        EXPECT_EQ(heading->rect.left, 65 + 30 * int(k)) << headings[k];
    }
    int verticals = 0;
    for (const Op& op : port.Drawn(Op::Kind::Line))
        if (op.rect.left == op.rect.right && op.rect.left >= 55 && (op.rect.left - 55) % 30 == 0)
            ++verticals;
    EXPECT_EQ(verticals, 8);
    EXPECT_EQ(port.FindText("1"), nullptr);

    ASSERT_TRUE(schaf.StartCalledGame(0, kClubs));
    schaf.PlayTrick("S7 SA S9 S8");  // seat 0 leads, seat 1 takes it
    schaf.PlayTrick("DA DK D8 D7");  // seat 1 leads
    port.Forget();
    grid.Paint(Rect{});
    struct Cell {
        const char* card;
        const char* number;
        int x, y, face;
    };
    // x = 62 + 30 x (seven 0 ... ace 7), y by suit; the seat's face, italic for the leader.
    const Cell cells[] = {
        {"S7", "1", 62, 68, 2},      {"SA", "1", 62 + 210, 68, 4}, {"S9", "1", 62 + 60, 68, 5},
        {"S8", "1", 62 + 30, 68, 8}, {"DA", "2", 62 + 210, 28, 6}, {"DK", "2", 62 + 150, 28, 5},
        {"D8", "2", 62 + 30, 28, 8}, {"D7", "2", 62, 28, 0},
    };
    for (const Cell& c : cells) {
        bool found = false;
        for (const Op& op : Texts(port))
            found = found || (op.text == c.number && op.rect.left == c.x && op.rect.top == c.y &&
                              op.face == c.face);
        EXPECT_TRUE(found) << c.card;
    }
    int numbers = 0;
    for (const Op& op : Texts(port)) numbers += op.text == "1" || op.text == "2" ? 1 : 0;
    EXPECT_EQ(numbers, 8);
}

// ---- Score sheet ----

class SchafScoreSheet : public SchafPanels {
protected:
    struct Game {
        GameKind kind;
        int trumpSuit;
    };
    // The games with their kinds; seat 0 and seat 2 win 6 each, the others lose.
    void FillList(const std::vector<Game>& games) {
        const std::vector<uint8_t> bytes =
            ScoreListOf(std::vector<std::array<int16_t, 4>>(games.size(), {6, -6, 6, -6}));
        Handle list = SetHandleSize(game.ScoreList(), int32_t(bytes.size()));
        ASSERT_NE(list, nullptr);
        game.SetScoreList(list);
        std::memcpy(list, bytes.data(), bytes.size());
        for (size_t e = 0; e < games.size(); ++e) {
            ScoreEntry(list, int32_t(e)).gameKind = games[e].kind;
            ScoreEntry(list, int32_t(e)).trumpSuit = int16_t(games[e].trumpSuit);
        }
    }
    void Open() { panel.InitList(&game, kSideWindow, &t.preferences, 0x403, 0x803, view.get()); }
    SchafScoreSheetPanel panel;
};

TEST_F(SchafScoreSheet, GamesByTheTablesNamesAndTotalsInTheCurrency) {
    FillList({{kCalledGame, kHearts},
              {kSuitSolo, kSpades},
              {kSuitJacksSolo | kToutFlag, kClubs},
              {kBeg, kNoTrumpSuit}});
    Open();
    panel.Paint(Rect{});
    struct Row {
        const char* text;
        int y;
    };
    // The called game without its ace: the sheet does not keep it.
    for (const Row& r : {Row{"Partner Game", 30}, Row{"Spades Solo", 45},
                         Row{"Clubs Jacks Solo Tout", 60}, Row{"Beg", 75}}) {
        const Op* text = port.FindText(r.text);
        ASSERT_NE(text, nullptr) << r.text;
        EXPECT_EQ(text->rect.left, 37) << r.text;
        EXPECT_EQ(text->rect.top, r.y) << r.text;
    }
    // The totals of the four games, right-aligned to each seat's column.
    for (int seat = 0; seat < 4; ++seat) {
        const std::string text = seat % 2 == 0 ? "24 Cents" : "-24 Cents";
        bool found = false;
        for (const Op& op : Texts(port))
            found = found ||
                    (op.text == text && op.rect.left + port.StringWidth(text) == 245 + 110 * seat);
        EXPECT_TRUE(found) << text << " for seat " << seat;
    }

    // The rules' own currency; in story mode the number alone.
    std::strcpy(schaf.schaf.currencyName, "Taler");
    port.Forget();
    panel.Paint(Rect{});
    EXPECT_NE(port.FindText("24 Taler"), nullptr);
    gStoryMode = 1;
    port.Forget();
    panel.Paint(Rect{});
    gStoryMode = 0;
    EXPECT_NE(port.FindText("24"), nullptr);
    EXPECT_EQ(port.FindText("24 Taler"), nullptr);
}

TEST_F(SchafScoreSheet, APotStandsBeforeTheScoreOfItsSeat) {
    FillList({{kCalledGame, kHearts}});
    GameResult& r = ScoreEntry(game.ScoreList(), 0);
    r.word100 = 1;
    r.word102 = 2;
    r.word104 = 40;
    r.values[2] = 30;
    Open();
    panel.Paint(Rect{});
    const Op* pot = port.FindText("(40)");
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->rect.left, 229 + 220 - port.StringWidth("30") - port.StringWidth("40"));
    int pots = 0;
    for (const Op& op : Texts(port)) pots += op.text == "(40)" ? 1 : 0;
    EXPECT_EQ(pots, 1) << "the pot's seat alone";
}

// ---- Summary ----

SchafSettings ZeroSchafStatistics() {
    SchafSettings s{};
    SchafSettings::SetDefaults(s, true);
    std::memset(s.statistics, 0, sizeof s.statistics);
    return s;
}

// The Schafkopf counters sit at the Doppelkopf places less 104, in longs.
int32_t& Counter(SchafSettings& s, int dokoOffset) {
    return s.statistics[(dokoOffset - 104) / 4];
}

TEST(SchafPlayRating, HandWorkedRecords) {
    struct Case {
        const char* name;
        int won, soloGames, soloWon, scoreSum, pointsTaken;
        float expected;
    };
    // 40 games, 4000 card points expected as player; no soloist values, no series (6 + 14 + 20).
    const Case cases[] = {
        // a = 10 x 20 / 20, b = 50 x (0 + 400) / 400.
        {"average", 20, 0, 0, 0, 4000, 10 + 50 + 40},
        // Soloist factor: t = 4 / (8 x 0.25) = 2, f = 1 + 1/3.
        {"soloist", 20, 8, 4, 0, 4000, 10 * (1 + 1.0f / 3) + 50 + 40},
        // Without a game won as soloist there is no factor.
        {"soloist without a win", 20, 8, 0, 0, 4000, 10 + 50 + 40},
        // The score sum in tariff units, truncated: 205 div 10 = 20, b = 50 x 420 / 400.
        {"score", 20, 0, 0, 205, 4000, 10 + 52.5f + 40},
        {"negative score", 20, 0, 0, -15, 4000, 10 + 50 * 399.0f / 400 + 40},
        // e = 4400 / 4000 = 1.1, g = 1 + 0.1 / 8.
        {"better than expected", 20, 0, 0, 0, 4400, 1.0125f * 60 + 40},
    };
    for (const Case& c : cases) {
        SchafSettings s = ZeroSchafStatistics();
        Counter(s, 104) = 40;
        Counter(s, 108) = c.won;
        Counter(s, 112) = c.soloGames;
        Counter(s, 116) = c.soloWon;
        Counter(s, 144) = c.pointsTaken;
        Counter(s, 404) = 4000;
        s.statistics[(688 - 384) / 4] = c.scoreSum;
        EXPECT_NEAR(SchafPlayRating(s), c.expected, 1e-3) << c.name;
    }
}

TEST_F(SchafPanels, SummaryShowsTheSchafkopfCountersAndClearsThemAll) {
    SchafSettings& s = schaf.schaf;
    std::memset(s.statistics, 0, sizeof s.statistics);
    Counter(s, 104) = 9;
    Counter(s, 120) = 3;  // own soloist games
    Counter(s, 152) = 2;  // series won
    Counter(s, 404) = 40000;
    t.table.rules.gamesPlayed = 77;  // the Doppelkopf counters stay out of it
    SchafStatsPanel panel;
    panel.InitStats(&game, &s, kSideWindow);
    panel.Paint(Rect{});
    EXPECT_EQ(port.ItemOf(kSideWindow, 200).text, "9");
    EXPECT_EQ(port.ItemOf(kSideWindow, 203).text, "3");
    EXPECT_EQ(port.ItemOf(kSideWindow, 213).text, "2");
    EXPECT_EQ(port.ItemOf(kSideWindow, 231).text, "(40000)");
    EXPECT_EQ(port.ItemOf(kSideWindow, 211).text, std::to_string(ShownRating(SchafPlayRating(s))));

    const SchafSettings before = s;
    t.alerts.sink.answers.push_back(kAlertOk);
    panel.OnCommand(2);
    for (int i = 0; i < 77; ++i) EXPECT_EQ(s.statistics[i], 0) << "counter " << i;
    EXPECT_EQ(std::memcmp(&s, &before, offsetof(SchafSettings, statistics)), 0)
        << "the rules before them stay";
    EXPECT_EQ(s.tariffs[0], before.tariffs[0]);
    EXPECT_EQ(t.table.rules.gamesPlayed, 77);
    EXPECT_EQ(port.ItemOf(kSideWindow, 200).text, "0");
    EXPECT_EQ(port.ItemOf(kSideWindow, 211).text, "100");
}

// ---- Manual deal ----

class SchafDeal : public SchafPanels {
protected:
    void Open() { grid.InitForGame(&t.preferences, kSideWindow, &game, nullptr, 32); }
    std::vector<int> Block(int seat) {
        std::vector<int> cards;
        for (int i = 0; i < 8; ++i) cards.push_back(grid.CardAt(kDealCellBase + seat * 8 + i));
        return cards;
    }
    SchafDealGrid grid;
};

TEST_F(SchafDeal, OpensWithTheDealOnTheTableAndResetPoolsEachCardOnce) {
    Open();
    EXPECT_EQ(grid.Count(), 32);
    EXPECT_EQ(grid.BlockSize(), 8);
    EXPECT_TRUE(grid.IsComplete());
    for (int seat = 0; seat < 4; ++seat) {
        const std::vector<uint8_t> hand = ParseCards(kSchafDeal[size_t(seat)]);
        EXPECT_EQ(Block(seat), std::vector<int>(hand.begin(), hand.end())) << seat;
    }
    grid.OnCommand(kResetItem);
    EXPECT_FALSE(grid.IsComplete());
    // By suit from the seven to the ace, a quarter of eight a suit.
    const std::vector<std::string> diamonds = {"D7", "D8", "D9", "DJ", "DQ", "DK", "DT", "DA"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(CardName(grid.CardAt(kPoolCellBase + i)), diamonds[size_t(i)]) << i;
    EXPECT_EQ(CardName(grid.CardAt(kPoolCellBase + 31)), "CA");
    EXPECT_EQ(grid.CardAt(kPoolCellBase + 32), 0);
    grid.OnCommand(kQuarterItemFirst + 3);
    port.Forget();
    grid.Paint(Rect{});
    EXPECT_EQ(port.Drawn(Op::Kind::Picture).size(), 8u) << "the clubs; the places are empty";

    // The pool's two rows of four from x = 115; the four blocks below.
    Rect card{};
    t.preferences.GetSmallCardFrame(&card);
    const int w = card.right - card.left, h = card.bottom - card.top;
    EXPECT_EQ(grid.CellRect(kPoolCellBase).left, 115);
    EXPECT_EQ(grid.CellRect(kPoolCellBase + 4).top, grid.CellRect(kPoolCellBase).top + h + 1);
    EXPECT_EQ(grid.CellRect(kDealCellBase + 8).left,
              grid.CellRect(kDealCellBase).left + 2 * (w + 1) + 7);
    EXPECT_GE(grid.Frame().right, grid.CellRect(kDealCellBase + 31).right);
    const Rect lowest = grid.CellRect(kDealCellBase + 3);  // the first column goes down
    EXPECT_GE(grid.Frame().bottom, lowest.bottom);
    EXPECT_LT(grid.Frame().bottom, lowest.bottom + h) << "no empty row below";
}

TEST_F(SchafDeal, OkWritesEightCardsASeatWithTheLeaderAndTheTablePlaysThem) {
    Open();
    grid.OnSubCommand(2003);                              // seats 0 and 1 swap their blocks
    port.ItemOf(kSideWindow, kLeaderItem).selection = 3;  // seat 2 leads
    ASSERT_TRUE(grid.WriteDeal());
    const DealState& deal = game.Deal();
    const int from[4] = {1, 0, 2, 3};
    for (int seat = 0; seat < 4; ++seat) {
        const std::vector<uint8_t> hand = ParseCards(kSchafDeal[size_t(from[seat])]);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(deal.dealt[seat * 12 + i], i < 8 ? hand[size_t(i)] : 0)
                << seat << " place " << i;
    }
    EXPECT_EQ(deal.dealer, 1);
    game.NewGame(true);
    std::vector<uint8_t> hand(12);
    game.GetSeatHand(hand.data(), 0);
    hand.resize(8);
    std::vector<uint8_t> expected = ParseCards(kSchafDeal[1]);
    std::sort(hand.begin(), hand.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hand, expected) << "the replay deals seat 0 the written block";
}

TEST_F(SchafDeal, OkRefusesAnIncompleteDealOrACardTwice) {
    Open();
    const DealState before = game.Deal();
    grid.MoveCard(kDealCellBase + 5, 0, true);
    EXPECT_FALSE(grid.WriteDeal());
    ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(t.alerts.sink.alerts[0].text, "Sorry! You must first deal all the cards.");
    EXPECT_EQ(std::memcmp(before.dealt, game.Deal().dealt, sizeof before.dealt), 0);

    std::vector<uint8_t> deck;
    for (int card = 1; card <= 32; ++card) deck.push_back(uint8_t(card));
    EXPECT_TRUE(IsFullSchafkopfDeck(deck.data(), 32));
    EXPECT_FALSE(IsFullSchafkopfDeck(deck.data(), 31));
    deck[7] = deck[6];
    EXPECT_FALSE(IsFullSchafkopfDeck(deck.data(), 32)) << "a card twice";
    deck[7] = 33;
    EXPECT_FALSE(IsFullSchafkopfDeck(deck.data(), 32)) << "no card";
}

}  // namespace
