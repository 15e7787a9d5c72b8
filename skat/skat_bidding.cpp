/*
 * Runs the Skat auction one exchange at a time and carries games between computer seats from the
 * deal to the score. A step works out listener and bidder afresh from the dealer and the passed
 * flags, so those flags, the waiting flag and the session's current bid carry the auction from
 * step to step. Dealing repeats the step until it yields a seat or kAllPassed, hands that to
 * SetDeclarer and only then declares. Once waiting is set for a live seat, further steps return at
 * once until the caller clears it.
 */
#include "skat/skat_bidding.h"

#include "skat/skat_cards.h"
#include "skat/skat_session.h"

namespace {

// The seat from `first` on that has not passed: first itself, or the one
// after it; -1 when both passed.
int ActiveFrom(const SkatBiddingTable& t, int first) {
    if (t.passed[size_t(first)] == 0)
        return first;
    const int next = NextSeatOfThree(first);
    return t.passed[size_t(next)] == 0 ? next : -1;
}

void Said(const SkatBiddingTable& t, int seat, int value) {
    if (t.said)
        t.said(seat, value);
}

void Tell(const SkatBiddingTable& t, int receiver, int actor, int code) {
    // The range test must come first, since receiver is used as an index; calling an empty tell
    // would throw.
    if (receiver >= 0 && t.computer[size_t(receiver)] == 0 && t.tell)
        t.tell(receiver, actor, code);
}

}  // namespace

bool DealComputerSkatGame(SkatSession& session, bool playRamsch) {
    session.SetComputerSeats(true, true, true);
    session.NewGame(false);
    SkatBiddingTable table;
    int result = kBiddingWaits;
    // With computer seats a step either passes a seat or climbs the ladder, which holds at most 67
    // values, so the auction ends well within 200 steps.
    for (int step = 0; step < 200 && result == kBiddingWaits; ++step)
        result = StepSkatBidding(session, table);
    session.SetDeclarer(result, false);
    if (result == kAllPassed && !playRamsch) {
        session.AllPassed();
        return false;
    }
    if (!session.DeclareGame(-1, 0, 0)) {
        session.ScoreGame(1, 0);
        return false;
    }
    return true;
}

void PlayComputerSkatGame(SkatSession& session, bool playRamsch) {
    session.SetComputerSeats(true, true, true);
    if ((session.Record().gameRunning == 0 || session.Record().resultEntered != 0) &&
        !DealComputerSkatGame(session, playRamsch))
        return;
    for (int trick = 0; trick < 11 && !session.IsGameOver(); ++trick) {
        int seat = session.Analysis().leader;
        // Seats whose card already lies in the trick are skipped, so a game taken over in
        // mid-trick is completed: with only leader 1's card down, seats 2 and 0 act.
        for (int k = 0; k < kSkatSeats; ++k, seat = NextSeatOfThree(seat))
            if (session.GetTrickCardOfSeat(seat) == 0)
                session.ComputerSeatAct(seat);
        session.EndTrick();
    }
    session.ScoreGame(0, 0);
}

int StepSkatBidding(SkatSession& session, SkatBiddingTable& t) {
    if (t.waiting != 0)
        return kBiddingWaits;
    int dealer = 0;
    session.GetDealer(dealer);
    // With dealer 0, seats 1 and 2 are tried as listener. The dealer never listens: if both others
    // have passed this is -1, and the count of seats below finds the dealer.
    const int listener = ActiveFrom(t, NextSeatOfThree(dealer));
    const int bidder = listener >= 0 ? ActiveFrom(t, NextSeatOfThree(listener)) : -1;
    if (listener >= 0 && bidder >= 0 && bidder != listener) {
        if (t.computer[size_t(bidder)] == 0) {
            t.waiting = 1;  // the live bidder's word
            return kBiddingWaits;
        }
        const int third = 3 - listener - bidder;
        const int next = gSkatBidLadder.NextAbove(session.CurrentBid());
        // The limit must reach the next rung, not just top the current bid: at 20 with a limit of
        // 21 the next value is 22, so the seat passes.
        if (session.BidLimit(bidder) <= session.CurrentBid() || next == 0 || session.BidLimit(bidder) < next) {
            t.passed[size_t(bidder)] = 1;
            Said(t, bidder, 0);
            Tell(t, third, bidder, kBidBidderPasses);
            Tell(t, listener, bidder, kBidBidderPasses);
        } else {
            // Raised before the listener answers, so a listener who passes leaves the bid at the
            // value the bidder has just named.
            session.SetCurrentBid(next);
            Said(t, bidder, next);
            Tell(t, third, bidder, next);
            if (t.computer[size_t(listener)] != 0) {
                if (session.BidLimit(listener) >= next) {
                    Said(t, listener, next);
                    Tell(t, third, listener, kBidHolds);
                } else {
                    t.passed[size_t(listener)] = 1;
                    Said(t, listener, 0);
                    Tell(t, third, listener, kBidListenerPasses);
                }
            } else {
                Tell(t, listener, bidder, next);
                t.waiting = 1;  // the live listener's answer
                return kBiddingWaits;
            }
        }
    }
    int left = 0, candidate = -1;
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        if (t.passed[size_t(seat)] == 0) {
            ++left;
            candidate = seat;
        }
    }
    if (left == 0)
        return kAllPassed;
    if (left > 1)
        return kBiddingWaits;
    if (session.BidLimit(candidate) < kLowestBid) {
        if (t.computer[size_t(candidate)] == 0) {
            t.waiting = 1;
            return kBiddingWaits;
        }
        t.passed[size_t(candidate)] = 1;
        Said(t, candidate, 0);
        for (int seat = 0; seat < kSkatSeats; ++seat)
            Tell(t, seat, candidate, kBidListenerPasses);
        return kAllPassed;
    }
    // The last seat may have won only because the others passed without a bid; a computer seat
    // then has to take the game at 18.
    if (session.CurrentBid() < kLowestBid) {
        if (t.computer[size_t(candidate)] == 0) {
            t.waiting = 1;
            return kBiddingWaits;
        }
        session.SetCurrentBid(kLowestBid);
        Said(t, candidate, kLowestBid);
    }
    for (int seat = 0; seat < kSkatSeats; ++seat)
        if (seat != candidate)
            Tell(t, seat, candidate, session.CurrentBid());
    return candidate;
}
