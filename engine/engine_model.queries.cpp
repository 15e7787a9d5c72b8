// Trick and card-count queries: they read the deal and change nothing.

#include <algorithm>

#include "engine/engine_model.h"

// A leader that is not a seat answers kNoCard, so callers such as HighestOfLedGroup and
// HoldsLedGroup need no check of their own before the first card.
int EngineModel::LeaderCard() const {
    return IsSeat(block_.trickLeader) ? block_.trickCards[block_.trickLeader] : kNoCard;
}

// Seats are tested by number, not in playing order, because the order does not matter here. A
// single 0 place leaves the trick open.
bool EngineModel::TrickIsComplete() const {
    for (int seat = 0; seat < PlayerCount(); ++seat)
        if (block_.trickCards[seat] == 0)
            return false;
    return true;
}

// The cards of the current trick from the leader up to, not including, the
// seat to move.
int EngineModel::CardsInTrickFromLeader() const {
    int n = 0;
    int seat = block_.trickLeader;
    // The walk stops before the seat to move, so it yields 0 when that seat is the leader, even if
    // cards lie on the table. With no seat to move it runs on to the first empty place or the full
    // round.
    for (int k = 0; k < PlayerCount() && seat != block_.actingSeat; ++k) {
        if (block_.trickCards[seat] == 0)
            break;
        ++n;
        seat = NextSeat(seat);
    }
    return n;
}

int EngineModel::CardsDownInTrick() const {
    int n = 0;
    int seat = block_.trickLeader;
    // The bound on n ends the walk on a complete trick, where no empty place would stop it and the
    // seats would go round again.
    while (n < PlayerCount() && IsSeat(seat) && block_.trickCards[seat] != 0) {
        ++n;
        seat = NextSeat(seat);
    }
    return n;
}

int EngineModel::PointsInTrick(bool all) const {
    int points = 0;
    // With all set, every place counts, including cards at or behind the seat to move. Otherwise
    // only the cards that CardsInTrickFromLeader reaches are added, which is what that seat has to
    // judge when it plays.
    if (all) {
        for (int seat = 0; seat < PlayerCount(); ++seat)
            points += CardPoints(block_.trickCards[seat]);
        return points;
    }
    int seat = block_.trickLeader;
    for (int k = CardsInTrickFromLeader(); k > 0; --k) {
        points += CardPoints(block_.trickCards[seat]);
        seat = NextSeat(seat);
    }
    return points;
}

// A single pass in playing order. The first plain card fixes the group to follow, and a trump
// takes over from any plain card for good. Cards played by the seat to move or after it are not
// looked at.
int EngineModel::WinningCardSoFar() const {
    int best = kNoCard;
    bool trumped = false;
    int group = -1;
    int seat = block_.trickLeader;
    for (int k = CardsInTrickFromLeader(); k > 0; --k, seat = NextSeat(seat)) {
        const int card = block_.trickCards[seat];
        if (IsTrump(card)) {
            // The first trump replaces a plain card without comparison. HigherCard decides only
            // between two trumps, since their order does not follow the card numbers.
            best = trumped ? HigherCard(best, card) : card;
            trumped = true;
        } else if (!trumped) {
            if (group == -1) {
                group = CardGroup(card);
                best = card;
            } else if (CardGroup(card) == group && card > best) {
                best = card;
            }
        }
    }
    return best;
}

// Differs from WinningCardSoFar on a plain lead: a trump played on it is ignored, so the answer
// may be a card that no longer wins the trick.
int EngineModel::HighestOfLedGroup() const {
    const int lead = LeaderCard();
    if (lead == kNoCard)
        return kNoCard;
    const bool trumpLead = IsTrump(lead);
    int best = kNoCard;
    int seat = block_.trickLeader;
    for (int k = CardsInTrickFromLeader(); k > 0; --k, seat = NextSeat(seat)) {
        const int card = block_.trickCards[seat];
        if (trumpLead) {
            if (IsTrump(card))
                best = best == kNoCard ? card : HigherCard(best, card);
        } else if (CardGroup(card) == SuitOf(lead) && card > best) {
            best = card;
        }
    }
    return best;
}

int EngineModel::CountHandCards(int seat, int n) const {
    if (!IsSeat(seat))
        return 0;
    const uint8_t* hand = block_.seats[seat].hand;
    const int held = int(std::count_if(hand, hand + std::clamp(n, 0, kHandPlaces),
                                       [](uint8_t card) { return card != 0; }));
    // Without nines a hand starts with two cards fewer, and the 2 makes up for it: 10 cards count
    // as 12. The addition does not depend on n, so an empty hand answers 2 in that game.
    return held + (WithoutNines() ? 2 : 0);
}

bool EngineModel::SeatHoldsHigherCard(int seat, int card) const {
    const int group = CardGroup(card);
    if (!IsSeat(seat) || group < 0)
        return false;
    const SeatRecord& record = block_.seats[seat];
    // A seat void in a plain group can still go higher with any trump. A seat void in trumps has
    // nothing above a trump.
    if (record.groupCounts[group] == 0)
        return group != kTrumpGroup && record.groupCounts[kTrumpGroup] > 0;
    // The hand is sorted with the strongest card of a group last, so one card settles the
    // question. This relies on the sorting and groupCounts being up to date.
    int top = record.hand[std::clamp(LastIndexOfGroup(seat, group), 0, kHandPlaces - 1)];
    if (group == kTrumpGroup) {
        // The hand is not sorted again when the sow is announced.
        if (seat == live_.sauSeat &&
            std::find(std::begin(record.hand), std::end(record.hand), kDiamondAce) !=
                std::end(record.hand))
            top = kDiamondAce;
        return !CardBeats(card, top);
    }
    // A seat that holds the group must follow, so its trumps do not matter here. A second copy of
    // the same card is not higher.
    return top > card;
}

bool EngineModel::HoldsHigherCard(int card) const {
    return SeatHoldsHigherCard(block_.actingSeat, card);
}

int EngineModel::CopiesOut(int seat, int card) const {
    if (!IsCard(card))
        return 0;
    const int seen = CopiesInMask(block_.seenMasks[RankCodeOf(card)], SuitOf(card));
    const int held = IsSeat(seat) ? int(std::count(std::begin(block_.seats[seat].hand),
                                                   std::end(block_.seats[seat].hand), uint8_t(card)))
                                  : 0;
    // Copies in the deck less those seen and those in the seat's own hand. In a doubled deck, one
    // seen and one held leave 2 - 1 - 1 = 0. An invalid seat holds nothing, so only seen cards are
    // taken off.
    return std::max(0, (CardsAreDoubled() ? 2 : 1) - seen - held);
}

// Counts the copies above the card that are neither seen nor in the seat's hand. It goes down the
// trump order from the top: super sow, sow, heart ten, trump ranks, then the plain cards of the
// suit. For a plain card only the last part applies, so trumps that could take it are not counted,
// unlike in SeatHoldsHigherCard.
int EngineModel::HigherCardsOut(int seat, int card) const {
    if (!IsCard(card) || !IsSeat(seat))
        return 0;
    const bool trump = IsTrump(card);
    const bool sau = trump && SauAnnounced();
    const int superSow = trump && SupersauAnnounced() ? SuperSowCard() : kNoCard;
    // The sow and the super sow stand above the order they come from; each is
    // counted once, here.
    auto special = [&](int c) { return (superSow != kNoCard && c == superSow) || (sau && c == kDiamondAce); };
    int n = 0;
    if (superSow != kNoCard) {
        if (card == superSow)
            return 0;
        n += CopiesOut(seat, superSow);
    }
    if (sau) {
        if (card == kDiamondAce)
            return n;
        n += CopiesOut(seat, kDiamondAce);
    }
    const TrumpRanks ranks = TrumpRanksOfKind(block_.gameKind);
    const bool heartTenTrump = HeartTenIsTrump(block_.trumpSuit, block_.gameKind);
    if (card == kHeartTen && heartTenTrump) {
        // Above a heart ten only the other one, and only when the second wins.
        if (SecondHeartTenHigh())
            n += CopiesOut(seat, kHeartTen);
        return n;
    }
    bool walkEnded = false;
    if (trump && (SuitOf(card) == block_.trumpSuit || ranks.Contains(RankCodeOf(card)))) {
        if (heartTenTrump && !special(kHeartTen))
            n += CopiesOut(seat, kHeartTen);
        // Ranks are walked from the strongest down to the card's own rank, where only the suits
        // above it count. If queens come first and heart tens are trumps, an untouched doubled
        // deck puts 2 heart tens and 3 * 2 queens above a diamond queen, 8 in all. A plain trump
        // never meets its own rank, so it passes every rank and goes on to the suit part below.
        for (int i = 0; i < ranks.count && !walkEnded; ++i) {
            const int rank = ranks.ranks[i];
            const bool ownRank = rank == RankCodeOf(card);
            for (int suit = ownRank ? SuitOf(card) + 1 : kDiamonds; suit <= kClubs; ++suit)
                if (!special(CardOfRank(suit, rank)))
                    n += CopiesOut(seat, CardOfRank(suit, rank));
            walkEnded = ownRank;
        }
    }
    if (walkEnded)
        return n;

    // A plain card of its suit: the unseen cards above it, less the seat's own.
    auto plainTrump = [&](int c) {
        return ranks.Contains(RankCodeOf(c)) || (c == kHeartTen && heartTenTrump) || special(c);
    };
    const bool doubled = CardsAreDoubled();
    // The seat's own cards are still included here, unlike in CopiesOut; the loop over the hand
    // takes them off afterwards. Above a plain spade king with one ace seen, the ace adds 1 and
    // the ten 2; a ten in the seat's hand brings the 3 down to 2.
    auto addUnseen = [&](int c) {
        const int seen = CopiesInMask(block_.seenMasks[RankCodeOf(c)], SuitOf(c));
        if (seen < (doubled ? 2 : 1))
            n += seen == 0 && doubled ? 2 : 1;
    };
    const int suitBase = SuitOf(card) * 8;
    for (int c = card + 1; c < AceOf(SuitOf(card)); ++c)
        if (!plainTrump(c))
            addUnseen(c);
    if (card != AceOf(SuitOf(card)) && !plainTrump(AceOf(SuitOf(card))))
        addUnseen(AceOf(SuitOf(card)));
    const int group = CardGroup(card);
    const SeatRecord& record = block_.seats[seat];
    for (int i = FirstIndexOfGroup(seat, group); i <= LastIndexOfGroup(seat, group); ++i) {
        const int own = record.hand[std::clamp(i, 0, kHandPlaces - 1)];
        // In the sorted trump group the rank trumps stand behind the plain ones, so the first of
        // them ends the search.
        if (ranks.Contains(RankCodeOf(own)))
            break;
        // Must skip the same cards as the additions above, or a card would be taken off that was
        // never added. The upper bound keeps to the card's own suit, whose numbers run from
        // suitBase + 1 to suitBase + 8.
        if (!plainTrump(own) && own > card && own <= suitBase + 8)
            --n;
    }
    return std::max(n, 0);
}

int EngineModel::SumHandCounts(const SeatRecord& record, int n) const {
    int sum = 0;
    for (int g = 0; g < std::min(n, kGroupCount); ++g)
        sum += record.groupCounts[g];
    return sum;
}

// Counts the seen plain cards of a suit, over all its ranks. Cards that are trumps by rank, and a
// heart ten that is a trump, are left out. CountTrumpsPlayed relies on this in the three-player
// game, where it adds the jacks separately.
int EngineModel::CountRankSeen(int suit) const {
    if (suit < 0 || suit > 3)
        return 0;
    const unsigned trumpRanks = TrumpRanksOfKind(block_.gameKind).RankBits();
    const bool heartTenTrump = HeartTenIsTrump(block_.trumpSuit, block_.gameKind);
    int n = 0;
    for (int card = suit * 8 + 1; card <= AceOf(suit); ++card) {
        if (((trumpRanks >> RankCodeOf(card)) & 1u) != 0 || (card == kHeartTen && heartTenTrump))
            continue;
        n += CopiesInMask(block_.seenMasks[RankCodeOf(card)], suit);
    }
    return n;
}

int EngineModel::CountTrumpsPlayed() const {
    // Each rank's mask holds two bits for each of four suits, so the low 8 bits cover every copy
    // of that rank.
    auto seenOfRank = [this](int rank) { return CountBits16(unsigned(block_.seenMasks[rank]) & 0xFFu); };
    const GameKind kind = block_.gameKind;
    if (PlayerCount() == 3) {
        if (kind & 4)  // the null game has no trumps
            return 0;
        return seenOfRank(kRankJack) + ((kind & 1) ? CountRankSeen(block_.trumpSuit) : 0);
    }
    // The trump ranks in every suit, the plain cards of the trump suit and the
    // heart ten where it is a trump; the masks change only with the game.
    if (trumpMasks_.kind != kind || trumpMasks_.suit != block_.trumpSuit) {
        trumpMasks_.kind = kind;
        trumpMasks_.suit = block_.trumpSuit;
        std::fill(std::begin(trumpMasks_.bits), std::end(trumpMasks_.bits), uint8_t(0));
        const unsigned trumpRanks = TrumpRanksOfKind(kind).RankBits();
        const bool heartTenTrump = HeartTenIsTrump(block_.trumpSuit, kind);
        const bool suited = KindHasTrumpSuit(kind) && block_.trumpSuit >= kDiamonds && block_.trumpSuit <= kClubs;
        for (int rank = 0; rank < 8; ++rank) {
            if ((trumpRanks >> rank) & 1u) {
                trumpMasks_.bits[rank] = 0xFF;
                continue;
            }
            // The suit's two copies sit at bit 2 * suit, so suit 3 gives 3 << 6 = 0xC0.
            if (suited && !(rank == kRankTen && block_.trumpSuit == kHearts && heartTenTrump))
                trumpMasks_.bits[rank] = uint8_t(trumpMasks_.bits[rank] | (3u << (2 * block_.trumpSuit)));
            // Added with OR because the ten's mask may already hold the trump suit: with diamonds
            // as trumps, the diamond tens and the heart tens both count.
            if (rank == kRankTen && heartTenTrump)
                trumpMasks_.bits[rank] = uint8_t(trumpMasks_.bits[rank] | (3u << (2 * kHearts)));
        }
    }
    int n = 0;
    for (int rank = 0; rank < 8; ++rank)
        n += CountBits16(unsigned(block_.seenMasks[rank]) & trumpMasks_.bits[rank]);
    return n;
}

int EngineModel::CountGroupPlayed(int group) const {
    // The trump suit's number and kTrumpGroup mean the same here, so asking for the trump suit
    // also counts trumps of other suits.
    if (group == kTrumpGroup || group == block_.trumpSuit)
        return CountTrumpsPlayed();
    return CountRankSeen(group);
}

int EngineModel::CardsOfGroupOutstanding(int group) const {
    const int seat = block_.actingSeat;
    // Hands count every trump under kTrumpGroup, so the trump suit's number has to be translated
    // before the own cards are read.
    const int ownGroup = group == block_.trumpSuit ? kTrumpGroup : group;
    const int own = IsSeat(seat) && ownGroup >= 0 && ownGroup < kGroupCount
                        ? block_.seats[seat].groupCounts[ownGroup]
                        : 0;
    // Cards neither played nor held by the seat to move. With 26 trumps in the deck, 9 played and
    // 6 held, 11 are outstanding. Without a seat to move nothing is taken off for a hand.
    return CardsOfGroupInDeck(group, block_.trumpSuit, block_.gameKind) - CountGroupPlayed(group) - own;
}

bool EngineModel::IsCardSeen(int card, bool both) const {
    if (!IsCard(card))
        return false;
    const int copies = CopiesInMask(block_.seenMasks[RankCodeOf(card)], SuitOf(card));
    // In a deck that is not doubled, one copy is all there is, so both values of the flag give the
    // same answer.
    return both ? copies >= (CardsAreDoubled() ? 2 : 1) : copies >= 1;
}

int EngineModel::CountUsableVoids(const int16_t* groupCounts, int trumpSuit, GameKind /*kind*/,
                                  int seat) const {
    const bool beforeFirstCard =
        block_.trickNumber == 1 && IsSeat(seat) && block_.trickCards[seat] == 0;
    int voids = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (suit == trumpSuit || groupCounts[suit] != 0)
            continue;
        // Before the seat's first card every empty side suit counts. Later a suit counts only
        // while at most two of its plain cards have been seen. An invalid seat always gets the
        // later test.
        if (beforeFirstCard || CountRankSeen(suit) <= 2)
            ++voids;
    }
    return voids;
}

// Answers false for an invalid seat or a lead without a group; IsVoidInLedGroup, its plain
// negation, then answers true.
bool EngineModel::HoldsLedGroup(int seat) const {
    const int group = CardGroup(LeaderCard());
    return IsSeat(seat) && group >= 0 && block_.seats[seat].groupCounts[group] > 0;
}

// The result is the points of the suit's plain cards that are still out elsewhere: unseen copies
// first, then less the seat's own. With two aces of 11 points, one seen and one held, the ace adds
// 11 and takes off 11.
int EngineModel::PointsOfGroupInHand(int suit, int seat) const {
    if (suit < 0 || suit > 3 || !IsSeat(seat))
        return 0;
    const int copies = CardsAreDoubled() ? 2 : 1;
    int points = 0;
    for (int rank : kRecordRanks) {
        const int card = CardOfRank(suit, rank);
        if (!IsTrump(card))
            points += (copies - CopiesInMask(block_.seenMasks[rank], suit)) * CardPoints(card);
    }
    for (uint8_t card : block_.seats[seat].hand)
        if (IsCard(card) && SuitOf(card) == suit && !IsTrump(card))
            points -= CardPoints(card);
    return points;
}

bool EngineModel::GameHasTrumps() const {
    // With three players the kind is read as bits, by the same test that makes CountTrumpsPlayed
    // answer 0. Otherwise the ace solo alone is without trumps.
    if (PlayerCount() == 3)
        return (block_.gameKind & 4) == 0;
    return KindOf(block_.gameKind) != kAceSolo;
}

bool EngineModel::IsSoloKind(int /*trumpSuit*/, GameKind kind) const {
    // The throw-in flag is compared with the whole kind before KindOf reduces it. A solo answer
    // also makes ArePartiesKnown true and stops CompletePartyList from guessing members.
    return kind == kThrowInFlag || (KindOf(kind) >= 2 && KindOf(kind) <= 0x1fff);
}

bool EngineModel::IsSoloGame() const { return IsSoloKind(block_.trumpSuit, block_.gameKind); }

bool EngineModel::IsMarriageUnclarified() const {
    // Tricks are numbered from 1, so 0 can stand for a marriage not yet clarified.
    return block_.gameKind == kMarriage && block_.marriageClarifiedTrick == 0;
}
