#pragma once
// Entry points that the start-up, the commands and the timer call into parts
// of the program that are not built yet: the media objects, the game objects
// and their document, the organizer, the table window and the dialogs. Each is
// empty (or answers what "nothing there" means) and notes that it was called,
// so the shell runs, starts and quits cleanly without them. When the real
// one lands, its stand-in here goes.

#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/types.h"

class Preferences;

// The names of the stand-ins called so far, oldest first.
std::vector<std::string>& PendingCallLog();

// Media: the card-set and room libraries and the movie player (built:
// media_objects_win.cpp; the sound and movie players are in media/).
void CreateMediaObjects(Preferences* preferences, int mode);

// The game objects, their document and the organizer (built: game_objects_win.cpp).
void ConvertMenuTexts();
void CreateGameObjects();   // the document, the Skat, Doppelkopf and Schafkopf games, bound
void ApplySkatSettings();   // gSkatGame's settings from the preferences
void CreateGameServer();
void TickGameServer();      // the organizer's timer step (still empty)
bool LoadGameFile(const char* path);  // reads a saved game into the running one

// The table window and the window table around it.
extern uint8_t gGameStarted;
extern uint8_t gGameModified;
extern uint8_t gSaveDeferred;
void StartNewGame(bool resetSeries, bool show);
bool CloseAllWindows(bool all);  // refused (false) while a wait or a sound start runs
bool SaveGame();
void TickTableView(uint32_t tick);
void ShowReceptionCapital();

// Layout, menus and settings changes.
void UpdateMenuStates();
void RenamePlayerMenuItems();
void ApplySettingsChange(bool tableLayout, bool smallCards, bool cardPictures, bool restart);
void RefreshScoreWindows(bool withSheets);
void ShowSettingsDialog(int gameKind, int parameter);

// Dialogs of the Preferences and Help menus and of the start.
void RunScreenViewDialog();
void RunKeyboardDialog();
void RunSoundDialog();
void RunAboutDialog();
void ShowStylesComparison();
void ShowStartNotes();
void ShowIntro();
