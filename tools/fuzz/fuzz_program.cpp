#include "tools/fuzz/fuzz_program.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "doko/computer_game.h"
#include "doko/program_flags.h"
#include "schafkopf/schaf_computer_game.h"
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
    // A Schafkopf file goes on with a Schafkopf game, whose computer seats
    // choose their cards only in a program that plays Schafkopf.
    static const uint8_t schafkopf = 1;
    BindProgramFlags(nullptr, nullptr, &schafkopf);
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
        // A game saved in its card play goes on from there, as the table plays it on.
        if (document.Header().savedPhase == kSavedInCardPlay && GameIsUnderWay(doko))
            PlayOnComputerGame(doko, nullptr, checks);
        else
            PlayComputerGame(doko, nullptr, checks);
        break;
    }
    case kDocumentSkat: {
        // The table plays on only a game saved in its card play; after
        // any other the next game is dealt.
        const bool ramsch = preferences.data.skatPlayRamsch != 0;
        if (skat.Record().gameRunning != 0 &&
            (document.Header().savedPhase != kSavedInCardPlay || !SkatGameUnderWay(skat.Record(), skat.Analysis())) &&
            !DealComputerSkatGame(skat, ramsch))
            break;
        PlayComputerSkatGame(skat, ramsch);
        break;
    }
    case kDocumentSchafkopf: {
        // A file may hold a table that an organizer drives (its play is
        // blocked): the calling round then waits for it, and no organizer
        // runs here.
        if (schaf.IsPlayBlocked(-1))
            break;
        ComputerGameChecks checks;
        PlaySchafGame(schaf, nullptr, checks);
        break;
    }
    default: break;
    }
}

GameFileFault FuzzProgram::Open(std::span<const uint8_t> bytes) {
    constexpr size_t kKindAt = sizeof(int32_t) + offsetof(DocumentHeader, gameKind);
    const int before = document.Header().gameKind;
    if (bytes.size() >= kKindAt + sizeof(int16_t)) {
        int16_t kind = 0;
        std::memcpy(&kind, bytes.data() + kKindAt, sizeof kind);
        if (kind >= kDocumentSkat && kind <= kDocumentSchafkopf)
            document.SetGameKind(kind);
    }
    const GameFileFault fault = document.LoadGameBytes(bytes);
    if (fault != GameFileFault::None)
        document.SetGameKind(before);  // a refused file changes nothing
    return fault;
}

std::vector<uint8_t> FuzzProgram::Save() {
    MemoryFileBackend& files = FreshFiles();
    if (!document.SaveGameFile(kSavePath, 3).ok)
        return {};
    return files.files[kSavePath];
}
