/*
 * Maps a game kind to its menu name, title string and sound tag; unknown kinds get Doppelkopf's
 * answers, and Schafkopf shares Doppelkopf's sound tag.
 */
#include "shell/game_kind_names.h"

#include "shell/shell_strings.h"

const wchar_t* GameMenuName(int kind) {
    switch (kind) {
    case kGameSkat: return L"Skatmenu";
    case kGameSchafkopf: return L"Schafmenu";
    default: return L"Dokomenu";
    }
}

int MainWindowTitleString(int kind) {
    switch (kind) {
    case kGameSkat: return kStrSkatWindowTitle;
    case kGameSchafkopf: return kStrSchafkopfWindowTitle;
    default: return kStrMainWindowTitle;
    }
}

ResType GameSoundTag(int kind) { return MakeResType(kind == kGameSkat ? "skat" : "DOPP"); }
