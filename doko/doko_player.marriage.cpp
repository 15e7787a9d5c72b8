// The marriage search: the marriage seat tries to let another seat take one
// of the first three tricks, the others decide whether to become its partner.
// At each trick's end the signals of the trick (the conventions' leads and
// wins in the first tricks) are written into the seats' signal records.

#include "doko/doko_player.h"

#include <algorithm>

#include "engine/styles.h"

namespace {

constexpr int kSafeTrumpReason = 16;
constexpr int kHeldCardReason = 35;
constexpr int kScriptReason = 52;

// The words of a seat's signal record.
constexpr int kBeatenWord = 21;
// This word and the one before it are written together by NoteHighOvertrump; SetSignal leaves both
// alone.
constexpr int kOwnWord = 22;
constexpr int kSignalWord = 23;
// Runs up to 100, which PartnerSignalCard reports as confirmed. A value of 0 or less means there
// is no usable signal card.
constexpr int kConfidenceWord = 24;
constexpr int kBothTensWord = 25;

int CopiesIn(const SeatRecord& record, int card) {
    return int(std::count(std::begin(record.hand), std::end(record.hand), uint8_t(card)));
}

}  // namespace

// ---- Taking a trick with the lowest trump that is safe ----

bool DokoStrategy2::TakeWithLowestSafeTrump(int seat, int card) {
    // Walks down from the highest trump to the first one with more than two higher cards out, then
    // takes the trump just above it. If the counts from the top are 0, 2 and 4, the second trump
    // is chosen.
    if (SeatStyle(seat) <= 5 || Trumps(seat) < 1)
        return false;
    const int first = LowestTrumpIndex(seat);
    const int last = HighestTrumpIndex(seat);
    const bool heartTensTrump = HeartTenIsTrump(block_.trumpSuit, block_.gameKind);
    int candidate = -1;
    for (int i = last; i >= first; --i) {
        const int trump = HandCard(seat, i);
        // When the second heart ten beats the first, a heart ten played before the last position
        // can still lose to one that is neither seen nor held. The whole rule then gives up
        // instead of looking at lower trumps.
        if (trump == kHeartTen && SecondHeartTenHigh() && heartTensTrump && TrickPosition(seat) != 4 &&
            CopiesInMask(block_.seenMasks[kRankTen], kHearts) + HeartTensHeld(seat) != 2)
            return false;
        if (HigherCardsOut(seat, trump) > 2) {
            candidate = i + 1;
            break;
        }
    }
    // There is no candidate if no trump reached the limit, and the index lies past the end if the
    // highest trump already exceeded it.
    if (candidate < 0 || candidate > last)
        return false;
    const int mine = HandCard(seat, candidate);
    // On a lead there is nothing to beat, so the candidate is played directly, as it is when it
    // beats the given card. Otherwise stronger ways to win are tried first, and the candidate
    // remains the fallback.
    if (card == kNoCard || !CardBeats(card, mine))
        return PlayIndex(seat, candidate, kSafeTrumpReason);
    return TryWinTrick(seat, card, true) || PlayHighestOfGroup(seat, kTrumpGroup) ||
           PlayIndex(seat, candidate, kSafeTrumpReason);
}

// ---- The marriage search ----

bool DokoStrategy2::PlayDuringMarriageSearch(int seat) {
    const int s = seat;
    const int m = block_.declarer;
    const int style = SeatStyle(s);
    const bool ruleOn = SecondHeartTenHigh();
    // A following seat leaves through this block in every case; the code after it is for the seat
    // that leads.
    if (s != block_.trickLeader) {
        const int w = WinningCardSoFar();
        const int led = LeaderCard();
        if (HoldsLedGroup(s) && !IsTrump(led)) {
            const int g = CardGroup(led);
            // The marriage seat and the others act in opposite ways. If the hand can beat a side
            // card that is winning, the others play their highest card and the marriage seat does
            // not, so that another seat can take the trick.
            const bool sideAbove = !IsTrump(w) && HoldsHigherCard(w);
            if (s == m)
                return sideAbove ? PlayCardOfGroup(s, g) : PlayHighestOfGroup(s, g);
            return sideAbove ? PlayHighestOfGroup(s, g) : PlayCardOfGroup(s, g);
        }
        if (HoldsLedGroup(s)) {
            if (s == m)
                return LeadTrump(s, true) || PlayCardOfGroup(s, kTrumpGroup) || PlaySingletonOfSuit(s, false) ||
                       PlayLowestSideCard(s);
            // Taking a trump trick is limited to styles above 5 without the second heart ten rule,
            // and to a hand that can beat the current winner. In fourth position the strongest
            // styles try TryWinTrick first, as nobody can play over them.
            if (style > 5 && TopCardOfGroupWins(kTrumpGroup) && !ruleOn && HoldsHigherCard(w)) {
                if ((style > 15 && TrickPosition(s) == 4 && TryWinTrick(s, w, true)) ||
                    TakeWithLowestSafeTrump(s, w) || PlayHighestOfGroup(s, kTrumpGroup))
                    return true;
            }
            if (style <= 5 || TrickPosition(s) != 2)
                return FollowTrumpWithOpponentBehind(s, w);
            return PlayCardOfGroup(s, kTrumpGroup);
        }
        if (s == m) {
            if (style > 15 && block_.trickNumber == 1 && LeadTrump(s, true))
                return true;
            return FollowVoid(s, w);
        }
        // The hand is void in the led group here. If no trump is winning yet, a trump comes first;
        // if one is, it has to be beaten or the seat discards.
        if (!IsTrump(w) && LeadTrump(s, true))
            return true;
        return TryWinTrickPlain(s, w) || FollowVoid(s, w);
    }
    // From the third trick on, the order of trump lead and lead strategies depends on the heart
    // ten rule and the style. If all of them fail, the general rules below still run.
    if (block_.trickNumber >= 3) {
        if (!ruleOn && style > 5) {
            if (LeadTrump(s, true) || TryLeadStrategies())
                return true;
        } else if (TryLeadStrategies() || LeadTrump(s, true)) {
            return true;
        }
        if (PlayLowestSideCard(s))
            return true;
    }
    if (style > 5 && s != m) {
        // Without the second heart ten rule, a safe trump or the highest one may be led; kNoCard
        // says that there is no card to beat. With the rule, the highest trump is led only from a
        // hand with both heart tens, which no other seat can then overtake.
        if (!ruleOn) {
            if (PlaySingletonOfSuit(s, true))
                return true;
            if (TopCardOfGroupWins(kTrumpGroup) &&
                (TakeWithLowestSafeTrump(s, kNoCard) || PlayHighestOfGroup(s, kTrumpGroup)))
                return true;
        } else {
            if (PlaySingletonOfSuit(s, true) || (HeartTensHeld(s) == 2 && PlayHighestOfGroup(s, kTrumpGroup)) ||
                ChooseWithChances(s, false))
                return true;
        }
    }
    if (PlaySingletonOfSuit(s, false))
        return true;
    if (s == m) {
        if (FoxPlayChoice(s) || ChooseWithChances(s, false) || LeadStrongSideSuit(s, false) ||
            LeadClassWithCount(s) || LeadTrump(s, true))
            return true;
    } else if (style > 5 && (ChooseWithChances(s, false) || TryLeadStrategies())) {
        return true;
    }
    // The normal lead chain is the last resort, for the marriage seat as well.
    return ChooseLeadCard(s);
}

// The marriage seat's lead by its heart tens and trumps in the first two tricks.
bool DokoPlayer::PlayDuringMarriageSearch(int seat) {
    const int s = seat;
    if (PlayScriptCard(s))
        return true;
    // The convention leads below apply to the strongest styles when the second heart ten does not
    // beat the first; otherwise the base search decides.
    if (SecondHeartTenHigh() || SeatStyle(s) <= 15)
        return DokoStrategy2::PlayDuringMarriageSearch(s);
    const int m = block_.declarer;
    const int trick = block_.trickNumber;
    const bool leads = s == block_.trickLeader;
    const SeatRecord& record = block_.seats[s];
    // Tests whether a finished trick was opened with the card, whoever led it. Tricks count from 1
    // but are stored from 0, and t < trick keeps the running trick out, so asking for trick 2
    // during trick 2 gives false.
    auto ledIn = [&](int t, int card) {
        return t >= 1 && t < trick && block_.tricks[t - 1].cards[block_.tricks[t - 1].leader] == card;
    };
    if (s != m && (!leads || trick == 3)) {
        if (CopiesIn(record, kSpadeQueen) > 0 && IsSeat(m) && block_.trickLeader == m && SeatMarriageClubQueenLead(m) &&
            TrumpLed() && trick > 1) {
            // In the third trick both earlier tricks are checked, in the second just the first.
            // One trick that the marriage seat led and won with a black queen is enough for this
            // seat to try to overtake it now.
            const int earlier = trick == 3 ? 2 : 1;
            bool queenWin = false;
            for (int t = 1; t <= earlier; ++t) {
                const TrickRecord& r = block_.tricks[t - 1];
                const int lead = r.cards[r.leader];
                queenWin |= r.leader == m && r.winner == m && (lead == kClubQueen || lead == kSpadeQueen);
            }
            if (queenWin && HoldsHigherCard(WinningCardSoFar()) && PlayHighestOfGroup(s, kTrumpGroup))
                return true;
        }
        return DokoStrategy2::PlayDuringMarriageSearch(s);
    }
    if (s != m) {
        // A seat with both heart tens answers the marriage seat's convention: the diamond ace
        // where that lead shows both tens, otherwise the spade queen.
        if (trick <= 2 && HeartTensHeld(s) == 2) {
            if (SeatMarriageDiamondLeadBoth(m) && PlayCardIfHeld(s, kDiamondAce, kScriptReason))
                return true;
            if (SeatMarriageSpadeQueenLead(m) && PlayCardIfHeld(s, kSpadeQueen, kScriptReason))
                return true;
        }
        return DokoStrategy2::PlayDuringMarriageSearch(s);
    }
    if (leads) {
        bool done = false;
        if (trick >= 2 && (ledIn(1, kDiamondAce) || ledIn(2, kDiamondAce)) && SeatMarriageDiamondLeadBoth(m) &&
            LeadTrump(s, true))
            return true;
        // In the third trick the leads by heart tens and trump length are skipped and the base
        // search takes over.
        if (trick >= 3)
            done = true;
        if (!done) {
            if ((ledIn(1, kHeartTen) || ledIn(2, kHeartTen)) && LeadTrump(s, true))
                return true;
            const int h = HeartTensHeld(s);
            // Adding the trumps already played restores the dealt length, so five held and one
            // played still count as 6 and the second trick follows the same branch as the first.
            const int dealt = Trumps(s) + block_.playedByGroup[s][kTrumpGroup];
            if (h == 0) {
                if (PlaySingletonOfSuit(s, false))
                    return true;
                if (dealt <= 6) {
                    if (ChooseWithChances(s, false) || DiscardByProbability(s) || LeadTrump(s, true))
                        return true;
                } else if (FoxPlayChoice(s) || ChooseWithChances(s, false) || LeadStrongSideSuit(s, false) ||
                           LeadClassWithCount(s) || LeadTrump(s, true)) {
                    return true;
                }
            } else if (h == 1) {
                // With one heart ten, a singleton goes first; the ten itself is led only from at
                // least seven dealt trumps.
                if (PlaySingletonOfSuit(s, true) || (dealt >= 7 && PlayCardIfHeld(s, kHeartTen, kHeldCardReason)))
                    return true;
            } else if (dealt >= 6) {
                // With both heart tens and six or more dealt trumps, the first trick opens with
                // the club queen and the second goes on with a singleton or a trump.
                if (trick == 1 ? PlayCardIfHeld(s, kClubQueen, kHeldCardReason)
                               : (PlaySingletonOfSuit(s, true) || LeadTrump(s, true)))
                    return true;
            }
        }
    } else if (LeaderCard() == kDiamondAce && SeatMarriageDiamondLeadBoth(m) && HoldsHigherCard(WinningCardSoFar())) {
        // The led diamond ace is the other seat's sign of both heart tens, so the marriage seat
        // wins this trick instead of leaving it, if it can. Before the last position it uses its
        // highest trump.
        const int w = WinningCardSoFar();
        if ((TrickPosition(s) == 4 && TryWinTrick(s, w, true)) || PlayHighestOfGroup(s, kTrumpGroup))
            return true;
    }
    if (PlacesEmpty(s))
        return DokoStrategy2::PlayDuringMarriageSearch(s);
    return true;
}

// ---- Signals read at a trick's end ----

DokoStrategy1::SignalRecord DokoStrategy1::Signal(int seat) const {
    // An invalid seat gets confidence -1, so PartnerSignalCard returns kNoCard for it.
    if (!IsSeat(seat))
        return {0, 0, 0, 0, -1};
    const int16_t* words = block_.signalRecords[seat];
    // The both-tens word comes before the confidence word here, the reverse of their word numbers;
    // keep this order when adding a word.
    return {words[kBeatenWord], words[kOwnWord], words[kSignalWord], words[kBothTensWord], words[kConfidenceWord]};
}

void DokoStrategy1::SetSignal(int seat, int signalCard, int bothHeartTens, int confidence) {
    // Overwrites any earlier signal of the seat, even one with a higher confidence.
    if (!IsSeat(seat))
        return;
    int16_t* words = block_.signalRecords[seat];
    words[kSignalWord] = int16_t(signalCard);
    words[kBothTensWord] = int16_t(bothHeartTens);
    words[kConfidenceWord] = int16_t(confidence);
}

int DokoStrategy1::PartnerSignalCard(int seat, bool& confirmed) const {
    const SignalRecord record = Signal(seat);
    // A signal of confidence 90 still returns its card but leaves confirmed false.
    confirmed = record.confidence >= 100;
    return record.confidence > 0 && IsCard(record.signalCard) ? record.signalCard : kNoCard;
}

void DokoStrategy1::ReadTrickEnd(int previousLeader, int winner) {
    // Both readers take trickNumber - 1 as the finished trick, so this must run after the trick
    // number has moved on.
    ReadTrickSignals(previousLeader, winner);
    NoteHighOvertrump(previousLeader, winner);
}

int DokoStrategy1::FindReSignal(int& second) const {
    second = kNoSeat;
    if (IsSoloGame())
        return kNoSeat;
    // Looks at the first two finished tricks and stops at the first lead that matches its leader's
    // Re convention.
    for (int t = 1; t <= 2 && t < block_.trickNumber; ++t) {
        const TrickRecord& r = block_.tricks[t - 1];
        if (!IsSeat(r.leader))
            continue;
        const int lead = r.cards[r.leader];
        const bool signal = (lead == kHeartTen && SeatHeartTenReSignal(r.leader)) ||
                            ((lead == kClubQueen || lead == kSpadeQueen) && SeatQueenLeadSignal(r.leader));
        if (!signal)
            continue;
        // Where catching a fox scores, the first other seat to put a diamond ace into the
        // signalled trick is taken as the partner. Without one, second stays kNoSeat.
        if (ScoresFoxCaught())
            for (int k = 1, other = NextSeat(r.leader); k < 4; ++k, other = NextSeat(other))
                if (r.cards[other] == kDiamondAce) {
                    second = other;
                    break;
                }
        return r.leader;
    }
    return kNoSeat;
}

void DokoStrategy1::ReadTrickSignals(int leader, int winner) {
    const int a = leader, b = winner;
    if (!IsSeat(a) || !IsSeat(b) || IsSoloGame() || block_.trickNumber > 6)
        return;
    const bool marriage = (block_.gameKind & kMarriage) != 0;
    // In a normal game the winner's queen convention decides whether the trick is read; in a
    // marriage, one of the leader's marriage conventions is enough.
    if (!marriage ? !SeatQueenLeadSignal(b)
                  : !(SeatMarriageDiamondLeadBoth(a) || SeatMarriageSpadeQueenLead(a) ||
                      SeatMarriageHeartTenFirstTrick(a) || SeatMarriageSecondTrickLead(a) ||
                      SeatMarriageClubQueenLead(a)))
        return;
    const int closed = block_.trickNumber - 1;
    if (closed < 1 || closed > kTrickCount)
        return;
    const TrickRecord& trick = block_.tricks[closed - 1];
    const int bCard = trick.cards[b];
    const bool bLast = NextSeat(b) == a;
    if (marriage) {
        // The trick that settled the marriage gives its winner a signal of confidence 100, unless
        // the leader won it or it was won with a heart ten. A winner in last position is noted
        // with the spade queen if it won with that card and still holds a heart ten, otherwise
        // with the heart ten.
        if (block_.marriageClarifiedTrick == closed && b != a && bCard != kHeartTen) {
            if (bLast) {
                const bool spadeQueenWithTen = bCard == kSpadeQueen && HeartTensHeld(b) > 0;
                SetSignal(b, spadeQueenWithTen ? kSpadeQueen : kHeartTen, spadeQueenWithTen ? 1 : 0, 100);
            } else {
                SetSignal(b, bCard, 0, 100);
            }
        }
        if (SeatMarriageDiamondLead(a) && trick.cards[a] == kDiamondAce) {
            SetSignal(a, kHeartTen, HeartTensHeld(a) == 2 ? 1 : 0, 100);
            const int firstRe = block_.reList[0];
            // The first Re seat's recorded card is replaced by the club queen only when the queen
            // does not beat it.
            if (IsSeat(firstRe) && !CardBeats(kClubQueen, Signal(firstRe).signalCard))
                SetSignal(firstRe, kClubQueen, HeartTensHeld(firstRe) == 2 ? 1 : 0, 100);
        }
    }
    if (!OwnPartyIsRe(b))
        return;
    int r0 = kNoSeat, r1 = kNoSeat;
    // Finds the two Re seats r0 and r1. If just one is listed, FindReSignal supplies the other:
    // either the seat that gave the diamond ace to the listed seat's signal, or the signalling
    // seat itself. With no pair found, nothing more is noted.
    if (IsSeat(block_.reList[0]) && IsSeat(block_.reList[1])) {
        r0 = block_.reList[0];
        r1 = block_.reList[1];
    } else if (IsSeat(block_.reList[0])) {
        int second = kNoSeat;
        const int found = FindReSignal(second);
        if (found == block_.reList[0]) {
            if (!IsSeat(second))
                return;
            r0 = found;
            r1 = second;
        } else if (IsSeat(found)) {
            r0 = found;
            r1 = block_.reList[0];
        }
    }
    if (!IsSeat(r0))
        return;
    const int aCard = trick.cards[a];
    const bool inPair = (a == r0 || a == r1);
    // A leader from the pair who wins with its own queen gets confidence 90.
    if (a == b && inPair && IsCard(aCard) && RankCodeOf(aCard) == kRankQueen) {
        SetSignal(b, bCard, 0, 90);
    } else if (inPair && (b == r0 || b == r1) && !bLast && IsTrump(aCard)) {
        int points = 0;
        for (int16_t card : trick.cards)
            points += CardPoints(card);
        // Points come before rank: ace, queen, jack and nine make 11 + 3 + 2 + 0 = 16 and give 85.
        // Queen, king, jack and nine make 9, so a winning queen gives 75 and another winner 65.
        const int confidence = points >= 13 ? 85 : (IsCard(bCard) && RankCodeOf(bCard) == kRankQueen ? 75 : 65);
        SetSignal(b, bCard, 0, confidence);
    }
}

void DokoStrategy1::NoteHighOvertrump(int leader, int winner) {
    const int a = leader;
    if (!IsSeat(a) || !IsSeat(winner))
        return;
    // The seat before the leader plays last, so only a trump trick won from the last position is
    // of interest.
    const int p = PreviousSeat(a);
    const int closed = block_.trickNumber - 1;
    // A beaten word other than 0 means an overtrump is already recorded, and the first one is
    // kept.
    if (closed < 1 || closed > kTrickCount || block_.signalRecords[p][kBeatenWord] != 0)
        return;
    const TrickRecord& trick = block_.tricks[closed - 1];
    if (!IsTrump(trick.cards[a]) || winner != p)
        return;
    // Finds the best card on the table before the last seat played; the loop stops at p, so the
    // winning card itself is left out.
    int best = trick.cards[a];
    for (int other = NextSeat(a); other != p; other = NextSeat(other))
        if (IsCard(trick.cards[other]) && !CardBeats(best, trick.cards[other]))
            best = trick.cards[other];
    const int acting = IsSeat(block_.actingSeat) ? block_.actingSeat : p;
    // The winner must have skipped more than five steps. If nine higher cards are out against the
    // best card and three against the winning one, the gap is 6 and both cards are noted; eight
    // against three gives 5 and is ignored.
    if (HigherCardsOut(acting, best) - HigherCardsOut(acting, trick.cards[p]) > 5) {
        block_.signalRecords[p][kBeatenWord] = int16_t(best);
        block_.signalRecords[p][kOwnWord] = int16_t(trick.cards[p]);
    }
}
