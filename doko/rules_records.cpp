#include "doko/rules_records.h"

#include <algorithm>
#include <cstring>

#include "toolbox/handles.h"
#include "toolbox/string_lists.h"
#include "toolbox/text.h"

DokoSettings* gDokoSettings = nullptr;
SchafSettings* gSchafSettings = nullptr;

namespace {

constexpr char kDokoDefaultKeys[] = "4682vgjnfwkhpkn-+";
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
    // Style codes select rows of the playing-style tables.
    for (int seat = 0; seat < 4; ++seat) {
        if (!IsValidStyleCode(r.seatStyle[seat])) {
            r.seatStyle[seat] = kDefaultSeatStyles[seat];
            report.Note("seat style", seat);
        }
    }
    // The exchange hands over this many cards into a four-card field.
    if (r.maxExchangeTrumps < 1 || r.maxExchangeTrumps > 4) {
        r.maxExchangeTrumps = 3;
        report.Note("exchange count");
    }
    // The super-sow card is a card code.
    if (r.superSowCard < 1 || r.superSowCard > 32) {
        r.superSowCard = 3;
        report.Note("super-sow card");
    }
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

void SchafSettings::Repair(SchafSettings& r, RepairReport& report) {
    if (std::memchr(r.currencyName, 0, sizeof r.currencyName) == nullptr) {
        r.currencyName[kCurrencyNameSize - 1] = '\0';
        report.Note("currency name");
    }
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
