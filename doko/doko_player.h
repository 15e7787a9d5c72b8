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
// The follow and lead choices of the Doppelkopf levels are not built yet: the
// phase operations end in the strategy core's rule chains (PlayByRuleChain),
// whose pickers always find a legal card.

#include <cstdint>

#include "doko/session_records.h"
#include "engine/strategy_core.h"

class DokoStrategy5 : public FourPlayerStrategy {
public:
    // The general follow choice.
    virtual bool ChooseFollowCard(int seat);

protected:
    // The strategy core's choice for a seat that leads or follows: its rule
    // chains, ending in a legal card. False only for a seat without cards.
    bool PlayCoreChoice(int seat) { return PlayByRuleChain(seat); }
};

class DokoStrategy4 : public DokoStrategy5 {};

class DokoStrategy3 : public DokoStrategy4 {
public:
    virtual bool FollowWithTwoLeft(int /*seat*/) { return false; }
    virtual bool FollowStrong(int /*seat*/) { return false; }
};

class DokoStrategy2 : public DokoStrategy3 {
public:
    // The normal game and the marriage.
    virtual bool PlayDuringMarriageSearch(int seat);
    virtual bool ChooseLeadCard(int seat);
    virtual bool PlayOpeningPhase(int seat);
    virtual bool PlayMiddlePhase(int seat);
    virtual bool PlayEndPhase(int seat);

protected:
    bool PlayNormalGamePhase(int seat);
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
    // Appends a line; a full outcome first merges lines of equal code.
    void AddResultLine(GameOutcome& outcome, int code, int value) override;
    void ComputeGameResult(GameOutcome& outcome) override;
    // The trick-end bookkeeping of the Doppelkopf levels (signal reading).
    virtual void ReadTrickEnd(int /*previousLeader*/, int /*winner*/) {}

    // ---- The phases: solos here, the normal game below ----
    bool PlayOpeningPhase(int seat) override;
    bool PlayMiddlePhase(int seat) override;
    bool PlayEndPhase(int seat) override;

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

protected:
    bool ConventionOn(int seat, int convention) const;
    bool PlaySoloPhase(int seat);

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

    // A card named by the seat's play-rule script comes first; the rest of
    // each choice is the normal game's.
    bool PlayDuringMarriageSearch(int seat) override;
    bool ChooseLeadCard(int seat) override;

private:
    bool PlayScriptCard(int seat);
};

