#pragma once
// The fixed-layout records of a game session. Game files store them raw, so
// every field has a fixed width and place; words are signed 16-bit, longs
// signed 32-bit, packed on two-byte boundaries as the file has them.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/engine_state.h"

inline constexpr int kMaxResultLines = 20;
inline constexpr int kDeckPlaces = 48;  // four hands of 12 places

// Reservation states of the Doppelkopf round.
inline constexpr int16_t kReservationNoDeal = 0;
inline constexpr int16_t kReservationFirstRound = 1;
inline constexpr int16_t kReservationRequiredSoloRound = 2;
inline constexpr int16_t kReservationSoloRound = 4;
inline constexpr int16_t kReservationSettled = 16;
inline constexpr int16_t kReservationExchange = 32;
inline constexpr int16_t kReservationThrowIn = 64;
inline constexpr int16_t kReservationHumanChooses = 128;

// Reservation answers of a seat.
inline constexpr int16_t kAnswerNone = 0;
inline constexpr int16_t kAnswerReservation = 1;
inline constexpr int16_t kAnswerAccepted = 2;
inline constexpr int16_t kAnswerHealthy = 3;

// Line codes of a result; 17 is the session's own line for a bock game.
enum ResultLineCode : int16_t {
    kLineWon = 0,
    kLineAgainstTheOldOnes = 1,
    kLineUnder90 = 2,
    kLineUnder60 = 3,
    kLineUnder30 = 4,
    kLineSchwarz = 5,
    kLineReAnnounced = 6,
    kLineContraAnnounced = 7,
    kLineNo90Announced = 8,   // 8 to 11: No 90, No 60, No 30, Schwarz announced
    kLineTakenAgainstNo90 = 12,  // 12 to 15: points taken against No 90 .. Schwarz
    kLineExtraPoints = 16,
    kLineBock = 17,
};

#pragma pack(push, 2)

struct ResultLine {
    int16_t code;
    int16_t value;
};

// The result of a finished game.
struct GameOutcome {
    int16_t lineCount;     // 0 to 20
    int16_t winners[3];    // seats of the winning party, -1 for an unused place
    int16_t clearResult;   // 1 when one party won, 0 when both failed their announcements
    int16_t cardPoints;    // of the party whose lines were kept
    int16_t gameValue;     // the sum of the line values, doubled in a bock game
    uint8_t unused14[6];
    ResultLine lines[kMaxResultLines];
};
static_assert(offsetof(GameOutcome, clearResult) == 8);
static_assert(offsetof(GameOutcome, gameValue) == 12);
static_assert(offsetof(GameOutcome, lines) == 20);
static_assert(sizeof(GameOutcome) == 100);

// The extras of a game as the score list keeps them.
struct ExtrasList {
    int16_t count;
    ExtraEntry entries[kMaxExtras];
};
static_assert(sizeof(ExtrasList) == 58);

// One finished game in the score list.
struct GameResult {
    int32_t trumpSuit;
    int32_t gameKind;       // 32768 an exchange nobody took up, 65536 a throw-in
    uint8_t styles[4];      // low byte of each seat's StyleCode
    int16_t cardPoints;
    int16_t clearResult;
    int16_t bockGame;       // 1 when the game was a bock game
    int16_t values[4];      // positive for the winners, negative for the losers
    int16_t winners[3];     // -1 for an unused place
    int16_t dealer;
    int16_t seatPoints[4];  // card points taken by each seat
    ExtrasList extras;
    int16_t word100;        // 0
    int16_t word102;        // -2
    int16_t word104;        // 0
    int16_t lineCount;
    ResultLine lines[kMaxResultLines];
};
static_assert(offsetof(GameResult, styles) == 8);
static_assert(offsetof(GameResult, cardPoints) == 12);
static_assert(offsetof(GameResult, bockGame) == 16);
static_assert(offsetof(GameResult, values) == 18);
static_assert(offsetof(GameResult, winners) == 26);
static_assert(offsetof(GameResult, dealer) == 32);
static_assert(offsetof(GameResult, seatPoints) == 34);
static_assert(offsetof(GameResult, extras) == 42);
static_assert(offsetof(GameResult, word100) == 100);
static_assert(offsetof(GameResult, lineCount) == 106);
static_assert(offsetof(GameResult, lines) == 108);
static_assert(sizeof(GameResult) == 188);

// The head of a score list; the entries follow it.
struct ScoreListHead {
    int32_t count;
    int32_t totals[4];
    int16_t won[4];
    int16_t lost[4];
};
static_assert(offsetof(ScoreListHead, won) == 20);
static_assert(offsetof(ScoreListHead, lost) == 28);
static_assert(sizeof(ScoreListHead) == 36);

// The deal and the counters of a four-player session.
struct DealState {
    uint8_t dealt[kDeckPlaces];      // the hands as dealt, seat s at s * 12; a replay starts here
    uint8_t hands[kDeckPlaces];      // the hands in play; 0 a played or empty place, 33 no deal yet
    int32_t secondsPlayed;           // for the time limit of the series
    int16_t seatStyles[4];
    int16_t dealer;
    int16_t reservationsResolved;
    int16_t gamesPlayed;             // a replayed game is not counted
    int16_t continuePending;         // the turn loop collects the trick first
    int16_t trickLeader;             // -1 none
    int16_t previousTrickLeader;     // -1 none
    int16_t solosPlayed[4];
    int16_t bockGames;               // bock games still to be played
    int16_t pendingFlag;
    int16_t pendingValue;
    int16_t reserved134;
    int16_t reserved136;
    int16_t reserved138;
    int16_t forcedGame;              // the game was forced by a series limit
    int16_t povertySeat;             // -1 none
    int16_t povertyTrumps;
    uint8_t exchangeCards[4];
    int16_t exchangePartner;         // -1 none
    int16_t throwInSeat;             // -1 none
    int16_t sowSeat;                 // -1 none
    int16_t superSowSeat;            // -1 none
    int16_t announcementInterrupted; // a computer turn stopped to show an announcement
    int16_t roomLevel;               // 0 none, 1 practice room .. 8
    int16_t tableMode;               // -1 at a deal; the human's final place at the series end
    int16_t reserved164[10];
    uint8_t reserved184[20];
};
static_assert(offsetof(DealState, hands) == 48);
static_assert(offsetof(DealState, secondsPlayed) == 96);
static_assert(offsetof(DealState, seatStyles) == 100);
static_assert(offsetof(DealState, dealer) == 108);
static_assert(offsetof(DealState, gamesPlayed) == 112);
static_assert(offsetof(DealState, trickLeader) == 116);
static_assert(offsetof(DealState, solosPlayed) == 120);
static_assert(offsetof(DealState, bockGames) == 128);
static_assert(offsetof(DealState, pendingValue) == 132);
static_assert(offsetof(DealState, forcedGame) == 140);
static_assert(offsetof(DealState, povertySeat) == 142);
static_assert(offsetof(DealState, exchangeCards) == 146);
static_assert(offsetof(DealState, exchangePartner) == 150);
static_assert(offsetof(DealState, sowSeat) == 154);
static_assert(offsetof(DealState, announcementInterrupted) == 158);
static_assert(offsetof(DealState, roomLevel) == 160);
static_assert(offsetof(DealState, tableMode) == 162);
static_assert(offsetof(DealState, reserved164) == 164);
static_assert(offsetof(DealState, reserved184) == 184);
static_assert(sizeof(DealState) == 204);

// The Doppelkopf session's own state.
struct DokoState {
    int16_t reservationState;
    GameOutcome outcome;
    int16_t reservationAnswers[4];
    int16_t reserved[27];
};
static_assert(offsetof(DokoState, outcome) == 2);
static_assert(offsetof(DokoState, reservationAnswers) == 102);
static_assert(offsetof(DokoState, reserved) == 110);
static_assert(sizeof(DokoState) == 164);

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<GameOutcome>);
static_assert(std::is_trivially_copyable_v<GameResult>);
static_assert(std::is_trivially_copyable_v<DealState>);
static_assert(std::is_trivially_copyable_v<DokoState>);
