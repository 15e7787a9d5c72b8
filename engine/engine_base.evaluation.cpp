// The building blocks of hand evaluation: the standing cards of each side
// suit, the hand's summary, rating steps and the required-solo timing.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "engine/engine_base.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"

namespace {

// Counts, from the top of each side suit, the cards of a hand that stand, then joins those counts
// with a trump plan into a summary. AnalyseSuit fills one four-word record per suit,
// ComputeSummary runs it over the hand and adds the plan, and SumSuitRecords folds both into the
// totals from which StandingCards picks. The records must therefore be filled before a total is
// read. SummariseSuitsWithPlan answers from a memo per seat as long as the sources are unchanged
// byte for byte. The rating steps and the required-solo test stand apart from that path.
bool IsPointRank(int card) {
    const int rank = RankCodeOf(card);
    return rank == kRankAce || rank == kRankTen;
}

}  // namespace

// Expects the cards of one suit in ascending order with equal cards side by side, since the walk
// starts at the last one and looks for a twin just before it. Two pairs of words are filled: the
// lead pair for a seat that leads, the other for one that does not. An empty suit or the trump
// suit leaves the record at zero.
void EngineBase::AnalyseSuit(const uint8_t* cards, int count, const int16_t seen[8], int16_t record[4],
                             const SeatRecord& hand, int trumpSuit, GameKind kind, int /*seat*/) const {
    std::fill(record, record + 4, int16_t(0));
    if (count <= 0 || cards == nullptr)
        return;
    const int suit = SuitOf(cards[count - 1]);
    if (KindHasTrumpSuit(kind) && suit == trumpSuit)
        return;
    const unsigned trumpRanks = TrumpRanksOfKind(kind).RankBits();
    auto isTrumpRank = [trumpRanks](int card) { return ((trumpRanks >> RankCodeOf(card)) & 1u) != 0; };
    const bool doubled = CardsAreDoubled();
    const int copies = doubled ? 2 : 1;
    auto seenCopies = [&](int card) { return CopiesInMask(seen[RankCodeOf(card)], SuitOf(card)); };

    // From the highest card down, the cards that follow the suit's top without a gap.
    int i = count - 1;
    int expected = AceOf(suit);
    bool stands = true;
    // Each pass lowers i or expected or clears stands, so the walk ends. The lowest card of a suit
    // is suit * 8 + 1, hence the strict bound.
    while (stands && i >= 0 && expected > suit * 8) {
        const int card = cards[i];
        // Cards of a trump rank are passed over in the hand and, below, in the expected run, so
        // that they neither count for the suit nor look like a gap in it.
        if (isTrumpRank(card)) {
            --i;
            continue;
        }
        if (isTrumpRank(expected)) {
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
        // With both copies in hand no equal card is left outside, so the pair counts two in both
        // pairs of words and the walk goes on.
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
            // With doubled cards a lone ace gives kLeadStanding 1 but kStanding 0. Behind a pair
            // of aces, a single next card as the last one finds kStanding at 2 and raises it to 3.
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

    // Only a run that broke off is judged for risk; one that ended without a gap keeps its plain
    // counts.
    if (!stands) {
        const int tensPlayed = seenCopies(CardOfRank(suit, kRankTen));
        // What the other hands can still hold of the suit: the deck's cards less those played and
        // those held here.
        const int out = CardsOfGroupInDeck(suit, trumpSuit, kind) -
                        PlayedCardsOfGroup(suit, seen, trumpSuit, kind) - count;
        // The same judgement for both pairs of words.
        for (const int word : {kStanding, kLeadStanding}) {
            // Here word + 1 is the second word of the same pair, so the order of the record's
            // indices matters to this loop.
            if (record[word] <= 0)
                continue;
            record[word] = int16_t(DecideByRiskThresholds(record[word], out, count, hand, suit));
            // Compares with the count just rewritten above, so the order counts. With one ten
            // played, a second word of 2 and a count of 3, the second word becomes 3.
            if (tensPlayed + record[word + 1] == 3 && record[word] > record[word + 1])
                record[word + 1] = int16_t(record[word + 1] + 1);
        }
    }
    // While the soloist leads, both pairs carry the lead figures, so a reader of either gets the
    // same answer.
    if (SoloistLeads()) {
        record[kStanding] = record[kLeadStanding];
        record[kStandingPoints] = record[kLeadStandingPoints];
    }
}

void EngineBase::SummariseSuits(SeatRecord& hand, int trumpSuit, GameKind kind, int seat) {
    int sureTricks = 0, tricks = 0, ownTrumps = 0, rounds = 0;
    SummariseSuitsWithPlan(hand, trumpSuit, kind, seat, sureTricks, tricks, ownTrumps, rounds);
}

// What a summary is made from: the block (the seats' suit records and
// summaries aside: they are what it writes; and the position estimates,
// which it does not read), the sow seats and the rules. A summary reads
// nothing else, so one made from the same is the same.
struct EngineBase::SummaryMemo {
    // Stays false until the first Keep, which stops SameSources from comparing a block that was
    // not yet filled.
    bool kept = false;
    EngineBlock block;
    bool withRules = false;
    // A copy of the rules, not a pointer, so that a change made in place is noticed. It holds
    // meaningful bytes only when withRules is set.
    uint8_t rules[sizeof(DokoSettings)];
    int16_t sauSeat = kNoSeat;
    int16_t supersauSeat = kNoSeat;
    // The summary itself.
    int16_t suitRecords[4][4];
    int16_t suitSummary[4];
    // In the order sureTricks, tricks, ownTrumps, rounds, as ComputeSummary writes them.
    int plan[4];

    // The order of the tests matters: comparing the presence of rules first guarantees that
    // live.rules is not null when its bytes are read. The large block comparison comes last.
    bool SameSources(const EngineBlock& now, const EngineLive& live) const {
        return kept && live.sauSeat == sauSeat && live.supersauSeat == supersauSeat &&
               (live.rules != nullptr) == withRules &&
               (!withRules || std::memcmp(rules, live.rules, sizeof rules) == 0) && SameBlock(now);
    }
    // Compares the raw bytes of the two blocks piece by piece between the skipped ranges. This
    // needs playPositions to lie before seats in EngineBlock, as the pieces are taken in rising
    // order. A field added between lowerCounts and groupTops, or between suitRecords and
    // suitSummary, would be skipped as well, and a change in it would go unnoticed.
    bool SameBlock(const EngineBlock& now) const {
        // Skipped: the seats' suit records and summaries, and the position
        // estimates, which each seat view writes for its own seat and which
        // no summary reads.
        constexpr size_t kRowsFrom = offsetof(PlayPositionRecord, lowerCounts);
        constexpr size_t kRowsTo = offsetof(PlayPositionRecord, groupTops);
        constexpr size_t kFrom = offsetof(SeatRecord, suitRecords);
        constexpr size_t kTo = offsetof(SeatRecord, suitSummary) + sizeof(SeatRecord::suitSummary);
        const auto* a = reinterpret_cast<const unsigned char*>(&block);
        const auto* b = reinterpret_cast<const unsigned char*>(&now);
        size_t start = 0;
        // Compares from the end of the last skipped range up to the next one, then moves start
        // past it.
        auto same = [&](size_t from, size_t to) {
            const bool equal = std::memcmp(a + start, b + start, from - start) == 0;
            start = to;
            return equal;
        };
        for (size_t seat = 0; seat < kSeatCount; ++seat) {
            const size_t record = offsetof(EngineBlock, playPositions) + seat * sizeof(PlayPositionRecord);
            if (!same(record + kRowsFrom, record + kRowsTo))
                return false;
        }
        for (size_t seat = 0; seat < kSeatCount; ++seat) {
            const size_t record = offsetof(EngineBlock, seats) + seat * sizeof(SeatRecord);
            if (!same(record + kFrom, record + kTo))
                return false;
        }
        return std::memcmp(a + start, b + start, sizeof(EngineBlock) - start) == 0;
    }
    // Runs after ComputeSummary, so the copied block already contains the new records; that does
    // no harm because SameBlock skips them. A later hit restores only the records, the summary and
    // the plan, so any other lasting effect added to the computation would be lost.
    void Keep(const EngineBlock& now, const EngineLive& live, const SeatRecord& hand, const int made[4]) {
        std::memcpy(&block, &now, sizeof block);
        withRules = live.rules != nullptr;
        if (withRules)
            std::memcpy(rules, live.rules, sizeof rules);
        sauSeat = live.sauSeat;
        supersauSeat = live.supersauSeat;
        std::memcpy(suitRecords, hand.suitRecords, sizeof suitRecords);
        std::memcpy(suitSummary, hand.suitSummary, sizeof suitSummary);
        std::copy(made, made + 4, plan);
        kept = true;
    }
    bool SameSummary(const SeatRecord& hand, const int made[4]) const {
        return std::memcmp(suitRecords, hand.suitRecords, sizeof suitRecords) == 0 &&
               std::memcmp(suitSummary, hand.suitSummary, sizeof suitSummary) == 0 &&
               std::equal(made, made + 4, plan);
    }
};

// Stands here because SummaryMemo is complete only in this file; the array form matches the new[]
// in SummariseSuitsWithPlan.
void EngineBase::SummaryMemoDeleter::operator()(SummaryMemo* memos) const { delete[] memos; }

void EngineBase::SummariseSuitsWithPlan(SeatRecord& hand, int trumpSuit, GameKind kind, int seat, int& sureTricks,
                                        int& tricks, int& ownTrumps, int& rounds) {
    int plan[4];
    // Only the summary of the seat to move, of its own record for the game in
    // play, is asked for again before anything changes.
    SummaryMemo* memo = nullptr;
    // The memo compares block_, not the arguments. It is valid only if hand is the block's own
    // record and trump suit and kind equal the block's; a hand from elsewhere could change
    // unnoticed.
    if (IsSeat(seat) && seat == block_.actingSeat && &hand == &block_.seats[seat] &&
        trumpSuit == block_.trumpSuit && kind == block_.gameKind) {
        // Made on first use, one slot per seat, each starting with kept false.
        if (!summaryMemos_)
            summaryMemos_.reset(new SummaryMemo[kSeatCount]);
        memo = &summaryMemos_[size_t(seat)];
    }
    if (memo != nullptr && memo->SameSources(block_, live_)) {
        std::memcpy(hand.suitRecords, memo->suitRecords, sizeof hand.suitRecords);
        std::memcpy(hand.suitSummary, memo->suitSummary, sizeof hand.suitSummary);
        std::copy(std::begin(memo->plan), std::end(memo->plan), plan);
#ifndef NDEBUG
        // The memo must answer as the summary would: made anew, it is the same.
        ComputeSummary(hand, trumpSuit, kind, seat, plan);
        if (!memo->SameSummary(hand, plan))
            ReportProgrammingError("Suit summary");
#endif
    } else {
        ComputeSummary(hand, trumpSuit, kind, seat, plan);
        if (memo != nullptr)
            memo->Keep(block_, live_, hand, plan);
    }
    sureTricks = plan[0];
    tricks = plan[1];
    ownTrumps = plan[2];
    rounds = plan[3];
}

// Fills the records, the summary and the plan from scratch. With kNoSeat only the suit records are
// worked out, and summary and plan stay zero.
void EngineBase::ComputeSummary(SeatRecord& hand, int trumpSuit, GameKind kind, int seat, int plan[4]) {
    int& sureTricks = plan[0];
    int& tricks = plan[1];
    int& ownTrumps = plan[2];
    int& rounds = plan[3];
    sureTricks = tricks = ownTrumps = rounds = 0;
    int first = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        // The side suits lie one after another in the hand from kDiamonds on. The clamp turns a
        // negative count into 0 and keeps first within kHandPlaces, so a wrong count cannot lead
        // past the array.
        const int count = std::clamp<int>(hand.groupCounts[suit], 0, kHandPlaces - first);
        AnalyseSuit(hand.hand + first, count, block_.seenMasks, hand.suitRecords[suit], hand, trumpSuit, kind,
                    seat);
        first += count;
    }
    std::fill(std::begin(hand.suitSummary), std::end(hand.suitSummary), int16_t(0));
    if (seat == kNoSeat)
        return;
    PlanSuitDrawRounds(seat, sureTricks, tricks, ownTrumps, rounds);
    // One estimate serves both points words. It is kept in tenths, unlike the points in the suit
    // records.
    const int points = EstimateTrumpRounds(tricks, ownTrumps, rounds, seat);
    hand.suitSummary[kStanding] = int16_t(sureTricks);
    hand.suitSummary[kLeadStanding] = int16_t(tricks);
    hand.suitSummary[kStandingPoints] = int16_t(points);
    hand.suitSummary[kLeadStandingPoints] = int16_t(points);
}

// Adds the four suit records and the summary word by word. Suit points of 3 and a summary value of
// 27 give 3 + 2 = 5, as the division drops the remainder.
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

// Moves the rating one step, whatever the size of n; only its sign counts. Positive n goes towards
// 8 and stops there, negative n goes towards kUnplayable: 24 with n = 3 gives 16, and 32 with n =
// -1 gives kUnplayable. Codes not listed become 32 or kUnplayable.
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

// Asking for the trump suit gives the same as asking for kTrumpGroup: all trumps played, not just
// those of that suit. Any other group outside the four suits gives 0.
int EngineBase::PlayedCardsOfGroup(int group, const int16_t seen[8], int trumpSuit, GameKind kind) const {
    const unsigned trumpRanks = TrumpRanksOfKind(kind).RankBits();
    const bool heartTenTrump = HeartTenIsTrump(trumpSuit, kind);
    const bool suited = KindHasTrumpSuit(kind) && IsSeat(trumpSuit);
    const bool trumps = group == kTrumpGroup || (suited && group == trumpSuit);
    if (!trumps && (group < kDiamonds || group > kClubs))
        return 0;
    int played = 0;
    if (!trumps) {
        // A side suit is looked for among its own eight cards only: those of
        // the ranks that are no trumps.
        const unsigned trumpRanksOfSuit = trumpRanks | (group == kHearts && heartTenTrump ? 1u << kRankTen : 0u);
        for (int rank = 0; rank < 8; ++rank)
            if (((trumpRanksOfSuit >> rank) & 1u) == 0)
                played += CopiesInMask(seen[rank], group);
        return played;
    }
    // Goes through the 32 different cards once, so a trump rank within the trump suit meets two
    // conditions but is counted a single time.
    for (int card = 1; card <= 32; ++card) {
        const bool isTrump = ((trumpRanks >> RankCodeOf(card)) & 1u) != 0 || (card == kHeartTen && heartTenTrump) ||
                             (suited && SuitOf(card) == trumpSuit);
        if (isTrump)
            played += CopiesInMask(seen[RankCodeOf(card)], SuitOf(card));
    }
    return played;
}

// With 48 games and 36 played the share is 0.25. On false the caller's share is left untouched.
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
    // SeriesShareLeft is asked last and also sets share; a series without a limit therefore forces
    // no solo.
    if (hand.styleCode < 16 || played >= RequiredSoloCount() || !WithRequiredSolo() || !SeriesShareLeft(share))
        return false;
    if (hand.owesRequiredSolo == 0 && !SoloistLeads())
        return false;
    const int left = RequiredSoloCount() - played;
    // Reserves twelve games for each solo still due when more than one is. With 40 games and two
    // due the bound is 16, so the duty starts once 17 are played, although the share left is still
    // 0.575.
    if (left > 1 && block_.seriesLength - 12 * left < block_.gamesPlayed)
        return true;
    if (share <= 0.49f)
        return true;
    // From here on the series is not yet pressing, so only a seat late in the trick that owes a
    // solo is considered further.
    if (TrickPosition(seat) < 3 || hand.owesRequiredSolo == 0)
        return false;
    // Only when the seat counted to from the leader is the leader itself.
    int counted = 0;
    // Counts from 1 at the leader to the first seat whose marker word is 1; counted stays 0 when
    // there is none, which also ends in false.
    for (int k = 0, s = block_.trickLeader; k < kSeatCount && IsSeat(s); ++k, s = NextSeat(s)) {
        if (block_.markerWords[s] == 1) {
            counted = k + 1;
            break;
        }
    }
    if (counted != 1)
        return false;
    const int heartAces = CountBits16(unsigned(live_.evaluatedHand.rankMasks[RecordRankIndex(kRankAce)]) &
                                        unsigned(SuitMaskBits(kHearts)));
    if (heartAces == 2)
        return false;
    if (heartAces == 0)
        return true;
    return !IsSeat(block_.trickLeader) || block_.markerWords[block_.trickLeader] != 1;
}
