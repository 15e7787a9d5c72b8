#pragma once
// GameSession: the root of the game controllers. Each game the program runs
// (Doppelkopf, Schafkopf, Skat) is one long-lived session; the table views,
// the side windows and the organizer reach a game only through the virtual
// operations below. Every operation has a neutral body here, so each game
// gives a body only to what it plays.
//
// Seats are 0 to 3 (0 to 2 in Skat); seat 0 is the human. Player names live in
// the preferences, not in the session.

#include <array>
#include <cstdint>
#include <string>

#include "toolbox/root_object.h"

class Preferences;

inline constexpr int kSessionPlayerNames = 6;
inline constexpr int kPlayerNameBuffer = 256;  // 255 characters and the terminator

class GameSession : public RootObject {
public:
    GameSession() = default;
    ~GameSession() override = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // ---- Set-up and names ----
    virtual void Init(Preferences* preferences);
    // Copies name n (0 to 5) into a buffer of 256 bytes; another n is a
    // programming error and leaves the buffer alone.
    virtual void GetPlayerName(char* buffer, int n);
    virtual char* CopyPlayerName(char* buffer, int n);
    virtual void SetPlayerName(const char* text, int n);   // cut at 255 characters
    virtual void SetPlayerNameC(const char* text, int n);
    virtual void GetTitle(char* buffer);                   // "..." here
    virtual bool IsOpenEndedSession();

    // ---- The flow of a game ----
    virtual void NewGame(bool /*replay*/) {}
    virtual void SetDeclarer(int /*seat*/, bool /*flag*/) {}
    virtual bool DeclareGame(int /*game*/, int /*card1*/, int /*card2*/) { return false; }
    virtual void GameFinished() {}
    virtual void SetSeatStyle(int /*style*/, int /*seat*/) {}
    virtual void ApplySettings(Preferences* /*preferences*/) {}
    virtual void ResetSession() {}
    virtual void ShuffleDeck() {}
    virtual void GetDealer(int& /*out*/) {}
    virtual void AdvanceDealer() {}
    virtual int GetCurrentSeat() { return 0; }
    virtual void SetCurrentSeat(int /*seat*/) {}
    virtual int GetDeclarerSeat() { return 0; }
    virtual bool ComputeDoubling() { return false; }
    virtual bool ComputeSeatDoubling(int /*seat*/) { return false; }
    virtual bool IsHandGame() { return false; }
    virtual void GetSeatHand(uint8_t* /*destination*/, int /*seat*/) {}
    virtual int GetTrickNumber() { return -1; }
    virtual bool IsGameOver() { return false; }
    virtual void DeclarerTurn(int /*seat*/, bool /*flag*/) {}
    virtual void DefenderTurn(int /*seat*/, bool /*flag*/) {}
    virtual bool ComputerSeatAct(int /*seat*/) { return false; }
    virtual bool ComputerSeatActAlt(int /*seat*/) { return false; }
    // Play is blocked while a remote organizer or this program's organizer runs the table.
    virtual bool IsPlayBlocked(int ignored);
    // The session shows a table that this program's organizer runs: while the
    // organizer runs, play is blocked and the other seats are the table's.
    void SetRunByOrganizer(bool on) { runByOrganizer_ = on; }
    bool RunByOrganizer() const { return runByOrganizer_; }
    // The organizer's seat names stay while the table's view plays a round
    // of the organizer's table on its own copy.
    void KeepSeatNames(bool on) { keepSeatNames_ = on; }
    // Names of seats 0 to 3 at the organizer's table, while it runs it; empty ones come from the preferences.
    void SetSeatNames(const std::array<std::string, 4>& names) { seatNames_ = names; }
    virtual void ClearTrick() {}
    virtual bool StepComputerPlay(int& out) {
        out = 0;
        return true;
    }
    virtual int PlayHumanSkatCard(int /*card*/) { return 0; }
    virtual int ContinueTrick(int /*card*/, int /*seat*/) { return 0; }
    virtual bool PlaySeatCard(int /*card*/, int /*seat*/) { return false; }
    virtual bool IsTrickWonByHuman() { return false; }
    virtual void EndTrick() {}
    virtual int SuggestCard() { return -1; }
    virtual bool CheckRequiredSolo(int& /*seat*/) { return false; }
    virtual int LastGameValue() { return -1; }
    virtual bool LastGameWon() { return false; }
    virtual bool ClaimRemainingTricks(int /*seat*/, bool /*flag*/) { return false; }
    virtual bool EndGameEarly(int /*seat*/) { return false; }
    virtual void SetPendingValue(bool /*flag*/, int /*value*/) {}
    virtual void EnterGameResult(int /*seat*/, int /*value*/) {}
    virtual void SetupPlayState(int /*a*/, int /*b*/) {}
    virtual void CheckBidValue() {}
    virtual void ScoreGame(int /*a*/, int /*b*/) {}
    virtual void AllPassed() {}
    virtual void ResetScoreList() {}
    virtual void RecordGameResult(int /*seat*/, int /*value*/, bool /*flag*/) {}
    virtual void ApplyGameValue(int /*a*/, int /*b*/, int /*c*/) {}
    virtual int BaseGameValue() { return -1; }

    // ---- The stopwatch of the series ----
    void ResetStopwatch();
    // Adds the whole seconds since the last reading to the counter and takes
    // now as the new reading. The clock is monotonic and 64-bit, so the count
    // never jumps; before the first reading nothing is added.
    void AddElapsedSeconds(int32_t& counter);

    Preferences* GetPreferences() const { return preferences_; }

protected:
    Preferences* preferences_ = nullptr;
    bool runByOrganizer_ = false;
    bool keepSeatNames_ = false;
    std::array<std::string, 4> seatNames_;
    uint64_t stopwatchSeconds_ = 0;  // the reading of the stopwatch, 0 after Init
    bool stopwatchRead_ = false;     // a reading was taken since Init
};
