// The card exchange of a poverty (a seat hands its trumps to a partner, who
// gives as many cards back) and the throw-in of a hand of kings and nines.

#include <algorithm>

#include "engine/engine_model.h"
#include "records/rules_records.h"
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

bool EngineModel::QualifiesForCardExchange(const SeatRecord& hand) const {
    if (!RuleSwitch(&DokoSettings::cardExchange, false))
        return false;
    int trumps = hand.groupCounts[kTrumpGroup];
    if (IsSoloKind(hand.gameWish.trumpSuit, hand.gameWish.kind)) {
        // The exchange is a normal game: its trumps count.
        int16_t counts[kGroupCount];
        CountTrumpsPerSuit(hand.hand, HandCapacity(), kDiamonds, kNormalGame, counts);
        trumps = counts[kTrumpGroup];
    }
    return trumps <= live_.rules->maxExchangeTrumps;
}

bool EngineModel::QualifiesForCardExchange(int seat) const {
    return IsSeat(seat) && QualifiesForCardExchange(block_.seats[seat]);
}

bool EngineModel::ShouldDeclareReservation(int seat, int extraTrumps) {
    if (!IsSeat(seat))
        return false;
    // Rated as the plainest style would rate it, on a copy of the hand.
    SeatRecord hand = block_.seats[seat];
    hand.styleCode = 1;
    if (EvaluateSuitSolo(hand, GameWish{kDiamonds, kSuitSolo}, true, seat) != kUnplayable)
        return true;
    const int trumps = hand.groupCounts[kTrumpGroup] + extraTrumps;
    if (trumps < 10)
        return false;
    const int heartTens = CopiesInMask(hand.rankMasks[RecordRankIndex(kRankTen)], kHearts);
    const int16_t queens = hand.rankMasks[RecordRankIndex(kRankQueen)];
    if (heartTens + hand.rankCounts[RecordRankIndex(kRankQueen)] >= 7)
        return true;
    const int highQueens = CopiesInMask(queens, kClubs) + CopiesInMask(queens, kSpades) + CopiesInMask(queens, kHearts);
    return heartTens + highQueens > 4 || trumps > 10;
}

bool EngineModel::ChooseExchangeCards(int poorSeat, int partner, int& returnedTrumps) {
    returnedTrumps = 0;
    if (!IsSeat(poorSeat) || !IsSeat(partner) || poorSeat == partner) {
        ReportProgrammingError("Exchange");
        return false;
    }
    SeatRecord& poor = block_.seats[poorSeat];
    SeatRecord& taker = block_.seats[partner];
    if (IsSoloKind(poor.gameWish.trumpSuit, poor.gameWish.kind) || KindOf(poor.gameWish.kind) == kNoGameKind)
        EvaluateHandRecord(poor, HandCapacity(), kDiamonds, kNormalGame);
    // The partner's side cards and trumps as the game to be played has them.
    EvaluateHandRecord(taker, HandCapacity(), block_.trumpSuit, block_.gameKind);

    uint8_t given[kHandPlaces] = {};
    CollectExchangeCards(poorSeat, given);
    const int n = int(std::count_if(std::begin(given), std::end(given), [](uint8_t card) { return card != 0; }));
    uint8_t returned[kHandPlaces] = {};
    uint8_t handedOver[kHandPlaces] = {};  // the given card that took each returned card's place
    bool replaced[kHandPlaces] = {};
    int r = 0;
    // Each returned card's place takes a given trump, the weakest first.
    auto take = [&](int place) {
        returned[r] = taker.hand[place];
        handedOver[r] = given[n - 1 - r];
        taker.hand[place] = handedOver[r];
        replaced[place] = true;
        ++r;
    };
    auto open = [&](int place) { return r < n && !replaced[place] && taker.hand[place] != 0; };

    const int firstTrump = std::clamp(FirstIndexOfGroup(partner, kTrumpGroup), 0, kHandPlaces);
    constexpr int kRanksDown[] = {kRankAce, kRankTen, kRankKing, kRankQueen, kRankJack, kRankNine};
    for (int rank : kRanksDown)
        for (int place = 0; place < firstTrump; ++place)
            if (open(place) && RankCodeOf(taker.hand[place]) == rank && !IsTrump(taker.hand[place]))
                take(place);
    for (int place = firstTrump; place < kHandPlaces; ++place) {
        const int rank = RankCodeOf(taker.hand[place]);
        if (open(place) && IsTrump(taker.hand[place]) && rank >= kRankNine && rank <= kRankKing)
            take(place);
    }
    // A partner short of such cards gives what it has left, so that no card is lost.
    for (int place = 0; place < kHandPlaces; ++place)
        if (open(place))
            take(place);

    ReplaceCards(poor, std::span<const uint8_t>(handedOver, size_t(r)),
                 std::span<const uint8_t>(returned, size_t(r)));
    for (int i = 0; i < r; ++i)
        returnedTrumps += IsTrump(returned[i]);
    for (SeatRecord* record : {&poor, &taker}) {
        CountRankMasks(*record);
        EvaluateHandRecord(*record, HandCapacity(), block_.trumpSuit, block_.gameKind);
    }
    return true;
}

bool EngineModel::MayThrowIn(const SeatRecord& hand) const {
    if (live_.rules == nullptr || live_.rules->throwInRule == 0)
        return false;
    const int kings = hand.rankCounts[RecordRankIndex(kRankKing)];
    const int nines = int(std::count_if(std::begin(hand.hand), std::end(hand.hand),
                                        [](uint8_t card) { return card != 0 && RankCodeOf(card) == kRankNine; }));
    const bool enoughKings = kings >= live_.rules->throwInKings;
    const bool enoughNines = nines >= live_.rules->throwInNines;
    return live_.rules->throwInCombination == 1 ? enoughKings && enoughNines : enoughKings || enoughNines;
}

bool EngineModel::ThrowInCheck(int seat) const { return IsSeat(seat) && MayThrowIn(block_.seats[seat]); }
