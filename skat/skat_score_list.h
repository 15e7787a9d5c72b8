#pragma once
// The Skat score list: one handle holding the head with the running totals,
// one SkatGameResult per game, and room for one more entry after the last.

#include <cstdint>

#include "skat/skat_records.h"
#include "toolbox/handles.h"

inline constexpr int32_t kSkatScoreHeadSize = int32_t(sizeof(SkatScoreHead));
inline constexpr int32_t kSkatScoreEntrySize = int32_t(sizeof(SkatGameResult));

constexpr int64_t SkatScoreListSize(int64_t count) {
    return kSkatScoreHeadSize + kSkatScoreEntrySize * (count + 1);
}

// A new, empty list (62 bytes, all zero); null when memory ran out.
Handle NewSkatScoreList();

SkatScoreHead ReadSkatScoreHead(const void* list);
void WriteSkatScoreHead(void* list, const SkatScoreHead& head);
int32_t SkatScoreCount(const void* list);  // 0 without a list
SkatGameResult ReadSkatScoreEntry(const void* list, int32_t index);
void WriteSkatScoreEntry(void* list, int32_t index, const SkatGameResult& entry);

// A won game: +1 won and 50 list points. A lost one: +1 lost, -50, and 40
// list points to each other seat.
void CountWonLost(SkatScoreHead& head, int seat, bool won);

// The bytes of a list as a game file brings them: the size fits the count.
bool SkatScoreListBytesAreSound(const uint8_t* bytes, int64_t size);

// Every seat's total is the sum of its entered values.
bool SkatScoreTotalsAgree(const void* list);

// List points stay inside this bound, in booking and in a list a game file
// brings: a game moves a seat's list points by a few hundred at most.
inline constexpr int32_t kSkatListPointsBound = (1 << 28) - 1;

// Keeps every seat's list points inside the bound.
void KeepListPointsBounded(SkatScoreHead& head);

// A list a game file brings that later games can be booked onto: sound
// bytes, totals that are the sum of the entries, and list points far from
// the ends of their range.
bool SkatScoreListOpens(const uint8_t* bytes, int64_t size);
