// Party inference from the cards played: after every card the beliefs of all
// four seats about the seat that played move by the first rule that applies,
// and a second club queen without a declared game reveals a silent solo.

#include <algorithm>

#include "engine/strategy_core.h"

namespace {
// How far the taker of a gift moves towards the giver in BeliefFromGift. The other observers move
// down there by 45, 70 or 200.
constexpr int kBeliefStep = 75;
}

// Reads the party lists of the live view, while SeatIsRe below reads the party flag in the block.
// The IsSeat test keeps an empty list place from matching when kNoSeat is passed in.
bool StrategyCore::IsViewRe(int seat) const {
    return IsSeat(seat) && (live_.view.reParty[0] == seat || live_.view.reParty[1] == seat);
}

bool StrategyCore::SeatIsRe(int seat) const { return IsSeat(seat) && block_.seats[seat].party != 0; }

// Moves the belief of every observer about the seat, with the step picked by the observer's own
// party. The seat itself is not skipped, so its entry about itself moves too.
void StrategyCore::AdjustAll(int seat, int reStep, int kontraStep) {
    for (int observer = 0; observer < kSeatCount; ++observer)
        AdjustPartnerBelief(observer, seat, SeatIsRe(observer) ? reStep : kontraStep);
}

// Pattern A and B: the reference seat r took the card's gift, so it is
// likely the partner of the seat b that gave it. With r's party known
// (pattern B) the seats of r's side are sure that b is none of theirs.
void StrategyCore::BeliefFromGift(int reference, int seat, bool known) {
    if (!IsSeat(reference))
        return;
    // The taker moves by the same step whether its party is known or not; the flag only changes
    // what the other three seats make of the gift.
    AdjustPartnerBelief(reference, seat, kBeliefStep);
    const bool referenceRe = IsViewRe(reference);
    for (int observer = 0; observer < kSeatCount; ++observer) {
        if (observer == reference)
            continue;
        int step = -45;
        if (known) {
            // With a known Re taker, a Re observer drops by 200 and a Kontra observer by 70. With
            // an unknown taker both drop by 45.
            const bool sameSideAsReference = SeatIsRe(observer) == referenceRe;
            step = sameSideAsReference ? -200 : -70;
        }
        AdjustPartnerBelief(observer, seat, step);
    }
}

int StrategyCore::ClubQueensPlayedBy(int seat) const {
    int count = 0;
    // The limit takes in the entry of the running trick: in trick 3 the entries 0 to 2 are read.
    // The test for two club queens thus needs the card just played to be stored already.
    const int tricks = std::min<int>(block_.trickNumber, kTrickCount);
    for (int t = 0; t < tricks; ++t)
        count += block_.tricks[t].cards[seat] == kClubQueen;
    return count;
}

// Reads the seat's card from the running trick, so the card must be laid there before the call.
// The silent solo is tested ahead of the IsPartyKnown exit, because a seat already known as Re
// must still be able to reveal it.
void StrategyCore::UpdatePartyKnowledge(int seat) {
    if (!IsSeat(seat))
        return;
    const int card = block_.trickCards[seat];
    // A marriage is left out because there one hand holds both club queens openly. A declarer
    // already set also blocks the switch, so it happens once at most.
    if (card == kClubQueen && block_.reList[0] == seat && block_.declarer == kNoSeat &&
        KindOf(block_.gameKind) != kMarriage && ClubQueensPlayedBy(seat) == 2) {
        // Both club queens in one hand and nothing said: a silent solo. The
        // seat is Re alone, whoever the lists took for its partner so far.
        block_.declarer = seat;
        // The party flags and both lists are rewritten together and must stay in step. For seat 2
        // the flags become 0, 0, 1, 0 and the Kontra list 0, 1, 3, which fills its three places
        // exactly.
        block_.reList[1] = kNoSeat;
        int n = 0;
        for (int other = 0; other < kSeatCount; ++other) {
            block_.seats[other].party = uint8_t(other == seat);
            if (other != seat)
                block_.kontraList[n++] = int16_t(other);
        }
        // From here on tests of the game kind see a solo with diamonds as trumps;
        // InferFromFoxLead, which asks for a normal game, no longer applies. Extras counted so far
        // are dropped.
        block_.gameKind = kSuitSolo;
        block_.trumpSuit = kDiamonds;
        block_.extrasCount = 0;
    }
    if (IsPartyKnown(seat))
        return;
    using Rule = bool (StrategyCore::*)(int, int);
    // The order is the priority, as the first rule to return true ends the search. A rule may
    // return true without moving a belief, and InferFromFirstTrickLead may move beliefs and still
    // return false, so reordering changes the results.
    static constexpr Rule kRules[] = {
        &StrategyCore::InferFromExtraCardGiven, &StrategyCore::InferFromClubQueen,
        &StrategyCore::InferFromFirstTrickLead, &StrategyCore::InferFromHeartTen,
        &StrategyCore::InferFromPointsGiven,    &StrategyCore::InferFromTrumpedLead,
        &StrategyCore::InferFromOvertrump,      &StrategyCore::InferFromFoxLead,
        &StrategyCore::InferFromEarlierPoints,
    };
    for (Rule rule : kRules)
        if ((this->*rule)(seat, card))
            return;
}

bool StrategyCore::InferFromExtraCardGiven(int seat, int card) {
    const bool charlie = card == kClubJack && ScoresClubJackCaught();
    // Asks for the ace of the trump suit and for the diamond ace at once, so it can hold only
    // while diamonds are trumps. IsSeat serves here as a range test on the suit before AceOf uses
    // it.
    const bool fox = IsSeat(block_.trumpSuit) && card == AceOf(block_.trumpSuit) && card == kDiamondAce &&
                     ScoresFoxCaught();
    if (!charlie && !fox)
        return false;
    const int winner = TrickWinner(seat);
    // A seat that is itself winning the trick with the card has given nothing away.
    if (winner == seat || !IsSeat(winner))
        return false;
    // Before the last place the gift counts only if no higher card is out against the winning one.
    // Otherwise a later seat could still take the trick, and the card would say little about the
    // present winner.
    if (TrickPosition(seat) != PlayerCount() && HigherCardsOut(seat, block_.trickCards[winner]) != 0)
        return false;
    BeliefFromGift(winner, seat, IsInAnnouncedParty(winner));
    return true;
}

bool StrategyCore::InferFromClubQueen(int seat, int card) {
    if (card != kClubQueen)
        return false;
    // The seat is entered as Re first, and the test below reads the list after that entry. The
    // beliefs are set outright, not stepped, and only when the seat stands in neither Re place.
    RecordPartyMember(seat, true);
    if (block_.reList[0] != seat && block_.reList[1] != seat)
        for (int observer = 0; observer < kSeatCount; ++observer)
            SetPartnerBelief(observer, seat, SeatIsRe(observer) ? 100 : -100);
    return true;
}

bool StrategyCore::InferFromFirstTrickLead(int seat, int card) {
    if (seat != block_.trickLeader || block_.trickNumber > 2 || SeatStyle(seat) <= 15)
        return false;
    const SeatConventions& own = block_.seats[seat].conventions;
    // Only observers who play the convention themselves can read the signal. A positive step draws
    // Re observers towards the seat and pushes Kontra observers away by the same amount; a
    // negative step does the reverse.
    auto adjustPlayers = [&](int convention, int step) {
        for (int observer = 0; observer < kSeatCount; ++observer)
            if (block_.seats[observer].conventions.IsOn(convention))
                AdjustPartnerBelief(observer, seat, SeatIsRe(observer) ? step : -step);
    };
    if ((card == kSpadeQueen || card == kClubQueen) && own.IsOn(10)) {
        adjustPlayers(10, 60);
        return true;
    }
    if (card == kHeartTen && own.IsOn(11)) {
        adjustPlayers(11, 80);
        return true;
    }
    // This signal is used up by the first lead that gets here. With step -80 Re observers lose 80
    // and Kontra observers gain 80 about the leading seat. The method still returns false, so
    // later rules can judge the same card.
    const int pending = block_.signals.pendingSilentKontraSeat;
    if (IsSeat(pending) && block_.seats[pending].conventions.IsOn(5)) {
        adjustPlayers(5, -80);
        block_.signals.pendingSilentKontraSeat = kNoSeat;
    }
    return false;
}

bool StrategyCore::InferFromHeartTen(int seat, int card) {
    if (card != kHeartTen)
        return false;
    bool clubQueen = false;
    int heartTenSeat = kNoSeat;
    // Visits only the seats that played before this one, from the leader on. When the seat leads,
    // the loop body does not run and only the general step at the end applies.
    for (int other = block_.trickLeader; IsSeat(other) && other != seat; other = NextSeat(other)) {
        clubQueen |= block_.trickCards[other] == kClubQueen;
        if (block_.trickCards[other] == kHeartTen)
            heartTenSeat = other;
    }
    // A club queen marks its player as Re, so topping it with the heart ten speaks for Kontra.
    // This is used only when no other heart ten lies in the trick.
    if (clubQueen && heartTenSeat == kNoSeat) {
        for (int observer = 0; observer < kSeatCount; ++observer)
            SetPartnerBelief(observer, seat, SeatIsRe(observer) ? -70 : 70);
    } else if (heartTenSeat != kNoSeat && SecondHeartTenHigh() && IsPartyKnown(heartTenSeat)) {
        // The second heart ten takes the first: a seat does not take its partner's trick.
        const bool firstRe = IsViewRe(heartTenSeat);
        for (int observer = 0; observer < kSeatCount; ++observer)
            SetPartnerBelief(observer, seat, SeatIsRe(observer) != firstRe ? 80 : -100);
    }
    // Applies to every heart ten, also on top of a value set above. After the second ten takes a
    // known Kontra seat's ten, a Re observer is set to 80 and then lowered by 40, a Kontra
    // observer set to -100 and then raised by 40.
    AdjustAll(seat, -40, 40);
    return true;
}

// Weighs how telling a gift is; callers add the result to their base steps. The last seat knows
// the outcome and gets 17, plus 9 from 20 points or 15 from 25, so the possible results are 0, 7,
// 17, 26 and 32. In second place the 7 needs more than 4 cards of the led group outstanding, in
// third more than 3.
int StrategyCore::GiftWeight(int seat) const {
    const bool last = TrickPosition(seat) == PlayerCount();
    int s = 0;
    if (last)
        s = 17;
    else if (CardsOfGroupOutstanding(CardGroup(LeaderCard())) > 6 - TrickPosition(seat))
        s = 7;
    const int points = PointsInTrick(true);
    if (last && points >= 25)
        s += 15;
    else if (last && points >= 20)
        s += 9;
    return s;
}

bool StrategyCore::InferFromPointsGiven(int seat, int card) {
    if (seat == block_.trickLeader)
        return false;
    const int lead = LeaderCard();
    const bool rich = RankCodeOf(card) == kRankTen || RankCodeOf(card) == kRankAce;
    // Two cases count as giving points: a side ten or ace thrown on another suit, and any card of
    // the last seat on a trick of at least 20 points.
    const bool discard = !IsTrump(card) && CardGroup(card) != CardGroup(lead) && rich;
    const bool fullTrick = TrickPosition(seat) == PlayerCount() && PointsInTrick(true) > 19;
    if (!discard && !fullTrick)
        return false;
    const int s = GiftWeight(seat);
    const int winner = TrickWinner(seat);
    // Without a winner no belief moves, yet true is returned, so the rules after this one are not
    // tried.
    if (!IsSeat(winner))
        return true;
    // When the seat takes the trick itself, only the others' beliefs move.
    if (winner != seat)
        AdjustPartnerBelief(winner, seat, s + 45);
    const bool known = IsPartyKnown(winner);
    const bool winnerRe = IsViewRe(winner);
    for (int observer = 0; observer < kSeatCount; ++observer) {
        if (observer == winner)
            continue;
        // With s at 17 the winner has gained 62 and the others lose 47. If the winner is known,
        // observers of its own party lose 72 and those of the other party 62.
        int step = -30 - s;
        if (known) {
            const bool re = SeatIsRe(observer);
            step = winnerRe ? (re ? -55 - s : -45 - s) : (re ? -45 - s : -55 - s);
        }
        AdjustPartnerBelief(observer, seat, step);
    }
    return true;
}

bool StrategyCore::InferFromTrumpedLead(int seat, int card) {
    const int lead = LeaderCard();
    if (seat == block_.trickLeader || !IsTrump(card) || IsTrump(lead))
        return false;
    const bool strong = SeatStyle(seat) > 15;
    const bool late = block_.trickNumber > 5;
    if (late && !strong)
        return false;
    const int position = TrickPosition(seat);
    const int ledGroup = CardGroup(lead);
    const int playedOfLed = CountGroupPlayed(ledGroup);
    // Takes the seats that played before this one off the count. In third place three played cards
    // of the suit give 1 and pass, while four give 2 and fail.
    const bool fewPlayed = playedOfLed - position + 1 <= 1;
    // A seat with a style of 15 or less is judged only up to trick 5 and only while few cards of
    // the suit are gone. A stronger seat in last place needs neither condition.
    if (!strong) {
        if (!fewPlayed)
            return false;
    } else if (position != PlayerCount()) {
        // With twelve cards a hand this shuts the rule off from trick 8 on for a seat that is not
        // last.
        if (block_.trickNumber >= CardsPerHand() - 4)
            return false;
        const bool ok = position == 3 ? SeatsBehindHoldGroup(ledGroup) && CardsOfGroupOutstanding(ledGroup) >= 2
                                      : fewPlayed;
        if (!ok)
            return false;
    }
    // The winner is taken as it stood before this seat's card. The rule needs the trick to be
    // taken from a seat of known party, by a trump that no card still out can beat.
    const int before = TrickWinner(PreviousSeat(seat));
    if (!IsSeat(before) || !IsPartyKnown(before) || TrickWinner(seat) != seat || HigherCardsOut(seat, card) != 0)
        return false;
    const int s = GiftWeight(seat);
    const bool beforeRe = block_.reList[0] == before || block_.reList[1] == before;
    for (int observer = 0; observer < kSeatCount; ++observer) {
        // Late in the game observers of lower style draw nothing from the play.
        if (late && SeatStyle(observer) <= 15)
            continue;
        int step;
        // With s at 17 the seat that lost the trick drops by 72, an observer of the other party
        // gains 80 and the remaining ones drop by 67.
        if (observer == before)
            step = -55 - s;
        else if (SeatIsRe(observer) != beforeRe)
            step = s + 63;
        else
            step = -50 - s;
        AdjustPartnerBelief(observer, seat, step);
    }
    return true;
}

bool StrategyCore::InferFromOvertrump(int seat, int card) {
    const int position = TrickPosition(seat);
    const int leader = block_.trickLeader;
    if (position < 3 || IsTrump(LeaderCard()) || !IsTrump(card))
        return false;
    int trumper = NextSeat(leader);
    // The second seat is tried first. Only a seat in fourth place has another seat, the third,
    // left to have trumped before it.
    if (!IsTrump(block_.trickCards[trumper]) || !IsPartyKnown(trumper)) {
        if (position != 4)
            return false;
        trumper = NextSeat(trumper);
        if (trumper == seat || !IsTrump(block_.trickCards[trumper]) || !IsPartyKnown(trumper))
            return false;
    }
    if (CardBeats(block_.trickCards[trumper], card))
        return false;
    const bool trumperRe = block_.reList[0] == trumper || block_.reList[1] == trumper;
    // Only observers outside the trumper's party move, by 35; those on its side keep their belief.
    for (int observer = 0; observer < kSeatCount; ++observer)
        if (SeatIsRe(observer) != trumperRe)
            AdjustPartnerBelief(observer, seat, 35);
    return true;
}

bool StrategyCore::InferFromFoxLead(int seat, int card) {
    // Applies only before the endgame and while IsCardSeen does not report the club queen. Re
    // observers then gain 20 and Kontra observers lose 20.
    if (seat != block_.trickLeader || card != kDiamondAce || KindOf(block_.gameKind) != kNormalGame ||
        block_.trickNumber >= EndgameTrick() || IsCardSeen(kClubQueen, true))
        return false;
    AdjustAll(seat, 20, -20);
    return true;
}

// The low card played now was already in hand when the seat gave a ten or ace of the same suit, so
// those points were given by choice. The earlier trick is then judged as a gift to its winner.
bool StrategyCore::InferFromEarlierPoints(int seat, int card) {
    const int rank = RankCodeOf(card);
    if (seat == block_.trickLeader || IsTrump(card) || rank == kRankTen || rank == kRankAce)
        return false;
    // Leaves out the running trick. In the first trick the limit is 0 and nothing is searched.
    const int completed = std::min<int>(block_.trickNumber - 1, kTrickCount);
    for (int t = 0; t < completed; ++t) {
        const TrickRecord& trick = block_.tricks[t];
        const int earlier = trick.cards[seat];
        // A trick the seat led itself is no gift, and neither is a trump or a card of another
        // suit. The first trick that fits decides and ends the search.
        if (trick.leader == seat || !IsCard(earlier) || IsTrump(earlier) || CardGroup(earlier) != CardGroup(card))
            continue;
        if (RankCodeOf(earlier) != kRankTen && RankCodeOf(earlier) != kRankAce)
            continue;
        BeliefFromGift(trick.winner, seat, IsPartyKnown(trick.winner));
        return true;
    }
    return false;
}

// ---- Party questions of the card-choice rules ----

int StrategyCore::PointsStillNeeded(int seat) {
    const int points = PartyPoints(seat);
    const int re = PartyAnnouncementLevel(true);
    const int kontra = PartyAnnouncementLevel(false);
    // A party's own No 90 .. Schwarz raise what it must take; the other
    // party's lower what is enough to beat them.
    constexpr int kOwnTargets[4] = {151, 181, 211, 240};
    // Each value is what breaks the matching target above: out of 240 points, 90 leave the other
    // party 150, one short of 151. Both tables need the four levels from kNo90 on to follow one
    // another.
    constexpr int kOtherTargets[4] = {90, 60, 30, 0};
    int target;
    // A party's own call comes before the other's. Re with No 90 called and 100 points taken still
    // needs 51; if only Kontra called No 90, Re needs 90 in all and the result is 0.
    if (IsViewRe(seat)) {
        if (re >= kNo90)
            target = kOwnTargets[re - kNo90];
        else if (kontra >= kNo90)
            target = kOtherTargets[kontra - kNo90];
        else
            target = 121;
    } else if (kontra >= kNo90) {
        target = kOwnTargets[kontra - kNo90];
    } else if (re >= kNo90) {
        target = kOtherTargets[re - kNo90];
    } else if (kontra == kContra) {
        // Kontra needs 121 only when it alone has announced, and 120 once Re has announced as
        // well.
        target = re == kNoAnnouncement ? 121 : 120;
    } else {
        target = 120;
    }
    return std::max(0, target - points);
}

int StrategyCore::EvaluateLedSuit(int seat, bool flag) {
    const int lead = LeaderCard();
    if (!IsCard(lead) || IsTrump(lead))
        return 0;
    const int group = CardGroup(lead);
    if (SeatsBehindHoldGroup(group))
        return PointsOfGroupInHand(group, seat);
    const int position = TrickPosition(seat);
    // Once this branch is entered, a mark of 80 or more leads to 0; the test against a known
    // opposing winner below is not tried as well.
    if (flag && ActingStyleAbove5() && position == 3) {
        if (HoldingMark(NextSeat(seat), group) < 80)
            return PointsOfGroupInHand(group, seat);
    } else if (!live_.view.partnerExpectedToWin && OpponentPlaysAfter() && position == 3) {
        const int winner = TrickWinner(PreviousSeat(seat));
        if (IsPartyKnown(winner) && winner != live_.view.partners[0])
            return 10;
    }
    return 0;
}

int StrategyCore::HighestAnnouncementOfParty(bool re) const {
    const int16_t* list = re ? block_.reList : block_.kontraList;
    int best = kNoAnnouncement;
    // The Re list has two places and the Kontra list three, so the bound must follow the list
    // chosen. Empty places are skipped, and a party without members yields kNoAnnouncement.
    for (int i = 0; i < (re ? 2 : 3); ++i)
        if (IsSeat(list[i]))
            best = std::max<int>(best, block_.lastAnnouncementLevel[list[i]]);
    return best;
}

// True when the seat just before the acting one is not an opponent. In a solo that fails for the
// declarer and for the seat right after it; otherwise both opponents must be known first.
bool StrategyCore::IsPartnerKnown() {
    const int seat = block_.actingSeat;
    if (!IsSeat(seat))
        return false;
    if (IsSoloGame()) {
        if (seat == block_.declarer)
            return false;
        if (NextSeat(seat) == block_.declarer)
            return true;
        // Of three seats the one two places before the declarer sits right after it.
        return PlayerCount() == 4 && NextSeat(NextSeat(seat)) == block_.declarer;
    }
    int16_t other[3];
    PartyList(!SeatIsRe(seat), other);
    if (other[0] == kNoSeat || other[1] == kNoSeat)
        return false;
    const int before = PreviousSeat(seat);
    return other[0] != before && other[1] != before;
}

bool StrategyCore::PartnerPlaysLater() const {
    const int seat = block_.actingSeat;
    if (!IsSeat(seat))
        return false;
    // Walks the seats still to play, which end where the trick began. The second condition stops
    // the walk after one round if the leader is not met.
    for (int other = NextSeat(seat); other != block_.trickLeader && other != seat; other = NextSeat(other))
        if (other == live_.view.partners[0] || other == live_.view.partners[1])
            return true;
    return false;
}

bool StrategyCore::MayStillTrump(int seat) const {
    return GameHasTrumps() && HoldingMark(seat, kTrumpGroup) <= 50 && CardsOfGroupOutstanding(kTrumpGroup) > 1;
}

bool StrategyCore::HighestTrumpInTrick(int& out) const { return StrongestTrumpOf(nullptr, 0, out); }

// What comes back in out is a card, not a number of points. HighestTrumpInTrick uses the same
// search with a null list, which lets every seat count.
bool StrategyCore::PartyTrickValue(bool kontra, int& out) const {
    return kontra ? StrongestTrumpOf(block_.kontraList, 3, out) : StrongestTrumpOf(block_.reList, 2, out);
}

bool StrategyCore::StrongestTrumpOf(const int16_t* seats, int count, int& out) const {
    int best = kNoCard;
    const int acting = block_.actingSeat;
    // Looks only at seats before the acting one, or at one full round if the acting seat is not
    // met.
    for (int seat = block_.trickLeader; IsSeat(seat); seat = NextSeat(seat)) {
        if (seat == acting)
            break;
        const int card = block_.trickCards[seat];
        const bool counted = seats == nullptr || std::find(seats, seats + count, int16_t(seat)) != seats + count;
        if (counted && IsTrump(card))
            best = best == kNoCard ? card : HigherCard(best, card);
        if (NextSeat(seat) == block_.trickLeader)
            break;
    }
    if (best == kNoCard) {
        // Even on false the caller gets a card in out: the one winning so far. The return value
        // alone tells whether a trump of the asked seats was found.
        out = WinningCardSoFar();
        return false;
    }
    out = best;
    return true;
}
