#pragma once
// The engine's state, in two parts.
//
// EngineBlock is what a game file keeps of a computer player: 2556 bytes in a
// fixed order, written raw after the table of operations (see the layout
// below). Words are signed 16-bit, longs signed 32-bit, packed on two-byte
// boundaries as the file has them, so the 32- and 64-bit builds write the same
// bytes. The slot that held a seat's history pointer in memory is written as
// four zero bytes; the live handles stay in EngineLive.
//
// EngineLive is the rest of the object: the bound rules record, the history
// handles, the seat view, the proposal record and the previous tricks. It is
// never written to a file, but it is copied with the block whenever the whole
// engine state is put aside (a suggestion for the human).
//
// Both are plain, trivially copyable records: no heap memory belongs to them.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/cards.h"

struct DokoSettings;

inline constexpr int kSeatCount = 4;
inline constexpr int kHandPlaces = 12;
inline constexpr int kTrickCount = 12;
inline constexpr int kMaxAnnouncements = 12;
inline constexpr int kMaxExtras = 14;
inline constexpr int kEngineFormatNumber = 104;

// The rank codes of the five rank masks and counts of a seat record, in order.
inline constexpr int kRecordRanks[5] = {kRankAce, kRankTen, kRankQueen, kRankJack, kRankKing};
// Index of a rank code among kRecordRanks; -1 for the ranks without a mask.
constexpr int RecordRankIndex(int rankCode) {
    for (int i = 0; i < 5; ++i)
        if (kRecordRanks[i] == rankCode)
            return i;
    return -1;
}

#pragma pack(push, 2)

struct TrickRecord {
    int16_t cards[kSeatCount];  // card of each seat, 0 while it has not played
    int16_t leader;
    int16_t winner;
};
static_assert(sizeof(TrickRecord) == 12);

// Announcement levels: -1 none, 0 Contra, 1 Re, 2 No 90, 3 No 60, 4 No 30,
// 5 Schwarz, 8 Contra and 9 Re while still holding every card.
inline constexpr int kNoAnnouncement = -1;
inline constexpr int kContra = 0;
inline constexpr int kRe = 1;
inline constexpr int kNo90 = 2;
inline constexpr int kNo60 = 3;
inline constexpr int kNo30 = 4;
inline constexpr int kSchwarz = 5;
inline constexpr int kContraWithAllCards = 8;
inline constexpr int kReWithAllCards = 9;

struct AnnouncementEntry {
    int16_t level;
    int16_t seat;
    int16_t beforeOwnCard;  // 1 when made before the seat's card of that trick
    int16_t timing;         // bits 0-1: 1 at the last moment, 2 earlier; + 4, 8, 12, 16 by
                            // the cards in the trick, 32 for a complete trick
    int16_t trickNumber;
};
static_assert(sizeof(AnnouncementEntry) == 10);

// An extra point found when a trick closes: 1 fox caught, 2 fox in the last
// trick, 4 club jack in the last trick, 8 club jack caught, 16 a trick of 40
// points, 32 four plain hearts.
struct ExtraEntry {
    int16_t seat;
    int16_t code;
};

// What the places a seat played from reveal about its hand.
struct PlayPositionRecord {
    int16_t levelWords[2];             // kept by the Doppelkopf levels
    uint8_t playedPositions[kHandPlaces];  // the card played from each place of the dealt hand
    int16_t lowerCounts[kGroupCount];  // per group, -1 unknown
    int16_t upperCounts[kGroupCount];
    int16_t exactCounts[kGroupCount];
    int16_t groupTops[kGroupCount];    // highest card the seat may still hold per group
};
static_assert(sizeof(PlayPositionRecord) == 56);

// How sure the table is that a seat holds no card of a group.
struct HoldingMarkRecord {
    int16_t voidBits;                  // bit g for group g, bit 5 for trumps
    int16_t marks[kGroupCount];        // 0 to 100, 100 a known void
    int16_t correctionCount;
    int16_t ceilingCards[kGroupCount]; // highest card the seat may still hold per group
};
static_assert(sizeof(HoldingMarkRecord) == 24);

struct GameWish {
    int32_t trumpSuit;  // 0 to 3, 4 none
    int32_t kind;       // GameKind with its flags
};

// The conventions a seat plays, and what the table learns about how reliably
// it plays them. The 17 conventions are numbered as in the Conventions dialog;
// each has an agreed word and one or more reliability words (0 to 5; a
// convention counts as on when it is agreed and its reliability is above 2).
// Convention 1 sits apart from the others, with other per-seat words between.
struct SeatConventions {
    int16_t showAces[2];         // convention 1: agreed, reliability
    int16_t aceShown[4];         // ace-solo learning, per suit: shown-ace marker
    int16_t aceCertainty[4];     //   per suit: 0, 50, 100, 200
    int16_t aceSoloCounter;
    int16_t aceSoloStarted;
    int16_t aceLeadLevel;        // 0 to 5, like a reliability
    int16_t strength;            // hand strength of the Doppelkopf levels, times 10
    int16_t words[36];           // conventions 2 to 17 in order

    // First word (the agreed word) of convention 2..17 within words, and the
    // number of words it has.
    static constexpr int kFirst[18] = {-1, -1, 0, 1, 3, 5, 7, 9, 11, 15, 17, 20, 23, 26, 28, 30, 32, 34};
    static constexpr int kWords[18] = {0, 2, 1, 2, 2, 2, 2, 2, 4, 2, 3, 3, 3, 2, 2, 2, 2, 2};

    int16_t& Agreed(int convention) { return *Word(convention, 0); }
    int16_t Agreed(int convention) const { return *Word(convention, 0); }
    // Reliability word k (0-based) of a convention; convention 2 has none and
    // answers its agreed word.
    int16_t& Reliability(int convention, int k = 0) { return *Word(convention, ReliabilitySlot(convention, k)); }
    int16_t Reliability(int convention, int k = 0) const {
        return *Word(convention, ReliabilitySlot(convention, k));
    }
    bool IsOn(int convention) const {
        return Agreed(convention) != 0 && (kWords[convention] == 1 || Reliability(convention) > 2);
    }

private:
    static constexpr int ReliabilitySlot(int convention, int k) {
        return kWords[convention] == 1 ? 0 : 1 + k;
    }
    int16_t* Word(int convention, int slot) {
        return convention == 1 ? &showAces[slot] : &words[kFirst[convention] + slot];
    }
    const int16_t* Word(int convention, int slot) const {
        return convention == 1 ? &showAces[slot] : &words[kFirst[convention] + slot];
    }
};
static_assert(sizeof(SeatConventions) == 100);

// One seat: its hand and everything the engine knows and believes about it.
struct SeatRecord {
    uint8_t hand[kHandPlaces];   // packed from place 0; sorted by group, weakest first
    int16_t groupCounts[kGroupCount];  // diamonds, hearts, spades, clubs, trumps
    int16_t rankMasks[5];        // ace, ten, queen, jack, king
    int16_t rankCounts[5];
    int16_t styleCode;
    GameWish gameWish;           // the game the seat would play
    int16_t partnerBeliefs[kSeatCount];  // -100 certainly an opponent .. 100 certainly a partner
    uint8_t party;               // 1 Re, 0 Kontra
    uint8_t partyFlag2;
    int16_t evaluationWord;
    int16_t owesRequiredSolo;
    int16_t suitRecords[4][4];   // per side suit: standing cards, of them aces and tens,
                                 // the same when leading
    int16_t suitSummary[4];
    int16_t ratings[26];         // GameRatings: 0, 8 .. 40, lower is stronger
    int16_t evaluationResults[20];
    // The first 198 bytes, up to here, are cleared at every deal.
    int16_t matchedRule;         // -1 at every deal
    int16_t ruleWords[5];        // -1 at every deal
    int16_t computerSeat;        // played by the computer
    SeatConventions conventions;
    int16_t seatWord;            // -1 at every deal
    uint32_t historySlot;        // always 0: the history handle lives in EngineLive
};
static_assert(offsetof(SeatRecord, gameWish) == 44);
static_assert(offsetof(SeatRecord, party) == 60);
static_assert(offsetof(SeatRecord, ratings) == 106);
static_assert(offsetof(SeatRecord, matchedRule) == 198);
static_assert(offsetof(SeatRecord, computerSeat) == 210);
static_assert(offsetof(SeatRecord, conventions) == 212);
static_assert(offsetof(SeatRecord, historySlot) == 314);
static_assert(sizeof(SeatRecord) == 318);
inline constexpr int kSeatBytesClearedPerDeal = 198;

// The announcement signals read at the table.
struct SignalWords {
    int16_t re;              // 1 Re at the last moment, 2 early, ...
    int16_t kontra;          // 1 Contra at the last moment, 2 early, 3 silent query, ...
    int16_t no90;            // 1, 2, 3
    int16_t signallingSeat;  // the seat of the last Kontra signal, -1 none
    int16_t pendingSilentKontraSeat;  // -1 none
    int16_t kontraNo90;      // the answer code of the last Kontra decision
    int16_t spare;
};
static_assert(sizeof(SignalWords) == 14);

struct EngineBlock {
    int16_t formatNumber;        // 104
    int16_t historyOn;
    int16_t gamesPlayed;
    int16_t seriesLength;        // -1 without a limit of games
    int16_t positionalSwitch;    // set for the acting seat: consult the position estimates
    PlayPositionRecord playPositions[kSeatCount];

    // The deal in progress, cleared at every deal.
    int16_t reservationCodes[kSeatCount];  // 2 required solo, 4 solo, 8 marriage, 32 exchange, 64 throw-in
    int16_t announcementCount;
    AnnouncementEntry announcements[kMaxAnnouncements];
    int32_t declarer;            // the soloist, or the marriage seat until clarified; -1
    int32_t trumpSuit;
    int32_t gameKind;
    int16_t trickLeader;
    int16_t reList[2];           // -1 for an unknown place
    int16_t kontraList[3];
    int16_t actingSeat;          // the seat to move, -1 none
    int16_t pendingLevels[kSeatCount];  // announcement level a seat waits to say, -1 none
    int16_t cardPoints[kSeatCount];     // won so far
    int16_t tricksWon[kSeatCount];
    int16_t trickCards[kSeatCount];     // the current trick, 0 while a seat has not played
    int16_t extrasCount;
    ExtraEntry extras[kMaxExtras];
    int16_t trickNumber;         // 1-based; 0 before play
    int16_t marriageClarifiedTrick;  // 0 while not clarified
    TrickRecord tricks[kTrickCount];
    int16_t playedByGroup[kSeatCount][kGroupCount];
    int16_t seenMasks[8];        // by rank code: every card played so far
    HoldingMarkRecord holdingMarks[kSeatCount];
    int16_t lastAnnouncementLevel[kSeatCount];

    SeatRecord seats[kSeatCount];

    // Estimates, cleared at every deal.
    int16_t timingEstimates[kSeatCount][kGroupCount];  // 0 last card out, 1 holds some, -1
    int16_t exchangeFlag;        // the deal had a card exchange
    SignalWords signals;
    int16_t reservationAnswers[kSeatCount];  // 0 none, 1 reservation, 2 accepted, 3 healthy
    int16_t signalRecords[kSeatCount][26];   // kept by the Doppelkopf levels
    uint8_t seatFlags[kSeatCount][6];        // kept by the Doppelkopf levels; see kReallyComputerFlag
    int16_t requiredSolosPlayed[kSeatCount];
    int16_t estimatesWord;

    // Zero at start; the first four mark, per seat, the seat that a required
    // solo's lead is counted to (cleared at every deal).
    int16_t markerWords[kSeatCount];
    int16_t freeWords[91];
};

static_assert(offsetof(EngineBlock, playPositions) == 10);
static_assert(offsetof(EngineBlock, reservationCodes) == 234);
static_assert(offsetof(EngineBlock, announcements) == 244);
static_assert(offsetof(EngineBlock, declarer) == 364);
static_assert(offsetof(EngineBlock, trumpSuit) == 368);
static_assert(offsetof(EngineBlock, gameKind) == 372);
static_assert(offsetof(EngineBlock, trickLeader) == 376);
static_assert(offsetof(EngineBlock, reList) == 378);
static_assert(offsetof(EngineBlock, kontraList) == 382);
static_assert(offsetof(EngineBlock, actingSeat) == 388);
static_assert(offsetof(EngineBlock, pendingLevels) == 390);
static_assert(offsetof(EngineBlock, cardPoints) == 398);
static_assert(offsetof(EngineBlock, tricksWon) == 406);
static_assert(offsetof(EngineBlock, trickCards) == 414);
static_assert(offsetof(EngineBlock, extrasCount) == 422);
static_assert(offsetof(EngineBlock, trickNumber) == 480);
static_assert(offsetof(EngineBlock, tricks) == 484);
static_assert(offsetof(EngineBlock, playedByGroup) == 628);
static_assert(offsetof(EngineBlock, seenMasks) == 668);
static_assert(offsetof(EngineBlock, holdingMarks) == 684);
static_assert(offsetof(EngineBlock, lastAnnouncementLevel) == 780);
static_assert(offsetof(EngineBlock, seats) == 788);
static_assert(offsetof(EngineBlock, timingEstimates) == 2060);
static_assert(offsetof(EngineBlock, signals) == 2102);
static_assert(offsetof(EngineBlock, signalRecords) == 2124);
static_assert(offsetof(EngineBlock, requiredSolosPlayed) == 2356);
static_assert(offsetof(EngineBlock, markerWords) == 2366);
static_assert(sizeof(EngineBlock) == 2556);
static_assert(std::is_trivially_copyable_v<EngineBlock>);

// The seat's history of choices: which card it played and why.
inline constexpr int kHistoryEntries = 120;
struct HistoryBlock {
    int16_t count;
    int16_t trickIndex[kHandPlaces];  // the first 12 entries note their own number here
    uint8_t entries[kHistoryEntries][2];  // card << 1 (bit 7 kept), ChoiceReason
};
static_assert(sizeof(HistoryBlock) == 266);

#pragma pack(pop)

// The words of a seat's signal record (signalRecords[seat]) that tell what
// the seat's play showed; the Doppelkopf levels write them when they read a
// trick's signals, the seat view reads the signal card. The first twenty
// words are the levels' own.
inline constexpr int kSignalBeatenCard = 21;   // the best card the seat overtook by far; 0 none
inline constexpr int kSignalOwnCard = 22;      // the card with which it did so
inline constexpr int kSignalCard = 23;         // the card its play shows; 0 none
inline constexpr int kSignalConfidence = 24;   // 100 (confirmed), 90, 85, 75 or 65; -1 none
inline constexpr int kSignalBothHeartTens = 25;  // 1: taken to hold both heart tens

// seatFlags[seat][kReallyComputerFlag]: the seat is played by the computer.
// The session sets it with the computer-seat flag; a suggestion for the human
// makes the human a computer seat for a moment but leaves this flag 0.
inline constexpr int kReallyComputerFlag = 0;

// What the seat about to act believes about the others (PrepareSeatView).
struct SeatView {
    int16_t partners[2];
    int16_t partnerSignalDepth;
    int16_t opponents[3];
    int16_t reParty[3];
    int16_t kontraParty[3];
    int16_t opponentCount;
    uint8_t partnerExpectedToWin;
    uint8_t canTakeTrick;
};

// When the last announcement was made; the conventions read pauses from it.
struct AnnouncementTiming {
    uint32_t lastTicks;
    int16_t lastSeat;       // -1 none
    uint8_t waiting;
    uint32_t earlierTicks;  // set by the Doppelkopf levels
    uint8_t waitingSecond;
};

// A trial card choice inside another one restores what it found.
struct CardChoiceFrame {
    int16_t proposalMode;
    int16_t trickCards[kSeatCount];
};
inline constexpr int kMaxCardChoiceDepth = 8;

struct EngineLive {
    DokoSettings* rules;
    void* historyBlocks[kSeatCount];  // toolbox handles of HistoryBlock, null when missing
    SeatRecord evaluatedHand;
    SeatView view;
    AnnouncementTiming timing;
    int16_t proposalMode;
    int16_t proposedIndex;
    int16_t proposedReason;
    int16_t wantedLevels[kSeatCount];  // -1 at the start of each announcement decision
    int16_t sauSeat;                   // -1 while the sow is not announced
    int16_t supersauSeat;
    TrickRecord previousTricks[kTrickCount];
    int16_t hintWord;                  // cleared by the suggestion; the state it copies ends here
    int16_t partyListGuard;            // keeps CompletePartyList from re-entering itself
    int16_t choiceDepth;
    CardChoiceFrame choiceStack[kMaxCardChoiceDepth];
};
static_assert(std::is_trivially_copyable_v<EngineLive>);

// The whole state, for putting it aside and back.
struct EngineState {
    EngineBlock block;
    EngineLive live;
};
