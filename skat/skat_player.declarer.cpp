// The Skat declarer's card play in a suit game or a grand: its leads, its
// follows when it holds the led group, and its play when it does not. Each
// chain tries its rules in order and stops at the first that plays.

#include "skat/skat_player.h"

namespace {

constexpr int kScriptReason = 52;
constexpr int kBeatReason = 20;
constexpr int kPointValueReason = 35;
constexpr int kStrongStyle = 15;
// The four suits hold 30 card points each (ace 11, ten 10, king 4, queen 3, jack 2), which makes
// 120 for the deck.
constexpr int kDeckPoints = 120;

}  // namespace

// ---- The operations of the dispatch ----

bool SkatStrategy4::PlaySuitDeclarerCard(int seat) {
    if (seat == block_.trickLeader)
        return LeadAsDeclarer(seat);
    // The winning card is looked up only after the leader has been dealt with, because a leader
    // has no card to beat. The same value goes to both branches.
    const int win = WinningCardSoFar();
    return HoldsLedGroup(seat) ? FollowAsDeclarer(seat, win) : PlayVoidAsDeclarer(seat, win);
}

// The dispatch of PlaySuitDeclarerCard with the late variants, which try a few endgame rules first
// and then mostly fall back on the ordinary chains.
bool SkatStrategy4::PlaySuitDeclarerEnd(int seat) {
    if (seat == block_.trickLeader)
        return LeadAsDeclarerLate(seat);
    const int win = WinningCardSoFar();
    return HoldsLedGroup(seat) ? FollowAsDeclarerLate(seat, win) : PlayVoidAsDeclarerLate(seat, win);
}

// A grand differs only in its leads; following and void play are shared with the suit game, so a
// change to FollowAsDeclarer or PlayVoidAsDeclarer affects both games.
bool SkatStrategy4::PlayGrandDeclarerCard(int seat) {
    if (seat == block_.trickLeader)
        return LeadAsGrandDeclarer(seat);
    const int win = WinningCardSoFar();
    return HoldsLedGroup(seat) ? FollowAsDeclarer(seat, win) : PlayVoidAsDeclarer(seat, win);
}

// ---- Leads ----

bool SkatStrategy4::LeadAsDeclarer(int seat) {
    // A script result of 0 means no card. A card that the seat does not hold makes PlayCardIfHeld
    // fail, and the chain simply goes on.
    const int script = RunPlayRuleScript(seat);
    if (script != 0 && PlayCardIfHeld(seat, script, kScriptReason))
        return true;
    if (TryDrawTrumps(seat) || LeadHighTrump(seat, true, true))
        return true;
    // Both values are handed to DecideTrumpPlay and still matter when it plays nothing: control
    // blocks the ace and ten lead, and out steers the late and strong-suit rules below.
    int out = 0;
    bool control = false;
    if (DecideTrumpPlay(seat, out, control))
        return true;
    if (!control && LeadTenAfterAce(seat))
        return true;
    const int trumps = TrumpCount(seat), trick = block_.trickNumber;
    // Late and outnumbered in trumps: in trick 8 with one trump in hand and two out, 1 < 2 and 8
    // >= 7, so ChooseWithChances is asked before any strong suit is led.
    if (trick > 7 && trumps < out && trick >= 9 - out && ChooseWithChances(seat, true))
        return true;
    // A strong side suit, but not a rich card into a suit that gets trumped
    // while the trumps are still out.
    const Proposal strong = Probe(seat, [&] { return LeadStrongSideSuit(seat, true); });
    // The card was only proposed, so it can be judged before it is committed. An ace worth 11,
    // with two trumps out, four unknown cards and seats behind that do not hold the suit, is held
    // back, and the search runs again with the flag off.
    if (IsCard(strong.card)) {
        if (CardPoints(strong.card) < 10 || UnknownCardsOfSeat(seat) < 3 || SeatsBehindHoldGroup(CardGroup(strong.card)) ||
            out == 0)
            return PlayProposal(seat, strong);
        if (LeadStrongSideSuit(seat, false))
            return true;
    }
    if (PrepareAceSuit(seat, false))
        return true;
    if (Family() == kSkatGrand && LeadBelowMissingAce(seat))
        return true;
    if (ChooseWithChances(seat, false) || PlaySingletonOfSuit(seat, false))
        return true;
    // The general strategies are probed rather than played, so that the king and ten exception
    // below can still replace their card. With no proposal at all, the last resorts are tried from
    // a side card down to a trump.
    const Proposal lead = Probe(seat, [&] { return TryLeadStrategies(); });
    if (!IsCard(lead.card))
        return PlayLowestSideCard(seat) || LeadPointValueCard(seat) || PlayCardOfGroup(seat, kTrumpGroup);
    // Short of trumps, king and ten under an unseen ace: the ten waits, the king goes.
    const int suit = CardGroup(lead.card);
    if (trumps < 2 && suit != kTrumpGroup && block_.seats[seat].groupCounts[suit] > 2 &&
        SeatHoldsCard(seat, CardOfRank(suit, kRankTen)) && SeatHoldsCard(seat, CardOfRank(suit, kRankKing)) &&
        !IsCardSeen(AceOf(suit), false) && PlayCard(seat, lead.index + 1, lead.reason))
        return true;
    return PlayProposal(seat, lead);
}

bool SkatStrategy4::LeadAsGrandDeclarer(int seat) {
    const int script = RunPlayRuleScript(seat);
    if (script != 0 && PlayCardIfHeld(seat, script, kScriptReason))
        return true;
    const int trumps = TrumpCount(seat);
    // Trumps in hand plus trumps already played give what the seat has held during play. Zero
    // therefore means it never had one, not that it has run out.
    const int everHeld = trumps + block_.playedByGroup[seat][kTrumpGroup];
    // Counts points already won, the skat, and every ace and ten in hand as if each came home.
    // With 20 won, one ten, two aces and 4 in the skat this is 20 + 10 + 22 + 4 = 56, which passes
    // the mark of 52.
    const int sure = PartyPoints(seat) + 10 * SeatCardsOfRank(seat, kRankTen) + 11 * SeatCardsOfRank(seat, kRankAce) +
                     fields.skatPoints;
    if (everHeld == 0 && sure > 52 && ChooseWithChances(seat, true))
        return true;
    // Four aces and one jack: the jack first, to draw the trumps out.
    if (SeatCardsOfRank(seat, kRankAce) == 4 && JacksHeld(seat) == 1 && TrumpsOut() > 0)
        return PlayHighestOfGroup(seat, kTrumpGroup);
    return LeadAsDeclarer(seat);
}

// Early in a grand, opens a side suit of four or more cards whose ace is neither held nor seen, to
// drive that ace out. Suits are tried from diamonds up and the first that qualifies decides the
// lead.
bool SkatStrategy4::LeadBelowMissingAce(int seat) {
    if (block_.trickNumber >= 5)
        return false;
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int count = record.groupCounts[suit];
        if (!IsSideSuit(suit) || count <= 3 || SeatHoldsCard(seat, AceOf(suit)) || IsCardSeen(AceOf(suit), false))
            continue;
        if (CardsOfGroupOutstanding(suit) < 2)
            return PlayCardOfGroup(seat, suit);
        // Places in the hand run from low to high, so the last index of a group is its highest
        // card.
        const int last = LastIndexOfGroup(seat, suit);
        // Counts how many cards at the top of the suit have the same number of higher cards still
        // out; such cards are equal in strength.
        const int h = HigherCardsOut(seat, CardAt(seat, last));
        int run = 1;
        while (run < count && HigherCardsOut(seat, CardAt(seat, last - run)) == h)
            ++run;
        // If all cards are equal, or the top one stands alone, there is no cheaper equal to lead
        // from the top, and the choice is left to PlayCardOfGroup.
        if (run == count || run == 1)
            return PlayCardOfGroup(seat, suit);
        // Leads the lowest card of the top run. From 8, 9, king, ten with queen and ace out, ten
        // and king both have one higher card out and the 9 has two, so the run is 2 and the king
        // goes while the ten stays.
        return PlayCard(seat, last - run + 1, kPointValueReason);
    }
    return false;
}

// Cashes high side cards in three passes: ace and ten together while fewer than four cards of the
// suit have gone, then a ten that stands and passes CardFreeToGive, then any standing ten if the
// trumps are weak.
bool SkatStrategy4::LeadTenAfterAce(int seat) {
    const SeatRecord& record = block_.seats[seat];
    auto held = [&](int suit) { return IsSideSuit(suit) && record.groupCounts[suit] > 0; };
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (held(suit) && SeatHoldsCard(seat, AceOf(suit)) && SeatHoldsCard(seat, CardOfRank(suit, kRankTen)) &&
            CountGroupPlayed(suit) < 4)
            return PlayHighestOfGroup(seat, suit);
    // The ten left standing by an ace that has gone.
    auto tenStands = [&](int suit) {
        // More than one card of the suit must still be outstanding; with fewer, an opponent is
        // more likely to be void and able to trump the ten.
        return held(suit) && IsCardSeen(AceOf(suit), false) && SeatHoldsCard(seat, CardOfRank(suit, kRankTen)) &&
               CardsOfGroupOutstanding(suit) > 1;
    };
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (tenStands(suit) && CardFreeToGive(seat, AceOf(suit)))
            return PlayHighestOfGroup(seat, suit);
    const int trumps = TrumpCount(seat);
    // The looser pass needs one to four trumps with at least two higher ones out above the seat's
    // best. Such a hand cannot count on drawing trumps first, so the ten is not kept waiting.
    if (trumps > 0 && trumps < 5 && HigherCardsOut(seat, TrumpAt(seat, trumps - 1)) > 1)
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (tenStands(suit))
                return PlayHighestOfGroup(seat, suit);
    return false;
}

// Finds another suit to lead so that a short suit with a guarded ace need not be opened by its
// owner. One scan counts the guarded aces in k and picks the target; the lead follows only if both
// exist. LeadAsDeclarer passes flag as false, which leaves spare at -1.
bool SkatStrategy4::PrepareAceSuit(int seat, bool flag) {
    if (block_.trickNumber >= 7 || !ActingStyleAbove15() || SeatCardsOfRank(seat, kRankAce) == 0)
        return false;
    const SeatRecord& record = block_.seats[seat];
    const int declarer = block_.declarer;
    const bool declarerNext = declarer == NextSeat(seat);
    int target = -1, spare = -1, k = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int count = IsSideSuit(suit) ? record.groupCounts[suit] : 0;
        if (count == 0)
            continue;
        const bool ace = SeatHoldsCard(seat, AceOf(suit));
        const int ten = CardOfRank(suit, kRankTen);
        // The ace that the ten, still out, cannot catch once the suit is short.
        const bool guardedAce = ace && !SeatHoldsCard(seat, ten) && !IsCardSeen(ten, false);
        if (count == 1) {
            const int rank = RankCodeOf(CardAt(seat, FirstIndexOfGroup(seat, suit)));
            // A low singleton replaces a target found earlier, while suits of two or three cards
            // only fill an empty slot. With ace and 8 of one suit, ten unseen, and a lone 9 in
            // another, k becomes 1 and the 9's suit is the target.
            if (rank != kRankAce && rank != kRankTen)
                target = suit;
        } else if (count == 2) {
            if (guardedAce)
                ++k;
            else if (target < 0)
                target = suit;
        } else if (count == 3) {
            // With the flag set, a guarded ace in a three-card suit counts too, and its suit is
            // remembered as a fallback target.
            if (flag && guardedAce) {
                ++k;
                spare = suit;
            } else if (target < 0) {
                target = suit;
            }
        } else if (!ace) {
            if (target < 0)
                target = suit;
        } else if (declarerNext || (seat == declarer && CardsOfGroupOutstanding(suit) >= 2)) {
            // A long suit headed by the ace is strong enough to displace an earlier target, but
            // only when the declarer plays next, or when the declarer itself leads and at least
            // two cards are still out.
            target = suit;
        }
    }
    if (target < 0)
        target = spare;
    // Without a guarded ace there is nothing to protect, and without a target there is nothing to
    // lead instead.
    if (k == 0 || target < 0)
        return false;
    if (SeatsBehindHoldGroup(target))
        return SeatHoldsCard(seat, AceOf(target)) ? PlayHighestOfGroup(seat, target) : PlayCardOfGroup(seat, target);
    const int trumps = TrumpCount(seat);
    if (seat == declarer) {
        // The declarer does not open side suits this way while trumps are out, since they could be
        // used to ruff.
        if (TrumpsOut() > 0)
            return false;
        if (trumps == 1 && flag && spare >= 0 && TopCardOfGroupWins(target) && !IsCardSeen(AceOf(spare), false) &&
            SeatHoldsCard(seat, CardOfRank(spare, kRankKing)) && CountGroupPlayed(spare) < 2 &&
            PartyPoints(block_.kontraList[0]) < 46)
            return PlayCardOfGroup(seat, spare);
        if (CardsOfGroupOutstanding(target) < 3 && TopCardOfGroupWins(target) && record.groupCounts[target] > 3)
            return PlayHighestOfGroup(seat, target);
        return PlayCardOfGroup(seat, target);
    }
    // A defender leads the target when it has no trump, or one trump and several guarded aces.
    // With the declarer next it also does so while the declarer has under 31, or its own aces
    // cannot reach 60: two aces and 35 points make 57.
    if (trumps == 0 || (trumps == 1 && k > 1) ||
        (declarerNext && (PartyPoints(declarer) < 31 || 11 * k + PartyPoints(seat) < 60)))
        return PlayCardOfGroup(seat, target);
    return false;
}

// ---- Following the led group ----

bool SkatStrategy4::FollowAsDeclarer(int seat, int win) {
    const int led = LeaderCard();
    // An untrumped trick can only be won by the led suit, so group is then also the led group.
    // After a ruff it is the trump group, which is why that branch takes the group from the led
    // card.
    const int group = CardGroup(win);
    if (IsTrump(led) && IsTrump(win)) {
        int out = 0;
        bool control = false;
        if (HoldsHigherCard(win) && FollowTrumpWithControl(seat, out, control))
            return true;
        if (TryWinTrickPlain(seat, win) || GuardDiamondAce(seat, win))
            return true;
    } else if (IsTrump(win)) {
        if (PlayCardOfGroup(seat, CardGroup(led)))
            return true;
    } else {
        const int position = TrickPosition(seat);
        if (PlayAceOrDuck(seat, position, group, win))
            return true;
        const int out = TrumpsOut();
        // Strong means more trumps than are out, or expected control. Three against two is strong;
        // three against three is strong only if ExpectTrumpControl agrees.
        const bool strong = !(TrumpCount(seat) <= out && !ExpectTrumpControl());
        if (!strong || position != 3) {
            if (out == 0 && BeatCheaply(seat, win, position))
                return true;
            if (OverplayWithSureWinner(seat, group, win) || TryTakeTrick(seat, win))
                return true;
        } else {
            // Last to an empty trick of a suit still out: nothing worth taking.
            if (out == 0 && PointsInTrick(false) == 0 && CardsOfGroupOutstanding(CardGroup(led)) > 0 &&
                PlayCardOfGroup(seat, CardGroup(led)))
                return true;
            // Last to play with strong trumps, the cheap winner comes first because nobody can
            // overtake it. The weaker or earlier seat above tries its sure winner first.
            if (BeatCheaply(seat, win, position) || TryTakeTrick(seat, win) ||
                OverplayWithSureWinner(seat, group, win))
                return true;
        }
    }
    return PlayCardOfGroup(seat, group);
}

// Only trump on trump has its own endgame rules; every other case uses the ordinary chain.
bool SkatStrategy4::FollowAsDeclarerLate(int seat, int win) {
    if (IsTrump(LeaderCard()) && IsTrump(win))
        return TryWinTrickPlain(seat, win) || PlayHighOrLowOfClass(seat) || GuardDiamondAce(seat, win) ||
               PlayLowestSideCard(seat);
    return FollowAsDeclarer(seat, win);
}

bool SkatStrategy4::BeatCheaply(int seat, int win, int position) {
    const int group = CardGroup(win);
    if (group < 0)
        return false;
    const int count = block_.seats[seat].groupCounts[group];
    if (count == 0)
        return false;
    const int first = FirstIndexOfGroup(seat, group), last = LastIndexOfGroup(seat, group);
    // Last with two cards, the higher one is used now if it wins and something above it is still
    // out. With 8 and ten over a king and the ace unseen, the ten scores here instead of falling
    // to the ace later.
    if (position == 3 && count == 2 && Takes(CardAt(seat, last), win) && HigherCardsOut(seat, CardAt(seat, last)) > 0)
        return PlayCard(seat, last, kBeatReason);
    if (group == kTrumpGroup)
        return false;
    // The scan goes upward, so the first card that takes the trick is the cheapest winner.
    for (int i = first; i <= last; ++i) {
        const int card = CardAt(seat, i);
        if (!Takes(card, win))
            continue;
        const int h = HigherCardsOut(seat, card);
        // With nothing out above this card, every higher card in the hand is just as sure, so the
        // highest is played and brings its points home.
        if (h == 0)
            return PlayCard(seat, last, kBeatReason);
        if (!OpponentPlaysAfter() && i < last) {
            // Cards equal in what is still out above them: the highest is as cheap.
            int top = i;
            // With 9, king and ten over a queen and the ace out, king and ten each have one higher
            // card out. No opponent follows, so the ten is played for 10 points rather than the
            // king for 4.
            while (top < last && HigherCardsOut(seat, CardAt(seat, top + 1)) == h)
                ++top;
            return PlayCard(seat, top, kBeatReason);
        }
        return PlayCard(seat, i, kBeatReason);
    }
    return false;
}

// Decides what to do with an ace, at least one smaller card and the ten still unseen: win with the
// card below the ace, duck, or take with the ace. A false result leaves the trick to the later
// rules of FollowAsDeclarer.
bool SkatStrategy4::PlayAceOrDuck(int seat, int position, int group, int win) {
    if (group < kDiamonds || group > kClubs)
        return false;
    const SeatRecord& record = block_.seats[seat];
    const int ten = CardOfRank(group, kRankTen);
    if (record.groupCounts[group] < 2 || !SeatHoldsCard(seat, AceOf(group)) || SeatHoldsCard(seat, ten) ||
        IsCardSeen(ten, false))
        return false;
    const bool declarer = seat == block_.declarer;
    const int partner = live_.view.partners[0];
    const int trumps = TrumpCount(seat), out = TrumpsOut(), points = PointsInTrick(false);
    const int aces = SeatCardsOfRank(seat, kRankAce);
    int againstOpponents = 0, topsThere = 0;
    // Counts the side suits in which the opponents are below mark 55, and those among them where
    // the seat's top card wins. The smear needs the two counts to be equal, which also holds when
    // both are zero.
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || !OpponentsBelowMark(suit, 55))
            continue;
        ++againstOpponents;
        topsThere += record.groupCounts[suit] > 0 && TopCardOfGroupWins(suit) ? 1 : 0;
    }
    bool opponentsTrump = OpponentsBelowMark(kTrumpGroup, 55);
    // Last to play with three or more trumps, one trump out and at most one unknown card, the
    // remaining trump is disregarded.
    if (position == 3 && trumps > 2 && out == 1 && UnknownCardsOfSeat(seat) < 2)
        opponentsTrump = false;
    // The ace is the highest card of the group, so the place below the last is the best card that
    // keeps it. The check above for at least two cards guarantees that this place belongs to the
    // group.
    auto high = [&] {
        return Takes(CardAt(seat, LastIndexOfGroup(seat, group) - 1), win) && PlaySecondHighestOfGroup(seat, group);
    };
    auto smear = [&] {
        return PartnerWinsTrickSoFar() && againstOpponents == topsThere && PlayCardOfGroup(seat, group);
    };
    // Gate for the final step and for the second seat's attempts. The last seat may set it to true
    // further down, so its value here is not final.
    bool f = declarer ? !OpponentsBelowMark(group, 55) : live_.view.opponents[0] == PreviousSeat(seat);
    const int playedOfGroup = CountGroupPlayed(group);
    const bool partnerMayTrump = IsSeat(partner) && SeatMayHoldGroup(partner, kTrumpGroup);

    auto lastStep = [&] {
        if (!f)
            return false;
        const int own = PartyPoints(seat);
        if (declarer) {
            if (points > 6 && PlayHighestOfGroup(seat, group))
                return true;
        } else {
            const bool giving = !PartnerWinsTrickSoFar() && live_.view.partnerExpectedToWin == 0;
            if ((giving ? own > 59 : points + own > 59) && PlayCardOfGroup(seat, group))
                return true;
            // A defender spends the ace when its aces, the trick and its own points reach 60: one
            // ace, 9 in the trick and 41 won make 61. The test before it ducks if 60 is reached
            // without the ace.
            if (11 * aces + points + own > 59 && PlayHighestOfGroup(seat, group))
                return true;
        }
        return !opponentsTrump && trumps > 0 && PlayCardOfGroup(seat, group);
    };

    if (!opponentsTrump) {
        if (position == 2 && f && (high() || smear()))
            return true;
        if (position == 3) {
            if (high() || smear())
                return true;
            f = true;
        }
        // If the opponents are not expected to trump, the ace keeps its value and can wait while
        // the seat still has a trump.
        if (trumps > 0)
            return PlayCardOfGroup(seat, group);
        return lastStep();
    }

    const bool strong = !(trumps <= out && !ExpectTrumpControl());
    // Whether the partner may still take a trick in the suit; with the
    // trumps strong, whether it may still trump.
    bool q = partnerMayTrump;
    if (!strong) {
        const int o = CardsOfGroupOutstanding(group);
        const bool declarerShows = SeatStyle(seat) > kStrongStyle && IsSeat(block_.declarer) &&
                                   KnownGroupCount(block_.declarer, group) >= 1;
        if (!declarer && o > 0 && IsSeat(partner) && !SeatMayHoldGroup(partner, group)) {
            q = declarerShows || o >= 2 || partnerMayTrump;
        } else {
            const int count = record.groupCounts[group];
            // With weak trumps the ace is only considered from a two-card suit, or from three
            // cards while few trumps are out, many suit cards remain and the party is under 46.
            if (!(count == 2 || (count == 3 && out < 2 && o > 2 && PartyPoints(seat) < 46)))
                return false;
            if (!declarer && declarerShows) {
                q = true;
            } else {
                q = false;
                const int declarerPoints = IsSeat(block_.declarer) ? PartyPoints(block_.declarer) : 0;
                // Waiting means ducking in hope of catching the ten later. The second seat waits
                // with two cards outstanding (2 <= 2); the last seat needs three, or two after
                // trick 4 with aces plus declarer points under 53. Otherwise the ace goes now.
                const bool wait = (o == 2 && position == 3 && block_.trickNumber > 4 && 11 * aces + declarerPoints < 53) ||
                                  position <= o;
                if (!wait)
                    return PlayHighestOfGroup(seat, group);
            }
        }
    }
    if (position == 2) {
        if (f) {
            if (playedOfGroup >= 4 || (playedOfGroup == 3 && EstimateGroupCountLow(seat, group) < 2))
                return false;
            if (high() || smear())
                return true;
        }
    } else if (position == 3) {
        if (!q && playedOfGroup > 3)
            return false;
        // The other branch is reached when the partner leads for the first time and at most three
        // cards of the suit have gone; that lead is answered with the highest card. TricksLedBy
        // leaves out the current trick, so it is still 0 then.
        if (block_.trickLeader != partner || playedOfGroup > 3 || (IsSeat(partner) && TricksLedBy(partner) > 0)) {
            if (high() || smear())
                return true;
            f = true;
        } else if (PlayHighestOfGroup(seat, group)) {
            return true;
        }
    }
    return lastStep();
}

// ---- Void in the led group ----

bool SkatStrategy4::EndVoidPlay(int seat, int win) {
    // A nonzero entry means that the seat has already played. Callers may therefore ignore the
    // result of an earlier discard and end here without playing a second card.
    if (block_.trickCards[seat] != 0)
        return true;
    return ChooseFollowWithSpecials(seat, win) || PlayLowestSideCard(seat);
}

bool SkatStrategy4::DiscardAsDeclarer(int seat) {
    const int position = TrickPosition(seat);
    if ((position == 2 || position == 3) &&
        (TryCheapCardStrategies(seat, true) || DiscardByProbabilitySkat(seat, false)))
        return true;
    if (block_.trickCards[seat] != 0)
        return true;
    const SeatRecord& record = block_.seats[seat];
    for (int group : {kTrumpGroup, int(kClubs), int(kSpades), int(kHearts), int(kDiamonds)})
        if (record.groupCounts[group] > 0 && PlayCardOfGroup(seat, group))
            return true;
    return false;
}

bool SkatStrategy4::PlayVoidAsDeclarer(int seat, int win) {
    const int position = TrickPosition(seat);
    const int trumps = TrumpCount(seat), jacks = JacksHeld(seat), out = TrumpsOut();
    const int losers = UnknownCardsOfSeat(seat);
    const int points = PointsInTrick(false);
    const int lowestTrump = LowestTrump(block_.trumpSuit, block_.gameKind);
    const bool strongStyle = SeatStyle(seat) > kStrongStyle;
    auto common = [&] { return PlayCardOfGroup(seat, kTrumpGroup); };

    if (trumps == 0) {
        // The result can be dropped because EndVoidPlay looks at the trick itself to see whether a
        // card was played.
        DiscardAsDeclarer(seat);
        return EndVoidPlay(seat, win);
    }
    if (position == 2) {
        const int led = CardGroup(LeaderCard());
        const bool suitThrough = SeatsBehindHoldGroup(led), trumpsLive = SeatsBehindHoldGroup(kTrumpGroup);
        // The rules of the middle of the trick; false means go on to its end.
        auto middle = [&] {
            if (!suitThrough && trumpsLive) {
                // The next seat may overtrump here, so a ruff needs expected control backed by
                // three trumps or by more trumps than are out, or a trick worth 10. With two
                // trumps against three out and 4 points, a side singleton is tried instead.
                const bool control = ExpectTrumpControl() && (trumps >= 3 || out < trumps);
                if (!control && points < 10) {
                    if (out != 0 && out >= trumps && PlaySingletonSide(seat, false))
                        return true;
                } else if (LeadHighTrump(seat, false, true)) {
                    return true;
                }
                return false;
            }
            if (strongStyle && (ContestTrick(seat, kTrumpGroup, lowestTrump) || PlayForPartnerTrump(seat, points, 2)))
                return true;
            const int groupPoints = PointsOfGroupInHand(led, seat);
            // Two tests in one: if the seat behind holds the led suit, the trick and groupPoints
            // together must stay under 8; if not, the trick alone must be under 4.
            if ((points < 4 || suitThrough) && (!suitThrough || groupPoints + points < 8)) {
                if (PlaySingletonSide(seat, false))
                    return true;
                // Reached only when the seat behind does not hold the led suit, since otherwise
                // the sum is already below 8.
                if (groupPoints + points > 7) {
                    if (out == 1 && !trumpsLive && TopCardOfGroupWins(kTrumpGroup) && common())
                        return true;
                    return LeadTrump(seat, true);
                }
                if (losers > 1)
                    return out == 0 && points <= 3 && trumps == 1 && DiscardSingletonTen(seat);
                return out == 0 && losers == 1 && DiscardFromShortLoser(seat, 1);
            }
            if (RuffRepeatedSuit(seat, out, points, groupPoints, suitThrough, trumpsLive))
                return true;
            if (ExpectTrumpControl() && CardsOfGroupOutstanding(led) < 3 && LeadTrump(seat, false))
                return true;
            return LeadTrump(seat, true);
        };
        if (middle())
            return true;
        if (out > 0 && out < trumps && TopCardOfGroupWins(kTrumpGroup) && common())
            return true;
        if (!trumpsLive && out == 1 && trumps > 2 && jacks > 0 && LeadTrump(seat, true))
            return true;
        return ChooseFollowWithSpecials(seat, win) || PlayLowestSideCard(seat) || EndVoidPlay(seat, win);
    }

    // Last to the trick.
    if (!HoldsHigherCard(win)) {
        if (!TryCheapCardStrategies(seat, true))
            DiscardByProbabilitySkat(seat, false);
        return EndVoidPlay(seat, win);
    }
    // An announced Schwarz is lost with the first trick given away, so any trick that can be won
    // is taken before the thrifty rules get a say.
    if ((block_.gameKind & kSkatSchwarzAnnounced) != 0 && TryWinTrickPlain(seat, win))
        return true;
    if (strongStyle && (ContestTrick(seat, kTrumpGroup, lowestTrump) || PlayForPartnerTrump(seat, points, 3)))
        return true;
    if (points < 4) {
        if (losers > 0 && ChooseWithStyle(seat))
            return true;
    } else if (points < 8 && losers == 1) {
        // With a middling trick and a single unknown card, the side group must hold clearly more
        // than the trick offers: for 5 points in the trick, at least 8 in the group.
        const int changed = FirstChangedGroup(seat);
        if (changed >= 0 && PointsOfGroupInHand(changed, seat) > points + 2 && ChooseWithStyle(seat))
            return true;
    }
    // Without control and with less than 10 points at stake, the chain tries to save its trumps.
    // From 10 points on, or with control, it tries to win the trick first.
    if (!ExpectTrumpControl() && points < 10) {
        if (ChooseAfterPartner(seat, win))
            return true;
        if (HasEnoughTrumps())
            return ChooseFollowWithSpecials(seat, win) || EndVoidPlay(seat, win);
        if (losers == 0 && points > 0 && trumps > 3 && ChooseFollowWithSpecials(seat, win))
            return true;
        if (TryCheapCardStrategies(seat, true))
            return true;
        // A rich side card is kept when a trump can take the trick instead.
        const Proposal low = Probe(seat, [&] { return PlayLowestSideCard(seat); });
        if (IsCard(low.card) && CardPoints(low.card) >= 10 && ChooseFollowWithSpecials(seat, win))
            return true;
        if (PlayProposal(seat, low))
            return true;
        return EndVoidPlay(seat, win);
    }
    if (TryWinTrickPlain(seat, win) || TryCheapCardStrategies(seat, true) || PlayLowestSideCard(seat))
        return true;
    return EndVoidPlay(seat, win);
}

bool SkatStrategy4::PlayVoidAsDeclarerLate(int seat, int win) {
    const int left = CardsLeftInHand();
    if (SeatStyle(seat) > 5) {
        if (left == 2 && RuffWithFewTrumps(seat, win, false))
            return true;
        if (left > 2 && RuffOrOvertrump(seat, win, false))
            return true;
    }
    if (TrickPosition(seat) == 3 && TrumpCount(seat) == 1 && TrumpsOut() == 0 && left == 2) {
        // Trumps sort behind the side suits, so place 0 is the side card. If that card wins by
        // itself, ruffing now lets both remaining cards take tricks.
        if (TopCardOfGroupWins(CardGroup(CardAt(seat, 0))) && TryWinTrickPlain(seat, win))
            return true;
        const int taken = block_.cardPoints[0] + block_.cardPoints[1] + block_.cardPoints[2];
        const int points = PointsInTrick(false);
        // With 95 points taken, a side card of 4, a trump of 2 and 3 in the trick, 120 - 95 - 4 -
        // 2 - 3 = 16 are open. As 3 is less than 16, the trump is kept for the last trick.
        const int open = kDeckPoints - taken - CardPoints(CardAt(seat, 0)) - CardPoints(CardAt(seat, 1)) - points;
        // A trick worth less than what is still unaccounted for gets the side card.
        if (points < open)
            return PlayHeldCard(seat, CardAt(seat, 0));
        if (TryWinTrickPlain(seat, win))
            return true;
    }
    return PlayVoidAsDeclarer(seat, win);
}

bool SkatStrategy4::RuffRepeatedSuit(int seat, int out, int points, int /*groupPoints*/, bool suitThrough,
                                     bool trumpsLive) {
    const int led = CardGroup(LeaderCard());
    if (!trumpsLive || !suitThrough || CountGroupPlayed(led) < 2)
        return false;
    // Did the seat after this one lead the suit before?
    const int next = NextSeat(seat);
    bool ledBefore = false;
    // Trick numbers start at 1 and the array at 0, so the bound leaves out the current trick: in
    // trick 4 the entries 0 to 2 are searched.
    for (int t = 0; t + 1 < block_.trickNumber && t < kTrickCount; ++t)
        ledBefore |= block_.tricks[t].leader == next && CardGroup(block_.tricks[t].cards[next]) == led;
    if (!ledBefore)
        return false;
    if (points <= 9)
        return PlayCardOfGroup(seat, kTrumpGroup);
    // Above 9 points, a seat that is weak in trumps declines here and leaves the decision to the
    // caller's next rules.
    if (TrumpCount(seat) <= out && !ExpectTrumpControl())
        return false;
    int sure = 0, tricks = 0, own = 0, rounds = 0;
    PlanSuitDrawRounds(seat, sure, tricks, own, rounds);
    // If the planned rounds are fewer than the sure trump tricks, a high trump can be spared.
    // Otherwise only a second jack allows a jack to be spent.
    if (rounds < sure)
        return PlayHighestOfGroup(seat, kTrumpGroup);
    return JacksHeld(seat) > 1 && PlayLowestJack(seat);
}

bool SkatStrategy4::DiscardFromShortLoser(int seat, int n) {
    if (n != 1)
        return false;
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int count = IsSideSuit(suit) ? record.groupCounts[suit] : 0;
        // A suit qualifies if it is held, not wholly standing, at most two cards long counting
        // those already played, and its lowest card is worth under 4. A 9 and queen with none
        // played qualify; with one played, 2 + 1 = 3 rules the suit out.
        if (count == 0 || record.suitRecords[suit][kStanding] == count ||
            count + block_.playedByGroup[seat][suit] >= 3 || CardPoints(CardAt(seat, FirstIndexOfGroup(seat, suit))) >= 4)
            continue;
        return PlayCardOfGroup(seat, suit);
    }
    return false;
}
