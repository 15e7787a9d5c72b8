/*
 * Turns spaced card names into session codes and builds fixed 32-card deals from them, filling
 * unnamed places with the cards left over.
 */
#include "skat/testing/skat_cards_notation.h"

#include <algorithm>

std::vector<int> SkatCards(std::string_view names) {
    std::vector<int> cards;
    size_t at = 0;
    while (at < names.size()) {
        while (at < names.size() && names[at] == ' ') ++at;
        // A lone last character or trailing spaces end the parse.
        if (at + 1 < names.size()) {
            cards.push_back(SkatCard(names.substr(at, 2)));
            at += 2;
        } else {
            break;
        }
    }
    return cards;
}

std::array<uint8_t, 32> SkatDeal(std::string_view seat0, std::string_view seat1, std::string_view seat2,
                                 std::string_view skat) {
    std::array<uint8_t, 32> deal{};
    // Codes run from 1 to 32; index 0 stays unused.
    bool used[33] = {};
    const std::string_view parts[4] = {seat0, seat1, seat2, skat};
    const int sizes[4] = {10, 10, 10, 2};
    int start = 0;
    for (int part = 0; part < 4; ++part) {
        const std::vector<int> cards = SkatCards(parts[part]);
        // Cards beyond a part's size are dropped and stay free for the filling below.
        for (size_t i = 0; i < cards.size() && int(i) < sizes[part]; ++i) {
            deal[size_t(start) + i] = uint8_t(cards[i]);
            used[cards[i]] = true;
        }
        start += sizes[part];
    }
    // next never goes back, so leftovers are dealt in rising order.
    int next = 1;
    for (uint8_t& card : deal) {
        if (card != 0)
            continue;
        while (used[next]) ++next;
        card = uint8_t(next);
        used[next] = true;
    }
    return deal;
}
