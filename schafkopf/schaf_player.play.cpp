// The card choice of a Schafkopf computer seat: a lead, a follow and a
// discard chain for each side of the game, every rule with its reason, and
// the lowest legal card when no rule plays.

#include <algorithm>

#include "doko/program_flags.h"
#include "schafkopf/schaf_player.h"
#include "toolbox/alerts.h"

bool SchafPlayer::PlayIndexChecked(int seat, int index, int reason) {
    if (!HoldsPlayableCard(seat, index) || !CanPlayCard(seat, block_.seats[seat].hand[index]))
        return false;
    return PlayCard(seat, index, reason);
}

bool SchafPlayer::PlayCardChecked(int seat, int card, int reason) {
    if (!CanPlayCard(seat, card))
        return false;
    return PlayCardIfHeld(seat, card, reason);
}

bool SchafPlayer::PlayLastResort(int seat) {
    if (!IsSeat(seat))
        return false;
    const uint8_t* hand = block_.seats[seat].hand;
    int best = -1;
    for (int i = 0; i < kSchafHand; ++i) {
        if (!IsCard(hand[i]) || !CanPlayCard(seat, hand[i]))
            continue;
        if (best < 0 || CardPoints(hand[i]) < CardPoints(hand[best]) ||
            (CardPoints(hand[i]) == CardPoints(hand[best]) && HigherCard(hand[best], hand[i]) == hand[best]))
            best = i;
    }
    if (best < 0)
        return false;
    ++lastResorts;
    // The card the last resort plays is never changed by the choice adjustments.
    const int card = hand[best];
    if (!StrategyCore::PlayCardIfHeld(seat, card, kReasonLastResort))
        return false;
    return true;
}

bool SchafPlayer::SameSide(int a, int b) const {
    return IsSeat(a) && IsSeat(b) && block_.seats[a].party == block_.seats[b].party;
}

// What the seat may know of another seat's party: its own party, a partner
// shown by the called suit, or any seat of a solo.
bool SchafPlayer::PartnerKnown(int seat, int other) const {
    if (!IsSeat(seat) || !IsSeat(other))
        return false;
    if (seat == other)
        return true;
    if (IsSoloGame() || IsSeat(block_.reList[1]))
        return SameSide(seat, other);
    // In a called game with hidden partner: the partner knows the caller, the
    // caller does not know his partner; the others are with each other.
    if (block_.seats[seat].party != 0)
        return !IsDeclarerSeat(seat) && IsDeclarerSeat(other);
    return false;
}

void SchafPlayer::SelectActingSeat(int seat) {
    if (!IsSeat(seat))
        return;
    block_.actingSeat = int16_t(seat);
    live_.proposalMode = 0;
}

void SchafPlayer::PlayComputerCard(int seat) {
    // Only a program that plays Schafkopf lets its computer seats choose.
    if (!SchafkopfRunning() || !IsSeat(seat) || CountHandCards(seat, kSchafHand) == 0)
        return;
    block_.actingSeat = int16_t(seat);
    PrepareSeatView(seat);
    if (!ChooseCard(seat) && !PlayLastResort(seat))
        ReportProgrammingError("Schafkopf card");
}

bool SchafPlayer::ChooseCard(int seat) {
    if (seat == block_.trickLeader)
        return LeadCard(seat);
    if (HoldsLedGroup(seat))
        return FollowCard(seat);
    return DiscardCard(seat);
}

namespace {

// The seat's cards of a group, weakest first.
struct GroupCards {
    int cards[kSchafHand];
    int n = 0;
};

}  // namespace

bool SchafPlayer::LeadCard(int seat) {
    const SeatRecord& record = block_.seats[seat];
    const uint8_t* hand = record.hand;
    const bool nobody = (block_.gameKind & kNobodyPlaysFlag) != 0;
    const int kind = KindOf(block_.gameKind);
    auto cardsOf = [&](int group) {
        GroupCards g;
        for (int i = 0; i < kSchafHand; ++i)
            if (IsCard(hand[i]) && CardGroup(hand[i]) == group)
                g.cards[g.n++] = hand[i];
        std::sort(g.cards, g.cards + g.n, [&](int a, int b) { return HigherCard(a, b) == b && a != b; });
        return g;
    };
    // Without a declarer, and in the beg, the lowest card of the shortest suit gives up the lead.
    if (nobody || (kind == kBeg && IsDeclarerSeat(seat))) {
        int bestCard = kNoCard, bestCount = 99;
        for (int group = 0; group < kGroupCount; ++group) {
            const GroupCards g = cardsOf(group);
            if (g.n > 0 && g.n < bestCount && CardPoints(g.cards[0]) < 10) {
                bestCount = g.n;
                bestCard = g.cards[0];
            }
        }
        return IsCard(bestCard) && PlayCardChecked(seat, bestCard, kReasonGiveUp);
    }
    if (kind == kBeg) {
        // Against the beg: the lowest card of a suit the declarer may still have to win.
        for (int suit = 0; suit < 4; ++suit) {
            const GroupCards g = cardsOf(suit);
            if (g.n > 0 && HoldingMark(block_.reList[0], suit) < 100)
                return PlayCardChecked(seat, g.cards[0], kReasonLowest);
        }
        return false;
    }
    const GroupCards trumps = cardsOf(kTrumpGroup);
    const bool declarerSide = record.party != 0;
    // The declarer's side draws trumps while it holds the top.
    if (declarerSide && trumps.n > 0) {
        const int top = trumps.cards[trumps.n - 1];
        if (IsDeclarerSeat(seat) && (IsSoloGame() || trumps.n >= 4))
            return PlayCardChecked(seat, top, kReasonTopTrump);
        if (!IsDeclarerSeat(seat) && IsCalledGame())
            return PlayCardChecked(seat, top, kReasonShowParty);
    }
    // The other side of a called game looks for the called ace.
    if (!declarerSide && IsCalledGame() && fields.calledSuit >= 0 && !WasClassLedBefore(fields.calledSuit)) {
        const GroupCards called = cardsOf(fields.calledSuit);
        if (called.n > 0)
            return PlayCardChecked(seat, called.cards[0], kReasonLowCalledSuit);
    }
    // A side ace that may still stand.
    for (int suit = 0; suit < 4; ++suit) {
        const GroupCards g = cardsOf(suit);
        if (g.n > 0 && RankCodeOf(g.cards[g.n - 1]) == kRankAce && CountGroupPlayed(suit) < 3 &&
            PlayCardChecked(seat, g.cards[g.n - 1], kReasonHighest))
            return true;
    }
    // Otherwise the lowest card of the shortest side suit, or the lowest trump.
    int bestCard = kNoCard, bestCount = 99;
    for (int suit = 0; suit < 4; ++suit) {
        const GroupCards g = cardsOf(suit);
        if (g.n > 0 && g.n < bestCount && CanPlayCard(seat, g.cards[0])) {
            bestCount = g.n;
            bestCard = g.cards[0];
        }
    }
    if (IsCard(bestCard))
        return PlayCardChecked(seat, bestCard, kReasonLowest);
    return trumps.n > 0 && PlayCardChecked(seat, trumps.cards[0], kReasonUnderplay);
}

bool SchafPlayer::FollowCard(int seat) {
    const uint8_t* hand = block_.seats[seat].hand;
    const int led = LeaderCard();
    const int group = CardGroup(led);
    const int winning = WinningCardSoFar();
    const int winner = TrickWinner(PreviousSeat(seat));
    const bool nobody = (block_.gameKind & kNobodyPlaysFlag) != 0;
    const bool begDeclarer = KindOf(block_.gameKind) == kBeg && IsDeclarerSeat(seat);
    const bool last = TrickPosition(seat) == 4;
    GroupCards g;
    for (int i = 0; i < kSchafHand; ++i)
        if (IsCard(hand[i]) && CardGroup(hand[i]) == group && CanPlayCard(seat, hand[i]))
            g.cards[g.n++] = hand[i];
    if (g.n == 0)
        return false;
    std::sort(g.cards, g.cards + g.n, [&](int a, int b) { return HigherCard(a, b) == b && a != b; });
    // The called ace must go.
    if (IsCalledGame() && fields.calledSuit >= 0 && g.n == 1 && g.cards[0] == AceOf(fields.calledSuit) &&
        group == fields.calledSuit)
        return PlayCardChecked(seat, g.cards[0], kReasonFollowCalledAce);
    // Tricks to avoid: the highest card that still stays under the winning one.
    if (nobody || begDeclarer) {
        for (int i = g.n - 1; i >= 0; --i)
            if (!CardBeats(g.cards[i], winning) || HigherCard(winning, g.cards[i]) == winning)
                return PlayCardChecked(seat, g.cards[i], kReasonKeepsTrick);
        return PlayCardChecked(seat, last ? g.cards[g.n - 1] : g.cards[0], kReasonLowest);
    }
    const bool partnerWins = PartnerKnown(seat, winner);
    if (partnerWins) {
        // Smear the most valuable card the partner's trick can take.
        int best = g.cards[0];
        for (int i = 0; i < g.n; ++i)
            if (CardPoints(g.cards[i]) > CardPoints(best) && (last || !IsTrump(g.cards[i]) || CardPoints(g.cards[i]) < 10))
                best = g.cards[i];
        return PlayCardChecked(seat, best, CardPoints(best) > 0 ? kReasonPointCard : kReasonLowest);
    }
    // Take the trick with the lowest card that beats the winning one.
    for (int i = 0; i < g.n; ++i)
        if (HigherCard(winning, g.cards[i]) == g.cards[i] && g.cards[i] != winning &&
            (last || PointsInTrick(false) + CardPoints(g.cards[i]) >= 4 || !IsTrump(g.cards[i])))
            return PlayCardChecked(seat, g.cards[i], kReasonKeepsTrick);
    return PlayCardChecked(seat, g.cards[0], kReasonLowest);
}

bool SchafPlayer::DiscardCard(int seat) {
    const uint8_t* hand = block_.seats[seat].hand;
    const int winning = WinningCardSoFar();
    const int winner = TrickWinner(PreviousSeat(seat));
    const bool nobody = (block_.gameKind & kNobodyPlaysFlag) != 0;
    const bool begDeclarer = KindOf(block_.gameKind) == kBeg && IsDeclarerSeat(seat);
    int legal[kSchafHand];
    int n = 0;
    for (int i = 0; i < kSchafHand; ++i)
        if (IsCard(hand[i]) && CanPlayCard(seat, hand[i]))
            legal[n++] = hand[i];
    if (n == 0)
        return false;
    auto highestPoints = [&](bool trumps) {
        int best = kNoCard;
        for (int i = 0; i < n; ++i)
            if (IsTrump(legal[i]) == trumps && (best == kNoCard || CardPoints(legal[i]) > CardPoints(best)))
                best = legal[i];
        return best;
    };
    auto lowest = [&](bool trumps) {
        int best = kNoCard;
        for (int i = 0; i < n; ++i)
            if (IsTrump(legal[i]) == trumps &&
                (best == kNoCard || CardPoints(legal[i]) < CardPoints(best) ||
                 (CardPoints(legal[i]) == CardPoints(best) && HigherCard(best, legal[i]) == best)))
                best = legal[i];
        return best;
    };
    if (nobody || begDeclarer) {
        // Away with the cards most likely to win a trick later.
        const int card = highestPoints(false);
        if (IsCard(card))
            return PlayCardChecked(seat, card, kReasonUnlikelyTen);
        return PlayLastResort(seat);
    }
    if (KindOf(block_.gameKind) == kBeg) {
        const int card = highestPoints(false);
        return IsCard(card) && PlayCardChecked(seat, card, kReasonPointCard);
    }
    if (PartnerKnown(seat, winner)) {
        const int card = highestPoints(false);
        if (IsCard(card) && CardPoints(card) > 0)
            return PlayCardChecked(seat, card, kReasonPointCard);
    } else {
        // Trump it with the lowest trump that wins.
        int best = kNoCard;
        for (int i = 0; i < n; ++i)
            if (IsTrump(legal[i]) && HigherCard(winning, legal[i]) == legal[i] && legal[i] != winning &&
                (best == kNoCard || HigherCard(best, legal[i]) == best))
                best = legal[i];
        if (IsCard(best) && (PointsInTrick(false) >= 3 || TrickPosition(seat) == 4))
            return PlayCardChecked(seat, best, kReasonSacrifice);
    }
    const int card = lowest(false);
    if (IsCard(card))
        return PlayCardChecked(seat, card, kReasonLowest);
    const int trump = lowest(true);
    return IsCard(trump) && PlayCardChecked(seat, trump, kReasonUnderplay);
}

void SchafPlayer::ApplyQueenConvention(int seat, int& index, int& reason) {
    // Only in the partner-cards game with the club queen as a partner card,
    // and only when the card one place up may be played as well.
    if (!IsCalledGame() || fields.calledSuit != -1 || !IsSeat(seat))
        return;
    if (PartnerCard(1) != kClubQueen && PartnerCard(2) != kClubQueen)
        return;
    const int other = PartnerCard(1) == kClubQueen ? PartnerCard(2) : PartnerCard(1);
    const int test = other == kSpadeQueen ? kHeartQueen : kSpadeQueen;
    const uint8_t* hand = block_.seats[seat].hand;
    if (index < 0 || index + 1 >= kSchafHand || hand[index] != test || IsSeat(block_.reList[1]) ||
        !SeatHoldsCard(seat, kClubQueen))
        return;
    if (!CanPlayCard(seat, hand[index + 1]))
        return;
    ++index;
    reason = kReasonShowParty;
}

int SchafPlayer::SwapEquivalentCard(int seat, int card, int winningCard) {
    if (!IsSeat(seat) || !IsTrump(card) || !IsTrump(winningCard) || HigherCard(card, winningCard) != winningCard)
        return -1;
    // The next trump above, when everything between has been played and it wins the trick.
    const uint8_t* hand = block_.seats[seat].hand;
    int next = kNoCard;
    for (int i = 0; i < kSchafHand; ++i)
        if (IsCard(hand[i]) && IsTrump(hand[i]) && HigherCard(card, hand[i]) == hand[i] && hand[i] != card &&
            (next == kNoCard || HigherCard(next, hand[i]) == next))
            next = hand[i];
    if (!IsCard(next) || HighestUnplayedOfGroup(NextLowerCard(next)) != card ||
        HigherCard(winningCard, next) != next || CardPoints(card) < CardPoints(next) - 1 || !CanPlayCard(seat, next))
        return -1;
    return next;
}

int SchafPlayer::OverrideChosenCard(int seat, int card, int& index, int) {
    if (!IsSeat(seat) || seat == block_.trickLeader || Variant() == kSchafCalledAce || fields.calledSuit < 0 ||
        !IsDeclarerSeat(seat) || SuitOf(card) != fields.calledSuit || CardGroup(card) != fields.calledSuit ||
        WasClassLedBefore(fields.calledSuit) || IsSoloGame() || block_.seats[seat].groupCounts[fields.calledSuit] > 1 ||
        HoldsLedGroup(seat))
        return -1;
    // The caller keeps his only card of the called suit: the lowest legal other card instead.
    const uint8_t* hand = block_.seats[seat].hand;
    for (int i = 0; i < kSchafHand; ++i)
        if (IsCard(hand[i]) && hand[i] != card && CanPlayCard(seat, hand[i])) {
            index = i;
            return hand[i];
        }
    return -1;
}
