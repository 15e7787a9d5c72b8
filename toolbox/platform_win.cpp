// The platform services of the Windows program: message boxes owned by the
// main window, the system beep and the system's millisecond counter.

#include <windows.h>

#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/win/alert_owner_win.h"

namespace {

HWND gAlertOwner = nullptr;

// While a modal dialog holds the main window the box belongs to that dialog:
// a box owned by the main window would enable it again on closing, under the
// dialog, and raise it over the dialog.
HWND CurrentAlertOwner() {
    HWND owner = gAlertOwner;
    for (int depth = 0; owner != nullptr && !IsWindowEnabled(owner) && depth < 8; ++depth) {
        HWND popup = GetLastActivePopup(owner);
        if (popup == nullptr || popup == owner)
            break;
        owner = popup;
    }
    return owner;
}

class MessageBoxAlertSink final : public AlertSink {
public:
    int Show(const AlertRequest& request) override {
        const bool english = gEnglishLanguage != 0;
        const char* title = "Stop";
        UINT style = MB_OK | MB_ICONERROR;
        switch (request.kind) {
        case AlertKind::Stop:
        case AlertKind::Caution: break;
        case AlertKind::Note:
            title = english ? "Note" : "Hinweis";
            style = MB_OK | MB_ICONINFORMATION;
            break;
        case AlertKind::Question:
            title = english ? "Question" : "Frage";
            style = MB_OKCANCEL | MB_ICONQUESTION;
            break;
        case AlertKind::QuestionYesNoCancel:
            title = english ? "Question" : "Frage";
            style = MB_YESNOCANCEL | MB_ICONQUESTION;
            break;
        case AlertKind::Debug:
            title = "Test ausgabe";
            style = MB_OK | MB_SYSTEMMODAL;
            break;
        }
        if (!request.title.empty())
            title = request.title.c_str();
        return MessageBoxA(request.ownerless ? nullptr : CurrentAlertOwner(), request.text.c_str(), title,
                           style);
    }
    void Beep() override { MessageBeep(MB_OK); }
};

class TickClock final : public Clock {
public:
    uint64_t Milliseconds() override { return GetTickCount64(); }
};

}  // namespace

void SetAlertOwner(HWND window) { gAlertOwner = window; }

HWND AlertOwner() { return gAlertOwner; }

AlertSink& PlatformAlertSink() {
    static MessageBoxAlertSink sink;
    return sink;
}

Clock& PlatformClock() {
    static TickClock clock;
    return clock;
}

int ScreenWidthInPixels() { return GetSystemMetrics(SM_CXSCREEN); }
