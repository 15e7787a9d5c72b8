/*
 * Chooses and plays the declarer's card in a suit game or a grand. The two entry points at the end
 * sort and count the working hand, then let a DeclarerPlay take one turn and return its reason
 * code. A lead weighs the declarer's trumps against those outstanding before turning to side
 * suits; a follow splits into trump led, led suit held, and led suit missing. Cards are addressed
 * by place, so the ascending order matters: within a suit, the place after a card holds the next
 * higher one held. The two master counts outside the class judge by the public table, while
 * DeclarerPlay is given the declarer's own.
 */
#include "skat/skat_analysis_play.h"

#include <algorithm>
#include <bit>

#include "skat/skat_analysis.h"
#include "skat/skat_analysis_play_support.h"
#include "skat/skat_cards.h"

namespace skat_play {

int TrickPointsSoFar(const SkatAnalysis& a) {
    int points = 0;
    // The mover's own entry is left out, so the sum covers just what the other two seats laid.
    for (int seat = 0; seat < kSkatSeats; ++seat)
        if (seat != a.seatToMove)
            points += AnalysisCardPoints(a.trick[seat]);
    return points;
}

// Sorts first, then rebuilds the masks, then marks the honours, because the recount wipes bit 4.
// The hand's own trumpSuit is swapped out only while MarkTrumpHonours reads it; trumpCount is not
// renewed.
void PrepareHand(SkatHandRecord& hand, int trumpSuit) {
    SortHand(hand);
    CountAcesAndTens(hand);
    CountJacks(hand);
    const int kept = hand.trumpSuit;
    hand.trumpSuit = uint8_t(trumpSuit);
    MarkTrumpHonours(hand);
    hand.trumpSuit = uint8_t(kept);
}

}  // namespace skat_play

// Goes down from suit 3, passing over jacks already out of play and stopping at the first one that
// is still in play elsewhere. With jack 3 gone and jacks 2 and 0 held, jack 2 counts, jack 1 ends
// the loop and the result is 1.
int CountMasterJacks(const SkatHandRecord& hand, const SkatAnalysis& a) {
    int k = 0;
    for (int suit = 3; suit >= 0; --suit) {
        if ((a.publicGone[0] & (1 << suit)) != 0)
            continue;
        if ((hand.jackMask & (1 << suit)) == 0)
            break;
        ++k;
    }
    return k;
}

// Counts the unbroken run of top cards held in a suit; rank receives the highest card that is
// neither held nor publicly gone. Ace and king held with the ten still out give 1 and rank at the
// ten; once the ten is gone they give 2 and rank 0. Rank also stays 0 when no card of the suit is
// held, as the loop then never starts.
int CountMastersOfSuit(const SkatHandRecord& hand, const SkatAnalysis& a, int suit, int& rank) {
    rank = 0;
    if (suit < 0 || suit > 3)
        return 0;
    int held = 0;
    for (int place = 2; place < 12; ++place)
        if (hand.places[place] != 0 && SkatSuitOf(hand.places[place]) == suit && !IsAnalysisJack(hand.places[place]))
            ++held;
    int k = 0;
    for (int position = kAnalysisAce; position >= 1 && k < held; --position) {
        // A card in places 0 or 1 does not count as held; unless publicly gone, it ends the run
        // like an opponent's card.
        if (FindCard(hand, suit * 8 + position) >= 2)
            ++k;
        else if ((a.publicGone[position] & (1 << suit)) == 0) {
            rank = position;
            break;
        }
    }
    return k;
}

namespace {

using namespace skat_play;

// ---- The declarer of a suit game or a grand (hand W, its own view) ----

class DeclarerPlay : public Player {
public:
    DeclarerPlay(SkatAnalysis& record, bool suitGame)
        : Player(record, record.working, record.declarerGone, record.declarerJacksGone, suitGame) {}

    int Turn() {
        if (mover_ != a_.leader)
            FollowAsDeclarer();
        else if (suitGame_)
            SuitLead();
        else
            GrandLead();
        // The last resort when the chosen branch laid no card: the first place behind the two skat
        // places.
        if (!played_)
            At(2, kReasonLowest);
        return reason_;
    }

private:
    int next_ = NextSeatOfThree(a_.declarer);
    int secondNext_ = NextSeatOfThree(NextSeatOfThree(a_.declarer));
    bool Schwarz() const { return h_.flags >= 32; }
    // When the seat after the declarer leads, the other opponent plays second and the declarer
    // third.
    bool LastToPlay() const { return a_.leader == next_; }
    bool VoidInTrumps(int seat) const { return (a_.voids[seat] & (1 << trump_)) != 0; }
    bool OpponentVoidInTrumps() const { return VoidInTrumps(next_) || VoidInTrumps(secondNext_); }
    // Meaningful only when the declarer plays last; as second player this entry is the declarer's
    // own.
    int SecondCard() const { return a_.trick[NextSeatOfThree(a_.leader)]; }

    // Trumps gone, mine and outstanding; in a grand the four jacks are the trumps.
    int TrumpsGone() const {
        return suitGame_ ? jacksGone_ + GonePlainOfSuit(trump_) : jacksGone_;
    }
    int MyTrumps() const { return Jacks() + (suitGame_ ? Plain(trump_) : 0); }
    // A suit game has eleven trumps, the four jacks and seven cards of the suit: with three gone
    // and five held, three are outstanding.
    int Outstanding() const { return (suitGame_ ? 11 : 4) - TrumpsGone() - MyTrumps(); }
    bool HasTrump() const { return MyTrumps() > 0; }

    // The masters at the top of the trumps: the jacks from clubs down, then
    // the top trump-suit card; flag 1 when the jacks did not end the count.
    int CountTrumpMasters(int& flag) const {
        int k = 0;
        flag = 0;
        for (int suit = 3; suit >= 0; --suit) {
            if (Gone(suit, kAnalysisJack))
                continue;
            if (!HoldsJack(suit))
                return k;
            ++k;
        }
        flag = 1;
        if (Plain(trump_) == 0)
            return k;
        for (int rank = kAnalysisAce; rank >= 1; --rank) {
            if (Gone(trump_, rank))
                continue;
            // Reached at the highest trump-suit rank still in play. It counts if held, and the
            // search ends either way, so the suit adds one at most: jacks 3 and 2 held, the other
            // two gone, and the top remaining trump held give 3.
            if (RankOf(TopPlainPlace(trump_)) == rank)
                ++k;
            break;
        }
        return k;
    }

    bool HighJackOrTopTrump() {
        if (Jacks() > 0)
            return PlayJack(true, kReasonHighTrump);
        return At(TopPlainPlace(trump_), kReasonTrumpLead);
    }

    void SuitLead() {
        const int outstanding = Outstanding();
        const int mine = MyTrumps();
        // The opponents have no trumps left to draw, so the master count is not needed.
        if (outstanding <= 0) {
            LeadTrumpOrSideSuit(outstanding, mine);
            return;
        }
        int flag = 0;
        const int k = CountTrumpMasters(flag);
        ChooseTrumpLead(k, outstanding, mine, TopPlainPlace(trump_), flag);
    }

    // Decides between a high trump, a low jack, a trump-suit card and a side suit. The lambdas
    // fall back to the side suit when their trump cannot be played, so a refused card still leads
    // somewhere.
    void ChooseTrumpLead(int k, int outstanding, int mine, int top, int flag) {
        const int jacks = Jacks();
        const int topRank = RankOf(top);  // 0 without a trump-suit card
        const bool topHonour = topRank >= kAnalysisTen;
        auto side = [&] { LeadTrumpOrSideSuit(outstanding, mine); };
        auto lowJack = [&] {
            if (!PlayJack(false, kReasonSmallTrump))
                side();
        };
        auto high = [&] {
            if (!HighJackOrTopTrump())
                side();
        };
        auto onlyJacksRule = [&] {
            // Among pairs of jacks, only suit 0's with suit 1's (mask 3) or suit 2's (mask 5) stay
            // below 6; those pairs lead a side suit. Any three jacks reach at least 7.
            if (JackMask() < 6 || jacks < 2)
                side();
            else
                lowJack();
        };
        // While neither opponent has shown a void in trumps, one lead can draw two of them, so k
        // masters cover 2 * k: two masters are enough for four outstanding.
        if (!OpponentVoidInTrumps()) {
            if (outstanding <= 2 * k) {
                high();
            } else if (jacks < 2 || jacksGone_ + jacks < 3) {
                if (mine == jacks || top < 0)
                    onlyJacksRule();
                else if (!topHonour)
                    (mine <= outstanding && mine < 3) ? side() : void(At(top, kReasonTrumpLead));
                else
                    jacks < 2 ? side() : lowJack();
            } else {
                lowJack();
            }
            return;
        }
        // With one opponent out of trumps, a lead draws at most one, so masters and trumps held
        // are compared with the outstanding ones directly.
        if (mine < outstanding) {
            side();
        } else if (k >= outstanding) {
            high();
        } else if (k > 0) {
            // Masters alone do not suffice here, but a surplus of at least two trumps does:
            // against three outstanding, five trumps lead high, while four go on to the next test.
            if (outstanding + 1 < mine)
                high();
            else if ((mine != jacks && topHonour) || k + 1 < outstanding)
                side();
            else
                high();
        } else if (jacks >= 2 && jacksGone_ + jacks > 2) {
            lowJack();
        } else if (mine == jacks || top < 0) {
            onlyJacksRule();
        } else if (topHonour) {
            jacks < 2 ? side() : lowJack();
        } else if (mine <= outstanding && mine < 3) {
            side();
        } else if (mine - jacks < 2 || flag == 0 || top == LowestPlace(trump_)) {
            At(top, kReasonTrumpLead);
        } else {
            // No master and flag 1 mean that all jacks are gone and a higher trump is out. The
            // next lower trump is led and the top one kept; at least two trump-suit cards are held
            // here, so top - 1 is still a trump.
            At(top - 1, kReasonTrumpLead);
        }
    }

    void LeadTrumpOrSideSuit(int outstanding, int mine) {
        // LeadSideSuit reckons 11 - trickNumber cards left, so a sum of 10 means all but one of
        // them are trumps: in trick 7, four cards are left and three are trumps. A trump is then
        // led and the odd card kept for the end.
        if (a_.trickNumber + mine == 10 && outstanding <= 0 && mine != 0)
            PlayLowTrump();
        else
            LeadSideSuit();
    }

    void GrandLead() {
        const int jacks = Jacks();
        const int out = 4 - jacks - jacksGone_;
        if (out <= 0) {
            if (a_.trickNumber + jacks == 10 && jacks > 0)
                PlayJack(false, kReasonSmallTrump);
            else
                LeadSideSuit();
            return;
        }
        if (jacks > out) {
            PlayJack(true, kReasonHighTrump);
            return;
        }
        if (jacks == out) {
            int highestInPlay = -1;
            for (int suit = 3; suit >= 0 && highestInPlay < 0; --suit)
                if (!Gone(suit, kAnalysisJack))
                    highestInPlay = suit;
            // With equal numbers the jacks are led only from the top, or with jacks 2 and 1
            // against 3 and 0: jack 3 can take the first, after which the second beats jack 0.
            if ((highestInPlay >= 0 && HoldsJack(highestInPlay)) || (out == 2 && (JackMask() & 6) == 6))
                PlayJack(true, kReasonHighTrump);
            else
                LeadSideSuit();
            return;
        }
        // Read from the public table on purpose of the test: jack 2 counts as the top jack only
        // after jack 3 has gone there, not when just the declarer's own table has it.
        const bool clubJackPlayedOpenly = (a_.publicGone[0] & 8) != 0;
        if (out == 2 && Aces() >= 3 && (HoldsJack(3) || (HoldsJack(2) && clubJackPlayedOpenly)))
            PlayJack(true, kReasonHighTrump);
        else
            LeadSideSuit();
    }

    bool SideSuit(int suit) const { return suit != trump_ && Plain(suit) > 0; }
    bool TopIsWinnerRank(int suit) const {
        const int top = RankOf(TopPlainPlace(suit));
        return top == kAnalysisAce || (top == kAnalysisTen && Gone(suit, kAnalysisAce));
    }

    // Tries its rules from strongest to weakest and stops at the first card played: sure winners,
    // then in a grand a low card of a long suit, jacks when nothing else is left, a low side card,
    // and finally trumps. Moving a rule changes which card wins out.
    void LeadSideSuit() {
        // Every three cards gone count as one more held, in whole numbers: three held with three
        // gone make 4 and pass, while three held with two gone make 3 and do not.
        auto longInGrand = [&](int suit) { return GonePlainOfSuit(suit) / 3 + Plain(suit) > 3; };
        if (!suitGame_)
            for (int suit = 0; suit < 4; ++suit)
                if (Plain(suit) > 0 && longInGrand(suit) && TopIsWinnerRank(suit))
                    if (At(TopPlainPlace(suit), kReasonSureWinner))
                        return;
        for (int suit = 0; suit < 4; ++suit)
            if (SideSuit(suit) && TopIsWinnerRank(suit) && At(TopPlainPlace(suit), kReasonSureWinner))
                return;
        for (int suit = 0; suit < 4; ++suit)
            if (SideSuit(suit) && IsMaster(TopPlainPlace(suit)) && At(TopPlainPlace(suit), kReasonSureWinner))
                return;
        if (!suitGame_)
            for (int suit = 0; suit < 4; ++suit)
                if (Plain(suit) > 0 && longInGrand(suit)) {
                    // A suit has seven cards besides its jack, so a sum below 6 leaves at least
                    // two with the others: four held and one gone lead the second lowest. Holding
                    // more than one keeps that place inside the suit.
                    const bool second = GonePlainOfSuit(suit) + Plain(suit) < 6 && Plain(suit) > 1;
                    if (At(LowestPlace(suit) + (second ? 1 : 0), kReasonPoints))
                        return;
                }
        if (11 - a_.trickNumber == Jacks() && Jacks() > 0 && PlayJack(true, kReasonHighTrump))
            return;
        // A suit whose ace is gone goes first; otherwise the last side suit found is used.
        int lastSide = -1;
        for (int suit = 0; suit < 4; ++suit) {
            if (!SideSuit(suit))
                continue;
            lastSide = suit;
            if (Gone(suit, kAnalysisAce) && At(LowestPlace(suit), kReasonLowest))
                return;
        }
        if (lastSide >= 0 && At(LowestPlace(lastSide), kReasonLowest))
            return;
        // Only trumps left.
        const int low = suitGame_ ? LowestPlace(trump_) : -1;
        // A ten or ace of trumps is not led while a jack can go instead.
        if (low >= 0 && !IsAnalysisJack(CardAt(low)) && (RankOf(low) < kAnalysisTen || Jacks() == 0)) {
            At(low, kReasonSmallTrump);
            return;
        }
        if (Jacks() > 0)
            PlayJack(low >= 0 && IsAnalysisJack(CardAt(low)) ? false : true, kReasonHighTrump);
    }

    void FollowAsDeclarer() {
        const int lc = a_.trick[a_.leader];
        const int ls = SkatSuitOf(lc);
        if (IsAnalysisJack(lc)) {
            if (!HasTrump()) {
                a_.voids[mover_] |= uint8_t(1 << trump_);
                PlayWhenNotFollowing();
            } else {
                FollowTrumpLead();
            }
            return;
        }
        if (Plain(ls) == 0) {
            // Jacks belong to the trump suit, so the declarer is void in it only when both its
            // plain cards and the jacks are missing.
            if (ls == trump_ && Jacks() > 0) {
                FollowTrumpLead();
            } else {
                a_.voids[mover_] |= uint8_t(1 << ls);
                PlayWhenNotFollowing();
            }
            return;
        }
        if (ls != trump_)
            FollowLedSuit(lc, ls);
        else
            FollowTrumpLead();
    }

    void PlayTopIfAbove(int suit, int card) {
        const int top = TopPlainPlace(suit);
        if (RankOf(top) >= LowBits(card))
            At(top, kReasonTake);
        else
            At(LowestPlace(suit), kReasonLowest);
    }
    // Codes rise with rank inside a suit, so the larger code is the card to beat. Both cards must
    // be of that suit.
    void PlayTopAboveBoth(int x, int y, int suit) { PlayTopIfAbove(suit, std::max(x, y)); }

    void FollowLedSuit(int lc, int ls) {
        if (!LastToPlay()) {
            // As second player the top card goes in only if every higher rank is gone: on a led
            // king, the ten is played when the ace is gone, else the lowest card.
            for (int rank = kAnalysisAce; rank > LowBits(lc); --rank) {
                if (RankOf(TopPlainPlace(ls)) == rank) {
                    At(TopPlainPlace(ls), kReasonSureWinner);
                    return;
                }
                if (!Gone(ls, rank))
                    break;
            }
            At(LowestPlace(ls), kReasonLowest);
            return;
        }
        const int c2 = SecondCard();
        if (IsTrump(c2)) {
            At(LowestPlace(ls), kReasonGiveUp);
            return;
        }
        if (SkatSuitOf(c2) != ls) {
            PlayTopIfAbove(ls, lc);
            return;
        }
        int e = 0;
        if (suitGame_) {
            // Here e counts all trumps in play, the declarer's included, whereas in a grand it
            // counts only the others' jacks. With three gone, e is 8; holding four is no majority,
            // so the trick is taken now if possible.
            e = 11 - TrumpsGone();
            if (2 * MyTrumps() <= e) {
                PlayTopAboveBoth(lc, c2, ls);
                return;
            }
        } else {
            e = 4 - jacksGone_ - Jacks();
            if (e > 0 && Jacks() <= e) {
                PlayTopAboveBoth(lc, c2, ls);
                return;
            }
        }
        const int x = Plain(ls);
        if (4 - x < e) {
            PlayTopAboveBoth(lc, c2, ls);
            return;
        }
        if (x == 1) {
            At(LowestPlace(ls), kReasonPoints);
            return;
        }
        // Holding back is considered only with the ace in hand and the ten still out; otherwise
        // the top card simply takes if it can.
        if (!Holds(ls, kAnalysisAce) || Holds(ls, kAnalysisTen) || Gone(ls, kAnalysisTen)) {
            PlayTopAboveBoth(lc, c2, ls);
            return;
        }
        const int p = TrickPointsSoFar(a_) + a_.points[0];
        const int lowest = LowestPlace(ls);
        // The declarer needs 61 points. From 50 to 60 the ace's 11 points reach that, as 50 + 11 =
        // 61, so the trick is taken. Outside that range the ace waits for the ten.
        if (Schwarz() || p > 60 || p < 50) {
            // Two or more cards of the suit are held here, so the place after the lowest is still
            // in it.
            const bool second = c2 >= CardAt(lowest) && LowBits(c2) >= kAnalysisKing;
            At(lowest + (second ? 1 : 0), kReasonGiveUp);
        } else if (CardAt(TopPlainPlace(ls)) >= c2) {
            At(TopPlainPlace(ls), kReasonTake);
        } else {
            At(lowest, kReasonLowest);
        }
    }

    // Whether trump a beats trump b.
    bool TrumpAbove(int x, int y) const {
        if (IsAnalysisJack(x) != IsAnalysisJack(y))
            return IsAnalysisJack(x);
        // Between two jacks the higher suit has the larger code, between two trump-suit cards the
        // higher rank.
        return x > y;
    }

    void FollowTrumpLead() {
        const int lc = a_.trick[a_.leader];
        if (LastToPlay()) {
            int best = lc;
            const int c2 = SecondCard();
            if (IsTrump(c2) && TrumpAbove(c2, lc))
                best = c2;
            if (!OvertakeTrump(best))
                PlayLowTrump();
            return;
        }
        // An ace or ten of trumps led is worth a jack, which beats it whatever its suit.
        if (!IsAnalysisJack(lc) && LowBits(lc) >= kAnalysisTen) {
            if (Jacks() > 0) {
                PlayJack(true, kReasonHighTrump);
                return;
            }
            if (jacksGone_ == 4) {
                const int top = TopPlainPlace(trump_);
                if (top >= 0 && IsMaster(top))
                    At(top, kReasonSureWinner);
                else
                    PlayLowTrump();
                return;
            }
        }
        // As second player, next_ still has to play. If it has no trumps, it cannot beat the
        // declarer's overtaking card.
        if (VoidInTrumps(next_) && OvertakeTrump(lc))
            return;
        PlayLowTrump();
    }

    bool OvertakeTrump(int card) {
        if (IsAnalysisJack(card)) {
            // The led jack is not in the mask, so a larger mask must contain a higher jack:
            // against jack 1, whose bit is 2, mask 1 fails and mask 5 wins with jack 2.
            if (JackMask() > (1 << SkatSuitOf(card)))
                return PlayJack(true, kReasonTake);
            return false;
        }
        // A higher trump-suit card is tried before a jack, and then the lowest jack is enough.
        const int top = suitGame_ ? TopPlainPlace(trump_) : -1;
        if (top >= 0 && CardAt(top) > card)
            return At(top, kReasonTake);
        if (Jacks() > 0)
            return PlayJack(false, kReasonTake);
        return false;
    }

    void PlayLowTrump() {
        if (!suitGame_ || Plain(trump_) == 0) {
            // PlayWhenNotFollowing can come back here, so depth_ limits the calls between the two;
            // without it a hand without a playable trump could recurse without end.
            if (!PlayJack(false, kReasonSmallTrump) && depth_++ < 2)
                PlayWhenNotFollowing();
            return;
        }
        const int t = LowestPlace(trump_);
        // The lowest trump-suit card goes, unless it is a queen or better and a jack can be
        // spared: when following, with no trumps outstanding and at least two held. The jack costs
        // 2 points, less than any of those cards.
        if (RankOf(t) < kAnalysisQueen || Jacks() == 0 || mover_ == a_.leader || Outstanding() > 0 || MyTrumps() < 2)
            At(t, kReasonSmallTrump);
        else
            PlayJack(false, kReasonSmallTrump);
    }

    // Plays the top card of the trump suit, not a jack; jacks are used only when that suit is
    // empty or the game is a grand.
    void PlayHighTrump() {
        if (!suitGame_ || Plain(trump_) == 0) {
            if (!PlayJack(false, kReasonSmallTrump) && depth_++ < 2)
                PlayWhenNotFollowing();
            return;
        }
        At(TopPlainPlace(trump_), kReasonHighTrump);
    }

    void DrawTrumpsIfStrong() {
        if (!suitGame_ || Plain(trump_) == 0) {
            PlayLowTrump();
            return;
        }
        // k counts the unbroken run of masters, first jacks, then trump-suit cards. The second
        // loop steps place down together with rank, so place ends just below the run; if a jack
        // breaks it, place stays on the top trump-suit card.
        int k = 0;
        bool jacksRun = true;
        for (int suit = 3; suit >= 0; --suit) {
            if (Gone(suit, kAnalysisJack))
                continue;
            if (!HoldsJack(suit)) {
                jacksRun = false;
                break;
            }
            ++k;
        }
        int place = TopPlainPlace(trump_);
        if (jacksRun) {
            for (int rank = kAnalysisAce; rank >= 1 && place >= 2; --rank) {
                if (Gone(trump_, rank))
                    continue;
                if (SkatSuitOf(CardAt(place)) != trump_ || RankOf(place) != rank)
                    break;
                ++k;
                --place;
            }
        }
        const int c = place >= 2 && CardAt(place) != 0 ? place : 2;
        const int outstanding = Outstanding();
        // A lead can draw two trumps while neither opponent is void and more than two are out:
        // with five outstanding, k = 2 gives 4 < 5 and plays the card at c, while k = 3 gives 6
        // and plays a low trump.
        const bool test = !OpponentVoidInTrumps() && outstanding > 2 ? 2 * k < outstanding : k < outstanding;
        if (test)
            At(c, kReasonPoints);
        else
            PlayLowTrump();
    }

    // Used as second player without the led suit. False means that no card was laid and the caller
    // must go on to find one.
    bool RuffOrPass() {
        if (!HasTrump())
            return false;
        if (Schwarz()) {
            PlayLowTrump();
            return true;
        }
        const int lc = a_.trick[a_.leader];
        const int ls = SkatSuitOf(lc);
        const bool nextVoidTrumps = VoidInTrumps(next_);
        const int outstanding = Outstanding();
        if (LowBits(lc) < kAnalysisTen) {
            // The ace or ten of the led suit is still out and could fall from the next seat, so a
            // cheap lead can yet become a rich trick.
            if (!Gone(ls, kAnalysisAce) || !Gone(ls, kAnalysisTen)) {
                if (!nextVoidTrumps || outstanding <= 0) {
                    PlayHighTrump();
                    return true;
                }
            } else if (!nextVoidTrumps && GoneOfSuit(ls) < 6 && outstanding > 0) {
                return false;
            }
            if (suitGame_ && Plain(trump_) > 0) {
                if (nextVoidTrumps || outstanding <= 0) {
                    DrawTrumpsIfStrong();
                } else {
                    const int low = LowestPlace(trump_);
                    if (RankOf(low) >= kAnalysisTen && Jacks() > 0)
                        PlayJack(false, kReasonSmallTrump);
                    else
                        At(low, kReasonSmallTrump);
                }
                return true;
            }
            return PlayJack(false, kReasonSmallTrump);
        }
        if (!suitGame_)
            return PlayJack(false, kReasonTake);
        // The next seat has not shown a void in the led suit and fewer than six of its cards are
        // gone, so it may well have to follow; a trump-suit card with points can go in.
        if ((a_.voids[next_] & (1 << ls)) == 0 && GoneOfSuit(ls) < 6)
            PlayHighTrump();
        else if (Jacks() == 0 || !nextVoidTrumps)
            DrawTrumpsIfStrong();
        else
            PlayJack(true, kReasonHighTrump);
        return true;
    }

    void PlayWhenNotFollowing() {
        const bool last = LastToPlay();
        if (!last && RuffOrPass())
            return;
        const int p = TrickPointsSoFar(a_);
        // Remembers that the second player's trump could not be beaten, so the steps below do not
        // waste a trump under it.
        bool overtakeFailed = false;
        if (last) {
            const int c2 = SecondCard();
            if (IsTrump(c2) && (p > 9 || Schwarz())) {
                if (OvertakeTrump(c2))
                    return;
                overtakeFailed = true;
            } else if (!IsTrump(c2) && Schwarz() && HasTrump()) {
                PlayLowTrump();
                return;
            }
        }
        if (p >= 7 && !overtakeFailed && HasTrump()) {
            DrawTrumpsIfStrong();
            return;
        }
        if (ThrowSideCard())
            return;
        if (last && HasTrump() && !overtakeFailed) {
            DrawTrumpsIfStrong();
            return;
        }
        for (int suit = 0; suit < 4; ++suit) {
            if (!SideSuit(suit))
                continue;
            const int low = LowestPlace(suit);
            if (RankOf(low) < kAnalysisTen && At(low, kReasonThrowLow))
                return;
        }
        if (HasTrump() && !overtakeFailed) {
            PlayLowTrump();
            return;
        }
        // Goes rank by rank over all suits, so the lowest rank held is thrown first; tens and aces
        // are left to the final fallback.
        for (int rank : {1, 2, 3, kAnalysisQueen, kAnalysisKing})
            if (PlayRankIfHeld(rank))
                return;
        At(2, kReasonThrowLow);
    }

    bool ThrowSideCard() {
        // Throwing a lone low card leaves the declarer void, able to trump the suit's outstanding
        // ace or ten later.
        for (int suit = 0; suit < 4; ++suit) {
            if (!SideSuit(suit) || Plain(suit) != 1)
                continue;
            const int low = LowestPlace(suit);
            if (RankOf(low) < kAnalysisTen && (!Gone(suit, kAnalysisAce) || !Gone(suit, kAnalysisTen)))
                return At(low, kReasonThrowLow);
        }
        for (int suit = 0; suit < 4; ++suit) {
            if (!SideSuit(suit) || Plain(suit) != 2)
                continue;
            const int low = LowestPlace(suit);
            // With exactly two cards, low + 1 is the top one: a card below the king goes and the
            // ace stays alone.
            if (RankOf(low + 1) == kAnalysisAce && RankOf(low) < kAnalysisKing)
                return At(low, kReasonThrowLow);
        }
        for (int suit = 0; suit < 4; ++suit) {
            if (!SideSuit(suit) || Plain(suit) < 3)
                continue;
            const int low = LowestPlace(suit);
            if (!Gone(suit, kAnalysisAce) && RankOf(low + 1) < kAnalysisKing)
                return At(low, kReasonThrowLow);
        }
        return false;
    }

    bool PlayRankIfHeld(int rank) {
        // The sort puts empty places last, so the first one ends the hand.
        for (int place = 2; place < 12 && CardAt(place) != 0; ++place)
            if (!IsAnalysisJack(CardAt(place)) && RankOf(place) == rank)
                return At(place, kReasonThrowLow);
        return false;
    }

    int depth_ = 0;
};

}  // namespace

int PlaySuitGameAsDeclarer(SkatAnalysis& a) {
    // Sorting and counting must come before the turn, which picks cards by place. The trump suit
    // must already be set in the working hand.
    PrepareHand(a.working, a.working.trumpSuit);
    return DeclarerPlay(a, true).Turn();
}

int PlayGrandAsDeclarer(SkatAnalysis& a) {
    // PrepareHand puts back whatever trump suit it finds, so the grand's value has to be stored
    // here; RecordVoids reads it from the working hand too.
    a.working.trumpSuit = kGrandTrumpSuit;
    PrepareHand(a.working, kGrandTrumpSuit);
    return DeclarerPlay(a, false).Turn();
}
