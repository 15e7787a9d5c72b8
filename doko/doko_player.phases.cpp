// The phases of the normal game and their follow rules: following the group
// led (a trump lead or a side suit) and playing when void. The solo
// opponents use the same rules.

#include "doko/doko_player.h"

#include <algorithm>

#include "engine/styles.h"

namespace {

// Chooses the card a seat plays in a trick, first by game phase and then by whether the seat
// leads, can follow the group led, or is void in it. Leading seats go to lead choosers; followers
// go to trump, side-suit or void rules, and the end-phase versions fall back on the general ones.
// Rules return true once they have settled a card and are chained with ||, so their order is their
// priority and a rule that declines passes control on. They share the trick and hand data in
// block_, and the longer methods finish by testing PlacesEmpty, so that a seat still owing a card
// gets a last-resort one.
constexpr int kCheapTrumpReason = 42;

}  // namespace

// ---- Phase dispatch ----

bool DokoStrategy2::PlayNormalGamePhase(int seat) {
    if (seat == block_.trickLeader)
        return ChooseLeadCard(seat);
    return ChooseFollowCard(seat, WinningCardSoFar());
}

// The marriage test comes before the leader test, so an unclarified marriage takes over for a
// leading seat as well as for a following one.
bool DokoStrategy2::PlayOpeningPhase(int seat) {
    if (IsMarriageUnclarified())
        return PlayDuringMarriageSearch(seat);
    if (seat == block_.trickLeader)
        return ChooseLeadCard(seat);
    // Read only after the leader has been sent away, so a led card exists here. FollowSuitOpening
    // looks up the winning card itself, whereas the void rules are handed it.
    const int led = LeaderCard();
    return HoldsLedGroup(seat) ? FollowSuitOpening(seat, led) : FollowVoid(seat, WinningCardSoFar());
}

bool DokoStrategy2::PlayMiddlePhase(int seat) {
    if (seat == block_.trickLeader)
        return ChooseLeadCard(seat);
    const int w = WinningCardSoFar();
    return HoldsLedGroup(seat) ? FollowSuitMiddle(seat, LeaderCard(), w) : FollowVoid(seat, w);
}

// Unlike the middle phase, leading and being void have their own rules here. FollowSuitEnd still
// ends in FollowSuitByParty and FollowVoidEnd in FollowVoid, so a change to those two also reaches
// the last tricks.
bool DokoStrategy2::PlayEndPhase(int seat) {
    if (seat == block_.trickLeader)
        return LeadEndPhase(seat);
    const int w = WinningCardSoFar();
    return HoldsLedGroup(seat) ? FollowSuitEnd(seat, LeaderCard(), w) : FollowVoidEnd(seat, w);
}

// ---- Following the group led ----

bool DokoStrategy2::FollowSuitOpening(int seat, int led) {
    // Trump leads leave at this point, so the group used in the rest of the method is a side suit.
    if (IsTrump(led))
        return FollowTrumpLead(seat, led);
    const int w = WinningCardSoFar();
    const int g = CardGroup(led);
    if (OtherPartyTrumped(seat)) {
        // An opposing trump cannot be beaten by following suit, so the highest card goes in only
        // when ShouldWin holds, or when the partner is ahead and no opponent can still change
        // that.
        if (ShouldWin() || (PartnerWinsTrickSoFar() && !OpponentPlaysAfter()))
            return PlayHighestOfGroup(seat, g);
        return PlayCardOfGroup(seat, g);
    }
    if (OwnPartyTrumped(seat)) {
        // Both this test and the next need MayWin to be false, so the plain PlayCardOfGroup after
        // them serves only the case where MayWin is true.
        if (!MayWin() && (ShouldWin() || PartnerWinsTrickSoFar()) && SeatsBehindHoldGroup(g))
            return PlayHighestOfGroup(seat, g);
        if (!MayWin())
            return FollowSideSuit(seat, led);
        return PlayCardOfGroup(seat, g);
    }
    // Neither party test matched, yet the trick may still be trumped. A side-suit card cannot beat
    // a trump, so the seat follows plainly instead of entering the contest in FollowSideSuit.
    return IsTrump(w) ? PlayCardOfGroup(seat, g) : FollowSideSuit(seat, led);
}

bool DokoStrategy2::FollowSuitMiddle(int seat, int led, int card) {
    // Seats of style 5 or lower skip the short-trump rules. For the others a refusal is harmless,
    // because control drops through to FollowSuitByParty.
    if (SeatStyle(seat) > 5 && IsTrump(led)) {
        const int trumps = Trumps(seat);
        // The count is of trumps, not of cards in hand, so side cards may still be held when the
        // two-trump rules run.
        if (trumps == 2 && (PlayHighTrumpOfTwo(seat) || FollowWithTwoLeft(seat, card, true)))
            return true;
        if (trumps == 3 && FollowStrong(seat, card, true))
            return true;
    }
    return FollowSuitByParty(seat, led, card);
}

// Shared by the middle and end phases. It asks in turn whether the other party trumped, whether
// the own party trumped, and whether a trump is winning anyway; only an untrumped trick reaches
// the rules about taking it with a card of the suit.
bool DokoStrategy2::FollowSuitByParty(int seat, int led, int card) {
    if (IsTrump(led))
        return FollowTrumpLead(seat, led);
    const int g = CardGroup(led);
    const int pos = TrickPosition(seat);
    if (OtherPartyTrumped(seat)) {
        // Stricter than the opening rule: the seat must be last, where the opening accepts any
        // place with no opponent behind it.
        if (ShouldWin() || (PartnerWinsTrickSoFar() && pos == 4))
            return PlayHighestOfGroup(seat, g);
        return PlayCardOfGroup(seat, g);
    }
    if (OwnPartyTrumped(seat)) {
        if (MayWin())
            return PlayCardOfGroup(seat, g);
        // MayWin is false by now. The highest card is given to the partner only if seats behind
        // hold the group, since a void seat could trump the trick away.
        if (SeatStyle(seat) > 5 && PartnerWinsTrickSoFar() && SeatsBehindHoldGroup(g))
            return PlayHighestOfGroup(seat, g);
        return FollowSideSuit(seat, led);
    }
    if (IsTrump(card))
        return PlayCardOfGroup(seat, g);
    if (HoldsHigherCard(card)) {
        if (pos == 4)
            return PlayHighestOfGroup(seat, g);
        // The allowance grows with the place: with 4 cards of the group played, place 3 passes (4
        // - 3 = 1) but place 2 does not (4 - 2 = 2). Place 4 has already returned above.
        if (CountGroupPlayed(g) - pos <= 1 && TopCardOfGroupWins(g) && !MayWin())
            return PlayHighestOfGroup(seat, g);
    }
    const int partner = Partner();
    // The seat before the leader plays last in the trick, so a partner sitting there has the final
    // say. With more than two cards of the group in hand and none outstanding, the highest one is
    // played toward that partner.
    if (SeatStyle(seat) > 5 && IsSeat(partner) && block_.seats[seat].groupCounts[g] > 2 &&
        CardsOfGroupOutstanding(g) == 0 && partner == PreviousSeat(block_.trickLeader))
        return PlayHighestOfGroup(seat, g);
    return FollowSideSuit(seat, led);
}

// Tries the rules for a nearly empty hand first and settles for FollowSuitByParty when they
// decline.
bool DokoStrategy2::FollowSuitEnd(int seat, int led, int card) {
    const int left = CardsLeftInHand();
    const int trumps = Trumps(seat);
    if (SeatStyle(seat) > 5) {
        // Either count is enough. A hand of three cards with two trumps enters here and, if
        // nothing is played, still gets the FollowStrong attempt below.
        if (left == 2 || trumps == 2) {
            if (IsTrump(led) && PlayHighTrumpOfTwo(seat))
                return true;
            if (FollowWithTwoLeft(seat, card, true))
                return true;
        }
        if (left > 2 && FollowStrong(seat, card, true))
            return true;
    }
    const int pos = TrickPosition(seat);
    // Two cards left and two trumps means the whole hand is trump, so hand indexes 0 and 1 are
    // both filled and both are trumps.
    if ((pos == 3 || pos == 4) && trumps == 2 && left == 2) {
        const int second = HandCard(seat, 1);
        // If this test holds but ChooseOfLastTwo declines, the give-away branch is not tried;
        // FollowSuitByParty decides instead.
        if (TopCardOfGroupWins(CardGroup(HandCard(seat, 0))) && IsCardSeen(second, false)) {
            if (ChooseOfLastTwo(seat, card, true))
                return true;
        } else if (!HoldsHigherCard(card) && OpponentPlaysAfter() && !PartnerWinsTrickSoFar()) {
            // The trick looks lost, so the trump worth fewer points goes. If the low trump counts
            // 10 and the second 3, the second is played; on equal points the low trump goes.
            const bool secondCheaper = CardPoints(SecondTrumpOf(seat)) < CardPoints(LowTrumpOf(seat));
            if (secondCheaper ? PlaySecondTrump(seat, kCheapTrumpReason) : PlayLowestTrump(seat, kCheapTrumpReason))
                return true;
        }
    }
    return FollowSuitByParty(seat, led, card);
}

// ---- Void in the group led ----

bool DokoStrategy2::FollowVoidEnd(int seat, int card) {
    const int left = CardsLeftInHand();
    const int pos = TrickPosition(seat);
    if (SeatStyle(seat) > 5) {
        // PlayHighTrumpOfTwo is tried whatever the hand size, while the other two exclude each
        // other by cards left. With a single card left only the first one applies.
        if (PlayHighTrumpOfTwo(seat) || (left == 2 && FollowWithTwoLeft(seat, card, false)) ||
            (left > 2 && FollowStrong(seat, card, false)))
            return true;
    }
    // Both partner tests must agree. If the partner is ahead but PartnerCardWinning is false,
    // neither branch here applies and FollowVoid decides.
    if (PartnerWinsTrickSoFar() && PartnerCardWinning()) {
        // One more than the number of unplayed trumps, own ones included. With 24 in the deck and
        // 21 played it gives 4, which satisfies the comparison below for a hand of 4 cards but not
        // for 5; styles below 6 pass without it.
        const int trumpsLeft = CardsOfGroupInDeck(kTrumpGroup, block_.trumpSuit, block_.gameKind) -
                               CountTrumpsPlayed() + 1;
        if (trumpsLeft >= left || SeatStyle(seat) < 6) {
            if (pos == 4) {
                // The value is a bit mask, and zero means there is no such card, so
                // LeadExtraPointCard is called only with something to act on.
                const int bits = ExtraPointCardInDanger();
                if (bits != 0 && LeadExtraPointCard(seat, bits))
                    return true;
            }
            if (TryDiscardStrategies(seat) || DiscardByProbability(seat))
                return true;
            const int sau = SauSeat();
            // Runs only after the discard rules have declined. IsSeat is tested first so that the
            // later checks work on a real seat. Here the seat tries to win although its partner is
            // ahead, falling back on its highest trump if the plain attempt fails.
            if (IsSeat(sau) && sau != Partner() && !IsCardSeen(kDiamondAce, true) && left == 2 &&
                PlaysBeforeActingSeat(sau) && IsTrump(card) &&
                (TryWinTrickPlain(seat, card) || PlayHighestOfGroup(seat, kTrumpGroup)))
                return true;
        }
    } else if (!PartnerWinsTrickSoFar() && pos == 4) {
        const int trumps = Trumps(seat);
        // Having some trumps but fewer than cards means the hand is mixed. The seat is last and an
        // opponent is ahead, so it spends a trump only while more than two cards above its low
        // trump are still out.
        if (trumps > 0 && trumps < left && HoldsHigherCard(card) &&
            HigherCardsOut(seat, LowTrumpOf(seat)) > 2 &&
            (TryWinTrickPlain(seat, card) || ChooseFollowWithSpecials(seat, card)))
            return true;
    }
    return FollowVoid(seat, card);
}

// ---- Following a trump lead ----

bool DokoStrategy2::FollowTrumpLead(int seat, int led) {
    // The trump rules may all decline (a solo without a trump suit has no
    // plain trumps to lead): the cheapest trump follows then.
    return FollowTrumpLeadRules(seat, led) || PlayCardOfGroup(seat, kTrumpGroup);
}

// Order matters: a partner's winning card is handled first, then the case of an opponent still to
// play, so the code after both tests can assume that nobody behind is an opponent. A false result
// is made good by FollowTrumpLead.
bool DokoStrategy2::FollowTrumpLeadRules(int seat, int led) {
    (void)led;
    const int w = WinningCardSoFar();
    if (PartnerCardWinning())
        return FollowTrumpPartnerAhead(seat, w, true);
    if (OpponentPlaysAfter())
        return FollowTrumpWithOpponentBehind(seat, w);
    if (!PartnerWinsTrickSoFar()) {
        if (ShouldWin() && CardClassForKind(w) < 3) {
            const int bits = ExtraCardsHeld();
            // Only bits 1 and 8 open this path: a mask of 8 passes, a mask of 6 does not. The
            // whole mask is handed on, not just the two tested bits.
            if ((bits & (1 | 8)) != 0 && LeadExtraPointCard(seat, bits))
                return true;
            if (SeatStyle(seat) > 5 && CanPlayCard(seat, kDiamondTen) &&
                std::count(std::begin(block_.seats[seat].hand), std::end(block_.seats[seat].hand),
                           uint8_t(kDiamondTen)) > 0 &&
                LeadTrump(seat, true))
                return true;
        }
        return FollowTrumpFree(seat, w);
    }
    // The flag is false only in last place, and that is what lets FollowTrumpPartnerAhead use its
    // trump-control branch.
    return FollowTrumpPartnerAhead(seat, w, TrickPosition(seat) != 4);
}

bool DokoStrategy2::FollowTrumpPartnerAhead(int seat, int card, bool flag) {
    (void)card;
    if (ExpectTrumpControl() && !flag) {
        if (PlayTrumpInLastTricks(seat))
            return true;
        // The result is not read here; the trump lead follows whichever way the plan turns out.
        PlanTrumpPlay(true, kTrumpGroup);
        return LeadTrump(seat, true);
    }
    const int bits = ExtraPointCardInDanger();
    // Once a bit is set, the answer of LeadExtraPointCard is final and LeadTrump is not tried. If
    // it declines, FollowTrumpLead supplies the card.
    if (bits != 0)
        return LeadExtraPointCard(seat, bits);
    return LeadTrump(seat, true);
}

// Handles a trump trick the partner is not winning. Without a higher trump it follows plainly;
// with one it weighs the trick by its points, by extras and by how much is known about the
// partner; and when ShouldWin holds it goes for the strong cards directly.
bool DokoStrategy2::FollowTrumpFree(int seat, int card) {
    bool played = false;
    const int t = TrickPoints();
    if (!ShouldWin()) {
        if (!HoldsHigherCard(card)) {
            played = PlayCardOfGroup(seat, kTrumpGroup);
        } else if (!ExpectTrumpControl() && CurrentTrickExtras() == 0) {
            played = WinTrickForParty(seat, card) || LeadExtraPointIfHeld(seat, ExtraCardsHeld(), card) ||
                     (KindOf(block_.gameKind) == kPureSuitSolo && t > 8 && TryWinTrickPlain(seat, card));
            // Only tricks below 10 points get these finer rules. At 10 or more, control goes
            // straight to the plain attempt to win after this block. Returns from inside skip the
            // fallback at the end, so a refusal there is covered by the callers.
            if (!played && t < 10) {
                if (ShowReWhenWeak(seat, card))
                    return true;
                if (HoldsTopCardAbove(kTrumpGroup, card))
                    return PlayIntoPartnerTrick(seat, card, true);
                if (!IsPartnerKnown()) {
                    if (TakeTrickForAces(seat, card))
                        return true;
                    const int partner = Partner();
                    // IsSeat guards the calls after it, because Partner may give no valid seat
                    // while the partner is unknown.
                    if (!EndTrickExtrasSettled(seat) && IsSeat(partner) && IsPartyKnown(partner) &&
                        SeatMayHoldGroup(partner, kTrumpGroup) && TryWinTrickPlain(seat, card))
                        return true;
                    if (SeatStyle(seat) > 5 && TrickPosition(seat) == 2 && !TrumpingAdvised() &&
                        TryWinTrickPlain(seat, card))
                        return true;
                    return ChooseTrumpFollow(seat, card);
                }
            }
            played = played || TryWinTrickPlain(seat, card);
        } else {
            played = TryWinTrickPlain(seat, card);
        }
    } else {
        const int bits = ExtraCardsHeld();
        played = ((bits & (1 | 8)) != 0 && LeadExtraPointCard(seat, bits)) || ShowReWhenWeak(seat, card) ||
                 LeadTrump(seat, true);
    }
    // Reached when the chosen rule left the seat without a card. The final return also reports
    // success if a card lies on the table although the rule said false.
    if (!played && PlacesEmpty(seat)) {
        played = (SeatStyle(seat) > 5 && TakeTrickForAces(seat, card)) || PlayCardOfGroup(seat, kTrumpGroup);
    }
    return played || !PlacesEmpty(seat);
}

// Splits on TrumpingAdvised, then on who is ahead, then on MayWin and ExpectTrumpControl. Some
// branches return at once while others only set played, and those pass through the fallback at the
// end.
bool DokoStrategy2::FollowTrumpWithOpponentBehind(int seat, int card) {
    const int pos = TrickPosition(seat);
    const bool adv = TrumpingAdvised();
    const int style = SeatStyle(seat);
    const int t = TrickPoints();
    const int partner = Partner();
    bool played = false;
    // The mask is worked out anew at each call, so it fits the state at that moment; zero makes
    // the rule decline and the chain goes on.
    auto extraCard = [&] {
        const int bits = ExtraPointCardInDanger();
        return bits != 0 && LeadExtraPointCard(seat, bits);
    };
    if (!adv) {
        if (!PartnerWinsTrickSoFar())
            played = FollowTrumpFree(seat, card);
        else
            played = extraCard() || WinTrickForParty(seat, card) || LeadTrump(seat, true);
    } else if (PartnerWinsTrickSoFar()) {
        if (!IsExtraPointCard(card)) {
            const int cls = CardClass(card);
            // The partner is ahead with a class 1 card and an opponent is still to play, so a
            // stronger trump goes on top. The top class is tried first only when more than 9
            // points are at stake.
            if (cls == 1 && (pos == 2 || pos == 3)) {
                played = (t > 9 && PlayTopTrumpClass(seat, card)) ||
                         (style > 5 && (EarlyTrickChoice(seat, card) || PlayTrumpOfClass(seat, card, true))) ||
                         TryWinTrickPlain(seat, card);
            } else if (cls == 3 || card == kDiamondQueen) {
                played = PlayHighOrLowOfClass(seat);
                const int left = CardsLeftInHand();
                const int trumps = Trumps(seat);
                if (!played && left == 2 && trumps == 2 &&
                    (card == HandCard(seat, 1) || !CardBeats(card, HandCard(seat, 1))) &&
                    HigherCardsOut(seat, card) < 2)
                    played = PlayIndex(seat, 0, 35);
                if (!played && left == 3 && trumps == 3 && style > 5) {
                    const int own = int(std::count(std::begin(block_.seats[seat].hand),
                                                   std::end(block_.seats[seat].hand), uint8_t(kDiamondAce)));
                    const int seen = CopiesInMask(block_.seenMasks[kRankAce], kDiamonds);
                    // The deck holds each card twice, so a sum of 2 means both diamond aces are
                    // accounted for. One in hand and none seen gives 1, the other is still out,
                    // and the trump is led; the flag is true only if nothing higher is out.
                    if (own + seen != 2 && HigherCardsOut(seat, card) < 2)
                        played = LeadTrump(seat, HigherCardsOut(seat, card) == 0);
                }
                if (!played && style > 15 && IsSeat(partner)) {
                    const int h = HigherCardsOut(seat, card);
                    int a = CountTrumpsAbove(seat, card);
                    // A single trump above counts as two when more than four higher cards are out.
                    // Since h is then at least 5, the h < 5 test below cannot pass, and such a
                    // hand goes on only with PartyAnnouncedMid.
                    if (a == 1 && h > 4)
                        a = 2;
                    if (a >= 3 || (a == 2 && (PartyAnnouncedMid(seat) || h < 5)))
                        played = PlayTrialIf(seat, [&] { return TryWinTrickPlain(seat, card); },
                                             [&](int mine) { return HigherCardsOut(seat, mine) < h - 2; });
                }
                played = played || ChooseTrumpFollow(seat, card);
            } else {
                played = TryWinTrickPlain(seat, card);
            }
        } else {
            played = TryWinTrickPlain(seat, card);
        }
    } else if (!MayWin()) {
        // MayWin is false in this branch. With trump control, the trick is fought for only when it
        // carries extras or more than 13 points; otherwise a plain trump follows.
        if (ExpectTrumpControl()) {
            played = (CurrentTrickExtras() != 0 && PlayTopTrumpClass(seat, card)) ||
                     (t > 13 && TryWinTrickPlain(seat, card)) || PlayCardOfGroup(seat, kTrumpGroup);
        } else if (ShouldWin()) {
            played = extraCard() || LeadTrump(seat, true);
        } else {
            played = (style > 15 && CurrentTrickExtras() != 0 && PlayTopTrumpClass(seat, card)) ||
                     TakeTrickForAces(seat, card) || ChooseTrumpFollow(seat, card);
        }
    } else if (ExpectTrumpControl()) {
        const bool higher = HoldsHigherCard(card);
        // The plan is asked for only when a higher trump is in hand, because the && stops before
        // PlanTrumpPlay otherwise.
        if (higher && PlanTrumpPlay(false, kTrumpGroup) && PlayHighestOfGroup(seat, kTrumpGroup))
            return true;
        if (style > 5 && (CurrentTrickExtras() != 0 ? PlayTopTrumpClass(seat, card) : TakeTrickForAces(seat, card)))
            return true;
        if (PartyAnnouncedMid(seat) && PlayTrumpAbove(seat, card, t > 9))
            return true;
        if (OpponentPlaysAfter() && IsSeat(partner) && IsPartyKnown(partner) &&
            (t > 5 || CountTrumpsAbove(seat, card) > 1)) {
            // The points choose the strength: 10 to 13 bring PlayTrumpOfClass, 14 or more the top
            // class, and below 10 this step is skipped.
            if (t > 9 && (t < 14 ? PlayTrumpOfClass(seat, card, true) : PlayTopTrumpClass(seat, card)))
                return true;
            if ((higher && LeadMiddleTrump(seat, true, true)) || TryWinTrickPlain(seat, card))
                return true;
        }
        if (style > 5 && higher && pos == 3 && t > 19 && PlayTopTrumpClass(seat, card))
            return true;
        if (t < 10) {
            if (HoldsTopCardAbove(kTrumpGroup, card) && PlayIntoPartnerTrick(seat, card, true))
                return true;
            if (CardClass(card) == 3 || !IsPartnerKnown()) {
                played = (CurrentTrickExtras() != 0 && PlayTopTrumpClass(seat, card)) ||
                         WinLastTricks(seat, kTrumpGroup, card) || (style <= 5 && TakeTrickForAces(seat, card)) ||
                         ChooseTrumpFollow(seat, card);
            }
        }
        played = played || TryWinTrickPlain(seat, card);
    } else {
        if (PlayTopTrumpIfSafe(seat, card) || ShowReWhenWeak(seat, card) ||
            (CurrentTrickExtras() != 0 && PlayTopTrumpClass(seat, card)))
            return true;
        // Uses kSpadeQueen where other calls pass card; the test has just shown them to be equal.
        // The chain ends in a plain trump, so this early return does not need the fallback at the
        // bottom.
        if (!IsSoloGame() && !IsSeat(partner) && card == kSpadeQueen && !OwnPartyIsRe(seat))
            return ChooseTrumpFollow(seat, kSpadeQueen) || TakeTrickForAces(seat, kSpadeQueen) ||
                   PlayCardOfGroup(seat, kTrumpGroup);
        if (TakeTrickForAces(seat, card))
            return true;
        if (style > 5 && pos == 3) {
            // The two thresholds depend on style: above 15, PlayTrumpAbove is used from 14 points
            // on, while styles 6 to 15 need at least 20 points for the top class.
            if (style > 15 && t >= 14 ? PlayTrumpAbove(seat, card, true) : (t > 19 && PlayTopTrumpClass(seat, card)))
                return true;
            if (t > 11 && CountTrumpsAbove(seat, kDiamondQueen) > 2 && PlayTrumpOfClass(seat, card, true))
                return true;
        }
        if (pos == 3 && !IsSoloGame() && HoldsHigherCard(card) && CardBeats(kDiamondAce, card)) {
            // Runs ChooseTrumpFollow as a trial between BeginCardChoice and EndCardChoice. The
            // card, index and reason must be copied before the trial is closed, because the choice
            // is played afresh from these copies afterwards.
            BeginCardChoice();
            const bool chose = ChooseTrumpFollow(seat, card);
            const int mine = block_.trickCards[seat];
            const int index = live_.proposedIndex;
            const int reason = live_.proposedReason;
            EndCardChoice(seat);
            if (chose && IsCard(mine)) {
                // A proposal no higher than the diamond ace is too weak with an opponent still to
                // play, so a stronger trump is sought instead. If none is played, the rules below
                // get their turn.
                if (mine == kDiamondAce || CardBeats(kDiamondAce, mine)) {
                    if (PlayTrumpOfClass(seat, card, true) || LeadMiddleTrump(seat, true, true))
                        return true;
                } else if (PlayCard(seat, index, reason)) {
                    return true;
                }
            }
        }
        if (style > 5) {
            int a = CountTrumpsAbove(seat, card);
            if (a == 1 && pos >= 3 && style > 15 && HigherCardsOut(seat, card) > 4)
                a = 2;
            if (a > 1) {
                const int h = HigherCardsOut(seat, card);
                const bool partnerIdentified = IsSeat(partner) && IsPartyKnown(partner);
                const bool partnersCard = partnerIdentified && PartnerCardWinning();
                if (PlayTrialIf(seat, [&] { return TryWinTrickPlain(seat, card); },
                                [&](int mine) {
                                    // When a partner is identified and the winning card is not
                                    // theirs, any trial card that got played is good enough.
                                    // Otherwise it must cut the number of higher cards out by more
                                    // than two, for instance from 6 to 3.
                                    return (partnerIdentified && !partnersCard) || HigherCardsOut(seat, mine) < h - 2;
                                }))
                    return true;
                if ((pos == 3 || !IsSeat(partner)) && t > 9 && PlayTrumpOfClass(seat, card, true))
                    return true;
            }
        }
        played = ChooseTrumpFollow(seat, card);
    }
    if (!played && PlacesEmpty(seat))
        played = PlayCardOfGroup(seat, kTrumpGroup);
    return played || !PlacesEmpty(seat);
}

// ---- Following a side suit ----

bool DokoStrategy2::FollowSideSuit(int seat, int led) {
    const int w = WinningCardSoFar();
    const int g = CardGroup(led);
    // False once the trick has been trumped, and then no card of the led suit can take it.
    const bool same = CardGroup(w) == g;
    bool played = false;
    if (PartnerCardWinning()) {
        if (!TopCardOfGroupWins(g)) {
            // The highest card is held back when an opponent follows and no seat behind holds the
            // group, since that opponent could trump it.
            played = OpponentPlaysAfter() && !SeatsBehindHoldGroup(g) && TrumpingAdvised()
                         ? PlayCardOfGroup(seat, g)
                         : PlayHighestOfGroup(seat, g);
        } else {
            played = GroupHighCardPlan(g) ? PlaySecondHighestOfGroup(seat, g) : PlayHighestOfGroup(seat, g);
        }
    } else if (OpponentPlaysAfter()) {
        if (same && TopCardOfGroupWins(g))
            played = (g != kTrumpGroup && OverplayWithSureWinner(seat, g, led)) || TryTakeTrick(seat, w);
        if (!played) {
            const int partner = Partner();
            // One of these reasons is enough to try ducking with the second-highest card. Only
            // with the parties' game still open, an untrumped trick and nothing higher than the
            // led card out does the seat follow plainly.
            if (IsSoloGame() || !same || ShouldWin() || !IsSeat(partner) || PartnerWinsTrickSoFar() ||
                HigherCardsOut(seat, led) > 0) {
                played = DuckWithSecondHighest(seat, g) || (ShouldWin() && PlayHighestOfGroup(seat, g));
            } else {
                played = PlayCardOfGroup(seat, g);
            }
        }
    } else if (!PartnerWinsTrickSoFar()) {
        if (same && HoldsHigherCard(w))
            played = ContestTrick(seat, g, w) || TryTakeTrick(seat, w);
        if (!played)
            played = ShouldWin() ? PlayHighestOfGroup(seat, g)
                                 : DuckWithSecondHighest(seat, g) || PlayCardOfGroup(seat, g);
    } else {
        played = TopCardOfGroupWins(g) && GroupHighCardPlan(g) ? PlaySecondHighestOfGroup(seat, g)
                                                                : PlayHighestOfGroup(seat, g);
    }
    if (!played && PlacesEmpty(seat))
        played = PlayCardOfGroup(seat, g);
    // Placed after the fallback, so the plan is updated with the seat's card already chosen.
    UpdateAcePlan(seat);
    return played || !PlacesEmpty(seat);
}

// ---- Void: trump, smear or discard ----

bool DokoStrategy2::FollowVoid(int seat, int card) {
    // Taken once at the start and used for the whole decision. Places 2 and 3 must reckon with
    // seats still to play, while place 4 knows the outcome and needs far fewer rules.
    const int pos = TrickPosition(seat);
    const int style = SeatStyle(seat);
    const int trumps = Trumps(seat);
    const bool pw = PartnerWinsTrickSoFar();
    const bool partnerCard = PartnerCardWinning();
    const int w = card;
    const bool wTrump = IsTrump(w);
    bool played = false;
    auto extraCard = [&] {
        const int bits = ExtraPointCardInDanger();
        return bits != 0 && LeadExtraPointCard(seat, bits);
    };
    if (pos == 2 || pos == 3) {
        int holders = 0;
        bool anyOpponent = false;
        const bool allOpponents = CountHoldersOfGroup(holders, anyOpponent, kTrumpGroup);
        if (holders < 0)
            holders = 4;  // the parties are unknown: every seat counts
        bool goOn = false;
        // With no trump holder counted, goOn stays false and the seat discards. Styles above 15
        // may also go on while the partner is ahead, provided MayWin holds and the winning card is
        // not known to be the partner's; lower styles then stop, unless allOpponents is true.
        if (holders > 0) {
            if (allOpponents)
                goOn = true;
            else if (style > 15)
                goOn = (trumps > 0 && !pw && !ShouldWin()) || (pw && MayWin() && !partnerCard);
            else
                goOn = !pw && trumps > 0 && !ShouldWin();
        }
        if (!goOn)
            return DiscardWhenVoid(seat, card);
        const int t = TrickPoints();
        // The partner is ahead and should keep the trick, either because MayWin is false or
        // because the partner's own trump is winning. Points are offered first, and a trump is
        // considered only where the trick could still be lost.
        if (pw && (!MayWin() || (partnerCard && wTrump))) {
            if (ChooseByPointLead(seat))
                return true;
            if ((!partnerCard || !wTrump) && !SeatsBehindHoldGroup(CardGroup(w)) && (style <= 5 || OpponentPlaysAfter()) &&
                trumps > 0) {
                if (style <= 5) {
                    if (pos == 2 && t > 9)
                        played = LeadMiddleTrump(seat, true, true) || LateTrumpChoice(LowTrumpOf(seat));
                    else if (pos == 3 && t > 13)
                        played = LeadMiddleTrump(seat, true, true) || LeadHighTrump(seat, false, true);
                } else {
                    // From 14 points on, a strong trump is tried in either place. Place 2 gets a
                    // second chance from 10 points, or with at least three trumps, because two
                    // seats are still to follow.
                    played = t > 13 && (LeadMiddleTrump(seat, true, true) || LeadHighTrump(seat, false, true));
                    played = played || (pos == 2 && (t > 9 || trumps > 2) &&
                                        (LeadMiddleTrump(seat, true, true) || LateTrumpChoice(LowTrumpOf(seat))));
                }
                played = played || TryCheapCardStrategies(seat, true) ||
                         (partnerCard && PlayCardOfGroup(seat, kTrumpGroup));
            } else {
                played = (style > 5 && (SmearToPartner(seat) || PlaySingletonOfSuit(seat, false))) ||
                         TryDiscardStrategies(seat) || DiscardByProbability(seat) || extraCard();
            }
            played = played || TryCheapCardStrategies(seat, true) ||
                     (partnerCard && trumps > 0 && LeadTrump(seat, true));
        } else if (pw && MayWin() && trumps > 0) {
            if (CurrentTrickExtras() == 0) {
                if (!wTrump && !TrumpingAdvised() && !IsSoloGame() && LeadTrump(seat, true))
                    return true;
                if (t > 19 && TrumpingAdvised() && OverplayWithSureWinner(seat, kTrumpGroup, LowTrumpOf(seat)))
                    return true;
                if (!wTrump) {
                    // The bar rises with the place: 10 points in place 2, 11 in place 3.
                    if (t >= pos + 8 && ChooseFollowWithSpecials(seat, card))
                        return true;
                    if (ChooseAfterPartner(seat, card))
                        return true;
                    if (pos == 2 && !SeatsBehindHoldGroup(CardGroup(w)) && TrumpingAdvised()) {
                        if (CaughtExtrasSettled(seat)) {
                            if (!ExpectTrumpControl()) {
                                if (TryCheapCardStrategies(seat, true))
                                    return true;
                            } else if (AccountedFor(seat, kDiamondTen) &&
                                       PlayTrialIf(seat, [&] { return TryCheapCardStrategies(seat, true); },
                                                   [&](int mine) { return HigherCardsOut(seat, mine) > 0; })) {
                                return true;
                            }
                        }
                        if (LeadMiddleTrump(seat, true, true))
                            return true;
                    }
                    // The winning card is a side card, which any trump beats. Passing the diamond
                    // ace as the card to beat asks for a trump above it instead.
                    if (!IsSoloGame() && CountTrumpsAbove(seat, kDiamondAce) > 0 && TryWinTrickPlain(seat, kDiamondAce))
                        return true;
                } else if (CardClass(w) == 3 && HigherCardsOut(seat, w) < 2 && DiscardByProbability(seat)) {
                    return true;
                }
            } else if (LeaderPartyAhead(CurrentTrickExtras(), w)) {
                if ((TrumpingAdvised() && OverplayWithSureWinner(seat, kTrumpGroup, w)) || TryTakeTrick(seat, w) ||
                    ChooseFollowWithSpecials(seat, card))
                    return true;
            } else if (TryTakeTrick(seat, w)) {
                return true;
            }
            played = FollowWithGroupCard(seat, card) || TakeTrickForAces(seat, card) ||
                     TryCheapCardStrategies(seat, true) || DiscardByProbability(seat);
        } else if (!pw && ShouldWin()) {
            played = ChooseByPointLead(seat) ||
                     (HoldsHigherCard(w) && !MayWin() && LeadExtraPointForKind(seat, w, ExtraCardsHeld())) ||
                     FollowCheaply(seat, card) || TryDiscardStrategies(seat) || TryCheapCardStrategies(seat, true) ||
                     DiscardByProbability(seat);
        } else if (!pw) {
            // Adds half the led suit's estimate to the points on the table, rounded down: 6 points
            // and an estimate of 7 give 9. That meets the threshold of pos + 7 in place 2 (9) but
            // not in place 3 (10).
            int points = t + (style > 5 ? EvaluateLedSuit(seat, false) / 2 : 0);
            const bool longHold = style > 5 && wTrump && CardClass(w) < 3 && IsSoloGame() &&
                                  trumps >= TrumpsOutstanding() / 3;
            bool shortRules = false;
            if (points >= pos + 7 || longHold) {
                // Set even if none of the rules below plays a card, which keeps the separate place
                // 3 rules from running afterwards.
                shortRules = true;
                if (wTrump) {
                    played = HoldsHigherCard(w) && TryWinTrickPlain(seat, w);
                } else if (!OpponentPlaysAfter()) {
                    played = trumps > 0 && LeadTrump(seat, true);
                } else if (SeatsBehindHoldGroup(CardGroup(w))) {
                    played = extraCard();
                } else if (trumps > 0) {
                    // Alternatives run from the costliest trumps for rich tricks to cheap cards,
                    // each with its own point bar, so a trick that misses one bar can still match
                    // a later one.
                    played = (points >= (pos - 1) * 10 && points > 20 &&
                              (OverplayWithSureWinner(seat, kTrumpGroup, LowTrumpOf(seat)) ||
                               PlayTopTrumpClass(seat, w))) ||
                             (points > 9 && (PlayMiddleTrump(seat, w) || (ExpectTrumpControl() && PlayTopTrumpClass(seat, w)))) ||
                             (ArePartiesKnown() && AllTrumpsTopClass(seat, true)) ||
                             (points > 12 && PlayTopTrumpClass(seat, w)) ||
                             (style > 5 && PlanTrumpPlay(true, kTrumpGroup) && PlayIntoPartnerTrick(seat, w, true)) ||
                             TryCheapCardStrategies(seat, true) || ChooseFollowWithSpecials(seat, card);
                }
                played = played || TakeTrickForAces(seat, card);
                if (!played && (ExpectTrumpControl() || HasOnlyLowSideCards(seat)) && trumps > 0) {
                    // A side card gives no trump to measure against, so the seat's own low trump
                    // serves as the mark to beat.
                    const int target = wTrump ? w : LowTrumpOf(seat);
                    const int left = CardsLeftInHand();
                    if (left < 5)
                        played = WinLastTricks(seat, kTrumpGroup, target);
                    else if (left - trumps <= left / 8 + 1)
                        played = TryWinTrickPlain(seat, target);
                }
            }
            if (!played && !shortRules && pos == 3 && style > 15 && !wTrump && !IsSoloGame()) {
                if (!OpponentPlaysAfter()) {
                    played = FollowByRankClass(seat);
                } else if (allOpponents && CardsOfGroupOutstanding(CardGroup(w)) > 1) {
                    played = LeadTrump(seat, true) || LeadMiddleTrump(seat, true, true);
                }
            }
            played = played || TryCheapCardStrategies(seat, true) || PlayTrumpFromGroup(seat, true);
        } else {
            // What remains is a seat without trumps whose partner is ahead and for whom MayWin is
            // true.
            played = FollowWithGroupCard(seat, card) || TakeTrickForAces(seat, card) ||
                     TryCheapCardStrategies(seat, true) || DiscardByProbability(seat);
        }
    } else if (pos == 4 && trumps == 0) {
        if (!pw)
            return DiscardWhenVoid(seat, card);
        played = ChooseByPointLead(seat) || DiscardByProbability(seat) || TrySmearStrategies(seat) ||
                 TryCheapCardStrategies(seat, true);
    } else if (pos == 4) {
        if (pw) {
            if (HasEnoughTrumps() && LeadTrump(seat, true))
                return true;
            played = ChooseByPointLead(seat) || LeadExtraPointForKind(seat, 3, ExtraCardsHeld()) ||
                     DiscardByProbability(seat) || PlaySingletonSide(seat, true) || TrySmearStrategies(seat) ||
                     TryCheapCardStrategies(seat, true);
        } else if (!HoldsHigherCard(w)) {
            if (HasEnoughTrumps())
                played = false;  // the last-resort rules below decide
            else
                played = TryCheapCardStrategies(seat, true) || DiscardByProbability(seat);
        } else {
            const SeatRecord& record = block_.seats[seat];
            auto holds = [&](int c) { return std::count(std::begin(record.hand), std::end(record.hand), uint8_t(c)) > 0; };
            played = LeadExtraPointForKind(seat, w, ExtraCardsHeld());
            if (!played && !IsSoloGame()) {
                // The seat is last, so a diamond ace or ten that the winning card does not beat
                // can bring its points home without being caught. These checks only open the way;
                // TryWinTrickPlain picks the actual card.
                played = (holds(kDiamondAce) && !CardBeats(w, kDiamondAce) && TryWinTrickPlain(seat, w)) ||
                         (holds(kDiamondTen) && !CardBeats(w, kDiamondTen) && TryWinTrickPlain(seat, w)) ||
                         LeadExtraPointForKind(seat, w, ExtraCardsHeld());
            }
            if (!played) {
                // Trump control or at least 10 points justify a plain win. Cheaper tricks go
                // through the more sparing rules first.
                if (ExpectTrumpControl() || TrickPoints() > 9)
                    played = TryWinTrickPlain(seat, w) || TryCheapCardStrategies(seat, true);
                else
                    played = ChooseAfterPartner(seat, card) || TakeTrickForAces(seat, card) ||
                             (HasEnoughTrumps() ? ChooseFollowWithSpecials(seat, card)
                                                : TryCheapCardStrategies(seat, true));
            }
        }
    }
    if (!played && PlacesEmpty(seat))
        played = PlayLowestSideCard(seat);
    // Tests the table rather than played, so a rule that reported success without placing a card
    // is caught too. The result of DiscardWhenVoid is not needed, because the return below looks
    // at the table again.
    if (PlacesEmpty(seat) && !ChooseFollowWithSpecials(seat, card))
        DiscardWhenVoid(seat, card);
    return played || !PlacesEmpty(seat);
}

// The way out for a void seat that will not fight for the trick, and also the last resort of
// FollowVoid. Special signals and the soloist rule come first, then point cards if the trick suits
// the partner, then cheap discards.
bool DokoStrategy2::DiscardWhenVoid(int seat, int card) {
    const int pos = TrickPosition(seat);
    const bool pw = PartnerWinsTrickSoFar();
    if (!pw && PlayPlannedAceSignal(seat, card))
        return true;
    if (DiscardAgainstSoloist(seat))
        return true;
    // In the middle places this needs either an opponent ahead with ShouldWin true, or the partner
    // ahead with MayWin false. In last place the partner being ahead is enough, as nothing can
    // change any more.
    if (((pos == 2 || pos == 3) && ((!pw && ShouldWin()) || (pw && !MayWin()))) || (pos == 4 && pw)) {
        if (ChooseByPointLead(seat) || TrySmearStrategies(seat))
            return true;
    }
    if (TryCheapCardStrategies(seat, true) || DiscardByProbability(seat))
        return true;
    if (PlacesEmpty(seat)) {
        // Walks the groups from trump down to diamonds and skips empty ones, so a seat that still
        // owes a card plays from the first group that yields one.
        for (int group = kTrumpGroup; group >= kDiamonds; --group)
            if (block_.seats[seat].groupCounts[group] > 0 && PlayCardOfGroup(seat, group))
                return true;
    }
    return !PlacesEmpty(seat);
}
