// Fuzz target of the game-file reader: each input goes through the checks
// of CheckGameFile, and any finding ends the run. Anything the sanitizers
// see on the way is a finding too.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "tools/fuzz/game_file_check.h"

namespace {

// How many of the files tried opened, told at the end of a run.
long gOpened = 0;
const int gReportAtExit = std::atexit([] { std::fprintf(stderr, "game-file fuzz: %ld files opened\n", gOpened); });

// Arguments the run starts with unless it was given them. The entropic
// schedule weighs every feature an input reaches; an input that opens plays
// a game and reaches tens of thousands, so that the schedule's own book-
// keeping took four fifths of the time.
const char* const kDefaultFlags[] = {"-entropic=0"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    for (const char* flag : kDefaultFlags) {
        const char* equals = std::strchr(flag, '=');
        const size_t nameLength = size_t(equals - flag) + 1;
        bool given = false;
        for (int i = 1; i < *argc; ++i)
            given |= std::strncmp((*argv)[i], flag, nameLength) == 0;
        if (!given)
            args.insert(args.begin() + 1, const_cast<char*>(flag));
    }
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const GameFileVerdict verdict = CheckGameFile(std::span<const uint8_t>(data, size));
    gOpened += verdict.opened ? 1 : 0;
    if (!verdict.finding.empty()) {
        std::fprintf(stderr, "game-file fuzz: %s\n", verdict.finding.c_str());
        std::abort();
    }
    return 0;
}
