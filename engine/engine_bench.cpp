// Measures and fingerprints the computer players: four computer seats rate
// their hands and play seeded deals of every Doppelkopf game through the
// engine's rule chain. Prints, per game, the choices made and a signature (a
// hash of every rating, wish, card and reason), then the speed and how often
// each rule fired. The run is
// made twice from the same seed; both must agree, and the signature must be
// the same on every platform.
//
//   engine_bench [deals per game]

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/testing/self_play_table.h"
#include "records/rules_records.h"
#include "toolbox/random.h"

namespace {

constexpr uint32_t kSeed = 20240611;


// The three chains in the order they are printed.
const std::span<const RuleStep> kChains[] = {StrategyCore::LeadChain(), StrategyCore::FollowChain(),
                                             StrategyCore::DiscardChain()};
constexpr const char* kChainNames[] = {"leading", "following", "unable to follow"};
constexpr int kMaxSteps = 16;

class Recorder final : public CardObserver {
public:
    void OnCard(const PlayedCard& card) override {
        Fold(uint32_t(card.seat) | uint32_t(card.card) << 8 | uint32_t(card.reason) << 16);
        ++choices;
        for (int chain = 0; chain < 3; ++chain) {
            const std::span<const RuleStep> steps = kChains[chain];
            if (card.rule >= steps.data() && card.rule < steps.data() + steps.size())
                ++fired[chain][card.rule - steps.data()];
        }
    }
    // The wishes of the seats: their ratings and the game chosen.
    void OnWishes(const StrategyCore& engine) {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const SeatRecord& record = engine.Seat(seat);
            for (int16_t rating : record.ratings)
                Fold(uint32_t(uint16_t(rating)));
            Fold(uint32_t(record.gameWish.trumpSuit));
            Fold(uint32_t(record.gameWish.kind));
        }
    }
    void Fold(uint32_t value) {
        for (int i = 0; i < 4; ++i, value >>= 8) {
            signature ^= value & 0xFFu;
            signature *= 1099511628211ull;
        }
    }
    uint64_t signature = 14695981039346656037ull;
    long choices = 0;
    long fired[3][kMaxSteps] = {};
};

struct RunResult {
    uint64_t signature;
    long choices;
    double seconds;
};

RunResult Run(int deals, bool print, Recorder& total) {
    DokoSettings rules;
    DokoSettings::SetDefaults(rules);
    rules.allowedSolos = 0x3fff;
    rules.sowAllowed = 1;
    rules.superSowAllowed = 1;
    const int16_t styles[4] = {2, 8, 13, 27};
    std::copy(std::begin(styles), std::end(styles), rules.seatStyle);
    SelfPlayTable table(rules);
    SeedRandom(kSeed);
    RunResult result{};
    const auto start = std::chrono::steady_clock::now();
    for (const SelfPlayGame& game : kSelfPlayGames) {
        Recorder recorder;
        for (int d = 0; d < deals; ++d) {
            table.Deal();
            table.EvaluateWishes();
            recorder.OnWishes(table.Engine());
            table.StartGame(game.kind, game.suited ? d % 4 : (KindHasTrumpSuit(game.kind) ? kDiamonds : kNoTrumpSuit),
                            d % 4);
            if (table.PlayOut(&recorder, false) != 240)
                std::printf("%s: deal %d did not take 240 points\n", game.name, d);
        }
        if (print)
            std::printf("  %-26s %8ld choices  signature %016" PRIx64 "\n", game.name, recorder.choices,
                        recorder.signature);
        result.signature = (result.signature ^ recorder.signature) * 1099511628211ull;
        result.choices += recorder.choices;
        for (int chain = 0; chain < 3; ++chain)
            for (int step = 0; step < kMaxSteps; ++step)
                total.fired[chain][step] += recorder.fired[chain][step];
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const int deals = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    std::printf("%d seeded deals of each game, four computer seats\n", deals);
    Recorder rules;
    const RunResult first = Run(deals, true, rules);
    Recorder ignored;
    const RunResult second = Run(deals, false, ignored);
    const int games = int(std::size(kSelfPlayGames));
    std::printf("choices %ld  signature %016" PRIx64 "\n", first.choices, first.signature);
    std::printf("%.0f deals per second, %.0f cards per second\n", deals * games / first.seconds,
                double(first.choices) / first.seconds);
    std::printf("cards played by each rule:\n");
    for (int chain = 0; chain < 3; ++chain) {
        std::printf("  %s\n", kChainNames[chain]);
        for (size_t step = 0; step < kChains[chain].size(); ++step)
            std::printf("    %-26s %9ld\n", kChains[chain][step].name, rules.fired[chain][step]);
    }
    if (second.signature != first.signature || second.choices != first.choices) {
        std::printf("the second run differs: signature %016" PRIx64 "\n", second.signature);
        return 1;
    }
    return 0;
}
