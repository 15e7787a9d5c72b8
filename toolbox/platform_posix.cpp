// The platform services of the native build: alerts go to standard error (the
// native programs are tools and tests), questions are answered with Cancel so
// nothing is done without a person's consent.

#include <chrono>
#include <cstdio>

#include "toolbox/services.h"

namespace {

const char* KindName(AlertKind kind) {
    switch (kind) {
    case AlertKind::Stop: return "Stop";
    case AlertKind::Caution: return "Caution";
    case AlertKind::Note: return "Note";
    case AlertKind::Question:
    case AlertKind::QuestionYesNoCancel: return "Question";
    case AlertKind::Debug: return "Test ausgabe";
    }
    return "Alert";
}

class StderrAlertSink final : public AlertSink {
public:
    int Show(const AlertRequest& request) override {
        std::fprintf(stderr, "[%s] %s\n", KindName(request.kind), request.text.c_str());
        bool question = request.kind == AlertKind::Question ||
                        request.kind == AlertKind::QuestionYesNoCancel;
        return question ? kAlertCancel : kAlertOk;
    }
    void Beep() override {}
};

class SteadyClock final : public Clock {
public:
    uint64_t Milliseconds() override {
        return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count());
    }
};

}  // namespace

AlertSink& PlatformAlertSink() {
    static StderrAlertSink sink;
    return sink;
}

Clock& PlatformClock() {
    static SteadyClock clock;
    return clock;
}

int ScreenWidthInPixels() { return 800; }
