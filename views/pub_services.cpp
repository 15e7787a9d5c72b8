/*
 * Keeps the current pub services and falls back to the empty ones when none are set; the setter
 * returns the previous pointer.
 */
#include "views/pub_services.h"

namespace {
PubServices gNoPubServices;
PubServices* gPubServices = nullptr;
}  // namespace

PubServices& CurrentPubServices() { return gPubServices ? *gPubServices : gNoPubServices; }

PubServices* SetPubServices(PubServices* services) {
    PubServices* old = gPubServices;
    gPubServices = services;
    return old;
}
