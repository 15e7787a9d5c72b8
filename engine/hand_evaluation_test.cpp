// Hand evaluation: the standing cards of a suit, rating steps and the
// ratings of hand-written hands. Each expectation is worked out by hand in
// the comment beside it.

#include <gtest/gtest.h>

#include "engine/testing/table_fixture.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

class Evaluation : public ::testing::Test {
protected:
    void SetUp() override { table.Deal(kSampleDeal, kDiamonds, kNormalGame, 0); }

    // A hand record of the given cards; seat 0 leads, seat 1 does not.
    SeatRecord Hand(std::string_view cards, int style = 7) {
        SeatRecord hand{};
        const std::vector<uint8_t> parsed = ParseCards(cards);
        std::copy(parsed.begin(), parsed.end(), hand.hand);
        hand.styleCode = int16_t(style);
        e().CountRankMasks(hand);
        return hand;
    }
    StrategyCore& e() { return table.engine(); }
    TestTable table;
};

TEST(StepSuitCode, StepsOneClassWhateverTheSizeOfTheStep) {
    const struct {
        int rating, n, expected;
    } cases[] = {
        {8, 1, 8},   {16, 1, 8},  {24, 3, 16}, {24, 1, 16}, {32, 1, 24}, {40, 1, 32}, {0, 1, 32},
        {8, -1, 16}, {16, -1, 24}, {24, -1, 32}, {32, -1, 0}, {40, -2, 0}, {24, 0, 24}, {0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngineBase::StepSuitCode(c.rating, c.n), c.expected) << c.rating << " by " << c.n;
}

struct SuitCase {
    const char* why;
    const char* cards;  // the suit's cards, lowest first
    const char* seen;   // cards played so far
    GameKind kind;
    bool soloistLeads;
    int16_t expected[4];
};

TEST_F(Evaluation, AnalyseSuitCountsTheCardsThatStandFromTheTop) {
    const SuitCase cases[] = {
        // Both aces and a ten: the ten stands behind two cards, then the other ten is out.
        {"two aces and a ten", "CT CA CA", "", kNormalGame, false, {3, 3, 3, 3}},
        // A single ace with the other still out stands once; the king does not.
        {"a single ace over more cards", "SK ST SA", "", kNormalGame, false, {1, 1, 1, 1}},
        {"a bare ace stands only when leading", "HA", "", kNormalGame, false, {0, 0, 1, 1}},
        {"the soloist leads", "HA", "", kNormalGame, true, {1, 1, 1, 1}},
        // The played ace and tens leave the king standing behind the ace when
        // leading; with three cards out and one sure round the suit is not
        // counted as running, but the lead record gains the played tens' worth.
        {"cards above played", "SK SA", "SA ST ST", kNormalGame, false, {1, 1, 2, 2}},
        // Kings solo: the king is a trump and no gap; the queen stands behind
        // the aces once the tens are gone, and three sure rounds draw the three
        // clubs out, so all five stand.
        {"a trump rank skipped", "C9 CJ CQ CA CA", "CT CT", kKingsSolo, false, {5, 2, 5, 2}},
        {"an empty suit", "", "", kNormalGame, false, {0, 0, 0, 0}},
        {"the trump suit", "DT DA", "", kNormalGame, false, {0, 0, 0, 0}},
    };
    for (const SuitCase& c : cases) {
        table.rules.soloistLeads = c.soloistLeads;
        int16_t seen[8] = {};
        for (uint8_t card : ParseCards(c.seen))
            seen[RankCodeOf(card)] = AddCopyToMask(seen[RankCodeOf(card)], SuitOf(card));
        const std::vector<uint8_t> cards = ParseCards(c.cards);
        const SeatRecord hand = Hand(c.cards);
        int16_t record[4] = {9, 9, 9, 9};
        const int trumpSuit = KindHasTrumpSuit(c.kind) ? kDiamonds : kNoTrumpSuit;
        e().AnalyseSuit(cards.data(), int(cards.size()), seen, record, hand, trumpSuit, c.kind, 1);
        EXPECT_EQ(std::vector<int16_t>(record, record + 4), std::vector<int16_t>(c.expected, c.expected + 4))
            << c.why;
    }
}

TEST_F(Evaluation, SummaryWordsAreClearedWithoutASeatAndSummedInTens) {
    SeatRecord hand = Hand("D9 HA H9 SA ST CA CK C9 DA CQ HT HT");
    hand.suitSummary[kStandingPoints] = 77;
    e().EvaluateHandRecord(hand, kHandPlaces, kDiamonds, kNormalGame);
    EXPECT_EQ(std::vector<int16_t>(hand.suitSummary, hand.suitSummary + 4), std::vector<int16_t>(4, 0));
    hand.suitSummary[kStanding] = 2;
    hand.suitSummary[kStandingPoints] = 25;  // tenths
    int16_t sum[4];
    EngineBase::SumSuitRecords(sum, hand);
    // Hearts, spades and clubs each stand once (a single ace over lower
    // cards); the trumps add 2 and 25 tenths as 2.
    EXPECT_EQ(sum[kStanding], 3 + 2);
    EXPECT_EQ(sum[kStandingPoints], 3 + 2);
    EXPECT_EQ(sum[kLeadStanding], 3);
}

TEST_F(Evaluation, PlayedCardsCountInTheirOwnGroup) {
    int16_t seen[8] = {};
    for (uint8_t card : ParseCards("HT DA CQ SA H9 CQ"))
        seen[RankCodeOf(card)] = AddCopyToMask(seen[RankCodeOf(card)], SuitOf(card));
    EXPECT_EQ(e().PlayedCardsOfGroup(kTrumpGroup, seen, kDiamonds, kNormalGame), 4);
    EXPECT_EQ(e().PlayedCardsOfGroup(kDiamonds, seen, kDiamonds, kNormalGame), 4);  // the trump suit
    EXPECT_EQ(e().PlayedCardsOfGroup(kHearts, seen, kDiamonds, kNormalGame), 1);    // not the heart ten
    EXPECT_EQ(e().PlayedCardsOfGroup(kSpades, seen, kDiamonds, kNormalGame), 1);
    // In the queens solo the diamond ace and the heart ten are plain cards.
    EXPECT_EQ(e().PlayedCardsOfGroup(kTrumpGroup, seen, kNoTrumpSuit, kQueensSolo), 2);
    EXPECT_EQ(e().PlayedCardsOfGroup(kHearts, seen, kNoTrumpSuit, kQueensSolo), 2);
}

struct RatingCase {
    const char* why;
    const char* cards;
    int style;
    int seat;       // 0 leads
    bool takeBest;
    int expected;
};

TEST_F(Evaluation, TheDiamondSuitSoloRatesTheNormalGame) {
    const RatingCase cases[] = {
        // 10 trumps, queens and heart tens q = 7 with qCSH = 7 and a jack: 16;
        // the club aces stand (s = 2): d = 12 - 10 - 2 = 0 steps it to 8.
        {"ten trumps and two aces", "CQ CQ SQ SQ HQ HT HT CJ SJ DA CA CA", 7, 1, false, 8},
        {"the first stage when taking the best", "CQ CQ SQ SQ HQ HT HT CJ SJ DA CA CA", 7, 1, true, 16},
        // A single club ace over a nine stands once: d = 1 keeps 16.
        {"one ace less", "CQ CQ SQ SQ HQ HT HT CJ SJ DA CA C9", 7, 1, false, 16},
        // Twelve trumps, q = 8: 16 at once.
        {"twelve trumps", "CQ CQ SQ SQ HQ HQ HT HT CJ CJ SJ DA", 7, 1, false, 16},
        // Eight trumps: unplayable.
        {"eight trumps", "CQ CQ SQ SQ HQ HT HT DA CA CA SA SA", 7, 1, false, 0},
    };
    for (const RatingCase& c : cases) {
        SeatRecord hand = Hand(c.cards, c.style);
        EXPECT_EQ(e().EvaluateSuitSolo(hand, GameWish{kDiamonds, kSuitSolo}, c.takeBest, c.seat), c.expected)
            << c.why;
    }
}

// The suit solo has one table for the plainer styles (codes below 11) and one
// for the others. Each hand is rated at every style code; its side cards are
// pairs of aces (each pair stands: s = 2) or low cards (s = 0), so that no
// style's risk thresholds enter the count. T counts one more for a hearts
// solo (or without trump heart tens) and without nines; d = cards per hand
// - (T less the one without nines) - s: -1 or 0 steps down, 1 keeps, 2 steps up.
struct SuitSoloCase {
    const char* why;
    const char* cards;
    int trumpSuit;
    bool withoutNines;
    int plain;   // style codes 1-9
    int expert;  // style codes 11-29
};

TEST_F(Evaluation, TheSuitSoloTablesOfThePlainAndTheOtherStyles) {
    const SuitSoloCase cases[] = {
        // T 9: q = 5 queens + 1 ten = 6, qCSH 6, top-CS(JM) = CJ SJ = 2: 32; d = 12 - 9 - 2 = 1.
        {"nine trumps", "CQ CQ SQ SQ HQ HT CJ SJ DA CA CA HA", kDiamonds, false, 32, 32},
        // The same with DJ for SJ: top-CS(JM) = 1: 0, which no d can raise.
        {"nine trumps, one top jack", "CQ CQ SQ SQ HQ HT CJ DJ DA CA CA HA", kDiamonds, false, 0, 0},
        // T 10, q 5, qCS = 4 + 1 = 5, top-CS(JM) 3: plain 32, d 0 -> 24; the
        // other table has no line for q 5: 0.
        {"ten trumps, five queens and tens", "CQ CQ SQ SQ HT CJ CJ SJ DA DK CA CA", kDiamonds, false, 24, 0},
        // T 10, q = 4 + 2 = 6, qCS = 3 + 2 = 5 without both spade queens, J 2:
        // plain 24 (J not below 2), other 32 (J below 4); d 0 steps each down.
        {"ten trumps, six queens and tens", "CQ CQ SQ HQ HT HT CJ SJ DA DA CA CA", kDiamonds, false, 16, 24},
        // T 10, q = 5 + 2 = 7, qCSH 7, J 1: plain 16, other 24; d 0.
        {"ten trumps, seven queens and tens", "CQ CQ SQ SQ HQ HT HT CJ DA DA CA CA", kDiamonds, false, 8, 16},
        // T 11, q = 4 + 1 = 5, qCS = 3 + 1 = 4, top-CS(JM) 2: plain 32; the
        // other table wants qCS above 4: 0. C9 stands for nothing: d = 1.
        {"eleven trumps, five queens and tens", "CQ CQ SQ HQ HT CJ SJ HJ DJ DA DA C9", kDiamonds, false, 32, 0},
        // T 11, q 7, qCSH 7: plain 16, other 24; d 1.
        {"eleven trumps, seven queens and tens", "CQ CQ SQ SQ HQ HT HT CJ SJ DA DA C9", kDiamonds, false, 16, 24},
        // Hearts solo: ten trumps (HT HT, five queens, CJ, HA HK) count as T 11;
        // q 7, qCSH 7: 16 and 24; d = 12 - 11 - 2 = -1 steps down.
        {"a hearts solo counts one trump more", "CQ CQ SQ SQ HQ HT HT CJ HA HK CA CA", kHearts, false, 8, 16},
        // T 12 (final): q = 4 + 1 = 5, qC 2, qCS 4, top-CS(JM) 4: plain 32
        // (qCS above 3), other 0 (qCS below 5).
        {"twelve trumps, five queens and tens", "CQ SQ SQ HQ HT CJ CJ SJ SJ HJ HJ DJ", kDiamonds, false, 32, 0},
        // T 12: q = 4 + 2 = 6, qCS 3, qCSH 4, jacks SJ HJ HJ: top-CSH(JM) 3 gives
        // plain 32; the other table stops at qCSH below 6: 0.
        {"twelve trumps, six low queens and tens", "DQ DQ SQ HQ HT HT SJ HJ HJ DA DA DT", kDiamonds, false, 32, 0},
        // Hearts solo of twelve trumps: T 13; q = 5 + 2 = 7, qC = 0 + 2 = 2: 24 in both.
        {"thirteen", "SQ SQ HQ HQ DQ HT HT CJ SJ HA HK H9", kHearts, false, 24, 24},
        // Without nines: ten trumps count as T 11; q 7, qCSH 7: 16 and 24;
        // d = 10 - 10 - 0 = 0 steps down.
        {"without nines", "CQ CQ SQ SQ HQ HT HT CJ DA DA", kDiamonds, true, 8, 16},
    };
    for (const SuitSoloCase& c : cases) {
        table.rules.withoutNines = c.withoutNines;
        for (int style = 1; style <= 29; ++style) {
            if (style % 5 == 0)
                continue;
            SeatRecord hand = Hand(c.cards, style);
            EXPECT_EQ(e().EvaluateSuitSolo(hand, GameWish{c.trumpSuit, kSuitSolo}, false, 1),
                      style < 11 ? c.plain : c.expert)
                << c.why << ", style " << style;
        }
    }
}

TEST_F(Evaluation, RankSolosCountTheTopCopiesAndTheStandingSideCards) {
    // Queens solo with six queens (both clubs and spades): d = 6; side aces
    // stand as pairs in clubs and spades (s = 4) or, leading, with the bare
    // red aces (s = 6): totals 10 -> 16 and 12 -> 8.
    SeatRecord queens = Hand("CQ CQ SQ SQ HQ DQ CA CA SA SA HA DA");
    const int16_t queenMask = queens.rankMasks[RecordRankIndex(kRankQueen)];
    EXPECT_EQ(e().EvaluateRankSolo(queenMask, 6, queens, GameWish{kNoTrumpSuit, kQueensSolo}, false, 1), 16);
    EXPECT_EQ(e().EvaluateRankSolo(queenMask, 6, queens, GameWish{kNoTrumpSuit, kQueensSolo}, false, 0), 8);

    // Four jacks with both clubs and no spade: d = 3 when the other four split
    // no worse than 2-2-0 often enough (70.58 against 70 Mechanical, 75 Normal),
    // else 2; with eight standing aces the totals are 11 -> 8 and 10 -> 16.
    for (const auto& [style, expected] : {std::pair{1, 8}, std::pair{7, 16}}) {
        SeatRecord jacks = Hand("CJ CJ HJ DJ CA CA SA SA HA HA DA DA", style);
        const int16_t jackMask = jacks.rankMasks[RecordRankIndex(kRankJack)];
        EXPECT_EQ(e().EvaluateRankSolo(jackMask, 4, jacks, GameWish{kNoTrumpSuit, kJacksSolo}, false, 1), expected)
            << "style " << style;
    }
    // A rank count that leaves no copy out (a damaged record) is answered
    // without asking the split tables.
    {
        ScopedRecordingAlerts alerts;
        SeatRecord odd = Hand("CJ SJ SJ DJ DJ HJ HJ CA CA SA SA HA");
        e().EvaluateRankSolo(0x7F, 8, odd, GameWish{kNoTrumpSuit, kJacksSolo}, false, 1);
        EXPECT_TRUE(alerts.sink.alerts.empty());
    }
    // Fewer than three cards of the rank: unplayable, however strong the rest.
    SeatRecord two = Hand("CJ CJ CA CA SA SA HA HA DA DA CT CT");
    EXPECT_EQ(e().EvaluateRankSolo(two.rankMasks[RecordRankIndex(kRankJack)], 2, two,
                                   GameWish{kNoTrumpSuit, kJacksSolo}, true, 0),
              0);
}

TEST_F(Evaluation, PictureSolosOfTwoAndThreeRanks) {
    // Jacks and kings: six jacks with both clubs and a king, n = 7, a = 6: 24;
    // the club and spade aces stand (s = 4): d = 12 - 7 - 4 = 1 steps to 16.
    SeatRecord jk = Hand("CJ CJ SJ SJ HJ HJ CK CA CA SA SA HA");
    const int16_t jackMask = jk.rankMasks[RecordRankIndex(kRankJack)];
    const int16_t kingMask = jk.rankMasks[RecordRankIndex(kRankKing)];
    EXPECT_EQ(e().EvaluateTwoRankSolo(jackMask, 6, kingMask, 1, jk, GameWish{kNoTrumpSuit, kJacksKingsSolo}, false, 1),
              16);
    EXPECT_EQ(e().EvaluateTwoRankSolo(jackMask, 6, kingMask, 1, jk, GameWish{kNoTrumpSuit, kJacksKingsSolo}, true, 1),
              24);
    // Twelve picture cards, four queens with the top four and jacks CJ CJ SJ: 16.
    SeatRecord qjk = Hand("CQ CQ SQ SQ CJ CJ SJ HJ CK SK HK DK");
    EXPECT_EQ(e().EvaluateThreeRankSolo(qjk, GameWish{kNoTrumpSuit, kQueensJacksKingsSolo}, false, 1), 16);
    // Five queens with a club queen among twelve: 8.
    SeatRecord five = Hand("CQ CQ SQ SQ HQ CJ SJ HJ CK SK HK DK");
    EXPECT_EQ(e().EvaluateThreeRankSolo(five, GameWish{kNoTrumpSuit, kQueensJacksKingsSolo}, false, 1), 8);
}

TEST_F(Evaluation, SuitFamilySolos) {
    // Pure heart solo, seven hearts with both aces and a ten: 8; the black
    // aces stand as pairs (s = 4): d = 12 - 7 - 4 = 1 keeps it.
    SeatRecord pure = Hand("HA HA HT HK HQ HJ H9 CA CA SA SA DA");
    EXPECT_EQ(e().EvaluatePureSuitSolo(pure, GameWish{kHearts, kPureSuitSolo}, false, 1), 8);
    // Club jacks solo: four jacks with both clubs among nine trumps: 24; the
    // heart aces stand (s = 2): d = 1 keeps it.
    SeatRecord suitJacks = Hand("CJ CJ SJ SJ CA CA CT CK C9 HA HA SA");
    EXPECT_EQ(e().EvaluateSuitRankSolo(suitJacks.rankMasks[RecordRankIndex(kRankJack)], 4, suitJacks,
                                       GameWish{kClubs, kSuitJacksSolo}, false, 1),
              24);
}

TEST_F(Evaluation, TheAceSoloWantsCoveredSuits) {
    // Every suit covered by both aces; all twelve cards stand: 8.
    SeatRecord all = Hand("CA CA CT SA SA ST HA HA HT DA DA DT");
    EXPECT_EQ(e().EvaluateAceSolo(all, GameWish{kNoTrumpSuit, kAceSolo}, false, 1), 8);
    // Three suits covered, ten standing cards, two cards in the open suit: 24.
    SeatRecord three = Hand("CA CA CT CT SA SA ST HA HA HT DK D9");
    EXPECT_EQ(e().EvaluateAceSolo(three, GameWish{kNoTrumpSuit, kAceSolo}, false, 1), 24);
    // The same with a single card in the open suit: unplayable.
    SeatRecord single = Hand("CA CA CT CT SA SA ST ST HA HA HT D9");
    EXPECT_EQ(e().EvaluateAceSolo(single, GameWish{kNoTrumpSuit, kAceSolo}, false, 1), 0);
}

TEST_F(Evaluation, TheRequiredSoloIsDueLateInALimitedSeries) {
    table.rules.requiredSolo = 1;
    table.rules.requiredSoloCount = 1;
    SeatRecord hand = Hand("CQ CQ SQ SQ HQ HT HT CJ SJ DA CA CA", 16);
    hand.owesRequiredSolo = 1;
    EngineBlock& b = table.block();
    b.seriesLength = 24;
    b.gamesPlayed = 13;  // 11 of 24 left: 0.46
    EXPECT_TRUE(e().MustPlayRequiredSolo(hand, 1));
    b.gamesPlayed = 10;  // 14 of 24 left, and seat 1 plays second
    EXPECT_FALSE(e().MustPlayRequiredSolo(hand, 1));
    hand.styleCode = 13;
    b.gamesPlayed = 20;
    EXPECT_FALSE(e().MustPlayRequiredSolo(hand, 1));
    // A series of no games (a damaged record) has no limit.
    hand.styleCode = 16;
    b.seriesLength = 0;
    EXPECT_FALSE(e().MustPlayRequiredSolo(hand, 1));
}

// Early in the series (19 of 24 games left) the solo is due only late in a
// trick: the seat plays third or fourth, owes the solo, the first seat with
// its marker word set, counted from the trick leader, is the leader itself,
// and the hand under evaluation holds no heart ace (both: never; one: never,
// as the leader's marker is then set).
TEST_F(Evaluation, EarlyInTheSeriesTheRequiredSoloIsDueOnlyLateInTheTrick) {
    table.rules.requiredSolo = 1;
    table.rules.requiredSoloCount = 1;
    EngineBlock& b = table.block();
    b.seriesLength = 24;
    b.gamesPlayed = 5;
    ASSERT_EQ(b.trickLeader, 0);
    struct Case {
        const char* why;
        int seat;
        int markedSeat;  // -1: none
        const char* evaluated;
        bool owes;
        bool soloistLeads;
        bool due;
    };
    const Case cases[] = {
        {"second in the trick", 1, 0, "CA CA", true, false, false},
        {"third, no seat marked", 2, -1, "CA CA", true, false, false},
        {"third, the leader marked", 2, 0, "CA CA", true, false, true},
        {"fourth, the leader marked", 3, 0, "CA CA", true, false, true},
        {"third, the seat after the leader marked: counted 2", 2, 1, "CA CA", true, false, false},
        {"both heart aces", 2, 0, "HA HA", true, false, false},
        {"one heart ace", 2, 0, "HA CA", true, false, false},
        {"no owed solo marked; the soloist leads", 2, 0, "CA CA", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        table.rules.soloistLeads = c.soloistLeads;
        std::fill(std::begin(b.markerWords), std::end(b.markerWords), int16_t(0));
        if (c.markedSeat >= 0)
            b.markerWords[c.markedSeat] = 1;
        e().Live().evaluatedHand = Hand(c.evaluated);
        SeatRecord hand = Hand("CQ CQ SQ HT HT CJ SJ HJ DJ DA DA C9", 16);
        hand.owesRequiredSolo = int16_t(c.owes);
        EXPECT_EQ(e().MustPlayRequiredSolo(hand, c.seat), c.due);
        // The other suit-solo table takes five queens and tens with CJ SJ as
        // top jacks (q 5, qCS 5, top-CS(JM) 2, both heart tens) only for a
        // due solo: 32, with d = 12 - 11 - 0 = 1; else nothing.
        if (c.owes) {
            EXPECT_EQ(e().EvaluateSuitSolo(hand, GameWish{kDiamonds, kSuitSolo}, false, c.seat), c.due ? 32 : 0);
        }
    }
}

}  // namespace
