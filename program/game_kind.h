#pragma once
// The card game of this program. Quarnel.exe plays Doppelkopf; the same
// start-up opens the Skat and Schafkopf tables when it is given their kind,
// and the file names, dialogs, menus and window procedures follow the kind.

#include <cstdint>

inline constexpr int kGameSkat = 0;
inline constexpr int kGameDoppelkopf = 1;
inline constexpr int kGameSchafkopf = 2;

extern uint8_t gIsDoppelkopf;
extern uint8_t gIsSkat;
extern uint8_t gIsSchafkopf;

// Sets the one flag of the kind and clears the others; any kind but Skat and
// Schafkopf is Doppelkopf.
void SetProgramGameKind(int kind);

// 0 Skat when gIsSkat is set, else 1 Doppelkopf when gIsDoppelkopf is set,
// else 2 Schafkopf.
int GetGameKind();
