// The game a seat would like to play: its hand rated for every game the
// rules allow, and the choice among the ratings by strength, by a fixed
// order of preference and by the seat's caution.

#include "engine/engine_model.h"
#include "engine/styles.h"
#include "records/rules_records.h"

namespace {

struct Candidate {
    GameKind kind;
    int trumpSuit;
};

// The candidates in order of preference within one rating; a kind is rated
// only when the rules allow it (its own bit among the allowed solos).
constexpr Candidate kCandidates[26] = {
    {kNormalGame, kNoTrumpSuit},           // not rated here
    {kSuitSolo, kDiamonds},      {kSuitSolo, kSpades},      {kSuitSolo, kClubs},      {kSuitSolo, kHearts},
    {kJacksSolo, kNoTrumpSuit},  {kQueensSolo, kNoTrumpSuit},
    {kSuitJacksSolo, kDiamonds}, {kSuitJacksSolo, kHearts}, {kSuitJacksSolo, kSpades}, {kSuitJacksSolo, kClubs},
    {kSuitQueensSolo, kDiamonds}, {kSuitQueensSolo, kHearts}, {kSuitQueensSolo, kSpades},
    {kSuitQueensSolo, kClubs},
    {kPureSuitSolo, kDiamonds},  {kPureSuitSolo, kHearts},  {kPureSuitSolo, kSpades}, {kPureSuitSolo, kClubs},
    {kAceSolo, kNoTrumpSuit},
    {kJacksKingsSolo, kNoTrumpSuit}, {kQueensJacksSolo, kNoTrumpSuit}, {kJacksQueensSolo, kNoTrumpSuit},
    {kKingsSolo, kNoTrumpSuit},  {kQueensJacksKingsSolo, kNoTrumpSuit},
    {kMarriage, kDiamonds},  // played with the normal game's trumps
};
constexpr int kMarriageIndex = 25;
constexpr int kDiamondSuitSoloIndex = 1;

// The order of rating; it changes no rating, since every evaluator sorts the
// hand for its own candidate.
constexpr int kPictureSolos[] = {6, 5, 23, 20, 21, 22, 24, 19, 15};
constexpr int kSuitedSolos[] = {7, 11, 16, 4, 8, 12, 17, 2, 9, 13, 18, 3, 10, 14};

constexpr int kRatingClasses[] = {8, 16, 24, 32, 40};
constexpr int kRatingClassBits = 248;

}  // namespace

void EngineModel::EvaluateHandForAllKinds(int seat, SeatRecord& hand, bool takeBest) {
    block_.actingSeat = kNoSeat;
    EvaluateHandRecord(hand, HandCapacity(), kDiamonds, kNormalGame);
    live_.evaluatedHand = hand;
    const int32_t allowed = live_.rules != nullptr ? live_.rules->allowedSolos : 0;
    auto mask = [&hand](int rank) { return hand.rankMasks[RecordRankIndex(rank)]; };
    auto count = [&hand](int rank) { return int(hand.rankCounts[RecordRankIndex(rank)]); };

    auto evaluate = [&](int index) {
        const Candidate& c = kCandidates[index];
        const GameWish candidate{c.trumpSuit, c.kind};
        switch (c.kind) {
        case kSuitSolo: return EvaluateSuitSolo(hand, candidate, takeBest, seat);
        case kJacksSolo: return EvaluateRankSolo(mask(kRankJack), count(kRankJack), hand, candidate, takeBest, seat);
        case kQueensSolo:
            return EvaluateRankSolo(mask(kRankQueen), count(kRankQueen), hand, candidate, takeBest, seat);
        case kKingsSolo: return EvaluateRankSolo(mask(kRankKing), count(kRankKing), hand, candidate, takeBest, seat);
        case kSuitJacksSolo:
            return EvaluateSuitRankSolo(mask(kRankJack), count(kRankJack), hand, candidate, takeBest, seat);
        case kSuitQueensSolo:
            return EvaluateSuitRankSolo(mask(kRankQueen), count(kRankQueen), hand, candidate, takeBest, seat);
        case kPureSuitSolo: return EvaluatePureSuitSolo(hand, candidate, takeBest, seat);
        case kAceSolo: return EvaluateAceSolo(hand, candidate, takeBest, seat);
        case kJacksKingsSolo:
            return EvaluateTwoRankSolo(mask(kRankJack), count(kRankJack), mask(kRankKing), count(kRankKing), hand,
                                       candidate, takeBest, seat);
        case kQueensJacksSolo:
            return EvaluateTwoRankSolo(mask(kRankQueen), count(kRankQueen), mask(kRankJack), count(kRankJack),
                                       hand, candidate, takeBest, seat);
        case kJacksQueensSolo:
            return EvaluateTwoRankSolo(mask(kRankJack), count(kRankJack), mask(kRankQueen), count(kRankQueen),
                                       hand, candidate, takeBest, seat);
        case kQueensJacksKingsSolo: return EvaluateThreeRankSolo(hand, candidate, takeBest, seat);
        default: return int(kUnplayable);
        }
    };
    auto rate = [&](int index) {
        const bool permitted = (allowed & kCandidates[index].kind) != 0;
        hand.ratings[index] = int16_t(permitted ? evaluate(index) : kUnplayable);
    };

    for (int index : kPictureSolos)
        rate(index);
    // The diamond suit solo stands for the normal game too; it is rated even
    // when the rules leave it out.
    const int diamondSolo = evaluate(kDiamondSuitSoloIndex);
    hand.ratings[kDiamondSuitSoloIndex] = int16_t((allowed & kSuitSolo) != 0 ? diamondSolo : kUnplayable);
    if (QualifiesForCardExchange(hand))
        hand.gameWish.kind |= kCardExchangeFlag;
    if (MayThrowIn(hand))
        hand.gameWish.kind |= kThrowInFlag;
    for (int index : kSuitedSolos)
        rate(index);
    hand.ratings[kMarriageIndex] =
        int16_t((mask(kRankQueen) & SuitMaskBits(kClubs)) == SuitMaskBits(kClubs) ? 32 : kUnplayable);
    hand.evaluationWord = 1;
    hand.party = uint8_t((mask(kRankQueen) & SuitMaskBits(kClubs)) != 0 ? 1 : 0);

    // A cautious seat weighs a weak solo only when it must still play its
    // required solo late in a limited series.
    auto accepts = [&](int index, int ratingClass) {
        if (takeBest || IsMechanicalOrNormal(hand.styleCode) || ratingClass != 32 || index == kMarriageIndex)
            return true;
        float share = 0.0f;
        if (!WithRequiredSolo() || !SeriesShareLeft(share) || (hand.owesRequiredSolo == 0 && !SoloistLeads()))
            return false;
        const bool cautious = IsStyleCode(hand.styleCode) && StyleLevel(hand.styleCode) == 2;
        return share <= (cautious ? 0.5f : 0.25f);
    };
    for (int ratingClass : kRatingClasses) {
        for (int index = 0; index < int(std::size(kCandidates)); ++index) {
            if ((hand.ratings[index] & kRatingClassBits) != ratingClass || !accepts(index, ratingClass))
                continue;
            const Candidate& chosen = kCandidates[index];
            hand.gameWish = GameWish{chosen.trumpSuit, chosen.kind};
            EvaluateHandRecord(hand, HandCapacity(), chosen.trumpSuit, chosen.kind);
            if (hand.owesRequiredSolo != 0 && chosen.kind != kMarriage)
                hand.gameWish.kind |= kRequiredSoloFlag;
            return;
        }
    }
    EvaluateHandRecord(hand, HandCapacity(), kDiamonds, kSuitSolo);
}
