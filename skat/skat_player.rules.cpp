// The card-play rules the Skat level puts in place of the shared ones.

#include <algorithm>

#include "skat/skat_player.h"

namespace {

constexpr int kChancesReason = 15;
constexpr int kTopTrumpReason = 27;
constexpr int kLeadTrumpReason = 29;
constexpr int kHeartJack = 12;
constexpr float kNoWeight = 0.0001f;

}  // namespace

int SkatStrategy5::SwapEquivalentCard(int seat, int card, int winningCard) {
    if (Family() == kSkatNull || IsRamsch() || !IsSeat(seat))
        return -1;
    if (!IsTrump(card) || !IsTrump(winningCard) || !CardBeats(winningCard, card))
        return -1;
    const SeatRecord& record = block_.seats[seat];
    const int first = FirstIndexOfGroup(seat, kTrumpGroup);
    const int trumps = record.groupCounts[kTrumpGroup];
    int place = -1;
    for (int i = 0; i < trumps; ++i)
        if (record.hand[first + i] == card)
            place = i;
    // Only a trump of the lower half gives way to the one above it.
    if (place < 0 || place >= trumps - place - 1)
        return -1;
    const int next = record.hand[first + place + 1];
    // Everything between the two has been seen: they are worth the same.
    const int below = NextLowerCard(next);
    if (below == -1 || HighestUnplayedOfGroup(below) != card)
        return -1;
    if (CardBeats(winningCard, next) || CardPoints(next) > CardPoints(card) + 1)
        return -1;
    return next;
}

bool SkatStrategy5::ChooseWithChances(int seat, bool flag) {
    const SeatRecord& record = block_.seats[seat];
    const int partner = live_.view.partners[0];
    float weights[4] = {};
    bool tops[4] = {};
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] == 0)
            continue;
        const bool top = TopCardOfGroupWins(suit);
        tops[suit] = top;
        if (!top && (flag || OpponentsBelowMark(suit, 70)))
            continue;
        const int out = CardsOfGroupOutstanding(suit);
        int holders = 0;
        bool anyOpponent = false;
        bool all = CountHoldersOfGroup(holders, anyOpponent, suit);
        if (!all) {
            if (flag) {
                const bool ruff = IsSeat(partner) && TrickPosition(partner) == 3 &&
                                  Above(HoldingMark(partner, suit), 60, 65, 70, 75) &&
                                  Below(HoldingMark(partner, kTrumpGroup), 45, 40, 40, 35);
                if (holders != -1 || (out < 3 && !ruff))
                    continue;
            }
            holders = 3;
        }
        // The other seats that may still hold the suit.
        const int others = holders - 1;
        if (!all)
            all = OpponentsBelowMark(suit, 55);
        const bool fit = out > others || (all && out > 0 && others == 2) || (out >= 2 && others == 3) ||
                         (block_.trickNumber > 5 && all && out == 1 && seat != block_.declarer);
        float w = 0.0f;
        if (!top) {
            w = float(out) / 200.0f;
        } else if (fit && others > 0) {
            // With no other holder left the suit has no share to weigh.
            w = float(out) / float(PlayerCount() - 1) * (3.0f / float(others));
            if (record.groupCounts[suit] == 1)
                w += 2.0f;
            const bool guarded = SeatHoldsCard(seat, AceOf(suit)) || SeatHoldsCard(seat, CardOfRank(suit, kRankTen));
            if (!flag && !all && Family() == kSkatSuitGame && guarded && partner == NextSeat(seat))
                w = 0.0f;
        }
        weights[suit] = w;
    }
    int best = -1;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (best < 0 || weights[suit] > weights[best])
            best = suit;
    if (weights[best] > 0.0f && Above(100.0f * weights[best], 60, 60, 60, 60))
        return PlayCard(seat, LastIndexOfGroup(seat, best), kChancesReason);
    int below = -1;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (weights[suit] < 1.0f && (below < 0 || weights[suit] > weights[below]))
            below = suit;
    if (below >= 0 && weights[below] > kNoWeight) {
        const int index = tops[below] ? LastIndexOfGroup(seat, below) : FirstIndexOfGroup(seat, below);
        return PlayCard(seat, index, kChancesReason);
    }
    if (ActingStyleAbove15())
        return false;
    return StrategyCore::ChooseWithChances(seat, flag);
}

bool SkatStrategy5::LeadTrump(int seat, bool high) {
    const int suit = block_.trumpSuit;
    if (Family() == kSkatSuitGame && suit >= kDiamonds && suit <= kClubs && IsSeat(seat)) {
        int start = high ? kRankAce : kRankKing;
        const int jacksSeen = CountCommonBits(block_.seenMasks[kRankJack], 255) + SeatCardsOfRank(seat, kRankJack);
        if (CardsOfGroupOutstanding(kTrumpGroup) <= 1 && TrickPosition(seat) == 2 && jacksSeen != 4) {
            const int trumps = block_.seats[seat].groupCounts[kTrumpGroup];
            const bool aceAndTen = SeatHoldsCard(seat, AceOf(suit)) && SeatHoldsCard(seat, CardOfRank(suit, kRankTen));
            if (trumps > 3 || (trumps > 2 && !aceAndTen))
                start = kRankKing;
        }
        // The plain trumps from the start down, strongest first.
        constexpr int kDescending[] = {kRankAce, kRankTen, kRankKing, kRankQueen, kRankNine, kRankEight, kRankSeven};
        const int* from = std::find(std::begin(kDescending), std::end(kDescending), start);
        for (const int* rank = from; rank != std::end(kDescending); ++rank)
            if (PlayCardIfHeld(seat, CardOfRank(suit, *rank), kLeadTrumpReason))
                return true;
    }
    return PlayCardOfGroup(seat, kTrumpGroup);
}

bool SkatStrategy5::TopTrumpScore(int seat, bool /*flag*/, bool low) {
    if (Family() != kSkatSuitGame || !IsSeat(seat))
        return false;
    const bool diamond = SeatHoldsCard(seat, kDiamondJack), heart = SeatHoldsCard(seat, kHeartJack);
    if (!diamond && !heart)
        return false;
    const int card = diamond && heart ? (low ? kDiamondJack : kHeartJack) : diamond ? kDiamondJack : kHeartJack;
    return PlayCardIfHeld(seat, card, kTopTrumpReason);
}

int SkatStrategy5::SeatCardsOfRank(int seat, int rank) const {
    int n = 0;
    for (uint8_t card : block_.seats[seat].hand)
        n += IsCard(card) && RankCodeOf(card) == rank ? 1 : 0;
    return n;
}
