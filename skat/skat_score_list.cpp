/*
 * Keeps the score list as plain bytes, a 40-byte head followed by 22-byte entries, and copies
 * whole records in and out, so a handle's block and a file's buffer are read alike without regard
 * to alignment. Booking helpers change only a head the caller has read, which takes effect once it
 * is written back. A list from a file is checked in order: size against count, totals against
 * entries, then the list points.
 */
#include "skat/skat_score_list.h"

#include <cstring>

#include "toolbox/types.h"

Handle NewSkatScoreList() { return NewHandle(int32_t(SkatScoreListSize(0))); }

// Without a list the head is all zero, which is what makes the count 0 as well.
SkatScoreHead ReadSkatScoreHead(const void* list) {
    SkatScoreHead head{};
    if (list != nullptr)
        std::memcpy(&head, list, sizeof head);
    return head;
}

void WriteSkatScoreHead(void* list, const SkatScoreHead& head) { std::memcpy(list, &head, sizeof head); }

int32_t SkatScoreCount(const void* list) { return ReadSkatScoreHead(list).count; }

// The index is not checked here; the caller keeps it inside the block. Entry 1 starts at 40 + 22 =
// 62.
SkatGameResult ReadSkatScoreEntry(const void* list, int32_t index) {
    SkatGameResult entry{};
    std::memcpy(&entry, static_cast<const uint8_t*>(list) + kSkatScoreHeadSize + kSkatScoreEntrySize * index,
                sizeof entry);
    return entry;
}

void WriteSkatScoreEntry(void* list, int32_t index, const SkatGameResult& entry) {
    std::memcpy(static_cast<uint8_t*>(list) + kSkatScoreHeadSize + kSkatScoreEntrySize * index, &entry,
                sizeof entry);
}

// The game's own value is not added here, neither to the totals nor to the list points.
void CountWonLost(SkatScoreHead& head, int seat, bool won) {
    if (won) {
        AddClamped(head.won[seat], 1);
        AddClamped(head.listPoints[seat], 50);
        return;
    }
    AddClamped(head.lost[seat], 1);
    AddClamped(head.listPoints[seat], -50);
    for (int other = 0; other < 3; ++other)
        if (other != seat)
            AddClamped(head.listPoints[other], 40);
}

bool SkatScoreListBytesAreSound(const uint8_t* bytes, int64_t size) {
    if (size < kSkatScoreHeadSize)
        return false;
    int32_t count = 0;
    std::memcpy(&count, bytes, sizeof count);
    // The product is taken in 64 bits because a large count times 22 would overflow 32. The spare
    // entry is not demanded: 84 bytes pass with count 2 (44 <= 44) and fail with 3.
    return count >= 0 && int64_t(count) * kSkatScoreEntrySize <= size - kSkatScoreHeadSize;
}

bool SkatScoreTotalsAgree(const void* list) {
    const SkatScoreHead head = ReadSkatScoreHead(list);
    int64_t sums[3] = {};
    for (int32_t i = 0; i < head.count; ++i) {
        const SkatGameResult entry = ReadSkatScoreEntry(list, i);
        for (int seat = 0; seat < 3; ++seat)
            sums[seat] += entry.values[seat];
    }
    for (int seat = 0; seat < 3; ++seat)
        if (sums[seat] != head.totals[seat])
            return false;
    return true;
}

bool SkatScoreListOpens(const uint8_t* bytes, int64_t size) {
    // The order matters: adding up the totals walks count entries, so the count must first be
    // known to fit the size.
    if (!SkatScoreListBytesAreSound(bytes, size) || !SkatScoreTotalsAgree(bytes))
        return false;
    const SkatScoreHead head = ReadSkatScoreHead(bytes);
    for (int seat = 0; seat < 3; ++seat)
        if (head.listPoints[seat] < -kSkatListPointsBound || head.listPoints[seat] > kSkatListPointsBound)
            return false;
    return true;
}

// The ends of the range are allowed here and in SkatScoreListOpens, so clamped points still open.
void KeepListPointsBounded(SkatScoreHead& head) {
    for (int32_t& points : head.listPoints)
        points = points < -kSkatListPointsBound ? -kSkatListPointsBound
                 : points > kSkatListPointsBound ? kSkatListPointsBound
                                                 : points;
}
