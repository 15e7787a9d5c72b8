#pragma once
// Which panel draws a side window for the game that the table plays (game
// index 0 Skat, 1 Doppelkopf, 2 Schafkopf). A window whose game has no panel
// here opens empty.

#include "windows/card_panels.h"

enum class SideWindow { LastTrick, OpenCards, CardsPlayed, Score, Summary, SelectionHints, GameDay, LeagueTable, Tournament };

// A new panel, not yet initialised; null when the window has none for the
// game. frame is what the window's frame adds to its content.
Pane* NewSidePanel(SideWindow window, int gameIndex, FrameSize frame);

// Cards in a hand of the Open Cards window for the game index.
int OpenCardsCount(int gameIndex);
