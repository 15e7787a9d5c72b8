#pragma once
// The score list of a series: one handle holding the head, one GameResult per
// finished game, and room for one more entry after the last. The entries fill
// the places from the first on; the spare place is the last one.

#include <cstdint>
#include <span>

#include "doko/session_records.h"
#include "toolbox/handles.h"

inline constexpr int32_t kScoreEntrySize = int32_t(sizeof(GameResult));
inline constexpr int32_t kScoreListHeadSize = int32_t(sizeof(ScoreListHead));
inline constexpr int32_t kEmptyScoreListSize = kScoreListHeadSize + kScoreEntrySize;

// The handle size of a list with count entries.
constexpr int64_t ScoreListSize(int64_t count) {
    return kScoreListHeadSize + kScoreEntrySize * (count + 1);
}

// A new, empty list (224 bytes, all zero); null when memory ran out.
Handle NewScoreList();

ScoreListHead& ScoreHead(Handle list);
const ScoreListHead& ScoreHead(const void* list);
GameResult& ScoreEntry(Handle list, int32_t index);
const GameResult& ScoreEntry(const void* list, int32_t index);
int32_t ScoreCount(const void* list);  // 0 without a list
// The last finished game; null when the list is empty or missing.
const GameResult* LastScoreEntry(const void* list);

bool IsWinnerOf(const GameResult& entry, int seat);

// Books an entry into the head (sign 1) or takes it out again (sign -1): the
// seat values go to the totals, and each seat counts as won when it stands in
// one of the entry's winner places, else as lost. The same winner set serves
// both ways, so taking out is the exact inverse of booking (short of the
// limits of the fields, where a total or counter stops).
void BookScoreEntry(ScoreListHead& head, const GameResult& entry, int sign);

// The bytes of a list as a game file brings them: the size fits the count,
// and every seat, winner place and line count of the entries is in range.
bool ScoreListBytesAreSound(const uint8_t* bytes, int64_t size);

// A pairing's result record as the organizer's block of a game file brings
// it: at a four-seat table a score list (a tallied one is its head alone), at
// a three-seat one at least the Skat list's 40-byte head.
bool ResultRecordFits(std::span<const uint8_t> result, int gameKind);

// The totals and counters are exactly what booking the entries gives.
bool ScoreListTotalsAgree(const void* list);
