// The card notation without the test framework: single cards and names, for
// the self-play tool as much as for the tests.

#include "engine/testing/card_notation.h"

namespace {

constexpr std::string_view kSuits = "DHSC";
constexpr std::string_view kRanks = "789JQKTA";  // play order

}  // namespace

int ParseCard(std::string_view text) {
    if (text.size() != 2)
        return 0;
    const auto suit = kSuits.find(text[0]);
    const auto rank = kRanks.find(text[1]);
    if (suit == std::string_view::npos || rank == std::string_view::npos)
        return 0;
    return int(suit * 8 + rank + 1);
}

std::string CardName(int card) {
    if (card < 1 || card > 32)
        return "--";
    return {kSuits[size_t((card - 1) / 8)], kRanks[size_t((card - 1) % 8)]};
}

std::string CardNames(std::span<const uint8_t> cards) {
    std::string names;
    for (uint8_t card : cards) {
        if (card == 0)
            continue;
        if (!names.empty())
            names += ' ';
        names += CardName(card);
    }
    return names;
}
