/*
 * Pins the composition of whole movie names against literal strings, one table row for each
 * combination of kind, room code, screen size and language.
 */
#include "program/movie_names.h"

#include <gtest/gtest.h>

namespace {

TEST(BuildMovieName, ComposesFoldersAndAnimationCodes) {
    struct Case {
        int kind, room, size;
        bool english;
        const char* name;
    };
    // Room codes count from 0 and room folders from 1, so kind 0 in room code 2 lands in R3.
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
    // The kind is printed with a mismatch to tell the rows apart.
    for (const Case& c : cases)
        EXPECT_EQ(BuildMovieName(c.kind, c.room, c.size, c.english), c.name) << c.kind;
}

}  // namespace
