// Leads, early tricks and the ace solo: leading a sure winner, a suit the
// partner can ruff or smear on, low cards by suit shape, a card chosen by
// weighted chances; the lead chain of the normal game, a trump play for the
// first tricks, and the whole card choice of the ace solo.

#include <algorithm>

#include "engine/strategy_core.h"
#include "engine/styles.h"

namespace {

// Each code travels with the chosen card into PlayCard or PlayCardIfHeld and tells which kind of
// rule picked it. Several methods share code 1, so it doesn't point back to a single one.
constexpr int kHighestReason = 1;
constexpr int kSecondHighestReason = 2;
constexpr int kSingleAceReason = 10;
constexpr int kChancesReason = 15;
constexpr int kStrongSuitReason = 16;
constexpr int kScriptReason = 52;

}  // namespace

// ---- The normal game's lead chain ----

bool StrategyCore::LeadNormalGame() {
    // The lead is a chain of attempts in falling priority. Each helper returns true once it has
    // played a card, which ends the chain, so moving a step changes which rule wins when several
    // would fit.
    const int s = block_.actingSeat;
    if (!IsSeat(s) || CardsLeftInHand() < 1)
        return false;
    // The script only proposes a card. Unless it is a real card and PlayCardIfHeld accepts it, the
    // ordinary chain goes on.
    const int script = RunPlayRuleScript(s);
    if (IsCard(script) && PlayCardIfHeld(s, script, kScriptReason))
        return true;
    if (TryDrawTrumps(s) || PlaySingleTrump(s))
        return true;
    // Asked once before the branches, so that every later step of this lead works from the same
    // answer.
    const bool control = ExpectTrumpControl();
    // Styles above 5 weave the high trump attempts around the singleton ace. With control, both
    // trump variants come before the opening trump lead; without control, only the second variant
    // is tried, and after it.
    if (SeatStyle(s) > 5) {
        if (control && LeadHighTrump(s, false, false))
            return true;
        if (PlaySingletonOfSuit(s, false))
            return true;
        if (control && LeadHighTrump(s, false, true))
            return true;
        if (OpeningTrumpLead(s))
            return true;
        if (!control && LeadHighTrump(s, false, true))
            return true;
        if (control && TrumpCount(s) >= 4) {
            if (KindOf(block_.gameKind) == kPureSuitSolo) {
                if (PlayCardOfGroup(s, kTrumpGroup))
                    return true;
            } else {
                // TrumpPlaces lists the trumps in rising order, so n - 2 is the second highest and
                // the top trump stays in hand. The test for at least four trumps keeps that index
                // valid.
                int places[kHandPlaces];
                const int n = TrumpPlaces(s, places);
                if (PlayCard(s, places[n - 2], kSecondHighestReason))
                    return true;
            }
        }
    } else if (LeadHighTrump(s, true, true) || PlaySingletonOfSuit(s, false) || LeadHighTrump(s, false, true)) {
        return true;
    }
    // When m is false, the middle trump is not tried here but only after the strong side suit and
    // the weighted choice, and then with its last argument set.
    const bool m = control || !WithRequiredSolo();
    // A last own trump facing a single outstanding trump is kept out of this step; the side suits
    // get their turn first.
    if (m && !(TrumpCount(s) == 1 && TrumpsOut() == 1) && LeadMiddleTrump(s, false, false))
        return true;
    if (LeadStrongSideSuit(s, true) || ChooseWithChances(s, false) || (!m && LeadMiddleTrump(s, false, true)))
        return true;
    // Trumps come last here: they are led only when neither the low leads by suit shape nor the
    // lowest side card produced a play.
    return TryLeadStrategies() || PlayLowestSideCard(s) || PlayTrumpInLastTricks(s) ||
           PlayCardOfGroup(s, kTrumpGroup);
}

// ---- Low leads by suit shape ----

bool StrategyCore::TryLeadStrategies() {
    // The tests run from suits holding neither ace nor ten towards suits holding both aces, so a
    // low card that leaves no rich card behind goes first. PlayLowSideCard catches hands where no
    // shape fits.
    const int s = block_.actingSeat;
    if (!IsSeat(s))
        return false;
    return LeadLowWithoutAceOrTen(s) || LeadLowWithoutAce(s) || LeadLowBesideSingleAce(s) ||
           LeadLowBesideBothAces(s) || PlayLowSideCard(s);
}

namespace {

// The lowest card of each side suit that passes the test goes to PickLowestCard.
template <class Test>
bool PickLowestOfSuits(StrategyCore& core, int seat, Test test) {
    // Four entries suffice because the loop visits the four suits once each. Entries are packed
    // from the front, so groups and indices stay paired even when suits are skipped.
    int groups[4], indices[4], count = 0;
    const SeatRecord& record = core.Seat(seat);
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const bool trumpSuit = KindHasTrumpSuit(core.Block().gameKind) && suit == core.Block().trumpSuit;
        // The empty-suit check must come before FirstIndexOfGroup, which would otherwise be asked
        // for a card of a suit the seat doesn't hold.
        if (trumpSuit || record.groupCounts[suit] == 0 || !test(suit))
            continue;
        groups[count] = suit;
        indices[count] = core.FirstIndexOfGroup(seat, suit);
        ++count;
    }
    return core.PickLowestCard(seat, count, groups, indices);
}

}  // namespace

// A ten that ranks as trump counts as zero here. With the heart ten as trump, a heart suit can
// therefore pass as one without a ten.
int StrategyCore::SideTensHeld(int seat, int suit) const {
    const int ten = CardOfRank(suit, kRankTen);
    return IsTrump(ten) ? 0 : CopiesHeld(seat, ten);
}

bool StrategyCore::LeadLowWithoutAceOrTen(int seat) {
    return PickLowestOfSuits(*this, seat, [&](int suit) {
        return CopiesHeld(seat, AceOf(suit)) == 0 && SideTensHeld(seat, suit) == 0;
    });
}

// Accepts suits without an ace, and asks for low cards beside any ten so that the lowest card led
// is not the ten itself. How many are needed depends on the suit's standing record and on the aces
// and tens still out.
bool StrategyCore::LeadLowWithoutAce(int seat) {
    const SeatRecord& record = block_.seats[seat];
    return PickLowestOfSuits(*this, seat, [&](int suit) {
        const int ten = CardOfRank(suit, kRankTen);
        const int tens = SideTensHeld(seat, suit);
        const int count = record.groupCounts[suit];
        if (CopiesHeld(seat, AceOf(suit)) > 0)
            return false;
        // With a standing record, two tens or a ten already seen need just one further card: two
        // tens pass with three cards. A single ten not yet seen needs two companions, so three
        // cards as well.
        if (tens == 0)
            return true;
        // A ten goes out only guarded.
        if (record.suitRecords[suit][kStanding] != 0)
            return tens == 2 || IsCardSeen(ten, false) ? count > tens : count >= tens + 2;
        // With exactly one ace or ten still out, at least three cards are required. Otherwise one
        // card beside the tens is enough: two aces and one ten out give 3, and a ten with one low
        // card passes.
        const int richOut = CopiesOut(seat, AceOf(suit)) + CopiesOut(seat, ten);
        return richOut == 1 ? count >= 3 : count >= tens + 1;
    });
}

// One ace and one ten need at least four cards in the suit, one ace and two tens need five. Two
// low cards are thus present and one remains after the lead.
bool StrategyCore::LeadLowBesideSingleAce(int seat) {
    const SeatRecord& record = block_.seats[seat];
    return PickLowestOfSuits(*this, seat, [&](int suit) {
        const int tens = CopiesHeld(seat, CardOfRank(suit, kRankTen));
        return CopiesHeld(seat, AceOf(suit)) == 1 && tens >= 1 && record.groupCounts[suit] >= 1 + tens + 2;
    });
}

// Both aces and the tens are counted off, and at least one card must remain to lead: with two aces
// and one ten the suit needs four cards.
bool StrategyCore::LeadLowBesideBothAces(int seat) {
    const SeatRecord& record = block_.seats[seat];
    return PickLowestOfSuits(*this, seat, [&](int suit) {
        const int tens = CopiesHeld(seat, CardOfRank(suit, kRankTen));
        return CopiesHeld(seat, AceOf(suit)) == 2 && record.groupCounts[suit] > 2 + tens;
    });
}

// ---- Leading side suits ----

bool StrategyCore::LeadStrongSideSuit(int seat, bool flag) {
    const SeatRecord& record = block_.seats[seat];
    const bool solo = IsSoloGame();
    int trumpsBehindAnswer = -1;  // asked once, when first needed
    auto trumpsBehind = [&] {
        if (trumpsBehindAnswer < 0)
            trumpsBehindAnswer = SeatsBehindHoldGroup(kTrumpGroup) ? 1 : 0;
        return trumpsBehindAnswer == 1;
    };
    // Setting flag inside the loop carries over to the suits that follow, so the order of the
    // suits influences which aces and tens may be led.
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] == 0 || !TopCardOfGroupWins(suit))
            continue;
        const int k = record.groupCounts[suit];
        const int first = FirstIndexOfGroup(seat, suit), last = LastIndexOfGroup(seat, suit);
        // Nobody else has the suit while trumps sit behind, so any card of it invites a ruff. The
        // lowest is spent, and unless flag is set it may not be a ten or an ace.
        if (!solo && CardsOfGroupOutstanding(suit) == 0 && trumpsBehind() &&
            (flag || (RankCodeOf(record.hand[first]) != kRankTen && RankCodeOf(record.hand[first]) != kRankAce)))
            return PlayCard(seat, first, kStrongSuitReason);
        // The second-highest card is already unbeaten within the suit, so it can do the work and
        // the top card stays back. k > 1 keeps last - 1 inside the suit.
        if (!SeatsBehindHoldGroup(suit) && k > 1 && HigherCardsOut(seat, record.hand[last - 1]) == 0) {
            if (solo || trumpsBehind()) {
                // Near the end the declarer leads the top card instead, if one trump is out and
                // some opponent is known to hold the suit and still has unplayed top places.
                if (seat == block_.declarer && CardsLeftInHand() <= 4 && TrumpsOut() == 1 &&
                    CardsOfGroupOutstanding(suit) > 0) {
                    for (int16_t opponent : live_.view.opponents)
                        if (IsSeat(opponent) && KnownGroupCount(opponent, suit) > 0 && UnplayedTopPlaces(opponent) > 0)
                            return PlayCard(seat, last, kStrongSuitReason);
                }
                return PlayCard(seat, last - 1, kStrongSuitReason);
            }
            // With no trumps behind in a normal game, the ban on leading a ten or an ace is lifted
            // for this suit and the later ones.
            flag = true;
        }
        const int top = RankCodeOf(record.hand[last]);
        if (flag || (top != kRankTen && top != kRankAce))
            return PlayCard(seat, last, kStrongSuitReason);
    }
    return false;
}

// Weighs each side suit whose top card wins by the cards outstanding per holder, then leads the
// top card of the heaviest suit. On equal weights the earlier suit stays.
bool StrategyCore::ChooseWithChances(int seat, bool flag) {
    const SeatRecord& record = block_.seats[seat];
    const int partner = live_.view.partners[0];
    int best = -1;
    float bestWeight = 0.0f;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || record.groupCounts[suit] == 0 || !TopCardOfGroupWins(suit))
            continue;
        const int f = CardsOfGroupOutstanding(suit);
        int n = 0;
        bool anyOpponent = false;
        const bool allOpponents = CountHoldersOfGroup(n, anyOpponent, suit);
        if (!allOpponents) {
            // With flag set, a suit not held by all opponents is dropped once the parties are
            // known, or when fewer than three cards are out and the partner, playing last, is
            // unlikely to ruff.
            if (flag) {
                const bool partnerRuffs = IsSeat(partner) && TrickPosition(partner) == PlayerCount() &&
                                          Above(HoldingMark(partner, suit), 60, 65, 70, 75) &&
                                          Below(HoldingMark(partner, kTrumpGroup), 45, 40, 40, 35);
                if (ArePartiesKnown() || (f < 3 && !partnerRuffs))
                    continue;
            }
            n = 3;
        }
        // With no holder counted the suit cannot be weighed.
        if (n <= 0)
            continue;
        // With four players, six cards out and three holders the weight is 6 / 3 * 3 / 3 = 2.0, or
        // 2.5 if the seat lacks the second ace.
        float weight = float(f) / float(PlayerCount() - 1) * 3.0f / float(n);
        if (CopiesHeld(seat, AceOf(suit)) < 2)
            weight += 0.5f;
        // Too few cards for the holders cancel the weight, bonus included. Two cards among three
        // holders survive only if all opponents are counted: 2 / 3 gives 67 against the limit of
        // 60.
        if (!(f >= n || (allOpponents && f > 1 && n == 3) || (f > 2 && n == 4)))
            weight = 0.0f;
        if (best < 0 || weight > bestWeight) {
            best = suit;
            bestWeight = weight;
        }
    }
    // A suit of weight zero can still become best when it comes first; this limit is what stops it
    // from being led.
    if (best < 0 || !Above(bestWeight * 100.0f, 60, 60, 60, 60))
        return false;
    return PlayCard(seat, LastIndexOfGroup(seat, best), kChancesReason);
}

bool StrategyCore::LeadStandingSideCard(int seat) {
    const int partner = live_.view.partners[0];
    // The partner must sit directly before the leader and so play last, and must be unlikely to
    // hold trumps while likely to hold the suit.
    if (IsSoloGame() || !IsSeat(partner) || NextSeat(partner) != seat ||
        !Below(HoldingMark(partner, kTrumpGroup), 45, 40, 40, 35))
        return false;
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (IsSideSuit(suit) && record.groupCounts[suit] > 0 && TopCardOfGroupWins(suit) &&
            Above(HoldingMark(partner, suit), 60, 65, 70, 75))
            return PlayCard(seat, LastIndexOfGroup(seat, suit), kHighestReason);
    return false;
}

bool StrategyCore::LeadToPartner(int seat) {
    int partner = live_.view.partners[0];
    if (!IsSeat(partner)) {
        // Without a known partner the seat with the strongest belief stands in. The search starts
        // at 30, but 43 decides: a best belief of 42 is refused, 43 is accepted.
        int belief = 30;
        for (int other = 0; other < kSeatCount; ++other)
            if (other != seat && PartnerBelief(seat, other) > belief) {
                belief = PartnerBelief(seat, other);
                partner = other;
            }
        if (!IsSeat(partner) || belief < 43)
            return false;
    }
    const SeatRecord& record = block_.seats[seat];
    // In effect a suit with four cards already played is led only if the partner plays last; with
    // five or more it is not led at all.
    const int playedLimit = NextSeat(partner) == seat ? 4 : 3;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (IsSideSuit(suit) && record.groupCounts[suit] > 0 && KnownVoid(partner, suit) &&
            (CountGroupPlayed(suit) < 4 || CountGroupPlayed(suit) <= playedLimit))
            return PlayCard(seat, LastIndexOfGroup(seat, suit), kHighestReason);
    return false;
}

bool StrategyCore::LeadForPartner(int seat) {
    const int partner = live_.view.partners[0];
    if (SeatStyle(seat) < 6 || IsSoloGame() || !IsPartyKnown(seat) || !IsSeat(partner))
        return false;
    if (AccountedFor(seat, kDiamondAce) && AccountedFor(seat, CardOfRank(kDiamonds, kRankTen)))
        return false;
    if (!MayStillTrumpBelow51(partner) || CountTopCards(seat, kTrumpGroup) < 1)
        return false;
    const int place = HighestTrumpPlace(seat);
    const int highest = CardAt(seat, place);
    // Trick numbers start at 1 and the array at 0, so trick 2 looks at entry 0, and trick 1 yields
    // -1 and skips the check. If the seat won the previous trick with a trump, its highest trump
    // must beat that card.
    const int previous = block_.trickNumber - 2;
    if (previous >= 0 && previous < kTrickCount && block_.tricks[previous].winner == seat) {
        const int won = block_.tricks[previous].cards[seat];
        if (IsCard(won) && IsTrump(won) && !Takes(highest, won))
            return false;
    }
    if (HeartTenAtRisk(highest) && !IsCardSeen(kHeartTen, false))
        return false;
    return PlayCard(seat, place, kHighestReason);
}

// Looks for a lone side ace whose other copy hasn't been seen, in a suit with at most two cards
// played. Hearts come last, and only when flag is off.
bool StrategyCore::PlaySingletonOfSuit(int seat, bool flag) {
    const SeatRecord& record = block_.seats[seat];
    auto single = [&](int suit) {
        const int ace = AceOf(suit);
        return IsSideSuit(suit) && record.groupCounts[suit] == 1 && CardAt(seat, FirstIndexOfGroup(seat, suit)) == ace &&
               !IsCardSeen(ace, false) && CountGroupPlayed(suit) <= 2;
    };
    for (int suit : {kDiamonds, kSpades, kClubs})
        if (single(suit))
            return PlayCard(seat, FirstIndexOfGroup(seat, suit), kSingleAceReason);
    if (!flag && single(kHearts))
        return PlayCard(seat, FirstIndexOfGroup(seat, kHearts), kSingleAceReason);
    return false;
}

bool StrategyCore::LeadClassWithCount(int seat) {
    const int partner = live_.view.partners[0];
    if (SeatStyle(seat) <= 5 || !IsSeat(partner))
        return false;
    const int position = TrickPosition(partner);
    if (position != 3 && position != 4)
        return false;
    const SeatRecord& record = block_.seats[seat];
    // The first pass wants a suit the partner is void in and the seats behind still hold; the
    // second drops the latter condition.
    auto pass = [&](bool behindMustHold) {
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (IsSideSuit(suit) && record.groupCounts[suit] > 0 && KnownVoid(partner, suit) &&
                (!behindMustHold || SeatsBehindHoldGroup(suit)))
                return PlayCard(seat, LastIndexOfGroup(seat, suit), kHighestReason);
        return false;
    };
    if (pass(true))
        return true;
    // With the partner third, its voids are led without that test only while
    // the seats behind still hold trumps.
    if (position == 3 && !SeatsBehindHoldGroup(kTrumpGroup))
        return false;
    return pass(false);
}

// Tries to win an early trick with a trump in order to lead an ace next. It declines when playing
// last, in solos and for styles up to 5.
bool StrategyCore::EarlyTrickChoice(int seat, int card) {
    // The choice is among trumps: one of them must beat the card.
    const bool trumpAbove = TrumpCount(seat) > 0 && (!IsTrump(card) || SeatHoldsHigherCard(seat, card));
    if (block_.trickNumber > 4 || SeatStyle(seat) <= 5 || IsSoloGame() || TrickPosition(seat) == PlayerCount() ||
        !trumpAbove)
        return false;
    // j counts suits with exactly one own ace that seats behind also hold, i counts suits with
    // both aces. Without a single ace of that kind there is no reason to take the lead.
    int j = 0, i = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit))
            continue;
        const int aces = CopiesHeld(seat, AceOf(suit));
        j += aces == 1 && SeatsBehindHoldGroup(suit);
        i += aces == 2;
    }
    if (j == 0)
        return false;
    const bool partnerWins = PartnerWinsTrickSoFar();
    if (partnerWins && PartnerCardWinning())
        return false;
    int places[kHandPlaces];
    const int n = TrumpPlaces(seat, places);
    // trumpAbove guarantees at least one trump, so n - 1 is valid here.
    const int highest = CardAt(seat, places[n - 1]);
    // An unbeatable trump is spent only if more than one such lead waits: a lone single ace (j =
    // 1, i = 0) doesn't justify it.
    if (HigherCardsOut(seat, highest) == 0 && (j > 1 || i > 0))
        return PlayCard(seat, places[n - 1], kHighestReason);
    if (partnerWins && CardClassForKind(card) == 3)
        return false;
    // While the parties are open, the club queen goes out in place of the heart ten above it.
    if (n > 1 && highest == kHeartTen && HeartTenIsTrump(block_.trumpSuit, block_.gameKind) && !IsPartyKnown(seat) &&
        CardAt(seat, places[n - 2]) == kClubQueen)
        return PlayCard(seat, places[n - 2], kSecondHighestReason);
    return PlayTopTrumpClass(seat, card);
}

bool StrategyCore::ComputeSeatChances() {
    const int seat = block_.actingSeat;
    if (!IsSeat(seat))
        return false;
    int best = -1, bestChance = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || block_.seats[seat].groupCounts[suit] == 0)
            continue;
        // The chance is cut to a whole number before comparing, so 62.9 and 62.1 tie and the
        // earlier suit is kept.
        const int chance = int(SuitRunChance(suit));
        if (best < 0 || chance > bestChance) {
            best = suit;
            bestChance = chance;
        }
    }
    if (best < 0 || !Above(float(bestChance), 55, 60, 65, 70))
        return false;
    return PlayCard(seat, LastIndexOfGroup(seat, best), kHighestReason);
}

int StrategyCore::EstimateGamePoints() const {
    const int seat = block_.actingSeat;
    const int own = LastAnnouncementLevelOf(seat);
    // The stricter the seat's own announcement, the smaller the starting count, from 3 without one
    // down to 0.
    int count = own == kNo90 ? 2 : own == kNo60 ? 1 : (own == kNo30 || own == kSchwarz) ? 0 : 3;
    int kontraPoints = 0;
    for (int other = 0; other < kSeatCount; ++other)
        if (block_.seats[other].party == 0)
            kontraPoints += block_.cardPoints[other];
    // Every 30 points of party 0 cost one, and the extra point from 60 on moves the later steps:
    // 59 gives 1, 60 gives 2, 89 already gives 3. The result may turn negative.
    count -= (kontraPoints + (kontraPoints > 59 ? 1 : 0)) / 30;
    switch (HighestAnnouncementOfParty(false)) {
    case kNo90: return count + 1;
    case kNo60: return count + 2;
    case kNo30: return count + 3;
    case kSchwarz: return HandCapacity() - block_.trickNumber;
    default: return count;
    }
}

// ---- The ace solo ----

bool StrategyCore::PlayAceSoloOpening() {
    const int seat = block_.actingSeat;
    if (!IsSeat(seat) || CardsLeftInHand() < 1)
        return false;
    // The leader may choose freely, a seat holding the led group must follow it, and only a seat
    // without it reaches the discards.
    if (seat == block_.trickLeader)
        return LeadInAceSolo();
    if (HoldsLedGroup(seat))
        return FollowInAceSolo(WinningCardSoFar());
    return FollowAsOpponent();
}

bool StrategyCore::LeadInAceSolo() {
    const int seat = block_.actingSeat;
    const int script = RunPlayRuleScript(seat);
    if (IsCard(script) && PlayCardIfHeld(seat, script, kScriptReason))
        return true;
    int16_t summed[4];
    SumSuitRecords(summed, block_.seats[seat]);
    const int t = summed[kLeadStanding];
    bool aceInEverySuit = true;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        aceInEverySuit &= CopiesHeld(seat, AceOf(suit)) > 0;
    bool played;
    // At trick 1 with t = 8 the right side is 4, so an estimate of 3 puts the single aces first
    // and allows low leads if every suit has an ace. With t = 9 it is 3, and the chances come
    // first.
    if (EstimateGamePoints() < 13 - t - block_.trickNumber)
        played = PlaySingleSideAce(seat) || (aceInEverySuit && TryLeadStrategies()) || ComputeSeatChances();
    else
        played = ComputeSeatChances() || PlaySingleSideAce(seat);
    return played || LeadStrongSideSuit(seat, true) || PlayLowestSideCard(seat);
}

bool StrategyCore::FollowInAceSolo(int card) {
    const int seat = block_.actingSeat;
    const int group = CardGroup(card);
    // A sure winner over the current best card is preferred; failing that, some card of the same
    // group is played so that suit is followed.
    return OverplayWithSureWinner(seat, group, card) || PlayCardOfGroup(seat, group);
}

bool StrategyCore::FollowAsOpponent() {
    const int seat = block_.actingSeat;
    const int position = TrickPosition(seat);
    if (position >= 2 && position <= 4 && (TryCheapCardStrategies(seat, true) || DiscardByProbability(seat)))
        return true;
    // A card may already lie in the trick although the attempts above reported failure; returning
    // here keeps a second one from being played.
    if (block_.trickCards[seat] != 0)
        return true;
    // Last resort: the first group still held, from the trump group down to diamonds. It fails
    // only if all these groups are empty.
    for (int group = kTrumpGroup; group >= kDiamonds; --group)
        if (block_.seats[seat].groupCounts[group] > 0)
            return PlayCardOfGroup(seat, group);
    return false;
}
