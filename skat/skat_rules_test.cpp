// The Skat vocabulary: the three card orders, the bid ladders with their
// one-byte form, and the game codes.

#include <gtest/gtest.h>

#include "engine/cards.h"
#include "skat/skat_cards.h"
#include "skat/testing/skat_cards_notation.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Each conversion is undone by its opposite over 0 to 32, which holds only if no two cards share a
// number. The range starts at 0 so that the value for no card makes the trip too.
TEST(SkatCards, TheOrdersConvertBothWaysAndKeepNoCard) {
    for (int card = 0; card <= 32; ++card) {
        EXPECT_EQ(FromAnalysisCard(ToAnalysisCard(card)), card);
        EXPECT_EQ(EngineToAnalysisCard(AnalysisToEngineCard(card)), card);
        EXPECT_EQ(EngineToSessionCard(SessionToEngineCard(card)), card);
    }
    struct Row {
        const char* name;
        int analysis;
        int engine;
    };
    // Jacks sit on top of their suit in analysis order; the engine puts the
    // ten between king and ace.
    const Row rows[] = {
        {"DJ", 8, kDiamondJack}, {"CJ", 32, kClubJack}, {"CA", 31, 32},  {"HT", 14, kHeartTen},
        {"SQ", 20, kSpadeQueen}, {"CK", 29, kClubKing}, {"D7", 1, 1},    {"H9", 11, 11},
    };
    // Analysis numbers run in blocks of eight per suit, ranked 7 8 9 queen king ten ace jack: HT
    // is 8 + 6 = 14, CA 24 + 7 = 31. Round trips alone would not notice two conversions that are
    // wrong in matching ways.
    for (const Row& row : rows) {
        EXPECT_EQ(ToAnalysisCard(SkatCard(row.name)), row.analysis) << row.name;
        EXPECT_EQ(SessionToEngineCard(SkatCard(row.name)), row.engine) << row.name;
    }
}

// Card 0 stands for no card and is left out. The 120 is four suits times 11 + 10 + 4 + 3 + 2.
TEST(SkatCards, PointsFollowTheRanksInEveryOrder) {
    int total = 0;
    for (int card = 1; card <= 32; ++card) {
        EXPECT_EQ(SessionCardPoints(card), CardPoints(SessionToEngineCard(card))) << card;
        total += SessionCardPoints(card);
    }
    EXPECT_EQ(total, 120);
}

TEST(SkatBidLadder, EachGrandOuvertValueHasItsLadderAndEveryValueFitsABidByte) {
    struct Row {
        int value;
        int count;
        std::vector<int> top;
    };
    const Row rows[] = {
        {36, 67, {204, 216, 240, 252, 288, 324, 360}},
        {30, 66, {204, 210, 216, 240, 270, 300}},
        {24, 64, {204, 216, 240, 264}},
    };
    for (const Row& row : rows) {
        BidLadder ladder;
        ASSERT_TRUE(LoadBidLadder(ladder, row.value));
        ASSERT_EQ(ladder.count, row.count);
        EXPECT_EQ(ladder.values[0], kNoBid);
        EXPECT_EQ(ladder.values[1], 18);
        // The listed values must end at index count - 1: under 36 the seven of them fill indexes
        // 60 to 66.
        const std::vector<int> top(ladder.values + row.count - int(row.top.size()), ladder.values + row.count);
        EXPECT_EQ(top, row.top) << row.value;
        for (int i = row.count; i < kMaxLadderEntries; ++i)
            EXPECT_EQ(ladder.values[i], 0);
        for (int16_t bid : ladder.Values()) {
            // Encoding takes the bid alone while decoding also needs the grand ouvert value. The
            // round trip fails if two bids of one ladder share a byte.
            const int byte = EncodeBidValue(bid);
            EXPECT_LE(byte, 255);
            EXPECT_EQ(DecodeBidValue(byte, row.value), bid) << bid << " under " << row.value;
        }
    }
    // Bids over 255 borrow bytes no ladder uses for a bid of its own: the highest plain one is
    // 252, which leaves 253 and 254 free.
    EXPECT_EQ(EncodeBidValue(270), 254);
    EXPECT_EQ(EncodeBidValue(288), 253);
}

// A refused load leaves the ladder as it was, whether fresh with count -1 or filled for 30.
// NextAbove answers 0 at the top, so a caller must take 0 as no higher bid.
TEST(SkatBidLadder, AnUnknownGrandOuvertValueKeepsTheLadderInUse) {
    BidLadder ladder;
    EXPECT_FALSE(LoadBidLadder(ladder, 40));
    EXPECT_EQ(ladder.count, -1);
    ASSERT_TRUE(LoadBidLadder(ladder, 30));
    EXPECT_FALSE(LoadBidLadder(ladder, 0));
    EXPECT_EQ(ladder.count, 66);
    EXPECT_EQ(ladder.NextAbove(17), 18);
    EXPECT_EQ(ladder.NextAbove(204), 210);
    EXPECT_EQ(ladder.NextAbove(300), 0);
    EXPECT_EQ(DecodeBidValue(255, 40), 255);
}

TEST(SkatGameCode, DeclarationsAndCodesTranslate) {
    struct Row {
        int flags, variant, suit;
        bool hand;
        int code;
    };
    // The suit sets bit 1 << suit, a grand 0x10, hand 0x20 and Schneider 0x40, so suit 1 with the
    // hand argument gives 0x02 + 0x20 = 0x0022. For null the variant picks the code, an unknown
    // one counts as plain, and the hand argument raises plain and ouvert to their hand forms.
    const Row rows[] = {
        {kFlagSuit, 0, 3, false, 0x0008},
        {kFlagSuit | kFlagHand, 0, 0, false, 0x0021},
        {kFlagSuit, 0, 1, true, 0x0022},
        {kFlagGrand, 0, 5, false, 0x0010},
        {122, 0, 5, false, 0x01F0},  // grand ouvert: hand, Schneider and Schwarz announced, open
        {26, 0, 5, false, 0x0070},
        {kFlagNull, kNullPlain, 0, false, kCodeNull},
        {kFlagNull, kNullOuvert, 0, false, kCodeNullOuvert},
        {kFlagNull, kNullOuvertHand, 0, false, kCodeNullOuvertHand},
        {kFlagNull, 7, 0, false, kCodeNull},
        {kFlagNull, kNullHand, 0, true, kCodeNullHand},
        {kFlagNull, kNullPlain, 0, true, kCodeNullHand},
        {kFlagNull, kNullOuvert, 0, true, kCodeNullOuvertHand},
        {kFlagNullPlayable, kNullHand, 0, false, kCodeNullHand},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GameCodeFromDeclaration(row.flags, row.variant, row.suit, row.hand), row.code) << row.flags;

    struct Back {
        int code;
        int flags, variant, suit, family;
    };
    // Going back, hand comes out as a flag, the null codes share flags 132 and differ in the
    // variant, and codes without a suit give kGrandTrumpSuit.
    const Back backs[] = {
        {0x0008, kFlagSuit, 0, 3, kFamilySuit},
        {0x0062, kFlagSuit | kFlagHand | kFlagSchneider, 0, 1, kFamilySuit},
        {0x01F0, 122, 0, kGrandTrumpSuit, kFamilyGrand},
        {kCodeNull, 132, kNullPlain, kGrandTrumpSuit, kFamilyNull},
        {kCodeNullHand, 132, kNullHand, kGrandTrumpSuit, kFamilyNull},
        {kCodeNullOuvertHand, 132, kNullOuvertHand, kGrandTrumpSuit, kFamilyNull},
        {kCodeAllPassed, 0, 0, kGrandTrumpSuit, kFamilyRamsch},  // no game: Ramsch
        {0x8000, 0, 0, kGrandTrumpSuit, kFamilyRamsch},
    };
    for (const Back& back : backs) {
        const Declaration d = DeclarationFromGameCode(back.code);
        EXPECT_EQ(d.flags, back.flags) << back.code;
        EXPECT_EQ(d.nullVariant, back.variant) << back.code;
        EXPECT_EQ(d.trumpSuit, back.suit) << back.code;
        // The family comes from the flags, so a code that yields no flags ends as Ramsch.
        EXPECT_EQ(GameFamilyFromFlags(d.flags), back.family) << back.code;
    }
}

TEST(SkatGameCode, ASuitGameWithoutASuitBeepsAndNamesNone) {
    // The recorder has to be in place before the call, or the beep would not be counted.
    ScopedRecordingAlerts alerts;
    EXPECT_EQ(GameCodeFromDeclaration(kFlagSuit | kFlagHand, 0, 5, false), kCodeHand);
    EXPECT_EQ(alerts.sink.beeps, 1);
}

}  // namespace
