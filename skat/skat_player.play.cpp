// The Skat player's card play: the game's start, the acting seat, the phase
// and family dispatch, the null trick order and the trick bookkeeping.

#include <algorithm>

#include "skat/skat_player.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"

namespace {

// Runs a computer seat's turn in a three-seat Skat game, from the setup to the closed trick.
// StartSkatGame fills the shared block_ record that the later steps read, and SelectActingSeat
// enters the seat to play there. PlayComputerCard picks the opening, middle or end phase by trick
// number. Null games then go to SkatStrategy1's phase methods and the others through OperationFor;
// both meet in RunOperation, which runs one rule chain and steps in when that chain plays nothing.
// CloseTrick credits the full trick and passes the lead to its winner.
constexpr int kSkatSeats = 3;
constexpr int kOpeningTricks = 3;
constexpr int kDeclarerReservation = 4;
constexpr int kStrongStyle = 5;
constexpr int kKnownVoid = 100;
// Kinds with any of these bits are null games.
constexpr GameKind kNullBits = 0x284;
// Adds bit 0x100 to kNullBits. A kind with that bit alone takes tricks in the null order in
// TrickWinner, yet StartSkatGame still marks the skat cards as seen by its declarer.
constexpr GameKind kNullTrickBits = 0x384;

// The card's place in the null order 7, 8, 9, 10, jack, queen, king, ace.
int NullRank(int card) {
    // Indexed by position 1 to 8, where the ten sits seventh, between king and ace; entry 0 is
    // only padding. Card 7 has position 7 and gets rank 4, below the jack's 5.
    static constexpr int kByPosition[] = {0, 1, 2, 3, 5, 6, 7, 4, 8};
    return kByPosition[(card - 1) % 8 + 1];
}

}  // namespace

// ---- The phases ----

void SkatStrategy1::PlayOpeningPhaseSkat(int seat) { RunOperation(seat, SkatPlayOperation::NullOpening); }
void SkatStrategy1::PlayMiddlePhaseSkat(int seat) { RunOperation(seat, SkatPlayOperation::NullMiddle); }
void SkatStrategy1::PlayEndPhaseSkat(int seat) { RunOperation(seat, SkatPlayOperation::NullEnd); }

// The chains' return values are ignored; trickCards[seat] tells afterwards whether a card was
// played. That entry must therefore be 0 when the seat's turn starts, or a chain that plays
// nothing goes unnoticed.
void SkatStrategy1::RunOperation(int seat, SkatPlayOperation operation) {
    lastOperation_ = operation;
    using enum SkatPlayOperation;
    switch (operation) {
    case SuitDeclarerCard: PlaySuitDeclarerCard(seat); break;
    case SuitDeclarerEnd: PlaySuitDeclarerEnd(seat); break;
    case GrandDeclarerCard: PlayGrandDeclarerCard(seat); break;
    case SuitDefenderCard: PlaySuitDefenderCard(seat); break;
    case SuitDefenderEnd: PlaySuitDefenderEnd(seat); break;
    case GrandDefenderCard: PlayGrandDefenderCard(seat); break;
    case NullOpening: PlayNullOpening(seat); break;
    case NullMiddle: PlayNullMiddle(seat); break;
    case NullEnd: PlayNullEnd(seat); break;
    case RamschCard: PlayRamschCard(seat); break;
    case UnknownKind:
        // A game of no known kind still gets a legal card: the lowest.
        SysBeep(3);
        ReportProgrammingError("Skat play kind");
        PlayLowestLegalCard(seat);
        return;
    case None: return;
    }
    // Every chain ends in rules that find a card; one that does not is a
    // fault of the rules, and the seat still plays.
    if (block_.trickCards[seat] == 0 && CardsHeld(seat) > 0) {
        ReportProgrammingError("Skat chain");
        PlayLowestLegalCard(seat);
    }
}

// Lowest means the smallest card number, and numbers run suit by suit, eight to a suit: with cards
// 8 and 9 both legal, 8 goes, though it is an ace and 9 the next suit's seven. With no legal card
// nothing is played.
void SkatStrategy1::PlayLowestLegalCard(int seat) {
    const uint8_t* hand = block_.seats[seat].hand;
    int chosen = -1;
    for (int i = 0; i < kHandPlaces; ++i)
        if (IsCard(hand[i]) && CanPlayCard(seat, hand[i]) && (chosen < 0 || hand[i] < hand[chosen]))
            chosen = i;
    if (chosen >= 0)
        PlayCard(seat, chosen, kSkatUnknownKindReason);
}

bool SkatStrategy1::PlaySuitDefenderCard(int seat) {
    return PlayBySituation(
        seat, [&] { return SuitDefenderLead(); }, [&](int led, int win) { return FollowLedAsDefender(led, win); },
        [&](int win) { return DefenderFollow(win); });
}

bool SkatStrategy1::PlaySuitDefenderEnd(int seat) {
    return PlayBySituation(
        seat, [&] { return SimpleLead(); }, [&](int led, int win) { return FollowLedEnd(led, win); },
        [&](int win) { return PlayVoidEnd(win); });
}

bool SkatStrategy1::PlayGrandDefenderCard(int seat) {
    return PlayBySituation(
        seat, [&] { return DefenderLead(); }, [&](int led, int win) { return FollowLed(led, win); },
        [&](int win) { return DefenderFollow(win); });
}

// Both seats of a null game play the suit-game defenders' chains.
bool SkatStrategy1::PlayNullOpening(int seat) { return PlaySuitDefenderCard(seat); }

// Differs from the opening in one rule: a led card is answered by FollowLedMiddle instead of
// FollowLedAsDefender.
bool SkatStrategy1::PlayNullMiddle(int seat) {
    return PlayBySituation(
        seat, [&] { return SuitDefenderLead(); }, [&](int led, int win) { return FollowLedMiddle(led, win); },
        [&](int win) { return DefenderFollow(win); });
}

bool SkatStrategy1::PlayNullEnd(int seat) { return PlaySuitDefenderEnd(seat); }

// ---- Session entry points ----

void SkatPlayer::StartSkatGame(int trumpSuit, GameKind kind, int declarer, int skatCard1, int skatCard2) {
    block_.trumpSuit = trumpSuit;
    block_.gameKind = kind;
    block_.declarer = declarer;
    block_.reList[0] = int16_t(declarer);
    block_.reList[1] = kNoSeat;
    block_.announcementCount = 0;
    std::fill(std::begin(block_.reservationCodes), std::end(block_.reservationCodes), int16_t(0));
    if (IsSeat(declarer))
        block_.reservationCodes[declarer] = kDeclarerReservation;
    block_.actingSeat = kNoSeat;
    std::fill(std::begin(fields.declarerSeenMasks), std::end(fields.declarerSeenMasks), int16_t(0));
    // Outside null games the declarer knows the two skat cards from the start; in a null game its
    // masks stay at zero.
    if ((kind & kNullBits) == 0) {
        for (int card : {skatCard1, skatCard2}) {
            if (!IsCard(card))
                continue;
            int16_t& mask = fields.declarerSeenMasks[RankCodeOf(card)];
            // Each suit takes two bits of a rank's mask, and the lower one is set here: suit
            // number 2 gives 1 << 4, or 16.
            mask = int16_t(mask | (1 << (2 * SuitOf(card))));
        }
    }
    // Cleared first because the loop below writes only as many entries as there are defenders.
    // Without a declarer seat all three seats end up in this list.
    std::fill(std::begin(block_.kontraList), std::end(block_.kontraList), int16_t(kNoSeat));
    int defenders = 0;
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        SeatRecord& record = block_.seats[seat];
        CountRankMasks(record);
        record.party = uint8_t(seat == declarer);
        if (seat != declarer)
            block_.kontraList[defenders++] = int16_t(seat);
        EvaluateHandRecord(record, HandCapacity(), trumpSuit, kind);
    }
    for (int seat = 0; seat < kSkatSeats; ++seat)
        InitSeatGroupOrder(seat);
    // The engine's fourth seat takes no part: it holds none of any group.
    for (int group = 0; group < kGroupCount; ++group)
        SetHoldingMark(kSkatSeats, kKnownVoid, group);
}

// The Ramsch rules take their seat from actingSeat, not from a parameter, so it has to match the
// seat whose card is played. An invalid seat leaves the earlier selection untouched.
void SkatPlayer::SelectActingSeat(int seat) {
    if (!IsSeat(seat))
        return;
    block_.actingSeat = int16_t(seat);
    live_.proposalMode = 0;
    live_.sauSeat = live_.supersauSeat = kNoSeat;
    block_.positionalSwitch = int16_t(block_.seats[seat].styleCode > kStrongStyle ? 1 : 0);
}

void SkatPlayer::PlayComputerCard(int seat) {
    if (!IsSeat(seat))
        return;
    const bool declarer = seat == block_.declarer;
    // The declarer plays from masks of its own, which begin with the skat cards, so the shared
    // ones are put aside until its card is played.
    if (declarer) {
        std::copy(std::begin(block_.seenMasks), std::end(block_.seenMasks), fields.savedSeenMasks);
        std::copy(std::begin(fields.declarerSeenMasks), std::end(fields.declarerSeenMasks), block_.seenMasks);
    }
    SummariseSuits(block_.seats[seat], block_.trumpSuit, block_.gameKind, seat);
    PrepareSeatView(seat);
    const int trick = block_.trickNumber;
    // Tricks 1 to 3 are the opening. This test comes before the one on EndgameTrick(), so an early
    // endgame cannot cut the opening short.
    if (trick <= kOpeningTricks) {
        if (seat != block_.trickLeader)
            RunPlayRuleScript(seat);
        PlayOpeningPhaseSkat(seat);
    } else if (trick < EndgameTrick()) {
        PlayMiddlePhaseSkat(seat);
    } else {
        PlayEndPhaseSkat(seat);
    }
    if (declarer) {
        // Changes made to the masks during the play are kept in the declarer's own set; restoring
        // the shared masks before this copy would lose them. A return added between the two swaps
        // would leave the defenders with the declarer's masks.
        std::copy(std::begin(block_.seenMasks), std::end(block_.seenMasks), fields.declarerSeenMasks);
        std::copy(std::begin(fields.savedSeenMasks), std::end(fields.savedSeenMasks), block_.seenMasks);
    }
}

// Callers must handle null games first, since those would fall to the default case and come back
// as UnknownKind. endPhase changes nothing for grand defenders or Ramsch, and a grand declarer
// finishes with the suit game's end chain.
SkatPlayOperation SkatPlayer::OperationFor(int seat, bool endPhase) const {
    using enum SkatPlayOperation;
    const bool declarer = seat == block_.declarer;
    switch (Family()) {
    case kSkatSuitGame:
        if (declarer)
            return endPhase ? SuitDeclarerEnd : SuitDeclarerCard;
        return endPhase ? SuitDefenderEnd : SuitDefenderCard;
    case kSkatGrand:
        if (declarer)
            return endPhase ? SuitDeclarerEnd : GrandDeclarerCard;
        return GrandDefenderCard;
    default: return block_.gameKind == kSkatRamsch ? RamschCard : UnknownKind;
    }
}

void SkatPlayer::PlayOpeningPhaseSkat(int seat) {
    if (Family() == kSkatNull)
        SkatStrategy1::PlayOpeningPhaseSkat(seat);
    else
        RunOperation(seat, OperationFor(seat, false));
}

void SkatPlayer::PlayMiddlePhaseSkat(int seat) {
    if (Family() == kSkatNull)
        SkatStrategy1::PlayMiddlePhaseSkat(seat);
    else
        RunOperation(seat, OperationFor(seat, false));
}

void SkatPlayer::PlayEndPhaseSkat(int seat) {
    if (Family() == kSkatNull)
        SkatStrategy1::PlayEndPhaseSkat(seat);
    else
        RunOperation(seat, OperationFor(seat, true));
}

// Looks only at the cards from the leader to lastSeat, so it can also judge a trick in progress.
// An invalid leader is returned as it stands, which is why CloseTrick checks the result.
int SkatPlayer::TrickWinner(int lastSeat) const {
    const int leader = block_.trickLeader;
    if (!IsSeat(leader) || !IsSeat(lastSeat) || lastSeat == leader)
        return leader;
    if ((block_.gameKind & kNullTrickBits) == 0)
        return StrategyCore::TrickWinner(lastSeat);
    const int led = block_.trickCards[leader];
    int winner = leader;
    for (int seat = leader; seat != lastSeat;) {
        seat = NextSeat(seat);
        const int card = block_.trickCards[seat];
        // Only a card of the led suit can take over, and jacks count as cards of their suit. Nine,
        // ten and jack of one suit rank 3, 4 and 5, so the jack's seat wins; an ace of another
        // suit does not.
        if (IsCard(card) && IsCard(led) && SuitOf(card) == SuitOf(led) &&
            NullRank(card) > NullRank(block_.trickCards[winner]))
            winner = seat;
    }
    return winner;
}

void SkatPlayer::CloseTrick(bool& changed) {
    changed = false;
    // The seat before the leader plays last, so this covers the full trick.
    const int winner = TrickWinner(PreviousSeat(block_.trickLeader));
    if (!IsSeat(winner))
        return;
    ++block_.tricksWon[winner];
    block_.cardPoints[winner] = int16_t(block_.cardPoints[winner] + PointsInTrick(true));
    // Trick 1 is stored at index 0, so this must run before the counter goes up. A number outside
    // the range skips only this record; points and lead still pass on.
    if (block_.trickNumber >= 1 && block_.trickNumber <= kTrickCount)
        block_.tricks[block_.trickNumber - 1].winner = int16_t(winner);
    block_.trickLeader = int16_t(winner);
    ++block_.trickNumber;
}
