#pragma once
// The long-lived game objects of the start-up and what the shell asks of them.

// The document and the Skat, Doppelkopf and Schafkopf games, bound to each
// other, to the preferences and to the rules records.
void CreateGameObjects();
void ApplySkatSettings();  // gSkatGame's settings from the preferences
// The organizer, playing the program's game at the user's table.
void CreateGameServer();
void TickGameServer();  // the organizer's timer step
// Reads a saved game into the running one and shows it; false when the file
// was refused (and reported).
bool LoadGameFile(const char* path);
