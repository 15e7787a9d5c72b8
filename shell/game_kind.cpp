/*
 * Keeps the game kind as three flags and derives the names that depend on a kind.
 * SetProgramGameKind leaves exactly one flag set, counting an unknown kind as Doppelkopf, and
 * GetGameKind turns the flags back into a code, testing Skat first.
 */
#include "shell/game_kind.h"

#include "shell/shell_strings.h"

uint8_t gIsDoppelkopf = 0;
uint8_t gIsSkat = 0;
uint8_t gIsSchafkopf = 0;

void SetProgramGameKind(int kind) {
    gIsSkat = kind == kGameSkat;
    gIsSchafkopf = kind == kGameSchafkopf;
    gIsDoppelkopf = !gIsSkat && !gIsSchafkopf;
}

int GetGameKind() {
    if (gIsSkat)
        return kGameSkat;
    // With no flag set, as at program start, the result is kGameSchafkopf.
    return gIsDoppelkopf ? kGameDoppelkopf : kGameSchafkopf;
}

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
