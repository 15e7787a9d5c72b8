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
#include <memory>
#include <span>

#include "engine/cards.h"
#include "engine/engine_state.h"
#include "engine/split_tables.h"
#include "toolbox/root_object.h"

// The trump ranks of a game kind, highest first; ranks[count] is -1.
struct TrumpRanks {
    int count = 0;
    int ranks[4] = {-1, -1, -1, -1};

    bool Contains(int rankCode) const { return IndexOf(rankCode) >= 0; }
    // A bit per rank code of the list: for tests over many cards.
    unsigned RankBits() const {
        unsigned bits = 0;
        for (int i = 0; i < count; ++i)
            bits |= 1u << ranks[i];
        return bits;
    }
    int IndexOf(int rankCode) const {
        for (int i = 0; i < count; ++i)
            if (ranks[i] == rankCode)
                return i;
        return -1;
    }
};

inline constexpr int kHumanReason = 32;  // the ChoiceReason of the human's own card
inline constexpr int kEngineBlockSize = int(sizeof(EngineBlock));

// Words of a suit record (one per side suit, and the summary words for the
// trumps): the tricks the suit surely wins when the seat does not lead, how
// many of those are aces or tens, and the same two when the seat leads.
enum SuitRecordWord : int { kStanding = 0, kStandingPoints = 1, kLeadStanding = 2, kLeadStandingPoints = 3 };

// Ratings of a hand for a game: 0 not playable, else 8 (strongest) to 40.
inline constexpr int kUnplayable = 0;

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

    // ---- Split probabilities (percent) ----
    virtual float NoProbability() const { return kNoProbability; }
    // The chance that no unknown hand holds more than k of the n cards out,
    // among three hands (n 1..26) or between two (n 1..24); the short form
    // sums fewer patterns for a few small pairs. A pair outside the table is a
    // programming error and answers NoProbability.
    virtual float SplitProbability3(int n, int k) const;
    virtual float SplitProbabilityShort(int n, int k) const;
    virtual float SplitProbability2(int n, int k) const;

    virtual int CountCommonBits(int a, int b) const;
    virtual int CountCommonBitsPlusHeartTens(int tenMask, int a, int b) const;

    // Trump classification and card order of the current game. The trump
    // ranks are the one answer a three-seat game gives for its own kinds: the
    // trump cache is filled from them, so IsTrump stays as cheap as before.
    virtual TrumpRanks TrumpRanksOfKind(GameKind kind) const {
        static constexpr TrumpRanks kNone{};
        static constexpr TrumpRanks kQueensJacks{2, {kRankQueen, kRankJack, -1, -1}};
        static constexpr TrumpRanks kJacks{1, {kRankJack, -1, -1, -1}};
        static constexpr TrumpRanks kQueens{1, {kRankQueen, -1, -1, -1}};
        static constexpr TrumpRanks kJacksKings{2, {kRankJack, kRankKing, -1, -1}};
        static constexpr TrumpRanks kJacksQueens{2, {kRankJack, kRankQueen, -1, -1}};
        static constexpr TrumpRanks kKings{1, {kRankKing, -1, -1, -1}};
        static constexpr TrumpRanks kQueensJacksKings{3, {kRankQueen, kRankJack, kRankKing, -1}};
        switch (KindOf(kind)) {
        case kNoGameKind: case kNormalGame: case kSuitSolo: case kMarriage: case kSisterGameKind: return kQueensJacks;
        case kJacksSolo: case kSuitJacksSolo: return kJacks;
        case kQueensSolo: case kSuitQueensSolo: return kQueens;
        case kJacksKingsSolo: return kJacksKings;
        case kQueensJacksSolo: return kQueensJacks;
        case kJacksQueensSolo: return kJacksQueens;
        case kKingsSolo: return kKings;
        case kQueensJacksKingsSolo: return kQueensJacksKings;
        default: return kNone;  // the pure suit solo, the ace solo and unknown kinds
        }
    }
    virtual bool IsRankInList(int card, const TrumpRanks& ranks) const;
    virtual bool HeartTenIsTrump(int trumpSuit, GameKind kind) const;
    // Asked many times for every card choice: no level replaces them, so that
    // the calls need not go through the table.
    virtual bool IsTrump(int card) const final {
        if (!IsCard(card))
            return false;
        // The answers for the game in play are kept until its kind or trump suit changes.
        if (trumpCache_.kind != block_.gameKind || trumpCache_.suit != block_.trumpSuit)
            FillTrumpCache();
        return ((trumpCache_.trumps >> card) & 1u) != 0;
    }
    // 4 for a trump, else the suit; -1 for no card.
    virtual int CardGroup(int card) const final {
        if (!IsCard(card))
            return -1;
        return IsTrump(card) ? kTrumpGroup : SuitOf(card);
    }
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

    // ---- Hand evaluation ----
    // Between the sure rounds of a suit and the rounds hoped for, by the
    // chance that the cards out split kindly enough for the hand's style.
    virtual int DecideByRiskThresholds(int sure, int outstanding, int hoped, const SeatRecord& hand,
                                       int suit) const;
    // Seats likely to hold the group; -1 at this level.
    virtual int CountSeatsBelowMark(int /*group*/) const { return -1; }
    // Counts the standing cards of one side suit of the hand into its record.
    virtual void AnalyseSuit(const uint8_t* cards, int count, const int16_t seen[8], int16_t record[4],
                             const SeatRecord& hand, int trumpSuit, GameKind kind, int seat) const;
    // The trump-draw plan; nothing and 0 at this level.
    virtual void PlanSuitDrawRounds(int /*seat*/, int& /*sureTricks*/, int& /*tricks*/, int& /*ownTrumps*/,
                                    int& /*rounds*/) {}
    virtual int EstimateTrumpRounds(int /*tricks*/, int /*ownTrumps*/, int /*rounds*/, int /*seat*/) {
        return 0;
    }
    // The four side-suit records; with seat -1 the summary words are cleared,
    // otherwise they come from the trump-draw plan.
    virtual void SummariseSuits(SeatRecord& hand, int trumpSuit, GameKind kind, int seat);
    // The same, handing out the trump-draw plan it stored.
    void SummariseSuitsWithPlan(SeatRecord& hand, int trumpSuit, GameKind kind, int seat, int& sureTricks,
                                int& tricks, int& ownTrumps, int& rounds);
    // The five records added word by word (the trump points, kept in tenths, in tens).
    static void SumSuitRecords(int16_t out[4], const SeatRecord& hand);
    // One rating step stronger (n > 0) or weaker (n < 0).
    static int StepSuitCode(int rating, int n);
    // Cards of the group played so far, each in its own group.
    int PlayedCardsOfGroup(int group, const int16_t seen[8], int trumpSuit, GameKind kind) const;
    // Should the seat play its required solo now.
    bool MustPlayRequiredSolo(const SeatRecord& hand, int seat) const;

    // Ratings of the hand for a candidate game (0, 8 .. 40); each first sorts
    // and counts the hand for the candidate. With takeBest a first-stage
    // rating is final.
    virtual int EvaluateRankSolo(int16_t mask, int count, SeatRecord& hand, GameWish candidate, bool takeBest,
                                 int seat);
    virtual int EvaluateTwoRankSolo(int16_t firstMask, int firstCount, int16_t secondMask, int secondCount,
                                    SeatRecord& hand, GameWish candidate, bool takeBest, int seat);
    virtual int EvaluateThreeRankSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat);
    // The diamond suit solo also rates the normal game.
    virtual int EvaluateSuitSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat);
    virtual int EvaluatePureSuitSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat);
    virtual int EvaluateSuitRankSolo(int16_t mask, int count, SeatRecord& hand, GameWish candidate,
                                     bool takeBest, int seat);
    virtual int EvaluateAceSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat);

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
    // Run by the engine's owner when the engine ends (EngineDeleter).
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
    // it is not a sound block of this format. A game whose trump suit is not
    // the one its kind is played with gets that suit.
    bool ReadEngineBlock(std::span<const uint8_t> bytes);

    // Self-check: every seat, card and count in range, and the hands, counts,
    // masks and tricks agree with each other.
    bool StateIsOk() const;
    // The seat knowledge agrees with the hands: a known void is never a group
    // the seat holds, and every mark, card and estimate is in its range.
    bool KnowledgeIsSound() const;
    // A game under way, as it is played on from a file: the tricks closed
    // so far, each led by the winner of the one before, make the seats'
    // tricks and card points; the trick on the table is the current trick's
    // record (or, put away but not yet cleared, the last closed one), laid
    // in turn from its leader; no later trick holds a card; the places a
    // seat played from hold the cards it played; each seat holds a card for
    // every trick to come; a seat the game has not played from no place.
    bool PlayIsSound() const;
    // The parties as far as known agree with the seats' parties: each seat
    // in one list at most, of its own party, and the declarer of the Re
    // party (as the Doppelkopf and Skat games keep them).
    virtual bool PartiesAreSound() const;
    // Every field that a rule reads as an index, a seat, a card or a count
    // is within what a game can give it.
    static bool BlockIsSound(const EngineBlock& block);
    // The record's group counts are those of the game being played (or,
    // before the first trick, of a game the reservation round weighed).
    bool SortedForTheGame(const SeatRecord& record) const;

protected:
    bool RuleSwitch(int16_t DokoSettings::*field, bool lowByte) const;
    // The share of the series still to be played, 0 to 1; false when the
    // series has no limit of games.
    bool SeriesShareLeft(float& share) const;
    // Standing cards of the whole hand: not leading, or leading as soloist.
    int StandingCards(const SeatRecord& hand, int seat) const;
    bool IsTrumpOfGame(int card, int trumpSuit, GameKind kind) const;
    int SeatStyle(int seat) const { return IsSeat(seat) ? block_.seats[seat].styleCode : 0; }
    HistoryBlock* MutableHistory(int seat);

    EngineBlock block_{};
    EngineLive live_{};

private:
    // Which cards are trumps in the game in play (bit per card code).
    struct TrumpCache {
        int32_t kind = -1;
        int32_t suit = -1;
        uint64_t trumps = 0;
    };
    mutable TrumpCache trumpCache_;
    void FillTrumpCache() const;

    // The card order SortHand sorts by: each card's strength for the game,
    // the suit order and the sows announced; the last one made is kept.
    struct OrderKey {
        int32_t kind;
        int32_t suit;
        bool standardSuitOrder;
        bool trumpSuitWithTrumps;
        bool sau;
        int superSowCard;  // -1 while the super sow is not announced
        bool operator==(const OrderKey&) const = default;
    };
    struct OrderCache {
        bool valid = false;
        OrderKey key{};
        int8_t strength[33] = {};
    };
    mutable OrderCache orderCache_;
    void FillOrder(int8_t strength[33], int trumpSuit, GameKind kind, bool standardSuitOrder,
                   bool trumpSuitWithTrumps) const;

    // A seat's suit summary is asked for several times per card (choosing the
    // seat, its announcement, its rule chain) while little or nothing has
    // changed: each seat's last one is kept with everything it was made from
    // and answered again while all of that is still the same.
    struct SummaryMemo;
    struct SummaryMemoDeleter {
        void operator()(SummaryMemo* memos) const;
    };
    std::unique_ptr<SummaryMemo[], SummaryMemoDeleter> summaryMemos_;
    void ComputeSummary(SeatRecord& hand, int trumpSuit, GameKind kind, int seat, int plan[4]);
};

// An engine ends through its owner: the rule libraries are freed while every
// level of the object can still act (from the destructor only this level's
// empty body would run), then the object is deleted.
struct EngineDeleter {
    void operator()(EngineBase* engine) const {
        engine->FreeRuleLibraries();
        delete engine;
    }
};

template <class Engine>
using EnginePtr = std::unique_ptr<Engine, EngineDeleter>;

template <class Engine>
EnginePtr<Engine> MakeEngine() {
    return EnginePtr<Engine>(new Engine);
}
