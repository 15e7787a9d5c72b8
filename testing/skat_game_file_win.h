#pragma once
// Skat game files as SkatTable.exe writes and reads them, made and read in
// the test program with the program's own game objects: a deal laid out to
// be opened at the table, and the games a saved file keeps in its score list.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/preferences.h"
#include "skat/skat_records.h"

// The games of a Skat game file as its score list keeps them; none when the
// file does not open.
std::vector<SkatGameResult> SavedSkatGames(const std::string& path);

// What a Skat game file holds of its table, read as the program reads it:
// the phase it was saved at, the games scored, the game with its declarer,
// bid and the cards laid away, the cards each seat holds, every trick with
// its leader and then the leader and cards of the trick on the table, and
// the card points; phase -1 when the file does not open.
struct SavedSkatTable {
    int phase = -1;
    int games = -1;
    int code = 0, declarer = -1, bid = 0;
    std::array<int, 2> skat{};
    std::vector<int> deck;  // each seat's cards in ascending order, then 0
    std::vector<int> play;
    std::array<int, 3> points{};
    bool operator==(const SavedSkatTable&) const = default;
};
SavedSkatTable ReadSavedSkatTable(const std::string& path);

// A game file of the deal in its bidding, as a player saves it just after
// the deal: deck in session card codes (seat 0's ten cards first, then seat
// 1's and seat 2's, then the skat), dealt by the dealer, with the profile's
// settings. Opened at the table, the bidding begins over these cards.
bool WriteSkatDeal(const std::string& path, const std::array<uint8_t, 32>& deck, int dealer,
                   const PreferencesImage& preferences);
