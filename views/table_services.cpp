#include "views/table_services.h"

#include "toolbox/waits.h"

namespace {
TableServices gNoServices;
TableServices* gServices = nullptr;
}  // namespace

void TableServices::Wait(uint32_t ticks) { WaitTicks(ticks); }

TableServices& CurrentTableServices() { return gServices ? *gServices : gNoServices; }

TableServices* SetTableServices(TableServices* services) {
    TableServices* old = gServices;
    gServices = services;
    return old;
}
