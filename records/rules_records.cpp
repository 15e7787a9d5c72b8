/*
 * Sets the default values of the Doppelkopf and Schafkopf settings records, puts out-of-range
 * values back to those defaults, and describes rule fields, those of Skat included, in tables. A
 * table row gives a field's name, offset, width and kind of values, so that code can find it by
 * name, read, write, check and describe it without knowing the record's type. The two Repair
 * methods build a fresh set of defaults, run the table over the record and check by hand what the
 * rows do not cover, such as seat styles and counters. The New functions allocate the global
 * records and fill them at once.
 */
#include "records/rules_records.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "records/preferences.h"
#include "toolbox/handles.h"
#include "toolbox/string_lists.h"
#include "toolbox/text.h"

// Both are null until NewGameSettings, or the function for the single game, has run; a failed
// allocation leaves the pointer concerned null.
DokoSettings* gDokoSettings = nullptr;
SchafSettings* gSchafSettings = nullptr;

namespace {

// Position 13 (Clubs) has a key of its own: "r", as the keyboard dialog's
// "&Default" gives it, so that no key stands for two suits in the game box.
constexpr char kDokoDefaultKeys[] = "4682vgjnfwkhprn-+";
// The array holds 17 characters and a closing zero. The zero is taken off before the comparison
// because SetDefaultKeys copies kDokoKeyCount characters and no terminator.
static_assert(sizeof kDokoDefaultKeys - 1 == kDokoKeyCount);

// One style for each seat, 0 to 3. Each has to pass IsValidStyleCode, or Repair would put back a
// value that it rejects itself.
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

// Both strings hold 17 keys, a count that SchafSettings::SetDefaults writes as a plain number; a
// string of another length needs that number changed with it.
constexpr char kSchafKeysEnglish[] = "4682yrynrcdhscn-+";
constexpr char kSchafKeysGerman[] = "4682sgjnfwkhprn-+";
// These are tariffs 0 to 10. The twelfth is a field of its own, shotTheMoonTariff, which is why
// the rule table labels it "tariff 11".
constexpr int16_t kSchafTariffs[11] = {10, 10, 10, 50, 10, 10, 30, 50, 10, 20, 40};

// The GameKind bits of the allowed games: the normal game, the solos and the marriage.
constexpr int32_t kKnownGameKinds = 0x3FFF;
// The Schafkopf counters, 384 to 687; the signed sum of the scores follows.
constexpr size_t kSchafCounterBytes = 688 - 384;

// The agreed words of the conventions, as indices from 612; the others are
// reliability words.
constexpr int kAgreedWords[] = {0, 2, 3, 5, 7, 9, 11, 13, 17, 19, 22, 25, 28, 30, 32, 34, 36};
// Index 3, at offset 618, is an agreed word and may be 0 or 1; index 4, at offset 620, is a
// reliability word and may go up to 5. An index that is not in the list counts as reliability.
bool IsAgreedWord(int index) {
    return std::find(std::begin(kAgreedWords), std::end(kAgreedWords), index) != std::end(kAgreedWords);
}

// -1 passes because it stands for an unknown time; -2 and below do not.
bool IsTime(int16_t milliseconds) { return milliseconds >= -1; }

// Puts a field of a loaded record that lies outside its range back to its
// default and names it in the report; a field in range stays as it is.
template <class Record>
struct FieldRepair {
    // The three references are borrowed, so this helper must not outlive the record, the defaults
    // and the report that Repair hands it.
    Record& record;
    const Record& defaults;
    RepairReport& report;

    // The pointer to member picks the same field out of the record and the defaults, so the value
    // put back cannot come from another field. The caller works out the check beforehand; a valid
    // field leaves no trace in the report.
    template <class T>
    void Put(T Record::*field, bool valid, const char* name) {
        if (valid)
            return;
        record.*field = defaults.*field;
        report.Note(name);
    }
    template <class T>
    void Range(T Record::*field, int64_t low, int64_t high, const char* name) {
        Put(field, record.*field >= low && record.*field <= high, name);
    }
    // Suits a field whose permitted values have gaps, where a lowest and a highest value would let
    // the numbers between them through.
    template <class T>
    void OneOf(T Record::*field, std::initializer_list<int> values, const char* name) {
        Put(field, std::find(values.begin(), values.end(), record.*field) != values.end(), name);
    }
    // The 32-bit counters from one offset to another: one below 0 starts
    // again from 0.
    void Counters(size_t from, size_t to, const char* name) {
        // The block is walked as bytes because it runs across several members, single counters and
        // arrays alike, that no one member pointer could cover.
        auto* bytes = reinterpret_cast<uint8_t*>(&record);
        bool sound = true;
        // The end offset is exclusive and the step is four bytes, so the stretch must consist of
        // 32-bit counters alone. A 16-bit word placed inside it would be read as half of a counter
        // and might be cleared.
        for (size_t at = from; at < to; at += sizeof(int32_t)) {
            int32_t counter;
            std::memcpy(&counter, bytes + at, sizeof counter);
            if (counter < 0) {
                std::memset(bytes + at, 0, sizeof counter);
                // The flag gathers the whole stretch into one note, however many counters were
                // cleared; the sound counters keep their values.
                sound = false;
            }
        }
        if (!sound)
            report.Note(name);
    }
};

// The fields of the Doppelkopf record that hold one value each, in record
// order. The switches are what the dialogs write. The Settings dialog takes up
// to 6 kings or nines; the exchange hands over this many cards into a
// four-card field; the Conventions dialog takes a wait of 0 to 100 tenths. The
// series' games are counted in a 16-bit word; a limit of 0 or below would end
// a series at once. The super-sow card is a diamond below the ace, a trump
// wherever a sow can be announced: a card of another suit could be announced
// as the super sow while the seat plays some other card, and rank nowhere.
#define RULE_FIELD(member) \
    .name = #member, .offset = offsetof(DokoSettings, member), .width = sizeof(DokoSettings::member)
using enum DokoRuleField::Values;
// The name is the member's own spelling, so renaming a member also changes the name that
// FindDokoRuleField answers to. A member must be two or four bytes wide, the widths ReadAt and
// WriteAt handle. The permitted values of a row have to include the field's default from
// SetDefaults, as 0 to 6 includes the 5 kings, because that default is what replaces a rejected
// value.
constexpr DokoRuleField kDokoRuleFields[] = {
    {RULE_FIELD(soundDialogWord), .label = "sound option", .values = Switch},
    {RULE_FIELD(officialRules), .label = "official rules", .values = Switch},
    {RULE_FIELD(withAnnouncements), .label = "announcements", .values = Switch},
    {RULE_FIELD(secondHeartTenHigh), .label = "second heart ten", .values = Switch},
    {RULE_FIELD(cardExchange), .label = "card exchange", .values = Switch},
    {RULE_FIELD(requiredSolo), .label = "required solos", .values = Switch},
    {RULE_FIELD(requiredSoloCount), .label = "required solos per player", .values = Span, .low = 0, .high = INT16_MAX},
    {RULE_FIELD(misplayLoses), .label = "misplay rule", .values = Switch},
    {RULE_FIELD(beginnerNotes), .label = "rule notes", .values = Switch},
    {RULE_FIELD(sowAllowed), .label = "sow", .values = Switch},
    {RULE_FIELD(superSowAllowed), .label = "super sow", .values = Switch},
    {RULE_FIELD(throwInRule), .label = "throw-in", .values = Switch},
    {RULE_FIELD(throwInKings), .label = "throw-in kings", .values = Span, .low = 0, .high = 6},
    {RULE_FIELD(throwInNines), .label = "throw-in nines", .values = Span, .low = 0, .high = 6},
    {RULE_FIELD(bockGames), .label = "bock games", .values = Switch},
    {RULE_FIELD(bockGamesPerTrigger), .label = "bock games per trigger", .values = Span, .low = 0, .high = INT16_MAX},
    {RULE_FIELD(scoringRuleBits), .label = "bock triggers", .values = Bits, .known = 2 | 4 | 16 | 32},
    {RULE_FIELD(allowedSolos), .label = "allowed games", .values = Bits, .known = kKnownGameKinds},
    {RULE_FIELD(seriesEndRule), .label = "series end rule", .values = OneOf, .choices = {1, 4, 8}},
    {RULE_FIELD(seriesGames), .label = "game limit", .values = Span, .low = 1, .high = INT16_MAX},
    {RULE_FIELD(seriesPoints), .label = "point limit", .values = Span, .low = 1, .high = INT32_MAX},
    {RULE_FIELD(timeLimitMode), .label = "time limit", .values = OneIsOff},
    {RULE_FIELD(timeLimitMinutes), .label = "time limit minutes", .values = Span, .low = 1, .high = INT32_MAX},
    {RULE_FIELD(scoresFoxCaught), .label = "extra point fox caught", .values = Switch},
    {RULE_FIELD(scoresFoxLastTrick), .label = "extra point fox last trick", .values = Switch},
    {RULE_FIELD(scoresClubJackLastTrick), .label = "extra point club jack last trick", .values = Switch},
    {RULE_FIELD(scoresClubJackCaught), .label = "extra point club jack caught", .values = Switch},
    {RULE_FIELD(scoresFourCounters), .label = "trick extra points", .values = Bits, .known = 0x01 | 0x20},
    {RULE_FIELD(soundOn), .label = "sound", .values = Switch},
    {RULE_FIELD(reservationSounds), .label = "reservation sounds", .values = Switch},
    {RULE_FIELD(soloistLeads), .label = "soloist leads", .values = Switch},
    {RULE_FIELD(noPickRule), .label = "exchange nobody takes", .values = Switch},
    {RULE_FIELD(maxExchangeTrumps), .label = "exchange count", .values = Span, .low = 1, .high = 4},
    {RULE_FIELD(throwInPenalty), .label = "throw-in penalty", .values = Switch},
    {RULE_FIELD(withoutNines), .label = "without nines", .values = Switch},
    {RULE_FIELD(superSowCard), .label = "super-sow card", .values = Span, .low = 1, .high = kSuperSowCardLimit - 1},
    {RULE_FIELD(heartsTrickRule), .label = "hearts trick rule", .values = Switch},
    {RULE_FIELD(throwInCombination), .label = "throw-in combination", .values = Switch},
    {RULE_FIELD(waitTime), .label = "wait time", .values = Span, .low = 0, .high = 100},
};
#undef RULE_FIELD

// The Schafkopf rules: a card code names a card of the 32-card deck, a suit
// is 0 to 3. The option words the game reads by index are named by offset.
#define SCHAF_FIELD(member) \
    .name = #member, .offset = offsetof(SchafSettings, member), .width = sizeof(SchafSettings::member)
// Each option is a 16-bit word, so the index counts in steps of two bytes: index 3 of options692
// lies 6 bytes into the array. The name is given by hand, since an array element has no member
// name to spell out.
#define SCHAF_OPTION(field, array, index) \
    .name = field, .offset = uint16_t(offsetof(SchafSettings, array) + 2 * (index)), .width = 2
// A row judges one value by itself. That the two partner cards differ depends on both, so Repair
// checks it separately, as it does tariffMode, which has no row. In the allowed games 0x1fff
// covers bits 0 to 12 and 0x20000 is bit 17; the German default 0x1f1f lies within them.
constexpr RuleField kSchafRuleFields[] = {
    {SCHAF_FIELD(ruleVariant), .label = "Schafkopf rule variant", .values = Span, .low = 0, .high = 2},
    {SCHAF_FIELD(allPassRule), .label = "Schafkopf all-pass rule", .values = Span, .low = 0, .high = 3},
    {SCHAF_FIELD(normalTrumpSuit), .label = "Schafkopf trump suit", .values = Span, .low = 0, .high = 3},
    {SCHAF_FIELD(laufendeCounted), .label = "Laufende", .values = Switch},
    {SCHAF_FIELD(contraRule), .label = "Contra", .values = Switch},
    {SCHAF_FIELD(supraRule), .label = "Supra", .values = Switch},
    {SCHAF_FIELD(potRule), .label = "pot", .values = Switch},
    {SCHAF_FIELD(anySuitRule), .label = "any suit called", .values = Switch},
    {SCHAF_FIELD(blankCallRule), .label = "blank call", .values = Switch},
    {SCHAF_FIELD(freeCalledSuit), .label = "free called suit", .values = Switch},
    {SCHAF_FIELD(noLeadOfCalledSuit), .label = "no lead of the called suit", .values = Switch},
    {SCHAF_FIELD(foxCaughtRule), .label = "Schafkopf fox caught", .values = Switch},
    {SCHAF_FIELD(toutRule), .label = "tout", .values = Switch},
    {SCHAF_FIELD(dealerStays), .label = "dealer stays", .values = Switch},
    {SCHAF_FIELD(requiredSolo), .label = "Schafkopf required solos", .values = Switch},
    {SCHAF_FIELD(requiredSoloCount), .label = "Schafkopf required solos per player", .values = Span, .low = 0,
     .high = 16},
    // The solos' kinds and 0x20000, "You" (Sie).
    {SCHAF_FIELD(allowedGames), .label = "Schafkopf allowed games", .values = Bits, .known = 0x1fff | 0x20000},
    {SCHAF_FIELD(bockTriggers), .label = "Schafkopf bock triggers", .values = Bits, .known = 2 | 4 | 8 | 16},
    {SCHAF_OPTION("bockGamesPerTrigger", options50, kSchafBockGamesPerTrigger), .label = "Schafkopf bock games",
     .values = Span, .low = 0, .high = 99},
    {SCHAF_OPTION("misplayLoses", options24, kSchafMisplayLoses), .label = "Schafkopf misplay rule",
     .values = Switch},
    {SCHAF_OPTION("laufendeMinimumCalled", options692, kSchafLaufendeMinimumCalled),
     .label = "Laufende minimum of a called game", .values = Span, .low = 1, .high = 14},
    {SCHAF_OPTION("laufendeMinimumSolo", options692, kSchafLaufendeMinimumSolo),
     .label = "Laufende minimum of a solo", .values = Span, .low = 1, .high = 14},
    {SCHAF_OPTION("partnerCard1", options692, kSchafPartnerCard1), .label = "partner card 1", .values = Span,
     .low = 1, .high = 32},
    {SCHAF_OPTION("partnerCard2", options692, kSchafPartnerCard2), .label = "partner card 2", .values = Span,
     .low = 1, .high = 32},
    {SCHAF_OPTION("partnerCardsCallingRound", options692, kSchafPartnerCardsRound),
     .label = "partner cards calling round", .values = Switch},
    {SCHAF_OPTION("partnerCardHolderAlone", options692, kSchafPartnerCardHolderAlone),
     .label = "partner cards holder alone", .values = Switch},
    {SCHAF_OPTION("beginnerNotes", options50, kSchafBeginnerNotes), .label = "Schafkopf rule notes",
     .values = Switch},
    {SCHAF_FIELD(seriesEndRule), .label = "Schafkopf series end rule", .values = OneOf, .choices = {1, 4, 8}},
    {SCHAF_FIELD(seriesGames), .label = "Schafkopf game limit", .values = Span, .low = 1, .high = INT16_MAX},
    {SCHAF_FIELD(seriesPoints), .label = "Schafkopf point limit", .values = Span, .low = 1, .high = INT32_MAX},
    {SCHAF_FIELD(timeLimitMode), .label = "Schafkopf time limit", .values = OneIsOff},
    {SCHAF_FIELD(timeLimitMinutes), .label = "Schafkopf time limit minutes", .values = Span, .low = 1,
     .high = INT32_MAX},
    {SCHAF_FIELD(shotTheMoonTariff), .label = "tariff 11", .values = Span, .low = 0, .high = INT16_MAX},
};
#undef SCHAF_OPTION
#undef SCHAF_FIELD

// Returns null when the allocation fails, and sets no field itself; the callers test the pointer
// first and then run SetDefaults on the block.
template <class Record>
Record* NewRecord() {
    return static_cast<Record*>(NewHandle(int32_t(sizeof(Record))));
}

}  // namespace

// Takes the start of the record as bytes, which must be the kind of record the field's table was
// built for: the offset means nothing in another one. A 16-bit word is widened with its sign, so
// the bytes of -1 come back as -1 and not as 65535.
int32_t RuleField::ReadAt(const uint8_t* record) const {
    const uint8_t* bytes = record + offset;
    if (width == sizeof(int16_t)) {
        int16_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    // Every width other than two ends up here and is read as four bytes.
    int32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Makes no check of its own, so a caller should ask Accepts first. A two-byte field takes only the
// low 16 bits: 65537 would be stored as 1.
void RuleField::WriteAt(uint8_t* record, int32_t value) const {
    uint8_t* bytes = record + offset;
    if (width == sizeof(int16_t)) {
        const auto word = int16_t(value);
        std::memcpy(bytes, &word, sizeof word);
    } else {
        std::memcpy(bytes, &value, sizeof value);
    }
}

// Takes 64 bits, so that a number too large for the field can be judged before it is narrowed.
// Cutting it down first could turn it into a permitted value, as 4294967297 would become 1 and
// pass for a switch.
bool RuleField::Accepts(int64_t value) const {
    switch (values) {
    case Switch: return value == 0 || value == 1;
    case Span: return value >= low && value <= high;
    case OneOf: return std::find(std::begin(choices), std::end(choices), value) != std::end(choices);
    // No bit outside the mask may be set, while 0, nothing chosen, is accepted. For the Doppelkopf
    // bock triggers the mask is 2 + 4 + 16 + 32 = 54: 18, which is 2 + 16, passes, and 8 does not.
    case Bits: return value >= 0 && (value & ~int64_t(known)) == 0;
    // Any number has a meaning here, so the limit is only what 32 bits can hold.
    case OneIsOff: return value >= INT32_MIN && value <= INT32_MAX;
    }
    return false;
}

// Puts into words the same conditions that Accepts tests; a new kind of values needs a case in
// both.
std::string RuleField::Describe() const {
    switch (values) {
    case Switch: return "0 or 1";
    case Span: return std::to_string(low) + " to " + std::to_string(high);
    case OneOf: {
        // Counting stops at the first place that equals the one before it, so a real choice must
        // not be listed twice in a row. The choices 1, 4 and 8 give a count of 3 and the text "1,
        // 4 or 8"; a single choice gives the bare number.
        size_t count = 1;  // the unused places repeat the last choice
        while (count < std::size(choices) && choices[count] != choices[count - 1])
            ++count;
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::to_string(choices[i]);
        return text;
    }
    case Bits: return "a sum of the bits of " + std::to_string(known);
    case OneIsOff: return "1 (off) or any other number (on)";
    }
    return {};
}

std::span<const DokoRuleField> DokoRuleFields() { return kDokoRuleFields; }

namespace {

// Compares the names exactly, case included, and returns the first match or null. The result
// points into one of the constant tables, so it stays valid for the whole run and must not be
// freed. One search serves the three games because DokoRuleField and RuleField are the same type.
const RuleField* FindRuleField(std::span<const RuleField> fields, std::string_view name) {
    for (const RuleField& field : fields)
        if (name == field.name)
            return &field;
    return nullptr;
}

}  // namespace

const DokoRuleField* FindDokoRuleField(std::string_view name) { return FindRuleField(kDokoRuleFields, name); }

std::span<const RuleField> SchafRuleFields() { return kSchafRuleFields; }

const RuleField* FindSchafRuleField(std::string_view name) { return FindRuleField(kSchafRuleFields, name); }

namespace {

// The Skat rules the profile keeps. The grand-ouvert value chooses the bid
// ladder; a bock round of more than a few rounds of three would never end.
#define SKAT_FIELD(member, path) \
    .name = #member, .offset = offsetof(PreferencesImage, path), .width = sizeof(PreferencesImage::path)
// These offsets count from the start of PreferencesImage, so ReadAt and WriteAt need that image
// and not a settings record. The name and the member are given apart and can differ:
// grandOuvertValue is kept in skatBidLadder. The bock rules' mask adds up to 510, bits 1 to 8, and
// the hand order's 127 is bits 0 to 6.
constexpr DokoRuleField kSkatRuleFields[] = {
    {SKAT_FIELD(grandOuvertValue, skatBidLadder), .label = "Skat bid ladder", .values = OneOf, .choices = {24, 30, 36}},
    {SKAT_FIELD(playRamsch, skatPlayRamsch), .label = "Ramsch", .values = Switch},
    {SKAT_FIELD(grandBase24, skat.grandBase24), .label = "grand base", .values = Switch},
    {SKAT_FIELD(schneiderAt91, skat.schneiderAt91), .label = "Schneider at 91", .values = Switch},
    {SKAT_FIELD(lostHandDouble, skat.lostHandDouble), .label = "lost hand games", .values = Switch},
    {SKAT_FIELD(ramschByPoints, skat.ramschByPoints), .label = "Ramsch by points", .values = Switch},
    {SKAT_FIELD(ramschChargeAll, skat.ramschChargeAll), .label = "Ramsch charges", .values = Switch},
    {SKAT_FIELD(bockRules, skat.bockRules), .label = "Skat bock rules", .values = Bits,
     .known = 2 | 4 | 8 | 16 | 32 | 64 | 128 | 256},
    {SKAT_FIELD(bockGames, skat.bockGames), .label = "Skat bock games", .values = Span, .low = 0, .high = 12},
    {SKAT_FIELD(contra, skat.contra), .label = "Contra", .values = Switch},
    {SKAT_FIELD(contraWithoutBid, skat.contraWithoutBid), .label = "Contra without a bid", .values = Switch},
    {SKAT_FIELD(biddingOption, skat.biddingOption), .label = "Skat bidding", .values = Switch},
    {SKAT_FIELD(listPoints, skat.listPoints), .label = "Skat list points", .values = Switch},
    {SKAT_FIELD(handOrder, skat.handOrder), .label = "Skat hand order", .values = Bits, .known = 127},
};
#undef SKAT_FIELD

}  // namespace

std::span<const DokoRuleField> SkatRuleFields() { return kSkatRuleFields; }

const DokoRuleField* FindSkatRuleField(std::string_view name) { return FindRuleField(kSkatRuleFields, name); }

// Of 9 to 32 the codes 13, 18, 23 and 28 drop out, which leaves 20; with 0, 1, 6 and 7 there are
// 24 codes. The set differs from that of IsValidStyleCode: 10 is valid here and not there, 8 the
// other way round.
bool IsSkatStyleCode(int code) {
    if (code == 0 || code == 1 || code == 6 || code == 7)
        return true;
    return code >= 9 && code <= 32 && code % 5 != 3;
}

// The multiples 5, 10, 15, 20 and 25 are left out, so 24 codes remain. Both the Doppelkopf and the
// Schafkopf Repair rely on this test.
bool IsValidStyleCode(int code) { return code >= 1 && code <= 29 && code % 5 != 0; }

// The destination needs room for kDokoKeyCount characters and gets no closing zero, so it must not
// be read as a C string.
void DokoSettings::SetDefaultKeys(char* destination) {
    std::memcpy(destination, kDokoDefaultKeys, kDokoKeyCount);
}

// Returns the four seats to a state with nothing known: the flag is 0 and each time and limit is
// -1, the value IsTime admits beside real times. A time of 0 would instead read as a known one.
void DokoSettings::ResetFollowTimingProfiles(DokoSettings& record) {
    for (FollowTimingProfile& profile : record.followTiming) {
        profile.reliable = 0;
        std::fill(std::begin(profile.quickTimes), std::end(profile.quickTimes), int16_t(-1));
        profile.quickLimit = -1;
        std::fill(std::begin(profile.freeTimes), std::end(profile.freeTimes), int16_t(-1));
        profile.freeLimit = -1;
    }
}

// Serves both a new record and Repair, which takes its replacement values from here. Each value
// therefore has to satisfy the check of its own field; otherwise Repair would swap one rejected
// value for another and report it again on the next run.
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
    // 157 is 1 + 4 + 8 + 16 + 128, one bit for each of the five kinds of game.
    r.allowedSolos = 157;  // normal game, suit solo, jacks, queens, ace solo
    r.seriesEndRule = 1;
    r.seriesGames = 24;
    r.seriesPoints = 100;
    // 1 means no time limit, so the 100 minutes on the next line are only a starting value for
    // when the limit is switched on.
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
    // The wait counts in tenths, so 20 is two seconds.
    r.waitTime = 20;
    std::fill(std::begin(r.reserved690), std::end(r.reserved690), int16_t(0));
    ResetFollowTimingProfiles(r);
}

// Works on the record in place and adds a name to the report for what it changes; a record in
// range passes through untouched, with nothing noted. After the table come the parts that are
// arrays: seat styles, statistics, timing profiles and conventions. Seats are handled one by one,
// so a bad value for one player does not cost the others theirs.
void DokoSettings::Repair(DokoSettings& r, RepairReport& report) {
    DokoSettings defaults{};
    SetDefaults(defaults);
    RepairFields(DokoRuleFields(), r, defaults, report);
    FieldRepair<DokoSettings> fix{r, defaults, report};
    // Style codes select rows of the playing-style tables.
    for (int seat = 0; seat < 4; ++seat) {
        // The code picks a table row, so it must be right before the record is used in play. A
        // rejected style gets the default of the same seat, for example 8 for seat 1.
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
        // The profile is judged as a whole: one time below -1, or a flag other than 0 or 1,
        // discards all the times of that seat. Keeping the rest would leave a flag vouching for a
        // mixture of measured and default values.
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
    // Here each word is replaced on its own, but the report gets a single entry for the lot, which
    // is why the note waits until after the loop.
    for (int i = 0; i < kConventionWordCount; ++i) {
        // A 3 at index 1, a reliability word, stays; a 3 at index 2, an agreed word, goes back to
        // its default of 1.
        const int highest = IsAgreedWord(i) ? 1 : 5;
        if (r.conventions[i] < 0 || r.conventions[i] > highest) {
            r.conventions[i] = defaults.conventions[i];
            conventionsSound = false;
        }
    }
    if (!conventionsSound)
        report.Note("conventions");
}

// Copies the rules of dealing, playing and scoring and leaves the rest of the target as it is:
// keys, sound, seat styles, notes, statistics, conventions, wait time, and the series and time
// limits. The list is kept by hand, so a new rule field reaches the target only when it gets a
// line here. No value is checked, so the source should have been through Repair.
void DokoSettings::CopyDealRules(const DokoSettings& from, DokoSettings& to) {
    to.secondHeartTenHigh = from.secondHeartTenHigh;
    to.cardExchange = from.cardExchange;
    to.requiredSolo = from.requiredSolo;
    to.requiredSoloCount = from.requiredSoloCount;
    to.misplayLoses = from.misplayLoses;
    to.sowAllowed = from.sowAllowed;
    to.superSowAllowed = from.superSowAllowed;
    to.throwInRule = from.throwInRule;
    to.throwInKings = from.throwInKings;
    to.throwInNines = from.throwInNines;
    to.bockGames = from.bockGames;
    to.bockGamesPerTrigger = from.bockGamesPerTrigger;
    to.scoringRuleBits = from.scoringRuleBits;
    to.allowedSolos = from.allowedSolos;
    to.scoresFoxCaught = from.scoresFoxCaught;
    to.scoresFoxLastTrick = from.scoresFoxLastTrick;
    to.scoresClubJackLastTrick = from.scoresClubJackLastTrick;
    to.scoresClubJackCaught = from.scoresClubJackCaught;
    to.scoresFourCounters = from.scoresFourCounters;
    to.soloistLeads = from.soloistLeads;
    to.noPickRule = from.noPickRule;
    to.maxExchangeTrumps = from.maxExchangeTrumps;
    to.throwInPenalty = from.throwInPenalty;
    to.withoutNines = from.withoutNines;
    to.superSowCard = from.superSowCard;
    to.heartsTrickRule = from.heartsTrickRule;
    to.throwInCombination = from.throwInCombination;
}

// The edition decides several values at once: tariff mode, keys, allowed games, rule variant,
// trump suit and some option words. Repair has to be given the same edition, or the values it puts
// back would belong to the other one.
void SchafSettings::SetDefaults(SchafSettings& r, bool englishEdition) {
    const int16_t tariffMode = englishEdition ? 1 : 2;
    // This is 1 for the German edition and 0 for the English one, ready to be stored as an option
    // word.
    const int16_t mode2 = tariffMode == 2 ? 1 : 0;
    r.option0 = 0;
    std::memset(r.schafkopfKeys, 0, sizeof r.schafkopfKeys);
    // Only the 17 keys are copied, without a terminator. Clearing the field first makes sure that
    // whatever it holds beyond them is zero and not left over from before.
    std::memcpy(r.schafkopfKeys, englishEdition ? kSchafKeysEnglish : kSchafKeysGerman, 17);
    r.tariffMode = tariffMode;
    const int16_t options24[9] = {0, mode2, mode2, 1, 0, 0, 1, 0, 0};  // 24 to 40
    std::copy(std::begin(options24), std::end(options24), r.options24);
    std::fill(std::begin(r.seatStyle), std::end(r.seatStyle), int16_t(2));
    const int16_t options50[7] = {0, mode2, 0, 4, 0, 0, 3};  // 50 to 62
    std::copy(std::begin(options50), std::end(options50), r.options50);
    r.bockTriggers = 0;
    r.allowedGames = tariffMode == 2 ? 0x1f1f : 0;
    r.seriesEndRule = 1;
    r.seriesGames = 36;
    r.seriesPoints = 300;
    r.timeLimitMode = 1;
    r.timeLimitMinutes = 100;
    // Since Repair builds its own defaults through this method, the text list is consulted on each
    // repair as well, and not only for a new record.
    GetIndString(r.currencyName, kGameTextList, 91);
    std::copy(std::begin(kSchafTariffs), std::end(kSchafTariffs), r.tariffs);
    r.shotTheMoonTariff = 70;
    std::fill(std::begin(r.statistics), std::end(r.statistics), 0);
    // Item i lies at offset 692 + 2 * i. The entry that depends on the edition is item 8, at
    // offset 708, which is 1 in the English edition.
    const int16_t options692[11] = {3, 2, 0, 0, 29, 21, 1, 0, int16_t(tariffMode == 1 ? 1 : 0),
                                    0, 0};  // 692 to 712
    std::copy(std::begin(options692), std::end(options692), r.options692);
    // The English edition plays with two partner cards, the German one calls an ace.
    r.ruleVariant = tariffMode == 2 ? kSchafCalledAce : kSchafPartnerCards;
    r.allPassRule = kAllPassNewDeal;
    // The suit is derived from the rule variant, so the variant has to be set before this line.
    r.normalTrumpSuit = SchafDefaultTrumpSuit(r.ruleVariant);
    r.laufendeCounted = 1;
    r.contraRule = 1;
    r.supraRule = 1;
    r.potRule = 0;
    r.anySuitRule = 0;
    r.blankCallRule = 0;
    r.freeCalledSuit = 0;
    r.noLeadOfCalledSuit = 0;
    r.foxCaughtRule = 0;
    r.toutRule = 1;
    r.dealerStays = 0;
    r.requiredSolo = 0;
    r.requiredSoloCount = 1;
    std::fill(std::begin(r.reserved746), std::end(r.reserved746), int16_t(0));
}

// Runs in the same manner as the Doppelkopf Repair. Of the statistics it checks 688 - 384 = 304
// bytes, which is 76 counters, and stops short of the sum of the scores, because that may rightly
// be negative.
void SchafSettings::Repair(SchafSettings& r, bool englishEdition, RepairReport& report) {
    SchafSettings defaults{};
    SetDefaults(defaults, englishEdition);
    FieldRepair<SchafSettings> fix{r, defaults, report};
    // The rule table has no row for this field, so it is checked here, against the two modes
    // SetDefaults can produce.
    fix.OneOf(&SchafSettings::tariffMode, {1, 2}, "tariff mode");
    RepairFields(SchafRuleFields(), r, defaults, report);
    // The low byte of a seat's word is its style code.
    for (int seat = 0; seat < 4; ++seat) {
        // Without the mask a style with something in the high byte would be refused: 0x0102 has
        // the style code 2 and stays whole. 0x0105 has the code 5, which is not valid, and then
        // the entire word, high byte included, becomes the default 2.
        if (!IsValidStyleCode(r.seatStyle[seat] & 0xFF)) {
            r.seatStyle[seat] = defaults.seatStyle[seat];
            report.Note("Schafkopf seat style", seat);
        }
    }
    // The two partner cards must be two cards: one card cannot make two partners.
    if (r.options692[kSchafPartnerCard1] == r.options692[kSchafPartnerCard2]) {
        r.options692[kSchafPartnerCard1] = defaults.options692[kSchafPartnerCard1];
        r.options692[kSchafPartnerCard2] = defaults.options692[kSchafPartnerCard2];
        report.Note("partner cards");
    }
    // The name is used up to its closing zero, so one must lie within the field. If there is none,
    // the last byte gives way to it; the name loses one character and keeps the others, where
    // going back to the default would lose it all.
    if (std::memchr(r.currencyName, 0, sizeof r.currencyName) == nullptr) {
        r.currencyName[kCurrencyNameSize - 1] = '\0';
        report.Note("currency name");
    }
    // Tariffs are amounts of money.
    for (size_t i = 0; i < std::size(r.tariffs); ++i) {
        // Zero is allowed, for a game that costs nothing. Each bad tariff is reported by its
        // index, as in "tariff 3".
        if (r.tariffs[i] < 0) {
            r.tariffs[i] = defaults.tariffs[i];
            report.Note("tariff", int(i));
        }
    }
    // The counters as in the Doppelkopf record; the last long is the signed sum.
    fix.Counters(offsetof(SchafSettings, statistics), offsetof(SchafSettings, statistics) + kSchafCounterBytes,
                 "Schafkopf statistics");
}

// The global is assigned before the test, so after a return of false it is null. On true it points
// to a record that already holds the defaults, and a caller can load saved values over them.
bool NewDokoSettings() {
    gDokoSettings = NewRecord<DokoSettings>();
    if (gDokoSettings == nullptr)
        return false;
    DokoSettings::SetDefaults(*gDokoSettings);
    return true;
}

// The edition goes straight on to SetDefaults and is not kept as such, so a later call of Repair
// has to be told it again.
bool NewSchafSettings(bool englishEdition) {
    gSchafSettings = NewRecord<SchafSettings>();
    if (gSchafSettings == nullptr)
        return false;
    SchafSettings::SetDefaults(*gSchafSettings, englishEdition);
    return true;
}

// The second record is created only if the first one succeeded. When the Schafkopf allocation
// fails the result is false, although gDokoSettings is already in place and filled.
bool NewGameSettings(bool englishEdition) {
    return NewDokoSettings() && NewSchafSettings(englishEdition);
}

void NoteGameKind(int) {}
