// The announcement decision of the seats that play the conventions: besides
// a level, the timing of a Re or Contra, the queries by hesitation and the
// answers to the partner's signals.

#include <algorithm>

#include "engine/strategy_core.h"
#include "engine/styles.h"

namespace {
// Decides whether a seat announces now, at which level and with which signal to its partner.
// DecideReAnnouncementConventions and DecideKontraAnnouncementConventions clear their outputs, ask
// which level the cards left still permit, and branch on what the party has already said.
// SignalDue ties a signal code to its moment, while AnswerPartnerSignal turns a partner's signal
// into an answer code that AnswerAllowsAnnouncement reads as now, later or no. Wishes that must
// wait are kept in live_.wantedLevels and block_.pendingLevels. Some helpers read live_.view, so
// PrepareSeatView has to run for the same seat first.
int Count(const uint8_t* hand, int card) { return int(std::count(hand, hand + kHandPlaces, uint8_t(card))); }
constexpr int kClubAce = 32;
constexpr int kSpadeAce = 24;
}  // namespace

bool StrategyCore::SeatLeadsUnplayed(int seat) const {
    return seat == block_.trickLeader && block_.trickCards[seat] == 0;
}

bool StrategyCore::LeaderHasPlayed() const {
    return IsSeat(block_.trickLeader) && block_.trickCards[block_.trickLeader] != 0;
}

// Gives two results: the return value says that the level is allowed and this is the last chance,
// and allowed reports the permission alone. Callers need both to tell a level that can wait from
// one that is barred.
bool StrategyCore::AllowedAtLastMoment(int seat, int level, bool& allowed) const {
    bool last = false;
    allowed = AssessAnnouncement(seat, level, last);
    return allowed && last;
}

// Each code stands for a moment: 1 waits for the last chance, 2, 3 and 9 for the seat's own turn,
// 10 for its lead, 11 and 12 for any time before its card. Code 0, which ChooseReSignal returns
// for no signal, falls to the default and is not due.
bool StrategyCore::SignalDue(int seat, int code) const {
    const bool played = block_.trickCards[seat] != 0;
    switch (code) {
    case 1: {
        bool allowed;
        return AllowedAtLastMoment(seat, SeatIsRe(seat) ? kRe : kContra, allowed);
    }
    case 2: case 3: case 9: return seat == block_.actingSeat && !played;
    // The leader gives code 8 before leading, the other seats once the lead lies on the table.
    case 8: return seat == block_.trickLeader ? !played : LeaderHasPlayed();
    case 10: return SeatLeadsUnplayed(seat);
    case 11: case 12: return !played;
    default: return false;
    }
}

int StrategyCore::KontraSignalCode(int seat, int fallback) const {
    if (block_.trickCards[seat] != 0)
        return fallback;
    // Convention 4 is asked before 5, so a leader on turn who has both gives 12. A seat that has
    // already played keeps the fallback, since both queries belong before its card.
    const SeatConventions& own = block_.seats[seat].conventions;
    if (own.IsOn(4) && seat == block_.trickLeader)
        return 12;
    if (own.IsOn(5) && seat == block_.actingSeat)
        return 3;
    return fallback;
}

// Lower strength values mean the better hand here: above 3.5 there is no signal, just below it a
// plain Re, and further down the codes that tell the partner more. The heart ten codes come first
// and do not depend on strength.
int StrategyCore::ChooseReSignal(int seat, float strength, bool flag) const {
    const SeatRecord& record = block_.seats[seat];
    const bool exchange = (block_.gameKind & kCardExchangeFlag) != 0;
    // Games with a card exchange do not use codes 8 to 11; code 2 takes their place.
    auto result = [exchange](int code) { return exchange && code >= 8 && code <= 11 ? 2 : code; };
    const int tens = HeartTensHeld(seat);
    if (!LeaderHasPlayed() && record.groupCounts[kTrumpGroup] > 7) {
        if (tens == 2)
            return result(10);
        if (seat == block_.trickLeader && tens == 1 && !IsCardSeen(kHeartTen, false))
            return result(11);
    }
    if (strength > 3.5f)
        return 0;
    const int level = StyleLevel(SeatStyle(seat));
    // Moves the limits by style. A strength of 3.45 becomes 3.55 with +0.1 and gives code 1, but
    // 3.35 with -0.1, which goes on to the next limit and gives code 2.
    const float d = level <= 1 ? -0.1f : 0.1f;
    if (strength + d > 3.5f)
        return 1;
    if (strength + d > 3.0f)
        return 2;
    auto stepFour = [&]() {
        // Takes effect for the negative d: a strength of 3.05 passes the limit above as 2.95, but
        // counts as 3.15 here and gives 2.
        if (strength - d > 3.0f)
            return 2;
        // After the lead a seat that cannot follow, or one called with flag set, gives 8; a seat
        // that can follow stays with 2.
        if (LeaderHasPlayed())
            return !HoldsLedGroup(seat) || flag ? result(8) : 2;
        return record.computerSeat == 0 || seat == block_.trickLeader ? result(8) : 0;
    };
    if (seat != block_.actingSeat || seat == block_.trickLeader)
        return stepFour();
    if (strength - d > 2.5f) {
        if (record.groupCounts[kTrumpGroup] < 10)
            return stepFour();
        // Ten or more trumps improve the hand by a full point for the tests below. A strength of
        // 2.8 with d = 0.1 becomes 1.8, so a seat holding the led group gives 8 or 9 instead of 2.
        strength -= 1.0f;
    }
    const int lead = LeaderCard();
    if (HoldsLedGroup(seat))
        return strength + d > 2.5f ? 2 : result(IsTrump(lead) ? 8 : 9);
    const int q = QueensHeld(seat);
    const int16_t queens = record.rankMasks[RecordRankIndex(kRankQueen)];
    const int16_t jacks = record.rankMasks[RecordRankIndex(kRankJack)];
    // A heart ten stands in for one queen: without it five queens are enough whatever their mask,
    // with it four.
    const bool strong = tens == 0 ? q > 4 || (q == 4 && queens > 112)
                                  : q > 3 || (q == 3 && queens >= 77 && jacks > 48);
    if (!(block_.gameKind & kMarriage))
        return result(9);
    if (strong)
        return result(8);
    return strength - d > 3.0f ? 2 : result(8);
}

// Reads the answer codes: 0 is no, 1 is now, 2 and 3 wait for the last chance, with 2 knowing two
// earlier occasions as well. When the level is allowed but must wait, the wish is noted in
// live_.wantedLevels and the result is false.
bool StrategyCore::AnswerAllowsAnnouncement(int seat, int level, int answer) {
    switch (answer) {
    case 0: return false;
    case 1: return true;
    case 3: {
        bool allowed;
        if (AllowedAtLastMoment(seat, level, allowed))
            return true;
        if (allowed)
            live_.wantedLevels[seat] = kRe;
        return false;
    }
    case 2: {
        bool allowed;
        const bool last = AllowedAtLastMoment(seat, level, allowed);
        if (!allowed)
            return false;
        const int toMove = block_.actingSeat;
        const int first = SeatIsRe(seat) ? block_.reList[0] : block_.kontraList[0];
        // First early occasion: the party's first listed seat is on turn and has not played, so it
        // hears the level before choosing its card.
        if (IsSeat(first) && first != seat && first == toMove && block_.trickCards[toMove] == 0)
            return true;
        // Second early occasion: a Re seat that is last to play in the trick.
        if (SeatIsRe(seat) && seat == toMove && TrickPosition(seat) == 4)
            return true;
        if (last)
            return true;
        live_.wantedLevels[seat] = kRe;
        return false;
    }
    default: return false;
    }
}

// Takes the best source there is: the known Kontra party, then the first opponent in the view,
// then the points of all other seats together. Needs live_.view to be prepared for this seat, as
// AnswerPlainSignal does before calling.
int StrategyCore::KontraPointsForAnswer(int seat) {
    if (IsSeat(block_.kontraList[0])) {
        return PartyPoints(block_.kontraList[0]);
    }
    if (IsSeat(live_.view.opponents[0]))
        return PartyPoints(live_.view.opponents[0]);
    int points = 0;
    // With no opponent known, a possible partner's points are counted too, so the sum errs on the
    // high side.
    for (int other = 0; other < kSeatCount; ++other)
        if (other != seat)
            points += block_.cardPoints[other];
    const int lead = LeaderCard();
    if (seat != block_.trickLeader && (!IsCard(lead) || !IsTrump(lead)))
        points += 22;
    return points;
}

// Answers 0, 1 or 3, not 2. Strength and the points of the other side settle the clear cases
// first; what remains is judged by trumps, queens and heart tens.
int StrategyCore::AnswerPlainSignal(int seat) {
    const SeatRecord& record = block_.seats[seat];
    const bool re = SeatIsRe(seat);
    if (!re && (block_.gameKind & kCardExchangeFlag))
        return 0;
    const float s = HandStrength(seat);
    const int a = PartnerAnnouncementLevel(seat);
    if (s <= 2.0f && a != kNoAnnouncement)
        return 1;
    int others = 0;
    int16_t partners[2];
    PartnersOfSeat(partners, seat);
    // Seats that are not known partners count as the other side, so an unclarified partner makes
    // the answer more careful.
    for (int other = 0; other < kSeatCount; ++other)
        if (other != seat && other != partners[0] && other != partners[1])
            others += block_.cardPoints[other];
    const bool otherSaidNothing = PartyAnnouncementLevel(!re) == kNoAnnouncement;
    if (otherSaidNothing) {
        // A silent other party raises the strength limit from 2.0 to 3.5. With a silent partner, a
        // strength of 3.0 and 44 points on the other side the answer is 3; with 50 points the
        // strength must be below 2.1, and the trump count has to decide.
        if (s <= 3.5f && (a != kNoAnnouncement || others < 45 || s < 2.1f))
            return 3;
    } else if (s <= 2.0f && (a != kNoAnnouncement || others < 45)) {
        return 3;
    }
    // Fills live_.view, which KontraPointsForAnswer and the threat test below read.
    PrepareSeatView(seat);
    int t = TrumpsHeldAndPlayed(seat);
    const int h = HeartTensHeld(seat);
    const int q = QueensHeld(seat);
    if (a == kNoAnnouncement) {
        int v = Count(record.hand, kHeartQueen) + Count(record.hand, kSpadeQueen) + Count(record.hand, kClubQueen) + h;
        const int tensAccounted = CopiesInMask(block_.seenMasks[kRankTen], kHearts) + h;
        // Once both heart tens are held or seen in a marriage, all queens count, with one extra
        // for more than ten trumps and one for holding both tens: three queens, 11 trumps and both
        // tens give 5.
        if ((block_.gameKind & kMarriage) && tensAccounted == 2)
            v = q + (t > 10 ? 1 : 0) + (h == 2 ? 1 : 0);
        if (t > 9 && v > 2)
            return 3;
        const int k = KontraPointsForAnswer(seat);
        if (t < 8 || k > 57)
            return 0;
        // The integer division raises the demand in steps: 20 points ask for 0 + 4 = 4 high cards,
        // 50 points for 2 + 4 = 6. Sums above 57 have been refused already.
        return v >= k / 22 + 4 ? 3 : 0;
    }
    if (!re && IsSeat(live_.view.opponents[0])) {
        // Points the opponents have or could take in this trick cost the Kontra seat trumps in the
        // count. From 9 trumps a threat of 45 leaves 8, where three queens and tens are enough; a
        // threat of 61 leaves 7, where six are needed.
        const int threat = PartyPoints(live_.view.opponents[0]) + PointsInTrick(true);
        if (threat >= 61)
            t -= 2;
        else if (threat > 40)
            t -= 1;
    }
    if (t > 8 || (t == 8 && h + q > 2))
        return 3;
    if (t < 6)
        return 0;
    return h + q >= 6 ? 3 : 0;
}

// Uses its own table when convention 3 is agreed with a reliability of at least 3; otherwise the
// partner's signal is read as a plain one. Whether the partner has announced then splits the table
// in two.
int StrategyCore::AnswerEarlySignal(int seat) {
    const SeatConventions& own = block_.seats[seat].conventions;
    if (!(own.Agreed(3) != 0 && own.Reliability(3) >= 3))
        return AnswerPlainSignal(seat);
    const SeatRecord& record = block_.seats[seat];
    const float s = HandStrength(seat);
    const int a = PartnerAnnouncementLevel(seat);
    const int t = TrumpsHeldAndPlayed(seat);
    const int h = HeartTensHeld(seat);
    const int q = QueensHeld(seat);
    const int highQueens = Count(record.hand, kHeartQueen) + Count(record.hand, kSpadeQueen) +
                           Count(record.hand, kClubQueen);
    const int aces = record.rankCounts[RecordRankIndex(kRankAce)];
    if (a == kNoAnnouncement) {
        if (s <= 2.5f || t > 7) {
            if (h == 0) {
                if (s >= 3.5f && s < 1000.0f)
                    return 0;
                if (q < 7 && s > 2.0f && highQueens < 5)
                    return 0;
            } else if (h + q < 6 && s > 1.5f && (s > 2.5f || t < 11)) {
                return 0;
            }
            return 3;
        }
        // Here the strength is above 2.5 and there are at most 7 trumps, so a refusal takes both a
        // strength above 3.5 and an estimate below 96 points.
        return s > 3.5f && EstimatePartyPoints(seat) < 96 ? 0 : 3;
    }
    if (s <= 2.5f || t > 7) {
        if (h == 0 && q < 5) {
            if (t > 8 || highQueens > 2)
                return 3;
            return t == 8 && h + q >= 3 ? 3 : 0;
        }
        // Five or more queens and tens answer at once, four wait for a good occasion, fewer for
        // the last chance. Without a heart ten this line is reached with at least five queens, so
        // the answer is then 1.
        return h + q >= 5 ? 1 : h + q == 4 ? 2 : 3;
    }
    // From here on the hand has at most 7 trumps and a strength above 2.5; three aces with 7
    // trumps make up for a strength above 3.5.
    if (s <= 3.5f || (t > 6 && aces > 2))
        return 2;
    if (s <= 4.0f || EstimatePartyPoints(seat) > 75 ||
        (HeartTenIsTrump(block_.trumpSuit, block_.gameKind) && h > 0 && t > 6) || t > 7)
        return 3;
    if (t < 6)
        return 0;
    return h + q >= 6 ? 3 : 0;
}

// The kind code of the first Re seat's last announcement picks the table: kind 2 is answered as an
// early signal, other kinds as a plain one.
int StrategyCore::AnswerByFirstRe(int seat) {
    int level, kindCode;
    LastAnnouncement(block_.reList[0], level, kindCode);
    return kindCode != 2 ? AnswerPlainSignal(seat) : AnswerEarlySignal(seat);
}

// Maps the partner's signal to an answer code and returns whether it is more than 0. A signal gets
// its special table when the seat's own conventions cover it; otherwise most cases fall back to
// the plain or early answer.
bool StrategyCore::AnswerPartnerSignal(int seat, int& answer, int signal) {
    answer = 0;
    const SeatRecord& record = block_.seats[seat];
    const SeatConventions& own = record.conventions;
    const int h = HeartTensHeld(seat);
    const int t = TrumpsHeldAndPlayed(seat);
    const float s = HandStrength(seat);
    const float p = float(EstimatePartyPoints(seat));
    // Stays -1 while no Re seat is known, which the tests below treat like any kind other than 2.
    int firstKind = -1;
    if (IsSeat(block_.reList[0])) {
        int level;
        LastAnnouncement(block_.reList[0], level, firstKind);
    }
    const bool ownSaidNothing = LastAnnouncementLevelOf(seat) == kNoAnnouncement;
    switch (signal) {
    case 1: answer = AnswerPlainSignal(seat); break;
    case 2: answer = AnswerEarlySignal(seat); break;
    case 4: case 11:
        // With this convention exactly one heart ten is the positive reply, so a seat that is not
        // the first Re and has said nothing answers at once.
        if (signal == 11 && own.IsOn(4) && block_.reList[0] != seat && ownSaidNothing && h == 1) {
            answer = 1;
            break;
        }
        if (!own.IsOn(11)) {
            answer = AnswerByFirstRe(seat);
        } else if (block_.reList[0] == seat) {
            answer = firstKind == 2 ? 3 : 0;
        } else if (firstKind == 2) {
            // A heart ten with more than 3 trumps answers at once. Without the ten the answer is
            // at best 2, and under 6 trumps it is 3.
            answer = h == 0 ? (t < 6 ? 3 : 2) : (t > 3 ? 1 : 2);
        } else {
            answer = s > 3.5f && p < 76 && (h == 0 || t < 7) ? 0 : 3;
        }
        break;
    case 5:
        if (!own.IsOn(10)) {
            answer = AnswerByFirstRe(seat);
        } else if (block_.reList[0] == seat) {
            answer = firstKind == 2 ? 3 : 0;
        } else if (firstKind == 2) {
            const int q = QueensHeld(seat);
            const bool blackQueen = Count(record.hand, kSpadeQueen) + Count(record.hand, kClubQueen) > 0;
            // The order of the tests counts. More than 5 trumps win before the queens are looked
            // at; 5 trumps with a single heart queen pass the next two tests and end at 3.
            if (t > 5)
                answer = 1;
            else if (blackQueen || q > 2)
                answer = 2;
            else if (q == 0 && record.rankCounts[RecordRankIndex(kRankAce)] < 2)
                answer = 0;
            else
                answer = 3;
        } else {
            answer = s > 3.5f && p < 76 && t < 7 ? 0 : 3;
        }
        break;
    case 8: {
        // Agreement alone is not enough: at least one of the three reliability values must reach
        // 3.
        const bool agreed = own.Agreed(8) != 0 &&
                            (own.Reliability(8, 0) >= 3 || own.Reliability(8, 1) >= 3 || own.Reliability(8, 2) >= 3);
        if (!agreed) {
            answer = AnswerByFirstRe(seat);
        } else if (PartnerAnnouncementLevel(seat) == kRe) {
            if (s <= 2.5f || t >= 8)
                answer = 1;
            else if (s <= 3.5f || (t > 6 && record.rankCounts[RecordRankIndex(kRankAce)] > 1))
                answer = 2;
            else if (s > 4.0f && p < 66 && t < 7)
                answer = HeartTenIsTrump(block_.trumpSuit, block_.gameKind) && h > 0 && t >= 6 ? 3 : 0;
            else
                answer = 3;
        } else {
            answer = AnswerPlainSignal(seat);
        }
        break;
    }
    case 9:
        // This query is answered when the partner stands at exactly Re; silence or a higher level
        // gives 0.
        if (PartnerAnnouncementLevel(seat) != kRe) {
            answer = 0;
        } else if (own.IsOn(7)) {
            answer = ForcingQueryAnswer(seat);
        } else {
            answer = firstKind != 2 ? AnswerPlainSignal(seat) : AnswerEarlySignal(seat);
        }
        break;
    case 10: answer = own.IsOn(6) ? AnswerEarlySignal(seat) : AnswerByFirstRe(seat); break;
    case 12:
        // The seat that asked, or that is itself the first of the Kontra party, does not answer
        // the query.
        if (!own.IsOn(4) || block_.kontraList[0] == seat || block_.signals.signallingSeat == seat)
            answer = 0;
        else if (ownSaidNothing && h == 1 && record.groupCounts[kTrumpGroup] > 2)
            answer = 1;
        else
            answer = AnswerPlainSignal(seat);
        break;
    default: answer = 0; break;
    }
    return answer != 0;
}

// Answers 2 when the seat has the trick or a clear way to win it, and otherwise goes by trumps:
// under 6 no, 7 or more on its own turn at once, the rest at the last chance. Kontra seats do not
// answer.
int StrategyCore::ForcingQueryAnswer(int seat) {
    if (!SeatIsRe(seat))
        return 0;
    const SeatRecord& record = block_.seats[seat];
    const int toMove = block_.actingSeat;
    const bool played = block_.trickCards[seat] != 0;
    // The seat before the one to move played last, so this asks who wins the trick as it lies. The
    // leader is excluded because no card has been played before its turn.
    if (toMove != block_.trickLeader && TrickWinner(PreviousSeat(toMove)) == seat)
        return 2;
    const int winning = WinningCardSoFar();
    const int lead = LeaderCard();
    // The seat can trump in: the led suit still holds the trick, the seat has none of it, and it
    // has a trump. On a trump lead the last two conditions exclude each other.
    if (!played && IsCard(winning) && CardGroup(winning) == CardGroup(lead) && !HoldsLedGroup(seat) &&
        record.groupCounts[kTrumpGroup] > 0)
        return 2;
    int16_t partners[2];
    PartnersOfSeat(partners, seat);
    const int top = TopCardOfSeat(seat, kTrumpGroup);
    if (IsSeat(partners[0]) && PreviousSeat(seat) == partners[0] && HoldsLedGroup(seat) && IsCard(top) &&
        IsCard(winning) && Beats(top, winning) && HigherCardsOut(seat, top) == 0)
        return 2;
    const int t = TrumpsHeldAndPlayed(seat);
    if (t >= 7 && seat == toMove)
        return 1;
    return t < 6 ? 0 : 3;
}

// ---- The Re rule ----

// The party has said its Re (Contra): a partner of a simple style who said it
// early is followed with No 90 by a fair hand; otherwise No 90 answers the
// partner's signal when the answer allows it now.
bool StrategyCore::NinetyAfterOwnAnnouncement(int seat, int own, int signalWord, int next, int& level, int& answer) {
    int16_t partners[2];
    PartnersOfSeat(partners, seat);
    int partnerKind = -1, partnerLevel = kNoAnnouncement;
    if (IsSeat(partners[0]))
        LastAnnouncement(partners[0], partnerLevel, partnerKind);
    if (IsSeat(partners[0]) && SeatStyle(partners[0]) < 11 && partnerLevel == own && partnerKind == 2) {
        // This partner's announcement is not read as a signal; the hand must carry No 90 itself
        // with at least 5 trumps or an expectation above 45.
        HandMeasures m;
        if (!MeasureHand(seat, m) || !(TrumpsHeldAndPlayed(seat) > 4 || m.expected > 45))
            return false;
        SetIfReachable(level, next, kNo90);
        return level != kNoAnnouncement;
    }
    if (!AnswerPartnerSignal(seat, answer, signalWord) || !AnswerAllowsAnnouncement(seat, kNo90, answer))
        return false;
    // Leaves kNoAnnouncement in level when the cards left no longer permit the level, so the
    // result must be tested after each such call.
    SetIfReachable(level, next, kNo90);
    if (level == kNoAnnouncement)
        return false;
    // When the partner has spoken too, the level may come at once; a seat whose partner is silent
    // waits for the last chance.
    if (PartnerAnnouncementLevel(seat) != kNoAnnouncement)
        return true;
    bool allowed;
    return AllowedAtLastMoment(seat, level, allowed);
}

// Works through a fixed order: a level put off earlier, then No 90 after the party's Re, then the
// higher levels, and last the first Re itself. Returns true when level is to be said now; signal
// and answer say how it is meant.
bool StrategyCore::DecideReAnnouncementConventions(int seat, int& level, int& signal, int& answer) {
    level = kNoAnnouncement;
    signal = 0;
    answer = 0;
    int next = kNoAnnouncement;
    if (!AnnouncementForCardsLeft(seat, next))
        return false;
    const SeatRecord& record = block_.seats[seat];
    int16_t partners[2];
    PartnersOfSeat(partners, seat);
    const int pending = block_.pendingLevels[seat];
    if (pending != kNoAnnouncement) {
        int candidate;
        SetIfReachable(candidate, next, pending);
        bool allowed;
        if (candidate != kNoAnnouncement && AllowedAtLastMoment(seat, candidate, allowed)) {
            // Cleared for the partner as well, so that the two do not both say the level they had
            // put off.
            block_.pendingLevels[seat] = kNoAnnouncement;
            if (IsSeat(partners[0]))
                block_.pendingLevels[partners[0]] = kNoAnnouncement;
            level = candidate;
            return true;
        }
    }
    const int r = PartyAnnouncementLevel(true);
    const bool reallyComputer = IsReallyComputer(seat);
    const bool exchange = (block_.gameKind & kCardExchangeFlag) != 0;
    auto say = [&](int wanted, int code) {
        signal = code;
        SetIfReachable(level, next, wanted);
        return level != kNoAnnouncement;
    };
    if (r == kRe)
        return NinetyAfterOwnAnnouncement(seat, kRe, block_.signals.re, next, level, answer);
    if (r >= kNo90 && r <= kNo30) {
        // In an exchange game a result of Schwarz counts as No 60 and other results as none.
        int n = NextLevelForRe(seat, r);
        if (exchange)
            n = n == kSchwarz ? kNo60 : kNoAnnouncement;
        if (n < kNo60 || n > kSchwarz)
            return false;
        // Goes up one level at a time: if the party stands at No 90 and NextLevelForRe gives No
        // 30, the seat says No 60 now.
        level = n == r + 1 ? n : r + 1;
        bool allowed;
        return AllowedAtLastMoment(seat, level, allowed);
    }
    if (r != kNoAnnouncement)
        return false;

    const int t = TrumpsHeldAndPlayed(seat);
    const int h = HeartTensHeld(seat);
    const int q = QueensHeld(seat);
    if (exchange) {
        if (t < 11)
            return false;
        // Each heart ten replaces a queen: seven queens, six with a ten, or five with both tens.
        const bool strong = q > 6 || (q > 5 && h > 0) || (q > 4 && h == 2);
        // A real computer seat waits for the last chance; for other seats the decision is returned
        // without regard to the moment, here and in the tests below.
        if (!strong || (!SignalDue(seat, 1) && reallyComputer))
            return false;
        return say(kRe, 1);
    }
    const float s = HandStrength(seat);
    const int p = EstimatePartyPoints(seat);
    const int highQueens = Count(record.hand, kHeartQueen) + Count(record.hand, kSpadeQueen) +
                           Count(record.hand, kClubQueen);
    // Few expected points but a good hand: the seat signals with its Re. If the signal is not due
    // yet, control drops to ReByConventionPath at the end.
    if (p < 75 && s <= 3.5f) {
        const int code = ChooseReSignal(seat, s, false);
        if (SignalDue(seat, code) || !reallyComputer) {
            live_.wantedLevels[seat] = kRe;
            return say(kRe, code);
        }
    } else if (p >= 75 && s > 3.5f) {
        // Points without strength: this branch returns in every case. The tests first refuse thin
        // hands, the demands depending on the number of trumps.
        if (p < 80 && t < 7 && q + h < 2)
            return false;
        if (t == 6 && q + h < 4) {
            int suitsWithAce = 0;
            for (int suit : {kHearts, kSpades, kClubs})
                suitsWithAce += Count(record.hand, AceOf(suit)) > 0;
            if (suitsWithAce < 2)
                return false;
        }
        if (t == 7) {
            if (p < 85 && highQueens + h < 2)
                return false;
            // Against a Kontra party that has spoken, 7 trumps need four queens and tens, or three
            // with at least three jacks.
            if (PartyAnnouncementLevel(false) != kNoAnnouncement) {
                const int jacks = record.rankCounts[RecordRankIndex(kRankJack)];
                if (q + h < 3 || (q + h == 3 && jacks < 3))
                    return false;
            }
        }
        bool allowed;
        const bool last = AllowedAtLastMoment(seat, kRe, allowed);
        if (!allowed)
            return false;
        const int lead = LeaderCard();
        // A first-trick hand this strong gives the early signal or waits:
        // a plain Re now would tell the partner less than it holds.
        if (block_.trickNumber == 1 && h > 0 && IsCard(lead) && IsTrump(lead) && !IsCardSeen(kHeartTen, false) &&
            highQueens + h > 3 && Count(record.hand, kSpadeAce) > 0 && Count(record.hand, kClubAce) > 0)
            return (SignalDue(seat, 2) || !reallyComputer) && say(kRe, 2);
        if (last) {
            live_.wantedLevels[seat] = kRe;
            return say(kRe, 1);
        }
        return !reallyComputer && say(kRe, 1);
    } else if (p >= 75) {
        const int code = ChooseReSignal(seat, s, false);
        if (SignalDue(seat, code) || !reallyComputer)
            return say(kRe, code);
    }
    // Reached when a signal was not due or when both the points and the strength were too low.
    return ReByConventionPath(seat, level, signal, next);
}

bool StrategyCore::ReByConventionPath(int seat, int& level, int& signal, int next) {
    const SeatRecord& record = block_.seats[seat];
    const SeatConventions& own = record.conventions;
    const bool reallyComputer = IsReallyComputer(seat);
    const int t = TrumpsHeldAndPlayed(seat);
    const int q = QueensHeld(seat);
    const int p = EstimatePartyPoints(seat);
    auto say = [&](int code) {
        signal = code;
        SetIfReachable(level, next, kRe);
        return level != kNoAnnouncement;
    };
    // Code 1 is due at the last chance, so a computer seat that passes the tests below still
    // returns false until then.
    auto signalOne = [&]() { return (SignalDue(seat, 1) || !reallyComputer) && say(1); };
    auto afterSignal = [&](bool played) -> int {
        // 1: answered true, 0: answered false, -1: go on with the next check.
        if (!played)
            return -1;
        // Having shown its party, the seat goes for Re with more than 65 expected points or more
        // than 6 trumps; otherwise the general tests decide.
        if (!(p > 65 || t > 6))
            return -1;
        bool allowed;
        if (AllowedAtLastMoment(seat, kRe, allowed))
            return say(1) ? 1 : 0;
        if (allowed)
            live_.wantedLevels[seat] = kRe;
        return 0;
    };
    // A black queen or a heart ten the seat played earlier, led or not, has
    // already shown its party to the seats of the same convention.
    if (own.IsOn(10)) {
        const int outcome =
            afterSignal(WasPlayedInTrick(seat, kSpadeQueen, false) || WasPlayedInTrick(seat, kClubQueen, false));
        if (outcome >= 0)
            return outcome == 1;
    }
    // Once the marriage is clarified, an earlier heart ten no longer counts as a sign of the
    // party.
    if (own.IsOn(11) && block_.marriageClarifiedTrick == 0) {
        const int outcome = afterSignal(WasPlayedInTrick(seat, kHeartTen, false));
        if (outcome >= 0)
            return outcome == 1;
    }
    // The trump limit is one lower in a deck without nines; the tests below are measured from it.
    const int m = WithoutNines() ? 7 : 8;
    const int h = HeartTenIsTrump(block_.trumpSuit, block_.gameKind) ? HeartTensHeld(seat) : 0;
    const int highQueens = Count(record.hand, kHeartQueen) + Count(record.hand, kSpadeQueen) +
                           Count(record.hand, kClubQueen);
    if ((t == m && p > 25) || t > m) {
        // Exactly at the limit the trumps must be good: four queens without a ten, or with one ten
        // at least two queens, or the special case below.
        if (t == m) {
            if (h == 0 && q < 4)
                return false;
            if (h == 1 && q <= 1) {
                const int first = block_.reList[0];
                int sideAces = 0;
                for (int suit : {kHearts, kSpades, kClubs})
                    sideAces += Count(record.hand, AceOf(suit));
                // The weak hand is accepted when it plays last, the first Re seat already holds
                // the trick and the seat has two side aces.
                const bool takenByFirst = IsSeat(first) && TrickPosition(seat) == 4 &&
                                          TrickWinner(PreviousSeat(seat)) == first && sideAces >= 2;
                if (!takenByFirst)
                    return false;
                return signalOne();
            }
        }
        if (t == m + 1 && h == 0 && q < 3 && record.rankMasks[RecordRankIndex(kRankQueen)] < 80)
            return false;
        // With m = 8, 11 trumps give the early signal outright and 10 need a ten or three queens.
        // If that signal is not due, the plain one is tried.
        if ((t > m + 2 || (t == m + 2 && (h > 0 || q > 2))) && (SignalDue(seat, 2) || !reallyComputer))
            return say(2);
        return signalOne();
    }
    const int pp = PartyPoints(seat);
    // Points already won can replace the forecast. At 56 the party passes whatever p is; with 40
    // it needs p of at least 66; with 30 it stays in this stricter branch.
    if ((p < 66 || pp < 35) && pp < 56) {
        if (t < 8) {
            bool sideAce = false;
            for (int suit : {kDiamonds, kSpades, kClubs})
                sideAce |= Count(record.hand, AceOf(suit)) > 0;
            // Seven trumps are enough when both tens, two queens, a side ace and 60 expected
            // points come together.
            return t == 7 && h == 2 && p >= 60 && q >= 2 && sideAce && signalOne();
        }
        if (q + h < 6 && highQueens + h < 5)
            return false;
        return signalOne();
    }
    if (h > 0 && (SignalDue(seat, 1) || !reallyComputer))
        return say(1);
    if (pp < 61)
        return false;
    return signalOne();
}

// ---- The Kontra rule ----

bool StrategyCore::CanTakeTrickForQuery(int seat) {
    const SeatRecord& record = block_.seats[seat];
    // A seat that has played is judged by the trick as it lies; the tests below estimate what its
    // best card can do.
    if (block_.trickCards[seat] != 0)
        return TrickWinner(seat) == seat;
    const int winning = WinningCardSoFar();
    if (!IsCard(winning) || !SeatHoldsHigherCard(seat, winning))
        return false;
    const int lead = LeaderCard();
    const int group = CardGroup(lead);
    if (!HoldsLedGroup(seat))
        return record.groupCounts[kTrumpGroup] > 0;
    const int top = TopCardOfSeat(seat, group);
    if (HigherCardsOut(seat, top) != 0)
        return false;
    // Where the second heart ten beats the first, even the top trump can be beaten, so the seat
    // must play last, just before the leader.
    if (group == kTrumpGroup && SecondHeartTenHigh())
        return block_.trickLeader == NextSeat(seat);
    if (seat == NextSeat(block_.actingSeat))
        return true;
    // With more seats to play, the top card must be the heart ten or be held in both copies, and a
    // second card of the group is required.
    return record.groupCounts[group] >= 2 && (top == kHeartTen || Count(record.hand, top) == 2);
}

// Has three stages: No 90 after the party's Contra, higher levels after that, and otherwise the
// first Contra, as a reply to a partner's query or from the seat's own hand. Returns true when
// level is to be said now.
bool StrategyCore::DecideKontraAnnouncementConventions(int seat, int& level, int& signal, int& answer) {
    level = kNoAnnouncement;
    signal = 0;
    answer = 0;
    int next = kNoAnnouncement;
    if (!AnnouncementForCardsLeft(seat, next))
        return false;
    const SeatRecord& record = block_.seats[seat];
    const SeatConventions& own = record.conventions;
    const int r = PartyAnnouncementLevel(false);
    auto say = [&](int wanted) {
        SetIfReachable(level, next, wanted);
        return level != kNoAnnouncement;
    };
    if (r == kContra)
        return NinetyAfterOwnAnnouncement(seat, kContra, block_.signals.kontra, next, level, answer);
    if (r >= kNo90) {
        HandMeasures m;
        if (!MeasureHand(seat, m))
            return false;
        // The reserve raises the demand: 110 expected points normally, 130 with the opponents
        // beyond ninety, 135 in an exchange game.
        const int b = (block_.gameKind & kCardExchangeFlag) ? 25 : OpponentsBeyondNinety(seat) ? 20 : 0;
        const int p = EstimatePartyPoints(seat);
        if (p < b + 110)
            return false;
        // An estimate of 140 gives No 90, 141 gives No 60 and 171 gives No 30, before the cards
        // left are considered.
        const int wanted = p < 141 ? kNo90 : p < 171 ? kNo60 : kNo30;
        SetIfReachable(level, next, wanted);
        // The estimate alone does not decide. No 90 needs trump tricks for half the rounds and own
        // trumps for all but one; the higher levels need more trump tricks than rounds.
        const bool keep = level == kNo90 ? m.trumpTricks >= m.rounds / 2 && m.ownTrumps >= m.rounds - 1
                                         : level != kNoAnnouncement && m.trumpTricks > m.rounds;
        if (!keep) {
            level = kNoAnnouncement;
            return false;
        }
        return DueAnnouncementLevel(seat, level, false);
    }
    // Nothing said by the party yet: first the answers to a partner's query.
    const int signaller = block_.signals.signallingSeat;
    if (IsSeat(signaller) && signaller != seat) {
        // The reply repeats the query's code in signal and sets answer to 4, a value
        // AnswerPartnerSignal does not give. Query 3 asks for a seat that can take the trick,
        // query 12 for a heart ten.
        if (block_.signals.kontra == 3 && own.IsOn(5) && CanTakeTrickForQuery(seat)) {
            signal = 3;
            answer = 4;
            return say(kContra);
        }
        if (block_.signals.kontra == 12 && HeartTensHeld(seat) > 0) {
            signal = 12;
            answer = 4;
            return say(kContra);
        }
    }
    // Once the lead is on the table, a seat decides from its own hand on its turn alone.
    if (seat != block_.actingSeat && LeaderHasPlayed())
        return false;
    const int t = TrumpsHeldAndPlayed(seat);
    const int aces = record.rankCounts[RecordRankIndex(kRankAce)];
    if (t < 7 || (t == 7 && aces < 5))
        return false;
    const int h = HeartTensHeld(seat);
    const int q = QueensHeld(seat);
    const int v = Count(record.hand, kSpadeQueen) + Count(record.hand, kHeartQueen) + h;
    const int p = EstimatePartyPoints(seat);
    // Both stay -1 outside a normal game. The side suit cases for 7 and 8 trumps then do not
    // apply, while at 9 and 10 trumps the hand is treated like one with fewer than two side suits.
    int sides = -1, sidesWithAce = -1;
    if (KindOf(block_.gameKind) == kNormalGame) {
        sides = sidesWithAce = 0;
        for (int suit = kHearts; suit <= kClubs; ++suit) {
            if (record.groupCounts[suit] == 0)
                continue;
            ++sides;
            sidesWithAce += Count(record.hand, AceOf(suit)) > 0;
        }
    }
    const bool leads = seat == block_.trickLeader;
    const int reLevel = PartyAnnouncementLevel(true);
    const bool reSpoke = reLevel == kRe || reLevel == kNo90;
    const int firstRePoints = IsSeat(block_.reList[0]) ? PartyPoints(block_.reList[0]) : 0;
    bool contra = false;
    bool forced = false;
    // With this many expected points three queens and tens are enough, and the trump tables are
    // skipped.
    if (p >= 85) {
        contra = q + h >= 3;
    } else if (t == 7 || t == 8) {
        // The seat chooses its card freely, as leader or because it cannot follow; its side aces
        // then set the demand on queens and tens.
        const bool l = leads || (LeaderHasPlayed() && !HoldsLedGroup(seat));
        if (l) {
            switch (sidesWithAce) {
            case 0:
                contra = sides < 2 ? h > 0 && q > 1 : sides == 2 ? h > 0 && v > 2 : false;
                break;
            case 1: contra = sides < 2 ? h > 0 && q > 1 : h > 0 && q > 3; break;
            case 2: contra = h == 2 || q >= 4 || (h > 0 && q > 1); break;
            case 3: contra = h == 2 || q >= 3 || (h > 0 && q > 0); break;
            default: break;
            }
        } else if (sides == 1) {
            contra = h == 2 || q >= 3 || (h > 0 && q > 0);
        } else if (sides == 2) {
            contra = t == 7 ? (h == 2 && q > 3) || (h > 0 && q > 4) : (h == 2 && q > 1) || (h > 0 && q > 2);
        } else if (sides == 3 && t == 8) {
            contra = (h == 2 && v > 4) || (h > 0 && q > 3);
        }
        // After a Re or No 90 the table's yes is not enough: the first Re seat must have under 40
        // points, and this seat needs a ten with five queens at 7 trumps or four at 8.
        if (contra && reSpoke)
            contra = firstRePoints < 40 && h > 0 && q >= (t == 7 ? 5 : 4);
    } else if (t == 9) {
        if (sides < 2) {
            contra = v >= 4 || (v == 3 && (h >= 1 || (leads && p >= 50)));
        } else {
            contra = (leads && sidesWithAce > 0 && q + h > 1) || (h > 0 && v > 2) || q + h > 4;
            // Second chance for a seat that does not lead, measured by the side suits it holds or
            // has played. With two of them four queens and tens are enough, where the test above
            // wanted five.
            if (!contra && !leads) {
                int played = 0;
                for (int suit = kHearts; suit <= kClubs; ++suit)
                    played += record.groupCounts[suit] > 0 || block_.playedByGroup[seat][suit] > 0;
                contra = q + h >= 2 + played;
            }
        }
        if (contra && reSpoke)
            contra = firstRePoints < 40 && h > 0 && q >= 4;
    } else if (t == 10) {
        if (sides > 1) {
            const bool holdsAceSide = sidesWithAce > 0;
            // A leader passes here. Another seat fails when it has a side ace, lacks either tens
            // or queens, and has fewer than four queens.
            contra = !(!leads && holdsAceSide && (h == 0 || q == 0) && q < 4);
        } else {
            // Two high cards are enough while nobody has announced; after that it takes four.
            contra = v >= (block_.announcementCount == 0 ? 2 : 4);
        }
    } else if (t >= 11) {
        // Eleven trumps need no further test, and forced lets the Contra come before the last
        // chance.
        contra = forced = true;
    }
    if (!contra)
        return false;
    SetIfReachable(level, next, kContra);
    bool allowed;
    // allowed is set when the level is reachable; the next test asks level first, so the unset
    // value is not read.
    const bool last = level != kNoAnnouncement && AllowedAtLastMoment(seat, kContra, allowed);
    if (level == kNoAnnouncement || !allowed) {
        level = kNoAnnouncement;
        return false;
    }
    signal = KontraSignalCode(seat, 1);
    // Codes 3 and 12 are queries for this moment and cannot wait, while a plain Contra from a
    // computer seat waits for the last chance.
    if (last || forced || signal != 1) {
        live_.wantedLevels[seat] = kContra;
        return true;
    }
    return !IsReallyComputer(seat);
}

// ---- Later levels of the Re party ----

int StrategyCore::KontraPoints() {
    int points = 0;
    for (int16_t seat : block_.kontraList)
        if (IsSeat(seat))
            points += block_.cardPoints[seat];
    return points;
}

int StrategyCore::KontraTricks() const {
    int tricks = 0;
    for (int i = 0; i < 2; ++i)
        if (IsSeat(block_.kontraList[i]))
            tricks += block_.tricksWon[block_.kontraList[i]];
    return tricks;
}

// Looks for a level above the party's present one. Strong styles first use the trump balance with
// the partner; then the loser count and the Kontra points decide. The first part can record or put
// off a level through LateLevelFromPoints, so the call has effects beyond its result.
int StrategyCore::NextLevelForRe(int seat, int partyLevel) {
    int a = PartnerAnnouncementLevel(seat);
    if (ActingStyleAbove15()) {
        PrepareSeatView(seat);
        const int partner = live_.view.partners[0];
        if (LastAnnouncementLevelOf(seat) != kNoAnnouncement && IsSeat(partner)) {
            if (partner == block_.trickLeader) {
                // A partner that has not announced leaves the level to the lead.
                if (a == kNoAnnouncement) {
                    const int leading = LevelWithPartnerLeading(seat, partyLevel);
                    if (leading != kNoAnnouncement)
                        return leading;
                }
                int x = 0, y = 0;
                EstimateTrumpBalance(seat, partner, x, y);
                int sure = 0, tricks = 0, own = 0, rounds = 0;
                PlanSuitDrawRounds(seat, sure, tricks, own, rounds);
                if (y < x) {
                    // The flag passed on decides how side cards are treated when Kontra has no
                    // trick: false permits Schwarz with side cards in the hand, true reduces it to
                    // No 30.
                    if (rounds <= x + y)
                        LateLevelFromPoints(seat, false);
                    else if (a > 2) {
                        if (x == 1)
                            block_.pendingLevels[seat] = kNoAnnouncement;
                        else
                            LateLevelFromPoints(seat, own <= rounds);
                    }
                } else if (a == kNo60) {
                    if (x >= 2)
                        LateLevelFromPoints(seat, true);
                    else if (Count(block_.seats[seat].hand, kClubQueen) > 0)
                        block_.pendingLevels[seat] = kNoAnnouncement;
                    else
                        LateLevelFromPoints(seat, true);
                }
                // Picks up a level that LateLevelFromPoints has just put off, or one still waiting
                // from before.
                if (block_.pendingLevels[seat] != kNoAnnouncement)
                    return block_.pendingLevels[seat];
            } else if (SeatIsRe(partner) && seat == block_.trickLeader) {
                const int leading = LevelWithPartnerLeading(seat, partyLevel);
                if (leading != kNoAnnouncement)
                    return leading;
            }
        }
    }
    // Hands with fewer than 8 trumps held and played count as 1000 losers and stop here.
    const float c = LoserCount(seat, true);
    if (c > 3.0f)
        return kNoAnnouncement;
    int k;
    // Set when the other party is not fully known; the strict test in the last line then replaces
    // the table.
    bool lastRule = false;
    if (IsSeat(block_.kontraList[0])) {
        k = KontraPoints();
    } else if (IsSeat(live_.view.opponents[0]) && IsSeat(live_.view.opponents[1])) {
        k = block_.cardPoints[live_.view.opponents[0]] + block_.cardPoints[live_.view.opponents[1]];
        if (IsSeat(live_.view.opponents[2]))
            k += block_.cardPoints[live_.view.opponents[2]];
        else if (IsSoloGame())
            lastRule = true;
    } else if (IsSeat(live_.view.opponents[0])) {
        k = block_.cardPoints[live_.view.opponents[0]];
        lastRule = true;
    } else {
        // Nobody of the other party is known: the points of every other seat.
        k = 0;
        for (int other = 0; other < kSeatCount; ++other)
            if (other != seat && !IsViewPartner(other))
                k += block_.cardPoints[other];
        lastRule = true;
    }
    if (!lastRule && a != kNoAnnouncement) {
        // The signal given with No 90 decides how much the seat may risk. With 28 Kontra points
        // and 1.2 losers, signals 1 and 2 give No 60, while 0 and 3 give nothing.
        const int no90 = block_.signals.no90;
        switch (partyLevel) {
        case kNo90:
            if (k > 44)
                return kNoAnnouncement;
            switch (no90) {
            case 0: return c > 0.2f ? kNoAnnouncement : k < 25 ? kNo60 : kNoAnnouncement;
            case 1: return k < 30 ? kNo60 : c > 0.2f ? kNoAnnouncement : kNo60;
            case 2: {
                if (c <= 1.5f && k < 30)
                    return kNo60;
                int sideCards = 0;
                for (uint8_t card : block_.seats[seat].hand)
                    sideCards += IsCard(card) && !IsTrump(card);
                // The second way for signal 2 accepts up to 2.09 losers, but Kontra may have at
                // most 9 points and the hand at most one side card.
                if (k > 9 || c > 2.09f || sideCards > 1)
                    return kNoAnnouncement;
                return kNo60;
            }
            case 3: return c > 0.5f || k > 29 ? kNoAnnouncement : kNo60;
            default: return kNoAnnouncement;
            }
        case kNo60:
            if (k < 30 && (c <= 0.2f || (no90 != 1 && no90 != 2 && block_.marriageClarifiedTrick == 0)))
                return kNo30;
            break;
        case kNo30:
            if (c < 0.1f && KontraTricks() == 0)
                return kSchwarz;
            break;
        default: break;
        }
        // A refused No 30 or Schwarz also drops the level put off earlier, so that it is not said
        // in a later call.
        block_.pendingLevels[seat] = kNoAnnouncement;
        return kNoAnnouncement;
    }
    return c <= 0.5f && k < 25 ? kNo60 : kNoAnnouncement;
}

int StrategyCore::LevelWithPartnerLeading(int seat, int partyLevel) {
    // The caller must have prepared live_.view for this seat, because the partner is taken from
    // it.
    const int partner = live_.view.partners[0];
    int x = 0, y = 0;
    EstimateTrumpBalance(seat, partner, x, y);
    if (!(x > 1 && y > 0))
        return kNoAnnouncement;
    const SeatRecord& record = block_.seats[seat];
    int sure = 0, tricks = 0, own = 0, rounds = 0;
    PlanSuitDrawRounds(seat, sure, tricks, own, rounds);
    int sideCards = 0;
    int sideCard = kNoCard;
    for (uint8_t card : record.hand) {
        if (IsCard(card) && !IsTrump(card)) {
            ++sideCards;
            sideCard = card;
        }
    }
    const int kontraPoints = KontraPoints();
    if (sideCards == 0) {
        // With trumps alone the hand is enough if the rounds to draw fit into x + y. Beyond No 90
        // and with Kontra under 30 points the result is Schwarz, or No 30 once Kontra has a trick.
        if (rounds <= x + y) {
            if (partyLevel > kNo90 && kontraPoints < 30)
                return KontraTricks() == 0 ? kSchwarz : kNo30;
            return kNo60;
        }
        return kNoAnnouncement;
    }
    const int lead = IsSeat(partner) ? block_.trickCards[partner] : kNoCard;
    if (partner == block_.trickLeader && IsCard(lead) && !IsTrump(lead) && RankCodeOf(lead) == kRankAce &&
        sideCards == 1 && IsCard(sideCard)) {
        const int group = CardGroup(lead);
        // The partner's side ace can take the one side card along. With x = 2 and y = 1, three
        // rounds fit; a fourth is accepted if tricks is at least 4.
        if (CountGroupPlayed(group) < 4 && (rounds <= x + y || (rounds <= x + y + 1 && rounds <= tricks)) &&
            partyLevel < kNo60 && kontraPoints < 17)
            return kNo60;
    }
    return kNoAnnouncement;
}

// Derives a level from the standing cards and the Kontra points and acts on it: at the last chance
// it is recorded at once, otherwise it goes to pendingLevels, where the callers look for it.
void StrategyCore::LateLevelFromPoints(int seat, bool flag) {
    int next = kNoAnnouncement;
    if (!AnnouncementForCardsLeft(seat, next))
        return;
    const SeatRecord& record = block_.seats[seat];
    const int k = KontraPoints();
    int n = 0;
    // Counts the cards of the four suits that do not stand when led. At 0 none is left to lose, at
    // 1 No 60 is still possible with Kontra under 30 points, and above that nothing is wanted.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        n += record.groupCounts[suit] - record.suitRecords[suit][kLeadStanding];
    int wanted = kNoAnnouncement;
    if (n > 0) {
        if (n == 1 && k < 30)
            wanted = kNo60;
    } else {
        const int out = CardsOfGroupOutstanding(kTrumpGroup);
        const int trumps = record.groupCounts[kTrumpGroup];
        int second = kNoCard;
        int firstTrump = FirstIndexOfGroup(seat, kTrumpGroup);
        // The trumps lie in rising order, so this is the second highest: first place 3 and five
        // trumps give place 6, with the top one at 7.
        if (trumps >= 2 && firstTrump >= 0)
            second = record.hand[firstTrump + trumps - 2];
        const bool weakTrumps = trumps < 2 || (IsCard(second) && HigherCardsOut(seat, second) > 3);
        if (out > 8 && weakTrumps) {
            wanted = kNoAnnouncement;
        } else if (KontraTricks() == 0) {
            int sideCards = 0;
            for (uint8_t card : record.hand)
                sideCards += IsCard(card) && !IsTrump(card);
            // Schwarz is wanted while Kontra has no trick; with side cards in the hand and flag
            // set it becomes No 30.
            wanted = sideCards == 0 || !flag ? kSchwarz : kNo30;
        } else {
            wanted = k > 29 ? kNoAnnouncement : kNo30;
        }
    }
    int level;
    SetIfReachable(level, next, wanted);
    if (level == kNoAnnouncement)
        return;
    bool allowed;
    if (AllowedAtLastMoment(seat, level, allowed))
        RecordAnnouncement(seat, level);
    else if (allowed)
        block_.pendingLevels[seat] = int16_t(level);
}

// Estimates the tricks the hand may lose, in halves. 1000 marks a hand that is not counted at all,
// which fails every limit the callers set.
float StrategyCore::LoserCount(int seat, bool flag) {
    if (!IsSeat(seat))
        return 1000.0f;
    const SeatRecord& record = block_.seats[seat];
    if (TrumpsHeldAndPlayed(seat) < 8)
        return 1000.0f;
    const int q = QueensHeld(seat);
    const int16_t queens = record.rankMasks[RecordRankIndex(kRankQueen)];
    const int tensHeld = HeartTensHeld(seat);
    // In the first trick the hand must also have enough queens, one fewer with a heart ten; flag
    // skips this test.
    if (block_.trickNumber == 1 && !flag) {
        if (tensHeld == 0 ? q < 4 || (q == 4 && queens < 71) : q < 3 || (q == 3 && queens < 28))
            return 1000.0f;
    }
    const int tensSeen = CopiesInMask(block_.seenMasks[kRankTen], kHearts);
    // Heart tens neither held nor seen can still beat the seat: with one in the hand and none seen
    // the count starts at 1.0.
    float c = float(2 - tensHeld - tensSeen);
    for (int suit : {kDiamonds, kSpades, kClubs}) {
        if (suit == block_.trumpSuit || record.groupCounts[suit] == 0 || Count(record.hand, AceOf(suit)) > 0)
            continue;
        // A side suit without its ace costs a full loser, or half with flag set and CountRankSeen
        // above 1. Hearts are left to the loop below.
        c += flag && CountRankSeen(suit) > 1 ? 0.5f : 1.0f;
    }
    const int clubQueensSeen = CopiesInMask(block_.seenMasks[kRankQueen], kClubs);
    // Each club queen neither seen nor held costs half a loser. Kontra seats count spade queens
    // the same way; a Re seat pays one half if it holds none.
    c += float(2 - clubQueensSeen - Count(record.hand, kClubQueen)) * 0.5f;
    if (!SeatIsRe(seat))
        c += float(2 - CopiesInMask(block_.seenMasks[kRankQueen], kSpades) - Count(record.hand, kSpadeQueen)) * 0.5f;
    else if (Count(record.hand, kSpadeQueen) == 0)
        c += 0.5f;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (suit == block_.trumpSuit || record.groupCounts[suit] == 0)
            continue;
        const int aces = Count(record.hand, AceOf(suit));
        if (suit == kHearts) {
            if (aces == 0)
                c += 0.5f;
        } else if (record.groupCounts[suit] == 2 && aces < 2) {
            // For a two-card suit without an ace both cases come to the same sum with the loop
            // above: 1.0 + 0.5 without flag, 0.5 + 1.0 with it.
            c += flag && CountRankSeen(suit) >= 2 ? 1.0f : 0.5f;
        }
    }
    // An ace of a side suit led by another seat costs half a loser if this seat has to follow.
    const int lead = LeaderCard();
    if (block_.trickLeader != seat && IsCard(lead) && !IsTrump(lead) && RankCodeOf(lead) == kRankAce &&
        record.groupCounts[CardGroup(lead)] > 0)
        c += 0.5f;
    return c;
}
