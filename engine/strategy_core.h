#pragma once
// StrategyCore: the shared computer-player level. Every card that reaches the
// table, the human's and the computer players', passes through PlayCard here;
// the card-choice rules of this level and of the game levels end in it.
//
// A rule plays one card through PlayCard with a ChoiceReason and answers true,
// or plays nothing and answers false. Inside BeginCardChoice/EndCardChoice
// PlayCard only records the card it would play (a suggestion or a trial).

#include <span>

#include "engine/engine_model.h"

struct GameOutcome;  // the scoring lines of a finished game, kept by the session
class StrategyCore;

// The ChoiceReason codes that the rules of this level pass; the text of code
// n is string n of the choice-reason list.
inline constexpr int kStrategyReasons[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                           17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 33,
                                           34, 35, 36, 37, 38, 39, 40, 41, 43, 52, 56, 58};

// One step of the shared card choice: a rule asked for the seat to move and
// the card to beat (the winning card so far; no card when the seat leads).
struct RuleStep {
    const char* name;
    bool (*rule)(StrategyCore& core, int seat, int card);
};

class StrategyCore : public EngineModel {
public:
    StrategyCore() = default;

    // ---- The shared card choice ----
    // Plays the card of the seat to move through the rule chain for its place
    // in the trick: leading, following the led group, or unable to follow.
    // Each chain ends in pickers that find a legal card for any seat holding
    // cards. In a card choice it only proposes. False for a seat without cards.
    bool PlayByRuleChain(int seat);
    // The step that played the last card of PlayByRuleChain; null when none did.
    const RuleStep* LastRule() const { return lastRule_; }
    static std::span<const RuleStep> LeadChain();
    static std::span<const RuleStep> FollowChain();
    static std::span<const RuleStep> DiscardChain();

    // ---- Overrides ----
    void ResetEstimates() override;
    // Seats whose holding mark for the group is low enough to count as holding it.
    int CountSeatsBelowMark(int group) const override;
    int TrickPosition(int seat) const override;  // 1 for the leader .. 4
    // The seat that wins the current trick when it ends with lastSeat's card.
    int TrickWinner(int lastSeat) const override;

    // ---- Trick recording, legality and PlayCard ----
    virtual void UpdatePartyKnowledge(int /*seat*/) {}  // party inference from the card just played
    virtual void RemoveHandEntry(uint8_t* hand, int index);
    virtual void UncountCard(SeatRecord& record, int card);
    virtual void RecordTrickCard(int seat, int card, int index);
    virtual bool PlaysBeforeActingSeat(int seat) const;
    // Plays (or, in a card choice, proposes) the card at the hand index.
    // Refuses an index that holds no card.
    virtual bool PlayCard(int seat, int index, int reason);
    // The card is in the seat's hand, and it follows the led group if it can.
    virtual bool CanPlayCard(int seat, int card) const;
    virtual bool CardFreeToGive(int seat, int card) const { return WasPlayedInTrick(seat, card, false); }
    // Choice adjustments that PlayCard asks before it plays a computer card;
    // -1 means no other card.
    virtual void ApplyQueenConvention(int /*seat*/, int& /*index*/, int& /*reason*/) {}
    virtual int OverrideChosenCard(int /*seat*/, int /*card*/, int& /*index*/, int /*winningCard*/) {
        return -1;
    }
    virtual int SwapEquivalentCard(int /*seat*/, int /*card*/, int /*winningCard*/) { return -1; }

    bool PlayCardIfHeld(int seat, int card, int reason);
    bool WasPlayedInTrick(int seat, int card, bool leadOnly) const;

    // ---- Sow and super sow ----
    virtual bool CanAnnounceSau(int seat) const;
    virtual bool CanAnnounceSupersau(int seat) const;
    bool ShouldAnnounceSau(int seat);
    bool ShouldAnnounceSupersau(int seat);
    void SetSauSeat(int seat) { live_.sauSeat = int16_t(seat); }
    void SetSupersauSeat(int seat) { live_.supersauSeat = int16_t(seat); }
    // A seat's own announcement (the human's): recorded only when the seat may make it.
    bool RecordSauAnnouncement(int seat);
    bool RecordSupersauAnnouncement(int seat);

    // ---- Seat knowledge fed by every card ----
    // How sure the table is that the seat holds no card of the group (0 to
    // 100, 100 a known void, which never changes again).
    void SetHoldingMark(int seat, int value, int group);
    void RecordPlayPosition(int seat, int card, int index);
    void UpdateGroupTops(int /*seat*/) {}
    void UpdateHoldingMarks() {}

    // ---- Trick situation (answered by a later level) ----
    bool PartnerCardWinning() const { return false; }
    bool PartnerWinsTrickSoFar() const { return false; }
    bool OpponentPlaysAfter() const { return false; }

    // ---- Base bodies of this level ----
    virtual bool MayThrowOff(int /*seat*/, int /*card*/) { return true; }
    // With more trumps than this in the deck, PlayCardOfGroup spends a low
    // jack or the diamond queen before the lowest trump.
    virtual int HighTrickPoints() const { return 20; }
    virtual bool DeclarerTest(int /*seat*/, int /*count*/) { return false; }

    // ---- Session entry points: the game levels supply them ----
    virtual void ChooseRequiredSolo(int /*seat*/) {}
    virtual void SelectActingSeat(int /*seat*/) {}
    virtual void PlayComputerCard(int /*seat*/) {}
    virtual void StartDeclaredGame(int /*seat*/, bool /*declared*/, bool /*withOwnHand*/) {}
    virtual void CloseTrick(bool& /*changed*/) {}
    virtual void AddResultLine(GameOutcome& /*outcome*/, int /*code*/, int /*value*/) {}
    virtual void ComputeGameResult(GameOutcome& /*outcome*/) {}
    virtual void StartCalledGame(int /*seat*/, bool /*declared*/, bool /*withOwnHand*/, int /*partnerOrSuit*/) {}

    // ---- Card pickers: each plays one card of the seat, or declines ----
    bool PlayHighestOfGroup(int seat, int group);        // 1
    bool PlaySecondHighestOfGroup(int seat, int group);  // 2
    // The lowest card of a side group, or a low trump chosen by the game (3 to 9, 33);
    // never declines for a seat that holds the group.
    bool PlayCardOfGroup(int seat, int group);
    bool PlayLowTrump(int seat);         // 9: the lowest trump that is neither ten nor ace
    bool PlaySingleSideAce(int seat);    // 10
    // Among count candidate hand places, the card of lowest (highest) rank in
    // the order seven to ace; the first on ties.
    virtual bool PickLowestCard(int seat, int count, const int* groups, const int* indices);   // 11
    virtual bool PickHighestCard(int seat, int count, const int* groups, const int* indices);  // 12
    bool PlayHeldCard(int seat, int card);   // 35
    bool PlayLowSideCard(int seat);          // 13
    bool PlayLowestSideCard(int seat);       // 14
    bool PlayFromEndgame(int seat);          // 21
    bool PlayLowSideCardUnmarked(int seat);  // 23
    bool PlayFromSortedSides(int seat);      // 24
    bool LeadLowSideCardByStyle(int seat);   // 24
    bool ChooseWithStyle(int seat);          // 24
    bool PlayBestLowSide(int seat);          // 58

    // ---- Rules and tests that the later levels fill in: here they decline (false) ----
    virtual bool ExpectTrumpControl() { return false; }
    virtual bool TrumpChoiceIsSafe(int /*seat*/, int /*group*/, int /*firstIndex*/, int /*offset*/) {
        return false;
    }
    bool OpponentsBelowMark(int /*group*/, int /*bound*/) const { return false; }
    // Does the seat show its aces by its discards in an ace solo (a convention).
    virtual bool SeatShowsAcesInMeatless(int /*seat*/) const { return false; }
    bool LeadNormalGame() { return false; }
    bool PlayAceSoloOpening() { return false; }
    virtual bool ChooseTrumpFollow(int /*seat*/, int /*card*/) { return false; }
    virtual bool OverplayWithSureWinner(int /*seat*/, int /*group*/, int /*card*/) { return false; }
    bool ChooseFollowWithSpecials(int /*seat*/, int /*card*/) { return false; }
    virtual bool TryCheapCardStrategies(int /*seat*/, bool /*flag*/) { return false; }
    virtual bool TryDiscardStrategies(int /*seat*/) { return false; }

protected:
    bool HoldsPlayableCard(int seat, int index) const;
    // A suit other than the game's trump suit.
    bool IsSideSuit(int suit) const;
    // The seat's lowest card of a side suit and its place; no card when it holds none.
    int FirstSideCard(int seat, int suit, int& index) const;
    // In a suit of two, the low card guards a top card whose twin is still out.
    bool LowCardGuardsTop(int seat, int suit) const;
    // Plays the first card of the first side suit whose lowest card has a rank
    // code from lowRank to highRank (by rank, then suit) and passes the test.
    template <class Test>
    bool PlayFirstSideCardByRank(int seat, int lowRank, int highRank, int reason, Test test);
    int FindInHand(int seat, int card, int preferredIndex) const;
    bool SowMoment(int seat, bool canAnnounce);
    bool TrickTestForSow(int seat) const;

private:
    const RuleStep* lastRule_ = nullptr;
};

// The common base of the four-player games; it adds nothing.
class FourPlayerStrategy : public StrategyCore {
public:
    FourPlayerStrategy() = default;
};
