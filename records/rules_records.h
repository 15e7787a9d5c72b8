#pragma once
// The rules and options records of Doppelkopf and Schafkopf: plain fixed-size
// records, stored in the profile and (Doppelkopf) in every game file. A word
// is a signed 16-bit value, a long a signed 32-bit value; a switch is a word,
// 0 off and anything else on.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "records/repair_report.h"

// A seat's follow-timing profile: how fast its player follows, learnt over
// sessions. Times in milliseconds; -1 for not yet known.
struct FollowTimingProfile {
    int16_t reliable;       // the profile has enough samples
    int16_t quickTimes[10]; // forced follows
    int16_t quickLimit;
    int16_t freeTimes[10];  // free follows
    int16_t freeLimit;
};
static_assert(sizeof(FollowTimingProfile) == 46);

inline constexpr int kDokoKeyCount = 17;
inline constexpr int kConventionWordCount = 38;

struct DokoSettings {
    int16_t soundDialogWord;          // 0: the Sound dialog sets it to 1
    int16_t officialRules;            // 2
    int16_t withAnnouncements;        // 4: the next-announcement key works
    int16_t secondHeartTenHigh;       // 6: the second heart ten beats the first
    int16_t cardExchange;             // 8: card exchange (poverty) allowed
    int16_t requiredSolo;             // 10
    int16_t requiredSoloCount;        // 12: per player
    int16_t misplayLoses;             // 14: a revoke loses the game instead of being refused
    int16_t seatStyle[4];             // 16: StyleCode of seats 0 to 3
    int16_t beginnerNotes;            // 24: show rule notes
    int16_t sowAllowed;               // 26
    int16_t superSowAllowed;          // 28
    int16_t throwInRule;              // 30: throw-in allowed
    int16_t throwInKings;             // 32
    int16_t throwInNines;             // 34
    int16_t bockGames;                // 36: bock games on
    int16_t bockGamesPerTrigger;      // 38
    int32_t scoringRuleBits;          // 40: bock triggers, bits 2, 4, 16, 32
    int32_t allowedSolos;             // 44: GameKind bits
    int32_t seriesEndRule;            // 48: 1 never, 4 point target, 8 number of games
    int32_t seriesGames;              // 52: game limit
    int32_t seriesPoints;             // 56: point limit
    int32_t timeLimitMode;            // 60: 1 off, anything else on
    int32_t timeLimitMinutes;         // 64
    int16_t scoresFoxCaught;          // 68: extra point, diamond ace caught
    int16_t scoresFoxLastTrick;       // 70
    int16_t scoresClubJackLastTrick;  // 72
    int16_t scoresClubJackCaught;     // 74
    int16_t scoresFourCounters;       // 76: extra-point option read at the trick end
    int16_t soundOn;                  // 78: option word of the Sound dialog
    uint8_t reserved80[2];            // 80
    int16_t reservationSounds;        // 82: read by the Sound dialog
    char doppelkopfKeys[kDokoKeyCount];  // 84: one character per key, no terminator
    uint8_t reserved101[3];           // 101
    // Statistics kept by the session.
    int32_t gamesPlayed;              // 104
    int32_t gamesWon;                 // 108: by the human
    int32_t solos;                    // 112
    int32_t solosWon;                 // 116: by the human
    int32_t humanSolos;               // 120
    int32_t wonInContra;              // 124
    int32_t wonInRe;                  // 128
    int32_t tricksAsDeclarer;         // 132
    int32_t tricksOtherwise;          // 136
    int32_t pointsAsDeclarer;         // 140
    int32_t pointsOtherwise;          // 144
    int32_t finalsSingleTable;        // 148: finals of session kind 1
    int32_t placesSingleTable[4];     // 152
    int32_t finalsChampionship;       // 168: finals of kind 8
    int32_t placesChampionship[4];    // 172
    int32_t finalsOtherKinds;         // 188
    int32_t placesOtherKinds[4];      // 192
    int32_t moreStatistics[46];       // 208
    int32_t simulatedTricksAsDeclarer;   // 392
    int32_t simulatedTricksOtherwise;    // 396
    int32_t simulatedPointsAsDeclarer;   // 400
    int32_t simulatedPointsOtherwise;    // 404
    int16_t soloistLeads;             // 408: also, after a solo the dealer deals again
    int16_t noPickRule;               // 410: 1 forgets an exchange nobody takes up
    int16_t maxExchangeTrumps;        // 412: most trumps to offer an exchange, cards handed over
    int16_t throwInPenalty;           // 414
    int16_t withoutNines;             // 416: 40 cards
    int16_t superSowCard;             // 418: a CardCode, 3 the diamond nine
    int16_t heartsTrickRule;          // 420
    int16_t throwInCombination;       // 422: 1 kings and nines, anything else either
    FollowTimingProfile followTiming[4];  // 424: seat 0 first
    int32_t humanValueSum;            // 608: sum of the human's game values
    int16_t conventions[kConventionWordCount];  // 612: agreed and reliability words
    int16_t waitTime;                 // 688: tenths of a second before hesitation counts
    int16_t reserved690[211];         // 690

    static void SetDefaults(DokoSettings& record);
    static void SetDefaultKeys(char* destination);  // the 17 characters, no terminator
    static void ResetFollowTimingProfiles(DokoSettings& record);
    // Puts every field of a loaded record that lies outside its range back
    // to its default: a bit mask loses only the bits no rule knows, a
    // statistics counter below 0 starts again from 0. The keys and the
    // reserved bytes take any value; a sound record stays byte for byte.
    static void Repair(DokoSettings& record, RepairReport& report);
    // Copies the rules a deal is played by: its deck, trump order, sows,
    // reservations, extra points, bock games and the revoke rule. The series
    // limits, styles, keys, sounds, conventions and statistics are not among them.
    static void CopyDealRules(const DokoSettings& from, DokoSettings& to);
};
static_assert(sizeof(DokoSettings) == 1112);
// The super-sow card is a diamond below the ace, whose CardCode (suit 0 * 8 +
// rank 7 + 1) this is; the engine checks it against its card codes.
inline constexpr int kSuperSowCardLimit = 8;
static_assert(std::is_trivially_copyable_v<DokoSettings>);
static_assert(offsetof(DokoSettings, seatStyle) == 16);
static_assert(offsetof(DokoSettings, scoringRuleBits) == 40);
static_assert(offsetof(DokoSettings, scoresFoxCaught) == 68);
static_assert(offsetof(DokoSettings, reservationSounds) == 82);
static_assert(offsetof(DokoSettings, doppelkopfKeys) == 84);
static_assert(offsetof(DokoSettings, gamesPlayed) == 104);
static_assert(offsetof(DokoSettings, finalsSingleTable) == 148);
static_assert(offsetof(DokoSettings, finalsChampionship) == 168);
static_assert(offsetof(DokoSettings, finalsOtherKinds) == 188);
static_assert(offsetof(DokoSettings, placesOtherKinds) == 192);
static_assert(offsetof(DokoSettings, simulatedTricksAsDeclarer) == 392);
static_assert(offsetof(DokoSettings, soloistLeads) == 408);
static_assert(offsetof(DokoSettings, superSowCard) == 418);
static_assert(offsetof(DokoSettings, throwInCombination) == 422);
static_assert(offsetof(DokoSettings, followTiming) == 424);
static_assert(offsetof(DokoSettings, humanValueSum) == 608);
static_assert(offsetof(DokoSettings, conventions) == 612);
static_assert(offsetof(DokoSettings, waitTime) == 688);
static_assert(offsetof(DokoSettings, reserved690) == 690);

// A field of the Doppelkopf rules record that holds one value, by the name
// the code gives it, with the values it may take. The one account of those
// ranges: the repair of a loaded record walks it, and so does whoever sets a
// rule by its name.
struct RuleField {
    enum class Values : uint8_t {
        Switch,  // 0 off, 1 on: the dialogs write nothing else
        Span,    // low to high
        OneOf,   // one of choices
        Bits,    // any set of the bits in known (a repair keeps the known ones)
        OneIsOff,  // 1 off, any other value on: every value is one
    };
    const char* name;   // the member's name, "cardExchange"
    uint16_t offset;
    uint8_t width;      // 2 for a word, 4 for a long
    const char* label;  // as a repair report names it, "card exchange"
    Values values;
    int32_t low = 0, high = 0;      // Span
    int32_t choices[3] = {};        // OneOf; the unused places repeat the last
    int32_t known = 0;              // Bits

    // Its value in a record of the kind the field belongs to.
    template <class Record>
    int32_t Read(const Record& record) const {
        return ReadAt(reinterpret_cast<const uint8_t*>(&record));
    }
    template <class Record>
    void Write(Record& record, int32_t value) const {
        WriteAt(reinterpret_cast<uint8_t*>(&record), value);
    }
    bool Accepts(int64_t value) const;
    std::string Describe() const;  // the values it takes, for a message: "0 or 1"

private:
    int32_t ReadAt(const uint8_t* record) const;
    void WriteAt(uint8_t* record, int32_t value) const;
};
using DokoRuleField = RuleField;

// Every field of the table outside its values back to the default (a bit
// mask keeps the bits some rule knows), each named in the report.
template <class Record>
void RepairFields(std::span<const RuleField> fields, Record& r, const Record& defaults, RepairReport& report) {
    for (const RuleField& field : fields) {
        const int32_t value = field.Read(r);
        if (field.Accepts(value))
            continue;
        field.Write(r, field.values == RuleField::Values::Bits ? value & field.known : field.Read(defaults));
        report.Note(field.label);
    }
}

std::span<const DokoRuleField> DokoRuleFields();
const DokoRuleField* FindDokoRuleField(std::string_view name);  // null for no such field

// The Skat game's rules, fields of the preferences image (offsets into it).
std::span<const DokoRuleField> SkatRuleFields();
const DokoRuleField* FindSkatRuleField(std::string_view name);  // null for no such field
// The Skat style codes: 0 (the human's level), 1, the adaptive 6 and 7, and
// four levels in each of five families (9-12, 14-17, 19-22, 24-27, 29-32).
bool IsSkatStyleCode(int code);

// Byte offset of a convention word (612 to 686) as an index into conventions.
constexpr int ConventionIndex(int offset) { return (offset - 612) / 2; }

inline constexpr int kSchafKeyBytes = 20;
inline constexpr int kCurrencyNameSize = 256;

// The tariffs of the Schafkopf record, by index into its tariff words.
enum SchafTariff : int {
    kTariffCalledGame = 0,
    kTariffCalledSchneider = 1,
    kTariffCalledSchwarz = 2,
    kTariffSolo = 3,
    kTariffSoloSchneider = 4,
    kTariffSoloSchwarz = 5,
    kTariffBeg = 6,
    kTariffSie = 7,
    kTariffLaufende = 8,
    kTariffRamsch = 9,
    kTariffJungfrau = 10,
};

// Rule variants of Schafkopf: who plays with whom.
inline constexpr int kSchafDirectGame = 0;   // the club queen's holder and the seat across play at once
inline constexpr int kSchafPartnerCards = 1; // the holders of two fixed cards are partners
inline constexpr int kSchafCalledAce = 2;    // the declarer calls an ace; its holder is the partner
// The trump suit of the called game a variant starts with: hearts when an ace
// is called, diamonds otherwise.
constexpr int16_t SchafDefaultTrumpSuit(int variant) { return variant == kSchafCalledAce ? 1 : 0; }

// What a deal nobody plays comes to.
inline constexpr int kAllPassNewDeal = 0;
inline constexpr int kAllPassClubQueenPlays = 1;
inline constexpr int kAllPassRamsch = 2;
inline constexpr int kAllPassLeaster = 3;

// The Schafkopf record. The rules its game reads sit partly in option words
// that earlier versions already kept with these defaults (the bock games at
// 62 and 64, the allowed games at 68, the Laufende minima and the partner
// cards from 692, named by the indices below) and partly in words taken from
// the reserved space at 714; a record written before those were read holds 0
// there, a value each of them takes.
inline constexpr int kSchafMisplayLoses = 8;          // options24: 40, a card against the rules loses
inline constexpr int kSchafBeginnerNotes = 4;         // options50: 58
inline constexpr int kSchafBockGamesPerTrigger = 6;   // options50: 62
inline constexpr int kSchafLaufendeMinimumCalled = 0; // options692: 692, the fewest that count in a called game
inline constexpr int kSchafLaufendeMinimumSolo = 1;   // options692: 694, and in a solo
inline constexpr int kSchafPartnerCard1 = 4;          // options692: 700, a CardCode
inline constexpr int kSchafPartnerCard2 = 5;          // options692: 702
inline constexpr int kSchafPartnerCardsRound = 6;     // options692: 704, the partner cards' calling round
inline constexpr int kSchafPartnerCardHolderAlone = 7;  // options692: 706, both cards' holder plays alone

struct SchafSettings {
    int16_t option0;                    // 0
    char schafkopfKeys[kSchafKeyBytes]; // 2: one character per key
    int16_t tariffMode;                 // 22: 1 with the English texts, else 2
    int16_t options24[9];               // 24 to 40
    int16_t seatStyle[4];               // 42
    int16_t options50[7];               // 50 to 62
    int32_t bockTriggers;               // 64: 2 Schwarz, 4 a lost solo, 8 a won Contra, 16 both parties announced
    int32_t allowedGames;               // 68: GameKind bits of the solos a seat may declare
    int32_t seriesEndRule;              // 72
    int32_t seriesGames;                // 76
    int32_t seriesPoints;               // 80
    int32_t timeLimitMode;              // 84: 1 off
    int32_t timeLimitMinutes;           // 88
    uint8_t reserved92[10];             // 92
    char currencyName[kCurrencyNameSize];  // 102: zero-terminated
    int16_t tariffs[11];                // 358: by SchafTariff
    int32_t shotTheMoonTariff;          // 380: one seat took every trick
    int32_t statistics[77];             // 384
    int16_t options692[11];             // 692 to 712
    int16_t ruleVariant;                // 714: kSchafDirectGame, kSchafPartnerCards or kSchafCalledAce
    int16_t allPassRule;                // 716: kAllPassNewDeal .. kAllPassLeaster
    int16_t normalTrumpSuit;            // 718: the suit of the called game, 0 to 3
    int16_t laufendeCounted;            // 720
    int16_t contraRule;                 // 722: Contra and Re may be said
    int16_t supraRule;                  // 724: Supra and Resupra may be said
    int16_t potRule;                    // 726
    int16_t anySuitRule;                // 728: any suit but the trump suit may be called
    int16_t blankCallRule;              // 730: a suit may be called without a card of it
    int16_t freeCalledSuit;             // 732: the called suit carries no obligations
    int16_t noLeadOfCalledSuit;         // 734: the declarer may not lead the called suit first
    int16_t foxCaughtRule;              // 736: catching the other party's trump ace scores
    int16_t toutRule;                   // 738: a sure solo is played as tout
    int16_t dealerStays;                // 740: the declarer leads; after a solo the dealer deals again
    int16_t requiredSolo;               // 742
    int16_t requiredSoloCount;          // 744: per player
    int16_t reserved746[83];            // 746

    static void SetDefaults(SchafSettings& record, bool englishEdition);
    // Puts every field of a loaded record that lies outside its range back
    // to its default, as the Doppelkopf record's repair does.
    static void Repair(SchafSettings& record, bool englishEdition, RepairReport& report);
};
static_assert(sizeof(SchafSettings) == 912);
static_assert(std::is_trivially_copyable_v<SchafSettings>);
static_assert(offsetof(SchafSettings, tariffMode) == 22);
static_assert(offsetof(SchafSettings, seatStyle) == 42);
static_assert(offsetof(SchafSettings, bockTriggers) == 64);
static_assert(offsetof(SchafSettings, allowedGames) == 68);
static_assert(offsetof(SchafSettings, seriesEndRule) == 72);
static_assert(offsetof(SchafSettings, currencyName) == 102);
static_assert(offsetof(SchafSettings, tariffs) == 358);
static_assert(offsetof(SchafSettings, shotTheMoonTariff) == 380);
static_assert(offsetof(SchafSettings, statistics) == 384);
static_assert(offsetof(SchafSettings, options692) == 692);
static_assert(offsetof(SchafSettings, ruleVariant) == 714);
static_assert(offsetof(SchafSettings, requiredSoloCount) == 744);
static_assert(offsetof(SchafSettings, reserved746) == 746);

// The fields of the Schafkopf record that hold one rule each, as
// DokoRuleFields gives those of the Doppelkopf record.
std::span<const RuleField> SchafRuleFields();
const RuleField* FindSchafRuleField(std::string_view name);  // null for no such field

// The live records, allocated once at start-up and kept for the whole run.
extern DokoSettings* gDokoSettings;
extern SchafSettings* gSchafSettings;

bool NewGameSettings(bool englishEdition);  // false when memory ran out
bool NewDokoSettings();
bool NewSchafSettings(bool englishEdition);

// The empty hook run with the game kind when the table window opens.
void NoteGameKind(int kind);

bool IsValidStyleCode(int code);  // 1 to 29 without the multiples of 5
