/*
 * Checks the form models behind the settings dialogs without opening a window. A typical test
 * fills the records with defaults, builds a form from them, edits it as a player would, stores it
 * and compares the records with the expected values. Refusals are checked by copying a record
 * beforehand and comparing it byte for byte afterwards, so a half-done store shows up even in a
 * field the test does not name. Odd starting values such as 7 or 9 mark words that a store has to
 * leave alone. Each test builds its own records, so their order does not matter.
 */
#include "windows/preference_models.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The two records that the settings, key and sound stores write to, both at their defaults. Loops
// build a new pair per pass, so nothing stored in one pass can hide a wrong store in the next.
struct Records {
    Records() {
        DokoSettings::SetDefaults(rules);
        preferences.SetDefaults();
    }
    DokoSettings rules{};
    Preferences preferences;
    // Returns a reference into preferences, so a test's edits and the store functions' writes land
    // in the same bytes.
    PreferencesImage& p() { return preferences.data; }
};

// Compares whole records, so a stray write to a field that no expectation mentions is caught as
// well.
bool SameBytes(const DokoSettings& a, const DokoSettings& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBytes(const PreferencesImage& a, const PreferencesImage& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Commit, OnlyWhatTheDialogChangedReachesTheLiveRecord) {
    DokoSettings live{};
    DokoSettings::SetDefaults(live);
    const DokoSettings before = live;
    DokoSettings edited = before;
    edited.withoutNines = 1;
    edited.seatStyle[2] = 27;
    // Both before and edited still hold the old count, so the commit sees no change in this field.
    // Copying the whole edited record would put the old count back and lose the 12.
    live.gamesPlayed = 12;  // a game ended while the dialog was open
    CommitChanges(before, edited, live);
    EXPECT_EQ(live.withoutNines, 1);
    EXPECT_EQ(live.seatStyle[2], 27);
    EXPECT_EQ(live.gamesPlayed, 12);
    DokoSettings untouched = live;
    // With identical before and edited records there is nothing to commit, so the copy must stay
    // byte for byte the same.
    CommitChanges(before, before, untouched);
    EXPECT_TRUE(SameBytes(untouched, live));
}

// ---- Style lists ----

TEST(StyleLists, EveryCodeOfEveryBaseMapsToItsOwnEntryAndBack) {
    // These levels give the bases 0, 0, 4 and 12, so every distinct base is covered.
    for (int level : {0, 4, 5, 7}) {
        const int base = StyleListBase(level);
        SCOPED_TRACE(base);
        int offered = 0;
        // The range includes the gaps 5, 10, 15, 20 and 25, which are no style codes and must have
        // no position.
        for (int code = 1; code <= 29; ++code) {
            const int position = StyleListPosition(code, base);
            if (!IsValidStyleCode(code)) {
                EXPECT_EQ(position, -1) << code;
                continue;
            }
            // A base hides the raw indices up to and including itself. With base 4, code 4 (raw 4)
            // is hidden, and code 6 (raw 5) is the first entry.
            if (RawOfStyleCode(code) <= base) {
                EXPECT_EQ(position, -1) << "below the offered range: " << code;
                continue;
            }
            ++offered;
            // Positions count from 0 and raw indices from 1, hence the extra 1. Code 16 is raw 13,
            // so with base 12 it stands at 13 - 1 - 12 = 0.
            EXPECT_EQ(position, RawOfStyleCode(code) - 1 - base);
            // The 2 is the fallback for a position outside the list. Getting code back shows that
            // a valid position does not use it.
            EXPECT_EQ(StyleCodeOfPosition(position, base, 2), code) << "OK stores it unchanged";
        }
        EXPECT_EQ(offered, kStyleRawCount - base) << "one entry per raw index";
    }
    // The raw indices give 1-4, 6-9, ..., 26-29.
    const int expected[] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19, 21, 22, 23, 24, 26, 27, 28, 29};
    // The table is indexed by raw - 1 and must have at least kStyleRawCount entries. Every fifth
    // code is skipped, so raw 5 gives 6 and raw 24 gives 29.
    for (int raw = 1; raw <= kStyleRawCount; ++raw)
        EXPECT_EQ(StyleCodeOfRaw(raw), expected[raw - 1]);
}

TEST(StyleLists, RoomLevelsChooseTheBase) {
    // Indexed by room level: levels 5 and 6 hide the first 4 raw indices, 7 and 8 the first 12,
    // and the others hide none.
    const int bases[] = {0, 0, 0, 0, 0, 4, 4, 12, 12, 0};
    for (int level = 0; level <= 9; ++level)
        EXPECT_EQ(StyleListBase(level), bases[level]) << level;
}

TEST(StyleLists, AListWithoutAChoiceKeepsTheSeatsCode) {
    // Level 7: code 2 is not offered, so the list shows nothing; OK keeps 2
    // instead of storing the invalid code 0.
    EXPECT_EQ(StyleListPosition(2, 12), -1);
    // The last argument is the code the seat has now; it comes back when the position is -1 or
    // beyond the end.
    EXPECT_EQ(StyleCodeOfPosition(-1, 12, 2), 2);
    // Position 0 with base 12 is raw 13, which is code 16.
    EXPECT_EQ(StyleCodeOfPosition(0, 12, 2), 16) << "the first entry, Mechanical (P-Long Run)";
    // Base 12 leaves 12 entries at positions 0 to 11, so position 12 is the first one outside.
    EXPECT_EQ(StyleCodeOfPosition(12, 12, 2), 2) << "past the list";
}

// ---- Voices ----

TEST(Voices, PositionsAndNotes) {
    // Code 4 has no position, so the codes after it are shifted: position 3 is voice 5, not 4.
    const int voices[] = {1, 2, 3, 5, 6, 7};
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(VoiceOfPosition(p), voices[p]);
        EXPECT_EQ(VoicePosition(voices[p]), p);
    }
    EXPECT_EQ(VoicePosition(4), -1);
    EXPECT_EQ(VoicePosition(0), -1);
    // The result is a sum of two bits, so both notes can be reported at once. The last call gives
    // 1 + 2 = 3.
    EXPECT_EQ(VoiceNotes(1, 2, 5), 0);
    EXPECT_EQ(VoiceNotes(6, 2, 5), 1);
    EXPECT_EQ(VoiceNotes(1, 2, 1), 2);
    EXPECT_EQ(VoiceNotes(1, 6, 1), 3);
}

// ---- Number fields ----

TEST(NumberFields, ReadingsOfEveryKind) {
    // An out-of-range number is still returned as read, while text without a number or a number
    // too large for 32 bits gives 0. A caller therefore has to look at the verdict before it uses
    // the value. Spaces around the digits are accepted, but a sign or a letter makes the text no
    // number.
    const struct {
        const char* text;
        NumberRange range;
        NumberVerdict verdict;
        int32_t value;
    } cases[] = {
        {"5", kThrowInRange, NumberVerdict::Accepted, 5},
        {" 6 ", kThrowInRange, NumberVerdict::Accepted, 6},
        {"0", kThrowInRange, NumberVerdict::Accepted, 0},
        {"7", kThrowInRange, NumberVerdict::OutOfRange, 7},
        {"", kThrowInRange, NumberVerdict::NoNumber, 0},
        {"-1", kThrowInRange, NumberVerdict::NoNumber, 0},
        {"3a", kThrowInRange, NumberVerdict::NoNumber, 0},
        {"2147483647", kMinutesRange, NumberVerdict::Accepted, 2147483647},
        {"2147483648", kMinutesRange, NumberVerdict::TooLarge, 0},
        {"99999999999999999999", kThrowInRange, NumberVerdict::TooLarge, 0},
        {"100", kDelayRange, NumberVerdict::Accepted, 100},
        {"1099", kDelayRange, NumberVerdict::OutOfRange, 1099},
        {"32768", kDelayRange, NumberVerdict::OutOfRange, 32768},
        {"40000", kGamesRange, NumberVerdict::OutOfRange, 40000},
        {"0", kExchangeRange, NumberVerdict::OutOfRange, 0},
        {"4", kExchangeRange, NumberVerdict::Accepted, 4},
        {"5", kExchangeRange, NumberVerdict::OutOfRange, 5},
        {"101", kWaitTimeRange, NumberVerdict::OutOfRange, 101},
        {"100", kWaitTimeRange, NumberVerdict::Accepted, 100},
    };
    for (const auto& c : cases) {
        // 2147483648 is one more than an int32_t holds and must be TooLarge, not wrap to a
        // negative value. 32768 fits and is merely out of range, so it must not be cut to 16 bits
        // first.
        const NumberReading r = ReadNumberField(c.text, c.range);
        EXPECT_EQ(r.verdict, c.verdict) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
    EXPECT_EQ(RangeText(kDelayRange), "0 to 100");
}

// ---- Settings ----

TEST(SettingsForm, ARefusedFieldChangesNeitherRecord) {
    // Three fields times three bad texts give nine passes.
    for (int field = 0; field < 3; ++field) {
        // One text for each kind of refusal: no number, out of range for all three fields, and too
        // large.
        for (const char* bad : {"", "7", "2147483648"}) {
            Records r;
            SettingsForm form = SettingsFormOf(r.rules, r.p(), 0);
            // These edits are valid by themselves. If the store wrote them before it had read the
            // numbers, the byte comparison below would fail.
            form.withoutNines = true;
            form.stylePosition[1] = 20;
            form.practice = true;
            form.fourPerson = false;
            std::string* texts[] = {&form.throwInKings, &form.throwInNines, &form.maxExchangeTrumps};
            *texts[field] = bad;
            // Taken after the bad text is set and just before the store, so a difference can come
            // from the store alone.
            const DokoSettings rulesBefore = r.rules;
            const PreferencesImage preferencesBefore = r.p();
            const SettingsVerdict v = StoreSettingsForm(form, 0, r.rules, r.p());
            EXPECT_NE(v.field, SettingsField::None) << field << " " << bad;
            EXPECT_TRUE(SameBytes(r.rules, rulesBefore)) << field << " " << bad;
            EXPECT_TRUE(SameBytes(r.p(), preferencesBefore)) << field << " " << bad;
        }
    }
}

TEST(SettingsForm, VerdictsOfTheNumberFields) {
    const struct {
        const char* kings;
        const char* exchange;
        SettingsField field;
        NumberVerdict verdict;
        // The value proposed for the refused field. It is not the nearest limit: an exchange of 0
        // and one of 5 both get 3, and the text "x" gets 6 just as 9 does.
        int32_t correction;
    } cases[] = {
        {"9", "3", SettingsField::ThrowInKings, NumberVerdict::OutOfRange, 6},
        {"x", "3", SettingsField::ThrowInKings, NumberVerdict::NoNumber, 6},
        {"5", "0", SettingsField::MaxExchangeTrumps, NumberVerdict::OutOfRange, 3},
        {"5", "5", SettingsField::MaxExchangeTrumps, NumberVerdict::OutOfRange, 3},
        {"5", "4", SettingsField::None, NumberVerdict::Accepted, 0},
    };
    for (const auto& c : cases) {
        Records r;
        SettingsForm form = SettingsFormOf(r.rules, r.p(), 0);
        form.throwInKings = c.kings;
        form.maxExchangeTrumps = c.exchange;
        const SettingsVerdict v = StoreSettingsForm(form, 0, r.rules, r.p());
        EXPECT_EQ(v.field, c.field) << c.kings << "/" << c.exchange;
        EXPECT_EQ(v.verdict, c.verdict);
        // The correction has no agreed value when nothing is refused, so it is compared just for
        // refusals.
        if (c.field != SettingsField::None) {
            EXPECT_EQ(v.correction, c.correction);
        }
    }
}

TEST(SettingsForm, OkStoresTheFormAndKeepsALeague) {
    // Runs through an ordinary table, a free game and both organized kinds, because the two mode
    // radios can show the first two but not a league or a championship.
    for (int16_t kind : {kSessionSingleTable, kSessionLeague, kSessionFreePlay, kSessionChampionship}) {
        Records r;
        r.p().sessionKind = kind;
        r.p().characterCodes[1] = 6;  // 2.Male on a female figure
        // The 4 is the base of the style list itself, not a room level; room level 4 would give
        // base 0.
        SettingsForm form = SettingsFormOf(r.rules, r.p(), 4);
        const bool organized = kind == kSessionLeague || kind == kSessionChampionship;
        // In an organized session neither radio is set. Storing a form in that state must leave
        // the kind as it is instead of falling back to a single table.
        EXPECT_EQ(form.fourPerson || form.practice, !organized) << kind;
        form.mrs = true;
        form.withoutNines = true;
        form.stylePosition[2] = 0;  // base 4: raw 5, code 6
        form.throwInNines = std::to_string(4);
        const SettingsVerdict v = StoreSettingsForm(form, 4, r.rules, r.p());
        EXPECT_EQ(v.field, SettingsField::None);
        // The note comes from the code 6 set above. It is a remark beside a successful store, so
        // the field verdict is still None.
        EXPECT_EQ(v.voiceNotes, 1);
        EXPECT_EQ(r.p().sessionKind, kind) << "the mode radios showed the kind, so it stays";
        EXPECT_EQ(r.p().characterCodes[0], kVoiceWoman);
        EXPECT_EQ(r.rules.withoutNines, 1);
        EXPECT_EQ(r.rules.seatStyle[2], 6);
        EXPECT_EQ(r.rules.throwInNines, 4);
    }
    // A click on a mode radio in a league changes the kind.
    Records r;
    r.p().sessionKind = kSessionLeague;
    SettingsForm form = SettingsFormOf(r.rules, r.p(), 0);
    // Now one radio is set although the record holds a league, which counts as the player's choice
    // and replaces the kind.
    form.practice = true;
    StoreSettingsForm(form, 0, r.rules, r.p());
    EXPECT_EQ(r.p().sessionKind, kSessionFreePlay);
}

// ---- Additional settings ----

TEST(AdditionalForm, SoloBoxesGiveTheAllowedSolos) {
    const struct {
        // The value as an earlier store or a profile may have left it, including bits that the
        // dialog cannot set.
        int32_t stored;
        // The stored bits limited to the usable ones. 157 is 128 + 16 + 8 + 4 + 1, and without the
        // 1 it becomes 156.
        int32_t afterOk;
    } cases[] = {
        {157, 156},           // the official rules: normal game bit goes
        {0, 0},
        {0x1FFF, kUsableSoloBits},  // the shown-only boxes are not stored
        {16 | 256, 16 | 256},
    };
    for (const auto& c : cases) {
        DokoSettings rules{};
        DokoSettings::SetDefaults(rules);
        rules.allowedSolos = c.stored;
        const AdditionalForm form = AdditionalFormOf(rules);
        // The form shows the stored bits unfiltered; the limit applies at the store. With 0x1FFF
        // each box is therefore shown checked, although some of these bits are dropped afterwards.
        for (const SoloBox& box : kSoloBoxes)
            EXPECT_EQ((form.soloBits & box.bit) != 0, (c.stored & box.bit) != 0) << box.id;
        EXPECT_EQ(StoreAdditionalForm(form, rules).field, AdditionalField::None);
        EXPECT_EQ(rules.allowedSolos, c.afterOk) << c.stored;
    }
    // 157 shows Queens, Jacks, Suit Solo and Ace Solo checked.
    DokoSettings rules{};
    rules.allowedSolos = 157;
    const AdditionalForm form = AdditionalFormOf(rules);
    int checked = 0;
    for (const SoloBox& box : kSoloBoxes)
        if (form.soloBits & box.bit) {
            EXPECT_TRUE(box.id == 213 || box.id == 224 || box.id == 225 || box.id == 226) << box.id;
            ++checked;
        }
    // 157 has five bits set but checks four boxes, since the normal game bit has no box here.
    EXPECT_EQ(checked, 4);
}

TEST(AdditionalForm, SeriesEndAndRequiredSolo) {
    DokoSettings rules{};
    DokoSettings::SetDefaults(rules);
    rules.seriesEndRule = kEndGames;
    // The required solo starts set so that the change of the end rule has something to clear.
    rules.requiredSolo = 1;
    AdditionalForm form = AdditionalFormOf(rules);
    EXPECT_TRUE(RequiredSoloUsable(form));
    EXPECT_TRUE(GamesFieldUsable(form));
    EXPECT_FALSE(PointsFieldUsable(form));
    // "never" clears and locks the required solo.
    ChooseSeriesEnd(form, kEndNever);
    EXPECT_FALSE(form.requiredSolo);
    EXPECT_FALSE(RequiredSoloUsable(form));
    EXPECT_FALSE(GamesFieldUsable(form));
    // Back to "end after:" keeps it cleared.
    ChooseSeriesEnd(form, kEndGames);
    EXPECT_FALSE(form.requiredSolo);
    ChooseSeriesEnd(form, kEndPoints);
    // Which number field is usable follows the end rule: points for kEndPoints, games for
    // kEndGames, neither for kEndNever.
    EXPECT_TRUE(PointsFieldUsable(form));
    form.points = "300";
    form.timeLimit = false;
    form.minutes = "garbage";  // not usable, not read
    EXPECT_EQ(StoreAdditionalForm(form, rules).field, AdditionalField::None);
    EXPECT_EQ(rules.seriesEndRule, kEndPoints);
    EXPECT_EQ(rules.seriesPoints, 300);
    EXPECT_EQ(rules.requiredSolo, 0);
    EXPECT_EQ(rules.timeLimitMode, 1);
    // The minutes keep their 100, because a field locked by the time limit box is not read and
    // cannot refuse the store either.
    EXPECT_EQ(rules.timeLimitMinutes, 100);
}

// The time limit is off only for 1, as the session plays it; OK keeps the
// stored value while the choice stays, and writes 1 or 2 when it changes.
TEST(AdditionalForm, TheTimeLimitIsOffOnlyForOneAndKeepsItsValueUnchanged) {
    // Stored values other than 1 and 2 show as on. A 5 must survive an OK that changes nothing,
    // rather than be tidied to 2.
    const struct {
        int32_t stored;
        bool shownOn;
    } cases[] = {{1, false}, {2, true}, {3, true}, {0, true}, {-1, true}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        DokoSettings rules{};
        DokoSettings::SetDefaults(rules);
        rules.timeLimitMode = c.stored;
        AdditionalForm form = AdditionalFormOf(rules);
        EXPECT_EQ(form.timeLimit, c.shownOn);
        EXPECT_EQ(MinutesFieldUsable(form), c.shownOn);
        // An assertion, because the second half of the pass relies on this first store having
        // succeeded.
        ASSERT_EQ(StoreAdditionalForm(form, rules).field, AdditionalField::None);
        EXPECT_EQ(rules.timeLimitMode, c.stored);
        // Now the choice differs from the record: a stored 5 was shown as on, so switching it off
        // writes 1, and a stored 1 switched on writes 2.
        form.timeLimit = !c.shownOn;
        ASSERT_EQ(StoreAdditionalForm(form, rules).field, AdditionalField::None);
        EXPECT_EQ(rules.timeLimitMode, c.shownOn ? 1 : 2);
    }
}

TEST(AdditionalForm, ARefusedNumberStoresNothing) {
    // One bad number per row and the field that must be named for it. Points of 0 are refused in
    // the first row but pass in the last, where the series ends after games and the points field
    // is locked.
    const struct {
        int endRule;
        bool timeLimit;
        const char* points;
        const char* games;
        const char* minutes;
        const char* count;
        AdditionalField field;
    } cases[] = {
        {kEndPoints, false, "0", "24", "100", "1", AdditionalField::Points},
        {kEndGames, false, "100", "40000", "100", "1", AdditionalField::Games},
        {kEndGames, true, "100", "24", "", "1", AdditionalField::Minutes},
        {kEndGames, false, "100", "24", "100", "32768", AdditionalField::SoloCount},
        {kEndGames, false, "0", "24", "0", "1", AdditionalField::None},  // the locked fields are not read
    };
    for (const auto& c : cases) {
        DokoSettings rules{};
        DokoSettings::SetDefaults(rules);
        AdditionalForm form = AdditionalFormOf(rules);
        form.endRule = c.endRule;
        form.requiredSolo = true;
        form.timeLimit = c.timeLimit;
        form.points = c.points;
        form.games = c.games;
        form.minutes = c.minutes;
        form.soloCount = c.count;
        // Another change besides the bad number, so that a store which wrote the solos first would
        // show up in the comparison.
        form.soloBits = 0;
        const DokoSettings before = rules;
        const AdditionalVerdict v = StoreAdditionalForm(form, rules);
        EXPECT_EQ(v.field, c.field) << c.points << c.games << c.minutes << c.count;
        if (c.field != AdditionalField::None) {
            EXPECT_TRUE(SameBytes(rules, before));
        }
    }
}

// ---- Conventions ----

TEST(Conventions, StoreStepTruthTable) {
    // The use word takes the box's state. The belief is written when the box differs from the use
    // word or when adapting: 5 if the source box is checked, otherwise 0.
    const struct {
        int16_t use;
        bool box;
        bool source;
        bool adapt;
        int16_t beliefAfter;
    } cases[] = {
        {0, false, true, false, 7},   // unchanged: the belief stays
        {1, true, false, false, 7},
        {0, true, true, false, 5},    // changed: the belief follows the source
        {1, false, true, false, 5},
        {1, false, false, false, 0},
        {1, true, true, true, 5},     // adapted: it follows even unchanged
        {0, false, false, true, 0},
    };
    for (const auto& c : cases) {
        DokoSettings rules{};
        ConventionWord(rules, 622) = c.use;
        // The step writes just 0 or 5, so a 7 afterwards proves that the belief was not touched.
        ConventionWord(rules, 624) = 7;
        UpdateConventionBelief(rules, 622, c.box, 624, c.source, c.adapt);
        EXPECT_EQ(ConventionWord(rules, 624), c.beliefAfter) << c.use << c.box << c.source << c.adapt;
        EXPECT_EQ(ConventionWord(rules, 622), c.box ? 1 : 0);
    }
}

TEST(Conventions, TheSecondStepOnAUseWordMovesItsBeliefOnlyWhenAdapted) {
    for (bool adapt : {false, true}) {
        DokoSettings rules{};
        DokoSettings::SetDefaults(rules);
        // Boxes 201 and 202 start from cleared words, so any 5 found afterwards was written by
        // this store.
        ConventionWord(rules, 662) = 0;
        ConventionWord(rules, 664) = 0;
        ConventionWord(rules, 666) = 0;
        ConventionsForm form = ConventionsFormOf(rules);
        form.Check(201, true);
        form.Check(202, true);
        ASSERT_TRUE(StoreConventionsForm(form, adapt, rules));
        EXPECT_EQ(ConventionWord(rules, 662), 1);
        EXPECT_EQ(ConventionWord(rules, 664), 5);
        // Two steps share the use word 662. The first sets it to 1 and moves 664; the second then
        // finds the box equal to the word, takes it as unchanged and leaves 666 alone unless
        // adapting forces it.
        EXPECT_EQ(ConventionWord(rules, 666), adapt ? 5 : 0);
    }
}

TEST(Conventions, TheGroupOfThreeAndTheWaitTime) {
    // Box 225 needs all three words set and box 226 shows a mixture, so the two are not checked
    // together; with no word set both are clear.
    const struct {
        int16_t a, b, c;
        bool all, partly;
    } shows[] = {{5, 5, 5, true, false}, {5, 0, 0, false, true}, {0, 0, 0, false, false}};
    for (const auto& s : shows) {
        DokoSettings rules{};
        DokoSettings::SetDefaults(rules);
        ConventionWord(rules, 640) = s.a;
        ConventionWord(rules, 642) = s.b;
        ConventionWord(rules, 644) = s.c;
        const ConventionsForm form = ConventionsFormOf(rules);
        EXPECT_EQ(form.Checked(225), s.all);
        EXPECT_EQ(form.Checked(226), s.partly);
    }
    // Unchecking "Stille Kontra-Abfrage" while its Yes is checked: use 0, belief 5.
    DokoSettings rules{};
    DokoSettings::SetDefaults(rules);
    // The use word 1 differs from the unchecked box 216, so the belief is rewritten from box 217,
    // which is still checked, and ends at 5 again.
    ConventionWord(rules, 622) = 1;
    ConventionWord(rules, 624) = 5;
    ConventionsForm form = ConventionsFormOf(rules);
    ASSERT_TRUE(form.Checked(217));
    form.Check(216, false);
    // A bad wait time refuses the whole form, so the change of box 216 must not reach the record
    // either.
    for (const char* wait : {"101", "", "x"}) {
        form.waitTime = wait;
        const DokoSettings before = rules;
        EXPECT_FALSE(StoreConventionsForm(form, false, rules)) << wait;
        EXPECT_TRUE(SameBytes(rules, before));
    }
    for (const char* wait : {"0", "100"}) {
        // Each accepted time is stored in a copy, so rules still holds its old words for the next
        // pass and for the group check below.
        DokoSettings copy = rules;
        form.waitTime = wait;
        EXPECT_TRUE(StoreConventionsForm(form, false, copy)) << wait;
        EXPECT_EQ(copy.waitTime, std::stoi(wait));
        EXPECT_EQ(ConventionWord(copy, 622), 0);
        EXPECT_EQ(ConventionWord(copy, 624), 5);
    }
    // The box 224 group follows 225 when 224 changes.
    form.Check(224, !form.Checked(224));
    // Box 224 was inverted, not set, so it counts as changed whatever the defaults are. Checking
    // 225 then makes the group's belief 5.
    form.Check(225, true);
    form.waitTime = "20";
    ASSERT_TRUE(StoreConventionsForm(form, false, rules));
    for (int offset : {640, 642, 644})
        EXPECT_EQ(ConventionWord(rules, offset), 5);
}

TEST(Conventions, AdaptRealityCopiesEveryUseBox) {
    ConventionsForm form;
    form.Check(201, true);
    form.Check(224, true);
    // Box 232 is set in advance to show that adapting also clears: each second box takes the state
    // of the use box before it, 231 here.
    form.Check(232, true);
    AdaptReality(form);
    EXPECT_TRUE(form.Checked(202));
    EXPECT_TRUE(form.Checked(225));
    EXPECT_FALSE(form.Checked(232)) << "231 is unchecked";
}

// ---- Key layouts ----

TEST(KeyLayouts, BothEditionsAndTheStore) {
    // The layout is 17 characters without a closing zero, so strings are built from it with an
    // explicit length.
    char keys[kDokoKeyCount];
    DefaultKeyLayout(keys, false);
    EXPECT_EQ(std::string(keys, kDokoKeyCount), "4682vgjnfwkhprn-+");
    DefaultKeyLayout(keys, true);
    EXPECT_EQ(std::string(keys, kDokoKeyCount), "4682vrynrcdhscn-+");

    Records r;
    const std::string threeSeat(r.p().threeSeatKeys, 13);
    keys[0] = 'a';
    // The zero is an ordinary entry of the array. Comparing by length carries it along, where a
    // plain C string would end there.
    keys[9] = 0;  // an emptied field
    StoreKeyLayout(keys, r.rules, r.p());
    EXPECT_EQ(std::string(r.rules.doppelkopfKeys, kDokoKeyCount), std::string(keys, kDokoKeyCount));
    // The three-seat layout shares just the first four keys with the other one, so the new 'a'
    // arrives there too.
    EXPECT_EQ(std::string(r.p().threeSeatKeys, 4), "a682");
    EXPECT_EQ(std::string(r.p().threeSeatKeys + 4, 9), threeSeat.substr(4)) << "its other nine stay";
}

// ---- Screen view and sound ----

TEST(ScreenView, RadiosFlagsAndDelays) {
    // Radio and mode must be inverse to each other; otherwise opening the dialog and pressing OK
    // would change the screen.
    for (int mode : {kScreen640x480, kScreen800x600, kScreen1024x768})
        EXPECT_EQ(ScreenModeOfRadio(ScreenRadioOfMode(mode)), mode);
    EXPECT_EQ(ScreenRadioOfMode(kScreen640x480), 250);
    EXPECT_EQ(ScreenRadioOfMode(kScreen800x600), 251);
    EXPECT_EQ(ScreenRadioOfMode(kScreen1024x768), 252);

    Records r;
    SchafSettings schaf{};
    SchafSettings::SetDefaults(schaf, true);
    // Bit 1 is the shuffle box and bit 2 the card playing box. The 0x70 has no box in this form,
    // so the store must turn 0x71 into 0x72.
    r.p().animationExclusions = 0x70 | 1;
    ScreenViewForm form = ScreenViewFormOf(r.p(), schaf);
    EXPECT_TRUE(form.withoutShuffle);
    form.withoutShuffle = false;
    form.withoutCardsPlaying = true;
    form.screenRadio = 252;
    // The form counts card sets from 0 and the record from 1, so 1 is stored as 2.
    form.cardSet = 1;
    // Longer than the record's field, so the store has to cut it and leave room for the closing
    // zero.
    form.currencyName = std::string(300, 'x');
    form.playDelay = "7";
    EXPECT_EQ(StoreScreenViewForm(form, r.p(), schaf), DelayField::None);
    EXPECT_EQ(r.p().animationExclusions, 0x70 | 2) << "the other bits stay";
    EXPECT_EQ(r.p().screenMode, kScreen1024x768);
    EXPECT_EQ(r.p().cardSet, 2);
    EXPECT_EQ(r.p().speed, 7);
    EXPECT_EQ(std::strlen(schaf.currencyName), std::size_t(kCurrencyNameSize - 1));

    // A delay outside its range stores nothing at all.
    for (const char* delay : {"101", "205", "32768", "", "-3"}) {
        const PreferencesImage before = r.p();
        form.putAwayDelay = delay;
        // A valid change beside the bad delay: the record must stay at the mode stored above.
        form.screenRadio = 250;
        EXPECT_EQ(StoreScreenViewForm(form, r.p(), schaf), DelayField::PutAwayDelay) << delay;
        EXPECT_TRUE(SameBytes(r.p(), before));
    }
    // The list is locked when the first argument is true and the word holds a card set bit. The
    // pub's entrance tests 16, 32 and 64; 0x20 is one of them, and 0x0F holds none.
    EXPECT_TRUE(CardSetListLocked(true, 0x20));
    EXPECT_FALSE(CardSetListLocked(false, 0x20));
    EXPECT_FALSE(CardSetListLocked(true, 0x0F));
}

TEST(Sound, OkWritesTheGroupsButEntryOne) {
    Records r;
    for (int i = 0; i < kSoundGroupBoxes; ++i)
        r.p().soundEventSwitches[i] = 1;
    // Entry 1 gets a value no checkbox would store, so an overwrite is visible. Together with the
    // cleared reservation sounds it also proves where group box 1 is read from.
    r.p().soundEventSwitches[1] = 9;
    r.rules.reservationSounds = 0;
    SoundForm form = SoundFormOf(r.p(), r.rules);
    EXPECT_FALSE(form.group[1]) << "box 203 shows the reservation sounds";
    // Inverting the whole group makes each entry that is written differ from its old value.
    for (bool& box : form.group)
        box = !box;
    StoreSoundForm(form, r.p(), r.rules);
    for (int i = 0; i < kSoundGroupBoxes; ++i)
        if (i != 1) {
            EXPECT_EQ(r.p().soundEventSwitches[i], 0) << i;
        }
    EXPECT_EQ(r.p().soundEventSwitches[1], 9) << "entry 1 is untouched";
    EXPECT_EQ(r.rules.reservationSounds, 1);
    EXPECT_EQ(r.rules.soundDialogWord, 1);
    const int events[] = {1500, 1501, 1509, 1503, 1505, 1504};
    for (int button = 141; button <= 146; ++button)
        EXPECT_EQ(PreviewSoundEvent(button), events[button - 141]);
    // A button outside 141 to 146 has no sound and gives 0.
    EXPECT_EQ(PreviewSoundEvent(140), 0);
}

}  // namespace
