// Trump leads, Re signals and the trump choice within a trick: whether and
// which trump a seat leads, how a club queen shows the Re party, and which
// trump goes on a trick once the seat has decided to put one there.

#include <algorithm>

#include "engine/strategy_core.h"
#include "engine/styles.h"

namespace {

// These codes go to PlayCard and PlayCardIfHeld as the last argument, beside a card that has
// already been chosen. PlayCard takes a place in the hand, PlayCardIfHeld a card code.
constexpr int kHighestReason = 1;
constexpr int kSecondHighestReason = 2;
constexpr int kMiddleTrumpLeadReason = 27;
constexpr int kTrumpSuitLeadReason = 29;
constexpr int kReSignalReason = 34;
constexpr int kControlReason = 36;
// The class numbers come from CardClassForKind: 38 goes with a class 1 trump, 39 with class 3 and
// 41 with class 2.
constexpr int kLowTopClassReason = 38;
constexpr int kTopClassReason = 39;
constexpr int kMiddleClassReason = 41;
constexpr int kFoxReason = 43;

// A card code is suit * 8 + rank, the way LeadTrump builds it, so both jacks share rank code 4: 12
// = 1 * 8 + 4 and 20 = 2 * 8 + 4.
constexpr int kHeartJack = 12;
constexpr int kSpadeJack = 20;

}  // namespace

// ---- Trump leads ----

bool StrategyCore::LeadTrump(int seat, bool flag) {
    // At least one trump is required here because the highest trump is read below without a
    // further check on its place.
    if (!IsSeat(seat) || !KindHasTrumpSuit(block_.gameKind) || TrumpCount(seat) < 1)
        return false;
    const int suit = block_.trumpSuit;
    // The suit is multiplied into card codes below, so a value outside the four suits must not get
    // past this point.
    if (suit < kDiamonds || suit > kClubs)
        return false;
    const int highest = CardAt(seat, HighestTrumpPlace(seat));
    // In a pure suit solo, a standing trump beside one other is tried first, then any card of the
    // group once two or more stand. What falls through is mainly a hand of one or two trumps
    // headed by a ten or ace.
    if (KindOf(block_.gameKind) == kPureSuitSolo) {
        const int standing = CountTopCards(seat, kTrumpGroup);
        if (standing == 1 && TrumpCount(seat) == 2 && PlayTopTrump(seat))
            return true;
        if (standing > 1 && PlayCardOfGroup(seat, kTrumpGroup))
            return true;
        if ((CardPoints(highest) < 10 || TrumpCount(seat) > 2) && PlayCardOfGroup(seat, kTrumpGroup))
            return true;
    }
    // The plain cards of the trump suit from the ace down; the ten first
    // when the aces are the sow (or a partner's super sow tops them).
    const bool fromTen = CanAnnounceSau(seat) || !flag ||
                         (SupersauAnnounced() && live_.supersauSeat == live_.view.partners[0]);
    const TrumpRanks ranks = TrumpRanksOfKind(block_.gameKind);
    const bool heartTenTrump = HeartTenIsTrump(suit, block_.gameKind);
    // Rank code 8 is the ace and 7 the ten. Starting at 7 leaves the ace out of this loop
    // altogether, so it can then be led only through the fallbacks after it.
    for (int rank = fromTen ? 7 : 8; rank >= LowestRankCode(); --rank) {
        const int card = suit * 8 + rank;
        // Ranks that are trump in their own right, and the heart ten where it is a trump, do not
        // belong to the plain run of the suit and are left to the fallbacks.
        if (ranks.Contains(RankCodeOf(card)) || (heartTenTrump && card == kHeartTen))
            continue;
        if (PlayCardIfHeld(seat, card, kTrumpSuitLeadReason))
            return true;
    }
    return PlayHighTrumpOfTwo(seat) || PlayCardOfGroup(seat, kTrumpGroup);
}

bool StrategyCore::TryDrawTrumps(int seat) {
    const int trumps = TrumpCount(seat);
    if (trumps < 1)
        return false;
    // Unknown parties are reason enough to draw, even with no trump out. Once they are known,
    // trumps must still be out, and either the game is a solo or some opponent's trump mark lies
    // below 20.
    bool wanted = !ArePartiesKnown();
    if (!wanted && TrumpsOut() > 0) {
        wanted = IsSoloGame();
        for (int16_t opponent : live_.view.opponents)
            wanted |= IsSeat(opponent) && HoldingMark(opponent, kTrumpGroup) < 20;
    }
    const int bits = ExtraCardsHeld();
    // A single trump that scores in the last trick stays for it.
    const bool lastTrickExtra = trumps == 1 && IsExtraPointCard(CardAt(seat, HighestTrumpPlace(seat))) && (bits & 6);
    if (wanted) {
        // With no trump in the seats behind, two trumps are kept back for a strong side suit if
        // one can be led, and a single trump is not spent on the one trump still out.
        if (SeatStyle(seat) > 5 && !IsSoloGame() && !SeatsBehindHoldGroup(kTrumpGroup)) {
            if (trumps == 2 && LeadStrongSideSuit(seat, true))
                return true;
            if (trumps == 1 && TrumpsOut() == 1)
                return false;
        }
        if (!PlanTrumpPlay(false, kTrumpGroup))
            return false;
        // With two cards left, leading the only trump now would spend it one trick before the
        // last.
        if (CardsLeftInHand() == 2 && lastTrickExtra)
            return false;
        // There is no fallback here: if LeadNthHighestTrump finds no standing trump, drawing is
        // given up and the highest trump is not led instead.
        if (seat == block_.declarer && SeatStyle(seat) > 15)
            return LeadNthHighestTrump(seat);
        return PlayHighestTrump(seat, kHighestReason);
    }
    // Without a wish to draw, the seat goes on only when all its cards but one are trumps, for
    // example 4 trumps among 5 cards.
    if (block_.seats[seat].groupCounts[kTrumpGroup] != CardsLeftInHand() - 1)
        return false;
    int places[kHandPlaces];
    TrumpPlaces(seat, places);
    // TrumpPlaces lists the trumps from lowest to highest. If nothing out beats the lowest, all of
    // them stand, and the side card can go first.
    if (HigherCardsOut(seat, CardAt(seat, places[0])) == 0)
        return LeadStrongSideSuit(seat, true);
    if (SeatStyle(seat) > 5 && LeadStrongSideSuit(seat, true))
        return true;
    return !lastTrickExtra && PlayHighestTrump(seat, kHighestReason);
}

bool StrategyCore::LeadNthHighestTrump(int seat) {
    if (seat != block_.declarer)
        return false;
    int standing = 0, extra = 0;
    EstimateTrumpBalance(seat, kNoSeat, standing, extra);
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    if (standing < 1 || n < 1)
        return false;
    // Leads the lowest trump of those estimated to stand: with 5 trumps and 2 standing that is
    // places[3], the second highest. An estimate above the trump count is cut to places[0].
    return PlayCard(seat, places[std::max(0, n - standing)], kHighestReason);
}

bool StrategyCore::PlaySingleTrump(int seat) {
    if (TrumpCount(seat) != 1 || CountTopCards(seat, kTrumpGroup) != 1)
        return false;
    const int place = HighestTrumpPlace(seat);
    const int card = CardAt(seat, place);
    // The lone trump is led only to draw others, so some seat behind must still hold trumps.
    if (IsCardSeen(card, false) || HeartTenAtRisk(card) || !SeatsBehindHoldGroup(kTrumpGroup))
        return false;
    if (SeatStyle(seat) > 5 && CardPoints(card) < 10 && !ExpectTrumpControl())
        return false;
    return PlayCard(seat, place, kHighestReason);
}

bool StrategyCore::PlayTrumpFromGroup(int seat, bool flag) {
    // This lead is for the time before an opponent is known; the first known opponent rules it
    // out.
    if (live_.view.opponents[0] != kNoSeat)
        return false;
    if (!flag && TrumpCount(seat) > 1 && !SeatHoldsCard(seat, kDiamondJack) && !SeatHoldsCard(seat, kHeartJack)) {
        int places[kHandPlaces];
        TrumpPlaces(seat, places);
        // Without a red jack to lead, a lowest trump of ten points or more means that every small
        // trump is gone, and the lead would give away a ten or ace.
        if (CardPoints(CardAt(seat, places[0])) > 9)
            return false;
    }
    return PlayCardOfGroup(seat, kTrumpGroup);
}

bool StrategyCore::LeadMiddleTrump(int seat, bool force, bool fromLowest) {
    const int trumps = TrumpCount(seat);
    if (trumps < 1)
        return false;
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    // The seat's first trump, in the search order, that matches; -1 for none.
    auto find = [&](auto matches) {
        for (int k = 0; k < n; ++k) {
            // The same search serves both directions: with 5 trumps, k = 0 is places[0] from the
            // lowest and places[4] from the highest. The direction decides which match is found
            // first when several cards fit.
            const int place = places[fromLowest ? k : n - 1 - k];
            if (matches(CardAt(seat, place)))
                return place;
        }
        return -1;
    };
    const int suit = block_.trumpSuit;
    // A trump suit out of range gives -1, which equals no card code, so the search finds nothing
    // and the other candidate is tried.
    auto suitCard = [&](int rank) { return suit >= kDiamonds && suit <= kClubs ? CardOfRank(suit, rank) : -1; };
    auto either = [&](auto first, auto second) {
        const int place = find(first);
        return place >= 0 ? place : find(second);
    };
    auto is = [](int wanted) { return [wanted](int card) { return card == wanted; }; };
    int place = -1;
    switch (KindOf(block_.gameKind)) {
    case kPureSuitSolo: place = either(is(suitCard(kRankKing)), is(suitCard(kRankQueen))); break;
    case kSuitJacksSolo: place = either(is(kDiamondJack), is(suitCard(kRankKing))); break;
    case kSuitQueensSolo: place = either(is(kDiamondQueen), is(suitCard(kRankKing))); break;
    case kJacksKingsSolo: case kQueensJacksSolo: case kJacksQueensSolo: {
        const TrumpRanks ranks = TrumpRanksOfKind(block_.gameKind);
        if (ranks.count < 2)
            return false;
        const int r1 = ranks.ranks[0], r2 = ranks.ranks[1];
        // The diamond of the first trump rank comes first, then a spade or club of the second. The
        // order of the ranks in TrumpRanksOfKind therefore decides which cards count as middle.
        place = either([&](int card) { return SuitOf(card) == kDiamonds && RankCodeOf(card) == r1; },
                       [&](int card) { return SuitOf(card) >= kSpades && RankCodeOf(card) == r2; });
        break;
    }
    case kQueensJacksKingsSolo: place = find([](int card) { return RankCodeOf(card) == kRankJack; }); break;
    default: {
        if (!KindHasTrumpSuit(block_.gameKind))
            return false;
        bool jack = false;
        // Unless forced, the seat needs at least a quarter as many trumps as are out: 5 trumps
        // suffice against 20, while 4 against 17 do not.
        if (force || trumps * 4 >= TrumpsOut()) {
            place = find([](int card) { return card == kDiamondJack || card == kHeartJack || card == kSpadeJack; });
            // The club jack is a second choice after the other jacks. It is led only in a solo,
            // when it scores nothing in the last trick, or when both copies are held and catching
            // it scores nothing.
            if (place < 0 && ((!ScoresClubJackCaught() && CopiesHeld(seat, kClubJack) == 2) ||
                              !ScoresClubJackLastTrick() || IsSoloGame()))
                place = find(is(kClubJack));
            jack = place >= 0;
        }
        // A red queen replaces the jack, except when the search runs from the lowest and has
        // already found one. If no red queen is held, the jack stays chosen.
        if ((!jack || !fromLowest) && HeartTenIsTrump(suit, block_.gameKind)) {
            const int queen = find([](int card) { return card == kDiamondQueen || card == kHeartQueen; });
            if (queen >= 0)
                place = queen;
        }
        break;
    }
    }
    return place >= 0 && PlayCard(seat, place, kMiddleTrumpLeadReason);
}

bool StrategyCore::OpeningTrumpLead(int seat) {
    if (block_.trickNumber > 3)
        return false;
    int sure = 0, tricks = 0, own = 0, rounds = 0;
    DrawPlan(seat, sure, tricks, own, rounds);
    // Goes on with at least 2 sure, or with at least 3 in tricks; either one is enough.
    if (sure <= 1 && tricks <= 2)
        return false;
    // Forcing the middle lead skips its quarter test. If it finds no card, the lowest trump serves
    // as the card to beat, which sets the bar for a class 3 trump as low as possible.
    return LeadMiddleTrump(seat, true, false) ||
           PlayTrumpOfClass(seat, LowestTrump(block_.trumpSuit, block_.gameKind), true);
}

bool StrategyCore::LeadHighTrump(int seat, bool strict, bool lenient) {
    const int place = HighestTrumpPlace(seat);
    if (place < 0)
        return false;
    // Once an opponent is known, leading high pays only if trumps are out and some opponent's
    // trump mark is below 10.
    if (live_.view.opponents[0] != kNoSeat) {
        if (TrumpsOut() == 0)
            return false;
        bool weak = false;
        for (int16_t opponent : live_.view.opponents)
            weak |= IsSeat(opponent) && HoldingMark(opponent, kTrumpGroup) < 10;
        if (!weak)
            return false;
    }
    int a = 0, b = 0, c = 0, d = 0;
    DrawPlan(seat, a, b, c, d);
    // The values arrive in the same order as in OpeningTrumpLead: sure, tricks, own, rounds. If
    // both flags are set, strict wins. With a = 1 and d = 4, strict refuses while lenient and the
    // plain case accept.
    const bool wanted = strict ? (a >= 2 && d <= 3) : lenient ? (a > 0 || d <= 3) : a > 0;
    if ((d < 1 && c < 3) || (c < d && c < 4) || !wanted)
        return false;
    // Only the lenient case can get here with a = 0, and then a ten or ace is not risked.
    if (a == 0 && CardPoints(CardAt(seat, place)) > 9)
        return false;
    if (IsSoloGame()) {
        if (a == 0 && d >= c)
            return false;
        // A declarer with more than one sure trump and more than one round to draw leads the
        // second highest and keeps the highest in hand.
        if (seat == block_.declarer && d > 1 && a > 1) {
            int places[kHandPlaces];
            const int n = TrumpPlaces(seat, places);
            if (n > 1)
                return PlayCard(seat, places[n - 2], kSecondHighestReason);
        }
    }
    return PlayCard(seat, place, kHighestReason);
}

bool StrategyCore::PlayHighTrumpOfTwo(int seat) {
    if (TrumpCount(seat) != 2 || !HeartTenAtRisk(kHeartTen) || !SeatHoldsCard(seat, kHeartTen) ||
        IsCardSeen(kHeartTen, false))
        return false;
    const int position = TrickPosition(seat);
    // The heart ten must not be overtaken from behind: third seat needs a last seat without
    // trumps, and otherwise only the last seat qualifies. A leader is refused, so LeadTrump gains
    // from this call only when it is reached from a later seat, as through FollowByRankClass.
    if (position == 3 ? SeatsBehindHoldGroup(kTrumpGroup) : position != PlayerCount())
        return false;
    return PlayHighestTrump(seat, kHighestReason);
}

bool StrategyCore::FollowByRankClass(int seat) {
    const int trumps = TrumpCount(seat);
    if (SeatStyle(seat) <= 15 || live_.view.partnerExpectedToWin != 0 || block_.trickNumber <= 4 ||
        live_.view.partners[0] == kNoSeat || trumps < 1 || trumps > 4 || TrickPosition(seat) != 3 ||
        ExpectTrumpControl())
        return false;
    const int highest = CardAt(seat, HighestTrumpPlace(seat));
    // The highest trump adds one while it has not been seen. With 2 trumps, one higher card out
    // and the highest unseen, above is 2, which reaches the trump count, and a trump is played.
    const int above = HigherCardsOut(seat, highest) + (IsCardSeen(highest, false) ? 0 : 1);
    return above >= trumps && LeadTrump(seat, true);
}

// ---- Re signals ----

void StrategyCore::ApplyQueenConvention(int seat, int& index, int& reason) {
    // Swaps a chosen spade queen for the club queen while the seat's party is still hidden. Each
    // early return leaves index and reason as the caller set them.
    if (CardAt(seat, index) != kSpadeQueen || ArePartiesKnown() || IsPartyKnown(seat) ||
        !IsTrump(kSpadeQueen) || !IsTrump(kClubQueen) || !SeatHoldsCard(seat, kClubQueen))
        return;
    if (!AccountedFor(seat, kSpadeQueen) && block_.trickNumber >= EndgameTrick() - 2)
        return;
    // The club queen sits right behind the spade queens in the hand, so it is one place on, or two
    // when a second spade queen lies between.
    const int next = CardAt(seat, index + 1) == kClubQueen ? index + 1 : index + 2;
    if (CardAt(seat, next) != kClubQueen)
        return;
    index = next;
    reason = kReSignalReason;
}

bool StrategyCore::SignalReWithTrump(int seat) {
    // The signal is meant to win the trick as well, so no higher card may be out.
    if (!IsSeat(seat) || live_.wantedLevels[seat] != kNoAnnouncement || !SeatHoldsCard(seat, kClubQueen) ||
        IsPartyKnown(seat) || block_.trickNumber >= EndgameTrick() || HigherCardsOut(seat, kClubQueen) != 0)
        return false;
    const uint8_t* hand = block_.seats[seat].hand;
    for (int place = kHandPlaces - 1; place >= 0; --place)
        if (hand[place] == kClubQueen)
            return PlayCard(seat, place, kReSignalReason);
    return false;
}

bool StrategyCore::ShowReWhenWeak(int seat, int card) {
    if (!SeatHoldsCard(seat, kClubQueen) || IsPartyKnown(seat) || block_.trickNumber >= EndgameTrick() ||
        !Takes(kClubQueen, card))
        return false;
    const int trumps = TrumpCount(seat);
    const int out = TrumpsOut();
    // With no trump out the seat holds them all.
    const float x = out > 0 ? float(trumps) / float(out) : 1.0f;
    bool due = false;
    // Up to a quarter the seat counts as weak and skips these tests: 3 trumps against 12 out give
    // exactly 0.25. With 4 against 12, about 0.33, it must pass them.
    if (x > 0.25f) {
        int g = CopiesHeld(seat, kHeartQueen) + CopiesHeld(seat, kSpadeQueen) + CopiesHeld(seat, kClubQueen);
        if (HeartTenIsTrump(block_.trumpSuit, block_.gameKind))
            g += CopiesHeld(seat, kHeartTen);
        // g includes the club queen itself, so one more high trump is needed. In last seat the
        // share must also reach 0.42, which 5 trumps against 12 out just miss.
        if (g < 2 || (TrickPosition(seat) == PlayerCount() && x < 0.42f))
            return false;
        // From 0.34 up, the queen is spent only if the partner is not winning or expected to win
        // and no opponent plays after. Passing this sets due, which skips the next test.
        if (x >= 0.34f) {
            if (PartnerWinsTrickSoFar() || OpponentPlaysAfter() || live_.view.partnerExpectedToWin != 0)
                return false;
            due = true;
        }
    }
    // Below 0.34, a seat with three or more trumps shows the queen only if it holds an extra card.
    if (!due && ExtraCardsHeld() == 0 && trumps >= 3)
        return false;
    return PlayCardIfHeld(seat, kClubQueen, kReSignalReason);
}

bool StrategyCore::FoxPlayChoice(int seat) {
    // The diamond ace is put on the trick only by a Re seat in a normal game without card
    // exchange, before the endgame and with nothing out above the club queen.
    if (SeatStyle(seat) <= 5 || !ScoresFoxCaught() || !SeatIsRe(seat) || !SeatHoldsCard(seat, kDiamondAce) ||
        KindOf(block_.gameKind) != kNormalGame || block_.trickNumber >= EndgameTrick() ||
        HigherCardsOut(seat, kClubQueen) != 0 || AccountedFor(seat, kClubQueen) ||
        (block_.gameKind & kCardExchangeFlag) != 0 || block_.exchangeFlag != 0)
        return false;
    return PlayCardIfHeld(seat, kDiamondAce, kFoxReason);
}

// ---- Trump choice within a trick ----

bool StrategyCore::PlayTrumpOfClass(int seat, int card, bool flag) {
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    int k = 0;
    for (; k < n; ++k) {
        const int trump = CardAt(seat, places[k]);
        // The walk starts at the lowest trump, so it stops at the cheapest class 3 card that takes
        // the trick. A heart ten that is not safe is passed over.
        if (CardClassForKind(trump) == 3 && Takes(trump, card) &&
            (trump != kHeartTen || HeartTenIsSafe(seat, trump)))
            break;
    }
    if (k == n)
        return false;
    if (!IsSoloGame() && SeatStyle(seat) > 5 && k + 1 < n) {
        // Of a long run of top trumps the lowest is kept back.
        const int fromHere = n - k;
        // With 5 trumps and k = 2, three remain from here; if the next is a heart queen, k moves
        // to 3. Runs of 5 to 8 move up one whatever the next card is.
        if ((fromHere >= 2 && fromHere <= 4 && CardAt(seat, places[k + 1]) == kHeartQueen) ||
            (fromHere >= 5 && fromHere <= 8))
            ++k;
    }
    const int chosen = CardAt(seat, places[k]);
    // Without flag, a trump that nothing out can beat is not spent here.
    if (!flag && HigherCardsOut(seat, chosen) == 0)
        return false;
    return PlayCard(seat, places[k], kTopClassReason);
}

bool StrategyCore::PlayTrumpAbove(int seat, int card, bool flag) {
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    if (n == 0)
        return false;
    if (n == 1 || (flag && !HeartTenIsSafe(seat, kHeartTen)))
        return PlayTopTrumpClass(seat, card);
    auto at = [&](int k) { return CardAt(seat, places[k]); };
    // A trump that is no top trump, or that the card beats, ends the walk.
    auto ends = [&](int k) { return CardClassForKind(at(k)) != 3 || !Takes(at(k), card); };
    // If even the highest trump fails, no lower one can do better.
    if (ends(n - 1))
        return false;
    int selected = -1;
    if (flag) {
        // A highest trump that can still be beaten is played itself. If it stands, the walk goes
        // down to the lowest trump that stands equally well: with places 2 and 3 standing and
        // place 1 not, place 2 is chosen.
        const int top = HigherCardsOut(seat, at(n - 1));
        if (top > 0) {
            selected = n - 1;
        } else {
            // Stays 0 when the loop meets no end, meaning the whole hand of trumps stands and the
            // lowest will do.
            selected = 0;
            for (int k = n - 2; k >= 0; --k) {
                if (ends(k) || HigherCardsOut(seat, at(k)) != top) {
                    selected = k + 1;
                    break;
                }
            }
        }
    } else if (!SeatIsRe(seat)) {
        selected = n - 1;
    } else {
        // The Re seat keeps its heart tens and club queens and spends from the
        // run of top trumps just below them.
        const int reference = HigherCardsOut(seat, kClubQueen);
        selected = 0;
        for (int k = n - 1; k >= 0; --k) {
            if (at(k) == kHeartTen || at(k) == kClubQueen)
                continue;
            if (ends(k) || HigherCardsOut(seat, at(k)) != reference) {
                // If the first trump below the kept cards already breaks the run, k + 1 lands on
                // the lowest kept club queen or heart ten, and that card is chosen.
                selected = k + 1;
                break;
            }
        }
        // The highest trump itself broke the run, so k + 1 points past the end of places.
        if (selected >= n)
            return false;
    }
    if (HeartTenIsSafe(seat, kHeartTen) || at(selected) != kHeartTen)
        return PlayCard(seat, places[selected], kTopClassReason);
    return PlayTopTrumpClass(seat, card);
}

bool StrategyCore::PlayTopTrumpClass(int seat, int card) {
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    if (n == 0)
        return false;
    const int highest = CardAt(seat, places[n - 1]);
    if (CardClassForKind(highest) != 3)
        return false;
    int tested = highest;
    if (highest == kHeartTen && !HeartTenIsSafe(seat, highest)) {
        tested = kNoCard;
        for (int k = n - 2; k >= 0 && tested == kNoCard; --k)
            if (CardAt(seat, places[k]) != kHeartTen && CardClassForKind(CardAt(seat, places[k])) == 3)
                tested = CardAt(seat, places[k]);
        if (tested == kNoCard)
            return false;
    }
    // Any trump takes a plain card, so the comparison matters only against another trump.
    if (IsTrump(card) && !Takes(tested, card))
        return false;
    return PlayCard(seat, places[n - 1], kTopClassReason);
}

bool StrategyCore::PlayMiddleTrump(int seat, int card) {
    // A seat rich in top trumps can afford one at once. Otherwise the lowest class 2 trump that
    // takes the card is used.
    if (HoldsManyTopTrumps(seat) && PlayTrumpOfClass(seat, card, true))
        return true;
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    for (int k = 0; k < n; ++k) {
        const int trump = CardAt(seat, places[k]);
        if (CardClassForKind(trump) == 2 && Takes(trump, card))
            return PlayCard(seat, places[k], kMiddleClassReason);
    }
    return false;
}

bool StrategyCore::LateTrumpChoice(int card) {
    const int seat = block_.actingSeat;
    if (!IsSeat(seat) || block_.trickNumber < EndgameTrick() - 2 || SeatStyle(seat) < 6 || IsSoloGame())
        return false;
    const int partner = live_.view.partners[0];
    int c = IsSeat(partner) ? KnownGroupCount(partner, kTrumpGroup) : -1;
    // The estimate stands in only for styles 6 and 7. From style 8 on, an unknown count stays -1
    // and the middle trump is tried first.
    if (c < 0 && IsSeat(partner) && SeatStyle(seat) < 8)
        c = EstimateGroupCountHigh(partner, kTrumpGroup);
    // A partner long in trumps with more than one top place unplayed lets the seat spend its top
    // trump first. With 6 cards left, the partner needs at least 4 trumps.
    if (c >= 0 && c + 2 >= CardsLeftInHand() && UnplayedTopPlaces(partner) > 1)
        return PlayTopTrumpClass(seat, card) || PlayMiddleTrump(seat, card);
    return PlayMiddleTrump(seat, card) || PlayTopTrumpClass(seat, card);
}

bool StrategyCore::AllTrumpsTopClass(int seat, bool flag) {
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    for (int k = 0; k < n; ++k) {
        const int trump = CardAt(seat, places[k]);
        // The first trump of another class ends the search, so a class 1 trump lying above it in
        // the order is not reached.
        if (CardClassForKind(trump) != 1)
            return false;
        if (!IsExtraPointCard(trump) && (flag || CardPoints(trump) < 10))
            return PlayCard(seat, places[k], kLowTopClassReason);
    }
    return false;
}

bool StrategyCore::PlayTopTrump(int seat) {
    // With single cards this plays nothing, and LeadTrump goes on to its next test.
    if (!CardsAreDoubled())
        return false;
    const int place = HighestTrumpPlace(seat);
    const int highest = CardAt(seat, place);
    if (place < 0 || HeartTenAtRisk(highest) || IsCardSeen(highest, false))
        return false;
    return PlayCard(seat, place, kHighestReason);
}

bool StrategyCore::PlayTopTrumpIfSafe(int seat, int card) {
    const int trumps = TrumpCount(seat);
    if (trumps < 1 || trumps > 3 || !SeatHoldsHigherCard(seat, card))
        return false;
    const int standing = CountTopCards(seat, kTrumpGroup);
    if (PartnerWinsTrickSoFar()) {
        // Over a partner who is ahead, the trump goes in only as cover against an opponent still
        // to play, and with at most one trump that does not stand: 3 trumps with 2 standing pass.
        if (!OpponentPlaysAfter() || trumps - standing > 1 || PartnerCardWinning())
            return false;
    } else if (standing < trumps) {
        // When the partner is not ahead, all trumps must stand. The one exception is a standing
        // trump beside one other, which PlayTopTrump checks further.
        return trumps == 2 && standing == 1 && PlayTopTrump(seat);
    }
    return PlayHighestTrump(seat, kHighestReason);
}

bool StrategyCore::PlayHighOrLowOfClass(int seat) {
    if (TrumpCount(seat) != 2 || TrumpsOut() != 0)
        return false;
    int places[kHandPlaces];
    TrumpPlaces(seat, places);
    // With no trump out, strength no longer decides between the two, so points do: a club jack
    // worth 2 goes before a lower diamond ace worth 11.
    if (CardPoints(CardAt(seat, places[1])) < CardPoints(CardAt(seat, places[0])))
        return PlayCard(seat, places[1], kHighestReason);
    return PlayCardOfGroup(seat, kTrumpGroup);
}

bool StrategyCore::FollowCheaply(int seat, int card) {
    if (block_.trickNumber < EndgameTrick() || TrumpCount(seat) != 1 || IsTrump(card) || IsSoloGame())
        return false;
    const int place = HighestTrumpPlace(seat);
    // With one trump left outside a solo, a held club queen is that trump, so playing it takes the
    // plain card and shows the Re party too. Any other single trump needs expected trump control.
    if (!IsInAnnouncedParty(seat) && SeatHoldsCard(seat, kClubQueen))
        return PlayCard(seat, place, kReSignalReason);
    return ExpectTrumpControl() && PlayCard(seat, place, kControlReason);
}
