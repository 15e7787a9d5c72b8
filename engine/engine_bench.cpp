// Measures the engine's card play: whole deals with random legal cards, each
// card first proposed and then played, as a computer choice does. Prints the
// cards played per second.
//
//   engine_bench [deals]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "doko/rules_records.h"
#include "engine/strategy_core.h"
#include "toolbox/random.h"

namespace {

void Deal(FourPlayerStrategy& engine) {
    uint8_t deck[48];
    int n = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int playRank = 2; playRank < 8; ++playRank)
            for (int copy = 0; copy < 2; ++copy)
                deck[n++] = uint8_t(suit * 8 + playRank + 1);
    for (int i = n - 1; i > 0; --i)
        std::swap(deck[i], deck[Random() % (i + 1)]);
    engine.ResetForDeal(true);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        SeatRecord& record = engine.Seat(seat);
        std::copy(deck + 12 * seat, deck + 12 * seat + 12, record.hand);
        engine.CountRankMasks(record);
        engine.EvaluateHandRecord(record, kHandPlaces, kDiamonds, kNormalGame);
    }
    engine.Block().trickNumber = 1;
    engine.Block().trickLeader = 0;
}

// Plays the deal out; answers the cards played.
int PlayOut(FourPlayerStrategy& engine) {
    EngineBlock& b = engine.Block();
    int cards = 0;
    for (int trick = 0; trick < 12; ++trick) {
        int seat = b.trickLeader;
        for (int k = 0; k < 4; ++k, seat = engine.NextSeat(seat)) {
            b.actingSeat = int16_t(seat);
            int legal[kHandPlaces];
            int count = 0;
            for (int i = 0; i < kHandPlaces && engine.Seat(seat).hand[i] != 0; ++i)
                if (engine.CanPlayCard(seat, engine.Seat(seat).hand[i]))
                    legal[count++] = i;
            const int index = legal[Random() % count];
            engine.BeginCardChoice();
            engine.PlayCard(seat, index, 11);
            engine.EndCardChoice(seat);
            engine.PlayCard(seat, engine.Live().proposedIndex, 11);
            ++cards;
        }
        const int winner = engine.TrickWinner(engine.PreviousSeat(b.trickLeader));
        b.cardPoints[winner] = int16_t(b.cardPoints[winner] + engine.PointsInTrick(true));
        b.tricks[b.trickNumber - 1].winner = int16_t(winner);
        ++b.trickNumber;
        b.trickLeader = int16_t(winner);
        std::fill(std::begin(b.trickCards), std::end(b.trickCards), int16_t(0));
    }
    return cards;
}

}  // namespace

int main(int argc, char** argv) {
    const int deals = argc > 1 ? std::atoi(argv[1]) : 20000;
    DokoSettings rules;
    DokoSettings::SetDefaults(rules);
    FourPlayerStrategy engine;
    engine.InitEngine();
    engine.AttachSettings(&rules);
    SeedRandom(1);
    const auto start = std::chrono::steady_clock::now();
    long cards = 0;
    for (int d = 0; d < deals; ++d) {
        Deal(engine);
        cards += PlayOut(engine);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d deals, %ld cards in %.3f s: %.0f cards per second\n", deals, cards, seconds,
                double(cards) / seconds);
    return 0;
}
