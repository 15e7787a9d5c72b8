#pragma once
// A table for engine tests: deals four hands from card notation, plays cards
// through the engine's public operations, and closes tricks the way the
// Doppelkopf level does (winner, points, next leader).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/strategy_core.h"
#include "engine/testing/card_notation.h"
#include "records/rules_records.h"

// A deal that many tests share: the club queens with seats 0 and 2 (Re),
// both heart tens with seat 0.
inline constexpr std::array<std::string_view, 4> kSampleDeal = {
    "D9 HA H9 SA ST CA CK C9 DA CQ HT HT",
    "D9 DK DK DT DT DA CJ SJ HJ DJ DQ HQ",
    "HA H9 HK HK SA ST SK SK S9 CQ SQ SQ",
    "S9 CA CT CT CK C9 DJ HJ SJ CJ DQ HQ",
};

// Every byte a game file would keep of the engine: the block and the histories.
std::vector<uint8_t> EngineSnapshot(const StrategyCore& engine);

class TestTable {
public:
    // The engine is made by the table unless a test brings its own subclass.
    explicit TestTable(std::unique_ptr<StrategyCore> engine = nullptr);
    ~TestTable();
    TestTable(const TestTable&) = delete;
    TestTable& operator=(const TestTable&) = delete;

    // Starts a deal: hands of seats 0 to 3, the game, the first leader. Seat 0
    // is the human, seats 1 to 3 are computer seats; the holders of the club
    // queens are Re.
    void Deal(const std::array<std::string_view, 4>& hands, int trumpSuit = kDiamonds,
              GameKind kind = kNormalGame, int leader = 0);

    // The human's way of playing a card: refused with the table's message
    // when the engine says it cannot be played.
    bool Play(int seat, std::string_view card, int reason = kHumanReason);
    // Plays a whole trick from the leader on and closes it; answers the winner.
    int PlayTrick(std::string_view cards);
    int CloseTrick();

    std::string Hand(int seat) const;
    int Held(int seat) const;  // cards in the seat's hand

    StrategyCore& engine() { return *engine_; }
    EngineBlock& block() { return engine_->Block(); }
    DokoSettings rules{};

private:
    EnginePtr<StrategyCore> engine_;
};
