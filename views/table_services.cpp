#include "views/table_services.h"

#include "toolbox/waits.h"

namespace {
TableServices gNoServices;
TableServices* gServices = nullptr;
}  // namespace

bool TableServices::PlayMovie(WindowRef, int, int, int sound, int seat, bool, bool) {
    // No movies here: the sound is the game's and is heard without one.
    if (sound != -1)
        PlaySoundEvent(sound, seat);
    return false;
}

void TableServices::Wait(uint32_t ticks) { WaitTicks(ticks); }

void TableServices::WaitPaced(uint32_t ticks, const int16_t& pace) { WaitTicksPaced(ticks, pace); }

TableServices& CurrentTableServices() { return gServices ? *gServices : gNoServices; }

TableServices* SetTableServices(TableServices* services) {
    TableServices* old = gServices;
    gServices = services;
    return old;
}
