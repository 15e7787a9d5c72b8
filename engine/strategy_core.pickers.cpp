// Card pickers: every rule ends by naming one card of the seat's hand. A
// picker turns a decision such as "the highest card of the group" or "a low
// card from a suit without ace" into a hand place and a ChoiceReason.

#include <algorithm>

#include "engine/strategy_core.h"
#include "engine/styles.h"

namespace {

// Reasons of the pickers.
constexpr int kHighestReason = 1;
constexpr int kSecondHighestReason = 2;
constexpr int kLowTrumpSuitCardReason = 3;
constexpr int kLowJackReason = 4;
constexpr int kTrumpTenReason = 5;
constexpr int kSpadeJackReason = 6;
constexpr int kTrumpAceReason = 7;
constexpr int kDiamondQueenReason = 8;
// Shared by PlayCardOfGroup and PlayLowTrump, so this reason alone does not tell which picker or
// which step chose the card.
constexpr int kLowestReason = 9;
constexpr int kSingleAceReason = 10;
constexpr int kPickLowestReason = 11;
constexpr int kPickHighestReason = 12;
constexpr int kLowSideReason = 13;
constexpr int kLowestSideReason = 14;
constexpr int kEndgameReason = 21;
constexpr int kUnmarkedReason = 23;
constexpr int kStyleReason = 24;
constexpr int kKeepFoxReason = 33;
constexpr int kHeldCardReason = 35;
constexpr int kBestLowSideReason = 58;

// Both jacks come out as 3 in PlayRank: 11 & 7 and 19 & 7. The same rank of another suit lies a
// multiple of eight away.
constexpr int kHeartJack = 12;
constexpr int kSpadeJack = 20;

// The rank in the order seven, eight, nine, jack, queen, king, ten, ace.
int PlayRank(int card) { return (card - 1) & 7; }

// The kinds in which the plain cards of a trump suit are trumps, among the four-player games.
bool HasPlainTrumpSuit(GameKind kind) {
    // In kinds not listed here PlayCardOfGroup skips its whole ladder of trump choices and plays
    // the lowest trump.
    switch (KindOf(kind)) {
    case kNormalGame: case kSuitSolo: case kSuitJacksSolo: case kSuitQueensSolo: case kMarriage:
    case kSisterGameKind:
        return true;
    default: return false;
    }
}

}  // namespace

// ---- Helpers ----

bool StrategyCore::IsSideSuit(int suit) const {
    // The trump suit is shut out only in kinds that have one; otherwise a value left in trumpSuit
    // has no effect and all four suits are side suits.
    return suit >= kDiamonds && suit <= kClubs && !(KindHasTrumpSuit(block_.gameKind) && suit == block_.trumpSuit);
}

// Gives the lowest card of the suit, as a group lies in rising order in the hand. On failure the
// card is kNoCard. The place is -1 when the suit is trump, empty or out of range, so callers test
// the card before using the place.
int StrategyCore::FirstSideCard(int seat, int suit, int& index) const {
    index = -1;
    if (!IsSeat(seat) || !IsSideSuit(suit) || block_.seats[seat].groupCounts[suit] <= 0)
        return kNoCard;
    index = FirstIndexOfGroup(seat, suit);
    return index >= 0 && index < kHandPlaces ? block_.seats[seat].hand[index] : kNoCard;
}

template <class Test>
bool StrategyCore::PlayFirstSideCardByRank(int seat, int lowRank, int highRank, int reason, Test test) {
    // Rank is the outer loop, so the lowest rank over all suits goes first, and among equal ranks
    // the suit nearest to diamonds.
    for (int rank = lowRank; rank <= highRank; ++rank) {
        for (int suit = kDiamonds; suit <= kClubs; ++suit) {
            int index;
            // Only the first card of a suit is ever offered. A suit whose first card fails the
            // test or lies outside the rank range is passed over, whatever stands behind it.
            const int card = FirstSideCard(seat, suit, index);
            if (card != kNoCard && RankCodeOf(card) == rank && test(suit, card))
                return PlayCard(seat, index, reason);
        }
    }
    return false;
}

// ---- Group pickers ----

bool StrategyCore::PlayHighestOfGroup(int seat, int group) {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return false;
    // An empty group would name another group's card.
    if (block_.seats[seat].groupCounts[group] < 1)
        return false;
    // The group's places run from low to high, so its last place holds the highest card.
    return PlayCard(seat, LastIndexOfGroup(seat, group), kHighestReason);
}

bool StrategyCore::PlaySecondHighestOfGroup(int seat, int group) {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return false;
    if (block_.seats[seat].groupCounts[group] < 2)
        return false;
    // At least two cards were checked above; with a single card the place before the last would
    // belong to another group.
    return PlayCard(seat, LastIndexOfGroup(seat, group) - 1, kSecondHighestReason);
}

bool StrategyCore::PlayCardOfGroup(int seat, int group) {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return false;
    const SeatRecord& record = block_.seats[seat];
    // Anything that is not a side suit, the trump suit's own number included, is handled as the
    // trump group below.
    if (group != kTrumpGroup && IsSideSuit(group)) {
        if (record.groupCounts[group] <= 0)
            return false;
        return PlayCard(seat, FirstIndexOfGroup(seat, group), kLowestReason);
    }
    const int count = record.groupCounts[kTrumpGroup];
    if (count <= 0)
        return false;
    const int first = FirstIndexOfGroup(seat, kTrumpGroup);
    const int last = first + count - 1;
    const int lowest = record.hand[first];

    if (PlayerCount() == 3) {
        // A cheaper trump that is worth as much in play goes first.
        const bool nullGame = (block_.gameKind & 4) != 0;
        // Walks up from the lowest trump while the same number of higher cards is out. Such cards
        // are equally strong in play, so the first one worth fewer points is played in place of
        // the lowest.
        if (!nullGame && count > 1) {
            const int lowestOut = HigherCardsOut(seat, lowest);
            for (int i = first + 1; i <= last; ++i) {
                const int card = record.hand[i];
                const int out = HigherCardsOut(seat, card);
                if (out == lowestOut) {
                    if (CardPoints(card) < CardPoints(lowest))
                        return PlayCard(seat, i, kLowestReason);
                    continue;
                }
                // One step further is allowed: when a single card beats the lowest and none beats
                // this one, the cheaper card goes, for example a jack worth 2 instead of a ten
                // worth 10. The top trump is exempt and stays in hand.
                if (lowestOut == 1 && out == 0 && i != last && CardPoints(card) < CardPoints(lowest))
                    return PlayCard(seat, i, kLowestReason);
                break;
            }
        }
        return PlayCard(seat, first, kLowestReason);
    }
    if (!HasPlainTrumpSuit(block_.gameKind))
        return PlayCard(seat, first, kLowestReason);

    // A plain card of the trump suit from seven to king goes at once. The steps below therefore
    // deal with a lowest trump that is a ten, an ace or of a rank that is trump by itself.
    const int lowestRank = RankCodeOf(lowest);
    if (!TrumpRanksOfKind(block_.gameKind).Contains(lowestRank) && lowestRank >= kRankSeven &&
        lowestRank <= kRankKing)
        return PlayCard(seat, first, kLowTrumpSuitCardReason);

    auto holds = [&](int card) { return std::find(record.hand + first, record.hand + last + 1, card) != record.hand + last + 1; };
    // The lowest place holding one of the cards whose play is safe, or -1.
    auto firstSafe = [&](auto matches) {
        // TrumpChoiceIsSafe takes the start of the group and the offset within it, not the hand
        // place, hence i - first. PlayCard gets the place itself.
        for (int i = first; i <= last; ++i)
            if (matches(int(record.hand[i])) && TrumpChoiceIsSafe(seat, kTrumpGroup, first, i - first))
                return i;
        return -1;
    };
    // Opens the steps with jacks and the diamond queen. When it is false, only the steps for ten
    // and ace and the final fallback remain.
    const bool big = CardsOfGroupInDeck(kTrumpGroup, block_.trumpSuit, block_.gameKind) > HighTrickPoints();
    if (big && (holds(kDiamondJack) || holds(kHeartJack))) {
        const int i = firstSafe([](int card) { return card == kDiamondJack || card == kHeartJack; });
        if (i >= 0)
            return PlayCard(seat, i, kLowJackReason);
    }
    // With at most four trumps and no control expected, the ten goes before the spade jack is
    // considered. In the other cases the spade jack is tried first and the ten follows right
    // after.
    if (lowestRank == kRankTen && !ExpectTrumpControl() && count <= 4)
        return PlayCard(seat, first, kTrumpTenReason);
    if (big && holds(kSpadeJack)) {
        const int i = firstSafe([](int card) { return card == kSpadeJack; });
        if (i >= 0)
            return PlayCard(seat, i, kSpadeJackReason);
    }
    if (lowestRank == kRankTen)
        return PlayCard(seat, first, kTrumpTenReason);
    // Where a caught fox scores nothing the ace may go early, but only if the choice is safe.
    // Where it does score, the last step tries to spare it.
    if (!ScoresFoxCaught() && lowestRank == kRankAce && TrumpChoiceIsSafe(seat, kTrumpGroup, first, 0))
        return PlayCard(seat, first, kTrumpAceReason);
    if (big) {
        // Asks for both club jacks, so that one stays in hand after the play.
        if (std::count(record.hand + first, record.hand + last + 1, kClubJack) == 2) {
            const int i = firstSafe([](int card) { return card == kClubJack; });
            if (i >= 0)
                return PlayCard(seat, i, kLowestReason);
        }
        if (holds(kDiamondQueen)) {
            const int i = firstSafe([](int card) { return card == kDiamondQueen; });
            if (i >= 0)
                return PlayCard(seat, i, kDiamondQueenReason);
        }
    }
    // If the search finds no trump to go instead, the final line plays the lowest one after all.
    if (ScoresFoxCaught() && lowestRank == kRankAce) {
        // Keep the fox: a trump that can be beaten anyway goes instead.
        for (int i = first; i <= last; ++i)
            if (record.hand[i] != kDiamondAce && HigherCardsOut(seat, record.hand[i]) > 0)
                return PlayCard(seat, i, kKeepFoxReason);
    }
    return PlayCard(seat, first, kLowestReason);
}

// Plays the lowest trump that is neither ten nor ace, the heart ten included where it is a trump.
// If the seat holds only such trumps, or none, it returns false and the caller has to choose
// otherwise.
bool StrategyCore::PlayLowTrump(int seat) {
    if (!IsSeat(seat))
        return false;
    const SeatRecord& record = block_.seats[seat];
    const int first = FirstIndexOfGroup(seat, kTrumpGroup);
    for (int i = first; i < first + record.groupCounts[kTrumpGroup] && i < kHandPlaces; ++i) {
        const int rank = RankCodeOf(record.hand[i]);
        if (rank != kRankTen && rank != kRankAce)
            return PlayCard(seat, i, kLowestReason);
    }
    return false;
}

bool StrategyCore::PlaySingleSideAce(int seat) {
    if (!IsSeat(seat))
        return false;
    // The suits are searched from diamonds up, so a lone king in diamonds ends the search with
    // false even if a lone ace of spades follows.
    for (int group = kDiamonds; group <= kClubs; ++group) {
        if (block_.seats[seat].groupCounts[group] != 1)
            continue;
        // Only the first single card counts, and only when it is an ace.
        const int index = FirstIndexOfGroup(seat, group);
        if (RankCodeOf(block_.seats[seat].hand[index]) != kRankAce)
            return false;
        return PlayCard(seat, index, kSingleAceReason);
    }
    return false;
}

// ---- Picking among candidates ----

namespace {

// The first candidate of the best rank by the comparison; -1 when none holds a card.
template <class Better>
int BestCandidate(const uint8_t* hand, int count, const int* indices, Better better) {
    int best = -1;
    for (int i = 0; i < count; ++i) {
        const int index = indices[i];
        // Unusable places are skipped rather than ending the search, so a list may contain -1 or
        // empty places.
        if (index < 0 || index >= kHandPlaces || !IsCard(hand[index]))
            continue;
        // The comparison is strict, so the first listed of equal ranks stays. Suit and trump do
        // not count: of heart jack and spade jack the one listed first wins.
        if (best < 0 || better(PlayRank(hand[index]), PlayRank(hand[best])))
            best = index;
    }
    return best;
}

}  // namespace

bool StrategyCore::PickLowestCard(int seat, int count, const int* /*groups*/, const int* indices) {
    if (!IsSeat(seat) || count < 1 || indices == nullptr)
        return false;
    // Needs a list of hand places; the groups passed along have no influence on the choice.
    const int best = BestCandidate(block_.seats[seat].hand, count, indices, [](int a, int b) { return a < b; });
    return best >= 0 && PlayCard(seat, best, kPickLowestReason);
}

bool StrategyCore::PickHighestCard(int seat, int count, const int* /*groups*/, const int* indices) {
    if (!IsSeat(seat) || count < 1 || indices == nullptr)
        return false;
    const int best = BestCandidate(block_.seats[seat].hand, count, indices, [](int a, int b) { return a > b; });
    return best >= 0 && PlayCard(seat, best, kPickHighestReason);
}

bool StrategyCore::PlayHeldCard(int seat, int card) { return PlayCardIfHeld(seat, card, kHeldCardReason); }

// ---- Low side cards ----

bool StrategyCore::PlayLowSideCard(int seat) {
    // The range ends at the king. A seat whose side suits all start higher gets false, where
    // PlayLowestSideCard would go on to ten and ace.
    return PlayFirstSideCardByRank(seat, LowestRankCode(), kRankKing, kLowSideReason,
                                   [](int, int) { return true; });
}

bool StrategyCore::PlayLowestSideCard(int seat) {
    // Aces are searched in a second pass, so one goes only when no side suit starts with a lower
    // card.
    if (PlayFirstSideCardByRank(seat, LowestRankCode(), kRankTen, kLowestSideReason, [](int, int) { return true; }))
        return true;
    return PlayFirstSideCardByRank(seat, kRankAce, kRankAce, kLowestSideReason, [](int, int) { return true; });
}

bool StrategyCore::PlayLowestPlayableSideCard(int seat) {
    // The same order as PlayLowestSideCard with the rules of the trick added. If the first card of
    // a suit may not be played, the suit drops out.
    const auto playable = [&](int, int card) { return CanPlayCard(seat, card); };
    return PlayFirstSideCardByRank(seat, LowestRankCode(), kRankTen, kLowestSideReason, playable) ||
           PlayFirstSideCardByRank(seat, kRankAce, kRankAce, kLowestSideReason, playable);
}

bool StrategyCore::PlayFromEndgame(int seat) {
    if (!IsSeat(seat))
        return false;
    // Suits topped below the ten.
    auto lowSuit = [&](int suit) {
        // Reading the last place is sound only for a suit with cards. The search calls this test
        // after it has found a first card, so that holds.
        const int top = block_.seats[seat].hand[LastIndexOfGroup(seat, suit)];
        return RankCodeOf(top) != kRankTen && RankCodeOf(top) != kRankAce;
    };
    // In the endgame a seat of style above 5 first leaves out suits for which OpponentsBelowMark
    // holds at 60. If that leaves nothing, the search below takes them in again.
    if (SeatStyle(seat) > 5 && block_.trickNumber >= EndgameTrick() &&
        PlayFirstSideCardByRank(seat, LowestRankCode(), kRankKing, kEndgameReason, [&](int suit, int) {
            return lowSuit(suit) && !OpponentsBelowMark(suit, 60);
        }))
        return true;
    return PlayFirstSideCardByRank(seat, LowestRankCode(), kRankKing, kEndgameReason,
                                   [&](int suit, int) { return lowSuit(suit); });
}

bool StrategyCore::PlayLowSideCardUnmarked(int seat) {
    if (!IsSeat(seat))
        return false;
    // Holds the seat's aces by suit. Only suits without an own ace pass, so a low card beside an
    // ace is not offered and the result may be false.
    const int16_t aces = block_.seats[seat].rankMasks[RecordRankIndex(kRankAce)];
    return PlayFirstSideCardByRank(seat, LowestRankCode(), kRankKing, kUnmarkedReason,
                                   [&](int suit, int) { return CopiesInMask(aces, suit) == 0; });
}

// In a suit of two the low card guards a top card whose twin is still out.
bool StrategyCore::LowCardGuardsTop(int seat, int suit) const {
    const SeatRecord& record = block_.seats[seat];
    if (record.groupCounts[suit] != 2)
        return false;
    // With exactly two cards the last place is the top card. It must be beaten by nothing still
    // out, and its twin must not have been seen.
    const int upper = record.hand[LastIndexOfGroup(seat, suit)];
    return HigherCardsOut(seat, upper) == 0 && !IsCardSeen(upper, false);
}

bool StrategyCore::PlayFromSortedSides(int seat) {
    if (!IsSeat(seat) || SeatStyle(seat) <= 10)
        return false;
    const SeatRecord& record = block_.seats[seat];
    // The first pass spares the low cards that guard a top card; the last pass below gives them up
    // when nothing else was found.
    if (PlayFirstSideCardByRank(seat, LowestRankCode(), kRankKing, kStyleReason,
                                [&](int suit, int) { return !LowCardGuardsTop(seat, suit); }))
        return true;
    // Beside an ace, in a long suit or one whose other aces were shown.
    auto acesShown = [&](int suit) {
        for (int other = 0; other < kSeatCount; ++other)
            if (other != seat && SeatShowsAcesInMeatless(other) && block_.seats[other].conventions.aceShown[suit] != 0)
                return true;
        return false;
    };
    const int16_t aces = record.rankMasks[RecordRankIndex(kRankAce)];
    // Reaches up to the ten, unlike the passes around it. The suit must contain an own ace and
    // either hold three cards or more or have had its ace shown by another seat.
    if (PlayFirstSideCardByRank(seat, LowestRankCode(), kRankTen, kStyleReason, [&](int suit, int) {
            return CopiesInMask(aces, suit) > 0 && (record.groupCounts[suit] > 2 || acesShown(suit));
        }))
        return true;
    return PlayFirstSideCardByRank(seat, LowestRankCode(), kRankKing, kStyleReason, [](int, int) { return true; });
}

bool StrategyCore::LeadLowSideCardByStyle(int seat) {
    if (!IsSeat(seat))
        return false;
    if (SeatStyle(seat) > 5) {
        // Without doubled cards there is no twin to guard against, so every suit passes and the
        // first search already covers all low cards.
        auto guardsTop = [&](int suit) { return CardsAreDoubled() && LowCardGuardsTop(seat, suit); };
        if (PlayFirstSideCardByRank(seat, LowestRankCode(), kRankKing, kStyleReason,
                                    [&](int suit, int) { return !guardsTop(suit); }))
            return true;
    }
    return PlayFirstSideCardByRank(seat, LowestRankCode(), kRankKing, kStyleReason, [](int, int) { return true; });
}

bool StrategyCore::ChooseWithStyle(int seat) {
    if (!IsSeat(seat))
        return false;
    const SeatRecord& record = block_.seats[seat];
    // Ranks whose diamond card is a trump are not side ranks of this game.
    auto sideRank = [&](int rank) { return !IsTrump(CardOfRank(kDiamonds, rank)); };
    auto standing = [&](int suit) { return int(record.suitRecords[suit][kStanding]); };
    // A suit that will not run: no standing card, or fewer than its cards.
    auto loses = [&](int suit) {
        const int count = record.groupCounts[suit];
        // Three cards with two standing lose, while a single standing card does not. A suit in
        // which every card stands is left for the later look.
        return standing(suit) == 0 || (count > 1 && standing(suit) < count);
    };
    // With markTens a suit led by a ten is only noted for the second look.
    auto firstLosing = [&](int lowRank, int highRank, bool markTens, bool& tenMarked) {
        for (int rank = lowRank; rank <= highRank; ++rank) {
            if (!sideRank(rank))
                continue;
            for (int suit = kDiamonds; suit <= kClubs; ++suit) {
                int index;
                const int card = FirstSideCard(seat, suit, index);
                if (card == kNoCard || RankCodeOf(card) != rank)
                    continue;
                // A ten is put aside here even if its suit loses, so that lower cards of the other
                // suits come first. The flag tells the caller that a second look is worthwhile.
                if (rank == kRankTen && markTens) {
                    tenMarked = true;
                    continue;
                }
                if (loses(suit))
                    return index;
            }
        }
        return -1;
    };

    bool tenMarked = false;
    // In this branch a losing low card goes first. If there is none and no ten was noted, the
    // method gives up and leaves the choice to its caller.
    if (GameFamily() != 1 && SeatStyle(seat) > 5) {
        const int index = firstLosing(kRankSeven, kRankTen, true, tenMarked);
        if (index >= 0)
            return PlayCard(seat, index, kStyleReason);
        if (!tenMarked)
            return false;
        for (int suit = kDiamonds; suit <= kClubs; ++suit) {
            int i;
            const int card = FirstSideCard(seat, suit, i);
            // The suit must stand in full with no card of it outstanding, so no other seat can
            // follow suit. Only a first card worth no points is led.
            if (card != kNoCard && sideRank(RankCodeOf(card)) && standing(suit) == record.groupCounts[suit] &&
                CardPoints(card) == 0 && CardsOfGroupOutstanding(suit) == 0)
                return PlayCard(seat, i, kStyleReason);
        }
        // As the last resort a ten goes from a suit without any standing card.
        for (int suit = kDiamonds; suit <= kClubs; ++suit) {
            int i;
            const int card = FirstSideCard(seat, suit, i);
            if (card != kNoCard && RankCodeOf(card) == kRankTen && sideRank(kRankTen) && standing(suit) == 0)
                return PlayCard(seat, i, kStyleReason);
        }
        return false;
    }
    // The other seats search from the lowest rank of the deck and treat a ten like any other card,
    // so a losing suit led by a ten can be chosen at once.
    const int index = firstLosing(LowestRankCode(), kRankTen, false, tenMarked);
    return index >= 0 && PlayCard(seat, index, kStyleReason);
}

bool StrategyCore::PlayBestLowSide(int seat) {
    if (!IsSeat(seat))
        return false;
    const SeatRecord& record = block_.seats[seat];
    // The hand is filled from the front and empty places are 0, so the first 0 gives the number of
    // cards.
    const int held = int(std::find(record.hand, record.hand + kHandPlaces, 0) - record.hand);
    // A card that is no top card, or whose twin has gone, costs nothing to give.
    for (int rank = kRankKing; rank >= LowestRankCode(); --rank) {
        for (int i = 0; i < held; ++i) {
            const int card = record.hand[i];
            if (IsTrump(card) || RankCodeOf(card) != rank)
                continue;
            // A card is held back only if nothing out beats it and its twin is still unseen. In a
            // deck without doubled cards the first side card found passes.
            if (HigherCardsOut(seat, card) != 0 || IsCardSeen(card, false) || !CardsAreDoubled())
                return PlayCard(seat, i, kBestLowSideReason);
        }
    }
    // Reached when each low side card was held back above; now the highest of them goes all the
    // same. False means that no side card from the king down is in hand.
    for (int rank = kRankKing; rank >= LowestRankCode(); --rank)
        for (int i = 0; i < held; ++i)
            if (!IsTrump(record.hand[i]) && RankCodeOf(record.hand[i]) == rank)
                return PlayCard(seat, i, kBestLowSideReason);
    return false;
}
