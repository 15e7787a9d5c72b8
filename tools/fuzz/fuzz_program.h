#pragma once
// The program's game objects for the fuzz targets and their seeds: the
// preferences, the game document, the Skat, Doppelkopf and Schafkopf games
// and the organizer, wired as the start-up wires them. One set lives at a
// time (the program's globals point to it); the rules records are shared and
// go back to their defaults with every new set.

#include <cstdint>
#include <string>
#include <vector>

#include "doko/doko_game.h"
#include "doko/game_document.h"
#include "doko/preferences.h"
#include "schafkopf/schaf_session.h"
#include "skat/skat_session.h"
#include "toolbox/testing/memory_file_backend.h"

class FuzzProgram {
public:
    FuzzProgram();
    ~FuzzProgram();
    FuzzProgram(const FuzzProgram&) = delete;
    FuzzProgram& operator=(const FuzzProgram&) = delete;

    // One more game of the document's kind: a Doppelkopf game played to its
    // score among four computer seats, or a new deal of the other games.
    void PlayOneGame();
    // The game file Save writes, as bytes.
    std::vector<uint8_t> Save();

    Preferences preferences;
    GameDocument document;
    SkatGame skat;
    DokoGame doko;
    SchafGame schaf;
};

// Sets the process up once: the English edition, a clock that stands still
// (so that two saves of one game agree), files in memory and alerts that
// count instead of showing. Programming errors found by then are counted.
void SetUpFuzzProcess();
int ProgrammingErrorsShown();
const std::string& LastProgrammingError();
// Empty files in memory, which the program reads and writes from now on.
MemoryFileBackend& FreshFiles();
