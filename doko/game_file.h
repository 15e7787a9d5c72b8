#pragma once
// The pieces of a game file that the game objects write and read: each game
// object writes its block (tag first) and reads it back in two steps, so that
// a file is checked whole before anything of the running game changes.
//
// Reading a block yields a StagedBlock: the checked bytes, held aside.
// Prepare allocates what the block needs (false when memory ran out, and
// nothing changed); Commit then takes it and cannot fail.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/engine_state.h"
#include "toolbox/byte_reader.h"

class DataFile;
class EngineBase;
struct DokoSettings;

// Why a game file was refused; each has its text in the session's strings.
enum class GameFileFault : int {
    None = 0,
    CannotOpen = 10,     // with the system's text
    NotAGameFile = 11,
    OtherVersion = 12,
    CutShort = 13,
    GameRecord = 14,
    ScoreList = 15,
    Rules = 16,
    DealState = 17,
    ComputerPlayer = 18,
    Organizer = 19,
    Preferences = 20,
    NoMemory = 21,
    OtherGameKind = 22,
};

class StagedBlock {
public:
    virtual ~StagedBlock() = default;
    virtual bool Prepare() { return true; }
    virtual void Commit() = 0;
    // The block holds no deal: the table is before its first one.
    virtual bool HoldsNoDeal() const { return false; }
};

// The table phase of a game saved in its card play: the table plays it on
// from the file.
inline constexpr int kSavedInCardPlay = 3;
// The phases of a deal's reservation round (its first question, a later one,
// the card exchange and the dealing show): the table deals such a deal again
// from its own cards, as it deals a game saved in its card play before its
// reservations were settled.
inline constexpr int kSavedInReservationRound[] = {1, 2, 6, 8};
// The table phase before the first deal.
inline constexpr int kSavedBeforeTheFirstDeal = 0;

class GameFileBlock {
public:
    virtual ~GameFileBlock() = default;
    // The game's block; false at the first short write.
    virtual bool WriteGameBlock(DataFile& file) = 0;
    // Checks the block, tag first; null with the fault when it is not sound.
    // savedPhase is the table phase the file was saved in.
    virtual std::unique_ptr<StagedBlock> ReadGameBlock(ByteReader& in, int savedPhase, GameFileFault& fault) = 0;
};

// The tags of the game blocks, eight bytes with the terminating zero.
inline constexpr char kDokoBlockTag[8] = {'2', 'D', 'o', 'p', 'p', 'e', 'l', '\0'};
inline constexpr char kSchafBlockTag[8] = {'3', 'S', 'c', 'h', 'a', 'f', ' ', '\0'};
inline constexpr char kSkatBlockTag[8] = {'1', 'S', 'k', 'a', 't', ' ', ' ', '\0'};

bool WriteBytes(DataFile& file, const void* bytes, int32_t count);
bool ReadTag(ByteReader& in, const char (&tag)[8]);

// The engine part of a computer player: its state block, then its four
// history handles, each length-prefixed.
bool WriteEngineState(DataFile& file, const EngineBase& engine);

struct StagedEngineState {
    EngineBlock block{};
    std::array<std::vector<uint8_t>, kSeatCount> histories;

    // Checks the block and the histories; rules (may be null) are those the
    // block is played under. Its state must hang together as a game: as a
    // Doppelkopf game, or as the checker's (an engine of the game the block
    // belongs to, which takes the block for the check and is then done with
    // it); a game that checks its own state passes checkState false. A game
    // under way (one the table plays on) must also hang together as its
    // play so far, and, with parties set, as the parties known.
    struct Checks {
        bool state = true;
        EngineBase* checker = nullptr;
        bool underWay = false;
        bool parties = true;
    };
    bool Read(ByteReader& in, DokoSettings* rules, GameFileFault& fault, const Checks& checks);
    bool Read(ByteReader& in, DokoSettings* rules, GameFileFault& fault) { return Read(in, rules, fault, Checks{}); }
    void CommitTo(EngineBase& engine) const;
};
