#include "toolbox/string_lists.h"

#include <gtest/gtest.h>

#include <cstring>

#include "toolbox/string_table.h"

TEST(StringLists, MapListAndIndexToStringIds) {
    struct Case {
        int list, index;
        uint16_t id;
    };
    const Case cases[] = {
        {1601, 32, 3032}, {1000, 251, 1251}, {2600, 0, 2600},  {192, 4, 904},
        {1400, 1, 601},   {1500, 1, 1801},   {1501, 34, 1634}, {1503, 2, 2302},
        {1504, 0, 4500},  {1600, 74, 1074},  {1700, 91, 1391},
        {65000, 1000, uint16_t(66000)},  // the sum is taken in 16 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringIdFor(c.list, c.index), c.id) << c.list << "/" << c.index;
}

TEST(GetIndString, LoadsTheTextOfTheList) {
    char buffer[kStringBufferSize];
    EXPECT_EQ(GetIndString(buffer, kErrorList, kProgrammingErrorIndex), 21);
    EXPECT_STREQ(buffer, "Programming error: ^1");
}

TEST(GetIndString, MissingTextGivesAnEmptyString) {
    char buffer[kStringBufferSize] = "stale";
    EXPECT_EQ(GetIndString(buffer, 9, 9), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(GetIndString, TextsAreWindows1252InEveryBuild) {
    // Resource scripts are compiled with code page 1252; an a-umlaut must come
    // back as the single byte 0xE4 natively and under Windows alike.
    char buffer[kStringBufferSize];
    GetIndString(buffer, kPlayerNameList, 3);
    EXPECT_STREQ(buffer, "Kr\xE4mer");
}

TEST(LoadTextById, CutsToTheBufferAndTerminates) {
    char buffer[10];
    EXPECT_EQ(LoadTextById(904, buffer, sizeof buffer), 9);
    EXPECT_STREQ(buffer, "Programmi");
}
