#pragma once
// A Doppelkopf table for session tests: the preferences, the rules records,
// the game document and the Doppelkopf game object, wired as at start-up, and
// helpers that put a hand-built position into the session and its computer
// player.

#include <array>
#include <string_view>
#include <vector>

#include "doko/doko_game.h"
#include "doko/game_document.h"
#include "engine/testing/card_notation.h"
#include "records/preferences.h"
#include "records/rules_records.h"

// A deal in which seat 2 holds both club queens (a marriage) and seat 1 few
// trumps.
inline constexpr std::array<std::string_view, 4> kMarriageDeal = {
    "D9 HA H9 SA ST CA CK C9 DA HT HT DJ",
    "D9 DK HK HK SA ST SK SK S9 CA CT CT",
    "DK DT DT DA CJ SJ HJ DJ DQ HQ CQ CQ",
    "S9 HA H9 CK C9 SQ SQ HQ DQ CJ SJ HJ",
};

class SessionTable {
public:
    SessionTable();
    ~SessionTable();
    SessionTable(const SessionTable&) = delete;
    SessionTable& operator=(const SessionTable&) = delete;

    // Deals the hands (seat 0 first) as the session's hands in play and the
    // computer player's seat records, with the dealer and the normal game.
    void DealHands(const std::array<std::string_view, 4>& hands, int dealer = 3);
    // Starts the card play of the dealt hands: the normal game, or the
    // declarer's game.
    void StartPlay(int declarer = kNoSeat, int trumpSuit = kDiamonds, GameKind kind = kNormalGame);
    // Puts an announcement into the computer player's list as a seat made it.
    void Announce(int seat, int level, int trick = 1);
    // The computer plays the next n cards of the game, closing full tricks.
    void PlayCards(int n);

    DokoStrategy1& player() { return game.Player(); }
    EngineBlock& block() { return game.Player().Block(); }

    Preferences preferences;
    DokoSettings rules{};
    GameDocument document;
    DokoGame game;
};

// The session's dealt hands become these (seat 0 first), every seat wishing
// the normal game; the dealer and the deal's counters stay.
void ReplaceDealtHands(DokoSession& session, const DokoSettings& rules, const std::array<std::string_view, 4>& hands);

// Every byte of the session's stored records and of its computer player.
std::vector<uint8_t> SessionSnapshot(DokoSession& session);
