// The side windows' panels against a recording drawing port and a real
// Doppelkopf session: the panel factory, the last trick, the open hand, the
// cards-played grid, the score sheet and its scrolling, the play rating and
// its clearing, and the card selection hints.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "doko/score_list.h"
#include "engine/cards.h"
#include "engine/testing/card_notation.h"
#include "toolbox/handles.h"
#include "views/testing/table_fixture.h"
#include "windows/deal_grid.h"
#include "windows/list_panels.h"
#include "windows/organizer_panels.h"
#include "windows/panel_factory.h"
#include "windows/played_cards_grid.h"
#include "windows/schaf_panels.h"
#include "windows/selection_hints.h"
#include "windows/skat_score_sheet.h"
#include "windows/stats_panels.h"

namespace {

WindowRef const kSideWindow = reinterpret_cast<WindowRef>(0x1550);

using Op = RecordingPort::Op;

std::vector<Op> Texts(const RecordingPort& port) { return port.Drawn(Op::Kind::Text); }

// A table in card play with a known deal.
class PanelTable : public ::testing::Test {
protected:
    void SetUp() override {
        table.port.AddWindow(kSideWindow, 400, 200);
        // The computer plays every seat, the user's too.
        table.game.SetComputerSeats(true, true, true, true);
        table.table.DealHands(kMarriageDeal, 3);
        table.table.StartPlay();
    }
    TableFixture table;
    DokoGame& game = table.game;
    RecordingPort& port = table.port;
};

// ---- The panel factory ----

TEST(PanelFactory, EachWindowGetsTheClassOfItsGame) {
    struct Case {
        SideWindow window;
        int index;
        bool (*is)(Pane*);
    };
    const Case cases[] = {
        {SideWindow::LastTrick, 1, [](Pane* p) { return dynamic_cast<WinFourTrickPanel*>(p) != nullptr; }},
        {SideWindow::LastTrick, 2, [](Pane* p) { return dynamic_cast<WinFourTrickPanel*>(p) != nullptr; }},
        {SideWindow::OpenCards, 1, [](Pane* p) { return dynamic_cast<WinFourCardListPanel*>(p) != nullptr; }},
        {SideWindow::CardsPlayed, 1, [](Pane* p) { return dynamic_cast<DokoPlayedCardsGrid*>(p) != nullptr; }},
        {SideWindow::Score, 1, [](Pane* p) { return dynamic_cast<DokoScoreSheetPanel*>(p) != nullptr; }},
        {SideWindow::Score, 0, [](Pane* p) { return dynamic_cast<SkatScoreSheetPanel*>(p) != nullptr; }},
        {SideWindow::CardsPlayed, 2, [](Pane* p) { return dynamic_cast<SchafPlayedCardsGrid*>(p) != nullptr; }},
        {SideWindow::Score, 2, [](Pane* p) { return dynamic_cast<SchafScoreSheetPanel*>(p) != nullptr; }},
        {SideWindow::Summary, 1, [](Pane* p) { return dynamic_cast<DokoStatsPanel*>(p) != nullptr; }},
        {SideWindow::Summary, 2, [](Pane* p) { return dynamic_cast<SchafStatsPanel*>(p) != nullptr; }},
        {SideWindow::SelectionHints, 1,
         [](Pane* p) { return dynamic_cast<SelectionHintsPanel*>(p) != nullptr; }},
        // No panel: the window opens empty.
        {SideWindow::SelectionHints, 0, [](Pane* p) { return p == nullptr; }},
        {SideWindow::LastTrick, 0, [](Pane* p) { return dynamic_cast<WinTrickPanel*>(p) != nullptr; }},
        {SideWindow::OpenCards, 0, [](Pane* p) { return dynamic_cast<WinCardListPanel*>(p) != nullptr; }},
        {SideWindow::CardsPlayed, 0, [](Pane* p) { return dynamic_cast<SkatPlayedCardsGrid*>(p) != nullptr; }},
        {SideWindow::Summary, 0, [](Pane* p) { return dynamic_cast<SkatStatsPanel*>(p) != nullptr; }},
        {SideWindow::Score, 7, [](Pane* p) { return p == nullptr; }},
        // The league and tournament windows.
        {SideWindow::GameDay, 1, [](Pane* p) { return dynamic_cast<DokoGameDayPanel*>(p) != nullptr; }},
        {SideWindow::GameDay, 0, [](Pane* p) { return p != nullptr && typeid(*p) == typeid(GameDayPanel); }},
        {SideWindow::GameDay, 2, [](Pane* p) { return p == nullptr; }},
        {SideWindow::LeagueTable, 1, [](Pane* p) { return dynamic_cast<DokoLeagueTablePanel*>(p) != nullptr; }},
        {SideWindow::LeagueTable, 2, [](Pane* p) { return dynamic_cast<SchafLeagueTablePanel*>(p) != nullptr; }},
        {SideWindow::LeagueTable, 0,
         [](Pane* p) { return p != nullptr && typeid(*p) == typeid(LeagueTablePanel); }},
        {SideWindow::Tournament, 0, [](Pane* p) { return dynamic_cast<TournamentPanel*>(p) != nullptr; }},
        {SideWindow::Tournament, 1, [](Pane* p) { return dynamic_cast<TournamentPanel*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Pane> panel(NewSidePanel(c.window, c.index, FrameSize{8, 30}));
        EXPECT_TRUE(c.is(panel.get())) << int(c.window) << " index " << c.index;
    }
    EXPECT_EQ(OpenCardsCount(0), 10);
    EXPECT_EQ(OpenCardsCount(1), 12);
    EXPECT_EQ(OpenCardsCount(2), 8);
}

// ---- Last trick ----

TEST(TrickLabels, OrderOfPlayFromTheLeader) {
    FourTrickPanel four;
    // Seats 0..3 for each leader.
    const char* expected[4][4] = {{"1.", "2.", "3.", "4."},
                                  {"4.", "1.", "2.", "3."},
                                  {"3.", "4.", "1.", "2."},
                                  {"2.", "3.", "4.", "1."}};
    for (int leader = 0; leader < 4; ++leader)
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(four.SeatLabel(seat, leader), expected[leader][seat]) << leader << " " << seat;
    TrickPanel three;
    EXPECT_EQ(three.SeatLabel(1, 1), "1.");
    EXPECT_EQ(three.SeatLabel(2, 1), "2.");
    EXPECT_EQ(three.SeatLabel(0, 1), "3.");
}

TEST_F(PanelTable, LastTrickShowsTheTakenTrickWithItsWinnerUnderlined) {
    WinFourTrickPanel panel(FrameSize{8, 30});
    panel.Init(&game, &table.preferences, kSideWindow, nullptr);
    // Before the first trick: empty places, no labels, no underline.
    panel.Paint(Rect{});
    EXPECT_EQ(port.Drawn(Op::Kind::Picture).size(), 0u);
    for (const Op& op : Texts(port)) {
        EXPECT_NE(op.text, "1.");
        EXPECT_EQ(op.face, 0) << op.text;
    }

    table.table.PlayCards(4);
    const TrickRecord trick = table.table.block().tricks[0];
    port.Forget();
    panel.Paint(Rect{});
    const std::vector<Op> pictures = port.Drawn(Op::Kind::Picture);
    ASSERT_EQ(pictures.size(), 4u);
    const int order[4] = {2, 1, 0, 3};
    for (int place = 0; place < 4; ++place)
        EXPECT_EQ(pictures[size_t(place)].picture, table.PictureIdOf(trick.cards[order[place]])) << place;
    // Each place's label, and its name underlined only for the winner.
    char name[kPlayerNameBuffer] = {};
    for (int seat = 0; seat < 4; ++seat) {
        game.GetPlayerName(name, seat);
        const Op* text = port.FindText(name);
        ASSERT_NE(text, nullptr) << seat;
        EXPECT_EQ(text->face, seat == trick.winner ? 4 : 0) << seat;
    }
    const Op* first = port.FindText("1.");
    ASSERT_NE(first, nullptr);
    Rect frame{};
    table.preferences.GetCardFrame(&frame);
    const int leaderPlace = trick.leader == 2 ? 0 : trick.leader == 1 ? 1 : trick.leader == 0 ? 2 : 3;
    EXPECT_EQ(first->rect.left, 5 + leaderPlace * (frame.right + 5));

    const Rect bounds = panel.GetBounds();
    EXPECT_EQ(bounds.right, 4 * frame.right + 25 + 8);
    EXPECT_EQ(bounds.bottom, frame.bottom + 30 + 30);
}

// ---- Open cards ----

TEST_F(PanelTable, OpenHandBoundsFollowThePictureOptions) {
    struct Case {
        int screen;
        bool superSmall, fullSize;
        int width, height;  // of the panel's content, before the frame
    };
    // Frames: small 101x80, normal 118x94, whole cards 118x188 (800 by 600 and 1024 by 768).
    const Case cases[] = {
        {kScreen800x600, false, false, 6 * 102 + 1, 2 * 80 + 3},   // small pictures at 800 by 600
        {kScreen1024x768, false, false, 6 * 119 + 1, 2 * 94 + 3},  // normal
        {kScreen1024x768, true, true, 6 * 102 + 1, 2 * 80 + 3},    // super small wins
        {kScreen1024x768, false, true, (8 * 118 / 18) * 11 + 118 + 13, 188 + 2},  // one overlapping row
    };
    for (const Case& c : cases) {
        table.preferences.data.screenMode = int16_t(c.screen);
        table.preferences.data.superSmallCards = c.superSmall ? 1 : 0;
        table.preferences.data.fullSizeCards = c.fullSize ? 1 : 0;
        table.preferences.ReloadCardPictures();
        WinFourCardListPanel panel(FrameSize{8, 30});
        panel.InitCardList(&game, 1, &table.preferences, nullptr, 12);
        const Rect b = panel.GetBounds();
        EXPECT_EQ(b.right, c.width + 10) << c.screen << c.superSmall << c.fullSize;
        EXPECT_EQ(b.bottom, c.height + 32) << c.screen << c.superSmall << c.fullSize;
    }
}

TEST_F(PanelTable, OpenHandDrawsEachCardOnceInPictureOrderAndClearsPlayedCards) {
    table.preferences.data.screenMode = kScreen1024x768;
    table.preferences.ReloadCardPictures();
    FourCardListPanel panel;
    panel.InitCardList(&game, 2, &table.preferences, nullptr, 12);
    panel.SetWindow(kSideWindow);
    std::vector<uint8_t> hand(12);
    game.GetSeatHand(hand.data(), 2);
    panel.Paint(Rect{});
    std::vector<Op> pictures = port.Drawn(Op::Kind::Picture);
    ASSERT_EQ(pictures.size(), 12u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(pictures[2 * i].picture, table.PictureIdOf(hand[i])) << i;
        EXPECT_EQ(pictures[2 * i + 1].picture, table.PictureIdOf(hand[i + 6])) << i;
        EXPECT_EQ(pictures[2 * i + 1].rect.top, pictures[2 * i].rect.top + 95);
    }
    // A played card leaves a white place.
    table.table.PlayCards(4);
    port.Forget();
    panel.Paint(Rect{});
    EXPECT_EQ(port.Drawn(Op::Kind::Picture).size(), 11u);
    EXPECT_EQ(port.Drawn(Op::Kind::Erase).size(), 1u);
}

// ---- Cards played ----

TEST(PlayedCardsGrid, EveryDoppelkopfCardHasItsCell) {
    const char* columns = "9JQKTA";
    const char* rows = "DHSC";
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column) {
            const std::string name = std::string(1, rows[row]) + columns[column];
            const GridCell cell = DokoGridCell(ParseCard(name));
            EXPECT_EQ(cell.column, column) << name;
            EXPECT_EQ(cell.row, row) << name;
        }
    EXPECT_EQ(DokoGridCell(0).column, -1);
    // Seat faces: plain, underline, bold and underline, strike-out; italic for the leader.
    const int faces[4] = {0, 4, 5, 8};
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(PlayedCardFace(seat, false), faces[seat]);
        EXPECT_EQ(PlayedCardFace(seat, true), faces[seat] | 2);
    }
}

TEST_F(PanelTable, PlayedCardsShowTrickNumbersAndBothCopiesApart) {
    DokoPlayedCardsGrid grid;
    grid.Init(&game, &table.preferences, kSideWindow, nullptr);
    table.table.PlayCards(8);
    const EngineBlock& b = table.table.block();
    port.Forget();
    grid.Paint(Rect{});
    const std::vector<Op> first = Texts(port);
    int numbers = 0;
    for (const Op& op : first)
        if (op.text == "1" || op.text == "2")
            ++numbers;
    EXPECT_EQ(numbers, 8);
    // Each card of trick 1 in its cell, with the face of the seat that played it.
    for (int seat = 0; seat < 4; ++seat) {
        const int card = b.tricks[0].cards[seat];
        const GridCell cell = DokoGridCell(card);
        bool found = false;
        for (const Op& op : first)
            // Both copies of a card may have fallen in the trick: either place of the cell.
            found = found || (op.text == "1" && op.rect.top == 28 + 20 * cell.row &&
                              (op.rect.left == 59 + 40 * cell.column || op.rect.left == 76 + 40 * cell.column) &&
                              op.face == PlayedCardFace(seat, b.tricks[0].leader == seat));
        EXPECT_TRUE(found) << CardName(card);
    }
    // Painting again draws the same: the first-copy marks start afresh.
    port.Forget();
    grid.Paint(Rect{});
    const std::vector<Op> second = Texts(port);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].rect, first[i].rect) << first[i].text;

    // Two copies of one card: the second 17 pixels to the right.
    grid.ClearCellMarks();
    port.Forget();
    grid.DrawCell(kClubQueen, 3, Rect{0, 0, 297, 95});
    grid.DrawCell(kClubQueen, 7, Rect{0, 0, 297, 95});
    const std::vector<Op> copies = Texts(port);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].rect.left, 59 + 40 * 2);
    EXPECT_EQ(copies[1].rect.left, 59 + 40 * 2 + 17);
    EXPECT_EQ(copies[0].rect.top, 88);
}

// The row labels keep to the 50 pixels left of the first vertical line (x = 55)
// in any font: a label too wide at size 10 is drawn at the largest size that
// fits, and one too wide even at size 7 is cut 2 pixels short of the line.
TEST_F(PanelTable, PlayedCardsRowLabelsFitLeftOfTheFirstLine) {
    DokoPlayedCardsGrid grid;
    grid.Init(&game, &table.preferences, kSideWindow, nullptr);
    struct Case {
        int charWidth;  // at size 10
        const char* label;
        int size;
        bool cut;
    };
    const Case cases[] = {
        {6, "Diamonds", 10, false},   // 48 pixels: fits as it is
        {8, "Diamonds", 8, false},    // 64 at size 10, 48 at size 8
        {8, "Hearts", 10, false},
        {14, "Hearts", 7, true},      // 54 pixels even at size 7
        {14, "Clubs", 7, false},      // 45 at size 7
    };
    port.widthFollowsSize = true;
    for (const Case& c : cases) {
        port.charWidth = c.charWidth;
        port.Forget();
        grid.Paint(Rect{});
        const Op* label = port.FindText(c.label);
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_EQ(label->rect.left, 5) << c.label;
        EXPECT_EQ(label->size, c.size) << c.label << " at " << c.charWidth;
        if (c.cut) {
            EXPECT_EQ(label->clip.right, 53) << c.label;
        } else {
            EXPECT_EQ(label->clip, Rect{}) << c.label;
        }
    }
}

// ---- Score sheet and scrolling ----

class ScoreSheet : public PanelTable {
protected:
    // A list of n games; game 0 a bock game won by seats 0 and 2.
    void FillList(int n) {
        Handle list = game.ScoreList();
        ASSERT_NE(list, nullptr);
        list = SetHandleSize(list, int32_t(ScoreListSize(n)));
        ASSERT_NE(list, nullptr);
        game.SetScoreList(list);
        std::memset(&ScoreEntry(list, 0), 0, size_t(kScoreEntrySize) * size_t(n + 1));
        ScoreHead(list).count = n;
        for (int e = 0; e < n; ++e) {
            GameResult& r = ScoreEntry(list, e);
            r.gameKind = e == 1 ? kQueensSolo : kNormalGame;
            r.clearResult = e == 0 ? 1 : 0;
            r.bockGame = e == 0 ? 1 : 0;
            r.winners[0] = 0;
            r.winners[1] = 2;
            r.winners[2] = -1;
            r.word102 = -2;
            for (int s = 0; s < 4; ++s) {
                r.values[s] = int16_t(s % 2 == 0 ? 2 : -2);
                r.seatPoints[s] = int16_t(50 + s);
            }
        }
        ScoreHead(list).totals[0] = 12;
        ScoreHead(list).totals[1] = -12;
    }
    void Open(int height) {
        port.AddWindow(kSideWindow, 597, height);
        panel.InitList(&game, kSideWindow, &table.preferences, 0x403, 0x803, nullptr);
    }
    DokoScoreSheetPanel panel;
};

TEST_F(ScoreSheet, RowsShowGameMarksCardPointsScoresAndTotals) {
    FillList(3);
    ScoreEntry(game.ScoreList(), 2).word100 = 1;  // a pot for every seat
    ScoreEntry(game.ScoreList(), 2).word102 = -1;
    ScoreEntry(game.ScoreList(), 2).word104 = 30;
    Open(300);
    panel.Paint(Rect{});
    const Op* bock = port.FindText(DokoGameKindText(kNormalGame, 0) + " (B)");
    ASSERT_NE(bock, nullptr);
    EXPECT_EQ(bock->rect.left, 37);
    EXPECT_EQ(bock->rect.top, 30);
    EXPECT_NE(port.FindText("Queens-Solo"), nullptr);
    EXPECT_NE(port.FindText("Num."), nullptr);
    // Winners marked in the marked game only.
    EXPECT_NE(port.FindText("(*, 50)"), nullptr);
    EXPECT_NE(port.FindText("(*, 52)"), nullptr);
    EXPECT_NE(port.FindText("(51)"), nullptr);
    int marked = 0;
    for (const Op& op : Texts(port))
        if (op.text.rfind("(*, ", 0) == 0)
            ++marked;
    EXPECT_EQ(marked, 2);
    // Score right-aligned to 245 + 110 r; the pot's number ends 16 pixels before it.
    const Op* pot = port.FindText("(30)");
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->rect.left, 229 - 6 - 12);
    EXPECT_EQ(pot->rect.top, 60);
    // Totals at the bottom.
    const Op* total = port.FindText("12");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->rect.top, 297);
    EXPECT_EQ(total->rect.left, 245 - 12);
}

TEST_F(ScoreSheet, ALongListOpensAtItsEndAndScrolls) {
    FillList(40);
    Open(200);  // (200 - 16) / 15 - 2 = 10 rows visible
    EXPECT_EQ(CurrentScrollBars().Maximum(0x403), 30);
    EXPECT_EQ(CurrentScrollBars().Value(0x403), 30);
    EXPECT_EQ(CurrentScrollBars().Maximum(0x803), 0);  // the window is wider than the content
    panel.Paint(Rect{});
    EXPECT_NE(port.FindText("40"), nullptr);
    EXPECT_EQ(port.FindText("30"), nullptr);
    // One line past the end changes nothing; a page up shows earlier games.
    EXPECT_FALSE(StepScrollBar(0x403, 1));
    EXPECT_TRUE(StepScrollBar(0x403, 2));
    EXPECT_EQ(CurrentScrollBars().Value(0x403), 25);
    EXPECT_FALSE(StepScrollBar(0x403, 9));
    port.Forget();
    panel.Paint(Rect{});
    const Op* first = port.FindText("26");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rect.top, 30);

    // A narrow window scrolls sideways four pixels a unit.
    port.AddWindow(kSideWindow, 400, 200);
    panel.UpdateScrollBars(panel.GetRowCount());
    EXPECT_EQ(CurrentScrollBars().Maximum(0x803), (595 - 400) / 4);
    CurrentScrollBars().SetValue(0x803, 1);
    port.Forget();
    panel.Paint(Rect{});
    const Op* heading = port.FindText("Game");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->rect.left, 33);
}

TEST_F(ScoreSheet, GrowingAndEmptyingTheListRefitsTheRange) {
    FillList(12);
    Open(200);
    EXPECT_EQ(CurrentScrollBars().Maximum(0x403), 2);
    FillList(20);
    panel.Paint(Rect{});
    EXPECT_EQ(CurrentScrollBars().Maximum(0x403), 10);
    EXPECT_EQ(CurrentScrollBars().Value(0x403), 10);
    game.ResetScoreList();
    port.Forget();
    panel.Paint(Rect{});
    EXPECT_EQ(CurrentScrollBars().Maximum(0x403), 0);
    // The empty sheet: headings, totals 0, no row.
    int zeros = 0;
    for (const Op& op : Texts(port))
        if (op.text == "0")
            ++zeros;
    EXPECT_EQ(zeros, 4);
    EXPECT_EQ(port.FindText("1"), nullptr);
}

TEST_F(ScoreSheet, PrintingAPageKeepsTheWindowsPositions) {
    FillList(100);
    Open(200);
    const int before = CurrentScrollBars().Value(0x403);
    // 40 rows a page: (rect height - 34) / 15.
    const Rect page{0, 0, 595, 34 + 40 * 15};
    port.Forget();
    EXPECT_TRUE(panel.PrintPage(page, 2));
    const Op* first = port.FindText("41");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rect.top, 30);
    EXPECT_EQ(CurrentScrollBars().Value(0x403), before);
    EXPECT_FALSE(panel.PrintPage(page, 3));
}

// The "Num." heading stays left of the line at x = 32 in any font.
TEST_F(ScoreSheet, TheNumberHeadingKeepsClearOfItsLine) {
    Open(200);
    port.widthFollowsSize = true;
    struct Case {
        int charWidth;  // at size 10
        int size;
        bool cut;
    };
    // "Num." is four characters; the room is 25 pixels.
    const Case cases[] = {{6, 9, false}, {8, 8, false}, {10, 7, true}};
    for (const Case& c : cases) {
        port.charWidth = c.charWidth;
        port.Forget();
        panel.Paint(Rect{});
        const Op* heading = port.FindText("Num.");
        ASSERT_NE(heading, nullptr) << c.charWidth;
        EXPECT_EQ(heading->rect.left, 5);
        EXPECT_EQ(heading->size, c.size) << c.charWidth;
        EXPECT_EQ(heading->clip.right == 30, c.cut) << c.charWidth;
    }
}

TEST_F(ScoreSheet, RowNumbersMoveLeftFromTheThousandthGame) {
    FillList(1000);
    Open(100);
    panel.Paint(Rect{});
    EXPECT_EQ(port.FindText("999")->rect.left, 5);
    EXPECT_EQ(port.FindText("1000")->rect.left, 2);
}

// ---- Play rating ----

DokoSettings ZeroStatistics() {
    DokoSettings d{};
    DokoSettings::SetDefaults(d);
    std::memset(&d.gamesPlayed, 0, offsetof(DokoSettings, simulatedPointsOtherwise) + 4 - 104);
    d.humanValueSum = 0;
    return d;
}

TEST(PlayRating, HandWorkedRecords) {
    DokoSettings d = ZeroStatistics();
    EXPECT_FLOAT_EQ(DokoPlayRating(d), 100.0f);  // nothing counted

    // An average player: as many taken as expected, half the games won, no score.
    d.gamesPlayed = 40;
    d.gamesWon = 20;
    d.tricksAsDeclarer = d.simulatedTricksAsDeclarer = 12;
    d.tricksOtherwise = d.simulatedTricksOtherwise = 90;
    d.pointsAsDeclarer = d.simulatedPointsAsDeclarer = 400;
    d.pointsOtherwise = d.simulatedPointsOtherwise = 4000;
    EXPECT_FLOAT_EQ(DokoPlayRating(d), 100.0f);

    // Better than expected: e = 1.1 x 1.2 = 1.32, g = 1.032; a = 10 x 30/20 = 15;
    // b = 50 x (80 + 80) / 80 = 100; series: one of one won, 4 / (2/3) = 6.
    d.gamesWon = 30;
    d.humanValueSum = 80;
    d.tricksAsDeclarer = 0;
    d.simulatedTricksAsDeclarer = 0;
    d.pointsAsDeclarer = 0;
    d.simulatedPointsAsDeclarer = 0;
    d.tricksOtherwise = 99;
    d.pointsOtherwise = 4800;
    d.finalsSingleTable = 1;
    d.placesSingleTable[0] = 1;
    EXPECT_NEAR(DokoPlayRating(d), 1.032 * 115 + 6 + 14 + 20, 1e-3);

    // The other kinds' places: 208 does not count, 212 does.
    DokoSettings o = ZeroStatistics();
    o.simulatedPointsOtherwise = 1;
    o.pointsOtherwise = 1;
    o.simulatedTricksOtherwise = 1;
    o.tricksOtherwise = 1;
    o.finalsOtherKinds = 2;
    o.moreStatistics[0] = 2;  // 208
    EXPECT_NEAR(DokoPlayRating(o), 60 + 6 + 14 + 0, 1e-4);
    o.moreStatistics[1] = 2;  // 212: 0.5 x 2 / 0.4
    EXPECT_NEAR(DokoPlayRating(o), 60 + 6 + 14 + 2.5, 1e-4);
}

TEST(PlayRating, ZeroDivisorsGiveAFiniteRating) {
    // Each expected value alone 0 while its taken value is not, games 0 with a score.
    for (int which = 0; which < 5; ++which) {
        DokoSettings d = ZeroStatistics();
        d.simulatedTricksAsDeclarer = 5;
        d.simulatedTricksOtherwise = 5;
        d.simulatedPointsAsDeclarer = 50;
        d.simulatedPointsOtherwise = 50;
        d.tricksAsDeclarer = d.tricksOtherwise = 5;
        d.pointsAsDeclarer = d.pointsOtherwise = 50;
        int32_t* expected[4] = {&d.simulatedTricksAsDeclarer, &d.simulatedTricksOtherwise,
                                &d.simulatedPointsAsDeclarer, &d.simulatedPointsOtherwise};
        if (which < 4)
            *expected[which] = 0;
        else
            d.humanValueSum = 35;  // a score without games
        const float r = DokoPlayRating(d);
        EXPECT_TRUE(std::isfinite(r)) << which;
        EXPECT_FLOAT_EQ(r, 100.0f) << which;
    }
    SchafSettings s{};
    SchafSettings::SetDefaults(s, true);
    std::memset(s.statistics, 0, sizeof s.statistics);
    s.tariffs[0] = 0;  // would divide by zero
    s.statistics[0] = 10;
    s.statistics[1] = 5;
    s.statistics[(688 - 384) / 4] = 7;
    s.statistics[(676 - 384) / 4] = 4;
    EXPECT_TRUE(std::isfinite(SchafPlayRating(s)));
    // Display: truncated towards zero, and huge values kept in range.
    EXPECT_EQ(ShownRating(99.9f), 99);
    EXPECT_EQ(ShownRating(-7.8f), -7);
    EXPECT_EQ(ShownRating(std::numeric_limits<float>::infinity()), 1000000);
}

TEST_F(PanelTable, SummaryShowsCountersExpectedValuesAboveWordSizeAndTheRating) {
    DokoSettings& d = table.table.rules;
    std::memset(&d.gamesPlayed, 0, offsetof(DokoSettings, simulatedPointsOtherwise) + 4 - 104);
    d.gamesPlayed = 7;
    d.humanSolos = 2;
    d.simulatedPointsOtherwise = 40000;  // beyond 16 bits after a few hundred games
    d.pointsOtherwise = 40000;
    DokoStatsPanel panel;
    panel.InitStats(&game, &d, kSideWindow);
    panel.Paint(Rect{});
    EXPECT_EQ(port.ItemOf(kSideWindow, 200).text, "7");
    EXPECT_EQ(port.ItemOf(kSideWindow, 203).text, "2");  // own soloist games at 120
    EXPECT_EQ(port.ItemOf(kSideWindow, 231).text, "(40000)");
    EXPECT_EQ(port.ItemOf(kSideWindow, 228).text, "(0)");
    // Nothing won, no score, taken as expected, no series: 0 + 50 + 6 + 14 + 20.
    EXPECT_EQ(port.ItemOf(kSideWindow, 211).text, "90");
}

TEST_F(PanelTable, DeleteClearsExactlyTheStatisticsAfterOk) {
    DokoSettings& d = table.table.rules;
    auto* bytes = reinterpret_cast<uint8_t*>(&d);
    std::memset(bytes, 0x5A, sizeof d);
    const std::vector<uint8_t> before(bytes, bytes + sizeof d);
    DokoStatsPanel panel;
    panel.InitStats(&game, &d, kSideWindow);
    panel.Paint(Rect{});
    EXPECT_FALSE(panel.RatingStale());

    table.alerts.sink.answers.push_back(kAlertCancel);
    panel.OnCommand(2);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + sizeof d), before);

    table.alerts.sink.answers.push_back(kAlertOk);
    panel.OnCommand(2);
    for (size_t i = 0; i < sizeof d; ++i) {
        const bool statistics = (i >= 104 && i < 408) || (i >= 608 && i < 612);
        EXPECT_EQ(bytes[i], statistics ? 0 : 0x5A) << "byte " << i;
    }
    // The items show the cleared counters and the rating 100 at once.
    EXPECT_EQ(port.ItemOf(kSideWindow, 200).text, "0");
    EXPECT_EQ(port.ItemOf(kSideWindow, 211).text, "100");
}

// ---- Selection hints ----

TEST(HintDecoding, ReadsOnlyWithinTheHistory) {
    HistoryBlock h{};
    h.count = 2;
    h.trickIndex[0] = 0;
    h.trickIndex[1] = 1;
    h.entries[0][0] = uint8_t(0x80 | (kClubQueen << 1));  // bit 7 belongs to the engine
    h.entries[0][1] = 32;
    h.entries[1][0] = uint8_t(ParseCard("HT") << 1);
    h.entries[1][1] = 5;
    const CardHint first = DecodeHint(&h, 1);
    EXPECT_EQ(first.card, MapCardRankOrder(kClubQueen));
    EXPECT_EQ(first.reason, 32);
    const CardHint second = DecodeHint(&h, 2);
    EXPECT_EQ(second.card, MapCardRankOrder(ParseCard("HT")));
    EXPECT_EQ(second.reason, 5);
    // Beyond the count, out of the table, or a damaged block: nothing.
    struct Damage {
        int16_t count;
        int16_t index;
        int trick;
    };
    const Damage damaged[] = {{2, 0, 3}, {2, 0, 0}, {2, 0, 13}, {2, 5, 1}, {2, -1, 1}, {500, 0, 1}, {-3, 0, 1}};
    for (const Damage& d : damaged) {
        HistoryBlock bad = h;
        bad.count = d.count;
        bad.trickIndex[0] = d.index;
        const CardHint hint = DecodeHint(&bad, d.trick);
        EXPECT_EQ(hint.card, 0) << d.count << " " << d.index << " " << d.trick;
        EXPECT_EQ(hint.reason, -1);
    }
    EXPECT_EQ(DecodeHint(nullptr, 1).card, 0);
}

class Hints : public PanelTable {
protected:
    void Open() {
        port.ItemOf(kSideWindow, kHintCardItem).rect = Rect{12, 58, 135, 198};
        panel.InitHints(&game, &table.preferences, &table.table.rules, kSideWindow);
    }
    std::vector<std::string>& Tricks() { return port.ItemOf(kSideWindow, kHintTrickItem).entries; }
    int& TrickSelection() { return port.ItemOf(kSideWindow, kHintTrickItem).selection; }
    SelectionHintsPanel panel;
};

TEST_F(Hints, AtTheStartNothingIsListedOrShown) {
    Open();
    EXPECT_TRUE(Tricks().empty());
    EXPECT_EQ(panel.HintText(), "");
    EXPECT_EQ(panel.HintedCard(), 0);
    panel.Paint(Rect{});
    EXPECT_EQ(port.Drawn(Op::Kind::Picture).size(), 0u);
    EXPECT_EQ(port.Drawn(Op::Kind::Erase).size(), 1u);  // a white place
    EXPECT_EQ(port.ItemOf(kSideWindow, kHintPlayerItem).entries.size(), 4u);
}

// A hand of 40 cards, without nines: ten tricks.
constexpr std::array<std::string_view, 4> kDealWithoutNines = {
    "DA DA DT DK HT HT SA ST CA CK",
    "DT DK HA HA HK SK SA ST CA CT",
    "DJ DJ DQ DQ HJ HQ CQ CQ SJ CJ",
    "HJ HQ HK SJ SQ SQ SK CJ CK CT",
};

// After the whole hand every trick but the last is listed: its card is the
// only one the player had left.
TEST_F(Hints, EveryTrickButTheLastShowsItsCardAndReason) {
    const struct {
        bool withoutNines;
        int cards;
        size_t listed;
    } decks[] = {{false, 48, 11}, {true, 40, 9}};
    for (const auto& deck : decks) {
        SCOPED_TRACE(deck.cards);
        if (deck.withoutNines) {
            table.table.rules.withoutNines = 1;
            table.table.DealHands(kDealWithoutNines, 3);
            table.table.StartPlay();
        }
        table.table.PlayCards(deck.cards);
        Open();
        ASSERT_EQ(Tricks().size(), deck.listed);
        EXPECT_EQ(Tricks().back(), std::to_string(deck.listed));
        for (int trick = 1; trick <= int(deck.listed); ++trick) {
            TrickSelection() = trick;
            panel.OnCommand(kHintTrickItem);
            const int card = table.table.block().tricks[trick - 1].cards[0];
            EXPECT_EQ(panel.HintedCard(), MapCardRankOrder(card)) << trick;
            EXPECT_FALSE(panel.HintText().empty()) << trick;
            EXPECT_EQ(port.ItemOf(kSideWindow, kHintTextItem).text, panel.HintText());
        }
        port.Forget();
        panel.Paint(Rect{});
        const std::vector<Op> pictures = port.Drawn(Op::Kind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].rect.left, 12);
    }
}

TEST_F(Hints, AnotherPlayerKeepsTheTrickOrTakesTheirLast) {
    table.table.PlayCards(22);  // five tricks and two cards
    Open();
    const int leader = table.table.block().tricks[5].leader;
    const int next = (leader + 1) % 4;
    const int last = (leader + 3) % 4;  // has not played in trick 6
    port.ItemOf(kSideWindow, kHintPlayerItem).selection = next + 1;
    panel.OnCommand(kHintPlayerItem);
    ASSERT_EQ(Tricks().size(), 6u);
    TrickSelection() = 6;
    panel.OnCommand(kHintTrickItem);
    EXPECT_EQ(panel.HintedCard(), MapCardRankOrder(table.table.block().tricks[5].cards[next]));
    port.ItemOf(kSideWindow, kHintPlayerItem).selection = last + 1;
    panel.OnCommand(kHintPlayerItem);
    EXPECT_EQ(Tricks().size(), 5u);
    EXPECT_EQ(TrickSelection(), 5);
    EXPECT_EQ(panel.HintedCard(), MapCardRankOrder(table.table.block().tricks[4].cards[last]));
}

}  // namespace

// ---- Manual deal ----

namespace deal {

class DealGridTest : public PanelTable {
protected:
    void Open(int count = 48) {
        grid.InitForGame(&table.preferences, kSideWindow, &game, nullptr, count);
    }
    // A point inside a cell.
    static int X(const Rect& r) { return r.left + 3; }
    static int Y(const Rect& r) { return r.top + 3; }
    DealGrid grid;
};

TEST_F(DealGridTest, OpensWithTheLastDealAndResetFillsThePoolBySuit) {
    Open();
    EXPECT_TRUE(grid.IsComplete());
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(grid.CardAt(kDealCellBase + i), game.Deal().dealt[i]) << i;
        EXPECT_EQ(grid.CardAt(kPoolCellBase + i), 0);
    }
    grid.OnCommand(kResetItem);
    EXPECT_FALSE(grid.IsComplete());
    // Each suit from the nine to the ace, each card twice.
    EXPECT_EQ(CardName(grid.CardAt(kPoolCellBase + 0)), "D9");
    EXPECT_EQ(CardName(grid.CardAt(kPoolCellBase + 1)), "D9");
    EXPECT_EQ(CardName(grid.CardAt(kPoolCellBase + 11)), "DA");
    EXPECT_EQ(CardName(grid.CardAt(kPoolCellBase + 12)), "H9");
    EXPECT_EQ(CardName(grid.CardAt(kPoolCellBase + 47)), "CA");
    // The seat names above the blocks, from the session.
    port.Forget();
    grid.Paint(Rect{});
    EXPECT_EQ(port.Drawn(Op::Kind::Picture).size(), 12u) << "one quarter of the pool";
}

TEST_F(DealGridTest, WithoutNinesFortyCardsTenAQuarterAndAStoredFullDeckIsNotTaken) {
    Open(40);  // the deal on the table still has its nines
    EXPECT_FALSE(grid.IsComplete());
    EXPECT_EQ(grid.BlockSize(), 10);
    EXPECT_EQ(CardName(grid.CardAt(kPoolCellBase + 0)), "DJ");
    EXPECT_EQ(CardName(grid.CardAt(kPoolCellBase + 39)), "CA");
    EXPECT_EQ(grid.CardAt(kPoolCellBase + 40), 0);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(grid.CardAt(kDealCellBase + i), 0);
}

TEST_F(DealGridTest, MovesByDropAndByDoubleClick) {
    Open();
    grid.OnCommand(kResetItem);
    const int d0 = kDealCellBase, d1 = kDealCellBase + 1, p0 = kPoolCellBase, p1 = kPoolCellBase + 1;
    const int nine = ParseCard("D9");
    // Pool to deal, and deal to deal.
    EXPECT_TRUE(grid.MoveCard(p0, d0, false));
    EXPECT_EQ(grid.CardAt(d0), nine);
    EXPECT_EQ(grid.CardAt(p0), 0);
    EXPECT_FALSE(grid.MoveCard(p1, d0, false)) << "a filled place takes nothing";
    EXPECT_TRUE(grid.MoveCard(d0, d1, false));
    EXPECT_EQ(grid.CardAt(d1), nine);
    // Pool to pool does nothing; deal to a filled pool place takes the next empty one.
    EXPECT_FALSE(grid.MoveCard(p1, kPoolCellBase + 5, false));
    EXPECT_TRUE(grid.MoveCard(d1, kPoolCellBase + 47, false));
    EXPECT_EQ(grid.CardAt(p0), nine) << "searched round from the end";
    // Double clicks: to the first empty place on the other side; none free beeps.
    EXPECT_TRUE(grid.MoveCard(p1, 0, true));
    EXPECT_EQ(grid.CardAt(d0), nine);
    for (int i = 0; i < 48; ++i)
        if (grid.CardAt(kPoolCellBase + i) != 0)
            grid.MoveCard(kPoolCellBase + i, 0, true);
    EXPECT_TRUE(grid.IsComplete());
    const int beeps = table.alerts.sink.beeps;
    grid.OnCommand(kResetItem);
    grid.MoveCard(p0, 0, true);
    EXPECT_EQ(table.alerts.sink.beeps, beeps);
    Open();  // complete again: no free pool place for a second card either way
    EXPECT_TRUE(grid.MoveCard(d0, 0, true));
    EXPECT_TRUE(grid.MoveCard(p0, 0, true));
    EXPECT_EQ(table.alerts.sink.beeps, beeps);
}

TEST_F(DealGridTest, HitTestTellsClicksFromDrops) {
    Open();
    grid.OnCommand(kResetItem);
    grid.MoveCard(kPoolCellBase, kDealCellBase, false);
    const Rect pool0 = grid.CellRect(kPoolCellBase);
    const Rect deal0 = grid.CellRect(kDealCellBase);
    const Rect deal1 = grid.CellRect(kDealCellBase + 1);
    EXPECT_EQ(grid.HitTest(X(pool0), Y(pool0), true), 0) << "an empty pool place";
    EXPECT_EQ(grid.HitTest(X(pool0), Y(pool0), false), kPoolCellBase);
    EXPECT_EQ(grid.HitTest(X(deal0), Y(deal0), true), kDealCellBase);
    EXPECT_EQ(grid.HitTest(X(deal0), Y(deal0), false), 0) << "a filled deal place takes no drop";
    EXPECT_EQ(grid.HitTest(X(deal1), Y(deal1), false), kDealCellBase + 1);
    EXPECT_EQ(grid.HitTest(X(deal1), Y(deal1), true), 0);
    // Another quarter shares the cells.
    grid.OnCommand(kQuarterItemFirst + 2);
    EXPECT_EQ(grid.HitTest(X(pool0), Y(pool0), true), kPoolCellBase + 24);
    // The blocks: two columns a seat, the first down, the second up.
    const Rect place5 = grid.CellRect(kDealCellBase + 5);
    const Rect place6 = grid.CellRect(kDealCellBase + 6);
    EXPECT_EQ(place6.top, place5.top);
    EXPECT_GT(place6.left, place5.left);
    EXPECT_EQ(grid.CellRect(kDealCellBase + 11).top, deal0.top);
    EXPECT_GT(grid.CellRect(kDealCellBase + 12).left, place6.right);
}

TEST_F(DealGridTest, OkTakesOnlyAFullSoundDeckThenWritesItWithTheLeader) {
    Open();
    // Incomplete: refused with the note, nothing written.
    const DealState before = game.Deal();
    grid.MoveCard(kDealCellBase, 0, true);
    EXPECT_FALSE(grid.WriteDeal());
    ASSERT_EQ(table.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(table.alerts.sink.alerts[0].text, "Sorry! You must first deal all the cards.");
    EXPECT_EQ(std::memcmp(before.dealt, game.Deal().dealt, 48), 0);
    // Full places but not a deck: a third club queen.
    EXPECT_FALSE(IsFullDoppelkopfDeck(std::vector<uint8_t>(48, kClubQueen).data(), 48, false));
    std::vector<uint8_t> deck(before.dealt, before.dealt + 48);
    EXPECT_TRUE(IsFullDoppelkopfDeck(deck.data(), 48, false));
    deck[0] = deck[1] == kClubQueen ? uint8_t(kClubKing) : uint8_t(kClubQueen);
    deck[1] = kClubQueen;
    deck[2] = kClubQueen;
    EXPECT_FALSE(IsFullDoppelkopfDeck(deck.data(), 48, false));
    EXPECT_FALSE(IsFullDoppelkopfDeck(deck.data(), 40, true));

    // The deal swapped round: seat 0 takes seat 1's block, and so on.
    Open();
    grid.OnSubCommand(2001);
    port.ItemOf(kSideWindow, kLeaderItem).selection = 3;  // seat 2 leads
    ASSERT_TRUE(grid.WriteDeal());
    for (int seat = 0; seat < 4; ++seat)
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(game.Deal().dealt[seat * 12 + i], before.dealt[((seat + 1) % 4) * 12 + i]);
    EXPECT_EQ(game.Player().Block().trickLeader, 2);
    EXPECT_EQ(game.Deal().dealer, 1);
}

TEST_F(DealGridTest, SeatBlocksTurnAndSwap) {
    Open();
    const std::vector<int> start = [&] {
        std::vector<int> v;
        for (int i = 0; i < 48; ++i)
            v.push_back(grid.CardAt(kDealCellBase + i));
        return v;
    }();
    auto blockOf = [&](int seat) { return grid.CardAt(kDealCellBase + seat * 12 + 4); };
    auto startOf = [&](int seat) { return start[size_t(seat * 12 + 4)]; };
    struct Case {
        int id;
        int from[4];  // the seat whose block each seat holds afterwards
    };
    const Case cases[] = {{2001, {1, 2, 3, 0}}, {2002, {3, 0, 1, 2}}, {2003, {1, 0, 2, 3}}, {2004, {2, 1, 0, 3}},
                          {2005, {3, 1, 2, 0}}, {2006, {0, 2, 1, 3}}, {2007, {0, 3, 2, 1}}, {2008, {0, 1, 3, 2}}};
    for (const Case& c : cases) {
        Open();
        grid.OnSubCommand(c.id);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(blockOf(seat), startOf(c.from[seat])) << c.id << " seat " << seat;
    }
}

}  // namespace deal
