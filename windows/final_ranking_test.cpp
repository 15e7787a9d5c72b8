// The three names of a finished series or cup, put on the podium by their ranks.

#include <gtest/gtest.h>

#include <string>

#include "views/testing/table_fixture.h"
#include "views/final_ranking.h"

namespace {

TEST(FinalRanking, EveryPairOfRanksGivesEachNameOnePlace) {
    struct Case {
        int16_t a, b;
        const char* order;  // the names from the first place to the third
    };
    const Case cases[] = {
        // The six ways three players can finish.
        {2, 1, "ABC"}, {2, 0, "ACB"}, {1, 2, "BAC"}, {0, 2, "BCA"}, {1, 0, "CAB"}, {0, 1, "CBA"},
        // Two players on one place: the table's order still names each player once.
        {2, 2, "ACB"}, {1, 1, "CAB"}, {0, 0, "CBA"},
        // Ranks out of range, as from a damaged saved cup.
        {2, -1, "ACB"}, {2, 3, "ACB"}, {-1, 2, "BCA"}, {32767, 2, "BCA"}, {1, -32768, "CAB"},
        {3, 1, "CBA"}, {-1, -1, "CBA"}, {-32768, 32767, "CBA"}, {3, 3, "CBA"},
    };
    for (const Case& c : cases) {
        const std::array<int, 3> order = FinalRankingOrder(c.a, c.b);
        std::string names;
        for (int who : order) {
            ASSERT_TRUE(who >= 0 && who <= 2) << c.a << " " << c.b;
            names += char('A' + who);
        }
        EXPECT_EQ(names, c.order) << "ranks " << c.a << " and " << c.b;
    }
}

TEST(FinalRanking, TheGameEndDialogGetsTheNamesByPlaceAndTheKind) {
    RecordingTableServices services;
    ScopedTableServices scope{services};
    const int16_t cup[2] = {0, 2};
    ShowFinalRanking(cup, "Anna", "Bernd", "Carla", 8);
    const int16_t series[2] = {1, 7};
    ShowFinalRanking(series, "Anna", "Bernd", "Carla", 1);
    // No ranks and a missing name: still one dialog, an empty field.
    ShowFinalRanking(nullptr, "Anna", nullptr, "Carla", 1);
    ASSERT_EQ(services.gameEnds.size(), 3u);
    EXPECT_EQ(services.gameEnds[0].names, (std::array<std::string, 3>{"Bernd", "Carla", "Anna"}));
    EXPECT_EQ(services.gameEnds[0].kind, 8);
    EXPECT_EQ(services.gameEnds[1].names, (std::array<std::string, 3>{"Carla", "Anna", "Bernd"}));
    EXPECT_EQ(services.gameEnds[1].kind, 1);
    EXPECT_EQ(services.gameEnds[2].names, (std::array<std::string, 3>{"Carla", "", "Anna"}));
}

}  // namespace
