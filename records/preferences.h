#pragma once
// The preferences: the player, the money and the program's presentation,
// kept across games. The first 3532 bytes (the image) are stored in the
// profile and at the end of every game file; the card pictures after them are
// loaded at run time.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "records/repair_report.h"
#include "toolbox/root_object.h"
#include "toolbox/types.h"

inline constexpr int kPlayerCount = 6;
inline constexpr int kPlayerNameSize = 256;
inline constexpr int kWindowRectSlots = 40;

// Session kinds of the pub.
inline constexpr int16_t kSessionSingleTable = 1;
inline constexpr int16_t kSessionLeague = 2;
inline constexpr int16_t kSessionFreePlay = 4;
inline constexpr int16_t kSessionChampionship = 8;

// The longest playing and put-away delay, tenths of a second: ten seconds,
// as the conventions' pause; a longer one held every computer move for minutes.
inline constexpr int16_t kLongestDelay = 100;

// Screen-size modes.
inline constexpr int16_t kScreen800x600 = 0;
inline constexpr int16_t kScreen640x480 = 1;
inline constexpr int16_t kScreen1024x768 = 2;

// The Skat game's house rules, in words the option table left unused.
struct SkatOptions {
    int16_t grandBase24 = 1;       // 2558: a grand counts 24, else 20
    int16_t schneiderAt91 = 0;     // 2560: Schneider takes 91 points, not 90
    int16_t lostHandDouble = 1;    // 2562: a lost hand game counts double, else single
    int16_t ramschByPoints = 0;    // 2564: Ramsch counts the seats with points, not with tricks
    int16_t ramschChargeAll = 0;   // 2566: Ramsch charges every seat its points
    int16_t bockRules = 0;         // 2568: the events that start a bock round (bits)
    int16_t bockGames = 3;         // 2570: games of a bock round
    int16_t contra = 1;            // 2572: computer defenders may announce Contra
    int16_t contraWithoutBid = 0;  // 2574: ... also when they did not bid
    int16_t biddingOption = 0;     // 2576: bolder bidding, fewer redeals
    int16_t listPoints = 1;        // 2578: stakes settle the won and lost bonus too
    int16_t handOrder = 75;        // 2580: kSkatOrder... bits, kSkatOrderDefault
    int16_t soloistNote = 1;       // 2582: the organizer's word on who declares is told by a note, else a beep
    int16_t reserved[3] = {};      // 2584
};
static_assert(sizeof(SkatOptions) == 32);

// Bits of SkatOptions::handOrder: the Skat hand order's choices that no
// dialog sets. The Screen View's own choices (card sorting, clubs first,
// sorting left, diamonds left) are words of their own in the image; the bits
// 1, 16, 32 and 64 are not read, and the default keeps 1 and 64 set as
// profiles store them.
inline constexpr int kSkatOrderSortHands = 2;        // hands are arranged at all
inline constexpr int kSkatOrderJacksInSuits = 4;     // jacks stay in their suits
inline constexpr int kSkatOrderTrumpNotMoved = 8;    // the trump suit keeps its place
inline constexpr int kSkatOrderDefault = 1 | kSkatOrderSortHands | kSkatOrderTrumpNotMoved | 64;

inline constexpr SkatOptions kDefaultSkatOptions{};
static_assert(kDefaultSkatOptions.handOrder == kSkatOrderDefault);

// The Skat style code of the human's stored level: 0 to 5 stand for
// themselves, higher levels for the families' codes.
constexpr int SkatCodeOfHumanLevel(int level) { return level < 6 ? level : level + 3; }

struct PreferencesImage {
    int32_t imageTag;                              // 0: 107
    char playerNames[kPlayerCount][kPlayerNameSize];  // 4: name 0 is the human
    char threeSeatKeys[14];                        // 1540: 13 key characters, then 0
    int16_t screenMode;                            // 1554
    int16_t sessionKind;                           // 1556: 1, 2, 4 or 8
    int16_t option1558;
    int16_t skatPlayOnAllPassed;                   // 1560: a deal all pass is played on at an organizer's table
    int16_t option1562;
    int32_t skatPlayRamsch;                        // 1564: Skat: a deal all pass is played as Ramsch
    int32_t option1568;
    int32_t skatLevelOpponent1;                    // 1572
    int32_t skatLevelOpponent2;                    // 1576
    int32_t reserved1580;
    int16_t skatDefaultLevel;                      // 1584: for a seat whose style is 0
    int16_t option1586;
    int16_t leagueParticipants;                    // 1588
    int16_t option1590;
    int16_t option1592;
    int16_t skatMisplayLoses;                      // 1594: a card that does not follow loses the Skat game
    int32_t skatPerformanceRating;                 // 1596: Skat series ranked by list points
    int32_t championshipRounds;                    // 1600
    int16_t option1604;
    int16_t option1606;
    int32_t skatSeriesEndRule;                     // 1608: 1 never, 2 lower limit, 4 target, 8 games
    int32_t seriesLowerLimit;                      // 1612
    int32_t seriesGameLimit;                       // 1616
    int32_t seriesPointTarget;                     // 1620
    int32_t option1624;
    int16_t option1628;
    int16_t cardSet;                               // 1630: counted from 1
    int16_t superSmallCards;                       // 1632
    int16_t fullSizeCards;                         // 1634
    int16_t reversedHandOrder;                     // 1636
    int16_t option1638;
    int16_t option1640;
    int16_t diamondsLeft;                          // 1642: a hand's diamonds on the left (Screen View)
    int16_t option1644;
    int16_t option1646;
    int16_t serverSwitch;                          // 1648: this program runs the organizer
    int16_t remoteClientSwitch;                    // 1650: always 0 here
    int16_t pubSwitch;                             // 1652
    int16_t autosaveMinutes;                       // 1654
    int32_t soundOn;                               // 1656
    int16_t soundEventSwitches[18];                // 1660: one per group of sound events
    int16_t animationsOn;                          // 1696
    int16_t individualStatistics;                  // 1698
    int16_t option1700;
    int16_t cardSorting;                           // 1702: the human's Skat hand is arranged (Screen View)
    int16_t roomView;                              // 1704: off shows the plain table
    int16_t speed;                                 // 1706: basic wait, tenths of a second
    int16_t autoPutAway;                           // 1708: a complete trick is put away after the delay
    int16_t putAwayDelay;                          // 1710: tenths of a second
    int32_t sortOption;                            // 1712: low byte: the suits in their order, clubs first
    int32_t characterCodes[kPlayerCount];          // 1716: voice of each player
    int32_t styleMask;                             // 1740
    int32_t styleMask2;                            // 1744
    int16_t option1748[4];                         // 1748 to 1754
    int32_t stakeCents;                            // 1756: the stake per point in hundredths
    int32_t reserved1760[3];
    int32_t statisticsLong;                        // 1772
    int16_t skatBidLadder;                         // 1776: 24, 30 or 36
    int16_t option1778[3];
    int16_t singleClickPlay;                       // 1784: a single click plays a card
    int16_t option1786;
    int32_t capitalUnits;                          // 1788: whole money units
    int16_t liquidReserve;                         // 1792: ml
    int16_t foodReserve;                           // 1794: kcal
    int16_t roomPictureSwitch;                     // 1796: never set
    int16_t dailyLiquid;                           // 1798: ml
    int16_t dailyFood;                             // 1800: kcal
    int16_t animationExclusions;                   // 1802: bit 0 shuffle, bit 1 cards playing
    int32_t stakePerPoint;                         // 1804: the stake in tenths, rounded
    int16_t myLife;                                // 1808: "my Life (+ 500 %)"
    int16_t tableStateWord;                        // 1810: bonus flags, bits 0 to 6
    int16_t bonusPercentages[7];                   // 1812
    int16_t capitalTenths;                         // 1826: 0 to 9
    int16_t storyWord;                             // 1828: story mode when 2
    int16_t reduceTaskbarHeight;                   // 1830
    int16_t option1832;
    int16_t option1834;
    int16_t option1836;
    int16_t option1838;
    int16_t startNotesHidden;                      // 1840
    uint8_t reserved1842[2];
    int16_t optionWords1844[9];  // 1844; [7] (1858) update notes postponed, [8] (1860) games scored
    int16_t optionTable[348];                      // 1862
    SkatOptions skat;                              // 2558
    int16_t option2590;
    int32_t threeSeatStatistics[10];               // 2592
    int32_t gamesSingleTable;                      // 2632
    int32_t placesSingleTable[3];                  // 2636
    int32_t gamesChampionship;                     // 2648
    int32_t placesChampionship[3];                 // 2652
    int32_t gamesOtherKinds;                       // 2664
    int32_t placesOtherKinds[50];                  // 2668: then further statistics
    int32_t furtherStatistics[6];                  // 2868
    Rect windowRects[kWindowRectSlots];            // 2892: one per window slot
};
static_assert(sizeof(PreferencesImage) == 3532);
static_assert(std::is_trivially_copyable_v<PreferencesImage>);
static_assert(offsetof(PreferencesImage, playerNames) == 4);
static_assert(offsetof(PreferencesImage, threeSeatKeys) == 1540);
static_assert(offsetof(PreferencesImage, screenMode) == 1554);
static_assert(offsetof(PreferencesImage, sessionKind) == 1556);
static_assert(offsetof(PreferencesImage, skatLevelOpponent1) == 1572);
static_assert(offsetof(PreferencesImage, skatDefaultLevel) == 1584);
static_assert(offsetof(PreferencesImage, leagueParticipants) == 1588);
static_assert(offsetof(PreferencesImage, championshipRounds) == 1600);
static_assert(offsetof(PreferencesImage, skatSeriesEndRule) == 1608);
static_assert(offsetof(PreferencesImage, seriesPointTarget) == 1620);
static_assert(offsetof(PreferencesImage, cardSet) == 1630);
static_assert(offsetof(PreferencesImage, serverSwitch) == 1648);
static_assert(offsetof(PreferencesImage, autosaveMinutes) == 1654);
static_assert(offsetof(PreferencesImage, soundOn) == 1656);
static_assert(offsetof(PreferencesImage, soundEventSwitches) == 1660);
static_assert(offsetof(PreferencesImage, animationsOn) == 1696);
static_assert(offsetof(PreferencesImage, speed) == 1706);
static_assert(offsetof(PreferencesImage, sortOption) == 1712);
static_assert(offsetof(PreferencesImage, characterCodes) == 1716);
static_assert(offsetof(PreferencesImage, styleMask) == 1740);
static_assert(offsetof(PreferencesImage, stakeCents) == 1756);
static_assert(offsetof(PreferencesImage, statisticsLong) == 1772);
static_assert(offsetof(PreferencesImage, skatBidLadder) == 1776);
static_assert(offsetof(PreferencesImage, capitalUnits) == 1788);
static_assert(offsetof(PreferencesImage, animationExclusions) == 1802);
static_assert(offsetof(PreferencesImage, stakePerPoint) == 1804);
static_assert(offsetof(PreferencesImage, tableStateWord) == 1810);
static_assert(offsetof(PreferencesImage, bonusPercentages) == 1812);
static_assert(offsetof(PreferencesImage, capitalTenths) == 1826);
static_assert(offsetof(PreferencesImage, storyWord) == 1828);
static_assert(offsetof(PreferencesImage, startNotesHidden) == 1840);
static_assert(offsetof(PreferencesImage, optionWords1844) == 1844);
static_assert(offsetof(PreferencesImage, optionTable) == 1862);
static_assert(offsetof(PreferencesImage, skat) == 2558);
static_assert(offsetof(PreferencesImage, option2590) == 2590);
static_assert(offsetof(PreferencesImage, threeSeatStatistics) == 2592);
static_assert(offsetof(PreferencesImage, gamesSingleTable) == 2632);
static_assert(offsetof(PreferencesImage, gamesChampionship) == 2648);
static_assert(offsetof(PreferencesImage, gamesOtherKinds) == 2664);
static_assert(offsetof(PreferencesImage, placesOtherKinds) == 2668);
static_assert(offsetof(PreferencesImage, furtherStatistics) == 2868);
static_assert(offsetof(PreferencesImage, windowRects) == 2892);
static_assert(offsetof(PreferencesImage, reversedHandOrder) == 1636);
static_assert(offsetof(PreferencesImage, diamondsLeft) == 1642);
static_assert(offsetof(PreferencesImage, cardSorting) == 1702);

// Two of the Screen View's hand-order choices are read by their low byte, as
// the dialog shows them.
inline bool CardSortingOn(const PreferencesImage& p) { return (p.cardSorting & 0xFF) != 0; }
inline bool SuitOrderClubsFirst(const PreferencesImage& p) { return (p.sortOption & 0xFF) != 0; }

// What the preferences need of the card-set catalogue and the picture
// resources; the Windows program supplies them, the native build has none.
class CardPictureServices {
public:
    virtual ~CardPictureServices() = default;
    virtual int CardSetCount() = 0;
    virtual void SelectCardSet(int index) = 0;  // 0-based
    virtual bool HasFullSizeCards() = 0;
    virtual bool HasAllCardSizes() = 0;
    virtual void RefreshSuitStyle() = 0;
    virtual PictureHandle LoadPicture(int id) = 0;  // null when missing
    virtual void ReleasePicture(PictureHandle picture) = 0;
    virtual Rect PictureFrame(PictureHandle picture) = 0;  // (0, 0, width, height)
};

CardPictureServices* SetCardPictureServices(CardPictureServices* services);  // answers the old
CardPictureServices* CurrentCardPictureServices();                          // may be null

inline constexpr int kCardPicturesPerSet = 33;  // the back, then 32 faces

inline constexpr int kStrDefaultPlayerName = 5107;  // "Player"

// The user's own name, when the preferences (from the profile or a game file)
// carry none, becomes the default player name.
void FillDefaultPlayerName(PreferencesImage& preferences);

class Preferences : public RootObject {
public:
    Preferences() = default;
    ~Preferences() override;  // releases the card pictures
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    virtual void SetDefaults();
    virtual void ResetStatistics();
    virtual void Validate();
    virtual void SetScreenMode(int mode, bool force);
    virtual bool ReloadCardPictures();
    virtual bool IsSmallScreen() const;
    virtual void GetCardFrame(Rect* frame);
    virtual void GetSmallCardFrame(Rect* frame);
    virtual void GetTinyCardFrame(Rect* frame);
    virtual PictureHandle GetCardPicture(int index) const;
    virtual PictureHandle GetSmallCardPicture(int index) const;
    virtual PictureHandle GetTinyCardPicture(int index) const;
    virtual int GetDelayForCommand(int code) const;
    virtual void ResetPubMode();

    // Player names 0 (the human) to 5; an index outside that range reads as
    // an empty name and is never written; a longer name is cut at 255.
    const char* PlayerName(int n) const;
    bool SetPlayerName(int n, const char* name);

    // Money is whole units plus tenths (0 to 9); amounts are in tenths.
    void AddMoney(int32_t tenths);
    void SubtractMoney(int32_t tenths);
    // The stake per point (or of the series) in hundredths. It is kept twice:
    // in hundredths, and rounded to tenths where older versions keep it. The
    // hundredths count where both agree; a record of an older version holds
    // the tenths alone.
    int64_t StakeCents() const;
    void SetStakeCents(int64_t cents);
    static void SetDefaultKeys(char* destination);  // the 13 key characters
    void EnableGameMenuItems() {}  // nothing to enable on this platform

    // The small set alone, for the deal grid; always true.
    bool LoadCardPictures();
    PictureHandle GetExtraPicture(int index) const;  // 0 to 2

    // Puts fields that index tables or bound buffers back to their defaults.
    void Repair(RepairReport& report);

    PreferencesImage data{};

private:
    void RepairSkatRules(RepairReport& report);
    bool LoadPictures();
    void ReleasePictures();

    PictureHandle normal_[kCardPicturesPerSet] = {};
    PictureHandle small_[kCardPicturesPerSet] = {};
    PictureHandle fullSize_[kCardPicturesPerSet] = {};
    PictureHandle extra_[3] = {};
};

// The program's preferences object, made at start-up and kept for the whole run.
extern Preferences* gPreferences;

// 1 for screens under 650 pixels wide, 0 under 842, else 2.
int16_t DefaultScreenMode(int screenWidth);

