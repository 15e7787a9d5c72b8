/*
 * Holds the current services object without owning it; while none is set, callers get gNoServices
 * and its empty answers.
 */
#include "window_services/window_services_win.h"

namespace {
WindowServices gNoServices;
WindowServices* gServices = nullptr;
}  // namespace

WindowServices& CurrentWindowServices() { return gServices ? *gServices : gNoServices; }

WindowServices* SetWindowServices(WindowServices* services) {
    WindowServices* old = gServices;
    gServices = services;
    return old;
}
