/*
 * Translates between the stored preference records and the plain form structs that the preference
 * dialogs edit. Functions ending in FormOf fill a form from the records, and the matching Store
 * functions write it back, with typed numbers travelling as text through ReadNumberField. Where a
 * Store function takes typed numbers, it checks the ones it needs before its first write, so a
 * refusal leaves the records as they were. List positions, radio ids and box ids are converted to
 * stored codes by small paired helpers. Nothing is kept between calls; the state lives in the
 * records and forms passed in.
 */
#include "windows/preference_models.h"

#include <cctype>
#include <algorithm>
#include <cstring>

// ---- Style lists ----

int StyleListBase(int roomLevel) {
    // The base is how many raw styles are dropped from the front of the list. With base 4 the list
    // starts at raw 5 and has 20 entries; with base 12 it starts at raw 13 and has 12.
    if (roomLevel == 5 || roomLevel == 6)
        return 4;
    if (roomLevel == 7 || roomLevel == 8)
        return 12;
    return 0;
}

// Style codes run in groups of four with every fifth number left out: raw 4 gives 4, raw 5 gives
// 6, raw 24 gives 29. The result is meaningful only for raw 1 to 24.
int StyleCodeOfRaw(int raw) { return raw + (raw - 1) / 4; }

// Inverse of StyleCodeOfRaw for codes it can produce: 6 - 5 / 5 = 5 and 29 - 28 / 5 = 24. A
// skipped code is not detected here; 5 also yields raw 5, the same as code 6.
int RawOfStyleCode(int code) { return code - (code - 1) / 5; }

int StyleListPosition(int code, int base) {
    // Must come before the conversion, because RawOfStyleCode would map a skipped code onto its
    // neighbour's raw index.
    if (!IsValidStyleCode(code))
        return -1;
    // Raw indices count from 1 and positions from 0, hence the extra 1. With base 4, code 6 is raw
    // 5 and lands at position 0, while code 4 gives -1 and counts as not offered.
    const int position = RawOfStyleCode(code) - 1 - base;
    return position >= 0 && position < kStyleRawCount - base ? position : -1;
}

// Undoes StyleListPosition when given the same base; another base would pick a different style.
// Any position outside the list, not just -1, returns the stored code, so a seat whose style the
// list does not offer keeps it.
int StyleCodeOfPosition(int position, int base, int storedCode) {
    if (position < 0 || position >= kStyleRawCount - base)
        return storedCode;
    return StyleCodeOfRaw(position + base + 1);
}

// ---- Voices ----

int VoiceOfPosition(int position) { return position < 3 ? position + 1 : position + 2; }

int VoicePosition(int voice) {
    if (voice >= 1 && voice <= 3)
        return voice - 1;
    if (voice >= 5 && voice <= 7)
        return voice - 2;
    return -1;
}

// The two notes are independent bits and can both be set: voices 5, 1, 2 give 1 | 2 = 3, while
// voices 1, 2, 5 give 0.
int VoiceNotes(int voice1, int voice2, int voice3) {
    int notes = 0;
    if (voice1 > 4 || voice2 > 4)
        notes |= 1;
    if (voice3 < 4)
        notes |= 2;
    return notes;
}

// ---- Number fields ----

NumberReading ReadNumberField(const std::string& text, NumberRange range) {
    std::size_t at = 0;
    // Only the space character is trimmed. A tab, a sign or a blank between digits fails the digit
    // test below, so "-5" is NoNumber rather than OutOfRange.
    while (at < text.size() && text[at] == ' ')
        ++at;
    std::size_t end = text.size();
    while (end > at && text[end - 1] == ' ')
        --end;
    if (at == end)
        return {NumberVerdict::NoNumber, 0};
    int64_t value = 0;
    for (std::size_t i = at; i < end; ++i) {
        // The cast is needed because isdigit is undefined for negative char values, which letters
        // such as umlauts have where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return {NumberVerdict::NoNumber, 0};
        value = value * 10 + (text[i] - '0');
        // Checking after every digit keeps the 64-bit value from overflowing however long the text
        // is, since it is at most INT32_MAX before the next multiplication. The scan stops here,
        // so a stray letter after too many digits is still reported as TooLarge.
        if (value > INT32_MAX)
            return {NumberVerdict::TooLarge, 0};
    }
    const auto v = int32_t(value);
    // Both limits belong to the range. The value is handed back even when refused, unlike in the
    // other two refusals, which return 0.
    if (v < range.low || v > range.high)
        return {NumberVerdict::OutOfRange, v};
    return {NumberVerdict::Accepted, v};
}

// Gives only the two limits, so kThrowInRange reads "0 to 6"; the correction value does not
// appear.
std::string RangeText(NumberRange range) {
    return std::to_string(range.low) + " to " + std::to_string(range.high);
}

// ---- Settings dialog ----

namespace {

// Only the low byte decides, so a word of 0x0100 counts as off. Word writes a clean 0 or 1, which
// On reads back unchanged.
bool On(int16_t word) { return (word & 0xFF) != 0; }
int16_t Word(bool on) { return on ? 1 : 0; }

}  // namespace

SettingsForm SettingsFormOf(const DokoSettings& rules, const PreferencesImage& preferences, int base) {
    SettingsForm form;
    // A style the list does not offer becomes -1, no selection, and StoreSettingsForm then keeps
    // the seat's code.
    for (int seat = 0; seat < 4; ++seat)
        form.stylePosition[seat] = StyleListPosition(rules.seatStyle[seat], base);
    // Seat 0 has no voice list; its character code is only split into below 4 or not, for the mrs
    // choice.
    for (int seat = 1; seat < 4; ++seat)
        form.voicePosition[seat] = VoicePosition(preferences.characterCodes[seat]);
    form.mrs = preferences.characterCodes[0] < 4;
    form.officialRules = On(rules.officialRules);
    form.withAnnouncements = On(rules.withAnnouncements);
    form.secondHeartTenHigh = On(rules.secondHeartTenHigh);
    form.misplayLoses = On(rules.misplayLoses);
    form.soloistLeads = On(rules.soloistLeads);
    form.withoutNines = On(rules.withoutNines);
    // Any other session kind leaves both radios unchecked, which is how StoreSettingsForm knows to
    // keep it.
    form.fourPerson = preferences.sessionKind == kSessionSingleTable;
    form.practice = preferences.sessionKind == kSessionFreePlay;
    form.throwInKings = std::to_string(rules.throwInKings);
    form.throwInNines = std::to_string(rules.throwInNines);
    form.maxExchangeTrumps = std::to_string(rules.maxExchangeTrumps);
    return form;
}

SettingsVerdict StoreSettingsForm(const SettingsForm& form, int base, DokoSettings& rules,
                                  PreferencesImage& preferences) {
    SettingsVerdict verdict;
    // Every number first: a refused field leaves both records untouched.
    const struct {
        SettingsField field;
        const std::string* text;
        NumberRange range;
    } numbers[] = {
        {SettingsField::ThrowInKings, &form.throwInKings, kThrowInRange},
        {SettingsField::ThrowInNines, &form.throwInNines, kThrowInRange},
        {SettingsField::MaxExchangeTrumps, &form.maxExchangeTrumps, kExchangeRange},
    };
    int32_t values[3] = {};
    // Stops at the first refused field in table order, so only one field is reported even when
    // several are bad. The order of the table also fixes which entry of values belongs to which
    // rule further down.
    for (int i = 0; i < 3; ++i) {
        const NumberReading reading = ReadNumberField(*numbers[i].text, numbers[i].range);
        if (reading.verdict != NumberVerdict::Accepted) {
            verdict.field = numbers[i].field;
            verdict.verdict = reading.verdict;
            // The correction goes along with every kind of refusal. An exchange entry of 7 returns
            // MaxExchangeTrumps, OutOfRange and 3.
            verdict.correction = numbers[i].range.correction;
            return verdict;
        }
        values[i] = reading.value;
    }

    for (int seat = 0; seat < 4; ++seat)
        rules.seatStyle[seat] =
            int16_t(StyleCodeOfPosition(form.stylePosition[seat], base, rules.seatStyle[seat]));
    if (form.fourPerson)
        preferences.sessionKind = kSessionSingleTable;
    else if (form.practice)
        preferences.sessionKind = kSessionFreePlay;
    // Writes one fixed code per choice, so a stored 1 or 3 for seat 0 becomes 2 when the form is
    // stored with mrs set.
    preferences.characterCodes[0] = form.mrs ? kVoiceWoman : kVoiceMan;
    for (int seat = 1; seat < 4; ++seat)
        if (form.voicePosition[seat] >= 0)
            preferences.characterCodes[seat] = VoiceOfPosition(form.voicePosition[seat]);
    // Must follow the voice loop, as it judges the codes now stored. An opponent without a
    // selection is judged by the voice kept from before.
    verdict.voiceNotes = VoiceNotes(preferences.characterCodes[1], preferences.characterCodes[2],
                                    preferences.characterCodes[3]);
    rules.officialRules = Word(form.officialRules);
    rules.withAnnouncements = Word(form.withAnnouncements);
    rules.misplayLoses = Word(form.misplayLoses);
    rules.soloistLeads = Word(form.soloistLeads);
    rules.withoutNines = Word(form.withoutNines);
    // The narrowing cannot lose anything, because the accepted ranges end at 6 and 4.
    rules.throwInKings = int16_t(values[0]);
    rules.throwInNines = int16_t(values[1]);
    rules.maxExchangeTrumps = int16_t(values[2]);
    return verdict;
}

// Overwrites the listed values without asking and leaves the officialRules word itself to
// StoreSettingsForm. The series ends by games, which is the only end rule under which the dialog
// allows a required solo.
void SetOfficialRules(DokoSettings& rules) {
    rules.scoringRuleBits = 0;
    // Of the solo boxes' bits this sets 16, 8, 4 and 128, but not 256.
    rules.allowedSolos = 157;
    // Any value but 1 shows as a ticked time limit; 2 is also what StoreAdditionalForm writes when
    // the limit is switched on.
    rules.timeLimitMode = 2;
    rules.timeLimitMinutes = 100;
    rules.seriesEndRule = kEndGames;
    rules.seriesGames = 24;
    rules.scoresFoxCaught = 1;
    rules.scoresFoxLastTrick = 0;
    rules.scoresClubJackLastTrick = 1;
    rules.scoresClubJackCaught = 0;
    rules.scoresFourCounters = 1;
    rules.heartsTrickRule = 0;
    rules.requiredSolo = 1;
    rules.requiredSoloCount = 1;
}

// ---- Additional settings dialog ----

AdditionalForm AdditionalFormOf(const DokoSettings& rules) {
    AdditionalForm form;
    // Copies just the bits that have a box, so the form never carries a bit the dialog cannot
    // show.
    for (const SoloBox& box : kSoloBoxes)
        if (rules.allowedSolos & box.bit)
            form.soloBits |= box.bit;
    // An unknown end rule is shown as never ending, and accepting the dialog then stores that
    // choice.
    form.endRule = rules.seriesEndRule == kEndPoints || rules.seriesEndRule == kEndGames
                       ? int(rules.seriesEndRule)
                       : kEndNever;
    // As the session reads it: 1 is off, any other value on.
    form.timeLimit = rules.timeLimitMode != 1;
    form.requiredSolo = On(rules.requiredSolo);
    form.points = std::to_string(rules.seriesPoints);
    form.games = std::to_string(rules.seriesGames);
    form.minutes = std::to_string(rules.timeLimitMinutes);
    form.soloCount = std::to_string(rules.requiredSoloCount);
    return form;
}

// Clears the required solo when leaving the games rule, so that a hidden tick cannot be stored.
// Switching back to games does not restore it.
void ChooseSeriesEnd(AdditionalForm& form, int endRule) {
    form.endRule = endRule;
    if (endRule != kEndGames)
        form.requiredSolo = false;
}

bool PointsFieldUsable(const AdditionalForm& form) { return form.endRule == kEndPoints; }
bool GamesFieldUsable(const AdditionalForm& form) { return form.endRule == kEndGames; }
bool MinutesFieldUsable(const AdditionalForm& form) { return form.timeLimit; }
// Tells whether the required-solo box can be used. The count beside it needs the box ticked as
// well, which StoreAdditionalForm adds itself.
bool RequiredSoloUsable(const AdditionalForm& form) { return form.endRule == kEndGames; }

AdditionalVerdict StoreAdditionalForm(const AdditionalForm& form, DokoSettings& rules) {
    const struct {
        AdditionalField field;
        bool usable;
        const std::string* text;
        NumberRange range;
    } numbers[] = {
        {AdditionalField::Points, PointsFieldUsable(form), &form.points, kPointsRange},
        {AdditionalField::Games, GamesFieldUsable(form), &form.games, kGamesRange},
        {AdditionalField::Minutes, MinutesFieldUsable(form), &form.minutes, kMinutesRange},
        {AdditionalField::SoloCount, RequiredSoloUsable(form) && form.requiredSolo, &form.soloCount,
         kSoloCountRange},
    };
    int32_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Text in an unusable field is ignored, so leftover nonsense there cannot block OK. Its
        // entry in values stays 0 and must not be stored, which is why the writes below test
        // usable again.
        if (!numbers[i].usable)
            continue;
        const NumberReading reading = ReadNumberField(*numbers[i].text, numbers[i].range);
        if (reading.verdict != NumberVerdict::Accepted)
            return {numbers[i].field, numbers[i].range};
        values[i] = reading.value;
    }
    // Boxes that are only shown may be set in the form; the mask keeps their bits out of the
    // rules.
    rules.allowedSolos = form.soloBits & kUsableSoloBits;
    rules.requiredSolo = Word(form.requiredSolo);
    // A value the choice did not change is kept as it was stored.
    if (form.timeLimit != (rules.timeLimitMode != 1))
        rules.timeLimitMode = form.timeLimit ? 2 : 1;
    rules.seriesEndRule = form.endRule;
    if (numbers[0].usable)
        rules.seriesPoints = values[0];
    if (numbers[1].usable)
        rules.seriesGames = values[1];
    if (numbers[2].usable)
        rules.timeLimitMinutes = values[2];
    if (numbers[3].usable)
        rules.requiredSoloCount = int16_t(values[3]);
    return {};
}

// ---- Conventions ----

const ConventionRow kConventionSteps[kConventionStepCount] = {
    {201, 662, 202, 664, 202}, {201, 662, 202, 666, 201}, {203, 668, 204, 670, 204},
    {205, 672, 206, 674, 206}, {207, 676, 208, 678, 208}, {209, 680, 210, 682, 210},
    {211, 684, 212, 686, 212}, {213, 612, 214, 614, 214},
    // box 215's plain word comes here
    {216, 622, 217, 624, 217}, {245, 626, 246, 628, 246}, {218, 618, 219, 620, 219},
    {220, 630, 221, 632, 221}, {222, 634, 223, 636, 223},
    // the group of box 224 comes here
    {227, 646, 228, 648, 228}, {229, 656, 230, 658, 230}, {229, 656, 230, 660, 230},
    {231, 650, 232, 652, 232}, {231, 650, 232, 654, 232},
};

// Returns a reference, so callers can assign through it. The wait time sits outside the
// conventions array and needs its own case; other offsets are converted by ConventionIndex.
int16_t& ConventionWord(DokoSettings& rules, int offset) {
    return offset == 688 ? rules.waitTime : rules.conventions[ConventionIndex(offset)];
}

int16_t ConventionWord(const DokoSettings& rules, int offset) {
    return offset == 688 ? rules.waitTime : rules.conventions[ConventionIndex(offset)];
}

void UpdateConventionBelief(DokoSettings& rules, int useOffset, bool useBox, int beliefOffset,
                            bool sourceBox, bool adaptReality) {
    int16_t& use = ConventionWord(rules, useOffset);
    // The comparison needs the old use word, so the new one is written last; use is a reference
    // into the record. With a use word of 0 and both boxes ticked, belief becomes 5 and use 1. A
    // later run with the use box still ticked leaves belief alone unless adaptReality is set.
    if (use != Word(useBox) || adaptReality)
        ConventionWord(rules, beliefOffset) = sourceBox ? 5 : 0;
    use = Word(useBox);
}

namespace {

// The use box of each belief box, as "Realität anpassen" copies them.
constexpr int kAdaptPairs[][2] = {{201, 202}, {203, 204}, {205, 206}, {207, 208}, {209, 210},
                                  {211, 212}, {213, 214}, {216, 217}, {245, 246}, {218, 219},
                                  {220, 221}, {222, 223}, {224, 225}, {227, 228}, {229, 230},
                                  {231, 232}};

}  // namespace

ConventionsForm ConventionsFormOf(const DokoSettings& rules) {
    ConventionsForm form;
    // Each box from the low byte of its use word, each belief box from its first belief word.
    for (const ConventionRow& row : kConventionSteps) {
        form.Check(row.useBox, On(ConventionWord(rules, row.useOffset)));
        // Rows whose source is not the belief box are skipped, since their belief word does not
        // speak for that box.
        if (row.sourceBox == row.beliefBox && !form.Checked(row.beliefBox))
            form.Check(row.beliefBox, On(ConventionWord(rules, row.beliefOffset)));
    }
    form.Check(202, On(ConventionWord(rules, 664)));
    // Boxes 230 and 232 each have two rows, and the loop would tick them from the second word when
    // the first is 0. Setting them again here makes the first word decide alone.
    form.Check(230, On(ConventionWord(rules, 658)));
    form.Check(232, On(ConventionWord(rules, 652)));
    form.Check(215, On(ConventionWord(rules, 616)));
    form.Check(224, On(ConventionWord(rules, 638)));
    const int a = ConventionWord(rules, 640) & 0xFF;
    const int b = ConventionWord(rules, 642) & 0xFF;
    const int c = ConventionWord(rules, 644) & 0xFF;
    // The three words share two boxes: 225 when all are set, 226 when only some are. Low bytes 5,
    // 0, 5 tick 226; 5, 5, 5 tick 225; three zeros tick neither.
    const bool all = (a != 0) & (b != 0) & (c != 0);
    form.Check(225, all);
    form.Check(226, !all && (a | b | c) != 0);
    form.waitTime = std::to_string(rules.waitTime);
    return form;
}

void AdaptReality(ConventionsForm& form) {
    for (const auto& pair : kAdaptPairs)
        form.Check(pair[1], form.Checked(pair[0]));
}

bool StoreConventionsForm(const ConventionsForm& form, bool adaptReality, DokoSettings& rules) {
    // The wait time is the only input that can be refused, so it is read before any word is
    // written.
    const NumberReading wait = ReadNumberField(form.waitTime, kWaitTimeRange);
    if (wait.verdict != NumberVerdict::Accepted)
        return false;
    rules.waitTime = int16_t(wait.value);
    auto steps = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const ConventionRow& row = kConventionSteps[i];
            UpdateConventionBelief(rules, row.useOffset, form.Checked(row.useBox), row.beliefOffset,
                                   form.Checked(row.sourceBox), adaptReality);
        }
    };
    steps(0, 8);
    ConventionWord(rules, 616) = Word(form.Checked(215));
    steps(8, 13);
    int16_t& group = ConventionWord(rules, 638);
    // Same rule as UpdateConventionBelief, applied to three belief words at once. If box 224 is
    // unchanged and reality is not adapted, a mixed group survives; otherwise all three become
    // equal.
    if (group != Word(form.Checked(224)) || adaptReality)
        for (int offset : {640, 642, 644})
            ConventionWord(rules, offset) = form.Checked(225) ? 5 : 0;
    group = Word(form.Checked(224));
    steps(13, kConventionStepCount);
    return true;
}

// ---- Key layouts ----

void DefaultKeyLayout(char keys[kDokoKeyCount], bool english) {
    // Fills all positions first; the English edition then replaces seven of them, so the order
    // matters. A letter may serve two positions, such as 'r' at 5 and 8.
    DokoSettings::SetDefaultKeys(keys);
    if (english) {
        const struct {
            int position;
            char key;
        } changes[] = {{5, 'r'}, {6, 'y'}, {8, 'r'}, {9, 'c'}, {10, 'd'}, {12, 's'}, {13, 'c'}};
        for (const auto& change : changes)
            keys[change.position] = change.key;
    }
}

void StoreKeyLayout(const char keys[kDokoKeyCount], DokoSettings& rules, PreferencesImage& preferences) {
    // Copies raw key bytes without a terminator, so keys must hold kDokoKeyCount characters.
    std::memcpy(rules.doppelkopfKeys, keys, kDokoKeyCount);
    std::memcpy(preferences.threeSeatKeys, keys, 4);
}

// ---- Screen view ----

int ScreenModeOfRadio(int radio) {
    if (radio == 250)
        return kScreen640x480;
    if (radio == 251)
        return kScreen800x600;
    return kScreen1024x768;
}

// An unknown mode selects 251, the 800x600 radio, whereas ScreenModeOfRadio sends an unknown radio
// to 1024x768. Storing the form therefore replaces an unknown mode with 800x600.
int ScreenRadioOfMode(int mode) {
    if (mode == kScreen640x480)
        return 250;
    if (mode == kScreen1024x768)
        return 252;
    return 251;
}

// Any one of bits 4 to 6 is enough, but only in story mode; a flag value of 0x0F does not lock the
// list.
bool CardSetListLocked(bool storyMode, int entryBonusFlags) {
    return storyMode && (entryBonusFlags & 0x70) != 0;
}

ScreenViewForm ScreenViewFormOf(const PreferencesImage& p, const SchafSettings& schaf) {
    ScreenViewForm form;
    // Card sets are stored from 1 and listed from 0, so a stored 0 shows as no selection, which
    // the store step leaves untouched.
    form.cardSet = p.cardSet - 1;
    form.screenRadio = ScreenRadioOfMode(p.screenMode);
    form.reduceTaskbar = On(p.reduceTaskbarHeight);
    form.ownCardsFullSize = On(p.fullSizeCards);
    form.tinyCardsInWindows = On(p.superSmallCards);
    form.animations = On(p.animationsOn);
    form.withoutShuffle = (p.animationExclusions & 1) != 0;
    form.withoutCardsPlaying = (p.animationExclusions & 2) != 0;
    form.story = p.storyWord == 2;
    // The length limit keeps the read inside the array even if the stored name has no terminating
    // zero.
    form.currencyName.assign(schaf.currencyName, strnlen(schaf.currencyName, kCurrencyNameSize - 1));
    form.cardSorting = CardSortingOn(p);
    form.clubsFirst = SuitOrderClubsFirst(p);
    form.sortLeft = p.reversedHandOrder != 0;
    form.diamondsLeft = p.diamondsLeft != 0;
    form.singleClick = p.singleClickPlay != 0;
    form.autoPutAway = On(p.autoPutAway);
    form.individualStatistics = On(p.individualStatistics);
    form.playDelay = std::to_string(p.speed);
    form.putAwayDelay = std::to_string(p.putAwayDelay);
    return form;
}

void StoreScreenViewChoices(const ScreenViewForm& form, PreferencesImage& p, SchafSettings& schaf) {
    if (form.cardSet >= 0)
        p.cardSet = int16_t(form.cardSet + 1);
    p.screenMode = int16_t(ScreenModeOfRadio(form.screenRadio));
    p.reversedHandOrder = Word(form.sortLeft);
    p.diamondsLeft = Word(form.diamondsLeft);
    p.animationsOn = Word(form.animations);
    // Replaces only the two lowest bits. With 7 stored and just withoutShuffle ticked, 4 is kept
    // and 1 added, giving 5.
    p.animationExclusions = int16_t((p.animationExclusions & ~3) | (form.withoutShuffle ? 1 : 0) |
                                    (form.withoutCardsPlaying ? 2 : 0));
    p.storyWord = form.story ? 2 : 1;
    p.fullSizeCards = Word(form.ownCardsFullSize);
    p.sortOption = form.clubsFirst ? 1 : 0;
    p.cardSorting = Word(form.cardSorting);
    p.superSmallCards = Word(form.tinyCardsInWindows);
    p.individualStatistics = Word(form.individualStatistics);
    p.autoPutAway = Word(form.autoPutAway);
    p.singleClickPlay = Word(form.singleClick);
    p.reduceTaskbarHeight = Word(form.reduceTaskbar);
    // Clearing first removes the tail of a longer old name and guarantees a final zero, since at
    // most kCurrencyNameSize - 1 bytes are copied. Longer names are cut.
    std::memset(schaf.currencyName, 0, kCurrencyNameSize);
    std::memcpy(schaf.currencyName, form.currencyName.data(),
                std::min<std::size_t>(form.currencyName.size(), kCurrencyNameSize - 1));
}

// Both delays are read before anything is stored. When both are bad, the play delay is the one
// reported.
DelayField StoreScreenViewForm(const ScreenViewForm& form, PreferencesImage& p, SchafSettings& schaf) {
    const NumberReading play = ReadNumberField(form.playDelay, kDelayRange);
    if (play.verdict != NumberVerdict::Accepted)
        return DelayField::PlayDelay;
    const NumberReading putAway = ReadNumberField(form.putAwayDelay, kDelayRange);
    if (putAway.verdict != NumberVerdict::Accepted)
        return DelayField::PutAwayDelay;
    StoreScreenViewChoices(form, p, schaf);
    p.speed = int16_t(play.value);
    p.putAwayDelay = int16_t(putAway.value);
    return DelayField::None;
}

// ---- Sound settings ----

SoundForm SoundFormOf(const PreferencesImage& p, const DokoSettings& rules) {
    SoundForm form;
    form.withSound = p.soundOn != 0;
    for (int i = 0; i < kSoundGroupBoxes; ++i)
        form.group[i] = On(p.soundEventSwitches[i]);
    // Entry 1 belongs to the rules record, so this replaces what the loop has just read from the
    // preferences.
    form.group[1] = On(rules.reservationSounds);
    return form;
}

void StoreSoundForm(const SoundForm& form, PreferencesImage& p, DokoSettings& rules) {
    // The main switch is kept in both records and written to both here, while SoundFormOf reads
    // the one in the preferences.
    rules.soundOn = Word(form.withSound);
    p.soundOn = form.withSound ? 1 : 0;
    rules.soundDialogWord = 1;
    for (int i = 0; i < kSoundGroupBoxes; ++i)
        if (i != 1)
            p.soundEventSwitches[i] = Word(form.group[i]);
    rules.reservationSounds = Word(form.group[1]);
}

// The events do not follow the button order, 143 giving 1509 and 146 giving 1504, so they cannot
// be computed from the id.
int PreviewSoundEvent(int button) {
    switch (button) {
    case 141: return 1500;
    case 142: return 1501;
    case 143: return 1509;
    case 144: return 1503;
    case 145: return 1505;
    case 146: return 1504;
    default: return 0;
    }
}
