#include "engine/testing/card_notation.h"

#include <gtest/gtest.h>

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

std::vector<uint8_t> ParseCards(std::string_view text) {
    std::vector<uint8_t> cards;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string_view::npos)
            break;
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(start, end - start);
        const int card = ParseCard(word);
        if (card == 0)
            ADD_FAILURE() << "not a card: " << word;
        else
            cards.push_back(uint8_t(card));
        pos = end;
    }
    return cards;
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
