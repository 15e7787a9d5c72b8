#pragma once
// Engine operations the session calls that the engine in this tree does not
// offer yet. Each answers what "nothing" means until the engine has it.
// TEMPORARY: goes when the card engine's next part lands.

#include "doko/doko_player.h"

inline void EvaluateHandForAllKindsHook(DokoPlayer& player, int seat, bool /*takeBest*/) {
    SeatRecord& record = player.Seat(seat);
    record.gameWish = {kDiamonds, kNormalGame};
    record.evaluationWord = 1;
    record.party = uint8_t(std::count(std::begin(record.hand), std::end(record.hand), uint8_t(kClubQueen)) > 0);
}
inline bool ShouldDeclareReservationHook(DokoPlayer&, int, int) { return false; }
inline bool QualifiesForCardExchangeHook(DokoPlayer&, int) { return false; }
inline void ChooseExchangeCardsHook(DokoPlayer&, int, int, int& returned) { returned = 0; }
inline bool DecideAnnouncementHook(DokoPlayer&, int, bool& wait) {
    wait = false;
    return false;
}
inline void LearnFollowTimingHook(DokoPlayer&, int, int, int) {}
inline void SetHoldingMarkHook(DokoPlayer& player, int seat, int value, int group) {
    HoldingMarkRecord& marks = player.Block().holdingMarks[seat];
    if (marks.marks[group] == 100)
        return;
    if (value == 100)
        marks.voidBits = int16_t(marks.voidBits | (1 << (group == kTrumpGroup ? 5 : group)));
    marks.marks[group] = int16_t(value);
}
inline int RunPlayRuleScriptHook(DokoPlayer&, int) { return kNoCard; }
inline float LoserCountHook(DokoPlayer&, int) { return 1000.0f; }
