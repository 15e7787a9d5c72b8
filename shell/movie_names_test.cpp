/*
 * Pins down the movie file names, the lists of movies to copy and the order in which they are
 * copied. The three groups build on each other: a name is composed from kind, room, table size and
 * language, the lists hold such names by room and number of players, and the plan arranges the
 * lists into copy steps for a game.
 */
#include "shell/movie_names.h"

#include <gtest/gtest.h>

#include "shell/film_lists.h"

namespace {

TEST(BuildMovieName, ComposesFoldersAndAnimationCodes) {
    struct Case {
        int kind, room, size;
        bool english;
        const char* name;
    };
    // Rooms count from 0 but their folders from 1, so room 2 gives R3. Sizes 0, 1 and 2 give G792,
    // G636 and G1016. The later kinds drop the room or every folder, and \374 is the single
    // Windows-1252 byte for ü.
    const Case cases[] = {
        {17, 0, 0, true, "Beide:G792:R1:Red1PeR1.sor"},
        {0, 2, 1, true, "Person4:G636:R3:MiLDaR3.sor"},
        {3, 5, 2, true, "Person3:G1016:R6:MiLDaR6S.sor"},
        {4, 3, 3, true, "Person4:G1016:R1:VeIchRAD.sor"},  // always room 1's folder
        {6, 1, 0, true, "Person4:G792:R2:Ve2PeR2D.sor"},
        {27, 0, 0, true, "Beide:G792:R1:Ass3P1R1.sor"},
        {42, 4, 0, true, "Beide:G792:R5:Ass3P6R5.sor"},
        {43, 2, 1, true, "Vorraum:G636:Reden.sor"},
        {44, 0, 2, true, "Vorraum:G1016:Reden Ende.sor"},
        {49, 0, 0, true, "Kopfsch\374tteln.sor"},
        {52, 0, 0, true, "AusgeschiedenMovieEng.sor"},
        {50, 0, 0, false, "StoryMovie.sor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildMovieName(c.kind, c.room, c.size, c.english), c.name) << c.kind;
}

TEST(FilmLists, HoldTheMoviesOfTheirRoomsAndTableSizes) {
    struct Case {
        FilmList list;
        std::size_t count;
        const char* first;
        const char* member;
    };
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
        // Stops the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), c.first);
        EXPECT_NE(std::find(names.begin(), names.end(), c.member), names.end()) << c.member;
        // Strictly shorter than the field, which leaves room for a terminating zero.
        for (const std::string& name : names)
            EXPECT_LT(name.size(), std::size_t(kMovieNameField)) << name;
    }
    // The fixed room-1 movies are copied once, with room 1.
    const std::vector<std::string>& others = FilmListNames(FilmList::OtherRoomsFourPersons);
    EXPECT_EQ(std::find(others.begin(), others.end(), "R1:VeIchRAD.sor"), others.end());
}

// The checked positions fit two lists at three sizes each, one special step, and again two lists
// at three sizes: 6 + 1 + 6 = 13. The special step has no category folder.
TEST(FilmCopyPlan, CopiesTheFourPersonMoviesForDoppelkopf) {
    std::vector<FilmCopyStep> plan = FilmCopyPlan(kGameDoppelkopf);
    // An assertion, since the lines below index up to plan[12].
    ASSERT_EQ(plan.size(), 13u);
    EXPECT_EQ(plan[0].list, FilmList::RoomOneBoth);
    EXPECT_EQ(plan[0].category, "Beide");
    EXPECT_EQ(plan[0].size, "G636");
    EXPECT_EQ(plan[3].list, FilmList::RoomOneFourPersons);
    EXPECT_EQ(plan[5].size, "G1016");
    EXPECT_EQ(plan[6].list, FilmList::Special);
    EXPECT_EQ(plan[6].category, "");
    EXPECT_EQ(plan[12].list, FilmList::OtherRoomsFourPersons);
    EXPECT_EQ(plan[12].category, "Person4");
    EXPECT_EQ(FilmCopyPlan(kGameSkat)[3].list, FilmList::RoomOneThreePersons);
}

}  // namespace
