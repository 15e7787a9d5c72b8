// Solo play: the soloist's rules, the opponents' rules of the three solo
// families, the ace-solo opponents' planned discards that show their aces,
// and the strongest styles' rating of a hand for the ace solo.

#include "doko/doko_player.h"

#include <algorithm>

#include "engine/styles.h"
#include "toolbox/services.h"

namespace {

// Reason codes that go along with a played card, as the last argument of PlayCardIfHeld.
constexpr int kSingleAceReason = 10;
constexpr int kUnmarkedReason = 23;
constexpr int kScriptReason = 52;
constexpr int kPlannedSignalReason = 59;

// The plan's words in a seat's signal record.
constexpr int kPlanWord = 10;
// The plan takes up words 10 to 15 of the record.
constexpr int kPlanLength = 6;
// Marks an entry already used. It must differ from 0, which ends the plan, so that a search can
// step over used entries to the next one.
constexpr int kThrown = 255;

// The ace soloist has separate rules for all three phases; the other soloists distinguish just
// kEnd, and the opponents' rules take no phase.
enum Phase { kOpening, kMiddle, kEnd };

}  // namespace

// ---- Dispatch by the solo's kind ----

bool DokoStrategy1::PlaySoloPhase(int seat, int phase) {
    // In a solo the first Re place holds the soloist; every other seat is an opponent. The result
    // is true when a rule has played a card, and the rule chains below stop at the first one that
    // did.
    const bool soloist = seat == block_.reList[0];
    switch (KindOf(block_.gameKind)) {
    case kPureSuitSolo: case kSuitJacksSolo: case kSuitQueensSolo: case kJacksKingsSolo:
    case kQueensJacksSolo: case kJacksQueensSolo: case kJacksSolo: case kQueensSolo: case kKingsSolo:
        if (soloist)
            return phase == kEnd ? SoloistEndPlay(seat) : SoloistPlay(seat);
        return OpposeSuitLikeSolo(seat);
    case kSuitSolo: case kQueensJacksKingsSolo:
        if (soloist)
            return phase == kEnd ? SoloistEndPlay(seat) : SoloistPlay(seat);
        return OpposeTrumpSolo(seat);
    case kAceSolo:
        if (soloist)
            return phase == kOpening ? PlayAceSoloOpening()
                                     : (phase == kMiddle ? PlayAceSoloMiddle() : PlayAceSoloEndgame());
        return OpposeAceSolo(seat);
    default:
        // A kind without solo rules gives an audible signal and plays nothing.
        SysBeep(1);
        return false;
    }
}

// The three phase methods override those of DokoStrategy2 and hand normal games back to them, so
// only solos take the route through PlaySoloPhase.
bool DokoStrategy1::PlayOpeningPhase(int seat) {
    return IsSoloGame() ? PlaySoloPhase(seat, kOpening) : DokoStrategy2::PlayOpeningPhase(seat);
}

bool DokoStrategy1::PlayMiddlePhase(int seat) {
    return IsSoloGame() ? PlaySoloPhase(seat, kMiddle) : DokoStrategy2::PlayMiddlePhase(seat);
}

bool DokoStrategy1::PlayEndPhase(int seat) {
    return IsSoloGame() ? PlaySoloPhase(seat, kEnd) : DokoStrategy2::PlayEndPhase(seat);
}

// ---- The soloist ----

bool DokoStrategy1::SoloistPlay(int seat) {
    if (seat == block_.trickLeader)
        return LeadNormalGame();
    const int w = WinningCardSoFar();
    // When the led group is held, the choice must stay within it; otherwise any card may go, and
    // the seat's position in the trick decides.
    return HoldsLedGroup(seat) ? SoloistFollowSuit(seat, w) : FollowByPosition(seat, w);
}

bool DokoStrategy1::SoloistEndPlay(int seat) {
    if (seat == block_.trickLeader)
        return SoloistEndLead(seat);
    const int w = WinningCardSoFar();
    return HoldsLedGroup(seat) ? SoloistEndFollowSuit(seat, w) : ChooseFollowCard(seat, w);
}

// The parameter card is the one winning the trick so far, not necessarily the one led. The three
// branches cover trump on trump, a side suit already trumped, and a trick that no trump is
// winning.
bool DokoStrategy1::SoloistFollowSuit(int seat, int card) {
    const int led = LeaderCard();
    const int ledGroup = CardGroup(led);
    bool played = false;
    if (IsTrump(led) && IsTrump(card))
        played = TryWinTrickPlain(seat, card) || ChooseTrumpFollow(seat, card);
    else if (!IsTrump(led) && IsTrump(card))
        played = PlayCardOfGroup(seat, ledGroup);
    else if (!IsTrump(card))
        played = OverplayWithSureWinner(seat, CardGroup(card), card) || TryTakeTrick(seat, card);
    // If no rule found a card, one of the led group is played, which keeps to the duty to follow.
    return played || PlayCardOfGroup(seat, CardGroup(card) == ledGroup ? CardGroup(card) : ledGroup);
}

bool DokoStrategy1::SoloistEndFollowSuit(int seat, int card) {
    // Only a trump lead still won by a trump has rules of its own at the end; all else goes
    // through SoloistFollowSuit.
    if (!(IsTrump(LeaderCard()) && IsTrump(card)))
        return SoloistFollowSuit(seat, card);
    return TryWinTrickPlain(seat, card) || PlayHighOrLowOfClass(seat) || ChooseTrumpFollow(seat, card) ||
           PlayLowestSideCard(seat);
}

bool DokoStrategy1::SoloistEndLead(int seat) {
    const int s = seat;
    if (TryDrawTrumps(s) || PlaySingleTrump(s) || LeadHighTrump(s, true, true) || PlaySingletonOfSuit(s, false))
        return true;
    // The condition of the choice is the whole conjunction: with one trump still out and one in
    // the soloist's hand the high-trump lead is tried, in every other case the middle one.
    if (TrumpsOutstanding() == 1 && Trumps(s) == 1 ? LeadHighTrump(s, false, true) : LeadMiddleTrump(s, false, true))
        return true;
    // ChooseWithChances is tried twice, with the strong side suit between the two calls. The trump
    // group comes last, for a hand in which none of the side-suit rules found a lead.
    return ChooseWithChances(s, true) || LeadStrongSideSuit(s, true) || ChooseWithChances(s, false) ||
           TryLeadStrategies() || PlayLowestSideCard(s) || PlayTrumpInLastTricks(s) ||
           PlayCardOfGroup(s, kTrumpGroup);
}

// ---- The opponents ----

bool DokoStrategy1::OpposeSuitLikeSolo(int seat) {
    if (seat == block_.trickLeader)
        return LeadAgainstSoloist(seat);
    // Following looks at the card led, while a void seat looks at the card winning so far.
    return HoldsLedGroup(seat) ? FollowSuitOpening(seat, LeaderCard()) : FollowVoid(seat, WinningCardSoFar());
}

bool DokoStrategy1::OpposeTrumpSolo(int seat) {
    if (seat == block_.trickLeader)
        return LeadAgainstSoloist(seat);
    const int w = WinningCardSoFar();
    return HoldsLedGroup(seat) ? FollowSuitAgainstTrumpSolo(seat, LeaderCard(), w)
                               : FollowVoidAgainstTrumpSolo(seat, w);
}

bool DokoStrategy1::FollowSuitAgainstTrumpSolo(int seat, int led, int card) {
    if (SeatStyle(seat) > 5) {
        const int left = CardsLeftInHand();
        // Two trumps are treated like a hand of two cards. With five cards left, two of them
        // trumps, FollowWithTwoLeft is tried first and FollowStrong after it if that played
        // nothing. The last argument tells both that the seat follows suit.
        if (((left == 2 || Trumps(seat) == 2) && FollowWithTwoLeft(seat, card, true)) ||
            (left > 2 && FollowStrong(seat, card, true)))
            return true;
    }
    return FollowSuitOpening(seat, led);
}

bool DokoStrategy1::FollowVoidAgainstTrumpSolo(int seat, int card) {
    if (SeatStyle(seat) > 5) {
        const int left = CardsLeftInHand();
        // Here the count of cards left decides alone and the number of trumps does not matter.
        // With one card left, neither rule is tried and FollowVoid plays.
        if ((left == 2 && FollowWithTwoLeft(seat, card, false)) || (left > 2 && FollowStrong(seat, card, false)))
            return true;
    }
    return FollowVoid(seat, card);
}

bool DokoStrategy1::LeadAgainstSoloist(int seat) {
    const int s = seat;
    const int script = RunPlayRuleScript(s);
    // The script's answer is checked for being a card, for being playable now and for being held;
    // if one check fails, the general rules below take over.
    if (IsCard(script) && CanPlayCard(s, script) && PlayCardIfHeld(s, script, kScriptReason))
        return true;
    return TryDrawTrumps(s) || PlaySingleTrump(s) || PlaySingletonOfSuit(s, false) || ChooseWithChances(s, false) ||
           LeadStrongSideSuit(s, true) || PlayTrumpFromGroup(s, false) || TryLeadStrategies() ||
           PlayLowestSideCard(s) || LeadMiddleTrump(s, false, true) || PlayTrumpInLastTricks(s) ||
           LeadHighTrump(s, true, true) || PlayCardOfGroup(s, kTrumpGroup);
}

bool DokoStrategy1::OpposeAceSolo(int seat) {
    // The plan is made before the seat plays its first card, so it rests on the full hand. Later
    // tricks use it up through PlayPlannedAceSignal.
    if (block_.trickNumber == 1)
        BuildAcePlan(seat);
    if (seat == block_.trickLeader)
        return LeadAgainstAceSoloist(seat);
    return HoldsLedGroup(seat) ? FollowSideSuit(seat, LeaderCard()) : DiscardWhenVoid(seat, WinningCardSoFar());
}

bool DokoStrategy1::LeadAgainstAceSoloist(int seat) {
    const int s = seat;
    const int script = RunPlayRuleScript(s);
    if (IsCard(script) && CanPlayCard(s, script) && PlayCardIfHeld(s, script, kScriptReason))
        return true;
    (void)kSingleAceReason;  // PlaySingleSideAce passes it
    // ComputeSeatChances comes before ChooseWithChances and must return false for the playing
    // rules to be reached. No trump rule appears, because this solo has no trumps.
    return ComputeSeatChances() || PlaySingleSideAce(s) || ChooseWithChances(s, false) || LeadStrongSideSuit(s, true) ||
           TryLeadStrategies() || PlayLowestSideCard(s);
}

// ---- The ace-solo opponents' planned discards ----

int DokoStrategy2::PlanEntry(int seat, int index) const {
    // Places outside the plan and negative words read as 0, the end mark, so the loops over the
    // plan stop there.
    if (!IsSeat(seat) || index < 0 || index >= kPlanLength)
        return 0;
    const int value = block_.signalRecords[seat][kPlanWord + index];
    return value < 0 ? 0 : value;
}

void DokoStrategy2::SetPlanEntry(int seat, int index, int value) {
    // A write outside the plan is dropped, so callers may address the place after the last one
    // without spoiling other signal words.
    if (IsSeat(seat) && index >= 0 && index < kPlanLength)
        block_.signalRecords[seat][kPlanWord + index] = int16_t(value);
}

// Positions count from 1 within the suit, whose cards must lie side by side in the hand. For a
// suit at indexes 4 to 6, position 3 is index 6 and position 4 gives kNoCard.
int DokoStrategy2::SuitCardAt(int seat, int suit, int position) const {
    if (!IsSeat(seat) || position < 1)
        return kNoCard;
    const int first = FirstIndexOfGroup(seat, suit);
    const int last = LastIndexOfGroup(seat, suit);
    const int index = first + position - 1;
    return index <= last ? HandCard(seat, index) : kNoCard;
}

void DokoStrategy2::ClassifyAces(int seat, int aceClass[4], int& oneAceSuits) const {
    oneAceSuits = 0;
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        // A card's code is suit * 8 plus its rank, with 8 for the ace and 7 for the ten. The class
        // is the number of aces held, 0 to 2; the suits with exactly one ace are the ones the plan
        // wants to show.
        aceClass[suit] = int(std::count(std::begin(record.hand), std::end(record.hand), uint8_t(suit * 8 + 8)));
        oneAceSuits += aceClass[suit] == 1;
    }
}

// Counts per suit the cards that can be thrown without weakening it. With withTens set, the tens
// are held back too, which gives smaller counts.
void DokoStrategy2::CountSpareCards(int seat, int spare[4], bool withTens) const {
    const SeatRecord& record = block_.seats[seat];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int cards = record.groupCounts[suit];
        const int aces = int(std::count(std::begin(record.hand), std::end(record.hand), uint8_t(suit * 8 + 8)));
        const int tens = int(std::count(std::begin(record.hand), std::end(record.hand), uint8_t(suit * 8 + 7)));
        int n;
        if (cards == 1 || cards == 2) {
            // In a short suit a single ace keeps its companion, so nothing is spare; two aces are
            // both kept, and without an ace every card is spare.
            n = aces == 1 ? 0 : cards - aces;
        } else if (aces == 0) {
            // Tens held back keep one more card beside them: five cards without an ace but with
            // one ten leave 5 - 1 - 1 = 3.
            n = withTens ? cards - tens - (tens > 0 ? 1 : 0) : cards;
        } else {
            // The ace and one more card stay. Five cards with one ace and one ten leave 2 spare
            // with the tens held back, and 3 without.
            n = cards - 2 - (withTens ? tens : 0);
        }
        if (IsCardSeen(suit * 8 + 8, false))
            ++n;
        spare[suit] = std::max(0, n);
    }
}

// Picks the suit and the cards that close the signal and returns the suit, or -1 with both cards
// 0. One card alone is possible, with pair[1] left at 0.
int DokoStrategy2::ChooseSignalPair(int seat, const int spare[4], const int aceClass[4], int oneAceSuits,
                                    bool withTens, int pair[2]) const {
    pair[0] = pair[1] = 0;
    int withSpare = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        withSpare += spare[suit] > 0;
    // Every single-ace suit can then be shown by its own discard, so one further card from such a
    // suit closes the plan. It is the one at position 2, because BuildAcePlan enters the lowest
    // separately.
    if ((withTens && oneAceSuits == 2 && withSpare == 2) || (oneAceSuits == 3 && withSpare == 3)) {
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (aceClass[suit] == 1 && spare[suit] > 1) {
                pair[0] = SuitCardAt(seat, suit, 2);
                return suit;
            }
    }
    // The next card of the suit above the one at position, that differs from it.
    auto nextDiffering = [&](int suit, int position) {
        const int card = SuitCardAt(seat, suit, position);
        // Skips the second copy of the same card, since two equal cards could show no order. The
        // loop ends at the latest when SuitCardAt runs past the suit and returns kNoCard.
        for (int p = position + 1;; ++p) {
            const int next = SuitCardAt(seat, suit, p);
            if (!IsCard(next) || next != card)
                return next;
        }
    };
    struct Candidate {
        int suit, first, second;
    };
    // A suit enters through one of the two loops at most, depending on its number of aces, so the
    // places suffice.
    Candidate candidates[8];
    int count = 0;
    const int soloist = block_.reList[0];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        // What the seat knows of the soloist's suit, else a fair share of the cards out.
        int soloistCards = IsSeat(soloist) ? KnownGroupCount(soloist, suit) : 0;
        // A negative count means that nothing is known; a third of the cards still out stands in
        // for it. With 10 out, that is 3.
        if (soloistCards < 0)
            soloistCards = CardsOfGroupOutstanding(suit) / 3;
        if (aceClass[suit] != 1 && soloistCards < 5 && spare[suit] > 1)
            candidates[count++] = {suit, SuitCardAt(seat, suit, 1), nextDiffering(suit, 1)};
    }
    // A single-ace suit needs three spare cards, since its lowest is already meant for showing the
    // ace and the pair starts at position 2.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (aceClass[suit] == 1 && spare[suit] > 2)
            candidates[count++] = {suit, SuitCardAt(seat, suit, 2), nextDiffering(suit, 2)};
    if (count > 0) {
        int chosen = 0;
        for (int i = 1; i < count; ++i) {
            const int points = CardPoints(candidates[i].first) + CardPoints(candidates[i].second);
            const int before = CardPoints(candidates[i - 1].first) + CardPoints(candidates[i - 1].second);
            if (points < before)
                chosen = i;
        }
        pair[0] = candidates[chosen].first;
        pair[1] = candidates[chosen].second;
        return candidates[chosen].suit;
    }
    if (!withTens) {
        // Last resort of the second pass: a single-ace suit with two spare cards gives its lowest
        // cards as the pair.
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (aceClass[suit] == 1 && spare[suit] > 1) {
                pair[0] = SuitCardAt(seat, suit, 1);
                pair[1] = nextDiffering(suit, 1);
                return suit;
            }
    }
    return -1;
}

// Writes the discards in playing order: first the lowest card of each single-ace suit that can
// spare one, then the closing pair. The pair's direction tells whether all such suits were shown.
// Styles up to 10 get no plan.
void DokoStrategy2::BuildAcePlan(int seat) {
    if (!IsSeat(seat) || SeatStyle(seat) <= 10)
        return;
    for (int i = 0; i < kPlanLength; ++i)
        SetPlanEntry(seat, i, 0);
    int aceClass[4], spare[4], oneAce = 0, pair[2] = {0, 0};
    ClassifyAces(seat, aceClass, oneAce);
    // oneAce is counted down as suits are entered, so the number dealt is kept for the test
    // further down.
    const int oneAceSuitsDealt = oneAce;
    CountSpareCards(seat, spare, true);
    int pairSuit = ChooseSignalPair(seat, spare, aceClass, oneAce, true, pair);
    const bool firstFound = pairSuit >= 0;
    // The first search protects the tens. If it finds no suit, both the spare counts and the
    // search are repeated without that protection.
    if (!firstFound) {
        CountSpareCards(seat, spare, false);
        pairSuit = ChooseSignalPair(seat, spare, aceClass, oneAce, false, pair);
    }
    int n = 0;
    bool done[4] = {false, false, false, false};
    auto takeLowest = [&](int minSpare) {
        for (int suit = kDiamonds; suit <= kClubs && n < kPlanLength; ++suit) {
            if (aceClass[suit] != 1 || done[suit] || spare[suit] < minSpare)
                continue;
            SetPlanEntry(seat, n++, LowestOfSuit(seat, suit));
            done[suit] = true;
            --oneAce;
        }
    };
    // Suits with at least two spare cards come first, then those with just one; done prevents a
    // suit from being entered twice.
    takeLowest(2);
    takeLowest(1);
    // Some single-ace suit is still not entered, so the tens are given up to find a card for it.
    // Without firstFound the counts already ignore the tens and another pass would add nothing.
    // The exception keeps the tens when one of two such suits is left and the pair's suit has no
    // ace.
    if (oneAce > 0 && firstFound &&
        !(oneAceSuitsDealt == 2 && pairSuit >= 0 && aceClass[pairSuit] == 0 && oneAce == 1)) {
        CountSpareCards(seat, spare, false);
        takeLowest(1);
    }
    if (n < kPlanLength && pairSuit >= 0) {
        // With every single-ace suit entered the pair goes low card first, rising. If one is left
        // out, the higher card goes first and the pair falls. Missing pair cards are skipped.
        if (oneAce == 0) {
            if (IsCard(pair[0]) && n < kPlanLength)
                SetPlanEntry(seat, n++, pair[0]);
            if (IsCard(pair[1]) && n < kPlanLength)
                SetPlanEntry(seat, n++, pair[1]);
        } else {
            if (IsCard(pair[1]) && n < kPlanLength)
                SetPlanEntry(seat, n++, pair[1]);
            if (IsCard(pair[0]) && n < kPlanLength)
                SetPlanEntry(seat, n++, pair[0]);
            // With two suits left out and enough spare cards, a second falling pair follows from
            // the same suit, position 4 before position 3.
            if (oneAce == 2 && spare[pairSuit] >= 4) {
                if (n < kPlanLength)
                    SetPlanEntry(seat, n++, SuitCardAt(seat, pairSuit, 4));
                if (n < kPlanLength)
                    SetPlanEntry(seat, n++, SuitCardAt(seat, pairSuit, 3));
            }
        }
    }
}

bool DokoStrategy2::PlayPlannedAceSignal(int seat, int /*card*/) {
    // The plan serves for discards on the soloist's own leads in an ace solo.
    if (KindOf(block_.gameKind) != kAceSolo || block_.trickLeader != block_.reList[0] || SeatStyle(seat) <= 10 ||
        !SeatShowsAcesInMeatless(seat))
        return false;
    for (int i = 0; i < kPlanLength; ++i) {
        const int entry = PlanEntry(seat, i);
        if (entry == 0)
            return false;
        if (entry == kThrown)
            continue;
        // The entry is used up whether the seat still holds the card or not.
        SetPlanEntry(seat, i, kThrown);
        // One entry is tried per call. If the card is gone, the result is false and other rules
        // choose; the next call goes on with the following entry. From 255, 12, 20 the card 12 is
        // tried and the plan becomes 255, 255, 20.
        return PlayCardIfHeld(seat, entry, kPlannedSignalReason);
    }
    return false;
}

// Finds where the closing signal starts: the first of its two cards, or the sole last entry. In
// the plan 10, 25, 27 the last two share a suit, so the result is 1. An empty plan, or one whose
// last entry is used, gives -1.
int DokoStrategy2::FinalPairIndex(int seat) const {
    int last = -1;
    for (int i = 0; i < kPlanLength; ++i)
        if (PlanEntry(seat, i) != 0)
            last = i;
    if (last < 0 || PlanEntry(seat, last) == kThrown)
        return -1;
    const int before = last - 1;
    if (before >= 0 && PlanEntry(seat, before) != kThrown &&
        SuitOf(PlanEntry(seat, before)) == SuitOf(PlanEntry(seat, last)))
        return before;
    return last;
}

void DokoStrategy2::UpdateAcePlan(int seat) {
    // Once the table has read the seat's discards as the start of its closing
    // signal (the started flag of the ace-solo learning), the plan stays as it
    // is, so that the signal ends the way it began.
    if (KindOf(block_.gameKind) != kAceSolo || SeatStyle(seat) <= 10 ||
        block_.seats[seat].conventions.aceSoloStarted != 0)
        return;
    // Only a side-suit lead can have forced the seat to give up a card its plan counted on.
    const int led = LeaderCard();
    if (!IsCard(led) || IsTrump(led))
        return;
    const int suit = SuitOf(led);
    int found = -1;
    for (int i = 0; i < kPlanLength && PlanEntry(seat, i) != 0; ++i)
        if (PlanEntry(seat, i) != kThrown && SuitOf(PlanEntry(seat, i)) == suit) {
            found = i;
            break;
        }
    const int pairIndex = FinalPairIndex(seat);
    if (found < 0 || pairIndex < 0)
        return;
    // The seat must already have played to this trick, since the plan is compared with the card it
    // put down.
    const int justPlayed = block_.trickCards[seat];
    int spare[4];
    CountSpareCards(seat, spare, false);
    // Moves the later entries up one place and closes with 0, so the plan has no gap at which a
    // reader would stop early.
    auto removeEntry = [&](int index) {
        for (int i = index; i + 1 < kPlanLength; ++i)
            SetPlanEntry(seat, i, PlanEntry(seat, i + 1));
        SetPlanEntry(seat, kPlanLength - 1, 0);
    };
    const int pairSuit = SuitOf(PlanEntry(seat, pairIndex));
    const int second = pairIndex + 1 < kPlanLength ? PlanEntry(seat, pairIndex + 1) : 0;
    if (pairSuit != suit) {
        // The suit can still spare its discard; if the planned card was the one just played, the
        // lowest remaining card replaces it.
        if (spare[suit] > 1) {
            if (PlanEntry(seat, found) == justPlayed)
                SetPlanEntry(seat, found, LowestOfSuit(seat, suit));
            return;
        }
        // The suit can no longer be shown, so a rising pair is turned round to fall, matching the
        // meaning set in BuildAcePlan. This must precede removeEntry, which shifts the indexes.
        if (second != 0 && second != kThrown && second > PlanEntry(seat, pairIndex)) {
            SetPlanEntry(seat, pairIndex + 1, PlanEntry(seat, pairIndex));
            SetPlanEntry(seat, pairIndex, second);
        }
        removeEntry(found);
    } else if (found == pairIndex) {
        // The trick cost neither card of the pair, so the signal stands.
        if (justPlayed != PlanEntry(seat, pairIndex) && justPlayed != second)
            return;
        int aceClass[4], oneAce = 0, pair[2] = {0, 0};
        ClassifyAces(seat, aceClass, oneAce);
        const int newSuit = ChooseSignalPair(seat, spare, aceClass, oneAce, false, pair);
        if (second == 0) {
            // A single closing card is replaced by the suit's lowest if that suit is still the
            // choice; otherwise 0 ends the plan here.
            SetPlanEntry(seat, pairIndex, newSuit == suit ? LowestOfSuit(seat, suit) : 0);
        } else if (second <= PlanEntry(seat, pairIndex)) {
            // The new pair keeps the direction of the old one: falling puts the second card first,
            // rising the other way round.
            SetPlanEntry(seat, pairIndex, pair[1]);
            SetPlanEntry(seat, pairIndex + 1, pair[0]);
        } else {
            SetPlanEntry(seat, pairIndex, pair[0]);
            SetPlanEntry(seat, pairIndex + 1, pair[1]);
        }
    } else {
        // The direction is read before the entries change, because the rewritten pair has to keep
        // it.
        const bool ascending = second != 0 && second > PlanEntry(seat, pairIndex);
        if (spare[suit] < 3) {
            removeEntry(found);
            // Removing the entry moved the pair, so its index must be looked up again. The pair is
            // then written falling, position 3 before 2, as the suit's own discard is gone from
            // the plan.
            const int at = FinalPairIndex(seat);
            if (at >= 0) {
                SetPlanEntry(seat, at, SuitCardAt(seat, suit, 3));
                if (at + 1 < kPlanLength)
                    SetPlanEntry(seat, at + 1, SuitCardAt(seat, suit, 2));
            }
        } else {
            if (PlanEntry(seat, found) == justPlayed)
                SetPlanEntry(seat, found, LowestOfSuit(seat, suit));
            // The lowest cards stay free for the suit's own discard; the pair moves to positions 3
            // and 4, in the order it had.
            SetPlanEntry(seat, pairIndex, ascending ? SuitCardAt(seat, suit, 3) : SuitCardAt(seat, suit, 4));
            if (pairIndex + 1 < kPlanLength)
                SetPlanEntry(seat, pairIndex + 1, ascending ? SuitCardAt(seat, suit, 4) : SuitCardAt(seat, suit, 3));
        }
    }
}

bool DokoStrategy2::DiscardAgainstSoloist(int seat) {
    // Not meant for a trick the partner is winning or the seat itself should win, nor for one the
    // soloist did not lead.
    if (KindOf(block_.gameKind) != kAceSolo || SeatStyle(seat) <= 10 || block_.trickLeader != block_.reList[0] ||
        PartnerWinsTrickSoFar() || ShouldWin())
        return false;
    // Before the endgame there are more rules to try, among them the one based on void chances;
    // from EndgameTrick on a shorter chain ends with the sorted side cards.
    if (block_.trickNumber < EndgameTrick())
        return PlaySingletonSide(seat, false) || PlayFromEndgame(seat) || PlaceCardByGroupCounts(seat, true) ||
               ChooseByVoidChances(seat) || PlaceCardByGroupCounts2(seat);
    (void)kUnmarkedReason;  // PlayLowSideCardUnmarked passes it
    return PlaySingletonSide(seat, false) || PlaceCardByGroupCounts(seat, true) || PlayLowSideCardUnmarked(seat) ||
           PlayFromSortedSides(seat);
}

// ---- The strongest styles' ace-solo rating ----

bool DokoPlayer::LongestSuitAceSoloTest(const SeatRecord& hand, bool flag, int& count, int& suit) const {
    count = 0;
    suit = kDiamonds;
    // The strict comparison leaves a tie with the suit that comes first. Both count and suit are
    // set even when the test then fails.
    for (int s = kDiamonds; s <= kClubs; ++s)
        if (hand.groupCounts[s] > count) {
            count = hand.groupCounts[s];
            suit = s;
        }
    auto copies = [&](int card) { return int(std::count(std::begin(hand.hand), std::end(hand.hand), uint8_t(card))); };
    const int aces = copies(suit * 8 + 8), tens = copies(suit * 8 + 7), kings = copies(suit * 8 + 6);
    // A style code that is not valid counts as level 0. Higher levels ask for more in the cases
    // below, while flag waives most of the demands on tens and kings.
    const int l = IsStyleCode(hand.styleCode) ? StyleLevel(hand.styleCode) : 0;
    switch (count) {
    case 5:
        if (aces < 2)
            return false;
        if (tens == 0)
            return flag;
        if (tens == 2 || flag)
            return true;
        // With five cards, two aces and one ten, level 0 passes as it is, levels 1 and 2 need a
        // king, and higher levels refuse.
        return l <= 2 && (l == 0 || kings > 0);
    case 6:
    case 7: {
        // The level below which one ten is enough without a king. Six cards with two aces, one ten
        // and one king pass at level 2 through the king, but fail at level 3, which wants both
        // kings.
        const int d = count == 6 ? 2 : 3;
        if (aces < 2)
            return false;
        if (tens == 0)
            return flag;
        return tens == 2 || flag || l < d || (kings > 0 && (kings == 2 || l != 3));
    }
    case 8: return aces > 0 && (flag || (aces == 2 && (tens > 0 || l != 3)));
    case 9:
        if (aces == 2)
            return true;
        if (aces == 0)
            return false;
        // A single ace among nine cards needs a ten beside it, and at level 3 both tens.
        return flag || (tens > 0 && !(tens == 1 && l == 3));
    case 10: return aces > 0;
    case 11: case 12: return true;
    default: return false;
    }
}

// Adds up the points at risk in the other suits and counts their tens and kings. Aces are left
// out, as the caller counts them separately.
int DokoPlayer::SidePointsOutsideSuit(const SeatRecord& hand, int suit, int& tens, int& kings) const {
    tens = kings = 0;
    int points = 0;
    for (int s = kDiamonds; s <= kClubs; ++s) {
        if (s == suit)
            continue;
        // Tens count only in suits where the hand holds fewer than two top cards.
        int standing = 0;
        for (uint8_t card : hand.hand)
            standing += IsCard(card) && SuitOf(card) == s && RankCodeOf(card) == kRankAce;
        for (uint8_t card : hand.hand) {
            if (!IsCard(card) || SuitOf(card) != s || RankCodeOf(card) == kRankAce)
                continue;
            if (RankCodeOf(card) == kRankTen) {
                // With both aces of the suit in hand its tens add neither to the count nor to the
                // points. Two aces, a ten and a king give 4 points; with one ace it would be 14.
                if (standing >= 2)
                    continue;
                ++tens;
            } else if (RankCodeOf(card) == kRankKing) {
                ++kings;
            }
            points += CardPoints(card);
        }
    }
    return points;
}

// Rates the hand by suit length, outside aces and outside points. A rating of -1 means that no
// rule here applied, and the evaluation of EngineBase decides instead.
int DokoPlayer::EvaluateAceSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat) {
    EvaluateHandRecord(hand, kHandPlaces, candidate.trumpSuit, candidate.kind);
    int count = 0, suit = 0;
    int rating = -1;
    // The test also delivers count and suit, which everything below relies on; a seat that would
    // not lead as soloist is left to the base rating.
    if (RecordStyleAbove15(hand) && LongestSuitAceSoloTest(hand, takeBest, count, suit) && SeatLeadsAsSoloist(seat)) {
        auto copies = [&](int card) { return int(std::count(std::begin(hand.hand), std::end(hand.hand), uint8_t(card))); };
        int a = 0;
        for (int s = kDiamonds; s <= kClubs; ++s)
            if (s != suit)
                a += copies(s * 8 + 8);
        int t = 0, k = 0;
        const int p = SidePointsOutsideSuit(hand, suit, t, k);
        // A solo still owed widens the limits on outside points for suits of six to eight cards.
        const bool must = MustPlayRequiredSolo(hand, seat);
        switch (count) {
        case 5:
            if (a > 3)
                rating = 16;
            else if (a == 3) {
                bool enough = true;
                // The limit rises by 6 with each outside ten. With one ten, 18 points are above 14
                // but not above 20 and give 8, while 21 points give 24.
                if (t == 1) enough = p > 20;
                else if (t == 2) enough = p > 26;
                else if (t == 3) enough = p > 32;
                rating = p > 14 && enough ? 24 : 8;
            }
            break;
        case 6:
            if (a > 2)
                rating = 16;
            else if (a == 2) {
                if (p > 7 && (t != 1 || p > 13))
                    rating = p < 13 || (must && p <= 42) ? 24 : -1;
                else
                    rating = 8;
            }
            break;
        case 7:
            if (a > 1)
                rating = 16;
            else if (a == 1)
                rating = p <= 0 ? 8 : (p < 9 || (must && p <= 37) ? 24 : -1);
            break;
        case 8:
            // An outside ace settles it at 8; without one, fewer than 3 points, or up to 32 in a
            // required solo, give 32.
            rating = a > 0 ? 8 : (p < 3 || (must && p <= 32) ? 32 : -1);
            break;
        default:
            if (count >= 9)
                rating = 8;
            break;
        }
    }
    if (rating >= 0)
        return rating;
    return EngineBase::EvaluateAceSolo(hand, candidate, takeBest, seat);
}
