/*
 * Exercises Preferences: the screen mode for a width, bounded names, money in units and tenths,
 * command waits, resets, and the loading of card pictures. The data tests set fields in the public
 * record, call a method and read the record back. The picture tests share a fixture that puts
 * FakeCardPictures behind the picture services. There a handle is simply the picture's id, so an
 * expected id tells which range was loaded, and a counter shows whether pictures are released.
 */
#include "records/preferences.h"
#include "toolbox/scoped_seam.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(DefaultScreenMode, FollowsTheScreenWidth) {
    struct Case {
        int width;
        int16_t mode;
    };
    // The widths sit on both sides of each limit: 649 still gives mode 1 and 650 gives 0, 841
    // still gives 0 and 842 gives 2.
    const Case cases[] = {{640, 1}, {649, 1}, {650, 0}, {800, 0}, {841, 0}, {842, 2}, {1024, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(DefaultScreenMode(c.width), c.mode) << c.width;
}

TEST(PlayerNames, IndexAndLengthAreBounded) {
    Preferences prefs;
    prefs.SetDefaults();
    EXPECT_STREQ(prefs.PlayerName(1), "Berger");
    EXPECT_STREQ(prefs.PlayerName(6), "");
    EXPECT_STREQ(prefs.PlayerName(-1), "");
    EXPECT_FALSE(prefs.SetPlayerName(6, "Nobody"));
    EXPECT_FALSE(prefs.SetPlayerName(-1, "Nobody"));
    // Slot 5 is the last one, since 6 is refused above. A field holds 255 characters and a
    // terminator, so 300 letters are cut, yet the call returns true.
    const std::string longName(300, 'a');
    EXPECT_TRUE(prefs.SetPlayerName(5, longName.c_str()));
    EXPECT_EQ(std::string(prefs.PlayerName(5)), longName.substr(0, 255));
    EXPECT_STREQ(prefs.data.playerNames[4], "Lindner");  // the neighbour is untouched
}

TEST(Money, TenthsCarryIntoUnits) {
    struct Case {
        int32_t units;
        int16_t tenths;
        bool add;
        int32_t amount;
        int32_t expectUnits;
        int16_t expectTenths;
    };
    // Amounts are in tenths, so 25 means 2 units and 5 tenths. A debt of 15 tenths is stored as -2
    // units and 5 tenths, because -20 + 5 = -15. Adding -13 to 100 units and 4 tenths gives 1004 -
    // 13 = 991 tenths.
    const Case cases[] = {
        {100, 7, true, 25, 103, 2},    // 7 + 5 tenths carry one unit, plus 2 units
        {100, 2, false, 3, 99, 9},     // 2 - 3 tenths borrow one unit
        {100, 0, true, 0, 100, 0},
        {0, 0, false, 15, -2, 5},      // debt is units below zero, tenths stay 0 to 9
        {100, 4, true, -13, 99, 1},    // a negative amount goes the other way
        {100, 4, false, -13, 101, 7},
        {INT32_MAX, 9, true, 100, INT32_MAX, 9},  // saturates, never wraps
        {INT32_MIN, 0, false, 100, INT32_MIN, 0},
    };
    for (const Case& c : cases) {
        Preferences prefs;
        prefs.data.capitalUnits = c.units;
        prefs.data.capitalTenths = c.tenths;
        if (c.add)
            prefs.AddMoney(c.amount);
        else
            prefs.SubtractMoney(c.amount);
        EXPECT_EQ(prefs.data.capitalUnits, c.expectUnits) << c.units << (c.add ? "+" : "-") << c.amount;
        EXPECT_EQ(prefs.data.capitalTenths, c.expectTenths) << c.units << (c.add ? "+" : "-") << c.amount;
    }
}

TEST(GetDelayForCommand, ShortensWaitsThatASoundFills) {
    struct Case {
        int code;
        int32_t sound;
        int16_t fifthSwitch;
        int expected;
    };
    // A wait of 10 stands where no shortening applies, as with the sound off or for code 9999.
    // Code 1604 drops to 3 although the fifth switch is off, while 1503 needs both the sound and
    // that switch.
    const Case cases[] = {
        {1640, 1, 1, 2},   {1640, 0, 1, 10}, {1604, 1, 0, 3}, {1604, 0, 1, 10},
        {1503, 1, 1, 3},   {1503, 1, 0, 10}, {1503, 0, 1, 10}, {9999, 1, 1, 10},
    };
    for (const Case& c : cases) {
        Preferences prefs;
        prefs.SetDefaults();
        prefs.data.soundOn = c.sound;
        prefs.data.soundEventSwitches[4] = c.fifthSwitch;
        EXPECT_EQ(prefs.GetDelayForCommand(c.code), c.expected) << c.code;
    }
}

TEST(ResetPubMode, KeepsSingleTableAndFreePlayOnly) {
    const int16_t kinds[][2] = {{1, 1}, {2, 1}, {4, 4}, {8, 1}};
    for (auto [kind, expected] : kinds) {
        Preferences prefs;
        prefs.SetDefaults();
        prefs.data.sessionKind = kind;
        prefs.data.serverSwitch = prefs.data.remoteClientSwitch = prefs.data.pubSwitch = 1;
        prefs.ResetPubMode();
        EXPECT_EQ(prefs.data.sessionKind, expected) << kind;
        // The bitwise or is 0 only if each of the three switches, all set to 1 before, was
        // cleared.
        EXPECT_EQ(prefs.data.serverSwitch | prefs.data.remoteClientSwitch | prefs.data.pubSwitch, 0);
    }
}

TEST(ResetStatistics, ClearsTheThreeSeatStatisticsOnly) {
    Preferences prefs;
    prefs.SetDefaults();
    prefs.data.threeSeatStatistics[3] = 5;
    prefs.data.placesOtherKinds[49] = 6;
    prefs.data.furtherStatistics[5] = 7;
    prefs.data.statisticsLong = 8;
    // This field is reset to 1, not to 0, so it starts at 0 to make the change visible.
    prefs.data.individualStatistics = 0;
    prefs.data.capitalUnits = 42;
    prefs.ResetStatistics();
    EXPECT_EQ(prefs.data.threeSeatStatistics[3], 0);
    EXPECT_EQ(prefs.data.placesOtherKinds[49], 0);
    EXPECT_EQ(prefs.data.furtherStatistics[5], 0);
    EXPECT_EQ(prefs.data.statisticsLong, 0);
    EXPECT_EQ(prefs.data.individualStatistics, 1);
    EXPECT_EQ(prefs.data.capitalUnits, 42);
}

// A card-set catalogue with pictures that are just numbers.
class FakeCardPictures final : public CardPictureServices {
public:
    int CardSetCount() override { return sets; }
    void SelectCardSet(int index) override { selected = index; }
    bool HasFullSizeCards() override { return fullSize; }
    bool HasAllCardSizes() override { return allSizes; }
    void RefreshSuitStyle() override {}
    // A missing id returns null before the counter is touched, so live counts just the handles
    // given out. A handle is the id cast to a pointer: it may be compared but not dereferenced.
    PictureHandle LoadPicture(int id) override {
        if (missing.count(id))
            return nullptr;
        asked.push_back(id);
        ++live;
        return reinterpret_cast<PictureHandle>(intptr_t(id));
    }
    void ReleasePicture(PictureHandle) override { --live; }
    Rect PictureFrame(PictureHandle picture) override {
        int id = int(reinterpret_cast<intptr_t>(picture));
        return Rect{0, 0, id, id / 2};
    }

    int sets = 2;
    int selected = -1;
    bool fullSize = true;
    bool allSizes = true;
    std::set<int> missing;
    std::vector<int> asked;
    int live = 0;
};

class PreferencesPictures : public ::testing::Test {
protected:
    // Members are built in order and destroyed in reverse, so the fake exists before the seam
    // refers to it and outlives it.
    FakeCardPictures cards;
    ScopedSeam<CardPictureServices, SetCardPictureServices> useCards{cards};
};

TEST_F(PreferencesPictures, ValidateCorrectsTheCardSetAndLoadsPicturesOfTheScreenMode) {
    Preferences prefs;
    prefs.SetDefaults();
    prefs.data.cardSet = 5;
    prefs.data.screenMode = kScreen800x600;
    prefs.Validate();
    // The catalogue has 2 sets, so number 5 falls back to 1. The record counts sets from 1 and the
    // service from 0, hence the selected index 0.
    EXPECT_EQ(prefs.data.cardSet, 1);
    EXPECT_EQ(cards.selected, 0);
    EXPECT_EQ(prefs.GetSmallCardPicture(0), reinterpret_cast<PictureHandle>(1000));
    EXPECT_EQ(prefs.GetCardPicture(32), reinterpret_cast<PictureHandle>(2032));
    EXPECT_EQ(prefs.GetTinyCardPicture(0), nullptr);  // full-size pictures are off
    EXPECT_EQ(prefs.GetExtraPicture(2), reinterpret_cast<PictureHandle>(2037));
    Rect frame;
    prefs.GetCardFrame(&frame);
    EXPECT_EQ(frame, (Rect{0, 0, 2001, 1000}));

    prefs.data.screenMode = kScreen640x480;
    prefs.SetScreenMode(kScreen800x600, false);  // the caller stores the new mode later
    // The pictures follow the mode stored in the record, 640x480, not the argument: normal cards
    // now start at id 1000 and small ones at 1100.
    EXPECT_EQ(prefs.GetCardPicture(1), reinterpret_cast<PictureHandle>(1001));
    EXPECT_EQ(prefs.GetSmallCardPicture(1), reinterpret_cast<PictureHandle>(1101));
}

TEST_F(PreferencesPictures, MissingFullSizePicturesSwitchTheOptionOff) {
    Preferences prefs;
    prefs.SetDefaults();
    prefs.data.fullSizeCards = 1;
    prefs.data.screenMode = kScreen1024x768;
    // One missing picture is enough to make the reload fail and clear the option.
    cards.missing = {2207};
    EXPECT_FALSE(prefs.ReloadCardPictures());
    EXPECT_EQ(prefs.data.fullSizeCards, 0);
    cards.fullSize = false;
    prefs.data.fullSizeCards = 1;
    prefs.Validate();
    EXPECT_EQ(prefs.data.fullSizeCards, 0);
}

TEST_F(PreferencesPictures, EveryLoadedPictureIsReleased) {
    {
        Preferences prefs;
        prefs.SetDefaults();
        prefs.data.fullSizeCards = 1;
        prefs.Validate();
        // Validate has already loaded the pictures, so the reload has to give those back: 3 * 33 +
        // 3 = 102 stay live, not 204.
        prefs.ReloadCardPictures();
        EXPECT_EQ(cards.live, 3 * 33 + 3);
    }
    EXPECT_EQ(cards.live, 0);
}

TEST_F(PreferencesPictures, ValidateLeavesALeagueOnlyToTheOrganizerOrStoryMode) {
    struct Case {
        int16_t kind, server, story, expected;
    };
    // Kinds 2 and 8 fall back to 1 unless the server switch is 1 or the story word is 2; kind 4
    // needs neither.
    const Case cases[] = {{2, 0, 0, 1}, {8, 0, 0, 1}, {2, 1, 0, 2}, {8, 0, 2, 8}, {4, 0, 0, 4}};
    for (const Case& c : cases) {
        Preferences prefs;
        prefs.SetDefaults();
        prefs.data.sessionKind = c.kind;
        prefs.data.serverSwitch = c.server;
        prefs.data.storyWord = c.story;
        prefs.Validate();
        EXPECT_EQ(prefs.data.sessionKind, c.expected) << c.kind << c.server << c.story;
    }
}

TEST_F(PreferencesPictures, WithoutAllCardSizesTheSmallScreenIsUsed) {
    Preferences prefs;
    prefs.SetDefaults();
    cards.allSizes = false;
    prefs.data.screenMode = kScreen1024x768;
    prefs.data.superSmallCards = 1;
    prefs.Validate();
    EXPECT_EQ(prefs.data.screenMode, kScreen640x480);
    EXPECT_EQ(prefs.data.superSmallCards, 0);
    EXPECT_EQ(prefs.GetCardPicture(0), reinterpret_cast<PictureHandle>(1000));
}

}  // namespace
