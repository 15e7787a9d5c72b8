#pragma once
// Profiles as a player's earlier sessions leave them, written before the
// program starts: the program reads them as it reads any profile.

#include <string>

#include "doko/profile_image.h"

// The Doppelkopf rules as a new player finds them.
DokoSettings DefaultRules();

// Writes the profile with these preferences and rules; the Schafkopf rules at
// their defaults.
bool WritePlayerProfile(const std::string& path, const PreferencesImage& preferences, const DokoSettings& rules);
