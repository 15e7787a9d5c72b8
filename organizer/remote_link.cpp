#include "organizer/remote_link.h"

// Both flags start at zero, before any link is set up.
uint8_t gLinkClient = 0;
uint8_t gLinkConnected = 0;
