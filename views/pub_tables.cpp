/*
 * Holds the figures and decisions behind the pub: stakes and minimum rounds by room, the
 * restaurant's menu, rule switches, and the checks at the entry. Money is counted in tenths of a
 * unit, so comparisons with the capital are made in whole numbers. Most functions work on their
 * arguments alone; the exceptions are the menu tables, whose texts are replaced in place, and
 * GetMinimumRounds, which reads gPubGame and may change the stored settings. Typed text passes
 * through ReadWager before any range check.
 */
#include "views/pub_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "program/game_kind.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text.h"

// Selects whose series settings GetMinimumRounds uses: 0 the preferences, 1 the Doppelkopf
// settings, 2 the Schafkopf settings.
int16_t gPubGame = 1;
int16_t gEntryRoomLevel = 0;

namespace {

// Items of list 1400.
constexpr int kFirstDrinkName = 57;    // drink i: 57 + 2 i, its recipe the item after
// Entry 0 is a placeholder and is not read from the list, so the first dish name is item 109.
constexpr int kFirstDishName = 108;    // dish i: 108 + i
constexpr int kIndexTooFewRounds = 160;

// The built-in texts are German, with the umlauts in the Macintosh character set.
DrinkRecord gDrinks[kDrinkCount] = {
    {"***", 0, 0, 0, ""},
    {"Milch", 200, 335, 500, ""},
    {"Kakao", 300, 655, 500, ""},
    {"Bier", 400, 210, 500, ""},
    {"Mineralwasser", 200, 0, 500, ""},
    {"Apfelsaft", 300, 235, 500, ""},
    {"Orangensaft", 300, 235, 500, ""},
    {"Kirschsaft", 300, 235, 500, ""},
    {"Kaffee", 200, 5, 250, ""},
    {"Kaffee mit Milch", 250, 10, 250, ""},
    {"Kaffee mit Zucker", 250, 20, 250, ""},
    {"Kaffee mit Milch & Zucker", 250, 30, 250, ""},
    {"Hagebuttentee", 250, 0, 250, ""},
    {"Fencheltee", 250, 0, 250, ""},
    {"Schwarzer Tee", 250, 0, 250, ""},
    {"Schwarztee mit Milch", 250, 5, 250, ""},
    {"Schwarztee mit Zucker", 250, 20, 250, ""},
    {"Schwarztee mit Milch & Zucker", 250, 25, 250, ""},
    {"Brause", 380, 134, 1000,
     "Zitronensaft und Zucker in ein gro\xA7" "es Glas, mit kaltem Sprudel auff\x9Fllen, sofort trinken."},
    {"Pflanzerpunsch", 400, 118, 820,
     "Brauner Rum, Orangen- und Ananassaft, ein Spritzer Limette und Grenadine, auf Eis."},
    {"S\x9F\xA7" "e Versuchung", 350, 59, 250,
     "Pfirsichsaft, etwas Sahne und ein L\x9A" "ffel Honig, kr\x8A" "ftig gesch\x9Fttelt."},
    {"Orangen-Shake", 350, 294, 330, "Orangensaft, Vanilleeis und Milch im Mixer aufschlagen."},
    {"Vitaminsto\xA7", 300, 131, 300, "Karotten-, Orangen- und Zitronensaft zu gleichen Teilen."},
    {"Sangria", 350, 280, 500, "Rotwein, Orangen- und Zitronenst\x9F" "cke, ein wenig Zucker, eine Nacht ziehen lassen."},
    {"Erdbeerdrink", 350, 80, 350, "P\x9F" "rierte Erdbeeren mit Mineralwasser und einem Minzblatt."},
    {"Kakao-Colada", 450, 216, 300, "Hei\xA7" "er Kakao mit einem Schuss Rum und Kokossirup, Sahnehaube."},
};

// Not constant, because the names are converted or replaced in place; references handed out by
// Dish then show the new text.
DishRecord gDishes[kDishCount] = {
    {"***", 0, 0, 0},
    {"2 Hamburger", 450, 480, 40},
    {"2 Cheeseburger", 500, 557, 40},
    {"Wiener Schnitzel", 1000, 329, 40},
    {"J\x8Agerschnitzel", 1200, 700, 120},
    {"Paprikaschnitzel", 1200, 717, 120},
    {"Erbsensuppe", 800, 1100, 250},
    {"Linsensuppe", 650, 714, 250},
    {"2 K\x8Asebrote", 200, 350, 40},
    {"Aufschnittplatte", 500, 700, 45},
    {"1 Pizza K\x8Ase", 800, 650, 60},
    {"1 Pizza Ananas", 750, 650, 65},
    {"Beilagensalat", 500, 170, 50},
    {"Salatteller", 700, 300, 140},
    {"Gebratene Leber", 1000, 480, 70},
    {"Lachs mit Kaviarso\xA7" "e", 2000, 1615, 200},
    {"Matjes mit Zwiebeln", 900, 787, 60},
    {"Fischeintopf", 1200, 350, 100},
    {"Fischplatte", 1450, 1252, 300},
    {"Fischsalat in Tomatenso\xA7" "e", 950, 704, 120},
    {"Pizza Meeresfr\x9F" "chte", 800, 776, 200},
    {"Schweinemedaillons", 1200, 464, 130},
    {"Schweinebraten", 1100, 878, 150},
    {"Rippchen mit Spinat", 1100, 628, 190},
    {"Schinkenbrot", 1000, 500, 50},
    {"Tacoteller", 900, 639, 90},
    {"Schnitzel mit Curry", 1000, 500, 100},
    {"Roastbeef", 1000, 495, 40},
    {"Rumpsteak", 1500, 890, 100},
    {"Rind mit Zwiebelso\xA7" "e", 1100, 620, 180},
    {"Bratwurstteller", 800, 600, 160},
    {"Rindfleisch chinesisch", 1200, 650, 220},
    {"Gebratene Nudeln", 750, 469, 170},
    {"Sauerbraten", 900, 548, 140},
    {"Leber mit Apfelkompott", 1100, 418, 120},
    {"Gem\x9F" "seauflauf", 900, 512, 160},
    {"Lebergulasch", 1000, 250, 150},
    {"Gef\x9Flltes Schnitzel", 1200, 467, 100},
    {"Schnitzel mit Spiegelei", 1200, 953, 90},
    {"Kalbsgeschnetzeltes", 1150, 400, 140},
    {"Thunfischauflauf", 700, 390, 40},
    {"Bohnen mit W\x9Frstchen", 700, 589, 140},
    {"Chili", 750, 573, 230},
    {"Steak mit Ei", 700, 333, 40},
    {"\x86" "berbackener Reistopf", 800, 449, 250},
    {"Bauernfr\x9Fhst\x9F" "ck", 750, 651, 100},
    {"Backh\x8Ahnchen", 850, 350, 60},
    {"Orangenkuchen", 550, 500, 120},
    {"Pfannkuchen mit Orange", 500, 418, 80},
};

// Remembers that the tables have been converted, for the rest of the program's run.
bool gMenuTextsConverted = false;

void CopyText(char* destination, int size, const std::string& text) {
    CopyCString(destination, size_t(size), text.c_str());
}

}  // namespace

// ---- Money ----

int64_t CapitalTenths(const Preferences& preferences) {
    // Widened before the multiplication so a large capital cannot overflow: 300 units and 1 tenth
    // make 3001.
    return int64_t(preferences.data.capitalUnits) * 10 + preferences.data.capitalTenths;
}

std::string MoneyText(int64_t tenths, const char* unit) {
    char text[64];
    // The number is padded to eight places: 3001 tenths become 300.10 with two blanks in front.
    // The blank before the unit is there even when the unit is null.
    std::snprintf(text, sizeof text, "%8.2f %s", double(tenths) / 10.0, unit != nullptr ? unit : "");
    return text;
}

// ---- Rooms ----

StakeRange GetStakeRange(int roomLevel, int game, bool perPoint) {
    // Rooms 2 to 8 use rows 0 to 6 of the tables; the check keeps any other level from reading
    // outside them.
    if (roomLevel < 2 || roomLevel > 8)
        return {};
    const int row = roomLevel - 2;
    // The stakes for a win are the same in all games, so an unknown game matters only per point.
    // Room 5 is row 3 and gives 500 to 2500.
    if (!perPoint) {
        static constexpr double kToWin[7][2] = {{30, 100},      {90, 200},       {200, 500},      {500, 2500},
                                                {2500, 10000},  {10000, 30000},  {25000, 200000}};
        return {kToWin[row][0], kToWin[row][1]};
    }
    static constexpr double kSkat[7][2] = {{0.01, 0.2}, {0.1, 0.4}, {0.25, 1.0}, {0.5, 2.0},
                                           {3.0, 8.0},  {6.0, 20.0}, {19.0, 70.0}};
    static constexpr double kDoko[7][2] = {{0.1, 2.0},  {1.0, 4.0},    {2.5, 10.0},   {5.0, 20.0},
                                           {18.0, 50.0}, {40.0, 120.0}, {110.0, 400.0}};
    static constexpr double kSchaf[7][2] = {{0.01, 0.2}, {0.1, 0.4}, {0.25, 1.0}, {0.5, 2.0},
                                            {3.0, 8.0},  {6.0, 21.0}, {20.0, 70.0}};
    switch (game) {
    case 0: return {kSkat[row][0], kSkat[row][1]};
    case 1: return {kDoko[row][0], kDoko[row][1]};
    case 2: return {kSchaf[row][0], kSchaf[row][1]};
    default:
        SysBeep(1);
        return {};  // a range nobody can enter rather than whatever was there
    }
}

int MinimumRounds(int roomLevel, int game) {
    int minimum = 0;
    if (roomLevel >= 2 && roomLevel <= 4)
        minimum = 4;
    else if (roomLevel == 5 || roomLevel == 6)
        minimum = 8;
    else if (roomLevel == 7 || roomLevel == 8)
        minimum = 16;
    else
        return 0;
    // Maps 4, 8 and 16 rounds to 3, 6 and 15.
    if (game == 0)
        minimum = minimum == 4 ? 3 : minimum == 8 ? 6 : 15;  // Skat's series are shorter
    return minimum;
}

// Returns the series limit of the current game, raising it first if the room asks for more. The
// pointer leads to the setting itself, so a raised limit stays in force after the call. Doppelkopf
// in room 5 with a limit of 5 stores 8, shows the note with 8 and returns 8.
int GetMinimumRounds(int roomLevel) {
    const int game = gPubGame;
    int32_t* limit = nullptr;
    bool byGames = false;
    if (game == 0 && gPreferences != nullptr) {
        byGames = gPreferences->data.skatSeriesEndRule == 8;
        limit = &gPreferences->data.seriesGameLimit;
    } else if (game == 1 && gDokoSettings != nullptr) {
        byGames = gDokoSettings->seriesEndRule == 8;
        limit = &gDokoSettings->seriesGames;
    } else if (game == 2 && gSchafSettings != nullptr) {
        byGames = gSchafSettings->seriesEndRule == 8;
        limit = &gSchafSettings->seriesGames;
    }
    // Series that end by another rule keep their limit unchecked; without a settings record the
    // answer is 0.
    if (!byGames || limit == nullptr)
        return limit != nullptr ? *limit : 0;
    const int minimum = MinimumRounds(roomLevel, game);
    // A room without a minimum beeps and leaves the limit as it was.
    if (minimum == 0) {
        SysBeep(1);
        return *limit;
    }
    if (*limit < minimum) {
        *limit = minimum;
        ShowNoteAlert(kPubTextList, kIndexTooFewRounds, std::to_string(minimum).c_str());
    }
    return *limit;
}

// ---- The restaurant ----

const DrinkRecord& Drink(int index) { return gDrinks[index >= 0 && index < kDrinkCount ? index : 0]; }
const DishRecord& Dish(int index) { return gDishes[index >= 0 && index < kDishCount ? index : 0]; }

// Works in place, one byte for one byte, so the text keeps its length; it stops at the terminator
// or after size bytes.
void ConvertMacText(char* text, int size) {
    for (int i = 0; i < size && text[i] != '\0'; ++i) {
        // Where char is signed, these bytes are negative and would match none of the cases without
        // the cast.
        switch (uint8_t(text[i])) {
        case 0x80: text[i] = char(0xC4); break;  // A umlaut
        case 0x85: text[i] = char(0xD6); break;  // O umlaut
        case 0x86: text[i] = char(0xDC); break;  // U umlaut
        case 0x8A: text[i] = char(0xE4); break;  // a umlaut
        case 0x9A: text[i] = char(0xF6); break;  // o umlaut
        case 0x9F: text[i] = char(0xFC); break;  // u umlaut
        case 0xA7: text[i] = char(0xDF); break;  // sharp s
        default: break;
        }
    }
}

// Leaves the tables alone in English. Otherwise every name and recipe is rewritten in place, the
// placeholder entries included.
void ConvertMenuTexts() {
    // Converting twice would turn Windows letters into others: once is all.
    if (gEnglishLanguage || gMenuTextsConverted)
        return;
    gMenuTextsConverted = true;
    for (DrinkRecord& drink : gDrinks) {
        ConvertMacText(drink.name, kMenuNameSize);
        ConvertMacText(drink.recipe, kRecipeSize);
    }
    for (DishRecord& dish : gDishes)
        ConvertMacText(dish.name, kMenuNameSize);
}

void LoadEnglishMenuTexts() {
    // Starts at 1 to keep the placeholder. Drink 1 takes its name from item 59 and its recipe from
    // item 60; prices and amounts stay as built in.
    for (int i = 1; i < kDrinkCount; ++i) {
        CopyText(gDrinks[i].name, kMenuNameSize, IndString(kPubTextList, kFirstDrinkName + 2 * i));
        CopyText(gDrinks[i].recipe, kRecipeSize, IndString(kPubTextList, kFirstDrinkName + 2 * i + 1));
    }
    for (int i = 1; i < kDishCount; ++i)
        CopyText(gDishes[i].name, kMenuNameSize, IndString(kPubTextList, kFirstDishName + i));
}

std::string PriceText(int price, const char* unit) {
    // What the purchase takes: price / 10 whole units.
    char text[64];
    // The digits after the point are always 00, matching what Buy charges: a price of 455 is shown
    // as 45.00. A negative price is shown as 0.00.
    std::snprintf(text, sizeof text, "%d.%.2d %s", std::max(price, 0) / 10, 0, unit != nullptr ? unit : "");
    return text;
}

// ---- The entry ----

int TableConditionOfBox(int box) {
    // The position in the box table gives the bit: the first box is 1, the third 4, the seventh
    // 64. A box that is not in the table gives 0, no condition.
    for (int k = 0; k < 7; ++k)
        if (kEntryBonusBoxes[k] == box)
            return 1 << k;
    return 0;
}

// The Skat rule lives in the preferences, the others in their own records. With a null record or
// another game nothing is changed.
void SetMisplayRule(int game, bool on, PreferencesImage& preferences, DokoSettings* doko, SchafSettings* schaf) {
    const int16_t value = on ? 1 : 0;
    if (game == kGameSkat)
        preferences.skatMisplayLoses = value;
    else if (game == kGameDoppelkopf && doko != nullptr)
        doko->misplayLoses = value;
    else if (game == kGameSchafkopf && schaf != nullptr)
        schaf->options24[kSchafMisplayLoses] = value;
}

void UsePlainRules(int game, PreferencesImage& preferences, DokoSettings* doko, SchafSettings* schaf) {
    // Skat becomes plain by turning one setting on, the other two games by turning theirs off.
    // PlainRulesInForce reads them in the same sense.
    if (game == kGameSkat) {
        preferences.skatPerformanceRating = 1;
    } else if (game == kGameDoppelkopf && doko != nullptr) {
        doko->sowAllowed = 0;
        doko->secondHeartTenHigh = 0;
        doko->throwInRule = 0;
        doko->cardExchange = 0;
    } else if (game == kGameSchafkopf && schaf != nullptr) {
        schaf->potRule = 0;
    }
}

// Only asks and changes nothing. A missing record or an unknown game counts as not plain.
bool PlainRulesInForce(int game, const PreferencesImage& preferences, const DokoSettings* doko,
                       const SchafSettings* schaf) {
    if (game == kGameSkat)
        return preferences.skatPerformanceRating != 0;
    if (game == kGameDoppelkopf)
        return doko != nullptr && doko->sowAllowed == 0 && doko->secondHeartTenHigh == 0 && doko->cardExchange == 0;
    if (game == kGameSchafkopf)
        return schaf != nullptr && schaf->potRule == 0;
    return false;
}

// Fills all seven entries and returns true for rooms 2 to 8; for any other room it returns false
// and leaves the caller's array untouched.
bool EntryBonusPercentages(int roomLevel, int16_t percentages[7]) {
    static constexpr int16_t kRooms2to4[7] = {10, 10, 20, 25, 25, 25, 25};
    static constexpr int16_t kRooms5to6[7] = {5, 5, 5, 15, 25, 25, 25};
    static constexpr int16_t kRooms7to8[7] = {0, 0, 0, 10, 20, 20, 20};
    const int16_t* row = nullptr;
    if (roomLevel >= 2 && roomLevel <= 4)
        row = kRooms2to4;
    else if (roomLevel == 5 || roomLevel == 6)
        row = kRooms5to6;
    else if (roomLevel == 7 || roomLevel == 8)
        row = kRooms7to8;
    else
        return false;
    std::copy(row, row + 7, percentages);
    return true;
}

double ReadWager(const std::string& text) {
    std::string number = text;
    // A comma is accepted as the decimal sign, so 2,5 reads as 2.5. There is no handling of
    // thousands separators: 1.000,50 becomes 1.000.50, and reading stops at the second point with
    // 1.
    std::replace(number.begin(), number.end(), ',', '.');
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // Text without a leading number, infinity and NaN all read as 0. Characters after the number
    // are ignored, and a negative number is passed on for the caller to judge.
    if (end == number.c_str() || !std::isfinite(value))
        return 0;
    return value;
}

// Groups the digits in threes with blanks. The precision of 3 keeps the zeros inside a group: 5007
// becomes 5 007 and 1234567 becomes 1 234 567. A negative pot is shown as 0.
std::string PotText(int64_t pot) {
    char text[64];
    if (pot < 0)
        pot = 0;
    if (pot < 1000)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(pot));
    else if (pot < 1000000)
        std::snprintf(text, sizeof text, "%lld %.3lld", static_cast<long long>(pot / 1000),
                      static_cast<long long>(pot % 1000));
    else
        std::snprintf(text, sizeof text, "%lld %.3lld %.3lld", static_cast<long long>(pot / 1000000),
                      static_cast<long long>(pot / 1000 % 1000), static_cast<long long>(pot % 1000));
    return text;
}

int64_t WagerCents(double wager) {
    // Written as a negation so that NaN also gives 0.
    if (!(wager > 0))
        return 0;
    // Capped before rounding, so a huge wager yields the largest 32-bit number instead of
    // overflowing; 2.5 gives 250.
    return std::llround(std::min(wager * 100.0, double(INT32_MAX)));
}

// Fractions are cut off, so 7,9 counts as 7. Unreadable text reads as 0 and is accepted when 0
// lies in the range. On failure value keeps its old content.
bool ReadEntryCount(const std::string& text, int low, int high, int& value) {
    const double typed = std::trunc(ReadWager(text));
    // Compared as a real before the conversion, because a number too large for int must not be
    // converted.
    if (!(typed >= low && typed <= high))
        return false;
    value = int(typed);
    return true;
}

// Checks the capital first and the wager second. A minimum of 30 means 300 tenths: with 299 the
// first two tries are refused and the third throws the player out. The count lives in entrance, so
// the same object has to be passed at each try.
EntranceAnswer DecideEntrance(Entrance& entrance, int64_t capitalTenths, const StakeRange& range, double wager) {
    // The money check compares in tenths, so a capital of exactly the minimum enters.
    if (capitalTenths < int64_t(std::llround(range.minimum * 10.0))) {
        ++entrance.attempts;
        if (entrance.attempts <= 2)
            return EntranceAnswer::Refused;
        entrance.thrownOut = true;
        return EntranceAnswer::ThrownOut;
    }
    // A wager outside the range does not count as an attempt. The negated form also turns away
    // NaN.
    if (!(wager >= range.minimum && wager <= range.maximum))
        return EntranceAnswer::OutOfRange;
    return EntranceAnswer::Entered;
}

// Stakes per point need their decimals, as in 0.25; stakes for a win are whole numbers and are
// shown without any, as in 30.
std::string LeastStakesText(const StakeRange& range, bool perPoint) {
    char text[64];
    if (perPoint)
        std::snprintf(text, sizeof text, "%.2f", range.minimum);
    else
        std::snprintf(text, sizeof text, "%ld", long(range.minimum));
    return text;
}

double TakenWager(double wager, int64_t capitalTenths) {
    // A negative capital counts as 0, which also keeps the upper bound of the clamp from falling
    // below the lower one.
    const double capital = double(std::max<int64_t>(capitalTenths, 0)) / 10.0;
    return std::clamp(wager, 0.0, capital);
}

// Kinds 7 and 10 change places with the language: the one not chosen here belongs to neither
// group.
bool InCardGroupA(int kind, bool english) {
    return kind == 6 || kind == 8 || kind == 11 || kind == (english ? 10 : 7);
}

bool InCardGroupB(int kind) { return kind == 4 || kind == 5 || kind == 9 || kind == 13; }

// Collects the card sets that fit the chosen bonus flags. Sets are numbered from 1 by their place
// in kinds, and set 1 is always a candidate. Flag 16 admits sets of neither group, 32 those of
// group A, 64 those of group B. For kinds 1, 6, 4, 2 with flags 16 and 32, the result is sets 1, 2
// and 4.
std::vector<int> RandomCardSetCandidates(const std::vector<int>& kinds, int16_t& bonusFlags, bool english) {
    std::vector<int> candidates{1};
    for (int set = 1; set <= int(kinds.size()); ++set) {
        const int kind = kinds[size_t(set - 1)];
        const bool a = InCardGroupA(kind, english);
        const bool b = InCardGroupB(kind);
        if (((bonusFlags & 16) && !a && !b) || ((bonusFlags & 32) && a) || ((bonusFlags & 64) && b))
            if (std::find(candidates.begin(), candidates.end(), set) == candidates.end())
                candidates.push_back(set);
    }
    // With fewer than three candidates the three card-set flags are withdrawn from the caller's
    // value, while its other bits stay. In the example above, flag 32 alone leaves sets 1 and 2,
    // so it is cleared.
    if (candidates.size() < 3)
        bonusFlags = int16_t(bonusFlags & ~(16 | 32 | 64));
    return candidates;
}
