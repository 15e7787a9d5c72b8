// The Skat table, reached through the table opener: the program's own
// start-up with the game kind Skat, driven from outside as a player drives it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/testing/driver_win.h"
#include "shell/testing/player_profile_win.h"
#include "shell/testing/program_tests_win.h"

namespace {

class TableOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeProgramFolder(TestProgramFolder(), "quarnel-opener"); }
    void TearDown() override {
        game.Kill();
        RemoveFolder(folder);
    }

    std::string folder;
    GameProcess game;
};

// Each program starts at its own table with its own profile, and
// both end cleanly: Quarnel.exe stays the Doppelkopf program it is.
TEST_F(TableOpenerTest, EachProgramOpensTheTableOfItsKind) {
    struct Case {
        const char* program;
        const char* profile;
        int tableItem;  // an item only the kind's table window holds
    };
    const Case cases[] = {
        {kQuarnelProgram, "quarnel.prf", 117},
        {kSkatTableProgram, "skat.prf", 204},
        {kSchafTableProgram, "schaf.prf", 139},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        ASSERT_TRUE(game.Start(folder, c.program));
        HWND main = game.WaitForMainWindow(kTimeout);
        ASSERT_NE(main, nullptr);
        CloseGreeting(game);
        HWND table = WaitForTableWindow(main, kTimeout);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(WindowClassName(main), "DokoClass");
        EXPECT_NE(GetDlgItem(table, c.tableItem), nullptr);
        EXPECT_TRUE(FileExists(folder + c.profile));

        PostMessageW(main, WM_CLOSE, 0, 0);
        DWORD exitCode = 0;
        ASSERT_TRUE(game.WaitForExit(kTimeout, &exitCode));
        EXPECT_EQ(exitCode, 1u);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(folder + c.profile, &bytes));
        EXPECT_FALSE(bytes.empty()) << "written on exit";
    }
}

// The Skat table's item ids, as the table window (dialog 1406) holds them.
constexpr int kStart = 201;
constexpr int kBid = 202;
constexpr int kPass = 203;
constexpr int kPutAway = 205;
constexpr int kDeclare = 206;
constexpr int kGameCombo = 211;
constexpr int kGrandEntry = 5;  // after "***" and the four suits
constexpr int kTakeSkat = 212;
constexpr int kHold = 214;

// The Skat table after New Deal: the bidding controls the human's seat gets.
HWND DealAtTheSkatTable(GameProcess& game, const std::string& folder, HWND* main) {
    if (!WritePlayerProfile(folder + "skat.prf", QuietTablePreferences(), DefaultRules()) ||
        !game.Start(folder, kSkatTableProgram))
        return nullptr;
    *main = game.WaitForMainWindow(kTimeout);
    if (*main == nullptr)
        return nullptr;
    CloseGreeting(game);
    HWND table = WaitForTableWindow(*main, kTimeout);
    if (table == nullptr || !WaitUntil(kTimeout, [&] { return ItemUsable(table, kStart); })) {
        SaveWindowScreenshot(*main, ScreenshotFolder() + "skat-no-start.bmp");
        return nullptr;
    }
    if (!ClickItem(table, kStart))
        return nullptr;
    const bool bidding = WaitUntil(kTimeout, [&] {
        return ItemUsable(table, kBid) || ItemUsable(table, kHold) || ItemUsable(table, kTakeSkat);
    });
    return bidding ? table : nullptr;
}

// The human bids and holds as far as the ladder goes, by the table's
// buttons or by the default keys, and takes up the skat once the two
// computer seats have passed.
void OutbidTheTable(HWND main, HWND table, bool byKeys) {
    for (int step = 0; step < 80 && !ItemVisible(table, kDeclare); ++step) {
        ASSERT_TRUE(Settled(main));
        const int item = ItemUsable(table, kTakeSkat) ? kTakeSkat
                         : ItemUsable(table, kBid)    ? kBid
                         : ItemUsable(table, kHold)   ? kHold
                                                      : 0;
        ASSERT_NE(item, 0) << "a control to go on with";
        if (byKeys)
            ASSERT_TRUE(TypeText(main, item == kTakeSkat ? "a" : item == kBid ? "n" : "h"));
        else
            ASSERT_TRUE(ClickItem(table, item));
    }
}

TEST_F(TableOpenerTest, TheHumanOutbidsTheComputerSeatsByButtonsAndByKeys) {
    for (bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "by keys" : "by buttons");
        HWND main = nullptr;
        HWND table = DealAtTheSkatTable(game, folder, &main);
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(ItemVisible(table, kPass)) << "the human may pass";
        if (!byKeys) {
            EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-bidding.bmp"));
        }
        OutbidTheTable(main, table, byKeys);
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kDeclare); }))
            << "the skat taken up: the declaration follows";
        EXPECT_FALSE(ItemVisible(table, kBid));
        EXPECT_FALSE(ItemVisible(table, kTakeSkat));
        if (!byKeys) {
            EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-declaration.bmp"));
        }
        game.Kill();
    }
}

// With the skat taken up, the two skat cards are laid away by the keys and
// a grand is declared; then the human plays his first card by the keys,
// answering the boxes of the cards that are refused.
TEST_F(TableOpenerTest, TheSkatIsLaidAwayAndAGrandPlayedByKeys) {
    HWND main = nullptr;
    HWND table = DealAtTheSkatTable(game, folder, &main);
    ASSERT_NE(table, nullptr);
    OutbidTheTable(main, table, false);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kDeclare); }));
    // The table gives the keys back to the main window on its next tick,
    // once the button that was pressed is hidden.
    Sleep(1000);
    for (UINT key : {UINT(VK_RIGHT), UINT(VK_RETURN), UINT(VK_RIGHT), UINT(VK_RETURN)}) {
        ASSERT_TRUE(TypeKey(main, key, false));
        ASSERT_TRUE(Settled(main));
        Sleep(200);
    }
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-skat-laid-away.bmp"));
    ASSERT_TRUE(ChooseListEntry(table, kGameCombo, kGrandEntry));
    ASSERT_TRUE(ClickItem(table, kDeclare));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kPutAway); })) << "the card play begins";
    for (int step = 0; step < 12 && !ItemUsable(table, kPutAway); ++step) {
        ASSERT_TRUE(TypeKey(main, VK_RIGHT, false));
        ASSERT_TRUE(Settled(main));
        // A refused card opens a box before the key counts as handled: the box is answered below.
        TypeKey(main, VK_RETURN, false);
        Sleep(300);
        AnswerBoxes(game.ProcessId(), main, 1);
        ASSERT_TRUE(Settled(main));
    }
    ASSERT_TRUE(ItemUsable(table, kPutAway)) << "a card of the human completes the trick";
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-trick.bmp"));
}

}  // namespace
