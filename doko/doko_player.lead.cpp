// The lead choice of the Doppelkopf levels: the chain of lead rules, the end
// phase's short lead rules, and the strongest styles' Re signals.

#include "doko/doko_player.h"

#include <algorithm>

#include "engine/styles.h"

namespace {

constexpr int kQueenSignalReason = 16;
constexpr int kLoneSuitReason = 51;
constexpr int kScriptReason = 52;
constexpr int kHeartAce = kHearts * 8 + 8;
constexpr int kSpadeAce = kSpades * 8 + 8;
constexpr int kClubAce = kClubs * 8 + 8;

}  // namespace

// Leads a lone side card when the known partner plays directly after this seat, so no opponent
// plays in between. Suits are tried from kDiamonds up to kClubs, and a refused PlayCard moves on
// to the next suit.
bool DokoStrategy2::LeadLonePartnerSuit(int seat) {
    const int partner = Partner();
    if (SeatStyle(seat) <= 5 || !IsSeat(partner) || !IsPartyKnown(partner) || NextSeat(seat) != partner)
        return false;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || block_.seats[seat].groupCounts[suit] != 1 || CountRankSeen(suit) >= 2)
            continue;
        int index = -1;
        const int card = FirstSideCard(seat, suit, index);
        if (IsCard(card) && PlayCard(seat, index, kLoneSuitReason))
            return true;
    }
    return false;
}

// Runs the lead rules as a priority chain: the first one that returns true ends the choice, so
// moving a rule changes which card is led even if its own condition stays the same.
bool DokoStrategy2::ChooseLeadCard(int seat) {
    const int s = seat;
    if (TryDrawTrumps(s) || PlaySingleTrump(s) || SignalReWithTrump(s))
        return true;
    if (!OwnPartyIsRe(s) && block_.exchangeFlag != 0 && PlayLowSideCard(s))
        return true;
    if (PlaySingletonOfSuit(s, false))
        return true;
    // These values are read once, after the first rules have declined. The rest of the chain
    // relies on them still matching the hand, so a rule that returns false must not have changed
    // it.
    const bool ctrl = ExpectTrumpControl();
    const bool known = ArePartiesKnown();
    const int style = SeatStyle(s);
    const int trumps = Trumps(s);
    const int left = CardsLeftInHand();
    const int trick = block_.trickNumber;
    const int partner = Partner();

    auto trial = [&](auto rule, auto wanted) { return PlayTrialIf(s, rule, wanted); };

    // Both arms first try ChooseWithChances with a filter on the card's points: exactly 11, an
    // ace, for styles up to 5, and 10 or more, so tens too, for the others. The unfiltered call
    // comes further down.
    if (style <= 5) {
        if (trial([&] { return ChooseWithChances(s, known); }, [](int card) { return CardPoints(card) == 11; }))
            return true;
        if (FoxPlayChoice(s))
            return true;
    } else {
        if (trial([&] { return ChooseWithChances(s, true); }, [](int card) { return CardPoints(card) >= 10; }))
            return true;
        if (FoxPlayChoice(s) || LeadClassWithCount(s) || LeadStandingSideCard(s))
            return true;
        // Early trump leads need expected control or, in the first four tricks, at least six
        // trumps. LeadHighTrump is also held back until EndgameTrick.
        if (ctrl || (trick < 5 && trumps > 5)) {
            if (ctrl && IsPartyKnown(s) && trick >= EndgameTrick() && LeadHighTrump(s, true, true))
                return true;
            if (LeadToPartner(s) || PlayTrumpFromGroup(s, false))
                return true;
            if (SeatsBehindHoldGroup(kTrumpGroup) && PlayCardOfGroup(s, kTrumpGroup))
                return true;
        }
    }
    if (ChooseWithChances(s, known))
        return true;
    if (LeadStrongSideSuit(s, style > 15 && known && !SeatsBehindHoldGroup(kTrumpGroup)))
        return true;
    // Styles up to 5 may lead trump here without a further test. The others need control, trick
    // four or later, or more than half the hand in trumps; with 7 cards left, 7 / 2 gives 3, so
    // four trumps are enough.
    if (style <= 5) {
        if (LeadClassWithCount(s) || PlayTrumpFromGroup(s, false))
            return true;
    } else if ((ctrl || trick > 3 || trumps > left / 2) && PlayTrumpFromGroup(s, false)) {
        return true;
    }
    if (trumps <= left / 2 && (TryLeadStrategies() || PlayLowestSideCard(s)))
        return true;
    // With known parties the unfiltered call above passed true, so this one passes false and can
    // give another answer. With unknown parties false was already tried. Styles above 5 with
    // control get the same retry later, after the trump rules.
    if (known && (style <= 5 || !ctrl) && ChooseWithChances(s, false))
        return true;
    if (ctrl && LeadForPartner(s))
        return true;
    if (LeadLonePartnerSuit(s))
        return true;
    // A trump lead towards the partner directly behind is accepted only if the card's class is 1.
    if (style > 5 && IsSeat(partner) && IsPartyKnown(partner) && NextSeat(s) == partner &&
        trial([&] { return PlayCardOfGroup(s, kTrumpGroup); }, [&](int card) { return CardClassForKind(card) == 1; }))
        return true;
    // Without control, styles above 5 need four trumps for AllTrumpsTopClass and skip
    // LeadMiddleTrump altogether.
    if (style > 5 && !ctrl) {
        if (trumps >= 4 && AllTrumpsTopClass(s, false))
            return true;
    } else if (AllTrumpsTopClass(s, false) || LeadMiddleTrump(s, false, true)) {
        return true;
    }
    if (known && style > 5 && ctrl && ChooseWithChances(s, false))
        return true;
    // A hand without trumps tries its strong side suit before the lowest side card; a hand with
    // trumps tries the same rule after it.
    if (trumps == 0 && LeadStrongSideSuit(s, true))
        return true;
    if (TryLeadStrategies() || PlayLowestSideCard(s))
        return true;
    if (trumps != 0 && LeadStrongSideSuit(s, true))
        return true;
    return LeadHighTrump(s, true, true) || PlayTrumpInLastTricks(s) || PlayCardOfGroup(s, kTrumpGroup);
}

bool DokoStrategy2::LeadEndPhase(int seat) {
    const int left = CardsLeftInHand();
    const int trumps = Trumps(seat);
    const int style = SeatStyle(seat);
    if (style > 5 && left == 2 && FollowWithTwoLeft(seat, kNoCard, false))
        return true;
    if (TryDrawTrumps(seat))
        return true;
    bool skip = false;
    // A hand of trumps alone has no side card to weigh, so if PlayTrumpInLastTricks declines, the
    // balance rules below are skipped.
    if (trumps == left) {
        if (PlayTrumpInLastTricks(seat))
            return true;
        skip = true;
    }
    if (!skip && style >= 6) {
        int top = 0, sup = 0;
        EstimateTrumpBalance(seat, Partner(), top, sup);
        // All-trump hands were handled above, so with two cards left this means one trump and one
        // side card. The other branch covers two trumps in a longer hand.
        if (trumps != 0 && left == 2) {
            if (top == 1 && PlayTopTrump(seat))
                return true;
            if (sup >= 1 && (TryLeadStrategies() || PlayLowestSideCard(seat)))
                return true;
        } else if (trumps == 2 && top == 1 && PlayTopTrump(seat)) {
            return true;
        }
    }
    return ChooseLeadCard(seat);
}

// ---- DokoPlayer: the script and the strongest styles' signals ----

bool DokoPlayer::PlayScriptCard(int seat) {
    // The script's card is just a proposal: it must be a real card, playable now and in the hand,
    // or the caller goes on with its own rules.
    const int card = RunPlayRuleScript(seat);
    return IsCard(card) && CanPlayCard(seat, card) && PlayCardIfHeld(seat, card, kScriptReason);
}

namespace {

int CopiesHeldIn(const SeatRecord& record, int card) {
    return int(std::count(std::begin(record.hand), std::end(record.hand), uint8_t(card)));
}

}  // namespace

// A Re seat of the strongest styles with both heart tens shows its hand in
// the first two tricks with a queen lead, announcing Re with a strong hand.
bool DokoPlayer::StrongReSignalLead(int seat) {
    const SeatRecord& record = block_.seats[seat];
    const int trumps = Trumps(seat);
    // Any Re announcement already made ends the signal, as does a third trick, fewer than five
    // trumps or a missing heart ten.
    if (block_.trickNumber > 2 || trumps < 5 || PartyAnnouncementLevel(true) != kNoAnnouncement ||
        CopiesHeldIn(record, kHeartTen) != 2)
        return false;
    const int spadesClubs = CopiesHeldIn(record, kSpadeAce) + CopiesHeldIn(record, kClubAce);
    const int nonDiamond = spadesClubs + CopiesHeldIn(record, kHeartAce);
    const int hearts = record.groupCounts[kHearts];
    bool strong = false;
    // Eight trumps are strong on their own; shorter holdings need aces outside diamonds. With
    // seven trumps, one heart, the heart ace and one club ace, nonDiamond is 2 and the hand is
    // strong. A second heart makes it fail, since spadesClubs is 1.
    if (trumps >= 8) {
        strong = true;
    } else if (trumps == 5) {
        strong = nonDiamond >= 4 || spadesClubs >= 3;
    } else if (trumps == 6) {
        if (nonDiamond >= 4)
            strong = true;
        else if (hearts > 0 && record.groupCounts[kSpades] > 0 && record.groupCounts[kClubs] > 0)
            strong = spadesClubs >= 2;
        else if (UnknownCardsOfSeat(seat) > 3)
            strong = nonDiamond >= 2;
        else
            strong = true;
    } else if (trumps == 7) {
        strong = nonDiamond >= 4 || ((hearts > 1 || nonDiamond < 2) && spadesClubs >= 2) ||
                 (hearts <= 1 && nonDiamond >= 2 && nonDiamond <= 3);
    }
    // Re is recorded before the card is played. The spade queen marks the strong hand; without
    // one, the lead falls through to the club queen, as it does for a weaker hand.
    if (strong) {
        bool last = false;
        if (AssessAnnouncement(seat, kRe, last))
            RecordAnnouncement(seat, kRe);
        if (PlayCardIfHeld(seat, kSpadeQueen, kQueenSignalReason))
            return true;
    }
    return PlayCardIfHeld(seat, kClubQueen, kQueenSignalReason);
}

bool DokoPlayer::ChooseLeadCard(int seat) {
    const int s = seat;
    if (PlayScriptCard(s))
        return true;
    if (OwnPartyIsRe(s) && SeatStyle(s) > 15) {
        int own = kNoAnnouncement, kindCode = 0;
        LastAnnouncement(s, own, kindCode);
        // Before its own announcement the seat may signal; afterwards it works from the partner's
        // signals and level instead.
        if (own == kNoAnnouncement) {
            if (StrongReSignalLead(s))
                return true;
        } else {
            const SeatRecord& record = block_.seats[s];
            const int m = block_.reList[0];
            // The seen and held heart tens must add up to 2, for example one played and one in
            // this hand, so that none is left with another seat.
            if ((block_.gameKind & kMarriage) != 0 && s != m && IsSeat(m) && block_.trickNumber <= 4 &&
                CopiesInMask(block_.seenMasks[kRankTen], kHearts) + CopiesHeldIn(record, kHeartTen) == 2) {
                if (SeatMarriageDiamondLeadBoth(m) && PlayCardIfHeld(s, kDiamondAce, kScriptReason))
                    return true;
                if (SeatMarriageSpadeQueenLead(m) && PlayCardIfHeld(s, kSpadeQueen, kScriptReason))
                    return true;
            }
            int p = PartnerAnnouncementLevel(s);
            if (p != kNoAnnouncement) {
                int top = 0, sup = 0;
                EstimateTrumpBalance(s, Partner(), top, sup);
                // With top 3 and sup 1, four rounds are covered and the highest trump is led. Five
                // rounds are not, and then a trump lead needs a partner level above 2.
                if (sup < top) {
                    int sure = 0, tricks = 0, ownTrumps = 0, rounds = 0;
                    PlanSuitDrawRounds(s, sure, tricks, ownTrumps, rounds);
                    if (top + sup < rounds) {
                        if (p > 2) {
                            LateLevelFromPoints(s, false);
                            if (SeatsBehindHoldGroup(kTrumpGroup) &&
                                ((p == 4 || own == 4) ? PlayLowTrump(s) : LeadTrump(s, true)))
                                return true;
                        }
                    } else {
                        LateLevelFromPoints(s, false);
                        if (SeatsBehindHoldGroup(kTrumpGroup) && PlayHighestOfGroup(s, kTrumpGroup))
                            return true;
                    }
                } else if (p == 3) {
                    const int firstKontra = block_.kontraList[0];
                    // In these two cases the seat's pending level is cleared and no trump is led
                    // here; otherwise the level is reconsidered before the trump lead.
                    if ((top == 0 && IsSeat(firstKontra) && block_.cardPoints[firstKontra] > 2) ||
                        (top == 1 && CopiesHeldIn(record, kClubQueen) > 0)) {
                        block_.pendingLevels[s] = kNoAnnouncement;
                    } else {
                        LateLevelFromPoints(s, false);
                        if (SeatsBehindHoldGroup(kTrumpGroup) && LeadTrump(s, true))
                            return true;
                    }
                }
            }
        }
        if (Trumps(s) == CardsLeftInHand()) {
            int top = 0, sup = 0;
            EstimateTrumpBalance(s, Partner(), top, sup);
            // At most one trump may fall outside the top ones: four trumps with top 3 pass, with
            // top 2 they do not.
            if (sup == 0 && Trumps(s) - top < 2 && top > 1 && PlayHighestOfGroup(s, kTrumpGroup))
                return true;
        }
    }
    return DokoStrategy2::ChooseLeadCard(s);
}
