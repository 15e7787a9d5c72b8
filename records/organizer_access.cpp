/*
 * Stores one finder function and calls it for each query, so no organizer pointer is cached here.
 */
#include "records/organizer_access.h"

namespace {

OrganizerAccess* (*gFindOrganizer)() = nullptr;

}  // namespace

OrganizerAccess* CurrentOrganizer() {
    return gFindOrganizer != nullptr ? gFindOrganizer() : nullptr;
}

void SetOrganizerFinder(OrganizerAccess* (*finder)()) { gFindOrganizer = finder; }

uint8_t gLinkClient = 0;
uint8_t gLinkConnected = 0;
