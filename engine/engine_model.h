#pragma once
// EngineModel: the second level of the engine chain. It adds what a computer
// player knows and believes about the other seats: the conventions each seat
// plays, the view from the seat about to act, the announcement rules and
// record, the parties and partner beliefs, and the trick and card-count
// queries. Operations that later levels fill in have neutral bodies here.

#include <span>

#include "engine/engine_base.h"

struct DokoSettings;

class EngineModel : public EngineBase {
public:
    EngineModel() = default;

    // Binding to the rules record; copies every seat's conventions.
    void AttachSettings(DokoSettings* rules);
    void CopySeatParameters(int seat);
    // Style families 2, 4 and 5 play every convention by default.
    bool SeatUsesDefaults(int seat) const;
    // The seat is played by the computer (both the computer-seat flag and the
    // flag a suggestion leaves alone).
    void SetComputerSeat(int seat, bool computer);
    // Builds the seat view for the seat about to act; leaves the seat to move as it was.
    void PrepareSeatView(int seat);
    // The last view built is the seat's, and nothing it was built from has
    // changed since (a view that draws at random is never current).
    bool SeatViewIsCurrent(int seat) const;

    // ---- Overrides of EngineBase ----
    int CountUsableVoids(const int16_t* groupCounts, int trumpSuit, GameKind kind,
                         int seat) const override;
    bool IsSoloKind(int trumpSuit, GameKind kind) const override;
    int PointsInTrick(bool all) const override;
    bool AfterInit() override { return true; }

    // ---- Trump-draw planning ----
    // The trumps of a hand record for a game kind.
    int TrumpCountOfHand(const SeatRecord& hand, int trumpSuit, GameKind kind) const;
    // Sure trump tricks, expected trump tricks, own trumps and the rounds it
    // takes to draw the other seats' trumps with the seat style's confidence.
    void PlanSuitDrawRounds(int seat, int& sureTricks, int& tricks, int& ownTrumps, int& rounds) override;
    // The card points the seat can expect to collect with its trumps.
    int EstimateTrumpRounds(int tricks, int ownTrumps, int rounds, int seat) override;

    // ---- Operations of this level (neutral where a later level decides) ----
    virtual void UpdateSeatEstimates() {}
    // Rates the hand for every game the rules allow, chooses the seat's game
    // wish (with the exchange and throw-in flags) and its party byte; leaves
    // the hand sorted for the wish. The seat to move becomes none.
    virtual void EvaluateHandForAllKinds(int seat, SeatRecord& hand, bool takeBest);
    virtual int WinningCardSoFar() const;   // 0 while no card is down
    virtual int HighestOfLedGroup() const;
    // Occupied places among the first n, on the 12-card scale.
    virtual int CountHandCards(int seat, int n) const;
    virtual bool AssessAnnouncement(int seat, int level, bool& atLastMoment) const;
    virtual bool AnnouncementIsNew(bool re, int level) const;
    virtual bool RecordAnnouncement(int seat, int level);
    virtual bool AnnouncementForCardsLeft(int seat, int& nextLevel) const;
    // The timing convention: runs before every card is recorded.
    virtual void UpdateHesitation(int /*seat*/, int /*card*/) {}
    // The convention reading of an announcement.
    virtual void UpdatePartyHint(int /*seat*/, int /*level*/) {}
    // The convention reading of a played card.
    virtual void InferPartiesFromPlay(int /*seat*/) {}
    // Does the seat announce now (and record it)? wait tells that it signals
    // by hesitating instead. Nobody announces at this level.
    virtual bool DecideAnnouncement(int /*seat*/, bool& wait) {
        wait = false;
        return false;
    }
    // What the time a seat took to follow tells about its hand; learnt by a later level.
    virtual void LearnFollowTiming(int /*seat*/, int /*milliseconds*/, int /*group*/) {}
    // The card the seat's play-rule script names; none without a rule library.
    virtual int RunPlayRuleScript(int /*seat*/) { return kNoCard; }
    // The seat's losing cards as a later level estimates them; 1000 knows nothing.
    virtual float LoserCount(int /*seat*/, bool /*flag*/) { return 1000.0f; }
    virtual void CompletePartyList(bool re, int16_t list[3]);
    virtual bool PartnerWillWinTrick(int /*card*/, bool /*flag*/) { return false; }
    virtual bool MayWinTrick(int /*card*/) { return false; }
    virtual bool IsSoloGame() const;
    virtual bool IsMarriageUnclarified() const;
    virtual int CardsOfGroupOutstanding(int group) const;
    virtual int PointsOfGroupInHand(int suit, int seat) const;
    // The bid a Skat declarer won with; no such value in Doppelkopf.
    virtual int ExtraGameValue() const { return 0; }
    // The card with which a seat signalled its party, 0 for none; kept by the
    // Doppelkopf levels in their signal records.
    virtual int PartnerSignalCard(int /*seat*/, bool& confirmed) const {
        confirmed = false;
        return kNoCard;
    }

    // ---- Trick and card-count queries ----
    bool HoldsHigherCard(int card) const;  // for the seat to move
    int HigherCardsOut(int seat, int card) const;
    int SumHandCounts(const SeatRecord& record, int n) const;
    int CountRankSeen(int suit) const;
    int CountTrumpsPlayed() const;
    int CountGroupPlayed(int group) const;
    bool IsCardSeen(int card, bool both) const;
    bool HoldsLedGroup(int seat) const;
    bool IsVoidInLedGroup(int seat) const { return !HoldsLedGroup(seat); }
    bool GameHasTrumps() const;
    int LeaderCard() const;
    bool TrickIsComplete() const;

    // ---- Announcements ----
    void LastAnnouncement(int seat, int& level, int& kindCode) const;
    int LastAnnouncementLevelOf(int seat) const;
    int AnnouncementInCurrentTrick(int seat) const;
    int PartyAnnouncementLevel(bool re) const;
    bool ReplyAllowed(int seat, int steps) const;
    static void CopyAnnouncementEntry(AnnouncementEntry& destination, const AnnouncementEntry& source);
    static void SetIfReachable(int& level, int nextLevel, int wantedLevel);
    bool DueAnnouncementLevel(int seat, int& level, bool reOrContraAllowed);

    // ---- Parties and partner beliefs ----
    int PartyPoints(int seat);
    int TotalPoints() const;
    bool RecordPartyMember(int seat, bool re);
    bool IsPartyKnown(int seat) const;
    bool IsInAnnouncedParty(int seat) const;
    bool IsViewKontra(int seat) const;
    bool ArePartiesKnown() const;
    void PartnersOfSeat(int16_t out[2], int seat) const;
    void OpponentsOfSeat(int16_t out[3], int seat) const;
    int PartnerAnnouncementLevel(int seat) const;
    void PartyList(bool re, int16_t out[3]);
    void OtherPartyMembers(int16_t out[2]);
    int Opponents(int16_t out[3]);
    void SetPartnerBelief(int a, int b, int value);
    void AdjustPartnerBelief(int a, int b, int step);

    // ---- Card exchange (poverty) and throw-in ----
    // Few enough trumps for the exchange, counted as in the normal game.
    bool QualifiesForCardExchange(int seat) const;
    bool QualifiesForCardExchange(const SeatRecord& hand) const;
    // Would the seat take up a poverty, holding extra trumps more.
    bool ShouldDeclareReservation(int seat, int extraTrumps);
    // The poor seat hands its trumps to the partner, who returns its highest
    // side cards (then low trumps); answers whether the exchange took place
    // and counts the trumps among the returned cards.
    bool ChooseExchangeCards(int poorSeat, int partner, int& returnedTrumps);
    // Enough kings and nines (as the rules combine them) to throw the hand in.
    bool ThrowInCheck(int seat) const;
    bool MayThrowIn(int seat) const { return ThrowInCheck(seat); }
    bool MayThrowIn(const SeatRecord& hand) const;
    // Fills the buffer with the seat's trumps, strongest first, up to the
    // rules' number of cards handed over; answers the seat's trump count.
    int CollectExchangeCards(int seat, std::span<uint8_t> out) const;
    // Seat A gives count cards to seat B and takes as many back. Refused (and
    // nothing changed) unless A holds every card it gives and B every card it
    // returns.
    bool ExchangeCards(int seatA, std::span<const uint8_t> cardsForB, int count, int seatB,
                       std::span<const uint8_t> cardsForA);

private:
    // Per rank, the seen-mask bits (two per suit) of the cards that count as
    // the game's trumps in CountTrumpsPlayed; kept for the last game asked.
    struct TrumpMaskCache {
        int32_t kind = -1;
        int32_t suit = -1;
        uint8_t bits[8] = {};
    };
    mutable TrumpMaskCache trumpMasks_;

protected:
    // What a seat view is built from, to tell whether it is still current
    // (the signal records change only when a trick closes).
    struct ViewSources {
        int16_t seat = kNoSeat;
        int16_t trickNumber, announcementCount, positionalSwitch, marriageClarifiedTrick;
        int16_t sauSeat, supersauSeat, proposalMode;
        int32_t declarer, gameKind;
        int16_t reList[2], kontraList[3];
        int16_t trickCards[kSeatCount];
        int16_t seenMasks[8];
        int16_t marks[kSeatCount][kGroupCount];
        bool operator==(const ViewSources&) const = default;
    };
    ViewSources CurrentViewSources(int seat) const;
    ViewSources preparedView_{};

    int TrumpsOutsideSeat(int ownTrumps) const;
    // The counters of the trump walk of PlanSuitDrawRounds.
    struct TrumpCount {
        const EngineModel& model;
        int seat;
        int& s;  // sure tricks
        int& e;  // expected tricks
        int& d;  // trumps drawn
        int r;   // draw rounds
        bool broken = false;  // a higher trump is out: what follows is no longer sure
        void Walk();
        void Take(int n);
    };
    bool IsReSeat(int seat) const { return IsSeat(seat) && block_.seats[seat].party != 0; }
    int CardsHeld(int seat) const { return CountHandCards(seat, HandCapacity()); }
    // The marriage clarification shift; fromCurrentTrick tells that the
    // current trick, not yet closed, supplied it.
    int ClarificationShift(bool& fromCurrentTrick) const;
    int CopiesOut(int seat, int card) const;
    bool SeatHoldsHigherCard(int seat, int card) const;
    int CardsInTrickFromLeader() const;
    int CardsDownInTrick() const;  // counted from the leader, whoever is to move
    int HeartTensHeld(int seat) const;
    // The party lists of the seat to move, and its partners and opponents.
    void ViewParties(SeatView& view);
};
