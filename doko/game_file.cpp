#include "doko/game_file.h"

#include <algorithm>
#include <cstring>

#include "doko/doko_player.h"
#include "records/rules_records.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"

bool WriteBytes(DataFile& file, const void* bytes, int32_t count) {
    return file.WriteExact(bytes, count) == kFileNoError;
}

bool ReadTag(ByteReader& in, const char (&tag)[8]) {
    char read[8];
    return in.Read(read, sizeof read) && std::memcmp(read, tag, sizeof read) == 0;
}

bool WriteEngineState(DataFile& file, const EngineBase& engine) {
    uint8_t block[kEngineBlockSize];
    engine.WriteEngineBlock(std::span<uint8_t, kEngineBlockSize>(block));
    if (!WriteBytes(file, block, kEngineBlockSize))
        return false;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const int32_t size = engine.HistoryBytes(seat);
        if (!WriteBytes(file, &size, 4) || (size > 0 && !WriteBytes(file, engine.History(seat), size)))
            return false;
    }
    return true;
}

namespace {

// A game under way keeps each hand in the order its start sorted it for
// the game, a sow announced since leaving it so; the computer players' rules
// find cards by their places. The sorter knows of no sow.
bool HandsKeepTheirOrder(EngineBase& sorter, const EngineBlock& b) {
    for (const SeatRecord& seat : b.seats) {
        SeatRecord sorted = seat;
        sorter.EvaluateHandRecord(sorted, sorter.HandCapacity(), b.trumpSuit, b.gameKind);
        if (!std::equal(std::begin(sorted.hand), std::end(sorted.hand), std::begin(seat.hand)))
            return false;
    }
    return true;
}

bool FlagsFitTheGame(GameKind kind) {
    const GameKind game = KindOf(kind);
    if (game == kNoGameKind)
        return true;
    return (kind & kThrowInFlag) == 0 && ((kind & kCardExchangeFlag) == 0 || game == kNormalGame) &&
           ((kind & kRequiredSoloFlag) == 0 || (game > kNormalGame && game < kMarriage));
}

}  // namespace

bool StagedEngineState::Read(ByteReader& in, DokoSettings* rules, GameFileFault& fault, const Checks& checks) {
    if (!in.ReadRecord(block) || !EngineBase::BlockIsSound(block)) {
        fault = GameFileFault::ComputerPlayer;
        return false;
    }
    for (std::vector<uint8_t>& history : histories) {
        std::span<const uint8_t> bytes;
        if (!in.TakeSized(bytes, kMaxStoredHandle) ||
            (!bytes.empty() && bytes.size() != sizeof(HistoryBlock))) {
            fault = GameFileFault::ComputerPlayer;
            return false;
        }
        if (!bytes.empty()) {
            HistoryBlock read;
            std::memcpy(&read, bytes.data(), sizeof read);
            if (read.count < 0 || read.count > kHistoryEntries) {
                fault = GameFileFault::ComputerPlayer;
                return false;
            }
        }
        history.assign(bytes.begin(), bytes.end());
    }
    if (!checks.state)
        return true;
    if (checks.checker == nullptr)
        TakeBackSilentSoloPartner(block);
    // The whole state must hang together: hands, counts, masks and tricks.
    // A deal thrown in, or a card exchange nobody took up, was never played:
    // it is checked as the normal game before its first trick, where each
    // seat's hand may still be sorted for the game that seat wished; it has
    // no trick to play on.
    EngineBlock checked = block;
    DokoPlayer doko;
    EngineBase* check = checks.checker;
    bool underWay = checks.underWay;
    if (check == nullptr) {
        // One Doppelkopf game at most, with its flags; the sister games'
        // kind is no Doppelkopf game.
        constexpr GameKind kDokoKinds = kMarriage * 2 - 1;
        constexpr GameKind kFlags = kRequiredSoloFlag | kCardExchangeFlag | kThrowInFlag;
        const GameKind kind = checked.gameKind & kDokoKinds;
        if ((checked.gameKind & ~(kDokoKinds | kFlags)) != 0 || (kind & (kind - 1)) != 0) {
            fault = GameFileFault::ComputerPlayer;
            return false;
        }
        // A game under way carries the flags its start gave it: a required
        // solo's on a solo, a card exchange's on the normal game taken up; a
        // deal thrown in is never played (nor one of no game, below). A flag
        // makes the game another at its end: a marriage carrying one is
        // never settled.
        if (underWay && !FlagsFitTheGame(checked.gameKind)) {
            fault = GameFileFault::ComputerPlayer;
            return false;
        }
        if (KindOf(checked.gameKind) == kNoGameKind) {
            if (checked.trickNumber != 0) {
                fault = GameFileFault::ComputerPlayer;
                return false;
            }
            underWay = false;
            checked.trumpSuit = kDiamonds;
            checked.gameKind = kNormalGame;
        }
        doko.AttachSettings(rules);
        check = &doko;
    }
    const bool read = check->ReadEngineBlock(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&checked), sizeof checked));
    // A game whose tricks are all played is not played on, nor a deal of
    // the checker's game that was never played (a Schafkopf deal all passed).
    underWay = underWay && checked.trickNumber <= check->CardsPerHand() &&
               (checks.checker == nullptr || checked.trickNumber != 0);
    if (!read || !check->StateIsOk() ||
        (underWay && (!check->PlayIsSound() || (checks.parties && !check->PartiesAreSound()) ||
                      !HandsKeepTheirOrder(*check, checked)))) {
        fault = GameFileFault::ComputerPlayer;
        return false;
    }
    return true;
}

void StagedEngineState::CommitTo(EngineBase& engine) const {
    engine.ReadEngineBlock(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&block), sizeof block));
    for (int seat = 0; seat < kSeatCount; ++seat) {
        auto* history = static_cast<HistoryBlock*>(engine.Live().historyBlocks[seat]);
        if (history == nullptr)
            continue;
        if (histories[seat].empty())
            *history = HistoryBlock{};
        else
            std::memcpy(history, histories[seat].data(), sizeof(HistoryBlock));
    }
}
