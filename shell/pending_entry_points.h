#pragma once
// Entry points that the start-up, the commands, the timer and the table call
// into parts of the program that are not built yet: the organizer's steps,
// the reception of the pub, the side windows and the dialogs. Each is empty (or answers what "nothing there" means) and
// notes that it was called, so the program runs, plays and quits cleanly
// without them. When the real one lands, its stand-in here goes.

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
void CreateGameObjects();   // the document, the Skat, Doppelkopf and Schafkopf games, bound
void ApplySkatSettings();   // gSkatGame's settings from the preferences
void CreateGameServer();
void TickGameServer();      // the organizer's timer step
bool LoadGameFile(const char* path);  // reads a saved game into the running one and shows it

// Dialogs of the Preferences and Help menus and of the start (built:
// windows/settings_dialog_win.cpp, view_dialogs_win.cpp, information_dialogs_win.cpp).
void ShowSettingsDialog(int gameKind, int parameter);
void ShowSchafSettingsDialog();  // the Schafkopf rules, for the Schafkopf table
void RunScreenViewDialog();
void RunKeyboardDialog();
void RunSoundDialog();
void RunAboutDialog();
void ShowStylesComparison();
bool ShowStartNotes();  // false when the player asked not to see them again
void ShowIntro();
void ShowUpdateNotesDialog();
