// A computer declarer's open game at the real SkatTable.exe, driven from
// outside as a player drives it: the deal comes from a game file, and the
// declarer's cards open in their own window as it declares.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "testing/skat_game_file_win.h"
#include "skat/skat_cards.h"
#include "views/skat_table_view.h"

namespace {

class SkatOpenGameTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeProgramFolder(TestProgramFolder(), "skat-open-game"); }
    void TearDown() override {
        game.Kill();
        RemoveFolder(folder);
    }

    std::string folder;
    GameProcess game;
};

// A deal that seat 1 plays as Null Ouvert when the human, fore hand, passes
// (the third game of skat-selfplay --seed 1). Engine card codes, as the
// tool's transcript gives them: seat 0's ten cards first, then seat 1's and
// seat 2's, then the skat.
constexpr std::array<int, 32> kNullOuvertDeal = {
    6,  27, 16, 21, 31, 11, 3,  24, 28, 19,  // the human
    9,  1,  30, 13, 12, 2,  14, 10, 15, 29,  // seat 1
    23, 22, 20, 32, 25, 8,  26, 18, 5,  4,   // seat 2
    17, 7};
constexpr int kNullOuvertDealer = 2;

TEST_F(SkatOpenGameTest, AComputerDeclarersNullOuvertOpensItsCardsWindow) {
    const PreferencesImage preferences = QuietTablePreferences();
    ASSERT_TRUE(WritePlayerProfile(folder + "skat.prf", preferences, DefaultRules()));
    std::array<uint8_t, 32> deck{};
    for (size_t i = 0; i < deck.size(); ++i) deck[i] = uint8_t(EngineToSessionCard(kNullOuvertDeal[i]));
    const std::string path = folder + "null-ouvert.dat";
    ASSERT_TRUE(WriteSkatDeal(path, deck, kNullOuvertDealer, preferences));

    HWND main = nullptr;
    HWND table = StartTableProgram(game, folder, kSkatTableProgram, main);
    ASSERT_NE(table, nullptr);
    PostCommand(main, kMenuOpen);
    HWND open = game.WaitForDialog(kTimeout);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(AnswerFileDialog(open, path));
    // The bidding begins again over the file's cards; seat 1 bids to the human, who passes.
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatItemPass); })) << "the bidding";
    ASSERT_TRUE(Settled(main));
    EXPECT_EQ(DialogTitled(game.ProcessId(), DefaultPlayerName(1)), nullptr) << "closed while seat 1 bids";
    ASSERT_TRUE(ClickItem(table, kSkatItemPass));
    // Seat 1 wins the bidding against seat 2 and declares: its cards open.
    HWND cards = nullptr;
    const bool opened = WaitUntil(kTimeout, [&] {
        cards = DialogTitled(game.ProcessId(), DefaultPlayerName(1));
        return cards != nullptr && IsWindowVisible(cards);
    });
    if (!opened)
        SaveWindowScreenshot(main, ScreenshotFolder() + "skat-null-ouvert-closed.bmp");
    ASSERT_TRUE(opened) << "seat 1's open cards";
    ASSERT_TRUE(Settled(main));
    EXPECT_TRUE(ItemVisible(table, kSkatItemPutAway)) << "the card play";
    EXPECT_EQ(DialogTitled(game.ProcessId(), DefaultPlayerName(2)), nullptr) << "a defender's cards stay closed";
    // The window only shows the hand: the keys stay with the table, also
    // when the player brings the window up by its menu key.
    EXPECT_TRUE(WaitForKeys(main, 0)) << "opened: " << KeysHolder(main);
    ASSERT_TRUE(TypeKey(main, '5', true));
    ASSERT_TRUE(Settled(main));
    EXPECT_TRUE(WaitForKeys(main, 0)) << "brought up: " << KeysHolder(main);
    const std::vector<HWND> shown = WindowsOfProcess(game.ProcessId(), L"#32770", true);
    EXPECT_EQ(shown, std::vector<HWND>{cards}) << "Ctrl+5 brings up seat 1's window, no other";
    EXPECT_TRUE(SaveWindowScreenshot(cards, ScreenshotFolder() + "skat-null-ouvert-cards.bmp"));
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-null-ouvert.bmp"));

    // Beside the table the window is no box: the file dialog of Save As is
    // answered, also when the window is raised above it, and a question is
    // answered alone.
    EXPECT_TRUE(SaveGameAs(game, main, folder + "null-ouvert-running.dat")) << DialogsOf(game.ProcessId());
    PostCommand(main, kSkatMenuGiveUp);
    ASSERT_NE(game.WaitForDialog(kTimeout), nullptr);
    EXPECT_EQ(AnswerBoxes(game.ProcessId(), main, 1), std::vector<std::string>{"Do you really want to give up the game?"});
}

}  // namespace
