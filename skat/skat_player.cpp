#include "skat/skat_player.h"

#include <algorithm>
#include <bit>

#include "toolbox/services.h"

namespace {

constexpr int kSkatSeatsInRing = 3;
constexpr int kKnownVoid = 100;

bool SeatHoldsJack(const SeatRecord& record, int suit) {
    const int jack = CardOfRank(suit, kRankJack);
    return std::find(std::begin(record.hand), std::end(record.hand), jack) != std::end(record.hand);
}

}  // namespace

void SkatStrategy5::AttachSkatRules(const Preferences* rules) {
    rules_ = rules;
    InitEngine();
    fields.playerCount = kSkatSeatsInRing;
    fields.skatPoints = 0;
    fields.gameBid = 0;
}

// ---- The card model ----

TrumpRanks SkatStrategy5::TrumpRanksOfKind(GameKind kind) const {
    static constexpr TrumpRanks kJacks{1, {kRankJack, -1, -1, -1}};
    // Only the jacks are trumps of their rank; a null game has no trumps.
    return SkatFamilyOf(kind) == kSkatNull ? TrumpRanks{} : kJacks;
}

int SkatStrategy5::HighestCardOfGroup(int group) const {
    if (group >= kDiamonds && group <= kClubs)
        return AceOf(group);
    if (group != kTrumpGroup) {
        SysBeep(2);
        return -1;
    }
    return Family() == kSkatNull ? kNoCard : kClubJack;
}

int SkatStrategy5::LowestTrump(int trumpSuit, GameKind kind) const {
    switch (SkatFamilyOf(kind)) {
    case kSkatSuitGame: return trumpSuit >= kDiamonds && trumpSuit <= kClubs ? CardOfRank(trumpSuit, kRankSeven) : kNoCard;
    case kSkatNull: return kNoCard;
    default: return kDiamondJack;  // grand and Ramsch
    }
}

int SkatStrategy5::LowestCardOfGroup(int trumpSuit, GameKind kind, int group) const {
    if (group == kTrumpGroup || group == trumpSuit)
        return LowestTrump(trumpSuit, kind);
    if (group < kDiamonds || group > kClubs)
        return -1;
    return CardOfRank(group, kRankSeven);
}

int SkatStrategy5::CardsOfGroupInDeck(int group, int trumpSuit, GameKind kind) const {
    const bool trumps = group == kTrumpGroup || group == trumpSuit;
    if (!trumps && (group < kDiamonds || group > kClubs))
        return 0;
    switch (SkatFamilyOf(kind)) {
    case kSkatSuitGame: return trumps ? 11 : 7;
    case kSkatNull: return trumps ? 0 : 8;
    default: return trumps ? 4 : 7;  // grand and Ramsch
    }
}

int SkatStrategy5::CardClassForKind(int card) const {
    const bool jack = IsCard(card) && RankCodeOf(card) == kRankJack;
    switch (Family()) {
    case kSkatSuitGame:
        if (!jack)
            return 1;
        return SuitOf(card) >= kSpades ? 3 : 2;
    case kSkatNull: return StrategyCore::CardClassForKind(card);
    default:
        // Grand and Ramsch: the club jack ranks with the side cards.
        if (card == kDiamondJack)
            return 1;
        return jack && card != kClubJack ? 2 : 3;
    }
}

bool SkatStrategy5::SeatLeadsAsSoloist(int seat) const {
    return StrategyCore::SeatLeadsAsSoloist(seat) || TrickPosition(seat) == PlayerCount();
}

int SkatStrategy5::CardsOfGroupOutstanding(int group) const {
    const int acting = block_.actingSeat;
    if (IsSeat(acting) && group >= 0 && group < kGroupCount) {
        const int first = NextSeat(acting), second = NextSeat(first);
        if (HoldingMark(first, group) == kKnownVoid && HoldingMark(second, group) == kKnownVoid)
            return 0;
    }
    return StrategyCore::CardsOfGroupOutstanding(group);
}

void SkatStrategy5::SortHand(uint8_t* cards, int capacity, int trumpSuit, GameKind kind, bool standardSuitOrder,
                             bool compact) const {
    // No sow is ever announced in Skat, so no card is pulled forward as one.
    StrategyCore::SortHand(cards, capacity, trumpSuit, SkatFamilyOf(kind), standardSuitOrder, compact);
    // The shared sort fills from the top: a ten-card hand moves down to place 0.
    if (compact && capacity >= kHandPlaces && cards[1] == kNoCard) {
        std::copy(cards + 2, cards + kHandPlaces, cards);
        cards[10] = cards[11] = kNoCard;
    }
}

void SkatStrategy5::AnalyseSuit(const uint8_t* cards, int count, const int16_t seen[8], int16_t record[4],
                                const SeatRecord& hand, int trumpSuit, GameKind kind, int seat) const {
    const bool defender = IsSeat(seat) && block_.seats[seat].party == 0;
    const int declarer = block_.declarer;
    if (defender && IsSeat(block_.actingSeat) && IsSeat(declarer) && count > 0 && cards != nullptr &&
        HoldingMark(declarer, SuitOf(cards[0])) == kKnownVoid) {
        // The declarer trumps this suit: every card of it stands only as far
        // as the defenders are concerned.
        StrategyCore::AnalyseSuit(cards, count, seen, record, hand, trumpSuit, kind, seat);
        record[kStanding] = int16_t(count);
        record[kLeadStanding] = int16_t(count);
        return;
    }
    StrategyCore::AnalyseSuit(cards, count, seen, record, hand, trumpSuit, kind, seat);
}

void SkatStrategy5::PlanSuitDrawRounds(int seat, int& sureTricks, int& tricks, int& ownTrumps, int& rounds) {
    StrategyCore::PlanSuitDrawRounds(seat, sureTricks, tricks, ownTrumps, rounds);
    if (!IsSeat(seat) || !RecordStyleAbove15(block_.seats[seat]))
        return;
    if (Family() != kSkatGrand && !IsRamsch())
        return;
    const SeatRecord& record = block_.seats[seat];
    int jacks = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        jacks += SeatHoldsJack(record, suit) ? 1 : 0;
    if (jacks == 4)
        sureTricks = 4;
    else if (sureTricks == 1 && jacks == 3)
        sureTricks = 3;
}

bool SkatStrategy5::InDeclarerParty(int seat) const {
    return IsSeat(seat) && (block_.reList[0] == seat || block_.reList[1] == seat);
}

int SkatStrategy5::PointsStillNeeded(int seat) {
    const GameKind kind = block_.gameKind;
    const bool schneider91 = rules_ != nullptr && rules_->data.skat.schneiderAt91 != 0;
    int points = PartyPoints(seat);
    int target;
    if (InDeclarerParty(seat)) {
        points += fields.skatPoints;
        if (kind & kSkatSchwarzAnnounced)
            target = 120;
        else if (kind & kSkatSchneiderAnnounced)
            target = schneider91 ? 91 : 90;
        else
            target = 61;
    } else {
        if (kind & kSkatSchwarzAnnounced)
            return 1;  // one trick beats an announced Schwarz
        target = (kind & kSkatSchneiderAnnounced) ? (schneider91 ? 30 : 31) : 60;
    }
    return std::max(target - points, 0);
}

bool SkatStrategy5::PlayCard(int seat, int index, int reason) {
    const bool proposing = InProposalMode();
    const bool played = StrategyCore::PlayCard(seat, index, reason);
    // A card only proposed has not been seen by anybody. A rule that weighs
    // another rule's card proposes it too; marked, that card would count as
    // gone for the rules after it in the same choice while the seat still
    // holds it, and the session's record of it would tell the other seats.
    if (played && !proposing && IsSeat(seat))
        MarkSkatCardSeen(seat, block_.trickCards[seat]);
    return played;
}

void SkatStrategy5::MarkSkatCardSeen(int seat, int card) {
    if (!IsCard(card))
        return;
    const int bit = 1 << (2 * SuitOf(card));
    const int rank = RankCodeOf(card);
    fields.declarerSeenMasks[rank] = int16_t(fields.declarerSeenMasks[rank] | bit);
    if (seat == block_.declarer)
        fields.savedSeenMasks[rank] = int16_t(fields.savedSeenMasks[rank] | bit);
}

int SkatStrategy5::TricksLedBy(int seat) const {
    int led = 0;
    for (int trick = 0; trick + 1 < block_.trickNumber && trick < kTrickCount; ++trick)
        led += block_.tricks[trick].leader == seat ? 1 : 0;
    return led;
}
