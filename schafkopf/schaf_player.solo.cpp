// The card play of the solos but the beg: the declarer alone against three
// opponents, with its own rules for the opening and middle tricks and for
// the end, and the opponents' rules in every phase.

#include "schafkopf/schaf_player.h"

// ---- The declarer ----

bool SchafPlayer::PlaySoloDeclarerCard(int seat) {
    // The follow rule ignores the led card that SplitRoutine offers and fetches the winning card
    // instead, since the declarer decides by what it has to beat.
    return SplitRoutine(
        seat, [&] { return SoloDeclarerLead(); }, [&](int) { return SoloDeclarerFollow(WinningCardSoFar()); },
        [&](int w) { return SoloDeclarerDiscard(w); });
}

bool SchafPlayer::PlaySoloDeclarerEnd(int seat) {
    return SplitRoutine(
        seat, [&] { return SoloDeclarerLeadLate(); }, [&](int) { return SoloDeclarerFollowLate(WinningCardSoFar()); },
        [&](int w) { return SoloDeclarerDiscardLate(w); });
}

bool SchafPlayer::SoloDeclarerLead() {
    const int s = block_.actingSeat;
    const int t = TrumpsOf(s);
    if (TryDrawTrumps(s) || OpeningTrumpLead(s) || LeadHighTrump(s, false, true))
        return true;
    // Under the required-solo rule a declarer without trump control keeps its trumps.
    if (ExpectTrumpControl() || !WithRequiredSolo()) {
        if (TopTrumpScore(s, false, true))
            return true;
        // Trumps are led while any are out, or when just one side card is left, as with 8 cards of
        // which 7 are trumps.
        if (TrumpsOut() > 0 || CardsLeft(s) - t == 1) {
            if (block_.trickNumber <= 2 && PlayTrumpOfClass(s, LowestTrump(block_.trumpSuit, block_.gameKind), false))
                return true;
            if (AllTrumpsTopClass(s, false))
                return true;
        }
    }
    // The closing trump call is needed for a hand of nothing but trumps, for which the side suit
    // rules have no card.
    return LeadStrongSideSuit(s, true) || ChooseWithChances(s, false) || PlaySingletonOfSuit(s, false) ||
           TryLeadStrategies() || PlayLowestSideCard(s) || LeadPointValueCard(s) || PlayCardOfGroup(s, kTrumpGroup);
}

bool SchafPlayer::SoloDeclarerLeadLate() {
    const int s = block_.actingSeat;
    // A single trump against two outside is led early, since it can draw both if they sit in two
    // hands.
    return TryDrawTrumps(s) || (TrumpsOf(s) == 1 && TrumpsOut() == 2 && PlaySingleTrump(s)) ||
           LeadHighTrump(s, true, true) || PlaySingletonOfSuit(s, false) || TopTrumpScore(s, false, true) ||
           ChooseWithChances(s, true) || LeadStrongSideSuit(s, true) || ChooseWithChances(s, false) ||
           TryLeadStrategies() || PlayLowestSideCard(s) || LeadPointValueCard(s) || PlayCardOfGroup(s, kTrumpGroup);
}

bool SchafPlayer::SoloDeclarerFollow(int w) {
    const int s = block_.actingSeat;
    const int l = LedGroup();
    if (l == kTrumpGroup && IsTrump(w))
        return TryWinTrickPlain(s, w) || GuardDiamondAce(s, w) || PlayCardOfGroup(s, l);
    // The led plain suit must be followed and cannot beat a trump, so no try at the trick is made.
    if (IsTrump(w))
        return PlayCardOfGroup(s, l);
    if (OverplayWithSureWinner(s, l, w))
        return true;
    // A rich top card of two that does not stand stays home rather than being caught.
    if (CountOfGroup(s, l) == 2 && !TopCardOfGroupWins(l) && HoldsHigherCard(w) &&
        CardPoints(HighestOfGroup(s, l)) > 9)
        return PlayCardOfGroup(s, l);
    return TryTakeTrick(s, w) || PlayCardOfGroup(s, l);
}

bool SchafPlayer::SoloDeclarerFollowLate(int w) {
    const int s = block_.actingSeat;
    if (LedGroup() == kTrumpGroup && IsTrump(w))
        return TryWinTrickPlain(s, w) || PlayHighOrLowOfClass(s) || GuardDiamondAce(s, w) ||
               PlayLowestSideCard(s) || PlayCardOfGroup(s, kTrumpGroup);
    return SoloDeclarerFollow(w);
}

bool SchafPlayer::SoloDeclarerDiscard(int w) {
    const int s = block_.actingSeat;
    const int t = TrumpsOf(s);
    bool played;
    // With seats still to play the trick can be lost again, so these choices rest on trump
    // strength; the last seat knows what the others have put in and decides by the points.
    if (TrickPosition(s) < 4) {
        if (t == 0)
            played = FollowAsOpponent();
        else if (IsTrump(w))
            played = HoldsHigherCard(w) ? TryWinTrickPlain(s, w) || LeadHighTrump(s, false, true) || PlayLowestSideCard(s)
                                        : PlayLowestSideCard(s);
        else
            played = (TrumpsOut() > 0 && TrumpsOut() < t && TopCardOfGroupWins(kTrumpGroup) &&
                      PlayCardOfGroup(s, kTrumpGroup)) ||
                     ChooseFollowWithSpecials(s, w) || PlayLowestSideCard(s);
    } else if (t == 0) {
        played = FollowAsOpponent();
    } else if (!HoldsHigherCard(w)) {
        played = TryCheapCardStrategies(s, true) || DiscardByProbability(s);
    } else {
        const int p = PointsInTrick(true);
        // Under 8 points the trick counts as poor. A lone side card goes first, which leaves the
        // hand void in that suit.
        if (p < 8) {
            played = PlaySingletonSide(s, false);
            if (!played && !ExpectTrumpControl()) {
                played = TryCheapCardStrategies(s, true);
            } else if (!played) {
                // A cheap side card goes under a poor trick; a rich one is kept by trumping.
                const Probe side = ProbeRule(s, [&] { return PlayLowestSideCard(s); });
                // The probe names the card before it is played, so its value can be weighed: in a
                // 7 point trick a king (4) is thrown under, while a ten stays in hand and the
                // trick is trumped.
                played = side && CardPoints(side.card) < 10 ? PlayProbe(s, side) : TryWinTrickPlain(s, w);
            }
        } else {
            // PlayForPartnerTrump asks for 10 points, so at 8 or 9 it declines and the general try
            // at the trick follows.
            played = ActingStyleAbove15() &&
                     (ContestTrick(s, kTrumpGroup, LowestTrump(block_.trumpSuit, block_.gameKind)) ||
                      PlayForPartnerTrump(s, p, 4));
        }
        // The flag stands first in the chain so that a second card is not played in the same turn.
        played = played || TryWinTrickPlain(s, w) || TryCheapCardStrategies(s, true) || PlayLowestSideCard(s);
    }
    return played || ChooseFollowWithSpecials(s, w);
}

bool SchafPlayer::SoloDeclarerDiscardLate(int w) {
    const int s = block_.actingSeat;
    if (TrickPosition(s) == 4 && TrumpsOf(s) == 1 && TrumpsOut() == 0 && CardsLeft(s) == 2) {
        // Relies on the hand lying in order, with the trump behind the side card.
        const int side = HandAt(s, 1), trump = HandAt(s, 2);
        const int p = PointsInTrick(true);
        // A standing side card wins the last trick once no trumps are out, so trumping now brings
        // both.
        if (TopCardOfGroupWins(CardGroup(side)) && TryWinTrickPlain(s, w))
            return true;
        // Whether this trick or the last one is worth more.
        int rest = 120 - CardPoints(side) - CardPoints(trump) - p;
        for (int seat = 0; seat < 4; ++seat)
            rest -= block_.cardPoints[seat];
        // Here rest is what the other three still bring to the last trick. With side 4, trump 2, p
        // 10 and 90 points already taken, it is 120 - 4 - 2 - 10 - 90 = 14; as 10 < 14 the side
        // card goes and the trump waits. On a tie the trick is taken now.
        if (p < rest ? PlayHeldCard(s, side) : TryWinTrickPlain(s, w))
            return true;
    }
    return SoloDeclarerDiscard(w);
}

// ---- The opponents ----

bool SchafPlayer::PlaySoloOpponentCard(int seat) {
    return SplitRoutine(
        seat, [&] { return SoloOpponentLead(); }, [&](int led) { return SoloOpponentFollow(led); },
        [&](int w) { return PlayWhenVoid(w); });
}

bool SchafPlayer::SoloOpponentLead() {
    const int s = block_.actingSeat;
    return TryDrawTrumps(s) || PlaySingletonOfSuit(s, false) || ChooseWithChances(s, false) ||
           LeadStrongSideSuit(s, true) || PlayTrumpFromGroup(s, false) || TryLeadStrategies() ||
           PlaySingleTrump(s) || TopTrumpScore(s, false, true) || PlayLowestSideCard(s) || LeadPointValueCard(s) ||
           LeadHighTrump(s, true, true) || PlayCardOfGroup(s, kTrumpGroup);
}

bool SchafPlayer::SoloOpponentFollow(int c) {
    const int s = block_.actingSeat;
    const int g = CardGroup(c);
    if (g == kTrumpGroup)
        return AnswerTrumpLead(c);
    const bool ownRe = block_.seats[s].party != 0;
    const bool shouldWin = live_.view.partnerExpectedToWin != 0;
    int strongest = kNoCard;
    // The high card goes in when its points are likely to stay with the own side: partner expected
    // to win, or already winning with no opponent to come.
    if (PartyTrickValue(ownRe, strongest))
        return shouldWin || (PartnerWinsTrickSoFar() && !OpponentPlaysAfter()) ? PlayHighestOfGroup(s, g)
                                                                                 : PlayCardOfGroup(s, g);
    if (PartyTrickValue(!ownRe, strongest)) {
        if (live_.view.canTakeTrick)
            return PlayCardOfGroup(s, g);
        if ((shouldWin || PartnerWinsTrickSoFar()) && ChooseTrumpForGroup(g))
            return PlayHighestOfGroup(s, g);
    }
    return FollowSuitSchaf(c);
}
