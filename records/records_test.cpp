// The stored records byte for byte: the defaults against images written by
// hand from the record layouts, the profile round trip, and the repair of
// damaged images.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "records/preferences.h"
#include "records/profile_image.h"
#include "records/rules_records.h"
#include "toolbox/edition.h"
#include "toolbox/handles.h"
#include "toolbox/services.h"

namespace {

// A little-endian image built field by field; everything else stays zero.
class Golden {
public:
    // The zero fill is part of the expectation: a byte that no call writes has to be zero in the
    // record too.
    explicit Golden(std::size_t size) : bytes(size, 0) {}
    // The cast to unsigned keeps the bit pattern of a negative value, so -1 as a Word is written
    // as FF FF, and -501 as a Long as 0B FE FF FF.
    Golden& Word(std::size_t offset, int16_t value) { return Put(offset, uint16_t(value), 2); }
    Golden& Long(std::size_t offset, int32_t value) { return Put(offset, uint32_t(value), 4); }
    Golden& Words(std::size_t offset, std::initializer_list<int16_t> values) {
        for (int16_t v : values) {
            Word(offset, v);
            offset += 2;
        }
        return *this;
    }
    // The length comes from strlen, so the terminator is not copied; the zero fill supplies it.
    Golden& Text(std::size_t offset, const char* text) {
        std::memcpy(bytes.data() + offset, text, std::strlen(text));
        return *this;
    }
    std::vector<uint8_t> bytes;

private:
    // Writes the lowest byte first: for 157 at offset 44 and width 4, byte 44 becomes 0x9D and
    // bytes 45 to 47 become 0. The subscript does no range check, so offset plus width must stay
    // within the size given to the constructor. Returning the object itself lets the calls be
    // chained.
    Golden& Put(std::size_t offset, uint32_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[offset + i] = uint8_t(value >> (8 * i));
        return *this;
    }
};

// Compares raw memory, so padding counts as well as the named fields. The sizes are asserted first
// because the loop runs over the golden image and reads the record at the same index. A failed
// ASSERT leaves this helper at the first difference, but not the test that called it.
template <class Record>
void ExpectSameBytes(const Record& record, const std::vector<uint8_t>& golden) {
    ASSERT_EQ(sizeof record, golden.size());
    const auto* actual = reinterpret_cast<const uint8_t*>(&record);
    for (std::size_t i = 0; i < golden.size(); ++i)
        ASSERT_EQ(actual[i], golden[i]) << "first difference at offset " << i;
}

// Offsets and values are literals here, taken neither from SetDefaults nor from the struct. If a
// member with a nonzero default moves within the record, the comparison fails even though the code
// that uses the member by name still works.
std::vector<uint8_t> DokoDefaultsByHand() {
    Golden g(1112);
    g.Word(4, 1).Word(12, 1).Words(16, {7, 8, 6, 7}).Word(32, 5).Word(34, 5).Word(38, 3);
    g.Long(44, 157).Long(48, 1).Long(52, 24).Long(56, 100).Long(60, 1).Long(64, 100);
    g.Word(68, 1).Word(72, 1).Word(76, 1).Text(84, "4682vgjnfwkhprn-+");
    g.Word(412, 3).Word(414, 1).Word(418, 3).Word(422, 1);
    // Four blocks of 23 words, 46 bytes each. Word 0 of a block stays zero and words 1 to 22 are
    // -1: for seat 0 that is offsets 426 to 469, and seat 3 starts at 424 + 138 = 562 and ends at
    // 607.
    for (int seat = 0; seat < 4; ++seat)
        for (int word = 1; word < 23; ++word)
            g.Word(424 + 46 * seat + 2 * word, -1);
    // These are 38 words, 76 bytes, so the run ends just before offset 688, where the next value
    // is written. A word added or dropped here shifts the later ones by two bytes.
    g.Words(612, {1, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0,
                  1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0});
    g.Word(688, 20);
    return g.bytes;
}

std::vector<uint8_t> SchafEnglishDefaultsByHand() {
    Golden g(912);
    g.Text(2, "4682yrynrcdhscn-+").Word(22, 1).Word(30, 1).Word(36, 1);
    g.Words(42, {2, 2, 2, 2}).Word(56, 4).Word(62, 3);
    g.Long(72, 1).Long(76, 36).Long(80, 300).Long(84, 1).Long(88, 100).Text(102, "Cents");
    // Eleven words from 358 fill 22 bytes, so they end where the Long at 380 begins.
    g.Words(358, {10, 10, 10, 50, 10, 10, 30, 50, 10, 20, 40}).Long(380, 70);
    g.Word(692, 3).Word(694, 2).Word(700, 29).Word(702, 21).Word(704, 1).Word(708, 1);
    // The rules of the game: two partner cards, diamonds the trump suit, the
    // Laufende, Contra, Supra and tout on, one required solo each when they are on.
    g.Word(714, 1).Word(718, 0).Word(720, 1).Word(722, 1).Word(724, 1).Word(738, 1).Word(744, 1);
    return g.bytes;
}

std::vector<uint8_t> PreferencesDefaultsByHand() {
    Golden g(3532);
    g.Long(0, 107);
    // Six name slots of 256 bytes start at offset 4. Slot 0 stays empty, and slot 5 ends at 4 +
    // 256 * 6 = 1540, where the key text begins. \xE4 is a single byte, and the escape ends there
    // because the following m is no hex digit.
    g.Text(4 + 256 * 1, "Berger").Text(4 + 256 * 2, "Hofmann").Text(4 + 256 * 3, "Kr\xE4mer");
    g.Text(4 + 256 * 4, "Lindner").Text(4 + 256 * 5, "Brandt").Text(1540, "4682phnaldb-+");
    g.Word(1554, 0).Word(1556, 1).Word(1560, 1).Word(1562, 1).Long(1564, 1);
    g.Long(1572, 25).Long(1576, 24).Word(1584, 26).Word(1586, 1).Word(1588, 9).Word(1590, 15);
    g.Long(1600, 28).Long(1608, 1).Long(1612, -501).Long(1616, 30).Long(1620, 600);
    g.Word(1628, 3).Word(1630, 1).Word(1640, 1).Word(1642, 1).Word(1644, 5).Word(1654, 20);
    for (int i = 0; i < 18; ++i)
        g.Word(1660 + 2 * i, 1);
    g.Words(1696, {1, 1, 1, 1, 1, 10, 0, 20});
    g.Long(1716, 1).Long(1720, 2).Long(1724, 3).Long(1728, 5).Long(1732, 1).Long(1736, 1);
    g.Long(1740, 0x03C3C03F).Long(1744, 0x03C3C03F).Word(1776, 36).Word(1784, 1);
    g.Long(1788, 1000).Word(1792, 2000).Word(1794, 2500);
    g.Word(1834, 1).Word(1836, 1).Word(1838, 100);
    g.Words(2558, {1, 0, 1, 0, 0, 0, 3, 1, 0, 0, 1, 75, 1});  // the Skat rules, then the soloist note
    return g.bytes;
}

// Fills the record and then pins the field that depends on the machine, so that the images can be
// compared with fixed bytes. The mode has to be checked before it is overwritten with 0. The check
// is an EXPECT because an ASSERT cannot be used in a function that returns a value.
Preferences& DefaultPreferences(Preferences& prefs) {
    prefs.SetDefaults();
    // The screen mode follows the screen the tests happen to run on.
    EXPECT_EQ(prefs.data.screenMode, DefaultScreenMode(ScreenWidthInPixels()));
    prefs.data.screenMode = 0;
    return prefs;
}

TEST(RecordDefaults, DokoSettingsMatchTheLayoutByteForByte) {
    DokoSettings record{};
    DokoSettings::SetDefaults(record);
    ExpectSameBytes(record, DokoDefaultsByHand());
}

TEST(RecordDefaults, SchafSettingsMatchTheLayoutByteForByte) {
    SchafSettings record{};
    // The argument true selects the English edition; false, in the next test, selects the German
    // one.
    SchafSettings::SetDefaults(record, true);
    ExpectSameBytes(record, SchafEnglishDefaultsByHand());
}

TEST(RecordDefaults, SchafSettingsOfTheGermanEditionUseTariffMode2) {
    SchafSettings record{};
    SchafSettings::SetDefaults(record, false);
    EXPECT_EQ(record.tariffMode, 2);
    // Builds the string from exactly 17 characters, so the check does not depend on a terminator
    // behind them.
    EXPECT_EQ(std::string(record.schafkopfKeys, 17), "4682sgjnfwkhprn-+");
    // The numbers at the line ends are byte offsets: the group starts at 24 and each word takes
    // two bytes, so index 1 lies at 24 + 2 * 1 = 26. Likewise options692[8] lies at 692 + 16 =
    // 708, which is 1 in the English image and 0 here.
    EXPECT_EQ(record.options24[1], 1);  // 26
    EXPECT_EQ(record.options24[2], 1);  // 28
    EXPECT_EQ(record.options50[1], 1);  // 52
    EXPECT_EQ(record.allowedGames, 7967);
    EXPECT_EQ(record.options692[8], 0);  // 708
    EXPECT_EQ(record.ruleVariant, kSchafCalledAce);
    EXPECT_EQ(record.normalTrumpSuit, 1);  // hearts
}

TEST(RecordDefaults, PreferencesMatchTheLayoutByteForByte) {
    Preferences prefs;
    ExpectSameBytes(DefaultPreferences(prefs).data, PreferencesDefaultsByHand());
}

TEST(RecordDefaults, NewGameSettingsAllocatesBothRecordsWithDefaults) {
    ASSERT_TRUE(NewGameSettings(true));
    ExpectSameBytes(*gDokoSettings, DokoDefaultsByHand());
    ExpectSameBytes(*gSchafSettings, SchafEnglishDefaultsByHand());
    EXPECT_EQ(GetHandleSize(gDokoSettings), 1112);
    EXPECT_EQ(GetHandleSize(gSchafSettings), 912);
    // The globals outlive the test, so they are set back to null after the disposal; otherwise a
    // later test in the same process could find handles to freed memory.
    DisposeHandle(gDokoSettings);
    DisposeHandle(gSchafSettings);
    gDokoSettings = nullptr;
    gSchafSettings = nullptr;
}

// One set of the three records in their default state, ready to be changed, repaired or turned
// into bytes. The braces zero the two rules records before SetDefaults runs, and the preferences
// come through DefaultPreferences, so their screen mode is a fixed 0.
struct Records {
    Preferences prefs;
    DokoSettings doko{};
    SchafSettings schaf{};
    Records() {
        DefaultPreferences(prefs);
        DokoSettings::SetDefaults(doko);
        SchafSettings::SetDefaults(schaf, true);
    }
    ProfileBytes Bytes() const { return ComposeProfile(prefs.data, doko, schaf); }
};

// A profile a player could really have: many fields away from the defaults,
// all of them valid.
void MakePlayed(Records& r) {
    std::strcpy(r.prefs.data.playerNames[0], "Anna");
    // A debt of 36.6 units: -37 plus 4 tenths, since tenths stay between 0 and 9 in a valid
    // record.
    r.prefs.data.capitalUnits = -37;
    r.prefs.data.capitalTenths = 4;
    r.prefs.data.sessionKind = kSessionChampionship;
    r.prefs.data.cardSet = 2;
    r.prefs.data.characterCodes[2] = 7;
    r.prefs.data.windowRects[3] = Rect{10, 20, 300, 400};
    r.prefs.data.gamesSingleTable = 1234;
    r.doko.seatStyle[1] = 29;
    r.doko.maxExchangeTrumps = 4;
    r.doko.superSowCard = 7;  // the diamond ten
    r.doko.gamesPlayed = 999;
    r.doko.humanValueSum = -5000;
    r.doko.followTiming[2].quickTimes[0] = 850;
    r.doko.followTiming[2].reliable = 1;
    // Fields at the edges of their ranges.
    r.doko.throwInKings = 6;
    r.doko.throwInNines = 0;
    r.doko.throwInCombination = 0;
    r.doko.noPickRule = 1;
    r.doko.bockGamesPerTrigger = 0;
    r.doko.waitTime = 100;
    r.prefs.data.speed = 0;
    r.prefs.data.putAwayDelay = 0;
    r.doko.seriesEndRule = 8;
    r.doko.seriesGames = 32767;
    r.doko.timeLimitMode = 3;  // on: only 1 is off
    r.doko.timeLimitMinutes = 1;
    r.doko.allowedSolos = 0x3FFF;
    r.doko.scoringRuleBits = 2 | 4 | 16 | 32;
    r.doko.scoresFourCounters = 0x21;
    r.doko.conventions[1] = 5;
    r.doko.doppelkopfKeys[3] = '\0';  // a key field left empty
    r.schaf.statistics[5] = 17;
    // The counter at index 0 is repaired when it is negative, but this index may hold a negative
    // sum.
    r.schaf.statistics[76] = -40;       // the sum of the scores
    r.schaf.seatStyle[0] = 0x0107;      // the low byte is the style
    r.schaf.tariffMode = 2;
    r.schaf.timeLimitMode = 0;  // on
    r.schaf.options50[3] = -9;          // an option only the Schafkopf rules read
}

ProfileBytes PlayedBytes() {
    Records r;
    MakePlayed(r);
    return r.Bytes();
}

TEST(Profile, IsTheThreeImagesBackToBack) {
    Records r;
    ProfileBytes bytes = r.Bytes();
    // The sizes are written out as numbers, so the stored layout is pinned apart from the
    // constants in the header: 3532 + 1112 = 4644 and 4644 + 912 = 5556.
    EXPECT_EQ(bytes.size(), 5556u);
    EXPECT_EQ(std::memcmp(bytes.data(), &r.prefs.data, 3532), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 3532, &r.doko, 1112), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 4644, &r.schaf, 912), 0);
}

TEST(Profile, ValidProfileRoundTripsUnchangedThroughReadAndRepair) {
    const ProfileBytes original = PlayedBytes();
    // The target starts from the defaults, so a value that differs from them in the original must
    // have come from the read.
    Records loaded;
    ASSERT_EQ(ReadProfile(original, loaded.prefs.data, loaded.doko, loaded.schaf),
              ProfileRead::Complete);
    RepairReport report;
    loaded.prefs.Repair(report);
    DokoSettings::Repair(loaded.doko, report);
    SchafSettings::Repair(loaded.schaf, true, report);
    // An empty report alone would miss a silent change, and equal bytes alone would miss a false
    // report, so both are checked.
    EXPECT_TRUE(report.Empty()) << report.Summary();
    EXPECT_EQ(loaded.Bytes(), original);
}

TEST(Profile, ShortOrEmptyFilesChangeNothing) {
    const ProfileBytes played = PlayedBytes();
    Records records;
    const ProfileBytes before = records.Bytes();
    // 3532 is the telling size: the preferences image is complete there, yet it must not be taken.
    // 5555 is one byte less than a whole profile.
    for (std::size_t size : {std::size_t(1), std::size_t(3532), std::size_t(5555)}) {
        std::span<const uint8_t> part(played.data(), size);
        EXPECT_EQ(ReadProfile(part, records.prefs.data, records.doko, records.schaf),
                  ProfileRead::Short)
            << size;
    }
    EXPECT_EQ(ReadProfile({}, records.prefs.data, records.doko, records.schaf), ProfileRead::Empty);
    EXPECT_EQ(records.Bytes(), before);
    // Bytes beyond the three images are not the profile's business.
    std::vector<uint8_t> longer(played.begin(), played.end());
    longer.resize(6000, 0xAB);
    EXPECT_EQ(ReadProfile(longer, records.prefs.data, records.doko, records.schaf),
              ProfileRead::Complete);
    EXPECT_EQ(records.Bytes(), played);
}

TEST(Profile, DamagedFieldsAreRepairedOneByOne) {
    // A case damages a field and then checks the repaired value. Its lambdas capture nothing, so
    // they convert to plain function pointers, and what they need comes in through Records.
    struct Damage {
        const char* what;
        void (*damage)(Records&);
        void (*expectRepaired)(const Records&);
    };
    // The cases show several kinds of repair. A value out of range is replaced, such as wait time
    // 101 by 20. A bit set keeps its known bits: 0x403 is 0x400 + 2 + 1, and the Skat bock rules
    // keep only the 2. A text is cut to 255 characters. Partner card 2 set to 29 equals card 1, so
    // it goes back to 21.
    const Damage cases[] = {
        {"unterminated name", [](Records& r) { std::memset(r.prefs.data.playerNames[2], 'x', 256); },
         [](const Records& r) {
             EXPECT_EQ(std::strlen(r.prefs.data.playerNames[2]), 255u);
         }},
        {"screen size", [](Records& r) { r.prefs.data.screenMode = 7; },
         [](const Records& r) {
             EXPECT_EQ(r.prefs.data.screenMode, DefaultScreenMode(ScreenWidthInPixels()));
         }},
        {"session kind", [](Records& r) { r.prefs.data.sessionKind = 3; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.sessionKind, 1); }},
        {"card set", [](Records& r) { r.prefs.data.cardSet = -4; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.cardSet, 1); }},
        {"character code", [](Records& r) { r.prefs.data.characterCodes[4] = 99; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.characterCodes[4], 1); }},
        {"first character code", [](Records& r) { r.prefs.data.characterCodes[0] = 0; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.characterCodes[0], 1); }},
        {"capital tenths", [](Records& r) {
             // 23 tenths are 2 units and 3 tenths, so 5 units become 7. Two members change, yet
             // the report must hold one entry.
             r.prefs.data.capitalUnits = 5;
             r.prefs.data.capitalTenths = 23;
         },
         [](const Records& r) {
             EXPECT_EQ(r.prefs.data.capitalUnits, 7);  // no money lost
             EXPECT_EQ(r.prefs.data.capitalTenths, 3);
         }},
        {"negative tenths", [](Records& r) {
             r.prefs.data.capitalUnits = 5;
             r.prefs.data.capitalTenths = -3;
         },
         [](const Records& r) {
             // 5 units less 3 tenths are 47 tenths, which is 4 units and 7 tenths.
             EXPECT_EQ(r.prefs.data.capitalUnits, 4);
             EXPECT_EQ(r.prefs.data.capitalTenths, 7);
         }},
        {"negative speed", [](Records& r) { r.prefs.data.speed = -5; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.speed, 10); }},
        {"negative put-away delay", [](Records& r) { r.prefs.data.putAwayDelay = -1; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.putAwayDelay, 20); }},
        {"speed beyond ten seconds", [](Records& r) { r.prefs.data.speed = 1099; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.speed, 10); }},
        {"put-away delay beyond ten seconds", [](Records& r) { r.prefs.data.putAwayDelay = 205; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.putAwayDelay, 20); }},
        {"Skat style of a computer seat", [](Records& r) { r.prefs.data.skatLevelOpponent1 = 13; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.skatLevelOpponent1, 25); }},
        {"Skat style of the human", [](Records& r) { r.prefs.data.skatDefaultLevel = 3; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.skatDefaultLevel, 26); }},
        {"Skat grand-ouvert value", [](Records& r) { r.prefs.data.skatBidLadder = 40; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.skatBidLadder, 36); }},
        {"Skat bock games", [](Records& r) { r.prefs.data.skat.bockGames = 99; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.skat.bockGames, 3); }},
        {"Skat bock rules keep the known bits", [](Records& r) { r.prefs.data.skat.bockRules = 0x403; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.skat.bockRules, 2); }},
        {"Skat switch", [](Records& r) { r.prefs.data.skat.schneiderAt91 = 5; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.skat.schneiderAt91, 0); }},
        {"games per pairing", [](Records& r) { r.prefs.data.option1590 = 0; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.option1590, 15); }},
        {"too many games per pairing", [](Records& r) { r.prefs.data.option1590 = 30000; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.option1590, 15); }},
        {"championship game days", [](Records& r) { r.prefs.data.championshipRounds = -4; },
         [](const Records& r) { EXPECT_EQ(r.prefs.data.championshipRounds, 28); }},
        {"seat style", [](Records& r) { r.doko.seatStyle[2] = 15; },
         [](const Records& r) { EXPECT_EQ(r.doko.seatStyle[2], 6); }},
        {"exchange count", [](Records& r) { r.doko.maxExchangeTrumps = 9; },
         [](const Records& r) { EXPECT_EQ(r.doko.maxExchangeTrumps, 3); }},
        {"super-sow card", [](Records& r) { r.doko.superSowCard = 40; },
         [](const Records& r) { EXPECT_EQ(r.doko.superSowCard, 3); }},
        {"currency name", [](Records& r) { std::memset(r.schaf.currencyName, 'c', 256); },
         [](const Records& r) { EXPECT_EQ(std::strlen(r.schaf.currencyName), 255u); }},
        {"a switch neither on nor off", [](Records& r) { r.doko.withoutNines = 2; },
         [](const Records& r) { EXPECT_EQ(r.doko.withoutNines, 0); }},
        {"negative bock games per trigger", [](Records& r) { r.doko.bockGamesPerTrigger = -2; },
         [](const Records& r) { EXPECT_EQ(r.doko.bockGamesPerTrigger, 3); }},
        {"throw-in kings", [](Records& r) { r.doko.throwInKings = 7; },
         [](const Records& r) { EXPECT_EQ(r.doko.throwInKings, 5); }},
        {"wait time", [](Records& r) { r.doko.waitTime = 101; },
         [](const Records& r) { EXPECT_EQ(r.doko.waitTime, 20); }},
        {"game limit", [](Records& r) { r.doko.seriesGames = 0; },
         [](const Records& r) { EXPECT_EQ(r.doko.seriesGames, 24); }},
        {"series end rule", [](Records& r) { r.doko.seriesEndRule = 2; },
         [](const Records& r) { EXPECT_EQ(r.doko.seriesEndRule, 1); }},
        {"allowed games beyond the known kinds", [](Records& r) { r.doko.allowedSolos |= 0x10000; },
         [](const Records& r) { EXPECT_EQ(r.doko.allowedSolos, 0x3FFF); }},
        {"an unknown bock trigger", [](Records& r) { r.doko.scoringRuleBits |= INT32_MIN; },
         [](const Records& r) { EXPECT_EQ(r.doko.scoringRuleBits, 2 | 4 | 16 | 32); }},
        {"a negative counter", [](Records& r) { r.doko.solos = -1; },
         [](const Records& r) {
             EXPECT_EQ(r.doko.solos, 0);
             EXPECT_EQ(r.doko.gamesPlayed, 999);
         }},
        {"follow timing", [](Records& r) { r.doko.followTiming[2].freeLimit = -7; },
         [](const Records& r) {
             // One bad limit takes other members of the entry with it: the reliable word goes from
             // 1 to 0 and the quick time from 850 to -1, although MakePlayed had set both to valid
             // values. The report counts this as one field.
             EXPECT_EQ(r.doko.followTiming[2].reliable, 0);
             EXPECT_EQ(r.doko.followTiming[2].quickTimes[0], -1);
             EXPECT_EQ(r.doko.followTiming[2].freeLimit, -1);
         }},
        {"a reliability above 5", [](Records& r) { r.doko.conventions[1] = 6; },
         [](const Records& r) { EXPECT_EQ(r.doko.conventions[1], 0); }},
        {"an agreed word above 1", [](Records& r) { r.doko.conventions[ConventionIndex(622)] = 5; },
         [](const Records& r) { EXPECT_EQ(r.doko.conventions[ConventionIndex(622)], 0); }},
        {"tariff mode", [](Records& r) { r.schaf.tariffMode = 3; },
         [](const Records& r) { EXPECT_EQ(r.schaf.tariffMode, 1); }},  // the English edition's
        {"Schafkopf seat style", [](Records& r) { r.schaf.seatStyle[1] = 0x0105; },
         [](const Records& r) { EXPECT_EQ(r.schaf.seatStyle[1], 2); }},
        {"Schafkopf game limit", [](Records& r) { r.schaf.seriesGames = -3; },
         [](const Records& r) { EXPECT_EQ(r.schaf.seriesGames, 36); }},
        {"a negative tariff", [](Records& r) { r.schaf.tariffs[3] = -50; },
         [](const Records& r) { EXPECT_EQ(r.schaf.tariffs[3], 50); }},
        {"a negative Schafkopf counter", [](Records& r) { r.schaf.statistics[0] = -1; },
         [](const Records& r) { EXPECT_EQ(r.schaf.statistics[0], 0); }},
        // A variant the calling round does not know would stall every deal.
        {"Schafkopf rule variant", [](Records& r) { r.schaf.ruleVariant = 7; },
         [](const Records& r) { EXPECT_EQ(r.schaf.ruleVariant, kSchafPartnerCards); }},
        {"Schafkopf all-pass rule", [](Records& r) { r.schaf.allPassRule = -1; },
         [](const Records& r) { EXPECT_EQ(r.schaf.allPassRule, kAllPassNewDeal); }},
        {"Schafkopf trump suit", [](Records& r) { r.schaf.normalTrumpSuit = 4; },
         [](const Records& r) { EXPECT_EQ(r.schaf.normalTrumpSuit, 0); }},  // diamonds
        {"a partner card outside the deck", [](Records& r) { r.schaf.options692[kSchafPartnerCard1] = 33; },
         [](const Records& r) { EXPECT_EQ(r.schaf.options692[kSchafPartnerCard1], 29); }},
        {"one card for both partners", [](Records& r) { r.schaf.options692[kSchafPartnerCard2] = 29; },
         [](const Records& r) { EXPECT_EQ(r.schaf.options692[kSchafPartnerCard2], 21); }},
        {"a switch of the Schafkopf rules", [](Records& r) { r.schaf.potRule = 2; },
         [](const Records& r) { EXPECT_EQ(r.schaf.potRule, 0); }},
        {"a Schafkopf game the rules do not know", [](Records& r) { r.schaf.allowedGames = 0x1f1f | 0x4000; },
         [](const Records& r) { EXPECT_EQ(r.schaf.allowedGames, 0x1f1f); }},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        Records r;
        MakePlayed(r);
        const ProfileBytes before = r.Bytes();
        c.damage(r);
        RepairReport report;
        r.prefs.Repair(report);
        DokoSettings::Repair(r.doko, report);
        SchafSettings::Repair(r.schaf, true, report);
        // MakePlayed leaves the records valid, as the round-trip test shows, so the one entry
        // expected from the three repairs can only come from the damage. The summary is printed on
        // failure to show which fields were reported.
        EXPECT_EQ(report.fields.size(), 1u) << report.Summary();
        c.expectRepaired(r);
        // Every byte outside the damaged field is as it was.
        const ProfileBytes after = r.Bytes();
        int changed = 0;
        for (std::size_t i = 0; i < after.size(); ++i)
            changed += after[i] != before[i];
        // 256 is the size of a whole text field. The name filled with x is repaired to 255 letters
        // and a zero; that zero was there before, so 255 bytes differ from the earlier image.
        EXPECT_LE(changed, 256);
    }
}

// Whatever a damaged record held, what the repair leaves is sound: a second
// repair finds nothing.
TEST(Profile, ARepairedRecordNeedsNoSecondRepair) {
    // Each pattern gives other 2-byte words: 0xFF gives -1, 0x80 gives -32640, 0x7F gives 32639
    // and 0x01 gives 257, so negative, huge and moderately large values all go through the repair.
    for (uint8_t fill : {0x00, 0xFF, 0x80, 0x7F, 0x5A, 0x01}) {
        SCOPED_TRACE(int(fill));
        DokoSettings doko;
        SchafSettings schaf;
        std::memset(&doko, fill, sizeof doko);
        std::memset(&schaf, fill, sizeof schaf);
        RepairReport first;
        DokoSettings::Repair(doko, first);
        SchafSettings::Repair(schaf, true, first);
        // Copies of the state after the first repair. The second report has to be empty and the
        // bytes have to match these copies, so a change made without a report entry is caught too.
        const DokoSettings dokoRepaired = doko;
        const SchafSettings schafRepaired = schaf;
        RepairReport second;
        DokoSettings::Repair(doko, second);
        SchafSettings::Repair(schaf, true, second);
        EXPECT_TRUE(second.Empty()) << second.Summary();
        EXPECT_EQ(std::memcmp(&doko, &dokoRepaired, sizeof doko), 0);
        EXPECT_EQ(std::memcmp(&schaf, &schafRepaired, sizeof schaf), 0);
    }
}

// A rule set by its name lands in its own field and takes exactly the values
// that a repair of a loaded record leaves alone; a value outside them would
// be repaired, so it is refused.
TEST(DokoRuleFields, TakeByNameTheValuesARepairKeeps) {
    struct Case {
        const char* name;
        int64_t value;
        bool accepted;
        int32_t (*read)(const DokoSettings&);
    };
    const auto sow = [](const DokoSettings& r) { return int32_t(r.sowAllowed); };
    const auto solos = [](const DokoSettings& r) { return r.allowedSolos; };
    const auto endRule = [](const DokoSettings& r) { return r.seriesEndRule; };
    const auto games = [](const DokoSettings& r) { return r.seriesGames; };
    const auto superSow = [](const DokoSettings& r) { return int32_t(r.superSowCard); };
    const auto kings = [](const DokoSettings& r) { return int32_t(r.throwInKings); };
    const auto timeLimit = [](const DokoSettings& r) { return r.timeLimitMode; };
    const auto wait = [](const DokoSettings& r) { return int32_t(r.waitTime); };
    // Where a field has an upper limit, values on both sides of it are tried: 6 and 7, 100 and
    // 101. 0x4000 is 16384, just past the bit mask 16383. 65537 is 0x10001, whose low 16 bits are
    // 1.
    const Case cases[] = {
        {"sowAllowed", 1, true, sow},
        {"sowAllowed", 7, false, sow},
        {"sowAllowed", 65537, false, sow},  // would be 1 in its word
        {"allowedSolos", 8191, true, solos},
        {"allowedSolos", 0x4000, false, solos},
        {"allowedSolos", -1, false, solos},
        {"seriesEndRule", 8, true, endRule},
        {"seriesEndRule", 2, false, endRule},
        {"seriesGames", 6, true, games},
        {"seriesGames", 0, false, games},
        {"superSowCard", 6, true, superSow},
        {"superSowCard", 33, false, superSow},
        {"superSowCard", 24, false, superSow},  // the spade ace: no trump beside the sow
        {"superSowCard", 8, false, superSow},   // the sow itself
        {"throwInKings", 6, true, kings},
        {"throwInKings", 7, false, kings},
        {"timeLimitMode", 2, true, timeLimit},
        // 1 is off, any other value on: none is out of range.
        {"timeLimitMode", 0, true, timeLimit},
        {"timeLimitMode", 3, true, timeLimit},
        {"timeLimitMode", INT32_MIN, true, timeLimit},
        {"waitTime", 100, true, wait},
        {"waitTime", 101, false, wait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + std::to_string(c.value));
        const DokoRuleField* field = FindDokoRuleField(c.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Accepts(c.value), c.accepted);
        // Fresh defaults in each round make sure that the report can name nothing but the field
        // written below.
        DokoSettings record{};
        DokoSettings::SetDefaults(record);
        // Refused values are written as well, past the check in Accepts, to see whether a repair
        // really rejects them.
        field->Write(record, int32_t(c.value));
        RepairReport report;
        DokoSettings::Repair(record, report);
        if (c.accepted) {
            // An accepted value has to survive the repair unchanged and unreported.
            EXPECT_EQ(c.read(record), c.value);
            EXPECT_TRUE(report.Empty()) << report.Summary();
        } else if (int32_t(int16_t(c.value)) == c.value || field->width == 4) {
            // Reached only when the refused value survives the narrowing to 16 bits or the field
            // is 4 bytes wide. 65537 in the 2-byte sowAllowed turns into 1, a valid value, so that
            // case is left out. Otherwise the summary has to be exactly the label of this field.
            EXPECT_EQ(report.Summary(), field->label);
        }
    }
    EXPECT_EQ(FindDokoRuleField("noSuchField"), nullptr);
    EXPECT_EQ(FindDokoRuleField("gamesPlayed"), nullptr);  // a statistics counter, no rule
}

// A refusal names the values the field takes.
TEST(DokoRuleFields, DescribeTheirValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"sowAllowed", "0 or 1"},
        {"throwInKings", "0 to 6"},
        {"seriesEndRule", "1, 4 or 8"},
        {"timeLimitMode", "1 (off) or any other number (on)"},
        {"allowedSolos", "a sum of the bits of 16383"},
    };
    // The lookup result is used without a null check; the test above already asserts that these
    // five names are found.
    for (const auto& [name, text] : cases)
        EXPECT_EQ(FindDokoRuleField(name)->Describe(), text) << name;
}

}  // namespace
