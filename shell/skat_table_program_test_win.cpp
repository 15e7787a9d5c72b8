// The Skat table, reached through the table opener: the program's own
// start-up with the game kind Skat, driven from outside as a player drives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "testing/skat_game_file_win.h"
#include "shell/command_ids.h"
#include "views/layout_table.h"
#include "views/skat_table_view.h"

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
        const char* title;
    };
    const Case cases[] = {
        {kQuarnelProgram, "quarnel.prf", 117, "Velmor`s Doppelkopf 3.3"},
        {kSkatTableProgram, "skat.prf", 204, "Velmor`s Skat 3.3"},
        {kSchafTableProgram, "schaf.prf", 139, "Velmor`s Schafkopf 3.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        HWND main = nullptr;
        HWND table = StartTableProgram(game, folder, c.program, main);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(WindowClassName(main), "DokoClass");
        EXPECT_EQ(WindowTitle(main), c.title);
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

// The preference dialogs the Skat and Schafkopf tables have none of their own
// for open with the Doppelkopf template: every control of it is greyed, as
// none would change the game, and OK and Cancel close the dialog.
TEST_F(TableOpenerTest, PreferenceDialogsWithoutControlsOfTheirGameShowThemGreyed) {
    struct Case {
        const char* program;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {kSkatTableProgram, {kCmdKeyboard, kCmdSettings, kCmdSound}},
        {kSchafTableProgram, {kCmdKeyboard, kCmdSound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        HWND main = nullptr;
        ASSERT_NE(StartTableProgram(game, folder, c.program, main), nullptr);
        for (int command : c.commands) {
            SCOPED_TRACE(command);
            PostCommand(main, command);
            HWND dialog = game.WaitForDialog(kTimeout);
            ASSERT_NE(dialog, nullptr);
            int controls = 0;
            for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
                const int id = GetDlgCtrlID(child);
                if (id == IDOK || id == IDCANCEL)
                    continue;
                ++controls;
                EXPECT_FALSE(IsWindowEnabled(child)) << "control " << id << " of " << WindowTitle(dialog);
            }
            EXPECT_GT(controls, 0);
            EXPECT_TRUE(ItemUsable(dialog, IDOK));
            if (command == kCmdSettings) {
                EXPECT_TRUE(SaveWindowScreenshot(dialog, ScreenshotFolder() + "skat-settings-greyed.bmp"));
            }
            PressDialogButton(dialog, IDOK);
            ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(dialog); }));
        }
        game.Kill();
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
    if (!WritePlayerProfile(folder + "skat.prf", QuietTablePreferences(), DefaultRules()))
        return nullptr;
    HWND table = StartTableProgram(game, folder, kSkatTableProgram, *main);
    if (table == nullptr || !WaitUntil(kTimeout, [&] { return ItemUsable(table, kStart); })) {
        if (*main != nullptr)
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

// The bidding controls as they stand, for a failure's message.
std::string BiddingControls(HWND table) {
    std::string shown;
    for (const auto& [id, name] : {std::pair{kBid, "bid"}, std::pair{kHold, "hold"}, std::pair{kPass, "pass"},
                                   std::pair{kTakeSkat, "take the skat"}, std::pair{213, "hand"}}) {
        if (ItemVisible(table, id))
            shown += std::string(shown.empty() ? "" : ", ") + name + (ItemUsable(table, id) ? "" : " (grey)");
    }
    return "controls: " + (shown.empty() ? std::string("none") : shown);
}

// The human bids and holds as far as the ladder goes, by the table's
// buttons or by the default keys, and takes up the skat once the two
// computer seats have passed.
void OutbidTheTable(HWND main, HWND table, bool byKeys, bool handGame = false) {
    const int win = handGame ? 213 : kTakeSkat;
    for (int step = 0; step < 80 && !ItemVisible(table, kDeclare) && !ItemVisible(table, 215); ++step) {
        ASSERT_TRUE(Settled(main));
        int item = 0;
        // A computer seat's answer comes on the table's tick: the next control then.
        WaitUntil(kTimeout, [&] {
            item = ItemUsable(table, win)   ? win
                   : ItemUsable(table, kBid)  ? kBid
                   : ItemUsable(table, kHold) ? kHold
                                              : 0;
            return item != 0 || ItemVisible(table, kDeclare) || ItemVisible(table, 215);
        });
        if (item == 0 && (ItemVisible(table, kDeclare) || ItemVisible(table, 215)))
            break;
        ASSERT_NE(item, 0) << "a control to go on with";
        // The keys reach the table at every step, also right after the
        // pressed New Deal button was hidden: a key typed while a hidden
        // button holds the focus would be lost.
        if (byKeys) {
            ASSERT_TRUE(WaitForKeys(main, 0)) << "step " << step << ": " << KeysHolder(main);
        }
        if (byKeys && item == win && handGame)
            ASSERT_TRUE(TypeKey(main, 'L', false));  // the table's command key: it reads the key's state
        else if (byKeys)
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
        if (!WaitUntil(kTimeout, [&] { return ItemVisible(table, kDeclare); })) {
            SaveWindowScreenshot(main, ScreenshotFolder() + "skat-no-declaration.bmp");
            FAIL() << "the skat taken up: the declaration follows; " << BiddingControls(table) << "; "
                   << KeysHolder(main);
        }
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
    ASSERT_TRUE(WaitForKeys(main, kTimeout)) << KeysHolder(main);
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
    // A click on a seat's place shows its bubble: the declarer's marks him
    // and counts the trumps played, as the defender's does.
    struct Seat {
        int place;
        const char* picture;
    };
    for (const Seat& seat : {Seat{0, "skat-bubble-declarer.bmp"}, Seat{1, "skat-bubble-defender.bmp"}}) {
        const Rect area = LayoutElement(kElementSeatArea + seat.place, kScreen1024x768);
        const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
        // The bubble stands above the human's place and on the left seat's,
        // its paper white left of its lines.
        const int checkX = area.left + 8;
        const int checkY = seat.place == 0 ? area.bottom - 100 : area.top + 100;
        const COLORREF before = ClientPixel(table, checkX, checkY);
        ASSERT_TRUE(Click(table, x, y, false));
        ASSERT_TRUE(Settled(main));
        EXPECT_NE(ClientPixel(table, checkX, checkY), before) << "the bubble of place " << seat.place;
        EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + seat.picture));
    }
}


// ---- Whole games: the declaration, the card play and the result ----

constexpr int kPlayHand = 213;
constexpr int kDeclareHand = 215;
constexpr int kSkatMenuSuggestionId = 701;
constexpr int kSkatMenuClaimId = 706;
constexpr int kSkatMenuGiveUpId = 707;
constexpr int kSkatMenuScoreId = 805;

// A player at the Skat table: the quiet table, a single series whose length
// is set, Contra allowed without a bid.
PreferencesImage SkatPreferences(int seriesGames) {
    PreferencesImage p = QuietTablePreferences();
    p.sessionKind = kSessionSingleTable;
    p.skatSeriesEndRule = seriesGames > 0 ? 8 : 1;
    p.seriesGameLimit = seriesGames;
    p.skat.contraWithoutBid = 1;
    return p;
}

class SkatGameTest : public TableOpenerTest {
public:
    bool Open(const PreferencesImage& preferences, const DokoSettings& rules = DefaultRules()) {
        if (!WritePlayerProfile(folder + "skat.prf", preferences, rules))
            return false;
        table = StartTableProgram(game, folder, kSkatTableProgram, main);
        if (table == nullptr || !WaitUntil(kTimeout, [&] { return ItemUsable(table, kStart); }))
            return false;
        const Rect card{0, 0, 118, 94};
        hand = SkatPlaces(preferences.screenMode, TableBounds(table), card, card, card, false, 0, 0, 0).hand;
        return Settled(main);
    }

    std::vector<std::string> Answer(int rounds = 1) { return AnswerBoxes(game.ProcessId(), main, rounds); }
    // The game combo still on "***".
    bool ComboSelectionIsEmpty() { return SendMessageW(GetDlgItem(table, kGameCombo), CB_GETCURSEL, 0, 0) <= 0; }

    // New Deal: Ctrl+K, or the table's button.
    bool Deal(bool byKeys) {
        if (byKeys)
            TypeKey(main, 'K', true);
        else
            ClickItem(table, kStart);
        return WaitUntil(kTimeout, [&] {
            return ItemUsable(table, kBid) || ItemUsable(table, kHold) || ItemUsable(table, kTakeSkat) ||
                   ItemUsable(table, kPass);
        });
    }

    // The advised game declared: Ctrl+H and Enter, or the menu's Suggestion and the button.
    // Without advice (no game reaches the bid) the human gives up, or, with
    // playAnyway, plays a grand with the cards advised for it.
    bool DeclareTheAdvisedGame(bool byKeys, bool playAnyway = false) {
        if (!WaitUntil(kTimeout, [&] { return ItemVisible(table, kDeclare) || ItemVisible(table, kDeclareHand); }))
            return false;
        WaitForKeys(main, kTimeout);  // the keys come back to the main window on the table's next tick
        const int declare = ItemVisible(table, kDeclare) ? kDeclare : kDeclareHand;
        if (byKeys)
            TypeKey(main, 'H', true);
        else
            ChooseCommand(main, kSkatMenuSuggestionId);
        Settled(main);
        if (!Answer().empty() && playAnyway) {
            ChooseListEntry(table, kGameCombo, kGrandEntry);
            ChooseCommand(main, kSkatMenuSuggestionId);
            Answer();
            ClickItem(table, declare);
            const bool declared =
                WaitUntil(kTimeout, [&] { return ItemVisible(table, kPutAway) || ItemUsable(table, kStart); });
            WaitForKeys(main, kTimeout);  // the keys come back to the main window on the table's next tick
            return declared;
        }
        if (!ItemVisible(table, kPutAway) && !ItemUsable(table, kStart) && ItemVisible(table, declare) &&
            ComboSelectionIsEmpty()) {
            // No game reaches the bid: the human gives up, Ctrl+A or the menu's Give up, and confirms.
            if (byKeys)
                TypeKey(main, 'A', true);
            else
                PostCommand(main, kSkatMenuGiveUpId);
            WaitUntil(kTimeout, [&] { return !WindowsOfProcess(game.ProcessId(), L"#32770", true).empty(); });
            Answer();
            return WaitUntil(kTimeout, [&] { return ItemUsable(table, kStart); });
        }
        if (byKeys)
            PressKey(main, VK_RETURN);
        else
            ClickItem(table, declare);
        const bool declared =
            WaitUntil(kTimeout, [&] { return ItemVisible(table, kPutAway) || ItemUsable(table, kStart); });
        if (!declared)
            SaveWindowScreenshot(main, ScreenshotFolder() + "skat-not-declared.bmp");
        return declared;
    }

    // The human's cards played until the game is over: the arrows and Enter,
    // or two double clicks on a card; a card that is refused is answered.
    bool PlayOut(bool byKeys) {
        for (int step = 0, place = 0; step < 120; ++step) {
            if (ItemUsable(table, kStart))
                return true;
            if (ItemUsable(table, kPutAway)) {
                if (byKeys)
                    PressKey(main, VK_RETURN);
                else
                    ClickItem(table, kPutAway);
            } else if (byKeys) {
                PressKey(main, VK_RIGHT);
                PressKey(main, VK_RETURN);
            } else {
                const Rect& r = hand[size_t(place++ % kSkatHandPlaces)];
                const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
                Click(table, x, y, true);
                Click(table, x, y, true);
            }
            Settled(main);
            for (const std::string& text : Answer())
                boxes.push_back(text);
        }
        SaveWindowScreenshot(main, ScreenshotFolder() + "skat-not-played-out.bmp");
        return ItemUsable(table, kStart);
    }

    // The score sheet opened from the menu after the first game: the game's row
    // is written under the players' names.
    void ExpectTheScoreSheetHoldsTheFirstGame() {
        ASSERT_TRUE(ChooseCommand(main, kSkatMenuScoreId));
        HWND score = nullptr;
        ASSERT_TRUE(WaitUntil(kTimeout, [&] {
            for (HWND w : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                if (WindowTitle(w) == "Score")
                    score = w;
            return score != nullptr;
        }));
        Settled(main);
        SetWindowPos(score, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        UpdateWindow(score);
        Sleep(400);
        // The first row, where the sheet numbers its games: blank before a game is played.
        POINT origin{0, 20};
        ClientToScreen(score, &origin);
        const std::vector<COLORREF> row = ScreenPixels(RECT{origin.x, origin.y, origin.x + 30, origin.y + 40});
        EXPECT_GT(std::count_if(row.begin(), row.end(), [](COLORREF c) { return c != RGB(255, 255, 255); }), 0)
            << "the game is numbered";
        RECT r{};
        GetWindowRect(score, &r);
        EXPECT_TRUE(SaveScreenRect(r, ScreenshotFolder() + "skat-score-sheet.bmp"));
        PostMessageW(score, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(score); }));
        Settled(main);
    }

    HWND main = nullptr;
    HWND table = nullptr;
    std::array<Rect, kSkatHandPlaces> hand{};
    std::vector<std::string> boxes;  // the texts of the boxes answered while playing
};

HWND Podium(DWORD processId) {
    for (HWND box : WindowsOfProcess(processId, L"#32770", true))
        if (WindowTitle(box) == "The End ...")
            return box;
    return nullptr;
}

TEST_F(SkatGameTest, ASeriesIsPlayedToItsEndByTheKeyboardAlone) {
    constexpr int kGames = 3;  // one deal by each dealer
    ASSERT_TRUE(Open(SkatPreferences(kGames)));
    for (int played = 1; played <= kGames; ++played) {
        SCOPED_TRACE(testing::Message() << "game " << played);
        ASSERT_TRUE(Deal(true));
        OutbidTheTable(main, table, true);
        ASSERT_TRUE(DeclareTheAdvisedGame(true));
        ASSERT_TRUE(PlayOut(true)) << (boxes.empty() ? std::string() : boxes.back());
    }
    // "n" after the last game ends the series: the ranking, closed by Enter.
    TypeText(main, "n");
    HWND end = nullptr;
    const bool ranked = WaitUntil(kTimeout, [&] { return (end = Podium(game.ProcessId())) != nullptr; });
    if (!ranked)
        SaveWindowScreenshot(main, ScreenshotFolder() + "skat-series-not-ended.bmp");
    ASSERT_TRUE(ranked);
    PostKey(end, VK_RETURN);
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(end); }));
    TypeText(main, "n");
    EXPECT_FALSE(ItemUsable(table, kStart)) << "the series is over";
    EXPECT_FALSE(ItemVisible(table, kBid) || ItemVisible(table, kHold)) << "no deal after the series";
}

// ---- What the bottom bar says while bidding ----

// The dark pixels of a picture, cut to the box that holds them: a text as it looks.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<bool> dark;
};

Ink InkOf(const std::vector<COLORREF>& pixels, int width, int height) {
    auto dark = [&](int x, int y) {
        const COLORREF c = pixels[size_t(y) * size_t(width) + size_t(x)];
        return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 110;
    };
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (dark(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    Ink ink;
    if (right < 0)
        return ink;
    ink.width = right - left + 1;
    ink.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            ink.dark.push_back(dark(x, y));
    return ink;
}

int CALLBACK FindArial(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    if (std::wstring(font->lfFaceName) != L"Arial")
        return 1;
    *reinterpret_cast<LOGFONTW*>(found) = *font;
    return 0;
}

// A text as the table writes it in the bottom bar of the large screen: Arial
// 12, black, in the font the system lists for Arial.
Ink InkOfBarText(const std::string& text) {
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    LOGFONTW arial{};
    EnumFontFamiliesExW(screen, &font, FindArial, LPARAM(&arial), 0);
    arial.lfHeight = 16;
    arial.lfWidth = arial.lfWeight = 0;
    arial.lfItalic = arial.lfUnderline = arial.lfStrikeOut = 0;
    constexpr int kWidth = 300, kHeight = 30;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HFONT hfont = CreateFontIndirectW(&arial);
    HGDIOBJ oldFont = SelectObject(memory, hfont);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(0, 0, 0));
    TextOutA(memory, 5, 5, text.c_str(), int(text.size()));
    GdiFlush();
    std::vector<COLORREF> pixels(size_t(kWidth) * kHeight);
    const auto* raw = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
    SelectObject(memory, oldFont);
    DeleteObject(hfont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return InkOf(pixels, kWidth, kHeight);
}

// Which of the three places in the bidding the bar of the large screen
// shows, read from the screen: "" when none of them is written there.
std::string BiddingPlaceShown(HWND table) {
    RECT client{};
    GetClientRect(table, &client);
    const int bottom = int(client.bottom) - 2 * 94 - 2;  // the bar ends where the two rows of the hand begin
    const int middle = (1016 - 124) / 2;                // the bar's width less the status line, halved
    RECT r{middle - 120, bottom - 22, middle + 120, bottom - 2};
    MapWindowPoints(table, nullptr, reinterpret_cast<POINT*>(&r), 2);
    const Ink shown = InkOf(ScreenPixels(r), r.right - r.left, r.bottom - r.top);
    std::string best;
    size_t fewest = shown.dark.size() / 20 + 1;  // at most one pixel in twenty may differ
    for (const char* place : {"I am Forehand.", "I am Middlehand.", "I am Rearhand."}) {
        const Ink written = InkOfBarText(place);
        if (written.width != shown.width || written.height != shown.height)
            continue;
        size_t differ = 0;
        for (size_t i = 0; i < shown.dark.size(); ++i)
            differ += shown.dark[i] != written.dark[i] ? 1 : 0;
        if (differ < fewest) {
            fewest = differ;
            best = place;
        }
    }
    return best;
}

TEST_F(SkatGameTest, ASeriesIsPlayedToItsEndByTheMouseAlone) {
    constexpr int kGames = 3;
    ASSERT_TRUE(Open(SkatPreferences(kGames)));
    std::vector<std::string> places;  // the human's place in the bidding of each deal, as the bar says it
    for (int played = 1; played <= kGames; ++played) {
        SCOPED_TRACE(testing::Message() << "game " << played);
        ASSERT_TRUE(Deal(false));
        Settled(main);
        // Without sound the table pauses after "I deal!": the bar tells the new place once the bidding begins.
        WaitUntil(kTimeout, [&] {
            const std::string shown = BiddingPlaceShown(table);
            return !shown.empty() && (places.empty() || shown != places.back());
        });
        places.push_back(BiddingPlaceShown(table));
        // Forehand hears the first bid: only there does the human answer with "I have it".
        // The controls show once the bidding reaches him, Pass before Bid or
        // Hold, which tell his place; when both seats passed before him he is
        // asked nothing and takes the game.
        WaitUntil(kTimeout, [&] {
            return ItemUsable(table, kBid) || ItemUsable(table, kHold) || ItemUsable(table, kTakeSkat);
        });
        if (!ItemUsable(table, kTakeSkat)) {
            EXPECT_EQ(places.back() == "I am Forehand.", ItemVisible(table, kHold)) << places.back();
        }
        OutbidTheTable(main, table, false);
        ASSERT_TRUE(DeclareTheAdvisedGame(false));
        ASSERT_TRUE(PlayOut(false));
        if (played == 1) {
            EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-result.bmp"));
            ExpectTheScoreSheetHoldsTheFirstGame();
        }
    }
    // The deal passes to the next seat: the human sits one place earlier in the bidding each time.
    const std::vector<std::string> order = {"I am Rearhand.", "I am Middlehand.", "I am Forehand."};
    auto rank = [&order](const std::string& place) {
        return int(std::find(order.begin(), order.end(), place) - order.begin());
    };
    for (size_t deal = 0; deal < places.size(); ++deal) {
        SCOPED_TRACE(testing::Message() << "deal " << deal + 1);
        ASSERT_LT(rank(places[deal]), 3) << "no place in the bidding on the bar";
        if (deal > 0) {
            EXPECT_EQ(rank(places[deal]), (rank(places[deal - 1]) + 1) % 3) << places[deal];
        }
    }
    ClickItem(table, kStart);
    HWND end = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return (end = Podium(game.ProcessId())) != nullptr; }));
    ClickItem(end, IDOK);
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(end); }));
    EXPECT_FALSE(ItemUsable(table, kStart)) << "the series is over";
}


// ---- Contra and Re, claims, the misplay rule ----

bool HasText(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The human passes until a computer seat declares and the card play begins.
bool LetAComputerSeatDeclare(SkatGameTest& t) {
    // The computer seats bid and declare on the table's ticks: each step waits
    // for the control it needs, as long as a busy machine takes.
    const ULONGLONG end = GetTickCount64() + kTimeout;
    while (GetTickCount64() < end) {
        if (ItemVisible(t.table, kPutAway))
            return true;
        if (ItemUsable(t.table, kPass))
            ClickItem(t.table, kPass);
        Settled(t.main);
        t.Answer();
        if (ItemUsable(t.table, kStart))
            ClickItem(t.table, kStart);  // the game ended before the human's turn: the next
        // A box in between is answered on the next step.
        WaitUntil(2000, [&] {
            return ItemVisible(t.table, kPutAway) || ItemUsable(t.table, kPass) || ItemUsable(t.table, kStart);
        });
    }
    return ItemVisible(t.table, kPutAway);
}

TEST_F(SkatGameTest, ContraIsSaidInTimeAndReAtTheWrongTimeLoses) {
    // A deal all pass is dealt again: a Ramsch has no declarer to say Contra to.
    PreferencesImage p = SkatPreferences(0);
    p.skatPlayRamsch = 0;
    ASSERT_TRUE(Open(p));
    // The other defender says Contra with a strong hand as the play begins;
    // then F5 asks for Re, which is declined, the game played out and the next dealt.
    std::vector<std::string> texts;
    for (int deal = 0; deal < 8 && !HasText(texts, "Do you really want to Contra?"); ++deal) {
        ASSERT_TRUE(Deal(false));
        ASSERT_TRUE(LetAComputerSeatDeclare(*this));
        ASSERT_TRUE(WaitForKeys(main, kTimeout)) << KeysHolder(main);  // not on the Pass button, which is hidden
        // F5 asks first; said in time, the game goes on.
        TypeKey(main, VK_F5, false);
        texts = AnswerBoxes(game.ProcessId(), main, 2, [](HWND box) {
            if (DialogText(box) == "Do you really want to Re-double?")
                PressDialogButton(box, GetDlgItem(box, IDCANCEL) != nullptr ? IDCANCEL : IDNO);
            else
                AnswerOkOrNo(box);
        });
        if (!HasText(texts, "Do you really want to Contra?")) {
            ASSERT_EQ(texts, std::vector<std::string>{"Do you really want to Re-double?"});
            ASSERT_TRUE(PlayOut(true));
        }
    }
    EXPECT_TRUE(HasText(texts, "Do you really want to Contra?")) << (texts.empty() ? "" : texts[0]);
    EXPECT_FALSE(HasText(texts, "You have made your bid at the wrong time and have lost."));
    EXPECT_FALSE(ItemUsable(table, kStart)) << "the game goes on";
    // The game as it stands is saved ...
    const std::string path = folder + "skat-running.dat";
    PostCommand(main, kMenuSaveAs);
    HWND dialog = game.WaitForDialog(kTimeout);
    ASSERT_NE(dialog, nullptr) << "the first save asks where";
    ASSERT_TRUE(AnswerFileDialog(dialog, path)) << DialogsOf(game.ProcessId());
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return FileExists(path); }));
    Settled(main);
    // Re is the declarer's word: from a defender it comes at the wrong time and loses.
    TypeKey(main, VK_F5, false);
    texts = Answer(3);
    EXPECT_TRUE(HasText(texts, "Do you really want to Re-double?"));
    EXPECT_TRUE(HasText(texts, "You have made your bid at the wrong time and have lost."));
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kStart); })) << "the game is lost";
    // ... and File > Open brings it back to the table in its card play.
    PostCommand(main, kMenuOpen);
    dialog = game.WaitForDialog(kTimeout);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(AnswerFileDialog(dialog, path));
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kPutAway) && !ItemVisible(table, kStart); }))
        << "the card play again";
    Settled(main);
    EXPECT_TRUE(Answer().empty()) << "opened without a word";
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-opened.bmp"));
}

TEST_F(SkatGameTest, AClaimIsJudgedAndTheVerdictEndsTheGameOrLetsPlayGoOn) {
    ASSERT_TRUE(Open(SkatPreferences(0)));
    bool claimed = false;
    for (int played = 0; played < 3 && !claimed; ++played) {
        SCOPED_TRACE(testing::Message() << "game " << played + 1);
        ASSERT_TRUE(Deal(true));
        OutbidTheTable(main, table, true);
        ASSERT_TRUE(DeclareTheAdvisedGame(true, true));
        // The rest is claimed as soon as the menu offers it.
        for (int step = 0; step < 80 && !claimed && !ItemUsable(table, kStart); ++step) {
            ChooseCommand(main, kSkatMenuClaimId);
            const std::vector<std::string> texts = Answer(2);
            if (!texts.empty()) {
                claimed = true;
                ASSERT_EQ(texts.size(), 2u);
                EXPECT_EQ(texts[0], "Are your remaining cards really secure?");
                if (texts[1] == "Okay, the remaining cards are yours." || texts[1] == "Okay, you take no more tricks.") {
                    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kStart); })) << "the game ends";
                } else {
                    EXPECT_TRUE(texts[1].rfind("Your cards are not secure", 0) == 0) << texts[1];
                    EXPECT_FALSE(ItemUsable(table, kStart)) << "play goes on";
                    ChooseCommand(main, kSkatMenuClaimId);
                    EXPECT_TRUE(Answer(1).empty()) << "one claim a game";
                }
                break;
            }
            if (ItemUsable(table, kPutAway)) {
                PressKey(main, VK_RETURN);
            } else {
                PressKey(main, VK_RIGHT);
                PressKey(main, VK_RETURN);
            }
            Settled(main);
            Answer();
        }
        ASSERT_TRUE(PlayOut(true));
    }
    EXPECT_TRUE(claimed);
}

// A deal whose first trick the human must follow with his one trump:
// seat 1, fore hand, holds three jacks and every club, declares its grand
// and leads a jack; the human's only jack, the jack of diamonds, lies at the
// right of his cards, the jacks apart there. Session card codes, seat 0's
// ten first, then seat 1's and seat 2's, then the skat.
constexpr std::array<uint8_t, 32> kOneTrumpDeal = {
    8,  4,  7,  16, 12, 15, 24, 20, 23, 5,   // the human: aces, tens, kings and the jack of diamonds
    29, 21, 13, 32, 28, 31, 30, 27, 26, 25,  // seat 1: three jacks and every club
    1,  2,  3,  6,  9,  10, 11, 14, 17, 18,  // seat 2
    19, 22};
constexpr int kOneTrumpDealer = 0;

TEST_F(SkatGameTest, ACardThatDoesNotFollowLosesTheGameUnderTheMisplayRule) {
    PreferencesImage preferences = SkatPreferences(0);
    preferences.skatMisplayLoses = 1;  // the Skat rule, whatever the Doppelkopf rules say
    const std::string path = folder + "one-trump.dat";
    ASSERT_TRUE(WriteSkatDeal(path, kOneTrumpDeal, kOneTrumpDealer, preferences));
    ASSERT_TRUE(Open(preferences));
    PostCommand(main, kMenuOpen);
    HWND open = game.WaitForDialog(kTimeout);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(AnswerFileDialog(open, path));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kPass); })) << "the bidding over the file's cards";
    ASSERT_TRUE(LetAComputerSeatDeclare(*this));
    ASSERT_TRUE(WaitForKeys(main, kTimeout)) << KeysHolder(main);
    // A card from the left, none of which follows the jack led, ends the game:
    // tried again one place on while the table still plays the seats before.
    std::vector<std::string> texts;
    for (int tries = 0; tries < 3 && texts.empty() && !ItemUsable(table, kStart); ++tries) {
        PressKey(main, VK_RIGHT);
        PressKey(main, VK_RETURN);
        Settled(main);
        texts = Answer();
    }
    EXPECT_TRUE(HasText(texts, "Since you've not followed suit, the remaining tricks go to your opponent(s)."))
        << (texts.empty() ? "no box" : texts[0]);
    EXPECT_FALSE(HasText(texts, "This card cannot be played. You must follow suit!"));
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kStart); })) << "the game is over";
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-result-misplay.bmp"));
}

// ---- A hand game, a null ouvert and the table's screen sizes ----

int ComboPosition(HWND table, int id, const wchar_t* text) {
    return int(SendMessageW(GetDlgItem(table, id), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text)));
}

TEST_F(SkatGameTest, AHandGameAndANullOuvertArePlayedToTheirResults) {
    ASSERT_TRUE(Open(SkatPreferences(0)));
    // A hand game: Play Hand by its key, the advised game, Begin.
    ASSERT_TRUE(Deal(true));
    OutbidTheTable(main, table, true, true);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kDeclareHand); }));
    EXPECT_FALSE(ItemVisible(table, kDeclare)) << "nothing to lay away";
    EXPECT_TRUE(IsDlgButtonChecked(table, 207)) << "the hand box";
    ASSERT_TRUE(DeclareTheAdvisedGame(false));
    ASSERT_TRUE(PlayOut(false));

    // A null ouvert: the skat taken up and laid away by clicks.
    int position = -1;
    for (int attempt = 0; attempt < 3 && position < 0; ++attempt) {
        ASSERT_TRUE(Deal(false));
        OutbidTheTable(main, table, false);
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kDeclare); }));
        position = ComboPosition(table, kGameCombo, L"Null Ouvert");
        if (position < 0) {  // bid past what a null ouvert is worth: given up
            PostCommand(main, kSkatMenuGiveUpId);
            WaitUntil(kTimeout, [&] { return !WindowsOfProcess(game.ProcessId(), L"#32770", true).empty(); });
            Answer();
            ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kStart); }));
        }
    }
    ASSERT_GE(position, 0);
    for (int i = 0; i < 2; ++i) {
        const Rect& r = hand[size_t(i)];  // two cards of the hand, each clicked twice
        Click(table, (r.left + r.right) / 2, (r.top + r.bottom) / 2, true);
        Click(table, (r.left + r.right) / 2, (r.top + r.bottom) / 2, true);
    }
    ASSERT_TRUE(ChooseListEntry(table, kGameCombo, position));
    ClickItem(table, kDeclare);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kPutAway); })) << "the null ouvert is played";
    ASSERT_TRUE(PlayOut(false));
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-result-null.bmp"));
}

// On the large screen the result's panel reaches down beside the hand; the
// next deal leaves nothing of it there: the hand's part of the window shows
// what a full repaint draws.
TEST_F(SkatGameTest, TheNextDealLeavesNothingOfTheLastResultBesideTheHand) {
    PreferencesImage p = SkatPreferences(0);
    p.animationsOn = 1;  // the dealer deals in its movie, over the table without the hand
    CopyFilmFolder(folder);
    ASSERT_TRUE(Open(p));
    ASSERT_TRUE(Deal(false));
    OutbidTheTable(main, table, false);
    ASSERT_TRUE(DeclareTheAdvisedGame(false));
    ASSERT_TRUE(PlayOut(false)) << (boxes.empty() ? std::string() : boxes.back());
    Settled(main);
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-result-large.bmp"));
    ASSERT_TRUE(Deal(false));
    Settled(main);
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-next-deal-large.bmp"));
    RECT client{};
    GetClientRect(table, &client);
    const RECT besideHand{LONG(hand[4].right), LONG(hand[0].top), client.right, client.bottom};
    EXPECT_EQ(Differing(ReadAndRepaint(table, besideHand, "skat-next-deal-beside-hand")), 0u);
}

TEST_F(SkatGameTest, TheTableFitsEveryScreen) {
    for (int16_t size : {int16_t(1), int16_t(0), int16_t(2)}) {
        SCOPED_TRACE(size);
        PreferencesImage p = SkatPreferences(0);
        p.screenMode = size;
        ASSERT_TRUE(Open(p));
        ASSERT_TRUE(Deal(false));
        EXPECT_EQ(LayoutFault(table), "") << "bidding";
        OutbidTheTable(main, table, false);
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kDeclare); }));
        Sleep(500);
        EXPECT_EQ(LayoutFault(table), "");
        // The announcement boxes stand on the declaration box's paper on the
        // smallest screen and on the white beside the hand otherwise.
        for (int id = 207; id <= 210; ++id) {
            HWND box = GetDlgItem(table, id);
            RECT r{};
            GetClientRect(box, &r);
            POINT inside{r.right - 3, (r.top + r.bottom) / 2};
            MapWindowPoints(box, table, &inside, 1);
            EXPECT_EQ(ClientPixel(table, inside.x, inside.y), size == 1 ? RGB(250, 236, 200) : RGB(255, 255, 255)) << id;
        }
        EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + (size == 1   ? "skat-640x480.bmp"
                                                                     : size == 0 ? "skat-800x600.bmp"
                                                                                 : "skat-1024x768.bmp")));
        game.Kill();
    }
}

// Preferences > View: "Sorting: left" and Apply arrange the hand in play
// anew while the dialog stays open, the bid list as it was; Game > Sorted
// Hands shows it by suit, and once more as it was.
TEST_F(SkatGameTest, TheViewsSortingAndSortedHandsArrangeTheHandInPlay) {
    constexpr int kSortingLeft = 219;
    constexpr int kSortingRight = 220;
    constexpr int kApply = 226;
    constexpr int kSortedHands = 702;
    constexpr int kBidCombo = 204;
    ASSERT_TRUE(Open(SkatPreferences(0)));
    ASSERT_TRUE(Deal(false));
    ASSERT_TRUE(Settled(main));
    const RECT handArea{LONG(hand[0].left), LONG(hand[0].top), LONG(hand[9].right), LONG(hand[9].bottom)};
    const ShownAndRepainted dealt = ReadAndRepaint(table, handArea, "skat-hand-sorted-right");
    EXPECT_EQ(Differing(dealt), 0u);
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-hand-dealt.bmp"));

    PostCommand(main, kMenuView);
    HWND view = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return (view = DialogTitled(game.ProcessId(), "Screen View")) != nullptr; }));
    EXPECT_EQ(IsDlgButtonChecked(view, kSortingRight), UINT(BST_CHECKED));
    const LRESULT bidEntry = SendDlgItemMessageW(table, kBidCombo, CB_GETCURSEL, 0, 0);
    // The dialog is moved off the hand, as a player drags it aside.
    SetWindowPos(view, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(SetCheck(view, kSortingLeft, true));
    ASSERT_TRUE(ClickItem(view, kApply));
    ASSERT_TRUE(Settled(main));
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-hand-sorting-applied.bmp"));
    const ShownAndRepainted left = ReadAndRepaint(table, handArea, "skat-hand-sorted-left");
    EXPECT_EQ(Differing(left), 0u) << "Apply drew the hand as the table now draws it";
    EXPECT_NE(left.shown, dealt.shown) << "the hand arranged anew";
    EXPECT_EQ(SendDlgItemMessageW(table, kBidCombo, CB_GETCURSEL, 0, 0), bidEntry) << "the bid list as it was";
    PressDialogButton(view, IDOK);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(view); }));
    ASSERT_TRUE(Settled(main));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(folder + "skat.prf", &bytes));
    ASSERT_GT(bytes.size(), offsetof(PreferencesImage, reversedHandOrder));
    EXPECT_EQ(bytes[offsetof(PreferencesImage, reversedHandOrder)], 1) << "the profile keeps the choice";

    // A hand without jacks and tens looks the same in both orders: the
    // player passes and plays on to a deal that has some.
    bool switched = false;
    for (int deal = 0; deal < 5 && !switched; ++deal) {
        if (deal > 0) {
            ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kPass); }));
            ASSERT_TRUE(ClickItem(table, kPass));
            ASSERT_TRUE(PlayOut(false));
            ASSERT_TRUE(Deal(false));
            ASSERT_TRUE(Settled(main));
        }
        const ShownAndRepainted sorted = ReadAndRepaint(table, handArea, "skat-hand-before-sorted-hands");
        ASSERT_TRUE(ChooseCommand(main, kSortedHands));
        const ShownAndRepainted bySuit = ReadAndRepaint(table, handArea, "skat-hand-by-suit");
        EXPECT_EQ(Differing(bySuit), 0u);
        switched = bySuit.shown != sorted.shown;
        ASSERT_TRUE(ChooseCommand(main, kSortedHands));
        EXPECT_EQ(ReadAndRepaint(table, handArea, "skat-hand-sorted-again").shown, sorted.shown) << "sorted as before";
    }
    EXPECT_TRUE(switched) << "every card in its suit";
}

}  // namespace
