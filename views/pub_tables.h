#pragma once
// The pub's fixed tables: what the rooms cost (the stake range of each room
// for each game), how many games a room asks at least, and the restaurant's
// drinks and dishes with their prices, kilocalories and millilitres. Also the
// sums the entry and the restaurant show and check: the money in tenths, the
// bonuses of the entry, the wager as the player types it, the pot as it is
// shown and the entrance's answer after the refused attempts.

#include <cstdint>
#include <string>
#include <vector>

class Preferences;
struct PreferencesImage;
struct DokoSettings;
struct SchafSettings;

// ---- Money: whole units plus tenths, handled as tenths in 64 bits ----
int64_t CapitalTenths(const Preferences& preferences);
// "%8.2f %s": the capital with its money unit.
std::string MoneyText(int64_t tenths, const char* unit);

// ---- The game of the pub: 0 Skat, 1 Doppelkopf, 2 Schafkopf ----
extern int16_t gPubGame;
// The room the entry dialog was opened for; its sub-dialogs read it, the
// reception clears it.
extern int16_t gEntryRoomLevel;

// ---- Rooms ----
inline constexpr int kFirstRoomLevel = 1;  // "Practice": no stake
inline constexpr int kLastRoomLevel = 8;   // "Long Odds"
struct StakeRange {
    double minimum = 0;
    double maximum = 0;
};
// The stake range of a room: per point, or for the whole series ("to win").
// Rooms outside 2-8 and games the pub does not know have 0 to 0; an unknown
// game also beeps.
StakeRange GetStakeRange(int roomLevel, int game, bool perPoint);
// The least number of games a room asks for the pub's game (0 for a room
// without one).
int MinimumRounds(int roomLevel, int game);
// Raises the series length of the pub's game to the room's minimum, with the
// note, when the series ends after a number of games. Answers the new limit
// (or the old one when nothing changed).
int GetMinimumRounds(int roomLevel);

// ---- The restaurant ----
inline constexpr int kDrinkCount = 26;  // record 0 is "***", which buys nothing
inline constexpr int kDishCount = 49;
inline constexpr int kMenuNameSize = 30;
inline constexpr int kRecipeSize = 195;

struct DrinkRecord {
    char name[kMenuNameSize];
    int16_t price;  // tenths of a money unit
    int16_t kcal;
    int16_t ml;
    char recipe[kRecipeSize];
};
struct DishRecord {
    char name[kMenuNameSize];
    int16_t price;
    int16_t kcal;
    int16_t ml;
};

const DrinkRecord& Drink(int index);  // index outside the table: record 0
const DishRecord& Dish(int index);

// The German built-in texts are kept in the Macintosh character set; this
// turns their umlauts and sharp s into the Windows ones. It runs once; a
// second call changes nothing.
void ConvertMenuTexts();
// One text, converted in place.
void ConvertMacText(char* text, int size);
// The English edition's names and recipes (list 1400); called when the
// reception is set up.
void LoadEnglishMenuTexts();

// "%hd.%.2hd %s": what a drink or dish costs, as it is charged (whole units).
std::string PriceText(int price, const char* unit);

// ---- The entry ----
// The seven bonus boxes ("Misplay-->Lost", "wrong time to announce", "no
// suggestion possible", "House Rules" and the three card-set boxes), in the
// order of the table conditions they set in the preferences' table state word.
inline constexpr int kEntryBonusBoxes[7] = {138, 140, 142, 144, 148, 150, 152};
inline constexpr int kEntryMisplayBox = 138;
inline constexpr int kEntryHouseRulesBox = 144;
// The table condition a checked bonus box sets: box k of the list is bit
// 1 << k, so "Misplay-->Lost" is 1; 0 for an item that is no bonus box.
int TableConditionOfBox(int box);
// Bonus percentages of the seven bonus boxes by room level; false for a
// level outside 2-8.
bool EntryBonusPercentages(int roomLevel, int16_t percentages[7]);
// The wager as typed: a comma counts as the decimal point; anything that is
// not a number reads as 0.
double ReadWager(const std::string& text);
// The pot with blanks between groups of three digits.
std::string PotText(int64_t pot);
// The wager as it is stored: hundredths of a money unit, as the dialog shows
// it, rounded.
int64_t WagerCents(double wager);
// A whole number typed into the entry (games per pairing, participants,
// days): false, and value untouched, unless it lies within low and high. A
// fraction is cut off, as before; a number beyond any int is out of range.
bool ReadEntryCount(const std::string& text, int low, int high, int& value);

// The rules two of the entry's bonus boxes set, in the records each game
// (0 Skat, 1 Doppelkopf, 2 Schafkopf) plays by: "Misplay-->Lost" makes a
// card that does not follow lose the game; "House Rules" plays Skat by the
// list points, Doppelkopf without the sow, the second heart ten and the card
// exchange (nor a throw-in), Schafkopf without the pot. A record the game
// needs and lacks (null) is left alone; unchecking the box restores nothing.
void SetMisplayRule(int game, bool on, PreferencesImage& preferences, DokoSettings* doko, SchafSettings* schaf);
void UsePlainRules(int game, PreferencesImage& preferences, DokoSettings* doko, SchafSettings* schaf);
// Whether the game plays by the plain house rules now: what the box shows
// after the rules were changed, and whether its bonus is earned.
bool PlainRulesInForce(int game, const PreferencesImage& preferences, const DokoSettings* doko,
                       const SchafSettings* schaf);

// The entry's refusals, each a text of a string list.
struct EntryRefusal {
    int list;
    int index;
};
inline constexpr EntryRefusal kRefusedLeagueSize{192, 2};        // "At most 50 people ..."
inline constexpr EntryRefusal kRefusedRounds{192, 3};            // "At most 1000 rounds ..."
inline constexpr EntryRefusal kRefusedChampionshipDays{192, 6};  // "... between 2 and 10 days."
inline constexpr EntryRefusal kRefusedAnte{1400, 58};            // "Your ante is not within ..."
inline constexpr EntryRefusal kRefusedCapital{192, 7};           // "Your stakes are too low ...": ^1 the least
// The room's least stakes as the refusal of too little money names them: to
// two places per point, in whole units for a series.
std::string LeastStakesText(const StakeRange& range, bool perPoint);
// A count of a league or championship with the range it must lie in.
struct EntryCountRule {
    int low;
    int high;
    EntryRefusal refusal;
};
inline constexpr EntryCountRule kGamesPerPairingRule{4, 1000, kRefusedRounds};
// The participants of a league, or the days of a championship.
inline constexpr EntryCountRule SeriesSizeRule(bool league) {
    return league ? EntryCountRule{4, 50, kRefusedLeagueSize} : EntryCountRule{2, 10, kRefusedChampionshipDays};
}

// A stored count as the entry shows it: brought into the rule's range, so
// that the value offered is one the entrance takes.
inline constexpr int ShownEntryCount(const EntryCountRule& rule, int32_t stored) {
    return stored < rule.low ? rule.low : stored > rule.high ? rule.high : int(stored);
}

enum class EntranceAnswer {
    Refused,      // not enough money: the sign, stay open
    ThrownOut,    // the third refused attempt
    OutOfRange,   // the wager lies outside the range: the alert, stay open
    Entered,
};
struct Entrance {
    int attempts = 0;      // refused attempts so far
    bool thrownOut = false;
};
// The entrance's decision: a capital below the room's minimum is refused
// twice and thrown out at the third attempt; otherwise the wager must lie
// within the range (inclusive). Counts the attempt.
EntranceAnswer DecideEntrance(Entrance& entrance, int64_t capitalTenths, const StakeRange& range, double wager);
// The wager that is taken: never above the capital, never negative.
double TakenWager(double wager, int64_t capitalTenths);

// The random card set of the entry's bonuses: card set 1, then with bit 16
// every set (numbered from 1) of a kind in neither group A nor group B, with
// bit 32 the sets of group A, with bit 64 those of group B. With fewer than
// three candidates the three bits are cleared from the flags: no bonus.
std::vector<int> RandomCardSetCandidates(const std::vector<int>& kinds, int16_t& bonusFlags, bool english);
bool InCardGroupA(int kind, bool english);
bool InCardGroupB(int kind);
