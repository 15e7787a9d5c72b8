#pragma once
// The live seat of an organizer's table: what the user's table view is told
// while the organizer runs its table, and what it has made of each trick and
// game itself. Seats in every call are relative to the receiver (its own
// seat is 0), as the view shows the table.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class DokoSession;
class SkatSession;

struct DealNotice {
    // 12 places per seat, the receiver's first; at three seats 10 per seat.
    std::array<uint8_t, 48> hands{};
    std::array<uint8_t, 2> skat{};  // three seats: the two cards of the skat
    int dealer = 0;
    std::array<std::string, 4> names;  // by relative seat
    bool alone = true;                 // the only live seat at its table
    bool firstHand = false;
    bool qualification = false;
    int gameDay = 1;
    int gamesPlayed = 0;
};

// The game the reservation round has fixed.
struct GameNotice {
    int32_t kind = 0;  // GameKind bits
    int trumpSuit = 0;
    int declarer = -1;   // -1 for none
    bool played = true;  // false: scored without tricks (a throw-in, an exchange nobody took up)
};

// A finished game as the table's session booked it.
struct ResultNotice {
    std::array<int, 4> values{};  // by seat; at three seats the entry's three values
    std::array<int, 4> cardPoints{};
    int32_t kind = 0;
    // A three-seat game: the declarer, the game value, the five result
    // flags (with, Schneider, Schwarz, matadors, grand base) and the bock
    // games to come.
    std::array<int32_t, 8> skat{};
    // Three seats: the seats the entry books a game for, won or lost; a
    // Ramsch may charge several, one of them with nothing.
    std::array<bool, 4> booked{};
};

struct TrickCheck {
    int winner = -1;
    int points = 0;
};

// The game a view shows as a saved game brought it back, and how far it had
// come; Declaration: the view's own seat names the game it won the bidding for.
enum class ShownMoment : uint8_t { None, Reservations, Declaration, CardPlay, Result };
struct ShownGame {
    ShownMoment moment = ShownMoment::None;
    const DokoSession* doko = nullptr;  // a four-seat game, its seat 0 the view's
    const SkatSession* skat = nullptr;  // a three-seat game, its seat 0 the view's
};

// What the view knows of a finished game; a part it has not reckoned is left empty.
struct GameCheck {
    std::optional<std::array<int, 4>> cardPoints;
    std::optional<std::array<int, 4>> values;
};

class TableClient {
public:
    virtual ~TableClient() = default;
    virtual void OnDeal(const DealNotice& deal) = 0;
    // The reservation round: a seat's answer (code by the round's state), or
    // with seat -1 and code 65 the end of the round.
    virtual void OnSeatEvent(int seat, int code, int state) = 0;
    virtual void OnGameFixed(const GameNotice& game) = 0;
    // Three seats: a seat's word in the bidding (14 holds, 16 the listener
    // passes, 17 the bidder passes, 18 and up a bid), and the declarer's game
    // (card1 -1: the declarer is still choosing; game 0 with it: nothing declared).
    virtual void OnBid(int /*seat*/, int /*code*/) {}
    virtual void OnDeclaration(int /*game*/, int /*card1*/, int /*card2*/, int /*declarer*/) {}
    virtual void OnCardPlayed(int seat, int card) = 0;
    // Another live seat announced; the table's game holds it and the answers.
    virtual void OnAnnouncement(int /*seat*/, int /*kind*/) {}
    virtual void OnLeadingSeat(int seat) = 0;
    // Another seat gave up (or lost by not following suit).
    virtual void OnSeatGaveUp(int seat, bool failedToFollow) = 0;
    virtual void OnGameResult(const ResultNotice& result) = 0;
    // Every live seat has collected the trick, or confirmed the round or the game's end.
    virtual void OnContinue() = 0;
    // The pairing is over; its results are booked.
    virtual void OnRefresh() = 0;
    // The table is closed for the view (its seat -1: the session ended).
    virtual void OnLeave(int seat) = 0;
    // A saved session opened again, whose participant sits at no table: its
    // pairing of the round was booked before the save. The view is its live
    // seat all the same, and its next New Deal asks for the next pairing.
    // names: the seats of that pairing as the receiver sat there (its own
    // first; empty when there is none).
    virtual void OnSeatWithoutTable(const std::array<std::string, 4>& /*names*/) {}
    // A saved session opened again, whose table goes on with the game the
    // view shows (GameShown): the view is its live seat again, as after the
    // deal, and plays on from where it stands. deal: the names, the dealer,
    // the game day and the games played; its hands are left empty.
    virtual ShownGame GameShown() { return {}; }
    virtual void OnGameResumed(const DealNotice& /*deal*/) {}
    virtual void OnMessage(int type, int data) = 0;
    // The view's own reckoning, asked after each trick and each game.
    virtual TrickCheck TrickSeen() = 0;
    virtual GameCheck GameSeen() = 0;
};

// What the organizer needs of the program around it: saving, the modified
// flag and the modal waits. The Windows program provides it; tests fake it.
class OrganizerHost {
public:
    virtual ~OrganizerHost() = default;
    // Seconds of a clock that only moves forward.
    virtual int64_t Seconds() = 0;
    // The running game has a file to be saved into; a save never asks for a name.
    virtual bool GameHasFileName() = 0;
    virtual bool SaveGame() = 0;
    virtual bool GameModified() = 0;
    virtual void MarkGameModified() = 0;
    virtual bool WaitRunning() = 0;  // a pumping wait is in progress
    virtual bool SoundStarting() = 0;
    virtual void RefreshWindows() {}  // the score windows and the other side windows
    // A report of a simulated table: a tally opens no box, its reports go to the log.
    virtual void LogReport(const std::string& /*text*/) {}
};
