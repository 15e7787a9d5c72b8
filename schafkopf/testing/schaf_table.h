#pragma once
// A Schafkopf table for session tests: the preferences, both rules records,
// the game document and the Schafkopf game object, wired as at start-up,
// and helpers that put a hand-built deal, call or game into the session and
// its computer player.

#include <array>
#include <string_view>

#include "doko/game_document.h"
#include "engine/testing/card_notation.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"

// Eight cards a seat: the club queen with seat 0, the spade queen with seat
// 2, each side suit split so that every seat can call some ace.
inline constexpr std::array<std::string_view, 4> kSchafDeal = {
    "CQ HQ CJ HA HT D7 S7 C7",
    "DQ SJ HK H9 DA DT SA C8",
    "SQ HJ H8 DK D9 ST S9 CA",
    "DJ H7 D8 SK S8 CT CK C9",
};

class SchafTable {
public:
    explicit SchafTable(int variant = kSchafCalledAce);
    ~SchafTable();
    SchafTable(const SchafTable&) = delete;
    SchafTable& operator=(const SchafTable&) = delete;

    // Deals the hands (seat 0 first) as the session's hands and the computer
    // player's seat records; every seat is a computer seat unless told, and
    // its game wish is nothing until a test sets one.
    void DealHands(const std::array<std::string_view, 4>& hands = kSchafDeal, int dealer = 3,
                   bool humanAtSeat0 = false);
    // What a seat wants to play, as if its hand had been evaluated.
    void Wish(int seat, GameKind kind, int trumpSuit = kNoTrumpSuit);
    // The round ends with the seat's call of the suit's ace and starts the game.
    bool StartCalledGame(int caller, int calledSuit);
    // The round ends with the seat's solo and starts the game.
    bool StartSolo(int declarer, GameKind kind, int trumpSuit = kNoTrumpSuit);
    // The round ends with every seat passing and starts the game the rules
    // give then (a Ramsch or a Leaster); false when they deal anew.
    bool StartGameOfNobody();
    // A card by the seat, as the table plays the human's: false when refused.
    bool Play(int seat, std::string_view card);
    // Plays the cards from the trick's leader on and closes the trick;
    // answers its winner.
    int PlayTrick(std::string_view cards);
    int Code(int seat, std::string_view card) { return player().PlayCode(seat, ParseCard(card)); }

    SchafPlayer& player() { return game.SchafComputer(); }
    EngineBlock& block() { return game.SchafComputer().Block(); }

    Preferences preferences;
    DokoSettings doko{};
    SchafSettings schaf{};
    GameDocument document;
    SchafGame game;

private:
    // Starts the game of the round and its card play as the table does.
    bool StartCardPlay();
};
