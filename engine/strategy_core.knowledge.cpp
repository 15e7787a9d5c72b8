// Seat knowledge: what the table has seen of each seat's hand. Holding marks
// say how sure the table is that a seat holds no card of a group; ceiling
// cards and group-top cards bound the highest card it may still hold; the
// follow timing of a seat tells whether it had a choice.

#include <algorithm>
#include <cmath>

#include "engine/strategy_core.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "engine/styles.h"

namespace {
constexpr int kKnownVoid = 100;
constexpr int kTrumpVoidBit = 5;  // the void bit of the trumps; the suits use bits 0 to 3
constexpr int kTimingLimit = 9000;  // ms: a follow this slow tells nothing

int SevenOf(int suit) { return suit * 8 + 1; }  // below every Doppelkopf card of the suit
int EightOf(int suit) { return suit * 8 + 2; }

// Ten times in the order they came; the oldest goes when all ten are set.
void PushTime(int16_t (&times)[10], int t) {
    int16_t* slot = std::find(std::begin(times), std::end(times), int16_t(-1));
    if (slot == std::end(times)) {
        std::copy(std::begin(times) + 1, std::end(times), std::begin(times));
        slot = std::end(times) - 1;
    }
    *slot = int16_t(t);
}

bool AllSet(const int16_t (&times)[10]) {
    return std::find(std::begin(times), std::end(times), int16_t(-1)) == std::end(times);
}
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

int StrategyCore::HoldingMark(int seat, int group) const {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return 0;
    return block_.holdingMarks[seat].marks[group];
}

// ---- After every card ----

void StrategyCore::UpdateHoldingMarks(int seat) {
    if (!IsSeat(seat))
        return;
    const int card = block_.trickCards[seat];
    const int leader = block_.trickLeader;
    const int lead = LeaderCard();
    if (!IsCard(card) || !IsCard(lead))
        return;
    UpdateCeilingCards(seat);

    const int ledGroup = CardGroup(lead);
    const int group = CardGroup(card);
    if (group < 0 || group >= kGroupCount || ledGroup < 0 || ledGroup >= kGroupCount)
        return;
    const bool followed = seat == leader || group == ledGroup;
    const bool playsLast = TrickPosition(seat) == PlayerCount();
    if (!followed) {
        const int winning = WinningCardSoFar();
        if (ledGroup != kTrumpGroup && !IsTrump(winning) && SeatStyle(seat) > 5 && !IsTrump(card) &&
            GameHasTrumps() && playsLast && !KnownPartnerWinsBefore(seat))
            ReadDiscardSignal(seat, card);
        SetHoldingMark(seat, kKnownVoid, ledGroup);
    }

    // The last copies of a group: who can still hold them.
    const int remaining = CardsOfGroupInDeck(group, block_.trumpSuit, block_.gameKind) - CountGroupPlayed(group);
    if (remaining <= 0) {
        for (int other = 0; other < kSeatCount; ++other)
            SetHoldingMark(other, kKnownVoid, group);
    } else if (remaining <= 2) {
        int candidates[kSeatCount];
        int n = 0;
        if (playsLast) {
            for (int other = 0; other < kSeatCount; ++other)
                candidates[n++] = other;
        } else {
            for (int other = NextSeat(seat); other != leader; other = NextSeat(other))
                candidates[n++] = other;
        }
        const int open = int(std::count_if(candidates, candidates + n, [&](int other) {
            return HoldingMark(other, group) != kKnownVoid;
        }));
        const int value = open < 2 ? (remaining == 1 ? 25 : 5) : 100 - 100 * remaining / open;
        for (int i = 0; i < n; ++i) {
            const int mark = HoldingMark(candidates[i], group);
            if (mark != kKnownVoid && (mark < 60 || mark < value))
                SetHoldingMark(candidates[i], value, group);
        }
    }
    if (!followed)
        return;

    // What the timing of the seats behind told.
    for (int other = NextSeat(seat); IsSeat(other) && other != leader; other = NextSeat(other)) {
        if (HoldingMark(other, group) == kKnownVoid)
            continue;
        const int estimate = block_.timingEstimates[other][group];
        if (estimate == 0)
            SetHoldingMark(other, 60, group);
        else if (estimate == 1 && remaining <= 5)
            SetHoldingMark(other, 20, group);
    }
    if (MarkAceUnderTrump(seat))
        return;
    ReadPartySignal(seat, card, group);
    ReadThreeSeatTrumpFollow(seat, card);
}

void StrategyCore::ReadThreeSeatTrumpFollow(int seat, int card) {
    // A seat that spends a trump nothing out beats on a trump lead (followed
    // by the seat after the leader, or led by the declarer) while many trumps
    // out still beat the lead is taken to be running out of trumps.
    if (PlayerCount() != 3)
        return;
    const int leader = block_.trickLeader;
    const int lead = LeaderCard();
    if (!IsTrump(lead) || HigherCardsOut(seat, card) != 0)
        return;
    const int second = block_.trickCards[NextSeat(leader)];
    if (!(IsCard(second) && IsTrump(second)) && leader != block_.declarer)
        return;
    const int between = HigherCardsOut(seat, lead);
    const int mark = HoldingMark(seat, kTrumpGroup);
    if (between >= 4)
        SetHoldingMark(seat, 80, kTrumpGroup);
    else if (between == 3 && mark <= 64)
        SetHoldingMark(seat, 65, kTrumpGroup);
    else if (between == 2 && mark <= 29 && PointsInTrick(true) <= 4)
        SetHoldingMark(seat, 35, kTrumpGroup);
}

bool StrategyCore::KnownPartnerWinsBefore(int seat) const {
    int16_t partners[2];
    PartnersOfSeat(partners, seat);
    if (!IsSeat(partners[0]) || !IsPartyKnown(partners[0]))
        return false;
    return TrickWinner(PreviousSeat(seat)) == partners[0];
}

void StrategyCore::ReadDiscardSignal(int seat, int card) {
    // A rich discard into a trick the seat cannot win tells that it has no
    // trumps left to take it. Rich by what a trick holds on the average: 20
    // points in Doppelkopf, 15 in Schafkopf, 12 in Skat.
    const bool threeSeats = PlayerCount() == 3;
    const bool schafkopf = GameFamily() == 2;
    const int limit = threeSeats ? 9 : schafkopf ? 11 : 13;
    const int points = PointsInTrick(true);
    if (points <= limit)
        return;
    const int x = points - limit - 1;
    const int trumpsPlayed = block_.playedByGroup[seat][kTrumpGroup];
    bool signal = true;
    if (threeSeats)
        signal = !(IsSkatFamilyGame(1) && seat == block_.declarer && trumpsPlayed < 5);
    else if (KindOf(block_.gameKind) == kNormalGame)
        signal = schafkopf ? !(trumpsPlayed < 4 && x < 5) : !(trumpsPlayed < 5 && x < 6);
    else if (seat == block_.declarer)
        signal = (CardsOfGroupInDeck(kTrumpGroup, block_.trumpSuit, block_.gameKind) + 1) / 3 <= trumpsPlayed;
    const int trumpMark = HoldingMark(seat, kTrumpGroup);
    if (signal) {
        if (trumpMark != kKnownVoid)
            SetHoldingMark(seat, std::min(90, trumpMark + 5 * x + 46), kTrumpGroup);
        return;
    }
    const int group = CardGroup(card);
    const int mark = HoldingMark(seat, group);
    if (CountGroupPlayed(group) <= 2 && block_.playedByGroup[seat][group] == 1 && block_.trickNumber <= 5 &&
        mark < 55)
        SetHoldingMark(seat, 55, group);
}

void StrategyCore::ReadPartySignal(int seat, int card, int group) {
    const int leader = block_.trickLeader;
    if (seat == leader || group == kTrumpGroup)
        return;
    const int16_t* opposing;
    if (IsViewRe(seat))
        opposing = block_.kontraList;
    else if (IsViewKontra(seat))
        opposing = block_.reList;
    else
        return;
    const int places = opposing == block_.kontraList ? 3 : 2;
    for (int i = 0; i < places; ++i)
        if (IsSeat(opposing[i]) && IsTrump(block_.trickCards[opposing[i]]))
            return;
    const int lead = LeaderCard();
    const bool aceOnAce = RankCodeOf(lead) == kRankAce && RankCodeOf(card) == kRankAce;
    const bool tenOnTen = RankCodeOf(lead) == kRankTen && RankCodeOf(card) == kRankTen;
    const GameKind kind = KindOf(block_.gameKind);
    if ((kind == kNormalGame || kind == kMarriage) && ArePartiesKnown()) {
        if (!IsTrump(WinningCardSoFar()) && IsViewRe(leader) != IsViewRe(seat)) {
            if (aceOnAce)
                SetHoldingMark(seat, 95, group);
            else if (tenOnTen)
                SetHoldingMark(seat, 85, group);
        }
    } else if (IsSoloGame() && leader == block_.declarer) {
        if (aceOnAce)
            SetHoldingMark(seat, 90, group);
        else if (tenOnTen)
            SetHoldingMark(seat, 80, group);
    }
}

void StrategyCore::UpdateCeilingCards(int seat) {
    if (!IsSeat(seat) || TrickPosition(seat) != PlayerCount())
        return;
    int16_t* ceilings = block_.holdingMarks[seat].ceilingCards;
    const int card = block_.trickCards[seat];
    const int lead = LeaderCard();
    const int group = CardGroup(card);
    const int ledGroup = CardGroup(lead);
    const int winner = TrickWinner(seat);
    if (group < 0 || ledGroup < 0)
        return;
    if (winner == seat) {
        if (group != kTrumpGroup)
            ceilings[group] = int16_t(card);
    } else if (group == ledGroup) {
        if (group == kTrumpGroup) {
            if (PointsInTrick(true) >= 17)
                ceilings[kTrumpGroup] = block_.trickCards[winner];
        } else {
            const bool sameParty = (IsViewRe(winner) && IsViewRe(seat)) || (IsViewKontra(winner) && IsViewKontra(seat));
            ceilings[group] = int16_t(sameParty ? card : HighestOfLedGroup());
        }
    }
    // A seat that did not follow holds none of the led group, whether its
    // card took the trick or not.
    if (group != ledGroup) {
        if (ledGroup == kTrumpGroup)
            ceilings[kTrumpGroup] = int16_t(LowestTrump(block_.trumpSuit, block_.gameKind));
        else
            ceilings[ledGroup] = int16_t(SevenOf(ledGroup));
    }
    for (int g = 0; g < kGroupCount; ++g)
        ceilings[g] = int16_t(ceilings[g] == 0 ? HighestCardOfGroup(g) : HighestUnplayedOfGroup(ceilings[g]));
}

bool StrategyCore::MarkAceUnderTrump(int seat) {
    const int card = block_.trickCards[seat];
    const int lead = LeaderCard();
    if (!IsCard(card) || IsTrump(card) || IsTrump(lead) || card != AceOf(SuitOf(lead)))
        return false;
    const int position = TrickPosition(seat);
    if (position < 3 || !IsTrump(WinningCardSoFar()))
        return false;
    if (IsInAnnouncedParty(TrickWinner(seat)) || IsInAnnouncedParty(block_.trickLeader))
        return false;
    SetHoldingMark(seat, position == PlayerCount() ? 40 : 30, SuitOf(lead));
    return true;
}

int StrategyCore::HighestUnplayedOfGroup(int card) const {
    int last = card;
    for (int walk = card; walk != -1; walk = NextLowerCard(walk)) {
        last = walk;
        if (!IsCardSeen(walk, true))
            return walk;
    }
    return last;
}

// ---- Group tops from the places a seat played from ----

int StrategyCore::TopTrumpOfKind() const {
    // Of three seats the club jack heads the trumps of the suit game and the grand.
    if (PlayerCount() == 3)
        return IsSkatFamilyGame(1) || IsSkatFamilyGame(2) ? kClubJack : 0;
    const GameKind kind = KindOf(block_.gameKind);
    switch (kind) {
    case kNormalGame: case kSuitSolo: case kMarriage: case kSisterGameKind:
        return HeartTenIsTrump(block_.trumpSuit, block_.gameKind) ? kHeartTen : kClubQueen;
    case kQueensSolo: case kSuitQueensSolo: case kQueensJacksSolo: case kQueensJacksKingsSolo:
        return kClubQueen;
    case kPureSuitSolo: return IsSeat(block_.trumpSuit) ? AceOf(block_.trumpSuit) : 0;
    case kJacksSolo: case kSuitJacksSolo: case kJacksKingsSolo: case kJacksQueensSolo: return kClubJack;
    case kKingsSolo: return kClubKing;
    default: return 0;
    }
}

void StrategyCore::InitSeatGroupOrder(int seat) {
    int16_t* tops = block_.playPositions[seat].groupTops;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        tops[suit] = int16_t(AceOf(suit));
    tops[kTrumpGroup] = int16_t(TopTrumpOfKind());
}

void StrategyCore::UpdateGroupTops(int seat) {
    if (!IsSeat(seat))
        return;
    InitSeatGroupOrder(seat);
    const uint8_t* places = block_.playPositions[seat].playedPositions;
    int16_t* tops = block_.playPositions[seat].groupTops;
    // A hand without nines ends at its tenth place; the places above stay empty.
    const int last = std::min(CardsPerHand(), kHandPlaces) - 1;
    for (int i = 0; i <= last; ++i) {
        if (places[i] == 0)
            continue;
        const int group = CardGroup(places[i]);
        const bool runEnds = i == last || (places[i + 1] != 0 && CardGroup(places[i + 1]) != group);
        if (!runEnds || group < 0)
            continue;
        // The seat played the top of this group: what it still holds lies
        // below the lowest card of the run.
        int k = i;
        while (k > 0 && places[k - 1] != 0 && CardGroup(places[k - 1]) == group)
            --k;
        tops[group] = places[k];
    }
    if (places[0] != 0) {
        // The lowest place played: the groups sorted below it are exhausted.
        const int lowest = CardGroup(places[0]);
        for (int suit = kDiamonds; suit < std::min(lowest, int(kTrumpGroup)); ++suit)
            tops[suit] = int16_t(EightOf(suit));
    }
    LowerGroupTopsBySeenCards(seat);
}

void StrategyCore::LowerGroupTopsBySeenCards(int seat) {
    for (int group = 0; group < kGroupCount; ++group)
        LowerGroupTopBySeenCards(seat, group);
}

void StrategyCore::LowerGroupTopBySeenCards(int seat, int group) {
    // The trump suit's own group is empty; the trumps always count, also in
    // the solos whose trump suit is none (4, the trump group's number).
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount || (group != kTrumpGroup && group == block_.trumpSuit))
        return;
    int16_t& top = block_.playPositions[seat].groupTops[group];
    top = int16_t(top == 0 ? HighestCardOfGroup(group) : HighestUnplayedOfGroup(top));
}

// ---- Estimates of a seat's groups ----

int StrategyCore::TimingEstimate(int seat, int group) const {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount || live_.rules == nullptr)
        return -1;
    if (live_.rules->followTiming[seat].reliable == 0 || SeatStyle(block_.actingSeat) < 26)
        return -1;
    return block_.timingEstimates[seat][group];
}

int StrategyCore::KnownGroupCount(int seat, int group) const {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return -1;
    if (seat == block_.actingSeat)
        return block_.seats[seat].groupCounts[group];
    const int exact = block_.playPositions[seat].exactCounts[group];
    if (block_.positionalSwitch != 0 && exact >= 0)
        return exact;
    return TimingEstimate(seat, group);
}

int StrategyCore::SeatsThatMayHold(int group) const {
    int k = 0;
    for (int other = 0; other < kSeatCount; ++other)
        if (other != block_.actingSeat && HoldingMark(other, group) < 35)
            ++k;
    return k;
}

int StrategyCore::EstimateGroupCountLow(int seat, int group) const {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return 0;
    if (seat == block_.actingSeat)
        return block_.seats[seat].groupCounts[group];
    const int timing = TimingEstimate(seat, group);
    const int lower = block_.playPositions[seat].lowerCounts[group];
    if (block_.positionalSwitch != 0 && (lower >= 0 || timing >= 0))
        return std::max(lower, timing);
    if (HoldingMark(seat, group) > 34)
        return 0;
    const int out = CardsOfGroupOutstanding(group);
    const int k = SeatsThatMayHold(group);
    if (out <= 0)
        return std::max(0, timing);
    if (k == 1)
        return out;
    if (k != 2 && k != 3)
        return std::max(0, timing);
    int e = out / k;
    if (e > 0) {
        const float p = k == 2 ? SplitProbability2(std::min(out, 24), e) : SplitProbability3(std::min(out, 26), e);
        if (!ProbabilityBelowThreshold(SeatStyle(block_.actingSeat), std::round(p), 35, 30, 30, 25))
            e = std::max(0, e - 1);
    }
    return std::max(e, timing);
}

int StrategyCore::EstimateGroupCountHigh(int seat, int group) const {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return 0;
    if (seat == block_.actingSeat)
        return block_.seats[seat].groupCounts[group];
    const int upper = block_.playPositions[seat].upperCounts[group];
    if (block_.positionalSwitch != 0 && upper >= 0)
        return upper;
    const int out = CardsOfGroupOutstanding(group);
    if (HoldingMark(seat, group) >= 35 || out <= 0)
        return 0;
    const int k = SeatsThatMayHold(group);
    if (k == 1)
        return out;
    if (k != 2 && k != 3)
        return 0;
    const int e = std::min(out, out / k + 1);
    const float p = k == 2 ? SplitProbability2(std::min(out, 24), e) : SplitProbability3(std::min(out, 26), e);
    const int style = SeatStyle(block_.actingSeat);
    if (ProbabilityAboveThreshold(style, std::round(p), 65, 70, 70, 75))
        return e;
    return ActingStyleAbove15() && e == CardsLeftInHand() ? e : e + 1;
}

int StrategyCore::CardsLeftInHand() const { return CardsPerHand() - block_.trickNumber + 1; }

int StrategyCore::HighestPossibleCard(int seat, int group) const {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return kNoCard;
    if (group == kTrumpGroup) {
        const int superSow = SuperSowCard();
        if (seat == live_.supersauSeat && superSow != kNoCard && !IsCardSeen(superSow, true))
            return superSow;
        if (seat == live_.sauSeat && !IsCardSeen(kDiamondAce, true))
            return kDiamondAce;
    }
    if (block_.positionalSwitch == 0) {
        int card = block_.holdingMarks[seat].ceilingCards[group];
        if (!IsCard(card) || CardGroup(card) != group)
            card = HighestCardOfGroup(group);
        const int lowest = LowestCardOfGroup(block_.trumpSuit, block_.gameKind, group);
        while (IsCard(card) && card != lowest && IsCardSeen(card, true)) {
            const int lower = NextLowerCard(card);
            if (lower == -1)
                break;
            card = lower;
        }
        return card;
    }
    const int top = block_.playPositions[seat].groupTops[group];
    if (group == kTrumpGroup && !SauAnnounced() && top == kHeartTen) {
        // A partner of the Re party who led the fox shows it lacks the top trumps.
        const int completed = std::min<int>(block_.trickNumber - 1, kTrickCount);
        for (int t = 0; t < completed; ++t) {
            const TrickRecord& trick = block_.tricks[t];
            if (IsSeat(trick.leader) && trick.leader != seat && trick.cards[trick.leader] == kDiamondAce &&
                IsViewRe(trick.leader))
                return kClubQueen;
        }
        return kHeartTen;
    }
    return top;
}

int StrategyCore::HiddenTopTrumps(int seat) const {
    if (!IsSeat(seat))
        return 0;
    const uint8_t* places = block_.playPositions[seat].playedPositions;
    int unplayed = 0;
    bool passedTop = false;
    for (int i = std::min(CardsPerHand(), kHandPlaces) - 1; i >= 0; --i) {
        const int card = places[i];
        if (card == 0) {
            ++unplayed;
        } else if (IsTrump(card)) {
            if (CardClassForKind(card) != 3)
                return unplayed;
            passedTop = true;
        } else {
            return passedTop ? unplayed : 0;
        }
    }
    return 0;
}

int StrategyCore::UnknownCardsOfSeat(int seat) const {
    if (!IsSeat(seat))
        return 0;
    const SeatRecord& record = block_.seats[seat];
    int unknown = CardsLeftInHand() - record.groupCounts[kTrumpGroup];
    for (const auto& suit : record.suitRecords)
        unknown -= suit[0];
    return unknown;
}

int StrategyCore::FirstChangedGroup(int seat) const {
    if (!IsSeat(seat))
        return -1;
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (record.groupCounts[suit] != record.suitRecords[suit][0])
            return suit;
    return -1;
}

// ---- Follow timing ----

void StrategyCore::LearnFollowTiming(int seat, int milliseconds, int group) {
    // A suggestion or a trial never teaches the table anything.
    if (InProposalMode() || !IsSeat(seat) || group < 0 || group >= kGroupCount || live_.rules == nullptr)
        return;
    if (group != CardGroup(LeaderCard()))
        return;
    FollowTimingProfile& profile = live_.rules->followTiming[seat];
    const int t = std::clamp(milliseconds, 0, 32767);
    if (block_.seats[seat].groupCounts[group] == 0) {
        // A forced follow: the seat had no choice.
        if (profile.quickLimit < 0 && t < 2000)
            profile.quickLimit = int16_t(t);
        if (profile.quickLimit >= 0 && t <= 1.15 * profile.quickLimit) {
            PushTime(profile.quickTimes, t);
            const int16_t largest = *std::max_element(std::begin(profile.quickTimes), std::end(profile.quickTimes));
            profile.quickLimit = largest;
            if (AllSet(profile.quickTimes)) {
                int sum = 0;
                for (int16_t time : profile.quickTimes)
                    sum += time;
                const int mean = int(std::lround(sum * 1.15 / 10));
                if (mean <= largest)
                    profile.quickLimit = int16_t(mean);
            }
        }
    } else {
        // A free follow: the seat chose among its cards.
        if (profile.freeLimit < 0) {
            if (t < 1001)
                return;
            profile.freeLimit = int16_t(t);
        }
        const bool full = AllSet(profile.freeTimes);
        if (t < kTimingLimit && (!full || t >= profile.freeLimit / 1.15)) {
            PushTime(profile.freeTimes, t);
            int16_t smallest = 32767;
            int sum = 0, below = 0;
            for (int16_t time : profile.freeTimes) {
                if (time < 0)
                    continue;
                smallest = std::min(smallest, time);
                if (time < 3500) {
                    sum += time;
                    ++below;
                }
            }
            profile.freeLimit = smallest;
            // With no time below 3500 the smallest stays the limit.
            if (AllSet(profile.freeTimes) && below > 0) {
                const int mean = int(std::lround(double(sum) / below / 1.35));
                if (mean >= smallest)
                    profile.freeLimit = int16_t(mean);
            }
        }
    }
    if (AllSet(profile.quickTimes) && AllSet(profile.freeTimes))
        profile.reliable = int16_t(1.1 * profile.quickLimit <= profile.freeLimit ? 1 : 0);
    if (profile.reliable == 0)
        return;
    int16_t& estimate = block_.timingEstimates[seat][group];
    if (t <= profile.quickLimit)
        estimate = 0;
    else if (t < kTimingLimit && t >= profile.freeLimit)
        estimate = 1;
    else if (t >= kTimingLimit)
        estimate = -1;
}

void StrategyCore::ResetTimingProfiles() {
    if (live_.rules != nullptr)
        DokoSettings::ResetFollowTimingProfiles(*live_.rules);
}

int StrategyCore::PartnerSignalCard(int seat, bool& confirmed) const {
    confirmed = false;
    if (!IsSeat(seat))
        return kNoCard;
    const int16_t* record = block_.signalRecords[seat];
    const int card = record[kSignalCard];
    if (!IsCard(card))
        return kNoCard;
    confirmed = record[kSignalConfidence] >= 100;
    return card;
}

// ---- Position estimates ----
//
// A hand is sorted by group (the side suits in order, then the trumps), so
// a played card marks its place as one of its group: the unplayed places
// between two played cards of the same group are that group's, and the
// places between cards of two groups belong to one of them or to the groups
// between. Each seat gets an exact, a lower and an upper count per group of
// the cards it still holds (-1 unknown).

void StrategyCore::EstimateGroupsOfSeat(int seat) {
    PlayPositionRecord& rows = block_.playPositions[seat];
    int16_t* exact = rows.exactCounts;
    int16_t* lower = rows.lowerCounts;
    int16_t* upper = rows.upperCounts;
    std::fill(exact, exact + kGroupCount, int16_t(-1));
    std::fill(lower, lower + kGroupCount, int16_t(-1));
    std::fill(upper, upper + kGroupCount, int16_t(-1));

    // The groups in the order of the sorted hand; the trump suit's plain
    // cards stand among the trumps.
    int order[kGroupCount];
    int groups = 0;
    for (int group = kDiamonds; group <= kClubs; ++group)
        if (!(KindHasTrumpSuit(block_.gameKind) && group == block_.trumpSuit))
            order[groups++] = group;
    order[groups++] = kTrumpGroup;
    auto position = [&](int group) {
        for (int i = 0; i < groups; ++i)
            if (order[i] == group)
                return i;
        return -1;
    };

    const bool strong = ActingStyleAbove15();
    const int lowestTrump = LowestTrump(block_.trumpSuit, block_.gameKind);
    const int places = std::min(CardsPerHand(), kHandPlaces);
    int cur = 0;             // position of the current group in the order
    bool startKnown = true;  // the boundary before the current group is known
    int sinceStart = 0;      // unplayed places since that boundary (or since the last earlier card)
    int gap = 0;             // unplayed places since the last played card
    int firstAt = -1;        // sinceStart at the group's first and last played cards; -1 none
    int lastAt = -1;
    // The places surely the current group's, up to its last played card.
    auto sureOwn = [&] { return lastAt < 0 ? -1 : startKnown ? lastAt : lastAt - firstAt; };
    auto closeGroup = [&](int next, bool endKnown) {
        const int g = order[cur];
        if (startKnown && endKnown)
            exact[g] = int16_t(sinceStart);
        const int own = sureOwn();
        lower[g] = int16_t(own >= 0 ? own + (endKnown ? gap : 0) : startKnown && endKnown ? sinceStart : -1);
        upper[g] = int16_t(sinceStart);
        // The groups passed over hold at most the places between the two cards.
        for (int i = cur + 1; i < next; ++i) {
            exact[order[i]] = int16_t(endKnown ? 0 : -1);
            upper[order[i]] = int16_t(endKnown ? 0 : gap);
        }
        cur = next;
        startKnown = endKnown;
        sinceStart = endKnown ? 0 : gap;
        firstAt = lastAt = -1;
    };
    for (int place = 0; place < places; ++place) {
        const int card = rows.playedPositions[place];
        if (!IsCard(card)) {
            ++gap;
            ++sinceStart;
            continue;
        }
        const int d = position(CardGroup(card));
        // A card out of the order of a sorted hand (a hand sorted for
        // another game) ends what can be read.
        if (d < cur || d < 0)
            return;
        if (d > cur) {
            // The lowest trump, its twin out of play, starts the trumps: the
            // places before it are not trumps.
            const bool lowestTrumpStarts = strong && order[d] == kTrumpGroup && d == cur + 1 &&
                                           card == lowestTrump && IsCardSeen(card, true);
            closeGroup(d, gap == 0 || lowestTrumpStarts);
        }
        if (firstAt < 0)
            firstAt = sinceStart;
        lastAt = sinceStart;
        gap = 0;
        // A side ace, its twin out of play, tops its group: the group ends
        // here, unless the twin was played from the next place.
        const bool topAce = RankCodeOf(card) == kRankAce && order[cur] != kTrumpGroup &&
                            (IsCardSeen(card, true) || PlayerCount() == 3) &&
                            !(place + 1 < places && rows.playedPositions[place + 1] == card);
        if (strong && topAce)
            closeGroup(cur + 1, true);
    }
    // After the last played card: the trumps run to the end of the hand.
    const int g = order[cur];
    if (g == kTrumpGroup) {
        if (startKnown)
            exact[g] = int16_t(sinceStart);
        lower[g] = int16_t(startKnown ? sinceStart : lastAt >= 0 ? sinceStart - firstAt : -1);
        upper[g] = int16_t(sinceStart);
    } else {
        lower[g] = int16_t(sureOwn());
        upper[g] = int16_t(sinceStart);
        for (int i = cur + 1; i < groups; ++i)
            upper[order[i]] = int16_t(gap);
    }

    // Counts that add up to the seat's cards are exact.
    int sum = 0;
    bool all = true;
    for (int i = 0; i < groups; ++i) {
        all &= exact[order[i]] >= 0;
        sum += std::max<int>(exact[order[i]], 0);
    }
    const int held = places - int(std::count_if(rows.playedPositions, rows.playedPositions + places,
                                                [](uint8_t card) { return card != 0; }));
    if (strong && all && sum == held) {
        std::copy(exact, exact + kGroupCount, lower);
        std::copy(exact, exact + kGroupCount, upper);
    }
    for (int group = 0; group < kGroupCount; ++group)
        if (exact[group] >= 0 && (upper[group] < 0 || exact[group] < upper[group]))
            upper[group] = exact[group];
}

void StrategyCore::UpdateSeatEstimates() {
    const bool strong = ActingStyleAbove15();
    // Of the cards seen, only the aces and the lowest trump's rank are read.
    const int16_t acesSeen = block_.seenMasks[kRankAce];
    const int16_t lowestRankSeen = block_.seenMasks[RankCodeOf(LowestTrump(block_.trumpSuit, block_.gameKind)) & 7];
    for (int seat = 0; seat < kSeatCount; ++seat) {
        // The seat to move knows its own counts.
        if (seat == block_.actingSeat)
            continue;
        // The rows change only with the seat's cards and those cards seen.
        PlayPositionRecord& rows = block_.playPositions[seat];
        EstimateMemo& memo = estimateMemos_[seat][strong ? 1 : 0];
        if (memo.valid && memo.strong == strong &&
            memo.trumpSuit == block_.trumpSuit && memo.gameKind == block_.gameKind &&
            memo.acesSeen == acesSeen && memo.lowestRankSeen == lowestRankSeen &&
            std::equal(std::begin(memo.playedPositions), std::end(memo.playedPositions), rows.playedPositions)) {
            std::copy(std::begin(memo.exact), std::end(memo.exact), rows.exactCounts);
            std::copy(std::begin(memo.lower), std::end(memo.lower), rows.lowerCounts);
            std::copy(std::begin(memo.upper), std::end(memo.upper), rows.upperCounts);
            continue;
        }
        EstimateGroupsOfSeat(seat);
        std::copy(std::begin(rows.playedPositions), std::end(rows.playedPositions), memo.playedPositions);
        memo.acesSeen = acesSeen;
        memo.lowestRankSeen = lowestRankSeen;
        memo.trumpSuit = block_.trumpSuit;
        memo.gameKind = block_.gameKind;
        memo.strong = strong;
        std::copy(std::begin(rows.exactCounts), std::end(rows.exactCounts), memo.exact);
        std::copy(std::begin(rows.lowerCounts), std::end(rows.lowerCounts), memo.lower);
        std::copy(std::begin(rows.upperCounts), std::end(rows.upperCounts), memo.upper);
        memo.valid = true;
    }
    // With the stronger styles a group whose count is known for every seat
    // but one gives that one's by elimination.
    const int acting = block_.actingSeat;
    for (int group = 0; group < kGroupCount && strong && EveryCardIsDealt(); ++group) {
        if (group != kTrumpGroup && KindHasTrumpSuit(block_.gameKind) && group == block_.trumpSuit)
            continue;
        int unknown = kNoSeat, known = 0, missing = 0;
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const int count = seat == acting ? block_.seats[seat].groupCounts[group]
                                             : block_.playPositions[seat].exactCounts[group];
            if (count < 0) {
                unknown = seat;
                ++missing;
            } else {
                known += count;
            }
        }
        if (missing != 1)
            continue;
        const int left = CardsOfGroupInDeck(group, block_.trumpSuit, block_.gameKind) - CountGroupPlayed(group) -
                         known;
        if (left >= 0) {
            PlayPositionRecord& rows = block_.playPositions[unknown];
            rows.exactCounts[group] = rows.lowerCounts[group] = rows.upperCounts[group] = int16_t(left);
        }
    }
#ifndef NDEBUG
    // What the places tell never contradicts the hands.
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat == acting)
            continue;
        const PlayPositionRecord& rows = block_.playPositions[seat];
        for (int group = 0; group < kGroupCount; ++group) {
            const int held = block_.seats[seat].groupCounts[group];
            if ((rows.exactCounts[group] >= 0 && rows.exactCounts[group] != held) || rows.lowerCounts[group] > held ||
                (rows.upperCounts[group] >= 0 && rows.upperCounts[group] < held))
                ReportProgrammingError("Position estimate");
        }
    }
#endif
}
