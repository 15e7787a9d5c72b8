#include "doko/rules_records.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "toolbox/handles.h"
#include "toolbox/string_lists.h"
#include "toolbox/text.h"

DokoSettings* gDokoSettings = nullptr;
SchafSettings* gSchafSettings = nullptr;

namespace {

// Position 13 (Clubs) has a key of its own: "r", as the keyboard dialog's
// "&Default" gives it, so that no key stands for two suits in the game box.
constexpr char kDokoDefaultKeys[] = "4682vgjnfwkhprn-+";
static_assert(sizeof kDokoDefaultKeys - 1 == kDokoKeyCount);

constexpr int16_t kDefaultSeatStyles[4] = {7, 8, 6, 7};

// The table's agreed and reliability words in offset order, 612 to 686: every
// agreed word on except the silent Kontra query, every reliability word off.
constexpr int16_t kDefaultConventions[kConventionWordCount] = {
    1, 0, 1, 1, 0, 0,                          // 612-622
    0, 1, 0, 1, 0, 1, 0, 1,                    // 624-638: four pairs
    0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0,    // 640-664
    0, 1, 0, 1, 0, 1, 0, 1, 0, 1,              // 666-684: five pairs
    0,                                         // 686
};

constexpr char kSchafKeysEnglish[] = "4682yrynrcdhscn-+";
constexpr char kSchafKeysGerman[] = "4682sgjnfwkhprn-+";
constexpr int16_t kSchafTariffs[11] = {10, 10, 10, 50, 10, 10, 30, 50, 10, 20, 40};

// The GameKind bits of the allowed games: the normal game, the solos and the marriage.
constexpr int32_t kKnownGameKinds = 0x3FFF;
// The Schafkopf misplay rule, the word at 40 among the options from 24.
constexpr int kSchafMisplayLosesIndex = 8;
// The Schafkopf counters, 384 to 687; the signed sum of the scores follows.
constexpr size_t kSchafCounterBytes = 688 - 384;

// The agreed words of the conventions, as indices from 612; the others are
// reliability words.
constexpr int kAgreedWords[] = {0, 2, 3, 5, 7, 9, 11, 13, 17, 19, 22, 25, 28, 30, 32, 34, 36};
bool IsAgreedWord(int index) {
    return std::find(std::begin(kAgreedWords), std::end(kAgreedWords), index) != std::end(kAgreedWords);
}

bool IsTime(int16_t milliseconds) { return milliseconds >= -1; }

// Puts a field of a loaded record that lies outside its range back to its
// default and names it in the report; a field in range stays as it is.
template <class Record>
struct FieldRepair {
    Record& record;
    const Record& defaults;
    RepairReport& report;

    template <class T>
    void Put(T Record::*field, bool valid, const char* name) {
        if (valid)
            return;
        record.*field = defaults.*field;
        report.Note(name);
    }
    void Switch(int16_t Record::*field, const char* name) {
        Put(field, record.*field == 0 || record.*field == 1, name);
    }
    template <class T>
    void Range(T Record::*field, int64_t low, int64_t high, const char* name) {
        Put(field, record.*field >= low && record.*field <= high, name);
    }
    template <class T>
    void OneOf(T Record::*field, std::initializer_list<int> values, const char* name) {
        Put(field, std::find(values.begin(), values.end(), record.*field) != values.end(), name);
    }
    // Bits no rule knows are cleared; the known ones stay.
    template <class T>
    void Bits(T Record::*field, int32_t known, const char* name) {
        if ((record.*field & ~known) == 0)
            return;
        record.*field = T(record.*field & known);
        report.Note(name);
    }
    // The 32-bit counters from one offset to another: one below 0 starts
    // again from 0.
    void Counters(size_t from, size_t to, const char* name) {
        auto* bytes = reinterpret_cast<uint8_t*>(&record);
        bool sound = true;
        for (size_t at = from; at < to; at += sizeof(int32_t)) {
            int32_t counter;
            std::memcpy(&counter, bytes + at, sizeof counter);
            if (counter < 0) {
                std::memset(bytes + at, 0, sizeof counter);
                sound = false;
            }
        }
        if (!sound)
            report.Note(name);
    }
};

template <class Record>
Record* NewRecord() {
    return static_cast<Record*>(NewHandle(int32_t(sizeof(Record))));
}

}  // namespace

bool IsValidStyleCode(int code) { return code >= 1 && code <= 29 && code % 5 != 0; }

void DokoSettings::SetDefaultKeys(char* destination) {
    std::memcpy(destination, kDokoDefaultKeys, kDokoKeyCount);
}

void DokoSettings::ResetFollowTimingProfiles(DokoSettings& record) {
    for (FollowTimingProfile& profile : record.followTiming) {
        profile.reliable = 0;
        std::fill(std::begin(profile.quickTimes), std::end(profile.quickTimes), int16_t(-1));
        profile.quickLimit = -1;
        std::fill(std::begin(profile.freeTimes), std::end(profile.freeTimes), int16_t(-1));
        profile.freeLimit = -1;
    }
}

void DokoSettings::SetDefaults(DokoSettings& r) {
    r.soundDialogWord = 0;
    r.officialRules = 0;
    r.withAnnouncements = 1;
    r.secondHeartTenHigh = 0;
    r.cardExchange = 0;
    r.requiredSolo = 0;
    r.requiredSoloCount = 1;
    r.misplayLoses = 0;
    std::copy(std::begin(kDefaultSeatStyles), std::end(kDefaultSeatStyles), r.seatStyle);
    r.beginnerNotes = 0;
    r.sowAllowed = 0;
    r.superSowAllowed = 0;
    r.throwInRule = 0;
    r.throwInKings = 5;
    r.throwInNines = 5;
    r.bockGames = 0;
    r.bockGamesPerTrigger = 3;
    r.scoringRuleBits = 0;
    r.allowedSolos = 157;  // normal game, suit solo, jacks, queens, ace solo
    r.seriesEndRule = 1;
    r.seriesGames = 24;
    r.seriesPoints = 100;
    r.timeLimitMode = 1;
    r.timeLimitMinutes = 100;
    r.scoresFoxCaught = 1;
    r.scoresFoxLastTrick = 0;
    r.scoresClubJackLastTrick = 1;
    r.scoresClubJackCaught = 0;
    r.scoresFourCounters = 1;
    r.soundOn = 0;
    SetDefaultKeys(r.doppelkopfKeys);
    r.gamesPlayed = r.gamesWon = r.solos = r.solosWon = r.humanSolos = 0;
    r.wonInContra = r.wonInRe = 0;
    r.tricksAsDeclarer = r.tricksOtherwise = r.pointsAsDeclarer = r.pointsOtherwise = 0;
    r.finalsSingleTable = r.finalsChampionship = r.finalsOtherKinds = 0;
    std::fill(std::begin(r.placesSingleTable), std::end(r.placesSingleTable), 0);
    std::fill(std::begin(r.placesChampionship), std::end(r.placesChampionship), 0);
    std::fill(std::begin(r.placesOtherKinds), std::end(r.placesOtherKinds), 0);
    std::fill(std::begin(r.moreStatistics), std::end(r.moreStatistics), 0);
    r.simulatedTricksAsDeclarer = r.simulatedTricksOtherwise = 0;
    r.simulatedPointsAsDeclarer = r.simulatedPointsOtherwise = 0;
    r.soloistLeads = 0;
    r.noPickRule = 0;
    r.maxExchangeTrumps = 3;
    r.throwInPenalty = 1;
    r.withoutNines = 0;
    r.superSowCard = 3;
    r.heartsTrickRule = 0;
    r.throwInCombination = 1;
    r.humanValueSum = 0;
    std::copy(std::begin(kDefaultConventions), std::end(kDefaultConventions), r.conventions);
    r.waitTime = 20;
    std::fill(std::begin(r.reserved690), std::end(r.reserved690), int16_t(0));
    ResetFollowTimingProfiles(r);
}

void DokoSettings::Repair(DokoSettings& r, RepairReport& report) {
    DokoSettings defaults{};
    SetDefaults(defaults);
    FieldRepair<DokoSettings> fix{r, defaults, report};
    // Switches: the dialogs write 0 or 1.
    fix.Switch(&DokoSettings::soundDialogWord, "sound option");
    fix.Switch(&DokoSettings::officialRules, "official rules");
    fix.Switch(&DokoSettings::withAnnouncements, "announcements");
    fix.Switch(&DokoSettings::secondHeartTenHigh, "second heart ten");
    fix.Switch(&DokoSettings::cardExchange, "card exchange");
    fix.Switch(&DokoSettings::requiredSolo, "required solos");
    fix.Switch(&DokoSettings::misplayLoses, "misplay rule");
    fix.Switch(&DokoSettings::beginnerNotes, "rule notes");
    fix.Switch(&DokoSettings::sowAllowed, "sow");
    fix.Switch(&DokoSettings::superSowAllowed, "super sow");
    fix.Switch(&DokoSettings::throwInRule, "throw-in");
    fix.Switch(&DokoSettings::bockGames, "bock games");
    fix.Switch(&DokoSettings::scoresFoxCaught, "extra point fox caught");
    fix.Switch(&DokoSettings::scoresFoxLastTrick, "extra point fox last trick");
    fix.Switch(&DokoSettings::scoresClubJackLastTrick, "extra point club jack last trick");
    fix.Switch(&DokoSettings::scoresClubJackCaught, "extra point club jack caught");
    fix.Switch(&DokoSettings::soundOn, "sound");
    fix.Switch(&DokoSettings::reservationSounds, "reservation sounds");
    fix.Switch(&DokoSettings::soloistLeads, "soloist leads");
    fix.Switch(&DokoSettings::noPickRule, "exchange nobody takes");
    fix.Switch(&DokoSettings::throwInPenalty, "throw-in penalty");
    fix.Switch(&DokoSettings::withoutNines, "without nines");
    fix.Switch(&DokoSettings::heartsTrickRule, "hearts trick rule");
    fix.Switch(&DokoSettings::throwInCombination, "throw-in combination");
    // Counts and limits. The Settings dialog takes up to 6 kings or nines;
    // the exchange hands over this many cards into a four-card field; the
    // Conventions dialog takes a wait of 0 to 100 tenths. The series' games
    // are counted in a 16-bit word; a limit of 0 or below would end a series
    // at once.
    fix.Range(&DokoSettings::requiredSoloCount, 0, INT16_MAX, "required solos per player");
    fix.Range(&DokoSettings::throwInKings, 0, 6, "throw-in kings");
    fix.Range(&DokoSettings::throwInNines, 0, 6, "throw-in nines");
    fix.Range(&DokoSettings::bockGamesPerTrigger, 0, INT16_MAX, "bock games per trigger");
    fix.Range(&DokoSettings::maxExchangeTrumps, 1, 4, "exchange count");
    fix.Range(&DokoSettings::waitTime, 0, 100, "wait time");
    fix.Range(&DokoSettings::seriesGames, 1, INT16_MAX, "game limit");
    fix.Range(&DokoSettings::seriesPoints, 1, INT32_MAX, "point limit");
    fix.Range(&DokoSettings::timeLimitMinutes, 1, INT32_MAX, "time limit minutes");
    fix.OneOf(&DokoSettings::seriesEndRule, {1, 4, 8}, "series end rule");
    fix.OneOf(&DokoSettings::timeLimitMode, {1, 2}, "time limit");
    fix.Range(&DokoSettings::superSowCard, 1, 32, "super-sow card");  // a card code
    fix.Bits(&DokoSettings::scoringRuleBits, 2 | 4 | 16 | 32, "bock triggers");
    fix.Bits(&DokoSettings::allowedSolos, kKnownGameKinds, "allowed games");
    fix.Bits(&DokoSettings::scoresFourCounters, 0x01 | 0x20, "trick extra points");
    // Style codes select rows of the playing-style tables.
    for (int seat = 0; seat < 4; ++seat) {
        if (!IsValidStyleCode(r.seatStyle[seat])) {
            r.seatStyle[seat] = defaults.seatStyle[seat];
            report.Note("seat style", seat);
        }
    }
    // Statistics count up from 0; the human's value sum alone is signed.
    fix.Counters(offsetof(DokoSettings, gamesPlayed), offsetof(DokoSettings, soloistLeads), "statistics");
    // A timing profile is a flag and times in milliseconds, -1 for unknown.
    for (int seat = 0; seat < 4; ++seat) {
        FollowTimingProfile& timing = r.followTiming[seat];
        const bool sound = (timing.reliable == 0 || timing.reliable == 1) &&
                           std::all_of(std::begin(timing.quickTimes), std::end(timing.quickTimes), IsTime) &&
                           std::all_of(std::begin(timing.freeTimes), std::end(timing.freeTimes), IsTime) &&
                           IsTime(timing.quickLimit) && IsTime(timing.freeLimit);
        if (!sound) {
            timing = defaults.followTiming[seat];
            report.Note("follow timing", seat);
        }
    }
    // Each convention's agreed word is a switch, its reliability 0 to 5.
    bool conventionsSound = true;
    for (int i = 0; i < kConventionWordCount; ++i) {
        const int highest = IsAgreedWord(i) ? 1 : 5;
        if (r.conventions[i] < 0 || r.conventions[i] > highest) {
            r.conventions[i] = defaults.conventions[i];
            conventionsSound = false;
        }
    }
    if (!conventionsSound)
        report.Note("conventions");
}

void SchafSettings::SetDefaults(SchafSettings& r, bool englishEdition) {
    const int16_t tariffMode = englishEdition ? 1 : 2;
    const int16_t mode2 = tariffMode == 2 ? 1 : 0;
    r.option0 = 0;
    std::memset(r.schafkopfKeys, 0, sizeof r.schafkopfKeys);
    std::memcpy(r.schafkopfKeys, englishEdition ? kSchafKeysEnglish : kSchafKeysGerman, 17);
    r.tariffMode = tariffMode;
    const int16_t options24[9] = {0, mode2, mode2, 1, 0, 0, 1, 0, 0};  // 24 to 40
    std::copy(std::begin(options24), std::end(options24), r.options24);
    std::fill(std::begin(r.seatStyle), std::end(r.seatStyle), int16_t(2));
    const int16_t options50[7] = {0, mode2, 0, 4, 0, 0, 3};  // 50 to 62
    std::copy(std::begin(options50), std::end(options50), r.options50);
    r.option64 = 0;
    r.option68 = tariffMode == 2 ? 7967 : 0;
    r.seriesEndRule = 1;
    r.seriesGames = 36;
    r.seriesPoints = 300;
    r.timeLimitMode = 1;
    r.timeLimitMinutes = 100;
    GetIndString(r.currencyName, kGameTextList, 91);
    std::copy(std::begin(kSchafTariffs), std::end(kSchafTariffs), r.tariffs);
    r.tariff380 = 70;
    std::fill(std::begin(r.statistics), std::end(r.statistics), 0);
    const int16_t options692[11] = {3, 2, 0, 0, 29, 21, 1, 0, int16_t(tariffMode == 1 ? 1 : 0),
                                    0, 0};  // 692 to 712
    std::copy(std::begin(options692), std::end(options692), r.options692);
    std::fill(std::begin(r.reserved714), std::end(r.reserved714), int16_t(0));
}

void SchafSettings::Repair(SchafSettings& r, bool englishEdition, RepairReport& report) {
    SchafSettings defaults{};
    SetDefaults(defaults, englishEdition);
    FieldRepair<SchafSettings> fix{r, defaults, report};
    fix.OneOf(&SchafSettings::tariffMode, {1, 2}, "tariff mode");
    if (r.options24[kSchafMisplayLosesIndex] != 0 && r.options24[kSchafMisplayLosesIndex] != 1) {
        r.options24[kSchafMisplayLosesIndex] = defaults.options24[kSchafMisplayLosesIndex];
        report.Note("Schafkopf misplay rule");
    }
    // The low byte of a seat's word is its style code.
    for (int seat = 0; seat < 4; ++seat) {
        if (!IsValidStyleCode(r.seatStyle[seat] & 0xFF)) {
            r.seatStyle[seat] = defaults.seatStyle[seat];
            report.Note("Schafkopf seat style", seat);
        }
    }
    fix.OneOf(&SchafSettings::seriesEndRule, {1, 4, 8}, "Schafkopf series end rule");
    fix.Range(&SchafSettings::seriesGames, 1, INT16_MAX, "Schafkopf game limit");
    fix.Range(&SchafSettings::seriesPoints, 1, INT32_MAX, "Schafkopf point limit");
    fix.OneOf(&SchafSettings::timeLimitMode, {1, 2}, "Schafkopf time limit");
    fix.Range(&SchafSettings::timeLimitMinutes, 1, INT32_MAX, "Schafkopf time limit minutes");
    if (std::memchr(r.currencyName, 0, sizeof r.currencyName) == nullptr) {
        r.currencyName[kCurrencyNameSize - 1] = '\0';
        report.Note("currency name");
    }
    // Tariffs are amounts of money.
    for (size_t i = 0; i < std::size(r.tariffs); ++i) {
        if (r.tariffs[i] < 0) {
            r.tariffs[i] = defaults.tariffs[i];
            report.Note("tariff", int(i));
        }
    }
    fix.Range(&SchafSettings::tariff380, 0, INT32_MAX, "tariff 11");
    // The counters as in the Doppelkopf record; the last long is the signed sum.
    fix.Counters(offsetof(SchafSettings, statistics), offsetof(SchafSettings, statistics) + kSchafCounterBytes,
                 "Schafkopf statistics");
}

bool NewDokoSettings() {
    gDokoSettings = NewRecord<DokoSettings>();
    if (gDokoSettings == nullptr)
        return false;
    DokoSettings::SetDefaults(*gDokoSettings);
    return true;
}

bool NewSchafSettings(bool englishEdition) {
    gSchafSettings = NewRecord<SchafSettings>();
    if (gSchafSettings == nullptr)
        return false;
    SchafSettings::SetDefaults(*gSchafSettings, englishEdition);
    return true;
}

bool NewGameSettings(bool englishEdition) {
    return NewDokoSettings() && NewSchafSettings(englishEdition);
}

void NoteGameKind(int) {}
