#pragma once
// The Doppelkopf computer player: the Doppelkopf levels of the engine chain
//   FourPlayerStrategy -> DokoStrategy5 -> DokoStrategy4 -> DokoStrategy3
//   -> DokoStrategy2 -> DokoStrategy1 -> DokoPlayer.
// One object models all four seats, decides for whichever seat the session
// names and answers the human's Suggestion. DokoStrategy1 holds the entry
// points through which the session drives a game and the scoring of a
// finished game; the phase rules of the normal game and the solos sit in the
// levels below it.
//
// Each rule below plays one card through the strategy core's rules (with its
// ChoiceReason) and answers true, or declines with false so that the caller
// tries the next one. Should a whole phase decline, the strategy core's rule
// chain still finds a legal card.
//
// doko_player.follow.cpp: the follow choice and the strong styles' trump play;
// doko_player.lead.cpp: the lead choice; doko_player.phases.cpp: the normal
// game's phases; doko_player.marriage.cpp: the marriage search and the signals
// read at a trick's end; doko_player.solo.cpp: the solos and the ace solo.

#include <cstdint>

#include "doko/session_records.h"
#include "engine/strategy_core.h"

class DokoStrategy5 : public FourPlayerStrategy {
public:
    // The general follow choice for the seat; card is the winning card so far.
    virtual bool ChooseFollowCard(int seat, int card);
    // The follow rules by the seat's place in the trick (also the soloist's).
    bool FollowByPosition(int seat, int card);

protected:
    // The strategy core's choice for a seat that leads or follows: its rule
    // chains, ending in a legal card. False only for a seat without cards.
    bool PlayCoreChoice(int seat) { return PlayByRuleChain(seat); }

    // ---- What the rules read of the acting seat ----
    int HandCard(int seat, int index) const;
    int Trumps(int seat) const { return IsSeat(seat) ? block_.seats[seat].groupCounts[kTrumpGroup] : 0; }
    int LowestTrumpIndex(int seat) const { return FirstIndexOfGroup(seat, kTrumpGroup); }
    int HighestTrumpIndex(int seat) const { return LastIndexOfGroup(seat, kTrumpGroup); }
    int LowTrumpOf(int seat) const { return Trumps(seat) > 0 ? HandCard(seat, LowestTrumpIndex(seat)) : kNoCard; }
    int SecondTrumpOf(int seat) const { return Trumps(seat) > 1 ? HandCard(seat, LowestTrumpIndex(seat) + 1) : kNoCard; }
    int HighTrumpOf(int seat) const { return Trumps(seat) > 0 ? HandCard(seat, HighestTrumpIndex(seat)) : kNoCard; }
    // The second-highest trump: the one below the highest.
    int SecondHighTrumpOf(int seat) const {
        return Trumps(seat) > 1 ? HandCard(seat, HighestTrumpIndex(seat) - 1) : kNoCard;
    }
    int LowestTrumpOfGame() const { return LowestTrump(block_.trumpSuit, block_.gameKind); }
    bool PlayIndex(int seat, int index, int reason);
    bool PlayLowestTrump(int seat, int reason) { return Trumps(seat) > 0 && PlayIndex(seat, LowestTrumpIndex(seat), reason); }
    bool PlaySecondTrump(int seat, int reason) { return Trumps(seat) > 1 && PlayIndex(seat, LowestTrumpIndex(seat) + 1, reason); }
    bool PlayHighestTrumpCard(int seat, int reason) { return Trumps(seat) > 0 && PlayIndex(seat, HighestTrumpIndex(seat), reason); }
    // The more (less) valuable of two hand places; the first on equal points.
    bool PlayDearerOf(int seat, int a, int b, int reason);
    bool PlayCheaperOf(int seat, int a, int b, int reason);
    int Partner() const { return live_.view.partners[0]; }
    bool ShouldWin() const { return live_.view.partnerExpectedToWin != 0; }
    bool MayWin() const { return live_.view.canTakeTrick != 0; }
    int TrickPoints() const { return PointsInTrick(false); }
    // The points of the deck not yet won by any seat.
    int PointsNotTaken() const;
    bool PlacesEmpty(int seat) const { return IsSeat(seat) && block_.trickCards[seat] == 0; }
    bool SeatHasSideCards(int seat) const { return CardsLeftInHand() > Trumps(seat); }
    int TrumpsOutstanding() const { return CardsOfGroupOutstanding(kTrumpGroup); }
    bool TrumpingAdvised() { return SeatsBehindHoldGroup(kTrumpGroup); }
    // The seat's own party as the seat knows it (a club queen, or the game).
    bool OwnPartyIsRe(int seat) const { return IsSeat(seat) && block_.seats[seat].party != 0; }
    // The other party has a trump among the cards before the seat's.
    bool OtherPartyTrumped(int seat) const;
    bool OwnPartyTrumped(int seat) const;
    bool TrumpLed() const { return IsTrump(LeaderCard()); }

    // A trial choice: the card the rule would play is played, with the rule's
    // reason, only when wanted accepts it; otherwise nothing is played.
    template <class Rule, class Wanted>
    bool PlayTrialIf(int seat, Rule rule, Wanted wanted) {
        BeginCardChoice();
        const bool chose = rule();
        const int card = block_.trickCards[seat];
        const int index = live_.proposedIndex;
        const int reason = live_.proposedReason;
        EndCardChoice(seat);
        return chose && IsCard(card) && wanted(card) && PlayCard(seat, index, reason);
    }
};

class DokoStrategy4 : public DokoStrategy5 {};

class DokoStrategy3 : public DokoStrategy4 {
public:
    // The trump plays of the strong styles; they decline at this level.
    virtual bool FollowWithTwoLeft(int /*seat*/, int /*card*/, bool /*trumpLedOnly*/) { return false; }
    virtual bool FollowStrong(int /*seat*/, int /*card*/, bool /*trumpLedOnly*/) { return false; }
};

class DokoStrategy2 : public DokoStrategy3 {
public:
    bool ChooseFollowCard(int seat, int card) override;
    bool FollowWithTwoLeft(int seat, int card, bool trumpLedOnly) override;
    bool FollowStrong(int seat, int card, bool trumpLedOnly) override;

    // The normal game and the marriage.
    virtual bool PlayDuringMarriageSearch(int seat);
    virtual bool ChooseLeadCard(int seat);
    virtual bool PlayOpeningPhase(int seat);
    virtual bool PlayMiddlePhase(int seat);
    virtual bool PlayEndPhase(int seat);

    // ---- Sub-rules of the strong styles' trump play ----
    bool ChooseOfLastTwo(int seat, int card, bool trumpLed);
    bool SaveHighTrumpForLast(int seat, int card);
    bool ChooseTrumpWithCharlieChance(int seat);

    // ---- Leading ----
    bool LeadEndPhase(int seat);
    bool LeadLonePartnerSuit(int seat);

    // ---- Following in the normal game (also the solo opponents) ----
    bool FollowSuitOpening(int seat, int led);
    bool FollowSuitMiddle(int seat, int led, int card);
    bool FollowSuitEnd(int seat, int led, int card);
    bool FollowSuitByParty(int seat, int led, int card);
    bool FollowVoidEnd(int seat, int card);
    bool FollowTrumpLead(int seat, int led);
    bool FollowTrumpWithOpponentBehind(int seat, int card);
    bool FollowTrumpFree(int seat, int card);
    bool FollowTrumpPartnerAhead(int seat, int card, bool flag);
    bool FollowSideSuit(int seat, int led);
    bool FollowVoid(int seat, int card);
    bool DiscardWhenVoid(int seat, int card);

    // ---- The marriage search ----
    bool TakeWithLowestSafeTrump(int seat, int card);

    // ---- The ace-solo opponents' signals: six planned discards per seat ----
    void BuildAcePlan(int seat);
    bool PlayPlannedAceSignal(int seat, int card);
    void UpdateAcePlan(int seat);
    bool DiscardAgainstSoloist(int seat);
    int ChooseSignalPair(int seat, const int spare[4], const int aceClass[4], int oneAceSuits, bool withTens,
                         int pair[2]) const;
    void CountSpareCards(int seat, int spare[4], bool withTens) const;
    void ClassifyAces(int seat, int aceClass[4], int& oneAceSuits) const;
    int FinalPairIndex(int seat) const;
    // The plan entry at index (0 to 5): a card, 0 the end, 255 thrown.
    int PlanEntry(int seat, int index) const;
    void SetPlanEntry(int seat, int index, int value);

protected:
    bool PlayNormalGamePhase(int seat);
    bool FollowTrumpLeadRules(int seat, int led);
    // The seat's cards of a suit from its lowest (position 1 the lowest); no card past the end.
    int SuitCardAt(int seat, int suit, int position) const;
    int LowestOfSuit(int seat, int suit) const { return SuitCardAt(seat, suit, 1); }
};

class DokoStrategy1 : public DokoStrategy2 {
public:
    // ---- Entry points of the session ----
    // Rates the seat's hand for its required solo (a suit solo of its longest
    // suit when it wishes for no solo) and marks the wish as a required solo.
    void ChooseRequiredSolo(int seat) override;
    void SelectActingSeat(int seat) override;
    // Plays the seat's card (or, in a card choice, proposes it).
    void PlayComputerCard(int seat) override;
    // Opens the card play: the declared game of the seat, or the normal game.
    void StartDeclaredGame(int seat, bool declared, bool withOwnHand) override;
    // Decides the trick, books its points and extras, settles a marriage;
    // changed tells that the parties or the game changed.
    void CloseTrick(bool& changed) override;
    // Beside the lists, each seat's party is the one the game gives it, and
    // each announcement is one the rules allow, its seat listed in its party.
    bool PartiesAreSound() const override;
    // The party lists hold what the game and its play so far have shown.
    bool ListsAreShown() const;
    // Appends a line; a full outcome first merges lines of equal code.
    void AddResultLine(GameOutcome& outcome, int code, int value) override;
    void ComputeGameResult(GameOutcome& outcome) override;
    // The trick-end bookkeeping: the signals of the trick just closed.
    virtual void ReadTrickEnd(int previousLeader, int winner);
    void ReadTrickSignals(int leader, int winner);
    void NoteHighOvertrump(int leader, int winner);
    // The seat whose lead in the first two tricks was a Re signal, or -1;
    // second is its partner when that trick shows one.
    int FindReSignal(int& second) const;
    int PartnerSignalCard(int seat, bool& confirmed) const override;

    // ---- The phases: solos here, the normal game below ----
    bool PlayOpeningPhase(int seat) override;
    bool PlayMiddlePhase(int seat) override;
    bool PlayEndPhase(int seat) override;

    // ---- Solo play ----
    bool SoloistPlay(int seat);
    bool SoloistEndPlay(int seat);
    bool SoloistFollowSuit(int seat, int card);
    bool SoloistEndFollowSuit(int seat, int card);
    bool SoloistEndLead(int seat);
    bool OpposeSuitLikeSolo(int seat);
    bool OpposeTrumpSolo(int seat);
    bool OpposeAceSolo(int seat);
    bool LeadAgainstSoloist(int seat);
    bool LeadAgainstAceSoloist(int seat);
    bool FollowSuitAgainstTrumpSolo(int seat, int led, int card);
    bool FollowVoidAgainstTrumpSolo(int seat, int card);

    // ---- Conventions of a seat (agreed and reliable) ----
    bool SeatUsesDulleQuery(int seat) const { return ConventionOn(seat, 4); }
    bool SeatUsesSilentKontraQuery(int seat) const { return ConventionOn(seat, 5); }
    bool SeatQueenLeadSignal(int seat) const { return ConventionOn(seat, 10); }
    bool SeatHeartTenReSignal(int seat) const { return ConventionOn(seat, 11); }
    bool SeatShowsAcesInMeatless(int seat) const override { return ConventionOn(seat, 1); }
    bool SeatMarriageDiamondLead(int seat) const { return ConventionOn(seat, 12); }
    bool SeatMarriageDiamondLeadBoth(int seat) const;
    bool SeatMarriageSpadeQueenLead(int seat) const { return ConventionOn(seat, 13); }
    bool SeatMarriageHeartTenFirstTrick(int seat) const { return ConventionOn(seat, 15); }
    bool SeatMarriageSecondTrickLead(int seat) const { return ConventionOn(seat, 16); }
    bool SeatMarriageClubQueenLead(int seat) const { return ConventionOn(seat, 17); }

    // One of the two Re seats of the party lists.
    bool IsReSeat(int seat) const;

    // The signal record of a seat (what its play in the first tricks shows).
    struct SignalRecord {
        int beatenCard;  // the best card of a trick it overtook by far; 0 none
        int ownCard;     // the card it did so with
        int signalCard;  // the card its play shows; 0 none
        int bothHeartTens;
        int confidence;  // 100, 90, 85, 75 or 65; -1 none
    };
    SignalRecord Signal(int seat) const;

protected:
    bool ConventionOn(int seat, int convention) const;
    bool PlaySoloPhase(int seat, int phase);
    void SetSignal(int seat, int signalCard, int bothHeartTens, int confidence);

private:
    void ListTrickExtras(int winner, int points);
    void SettleMarriage(int winner, bool& changed);
    void MakeSoloOf(int declarer, int trumpSuit, GameKind kind);
    void ListCaughtExtras();
    void SetWinners(GameOutcome& outcome, bool re) const;
    void ScoreWinningParty(GameOutcome& outcome, bool re, int rePoints, int reLevel, int kontraLevel);
    void ScoreCandidate(GameOutcome& outcome, bool re, int rePoints, int reLevel, int kontraLevel);
    void AddThresholdLines(GameOutcome& outcome, int points);
    void AddTakenAgainstLines(GameOutcome& outcome, int level, int points);
    void AddExtrasLine(GameOutcome& outcome);
    bool LosersTookATrick(const GameOutcome& outcome) const;
};

class DokoPlayer final : public DokoStrategy1 {
public:
    DokoPlayer() = default;

    // A card named by the seat's play-rule script comes first; then the
    // strongest styles' signals; then the normal game's choice.
    bool PlayDuringMarriageSearch(int seat) override;
    bool ChooseLeadCard(int seat) override;
    // The strongest styles rate a hand for the ace solo by its longest suit.
    int EvaluateAceSolo(SeatRecord& hand, GameWish candidate, bool takeBest, int seat) override;
    bool LongestSuitAceSoloTest(const SeatRecord& hand, bool flag, int& count, int& suit) const;
    int SidePointsOutsideSuit(const SeatRecord& hand, int suit, int& tens, int& kings) const;

private:
    bool PlayScriptCard(int seat);
    bool StrongReSignalLead(int seat);
};

// Is announcement index of the game's list one the rules allow: the right
// party, a new and higher level, said no later than its deadline (counted on
// the 12-card scale, a clarified marriage moving it, a reply to the other
// party's announcement extending a Re or Contra). Read from the list alone.
bool AnnouncementIsLegal(const EngineBlock& block, int index);
// A silent solo's lists saved while two Kontra seats shown still made the
// other two Re name the soloist's last opponent as his partner: they are
// taken back to what play has shown, as the game keeps them now.
void TakeBackSilentSoloPartner(EngineBlock& block);
