#pragma once
// The program's game objects as the fuzz targets and their seeds use them:
// with one more game of the document's kind and a save into memory.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "program/program_objects.h"
#include "toolbox/testing/memory_file_backend.h"

// Sets the process up once: the English edition, a clock that stands still
// (so that two saves of one game agree), files in memory and alerts that
// count instead of showing.
void SetUpFuzzProcess();

struct FuzzProcess {
    FuzzProcess() { SetUpFuzzProcess(); }
};

// The process is set up before the first game objects are made.
class FuzzProgram : private FuzzProcess, public ProgramObjects {
public:

    // One more game of the document's kind: a Doppelkopf or Schafkopf game
    // played to its score among four computer seats, or a Skat game among
    // three; a Doppelkopf or Skat game under way is played on to its end.
    void PlayOneGame();
    // The game file Save writes, as bytes.
    std::vector<uint8_t> Save();
    // Opens the bytes as a program of the game they hold would: the
    // document takes the file's game kind first (a program refuses a file
    // of another game).
    GameFileFault Open(std::span<const uint8_t> bytes);
};

int ProgrammingErrorsShown();
const std::string& LastProgrammingError();
// Empty files in memory, which the program reads and writes from now on.
MemoryFileBackend& FreshFiles();
