#pragma once
// A table of four computer seats: seeded deals of a chosen game, every card
// chosen by the engine's rule chain, tricks closed as the Doppelkopf game
// closes them. The self-play test and the benchmark share it.

#include <cstdint>

#include "engine/strategy_core.h"
#include "records/rules_records.h"

// One card as the table saw it.
struct PlayedCard {
    int seat;
    int trick;
    int card;
    int reason;
    const RuleStep* rule; // the chain step that played it
    bool legal;           // the seat held it and it followed suit where it had to
    bool proposalAgreed;  // a trial choice before it proposed the same card and reason
};

// The games the self-play and the benchmark deal, in the order they report them.
struct SelfPlayGame {
    const char* name;
    GameKind kind;
    bool suited;  // played in each trump suit in turn
};
inline constexpr SelfPlayGame kSelfPlayGames[] = {
    {"normal game", kNormalGame, false},         {"marriage", kMarriage, false},
    {"suit solo", kSuitSolo, true},              {"pure suit solo", kPureSuitSolo, true},
    {"jacks solo", kJacksSolo, false},           {"queens solo", kQueensSolo, false},
    {"kings solo", kKingsSolo, false},           {"suit jacks solo", kSuitJacksSolo, true},
    {"suit queens solo", kSuitQueensSolo, true}, {"jacks-kings solo", kJacksKingsSolo, false},
    {"queens-jacks solo", kQueensJacksSolo, false}, {"jacks-queens solo", kJacksQueensSolo, false},
    {"queens-jacks-kings solo", kQueensJacksKingsSolo, false}, {"ace solo", kAceSolo, false},
};

// Closes the current trick as a plain Doppelkopf game does: the winner takes
// the points and leads next. Answers the winner.
int ClosePlainTrick(StrategyCore& engine);

class CardObserver {
public:
    virtual ~CardObserver() = default;
    virtual void OnCard(const PlayedCard& card) = 0;
};

class SelfPlayTable {
public:
    explicit SelfPlayTable(const DokoSettings& rules);
    SelfPlayTable(const SelfPlayTable&) = delete;
    SelfPlayTable& operator=(const SelfPlayTable&) = delete;

    DokoSettings& Rules() { return rules_; }
    FourPlayerStrategy& Engine() { return engine_; }

    // Shuffles and deals with the seedable Random; the hands are counted and
    // sorted for the normal game until a game is set.
    void Deal();
    // Every seat rates its hand and chooses its wish.
    void EvaluateWishes();
    // Makes the game current: the declarer (for a solo or a marriage) leads
    // and is Re alone; in the normal game the club queens make Re.
    void StartGame(GameKind kind, int trumpSuit, int declarer);
    // Plays the deal out through the rule chain; with trials every card is
    // first proposed. Answers the card points taken, or -1 when a seat to
    // move could not play.
    int PlayOut(CardObserver* observer, bool trials);

    // Every card of the deck is in exactly one hand or trick.
    bool CardsConserved() const;

private:
    DokoSettings rules_;
    FourPlayerStrategy engine_;
};
