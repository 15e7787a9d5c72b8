// The reservation round of the real Quarnel.exe, driven from outside as a
// player drives it: deals of the self-play tool opened by File > Open, the
// answers given with the keys of the default assignment and the right and
// middle mouse buttons, a solo chosen in the game box (screenshot), a
// poverty whose returned cards the human chooses by clicks, a marriage, a
// throw-in, and a card played by dragging it onto the table. Each game ends
// with the winners and the number of games that the table reaches natively
// for the same deal and the same choices.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/profile_image.h"
#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "views/table_geometry.h"
#include "views/table_items.h"
#include "views/testing/deal_files.h"

namespace {

constexpr int kReservation = 102;
constexpr int kYes = 112;
constexpr int kGameCombo = 117;

constexpr int kScreen = 0;  // 800 by 600, the hand in two rows
constexpr Rect kCardFrame{0, 0, 118, 94};
constexpr Rect kSmallFrame{0, 0, 101, 80};

// The game the program scored is the one the table scores natively for the
// same deal and the same choices: the same number of games and the same
// winners. Its value may differ by what the computer seats announce: the
// timer reads the human's hesitation while he thinks (the waiting
// convention), and a reading in his turn clears the pause a computer seat
// has under way, depending on how long he takes; natively no tick runs. A
// close game may even change its winners that way: then only the count and
// the balance are compared. A solo knows no hesitation: its totals are exact.
void ExpectSameOutcome(const deal_files::Totals& totals, const deal_files::Totals& expected,
                       bool sameWinners = true) {
    EXPECT_EQ(totals.games, expected.games);
    auto sum = [](const deal_files::Totals& t) { return t.seats[0] + t.seats[1] + t.seats[2] + t.seats[3]; };
    EXPECT_EQ(sum(totals), sum(expected)) << "a game's points go from the losers to the winners";
    for (size_t seat = 0; sameWinners && seat < 4; ++seat) {
        EXPECT_EQ(totals.seats[seat] < 0, expected.seats[seat] < 0) << "seat " << seat;
        EXPECT_EQ(totals.seats[seat] > 0, expected.seats[seat] > 0) << "seat " << seat;
    }
}

class BidsProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeProgramFolder(TestProgramFolder(), "quarnel-bids");
        WriteProfile();
        ASSERT_TRUE(game.Start(folder));
        main = game.WaitForMainWindow(kTimeout);
        ASSERT_NE(main, nullptr);
        table = WaitForTableWindow(main, kTimeout);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(Settled(main));
        places = TwoRowHandPlaces(kScreen, TableBounds(table), kCardFrame, kMaxHandPlaces);
        tricks = TrickPlaces(kScreen, kSmallFrame);
    }
    void TearDown() override {
        game.Kill();
        // The next test's program starts only when this one is gone (one instance at a time).
        DWORD exitCode = 0;
        game.WaitForExit(kTimeout, &exitCode);
        RemoveFolder(folder);
    }

    void WriteProfile() {
        Preferences preferences;
        preferences.SetDefaults();
        PreferencesImage& d = preferences.data;
        d.storyWord = 1;  // the table without the story
        d.screenMode = int16_t(kScreen);
        d.fullSizeCards = 0;
        d.singleClickPlay = 0;  // a click selects, a double click plays
        d.speed = 0;
        d.animationsOn = 0;
        d.soundOn = 0;
        d.autoPutAway = 0;
        d.startNotesHidden = 1;
        settings = d;
        ASSERT_TRUE(WritePlayerProfile(folder + "quarnel.prf", d, DefaultRules()));
    }

    // The self-play tool saves the deal; the house rules go into the file,
    // and File > Open brings it to the table.
    void OpenDeal(deal_files::Deal deal) {
        const std::string path = folder + "deal.dat";
        std::string command = TestProgramFolder();
        command.insert(0, 1, '"');
        command.append("doko-selfplay.exe\" --seed ").append(std::to_string(deal.seed));
        command.append(" --save-at-deal ").append(std::to_string(deal.number));
        command.append(" --save \"").append(path).append("\"");
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                   folder.c_str(), &startup, &info))
            << command;
        WaitForSingleObject(info.hProcess, kTimeout);
        DWORD exitCode = 1;
        GetExitCodeProcess(info.hProcess, &exitCode);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        ASSERT_EQ(exitCode, 0u) << command;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(path, &bytes));
        ASSERT_TRUE(deal_files::UseHouseRules(bytes));
        ASSERT_TRUE(deal_files::UseTableSettings(bytes, settings));
        ASSERT_TRUE(WriteWholeFile(path, bytes));

        PostCommand(main, kMenuOpen);
        HWND dialog = game.WaitForDialog(kTimeout);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(AnswerFileDialog(dialog, path));
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass); }))
            << "the first round asks";
        ASSERT_TRUE(Settled(main));
    }

    // Characters typed on the keyboard.
    void Keys(const std::string& keys) {
        for (char c : keys) {
            if (!TypeText(main, std::string(1, c)))
                DismissBoxes();
            Settled(main);
        }
    }
    void RightClick() {
        if (!::RightClick(table, 10, 10))
            DismissBoxes();
        Settled(main);
    }
    void MiddleClick() {
        if (!::MiddleClick(table, 10, 10))
            DismissBoxes();
    }
    POINT PlacePoint(int place) const {
        const Rect& r = places[size_t(place)];
        return POINT{r.left + 20, (r.top + r.bottom) / 2};
    }

    // The question and game boxes stand against the right edge of the room,
    // drawn opaque: their outer column, from the top of the room down to the
    // hand, shows the box's frame and the room, never a pale corner left
    // around the box's rounding.
    void ExpectNoPaleCornersBesideTheBox() {
        RECT client{};
        GetClientRect(table, &client);
        const int x = client.right - 3;
        int handTop = client.bottom;
        for (const Rect& r : places)
            handTop = std::min(handTop, r.top);
        std::vector<int> pale;
        for (int y = 0; y + 1 < handTop; ++y)  // the hand's own row begins just above its places
            if (ClientPixel(table, x, y) == RGB(255, 255, 255))
                pale.push_back(y);
        EXPECT_TRUE(pale.empty()) << pale.size() << " white pixels from y " << pale.front();
    }

    // The table's clock in the top right corner, as the screen shows it.
    std::vector<COLORREF> ClockPixels() const {
        RECT client{};
        GetClientRect(table, &client);
        RECT corner{client.right - 60, 0, client.right, 60};
        MapWindowPoints(table, nullptr, reinterpret_cast<POINT*>(&corner), 2);
        return ScreenPixels(corner);
    }

    // Presses OK in every box the program shows; answers the texts.
    std::vector<std::string> DismissBoxes() { return AnswerBoxes(game.ProcessId(), main, 1); }

    // In each turn the first card from the left that may be played, by a
    // double click; the right button puts each trick away.
    void PlayToTheEnd() {
        for (int trick = 0; trick < 13 && !ItemVisible(table, kItemNewDeal); ++trick) {
            for (int place = 0; place < kMaxHandPlaces && !ItemUsable(table, kItemPutAway);
                 ++place) {
                const POINT p = PlacePoint(place);
                // A card that cannot be played is answered by a box at once, and
                // dismissed at once: the computer seats learn how fast the human
                // follows, and the table natively takes no time at all.
                if (!Click(table, p.x, p.y, true))
                    DismissBoxes();  // "This card cannot be played. You must follow suit!"
                Settled(main);
            }
            ASSERT_TRUE(ItemUsable(table, kItemPutAway)) << "trick " << trick;
            RightClick();
        }
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemNewDeal); }));
    }

    deal_files::Totals SavedTotals() {
        const std::string path = folder + "after.dat";
        PostCommand(main, kMenuSaveAs);
        HWND dialog = game.WaitForDialog(kTimeout);
        if (dialog == nullptr || !AnswerFileDialog(dialog, path) ||
            !WaitUntil(kTimeout, [&] { return FileExists(path); }))
            return {};
        Settled(main);
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, &bytes);
        DeleteFileA(path.c_str());
        return deal_files::ReadTotals(bytes);
    }

    PreferencesImage settings{};
    std::string folder;
    GameProcess game;
    HWND main = nullptr;
    HWND table = nullptr;
    HandPlaces places{};
    std::array<Rect, 4> tricks{};
};


// ---- A solo chosen in the game box, by keys ----

TEST_F(BidsProgramTest, TheKeysAnswerTheFirstRoundAndChooseASoloInTheGameBox) {
    OpenDeal(deal_files::kSoloDeal);
    KeepOnTop(main, true);
    ExpectNoPaleCornersBesideTheBox();  // the question box
    // "w" waits for Continue; "v" is Reservation, then "w" Continue.
    Keys("w");
    EXPECT_TRUE(ItemUsable(table, kReservation));
    Keys("vw");
    ASSERT_TRUE(ItemUsable(table, kItemReady)) << "the game box";
    ASSERT_TRUE(ItemUsable(table, kGameCombo));
    EXPECT_FALSE(ItemVisible(table, kItemPass));
    HWND combo = GetDlgItem(table, kGameCombo);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 5);  // "***" and the four solos of the rules
    // "+" moves to "Suit Solo" and wakes the suits; "k" "h" "p" check one suit at a time.
    Keys("+");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(ItemUsable(table, 105));
    Keys("k");
    EXPECT_EQ(IsDlgButtonChecked(table, 105), BST_CHECKED);
    Keys("p");
    EXPECT_EQ(IsDlgButtonChecked(table, 105), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(table, 107), BST_CHECKED);
    // "-" goes back to "***", where Ready only beeps; "+" and "h" make it a hearts solo.
    Keys("-");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(table, 105)));
    Keys("f");
    EXPECT_TRUE(ItemUsable(table, kItemReady)) << "no game chosen: the choice stays open";

    // The reservation question with the game box.
    Keys("+");
    Sleep(300);
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "table-game-box.bmp"));
    // The suit buttons lie on the box's paper and paint their whole place in
    // it: nothing of the first round's buttons, which stood on part of that
    // spot, shows above or beside their labels.
    for (int id = 105; id <= 108; ++id) {
        RECT r{};
        GetWindowRect(GetDlgItem(table, id), &r);
        MapWindowPoints(nullptr, table, reinterpret_cast<POINT*>(&r), 2);
        // Above and below the label and the circle, the paper left of the button.
        const COLORREF paper = ClientPixel(table, r.left - 3, (r.top + r.bottom) / 2);
        int stale = 0;
        for (int x = r.left; x < r.right; ++x)
            stale += (ClientPixel(table, x, r.top) != paper) + (ClientPixel(table, x, r.bottom - 1) != paper);
        EXPECT_EQ(stale, 0) << "suit button " << id;
    }
    ExpectNoPaleCornersBesideTheBox();
    KeepOnTop(main, false);

    Keys("h\n");
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemPutAway); }))
        << "the solo is played";
    PlayToTheEnd();
    const deal_files::Totals totals = SavedTotals();
    EXPECT_EQ(totals, deal_files::kSoloTotals);
    EXPECT_EQ(totals.seats[0], -3 * totals.seats[1]) << "the declarer against three";
}

// ---- The game box worked with the mouse, then with its keys ----

// The list opened and a game chosen in it by the mouse, Ready pressed
// without a suit (it only beeps), a suit clicked: the box's keys still check
// a suit and press Ready.
TEST_F(BidsProgramTest, AfterTheMouseWorkedTheGameBoxItsKeysStillAnswer) {
    OpenDeal(deal_files::kSoloDeal);
    Keys("vw");
    ASSERT_TRUE(ItemUsable(table, kItemReady)) << "the game box";
    ASSERT_TRUE(ChooseListEntry(table, kGameCombo, 1));  // "Suit Solo"
    HWND combo = GetDlgItem(table, kGameCombo);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    ASSERT_TRUE(ItemUsable(table, 106)) << "the suits wake";
    ASSERT_TRUE(ClickItem(table, kItemReady));
    EXPECT_TRUE(ItemUsable(table, kItemReady)) << "no suit checked: the choice stays open";
    Keys("p");
    EXPECT_EQ(IsDlgButtonChecked(table, 107), BST_CHECKED) << "\"p\" after Ready: " << KeysHolder(main);
    // A slow click on Hearts: the button is held until the table's clock
    // moves on, a tick of the table having passed while it was held, and
    // only then let go.
    HWND hearts = GetDlgItem(table, 106);
    KeepOnTop(main, true);
    ASSERT_TRUE(PostUntilHandled(hearts, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)));
    const std::vector<COLORREF> clock = ClockPixels();
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return ClockPixels() != clock; })) << "the table's clock goes on";
    ASSERT_TRUE(PostUntilHandled(hearts, WM_LBUTTONUP, 0, MAKELPARAM(5, 5)));
    KeepOnTop(main, false);
    EXPECT_EQ(IsDlgButtonChecked(table, 106), BST_CHECKED) << "a slow click";
    Keys("p");
    EXPECT_EQ(IsDlgButtonChecked(table, 106), BST_UNCHECKED) << "\"p\" after a click on Hearts: " << KeysHolder(main);
    EXPECT_EQ(IsDlgButtonChecked(table, 107), BST_CHECKED);
    Sleep(300);
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "table-game-box-keys-after-mouse.bmp"));
    Keys("f");
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemPutAway); }))
        << "\"f\" is Ready: the spades solo is played; " << KeysHolder(main);
}

// ---- The default keys alone: a reservation, a solo from the game box, and its play ----

// A player who knows only the keys a new profile has: "v" Reservation, "w"
// Continue, "+" on to "Suit Solo", "k" Diamonds and Enter for Ready; then
// "6" moves the selection over the hand, Enter plays the card or puts the
// trick away, and Enter answers the boxes.
TEST_F(BidsProgramTest, TheDefaultKeysAloneDeclareASoloAndPlayItToItsEnd) {
    OpenDeal(deal_files::kSoloDeal);
    HWND combo = GetDlgItem(table, kGameCombo);
    ASSERT_TRUE(TypeText(main, "v"));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemContinue); }));
    ASSERT_TRUE(TypeText(main, "w"));
    ASSERT_TRUE(ItemUsable(table, kItemReady)) << "the game box";
    ASSERT_TRUE(TypeText(main, "+"));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1) << "\"+\" moves the game box on";
    ASSERT_TRUE(TypeText(main, "k"));
    EXPECT_EQ(IsDlgButtonChecked(table, 105), BST_CHECKED) << "\"k\" checks Diamonds";
    ASSERT_TRUE(TypeText(main, "\n"));
    ASSERT_TRUE(ItemVisible(table, kItemPutAway)) << "the solo is played";

    auto enterOnBoxes = [&] {
        return AnswerBoxes(game.ProcessId(), main, 3, [](HWND box) { PostKey(box, VK_RETURN); });
    };
    for (int step = 0; step < 400 && !ItemVisible(table, kItemNewDeal); ++step) {
        if (!ItemUsable(table, kItemPutAway)) {
            ASSERT_TRUE(TypeText(main, "6")) << "the next card";
        }
        if (!TypeText(main, "\n"))
            enterOnBoxes();  // a card that may not be played, or the sow's question
        Settled(main);
    }
    ASSERT_TRUE(ItemVisible(table, kItemNewDeal)) << "the game is over";
    const deal_files::Totals totals = SavedTotals();
    EXPECT_EQ(totals.games, deal_files::kSoloTotals.games);
    EXPECT_NE(totals.seats[0], 0);
    EXPECT_EQ(totals.seats[0], -3 * totals.seats[1]) << "the declarer against three";
    EXPECT_EQ(totals.seats[1], totals.seats[2]);
    EXPECT_EQ(totals.seats[1], totals.seats[3]);
}

// ---- A poverty: the human takes the cards up and clicks the ones he gives back ----

TEST_F(BidsProgramTest, TheHumanTakesUpAPovertyAndClicksTheCardsHeGivesBack) {
    OpenDeal(deal_files::kPovertyDeal);
    Keys("gw");
    ASSERT_TRUE(ItemUsable(table, kYes)) << "Pick up the cards?";
    EXPECT_TRUE(ItemUsable(table, kItemNo));
    Keys("j");
    ASSERT_TRUE(ItemVisible(table, kItemContinueLater));
    EXPECT_FALSE(ItemUsable(table, kItemContinueLater)) << "Continue waits for the cards";
    // The first non-trumps from the left: a click on a trump beeps and chooses
    // nothing, so each place is clicked until Continue comes.
    int clicks = 0;
    for (int place = 0; place < kMaxHandPlaces && !ItemUsable(table, kItemContinueLater); ++place) {
        const POINT p = PlacePoint(place);
        ASSERT_TRUE(Click(table, p.x, p.y, false));
        ++clicks;
    }
    ASSERT_TRUE(ItemUsable(table, kItemContinueLater));
    // A chosen card clicked again is taken back, and chosen once more.
    const POINT last = PlacePoint(clicks - 1);
    ASSERT_TRUE(Click(table, last.x, last.y, false));
    EXPECT_FALSE(ItemUsable(table, kItemContinueLater));
    ASSERT_TRUE(Click(table, last.x, last.y, false));
    EXPECT_TRUE(ItemUsable(table, kItemContinueLater));
    Keys("w");
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemPutAway); }));
    PlayToTheEnd();
    ExpectSameOutcome(SavedTotals(), deal_files::kPovertyTotals);
}

// ---- A marriage, by the mouse buttons; a card played by drag and drop ----

TEST_F(BidsProgramTest, TheMouseButtonsAnswerAndADraggedCardIsPlayedWhereItIsDropped) {
    OpenDeal(deal_files::kMarriageDeal);
    MiddleClick();  // Pass
    EXPECT_FALSE(ItemUsable(table, kItemPass));
    RightClick();   // Reservation is gone: Continue
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemPutAway); }))
        << "the marriage is played";

    // The first card that may be played is dragged onto the human's trick place.
    const Rect& target = tricks[0];
    bool played = false;
    for (int place = 0; place < kMaxHandPlaces && !played; ++place) {
        const POINT from = PlacePoint(place);
        const int dx = (target.left + target.right) / 2 - (places[size_t(place)].left + places[size_t(place)].right) / 2;
        const int dy = (target.top + target.bottom) / 2 - (places[size_t(place)].top + places[size_t(place)].bottom) / 2;
        ASSERT_TRUE(PostUntilHandled(table, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y)));
        // Each step of the drag is handled at once: twenty steps in well under a second each.
        const ULONGLONG start = GetTickCount64();
        for (int step = 1; step <= 20; ++step)
            ASSERT_TRUE(PostUntilHandled(table, WM_MOUSEMOVE, MK_LBUTTON,
                             MAKELPARAM(from.x + dx * step / 20, from.y + dy * step / 20)));
        EXPECT_LT(GetTickCount64() - start, 4000u);
        if (!PostUntilHandled(table, WM_LBUTTONUP, 0, MAKELPARAM(from.x + dx, from.y + dy)))
            DismissBoxes();  // this one cannot be played
        Settled(main);
        played = ItemUsable(table, kItemPutAway);
    }
    ASSERT_TRUE(played) << "a dropped card is played";
    RightClick();
    PlayToTheEnd();
    // The marriage is a close game for the computer seats' timing.
    ExpectSameOutcome(SavedTotals(), deal_files::kMarriageTotals, false);
}

// ---- The drag ends when the window loses the mouse, and a card let go elsewhere stays ----

TEST_F(BidsProgramTest, ADragThatLosesTheMouseOrEndsOutsideTheTablePlaysNothing) {
    OpenDeal(deal_files::kNormalDeal);
    Keys("gw");
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemPutAway); }));
    ASSERT_FALSE(ItemUsable(table, kItemPutAway));
    const Rect& target = tricks[0];
    for (int place = 0; place < kMaxHandPlaces; ++place) {
        const POINT from = PlacePoint(place);
        // Pressed, moved over the trick place, and then the system takes the mouse away.
        ASSERT_TRUE(PostUntilHandled(table, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y)));
        ASSERT_TRUE(PostUntilHandled(table, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.left + 10, target.top + 10)));
        ASSERT_TRUE(PostUntilHandled(table, WM_CANCELMODE, 0, 0));
        ASSERT_TRUE(PostUntilHandled(table, WM_LBUTTONUP, 0, MAKELPARAM(target.left + 10, target.top + 10)));
        // Released outside the window.
        ASSERT_TRUE(PostUntilHandled(table, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y)));
        ASSERT_TRUE(PostUntilHandled(table, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(900, 700)));
        ASSERT_TRUE(PostUntilHandled(table, WM_LBUTTONUP, 0, MAKELPARAM(900, 700)));
    }
    EXPECT_TRUE(DismissBoxes().empty());
    EXPECT_FALSE(ItemUsable(table, kItemPutAway)) << "no card was played";
    // The game goes on as if nothing had been dragged.
    PlayToTheEnd();
    ExpectSameOutcome(SavedTotals(), deal_files::kNormalTotals);
}

// ---- A throw-in chosen in the game box ----

TEST_F(BidsProgramTest, TheHumansThrowInFromTheGameBoxEndsTheDeal) {
    OpenDeal(deal_files::kThrowInDeal);
    RightClick();  // Reservation
    Keys("w");
    ASSERT_TRUE(ItemUsable(table, kItemReady));
    Keys("++++++++\n");  // the last entry: "Throw (Kings & 9)"
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemNewDeal); }));
    EXPECT_FALSE(ItemVisible(table, kItemReady));
    ExpectSameOutcome(SavedTotals(), deal_files::kThrowInTotals);
}

}  // namespace
