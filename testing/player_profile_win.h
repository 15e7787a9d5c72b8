#pragma once
// Profiles as a player's earlier sessions leave them, written before the
// program starts: the program reads them as it reads any profile.

#include <string>

#include "records/profile_image.h"

// The Doppelkopf rules as a new player finds them.
DokoSettings DefaultRules();

// The name a new player's profile gives the seat.
std::string DefaultPlayerName(int seat);

// A player at the 1024 by 768 table in a game without stakes (which shows the
// opponents' cards): no sound, movies or start notes, no trick put away by
// itself, cards played by a double click at the quickest speed.
void UseQuietTable(PreferencesImage& preferences);
// A new player's preferences with the quiet table.
PreferencesImage QuietTablePreferences();

// The Schafkopf rules as a new player of the English edition finds them.
SchafSettings DefaultSchafRules();

// Whether a program started with the profile file greets the player with
// the start notes or the story's intro: a missing or short profile gives
// the defaults, which greet.
bool ProfileGreets(const std::string& path);

// Writes the profile with these preferences and rules; the Schafkopf rules at
// their defaults unless given.
bool WritePlayerProfile(const std::string& path, const PreferencesImage& preferences, const DokoSettings& rules);
bool WritePlayerProfile(const std::string& path, const PreferencesImage& preferences, const DokoSettings& rules,
                        const SchafSettings& schaf);
