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

    int Faults() const {
        return illegalCards + illegalAnnouncements + stateFailures + pointMismatches + valueMismatches + failures +
               wrongWinners + wrongFollows + refusedCards + unjudgedGames;
    }
};

// Is announcement index of the game's list one the rules allow: the right
// party, a new and higher level, said no later than its deadline (counted on
// the 12-card scale, a clarified marriage moving it, a reply to the other
// party's announcement extending a Re or Contra). Read from the list alone.
bool AnnouncementIsLegal(const EngineBlock& block, int index);

// Deals (a new deal, or the last one again with replay) and plays the game.
ComputerGameEnd PlayComputerGame(DokoSession& session, GameObserver* observer, ComputerGameChecks& checks,
                                 bool replay = false);
