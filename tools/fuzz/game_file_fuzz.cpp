// Fuzz target of the game-file reader. A file it opens must go on as the
// program's own game: one more game is played on it, the result saved,
// the save opened in a fresh program and saved again; the program must open
// its own save, and the two saves must be the same bytes. Anything the
// sanitizers see on the way is a finding too.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "tools/fuzz/fuzz_program.h"
#include "toolbox/random.h"

namespace {

// How many of the files tried opened, told at the end of a run.
long gOpened = 0;
const int gReportAtExit = std::atexit([] { std::fprintf(stderr, "game-file fuzz: %ld files opened\n", gOpened); });

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "game-file fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A file that is refused changes nothing, so one program serves until a
    // file opens.
    static std::unique_ptr<FuzzProgram> program = std::make_unique<FuzzProgram>();
    if (program->Open(std::span<const uint8_t>(data, size)) != GameFileFault::None)
        return 0;
    ++gOpened;
    // The deal follows from the file, so that a finding can be played again.
    uint32_t seed = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        seed = (seed ^ data[i]) * 16777619u;
    SeedRandom(seed);
    const int errorsBefore = ProgrammingErrorsShown();
    program->PlayOneGame();
    if (ProgrammingErrorsShown() != errorsBefore) {
        std::fprintf(stderr, "%s\n", LastProgrammingError().c_str());
        Finding("the game after the opened file showed a programming error");
    }
    const std::vector<uint8_t> first = program->Save();
    program.reset();
    program = std::make_unique<FuzzProgram>();
    if (first.empty() || program->Open(first) != GameFileFault::None)
        Finding("the program refused its own save");
    if (program->Save() != first)
        Finding("two saves of the same game differ");
    program.reset();
    program = std::make_unique<FuzzProgram>();
    return 0;
}
