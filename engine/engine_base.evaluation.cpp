// The building blocks of hand evaluation: the standing cards of each side
// suit, the hand's summary, rating steps and the required-solo timing.

#include <algorithm>
#include <bit>

#include "engine/engine_base.h"

namespace {

bool IsPointRank(int card) {
    const int rank = RankCodeOf(card);
    return rank == kRankAce || rank == kRankTen;
}

}  // namespace

void EngineBase::AnalyseSuit(const uint8_t* cards, int count, const int16_t seen[8], int16_t record[4],
                             const SeatRecord& hand, int trumpSuit, GameKind kind, int /*seat*/) const {
    std::fill(record, record + 4, int16_t(0));
    if (count <= 0 || cards == nullptr)
        return;
    const int suit = SuitOf(cards[count - 1]);
    if (KindHasTrumpSuit(kind) && suit == trumpSuit)
        return;
    const TrumpRanks ranks = TrumpRanksOfKind(kind);
    const bool doubled = CardsAreDoubled();
    const int copies = doubled ? 2 : 1;
    auto seenCopies = [&](int card) { return CopiesInMask(seen[RankCodeOf(card)], SuitOf(card)); };

    // From the highest card down, the cards that follow the suit's top without a gap.
    int i = count - 1;
    int expected = AceOf(suit);
    bool stands = true;
    while (stands && i >= 0 && expected > suit * 8) {
        const int card = cards[i];
        if (ranks.Contains(RankCodeOf(card))) {
            --i;
            continue;
        }
        if (ranks.Contains(RankCodeOf(expected))) {
            --expected;
            continue;
        }
        if (card != expected) {
            // A card above this one that is all played is no gap.
            if (seenCopies(expected) >= copies)
                --expected;
            else
                stands = false;
            continue;
        }
        const int points = IsPointRank(card) ? 1 : 0;
        if (doubled && i > 0 && cards[i - 1] == card) {
            record[kStanding] = int16_t(record[kStanding] + 2);
            record[kLeadStanding] = int16_t(record[kLeadStanding] + 2);
            record[kStandingPoints] = int16_t(record[kStandingPoints] + 2 * points);
            record[kLeadStandingPoints] = int16_t(record[kLeadStandingPoints] + 2 * points);
            i -= 2;
        } else {
            record[kLeadStanding] = int16_t(record[kLeadStanding] + 1);
            record[kLeadStandingPoints] = int16_t(record[kLeadStandingPoints] + points);
            // The last card of a suit stands when the seat does not lead only
            // behind at least two others.
            const bool lastCard = i == 0;
            if (!(lastCard && doubled && record[kStanding] < 2)) {
                record[kStanding] = int16_t(record[kStanding] + 1);
                record[kStandingPoints] = int16_t(record[kStandingPoints] + points);
            }
            --i;
            // The other copy, still out, takes the next card of the suit.
            if (doubled && seenCopies(card) == 0)
                stands = false;
        }
        --expected;
    }

    if (!stands) {
        const int tensPlayed = seenCopies(CardOfRank(suit, kRankTen));
        const int out = CardsOfGroupInDeck(suit, trumpSuit, kind) -
                        PlayedCardsOfGroup(suit, seen, trumpSuit, kind) - count;
        // The same judgement for both pairs of words.
        for (const int word : {kStanding, kLeadStanding}) {
            if (record[word] <= 0)
                continue;
            record[word] = int16_t(DecideByRiskThresholds(record[word], out, count, hand, suit));
            if (tensPlayed + record[word + 1] == 3 && record[word] > record[word + 1])
                record[word + 1] = int16_t(record[word + 1] + 1);
        }
    }
    if (SoloistLeads()) {
        record[kStanding] = record[kLeadStanding];
        record[kStandingPoints] = record[kLeadStandingPoints];
    }
}

void EngineBase::SummariseSuits(SeatRecord& hand, int trumpSuit, GameKind kind, int seat) {
    int sureTricks = 0, tricks = 0, ownTrumps = 0, rounds = 0;
    SummariseSuitsWithPlan(hand, trumpSuit, kind, seat, sureTricks, tricks, ownTrumps, rounds);
}

void EngineBase::SummariseSuitsWithPlan(SeatRecord& hand, int trumpSuit, GameKind kind, int seat, int& sureTricks,
                                        int& tricks, int& ownTrumps, int& rounds) {
    sureTricks = tricks = ownTrumps = rounds = 0;
    int first = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int count = std::clamp<int>(hand.groupCounts[suit], 0, kHandPlaces - first);
        AnalyseSuit(hand.hand + first, count, block_.seenMasks, hand.suitRecords[suit], hand, trumpSuit, kind,
                    seat);
        first += count;
    }
    std::fill(std::begin(hand.suitSummary), std::end(hand.suitSummary), int16_t(0));
    if (seat == kNoSeat)
        return;
    PlanSuitDrawRounds(seat, sureTricks, tricks, ownTrumps, rounds);
    const int points = EstimateTrumpRounds(tricks, ownTrumps, rounds, seat);
    hand.suitSummary[kStanding] = int16_t(sureTricks);
    hand.suitSummary[kLeadStanding] = int16_t(tricks);
    hand.suitSummary[kStandingPoints] = int16_t(points);
    hand.suitSummary[kLeadStandingPoints] = int16_t(points);
}

void EngineBase::SumSuitRecords(int16_t out[4], const SeatRecord& hand) {
    for (int word = 0; word < 4; ++word) {
        int sum = 0;
        for (const auto& record : hand.suitRecords)
            sum += record[word];
        const bool inTenths = word == kStandingPoints || word == kLeadStandingPoints;
        sum += inTenths ? hand.suitSummary[word] / 10 : hand.suitSummary[word];
        out[word] = int16_t(sum);
    }
}

int EngineBase::StepSuitCode(int rating, int n) {
    if (n > 0) {
        switch (rating) {
        case 8: case 16: return 8;
        case 24: return 16;
        case 32: return 24;
        default: return 32;
        }
    }
    if (n < 0) {
        switch (rating) {
        case 8: return 16;
        case 16: return 24;
        case 24: return 32;
        default: return kUnplayable;
        }
    }
    return rating;
}

int EngineBase::PlayedCardsOfGroup(int group, const int16_t seen[8], int trumpSuit, GameKind kind) const {
    const TrumpRanks ranks = TrumpRanksOfKind(kind);
    const bool heartTenTrump = HeartTenIsTrump(trumpSuit, kind);
    const bool suited = KindHasTrumpSuit(kind) && IsSeat(trumpSuit);
    const bool trumps = group == kTrumpGroup || (suited && group == trumpSuit);
    if (!trumps && (group < kDiamonds || group > kClubs))
        return 0;
    // A side suit is looked for among its own eight cards only.
    const int first = trumps ? 1 : group * 8 + 1;
    const int last = trumps ? 32 : group * 8 + 8;
    int played = 0;
    for (int card = first; card <= last; ++card) {
        const bool isTrump = ranks.Contains(RankCodeOf(card)) || (card == kHeartTen && heartTenTrump) ||
                             (suited && SuitOf(card) == trumpSuit);
        if (isTrump == trumps)
            played += CopiesInMask(seen[RankCodeOf(card)], SuitOf(card));
    }
    return played;
}

bool EngineBase::SeriesShareLeft(float& share) const {
    // A limit of no games (a damaged record) counts as no limit.
    if (block_.seriesLength <= 0)
        return false;
    share = float(block_.seriesLength - block_.gamesPlayed) / float(block_.seriesLength);
    return true;
}

int EngineBase::StandingCards(const SeatRecord& hand, int seat) const {
    int16_t sum[4];
    SumSuitRecords(sum, hand);
    return SeatLeadsAsSoloist(seat) ? sum[kLeadStanding] : sum[kStanding];
}

bool EngineBase::MustPlayRequiredSolo(const SeatRecord& hand, int seat) const {
    if (!IsSeat(seat))
        return false;
    const int played = block_.requiredSolosPlayed[seat];
    float share = 0.0f;
    if (hand.styleCode < 16 || played >= RequiredSoloCount() || !WithRequiredSolo() || !SeriesShareLeft(share))
        return false;
    if (hand.owesRequiredSolo == 0 && !SoloistLeads())
        return false;
    const int left = RequiredSoloCount() - played;
    if (left > 1 && block_.seriesLength - 12 * left < block_.gamesPlayed)
        return true;
    if (share <= 0.49f)
        return true;
    if (TrickPosition(seat) < 3 || hand.owesRequiredSolo == 0)
        return false;
    // Only when the seat counted to from the leader is the leader itself.
    int counted = 0;
    for (int k = 0, s = block_.trickLeader; k < kSeatCount && IsSeat(s); ++k, s = NextSeat(s)) {
        if (block_.markerWords[s] == 1) {
            counted = k + 1;
            break;
        }
    }
    if (counted != 1)
        return false;
    const int heartAces = std::popcount(unsigned(live_.evaluatedHand.rankMasks[RecordRankIndex(kRankAce)]) &
                                        unsigned(SuitMaskBits(kHearts)));
    if (heartAces == 2)
        return false;
    if (heartAces == 0)
        return true;
    return !IsSeat(block_.trickLeader) || block_.markerWords[block_.trickLeader] != 1;
}
