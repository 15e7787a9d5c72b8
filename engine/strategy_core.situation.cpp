// Trick-situation tests and holding estimates: the questions the card-choice
// rules ask about the trick in progress and about the other seats' groups,
// answered from the seat view and the seat knowledge. None plays a card.

#include <algorithm>
#include <cstdlib>

#include "engine/strategy_core.h"
#include "engine/styles.h"

namespace {
constexpr int kMayHold = 35;  // a holding mark below this counts as may hold
}

// The style passed on is the acting seat's own, even where the value describes another seat, so
// one holding mark can be judged differently depending on who is to play.
bool StrategyCore::Below(float value, int a, int b, int c, int d) const {
    return ProbabilityBelowThreshold(SeatStyle(block_.actingSeat), value, a, b, c, d);
}

bool StrategyCore::Above(float value, int a, int b, int c, int d) const {
    return ProbabilityAboveThreshold(SeatStyle(block_.actingSeat), value, a, b, c, d);
}

// Unfilled entries of the view hold kNoSeat, so the IsSeat test comes first; without it a query
// for kNoSeat would match an empty entry.
bool StrategyCore::IsViewPartner(int seat) const {
    return IsSeat(seat) && (live_.view.partners[0] == seat || live_.view.partners[1] == seat);
}

// A seat can be in neither list while the parties are unclear, so "not a partner" does not mean
// "opponent". Callers that must be cautious test both.
bool StrategyCore::IsViewOpponent(int seat) const {
    const int16_t* opponents = live_.view.opponents;
    return IsSeat(seat) && std::find(opponents, opponents + 3, int16_t(seat)) != opponents + 3;
}

// Reads the seat's actual hand. Trumps are compared through StrongerTrump because their order does
// not follow the card codes; within a side group the higher code is the higher card. An empty
// group or an invalid seat gives kNoCard.
int StrategyCore::TopCardOfSeat(int seat, int group) const {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount || block_.seats[seat].groupCounts[group] == 0)
        return kNoCard;
    const SeatRecord& record = block_.seats[seat];
    if (group == kTrumpGroup) {
        int best = kNoCard;
        for (uint8_t card : record.hand)
            if (IsCard(card) && IsTrump(card))
                best = best == kNoCard ? card : StrongerTrump(best, card);
        return best;
    }
    int best = kNoCard;
    for (uint8_t card : record.hand)
        if (IsCard(card) && CardGroup(card) == group)
            best = std::max<int>(best, card);
    return best;
}

int StrategyCore::StrongerTrump(int a, int b) const {
    // The sow and the super sow rank above everything once announced.
    if (SauAnnounced()) {
        const int superSow = SupersauAnnounced() ? SuperSowCard() : kNoCard;
        // The order of this list is the ranking: the super sow is tried before the diamond ace.
        // With both announced, a = diamond ace and b = super sow returns b on the first pass. With
        // only the sow announced the first entry is kNoCard and is skipped.
        for (int special : {superSow, int(kDiamondAce)}) {
            if (special == kNoCard)
                continue;
            if (a == special)
                return a;
            if (b == special)
                return b;
        }
    }
    return HigherCard(a, b);
}

// A strict test: two copies of one card do not beat each other, nor do side cards of different
// groups. A false answer therefore does not mean that the other card wins.
bool StrategyCore::Beats(int card, int other) const {
    if (!IsCard(card) || !IsCard(other) || card == other)
        return false;
    if (IsTrump(card) || IsTrump(other))
        return IsTrump(card) && (!IsTrump(other) || StrongerTrump(other, card) == card);
    return CardGroup(card) == CardGroup(other) && card > other;
}

// ---- Trick-situation tests ----

bool StrategyCore::PartnerWinsTrickSoFar() const {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting))
        return false;
    // In this state both partner tests answer true for the declarer, although no partner need be
    // in the view. MayWinTrick checks the same state itself, before it relies on them.
    if (acting == block_.declarer && IsMarriageUnclarified())
        return true;
    // For the leader the previous seat is the one that will play last, so asking for the winner up
    // to that seat would make no sense.
    if (acting == block_.trickLeader)
        return false;
    return IsViewPartner(TrickWinner(PreviousSeat(acting)));
}

bool StrategyCore::PartnerCardWinning() const {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting))
        return false;
    if (acting == block_.declarer && IsMarriageUnclarified())
        return true;
    const int winning = WinningCardSoFar();
    int copies = 0;
    // Walks the cards played so far in playing order. The count includes the partner's own card,
    // so at the first partner match 1 means that no earlier seat played the same card, and 2 means
    // that one did.
    for (int seat = block_.trickLeader; IsSeat(seat) && seat != acting; seat = NextSeat(seat)) {
        if (block_.trickCards[seat] != winning)
            continue;
        ++copies;
        if (!IsViewPartner(seat))
            continue;
        if (TrickPosition(acting) == PlayerCount())
            return copies == 1;
        if (HigherCardsOut(acting, winning) != 0)
            return false;
        // For two equal cards the earlier one normally wins. The heart ten turns this round when
        // the second one is high: a partner's first copy can still be overtaken, while a partner's
        // second copy has already taken the first.
        if (winning == kHeartTen && HeartTenIsTrump(block_.trumpSuit, block_.gameKind))
            return copies == 1 ? !SecondHeartTenHigh() : SecondHeartTenHigh();
        return copies == 1;
    }
    return false;
}

// Positions count from 1, so a position equal to the player count is the last place, with nobody
// behind. While no opponent is known at all, the answer is a cautious true.
bool StrategyCore::OpponentPlaysAfter() const {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting) || TrickPosition(acting) == PlayerCount())
        return false;
    if (live_.view.opponents[0] == kNoSeat)
        return true;
    bool allPartners = true;
    for (int seat = NextSeat(acting); seat != block_.trickLeader; seat = NextSeat(seat)) {
        if (IsViewOpponent(seat))
            return true;
        allPartners &= IsViewPartner(seat);
    }
    if (allPartners)
        return false;
    // Reached when no known opponent sits behind but at least one seat there is in neither list.
    // That seat counts as an opponent for the second place, or while fewer than two opponents are
    // known.
    return TrickPosition(acting) == 2 || live_.view.opponents[1] == kNoSeat;
}

// Works through the place in the trick: leader and last seat are settled at once, the second place
// weighs the marks of the seats behind, and the third place weighs the next seat and the higher
// cards out. The order of the tests matters, since later ones rely on the earlier exits.
bool StrategyCore::MayWinTrick(int card) {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting))
        return false;
    if (acting == block_.declarer && IsMarriageUnclarified())
        return false;
    if (acting == block_.trickLeader)
        return true;
    int position = TrickPosition(acting);
    if (position == PlayerCount())
        return false;
    if (position == 1)
        return true;
    // Of three seats the middle one is judged as the third of four: one seat
    // behind it, which plays last.
    if (PlayerCount() == 3)
        ++position;
    const bool partnerWins = PartnerWinsTrickSoFar();
    int group = CardGroup(card);
    if (group < 0)
        return false;
    const SeatView& view = live_.view;
    if (position == 2) {
        if (view.partners[1] != kNoSeat && ActingStyleAbove15() && PreviousSeat(acting) == block_.declarer)
            return false;
        if (group != kTrumpGroup && partnerWins && PartnerCardWinning()) {
            // A high holding mark speaks against the seat still having the group. This looks for
            // an opponent behind who is probably short of the card's group but not clearly out of
            // trumps, such as marks of 40 and 50.
            for (int seat = NextSeat(acting); seat != block_.trickLeader; seat = NextSeat(seat))
                if (IsViewOpponent(seat) && HoldingMark(seat, group) > 30 && HoldingMark(seat, kTrumpGroup) < 75)
                    return true;
            if (CardsOfGroupOutstanding(group) > 0)
                return false;
            if (SeatStyle(acting) <= 15 && PlayerCount() == 4)
                return false;
            for (int seat = NextSeat(acting); seat != block_.trickLeader; seat = NextSeat(seat))
                if (IsViewOpponent(seat) && HoldingMark(seat, kTrumpGroup) <= 34)
                    return true;
            return false;
        }
        const int partner = view.partners[0];
        if (NextSeat(acting) != partner)
            return true;
        const int after = NextSeat(partner);
        // False only when three things come together: the seat after the partner probably still
        // has the group, the partner probably lacks it, and the partner probably has trumps. The
        // partner could then trump in.
        return !(Below(HoldingMark(after, group), 25, 20, 20, 15) && Above(HoldingMark(partner, group), 70, 80, 80, 85) &&
                 Below(HoldingMark(partner, kTrumpGroup), 25, 20, 20, 15));
    }
    if (PartnerPlaysLater())
        return false;
    const int next = NextSeat(acting);
    const int lead = LeaderCard();
    // When a trump is considered on a side lead that the partner is already winning, the led card
    // takes its place. Card and group must change together and before the count of higher cards,
    // so that all later tests speak of the led group.
    if (group == kTrumpGroup && group != CardGroup(lead) && partnerWins) {
        card = lead;
        group = CardGroup(card);
    }
    const int higher = HigherCardsOut(acting, card);
    if (higher == 0 && !partnerWins)
        return true;
    if (HoldingMark(next, group) > 20) {
        if (IsTrump(card))
            return false;
        // A Skat suit game has trumps enough for a seat that has shown few.
        if (IsSkatFamilyGame(1) &&
            ((block_.playedByGroup[next][kTrumpGroup] < 4 && HoldingMark(next, kTrumpGroup) < 95) ||
             (ActingStyleAbove15() && KnownGroupCount(next, kTrumpGroup) > 0)))
            return true;
        return MayStillTrumpBelow51(next);
    }
    if (group == kTrumpGroup) {
        if (PointsInTrick(true) < ScaleThreshold(14))
            return true;
        int level, kindCode;
        LastAnnouncement(next, level, kindCode);
        const int e = kindCode != -1 && kindCode != 10 ? 1 : 0;
        // The limit is 2 for a Re seat and 1 for the others, raised by one if the next seat's last
        // announcement has a kind other than -1 or 10. A Re seat facing such an announcement thus
        // needs at least 4 higher cards out.
        return higher > (SeatIsRe(acting) ? 2 : 1) + e;
    }
    const int out = CardsOfGroupOutstanding(group);
    if (partnerWins)
        return higher > 0 || out < 2;
    // From here the partner is not winning and the card is a side card. The question is passed on
    // to a trump, either the highest in the trick or the lowest of the game. The recursion goes
    // one level deep, because a trump is settled by the branches above.
    int trumpInTrick = kNoCard;
    if (!HighestTrumpInTrick(trumpInTrick)) {
        if (out > 0)
            return true;
        const int lowest = LowestTrump(block_.trumpSuit, block_.gameKind);
        return IsCard(lowest) && MayWinTrick(lowest);
    }
    return MayWinTrick(trumpInTrick);
}

// Needs at least two trumps out: a mark of 50 with 2 out passes, while a mark of 51 or a single
// trump out does not.
bool StrategyCore::MayStillTrumpBelow51(int seat) const {
    return GameHasTrumps() && HoldingMark(seat, kTrumpGroup) < 51 && CardsOfGroupOutstanding(kTrumpGroup) > 1;
}

bool StrategyCore::TopCardOfGroupWins(int group) const {
    const int acting = block_.actingSeat;
    const int top = TopCardOfSeat(acting, group);
    if (!IsCard(top) || HigherCardsOut(acting, top) != 0)
        return false;
    if (acting == block_.trickLeader)
        return true;
    // No higher card being out is not enough for a seat that follows. A trump must also beat the
    // best card of the led group, and a card of the led group must be strictly higher than it, so
    // an equal copy fails.
    const int best = HighestOfLedGroup();
    if (group == kTrumpGroup)
        return !IsCard(best) || Beats(top, best);
    if (group == CardGroup(LeaderCard()))
        return top > best;
    return true;
}

// Takes the lowest held card that still beats the given one and asks whether that card stands.
// Holding the top card does not help if a weaker card that also beats it has something higher out.
bool StrategyCore::HoldsTopCardAbove(int group, int card) const {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting))
        return false;
    int lowest = kNoCard;
    for (uint8_t held : block_.seats[acting].hand) {
        if (!IsCard(held) || CardGroup(held) != group || !Beats(held, card))
            continue;
        if (lowest == kNoCard || Beats(lowest, held))
            lowest = held;
    }
    return IsCard(lowest) && HigherCardsOut(acting, lowest) == 0;
}

// Compares the trumps held with the cards left, so a single side card makes this false.
bool StrategyCore::HasEnoughTrumps() const {
    const int acting = block_.actingSeat;
    return IsSeat(acting) && block_.seats[acting].groupCounts[kTrumpGroup] >= CardsLeftInHand();
}

// Two stages: the holding marks give a first answer, then seats with a style above 5 check it
// against the cards still out and the known counts. A first answer of false is final for all
// styles.
bool StrategyCore::SeatsBehindHoldGroup(int group) {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting) || group < 0 || group >= kGroupCount)
        return false;
    bool answer;
    bool opponentBehind = false;
    if (group == kTrumpGroup) {
        int bound = 15;
        if (acting != block_.trickLeader && !IsSoloGame()) {
            const bool low = PointsInTrick(true) < 11;
            // A higher bound lets more seats count as holding trumps. With 12 points in the trick
            // and extras the bound is 33, so a mark of 30 counts; with 5 points and no extras it
            // is 15 and the same mark does not.
            bound = CurrentTrickExtras() != 0 ? (low ? 25 : 33) : (low ? 15 : 23);
        }
        answer = false;
        for (int seat = NextSeat(acting); seat != block_.trickLeader; seat = NextSeat(seat)) {
            const bool opponent = IsViewOpponent(seat);
            if ((opponent || !IsViewPartner(seat)) && std::abs(HoldingMark(seat, kTrumpGroup)) < bound)
                answer = true;
            opponentBehind |= opponent;
        }
    } else {
        // The side groups reverse the trump test: there one possible holder was enough, here every
        // known opponent behind must have a mark under 15. With no opponent behind the first
        // answer stays true.
        answer = true;
        for (int seat = NextSeat(acting); seat != block_.trickLeader; seat = NextSeat(seat)) {
            if (!IsViewOpponent(seat))
                continue;
            opponentBehind = true;
            if (std::abs(HoldingMark(seat, group)) >= 15)
                answer = false;
        }
    }
    if (!answer || SeatStyle(acting) <= 5)
        return answer;
    const int out = CardsOfGroupOutstanding(group);
    if (out <= 0)
        return false;
    // The number of seats still to play. In second place of four it is 2; when counted, 2 cards
    // out are then usually too few, while 3 leave the question to the tests below.
    const int behind = PlayerCount() - TrickPosition(acting);
    // The sister games count the seats behind against the trumps out only
    // for a seat of the playing party.
    const bool counted = group != kTrumpGroup || GameFamily() == 1 || SeatIsRe(acting);
    if (counted) {
        if (IsSkatFamilyGame(2) || IsSkatFamilyGame(0x400)) {
            // Jacks alone are trumps: with the declarer short of the group
            // (in Ramsch there is none), a partner without it leaves the
            // cards out to the seats behind.
            const int declarer = block_.declarer;
            const int declarerHolds = IsSeat(declarer) ? block_.seats[declarer].groupCounts[group] : 0;
            if ((acting == declarer || declarerHolds <= 1) &&
                (group != kTrumpGroup || acting != block_.trickLeader)) {
                const int partner = live_.view.partners[0];
                if (!IsSeat(partner) || SeatMayHoldGroup(partner, group)) {
                    if (behind >= out)
                        return false;
                } else if (out >= 2) {
                    return true;
                }
            }
        } else if (GameFamily() == 0) {
            if (group != kTrumpGroup && out == behind) {
                const int trumpsOut = CardsOfGroupOutstanding(kTrumpGroup);
                // As many cards are out as seats are behind, so the own trumps decide. Half of the
                // trumps out, rounded up, is taken off: 3 held against 5 out gives 0 and returns
                // true, while 4 held gives 1 and falls through to false.
                if (block_.seats[acting].groupCounts[kTrumpGroup] - (trumpsOut + 1) / 2 <= 0)
                    return true;
            }
            if (behind >= out)
                return false;
        } else if (behind >= out) {
            return false;
        }
    }
    if (ArePartiesKnown()) {
        if (!opponentBehind)
            return false;
        for (int16_t opponent : live_.view.opponents) {
            // Opponents who have already played to this trick cannot affect it any more. An
            // unknown count is negative and so differs from 0, which makes such an opponent count
            // as a possible holder.
            if (!IsSeat(opponent) || block_.trickCards[opponent] != 0)
                continue;
            if (KnownGroupCount(opponent, group) != 0)
                return true;
        }
        return false;
    }
    // A trump question that skipped the counting above still needs more trumps out than seats
    // behind.
    return counted || behind < out;
}

// Only an unseen heart ten under the rule that the second one is high can give false. Then it
// depends on whether a seat behind that is not a partner could hold the other copy.
bool StrategyCore::HeartTenIsSafe(int seat, int card) const {
    if (card != kHeartTen || !SecondHeartTenHigh() || IsCardSeen(kHeartTen, false))
        return true;
    if (TrickPosition(seat) == PlayerCount() || HeartTensHeld(seat) == 2)
        return true;
    for (int other = NextSeat(seat); other != block_.trickLeader && other != seat; other = NextSeat(other)) {
        if (IsViewPartner(other))
            continue;
        const int special = HighestPossibleCard(other, kTrumpGroup);
        // A result of kNoCard is treated like a possible heart ten, so doubt counts against the
        // card.
        if (special == kHeartTen || special == kNoCard)
            return false;
    }
    return true;
}

// False needs all of these: the chosen trump stands, the next lower one does not, and an opponent
// who may have trumps could hold one that beats the lower. Each early exit drops one of these
// conditions and returns true.
bool StrategyCore::TrumpChoiceIsSafe(int seat, int group, int firstIndex, int offset) {
    if (block_.trickNumber <= 3)
        return true;
    if (!IsSeat(seat) || group != kTrumpGroup || offset <= 0 || block_.seats[seat].groupCounts[kTrumpGroup] <= 1)
        return true;
    const int index = firstIndex + offset;
    if (index < 0 || index >= kHandPlaces)
        return true;
    const int card = block_.seats[seat].hand[index];
    if (!IsCard(card) || HigherCardsOut(seat, card) != 0)
        return true;
    // The next lower trump of the seat.
    int lower = kNoCard;
    // Relies on the trumps lying in the hand from weak to strong. Places without a card are passed
    // over, so the next lower trump need not be in the neighbouring place.
    for (int i = index - 1; i >= firstIndex && i >= 0; --i) {
        if (IsCard(block_.seats[seat].hand[i]) && IsTrump(block_.seats[seat].hand[i])) {
            lower = block_.seats[seat].hand[i];
            break;
        }
    }
    if (!IsCard(lower) || HigherCardsOut(seat, lower) == 0)
        return true;
    for (int16_t opponent : live_.view.opponents) {
        if (!IsSeat(opponent) || EstimateGroupCountHigh(opponent, kTrumpGroup) <= 0)
            continue;
        const int special = HighestPossibleCard(opponent, kTrumpGroup);
        if (IsCard(special) && Beats(special, lower))
            return false;
    }
    return true;
}

bool StrategyCore::GroupChangedInHistory(int seat) const {
    if (!IsSeat(seat))
        return false;
    // The trick in progress is left out: at trick number 5 the records 0 to 3 are read. The cap
    // keeps the index inside the record after the last trick.
    const int completed = std::min<int>(block_.trickNumber - 1, kTrickCount);
    for (int t = 0; t < completed; ++t) {
        const TrickRecord& trick = block_.tricks[t];
        const int own = CardGroup(trick.cards[seat]);
        for (int other = 0; other < kSeatCount; ++other)
            if (other != seat && IsCard(trick.cards[other]) && CardGroup(trick.cards[other]) != own)
                return true;
    }
    return false;
}

bool StrategyCore::HasOnlyLowSideCards(int seat) const {
    if (!IsSeat(seat) || IsSoloGame())
        return false;
    // Keeps a hand without side cards apart from one with low side cards; the former gives false.
    bool any = false;
    for (uint8_t card : block_.seats[seat].hand) {
        if (!IsCard(card) || IsTrump(card))
            continue;
        any = true;
        // A card worth 10 or more, such as a ten or an ace, is enough to fail.
        if (CardPoints(card) > 9)
            return false;
    }
    return any;
}

bool StrategyCore::PartyAnnouncedMid(int seat) const {
    const int level = PartyAnnouncementLevel(SeatIsRe(seat));
    return SeatStyle(seat) > 15 && level >= kNo90 && level <= kSchwarz;
}

bool StrategyCore::HoldsTrumpSuitAceOrTen() const {
    const int acting = block_.actingSeat;
    const int suit = block_.trumpSuit;
    const bool suited = GameFamily() == 0 ? IsSkatFamilyGame(1) : KindHasTrumpSuit(block_.gameKind);
    // IsSeat serves here as a range check on the suit, which relies on suits and seats sharing the
    // same range. It must come before the suit is used to read the rank masks.
    if (!IsSeat(acting) || !IsSeat(suit) || !suited)
        return false;
    const SeatRecord& record = block_.seats[acting];
    return CopiesInMask(record.rankMasks[RecordRankIndex(kRankAce)], suit) > 0 ||
           CopiesInMask(record.rankMasks[RecordRankIndex(kRankTen)], suit) > 0;
}

// ---- Holding estimates ----

bool StrategyCore::SpecialCardBeats(int special, int card, int group) const {
    if (!IsCard(special))
        return false;
    return group == kTrumpGroup ? Beats(special, card) : special > card;
}

// Goes down from the seat's highest card of the group and counts those expected to stand, stopping
// once an opponent could hold something better. EstimateTrumpBalance takes its standing trumps
// from here.
int StrategyCore::CountTopCards(int seat, int group) {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return 0;
    const int tolerance = std::max<int>(0, live_.view.partnerSignalDepth);
    const SeatRecord& record = block_.seats[seat];
    const int first = FirstIndexOfGroup(seat, group);
    const int last = LastIndexOfGroup(seat, group);
    int n = 0;
    // The heart ten is at risk only while the other copy is unaccounted for. Seen copies plus
    // those in the seat's own hand make 2 when both are known, and the risk is gone.
    const bool heartTenRiskRule = SecondHeartTenHigh() && HeartTenIsTrump(block_.trumpSuit, block_.gameKind) &&
                                  TrickPosition(seat) != PlayerCount() &&
                                  CopiesInMask(block_.seenMasks[kRankTen], kHearts) + HeartTensHeld(seat) < 2;
    for (int i = last; i >= first && i >= 0; --i) {
        const int card = record.hand[i];
        if (!IsCard(card))
            continue;
        const bool risk = card == kHeartTen && heartTenRiskRule;
        // The tolerance lets cards count that have a few higher ones out: with a signal depth of
        // 1, a card with one higher card out still counts.
        if (!risk && HigherCardsOut(seat, card) <= tolerance) {
            ++n;
            continue;
        }
        if (live_.view.opponents[0] == kNoSeat)
            break;
        bool ends = false;
        for (int16_t opponent : live_.view.opponents) {
            if (!IsSeat(opponent))
                continue;
            const int high = EstimateGroupCountHigh(opponent, group);
            // A negative estimate ends the count, whereas an opponent with an estimate of 0 cannot
            // hold the group and is passed over.
            if (high < 0) {
                ends = true;
                break;
            }
            if (high == 0)
                continue;
            const int special = HighestPossibleCard(opponent, group);
            if (SpecialCardBeats(special, card, group) || (risk && special == kHeartTen)) {
                ends = true;
                break;
            }
        }
        if (ends)
            break;
        const int partner = live_.view.partners[0];
        // No opponent can beat the card, so the higher ones must lie elsewhere. It counts if the
        // seat is known to play alone or the partner may have the group; otherwise it is left out,
        // but the walk goes on to the lower cards.
        if ((partner == kNoSeat && ArePartiesKnown()) ||
            (IsSeat(partner) && EstimateGroupCountHigh(partner, group) > 0))
            ++n;
    }
    // A fallback only for a count of zero, so that the announced sows are not counted twice. The
    // diamond ace is left out if another seat announced the super sow, which ranks above it.
    if (n == 0 && group == kTrumpGroup) {
        const int superSow = SuperSowCard();
        if (seat == live_.supersauSeat && superSow != kNoCard)
            n += int(std::count(std::begin(record.hand), std::end(record.hand), uint8_t(superSow)));
        if (seat == live_.sauSeat && (!SupersauAnnounced() || seat == live_.supersauSeat))
            n += int(std::count(std::begin(record.hand), std::end(record.hand), uint8_t(kDiamondAce)));
    }
    return n;
}

// For trumps one possible holder outside the own party is enough; for a side group every known
// opponent must be under the bound. Styles above 5 then check the known voids, where an unknown
// count does not pass for a void.
bool StrategyCore::OpponentsBelowMark(int group, int bound) const {
    const int acting = block_.actingSeat;
    bool answer;
    if (group == kTrumpGroup) {
        answer = false;
        for (int seat = 0; seat < kSeatCount; ++seat)
            if (seat != acting && !IsViewPartner(seat) && std::abs(HoldingMark(seat, kTrumpGroup)) < bound)
                answer = true;
    } else {
        answer = true;
        for (int16_t opponent : live_.view.opponents)
            if (IsSeat(opponent) && std::abs(HoldingMark(opponent, group)) >= bound)
                answer = false;
    }
    if (SeatStyle(acting) <= 5 || !answer)
        return answer;
    int known = 0, voids = 0;
    for (int16_t opponent : live_.view.opponents) {
        if (!IsSeat(opponent))
            continue;
        ++known;
        // Adds 1 for a count known to be 0. For trumps the answer fails only if all known
        // opponents are void, for a side group already if one is.
        voids += KnownGroupCount(opponent, group) == 0;
    }
    if (group == kTrumpGroup)
        return known == 0 || voids < known;
    return voids == 0;
}

// The return value tells whether every known opponent may hold the group, and is true if none is
// known. Holders is -1 while the parties are unknown, so callers must not use it as a count
// without checking.
bool StrategyCore::CountHoldersOfGroup(int& holders, bool& anyOpponent, int group) {
    if (!ArePartiesKnown()) {
        holders = -1;
        anyOpponent = true;
        return false;
    }
    const int acting = block_.actingSeat;
    holders = IsSeat(acting) && block_.seats[acting].groupCounts[group] > 0 ? 1 : 0;
    for (int seat = 0; seat < kSeatCount; ++seat)
        if (seat != acting && SeatMayHoldGroup(seat, group))
            ++holders;
    anyOpponent = false;
    bool every = true;
    for (int16_t opponent : live_.view.opponents) {
        if (!IsSeat(opponent))
            continue;
        const bool may = SeatMayHoldGroup(opponent, group);
        anyOpponent |= may;
        every &= may;
    }
    return every;
}

// Only styles from 11 upwards notice that no card of the group is out. Below that the mark alone
// decides, even when the group is exhausted.
bool StrategyCore::SeatMayHoldGroup(int seat, int group) const {
    if (SeatStyle(block_.actingSeat) < 11 || CardsOfGroupOutstanding(group) > 0)
        return HoldingMark(seat, group) < kMayHold;
    return false;
}

// Judges by the style of the given seat, not the acting one. Count receives the size of the
// opposing party, so the caller can compare it with the number of likely voids returned.
int StrategyCore::CountLikelyVoidOpponents(int seat, int group, int& count) const {
    count = live_.view.opponentCount;
    int likely = 0;
    for (int16_t opponent : live_.view.opponents)
        if (IsSeat(opponent) &&
            ProbabilityAboveThreshold(SeatStyle(seat), HoldingMark(opponent, group), 45, 50, 55, 65))
            ++likely;
    return likely;
}

// Concerns a group of at least two cards whose top card does not stand. Trumps are looked at
// first, because without the danger of a ruff the length of the group no longer matters.
bool StrategyCore::GroupHighCardPlan(int group) const {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting) || block_.seats[acting].groupCounts[group] <= 1)
        return false;
    if (HigherCardsOut(acting, TopCardOfSeat(acting, group)) == 0)
        return false;
    if (CardsOfGroupOutstanding(kTrumpGroup) == 0)
        return true;
    int known = 0, outOfTrumps = 0, wouldRuff = 0;
    for (int16_t opponent : live_.view.opponents) {
        if (!IsSeat(opponent))
            continue;
        ++known;
        outOfTrumps += Above(HoldingMark(opponent, kTrumpGroup), 40, 50, 60, 70);
        wouldRuff += Above(HoldingMark(opponent, group), 40, 50, 60, 70) && HoldingMark(opponent, kTrumpGroup) < 20;
    }
    if (known > 0 && outOfTrumps == known)
        return true;
    if (known > 0 && wouldRuff == known)
        return false;
    // Amounts to cards out plus position being above 8: the leader needs 8 cards of the group out,
    // the third seat 6.
    return CardsOfGroupOutstanding(group) + TrickPosition(acting) - 4 > 4;
}

bool StrategyCore::PlanTrumpPlay(bool flag, int group) {
    const int acting = block_.actingSeat;
    if (group != kTrumpGroup || !IsSeat(acting))
        return false;
    const SeatRecord& record = block_.seats[acting];
    int standing = record.suitSummary[kStanding];
    const int partner = live_.view.partners[0];
    // In the second half of the hand the stored summary gives way to a fresh count; with 12 cards
    // that is from trick 7 on. The extra value is not used here.
    if (ActingStyleAbove5() && IsSeat(partner) && CardsPerHand() / 2 < block_.trickNumber) {
        int extra = 0;
        EstimateTrumpBalance(acting, partner, standing, extra);
    }
    const int out = CardsOfGroupOutstanding(kTrumpGroup);
    if (standing >= 1) {
        if (out < standing)
            return true;
        if (live_.view.opponents[0] == kNoSeat)
            return false;
        int others = 0, opponents = 0, opponentCount = 0;
        bool allOpponentsMay = true;
        for (int seat = 0; seat < kSeatCount; ++seat)
            if (seat != acting && SeatMayHoldGroup(seat, kTrumpGroup))
                ++others;
        for (int16_t opponent : live_.view.opponents) {
            if (!IsSeat(opponent))
                continue;
            ++opponentCount;
            const bool may = SeatMayHoldGroup(opponent, kTrumpGroup);
            opponents += may;
            allOpponentsMay &= may;
        }
        // The chance stays at 100 if no other seat may hold trumps. With one possible holder who
        // is an opponent, all trumps out lie in that hand, so 3 standing against 4 out gives 0.
        // Two or three holders use the split tables.
        float chance = 100.0f;
        if (others == 1) {
            if (opponents == 0)
                chance = 100.0f;
            else if ((!IsSoloGame() || acting == block_.declarer) && opponents != 1)
                chance = out == standing || standing == record.groupCounts[kTrumpGroup] ? 100.0f : 0.0f;
            else
                chance = standing < out ? 0.0f : 100.0f;
        } else if (others == 2) {
            chance = SplitProbability2(std::min(out, 24), standing);
        } else if (others == 3) {
            chance = SplitProbability3(std::min(out, 26), standing);
        }
        if (standing >= 2 && record.suitSummary[kLeadStanding] >= standing + 2)
            chance += 15.0f;
        // If every known opponent may still have trumps the plan needs a better chance, so the
        // stricter row of thresholds applies.
        return allOpponentsMay && opponentCount > 0 ? Above(chance, 65, 70, 70, 75) : Above(chance, 55, 60, 60, 65);
    }
    if (!flag || !ActingStyleAbove5() || live_.view.opponents[0] == kNoSeat)
        return false;
    int count = -1;
    for (int16_t member : live_.view.partners) {
        if (!IsSeat(member))
            continue;
        int known = KnownGroupCount(member, kTrumpGroup);
        if (known < 0) {
            const int low = EstimateGroupCountLow(member, kTrumpGroup);
            // An unknown count is put at a third of the way from the low to the high estimate: 1
            // and 7 give 3. The longest partner counts, not the sum of both.
            known = low + (EstimateGroupCountHigh(member, kTrumpGroup) - low) / 3;
        }
        count = std::max(count, known);
    }
    // At least 1, so that the division below cannot be by zero.
    const int opponents = std::max<int>(1, live_.view.opponentCount);
    // The partner must hold more than an opponent's average share of the rest. With 9 out and 2
    // opponents, 4 held leaves 5 / 2 = 2 and passes, while 3 held leaves 3 and does not. Without a
    // known partner count stays -1 and the answer is false.
    return count >= 0 && count > (out - count) / opponents;
}

// Standing is set before any exit, so it can be used even when the rest gives up. Extra estimates
// what the other seat adds to it and stays 0 for an invalid seat or a style of 5 or below.
void StrategyCore::EstimateTrumpBalance(int seat, int other, int& standing, int& extra) {
    standing = CountTopCards(seat, kTrumpGroup);
    extra = 0;
    if (!IsSeat(seat) || !IsSeat(other))
        return;
    const bool strong = ActingStyleAbove5();
    if (!ArePartiesKnown()) {
        if (!strong || IsSoloGame())
            return;
        const int superSow = SuperSowCard();
        if (SupersauAnnounced() && superSow != kNoCard) {
            // Unseen copies are credited to the other seat if it made the announcement. If someone
            // else did and a copy is still unseen, a higher trump lies elsewhere and the estimate
            // stops.
            const int unseen = 2 - CopiesInMask(block_.seenMasks[RankCodeOf(superSow)], SuitOf(superSow));
            if (live_.supersauSeat == other)
                extra += unseen;
            else if (unseen > 0)
                return;
        }
        if (SauAnnounced()) {
            const int unseen = 2 - CopiesInMask(block_.seenMasks[kRankAce], kDiamonds);
            if (live_.sauSeat == other)
                extra += unseen;
            else if (unseen > 0)
                return;
        }
        const int tensOut = 2 - CopiesInMask(block_.seenMasks[kRankTen], kHearts);
        // True when the seat itself holds all heart tens not yet seen, so none can lie with an
        // opponent.
        if (SeatIsRe(seat) && tensOut > 0 && HeartTensHeld(seat) == tensOut)
            ++extra;
        return;
    }
    if (!strong)
        return;
    extra = std::max<int>(extra, live_.view.partnerSignalDepth);
    // The places of the other seat are read only late in the hand and only if it may still have
    // trumps; a mark of 100 rules that out.
    if (block_.trickNumber < EndgameTrick() - 3 || HoldingMark(other, kTrumpGroup) == 100)
        return;
    const uint8_t* places = block_.playPositions[other].playedPositions;
    // The seat's highest place: ten cards a hand in Skat, eight in Schafkopf.
    const int top = GameFamily() == 0 ? 9 : GameFamily() == 2 ? 7 : WithoutNines() ? 9 : 11;
    int card = kNoCard;
    int gap = 0;
    if (places[top] == 0) {
        int k = top - 1;
        while (k >= 0 && places[k] == 0)
            --k;
        if (k < 0 || !IsTrump(places[k]))
            return;
        card = places[k];
        // The number of unplayed places above the highest one already played. If places 11 and 10
        // are empty and 9 shows a played trump, the gap is 2: two cards that rank above the played
        // one.
        gap = top - k;
    } else {
        // The highest place has been played, so the run of played places is followed downwards.
        // Each must show a trump that nothing out can beat; otherwise no conclusion is drawn. The
        // card below which the run ends becomes the reference.
        int k = top;
        while (k >= 0 && places[k] != 0) {
            if (!IsTrump(places[k]))
                return;
            if (HigherCardsOut(seat, places[k]) != 0)
                return;
            --k;
        }
        if (k < 0)
            return;
        card = places[k + 1];
        const int16_t* opponents = live_.view.opponents;
        if (IsSeat(opponents[0]) && IsSeat(opponents[1])) {
            const int a = block_.playPositions[opponents[0]].groupTops[kTrumpGroup];
            const int b = block_.playPositions[opponents[1]].groupTops[kTrumpGroup];
            const int own = block_.playPositions[other].groupTops[kTrumpGroup];
            if (IsCard(a) && IsCard(b) && !Beats(a, own) && !Beats(b, own))
                gap = 1;
        }
    }
    // An unseen second copy of the reference card counts as one more higher card. With a gap of 2,
    // up to 2 higher cards give extra 2, 3 give extra 1, and 4 leave the signal depth in place.
    int higher = HigherCardsOut(seat, card) + (IsCardSeen(card, true) ? 0 : 1);
    if (gap >= higher)
        extra = gap;
    else if (gap > 0 && higher == gap + 1)
        extra = gap - 1;
}

bool StrategyCore::ExtraCardAtRisk(int card, int count) {
    bool any = false;
    for (int16_t opponent : live_.view.opponents) {
        if (!IsSeat(opponent) || EstimateGroupCountHigh(opponent, kTrumpGroup) <= count)
            continue;
        any = true;
        const int higher = HigherCardsOut(block_.actingSeat, card);
        // With count 1, two higher cards out are enough for true. With count 2, three are not, but
        // four are. Opponents who cannot have more than count trumps were passed over before.
        if ((count < higher && higher < 3) || count + 1 < higher)
            return true;
    }
    (void)any;
    return false;
}

bool StrategyCore::HoldsManyTopTrumps(int seat) const {
    // Reads the other seats' real hands: the count of top trumps among them.
    if (SeatStyle(block_.actingSeat) < 6 || IsSoloGame() || !IsSeat(seat))
        return false;
    auto topTrumps = [this](int owner) {
        int n = 0;
        for (uint8_t card : block_.seats[owner].hand)
            n += IsCard(card) && IsTrump(card) && CardClassForKind(card) == 3;
        return n;
    };
    const int own = topTrumps(seat);
    if (own <= 1)
        return false;
    int others = 0;
    for (int other = 0; other < kSeatCount; ++other)
        if (other != seat)
            others += topTrumps(other);
    const int level = StyleLevel(SeatStyle(block_.actingSeat));
    // The levels differ only on a tie: with 2 own top trumps and 6 elsewhere, 6 / 3 equals 2,
    // which fails from level 2 upwards and passes below it.
    return level >= 2 ? others / 3 < own : own >= others / 3;
}

// Goes by the highest trump each seat could still hold, not by the cards on the table. It needs
// known parties and a style above 5.
bool StrategyCore::TrickOwnerIsPartner() const {
    if (!ArePartiesKnown() || !ActingStyleAbove5())
        return false;
    const SeatView& view = live_.view;
    int second = kNoCard;
    bool secondBeaten = false;
    if (IsSeat(view.partners[1])) {
        second = HighestPossibleCard(view.partners[1], kTrumpGroup);
        secondBeaten = IsCard(second) && HigherCardsOut(block_.actingSeat, second) > 0;
    }
    const int best = IsSeat(view.partners[0]) ? HighestPossibleCard(view.partners[0], kTrumpGroup) : second;
    if (!IsCard(best))
        return false;
    if (!secondBeaten && IsSeat(view.partners[0]) && HigherCardsOut(block_.actingSeat, best) > 0)
        return false;
    for (int i = 0; i < 3; ++i) {
        const int opponent = view.opponents[i];
        if (!IsSeat(opponent))
            continue;
        const int special = HighestPossibleCard(opponent, kTrumpGroup);
        // An opponent who could hold a trump with nothing higher out rules the partners out.
        if (IsCard(special) && HigherCardsOut(block_.actingSeat, special) == 0)
            return false;
        if (i == 2 && !IsCard(special))
            return true;
    }
    return true;
}

bool StrategyCore::PartnersFollow(int seat, int card) {
    // The card in the first hand place must be worth 10 or more, or there is nothing to gain from
    // the partner's trick.
    if (!IsSeat(seat) || CardPoints(block_.seats[seat].hand[0]) <= 9 || !TrickOwnerIsPartner())
        return false;
    int standing = 0, extra = 0;
    EstimateTrumpBalance(seat, live_.view.partners[0], standing, extra);
    // With the partner still to play, the given card must stand. Otherwise exactly two trumps are
    // required. Both need a positive extra, which stays 0 if there is no known partner.
    if (PartnerPlaysLater())
        return HigherCardsOut(seat, card) == 0 && extra > 0;
    return block_.seats[seat].groupCounts[kTrumpGroup] == 2 && extra > 0;
}
