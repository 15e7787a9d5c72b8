// The card-play rules the Skat level puts in place of the shared ones.

#include <algorithm>
#include <initializer_list>

#include "skat/skat_player.h"

namespace {

// Picks cards by giving each suit a weight or testing it, then playing the best suit's top or
// bottom card through PlayCard and its relatives. Leads, trump choice, smearing and discards all
// read the same shared record of hands, group counts and seen cards, and return false when no rule
// fits. Some fall back on StrategyCore after their own tests, so these tests take precedence over
// the shared ones. Suits are scanned from diamonds to clubs with strict comparisons, which gives
// ties to the earlier suit.
constexpr int kChancesReason = 15;
constexpr int kDiscardReason = 26;
constexpr int kTopTrumpReason = 27;
constexpr int kLeadTrumpReason = 29;
constexpr int kHeartJack = 12;
// Weights up to this value count as no weight at all, which keeps untouched suits with 0 from
// being picked.
constexpr float kNoWeight = 0.0001f;
constexpr int kKnownVoid = 100;

// The card's place within its suit: 1 the seven .. 8 the ace.
int PositionInSuit(int card) { return (card - 1) % 8 + 1; }

// A candidate card of a discard pass and the weight of its suit.
struct Pick {
    // The starting weight of 1 lets only suits below 1 replace it. Index -1 means nothing was
    // found, so a pick may be played only after its weight has passed a limit below 1.
    float weight = 1.0f;
    int index = -1;
};

}  // namespace

// Looks for the next higher trump as a replacement for one that loses to the winning card anyway.
// Returns the replacement, or -1 to keep the card.
int SkatStrategy5::SwapEquivalentCard(int seat, int card, int winningCard) {
    if (Family() == kSkatNull || IsRamsch() || !IsSeat(seat))
        return -1;
    if (!IsTrump(card) || !IsTrump(winningCard) || !CardBeats(winningCard, card))
        return -1;
    const SeatRecord& record = block_.seats[seat];
    const int first = FirstIndexOfGroup(seat, kTrumpGroup);
    const int trumps = record.groupCounts[kTrumpGroup];
    int place = -1;
    for (int i = 0; i < trumps; ++i)
        if (record.hand[first + i] == card)
            place = i;
    // Only a trump of the lower half gives way to the one above it.
    if (place < 0 || place >= trumps - place - 1)
        return -1;
    const int next = record.hand[first + place + 1];
    // Everything between the two has been seen: they are worth the same.
    const int below = NextLowerCard(next);
    if (below == -1 || HighestUnplayedOfGroup(below) != card)
        return -1;
    // The replacement must lose as well and may cost one point more at most: queen to king (3 to
    // 4) or ten to ace (10 to 11) is allowed, king to ten (4 to 10) is not.
    if (CardBeats(winningCard, next) || CardPoints(next) > CardPoints(card) + 1)
        return -1;
    return next;
}

// Weighs every side suit held and leads the heaviest. Suits whose top card wins can reach large
// weights and are led from the top; other suits get tiny ones and serve as a second choice, led
// from the bottom.
bool SkatStrategy5::ChooseWithChances(int seat, bool flag) {
    const SeatRecord& record = block_.seats[seat];
    const int partner = live_.view.partners[0];
    float weights[4] = {};
    bool tops[4] = {};
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] == 0)
            continue;
        const bool top = TopCardOfGroupWins(suit);
        tops[suit] = top;
        if (!top && (flag || OpponentsBelowMark(suit, 70)))
            continue;
        const int out = CardsOfGroupOutstanding(suit);
        int holders = 0;
        bool anyOpponent = false;
        bool all = CountHoldersOfGroup(holders, anyOpponent, suit);
        if (!all) {
            if (flag) {
                const bool ruff = IsSeat(partner) && TrickPosition(partner) == 3 &&
                                  Above(HoldingMark(partner, suit), 60, 65, 70, 75) &&
                                  Below(HoldingMark(partner, kTrumpGroup), 45, 40, 40, 35);
                // With flag set, an uncertain count of holders is accepted only if it came back as
                // -1 and either three cards of the suit are out or the partner, playing third,
                // looks able to ruff.
                if (holders != -1 || (out < 3 && !ruff))
                    continue;
            }
            holders = 3;
        }
        // The other seats that may still hold the suit.
        const int others = holders - 1;
        // all may become true here after holders was already set to 3. The number of other holders
        // stays at 2 then, and only the tests below are eased.
        if (!all)
            all = OpponentsBelowMark(suit, 55);
        const bool fit = out > others || (all && out > 0 && others == 2) || (out >= 2 && others == 3) ||
                         (block_.trickNumber > 5 && all && out == 1 && seat != block_.declarer);
        float w = 0.0f;
        if (!top) {
            // Four cards out give 0.02: enough to beat kNoWeight, but far below the 0.6 a suit
            // needs for the first choice.
            w = float(out) / 200.0f;
        } else if (fit && others > 0) {
            // With no other holder left the suit has no share to weigh.
            w = float(out) / float(PlayerCount() - 1) * (3.0f / float(others));
            if (record.groupCounts[suit] == 1)
                w += 2.0f;
            const bool guarded = SeatHoldsCard(seat, AceOf(suit)) || SeatHoldsCard(seat, CardOfRank(suit, kRankTen));
            if (!flag && !all && Family() == kSkatSuitGame && guarded && partner == NextSeat(seat))
                w = 0.0f;
        }
        weights[suit] = w;
    }
    int best = -1;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (best < 0 || weights[suit] > weights[best])
            best = suit;
    // best is always set after the loop, even if all weights are 0; the test for a positive weight
    // then rejects it.
    if (weights[best] > 0.0f && Above(100.0f * weights[best], 60, 60, 60, 60))
        return PlayCard(seat, LastIndexOfGroup(seat, best), kChancesReason);
    int below = -1;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (weights[suit] < 1.0f && (below < 0 || weights[suit] > weights[below]))
            below = suit;
    if (below >= 0 && weights[below] > kNoWeight) {
        // A winning suit is led with its highest card; from the others the lowest goes, so the
        // high cards stay in hand.
        const int index = tops[below] ? LastIndexOfGroup(seat, below) : FirstIndexOfGroup(seat, below);
        return PlayCard(seat, index, kChancesReason);
    }
    if (ActingStyleAbove15())
        return false;
    return StrategyCore::ChooseWithChances(seat, flag);
}

// In a suit game the plain trumps are tried one by one before the jacks, which are reached only
// through the group call at the end. Without high the search starts at the king and so spares ace
// and ten at first.
bool SkatStrategy5::LeadTrump(int seat, bool high) {
    const int suit = block_.trumpSuit;
    if (Family() == kSkatSuitGame && suit >= kDiamonds && suit <= kClubs && IsSeat(seat)) {
        int start = high ? kRankAce : kRankKing;
        const int jacksSeen = CountCommonBits(block_.seenMasks[kRankJack], 255) + SeatCardsOfRank(seat, kRankJack);
        // One trump at most is out, and not all four jacks are accounted for, so it may be a jack
        // that would capture ace or ten. With four trumps, or three without both ace and ten, the
        // lead therefore starts at the king.
        if (CardsOfGroupOutstanding(kTrumpGroup) <= 1 && TrickPosition(seat) == 2 && jacksSeen != 4) {
            const int trumps = block_.seats[seat].groupCounts[kTrumpGroup];
            const bool aceAndTen = SeatHoldsCard(seat, AceOf(suit)) && SeatHoldsCard(seat, CardOfRank(suit, kRankTen));
            if (trumps > 3 || (trumps > 2 && !aceAndTen))
                start = kRankKing;
        }
        // The plain trumps from the start down, strongest first.
        constexpr int kDescending[] = {kRankAce, kRankTen, kRankKing, kRankQueen, kRankNine, kRankEight, kRankSeven};
        // start is either the ace or the king, so find always hits: the ace gives the whole list,
        // the king skips ace and ten.
        const int* from = std::find(std::begin(kDescending), std::end(kDescending), start);
        for (const int* rank = from; rank != std::end(kDescending); ++rank)
            if (PlayCardIfHeld(seat, CardOfRank(suit, *rank), kLeadTrumpReason))
                return true;
    }
    return PlayCardOfGroup(seat, kTrumpGroup);
}

// Only the two weakest jacks are considered. With both in hand low picks the diamond jack and
// otherwise the heart jack goes; a seat holding just the black jacks gets false.
bool SkatStrategy5::TopTrumpScore(int seat, bool /*flag*/, bool low) {
    if (Family() != kSkatSuitGame || !IsSeat(seat))
        return false;
    const bool diamond = SeatHoldsCard(seat, kDiamondJack), heart = SeatHoldsCard(seat, kHeartJack);
    if (!diamond && !heart)
        return false;
    const int card = diamond && heart ? (low ? kDiamondJack : kHeartJack) : diamond ? kDiamondJack : kHeartJack;
    return PlayCardIfHeld(seat, card, kTopTrumpReason);
}

int SkatStrategy5::SeatCardsOfRank(int seat, int rank) const {
    int n = 0;
    // Places that hold no card are tested first, so their rank is never counted.
    for (uint8_t card : block_.seats[seat].hand)
        n += IsCard(card) && RankCodeOf(card) == rank ? 1 : 0;
    return n;
}

// ---- Cheap cards, smearing and discards ----

bool SkatStrategy5::DeclarerTest(int seat, int bound) {
    if (!IsSeat(seat) || seat == block_.declarer)
        return false;
    const SeatRecord& record = block_.seats[seat];
    int groups[4], indices[4], count = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] <= 2 || !SeatHoldsCard(seat, CardOfRank(suit, kRankTen)) ||
            SeatHoldsCard(seat, AceOf(suit)) || OpponentsBelowMark(suit, 50))
            continue;
        groups[count] = suit;
        indices[count++] = FirstIndexOfGroup(seat, suit);
    }
    if (count == 0)
        return false;
    BeginCardChoice();
    if (!PlaceCardByGroupCounts(seat, true)) {
        EndCardChoice(seat);
        return PickLowestCard(seat, count, groups, indices);
    }
    // Both pickers write their proposal to the same fields, so the first result must be copied
    // before the second picker runs and the second before the choice is ended.
    const int byCounts = block_.trickCards[seat], byCountsIndex = live_.proposedIndex,
              byCountsReason = live_.proposedReason;
    const bool picked = PickLowestCard(seat, count, groups, indices);
    const int lowest = block_.trickCards[seat], lowestIndex = live_.proposedIndex, lowestReason = live_.proposedReason;
    EndCardChoice(seat);
    // PositionInSuit counts the ace as 8, unlike a plain remainder, so high cards fail an upper
    // bound. A bound of 3 admits the nine and refuses the queen.
    if (PositionInSuit(lowest) > bound)
        return false;
    // The lowest card replaces the one chosen by group counts only if it is strictly cheaper; on
    // equal points the group counts decide.
    if (picked && CardPoints(lowest) < CardPoints(byCounts))
        return PlayCard(seat, lowestIndex, lowestReason);
    return PlayCard(seat, byCountsIndex, byCountsReason);
}

// Defenders try suits headed by high cards first. The declarer, and any call without a valid seat
// or declarer, goes straight to StrategyCore.
bool SkatStrategy5::ChooseBySuitCounts(int seat, bool flag) {
    const int declarer = block_.declarer;
    if (!IsSeat(seat) || !IsSeat(declarer) || seat == declarer)
        return StrategyCore::ChooseBySuitCounts(seat, flag);
    const SeatRecord& record = block_.seats[seat];
    auto highestRank = [&](int suit) { return RankCodeOf(CardAt(seat, LastIndexOfGroup(seat, suit))); };
    // The first side suit held whose highest card is of one of the ranks and passes the test.
    auto playTop = [&](std::initializer_list<int> ranks, auto test) {
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (IsSideSuit(suit) && record.groupCounts[suit] > 0 &&
                std::find(ranks.begin(), ranks.end(), highestRank(suit)) != ranks.end() && test(suit))
                return PlayHighestOfGroup(seat, suit);
        return false;
    };
    auto mayBeHeldAgainst = [&](int suit) { return !OpponentsBelowMark(suit, 40); };
    auto declarerVoid = [&](int suit) { return HoldingMark(declarer, suit) == kKnownVoid; };
    // Ten and ace share one pass, so the suit order decides between them. The later loops pass one
    // rank at a time, so a king in clubs comes before a queen in diamonds.
    if (playTop({kRankTen, kRankAce}, mayBeHeldAgainst))
        return true;
    const int losers = UnknownCardsOfSeat(seat);
    if (losers == 1 || block_.trickNumber > 7)
        for (int rank : {kRankKing, kRankQueen, kRankJack})
            if (playTop({rank}, mayBeHeldAgainst))
                return true;
    // With no unknown cards left, only suits the declarer is marked void in are led, aces before
    // tens and so on down.
    if (losers == 0)
        for (int rank : {kRankAce, kRankTen, kRankKing, kRankQueen, kRankJack})
            if (playTop({rank}, declarerVoid))
                return true;
    return StrategyCore::ChooseBySuitCounts(seat, flag);
}

// Normally the order is suit counts, smear to the partner, low side card. In one late case the
// last two change places.
bool SkatStrategy5::TrySmearStrategies(int seat) {
    if (!IsSeat(seat))
        return false;
    if (ChooseBySuitCounts(seat, false))
        return true;
    const int declarer = block_.declarer;
    const int trick = block_.trickNumber;
    if (seat == declarer || trick < 7 || TrumpCount(seat) > 0) {
        if (SmearToPartner(seat))
            return true;
    } else {
        // Late, without trumps, behind a declarer still drawing them.
        if (block_.trickLeader == declarer && TrumpsOut() >= 9 - trick) {
            const SeatRecord& record = block_.seats[seat];
            int open = 0;  // suits held that the declarer may still follow
            bool rich = false;
            for (int suit = kDiamonds; suit <= kClubs; ++suit)
                if (record.groupCounts[suit] > 0 && SeatMayHoldGroup(declarer, suit))
                    ++open;
            for (uint8_t card : record.hand)
                rich |= IsCard(card) && (RankCodeOf(card) == kRankAce || RankCodeOf(card) == kRankTen);
            // Having neither ace nor ten, the seat has little to smear, and the declarer can
            // follow none of its suits, so the low side card is tried first.
            if (open == 0 && !rich)
                return PlayBestLowSide(seat) || SmearToPartner(seat);
        }
        if (SmearToPartner(seat))
            return true;
    }
    return PlayBestLowSide(seat);
}

// Suits get a weight that is lower the fewer of their cards are still out, and the lightest suit
// goes first. The passes run from tens to aces to long suits, each with its own limit, and the
// first suit under a limit ends the search.
bool SkatStrategy5::DiscardByProbabilitySkat(int seat, bool flag) {
    if (!IsSeat(seat))
        return false;
    if (ThrowOffPointCard(seat, kRankTen, false) || ThrowOffPointCard(seat, kRankAce, false))
        return true;
    const SeatRecord& record = block_.seats[seat];
    auto count = [&](int suit) { return IsSideSuit(suit) ? int(record.groupCounts[suit]) : 0; };
    auto card = [&](int suit, int fromTop) { return CardAt(seat, LastIndexOfGroup(seat, suit) - fromTop); };
    auto topRank = [&](int suit) { return RankCodeOf(card(suit, 0)); };
    auto topIsTenOrAce = [&](int suit) { return topRank(suit) == kRankTen || topRank(suit) == kRankAce; };
    float weights[4];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        float& w = weights[suit];
        w = 1.0f;
        if (count(suit) == 0)
            continue;
        const int inDeck = CardsOfGroupInDeck(suit, block_.trumpSuit, block_.gameKind);
        // Three of seven cards out give 0.43. A suit not held keeps 1 and can never be picked.
        w = inDeck > 0 ? float(CardsOfGroupOutstanding(suit)) / float(inDeck) : 1.0f;
        if (ActingStyleAbove15() && !OpponentsBelowMark(suit, 55))
            w /= 4.0f;
        // A ten under an ace still out is best given while it can be.
        if (topRank(suit) == kRankTen && HigherCardsOut(seat, card(suit, 0)) != 0) {
            if (count(suit) == 1)
                w = w / 100.0f + 0.02f;
            else if (count(suit) >= 3 && HigherCardsOut(seat, card(suit, 1)) == 1)
                w = w / 100.0f + 0.04f;
        }
    }
    auto play = [&](const Pick& pick) { return PlayCard(seat, pick.index, kDiscardReason); };

    Pick first;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (weights[suit] >= first.weight || count(suit) == 0)
            continue;
        if (topRank(suit) == kRankTen) {
            first = {weights[suit], LastIndexOfGroup(seat, suit)};
        } else if (count(suit) >= 2 && RankCodeOf(card(suit, 1)) == kRankTen) {
            // When the ten is second from the top, the weight is held under 0.6 so that the suit
            // passes the limit below. flag gives the top card; without it the ten goes and the
            // card above it stays.
            first = {weights[suit] >= 0.6f ? 0.59f : weights[suit], LastIndexOfGroup(seat, suit) - (flag ? 0 : 1)};
        }
    }
    if (first.weight < 0.6f)
        return play(first);

    Pick second;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (weights[suit] >= second.weight || count(suit) == 0)
            continue;
        // An ace is a candidate only if CardFreeToGive agrees, so a light suit alone is not enough
        // to give it away.
        if (topRank(suit) == kRankTen || (topRank(suit) == kRankAce && CardFreeToGive(seat, card(suit, 0))))
            second = {weights[suit], LastIndexOfGroup(seat, suit)};
    }
    // The limit is tighter than for the tens: an ace with three of seven cards out (0.43) is
    // given, one with four out (0.57) is kept.
    if (second.weight < 0.55f) {
        const int suit = SuitOf(CardAt(seat, second.index));
        if (count(suit) > 1 && RankCodeOf(CardAt(seat, second.index)) == kRankTen && !PartnerWinsTrickSoFar() &&
            live_.view.partnerExpectedToWin == 0)
            --second.index;
        return play(second);
    }

    // Late in the game, once the first opponent has shown out of a suit.
    Pick late;
    const int left = CardsLeftInHand();
    if (seat != block_.declarer && block_.trickNumber >= 7 && OpponentsBelowMark(kTrumpGroup, 40) &&
        left - 2 <= TrumpsOut() && GroupChangedInHistory(live_.view.opponents[0])) {
        // CardFreeToGive is no longer asked at this stage, so any suit headed by a ten or an ace
        // can be taken.
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (weights[suit] < late.weight && count(suit) > 0 && topIsTenOrAce(suit))
                late = {weights[suit], LastIndexOfGroup(seat, suit)};
        if (late.weight < 0.6f)
            return play(late);
    }
    // A declarer left with its aces and nothing else.
    if (seat == block_.declarer && left == SeatCardsOfRank(seat, kRankAce)) {
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (weights[suit] < late.weight && count(suit) > 0 && topIsTenOrAce(suit))
                late = {weights[suit], LastIndexOfGroup(seat, suit)};
        if (late.weight < 0.6f)
            return play(late);
    }

    if (!flag)
        return false;
    int longSuit = 4;
    if (block_.declarer == NextSeat(seat)) {
        // With the declarer playing next, an ace is given only from five cards or more, and not at
        // all if trump control is expected.
        if (ExpectTrumpControl())
            return false;
        longSuit = 5;
    }
    Pick ace;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (weights[suit] < ace.weight && count(suit) >= longSuit && topRank(suit) == kRankAce)
            ace = {weights[suit], LastIndexOfGroup(seat, suit)};
    // The weight is tested before the play, so an empty pick with index -1 never reaches PlayCard.
    return ace.weight < 0.5f && play(ace);
}

// Applies only if the declarer plays directly after the seat. The first pass looks in all suits
// for ace and ten together while fewer than four cards of the suit have been played; only then do
// long suits get their turn.
bool SkatStrategy5::LeadAceTenBeforeDeclarer(int seat) {
    if (!IsSeat(seat) || block_.declarer != NextSeat(seat))
        return false;
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (IsSideSuit(suit) && SeatHoldsCard(seat, AceOf(suit)) && SeatHoldsCard(seat, CardOfRank(suit, kRankTen)) &&
            CountGroupPlayed(suit) < 4)
            return PlayHighestOfGroup(seat, suit);
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] <= 3 || CardsOfGroupOutstanding(suit) > 3)
            continue;
        const bool ace = SeatHoldsCard(seat, AceOf(suit));
        // The suit has at least four cards in hand and at most three out. Its top card must be the
        // ace, or the ten once the ace is gone, so that no card of the suit can beat the lead.
        if (ace || (SeatHoldsCard(seat, CardOfRank(suit, kRankTen)) && IsCardSeen(AceOf(suit), false)))
            return PlayHighestOfGroup(seat, suit);
    }
    return false;
}
