// The card exchange of a poverty: a seat hands its trumps to a partner, who
// gives as many cards back.

#include <algorithm>

#include "doko/rules_records.h"
#include "engine/engine_model.h"
#include "toolbox/alerts.h"

namespace {

// Counts of each card code among the given cards; false when one is no card.
bool CountCards(std::span<const uint8_t> cards, int counts[33]) {
    std::fill(counts, counts + 33, 0);
    for (uint8_t card : cards) {
        if (!IsCard(card))
            return false;
        ++counts[card];
    }
    return true;
}

bool HandHolds(const SeatRecord& record, std::span<const uint8_t> cards) {
    int wanted[33];
    if (!CountCards(cards, wanted))
        return false;
    int held[33] = {};
    for (uint8_t card : record.hand)
        ++held[card];
    for (int card = 1; card <= 32; ++card)
        if (held[card] < wanted[card])
            return false;
    return true;
}

// Replaces each card of out, one place each, by the card of in at the same position.
void ReplaceCards(SeatRecord& record, std::span<const uint8_t> out, std::span<const uint8_t> in) {
    bool replaced[kHandPlaces] = {};
    for (size_t i = 0; i < out.size(); ++i) {
        for (int place = 0; place < kHandPlaces; ++place) {
            if (!replaced[place] && record.hand[place] == out[i]) {
                record.hand[place] = in[i];
                replaced[place] = true;
                break;
            }
        }
    }
}

}  // namespace

int EngineModel::CollectExchangeCards(int seat, std::span<uint8_t> out) const {
    std::fill(out.begin(), out.end(), uint8_t(0));
    if (!IsSeat(seat))
        return 0;
    const SeatRecord& record = block_.seats[seat];
    const int most = live_.rules != nullptr ? live_.rules->maxExchangeTrumps : 0;
    const int places = std::clamp(most, 0, std::min<int>(int(out.size()), HandCapacity()));
    const int trumps = record.groupCounts[kTrumpGroup];
    const int top = LastIndexOfGroup(seat, kTrumpGroup);
    for (int i = 0; i < places && i < trumps; ++i) {
        const int place = top - i;
        if (place >= 0 && place < kHandPlaces)
            out[size_t(i)] = record.hand[place];
    }
    return trumps;
}

bool EngineModel::ExchangeCards(int seatA, std::span<const uint8_t> cardsForB, int count, int seatB,
                                std::span<const uint8_t> cardsForA) {
    // Never more cards than either buffer or a hand holds.
    const int n = std::clamp(count, 0, std::min({int(cardsForB.size()), int(cardsForA.size()),
                                                  CardsPerHand()}));
    if (!IsSeat(seatA) || !IsSeat(seatB) || seatA == seatB) {
        ReportProgrammingError("Exchange");
        return false;
    }
    const auto giveToB = cardsForB.first(size_t(n));
    const auto giveToA = cardsForA.first(size_t(n));
    SeatRecord& a = block_.seats[seatA];
    SeatRecord& b = block_.seats[seatB];
    // Both sides must hold what they give, or a card would be lost or doubled.
    if (!HandHolds(a, giveToB) || !HandHolds(b, giveToA)) {
        ReportProgrammingError("Exchange");
        return false;
    }
    ReplaceCards(a, giveToB, giveToA);
    ReplaceCards(b, giveToA, giveToB);
    for (SeatRecord* record : {&a, &b}) {
        CountRankMasks(*record);
        EvaluateHandRecord(*record, HandCapacity(), block_.trumpSuit, block_.gameKind);
    }
    return true;
}
