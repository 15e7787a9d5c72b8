// The null game: the declarer plays from W, a defender from V, every hand in
// session order (7 up to the ace within a suit). Positions are 1 for the 7
// up to 8 for the ace; the out-of-play tables are indexed by the low bits.

#include <array>

#include "skat/skat_analysis_play.h"
#include "skat/skat_analysis_play_support.h"

namespace {

using namespace skat_play;

// Chooses and plays one card for the seat to move in a null game, where the declarer must take no
// trick and the defenders try to make him take one. Each public function prepares the hands it
// reads, builds a declarer or defender object over the record and calls Turn, which branches into
// leading, following or discarding. A branch tries its rules in order and stops once At has
// played; if nothing was played, Turn falls back to place 2. Defenders carry knowledge between
// turns in the record's voids and nullLeadSuit, while their suit table is rebuilt for each turn.
constexpr int kMarked = 9;   // a suit the defender has given up on for now
// Both markers share a table with suit lengths, so their size matters: 9 lies above the longest
// length of 8, which puts marked suits behind fresh ones, and 11 lies above 9, which puts lacking
// or taken suits last.
constexpr int kLacking = 11;  // a suit the defender does not hold, or has taken

// The ace has low bits 0 and would rank under the 7 without this mapping; GonePosition undoes it
// with & 7 before it reads the table.
constexpr int Position(int card) { return LowBits(card) == 0 ? 8 : LowBits(card); }

// Each derived class pairs a hand with its own out-of-play table, W with declarerGone and V with
// publicGone, so GonePosition and the suit counts answer from that side's table.
class NullPlay : public Player {
public:
    NullPlay(SkatAnalysis& record, SkatHandRecord& hand, const uint8_t* gone)
        : Player(record, hand, gone, 0, false) {}

protected:
    // Places in a hand start at 2. A smaller place, such as the -1 HighestPlace gives for an empty
    // suit, reads as position 0, below each real card.
    int PositionAt(int place) const { return place >= 2 ? Position(CardAt(place)) : 0; }
    bool GonePosition(int suit, int position) const { return Gone(suit, position & 7); }
    int HighestPlace(int suit) const { return Count(suit) > 0 ? End(suit) - 1 : -1; }
    bool Void(int seat, int suit) const { return (a_.voids[seat] & (1 << suit)) != 0; }
    // The seat's card of the current trick in session order.
    int TrickCard(int seat) const { return a_.trickInHandOrder[seat]; }
    int LedCard() const { return TrickCard(a_.leader); }
    bool LastToPlay() const { return NextSeatOfThree(mover_) == a_.leader; }
    // x below y in the null order; cards of another suit never rank.
    static bool Below(int x, int y) { return Position(x) < Position(y); }
};

class NullDeclarer : public NullPlay {
public:
    explicit NullDeclarer(SkatAnalysis& record) : NullPlay(record, record.working, record.declarerGone) {}

    int Turn() {
        if (mover_ == a_.leader) {
            Lead();
        } else {
            const int lc = LedCard();
            const int ls = SkatSuitOf(lc);
            if (Count(ls) == 0)
                Discard();
            else
                Follow(lc, ls);
        }
        if (!played_)
            At(2, kReasonLowest);
        return reason_;
    }

private:
    // The rules are tried from top to bottom and each scans suits 0 to 3, so of two suits that fit
    // the same rule the lower-numbered one is led.
    void Lead() {
        for (int suit = 0; suit < 4; ++suit)
            if (Count(suit) == 1 && PositionAt(Begin(suit)) == 2 && At(Begin(suit), kReasonLowest))
                return;
        for (int suit = 0; suit < 4; ++suit)
            if (Count(suit) == 2 && PositionAt(Begin(suit)) == 2 && PositionAt(Begin(suit) + 1) == 3 &&
                At(Begin(suit) + 1, kReasonLowest))
                return;
        for (int suit = 0; suit < 4; ++suit) {
            if (Count(suit) < 5)
                continue;
            // g counts the cards of the suit that are gone or held here, so 8 - g are still
            // outside. The fewer are outside, the weaker the low cards may be: with five held and
            // two gone, g is 7 and the lowest card is led whatever it is; with one gone, g is 6
            // and positions 1 and 2 are needed; with none gone, positions 1, 2 and 3 are needed.
            // At g == 8 nobody else can follow, so the suit is passed over.
            const int g = GoneOfSuit(suit) + Count(suit);
            const int low = Begin(suit);
            const bool lead = g == 7 || (g == 6 && PositionAt(low + 1) == 2) ||
                              (g < 6 && PositionAt(low + 2) <= 3 && PositionAt(low + 1) == 2);
            if (g != 8 && lead && At(low, kReasonLowest))
                return;
        }
        for (int suit = 0; suit < 4; ++suit)
            if (Count(suit) == 1 && PositionAt(Begin(suit)) == 1 && At(Begin(suit), kReasonLowest))
                return;
        for (int suit = 0; suit < 4; ++suit) {
            const int low = Begin(suit);
            // A second card at position 2 implies that the lowest is the 7. Positions 1, 2, 4, 6
            // pass and the 8 is led, which keeps the 7 for later; 1, 2, 5, 6 fail on the third
            // card.
            if (Count(suit) == 4 && PositionAt(low + 3) <= 6 && PositionAt(low + 2) <= 4 && PositionAt(low + 1) == 2 &&
                At(low + 1, kReasonLowest))
                return;
        }
        for (int suit = 0; suit < 4; ++suit) {
            const int low = Begin(suit);
            if (Count(suit) == 3 && PositionAt(low + 2) <= 4 && PositionAt(low + 1) == 2 && At(low + 1, kReasonLowest))
                return;
        }
        for (int suit = 0; suit < 4; ++suit)
            if (Count(suit) == 2 && PositionAt(Begin(suit) + 1) == 2 && At(Begin(suit) + 1, kReasonLowest))
                return;
        // The strict comparison keeps the earlier suit on a tie. The hand must hold at least one
        // card, otherwise shortest stays -1 and is no valid suit.
        int shortest = -1;
        for (int suit = 0; suit < 4; ++suit)
            if (Count(suit) > 0 && (shortest < 0 || Count(suit) < Count(shortest)))
                shortest = suit;
        At(Begin(shortest), kReasonLowest);
    }

    void Follow(int lc, int ls) {
        // The card to stay under is the highest of the led suit so far, so a defender's second
        // card that follows suit and tops the lead replaces it. With position 3 led, 6 played
        // second and 2, 5, 7 in hand, the 5 goes; measured against the lead alone it would be the
        // 2. When the declarer himself sits second there is nothing to compare.
        const int second = NextSeatOfThree(a_.leader);
        const int c2 = TrickCard(second);
        if (second != a_.declarer && c2 != 0 && SkatSuitOf(c2) == ls && Below(lc, c2))
            lc = c2;
        // Walking down from the top gets rid of the highest card that still loses. If none loses,
        // the lowest goes, which leaves a later player the best chance to top it.
        for (int place = HighestPlace(ls); place >= Begin(ls); --place)
            if (Below(CardAt(place), lc)) {
                At(place, kReasonGiveUp);
                return;
            }
        At(Begin(ls), kReasonLowest);
    }

    // Walks positions 1 to 6, leaving out gone cards, and compares the cards held with the live
    // ones missing between them. The suit fails at once if its lowest live card is missing, and
    // otherwise when the gaps outrun the held cards. Three cards at 1, 3, 5 pass, because the walk
    // ends at the third card with two missing. Three at 1, 4, 6 fail at position 3, with one held
    // and two missing. An empty suit passes.
    bool Safe(int suit) const {
        const int length = Count(suit);
        int held = 0;
        int missing = 0;
        int next = Begin(suit);
        for (int position = 1; position <= 6 && next < End(suit); ++position) {
            if (GonePosition(suit, position))
                continue;
            if (PositionAt(next) == position) {
                ++held;
                ++next;
            } else {
                ++missing;
            }
            if (held == 0 && missing > 0)
                return false;
            const bool unsafe = (length == 1 && missing > 0) || (length == 2 && missing >= 2) ||
                                (length == 3 && ((held == 1 && missing >= 2) || (held == 2 && missing >= 3))) ||
                                (length == 4 && held >= 1 && held <= 3 && missing >= held + 1);
            if (unsafe)
                return false;
        }
        return true;
    }

    // Shorter unsafe suits come first, as fewer discards clear them, and each gives up its highest
    // card. Suits of five or more are not examined; if no suit qualifies, the last card in session
    // order goes, at place 1 + CardCount() because places start at 2.
    void Discard() {
        for (int length = 1; length <= 4; ++length)
            for (int suit = 0; suit < 4; ++suit)
                if (Count(suit) == length && !Safe(suit) && At(HighestPlace(suit), kReasonThrowHonour))
                    return;
        At(1 + CardCount(), kReasonThrowHonour);
    }
};

// The index of the smallest entry, ties to the later suit; it is marked as
// taken unless it carries a marker.
int PickShortestSuit(std::array<uint8_t, 4>& table) {
    // Picking changes the table: the chosen suit becomes kLacking, so the next call moves on to
    // another. From {3, 1, 11, 1} the first call answers suit 3 and the second suit 1. A marked
    // suit keeps its marker, which lets the caller see after the call that the suit has come round
    // a second time.
    int best = 0;
    for (int suit = 1; suit < 4; ++suit)
        if (table[suit] <= table[best])
            best = suit;
    if (table[best] != 8 && table[best] != kMarked)
        table[best] = kLacking;
    return best;
}

class NullDefender : public NullPlay {
public:
    explicit NullDefender(SkatAnalysis& record) : NullPlay(record, record.mover, record.publicGone) {
        for (int seat = 0; seat < 3; ++seat)
            if (seat != mover_ && seat != a_.declarer)
                partner_ = seat;
        // Empty suits start as kLacking, since a length of 0 would make them the first pick.
        for (int suit = 0; suit < 4; ++suit)
            table_[suit] = uint8_t(Count(suit) == 0 ? kLacking : Count(suit));
    }

    int Turn() {
        if (a_.working.nullVariant >= kNullOuvert) {
            OuvertDefence();
        } else {
            // In the defender's hand this field serves as a memory of the lead suit, not as a
            // trump. Follow copies nullLeadSuit into it and Lead goes on with that suit only if
            // both agree; 7 stands for no suit.
            if (a_.trickNumber == 1)
                h_.trumpSuit = 7;
            if (mover_ == a_.leader) {
                Lead();
            } else {
                const int ls = SkatSuitOf(LedCard());
                if (Count(ls) == 0)
                    Discard(ls);
                else
                    Follow(ls);
            }
        }
        if (!played_)
            At(2, kReasonLowest);
        return reason_;
    }

private:
    int partner_ = 0;
    std::array<uint8_t, 4> table_{};

    // These are the cards neither gone nor in this hand, so the count covers the declarer and the
    // partner together.
    int Outside(int suit) const { return 8 - GoneOfSuit(suit) - Count(suit); }
    int DeclarerCard() const { return TrickCard(a_.declarer); }
    // A card of suit ls that can still win: another suit's card never does.
    int RankIn(int card, int ls) const { return card != 0 && SkatSuitOf(card) == ls ? Position(card) : 0; }

    bool LeadIn(int suit, int place) {
        // The suit is recorded so that a later defender lead can take it up again.
        a_.nullLeadSuit = uint8_t(suit);
        return At(place, kReasonShortSuit);
    }

    void Lead() {
        // A led 7 loses to any card of its suit, so it can force the declarer to win. It is led
        // when one card is outside and the partner is not known to be void, or when several are
        // outside and the partner is known to be void.
        for (int suit = 0; suit < 4; ++suit) {
            if (Count(suit) == 0 || PositionAt(Begin(suit)) != 1)
                continue;
            const int r = Outside(suit);
            if (((!Void(partner_, suit) && r == 1) || (Void(partner_, suit) && r > 1)) && At(Begin(suit), kReasonLowest))
                return;
        }
        const int m = a_.nullLeadSuit;
        if (m != 7 && m == h_.trumpSuit && m < 4 && Count(m) > 0) {
            const int low = Begin(m);
            const int first = PositionAt(low);
            if (first == 1 || (first == 2 && !GonePosition(m, 1))) {
                // With exactly two cards the higher one goes first and the low one stays for a
                // later round; from any other length the lowest is led.
                const int place = Count(m) == 2 ? low + 1 : low;
                if ((!Void(a_.declarer, m) && GoneOfSuit(m) + Count(m) < 8) || table_[m] == kMarked) {
                    At(place, kReasonShortSuit);
                    return;
                }
                // The suit can't trouble the declarer now, because he is void or no card is
                // outside, so the marker puts it behind the other suits in the search below.
                table_[m] = kMarked;
            } else if (first == 2) {
                At(low, kReasonShortSuit);
                return;
            } else {
                // Looks for a different suit of one or two cards. Suits passed over, the old lead
                // suit among them, are marked and so rank last in the general search that follows.
                // Once a marked suit comes back, no fresh one is left and the loop ends.
                for (int round = 0; round < 8; ++round) {
                    const int suit = PickShortestSuit(table_);
                    if (Count(suit) >= 1 && Count(suit) <= 2 && suit != a_.nullLeadSuit) {
                        if (!Void(a_.declarer, suit) || table_[suit] == kMarked) {
                            LeadIn(suit, Begin(suit));
                            return;
                        }
                        table_[suit] = kMarked;
                        break;
                    }
                    if (table_[suit] == kMarked)
                        break;
                    table_[suit] = kMarked;
                }
            }
        }
        for (int suit = 0; suit < 4; ++suit)
            if (Count(suit) == 0)
                table_[suit] = kLacking;
        // Fresh suits are taken shortest first, and those the declarer is known to lack are marked
        // and passed over. With table {2, 1, 11, 4} and the declarer void in suit 1, that suit is
        // marked and suit 0 is led. If he is void in all three held suits, the marked ones come
        // round again and the later suit wins the tie, so suit 3 is led after all.
        for (int round = 0; round < 12; ++round) {
            const int suit = PickShortestSuit(table_);
            if (Count(suit) == 0)
                break;
            const int low = Begin(suit);
            // The 7 is held back for the second-lowest card while more than two cards are outside.
            const bool second = Count(suit) > 1 && PositionAt(low) == 1 && Outside(suit) > 2;
            if (!Void(a_.declarer, suit) || table_[suit] == kMarked) {
                LeadIn(suit, second ? low + 1 : low);
                return;
            }
            table_[suit] = kMarked;
        }
    }

    void Follow(int ls) {
        h_.trumpSuit = a_.nullLeadSuit;
        if (a_.leader == a_.declarer) {
            if (LastToPlay()) {
                Last(ls);
                return;
            }
            const int dc = DeclarerCard();
            const int low = Begin(ls);
            // The partner still has to play. A lowest card at position 3 or above goes under the
            // declarer's card at once. A 7 or 8 is spent only if the partner is known to be void
            // and can't help; otherwise the highest card goes and the low one is kept. After a
            // lead of 5, a hand of 3, 7 plays the 3, but 2, 7 plays the 7.
            if (Below(CardAt(low), dc)) {
                if (PositionAt(low) >= 3)
                    At(low, kReasonGiveUp);
                else
                    At(Void(NextSeatOfThree(mover_), ls) ? low : HighestPlace(ls), kReasonHighest);
            } else {
                At(HighestPlace(ls), kReasonHighest);
            }
            return;
        }
        if (LastToPlay())
            Last(ls);
        else
            Second(ls);
    }

    void Last(int ls) {
        const int dc = RankIn(DeclarerCard(), ls);
        const int pc = RankIn(TrickCard(partner_), ls);
        // Once the partner's card tops the declarer's, the trick can't fall to the declarer, so
        // the highest card is shed. RankIn gives 0 for a discard, so a declarer who did not follow
        // suit counts as beaten too.
        if (!Void(partner_, ls) && dc <= pc) {
            At(HighestPlace(ls), kReasonHighest);
            return;
        }
        const int low = Begin(ls);
        // If even the lowest card beats the declarer, the highest is thrown, as nothing is lost by
        // it. Against a 5, with the partner's card at 3, a hand of 4, 8 plays the 4 and leaves him
        // the trick, while 6, 8 plays the 8.
        At(PositionAt(low) > dc ? HighestPlace(ls) : low, PositionAt(low) > dc ? kReasonHighest : kReasonLowest);
    }

    // The partner led and the declarer plays last, so topping the lead gives him more room to stay
    // under. The card just above the lead costs almost nothing and is played. A higher card whose
    // lower neighbour is gone is passed over. Otherwise the choice is between that card and the
    // next lower one: with 3 led, a hand of 2, 6 plays the 2, but 1, 6 plays the 6 while fewer
    // than three cards of the suit are gone.
    void Second(int ls) {
        const int lead = Position(TrickCard(partner_));
        for (int place = Begin(ls); place < End(ls); ++place) {
            const int position = PositionAt(place);
            if (position < lead)
                continue;
            if (position == lead + 1) {
                At(place, kReasonHighest);
                return;
            }
            const int below = position == 1 ? 8 : position - 1;
            if (GonePosition(ls, below))
                continue;
            if (place == Begin(ls)) {
                At(place, kReasonHighest);
                return;
            }
            const int w = a_.working.suitCounts[ls];
            const bool ouvert = a_.working.nullVariant >= kNullOuvert;
            const int outside = 8 - GoneOfSuit(ls) - Count(ls) - w;
            if ((ouvert && outside < w && outside < Count(ls)) || (PositionAt(Begin(ls)) == 1 && GoneOfSuit(ls) < 3))
                At(place, kReasonHighest);
            else
                At(place - 1, kReasonLowest);
            return;
        }
        At(HighestPlace(ls), kReasonHighest);
    }

    void Discard(int ls) {
        // The partner reads this bit through Void on later turns, so it is set before the discard
        // is chosen.
        a_.voids[mover_] |= uint8_t(1 << ls);
        for (int round = 0; round < 12; ++round) {
            const int suit = PickShortestSuit(table_);
            if (Count(suit) == 0)
                break;
            const bool wasMarked = table_[suit] == kMarked;
            // On the first pass a suit is spared if the declarer lacks it or if it holds a 7 or 8,
            // the cards that can get under him. A marked suit coming round again is accepted
            // regardless.
            if ((!Void(a_.declarer, suit) || wasMarked) && (wasMarked || PositionAt(Begin(suit)) > 2)) {
                const int top = HighestPlace(suit);
                if (PositionAt(top) <= 2) {
                    // A top card this low can only come from a marked suit. Before giving it up,
                    // the whole hand is searched from the back for a card of position 4 or more.
                    for (int place = 1 + CardCount(); place >= 2; --place)
                        if (PositionAt(place) >= 4) {
                            At(place, kReasonThrowHonour);
                            return;
                        }
                }
                At(top, kReasonThrowHonour);
                return;
            }
            table_[suit] = kMarked;
        }
        At(1 + CardCount(), kReasonThrowHonour);
    }

    // ---- Null ouvert: the declarer's cards are open in W ----

    struct Rating {
        // Below 256 the value is a set of bits that OuvertDefence tests one by one: 194 is 128 +
        // 64 + 2, so it can serve both a lead and a discard. 256 means no use was found, and as
        // bit 1 may be added to it, callers test >= 256.
        int value = 256;
        int place = -1;
    };

    Rating RateSuit(int s) const {
        Rating r;
        const SkatHandRecord& w = a_.working;
        const int nV = Count(s);
        const int nW = w.suitCounts[s];
        if (nV == 0 || nW == 0)
            return r;
        r.place = Begin(s);
        // W's suits lie one after another from place 2, so the lengths of the earlier suits give
        // the start of this one.
        int wBegin = 2;
        for (int t = 0; t < s; ++t)
            wBegin += w.suitCounts[t];
        auto wCard = [&](int i) { return i < nW ? Position(w.places[wBegin + i]) : 99; };
        const int o = 8 - GoneOfSuit(s) - nW - nV;
        int u = 0;
        int cover = 0;
        int firstFree = 0;
        int position = 1;
        // u counts the declarer's lowest cards that are covered: each card of his adds one cover
        // and each live card of another hand uses one up. With W at 1, 4, 5 and nothing gone, 1
        // gives cover, 2 takes it and 3 finds none, so u is 1 and his 4 is the first weak card.
        for (; position <= 8 && u < nW; ++position) {
            if (wCard(u) == position) {
                ++u;
                ++cover;
            } else if (!GonePosition(s, position)) {
                if (cover == 0) {
                    firstFree = position;
                    break;
                }
                --cover;
            }
        }
        const bool f = u == 0 && firstFree == PositionAt(Begin(s));
        // Counts the live cards below the declarer's first uncovered card, whoever holds them; in
        // the example above these are 1, 2 and 3.
        int m = 0;
        for (int p = 1; p < wCard(u) && p <= 8; ++p)
            m += GonePosition(s, p) ? 0 : 1;
        // The outside cards below W's card at an offset from its lowest.
        auto outsideBelow = [&](int offset) {
            int wi = 0;
            int vi = 0;
            int k = 0;
            const int limit = wCard(std::min(offset, nW - 1));
            for (int p : {1, 2, 3, 4, 5, 6, 7, 8}) {
                if (GonePosition(s, p))
                    continue;
                // The indexes advance in step with p, which relies on both hands being sorted
                // upwards.
                if (wi < nW && wCard(wi) == p)
                    ++wi;
                else if (vi < nV && PositionAt(Begin(s) + vi) == p)
                    ++vi;
                else if (p < limit && k < o)
                    ++k;
            }
            return k;
        };
        bool markRisk = true;
        const bool leaderAfterDeclarer = a_.leader == NextSeatOfThree(a_.declarer);
        if (nW <= u) {
            r.value = 256;
        } else if (nV <= u) {
            const int k = outsideBelow(u);
            if (o <= u) {
                r.value = 256;
            } else if (!leaderAfterDeclarer && nV < o && u <= k && nV <= m - u - k) {
                // Here k is counted below the same weak card as m, so m - u - k is the number of
                // this defender's cards beneath it.
                r.value = 64;
                r.place = HighestPlace(s);
                markRisk = false;
            } else {
                r.value = nV < 3 ? 16 : 34;
                r.place = HighestPlace(s);
            }
        } else {
            const int t = std::min(nV, nW) - 1;
            const int k = outsideBelow(t);
            if (wCard(t) <= PositionAt(Begin(s) + t) && !f) {
                if (u == 0 && nV < nW && nV < o) {
                    r.value = 194;
                } else {
                    if (nV < 3)
                        r.value = 18;
                    else if (leaderAfterDeclarer && o < nW && k == o && k <= m - u - k)
                        r.value = 2;
                    else
                        r.value = 34;
                    r.place = HighestPlace(s);
                }
            } else if (o > 0 && !Void(partner_, s)) {
                int first = 0;
                for (int p = 1; p <= 8 && first == 0; ++p) {
                    const bool inW = [&] {
                        for (int i = 0; i < nW; ++i)
                            if (wCard(i) == p)
                                return true;
                        return false;
                    }();
                    const bool inV = [&] {
                        for (int i = 0; i < nV; ++i)
                            if (PositionAt(Begin(s) + i) == p)
                                return true;
                        return false;
                    }();
                    if (!GonePosition(s, p) && !inW && !inV)
                        first = p;
                }
                auto fourOrTwelve = [&] {
                    // 12 adds bit 8, a lead, to bit 4. It is given to a single outside card at
                    // position 5 or above, or to two outside cards whose lowest is at 6 or above;
                    // a lower outside card gives plain 4.
                    if (o < 3 && first - 1 >= 5)
                        return 12;
                    return o != 1 || first - 1 < 4 ? 4 : 12;
                };
                if (f) {
                    if (o < nW && o < nV) {
                        r.value = 66;
                        r.place = HighestPlace(s);
                    } else {
                        r.value = fourOrTwelve();
                    }
                } else if (u < k || k == o) {
                    r.value = 66;
                } else if (NextSeatOfThree(mover_) != a_.declarer || k < 1) {
                    r.value = fourOrTwelve();
                } else {
                    r.value = 64;
                }
            } else {
                r.value = 64;
            }
        }
        if (markRisk && (o < std::min(nW, nV) || Void(partner_, s)))
            r.value |= 1;
        return r;
    }

    void OuvertDefence() {
        std::array<Rating, 4> ratings;
        for (int s = 0; s < 4; ++s)
            ratings[s] = RateSuit(s);
        const bool leading = mover_ == a_.leader;
        int z = -1;
        // The last matching suit wins. When leading, a suit the declarer no longer holds is left
        // out.
        for (int s = 0; s < 4; ++s)
            if (ratings[s].value >= 256 && Count(s) > 0 && (a_.working.suitCounts[s] > 0 || !leading))
                z = s;
        auto zCard = [&](int fallback) { return z >= 0 ? Begin(z) : fallback; };
        auto first = [&](int bit) {
            for (int s = 0; s < 4; ++s)
                if ((ratings[s].value & bit) != 0 && ratings[s].place >= 0)
                    return s;
            return -1;
        };
        if (leading) {
            const int m = a_.nullLeadSuit;
            // A suit already under attack is continued while its rating still has bit 64. The test
            // for less than 4 also keeps a value of 7 from indexing the ratings.
            if (m < 4 && (ratings[m].value & 64) != 0 && ratings[m].place >= 0) {
                At(ratings[m].place, kReasonShortSuit);
                return;
            }
            if (const int s = first(64); s >= 0) {
                LeadIn(s, ratings[s].place);
            } else if (const int s2 = first(2); s2 >= 0) {
                a_.nullLeadSuit = uint8_t(s2);
                At(zCard(2), kReasonShortSuit);
            } else if (first(4) >= 0 && first(1) >= 0) {
                At(Begin(first(1)), kReasonLowest);
            } else if (const int s8 = first(8); s8 >= 0) {
                At(ratings[s8].place, kReasonShortSuit);
            } else {
                At(zCard(2), kReasonLowest);
            }
            return;
        }
        const int ls = SkatSuitOf(LedCard());
        if (Count(ls) > 0) {
            if (a_.leader == partner_) {
                LastToPlay() ? Last(ls) : Second(ls);
            } else if (LastToPlay()) {
                // Last and Second are shared with the closed game; only a declarer's lead with the
                // partner still to play is decided by the rating.
                Last(ls);
            } else if (ratings[ls].place < 0) {
                At(Begin(ls), kReasonLowest);
            } else if (ratings[ls].value >= 256 || (ratings[ls].value & 64) != 0) {
                At(HighestPlace(ls), kReasonHighest);
            } else {
                At(ratings[ls].place, kReasonPoints);
            }
            return;
        }
        a_.voids[mover_] |= uint8_t(1 << ls);
        // Bit 16 is given only to suits of fewer than three cards and bit 32 to longer ones, so
        // short suits are cleared first.
        for (int bit : {16, 32}) {
            if (const int s = first(bit); s >= 0) {
                At(ratings[s].place, kReasonThrowHonour);
                return;
            }
        }
        if (const int s = first(128); s >= 0) {
            At(ratings[s].place, kReasonThrowHonour);
            return;
        }
        At(zCard(2), kReasonThrowHonour);
    }
};

}  // namespace

int PlayNullAsDeclarer(SkatAnalysis& a) {
    PrepareHand(a.working, a.working.trumpSuit);
    return NullDeclarer(a).Turn();
}

int PlayNullAsDefender(SkatAnalysis& a) {
    // Both hands must be prepared before the object is built, because its constructor already
    // reads the suit counts.
    PrepareHand(a.mover, a.mover.trumpSuit);
    PrepareHand(a.working, a.working.trumpSuit);  // the open hand of null ouvert is read
    return NullDefender(a).Turn();
}
