#pragma once
// Cards of the Skat tests by name: "CJ" the club jack, "HT" the heart ten,
// "D7" the diamond seven; session order codes.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "skat/skat_cards.h"

constexpr int SkatCard(std::string_view name) {
    const int suit = name[0] == 'D' ? 0 : name[0] == 'H' ? 1 : name[0] == 'S' ? 2 : 3;
    int position = 0;
    switch (name[1]) {
    case '7': position = 1; break;
    case '8': position = 2; break;
    case '9': position = 3; break;
    case 'T': position = 4; break;
    case 'J': position = 5; break;
    case 'Q': position = 6; break;
    case 'K': position = 7; break;
    default: position = 8; break;  // 'A'
    }
    return suit * 8 + position;
}

// Cards separated by spaces: "CJ SJ HA".
std::vector<int> SkatCards(std::string_view names);

// A deal in the session's order: three hands of ten, then the skat. The
// cards no hand names fill the places left, in order.
std::array<uint8_t, 32> SkatDeal(std::string_view seat0, std::string_view seat1, std::string_view seat2,
                                 std::string_view skat);
