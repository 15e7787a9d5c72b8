#include "tools/fuzz/game_file_check.h"

#include <memory>
#include <vector>

#include "tools/fuzz/fuzz_program.h"
#include "toolbox/random.h"

namespace {

// The program that the next file is opened in: a refused file changes
// nothing, so one serves until a file opens. What it saves is taken once.
std::unique_ptr<FuzzProgram> gProgram;
std::vector<uint8_t> gUntouched;

FuzzProgram& ProgramForNextFile() {
    if (!gProgram) {
        // A new program draws its first dealer.
        SeedRandom(1);
        gProgram = std::make_unique<FuzzProgram>();
        if (gUntouched.empty())
            gUntouched = gProgram->Save();
    }
    return *gProgram;
}

std::string ErrorShown(const char* when) {
    return std::string("a programming error ") + when + ": " + LastProgrammingError();
}

}  // namespace

// AddressSanitizer's defaults for the processes that check game files,
// unless ASAN_OPTIONS says otherwise. Its quarantine keeps freed memory
// from reuse; at its default of 256 MB an opened file's games walk through
// all of it, so that every allocation lands on memory out of the caches or
// not yet mapped. A quarantine of 16 MB still holds many games' worth of
// freed blocks.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

GameFileVerdict CheckGameFile(std::span<const uint8_t> bytes) {
    GameFileVerdict verdict;
    FuzzProgram& program = ProgramForNextFile();
    const int errorsBefore = ProgrammingErrorsShown();
    if (program.Open(bytes) != GameFileFault::None) {
        if (ProgrammingErrorsShown() != errorsBefore) {
            verdict.finding = ErrorShown("while the file was refused");
            gProgram.reset();
        } else if (program.Save() != gUntouched) {
            verdict.finding = "a refused file changed the running game";
            gProgram.reset();
        }
        return verdict;
    }
    verdict.opened = true;
    // The deal follows from the file, so that a finding can be played again.
    uint32_t seed = 2166136261u;
    for (uint8_t byte : bytes)
        seed = (seed ^ byte) * 16777619u;
    SeedRandom(seed);
    const std::string stalled = program.PlayOn();
    if (ProgrammingErrorsShown() != errorsBefore) {
        verdict.finding = ErrorShown("in the game after the opened file");
    } else if (!stalled.empty()) {
        verdict.finding = stalled;
    } else if (!program.WrongBooking().empty()) {
        verdict.finding = "a wrong booking of the game after the opened file: " + program.WrongBooking();
    } else {
        const std::vector<uint8_t> first = program.Save();
        gProgram.reset();
        // The save opens in a program that has seen nothing of the game.
        FuzzProgram fresh;
        const GameFileFault fault = first.empty() ? GameFileFault::NotAGameFile : fresh.Open(first);
        if (fault != GameFileFault::None)
            verdict.finding = "the program refused its own save (fault " + std::to_string(int(fault)) + ")";
        else if (fresh.Save() != first)
            verdict.finding = "two saves of the same game differ";
        else if (ProgrammingErrorsShown() != errorsBefore)
            verdict.finding = ErrorShown("while the save was opened again");
    }
    gProgram.reset();
    return verdict;
}
