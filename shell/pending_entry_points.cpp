#include "shell/pending_entry_points.h"

namespace {
void Note(const char* name) { PendingCallLog().emplace_back(name); }
}  // namespace

std::vector<std::string>& PendingCallLog() {
    static std::vector<std::string> log;
    return log;
}

void ConvertMenuTexts() { Note("ConvertMenuTexts"); }
void TickGameServer() {}
void StartOrganizerStep(bool, bool) { Note("StartOrganizerStep"); }
void ReloadResultList() { Note("ReloadResultList"); }

void ShowReceptionCapital() { Note("ShowReceptionCapital"); }

void ShowLastTrickWindow() { Note("ShowLastTrickWindow"); }
void ShowCardsPlayedWindow() { Note("ShowCardsPlayedWindow"); }
void ShowScoreWindow() { Note("ShowScoreWindow"); }
void ShowOpenCardsWindow(int) { Note("ShowOpenCardsWindow"); }
void ShowPlayRatingDialog() { Note("ShowPlayRatingDialog"); }
void ShowManualDealDialog() { Note("ShowManualDealDialog"); }
void ShowSelectionHintsDialog() { Note("ShowSelectionHintsDialog"); }

void ShowRestaurantDialog() { Note("ShowRestaurantDialog"); }
void ShowCemeteryDialog(int) { Note("ShowCemeteryDialog"); }
void RefreshBeginnerNotes(int) {}  // at every deal and trick: no note
