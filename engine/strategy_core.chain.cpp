// The shared card choice: three chains of rules, one for each place a seat
// can be in when it must play (leading, following the led group, unable to
// follow), tried in order until one plays. Each chain ends in pickers that
// find a legal card for any seat holding cards.

#include "engine/strategy_core.h"

#include "engine/styles.h"

namespace {

bool IsAceSolo(const StrategyCore& core) { return KindOf(core.Block().gameKind) == kAceSolo; }

// The sow and the super sow are announced by playing them, when it pays.
bool AnnounceSau(StrategyCore& core, int seat, int) {
    return core.ShouldAnnounceSau(seat) && core.CanPlayCard(seat, kDiamondAce) &&
           core.PlayHeldCard(seat, kDiamondAce);
}
bool AnnounceSupersau(StrategyCore& core, int seat, int) {
    const int card = core.SuperSowCard();
    return core.ShouldAnnounceSupersau(seat) && core.CanPlayCard(seat, card) && core.PlayHeldCard(seat, card);
}

bool AceSoloPlay(StrategyCore& core, int, int) { return IsAceSolo(core) && core.PlayAceSoloOpening(); }

bool SideSuitLed(const StrategyCore& core) { return !core.IsTrump(core.LeaderCard()); }
// The partner's card wins the trick and stays winning.
bool PartnersSureTrick(const StrategyCore& core) { return core.PartnerWinsTrickSoFar() && core.PartnerCardWinning(); }

constexpr RuleStep kLeadSteps[] = {
    {"AnnounceSau", AnnounceSau},
    {"AnnounceSupersau", AnnounceSupersau},
    {"PlayAceSoloOpening", AceSoloPlay},
    {"LeadNormalGame", [](StrategyCore& c, int, int) { return !IsAceSolo(c) && c.LeadNormalGame(); }},
    // A single side ace is cashed before it can be trumped.
    {"PlaySingleSideAce", [](StrategyCore& c, int seat, int) { return c.PlaySingleSideAce(seat); }},
    {"PlayFromSortedSides", [](StrategyCore& c, int seat, int) { return c.PlayFromSortedSides(seat); }},
    // The stronger styles keep a low card that guards a top card.
    {"LeadLowSideCardByStyle",
     [](StrategyCore& c, int seat, int) { return c.Seat(seat).styleCode > 5 && c.LeadLowSideCardByStyle(seat); }},
    {"PlayLowSideCard", [](StrategyCore& c, int seat, int) { return c.PlayLowSideCard(seat); }},
    {"PlayLowestSideCard", [](StrategyCore& c, int seat, int) { return c.PlayLowestSideCard(seat); }},
    {"PlayCardOfGroup", [](StrategyCore& c, int seat, int) { return c.PlayCardOfGroup(seat, kTrumpGroup); }},
};

constexpr RuleStep kFollowSteps[] = {
    {"AnnounceSau", AnnounceSau},
    {"AnnounceSupersau", AnnounceSupersau},
    {"PlayAceSoloOpening", AceSoloPlay},
    {"ChooseTrumpFollow",
     [](StrategyCore& c, int seat, int card) { return !SideSuitLed(c) && c.ChooseTrumpFollow(seat, card); }},
    // The partner's sure trick gets the ten or the ace of the led suit.
    {"PlayByPointRule",
     [](StrategyCore& c, int seat, int) {
         return SideSuitLed(c) && PartnersSureTrick(c) && c.PlayByPointRule(seat, c.CardGroup(c.LeaderCard()));
     }},
    {"OverplayWithSureWinner",
     [](StrategyCore& c, int seat, int card) {
         return SideSuitLed(c) && !PartnersSureTrick(c) &&
                c.OverplayWithSureWinner(seat, c.CardGroup(c.LeaderCard()), card);
     }},
    // Last to play, the seat takes what it can.
    {"TryTakeTrick",
     [](StrategyCore& c, int seat, int card) {
         return SideSuitLed(c) && !c.PartnerWinsTrickSoFar() && c.TrickPosition(seat) == c.PlayerCount() &&
                c.TryTakeTrick(seat, card);
     }},
    // The cheapest card of the led group.
    {"PlayCardOfGroup",
     [](StrategyCore& c, int seat, int) { return c.PlayCardOfGroup(seat, c.CardGroup(c.LeaderCard())); }},
};

constexpr RuleStep kDiscardSteps[] = {
    {"AnnounceSau", AnnounceSau},
    {"AnnounceSupersau", AnnounceSupersau},
    {"PlayAceSoloOpening", AceSoloPlay},
    {"TrySmearStrategies",
     [](StrategyCore& c, int seat, int) { return PartnersSureTrick(c) && c.TrySmearStrategies(seat); }},
    {"ChooseFollowWithSpecials",
     [](StrategyCore& c, int seat, int card) { return c.ChooseFollowWithSpecials(seat, card); }},
    {"TryCheapCardStrategies", [](StrategyCore& c, int seat, int) { return c.TryCheapCardStrategies(seat, true); }},
    {"TryDiscardStrategies", [](StrategyCore& c, int seat, int) { return c.TryDiscardStrategies(seat); }},
    // Otherwise the cheapest card that the seat can spare.
    {"PlayFromEndgame", [](StrategyCore& c, int seat, int) { return c.PlayFromEndgame(seat); }},
    {"PlayLowSideCardUnmarked", [](StrategyCore& c, int seat, int) { return c.PlayLowSideCardUnmarked(seat); }},
    {"ChooseWithStyle", [](StrategyCore& c, int seat, int) { return c.ChooseWithStyle(seat); }},
    {"PlayLowestSideCard", [](StrategyCore& c, int seat, int) { return c.PlayLowestSideCard(seat); }},
    {"PlayCardOfGroup", [](StrategyCore& c, int seat, int) { return c.PlayCardOfGroup(seat, kTrumpGroup); }},
};

}  // namespace

std::span<const RuleStep> StrategyCore::LeadChain() { return kLeadSteps; }
std::span<const RuleStep> StrategyCore::FollowChain() { return kFollowSteps; }
std::span<const RuleStep> StrategyCore::DiscardChain() { return kDiscardSteps; }

bool StrategyCore::PlayByRuleChain(int seat) {
    lastRule_ = nullptr;
    if (!IsSeat(seat))
        return false;
    block_.actingSeat = int16_t(seat);
    // The computer player has mostly just built the view for the seat.
    if (!SeatViewIsCurrent(seat))
        PrepareSeatView(seat);
    // The seat weighs its suits with the cards seen so far.
    SummariseSuits(block_.seats[seat], block_.trumpSuit, block_.gameKind, seat);
    const int card = WinningCardSoFar();
    const std::span<const RuleStep> chain = seat == block_.trickLeader ? LeadChain()
                                            : HoldsLedGroup(seat)      ? FollowChain()
                                                                       : DiscardChain();
    for (const RuleStep& step : chain) {
        if (step.rule(*this, seat, card)) {
            lastRule_ = &step;
            return true;
        }
    }
    return false;
}

int StrategyCore::CountSeatsBelowMark(int group) const {
    if (group < 0 || group >= kGroupCount)
        return 0;
    const int style = SeatStyle(block_.actingSeat);
    const int bound = IsStyleCode(style) && StyleLevel(style) >= 2 ? 30 : 35;
    int seats = 0;
    for (const HoldingMarkRecord& marks : block_.holdingMarks)
        seats += marks.marks[group] < bound;
    return seats;
}
