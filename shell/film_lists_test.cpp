/*
 * Pins the generated movie lists and the copy plan to known values: the size, first name and one
 * member of every list, and the contents of chosen steps in the plan. A movie kind added or lost
 * shows up as a changed count, a shifted step as a wrong list or folder at a fixed index.
 */
#include "shell/film_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(FilmLists, HoldTheMoviesOfTheirRoomsAndTableSizes) {
    struct Case {
        FilmList list;
        std::size_t count;
        const char* first;
        const char* member;
    };
    // The counts reflect the fixed-room kinds: room one has 19 four-person movies, but the other
    // five rooms have 85, which is 17 each, so two kinds appear in room one only.
    const Case cases[] = {
        {FilmList::RoomOneBoth, 14, "R1:MiHerrR1.sor", "R1:Kop3PeR1.sor"},
        {FilmList::RoomOneThreePersons, 10, "R1:MiLDaR1S.sor", "R1:AuIchRAS.sor"},
        {FilmList::RoomOneFourPersons, 19, "R1:MiLDaR1.sor", "R1:AuIchRA.sor"},
        {FilmList::Special, 27, "Vorraum:G636:Reden.sor", "PleiteMovieEng.sor"},
        {FilmList::OtherRoomsBoth, 70, "R2:MiHerrR2.sor", "R6:Ass3P6R6.sor"},
        {FilmList::OtherRoomsThreePersons, 40, "R2:MiLDaR2S.sor", "R4:SAu1P6R4.sor"},
        {FilmList::OtherRoomsFourPersons, 85, "R2:MiLDaR2.sor", "R3:Aus2P6R3.sor"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string>& names = FilmListNames(c.list);
        EXPECT_EQ(names.size(), c.count) << c.first;
        // Calling front() on an empty vector is undefined, so this check has to end the test and
        // not just record a failure.
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), c.first);
        EXPECT_NE(std::find(names.begin(), names.end(), c.member), names.end()) << c.member;
        for (const std::string& name : names)
            EXPECT_LT(name.size(), std::size_t(kMovieNameField)) << name;
    }
    // The fixed room-1 movies are copied once, with room 1.
    const std::vector<std::string>& others = FilmListNames(FilmList::OtherRoomsFourPersons);
    EXPECT_EQ(std::find(others.begin(), others.end(), "R1:VeIchRAD.sor"), others.end());
}

TEST(FilmCopyPlan, CopiesTheFourPersonMoviesForDoppelkopf) {
    std::vector<FilmCopyStep> plan = FilmCopyPlan(kGameDoppelkopf);
    ASSERT_EQ(plan.size(), 13u);
    EXPECT_EQ(plan[0].list, FilmList::RoomOneBoth);
    EXPECT_EQ(plan[0].category, "Beide");
    EXPECT_EQ(plan[0].size, "G636");
    // Steps 0 to 2 are the three sizes of the first list, 3 to 5 those of the second, and 6 is the
    // single special step.
    EXPECT_EQ(plan[3].list, FilmList::RoomOneFourPersons);
    EXPECT_EQ(plan[5].size, "G1016");
    EXPECT_EQ(plan[6].list, FilmList::Special);
    EXPECT_EQ(plan[6].category, "");
    EXPECT_EQ(plan[12].list, FilmList::OtherRoomsFourPersons);
    EXPECT_EQ(plan[12].category, "Person4");
    EXPECT_EQ(FilmCopyPlan(kGameSkat)[3].list, FilmList::RoomOneThreePersons);
}

}  // namespace
