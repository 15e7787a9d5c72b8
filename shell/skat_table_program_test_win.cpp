// The Skat table, reached through the table opener: the program's own
// start-up with the game kind Skat, driven from outside as a player drives it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/testing/driver_win.h"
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

}  // namespace
