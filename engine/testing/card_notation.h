#pragma once
// Cards written as a suit letter and a rank: D H S C, then 9 T J Q K A (7 and 8
// for the decks that have them), so "CQ" is the club queen and "HT" a heart ten.
// ParseCards fails the running test and comes with the test fixtures
// (card_notation.cpp); the rest needs no test framework (card_names.cpp).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

int ParseCard(std::string_view text);  // 0 when the text names no card
// Space-separated cards; an unknown word fails the running test.
std::vector<uint8_t> ParseCards(std::string_view text);
std::string CardName(int card);       // "--" for no card
std::string CardNames(std::span<const uint8_t> cards);  // occupied places only
