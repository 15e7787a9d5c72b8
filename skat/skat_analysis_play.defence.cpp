// The defenders of a suit game or a grand (hand V, the public view): the
// turn, the leads and the follows, trumping and discarding.

#include "skat/skat_analysis_play.h"
#include "skat/skat_analysis_play_support.h"

namespace {

using namespace skat_play;

// Chooses one card for the defender whose turn it is and returns the reason code for it. Turn
// sends a leader to Lead and a follower to FollowAsDefender, which separates following in trumps,
// following a side suit and playing without the led suit. Most rules are ordered tries: a helper
// that returns true has put a card down, and its caller must stop there. Smears and low throws
// mostly pass through PlayRankSafely, with DefenderLastResort behind them. Voids discovered on the
// way are written into the shared record, where later rules read them.
class DefenderPlay : public Player {
public:
    // declarer_ already has its value from its member initialiser when this body runs, so the loop
    // can rule out mover and declarer and keep the one seat left. The claim test is held by
    // reference and must outlive the object.
    DefenderPlay(SkatAnalysis& record, bool suitGame, const SkatClaimTest& claimTest)
        : Player(record, record.mover, record.publicGone, record.publicJacksGone, suitGame), claimTest_(claimTest) {
        for (int seat = 0; seat < 3; ++seat)
            if (seat != mover_ && seat != declarer_)
                partner_ = seat;
    }

    int Turn() {
        if (mover_ != a_.leader)
            FollowAsDefender();
        else
            Lead();
        // The rules may all decline, for instance when each try returns false. Place 2 is the
        // first place of the hand, so the turn still ends with a card.
        if (!played_)
            At(2, kReasonThrowLow);
        return reason_;
    }

private:
    const SkatClaimTest& claimTest_;
    int declarer_ = a_.declarer;
    int partner_ = 0;
    // Fixed when the object is built. The follow rules compare it with the declarer and the leader
    // to learn who still has to play.
    int next_ = NextSeatOfThree(a_.seatToMove);

    int Flags() const { return a_.working.flags; }
    bool HighContract() const { return (Flags() & 96) != 0; }
    bool NoDefenderTrick() const { return a_.tookTrick[1] == 0; }
    // A contract with flag bit 32 or 64 in which the defenders have no trick yet. One trick
    // changes the aim, so many rules stop saving cards or points while this holds.
    bool Pressed() const { return HighContract() && NoDefenderTrick(); }
    bool DefendersFree() const { return Flags() < 32 || a_.tookTrick[1] != 0; }
    // Jacks neither played nor in the mover's hand. Zero means that no unseen jack can beat a
    // plain trump.
    int JacksOut() const { return 4 - jacksGone_ - Jacks(); }
    // One bit for each played jack, bit 0 for suit 0 up to bit 3 for suit 3. A higher suit is a
    // higher jack, so masks can be compared as numbers.
    int PlayedJackMask() const { return a_.publicGone[0] & 15; }
    bool Void(int seat, int suit) const { return (a_.voids[seat] & (1 << suit)) != 0; }
    // With three seats, the seat after the last player is the leader again.
    bool LastToPlay() const { return next_ == a_.leader; }
    int DeclarerCard() const { return a_.trick[declarer_]; }
    int PartnerCard() const { return a_.trick[partner_]; }
    int DefenderPoints() const { return a_.points[1]; }
    // In a grand the jacks are the whole trump suit, so no plain cards are added.
    int MyTrumps() const { return Jacks() + (suitGame_ ? Plain(trump_) : 0); }
    bool CanTrump() const { return MyTrumps() > 0; }
    bool SideSuit(int suit) const { return suit != trump_ && Plain(suit) > 0; }
    // The cards lie from place 2 upward: a hand of six fills places 2 to 7, and 1 + 6 gives 7.
    int LastPlace() const { return 1 + CardCount(); }

    // Whether card x beats card y in this trick's order, x played after y.
    bool Beats(int x, int y) const {
        // Zero stands for a seat that has not played: it beats nothing, and a real card beats it.
        if (x == 0)
            return false;
        if (y == 0)
            return true;
        if (IsTrump(x) != IsTrump(y))
            return IsTrump(x);
        if (IsTrump(x)) {
            if (IsAnalysisJack(x) != IsAnalysisJack(y))
                return IsAnalysisJack(x);
            return x > y;
        }
        // An off-suit plain card cannot win, however high it is. The answer therefore depends on
        // which card was played first, and callers have to pass the later one as x.
        return SkatSuitOf(x) == SkatSuitOf(y) && x > y;
    }
    int LowJackOr(int place, int reason) {
        if (!PlayJack(false, reason))
            At(place, reason);
        return 0;
    }

    // ---- Leads ----

    void Lead() {
        if (!suitGame_) {
            // The four jacks are gone or in this hand, so the declarer cannot trump a suit in
            // which he is void.
            if (Jacks() + jacksGone_ == 4) {
                for (int suit = 0; suit < 4; ++suit)
                    if (Count(suit) > 0 && Void(declarer_, suit) && At(End(suit) - 1, kReasonIntoVoid))
                        return;
            } else if (Jacks() >= 3 && jacksGone_ == 0 && PlayJack(true, kReasonHighTrump)) {
                return;
            }
        }
        if (suitGame_ && !Void(declarer_, trump_) && LeadTrumpMasters())
            return;
        // The declarer plays directly after the mover here and the partner plays last.
        if (next_ == declarer_) {
            if (!suitGame_)
                for (int suit = 0; suit < 4; ++suit)
                    if (Plain(suit) > 0 && RankOf(TopPlainPlace(suit)) == kAnalysisAce &&
                        At(TopPlainPlace(suit), kReasonSureWinner))
                        return;
            // Used only while the declarer has shown no void. The first pass looks at suits with a
            // master card, the second admits the others.
            if (a_.voids[declarer_] == 0)
                for (int pass = 0; pass < 2; ++pass)
                    for (int suit = 0; suit < 4; ++suit) {
                        if (!SideSuit(suit))
                            continue;
                        int rank = 0;
                        const int masters = CountMastersOfSuit(h_, a_, suit, rank);
                        if (pass == 0 && masters == 0)
                            continue;
                        const int n = Plain(suit);
                        // Asks for enough length, counting own cards twice. Two cards with one
                        // gone give 5 and the suit is skipped; two with two gone give 6 and it
                        // stays.
                        if (2 * n + GonePlainOfSuit(suit) <= 5)
                            continue;
                        // A suit with masters gets here only if LeadTopOrLowOfSuit declined it in
                        // the first pass, as with a short ten whose ace did not fall from the
                        // declarer. With ten and king as masters, the king is led and the ten is
                        // kept.
                        if (pass == 1 && masters > 1) {
                            const int top = TopPlainPlace(suit);
                            At(RankOf(top) >= kAnalysisTen ? top - 1 : top, kReasonSureWinner);
                            return;
                        }
                        if (LeadTopOrLowOfSuit(suit))
                            return;
                    }
        }
        // The declarer plays last. Singletons are tried before doubletons, since the mover can
        // trump sooner after leading from the shorter suit.
        if (next_ != declarer_ && suitGame_ && (LeadShortSuit(1) || LeadShortSuit(2)))
            return;
        for (int suit = 0; suit < 4; ++suit) {
            if (!SideSuit(suit))
                continue;
            const int top = TopPlainPlace(suit);
            // A master is led unless it is an ace or ten and the declarer is void, because he
            // could trump it and collect 11 or 10 points.
            if (IsMaster(top) && !(RankOf(top) >= kAnalysisTen && Void(declarer_, suit)) && At(top, kReasonSureWinner))
                return;
        }
        for (int suit = 0; suit < 4; ++suit) {
            // Suits the declarer cannot follow, or of which at least seven cards are gone or in
            // hand. The search then runs down from the top and takes the first card below the ten,
            // so no high points go into a likely trump.
            if (Count(suit) == 0 || !(Void(declarer_, suit) || GoneOfSuit(suit) + Count(suit) > 6))
                continue;
            for (int place = TopPlainPlace(suit); place >= Begin(suit) && place >= 2; --place)
                if (RankOf(place) < kAnalysisTen && At(place, kReasonIntoVoid))
                    return;
        }
        // A suit game with the declarer last has already tried its short suits above, so only the
        // other cases are handled here. With the declarer next, doubletons are left alone.
        if (next_ == declarer_ ? LeadShortSuit(1) : (!suitGame_ && (LeadShortSuit(1) || LeadShortSuit(2))))
            return;
        ThrowLowCard();
    }

    // A suit-game defender with the masters to draw the declarer's last trumps.
    bool LeadTrumpMasters() {
        // There are eleven trumps: four jacks and seven plain cards. t is what remains unplayed, m
        // the mover's share and o what the others may hold. The lead is dropped when they may hold
        // more than the mover.
        const int t = 11 - GonePlainOfSuit(trump_) - jacksGone_;
        const int m = MyTrumps();
        const int o = t - m;
        if (m <= 0 || o <= 0 || o > m)
            return false;
        // k counts the mover's unbroken run of top trumps. Played jacks are skipped, and the first
        // jack missing from both the hand and the played cards ends the run.
        int k = 0;
        bool ended = false;
        for (int suit = 3; suit >= 0 && !ended; --suit) {
            if (Gone(suit, kAnalysisJack))
                continue;
            if (HoldsJack(suit))
                ++k;
            else
                ended = true;
        }
        if (!ended && !HoldsJack(trump_)) {
            int place = TopPlainPlace(trump_);
            for (int rank = kAnalysisAce; rank >= 1 && place >= Begin(trump_) && RankOf(place) == rank; --rank, --place)
                ++k;
        }
        // Each top trump can draw one card from each of the two other hands. With four trumps
        // gone, t is 7; holding four leaves o = 3, and with k = 2 the test 3 <= 4 allows the lead.
        // With o = 2 and k = 1 it fails, because one lead might draw just one.
        if (o <= k || (o > 2 && o <= 2 * k))
            return PlayJack(true, kReasonHighTrump) || At(TopPlainPlace(trump_), kReasonTrumpLead);
        return false;
    }

    bool LeadTopOrLowOfSuit(int suit) {
        const int top = TopPlainPlace(suit);
        if (top < 0)
            return false;
        // The ten is on top, so the ace is not in this hand, and the declarer has not played it. A
        // suit of two is declined, while from three or more the lowest card goes first and the ten
        // stays covered.
        if (RankOf(top) == kAnalysisTen && (a_.declarerGone[kAnalysisAce] & (1 << suit)) == 0) {
            if (Plain(suit) < 3)
                return false;
            return At(LowestPlace(suit), kReasonLowest);
        }
        return At(top, kReasonSureWinner);
    }

    // Leads from the first suit with exactly this many plain cards, leaving out trumps and suits
    // in which the declarer is void. Suits passed over with continue let the search go on; once a
    // card is chosen, the result of At ends it.
    bool LeadShortSuit(int length) {
        for (int suit = 0; suit < 4; ++suit) {
            if (suit == trump_ || Void(declarer_, suit) || Plain(suit) != length)
                continue;
            const int low = LowestPlace(suit);
            if (length == 1) {
                // In a grand a bare ten is not led while the ace is still unplayed, as it would
                // fall to it.
                if (!suitGame_ && RankOf(low) == kAnalysisTen && !Gone(suit, kAnalysisAce))
                    continue;
                return At(low, kReasonShortSuit);
            }
            // Cards of a suit lie next to each other in rising rank, so the upper card of a
            // doubleton is one place above the lower.
            const int top = low + 1;
            if (RankOf(top) == kAnalysisAce)
                return At(top, kReasonSureWinner);
            // A ten is led only once the ace is gone. Otherwise the suit is passed over, since
            // leading low would leave the ten bare.
            if (RankOf(top) == kAnalysisTen) {
                if (Gone(suit, kAnalysisAce))
                    return At(top, kReasonSureWinner);
                continue;
            }
            return At(IsMaster(top) ? top : low, kReasonShortSuit);
        }
        return false;
    }

    // ---- Follows ----

    void FollowAsDefender() {
        const int lc = a_.trick[a_.leader];
        const int ls = SkatSuitOf(lc);
        if (IsAnalysisJack(lc)) {
            if (!suitGame_) {
                const int jacks = Jacks();
                if (jacks == 0)
                    PlayWithoutLedSuit();
                else if (jacks == 2 && !HoldsJack(3))
                    PlayJack(ls != 3, kReasonHighTrump);
                else if (jacks == 2)
                    PlayJack(a_.leader == declarer_ && ls != 0, kReasonHighTrump);
                else
                    PlayJack(true, kReasonHighTrump);
            } else if (Jacks() == 0 && Plain(trump_) == 0) {
                // Having neither jack nor plain trump is now public knowledge, so the void is
                // recorded before the discard rules run.
                a_.voids[mover_] |= uint8_t(1 << trump_);
                PlayWithoutLedSuit();
            } else {
                FollowInTrumps(trump_);
            }
            return;
        }
        // Only plain cards count for following. The jack of a led side suit belongs to trumps, so
        // holding it alone still means void; in a trump lead the same jack does have to follow.
        if (Plain(ls) == 0) {
            if (suitGame_ && ls == trump_ && Jacks() > 0) {
                FollowInTrumps(ls);
            } else {
                a_.voids[mover_] |= uint8_t(1 << ls);
                PlayWithoutLedSuit();
            }
            return;
        }
        if (ls != trump_)
            FollowLedSuit(ls);
        else
            FollowInTrumps(ls);
    }

    void FollowInTrumps(int t) {
        const int lc = a_.trick[a_.leader];
        // Only jacks can follow here. The higher one is asked for against a led jack of suit 1 or
        // 2, the middle cases in which the choice can decide who wins.
        if (Plain(t) == 0) {
            const int ls = SkatSuitOf(lc);
            PlayJack(IsAnalysisJack(lc) && (ls == 1 || ls == 2), kReasonSmallTrump);
            return;
        }
        const int c = TopPlainPlace(t);
        const int dc = DeclarerCard();
        const int pc = PartnerCard();
        // The branches go by seat: partner led and declarer still to play; declarer led with the
        // partner's card down; declarer led with the partner still to come; and finally partner
        // led with the mover last.
        if (next_ == declarer_ && a_.leader == partner_) {
            FollowPartnerTrumpLead(c, t);
        } else if (a_.leader == declarer_ && pc != 0) {
            // A partner void in trumps cannot have beaten the declarer's plain trump, so the
            // question of whether the partner wins is skipped.
            if (IsAnalysisJack(dc) || !Void(partner_, t))
                AnswerDeclarerTrump(c, t, dc, pc);
            else
                DeclarerTrumpStands(c, t, dc);
        } else if (a_.leader == declarer_) {
            FollowDeclarerTrumpLead(c, t);
        } else if (Void(declarer_, t)) {
            PlayLowOfSuitOrJack(t);
        } else if (IsAnalysisJack(dc)) {
            AnswerDeclarerTrump(c, t, dc, pc);
        } else {
            DeclarerTrumpStands(c, t, dc);
        }
    }

    // The mover is last after a trump of the declarer's; pc the partner's card.
    void AnswerDeclarerTrump(int c, int t, int dc, int pc) {
        const int p = TrickPointsSoFar(a_);
        if (IsAnalysisJack(dc)) {
            if (IsAnalysisJack(pc) && pc > dc)
                PlayTopOrBelow(c);
            else if (IsAnalysisJack(pc))
                PlayLowOfSuitOrJack(t);
            else if (p < 10 || JackMask() <= (1 << SkatSuitOf(dc)))
                PlayLowOfSuitOrJack(t);
            else
                PlayJack(SkatSuitOf(dc) != 0, kReasonTake);
            return;
        }
        // Beats needs the later card first. If the declarer led, the partner's card came later;
        // otherwise the declarer's did, and the partner wins when it fails to beat his.
        const bool partnerWins = a_.leader == declarer_ ? Beats(pc, dc) : !Beats(dc, pc);
        if (IsAnalysisJack(pc) || partnerWins) {
            if (CardAt(c) <= dc && SkatSuitOf(dc) == t)
                PlayLowOfSuitOrJack(t);
            else if (Pressed())
                At(c, kReasonSmear);
            else
                PlayTopOrBelow(c);
            return;
        }
        DeclarerTrumpStands(c, t, dc);
    }

    // Seven points in the trick are the price for a jack. Below that the plain trumps settle it.
    // From seven up the top plain trump is tried first, then a jack, then a low card.
    void DeclarerTrumpStands(int c, int t, int dc) {
        if (TrickPointsSoFar(a_) < 7)
            PlayTopOrBelow(c);
        else if (Beats(CardAt(c), dc))
            At(c, kReasonTake);
        else if (Jacks() > 0)
            PlayJack(false, kReasonTake);
        else
            PlayLowOfSuitOrJack(t);
    }

    void FollowDeclarerTrumpLead(int c, int t) {
        const int dc = DeclarerCard();
        const int cRank = RankOf(c);
        if (IsAnalysisJack(dc)) {
            const int dSuit = SkatSuitOf(dc);
            if (JackMask() > (1 << dSuit)) {
                // Against the lowest jack the cheapest own jack is normally enough. The exception
                // gives the ace or ten instead when trumps are short: three trumps with the ten on
                // top qualify, but with the ace on top there may be no more than two.
                if (dSuit == 0) {
                    const int mine = MyTrumps();
                    if (Jacks() == 1 && jacksGone_ == 1 && cRank >= kAnalysisTen &&
                        GonePlainOfSuit(t) + jacksGone_ < 3 && ((mine < 4 && cRank == kAnalysisTen) || mine < 3))
                        At(c, kReasonTake);
                    else
                        PlayJack(false, kReasonTake);
                } else {
                    PlayJack(true, kReasonTake);
                }
            } else if (cRank >= kAnalysisTen) {
                // The jack of suit 0 or 1 may still be beaten by a higher one from the partner,
                // who plays next, so the ace or ten is offered while jacks remain unplayed. With
                // three gone and the top card highest of its suit, it is kept.
                if (dSuit <= 1 && jacksGone_ < 4) {
                    if (jacksGone_ == 3 && (cRank == kAnalysisAce || Gone(t, kAnalysisAce)))
                        At(LowestPlace(t), kReasonLowest);
                    else
                        At(c, kReasonPoints);
                } else {
                    PlayLowOfSuitOrJack(t);
                }
            } else {
                At(LowestPlace(t), kReasonLowest);
            }
            return;
        }
        if (Jacks() == 0) {
            if (Beats(CardAt(c), dc))
                PlayTopOrBelow(c);
            else
                At(LowestPlace(t), kReasonLowest);
        } else if (LowBits(dc) >= kAnalysisTen) {
            PlayJack(false, kReasonTake);
        } else if (Beats(CardAt(c), dc)) {
            // Must be set before the call: PlayTopOrBelow reads it and then refuses to hold back
            // if the lower card is a queen or better. The value stays in the record afterwards.
            a_.schmier = 1;
            PlayTopOrBelow(c);
        } else {
            At(LowestPlace(t), kReasonLowest);
        }
    }

    void FollowPartnerTrumpLead(int c, int t) {
        const int lead = PartnerCard();
        if (IsAnalysisJack(lead)) {
            // True when the led jack and each higher one are among the played jacks. For suit 2
            // the limit is 15 - 4 = 11, and the mask passes it only with bits 3 and 2 both set.
            // Nothing can then beat the partner, so points are added.
            if (PlayedJackMask() > 15 - (1 << SkatSuitOf(lead)))
                At(c, kReasonSmear);
            else
                PlayLowOfSuitOrJack(trump_);
            return;
        }
        // Without unseen jacks, a plain trump lead holds if each rank above it is gone. Otherwise
        // the declarer may still go over it, and the mover plays low.
        if (JacksOut() == 0) {
            bool above = true;
            for (int rank = kAnalysisAce; rank > LowBits(lead); --rank)
                above = above && Gone(SkatSuitOf(lead), rank);
            if (above) {
                At(c, kReasonSmear);
                return;
            }
        }
        PlayLowOfSuitOrJack(t);
    }

    // Plays the top card, or ducks with the next one down when the top is certain to win later.
    // With ace and nine, no jack unseen and the declarer's king on the trick, the nine is given
    // and the ace kept.
    void PlayTopOrBelow(int c) {
        const int suit = SkatSuitOf(CardAt(c));
        const int rank = RankOf(c);
        const int below = c - 1;
        if (JacksOut() == 0 && rank >= kAnalysisTen && Plain(suit) > 1 &&
            (rank == kAnalysisAce || (a_.declarerGone[kAnalysisAce] & (1 << suit)) != 0) && DeclarerCard() != 0 &&
            CardAt(below) < DeclarerCard() && !(a_.schmier != 0 && RankOf(below) >= kAnalysisQueen)) {
            At(below, kReasonGiveUp);
            return;
        }
        At(c, kReasonPoints);
    }

    void PlayLowOfSuitOrJack(int suit) {
        const int f = LowestPlace(suit);
        if (DefendersFree() || Jacks() == 0) {
            // A low plain card goes before a jack. An ace or ten does so only if no jack is held;
            // with one, the choice falls to the comparison at the end.
            if (f >= 0 && (RankOf(f) < kAnalysisTen || Jacks() == 0)) {
                At(f, kReasonLowest);
                return;
            }
            if (f < 0 && Jacks() == 0) {
                ThrowLowCard();
                return;
            }
        } else if (IsAnalysisJack(DeclarerCard())) {
            if (JackMask() > (1 << suit)) {
                PlayJack(true, kReasonTake);
                return;
            }
            if (f >= 0 && RankOf(f) < kAnalysisTen) {
                At(f, kReasonLowest);
                return;
            }
        } else {
            PlayJack(false, kReasonSmallTrump);
            return;
        }
        bool playLow = false;
        if (!Void(partner_, suit)) {
            // A ten that is the lowest plain card while the ace is neither held nor gone, so it
            // has no smaller card to cover it.
            const bool bareTen = RankOf(f) == kAnalysisTen && !Gone(suit, kAnalysisAce) && !Holds(suit, kAnalysisAce);
            playLow = CountMasterJacks(h_, a_) == 1 && Jacks() == 1 && (jacksGone_ < 2 || bareTen);
        } else {
            int rank = 0;
            const int sum = CountMastersOfSuit(h_, a_, suit, rank) + Jacks();
            playLow = sum < 2 && (Jacks() <= JacksOut() || sum == 1);
        }
        // PlayJack may decline, in which case the plain card is played after all.
        if (playLow || !PlayJack(false, kReasonSmallTrump))
            At(f, kReasonLowest);
    }

    // Returns true once a card is down, and false to leave the choice to the caller. It applies to
    // an ace early in the suit, with fewer than three cards gone.
    bool SmearOrKeepAce(int c, int g, int d) {
        if (!DefendersFree())
            return false;
        if (PartnerCard() == 0) {
            const int p = TrickPointsSoFar(a_) + DefenderPoints();
            // An ace is worth 11, so from 49 points on it lifts the defenders to 60, which defeats
            // the declarer. Holding it back is therefore ruled out in this range while the partner
            // has yet to play.
            if (p >= 49 && p <= 59)
                return false;
        }
        if (RankOf(c) == kAnalysisAce && g < 3 && (d < 3 || (!suitGame_ && 2 * Jacks() + jacksGone_ > 4))) {
            const int below = c - 1;
            // With the ten directly below, the ace can go because the ten succeeds it. With a
            // smaller card below, that card is given and the ace kept for a later round.
            if (RankOf(below) == kAnalysisTen || SkatSuitOf(CardAt(below)) != SkatSuitOf(CardAt(c)))
                return At(c, kReasonSmear);
            return At(below, kReasonSmear);
        }
        return false;
    }

    void FollowLedSuit(int ls) {
        const int c = TopPlainPlace(ls);
        const int low = LowestPlace(ls);
        const int d = Plain(ls);
        const int g = GonePlainOfSuit(ls);
        const int dc = DeclarerCard();
        const int pc = PartnerCard();
        if (d == 1) {
            At(c, kReasonPoints);
            return;
        }
        if (Void(declarer_, ls)) {
            // The declarer can trump this suit. Points are added only when the mover is last and
            // no trump of his lies on the trick.
            if (!LastToPlay() || IsAnalysisJack(dc) || (suitGame_ && dc != 0 && SkatSuitOf(dc) == trump_))
                At(low, kReasonLowest);
            else
                At(c, kReasonSmear);
            return;
        }
        const bool partnerTrumped = pc != 0 && IsTrump(pc);
        if (a_.leader == declarer_ && LastToPlay()) {
            if (SmearOrKeepAce(c, g, d))
                return;
            if (partnerTrumped) {
                // The declarer's ace is on the trick, so the mover's ten is now the highest of the
                // suit. While enough of the suit is still out, the card below is given and the ten
                // kept.
                const bool below = RankOf(c) >= kAnalysisTen && Count(ls) + g < 6 && LowBits(dc) == kAnalysisAce;
                At(below ? c - 1 : c, kReasonSmear);
            } else if ((Void(partner_, ls) || !Beats(pc, dc)) && !Beats(CardAt(c), dc)) {
                At(low, kReasonGiveUp);
            } else {
                At(c, kReasonTake);
            }
            return;
        }
        if (next_ == declarer_) {
            // The seven plain cards are all gone or in hand, so the declarer has none left and may
            // trump. The mover stays low, except to put an ace on the partner's ten.
            if (d + g > 6 && !Pressed()) {
                At(RankOf(c) == kAnalysisAce && LowBits(pc) >= kAnalysisTen ? c : low, kReasonLowest);
                return;
            }
            // Walks down to the highest card not yet gone. If it is the mover's, it wins the suit.
            // If it is at or below the partner's card, the partner holds the suit and points are
            // added. If the partner leads a king with the ace gone and the ten unseen, the mover
            // plays low.
            for (int rank = kAnalysisAce; rank >= 1; --rank) {
                if (rank == RankOf(c)) {
                    At(c, kReasonSureWinner);
                    return;
                }
                if (!Gone(ls, rank)) {
                    At(rank <= LowBits(pc) ? c : low, kReasonLowest);
                    return;
                }
            }
            At(low, kReasonLowest);
            return;
        }
        if (a_.leader == declarer_) {
            if (SmearOrKeepAce(c, g, d))
                return;
            if (dc >= CardAt(c))
                At(low, kReasonGiveUp);
            else
                At(c, kReasonTake);
            return;
        }
        if (SmearOrKeepAce(c, g, d))
            return;
        // The mover is last. The low card goes only if the declarer has trumped or beats both
        // defenders; otherwise the top card either wins or adds points to the partner's trick.
        if (IsTrump(dc) || (Beats(dc, pc) && Beats(dc, CardAt(c))))
            At(low, kReasonGiveUp);
        else
            At(c, kReasonTake);
    }

    // ---- Without the led suit ----

    void PlayWithoutLedSuit() {
        const int lc = a_.trick[a_.leader];
        if (!LastToPlay()) {
            SecondHandWithoutSuit(next_ != declarer_, lc);
            return;
        }
        const int second = NextSeatOfThree(a_.leader);
        const int c2 = a_.trick[second];
        // The second card is the later one, so it goes first into Beats.
        const int winner = Beats(c2, lc) ? second : a_.leader;
        if (winner != declarer_) {
            DefenderDiscard();
            return;
        }
        const int dc = DeclarerCard();
        if (!CanTrump()) {
            ThrowLowCard();
            return;
        }
        const int ls = SkatSuitOf(lc);
        const int p = TrickPointsSoFar(a_);
        // Under seven points a trump is normally saved. The exception spends the top plain trump
        // on 3 to 6 points when the mover has three or more of them, no jack, and no trump has
        // been played yet.
        if (p < 7 && !Pressed()) {
            if (!IsAnalysisJack(dc)) {
                const bool noTrumpPlayed = jacksGone_ == 0 && GonePlainOfSuit(trump_) == 0;
                if (suitGame_ && ls != trump_ && !IsAnalysisJack(lc) && p > 2 && Jacks() == 0 && Plain(trump_) > 2 &&
                    noTrumpPlayed)
                    At(TopPlainPlace(trump_), kReasonTake);
                else
                    ThrowLowCard();
            } else if (Jacks() + a_.trickNumber == 11 && JackMask() <= 7) {
                OvertakeJack(SkatSuitOf(dc));
            } else {
                ThrowLowCard();
            }
            return;
        }
        if (IsAnalysisJack(dc))
            OvertakeJack(SkatSuitOf(dc));
        else if (suitGame_)
            PlayTrumpSuit(trump_);
        else if (!PlayJack(false, kReasonTake))
            ThrowLowCard();
    }

    void OvertakeJack(int suit) {
        for (int s = suit + 1; s < 4; ++s)
            if (HoldsJack(s)) {
                // The lowest jack is enough only when the next higher one is suit 1, as the
                // declarer's must then be suit 0. Against suit 1 with suits 0 and 2 in hand, the
                // low jack would lose, so the high one is asked for.
                PlayJack(s != 1, kReasonTake);
                return;
            }
        ThrowLowCard();
    }

    void TrumpDecision() {
        if (!suitGame_ || Plain(trump_) == 0) {
            if (!PlayJack(false, kReasonTake))
                ThrowLowCard();
            return;
        }
        PlayTrumpSuit(trump_);
    }

    void SecondHandWithoutSuit(bool behind, int lc) {
        const int ls = SkatSuitOf(lc);
        const int n = next_;
        if (IsAnalysisJack(lc)) {
            if (!behind) {
                bool higherPlayed = false;
                for (int s = ls + 1; s < 4; ++s)
                    higherPlayed = higherPlayed || (PlayedJackMask() & (1 << s)) != 0;
                higherPlayed ? ThrowLowCard() : DefenderDiscard();
            } else if (Pressed() || PlayedJackMask() != 1) {
                ThrowLowCard();
            } else {
                DefenderDiscard();
            }
            return;
        }
        if (!Void(n, ls)) {
            if (behind) {
                if (LowBits(lc) >= kAnalysisTen || Pressed()) {
                    TrumpDecision();
                    return;
                }
                // If a rank above the declarer's lead is not gone, the partner may hold it and
                // win, so the mover offers points instead of trumping.
                for (int rank = LowBits(lc) + 1; rank <= kAnalysisAce; ++rank)
                    if (!Gone(ls, rank)) {
                        DefenderDiscard();
                        return;
                    }
                const int g = GonePlainOfSuit(ls);
                bool low = false;
                if (suitGame_ && ls == trump_)
                    low = jacksGone_ == 4;
                else if (!suitGame_)
                    low = jacksGone_ == 4 || g != 7;
                else
                    low = jacksGone_ + GonePlainOfSuit(trump_) > 9 || g != 7 || Void(n, trump_);
                low ? ThrowLowCard() : DefenderDiscard();
                return;
            }
            if (GonePlainOfSuit(ls) <= 4) {
                bool allAbove = true;
                for (int rank = kAnalysisAce; rank > LowBits(lc); --rank)
                    allAbove = allAbove && Gone(ls, rank);
                // The partner's card is the highest left in its suit. If the suit is trumps, an
                // unseen jack could still beat it.
                if (allAbove && !(ls == trump_ && JacksOut() > 0)) {
                    DefenderDiscard();
                    return;
                }
                if (LowBits(lc) == kAnalysisTen || !Gone(ls, kAnalysisAce) || !Gone(ls, kAnalysisTen) || Pressed())
                    TrumpDecision();
                else
                    ThrowLowCard();
                return;
            }
        } else if (behind) {
            if (Pressed()) {
                TrumpDecision();
            } else if (!suitGame_) {
                if (jacksGone_ + Jacks() < 3 && (Jacks() != 1 || JackMask() > 2) && !Void(declarer_, trump_))
                    DefenderDiscard();
                else
                    TrumpDecision();
            } else if (!Void(partner_, trump_)) {
                DefenderDiscard();
            } else {
                TrumpDecision();
            }
            return;
        }
        // The declarer plays after the mover and may win the trick.
        if (LowBits(lc) < kAnalysisTen) {
            // Runs from the king downward, the reverse of ThrowLowCard, and leaves aces and tens
            // out because the declarer may win the trick.
            for (int rank = kAnalysisKing; rank >= 1; --rank)
                if (PlayRankSafely(true, rank, false))
                    return;
            DefenderLastResort();
            return;
        }
        // Ten points or more are at stake with the declarer still to play, so the high jack is
        // asked for first to make overtrumping harder.
        if (PlayJack(true, kReasonTake))
            return;
        if (suitGame_ && Plain(trump_) > 0) {
            const int top = TopPlainPlace(trump_);
            At(jacksGone_ == 4 && IsMaster(top) ? top : LowestPlace(trump_), kReasonTake);
            return;
        }
        ThrowLowCard();
    }

    void PlayTrumpSuit(int s) {
        const int c = TopPlainPlace(s);
        if (c < 0) {
            if (!PlayJack(false, kReasonTake))
                ThrowLowCard();
            return;
        }
        const int dc = DeclarerCard();
        const bool dOfSuit = dc != 0 && !IsAnalysisJack(dc) && SkatSuitOf(dc) == s;
        // With no jack unseen, the walk from the ace asks whether the mover's top card is the
        // highest trump left above the declarer's. If the declarer has no trump on the trick, the
        // lowest is played and the top one kept; against his trump the top card itself is used.
        if (JacksOut() == 0) {
            const int stop = dOfSuit ? LowBits(dc) : 0;
            for (int rank = kAnalysisAce; rank > stop; --rank) {
                if (rank == RankOf(c)) {
                    const bool low = next_ == declarer_ || !dOfSuit || c == 2 || c == LowestPlace(s);
                    At(low ? LowestPlace(s) : c, kReasonTake);
                    return;
                }
                if (!Gone(s, rank))
                    break;
            }
        }
        if (next_ == declarer_ || !dOfSuit || CardAt(c) > dc)
            At(c, kReasonTake);
        else if (!PlayJack(false, kReasonTake))
            ThrowLowCard();
    }

    bool PlayTenOrAceOfSuit(int suit, bool force) {
        // force lets PlayTrumpHonourIfSafe reach the trump suit, which is refused otherwise.
        if (!force && (suit == trump_ || Count(suit) == 0))
            return false;
        const int top = TopPlainPlace(suit);
        if (top >= 0 && RankOf(top) >= kAnalysisTen)
            return At(top, kReasonSmear);
        return false;
    }

    bool HoldsAny(int rank) const {
        for (int suit = 0; suit < 4; ++suit)
            if (Holds(suit, rank))
                return true;
        return false;
    }

    // Gives points to a trick the partner holds or may win. The order puts first those tens and
    // aces most likely to be lost later, then cards that complete a points total, and finally
    // falls back to lower ranks.
    void DefenderDiscard() {
        const int pts = DefenderPoints();
        for (int suit = 0; suit < 4; ++suit)
            if (SideSuit(suit) && Plain(suit) == 1 && RankOf(LowestPlace(suit)) == kAnalysisTen &&
                !Gone(suit, kAnalysisAce) && At(LowestPlace(suit), kReasonSmear))
                return;
        if (suitGame_) {
            const bool ten = Holds(trump_, kAnalysisTen);
            const bool ace = Holds(trump_, kAnalysisAce);
            if (ten || ace) {
                // A ten from 50 points or an ace from 49 reaches 60, the defenders' winning total.
                bool f = (ten && pts >= 50 && pts <= 59) || (ace && pts >= 49 && pts <= 59);
                if (!f) {
                    // Compares the small trumps that could cover the honour with the unseen higher
                    // ones. A ten with one other trump, two jacks and the ace unseen gives t = 1
                    // and o = 3, so the ten goes now.
                    int o = JacksOut();
                    int t = MyTrumps() - (ten ? 1 : 0);
                    if (ace)
                        --t;
                    else if (!Gone(trump_, kAnalysisAce))
                        ++o;
                    f = t < o;
                }
                if (f && At(TopPlainPlace(trump_), kReasonSmear))
                    return;
            }
        }
        // The declarer could trump an ace or ten of these suits if it were led later.
        for (int suit = 0; suit < 4; ++suit)
            if (Void(declarer_, suit) && PlayTenOrAceOfSuit(suit, false))
                return;
        for (int suit = 0; suit < 4; ++suit)
            if (GonePlainOfSuit(suit) + Plain(suit) > 6 && PlayTenOrAceOfSuit(suit, false))
                return;
        // The ace goes, and the ten takes its place as highest card of the suit.
        for (int suit = 0; suit < 4; ++suit)
            if (Holds(suit, kAnalysisTen) && Holds(suit, kAnalysisAce) && PlayTenOrAceOfSuit(suit, false))
                return;
        for (int suit = 0; suit < 4; ++suit)
            if (Holds(suit, kAnalysisTen) && !Holds(suit, kAnalysisAce) && !Gone(suit, kAnalysisAce) &&
                PlayTenOrAceOfSuit(suit, false))
                return;
        // Besides 60, the windows cover 90, which leaves the declarer at 30 and thus schneider: 80
        // + 10 or 79 + 11.
        const bool tenWindow = pts >= 50 && pts <= 59 ? true : pts >= 80 && pts <= 89;
        const bool aceWindow = pts >= 49 && pts <= 59 ? true : pts >= 79 && pts <= 89;
        if ((HoldsAny(kAnalysisTen) && tenWindow) || (HoldsAny(kAnalysisAce) && aceWindow))
            if (PlayRankSafely(false, kAnalysisAce, false) || PlayRankSafely(false, kAnalysisTen, false))
                return;
        if (!suitGame_ && a_.trickNumber < 9) {
            // Before trick nine of a grand, the high cards below the ten go first, and aces and
            // tens are held until the end as likely winners.
            for (int rank : {5, 4, 3, 2, 1, kAnalysisAce, kAnalysisTen})
                if (PlayRankSafely(false, rank, false))
                    return;
        } else {
            for (int rank = kAnalysisAce; rank >= 1; --rank)
                if (PlayRankSafely(false, rank, false))
                    return;
        }
        if (!suitGame_) {
            if (Jacks() > 0) {
                PlayJack(false, kReasonThrowLow);
                return;
            }
            // The last argument now lifts the check that protects a possible first trick, because
            // a card has to be found.
            for (int rank : {5, 4, 3, 2, 1, kAnalysisAce, kAnalysisTen})
                if (PlayRankSafely(false, rank, true))
                    return;
            At(2, kReasonThrowLow);
            return;
        }
        int k = CountMasterJacks(h_, a_);
        if (JacksOut() == 0) {
            int rank = 0;
            k += CountMastersOfSuit(h_, a_, trump_, rank);
        }
        // Steps past the k masters at the top of the hand. Six cards end at place 7, so k = 2
        // picks place 5. The lower bound keeps the place inside the hand.
        const int place = std::max(2, LastPlace() - k);
        if (IsAnalysisJack(CardAt(place)))
            PlayJack(false, kReasonThrowLow);
        else
            At(place, kReasonThrowLow);
    }

    bool PlayTrumpHonourIfSafe() {
        if (!suitGame_ || !HoldsJack(trump_) || Plain(trump_) == 0)
            return false;
        int m = 0;
        for (int place = Begin(trump_); place < TopPlainPlace(trump_) + 1; ++place)
            m += RankOf(place) >= kAnalysisTen ? 1 : 0;
        const int n = Plain(trump_);
        // Offers the honour when few small trumps cover it, two played jacks counting as one. Ace
        // and nine with one jack gone give 0 + 1, so the ace goes; with two gone the sum is 2 and
        // it stays.
        if (m > 0 && jacksGone_ / 2 + n - m < 2)
            return PlayTenOrAceOfSuit(trump_, true);
        return false;
    }

    bool Qualifies(int place, bool guard, bool strict) {
        const int card = CardAt(place);
        const int suit = SkatSuitOf(card);
        if (IsTrump(card))
            return false;
        // Refuses the card directly below the mover's own ten while the ace is elsewhere, as
        // throwing it would strip the ten of cover.
        if (guard && RankOf(place + 1) == kAnalysisTen && SkatSuitOf(CardAt(place + 1)) == suit &&
            !Gone(suit, kAnalysisAce) && !Holds(suit, kAnalysisAce))
            return false;
        if (Flags() < 32 || strict)
            return true;
        if (a_.tookTrick[1] != 0)
            return true;
        // Reached while the defenders still need a first trick in a high contract. It walks down
        // the suit and refuses the card if a higher unseen one leaves too little length. With
        // three held and only the ace unseen, 6 + 3 - 2 = 7 passes; with one card fewer gone it is
        // 6 and the card is kept.
        int remaining = Plain(suit);
        int walk = TopPlainPlace(suit);
        for (int rank = kAnalysisAce; rank >= 1; --rank) {
            if (walk >= Begin(suit) && RankOf(walk) == rank) {
                --remaining;
                --walk;
                if (remaining == 0 || rank < kAnalysisTen)
                    return true;
            } else if (!Gone(suit, rank)) {
                if (2 * Plain(suit) + GonePlainOfSuit(suit) - (remaining - 1) < 7)
                    return false;
            }
        }
        return true;
    }

    bool PlayRankSafely(bool guard, int rank, bool strict) {
        // Ten cards at most fill places 2 to 11, and a zero card marks the end of a shorter hand.
        for (int place = 2; place < 12 && CardAt(place) != 0; ++place) {
            if (IsAnalysisJack(CardAt(place)) || RankOf(place) != rank)
                continue;
            // May play a trump honour in place of the requested rank. A true result therefore
            // means that a card is down, not that it has this rank.
            if (!strict && Flags() >= 32 && a_.tookTrick[1] != 0 && PlayTrumpHonourIfSafe())
                return true;
            if (Qualifies(place, guard, strict))
                return At(place, rank >= kAnalysisTen ? kReasonSmear : kReasonThrowLow);
        }
        return false;
    }

    void ThrowLowCard() {
        // In a suit game, lacking either jacks or plain trumps counts as having none. Combined
        // with a missing first trick, this skips the ordinary low throws and goes to the last
        // resort.
        const bool noTrumps = suitGame_ ? (Jacks() == 0 || Plain(trump_) == 0) : Jacks() == 0;
        if (!(Pressed() && noTrumps))
            for (int rank = 1; rank <= kAnalysisKing; ++rank)
                if (PlayRankSafely(true, rank, false))
                    return;
        DefenderLastResort();
    }

    void DefenderLastResort() {
        if (suitGame_ && Plain(trump_) > 0 && At(LowestPlace(trump_), kReasonThrowLow))
            return;
        if (Jacks() > 0) {
            PlayJack(false, kReasonSmallTrump);
            return;
        }
        // Suits the declarer cannot follow, or whose seven plain cards are accounted for, have
        // little left to win by, so their lowest card goes first.
        for (int suit = 0; suit < 4; ++suit)
            if (Count(suit) > 0 && (Void(declarer_, suit) || GonePlainOfSuit(suit) + Count(suit) == 7) &&
                At(LowestPlace(suit), kReasonThrowLow))
                return;
        if (Pressed() && a_.claimDepth < 4 && claimTest_) {
            int named = -1;
            const int seat = mover_;
            // The hand and mover are saved around the claim test and put back before another card
            // is chosen, because place numbers are valid only for this hand.
            SkatHandRecord kept = h_;
            const bool secure = claimTest_(a_, named);
            h_ = kept;
            mover_ = seat;
            if (!secure)
                for (int suit = 0; suit < 4; ++suit)
                    if (suit != named && Count(suit) > 0 && At(LowestPlace(suit), kReasonThrowLow))
                        return;
        }
        At(2, kReasonThrowLow);
    }
};

}  // namespace

int PlaySuitGameAsDefender(SkatAnalysis& a, const SkatClaimTest& claimTest) {
    // The hand has to be prepared for this mover and trump suit before the play object reads it.
    PrepareHand(a.mover, a.working.trumpSuit);
    return DefenderPlay(a, true, claimTest).Turn();
}

int PlayGrandAsDefender(SkatAnalysis& a, const SkatClaimTest& claimTest) {
    // Stored in the record as well as passed on, so that code reading the contract from the record
    // sees the grand's trump value.
    a.working.trumpSuit = kGrandTrumpSuit;
    PrepareHand(a.mover, kGrandTrumpSuit);
    return DefenderPlay(a, false, claimTest).Turn();
}
