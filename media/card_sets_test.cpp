/*
 * Checks how card-set and room libraries are found, read, selected and released, with an in-memory
 * fake behind the LibraryAccess interface in place of real DLLs. A test puts libraries into the
 * fake, builds a CardSetLibraries over it and calls Init, then compares the loader's answers with
 * what the fake recorded: the paths tried, the libraries still open and those in use. The quit
 * flag, suit style, edition and game kind are program-wide state, so the tests that touch them put
 * them back. The last tests check the room and card-kind mappings without libraries.
 */
#include "media/card_sets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "program/game_kind.h"
#include "toolbox/edition.h"
#include "toolbox/quit.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Libraries as files in folders: a path maps to the strings of a library.
class FakeLibraries final : public LibraryAccess {
public:
    using Strings = std::map<int, std::string>;

    // Replaces the strings of a path already there. Map nodes do not move, so a handle from Open
    // stays valid when more libraries are added.
    void Put(const std::string& path, Strings strings) { files[path] = std::move(strings); }

    LibraryHandle Open(const std::string& path) override {
        // Noted before the lookup, so that misses are listed too and a test can check the whole
        // search order.
        tried.push_back(path);
        auto it = files.find(path);
        if (it == files.end())
            return nullptr;
        ++open;
        // The handle is the address of the strings inside the map, which lets tests tell by
        // comparing pointers which library was opened.
        return &it->second;
    }
    void Close(LibraryHandle) override { --open; }
    std::string ReadString(LibraryHandle library, int id) override {
        const auto& strings = *static_cast<Strings*>(library);
        auto it = strings.find(id);
        // A missing id reads as an empty string, the same answer DataFileLibraries gives.
        return it == strings.end() ? std::string() : it->second;
    }
    void UseAsCardLibrary(LibraryHandle library) override { cardLibrary = library; }
    void UseAsRoomLibrary(LibraryHandle library) override { roomLibrary = library; }

    std::map<std::string, Strings> files;
    std::vector<std::string> tried;
    // Opens minus closes: above zero while a loader holds libraries, and zero again once it has
    // closed each one it opened.
    int open = 0;
    LibraryHandle cardLibrary = nullptr;
    LibraryHandle roomLibrary = nullptr;
};

// String 2620 is the display name and 2622 the kind as decimal text. The names are Windows-1252
// bytes, in which octal 366 is the o with two dots.
const FakeLibraries::Strings kFrench = {{2620, "Franz\366sisch"}, {2622, "10"}};
const FakeLibraries::Strings kGerman = {{2620, "Deutsches Blatt"}, {2621, "Deutsch"}, {2622, "7"}};
const FakeLibraries::Strings kRooms = {};

// The program's game kind for one test; the kind before it comes back after.
class ScopedGameKind {
public:
    // The old kind is saved in the initializer list, which runs before the body sets the new one.
    explicit ScopedGameKind(int kind) : before_(GetGameKind()) { SetProgramGameKind(kind); }
    ~ScopedGameKind() { SetProgramGameKind(before_); }
    // A copy would restore the kind a second time, when it goes out of scope itself.
    ScopedGameKind(const ScopedGameKind&) = delete;
    ScopedGameKind& operator=(const ScopedGameKind&) = delete;

private:
    int before_;
};

class CardSetLoading : public ::testing::Test {
protected:
    // A failed Init sets this flag, so it is cleared on both sides of a test to keep one failure
    // from showing up in the next.
    void SetUp() override { gQuitRequested = 0; }
    void TearDown() override { gQuitRequested = 0; }
    LibraryFolders folders{"C:\\data\\", "C:\\game\\", "D:\\"};
    FakeLibraries files;
    ScopedRecordingAlerts alerts;
};

TEST_F(CardSetLoading, LoadsEveryListedSetWithItsNameAndKind) {
    files.Put("C:\\data\\tarnis.dll", kFrench);
    files.Put("C:\\data\\deutsch.dll", kGerman);
    files.Put("C:\\data\\Roompix4.dll", kRooms);
    CardSetLibraries sets(files, folders);
    ASSERT_TRUE(sets.Init(nullptr, -1, -1));
    ASSERT_EQ(sets.CardSetCount(), 2);
    EXPECT_STREQ(sets.DisplayName(0), "Franz\366sisch");
    EXPECT_EQ(sets.Kind(0), 10);
    EXPECT_STREQ(sets.DisplayName(1), "Deutsches Blatt");
    EXPECT_EQ(sets.Kind(1), 7);
    // No preferences were passed to Init, and the first set loaded is the current one.
    EXPECT_EQ(sets.CurrentSet(), 0);
    EXPECT_EQ(files.roomLibrary, sets.RoomLibrary());
    EXPECT_TRUE(alerts.sink.alerts.empty());
    EXPECT_FALSE(QuitRequested());
}

TEST_F(CardSetLoading, LooksInTheDataFolderThenTheProgramFolderThenTheMedium) {
    files.Put("C:\\game\\tarnis.dll", kFrench);
    files.Put("D:\\extensin\\deutsch.dll", kGerman);
    files.Put("D:\\extensin\\Roompix4.dll", kRooms);
    CardSetLibraries sets(files, folders);
    ASSERT_TRUE(sets.Init(nullptr, -1, -1));
    EXPECT_EQ(sets.CardSetCount(), 2);
    // The search for a name stops at its first hit and the room library comes last: two tries for
    // tarnis and three each for deutsch and the room library make eight.
    const std::vector<std::string> expected = {
        "C:\\data\\tarnis.dll",       "C:\\game\\tarnis.dll",        // found in the program folder
        "C:\\data\\deutsch.dll",      "C:\\game\\deutsch.dll",       "D:\\extensin\\deutsch.dll",
        "C:\\data\\Roompix4.dll",     "C:\\game\\Roompix4.dll",      "D:\\extensin\\Roompix4.dll"};
    EXPECT_EQ(files.tried, expected);
}

TEST_F(CardSetLoading, SkipsMissingSetsAndFoldersThatAreNotSet) {
    files.Put("C:\\game\\tarnis.dll", {{2620, "Only"}});  // no kind string
    files.Put("C:\\game\\Roompix4.dll", kRooms);
    // An empty folder adds no path at all, so only the program folder is searched.
    CardSetLibraries sets(files, {"", "C:\\game\\", ""});
    ASSERT_TRUE(sets.Init(nullptr, -1, -1));
    EXPECT_EQ(sets.CardSetCount(), 1);
    // A set without string 2622 is still loaded and counted; only its kind is marked as absent.
    EXPECT_EQ(sets.Kind(0), kNoCardSetKind);
    EXPECT_EQ(files.tried.size(), 3u);  // tarnis, deutsch, room library: one place each
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(CardSetLoading, KeepsAtMost33CharactersOfAName) {
    // The 40 letters are cut to the first 33, and the name still loads without an alert stopping
    // Init.
    files.Put("C:\\data\\tarnis.dll", {{2620, std::string(40, 'x')}, {2622, "10"}});
    files.Put("C:\\data\\Roompix4.dll", kRooms);
    CardSetLibraries sets(files, folders);
    ASSERT_TRUE(sets.Init(nullptr, -1, -1));
    EXPECT_EQ(std::string(sets.DisplayName(0)), std::string(33, 'x'));
}

TEST_F(CardSetLoading, WithoutACardSetStopsAndAsksToQuit) {
    files.Put("C:\\data\\Roompix4.dll", kRooms);
    CardSetLibraries sets(files, folders);
    // The room library is there, so the refusal comes from the card sets alone.
    EXPECT_FALSE(sets.Init(nullptr, -1, -1));
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].kind, AlertKind::Stop);
    EXPECT_EQ(alerts.sink.alerts[0].text, "Please insert the CD-ROM.  I can't find the card set.");
    EXPECT_TRUE(QuitRequested());
}

// The other game's rooms are no stand-in for the rooms of the program's own.
TEST_F(CardSetLoading, WithoutTheRoomLibraryOfItsGameStopsAndAsksToQuit) {
    const struct {
        int kind;
        const char* present;  // the only room library there, or none
    } cases[] = {
        {kGameDoppelkopf, nullptr},
        {kGameDoppelkopf, "C:\\data\\Roompix3.dll"},
        {kGameSkat, "C:\\data\\Roompix4.dll"},
    };
    for (const auto& c : cases) {
        const ScopedGameKind kind(c.kind);
        // Each case gets its own fake; with a shared one, the room library of an earlier case
        // could satisfy a later one.
        FakeLibraries libraries;
        libraries.Put("C:\\data\\tarnis.dll", kFrench);
        if (c.present != nullptr)
            libraries.Put(c.present, kRooms);
        // The alert sink and the quit flag outlive a case, so both are cleared to make the one
        // alert and the quit request below belong to this case.
        alerts.sink.alerts.clear();
        gQuitRequested = 0;
        CardSetLibraries sets(libraries, folders);
        EXPECT_FALSE(sets.Init(nullptr, -1, -1)) << c.kind;
        ASSERT_EQ(alerts.sink.alerts.size(), 1u) << c.kind;
        EXPECT_EQ(alerts.sink.alerts[0].text,
                  "I cannot find the library 'Roompix...dll'. Please put it in this game folder.");
        EXPECT_TRUE(QuitRequested()) << c.kind;
    }
}

// Skat's table has three places, so its rooms come from their own library;
// the four-seat games never open it, even where it lies beside the other.
TEST_F(CardSetLoading, OpensTheRoomLibraryOfTheProgramsGameKind) {
    const struct {
        int kind;
        const char* opened;
    } cases[] = {
        {kGameSkat, "C:\\data\\Roompix3.dll"},
        {kGameDoppelkopf, "C:\\data\\Roompix4.dll"},
        {kGameSchafkopf, "C:\\data\\Roompix4.dll"},
    };
    files.Put("C:\\data\\tarnis.dll", kFrench);
    files.Put("C:\\data\\Roompix3.dll", {{1, "three"}});
    files.Put("C:\\data\\Roompix4.dll", {{1, "four"}});
    for (const auto& c : cases) {
        const ScopedGameKind kind(c.kind);
        // The list grows over the cases; cleared here, its last entry is the room library, which
        // Init opens after the card sets.
        files.tried.clear();
        CardSetLibraries sets(files, folders);
        ASSERT_TRUE(sets.Init(nullptr, -1, -1)) << c.kind;
        EXPECT_EQ(files.tried.back(), c.opened) << c.kind;
        // Both room libraries are present, so the address of the map entry proves which one was
        // taken.
        EXPECT_EQ(sets.RoomLibrary(), &files.files.at(c.opened)) << c.kind;
        EXPECT_EQ(files.roomLibrary, sets.RoomLibrary()) << c.kind;
    }
}

TEST_F(CardSetLoading, FreesEveryLibraryAtTheEnd) {
    files.Put("C:\\data\\tarnis.dll", kFrench);
    files.Put("C:\\data\\deutsch.dll", kGerman);
    files.Put("C:\\data\\Roompix4.dll", kRooms);
    {
        CardSetLibraries sets(files, folders);
        ASSERT_TRUE(sets.Init(nullptr, -1, -1));
        // Two card sets and one room library. The inner block then ends the loader's life while
        // the fake still exists to count the closes.
        EXPECT_EQ(files.open, 3);
    }
    EXPECT_EQ(files.open, 0);
    EXPECT_EQ(files.cardLibrary, nullptr);
    // Init had set this one, so null shows that the loader also withdraws the library from use and
    // leaves no handle to a closed one.
    EXPECT_EQ(files.roomLibrary, nullptr);
}

TEST_F(CardSetLoading, SelectsOnlyLoadedSetsAndFollowsTheirSuitStyle) {
    files.Put("C:\\data\\tarnis.dll", {{2620, "French"}, {2621, ""}, {2622, "10"}});  // empty: French
    files.Put("C:\\data\\deutsch.dll", kGerman);
    files.Put("C:\\data\\Roompix4.dll", kRooms);
    CardSetLibraries sets(files, folders);
    ASSERT_TRUE(sets.Init(nullptr, -1, -1));
    // Starts from the opposite value, so the 0 below shows that the refresh really wrote it.
    gGermanSuits = 1;
    EXPECT_TRUE(sets.RefreshSuitStyle());
    EXPECT_EQ(gGermanSuits, 0);
    EXPECT_TRUE(sets.SelectCardSet(1));
    EXPECT_TRUE(sets.RefreshSuitStyle());
    EXPECT_EQ(gGermanSuits, 1);
    EXPECT_FALSE(sets.SelectCardSet(2));   // the count itself
    EXPECT_FALSE(sets.SelectCardSet(-1));
    // The two refused selections left the earlier choice in place.
    EXPECT_EQ(sets.CurrentSet(), 1);
    sets.GetCardPicture(1000);             // the current set becomes the card library
    EXPECT_EQ(files.cardLibrary, sets.Library(1));
    gGermanSuits = 0;
}

TEST(RoomSelection, MapsTheMenuIndexToARoomNumber) {
    // Indexes 1, 2 and 6 stand for themselves; 7 and 30 are rewritten to 2, in the caller's
    // variable as well; 0 is left as it is but gives room 6.
    const struct {
        int16_t index, indexAfter, room;
    } cases[] = {{1, 1, 1}, {2, 2, 2}, {6, 6, 6}, {7, 2, 2}, {30, 2, 2}, {0, 0, 6}};
    for (const auto& c : cases) {
        // A new catalog for each case, so that no earlier selection can carry over.
        RoomCatalog rooms;
        int16_t index = c.index;
        rooms.SelectRoom(&index);
        EXPECT_EQ(index, c.indexAfter) << c.index;
        EXPECT_EQ(rooms.RoomNumber(), c.room) << c.index;
        EXPECT_EQ(rooms.RoomGroup(), 0);
    }
}

TEST(CardSetGroups, DependOnTheEdition) {
    const uint8_t edition = gEnglishLanguage;
    gEnglishLanguage = 1;
    for (int kind : {6, 8, 10, 11})
        EXPECT_TRUE(InGroupA(kind)) << kind;
    // Kinds 7 and 10 trade places with the edition: 10 is in the group only with the English
    // setting, 7 only without it.
    EXPECT_FALSE(InGroupA(7));
    gEnglishLanguage = 0;
    EXPECT_TRUE(InGroupA(7));
    EXPECT_FALSE(InGroupA(10));
    for (int kind : {4, 5, 9, 13})
        EXPECT_TRUE(InGroupB(kind)) << kind;
    for (int kind : {-1, 0, 6, 7, 10, 12})
        EXPECT_FALSE(InGroupB(kind)) << kind;
    // Puts back the edition found at the start, since other tests depend on it.
    gEnglishLanguage = edition;
}

TEST(RoomLibrary, IsTheFourPersonOneExceptForSkat) {
    EXPECT_STREQ(RoomLibraryName(1), "Roompix4.dll");
    EXPECT_STREQ(RoomLibraryName(0), "Roompix3.dll");
}

}  // namespace
