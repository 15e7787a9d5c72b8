// Sow and super sow: a seat holding both diamond aces may announce the sow,
// which puts them above every other trump; once a sow stands, a seat holding
// both super-sow cards may put those higher still.

#include <algorithm>

#include "engine/strategy_core.h"

// The seat leads, or follows a trump lead with a trump, or cannot follow a
// side-suit lead (and may trump it).
bool StrategyCore::TrickTestForSow(int seat) const {
    if (seat == block_.trickLeader)
        return true;
    const int lead = LeaderCard();
    if (lead == kNoCard)
        return false;
    return IsTrump(lead) ? HoldsLedGroup(seat) : !HoldsLedGroup(seat);
}

bool StrategyCore::CanAnnounceSau(int seat) const {
    if (!IsSeat(seat) || !SauAllowed() || IsSoloGame())
        return false;
    if (CopiesHeld(seat, kDiamondAce) < 2)
        return false;
    return TrickTestForSow(seat);
}

bool StrategyCore::CanAnnounceSupersau(int seat) const {
    const int superSow = SuperSowCard();
    if (!IsSeat(seat) || !SupersauAllowed() || !SauAnnounced() || IsSoloGame() || superSow == kNoCard)
        return false;
    if (CopiesHeld(seat, superSow) < 2)
        return false;
    return TrickTestForSow(seat);
}

bool StrategyCore::SowMoment(int seat, bool canAnnounce) {
    if (!canAnnounce)
        return false;
    if (PartnerCardWinning() || (PartnerWinsTrickSoFar() && !OpponentPlaysAfter()))
        return false;
    const bool late = block_.trickNumber >= 7;
    if (seat != block_.trickLeader) {
        const int points = PointsInTrick(false);
        const bool fourth = TrickPosition(seat) == 4;
        if (IsTrump(LeaderCard())) {
            if (!SeatHoldsHigherCard(seat, WinningCardSoFar()) || !fourth)
                return points > (late ? 13 : 17);
        } else if (!fourth) {
            return points > (late ? 14 : 17);
        }
    }
    return block_.trickNumber >= (WithoutNines() ? 7 : 10);
}

bool StrategyCore::ShouldAnnounceSau(int seat) { return SowMoment(seat, CanAnnounceSau(seat)); }

bool StrategyCore::ShouldAnnounceSupersau(int seat) {
    return SowMoment(seat, CanAnnounceSupersau(seat));
}

bool StrategyCore::RecordSauAnnouncement(int seat) {
    if (!CanAnnounceSau(seat))
        return false;
    SetSauSeat(seat);
    return true;
}

bool StrategyCore::RecordSupersauAnnouncement(int seat) {
    if (!CanAnnounceSupersau(seat))
        return false;
    SetSupersauSeat(seat);
    return true;
}
