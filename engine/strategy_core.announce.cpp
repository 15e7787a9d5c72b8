// The announcement decision of a computer seat: which rule decides (solo or
// normal game, plain or with the conventions), the level it wants from the
// hand's strength, and what is due now.

#include <algorithm>

#include "engine/strategy_core.h"
#include "engine/styles.h"
#include "toolbox/ticks.h"

namespace {
int Count(const uint8_t* hand, int card) { return int(std::count(hand, hand + kHandPlaces, uint8_t(card))); }
}  // namespace

// Gathers what the decision rules weigh. A false return means no level is left for the seat, and
// the fields after m.next are then not filled in, so callers stop at once.
bool StrategyCore::MeasureHand(int seat, HandMeasures& m) {
    if (!AnnouncementForCardsLeft(seat, m.next))
        return false;
    SeatRecord& record = block_.seats[seat];
    // The suits are summarised into the seat's record before SumSuitRecords totals that record;
    // swapping the two would total stale figures.
    SummariseSuitsWithPlan(record, block_.trumpSuit, block_.gameKind, seat, m.sureTrumps, m.trumpTricks, m.ownTrumps,
                           m.rounds);
    int16_t summary[4];
    SumSuitRecords(summary, record);
    m.sureTricks = summary[kStanding];
    // Scaled by ten so that it can be added to partyPoints: a total of 3 counts as 30 points.
    m.expected = summary[kStandingPoints] * 10;
    m.sureLeading = summary[kLeadStanding];
    // Tricks still to come, the current one included, less the sure ones. With 12 cards a hand,
    // trick 3 and 8 sure tricks, 12 + 1 - 3 - 8 leaves 2 open.
    m.open = CardsPerHand() + 1 - block_.trickNumber - m.sureTricks;
    m.partyPoints = PartyPoints(seat);
    m.quarter = CardsOfGroupInDeck(kTrumpGroup, block_.trumpSuit, block_.gameKind) / 4;
    return true;
}

bool StrategyCore::IsReallyComputer(int seat) const {
    return IsSeat(seat) && block_.seatFlags[seat][kReallyComputerFlag] != 0;
}

int StrategyCore::QueensHeld(int seat) const { return block_.seats[seat].rankCounts[RecordRankIndex(kRankQueen)]; }

int StrategyCore::TrumpsHeldAndPlayed(int seat) const {
    // Played trumps are added back, so the figure does not shrink as the seat plays its trumps.
    return block_.seats[seat].groupCounts[kTrumpGroup] + block_.playedByGroup[seat][kTrumpGroup];
}

// A rule may reach a level whose deadline has passed: a reply opens the way
// for Re or Contra alone, not for the levels above. Only what the seat may
// still say is said.
bool StrategyCore::MayStillSay(int seat, int level) const {
    // The two levels with all cards are put to AssessAnnouncement as plain Contra or Re. The value
    // returned in last is not used here.
    const int partyLevel = level == kContraWithAllCards ? kContra : level == kReWithAllCards ? kRe : level;
    bool last = false;
    return AssessAnnouncement(seat, partyLevel, last);
}

// Returns true only when a level has been recorded. The wait flag is separate: a Contra query sets
// it and returns false, while a Re can be recorded and ask for a pause in the same call.
bool StrategyCore::DecideAnnouncement(int seat, bool& wait) {
    wait = false;
    if (!IsSeat(seat))
        return false;
    live_.wantedLevels[seat] = kNoAnnouncement;
    const GameKind kind = KindOf(block_.gameKind);
    // In a marriage whose second Re place is still empty the parties are not settled, so no seat
    // announces.
    if (kind == kMarriage && block_.reList[1] == kNoSeat)
        return false;
    int level = kNoAnnouncement;
    // A range test on the order of the enum: a solo kind placed outside these two ends would be
    // handled as a normal game.
    if (kind >= kPureSuitSolo && kind <= kQueensJacksKingsSolo) {
        const bool decided = block_.reList[0] == seat ? DecideSoloistAnnouncement(seat, level)
                                                      : DecideSoloOpponentAnnouncement(seat, level);
        // The order matters: RecordAnnouncement runs last, so a level that is not due or may no
        // longer be said is not recorded.
        return decided && MayStillSay(seat, level) && RecordAnnouncement(seat, level);
    }
    const bool re = SeatIsRe(seat);
    if (!SeatUsesDefaults(seat)) {
        const bool decided =
            re ? DecideReAnnouncementPlain(seat, level) : DecideKontraAnnouncementPlain(seat, level);
        return decided && MayStillSay(seat, level) && RecordAnnouncement(seat, level);
    }
    int signal = 0, answer = 0;
    SignalWords& signals = block_.signals;
    const int toMove = block_.actingSeat;
    const bool moverPlayed = IsSeat(toMove) && block_.trickCards[toMove] != 0;
    if (!re) {
        if (!DecideKontraAnnouncementConventions(seat, level, signal, answer))
            return false;
        // A Contra with signal 12 or 3 is asked by a pause and not spoken, so the deadline check
        // does not apply to it. Answer 4 takes it out of this case.
        const bool asks = level == kContra && answer != 4 && (signal == 12 || signal == 3);
        if (!asks && !MayStillSay(seat, level))
            return false;
        if (level == kContra && answer != 4) {
            signals.kontra = int16_t(signal);
            // Signal 12 pauses only when the seat is about to lead and has not yet played; signal
            // 3 pauses whenever the seat is to move.
            const bool query = (signal == 12 && !moverPlayed && seat == block_.trickLeader && seat == toMove) ||
                               (signal == 3 && seat == toMove);
            if (query) {
                // The seat hesitates instead of speaking: its partner reads the pause.
                wait = true;
                live_.timing.waiting = 1;
                live_.timing.lastTicks = TickCount();
                live_.timing.lastSeat = int16_t(seat);
                signals.signallingSeat = int16_t(seat);
            }
            // Also reached without a pause, when it is not the seat's turn: the signal stays
            // stored and nothing is announced.
            if (signal == 12 || signal == 3)
                return false;
        } else if (answer == 4 || level == kNo90) {
            signals.kontraNo90 = int16_t(answer);
        }
        return RecordAnnouncement(seat, level);
    }
    if (!DecideReAnnouncementConventions(seat, level, signal, answer)) {
        int16_t partners[2];
        PartnersOfSeat(partners, seat);
        // A seat with no level to announce still pauses if the Re signal is 8, it is to move with
        // no card played, and its partner announced Re in this trick.
        if (signals.re == 8 && seat == toMove && !moverPlayed && IsSeat(partners[0]) &&
            AnnouncementInCurrentTrick(partners[0]) == kRe) {
            wait = true;
            live_.timing.waiting = 1;
        }
        return false;
    }
    if (!MayStillSay(seat, level))
        return false;
    if (level == kNo90) {
        signals.no90 = int16_t(answer);
    } else if (level == kRe) {
        signals.re = int16_t(signal);
        // Unlike the Contra query, this pause does not hold the announcement back: Re is still
        // recorded below.
        const bool waits = (signal == 8 && ((!moverPlayed && toMove == seat) ||
                                            (moverPlayed && toMove == block_.trickLeader))) ||
                           (signal == 9 && toMove == seat);
        if (waits) {
            wait = true;
            live_.timing.waiting = 1;
        }
    }
    return RecordAnnouncement(seat, level);
}

// ---- Plain rules ----

bool StrategyCore::OpponentsBeyondNinety(int seat) {
    // No 90 itself counts too. The test relies on the level constants rising from kNo90 upwards.
    return SeatStyle(seat) > 5 && ArePartiesKnown() && PartyAnnouncementLevel(!SeatIsRe(seat)) >= kNo90;
}

// Tells whether the partner's announcement is reason enough to speak. It applies only while the
// seat's own party is not yet known, and a partner who already stands at No 90 or beyond gives no
// such reason.
bool StrategyCore::FollowPartnerAnnouncement(int seat, int expected, int ownTrumps, bool& strong) {
    strong = false;
    int16_t partners[2];
    PartnersOfSeat(partners, seat);
    const int partner = partners[0];
    if (!IsSeat(partner) || IsPartyKnown(seat))
        return false;
    int level, kindCode;
    LastAnnouncement(partner, level, kindCode);
    if (level >= kNo90 && level <= kSchwarz)
        return false;
    const int points = PartyPoints(seat) + expected;
    // Here strong stays false even on success. A Re seat with 50 points taken, 30 expected and 6
    // trumps just passes; a Contra seat needs only 70 points.
    if (kindCode != 2)
        return points >= (SeatIsRe(seat) ? 80 : 70) && ownTrumps >= 6;
    if (block_.seats[partner].computerSeat == 0)
        return false;
    // A plain Re from a partner who uses the defaults asks for more in return. With 50 points and
    // 4 trumps the answer is yes in the first case and no in the second.
    if (!SeatUsesDefaults(partner) || level != kRe)
        strong = points > 44 || ownTrumps > 4;
    else
        strong = points > 69 || ownTrumps > 6;
    return strong;
}

// Checks a wanted level against the trumps in hand. With 6 rounds, Re needs 3 trump tricks or 4
// trumps, and No 90 needs 3 tricks and 5 trumps. No 60 needs 6 trump tricks for Re but 7 for
// Contra, and No 30 needs 7. A strong hand skips the test for the two lower steps only.
bool StrategyCore::KeepWantedLevel(int level, bool strong, const HandMeasures& m, bool re) const {
    const int half = m.rounds / 2;
    switch (level) {
    case kContra: case kRe: return strong || m.trumpTricks >= half || m.ownTrumps >= m.rounds - 2;
    case kNo90: return strong || (m.trumpTricks >= half && m.ownTrumps >= m.rounds - 1);
    case kNo60: return re ? m.trumpTricks >= m.rounds : m.trumpTricks > m.rounds;
    case kNo30: return m.trumpTricks > m.rounds;
    default: return false;
    }
}

// The level of the last tricks by the points the party has: k is the number
// of tricks the hand does not surely take.
int StrategyCore::LevelByOpenTricks(int open, int points, int reOrContra, int limit0, bool& matched) const {
    matched = true;
    // Sure tricks can outnumber the tricks left, so a negative count is treated as none open. The
    // points are those already taken: with one trick open, 67 give No 90 and 68 give No 60. With
    // five or more open, matched is false and the caller judges by expected points instead.
    switch (std::max(open, 0)) {
    case 0: return points < limit0 ? kNo60 : kNo30;
    case 1: return points < 68 ? kNo90 : kNo60;
    case 2: case 3: return points < 46 ? reOrContra : kNo90;
    case 4: return reOrContra;
    default: matched = false; return kNoAnnouncement;
    }
}

bool StrategyCore::DecideKontraAnnouncementPlain(int seat, int& level) {
    HandMeasures m;
    level = kNoAnnouncement;
    if (!MeasureHand(seat, m))
        return false;
    // Stays true on the late-trick path, so KeepWantedLevel lets Contra and No 90 through there,
    // while No 60 and No 30 must still show their trump tricks.
    bool strong = true;
    bool matched = false;
    int wanted = LevelByOpenTricks(m.open, m.partyPoints, kContra, 91, matched);
    if (matched) {
        if (m.ownTrumps < m.quarter)
            wanted = kNoAnnouncement;
    } else {
        bool followStrong = false;
        if (FollowPartnerAnnouncement(seat, m.expected, m.ownTrumps, followStrong)) {
            // A Contra seat that follows its partner aims for No 90, where the Re counterpart aims
            // only for Re.
            wanted = kNo90;
            strong = followStrong;
        } else {
            const int a = m.partyPoints + m.expected;
            const int h = HeartTenIsTrump(block_.trumpSuit, block_.gameKind) ? HeartTensHeld(seat) : 0;
            const int q = QueensHeld(seat);
            // Contra needs 80 points taken and expected, or else 9 trumps with at least 4 queens
            // and trump heart tens. With 60 points, 9 trumps and 4 such cards it is wanted but not
            // strong, so KeepWantedLevel still has to agree.
            if (!(a < 80 && (m.ownTrumps < 9 || h + q < 4))) {
                wanted = kContra;
                strong = a > 109 || (m.ownTrumps > 9 && m.trumpTricks > 3) ||
                         (m.ownTrumps == 9 && h + q > 5 && a > 79);
            }
        }
    }
    // The level stays kNoAnnouncement unless the wanted one can be reached from m.next, which is
    // why it is tested again right after.
    SetIfReachable(level, m.next, wanted);
    if (level == kNoAnnouncement || !KeepWantedLevel(level, strong, m, false)) {
        level = kNoAnnouncement;
        return false;
    }
    return DueAnnouncementLevel(seat, level, strong);
}

bool StrategyCore::DecideReAnnouncementPlain(int seat, int& level) {
    HandMeasures m;
    level = kNoAnnouncement;
    if (!MeasureHand(seat, m))
        return false;
    const SeatRecord& record = block_.seats[seat];
    bool strong = true;
    int bonus = 0, extra = 0;
    // Raises the bars for Re. Normally 70 points or 8 trumps are enough to consider it; after a
    // card exchange it takes 95 or 11, and against opponents at No 90 or more 90 or 10. The two
    // cases do not add up.
    if (block_.gameKind & kCardExchangeFlag) {
        strong = false;
        bonus = 25;
        extra = 3;
    } else if (OpponentsBeyondNinety(seat)) {
        bonus = 20;
        extra = 2;
    }
    bool matched = false;
    int wanted = LevelByOpenTricks(m.open, m.partyPoints, kRe, 86, matched);
    const int t = m.ownTrumps;
    if (matched) {
        if (t < m.quarter)
            wanted = kNoAnnouncement;
    } else {
        bool followStrong = false;
        const int a = m.partyPoints + m.expected;
        const int q = QueensHeld(seat);
        const int tens = HeartTensHeld(seat);
        const bool heartTenTrump = HeartTenIsTrump(block_.trumpSuit, block_.gameKind);
        if (FollowPartnerAnnouncement(seat, m.expected, t, followStrong)) {
            wanted = kRe;
            strong = followStrong;
        } else if (a < bonus + 70 && t < extra + 8) {
            wanted = kNoAnnouncement;
        } else if (a >= bonus + 100 || (t >= 10 && m.trumpTricks >= extra + 4)) {
            wanted = kRe;
            strong = true;
        } else {
            strong = false;
            wanted = kRe;
            // Re is the default in this middle range, and only hands of 9 or 8 trumps are looked
            // at again. With 9, six queens and 70 points make it strong, while a poor hand that is
            // not leading drops it.
            if (t == 9) {
                if (q > 5 && a > 69)
                    strong = true;
                else if (q + tens < 3 && seat != block_.trickLeader && a <= 21)
                    wanted = kNoAnnouncement;
            } else if (t == 8 && a <= bonus + 50) {
                // Eight trumps with at most 50 points. A trump heart ten or five queens keep the
                // Re, and three queens or fewer drop it. Four queens keep it too, unless a style
                // above 15 finds no usable void and not the right mix of diamond queens and black
                // jacks.
                if (!(heartTenTrump && tens > 0)) {
                    if (q <= 3) {
                        wanted = kNoAnnouncement;
                    } else if (SeatStyle(seat) > 15 && q == 4 &&
                               CountUsableVoids(record.groupCounts, block_.trumpSuit, block_.gameKind, seat) == 0) {
                        const int diamondQueens = Count(record.hand, kDiamondQueen);
                        const int blackJacks = Count(record.hand, 20) + Count(record.hand, kClubJack);
                        if (!(diamondQueens < 2 && blackJacks > 2))
                            wanted = kNoAnnouncement;
                    }
                }
            }
        }
    }
    SetIfReachable(level, m.next, wanted);
    // A kept level settles the matter even if it is not due yet; the fallback below is only for
    // hands whose level was refused.
    if (level != kNoAnnouncement && KeepWantedLevel(level, strong, m, true))
        return DueAnnouncementLevel(seat, level, strong);
    // A plain Re at its last moment for a hand with both heart tens.
    const int aces = record.rankCounts[RecordRankIndex(kRankAce)];
    // Seven trumps are enough when two aces go with them, as 7 + 2 is above 8. This Re skips
    // SetIfReachable and KeepWantedLevel, but DecideAnnouncement still puts it to MayStillSay.
    if (SeatStyle(seat) > 5 && (t > 7 || t + aces > 8) && HeartTenIsTrump(block_.trumpSuit, block_.gameKind) &&
        Count(record.hand, kClubQueen) > 0 && HeartTensHeld(seat) == 2) {
        level = kRe;
        return DueAnnouncementLevel(seat, level, false);
    }
    level = kNoAnnouncement;
    return false;
}

bool StrategyCore::DecideSoloistAnnouncement(int seat, int& level) {
    HandMeasures m;
    level = kNoAnnouncement;
    if (!MeasureHand(seat, m))
        return false;
    const bool leads = seat == block_.trickLeader;
    // On lead the soloist counts the tricks that are sure when leading, so the open tricks have to
    // be worked out again.
    if (leads) {
        m.sureTricks = m.sureLeading;
        m.open = CardsPerHand() + 1 - block_.trickNumber - m.sureTricks;
    }
    // Off lead one trump is taken off. With 5 trumps and 4 rounds the hand is weak when following,
    // 4 against 4, but not when leading.
    const bool weak = KindOf(block_.gameKind) != kAceSolo && m.sureTrumps <= 0 &&
                      m.ownTrumps - (leads ? 0 : 1) <= m.rounds;
    // The soloist plays alone, so the next seat always belongs to the other party and its party
    // points are the opponents' total.
    const int opponentPoints = PartyPoints(NextSeat(seat));
    int g = opponentPoints;
    // The cards on the table matter only below four open tricks, since the case for four does not
    // look at g.
    if (m.open < 4) {
        const int toMove = block_.actingSeat;
        int o = 0;
        if (toMove != block_.trickLeader) {
            o = PointsInTrick(false);
            const int lead = LeaderCard();
            if (IsSeat(toMove) && IsCard(lead) && HoldsLedGroup(toMove) && SeatHoldsHigherCard(toMove, lead))
                o = 0;
            else
                o += (5 - toMove) * 10;
        }
        g += o;
    }
    const bool marriageFailed = block_.seats[seat].ratings[25] == 32;
    const int trick = block_.trickNumber;
    int wanted = kNoAnnouncement;
    switch (m.open) {
    // Levels are tied to what the opponents already have: 35 points rule out No 30 and give No 60.
    case 0: wanted = g < 30 ? kNo30 : g < 60 ? kNo60 : kNo90; break;
    case 1:
        // Opponents with more than 14 points lower the aim. At g = 25 with no sure trumps and a
        // hand that is not weak, 10 opponent points give No 60 but 20 give No 90.
        if ((marriageFailed && trick <= 3) || opponentPoints > 14 || m.sureTrumps > 0)
            wanted = g <= 40 ? kNo90 : kNoAnnouncement;
        else if (weak)
            return false;
        else
            wanted = g <= 29 ? kNo60 : kNo90;
        break;
    case 2:
        if (marriageFailed && trick <= 2)
            wanted = kRe;
        else if (weak)
            return false;
        else
            wanted = g <= 29 ? kNo90 : kNoAnnouncement;
        break;
    case 3:
        if (marriageFailed && trick <= 1)
            return false;
        wanted = g < 30 ? kRe : kNoAnnouncement;
        break;
    case 4:
        // With four tricks open, points play no part: the hand needs at least two trumps beyond
        // its trump tricks.
        if (m.ownTrumps - m.trumpTricks < 2 || (marriageFailed && trick <= 1))
            return false;
        wanted = kRe;
        break;
    default: return false;
    }
    SetIfReachable(level, m.next, wanted);
    if (level == kNoAnnouncement)
        return false;
    return DueAnnouncementLevel(seat, level, false);
}

bool StrategyCore::DecideSoloOpponentAnnouncement(int seat, int& level) {
    HandMeasures m;
    level = kNoAnnouncement;
    if (!MeasureHand(seat, m))
        return false;
    const int t = m.ownTrumps, r = m.rounds, tt = m.trumpTricks;
    // A hand shorter in trumps than the rounds stays silent. With 4 rounds, 4 trumps need at least
    // 3 trump tricks, while 5 trumps pass without any.
    if ((t == r && tt < r - 1) || (t == r - 1 && tt != t) || t < r)
        return false;
    const int declarer = block_.declarer;
    // The declarer leads and may draw, or has just drawn, the seat's only trump, so the stronger
    // styles do not count on it.
    if (SeatStyle(seat) > 15 && IsSeat(declarer) && block_.trickLeader == declarer && tt == 0 && t == 1 &&
        (block_.trickCards[declarer] == 0 || IsTrump(block_.trickCards[declarer])))
        return false;
    const int pp = m.partyPoints;
    int wanted = kNoAnnouncement;
    switch (std::max(m.open, 0)) {
    case 0: wanted = pp < 86 ? kNo60 : kNo30; break;
    // With 68 points or more and too few trump tricks for No 60 the
    // opponents say nothing more.
    case 1: wanted = pp < 68 ? kNo90 : tt >= r ? kNo60 : kNoAnnouncement; break;
    case 2: case 3: wanted = pp < 46 ? kContra : kNo90; break;
    case 4: case 5:
        // With four or five tricks open Contra is wanted outright, except in an ace solo, which
        // falls through to the points test: 40 taken and 30 expected are not enough, 71 in all
        // are.
        if (KindOf(block_.gameKind) != kAceSolo) {
            wanted = kContra;
            break;
        }
        [[fallthrough]];
    default: wanted = pp + m.expected > 70 ? kContra : kNoAnnouncement; break;
    }
    SetIfReachable(level, m.next, wanted);
    bool keep = false;
    switch (level) {
    case kContra: keep = tt >= r / 2 || t >= r - 3; break;
    case kNo90: keep = tt >= r / 2 && t >= r - 2; break;
    case kNo60: keep = tt >= r; break;
    case kNo30: keep = tt > r; break;
    default: break;
    }
    if (!keep) {
        level = kNoAnnouncement;
        return false;
    }
    return DueAnnouncementLevel(seat, level, false);
}
