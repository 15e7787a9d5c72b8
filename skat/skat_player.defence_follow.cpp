// The defenders' play to a led group in a suit game and a grand, which
// either seat of a null game plays by too: following a side suit, answering
// a trump lead, holding up or cashing an ace without its ten, and the play
// of a seat void in the led group (ruff, smear to the partner, discard).

#include "skat/skat_player.h"

#include "engine/styles.h"

namespace {

constexpr int kNineReason = 14;
// Passed in this order, with the seat's style, to the test in DeclarerShortSuits. A suit whose
// holding mark passes the test keeps the value 0 there and is not counted as short.
constexpr int kPercentThresholds[] = {80, 85, 90, 95};

}  // namespace

// ---- Helpers ----

bool SkatStrategy3::HighCardPlan(int s, int group) {
    return GroupHighCardPlan(group) ? PlaySecondHighestOfGroup(s, group) : PlayHighestOfGroup(s, group);
}

// Counts the cards out that beat one of the seat's trumps, picked by its distance from the
// highest. Zero has two meanings: nothing out beats that trump, or the seat has no such trump.
// Callers that depend on the second highest trump therefore check the trump count first.
int SkatStrategy3::HigherOutOfTrump(int s, int fromTop) const {
    const int index = LastIndexOfGroup(s, kTrumpGroup) - fromTop;
    // The index computed above is used only past this check. With two trumps, fromTop 0 and 1 are
    // valid, while 2 would point below the trump group.
    if (fromTop >= Held(s, kTrumpGroup))
        return 0;
    return HigherCardsOut(s, CardAt(s, index));
}

// The party value's flag names the defenders' list.
bool SkatStrategy3::OtherPartyTrumped(int s, int& card) const {
    // Cleared first so that the caller holds a defined value whatever PartyTrickValue does with
    // the reference.
    card = kNoCard;
    return PartyTrickValue(InDeclarerParty(s), card);
}

// The flag is the reverse of the one in OtherPartyTrumped. For a defender InDeclarerParty is
// false, so true is passed and the defenders' own list is asked.
bool SkatStrategy3::OwnPartyTrumped(int s) const {
    int card = kNoCard;
    return PartyTrickValue(!InDeclarerParty(s), card);
}

bool SkatStrategy3::PartnerPlaysAfter(int s) const {
    // The last seat has to be ruled out first, because NextSeat wraps round from seat 2 to seat 0
    // and would name the trick's leader, who has already played.
    return TrickPosition(s) < PlayerCount() && NextSeat(s) == PartnerOf();
}


// ---- Following a side suit or a trump lead ----

bool SkatStrategy3::FollowLedAsDefender(int led, int win) { return FollowLedGroup(led, win, false); }

bool SkatStrategy3::FollowLed(int led, int win) { return FollowLedGroup(led, win, true); }

// Shared body of FollowLed and FollowLedAsDefender; grand selects the fallback and opens one extra
// rule for the last seat. The tests run from the most settled trick to the most open one: trump
// led, trick already ruffed, led suit not beatable, last to play, and then a seat with others
// behind it.
bool SkatStrategy3::FollowLedGroup(int led, int win, bool grand) {
    const int s = block_.actingSeat;
    const int l = CardGroup(led);
    auto followSuit = [&] { return grand ? FollowSuitInGrand(led) : FollowSuitAsDefender(led); };
    if (IsTrump(led))
        return FollowTrumpLead(led);
    int trumped = kNoCard;
    // A side-suit card cannot beat a ruff, so the only question is points. ShouldWin reads the
    // view's partnerExpectedToWin, so true means the trick is expected to go to the partner and
    // the highest card is given to it. Otherwise the common choice of the group is played.
    if (OtherPartyTrumped(s, trumped))
        return ShouldWin() ? PlayHighestOfGroup(s, l) : PlayCardOfGroup(s, l);
    if (OwnPartyTrumped(s))
        return MayWin() ? PlayCardOfGroup(s, l) : followSuit();
    if (!HoldsHigherCard(win))
        return followSuit();
    const int p = TrickPosition(s);
    const int pts = PointsInTrick(false);
    // From here the seat holds a card that beats the winning one. Nobody plays after the third
    // seat, so its highest card takes the trick unless the ace rule or the grand rule prefers
    // another.
    if (p == 3) {
        if (PlayAceOrDuck(s, 3, l, win))
            return true;
        if (grand && Held(s, l) > 1 && block_.trickLeader == block_.declarer && FollowLastInGrand(s, l, win))
            return true;
        return PlayHighestOfGroup(s, l);
    }
    // When the seat is not marked as able to take the trick, or the opponents behind may still
    // follow suit, the ace rule is tried only with the partner as the last player. In the other
    // case it is tried whoever follows.
    if (!MayWin() || GetsThrough(l)) {
        if (PartnerPlaysAfter(s) && PlayAceOrDuck(s, 2, l, win))
            return true;
    } else {
        if (PlayAceOrDuck(s, 2, l, win))
            return true;
        // Card and trick together must stay under ten points. A queen on a trick of 4 makes 7 and
        // is played; a ten on the same trick makes 14 and is left to the next test.
        if (CardPoints(HighestHeld(s, l)) + pts < 10)
            return PlayHighestOfGroup(s, l);
        // Saves a rich top card by sending the one below it. With ten and king in hand and 3
        // points in the trick, the king (4) is played. The count of at least two keeps the index
        // inside the group.
        if (pts < 5 && Held(s, l) >= 2 && CardPoints(CardAt(s, LastIndexOfGroup(s, l) - 1)) < 10)
            return PlaySecondHighestOfGroup(s, l);
    }
    // The highest card goes out at once only while fewer than two are counted as played, the
    // group's top card is expected to win, and MayWin is false. Everything else is left to the
    // full suit rules.
    if (CountGroupPlayed(l) >= 2 || !TopCardOfGroupWins(l) || MayWin())
        return followSuit();
    return PlayHighestOfGroup(s, l);
}

// Chooses a cheaper card for the last seat when the declarer led a side suit in a grand. False
// means no objection to the highest card, which the caller then plays.
bool SkatStrategy3::FollowLastInGrand(int s, int l, int win) {
    const int out = CardsOfGroupOutstanding(l);
    // The partner already has the trick and more than two cards of the suit are still out, so the
    // ace is held for a later round.
    if (Holds(s, AceOf(l)) && PartnerWinsTrickSoFar() && out > 2)
        return PlayCardOfGroup(s, l);
    if (block_.trickNumber >= 7 || Held(s, l) != 2 || SeatCardsOfRank(s, kRankAce) == 0)
        return false;
    // Holding back makes sense only if the declarer may still have a card of the suit: either
    // several are out, or the single one left cannot be with the partner.
    if (!(out > 1 || (out == 1 && !MayHold(PartnerOf(), l))))
        return false;
    // The lower of the two takes the trick as surely as the higher one would not.
    const int first = FirstIndexOfGroup(s, l);
    const int low = CardAt(s, first), high = CardAt(s, first + 1);
    // If both cards are beaten by equally many cards out, keeping the higher gains nothing. With
    // ten and queen in hand and ace and king out, the counts are 1 and 2, so the queen takes a
    // nine and the ten stays.
    if (HigherCardsOut(s, low) != HigherCardsOut(s, high) && Takes(low, win))
        return PlaySecondHighestOfGroup(s, l);
    return false;
}

// A trump lead met with exactly two or three trumps goes to the short-trump rules first, if the
// style is above 5. When they decline, or for any other holding, the ordinary defender's follow
// decides.
bool SkatStrategy1::FollowLedMiddle(int led, int win) {
    const int s = block_.actingSeat;
    if (ActingStyleAbove5() && IsTrump(led)) {
        const int t = Held(s, kTrumpGroup);
        if ((t == 2 && RuffWithFewTrumps(s, win, true)) || (t == 3 && RuffOrOvertrump(s, win, true)))
            return true;
    }
    return FollowLedAsDefender(led, win);
}

bool SkatStrategy1::FollowLedEnd(int led, int win) {
    const int s = block_.actingSeat;
    const int left = CardsHeld(s);
    const int t = Held(s, kTrumpGroup);
    if (ActingStyleAbove5()) {
        // A hand with two trumps and more than two cards gets both attempts in turn, while a
        // two-card hand gets just the first. Unlike FollowLedMiddle, nothing here checks that a
        // trump was led, so these calls also run on a side-suit lead.
        if ((left == 2 || t == 2) && RuffWithFewTrumps(s, win, true))
            return true;
        if (left > 2 && RuffOrOvertrump(s, win, true))
            return true;
    }
    const int p = TrickPosition(s);
    // Two trumps left: the trick now is worth it when the other card stands.
    if ((p == 2 || p == 3) && t == 2 && left == 2 && TopCardOfGroupWins(CardGroup(CardAt(s, 0))) &&
        IsCardSeen(CardAt(s, 1), false) && TakeTrickIfWorthIt(s, win, true))
        return true;
    return FollowLedAsDefender(led, win);
}

// Splits on who holds the trick and whether an opponent is still to play. Points go to a trick the
// partner holds, unless an opponent behind could ruff it; an opponent's trick is contested if
// possible and otherwise gets a low card.
bool SkatStrategy3::FollowSuitAsDefender(int led) {
    const int s = block_.actingSeat;
    const int win = WinningCardSoFar();
    const int w = CardGroup(win), l = CardGroup(led);
    const int p = TrickPosition(s);
    if (PartnerCardWinning()) {
        if (TopCardOfGroupWins(l))
            return HighCardPlan(s, l);
        if (!OpponentPlaysAfter())
            return PlayHighestOfGroup(s, l);
        // The opponent behind either may have to follow suit or has no trump to ruff with. If
        // neither holds, a ruff threatens and the code falls through to the common choice of the
        // group.
        if (GetsThrough(l) || !GetsThrough(kTrumpGroup)) {
            if (CountGroupPlayed(l) == 1 && Held(s, l) < 3 && CardPoints(HighestHeld(s, l)) < 5)
                return PlayHighestOfGroup(s, l);
            int count = 0, suit1 = -1, suit2 = -1;
            DeclarerShortSuits(s, count, suit1, suit2);
            // The declarer may ruff a suit it is short in: no points into it.
            if ((l != suit1 && l != suit2) || PointsInTrick(false) < 10)
                return PlayHighestOfGroup(s, l);
        }
        return PlayCardOfGroup(s, l);
    }
    if (OpponentPlaysAfter()) {
        if (l == w && TopCardOfGroupWins(l)) {
            if ((IsSideSuit(l) && OverplayWithSureWinner(s, l, led)) || TryTakeTrick(s, win))
                return true;
        } else if (DuckWithSecondHighest(s, l)) {
            return true;
        }
        if (ShouldWin())
            return PlayHighestOfGroup(s, l);
        const int first = FirstIndexOfGroup(s, l);
        // With seven and nine held, the nine is played in place of the seven: both count nothing,
        // so the stronger blank card costs no points. The count must be tested first, or the next
        // place could belong to another group.
        if (p == 2 && Held(s, l) >= 2 && RankCodeOf(CardAt(s, first + 1)) == kRankNine)
            return PlayCard(s, first + 1, kNineReason);
        return PlayCardOfGroup(s, l);
    }
    if (PartnerWinsTrickSoFar())
        return TopCardOfGroupWins(l) ? HighCardPlan(s, l) : PlayHighestOfGroup(s, l);
    if (l == w && HoldsHigherCard(win)) {
        if (ContestTrick(s, l, win))
            return true;
        // The strength of the highest trump decides whether TryTakeTrick is asked first. A seat
        // without trumps gets 0 from HigherOutOfTrump and so passes the test as well. Both ways
        // end with the highest card of the suit.
        return HigherOutOfTrump(s, 0) < 2 ? TryTakeTrick(s, win) || PlayHighestOfGroup(s, l)
                                          : PlayHighestOfGroup(s, l);
    }
    if (ShouldWin())
        return PlayHighestOfGroup(s, l);
    return DuckWithSecondHighest(s, l) || PlayCardOfGroup(s, l);
}

// The grand's shorter form of FollowSuitAsDefender. It does without the declarer's short suits and
// without ducking with the second highest card; rules that decline all meet in the last line.
bool SkatStrategy3::FollowSuitInGrand(int led) {
    const int s = block_.actingSeat;
    const int win = WinningCardSoFar();
    const int w = CardGroup(win), l = CardGroup(led);
    if (PartnerCardWinning()) {
        if (TopCardOfGroupWins(l))
            return HighCardPlan(s, l);
        // The opponent behind cannot follow suit but may hold a jack, so the partner's trick can
        // still be ruffed and no high card is put into it.
        if (OpponentPlaysAfter() && !GetsThrough(l) && GetsThrough(kTrumpGroup))
            return PlayCardOfGroup(s, l);
        return PlayHighestOfGroup(s, l);
    }
    if (!OpponentPlaysAfter()) {
        if (PartnerWinsTrickSoFar())
            return TopCardOfGroupWins(l) ? HighCardPlan(s, l) : PlayHighestOfGroup(s, l);
        if (l == w && HoldsHigherCard(win) && (ContestTrick(s, l, win) || TryTakeTrick(s, win)))
            return true;
    } else if (l == w && TopCardOfGroupWins(l) &&
               ((IsSideSuit(l) && OverplayWithSureWinner(s, l, led)) || TryTakeTrick(s, win))) {
        return true;
    }
    return ShouldWin() ? PlayHighestOfGroup(s, l) : PlayCardOfGroup(s, l);
}

void SkatStrategy3::DeclarerShortSuits(int s, int& count, int& suit1, int& suit2) {
    count = 0;
    suit1 = suit2 = -1;
    const int d = block_.declarer;
    if (!IsSeat(d))
        return;
    int value[4] = {};
    // Only side suits get a value; a trump suit stays 0 and is skipped below. The array is indexed
    // by the suit itself, from diamonds to clubs.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (IsSideSuit(suit) && !ProbabilityAboveThreshold(SeatStyle(s), float(HoldingMark(d, suit)),
                                                           kPercentThresholds[0], kPercentThresholds[1],
                                                           kPercentThresholds[2], kPercentThresholds[3]))
            value[suit] = CardsOfGroupOutstanding(suit);
    const int trumps = KnownGroupCount(d, kTrumpGroup);
    // Unknown trump length gives -1, which switches off the side-card test below instead of
    // producing a false count.
    const int sideCards = trumps < 0 ? -1 : CardsHeld(d) - trumps;
    // The loop ends once the total passes 1. A first suit with 2 cards out stops it and leaves
    // suit2 at -1; a first suit with 1 card out lets another join, say with 2, for a total of 3.
    // Hence a third suit cannot overwrite suit2.
    for (int suit = kDiamonds; suit <= kClubs && count <= 1; ++suit) {
        const int v = value[suit];
        // A suit with fewer than three cards out counts as short, as does a longer one if the
        // declarer's side cards are no more than the cards out. With 5 cards, 3 of them known
        // trumps, a suit with 4 out qualifies because 2 is not above 4.
        if (v <= 0 || !(v < 3 || (sideCards >= 0 && sideCards <= v)))
            continue;
        count += v;
        (suit1 < 0 ? suit1 : suit2) = suit;
    }
    // The fallback below is for a seat playing directly before the declarer and runs only if the
    // scan found nothing.
    if (count != 0 || NextSeat(s) != d)
        return;
    // The suit the partner led first is one the declarer holds; another may be short.
    const int partner = PartnerOf();
    int partnerGroup = -1;
    for (int t = 0; t < CompletedTricks() && partnerGroup < 0; ++t)
        if (IsSeat(partner) && block_.tricks[t].leader == partner)
            partnerGroup = CardGroup(block_.tricks[t].cards[partner]);
    if (partnerGroup < 0)
        return;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        // Takes the first suit from diamonds up that has three or four cards out and is not the
        // partner's. If the partner's first lead was a trump, no side suit is excluded. The count
        // is set to 2 here and is not the number of cards out.
        if (suit != partnerGroup && value[suit] >= 3 && value[suit] <= 4) {
            suit1 = suit;
            count = 2;
            return;
        }
    }
}

// Sends a trump lead to one of three answers: support for the partner, play in front of an
// opponent, or play against the leader with no opponent behind.
bool SkatStrategy3::FollowTrumpLead(int /*led*/) {
    const int s = block_.actingSeat;
    const int win = WinningCardSoFar();
    if (PartnerCardWinning())
        return FollowTrumpForPartner(win, true);
    if (OpponentPlaysAfter())
        return FollowTrumpBeforeOpponent(win);
    if (!PartnerWinsTrickSoFar())
        return FollowTrumpAgainstLeader(win);
    // The flag is false only in third place. There the partner's trick is settled, so
    // FollowTrumpForPartner may first offer the richest card that nothing out beats.
    return FollowTrumpForPartner(win, TrickPosition(s) != 3);
}

bool SkatStrategy3::FollowTrumpForPartner(int /*win*/, bool flag) {
    const int s = block_.actingSeat;
    if (!flag && ExpectTrumpControl() && LeadPointValueCard(s))
        return true;
    return LeadTrump(s, true);
}

// Chooses a trump while an opponent is still to play. The branches record whether a rule played,
// and the last line supplies the common trump choice if none did.
bool SkatStrategy3::FollowTrumpBeforeOpponent(int win) {
    const int s = block_.actingSeat;
    const int p = TrickPosition(s);
    const int pts = PointsInTrick(false);
    const int t = Held(s, kTrumpGroup);
    bool played = false;
    // If the opponent behind cannot hold a trump, its turn no longer threatens the trick, so the
    // rules for a trick without an opponent behind are used.
    if (!GetsThrough(kTrumpGroup)) {
        played = !PartnerWinsTrickSoFar() ? FollowTrumpAgainstLeader(win)
                                          : WinTrickForParty(s, win) || LeadTrump(s, true);
    } else if (PartnerWinsTrickSoFar()) {
        switch (CardClassForKind(win)) {
        case 1:
            played = (p == 2 && CardPoints(win) >= 10 && PlayTopTrumpClass(s, win)) || TryWinTrickPlain(s, win);
            break;
        case 3:
            played = PlayHighOrLowOfClass(s) ||
                     (CardsHeld(s) == 2 && t == 2 && Takes(CardAt(s, 1), win) && HigherCardsOut(s, win) < 2 &&
                      PlayHeldCard(s, CardAt(s, 0))) ||
                     GuardDiamondAce(s, win);
            break;
        default: played = TryWinTrickPlain(s, win); break;
        }
    } else if (!MayWin()) {
        if (ExpectTrumpControl())
            played = (pts > 13 && TryWinTrickPlain(s, win)) || PlayCardOfGroup(s, kTrumpGroup);
        else
            played = ShouldWin() ? LeadTrump(s, true) : GuardDiamondAce(s, win);
    } else if (ExpectTrumpControl()) {
        if (PlanTrumpPlay(false, kTrumpGroup) && HoldsHigherCard(win)) {
            played = PlayHighestOfGroup(s, kTrumpGroup);
        } else if (pts < 14) {
            if (HoldsTopCardAbove(kTrumpGroup, win))
                return PlayIntoPartnerTrick(s, win, true) || PlayCardOfGroup(s, kTrumpGroup);
            // For a winning card of class 1 or 2 with a known partner nothing is played here, and
            // the last line makes the choice.
            if (CardClassForKind(win) > 2 || !IsPartnerKnown())
                played = GuardDiamondAce(s, win);
        } else {
            played = TryWinTrickPlain(s, win);
        }
    } else {
        played = PlayTopTrumpIfSafe(s, win) || GuardDiamondAce(s, win);
    }
    // A rule may report failure and yet have left a card in the seat's place. Checking the place
    // keeps a second card from being played for the same turn.
    return played || !PlaceEmpty(s) || PlayCardOfGroup(s, kTrumpGroup);
}

// Answers a trump lead when no opponent behind can beat the seat's card. Three cases follow: the
// partner is expected to win, the winning card is out of reach, or the seat can take the trick and
// weighs whether it should.
bool SkatStrategy3::FollowTrumpAgainstLeader(int win) {
    const int s = block_.actingSeat;
    const int t = Held(s, kTrumpGroup);
    const int k = CountTopCards(s, kTrumpGroup);
    const bool ctl = ExpectTrumpControl();
    const int pts = PointsInTrick(false);
    const int d = block_.declarer;
    const bool canBeat = HoldsHigherCard(win);
    bool played = false;
    if (ShouldWin()) {
        if (canBeat) {
            const int declarerCard = IsSeat(d) ? block_.trickCards[d] : kNoCard;
            // Exactly one card out beats the declarer's, the seat has no top trump and just two
            // trumps, so the higher one goes to the trick.
            if (IsCard(declarerCard) && HigherCardsOut(s, declarerCard) == 1 && k == 0 && t == 2 &&
                PlayHighestOfGroup(s, kTrumpGroup))
                return true;
            // With three trumps including the ace, none played before and a jack winning, the seat
            // tries to take the trick before LeadTrump gets to choose a high trump.
            if (t == 3 && block_.playedByGroup[s][kTrumpGroup] == 0 && RankCodeOf(win) == kRankJack &&
                Family() == kSkatSuitGame && Holds(s, AceOf(block_.trumpSuit)) && TryWinTrickPlain(s, win))
                return true;
        }
        played = LeadTrump(s, true);
    } else if (!canBeat) {
        played = PlayCardOfGroup(s, kTrumpGroup);
    } else {
        // Without expected trump control the trick is contested straight away. With it, contesting
        // needs three trumps with one top card, at most 4 points in the trick and a jack played by
        // the partner.
        bool contest = !ctl;
        if (ctl && t == 3 && k == 1) {
            const int second = CardAt(s, FirstIndexOfGroup(s, kTrumpGroup) + 1);
            // Ducks a trick under 7 points when the middle trump could not take it and is itself
            // beaten by at least two cards out. The trump points in hand must be 10 or more, so
            // there is something worth keeping.
            if ((KnownGroupCount(d, kTrumpGroup) == 2 || TrumpsOut() == 2) && !Takes(second, win) && pts < 7 &&
                PointsOfGroupInHand(kTrumpGroup, s) > 9 && HigherCardsOut(s, second) > 1 &&
                PlayCardOfGroup(s, kTrumpGroup))
                return true;
            const int partnerCard = IsSeat(PartnerOf()) ? block_.trickCards[PartnerOf()] : kNoCard;
            contest = pts <= 4 && IsCard(partnerCard) && RankCodeOf(partnerCard) == kRankJack;
        }
        if (contest)
            played = ContestTrump(s, win, k, pts);
        played = played || TryWinTrickPlain(s, win);
    }
    return played || !PlaceEmpty(s) || PlayCardOfGroup(s, kTrumpGroup);
}

// The seat may take a trump trick the declarer leads: the party's win, the
// partner's trick with a top trump, or a trump that takes it cheaply.
bool SkatStrategy3::ContestTrump(int s, int win, int k, int pts) {
    // Tries the reasons for taking the trick in order and returns false when none applies; the
    // caller then makes a plain attempt to win it.
    const int t = Held(s, kTrumpGroup);
    if (WinTrickForParty(s, win))
        return true;
    if (pts >= 10)
        return false;
    if (HoldsTopCardAbove(kTrumpGroup, win)) {
        // Holds the single top trump back from a trick under 4 points when the partner cannot have
        // trumps and many are still out. With three trumps in hand, at least five must be out.
        if (pts < 4 && t > 1 && k < 2 && TrumpsOut() >= t + 2 && !MayHold(PartnerOf(), kTrumpGroup))
            return PlayCardOfGroup(s, kTrumpGroup);
        if (PlayIntoPartnerTrick(s, win, true))
            return true;
    }
    if (IsPartnerKnown())
        return false;
    if (t > 1) {
        const int p = TrickPosition(s);
        // Equal counts mean that no card out lies between the two highest trumps, so they are
        // equally strong and the highest can go.
        if (HigherOutOfTrump(s, 0) == HigherOutOfTrump(s, 1) && PlayHighestOfGroup(s, kTrumpGroup))
            return true;
        const int second = CardAt(s, LastIndexOfGroup(s, kTrumpGroup) - 1);
        if (((p == 2 && t == 2 && HigherOutOfTrump(s, 0) == 1 && CardPoints(second) < 10 &&
              HigherCardsOut(s, win) < 2) ||
             (p == 3 && HigherOutOfTrump(s, 0) > 2)) &&
            TryWinTrick(s, win, true))
            return true;
    }
    // Asks for the common trump choice without playing it. The card is turned down only if it is
    // worth ten or more, a higher one is held and there are at least three trumps, as with a ten
    // beside the ace and a jack.
    const Proposal guard = Probe(s, [&] { return GuardDiamondAce(s, win); });
    if (IsCard(guard.card) && (CardPoints(guard.card) < 10 || !HoldsHigherCard(guard.card) || t < 3))
        return PlayProposal(s, guard);
    return false;
}


// ---- Void in the led group ----

bool SkatStrategy3::DefenderFollow(int win) {
    // Plays for a defender without the led group, with separate chains for second place and for
    // later. Rules are tried until one plays; EndVoidPlay closes the paths on which none did.
    const int s = block_.actingSeat;
    const int p = TrickPosition(s);
    const int t = Held(s, kTrumpGroup);
    const bool hasT = t > 0;
    const int pts = PointsInTrick(false);
    const bool declarerLed = block_.trickLeader == block_.declarer;
    if (p == 2) {
        if (ShouldWin() || !hasT || !declarerLed) {
            int holders = 0;
            bool anyOpponent = true;
            CountHoldersOfGroup(holders, anyOpponent, kTrumpGroup);
            if (!anyOpponent) {
                // The result can be ignored, because EndVoidPlay looks at the seat's place and
                // acts only if it is still empty.
                DiscardAsDefender();
                return EndVoidPlay(s, win);
            }
        }
        if (!PartnerWinsTrickSoFar()) {
            if (SecondHandVoid(s, win, hasT, pts, declarerLed))
                return true;
        } else if (MayWin() && !PartnerCardWinning()) {
            if (hasT && RuffPartnersTrick(s, win, pts))
                return true;
            if (FollowWithGroupCard(s, win) || TryCheapCardStrategies(s, true) || DiscardByProbabilitySkat(s, false))
                return true;
        } else {
            if (ChooseByPointLead(s))
                return true;
            const int g = CardGroup(win);
            if (!GetsThrough(g)) {
                if (hasT && pts > 13 && (TopTrumpScore(s, true, true) || LeadHighTrump(s, false, true)))
                    return true;
            } else if (TryDiscardStrategies(s)) {
                return true;
            }
            if ((!MayWin() && CardsOfGroupOutstanding(g) > 1 && PlayBestLowSide(s)) || TryCheapCardStrategies(s, true))
                return true;
        }
        return EndVoidPlay(s, win);
    }
    if (t == 0) {
        DiscardAsDefender();
        return EndVoidPlay(s, win);
    }
    const bool allTrumps = HasEnoughTrumps();
    // From here the seat holds trumps and is not second to play. A trick the partner holds gets
    // points, one the seat cannot beat gets a cheap card, and the rest is weighed by its points
    // and the expected trump control.
    if (PartnerWinsTrickSoFar()) {
        if (allTrumps)
            return LeadTrump(s, true) || EndVoidPlay(s, win);
        if (ChooseByPointLead(s) || DiscardByProbabilitySkat(s, true) || DiscardLowSingleton(s) ||
            TrySmearStrategies(s))
            return true;
    } else if (!HoldsHigherCard(win)) {
        if (!allTrumps && (TryCheapCardStrategies(s, true) || DiscardByProbabilitySkat(s, false)))
            return true;
        return EndVoidPlay(s, win);
    } else if (!ExpectTrumpControl() && pts < 10) {
        if (ChooseAfterPartner(s, win))
            return true;
        if (allTrumps) {
            ChooseFollowWithSpecials(s, win);
            return EndVoidPlay(s, win);
        }
        const int out = TrumpsOut();
        // Spends a trump on a trick worth more than a point when the trumps are poor: either the
        // highest is beaten by at least five cards out, or it is nearly top but the next one is
        // beaten by at least five.
        if (pts > 1 && out > 4 && t > 2 &&
            (HigherOutOfTrump(s, 0) > 4 || (HigherOutOfTrump(s, 0) < 2 && HigherOutOfTrump(s, 1) > 4)) &&
            TryWinTrickPlain(s, win))
            return true;
        if (pts >= 7 && t >= 4 && TryWinTrickPlain(s, win))
            return true;
    } else {
        if (pts < 5) {
            const int losers = UnknownCardsOfSeat(s);
            if (t == 1 && losers > 0 && ChooseWithStyle(s))
                return true;
            if (t >= 2 && ((t == 2 && losers > 0 && TrumpsOut() > 0 && ChooseWithStyle(s)) ||
                           (Family() == kSkatSuitGame && DiscardLowSingleton(s))))
                return true;
        }
        // A trick already ruffed and worth at most 3 points is not overtrumped. An unruffed one is
        // tried even when it is empty of points.
        if (!(IsTrump(win) && pts < 4) && TryWinTrickPlain(s, win))
            return true;
    }
    if (TryCheapCardStrategies(s, true) || PlayLowestSideCard(s))
        return true;
    return EndVoidPlay(s, win);
}

// Second to play, void, with the opponent holding the trick so far.
bool SkatStrategy3::SecondHandVoid(int s, int win, bool hasT, int pts, bool declarerLed) {
    // Tries to ruff a rich trick, or from a hand of nearly all trumps, and otherwise looks for a
    // cheap discard. False leaves the choice to EndVoidPlay in DefenderFollow.
    const int t = Held(s, kTrumpGroup);
    // A grand's lone red jack ruffs a rich lead that the partner cannot take.
    if (Family() == kSkatGrand && declarerLed && JacksHeld(s) == 1 && !GetsThrough(CardGroup(LeaderCard()))) {
        const int jack = HighestHeld(s, kTrumpGroup);
        const bool red = jack == CardOfRank(kDiamonds, kRankJack) || jack == CardOfRank(kHearts, kRankJack);
        if (pts > 3 && TrumpsOut() > 1 && red)
            return PlayLowestJack(s);
    }
    if (ShouldWin()) {
        return ChooseByPointLead(s) || DiscardSingletonTen(s) || FollowCheaply(s, win) || TryDiscardStrategies(s) ||
               TryCheapCardStrategies(s, true);
    }
    if (pts > 7 && RuffValuableTrick(win, hasT, pts, 2))
        return true;
    if (ExpectTrumpControl()) {
        const int left = CardsHeld(s);
        if (UnknownCardsOfSeat(s) == 0 && (!OpponentsBelowMark(kTrumpGroup, 55) || t > 1) &&
            TryWinTrickPlain(s, win))
            return true;
        // Ruffs from a hand with almost no side cards. Integer division allows two of them with 8
        // to 10 cards held and one with 5 to 7.
        if (left > 4 && left - t <= left / 8 + 1 && TryWinTrickPlain(s, win))
            return true;
    }
    if (DiscardWithoutTrumps(s) || TryCheapCardStrategies(s, true))
        return true;
    // Looks at the lowest side card before committing to it. If even that one is worth ten or
    // more, a ruff is tried first and the card is thrown only when the ruff is declined.
    const Proposal low = Probe(s, [&] { return PlayLowestSideCard(s); });
    if (!IsCard(low.card))
        return false;
    if (CardPoints(low.card) >= 10 && RuffValuableTrick(win, hasT, pts, 2))
        return true;
    return PlayProposal(s, low);
}

// Second to play, void, the partner holding the trick with a card that may
// still be beaten: ruff it safe or give it points.
bool SkatStrategy3::RuffPartnersTrick(int s, int win, int pts) {
    // live means that an opponent behind may still hold trumps. It permits the overplay on a trick
    // above 20 points, and at the end the red jack on a side suit that those behind cannot follow.
    const bool live = GetsThrough(kTrumpGroup);
    if (pts > 20 && live && OverplayWithSureWinner(s, kTrumpGroup, LowestTrump(block_.trumpSuit, block_.gameKind)))
        return true;
    const bool trumpWins = IsTrump(win);
    if ((!trumpWins || CardClassForKind(win) != 3) && pts > 9 && ChooseFollowWithSpecials(s, win))
        return true;
    if (trumpWins && CardClassForKind(win) == 3 && HigherCardsOut(s, win) < 2 && DiscardByProbabilitySkat(s, true))
        return true;
    return !trumpWins && !GetsThrough(CardGroup(LeaderCard())) && live && TopTrumpScore(s, true, true);
}

bool SkatStrategy3::RuffValuableTrick(int win, bool hasT, int pts, int n) {
    const int s = block_.actingSeat;
    // On a trick already ruffed, the only choice is a higher trump; false lets the caller go on to
    // its discards.
    if (IsTrump(win))
        return HoldsHigherCard(win) && TryWinTrickPlain(s, win);
    // With nobody hostile behind, a trump cannot be overruffed by an opponent, so a high one is
    // used directly.
    if (!OpponentPlaysAfter())
        return (hasT && LeadTrump(s, true)) || ChooseFollowWithSpecials(s, win);
    if (GetsThrough(CardGroup(win)))
        return ChooseFollowWithSpecials(s, win);
    if (!hasT)
        return TryCheapCardStrategies(s, true) || ChooseFollowWithSpecials(s, win);
    // With n at 2, as SecondHandVoid passes it, the product is 10 and the bound of 21 decides. The
    // product first matters at 4, where it asks for 30.
    if (pts >= (n - 1) * 10 && pts >= 21 &&
        (OverplayWithSureWinner(s, kTrumpGroup, LowestTrump(block_.trumpSuit, block_.gameKind)) ||
         PlayTopTrumpClass(s, win)))
        return true;
    if (pts >= 10 && (PlayMiddleTrump(s, win) || (ExpectTrumpControl() && PlayTopTrumpClass(s, win))))
        return true;
    if ((ArePartiesKnown() && AllTrumpsTopClass(s, true)) || (pts >= 13 && PlayTopTrumpClass(s, win)))
        return true;
    return TryCheapCardStrategies(s, true) || ChooseFollowWithSpecials(s, win);
}

// Sets the order of the discard rules by how likely the trick is to go to the partner. Good
// prospects start with the point-giving rules, poor ones with DiscardWithoutTrumps or the cheap
// cards. False means that no rule found a card.
bool SkatStrategy3::DiscardAsDefender() {
    const int s = block_.actingSeat;
    const bool partnerWins = PartnerWinsTrickSoFar();
    if (TrickPosition(s) == 2) {
        if (!partnerWins && !ShouldWin())
            return DiscardWithoutTrumps(s) || TryCheapCardStrategies(s, true) || DiscardByProbabilitySkat(s, false);
        if (!partnerWins)
            return ChooseByPointLead(s) || TryDiscardStrategies(s) || TryCheapCardStrategies(s, true) ||
                   DiscardByProbabilitySkat(s, true);
        if (!MayWin())
            return ChooseByPointLead(s) || TryDiscardStrategies(s) || TryCheapCardStrategies(s, true);
        return TryCheapCardStrategies(s, true) || DiscardByProbabilitySkat(s, false);
    }
    if (partnerWins)
        return ChooseByPointLead(s) || TryDiscardStrategies(s) || TryCheapCardStrategies(s, true);
    return DiscardWithoutTrumps(s) || TryCheapCardStrategies(s, true) || DiscardByProbabilitySkat(s, false);
}

bool SkatStrategy1::PlayVoidEnd(int win) {
    const int s = block_.actingSeat;
    const int left = CardsHeld(s);
    if (ActingStyleAbove5()) {
        // A seat with a single card skips both rules. The false flag marks a void in the led
        // group, where FollowLedEnd passes true.
        if ((left == 2 && RuffWithFewTrumps(s, win, false)) || (left > 2 && RuffOrOvertrump(s, win, false)))
            return true;
    }
    const int partner = PartnerOf();
    const int led = LeaderCard();
    // The declarer led a worthless side card that the partner cannot follow, and this seat has no
    // trump. If the estimate gives the partner exactly one trump, a cheap card is preferred here.
    if (ActingStyleAbove15() && TrickPosition(s) == 2 && block_.trickLeader == block_.declarer && !IsTrump(led) &&
        Held(s, kTrumpGroup) == 0 && !MayHold(partner, CardGroup(led)) && PointsInTrick(false) == 0) {
        int standing = 0, partnerTrumps = 0;
        EstimateTrumpBalance(s, partner, standing, partnerTrumps);
        if (partnerTrumps == 1 && TryCheapCardStrategies(s, true))
            return true;
    }
    if (PartnerWinsTrickSoFar() && PartnerCardWinning() && left > 0) {
        const int seen = CountTrumpsPlayed();
        const int inDeck = CardsOfGroupInDeck(kTrumpGroup, block_.trumpSuit, block_.gameKind);
        // The division is above zero when the trumps not yet played, plus one, are at least the
        // cards left. In a suit game with 11 trumps and 8 played that gives 4: enough for 3 cards
        // left, not for 5. A style below 6 skips the test, and left above 0 guards the division.
        if (((inDeck - seen + 1) / left > 0 || SeatStyle(s) < 6) && TryDiscardStrategies(s))
            return true;
    }
    return DefenderFollow(win);
}

// Gathers the side suits of which the seat holds one card and lets PickLowestCard choose among
// them. Suits counted as played twice or more are passed over.
bool SkatStrategy3::DiscardLowSingleton(int s) {
    int groups[4], indices[4], count = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || Held(s, suit) != 1 || CountGroupPlayed(suit) >= 2)
            continue;
        const int rank = RankCodeOf(HighestHeld(s, suit));
        // A lone ace or ten is too valuable to throw off as a low card.
        if (rank == kRankAce || rank == kRankTen)
            continue;
        // Both arrays are filled at the same position, so the counter moves on only with the
        // second. Four entries are enough for one candidate per suit.
        groups[count] = suit;
        indices[count++] = FirstIndexOfGroup(s, suit);
    }
    return count > 0 && PickLowestCard(s, count, groups, indices);
}
