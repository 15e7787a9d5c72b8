#pragma once
// The bidding dialogue of a three-seat table, one exchange a step: the
// listener (forehand first) hears the bidder's next value up the ladder and
// holds or passes, until one seat is left or all have passed. Computer seats
// answer by their bid limits; a live seat makes the table wait for its word.

#include <array>
#include <cstdint>
#include <functional>

class SkatSession;

// What a live seat is told: the acting seat and its code (14 holds, 16 the
// listener passes, 17 the bidder passes, 18 and up a bid).
inline constexpr int kBidHolds = 14;
inline constexpr int kBidListenerPasses = 16;
inline constexpr int kBidBidderPasses = 17;

struct SkatBiddingTable {
    std::array<uint8_t, 3> passed{};
    std::array<uint8_t, 3> computer{1, 1, 1};
    uint8_t waiting = 0;
    // receiver, acting seat, code; only live seats are told.
    std::function<void(int, int, int)> tell;
    // Every word said, for a record of the bidding: seat, value (0 a pass).
    std::function<void(int, int)> said;
};

inline constexpr int kBiddingWaits = -2;
inline constexpr int kAllPassed = -1;

// One exchange: kBiddingWaits while the bidding goes on (or waits for a live
// seat), kAllPassed when all three passed, else the seat that won the bidding.
int StepSkatBidding(SkatSession& session, SkatBiddingTable& table);

// Deals a new game among computer seats, bids it and declares it; false
// when no game is played (all passed without Ramsch, or the declarer gave
// up), which is then scored.
bool DealComputerSkatGame(SkatSession& session, bool playRamsch);

// Plays the session's game among computer seats to its end and scores it:
// a game under way from where it stands, else a new deal from the bidding
// on. A deal all pass is played as Ramsch when playRamsch is set.
void PlayComputerSkatGame(SkatSession& session, bool playRamsch);
