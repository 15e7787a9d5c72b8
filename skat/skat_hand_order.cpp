// The order in which a seat's ten cards are shown: the trump games' order
// (the jacks apart, the ten between king and ace) and the null game's (every
// card in its suit, seven to ace), arranged by the player's options.

#include <algorithm>
#include <vector>

#include "records/preferences.h"
#include "skat/skat_analysis.h"
#include "skat/skat_cards.h"
#include "skat/skat_session.h"

namespace {

using Cards = std::vector<int>;  // ten places, session order, kEmptyPlace for none

constexpr int kJackGroup = 5;
constexpr int kEmptyGroup = 4;

// The group of a card: its suit, the jacks a group of their own while they
// are apart, empty places another.
int GroupOf(int card, bool jacksApart) {
    if (card == kEmptyPlace || card == 0)
        return kEmptyGroup;
    if (jacksApart && IsSessionJack(card))
        return kJackGroup;
    return SkatSuitOf(card);
}

// The runs of neighbouring cards of one group within [first, last).
std::vector<std::pair<size_t, size_t>> Runs(const Cards& cards, size_t first, size_t last, bool jacksApart) {
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = first; i < last;) {
        size_t j = i + 1;
        while (j < last && GroupOf(cards[j], jacksApart) == GroupOf(cards[i], jacksApart))
            ++j;
        runs.emplace_back(i, j);
        i = j;
    }
    return runs;
}

// Reverses the order of the runs in [first, last), each keeping its inner order.
void ReverseGroups(Cards& cards, size_t first, size_t last, bool jacksApart) {
    const auto runs = Runs(cards, first, last, jacksApart);
    Cards out(cards.begin(), cards.begin() + long(first));
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        out.insert(out.end(), cards.begin() + long(run->first), cards.begin() + long(run->second));
    out.insert(out.end(), cards.begin() + long(last), cards.end());
    cards = out;
}

// Hearts and spades change places, so that the colours alternate.
void SwapHeartsAndSpades(Cards& cards, bool jacksApart) {
    auto runs = Runs(cards, 0, cards.size(), jacksApart);
    auto find = [&](int suit) {
        return std::find_if(runs.begin(), runs.end(),
                            [&](const auto& run) { return GroupOf(cards[run.first], jacksApart) == suit; });
    };
    const auto hearts = find(1), spades = find(2);
    if (hearts == runs.end() || spades == runs.end())
        return;
    std::iter_swap(hearts, spades);
    Cards out;
    for (const auto& run : runs)
        out.insert(out.end(), cards.begin() + long(run.first), cards.begin() + long(run.second));
    cards = out;
}

// Holds hearts and spades, fewer than eight of each.
bool AlternatesColours(const Cards& cards, bool jacksApart) {
    int hearts = 0, spades = 0;
    for (int card : cards) {
        hearts += GroupOf(card, jacksApart) == 1 ? 1 : 0;
        spades += GroupOf(card, jacksApart) == 2 ? 1 : 0;
    }
    return hearts > 0 && spades > 0 && hearts < 8 && spades < 8;
}

// The player's choices: the Screen View's words and the Skat options' bits,
// their defaults without preferences.
struct OrderChoices {
    bool cardSorting = true;  // seat 0's hand is arranged
    bool sortHands = true;
    bool jacksInSuits = false;
    bool trumpSuitNotMoved = true;
    bool clubsFirst = false;  // the suits in their order, not alternating colours
    bool sortLeft = false;    // the ten reversed
    bool diamondsLeft = true;
};

OrderChoices ChoicesOf(const Preferences* preferences) {
    OrderChoices c;
    if (preferences == nullptr)
        return c;
    const PreferencesImage& p = preferences->data;
    c.cardSorting = CardSortingOn(p);
    c.clubsFirst = SuitOrderClubsFirst(p);
    c.sortLeft = p.reversedHandOrder != 0;
    c.diamondsLeft = p.diamondsLeft != 0;
    c.sortHands = (p.skat.handOrder & kSkatOrderSortHands) != 0;
    c.jacksInSuits = (p.skat.handOrder & kSkatOrderJacksInSuits) != 0;
    c.trumpSuitNotMoved = (p.skat.handOrder & kSkatOrderTrumpNotMoved) != 0;
    return c;
}

}  // namespace

void SkatSession::SortSeatHand(int seat) {
    const OrderChoices c = ChoicesOf(preferences_);
    if (!IsSkatSeat(seat) || (seat == 0 && !c.cardSorting))
        return;
    const SkatHandRecord& record = analysis_.seats[seat];
    const bool nullRunning = state_.gameRunning != 0 && analysis_.playKind == kFamilyNull;
    Cards cards(kSkatHandSize);
    for (int i = 0; i < kSkatHandSize; ++i) {
        const int card = record.Hand()[i];
        cards[size_t(i)] = card == 0 ? kEmptyPlace : nullRunning ? card : FromAnalysisCard(card);
    }
    if (c.sortHands) {
        const bool jacksApart = !c.jacksInSuits;
        if (jacksApart)
            std::stable_partition(cards.begin(), cards.end(), [](int card) { return !IsSessionJack(card); });
        const size_t jacks = size_t(std::count_if(cards.begin(), cards.end(), [&](int card) {
            return jacksApart && IsSessionJack(card);
        }));
        // The jacks stand at the end of the ten, after any empty places.
        const size_t plain = cards.size() - jacks;
        const int trump = TrumpSuitOfCode(state_.gameCode);
        if (!c.clubsFirst) {
            if (!c.trumpSuitNotMoved && trump >= 0) {
                static constexpr int kOrders[4][4] = {{2, 1, 3, 0}, {2, 0, 3, 1}, {0, 3, 1, 2}, {0, 2, 1, 3}};
                Cards out;
                for (int suit : kOrders[trump])
                    for (size_t i = 0; i < plain; ++i)
                        if (GroupOf(cards[i], jacksApart) == suit)
                            out.push_back(cards[i]);
                for (size_t i = 0; i < cards.size(); ++i)
                    if (i >= plain || GroupOf(cards[i], jacksApart) >= kEmptyGroup)
                        out.push_back(cards[i]);
                cards = out;
            } else if (AlternatesColours(cards, jacksApart)) {
                SwapHeartsAndSpades(cards, jacksApart);
            }
        } else if (!c.trumpSuitNotMoved && trump >= 0 && trump <= 2) {
            std::stable_partition(cards.begin(), cards.begin() + long(plain),
                                  [&](int card) { return GroupOf(card, jacksApart) != trump; });
        }
        const bool left = c.sortLeft;
        if (left)
            std::reverse(cards.begin(), cards.end());
        if (c.diamondsLeft == left) {
            size_t first = 0, last = cards.size();
            if (!left) {
                last -= jacks;
            } else {
                first += jacks;
                if (!c.trumpSuitNotMoved && first < last) {
                    const auto runs = Runs(cards, first, last, jacksApart);
                    first = runs.front().second;
                }
            }
            ReverseGroups(cards, first, last, jacksApart);
        }
    }
    for (int i = 0; i < kSkatHandSize; ++i)
        state_.deck[seat * 10 + i] = uint8_t(cards[size_t(i)] == kEmptyPlace ? 0 : cards[size_t(i)]);
}

void SkatSession::GroupSeatHand(int seat) {
    const OrderChoices c = ChoicesOf(preferences_);
    if (!IsSkatSeat(seat) || (seat == 0 && !c.cardSorting))
        return;
    SkatHandRecord hand = analysis_.seats[seat];
    if (!(state_.gameRunning != 0 && analysis_.playKind == kFamilyNull))
        HandToSessionOrder(hand);
    hand.places[0] = hand.places[1] = 0;
    SortHand(hand);
    Cards cards(kSkatHandSize);
    for (int i = 0; i < kSkatHandSize; ++i)
        cards[size_t(i)] = hand.Hand()[i] > kSkatDeckSize ? 0 : hand.Hand()[i];
    if (!c.clubsFirst && AlternatesColours(cards, false))
        SwapHeartsAndSpades(cards, false);
    const bool left = c.sortLeft;
    if (left)
        std::reverse(cards.begin(), cards.end());
    if (c.diamondsLeft == left)
        ReverseGroups(cards, 0, cards.size(), false);
    for (int i = 0; i < kSkatHandSize; ++i)
        state_.deck[seat * 10 + i] = uint8_t(cards[size_t(i)]);
}
