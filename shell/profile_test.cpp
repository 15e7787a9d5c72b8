/*
 * Checks reading, repairing and saving of the settings file against a file backend held in memory,
 * so no disk is touched. ProfileTest calls ReadProfileFile and WriteProfileFile directly on its
 * own Records, while LoadProfileTest runs the whole start-up step with its globals and recorded
 * alerts. Files are planted in the backend's map or made to fail by its switches, and the map is
 * inspected afterwards. The globals outlive a single test, so tests that set them must reset them.
 */
#include "shell/profile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "doko/doko_game.h"
#include "doko/testing/session_table.h"
#include "program/folders.h"
#include "program/game_kind.h"
#include "records/profile_image.h"
#include "toolbox/handles.h"
#include "shell/win_preferences.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Must equal the data folder set in LoadProfileTest plus the name ProfileFileName gives for that
// game kind, since LoadProfile builds the path itself.
constexpr const char* kPath = "data/quarnel.prf";

// The three records with their defaults, as ReadProfileFile expects to find them: it leaves them
// alone when the file is empty or short.
struct Records {
    PreferencesImage preferences{};
    DokoSettings doko{};
    SchafSettings schaf{};

    Records() {
        WinPreferences defaults;
        defaults.SetDefaults();
        preferences = defaults.data;
        DokoSettings::SetDefaults(doko);
        SchafSettings::SetDefaults(schaf, true);
    }
};

// A complete profile whose values differ from the defaults.
std::vector<uint8_t> SavedProfile() {
    Records r;
    std::strcpy(r.preferences.playerNames[0], "Ilse");
    r.preferences.capitalUnits = 1234;
    r.doko.gamesPlayed = 77;
    r.schaf.tariffs[0] = 9;
    // Composed by the same function the program saves with, so the tests need not know the layout.
    ProfileBytes bytes = ComposeProfile(r.preferences, r.doko, r.schaf);
    return {bytes.begin(), bytes.end()};
}

class ProfileTest : public ::testing::Test {
protected:
    ProfileLoadResult Read() { return ReadProfileFile(kPath, records.preferences, records.doko, records.schaf); }

    MemoryFileBackend files;
    // Declared after files, so it is destroyed first and the backend outlives its use.
    ScopedFileBackend useFiles{files};
    Records records;
};

TEST_F(ProfileTest, AMissingOrEmptyFileStartsFreshWithDefaults) {
    for (bool exists : {false, true}) {
        // The first pass leaves an empty file behind, which would turn the missing case into the
        // existing one if the order were changed.
        files.files.clear();
        if (exists)
            files.files[kPath] = {};
        Records defaults;
        records = defaults;
        ProfileLoadResult result = Read();
        EXPECT_EQ(result.status, ProfileStatus::Fresh);
        EXPECT_EQ(files.files.count(kPath), 1u) << "the file is created empty";
        EXPECT_EQ(records.preferences.capitalUnits, defaults.preferences.capitalUnits);
    }
}

TEST_F(ProfileTest, ACompleteFileIsTakenWhole) {
    files.files[kPath] = SavedProfile();
    // Only the first kProfileSize bytes are read, so the longer file still counts as complete.
    files.files[kPath].resize(6000, 0xAB);  // bytes after the images do not matter
    ProfileLoadResult result = Read();
    EXPECT_EQ(result.status, ProfileStatus::Loaded);
    EXPECT_STREQ(records.preferences.playerNames[0], "Ilse");
    EXPECT_EQ(records.preferences.capitalUnits, 1234);
    EXPECT_EQ(records.doko.gamesPlayed, 77);
    EXPECT_EQ(records.schaf.tariffs[0], 9);
    EXPECT_TRUE(result.repairs.Empty());
}

TEST_F(ProfileTest, AShortFileIsKeptUnderAnotherNameAndTheDefaultsStay) {
    // The short range runs from 1 to kProfileSize - 1; length 0 is Empty and belongs to the test
    // for a fresh start.
    const std::size_t lengths[] = {1, 3532, kProfileSize - 1};
    for (std::size_t length : lengths) {
        files.files.clear();
        std::vector<uint8_t> damaged = SavedProfile();
        damaged.resize(length);
        files.files[kPath] = damaged;
        // With ".bad" taken, KeptName has to go on to ".bad2".
        files.files["data/quarnel.prf.bad"] = {1, 2, 3};  // an older damaged copy stays too
        Records defaults;
        records = defaults;
        ProfileLoadResult result = Read();
        EXPECT_EQ(result.status, ProfileStatus::MovedAside) << length;
        EXPECT_EQ(result.keptAs, "data/quarnel.prf.bad2");
        EXPECT_EQ(files.files["data/quarnel.prf.bad2"], damaged);
        EXPECT_EQ(files.files["data/quarnel.prf.bad"], (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(files.files.count(kPath), 0u);
        // Compared byte by byte, because a short file must not alter even one field of the
        // defaults.
        EXPECT_EQ(std::memcmp(&records.preferences, &defaults.preferences, sizeof records.preferences), 0);
        EXPECT_EQ(std::memcmp(&records.doko, &defaults.doko, sizeof records.doko), 0);
    }
}

TEST_F(ProfileTest, AShortFileThatCannotBeMovedIsKeptWhereItIs) {
    std::vector<uint8_t> damaged(100, 7);
    files.files[kPath] = damaged;
    // The rename fails, so the status set before it, DamagedKept, stands.
    files.failReplace = true;
    EXPECT_EQ(Read().status, ProfileStatus::DamagedKept);
    EXPECT_EQ(files.files[kPath], damaged);
}

TEST_F(ProfileTest, AWriteProtectedFileIsReadButReportedAsReadOnly) {
    files.files[kPath] = SavedProfile();
    // The first open, for reading and writing, is refused, and the second, for reading alone,
    // succeeds.
    files.readOnly.insert(kPath);
    ProfileLoadResult result = Read();
    EXPECT_EQ(result.status, ProfileStatus::ReadOnly);
    EXPECT_EQ(records.doko.gamesPlayed, 77);
}

TEST_F(ProfileTest, AFileThatCannotBeOpenedIsUnreadable) {
    // Both opens fail, so the result keeps the status it was created with.
    files.failOpen = true;
    EXPECT_EQ(Read().status, ProfileStatus::Unreadable);
}

TEST_F(ProfileTest, OutOfRangeValuesAreRepairedAndNamed) {
    Records bad;
    bad.preferences.screenMode = 9;
    bad.preferences.characterCodes[0] = 0;  // raised to 1 before any repair sees it
    ProfileBytes bytes = ComposeProfile(bad.preferences, bad.doko, bad.schaf);
    files.files[kPath] = {bytes.begin(), bytes.end()};
    ProfileLoadResult result = Read();
    EXPECT_EQ(result.status, ProfileStatus::Loaded);
    EXPECT_TRUE(result.firstCharacterRaised);
    EXPECT_EQ(records.preferences.characterCodes[0], 1);
    // Only the screen mode is named: the character code was already 1 when the repairs ran.
    EXPECT_EQ(result.repairs.Summary(), "screen size");
    EXPECT_LE(records.preferences.screenMode, kScreen1024x768);
}

TEST_F(ProfileTest, SavingWritesTheThreeImagesAndKeepsLaterBytes) {
    std::vector<uint8_t> old = SavedProfile();
    // The file now ends in 0xCD bytes beyond the images; the save must replace "Ilse" and the
    // other old values in front but leave 0xCD at index 5599, the last byte.
    old.resize(5600, 0xCD);
    files.files[kPath] = old;
    ASSERT_TRUE(WriteProfileFile(kPath, records.preferences, records.doko, records.schaf));
    const std::vector<uint8_t>& now = files.files[kPath];
    ASSERT_EQ(now.size(), 5600u);
    ProfileBytes expected = ComposeProfile(records.preferences, records.doko, records.schaf);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), now.begin()));
    EXPECT_EQ(now[5599], 0xCD);
    // The temporary file has taken the profile's place and must not be left beside it.
    EXPECT_FALSE(files.Exists("data/quarnel.prf.tmp"));
}

TEST_F(ProfileTest, AFailedSaveLeavesTheOldProfile) {
    std::vector<uint8_t> old = SavedProfile();
    files.files[kPath] = old;
    // Less than the images need, so the save breaks off partway, before anything has replaced the
    // old file.
    files.writeLimit = 1000;
    EXPECT_FALSE(WriteProfileFile(kPath, records.preferences, records.doko, records.schaf));
    EXPECT_EQ(files.files[kPath], old);
}

TEST(SaveProfile, WritesNothingUnlessTheProfileWasLoaded) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    std::vector<uint8_t> users(100, 5);
    files.files[kPath] = users;
    // First a profile that was never loaded, then one that was loaded but may not be written.
    for (ProfileState state : {ProfileState{kPath, false, false}, ProfileState{kPath, true, false}}) {
        gProfile = state;
        EXPECT_FALSE(SaveProfile());
        EXPECT_EQ(files.files[kPath], users);
    }
    // gProfile is global, and later tests must not find this state.
    gProfile = ProfileState{};
}

TEST(ProfileFileName, FollowsTheGameKind) {
    EXPECT_STREQ(ProfileFileName(0), "skat.prf");
    // Kind 1 has no case of its own in the switch and is answered by the default branch.
    EXPECT_STREQ(ProfileFileName(1), "quarnel.prf");
    EXPECT_STREQ(ProfileFileName(2), "schaf.prf");
}

}  // namespace

namespace {

// The start-up's step: what the user is told, and whether the profile may be written.
class LoadProfileTest : public ::testing::Test {
protected:
    // Together these make LoadProfile arrive at kPath.
    void SetUp() override {
        gDataFolder = "data/";
        gIsDoppelkopf = 1;  // as the program sets it first of all
    }
    // LoadProfile allocates the preferences with new and leaves both rules records as handles, so
    // they are released in different ways. The pointers are cleared because SaveProfile tests them
    // for null.
    void TearDown() override {
        delete gPreferences;
        gPreferences = nullptr;
        DisposeHandle(gDokoSettings);
        DisposeHandle(gSchafSettings);
        gDokoSettings = nullptr;
        gSchafSettings = nullptr;
        gProfile = ProfileState{};
        gDataFolder.clear();
        gIsDoppelkopf = 0;
    }

    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    ScopedRecordingAlerts alerts;
};

TEST_F(LoadProfileTest, AFirstStartIsQuietAndSavesItsDefaults) {
    ASSERT_TRUE(LoadProfile());
    EXPECT_TRUE(alerts.sink.alerts.empty());
    EXPECT_TRUE(gProfile.loaded && gProfile.writable);
    // The defaults carry no name, so FillDefaultPlayerName supplied this one.
    EXPECT_STREQ(gPreferences->data.playerNames[0], "Player");
    ASSERT_TRUE(SaveProfile());
    // The file was created empty and had no tail, so it holds exactly the images.
    EXPECT_EQ(files.files[kPath].size(), kProfileSize);
}

// Rules chosen during a deal wait for the next deal, yet the profile keeps
// them as chosen: a player who quits before that deal does not lose them.
TEST_F(LoadProfileTest, RulesChosenDuringADealAreKeptAsChosen) {
    ASSERT_TRUE(LoadProfile());
    SessionTable table;
    // From here SaveProfile takes the rules from this game's ChosenRules and not from
    // gDokoSettings.
    gDokoGame = &table.game;
    table.game.NewGame(false);
    DokoSettings chosen = table.game.ChosenRules();
    chosen.withoutNines = 1;
    table.game.ChooseRules(chosen, true);
    const bool saved = SaveProfile();
    // Reset before the first assertion that can fail: ASSERT_TRUE returns from the test at once,
    // and the pointer would then outlive the local table. That is why the save's answer is held in
    // a variable.
    gDokoGame = nullptr;
    ASSERT_TRUE(saved);
    EXPECT_EQ(table.rules.withoutNines, 0) << "the deal keeps its deck";
    DokoSettings kept{};
    // The Doppelkopf record follows directly after the preferences image in the file.
    std::memcpy(&kept, files.files[kPath].data() + sizeof(PreferencesImage), sizeof kept);
    EXPECT_EQ(kept.withoutNines, 1);
}

TEST_F(LoadProfileTest, ADamagedProfileIsNamedWithWhereItWasKept) {
    files.files[kPath] = std::vector<uint8_t>(300, 1);
    // A damaged profile does not stop the start; the program goes on with defaults.
    ASSERT_TRUE(LoadProfile());
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].text,
              "The settings file data/quarnel.prf is damaged. It was kept as data/quarnel.prf.bad, "
              "and the game starts with the default settings.");
    // The damaged file has left kPath, so a save there overwrites nothing of the user's.
    EXPECT_TRUE(gProfile.writable);
    EXPECT_EQ(files.files["data/quarnel.prf.bad"].size(), 300u);
}

TEST_F(LoadProfileTest, AWriteProtectedProfileIsUsedButNeverWritten) {
    files.files[kPath] = SavedProfile();
    files.readOnly.insert(kPath);
    ASSERT_TRUE(LoadProfile());
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].text, "Your settings cannot be saved (File:*.prf not writeable)");
    EXPECT_STREQ(gPreferences->data.playerNames[0], "Ilse");
    // Refused by gProfile.writable, before any file is opened.
    EXPECT_FALSE(SaveProfile());
}

TEST_F(LoadProfileTest, AProfileThatCannotBeOpenedStopsTheStartAndIsNeverWritten) {
    files.failOpen = true;
    EXPECT_FALSE(LoadProfile());
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].text, "Error while reading the settings file (*.prf).");
    // Opening works again, so it is the unset loaded flag that makes the save fail, not the
    // backend.
    files.failOpen = false;
    EXPECT_FALSE(SaveProfile());
    // Not even an empty file may appear at the path.
    EXPECT_EQ(files.files.count(kPath), 0u);
}

TEST_F(LoadProfileTest, AMissingVoiceOfThePlayerBeepsAndIsSavedAtOnce) {
    Records r;
    r.preferences.characterCodes[0] = 0;
    ProfileBytes bytes = ComposeProfile(r.preferences, r.doko, r.schaf);
    files.files[kPath] = {bytes.begin(), bytes.end()};
    ASSERT_TRUE(LoadProfile());
    EXPECT_EQ(alerts.sink.beeps, 1);
    // The file is already whole here although the test never called SaveProfile: LoadProfile did
    // so itself.
    ASSERT_EQ(files.files[kPath].size(), kProfileSize);
    int32_t stored = 0;
    // The preferences come first in the file, so the field's offset in the struct is also its
    // offset in the file.
    std::memcpy(&stored, files.files[kPath].data() + offsetof(PreferencesImage, characterCodes), 4);
    EXPECT_EQ(stored, 1);
}

}  // namespace
