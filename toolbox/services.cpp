/*
 * Holds the installed alert sink and clock; while none is set, the platform's own answer.
 */
#include "toolbox/services.h"

namespace {
AlertSink* gAlertSink = nullptr;
Clock* gClock = nullptr;
}  // namespace

AlertSink& CurrentAlertSink() { return gAlertSink ? *gAlertSink : PlatformAlertSink(); }

// The sink is not owned and must outlive its installation. A null result means the platform's was
// in use, and passing it back restores that.
AlertSink* SetAlertSink(AlertSink* sink) {
    AlertSink* old = gAlertSink;
    gAlertSink = sink;
    return old;
}

Clock& CurrentClock() { return gClock ? *gClock : PlatformClock(); }

Clock* SetClock(Clock* clock) {
    Clock* old = gClock;
    gClock = clock;
    return old;
}

void SysBeep(int) { CurrentAlertSink().Beep(); }
