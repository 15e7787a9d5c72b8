// The ratings of a hand for each family of games. Masks hold two bits per
// suit, clubs at the top: the first copy of a card sets the lower bit.

#include <bit>

#include "engine/engine_base.h"
#include "engine/styles.h"

namespace {

constexpr int kClubs2 = 0xC0;        // both club copies
constexpr int kClubFirst = 0x40;
constexpr int kSpades2 = 0x30;
constexpr int kSpadeFirst = 0x10;
constexpr int kHearts2 = 0x0C;
constexpr int kHeartFirst = 0x04;
constexpr int kDiamondAny = 0x03;
constexpr int kDiamondFirst = 0x01;

int Bits(int mask) { return std::popcount(unsigned(mask) & 0xFFu); }
int TopC(int mask) { return Bits(mask & 0xC0); }
int TopCS(int mask) { return Bits(mask & 0xF0); }
int TopCSH(int mask) { return Bits(mask & 0xFC); }
bool HasAll(int mask, int bits) { return (mask & bits) == bits; }
bool HasAny(int mask, int bits) { return (mask & bits) != 0; }

int Mask(const SeatRecord& hand, int rank) { return hand.rankMasks[RecordRankIndex(rank)]; }
int Count(const SeatRecord& hand, int rank) { return hand.rankCounts[RecordRankIndex(rank)]; }
int HeartTens(const SeatRecord& hand) { return Bits(Mask(hand, kRankTen) & kHearts2); }

// Suits in which the hand holds an ace.
int SuitsWithAce(const SeatRecord& hand) {
    int suits = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        suits += HasAny(Mask(hand, kRankAce), SuitMaskBits(suit));
    return suits;
}

bool IsClass8Or16(int r) { return r == 8 || r == 16; }

}  // namespace

// ---- Rank solos ----

int EngineBase::EvaluateRankSolo(int16_t mask, int n, SeatRecord& hand, GameWish candidate, bool takeBest,
                                 int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    if (n < 3)
        return kUnplayable;
    const int style = hand.styleCode;
    // The chance that the other copies of the rank split well enough.
    auto splitsWell = [&](int t0, int t1, int t2, int t3) {
        return ProbabilityAboveThreshold(style, SplitProbability3(8 - n, 2), t0, t1, t2, t3);
    };
    const int clubs = Bits(mask & kClubs2);
    const int spades = Bits(mask & kSpades2);
    int d = 0;
    if (clubs == 2) {
        if (spades == 0) {
            if (n > 3)
                d = splitsWell(70, 75, 75, 80) ? 3 : 2;
        } else {
            d = n <= 4 ? 3 : n;
        }
    } else if (clubs == 1) {
        if (n == 3) {
            if (spades == 2)
                d = ProbabilityAboveThreshold(style, SplitProbability3(5, 2), 60, 65, 65, 70) ? 2 : 1;
        } else if (spades == 2) {
            d = splitsWell(75, 80, 80, 85) ? n - 1 : 2;
        } else if (spades == 1) {
            d = splitsWell(75, 80, 80, 85) ? (n < 5 ? n - 2 : n - 1) : 2;
        } else {
            d = n < 5 ? 1 : n - 2;
        }
    }
    const int total = d + (WithoutNines() ? 2 : 0) + StandingCards(hand, seat);
    switch (total) {
    case 9: return 24;
    case 10: return 16;
    case 11: case 12: return 8;
    default: break;
    }
    if (total == 8 && d > 2 && IsMechanicalOrNormal(style))
        return 32;
    if (SeatLeadsAsSoloist(seat) && total > 6 && d > 1 && takeBest)
        return 40;
    return kUnplayable;
}

int EngineBase::EvaluateTwoRankSolo(int16_t firstMask, int a, int16_t secondMask, int b, SeatRecord& hand,
                                    GameWish candidate, bool takeBest, int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    const int A = firstMask;
    const int tB = TopCS(secondMask);
    const int n = a + b;
    const int level = StyleLevel(hand.styleCode);
    const bool leads = SeatLeadsAsSoloist(seat);
    if (n < 6)
        return kUnplayable;
    if (n == 10)
        return 16;
    if (n == 11 || n == 12)
        return 8;

    int r = 0;
    if (n == 6) {
        if (leads && HasAll(A, kClubs2 | kSpades2)) {
            if (level == 0 || level == 1)
                r = 32;
            else if ((level == 2 || level == 3) && HasAny(A, kHeartFirst))
                r = 32;
        }
    } else if (n == 7) {
        if (a == 4)
            r = leads && HasAny(A, kClubs2) && !HasAny(A, kDiamondAny) && HasAny(secondMask, kClubs2) ? 32 : 0;
        else if (a == 5)
            r = HasAll(A, kClubs2 | kSpadeFirst) && HasAny(secondMask, kClubs2 | kSpades2) ? 24 : 0;
        else if (a == 6)
            r = HasAll(A, kClubs2) ? 24 : 0;
        else if (a == 7)
            r = HasAny(A, kClubFirst) ? 24 : 0;
    } else if (n == 8) {
        if (a == 4) {
            if (tB >= 2) {
                if (HasAll(A, kSpades2 | kClubFirst))
                    r = 32;
                else if (HasAll(A, kClubs2 | kSpadeFirst))
                    r = 24;
            }
        } else if (a == 5) {
            if (HasAll(A, kSpades2 | kClubFirst) && tB >= 1)
                r = 32;
            else if (HasAll(A, kClubs2 | kSpadeFirst) && tB >= 1)
                r = 24;
            else if (HasAll(A, kSpades2 | kHearts2) && tB >= 2)
                r = 32;
            else if (HasAll(A, kSpadeFirst | kClubFirst) && HasAny(A, kHearts2))
                r = 32;
        } else if (a == 6) {
            if (HasAll(A, kSpades2 | kClubFirst))
                r = 32;
            else if (HasAll(A, kClubs2 | kSpadeFirst))
                r = 24;
            else
                r = tB >= 1 ? 32 : 0;
        } else if (a == 7 || a == 8) {
            r = 16;
        }
    } else if (n == 9) {
        // From the second alternative of three cards of the first rank on.
        auto weakerShapes = [&]() {
            if (HasAny(A, kClubFirst) && tB >= 3)
                return 32;
            if (HasAll(A, kHeartFirst | kSpades2) && tB >= 3)
                return 32;
            return 0;
        };
        if (a == 3) {
            r = HasAll(A, kClubs2 | kSpadeFirst) || (HasAll(A, kClubs2) && tB > 2) ? 24 : weakerShapes();
        } else if (a == 4) {
            r = (HasAll(A, kSpades2 | kClubFirst) && tB > 2) || HasAll(A, kClubs2 | kSpadeFirst) ? 24
                                                                                                 : weakerShapes();
        } else if (a == 5) {
            if (HasAll(A, kSpades2 | kClubFirst) && tB >= 1)
                r = 32;
            else if (HasAll(A, kClubs2 | kSpadeFirst) && tB >= 1)
                r = 24;
            else if (HasAll(A, kSpades2 | kHearts2))
                r = 32;
        } else if (a == 6) {
            r = HasAll(A, kSpadeFirst | kClubFirst) ? 24 : 32;
        } else if (a >= 7 && a <= 9) {
            r = 16;
        }
    }

    if (takeBest && r != 0)
        return r;
    if (r == 0 && !(leads && SuitsWithAce(hand) >= 3))
        return kUnplayable;
    const int d = CardsPerHand() - n - StandingCards(hand, seat);
    switch (d) {
    case 0: case 1: return StepSuitCode(r, 1);
    case 2: return r;
    case 3: return StepSuitCode(r, -1);
    case 4: return IsClass8Or16(r) ? 32 : kUnplayable;
    default: return kUnplayable;
    }
}

int EngineBase::EvaluateThreeRankSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    const int J = Count(hand, kRankJack);
    const int Q = Count(hand, kRankQueen);
    const int n = J + Q + Count(hand, kRankKing);
    const int QM = Mask(hand, kRankQueen);
    const int JM = Mask(hand, kRankJack);

    int r = 0;
    if (n == 9) {
        switch (Q) {
        case 4:
            r = (TopCS(QM) >= 3 && TopCS(JM) >= 3) || (TopCSH(QM) >= 4 && TopCSH(JM) >= 4) ? 32 : 0;
            break;
        case 5:
            if (TopCS(QM) > 2 && TopCS(JM) > 2)
                r = 24;
            else if (TopCSH(QM) > 4 && J >= 4)
                r = 32;
            break;
        case 6: r = 16; break;
        case 7: case 8: r = 8; break;
        default: return kUnplayable;
        }
    } else if (n == 10 || n == 11) {
        switch (Q) {
        case 3:
            if (n == 10 && TopCS(QM) >= 3 && (TopCSH(JM) >= 4 || J >= 5))
                r = 24;
            else if (n == 11 && TopCS(QM) > 2 && (TopCSH(JM) > 3 || J > 4))
                r = 24;
            else if (TopCSH(QM) > 2 && J >= 5)
                r = 32;
            break;
        case 4:
            r = (TopCS(QM) > 2 && TopCS(JM) > 2) || (TopCSH(QM) >= 4 && TopCSH(JM) >= 4) ? 24 : 0;
            break;
        case 5:
            if (n == 10 && ((TopCS(QM) >= 3 && TopCS(JM) >= 2) || HasAny(JM, kClubs2)))
                r = 24;
            else if (n == 11 && TopCS(QM) >= 3 && TopCS(JM) >= 2)
                r = 16;
            else if (n == 11 && HasAny(JM, kClubs2))
                r = 24;
            else if (TopCSH(JM) >= 3 || J >= 4)
                r = 32;
            break;
        case 6: r = 16; break;
        case 7: case 8:
            if (n == 11)
                return 8;
            r = 8;
            break;
        default: return kUnplayable;
        }
    } else if (n == 12) {
        switch (Q) {
        case 3:
            if ((TopCS(QM) > 2 && (TopCS(JM) > 1 || J > 4)) || (TopC(QM) == 2 && J > 5))
                return 24;
            if (J > 6)
                return 32;
            if (TopCSH(QM) < 3)
                return kUnplayable;
            return TopCSH(JM) >= 5 ? 32 : kUnplayable;
        case 4:
            if (TopCS(QM) > 2 && TopCS(JM) > 2)
                return 16;
            if ((TopCS(QM) > 2 && J > 2) || (TopCS(QM) > 1 && TopCSH(JM) > 3) ||
                (TopCS(QM) > 0 && TopCSH(JM) > 4) || TopCS(JM) > 2)
                return 24;
            return J >= 3 ? 32 : kUnplayable;
        case 5: return HasAny(QM, kClubs2) ? 8 : 16;
        case 6: case 7: case 8: return 8;
        default: return kUnplayable;
        }
    }

    if (takeBest && r != 0)
        return r;
    const bool leads = SeatLeadsAsSoloist(seat);
    if (r == 0 && !leads)
        return kUnplayable;
    const int d = CardsPerHand() - n - StandingCards(hand, seat);
    switch (d) {
    case 0: return StepSuitCode(r, 1);
    case 1: return r;
    case 2: return StepSuitCode(r, -1);
    default: return IsClass8Or16(r) ? 32 : kUnplayable;
    }
}

// ---- Suit solos ----

int EngineBase::EvaluateSuitSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    const int J = Count(hand, kRankJack);
    const int QM = Mask(hand, kRankQueen);
    const int JM = Mask(hand, kRankJack);
    const int h = HeartTens(hand);
    const int withoutNines = WithoutNines() ? 1 : 0;
    // The trumps as if the heart tens stood beside every trump suit.
    const bool heartsApart = !HeartTenIsTrump(candidate.trumpSuit, candidate.kind) || candidate.trumpSuit == kHearts;
    const int T = hand.groupCounts[kTrumpGroup] + (heartsApart ? 1 : 0) + withoutNines;
    const int q = Count(hand, kRankQueen) + h;
    const int qC = TopC(QM) + h;
    const int qCS = TopCS(QM) + h;
    const int qCSH = TopCSH(QM) + h;
    const bool plainStyle = hand.styleCode < 11;
    const bool bothSpadeQueens = HasAll(QM, kSpades2);

    int r = 0;
    if (T == 9) {
        r = qCSH >= 6 && TopCS(JM) >= 2 ? 32 : 0;
    } else if (T == 10 && plainStyle) {
        // With six queens and heart tens but not the four highest.
        auto weakTop = [&]() {
            if (qCSH < 6 || (TopCS(JM) < 2 && J < 3))
                return 0;
            return h == 2 ? 24 : 32;
        };
        switch (q) {
        case 5: r = qCS >= 5 && TopCS(JM) >= 3 ? 32 : 0; break;
        case 6:
            if (qCS == 6)
                r = J == 0 ? 32 : 24;
            else if (qCS < 5)
                r = weakTop();
            else if (bothSpadeQueens)
                r = TopCS(JM) < 2 ? weakTop() : 24;
            else
                r = J < 2 ? 32 : 24;
            break;
        case 7:
            if (qCSH >= 7 && J >= 1)
                r = 16;
            else if (qC > 2 && J > 0)
                r = 24;
            else
                r = TopCS(JM) >= 2 ? 32 : 0;
            break;
        case 8: case 9: case 10: r = 16; break;
        default: return kUnplayable;
        }
    } else if (T == 10) {
        switch (q) {
        case 6: {
            const int t6 = TopCS(QM) + h;
            if (t6 == 6)
                r = J == 0 ? 32 : 24;
            else if (t6 < 5)
                r = 0;
            else if (bothSpadeQueens)
                r = TopCS(JM) >= 3 ? 24 : 0;
            else
                r = J < 4 ? 32 : 24;
            break;
        }
        case 7:
            if (TopCSH(QM) + h >= 7 && J >= 1)
                r = 24;
            else if (TopC(QM) + h > 2 && J > 0)
                r = 24;
            else
                r = TopCS(JM) >= 2 ? 32 : 0;
            break;
        case 8: case 9: case 10: r = 16; break;
        default: return kUnplayable;
        }
    } else if (T == 11 && plainStyle) {
        switch (q) {
        case 5:
            if (!(qCS >= 4 && TopCS(JM) >= 2))
                return kUnplayable;
            r = 32;
            break;
        case 6:
            if ((qCS >= 5 && TopCS(JM) >= 2) || (qCSH >= 6 && TopCS(JM) >= 3))
                r = 24;
            else
                r = TopCSH(JM) >= 4 ? 32 : 0;
            break;
        case 7:
            if (qCSH > 6)
                r = 16;
            else if (qC >= 3)
                r = 24;
            else if (qC == 2)
                r = J == 0 ? 32 : 24;
            else
                r = 32;
            break;
        case 8: case 9: case 10: r = 16; break;
        default: return kUnplayable;
        }
    } else if (T == 11) {
        const bool m = MustPlayRequiredSolo(hand, seat);
        switch (q) {
        case 5:
            if (TopCS(QM) + h > 4 && TopCS(JM) > 2) {
                r = 32;
            } else if (m && TopCSH(QM) > 2 &&
                       (h == 2 || (h == 1 && (TopCSH(QM) > 4 || TopCS(QM) > 2 ||
                                              (HasAny(QM, kDiamondFirst) && TopCSH(JM) > 2))))) {
                r = 32;
            } else {
                return kUnplayable;
            }
            break;
        case 6:
            if ((TopCS(QM) + h >= 5 && TopCS(JM) >= 3) || (TopCSH(QM) + h >= 6 && TopCS(JM) >= 3))
                r = 24;
            else if (TopCSH(JM) > 4)
                r = 32;
            else if (m && (h == 2 || (h == 1 && TopCS(QM) >= 2)))
                r = 32;
            break;
        case 7:
            if (TopCSH(QM) + h >= 7 || TopC(QM) + h >= 3)
                r = 24;
            else if (TopC(QM) + h > 1 && J > 2)
                r = 32;
            else if (m)
                r = 32;
            break;
        case 8: case 9: case 10: r = 16; break;
        default: return kUnplayable;
        }
    } else if (T >= 12 && T <= 14) {
        switch (q) {
        case 4:
            return (plainStyle ? qC > 3 : qC >= 4) ? 24 : kUnplayable;
        case 5:
            if (qC > 3)
                return 24;
            if (TopCS(JM) < 2)
                return kUnplayable;
            if (plainStyle)
                return qCS > 3 || qCSH >= 5 ? 32 : kUnplayable;
            return qCS >= 5 ? 32 : kUnplayable;
        case 6:
            if (plainStyle) {
                if ((qCS > 4 && TopCS(JM) > 1) || (qCSH > 5 && TopC(JM) > 0))
                    return 24;
                return TopCSH(JM) >= 3 ? 32 : kUnplayable;
            }
            if (qCS > 4 && TopCS(JM) > 1)
                return 24;
            if (qCSH < 6)
                return kUnplayable;
            return TopC(JM) >= 1 ? 24 : kUnplayable;
        case 7: return qC < 3 ? 24 : 16;
        case 8: case 9: case 10: return 16;
        default: return kUnplayable;
        }
    }

    if (takeBest && r != 0)
        return r;
    if (r == 0)
        return kUnplayable;
    const int d = CardsPerHand() - (T - withoutNines) - StandingCards(hand, seat);
    switch (d) {
    case -1: case 0: return StepSuitCode(r, 1);
    case 1: return r;
    case 2: return StepSuitCode(r, -1);
    default: return IsClass8Or16(r) ? 32 : kUnplayable;
    }
}

int EngineBase::EvaluatePureSuitSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    const int trumps = hand.groupCounts[kTrumpGroup];
    const int T = trumps + (WithoutNines() ? 1 : 0);
    const int suitBits = IsSeat(candidate.trumpSuit) ? SuitMaskBits(candidate.trumpSuit) : 0;
    const int a = Bits(Mask(hand, kRankAce) & suitBits);
    const int t = Bits(Mask(hand, kRankTen) & suitBits);

    int r = 0;
    if (T == 10)
        return 16;
    if (T == 11 || T == 12)
        return 8;
    if ((T == 5 && !WithoutNines()) || T == 6) {
        if (a == 2)
            r = takeBest || t >= 1 ? 16 : 24;
        else if (a == 1)
            r = t >= 1 ? 24 : 32;
        else
            r = 32;
    } else if (T == 7) {
        if (a == 2)
            r = t >= 1 ? 8 : 16;
        else if (a == 1)
            r = t >= 1 ? 24 : 32;
        else
            r = 32;
    } else if (T == 8 || T == 9) {
        r = a >= 1 ? 16 : 24;
    }

    if (takeBest && r != 0)
        return r;
    if (r == 0 && !SeatLeadsAsSoloist(seat))
        return kUnplayable;
    const int d = CardsPerHand() - trumps - StandingCards(hand, seat);
    switch (d) {
    case -1: case 0: return StepSuitCode(r, 1);
    case 1: return r;
    case 2: return StepSuitCode(r, -1);
    case 3: return r == 0 || r == 32 ? kUnplayable : 16;
    default: return kUnplayable;
    }
}

int EngineBase::EvaluateSuitRankSolo(int16_t mask, int n, SeatRecord& hand, GameWish candidate, bool takeBest,
                                     int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    const int M = mask;
    const int T = hand.groupCounts[kTrumpGroup] + (WithoutNines() ? 1 : 0);

    int r = 0;
    switch (T) {
    case 7:
        if (n == 4 || n == 5)
            r = TopCS(M) >= 3 ? 32 : 0;
        else if (n >= 6 && n <= 8)
            r = 32;
        else
            return kUnplayable;
        break;
    case 8:
        if (n >= 3 && n <= 5)
            r = TopCS(M) >= 3 ? 32 : 0;
        else if (n >= 6 && n <= 8)
            r = 24;
        else
            return kUnplayable;
        break;
    case 9:
        if (n == 3 || n == 4) {
            if (HasAll(M, kClubs2) || TopCS(M) > 2)
                r = 24;
            else
                r = TopCSH(M) >= 3 ? 32 : 0;
        } else if (n >= 5 && n <= 8) {
            r = 24;
        } else {
            return kUnplayable;
        }
        break;
    case 10:
        if (n == 2)
            r = TopCS(M) >= 2 ? 32 : 0;
        else if (n == 3)
            r = TopCSH(M) >= 3 ? 32 : 0;
        else if (n == 4)
            r = TopCSH(M) >= 3 ? 24 : 0;
        else if (n >= 5 && n <= 8)
            r = 24;
        else
            return kUnplayable;
        break;
    case 11:
        if (TopCSH(M) > 3 || HasAny(M, kClubs2))
            return 8;
        if (TopCSH(M) > 2)
            return 16;
        return n > 2 ? 24 : 32;
    case 12:
        if (TopCSH(M) > 3)
            return 8;
        return n < 5 ? 24 : 16;
    default:
        if (T < 7)
            return kUnplayable;
        break;  // more than 12 trumps: 0 into the second stage
    }

    if (takeBest && r != 0)
        return r;
    if (r == 0 && !SeatLeadsAsSoloist(seat))
        return kUnplayable;
    const int d = CardsPerHand() - T - StandingCards(hand, seat);
    switch (d) {
    case 0: return StepSuitCode(r, 1);
    case 1: return r;
    case 2: return StepSuitCode(r, -1);
    default: return IsClass8Or16(r) ? 32 : kUnplayable;
    }
}

// ---- The ace solo ----

int EngineBase::EvaluateAceSolo(SeatRecord& hand, GameWish candidate, bool /*takeBest*/, int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    int16_t sum[4];
    SumSuitRecords(sum, hand);
    const int aces = Mask(hand, kRankAce);
    int covered = 0;
    int uncovered = -1;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int held = Bits(aces & SuitMaskBits(suit));
        if (held == 2 || (held == 1 && hand.groupCounts[suit] >= 2))
            ++covered;
        else
            uncovered = suit;
    }

    int standing = sum[kStanding];
    int points = sum[kStandingPoints];
    if (!SeatLeadsAsSoloist(seat)) {
        if (covered == 3 && standing > 9 && hand.groupCounts[uncovered] > 1)
            return 24;
        if (covered < 4)
            return kUnplayable;
    } else {
        for (int suit = kDiamonds; suit <= kClubs && covered < 4; ++suit) {
            if (hand.groupCounts[suit] <= 5 || Bits(aces & SuitMaskBits(suit)) == 2)
                continue;
            // A long suit missing an ace.
            if (covered < 3)
                return kUnplayable;
            const int leadStanding = sum[kLeadStanding];
            return leadStanding > 8 || (leadStanding == 8 && sum[kLeadStandingPoints] > 6) ? 32 : kUnplayable;
        }
        standing = sum[kLeadStanding];
        points = sum[kLeadStandingPoints];
    }
    switch (standing) {
    case 7: return points > 7 ? 32 : kUnplayable;
    case 8: return points > 6 ? 24 : kUnplayable;
    case 9: return 16;
    case 10: case 11: case 12: return 8;
    default: return kUnplayable;
    }
}
