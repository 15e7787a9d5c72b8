#pragma once
// FourPlayerSession: what the four-seat games (Doppelkopf, and Schafkopf on
// top of it) share: the deal buffers, the dealer and the shuffle, the seat
// styles and computer flags, the skeleton of the turn loop, the score list of
// the series and the settlement of stakes in the pub.

#include <cstdint>

#include "doko/game_session.h"
#include "doko/session_records.h"
#include "engine/engine_state.h"
#include "toolbox/handles.h"

// What a computer seat's turn came to.
enum class SeatTurn : uint8_t {
    Played,       // the seat's card is in the trick
    Interrupted,  // stopped before the card so that the human sees an announcement: ask again
    NotPlayed,    // nothing moved: not a computer seat, or no card to play (reported)
};

class FourPlayerSession : public GameSession {
public:
    FourPlayerSession();
    ~FourPlayerSession() override;  // frees the score list

    // ---- Operations of the four-seat games ----
    virtual void StartSession(Preferences* preferences, bool statistics, int handSize);
    virtual bool IsScoreLimitReached() { return false; }
    virtual bool IsTimeLimitReached(bool& lastGames) {
        lastGames = false;
        return false;
    }
    virtual void BindRules() {}
    virtual void SetComputerSeats(bool f0, bool f1, bool f2, bool f3);
    virtual bool ScoresByPoints() { return true; }
    virtual void ResetSeatState();
    virtual void SortSeatHand(int /*seat*/) {}
    virtual int GetTricksPlayed() { return 0; }
    virtual void GetSeatStyle(int& out, int seat);
    virtual int GetCardPlayedBy(int /*seat*/) { return 0; }
    virtual void GetReParty(int /*out*/[2]) {}
    virtual void PrepareSeats(int required, bool requiredSwitch);
    virtual void GetSeatGameRecord(int /*seat*/, GameWish& /*out*/) {}
    virtual bool AnnounceForHuman(int /*kind*/) { return false; }
    virtual void ResolveReservations() {}
    virtual int GetSeatStatusFlag(int /*seat*/) { return -1; }
    virtual void GetCardsInHands(int /*counts*/[4]) {}
    virtual void UpdateIndividualStatistics() {}
    virtual SeatTurn ComputerSeatTurn(int seat, bool& announced, bool& heldBack);
    virtual SeatTurn ComputerTurn(int /*seat*/, bool& /*announced*/, bool& /*heldBack*/) {
        return SeatTurn::NotPlayed;
    }
    virtual void RemovePlayedCard(int seat);
    virtual void AfterCardPlayed(int /*seat*/, int /*milliseconds*/) {}
    virtual void GameEnded(bool redraw);
    // The table view calls it until it answers true: the human must act, play
    // is blocked, or the seat to move cannot play.
    virtual bool RunComputerTurns(bool& announced, bool& heldBack);
    virtual bool NextComputerSeat(bool& /*announced*/, bool& /*heldBack*/) { return false; }
    virtual void SetTrickLeader(int seat);
    virtual void FinishTrick(bool& changed);
    virtual void GetLastTrick(int& c0, int& c1, int& c2, int& c3);
    virtual void UndoLastGame();
    virtual void SetScoreList(Handle list);

    // ---- Overrides of GameSession ----
    void NewGame(bool replay) override;
    void SetSeatStyle(int style, int seat) override;
    void ResetSession() override;
    void ShuffleDeck() override;
    void GetDealer(int& out) override { out = deal_.dealer; }
    void AdvanceDealer() override;
    void GetSeatHand(uint8_t* destination, int seat) override;
    bool IsGameOver() override;
    int ContinueTrick(int /*card*/, int /*seat*/) override { return 1; }
    int LastGameValue() override;
    bool LastGameWon() override;
    void SetPendingValue(bool flag, int value) override;
    void EnterGameResult(int seat, int value) override;
    void ResetScoreList() override;

    // ---- Money in the pub ----
    // Both answer false only when the player's capital has become negative.
    bool SettleStakes(int seat, int value, bool useTotal);
    bool SettleAbortedGame(int seat, int tablePhase, int roomLevel, int value);
    void SetTableMode(int value) { deal_.tableMode = int16_t(value); }

    // ---- State ----
    DealState& Deal() { return deal_; }
    const DealState& Deal() const { return deal_; }
    Handle ScoreList() const { return scoreList_; }
    int HandSize() const { return handSize_; }
    bool IsComputerSeat(int seat) const { return seat >= 0 && seat < 4 && computerSeats_[seat] != 0; }
    bool EndedEarly() const { return endedEarly_ != 0; }
    bool StatisticsEnabled() const { return statisticsEnabled_ != 0; }
    void SetKeepResults(bool keep) { keepResults_ = keep ? 1 : 0; }

protected:
    // Places of the hands in play (and of the deal as dealt) for a seat.
    uint8_t* SeatHand(int seat) { return deal_.hands + seat * kHandPlaces; }
    const uint8_t* SeatHand(int seat) const { return deal_.hands + seat * kHandPlaces; }
    bool IndividualStatisticsOn() const;
    // The seat's turn in the turn loop: a played card leaves the hand and its
    // pause follows. Answers what the turn came to.
    SeatTurn PlayComputerSeat(int seat, bool& announced, bool& heldBack);
    // Settles a score in money at the stake per point.
    bool SettlePoints(int64_t points);

    DealState deal_{};
    int16_t handSize_ = kHandPlaces;
    Handle scoreList_ = nullptr;
    uint8_t computerSeats_[4] = {0, 1, 1, 1};
    uint8_t keepResults_ = 1;
    int16_t reservedWord_ = 0;
    uint8_t endedEarly_ = 0;
    uint8_t statisticsEnabled_ = 0;
    uint8_t resultEntered_ = 0;
};
