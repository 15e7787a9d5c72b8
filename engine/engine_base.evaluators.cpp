// The ratings of a hand for each family of games. Most evaluators work in two
// stages: a first rating from the shape of the top cards, then a step up or
// down by d, the cards that are neither trumps nor standing side cards.
//
// Masks hold two bits per suit, clubs at the top; the first copy of a card
// sets the lower bit. Top-C, top-CS and top-CSH count the copies held in
// clubs, in clubs and spades, and in clubs, spades and hearts.

#include <bit>

#include "engine/engine_base.h"
#include "engine/styles.h"

namespace {

constexpr int kClubs2 = 0xC0;  // both club copies
constexpr int kClubFirst = 0x40;
constexpr int kSpades2 = 0x30;
constexpr int kSpadeFirst = 0x10;
constexpr int kHearts2 = 0x0C;
constexpr int kHeartFirst = 0x04;
constexpr int kDiamonds2 = 0x03;
constexpr int kDiamondFirst = 0x01;

int Bits(int mask) { return CountBits16(unsigned(mask) & 0xFFu); }
int TopC(int mask) { return Bits(mask & 0xC0); }
int TopCS(int mask) { return Bits(mask & 0xF0); }
int TopCSH(int mask) { return Bits(mask & 0xFC); }
bool HasAll(int mask, int bits) { return (mask & bits) == bits; }
bool HasAny(int mask, int bits) { return (mask & bits) != 0; }

int Mask(const SeatRecord& hand, int rank) { return hand.rankMasks[RecordRankIndex(rank)]; }
int Count(const SeatRecord& hand, int rank) { return hand.rankCounts[RecordRankIndex(rank)]; }

// What the picture solos and the suit solos look at in a hand.
struct Shape {
    int J, Q, K;   // jacks, queens and kings held
    int JM, QM;    // the jack and queen masks
    int h;         // heart tens held
};

Shape ShapeOf(const SeatRecord& hand) {
    return {Count(hand, kRankJack), Count(hand, kRankQueen), Count(hand, kRankKing),
            Mask(hand, kRankJack),  Mask(hand, kRankQueen),  Bits(Mask(hand, kRankTen) & kHearts2)};
}

// A first-stage rating, either final as it stands or to be weighed in the second stage.
struct Stage {
    int rating;
    bool final;
};
constexpr Stage Weigh(int rating) { return {rating, false}; }
constexpr Stage Final(int rating) { return {rating, true}; }

int Stronger(int r) { return EngineBase::StepSuitCode(r, 1); }
int Weaker(int r) { return EngineBase::StepSuitCode(r, -1); }
// Too many loose cards: only a rating of 8 or 16 survives, as 32.
int Loose(int r) { return r == 8 || r == 16 ? 32 : kUnplayable; }

// The second stage maps d to the result.
using StageMap = int (*)(int r, int d);

int TwoRankMap(int r, int d) {
    switch (d) {
    case 0: case 1: return Stronger(r);
    case 2: return r;
    case 3: return Weaker(r);
    case 4: return Loose(r);
    default: return kUnplayable;
    }
}

int StandardMap(int r, int d) {
    switch (d) {
    case 0: return Stronger(r);
    case 1: return r;
    case 2: return Weaker(r);
    default: return Loose(r);
    }
}

// The suit solos count one trump more than they hold, so d may be -1.
int SuitSoloMap(int r, int d) { return d == -1 ? Stronger(r) : StandardMap(r, d); }

int PureSuitMap(int r, int d) {
    switch (d) {
    case -1: case 0: return Stronger(r);
    case 1: return r;
    case 2: return Weaker(r);
    case 3: return r == 0 || r == 32 ? kUnplayable : 16;
    default: return kUnplayable;
    }
}

// takeBest keeps a first-stage rating; a rating of 0 goes on only where the
// evaluator lets it (mostly when the seat leads).
int SecondStage(Stage stage, bool takeBest, bool zeroGoesOn, int d, StageMap map) {
    if (stage.final || (takeBest && stage.rating != kUnplayable))
        return stage.rating;
    if (stage.rating == kUnplayable && !zeroGoesOn)
        return kUnplayable;
    return map(stage.rating, d);
}

// ---- First stages ----

// Two picture ranks: a cards of the first (mask A), b of the second (mask B).
Stage TwoRankStage(int A, int a, int B, int b, bool leads, int level) {
    const int n = a + b;
    const int tB = TopCS(B);
    if (n < 6)
        return Final(kUnplayable);
    if (n == 10)
        return Final(16);
    if (n == 11 || n == 12)
        return Final(8);
    if (n == 6) {
        if (!leads || !HasAll(A, kClubs2 | kSpades2))
            return Weigh(0);
        if (level == 0 || level == 1)
            return Weigh(32);
        return Weigh((level == 2 || level == 3) && HasAny(A, kHeartFirst) ? 32 : 0);
    }
    if (n == 7) {
        switch (a) {
        case 4: return Weigh(leads && HasAny(A, kClubs2) && !HasAny(A, kDiamonds2) && HasAny(B, kClubs2) ? 32 : 0);
        case 5: return Weigh(HasAll(A, kClubs2 | kSpadeFirst) && HasAny(B, kClubs2 | kSpades2) ? 24 : 0);
        case 6: return Weigh(HasAll(A, kClubs2) ? 24 : 0);
        case 7: return Weigh(HasAny(A, kClubFirst) ? 24 : 0);
        default: return Weigh(0);
        }
    }
    if (n == 8) {
        switch (a) {
        case 4:
            if (tB < 2)
                return Weigh(0);
            if (HasAll(A, kSpades2 | kClubFirst))
                return Weigh(32);
            return Weigh(HasAll(A, kClubs2 | kSpadeFirst) ? 24 : 0);
        case 5:
            if (HasAll(A, kSpades2 | kClubFirst) && tB >= 1)
                return Weigh(32);
            if (HasAll(A, kClubs2 | kSpadeFirst) && tB >= 1)
                return Weigh(24);
            if (HasAll(A, kSpades2 | kHearts2) && tB >= 2)
                return Weigh(32);
            return Weigh(HasAll(A, kSpadeFirst | kClubFirst) && HasAny(A, kHearts2) ? 32 : 0);
        case 6:
            if (HasAll(A, kSpades2 | kClubFirst))
                return Weigh(32);
            if (HasAll(A, kClubs2 | kSpadeFirst))
                return Weigh(24);
            return Weigh(tB >= 1 ? 32 : 0);
        case 7: case 8: return Weigh(16);
        default: return Weigh(0);
        }
    }
    // Nine cards.
    auto lowerShapes = [&]() {
        if (HasAny(A, kClubFirst) && tB >= 3)
            return 32;
        return HasAll(A, kHeartFirst | kSpades2) && tB >= 3 ? 32 : 0;
    };
    switch (a) {
    case 3: return Weigh(HasAll(A, kClubs2 | kSpadeFirst) || (HasAll(A, kClubs2) && tB > 2) ? 24 : lowerShapes());
    case 4:
        return Weigh((HasAll(A, kSpades2 | kClubFirst) && tB > 2) || HasAll(A, kClubs2 | kSpadeFirst) ? 24
                                                                                                    : lowerShapes());
    case 5:
        if (HasAll(A, kSpades2 | kClubFirst) && tB >= 1)
            return Weigh(32);
        if (HasAll(A, kClubs2 | kSpadeFirst) && tB >= 1)
            return Weigh(24);
        return Weigh(HasAll(A, kSpades2 | kHearts2) ? 32 : 0);
    case 6: return Weigh(HasAll(A, kSpadeFirst | kClubFirst) ? 24 : 32);
    case 7: case 8: case 9: return Weigh(16);
    default: return Weigh(0);
    }
}

// Queens, jacks and kings: nine to eleven of them.
Stage ThreeRankStage(const Shape& s, int n) {
    const int QM = s.QM, JM = s.JM, J = s.J;
    switch (s.Q) {
    case 3:
        if (n == 9)
            return Final(kUnplayable);
        if (TopCS(QM) > 2 && (TopCSH(JM) > 3 || J > 4))
            return Weigh(24);
        return Weigh(TopCSH(QM) > 2 && J >= 5 ? 32 : 0);
    case 4:
        if (n == 9)
            return Weigh((TopCS(QM) >= 3 && TopCS(JM) >= 3) || (TopCSH(QM) >= 4 && TopCSH(JM) >= 4) ? 32 : 0);
        return Weigh((TopCS(QM) > 2 && TopCS(JM) > 2) || (TopCSH(QM) >= 4 && TopCSH(JM) >= 4) ? 24 : 0);
    case 5:
        if (n == 9) {
            if (TopCS(QM) > 2 && TopCS(JM) > 2)
                return Weigh(24);
            return Weigh(TopCSH(QM) > 4 && J >= 4 ? 32 : 0);
        }
        if (TopCS(QM) >= 3 && TopCS(JM) >= 2)
            return Weigh(n == 10 ? 24 : 16);
        if (HasAny(JM, kClubs2))
            return Weigh(24);
        return Weigh(TopCSH(JM) >= 3 || J >= 4 ? 32 : 0);
    case 6: return Weigh(16);
    case 7: case 8: return n == 11 ? Final(8) : Weigh(8);
    default: return Final(kUnplayable);
    }
}

// Queens, jacks and kings: all twelve cards.
int TwelvePictures(const Shape& s) {
    const int QM = s.QM, JM = s.JM, J = s.J;
    switch (s.Q) {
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
        if ((TopCS(QM) > 2 && J > 2) || (TopCS(QM) > 1 && TopCSH(JM) > 3) || (TopCS(QM) > 0 && TopCSH(JM) > 4) ||
            TopCS(JM) > 2)
            return 24;
        return J >= 3 ? 32 : kUnplayable;
    case 5: return HasAny(QM, kClubs2) ? 8 : 16;
    case 6: case 7: case 8: return 8;
    default: return kUnplayable;
    }
}

// The queens and heart tens of a suit solo: q of them, and how many of them
// stand at the top (clubs, clubs and spades, clubs to hearts).
struct QueenTops {
    int q, qC, qCS, qCSH;
};

QueenTops QueenTopsOf(const Shape& s) {
    return {s.Q + s.h, TopC(s.QM) + s.h, TopCS(s.QM) + s.h, TopCSH(s.QM) + s.h};
}

// Ten trumps, the plainer styles.
Stage TenTrumpsPlain(const Shape& s, const QueenTops& t) {
    const int J = s.J, JM = s.JM;
    // Six queens and tens without the four highest.
    auto weakTop = [&]() {
        if (t.qCSH < 6 || (TopCS(JM) < 2 && J < 3))
            return 0;
        return s.h == 2 ? 24 : 32;
    };
    switch (t.q) {
    case 5: return Weigh(t.qCS >= 5 && TopCS(JM) >= 3 ? 32 : 0);
    case 6:
        if (t.qCS == 6)
            return Weigh(J == 0 ? 32 : 24);
        if (t.qCS < 5)
            return Weigh(weakTop());
        if (HasAll(s.QM, kSpades2))
            return Weigh(TopCS(JM) < 2 ? weakTop() : 24);
        return Weigh(J < 2 ? 32 : 24);
    case 7:
        if (t.qCSH >= 7 && J >= 1)
            return Weigh(16);
        if (t.qC > 2 && J > 0)
            return Weigh(24);
        return Weigh(TopCS(JM) >= 2 ? 32 : 0);
    case 8: case 9: case 10: return Weigh(16);
    default: return Final(kUnplayable);
    }
}

// Ten trumps, the styles from family 2 on.
Stage TenTrumpsExpert(const Shape& s, const QueenTops& t) {
    const int J = s.J, JM = s.JM;
    switch (t.q) {
    case 6:
        if (t.qCS == 6)
            return Weigh(J == 0 ? 32 : 24);
        if (t.qCS < 5)
            return Weigh(0);
        if (HasAll(s.QM, kSpades2))
            return Weigh(TopCS(JM) >= 3 ? 24 : 0);
        return Weigh(J < 4 ? 32 : 24);
    case 7:
        if ((t.qCSH >= 7 && J >= 1) || (t.qC > 2 && J > 0))
            return Weigh(24);
        return Weigh(TopCS(JM) >= 2 ? 32 : 0);
    case 8: case 9: case 10: return Weigh(16);
    default: return Final(kUnplayable);
    }
}

// Eleven trumps, the plainer styles.
Stage ElevenTrumpsPlain(const Shape& s, const QueenTops& t) {
    const int J = s.J, JM = s.JM;
    switch (t.q) {
    case 5: return t.qCS >= 4 && TopCS(JM) >= 2 ? Weigh(32) : Final(kUnplayable);
    case 6:
        if ((t.qCS >= 5 && TopCS(JM) >= 2) || (t.qCSH >= 6 && TopCS(JM) >= 3))
            return Weigh(24);
        return Weigh(TopCSH(JM) >= 4 ? 32 : 0);
    case 7:
        if (t.qCSH > 6)
            return Weigh(16);
        if (t.qC >= 3)
            return Weigh(24);
        if (t.qC == 2)
            return Weigh(J == 0 ? 32 : 24);
        return Weigh(32);
    case 8: case 9: case 10: return Weigh(16);
    default: return Final(kUnplayable);
    }
}

// Eleven trumps, the styles from family 2 on; mustPlay: the seat should play
// its required solo now.
Stage ElevenTrumpsExpert(const Shape& s, const QueenTops& t, bool mustPlay) {
    const int J = s.J, JM = s.JM, QM = s.QM, h = s.h;
    switch (t.q) {
    case 5:
        if (t.qCS > 4 && TopCS(JM) > 2)
            return Weigh(32);
        if (mustPlay && TopCSH(QM) > 2 &&
            (h == 2 ||
             (h == 1 && (TopCSH(QM) > 4 || TopCS(QM) > 2 || (HasAny(QM, kDiamondFirst) && TopCSH(JM) > 2)))))
            return Weigh(32);
        return Final(kUnplayable);
    case 6:
        if ((t.qCS >= 5 && TopCS(JM) >= 3) || (t.qCSH >= 6 && TopCS(JM) >= 3))
            return Weigh(24);
        if (TopCSH(JM) > 4)
            return Weigh(32);
        return Weigh(mustPlay && (h == 2 || (h == 1 && TopCS(QM) >= 2)) ? 32 : 0);
    case 7:
        if (t.qCSH >= 7 || t.qC >= 3)
            return Weigh(24);
        return Weigh((t.qC > 1 && J > 2) || mustPlay ? 32 : 0);
    case 8: case 9: case 10: return Weigh(16);
    default: return Final(kUnplayable);
    }
}

// Twelve to fourteen trumps: final at once.
int ManyTrumps(const Shape& s, const QueenTops& t, bool plainStyle) {
    const int JM = s.JM;
    switch (t.q) {
    case 4: return (plainStyle ? t.qC > 3 : t.qC >= 4) ? 24 : kUnplayable;
    case 5:
        if (t.qC > 3)
            return 24;
        if (TopCS(JM) < 2)
            return kUnplayable;
        if (plainStyle)
            return t.qCS > 3 || t.qCSH >= 5 ? 32 : kUnplayable;
        return t.qCS >= 5 ? 32 : kUnplayable;
    case 6:
        if (t.qCS > 4 && TopCS(JM) > 1)
            return 24;
        if (plainStyle) {
            if (t.qCSH > 5 && TopC(JM) > 0)
                return 24;
            return TopCSH(JM) >= 3 ? 32 : kUnplayable;
        }
        if (t.qCSH < 6)
            return kUnplayable;
        return TopC(JM) >= 1 ? 24 : kUnplayable;
    case 7: return t.qC < 3 ? 24 : 16;
    case 8: case 9: case 10: return 16;
    default: return kUnplayable;
    }
}

// Pure suit solo: T trumps (one more without nines), a aces and t tens of the suit.
Stage PureSuitStage(int T, int a, int t, bool takeBest, bool withoutNines) {
    if (T == 10)
        return Final(16);
    if (T == 11 || T == 12)
        return Final(8);
    if ((T == 5 && !withoutNines) || T == 6) {
        if (a == 2)
            return Weigh(takeBest || t >= 1 ? 16 : 24);
        return Weigh(a == 1 && t >= 1 ? 24 : 32);
    }
    if (T == 7) {
        if (a == 2)
            return Weigh(t >= 1 ? 8 : 16);
        return Weigh(a == 1 && t >= 1 ? 24 : 32);
    }
    if (T == 8 || T == 9)
        return Weigh(a >= 1 ? 16 : 24);
    return Weigh(0);
}

// Suit jacks or suit queens: n cards of the rank (mask M) among T trumps
// (one more without nines).
Stage SuitRankStage(int M, int n, int T) {
    switch (T) {
    case 7:
        if (n == 4 || n == 5)
            return Weigh(TopCS(M) >= 3 ? 32 : 0);
        return n >= 6 && n <= 8 ? Weigh(32) : Final(kUnplayable);
    case 8:
        if (n >= 3 && n <= 5)
            return Weigh(TopCS(M) >= 3 ? 32 : 0);
        return n >= 6 && n <= 8 ? Weigh(24) : Final(kUnplayable);
    case 9:
        if (n == 3 || n == 4) {
            if (HasAll(M, kClubs2) || TopCS(M) > 2)
                return Weigh(24);
            return Weigh(TopCSH(M) >= 3 ? 32 : 0);
        }
        return n >= 5 && n <= 8 ? Weigh(24) : Final(kUnplayable);
    case 10:
        switch (n) {
        case 2: return Weigh(TopCS(M) >= 2 ? 32 : 0);
        case 3: return Weigh(TopCSH(M) >= 3 ? 32 : 0);
        case 4: return Weigh(TopCSH(M) >= 3 ? 24 : 0);
        case 5: case 6: case 7: case 8: return Weigh(24);
        default: return Final(kUnplayable);
        }
    case 11:
        if (TopCSH(M) > 3 || HasAny(M, kClubs2))
            return Final(8);
        if (TopCSH(M) > 2)
            return Final(16);
        return Final(n > 2 ? 24 : 32);
    case 12:
        if (TopCSH(M) > 3)
            return Final(8);
        return Final(n < 5 ? 24 : 16);
    default: return T < 7 ? Final(kUnplayable) : Weigh(0);
    }
}

}  // namespace

// ---- Picture solos ----

int EngineBase::EvaluateRankSolo(int16_t mask, int n, SeatRecord& hand, GameWish candidate, bool takeBest,
                                 int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    if (n < 3)
        return kUnplayable;
    const int style = hand.styleCode;
    // The other copies of the rank split well enough; a single copy out (or
    // none) cannot split badly.
    auto splitsWell = [&](int t0, int t1, int t2, int t3) {
        const int out = 8 - n;
        const float chance = out <= 1 ? kCertainProbability : SplitProbability3(out, 2);
        return ProbabilityAboveThreshold(style, chance, t0, t1, t2, t3);
    };
    // d: the tricks the rank surely takes.
    const int clubs = Bits(mask & kClubs2);
    const int spades = Bits(mask & kSpades2);
    int d = 0;
    if (clubs == 2) {
        if (spades == 0)
            d = n > 3 ? (splitsWell(70, 75, 75, 80) ? 3 : 2) : 0;
        else
            d = n <= 4 ? 3 : n;
    } else if (clubs == 1) {
        if (n == 3)
            d = spades == 2 ? (ProbabilityAboveThreshold(style, SplitProbability3(5, 2), 60, 65, 65, 70) ? 2 : 1) : 0;
        else if (spades == 2)
            d = splitsWell(75, 80, 80, 85) ? n - 1 : 2;
        else if (spades == 1)
            d = splitsWell(75, 80, 80, 85) ? (n < 5 ? n - 2 : n - 1) : 2;
        else
            d = n < 5 ? 1 : n - 2;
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
    const bool leads = SeatLeadsAsSoloist(seat);
    const Stage stage = TwoRankStage(firstMask, a, secondMask, b, leads, StyleLevel(hand.styleCode));
    // Aces in three suits make up for a weak first stage.
    int suitsWithAce = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        suitsWithAce += HasAny(Mask(hand, kRankAce), SuitMaskBits(suit));
    const int d = CardsPerHand() - (a + b) - StandingCards(hand, seat);
    return SecondStage(stage, takeBest, leads && suitsWithAce >= 3, d, TwoRankMap);
}

int EngineBase::EvaluateThreeRankSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    const Shape shape = ShapeOf(hand);
    const int n = shape.J + shape.Q + shape.K;
    if (n == 12)
        return TwelvePictures(shape);
    const Stage stage = n >= 9 && n <= 11 ? ThreeRankStage(shape, n) : Weigh(0);
    const int d = CardsPerHand() - n - StandingCards(hand, seat);
    return SecondStage(stage, takeBest, SeatLeadsAsSoloist(seat), d, StandardMap);
}

// ---- Suit solos ----

int EngineBase::EvaluateSuitSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    const Shape shape = ShapeOf(hand);
    const QueenTops tops = QueenTopsOf(shape);
    const int withoutNines = WithoutNines() ? 1 : 0;
    // Counted as if the heart tens stood beside every trump suit.
    const bool heartTensApart =
        !HeartTenIsTrump(candidate.trumpSuit, candidate.kind) || candidate.trumpSuit == kHearts;
    const int T = hand.groupCounts[kTrumpGroup] + (heartTensApart ? 1 : 0) + withoutNines;
    const bool plainStyle = hand.styleCode < 11;

    Stage stage = Weigh(0);
    if (T == 9)
        stage = Weigh(tops.qCSH >= 6 && TopCS(shape.JM) >= 2 ? 32 : 0);
    else if (T == 10)
        stage = plainStyle ? TenTrumpsPlain(shape, tops) : TenTrumpsExpert(shape, tops);
    else if (T == 11)
        stage = plainStyle ? ElevenTrumpsPlain(shape, tops)
                           : ElevenTrumpsExpert(shape, tops, MustPlayRequiredSolo(hand, seat));
    else if (T >= 12 && T <= 14)
        stage = Final(ManyTrumps(shape, tops, plainStyle));
    const int d = CardsPerHand() - (T - withoutNines) - StandingCards(hand, seat);
    return SecondStage(stage, takeBest, false, d, SuitSoloMap);
}

int EngineBase::EvaluatePureSuitSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    const int trumps = hand.groupCounts[kTrumpGroup];
    const int suitBits = IsSeat(candidate.trumpSuit) ? SuitMaskBits(candidate.trumpSuit) : 0;
    const int aces = Bits(Mask(hand, kRankAce) & suitBits);
    const int tens = Bits(Mask(hand, kRankTen) & suitBits);
    const Stage stage = PureSuitStage(trumps + (WithoutNines() ? 1 : 0), aces, tens, takeBest, WithoutNines());
    const int d = CardsPerHand() - trumps - StandingCards(hand, seat);
    return SecondStage(stage, takeBest, SeatLeadsAsSoloist(seat), d, PureSuitMap);
}

int EngineBase::EvaluateSuitRankSolo(int16_t mask, int n, SeatRecord& hand, GameWish candidate, bool takeBest,
                                     int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    const int T = hand.groupCounts[kTrumpGroup] + (WithoutNines() ? 1 : 0);
    const int d = CardsPerHand() - T - StandingCards(hand, seat);
    return SecondStage(SuitRankStage(mask, n, T), takeBest, SeatLeadsAsSoloist(seat), d, StandardMap);
}

// ---- The ace solo ----

int EngineBase::EvaluateAceSolo(SeatRecord& hand, GameWish candidate, bool /*takeBest*/, int seat) {
    EvaluateHandRecord(hand, HandCapacity(), candidate.trumpSuit, candidate.kind);
    int16_t sum[4];
    SumSuitRecords(sum, hand);
    const int aces = Mask(hand, kRankAce);
    // A suit is covered by both aces, or by one over at least one more card.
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
            // A long suit short of an ace.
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
