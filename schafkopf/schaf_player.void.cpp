// How a seat answers a trump lead, and what it plays when it cannot follow
// the group led: trump in, overtrump, smear points to a partner or throw
// off. Both the called game and the opponents of a solo use these rules.

#include "schafkopf/schaf_player.h"

// ---- Answering a trump lead ----

bool SchafPlayer::AnswerTrumpLead(int) {
    // The argument is ignored: the card to beat is read from the trick here and handed to
    // whichever branch answers.
    const int w = WinningCardSoFar();
    const int s = block_.actingSeat;
    // The order of these tests matters. A winning partner card settles the answer even if
    // opponents still play, and the later tests can rely on it having failed.
    if (PartnerCardWinning())
        return AnswerTrumpForPartner(w, true);
    if (OpponentPlaysAfter())
        return AnswerTrumpBeforeOpponent(w);
    if (!PartnerWinsTrickSoFar())
        return AnswerTrumpAsLast(w);
    // Reached when the partner side wins the trick without PartnerCardWinning() and no opponent
    // follows. The flag is false in fourth position alone, which opens the point-card branch
    // below.
    return AnswerTrumpForPartner(w, TrickPosition(s) != 4);
}

// Plays a trump onto a trick the partner side is winning. A true flag, or no expected trump
// control, tries an extra point card; otherwise a card of point value is tried. Both routes end in
// the same trump fallback.
bool SchafPlayer::AnswerTrumpForPartner(int, bool flag) {
    const int s = block_.actingSeat;
    const bool control = ExpectTrumpControl();
    if (!control || flag) {
        const int bits = ExtraCardsHeld();
        if (bits != 0 && LeadExtraPointCard(s, bits))
            return true;
    } else if (LeadPointValueCard(s)) {
        return true;
    }
    // In these chains true means a rule has played a card, so || stops there and the order of the
    // operands is the order of preference.
    return LeadTrump(s, true) || PlayCardOfGroup(s, kTrumpGroup);
}

// Answers when the partner side is not winning and no opponent follows. AnswerTrumpBeforeOpponent
// also hands over here, so the seat need not be last in the trick; that is why the position is
// still tested below.
bool SchafPlayer::AnswerTrumpAsLast(int w) {
    const int s = block_.actingSeat;
    const int points = PointsInTrick(true);
    bool played = false;
    if (live_.view.partnerExpectedToWin) {
        const int bits = ExtraCardsHeld();
        played = (bits != 0 && LeadExtraPointCard(s, bits)) || LeadTrump(s, true);
    } else if (!HoldsHigherCard(w)) {
        // Nothing in the hand beats the winning card, so the winning rules are skipped and a trump
        // is simply followed.
        played = PlayCardOfGroup(s, kTrumpGroup);
    } else {
        const bool control = ExpectTrumpControl();
        // With trump control and a committed seat the trick is taken plainly. In the other cases
        // the extra-point rules go first and a cheap trick is weighed before it is taken.
        if (!control || IsSeatUncommitted(s)) {
            const int bits = ExtraCardsHeld();
            played = WinTrickForParty(s, w) || (bits != 0 && LeadExtraPointIfHeld(s, bits, w)) ||
                     (KindOf(block_.gameKind) == kPureSuitSolo && points > 5 && TryWinTrickPlain(s, w));
            // Tricks of 8 or more points skip this block and go straight to the plain attempt to
            // win. At 7 points the seat first looks at its top card, then at whether the partner
            // is known, then at its strength.
            if (!played && points < 8) {
                if (HoldsTopCardAbove(kTrumpGroup, w))
                    played = PlayIntoPartnerTrick(s, w, true);
                else if (IsPartnerKnown())
                    played = TryWinTrickPlain(s, w);
                else if (control && IsStrong(s) && TrickPosition(s) > 2 && points > 4)
                    played = TryWinTrickPlain(s, w);
                if (!played) {
                    // The probe shows which card the rule would pick before it is committed, so
                    // the card can still be refused.
                    const Probe guard = ProbeRule(s, [&] { return GuardDiamondAce(s, w); });
                    // A card worth 10 or more is refused when the seat holds both a higher card
                    // and at least three trumps. With two trumps the same ten would be played.
                    if (guard && (CardPoints(guard.card) < 10 || !HoldsHigherCard(guard.card) || TrumpsOf(s) < 3))
                        played = PlayProbe(s, guard);
                }
            }
            played = played || TryWinTrickPlain(s, w);
        } else {
            played = TryWinTrickPlain(s, w);
        }
    }
    // Trump was led, so whatever the rules above declined, the seat still follows with a trump.
    return played || PlayCardOfGroup(s, kTrumpGroup);
}

// Answers a trump lead while an opponent is still to play. The cases split on whether the partner
// side is winning, whether the seat can take the trick, and whether trump control is expected.
bool SchafPlayer::AnswerTrumpBeforeOpponent(int w) {
    const int s = block_.actingSeat;
    const int p = PointsInTrick(true);
    const bool partnerWins = PartnerWinsTrickSoFar();
    bool played = false;
    // If trumping is not advised here, a trick the partner side is losing is handled by the rules
    // for no opponent behind. That call returns directly, so nothing further down applies to it.
    if (!ChooseTrumpForGroup(kTrumpGroup)) {
        if (!partnerWins)
            return AnswerTrumpAsLast(w);
        const int bits = ExtraCardsHeld();
        played = (bits != 0 && LeadExtraPointCard(s, bits)) || WinTrickForParty(s, w) || LeadTrump(s, true);
    } else if (!partnerWins && !live_.view.canTakeTrick) {
        if (ExpectTrumpControl()) {
            // Without a prospect of taking the trick, higher trumps are spent just for extras
            // already in it or for at least 7 points. Otherwise a trump is followed.
            played = (CurrentTrickExtras() != 0 && PlayTopTrumpClass(s, w)) || (p > 6 && TryWinTrickPlain(s, w)) ||
                     PlayCardOfGroup(s, kTrumpGroup);
        } else if (live_.view.partnerExpectedToWin) {
            const int bits = ExtraCardsHeld();
            // With extra cards in hand LeadTrump is not tried if the extra point card fails; the
            // fallback at the end of the method then supplies the trump.
            played = bits != 0 ? LeadExtraPointCard(s, bits) : LeadTrump(s, true);
        } else {
            played = GuardDiamondAce(s, w);
        }
    } else if (!partnerWins) {
        if (ExpectTrumpControl()) {
            const int partner = live_.view.partners[0];
            if (PlanTrumpPlay(false, kTrumpGroup) && HoldsHigherCard(w))
                played = PlayHighestOfGroup(s, kTrumpGroup);
            // When the partner is identified and does not play later, 6 points are enough to go
            // for the trick. Two trumps above the winning card justify it even for fewer points.
            if (!played && !PartnerPlaysLater() && IsSeat(partner) && IsPartyKnown(partner) &&
                (p > 5 || CountTrumpsAbove(s, w) >= 2))
                played = TryWinTrickPlain(s, w);
            // This block and the test for 7 points after it divide the range between them: up to 6
            // points the seat picks its way by the card to beat, from 7 it simply tries to win.
            if (!played && p < 7) {
                if (HoldsTopCardAbove(kTrumpGroup, w))
                    played = PlayIntoPartnerTrick(s, w, true);
                else if (CardClassForKind(w) == 3 || !IsPartnerKnown())
                    played = (CurrentTrickExtras() != 0 && PlayTopTrumpClass(s, w)) ||
                             WinLastTricks(s, kTrumpGroup, w) || GuardDiamondAce(s, w);
                else
                    played = TryWinTrickPlain(s, w);
            }
            played = played || (p >= 7 && TryWinTrickPlain(s, w));
        } else {
            played = PlayTopTrumpIfSafe(s, w) || (CurrentTrickExtras() != 0 && PlayTopTrumpClass(s, w));
            // In the called game just the queen of clubs beats the queen of spades. This case
            // returns at once, so the attempts to overtake with two higher trumps further down are
            // not reached.
            if (!played && !IsSoloGame() && !IsPartnerKnown() && w == kSpadeQueen && block_.seats[s].party == 0)
                return GuardDiamondAce(s, kSpadeQueen) || PlayCardOfGroup(s, kTrumpGroup);
            if (!played && TrickPosition(s) == 3 && HoldsHigherCard(w) && !IsSoloGame() && Beats(kDiamondAce, w)) {
                // The guard card is probed first because a low one changes the plan: if it is the
                // ace of diamonds or a card that ace beats, a higher trump is tried before it. The
                // probed card remains the fallback.
                const Probe guard = ProbeRule(s, [&] { return GuardDiamondAce(s, w); });
                if (guard) {
                    if (guard.card == kDiamondAce || Beats(kDiamondAce, guard.card))
                        played = PlayTrumpOfClass(s, w, true) || TopTrumpScore(s, true, true);
                    played = played || PlayProbe(s, guard);
                }
            }
            played = played || (IsStrong(s) && CountTrumpsAbove(s, w) >= 2 && TryWinTrickPlain(s, w)) ||
                     GuardDiamondAce(s, w);
        }
    } else if (!IsExtraPointCard(w)) {
        // From here the partner side is winning, but an opponent still follows, so the seat may
        // play over its partner's card. The class of that card decides how.
        const int cls = CardClassForKind(w);
        const int position = TrickPosition(s);
        const int n = CardsLeft(s), t = TrumpsOf(s);
        if (cls == 1 && position == 2) {
            played = (CardPoints(w) > 9 && PlayTopTrumpClass(s, w)) || (IsStrong(s) && PlayTrumpOfClass(s, w, true)) ||
                     TryWinTrickPlain(s, w);
        } else if (cls == 3) {
            // With two trumps left, card 2 not beaten by the winning card and at most one higher
            // card outstanding, card 1 goes now and card 2 is kept for the last trick. With three
            // trumps, LeadTrump gets true when nothing higher is out and false when one card is.
            played = PlayHighOrLowOfClass(s) ||
                     (n == 2 && t == 2 && !Beats(w, HandAt(s, 2)) && OutstandingAbove(s, w) < 2 &&
                      PlayHeldCard(s, HandAt(s, 1))) ||
                     (n == 3 && t == 3 && IsStrong(s) && OutstandingAbove(s, w) < 2 &&
                      LeadTrump(s, OutstandingAbove(s, w) == 0)) ||
                     GuardDiamondAce(s, w);
        } else {
            played = TryWinTrickPlain(s, w);
        }
    } else {
        played = TryWinTrickPlain(s, w);
    }
    return played || PlayCardOfGroup(s, kTrumpGroup);
}

// ---- Playing when void ----

bool SchafPlayer::PlayWhenVoid(int w) {
    const int s = block_.actingSeat;
    const int t = TrumpsOf(s);
    const bool h = t > 0;
    // The two groups differ once the trick has been trumped: after a spade lead and a trump on it,
    // g is the trump group while l is still spades.
    const int g = CardGroup(w), l = LedGroup();
    const int position = TrickPosition(s);
    const int p = PointsInTrick(true);
    const bool strong = IsStrong(s);
    const bool partnerWins = PartnerWinsTrickSoFar();
    const bool shouldWin = live_.view.partnerExpectedToWin != 0;
    const bool mayWin = live_.view.canTakeTrick != 0;
    const int lowestTrump = LowestTrump(block_.trumpSuit, block_.gameKind);
    // Shared ending for the chains below. It is a lambda, so nothing is played until a chain has
    // run out of other rules.
    auto safety = [&] { return ChooseFollowWithSpecials(s, w) || ThrowOffWhenVoid(w); };
    if (position == 2 || position == 3) {
        int holders = 0;
        bool anyOpponent = false;
        CountHoldersOfGroup(holders, anyOpponent, kTrumpGroup);
        // With the parties known and no opponent holding a trump, the seat throws off without
        // weighing a ruff, whatever trumps it has itself.
        if (ArePartiesKnown() && !anyOpponent)
            return ThrowOffWhenVoid(w);
        if (!partnerWins && !shouldWin) {
            // The called ace counts before it falls. With 4 points in the trick and a bonus of 10,
            // v is 14, well over the 8 that second position needs for a ruff and the 9 that third
            // position needs.
            const int v = CalledAceBonus(s) + p;
            const int e = EvaluateLedSuit(s, true);
            const int n = CardsLeft(s);
            // The last alternative is a hand of more than three cards with at most one that is not
            // a trump. DecideRuff may still decline, and the search then goes on.
            if ((v >= position + 6 || e > 6 || (n > 3 && n - t < 2)) && DecideRuff(w, h, v, position))
                return true;
            // One point more than the limit above, so on the value test DecideRuff has already
            // declined. The solo alternative uses whole division: 8 outstanding trumps give 2, so
            // two trumps in hand are enough.
            if (v >= position + 7 || (strong && IsTrump(w) && CardClassForKind(w) != 3 && IsSoloGame() &&
                                      CardsOfGroupOutstanding(kTrumpGroup) / 3 <= t)) {
                bool played;
                // A trump on the trick must be beaten or this step yields nothing. On a plain card
                // with opponents behind, the dearest choices need v of at least 12 in either
                // position, the middle trump at least 7.
                if (IsTrump(w))
                    played = HoldsHigherCard(w) && TryWinTrickPlain(s, w);
                else if (!OpponentPlaysAfter())
                    played = (h && LeadTrump(s, true)) || ChooseFollowWithSpecials(s, w);
                else if (!ChooseTrumpForGroup(g))
                    played = (h && ((v >= (position - 1) * 6 && v > 11 &&
                                     (OverplayWithSureWinner(s, kTrumpGroup, lowestTrump) || PlayTopTrumpClass(s, w))) ||
                                    (v > 6 && (PlayMiddleTrump(s, w) || (ExpectTrumpControl() && PlayTopTrumpClass(s, w)))) ||
                                    (ArePartiesKnown() && AllTrumpsTopClass(s, true)) ||
                                    (v > 9 && PlayTopTrumpClass(s, w)) ||
                                    (strong && PlanTrumpPlay(true, kTrumpGroup) && PlayIntoPartnerTrick(s, w, true)))) ||
                             TryCheapCardStrategies(s, true) || ChooseFollowWithSpecials(s, w);
                else
                    played = ChooseFollowWithSpecials(s, w);
                if (played)
                    return true;
            }
            if (!ExpectTrumpControl() && !HasOnlyLowSideCards(s)) {
                if (PlayTrumpFromGroup(s, true))
                    return true;
            } else {
                // The bar to clear is the winning trump, or the lowest trump of the game if the
                // trick has not been trumped yet.
                const int x = IsTrump(w) ? w : lowestTrump;
                // Below five cards the endgame rule decides. Above that the hand must be nearly
                // all trumps: n / 8 + 1 allows two other cards out of eight, but one out of five
                // to seven.
                if (n < 5 ? WinLastTricks(s, kTrumpGroup, x) : (n - t <= n / 8 + 1 && TryWinTrickPlain(s, x)))
                    return true;
            }
            const Probe side = ProbeRule(s, [&] { return PlayLowestSideCard(s); });
            if (side) {
                // Giving up a ten, an ace or a card of a pair is costly, so a ruff is considered
                // before the probed side card is actually played.
                if ((CardPoints(side.card) > 9 || HoldsClassPair(s, side.card)) && DecideRuff(w, h, v, position))
                    return true;
                if (PlayProbe(s, side))
                    return true;
            }
        } else if (!partnerWins) {
            // The opponents lead the trick but the partner is expected to win it, so point cards
            // and discards come before cheap cards.
            const int bits = ExtraCardsHeld();
            if (ChooseByPointLead(s) || (HoldsHigherCard(w) && !mayWin && bits != 0 && LeadExtraPointForKind(s, w, bits)) ||
                FollowCheaply(s, w) || TryDiscardStrategies(s) || PlayTopSuitTrump(s, w) ||
                TryCheapCardStrategies(s, true) || DiscardByProbability(s))
                return true;
        } else {
            const bool pw = PartnerCardWinning();
            if (!mayWin || (pw && g == kTrumpGroup)) {
                if (ChooseByPointLead(s))
                    return true;
                // Getting in here implies that the seat cannot take the trick, since the enclosing
                // test admits the other case just for a partner's winning trump.
                if ((!pw || g != kTrumpGroup) && !ChooseTrumpForGroup(g) && (!strong || OpponentPlaysAfter())) {
                    if (h) {
                        bool played = false;
                        if (!strong) {
                            // The points needed depend on strength and position. With 6 in the
                            // trick a weaker hand acts in second position but not in third, where
                            // it needs 8; a strong hand in third position needs 7.
                            if (position == 2 && p > 5)
                                played = TopTrumpScore(s, true, true) || LateTrumpChoice(lowestTrump);
                            else if (position == 3 && p > 7)
                                played = TopTrumpScore(s, true, true) || LeadHighTrump(s, false, true);
                        } else if (p > 6) {
                            played = TopTrumpScore(s, true, true) || LeadHighTrump(s, false, true);
                        } else if (position == 2 && (p > 4 || t > 2)) {
                            played = TopTrumpScore(s, true, true) || LateTrumpChoice(lowestTrump);
                        }
                        if (played)
                            return true;
                    }
                    if (TryCheapCardStrategies(s, true) || (pw && PlayCardOfGroup(s, kTrumpGroup)))
                        return true;
                } else {
                    if (SmearToPartner(s) || TryDiscardStrategies(s) || DiscardByProbability(s))
                        return true;
                    const int bits = ExtraCardsHeld();
                    // Holding extra cards ends the search here: if none can be played, the shared
                    // ending follows and the cheap-card attempt below is skipped.
                    if (bits != 0)
                        return LeadExtraPointCard(s, bits) || safety();
                }
                if (TryCheapCardStrategies(s, false) || (pw && h && LeadTrump(s, true)))
                    return true;
            } else {
                const int extras = CurrentTrickExtras();
                if (h && extras == 0) {
                    const int ace = CardOfRuleTrumpSuit(8);
                    bool played = (g != kTrumpGroup && !ChooseTrumpForGroup(kTrumpGroup) && LeadTrump(s, true)) ||
                                  (p >= (position - 1) * 5 && p > 11 && ChooseTrumpForGroup(kTrumpGroup) &&
                                   OverplayWithSureWinner(s, kTrumpGroup, lowestTrump));
                    // The two arms exclude each other. A class 3 trump on the trick leads to a
                    // discard if fewer than two higher cards are out; anything else needs 8 points
                    // in second position or 9 in third.
                    if (!played && (!IsTrump(w) || CardClassForKind(w) != 3))
                        played = p >= position + 6 && ChooseFollowWithSpecials(s, w);
                    else if (!played)
                        played = OutstandingAbove(s, w) < 2 && DiscardByProbability(s);
                    if (!played && !IsTrump(w)) {
                        if (position == 2 && !ChooseTrumpForGroup(l) && ChooseTrumpForGroup(kTrumpGroup))
                            played = TopTrumpScore(s, true, true) ||
                                     (!IsSoloGame() && HoldsHigherCard(ace) && TryWinTrickPlain(s, ace));
                        else if (position == 3 && EvaluateLedSuit(s, true) > 7 && !IsSoloGame())
                            played = HoldsHigherCard(ace) && TryWinTrickPlain(s, ace);
                    }
                    if (played)
                        return true;
                } else if (h) {
                    // If the leader's party is not ahead, taking the trick is the one attempt
                    // made. If it is, a sure winner is preferred and a special follow card is the
                    // last choice.
                    if (!LeaderPartyAhead(extras, w) ? TryTakeTrick(s, w)
                                                     : (ChooseTrumpForGroup(kTrumpGroup) &&
                                                        OverplayWithSureWinner(s, kTrumpGroup, w)) ||
                                                           TryTakeTrick(s, w) || ChooseFollowWithSpecials(s, w))
                        return true;
                }
                if (FollowWithGroupCard(s, w) || TryCheapCardStrategies(s, true) || DiscardByProbability(s))
                    return true;
            }
        }
        return safety();
    }
    // The seat plays last.
    if (t == 0) {
        // Last to play and without a trump, the seat cannot win, so points are offered to a
        // winning partner and withheld from an opponent's trick.
        if (!partnerWins)
            return ThrowOffWhenVoid(w);
        return ChooseByPointLead(s) || DiscardByProbability(s) || TrySmearStrategies(s) ||
               TryCheapCardStrategies(s, true) || PlayLowestSideCard(s) || safety();
    }
    // Holding trumps is not enough if none beats the card on the table, so this case is split off
    // before the rules that try to win.
    if (!partnerWins && !HoldsHigherCard(w)) {
        if (HasEnoughTrumps())
            return safety();
        return TryCheapCardStrategies(s, true) || CanWinWith(s, w) || DiscardByProbability(s) || safety();
    }
    if (!partnerWins) {
        const int bits = ExtraCardsHeld();
        if (bits != 0 && LeadExtraPointForKind(s, w, bits))
            return true;
        if (!IsSoloGame()) {
            for (int rank : {8, int(kRankTen)}) {
                const int card = CardOfRuleTrumpSuit(rank);
                // Holding one of these two ranks above the winning card is just the trigger.
                // TryWinTrickPlain receives w, not that card, and makes its own choice.
                if (SeatHoldsCard(s, card) && Beats(card, w) && TryWinTrickPlain(s, w))
                    return true;
            }
        }
        if (LeadExtraPointForKind(s, w, bits))
            return true;
        // Nobody plays after this seat, so 6 points, or expected control, are reason enough to
        // take the trick. With 5 or fewer, cheap cards are tried first unless the hand has trumps
        // enough.
        if (ExpectTrumpControl() || p > 5)
            return TryWinTrickPlain(s, w) || TryCheapCardStrategies(s, true) || PlayLowestSideCard(s) || safety();
        if (HasEnoughTrumps())
            return ChooseFollowWithSpecials(s, w) || safety();
        return TryCheapCardStrategies(s, true) || CanWinWith(s, w) || PlayLowestSideCard(s) || safety();
    }
    if (HasEnoughTrumps())
        return LeadTrump(s, true) || safety();
    return ChooseByPointLead(s) || DiscardByProbability(s) || TrySmearStrategies(s) ||
           TryCheapCardStrategies(s, true) || CanWinWith(s, w) || PlayLowestSideCard(s) || safety();
}

// Tries to trump in or overtrump for a trick worth v, the points plus the called ace bonus. False
// means no card was played, and PlayWhenVoid carries on with its other rules.
bool SchafPlayer::DecideRuff(int w, bool h, int v, int position) {
    const int s = block_.actingSeat;
    const int t = TrumpsOf(s);
    const int g = CardGroup(w);
    if (t == 0)
        return false;
    // An opponent's trump is either beaten or left alone; throwing off is left to the caller.
    if (IsTrump(w))
        return HoldsHigherCard(w) && TryWinTrickPlain(s, w);
    if (!OpponentPlaysAfter())
        return (h && LeadTrump(s, true)) || ChooseFollowWithSpecials(s, w);
    if (!live_.view.canTakeTrick || ChooseTrumpForGroup(g))
        return LeadTrump(s, true) || ChooseFollowWithSpecials(s, w);
    if (!h)
        return TryCheapCardStrategies(s, true) || ChooseFollowWithSpecials(s, w);
    const int n = CardsLeft(s);
    const int lowestTrump = LowestTrump(block_.trumpSuit, block_.gameKind);
    // A falling ladder of trump strength. At v = 14 the sure winner, which needs 16, is skipped,
    // the middle trump is tried, then the top class if control is expected. From 11 the top class
    // may be tried without control as well.
    return (v >= (position - 1) * 8 && v >= 16 &&
            (OverplayWithSureWinner(s, kTrumpGroup, lowestTrump) || PlayTopTrumpClass(s, w))) ||
           (v >= 8 && (PlayMiddleTrump(s, w) || (ExpectTrumpControl() && PlayTopTrumpClass(s, w)))) ||
           (ArePartiesKnown() && AllTrumpsTopClass(s, false)) || (v >= 11 && PlayTopTrumpClass(s, w)) ||
           (EvaluateLedSuit(s, false) >= 7 && LeadTrump(s, true)) ||
           (n >= 3 && n - t <= 1 && (TopTrumpScore(s, true, true) || PlayCardOfGroup(s, kTrumpGroup))) ||
           TryCheapCardStrategies(s, true) || ChooseFollowWithSpecials(s, w);
}

// Finds a discard for a seat that does not trump. Point cards go first when the partner side wins
// or is expected to; otherwise the search starts with the cheap cards.
bool SchafPlayer::ThrowOffWhenVoid(int w) {
    (void)w;
    const int s = block_.actingSeat;
    const bool partnerWins = PartnerWinsTrickSoFar();
    bool played = false;
    if (TrickPosition(s) < 4) {
        if (!partnerWins && live_.view.partnerExpectedToWin)
            played = ChooseByPointLead(s) || TrySmearStrategies(s);
        else if (partnerWins && !live_.view.canTakeTrick)
            played = ChooseByPointLead(s) || SmearToPartner(s) || TrySmearStrategies(s);
    } else if (partnerWins) {
        // From the endgame trick on, the smearing rules give way to TrySchafDiscards. If neither
        // finds a card, the general discards below still run.
        played = ChooseByPointLead(s) || (block_.trickNumber < EndgameTrick()
                                              ? SmearToPartner(s) || TrySmearStrategies(s)
                                              : TrySchafDiscards(s));
    }
    if (played || TryCheapCardStrategies(s, true) || DiscardByProbability(s))
        return true;
    // Last resort: the groups are walked downwards from the trumps, so a trump goes before a side
    // card. The count check skips groups the hand does not hold.
    for (int group = kTrumpGroup; group >= 0; --group)
        if (CountOfGroup(s, group) > 0 && PlayCardOfGroup(s, group))
            return true;
    // Reached just when no group yielded a card, so a hand with a playable card does not end here.
    return false;
}
