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
#include "toolbox/handles.h"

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

// The two play-rule libraries, shared by every engine: normal play and a
// marriage not yet clarified. Null when none is present (always, as shipped).
extern Handle gRuleLibrary2000;
extern Handle gRuleLibrary2001;
// Rules in a library image, bounded by its size.
int RuleCount(const uint8_t* library, int32_t size);

class StrategyCore : public EngineModel {
public:
    StrategyCore() = default;
    ~StrategyCore() override;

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
    // What the places each seat played from tell about the sizes of its groups.
    void UpdateSeatEstimates() override;
    // Seats whose holding mark for the group is low enough to count as holding it.
    int CountSeatsBelowMark(int group) const override;
    int TrickPosition(int seat) const override;  // 1 for the leader .. 4
    // The seat that wins the current trick when it ends with lastSeat's card.
    int TrickWinner(int lastSeat) const override;

    // ---- Trick recording, legality and PlayCard ----
    // Party inference from the card the seat just played: a silent solo, then
    // the first belief rule that applies while the seat's party is unknown.
    virtual void UpdatePartyKnowledge(int seat);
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
    // A Re seat that chose a spade queen shows its party with a club queen instead.
    virtual void ApplyQueenConvention(int seat, int& index, int& reason);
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
    int HoldingMark(int seat, int group) const;
    void RecordPlayPosition(int seat, int card, int index);
    // The group-top cards of a seat: what the places it played from tell.
    void InitSeatGroupOrder(int seat);
    void UpdateGroupTops(int seat);
    // Each group top walks down past the cards every copy of which was played.
    void LowerGroupTopsBySeenCards(int seat);
    void LowerGroupTopBySeenCards(int seat, int group);
    // After the seat's card is in the trick: voids, ceilings and signals.
    void UpdateHoldingMarks(int seat);
    void UpdateCeilingCards(int seat);
    bool MarkAceUnderTrump(int seat);
    // From the card down, the first card not every copy of which was played.
    int HighestUnplayedOfGroup(int card) const;
    // What the acting seat may assume about another seat's count of a group.
    int KnownGroupCount(int seat, int group) const;
    int EstimateGroupCountLow(int seat, int group) const;
    int EstimateGroupCountHigh(int seat, int group) const;
    int TimingEstimate(int seat, int group) const;
    int HighestPossibleCard(int seat, int group) const;
    int HiddenTopTrumps(int seat) const;
    int UnknownCardsOfSeat(int seat) const;
    int FirstChangedGroup(int seat) const;
    // The card about to be played counts.
    int CardsLeftInHand() const;
    void LearnFollowTiming(int seat, int milliseconds, int group) override;
    void ResetTimingProfiles();

    // The card the seat's play showed its party with (its signal record), 0
    // for none; confirmed when the table is certain of it.
    int PartnerSignalCard(int seat, bool& confirmed) const override;

    // ---- Party questions ----
    bool IsViewRe(int seat) const;
    virtual int PointsStillNeeded(int seat);
    int EvaluateLedSuit(int seat, bool flag);
    int HighestAnnouncementOfParty(bool re) const;
    bool IsPartnerKnown();
    bool PartnerPlaysLater() const;
    bool MayStillTrump(int seat) const;
    // The strongest trump from the leader up to the acting seat; without one,
    // out is the winning card so far and the answer false.
    bool HighestTrumpInTrick(int& out) const;
    bool PartyTrickValue(bool kontra, int& out) const;

    // ---- Trick judgement ----
    virtual float SuitRunChance(int group) const;
    virtual bool ExpectTrumpControl();
    virtual int CardClass(int card) const;
    virtual int CardClassForKind(int card) const;
    int CountTrumpsWithoutExtras() const;
    int CountTrumpsAbove(int seat, int card) const;
    bool PartnerWillWinTrick(int card, bool trumped) override;

    // ---- Trick-situation tests ----
    bool MayWinTrick(int card) override;
    bool OpponentPlaysAfter() const;
    bool PartnerWinsTrickSoFar() const;
    bool PartnerCardWinning() const;
    bool TopCardOfGroupWins(int group) const;
    bool HoldsTopCardAbove(int group, int card) const;
    bool HasEnoughTrumps() const;
    virtual bool SeatsBehindHoldGroup(int group);
    bool HeartTenIsSafe(int seat, int card) const;
    virtual bool TrumpChoiceIsSafe(int seat, int group, int firstIndex, int offset);
    bool GroupChangedInHistory(int seat) const;
    bool HasOnlyLowSideCards(int seat) const;
    bool PartyAnnouncedMid(int seat) const;
    bool HoldsTrumpSuitAceOrTen() const;

    // ---- Holding estimates and trump counts ----
    int CountTopCards(int seat, int group);
    bool OpponentsBelowMark(int group, int bound) const;
    bool CountHoldersOfGroup(int& holders, bool& anyOpponent, int group);
    bool SeatMayHoldGroup(int seat, int group) const;
    int CountLikelyVoidOpponents(int seat, int group, int& count) const;
    bool GroupHighCardPlan(int group) const;
    bool PlanTrumpPlay(bool flag, int group);
    void EstimateTrumpBalance(int seat, int other, int& standing, int& extra);
    bool ExtraCardAtRisk(int card, int count);
    bool HoldsManyTopTrumps(int seat) const;
    bool TrickOwnerIsPartner() const;
    bool PartnersFollow(int seat, int card);

    // ---- Announcements ----
    // Does the seat announce now (and is it recorded)? wait tells that it
    // signals by hesitating instead.
    bool DecideAnnouncement(int seat, bool& wait) override;
    bool DecideSoloistAnnouncement(int seat, int& level);
    bool DecideSoloOpponentAnnouncement(int seat, int& level);
    bool DecideReAnnouncementPlain(int seat, int& level);
    bool DecideKontraAnnouncementPlain(int seat, int& level);
    bool OpponentsBeyondNinety(int seat);
    bool FollowPartnerAnnouncement(int seat, int expected, int ownTrumps, bool& strong);
    // With the conventions: the level, the signal it gives and the answer code.
    bool DecideReAnnouncementConventions(int seat, int& level, int& signal, int& answer);
    bool DecideKontraAnnouncementConventions(int seat, int& level, int& signal, int& answer);
    bool AnswerPartnerSignal(int seat, int& answer, int signal);
    bool AnswerAllowsAnnouncement(int seat, int level, int answer);
    int ChooseReSignal(int seat, float strength, bool flag) const;
    bool SignalDue(int seat, int code) const;
    int KontraSignalCode(int seat, int fallback) const;
    int NextLevelForRe(int seat, int partyLevel);
    void LateLevelFromPoints(int seat, bool flag);
    int LevelWithPartnerLeading(int seat, int partyLevel);
    // The seat's losing cards; 1000 for a hand of fewer than 8 trumps.
    float LoserCount(int seat, bool flag) override;

    // ---- Conventions: signals, hesitation and reliability ----
    void UpdateHesitation(int seat, int card) override;
    void ReadNo90Query(int seat);
    void SetSignal(int seat, int code);
    static void AdjustReliability(int16_t& word, bool confirmed);
    bool ForcingNo90QueryOn(int seat) const;
    bool InvitingNo90QueryOn(int seat) const;
    void UpdatePartyHint(int seat, int level) override;
    void InferPartiesFromPlay(int seat) override;
    void LearnFromAnnouncement(int seat);
    int ShownAceCount(int seat, int suit) const;
    float HandStrength(int seat) const;
    int EstimatePartyPoints(int seat);
    int SideSuitLosers(int seat, int& sideCards) const;
    static int NextDiscardPoints(int& aces, int& tens, int& kings);

    // ---- Play-rule scripts ----
    void LoadRuleLibraries() override;
    void FreeRuleLibraries() override;
    // The library for the seat: none below style 16 or in a solo.
    virtual Handle RuleTableForSeat(int seat) const;
    virtual bool MatchRuleToHand(int seat, Handle library, int& ruleIndex, int16_t suitOrder[4]) const;
    // The card the seat's matched rule names when it leads; 0 for none.
    int RunPlayRuleScript(int seat) override;
    // Runs one statement at position; true means go on with the next.
    bool ExecuteRuleStatement(int seat, int& position, const uint8_t* script, int& card);
    enum class ConditionResult { False, True, Abort };
    ConditionResult EvaluateRuleCondition(int seat, const uint8_t* script, int start, int& length) const;

    // ---- Base bodies of this level ----
    virtual bool MayThrowOff(int /*seat*/, int /*card*/) { return true; }
    // With more trumps than this in the deck, PlayCardOfGroup spends a low
    // jack or the diamond queen before the lowest trump.
    virtual int HighTrickPoints() const { return 20; }
    virtual bool DeclarerTest(int /*seat*/, int /*count*/) { return false; }
    // Whether every card not yet played lies in a seat's hand, so that a
    // group's count is known for one seat once it is for the others.
    virtual bool EveryCardIsDealt() const { return true; }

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
    // The same, passing over a suit whose lowest card the seat may not play.
    bool PlayLowestPlayableSideCard(int seat);  // 14
    bool PlayFromEndgame(int seat);          // 21
    bool PlayLowSideCardUnmarked(int seat);  // 23
    bool PlayFromSortedSides(int seat);      // 24
    bool LeadLowSideCardByStyle(int seat);   // 24
    bool ChooseWithStyle(int seat);          // 24
    bool PlayBestLowSide(int seat);          // 58

    // Does the seat show its aces by its discards in an ace solo (a convention).
    virtual bool SeatShowsAcesInMeatless(int /*seat*/) const { return false; }

    // ---- Extra-point cards and the last tricks ----
    // Extra bits: 1 fox caught, 2 fox in the last trick, 4 club jack in the
    // last trick, 8 club jack caught; 16 (in a trick) more than 29 points.
    bool IsExtraPointCard(int card) const;
    int ExtraCardsHeld() const;              // of the acting seat; 0 for none
    virtual int CurrentTrickExtras() const;  // before the acting seat's card
    bool CaughtExtrasSettled(int seat) const;
    bool EndTrickExtrasSettled(int seat) const;
    bool LeaderPartyAhead(int bits, int card) const;
    // The bits of a held extra-point card that had better be led now; 0 when none is in danger.
    virtual int ExtraPointCardInDanger();
    int FoxCard() const;  // the ace of the trump suit; no card without a trump suit
    int FoxCardForBits(int bits) const;
    int CharlieCardForBits(int bits) const;
    int ExtraCardForBits(int bits) const;
    bool LeadExtraPointCard(int seat, int bits);                 // 28
    bool LeadExtraPointIfHeld(int seat, int bits, int card);     // 28
    bool LeadExtraPointForKind(int seat, int card, int bits);    // 28
    bool WinLastTricks(int seat, int group, int card);
    bool PlayTrumpInLastTricks(int seat);

    // ---- Trump leads and Re signals ----
    // Leads the plain cards of the trump suit from the top (also asked for by script code 6).
    virtual bool LeadTrump(int seat, bool flag);                 // 29
    bool TryDrawTrumps(int seat);                                // 1
    bool PlaySingleTrump(int seat);                              // 1
    bool PlayTrumpFromGroup(int seat, bool flag);
    bool LeadMiddleTrump(int seat, bool force, bool fromLowest); // 27
    bool OpeningTrumpLead(int seat);
    bool LeadHighTrump(int seat, bool strict, bool lenient);     // 1, 2
    bool LeadNthHighestTrump(int seat);                          // 1
    bool PlayHighTrumpOfTwo(int seat);                           // 1
    bool FollowByRankClass(int seat);
    virtual bool SignalReWithTrump(int seat);                    // 34
    bool ShowReWhenWeak(int seat, int card);                     // 34
    bool FoxPlayChoice(int seat);                                // 43

    // ---- Trump choice within a trick (card: the card to beat) ----
    bool PlayTrumpOfClass(int seat, int card, bool flag);        // 39
    bool PlayTrumpAbove(int seat, int card, bool flag);          // 39
    bool PlayTopTrumpClass(int seat, int card);                  // 39
    bool PlayMiddleTrump(int seat, int card);                    // 41
    bool LateTrumpChoice(int card);
    bool AllTrumpsTopClass(int seat, bool flag);                 // 38
    bool PlayTopTrump(int seat);                                 // 1
    bool PlayTopTrumpIfSafe(int seat, int card);                 // 1
    bool PlayHighOrLowOfClass(int seat);
    bool FollowCheaply(int seat, int card);                      // 34, 36

    // ---- Taking and contesting tricks ----
    bool TryWinTrick(int seat, int card, bool flag);             // 29, 30
    bool TryWinTrickPlain(int seat, int card) { return TryWinTrick(seat, card, false); }
    bool TryTakeTrick(int seat, int card);                       // 20
    virtual bool OverplayWithSureWinner(int seat, int group, int card);  // 19
    bool PlayByPointRule(int seat, int group);                   // 17, 18
    bool ContestTrick(int seat, int group, int card);
    bool TakeTrickWithMostPoints(int seat, int card);            // 20
    bool WinTrickForParty(int seat, int card);                   // 31
    bool DuckWithSecondHighest(int seat, int group);             // 2
    bool TakeTrickForAces(int seat, int card);                   // 40
    bool ChooseAfterPartner(int seat, int card);                 // 56
    bool ThrowSingletonSideCard(int seat, int trickPoints, int position);

    // ---- Following in trumps ----
    // Never declines for a seat that holds trumps.
    virtual bool ChooseTrumpFollow(int seat, int card);
    bool PlayIntoPartnerTrick(int seat, int card, bool flag);
    bool ChooseFollowWithSpecials(int seat, int card);
    bool FollowWithGroupCard(int seat, int card);
    int PartnerBelief(int seat, int other) const;

    // ---- Cheap cards, throwing off and discarding ----
    virtual bool TryCheapCardStrategies(int seat, bool flag);
    bool PlaySingletonSide(int seat, bool flag);                 // 11
    bool PlaceCardByGroupCounts(int seat, bool flag);            // 11
    bool PlaceCardByGroupCounts2(int seat);                      // 11
    bool ChooseByVoidChances(int seat);                          // 22
    bool ThrowOffPointCard(int seat, int rankCode, bool flag);   // 25
    virtual bool DiscardByProbability(int seat);                 // 26
    bool ChooseByPointLead(int seat);

    // ---- Smearing points to the partner ----
    bool SmearToPartner(int seat);                               // 37
    virtual bool ChooseBySuitCounts(int seat, bool flag);        // 12
    bool ChooseBySuitCounts2(int seat, bool flag);               // 12
    virtual bool TrySmearStrategies(int seat);
    virtual bool TryDiscardStrategies(int seat);

    // ---- Leads, early tricks and the ace solo (for the acting seat) ----
    // Always leads a card for a seat that holds one.
    bool LeadNormalGame();
    bool TryLeadStrategies();
    bool LeadLowWithoutAceOrTen(int seat);                       // 11
    bool LeadLowWithoutAce(int seat);                            // 11
    bool LeadLowBesideSingleAce(int seat);                       // 11
    bool LeadLowBesideBothAces(int seat);                        // 11
    bool LeadStrongSideSuit(int seat, bool flag);                // 16
    virtual bool ChooseWithChances(int seat, bool flag);         // 15
    bool LeadStandingSideCard(int seat);                         // 1
    bool LeadToPartner(int seat);                                // 1
    bool LeadForPartner(int seat);                               // 1
    bool PlaySingletonOfSuit(int seat, bool flag);               // 10
    bool LeadClassWithCount(int seat);                           // 1
    bool EarlyTrickChoice(int seat, int card);                   // 1, 2, 39
    bool ComputeSeatChances();                                   // 1
    int EstimateGamePoints() const;
    // The whole card choice of the ace solo, in each of its phases.
    bool PlayAceSoloOpening();
    bool PlayAceSoloMiddle() { return PlayAceSoloOpening(); }
    bool PlayAceSoloEndgame() { return PlayAceSoloOpening(); }
    bool LeadInAceSolo();
    bool FollowInAceSolo(int card);
    bool FollowAsOpponent();

protected:
    bool HoldsPlayableCard(int seat, int index) const;

    // Helpers of the card-play rules.
    // The places of the seat's trumps, weakest first (the sow, which is not
    // sorted again when announced, above all); answers their count.
    int TrumpPlaces(int seat, int places[kHandPlaces]) const;
    int HighestTrumpPlace(int seat) const;  // -1 without trumps
    // PlanSuitDrawRounds, for the seat to move as its suit summary keeps it.
    void DrawPlan(int seat, int& sureTricks, int& tricks, int& ownTrumps, int& rounds);
    int TrumpCount(int seat) const { return IsSeat(seat) ? block_.seats[seat].groupCounts[kTrumpGroup] : 0; }
    int CardAt(int seat, int index) const;
    bool PlayHighestTrump(int seat, int reason);
    int CopiesHeld(int seat, int card) const;
    // The seat's tens of a side suit; a heart ten that is a trump is none.
    int SideTensHeld(int seat, int suit) const;
    // Both copies of the card are seen or in the seat's hand.
    bool AccountedFor(int seat, int card) const { return CopiesOut(seat, card) == 0; }
    // The seat's card, played after the card already in the trick, would take it.
    bool Takes(int mine, int card) const;
    // The heart ten that the other heart ten, still out, could beat.
    bool HeartTenAtRisk(int card) const;
    int TrumpsOut() const { return CardsOfGroupOutstanding(kTrumpGroup); }
    bool SeatHoldsCard(int seat, int card) const { return CopiesHeld(seat, card) > 0; }
    // Unplayed places above the seat's first played card that is no top trump.
    int UnplayedTopPlaces(int seat) const;
    bool KnownVoid(int seat, int group) const { return HoldingMark(seat, group) >= 100; }
    void EstimateGroupsOfSeat(int seat);
    int LedGroup() const { return CardGroup(LeaderCard()); }
    int PlaceOfHighestInGroup(int seat, int group) const;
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

    // Seat knowledge and judgement helpers.
    // The three-seat family (GameFamily 0) tells its games by the family bits
    // of the kind word, kind & 0x407: 1 its suit game, 2 its grand, 0x400
    // Ramsch. The trick judgement takes the suit game only with no flag
    // beside it (the kind word exactly 1).
    bool IsSkatFamilyGame(GameKind family) const;
    bool IsPlainSkatSuitGame() const;
    // The declarer's bid in multiples of its trump suit's base value (9 to
    // 12), rounded up: how many matadors it may have counted.
    int SkatBidMultiple() const;
    // The partner behind, known or believed to hold a trump, or more than
    // two trumps out.
    bool PartnerBehindMayTrump(int partner) const;
    // An earlier trick the declarer led and took with the diamond jack while
    // the seat gave a ten or an ace to it.
    bool DeclarerTookTrickWithDiamondJack(int seat) const;
    // Three seats: a trump follow that nothing out beats, on a trump lead.
    void ReadThreeSeatTrumpFollow(int seat, int card);
    int TopTrumpOfKind() const;
    int SeatsThatMayHold(int group) const;
    bool KnownPartnerWinsBefore(int seat) const;
    void ReadDiscardSignal(int seat, int card);
    void ReadPartySignal(int seat, int card, int group);
    bool SeatIsRe(int seat) const;  // the seat's party byte
    bool IsViewPartner(int seat) const;
    bool IsViewOpponent(int seat) const;
    // Threshold tests by the acting seat's style.
    bool Below(float value, int a, int b, int c, int d) const;
    bool Above(float value, int a, int b, int c, int d) const;
    int TopCardOfSeat(int seat, int group) const;
    int StrongerTrump(int a, int b) const;
    // The card would take the other one, whichever came first.
    bool Beats(int card, int other) const;
    bool SpecialCardBeats(int special, int card, int group) const;
    bool SpecialTrumpClass(int card) const;
    bool MayStillTrumpBelow51(int seat) const;
    bool PartnerWinsThirdHand(int card, int group, int higher);
    bool StrongestTrumpOf(const int16_t* seats, int count, int& out) const;

    // Announcement helpers.
    struct HandMeasures {
        int next = kNoAnnouncement;  // the level the seat may say now
        int sureTrumps = 0, trumpTricks = 0, ownTrumps = 0, rounds = 0;
        int sureTricks = 0, expected = 0, sureLeading = 0;
        int open = 0;  // tricks the hand does not surely take
        int partyPoints = 0;
        int quarter = 0;  // a quarter of the trumps in the deck
    };
    bool MeasureHand(int seat, HandMeasures& m);
    bool KeepWantedLevel(int level, bool strong, const HandMeasures& m, bool re) const;
    int LevelByOpenTricks(int open, int points, int reOrContra, int limit0, bool& matched) const;
    bool MayStillSay(int seat, int level) const;
    bool IsReallyComputer(int seat) const;
    int QueensHeld(int seat) const;
    int TrumpsHeldAndPlayed(int seat) const;
    bool SeatLeadsUnplayed(int seat) const;
    bool LeaderHasPlayed() const;
    bool AllowedAtLastMoment(int seat, int level, bool& allowed) const;
    int KontraPointsForAnswer(int seat);
    int AnswerPlainSignal(int seat);
    int AnswerEarlySignal(int seat);
    int AnswerByFirstRe(int seat);
    int ForcingQueryAnswer(int seat);
    bool ReByConventionPath(int seat, int& level, int& signal, int next);
    bool NinetyAfterOwnAnnouncement(int seat, int own, int signalWord, int next, int& level, int& answer);
    bool CanTakeTrickForQuery(int seat);
    int KontraPoints();
    int KontraTricks() const;
    bool SeatCanTakeCurrentTrick(int seat);
    void LearnFromFirstLeads(int seat);
    void LearnMarriageConventions(int seat);
    void LearnAceSoloSignals(int seat);
    void LearnInvitingQuery(int seat, int p, float s);

    bool PatternFitsHand(int seat, const uint8_t* pattern, const uint8_t* groups, int16_t order[4]) const;

    // Party inference rules: each answers whether it applied.
    void AdjustAll(int seat, int reStep, int kontraStep);
    void BeliefFromGift(int reference, int seat, bool known);
    int ClubQueensPlayedBy(int seat) const;
    int GiftWeight(int seat) const;
    bool InferFromExtraCardGiven(int seat, int card);
    bool InferFromClubQueen(int seat, int card);
    bool InferFromFirstTrickLead(int seat, int card);
    bool InferFromHeartTen(int seat, int card);
    bool InferFromPointsGiven(int seat, int card);
    bool InferFromTrumpedLead(int seat, int card);
    bool InferFromOvertrump(int seat, int card);
    bool InferFromFoxLead(int seat, int card);
    bool InferFromEarlierPoints(int seat, int card);

private:
    // A seat's position estimates, kept with what they were read from.
    struct EstimateMemo {
        uint8_t playedPositions[kHandPlaces];
        int16_t acesSeen, lowestRankSeen;  // what is read of the cards seen
        int32_t trumpSuit, gameKind;
        bool strong;
        int16_t exact[kGroupCount], lower[kGroupCount], upper[kGroupCount];
        bool valid = false;
    };
    EstimateMemo estimateMemos_[kSeatCount][2];  // by seat, for the weaker and the stronger styles
    const RuleStep* lastRule_ = nullptr;
    bool holdsLibraries_ = false;
};

// The common base of the four-player games; it adds nothing.
class FourPlayerStrategy : public StrategyCore {
public:
    FourPlayerStrategy() = default;
};
