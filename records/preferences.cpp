/*
 * Fills, checks and repairs the stored preferences image, answers questions about it, and holds
 * the card pictures that match its screen mode and card set. The pictures come from one shared,
 * replaceable service; while none is installed the handles stay null and the rest still works. An
 * image read from outside needs Repair before Validate: Validate checks the card set only against
 * its upper limit and then uses it as an index, while Repair supplies the lower limit. Money is
 * kept as units plus a tenths digit from 0 to 9, a form that Repair restores and the money methods
 * depend on.
 */
#include "records/preferences.h"

#include "records/rules_records.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text.h"
#include "toolbox/types.h"

Preferences* gPreferences = nullptr;

namespace {

CardPictureServices* gCardPictureServices = nullptr;

constexpr char kThreeSeatDefaultKeys[] = "4682phnaldb-+";
constexpr int kThreeSeatKeyCount = 13;
// sizeof counts the closing zero too, so 14 - 1 must equal 13; a changed key string without a
// changed count stops the build.
static_assert(sizeof kThreeSeatDefaultKeys - 1 == kThreeSeatKeyCount);

// Indexed by player number; Repair also takes a single player's fallback from here.
constexpr int32_t kDefaultCharacterCodes[kPlayerCount] = {1, 2, 3, 5, 1, 1};
constexpr int32_t kDefaultStyleMask = 0x03C3C03F;

// Picture ids per screen mode: mode 1 (640 x 480) uses the smaller groups.
struct PictureGroups {
    // Each number is the first id of a run: 33 consecutive ids for a card group, 3 for the extras.
    // On large screens the small cards start at 1000, the same ids that serve as normal cards on
    // the small screen.
    int small, normal, fullSize, extra;
};
constexpr PictureGroups kGroupsSmallScreen{1100, 1000, 1200, 1035};
constexpr PictureGroups kGroupsLargeScreen{1000, 2000, 2200, 2035};

}  // namespace

// The service is borrowed, never deleted here. Handles go back to whichever service is installed
// when they are released, so swap it only while no Preferences object holds pictures.
CardPictureServices* SetCardPictureServices(CardPictureServices* services) {
    CardPictureServices* old = gCardPictureServices;
    gCardPictureServices = services;
    return old;
}

CardPictureServices* CurrentCardPictureServices() { return gCardPictureServices; }

// The mode numbers do not follow the size: a width of 640 gives 1, 800 gives 0 and 1024 gives 2.
int16_t DefaultScreenMode(int screenWidth) {
    if (screenWidth < 650)
        return kScreen640x480;
    return screenWidth < 842 ? kScreen800x600 : kScreen1024x768;
}

// The service must still be installed at this point for the pictures to be handed back; otherwise
// the handles are just dropped.
Preferences::~Preferences() { ReleasePictures(); }

// Copies 13 bytes without a closing zero, so the destination needs room for 13 and the caller
// provides the end. SetDefaults does so by clearing the 14-byte field first.
void Preferences::SetDefaultKeys(char* destination) {
    std::memcpy(destination, kThreeSeatDefaultKeys, kThreeSeatKeyCount);
}

void Preferences::SetDefaults() {
    InitObject();
    PreferencesImage& d = data;
    d.imageTag = 107;
    std::memset(d.playerNames, 0, sizeof d.playerNames);
    // Starts at 1: name 0 stays empty, which is how FillDefaultPlayerName recognizes that the user
    // has no name yet.
    for (int n = 1; n < kPlayerCount; ++n)
        GetIndString(d.playerNames[n], kPlayerNameList, n);
    std::memset(d.threeSeatKeys, 0, sizeof d.threeSeatKeys);
    SetDefaultKeys(d.threeSeatKeys);
    d.screenMode = DefaultScreenMode(ScreenWidthInPixels());
    d.sessionKind = kSessionSingleTable;
    d.option1558 = 0;
    d.skatPlayOnAllPassed = 1;
    d.option1562 = 1;
    d.skatPlayRamsch = 1;
    d.option1568 = 0;
    d.skatLevelOpponent1 = 25;
    d.skatLevelOpponent2 = 24;
    d.reserved1580 = 0;
    d.skatDefaultLevel = 26;
    d.option1586 = 1;
    d.leagueParticipants = 9;
    d.option1590 = 15;
    d.option1592 = 0;
    d.skatMisplayLoses = 0;
    d.skatPerformanceRating = 0;
    d.championshipRounds = 28;
    d.option1604 = 0;
    d.option1606 = 0;
    d.skatSeriesEndRule = 1;
    d.seriesLowerLimit = -501;
    d.seriesGameLimit = 30;
    d.seriesPointTarget = 600;
    d.option1624 = 0;
    d.option1628 = 3;
    d.cardSet = 1;
    d.superSmallCards = 0;
    d.fullSizeCards = 0;
    d.reversedHandOrder = 0;
    d.option1638 = 0;
    d.option1640 = 1;
    d.diamondsLeft = 1;
    d.option1644 = 5;
    d.option1646 = 0;
    d.serverSwitch = 0;
    d.remoteClientSwitch = 0;
    d.pubSwitch = 0;
    d.autosaveMinutes = 20;
    d.soundOn = 0;
    // All event groups start on although soundOn is 0; turning soundOn on is then enough for the
    // test in GetDelayForCommand to see group 4 as on.
    std::fill(std::begin(d.soundEventSwitches), std::end(d.soundEventSwitches), int16_t(1));
    d.animationsOn = 1;
    d.individualStatistics = 1;
    d.option1700 = 1;
    d.cardSorting = 1;
    d.roomView = 1;
    d.speed = 10;
    d.autoPutAway = 0;
    d.putAwayDelay = 20;
    d.sortOption = 0;
    std::copy(std::begin(kDefaultCharacterCodes), std::end(kDefaultCharacterCodes),
              d.characterCodes);
    d.styleMask = kDefaultStyleMask;
    d.styleMask2 = kDefaultStyleMask;
    std::fill(std::begin(d.option1748), std::end(d.option1748), int16_t(0));
    d.stakeCents = 0;
    std::fill(std::begin(d.reserved1760), std::end(d.reserved1760), 0);
    d.statisticsLong = 0;
    d.skatBidLadder = 36;
    std::fill(std::begin(d.option1778), std::end(d.option1778), int16_t(0));
    d.singleClickPlay = 1;
    d.option1786 = 0;
    d.capitalUnits = 1000;
    d.liquidReserve = 2000;
    d.foodReserve = 2500;
    d.roomPictureSwitch = 0;
    d.dailyLiquid = 0;
    d.dailyFood = 0;
    d.animationExclusions = 0;
    d.stakePerPoint = 0;
    d.myLife = 0;
    d.tableStateWord = 0;
    std::fill(std::begin(d.bonusPercentages), std::end(d.bonusPercentages), int16_t(0));
    d.capitalTenths = 0;
    d.storyWord = 0;
    d.reduceTaskbarHeight = 0;
    d.option1832 = 0;
    d.option1834 = 1;
    d.option1836 = 1;
    d.option1838 = 100;
    d.startNotesHidden = 0;
    std::fill(std::begin(d.optionWords1844), std::end(d.optionWords1844), int16_t(0));
    std::fill(std::begin(d.optionTable), std::end(d.optionTable), int16_t(0));
    d.skat = kDefaultSkatOptions;
    d.option2590 = 0;
    std::fill(std::begin(d.windowRects), std::end(d.windowRects), Rect{});
    // The screen mode and card options may just have changed, so the old pictures no longer fit.
    // They are not loaded again here; that is left to Validate, ReloadCardPictures or a frame
    // getter that finds its set empty.
    ReleasePictures();
    ResetStatistics();
}

void FillDefaultPlayerName(PreferencesImage& preferences) {
    char* firstName = preferences.playerNames[0];
    if (firstName[0] == '\0')
        GetIndString(firstName, kStrDefaultPlayerName, 0);
}

void Preferences::ResetStatistics() {
    PreferencesImage& d = data;
    std::fill(std::begin(d.threeSeatStatistics), std::end(d.threeSeatStatistics), 0);
    d.gamesSingleTable = d.gamesChampionship = d.gamesOtherKinds = 0;
    std::fill(std::begin(d.placesSingleTable), std::end(d.placesSingleTable), 0);
    std::fill(std::begin(d.placesChampionship), std::end(d.placesChampionship), 0);
    std::fill(std::begin(d.placesOtherKinds), std::end(d.placesOtherKinds), 0);
    std::fill(std::begin(d.furtherStatistics), std::end(d.furtherStatistics), 0);
    d.statisticsLong = 0;
    // A reset also turns this option back on, whatever the user had chosen.
    d.individualStatistics = 1;
}

// Without a service the card set and full-size option stay unchecked, since only the catalogue
// knows what exists; the session kind is checked either way.
void Preferences::Validate() {
    ReleasePictures();
    if (CardPictureServices* cards = gCardPictureServices) {
        if (data.cardSet > cards->CardSetCount())
            data.cardSet = 1;
        // The image counts card sets from 1, the service from 0: card set 1 selects index 0. The
        // selection must come before LoadPictures.
        cards->SelectCardSet(data.cardSet - 1);
        if (data.fullSizeCards && !cards->HasFullSizeCards())
            data.fullSizeCards = 0;
        LoadPictures();
    }
    // League and championship need the server switch or story mode (storyWord 2); with neither,
    // the session falls back to a single table.
    const bool league = data.sessionKind == kSessionLeague || data.sessionKind == kSessionChampionship;
    if (league && data.serverSwitch == 0 && data.storyWord != 2)
        data.sessionKind = kSessionSingleTable;
}

void Preferences::SetScreenMode(int mode, bool force) {
    if (mode != data.screenMode || force)
        ReloadCardPictures();
}

bool Preferences::ReloadCardPictures() {
    // LoadPictures overwrites the handles without giving the old ones back, so they must be
    // released first.
    ReleasePictures();
    return LoadPictures();
}

bool Preferences::IsSmallScreen() const { return data.screenMode == kScreen640x480; }

// Measures the first face, index 1, not the back at 0. It never loads anything, so the frame is
// empty until the pictures have been loaded.
void Preferences::GetCardFrame(Rect* frame) {
    *frame = normal_[1] && gCardPictureServices ? gCardPictureServices->PictureFrame(normal_[1])
                                                 : Rect{};
}

void Preferences::GetSmallCardFrame(Rect* frame) {
    if (small_[0] == nullptr)
        LoadPictures();
    *frame = small_[0] && gCardPictureServices ? gCardPictureServices->PictureFrame(small_[0])
                                                : Rect{};
}

void Preferences::GetTinyCardFrame(Rect* frame) {
    if (fullSize_[0] == nullptr)
        LoadPictures();
    *frame = fullSize_[0] && gCardPictureServices
                 ? gCardPictureServices->PictureFrame(fullSize_[0])
                 : Rect{};
}

// Null means either an index outside 0 to 32 or a picture that is not loaded; callers cannot tell
// the two apart.
PictureHandle Preferences::GetCardPicture(int index) const {
    return index >= 0 && index < kCardPicturesPerSet ? normal_[index] : nullptr;
}

PictureHandle Preferences::GetSmallCardPicture(int index) const {
    return index >= 0 && index < kCardPicturesPerSet ? small_[index] : nullptr;
}

// Answers from fullSize_, which is filled only while data.fullSizeCards is set.
PictureHandle Preferences::GetTinyCardPicture(int index) const {
    return index >= 0 && index < kCardPicturesPerSet ? fullSize_[index] : nullptr;
}

PictureHandle Preferences::GetExtraPicture(int index) const {
    return index >= 0 && index < 3 ? extra_[index] : nullptr;
}

// With sound on, three commands wait for only a part of the basic delay, and 1503 also needs its
// own event group on. The division drops the remainder: speed 10 gives 3 for 1503 and 1604 and 2
// for 1640, and speed 2 gives no wait for any of them.
int Preferences::GetDelayForCommand(int code) const {
    const int speed = data.speed;
    const bool sound = data.soundOn != 0;
    if (code == 1503 && sound && data.soundEventSwitches[4] != 0)
        return speed / 3;
    if (code == 1604 && sound)
        return speed / 3;
    if (code == 1640 && sound)
        return speed / 4;
    return speed;
}

void Preferences::ResetPubMode() {
    data.serverSwitch = 0;
    data.remoteClientSwitch = 0;
    data.pubSwitch = 0;
    // Only a single table and free play survive without the pub; any other value, even an unknown
    // one, becomes a single table.
    if (data.sessionKind != kSessionSingleTable && data.sessionKind != kSessionFreePlay)
        data.sessionKind = kSessionSingleTable;
}

const char* Preferences::PlayerName(int n) const {
    return n >= 0 && n < kPlayerCount ? data.playerNames[n] : "";
}

// A null name is refused as well, and the stored name then stays as it was.
bool Preferences::SetPlayerName(int n, const char* name) {
    if (n < 0 || n >= kPlayerCount || name == nullptr)
        return false;
    CopyCString(data.playerNames[n], kPlayerNameSize, name);
    return true;
}

// Adds the last digit first and carries at most once, since two digits make 18 at most. Adding 25
// to 1000.7: 7 + 5 = 12 leaves 2 and carries 1, then 1001 + 2 gives 1003.2.
void Preferences::AddMoney(int32_t tenths) {
    if (tenths < 0) {
        // INT32_MIN has no positive counterpart in 32 bits, so the amount is taken one tenth short
        // instead of overflowing.
        SubtractMoney(tenths == INT32_MIN ? INT32_MAX : -tenths);
        return;
    }
    int64_t units = data.capitalUnits;
    int tenth = data.capitalTenths + tenths % 10;
    if (tenth > 9) {
        tenth -= 10;
        ++units;
    }
    data.capitalTenths = int16_t(tenth);
    // The sum is made in 64 bits, so it cannot wrap; a capital beyond the field stops at its
    // limit.
    data.capitalUnits = ClampToInt32(units + tenths / 10);
}

// Borrows one unit when the digit falls below 0. The tenths stay positive in debt too: 3 tenths
// taken from 0.0 leave -1 units and 7 tenths, which together mean -0.3.
void Preferences::SubtractMoney(int32_t tenths) {
    if (tenths < 0) {
        AddMoney(tenths == INT32_MIN ? INT32_MAX : -tenths);
        return;
    }
    int64_t units = data.capitalUnits;
    int tenth = data.capitalTenths - tenths % 10;
    if (tenth < 0) {
        tenth += 10;
        --units;
    }
    data.capitalTenths = int16_t(tenth);
    data.capitalUnits = ClampToInt32(units - tenths / 10);
}

namespace {

// Hundredths to tenths, halves away from zero.
int64_t RoundedTenths(int64_t cents) { return cents >= 0 ? (cents + 5) / 10 : -((-cents + 5) / 10); }

}  // namespace

// With 125 hundredths and 13 tenths the two agree, and 125 is the answer. With 0 hundredths and 5
// tenths they differ, so the tenths give 50.
int64_t Preferences::StakeCents() const {
    if (RoundedTenths(data.stakeCents) == data.stakePerPoint)
        return data.stakeCents;
    return int64_t(data.stakePerPoint) * 10;
}

void Preferences::SetStakeCents(int64_t cents) {
    data.stakePerPoint = ClampToInt32(RoundedTenths(cents));
    // For 3000000000 hundredths this field stops at 2147483647, which rounds to 214748365 tenths,
    // not the stored 300000000. StakeCents sees the difference and still answers 3000000000 from
    // the tenths.
    data.stakeCents = ClampToInt32(cents);  // beyond the field, the tenths count
}

// Stops with false at the first missing picture. Those already loaded stay in the arrays, where
// ReleasePictures finds them.
bool Preferences::LoadPictures() {
    CardPictureServices* cards = gCardPictureServices;
    if (cards == nullptr)
        return false;
    // Must come before the groups are chosen, because the forced screen mode decides which ids are
    // loaded.
    if (!cards->HasAllCardSizes()) {
        data.fullSizeCards = 0;
        data.superSmallCards = 0;
        data.screenMode = kScreen640x480;
    }
    cards->RefreshSuitStyle();
    const PictureGroups& groups = IsSmallScreen() ? kGroupsSmallScreen : kGroupsLargeScreen;
    for (int i = 0; i < kCardPicturesPerSet; ++i) {
        small_[i] = cards->LoadPicture(groups.small + i);
        normal_[i] = cards->LoadPicture(groups.normal + i);
        if (data.fullSizeCards) {
            fullSize_[i] = cards->LoadPicture(groups.fullSize + i);
            if (fullSize_[i] == nullptr) {
                // Switching the option off lets a later load succeed without this group; the
                // present one still fails.
                data.fullSizeCards = 0;
                return false;
            }
        }
        if (small_[i] == nullptr || normal_[i] == nullptr)
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        extra_[i] = cards->LoadPicture(groups.extra + i);
        if (extra_[i] == nullptr)
            return false;
    }
    return true;
}

bool Preferences::LoadCardPictures() {
    CardPictureServices* cards = gCardPictureServices;
    if (cards == nullptr || data.superSmallCards)
        return true;
    for (int i = 0; i < kCardPicturesPerSet; ++i) {
        // Fills only the gaps, so pictures already loaded are kept. The ids are those of the small
        // screen's group, whatever the screen mode.
        if (small_[i] == nullptr)
            small_[i] = cards->LoadPicture(1100 + i);
    }
    return true;
}

void Preferences::ReleasePictures() {
    auto release = [](PictureHandle& picture) {
        if (picture && gCardPictureServices)
            gCardPictureServices->ReleasePicture(picture);
        // Cleared even without a service, so a second call does nothing and the getters see the
        // picture as not loaded.
        picture = nullptr;
    };
    for (int i = 0; i < kCardPicturesPerSet; ++i) {
        release(normal_[i]);
        release(small_[i]);
        release(fullSize_[i]);
    }
    for (PictureHandle& picture : extra_)
        release(picture);
}

void Preferences::RepairSkatRules(RepairReport& report) {
    // Everything not set below is 0, so a Skat rule field with another default must be given its
    // value here as well as in SetDefaults.
    PreferencesImage defaults{};
    defaults.skatBidLadder = 36;
    defaults.skatPlayRamsch = 1;
    defaults.skat = kDefaultSkatOptions;
    RepairFields(SkatRuleFields(), data, defaults, report);
    // A Skat style code selects the seat's bidding and play; an unknown one
    // would leave the seat without a card routine.
    if (!IsSkatStyleCode(data.skatLevelOpponent1)) {
        data.skatLevelOpponent1 = 25;
        report.Note("Skat style", 1);
    }
    if (!IsSkatStyleCode(data.skatLevelOpponent2)) {
        data.skatLevelOpponent2 = 24;
        report.Note("Skat style", 2);
    }
    // This field holds a level, not a style code like the two above: the default 26 is tested as
    // code 29. Levels below 6 pass through unchanged, so negative ones are refused first.
    if (data.skatDefaultLevel < 0 || !IsSkatStyleCode(SkatCodeOfHumanLevel(data.skatDefaultLevel))) {
        data.skatDefaultLevel = 26;
        report.Note("Skat style", 0);
    }
}

void Preferences::Repair(RepairReport& report) {
    PreferencesImage& d = data;
    for (int n = 0; n < kPlayerCount; ++n) {
        // No zero within the 256 bytes means that reading the name would run on into the next
        // field; the last byte is given up to end it.
        if (std::memchr(d.playerNames[n], 0, kPlayerNameSize) == nullptr) {
            d.playerNames[n][kPlayerNameSize - 1] = '\0';
            report.Note("player name", n);
        }
    }
    if (d.screenMode < kScreen800x600 || d.screenMode > kScreen1024x768) {
        d.screenMode = DefaultScreenMode(ScreenWidthInPixels());
        report.Note("screen size");
    }
    // Compared one by one, since the kinds are 1, 2, 4 and 8 and a range test would let 3 or 5
    // through.
    if (d.sessionKind != kSessionSingleTable && d.sessionKind != kSessionLeague &&
        d.sessionKind != kSessionFreePlay && d.sessionKind != kSessionChampionship) {
        d.sessionKind = kSessionSingleTable;
        report.Note("session kind");
    }
    // Only the lower limit is known here; the upper one needs the catalogue and is checked in
    // Validate.
    if (d.cardSet < 1) {
        d.cardSet = 1;
        report.Note("card set");
    }
    // A character code chooses one of six voices: codes 1 to 7.
    for (int n = 0; n < kPlayerCount; ++n) {
        if (d.characterCodes[n] < 1 || d.characterCodes[n] > 7) {
            d.characterCodes[n] = kDefaultCharacterCodes[n];
            report.Note("character code", n);
        }
    }
    // Both are waits of the table, taken as ticks: a negative one would wait
    // for ever inside a wait that refuses every command, a long one holds
    // every computer move for minutes.
    if (d.speed < 0 || d.speed > kLongestDelay) {
        d.speed = 10;
        report.Note("speed");
    }
    if (d.putAwayDelay < 0 || d.putAwayDelay > kLongestDelay) {
        d.putAwayDelay = 20;
        report.Note("put-away delay");
    }
    RepairSkatRules(report);
    if (d.leagueParticipants < 4 || d.leagueParticipants > 50) {
        d.leagueParticipants = 9;
        report.Note("league participants");
    }
    // The organizer's games per pairing (1590) and championship game days (1600).
    if (d.option1590 < 1 || d.option1590 > 1000) {
        d.option1590 = 15;
        report.Note("games per pairing");
    }
    if (d.championshipRounds < 1 || d.championshipRounds > 1000) {
        d.championshipRounds = 28;
        report.Note("championship game days");
    }
    // Tenths outside 0 to 9 are carried into the units, so no money is lost.
    if (d.capitalTenths < 0 || d.capitalTenths > 9) {
        int64_t tenths = int64_t(d.capitalUnits) * 10 + d.capitalTenths;
        // Rounds down, also below zero, so that the rest is 0 to 9: 5 units and 23 tenths become 7
        // and 3, while 0 units and -3 tenths become -1 and 7.
        int64_t units = tenths >= 0 ? tenths / 10 : -((-tenths + 9) / 10);
        units = ClampToInt32(units);
        d.capitalUnits = int32_t(units);
        // The clamp matters only when the units were cut to the field's limit: the rest can then
        // exceed 9 and is held at 9.
        d.capitalTenths = int16_t(std::clamp<int64_t>(tenths - units * 10, 0, 9));
        report.Note("capital tenths");
    }
}
