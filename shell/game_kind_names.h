#pragma once
// What the shell names after the game kind: the table's menu bar, the main
// window's title and the sound player's game tag.

#include "program/game_kind.h"
#include "toolbox/types.h"

// The menu bar of the kind's table, by its resource name.
const wchar_t* GameMenuName(int kind);
// The string naming the main window for the kind.
int MainWindowTitleString(int kind);
// The game tag the sound player is created with.
ResType GameSoundTag(int kind);
