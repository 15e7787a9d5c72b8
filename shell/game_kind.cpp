#include "shell/game_kind.h"

uint8_t gIsDoppelkopf = 0;
uint8_t gIsSkat = 0;
uint8_t gIsSchafkopf = 0;

int GetGameKind() {
    if (gIsSkat)
        return kGameSkat;
    return gIsDoppelkopf ? kGameDoppelkopf : kGameSchafkopf;
}
