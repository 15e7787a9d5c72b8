// Taking, contesting and following in trumps: with which card a seat takes
// a trick it wants, when a trick is not worth contesting, and how it answers
// a trick in which it plays a trump (trumps led, or a side suit it cannot
// follow): take it, protect the fox and the club jack, give the fox to a
// partner who takes the trick, or play a cheap trump.

#include <algorithm>

#include "engine/strategy_core.h"
#include "engine/styles.h"

namespace {

// The codes go to PlayCard or PlayHighestTrump beside the chosen card. No branch here tests them,
// so changing one changes what is reported for a play, not which card is chosen.
constexpr int kHighestReason = 1;
constexpr int kTenByPointsReason = 17;
constexpr int kAceByPointsReason = 18;
constexpr int kSureWinnerReason = 19;
constexpr int kTakeReason = 20;
constexpr int kTrumpSuitWinReason = 29;
constexpr int kWinReason = 30;
constexpr int kPartyWinReason = 31;
constexpr int kForAcesReason = 40;
constexpr int kAfterPartnerReason = 56;

// Card codes are suit * 8 + rank, the same sum TryWinTrick builds when it walks the trump suit.
// Both jacks therefore share rank code 4: 12 = 1 * 8 + 4 and 20 = 2 * 8 + 4.
constexpr int kHeartJack = 12;
constexpr int kSpadeJack = 20;

}  // namespace

// ---- Taking and contesting tricks ----

bool StrategyCore::TryWinTrick(int seat, int card, bool flag) {
    // False means nothing was played and the caller may try another plan. Past this guard the
    // method splits: while an opponent who may still trump plays later, it picks a cheap winner
    // and sometimes upgrades it; otherwise it puts points into the trick. The flag matters only in
    // that second half.
    if (!IsSeat(seat) || !SeatHoldsHigherCard(seat, card))
        return false;
    // The places run from the weakest trump to the strongest, so at(0) is the lowest and at(n - 1)
    // the highest. The loops below depend on this order to find the cheapest winner first.
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    auto at = [&](int k) { return CardAt(seat, places[k]); };
    const int led = LedGroup();
    const bool trumpsLed = led == kTrumpGroup;
    const int style = SeatStyle(seat);
    const int points = PointsInTrick(true);
    if (OpponentPlaysAfter() && SeatsBehindHoldGroup(kTrumpGroup)) {
        const int extras = CurrentTrickExtras();
        if (extras != 0) {
            // Seats behind that still hold the led side suit must follow it and cannot overtrump.
            // A top trump is therefore spent on the extras only once that suit is gone behind, or
            // when trumps were led.
            const bool ledSuitGone = trumpsLed || !SeatsBehindHoldGroup(led);
            if (TopCardOfGroupWins(kTrumpGroup)) {
                if (ledSuitGone && OverplayWithSureWinner(seat, kTrumpGroup, card))
                    return true;
            } else if (style >= 6 && LeaderPartyAhead(extras, card) && ledSuitGone &&
                       PlayHighestTrump(seat, kHighestReason)) {
                return true;
            }
        }
        // The cheapest trump from the seven to the queen (or the heart ten)
        // that takes the trick; an extra-point card only when nothing else does.
        int fallback = -1, chosen = -1;
        for (int k = 0; k < n; ++k) {
            const int trump = at(k);
            const int rank = RankCodeOf(trump);
            const bool considered = (rank >= kRankSeven && rank <= kRankQueen) ||
                                    (trump == kHeartTen && HeartTenIsTrump(block_.trumpSuit, block_.gameKind));
            if (!considered || !Takes(trump, card))
                continue;
            if (IsExtraPointCard(trump)) {
                if (fallback < 0)
                    fallback = k;
                continue;
            }
            if (fallback < 0 || points > 0 || n == 1 || (n == 2 && !IsCardSeen(trump, false)))
                chosen = k;
            else
                chosen = fallback;
            break;
        }
        if (chosen < 0)
            return false;
        // For a trick worth the scaled 10 points, the cheap choice may be replaced by a stronger
        // trump, because someone behind could still overtrump it. When no upgrade below plays a
        // card, the cheap choice stands.
        if (style > 5 && !IsSoloGame() && points >= ScaleThreshold(10) &&
            (trumpsLed || !SeatsBehindHoldGroup(led) || CountGroupPlayed(led) > 2 || style <= 15)) {
            // This count decides whether the hand can afford a strong trump. With doubled cards
            // the tests ask for at least three above the diamond queen (above > 2), with single
            // cards for two (above > 1).
            const int above = CountTrumpsAbove(seat, kDiamondQueen);
            const bool doubled = CardsAreDoubled();
            const int highest = at(n - 1);
            const int position = TrickPosition(seat);
            const int partner = live_.view.partners[0];
            // In second position the partner is either unknown or has already led, so no known
            // partner sits behind to rescue the trick.
            if (position == 2 && IsPartyKnown(seat) && (partner == kNoSeat || partner == block_.trickLeader)) {
                if (doubled && above > 2 && PlayTopTrumpClass(seat, card))
                    return true;
                if (!doubled && above > 1) {
                    if (PlayTopTrumpClass(seat, card))
                        return true;
                    // With no higher card out, the highest trump cannot be beaten, so from 10
                    // points on it is worth spending. The return hands back PlayCard's result
                    // directly, without going back to the cheap choice.
                    if (points > 9 && HigherCardsOut(seat, highest) == 0)
                        return PlayCard(seat, places[n - 1], kHighestReason);
                }
            } else if (position == 3) {
                // In third place the trick's points set how strong the trump is. With doubled
                // cards 15 points call for PlayTopTrumpClass and 14 for PlayTrumpOfClass; with
                // single cards the split lies between 8 and 7.
                if (doubled && above > 2 &&
                    (points > 14 ? PlayTopTrumpClass(seat, card) : PlayTrumpOfClass(seat, card, true)))
                    return true;
                if (!doubled && above > 1) {
                    if (points > 7 ? PlayTopTrumpClass(seat, card) : PlayTrumpOfClass(seat, card, true))
                        return true;
                    if (points > 9 && HigherCardsOut(seat, highest) == 0)
                        return PlayCard(seat, places[n - 1], kHighestReason);
                }
            }
        }
        // Where the second heart ten beats the first, a heart ten played while the other is unseen
        // can still lose. The extra-point trump remembered in fallback, which also takes the
        // trick, goes instead.
        if (at(chosen) == kHeartTen && SecondHeartTenHigh() && !IsCardSeen(kHeartTen, false) && fallback >= 0)
            chosen = fallback;
        return PlayCard(seat, places[chosen], kWinReason);
    }
    // Nobody who could beat it plays after the seat.
    const bool holdBackAces = CanAnnounceSau(seat) || live_.sauSeat == seat;
    const int suit = block_.trumpSuit;
    if (KindHasTrumpSuit(block_.gameKind) && KindOf(block_.gameKind) != kPureSuitSolo && suit >= kDiamonds &&
        suit <= kClubs) {
        const TrumpRanks ranks = TrumpRanksOfKind(block_.gameKind);
        const bool heartTenTrump = HeartTenIsTrump(suit, block_.gameKind);
        // Walks the trump suit's plain cards from the top rank down, so that the most valuable one
        // that wins goes into the trick. Ranks that are trumps in every suit, and a heart ten that
        // is trump, are passed over because their strength does not follow this order. The first
        // plain card that fails to take ends the walk, since lower ones would fail too.
        for (int rank = holdBackAces ? 7 : 8; rank >= LowestRankCode(); --rank) {
            const int walked = suit * 8 + rank;
            if (ranks.Contains(RankCodeOf(walked)) || (heartTenTrump && walked == kHeartTen))
                continue;
            if (!Takes(walked, card))
                break;
            if (holdBackAces && walked == kDiamondAce)
                continue;
            if (PlayCardIfHeld(seat, walked, kTrumpSuitWinReason))
                return true;
        }
    }
    const int extras = CurrentTrickExtras();
    // When keepGoing is true, the loop below plays the cheapest winning trump whatever it is. When
    // it is false the loop may still play, but it spares the club queens and top cards of a hand
    // with few sure trumps.
    bool keepGoing = extras != 0 || points >= ScaleThreshold(9) || flag;
    if (!keepGoing && live_.view.partnerExpectedToWin == 0 && style > 5) {
        if (TrickPosition(seat) != PlayerCount())
            keepGoing = ExpectTrumpControl();
        else
            keepGoing = points > 5 && (HigherCardsOut(seat, card) > 2 || points > 8 ||
                                       PartyAnnouncementLevel(SeatIsRe(seat)) >= kNo90);
    }
    int standing = -1;  // counted when first needed
    int aceKept = -1;
    for (int k = 0; k < n; ++k) {
        const int trump = at(k);
        if (!Takes(trump, card))
            continue;
        // A diamond ace belonging to a possible or announced sow is set aside and the search goes
        // on upwards. It is played after the loop only if no other trump was used, so the pair is
        // broken up last.
        if (holdBackAces && trump == kDiamondAce) {
            if (aceKept < 0)
                aceKept = k;
            continue;
        }
        if (keepGoing || IsSoloGame())
            return PlayCard(seat, places[k], kWinReason);
        // With few sure trumps the club queens and the top cards are saved.
        if ((trump == kClubQueen || HigherCardsOut(seat, trump) == 0) && n >= 3) {
            // Counted at most once per call, and only when a club queen or unbeatable trump is
            // reached with three or more trumps in hand. With a count of 0 or 1 that card is
            // skipped, and if nothing else takes the trick the method can end without a play.
            if (standing < 0)
                standing = CountTopCards(seat, kTrumpGroup);
            if (standing <= 1)
                continue;
        }
        return PlayCard(seat, places[k], kWinReason);
    }
    return aceKept >= 0 && PlayCard(seat, places[aceKept], kWinReason);
}

// Tries to beat the given card with one of the same group, so a side-suit card is never trumped
// from here. Trumps are searched through their places, side suits by index in the sorted hand.
// False leaves the choice to the caller.
bool StrategyCore::TryTakeTrick(int seat, int card) {
    const int group = CardGroup(card);
    if (!IsSeat(seat) || group < 0)
        return false;
    const int position = TrickPosition(seat);
    // Among four seats, two neighbouring opponents mean that the seat and its partner are
    // neighbours too. Both orders are tested because seating is circular and the last seat is
    // followed by the first. In a solo the same holds for the seats playing against the soloist.
    const int16_t* opponents = live_.view.opponents;
    const bool partnered = IsSoloGame() ? !SeatIsRe(seat)
                                        : IsSeat(opponents[0]) && IsSeat(opponents[1]) &&
                                              (NextSeat(opponents[0]) == opponents[1] ||
                                               NextSeat(opponents[1]) == opponents[0]);
    if (partnered && position != PlayerCount()) {
        const int next = NextSeat(seat);
        const int special = HighestPossibleCard(next, group);
        // If the next seat is a partner who can beat the card and is expected to win, this seat
        // need not win itself. It can put a card of the group into the trick for the partner to
        // collect.
        if (IsViewPartner(next) && IsCard(special) && Takes(special, card) && live_.view.partnerExpectedToWin != 0 &&
            TopCardOfGroupWins(group))
            return GroupHighCardPlan(group) ? PlayCardOfGroup(seat, group) : PlayHighestOfGroup(seat, group);
    }
    const SeatRecord& record = block_.seats[seat];
    if (group == kTrumpGroup) {
        int places[kHandPlaces];
        const int n = TrumpPlaces(seat, places);
        for (int k = 0; k < n; ++k) {
            const int trump = CardAt(seat, places[k]);
            if (!Takes(trump, card))
                continue;
            if (position == PlayerCount() || !IsExtraPointCard(trump))
                return PlayCard(seat, places[k], kTakeReason);
            // An extra-point trump could be caught by a later player. It is used only if each seat
            // still to play, from the next one up to the trick leader, is a partner or has a trump
            // HoldingMark of at least 80. Otherwise the loop moves on to a higher trump.
            bool safe = true;
            for (int other = NextSeat(seat); other != block_.trickLeader && other != seat; other = NextSeat(other))
                safe &= IsViewPartner(other) || HoldingMark(other, kTrumpGroup) >= 80;
            if (safe)
                return PlayCard(seat, places[k], kTakeReason);
        }
        return false;
    }
    if (record.groupCounts[group] < 1)
        return false;
    const int first = FirstIndexOfGroup(seat, group);
    const int last = LastIndexOfGroup(seat, group);
    int i = first;
    // The group's cards lie in ascending order, so the first one above the given card is the
    // cheapest that beats it. An equal card is passed over as well, because a duplicate played
    // later does not beat the first.
    while (i <= last && record.hand[i] <= card)
        ++i;
    if (i > last)
        return false;
    const int lowest = record.hand[i];
    if (OpponentPlaysAfter()) {
        // With an opponent still to play, a ten could fall to the ace, so it is held back unless
        // the group's top card is expected to win. GameFamily 1 does not apply this restraint.
        if (GameFamily() != 1 && RankCodeOf(lowest) == kRankTen && !TopCardOfGroupWins(group))
            return false;
        return PlayCard(seat, i, kTakeReason);
    }
    if (i < last) {
        // Cards with the same number of higher cards out are equally strong, so the later one can
        // go at no cost. The bound keeps one card in reserve for the comparison below: with places
        // 3 to 6 and i = 3, i stops at 5 and the higher card is at 6.
        if (GameFamily() != 1)
            while (i + 1 < last && HigherCardsOut(seat, record.hand[i + 1]) == HigherCardsOut(seat, record.hand[i]))
                ++i;
        // The higher card goes when both are unbeaten, or when it is beatable but worth more than
        // 9 points, such as a ten. If only the higher one is unbeaten, it stays in hand for a
        // later trick and the lower one takes this one.
        const int chosen = record.hand[i], higher = record.hand[i + 1];
        const bool chosenTop = HigherCardsOut(seat, chosen) == 0, higherTop = HigherCardsOut(seat, higher) == 0;
        // Last to play, the seat puts the points in where they cannot be lost.
        if ((chosenTop && higherTop) || (!higherTop && (CardPoints(higher) > 9 || chosenTop)))
            return PlayCard(seat, i + 1, kTakeReason);
    }
    return PlayCard(seat, i, kTakeReason);
}

// Wins with the strongest card of the group or not at all. A side suit must have at least one
// standing card on record, so the suit records have to be current before this is called.
bool StrategyCore::OverplayWithSureWinner(int seat, int group, int card) {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return false;
    if (group == kTrumpGroup) {
        const int place = HighestTrumpPlace(seat);
        const int top = CardAt(seat, place);
        if (place < 0 || !HeartTenIsSafe(seat, top) || !Takes(top, card))
            return false;
        // With stronger trumps still out the top trump is no sure winner, so PlayTopTrumpClass
        // decides and its answer is final.
        if (HigherCardsOut(seat, top) > 0)
            return PlayTopTrumpClass(seat, card);
        return PlayCard(seat, place, kSureWinnerReason);
    }
    const SeatRecord& record = block_.seats[seat];
    if (record.groupCounts[group] < 1 || record.suitRecords[group][kStanding] < 1)
        return false;
    const int place = LastIndexOfGroup(seat, group);
    return Takes(record.hand[place], card) && PlayCard(seat, place, kSureWinnerReason);
}

// Adds points without checking whether the card wins; the caller must already want them in this
// trick. GameFamily 1 prefers the ten to the ace, other families the ace to the ten.
bool StrategyCore::PlayByPointRule(int seat, int group) {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount || block_.seats[seat].groupCounts[group] < 1)
        return false;
    auto first = [&](int rank) {
        const uint8_t* hand = block_.seats[seat].hand;
        // The group is compared as well as the rank, because a heart ten that counts as trump must
        // not be taken for a plain heart. The result is the first matching hand index, or -1.
        for (int i = 0; i < kHandPlaces; ++i)
            if (IsCard(hand[i]) && CardGroup(hand[i]) == group && RankCodeOf(hand[i]) == rank)
                return i;
        return -1;
    };
    const int ten = first(kRankTen), ace = first(kRankAce);
    if (GameFamily() == 1) {
        if (ten >= 0)
            return PlayCard(seat, ten, kTenByPointsReason);
        return ace >= 0 && PlayCard(seat, ace, kAceByPointsReason);
    }
    if (ace >= 0)
        return PlayCard(seat, ace, kAceByPointsReason);
    return ten >= 0 && PlayCard(seat, ten, kTenByPointsReason);
}

bool StrategyCore::ContestTrick(int seat, int group, int card) {
    // This is what the party still lacks once the current trick is counted. With 30 needed and 22
    // lying there, 8 are missing and PlayByPointRule looks for a ten or ace. One to four can come
    // from a jack, queen or king; above 11 no single card is enough, and at 0 or less nothing is
    // missing.
    const int n = PointsStillNeeded(seat) - PointsInTrick(true);
    const bool last = TrickPosition(seat) == PlayerCount();
    if (n >= 1 && n <= 4)
        return (last && TakeTrickWithMostPoints(seat, card)) || OverplayWithSureWinner(seat, group, card);
    if (n >= 5 && n <= 10)
        return PlayByPointRule(seat, group);
    if (n == 11)
        return (last && TryTakeTrick(seat, card)) || OverplayWithSureWinner(seat, group, card);
    return false;
}

bool StrategyCore::TakeTrickWithMostPoints(int seat, int card) {
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    // The values run from ace to jack, so a winning ten is preferred to a winning jack. Within one
    // value the weakest trump goes first. Cards worth nothing are not tried, so the method can
    // fail although a worthless trump would have won.
    for (int value : {11, 10, 4, 3, 2})
        for (int k = 0; k < n; ++k)
            if (CardPoints(CardAt(seat, places[k])) == value && Takes(CardAt(seat, places[k]), card))
                return PlayCard(seat, places[k], kTakeReason);
    return false;
}

bool StrategyCore::WinTrickForParty(int seat, int card) {
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    const int needed = PointsStillNeeded(seat);
    const bool rich = PointsInTrick(true) >= ScaleThreshold(15);
    for (int k = 0; k < n; ++k) {
        const int trump = CardAt(seat, places[k]);
        if (!Takes(trump, card))
            continue;
        // A winning trump goes if its own points cover the need. In a rich trick it also goes
        // unless the trumps from it upwards number exactly one more than the higher ones out: with
        // n = 4 and k = 2 there are two, so one higher card out makes the loop skip it.
        if (CardPoints(trump) >= needed || (rich && n - k != HigherCardsOut(seat, trump) + 1))
            return PlayCard(seat, places[k], kPartyWinReason);
    }
    return false;
}

bool StrategyCore::DuckWithSecondHighest(int seat, int group) {
    if (!IsSeat(seat) || group < 0 || group >= kTrumpGroup || SeatStyle(seat) <= 5 ||
        live_.view.partners[0] != kNoSeat)
        return false;
    const int count = block_.seats[seat].groupCounts[group];
    // In a four-player trick the sum asks for at least one outstanding card of the suit per seat
    // still to play: three for the leader, two in second place, one in third. With fewer, someone
    // behind is bound to be void.
    if (count < 3 || count > 4 || PartnerCardWinning() ||
        TrickPosition(seat) + CardsOfGroupOutstanding(group) <= 3)
        return false;
    return PlaySecondHighestOfGroup(seat, group);
}

bool StrategyCore::TakeTrickForAces(int seat, int card) {
    const int trumps = TrumpCount(seat);
    const bool canTake = live_.view.canTakeTrick != 0;
    // Getting the lead to cash side aces pays early, while opponents can still follow suit, so the
    // plan ends after the fifth trick.
    if (block_.trickNumber > 5 || trumps < 1 || (!canTake && PartnerWinsTrickSoFar()))
        return false;
    int aces = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (IsSideSuit(suit) && CopiesHeld(seat, AceOf(suit)) == 1 && !IsCardSeen(AceOf(suit), false))
            ++aces;
    const int style = SeatStyle(seat);
    if (!(aces > 1 || (aces > 0 && IsStyleCode(style) && StyleLevel(style) <= 1)))
        return false;
    if (IsTrump(card)) {
        if (TrickPosition(seat) == PlayerCount())
            return TryWinTrick(seat, card, true);
        if (!canTake)
            return TryWinTrickPlain(seat, card);
        if (!SeatHoldsHigherCard(seat, card))
            return false;
    } else if (!canTake || SeatsBehindHoldGroup(LedGroup())) {
        // No trump has to be beaten yet, so the lowest trump stands in as the card to beat and
        // ChooseTrumpFollow looks for a modest one.
        return ChooseTrumpFollow(seat, LowestTrump(block_.trumpSuit, block_.gameKind));
    }
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    // The highest trump is the starting choice. The steps below lower t when the heart ten is at
    // risk, when a queen should do, or when a club queen can replace the heart ten.
    int t = n - 1;
    if (HeartTenAtRisk(CardAt(seat, places[t])) && !IsCardSeen(kHeartTen, false) && t > 0)
        --t;
    const bool solo = IsSoloGame();
    // With fewer than two aces or no top trump to regain the lead, the seat does not spend its
    // highest trump outright but looks for a suitable queen.
    if ((aces < 2 || CountTopCards(seat, kTrumpGroup) < 1) && !solo) {
        int lowestQueen = -1;
        for (int k = 0; k < n && lowestQueen < 0; ++k)
            if (RankCodeOf(CardAt(seat, places[k])) == kRankQueen)
                lowestQueen = k;
        if (IsTrump(card) || CountGroupPlayed(LedGroup()) > 4) {
            // The minimum is compared by card code, which grows by 8 per suit, so the loop finds
            // the weakest queen at or above it that wins. If none qualifies, t keeps the highest
            // trump, which must then pass the Takes check below.
            int minimum = kHeartQueen;
            if (SeatHoldsCard(seat, kSpadeQueen) || SeatHoldsCard(seat, kClubQueen))
                minimum = kSpadeQueen;
            else if (PointsInTrick(true) < ScaleThreshold(10) && IsStyleCode(style) && StyleLevel(style) <= 1)
                minimum = kDiamondQueen;
            for (int k = 0; k < n; ++k) {
                const int queen = CardAt(seat, places[k]);
                if (RankCodeOf(queen) == kRankQueen && queen >= minimum && Takes(queen, card)) {
                    t = k;
                    break;
                }
            }
        } else if (lowestQueen >= 0) {
            t = lowestQueen;
        }
        if (!Takes(CardAt(seat, places[t]), card))
            return false;
    } else if (style > 5 && CardAt(seat, places[t]) == kHeartTen &&
               HeartTenIsTrump(block_.trumpSuit, block_.gameKind) && n > 1 && !solo && !IsPartyKnown(seat)) {
        // While the parties are unknown the heart ten is saved if a club queen lies right below
        // it. With one heart ten that is one place down; with both in hand it is two.
        if (IsCardSeen(kHeartTen, false) && t >= 1 && CardAt(seat, places[t - 1]) == kClubQueen)
            t -= 1;
        else if (CopiesHeld(seat, kHeartTen) == 2 && n > 2 && t >= 2 && CardAt(seat, places[t - 2]) == kClubQueen)
            t -= 2;
    }
    return PlayCard(seat, places[t], kForAcesReason);
}

bool StrategyCore::ChooseAfterPartner(int seat, int card) {
    const int led = LedGroup();
    if (SeatStyle(seat) <= 15 || led == kTrumpGroup || led < 0)
        return false;
    const bool trumped = IsTrump(card);
    if (trumped && !SeatHoldsHigherCard(seat, card))
        return false;
    if (PartnerCardWinning())
        return false;
    const bool last = TrickPosition(seat) == PlayerCount();
    const bool g = last || (trumped ? !SeatsBehindHoldGroup(kTrumpGroup) : SeatsBehindHoldGroup(led));
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    const int highestOut = n > 0 ? HigherCardsOut(seat, CardAt(seat, places[n - 1])) : 0;
    // The tests on n keep valuable trumps out of the trick. A lone trump with two or more stronger
    // ones out is cheap and goes at once, while three trumps are kept back if at most three
    // stronger ones are out above the best of them.
    if (n == 1) {
        if (highestOut > 1)
            return PlayCard(seat, places[0], kAfterPartnerReason);
        if (highestOut == 0 && (IsCardSeen(CardAt(seat, places[0]), false) || !CardsAreDoubled()))
            return false;
    } else if (n == 2) {
        if (CardsAreDoubled() ? highestOut <= 3 : highestOut > 0 && highestOut <= 3)
            return false;
    } else if (n == 3) {
        if (highestOut <= 3)
            return false;
    } else if (n >= 4) {
        if (highestOut < 4 || HigherCardsOut(seat, CardAt(seat, places[n - 2])) <= 4)
            return false;
    }
    if (!trumped)
        return PlayMiddleTrump(seat, card) || (g && LeadTrump(seat, true));
    if (n == 1 && highestOut == 0)
        return false;
    return TryWinTrick(seat, card, true);
}

// Gets rid of a lone side card so that the suit can be trumped later. It needs third position or
// later, and more than two trumps unless no trumps are out, since a void is worth little without
// trumps.
bool StrategyCore::ThrowSingletonSideCard(int seat, int trickPoints, int position) {
    if (!IsSeat(seat) || (TrumpCount(seat) <= 2 && TrumpsOut() != 0) || position < 3)
        return false;
    const int led = LedGroup();
    const int cap = (PlayerCount() - 1) * 10;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || block_.seats[seat].groupCounts[suit] != 1)
            continue;
        const int card = CardAt(seat, FirstIndexOfGroup(seat, suit));
        // A lone card with nothing higher out can win a trick itself, so it is kept.
        if (HigherCardsOut(seat, card) == 0)
            continue;
        const int played = CountGroupPlayed(suit);
        // This estimates what trumping the suit later could bring, limited to 10 points per other
        // player, or 30 with four players. The throw must cost clearly less: an estimate of 16
        // allows it at 10 trick points (15 < 16) but not at 12 (17).
        const int v = std::min(cap, PointsOfGroupInHand(suit, seat) + (played > 4 ? 10 : 0));
        if (played == 3 || played == 4 || trickPoints + 5 >= v)
            continue;
        if (position == PlayerCount())
            return PlayCardOfGroup(seat, suit);
        if (led >= 0 && SeatsBehindHoldGroup(led)) {
            // When others still play, the trick may grow, so up to 11 expected points are added.
            // With 5 in the trick and 11 to come the estimate must exceed 21.
            const int u = std::min(11, PointsOfGroupInHand(led, seat));
            if (trickPoints + u + 5 < v)
                return PlayCardOfGroup(seat, suit);
        }
    }
    return false;
}

// ---- Following in trumps ----

int StrategyCore::PartnerBelief(int seat, int other) const {
    // An invalid seat gives the neutral value 0, which passes a test for "not negative" but fails
    // one for "above 40".
    return IsSeat(seat) && IsSeat(other) ? block_.seats[seat].partnerBeliefs[other] : 0;
}

bool StrategyCore::ChooseTrumpFollow(int seat, int card) {
    if (!IsSeat(seat) || TrumpCount(seat) < 1)
        return false;
    auto lowTrump = [&] { return PlayCardOfGroup(seat, kTrumpGroup); };
    const bool topQueenOrTen = card == kHeartQueen || card == kSpadeQueen || card == kClubQueen || card == kHeartTen;
    // This block handles a beatable card below the heart queen outside a solo, and each path
    // through it returns. The code after it therefore serves solos, strong winning cards and hands
    // that cannot win.
    if (!IsSoloGame() && !topQueenOrTen && SeatHoldsHigherCard(seat, card)) {
        const int fox = FoxCard();
        const bool foxSettled = !ScoresFoxLastTrick() || fox == kNoCard || AccountedFor(seat, fox);
        const bool clubJackSettled = !ScoresClubJackLastTrick() || AccountedFor(seat, kClubJack);
        int places[kHandPlaces];
        const int n = TrumpPlaces(seat, places);
        const bool partnerWins = PartnerWinsTrickSoFar();
        bool lowestIsTen = false;
        if (!partnerWins) {
            // Despite its name the count starts with the heart tens and then adds the queens of
            // all four suits.
            int queens = CopiesHeld(seat, kHeartTen);
            for (int suit = kDiamonds; suit <= kClubs; ++suit)
                queens += CopiesHeld(seat, CardOfRank(suit, kRankQueen));
            if (queens < 3) {
                const int highJacks = CopiesHeld(seat, kSpadeJack) + CopiesHeld(seat, kClubJack);
                // If a heart jack would not be enough, the seat fights only with at least four
                // strong cards in all, for example two queens and two spade jacks.
                if (!Takes(kHeartJack, card) && highJacks + queens > 3) {
                    if (TryWinTrickPlain(seat, card))
                        return true;
                }
            } else {
                if (TrickPosition(seat) == PlayerCount() && TryWinTrickPlain(seat, card))
                    return true;
                if (clubJackSettled) {
                    if (!foxSettled && TryWinTrickPlain(seat, card))
                        return true;
                } else if (TryWinTrickPlain(seat, Takes(kClubJack, card) ? kClubJack : card)) {
                    return true;
                }
            }
            // A lowest trump that is a ten is not given away while a jack takes the trick.
            if (n > 1 && RankCodeOf(CardAt(seat, places[0])) == kRankTen) {
                lowestIsTen = true;
                for (int k = 0; k < n; ++k) {
                    const int jack = CardAt(seat, places[k]);
                    if (RankCodeOf(jack) == kRankJack && Takes(jack, card)) {
                        if (TryWinTrickPlain(seat, card))
                            return true;
                        break;
                    }
                }
            }
        }
        if (!partnerWins && live_.view.partnerExpectedToWin != 0 && n <= 6) {
            const int partner = live_.view.partners[0];
            const int special = IsSeat(partner) ? HighestPossibleCard(partner, kTrumpGroup) : kNoCard;
            const int next = NextSeat(seat);
            // If the partner's best possible trump can still be beaten or matched behind, no
            // extra-point card is offered and a low trump goes. A low ten is also handed over when
            // the partner may hold the heart ten.
            if (SeatStyle(seat) > 5 && IsCard(special) &&
                ((special == kHeartTen && lowestIsTen) || HigherCardsOut(seat, special) > 0 ||
                 (next != partner && HighestPossibleCard(next, kTrumpGroup) == special)))
                return lowTrump();
            if (n <= 4) {
                const int bits = ExtraPointCardInDanger();
                if (bits != 0 && LeadExtraPointForKind(seat, LowestTrump(block_.trumpSuit, block_.gameKind), bits))
                    return true;
            }
            if (SeatHoldsCard(seat, kDiamondAce) && PlayHeldCard(seat, kDiamondAce))
                return true;
            return lowTrump();
        }
        return lowTrump();
    }
    if (SeatStyle(seat) > 5 && TrickPosition(seat) == 3) {
        const int next = NextSeat(seat);
        if (PartnerBelief(seat, next) > 40 && LeadTrump(seat, false))
            return true;
        int places[kHandPlaces];
        const int n = TrumpPlaces(seat, places);
        // The fox goes to the partner behind.
        if (n == 2 && !IsSoloGame() && ScoresFoxCaught() && IsExtraPointCard(CardAt(seat, places[0])) &&
            PartnerBelief(seat, next) >= 0 && PlayHeldCard(seat, kDiamondAce))
            return true;
    }
    return lowTrump();
}

bool StrategyCore::PlayIntoPartnerTrick(int seat, int card, bool flag) {
    if (flag && live_.view.partnerExpectedToWin == 0 && !PartnerWinsTrickSoFar()) {
        int places[kHandPlaces];
        const int n = TrumpPlaces(seat, places);
        if (n == 2) {
            const int low = CardAt(seat, places[0]), high = CardAt(seat, places[1]);
            // The higher of two trumps goes if it wins and the lower one remains useful, with
            // fewer than four stronger cards out, or if the higher one has not been seen.
            if (Takes(high, card) && (HigherCardsOut(seat, low) < 4 || !IsCardSeen(high, false)))
                return PlayCard(seat, places[1], kHighestReason);
        } else if (n == 3 || n == 4) {
            const int standing = CountTopCards(seat, kTrumpGroup);
            if (standing > 2)
                return PlayCard(seat, places[n - 1], kHighestReason);
            // This is the place of the strongest trump below the standing ones: with four trumps
            // and one standing it is 2. With none standing, neither test that follows can succeed.
            const int below = n - 1 - standing;
            if (below >= 0) {
                const int f = CardAt(seat, places[below]);
                const int out = HigherCardsOut(seat, f);
                if ((!Takes(f, card) && out == standing - 1) || (out == standing && standing > 1))
                    return PlayCard(seat, places[n - 1], kHighestReason);
            }
        }
    }
    return TakeTrickForAces(seat, card) || ChooseTrumpFollow(seat, card);
}

bool StrategyCore::ChooseFollowWithSpecials(int seat, int card) {
    const int trumps = TrumpCount(seat);
    if (!IsSeat(seat) || trumps < 1)
        return false;
    const bool trumpCard = IsTrump(card);
    const int partner = live_.view.partners[0];
    const int sow = live_.sauSeat;
    // With two cards left, a seat outside the partnership that announced the sow may still have a
    // diamond ace to bring home. As it has played before this seat, the trick is fought for now,
    // down to spending the highest trump.
    if (IsSeat(sow) && sow != partner && !IsCardSeen(kDiamondAce, true) && CardsLeftInHand() == 2 &&
        PlaysBeforeActingSeat(sow)) {
        if (trumpCard && (TryWinTrickPlain(seat, card) || TryTakeTrick(seat, card)))
            return true;
        if (PlayHighestTrump(seat, kHighestReason))
            return true;
    }
    const bool partnerWins = PartnerWinsTrickSoFar();
    const bool canTake = live_.view.canTakeTrick != 0;
    const int style = SeatStyle(seat);
    const int lowest = LowestTrump(block_.trumpSuit, block_.gameKind);
    if (partnerWins || !trumpCard) {
        const int position = TrickPosition(seat);
        const int group = CardGroup(card);
        // The floor of 1 avoids a division by zero when the seat plays last.
        const int r = std::max(1, PlayerCount() - position);
        const int m = CardsOfGroupOutstanding(group);
        const int o = CountGroupPlayed(group);
        // Few cards played, or many outstanding per remaining seat, suggest that the others can
        // still follow. With two seats to come, five outstanding give 2.5 and take this branch;
        // four give exactly 2.0 and do not, as the limit lies just above 2.
        if (o <= 2 || float(m) / float(r) > 2.01f) {
            if (canTake && (o > position || style <= 5) && PlayCardOfGroup(seat, kTrumpGroup))
                return true;
            const int bits = ExtraPointCardInDanger();
            if (bits != 0 && LeadExtraPointForKind(seat, lowest, bits))
                return true;
            if (LeadTrump(seat, true))
                return true;
        } else {
            if (!trumpCard && style > 5 && PlayerCount() == position + 1 && PartnerPlaysLater() &&
                LeadTrump(seat, true))
                return true;
            const int points = PointsInTrick(true);
            if (partnerWins && canTake && style > 5 && (m == 0 || !SeatsBehindHoldGroup(group))) {
                if (position == 2 && points > 9 &&
                    (PlayTrumpOfClass(seat, card, true) || LeadMiddleTrump(seat, true, false)))
                    return true;
                if (position == 3 && points >= ScaleThreshold(15) && PlayTrumpOfClass(seat, card, true))
                    return true;
            }
            if (style > 15 && position == PlayerCount() && LeadTrump(seat, true))
                return true;
            if (LeadMiddleTrump(seat, false, true))
                return true;
        }
        if (position != PlayerCount() && !PartnerPlaysLater() && TrumpsOut() == 1 &&
            !SeatsBehindHoldGroup(kTrumpGroup) && HigherCardsOut(seat, CardAt(seat, HighestTrumpPlace(seat))) > 0 &&
            LeadTrump(seat, true))
            return true;
        // Which trump the low-trump picker would give.
        BeginCardChoice();
        // Between BeginCardChoice and EndCardChoice this is a trial: the choice is read from live_
        // and copied before the trial is closed. EndCardChoice runs even when nothing was
        // recorded, so the trial does not stay open.
        const bool recorded = PlayCardOfGroup(seat, kTrumpGroup);
        const int index = live_.proposedIndex, reason = live_.proposedReason;
        EndCardChoice(seat);
        if (!recorded)
            return false;
        // If the trial settled on a ten or ace, a trump from PlayTrumpOfClass is tried first, so
        // those points are not given away needlessly. Otherwise the recorded index and reason are
        // played unchanged.
        if (CardPoints(CardAt(seat, index)) > 9 &&
            PlayTrumpOfClass(seat, card, PointsInTrick(true) > ScaleThreshold(15)))
            return true;
        return PlayCard(seat, index, reason);
    }
    return TryWinTrickPlain(seat, card) || PlayCardOfGroup(seat, kTrumpGroup);
}

bool StrategyCore::FollowWithGroupCard(int seat, int card) {
    const int led = LedGroup();
    // Trumping in is considered only while the side-suit card can still be beaten and seats behind
    // can follow suit. Any failed condition returns false without touching the hand.
    if (led < 0 || led == kTrumpGroup || IsTrump(card) || HigherCardsOut(seat, card) == 0 ||
        live_.view.canTakeTrick == 0 || !SeatsBehindHoldGroup(led))
        return false;
    return SeatStyle(seat) > 15 ? LeadTrump(seat, true) : ChooseFollowWithSpecials(seat, card);
}
