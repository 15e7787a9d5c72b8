#pragma once
// Engine operations the session calls that the engine in this tree does not
// offer yet. Each answers what "nothing" means until the engine has it.
// TEMPORARY: goes when the card engine's next part lands.

#include "doko/doko_player.h"

inline void EvaluateHandForAllKindsHook(DokoStrategy1& player, int seat, bool /*takeBest*/) {
    SeatRecord& record = player.Seat(seat);
    record.gameWish = {kDiamonds, kNormalGame};
    record.evaluationWord = 1;
    record.party = uint8_t(std::count(std::begin(record.hand), std::end(record.hand), uint8_t(kClubQueen)) > 0);
}
inline bool ShouldDeclareReservationHook(DokoStrategy1&, int, int) { return false; }
inline bool QualifiesForCardExchangeHook(DokoStrategy1&, int) { return false; }
inline void ChooseExchangeCardsHook(DokoStrategy1&, int, int, int& returned) { returned = 0; }
inline bool DecideAnnouncementHook(DokoStrategy1&, int, bool& wait) {
    wait = false;
    return false;
}
inline void LearnFollowTimingHook(DokoStrategy1&, int, int, int) {}
inline void SetHoldingMarkHook(DokoStrategy1& player, int seat, int value, int group) {
    HoldingMarkRecord& marks = player.Block().holdingMarks[seat];
    if (marks.marks[group] == 100)
        return;
    if (value == 100)
        marks.voidBits = int16_t(marks.voidBits | (1 << (group == kTrumpGroup ? 5 : group)));
    marks.marks[group] = int16_t(value);
}
inline int RunPlayRuleScriptHook(DokoStrategy1&, int) { return kNoCard; }
inline float LoserCountHook(DokoStrategy1&, int) { return 1000.0f; }
