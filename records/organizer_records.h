#pragma once
// The organizer's records: participants, pairings, standings and the
// persistent block, held as plain values and turned into the fixed-size
// little-endian images of the game file (and back) field by field, so that
// every build writes the same bytes; and the organizer's block of the game
// file that holds them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ByteReader;
class DataFile;

inline constexpr int kMaxParticipants = 50;
inline constexpr int kNameFieldSize = 33;  // 32 characters and the terminator
inline constexpr int kParticipantSize = 36;
inline constexpr int kPairingSize = 25;
inline constexpr int kPairingResultOffset = 21;  // the result record's id
inline constexpr int kStandingsEntrySize = 16;
inline constexpr int kOrganizerBlockSize = 132;

// Session kinds of the organizer (the preferences' 4, a game without stakes,
// is a single table to it).
inline constexpr int kKindSingleTable = 1;
inline constexpr int kKindLeague = 2;
inline constexpr int kKindChampionship = 8;

// Game kinds: which game its tables play and how many seats they have.
inline constexpr int kOrganizerSkat = 0;
inline constexpr int kOrganizerDoppelkopf = 1;
inline constexpr int kOrganizerSchafkopf = 2;

// The persistent state; its image is 132 bytes (offsets in the comments).
struct OrganizerBlock {
    int32_t gameKind = kOrganizerDoppelkopf;  // 0
    std::array<int16_t, 50> reserved4{};      // 4
    int32_t participantCount = 1;            // 104: 3 at a single table, else the configured number
    int32_t reserved108 = 0;                 // 108
    int16_t sessionStarted = 0;              // 112: the participant list is closed, the tables run
    int16_t sessionKind = kKindSingleTable;  // 114
    int16_t gameDay = 1;                     // 116: 1-based
    int16_t gameDays = 1;                    // 118
    int16_t pairingCount = 0;                // 120
    int16_t tablesPerDay = 0;                // 122
    int16_t gamesPerPairing = 0;             // 124
    int16_t qualificationRound = 0;          // 126
    int32_t participantsConfigured = 0;      // 128: halved at every championship round
};

struct Participant {
    int16_t number = 0;
    std::array<char, kNameFieldSize> name{};
    uint8_t style = 0;  // the style of the computer player that plays for it

    std::string Name() const;
    // Longer names are cut to the 32 characters the field holds.
    void SetName(std::string_view text);
};

struct ParticipantList {
    int16_t live = 0;  // participants at the front that play in person
    std::vector<Participant> entries;
};

// Flags of a pairing: bit 0 played, bit 1 + seat a computer seat.
inline constexpr uint8_t kPairingPlayed = 1;
inline constexpr uint8_t ComputerSeatBit(int seat) {
    return uint8_t(2 << seat);
}

struct Pairing {
    int16_t day = 0;  // 1-based; 0 not assigned
    std::array<int16_t, 4> seats{-1, -1, -1, -1};
    uint8_t flags = 0;
    uint8_t flags2 = 0;
    uint8_t spare12 = 0;
    std::array<uint8_t, 4> pointsByTotals{};
    std::array<uint8_t, 4> pointsByList{};
    // The result record: the table's score list, or a tallied head; empty for none.
    std::vector<uint8_t> result;

    bool Played() const { return (flags & kPairingPlayed) != 0; }
    bool IsComputerSeat(int seat) const { return (flags & ComputerSeatBit(seat)) != 0; }
    bool Seats(int participant) const;
    // Back to an unplayed pairing of no day; the participants stay.
    void Clear();
};

struct StandingsEntry {
    uint8_t rank = 1;
    uint8_t participant = 0;
    int16_t games = 0;
    int16_t pointsByTotals = 0;
    int16_t pointsByList = 0;
    int32_t totals = 0;
    int32_t listPoints = 0;
};

// ---- Images ----
// Each list's image: a 16-bit count, then the records. A list that does not
// exist has no image (the file holds the length 0 for it).

using Bytes = std::vector<uint8_t>;

void AppendBlock(Bytes& out, const OrganizerBlock& block);
bool ReadBlock(std::span<const uint8_t> bytes, OrganizerBlock& block);

// The pairings' images name each result record by a 32-bit id at offset 21:
// 0 for none, else the pairing's place in its list counted from 1.
Bytes PairingListImage(const std::vector<Pairing>& pairings);
bool ParsePairingList(std::span<const uint8_t> bytes, std::vector<Pairing>& out);

Bytes ParticipantListImage(const ParticipantList& list);
bool ParseParticipantList(std::span<const uint8_t> bytes, ParticipantList& out);

Bytes StandingsImage(const std::vector<StandingsEntry>& standings);
bool ParseStandings(std::span<const uint8_t> bytes, std::vector<StandingsEntry>& out);

Bytes PoolImage(const std::vector<int16_t>& pool);
bool ParsePool(std::span<const uint8_t> bytes, std::vector<int16_t>& out);

// Little-endian stores into a byte image.
void PutU8(uint8_t* at, uint8_t value);
void PutI16(uint8_t* at, int16_t value);
void PutI32(uint8_t* at, int32_t value);
int16_t GetI16(const uint8_t* at);
int32_t GetI32(const uint8_t* at);

// ---- The game file's block ----
// The persistent block, then the pairings (each with its result record
// after the list), the participants, the standings, the qualifier pool and
// the main-round pairings, each a 32-bit length and its image.

// Why a block of a game file was refused.
enum class OrganizerLoadFault { None, Damaged, OtherGameKind, NoMemory };

// An organizer block read from a game file and checked; nothing taken yet.
struct OrganizerLoad {
    OrganizerBlock block;
    std::optional<std::vector<Pairing>> pairings, mainPairings;
    std::optional<ParticipantList> participants;
    std::optional<std::vector<StandingsEntry>> standings;
    std::optional<std::vector<int16_t>> pool;
};

// The lists a block holds; a list that does not exist is null.
struct OrganizerLists {
    const std::vector<Pairing>* pairings = nullptr;
    const ParticipantList* participants = nullptr;
    const std::vector<StandingsEntry>* standings = nullptr;
    const std::vector<int16_t>* pool = nullptr;
    const std::vector<Pairing>* mainPairings = nullptr;
};

// False at the first short write.
bool WriteOrganizerBlock(DataFile& file, const OrganizerBlock& block, const OrganizerLists& lists);

// Whether a pairing's result record fits the game kind of the block; the
// game that keeps the records knows their layout.
using ResultRecordCheck = bool (*)(std::span<const uint8_t> result, int gameKind);

// Reads and checks a block of the organizer's game kind; changes nothing.
// Null, and why, when it is not sound.
std::unique_ptr<OrganizerLoad> ReadOrganizerBlock(ByteReader& in, int gameKind,
                                                  ResultRecordCheck resultFits,
                                                  OrganizerLoadFault& fault);
