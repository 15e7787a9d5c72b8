/*
 * Rates a hand as a suit game by the number of its trumps, then by jacks, aces, tens, trump
 * rounds, lead and seat style. EvaluateSuitGame wraps the facts in a temporary Table, and Judge
 * hands them to the method for that trump count. That method answers with flags and a class, with
 * an empty verdict, or with a bare minimum mark. The mark leaves the table with zero flags and
 * class, so EvaluateSuitGame must fill them in before a caller sees the verdict.
 */
#include "skat/skat_suit_game_table.h"

namespace {

struct Table {
    // Held by reference, so a Table must not outlive its facts. It stays the first member because
    // the copies below are initialised from it in declaration order.
    const SuitGameFacts& h;
    int J = h.jacks, A = h.aces, T = h.tens, Q = h.queens, K = h.kings, L = h.level;
    int R = h.drawRounds, S0 = h.summary0, S1 = h.summary1;
    bool clubOrSpadeJack = h.clubJack || h.spadeJack;

    // The comparison is strict and a void suit counts too: side suits of 2, 2 and 1 give three
    // below 3 but one below 2.
    int SideSuitsBelow(int n) const {
        int count = 0;
        for (int c : h.sideCounts)
            count += c < n ? 1 : 0;
        return count;
    }
    bool EverySideSuitBelow(int n) const { return SideSuitsBelow(n) == 3; }

    SuitGameVerdict Flags(int flags, int playClass) const { return {flags, playClass, false, false}; }

    SuitGameVerdict ThreeOrFour() const {
        if (!h.biddingOption)
            return {};
        if (h.trumps == 3)
            return Minimum(h.styleAbove15 && A >= 2 && A + T >= 4 && J >= 1);
        // Two aces and a ten just reach 8 (6 + 2), while an ace and two tens stop at 7. The points
        // alone don't suffice: a trump round, a third ace or a second ten must back them.
        const bool strong = J >= 2 && 3 * A + 2 * T >= 8 && (R >= 1 || A >= 3 || (A >= 2 && T >= 2));
        // Up to style 15 the twelve-card hand is refused even when strong; above it, strength
        // alone decides.
        if (!h.styleAbove15)
            return Minimum(!h.twelveCards && strong);
        if (strong)
            return Minimum(true);
        return Minimum(h.styleAbove10 && ((A >= 3 && T >= 1) || (clubOrSpadeJack && T + Q + K >= 4 && (A >= 2 || A + T >= 3))));
    }

    SuitGameVerdict Minimum(bool yes) const { return yes ? SuitGameVerdict{0, 0, true, false} : SuitGameVerdict{}; }

    SuitGameVerdict Five() const {
        int f = 0;
        bool min = false;
        if (R < 2 && J < 3 && A < 3) {
            if (EverySideSuitBelow(3) && h.trumps - J < 3) {
                if (L == 1)
                    return Flags(1, 32);
                if (L == 2 && J == 2 && !h.diamondJack && T >= 2 && (A == 2 || (A == 1 && !h.trumpAce)))
                    f = 1;
                else
                    return {};
            } else {
                // Two aces carry the hand whatever the style; from here down there is at most one
                // ace.
                if (A >= 2) {
                    f = 1;
                } else if (h.styleAbove15) {
                    if (J < 2) {
                        const int n = SideSuitsBelow(2);
                        min = (L < 3 && h.clubJack && n == 2) ||
                              (h.declaring && clubOrSpadeJack && n > 0 && A > 0 && A + T > 2);
                    } else if (S0 < 2) {
                        min = (S0 == 1 && R > 0 && A > 0 && A + T > 2) ||
                              (R == 1 && h.declaring && A > 0 && T + Q + K > 3);
                    } else if ((h.clubJack || !(h.spadeJack && h.heartJack)) && A + T > 2) {
                        // With two jacks, an ace and two tens make 3 and earn the minimum; a third
                        // ten makes 4 and the game is playable.
                        if (A + T == 3)
                            min = true;
                        else
                            f = 1;
                    }
                }
                // Last chance for a hand still undecided. With one ace at most, either alternative
                // needs at least three tens.
                if (!min && f != 1)
                    min = h.styleAbove10 && ((A > 0 && T == 4) || (A + T > 3 && J > 0));
            }
        } else if (h.twelveCards || J < 3 || A > 0 || T > 1) {
            f = 1;
        } else {
            // What remains is a ten-card hand with at least three jacks, no ace and at most one
            // ten; a single side suit of three cards sinks it.
            min = h.sideCounts[0] <= 2 && h.sideCounts[1] <= 2 && h.sideCounts[2] <= 2;
        }
        if (f != 0)
            return Flags(f, 32);
        return Minimum(min);
    }

    SuitGameVerdict Six() const {
        if ((J > 2 || (J == 2 && L == 1)) && h.trumpAce && S0 > 1 && (h.suitsHeld == 2 || h.twelveCards))
            return Flags(1, 16);
        int f = 0;
        bool min = false;
        if (S0 >= 2) {
            f = S0 > 2 && h.styleAbove15 && (J > 1 || clubOrSpadeJack) ? 9 : 1;
        } else if (J == 0) {
            // Without a jack an ace is required, and level 2 asks for a ten as well; the class
            // drops to 32 instead of this method's usual 24.
            if (L > 2 || A == 0)
                return {};
            return L == 1 || T > 0 ? Flags(1, 32) : SuitGameVerdict{};
        } else if (S0 == 0 && !h.trumpAce && !h.trumpTen && (R < 1 || J < 2)) {
            if (L >= 3)
                return Minimum(J >= 3);
            if (T < 3 || R < 2) {
                if (h.suitsHeld == 2) {
                    // One list of alternatives, as the five-trump case's
                    // "twelve cards, J < 3, A > 0 or T > 1" is.
                    if (h.declaring || h.twelveCards || J != 1 || A != 0 || T > 1)
                        f = 1;
                    else
                        min = true;
                } else if (h.declaring && J > 2 && T > 0 && R > 1) {
                    f = 1;
                } else {
                    return Minimum(J >= 3);
                }
            } else {
                f = 1;
            }
        } else if (T < 2 && J < 2) {
            // One jack and at most one ten: level 4 passes, and at levels 2 and 3 a hand without a
            // ten needs two aces to get the minimum.
            if (L == 4)
                return {};
            if (T > 0 || L == 1)
                f = 1;
            else if (A > 1)
                min = true;
            else
                return {};
        } else {
            f = h.styleAbove15 && S0 > 0 && R > 1 && h.trumpAce && h.trumpTen ? 9 : 1;
        }
        if (f != 0)
            return Flags(f, 24);
        return Minimum(min || J >= 3);
    }

    SuitGameVerdict Seven() const {
        int f = 1;
        // Weak trumps are settled here first, so the grand tests below see only hands with three
        // jacks or two rounds.
        if (J < 3 && R < 2) {
            if (S0 >= 2 && h.styleAbove15)
                f = 9;
            else if (!(L < 4 || h.clubJack || S0 > 0))
                return {};
        } else if (!h.trumpAce) {
            if (A > 2)
                f = L < 3 ? 25 : 9;
            else if ((A > 0 && h.trumpTen && J > 2 && h.suitsHeld < 3) ||
                     (J == 4 && A > 0 && h.trumpTen && h.trumpKing))
                f = 2;
        } else if (A >= 3) {
            if (h.declaring || h.trumpTen || h.leads || A == 4 ||
                (h.styleAbove15 && R > 1 && h.trumpKing && J == 3))
                f = 2;
        } else if (A == 2) {
            const bool fewSuits = h.suitsHeld < 2 || (h.suitsHeld < 3 && h.twelveCards);
            const bool fewerSuits = (h.twelveCards && h.suitsHeld < 4) || h.suitsHeld < 3;
            // The order matters: a hand that meets fewSuits with three jacks must show two rounds
            // and a ten for the grand, and doesn't fall through to the easier fewerSuits test.
            if (h.trumpTen)
                f = J >= 3 || h.declaring || h.leads ? 2 : 1;
            else if (fewSuits && J > 2)
                f = R > 1 && T > 0 ? 2 : 1;
            else if (fewerSuits)
                f = J >= 3 || h.leads ? 2 : 1;
        } else if (h.trumpTen && ((h.twelveCards && h.suitsHeld < 4) || h.suitsHeld < 3)) {
            f = J >= 3 || h.leads ? 2 : 1;
        }
        return Flags(f, 16);
    }

    SuitGameVerdict Eight() const {
        int f = 1;
        if (J > 2 && h.trumpAce) {
            f = A > 1 ? 10 : 2;
        } else if (J > 2 && h.trumpTen) {
            // Without the trump ace, one side ace is enough for the grand; with none, it takes the
            // club jack, the trump king and at most two side suits.
            f = A == 0 && (!h.clubJack || !h.trumpKing || h.suitsHeld > 2) ? 1 : 2;
        } else if (J > 2) {
            if (S0 > 1)
                f = 10;
            else if (S0 == 1 && J == 4)
                f = 2;
            else if (S0 == 1 && S1 == 1 && J == 3 && h.leads && h.clubJack)
                f = L <= 2 ? 2 : 1;
        } else if (!h.trumpAce) {
            f = h.leads && h.trumpTen && A > 0 && R > 1 ? 2 : 1;
        } else if (h.leads) {
            if (R >= 1 || A >= 2)
                f = 2;
            else if (h.suitsHeld < 2 || h.twelveCards)
                f = J > 1 ? 2 : 1;
        } else {
            f = R >= 2 && L == 1 ? 2 : 1;
        }
        return Flags(f, 16);
    }

    SuitGameVerdict Nine() const {
        // Both limits must fail to end here: a second round or a third jack moves the hand on to
        // the grand choices.
        if (R < 2 && J < 3)
            return Flags(R >= 1 && h.leads ? 10 : 9, 16);
        if (!h.trumpAce)
            return Flags(J < 3 ? 9 : 2, 16);
        return Flags(h.leads && J <= 3 && h.trumpTen ? 26 : 10, 16);
    }

    SuitGameVerdict Judge() const {
        switch (h.trumps) {
        case 3: case 4: return ThreeOrFour();
        case 5: return Five();
        case 6: return Six();
        case 7: return Seven();
        case 8: return Eight();
        case 9: return Nine();
        // Eleven is the most there can be, four jacks and seven suit cards; other counts outside 3
        // to 11 fall to the empty verdict.
        case 10: case 11: return Flags(h.clubJack && h.trumpAce && h.leads ? 122 : 26, 8);
        default: return {};
        }
    }
};

}  // namespace

SuitGameVerdict EvaluateSuitGame(const SuitGameFacts& facts) {
    SuitGameVerdict verdict = Table{facts}.Judge();
    if (verdict.minimum) {
        verdict.flags = 1;
        verdict.playClass = 32;
        // Diamonds have the lowest base value, 9, and twice that is the bid of 18. With the skat
        // in hand the judged suit is kept.
        verdict.diamondsTrump = !facts.twelveCards;
    }
    return verdict;
}
