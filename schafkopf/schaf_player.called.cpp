// The card play of the games that are not solos: the called game, in which
// the caller's partner is the holder of the called ace (or of the partner
// cards), and the partner-cards holder's game while it seeks its partner.

#include "schafkopf/schaf_player.h"

// ---- While the partner-cards holder seeks its partner ----

bool SchafPlayer::PlayDuringPartnerSearch(int seat) {
    const int s = seat;
    const int w = WinningCardSoFar();
    const bool declarer = s == block_.declarer;
    if (s == block_.trickLeader) {
        // From the third trick on, the lead strategies and a low side card come before the trump
        // lead; in the first two tricks a strong seat other than the declarer can open with its
        // highest trump at once.
        if (block_.trickNumber >= 3 && (TryLeadStrategies() || PlayLowestSideCard(s)))
            return true;
        if (IsStrong(s) && !declarer && TopCardOfGroupWins(kTrumpGroup) && PlayHighestOfGroup(s, kTrumpGroup))
            return true;
        return PlaySingletonOfSuit(s, false) || LeadInCalledGame();
    }
    if (!HoldsLedGroup(s))
        return PlayWhenVoid(w);
    const int g = LedGroup();
    if (g == kTrumpGroup) {
        // The declarer's chain ends in its own return, so it never reaches
        // AnswerTrumpBeforeOpponent, which serves the other seats.
        if (declarer)
            return LeadTrump(s, true) || PlayCardOfGroup(s, kTrumpGroup) || PlaySingletonOfSuit(s, false) ||
                   PlayLowestSideCard(s);
        if (IsStrong(s) && TopCardOfGroupWins(kTrumpGroup) && HoldsHigherCard(w) &&
            PlayHighestOfGroup(s, kTrumpGroup))
            return true;
        return AnswerTrumpBeforeOpponent(w);
    }
    // The holder gives its highest card when it cannot win; the others try to win it.
    const bool high = declarer ? IsTrump(w) || !HoldsHigherCard(w) : !IsTrump(w) && HoldsHigherCard(w);
    // With a side suit led, a trump as winner cannot be beaten by following. The two sides then
    // act in opposite ways: the declarer adds its highest card, the others leave the choice to
    // PlayCardOfGroup.
    return high ? PlayHighestOfGroup(s, g) : PlayCardOfGroup(s, g);
}

// ---- Leads ----

bool SchafPlayer::LeadInCalledGame() {
    const int s = block_.actingSeat;
    const int t = TrumpsOf(s);
    const int called = fields.calledSuit;
    // A rule that returns true has played, and one that returns false passes the lead on. The
    // chains are therefore priority lists, and moving a rule forward takes leads away from those
    // behind it.
    if (TryDrawTrumps(s) || PartnerLeadsSingleton(s) || SignalReWithTrump(s))
        return true;
    if (t == 1 && TrumpsOut() > 1 && PlaySingleTrump(s))
        return true;
    // Party values other than 0 are what ReactToLead takes as re. For such a seat, in the
    // called-ace game before an announcement, the trump rules come first; in the other branch the
    // singleton and the chances are asked before them.
    if (Variant() == kSchafCalledAce && block_.announcementCount == 0 && block_.seats[s].party != 0) {
        if (PlaySingleTrump(s) || PlayTrumpFromGroup(s, false))
            return true;
        if (IsDeclarerSeat(s) && !ArePartiesKnown() && LeadHighTrump(s, false, true))
            return true;
        if (t < 4 && (TopTrumpScore(s, false, true) ||
                      (t == 2 && IsStrong(s) && CountTopCards(s, kTrumpGroup) == 1 &&
                       PlayHighestOfGroup(s, kTrumpGroup))))
            return true;
        if (AllTrumpsTopClass(s, false) || PlaySingletonOfSuit(s, false) || (TrumpsOut() == 0 && LeadCalledSuit(s)))
            return true;
        // ProbeRule tells which card the chain would pick, and PlayProbe plays it afterwards. The
        // two steps are needed because the group of the card decides whether a caller may use it.
        const Probe probe = ProbeRule(s, [&] {
            return ChooseWithChances(s, false) || LeadCalledSuit(s) || LeadStrongSideSuit(s, false) ||
                   (t == 0 && LeadStrongSideSuit(s, true)) || TryLeadStrategies();
        });
        if (probe) {
            // The caller does not open the called suit itself: a trump, or the next group it holds.
            if (CardGroup(probe.card) == called && IsDeclarerSeat(s) && !WasClassLedBefore(called)) {
                // If none of these groups yields a play, control goes on to the side-card rules
                // below.
                for (int group = kTrumpGroup; group >= 0; --group)
                    if (CountOfGroup(s, group) > 0 && PlayCardOfGroup(s, group))
                        return true;
            } else if (PlayProbe(s, probe)) {
                return true;
            }
        }
    } else if (PlaySingletonOfSuit(s, false) || ChooseWithChances(s, false) || PlaySingleTrump(s) ||
               LeadCalledSuit(s) || LeadStrongSideSuit(s, false) || PlayTrumpFromGroup(s, false) ||
               (t < 4 && TopTrumpScore(s, false, true)) || TryLeadStrategies()) {
        return true;
    }
    // The cheapest side card, unless it is rich and a trump can go instead;
    // a caller that may not open the called suit takes it from another.
    const Probe side = ProbeRule(s, [&] { return PlayLowestPlayableSideCard(s); });
    if (side) {
        // By card points only aces and tens reach 10, so a king or anything cheaper is led at
        // once.
        if (CardPoints(side.card) < 10)
            return PlayProbe(s, side);
        // To spare a rich side card a seat with two or more trumps gives one of them. A last trump
        // is given up for this only until EndgameTrick() has passed; after that a strong side suit
        // or the rich card itself is led.
        if ((t > 1 || block_.trickNumber <= EndgameTrick()) && PlayCardOfGroup(s, kTrumpGroup))
            return true;
        return LeadStrongSideSuit(s, true) || PlayProbe(s, side);
    }
    if (LeadStrongSideSuit(s, true) || LeadHighTrump(s, true, true) || LeadPointValueCard(s))
        return true;
    const Probe trump = ProbeRule(s, [&] { return PlayCardOfGroup(s, kTrumpGroup); });
    if (!trump)
        return false;
    // The same thrift applies to trumps: a cheap one, or the last one, goes at once. With two or
    // more in hand, a trump ace or ten waits behind TopTrumpScore and PlayTopTrumpClass and is
    // played only if both decline.
    if (CardPoints(trump.card) < 10 || t < 2)
        return PlayProbe(s, trump);
    return TopTrumpScore(s, false, true) ||
           PlayTopTrumpClass(s, LowestTrump(block_.trumpSuit, block_.gameKind)) || PlayProbe(s, trump);
}

bool SchafPlayer::LeadSimpleSchaf() {
    const int s = block_.actingSeat;
    const int t = TrumpsOf(s);
    const int left = CardsLeft(s);
    if (TryDrawTrumps(s))
        return true;
    // The right side is the number of cards in hand when a trick is opened: a capacity of 8 gives
    // 6 at trick 3. Equality therefore means a hand of nothing but trumps.
    if (t == HandCapacity() - block_.trickNumber + 1 && LeadPointValueCard(s))
        return true;
    if (left == 2 && t > 0) {
        int standing = 0, estimate = 0;
        // standing is filled but not read here. An estimate of 1 or more makes the seat try the
        // strategies and a low side card before the common rules.
        EstimateTrumpBalance(s, live_.view.partners[0], standing, estimate);
        if (estimate >= 1 && (TryLeadStrategies() || PlayLowestSideCard(s)))
            return true;
    }
    // One trump among three cards is held back while at least three trumps are out, provided that
    // a strong side suit can be led instead.
    if (left == 3 && t == 1 && TrumpsOut() >= 3 && (LeadStrongSideSuit(s, false) || LeadStrongSideSuit(s, true)))
        return true;
    return LeadInCalledGame();
}

// ---- Trump play of a strong seat with few cards ----

bool SchafPlayer::PlayByTrickPoints(int seat, int c) {
    // Weighs this trick against what is still to come. rest is the 120 points of the pack less the
    // trick, the cards in the first two hand places and the points the four seats have already
    // taken.
    const int p = PointsInTrick(true);
    int rest = 120 - p - CardPoints(HandAt(seat, 1)) - CardPoints(HandAt(seat, 2));
    for (int s = 0; s < 4; ++s)
        rest -= block_.cardPoints[s];
    // With 86 points taken, 14 in the trick and own cards worth 4 and 3, rest is 13 and the trick
    // is worth winning. With 84 taken, rest is 15, more than the trick, and the seat does not try
    // to win it.
    if (rest <= p && !Beats(c, HandAt(seat, 2)) && TryWinTrickPlain(seat, c))
        return true;
    return PlayCardOfGroup(seat, kTrumpGroup);
}

namespace {
// TrumpStrategy also passes this code when it plays places[0] or places[1], so it does not prove
// that the highest trump went.
constexpr int kReasonHighestTrump = 42;
}  // namespace

// Chooses by position in the trick for a seat with few trumps. c is the card to beat; flag limits
// the routine to tricks opened with a trump. EstimateTrumpBalance supplies k and e, which steer
// the branches. A result of false leaves the card to the caller's next rule.
bool SchafPlayer::TrumpStrategy(int seat, int c, bool flag) {
    const int a = seat;
    const int t = TrumpsOf(a);
    // Leaving without a trump also protects the reads of places[0] and places[t - 1] below, which
    // need at least one.
    if (t == 0 || (flag && !IsTrump(LeaderCard())))
        return false;
    int k = 0, e = 0;
    EstimateTrumpBalance(a, live_.view.partners[0], k, e);
    int places[kHandPlaces];
    TrumpPlaces(a, places);
    const int lowest = block_.seats[a].hand[places[0]];
    const int highest = block_.seats[a].hand[places[t - 1]];
    const int secondHighest = t >= 2 ? block_.seats[a].hand[places[t - 2]] : highest;
    const int secondLowest = t >= 2 ? block_.seats[a].hand[places[1]] : lowest;
    const int points = PointsInTrick(true);
    const bool beats = HoldsHigherCard(c);
    auto highestTrump = [&] { return PlayIndexChecked(a, places[t - 1], kReasonHighestTrump); };
    switch (TrickPosition(a)) {
    case 2:
        // With k below 1 the second seat holds back unless e is 0 and no partner is still to play.
        // A lone trump then goes only with flag off, at least 7 points in the trick, no extra
        // cards held and a card of at most 3 points in place 2.
        if (k < 1) {
            if (e != 0 || PartnerPlaysLater())
                return false;
            if (t == 1)
                return !(flag || points < 7 || ExtraCardsHeld() != 0 || CardPoints(HandAt(a, 2)) > 3) &&
                       PlayCardOfGroup(a, kTrumpGroup);
            if (t == 2)
                return OutstandingAbove(a, lowest) == 1 && PlayCardOfGroup(a, kTrumpGroup);
            return false;
        }
        if (!beats)
            return PartnersFollow(a, c) && highestTrump();
        if (e > 0)
            return PlayHighestOfGroup(a, kTrumpGroup);
        if (!PartnerPlaysLater()) {
            if (k == 1 && PlayTopTrump(a))
                return true;
            return points > 7 ? PlayHighestOfGroup(a, kTrumpGroup) : PlayCardOfGroup(a, kTrumpGroup);
        }
        if (!flag)
            return !EndTrickExtrasSettled(a) && !Beats(kDiamondAce, secondHighest) ? PlayCardOfGroup(a, kTrumpGroup)
                                                                                     : PlayHighestOfGroup(a, kTrumpGroup);
        // The seat is known to beat c, so if c beats its second-highest trump, the highest is the
        // one card that wins. Otherwise TryWinTrickPlain has a choice.
        return Beats(c, secondHighest) ? PlayHighestOfGroup(a, kTrumpGroup) : TryWinTrickPlain(a, c);
    case 3:
        if (k < 1 && e >= 1 && t == 2) {
            if (PartnerPlaysLater() || PartnerWinsTrickSoFar())
                return false;
            // Strength and points can run against each other: a queen as the higher trump is worth
            // 3, a ten below it 10. As 3 < 10, the queen is given up and the ten stays in hand.
            const int x = CardPoints(highest), y = CardPoints(lowest);
            if (x < y)
                return PlayIndexChecked(a, places[1], kReasonHighestTrump);
            if (beats && x <= 3)
                return TryWinTrickPlain(a, c);
            return PlayIndexChecked(a, places[0], kReasonHighestTrump);
        }
        if (k < 1)
            return !flag && t == 1 && beats && IsTrump(HandAt(a, 2)) && OutstandingAbove(a, HandAt(a, 2)) == 1 &&
                   PlayHighestOfGroup(a, kTrumpGroup);
        if (!beats)
            return PartnersFollow(a, c) && highestTrump();
        if (e > 0)
            return PartnerCardWinning() ? PlayCardOfGroup(a, kTrumpGroup) : PlayHighestOfGroup(a, kTrumpGroup);
        if (!PartnerPlaysLater()) {
            if (PlayTopTrump(a))
                return true;
            return k == 2 || points > 9 ? PlayHighestOfGroup(a, kTrumpGroup) : PlayCardOfGroup(a, kTrumpGroup);
        }
        if (!flag) {
            if (PlayTopTrump(a))
                return true;
            if (!EndTrickExtrasSettled(a))
                return t == 2 ? PlayCardOfGroup(a, kTrumpGroup) : PlayHeldCard(a, HandAt(a, 1));
        }
        return TryWinTrickPlain(a, c);
    case 4:
        // Nobody plays after the fourth seat. With k of 1 and e not above 0 it is more careful
        // with its trumps: PlayTopTrump is asked if the second-lowest is worth more than 3 points,
        // and PlayByTrickPoints compares the trick with the points still out.
        if (k >= 1 && beats) {
            if (e > 0 || k != 1)
                return PlayHighestOfGroup(a, kTrumpGroup);
            if (CardPoints(secondLowest) > 3 && PlayTopTrump(a))
                return true;
            return PlayByTrickPoints(a, c);
        }
        if (k >= 1)
            return PartnersFollow(a, c) && PlayIndexChecked(a, places[t >= 2 ? 1 : 0], kReasonHighestTrump);
        if (t != 2)
            return false;
        if (TrickOwnerIsPartner())
            return PlayCardOfGroup(a, kTrumpGroup);
        // The trick cannot be won, so the trump with fewer points goes. On equal points the test
        // fails and the higher trump is played.
        if (!beats)
            return PlayHeldCard(a, CardPoints(lowest) < CardPoints(highest) ? lowest : highest);
        return TryWinTrickPlain(a, c);
    default: return false;
    }
}

bool SchafPlayer::TrumpStrategy2(int seat, int c, bool flag) {
    const int a = seat;
    const int t = TrumpsOf(a);
    const int l = LedGroup();
    const int position = TrickPosition(a);
    // Past this test the seat holds a trump, can beat c, and is not playing last behind a winning
    // partner. The branches below rely on that and do not check it again.
    if (t == 0 || (flag && l != kTrumpGroup) || (position == 4 && PartnerWinsTrickSoFar()) || !HoldsHigherCard(c))
        return false;
    const int partner = live_.view.partners[0];
    int k = 0, e = 0;
    EstimateTrumpBalance(a, partner, k, e);
    const int n = CardsLeft(a);
    if (PartnerPlaysLater()) {
        if (PartnerCardWinning() || !IsSeat(partner))
            return false;
        if (e + k > n && k >= 1)
            return LeadHighTrump(a, false, true);
        const int bits = ExtraCardsHeld();
        if (t == 3 && flag && TrickPosition(partner) == 4 && IsPartyKnown(partner) && bits != 0 && e > 0)
            return LeadExtraPointForKind(a, LowestTrump(block_.trumpSuit, block_.gameKind), bits);
        return false;
    }
    if (k > 0) {
        // With flag off, e + k must reach the number of cards held; with flag on, the sum must
        // exceed it and e must exceed k. With n of 3, k of 1 and e of 2 the first form goes on,
        // while the second stops because 3 is not above 3.
        if (!flag ? e + k < n : (e <= k || e + k <= n))
            return false;
        return LeadHighTrump(a, false, true);
    }
    if (flag)
        return false;
    // Trumps that beat the card in the given place: within the trumps, or every outstanding trump.
    auto trumpsBeating = [&](int card) {
        return IsTrump(card) ? OutstandingAbove(a, card) : CardsOfGroupOutstanding(kTrumpGroup);
    };
    // Spends a trump although k is not above 0. It takes three trumps with the diamond ace or ten
    // among them, a known partner thought to have no trump left, and more than two outstanding
    // trumps that beat the card in place 3.
    if (t == 3 && IsSeat(partner) && IsPartyKnown(partner) &&
        (SeatHoldsCard(a, kDiamondAce) || SeatHoldsCard(a, kDiamondTen)) &&
        (KnownGroupCount(partner, kTrumpGroup) == 0 || EstimateGroupCountHigh(partner, kTrumpGroup) == 0) &&
        (ChooseTrumpForGroup(l) || (position == 3 && KnownGroupCount(NextSeat(a), l) >= 1)) &&
        trumpsBeating(HandAt(a, 3)) > 2 && LeadTrump(a, true))
        return true;
    return t == 1 && n == 3 && !ChooseTrumpForGroup(l) && CardPoints(HandAt(a, 3)) < 10 &&
           trumpsBeating(HandAt(a, 3)) > 2 && PlayHighestOfGroup(a, kTrumpGroup);
}

// ---- Following ----

bool SchafPlayer::FollowSuitSchaf(int c) {
    const int s = block_.actingSeat;
    const int g = CardGroup(c);
    const int w = WinningCardSoFar();
    // shouldWin records that the partner is expected to take the trick, not that the seat ought
    // to. It makes the seat add its highest card.
    const bool shouldWin = live_.view.partnerExpectedToWin != 0;
    auto highOrSecond = [&] {
        return GroupHighCardPlan(g) ? PlaySecondHighestOfGroup(s, g) : PlayHighestOfGroup(s, g);
    };
    bool played;
    // Under a winning partner the highest card is the normal choice. Two things hold it back: an
    // opponent still to play, if ChooseTrumpForGroup refuses the led group but accepts trumps, and
    // GroupHighCardPlan, which gives the second-highest and keeps the top card.
    if (PartnerCardWinning()) {
        if (!TopCardOfGroupWins(g))
            played = OpponentPlaysAfter() && !ChooseTrumpForGroup(g) && ChooseTrumpForGroup(kTrumpGroup)
                         ? PlayCardOfGroup(s, g)
                         : PlayHighestOfGroup(s, g);
        else
            played = highOrSecond();
    } else if (!OpponentPlaysAfter()) {
        if (PartnerWinsTrickSoFar())
            played = TopCardOfGroupWins(g) && GroupHighCardPlan(g) ? PlaySecondHighestOfGroup(s, g)
                                                                   : PlayHighestOfGroup(s, g);
        else if (g == CardGroup(w) && HoldsHigherCard(w))
            played = ContestTrick(s, g, w) || TryTakeTrick(s, w);
        else
            played = shouldWin ? PlayHighestOfGroup(s, g) : PlayCardOfGroup(s, g);
    } else if (g == CardGroup(w) && TopCardOfGroupWins(g)) {
        played = g == kTrumpGroup ? TryTakeTrick(s, w) : OverplayWithSureWinner(s, g, c) || TryTakeTrick(s, w);
    } else {
        played = shouldWin ? PlayHighestOfGroup(s, g) : PlayCardOfGroup(s, g);
    }
    // Catches the case in which the chosen rule declined, so that the seat still tries a card of
    // the led group.
    return played || PlayCardOfGroup(s, g);
}

bool SchafPlayer::ReactToLead(int c, int w) {
    const int s = block_.actingSeat;
    const int g = CardGroup(c);
    const int called = fields.calledSuit;
    if (g == kTrumpGroup)
        return AnswerTrumpLead(c);
    // A holder with a single card of the suit has no choice to make, hence the count above 1. The
    // freeCalledSuit setting turns the rule off.
    if (g == called && CountOfGroup(s, g) > 1 && !RuleOn(&SchafSettings::freeCalledSuit) && HoldsCalledAce(s) &&
        PlayCardChecked(s, AceOf(called), kReasonFollowCalledAce))
        return true;
    const int position = TrickPosition(s);
    const bool mayWin = live_.view.canTakeTrick != 0;
    const bool ownRe = block_.seats[s].party != 0;
    int strongest = kNoCard;
    // strongest is filled but not read in this method; the yes or no counts, first for the seat's
    // own party and then for the other one.
    if (PartyTrickValue(ownRe, strongest)) {
        if (live_.view.partnerExpectedToWin || (PartnerWinsTrickSoFar() && position == 4))
            return PlayHighestOfGroup(s, g);
        return PlayCardOfGroup(s, g);
    }
    if (PartyTrickValue(!ownRe, strongest))
        return mayWin ? PlayCardOfGroup(s, g) : FollowSuitSchaf(c);
    // Before the last place the highest card goes only if fewer cards of the group have been
    // played than the seat's position, so at most two in third place, and if the top card should
    // win.
    if (HoldsHigherCard(w) &&
        (position == 4 || (CountGroupPlayed(g) < position && TopCardOfGroupWins(g) && !mayWin)) &&
        PlayHighestOfGroup(s, g))
        return true;
    return FollowSuitSchaf(c);
}

bool SchafPlayer::PlayHighTrumpSchaf(int c, int w) {
    const int s = block_.actingSeat;
    if (IsStrong(s) && IsTrump(c)) {
        const int t = TrumpsOf(s);
        // A strategy that returns false falls through to ReactToLead, as do hands with one trump
        // or more than three.
        if ((t == 2 && TrumpStrategy(s, w, true)) || (t == 3 && TrumpStrategy2(s, w, true)))
            return true;
    }
    return ReactToLead(c, w);
}

bool SchafPlayer::FollowStrongSchaf(int c, int w) {
    const int s = block_.actingSeat;
    const int n = CardsLeft(s);
    const int t = TrumpsOf(s);
    // With more than two cards of which two are trumps both strategies are asked, TrumpStrategy
    // first. With two cards left it is asked alone.
    if (IsStrong(s) && (((n == 2 || t == 2) && TrumpStrategy(s, w, true)) || (n > 2 && TrumpStrategy2(s, w, true))))
        return true;
    if (TrickPosition(s) >= 3 && t == 2 && n == 2) {
        const int first = HandAt(s, 1), second = HandAt(s, 2);
        if (!TopCardOfGroupWins(CardGroup(first))) {
            if (!HoldsHigherCard(w) && !PartnerPlaysLater() && !PartnerWinsTrickSoFar()) {
                // Both cards are trumps, neither wins, and no partner can still take the trick, so
                // points decide. With a jack above a ten, 2 against 10, the jack goes; on equal
                // points the lower trump goes and the stronger one stays.
                const int lower = Beats(first, second) ? second : first;
                const int higher = lower == first ? second : first;
                if (PlayCardChecked(s, CardPoints(higher) < CardPoints(lower) ? higher : lower, kReasonSacrifice))
                    return true;
            }
        } else if (IsCardSeen(second, false) && PlayByTrickPoints(s, w)) {
            return true;
        }
    }
    return ReactToLead(c, w);
}

bool SchafPlayer::PlayVoidLate(int w) {
    const int s = block_.actingSeat;
    const int n = CardsLeft(s);
    const int t = TrumpsOf(s);
    const int points = PointsInTrick(true);
    // flag is off here, which lets both strategies act on a trick that was not opened with a
    // trump.
    if (IsStrong(s) && ((n == 2 && TrumpStrategy(s, w, false)) || (n > 2 && TrumpStrategy2(s, w, false))))
        return true;
    if (!PartnerWinsTrickSoFar()) {
        const int lowest = LowestOfGroup(s, kTrumpGroup);
        if (t > 0 && TrickPosition(s) == 4 && n > t && HoldsHigherCard(w) && OutstandingAbove(s, lowest) > 2) {
            if (!Beats(lowest, w)) {
                if (TopCardOfGroupWins(kTrumpGroup)) {
                    // The lowest trump would not win, so a better one would have to be spent. Up
                    // to 5 points, with two or more trumps out, a side card goes instead; from 6
                    // points on the trump is considered. At 5 points with one trump out neither
                    // applies and PlayWhenVoid decides.
                    if (TrumpsOut() >= 2 && points <= 5) {
                        if (TryCheapCardStrategies(s, false) || PlayLowestSideCard(s))
                            return true;
                    } else if (points >= 6 && ChooseFollowWithSpecials(s, w)) {
                        return true;
                    }
                }
            } else if (LeadTrump(s, true) || ChooseFollowWithSpecials(s, w)) {
                return true;
            }
        }
    } else if (PartnerCardWinning()) {
        // With 14 trumps in the deck and 12 played this gives 3. For a strong seat with 4 cards
        // the integer division yields 0 and the discards are skipped; with 3 cards it yields 1 and
        // they are tried. The check of n comes first to avoid a division by zero.
        const int trumpsLeft = CardsOfGroupInDeck(kTrumpGroup, block_.trumpSuit, block_.gameKind) -
                               CountTrumpsPlayed() + 1;
        if (!(IsStrong(s) && n > 0 && trumpsLeft / n < 1) && (TryDiscardStrategies(s) || DiscardByProbability(s)))
            return true;
    }
    return PlayWhenVoid(w);
}
