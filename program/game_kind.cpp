/*
 * Holds the card game in three global flags, all zero until set, a state GetGameKind reports as
 * Schafkopf.
 */
#include "program/game_kind.h"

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
    return gIsDoppelkopf ? kGameDoppelkopf : kGameSchafkopf;
}
