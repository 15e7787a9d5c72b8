#pragma once
// StrategyCore: the shared computer-player level. Every card that reaches the
// table, the human's and the computer players', passes through PlayCard here;
// the card-choice rules of this level and of the game levels end in it.
//
// A rule plays one card through PlayCard with a ChoiceReason and answers true,
// or plays nothing and answers false. Inside BeginCardChoice/EndCardChoice
// PlayCard only records the card it would play (a suggestion or a trial).

#include "engine/engine_model.h"

class StrategyCore : public EngineModel {
public:
    StrategyCore() = default;

    // ---- Overrides ----
    void ResetEstimates() override;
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
    void RecordPlayPosition(int seat, int card, int index);
    void UpdateGroupTops(int /*seat*/) {}
    void UpdateHoldingMarks() {}

    // ---- Trick situation (answered by a later level) ----
    bool PartnerCardWinning() const { return false; }
    bool PartnerWinsTrickSoFar() const { return false; }
    bool OpponentPlaysAfter() const { return false; }

protected:
    bool HoldsPlayableCard(int seat, int index) const;
    int FindInHand(int seat, int card, int preferredIndex) const;
    bool SowMoment(int seat, bool canAnnounce);
    bool TrickTestForSow(int seat) const;
};

// The common base of the four-player games; it adds nothing.
class FourPlayerStrategy : public StrategyCore {
public:
    FourPlayerStrategy() = default;
};
