#pragma once
// The texts the Doppelkopf table composes from the game being played: the
// name of a game kind with its trump suit, in the words of French or German
// suits, and the name of an announcement level.

#include <cstdint>
#include <string>

// The list 1600 index of a game kind's text, with hasSuit telling whether
// the trump suit's name goes with it; 0 (no text) for a kind without one.
// An exchange nobody took up and a throw-in are "No game.".
int GameKindTextIndex(int32_t kind, bool germanSuits, bool& hasSuit);
// The name of suit 0 to 3; empty for any other.
std::string SuitName(int suit, bool germanSuits);
// The game kind's text with the trump suit's name where the kind has one.
std::string GameKindTextOf(int32_t kind, int trumpSuit, bool germanSuits);
// "Contra", "Re", "no 90" .. "Schwarz" for the levels 0 to 5 (8 and 9, said
// while holding every card, read as Contra and Re); empty for any other.
std::string AnnouncementLevelText(int level);
// The level as a party's level: 8 and 9 are Contra and Re.
int PlainAnnouncementLevel(int level);
// The list 1600 index of a Doppelkopf playing style's name, -1 for a code
// without one (the multiples of 5 and anything outside 1 to 29).
int DokoStyleTextIndex(int styleCode);
// The style's name; empty for a code without one.
std::string GameStyleName(int styleCode);
