// Cheap cards, throwing off, discarding and smearing: the card a seat can
// best spare when it does not want the trick, and the points it gives when
// the partner's trick is safe.

#include <algorithm>

#include "engine/strategy_core.h"

namespace {

// The number given to PlayCard also selects the explanation text from the choice-reason list, so
// renumbering a code changes what is explained.
constexpr int kHighestReason = 1;
constexpr int kSecondHighestReason = 2;
constexpr int kVoidChanceReason = 22;
constexpr int kThrowOffReason = 25;
constexpr int kDiscardReason = 26;
constexpr int kSmearReason = 37;

// One step of a chain of cheap-card rules.
struct CheapStep {
    // A name does not identify a step: PlaySingletonSide stands in the table three times and
    // PlaceCardByGroupCounts twice, under different conditions.
    const char* name;
    bool (*rule)(StrategyCore& core, int seat, bool flag);
};

bool Solo(const StrategyCore& core) { return core.IsSoloGame(); }
bool BeforeEndgame(const StrategyCore& core) { return core.Block().trickNumber < core.EndgameTrick(); }

// Order matters, because the first rule that plays a card ends the chain. PlaceCardByGroupCounts
// runs early in its strict form and again at the end with the caller's flag, when the other rules
// have declined.
constexpr CheapStep kCheapSteps[] = {
    {"PlaySingletonSide",
     [](StrategyCore& c, int seat, bool flag) {
         // The argument decides whether a lone ten may go: here that needs a normal game and no
         // flag.
         return BeforeEndgame(c) && c.PlaySingletonSide(seat, !Solo(c) && !flag);
     }},
    {"PlayFromEndgame", [](StrategyCore& c, int seat, bool) { return c.PlayFromEndgame(seat); }},
    {"DeclarerTest", [](StrategyCore& c, int seat, bool) { return c.DeclarerTest(seat, 3); }},
    {"PlaceCardByGroupCounts", [](StrategyCore& c, int seat, bool) { return c.PlaceCardByGroupCounts(seat, true); }},
    {"ChooseByVoidChances", [](StrategyCore& c, int seat, bool) { return c.ChooseByVoidChances(seat); }},
    {"PlaySingletonSide",
     [](StrategyCore& c, int seat, bool flag) {
         // Second pass for a solo: the first one barred lone tens, and this one admits them once
         // the rules in between have declined.
         return BeforeEndgame(c) && Solo(c) && !flag && c.PlaySingletonSide(seat, true);
     }},
    {"PlaceCardByGroupCounts2", [](StrategyCore& c, int seat, bool) { return c.PlaceCardByGroupCounts2(seat); }},
    {"PlaySingletonSide",
     [](StrategyCore& c, int seat, bool flag) { return !BeforeEndgame(c) && c.PlaySingletonSide(seat, !flag); }},
    {"PlaceCardByGroupCounts", [](StrategyCore& c, int seat, bool flag) { return c.PlaceCardByGroupCounts(seat, flag); }},
};

// Side suits with one hand place each, handed to the candidate pickers.
struct Candidates {
    // Four places suffice because a rule walks the four suits and adds a suit at most once; Add
    // does not check the bound.
    int groups[4];
    int indices[4];
    int count = 0;
    void Add(int suit, int index) {
        groups[count] = suit;
        indices[count] = index;
        ++count;
    }
};

// With the flag a suit offering a pair goes to the picker, another suit
// only with a card worth more than every pair offered.
Candidates PairsFirst(const uint8_t* hand, const Candidates& offered) {
    // Twins are neighbours in the sorted hand, so looking at place i - 1 finds a pair when i is
    // the last place of its suit, which is what both callers offer.
    auto pair = [&](int i) { return i > 0 && hand[i - 1] == hand[i]; };
    int pairValue = 0;
    for (int k = 0; k < offered.count; ++k)
        if (pair(offered.indices[k]))
            pairValue = std::max(pairValue, CardPoints(hand[offered.indices[k]]));
    // This needs the final pairValue, hence the second loop. With a pair of kings the value is 4:
    // a single ten (10) stays and a single queen (3) drops out. Without a pair it is 0, and cards
    // worth nothing drop out.
    Candidates chosen;
    for (int k = 0; k < offered.count; ++k) {
        const int i = offered.indices[k];
        if (pair(i) || CardPoints(hand[i]) > pairValue)
            chosen.Add(offered.groups[k], i);
    }
    return chosen;
}

}  // namespace

// False means that no card was played and the caller has to try something else; an invalid seat
// gets the same answer.
bool StrategyCore::TryCheapCardStrategies(int seat, bool flag) {
    if (!IsSeat(seat))
        return false;
    for (const CheapStep& step : kCheapSteps)
        if (step.rule(*this, seat, flag))
            return true;
    // Without doubled cards the low cards are only given on the flag.
    if (!flag && !CardsAreDoubled())
        return false;
    return PlayLowSideCardUnmarked(seat) || LeadLowSideCardByStyle(seat);
}

// Collects side suits of which the seat holds exactly one card while more than one is outstanding,
// and leaves the choice to PickLowestCard. An ace is never offered, and a ten needs the flag.
bool StrategyCore::PlaySingletonSide(int seat, bool flag) {
    const SeatRecord& record = block_.seats[seat];
    bool richCards[2] = {false, false};  // an ace, king or ten; an ace or ten
    for (uint8_t card : record.hand) {
        const int rank = IsCard(card) ? RankCodeOf(card) : -1;
        // A king in the hand sets the first entry by itself, so the test for a lone king below has
        // to use the second.
        richCards[0] |= rank == kRankAce || rank == kRankKing || rank == kRankTen;
        richCards[1] |= rank == kRankAce || rank == kRankTen;
    }
    Candidates candidates;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] != 1 || CardsOfGroupOutstanding(suit) <= 1)
            continue;
        const int index = FirstIndexOfGroup(seat, suit);
        const int rank = RankCodeOf(record.hand[index]);
        if (rank == kRankAce)
            continue;
        const int standing = record.suitRecords[suit][kStanding];
        if (rank == kRankTen && (!flag || standing == 1))
            continue;
        // A ten at standing 0 skips the opponents' test. The other cards qualify while no opponent
        // has a mark above 30, that is, while none is too likely to be out of the suit.
        bool qualifies = rank == kRankTen && standing == 0;
        if (!qualifies) {
            qualifies = true;
            for (int16_t opponent : live_.view.opponents)
                if (IsSeat(opponent) && HoldingMark(opponent, suit) > 30)
                    qualifies = false;
        }
        // Stronger styles keep a lone queen when the hand has no ace, king or ten, and a lone king
        // when it has no ace or ten.
        if (SeatStyle(seat) > 15 && ((rank == kRankQueen && !richCards[0]) || (rank == kRankKing && !richCards[1])))
            qualifies = false;
        if (qualifies)
            candidates.Add(suit, index);
    }
    return PickLowestCard(seat, candidates.count, candidates.groups, candidates.indices);
}

// Offers the lowest card of side suits in which the seat holds an ace, provided enough other cards
// lie beside it. The flag makes the test stricter by not counting tens as such cards.
bool StrategyCore::PlaceCardByGroupCounts(int seat, bool flag) {
    const SeatRecord& record = block_.seats[seat];
    Candidates candidates;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int ace = AceOf(suit);
        const int aces = CopiesHeld(seat, ace);
        if (!IsSideSuit(suit) || aces == 0)
            continue;
        // One companion is enough if the other ace is no threat: both are held, one was seen, or
        // the deck is single. Otherwise two are needed. Ace, ten and king with the other ace
        // unseen give 3 - 1 - 1 = 1 with the flag, too few, but 2 without it.
        const int e = aces == 2 || IsCardSeen(ace, false) || !CardsAreDoubled() ? 1 : 2;
        const int tens = CopiesHeld(seat, CardOfRank(suit, kRankTen));
        const int others = record.groupCounts[suit] - aces - (flag ? tens : 0);
        if (others >= e)
            candidates.Add(suit, FirstIndexOfGroup(seat, suit));
    }
    return PickLowestCard(seat, candidates.count, candidates.groups, candidates.indices);
}

// The counterpart for side suits without an ace. A suit with a ten needs at least three cards, so
// ten, king and nine offer the nine; hearts need no such cover when the heart ten is a trump.
bool StrategyCore::PlaceCardByGroupCounts2(int seat) {
    const SeatRecord& record = block_.seats[seat];
    const bool heartTenTrump = HeartTenIsTrump(block_.trumpSuit, block_.gameKind);
    Candidates candidates;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] == 0 || CopiesHeld(seat, AceOf(suit)) > 0)
            continue;
        const bool hearts = suit == kHearts && heartTenTrump;
        if (hearts || (CopiesHeld(seat, CardOfRank(suit, kRankTen)) > 0 && record.groupCounts[suit] > 2))
            candidates.Add(suit, FirstIndexOfGroup(seat, suit));
    }
    return PickLowestCard(seat, candidates.count, candidates.groups, candidates.indices);
}

// Rates a side suit by the share of its cards still outstanding, divided by the number held, and
// gives the lowest card of the suit with the smallest value.
bool StrategyCore::ChooseByVoidChances(int seat) {
    const SeatRecord& record = block_.seats[seat];
    int best = -1;
    float bestValue = 0.0f;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int count = record.groupCounts[IsSideSuit(suit) ? suit : kTrumpGroup];
        // A suit the seat does not hold has no card to give.
        if (IsSideSuit(suit) && count == 0)
            continue;
        // The value 1 marks a suit as unusable. It stays for the trump suit and for a suit held in
        // aces and tens alone.
        float value = 1.0f;
        const int richCards = CopiesHeld(seat, AceOf(suit)) + CopiesHeld(seat, CardOfRank(suit, kRankTen));
        if (IsSideSuit(suit) && richCards < count) {
            const int inDeck = CardsOfGroupInDeck(suit, block_.trumpSuit, block_.gameKind);
            // With 6 of 8 cards outstanding a lone card gets 0.75, but two cards get 0.375.
            value = inDeck > 0 ? float(CardsOfGroupOutstanding(suit)) / float(inDeck) / float(count) : 1.0f;
        }
        if (best < 0 || value < bestValue) {
            best = suit;
            bestValue = value;
        }
    }
    // The smallest value decides for the whole rule: 0.375 in one suit makes it decline even if
    // another stands at 0.75. As a share of at most 1 halved cannot exceed 0.5, it is a lone card
    // that gets through.
    if (best < 0 || bestValue <= 0.5f || bestValue >= 1.0f || !IsSideSuit(best))
        return false;
    return PlayCard(seat, FirstIndexOfGroup(seat, best), kVoidChanceReason);
}

// Looks for a card of the wanted rank in one side suit after another and plays from the first suit
// where it may go, so suit order settles ties.
bool StrategyCore::ThrowOffPointCard(int seat, int rankCode, bool flag) {
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] == 0)
            continue;
        const int first = FirstIndexOfGroup(seat, suit), last = LastIndexOfGroup(seat, suit);
        int index = -1;
        for (int i = first; i <= last && index < 0; ++i)
            if (RankCodeOf(record.hand[i]) == rankCode)
                index = i;
        if (index < 0)
            continue;
        // Being last to play counts only with the flag. Otherwise the suit must have no card
        // outstanding, or at least one opponent must have a mark above 65.
        bool mayGo = (flag && TrickPosition(seat) == PlayerCount()) || CardsOfGroupOutstanding(suit) == 0;
        for (int16_t opponent : live_.view.opponents)
            mayGo |= IsSeat(opponent) && HoldingMark(opponent, suit) > 65;
        if (!mayGo)
            continue;
        if (rankCode != kRankAce) {
            // The sister games give the next higher card of the suit.
            if (GameFamily() == 0 && index < last)
                ++index;
            else if (GameFamily() == 2 && index < last && MayThrowOff(seat, record.hand[index + 1]))
                ++index;
        } else if (!flag && !CardFreeToGive(seat, record.hand[index])) {
            // Without the flag an ace that is not free to give stays in the hand, and the search
            // moves on to the next suit.
            continue;
        }
        return PlayCard(seat, index, kThrowOffReason);
    }
    return false;
}

// Tries to throw off tens and aces first; failing that, it gives the top card of the suit with the
// smallest share outstanding, if that card is a ten or an ace.
bool StrategyCore::DiscardByProbability(int seat) {
    const bool endgame = block_.trickNumber >= EndgameTrick();
    // Before the endgame tens go ahead of aces; from the endgame trick on the order is reversed.
    const int firstRank = endgame ? kRankAce : kRankTen, secondRank = endgame ? kRankTen : kRankAce;
    if (ThrowOffPointCard(seat, firstRank, false) || ThrowOffPointCard(seat, secondRank, false))
        return true;
    const SeatRecord& record = block_.seats[seat];
    float values[4];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int count = IsSideSuit(suit) ? record.groupCounts[suit] : 0;
        values[suit] = 1.0f;
        if (count == 0)
            continue;
        const int inDeck = CardsOfGroupInDeck(suit, block_.trumpSuit, block_.gameKind);
        values[suit] = inDeck > 0 ? float(CardsOfGroupOutstanding(suit)) / float(inDeck) : 1.0f;
        if (count == 1) {
            const int card = CardAt(seat, FirstIndexOfGroup(seat, suit));
            // Dividing by 100 puts lone cards ahead of longer suits that still have cards out. At
            // 4 of 8 outstanding the value is 0.005, a ten makes it 0.025 and an unseen ace in a
            // doubled deck 0.045, while a longer suit with 1 of 8 out has 0.125.
            values[suit] /= 100.0f;
            if (RankCodeOf(card) == kRankTen)
                values[suit] += 0.02f;
            else if (RankCodeOf(card) == kRankAce && CardsAreDoubled() && !IsCardSeen(card, false))
                values[suit] += 0.04f;
        }
    }
    auto highestRank = [&](int suit) {
        return record.groupCounts[suit] > 0 ? RankCodeOf(CardAt(seat, LastIndexOfGroup(seat, suit))) : -1;
    };
    auto smallest = [&](auto fits) {
        int best = -1;
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (IsSideSuit(suit) && record.groupCounts[suit] > 0 && fits(suit) &&
                (best < 0 || values[suit] < values[best]))
                best = suit;
        return best;
    };
    // Suits topped by a ten are asked first, and those topped by an ace join in when that finds
    // nothing below 1.
    int suit = smallest([&](int s) { return highestRank(s) == kRankTen; });
    if (suit < 0 || values[suit] >= 1.0f)
        suit = smallest([&](int s) { return highestRank(s) == kRankTen || highestRank(s) == kRankAce; });
    if (suit < 0 || values[suit] >= 1.0f)
        return false;
    int index = LastIndexOfGroup(seat, suit);
    // Two cards in the suit guarantee that index - 1 still belongs to it.
    if (record.groupCounts[suit] >= 2 && RankCodeOf(CardAt(seat, index - 1)) == kRankTen) {
        int opponents = 0;
        if (CountLikelyVoidOpponents(seat, suit, opponents) != opponents)
            --index;
    }
    return PlayCard(seat, index, kDiscardReason);
}

bool StrategyCore::ChooseByPointLead(int seat) {
    const int needed = PointsStillNeeded(seat);
    // What this card has to bring. With 14 points needed and 11 in the trick n is 3, so the queen
    // is tried first because a jack brings just 2.
    const int n = needed - PointsInTrick(true);
    auto throwOff = [&](int rank) { return ThrowOffPointCard(seat, rank, true); };
    if (n == 1 || n == 2)
        return throwOff(kRankJack) || throwOff(kRankQueen) || throwOff(kRankKing) || DiscardByProbability(seat);
    if (n == 3)
        return throwOff(kRankQueen) || throwOff(kRankKing) || DiscardByProbability(seat);
    if (n == 4)
        return throwOff(kRankKing) || DiscardByProbability(seat);
    if (n >= 5 && n <= 10)
        return DiscardByProbability(seat);
    if (n == 11)
        return throwOff(kRankAce);
    // Reached when n is above 11, which no card can bring, or when the trick already holds enough.
    // It discards only if no points were needed to begin with.
    return needed <= 0 && DiscardByProbability(seat);
}

// ---- Smearing ----

bool StrategyCore::SmearToPartner(int seat) {
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int ten = CardOfRank(suit, kRankTen);
        if (IsSideSuit(suit) && SeatHoldsCard(seat, ten) && SeatHoldsCard(seat, AceOf(suit)) &&
            HigherCardsOut(seat, ten) > 0)
            return PlayCardIfHeld(seat, ten, kSmearReason);
    }
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] == 0 || record.suitRecords[suit][kStanding] <= 1 ||
            record.suitRecords[suit][kStandingPoints] < 1)
            continue;
        const int last = LastIndexOfGroup(seat, suit);
        const int highest = CardAt(seat, last);
        // An ace goes only if it is free to give; otherwise the card below it goes, and a lone ace
        // leaves the suit out.
        if (RankCodeOf(highest) != kRankAce || CardFreeToGive(seat, highest))
            return PlayCard(seat, last, kHighestReason);
        if (record.groupCounts[suit] > 1)
            return PlayCard(seat, last - 1, kSecondHighestReason);
    }
    return false;
}

bool StrategyCore::ChooseBySuitCounts(int seat, bool flag) {
    const SeatRecord& record = block_.seats[seat];
    Candidates offered;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] == 0)
            continue;
        const int16_t* words = record.suitRecords[suit];
        if (words[kLeadStanding] == 0 ||
            (record.groupCounts[suit] == 1 && words[kStanding] == 0 && words[kLeadStanding] == 1))
            offered.Add(suit, LastIndexOfGroup(seat, suit));
    }
    const Candidates chosen = flag ? PairsFirst(record.hand, offered) : offered;
    return PickHighestCard(seat, chosen.count, chosen.groups, chosen.indices);
}

// Unlike ChooseBySuitCounts it ignores the standing records, so every side suit held is offered
// with its highest card.
bool StrategyCore::ChooseBySuitCounts2(int seat, bool flag) {
    const SeatRecord& record = block_.seats[seat];
    Candidates offered;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (IsSideSuit(suit) && record.groupCounts[suit] > 0)
            offered.Add(suit, LastIndexOfGroup(seat, suit));
    const Candidates chosen = flag ? PairsFirst(record.hand, offered) : offered;
    return PickHighestCard(seat, chosen.count, chosen.groups, chosen.indices);
}

// Both choosers run with pairs preferred and then without. The looser one comes last and needs a
// doubled deck.
bool StrategyCore::TrySmearStrategies(int seat) {
    if (ChooseBySuitCounts(seat, true) || ChooseBySuitCounts(seat, false) || SmearToPartner(seat))
        return true;
    return CardsAreDoubled() && (ChooseBySuitCounts2(seat, true) || ChooseBySuitCounts2(seat, false));
}

bool StrategyCore::TryDiscardStrategies(int seat) {
    int opponents = 0;
    // The count is stored first, because the call also writes opponents and the comparison needs
    // the written value. If all opponents are likely out of trumps, smearing goes before
    // discarding.
    const int likelyVoid = CountLikelyVoidOpponents(seat, kTrumpGroup, opponents);
    if (likelyVoid == opponents)
        return TrySmearStrategies(seat) || DiscardByProbability(seat);
    return DiscardByProbability(seat) || TrySmearStrategies(seat);
}
