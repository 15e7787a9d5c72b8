#pragma once
// The Schafkopf session as far as this program needs it: it is made and set
// up at start-up, deals the 32-card Schafkopf deck, answers its series rules
// from the Schafkopf rules record and is written into game files. Its own
// play (the calling round, the tricks, the scoring) is the Schafkopf game's.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "doko/doko_game.h"
#include "doko/doko_session.h"
#include "doko/game_file.h"
#include "schafkopf/schaf_player.h"

struct SchafSettings;
class GameDocument;

#pragma pack(push, 2)

// The Schafkopf session's own fields as game files keep them.
struct SchafSessionFields {
    int16_t firstCaller;  // -1 none
    GameWish chosenGame;  // the human's declared game
    int16_t reserved;
};
static_assert(sizeof(SchafSessionFields) == 12);

#pragma pack(pop)

// Calls of a seat in the calling round.
enum SchafCall : int16_t {
    kCallNone = 0,
    kCallPass = 1,
    kCallPlay = 2,           // "I play"
    kCallPotStake = 3,       // a pass with a stake into the pot
    kCallNoRequiredSolo = 4,
    kCallGivesWay = 8,
    kCallDeclared = 16,
    kCallPlaysNow = 128,     // every other seat passes
};

// States of the calling round.
enum SchafCallState : int16_t {
    kCallStateNone = 0,
    kCallStateAsk = 1,
    kCallStateRequiredSolo = 2,
    kCallStateHumanCalls = 4,      // the human names the ace
    kCallStateCompare = 8,         // several play, the human among them
    kCallStateHumanDeclares = 16,
    kCallStateComputersSettle = 32,
    kCallStateOver = 64,
    kCallStateDirect = 128,
    kCallStatePartnerCards = 256,
};

inline constexpr int kSchafCardsPerHand = 8;

// The rank of a game in the calling round: the smaller, the stronger. Tout
// solos rank below 30, the highest game 29, plain games from 32 on, the
// called game 58, no game 60.
int SchafGameRank(GameKind kind);

class SchafSession : public DokoSession {
public:
    SchafSession();

    // Creates the Schafkopf computer player and binds both rules records.
    virtual void CreateSchafPlayer(Preferences* preferences, SchafSettings* schaf, DokoSettings* doko,
                                   bool statistics);

    // ---- The calling round ----
    void SetSeatReservation(int seat, int call) override;
    int NextReservationStep(int seat) override;
    bool SeatReservationAnswer(int seat) override;
    int GetSeatCall(int seat) const;
    void TakeOverCall(int seat);
    bool CanRaiseCall(int seat);
    bool SaysPot(int seat);
    // The seat's game (its kind word) and trump suit; a computer seat that
    // has not spoken yet in the first round derives its call from it.
    GameKind GetSeatGame(int seat, int& trumpSuit);
    bool ListCallableSuits(int seat, int suits[4], bool& blank);
    bool ChooseSeatCalledAce(int seat, SchafCallRecord& called);
    void CallWithAce(int seat, const SchafCallRecord& called);
    int FirstPlayingSeat() const;

    // ---- Settling the round: the table and self-play take the same steps ----
    // The seat answers whether it plays; a computer seat's call follows from
    // its game. False when the answer ends the round: with partner cards the
    // first "I play" does.
    bool AskSeatToPlay(int seat);
    // The seat answers the required-solo question: a computer seat whose game
    // is the solo it owes plays it now, and every other seat passes. False
    // when that ends the question.
    bool AskRequiredSolo(int seat);
    // The strongest rank among the games still played by the seats that
    // answered before the seat in the game round (from the leader on); 200
    // when none.
    int StrongestRankBefore(int seat);
    // Whether the human's seat, when it comes before the seat in the game
    // round, has answered there; until then the seats after him wait.
    bool HumanAnsweredBefore(int seat);
    // A computer seat still playing meets the games before it: it takes over
    // the call when its game is stronger than each of them, and gives way
    // otherwise. A seat that gave way, and one waiting for the human, stays
    // as it is.
    void CompareSeatGame(int seat);
    // Closes the round and starts the game; false when nobody plays and the
    // rules ask for a new deal.
    bool StartGame();
    int CallState() const { return doko_.reservationState; }
    void SetCallState(int state) { doko_.reservationState = int16_t(state); }
    // The human's declared game.
    void SetChosenGame(int trumpSuit, GameKind kind) { own_.chosenGame = {trumpSuit, kind}; }

    // The legality code of the human's card (SchafPlayCode).
    int PlayCardCode(int seat, int card);
    // The card the computer player would play for the human now, 0 for
    // none; with shiftDown in a replayed deal the card the human played here
    // before. The game is left as it was.
    int ComputeSchafHint(int& kind, bool& announced, bool& heldBack, int& reason, bool shiftDown);

    // ---- Overrides ----
    bool IsOpenEndedSession() override;  // by the Schafkopf end rule
    bool ScoresByPoints() override { return false; }
    void NewGame(bool replay) override;  // the 32-card deal
    bool IsGameOver() override;
    void PrepareSeats(int required, bool requiredSwitch) override;
    SeatTurn ComputerTurn(int seat, bool& announced, bool& heldBack) override;
    void ScoreGame(int a, int b) override;
    void FillGameRecord(GameResult& entry, GameOutcome& outcome) override;
    void AddGameToTotals(const GameOutcome& outcome) override;
    bool IsScoreLimitReached() override;
    bool IsTimeLimitReached(bool& lastGames) override;
    bool CheckRequiredSolo(int& seat) override;
    // Takes back the seat bookkeeping of a game the table resets: the
    // declarer's solo, and the dealer's step back after a solo.
    void AdvanceAfterGame(int unused, bool scored) override;
    // The human's tricks count into the Schafkopf record.
    void CountGamePoints() override;
    void CountSimulatedPoints(int winner) override;
    void UpdateIndividualStatistics() override;
    bool ClaimRemainingTricks(int seat, bool loses) override;
    bool HasPlayedRequiredSolos(int seat) override;
    // Contra, Re, Supra or Resupra of the human, where the Schafkopf rules allow it now.
    bool AnnounceForHuman(int kind) override;
    void SyncAiSettings() override;
    GameCounters StatisticsCounters() override;

    SchafSettings* SchafRules() const { return schafRules_; }
    SchafSessionFields& OwnFields() { return own_; }
    SchafPlayer& SchafComputer() { return static_cast<SchafPlayer&>(*player_); }
    const SchafPlayer& SchafComputer() const { return static_cast<const SchafPlayer&>(*player_); }

protected:
    bool IsHumanSeat(int seat) const { return seat == 0 && !IsComputerSeat(0); }
    // The seats of the game round compare their games from the leader on.
    void CompareSeatGames();
    // Nobody else plays: the seat plays a called game alone, without an ace.
    void PlayCalledGameAlone(int seat);
    bool WantsToPlay(int call) const { return call != kCallNone && call != kCallPass && call != kCallNoRequiredSolo && call != kCallGivesWay && call != kCallPotStake; }
    void SetSeatValues(GameResult& entry, const GameOutcome& outcome) const;
    // Where the Schafkopf rules come from for the session: its own record, else the defaults.
    const SchafSettings& SchafRulesOrDefault() const;

    SchafSettings* schafRules_ = nullptr;
    SchafSessionFields own_{};
};

// The start-up object: the Schafkopf session with the game-document link.
class SchafGame final : public SchafSession, public GameFileBlock {
public:
    void AttachDocument(Preferences* preferences, SchafSettings* schaf, DokoSettings* doko,
                        GameDocument* document);

    void GetTitle(char* buffer) override;
    void NewGame(bool replay) override { SchafSession::NewGame(replay); }  // records nothing
    void EndTrick() override;

    bool WriteGameBlock(DataFile& file) override;
    std::unique_ptr<StagedBlock> ReadGameBlock(ByteReader& in, int savedPhase, GameFileFault& fault) override;

private:
    GameDocument* document_ = nullptr;
};

// The Schafkopf game object, made at start-up and kept for the whole run.
extern SchafGame* gSchafGame;
