#pragma once
// The Skat game's records as game files keep them: fixed-size little-endian
// byte images whose offsets are a file format.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#pragma pack(push, 1)

// One hand as the analysis engine sees it. Places 0 and 1 are the skat (the
// cards laid away, or the skat taken up), places 2 to 11 the hand.
struct SkatHandRecord {
    uint8_t places[12];
    uint8_t suitCounts[4];   // over the 12 places, jacks included
    uint8_t aceMask;         // bit per suit; 16: the trump suit's ace
    uint8_t tenMask;         // the same for tens
    uint8_t jackMask;        // 1 diamonds, 2 hearts, 4 spades, 8 clubs
    uint8_t aces;
    uint8_t tens;
    uint8_t jacks;
    uint8_t trumpSuit;       // 0 to 3; 5 in a grand
    uint8_t trumpCount;      // jacks and the other cards of the trump suit
    uint8_t level;           // 1 to 4, from the seat's style
    uint8_t flags;           // game flags (kFlagSuit ...)
    uint8_t nullVariant;
    uint8_t nullRatings[4];  // per suit; scratch of the null discard
    uint8_t value;           // the highest bid the hand supports, as a bid byte
    uint8_t multiplier;      // the game-value levels found with the value
    uint8_t reserved33;

    uint8_t* Hand() { return places + 2; }
    const uint8_t* Hand() const { return places + 2; }
};
static_assert(sizeof(SkatHandRecord) == 34);

// The analysis engine's whole view of a game.
struct SkatAnalysis {
    uint8_t reserved0[2];
    uint8_t trumpBit;            // 2: 1 << trump suit
    uint8_t reserved3[6];
    uint8_t argument;            // 9: a card or a place for the bookkeeping operations
    uint8_t cardCount;           // 10: trick cards less one; 22 while W is converted
    uint8_t party;               // 11: who takes the points, or a removed card's suit
    uint8_t reserved12[3];
    uint8_t scratch;             // 15
    uint8_t dealMarker;          // 16: 2 from every deal on
    uint8_t playKind;            // 17: game family, 255 none
    uint8_t handGame;            // 18: 1 hand, 7 the computer declarer found no game
    uint8_t trickNumber;         // 19: 1 to 10, 11 after an early end
    uint8_t bid;                 // 20: the winning bid as a bid byte, 17 nobody bid
    uint8_t won;                 // 21: the declarer won
    SkatHandRecord working;      // 22: W, the hand evaluated or the declarer's
    SkatHandRecord mover;        // 56: V, the moving defender's hand
    uint8_t leader;              // 90
    uint8_t declarer;            // 91
    uint8_t tookTrick[3];        // 92: declarer's side, defenders (Ramsch: seats)
    uint8_t points[3];           // 95: the same order
    uint8_t declarerGone[8];     // 98: out of play as the declarer knows it, by low bits
    uint8_t publicGone[8];       // 106: played so far
    uint8_t trick[3];            // 114: trick cards by seat, analysis order
    uint8_t voids[3];            // 117: suits each seat has shown it lacks
    uint8_t trickInHandOrder[3]; // 120: the trick in the hands' order
    uint8_t declarerJacksGone;   // 123
    uint8_t publicJacksGone;     // 124
    uint8_t reserved125[4];
    uint8_t signalSuit;          // 129: 255 none
    uint8_t seatToMove;          // 130
    uint8_t reserved131;
    uint8_t schmier;             // 132
    uint8_t nullLeadSuit;        // 133: 7 none
    uint8_t reserved134[6];
    uint8_t workingOffset;       // 140: 22
    uint8_t moverOffset;         // 141: 56
    uint8_t withMatadors;        // 142: the declarer holds the club jack
    uint8_t schneider;           // 143
    uint8_t schwarz;             // 144
    uint8_t matadors;            // 145: the scored game's without the game level, the bidding evaluation's with it
    uint8_t grandBase;           // 146: 1 when a grand counts 24
    uint8_t claimDepth;          // 147
    SkatHandRecord seats[3];     // 148: offset 31 of each holds the seat's bid limit
};
static_assert(sizeof(SkatAnalysis) == 250);
static_assert(offsetof(SkatAnalysis, won) == 21);
static_assert(offsetof(SkatAnalysis, working) == 22);
static_assert(offsetof(SkatAnalysis, mover) == 56);
static_assert(offsetof(SkatAnalysis, leader) == 90);
static_assert(offsetof(SkatAnalysis, declarerGone) == 98);
static_assert(offsetof(SkatAnalysis, trick) == 114);
static_assert(offsetof(SkatAnalysis, signalSuit) == 129);
static_assert(offsetof(SkatAnalysis, nullLeadSuit) == 133);
static_assert(offsetof(SkatAnalysis, withMatadors) == 142);
static_assert(offsetof(SkatAnalysis, claimDepth) == 147);
static_assert(offsetof(SkatAnalysis, seats) == 148);

#pragma pack(pop)
#pragma pack(push, 2)

// The claim of the rest of a game, kept until the game is scored.
struct SkatClaim {
    int16_t pending = 0;
    int16_t seat = -1;            // -1 none
    int16_t pointsLeft = 0;       // points still open at the claim
    int16_t declarerPoints = 0;   // the declarer's points at the claim
    int16_t flags = 0;            // the game code at the claim
    int16_t nullVariant = 0;
};

// The Skat session's own fields, as game files keep them.
struct SkatSessionRecord {
    uint8_t storedDeal[32];   // the deck as last shuffled; a replay deals it again
    uint8_t deck[32];         // session order: 0-9 seat 0, 10-19 seat 1, 20-29 seat 2, 30-31 skat
    int16_t dealer;
    int16_t bidLimits[3];     // the highest value each seat would bid; 17 none
    int16_t currentBid;       // 17: nobody has bid
    int16_t contra;
    int16_t re;
    int16_t lastTrick[3];     // the last completed trick by seat, session order
    int16_t seatLevels[3];
    int16_t gameRunning;
    int16_t gameCode;
    int16_t gamesDealt;
    int16_t nextLeader;       // -1 none
    int16_t previousLeader;   // -1 none
    int16_t bockGames;        // still to come
    SkatClaim claim;
    int16_t contraSeat;       // -1 none
    int32_t secondsPlayed;    // the table clock
    int16_t roomLevel;
    int16_t overbidSteps;
    int16_t seriesResult;     // -1 none
    uint32_t storedHandles[3];  // the score list, analysis and engine links: 0 in a file
    uint8_t computerSeats[3];
    uint8_t seatStyles[3];
    uint8_t appendResults;
    uint8_t padding145;
    int16_t runningPoints;
    uint8_t gameGivenUp;
    uint8_t recordStatistics;
    uint8_t resultEntered;
    uint8_t reserved151[9];
};
static_assert(sizeof(SkatSessionRecord) == 160);
static_assert(offsetof(SkatSessionRecord, claim) == 102);
static_assert(offsetof(SkatSessionRecord, secondsPlayed) == 116);
static_assert(offsetof(SkatSessionRecord, computerSeats) == 138);
static_assert(offsetof(SkatSessionRecord, runningPoints) == 146);
static_assert(std::is_trivially_copyable_v<SkatSessionRecord>);

// The score list: a head with the running totals, then one entry per game.
struct SkatScoreHead {
    int32_t count;
    int32_t totals[3];
    int16_t won[3];
    int16_t lost[3];
    int32_t listPoints[3];
};
static_assert(sizeof(SkatScoreHead) == 40);

struct SkatGameResult {
    int16_t gameCode;     // 0x2000 for an all-pass game
    uint8_t styles[3];
    uint8_t levels[3];
    int16_t values[3];    // 0 for a seat not charged
    int16_t won;
    int16_t seat;         // the declarer, or the seat charged
    int16_t dealer;
    int16_t flags;        // Contra by seat 0, 1, 2 = 1, 2, 4; 8 Re; 16 a bock game
};
static_assert(sizeof(SkatGameResult) == 22);
static_assert(offsetof(SkatGameResult, values) == 8);
static_assert(offsetof(SkatGameResult, flags) == 20);

inline constexpr int kSkatResultContraSeat0 = 1;
inline constexpr int kSkatResultRe = 8;
inline constexpr int kSkatResultBock = 16;

// The Skat computer player's own fields after the engine part.
struct SkatPlayerFields {
    int16_t playerCount;          // 3
    int16_t declarerSeenMasks[8]; // the declarer's private view of the cards seen
    int16_t skatPoints;           // the points the declarer laid away
    int16_t gameBid;              // the bid the declarer won with
    uint32_t rulesLink;           // the preferences: 0 in a file
    int16_t savedSeenMasks[8];    // the public view while the declarer's is in place
    uint8_t cardPlayFields[198];  // the card-play levels' own state
};
static_assert(sizeof(SkatPlayerFields) == 240);

#pragma pack(pop)
