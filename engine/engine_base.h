#pragma once
// EngineBase: the first level of the engine class chain
//   RootObject -> EngineBase -> EngineModel -> StrategyCore -> FourPlayerStrategy
//   -> the game levels.
// One object models a whole table: the deal in progress, the four hands, what
// each seat has shown and what the computer players believe. This level holds
// the state and knows the cards: the rules switches, the deck, the trump
// classification and card order of every game kind, the history of choices and
// the engine's life from InitEngine through ResetForDeal.
//
// Every operation a sister game answers differently is virtual; the class that
// introduces one gives it a neutral body (false, 0, -1 or nothing).

#include <cstdint>
#include <span>

#include "engine/cards.h"
#include "engine/engine_state.h"
#include "toolbox/root_object.h"

// The trump ranks of a game kind, highest first; ranks[count] is -1.
struct TrumpRanks {
    int count = 0;
    int ranks[4] = {-1, -1, -1, -1};

    bool Contains(int rankCode) const { return IndexOf(rankCode) >= 0; }
    int IndexOf(int rankCode) const {
        for (int i = 0; i < count; ++i)
            if (ranks[i] == rankCode)
                return i;
        return -1;
    }
};

inline constexpr int kHumanReason = 32;  // the ChoiceReason of the human's own card
inline constexpr int kEngineBlockSize = int(sizeof(EngineBlock));

class EngineBase : public RootObject {
public:
    EngineBase();
    ~EngineBase() override;
    EngineBase(const EngineBase&) = delete;
    EngineBase& operator=(const EngineBase&) = delete;

    // Rules switches, read from the bound rules record (all off without one).
    virtual bool WithoutNines() const;
    virtual bool WithRequiredSolo() const;
    virtual int RequiredSoloCount() const;
    virtual bool ScoresClubJackCaught() const;
    virtual bool ScoresFoxCaught() const;
    virtual bool SecondHeartTenHigh() const;  // of two heart tens in a trick the second wins
    virtual bool ScoresClubJackLastTrick() const;
    virtual bool ScoresFoxLastTrick() const;
    virtual bool SoloistLeads() const;
    bool SauAllowed() const;
    bool SupersauAllowed() const;
    // The super-sow card of the rules record; 0 (no card) when it is not a card.
    int SuperSowCard() const;

    // Style predicates: the acting seat's StyleCode, or a record's, above 5, 10, 15.
    bool ActingStyleAbove5() const;
    bool ActingStyleAbove10() const;
    bool RecordStyleAbove10(const SeatRecord& record) const;
    bool ActingStyleAbove15() const;
    bool RecordStyleAbove15(const SeatRecord& record) const;

    // Life: once after binding the rules, then at every deal.
    void InitEngine();
    virtual void ResetEstimates() {}
    // Clears the deal; keep holds the tricks of the finished deal as previous tricks.
    virtual void ResetForDeal(bool keep);

    // The deck (Doppelkopf values; the sister games answer their own).
    virtual int HandCapacity() const { return kHandPlaces; }
    virtual int CardsPerHand() const;
    virtual int LowestRankCode() const { return kRankNine; }
    virtual int EndgameTrick() const;
    // Would the seat lead as soloist: it owes a required solo, it leads, or the soloist always leads.
    virtual bool SeatLeadsAsSoloist(int seat) const;
    virtual int GameFamily() const { return 1; }
    virtual int PlayerCount() const { return kSeatCount; }
    virtual int SuitMaskShift() const { return 2; }
    virtual int ScaleThreshold(int n) const { return n; }
    virtual bool CardsAreDoubled() const { return true; }

    virtual int CountCommonBits(int a, int b) const;
    virtual int CountCommonBitsPlusHeartTens(int tenMask, int a, int b) const;

    // Trump classification and card order of the current game.
    virtual TrumpRanks TrumpRanksOfKind(GameKind kind) const;
    virtual bool IsRankInList(int card, const TrumpRanks& ranks) const;
    virtual bool HeartTenIsTrump(int trumpSuit, GameKind kind) const;
    virtual bool IsTrump(int card) const;
    virtual int CardGroup(int card) const;        // 4 for a trump, else the suit; -1 for no card
    virtual int HigherCard(int a, int b) const;   // the stronger, a played before b
    virtual bool CardBeats(int a, int b) const;   // a, played before b, stays ahead of b
    virtual int HighestCardOfGroup(int group) const;
    virtual int LowestTrump(int trumpSuit, GameKind kind) const;
    virtual int LowestCardOfGroup(int trumpSuit, GameKind kind, int group) const;
    virtual int NextLowerCard(int card) const;    // -1 below the group's lowest card
    virtual int CardsOfGroupInDeck(int group, int trumpSuit, GameKind kind) const;
    virtual void CountTrumpsPerSuit(const uint8_t* cards, int count, int trumpSuit, GameKind kind,
                                    int16_t counts[kGroupCount]) const;
    virtual void SortHand(uint8_t* cards, int capacity, int trumpSuit, GameKind kind,
                          bool standardSuitOrder, bool trumpSuitWithTrumps) const;
    // Sorts the record's hand for the game and counts its groups and suits.
    virtual void EvaluateHandRecord(SeatRecord& record, int capacity, int trumpSuit, GameKind kind);
    virtual void SummariseSuits(SeatRecord& /*record*/, int /*seat*/) {}

    // Answered by the later levels.
    virtual int CountUsableVoids(const int16_t* /*groupCounts*/, int /*trumpSuit*/, GameKind /*kind*/,
                                 int /*seat*/) const {
        return 0;
    }
    virtual bool IsSoloKind(int /*trumpSuit*/, GameKind /*kind*/) const { return false; }
    virtual int PointsInTrick(bool /*all*/) const { return 0; }
    virtual int TrickPosition(int /*seat*/) const { return -1; }
    virtual int TrickWinner(int /*lastSeat*/) const { return -1; }
    virtual bool AfterInit() { return false; }
    virtual void LoadRuleLibraries() {}
    virtual void FreeRuleLibraries() {}

    virtual int NextSeat(int seat) const { return (seat + 1) % 4; }
    virtual int PreviousSeat(int seat) const { return (seat - 1) & 3; }

    // Rank masks and hand places.
    void CountRankMasks(SeatRecord& record) const;
    int FirstIndexOfGroup(int seat, int group) const;
    int LastIndexOfGroup(int seat, int group) const;  // one below the first for an empty group

    // The history of choices, one block per seat (none when it could not be allocated).
    void AppendHistory(int seat, int card, int reason);
    const HistoryBlock* History(int seat) const;
    int HistoryBytes(int seat) const;  // what the game file writes for the seat: 266 or 0

    // A trial card choice: while on, PlayCard only records its choice. Nested
    // choices each restore the mode and the trick cards they found.
    void BeginCardChoice();
    void EndCardChoice(int seat);
    bool InProposalMode() const { return live_.proposalMode != 0; }

    // The state itself.
    EngineBlock& Block() { return block_; }
    const EngineBlock& Block() const { return block_; }
    EngineLive& Live() { return live_; }
    const EngineLive& Live() const { return live_; }
    SeatRecord& Seat(int seat) { return block_.seats[seat]; }
    const SeatRecord& Seat(int seat) const { return block_.seats[seat]; }
    void CopyState(EngineState& out) const;
    void RestoreState(const EngineState& state);
    int SauSeat() const { return live_.sauSeat; }
    int SupersauSeat() const { return live_.supersauSeat; }
    bool SauAnnounced() const { return live_.sauSeat != kNoSeat; }
    bool SupersauAnnounced() const { return live_.supersauSeat != kNoSeat; }

    // The saved block of a game file.
    void WriteEngineBlock(std::span<uint8_t, kEngineBlockSize> out) const;
    // Takes a block read from a file; refuses (and keeps the current state) when
    // it is not a sound block of this format.
    bool ReadEngineBlock(std::span<const uint8_t> bytes);

    // Self-check: every seat, card and count in range, and the hands, counts,
    // masks and tricks agree with each other.
    bool StateIsOk() const;
    static bool BlockIsSound(const EngineBlock& block);

protected:
    bool RuleSwitch(int16_t DokoSettings::*field, bool lowByte) const;
    bool IsTrumpOfGame(int card, int trumpSuit, GameKind kind) const;
    int SeatStyle(int seat) const { return IsSeat(seat) ? block_.seats[seat].styleCode : 0; }
    HistoryBlock* MutableHistory(int seat);

    EngineBlock block_{};
    EngineLive live_{};
};
