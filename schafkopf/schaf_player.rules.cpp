// The card choice of a Schafkopf computer seat: the phase dispatch by the
// game's kind and the seat's role, the split of each routine into a lead, a
// follow and a void rule, and the Schafkopf rules that the shared card play
// asks for (the called ace, the partner cards, the Schafkopf trumps).

#include <algorithm>

#include "doko/program_flags.h"
#include "schafkopf/schaf_player.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"

namespace {

constexpr int kReasonMiddleTrump = 27;
constexpr int kReasonPointValue = 35;
constexpr int kReasonBeep = 3;

}  // namespace

// ---- Small helpers of the rules ----

bool SchafPlayer::PlayIndexChecked(int seat, int index, int reason) {
    if (!HoldsPlayableCard(seat, index) || !CanPlayCard(seat, block_.seats[seat].hand[index]))
        return false;
    return PlayCard(seat, index, reason);
}

bool SchafPlayer::PlayCardChecked(int seat, int card, int reason) {
    // Callers pass the result of a search straight in, as LeadPointValueCard does: an empty search
    // gives kNoCard, which ends here as false instead of reaching the legality test.
    if (!IsCard(card) || !CanPlayCard(seat, card))
        return false;
    return PlayCardIfHeld(seat, card, reason);
}

// Places count from 1 and skip the empty slots, unlike the raw hand index. With cards at indexes
// 0, 2 and 5, place 2 is index 2 and place 4 gives kNoCard.
int SchafPlayer::HandAt(int seat, int place) const {
    if (!IsSeat(seat))
        return kNoCard;
    int n = 0;
    for (int i = 0; i < kHandPlaces; ++i)
        if (IsCard(block_.seats[seat].hand[i]) && ++n == place)
            return block_.seats[seat].hand[i];
    return kNoCard;
}

int SchafPlayer::CountOfGroup(int seat, int group) const {
    if (!IsSeat(seat) || group < 0 || group >= kGroupCount)
        return 0;
    int n = 0;
    for (int i = 0; i < kHandPlaces; ++i)
        n += IsCard(block_.seats[seat].hand[i]) && CardGroup(block_.seats[seat].hand[i]) == group;
    return n;
}

int SchafPlayer::LowestOfGroup(int seat, int group) const {
    int best = kNoCard;
    for (int i = 0; IsSeat(seat) && i < kHandPlaces; ++i) {
        const int card = block_.seats[seat].hand[i];
        if (IsCard(card) && CardGroup(card) == group && (!IsCard(best) || Beats(best, card)))
            best = card;
    }
    return best;
}

int SchafPlayer::HighestOfGroup(int seat, int group) const {
    int best = kNoCard;
    for (int i = 0; IsSeat(seat) && i < kHandPlaces; ++i) {
        const int card = block_.seats[seat].hand[i];
        if (IsCard(card) && CardGroup(card) == group && (!IsCard(best) || Beats(card, best)))
            best = card;
    }
    return best;
}

// An insertion sort into out, weakest card first. King, seven, ace of a plain suit grow as K, then
// 7 K, then 7 K A. Slots from the returned count on are left untouched.
int SchafPlayer::GroupCards(int seat, int group, int out[kHandPlaces]) const {
    int n = 0;
    for (int i = 0; IsSeat(seat) && i < kHandPlaces; ++i) {
        const int card = block_.seats[seat].hand[i];
        if (!IsCard(card) || CardGroup(card) != group)
            continue;
        int place = n++;
        for (; place > 0 && Beats(out[place - 1], card); --place)
            out[place] = out[place - 1];
        out[place] = card;
    }
    return n;
}

int SchafPlayer::SecondLowestOfGroup(int seat, int group) const {
    const int lowest = LowestOfGroup(seat, group);
    int best = kNoCard;
    for (int i = 0; IsSeat(seat) && i < kHandPlaces; ++i) {
        const int card = block_.seats[seat].hand[i];
        if (IsCard(card) && card != lowest && CardGroup(card) == group && (!IsCard(best) || Beats(best, card)))
            best = card;
    }
    return best;
}

bool SchafPlayer::IsOutstanding(int seat, int card) const {
    return IsCard(card) && !IsCardSeen(card, false) && !SeatHoldsCard(seat, card);
}

// The whole deck, card codes 1 to 32, is compared within the card's own group, so 0 means that no
// outstanding card can beat it there. A plain king in a called game with ace and ten both
// outstanding gives 2.
int SchafPlayer::OutstandingAbove(int seat, int card) const {
    int n = 0;
    for (int c = 1; c <= 32; ++c)
        n += CardGroup(c) == CardGroup(card) && Beats(c, card) && IsOutstanding(seat, c);
    return n;
}

int SchafPlayer::OutstandingBelow(int seat, int card) const {
    int n = 0;
    for (int c = 1; c <= 32; ++c)
        n += CardGroup(c) == CardGroup(card) && Beats(card, c) && IsOutstanding(seat, c);
    return n;
}

// ---- Shared rules in their Schafkopf form ----

// A middle trump of the jack class: the lower of the seat's low jacks, or the higher.
bool SchafPlayer::TopTrumpScore(int seat, bool, bool low) {
    if (!TrumpRanksOfKind(block_.gameKind).Contains(kRankJack))
        return false;
    const int lowJacks[2] = {CardOfRank(kDiamonds, kRankJack), CardOfRank(kHearts, kRankJack)};
    const bool held[2] = {SeatHoldsCard(seat, lowJacks[0]), SeatHoldsCard(seat, lowJacks[1])};
    if (!held[0] && !held[1])
        return false;
    // The flag low decides just when both jacks are held: true gives the diamond jack, false the
    // heart jack. With one of them held, that one goes whatever low says.
    const int card = held[0] && held[1] ? lowJacks[low ? 0 : 1] : lowJacks[held[0] ? 0 : 1];
    return PlayCardChecked(seat, card, kReasonMiddleTrump);
}

// The richest card that stands: no outstanding card of its group beats it.
bool SchafPlayer::LeadPointValueCard(int seat) {
    int best = kNoCard;
    for (int place = 1; place <= kSchafHand; ++place) {
        const int card = HandAt(seat, place);
        // Cards worth nothing are left out, and a tie in points keeps the card at the lower place.
        // Trumps take part too, measured against their own group. With a standing ace (11) and a
        // standing queen (3) the ace is led.
        if (IsCard(card) && CardPoints(card) > 0 && OutstandingAbove(seat, card) == 0 &&
            (!IsCard(best) || CardPoints(card) > CardPoints(best)))
            best = card;
    }
    return PlayCardChecked(seat, best, kReasonPointValue);
}

// With a short trump holding, a rich trick is taken when the seat can.
bool SchafPlayer::PlayForPartnerTrump(int seat, int points, int) {
    const int w = WinningCardSoFar();
    return TrumpsOf(seat) > 0 && TrumpsOf(seat) <= 2 && points >= 10 && HoldsHigherCard(w) &&
           TryWinTrickPlain(seat, w);
}

// ---- Entry points ----

void SchafPlayer::SelectActingSeat(int seat) {
    if (!IsSeat(seat))
        return;
    block_.actingSeat = int16_t(seat);
    live_.proposalMode = 0;
    SummariseSuits(block_.seats[seat], block_.trumpSuit, block_.gameKind, seat);
}

void SchafPlayer::PlayComputerCard(int seat) {
    // Only a program that plays Schafkopf lets its computer seats choose.
    if (!SchafkopfRunning() || !IsSeat(seat) || CardsLeft(seat) == 0)
        return;
    // Must be set before the dispatch: the solo routines take their seat from actingSeat, not from
    // a parameter.
    block_.actingSeat = int16_t(seat);
    PrepareSeatView(seat);
    bool played;
    // Tricks 1 to 3 are the opening. If EndgameTrick() gives 6, tricks 4 to 6 use the middle rules
    // and 7 and 8 the end rules.
    if (block_.trickNumber > 3)
        played = block_.trickNumber > EndgameTrick() ? PlayEndPhaseSchaf(seat) : PlayMiddlePhaseSchaf(seat);
    else
        played = PlayOpeningPhaseSchaf(seat);
    if (!played && !PlayLastResort(seat))
        ReportProgrammingError("Schafkopf card");
}

// Picks the legal card with the fewest points, and among equals the weakest: of an eight, a nine
// and a king, the eight goes, since eight and nine count 0 and the king 4.
bool SchafPlayer::PlayLastResort(int seat) {
    if (!IsSeat(seat))
        return false;
    int best = kNoCard;
    for (int i = 0; i < kHandPlaces; ++i) {
        const int card = block_.seats[seat].hand[i];
        if (!IsCard(card) || !CanPlayCard(seat, card))
            continue;
        if (!IsCard(best) || CardPoints(card) < CardPoints(best) ||
            (CardPoints(card) == CardPoints(best) && Beats(best, card)))
            best = card;
    }
    if (!IsCard(best))
        return false;
    // Counted, so that a run can tell how often the chains left a seat without a card.
    ++lastResorts;
    return StrategyCore::PlayCardIfHeld(seat, best, kReasonLastResort);
}

// ---- Phase dispatch ----

namespace {
enum Phase { kOpening, kMiddle, kEnd };

bool IsListedSolo(int kind) {
    switch (kind) {
    case kPureSuitSolo: case kSuitSolo: case kJacksSolo: case kQueensSolo: case kSuitJacksSolo:
    case kSuitQueensSolo: case kJacksKingsSolo: case kQueensJacksSolo: case kJacksQueensSolo: case kKingsSolo:
    case kQueensJacksKingsSolo: case kSie:
        return true;
    default: return false;
    }
}
}  // namespace

// Also the fallback of the other phases: solos come here from the middle tricks, and from the end
// tricks except for the declarer of a listed solo.
bool SchafPlayer::PlayOpeningPhaseSchaf(int seat) {
    if (!IsSoloGame()) {
        const int w = WinningCardSoFar();
        // A clarified trick of 0 means the partner is still to be found; once it is set, the
        // normal lead, follow and void rules take over.
        if ((block_.gameKind & kPartnerCardsAlone) && block_.marriageClarifiedTrick == 0)
            return PlayDuringPartnerSearch(seat);
        if (seat == block_.trickLeader)
            return LeadInCalledGame();
        return HoldsLedGroup(seat) ? ReactToLead(LeaderCard(), w) : PlayWhenVoid(w);
    }
    const int kind = KindOf(block_.gameKind);
    if (!(block_.gameKind & kNobodyPlaysFlag)) {
        if (IsDeclarerSeat(seat)) {
            if (kind == kBeg)
                return PlayBegDeclarerCard(seat);
            if (IsListedSolo(kind))
                return PlaySoloDeclarerCard(seat);
        } else {
            if (kind == kBeg)
                return PlayBegOpponentCard(seat);
            if (IsListedSolo(kind))
                return PlaySoloOpponentCard(seat);
        }
    }
    if (block_.gameKind & kNobodyPlaysFlag)
        return PlayWithoutDeclarer(seat);
    SysBeep(kReasonBeep);
    return false;
}

bool SchafPlayer::PlayMiddlePhaseSchaf(int seat) {
    if (!IsSoloGame()) {
        if (seat == block_.trickLeader)
            return LeadInCalledGame();
        const int w = WinningCardSoFar();
        return HoldsLedGroup(seat) ? PlayHighTrumpSchaf(LeaderCard(), w) : PlayWhenVoid(w);
    }
    return PlayOpeningPhaseSchaf(seat);
}

bool SchafPlayer::PlayEndPhaseSchaf(int seat) {
    if (!IsSoloGame()) {
        if (seat == block_.trickLeader)
            return LeadSimpleSchaf();
        const int w = WinningCardSoFar();
        return HoldsLedGroup(seat) ? FollowStrongSchaf(LeaderCard(), w) : PlayVoidLate(w);
    }
    if (!(block_.gameKind & kNobodyPlaysFlag) && IsDeclarerSeat(seat) && IsListedSolo(KindOf(block_.gameKind)))
        return PlaySoloDeclarerEnd(seat);
    return PlayOpeningPhaseSchaf(seat);
}

// ---- The Schafkopf rules of the shared card play ----

void SchafPlayer::ApplyQueenConvention(int seat, int& index, int& reason) {
    if (block_.gameKind != kCalledGame || fields.calledSuit != -1 || !IsSeat(seat))
        return;
    if (PartnerCard(1) != kClubQueen && PartnerCard(2) != kClubQueen)
        return;
    const int other = PartnerCard(1) == kClubQueen ? PartnerCard(2) : PartnerCard(1);
    // With the club and spade queens as partner cards the queen to look for is the heart queen;
    // with the club queen and another card it is the spade queen. If that queen was chosen, the
    // card one place up may go instead and show the party.
    const int test = other == kSpadeQueen ? kHeartQueen : kSpadeQueen;
    const uint8_t* hand = block_.seats[seat].hand;
    if (index < 0 || index + 1 >= kHandPlaces || hand[index] != test || ArePartiesKnown() || IsPartyKnown(seat) ||
        !SeatHoldsCard(seat, kClubQueen) || !IsCard(hand[index + 1]))
        return;
    // The card one place up need not follow suit: then the chosen card stays.
    if (!CanPlayCard(seat, hand[index + 1]))
        return;
    ++index;
    reason = kReasonShowParty;
}

bool SchafPlayer::SignalReWithTrump(int seat) {
    if (!IsSeat(seat) || block_.lastAnnouncementLevel[seat] != kNoAnnouncement || block_.gameKind != kCalledGame ||
        IsPartyKnown(seat))
        return false;
    const SeatRecord& record = block_.seats[seat];
    const int called = fields.calledSuit;
    if (record.party == 0)
        return called >= 0 && CountOfGroup(seat, called) > 0 && PlayCardOfGroup(seat, called);
    if (called < 0) {
        const bool leads = seat == block_.trickLeader;
        // Showing a queen waits for one of these: the endgame trick, a second queen, a second
        // jack, or the lead from trick 3 on.
        if (!(block_.trickNumber >= EndgameTrick() || record.rankCounts[RecordRankIndex(kRankQueen)] > 1 ||
              record.rankCounts[RecordRankIndex(kRankJack)] > 1 || (leads && block_.trickNumber > 2)))
            return false;
        for (int place = kSchafHand; place >= 1; --place) {
            const int card = HandAt(seat, place);
            if (IsTrump(card) && (card == kClubQueen || card == kSpadeQueen))
                return PlayCardChecked(seat, card, kReasonShowParty);
        }
        return false;
    }
    const int count = CountOfGroup(seat, called);
    if (ActingStyleAbove5() && !(block_.trickNumber > 4 && count == 1))
        return false;
    // Schafkopf lets the holder of the called ace lead low from the suit when it has at least four
    // cards of it, the ace included. So in kSchafCalledAce four cards skip the ace and reach the
    // low lead below; with three the ace can be tried.
    if ((count < 4 || Variant() != kSchafCalledAce) && ChooseTrumpForGroup(called)) {
        const int ace = CardOfRank(called, fields.calledRank == 8 ? int(kRankAce) : int(fields.calledRank));
        return SeatHoldsCard(seat, ace) && PlayCardChecked(seat, ace, kReasonShowParty);
    }
    if (seat == block_.trickLeader && !RuleOn(&SchafSettings::freeCalledSuit))
        return PlayCardChecked(seat, LowestOfGroup(seat, called), kReasonLowCalledSuit);
    return false;
}

bool SchafPlayer::SeatsBehindHoldGroup(int group) {
    const int s = block_.actingSeat;
    // The next seat, reList[0], is taken to have the called suit still, since a caller needs a
    // card of it. The count test drops this once the suit has gone round: in second position at
    // most two of its cards may have been played.
    if (IsSeat(s) && IsCalledGame() && TrickPosition(s) < 4 && block_.seats[s].party == 0 &&
        group == fields.calledSuit && NextSeat(s) == block_.reList[0] && CountGroupPlayed(group) <= TrickPosition(s))
        return true;
    return StrategyCore::SeatsBehindHoldGroup(group);
}

bool SchafPlayer::GuardDiamondAce(int seat, int w) {
    // In a solo the method ends here with PlayCardOfGroup, whatever the trick looks like, and the
    // solo declarer's calls get just that. The tries below are for partner games where w can be
    // beaten and is no queen.
    if (IsSoloGame() || RankCodeOf(w) == kRankQueen || !HoldsHigherCard(w))
        return PlayCardOfGroup(seat, kTrumpGroup);
    if (!PartnerWinsTrickSoFar()) {
        const int t = TrumpsOf(seat);
        const int lowest = LowestOfGroup(seat, kTrumpGroup);
        // If even the lowest trump is a ten or an ace, following low would hand over 10 or 11
        // points, so taking the trick is tried first.
        if (t >= 2 && (RankCodeOf(lowest) == kRankTen || RankCodeOf(lowest) == kRankAce)) {
            if (t > 2) {
                for (int i = 0; i < kHandPlaces; ++i) {
                    const int card = block_.seats[seat].hand[i];
                    if (IsTrump(card) && card != lowest && RankCodeOf(card) == kRankJack && Beats(card, w) &&
                        TryWinTrickPlain(seat, w))
                        return true;
                }
            } else if (!TopCardOfGroupWins(kTrumpGroup) && TryWinTrickPlain(seat, w)) {
                return true;
            }
        }
        if (live_.view.partnerExpectedToWin) {
            const int bits = ExtraCardsHeld();
            if (bits != 0) {
                if (LeadExtraPointForKind(seat, LowestTrump(block_.trumpSuit, block_.gameKind), bits))
                    return true;
            } else {
                const int ace = CardOfRuleTrumpSuit(8);
                if (SeatHoldsCard(seat, ace) && PlayHeldCard(seat, ace))
                    return true;
            }
        }
    }
    return PlayCardOfGroup(seat, kTrumpGroup);
}

bool SchafPlayer::DiscardByProbability(int seat) {
    if (ThrowOffPointCard(seat, kRankTen, false) || ThrowOffPointCard(seat, kRankAce, false))
        return true;
    float r[4];
    for (int suit = 0; suit < 4; ++suit) {
        const int count = CountOfGroup(seat, suit);
        // A value of 1.0 keeps the suit out, since both searches below want less than their start
        // value of 1.0.
        if (suit == block_.trumpSuit || count == 0) {
            r[suit] = 1.0f;
            continue;
        }
        const int inDeck = CardsOfGroupInDeck(suit, block_.trumpSuit, block_.gameKind);
        // The share of the suit still outstanding: 3 of 6 cards gives 0.5. A low share marks a
        // suit whose high card is taken as unlikely to win.
        r[suit] = inDeck > 0 ? float(CardsOfGroupOutstanding(suit)) / float(inDeck) : 1.0f;
        if (ActingStyleAbove15() && !OpponentsBelowMark(suit, 55))
            r[suit] /= 4.0f;
        // Pushes a bare ten towards the front: 0.5 becomes 0.025, while a longer suit keeps its
        // value.
        if (count == 1 && RankCodeOf(HighestOfGroup(seat, suit)) == kRankTen)
            r[suit] = r[suit] / 100.0f + 0.02f;
    }
    // A lone-standing ten first: the one least likely to win a trick.
    int best = -1;
    float g = 1.0f;
    for (int suit = 0; suit < 4; ++suit)
        if (RankCodeOf(HighestOfGroup(seat, suit)) == kRankTen && IsCard(HighestOfGroup(seat, suit)) && r[suit] < g) {
            g = r[suit];
            best = suit;
        }
    if (best >= 0 && g < 0.6f && PlayCardChecked(seat, HighestOfGroup(seat, best), kReasonUnlikelyTen))
        return true;
    best = -1;
    g = 1.0f;
    for (int suit = 0; suit < 4; ++suit) {
        const int top = HighestOfGroup(seat, suit);
        if (!IsCard(top))
            continue;
        const bool ten = RankCodeOf(top) == kRankTen;
        const bool ace = RankCodeOf(top) == kRankAce && CardFreeToGive(seat, top);
        if ((ten || ace) && r[suit] < g) {
            g = r[suit];
            best = suit;
        }
    }
    if (best < 0 || g >= 0.55f)
        return false;
    int card = HighestOfGroup(seat, best);
    // When the partner neither wins the trick nor is expected to, the ten stays and the next lower
    // card goes: from ten, king and eight the king is given.
    if (CountOfGroup(seat, best) > 1 && RankCodeOf(card) == kRankTen && !PartnerWinsTrickSoFar() &&
        !live_.view.partnerExpectedToWin) {
        // The card below the ten.
        int below = kNoCard;
        for (int i = 0; i < kHandPlaces; ++i) {
            const int c = block_.seats[seat].hand[i];
            if (IsCard(c) && c != card && CardGroup(c) == best && (!IsCard(below) || Beats(c, below)))
                below = c;
        }
        card = below;
    }
    return PlayCardChecked(seat, card, kReasonUnlikelyTen);
}

int SchafPlayer::OverrideChosenCard(int seat, int card, int& index, int w) {
    const int called = fields.calledSuit;
    if (!IsSeat(seat) || seat == block_.trickLeader || Variant() == kSchafCalledAce || called < 0 ||
        !IsDeclarerSeat(seat) || CardGroup(card) != called || WasClassLedBefore(called) || IsSoloGame() ||
        CountOfGroup(seat, called) > 1 || HoldsLedGroup(seat))
        return -1;
    // The caller keeps its only card of the called suit: the first card of
    // another plain suit goes instead, the cheapest unless the chosen card was rich.
    int firsts[4] = {kNoCard, kNoCard, kNoCard, kNoCard};
    for (int suit = 0; suit < 4; ++suit)
        if (suit != block_.trumpSuit && suit != called)
            firsts[suit] = LowestOfGroup(seat, suit);
    const bool lowest = CardPoints(card) < 10 && !(PartnerWinsTrickSoFar() && MayWinTrick(w));
    for (int step = 0; step < 8; ++step) {
        // Walks the ranks up from the lowest code, or down from 8. The candidates are the lowest
        // cards of their suits, so even the downward scan does not break into the top of a suit;
        // at equal rank the lower suit number wins.
        const int rank = lowest ? LowestRankCode() + step : 8 - step;
        for (int suit = 0; suit < 4; ++suit)
            if (IsCard(firsts[suit]) && ScanRank(firsts[suit]) == rank && CanPlayCard(seat, firsts[suit])) {
                index = FindInHand(seat, firsts[suit], index);
                return firsts[suit];
            }
    }
    // No other plain suit: the lowest trump the caller may play.
    const int trump = LowestOfGroup(seat, kTrumpGroup);
    if (IsCard(trump) && CanPlayCard(seat, trump)) {
        index = FindInHand(seat, trump, index);
        return trump;
    }
    return -1;
}

// Replaces a trump that would lose to w by the seat's next higher trump, if that one beats w at
// almost no cost. A result of -1 keeps the chosen card.
int SchafPlayer::SwapEquivalentCard(int seat, int card, int w) {
    if (!IsSeat(seat) || !IsTrump(card) || !IsTrump(w) || !Beats(w, card) || PartnerCardWinning())
        return -1;
    int places[kHandPlaces];
    const int count = TrumpPlaces(seat, places);
    int k = -1;
    for (int i = 0; i < count; ++i)
        if (block_.seats[seat].hand[places[i]] == card)
            k = i;
    // The card must lie in the lower part of the trumps: with five, k of 0 or 1 passes and k of 2
    // is refused, since 2 >= 2. A single trump is refused as 0 >= 0.
    if (k < 0 || k >= count - k - 1 || k + 1 >= count)
        return -1;
    const int next = block_.seats[seat].hand[places[k + 1]];
    // The first test makes sure that no unplayed trump lies between the two cards. The points test
    // lets next cost at most one more: a queen (3) may replace a jack (2), but a jack may not
    // replace a nine (0).
    if (HighestUnplayedOfGroup(NextLowerCard(next)) != card || !Beats(next, w) ||
        CardPoints(card) < CardPoints(next) - 1 || !CanPlayCard(seat, next))
        return -1;
    return next;
}

// For the partner that has not yet shown itself: leading a lone plain card leaves it void in that
// suit. The trump test wants many trumps out; with 2 of its own the seat needs at least 8 outside.
bool SchafPlayer::PartnerLeadsSingleton(int seat) {
    if (!IsSeat(seat) || IsSoloGame() || ArePartiesKnown() || IsDeclarerSeat(seat) || block_.seats[seat].party == 0 ||
        TrumpsOut() <= 3 * TrumpsOf(seat) + 1)
        return false;
    for (int suit = 0; suit < 4; ++suit) {
        if (suit == block_.trumpSuit || CountOfGroup(seat, suit) != 1)
            continue;
        // The limit of 5 points lets a lone king (4) go but holds back a ten or an ace.
        if (CountGroupPlayed(suit) < 2 && CardPoints(LowestOfGroup(seat, suit)) < 5)
            return PlayCardOfGroup(seat, suit);
    }
    return false;
}

// A true result means a card was played, so || must stop the chain there; the same holds for the
// other rule chains.
bool SchafPlayer::TrySchafDiscards(int seat) {
    return TrySmearStrategies(seat) || ChooseBySuitCounts2(seat, true) || ChooseBySuitCounts2(seat, false);
}

bool SchafPlayer::LeadCalledSuit(int seat) {
    const int called = fields.calledSuit;
    if (block_.gameKind != kCalledGame || called < 0 || ArePartiesKnown() || !IsDeclarerSeat(seat) ||
        RuleOn(&SchafSettings::noLeadOfCalledSuit) || CountOfGroup(seat, called) == 0)
        return false;
    // Two cases are played: no trump left outside and the suit not yet led, or more than three
    // trumps outside and a top card from the king (4) up. With one to three trumps outside the
    // suit is not led.
    if ((TrumpsOut() == 0 && !WasClassLedBefore(called)) ||
        (TrumpsOut() > 3 && CardPoints(HighestOfGroup(seat, called)) > 3))
        return PlayHighestOfGroup(seat, called);
    return false;
}

// Plays a card in spite of its name, and true means it was played. A trump w that cannot be beaten
// ends it early; a plain w goes on to the two tries.
bool SchafPlayer::CanWinWith(int seat, int w) {
    if (IsTrump(w) && !HoldsHigherCard(w))
        return false;
    return WinTrickForParty(seat, w) || TryWinTrickPlain(seat, w);
}

bool SchafPlayer::PlayTopSuitTrump(int seat, int w) {
    if (IsSoloGame() || (OpponentPlaysAfter() && ChooseTrumpForGroup(kTrumpGroup)) || block_.trumpSuit > kClubs)
        return false;
    for (int rank : {int(kRankAce), int(kRankTen)}) {
        const int card = CardOfRank(block_.trumpSuit, rank);
        if (Beats(w, card))
            return false;
        if (SeatHoldsCard(seat, card))
            return PlayCardChecked(seat, card, kReasonTopTrump);
    }
    return false;
}

// The card just names the group: true for a ten with exactly one companion while the ace has not
// been seen. The trump group is shut out.
bool SchafPlayer::HoldsClassPair(int seat, int card) const {
    const int group = CardGroup(card);
    if (group < 0 || group >= kTrumpGroup || CountOfGroup(seat, group) != 2)
        return false;
    return SeatHoldsCard(seat, CardOfRank(group, kRankTen)) && !IsCardSeen(AceOf(group), false);
}

bool SchafPlayer::IsSeatUncommitted(int seat) const {
    return Variant() == kSchafCalledAce && IsSeat(seat) && block_.seats[seat].party == 0;
}

int SchafPlayer::CalledAceBonus(int seat) const {
    const int called = fields.calledSuit;
    if (block_.gameKind != kCalledGame || called < 0 || RuleOn(&SchafSettings::freeCalledSuit) ||
        ArePartiesKnown() || !IsSeat(seat) || CardGroup(LeaderCard()) != called ||
        block_.trickLeader != block_.reList[0])
        return 0;
    // Checks the seat itself and those after it up to the leader: third in the trick, it asks its
    // own hand and the fourth seat's. For the leader itself the loop is empty and the bonus 0.
    for (int s = seat; s != block_.trickLeader; s = NextSeat(s))
        if (HoldsCalledAce(s))
            return 10;
    return 0;
}

// Ranks a card by the kind of game: the same queen is 3 in a called game, 2 in kPureSuitSolo and
// kSuitJacksSolo, and 3 again in kSuitQueensSolo. The suit plays no part in the cases listed here.
int SchafPlayer::CardClassForKind(int card) const {
    const int rank = RankCodeOf(card);
    switch (KindOf(block_.gameKind)) {
    case kNoGameKind: case kCalledGame: case kSuitSolo: case kSie:
        return rank == kRankQueen ? 3 : rank == kRankJack ? 2 : 1;
    case kPureSuitSolo:
        if (rank == kRankSeven || rank == kRankEight || rank == kRankNine)
            return 1;
        return rank == kRankAce || rank == kRankTen ? 3 : 2;
    case kSuitJacksSolo:
        if (rank == kRankJack)
            return 3;
        return rank == kRankQueen || rank == kRankKing || rank == kRankTen || rank == kRankAce ? 2 : 1;
    case kSuitQueensSolo:
        if (rank == kRankQueen)
            return 3;
        return rank == kRankSeven || rank == kRankEight || rank == kRankNine ? 1 : 2;
    default: return StrategyCore::CardClassForKind(card);
    }
}
