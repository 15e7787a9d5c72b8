// The claim test: the declarer's remaining cards judged suit by suit against
// the defenders' cards, the play-outs it runs leaving the game as it was, and
// the note that answers a claim.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "skat/skat_analysis.h"
#include "skat/skat_bidding.h"
#include "skat/skat_session.h"
#include "skat/testing/skat_cards_notation.h"
#include "skat/testing/skat_table.h"
#include "toolbox/handles.h"
#include "toolbox/string_lists.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Three cards a seat at trick 8, no trick in progress: only the suits decide.
struct ClaimRow {
    const char* what;
    int code;  // game code
    const char* declarer;
    const char* first;   // the defender after the declarer
    const char* second;
    const char* played;  // cards out of play
    bool secure;
    // The suit expected to fail, 0 to 3, or 28 for the jacks; -1 when none is named.
    int out;
};

// Builds a hand record from card names given in session order. Cards are stored in analysis order
// from place 2 on, with places 0 and 1 left as initialised, and the ace, ten and jack counts are
// taken once the hand is filled.
void LoadHand(SkatHandRecord& hand, const char* names, int trumpSuit) {
    hand = SkatHandRecord{};
    int place = 2;
    for (int card : SkatCards(names))
        hand.places[place++] = uint8_t(ToAnalysisCard(card));
    SortHand(hand);
    CountAcesAndTens(hand);
    CountJacks(hand);
    hand.trumpSuit = uint8_t(trumpSuit);
}

TEST(SkatClaim, TheDeclarersCardsAreSecureWhereNoDefenderCardCanBeatThem) {
    // Clubs are trumps in the first four rows. In the second, the ten of hearts beats the king, so
    // suit 1 is named. In the fourth, jack and ace draw only two of the defender's three clubs,
    // and the ten is left to beat the seven, which names suit 3. In the fifth, the spade jack
    // beats the heart jack, hence 28.
    const ClaimRow rows[] = {
        {"side-suit masters", 0x0008, "HA HT HK", "H7 H8 S7", "H9 HQ D7", "", true, -1},
        {"a missing ten in a side suit", 0x0008, "HA HK H7", "HT H8 S7", "H9 HQ D7", "", false, 1},
        {"trump-suit masters behind the last jack", 0x0008, "CJ CA CT", "C7 C8 C9", "H9 HQ D7", "SJ HJ DJ", true, -1},
        {"a defender with more trumps than the masters", 0x0008, "CJ CA C7", "CT C8 C9", "H9 HQ D7", "SJ HJ DJ",
         false, 3},
        {"grand: the suits pass, the jacks fail", kCodeGrand, "CJ HJ HA", "SJ H7 H8", "DJ S7 S8", "", false, 28},
        {"grand: every jack out is below the declarer's", kCodeGrand, "CJ SJ HA", "HJ H7 H8", "D9 S7 S8", "DJ", true,
         -1},
    };
    for (const ClaimRow& row : rows) {
        SkatTable t;
        SkatSessionRecord& r = t.session.Record();
        SkatAnalysis& a = t.session.Analysis();
        r.gameCode = int16_t(row.code);
        r.gameRunning = 1;
        const int trumpSuit = row.code == kCodeGrand ? kGrandTrumpSuit : TrumpSuitOfCode(row.code);
        a.playKind = uint8_t(row.code == kCodeGrand ? kFamilyGrand : kFamilySuit);
        a.declarer = 0;
        a.leader = 0;
        a.trickNumber = 8;
        LoadHand(a.working, row.declarer, trumpSuit);
        // The declarer's hand is needed twice, as the working hand and as the hand of seat 0.
        a.seats[0] = a.working;
        LoadHand(a.seats[1], row.first, trumpSuit);
        LoadHand(a.seats[2], row.second, trumpSuit);
        // Cards out of play have to be marked as gone: the third row is secure only because the
        // three other jacks can no longer beat the club ace and ten.
        for (int card : SkatCards(row.played))
            MarkCardGone(a, ToAnalysisCard(card));
        // Taken after the whole setup, so the byte comparison below sees only what the claim check
        // itself changes.
        const SkatAnalysis before = a;
        int out = -1;
        EXPECT_EQ(t.session.CheckClaimSecure(out), row.secure) << row.what;
        EXPECT_EQ(out, row.out) << row.what;
        EXPECT_EQ(std::memcmp(&before, &a, sizeof a), 0) << row.what;
    }
}

// A null game declared by seat 1: seat 0 leads the diamond seven, which the
// declarer must take with its only diamond, the ace.
struct NullClaim {
    NullClaim() {
        t.Deal(SkatDeal("D7 D8 D9 DT DJ DQ DK HA SA CA", "DA H7 H8 H9 S7 S8 S9 C7 C8 C9",
                        "HT HJ HQ HK ST SJ SQ SK CT CJ", "CQ CK"));
        t.session.SetComputerSeats(false, false, false);
        // 23 is the value of a plain null game, so the declaration covers the bid.
        t.session.SetCurrentBid(23);
        t.session.SetDeclarer(1, false);
        // The two cards laid away are the ones dealt to the skat, so seat 1 keeps its ten cards
        // and the ace stays its only diamond.
        EXPECT_TRUE(t.session.DeclareGame(kCodeNull, SkatCard("CQ"), SkatCard("CK")));
        t.session.BeginCardPlay(true);
        // One card is down and two are to come: seat 1 must follow with the ace, and seat 2 holds
        // no diamond, so no choice of cards can change who wins.
        EXPECT_TRUE(t.session.PlaySeatCard(SkatCard("D7"), 0));
    }
    SkatTable t;
};

// The whole game, as a claim's play-outs must leave it.
struct GameState {
    // Copies everything by value, the engine block included, because a reference would follow the
    // changes it is meant to reveal.
    explicit GameState(SkatSession& s)
        : analysis(s.Analysis()), record(s.Record()), engine(s.Player()->Block()), histories(ChoiceHistories(s)) {}
    void ExpectSame(SkatSession& s) const {
        EXPECT_EQ(std::memcmp(&analysis, &s.Analysis(), sizeof analysis), 0);
        EXPECT_EQ(std::memcmp(&record, &s.Record(), sizeof record), 0);
        EXPECT_EQ(std::memcmp(&engine, &s.Player()->Block(), sizeof engine), 0);
        // A game file keeps the histories: they hold only the cards played.
        EXPECT_EQ(ChoiceHistories(s), histories);
    }
    SkatAnalysis analysis;
    SkatSessionRecord record;
    EngineBlock engine;
    std::vector<uint8_t> histories;
};

TEST(SkatClaim, ANullTrickTheDeclarerWinsIsNotSecureWhereverTheDeclarerSits) {
    ScopedRecordingAlerts alerts;
    NullClaim game;
    SkatSession& s = game.t.session;
    const GameState before(s);
    int out = -1;
    EXPECT_FALSE(s.CheckClaimSecure(out));
    EXPECT_EQ(out, -1);  // no suit is named
    // Compared after each call, so a failure shows which of the two play-outs left something
    // behind.
    before.ExpectSame(s);
    // The play-out of the rest: the declarer takes the diamond trick.
    EXPECT_TRUE(s.SimulateRestOfSkatGame());
    before.ExpectSame(s);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST(SkatClaim, WithoutMemoryForItsSnapshotAPlayOutPlaysNothingAndTheClaimIsNotSecure) {
    ScopedRecordingAlerts alerts;
    NullClaim game;
    SkatSession& s = game.t.session;
    const GameState before(s);
    std::vector<Handle> filler;
    // Takes one-byte handles until none is left, so the play-out cannot get memory for its
    // snapshot. The state to compare with was saved before this.
    for (Handle h = NewHandle(1); h != nullptr; h = NewHandle(1))
        filler.push_back(h);
    int out = -1;
    // Both answers are kept in variables, so the handles can be given back before the expectations
    // run.
    const bool secure = s.CheckClaimSecure(out);
    const bool rest = s.SimulateRestOfSkatGame();
    for (Handle h : filler)
        DisposeHandle(h);
    EXPECT_FALSE(secure);
    // True is also the answer when the declarer does take a trick, so lack of memory counts
    // against a null claim instead of granting it.
    EXPECT_TRUE(rest);
    before.ExpectSame(s);
}

TEST(SkatClaim, ATrumpTrickTheDeclarerLosesNamesTheLedSuitOrTheJacksAndLeavesTheGameAsItWas) {
    struct Row {
        const char* declarer;
        const char* first;
        const char* led;  // by the declarer, seat 0, in a grand
        int out;
    };
    // The out values are those of the table test above: 2 is spades, the suit led, while a jack
    // belongs to the trumps and gives 28 whatever suit it shows. In the second row the club jack
    // is that defender's only trump, so it must be played on the diamond jack.
    const Row rows[] = {
        // Any spade of the defenders beats the seven.
        {"CJ SJ HJ DJ CA CT C9 HA HT S7", "C8 C7 CK CQ H9 H8 H7 HK SA S8", "S7", 2},
        // The club jack beats the diamond jack.
        {"SJ HJ DJ CA CT C9 HA HT S7 S8", "C8 C7 CK CQ H9 H8 H7 HK SA CJ", "DJ", 28},
    };
    for (const Row& row : rows) {
        ScopedRecordingAlerts alerts;
        SkatTable t;
        t.Deal(SkatDeal(row.declarer, row.first, "HQ ST SK SQ S9 DA DT DK DQ D9", "D7 D8"));
        // Lays away the same two cards that were dealt to the skat, so the declarer plays the ten
        // cards of the row.
        ASSERT_TRUE(t.HumanDeclares(kCodeGrand, "D7 D8"));
        t.session.BeginCardPlay(true);
        ASSERT_TRUE(t.session.PlaySeatCard(SkatCard(row.led), 0));
        SkatSession& s = t.session;
        const GameState before(s);
        // Asked with only the declarer's own card on the table, so the answer depends on playing
        // out the two defenders' cards; the game must then be back at the same point.
        EXPECT_TRUE(s.DeclarerLosesCurrentTrick()) << row.led;
        before.ExpectSame(s);
        int out = -1;
        EXPECT_FALSE(s.CheckClaimSecure(out)) << row.led;
        EXPECT_EQ(out, row.out);
        before.ExpectSame(s);
        EXPECT_TRUE(alerts.sink.alerts.empty()) << row.led;
    }
}

TEST(SkatClaim, TheNoteNamesTheSuitOrTheJacksAndNothingElse) {
    struct Row {
        bool secure;
        bool null;
        int out;
        std::string text;
        std::string name;
    };
    // A secure claim ignores out, and a failed null claim names no suit even when out is 3.
    // Otherwise only 0 to 3 and 28 have a name: 4 and 27 probe the edges of those ranges, -1 is
    // the value for no suit, and 300 lies beyond a byte.
    const Row rows[] = {
        {true, false, 2, "Okay, the remaining cards are yours.", ""},
        {true, true, -1, "Okay, you take no more tricks.", ""},
        {false, true, 3, "Your cards are not secure. Let's play on!", ""},
        {false, false, 0, "Your cards are not secure in ^1.  Let's play on!", "Diamonds"},
        {false, false, 3, "Your cards are not secure in ^1.  Let's play on!", "Clubs"},
        {false, false, 28, "Your cards are not secure in ^1.  Let's play on!", "the Jacks"},
        {false, false, 4, "Your cards are not secure. Let's play on!", ""},
        {false, false, 27, "Your cards are not secure. Let's play on!", ""},
        {false, false, -1, "Your cards are not secure. Let's play on!", ""},
        {false, false, 300, "Your cards are not secure. Let's play on!", ""},
    };
    EXPECT_EQ(IndString(kCardNameList, kClaimQuestion), "Are your remaining cards really secure?");
    for (const Row& row : rows) {
        const ClaimNote note = ClaimNoteFor(row.secure, row.null, row.out);
        EXPECT_EQ(IndString(kCardNameList, note.item), row.text) << row.out;
        // Item 0 means that the note has no name to put in place of ^1, so the string list is not
        // asked for it.
        EXPECT_EQ(note.nameItem == 0 ? std::string() : IndString(kCardNameList, note.nameItem), row.name) << row.out;
    }
}

TEST(SkatClaim, AFailedClaimInRamschGivesTheClaimerThePointsOpenAtTheClaim) {
    // The game goes back to the claim: the claimer takes what was still
    // open then, the others keep what they had; with the skat that is 120.
    ScopedRecordingAlerts alerts;
    SkatTable t;
    // A fixed seed deals the same 60 games on each run, which the count of failed claims at the
    // end relies on.
    SeedRandom(3);
    int failed = 0;
    for (int game = 0; game < 60; ++game) {
        SCOPED_TRACE(game);
        t.session.SetComputerSeats(true, true, true);
        t.session.NewGame(false);
        // Skips the bidding: with kAllPassed as declarer, DeclareGame with code -1 yields a
        // Ramsch, as the check of playKind confirms.
        t.session.SetDeclarer(kAllPassed, false);
        ASSERT_TRUE(t.session.DeclareGame(-1, 0, 0));
        ASSERT_EQ(t.session.Analysis().playKind, kFamilyRamsch);
        // Seat 0 becomes live only after the declaration, so that it can be the one to claim.
        t.session.SetComputerSeats(false, true, true);
        int atClaim[3] = {}, open = 0;
        for (int trick = 1; trick <= 10 && !t.session.IsGameOver(); ++trick) {
            if (trick == 3) {
                const SkatAnalysis& a = t.session.Analysis();
                std::copy(a.points, a.points + 3, atClaim);
                // Two tricks are complete here. If they gave the seats 4, 11 and 0 points, 105 are
                // still open, and a failed claim must leave seat 0 with 109 and the others with 11
                // and 0.
                open = 120 - atClaim[0] - atClaim[1] - atClaim[2];
                t.session.SetPendingValue(false, 0);
            }
            for (int i = 0; i < 3; ++i)
                PlaySkatTurn(t.session, t.SeatToPlay());
            t.session.EndTrick();
        }
        const SkatAnalysis& a = t.session.Analysis();
        // Counts a claim as failed only if it is no longer pending and the game has run past its
        // tenth trick. Games that ended otherwise are not judged.
        if (t.session.Record().claim.pending == 0 && a.trickNumber == 11 && open > 0) {
            ++failed;
            EXPECT_EQ(a.points[0], atClaim[0] + open);
            EXPECT_EQ(a.points[1], atClaim[1]);
            EXPECT_EQ(a.points[2], atClaim[2]);
        }
        t.session.ScoreGame(0, 0);
        t.session.GameFinished();
    }
    // Guards against an empty test: the checks on the points run only for failed claims, so more
    // than ten of them have to occur.
    EXPECT_GT(failed, 10);
}

}  // namespace
