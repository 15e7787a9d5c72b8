#pragma once
// One whole Doppelkopf game among four computer seats, driven through the
// session's operations in the order a table drives them: the deal, the
// reservation round, each trick card by card, the trick ends and the score.
// The self-play tool, the tests and simulated tables use it.
//
// Every card is checked against the legality test of the hand it came from,
// and every game against its card points and the sum of its values; a
// violation is reported as a programming error and counted.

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
    int pointMismatches = 0;  // a game whose tricks do not hold the deck's 240 points
    int valueMismatches = 0;  // values of a game that do not sum to 0
    int failures = 0;
};

// Is announcement index of the game's list one the rules allow: the right
// party, a new and higher level, said no later than its deadline (counted on
// the 12-card scale, a clarified marriage moving it, a reply to the other
// party's announcement extending a Re or Contra). Read from the list alone.
bool AnnouncementIsLegal(const EngineBlock& block, int index);

// Deals (a new deal, or the last one again with replay) and plays the game.
ComputerGameEnd PlayComputerGame(DokoSession& session, GameObserver* observer, ComputerGameChecks& checks,
                                 bool replay = false);
