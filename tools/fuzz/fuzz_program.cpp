#include "tools/fuzz/fuzz_program.h"

#include <memory>
#include <string>

#include "doko/computer_game.h"
#include "skat/skat_bidding.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/testing/fake_clock.h"

namespace {

class CountingAlerts final : public AlertSink {
public:
    int Show(const AlertRequest& request) override {
        if (request.text.find("Programming error") != std::string::npos) {
            ++programmingErrors;
            lastProgrammingError = request.text;
        }
        return kAlertCancel;
    }
    void Beep() override {}
    int programmingErrors = 0;
    std::string lastProgrammingError;
};

CountingAlerts gAlerts;
FakeClock gClock;
std::unique_ptr<MemoryFileBackend> gFiles;

constexpr char kSavePath[] = "fuzz.dat";

}  // namespace

void SetUpFuzzProcess() {
    static bool done = false;
    if (done)
        return;
    done = true;
    gEnglishLanguage = 1;
    SetAlertSink(&gAlerts);
    SetClock(&gClock);
    FreshFiles();
}

int ProgrammingErrorsShown() { return gAlerts.programmingErrors; }

const std::string& LastProgrammingError() { return gAlerts.lastProgrammingError; }

MemoryFileBackend& FreshFiles() {
    // The memory files keep a record of every file ever opened: a new set
    // for every input keeps a long run's memory flat.
    gFiles = std::make_unique<MemoryFileBackend>();
    SetFileBackend(gFiles.get());
    return *gFiles;
}

void FuzzProgram::PlayOneGame() {
    switch (document.Header().gameKind) {
    case kDocumentDoppelkopf: {
        doko.SetComputerSeats(true, true, true, true);
        ComputerGameChecks checks;
        PlayComputerGame(doko, nullptr, checks);
        break;
    }
    case kDocumentSkat: PlayComputerSkatGame(skat, preferences.data.skatPlayRamsch != 0); break;
    case kDocumentSchafkopf: schaf.NewGame(false); break;
    default: break;
    }
}

std::vector<uint8_t> FuzzProgram::Save() {
    MemoryFileBackend& files = FreshFiles();
    if (!document.SaveGameFile(kSavePath, 3).ok)
        return {};
    return files.files[kSavePath];
}
