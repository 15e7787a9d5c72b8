// Trump classification and card order per game kind.

#include <algorithm>

#include "engine/engine_base.h"
#include "toolbox/services.h"

// Decides which cards are trumps in a game kind, ranks cards against each other, finds the top,
// bottom and next card of a group, counts a group's cards and sorts hands. All of it rests on one
// numbering: eight codes per suit from 1 to 32, rising in strength within a plain suit. The trump
// ranks of a kind, listed strongest first, and a few single cards such as the heart ten are laid
// over that numbering. HigherCard and FillOrder apply these exceptions in the same sequence, so a
// change to the order of trumps must reach both.
bool EngineBase::IsRankInList(int card, const TrumpRanks& ranks) const {
    return ranks.Contains(RankCodeOf(card));
}

// The kind alone decides; the trump suit plays no part. With no game chosen yet the heart ten
// already counts as a trump.
bool EngineBase::HeartTenIsTrump(int /*trumpSuit*/, GameKind kind) const {
    switch (KindOf(kind)) {
    case kNoGameKind: case kNormalGame: case kSuitSolo: case kMarriage: return true;
    default: return false;
    }
}

// The suit test does not ask whether the kind has a trump suit, so a kind without one needs a
// trumpSuit that equals no suit. Code 0, an empty place, is never a trump.
bool EngineBase::IsTrumpOfGame(int card, int trumpSuit, GameKind kind) const {
    if (!IsCard(card))
        return false;
    return SuitOf(card) == trumpSuit || (card == kHeartTen && HeartTenIsTrump(trumpSuit, kind)) ||
           IsRankInList(card, TrumpRanksOfKind(kind));
}

// Kind and suit are stored beside the bits to tell which game they belong to. Bit c stands for
// card code c; the club ace needs bit 32, hence the 64-bit shift.
void EngineBase::FillTrumpCache() const {
    trumpCache_.kind = block_.gameKind;
    trumpCache_.suit = block_.trumpSuit;
    trumpCache_.trumps = 0;
    for (int c = 1; c <= 32; ++c)
        if (IsTrumpOfGame(c, block_.trumpSuit, block_.gameKind))
            trumpCache_.trumps |= uint64_t{1} << c;
}

// Returns the code of the stronger card, not which argument won, so two equal cards are left for
// CardBeats to settle. Once both are trumps, the exceptions are tried from the strongest down and
// the first match decides: the order of the tests is the order of the cards.
int EngineBase::HigherCard(int a, int b) const {
    const bool trumpA = IsTrump(a);
    const bool trumpB = IsTrump(b);
    if (trumpB && !trumpA)
        return b;
    if (trumpA && !trumpB)
        return a;
    if (!trumpA)
        return a >= b ? a : b;  // the caller lets only cards of the led suit compete
    if (SauAnnounced()) {
        if (SupersauAnnounced()) {
            const int superSow = SuperSowCard();
            if (superSow != kNoCard && b == superSow)
                return b;
            if (superSow != kNoCard && a == superSow)
                return a;
        }
        if (b == kDiamondAce)
            return b;
        if (a == kDiamondAce)
            return a;
    }
    if (HeartTenIsTrump(block_.trumpSuit, block_.gameKind)) {
        if (a == kHeartTen)
            return a;
        if (b == kHeartTen)
            return b;
    }
    // In a normal game queens come before jacks, so diamond queen 5 against club jack 28 ends in
    // the first round with 5, although 28 is the larger code.
    const TrumpRanks ranks = TrumpRanksOfKind(block_.gameKind);
    for (int i = 0; i < ranks.count; ++i) {
        const bool rankA = RankCodeOf(a) == ranks.ranks[i];
        const bool rankB = RankCodeOf(b) == ranks.ranks[i];
        if (rankA && rankB)
            return a >= b ? a : b;  // the higher suit; a wins ties
        if (rankA)
            return a;
        if (rankB)
            return b;
    }
    // Neither card has a trump rank, so both are plain cards of the trump suit and the code
    // decides: diamond ace 8 over diamond king 6.
    return a >= b ? a : b;
}

// The order of the arguments matters: a is the card played earlier. Under the house rule two heart
// tens, 15 and 15, give false and the later one takes the lead.
bool EngineBase::CardBeats(int a, int b) const {
    if (a != b)
        return HigherCard(a, b) == a;
    // Of two equal cards the earlier stays ahead, but for the heart tens the
    // house rule may let the second win.
    return !(a == kHeartTen && HeartTenIsTrump(block_.trumpSuit, block_.gameKind) &&
             SecondHeartTenHigh());
}

// A plain suit answers with its ace without a look at the game. For the trump group 0 means that
// no highest trump can be named; -1 is kept for a group that does not exist.
int EngineBase::HighestCardOfGroup(int group) const {
    if (group >= 0 && group < 4)
        return AceOf(group);
    if (group != kTrumpGroup) {
        SysBeep(1);
        return -1;
    }
    switch (KindOf(block_.gameKind)) {
    case kNormalGame: case kSuitSolo: case kMarriage: return kHeartTen;
    case kQueensSolo: case kSuitQueensSolo: case kQueensJacksSolo: case kQueensJacksKingsSolo:
    case kSisterGameKind:
        return kClubQueen;
    case kJacksSolo: case kSuitJacksSolo: case kJacksKingsSolo: case kJacksQueensSolo:
        return kClubJack;
    case kKingsSolo: return kClubKing;
    case kPureSuitSolo: return IsSeat(block_.trumpSuit) ? AceOf(block_.trumpSuit) : 0;
    default: return 0;
    }
}

// Trump ranks stand above the plain cards of the trump suit, so the lowest trump is the suit's
// weakest card that has no trump rank. Without nines a club suit solo ends at the club king, 30,
// because jack and queen are trump ranks there. A kind that needs a trump suit answers 0 when
// given none.
int EngineBase::LowestTrump(int trumpSuit, GameKind kind) const {
    const bool withoutNines = WithoutNines();
    const bool suited = trumpSuit >= 0 && trumpSuit < 4;
    switch (KindOf(kind)) {
    case kNormalGame: case kMarriage: case kSisterGameKind:
        return withoutNines ? kDiamondKing : kDiamondNine;
    // The last card of the kind's order: below the trump suit's plain cards
    // come the ranks that are not trumps of the kind.
    case kPureSuitSolo:
        return !suited ? 0 : withoutNines ? CardOfRank(trumpSuit, kRankJack) : CardOfRank(trumpSuit, kRankNine);
    case kSuitSolo:
        return !suited ? 0 : withoutNines ? CardOfRank(trumpSuit, kRankKing) : CardOfRank(trumpSuit, kRankNine);
    case kSuitJacksSolo:
        return !suited ? 0 : withoutNines ? CardOfRank(trumpSuit, kRankQueen) : CardOfRank(trumpSuit, kRankNine);
    case kSuitQueensSolo:
        return !suited ? 0 : withoutNines ? CardOfRank(trumpSuit, kRankJack) : CardOfRank(trumpSuit, kRankNine);
    case kJacksSolo: case kQueensJacksSolo: return kDiamondJack;
    case kQueensSolo: case kJacksQueensSolo: return kDiamondQueen;
    case kJacksKingsSolo: case kKingsSolo: case kQueensJacksKingsSolo: return kDiamondKing;
    default: return 0;
    }
}

int EngineBase::LowestCardOfGroup(int trumpSuit, GameKind kind, int group) const {
    if (group == kTrumpGroup || group == trumpSuit)
        return LowestTrump(trumpSuit, kind);
    if (group < 0 || group > 3)
        return -1;
    // The lowest card of the suit in the deck that is not a trump of the kind.
    // Play ranks rise from 0 (seven); the nine is play rank 2, the jack 3.
    const int lowestPlayRank = WithoutNines() ? 3 : LowestRankCode() - 1;
    // Hearts in a normal game without nines: codes 12 and 13, jack and queen, are trumps and are
    // passed over, so the king, 14, is returned.
    for (int playRank = lowestPlayRank; playRank < 8; ++playRank) {
        const int card = group * 8 + playRank + 1;
        if (!IsTrumpOfGame(card, trumpSuit, kind))
            return card;
    }
    return -1;
}

// Steps down the order within the card's own group, and gives -1 at its end or for a code that is
// no card. A normal game runs from heart ten 15 to club queen 29, through the queens to diamond
// queen 5, on to club jack 28, through the jacks to diamond jack 4, then to diamond ace 8.
int EngineBase::NextLowerCard(int card) const {
    if (!IsCard(card))
        return -1;
    const int trumpSuit = block_.trumpSuit;
    const GameKind kind = block_.gameKind;
    const int group = CardGroup(card);
    // This must come before the walk below, which does not know which low ranks the deck lacks:
    // without nines, diamond king 6 would otherwise lead to the missing nine, 3.
    if (card == LowestCardOfGroup(trumpSuit, kind, group))
        return -1;
    const TrumpRanks ranks = TrumpRanksOfKind(kind);
    const bool heartTenTrump = HeartTenIsTrump(trumpSuit, kind);
    if (card == kHeartTen && heartTenTrump)
        return ranks.count > 0 ? CardOfRank(kClubs, ranks.ranks[0]) : -1;
    const int rankIndex = ranks.IndexOf(RankCodeOf(card));
    if (rankIndex >= 0) {
        // Eight codes down is the same rank in the next lower suit: club queen 29 to spade queen
        // 21. Diamonds are the lowest suit, so from there the next trump rank starts again at
        // clubs.
        if (SuitOf(card) > kDiamonds)
            return card - 8;
        if (rankIndex + 1 < ranks.count)
            return CardOfRank(kClubs, ranks.ranks[rankIndex + 1]);
        return KindHasTrumpSuit(kind) && IsSeat(trumpSuit) ? AceOf(trumpSuit) : -1;
    }
    // A plain card of its suit: walk down past the trumps of other rank.
    const int suitBase = SuitOf(card) * 8;
    for (int lower = card - 1; lower > suitBase; --lower) {
        // Inside the trump suit every lower card is a trump, so IsTrump could not tell which to
        // skip; only those ranked higher up are passed over. With hearts as trumps, ace 16 skips
        // the heart ten, 15, and reaches king 14.
        if (group == kTrumpGroup) {
            if (!ranks.Contains(RankCodeOf(lower)) && !(lower == kHeartTen && heartTenTrump))
                return lower;
        } else if (!IsTrump(lower)) {
            return lower;
        }
    }
    return -1;
}

// Counts both copies of each card, so the groups of a game must add up to the deck: 26 trumps, 6
// hearts and 8 each of spades and clubs make 48, or 24, 4, 6 and 6 make 40 without nines.
int EngineBase::CardsOfGroupInDeck(int group, int trumpSuit, GameKind kind) const {
    const bool withoutNines = WithoutNines();
    const bool trumps = group == kTrumpGroup || group == trumpSuit;
    if (!trumps && (group < 0 || group > 3))
        return 0;
    switch (KindOf(kind)) {
    case kNoGameKind: case kNormalGame: case kSuitSolo: case kMarriage:
        // The heart tens are trumps already, so a trump suit of hearts adds two cards fewer than
        // another suit would.
        if (trumps)
            return (withoutNines ? 24 : 26) - (trumpSuit == kHearts ? 2 : 0);
        return group == kHearts ? (withoutNines ? 4 : 6) : (withoutNines ? 6 : 8);
    case kPureSuitSolo: return withoutNines ? 10 : 12;
    case kJacksSolo: case kQueensSolo: case kKingsSolo:
        return trumps ? 8 : (withoutNines ? 8 : 10);
    case kSuitJacksSolo: case kSuitQueensSolo:
        return trumps ? (withoutNines ? 16 : 18) : (withoutNines ? 8 : 10);
    case kJacksKingsSolo: case kQueensJacksSolo: case kJacksQueensSolo:
        return trumps ? 16 : (withoutNines ? 6 : 8);
    case kQueensJacksKingsSolo: return trumps ? 24 : (withoutNines ? 4 : 6);
    default: return trumps ? 0 : (withoutNines ? 10 : 12);
    }
}

// Overwrites counts and puts each valid card in exactly one group, trumps first.
void EngineBase::CountTrumpsPerSuit(const uint8_t* cards, int count, int trumpSuit, GameKind kind,
                                    int16_t counts[kGroupCount]) const {
    std::fill(counts, counts + kGroupCount, int16_t(0));
    const unsigned trumpRanks = TrumpRanksOfKind(kind).RankBits();
    const bool heartTenTrump = HeartTenIsTrump(trumpSuit, kind);
    const bool suitIsTrump = GameFamily() == 0 ? (kind & 0x407) == 1 : KindHasTrumpSuit(kind);
    for (int i = 0; i < count; ++i) {
        const int card = cards[i];
        // Empty places must be skipped before SuitOf is used as an index.
        if (!IsCard(card))
            continue;
        if (((trumpRanks >> RankCodeOf(card)) & 1u) != 0 || (card == kHeartTen && heartTenTrump) ||
            (suitIsTrump && SuitOf(card) == trumpSuit))
            ++counts[kTrumpGroup];
        else
            ++counts[SuitOf(card)];
    }
}

// Sorts in place with the strongest card at the highest filled place and the empty places as 0.
void EngineBase::SortHand(uint8_t* cards, int capacity, int trumpSuit, GameKind kind,
                          bool standardSuitOrder, bool trumpSuitWithTrumps) const {
    uint8_t buffer[kHandPlaces * 2] = {};
    capacity = std::clamp(capacity, 0, int(std::size(buffer)));
    int held = 0;
    for (int i = 0; i < capacity; ++i)
        held += cards[i] != 0;
    // Without nines the ten cards stand in places 0-9 and the last two stay
    // empty; a fuller hand starts at the top so that no card is lost.
    int place = WithoutNines() && held <= capacity - 2 ? capacity - 3 : capacity - 1;

    // Each card of the deck gets its strength from the order in which the
    // game ranks it, strongest first; codes outside the deck come last. The
    // order of the last game and sort asked for is kept.
    const OrderKey key{kind, trumpSuit, standardSuitOrder, trumpSuitWithTrumps, SauAnnounced(),
                       SauAnnounced() && SupersauAnnounced() ? SuperSowCard() : -1};
    // The key has to hold all that FillOrder depends on, the announcements included; otherwise a
    // hand would be sorted by the order of an earlier game.
    if (!(orderCache_.valid && orderCache_.key == key)) {
        FillOrder(orderCache_.strength, trumpSuit, kind, standardSuitOrder, trumpSuitWithTrumps);
        orderCache_.key = key;
        orderCache_.valid = true;
    }
    const int8_t* strength = orderCache_.strength;

    // The cards by falling strength, equal ones in their order, fill the
    // places from the top down.
    struct Entry {
        int key;
        uint8_t card;
    };
    Entry entries[kHandPlaces * 2];
    int n = 0;
    for (int i = 0; i < capacity; ++i) {
        if (cards[i] == 0)
            continue;
        Entry entry{IsCard(cards[i]) ? strength[cards[i]] : -1, cards[i]};
        int j = n++;
        // The strict comparison keeps equal cards in their order.
        for (; j > 0 && entries[j - 1].key < entry.key; --j)
            entries[j] = entries[j - 1];
        entries[j] = entry;
    }
    // Twelve places without nines: up to ten cards fill from place 9 down, eleven or twelve from
    // place 11.
    for (int i = 0; i < n && place >= 0; ++i)
        buffer[place--] = entries[i].card;
    std::copy(buffer, buffer + capacity, cards);
}

void EngineBase::FillOrder(int8_t strength[33], int trumpSuit, GameKind kind, bool standardSuitOrder,
                           bool trumpSuitWithTrumps) const {
    std::fill(strength, strength + 33, int8_t(-1));
    int next = 64;
    // The first claim on a card wins and later ones do nothing, so the calls below may overlap
    // freely. Strengths fall from 64; in a normal game without a sow the heart ten gets 64, club
    // queen 63 and diamond jack 56.
    auto take = [&](int card) {
        if (IsCard(card) && strength[card] < 0)
            strength[card] = int8_t(next--);
    };
    auto takeSuitDown = [&](int suit) {
        for (int card = AceOf(suit); card >= suit * 8 + 1; --card)
            take(card);
    };

    if (SauAnnounced()) {
        if (SupersauAnnounced() && SuperSowCard() != kNoCard)
            take(SuperSowCard());
        take(kDiamondAce);
    }
    if (HeartTenIsTrump(trumpSuit, kind))
        take(kHeartTen);
    const TrumpRanks ranks = TrumpRanksOfKind(kind);
    for (int i = 0; i < ranks.count; ++i)
        for (int suit = kClubs; suit >= kDiamonds; --suit)
            take(CardOfRank(suit, ranks.ranks[i]));
    if (trumpSuitWithTrumps && IsSeat(trumpSuit) &&
        (KindOf(kind) == kNoGameKind || KindHasTrumpSuit(kind)))
        takeSuitDown(trumpSuit);
    // Trumps already taken keep their strength. If the trump suit was not placed above, its plain
    // cards fall in here among the other suits.
    takeSuitDown(kClubs);
    if (!standardSuitOrder)
        takeSuitDown(kHearts);
    takeSuitDown(kSpades);
    if (standardSuitOrder)
        takeSuitDown(kHearts);
    takeSuitDown(kDiamonds);
}

void EngineBase::EvaluateHandRecord(SeatRecord& record, int capacity, int trumpSuit, GameKind kind) {
    SortHand(record.hand, capacity, trumpSuit, kind, true, true);
    // A seat record keeps its cards packed from place 0 (a hand already
    // played from sorts to the top), so group places follow from the counts.
    std::stable_partition(record.hand, record.hand + std::clamp(capacity, 0, kHandPlaces),
                          [](uint8_t card) { return card != 0; });
    // Sorting with both flags set keeps the cards of a group side by side. The counts must be
    // filled before the summary.
    CountTrumpsPerSuit(record.hand, capacity, trumpSuit, kind, record.groupCounts);
    SummariseSuits(record, trumpSuit, kind, -1);
}
