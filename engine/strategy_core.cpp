// Trick recording, legality and PlayCard.

#include "engine/strategy_core.h"

#include <algorithm>

#include "toolbox/alerts.h"

// Carries a chosen card from the hand into the trick and keeps every record of it in step.
// PlayCard lets the conventions and overrides change a computer seat's choice, checks the result
// against the rules of following suit, and in proposal mode stops there. Otherwise it updates
// history, dealt places, hand, counts and trick, in that order, before the party and convention
// learning reads them. The remaining methods answer questions about the same state: who is
// winning, who sits where in the trick, and what has been played.
void StrategyCore::ResetEstimates() {
    for (auto& row : block_.timingEstimates)
        std::fill(std::begin(row), std::end(row), int16_t(-1));
}

// The leader has position 1. An invalid seat or leader gives 4, the same value as the last seat,
// so callers cannot tell the two apart.
int StrategyCore::TrickPosition(int seat) const {
    if (!IsSeat(seat) || !IsSeat(block_.trickLeader))
        return 4;
    int position = 1;
    for (int s = block_.trickLeader; s != seat && position < 4; s = NextSeat(s))
        ++position;
    return position;
}

bool StrategyCore::PlaysBeforeActingSeat(int seat) const {
    int s = block_.trickLeader;
    // Walks from the leader and stops at the acting seat, which therefore does not count as
    // playing before itself. The player count bounds the walk if the acting seat is never met.
    for (int k = 0; k < PlayerCount() && s != block_.actingSeat; ++k, s = NextSeat(s))
        if (s == seat)
            return true;
    return false;
}

// Judges the trick only up to and including lastSeat, so it can be asked in the middle of a trick.
// Without a valid leader the invalid value is returned, and callers have to test it.
int StrategyCore::TrickWinner(int lastSeat) const {
    const int leader = block_.trickLeader;
    if (!IsSeat(leader) || !IsSeat(lastSeat) || lastSeat == leader)
        return leader;
    const bool sau = SauAnnounced();
    const int superSow = SupersauAnnounced() ? SuperSowCard() : kNoCard;
    const bool heartTenTrump = HeartTenIsTrump(block_.trumpSuit, block_.gameKind);
    auto isSpecial = [&](int card) {
        return sau && ((superSow != kNoCard && card == superSow) || card == kDiamondAce);
    };

    int best = block_.trickCards[leader];
    int winner = leader;
    bool bestTrump = IsTrump(best);
    bool special = isSpecial(best);
    int seat = leader;
    for (int k = 1; k < PlayerCount() && seat != lastSeat; ++k) {
        seat = NextSeat(seat);
        const int card = block_.trickCards[seat];
        // Seats without a card are passed over, not treated as the end of the trick.
        if (card == kNoCard)
            continue;
        bool wins = false;
        bool nowSpecial = special;
        if (bestTrump) {
            if (!IsTrump(card)) {
                wins = false;
            } else if (sau && ((superSow != kNoCard && card == superSow) ||
                               (card == kDiamondAce && !special))) {
                // With sau announced, the super sow wins over whatever trump lies there. A diamond
                // ace does so only while no special card is winning, so the second ace does not
                // displace the first.
                wins = true;
                nowSpecial = true;
            } else if (!special && card == kHeartTen && heartTenTrump &&
                       (SecondHeartTenHigh() || best != kHeartTen)) {
                // A heart ten takes over from other trumps. Against the first heart ten it wins
                // only under the rule that the second one is high.
                wins = true;
            } else {
                wins = !CardBeats(best, card);
            }
        } else if (IsTrump(card)) {
            wins = true;
            nowSpecial = isSpecial(card);
        } else {
            // The comparison is strict, so of two identical cards the one played first keeps the
            // trick. A card of another suit cannot win.
            wins = SuitOf(card) == SuitOf(best) && card > best;
        }
        if (wins) {
            best = card;
            winner = seat;
            bestTrump = IsTrump(card);
            special = nowSpecial;
        }
    }
    return winner;
}

void StrategyCore::RemoveHandEntry(uint8_t* hand, int index) {
    if (index < 0 || index >= kHandPlaces)
        return;
    int i = index;
    // Later cards move down so that the hand has no gaps and its first 0 marks the end. Removing
    // index 0 from 5, 7, 9, 0 leaves 7, 9, 0, 0.
    for (; i < kHandPlaces - 1 && hand[i + 1] != 0; ++i)
        hand[i] = hand[i + 1];
    hand[i] = 0;
}

void StrategyCore::UncountCard(SeatRecord& record, int card) {
    const int group = CardGroup(card);
    if (group < 0)
        return;
    // Counts are not taken below 0, even if a card is uncounted that was not in them.
    if (record.groupCounts[group] > 0)
        --record.groupCounts[group];
    const int rank = RecordRankIndex(RankCodeOf(card));
    if (rank >= 0) {
        if (record.rankCounts[rank] > 0)
            --record.rankCounts[rank];
        record.rankMasks[rank] = RemoveCopyFromMask(record.rankMasks[rank], SuitOf(card));
    }
}

void StrategyCore::RecordTrickCard(int seat, int card, int /*index*/) {
    block_.trickCards[seat] = int16_t(card);
    // Trick numbers start at 1 and the array at 0. A number outside the range skips the stored
    // trick but still fills the current one.
    if (block_.trickNumber >= 1 && block_.trickNumber <= kTrickCount) {
        TrickRecord& trick = block_.tricks[block_.trickNumber - 1];
        trick.cards[seat] = int16_t(card);
        trick.leader = block_.trickLeader;
    }
    const int group = CardGroup(card);
    if (group >= 0)
        ++block_.playedByGroup[seat][group];
    int16_t& seen = block_.seenMasks[RankCodeOf(card)];
    seen = AddCopyToMask(seen, SuitOf(card));
    // The other seats' places are unchanged: only the card now seen can move
    // their tops down, in its own group.
    for (int other = 0; other < kSeatCount; ++other)
        if (other != seat)
            LowerGroupTopBySeenCards(other, group);
    UpdateHoldingMarks(seat);
}

void StrategyCore::RecordPlayPosition(int seat, int card, int index) {
    // The index counts the places of the current hand, which are the places of
    // the dealt hand not yet played from.
    uint8_t* positions = block_.playPositions[seat].playedPositions;
    int unplayed = 0;
    for (int place = 0; place < kHandPlaces; ++place) {
        if (positions[place] != 0)
            continue;
        // With places 0 and 2 already played, index 1 counts place 1 as 0 and place 3 as 1, so the
        // card is written to place 3.
        if (unplayed++ == index) {
            positions[place] = uint8_t(card);
            break;
        }
    }
    UpdateGroupTops(seat);
}

bool StrategyCore::HoldsPlayableCard(int seat, int index) const {
    return IsSeat(seat) && index >= 0 && index < HandCapacity() && index < kHandPlaces &&
           block_.seats[seat].hand[index] != 0;
}

// The preferred place wins if it holds the card, so that the intended one of two identical copies
// is taken. Otherwise the first copy found is used, and -1 means it is not held.
int StrategyCore::FindInHand(int seat, int card, int preferredIndex) const {
    const uint8_t* hand = block_.seats[seat].hand;
    if (preferredIndex >= 0 && preferredIndex < kHandPlaces && hand[preferredIndex] == card)
        return preferredIndex;
    for (int place = 0; place < kHandPlaces; ++place)
        if (IsCard(card) && hand[place] == card)
            return place;
    return -1;
}

bool StrategyCore::PlayCard(int seat, int index, int reason) {
    if (!HoldsPlayableCard(seat, index)) {
        ReportProgrammingError("PlayCard");
        return false;
    }
    // Runs before the card can be exchanged and before it reaches the trick, so the pause is
    // judged with the trick as the seat found it.
    UpdateHesitation(seat, block_.seats[seat].hand[index]);
    if (reason != kHumanReason) {
        int conventionIndex = index;
        int conventionReason = reason;
        ApplyQueenConvention(seat, conventionIndex, conventionReason);
        // The convention works on copies of index and reason. They are adopted only if they still
        // point to a card in the hand.
        if (HoldsPlayableCard(seat, conventionIndex)) {
            index = conventionIndex;
            reason = conventionReason;
        }
    }
    SeatRecord& record = block_.seats[seat];
    int card = record.hand[index];
    if (reason != kHumanReason) {
        // A replacement is taken only when the seat holds it, and then from
        // its own place, so that hand and trick never disagree.
        const int winning = WinningCardSoFar();
        int overrideIndex = index;
        const int replacement = OverrideChosenCard(seat, card, overrideIndex, winning);
        if (replacement != -1) {
            const int place = FindInHand(seat, replacement, overrideIndex);
            if (place >= 0) {
                index = place;
                card = replacement;
            }
        }
        const int swapped = SwapEquivalentCard(seat, card, winning);
        if (swapped != -1) {
            const int place = FindInHand(seat, swapped, index + 1);
            if (place >= 0) {
                index = place;
                card = swapped;
            }
        }
    }
    // A rule that names a card the seat may not play declines; the human's
    // card was checked by the session.
    if (reason != kHumanReason && !CanPlayCard(seat, card))
        return false;
    // A proposal puts the card in the current trick and notes its index and reason, but leaves
    // hand, counts and history alone. It has to return before the announcements and records below.
    if (live_.proposalMode != 0) {
        block_.trickCards[seat] = int16_t(card);
        live_.proposedIndex = int16_t(index);
        live_.proposedReason = int16_t(reason);
        return true;
    }
    // The announcement must stand before the card is recorded, because TrickWinner ranks these
    // cards differently once sau is announced.
    if (reason != kHumanReason) {
        if (card == kDiamondAce && CanAnnounceSau(seat))
            SetSauSeat(seat);
        else if (card == SuperSowCard() && CanAnnounceSupersau(seat))
            SetSupersauSeat(seat);
    }
    AppendHistory(seat, card, reason);
    RecordPlayPosition(seat, card, index);
    // Moves the later cards down, so index no longer points to the played card after this; card
    // holds its value for the steps that follow.
    RemoveHandEntry(record.hand, index);
    UncountCard(record, card);
    RecordTrickCard(seat, card, index);
    UpdatePartyKnowledge(seat);
    // Must come last: the learners expect the card to be gone from hand and counts and already
    // present in the trick and the seen masks.
    InferPartiesFromPlay(seat);
#ifndef NDEBUG
    if (!StateIsOk())
        ReportProgrammingError("Engine state");
#endif
    return true;
}

// Plays the first copy found. False can mean that the card is not held or that PlayCard declined
// it.
bool StrategyCore::PlayCardIfHeld(int seat, int card, int reason) {
    if (!IsSeat(seat) || !IsCard(card))
        return false;
    const uint8_t* hand = block_.seats[seat].hand;
    for (int place = 0; place < std::min(CardsPerHand(), kHandPlaces); ++place)
        if (hand[place] == card)
            return PlayCard(seat, place, reason);
    return false;
}

bool StrategyCore::CanPlayCard(int seat, int card) const {
    if (!IsSeat(seat) || !IsCard(card))
        return false;
    const SeatRecord& record = block_.seats[seat];
    const int places = std::min(CardsPerHand(), kHandPlaces);
    if (std::find(record.hand, record.hand + places, uint8_t(card)) == record.hand + places)
        return false;
    if (seat == block_.trickLeader)
        return true;
    const int lead = LeaderCard();
    const int ledGroup = CardGroup(lead);
    // A seat with nothing in the led group may play what it likes.
    if (ledGroup < 0 || record.groupCounts[ledGroup] == 0)
        return true;
    if (IsTrump(lead))
        return IsTrump(card);
    // Comparing the group, not the suit, keeps a trump of the same printed suit from passing as
    // following a side suit.
    return CardGroup(card) == SuitOf(lead);
}

bool StrategyCore::WasPlayedInTrick(int seat, int card, bool leadOnly) const {
    if (!IsSeat(seat))
        return false;
    // The current trick is left out. Before the first trick the count is 0 or less and the loop
    // does not run.
    const int completed = std::min<int>(block_.trickNumber - 1, kTrickCount);
    for (int t = 0; t < completed; ++t) {
        const TrickRecord& trick = block_.tricks[t];
        if (trick.cards[seat] == card && (!leadOnly || trick.leader == seat))
            return true;
    }
    return false;
}
