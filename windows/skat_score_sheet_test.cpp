// The Skat score sheet on a recording port, from a fixture list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "toolbox/handles.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_port.h"
#include "windows/skat_score_sheet.h"

namespace {

// A made-up value that only ties the window added to the port to the one given to the panel.
WindowRef const kScoreWindow = reinterpret_cast<WindowRef>(0x1560);
using Op = RecordingPort::Op;

// The result points into port.ops, so it must not be used after the ops are cleared or more are
// drawn.
const Op* FindText(const RecordingPort& port, const std::string& text) {
    for (const Op& op : port.ops)
        if (op.kind == Op::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

// The last drawing of a text: a total drawn after a row of the same value.
const Op* FindLastText(const RecordingPort& port, const std::string& text) {
    // Rows are painted before the footer, so the last match is the total when a row holds the same
    // number.
    const Op* found = nullptr;
    for (const Op& op : port.ops)
        if (op.kind == Op::Kind::Text && op.text == text)
            found = &op;
    return found;
}

int CountText(const RecordingPort& port, const std::string& text) {
    int n = 0;
    for (const Op& op : port.ops)
        n += op.kind == Op::Kind::Text && op.text == text ? 1 : 0;
    return n;
}

// SetUp builds the score record by hand and gives it to the session, so the expected texts and
// positions don't depend on play. Tests may change the preferences, then call PaintSheet and look
// through the recorded ops.
class SkatScoreSheet : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are global and outlive a single test, so they are created only when none
        // exist yet.
        if (gDokoSettings == nullptr)
            NewGameSettings(true);
        preferences.SetDefaults();
        ASSERT_TRUE(session.Init(&preferences, false));
        // Three games: a grand hand with Schneider announced; clubs with Re,
        // Contra and bock; a passed deal, seat 1 changing its style.
        AddEntry(kCodeGrand | kCodeHand | kCodeSchneider, {144, 0, 0}, 0, {9, 19, 29});
        // The plain 2 lies under the mask 7 that SkatGameText reads as Contra. Setting all three
        // doublings at once also checks their order.
        AddEntry(0x0008, {0, -96, 0}, kSkatResultRe | 2 | kSkatResultBock, {9, 19, 29});
        AddEntry(kCodeAllPassed, {0, 0, 0}, 0, {9, 14, 29});
        // The sheet shows these sums as stored and doesn't work them out from the rows, so a new
        // entry here needs its totals set by hand.
        SkatScoreHead head{};
        head.count = 3;
        head.totals[0] = 144;
        head.totals[1] = -96;
        head.won[0] = 1;
        head.lost[1] = 1;
        head.listPoints[0] = 234;
        head.listPoints[1] = -146;
        head.listPoints[2] = 80;
        WriteSkatScoreHead(list_, head);
        // Done last, because each AddEntry may replace list_ with the handle that SetHandleSize
        // returns.
        session.SetScoreRecord(list_);
    }
    void AddEntry(int code, std::array<int16_t, 3> values, int flags, std::array<uint8_t, 3> styles) {
        // The first call creates the list; later ones grow it by one entry before writing, so the
        // second asks for the size of two.
        list_ = list_ == nullptr ? NewSkatScoreList() : SetHandleSize(list_, int32_t(SkatScoreListSize(entries_ + 1)));
        ASSERT_NE(list_, nullptr);
        SkatGameResult entry{};
        entry.gameCode = int16_t(code);
        for (int s = 0; s < 3; ++s) {
            entry.values[s] = values[size_t(s)];
            entry.styles[s] = styles[size_t(s)];
        }
        entry.flags = int16_t(flags);
        WriteSkatScoreEntry(list_, entries_++, entry);
    }
    void PaintSheet(int height) {
        ScopedDrawingPort use(port);
        // A width of 600 covers the three seat columns, which end at 240 + 3 * 110 = 570.
        port.AddWindow(kScoreWindow, 600, height);
        panel.InitList(&session, kScoreWindow, &preferences, 0x403, 0x803, nullptr);
        // Paint ignores its argument and takes its area from BeginDraw, so an empty rectangle will
        // do.
        panel.Paint(Rect{});
    }

    // The panel is given pointers to the preferences and the session. Being declared after them,
    // it is destroyed before them.
    Preferences preferences;
    SkatSession session;
    RecordingPort port;
    SkatScoreSheetPanel panel;
    Handle list_ = nullptr;
    int entries_ = 0;
};

TEST_F(SkatScoreSheet, RowsNameTheGameWithItsAnnouncementsAndDoublings) {
    PaintSheet(300);
    const Op* grand = FindText(port, "Grand, Hand, Schneider");
    ASSERT_NE(grand, nullptr);
    EXPECT_EQ(grand->rect.left, 37);
    // The op's top is the y given to MoveTo: 30 for the first row, then 15 more for each row.
    EXPECT_EQ(grand->rect.top, 30);
    const Op* clubs = FindText(port, "Clubs, Re, Contra, Bock round");
    ASSERT_NE(clubs, nullptr);
    EXPECT_EQ(clubs->rect.top, 45);
    EXPECT_NE(FindText(port, "All pass"), nullptr);
    // Values right-aligned to 340 + 110 per seat.
    const Op* value = FindText(port, "-96");
    ASSERT_NE(value, nullptr);
    // The first "-96" is the value in row 2; seat 1's total is the same text, drawn later. Seat
    // 1's right edge is 340 + 110 = 450.
    EXPECT_EQ(value->rect.left + port.StringWidth("-96"), 450);
}

TEST_F(SkatScoreSheet, AStyleIsNamedWhereItStartsAndWhereItChanges) {
    PaintSheet(300);
    // The scope inside PaintSheet has ended, so the port is set again before the panel is called.
    ScopedDrawingPort use(port);
    const std::string expert = panel.GetStyleName(19);
    const std::string second = panel.GetStyleName(14);
    const std::string third = panel.GetStyleName(29);
    // An empty name would make the counts below meaningless.
    ASSERT_FALSE(expert.empty());
    EXPECT_EQ(CountText(port, expert), 1);   // row 1 only
    EXPECT_EQ(CountText(port, second), 1);   // row 3, where seat 1 changed
    EXPECT_EQ(CountText(port, third), 1);    // seat 2 never changed
    EXPECT_EQ(FindText(port, second)->rect.top, 60);
    // Seat 2's column starts at 240 + 220 = 460, and the style stands 8 further in.
    EXPECT_EQ(FindText(port, third)->rect.left, 468);
}

TEST_F(SkatScoreSheet, TheFooterGivesTotalsAndWithListPointsWonLostAndListPoints) {
    for (int listPoints : {1, 0}) {
        // Both passes share one port; without this, the second would still find the "-146" of the
        // first.
        port.ops.clear();
        preferences.data.skat.listPoints = int16_t(listPoints);
        PaintSheet(300);
        const Op* total = FindLastText(port, "144");
        ASSERT_NE(total, nullptr) << listPoints;
        // The total stands 13 below the footer line: at 284 with list points, at 297 without.
        EXPECT_EQ(total->rect.top, listPoints != 0 ? 300 - 29 + 13 : 300 - 16 + 13);
        const Op* points = FindText(port, "-146");
        if (listPoints != 0) {
            ASSERT_NE(points, nullptr);
            // The list points stand 3 above the bottom edge, 300 - 3.
            EXPECT_EQ(points->rect.top, 297);
            EXPECT_EQ(points->rect.left + port.StringWidth("-146"), 450);
            EXPECT_NE(FindText(port, "80"), nullptr);
        } else {
            EXPECT_EQ(points, nullptr);
        }
    }
}

TEST_F(SkatScoreSheet, TheLabelsOfTheGameCodes) {
    struct Row {
        int code;
        bool german;
        int index;
    };
    // Several codes carry extra bits, to show that these don't disturb the label: 0x0028 still
    // matches bit 8 and gives 18 + 3 = 21. A code of 0 matches nothing and gives -1.
    const Row rows[] = {
        {kCodeNull, false, 5}, {kCodeNullOuvertHand | kCodeHand, false, 8}, {0x0001, false, 0}, {0x0001, true, 18},
        {0x0028, true, 21},    {kCodeGrand | kCodeOuvert, false, 4},         {kCodeRamsch, false, 16},
        {kCodeAllPassed, false, 17}, {0, false, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SkatGameLabelIndex(row.code, row.german), row.index) << row.code;
}

// Games the session itself plays and scores: each row names its game.
TEST(SkatScoreSheetOfPlayedGames, EachRowNamesTheGameTheSessionScored) {
    if (gDokoSettings == nullptr)
        NewGameSettings(true);
    Preferences preferences;
    preferences.SetDefaults();
    // Must be set before ApplySettings below, so that the deal without a bid can become a Ramsch.
    preferences.data.skatPlayRamsch = 1;
    SkatSession session;
    ASSERT_TRUE(session.Init(&preferences, false));
    session.ApplySettings(&preferences);
    // A fixed seed keeps the deals the same from run to run.
    SeedRandom(3);
    auto playOut = [&session] {
        // Three hands of ten cards need 30 passes; the limit of 40 turns a stuck game into a
        // failure instead of an endless loop.
        for (int guard = 0; guard < 40 && !session.IsGameOver(); ++guard) {
            // The seat to play is the leader moved on by the number of cards already in the trick.
            int seat = session.Analysis().leader;
            int cards = 0;
            for (int s = 0; s < 3; ++s)
                cards += session.GetTrickCardOfSeat(s) != 0 ? 1 : 0;
            for (int k = 0; k < cards; ++k)
                seat = NextSeatOfThree(seat);
            ASSERT_TRUE(session.ComputerSeatAct(seat));
            // The cards were counted before this seat played, so 2 means that it has just laid the
            // third and the trick is full.
            if (cards == 2)
                session.EndTrick();
        }
        ASSERT_TRUE(session.IsGameOver());
        session.ScoreGame(0, 0);
    };
    // A suit game, a hand game and a null game of seat 0, the skat laid away as it lies.
    for (const auto& [code, hand] : {std::pair{0x0008, false}, std::pair{0x0002 | kCodeHand, true},
                                     std::pair{kCodeNull, false}}) {
        session.NewGame(false);
        // 18 is the lowest bid in Skat.
        session.SetCurrentBid(18);
        session.SetDeclarer(0, hand);
        int skat1 = 0, skat2 = 0;
        session.GetSkatCards(skat1, skat2);
        // Seat 0 is not a computer seat while DeclareGame is called with the test's choice of
        // game.
        session.SetComputerSeats(false, true, true);  // the human's game
        ASSERT_TRUE(session.DeclareGame(code, skat1, skat2)) << code;
        // playOut moves each seat through ComputerSeatAct, seat 0 included.
        session.SetComputerSeats(true, true, true);   // the cards played for him
        playOut();
    }
    // Nobody bids: a Ramsch, then, without it, a deal all pass.
    session.NewGame(false);
    int skat1 = 0, skat2 = 0;
    session.GetSkatCards(skat1, skat2);
    // No declarer is set after this NewGame; the -1 stands in place of a game code, and the row is
    // expected to read "Ramsch".
    ASSERT_TRUE(session.DeclareGame(-1, skat1, skat2));
    playOut();
    session.NewGame(false);
    session.AllPassed();
    // Three declared games, the Ramsch and the passed deal; the last enters the list without a
    // call of ScoreGame.
    ASSERT_EQ(SkatScoreCount(session.ScoreRecord()), 5);

    RecordingPort port;
    ScopedDrawingPort use(port);
    port.AddWindow(kScoreWindow, 600, 300);
    SkatScoreSheetPanel panel;
    panel.InitList(&session, kScoreWindow, &preferences, 0x403, 0x803, nullptr);
    panel.Paint(Rect{});
    std::vector<std::string> games;
    for (const Op& op : port.ops)
        if (op.kind == Op::Kind::Text && op.rect.left == 37 && op.rect.top >= 30)
            games.push_back(op.text);
    EXPECT_EQ(games, (std::vector<std::string>{"Clubs", "Hearts, Hand", "Null", "Ramsch", "All pass"}));
}

}  // namespace
