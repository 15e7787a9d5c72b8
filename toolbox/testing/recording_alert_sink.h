#pragma once
// An alert sink for tests: records every alert and beep, and answers from a
// script (OK when the script has run out).

#include <deque>
#include <vector>

#include "toolbox/services.h"

class RecordingAlertSink final : public AlertSink {
public:
    int Show(const AlertRequest& request) override {
        alerts.push_back(request);
        if (answers.empty())
            return request.kind == AlertKind::QuestionYesNoCancel ? kAlertYes : kAlertOk;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Beep() override { ++beeps; }

    std::vector<AlertRequest> alerts;
    std::deque<int> answers;
    int beeps = 0;
};

// Records alerts for the lifetime of a scope.
class ScopedRecordingAlerts {
public:
    ScopedRecordingAlerts() : scope_(sink) {}
    RecordingAlertSink sink;

private:
    ScopedAlertSink scope_;
};
