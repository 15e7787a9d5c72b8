/*
 * Prices a declared Skat game, then turns the finished game into the number entered.
 * ValueOfDeclaration weighs null against the trump game, whose levels come from announcements and
 * matadors and are multiplied by a base value. FinalGameValue gets that base back by division,
 * adds the levels gained in play and decides who won; EnteredGameValue then applies the bid and
 * doubles a loss. No state is shared, so results must be passed on in this order, with the same
 * flags and rules throughout.
 */
#include "skat/skat_value.h"

#include <algorithm>

#include "skat/skat_cards.h"

namespace {

bool Holds(const SkatHandRecord& hand, int card) {
    return std::find(std::begin(hand.places), std::end(hand.places), card) != std::end(hand.places);
}

// Suits 0 to 3 (diamonds, hearts, spades, clubs) give 9 to 12; a number outside that range gives
// 17.
int SuitBaseValue(int trumpSuit) {
    return trumpSuit >= 0 && trumpSuit <= 3 ? 9 + trumpSuit : 17;
}

// The starting levels of the announcements: hand 1, Schneider announced 2
// (made and announced), Schwarz announced 2 more.
int AnnouncedLevels(int flags) {
    return ((flags & kFlagHand) != 0 ? 1 : 0) + ((flags & kFlagSchneider) != 0 ? 2 : 0) +
           ((flags & kFlagSchwarz) != 0 ? 2 : 0);
}

SkatGameValue ValueOfTrumpGame(const SkatHandRecord& hand, int flags, int trumpSuit, const SkatValueRules& rules,
                               int estimateStyle) {
    SkatGameValue v;
    v.flags = flags;
    v.levels = AnnouncedLevels(flags);
    v.matadors = CountMatadorsWithGame(hand, flags, trumpSuit);
    if (estimateStyle != 0)
        v.matadors = EstimateMatadorsForBid(hand, flags, estimateStyle, v.matadors);
    v.levels += v.matadors;
    const bool ouvert = (flags & kFlagOuvert) != 0;
    if ((flags & kFlagGrand) != 0) {
        if (ouvert) {
            // At 24 ouvert counts as one more level; at the other settings the higher base value
            // stands for it.
            if (rules.grandOuvertValue == 24)
                ++v.levels;
            v.value = rules.grandOuvertValue * v.levels;
        } else {
            v.value = v.levels * (rules.grandBase24 ? 24 : 20);
        }
    } else {
        if (ouvert)
            ++v.levels;
        v.value = v.levels * SuitBaseValue(trumpSuit);
    }
    return v;
}

}  // namespace

int CountMatadorsWithGame(const SkatHandRecord& hand, int flags, int trumpSuit) {
    const bool grand = (flags & kFlagGrand) != 0;
    if (!grand && (flags & kFlagSuit) == 0)
        return 0;
    // The trumps from the top: the jacks, clubs down, then a suit game's
    // ace, ten, king, queen, nine, eight and seven.
    int order[11];
    int n = 0;
    for (int suit = 3; suit >= 0; --suit)
        order[n++] = AnalysisJackOf(suit);
    if (!grand && trumpSuit >= 0 && trumpSuit <= 3)
        for (int low = kAnalysisAce; low >= 1; --low)
            order[n++] = trumpSuit * 8 + low;
    // The top jack decides between with and without, and the run lasts while the next trumps agree
    // with it. The heart jack alone in a grand: two jacks missing, the third held, so the count is
    // 2 and the result 3.
    const bool with = Holds(hand, order[0]);
    int count = 0;
    while (count < n && Holds(hand, order[count]) == with)
        ++count;
    return count + 1;
}

int EstimateMatadorsForBid(const SkatHandRecord& hand, int flags, int engineStyle, int m) {
    const int cards = int(std::count_if(std::begin(hand.places), std::end(hand.places), [](uint8_t c) { return c != 0; }));
    // Levels repeat every five codes: 4, 9 and 14 are all level 4.
    const int level = (engineStyle - 1) % 5 + 1;
    if (cards > 10 || level == 1 || hand.jacks >= 2 || (flags & kFlagSuit) == 0)
        return m;
    if (hand.trumpCount <= 4)
        return 2;
    constexpr int kJacksAboveDiamonds = 2 | 4 | 8;
    if ((hand.jackMask & kJacksAboveDiamonds) != 0 || hand.trumpCount >= 7)
        return m;
    // Here the three upper jacks are missing, so m is at least 4 and taking off 2 still leaves a
    // matador and the game level.
    if (engineStyle <= 10)
        return level == 4 ? m - 2 : level == 2 || level == 3 ? m - 1 : m;
    if (level == 2 || level == 3)
        return hand.jacks == 0 || hand.aces < 3 || hand.tens == 0 ? m - 1 : m;
    return level == 4 ? m - 1 : m;
}

int NullGameValue(int nullVariant) {
    switch (nullVariant) {
    case kNullHand: return 35;
    case kNullOuvert: return 46;
    case kNullOuvertHand: return 59;
    default: return 23;
    }
}

SkatGameValue ValueOfDeclaration(const SkatHandRecord& hand, int flags, int nullVariant, int trumpSuit,
                                 const SkatValueRules& rules, int estimateStyle) {
    const bool null = (flags & (kFlagNull | kFlagNullPlayable)) != 0;
    const bool trump = (flags & (kFlagSuit | kFlagGrand)) != 0;
    SkatGameValue nullValue;
    if (null) {
        nullValue.value = NullGameValue(nullVariant);
        // The trump flags are cleared so that the result's flags tell the caller which game was
        // valued.
        nullValue.flags = flags & ~(kFlagSuit | kFlagGrand);
    }
    if (!trump)
        return null ? nullValue : SkatGameValue{.flags = flags};
    const SkatGameValue trumpValue =
        ValueOfTrumpGame(hand, flags & ~(kFlagNull | kFlagNullPlayable), trumpSuit, rules, estimateStyle);
    return null && nullValue.value > trumpValue.value ? nullValue : trumpValue;
}

SkatFinalValue FinalGameValue(const SkatGameValue& dealt, int flags, const SkatPlayResult& play,
                              const SkatValueRules& rules) {
    SkatFinalValue f;
    f.levels = dealt.levels;
    // Exact, because a trump value is built as levels times base. A null has levels 0, hence the
    // guard.
    f.base = dealt.levels != 0 ? dealt.value / dealt.levels : 0;
    f.won = true;
    const int schneider = rules.SchneiderPoints();
    if (!play.declarerTookTrick) {
        f.levels += 2;
        f.won = false;
    } else if (play.declarerPoints < 31) {
        f.levels += 1;
        f.won = false;
    } else if (play.declarerPoints < 61) {
        f.won = false;
    } else {
        // An announced Schneider or Schwarz already brought its levels in AnnouncedLevels; adding
        // one here would count it twice.
        if (play.declarerPoints >= schneider && (flags & kFlagSchneider) == 0)
            ++f.levels;
        if (!play.defendersTookTrick && (flags & kFlagSchwarz) == 0)
            ++f.levels;
    }
    // A missed announcement loses the game but keeps its levels: 5 levels of spades stay 55,
    // entered as -110.
    if (f.won && (((flags & kFlagSchwarz) != 0 && play.defendersTookTrick) ||
                  ((flags & kFlagSchneider) != 0 && play.declarerPoints < schneider)))
        f.won = false;
    f.value = f.levels * f.base;
    return f;
}

int EnteredGameValue(const SkatFinalValue& final, int bid, int& steps) {
    steps = 0;
    if (final.value >= bid)
        return final.won ? final.value : -2 * final.value;
    // Overbid: lost, at the lowest multiple of the base value that reaches the bid.
    if (final.base <= 0)
        return -2 * bid;
    int value = final.value;
    while (value < bid) {
        value += final.base;
        ++steps;
    }
    return -2 * value;
}
