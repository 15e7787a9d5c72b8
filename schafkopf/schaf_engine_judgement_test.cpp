// What the shared engine judges at a Schafkopf table: the answers of its
// trick judgement and seat knowledge that go by the Schafkopf hand of eight
// cards and its thirty-two card deck.

#include <gtest/gtest.h>

#include "engine/testing/card_notation.h"
#include "schafkopf/schaf_player.h"
#include "schafkopf/testing/schaf_position.h"

namespace {

// A Schafkopf position whose every seat is of a strong style.
struct SchafJudgement : SchafPosition {
    SchafJudgement() : SchafPosition(7) {}
};

TEST(SchafJudgement, ADiscardWorthTwelvePointsAboveTheTrickTellsTheSeatHasNoTrumpLeft) {
    // Seat 0 calls the club ace (seat 1's). Ace and king of spades, a low
    // spade and the club king thrown: 19 points, no trump played by seat 3.
    SchafJudgement t;
    t.Deal({"SA CQ HQ HA HT D7 C7 DA", "SK S8 H7 H8 D8 D9 C8 CA", "S7 S9 ST SQ DJ H9 DT CT",
            "CK C9 CJ SJ HJ DQ HK DK"});
    t.CallAce(0, kClubs);
    t.PlayTricks("SA SK S7 CK");
    EXPECT_EQ(t.p->HoldingMark(3, kSpades), 100);
    EXPECT_EQ(t.p->HoldingMark(3, kTrumpGroup), 81);
}

TEST(SchafJudgement, ThePartnersExtraTrumpsCountFromItsEighthPlace) {
    // A heart solo of seat 0, trick 3: seat 2 played its club queen from the
    // sixth of its eight places; the two places above are still unplayed.
    SchafJudgement t;
    t.Deal({"CQ HQ CJ HA HT D7 S7 C7", "DQ SJ HK H9 DA DT SA C8", "SQ HJ H8 DK D9 ST S9 CA",
            "DJ H7 D8 SK S8 CT CK C9"});
    t.Declare(0, kSuitSolo, kHearts, 0);
    EngineBlock& b = t.p->Block();
    b.trickNumber = 3;
    b.playPositions[2].playedPositions[5] = uint8_t(kClubQueen);
    b.seenMasks[RankCodeOf(kClubQueen)] |= int16_t(1 << (2 * kClubs));
    t.View(1);
    int standing = 0, extra = 0;
    t.p->EstimateTrumpBalance(1, 2, standing, extra);
    EXPECT_EQ(extra, 2);
}

TEST(SchafJudgement, AnOpponentOfTheSoloistLeadingTrumpsLooksAtTheSoloistBehindIt) {
    // A Wenz of seat 0: seat 1 leads with one of the four jacks, three are
    // out for the three seats behind. The soloist behind, not known void,
    // still holds trumps for all the engine knows.
    SchafJudgement t;
    t.Deal({"CQ HQ CJ HA HT D7 S7 C7", "DQ SJ HK H9 DA DT SA C8", "SQ HJ H8 DK D9 ST S9 CA",
            "DJ H7 D8 SK S8 CT CK C9"});
    t.Declare(0, kJacksSolo, kNoTrumpSuit, 1);
    t.View(1);
    EXPECT_TRUE(t.p->SeatsBehindHoldGroup(kTrumpGroup));
}

TEST(SchafJudgement, APartnerFollowingTheSoloistsCardWinsItOnlyInTheLastTwoTricks) {
    // A Wenz of seat 0, who holds no jack and takes the first four tricks;
    // in trick 5 it leads the club eight and seat 1 ducks: seat 2 is to
    // move with its partner behind still in clubs.
    SchafJudgement t;
    t.Deal({"HA HK H7 SA S7 DA D7 C8", "H8 H9 S8 S9 D8 D9 C7 C9", "HQ SQ ST SK DQ DK HJ SJ",
            "HT DT CT CK CQ CA DJ CJ"});
    t.Declare(0, kJacksSolo, kNoTrumpSuit, 0);
    t.PlayTricks("HA H8 HQ HT SA S8 SQ CQ DA D8 DQ DT HK H9 SK CA C8 C7");
    ASSERT_EQ(t.p->Block().trickNumber, 5);
    t.p->SetHoldingMark(0, 100, kTrumpGroup);
    EXPECT_FALSE(t.View(2).partnerExpectedToWin);
}

TEST(SchafJudgement, AGameWithoutADeclarerJudgesThePartnersChanceWithoutOne) {
    // A Ramsch whose party lists pair seats 2 and 3, as a damaged game file
    // brought them: seat 2, third to a spade trick, weighs its partner
    // behind it; a game of nobody counts as a solo but has no declarer's
    // card to look at.
    SchafJudgement t;
    t.Deal({"S7 D7 D8 D9 DK DT DA C7", "S8 C8 C9 CK CT CA H7 H8", "S9 HK HT HA H9 CQ SQ DQ",
            "SK ST SA HQ CJ SJ HJ DJ"});
    t.NobodyPlays();
    EngineBlock& b = t.p->Block();
    b.kontraList[0] = 2;
    b.kontraList[1] = 3;
    t.Play("S7 S8");
    EXPECT_EQ(t.Choose(2).card, "S9");
}

}  // namespace
