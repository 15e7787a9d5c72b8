// Seat knowledge: the holding marks that say how sure the table is that a
// seat holds no card of a group.

#include "engine/strategy_core.h"

namespace {
constexpr int kKnownVoid = 100;
constexpr int kTrumpVoidBit = 5;  // the void bit of the trumps; the suits use bits 0 to 3
}  // namespace

void StrategyCore::SetHoldingMark(int seat, int value, int group) {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return;
    HoldingMarkRecord& record = block_.holdingMarks[seat];
    if (record.marks[group] == kKnownVoid)
        return;
    if (value == kKnownVoid) {
        record.voidBits = int16_t(record.voidBits | (1 << (group == kTrumpGroup ? kTrumpVoidBit : group)));
    } else if (value >= 20) {
        // A guess against the seat's real hand: wrong guesses weigh more, and
        // a guess that keeps proving wrong is weakened.
        const bool holds = block_.seats[seat].groupCounts[group] > 0;
        record.correctionCount = int16_t(record.correctionCount + (holds ? 2 : -1));
        if (record.correctionCount >= 6)
            value -= 20;
    }
    record.marks[group] = int16_t(value);
}
