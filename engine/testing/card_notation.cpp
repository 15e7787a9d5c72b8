/*
 * Splits a text at its spaces and turns each word into a card number, reporting unknown words to
 * the running test.
 */
#include "engine/testing/card_notation.h"

#include <gtest/gtest.h>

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
        // The failure is not fatal: the bad word is left out of the result and the words after it
        // are still read.
        if (card == 0)
            ADD_FAILURE() << "not a card: " << word;
        else
            cards.push_back(uint8_t(card));
        pos = end;
    }
    return cards;
}
