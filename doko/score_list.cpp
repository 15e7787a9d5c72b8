/*
 * Finds, checks and books the entries of a score list, one block of bytes with a head in front.
 * Entries are reached by offset from the block's start. BookScoreEntry carries one entry into the
 * head's totals and counters, or out again, and ScoreListTotalsAgree repeats that booking over all
 * entries to compare heads. Raw bytes are judged by size first, then by count, then entry by
 * entry, since each step relies on the one before.
 */
#include "doko/score_list.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/cards.h"
#include "records/organizer_records.h"
#include "toolbox/types.h"

namespace {

const uint8_t* ListBytes(const void* list) { return static_cast<const uint8_t*>(list); }

bool SeatOrNone(int value) { return value == kNoSeat || IsSeat(value); }

bool EntryIsSound(const GameResult& e) {
    for (int16_t winner : e.winners)
        if (!SeatOrNone(winner))
            return false;
    if (!IsSeat(e.dealer))
        return false;
    if (e.lineCount < 0 || e.lineCount > kMaxResultLines)
        return false;
    if (e.extras.count < 0 || e.extras.count > kMaxExtras)
        return false;
    // The count was checked above, so this loop stays inside the entries array.
    for (int i = 0; i < e.extras.count; ++i)
        if (!IsSeat(e.extras.entries[i].seat))
            return false;
    return e.trumpSuit >= 0 && e.trumpSuit <= kNoTrumpSuit;
}

}  // namespace

Handle NewScoreList() { return NewHandle(kEmptyScoreListSize); }

ScoreListHead& ScoreHead(Handle list) { return *static_cast<ScoreListHead*>(list); }

const ScoreListHead& ScoreHead(const void* list) { return *static_cast<const ScoreListHead*>(list); }

GameResult& ScoreEntry(Handle list, int32_t index) {
    // The index is widened before the product so that it cannot overflow 32 bits. Nothing checks
    // it against the count; that is up to the caller.
    return *reinterpret_cast<GameResult*>(static_cast<uint8_t*>(list) + kScoreListHeadSize +
                                          int64_t(index) * kScoreEntrySize);
}

const GameResult& ScoreEntry(const void* list, int32_t index) {
    return *reinterpret_cast<const GameResult*>(ListBytes(list) + kScoreListHeadSize +
                                                int64_t(index) * kScoreEntrySize);
}

int32_t ScoreCount(const void* list) { return list != nullptr ? ScoreHead(list).count : 0; }

const GameResult* LastScoreEntry(const void* list) {
    const int32_t count = ScoreCount(list);
    return count > 0 ? &ScoreEntry(list, count - 1) : nullptr;
}

bool IsWinnerOf(const GameResult& entry, int seat) {
    for (int16_t winner : entry.winners)
        if (winner == seat)
            return true;
    return false;
}

void BookScoreEntry(ScoreListHead& head, const GameResult& entry, int sign) {
    // A total or counter stops at the limit of its field: no series comes
    // near it, and no booking may overflow it.
    for (int seat = 0; seat < 4; ++seat) {
        AddClamped(head.totals[seat], int64_t(sign) * entry.values[seat]);
        int16_t& counter = IsWinnerOf(entry, seat) ? head.won[seat] : head.lost[seat];
        // The sum is an int, so INT16_MAX + 1 still exists for the clamp to cut back.
        counter = int16_t(std::clamp(counter + sign, INT16_MIN, INT16_MAX));
    }
}

bool ScoreListBytesAreSound(const uint8_t* bytes, int64_t size) {
    if (size < kEmptyScoreListSize)
        return false;
    ScoreListHead head;
    // Copying makes no demand on the alignment of the bytes.
    std::memcpy(&head, bytes, sizeof head);
    // One entry needs 36 + 2 * 188 = 412 bytes, the spare place included.
    if (head.count < 0 || ScoreListSize(head.count) != size)
        return false;
    for (int32_t i = 0; i < head.count; ++i) {
        GameResult entry;
        std::memcpy(&entry, bytes + kScoreListHeadSize + int64_t(i) * kScoreEntrySize, sizeof entry);
        if (!EntryIsSound(entry))
            return false;
    }
    return true;
}

bool ResultRecordFits(std::span<const uint8_t> result, int gameKind) {
    if (result.empty())
        return true;
    if (gameKind == kOrganizerSkat)
        return result.size() >= 40;
    // A head alone, 36 bytes, passes on its size; its contents are not looked at.
    return result.size() == size_t(kScoreListHeadSize) ||
           ScoreListBytesAreSound(result.data(), int64_t(result.size()));
}

bool ScoreListTotalsAgree(const void* list) {
    if (list == nullptr)
        return false;
    ScoreListHead expected{};
    const ScoreListHead& head = ScoreHead(list);
    for (int32_t i = 0; i < head.count; ++i)
        BookScoreEntry(expected, ScoreEntry(list, i), 1);
    // Booking leaves the count alone, and the comparison covers all 36 bytes of the head.
    expected.count = head.count;
    return std::memcmp(&expected, &head, sizeof head) == 0;
}
