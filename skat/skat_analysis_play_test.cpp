// The analysis engine's card play: every choice one legal card of the mover's
// hand with a reason, over random games of every family and part, and the
// rules' main paths on positions worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "skat/skat_analysis.h"
#include "skat/skat_analysis_play.h"
#include "skat/skat_bidding.h"
#include "skat/skat_session.h"
#include "skat/testing/skat_cards_notation.h"
#include "skat/testing/skat_table.h"
#include "toolbox/random.h"
#include "toolbox/string_lists.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// ---- Over random games ----

struct Family {
    const char* name;
    int code;  // -1: a Ramsch
};

// The first entry also serves the test of an unknown kind, which starts it normally and then
// overwrites the kind. The names appear just in the failure traces.
const Family kFamilies[] = {
    {"suit game", 0x0008}, {"suit game in hearts", 0x0002}, {"grand", kCodeGrand},
    {"null", kCodeNull},   {"null ouvert", kCodeNullOuvert}, {"Ramsch", -1},
};

// Starts a game of the family with the seat given as the declarer; every
// seat is a computer seat of the style given.
bool StartGame(SkatTable& t, const Family& family, int declarer, int style) {
    // The seats become computer seats only after DeclareGame has succeeded. On false the table is
    // left half set up, and the callers drop it or fail.
    t.session.NewGame(false);
    for (int seat = 0; seat < 3; ++seat)
        t.session.SetSeatStyle(style, seat);
    t.session.SetComputerSeats(false, false, false);
    if (family.code < 0) {
        // A Ramsch has no declarer, so the declarer argument is ignored and the record is told
        // that all seats passed.
        t.session.SetCurrentBid(kNoBid);
        t.session.SetDeclarer(kAllPassed, false);
        if (!t.session.DeclareGame(-1, 0, 0))
            return false;
    } else {
        t.session.SetCurrentBid(18);
        t.session.SetDeclarer(declarer, false);
        // Places 30 and 31 follow the three hands of ten, so the two cards handed over as laid
        // away are the ones dealt to the skat.
        if (!t.session.DeclareGame(family.code, t.session.Record().deck[30], t.session.Record().deck[31]))
            return false;
    }
    t.session.SetComputerSeats(true, true, true);
    return true;
}

// Plays whole games and checks each computer card three ways: it is among the legal cards, the
// alternative turn on a copy picks the same one, and booking that card by hand on a second copy
// ends in the same bytes. The copies have to be taken before ComputerSeatAct changes the game.
TEST(SkatAnalysisPlay, EveryChoiceIsOneLegalCardOfTheMoversHandWithItsReason) {
    ScopedRecordingAlerts alerts;
    SeedRandom(2024);
    const int styles[] = {9, 12, 14, 18};
    int choices = 0;
    for (const Family& family : kFamilies) {
        for (int game = 0; game < 24; ++game) {
            SkatTable t;
            SkatTable shadow;
            const int declarer = game % 3;
            if (!StartGame(t, family, declarer, styles[game % 4]))
                continue;
            // The Ramsch code must be tested first: -1 has all bits set, so the test of the null
            // bits would take it for a null game.
            ASSERT_EQ(t.session.Analysis().playKind, family.code == -1 ? kFamilyRamsch
                                                     : family.code == kCodeGrand ? kFamilyGrand
                                                     : (family.code & kCodeNullBits) != 0 ? kFamilyNull
                                                                                            : kFamilySuit);
            // A game can end before the tenth trick, for instance a null game whose declarer takes
            // a trick, so the loop asks for the end as well as counting.
            for (int trick = 0; trick < 10 && !t.session.IsGameOver(); ++trick) {
                t.session.BeginCardPlay(true);
                for (int k = 0; k < 3; ++k) {
                    const int seat = t.SeatToPlay();
                    SCOPED_TRACE(std::string(family.name) + " game " + std::to_string(game) + " trick " +
                                 std::to_string(trick + 1) + " seat " + std::to_string(seat));
                    uint8_t legal[10];
                    const int n = t.session.LegalCards(seat, legal);
                    ASSERT_GT(n, 0);
                    // The alternative turn, on a copy of the game, chooses the same card.
                    shadow.session.Record() = t.session.Record();
                    // The shadow table is reused through the game, so both records are overwritten
                    // at each turn; whatever the last alternative turn left in them is gone.
                    shadow.session.Analysis() = t.session.Analysis();
                    ASSERT_TRUE(shadow.session.ComputerSeatActAlt(seat));
                    const int alternative = shadow.session.GetTrickCardOfSeat(seat);
                    // The same game books the card as one delivered for the seat.
                    SkatTable booked;
                    booked.session.Record() = t.session.Record();
                    booked.session.Analysis() = t.session.Analysis();
                    // The player's block is copied here but not for the shadow, because this
                    // copy's block is compared byte for byte further down, while the shadow is
                    // asked just for its card.
                    booked.session.Player()->Block() = t.session.Player()->Block();
                    ASSERT_TRUE(t.session.ComputerSeatAct(seat));
                    const int card = t.session.GetTrickCardOfSeat(seat);
                    ++choices;
                    EXPECT_NE(std::find(legal, legal + n, card), legal + n) << "card " << card;
                    EXPECT_EQ(alternative, card);
                    const int reason = t.session.LastCardReason();
                    EXPECT_FALSE(IndString(kChoiceReasonList, reason).empty()) << "reason " << reason;
                    EXPECT_NE(reason, kSkatFallbackReason);
                    // The choice changed nothing but what the card changes, and
                    // what the rules keep for later turns.
                    ASSERT_TRUE(booked.session.PlaySeatCard(card, seat));
                    // This is a reference, so the assignments below alter the booked table itself.
                    // They carry over the fields a rule may set while choosing, which PlaySeatCard
                    // is not expected to write. A rule that keeps a further field needs it added
                    // here, or the comparison of the whole record fails.
                    SkatAnalysis& expected = booked.session.Analysis();
                    const SkatAnalysis& played = t.session.Analysis();
                    expected.schmier = played.schmier;
                    expected.nullLeadSuit = played.nullLeadSuit;
                    expected.seats[seat].trumpSuit = played.seats[seat].trumpSuit;
                    expected.signalSuit = played.signalSuit;
                    EXPECT_EQ(std::memcmp(&expected, &played, sizeof played), 0);
                    EXPECT_EQ(std::memcmp(&booked.session.Record(), &t.session.Record(), sizeof(SkatSessionRecord)), 0);
                    EXPECT_EQ(std::memcmp(&booked.session.Player()->Block(), &t.session.Player()->Block(),
                                          sizeof(EngineBlock)),
                              0);
                }
                t.session.EndTrick();
            }
            EXPECT_TRUE(t.session.IsGameOver());
        }
    }
    // Six families of 24 games could give at most 144 * 30 = 4320 choices. The floor catches a run
    // in which many games failed to start and were skipped, which would otherwise pass with little
    // checked.
    EXPECT_GT(choices, 1000);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// The engine player's cards of a seat, in session order and sorted.
std::vector<int> EngineHand(const SkatTable& t, int seat) {
    std::vector<int> cards;
    // A zero is an empty place. The rest are turned into session numbers, so that the list can be
    // compared directly with SessionHand.
    for (uint8_t card : t.session.Player()->Seat(seat).hand)
        if (card != 0)
            cards.push_back(EngineToSessionCard(card));
    std::sort(cards.begin(), cards.end());
    return cards;
}

std::vector<int> SessionHand(const SkatTable& t, int seat) {
    std::vector<int> cards;
    for (int i = 0; i < 10; ++i) {
        // Each seat has ten places in the deck, so seat 2 reads 20 to 29. Both zero and
        // kEmptyPlace count as no card; sorting then makes the list independent of where the cards
        // lie.
        const int card = t.session.Record().deck[seat * 10 + i];
        if (card != 0 && card != kEmptyPlace)
            cards.push_back(card);
    }
    std::sort(cards.begin(), cards.end());
    return cards;
}

// The seat's card, asked in the plain or the alternative way, comes from the engine chain.
bool AsksTheEngine(const SkatTable& t, int seat, bool alt) {
    const SkatAnalysis& a = t.session.Analysis();
    // In a Ramsch the declarer field gives no seat a special role, so a seat that happens to match
    // it is still asked for as a non-declarer.
    const bool declarer = seat == a.declarer && a.playKind != kFamilyRamsch;
    return CardRoutineFor(a.playKind, declarer, t.session.SeatStyle(seat), alt) == SkatCardRoutine::Engine;
}

// The card the engine chain chooses for the seat, asked of the player
// directly: exactly one card, in the seat's hand, legal, with a reason that
// has its text; the choice leaves the hands, the tricks and every view of
// the cards seen as they were.
int ChainChoice(SkatTable& t, int seat) {
    // The choice runs on the game's own player, not on a copy, so the block, the fields and the
    // engine state are saved first. The last two are put back at the end; the block copy is what
    // the comparisons are made against.
    SkatPlayer& p = *t.session.Player();
    const EngineBlock before = p.Block();
    const SkatPlayerFields fieldsBefore = p.fields;
    EngineState kept;
    p.CopyState(kept);
    p.SelectActingSeat(seat);
    p.BeginCardChoice();
    p.PlayComputerCard(seat);
    // The card, its index and its reason are read before EndCardChoice, because trickCards is
    // expected to be back at its old content after that call.
    const int card = p.Block().trickCards[seat];
    const int index = p.Live().proposedIndex;
    const int reason = p.Live().proposedReason;
    p.EndCardChoice(seat);
    const EngineBlock& after = p.Block();
    EXPECT_TRUE(IsCard(card));
    // The range is tested before the index is used, so an index that was not set fails the check
    // and does not read outside the hand. The hand is the one saved before the choice.
    EXPECT_TRUE(index >= 0 && index < kHandPlaces && before.seats[seat].hand[index] == card) << "index " << index;
    EXPECT_TRUE(p.CanPlayCard(seat, card)) << "card " << card;
    EXPECT_FALSE(IndString(kChoiceReasonList, reason).empty()) << "reason " << reason;
    EXPECT_NE(reason, kHumanReason);
    for (int other = 0; other < 3; ++other)
        EXPECT_EQ(std::memcmp(before.seats[other].hand, after.seats[other].hand, sizeof after.seats[other].hand), 0);
    EXPECT_EQ(std::memcmp(before.seenMasks, after.seenMasks, sizeof after.seenMasks), 0);
    EXPECT_EQ(std::memcmp(before.trickCards, after.trickCards, sizeof after.trickCards), 0);
    EXPECT_EQ(std::memcmp(before.tricks, after.tricks, sizeof after.tricks), 0);
    EXPECT_EQ(std::memcmp(before.playedByGroup, after.playedByGroup, sizeof after.playedByGroup), 0);
    EXPECT_EQ(std::memcmp(before.holdingMarks, after.holdingMarks, sizeof after.holdingMarks), 0);
    EXPECT_EQ(std::memcmp(before.cardPoints, after.cardPoints, sizeof after.cardPoints), 0);
    EXPECT_EQ(std::memcmp(fieldsBefore.declarerSeenMasks, p.fields.declarerSeenMasks,
                          sizeof p.fields.declarerSeenMasks),
              0);
    // Without this the real turn that follows would start from a state the trial had touched, and
    // its card could not fairly be compared with the one returned here. The fields are restored
    // separately from the engine state.
    p.RestoreState(kept);
    p.fields = fieldsBefore;
    // The result is in session numbers, with 0 for a choice that gave no card.
    return IsCard(card) ? EngineToSessionCard(card) : 0;
}

// Asks the engine chain directly before each turn, then lets the seat act and expects the same
// card. After each card and trick it also checks that the player's own hands, trick, winner and
// trick number agree with the session's, since later choices build on them.
TEST(SkatAnalysisPlay, TheEngineChainsSeatsPlayALegalCardWithItsReasonAndTheEngineFollowsEveryTrick) {
    ScopedRecordingAlerts alerts;
    SeedRandom(2031);
    // The styles whose suit games, grands and Ramsch go to the engine chain;
    // its null games are the analysis engine's, and the engine follows them too.
    const int styles[] = {19, 24, 29};
    int choices = 0, declarerChoices = 0, defenderChoices = 0;
    for (const Family& family : kFamilies) {
        // Declarer and style both follow game % 3, so style 19 goes with seat 0, 24 with seat 1
        // and 29 with seat 2; nine games try each pair three times in a family.
        for (int game = 0; game < 9; ++game) {
            SkatTable t;
            if (!StartGame(t, family, game % 3, styles[game % 3]))
                continue;
            for (int trick = 0; trick < 10 && !t.session.IsGameOver(); ++trick) {
                t.session.BeginCardPlay(true);
                for (int k = 0; k < 3; ++k) {
                    const int seat = t.SeatToPlay();
                    SCOPED_TRACE(std::string(family.name) + " game " + std::to_string(game) + " trick " +
                                 std::to_string(trick + 1) + " seat " + std::to_string(seat));
                    uint8_t legal[10];
                    const int n = t.session.LegalCards(seat, legal);
                    ASSERT_GT(n, 0);
                    // This feeds just the two counters. Ramsch seats have it false and are
                    // therefore counted among the defender choices.
                    const bool declarer = family.code >= 0 && seat == t.session.Analysis().declarer &&
                                          t.session.Analysis().playKind != kFamilyNull;
                    const bool plainChain = AsksTheEngine(t, seat, false), altChain = AsksTheEngine(t, seat, true);
                    int chosen = 0, alternative = 0;
                    // The chain is asked while the card is still unplayed. ChainChoice restores
                    // the player, so the shadow copied next and the real turn both start from the
                    // same state.
                    if (plainChain || altChain)
                        chosen = ChainChoice(t, seat);
                    if (altChain) {
                        SkatTable shadow;
                        shadow.session.Record() = t.session.Record();
                        shadow.session.Analysis() = t.session.Analysis();
                        // Unlike the shadow of the first test, this one needs the player's block
                        // and fields too, because the engine chain chooses from the player's own
                        // view of the game.
                        shadow.session.Player()->Block() = t.session.Player()->Block();
                        shadow.session.Player()->fields = t.session.Player()->fields;
                        ASSERT_TRUE(shadow.session.ComputerSeatActAlt(seat));
                        alternative = shadow.session.GetTrickCardOfSeat(seat);
                    }
                    // The counter is taken before the turn, so a substitute card is noticed even
                    // when it happens to be legal and to equal the expected one.
                    const long fallbacks = t.session.FallbackCards();
                    ASSERT_TRUE(t.session.ComputerSeatAct(seat));
                    const int card = t.session.GetTrickCardOfSeat(seat);
                    ++choices;
                    EXPECT_NE(std::find(legal, legal + n, card), legal + n) << "card " << card;
                    const int reason = t.session.LastCardReason();
                    EXPECT_FALSE(IndString(kChoiceReasonList, reason).empty()) << "reason " << reason;
                    EXPECT_EQ(t.session.FallbackCards(), fallbacks);
                    // The card is the chain's own, whichever way the engine chain is asked; a
                    // grand defender is asked only in the alternative way.
                    if (plainChain) {
                        EXPECT_EQ(card, chosen);
                        ++(declarer ? declarerChoices : defenderChoices);
                    }
                    if (altChain) {
                        EXPECT_EQ(alternative, chosen);
                    }
                    // The player must have taken in the card whichever rules chose it. Its trick
                    // uses engine numbers, so the session card is converted for the comparison.
                    EXPECT_EQ(t.session.Player()->Block().trickCards[seat], SessionToEngineCard(card));
                    EXPECT_EQ(EngineHand(t, seat), SessionHand(t, seat));
                }
                t.session.EndTrick();
                // EndTrick has already moved the lead, so leader now names the seat that won the
                // trick just finished.
                const int winner = t.session.Analysis().leader;  // the session's winner
                const EngineBlock& b = t.session.Player()->Block();
                // These two stop the test at once, as the remaining tricks would be meaningless
                // with session and engine out of step.
                ASSERT_EQ(b.trickNumber, t.session.Analysis().trickNumber);
                ASSERT_EQ(b.trickLeader, winner);
                EXPECT_EQ(b.tricks[trick].winner, winner);
            }
            // The points the engine booked are the points the session booked.
            const EngineBlock& b = t.session.Player()->Block();
            const SkatAnalysis& a = t.session.Analysis();
            // A Ramsch keeps points by seat on both sides. Otherwise points[0] is the declarer's
            // total whichever seat declares, and it includes the skat, which the engine keeps
            // apart in skatPoints.
            if (a.playKind == kFamilyRamsch) {
                for (int seat = 0; seat < 3; ++seat)
                    EXPECT_EQ(b.cardPoints[seat], a.points[seat]) << seat;
            } else if (a.trickNumber == 11) {
                const int d = a.declarer;
                EXPECT_EQ(b.cardPoints[d] + t.session.Player()->fields.skatPoints, a.points[0]);
            }
        }
    }
    EXPECT_GT(choices, 400);
    // Two suit games and a grand of nine games each give at most 3 * 9 * 10 = 270 declarer cards,
    // so the floor leaves room for skipped games but not for a chain that is hardly asked.
    EXPECT_GT(declarerChoices, 100);
    EXPECT_GT(defenderChoices, 150);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST(SkatAnalysisPlay, AGameOfNoKnownFamilyStillGetsTheLowestLegalCardAndSaysSo) {
    ScopedRecordingAlerts alerts;
    SeedRandom(5);
    SkatTable t;
    ASSERT_TRUE(StartGame(t, kFamilies[0], 1, 9));
    // The kind is overwritten after a normal start, so the cards and seats are valid and just the
    // choice of rules has nothing to go by.
    t.session.Analysis().playKind = 7;
    const int seat = t.SeatToPlay();
    uint8_t legal[10];
    const int n = t.session.LegalCards(seat, legal);
    // The first seat to play leads from a full hand, so all ten cards are legal and the minimum
    // below is the lowest card it holds, by session number.
    ASSERT_EQ(n, 10);
    ASSERT_TRUE(t.session.ComputerSeatAct(seat));
    EXPECT_EQ(t.session.GetTrickCardOfSeat(seat), *std::min_element(legal, legal + n));
    EXPECT_EQ(t.session.LastCardReason(), kSkatFallbackReason);
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_NE(alerts.sink.alerts[0].text.find("Skat kind"), std::string::npos);
}

// ---- Positions worked out by hand ----

// An analysis record at a moment of a game: the hands, the cards gone and the
// trick, in the record's order (session order in a null game).
struct Position {
    Position(int kind, int trumpSuit, int declarer) {
        a.playKind = uint8_t(kind);
        a.declarer = uint8_t(declarer);
        a.working.trumpSuit = uint8_t(trumpSuit);
        a.trickNumber = 1;
        // Suits run from 0 to 3, so neither 7 nor 255 names one.
        a.nullLeadSuit = 7;
        a.signalSuit = 255;
    }
    int Code(std::string_view name) const {
        const int card = SkatCard(name);
        return a.playKind == kFamilyNull ? card : ToAnalysisCard(card);
    }
    void Hand(SkatHandRecord& hand, const char* names) {
        // The trump suit outlives the reset because the player classes read it from the working
        // hand. The flags do not, so a test sets them after filling that same hand.
        const int trumpSuit = hand.trumpSuit;
        hand = SkatHandRecord{};
        hand.trumpSuit = uint8_t(trumpSuit);
        // Cards start at place 2, as CardAt expects, and names beyond the last place are dropped
        // silently. Sorting and counting must follow, because suits are found by adding up the
        // counts.
        int place = 2;
        for (int card : SkatCards(names))
            if (place < int(std::size(hand.places)))
                hand.places[place++] = uint8_t(a.playKind == kFamilyNull ? card : ToAnalysisCard(card));
        SortHand(hand);
        CountAcesAndTens(hand);
        CountJacks(hand);
    }
    // Cards out of play: as the declarer knows them, and the played ones publicly.
    void Gone(const char* names, bool played = true) {
        for (int card : SkatCards(names)) {
            const int code = a.playKind == kFamilyNull ? card : ToAnalysisCard(card);
            // The tables are indexed by rank and have one bit per suit. In analysis order the
            // heart jack is rank 0 of suit 1, so entry 0 gains the value 2 and the jack count
            // rises by one. Naming a jack twice sets the bit once but counts it twice.
            const auto bit = uint8_t(1 << SkatSuitOf(code));
            a.declarerGone[LowBits(code)] |= bit;
            a.declarerJacksGone = uint8_t(a.declarerJacksGone + (LowBits(code) == 0 ? 1 : 0));
            if (played) {
                a.publicGone[LowBits(code)] |= bit;
                a.publicJacksGone = uint8_t(a.publicJacksGone + (LowBits(code) == 0 ? 1 : 0));
            }
        }
    }
    // A trick card is also booked as gone, so it must not be listed in a separate call to Gone. In
    // a null game it is stored in both orders, since the hand keeps session numbers.
    void Trick(int seat, const char* name) {
        const int card = SkatCard(name);
        a.trick[seat] = uint8_t(ToAnalysisCard(card));
        if (a.playKind == kFamilyNull)
            a.trickInHandOrder[seat] = uint8_t(card);
        Gone(name);
    }
    // The card the seat plays, by name.
    std::string Play(int (*routine)(SkatAnalysis&), int seat) {
        a.seatToMove = uint8_t(seat);
        reason = routine(a);
        // The card is read back from the array that matches the hand's order and turned into a
        // session number, which the two strings then index by suit and rank: suit 1 with rank 0
        // gives HA.
        const int card = a.playKind == kFamilyNull ? a.trickInHandOrder[seat] : FromAnalysisCard(a.trick[seat]);
        static const char suits[] = "DHSC";
        static const char ranks[] = "A789TJQK";
        if (card == 0)
            return "none";
        return std::string{suits[SkatSuitOf(card)], ranks[LowBits(card)]};
    }
    SkatAnalysis a{};
    int reason = 0;
};

int SuitDefender(SkatAnalysis& a) { return PlaySuitGameAsDefender(a); }
int GrandDefender(SkatAnalysis& a) { return PlayGrandAsDefender(a); }

TEST(SkatAnalysisPlay, AGrandDeclarerWithFourJacksLeadsItsSuitsAndALowJackOnlyAtTheEnd) {
    struct Row {
        int trick;
        const char* hand;
        const char* card;
    };
    const Row rows[] = {
        {1, "CJ SJ HJ DJ CA CT C9 HA HK S7", "HA"},  // an ace on top, hearts before clubs
        {5, "CJ SJ HJ DJ S7 S8", "S7"},              // no winner anywhere: the last side suit's lowest
        {6, "CJ SJ HJ DJ S7", "DJ"},                 // every card but one a jack
    };
    for (const Row& row : rows) {
        Position p(kFamilyGrand, kGrandTrumpSuit, 0);
        p.a.trickNumber = uint8_t(row.trick);
        p.a.leader = 0;
        p.Hand(p.a.working, row.hand);
        // With played false just the declarer's table learns of these cards; the public one still
        // counts them as out.
        p.Gone("D7 D8", false);  // laid away
        EXPECT_EQ(p.Play(PlayGrandAsDeclarer, 0), row.card) << row.hand;
    }
}

// The totals in the rows add the king's 4 and the queen's 3 on the table but not the ace's own 11:
// 45 + 7 = 52 takes, 53 + 7 = 60 still takes, and 54 + 7 = 61 is already a win. The heart ten is
// in neither the hand nor the cards gone, so it counts as outstanding.
TEST(SkatAnalysisPlay, ASuitDeclarerLastTakesWithItsAceAgainstAnOutstandingTenOnlyAtFiftyToSixty) {
    struct Row {
        int points;
        int flags;
        const char* card;
    };
    const Row rows[] = {
        {30, kFlagSuit, "H7"},                  // 37 with the trick: too few to matter
        {45, kFlagSuit, "HA"},                  // 52
        {53, kFlagSuit, "HA"},                  // 60
        {54, kFlagSuit, "H7"},                  // 61: won already
        {45, kFlagSuit | kFlagSchwarz, "H7"},   // Schwarz announced
    };
    for (const Row& row : rows) {
        // Clubs are trumps and all but the club jack are gone; the seat after
        // the declarer led the heart king, the other defender gave the queen.
        Position p(kFamilySuit, 3, 0);
        p.a.trickNumber = 8;
        p.a.leader = 1;
        p.a.points[0] = uint8_t(row.points);
        p.Hand(p.a.working, "CJ HA H7");
        // The flags come after Hand, which has just cleared them along with the rest of the
        // working record.
        p.a.working.flags = uint8_t(row.flags);
        p.Gone("SJ HJ DJ C7 C8 C9 CQ CK CT CA");
        p.Trick(1, "HK");
        p.Trick(2, "HQ");
        EXPECT_EQ(p.Play(PlaySuitGameAsDeclarer, 0), row.card) << row.points;
    }
}

// The reasons 57, 20, 47 and 37 are kReasonIntoVoid, kReasonTake, kReasonGiveUp and kReasonSmear.
// In the last row seat 0 leads the ace, the declarer in seat 1 follows low and the mover is last,
// so its ten surely goes to the partner.
TEST(SkatAnalysisPlay, DefendersLeadFollowAndGiveTheirPartnerPoints) {
    struct Row {
        const char* what;
        int kind;
        int trumpSuit;
        int declarer;
        int leader;
        const char* hand;
        const char* gone;
        // Indexed by seat, not by order of play; a null pointer is a seat that has not played yet.
        const char* trick[3];
        int declarerVoids;
        int mover;
        const char* card;
        int reason;
    };
    const Row rows[] = {
        {"grand lead, no jack out, into the declarer's void", kFamilyGrand, kGrandTrumpSuit, 1, 0,
         "CJ SJ HA HT H9 S8", "HJ DJ", {nullptr, nullptr, nullptr}, 1 << 1, 0, "HA", 57},
        {"second to the declarer's king with the ten", kFamilySuit, 3, 1, 1, "ST S8 S7 D9 DT H7", "",
         {nullptr, "SK", nullptr}, 0, 2, "ST", 20},
        {"second to the declarer's king without a higher card", kFamilySuit, 3, 1, 1, "S9 S8 S7 D9 DT H7", "",
         {nullptr, "SK", nullptr}, 0, 2, "S7", 47},
        {"void, the partner holds the trick: the bare ten", kFamilySuit, 3, 1, 0, "ST D9 D8 C7", "",
         {"HA", "H7", nullptr}, 0, 2, "ST", 37},
    };
    for (const Row& row : rows) {
        Position p(row.kind, row.trumpSuit, row.declarer);
        p.a.trickNumber = 5;
        p.a.leader = uint8_t(row.leader);
        // The game's flags sit in the working record although the hand under test is the mover's,
        // so filling the mover's hand afterwards leaves them alone.
        p.a.working.flags = uint8_t(row.kind == kFamilyGrand ? kFlagGrand : kFlagSuit);
        p.a.voids[row.declarer] = uint8_t(row.declarerVoids);
        p.Hand(p.a.mover, row.hand);
        p.Gone(row.gone);
        for (int seat = 0; seat < 3; ++seat)
            if (row.trick[seat] != nullptr)
                p.Trick(seat, row.trick[seat]);
        EXPECT_EQ(p.Play(row.kind == kFamilyGrand ? GrandDefender : SuitDefender, row.mover), row.card) << row.what;
        EXPECT_EQ(p.reason, row.reason) << row.what;
    }
}

TEST(SkatAnalysisPlay, TheNullDeclarerLeadsItsSingleEightAndThrowsFromItsUnsafeSuit) {
    struct Row {
        const char* hand;
        const char* led;  // by seat 1, the declarer second; none: the declarer leads
        const char* card;
    };
    const Row rows[] = {
        {"S8 H7 H9 HJ D7 DT DK DA C9 CQ", nullptr, "S8"},
        {"H7 H8 SK SA D7", "C7", "SA"},  // spades could be forced: its highest goes
        {"H7 H8 D7", "C7", "H8"},        // every suit safe: the highest card
    };
    for (const Row& row : rows) {
        Position p(kFamilyNull, kGrandTrumpSuit, 0);
        p.a.leader = uint8_t(row.led == nullptr ? 0 : 1);
        p.Hand(p.a.working, row.hand);
        if (row.led != nullptr)
            p.Trick(1, row.led);
        EXPECT_EQ(p.Play(PlayNullAsDeclarer, 0), row.card) << row.hand;
    }
}

// The first row has one heart and must play it, even though the king beats the nine. In the second
// the club jack already takes the trick, so the heart ace can go. The third has no plain card at
// all, so ThrowOff passes over all four suits and ends at its last line with the higher jack.
TEST(SkatAnalysisPlay, ARamschSeatFollowsWithItsOnlyCardDumpsBehindAJackAndThrowsItsTopJack) {
    struct Row {
        const char* hand;
        const char* second;  // seat 1's card after seat 0 led the heart nine; none: seat 1 moves
        const char* card;
    };
    const Row rows[] = {
        {"HK S7 S8 D9 CJ", nullptr, "HK"},
        {"H7 HQ HA S7", "CJ", "HA"},
        {"CJ DJ", nullptr, "CJ"},
    };
    for (const Row& row : rows) {
        Position p(kFamilyRamsch, kGrandTrumpSuit, 0);
        p.a.trickNumber = 6;
        p.a.leader = 0;
        // The Ramsch rules read the mover's hand, not the working one that the declarer tests
        // fill.
        p.Hand(p.a.mover, row.hand);
        p.Trick(0, "H9");
        if (row.second != nullptr)
            p.Trick(1, row.second);
        // With a second card on the table seat 2 moves and is last; without one seat 1 moves and
        // seat 2 is still to come.
        EXPECT_EQ(p.Play(PlayRamschTurn, row.second != nullptr ? 2 : 1), row.card) << row.hand;
    }
}

}  // namespace
