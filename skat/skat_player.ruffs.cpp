// Ruffs and discards of the last cards: whether a seat trumps, with which
// trump, and what a seat without trumps throws away. X counts the seat's
// trumps that are top cards, Y what the partner is thought to hold; i is the
// place of the seat's lowest trump.

#include "skat/skat_player.h"

namespace {

// Decides for a seat with few or no trumps whether to spend one on the trick, and which, or what
// side card to give up. The methods return true when one of their play calls succeeds and false to
// leave the choice open, so the order of tests is also the ranking of the plays. The two ruffing
// methods have EstimateTrumpBalance fill x and y, then branch on the place in the trick, the
// partner's turn and whether the winning card can be beaten. Seats without trumps go through suit
// rules whose limits loosen step by step.
constexpr int kLowestCardReason = 21;
constexpr int kSacrificeReason = 42;
// Styles above this value get the extra endgame reasoning: the last-card discards, and the finer
// choice when a trump must be lost.
constexpr int kStrongStyle = 15;
constexpr int kDeckPoints = 120;
constexpr int kDiscardTrick = 9;

}  // namespace

// With flag set no side card is tried, so giving the trick up means playing the lowest trump, and
// the defender's shortcut below is left out.
bool SkatStrategy4::TakeTrickIfWorthIt(int seat, int win, bool flag) {
    const int taken = block_.cardPoints[0] + block_.cardPoints[1] + block_.cardPoints[2];
    const int c0 = CardPoints(CardAt(seat, 0)), c1 = CardPoints(CardAt(seat, 1));
    const int points = PointsInTrick(false);
    const bool defender = block_.seats[seat].party == 0;
    // A defender takes the trick at once if it completes the points needed: with 20 missing, 12 on
    // the table and a card of 10 at place 1, 20 - 12 - 10 is below zero. If the winning attempt
    // fails, the weighing below still runs.
    if (!flag && defender && PointsStillNeeded(seat) - points - c1 <= 0 && TryWinTrickPlain(seat, win))
        return true;
    // The points the seat expects in the skat.
    int skat = fields.skatPoints;
    if (defender) {
        skat = fields.skatPoints / 2;
        // Up to 9 points a defender reckons with half, rounded down, so 9 counts as 4. Above that
        // the half is dropped and the estimate is rebuilt from the tens and aces that could really
        // lie there, which may leave 0.
        if (fields.skatPoints > 9) {
            const int partner = live_.view.partners[0];
            skat = 0;
            for (int suit = kDiamonds; suit <= kClubs; ++suit) {
                // A suit the partner may still hold is passed over, because its missing ten or ace
                // could be in that hand instead of the skat.
                if (!IsSideSuit(suit) || (IsSeat(partner) && SeatMayHoldGroup(partner, suit)))
                    continue;
                for (int rank : {kRankTen, kRankAce}) {
                    const int card = CardOfRank(suit, rank);
                    if (!IsCardSeen(card, false) && !SeatHoldsCard(seat, card))
                        skat += CardPoints(card);
                }
            }
            // Several missing high cards can add up to more than is likely, so the estimate stops
            // at one ace: two unseen aces give 22 and count as 11.
            skat = std::min(skat, 11);
        }
    }
    // The trick must be worth at least as much as what remains afterwards. With 70 points taken,
    // cards of 2 and 3, a trick of 14 and 4 in the skat, 27 remain and 14 is too little; with 90
    // taken only 7 remain, and the seat goes for the trick if its card at place 1 beats the
    // winning one.
    if (points < kDeckPoints - taken - c0 - c1 - points - skat || !Takes(CardAt(seat, 1), win)) {
        if (!flag && PlayLowestSideCard(seat))
            return true;
        return PlayHeldCard(seat, TrumpAt(seat, 0));
    }
    return TryWinTrickPlain(seat, win);
}

// Applies only to a defender in second place against a trump lead. EstimateTrumpBalance returns
// two numbers, and only the partner's share decides here.
bool SkatStrategy4::DiscardBeforeStrongPartner(int seat, int win, bool flag) {
    (void)win;
    if (flag || seat == block_.declarer || TrickPosition(seat) != 2 || !IsTrump(LeaderCard()))
        return false;
    int standing = 0, partnerTrumps = 0;
    EstimateTrumpBalance(seat, live_.view.partners[0], standing, partnerTrumps);
    return partnerTrumps > 0 && (DiscardByProbability(seat) || PlayBestLowSide(seat));
}

bool SkatStrategy4::RuffWithFewTrumps(int seat, int win, bool flag) {
    const int trumps = TrumpCount(seat);
    if (trumps == 0)
        return DiscardBeforeStrongPartner(seat, win, flag);
    auto common = [&] { return PlayCardOfGroup(seat, kTrumpGroup); };
    // With flag set only a trump lead is handled, and a lone trump is then played without weighing
    // anything.
    if (flag) {
        if (!IsTrump(LeaderCard()))
            return false;
        if (trumps == 1)
            return common();
    }
    const bool two = trumps == 2;
    int x = 0, y = 0;
    EstimateTrumpBalance(seat, live_.view.partners[0], x, y);
    const int first = FirstIndexOfGroup(seat, kTrumpGroup);
    // next has a meaning only with two or more trumps, so each use further down stands behind a
    // test of two. Keep that guard when adding a branch.
    const int low = TrumpAt(seat, 0), next = TrumpAt(seat, 1);
    const bool canBeat = HoldsHigherCard(win);
    const bool partnerAfter = PartnerPlaysLater();
    const int left = CardsLeftInHand();
    // k counts upwards from the lowest trump and is not checked, so the caller must know that the
    // seat holds more than k trumps.
    auto sacrifice = [&](int k) { return PlayCard(seat, first + k, kSacrificeReason); };
    // Does the winning card stay above the seat's trump?
    auto winHolds = [&](int card) { return !Takes(card, win); };

    if (TrickPosition(seat) == 2) {
        if (x < 1) {
            if (y > 0 && two) {
                if (partnerAfter || PartnerWinsTrickSoFar())
                    return false;
                // Trump strength and points do not run together: a jack beats the trump ten but is
                // worth 2 against 10. With those two cards the jack is given up and the ten saved.
                if (CardPoints(next) < CardPoints(low))
                    return sacrifice(1);
                if (canBeat && CardPoints(next) < 4)
                    return TryWinTrickPlain(seat, win);
                return sacrifice(0);
            }
            if (flag || !canBeat)
                return false;
            if (trumps == 1)
                return HigherCardsOut(seat, CardAt(seat, 1)) != 0 && PlayHighestOfGroup(seat, kTrumpGroup);
            if (two) {
                // The seat ruffs only if no partner plays after it, no seat behind may hold a
                // trump and even the lower trump beats the winning card.
                if (partnerAfter || SeatsBehindHoldGroup(kTrumpGroup) || winHolds(low))
                    return false;
                return PlayHeldCard(seat, CardPoints(CardAt(seat, 0)) < CardPoints(CardAt(seat, 1)) ? next : low);
            }
            return false;
        }
        if (!canBeat)
            return PartnersFollow(seat, win) && PlayCard(seat, LastIndexOfGroup(seat, kTrumpGroup), kSacrificeReason);
        if (y > 0) {
            // With exactly two trumps the index trumps - 2 is 0, so this asks whether the lower
            // one is already enough.
            if (two && partnerAfter && !winHolds(TrumpAt(seat, trumps - 2)))
                return common();
            return PlayHighestOfGroup(seat, kTrumpGroup);
        }
        if (!partnerAfter) {
            // A declarer with no unknown cards and no trumps out against it has nothing to weigh
            // and goes straight to the trump below.
            if ((seat != block_.declarer || UnknownCardsOfSeat(seat) > 0 || TrumpsOut() > 0) &&
                TakeTrickIfWorthIt(seat, win, flag))
                return true;
            return common();
        }
        // A lead worth nothing is not ruffed while the partner still plays. With two cards left
        // and flag clear, the card at place 0 is played instead.
        if (CardPoints(LeaderCard()) == 0)
            return left == 2 && !flag && PlayCard(seat, 0, kLowestCardReason);
        if (two && !winHolds(low))
            return common();
        return PlayHighestOfGroup(seat, kTrumpGroup);
    }

    // Last to the trick.
    auto lastResort = [&] { return (left == trumps || flag) && common(); };
    if (x < 1 && !TrickOwnerIsPartner()) {
        if (!two)
            return false;
        if (canBeat) {
            if (y != 0)
                return TryWinTrickPlain(seat, win);
            if (left != 2 || winHolds(low))
                return false;
            // Both trumps win here, so the one with more points goes into the trick: from the ten
            // and a jack the ten, from the queen and the ace the ace.
            return PlayHeldCard(seat, CardPoints(next) < CardPoints(low) ? low : next);
        }
        if (!flag)
            return false;
        // The trick is lost and a trump must go. The lower one is played if it costs no more than
        // the other, or if more than three cards are left, when keeping the stronger trump counts
        // for more than the points.
        if (CardPoints(low) <= CardPoints(next) || left > 3)
            return PlayHeldCard(seat, low);
        if (SeatStyle(seat) <= kStrongStyle)
            return PlayHeldCard(seat, next);
        // The lower trump is dearer here. It still goes if it is worth less than 10, the partner
        // is credited with nothing and fewer than three cards above the other are out: king and
        // jack lose the king, ten and jack lose the jack.
        return PlayHeldCard(seat, y == 0 && CardPoints(low) < 10 && HigherCardsOut(seat, next) < 3 ? low : next);
    }
    if (x < 1) {
        if (canBeat)
            return TryWinTrickPlain(seat, win);
        return two && lastResort();
    }
    if (canBeat) {
        if (y < 1 && x == 1) {
            if (seat == block_.declarer && UnknownCardsOfSeat(seat) == 0 && TrumpsOut() == 0)
                return common();
            if (two && CardPoints(next) > 3 && PlayTopTrump(seat))
                return true;
            return TakeTrickIfWorthIt(seat, win, flag);
        }
        if (y < 1)
            return PlayHighestOfGroup(seat, kTrumpGroup);
        // If the lowest trump wins, it is enough and the higher ones are kept; if not, the highest
        // is used.
        if (winHolds(low))
            return PlayHighestOfGroup(seat, kTrumpGroup);
        return PlayHeldCard(seat, low);
    }
    if (PartnersFollow(seat, win))
        return sacrifice(trumps == 1 ? 0 : 1);
    if (trumps == 1 && !flag)
        return false;
    return lastResort();
}

// Unlike RuffWithFewTrumps this starts by declining when the seat is last and the partner already
// has the trick. After that, no trump is played unless a higher card than the winning one is held.
bool SkatStrategy4::RuffOrOvertrump(int seat, int win, bool flag) {
    const int trumps = TrumpCount(seat);
    const int position = TrickPosition(seat);
    if (trumps == 0 || (position == 3 && PartnerWinsTrickSoFar()))
        return false;
    int x = 0, y = 0;
    EstimateTrumpBalance(seat, live_.view.partners[0], x, y);
    if (!HoldsHigherCard(win))
        return false;
    const int left = CardsLeftInHand();
    if (PartnerPlaysLater()) {
        // Before a partner still to play, the joint trump strength must exceed the cards left:
        // with 4 left, x = 2 and y = 3 pass, while x = 2 and y = 2 do not.
        if (PartnerCardWinning() || y + x <= left)
            return false;
        return x > 0 && LeadHighTrump(seat, false, true);
    }
    if (x < 1) {
        if (position == 2 && !flag && trumps == 3 && TrumpsOut() > 3) {
            const int next = TrumpAt(seat, 1), third = TrumpAt(seat, 2);
            const int h1 = HigherCardsOut(seat, next);
            const int group = CardGroup(win);
            const bool through = SeatsBehindHoldGroup(group) || HoldingMark(NextSeat(seat), group) < 61;
            // The middle of three trumps is a ten or an ace here with at least two higher cards
            // still out, so holding it back risks losing its points later.
            if (CardPoints(next) >= 10 && h1 > 1 && through)
                return PlayHeldCard(seat, h1 < HigherCardsOut(seat, third) ? third : next);
            return false;
        }
        if (position == 3 && !flag)
            return trumps <= HigherCardsOut(seat, TrumpAt(seat, trumps - 1)) && LeadTrump(seat, true);
        return false;
    }
    if (!flag) {
        // Equality is enough here, while the branches for a later partner and for flag need the
        // sum to be greater than the cards left.
        if (y + x >= left)
            return LeadHighTrump(seat, false, true);
        const int suit = block_.trumpSuit;
        // A narrow exception for the last seat: a side card is winning, the trick has points, the
        // trump ace and ten are gone and at least two cards stand above the lower of its two
        // trumps.
        if (Family() == kSkatSuitGame && position == 3 && trumps == 2 && !PartnerWinsTrickSoFar() && !IsTrump(win) &&
            PointsInTrick(false) > 0 && IsCardSeen(AceOf(suit), false) && IsCardSeen(CardOfRank(suit, kRankTen), false) &&
            HigherCardsOut(seat, TrumpAt(seat, 0)) > 1)
            return PlayCardOfGroup(seat, kTrumpGroup);
        return false;
    }
    if (y <= x)
        return false;
    return y + x > left && LeadHighTrump(seat, false, true);
}

// ---- Discards without trumps ----

bool SkatStrategy4::DiscardWithoutTrumps(int seat) {
    if (TrumpCount(seat) > 0)
        return false;
    if (PlaySingletonSide(seat, false))
        return true;
    const int declarer = block_.declarer;
    const int losers = UnknownCardsOfSeat(seat);
    const int trick = block_.trickNumber;
    if (SeatStyle(seat) > kStrongStyle) {
        const int c0 = CardAt(seat, 0), c1 = CardAt(seat, 1);
        if (losers == 0 && trick == kDiscardTrick && seat != declarer && IsSeat(declarer) && IsCard(c0) &&
            IsCard(c1) && CardGroup(c0) != CardGroup(c1)) {
            // Keep the card of the suit the declarer may still have to follow.
            const int g0 = CardGroup(c0), g1 = CardGroup(c1);
            // If only one suit can still be with the declarer, the other card goes. If both can,
            // the card of a suit the declarer has not yet played from goes, and if both suits have
            // been played no card is chosen. If neither can, the cheaper card goes, the first on a
            // tie.
            const bool m0 = SeatMayHoldGroup(declarer, g0), m1 = SeatMayHoldGroup(declarer, g1);
            int card = kNoCard;
            if (m0 && m1) {
                if (block_.playedByGroup[declarer][g0] == 0)
                    card = c0;
                else if (block_.playedByGroup[declarer][g1] == 0)
                    card = c1;
            } else if (!m0 && !m1) {
                card = CardPoints(c1) < CardPoints(c0) ? c1 : c0;
            } else {
                card = m1 ? c0 : c1;
            }
            if (IsCard(card))
                return PlayHeldCard(seat, card);
        } else if (losers == 1) {
            // A defender tries ChooseWithStyle only at trick 8 and only for a fitting number of
            // trumps out: none, one if it plays last or right after the declarer, otherwise two.
            bool f = seat == declarer;
            if (!f && trick == 8) {
                const int out = TrumpsOut();
                if (out == 0)
                    f = true;
                else if (TrickPosition(seat) == PlayerCount() || PreviousSeat(seat) == declarer)
                    f = out == 1;
                else
                    f = out == 2;
            }
            if (f && ChooseWithStyle(seat))
                return true;
        }
    }
    // The limits are rank codes: 3 admits up to the nine, 5 the queen, 6 the king. The order
    // matters, since with the calls for 6 placed earlier a king could go while a lower card was
    // available elsewhere.
    return DiscardLowCard(seat, 5) || DiscardFromTenSuit(seat, 3) || DiscardFromAceSuit(seat, 3) ||
           DiscardFromTenSuit(seat, 5) || DiscardFromAceSuit(seat, 5) || DiscardFromTenSuit(seat, 6) ||
           DiscardFromAceSuit(seat, 6) || DiscardLowCard(seat, 6);
}

namespace {

// The rank code of a card counted as the discard rules count it: 1 the
// seven .. 7 the ten, 0 the ace.
int DiscardRank(int card) { return card % 8; }

}  // namespace

bool SkatStrategy4::DiscardLowCard(int seat, int rank) {
    const SeatRecord& record = block_.seats[seat];
    auto lowest = [&](int suit) { return DiscardRank(CardAt(seat, FirstIndexOfGroup(seat, suit))); };
    auto rich = [&](int suit) {
        return SeatHoldsCard(seat, CardOfRank(suit, kRankTen)) || SeatHoldsCard(seat, AceOf(suit));
    };
    auto first = [&](auto test) {
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (IsSideSuit(suit) && record.groupCounts[suit] > 0 && test(suit))
                return PlayCardOfGroup(seat, suit);
        return false;
    };
    // Each pass tries every side suit before a looser one starts. First come low cards from suits
    // without ten or ace, then low cards where the ace is gone, so that a ten beside them no
    // longer needs a guard, and last, higher cards from the poor suits up to rank.
    return first([&](int suit) { return !rich(suit) && lowest(suit) < 4; }) ||
           first([&](int suit) { return IsCardSeen(AceOf(suit), false) && lowest(suit) < 4; }) ||
           first([&](int suit) { return !rich(suit) && lowest(suit) <= rank; });
}

bool SkatStrategy4::DiscardFromTenSuit(int seat, int rank) {
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int count = IsSideSuit(suit) ? record.groupCounts[suit] : 0;
        if (count < 2 || !SeatHoldsCard(seat, CardOfRank(suit, kRankTen)))
            continue;
        // Two cards need the ace to be gone; three or more are taken only while it is out. From
        // ten and eight under a live ace the eight stays as guard, while from ten, nine and seven
        // the seven can go because the nine still covers the ten.
        if (IsCardSeen(AceOf(suit), false) != (count == 2))
            continue;
        if (DiscardRank(CardAt(seat, FirstIndexOfGroup(seat, suit))) <= rank)
            return PlayCardOfGroup(seat, suit);
    }
    return false;
}

bool SkatStrategy4::DiscardFromAceSuit(int seat, int rank) {
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int count = IsSideSuit(suit) ? record.groupCounts[suit] : 0;
        // The ace itself counts as 0 and would pass any limit. Asking for two cards puts a lower
        // card at the first index, so the ace is not the one measured.
        if (count < 2 || !SeatHoldsCard(seat, AceOf(suit)))
            continue;
        // With only one card beside the ace, that card stays until the ten has been seen. Longer
        // suits can spare one without this check.
        if (count == 2 && !IsCardSeen(CardOfRank(suit, kRankTen), false))
            continue;
        if (DiscardRank(CardAt(seat, FirstIndexOfGroup(seat, suit))) <= rank)
            return PlayCardOfGroup(seat, suit);
    }
    return false;
}

bool SkatStrategy4::DiscardSingletonTen(int seat) {
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (IsSideSuit(suit) && record.groupCounts[suit] == 1 &&
            RankCodeOf(CardAt(seat, FirstIndexOfGroup(seat, suit))) == kRankTen && !IsCardSeen(AceOf(suit), false))
            return PlayCardOfGroup(seat, suit);
    return false;
}
