// What the shared engine judges at a Schafkopf table: the answers of its
// trick judgement and seat knowledge that go by the Schafkopf hand of eight
// cards and its thirty-two card deck.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "doko/program_flags.h"
#include "engine/testing/card_notation.h"
#include "schafkopf/schaf_player.h"

namespace {

// A Schafkopf player bound to the German rules (the called ace, hearts the
// normal trump suit) and four dealt hands; every seat of a strong style.
class SchafJudgement {
public:
    SchafJudgement() {
        DokoSettings::SetDefaults(doko);
        SchafSettings::SetDefaults(rules, false);
        p->AttachSchafRules(&rules);
        p->AttachSettings(&doko);
        for (int seat = 1; seat < 4; ++seat)
            p->SetComputerSeat(seat, true);
    }

    void Deal(const std::array<std::string_view, 4>& hands) {
        p->ResetForDeal(false);
        EngineBlock& b = p->Block();
        b.trumpSuit = kHearts;
        b.gameKind = kCalledGame;
        std::fill(std::begin(b.reList), std::end(b.reList), int16_t(kNoSeat));
        std::fill(std::begin(b.kontraList), std::end(b.kontraList), int16_t(kNoSeat));
        for (int seat = 0; seat < 4; ++seat) {
            SeatRecord& record = p->Seat(seat);
            const std::vector<uint8_t> cards = ParseCards(hands[size_t(seat)]);
            std::fill(std::begin(record.hand), std::end(record.hand), uint8_t(0));
            std::copy_n(cards.begin(), std::min<size_t>(cards.size(), kSchafHand), record.hand);
            record.styleCode = 7;
            p->CountRankMasks(record);
            p->EvaluateHandRecord(record, kSchafHand, kHearts, kCalledGame);
        }
    }

    void CallAce(int caller, int suit) {
        EngineBlock& b = p->Block();
        b.reList[0] = int16_t(caller);
        p->fields.calledSuit = int16_t(suit);
        p->fields.calledRank = 8;
        p->StartCalledGame(kNoSeat, false, false, caller);
        b.trickLeader = b.actingSeat = 0;
    }

    void Declare(int seat, GameKind kind, int trumpSuit, int leader) {
        EngineBlock& b = p->Block();
        b.gameKind = kind;
        b.trumpSuit = trumpSuit;
        p->StartCalledGame(seat, true, true, kNoSeat);
        b.trickLeader = b.actingSeat = int16_t(leader);
    }

    // Cards from the running trick's next seat on; a trick of four is closed.
    void Play(std::string_view cards) {
        EngineBlock& b = p->Block();
        for (uint8_t card : ParseCards(cards)) {
            int seat = b.trickLeader;
            while (IsCard(b.trickCards[seat]))
                seat = p->NextSeat(seat);
            b.actingSeat = int16_t(seat);
            ASSERT_TRUE(p->PlayCardIfHeld(seat, card, kHumanReason)) << CardName(card) << " by seat " << seat;
            if (IsCard(b.trickCards[p->NextSeat(seat)])) {
                bool changed = false;
                p->CloseTrick(changed);
            }
        }
    }

    const SeatView& View(int seat) {
        p->SelectActingSeat(seat);
        p->PrepareSeatView(seat);
        return p->Live().view;
    }

    ScopedProgramFlags schafkopf{false, false, true};
    DokoSettings doko{};
    SchafSettings rules{};
    EnginePtr<SchafPlayer> p = MakeEngine<SchafPlayer>();
};

TEST(SchafJudgement, ADiscardWorthTwelvePointsAboveTheTrickTellsTheSeatHasNoTrumpLeft) {
    // Seat 0 calls the club ace (seat 1's). Ace and king of spades, a low
    // spade and the club king thrown: 19 points, no trump played by seat 3.
    SchafJudgement t;
    t.Deal({"SA CQ HQ HA HT D7 C7 DA", "SK S8 H7 H8 D8 D9 C8 CA", "S7 S9 ST SQ DJ H9 DT CT",
            "CK C9 CJ SJ HJ DQ HK DK"});
    t.CallAce(0, kClubs);
    t.Play("SA SK S7 CK");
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
    t.Play("HA H8 HQ HT SA S8 SQ CQ DA D8 DQ DT HK H9 SK CA C8 C7");
    ASSERT_EQ(t.p->Block().trickNumber, 5);
    t.p->SetHoldingMark(0, 100, kTrumpGroup);
    EXPECT_FALSE(t.View(2).partnerExpectedToWin);
}

}  // namespace
