#pragma once
// The openers of the side windows (Windows menu, shortcuts and the table):
// an open window is brought to the front, otherwise it is made with its panel.

void ShowLastTrickWindow();
void ShowCardsPlayedWindow();
void ShowScoreWindow();
void ShowOpenCardsWindow(int player);  // player 1, 2 or 3
void ShowPlayRatingDialog();           // modal: the summary of games played
void ShowSelectionHintsDialog();       // modal
void ShowManualDealDialog();           // modal; the table plays an accepted deal
// The league and tournament windows: the game day, the league table and the
// tournament overview of the organizer's session.
void ShowGameDayWindow();
void ShowLeagueTableWindow();
void ShowTournamentWindow();

// The Skat table's Windows menu, and the shortcuts of the accelerator table
// that stand for its items; false for any other command.
// The Skat table's id of a Windows menu shortcut, which carries the Doppelkopf menu's id.
int SkatWindowsCommandOf(int id);
bool RunSkatWindowsMenu(int id);
