/*
 * Gives the seats their convention settings and prepares the view from which a seat judges its
 * game. AttachSettings keeps the rules and has CopySeatParameters spread them over all seats, with
 * computer seats getting fixed values by style. PrepareSeatView fills the one shared view in live_
 * for a single seat, so preparing another seat replaces it. It ends by storing a snapshot of the
 * state behind the view, and SeatViewIsCurrent compares this with the present state to tell
 * whether the view still holds.
 */
#include "engine/engine_model.h"

#include <algorithm>

#include "records/rules_records.h"
#include "toolbox/random.h"

namespace {

// Where each convention's words start in the rules record (byte offsets);
// conventions 4 and 5 are stored the other way round there.
constexpr int kConventionSource[18] = {-1,  612, 616, 618, 626, 622, 630, 634, 638,
                                       646, 650, 656, 662, 668, 672, 676, 680, 684};

// The count includes the agreement word, so a convention of 2 words has a single reliability; the
// copying loops therefore run while k + 1 is below it.
int WordCount(int convention) { return convention == 1 ? 2 : SeatConventions::kWords[convention]; }

}  // namespace

void EngineModel::AttachSettings(DokoSettings* rules) {
    // Only the pointer is kept, so the rules must outlive their use here. The conventions are
    // copies, and a later change to the rules reaches them only through CopySeatParameters.
    live_.rules = rules;
    for (int seat = 0; seat < kSeatCount; ++seat)
        CopySeatParameters(seat);
}

bool EngineModel::SeatUsesDefaults(int seat) const {
    const int style = SeatStyle(seat);
    return (style >= 11 && style <= 15) || style >= 21;
}

void EngineModel::CopySeatParameters(int seat) {
    // Without rules the seat keeps the conventions it had.
    if (!IsSeat(seat) || live_.rules == nullptr)
        return;
    SeatRecord& record = block_.seats[seat];
    SeatConventions& conventions = record.conventions;
    if (record.computerSeat != 0) {
        // A computer seat agrees on everything or nothing by its family and is
        // fully reliable; only the silent Kontra query follows the table.
        const int16_t agreed = SeatUsesDefaults(seat) ? 1 : 0;
        for (int convention = 1; convention <= 17; ++convention) {
            conventions.Agreed(convention) = agreed;
            for (int k = 0; k + 1 < WordCount(convention); ++k)
                conventions.Reliability(convention, k) = 5;
        }
        // Must follow the loop, which has just written 0 or 1 here.
        conventions.Agreed(2) = 5;
        conventions.Agreed(5) = live_.rules->conventions[ConventionIndex(622)];
        return;
    }
    for (int convention = 1; convention <= 17; ++convention) {
        // The first word is the agreement and the reliabilities follow it directly, hence first +
        // 1 + k.
        const int first = ConventionIndex(kConventionSource[convention]);
        conventions.Agreed(convention) = live_.rules->conventions[first];
        for (int k = 0; k + 1 < WordCount(convention); ++k)
            conventions.Reliability(convention, k) = live_.rules->conventions[first + 1 + k];
    }
}

// Sets both marks together so that they agree. The conventions are not renewed; they follow the
// new kind of seat only after CopySeatParameters.
void EngineModel::SetComputerSeat(int seat, bool computer) {
    if (!IsSeat(seat))
        return;
    block_.seats[seat].computerSeat = computer ? 1 : 0;
    block_.seatFlags[seat][kReallyComputerFlag] = computer ? 1 : 0;
}

// Copies by value the state whose change makes a prepared view stale. A new input to
// PrepareSeatView that can change on its own needs a field here too, or an old view would pass as
// current.
EngineModel::ViewSources EngineModel::CurrentViewSources(int seat) const {
    ViewSources v;
    v.seat = int16_t(seat);
    v.trickNumber = block_.trickNumber;
    v.announcementCount = block_.announcementCount;
    v.positionalSwitch = block_.positionalSwitch;
    v.marriageClarifiedTrick = block_.marriageClarifiedTrick;
    v.sauSeat = live_.sauSeat;
    v.supersauSeat = live_.supersauSeat;
    v.proposalMode = live_.proposalMode;
    v.declarer = block_.declarer;
    v.gameKind = block_.gameKind;
    std::copy(std::begin(block_.reList), std::end(block_.reList), v.reList);
    std::copy(std::begin(block_.kontraList), std::end(block_.kontraList), v.kontraList);
    std::copy(std::begin(block_.trickCards), std::end(block_.trickCards), v.trickCards);
    std::copy(std::begin(block_.seenMasks), std::end(block_.seenMasks), v.seenMasks);
    for (int other = 0; other < kSeatCount; ++other)
        std::copy(std::begin(block_.holdingMarks[other].marks), std::end(block_.holdingMarks[other].marks),
                  v.marks[other]);
    return v;
}

// Styles from 26 on are never current: their view can depend on a random draw and on the true
// parties, and the snapshot holds neither.
bool EngineModel::SeatViewIsCurrent(int seat) const {
    return IsSeat(seat) && SeatStyle(seat) < 26 && preparedView_.seat == seat &&
           preparedView_ == CurrentViewSources(seat);
}

void EngineModel::PrepareSeatView(int seat) {
    // Cleared first, so that no view counts as current after an early return or while this one is
    // being built.
    preparedView_.seat = kNoSeat;
    if (!IsSeat(seat))
        return;
    SeatView& view = live_.view;
    const int16_t seatToMove = block_.actingSeat;
    // The seat is made the acting one while its parties are worked out; the real seat to move
    // returns before the estimates are updated.
    block_.actingSeat = int16_t(seat);
    ViewParties(view);

    // The strongest family reads the true parties late in a game without a
    // declarer, from trick 7, 8 or 9 on. A solo without one (Ramsch, Leaster)
    // has no parties: every seat plays for itself.
    if (SeatStyle(seat) >= 26 && block_.declarer == kNoSeat && !IsSoloGame() &&
        block_.trickNumber >= 7 + Random() % 3) {
        // Fills the lists from the front in seat order. Party 0 is Kontra, anything else Re, and
        // the limits keep the writes inside the arrays.
        int partners = 0, opponents = 0, re = 0, kontra = 0;
        const int ownParty = block_.seats[seat].party;
        for (int other = 0; other < kSeatCount; ++other) {
            const bool isRe = block_.seats[other].party != 0;
            if (other != seat) {
                if (block_.seats[other].party == ownParty && partners < 2)
                    view.partners[partners++] = int16_t(other);
                else if (block_.seats[other].party != ownParty && opponents < 3)
                    view.opponents[opponents++] = int16_t(other);
            }
            if (isRe && re < 3)
                view.reParty[re++] = int16_t(other);
            else if (!isRe && kontra < 3)
                view.kontraParty[kontra++] = int16_t(other);
        }
        view.opponentCount = int16_t(std::count_if(std::begin(view.opponents), std::end(view.opponents),
                                                   [](int16_t s) { return s != kNoSeat; }));
    }
    block_.actingSeat = seatToMove;

    UpdateSeatEstimates();

    // If a card of another group than the led one is winning, such as a trump on a side suit, both
    // questions below are asked about the led card instead.
    int winning = WinningCardSoFar();
    const int leaderCard = LeaderCard();
    if (winning == kNoCard || CardGroup(winning) == CardGroup(leaderCard)) {
        view.partnerExpectedToWin = PartnerWillWinTrick(winning, false);
    } else {
        view.partnerExpectedToWin = PartnerWillWinTrick(leaderCard, true);
        winning = leaderCard;
    }
    view.canTakeTrick = MayWinTrick(winning);

    for (int other = 0; other < kSeatCount; ++other)
        block_.lastAnnouncementLevel[other] = int16_t(LastAnnouncementLevelOf(other));

    // How many cards still out beat the card with which the first partner
    // signalled its party.
    view.partnerSignalDepth = -1;
    // The -1 set above stays when there is no signal to measure.
    if (ActingStyleAbove15() && CardsAreDoubled() && view.partners[0] != kNoSeat &&
        !IsSoloGame() && IsReSeat(block_.actingSeat)) {
        bool confirmed = false;
        const int signal = PartnerSignalCard(view.partners[0], confirmed);
        if (IsCard(signal)) {
            int depth;
            if (!confirmed && !IsCardSeen(signal, false)) {
                depth = HigherCardsOut(seat, signal) + 1;
            } else {
                // Counting from the next lower card takes in the signal card's own copies as well;
                // the lowest card has none below it and is used itself.
                const int lower = NextLowerCard(signal);
                depth = HigherCardsOut(seat, lower == -1 ? signal : lower);
            }
            // Higher cards in the seat's own hand are no threat to the partner. For a heart queen
            // signal at depth 3, holding one club queen and one spade queen leaves 3 - 2 = 1.
            const SeatRecord& own = block_.seats[block_.actingSeat];
            if (HeartTenIsTrump(block_.trumpSuit, block_.gameKind))
                depth -= HeartTensHeld(block_.actingSeat);
            const int16_t queens = own.rankMasks[RecordRankIndex(kRankQueen)];
            auto copies = [queens](int suit) { return CopiesInMask(queens, suit); };
            if (signal == kSpadeQueen)
                depth -= copies(kClubs);
            else if (signal == kHeartQueen)
                depth -= copies(kClubs) + copies(kSpades);
            else if (signal == kDiamondQueen)
                depth -= copies(kClubs) + copies(kSpades) + copies(kHearts);
            view.partnerSignalDepth = int16_t(depth);
        }
    }
    if (view.partnerSignalDepth == -1 && KindOf(block_.gameKind) == kMarriage &&
        ActingStyleAbove15() && IsReSeat(seat) &&
        block_.reList[0] != seat) {
        // Applies once both heart tens are accounted for, for example one already seen and one in
        // this hand: 1 + 1 = 2.
        const int seen = CopiesInMask(block_.seenMasks[kRankTen], kHearts);
        if (seen + HeartTensHeld(seat) == 2)
            view.partnerSignalDepth = 2;
    }
    // Taken last, so that it includes whatever the steps above changed in the sources; an earlier
    // snapshot could make the fresh view look stale.
    preparedView_ = CurrentViewSources(seat);
}

int EngineModel::HeartTensHeld(int seat) const {
    if (!IsSeat(seat))
        return 0;
    // Counts over all hand places; empty ones hold no card code and do not match.
    return int(std::count(std::begin(block_.seats[seat].hand), std::end(block_.seats[seat].hand),
                          uint8_t(kHeartTen)));
}
