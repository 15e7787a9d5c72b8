#include "shell/pending_entry_points.h"

#include "toolbox/waits.h"

namespace {
void Note(const char* name) { PendingCallLog().emplace_back(name); }
}  // namespace

std::vector<std::string>& PendingCallLog() {
    static std::vector<std::string> log;
    return log;
}

uint8_t gGameStarted = 0;
uint8_t gGameModified = 0;
uint8_t gSaveDeferred = 0;

void ConvertMenuTexts() { Note("ConvertMenuTexts"); }
void TickGameServer() {}

void StartNewGame(bool, bool) {
    Note("StartNewGame");
    gGameModified = 1;
    gGameStarted = 1;
}
bool CloseAllWindows(bool) {
    Note("CloseAllWindows");
    // Nothing may be closed under a running wait; there is nothing else to close yet.
    return !WaitInProgress();
}
bool SaveGame() {
    Note("SaveGame");
    gSaveDeferred = 0;
    return false;  // without a table view there is nothing to save
}
void TickTableView(uint32_t) {}
void ShowReceptionCapital() { Note("ShowReceptionCapital"); }

void UpdateMenuStates() { Note("UpdateMenuStates"); }
void RenamePlayerMenuItems() { Note("RenamePlayerMenuItems"); }
void ApplySettingsChange(bool, bool, bool, bool) { Note("ApplySettingsChange"); }
void RefreshScoreWindows(bool) { Note("RefreshScoreWindows"); }
void ShowSettingsDialog(int, int) { Note("ShowSettingsDialog"); }

void RunScreenViewDialog() { Note("RunScreenViewDialog"); }
void RunKeyboardDialog() { Note("RunKeyboardDialog"); }
void RunSoundDialog() { Note("RunSoundDialog"); }
void RunAboutDialog() { Note("RunAboutDialog"); }
void ShowStylesComparison() { Note("ShowStylesComparison"); }
void ShowStartNotes() { Note("ShowStartNotes"); }
void ShowIntro() { Note("ShowIntro"); }
