// Money in the pub: stakes settled game by game in an open-ended session, or
// by the organizer at the end of a series.

#include "doko/four_player_session.h"

#include <algorithm>
#include <cstdint>
#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "records/organizer_access.h"
#include "records/preferences.h"
#include "toolbox/types.h"

namespace {

bool IsLeague(int sessionKind) {
    return sessionKind == kSessionLeague || sessionKind == kSessionChampionship;
}

}  // namespace

bool FourPlayerSession::SettleStakes(int seat, int value, bool useTotal) {
    if (!StoryModeOn() || preferences_ == nullptr)
        return true;
    if (IsOpenEndedSession()) {
        if (useTotal)
            return SettlePoints(scoreList_ != nullptr ? ScoreHead(scoreList_).totals[0] : 0);
        // No finished game, nothing to settle.
        const GameResult* last = LastScoreEntry(scoreList_);
        if (last == nullptr || !IsSeat(seat))
            return true;
        return SettlePoints(last->values[seat]);
    }
    const OrganizerAccess* organizer = CurrentOrganizer();
    const int sessionKind = organizer != nullptr ? organizer->SessionKind() : preferences_->data.sessionKind;
    const bool seriesEnded =
        organizer != nullptr && organizer->IsSeriesEndReached(scoreList_, ScoresByPoints() ? 1 : 2);
    if (!seriesEnded && (!IsLeague(sessionKind) || deal_.tableMode == -1))
        return true;
    if (seat == 0 && deal_.tableMode == 1)
        preferences_->AddMoney(value);
    return true;
}

bool FourPlayerSession::SettleAbortedGame(int seat, int tablePhase, int roomLevel, int value) {
    if (roomLevel < 2 || roomLevel > 8)
        return true;
    const bool openEnded = IsOpenEndedSession();
    switch (tablePhase) {
    case 1:
        // Leaving the deal costs a fixed score. It is settled as it stands:
        // written over the score list's total it would no longer be what the
        // list's games make, and the series could not be opened again.
        if (!openEnded || !StoryModeOn() || preferences_ == nullptr)
            return true;
        return SettlePoints(ScoresByPoints() ? -13 : -100);
    case 2: case 3: case 6:
        if (!openEnded)
            return true;
        // The game given up is scored first, so that its own value is settled.
        ClaimRemainingTricks(0, false);
        ScoreGame(1, EndedEarly() ? 1 : 0);
        return SettleStakes(seat, value, false);
    case 4: case 5: case 10:
        return openEnded ? true : SettleStakes(seat, value, false);
    default:
        return true;
    }
}

bool FourPlayerSession::SettlePoints(int64_t points) {
    // The stake keeps its hundredths; the capital holds tenths, so the sum is
    // rounded to the nearest tenth, halves away from zero.
    const int64_t cents = preferences_->StakeCents();
    const int64_t limit = INT64_MAX / 2 / std::max<int64_t>(cents < 0 ? -cents : cents, 1);
    const int64_t owed = std::clamp<int64_t>(points, -limit, limit) * cents;
    const int64_t amount = owed >= 0 ? (owed + 5) / 10 : -((-owed + 5) / 10);
    if (amount >= 0)
        preferences_->AddMoney(ClampToInt32(amount));
    else
        preferences_->SubtractMoney(ClampToInt32(-amount));
    return preferences_->data.capitalUnits >= 0;
}
