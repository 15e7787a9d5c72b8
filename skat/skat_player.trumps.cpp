// The Skat player's trump-play decision: whether a seat about to lead draws
// trumps now and with which, and the declarer's answer to a trump lead.

#include <algorithm>

#include "skat/skat_player.h"

namespace {

constexpr int kPointValueReason = 35;
constexpr int kLowestJackReason = 39;
constexpr int kOpeningTricks = 3;

}  // namespace

// Counts the seat's trumps from the lowest, k = 0, up to TrumpCount(seat) - 1. A place outside
// that range gives kNoCard instead of a neighbouring card of the hand.
int SkatStrategy4::TrumpAt(int seat, int k) const {
    if (k < 0 || k >= TrumpCount(seat))
        return kNoCard;
    return CardAt(seat, FirstIndexOfGroup(seat, kTrumpGroup) + k);
}

// Returns true once a card has been played and false to leave the lead to other choices; out and
// control are filled in either way. Without expected control the first block draws trumps mainly
// when few are out, with control the second goes on by seat and count, and what neither settles
// falls to the checks for no trump or one trump out.
bool SkatStrategy4::DecideTrumpPlay(int seat, int& out, bool& control) {
    const bool declarer = seat == block_.declarer;
    out = TrumpsOut();
    // For a defender, out drops to 0 when the seats behind hold no trump, so the rest of the
    // method and the caller treat trumps as drawn even if TrumpsOut counted some.
    if (out > 0 && !declarer && !SeatsBehindHoldGroup(kTrumpGroup))
        out = 0;
    control = ExpectTrumpControl();
    const int trumps = TrumpCount(seat), jacks = JacksHeld(seat), aces = SeatCardsOfRank(seat, kRankAce);
    const int losers = UnknownCardsOfSeat(seat);
    const bool suitGame = Family() == kSkatSuitGame;
    auto common = [&] { return PlayCardOfGroup(seat, kTrumpGroup); };
    auto higherOut = [&](int k) { return HigherCardsOut(seat, TrumpAt(seat, k)); };
    const int top = trumps - 1;  // the place of the highest trump among them

    if (!control && trumps > 2) {
        // The declarer, or a seat with two jacks or more, accepts as many trumps out as it holds;
        // another seat must hold more than are out. With four trumps against four out the declarer
        // goes on, and a defender with one jack does not.
        const bool few = declarer || jacks > 1 ? out <= trumps : out < trumps;
        if (few) {
            if ((trumps > 3 || out == 1) && common())
                return true;
            if (higherOut(top) <= 1) {
                // With two out and one of them above the top trump, a cheap
                // trump just under that one draws the other.
                if (out == 2 && higherOut(top) == 1) {
                    // With four trumps top is 3 and k runs 2, 1: both bounds stop before place 0,
                    // so the lowest trump is not tried. The first trump with one higher card out
                    // decides; at ten points or more it is kept and the search ends.
                    for (int k = top - 1; k >= 1 && k > top - 1 - (trumps - 2); --k) {
                        if (higherOut(k) != 1)
                            continue;
                        if (CardPoints(TrumpAt(seat, k)) < 10)
                            return PlayCard(seat, FirstIndexOfGroup(seat, kTrumpGroup) + k, kPointValueReason);
                        break;
                    }
                }
                if (common())
                    return true;
            }
        }
        if (losers > 2 && declarer && common())
            return true;
        // Late in the game and without a loser, equal numbers are enough, provided both opponents
        // may still hold trumps; if one were void, the other could hold the whole rest.
        if (losers == 0 && block_.trickNumber >= 6 && trumps == out) {
            bool allMayHold = true;
            for (int16_t opponent : live_.view.opponents)
                if (IsSeat(opponent) && opponent < PlayerCount())
                    allMayHold &= SeatMayHoldGroup(opponent, kTrumpGroup);
            if (allMayHold && common())
                return true;
        }
    }

    if (control && out > 0) {
        const bool topWins = TopCardOfGroupWins(kTrumpGroup);
        if (ActingStyleAbove15()) {
            if (!declarer && out <= 2 && aces < 2)
                return false;
            if (out <= 2 && topWins && PlayHighestOfGroup(seat, kTrumpGroup))
                return true;
            if (out == 2 && jacks > 0) {
                const int h = higherOut(top);
                if (h == 1) {
                    const int first = FirstIndexOfGroup(seat, kTrumpGroup);
                    const int highestPoints = CardPoints(TrumpAt(seat, top));
                    // The top trump loses to the one still above it, so a lower trump with just
                    // that same card above it does the same work. The first such trump with fewer
                    // points goes instead; if none is cheaper, the top itself is led.
                    for (int k = top - 1, looked = 1; k >= 0 && looked < trumps && higherOut(k) == 1; --k, ++looked)
                        if (CardPoints(TrumpAt(seat, k)) < highestPoints)
                            return PlayCard(seat, first + k, kPointValueReason);
                    return PlayCard(seat, first + top, kPointValueReason);
                }
                if (h == 0 && PlayHighestOfGroup(seat, kTrumpGroup))
                    return true;
            }
            if (topWins && declarer && suitGame && out == 3 && trumps > 2) {
                const int ace = AceOf(block_.trumpSuit), ten = CardOfRank(block_.trumpSuit, kRankTen);
                const int honours = int(SeatHoldsCard(seat, ace)) + int(SeatHoldsCard(seat, ten)) +
                                    int(IsCardSeen(ace, false)) + int(IsCardSeen(ten, false));
                // The trump ace or ten is still out: the top trump draws it.
                if (honours < 2 && PlayHighestOfGroup(seat, kTrumpGroup))
                    return true;
                bool oneShownOut = false;
                for (int16_t opponent : live_.view.opponents)
                    if (IsSeat(opponent) && opponent < PlayerCount())
                        oneShownOut |= !SeatMayHoldGroup(opponent, kTrumpGroup);
                if (oneShownOut && LeadMiddleTrump(seat))
                    return true;
            }
        }
        // The declarer goes on by default. A defender whose partner may hold trumps does so while
        // out is at most trumps, but four against four with one ace waits in trick 2 and goes on
        // in trick 4. Without the partner's help out must be below trumps.
        bool goOn = declarer;
        if (!declarer) {
            const int partner = live_.view.partners[0];
            if (IsSeat(partner) && SeatMayHoldGroup(partner, kTrumpGroup))
                goOn = out - 1 < trumps &&
                       !(block_.trickNumber <= kOpeningTricks && trumps <= 4 && out == trumps && aces < 2);
            else
                goOn = out < trumps;
        }
        if (goOn) {
            if (jacks > 1 && (trumps > 4 || out < 7) && PlayJackBelowTop(seat))
                return true;
            if (out == 1 && !topWins && jacks > 0) {
                // The common choice is first tried as a proposal. If it would cost 3 points or
                // more, the lowest jack, worth 2, goes to the last trump out in its place.
                const Proposal p = Probe(seat, common);
                if (IsCard(p.card)) {
                    if (CardPoints(p.card) < 3)
                        return PlayProposal(seat, p);
                    if (PlayLowestJack(seat))
                        return true;
                }
            }
            if (losers > 1 && trumps == 2 && out > 2)
                return false;
            if (declarer && suitGame && trumps > 2 && LeadMiddleTrump(seat))
                return true;
            if (common())
                return true;
        }
    }

    if (out == 0) {
        if (trumps > 2 && !OpponentsShowedOut(seat) && common())
            return true;
        if (losers <= 1) {
            if (trumps <= 1 && block_.trickNumber < EndgameTrick())
                return false;
            return common();
        }
        if (SecondWinnerInReach(seat, losers))
            return common();
        if (losers < 3 || trumps == 0)
            return false;
        return PrepareAceSuit(seat, true);
    }
    // Also reached when the control block ran with one trump out and played nothing.
    if (out == 1)
        return trumps >= 2 && losers <= 1 && common();
    return false;
}

// Takes over the control choices of DecideTrumpPlay without its style and partner tests, and
// without lowering out for a defender. False leaves the card to the caller.
bool SkatStrategy4::FollowTrumpWithControl(int seat, int& out, bool& control) {
    out = TrumpsOut();
    control = ExpectTrumpControl();
    if (!control || out == 0)
        return false;
    const int trumps = TrumpCount(seat), jacks = JacksHeld(seat);
    if (out <= 2 && TopCardOfGroupWins(kTrumpGroup) && PlayHighestOfGroup(seat, kTrumpGroup))
        return true;
    if (jacks > 1 && (trumps > 4 || out < 7) && PlayJackBelowTop(seat))
        return true;
    if (UnknownCardsOfSeat(seat) > 1 && trumps == 2 && out > 2)
        return false;
    if (seat != block_.declarer || Family() != kSkatSuitGame || trumps < 3)
        return false;
    return LeadMiddleTrump(seat);
}

// The difference of two counts is the number of trumps out between two neighbouring own trumps.
// With hearts as trumps, seven, queen and diamond jack held and eight and nine out, h0 - h1 is 2
// and the queen, at 3 points, is led. If that second trump has 5 points or more, the third is not
// tried.
bool SkatStrategy4::LeadMiddleTrump(int seat) {
    if (TrumpCount(seat) < 3)
        return false;
    const int first = FirstIndexOfGroup(seat, kTrumpGroup);
    const int h0 = HigherCardsOut(seat, TrumpAt(seat, 0)), h1 = HigherCardsOut(seat, TrumpAt(seat, 1)),
              h2 = HigherCardsOut(seat, TrumpAt(seat, 2));
    if (h0 - h1 >= 2)
        return CardPoints(TrumpAt(seat, 1)) < 5 && PlayCard(seat, first + 1, kPointValueReason);
    return h1 - h2 > 1 && CardPoints(TrumpAt(seat, 2)) < 5 && PlayCard(seat, first + 2, kPointValueReason);
}

bool SkatStrategy4::SecondWinnerInReach(int seat, int losers) {
    if (losers != 2 || seat != block_.declarer || TrumpCount(seat) <= 1)
        return false;
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] < 2 || record.suitRecords[suit][kStanding] != 1)
            continue;
        if (HigherCardsOut(seat, CardAt(seat, LastIndexOfGroup(seat, suit) - 1)) <= 1)
            return true;
    }
    return false;
}

bool SkatStrategy4::OpponentsShowedOut(int seat) const {
    // In trick 4 three tricks are complete, so t starts at 2. The seat's latest trump lead decides
    // alone; earlier ones are not looked at.
    for (int t = std::min<int>(block_.trickNumber - 1, kTrickCount) - 1; t >= 0; --t) {
        const TrickRecord& trick = block_.tricks[t];
        if (trick.leader != seat || !IsTrump(trick.cards[seat]))
            continue;
        for (int other = 0; other < PlayerCount(); ++other)
            if (other != seat && IsTrump(trick.cards[other]))
                return false;
        return true;
    }
    return false;
}

bool SkatStrategy4::PlayJackBelowTop(int seat) {
    // The callers ask for two jacks or more, so the second highest trump is a jack as well.
    return SeatHoldsCard(seat, kDiamondJack) ? PlayLowestJack(seat) : PlaySecondHighestOfGroup(seat, kTrumpGroup);
}

bool SkatStrategy4::PlayLowestJack(int seat) {
    const int jacks = JacksHeld(seat);
    if (jacks == 0)
        return false;
    // The jacks are the top of the trump group: with the last trump at place 9 and three jacks,
    // the lowest jack is at 9 - 3 + 1 = 7.
    return PlayCard(seat, LastIndexOfGroup(seat, kTrumpGroup) - jacks + 1, kLowestJackReason);
}

// ---- Shared choices in their Skat form ----

bool SkatStrategy4::LeadPointValueCard(int seat) {
    const SeatRecord& record = block_.seats[seat];
    int best = -1;
    for (int i = 0; i < kHandPlaces; ++i) {
        const int card = record.hand[i];
        if (IsCard(card) && CardPoints(card) > 0 && HigherCardsOut(seat, card) == 0 && CanPlayCard(seat, card) &&
            (best < 0 || CardPoints(card) > CardPoints(record.hand[best])))
            best = i;
    }
    return best >= 0 && PlayCard(seat, best, kPointValueReason);
}

bool SkatStrategy4::PlayForPartnerTrump(int seat, int points, int /*position*/) {
    const int win = WinningCardSoFar();
    const int trumps = TrumpCount(seat);
    return trumps > 0 && trumps <= 2 && points >= 10 && HoldsHigherCard(win) && TryWinTrickPlain(seat, win);
}
