#pragma once
// DokoSession: the Doppelkopf game controller. It owns the Doppelkopf
// computer player (one engine object that models all four seats and plays
// the computer seats), is bound to the DokoSettings rules record, lays out
// the deck of each deal, runs the reservation round, the card play, the
// announcements and the scoring, and answers the series limits.
//
// The operations are split by topic: doko_session.cpp (deck, seats, series
// limits), .reservations.cpp, .play.cpp and .scoring.cpp.

#include <cstdint>
#include <memory>
#include <optional>

#include "doko/doko_player.h"
#include "doko/four_player_session.h"
#include "doko/session_records.h"
#include "records/rules_records.h"


// Announcement kinds the table passes: 0 Contra, 1 Re, 2 No 90, 3 No 60,
// 4 No 30, 5 Schwarz, 6 the sow, 7 the super sow.
inline constexpr int kAnnounceSow = 6;
inline constexpr int kAnnounceSuperSow = 7;

// Whether the seat is among the outcome's listed seats.
bool IsWinnerPlace(const GameOutcome& outcome, int seat);

// The human's counters that a scored game adds to.
struct GameCounters {
    int32_t& played;
    int32_t& won;
    int32_t& solos;
    int32_t& solosWon;     // the human's own solos won
    int32_t& humanSolos;
    int32_t& wonInContra;  // won as an opponent of the declaring party
    int32_t& wonInRe;      // won in the declaring party
    int32_t& valueSum;     // the human's game values
};

class DokoSession : public FourPlayerSession {
public:
    DokoSession();
    ~DokoSession() override;

    // ---- The computer player and the rules ----
    virtual void CreateComputerPlayer(Preferences* preferences, DokoSettings* rules, bool statistics,
                                      bool create);
    virtual void SyncAiSettings();

    // ---- Reservations ----
    virtual void SetSeatReservation(int seat, int answer);
    virtual int GetSeatReservation(int seat);
    virtual bool CheckSeatReservation(int seat, int trumps);
    virtual int CountReservations();
    // One step of the round; 2 a computer seat takes up the exchange cards,
    // 1 the human does, 3 nobody does, else 0.
    virtual int NextReservationStep(int seat);
    virtual void FindNextReservingSeat(int& seat);
    virtual void SetGameChoice(int seat);
    virtual bool AskAiSeatOption(int seat);
    virtual void ExchangeCards(int& returnedTrumps, int& partner);
    virtual void AnnounceExchange(int ignored, const uint8_t* returnedCards);
    virtual bool SeatReservationAnswer(int seat);
    virtual int32_t CheckSeatGameWish(int seat);
    virtual void SetGameRecord(int trumpSuit, int32_t kind);

    // ---- Card play ----
    virtual bool WasCardPlayedInTrick(int seat);  // true when the seat announced in this trick
    virtual void CountGamePoints();
    virtual void CountSimulatedPoints(int winner);
    // 1 when the card was played, 0 when it was refused and nothing was played.
    virtual int PlayHumanCard(int card, int seat, bool skipFirstCopy);
    // The card the computer player would play for the human, 0 for none; the
    // whole session and engine state is as before afterwards. shiftDown is the
    // Shift key at the last message.
    virtual int ComputeHint(int& kind, bool& announced, bool& heldBack, int& reason, bool shiftDown);
    virtual void SetSauSeat(int seat);
    virtual void SetSupersauSeat(int seat);
    virtual bool CanAnnounceSau(int seat, int card);
    virtual bool AnnounceSau(int seat, int card, bool& sowFirst);

    // ---- Scoring ----
    virtual void AdvanceAfterGame(int unused, bool gameOver);
    virtual void FillGameRecord(GameResult& entry, GameOutcome& outcome);
    virtual void AddGameToTotals(const GameOutcome& outcome);
    // False when the entry could not be stored (its totals are kept all the same
    // when the session keeps no list of games).
    virtual bool StoreGameResult(GameOutcome& outcome);
    virtual void ClearStatistics();

    // ---- Seat questions ----
    virtual bool IsSeatMarked(int seat);  // holds both club queens
    virtual bool HasPlayedRequiredSolos(int seat);

    // ---- Overrides ----
    bool IsOpenEndedSession() override;
    void NewGame(bool replay) override;
    void SetSeatStyle(int style, int seat) override;
    int GetCurrentSeat() override;
    void SetCurrentSeat(int seat) override;
    bool ComputeDoubling() override { return false; }
    bool ComputeSeatDoubling(int) override { return false; }
    bool IsGameOver() override;
    void ClearTrick() override;
    bool PlaySeatCard(int, int) override { return false; }
    bool IsTrickWonByHuman() override;
    bool CheckRequiredSolo(int& seat) override;
    bool ClaimRemainingTricks(int seat, bool loses) override;
    bool EndGameEarly(int seat) override;
    void ScoreGame(int a, int b) override;
    bool IsScoreLimitReached() override;
    bool IsTimeLimitReached(bool& lastGames) override;
    void BindRules() override;
    void SetComputerSeats(bool f0, bool f1, bool f2, bool f3) override;
    void SortSeatHand(int seat) override;
    int GetTricksPlayed() override;
    int GetCardPlayedBy(int seat) override;
    void GetReParty(int out[2]) override;
    void PrepareSeats(int required, bool requiredSwitch) override;
    void GetSeatGameRecord(int seat, GameWish& out) override;
    bool AnnounceForHuman(int kind) override;
    // The same for a person at any seat (an organizer's table seats them anywhere).
    bool AnnounceForSeat(int seat, int kind);
    void ResolveReservations() override;
    int GetSeatStatusFlag(int seat) override;
    void GetCardsInHands(int counts[4]) override;
    void UpdateIndividualStatistics() override;
    SeatTurn ComputerTurn(int seat, bool& announced, bool& heldBack) override;
    void AfterCardPlayed(int seat, int milliseconds) override;
    bool NextComputerSeat(bool& announced, bool& heldBack) override;
    // The seat whose card the trick on the table waits for, in turn from its
    // leader (a trick put away counts as cleared); -1 when it is complete.
    int SeatToMove();
    void FinishTrick(bool& changed) override;
    void GetLastTrick(int& c0, int& c1, int& c2, int& c3) override;
    void UndoLastGame() override;

    // ---- Announcements of the computer seats and the human's hesitation ----
    bool PossibleAnnouncement(int seat, int& level);
    // Asks the computer seats, from the trick leader round the table, whether
    // they announce; heldBack tells that a seat signalled by waiting instead.
    void AskComputerAnnouncements(bool& heldBack, int exceptSeat);
    bool LastTwoTricksAlike();
    bool PollHesitation(bool& announced);

    // ---- State ----
    DokoStrategy1& Player() { return *player_; }
    const DokoStrategy1& Player() const { return *player_; }
    bool HasPlayer() const { return player_ != nullptr; }
    DokoState& State() { return doko_; }
    const DokoState& State() const { return doko_; }
    DokoSettings* Rules() const { return rules_; }
    // The rules as the player chose them last. A deal at the table keeps the
    // rules it was dealt with: a change of those waits for the next deal (or
    // until the table holds no deal), while the rest of the choice holds at once.
    void ChooseRules(const DokoSettings& chosen, bool dealAtTable);
    DokoSettings ChosenRules() const;
    // The table holds no deal any more: a choice that waited holds now.
    void TakeUpChosenRules();
    // A loaded game brings its own rules: a choice still waiting is dropped.
    void ForgetRulesForNextDeal() { nextDealRules_.reset(); }
    const GameOutcome& Outcome() const { return doko_.outcome; }
    // After a game file was read back: brings the computer player's parts
    // that files do not hold in step with the session.
    void AfterStateLoaded();
    // Takes the game of another session with the same rules as it stands:
    // the deal, the reservation round, the engine's model of every seat and
    // the score list. Its own rules, clock and room stay. False (nothing
    // taken) when either has no computer player or memory ran out.
    bool FollowGame(const DokoSession& table);

protected:
    bool IsHuman(int seat) const { return !IsComputerSeat(seat); }
    bool WithoutNines() const;
    int NextSeat(int seat) const { return (seat + 1) % 4; }
    int SeatAfterDealer() const { return NextSeat(deal_.dealer); }
    void CountSoloOfNewDeclarer(int declarerBefore);

    // Reservations (doko_session.reservations.cpp).
    int TakeUpExchange();
    int HumanStep(int seat);
    int HumanSoloRoundStep(int seat);
    int ComputerRuleStep(int seat);
    int RepeatByComputerRule(int seat);
    void StartPovertyExchange(int seat);
    void ResolveAcceptedExchange();

    // Scoring (doko_session.scoring.cpp).
    bool BockTriggerFires(const GameOutcome& outcome, bool solo) const;
    // Books a scored game into the human's statistics.
    void CountGameStatistics(const GameResult* entry, bool solo, bool humanWon);
    // Where a game's counters go: the Doppelkopf rules record's, or the
    // Schafkopf one's, which keeps the same counters.
    virtual GameCounters StatisticsCounters();
    void SetEntryValues(GameResult& entry, const GameOutcome& outcome);

    // Card play (doko_session.play.cpp).
    struct TrialSnapshot;
    TrialSnapshot* SaveTrialState();  // null (reported) when memory ran out
    void RestoreTrialState(TrialSnapshot* saved);  // and frees it
    void MakeSilentSoloOnClaim();

    DokoState doko_{};
    DokoSettings* rules_ = nullptr;
    std::optional<DokoSettings> nextDealRules_;  // chosen during a deal
    EnginePtr<DokoStrategy1> player_;  // a DokoPlayer, or the Schafkopf player
    int16_t announcementsAtTurnStart_ = 0;

    // What replaying a scored deal must put back: the bock count and the
    // dealer as they were before the deal was scored.
    struct ReplayRestore {
        bool valid = false;
        int16_t bockGames = 0;
        int16_t dealer = 0;
    } replayRestore_;
};

// The current Doppelkopf computer player.
extern DokoStrategy1* gDokoEngine;

// Final places of a series, kept in the statistics of the rules record
// (Doppelkopf) or of the preferences (three-seat tables).
void CountDokoStatistic(DokoSettings& rules, int place, int sessionKind);
void RecordSeatStatistic(const int ranking[4], int seat, int sessionKind, bool doppelkopf);
void CountGameStatistic(int place, int sessionKind);
void CountPlacingStatistic(int first, int second, int seat, int sessionKind);
void CountRankingStatistic(const int pair[2], int seat, int sessionKind);
// The Schafkopf counterpart of CountDokoStatistic; the Schafkopf session provides it.
void CountSchafGameStatistics(int place, int sessionKind);
