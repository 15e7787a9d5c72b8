#pragma once
// The card game of this program. Only Doppelkopf is played here; the other
// kinds keep their codes for the file names and dialogs chosen by kind.

#include <cstdint>

inline constexpr int kGameSkat = 0;
inline constexpr int kGameDoppelkopf = 1;
inline constexpr int kGameSchafkopf = 2;

extern uint8_t gIsDoppelkopf;
extern uint8_t gIsSkat;
extern uint8_t gIsSchafkopf;

// 0 Skat when gIsSkat is set, else 1 Doppelkopf when gIsDoppelkopf is set,
// else 2 Schafkopf.
int GetGameKind();
