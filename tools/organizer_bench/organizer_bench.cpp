// organizer-bench: times what the organizer does when a game day changes.
//
//   organizer-bench [--participants N] [--cup N] [--games G] [--days D] [--seed S]
//
// A league of N participants (default 31) at four seats: the plan is built,
// then every game day (or the first D) is tallied, each computer-only
// pairing simulated over G games (default 15). A championship of the cup's
// size (default 50) is then run round by round to its final. Prints the time
// of the plan, of each game day and of each round, and the slowest of each.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "organizer/tournament_server.h"
#include "program/program_objects.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/random.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

int Argument(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

TournamentServer& Start(ProgramObjects& objects, int kind, int participants, int games) {
    PreferencesImage& d = objects.preferences.data;
    d.sessionKind = int16_t(kind);
    d.leagueParticipants = int16_t(participants);
    d.option1590 = int16_t(games);
    TournamentServer& server = *Tournament();
    server.StartSession();
    server.RefreshParticipants(true);
    return server;
}

}  // namespace

int main(int argc, char** argv) {
    const int participants = Argument(argc, argv, "--participants", 31);
    const int cup = Argument(argc, argv, "--cup", 50);
    const int games = Argument(argc, argv, "--games", 15);
    const int maxDays = Argument(argc, argv, "--days", 1 << 30);
    SeedRandom(uint32_t(Argument(argc, argv, "--seed", 1)));
    ProgramObjects objects(false);

    Clock::time_point start = Clock::now();
    TournamentServer& league = Start(objects, kKindLeague, participants, games);
    std::printf("league of %d: %zu pairings over %d game days, plan %.3f s\n", participants,
                league.Pairings().size(), league.Block().gameDays, Seconds(start));
    double slowest = 0, total = 0;
    int days = 0;
    while (league.Block().gameDay <= league.Block().gameDays && days < maxDays) {
        const int day = league.Block().gameDay;
        start = Clock::now();
        league.HandleRequest(-1, 4, 0);
        const double s = Seconds(start);
        if (league.Block().gameDay == day) {
            std::printf("game day %d did not change\n", day);
            return 1;
        }
        ++days;
        total += s;
        slowest = std::max(slowest, s);
        std::printf("game day %d: %.3f s", day, s);
        // The first tallied pairing of the day, to show that games were played:
        // its record keeps the totals alone.
        for (const Pairing& p : league.Pairings()) {
            if (p.day == day && p.result.size() >= 20) {
                std::printf("  (totals %d %d %d %d, record %zu bytes)", GetI32(p.result.data() + 4),
                            GetI32(p.result.data() + 8), GetI32(p.result.data() + 12),
                            GetI32(p.result.data() + 16), p.result.size());
                break;
            }
        }
        std::printf("\n");
    }
    std::printf("league: %d game days, %.3f s each on average, slowest %.3f s\n", days,
                days ? total / days : 0.0, slowest);
    // What the pairings take in the game file: each record and its result with its length.
    size_t bytes = 2;
    for (const Pairing& p : league.Pairings()) bytes += 25 + 4 + p.result.size();
    std::printf("league: the pairings take %zu bytes of the game file\n", bytes);

    start = Clock::now();
    TournamentServer& championship = Start(objects, kKindChampionship, cup, games);
    std::printf("championship of %d: first draw %.3f s\n", cup, Seconds(start));
    slowest = 0;
    for (int round = 1; round < 100; ++round) {
        const bool final =
            championship.Block().qualificationRound == 0 && championship.Pairings().size() <= 1;
        start = Clock::now();
        championship.HandleRequest(-1, 4, 0);
        const double s = Seconds(start);
        slowest = std::max(slowest, s);
        std::printf("round %d (%s, %zu tables): %.3f s\n", round,
                    final ? "final" : "main and qualification", championship.Pairings().size(), s);
        if (final)
            break;
    }
    std::printf("championship: slowest round %.3f s\n", slowest);
    return 0;
}
