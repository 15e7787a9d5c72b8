// The pub's tables and its hunger-and-thirst meter: stake ranges, minimum
// games, the restaurant's records and purchases, the entry's sums and
// decision, the consumption over a playing day, the low-reserve note and the
// cemetery, and the character conversion of the built-in German names.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/edition.h"
#include "toolbox/random.h"
#include "toolbox/string_lists.h"
#include "toolbox/testing/recording_alert_sink.h"
#include "toolbox/testing/recording_port.h"
#include "toolbox/waits.h"
#include "views/hunger_thirst_meter.h"
#include "views/pub_services.h"
#include "views/pub_tables.h"
#include "views/table_services.h"

namespace {

// ---- Stakes and rooms ----

TEST(PubStakes, RangesPerRoomAndGame) {
    struct Case {
        int level, game;
        bool perPoint;
        double minimum, maximum;
    };
    const Case cases[] = {
        {2, 1, true, 0.1, 2.0},       {3, 1, true, 1.0, 4.0},      {4, 1, true, 2.5, 10.0},
        {5, 1, true, 5.0, 20.0},      {6, 1, true, 18.0, 50.0},    {7, 1, true, 40.0, 120.0},
        {8, 1, true, 110.0, 400.0},   {2, 0, true, 0.01, 0.2},     {8, 0, true, 19.0, 70.0},
        {7, 2, true, 6.0, 21.0},      {8, 2, true, 20.0, 70.0},    {2, 1, false, 30, 100},
        {5, 0, false, 500, 2500},     {6, 2, false, 2500, 10000},  {8, 1, false, 25000, 200000},
        // No stake: the practice room and levels the pub has not.
        {1, 1, true, 0, 0},           {9, 1, false, 0, 0},         {0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        const StakeRange r = GetStakeRange(c.level, c.game, c.perPoint);
        EXPECT_DOUBLE_EQ(r.minimum, c.minimum) << "level " << c.level << " game " << c.game;
        EXPECT_DOUBLE_EQ(r.maximum, c.maximum) << "level " << c.level << " game " << c.game;
    }
}

TEST(PubStakes, AnUnknownGameHasNoRangeAndBeeps) {
    ScopedRecordingAlerts alerts;
    const StakeRange r = GetStakeRange(5, 7, true);
    EXPECT_EQ(r.minimum, 0);
    EXPECT_EQ(r.maximum, 0);
    EXPECT_EQ(alerts.sink.beeps, 1);
    // Without the per-point flag the range is the same for every game.
    EXPECT_EQ(GetStakeRange(5, 7, false).maximum, 2500);
}

TEST(PubStakes, MinimumGamesPerRoom) {
    const int doko[] = {0, 0, 4, 4, 4, 8, 8, 16, 16, 0};
    const int skat[] = {0, 0, 3, 3, 3, 6, 6, 15, 15, 0};
    for (int level = 0; level <= 9; ++level) {
        EXPECT_EQ(MinimumRounds(level, 1), doko[level]) << level;
        EXPECT_EQ(MinimumRounds(level, 2), doko[level]) << level;
        EXPECT_EQ(MinimumRounds(level, 0), skat[level]) << level;
    }
}

TEST(PubStakes, TheSeriesIsRaisedToTheRoomsMinimumWithTheNote) {
    ScopedRecordingAlerts alerts;
    DokoSettings doko{};
    DokoSettings::SetDefaults(doko);
    DokoSettings* old = gDokoSettings;
    gDokoSettings = &doko;
    gPubGame = 1;
    doko.seriesEndRule = 8;
    doko.seriesGames = 5;
    EXPECT_EQ(GetMinimumRounds(7), 16);
    EXPECT_EQ(doko.seriesGames, 16);
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].index, 160);
    EXPECT_NE(alerts.sink.alerts[0].text.find("16"), std::string::npos);
    // A longer series, or one that does not end after a number of games, stays.
    doko.seriesGames = 30;
    EXPECT_EQ(GetMinimumRounds(8), 30);
    doko.seriesEndRule = 1;
    doko.seriesGames = 2;
    GetMinimumRounds(8);
    EXPECT_EQ(doko.seriesGames, 2);
    EXPECT_EQ(alerts.sink.alerts.size(), 1u);
    gDokoSettings = old;
}

// ---- The restaurant's records ----

TEST(PubMenu, RecordsCarryTheTablesValues) {
    struct Case {
        bool drink;
        int index, price, kcal, ml;
    };
    const Case cases[] = {
        {true, 0, 0, 0, 0},          {true, 1, 200, 335, 500},    {true, 18, 380, 134, 1000},
        {true, 19, 400, 118, 820},   {true, 25, 450, 216, 300},   {false, 0, 0, 0, 0},
        {false, 1, 450, 480, 40},    {false, 6, 800, 1100, 250},  {false, 15, 2000, 1615, 200},
        {false, 44, 800, 449, 250},  {false, 48, 500, 418, 80},
    };
    for (const Case& c : cases) {
        const int price = c.drink ? Drink(c.index).price : Dish(c.index).price;
        const int kcal = c.drink ? Drink(c.index).kcal : Dish(c.index).kcal;
        const int ml = c.drink ? Drink(c.index).ml : Dish(c.index).ml;
        EXPECT_EQ(price, c.price) << c.index;
        EXPECT_EQ(kcal, c.kcal) << c.index;
        EXPECT_EQ(ml, c.ml) << c.index;
    }
    // Indices outside the tables read as the "***" entry, which buys nothing.
    EXPECT_STREQ(Drink(26).name, "***");
    EXPECT_STREQ(Dish(-1).name, "***");
}

TEST(PubMenu, GermanNamesAreConvertedOnceThenEnglishOnesTaken) {
    ASSERT_FALSE(gEnglishLanguage);
    ConvertMenuTexts();
    ConvertMenuTexts();  // a second run must not touch the converted letters
    EXPECT_STREQ(Dish(4).name, "J\xE4gerschnitzel");
    EXPECT_STREQ(Dish(44).name, "\xDC" "berbackener Reistopf");
    EXPECT_STREQ(Drink(20).name, "S\xFC\xDF" "e Versuchung");
    EXPECT_NE(std::string(Drink(19).recipe).find("Rum"), std::string::npos);

    // The English edition's names and recipes come from the string list.
    LoadEnglishMenuTexts();
    EXPECT_STREQ(Drink(1).name, "Milk");
    EXPECT_STREQ(Drink(25).name, "Lumumba Colada");
    EXPECT_STRNE(Drink(18).recipe, "");  // the mixed drinks have a recipe
    EXPECT_STREQ(Drink(1).recipe, "");
    EXPECT_STREQ(Dish(1).name, "2 hamburgers");
    EXPECT_STREQ(Dish(44).name, "\xFC" "berbackener Reistopf");
    EXPECT_STREQ(Dish(48).name, "Crepes Suzette");
}

TEST(PubMenu, MacintoshUmlautsBecomeWindowsOnes) {
    char text[] = "\x80\x85\x86\x8A\x9A\x9F\xA7 Kn\x9A" "del \x8E";
    ConvertMacText(text, sizeof text);
    EXPECT_STREQ(text, "\xC4\xD6\xDC\xE4\xF6\xFC\xDF Kn\xF6" "del \x8E");  // other bytes stay
    // Converting the result again changes nothing it should not.
    char again[] = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";
    ConvertMacText(again, sizeof again);
    EXPECT_STREQ(again, "\xC4\xD6\xDC\xE4\xF6\xFC\xDF");
}

TEST(PubMenu, PriceTextShowsWhatIsCharged) {
    EXPECT_EQ(PriceText(200, "DM"), "20.00 DM");
    EXPECT_EQ(PriceText(385, "DM"), "38.00 DM");  // the tenths of a price are not charged
    EXPECT_EQ(PriceText(0, "DM"), "0.00 DM");
}

// ---- The entry ----

TEST(PubEntry, BonusTableByRoom) {
    int16_t p[7];
    ASSERT_TRUE(EntryBonusPercentages(3, p));
    EXPECT_EQ(std::vector<int16_t>(p, p + 7), (std::vector<int16_t>{10, 10, 20, 25, 25, 25, 25}));
    ASSERT_TRUE(EntryBonusPercentages(6, p));
    EXPECT_EQ(std::vector<int16_t>(p, p + 7), (std::vector<int16_t>{5, 5, 5, 15, 25, 25, 25}));
    ASSERT_TRUE(EntryBonusPercentages(8, p));
    EXPECT_EQ(std::vector<int16_t>(p, p + 7), (std::vector<int16_t>{0, 0, 0, 10, 20, 20, 20}));
    p[0] = 77;
    EXPECT_FALSE(EntryBonusPercentages(1, p));
    EXPECT_FALSE(EntryBonusPercentages(9, p));
    EXPECT_EQ(p[0], 77);  // an unknown room keeps the old values
}

TEST(PubEntry, WagerPotAndStoredStake) {
    EXPECT_DOUBLE_EQ(ReadWager("2,5"), 2.5);
    EXPECT_DOUBLE_EQ(ReadWager(" 40.75"), 40.75);
    EXPECT_DOUBLE_EQ(ReadWager("lots"), 0);
    EXPECT_DOUBLE_EQ(ReadWager(""), 0);
    EXPECT_EQ(PotText(999), "999");
    EXPECT_EQ(PotText(1000), "1 000");
    EXPECT_EQ(PotText(1234567), "1 234 567");
    EXPECT_EQ(PotText(2147483637), "2147 483 637");
    EXPECT_EQ(PotText(-5), "0");
    // Rounded, not cut: 0.3 in binary is a little less than 0.3. The
    // hundredths the dialog shows are kept: its own default 1.05, a typed 0.15.
    EXPECT_EQ(WagerCents(0.3), 30);
    EXPECT_EQ(WagerCents(2.5), 250);
    EXPECT_EQ(WagerCents(ReadWager("1.05")), 105);
    EXPECT_EQ(WagerCents(ReadWager("0,15")), 15);
    EXPECT_EQ(WagerCents(-4), 0);
    EXPECT_EQ(WagerCents(1e300), 2147483647);
}

// The counts of a league or championship are checked before they become
// numbers: a number beyond any int is refused like any other out of range.
TEST(PubEntry, CountsAreCheckedBeforeTheyAreConverted) {
    const struct {
        const char* typed;
        bool taken;
        int value;
    } cases[] = {
        {"15", true, 15},    {"4", true, 4},      {"1000", true, 1000}, {"12.9", true, 12},
        {"3", false, 0},     {"1001", false, 0},  {"1e30", false, 0},   {"-1e30", false, 0},
        {"99999999999", false, 0}, {"lots", false, 0},
    };
    for (const auto& c : cases) {
        int value = -7;
        EXPECT_EQ(ReadEntryCount(c.typed, 4, 1000, value), c.taken) << c.typed;
        EXPECT_EQ(value, c.taken ? c.value : -7) << c.typed << ": nothing stored";
    }
}

// The entry offers what a profile stores brought into the range its entrance
// takes: the championship's default of 28 days shows as 10, never as a value
// the same dialog then refuses.
TEST(PubEntry, AStoredCountIsShownWithinTheRangeTheEntranceTakes) {
    Preferences defaults;
    defaults.SetDefaults();
    const struct {
        EntryCountRule rule;
        int32_t stored;
        int shown;
    } cases[] = {
        {SeriesSizeRule(false), defaults.data.championshipRounds, 10},
        {SeriesSizeRule(false), 1, 2},
        {SeriesSizeRule(false), 6, 6},
        {SeriesSizeRule(true), defaults.data.leagueParticipants, 9},
        {SeriesSizeRule(true), 3, 4},
        {SeriesSizeRule(true), 51, 50},
        {kGamesPerPairingRule, defaults.data.option1590, 15},
        {kGamesPerPairingRule, -5, 4},
        {kGamesPerPairingRule, 32000, 1000},
    };
    for (const auto& c : cases) {
        const int shown = ShownEntryCount(c.rule, c.stored);
        EXPECT_EQ(shown, c.shown) << c.stored;
        int taken = 0;
        EXPECT_TRUE(ReadEntryCount(std::to_string(shown), c.rule.low, c.rule.high, taken)) << c.stored;
    }
}

// Each refusal of the entry names what is wrong; a refusal without its text
// left the player before an empty box.
TEST(PubEntry, EveryRefusalHasItsText) {
    const struct {
        EntryRefusal refusal;
        const char* text;
    } cases[] = {
        {kRefusedLeagueSize, "At most 50 people (and at least 4) may play in a league."},
        {kRefusedRounds, "At most 1000 rounds (and at least 4) may be played."},
        {kRefusedChampionshipDays, "In Championship there are between 2 and 10 days."},
        {kRefusedAnte, "Your ante is not within the permitted range.  Please use the range above."},
        {kRefusedCapital, "Your stakes are too low for this room: its stakes start at ^1."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndString(c.refusal.list, c.refusal.index), c.text) << c.refusal.list << "/" << c.refusal.index;
}

TEST(PubEntry, ThreeAttemptsWithoutMoneyThrowThePlayerOut) {
    const StakeRange range{30, 100};
    Entrance entrance;
    EXPECT_EQ(DecideEntrance(entrance, 299, range, 50), EntranceAnswer::Refused);  // 29.9 units
    EXPECT_EQ(DecideEntrance(entrance, 299, range, 50), EntranceAnswer::Refused);
    EXPECT_EQ(DecideEntrance(entrance, 299, range, 50), EntranceAnswer::ThrownOut);
    EXPECT_TRUE(entrance.thrownOut);

    // Exactly the minimum enters; a refusal before does not spoil a later entrance.
    Entrance late;
    EXPECT_EQ(DecideEntrance(late, 299, range, 30), EntranceAnswer::Refused);
    EXPECT_EQ(DecideEntrance(late, 299, range, 30), EntranceAnswer::Refused);
    EXPECT_EQ(DecideEntrance(late, 300, range, 30), EntranceAnswer::Entered);
    EXPECT_FALSE(late.thrownOut);

    Entrance wager;
    EXPECT_EQ(DecideEntrance(wager, 5000, range, 100.01), EntranceAnswer::OutOfRange);
    EXPECT_EQ(DecideEntrance(wager, 5000, range, 29.99), EntranceAnswer::OutOfRange);
    EXPECT_EQ(DecideEntrance(wager, 5000, range, 100), EntranceAnswer::Entered);
    EXPECT_EQ(wager.attempts, 0);

    // The wager taken is never above the capital.
    EXPECT_DOUBLE_EQ(TakenWager(80, 505), 50.5);
    EXPECT_DOUBLE_EQ(TakenWager(80, 5000), 80);
    EXPECT_DOUBLE_EQ(TakenWager(80, -20), 0);
}

TEST(PubEntry, RandomCardSetNeedsThreeCandidates) {
    // Sets 1 and 2 are of kinds outside both groups: only two candidates.
    int16_t flags = 16 | 8;
    EXPECT_EQ(RandomCardSetCandidates({0, 1, 6}, flags, true), (std::vector<int>{1, 2}));
    EXPECT_EQ(flags, 8);  // the bonus is not granted
    flags = 16 | 32;
    EXPECT_EQ(RandomCardSetCandidates({0, 1, 6, 10, 4}, flags, true), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(flags, 16 | 32);
    flags = 64;
    EXPECT_EQ(RandomCardSetCandidates({0, 4, 13}, flags, false), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(flags, 64);
    EXPECT_TRUE(InCardGroupA(7, false));
    EXPECT_FALSE(InCardGroupA(7, true));
}

// ---- The meter ----

class RecordingPubServices final : public PubServices {
public:
    void ShowNote(int level, bool hungry) override {
        notes.push_back({level, hungry});
        if (duringNote)
            duringNote();
    }
    void ShowCemetery(int level, int reason) override {
        cemeteries.push_back(reason);
        (void)level;
        if (duringDialog)
            duringDialog();
    }
    struct Note {
        int level;
        bool hungry;
        friend bool operator==(const Note&, const Note&) = default;
    };
    std::vector<Note> notes;
    std::vector<int> cemeteries;
    std::function<void()> duringDialog;
    std::function<void()> duringNote;
};

class CountingTableServices final : public TableServices {
public:
    void StopAllMovies() override { ++moviesStopped; }
    void CloseSideWindows() override { ++sideWindowsClosed; }
    int moviesStopped = 0;
    int sideWindowsClosed = 0;
};

class MeterTest : public ::testing::Test {
protected:
    MeterTest() {
        preferences.SetDefaults();
        PreferencesImage& d = preferences.data;
        d.capitalUnits = 38;
        d.capitalTenths = 0;
        d.liquidReserve = 3000;
        d.foodReserve = 6000;
        d.dailyLiquid = 2000;
        d.dailyFood = 2400;
        d.animationsOn = 1;
        recording.port.SetPictureSize(kMeterPicture, 26, 120);
    }
    void Start() { meter.Init(&preferences, kWindow); }
    // Runs the meter's updates every 2400 ticks from the tick given for the hours.
    void Play(uint32_t from, double hours) {
        const uint32_t end = from + uint32_t(hours * 216000);
        for (uint32_t t = from; t <= end; t += kMeterUpdateTicks)
            meter.Update(t, 2);
    }

    static inline WindowRef const kWindow = reinterpret_cast<WindowRef>(0x1506);
    ScopedRecordingAlerts alerts;
    ScopedRecordingPort recording;
    RecordingPubServices pub;
    ScopedPubServices pubScope{pub};
    CountingTableServices table;
    ScopedTableServices tableScope{table};
    Preferences preferences;
    HungerThirstMeter meter;
};

TEST_F(MeterTest, BuyChargesWholeUnitsAndFillsUpToTheMaxima) {
    Start();
    preferences.data.capitalUnits = 37;
    preferences.data.capitalTenths = 9;
    EXPECT_FALSE(meter.Buy(Drink(18).price, Drink(18).ml, Drink(18).kcal));  // Phosphate costs 38
    EXPECT_EQ(preferences.data.capitalUnits, 37);
    EXPECT_EQ(preferences.data.capitalTenths, 9);

    preferences.data.capitalUnits = 38;
    preferences.data.capitalTenths = 0;
    preferences.data.liquidReserve = 2500;
    preferences.data.foodReserve = 100;
    Start();
    EXPECT_TRUE(meter.Buy(Drink(18).price, Drink(18).ml, Drink(18).kcal));
    EXPECT_EQ(preferences.data.capitalUnits, 0);
    EXPECT_EQ(preferences.data.capitalTenths, 0);
    EXPECT_EQ(preferences.data.liquidReserve, 3000);  // 3500 ml do not fit
    EXPECT_EQ(preferences.data.foodReserve, 234);

    // Nothing negative reaches the money: a negative price buys nothing.
    EXPECT_FALSE(meter.Buy(-100, 10, 10));
    EXPECT_EQ(preferences.data.capitalUnits, 0);
    // The tenths of a price are not charged.
    preferences.data.capitalUnits = 10;
    EXPECT_TRUE(meter.Buy(25, 0, 0));
    EXPECT_EQ(preferences.data.capitalUnits, 8);
}

TEST_F(MeterTest, ADayConsumesOneDailyNeed) {
    // Ten hours with animations, seven without: each one full daily requirement.
    for (bool animations : {true, false}) {
        preferences.data.animationsOn = animations ? 1 : 0;
        preferences.data.liquidReserve = 3000;
        preferences.data.foodReserve = 6000;
        Start();
        meter.Update(100, 2);  // the first update only takes the tick
        EXPECT_EQ(meter.Liquid(), 3000);
        const uint32_t day = animations ? kDayWithAnimations : kDayWithoutAnimations;
        for (uint32_t t = 100 + kMeterUpdateTicks; t <= 100 + day; t += kMeterUpdateTicks)
            meter.Update(t, 2);
        EXPECT_NEAR(meter.Liquid(), 1000, 1e-6) << animations;
        EXPECT_NEAR(meter.Food(), 3600, 1e-6) << animations;
        EXPECT_NEAR(preferences.data.liquidReserve, 1000, 1);  // written back truncated
        EXPECT_TRUE(pub.notes.empty());
        EXPECT_TRUE(pub.cemeteries.empty());
    }
}

TEST_F(MeterTest, UpdatesWithinTheIntervalWaitAndConsumptionAccumulates) {
    Start();
    meter.Update(1000, 2);
    meter.Update(1000 + 2399, 2);
    EXPECT_EQ(meter.Liquid(), 3000);
    meter.Update(1000 + 2399 * 2, 2);  // counted from the last update, not the last call
    EXPECT_NEAR(meter.Liquid(), 3000 - 2000.0 * 4798 / kDayWithAnimations, 1e-9);
}

TEST_F(MeterTest, ABackwardJumpOfTheTickCounterConsumesNothing) {
    preferences.data.liquidReserve = 50;
    Start();
    meter.Update(4000000000u, 2);
    meter.Update(5000, 2);  // the counter wrapped
    meter.Update(5000 + 2400, 2);
    EXPECT_NEAR(meter.Liquid(), 50 - 2000.0 * 2400 / kDayWithAnimations, 1e-9);
    EXPECT_FALSE(meter.Dead());
    EXPECT_TRUE(pub.cemeteries.empty());
}

TEST_F(MeterTest, InsideAWaitTheMeterWaitsForTheNextTick) {
    preferences.data.liquidReserve = 1;
    Start();
    meter.Update(1000, 2);
    ++gWaitDepth;
    meter.Update(1000 + 500000, 2);
    --gWaitDepth;
    EXPECT_TRUE(pub.cemeteries.empty());
    EXPECT_EQ(meter.Liquid(), 1);
    meter.Update(1000 + 500001, 2);  // the first tick outside: all the time counts
    EXPECT_EQ(meter.Liquid(), 0);
    EXPECT_EQ(pub.cemeteries, std::vector<int>{kCemeteryReasonStarved});
}

// Each pixel a low bar loses brings the note again: 106 pixels for 3000 ml,
// low from 5 pixels down, so the drops to 5, 4, 3, 2, 1 and 0 pixels.
TEST_F(MeterTest, RunningEmptyGivesTheNoteAtEachDropOfALowBarThenTheCemeteryOnce) {
    preferences.data.liquidReserve = 300;
    preferences.data.foodReserve = 6000;
    preferences.data.dailyFood = 0;  // the food bar stays: only the liquid bar drops
    Start();
    meter.Update(10, 2);
    Play(10 + kMeterUpdateTicks, 0.6);  // 0.06 of 2000 ml an hour: 120 ml used
    EXPECT_TRUE(pub.notes.empty());
    Play(10 + 60 * kMeterUpdateTicks, 1.0);
    EXPECT_EQ(pub.notes, std::vector<RecordingPubServices::Note>(6, {2, false}));  // thirsty
    EXPECT_EQ(pub.cemeteries, std::vector<int>{kCemeteryReasonStarved});
    EXPECT_TRUE(meter.Dead());
    EXPECT_TRUE(meter.Collapsed());
    EXPECT_EQ(table.moviesStopped, 1);
    EXPECT_EQ(table.sideWindowsClosed, 1);
    // Dead is dead: later updates show nothing more.
    Play(10 + 200 * kMeterUpdateTicks, 0.5);
    EXPECT_EQ(pub.cemeteries.size(), 1u);
    EXPECT_EQ(pub.notes.size(), 6u);
}

// The ticks that come while a note is up do not bring a second one over it.
TEST_F(MeterTest, ANoteOnScreenLetsNoSecondNoteIn) {
    preferences.data.liquidReserve = 150;  // 5 pixels
    Start();
    uint32_t now = 10;
    meter.Update(now, 2);
    pub.duringNote = [&] {
        for (int i = 0; i < 20; ++i)
            meter.Update(now += kMeterUpdateTicks * 4, 2);
    };
    while (pub.notes.empty() && now < 10 + 100 * kMeterUpdateTicks)
        meter.Update(now += kMeterUpdateTicks, 2);
    EXPECT_EQ(pub.notes.size(), 1u);
}

TEST_F(MeterTest, TheCemeteryDialogDoesNotLetTheMeterInAgain) {
    preferences.data.liquidReserve = 1;
    Start();
    pub.duringDialog = [&] { meter.Update(10000000, 2); };  // a tick inside the modal dialog
    meter.Update(10, 2);
    meter.Update(10 + 2400, 2);
    EXPECT_EQ(pub.cemeteries.size(), 1u);
}

TEST_F(MeterTest, AMissingPictureKeepsTheNominalHeight) {
    recording.port.SetPictureMissing(kMeterPicture);
    Start();
    EXPECT_EQ(meter.BarRange(), kNominalMeterHeight - 14);
    preferences.data.liquidReserve = 140;
    Start();
    meter.Update(10, 2);
    meter.Update(10 + kMeterUpdateTicks * 4, 2);
    EXPECT_EQ(pub.notes.size(), 1u);  // 106 x 138 / 3000 is 4 pixels: low
}

TEST_F(MeterTest, BarsAreDrawnInTheTubesOfThePicture) {
    preferences.data.liquidReserve = 1500;  // half: 53 of 106
    preferences.data.foodReserve = 600;     // a tenth: 10, below a quarter: yellow
    Start();
    meter.Draw(Rect{0, 0, 200, 300});
    const auto pictures = recording.port.Drawn(RecordingPort::Op::Kind::Picture, kMeterPicture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].rect, (Rect{174, 180, 200, 300}));
    const auto lines = recording.port.Drawn(RecordingPort::Op::Kind::Line);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].rect, (Rect{180, 293, 180, 283}));  // food, left + 6
    EXPECT_EQ(lines[5].rect, (Rect{188, 293, 188, 240}));  // liquid, left + 14
}

TEST(MeterStart, OnlyANewOrEndedStoryStartsAgain) {
    Preferences preferences;
    preferences.SetDefaults();
    EXPECT_TRUE(HungerThirstMeter::NeedsNewStory(preferences));  // never started: no daily needs
    HungerThirstMeter::RandomizeStart(preferences);
    EXPECT_FALSE(HungerThirstMeter::NeedsNewStory(preferences));  // a running story keeps its money
    preferences.data.liquidReserve = 0;
    EXPECT_TRUE(HungerThirstMeter::NeedsNewStory(preferences));
    HungerThirstMeter::RandomizeStart(preferences);
    preferences.data.capitalUnits = -1;
    EXPECT_TRUE(HungerThirstMeter::NeedsNewStory(preferences));
}

TEST(MeterStart, RandomStartStaysWithinItsRanges) {
    Preferences preferences;
    preferences.SetDefaults();
    for (uint32_t seed : {1u, 77u, 4242u}) {
        SeedRandom(seed);
        HungerThirstMeter::RandomizeStart(preferences);
        const PreferencesImage& d = preferences.data;
        EXPECT_GE(d.capitalUnits, 300);
        EXPECT_LT(d.capitalUnits, 500);
        EXPECT_EQ(d.capitalTenths, 1);
        EXPECT_GE(d.liquidReserve, 200);
        EXPECT_LT(d.liquidReserve, 300);
        EXPECT_GE(d.foodReserve, 2000);
        EXPECT_LT(d.foodReserve, 2600);
        EXPECT_GE(d.dailyLiquid, 2000);
        EXPECT_LT(d.dailyLiquid, 2600);
        EXPECT_GE(d.dailyFood, 2000);
        EXPECT_LT(d.dailyFood, 3000);
    }
}

}  // namespace
