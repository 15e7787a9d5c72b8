// Small naming rules of the shell: web addresses, shortcut names, the game
// file that Save writes to and what the shell names after the game kind.

#include <gtest/gtest.h>

#include "shell/game_file_target.h"
#include "shell/game_kind_names.h"
#include "shell/shell_strings.h"
#include "shell/shortcut_names.h"
#include "window_services/web_pages.h"

namespace {

TEST(IsWebAddress, AcceptsOnlyHttpAndHttpsAddresses) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.org/quarnel/", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/x", true},
        {"file:///C:/Windows/system32/calc.exe", false},
        {"C:\\Windows\\notepad.exe", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nx", false},
        {"ftp://example.org/", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWebAddress(c.address), c.accepted) << c.address;
}

TEST(ShortcutFileName, IsTheFolderAndTheProgramNameWithLnk) {
    EXPECT_EQ(ShortcutFileName("C:\\Users\\ilse\\Desktop", "C:\\Games\\Quarnel\\Quarnel.exe"),
              "C:\\Users\\ilse\\Desktop\\Quarnel.exe.lnk");
    EXPECT_EQ(ShortcutFileName("C:\\Desk\\\\\\", "Quarnel.exe"), "C:\\Desk\\Quarnel.exe.lnk");
}

TEST(GameFileTarget, OnlyASaveDialogChoosesWhereSaveWrites) {
    GameFileTarget target;
    EXPECT_FALSE(target.Known());
    EXPECT_EQ(target.Proposal(kGameDoppelkopf, true), "Quarnel.dat");

    target.ChosenForSave("C:\\Games\\first.dat");
    EXPECT_TRUE(target.Known());
    EXPECT_EQ(target.SavePath(), "C:\\Games\\first.dat");

    // A file chosen in the Open dialog is proposed, never written without a dialog.
    target.Opened("C:\\Games\\other.dat");
    EXPECT_FALSE(target.Known());
    EXPECT_EQ(target.Proposal(kGameDoppelkopf, true), "C:\\Games\\other.dat");

    target.ChosenForSave("C:\\Games\\other.dat");
    EXPECT_TRUE(target.Known());
}

TEST(DefaultGameFileName, FollowsTheGameKindAndEdition) {
    EXPECT_STREQ(DefaultGameFileName(kGameDoppelkopf, true), "Quarnel.dat");
    EXPECT_STREQ(DefaultGameFileName(kGameSkat, true), "Skat.dat");
    EXPECT_STREQ(DefaultGameFileName(kGameSchafkopf, true), "Sheep.dat");
    EXPECT_STREQ(DefaultGameFileName(kGameSchafkopf, false), "Schaf.dat");
}

// The kind a start-up is given decides the table's menu, sound tag and the
// main window's title; a
// start for one kind after another leaves no flag of the first behind.
TEST(SetProgramGameKind, SelectsOneKindWithItsMenuAndSoundTag) {
    struct Case {
        int kind;
        int expected;
        const wchar_t* menu;
        ResType tag;
        int title;
    };
    const Case cases[] = {
        {kGameSkat, kGameSkat, L"Skatmenu", MakeResType("skat"), kStrSkatWindowTitle},
        {kGameSchafkopf, kGameSchafkopf, L"Schafmenu", MakeResType("DOPP"), kStrSchafkopfWindowTitle},
        {kGameDoppelkopf, kGameDoppelkopf, L"Dokomenu", MakeResType("DOPP"), kStrMainWindowTitle},
        {7, kGameDoppelkopf, L"Dokomenu", MakeResType("DOPP"), kStrMainWindowTitle},
    };
    for (const Case& c : cases) {
        SetProgramGameKind(kGameSkat);
        SetProgramGameKind(c.kind);
        EXPECT_EQ(GetGameKind(), c.expected) << c.kind;
        EXPECT_EQ(gIsSkat + gIsDoppelkopf + gIsSchafkopf, 1) << c.kind;
        EXPECT_STREQ(GameMenuName(GetGameKind()), c.menu) << c.kind;
        EXPECT_EQ(GameSoundTag(GetGameKind()), c.tag) << c.kind;
        EXPECT_EQ(MainWindowTitleString(GetGameKind()), c.title) << c.kind;
    }
    SetProgramGameKind(kGameDoppelkopf);
}

}  // namespace
