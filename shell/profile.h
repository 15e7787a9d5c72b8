#pragma once
// The profile: the preferences image and the two rules records, back to back,
// in a file of the data folder. Read at start-up, written after settings
// changes and on exit. A damaged profile is kept under another name and the
// program starts with defaults; a profile that was not loaded is never
// written, so the user's file is never replaced by defaults.

#include <string>

#include "records/preferences.h"
#include "records/repair_report.h"
#include "records/rules_records.h"

// "quarnel.prf"; "skat.prf" and "schaf.prf" for the other game kinds.
const char* ProfileFileName(int gameKind);

enum class ProfileStatus {
    Fresh,        // empty or new: the defaults stay
    Loaded,       // all three images were read
    ReadOnly,     // read, but the file cannot be written
    MovedAside,   // too short to hold the images: kept under another name, defaults
    DamagedKept,  // too short, and it could not be moved: defaults, never written
    Unreadable,   // cannot be opened or read at all
};

struct ProfileLoadResult {
    ProfileStatus status = ProfileStatus::Unreadable;
    std::string keptAs;               // where a damaged profile went
    RepairReport repairs;             // fields that were out of range
    bool firstCharacterRaised = false;
    std::string systemError;
};

// Reads the file into the records; they keep their defaults unless all three
// images were there.
ProfileLoadResult ReadProfileFile(const std::string& path, PreferencesImage& preferences,
                                  DokoSettings& doko, SchafSettings& schaf);

// Writes the three images through a temporary file that then replaces the
// profile; bytes an older profile had after the images are kept.
bool WriteProfileFile(const std::string& path, const PreferencesImage& preferences,
                      const DokoSettings& doko, const SchafSettings& schaf);

struct ProfileState {
    std::string path;
    bool loaded = false;    // the start-up read it (or started it fresh)
    bool writable = false;  // saves go to it
};
extern ProfileState gProfile;

// The start-up's step: creates gPreferences and both rules records, reads the
// profile from the data folder and tells the user what was wrong with it.
// False when the program cannot go on.
bool LoadProfile();

// The user's own name, when the preferences (from the profile or a game file)
// carry none, becomes the default player name.
void FillDefaultPlayerName(PreferencesImage& preferences);

// Writes the profile when it was loaded and can be written; false otherwise.
bool SaveProfile();
