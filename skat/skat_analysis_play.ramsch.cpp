// Ramsch: every seat plays for itself from V, only the four jacks are
// trumps, and each suit has seven plain cards.

#include "skat/skat_analysis_play.h"
#include "skat/skat_analysis_play_support.h"

namespace {

using namespace skat_play;

// Plays one turn for the seat to move. Turn picks Lead, FollowJack, FollowSuit or ThrowOff from
// the leader's card, and these put the card down through At or PlayJack, which refuse a second
// card once one is played.
class RamschPlay : public Player {
public:
    // Cards out of play are read from the public table, so a card not yet there still counts as
    // being in another hand.
    explicit RamschPlay(SkatAnalysis& record)
        : Player(record, record.mover, record.publicGone, record.publicJacksGone, false) {}

    int Turn() {
        if (mover_ != a_.leader) {
            const int lc = a_.trick[a_.leader];
            const int ls = SkatSuitOf(lc);
            if (IsAnalysisJack(lc)) {
                if (Jacks() > 0)
                    FollowJack(ls);
                else
                    ThrowOff();
            } else if (Plain(ls) > 0) {
                FollowSuit(ls, lc);
            } else {
                // Failing to follow a plain lead shows that the seat has run out of the suit;
                // FollowSuit reads this bit for the other seats through Void. A jack lead that
                // finds no jack marks nothing.
                a_.voids[mover_] |= uint8_t(1 << ls);
                ThrowOff();
            }
        } else {
            Lead();
        }
        if (!played_)
            At(2, kReasonLowest);
        return reason_;
    }

private:
    int Outside(int suit) const { return 7 - GonePlainOfSuit(suit) - Plain(suit); }
    // The jacks neither played nor held, as a mask.
    int MissingJacks() const { return 15 & ~((a_.publicGone[0] & 15) | JackMask()); }
    bool Void(int seat, int suit) const { return (a_.voids[seat] & (1 << suit)) != 0; }
    bool LastToPlay() const { return NextSeatOfThree(mover_) == a_.leader; }

    void Lead() {
        const int j = Jacks();
        const int pj = jacksGone_;
        const int x = MissingJacks();
        const int mask = JackMask();
        bool jack = false;
        // In the masks diamonds count 1, hearts 2, spades 4 and clubs 8, so x < mask means the
        // seat holds the highest jack still about. With clubs and diamonds, mask is 9 and x at
        // most 6: a jack is led, and PlayJack(false) picks the diamond one. When no other seat has
        // a jack none is led, as it would surely win.
        if (j == 0 || pj + j == 4)
            jack = false;
        else if (j == 1)
            jack = true;
        else if (j == 2 && x < mask)
            jack = mask == 9;
        else if (j == 2 && pj > 0)
            jack = x != 1;
        else if (j == 2)
            jack = mask != 5;
        else
            jack = x != 1;
        if (jack && PlayJack(false, kReasonSmallTrump))
            return;
        // A suit qualifies when the seat has a plain card in it and the seven, less those gone and
        // held, leave at least one for the others.
        bool candidate[4];
        for (int suit = 0; suit < 4; ++suit)
            candidate[suit] = Plain(suit) >= 1 && GonePlainOfSuit(suit) + Plain(suit) < 7;
        for (int suit = 0; suit < 4; ++suit) {
            if (!candidate[suit] || GonePlainOfSuit(suit) >= 2 || Plain(suit) != 1)
                continue;
            // A bare ace is struck from the candidates, so the later passes cannot lead it either.
            if (RankOf(LowestPlace(suit)) == kAnalysisAce)
                candidate[suit] = false;
            else if (At(LowestPlace(suit), kReasonLowest))
                return;
        }
        for (int suit = 0; suit < 4; ++suit) {
            if (!candidate[suit] || GonePlainOfSuit(suit) < 2)
                continue;
            const int low = LowestPlace(suit);
            if (Plain(suit) == 1) {
                At(low, kReasonLowest);
                return;
            }
            // Count includes the suit's jack, Plain does not. Suits of exactly four cards, or of
            // more with the jack, are left to the next pass.
            const int count = Count(suit);
            if (count < 4 || (count > 4 && !HoldsJack(suit))) {
                const bool lowest = GonePlainOfSuit(suit) + Plain(suit) == 6 || RankOf(low + 1) >= kAnalysisTen;
                At(lowest ? low : low + 1, kReasonLowest);
                return;
            }
        }
        for (int suit = 0; suit < 4; ++suit)
            if (candidate[suit] && At(LowestPlace(suit), kReasonLowest))
                return;
        if (!PlayJack(false, kReasonSmallTrump))
            At(2, kReasonLowest);
    }

    void FollowJack(int ls) {
        const int mask = JackMask();
        // Goes high when both jacks lie under the led one: hearts and diamonds (mask 3) under
        // spades (1 << 2 = 4) give the heart jack. With two gone and two held no other seat has a
        // jack, and the lower one goes.
        const bool high = Jacks() == 2 && jacksGone_ != 2 &&
                          (mask < (1 << ls) || (mask & 9) == 9 || ((mask & 8) != 0 && ls != 2));
        PlayJack(high, high ? kReasonHighTrump : kReasonSmallTrump);
    }

    // V's highest plain card of the suit below the best card, else its
    // lowest (flag) or highest.
    void DuckUnder(int suit, int best, bool flag) {
        for (int place = TopPlainPlace(suit); place >= Begin(suit); --place)
            if (CardAt(place) < best) {
                At(place, kReasonGiveUp);
                return;
            }
        At(flag ? LowestPlace(suit) : TopPlainPlace(suit), kReasonGiveUp);
    }

    void FollowSuit(int ls, int lc) {
        const int n = Plain(ls);
        const int g = GonePlainOfSuit(ls);
        const int top = TopPlainPlace(ls);
        const int low = LowestPlace(ls);
        if (n == 1) {
            At(low, kReasonPoints);
            return;
        }
        if (LastToPlay()) {
            const int second = NextSeatOfThree(a_.leader);
            const int c2 = a_.trick[second];
            // The jack takes the trick, so the highest plain card can go without winning it.
            if (IsAnalysisJack(c2)) {
                At(top, kReasonHighest);
                return;
            }
            const int best = SkatSuitOf(c2) == ls && c2 > lc ? c2 : lc;
            if (TrickPointsSoFar(a_) >= 7 || g + n >= 7 || Void(second, ls)) {
                DuckUnder(ls, best, g + n >= 7);
                return;
            }
            if (CardAt(top) < best) {
                At(top, kReasonHighest);
                return;
            }
            if (CardAt(low) < best) {
                int q = 0;
                // Finds the next rank not gone, from two above the low card; the seat's own cards
                // do not count as gone. With ranks 1 and 5 held and 3 gone, q is 4 and the 5 is
                // played; with 1 and 4 held, q matches and the 1 is played.
                for (int position = RankOf(low) + 2; position <= 7 && q == 0; ++position)
                    if (!Gone(ls, position))
                        q = position;
                At(q == RankOf(low + 1) ? low : low + 1, kReasonGiveUp);
            } else {
                At(RankOf(low) < kAnalysisKing ? low + 1 : low, kReasonGiveUp);
            }
            return;
        }
        if (LowBits(lc) >= kAnalysisTen || g + n >= 6 || Void(NextSeatOfThree(mover_), ls)) {
            DuckUnder(ls, lc, g + n >= 7);
            return;
        }
        int c = top;
        bool acePassed = false;
        for (; c >= Begin(ls); --c) {
            if (CardAt(c) < lc) {
                At(c, kReasonGiveUp);
                return;
            }
            if (RankOf(c) == kAnalysisAce) {
                acePassed = true;
                continue;
            }
            break;
        }
        if (c < Begin(ls)) {
            At(low, kReasonGiveUp);
            return;
        }
        const int below = c - 1;
        // The test for c == low must come first, because the place under it is not a card of this
        // suit. Holding ranks 5 and 1 on a led 3, the gap is 4 and the 5 goes; holding 5 and 3 on
        // a led 4, the last line gives the 3.
        if (c == low || CardAt(c) - CardAt(below) > 2) {
            if (n >= 4)
                DuckUnder(ls, lc, false);
            else if (n == 3 && !acePassed && c > low)
                At(below, kReasonGiveUp);
            else
                At(c, kReasonGiveUp);
            return;
        }
        At(CardAt(below) < lc || RankOf(c) == kAnalysisTen ? below : c, kReasonGiveUp);
    }

    void ThrowOff() {
        const int x = MissingJacks();
        const int lc = a_.trick[a_.leader];
        int exposed = -1;
        for (int suit = 0; suit < 4 && exposed < 0; ++suit) {
            const bool open = GonePlainOfSuit(suit) + Plain(suit) < 7;
            if (!open || Plain(suit) == 0)
                continue;
            const bool single = GonePlainOfSuit(suit) + Plain(suit) == 6;
            int q = 0;
            for (int position = 1; position <= 7 && q == 0; ++position)
                if (!Gone(suit, position))
                    q = position;
            const int l = RankOf(LowestPlace(suit));
            // The suit is covered when the seat has its lowest remaining card, or when just the
            // rank directly beneath is out and at least two cards are outside. Holding 3 with 1
            // gone and 2 out passes; with 1 still out, q is 1 and the suit is exposed.
            if (q == l || (!single && q == l - 1)) {
                const bool lastCheap = LastToPlay() && TrickPointsSoFar(a_) < 8;
                const bool ledLow = !IsAnalysisJack(lc) && LowBits(lc) < kAnalysisTen && Gone(suit, kAnalysisTen) &&
                                    Gone(suit, kAnalysisAce);
                if (Jacks() > 0 && a_.trickNumber >= 7 &&
                    (JackMask() <= x || Jacks() > 4 - jacksGone_ - Jacks()) && (lastCheap || ledLow) &&
                    PlayJack(true, kReasonHighTrump))
                    return;
            } else {
                exposed = suit;
            }
        }
        if (exposed >= 0) {
            At(TopPlainPlace(exposed), kReasonThrowHonour);
            return;
        }
        for (int suit = 0; suit < 4; ++suit)
            if (GonePlainOfSuit(suit) + Plain(suit) < 7 && Plain(suit) >= 2 && At(TopPlainPlace(suit), kReasonThrowHonour))
                return;
        for (int suit = 0; suit < 4; ++suit)
            if (Plain(suit) > 0 && At(TopPlainPlace(suit), kReasonThrowHonour))
                return;
        PlayJack(true, kReasonHighTrump);
    }
};

}  // namespace

// Sorting and counting come first, because RamschPlay finds its places from the hand's order and
// suit counts.
int PlayRamschTurn(SkatAnalysis& a) {
    PrepareHand(a.mover, kGrandTrumpSuit);
    return RamschPlay(a).Turn();
}
