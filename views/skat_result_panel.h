#pragma once
// What the Skat table's result panel and game line say: the base value, the
// rows of the scoring table with their running level count, and the line
// that names the game. Plain texts, so they can be checked without drawing.

#include <string>
#include <vector>

// What a finished game leaves for the panel to show.
struct SkatResultFacts {
    int gameCode = 0;       // the declared game (the code at a claim, when one was made)
    int family = 0;         // kFamilyNull, kFamilyGrand, kFamilySuit or kFamilyRamsch
    bool won = false;
    bool withMatadors = false;
    int matadors = 0;
    bool schneiderMade = false;
    bool schwarzMade = false;
    int overbidSteps = 0;
    bool contra = false;
    bool re = false;
    bool bock = false;
    bool lostHandDoubles = true;
    bool grandBase24 = true;
    int grandOuvertValue = 36;  // 24, 30 or 36
    int lastValue = 0;          // the value booked for the game
    int workingValue = 0;       // the value the declarer's hand was worth
    int workingLevels = 0;      // the levels found with that value
};

struct SkatResultRow {
    std::string text;
    int count = 0;
    bool indented = false;  // "announced" under Schneider or Schwarz
};

// "9 (Diamonds)" to "12 (Clubs)", the grand's, or "Ramsch"; empty for a null game.
std::string SkatBaseValueText(const SkatResultFacts& facts);
// The scoring table of a suit game or grand, row by row with the running
// count of levels; a lost game ends with "lost:" and the count it costs.
std::vector<SkatResultRow> SkatScoringRows(const SkatResultFacts& facts);

// The game line: "Game: " and the game's name, the declarer's name in
// brackets (not in Ramsch), then the hand game and its announcements, Re or
// Contra (with the name of the seat that said it), the bock round and the
// claim, each after a comma.
struct SkatGameLineFacts {
    std::string gameName;
    std::string declarerName;
    int gameCode = 0;
    bool ramsch = false;
    bool contra = false;
    bool re = false;
    std::string contraName;  // empty when no seat is known
    bool bock = false;
    int claimSeat = -1;       // -1 no claim; 0 the human's
};
std::string SkatGameLine(const SkatGameLineFacts& facts);

// The bubble's stakes line: the capital and the currency's name, the name cut
// to the characters a bubble has room for, whatever the settings hold.
inline constexpr int kBubbleCurrencyLength = 32;
std::string SkatStakesLine(double capital, const char* currency, size_t currencySize);
