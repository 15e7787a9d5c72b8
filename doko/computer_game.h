#pragma once
// One whole Doppelkopf game among four computer seats, driven through the
// session's operations in the order a table drives them: the deal, the
// reservation round, each trick card by card, the trick ends and the score.
// The self-play tool, the tests and simulated tables use it.
//
// Every card is checked against the legality test of the hand it came from,
// and every game against its card points and the sum of its values. A trick
// referee that does not share the engine's trump classification judges every
// trick besides: its winner, the card each hand played and the cards the
// engine let each hand play. A violation is reported as a programming error
// and counted.

#include <cstdint>

#include "doko/doko_session.h"

class GameObserver {
public:
    virtual ~GameObserver() = default;
    virtual void OnDeal(DokoSession& /*session*/) {}
    // The reservations are settled: the game, its trump suit and declarer are fixed.
    virtual void OnGameFixed(DokoSession& /*session*/) {}
    virtual void OnCard(DokoSession& /*session*/, int /*trick*/, int /*seat*/, int /*card*/, int /*reason*/) {}
    virtual void OnAnnouncement(DokoSession& /*session*/, int /*trick*/, int /*seat*/, int /*level*/) {}
    virtual void OnTrick(DokoSession& /*session*/, int /*trick*/, int /*winner*/, int /*points*/) {}
    // The game is scored: its entry is the last of the score list.
    virtual void OnResult(DokoSession& /*session*/) {}
};

enum class ComputerGameEnd {
    Played,           // the tricks were played and the game scored
    ThrownIn,         // a throw-in, scored without tricks
    ExchangeRefused,  // a card exchange nobody took up, scored without tricks
    Failed,           // the round or the play could not go on (reported)
};

struct ComputerGameChecks {
    // The engine checks its own state after every card; a speed run may leave
    // that out (every other check stays).
    bool checkState = true;
    int illegalCards = 0;
    int illegalAnnouncements = 0;  // against the deadlines and the order of the levels
    int stateFailures = 0;         // the engine's self-check failed after a card
    // A game whose tricks do not hold the deck's 240 points, or whose seats'
    // card points are not those of the tricks the referee gives them.
    int pointMismatches = 0;
    int valueMismatches = 0;  // values of a game that do not sum to 0
    int failures = 0;
    // The referee's findings.
    long tricksJudged = 0;
    int wrongWinners = 0;     // a trick given to another seat than the one that took it
    int wrongFollows = 0;     // a turn on which a card that did not follow was played or allowed
    int refusedCards = 0;     // a turn on which a card that may be played was refused
    int unjudgedGames = 0;    // a game the referee has no order for

    // One turn judged: a card that does not follow played or allowed, or
    // one that may be played refused; each is told as it is counted.
    void CountTurn(bool unfollowed, bool refused);

    int Faults() const {
        return illegalCards + illegalAnnouncements + stateFailures + pointMismatches + valueMismatches + failures +
               wrongWinners + wrongFollows + refusedCards + unjudgedGames;
    }
};

// The reason recorded with the seat's last card; -1 for none.
int LastReason(const EngineBase& player, int seat);

// Seats played by a baseline that knows nothing of the game: each card is a
// uniformly random legal one, it never announces and never reserves (a hand
// with both club queens plays a silent game; a required solo the rules force
// on it is any solo they allow, each alike). Its own generator keeps the
// deals and the computer seats' draws those of the run's seed. The session
// sees the baseline seats as seats it does not play itself; the engine models
// them as computer seats, so that no clock of a human reaches its decisions.
struct BaselineSeats {
    bool random[4] = {false, false, false, false};
    uint64_t state = 0x9E3779B97F4A7C15ull;

    void Seed(uint32_t seed) { state = 0x9E3779B97F4A7C15ull ^ (uint64_t(seed) << 1 | 1); }
    bool Any() const { return random[0] || random[1] || random[2] || random[3]; }
    // A number from 0 to n - 1, each alike (n at least 1).
    int Draw(int n);
};

// Settles the reservation round of a dealt game whose seats have told their
// wishes, by the rule of the computer seats, stepped by stepSeat (a seat the
// session plays); end tells how the game goes on. False, reported, when the
// round is in no state that can be settled.
bool SettleReservationRound(DokoSession& session, int stepSeat, ComputerGameEnd& end);

// Deals (a new deal, or the last one again with replay) and plays the game;
// the seats baseline names (none when null) play random legal cards.
ComputerGameEnd PlayComputerGame(DokoSession& session, GameObserver* observer, ComputerGameChecks& checks,
                                 bool replay = false, BaselineSeats* baseline = nullptr);

// Is a game under way: its reservations settled and tricks still to play.
bool GameIsUnderWay(DokoSession& session);

// Deals, settles the reservation round by the computer seats and plays the
// next cards of the game, closing full tricks: a game under way, as a table
// saves it in its card play. False when the deal is no game of tricks or a
// seat did not play.
bool DealAndPlayCards(DokoSession& session, int cards);

// Plays a game under way (a game opened from a file) on to its end, from
// the trick on the table, and scores it, with the checks of a whole game;
// the tricks closed before count as the computer player's records give
// them. Without a game under way, a new deal is played.
ComputerGameEnd PlayOnComputerGame(DokoSession& session, GameObserver* observer, ComputerGameChecks& checks);
