#pragma once
// One whole Schafkopf game among computer seats, driven through the session
// as a table drives it: the deal, the calling round, the start of the game,
// each trick card by card, the trick ends and the score. The self-play tool
// and the tests use it. Every card and every trick is judged by a referee
// that does not share the engine's trump classification.

#include "doko/computer_game.h"
#include "schafkopf/schaf_session.h"

class SchafObserver {
public:
    virtual ~SchafObserver() = default;
    virtual void OnDeal(SchafSession&) {}
    virtual void OnCall(SchafSession&, int /*seat*/, int /*call*/) {}
    virtual void OnGameFixed(SchafSession&) {}
    virtual void OnCard(SchafSession&, int /*trick*/, int /*seat*/, int /*card*/, int /*reason*/) {}
    virtual void OnTrick(SchafSession&, int /*trick*/, int /*winner*/, int /*points*/) {}
    virtual void OnResult(SchafSession&) {}
};

enum class SchafGameEnd { Played, NewDeal, Failed };

// Deals and plays a game; the seats baseline names (none when null) pass
// every call, never announce and play a random legal card.
SchafGameEnd PlaySchafGame(SchafSession& session, SchafObserver* observer, ComputerGameChecks& checks,
                           bool replay = false, BaselineSeats* baseline = nullptr);
// Plays on a deal whose calling round is under way, as a table plays on one
// opened from a file saved in it: the round from where it stands, then the
// game.
SchafGameEnd PlayOnCallingRound(SchafSession& session, SchafObserver* observer, ComputerGameChecks& checks);
