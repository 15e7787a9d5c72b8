#pragma once
// What the preference dialogs show and store, apart from the dialogs
// themselves: the style and voice lists, the number fields, the solo boxes,
// the series end, the conventions and the key layouts. The dialogs work on
// copies of the records and hand them over only when OK was accepted, so a
// refused OK followed by Cancel leaves the live records as they were.

#include <cstdint>
#include <string>
#include <type_traits>

#include "records/preferences.h"
#include "records/rules_records.h"

// Writes into live the bytes in which after differs from before: what a
// dialog changed on its copy, while anything that changed in the live record
// meanwhile (a statistics counter at a game's end) stays.
template <class Record>
void CommitChanges(const Record& before, const Record& after, Record& live) {
    static_assert(std::is_trivially_copyable_v<Record>);
    const auto* b = reinterpret_cast<const unsigned char*>(&before);
    const auto* a = reinterpret_cast<const unsigned char*>(&after);
    auto* l = reinterpret_cast<unsigned char*>(&live);
    for (std::size_t i = 0; i < sizeof(Record); ++i)
        if (a[i] != b[i])
            l[i] = a[i];
}

// ---- Style lists ----

inline constexpr int kStyleRawCount = 24;    // raw indices 1 to 24
inline constexpr int kStyleNameString = 3500;  // raw index r shows string 3500 + r

// The first raw index the style lists leave out: 4 for levels 5 and 6, 12 for
// 7 and 8, else 0.
int StyleListBase(int roomLevel);
// Raw index 1..24 and style code: c = r + (r - 1) / 4, and back.
int StyleCodeOfRaw(int raw);
int RawOfStyleCode(int code);
// The list position of a code, or -1 when the list does not offer it.
int StyleListPosition(int code, int base);
// The code a list position stands for; for no selection (-1) the code the
// seat has, so a list without a choice never stores the invalid code 0.
int StyleCodeOfPosition(int position, int base, int storedCode);

// ---- Voices ----

inline constexpr int kVoiceNameString = 3615;  // six voices from 3615
// Voices 1-3 female, 5-7 male; list positions 0-5.
int VoiceOfPosition(int position);
int VoicePosition(int voice);  // -1 for a value that is no opponent's voice
inline constexpr int kVoiceWoman = 2;
inline constexpr int kVoiceMan = 5;
// Notes owed after OK: bit 1 a male voice on a female figure (opponents 1
// and 2), bit 2 a female voice on the male figure (opponent 3).
int VoiceNotes(int voice1, int voice2, int voice3);

// ---- Number fields ----

struct NumberRange {
    int32_t low;
    int32_t high;
    int32_t correction;  // what the Settings dialog shows after a value outside the range
};

enum class NumberVerdict {
    Accepted,
    NoNumber,    // empty or not a number
    TooLarge,    // does not fit a signed 32-bit number at all
    OutOfRange,  // a number, but outside the range
};

struct NumberReading {
    NumberVerdict verdict = NumberVerdict::NoNumber;
    int32_t value = 0;
};

// Reads an unsigned decimal number; blanks around it are allowed.
NumberReading ReadNumberField(const std::string& text, NumberRange range);
// "1 to 32767": the range as the refusal names it.
std::string RangeText(NumberRange range);

// ---- Settings dialog ----

// The controls of the Settings dialog that the player can change.
struct SettingsForm {
    int stylePosition[4] = {-1, -1, -1, -1};  // seat 0 the suggestions
    int voicePosition[4] = {-1, -1, -1, -1};  // seats 1 to 3
    bool mrs = false;
    bool officialRules = false;
    bool withAnnouncements = false;
    bool secondHeartTenHigh = false;
    bool misplayLoses = false;
    bool soloistLeads = false;
    bool withoutNines = false;
    bool fourPerson = false;  // mode radios; neither checked in a league
    bool practice = false;
    std::string throwInKings;
    std::string throwInNines;
    std::string maxExchangeTrumps;
};

SettingsForm SettingsFormOf(const DokoSettings& rules, const PreferencesImage& preferences, int base);

// Which field refused the OK, and what the dialog does about it.
enum class SettingsField { None, ThrowInKings, ThrowInNines, MaxExchangeTrumps };
struct SettingsVerdict {
    SettingsField field = SettingsField::None;
    NumberVerdict verdict = NumberVerdict::Accepted;
    long correction = 0;
    int voiceNotes = 0;  // see VoiceNotes; shown after an accepted OK
};

inline constexpr NumberRange kThrowInRange{0, 6, 6};
// As the rules loading takes it; a value it would repair is not stored here.
inline constexpr NumberRange kExchangeRange{1, 4, 3};

// Reads the form into the records when every field is acceptable; otherwise
// changes nothing and tells which field refused. The session kind of a league
// or championship stays when neither mode radio is checked.
SettingsVerdict StoreSettingsForm(const SettingsForm& form, int base, DokoSettings& rules,
                                  PreferencesImage& preferences);

// The official rules' values, written when the box is ticked.
void SetOfficialRules(DokoSettings& rules);

// ---- Additional settings dialog ----

struct SoloBox {
    int id;
    int32_t bit;
    bool usable;
};
inline constexpr SoloBox kSoloBoxes[] = {
    {213, 16, true},    {224, 8, true},     {225, 4, true},      {226, 128, true},
    {227, 256, true},   {228, 512, false},  {229, 1024, false},  {230, 2048, false},
    {231, 4096, false}, {232, 64, false},   {233, 32, false},    {201, 2, false},
};
inline constexpr int32_t kUsableSoloBits = 16 | 8 | 4 | 128 | 256;

// The series-end radios and what they enable.
inline constexpr int kEndNever = 1;
inline constexpr int kEndPoints = 4;
inline constexpr int kEndGames = 8;

struct AdditionalForm {
    int32_t soloBits = 0;   // the checked boxes, shown-only ones included
    int endRule = kEndNever;
    bool timeLimit = false;
    bool requiredSolo = false;
    std::string points;     // 205
    std::string games;      // 206
    std::string minutes;    // 208
    std::string soloCount;  // 211
};

AdditionalForm AdditionalFormOf(const DokoSettings& rules);
// Clicking an end radio: "with required Solo" stays only with "end after:".
void ChooseSeriesEnd(AdditionalForm& form, int endRule);
// Which fields are usable for the form's radios.
bool PointsFieldUsable(const AdditionalForm& form);
bool GamesFieldUsable(const AdditionalForm& form);
bool MinutesFieldUsable(const AdditionalForm& form);
bool RequiredSoloUsable(const AdditionalForm& form);

// The ranges of the rules loading, so nothing stored here is repaired at the next start.
inline constexpr NumberRange kPointsRange{1, INT32_MAX, 100};
inline constexpr NumberRange kGamesRange{1, INT16_MAX, 24};
inline constexpr NumberRange kMinutesRange{1, INT32_MAX, 100};
inline constexpr NumberRange kSoloCountRange{0, INT16_MAX, 1};

enum class AdditionalField { None, Points, Games, Minutes, SoloCount };
struct AdditionalVerdict {
    AdditionalField field = AdditionalField::None;
    NumberRange range{};
};
// Only the usable number fields are read; all are checked before anything
// is stored.
AdditionalVerdict StoreAdditionalForm(const AdditionalForm& form, DokoSettings& rules);

// ---- Conventions dialog ----

struct ConventionRow {
    int useBox;
    int useOffset;
    int beliefBox;
    int beliefOffset;
    int sourceBox;
};
// The store steps in the order OK runs them; box 215's plain word follows
// step 8 and the group of box 224 (words 638 to 644) step 13.
inline constexpr int kConventionStepCount = 18;
extern const ConventionRow kConventionSteps[kConventionStepCount];

int16_t& ConventionWord(DokoSettings& rules, int offset);
int16_t ConventionWord(const DokoSettings& rules, int offset);
// One store step: the belief word follows the source box when the use box
// changed or reality is adapted; then the use word follows the box.
void UpdateConventionBelief(DokoSettings& rules, int useOffset, bool useBox, int beliefOffset,
                            bool sourceBox, bool adaptReality);

inline constexpr NumberRange kWaitTimeRange{0, 100, 0};

// ---- Key layouts ----

// The 17 keys the "&Default" button shows in the edition: a new player's
// keys, with English letters in the English edition.
void DefaultKeyLayout(char keys[kDokoKeyCount], bool english);
// The field of each key position. The field labelled "Ready:", beside the
// suits and the solo menu's keys, shows position 8, which presses Ready at
// the table; "New Cards:" shows position 14, which deals.
inline constexpr int kKeyFieldIds[kDokoKeyCount] = {201, 202, 203, 204, 205, 206, 207, 208, 211,
                                                     210, 214, 215, 216, 217, 209, 212, 213};
// Stores the layout; the first four keys are also the three-seat game's card keys.
void StoreKeyLayout(const char keys[kDokoKeyCount], DokoSettings& rules, PreferencesImage& preferences);

// ---- Screen view ----

// Screen radios 250, 251, 252 and the screen mode.
int ScreenModeOfRadio(int radio);
int ScreenRadioOfMode(int mode);
// The card-set list is locked while a story's entrance bonus chose the set.
bool CardSetListLocked(bool storyMode, int entryBonusFlags);
// Playing and put-away delays, tenths of a second.
inline constexpr NumberRange kDelayRange{0, kLongestDelay, 0};

struct ScreenViewForm {
    int cardSet = 0;  // list position, -1 none
    int screenRadio = 251;
    bool reduceTaskbar = false;
    bool ownCardsFullSize = false;
    bool tinyCardsInWindows = false;
    bool animations = false;
    bool withoutShuffle = false;
    bool withoutCardsPlaying = false;
    bool story = false;
    std::string currencyName;
    bool cardSorting = false;
    bool clubsFirst = false;
    bool sortLeft = false;
    bool diamondsLeft = false;
    bool singleClick = false;
    bool autoPutAway = false;
    bool individualStatistics = false;
    std::string playDelay;
    std::string putAwayDelay;
};

ScreenViewForm ScreenViewFormOf(const PreferencesImage& preferences, const SchafSettings& schaf);

enum class DelayField { None, PlayDelay, PutAwayDelay };
// Apply stores everything but the delays; OK also the delays, and only when
// both are acceptable (otherwise it tells which one refused and stores nothing).
void StoreScreenViewChoices(const ScreenViewForm& form, PreferencesImage& preferences,
                            SchafSettings& schaf);
DelayField StoreScreenViewForm(const ScreenViewForm& form, PreferencesImage& preferences,
                               SchafSettings& schaf);

// ---- Sound settings ----

inline constexpr int kSoundGroupBoxes = 9;  // boxes 202 to 210, entries 0 to 8
struct SoundForm {
    bool withSound = false;
    bool group[kSoundGroupBoxes] = {};  // entry 1 is the reservation sounds' box
};
SoundForm SoundFormOf(const PreferencesImage& preferences, const DokoSettings& rules);
void StoreSoundForm(const SoundForm& form, PreferencesImage& preferences, DokoSettings& rules);
// The preview buttons 141-146 and their sound events.
int PreviewSoundEvent(int button);  // 0 for another id

// ---- Conventions, the whole dialog ----

struct ConventionsForm {
    bool box[64] = {};  // by id - 200
    std::string waitTime;
    bool Checked(int id) const { return id >= 200 && id < 264 && box[id - 200]; }
    void Check(int id, bool on) {
        if (id >= 200 && id < 264)
            box[id - 200] = on;
    }
};
ConventionsForm ConventionsFormOf(const DokoSettings& rules);
// "Realität anpassen": each belief box takes its use box's state.
void AdaptReality(ConventionsForm& form);
// False (nothing stored) when the wait time is refused.
bool StoreConventionsForm(const ConventionsForm& form, bool adaptReality, DokoSettings& rules);
