#pragma once
// The Skat computer player: the shared card-game engine turned into a
// three-seat engine of 32 single cards, ten a hand and two in the skat, with
// the jacks on top of the trumps and Ramsch as the one game without a
// declarer. The chain, from the bottom up:
//   SkatStrategy5  the rules level: the card model, bidding through the engine
//   SkatStrategy4  the trump-play decision
//   SkatStrategy3  defender and null play
//   SkatStrategy2  (no operations of its own)
//   SkatStrategy1  the play phases
//   SkatPlayer     the game's start, the acting seat and the trick bookkeeping
//
// Engine kind words of a Skat game: the family is kind & 0x407 (1 suit game,
// 2 grand, 4 null), the bit 0x400 alone is Ramsch; beside it 8 hand, 16
// Schneider announced, 32 Schwarz announced, 64 ouvert. The trump suit word
// holds the suit of a suit game and 4 in every other game.

#include <cstdint>

#include "engine/strategy_core.h"
#include "records/preferences.h"
#include "skat/skat_records.h"

inline constexpr GameKind kSkatFamilyMask = 0x407;
inline constexpr GameKind kSkatSuitGame = 1;
inline constexpr GameKind kSkatGrand = 2;
inline constexpr GameKind kSkatNull = 4;
inline constexpr GameKind kSkatHand = 8;
inline constexpr GameKind kSkatSchneiderAnnounced = 16;
inline constexpr GameKind kSkatSchwarzAnnounced = 32;
inline constexpr GameKind kSkatOuvert = 64;
inline constexpr GameKind kSkatRamsch = 0x400;

constexpr GameKind SkatFamilyOf(GameKind kind) { return kind & kSkatFamilyMask; }

class SkatStrategy5 : public StrategyCore {
public:
    // Binds the preferences (read for the Schneider-at-91 option), starts the
    // engine and makes it a three-seat one with no bid and no skat yet.
    virtual void AttachSkatRules(const Preferences* rules);

    // ---- Answers that do not change in Skat ----
    bool WithoutNines() const override { return false; }
    bool WithRequiredSolo() const override { return false; }
    bool ScoresClubJackCaught() const override { return false; }
    bool ScoresFoxCaught() const override { return false; }
    bool SecondHeartTenHigh() const override { return false; }
    bool ScoresClubJackLastTrick() const override { return false; }
    bool ScoresFoxLastTrick() const override { return false; }
    bool SoloistLeads() const override { return false; }
    int HandCapacity() const override { return 12; }
    int CardsPerHand() const override { return 10; }
    int LowestRankCode() const override { return kRankSeven; }
    int EndgameTrick() const override { return 8; }
    int GameFamily() const override { return 0; }
    int PlayerCount() const override { return 3; }
    int SuitMaskShift() const override { return 2; }
    bool HeartTenIsTrump(int /*trumpSuit*/, GameKind /*kind*/) const override { return false; }
    bool CardsAreDoubled() const override { return false; }
    bool IsMarriageUnclarified() const override { return false; }
    bool AfterInit() override { return true; }
    int NextSeat(int seat) const override { return seat >= 2 ? 0 : seat + 1; }
    int PreviousSeat(int seat) const override { return seat <= 0 ? 2 : seat - 1; }
    void UpdateHesitation(int /*seat*/, int /*card*/) override {}
    void InferPartiesFromPlay(int /*seat*/) override {}
    void UpdatePartyKnowledge(int /*seat*/) override {}
    void ApplyQueenConvention(int /*seat*/, int& /*index*/, int& /*reason*/) override {}
    Handle RuleTableForSeat(int /*seat*/) const override { return nullptr; }
    // The bid the declarer won with.
    int ExtraGameValue() const override { return fields.gameBid; }
    int HighTrickPoints() const override { return 9; }
    // Two cards lie in the skat, unseen by the defenders.
    bool EveryCardIsDealt() const override { return false; }
    int CurrentTrickExtras() const override { return 0; }
    bool CanAnnounceSau(int /*seat*/) const override { return false; }
    bool CanAnnounceSupersau(int /*seat*/) const override { return false; }
    bool IsSoloKind(int /*trumpSuit*/, GameKind kind) const override { return (kind & kSkatRamsch) == 0; }
    bool IsSoloGame() const override { return (block_.gameKind & kSkatRamsch) == 0; }

    // ---- Bidding through the engine ----
    // Side suits the seat holds cards of.
    virtual int CountSuitsHeld(int seat);
    // The hand's strength in jacks and side-suit tops, for a hand no table takes.
    virtual float RateSkatHand(const SeatRecord& h);
    // The game the seat's record h supports, as engine kind flags (0 none),
    // with h's trump and kind words set to it. out: bid 18 and no more.
    // declaring: the choice is made after the skat, for the bid reached.
    // retry: a twelve-card hand no table takes is judged again at lower levels.
    virtual int ChooseGameForBid(int seat, SeatRecord& h, bool declaring, bool option, int& out, int bid,
                                 bool retry);
    // The grand table: the class, the flags into h's kind word.
    int EvaluateGrand(int seat, SeatRecord& h, bool declaring, bool option, int& out);
    // The suit-game table for h's trump suit; a ten-card minimum names diamonds.
    int EvaluateSuitGameFor(int seat, SeatRecord& h, bool declaring, bool option, int& out, int& trumpSuit);
    // Of several suits that are only a last resort, the one worth keeping.
    void ResolveSuitTies(SeatRecord& h, int lowest);
    // The length of the first suit from diamonds up without its ace (0 with four aces).
    static int FirstSuitWithoutAce(const SeatRecord& h, int& suit);
    static int CountLosers(const SeatRecord& h);
    // Jack matadors with or without, plus one.
    static int JackMatadors(const SeatRecord& h);

    // Spare slots of the level; nothing in this system calls them.
    virtual bool SkatSpareFlag() { return true; }
    virtual int SkatSpareHook(int x) { return x; }
    virtual void SkatSpareHook2() {}

    // ---- The card model ----
    TrumpRanks TrumpRanksOfKind(GameKind kind) const override;
    int HighestCardOfGroup(int group) const override;
    int LowestTrump(int trumpSuit, GameKind kind) const override;
    int LowestCardOfGroup(int trumpSuit, GameKind kind, int group) const override;
    int CardsOfGroupInDeck(int group, int trumpSuit, GameKind kind) const override;
    int CardClassForKind(int card) const override;
    // The third seat of a trick plays last, as a soloist who leads would.
    bool SeatLeadsAsSoloist(int seat) const override;
    // None out once both other seats have shown out, whatever the count says.
    int CardsOfGroupOutstanding(int group) const override;
    void SortHand(uint8_t* cards, int capacity, int trumpSuit, GameKind kind, bool standardSuitOrder,
                  bool compact) const override;
    void AnalyseSuit(const uint8_t* cards, int count, const int16_t seen[8], int16_t record[4],
                     const SeatRecord& hand, int trumpSuit, GameKind kind, int seat) const override;
    void PlanSuitDrawRounds(int seat, int& sureTricks, int& tricks, int& ownTrumps, int& rounds) override;
    int PointsStillNeeded(int seat) override;
    // Every card played also reaches the declarer's private view.
    bool PlayCard(int seat, int index, int reason) override;
    // ---- Card-play rules in place of the shared ones ----
    // A low trump that loses anyway gives way to the trump right above it
    // when every card between them is seen and it costs at most a point more.
    int SwapEquivalentCard(int seat, int card, int winningCard) override;
    // Leads the side suit whose cards out promise most, reason 15.
    bool ChooseWithChances(int seat, bool flag) override;
    // A plain trump of a suit game from the ace down (high) or the king down,
    // reason 29; a jack or any other game's trump as the shared rule picks it.
    bool LeadTrump(int seat, bool high) override;
    // A red jack of a suit game, the lower or the higher of the two, reason 27.
    bool TopTrumpScore(int seat, bool flag, bool low);
    // A defender's low card of a long suit whose ace is out above its ten,
    // against a cheaper card the group counts propose; up to the given
    // position (3: the nine).
    bool DeclarerTest(int seat, int bound) override;
    bool DiscardByProbability(int seat) override { return DiscardByProbabilitySkat(seat, true); }
    // A defender's top card worth giving; else the shared choice.
    bool ChooseBySuitCounts(int seat, bool flag) override;
    bool TrySmearStrategies(int seat) override;
    // The ten or ace least likely to take a trick, thrown off, reason 26; the
    // flag lets a long suit's ace go too.
    virtual bool DiscardByProbabilitySkat(int seat, bool flag);
    // Ace and ten of a side suit cashed before the declarer, who plays next.
    bool LeadAceTenBeforeDeclarer(int seat);

    // Completed tricks the seat led.
    int TricksLedBy(int seat) const;

    SkatPlayerFields fields{};

protected:
    // The hand judged for a game: its suit summaries and its trump plan.
    struct HandOutlook {
        int summary0 = 0, summary1 = 0;  // S0, S1
        int sureRounds = 0, rounds = 0;  // R, P
    };
    HandOutlook LookAtHandFor(int seat, SeatRecord& h, int trumpSuit, GameKind kind);
    GameKind Family() const { return SkatFamilyOf(block_.gameKind); }
    bool IsRamsch() const { return (block_.gameKind & kSkatRamsch) != 0; }
    bool InDeclarerParty(int seat) const;
    int SeatCardsOfRank(int seat, int rank) const;

private:
    void MarkSkatCardSeen(int seat, int card);

    const Preferences* rules_ = nullptr;
};

// The trump-play decision, and the declarer's play: its leads, its follows,
// its play when void, and the ruffs and discards of the last cards.
class SkatStrategy4 : public SkatStrategy5 {
public:
    // ---- The trump-play decision ----
    // For a seat about to lead: a trump now, and which. out gets the trumps
    // still out as the decision counts them, control whether the seat's side
    // expects to control the trumps; both are written even when nothing is played.
    virtual bool DecideTrumpPlay(int seat, int& out, bool& control);
    // The declarer's answer to a trump lead when it expects trump control.
    bool FollowTrumpWithControl(int seat, int& out, bool& control);
    bool SecondWinnerInReach(int seat, int losers);
    // The seat's latest trump lead drew no trump from either other seat.
    bool OpponentsShowedOut(int seat) const;
    // A trump above a gap right over the lowest, worth under five, reason 35.
    bool LeadMiddleTrump(int seat);
    // The lowest of the seat's jacks, reason 39.
    bool PlayLowestJack(int seat);
    // With two jacks or more: the lowest jack when it is the diamond jack,
    // else the second highest trump.
    bool PlayJackBelowTop(int seat);

    // ---- The declarer's play (each ends with a card but for the leads
    // and follows of a seat without cards) ----
    bool PlaySuitDeclarerCard(int seat);
    bool PlaySuitDeclarerEnd(int seat);
    bool PlayGrandDeclarerCard(int seat);
    bool LeadAsDeclarer(int seat);
    bool LeadAsDeclarerLate(int seat) { return LeadAsDeclarer(seat); }
    bool LeadAsGrandDeclarer(int seat);
    bool FollowAsDeclarer(int seat, int win);
    bool FollowAsDeclarerLate(int seat, int win);
    bool PlayVoidAsDeclarer(int seat, int win);
    bool PlayVoidAsDeclarerLate(int seat, int win);
    bool DiscardAsDeclarer(int seat);
    // Below a side ace nobody has seen yet, early: the lowest of the top run.
    bool LeadBelowMissingAce(int seat);
    // The cheapest card of the winning card's group that takes it, reason 20.
    bool BeatCheaply(int seat, int win, int position);
    bool RuffRepeatedSuit(int seat, int out, int points, int groupPoints, bool suitThrough, bool trumpsLive);
    bool DiscardFromShortLoser(int seat, int n);
    // Side-suit leads that the defenders' play uses too.
    bool LeadTenAfterAce(int seat);
    bool PrepareAceSuit(int seat, bool flag);
    // Holding the led suit's ace without its ten: the ace, a lower card or a duck.
    bool PlayAceOrDuck(int seat, int position, int group, int win);

    // ---- Ruffs and discards of the last cards ----
    bool TakeTrickIfWorthIt(int seat, int win, bool flag);
    bool DiscardBeforeStrongPartner(int seat, int win, bool flag);
    // Flag: the end-phase answer to a trump lead rather than a void.
    bool RuffWithFewTrumps(int seat, int win, bool flag);
    bool RuffOrOvertrump(int seat, int win, bool flag);
    bool DiscardWithoutTrumps(int seat);
    bool DiscardLowCard(int seat, int rank);
    bool DiscardFromTenSuit(int seat, int rank);
    bool DiscardFromAceSuit(int seat, int rank);
    bool DiscardSingletonTen(int seat);

    // ---- Shared choices in their Skat form ----
    // The richest card that no card out beats, reason 35.
    bool LeadPointValueCard(int seat);
    // With one or two trumps a rich trick is taken when the seat can.
    bool PlayForPartnerTrump(int seat, int points, int position);
    // No card of Skat needs guarding: the common trump choice.
    bool GuardDiamondAce(int seat, int /*win*/) { return PlayCardOfGroup(seat, kTrumpGroup); }

protected:
    // What a rule would play, asked without playing it; no card when it declines.
    struct Proposal {
        int card = kNoCard, index = -1, reason = 0;
    };
    template <class Rule>
    Proposal Probe(int seat, Rule rule) {
        BeginCardChoice();
        Proposal p;
        if (rule() && IsCard(block_.trickCards[seat]))
            p = {block_.trickCards[seat], live_.proposedIndex, live_.proposedReason};
        EndCardChoice(seat);
        return p;
    }
    bool PlayProposal(int seat, const Proposal& p) { return IsCard(p.card) && PlayCard(seat, p.index, p.reason); }
    // The seat's k-th trump from its lowest, no card past its highest.
    int TrumpAt(int seat, int k) const;
    int JacksHeld(int seat) const { return SeatCardsOfRank(seat, kRankJack); }
    // The seat's place of the current trick is still empty: the final check plays.
    bool EndVoidPlay(int seat, int win);
};

// Defender and null play: the defenders' leads, follows and play when void,
// which both seats of a null game play too.
class SkatStrategy3 : public SkatStrategy4 {
public:
    // ---- Leads, for the acting seat ----
    // A suit-game defender before the end phase, either null seat as well.
    virtual bool SuitDefenderLead();
    // The same in the end phase.
    virtual bool SimpleLead();
    // A grand defender in every phase.
    virtual bool DefenderLead();
    bool LeadLongSuit(int s, bool flag, int total, int held);
    bool LeadSingletonTen(int s);
    bool LeadSingletonAce(int s);
    bool ContinueAceSuit(int s);
    bool ReturnSuitAfterTen(int s);
    bool ReturnPartnerSuit(int s);
    bool LeadPartnerVoidSuit(int s);
    bool LeadFromAceSuit(int s, bool flag);
    bool LeadUnplayedSingleton(int s);
    bool LeadLowFromShortSuit(int s);
    // The lowest seven-to-king card of a side suit other than group g.
    bool LeadLowestOtherSuit(int s, int g);
    bool LeadHighIntoVoid(int s);
    // A suit the declarer cannot follow; with flag, whatever its lowest card.
    bool LeadIntoDeclarerVoid(int s, bool flag);
    bool LeadAceDeclarerShort(int s);

    // ---- Following the led group (led: the card led; win: the card winning so far) ----
    bool FollowLedAsDefender(int led, int win);
    virtual bool FollowLed(int led, int win);  // a grand defender
    bool FollowSuitAsDefender(int led);
    bool FollowSuitInGrand(int led);
    bool FollowTrumpLead(int led);
    bool FollowTrumpBeforeOpponent(int win);
    bool FollowTrumpAgainstLeader(int win);
    bool FollowTrumpForPartner(int win, bool flag);
    // The suits the declarer is likely short in: how many of their cards are
    // out (stopping past one) and the first two of them, -1 when not set.
    void DeclarerShortSuits(int s, int& count, int& suit1, int& suit2);

    // ---- Void in the led group ----
    virtual bool DefenderFollow(int win);
    virtual bool RuffValuableTrick(int win, bool hasT, int pts, int n);
    bool DiscardAsDefender();
    bool DiscardLowSingleton(int s);

protected:
    // The seat's holding mark lets it hold the group (no seat holds nothing).
    bool MayHold(int seat, int group) const;
    bool Holds(int seat, int card) const;
    int CompletedTricks() const;
    int Held(int seat, int group) const { return IsSeat(seat) ? block_.seats[seat].groupCounts[group] : 0; }
    int HighestHeld(int seat, int group) const { return CardAt(seat, LastIndexOfGroup(seat, group)); }
    int LowestHeld(int seat, int group) const { return CardAt(seat, FirstIndexOfGroup(seat, group)); }
    // Every opponent behind the acting seat may still hold the group (for
    // the trumps: some seat outside its party behind it may).
    bool GetsThrough(int group) { return SeatsBehindHoldGroup(group); }
    bool ShouldWin() const { return live_.view.partnerExpectedToWin != 0; }
    bool MayWin() const { return live_.view.canTakeTrick != 0; }
    bool DeclarerPlaysNext(int s) const { return NextSeat(s) == block_.declarer; }
    int PartnerOf() const { return live_.view.partners[0]; }
    bool PlaceEmpty(int seat) const { return block_.trickCards[seat] == 0; }
    // The seat's cards of the suit held and played in this game.
    int HeldInGame(int seat, int suit) const { return Held(seat, suit) + block_.playedByGroup[seat][suit]; }

    // The second highest card of the group when the group's plan asks for it, else the highest.
    bool HighCardPlan(int s, int group);
    // The higher-out of the seat's trump fromTop places below its highest (0 without one).
    int HigherOutOfTrump(int s, int fromTop) const;
    // A seat of the other side (card: its highest trump) or of the seat's own
    // side has trumped the trick before the seat.
    bool OtherPartyTrumped(int s, int& card) const;
    bool OwnPartyTrumped(int s) const;
    // The partner is the seat still to play after this one.
    bool PartnerPlaysAfter(int s) const;

private:
    bool FollowLedGroup(int led, int win, bool grand);
    bool FollowLastInGrand(int s, int l, int win);
    bool ContestTrump(int s, int win, int k, int pts);
    bool SecondHandVoid(int s, int win, bool hasT, int pts, bool declarerLed);
    bool RuffPartnersTrick(int s, int win, int pts);
    // The end of every lead chain: the lowest side card, unless it is rich
    // and a trump can lead instead.
    bool LeadLastResort(int s);
};

class SkatStrategy2 : public SkatStrategy3 {};

// The reason of the lowest legal card that ends a game of no known kind.
inline constexpr int kSkatUnknownKindReason = 11;

// The card-play operations a phase hands a seat to, by family and role.
enum class SkatPlayOperation : uint8_t {
    None,
    SuitDeclarerCard, SuitDeclarerEnd, GrandDeclarerCard,
    SuitDefenderCard, SuitDefenderEnd, GrandDefenderCard,
    NullOpening, NullMiddle, NullEnd,
    RamschCard,
    UnknownKind,
};

// The play phases.
class SkatStrategy1 : public SkatStrategy2 {
public:
    // A null game: both seats play the defenders' chains of the phase.
    virtual void PlayOpeningPhaseSkat(int seat);
    virtual void PlayMiddlePhaseSkat(int seat);
    virtual void PlayEndPhaseSkat(int seat);

    // The operation the last phase call handed the seat to.
    SkatPlayOperation LastOperation() const { return lastOperation_; }

    // ---- The defenders' and the null operations: lead, follow or void ----
    bool PlaySuitDefenderCard(int seat);
    bool PlaySuitDefenderEnd(int seat);
    bool PlayGrandDefenderCard(int seat);
    bool PlayNullOpening(int seat);
    bool PlayNullMiddle(int seat);
    bool PlayNullEnd(int seat);
    // The null seats' follow in the middle phase, a suit-game defender's and
    // the null seats' in the end phase: short trumps ruff first.
    bool FollowLedMiddle(int led, int win);
    bool FollowLedEnd(int led, int win);
    bool PlayVoidEnd(int win);

    // ---- Ramsch: every seat in every phase ----
    bool PlayRamschCard(int seat);
    bool RamschLead();
    bool RamschFollow(int led, int win);
    bool RamschFollowJack(int win);  // a jack was led
    bool RamschDiscard(int win);
    // The seat's highest card of win's group that loses to it, reason 47.
    bool PlayHighestLosingCard(int s, int win);

protected:
    // Runs the operation for the seat: its lead, follow or void chain. A chain
    // that finds no card leaves the seat's place of the trick empty.
    void RunOperation(int seat, SkatPlayOperation operation);

    // Per suit and in total (entry 4): the cards bound to take a trick (9 for
    // a suit not held, left out of the total), the low cards safe under
    // higher ones out, and whether the lowest card can duck at all.
    struct RamschSummary {
        int16_t forced[5], safe[5], duck[5];
    };
    static constexpr int16_t kRamschNotHeld = 9;
    RamschSummary RamschSuitSummary(int s) const;

private:
    // The chain for the seat's place in the trick: leading, holding the led
    // group, or void in it; the follow and void chains get the winning card.
    template <class Lead, class Follow, class Void>
    bool PlayBySituation(int seat, Lead lead, Follow follow, Void whenVoid) {
        if (seat == block_.trickLeader)
            return lead();
        const int win = WinningCardSoFar();
        return HoldsLedGroup(seat) ? follow(LeaderCard(), win) : whenVoid(win);
    }
    bool LeadLowOrSecond(int s, int suit);
    void PlayLowestLegalCard(int seat);

    SkatPlayOperation lastOperation_ = SkatPlayOperation::None;
};

class SkatPlayer final : public SkatStrategy1 {
public:
    // ---- Session entry points ----
    // After the declaration: the game's kind, its parties, the declarer's
    // knowledge of the two cards it laid away, and every hand sorted for it.
    void StartSkatGame(int trumpSuit, GameKind kind, int declarer, int skatCard1, int skatCard2);
    void SelectActingSeat(int seat) override;
    // Chooses the seat's card by the phase of the game; the declarer decides
    // with its own knowledge of the skat. A chain not built for the seat's
    // family and role leaves the seat's place empty.
    void PlayComputerCard(int seat) override;
    // Books the completed trick to its winner, who leads the next one.
    void CloseTrick(bool& changed) override;
    // A null trick follows the null order, 7 up to the ace with the ten
    // between nine and jack; every other game the shared trick order.
    int TrickWinner(int lastSeat) const override;

    void PlayOpeningPhaseSkat(int seat) override;
    void PlayMiddlePhaseSkat(int seat) override;
    void PlayEndPhaseSkat(int seat) override;

private:
    // The operation of the seat's family and role in the phase.
    SkatPlayOperation OperationFor(int seat, bool endPhase) const;
};
