#pragma once
// The program around the organizer, as tests set it: a clock they move, a
// game file that may have a name, and waits and sounds they switch on.

#include <string>
#include <vector>

#include "organizer/table_client.h"

class FakeHost final : public OrganizerHost {
public:
    int64_t Seconds() override { return seconds; }
    bool GameHasFileName() override { return hasFileName; }
    bool SaveGame() override {
        ++saves;
        return true;
    }
    bool GameModified() override { return modified; }
    void MarkGameModified() override { modified = true; }
    bool WaitRunning() override { return waitRunning; }
    bool SoundStarting() override { return soundStarting; }
    void LogReport(const std::string& text) override { reports.push_back(text); }

    int64_t seconds = 0;
    bool hasFileName = false;
    bool modified = false;
    bool waitRunning = false;
    bool soundStarting = false;
    int saves = 0;
    std::vector<std::string> reports;
};
