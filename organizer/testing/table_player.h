#pragma once
// A live seat for organizer tests: a TableClient that keeps its own account
// of every trick (judged by the trick referee, not by the session) and acts
// between the organizer's ticks as a player at the table would.

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/trick_referee.h"
#include "organizer/tournament_server.h"

class TablePlayer final : public TableClient {
public:
    TablePlayer(TournamentServer& server, bool withoutNines, bool secondHeartTenHigh)
        : server_(server), withoutNines_(withoutNines), secondHeartTenHigh_(secondHeartTenHigh) {}

    // ---- What the organizer tells ----
    void OnDeal(const DealNotice& deal) override;
    void OnSeatEvent(int seat, int code, int state) override;
    void OnGameFixed(const GameNotice& game) override;
    void OnCardPlayed(int seat, int card) override;
    void OnLeadingSeat(int seat) override { leaders.push_back(seat); }
    void OnSeatGaveUp(int, bool) override {}
    void OnGameResult(const ResultNotice& result) override { results.push_back(result); }
    void OnContinue() override { ++continues; }
    void OnRefresh() override { ++refreshes; }
    void OnLeave(int seat) override { leaves.push_back(seat); }
    void OnMessage(int type, int data) override { messages.push_back({type, data}); }
    TrickCheck TrickSeen() override;
    GameCheck GameSeen() override;

    // ---- What it does ----
    // One action where the table waits for this seat: the reservation
    // answer, the confirmation, a card (or giving up), the confirmation of
    // the game end. False when there was nothing to do.
    bool Act();
    // Ticks and acts until done answers true; false when the limit came first.
    bool PlayUntil(const std::function<bool()>& done, int limit = 50000);

    int participant = 0;
    int reservationAnswer = 0;
    // Gives up in this game (counted from 0) once this many tricks are played.
    int giveUpInGame = -1;
    int giveUpAfterTricks = 3;
    // Ticks the organizer again from inside each delivered card, as a wait does.
    bool tickInsideDeliveries = false;
    // Reports each trick's winner wrongly.
    bool misjudgeTricks = false;


    std::vector<DealNotice> deals;
    std::vector<GameNotice> games;
    std::vector<ResultNotice> results;
    std::vector<std::array<int, 4>> pointsSeen;  // card points by seat of each game played out
    std::vector<std::array<int, 3>> seatEvents;  // seat, code, state
    std::vector<int> leaders;
    std::vector<int> leaves;
    std::vector<std::pair<int, int>> messages;
    int continues = 0;
    int refreshes = 0;
    int nestedTicks = 0;
    int tricksJudged = 0;

private:
    ServerTable* Table() const;

    TournamentServer& server_;
    bool withoutNines_;
    bool secondHeartTenHigh_;
    TrickReferee referee_;
    bool judged_ = false;
    std::array<int, 4> trick_{};
    int cardsInTrick_ = 0;
    int leader_ = -1;
    std::array<int, 4> taken_{};
    int tricksInGame_ = 0;
    bool gaveUp_ = false;
};
