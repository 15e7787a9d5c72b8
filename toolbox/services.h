#pragma once
// The seams between the portable code and the platform: how the program
// speaks to the user (alerts and the beep) and how it reads the time. The
// program installs the real ones at start; tests install their own.

#include <cstdint>
#include <string>

#include "toolbox/scoped_seam.h"

enum class AlertKind {
    Stop,                // error icon, OK
    Caution,             // shown like Stop
    Note,                // information icon, OK
    Question,            // question icon, OK and Cancel
    QuestionYesNoCancel, // question icon, Yes, No and Cancel
    Debug,               // "Test ausgabe" box, system-modal
};

// Answers of an alert, as the system's message boxes give them.
inline constexpr int kAlertOk = 1;
inline constexpr int kAlertCancel = 2;
inline constexpr int kAlertYes = 6;
inline constexpr int kAlertNo = 7;

struct AlertRequest {
    AlertKind kind;
    int list;          // string list of the text; -1 for the debug box
    int index;
    std::string text;  // the composed text, placeholders replaced
    std::string title; // when not empty, in place of the kind's own title
    bool ownerless = false;  // shown before (or without) the main window
};

class AlertSink {
public:
    virtual ~AlertSink() = default;
    virtual int Show(const AlertRequest& request) = 0;  // the button pressed
    virtual void Beep() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of a monotonic counter; the low 32 bits are the system's
    // millisecond counter from which ticks are computed.
    virtual uint64_t Milliseconds() = 0;
};

AlertSink& CurrentAlertSink();
AlertSink* SetAlertSink(AlertSink* sink);  // null restores the platform's; returns the old one
Clock& CurrentClock();
Clock* SetClock(Clock* clock);

// The platform's own services (message boxes and the beep, the system clock).
AlertSink& PlatformAlertSink();
Clock& PlatformClock();

void SysBeep(int duration);  // the duration is not read

int ScreenWidthInPixels();  // of the main screen (800 in the native build)

using ScopedAlertSink = ScopedSeam<AlertSink, SetAlertSink>;
using ScopedClock = ScopedSeam<Clock, SetClock>;
