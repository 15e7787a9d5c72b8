#pragma once
// The organizer of single tables, leagues and championships, as far as the
// sessions and the game document need it: its persistent state and lists,
// its block of the game file (written and read back), the series-end test and
// the ranking of series totals. Pairings, game days and tables come with the
// organizer's own work.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "toolbox/handles.h"
#include "toolbox/root_object.h"

class ByteReader;
class DataFile;
class GameSession;
class Preferences;
class RemoteLink;
struct DokoSettings;
struct SchafSettings;

#pragma pack(push, 2)

// The organizer's persistent state, stored raw in game files.
struct OrganizerBlock {
    int32_t gameKind;            // 0 three seats (Skat), 1 Doppelkopf, 2 Schafkopf
    int16_t reserved4[50];
    int32_t participantCount;    // 3 at a single table, the configured number in a league
    int32_t reserved108;
    int16_t sessionStarted;      // the participant list is closed and the tables run
    int16_t sessionKind;         // 1 single table, 2 league, 8 championship
    int16_t gameDay;             // 1-based
    int16_t gameDays;
    int16_t pairingCount;
    int16_t tablesPerDay;
    int16_t gamesPerPairing;
    int16_t qualificationRound;
    int32_t participantsConfigured;
};
static_assert(offsetof(OrganizerBlock, participantCount) == 104);
static_assert(offsetof(OrganizerBlock, sessionStarted) == 112);
static_assert(offsetof(OrganizerBlock, sessionKind) == 114);
static_assert(offsetof(OrganizerBlock, gamesPerPairing) == 124);
static_assert(offsetof(OrganizerBlock, participantsConfigured) == 128);
static_assert(sizeof(OrganizerBlock) == 132);

#pragma pack(pop)

inline constexpr int kPairingSize = 25;
inline constexpr int kPairingResultOffset = 21;  // the result record's handle id
inline constexpr int kParticipantSize = 36;
inline constexpr int kStandingsEntrySize = 16;

// A list or record of the block as the file holds it; empty for a missing handle.
using StoredBytes = std::vector<uint8_t>;

// An organizer block read from a game file, checked but not yet taken.
struct OrganizerLoad {
    OrganizerBlock block{};
    StoredBytes pairings, participants, standings, qualifiers, mainPairings;
    std::vector<StoredBytes> pairingResults, mainResults;

    // Filled by PrepareLoad; whatever is not committed is freed.
    Handle pairingsHandle = nullptr, participantsHandle = nullptr, standingsHandle = nullptr,
           qualifiersHandle = nullptr, mainPairingsHandle = nullptr;
    std::vector<Handle> pairingResultHandles, mainResultHandles;

    ~OrganizerLoad() { Release(); }
    void Release();
};

class GameServer : public RootObject {
public:
    GameServer();
    ~GameServer() override;  // frees every list and result record

    // Keeps the main game object and the preferences; makes the null link.
    virtual void Init(GameSession* mainGame, Preferences* preferences);
    virtual void SetGameKind(int kind);
    // Brings the results of open tables into their pairings; no table is open here.
    virtual void CollectTableResults() {}

    // The block of the game file: the persistent state, then the lists and
    // result records as length-prefixed handles. False at the first short write.
    bool WriteGameBlock(DataFile& file);
    // Reads and checks a block; changes nothing. Null when the block is not sound.
    std::unique_ptr<OrganizerLoad> ReadGameBlock(ByteReader& in) const;
    // Allocates what a checked block needs; false (and nothing changed) when
    // memory ran out.
    bool PrepareLoad(OrganizerLoad& load) const;
    // Takes a prepared block; cannot fail.
    void CommitLoad(OrganizerLoad& load);

    const OrganizerBlock& Block() const { return block_; }
    OrganizerBlock& Block() { return block_; }
    int SessionKind() const { return block_.sessionKind; }
    Handle PairingList() const { return pairings_; }

protected:
    static Handle PairingResult(Handle pairings, int index);

    OrganizerBlock block_{};
    GameSession* mainGame_ = nullptr;
    Preferences* preferences_ = nullptr;
    RemoteLink* link_ = nullptr;
    Handle pairings_ = nullptr;
    Handle participants_ = nullptr;
    Handle standings_ = nullptr;
    Handle qualifiers_ = nullptr;
    Handle mainPairings_ = nullptr;
};

class TournamentServer final : public GameServer {
public:
    TournamentServer() = default;

    void BindRules(DokoSettings* doko, SchafSettings* schaf) {
        doko_ = doko;
        schaf_ = schaf;
    }
    // Has the series of a table ended? Game number 0 asks the pairing limit;
    // 1 (Doppelkopf) and 2 (Schafkopf) the end rule of that game's rules
    // record, and only at a single table.
    bool IsSeriesEndReached(const void* scoreList, int gameNumber) const;
    bool IsPairingLimitReached(const void* scoreList) const;

private:
    DokoSettings* doko_ = nullptr;
    SchafSettings* schaf_ = nullptr;
};

// The program's organizer, made at start-up and kept for the whole run.
extern TournamentServer* gGameServer;

// Creates gGameServer for the main game object, bound to both rules records;
// the session kind comes from the preferences.
TournamentServer* CreateGameServer(GameSession* mainGame, Preferences* preferences, DokoSettings* doko,
                                   SchafSettings* schaf);

// Sorts count values into descending order by exchanges (for each place,
// every later larger value is swapped in) and permutes the indices alike;
// equal values are never exchanged.
void SortScoresDescending(int32_t* values, int16_t* indices, int count);
