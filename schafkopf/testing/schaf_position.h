#pragma once
// A position for the Schafkopf computer player's tests: the player bound to
// the German rules (the called ace, hearts as the normal trump suit), four
// dealt hands and a game under way, without a session around it.

#include <array>
#include <string>
#include <string_view>

#include "doko/program_flags.h"
#include "schafkopf/schaf_player.h"

class SchafPosition {
public:
    // Every seat but seat 0 a computer seat; each seat of the style.
    explicit SchafPosition(int style = 2);

    // Deals the hands, sorted for the called game; the leader leads the first trick.
    void Deal(const std::array<std::string_view, 4>& hands, int leader = 0);
    // The called game of the caller with the ace of the suit.
    void CallAce(int caller, int suit);
    // A game of one declarer: a solo, the beg, or the partner-cards holder's
    // search; the leader leads the first trick.
    void Declare(int seat, GameKind kind, int trumpSuit, int leader);
    // A game without a declarer (Ramsch).
    void NobodyPlays();

    // Cards played into the running trick from its next seat on; the trick
    // stays open when it is full.
    void Play(std::string_view cards);
    // The same, each trick of four closed as its last card falls.
    void PlayTricks(std::string_view cards);

    struct Choice {
        std::string card;
        int reason;
    };
    // What the seat would play now, without playing it.
    Choice Choose(int seat);
    // What the seat sees of the table as it is its turn.
    const SeatView& View(int seat);

    // The computer seats choose their cards only in a program that plays Schafkopf.
    ScopedProgramFlags schafkopf{false, false, true};
    DokoSettings doko{};
    SchafSettings rules{};
    EnginePtr<SchafPlayer> p = MakeEngine<SchafPlayer>();

private:
    // The running trick's next seat to play: its leader, or the first seat
    // after the cards already down.
    int NextToPlay();
    // Plays the card for the next seat; closes a full trick when asked.
    bool PlayNext(uint8_t card, bool closeFullTrick);

    int style_ = 2;
};
