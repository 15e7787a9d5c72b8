// Extra-point cards and the last tricks: which of the fox and the club jack
// are in play, in the trick or in the acting seat's hand, whether they are
// settled, the rules that lead or keep them, and the trump play of the last
// three tricks. Also the small helpers every card-play rule shares.

#include <algorithm>

#include "engine/strategy_core.h"
#include "toolbox/alerts.h"

namespace {

constexpr int kExtraReason = 28;
constexpr int kHighestReason = 1;
constexpr int kSpadeJack = 20;

}  // namespace

// ---- Helpers of the card-play rules ----

int StrategyCore::CardAt(int seat, int index) const {
    // A bad seat or place answers kNoCard, so callers may pass -1 or a place beyond the hand.
    return IsSeat(seat) && index >= 0 && index < kHandPlaces ? block_.seats[seat].hand[index] : kNoCard;
}

int StrategyCore::TrumpPlaces(int seat, int places[kHandPlaces]) const {
    if (!IsSeat(seat))
        return 0;
    const SeatRecord& record = block_.seats[seat];
    const int first = FirstIndexOfGroup(seat, kTrumpGroup);
    // The clamp keeps first + k inside the hand, and max covers a negative first place.
    const int n = std::clamp<int>(record.groupCounts[kTrumpGroup], 0, kHandPlaces - std::max(first, 0));
    for (int k = 0; k < n; ++k)
        places[k] = first + k;
    // The hand is sorted weakest first, but not again when the sow (or the
    // super sow) is announced: those cards move to the top, in their order.
    if (SauAnnounced() && n > 1) {
        // Without a super sow this is kNoCard, which matches no trump held, so just the diamond
        // aces move up.
        const int superSow = SupersauAnnounced() ? SuperSowCard() : kNoCard;
        auto rank = [&](int place) {
            const int card = record.hand[place];
            return card == superSow ? 2 : card == kDiamondAce ? 1 : 0;
        };
        std::stable_sort(places, places + n, [&](int a, int b) { return rank(a) < rank(b); });
    }
#ifndef NDEBUG
    // Debug builds check that each trump is weaker than the next, twins excepted, since callers
    // take places[n - 1] as the strongest.
    for (int k = 1; k < n; ++k) {
        const int a = record.hand[places[k - 1]], b = record.hand[places[k]];
        if (a != b && StrongerTrump(a, b) != b)
            ReportProgrammingError("Trump order");
    }
#endif
    return n;
}

void StrategyCore::DrawPlan(int seat, int& sureTricks, int& tricks, int& ownTrumps, int& rounds) {
    // The seat to move has its plan kept with its suit summary.
    if (seat == block_.actingSeat && IsSeat(seat))
        SummariseSuitsWithPlan(block_.seats[seat], block_.trumpSuit, block_.gameKind, seat, sureTricks, tricks,
                               ownTrumps, rounds);
    else
        PlanSuitDrawRounds(seat, sureTricks, tricks, ownTrumps, rounds);
}

int StrategyCore::HighestTrumpPlace(int seat) const {
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    return n > 0 ? places[n - 1] : -1;
}

bool StrategyCore::PlayHighestTrump(int seat, int reason) {
    const int place = HighestTrumpPlace(seat);
    return place >= 0 && PlayCard(seat, place, reason);
}

// The last place is the highest card in a side suit, but not among trumps once the sow is
// announced, so trumps go through HighestTrumpPlace.
int StrategyCore::PlaceOfHighestInGroup(int seat, int group) const {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount || block_.seats[seat].groupCounts[group] < 1)
        return -1;
    return group == kTrumpGroup ? HighestTrumpPlace(seat) : LastIndexOfGroup(seat, group);
}

int StrategyCore::CopiesHeld(int seat, int card) const {
    // Rejecting non-cards keeps empty places from being counted, so asking for the fox in a game
    // without a trump suit gives 0.
    if (!IsSeat(seat) || !IsCard(card))
        return 0;
    const uint8_t* hand = block_.seats[seat].hand;
    return int(std::count(hand, hand + kHandPlaces, uint8_t(card)));
}

// No card of one's own takes nothing, not even an empty trick, so this test has to come first.
// LeadExtraPointForKind relies on it when the bits name no card.
bool StrategyCore::Takes(int mine, int card) const {
    if (!IsCard(mine))
        return false;
    if (!IsCard(card))
        return true;
    const bool trumpMine = IsTrump(mine), trumpCard = IsTrump(card);
    if (trumpMine != trumpCard)
        return trumpMine;
    if (!trumpMine && CardGroup(mine) != CardGroup(card))
        return false;
    return !CardBeats(card, mine);
}

bool StrategyCore::HeartTenAtRisk(int card) const {
    return card == kHeartTen && SecondHeartTenHigh() && HeartTenIsTrump(block_.trumpSuit, block_.gameKind);
}

// Walks down from the top place and counts those not played from, passing over played top trumps.
// If two places are unplayed, the next gave a top trump, the next is unplayed and the one below
// gave a low trump, the answer is 3.
int StrategyCore::UnplayedTopPlaces(int seat) const {
    if (!IsSeat(seat))
        return 0;
    const uint8_t* played = block_.playPositions[seat].playedPositions;
    int n = 0;
    bool topTrumpBefore = false;
    for (int place = std::min(CardsPerHand(), kHandPlaces) - 1; place >= 0; --place) {
        const int card = played[place];
        if (!IsCard(card)) {
            ++n;
            continue;
        }
        if (IsTrump(card) && CardClassForKind(card) == 3) {
            topTrumpBefore = true;
            continue;
        }
        // A side card met before a top trump voids the count.
        return !IsTrump(card) && !topTrumpBefore ? 0 : n;
    }
    return n;
}

// ---- Extra-point cards ----

int StrategyCore::FoxCard() const {
    const int suit = block_.trumpSuit;
    return KindHasTrumpSuit(block_.gameKind) && suit >= kDiamonds && suit <= kClubs ? AceOf(suit) : kNoCard;
}

bool StrategyCore::IsExtraPointCard(int card) const {
    if (!IsCard(card) || IsSoloGame())
        return false;
    if (card == FoxCard())
        return ScoresFoxCaught() || ScoresFoxLastTrick();
    if (card == kClubJack)
        return ScoresClubJackCaught() || ScoresClubJackLastTrick();
    return false;
}

int StrategyCore::ExtraCardsHeld() const {
    const int seat = block_.actingSeat;
    if (!IsSeat(seat) || IsSoloGame())
        return 0;
    // One card can set two bits: a fox gives 3 when both of its rules are on, a club jack 12.
    int bits = 0;
    if (SeatHoldsCard(seat, FoxCard()))
        bits |= (ScoresFoxLastTrick() ? 2 : 0) | (ScoresFoxCaught() ? 1 : 0);
    if (SeatHoldsCard(seat, kClubJack))
        bits |= (ScoresClubJackLastTrick() ? 4 : 0) | (ScoresClubJackCaught() ? 8 : 0);
    return bits;
}

int StrategyCore::CurrentTrickExtras() const {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting) || IsSoloGame())
        return 0;
    // Bits, not counts: two foxes in one trick still read as a fox caught.
    int bits = 0;
    const int fox = FoxCard();
    // Visits the seats from the leader up to the acting seat, which is left out, and stops early
    // at a seat without a card.
    for (int seat = block_.trickLeader; IsSeat(seat) && seat != acting; seat = NextSeat(seat)) {
        const int card = block_.trickCards[seat];
        if (card == kNoCard)
            break;
        if (card == fox && ScoresFoxCaught())
            bits |= 1;
        if (card == kClubJack && ScoresClubJackCaught())
            bits |= 8;
    }
    // Two aces and a ten make 32 and set the bit; two aces and a king make 26 and do not.
    if (PointsInTrick(true) > 29)
        bits |= 16;
    return bits;
}

// An extra whose rule is off counts as settled, and in a solo there is nothing to settle.
bool StrategyCore::CaughtExtrasSettled(int seat) const {
    if (IsSoloGame())
        return true;
    if (ScoresFoxCaught() && !AccountedFor(seat, FoxCard()))
        return false;
    return !ScoresClubJackCaught() || AccountedFor(block_.actingSeat, kClubJack);
}

bool StrategyCore::EndTrickExtrasSettled(int seat) const {
    if (IsSoloGame())
        return true;
    if (ScoresFoxLastTrick() && !AccountedFor(seat, FoxCard()))
        return false;
    return !ScoresClubJackLastTrick() || AccountedFor(block_.actingSeat, kClubJack);
}

// Both arguments are ignored. The answer is false only when the partner is winning and either no
// opponent plays after or the trick cannot be taken.
bool StrategyCore::LeaderPartyAhead(int /*bits*/, int /*card*/) const {
    if (PartnerWinsTrickSoFar())
        return OpponentPlaysAfter() && live_.view.canTakeTrick != 0;
    return true;
}

int StrategyCore::ExtraPointCardInDanger() {
    const int bits = ExtraCardsHeld();
    const int seat = block_.actingSeat;
    if (bits == 0 || !IsSeat(seat))
        return 0;
    const int fox = FoxCard();
    // Counts the trumps that can shield the extra cards, so those cards are taken out. Six trumps
    // with one fox and one club jack leave 4, which is cover enough; five leave 3, and the risk is
    // examined.
    int a = TrumpCount(seat);
    if (ScoresFoxCaught())
        a -= CopiesHeld(seat, fox);
    if (ScoresClubJackCaught())
        a -= CopiesHeld(seat, kClubJack);
    if (a >= 4)
        return 0;
    // Once entered, this branch decides alone and the club jack is not examined. It is passed over
    // when the sow is announced, or is allowed and both diamond aces are held. A positive answer
    // returns all the held bits, not just the endangered one.
    if ((bits & 1) && !SauAnnounced() && (!SauAllowed() || CopiesHeld(seat, kDiamondAce) < 2))
        return ExtraCardAtRisk(fox, a) ? bits : 0;
    // The cards out above the spade jack include the other club jack.
    if (bits & 8)
        return ExtraCardAtRisk(kSpadeJack, a) ? bits : 0;
    return 0;
}

int StrategyCore::FoxCardForBits(int bits) const { return (bits & 1) ? FoxCard() : kNoCard; }
int StrategyCore::CharlieCardForBits(int bits) const { return (bits & 8) ? kClubJack : kNoCard; }

int StrategyCore::ExtraCardForBits(int bits) const {
    const int fox = FoxCardForBits(bits);
    return fox != kNoCard ? fox : CharlieCardForBits(bits);
}

bool StrategyCore::LeadExtraPointCard(int seat, int bits) {
    // Here the last-trick bits count as well: 3 covers both fox bits, 12 both club jack bits. With
    // bits 6 the fox is chosen, and the club jack is not tried if the fox cannot be played.
    const int card = (bits & 3) ? FoxCard() : (bits & 12) ? kClubJack : kNoCard;
    return card != kNoCard && PlayCardIfHeld(seat, card, kExtraReason);
}

// The card must also take the trick as it stands. A fox that would not take it gives way to the
// club jack, but one that would is the final choice even if it is not held.
bool StrategyCore::LeadExtraPointIfHeld(int seat, int bits, int card) {
    const int fox = FoxCard();
    if ((bits & 3) && fox != kNoCard && Takes(fox, card))
        return PlayCardIfHeld(seat, fox, kExtraReason);
    if ((bits & 12) && Takes(kClubJack, card))
        return PlayCardIfHeld(seat, kClubJack, kExtraReason);
    return false;
}

// Differs from LeadExtraPointIfHeld in using only the caught bits, 1 and 8, to name the card.
bool StrategyCore::LeadExtraPointForKind(int seat, int card, int bits) {
    int d = FoxCardForBits(bits);
    if (!Takes(d, card))
        d = CharlieCardForBits(bits);
    if (!Takes(d, card))
        return false;
    return PlayCardIfHeld(seat, d, kExtraReason);
}

// ---- The last tricks ----

bool StrategyCore::WinLastTricks(int seat, int group, int card) {
    if (SeatStyle(seat) <= 5 || group != kTrumpGroup || live_.view.opponents[0] == kNoSeat ||
        live_.view.canTakeTrick == 0 || !OpponentPlaysAfter() || !HoldsHigherCard(card) ||
        CaughtExtrasSettled(seat))
        return false;
    int standing = 0, extra = 0;
    EstimateTrumpBalance(seat, live_.view.partners[0], standing, extra);
    const int position = TrickPosition(seat);
    if ((position == 2 || position == 3) && standing + extra > 2)
        return TryWinTrickPlain(seat, card);
    return false;
}

bool StrategyCore::PlayTrumpInLastTricks(int seat) {
    if (!IsSeat(seat) || TrumpCount(seat) < 1)
        return false;
    // Shifts the trick number so that 12 is the last trick for every hand size: in a game of 10
    // cards, trick 8 gives 8 - 10 + 12 = 10, with three cards left.
    const int t = block_.trickNumber - CardsPerHand() + 12;
    const bool leads = seat == block_.trickLeader;
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    const int highest = CardAt(seat, places[n - 1]);
    auto lowTrump = [&] { return PlayCardOfGroup(seat, kTrumpGroup); };
    auto highTrump = [&] { return PlayCard(seat, places[n - 1], kHighestReason); };
    if (t == 10) {
        // With one top trump and few trumps out it plays high if nothing beats it. Two or three
        // are led from the top but held back when following, and more than three leave the choice
        // to other rules.
        const int standing = CountTopCards(seat, kTrumpGroup);
        if (standing == 1 && TrumpsOut() <= 4)
            return HigherCardsOut(seat, highest) > 0 ? lowTrump() : highTrump();
        if (standing == 2 || standing == 3)
            return leads ? highTrump() : lowTrump();
        if (standing > 3)
            return false;
        // A partner who is last or next to play and probably still has trumps lets the seat stay
        // low.
        const int partner = live_.view.partners[0];
        if (IsSeat(partner) && (TrickPosition(partner) == PlayerCount() || partner == NextSeat(seat)) &&
            Below(HoldingMark(partner, kTrumpGroup), 20, 25, 25, 30))
            return lowTrump();
        // Otherwise the second-highest trump goes, unless it is an extra-point card.
        if (n > 1 && !IsExtraPointCard(CardAt(seat, places[n - 2])))
            return PlayCard(seat, places[n - 2], 2);
        return lowTrump();
    }
    if (t == 11) {
        // The two remaining cards are read from places 0 and 1, so this relies on the hand being
        // closed up after each card, with the stronger one second.
        const int c1 = CardAt(seat, 0), c2 = CardAt(seat, 1);
        if (!IsCard(c1) || !IsCard(c2))
            return lowTrump();
        if (HigherCardsOut(seat, c2) > 0) {
            // Equal counts of higher cards mean that both trumps are equally strong against what
            // is out, so giving up the other one costs nothing.
            if (c1 == kClubJack && ScoresClubJackLastTrick() && HigherCardsOut(seat, c1) == HigherCardsOut(seat, c2))
                return highTrump();  // the club jack stays for the last trick
            if (SeatStyle(seat) <= 5)
                return lowTrump();
            if (TrumpsOut() != 1 && !IsCardSeen(c1, false))
                return lowTrump();
            // Gives the card worth fewer points; on a tie the stronger one goes.
            return PlayHeldCard(seat, CardPoints(c1) < CardPoints(c2) ? c1 : c2);
        }
        // Nothing out beats the top card, but its twin may still come. It is played at once,
        // except a heart ten that a later seat could beat with the other heart ten.
        if (!IsCardSeen(c2, false)) {
            if (HeartTenAtRisk(c2) && TrickPosition(seat) != PlayerCount())
                return lowTrump();
            return highTrump();
        }
        if (SeatStyle(seat) > 5) {
            // With at most one trump out the club jack is saved for its last-trick bonus and the
            // other card goes.
            if (TrumpsOut() <= 1 && (ExtraCardsHeld() & 4))
                return PlayHeldCard(seat, c2 == kClubJack ? c1 : c2);
            if (!EndTrickExtrasSettled(seat) && TrumpsOut() > 3 && OpponentsBelowMark(kTrumpGroup, 55))
                return lowTrump();
        }
        return leads ? highTrump() : lowTrump();
    }
    // One card is left, and the check at the top has made sure that it is a trump.
    if (t == 12)
        return lowTrump();
    return false;
}
