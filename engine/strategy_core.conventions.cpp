// Conventions: the signal words read at the table, the human's thinking time
// turned into a signal, and the learning that checks card by card whether a
// seat really plays the conventions it agreed on.

#include <algorithm>

#include "engine/strategy_core.h"
#include "engine/styles.h"
#include "records/rules_records.h"
#include "toolbox/ticks.h"

namespace {
// Turns pauses, announcements and played cards into two shared signal words, one per party, and
// into small reliability counters kept per seat and convention. PlayCard drives this in two steps:
// UpdateHesitation runs before the card leaves the hand, and InferPartiesFromPlay runs once hand,
// trick and counts are updated. The learners compare the play with the seat's real hand and move
// the counters through AdjustReliability. Where a counter stands above 2, several of them publish
// a code through SetSignal. EstimatePartyPoints and HandStrength supply the numbers by which
// announcements are judged.
int Count(const uint8_t* hand, int card) { return int(std::count(hand, hand + kHandPlaces, uint8_t(card))); }
}  // namespace

// Moves the counter one step and keeps it within 0 to 5. Readers mostly ask for more than 2, so a
// counter at 0 needs three confirmations to count, and one at 5 needs three contradictions to drop
// out.
void StrategyCore::AdjustReliability(int16_t& word, bool confirmed) {
    word = int16_t(confirmed ? std::min(5, word + 1) : std::max(0, word - 1));
}

bool StrategyCore::ForcingNo90QueryOn(int seat) const {
    const SeatConventions& own = block_.seats[seat].conventions;
    return own.Agreed(7) != 0 && own.Reliability(7) > 2;
}

bool StrategyCore::InvitingNo90QueryOn(int seat) const {
    const SeatConventions& own = block_.seats[seat].conventions;
    // One trusted situation out of three is enough. The second index is the one LearnInvitingQuery
    // trains: 2 for the second trick, otherwise 0 when a side suit was led and 1 when not.
    return own.Agreed(8) != 0 &&
           (own.Reliability(8, 0) >= 3 || own.Reliability(8, 1) >= 3 || own.Reliability(8, 2) >= 3);
}

// Computer seats are ignored here. Each party has a single word, so a later signal replaces the
// earlier one, whichever partner gave it.
void StrategyCore::SetSignal(int seat, int code) {
    if (!IsSeat(seat) || block_.seats[seat].computerSeat != 0)
        return;
    SignalWords& signals = block_.signals;
    if (SeatIsRe(seat)) {
        signals.re = int16_t(code);
    } else {
        signals.kontra = int16_t(code);
        // The seat is noted only for codes with one of the two low bits set: 2, 3 and 10 qualify,
        // while 4, 8 and 12 leave the earlier seat in place.
        if ((code & 3) != 0)
            signals.signallingSeat = int16_t(seat);
    }
}

// The strength is stored in tenths, so 35 reads as 3.5. An invalid seat gets 1000, which lies
// above the limits of 3.5 and 4.0 used by the learners.
float StrategyCore::HandStrength(int seat) const {
    return IsSeat(seat) ? block_.seats[seat].conventions.strength / 10.0f : 1000.0f;
}

// Uses up the caller's counters, so successive calls yield ever cheaper cards. One ace and one ten
// give 11, then 10, then 2 for each further call.
int StrategyCore::NextDiscardPoints(int& aces, int& tens, int& kings) {
    if (aces > 0) {
        --aces;
        return 11;
    }
    if (tens > 0) {
        --tens;
        return 10;
    }
    if (kings > 0) {
        --kings;
        return 4;
    }
    return 2;
}

// Sets sideCards before checking the seat, so the caller's variable is defined even when the seat
// is invalid.
int StrategyCore::SideSuitLosers(int seat, int& sideCards) const {
    sideCards = 0;
    int losers = 0;
    if (!IsSeat(seat))
        return 0;
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        sideCards += record.groupCounts[suit];
        // A suit of four cards with one of them counted under kLeadStanding adds three losers.
        losers += record.groupCounts[suit] - record.suitRecords[suit][kLeadStanding];
    }
    return losers;
}

bool StrategyCore::SeatCanTakeCurrentTrick(int seat) {
    if (seat == block_.trickLeader)
        return true;
    // Beyond the leader, only the seat whose turn it is gets judged. A seat that has already
    // played gets false, which is what a non-leading seat sees when EstimatePartyPoints runs after
    // its card.
    if (block_.trickCards[seat] != 0 || block_.trickCards[PreviousSeat(seat)] == 0)
        return false;
    // The helpers below take no seat and work for the acting seat, so that field is borrowed for
    // the test. It must be put back before returning, or the rest of the engine would go on with
    // the wrong seat.
    const int saved = block_.actingSeat;
    block_.actingSeat = int16_t(seat);
    bool takes = false;
    const int lead = LeaderCard();
    const int winning = WinningCardSoFar();
    const SeatRecord& record = block_.seats[seat];
    if (IsTrump(lead)) {
        takes = record.groupCounts[kTrumpGroup] > 0 && HoldsHigherCard(winning) && TopCardOfGroupWins(kTrumpGroup);
    } else if (SuitOf(lead) != kHearts && !IsTrump(winning) && CountRankSeen(SuitOf(lead)) <= 1 &&
               HoldsHigherCard(winning)) {
        const int suit = SuitOf(lead);
        // The condition covers the whole "or": holding the suit, or having no trump either, leaves
        // the decision to the suit's top card. A seat that is void but has trumps takes the trick
        // by trumping.
        takes = record.groupCounts[suit] > 0 || record.groupCounts[kTrumpGroup] == 0 ? TopCardOfGroupWins(suit)
                                                                                      : true;
    }
    block_.actingSeat = int16_t(saved);
    return takes;
}

// Starts from the points the party already has and adds weighted guesses for the seat's high
// trumps, void suits and side aces. The result is an estimate to compare with limits such as 60,
// 75 or 80, not a count.
int StrategyCore::EstimatePartyPoints(int seat) {
    if (!IsSeat(seat))
        return 0;
    int p = PartyPoints(seat);
    // With fewer than six trumps held and played together, no forecast is added and the present
    // points stand.
    if (TrumpsHeldAndPlayed(seat) < 6)
        return p;
    const SeatRecord& record = block_.seats[seat];
    int aces = 0, tens = 0, kings = 0;
    // These are the point cards of the trump suit that the seat could put on a trick it trumps.
    // Without a trump suit the three counters stay 0 and each such trick is valued at 2 for the
    // own card.
    if (IsSeat(block_.trumpSuit) && KindHasTrumpSuit(block_.gameKind)) {
        aces = Count(record.hand, AceOf(block_.trumpSuit));
        tens = Count(record.hand, CardOfRank(block_.trumpSuit, kRankTen));
        kings = Count(record.hand, CardOfRank(block_.trumpSuit, kRankKing));
    }
    const bool canTake = SeatCanTakeCurrentTrick(seat);
    const int clubQueens = Count(record.hand, kClubQueen);
    const int spadeQueens = Count(record.hand, kSpadeQueen);
    if (!HeartTenIsTrump(block_.trumpSuit, block_.gameKind)) {
        // Two club queens alone add 34. One club and one spade queen add 10 + 12 here and 8 below,
        // 30 in total.
        if (clubQueens == 0 || spadeQueens == 0)
            p += 17 * clubQueens;
        else
            p += 10 * spadeQueens + 12 * clubQueens;
        p += 8 * spadeQueens;
    } else {
        const int heartTens = HeartTensHeld(seat);
        p += 25 * heartTens;
        // Holding both kinds of queen adds a flat sum, however many there are. One heart ten with
        // a club and a spade queen gives 25 + 17 = 42.
        if (clubQueens == 0 || spadeQueens == 0)
            p += heartTens == 0 ? 17 * clubQueens : 12 * clubQueens;
        else
            p += heartTens == 0 ? 22 : 17;
    }
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (suit == block_.trumpSuit && KindHasTrumpSuit(block_.gameKind))
            continue;
        const int played = CountRankSeen(suit);
        if (record.groupCounts[suit] == 0) {
            // A void suit: the seat trumps it and collects what is thrown on.
            const float bonus = suit == kHearts ? 15.0f : 20.0f;
            // With p at 40 and a trump ace to throw in, a void side suit other than hearts gives
            // 40 + (11 + 20) * 0.9 = 67.9, cut to 67. The ace is then used up for the next void
            // suit.
            if (played == 0)
                p = int(p + (NextDiscardPoints(aces, tens, kings) + bonus) * 0.9f);
            else if (played == 1)
                p = int(p + (NextDiscardPoints(aces, tens, kings) + bonus) * 0.75f);
            else if ((played == 3 || played == 4) && suit != kHearts)
                p = int(p + (NextDiscardPoints(aces, tens, kings) + 20.0f) * 0.5f);
            continue;
        }
        // A suit the seat can follow counts only while it is fresh and the seat has its ace.
        if (played > 1 || Count(record.hand, AceOf(suit)) == 0)
            continue;
        // The ace is counted on when both copies are seen or in this hand, so that no other seat
        // can hold one. Otherwise the seat must be able to take the trick now.
        const bool acesAccounted = CopiesInMask(block_.seenMasks[kRankAce], suit) + Count(record.hand, AceOf(suit)) >= 2;
        if (!acesAccounted && !canTake)
            continue;
        // With nothing of the suit out there are no points left to catch.
        const int out = CardsOfGroupOutstanding(suit);
        if (out <= 0)
            continue;
        // For 14 points in the group and 6 cards out this is 14 * 0.5 + 11 = 18. With two cards
        // held in a suit other than hearts the weight is 0.75, so a p of 30 becomes 43.5, cut to
        // 43.
        const float v = float(int(PointsOfGroupInHand(suit, seat) * (3.0f / float(out)) + 11.0f));
        // Indexed by the number of cards held. Entry 0 is a placeholder, since void suits were
        // handled above. Longer holdings weigh less, and beyond the table the weight is 0.
        static constexpr float kWeights[6] = {0.0f, 0.9f, 0.75f, 0.66f, 0.5f, 0.25f};
        static constexpr float kHeartWeights[4] = {0.0f, 0.66f, 0.5f, 0.25f};
        const int held = record.groupCounts[suit];
        float weight = 0.0f;
        if (suit == kHearts)
            weight = held <= 3 ? kHeartWeights[held] : 0.0f;
        else
            weight = held <= 5 ? kWeights[held] : 0.0f;
        p = int(p + v * weight);
    }
    // Style levels 2 and 3 take off 5 and 10 percent with integer division: 75 becomes 71 or 67,
    // which is enough to fall below a limit of 75.
    const int level = StyleLevel(SeatStyle(seat));
    if (IsStyleCode(SeatStyle(seat)) && level == 2)
        p = p * 95 / 100;
    else if (IsStyleCode(SeatStyle(seat)) && level == 3)
        p = p * 90 / 100;
    return p;
}

int StrategyCore::ShownAceCount(int seat, int suit) const {
    int count = 0;
    for (int other = 0; other < kSeatCount; ++other) {
        if (other == seat)
            continue;
        const SeatConventions& c = block_.seats[other].conventions;
        // Tentative marks of 50 are left out; marks of 100 and 200 count. The seat must also have
        // earned a reliability above 2 for convention 1.
        if (c.Agreed(1) != 0 && c.Reliability(1) > 2 && c.aceCertainty[suit] >= 100)
            count += c.aceShown[suit];
    }
    return count;
}

// ---- Hesitation: the human's thinking time ----

void StrategyCore::UpdateHesitation(int seat, int card) {
    // A suggestion or a trial reads nobody's pause.
    if (InProposalMode() || !IsSeat(seat) || IsSoloGame())
        return;
    AnnouncementTiming& timing = live_.timing;
    SignalWords& signals = block_.signals;
    // A pause pending for another seat must not be credited to this one, so the timing is cleared
    // and this call reads nothing more.
    if (IsSeat(timing.lastSeat) && timing.lastSeat != seat) {
        timing = {0, kNoSeat, 0, 0, 0};
        return;
    }
    const bool re = SeatIsRe(seat);
    const SeatConventions& own = block_.seats[seat].conventions;
    // A computer seat has no pause to measure. Its waiting flags are derived from the codes
    // already in its party's signal word, and a flag that is already set is kept.
    if (block_.seats[seat].computerSeat != 0) {
        if (timing.waiting != 0)
            return;
        if (re) {
            timing.waiting = uint8_t(signals.re == 8 || signals.re == 9 || signals.re == 11);
            timing.waitingSecond = uint8_t(signals.re == 8);
        } else {
            timing.waiting = uint8_t(signals.kontra == 3 || signals.kontra == 12);
        }
        return;
    }
    bool last = false;
    // Pauses are read only in the first four tricks, while the party has nothing above kRe and
    // AssessAnnouncement accepts the seat. The value returned through last is not needed here.
    if (block_.trickNumber > 4 || PartyAnnouncementLevel(re) > kRe || !AssessAnnouncement(seat, kRe, last))
        return;
    const int wait = live_.rules != nullptr ? live_.rules->waitTime : 0;
    const uint32_t elapsed = (TickCount() - timing.lastTicks) / 6;
    // The window runs from nine tenths of the wait time to just under three times it, in units of
    // six ticks. A wait time of 20 accepts 18 to 59. A wait time of 0 leaves the window empty, so
    // no pause is recognised.
    const bool waited = int(elapsed) >= wait * 9 / 10 && int(elapsed) < wait * 3;
    // A pause noted earlier and not repeated now leaves code 2 in the Re word. ReadNo90Query acts
    // on that code alone.
    if (timing.waiting != 0 && !waited)
        signals.re = 2;
    timing.waiting = uint8_t(waited);
    const bool leads = seat == block_.trickLeader;
    if (!waited) {
        if (leads && card == kHeartTen && own.IsOn(4) && own.IsOn(11))
            signals.kontra = int16_t(re ? 11 : 12);
        return;
    }
    if (!re) {
        if (PartyAnnouncementLevel(true) <= kRe) {
            if (own.IsOn(4) && leads) {
                // Written directly because SetSignal would not note the seat for code 12, whose
                // two low bits are clear.
                signals.signallingSeat = int16_t(seat);
                signals.kontra = 12;
            } else if (own.IsOn(5) && !leads) {
                signals.signallingSeat = int16_t(seat);
                signals.kontra = 3;
            }
        }
    } else {
        if (timing.lastSeat != seat)
            return;
        // The second seat of the trick can give two pauses. When convention 5 is on, the second
        // counts as given; otherwise the gap between the two stored tick values has to fit its
        // own, wider window, 16 to 99 for a wait time of 20.
        if (TrickPosition(seat) == 2) {
            if (own.IsOn(5)) {
                timing.waitingSecond = 1;
            } else {
                const int pause = int(timing.lastTicks - timing.earlierTicks) / 6;
                timing.waitingSecond = uint8_t(pause >= wait * 8 / 10 && pause < wait * 5);
            }
            if (timing.waitingSecond != 0)
                ReadNo90Query(seat);
            else
                signals.re = 8;
        } else {
            timing.waitingSecond = 0;
            // Code 11 replaces a pending 2, so the query below is not read when the seat leads
            // with convention 4 on.
            if (own.IsOn(4) && leads)
                signals.re = 11;
            if (signals.re == 2)
                ReadNo90Query(seat);
        }
    }
    // Clearing the ticks and the seat keeps one pause from being read twice. The waiting flags
    // stay set, because LearnFromAnnouncement looks at them after the card has been played.
    timing.lastTicks = 0;
    timing.earlierTicks = 0;
    timing.lastSeat = kNoSeat;
}

// Turns a pending code 2 into 9 or 8. If neither query is trusted for this seat, the 2 stays.
void StrategyCore::ReadNo90Query(int seat) {
    SignalWords& signals = block_.signals;
    if (signals.re != 2)
        return;
    const int lead = LeaderCard();
    const int count = block_.announcementCount;
    const bool newestOwn = count > 0 && block_.announcements[count - 1].seat == seat &&
                           block_.announcements[count - 1].beforeOwnCard != 0;
    // The forcing query is tried first and needs a side suit led by another seat, and the newest
    // announcement made by this seat before its own card. Everything else falls back to the
    // inviting query.
    if (seat != block_.trickLeader && IsCard(lead) && !IsTrump(lead) && newestOwn && ForcingNo90QueryOn(seat))
        signals.re = 9;
    else if (InvitingNo90QueryOn(seat))
        signals.re = 8;
}

void StrategyCore::UpdatePartyHint(int seat, int level) {
    if (!IsSeat(seat) || (level != kRe && level != kContra))
        return;
    SeatRecord& record = block_.seats[seat];
    // Computer seats with lower style codes still have their counter trained below, but SetSignal
    // publishes nothing for them.
    if (record.computerSeat != 0 && record.styleCode >= 11)
        return;
    // The hint has meaning only before the first card of the first trick, and only from a seat
    // that does not lead.
    if (block_.trickNumber != 1 || seat == block_.trickLeader || LeaderHasPlayed() ||
        record.conventions.Agreed(6) == 0)
        return;
    const int tens = HeartTensHeld(seat);
    // Both heart tens confirm the hint. A single one does so only in the seat right after the
    // leader; other holdings lower the counter.
    const bool confirmed = tens == 2 || (tens == 1 && TrickPosition(seat) == 2);
    AdjustReliability(record.conventions.Reliability(6), confirmed);
    if (record.conventions.Reliability(6) > 2)
        SetSignal(seat, 10);
}

// ---- Learning from the cards played ----

void StrategyCore::InferPartiesFromPlay(int seat) {
    // Learning from a suggestion would train the counters on cards that were never played.
    if (!IsSeat(seat) || InProposalMode())
        return;
    const GameKind kind = KindOf(block_.gameKind);
    if (kind == kNormalGame) {
        LearnFromAnnouncement(seat);
        LearnFromFirstLeads(seat);
    } else if (kind == kAceSolo) {
        LearnAceSoloSignals(seat);
    } else if (kind == kMarriage) {
        // Until the marriage is clarified, the leads and discards are judged. Afterwards the
        // announcements are judged as in a normal game. Game kinds not named here teach nothing.
        if (block_.marriageClarifiedTrick != 0)
            LearnFromAnnouncement(seat);
        else
            LearnMarriageConventions(seat);
    }
}

void StrategyCore::LearnFromFirstLeads(int seat) {
    // Only the leads to the first two tricks are used.
    if (block_.trickNumber > 2 || seat != block_.trickLeader)
        return;
    SeatConventions& own = block_.seats[seat].conventions;
    const int card = block_.trickCards[seat];
    // The led card is already in the seen masks and out of the hand, so a heart ten just led is
    // counted once, as seen.
    const int tensAccounted = CopiesInMask(block_.seenMasks[kRankTen], kHearts) + HeartTensHeld(seat);
    if (own.Agreed(10) != 0 && SeatIsRe(seat) && (card == kSpadeQueen || card == kClubQueen)) {
        // A Re seat's lead of a black queen is confirmed when both heart tens are seen or in its
        // own hand, so no other seat can still hold one.
        AdjustReliability(own.Reliability(10, 0), tensAccounted == 2);
        if (own.Reliability(10, 0) > 2 && LastAnnouncementLevelOf(seat) == kRe)
            SetSignal(seat, 5);
    }
    if (own.Agreed(11) != 0 && card == kHeartTen) {
        // Here the lead itself is tested: a heart ten led by a Re seat confirms convention 11, and
        // one led by a Kontra seat counts against it.
        AdjustReliability(own.Reliability(11, 0), SeatIsRe(seat));
        if (own.Reliability(11, 0) > 2 && LastAnnouncementLevelOf(seat) == kRe)
            SetSignal(seat, 4);
    }
}

void StrategyCore::LearnMarriageConventions(int seat) {
    SeatConventions& own = block_.seats[seat].conventions;
    const uint8_t* hand = block_.seats[seat].hand;
    const int card = block_.trickCards[seat];
    const int marriageSeat = block_.reList[0];
    const bool leads = seat == block_.trickLeader;
    auto accounted = [&](int c) {
        // Both copies of the card are seen or in this hand, so it can no longer come from another
        // seat.
        return CopiesInMask(block_.seenMasks[RankCodeOf(c)], SuitOf(c)) + Count(hand, c) >= 2;
    };
    const int trick = block_.trickNumber;
    // Trick n is stored at index n - 1, so the previous trick is at n - 2. The first trick has no
    // predecessor.
    const TrickRecord* previous = trick >= 2 ? &block_.tricks[trick - 2] : nullptr;
    if (own.Agreed(12) != 0 && leads) {
        if ((card == kDiamondTen || card == kDiamondAce) && seat != marriageSeat)
            AdjustReliability(own.Reliability(12, 0), accounted(kHeartTen));
        // The marriage seat leads now but did not lead the trick before, so it won that trick. The
        // trump lead is confirmed when it won with the diamond ten or ace.
        if (seat == marriageSeat && previous != nullptr && IsTrump(card) && previous->leader != seat) {
            const int before = previous->cards[seat];
            AdjustReliability(own.Reliability(12, 1), before == kDiamondTen || before == kDiamondAce);
        }
    }
    if (own.Agreed(13) != 0 && leads) {
        if (card == kSpadeQueen)
            AdjustReliability(own.Reliability(13), accounted(kHeartTen));
        else if (card == kHeartQueen)
            AdjustReliability(own.Reliability(13), accounted(kHeartTen) && accounted(kSpadeQueen));
    }
    const int lead = LeaderCard();
    // The discard has already left the counts, so 0 means the seat threw its last card of that
    // suit. This is judged only for a seat with more than seven trumps held and played.
    if (own.Agreed(14) != 0 && block_.trickLeader == marriageSeat && seat != marriageSeat && IsCard(lead) &&
        !IsTrump(lead) && !IsTrump(card) && SuitOf(card) != SuitOf(lead) && TrumpsHeldAndPlayed(seat) > 7)
        AdjustReliability(own.Reliability(14), block_.seats[seat].groupCounts[SuitOf(card)] == 0);
    // Leading twice in a row means the marriage seat's heart ten won. Going on with trump is
    // confirmed by more than seven trumps held and played.
    if (own.Agreed(15) != 0 && previous != nullptr && seat == marriageSeat && leads && IsTrump(card) &&
        previous->leader == seat && previous->cards[seat] == kHeartTen)
        AdjustReliability(own.Reliability(15, 0), TrumpsHeldAndPlayed(seat) > 7);
}

void StrategyCore::LearnAceSoloSignals(int seat) {
    SeatConventions& own = block_.seats[seat].conventions;
    if (own.Agreed(1) == 0)
        return;
    const int card = block_.trickCards[seat];
    if (!IsCard(card))
        return;
    const int suit = SuitOf(card);
    const int soloist = block_.declarer;
    const SeatRecord& record = block_.seats[seat];
    if (seat == block_.trickLeader && seat != soloist) {
        // For a hand of 12 cards the limit is trick 5. The led card is already uncounted, so its
        // suit must have been longer by one than each other suit: leading from four against three
        // leaves a tie and passes.
        if (block_.trickNumber <= CardsPerHand() / 3 + 1) {
            bool longest = true;
            for (int other = kDiamonds; other <= kClubs; ++other)
                if (other != suit && record.groupCounts[other] > record.groupCounts[suit])
                    longest = false;
            AdjustReliability(own.aceLeadLevel, longest);
        }
        return;
    }
    const int lead = LeaderCard();
    // From here on only discards count, meaning cards of another suit thrown on a suit the soloist
    // led.
    if (block_.trickLeader != soloist || !IsCard(lead) || SuitOf(lead) == suit)
        return;
    // The most recent earlier trick the soloist led.
    const TrickRecord* earlier = nullptr;
    for (int t = block_.trickNumber - 2; t >= 0 && earlier == nullptr; --t)
        if (block_.tricks[t].leader == soloist)
            earlier = &block_.tricks[t];
    bool repeat = false, highLow = false;
    if (earlier != nullptr) {
        const int before = earlier->cards[seat];
        const int ledBefore = earlier->cards[soloist];
        // The same suit must have been discarded on the soloist's previous lead as well. If the
        // earlier card was the higher one, the pair is a high-low signal.
        repeat = IsCard(before) && IsCard(ledBefore) && SuitOf(before) != SuitOf(ledBefore) && SuitOf(before) == suit;
        highLow = repeat && before > card;
    }
    if (own.aceSoloStarted == 0) {
        // A further discard settles the marks made so far: 50 becomes 100 before the new card is
        // looked at.
        for (int s = 0; s < 4; ++s)
            if (own.aceShown[s] == 1)
                own.aceCertainty[s] = 100;
        if (!repeat) {
            // The first discard in a suit marks it tentatively. Coming back to a suit already
            // settled at 100 ends the first phase.
            if (own.aceCertainty[suit] == 0) {
                own.aceShown[suit] = 1;
                own.aceCertainty[suit] = 50;
            } else if (own.aceCertainty[suit] == 100) {
                own.aceSoloStarted = 1;
            }
            return;
        }
        int marked = 0;
        for (int s = 0; s < 4; ++s)
            marked += own.aceShown[s] == 1;
        own.aceSoloStarted = 1;
        // High-low with two suits marked, one of them being the repeated suit, also points to the
        // suit that is neither led nor marked. Otherwise the signal is carried into the second
        // phase through the counter.
        if (highLow && marked == 2) {
            for (int s = 0; s < 4; ++s)
                if (s != SuitOf(lead) && s != suit && own.aceShown[s] == 0) {
                    own.aceShown[s] = 1;
                    own.aceCertainty[s] = 100;
                }
        } else {
            ++own.aceSoloCounter;
        }
        // Repeating the suit withdraws the mark its first discard had set.
        own.aceShown[suit] = 0;
        own.aceCertainty[suit] = 0;
        // Check the markers against the seat's real aces.
        for (int s = 0; s < 4; ++s) {
            const int aces = Count(record.hand, AceOf(s));
            // Two cases contradict: a marked suit without an ace, or an unmarked suit with exactly
            // one ace and more than two cards held and played. One contradiction lowers the
            // counter and ends the check.
            const bool contradiction =
                (own.aceShown[s] != 0 && aces == 0) ||
                (own.aceShown[s] == 0 && aces == 1 && record.groupCounts[s] + block_.playedByGroup[seat][s] > 2);
            if (contradiction) {
                AdjustReliability(own.Reliability(1), false);
                return;
            }
        }
        AdjustReliability(own.Reliability(1), true);
        return;
    }
    // In the second phase a new suit can start a signal only while nothing is marked and the
    // counter is 0. After that, only the suit standing at 200 is followed.
    bool anyMarked = own.aceSoloCounter != 0;
    for (int s = 0; s < 4; ++s)
        anyMarked |= own.aceShown[s] != 0;
    if (anyMarked && own.aceCertainty[suit] != 200)
        return;
    if (!repeat) {
        if (own.aceCertainty[suit] == 200)
            own.aceCertainty[suit] = 100;
        return;
    }
    if (!highLow)
        return;
    own.aceShown[suit] = 1;
    own.aceCertainty[suit] = 200;
    // Three falling discards of one suit on successive leads of the soloist get here: the second
    // card makes the counter 1, the third makes it 2.
    if (++own.aceSoloCounter >= 2) {
        // Both signals of the second phase given: the suits the seat has not
        // shown void in, other than the led one, are shown as held aces.
        for (int s = 0; s < 4; ++s)
            if (s != SuitOf(lead) && own.aceShown[s] == 0 && HoldingMark(seat, s) != 100) {
                own.aceShown[s] = 1;
                own.aceCertainty[s] = 100;
            }
        own.aceSoloCounter = 0;
    }
    AdjustReliability(own.Reliability(1), true);
}

// ---- Learning from announcements: does the human play what he agreed? ----

void StrategyCore::LearnFromAnnouncement(int seat) {
    // Only the human is judged. This runs after the card was played, so the hand and counts no
    // longer contain it.
    if (block_.announcementCount <= 0 || !IsSeat(seat) || block_.seats[seat].computerSeat != 0)
        return;
    SeatRecord& record = block_.seats[seat];
    SeatConventions& own = record.conventions;
    const bool re = SeatIsRe(seat);
    const float s = HandStrength(seat);
    const int p = EstimatePartyPoints(seat);
    const int trick = block_.trickNumber;
    bool announcedNow = false;
    for (int i = 0; i < block_.announcementCount && i < kMaxAnnouncements; ++i) {
        const AnnouncementEntry& entry = block_.announcements[i];
        announcedNow |= entry.seat == seat && (entry.level == kRe || entry.level == kContra) &&
                        entry.trickNumber == trick && entry.beforeOwnCard != 0;
    }
    // A marriage clarified in trick 2 makes trick 3 the first one for announcements; without a
    // marriage it is trick 1.
    const int firstTrick = block_.marriageClarifiedTrick != 0 ? block_.marriageClarifiedTrick + 1 : 1;
    const int lead = LeaderCard();
    const bool sideLed = IsCard(lead) && !IsTrump(lead);
    if (announcedNow && live_.timing.waiting == 0) {
        if (own.Agreed(3) != 0 && trick == firstTrick && !LeaderHasPlayed()) {
            AdjustReliability(own.Reliability(3), !(p < 75 && s > 3.5f));
            if (own.Reliability(3) > 2)
                SetSignal(seat, 2);
        }
        // A Re seat that announced without a pause gave no query. If ChooseReSignal would have
        // picked 9 or 8 for this hand, the missing query counts against the matching convention.
        if (!re || seat == block_.trickLeader)
            return;
        const int code = ChooseReSignal(seat, s, true);
        if (own.Agreed(7) != 0 && code == 9)
            AdjustReliability(own.Reliability(7), false);
        if (own.Agreed(8) != 0 && code == 8)
            AdjustReliability(own.Reliability(8, trick == 2 ? 2 : sideLed ? 0 : 1), false);
        return;
    }
    if (announcedNow) {
        int16_t partners[2];
        PartnersOfSeat(partners, seat);
        // Stays kNoSeat while the partner has announced nothing. The comparisons of y with w then
        // fail, and the counter of the seat that should have answered goes down.
        int w = kNoSeat;
        if (PartnerAnnouncementLevel(seat) != kNoAnnouncement)
            w = re ? block_.reList[1] : block_.kontraList[0];
        const int x = TrickWinner(seat);
        const int xCard = IsSeat(x) ? block_.trickCards[x] : kNoCard;
        const int ledSuit = IsCard(lead) ? SuitOf(lead) : -1;
        auto answeringSeat = [&](bool requireKontraX) {
            // Finds the seat expected to answer the query. A winning trump settles it at once;
            // otherwise the ace of the led suit is looked for.
            if (IsTrump(xCard))
                return x;
            if (requireKontraX) {
                if (RankCodeOf(xCard) != kRankAce && TrickPosition(seat) != 4)
                    return int(kNoSeat);
                if (!SeatIsRe(x))
                    return x;
            } else if (RankCodeOf(xCard) == kRankAce || TrickPosition(seat) == 4) {
                return x;
            }
            const int next = NextSeat(seat);
            if (ledSuit >= 0 && Count(block_.seats[next].hand, AceOf(ledSuit)) > 0)
                return next;
            // The seat after next is expected to answer only if it holds both aces of the led
            // suit.
            if (TrickPosition(seat) == 2 && ledSuit >= 0 && Count(block_.seats[NextSeat(next)].hand, AceOf(ledSuit)) == 2)
                return NextSeat(next);
            return int(kNoSeat);
        };
        const bool seatCannotFollow = ledSuit >= 0 && record.groupCounts[ledSuit] == 0;
        if (re) {
            if (own.Agreed(7) != 0 && trick == firstTrick && seat != block_.trickLeader && sideLed &&
                (IsTrump(xCard) || seatCannotFollow)) {
                // Lowered only when both values miss: p of 75 with s of 3.8 counts against the
                // query, while p of 75 with s of 3.0 still confirms it.
                AdjustReliability(own.Reliability(7), !(p < 80 && s > 3.5f));
                if (own.Reliability(7) > 2)
                    SetSignal(seat, 9);
                if (IsSeat(x) && block_.seats[x].conventions.Agreed(7) != 0) {
                    const int y = answeringSeat(false);
                    if (IsSeat(y) && SeatIsRe(y))
                        AdjustReliability(block_.seats[y].conventions.Reliability(7), y == w);
                }
            }
        } else {
            if (own.Agreed(5) == 0 || seat == block_.trickLeader || !sideLed || !(IsTrump(xCard) || seatCannotFollow))
                return;
            AdjustReliability(own.Reliability(5), !(p < 60 && s > 4.0f));
            if (own.Reliability(5) > 2)
                SetSignal(seat, 3);
            // False when the seat winning so far is itself below 60 points and above 4.0. The
            // answering seat's counter then goes down even if it did announce.
            const bool f = !(IsSeat(x) && EstimatePartyPoints(x) < 60 && HandStrength(x) > 4.0f);
            if (IsTrump(xCard) && SeatIsRe(x))
                return;
            const int y = answeringSeat(true);
            if (IsSeat(y) && !SeatIsRe(y))
                AdjustReliability(block_.seats[y].conventions.Reliability(5), f && y == w);
            return;
        }
    } else if (!re) {
        return;
    }
    // Reached only by a Re seat, either after an announcement with a pause or without a new one.
    LearnInvitingQuery(seat, p, s);
}

void StrategyCore::LearnInvitingQuery(int seat, int p, float s) {
    SeatConventions& own = block_.seats[seat].conventions;
    if (!SeatIsRe(seat) || own.Agreed(8) == 0)
        return;
    const int trick = block_.trickNumber;
    const int lead = LeaderCard();
    const bool sideLed = IsCard(lead) && !IsTrump(lead);
    bool anyRe = false, ownRe = false, otherNo90 = false;
    for (int i = 0; i < block_.announcementCount && i < kMaxAnnouncements; ++i) {
        const AnnouncementEntry& entry = block_.announcements[i];
        anyRe |= entry.level == kRe;
        // Masking out the two low bits accepts the timing values 8 to 11.
        ownRe |= entry.seat == seat && entry.level == kRe && entry.trickNumber == trick && (entry.timing & ~3) == 8;
        otherNo90 |= entry.seat != seat && entry.level == kNo90 && SeatIsRe(entry.seat);
    }
    // In a marriage the Re side counts as announced without an entry in the list.
    ownRe |= KindOf(block_.gameKind) == kMarriage;
    const int firstTrick = block_.marriageClarifiedTrick != 0 ? block_.marriageClarifiedTrick + 1 : 1;
    const int situation = trick == 2 ? 2 : sideLed ? 0 : 1;
    if (TrickPosition(seat) == 2 && trick == firstTrick && live_.timing.waitingSecond == 0) {
        if (anyRe && !ownRe)
            return;
        // The seat gave no second pause. If its hand met one of the limits, the query was expected
        // and its absence counts against the convention; a weaker case changes nothing.
        if (p >= 75 || s <= 3.5f)
            AdjustReliability(own.Reliability(8, sideLed ? 0 : 1), false);
        return;
    }
    if (!ownRe)
        return;
    AdjustReliability(own.Reliability(8, situation), !(p < 75 && s > 3.5f));
    if (own.Reliability(8, situation) > 2)
        SetSignal(seat, 8);
    // Another Re seat has already answered with no 90, so nobody has failed to respond.
    if (otherNo90)
        return;
    for (int other = 0; other < kSeatCount; ++other) {
        if (other == seat || !SeatIsRe(other))
            continue;
        SeatConventions& theirs = block_.seats[other].conventions;
        if (theirs.Agreed(8) == 0)
            return;
        // The partner had enough to answer and did not. The loop stops at the first other Re seat,
        // whatever the outcome.
        if (EstimatePartyPoints(other) >= 60 || HandStrength(other) <= 4.0f)
            AdjustReliability(theirs.Reliability(8, situation), false);
        return;
    }
}
