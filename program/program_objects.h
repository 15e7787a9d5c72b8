#pragma once
// The program's long-lived game objects for the development tools, wired as
// the start-up wires them: the preferences, the game document, the Skat,
// Doppelkopf and Schafkopf games and the organizer. One set lives at a time
// (the program's globals point to it); the rules records are allocated with
// the first set and go back to their defaults with every new one.

#include "doko/doko_game.h"
#include "doko/game_document.h"
#include "records/preferences.h"
#include "schafkopf/schaf_session.h"
#include "skat/skat_session.h"

class ProgramObjects {
public:
    // The English edition's defaults; a table of four computer seats keeps
    // no individual statistics (they compare a human's play).
    explicit ProgramObjects(bool statistics = true);
    ~ProgramObjects();
    ProgramObjects(const ProgramObjects&) = delete;
    ProgramObjects& operator=(const ProgramObjects&) = delete;

    Preferences preferences;
    GameDocument document;
    SkatGame skat;
    DokoGame doko;
    SchafGame schaf;
};
