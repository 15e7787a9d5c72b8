#pragma once
// The system probe before the start-up: installation medium, Windows version,
// long names, the program folder and the data folder named in the registry.

#include <windows.h>

#include <string>

inline constexpr const char* kMakerKey = "SOFTWARE\\Velmor";

void ProbeSystem();

// The data folder: the registry value "pfad" of the game's key plus a
// backslash, or the program folder. A value naming another folder is offered
// to be pointed back at the program folder.
void FindDataFolder(std::string* folder);

// Writes "pfad" (and with writeLanguage the edition's value); the system error.
LONG WriteDataFolder(const std::string& path, bool english, bool writeLanguage);

// The game's registry key: "SOFTWARE\Velmor\Quarnel", "...\Skat", "...\Schaf".
std::string GameRegistryKey(int gameKind);

// A text value of the local machine's registry; false when key or value is missing.
bool ReadRegistryText(const std::string& key, const char* value, std::string* text);

bool FindCdDrives(std::string* root, std::string* secondRoot);
bool IsCdDrive(char letter);

// Appends the installation medium's edition folder ("english\" or "deutsch\").
void AppendEditionFolder(std::string* path);
