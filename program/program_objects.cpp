/*
 * Wires one set of games, preferences and document together and publishes it through the program's
 * globals; the destructor takes the pointers back.
 */
#include "program/program_objects.h"

#include "organizer/tournament_server.h"
#include "records/rules_records.h"

ProgramObjects::ProgramObjects(bool statistics) {
    if (gDokoSettings == nullptr || gSchafSettings == nullptr) {
        NewGameSettings(true);
    } else {
        DokoSettings::SetDefaults(*gDokoSettings);
        SchafSettings::SetDefaults(*gSchafSettings, true);
    }
    gPreferences = &preferences;
    preferences.SetDefaults();
    document.Attach(&skat, &doko, &schaf, &preferences);
    document.SetGameKind(kDocumentDoppelkopf);
    gGameDocument = &document;
    skat.AttachDocument(&preferences, &document, 0);
    doko.AttachDocument(&preferences, gDokoSettings, &document, statistics);
    schaf.AttachDocument(&preferences, gSchafSettings, gDokoSettings, &document);
    gSkatGame = &skat;
    gDokoGame = &doko;
    gSchafGame = &schaf;
    // Comes last, since the server is given the attached games and both rules records.
    CreateGameServer(&skat, &preferences, gDokoSettings, gSchafSettings);
}

ProgramObjects::~ProgramObjects() {
    // Members are destroyed only after this body, so the server is deleted while the games it was
    // given still exist.
    delete gGameServer;
    gGameServer = nullptr;
    gSkatGame = nullptr;
    gDokoGame = nullptr;
    gSchafGame = nullptr;
    gGameDocument = nullptr;
    gPreferences = nullptr;
}
