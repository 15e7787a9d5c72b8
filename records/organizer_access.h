#pragma once
// What the games and the game document need of the organizer, which stands
// above them: the session kind its tables play, whether a table's series has
// ended, its block of the game file and the state of the link to a remote
// organizer. The organizer implements it and installs the finder when it is
// made; the games' own tests, which make no organizer, find none.

#include <cstdint>
#include <memory>

#include "records/organizer_records.h"

class ByteReader;
class DataFile;

class OrganizerAccess {
public:
    // The session kind of the organizer's block (kKindSingleTable ...).
    virtual int SessionKind() const = 0;
    // Game number 0 asks the pairing limit; 1 (Doppelkopf) and 2
    // (Schafkopf) the end rule of that game's rules record.
    virtual bool IsSeriesEndReached(const void* scoreList, int gameNumber) const = 0;

    // ---- The game file ----
    // Brings the results of open tables into their pairings before a save.
    virtual void CollectTableResults() = 0;
    // The block, then the lists and result records. False at the first short write.
    virtual bool WriteGameBlock(DataFile& file) = 0;
    // Reads and checks a block; changes nothing. Null, and why, when it is not sound.
    virtual std::unique_ptr<OrganizerLoad> ReadGameBlock(ByteReader& in,
                                                         OrganizerLoadFault& fault) const = 0;
    // Takes a checked block.
    virtual void CommitLoad(OrganizerLoad& load) = 0;

protected:
    ~OrganizerAccess() = default;
};

// The program's organizer, or null when none is made.
OrganizerAccess* CurrentOrganizer();
// The organizer names the function that finds it (its program global).
void SetOrganizerFinder(OrganizerAccess* (*finder)());

// The state of the link to a remote organizer; only ever cleared in this system.
extern uint8_t gLinkClient;     // a remote organizer plays this table's other seats
extern uint8_t gLinkConnected;
