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

// A game file of the deal in its bidding, as a player saves it just after
// the deal: deck in session card codes (seat 0's ten cards first, then seat
// 1's and seat 2's, then the skat), dealt by the dealer, with the profile's
// settings. Opened at the table, the bidding begins over these cards.
bool WriteSkatDeal(const std::string& path, const std::array<uint8_t, 32>& deck, int dealer,
                   const PreferencesImage& preferences);
