/*
 * Turns the ranks of two players into a placing of three and puts the names on the game-end dialog
 * in that order. The third rank is never passed in; it follows from the other two. A cup's winners
 * arrive already sorted, so they take the same path with fixed ranks that leave their order as it
 * is.
 */
#include "views/final_ranking.h"

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "views/table_services.h"
#include "views/table_view.h"

namespace {

constexpr int16_t kFirst = 2;
constexpr int16_t kSecond = 1;
constexpr int kA = 0;
constexpr int kB = 1;
constexpr int kC = 2;

}  // namespace

std::array<int, 3> FinalRankingOrder(int16_t rankA, int16_t rankB) {
    // Decided by comparison only: a damaged rank from a saved cup chooses an
    // order, never an index.
    if (rankA == kFirst)
        return rankB == kSecond ? std::array{kA, kB, kC} : std::array{kA, kC, kB};
    if (rankB == kFirst)
        return rankA == kSecond ? std::array{kB, kA, kC} : std::array{kB, kC, kA};
    if (rankA == kSecond)
        return {kC, kA, kB};
    // Also the fallback when neither rank is 2 and A's is not 1: the -1, -1 that stands for null
    // ranks ends here and puts C first.
    return {kC, kB, kA};
}

void ShowFinalRanking(const int16_t* ranks, const char* nameA, const char* nameB, const char* nameC, int kind) {
    const std::array<int, 3> order = ranks != nullptr ? FinalRankingOrder(ranks[0], ranks[1]) : FinalRankingOrder(-1, -1);
    const char* names[3] = {nameA != nullptr ? nameA : "", nameB != nullptr ? nameB : "",
                            nameC != nullptr ? nameC : ""};
    CurrentTableServices().ShowGameEndDialog(names[order[0]], names[order[1]], names[order[2]], kind);
}

void ShowCupRanking(TableView& view, const TournamentServer& server) {
    // The final table's first three by their places: the first holds rank 2, the second rank 1.
    const TournamentServer::Winners winners = server.FindWinners(true);
    const int16_t ranks[2] = {kFirst, kSecond};
    const int pair[2] = {2, 1};
    // A negative ownPlace means no place among the winners, so it becomes kNoSeat here.
    CountRankingStatistic(pair, winners.ownPlace >= 0 ? winners.ownPlace : kNoSeat, kSessionChampionship);
    // Places count from 0 and the option from 1: place 0 is stored as 1, and 255 stands for no
    // place.
    view.SetSessionOption(winners.ownPlace >= 0 ? winners.ownPlace + 1 : 255);
    ShowFinalRanking(ranks, winners.names[0].c_str(), winners.names[1].c_str(), winners.names[2].c_str(),
                     kSessionChampionship);
}
