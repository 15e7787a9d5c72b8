// The follow choice of the Doppelkopf levels: the rules by the seat's place
// in the trick, and the trump play of the strong styles with two trumps or
// two cards left, or with trumps to spare.

#include "doko/doko_player.h"

#include <algorithm>

#include "engine/styles.h"

namespace {

// The rules here only hand these codes on with a card through PlayIndex; none of them reads a code
// back to make a choice.
constexpr int kHeldCardReason = 35;
constexpr int kCheapTrumpReason = 42;
constexpr int kDiamondAceReason = 53;

}  // namespace

// ---- Helpers of the Doppelkopf levels ----

int DokoStrategy5::HandCard(int seat, int index) const {
    // Returning kNoCard for a bad seat or place lets callers ask for index 2 or for the place
    // after the lowest trump without testing it first. Only the array bound is checked here, not
    // how many cards the seat still holds.
    if (!IsSeat(seat) || index < 0 || index >= kHandPlaces)
        return kNoCard;
    return block_.seats[seat].hand[index];
}

// Declines when the place has no card or the card may not be played now. The plays by hand place
// below come through here, so a false can safely fall to the next rule in an || chain.
bool DokoStrategy5::PlayIndex(int seat, int index, int reason) {
    return IsCard(HandCard(seat, index)) && CanPlayCard(seat, HandCard(seat, index)) && PlayCard(seat, index, reason);
}

// The card is picked by points before legality is tested. If the dearer one may not be played, the
// other is not tried and the answer is false.
bool DokoStrategy5::PlayDearerOf(int seat, int a, int b, int reason) {
    return PlayIndex(seat, CardPoints(HandCard(seat, b)) > CardPoints(HandCard(seat, a)) ? b : a, reason);
}

// Place b goes only when it is strictly cheaper, so the order of the arguments settles a tie:
// callers name first the place they prefer on equal points.
bool DokoStrategy5::PlayCheaperOf(int seat, int a, int b, int reason) {
    return PlayIndex(seat, CardPoints(HandCard(seat, b)) < CardPoints(HandCard(seat, a)) ? b : a, reason);
}

// The rest still includes the trick on the table and the seat's own cards. Callers that want what
// the other seats hold must subtract both, as ChooseFollowCard does.
int DokoStrategy5::PointsNotTaken() const {
    int taken = 0;
    for (int16_t points : block_.cardPoints)
        taken += points;
    return 240 - taken;
}

// Differs from OwnPartyTrumped just in the flag, which is negated there. Both want the yes or no
// alone and drop whatever card holds after the call.
bool DokoStrategy5::OtherPartyTrumped(int seat) const {
    int card = kNoCard;
    return PartyTrickValue(OwnPartyIsRe(seat), card);
}

bool DokoStrategy5::OwnPartyTrumped(int seat) const {
    int card = kNoCard;
    return PartyTrickValue(!OwnPartyIsRe(seat), card);
}

// ---- The general follow choice ----

bool DokoStrategy5::ChooseFollowCard(int seat, int card) {
    const int left = CardsLeftInHand();
    // With no trump outstanding, the lone trump can win either this trick or the last one, but not
    // both. The rules read index 0 as the side card and index 1 as the trump.
    if (TrickPosition(seat) == 4 && Trumps(seat) == 1 && TrumpsOutstanding() == 0 && left == 2) {
        // The last trump and one more card: take the richer of this trick and the last.
        if (TopCardOfGroupWins(CardGroup(HandCard(seat, 0))) && TryWinTrickPlain(seat, card))
            return true;
        // o is what the others still hold, which is what the last trick brings besides the seat's
        // own card. With 190 points taken, 50 are left; own cards worth 7 and a trick of 18 give o
        // = 25, so 18 < 25 keeps the trump and plays index 0. On equal points the trick is taken
        // now.
        const int t = TrickPoints();
        const int o = PointsNotTaken() - CardPoints(HandCard(seat, 0)) - CardPoints(HandCard(seat, 1)) - t;
        if (t < o ? PlayIndex(seat, 0, kHeldCardReason) : TryWinTrickPlain(seat, card))
            return true;
    }
    return FollowByPosition(seat, card);
}

// Each branch stops at its first rule that plays and notes it in played. A seat in place 1 matches
// no branch and gets its card from the last step, which fills an empty place.
bool DokoStrategy5::FollowByPosition(int seat, int card) {
    const int pos = TrickPosition(seat);
    const int trumps = Trumps(seat);
    const bool higher = HoldsHigherCard(card);
    bool played = false;
    if ((pos == 2 || pos == 3) && trumps == 0) {
        played = FollowAsOpponent();
    } else if ((pos == 2 || pos == 3) && IsTrump(card)) {
        // The brackets matter: the lowest side card is tried both when the seat cannot beat the
        // trump and when it can but both winning rules declined.
        played = (higher && (TryWinTrickPlain(seat, card) || LeadHighTrump(seat, false, true))) ||
                 PlayLowestSideCard(seat);
    } else if (pos == 2 || pos == 3) {
        const int n = TrumpsOutstanding();
        if (pos == 3 && SeatStyle(seat) > 15) {
            const int t = TrickPoints();
            const int group = CardGroup(card);
            // TrumpingAdvised is SeatsBehindHoldGroup asked for trumps. Together the tests
            // describe a seat behind that lacks the winning card's suit but has trumps, and so
            // could overtrump.
            if (!SeatsBehindHoldGroup(group) && TrumpingAdvised()) {
                // A trick under 15 points without trump control is left alone, and a singleton is
                // thrown only if at least as many trumps are out as the seat holds. With 4 out
                // against 3 held it may be thrown; with 2 out against 3, played stays false and
                // the trump rule below gets its turn.
                if (!ExpectTrumpControl() && t < 15)
                    played = n >= 1 && n >= trumps && PlaySingletonSide(seat, false);
                else
                    played = LeadHighTrump(seat, false, true);
            } else {
                played = t < 15 ? PlaySingletonSide(seat, false) : LeadTrump(seat, true);
            }
        }
        // Playing trumps here needs some still out, yet fewer than the seat's own, so that the
        // seat can outlast the others.
        if (!played && n > 0 && n < trumps && TopCardOfGroupWins(kTrumpGroup))
            played = PlayCardOfGroup(seat, kTrumpGroup);
        if (!played)
            played = ChooseFollowWithSpecials(seat, card) || PlayLowestSideCard(seat);
    } else if (pos == 4 && trumps == 0) {
        played = FollowAsOpponent();
    } else if (pos == 4) {
        if (!higher) {
            played = TryCheapCardStrategies(seat, true) || DiscardByProbability(seat);
        } else {
            played = LeadExtraPointForKind(seat, card, ExtraCardsHeld());
            const int t = TrickPoints();
            // Nobody plays after this seat, so the question is just whether the trick is worth a
            // winner. Without trump control 9 points are let go and 10 are fought for.
            if (!played && !ExpectTrumpControl() && t < 10) {
                played = TryCheapCardStrategies(seat, true);
            } else if (!played) {
                if (SeatStyle(seat) > 15)
                    played = ContestTrick(seat, kTrumpGroup, LowestTrumpOfGame()) ||
                             ThrowSingletonSideCard(seat, t, pos);
                played = played || TryWinTrickPlain(seat, card) || TryCheapCardStrategies(seat, true);
            }
        }
        played = played || PlayLowestSideCard(seat);
    }
    // Whatever the branch, the trick place is filled.
    if (PlacesEmpty(seat))
        ChooseFollowWithSpecials(seat, card);
    // The last step's own result is not kept, so the trick place is tested as well. Without that
    // test a card played there would be reported as a refusal.
    return played || !PlacesEmpty(seat);
}

// ---- The strong styles ----

bool DokoStrategy2::ChooseFollowCard(int seat, int card) {
    // Styles up to 5 go straight to the general choice. Above that, the play for exactly two cards
    // and the one for more exclude each other, and a refusal by either still ends in the general
    // choice.
    if (SeatStyle(seat) > 5) {
        const int left = CardsLeftInHand();
        if (PlayHighTrumpOfTwo(seat) || (left == 2 && FollowWithTwoLeft(seat, card, false)) ||
            (left > 2 && FollowStrong(seat, card, false)))
            return true;
    }
    return DokoStrategy5::ChooseFollowCard(seat, card);
}

// Plays a trump only when the seat can beat the winning card, by weighing top and sup from
// EstimateTrumpBalance against the cards left. A false means no card was played, and
// ChooseFollowCard goes on to the general rules.
bool DokoStrategy2::FollowStrong(int seat, int card, bool trumpLedOnly) {
    const int trumps = Trumps(seat);
    if (trumps == 0 || (trumpLedOnly && !TrumpLed()))
        return false;
    const int pos = TrickPosition(seat);
    if ((pos == 4 && PartnerWinsTrickSoFar()) || !HoldsHigherCard(card))
        return false;
    const int partner = Partner();
    int top = 0, sup = 0;
    // partner is passed on before it is known to be a seat; the rules that depend on a real
    // partner test IsSeat themselves.
    EstimateTrumpBalance(seat, partner, top, sup);
    const int left = CardsLeftInHand();
    if (PartnerPlaysLater()) {
        if (PartnerCardWinning() || !IsSeat(partner))
            return false;
        // The sum must exceed the cards left here, while without a partner to come it need only
        // reach them. With top 2, sup 2 and 4 cards left this rule declines, but the later one
        // goes on.
        if (top >= 1 && top + sup > left)
            return LeadHighTrump(seat, false, true);
        // When the seat after the partner led the trick, the partner plays last and can still
        // decide it.
        if (trumps == 3 && trumpLedOnly && NextSeat(partner) == block_.trickLeader && IsPartyKnown(partner)) {
            const int bits = ExtraPointCardInDanger();
            if (bits != 0 && sup > 0)
                return LeadExtraPointForKind(seat, LowestTrumpOfGame(), bits);
        }
        return false;
    }
    if (top >= 1 && !trumpLedOnly) {
        if (top + sup < left)
            return false;
        if (LeadHighTrump(seat, false, true))
            return true;
        // If top covers the whole hand, the order of play is free. An extra-point card at index 0
        // is then held back by playing the highest trump first.
        if (top == left)
            return IsExtraPointCard(HandCard(seat, 0)) ? PlayHighestOfGroup(seat, kTrumpGroup)
                                                        : PlayCardOfGroup(seat, kTrumpGroup);
        return false;
    }
    if (top >= 1) {
        // With trump led more is asked: top 1, sup 3 and 3 cards left pass, since 3 > 1 and 4 > 3.
        // Top 1 and sup 2 fail because 3 is not above 3, and the second test needs top 2 or more.
        if ((sup > top && top + sup > left) || (top >= 2 && PlanTrumpPlay(false, kTrumpGroup)))
            return LeadHighTrump(seat, false, true);
        return false;
    }
    if (trumpLedOnly)
        return false;
    const SeatRecord& record = block_.seats[seat];
    const int led = CardGroup(LeaderCard());
    const bool diamondHigh = std::count(std::begin(record.hand), std::end(record.hand), uint8_t(kDiamondAce)) +
                                 std::count(std::begin(record.hand), std::end(record.hand), uint8_t(kDiamondTen)) >
                             0;
    // From here top is 0 and trumpLedOnly is off. A hand of three trumps with a diamond ace or ten
    // is played out only when the known partner is counted or estimated to have no trump to help
    // with.
    if (trumps == 3 && IsSeat(partner) && IsPartyKnown(partner) && diamondHigh &&
        (KnownGroupCount(partner, kTrumpGroup) == 0 || EstimateGroupCountHigh(partner, kTrumpGroup) == 0)) {
        const bool nextHolds = pos == 3 && KnownGroupCount(NextSeat(seat), led) > 0;
        if ((SeatsBehindHoldGroup(led) || nextHolds) && HigherCardsOut(seat, HandCard(seat, 2)) > 2 &&
            LeadTrump(seat, true))
            return true;
    }
    // Index 2 is read as the lone trump, behind two side cards. It is spent only when it is worth
    // less than 10 points and more than two higher cards are still out.
    if (trumps == 1 && left == 3 && !SeatsBehindHoldGroup(led) && CardPoints(HandCard(seat, 2)) < 10 &&
        HigherCardsOut(seat, HandCard(seat, 2)) > 2)
        return PlayHighestOfGroup(seat, kTrumpGroup);
    return false;
}

// Chooses between the two lowest trumps. A club jack in second place is held back and the lowest
// goes instead; with a single trump, second is kNoCard and that trump is played.
bool DokoStrategy2::ChooseTrumpWithCharlieChance(int seat) {
    if ((ExtraCardsHeld() & 4) == 0 || Trumps(seat) < 1)
        return false;
    const int second = SecondTrumpOf(seat);
    const bool jackOut = IsCardSeen(kClubJack, false);
    if (IsCard(second) && second != kClubJack && (jackOut || !OpponentsBelowMark(kTrumpGroup, 55)))
        return PlaySecondTrump(seat, kHeldCardReason);
    return PlayLowestTrump(seat, kHeldCardReason);
}

// Gives up a trick the seat cannot win with its low trump, keeping the high one if that promises
// enough points later. It applies to exactly two trumps and a high one worth at least 10.
bool DokoStrategy2::SaveHighTrumpForLast(int seat, int card) {
    if (Trumps(seat) != 2 || PointsStillNeeded(seat) < 18 || PartnerCardWinning() || HoldsHigherCard(card))
        return false;
    const int m = CardPoints(HighTrumpOf(seat));
    if (m < 10)
        return false;
    const int t = TrickPoints();
    const int o = PointsNotTaken();
    // Counts four fifths of the points outside this trick and the high trump, rounded down, plus
    // the trump itself. With o = 80, t = 12 and m = 10 that is 58 * 4 / 5 = 46, plus 10 = 56: a
    // need of 56 is met, one of 57 is not.
    if ((o - t - m) * 4 / 5 + m >= PointsStillNeeded(seat))
        return PlayLowestTrump(seat, kHeldCardReason);
    return false;
}

// Settles in turn extra points in the trick, then the points the party still needs, then the plain
// comparison of this trick with the last. Index 1 is treated as the winning card and index 0 as
// the one to give away.
bool DokoStrategy2::ChooseOfLastTwo(int seat, int card, bool trumpLed) {
    const int extras = CurrentTrickExtras();
    if (extras != 0 && LeaderPartyAhead(extras, card) && TryWinTrickPlain(seat, card))
        return true;
    const int t = TrickPoints();
    const int o = PointsNotTaken();
    const int p0 = CardPoints(HandCard(seat, 0)), p1 = CardPoints(HandCard(seat, 1));
    if (TrickPosition(seat) == 4 && SeatStyle(seat) > 5 && !EndTrickExtrasSettled(seat)) {
        const int need = PointsStillNeeded(seat);
        // The winner is kept if the others' cards cover the need, or if winning now would fall
        // short of it. With need 20, p0 = 2, p1 = 10 and t = 18, o = 50 leaves 20 and keeps it; o
        // = 46 leaves 16 while 10 + 18 reaches 20, so the choice passes on.
        if (o - p0 - p1 - t >= need || p1 + t < need) {
            if (trumpLed ? PlayCardOfGroup(seat, kTrumpGroup) : PlayIndex(seat, 0, kHeldCardReason))
                return true;
        }
    }
    // A tie goes to taking the trick now. When trump is led a seat with trumps must follow, so the
    // side card is skipped and the lowest trump given.
    if (t < o - p0 - p1 - t || CardBeats(card, HandCard(seat, 1))) {
        if (!trumpLed && PlayLowestSideCard(seat))
            return true;
        return PlayLowestTrump(seat, kHeldCardReason);
    }
    return TryWinTrickPlain(seat, card);
}

// Works by place in the trick, then by top, sup and whether the card can be beaten.
// ChooseFollowCard calls it with two cards left, but the rules do not rely on that: several test
// left themselves, and the tests of two must stay.
bool DokoStrategy2::FollowWithTwoLeft(int seat, int card, bool trumpLedOnly) {
    const int trumps = Trumps(seat);
    if (trumps == 0 || (trumpLedOnly && !TrumpLed()))
        return false;
    const bool two = trumps == 2;
    const int left = CardsLeftInHand();
    const int pos = TrickPosition(seat);
    const bool higher = HoldsHigherCard(card);
    const int partner = Partner();
    int top = 0, sup = 0;
    EstimateTrumpBalance(seat, partner, top, sup);
    const int bits = ExtraCardsHeld();
    const bool onlyPartnersAfter = !OpponentPlaysAfter();
    const int lowest = LowTrumpOf(seat);
    const int highest = HighTrumpOf(seat);
    const int t = TrickPoints();

    if (pos == 2) {
        if (top > 0) {
            if (two && top == 2 && left == 2 && (bits & (2 | 4)) != 0)
                return IsExtraPointCard(HandCard(seat, 0)) ? PlayHighestOfGroup(seat, kTrumpGroup)
                                                            : PlayCardOfGroup(seat, kTrumpGroup);
            if (!higher) {
                // A trick the seat cannot win but its partner may is given the highest trump.
                if (PartnersFollow(seat, card))
                    return PlayHighestTrumpCard(seat, kCheapTrumpReason);
                return top == 2 && ChooseTrumpWithCharlieChance(seat);
            }
            if (sup > 0)
                return PlayHighestOfGroup(seat, kTrumpGroup);
            // Every path in this block returns, so the rules after it may take for granted that no
            // opponent plays later.
            if (!onlyPartnersAfter) {
                if (top == 1 && PlayTopTrump(seat))
                    return true;
                if (!trumpLedOnly && left > trumps && PartnerCardWinning() && !TrumpingAdvised() &&
                    PlayLowestSideCard(seat))
                    return true;
                // From 10 points on, the trick is worth the highest trump. Below that a smaller
                // one will do, unless the lowest is an extra-point card that should not be risked
                // before an opponent.
                if (t > 9)
                    return PlayHighestOfGroup(seat, kTrumpGroup);
                if ((bits & 4) == 0)
                    return PlayCardOfGroup(seat, kTrumpGroup);
                return IsExtraPointCard(lowest) ? PlayHighestOfGroup(seat, kTrumpGroup)
                                                : PlayCardOfGroup(seat, kTrumpGroup);
            }
            // A highest trump not yet seen is played at once. The heart ten is the exception when
            // the second one played beats the first, because then being the highest card does not
            // make it sure.
            const bool heartTenException =
                highest == kHeartTen && SecondHeartTenHigh() && HeartTenIsTrump(block_.trumpSuit, block_.gameKind);
            if (!IsCardSeen(highest, false) && !heartTenException)
                return PlayHighestOfGroup(seat, kTrumpGroup);
            if (!trumpLedOnly) {
                if (CaughtExtrasSettled(seat) || CardBeats(kDiamondAce, SecondHighTrumpOf(seat))) {
                    if (trumps == 1 && ScoresClubJackLastTrick() && OpponentsBelowMark(kTrumpGroup, 55) &&
                        !IsCardSeen(kClubJack, true) && PlayLowestSideCard(seat))
                        return true;
                    return PlayHighestOfGroup(seat, kTrumpGroup);
                }
                if (top < 2)
                    return PlayCardOfGroup(seat, kTrumpGroup);
                return IsExtraPointCard(lowest) ? PlayHighestOfGroup(seat, kTrumpGroup)
                                                : PlayCardOfGroup(seat, kTrumpGroup);
            }
            // Reached only with trumpLedOnly set, as the block before returns on every path. If
            // the second-highest trump is not beaten either, the plain winning rule is left to
            // find the card.
            if (!CardBeats(card, SecondHighTrumpOf(seat)))
                return TryWinTrickPlain(seat, card);
            if ((bits & (2 | 4)) != 0)
                return PlayHighestOfGroup(seat, kTrumpGroup);
            return EndTrickExtrasSettled(seat) ? PlayHighestOfGroup(seat, kTrumpGroup)
                                               : PlayCardOfGroup(seat, kTrumpGroup);
        }
        if (onlyPartnersAfter) {
            // Equal counts of higher cards out make the two trumps equally strong, so playing the
            // higher one gives nothing away.
            if (two && sup == 0 && higher && HigherCardsOut(seat, lowest) == HigherCardsOut(seat, highest) &&
                IsCardSeen(lowest, false))
                return PlayHighestOfGroup(seat, kTrumpGroup);
            return false;
        }
        if (sup == 0) {
            // A lone trump without support is risked only for 10 points or more, and only if it is
            // itself cheap: a queen (3) qualifies, a king (4) does not.
            if (trumps == 1)
                return !trumpLedOnly && t >= 10 && bits == 0 && CardPoints(HandCard(seat, 1)) <= 3 &&
                       PlayCardOfGroup(seat, kTrumpGroup);
            return two && HigherCardsOut(seat, lowest) == 1 && PlayCardOfGroup(seat, kTrumpGroup);
        }
        // Place 1 is named first, so on equal points the card at index 1 goes. Index 0 goes only
        // when it is strictly cheaper.
        return !trumpLedOnly && left == 2 && PlayCheaperOf(seat, 1, 0, kHeldCardReason);
    }

    if (pos == 3) {
        if (top < 1 && (sup < 1 || !two)) {
            if (trumpLedOnly || !higher)
                return false;
            if (trumps == 1)
                return HigherCardsOut(seat, HandCard(seat, 1)) == 1 && PlayHighestOfGroup(seat, kTrumpGroup);
            if (!two)
                return false;
            if (onlyPartnersAfter && SeatStyle(seat) > 15)
                return ShouldWin() && (bits & 1) != 0 && PlayCardIfHeld(seat, kDiamondAce, kDiamondAceReason);
            if (TrumpingAdvised() || CardBeats(card, lowest))
                return false;
            return PlayLowestTrump(seat, kHeldCardReason);
        }
        if (top < 1) {  // sup >= 1 and two
            if (onlyPartnersAfter || PartnerWinsTrickSoFar())
                return false;
            const int second = SecondTrumpOf(seat);
            // Trump rank and points do not run together: a diamond ten (10) ranks below a jack
            // (2). With those two as the lowest trumps, the jack is played and the ten kept from
            // the opponent behind.
            if (CardPoints(second) < CardPoints(lowest))
                return PlaySecondTrump(seat, kCheapTrumpReason);
            if (!higher || CardPoints(second) > 3)
                return PlayLowestTrump(seat, kCheapTrumpReason);
            return TryWinTrickPlain(seat, card);
        }
        if (!higher) {
            if (PartnersFollow(seat, card))
                return PlayHighestTrumpCard(seat, kCheapTrumpReason);
            if (top == 2)
                return SaveHighTrumpForLast(seat, card) || ChooseTrumpWithCharlieChance(seat);
            // Gives away a trump worth 3 points or less so that a ten or ace at index 0 does not
            // fall into a trick the seat cannot win.
            if (!trumpLedOnly && sup >= 1 && trumps == 1 && !ShouldWin() && CardPoints(lowest) <= 3 &&
                CardPoints(HandCard(seat, 0)) >= 10 && (bits & 4) == 0)
                return PlayLowestTrump(seat, kCheapTrumpReason);
            return false;
        }
        if (SeatStyle(seat) > 15 && top == 2 && ChooseTrumpWithCharlieChance(seat))
            return true;
        if (sup < 1 && !onlyPartnersAfter) {
            if (PlayTopTrump(seat) || (top == 2 && PlayHighestOfGroup(seat, kTrumpGroup)))
                return true;
            if (!trumpLedOnly && PartnerCardWinning() && !MayWin() && PlayLowestSideCard(seat))
                return true;
            const int extras = CurrentTrickExtras();
            if (extras != 0 && LeaderPartyAhead(extras, card) && TryWinTrickPlain(seat, card))
                return true;
            if (t < 12)
                return PlayCardOfGroup(seat, kTrumpGroup);
            if (trumps != 2)
                return PlayHighestOfGroup(seat, kTrumpGroup);
            // The highest trump is the rule for 12 points or more. The other trump is tried first
            // only if all four conditions for a club jack in the last trick hold; one failing is
            // enough to play the highest.
            if (!ScoresClubJackLastTrick() || !IsCardSeen(SecondTrumpOf(seat), false) ||
                !OpponentsBelowMark(kTrumpGroup, 55) ||
                IsCardSeen(kClubJack, true))
                return PlayHighestOfGroup(seat, kTrumpGroup);
            return PlayCardOfGroup(seat, kTrumpGroup) || PlayHighestOfGroup(seat, kTrumpGroup);
        }
        if (sup < 1) {
            if (!trumpLedOnly) {
                if (PlayTopTrump(seat))
                    return true;
                if (!EndTrickExtrasSettled(seat))
                    return two ? PlayCardOfGroup(seat, kTrumpGroup) : PlayLowestTrump(seat, kHeldCardReason);
            }
            return TryWinTrickPlain(seat, card);
        }
        if (PartnerCardWinning())
            return PlayCardOfGroup(seat, kTrumpGroup);
        return !onlyPartnersAfter ? PlayHighestOfGroup(seat, kTrumpGroup) : TryWinTrickPlain(seat, card);
    }

    if (pos == 4) {
        // Lets the seat act even on a trick its partner is winning. As it requires top > 0, the
        // top < 1 rules inside the block below are reached only when the partner is not winning.
        const bool clubQueenOpen = (block_.seats[seat].partyFlag2 != 0 || OwnPartyIsRe(seat)) && top > 0 &&
                                   !IsCardSeen(kClubQueen, true) &&
                                   (!CanPlayCard(seat, kClubQueen) || !IsCardSeen(kClubQueen, false));
        if (!PartnerWinsTrickSoFar() || clubQueenOpen) {
            if (top < 1 && TrickOwnerIsPartner()) {
                if (higher)
                    return TryWinTrickPlain(seat, card);
                if (two) {
                    if (SeatHasSideCards(seat) && !trumpLedOnly)
                        return false;
                    return PlayCardOfGroup(seat, kTrumpGroup);
                }
                return false;
            }
            if (top < 1) {
                if (!two)
                    return false;
                if (!higher) {
                    if (!trumpLedOnly)
                        return false;
                    const int second = SecondTrumpOf(seat);
                    const bool secondCheaper = CardPoints(second) < CardPoints(lowest) && left < 4;
                    // A cheaper second trump spares points, but styles above 15 also ask for a
                    // reason. With sup 0, a lowest trump worth 10 is reason enough; a king (4)
                    // over a jack (2) needs more than two higher cards out.
                    const bool takeSecond =
                        secondCheaper && (SeatStyle(seat) <= 15 || sup != 0 || CardPoints(lowest) >= 10 ||
                                          HigherCardsOut(seat, second) > 2);
                    return takeSecond ? PlaySecondTrump(seat, kHeldCardReason) : PlayLowestTrump(seat, kHeldCardReason);
                }
                if (sup != 0)
                    return TryWinTrickPlain(seat, card);
                // The lowest trump already wins and nobody follows, so either trump takes the
                // trick. The dearer one goes in to bring its points home, the second on equal
                // points.
                if (left == 2 && !CardBeats(card, lowest))
                    return CardPoints(lowest) <= CardPoints(SecondTrumpOf(seat))
                               ? PlaySecondTrump(seat, kHeldCardReason)
                               : PlayLowestTrump(seat, kHeldCardReason);
                return false;
            }
            if (!higher) {
                if (PartnersFollow(seat, card))
                    return trumps == 1 ? PlayLowestTrump(seat, kCheapTrumpReason)
                                       : PlaySecondTrump(seat, kCheapTrumpReason);
                if (clubQueenOpen)
                    return false;
                if (top > 1 && IsExtraPointCard(lowest) && (sup > 0 || IsCardSeen(lowest, false)))
                    return PlayHighestOfGroup(seat, kTrumpGroup);
                if (trumps == 1 && !trumpLedOnly)
                    return false;
                if (SeatHasSideCards(seat) && !trumpLedOnly)
                    return false;
                return PlayCardOfGroup(seat, kTrumpGroup);
            }
            if (sup < 1 && top == 1) {
                if (two && CardPoints(SecondTrumpOf(seat)) > 3 && PlayTopTrump(seat))
                    return true;
                return ChooseOfLastTwo(seat, card, trumpLedOnly);
            }
            if (sup < 1)
                return PlayHighestOfGroup(seat, kTrumpGroup);
            // In last place the lowest trump is enough whenever the winning card does not beat it,
            // which saves the highest.
            return CardBeats(card, lowest) ? PlayHighestOfGroup(seat, kTrumpGroup)
                                           : PlayLowestTrump(seat, kHeldCardReason);
        }
        // From here the partner is winning, so the dearer card is added to the trick. On equal
        // points index 0 goes and the card at index 1 stays for the last trick.
        if (SeatStyle(seat) > 15 && top == 0 && left == 2 && (!trumpLedOnly || two))
            return PlayDearerOf(seat, 0, 1, kHeldCardReason);
        if (top > 0 || trumpLedOnly)
            return top == 2 && ChooseTrumpWithCharlieChance(seat);
        if (!two)
            return false;
        // Here top is 0 and the seat has exactly two trumps, so the place after the lowest is a
        // trump as well.
        return PlayDearerOf(seat, LowestTrumpIndex(seat), LowestTrumpIndex(seat) + 1, kHeldCardReason);
    }

    // The seat leads: only the end phase comes here.
    if (top > 1) {
        return IsExtraPointCard(SecondTrumpOf(seat)) && PlaySecondHighestOfGroup(seat, kTrumpGroup);
    }
    if (SeatStyle(seat) > 15 && left == 2) {
        if (two && CardPoints(HandCard(seat, 0)) <= 9 && IsExtraPointCard(HandCard(seat, 1)))
            return PlaySecondHighestOfGroup(seat, kTrumpGroup);
        // The card at index 0 may be led when a single trump is left outside or when no higher
        // card is out against it.
        if (top == 1 && sup == 1 && (TrumpsOutstanding() == 1 || HigherCardsOut(seat, HandCard(seat, 0)) == 0))
            return PlayIndex(seat, 0, kHeldCardReason);
    }
    return false;
}
