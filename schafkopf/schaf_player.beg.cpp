// The games in which a seat gives tricks away: the beg declarer who must
// take none, the beg opponents who force tricks on it, and every seat of a
// game without a declarer. The rules rate, group by group, how safely the
// hand can duck, and play from the group that ducks best.

#include <algorithm>
#include <span>

#include "schafkopf/schaf_player.h"

namespace {

constexpr int kReasonLead = 25;
constexpr int kReasonLowestCard = 9;

// The ten does not count as low, nor do the king and the picture cards. ClassWinChance asks this
// about a lone card and about the second-lowest of three.
bool IsLowCard(int card) {
    const int rank = RankCodeOf(card);
    return rank == kRankSeven || rank == kRankEight || rank == kRankNine;
}

}  // namespace

// ---- Counting rules ----

int SchafPlayer::RateCardInClass(int seat, int card) const { return OutstandingAbove(seat, card); }

// Zero means that no outstanding card is lower, so whoever still has to follow must go over the
// card. BegOpponentFollow builds its second-seat test on this.
int SchafPlayer::RateCardInClass2(int seat, int card) const { return OutstandingBelow(seat, card); }

// Estimates how many cards of the group still matter to this seat: the outstanding count, less one
// for each later seat in the trick whose HoldingMark is over the bound. A high mark speaks against
// holding the group, as BestClassToLead also reads it. Five cards outstanding and two such seats
// give 3.
int SchafPlayer::CountClassAfterSeat(int seat, int group) const {
    int n = CardsOfGroupOutstanding(group);
    const int bound = StyleLevel(block_.seats[seat]) <= 1 ? 35 : 30;
    // The walk ends at the trick leader, so the last seat of a trick subtracts nothing.
    for (int s = NextSeat(seat); s != block_.trickLeader && s != seat; s = NextSeat(s))
        n -= HoldingMark(s, group) > bound;
    return n;
}

// The value 3 that PlayOnLead looks for needs both counts to be at least 3 and one of them to be
// exactly 3.
int SchafPlayer::MinClassValue(int seat, int group) const {
    return std::min(CountClassAfterSeat(seat, group), CountSeatsBelowMark(group));
}

// Counts the held cards of the group that an outstanding card can still beat. Three cards with 4,
// 1 and 0 outstanding cards above them give 2.
int SchafPlayer::ClassValue(int seat, int group) const {
    if (CardsOfGroupOutstanding(group) == 0)
        return 0;
    int cards[kHandPlaces];
    const int n = GroupCards(seat, group, cards);
    int value = 0;
    // GroupCards fills the array from the lowest card upward, so the first card with nothing above
    // it ends the count: the cards after it cannot be beaten either.
    while (value < n && OutstandingAbove(seat, cards[value]) > 0)
        ++value;
    return value;
}

int SchafPlayer::SumClassValues(int seat) const {
    int sum = 0;
    for (int group = 0; group < kGroupCount; ++group)
        sum += ClassValue(seat, group);
    return sum;
}

// below[i] and above[i] belong to the i-th trump from the bottom, in the order of TrumpPlaces.
// ClassWinChance reads them in that order, so the record must be rebuilt once the hand or the
// outstanding cards change.
void SchafPlayer::RateTrumpCards(int seat, TrumpChanceRecord& record) const {
    record = TrumpChanceRecord{};
    int places[kHandPlaces];
    const int count = TrumpPlaces(seat, places);
    record.count = int16_t(count);
    record.first = int16_t(count > 0 ? places[0] : -1);
    for (int i = 0; i < count; ++i) {
        const int card = block_.seats[seat].hand[places[i]];
        record.below[i] = int16_t(OutstandingBelow(seat, card));
        record.above[i] = int16_t(OutstandingAbove(seat, card));
    }
}

// Returns a rating in whole steps, not a probability: side suits range from -1 to 2, trumps from 0
// to the number held. index receives the hand place of the card to play for the group, or -1 if
// none is held. The record must come from RateTrumpCards for the same seat.
float SchafPlayer::ClassWinChance(int seat, int group, int& index, const TrumpChanceRecord& record) const {
    if (group == kTrumpGroup) {
        if (record.count == 0) {
            index = -1;
            return 0.0f;
        }
        int k = 0;
        // Counts trumps from the bottom that have more outstanding trumps under them than over
        // them, and stops at the first that has not. A lowest trump with 3 below and 5 above gives
        // 0, whatever lies higher in the hand.
        while (k < record.count && record.below[k] > record.above[k])
            ++k;
        int places[kHandPlaces];
        TrumpPlaces(seat, places);
        index = k > 1 ? places[1] : places[0];
        float chance = float(k);
        // A gap of three or more outstanding trumps between two counted neighbours costs one step:
        // counts below of 2 and 6 turn a rating of 2 into 1, counts of 4 and 6 leave it at 2.
        // There is one pair fewer than counted trumps, so the rating stays at 1 or more once k is
        // above 0.
        for (int i = 0; i + 1 < k; ++i)
            if (record.below[i] + 2 < record.below[i + 1])
                chance -= 1.0f;
        return chance;
    }
    const int n = CountOfGroup(seat, group);
    const int low = LowestOfGroup(seat, group), second = SecondLowestOfGroup(seat, group);
    index = n > 0 ? FindInHand(seat, low, 0) : -1;
    const int lowRank = RankCodeOf(low), secondRank = RankCodeOf(second);
    // Below the ten: every rank from the seven to the king but the ten and the ace.
    const bool secondBelowTen = IsCard(second) && secondRank != kRankTen && secondRank != kRankAce;
    float chance = 0.0f;
    // The longer the suit, the lower its bottom card must be for a rating above 0: four cards need
    // a seven or an eight, five need a seven, six get 0 and more get -1. A lone nine is worth 1, a
    // lone king -1.
    switch (n) {
    case 0: index = -1; return 0.0f;
    case 1: chance = IsLowCard(low) ? 1.0f : -1.0f; break;
    case 2:
        // A seven with a king rates 2, a seven with a ten or a nine with an ace rates 1. With
        // another card at the bottom, such as a ten, the rating stays 0.
        if (lowRank == kRankSeven || lowRank == kRankEight) {
            chance = secondBelowTen ? 2.0f : 1.0f;
            index = FindInHand(seat, second, 0);
        } else if (lowRank == kRankNine || lowRank == kRankKing) {
            chance = secondBelowTen ? 2.0f : 1.0f;
        }
        break;
    case 3:
        // Of three cards the second-lowest decides: seven, nine and ace rate 2, seven, king and
        // ace rate 1, seven, ten and ace rate 0.
        chance = IsLowCard(second) ? 2.0f : (secondRank == kRankTen || secondRank == kRankAce) ? 0.0f : 1.0f;
        break;
    case 4: chance = lowRank == kRankSeven || lowRank == kRankEight ? 1.0f : 0.0f; break;
    case 5: chance = lowRank == kRankSeven ? 1.0f : 0.0f; break;
    case 6: chance = 0.0f; break;
    default: chance = -1.0f; break;
    }
    // The higher card of a pair is offered only while at most two cards of the suit are
    // outstanding. A seven and a king with five outstanding lead to the seven.
    if (index != -1 && CardsOfGroupOutstanding(group) > 2)
        index = FindInHand(seat, low, 0);
    return chance;
}

// ---- Rules that play ----

bool SchafPlayer::CheckClassValues(int seat, bool flag, const TrumpChanceRecord& record) {
    // Gets rid of a high trump under strict conditions: without flag the highest, if no
    // outstanding trump beats it; with flag the second-highest, if exactly one beats the highest.
    // The flag form needs two trumps, which ChooseByChances checks before the call.
    const int t = record.count;
    if (t == 0)
        return false;
    int places[kHandPlaces];
    TrumpPlaces(seat, places);
    const int highest = block_.seats[seat].hand[places[t - 1]];
    if (!flag && OutstandingAbove(seat, highest) != 0)
        return false;
    // The second-highest must have more trumps above it than the one that beats the highest;
    // otherwise it would be no easier to beat than the highest itself.
    if (flag && (OutstandingAbove(seat, highest) != 1 ||
                 (t >= 2 && OutstandingAbove(seat, block_.seats[seat].hand[places[t - 2]]) == 1)))
        return false;
    const bool topUnseen = !IsCardSeen(CardOfRuleTrumpSuit(8), false) ||
                           !IsCardSeen(CardOfRank(NormalTrumpSuit(), kRankTen), false);
    // While at least one of the two cards is unseen, the seat may hold no more than a third of the
    // outstanding count, rounded down: with eight trumps out, two held trumps pass and three do
    // not.
    if (topUnseen && t > CardsOfGroupOutstanding(kTrumpGroup) / 3)
        return false;
    return flag ? PlaySecondHighestOfGroup(seat, kTrumpGroup) : PlayHighestOfGroup(seat, kTrumpGroup);
}

// The exact comparison with 0 works because ratings move in whole steps. ClassWinChance rates a
// lone side card 1 or -1, so with its ratings the match is a lone trump that has no more
// outstanding trumps below it than above.
bool SchafPlayer::DiscardUnlikelySingleton(int seat, const float chances[kGroupCount]) {
    for (int group = 0; group < kGroupCount; ++group)
        if (CountOfGroup(seat, group) == 1 && chances[group] == 0.0f && CardsOfGroupOutstanding(group) > 2)
            return PlayCardChecked(seat, LowestOfGroup(seat, group), kReasonLoneCard);
    return false;
}

// A rating of exactly 2 goes before higher ones, and 1 comes last; groups at 0 or lower are left
// alone. Ratings above 2 come from trumps alone, so a side suit rated 2 is preferred to trumps
// rated 3. On equal terms the lower group number wins.
bool SchafPlayer::PickClassByChance(int seat, const float chances[kGroupCount], const int indices[kGroupCount]) {
    int pick = -1;
    for (int group = 0; group < kGroupCount && pick < 0; ++group)
        if (chances[group] == 2.0f)
            pick = group;
    for (int group = 0; group < kGroupCount && pick < 0; ++group)
        if (chances[group] > 2.0f)
            pick = group;
    for (int group = 0; group < kGroupCount && pick < 0; ++group)
        if (chances[group] == 1.0f)
            pick = group;
    return pick >= 0 && PlayIndexChecked(seat, indices[pick], kReasonGiveUp);
}

// Ducks as high as it can, in spite of the name: if the two lowest of three cards lose to the
// given card, the second of them goes. If even the lowest beats it, the lowest goes, which leaves
// later seats the most room to go over it.
bool SchafPlayer::PlayLowestInClass(int seat, int group, int card) {
    int cards[kHandPlaces];
    const int n = GroupCards(seat, group, cards);
    if (n == 0)
        return false;
    int beaten = 0;
    while (beaten < n && Beats(card, cards[beaten]))
        ++beaten;
    // The highest card that still stays under the card, or the lowest when none does.
    const int choice = beaten == 0 ? cards[0] : cards[beaten - 1];
    return PlayCardChecked(seat, choice, kReasonLowestCard);
}

// Looks for a side suit to shorten from the top. Cards held less the rating tells how many do not
// duck: suits with one such card come first, then two, then more. A pair rated 1 is found in the
// first pass, a lone king rated -1 in the second, three cards rated 0 in the third.
bool SchafPlayer::EvaluateHandChances(int seat, int group, int card) {
    for (int pass = 0; pass < 3; ++pass)
        for (int rank = 8; rank >= LowestRankCode(); --rank)
            for (int suit = 0; suit < 4; ++suit) {
                const int top = HighestOfGroup(seat, suit);
                if (!IsCard(top) || ScanRank(top) != rank)
                    continue;
                TrumpChanceRecord record;
                RateTrumpCards(seat, record);
                int index;
                // A difference of 0, as for a lone seven rated 1 or a pair rated 2, fits no pass,
                // so such suits are not broken up here.
                const float rest = float(CountOfGroup(seat, suit)) - ClassWinChance(seat, suit, index, record);
                if ((pass == 0 && rest == 1.0f) || (pass == 1 && rest == 2.0f) || (pass == 2 && rest > 2.0f))
                    return PlayHighestOfGroup(seat, suit);
            }
    if (group != kTrumpGroup && CountOfGroup(seat, group) > 0)
        return PlayLowestInClass(seat, group, card);
    return false;
}

// Finds a side card of the given rank to throw off. The first match ends the search and its
// PlayCardChecked result is returned as it is, so a refusal does not lead on to the next suit.
bool SchafPlayer::BestClassToLead(int seat, int rank) {
    for (int suit = 0; suit < 4; ++suit) {
        if (suit == block_.trumpSuit)
            continue;
        bool opponentMayHold = false;
        for (int16_t opponent : live_.view.opponents)
            opponentMayHold |= IsSeat(opponent) && HoldingMark(opponent, suit) < 35;
        if (!opponentMayHold)
            continue;
        for (int i = 0; i < kHandPlaces; ++i) {
            const int card = block_.seats[seat].hand[i];
            if (IsCard(card) && CardGroup(card) == suit && RankCodeOf(card) == rank &&
                (rank != kRankAce || CardFreeToGive(seat, card)))
                return PlayCardChecked(seat, card, kReasonLead);
        }
    }
    return false;
}

// ---- Without a declarer ----

bool SchafPlayer::ChooseByChances(int seat) {
    // The record must be filled before the loop, because ClassWinChance reads it for the trump
    // group.
    TrumpChanceRecord record;
    RateTrumpCards(seat, record);
    const int v = SumClassValues(seat);
    float chances[kGroupCount];
    int indices[kGroupCount];
    float total = 0.0f;
    for (int group = 0; group < kGroupCount; ++group) {
        chances[group] = ClassWinChance(seat, group, indices[group], record);
        total += chances[group];
    }
    if (CheckClassValues(seat, false, record))
        return true;
    // Under a low trump that at most three outstanding trumps can stay below.
    auto lowTrump = [&] {
        // The second-lowest trump is the one that goes, and below[1] is its count, so two trumps
        // must be held before either is read.
        if (record.count < 2 || record.below[1] > 3)
            return false;
        int places[kHandPlaces];
        TrumpPlaces(seat, places);
        return PlayIndexChecked(seat, places[1], kReasonUnderplay);
    };
    bool played;
    // A hand with v of 1, or with v of 0 and a total of 1, tries the lone card first. With v of 0
    // and a total of 2 the low trump goes first and the lone card is left for last.
    if ((v == 0 && total <= 1.0f) || v == 1)
        played = DiscardUnlikelySingleton(seat, chances) || lowTrump() || PickClassByChance(seat, chances, indices);
    else
        played = lowTrump() || PickClassByChance(seat, chances, indices) || DiscardUnlikelySingleton(seat, chances);
    if (played || (record.count >= 2 && CheckClassValues(seat, true, record)))
        return true;
    for (int group = kTrumpGroup; group >= 0; --group)
        if (CountOfGroup(seat, group) > 0 && PlayCardOfGroup(seat, group))
            return true;
    return false;
}

// In spite of its name this is the follow routine handed to SplitRoutine: c is the card led, and
// the seat answers in its group.
bool SchafPlayer::PlayOnLead(int seat, int c) {
    const int w = WinningCardSoFar();
    const int points = PointsInTrick(true);
    const int g = CardGroup(c);
    if (g != kTrumpGroup) {
        // Following suit cannot beat a trump, so the highest card can go without taking the trick.
        if (IsTrump(w))
            return PlayHighestOfGroup(seat, g);
        if (CountOfGroup(seat, g) == 1)
            return PlayCardOfGroup(seat, g);
        const int second = SecondLowestOfGroup(seat, g);
        const int m = MinClassValue(seat, g);
        const int a = CountClassAfterSeat(seat, g);
        const int aboveSecond = OutstandingAbove(seat, second);
        if (a == 0) {
            if (aboveSecond > 0)
                return PlayLowestInClass(seat, g, w);
        } else if (a == 1) {
            if (points > 9)
                return PlayLowestInClass(seat, g, w);
        } else if (aboveSecond > 0 && Beats(second, w) && (points > 14 || m == 3 || aboveSecond > 1)) {
            // The second-lowest would go over the winner although it can still be beaten. The
            // lowest replaces it if the trick has more than 14 points, m is 3, or two or more
            // outstanding cards are higher. At 14 points, with one higher card and m of 2, the
            // second-lowest is played.
            return PlayCardChecked(seat, LowestOfGroup(seat, g), kReasonLowestCard);
        }
        return PlayCardChecked(seat, second, kReasonSecondLowest) || PlayCardOfGroup(seat, g);
    }
    const int position = TrickPosition(seat);
    const int v = SumClassValues(seat);
    if (position < 4) {
        if (v > 0 && MinClassValue(seat, kTrumpGroup) == 3) {
            // Here both cards must be unseen, where CheckClassValues is content with one. While
            // they are, the seat ducks whatever the trick is worth.
            const bool topUnseen = !IsCardSeen(CardOfRuleTrumpSuit(8), false) &&
                                   !IsCardSeen(CardOfRank(NormalTrumpSuit(), kRankTen), false);
            if (topUnseen)
                return PlayLowestInClass(seat, kTrumpGroup, w);
            if (points < 6)
                return PlayHighestOfGroup(seat, kTrumpGroup);
        }
        return PlayLowestInClass(seat, kTrumpGroup, w);
    }
    // From here on the seat plays last. At exactly ten points this branch ducks, whereas the final
    // line of the method, with its limit of 10, still gives the highest trump.
    if (v < 1)
        return points > 9 ? PlayLowestInClass(seat, kTrumpGroup, w) : PlayHighestOfGroup(seat, kTrumpGroup);
    const int c4 = ClassValue(seat, kTrumpGroup);
    if (c4 + 1 < TrumpsOf(seat) && c4 == 0)
        return PlayHighestOfGroup(seat, kTrumpGroup);
    return points > 10 ? PlayLowestInClass(seat, kTrumpGroup, w) : PlayHighestOfGroup(seat, kTrumpGroup);
}

bool SchafPlayer::DiscardAvoidingTricks(int seat, int w) {
    if (PlaySingletonOfSuit(seat, false))
        return true;
    const int g = CardGroup(w), l = LedGroup();
    const bool beg = KindOf(block_.gameKind) == kBeg;
    TrumpChanceRecord record;
    RateTrumpCards(seat, record);
    float chances[kGroupCount];
    float sum = 0.0f;
    for (int group = 0; group < kGroupCount; ++group) {
        int index;
        chances[group] = ClassWinChance(seat, group, index, record);
        sum += chances[group];
    }
    const int t = TrumpsOf(seat);
    // Trumping is considered only while no trump is winning. A sum of exactly 0 skips it, even
    // when positive and negative ratings merely cancel out.
    if (!IsTrump(w) && t > 0 && sum != 0.0f) {
        // A high trump goes while the trick stays cheap.
        const int points = PointsInTrick(true);
        const int next = NextSeat(seat), afterNext = NextSeat(next);
        const int nextPoints = CardPoints(SupersauOrSauCard(next, l));
        // Three trumps against eight outstanding count as many, since 9 > 8. Two against eight do
        // not: 6 is not above 8, and 2 less a rating of 0 is not above 2.
        const bool manyTrumps = 3 * t > CardsOfGroupOutstanding(kTrumpGroup) || float(t) - chances[kTrumpGroup] > 2.0f;
        switch (TrickPosition(seat)) {
        case 2:
            // Two seats still play, so the points of the cards SupersauOrSauCard names for both
            // are added: 4 in the trick plus 4 and 4 make 12 and pass, one point more does not.
            if (ChooseTrumpForGroup(l) && nextPoints + points + CardPoints(SupersauOrSauCard(afterNext, l)) < 13 &&
                PlayHighestOfGroup(seat, kTrumpGroup))
                return true;
            break;
        case 3:
            if (manyTrumps && points < 13) {
                // One seat still plays. If ChooseTrumpForGroup accepts the led group, that seat's
                // card counts towards the limit of 13; if not, it is left out and the trick itself
                // must stay under 7.
                if (ChooseTrumpForGroup(l) ? nextPoints + points < 13 : points < 7)
                    if (PlayHighestOfGroup(seat, kTrumpGroup))
                        return true;
            }
            break;
        default:
            if (manyTrumps && points < 13 && PlayHighestOfGroup(seat, kTrumpGroup))
                return true;
            break;
        }
    }
    if (EvaluateHandChances(seat, g, w))
        return true;
    // Away with the cards most likely to win a trick later, the richest first.
    const int begRanks[] = {kRankAce, kRankKing, kRankQueen, kRankJack, kRankTen, kRankNine, kRankEight};
    // The beg order puts the ten between jack and nine; this one puts it next to the ace and has
    // no queen or jack. The seven is in neither, so a hand of sevens is left to the group loop at
    // the end.
    const int plainRanks[] = {kRankAce, kRankTen, kRankKing, kRankNine, kRankEight};
    for (int rank : beg ? std::span<const int>(begRanks) : std::span<const int>(plainRanks))
        if (BestClassToLead(seat, rank))
            return true;
    for (int group = kTrumpGroup; group >= 0; --group)
        if (CountOfGroup(seat, group) > 0 && PlayCardOfGroup(seat, group))
            return true;
    return false;
}

bool SchafPlayer::PlayWithoutDeclarer(int seat) {
    return SplitRoutine(
        seat, [&] { return ChooseByChances(seat); }, [&](int led) { return PlayOnLead(seat, led); },
        [&](int w) { return DiscardAvoidingTricks(seat, w); });
}

// ---- The beg declarer ----

bool SchafPlayer::BegDeclarerLead(int seat) {
    TrumpChanceRecord record;
    RateTrumpCards(seat, record);
    float chances[kGroupCount];
    int indices[kGroupCount];
    for (int group = 0; group < kGroupCount; ++group)
        chances[group] = ClassWinChance(seat, group, indices[group], record);
    if (PickClassByChance(seat, chances, indices))
        return true;
    // No suit ducks safely: the card most outstanding cards can still beat, the lowest of equals.
    int best = kNoCard;
    for (int i = 0; i < kHandPlaces; ++i) {
        const int card = block_.seats[seat].hand[i];
        // CanPlayCard is asked first so that an unplayable card never becomes the yardstick. Among
        // cards with 5, 5 and 2 outstanding cards above, BegRank settles which of the first two
        // goes.
        if (IsCard(card) && CanPlayCard(seat, card) &&
            (!IsCard(best) || OutstandingAbove(seat, card) > OutstandingAbove(seat, best) ||
             (OutstandingAbove(seat, card) == OutstandingAbove(seat, best) && BegRank(card) < BegRank(best))))
            best = card;
    }
    return PlayCardChecked(seat, best, kReasonGiveUp);
}

bool SchafPlayer::PlayBegDeclarerCard(int seat) {
    return SplitRoutine(
        seat, [&] { return BegDeclarerLead(seat); },
        [&](int) {
            const int w = WinningCardSoFar();
            return PlayLowestInClass(seat, CardGroup(w), w);
        },
        [&](int w) { return DiscardAvoidingTricks(seat, w); });
}

// Looks for a card as good as c against the outstanding ones: an equal count above means that no
// outstanding card lies between the two. If c has 2 above it and the hand has cards with 2, 2 and
// 1, the lower of the first two goes.
bool SchafPlayer::RateCardInClass3(int seat, int c) {
    const int group = CardGroup(c);
    const int lowest = LowestOfGroup(seat, group);
    if (!IsCard(lowest))
        return false;
    const int x = Beats(c, lowest) ? c : lowest;
    if (OutstandingBelow(seat, x) == 0)
        return PlayCardOfGroup(seat, group);
    const int above = OutstandingAbove(seat, c);
    int choice = kNoCard;
    for (int i = 0; i < kHandPlaces; ++i) {
        const int card = block_.seats[seat].hand[i];
        if (IsCard(card) && CardGroup(card) == group && OutstandingAbove(seat, card) == above &&
            (!IsCard(choice) || Beats(choice, card)))
            choice = card;
    }
    return PlayCardChecked(seat, choice, kReasonKeepsTrick);
}

// ---- The beg opponents ----

bool SchafPlayer::BegOpponentLead(int seat) {
    TrumpChanceRecord record;
    RateTrumpCards(seat, record);
    float chances[4];
    int indices[4];
    for (int suit = 0; suit < 4; ++suit)
        chances[suit] = ClassWinChance(seat, suit, indices[suit], record);
    const int declarer = block_.reList[0];
    // Three rounds follow, each less strict: a rated suit that still has cards outstanding and
    // that ChooseTrumpForGroup accepts, then a suit rated above 0, then whatever is held. The
    // rated card itself is played only if the declarer is estimated to hold at least two of the
    // suit.
    for (int suit = 0; suit < 4; ++suit)
        if (CardsOfGroupOutstanding(suit) > 0 && ChooseTrumpForGroup(suit) && CountOfGroup(seat, suit) > 0 &&
            chances[suit] > 0.0f) {
            if (EstimateGroupCountHigh(declarer, suit) > 1 && PlayIndexChecked(seat, indices[suit], kReasonGiveUp))
                return true;
            return PlayCardOfGroup(seat, suit);
        }
    for (int suit = 0; suit < 4; ++suit)
        if (CountOfGroup(seat, suit) > 0 && chances[suit] > 0.0f)
            return PlayCardOfGroup(seat, suit);
    for (int suit = 0; suit < 4; ++suit)
        if (CountOfGroup(seat, suit) > 0)
            return PlayCardOfGroup(seat, suit);
    return false;
}

bool SchafPlayer::BegOpponentFollow(int seat, int c) {
    const int g = CardGroup(c);
    const int w = WinningCardSoFar();
    const int declarer = block_.reList[0];
    const int d = IsSeat(declarer) ? block_.trickCards[declarer] : kNoCard;
    // The declarer's card stays above the seat's lowest card: the seat can duck.
    const bool canDuck = IsCard(d) && Beats(d, LowestOfGroup(seat, g));
    const int position = TrickPosition(seat);
    if (position == 2 && block_.trickLeader == declarer) {
        if (!canDuck)
            return PlayHighestOfGroup(seat, g);
        if (live_.view.partnerExpectedToWin) {
            // r counts the outstanding cards under the declarer's lead. With none, a partner that
            // holds the suit has to go over it; with one, two partners holding it cannot both stay
            // under. The seat can then spend its highest card.
            const int r = RateCardInClass2(seat, c);
            int holders = 0;
            for (int16_t partner : live_.view.partners)
                holders += IsSeat(partner) && SeatMayHoldGroup(partner, g);
            if ((r == 0 && holders >= 1) || (r == 1 && holders >= 2))
                return PlayHighestOfGroup(seat, g);
        }
        return PlayCardOfGroup(seat, g);
    }
    if (position == 2) {
        // The declarer did not lead, so it and one partner are still to play; stepping over the
        // declarer makes q that partner.
        int q = NextSeat(seat);
        if (q == declarer)
            q = NextSeat(q);
        if (RateCardInClass3(seat, w))
            return true;
        return SeatMayHoldGroup(q, g) ? PlayCardOfGroup(seat, g) : PlayHighestOfGroup(seat, g);
    }
    if (position == 3) {
        // No card from the declarer in third place means that it plays last, so the seat tries to
        // match the winner and otherwise goes high.
        if (!IsCard(d))
            return RateCardInClass3(seat, w) || PlayHighestOfGroup(seat, g);
        if (!PartnerWinsTrickSoFar() && canDuck) {
            if (!SeatMayHoldGroup(NextSeat(seat), g))
                return RateCardInClass3(seat, w) || PlayCardOfGroup(seat, g);
            // Once no card under the led one is outstanding, the last seat cannot follow below it,
            // and the highest card goes. Until then the seat stays low.
            return OutstandingBelow(seat, c) > 0 ? PlayCardOfGroup(seat, g) : PlayHighestOfGroup(seat, g);
        }
        return PlayHighestOfGroup(seat, g);
    }
    // Ducking can leave the trick with the declarer only if no partner is winning it and the seat
    // has a card under the declarer's. Otherwise the seat uses the trick to shed its highest card.
    return !PartnerWinsTrickSoFar() && canDuck ? PlayCardOfGroup(seat, g) : PlayHighestOfGroup(seat, g);
}

bool SchafPlayer::BegOpponentDiscard(int seat, int w) {
    // The chain stops at the first rule that plays, so its order is the priority: shortening suits
    // comes before kings, kings before nines, nines before eights.
    if (PlaySingletonOfSuit(seat, false) || EvaluateHandChances(seat, CardGroup(w), w) ||
        DiscardByProbability(seat) || ThrowOffPointCard(seat, kRankKing, false) ||
        ThrowOffPointCard(seat, kRankNine, false) || ThrowOffPointCard(seat, kRankEight, false))
        return true;
    for (int group = kTrumpGroup; group >= 0; --group)
        if (CountOfGroup(seat, group) > 0 && PlayCardOfGroup(seat, group))
            return true;
    return false;
}

bool SchafPlayer::PlayBegOpponentCard(int seat) {
    return SplitRoutine(
        seat, [&] { return BegOpponentLead(seat); }, [&](int led) { return BegOpponentFollow(seat, led); },
        [&](int w) { return BegOpponentDiscard(seat, w); });
}
