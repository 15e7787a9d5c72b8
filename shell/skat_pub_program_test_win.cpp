// The pub of the real SkatTable.exe, driven from outside as a player drives
// it: a new player arrives at the reception, enters a room for three, pays
// the wager, plays for money, eats at the restaurant and goes back to the
// reception; a player who cannot pay ends in the cemetery, and New starts
// a new story.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "doko/profile_image.h"
#include "shell/testing/driver_win.h"
#include "shell/testing/player_profile_win.h"
#include "shell/testing/program_tests_win.h"
#include "views/skat_table_view.h"

namespace {

// The reception's items.
constexpr int kCapital = 254;
constexpr int kFirstRoom = 257;  // room level 1; level n is 256 + n
constexpr int kMealBreakButton = 266;

std::string ItemText(HWND window, int id) {
    wchar_t text[256] = {};
    GetDlgItemTextW(window, id, text, 256);
    char narrow[512] = {};
    WideCharToMultiByte(1252, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

// The first number in a text, in tenths ("Stakes:   412.10 DM" gives 4121).
int64_t TenthsIn(const std::string& text) {
    const size_t at = text.find_first_of("-0123456789");
    if (at == std::string::npos)
        return -1;
    return std::llround(std::strtod(text.c_str() + at, nullptr) * 10.0);
}

class SkatPubTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.Kill();
        if (!folder.empty())
            RemoveFolder(folder);
    }

    // SkatTable.exe with the profile given, or none at all as for a new
    // player: the notes and the intro answered, the reception's rooms open.
    bool Start(const char* name, const PreferencesImage* preferences) {
        folder = MakeProgramFolder(TestProgramFolder(), std::string("skat-pub-") + name);
        if (preferences != nullptr && !WritePlayerProfile(folder + "skat.prf", *preferences, DefaultRules()))
            return false;
        if (!game.Start(folder, kSkatTableProgram))
            return false;
        bool introClosed = false;
        const bool ready = WaitUntil(kTimeout, [&] {
            for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true)) {
                const std::string title = WindowTitle(box);
                if (title == "Notes") {
                    PressDialogButton(box, IDOK);
                } else if (title == "Intro") {
                    introText = DialogText(box);
                    PressDialogButton(box, IDCANCEL);
                    introClosed = true;
                }
            }
            const std::vector<HWND> mains = WindowsOfProcess(game.ProcessId(), L"DokoClass", true);
            main = mains.empty() ? nullptr : mains.front();
            table = main != nullptr ? TableWindowOf(main) : nullptr;
            return introClosed && table != nullptr && ItemUsable(table, kFirstRoom + 2) &&
                   WindowsOfProcess(game.ProcessId(), L"#32770", true).empty();
        });
        if (!ready) {
            for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                ADD_FAILURE() << "at the start: " << WindowTitle(box) << ": " << DialogText(box);
            if (main != nullptr)
                SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-no-reception.bmp");
            return false;
        }
        KeepOnTop(main, true);
        return Settled(main);
    }

    HWND WaitForTitled(const std::string& title) {
        HWND found = nullptr;
        WaitUntil(kTimeout, [&] {
            for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                if (WindowTitle(box) == title)
                    found = box;
            return found != nullptr;
        });
        return found;
    }

    bool Gone(HWND dialog) {
        return WaitUntil(kTimeout, [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
    }

    int64_t CapitalShown() { return TenthsIn(ItemText(table, kCapital)); }

    // Walks into the room with the wager typed as a player types it; answers
    // whether the room's table came up, waiting for the first deal.
    bool EnterRoom(int level, const char* wager) {
        if (!ItemUsable(table, kFirstRoom + level - 1))
            return false;
        PostCommand(table, kFirstRoom + level - 1);
        HWND entry = WaitForTitled("Entry");
        if (entry == nullptr || !ReplaceItemText(entry, 136, wager))
            return false;
        PressDialogButton(entry, IDOK);
        const bool entered = Gone(entry) && WaitUntil(kTimeout, [&] {
                                 return !ItemVisible(table, kFirstRoom) && ItemUsable(table, kSkatItemStart);
                             }) && Settled(main);
        if (!entered) {
            SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-not-entered.bmp");
            for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                ADD_FAILURE() << "entering: " << WindowTitle(box) << ": " << DialogText(box);
        }
        return entered;
    }

    bool BackToReception() {
        PostCommand(table, kSkatMenuReception);
        return WaitUntil(kTimeout, [&] { return ItemUsable(table, kFirstRoom + 2); }) && Settled(main);
    }

    GameProcess game;
    std::string folder;
    std::string introText;
    HWND main = nullptr;
    HWND table = nullptr;
};

TEST_F(SkatPubTest, ANewPlayerReachesARoomForThreeFromTheReceptionAndGoesBack) {
    ASSERT_TRUE(Start("new", nullptr));
    for (int id = kFirstRoom; id <= 264; ++id)
        EXPECT_TRUE(ItemVisible(table, id)) << id;
    const int64_t start = CapitalShown();
    EXPECT_GT(start, 0);
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-reception.bmp"));

    ASSERT_TRUE(EnterRoom(2, "0.2"));
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-room.bmp"));
    ASSERT_TRUE(BackToReception());
    EXPECT_LT(CapitalShown(), start) << "the wager was paid";
}

}  // namespace
