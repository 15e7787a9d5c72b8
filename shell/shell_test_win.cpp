// The shell inside a test program: its resources, the routing of every menu
// command, the quit rules around the waits, and the services of the Help and
// Preferences menus, with the system's dialogs and shell replaced by seams.

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "doko/doko_game.h"
#include "records/rules_records.h"
#include "shell/command_ids.h"
#include "shell/commands_win.h"
#include "shell/film_folder_win.h"
#include "program/folders.h"
#include "shell/game_file_target.h"
#include "shell/game_files_win.h"
#include "window_services/shell_open_win.h"
#include "program/game_kind.h"
#include "shell/main_window_win.h"
#include "shell/organizer_host_win.h"
#include "shell/game_objects_win.h"
#include "media/media_objects_win.h"
#include "program/program_state.h"
#include "shell/shortcut_win.h"
#include "shell/timer_win.h"
#include "shell/window_services_win.h"
#include "shell/window_layout_win.h"
#include "shell/window_places.h"
#include "shell/window_table_win.h"
#include "toolbox/testing/driver_win.h"
#include "shell/win_preferences.h"
#include "skat/skat_session.h"
#include "views/skat_table_view.h"
#include "testing/program_tests_win.h"
#include "windows/organizer_panels.h"
#include "windows/side_windows_win.h"
#include "organizer/testing/book_pairing.h"
#include "organizer/tournament_server.h"
#include "doko/score_list.h"
#include "doko/testing/score_lists.h"
#include "toolbox/edition.h"
#include "toolbox/quit.h"
#include "toolbox/services.h"
#include "toolbox/testing/fake_clock.h"
#include "toolbox/testing/recording_alert_sink.h"
#include "toolbox/waits.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/window_table_win.h"
#include "views/table_items.h"
#include "views/win_doko_table_view_win.h"

namespace {

// ---------------------------------------------------------------------------
// The program's resources, read from Quarnel.exe itself.

struct MenuEntry {
    int id;  // 0 for a separator
    const wchar_t* text;
};

struct MenuColumn {
    const wchar_t* title;
    std::vector<MenuEntry> entries;
};

const std::vector<MenuColumn>& ExpectedMenu() {
    static const std::vector<MenuColumn> menu = {
        {L"&File",
         {{1001, L"&New...\tCtrl+N"}, {1002, L"&Open...\tCtrl+O"}, {0, L""},
          {1004, L"&Save...\tCtrl+S"}, {1005, L"Save &as..."}, {0, L""}, {1008, L"&Quit\tCtrl+Q"}}},
        {L"&Preferences",
         {{1101, L"&View..."}, {1102, L"&Keyboard..."}, {1103, L"&Settings..."}, {1104, L"&Sound..."},
          {0, L""}, {1110, L"&Install Filmfolder..."}, {1111, L"&Create Shortcut at Desktop..."}}},
        {L"&Game",
         {{1201, L"&Suggestion\tCtrl+H"}, {1202, L"Super S&mall Cards"}, {1204, L"&New Deal\tCtrl+K"},
          {1205, L"Old Game &Again...\tCtrl+R"}, {1206, L"&Give up\tCtrl+A"}, {0, L""},
          {1207, L"Next Pairing..."}, {1208, L"Next Game Day..."}, {0, L""},
          {1209, L"Go to Reception"}, {1210, L"Meal &Break...\tCtrl+B"}}},
        {L"&Announce",
         {{1301, L"&Contra\tF5"}, {1302, L"&Re\tF5"}, {1303, L"No &90\tF5"}, {1304, L"No &60\tF5"},
          {1305, L"No &30\tF5"}, {1306, L"&Schwarz\tF5"}, {0, L""}, {1308, L"&Sow"},
          {1309, L"&Super Sow"}}},
        {L"&Sort",
         {{1601, L"Diamond Solo"}, {1602, L"Heart Solo"}, {1603, L"Spade Solo"}, {1604, L"Club Solo"},
          {1605, L"Straight Diamond Solo"}, {1606, L"Straight Heart Solo"},
          {1607, L"Straight Spade Solo"}, {1608, L"Straight Club Solo"}, {1609, L"Jacks Solo"},
          {1610, L"Queens Solo"}, {1611, L"Diamond-Jacks Solo"}, {1612, L"Heart-Jacks Solo"},
          {1613, L"Spade-Jacks Solo"}, {1614, L"Club-Jacks Solo"}, {1615, L"Diamond-Queens Solo"},
          {1616, L"Heart-Queens Solo"}, {1617, L"Spade-Queens Solo"}, {1618, L"Club-Queens Solo"},
          {1619, L"Ace Solo"}, {1620, L"Jacks-Kings Solo"}, {1621, L"Queens-Jacks Solo"},
          {1622, L"Jacks-Queens Solo"}, {1623, L"Kings Solo"}, {1624, L"Q-J-K Solo"}}},
        {L"&Windows",
         {{1402, L"&Play Rating...\tCtrl+I"}, {1403, L"&Last Trick...\tCtrl+2"},
          {1404, L"&Cards Played...\tCtrl+3"}, {1405, L"&Score...\tCtrl+4"}, {1406, L"Manual Deal..."},
          {0, L""}, {1408, L"Game Day Results in League"}, {1409, L"League Table \tCtrl+8"},
          {1410, L"Tournament \tCtrl+9"}, {0, L""}, {1411, L"Server \tCtrl+0"},
          {1407, L"Cards &Selection Hints..."}, {0, L""}, {1412, L"&1. Spieler...\tCtrl+5"},
          {1413, L"&2. Spieler...\tCtrl+6"}, {1414, L"&3. Spieler...\tCtrl+7"}}},
        {L"&Help/Internet",
         {{1501, L"&Read Rules..."}, {1203, L"&Show Rule Notes"}, {0, L""},
          {1506, L"Check Updates...."}, {1507, L"Open Homepage..."}, {1508, L"Open Clubpage..."},
          {1512, L"Playing styles comparing..."}, {1511, L"Quicktime download..."}, {0, L""},
          {1502, L"&About Doppelkopf..."}, {1505, L"&Panic\tESC"}}},
    };
    return menu;
}

std::vector<int> MenuCommandIds() {
    std::vector<int> ids;
    for (const MenuColumn& column : ExpectedMenu())
        for (const MenuEntry& entry : column.entries)
            if (entry.id != 0)
                ids.push_back(entry.id);
    return ids;
}

class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = TestProgramFolder() + "Quarnel.exe";
        module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override { FreeLibrary(module); }
    HMODULE module = nullptr;
};

std::wstring ItemText(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

TEST_F(ProgramResources, TheMenuBarHoldsEveryCommandWithItsText) {
    HMENU bar = LoadMenuW(module, L"Dokomenu");
    ASSERT_NE(bar, nullptr);
    const std::vector<MenuColumn>& expected = ExpectedMenu();
    ASSERT_EQ(GetMenuItemCount(bar), int(expected.size()));
    for (UINT column = 0; column < expected.size(); ++column) {
        EXPECT_EQ(ItemText(bar, column), expected[column].title);
        HMENU popup = GetSubMenu(bar, int(column));
        ASSERT_NE(popup, nullptr);
        const std::vector<MenuEntry>& entries = expected[column].entries;
        ASSERT_EQ(GetMenuItemCount(popup), int(entries.size())) << column;
        for (UINT n = 0; n < entries.size(); ++n) {
            EXPECT_EQ(int(GetMenuItemID(popup, int(n))), entries[n].id) << column << " " << n;
            EXPECT_EQ(ItemText(popup, n), entries[n].text) << column << " " << n;
        }
    }
    DestroyMenu(bar);
}

TEST_F(ProgramResources, TheAcceleratorTableGivesEveryShortcutItsCommand) {
    struct Key {
        BYTE flags;
        WORD key;
        WORD command;
    };
    constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
    const Key expected[] = {
        {kCtrl, 'N', 1001},     {kCtrl, 'O', 1002},   {kCtrl, 'S', 1004},   {kCtrl, 'H', 1201},
        {kCtrl, 'K', 1204},     {kCtrl, 'R', 1205},   {kCtrl, 'A', 1206},   {kCtrl, 'B', 1210},
        {kCtrl, 'I', 1402},     {kCtrl, '1', 802},    {kCtrl, '2', 1403},   {kCtrl, '3', 1404},
        {kCtrl, '4', 1405},     {kCtrl, '5', 1412},   {kCtrl, '6', 1413},   {kCtrl, '7', 1414},
        {kCtrl, '8', 1409},     {kCtrl, '9', 1410},
        {kCtrl, 'L', 3},        {FVIRTKEY, 'L', 3},   {0, '+', 3},          {FVIRTKEY, VK_F5, 3},
        {kCtrl, 'Q', 1008},     {0, 17, 1008},        {FVIRTKEY, VK_F1, 1501},
        {FVIRTKEY, VK_ESCAPE, 1505},
    };
    HACCEL table = LoadAcceleratorsW(module, MAKEINTRESOURCEW(100));
    ASSERT_NE(table, nullptr);
    ACCEL keys[64] = {};
    const int count = CopyAcceleratorTableW(table, keys, 64);
    ASSERT_EQ(count, int(std::size(expected)));
    for (int n = 0; n < count; ++n) {
        EXPECT_EQ(keys[n].fVirt & ~FNOINVERT, expected[n].flags) << n;
        EXPECT_EQ(keys[n].key, expected[n].key) << n;
        EXPECT_EQ(keys[n].cmd, expected[n].command) << n;
    }
    DestroyAcceleratorTable(table);
}

TEST_F(ProgramResources, TheProgramCarriesItsIconEditionMarkerAndVersion) {
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(100), MAKEINTRESOURCEW(14)), nullptr);  // icon group
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(999), MAKEINTRESOURCEW(10)), nullptr);  // RCDATA
    HRSRC version = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));
    ASSERT_NE(version, nullptr);
    const void* data = LockResource(LoadResource(module, version));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    // The version block read in place: copy it, as VerQueryValue may write to it.
    std::vector<BYTE> copy(static_cast<const BYTE*>(data),
                           static_cast<const BYTE*>(data) + SizeofResource(module, version));
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(fixed->dwFileVersionMS, (3u << 16) | 3u);
}

// ---------------------------------------------------------------------------
// The main window of this test program, with the seams of the shell.

struct ShellSeams {
    std::vector<std::string> opened;      // what the shell was asked to open
    std::vector<std::string> dialogs;     // "save" or "open"
    std::vector<std::string> proposed;    // the name each dialog showed first
    std::string dialogAnswer;             // empty: the dialog is cancelled
};
ShellSeams* gSeams = nullptr;

intptr_t RecordShellOpen(HWND, const std::string& target) {
    gSeams->opened.push_back(target);
    return 42;
}

bool AnswerFileDialog(HWND, bool save, std::string* name) {
    gSeams->dialogs.push_back(save ? "save" : "open");
    gSeams->proposed.push_back(*name);
    if (gSeams->dialogAnswer.empty())
        return false;
    *name = gSeams->dialogAnswer;
    return true;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramGameKind(kGameDoppelkopf);  // as the program's entry does first of all
        gSeams = &seams;
        oldOpen = SetShellOpenFunction(RecordShellOpen);
        oldDialog = SetFileDialogFunction(AnswerFileDialog);
        gModuleInstance = GetModuleHandleW(nullptr);
        RegisterMainWindowClass(gModuleInstance);  // a second registration fails harmlessly
        if (gPreferences == nullptr) {
            gPreferences = new WinPreferences;
            gPreferences->SetDefaults();
            NewGameSettings(true);
        }
        gEnglishLanguage = 1;
        folder = MakeProgramFolder(TestProgramFolder(), "quarnel-shell");
        gProgramFolder = folder;
        gProgramPath = folder + "Quarnel.exe";
        InstallWindowServices();  // as the program's entry does, for the windows the tests open
        window = CreateMainWindow(gModuleInstance, L"Shell test");
        ASSERT_NE(window, nullptr);
        gQuitting = 0;
        gQuitRequested = 0;
    }

    void TearDown() override {
        if (IsWindow(window))
            DestroyWindow(window);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        gMainWindow = nullptr;
        gQuitting = 0;
        gQuitRequested = 0;
        gGameFileTarget = GameFileTarget{};
        SetShellOpenFunction(oldOpen);
        SetFileDialogFunction(oldDialog);
        RemoveFolder(folder);
        gSeams = nullptr;
    }

    // The command dispatch alone: handed to the main window's procedure, past
    // any message loop.
    void Run(int command) { SendMessageW(window, WM_COMMAND, WPARAM(command), 0); }

    ShellSeams seams;
    ScopedRecordingAlerts alerts;
    ShellOpenFunction oldOpen = nullptr;
    FileDialogFunction oldDialog = nullptr;
    std::string folder;
    HWND window = nullptr;
};

TEST_F(MainWindowTest, EveryMenuCommandReachesItsHandler) {
    // New opens the table window and Close All closes it: the table tests show them.
    const int served[] = {1003, 1004, 1006, 1007};
    // The preference and information dialogs: the program tests open each.
    std::vector<int> coveredElsewhere = {1001, 1002, 1005, 1008, 1110, 1111, 1501, 1505,
                                         1506, 1507, 1508, 1511, 1101, 1102, 1103, 1104, 1502, 1512};
    for (int id : served) {
        Run(id);
        EXPECT_TRUE(IsWindow(window)) << id;
    }
    for (int id : MenuCommandIds()) {
        const bool application = std::find(std::begin(served), std::end(served), id) != std::end(served) ||
                                 std::find(coveredElsewhere.begin(), coveredElsewhere.end(), id) !=
                                     coveredElsewhere.end();
        // The table's commands: without a table window its procedure only answers.
        if (!application) {
            Run(id);
            EXPECT_TRUE(IsWindow(window)) << id;
        }
    }
    for (int id : {3, 713, 802}) {
        Run(id);
        EXPECT_TRUE(IsWindow(window)) << id;
    }
}

TEST_F(MainWindowTest, TheWebPagesOpenTheirAddressesAndTheManualItsFile) {
    Run(kCmdCheckUpdates);
    Run(kCmdHomepage);
    Run(kCmdClubpage);
    Run(kCmdQuickTimeDownload);
    Run(kCmdReadRules);
    DeleteFileA((folder + "Book.htm").c_str());
    Run(kCmdReadRules);  // without the manual, its page on the web
    const std::vector<std::string> expected = {
        "https://example.org/quarnel/updates", "https://example.org/quarnel/",
        "https://example.org/quarnel/club",    "https://example.org/quarnel/movie-player",
        folder + "Book.htm",                   "https://example.org/quarnel/manual",
    };
    EXPECT_EQ(seams.opened, expected);
}

TEST_F(MainWindowTest, WithoutAGameSaveAndSaveAsSaySoAndAskForNoFile) {
    seams.dialogAnswer = "C:\\games\\never.dat";
    for (int command : {kCmdSave, kCmdSaveAs})
        Run(command);
    ASSERT_EQ(alerts.sink.alerts.size(), 2u);
    for (const AlertRequest& alert : alerts.sink.alerts) {
        EXPECT_EQ(alert.kind, AlertKind::Note);
        EXPECT_EQ(alert.text, "There is no game to save.");
    }
    EXPECT_TRUE(seams.dialogs.empty());
    EXPECT_FALSE(gGameFileTarget.Known());
}

// Stands in slot 0 of the window table for a table view with a game.
struct ScopedTableView {
    ScopedTableView() { gWindowObjects[kTableSlot] = &view; }
    ~ScopedTableView() { gWindowObjects[kTableSlot] = nullptr; }
    RootObject view;
};

TEST_F(MainWindowTest, SaveAsChoosesTheFileThatSaveWritesAndOpenNeverDoes) {
    ScopedTableView table;
    seams.dialogAnswer = "C:\\games\\opened.dat";
    Run(kCmdOpen);
    EXPECT_FALSE(gGameFileTarget.Known()) << "an opened file is not a save target";

    seams.dialogAnswer.clear();  // Save as, cancelled: nothing is saved
    Run(kCmdSaveAs);
    EXPECT_FALSE(gGameFileTarget.Known());

    seams.dialogAnswer = "C:\\games\\new name.dat";
    Run(kCmdSaveAs);  // the file is chosen; a table without a view saves nothing
    EXPECT_EQ(gGameFileTarget.SavePath(), "C:\\games\\new name.dat");
    EXPECT_TRUE(EnsureSaveTarget(window));
    EXPECT_EQ(seams.dialogs, (std::vector<std::string>{"open", "save", "save"}));
}

// A file that Open refused changes nothing, neither the file that Save
// writes nor the name that the save dialog proposes.
TEST_F(MainWindowTest, AFileThatOpenRefusedIsNeitherWrittenNorProposedBySave) {
    ScopedTableView table;
    const std::string notSaved = folder + "notes.dat";
    ASSERT_TRUE(WriteWholeFile(notSaved, std::vector<uint8_t>(13, uint8_t('x'))));
    const std::string refusedFiles[] = {notSaved, folder + "missing.dat"};
    for (const std::string& refused : refusedFiles) {
        seams.dialogAnswer = refused;
        Run(kCmdOpen);
        seams.dialogAnswer.clear();
        Run(kCmdSaveAs);
        EXPECT_EQ(seams.proposed.back(), "Quarnel.dat") << refused;
        EXPECT_FALSE(gGameFileTarget.Known()) << refused;
    }
    // With a file chosen for saving before, that file stays the one Save writes.
    seams.dialogAnswer = "C:\\games\\kept.dat";
    Run(kCmdSaveAs);
    for (const std::string& refused : refusedFiles) {
        seams.dialogAnswer = refused;
        Run(kCmdOpen);
        EXPECT_EQ(gGameFileTarget.SavePath(), "C:\\games\\kept.dat") << refused;
    }
}

TEST_F(MainWindowTest, QuestionsComeBeforeTheFilmCopyAndTheShortcut) {
    alerts.sink.answers = {kAlertCancel, kAlertCancel};
    Run(kCmdInstallFilmFolder);
    Run(kCmdDesktopShortcut);
    ASSERT_EQ(alerts.sink.alerts.size(), 2u);
    EXPECT_EQ(alerts.sink.alerts[0].kind, AlertKind::Question);
    EXPECT_EQ(alerts.sink.alerts[0].text, "Should I copy your film folder to your hard disk ?");
    EXPECT_EQ(alerts.sink.alerts[1].text,
              "Soll eine Verkn\374pfungsdatei von diesem Spiel auf dem Schreibtisch angelegt werden?");
    EXPECT_FALSE(FileExists(folder + "film"));
}

TEST_F(MainWindowTest, PanicMinimisesTheWindow) {
    ShowWindow(window, SW_SHOWNORMAL);
    Run(kCmdPanic);
    EXPECT_TRUE(IsIconic(window));
}

// The Skat program's menu offers the open cards of its two opponents, each
// by name once the game knows them, as the Doppelkopf menu does for three.
TEST_F(MainWindowTest, TheSkatMenuNamesTheTwoOpponentsWhoseCardsItShows) {
    DestroyWindow(window);
    SetProgramGameKind(kGameSkat);
    window = CreateMainWindow(gModuleInstance, L"Skat shell test");
    SetProgramGameKind(kGameDoppelkopf);
    ASSERT_NE(window, nullptr);
    auto text = [](int id) {
        wchar_t buffer[128] = {};
        GetMenuStringW(gMainMenu, UINT(id), buffer, 128, MF_BYCOMMAND);
        return std::wstring(buffer);
    };
    EXPECT_EQ(text(kSkatMenuOpenCardsFirst), L"&1. Player...\tCtrl+5");
    EXPECT_EQ(text(kSkatMenuOpenCardsFirst + 1), L"&2. Player...\tCtrl+6");

    SkatGame skat;
    ASSERT_TRUE(skat.Init(gPreferences, false));
    SkatGame* const oldGame = gSkatGame;
    const uint8_t oldKind = gTableKind;
    gSkatGame = &skat;
    gTableKind = uint8_t(kGameSkat);
    RenamePlayerMenuItems();
    gSkatGame = oldGame;
    gTableKind = oldKind;
    for (int seat : {1, 2}) {
        const std::string name = gPreferences->PlayerName(seat);
        EXPECT_EQ(text(kSkatMenuOpenCardsFirst + seat - 1),
                  std::wstring(name.begin(), name.end()) + L"...\tCtrl+" + std::to_wstring(seat + 4));
    }
}

// ---------------------------------------------------------------------------
// Quitting around the message-pumping waits.

std::function<void()> gHelperWork;

LRESULT CALLBACK HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP && gHelperWork)
        gHelperWork();
    return DefWindowProcW(window, message, wParam, lParam);
}

void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); }

class QuitTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WNDCLASSW helperClass{};
        helperClass.lpfnWndProc = HelperProc;
        helperClass.hInstance = gModuleInstance;
        helperClass.lpszClassName = L"QuitTestHelper";
        RegisterClassW(&helperClass);
        helper = CreateWindowW(L"QuitTestHelper", L"", 0, 0, 0, 10, 10, nullptr, nullptr,
                               gModuleInstance, nullptr);
        safety = SetTimer(nullptr, 0, 20000, GiveUp);  // no test may hang the run
    }
    void TearDown() override {
        KillTimer(nullptr, safety);
        DestroyWindow(helper);
        gHelperWork = nullptr;
        MainWindowTest::TearDown();
    }

    // Runs the work in a handler, from the main loop, as a click would.
    int RunInHandler(std::function<void()> work) {
        gHelperWork = std::move(work);
        PostMessageW(helper, WM_APP, 0, 0);
        return RunMessageLoop();
    }

    HWND helper = nullptr;
    UINT_PTR safety = 0;
};

TEST_F(QuitTest, QuitDuringAWaitIsRefusedAndWorksAfterIt) {
    bool aliveAfterWait = false;
    const int exitCode = RunInHandler([&] {
        PostMessageW(window, WM_COMMAND, kCmdQuit, 0);  // handled inside the wait
        WaitTicks(45);
        aliveAfterWait = IsWindow(window) != 0;
        PostMessageW(window, WM_COMMAND, kCmdQuit, 0);
    });
    EXPECT_TRUE(aliveAfterWait);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(exitCode, 0);
}

TEST_F(QuitTest, AQuitTheProgramAsksForDuringAWaitIsCarriedOutWhenTheWaitEnds) {
    bool aliveAfterWait = false;
    bool stillRequested = false;
    const int exitCode = RunInHandler([&] {
        RequestQuit();
        WaitTicks(45);  // timer messages keep coming; none of them may quit
        aliveAfterWait = IsWindow(window) != 0;
        stillRequested = QuitRequested();
    });
    EXPECT_TRUE(aliveAfterWait);
    EXPECT_TRUE(stillRequested);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(gQuitting, 1);
}

TEST_F(QuitTest, AQuitMessageInsideAWaitEndsItAndReachesTheMainLoop) {
    ULONGLONG waited = 0;
    const int exitCode = RunInHandler([&] {
        PostQuitMessage(5);
        const ULONGLONG start = GetTickCount64();
        WaitTicks(300);  // five seconds, unless the quit ends it
        waited = GetTickCount64() - start;
    });
    EXPECT_EQ(exitCode, 5);
    EXPECT_LT(waited, 2000u);
    EXPECT_TRUE(IsWindow(window));
}

// ---------------------------------------------------------------------------
// The clipboard-viewer chain passes through the main window.

std::vector<UINT> gViewerMessages;

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWCLIPBOARD || message == WM_CHANGECBCHAIN)
        gViewerMessages.push_back(message);
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(ClipboardChain, IsForwardedAndLeftWhole) {
    WNDCLASSW viewerClass{};
    viewerClass.lpfnWndProc = ViewerProc;
    viewerClass.hInstance = GetModuleHandleW(nullptr);
    viewerClass.lpszClassName = L"ClipboardViewerTest";
    RegisterClassW(&viewerClass);
    HWND viewer = CreateWindowW(L"ClipboardViewerTest", L"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                viewerClass.hInstance, nullptr);
    HWND viewerNext = SetClipboardViewer(viewer);
    gModuleInstance = GetModuleHandleW(nullptr);
    RegisterMainWindowClass(gModuleInstance);
    HWND main = CreateMainWindow(gModuleInstance, L"Clipboard test");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(GetClipboardViewer(), main);
    gViewerMessages.clear();
    SendMessageW(main, WM_DRAWCLIPBOARD, 0, 0);  // the main window's procedure alone, as the system sends it
    EXPECT_EQ(gViewerMessages, std::vector<UINT>{WM_DRAWCLIPBOARD});
    DestroyWindow(main);
    EXPECT_EQ(GetClipboardViewer(), viewer);  // the main window left the chain
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    gMainWindow = nullptr;
    ChangeClipboardChain(viewer, viewerNext);
    DestroyWindow(viewer);
}

// ---------------------------------------------------------------------------
// The desktop shortcut and the film copy.

TEST(Shortcut, IsWrittenAsTheProgramNameWithLnkAndStartsTheProgram) {
    const std::string folder = MakeProgramFolder(TestProgramFolder(), "quarnel-link");
    const std::string target = folder + "Quarnel.exe";
    const ShortcutRequest request{target.c_str(), "", "", folder.c_str(), "", 0, 0, 0};
    ASSERT_EQ(CreateShortcut(folder + "\\\\", &request), 1);
    const std::string link = folder + "Quarnel.exe.lnk";
    ASSERT_TRUE(FileExists(link));

    CoInitialize(nullptr);
    IShellLinkA* shellLink = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IShellLinkA, reinterpret_cast<void**>(&shellLink))));
    IPersistFile* file = nullptr;
    shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    std::wstring wide(link.begin(), link.end());
    ASSERT_TRUE(SUCCEEDED(file->Load(wide.c_str(), STGM_READ)));
    char path[MAX_PATH] = {};
    shellLink->GetPath(path, MAX_PATH, nullptr, 0);
    char working[MAX_PATH] = {};
    shellLink->GetWorkingDirectory(working, MAX_PATH);
    EXPECT_EQ(_stricmp(path, target.c_str()), 0) << path;
    EXPECT_TRUE(SameFolder(working, folder)) << working;
    file->Release();
    shellLink->Release();
    CoUninitialize();
    EXPECT_EQ(CreateShortcut(folder, nullptr), -1);

    std::string desktop;
    ASSERT_TRUE(GetDesktopFolder(&desktop));
    EXPECT_TRUE(FileExists(desktop)) << desktop;
    RemoveFolder(folder);
}

TEST(FilmCopy, CopiesAListAndLeavesWriteProtectedCopiesAlone) {
    const std::string source = MakeProgramFolder(TestProgramFolder(), "quarnel-medium") + "film\\";
    const std::string destination = MakeProgramFolder(TestProgramFolder(), "quarnel-disk") + "film\\";
    CreateDirectoryA(source.c_str(), nullptr);
    CreateDirectoryA(destination.c_str(), nullptr);
    const std::vector<std::string> names = {"R1:MiHerrR1.sor", "R1:Kop3PeR1.sor", "Vorraum:G792:Reden.sor"};
    for (const std::string& folder : {source + "Beide\\", source + "Beide\\G792\\",
                                      source + "Beide\\G792\\R1\\", source + "Beide\\G792\\Vorraum\\",
                                      source + "Beide\\G792\\Vorraum\\G792\\"})
        CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* file : {"R1\\MiHerrR1.sor", "R1\\Kop3PeR1.sor", "Vorraum\\G792\\Reden.sor"})
        WriteWholeFile(source + "Beide\\G792\\" + file, {1, 2, 3});
    // Something there that cannot be overwritten (the system denies access to
    // it, as to a write-protected copy from an earlier install) stays as it is.
    const std::string kept = destination + "Beide\\G792\\R1\\Kop3PeR1.sor";
    CreateDirectoryA((destination + "Beide\\").c_str(), nullptr);
    CreateDirectoryA((destination + "Beide\\G792\\").c_str(), nullptr);
    CreateDirectoryA((destination + "Beide\\G792\\R1\\").c_str(), nullptr);
    CreateDirectoryA(kept.c_str(), nullptr);

    ScopedRecordingAlerts alerts;
    int skipped = 0;
    EXPECT_TRUE(CopyMovieList(source, destination, "Beide", "G792", names, &skipped));
    EXPECT_EQ(skipped, 1);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(destination + "Beide\\G792\\R1\\MiHerrR1.sor", &bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(ReadWholeFile(destination + "Beide\\G792\\Vorraum\\G792\\Reden.sor", &bytes));
    EXPECT_EQ(GetFileAttributesA(kept.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(alerts.sink.alerts.empty());

    // A file missing on the medium stops the copy with the system's message.
    EXPECT_FALSE(CopyMovieList(source, destination, "Beide", "G636", names, &skipped));
    EXPECT_EQ(alerts.sink.alerts.size(), 1u);
    RemoveFolder(source.substr(0, source.size() - 5));
    RemoveFolder(destination.substr(0, destination.size() - 5));
}

}  // namespace

// ---------------------------------------------------------------------------
// The table window inside this test program: the real view over the real
// game objects, the card sets and the room pictures of the build.

class TableWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        gDataFolder = folder;
        gStoryMode = 0;
        PreferencesImage& d = gPreferences->data;
        d.screenMode = kScreen640x480;
        d.fullSizeCards = 0;
        d.speed = 0;
        d.animationsOn = 0;
        d.soundOn = 0;
        static bool made = false;
        if (!made) {
            CreateMediaObjects(gPreferences, -1);
            CreateGameObjects();
            CreateGameServer();
            made = true;
        }
        gPreferences->ReloadCardPictures();
        StartNewGame(true, true);
        table = gWindowHandles[kTableSlot];
        ASSERT_NE(table, nullptr);
        ASSERT_NE(CurrentDokoTableView(), nullptr);
    }
    void TearDown() override {
        gWaitDepth = 0;
        alerts.sink.answers = {kAlertNo};  // closing a changed game: do not save
        CloseAllWindows(true);
        MainWindowTest::TearDown();
    }

    // New Deal, Pass and Continue until the deal goes into card play.
    bool DealIntoPlay() {
        WinDokoTableView& view = *CurrentDokoTableView();
        for (int deal = 0; deal < 12 && view.Phase() != kPhasePlay; ++deal) {
            view.SetPhase(kPhaseDealt, false);
            view.OnCommand(kItemPass);
            if (view.Phase() == kPhaseDealt)
                view.OnCommand(kItemContinue);
        }
        return view.Phase() == kPhasePlay;
    }

    HWND table = nullptr;
};

TEST_F(TableWindowTest, AScreenSizeChangeLaysTheTableOutAgainWithoutARestart) {
    // Each size fits the screen it is named after, frame, title and menu bar included.
    auto expectOnItsScreen = [&](int height) {
        RECT w{};
        GetWindowRect(window, &w);
        EXPECT_LE(w.bottom - w.top, height);
    };
    RECT client{};
    GetClientRect(table, &client);
    EXPECT_EQ(client.right, 636);
    EXPECT_LE(client.bottom, 437);
    expectOnItsScreen(480);
    WinDokoTableView& view = *CurrentDokoTableView();
    gPreferences->data.screenMode = kScreen1024x768;
    ApplySettingsChange(true, false, false, false);
    EXPECT_EQ(CurrentDokoTableView(), &view) << "the same table, not a new one";
    GetClientRect(table, &client);
    EXPECT_EQ(client.right, 1016);
    EXPECT_LE(client.bottom, 725);
    expectOnItsScreen(768);
    RECT main{};
    GetClientRect(window, &main);
    EXPECT_GE(main.right, client.right);
    EXPECT_GE(main.bottom, client.bottom);
    EXPECT_EQ(view.HandPlace(0).top, client.bottom - 1 - 2 * 94) << "the hand lies on the large screen's card tops";
    EXPECT_EQ(view.HandPlace(0).left, 129);
}

TEST_F(TableWindowTest, ASaveDuringAWaitIsCarriedOutByTheNextTick) {
    ASSERT_TRUE(DealIntoPlay());
    seams.dialogAnswer = folder + "waiting.dat";
    ASSERT_TRUE(ChooseSaveTarget(window));
    gWaitDepth = 1;
    EXPECT_FALSE(SaveGame());
    EXPECT_EQ(gSaveDeferred, 1);
    TimerTick(0);  // a tick inside the wait saves nothing yet
    EXPECT_FALSE(FileExists(seams.dialogAnswer));
    gWaitDepth = 0;
    TimerTick(0);
    EXPECT_TRUE(FileExists(seams.dialogAnswer));
    EXPECT_EQ(gSaveDeferred, 0);
    EXPECT_EQ(gGameModified, 0);
}

// The organizer's timer saves the game when the interval has passed, into
// the file a save dialog named and never with a dialog of its own.
TEST_F(TableWindowTest, TheTimerSavesOnlyIntoTheGamesOwnFile) {
    ASSERT_TRUE(DealIntoPlay());
    FakeClock clock;
    clock.now = CurrentClock().Milliseconds();
    ScopedClock useClock(clock);
    gPreferences->data.pubSwitch = 1;      // automatic saving
    gPreferences->data.autosaveMinutes = 1;
    struct Restore {
        ~Restore() { gPreferences->data.pubSwitch = 0; }
    } restore;

    // A game without a file: nothing is saved and no dialog asks for a name.
    clock.now += 3 * 60 * 1000;
    TimerTick(0);
    EXPECT_TRUE(seams.dialogs.empty());
    EXPECT_EQ(gGameModified, 1);

    const std::string path = folder + "autosave.dat";
    seams.dialogAnswer = path;
    ASSERT_TRUE(ChooseSaveTarget(window));
    ASSERT_FALSE(FileExists(path));
    clock.now += 30 * 1000;  // within the interval: nothing yet
    TimerTick(0);
    EXPECT_FALSE(FileExists(path));
    clock.now += 3 * 60 * 1000;
    TimerTick(0);
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(gGameModified, 0);
    EXPECT_EQ(seams.dialogs, std::vector<std::string>{"save"}) << "only the one that named the file";
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(TableWindowTest, CommandsThatChangeTheGameWaitUntilNoWaitRuns) {
    ASSERT_TRUE(DealIntoPlay());
    WinDokoTableView& view = *CurrentDokoTableView();
    const uint8_t* hand = gDokoGame->Deal().hands;
    const std::vector<uint8_t> before(hand, hand + 12);
    gWaitDepth = 1;
    for (int id : {kMenuGiveUp, kMenuNewDeal, kMenuOldGameAgain, kMenuSortFirst + 8, kMenuGoToReception, 1002}) {
        alerts.sink.alerts.clear();
        SendMessageW(window, WM_COMMAND, WPARAM(id), 0);  // the procedure alone, inside the wait it was told of
        ASSERT_EQ(alerts.sink.alerts.size(), 1u) << id;
        EXPECT_EQ(alerts.sink.alerts[0].text, "Please wait. It's not yet your turn.") << id;
    }
    gWaitDepth = 0;
    EXPECT_EQ(view.Phase(), kPhasePlay);
    EXPECT_EQ(std::vector<uint8_t>(hand, hand + 12), before);
    EXPECT_TRUE(seams.dialogs.empty()) << "no file was opened";
}

// A menu command as the menu or a key gives it: posted to the main window
// and taken from the queue by a message loop.
void PostAndDeliver(HWND window, int id) {
    PostMessageW(window, WM_COMMAND, WPARAM(id), 0);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

TEST_F(TableWindowTest, ACommandWhoseMenuItemIsGreyIsRefusedWhereverItComesFrom) {
    WinDokoTableView& view = *CurrentDokoTableView();
    struct Case {
        const char* what;
        int phase;
        int id;
    };
    // No Give up, announcement, solo sorting or open cards (a game for money) before the deal;
    // no New Deal at the reception.
    const Case cases[] = {
        {"Give up before the deal", kPhaseWaiting, kMenuGiveUp},
        {"Contra before the deal", kPhaseWaiting, kMenuContra},
        {"a solo's sorting before the deal", kPhaseWaiting, kMenuSortFirst},
        {"the first opponent's cards in a game for money", kPhaseWaiting, kMenuOpenCardsFirst},
        {"New Deal at the reception", kPhaseReception, kMenuNewDeal},
    };
    gPreferences->data.sessionKind = kSessionSingleTable;
    for (const Case& c : cases) {
        view.SetPhase(c.phase, false);
        ASSERT_EQ(view.Phase(), c.phase) << c.what;
        EXPECT_FALSE(CommandEnabled(c.id)) << c.what;
        const int beeps = alerts.sink.beeps;
        PostAndDeliver(window, c.id);
        EXPECT_EQ(alerts.sink.beeps, beeps + 1) << c.what;
        EXPECT_EQ(view.Phase(), c.phase) << c.what << ": nothing was dealt or ended";
        EXPECT_EQ(gWindowHandles[4], nullptr) << c.what << ": no open cards";
        EXPECT_TRUE(alerts.sink.alerts.empty()) << c.what;
        alerts.sink.alerts.clear();
    }
    // The same commands are carried out where the menu offers them.
    view.SetPhase(kPhaseWaiting, false);
    ASSERT_TRUE(CommandEnabled(kMenuNewDeal));
    PostAndDeliver(window, kMenuNewDeal);
    EXPECT_NE(view.Phase(), kPhaseWaiting);
}

TEST_F(TableWindowTest, TheOrganizersWindowsBeepAtATableWithoutALeague) {
    for (int id : {1408, 1409, 1410, 1411}) {
        EXPECT_TRUE(CommandEnabled(id)) << id;
        const int beeps = alerts.sink.beeps;
        PostAndDeliver(window, id);
        EXPECT_EQ(alerts.sink.beeps, beeps + 1) << id;
        EXPECT_TRUE(alerts.sink.alerts.empty()) << id;
    }
}

TEST_F(TableWindowTest, AfterTheCemeteryNewStartsTheStoryAgain) {
    gStoryMode = 1;
    ASSERT_TRUE(CloseAllWindows(true));
    StartNewGame(true, true);
    ASSERT_NE(CurrentDokoTableView(), nullptr);
    EXPECT_FALSE(CommandEnabled(kCmdNew)) << "the reception of a running story";
    // Broke: the cemetery leaves the reception with every button disabled.
    gPreferences->data.capitalUnits = 0;
    gPreferences->data.capitalTenths = 0;
    CurrentDokoTableView()->SetPhase(kPhaseLocked, false);
    UpdateMenuStates();
    EXPECT_TRUE(CommandEnabled(kCmdNew));
    EXPECT_EQ(GetMenuState(gMainMenu, kCmdNew, MF_BYCOMMAND) & MF_GRAYED, 0u);
    PostAndDeliver(window, kCmdNew);
    ASSERT_NE(CurrentDokoTableView(), nullptr);
    EXPECT_EQ(CurrentDokoTableView()->Phase(), kPhaseReception) << "a new story starts at the reception";
    EXPECT_GE(gPreferences->data.capitalUnits, 300);
    EXPECT_LT(gPreferences->data.capitalUnits, 500);
    EXPECT_FALSE(CommandEnabled(kCmdNew));
    EXPECT_TRUE(alerts.sink.alerts.empty());
    gStoryMode = 0;
}

TEST_F(TableWindowTest, WindowPlacesAreKeptAndAPlaceOffTheScreenComesBackOnIt) {
    // The table's own place is kept at the origin, so it is never moved.
    SaveWindowRect(table, kTableSlot);
    const Rect kept = gPreferences->data.windowRects[kTableSlot];
    RECT place{};
    GetWindowRect(table, &place);
    EXPECT_EQ(kept.left, 0);
    EXPECT_EQ(kept.top, 0);
    EXPECT_EQ(kept.right, place.right - place.left);
    EXPECT_EQ(kept.bottom, place.bottom - place.top);
    // A side window: saved, moved away, restored; saved off the screen, it comes back at (10, 40).
    HWND side = CreateWindowW(L"STATIC", L"side", WS_POPUP | WS_VISIBLE, 200, 150, 120, 90, nullptr, nullptr,
                              gModuleInstance, nullptr);
    ASSERT_NE(side, nullptr);
    SaveWindowRect(side, 1);
    MoveWindow(side, 5, 300, 120, 90, FALSE);
    RestoreWindowRect(side, 1);
    RECT r{};
    GetWindowRect(side, &r);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 150);
    gPreferences->data.windowRects[1] = Rect{2000, 150, 2120, 240};
    RestoreWindowRect(side, 1);
    GetWindowRect(side, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 40);
    gPreferences->data.windowRects[1] = Rect{};
    MoveWindow(side, 300, 300, 120, 90, FALSE);
    RestoreWindowRect(side, 1);
    GetWindowRect(side, &r);
    EXPECT_EQ(r.left, 300) << "nothing saved: the window stays";
    DestroyWindow(side);
}

// The league and tournament windows, which the Doppelkopf table does not
// open itself, on a league of nine whose first days were played and tallied:
// each opens once, shows the session, and is pictured beside the table at
// 1024 by 768.
TEST_F(TableWindowTest, TheLeagueWindowsShowATalliedLeagueOfNine) {
    PreferencesImage& d = gPreferences->data;
    d.screenMode = kScreen1024x768;
    ApplySettingsChange(true, false, false, false);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    gPreferences->SetPlayerName(0, "Ulla");
    d.sessionKind = kSessionLeague;
    d.leagueParticipants = 9;
    d.option1590 = 1;  // one game a pairing
    TournamentServer& server = *Tournament();
    server.StartSession();
    ASSERT_TRUE(server.LogOnUser());
    server.RefreshParticipants(true);
    gOrganizerRunning = 1;
    struct Restore {
        ~Restore() {
            gOrganizerRunning = 0;
            gPreferences->data.sessionKind = kSessionSingleTable;
            gPreferences->data.screenMode = kScreen640x480;
            if (TournamentServer* server = Tournament())
                server->EndSession();
        }
    } restore;
    // The user wins three pairings; the days that are over are tallied.
    for (int16_t pairing = 0; pairing < 3; ++pairing) {
        const std::vector<uint8_t> list =
            ScoreListOf({{int16_t(3 + pairing), -1, -1, int16_t(-1 - pairing)}});
        ASSERT_TRUE(BookUsersPairing(server, list));
    }
    ASSERT_GE(server.Block().gameDay, 4);
    ASSERT_EQ(server.Block().gameDays, 63);

    struct Window {
        void (*open)();
        int slot;
        const char* picture;
    };
    const Window windows[] = {{ShowGameDayWindow, 6, "organizer-game-day"},
                              {ShowLeagueTableWindow, 7, "organizer-league-table"},
                              {ShowTournamentWindow, 8, "organizer-tournament"}};
    for (const Window& w : windows) {
        w.open();
        HWND side = gWindowHandles[w.slot];
        ASSERT_NE(side, nullptr) << w.picture;
        ASSERT_NE(gWindowObjects[w.slot], nullptr) << w.picture;
        w.open();
        EXPECT_EQ(gWindowHandles[w.slot], side) << w.picture << ": once only";
        // Over the table, high enough for its rows.
        RECT r{};
        GetWindowRect(side, &r);
        MoveWindow(side, 40, 60, r.right - r.left, 380, TRUE);
        GetWindowRect(side, &r);
        if (w.slot == 6) {
            // The first day, chosen in the list as a player chooses it.
            SendDlgItemMessageW(side, 200, CB_SETCURSEL, 0, 0);
            PostMessageW(side, WM_COMMAND, MAKEWPARAM(200, CBN_SELCHANGE),
                         LPARAM(GetDlgItem(side, 200)));
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            auto* panel = dynamic_cast<GameDayPanel*>(gWindowObjects[6]);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->ShownDay(), 1);
            EXPECT_EQ(panel->Rows().rows.size(), 2u);
        }
        SetWindowPos(side, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        UpdateWindow(side);
        RECT area{};
        GetWindowRect(window, &area);
        UnionRect(&area, &area, &r);
        Sleep(300);
        EXPECT_TRUE(SaveScreenRect(area, ScreenshotFolder() + w.picture + ".bmp")) << w.picture;
    }
    // The day list: thirty days of the 63 and "...", the current day chosen.
    HWND days = GetDlgItem(gWindowHandles[6], 200);
    ASSERT_EQ(SendMessageW(days, CB_GETCOUNT, 0, 0), 31);
    wchar_t last[16] = {};
    SendMessageW(days, CB_GETLBTEXT, 30, LPARAM(last));
    EXPECT_EQ(std::wstring(last), L"...");
    EXPECT_EQ(SendMessageW(days, CB_GETCURSEL, 0, 0), 0);
    // Closing the table closes them with it.
    EXPECT_TRUE(CloseAllWindows(true));
    for (const Window& w : windows) EXPECT_EQ(gWindowHandles[w.slot], nullptr) << w.picture;
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// The organizer's part of a new game and of a settings change that restarts
// it: the first game after the table was closed starts with nobody logged on
// at the organizer, while a running league keeps the participants its
// pairings name; the organizer's step keeps its session options; a restart
// ends the running session before the next one is built.
TEST_F(TableWindowTest, ANewGameAndARestartTakeTheOrganizersSteps) {
    TournamentServer& server = *Tournament();
    PreferencesImage& d = gPreferences->data;
    gPreferences->SetPlayerName(0, "Ulla");
    d.leagueParticipants = 5;
    d.option1590 = 1;
    auto endSession = [&] {
        gOrganizerRunning = 1;
        server.EndServer();
        server.EndSession();
        gOrganizerRunning = 0;
    };
    struct Restore {
        std::function<void()> end;
        ~Restore() {
            end();
            gPreferences->data.sessionKind = kSessionSingleTable;
            gPreferences->data.serverSwitch = 0;
            if (TournamentServer* server = Tournament())
                server->ClearParticipants();
        }
    } restore{endSession};
    alerts.sink.answers = {kAlertNo, kAlertNo, kAlertNo};  // closing a changed game: do not save

    // A session that is over left the user logged on.
    endSession();
    ASSERT_TRUE(server.LogOnUser());
    ASSERT_EQ(server.Participants().live, 1);
    ASSERT_TRUE(CloseAllWindows(true));
    StartNewGame(true, true);
    EXPECT_EQ(server.Participants().live, 0);
    EXPECT_TRUE(server.Participants().entries.empty());

    // A running league keeps them.
    d.sessionKind = kSessionLeague;
    server.StartSession();
    ASSERT_TRUE(server.LogOnUser());
    server.RefreshParticipants(true);
    ASSERT_TRUE(server.SessionRunning());
    ASSERT_TRUE(CloseAllWindows(true));
    StartNewGame(true, true);
    EXPECT_EQ(server.Participants().live, 1);
    EXPECT_EQ(server.Participants().entries.size(), 5u);

    // The organizer's step of a server keeps the session options 0 and 3.
    server.StoreSessionOptions(7, 7);
    d.serverSwitch = 1;
    StartOrganizerStep(false, false);
    d.serverSwitch = 0;
    EXPECT_EQ(server.SessionOptions(), (std::pair<int32_t, int16_t>{0, 3}));

    // A restart ends the running league: a new plan, not yet started. (The
    // new game outside story mode made the preferences' session a single table.)
    d.sessionKind = kSessionLeague;
    gOrganizerRunning = 1;
    ApplySettingsChange(false, false, false, true);
    EXPECT_EQ(gOrganizerRunning, 1);
    EXPECT_EQ(server.Block().sessionStarted, 0);
    EXPECT_TRUE(server.Tables().empty());
    EXPECT_TRUE(server.RemoteParticipants().empty());
    EXPECT_EQ(server.Pairings().size(), 5u);
    for (const Pairing& p : server.Pairings()) {
        EXPECT_FALSE(p.Played());
    }
    // Nothing was asked but whether to save the game that was closed.
    for (const AlertRequest& a : alerts.sink.alerts) {
        EXPECT_EQ(a.kind, AlertKind::Question) << a.text;
    }
}

// A game of the player's own opened at a league's table is played there: the
// organizer no longer runs the table once the file holds no running session.
TEST_F(TableWindowTest, AGameOfItsOwnOpenedAtALeaguesTableIsNoLongerTheOrganizers) {
    WinDokoTableView& view = *CurrentDokoTableView();
    view.SetPhase(kPhaseDealt, false);
    const std::string path = folder + "own.dat";
    seams.dialogAnswer = path;
    ASSERT_TRUE(ChooseSaveTarget(window));
    ASSERT_TRUE(SaveGame());
    PreferencesImage& d = gPreferences->data;
    d.sessionKind = kSessionLeague;
    d.leagueParticipants = 5;
    d.option1590 = 1;
    TournamentServer& server = *Tournament();
    struct Restore {
        ~Restore() {
            gOrganizerRunning = 1;
            if (TournamentServer* server = Tournament()) {
                server->EndServer();
                server->EndSession();
                server->ClearParticipants();
            }
            gOrganizerRunning = 0;
            gPreferences->data.sessionKind = kSessionSingleTable;
        }
    } restore;
    gOrganizerRunning = 1;
    server.EndServer();
    server.ClearParticipants();
    server.StartSession();
    ASSERT_TRUE(server.LogOnUser());
    server.AttachClient(&view);
    server.RefreshParticipants(true);
    ASSERT_TRUE(view.RunByOrganizer()) << "the league's table";

    ASSERT_TRUE(LoadGameFile(path.c_str()));
    EXPECT_EQ(gOrganizerRunning, 0);
    EXPECT_FALSE(view.RunByOrganizer());
    EXPECT_FALSE(gDokoGame->IsPlayBlocked(0)) << "the player plays the opened game";
    EXPECT_EQ(view.Phase(), kPhaseDealt);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// ---------------------------------------------------------------------------
// Room for the largest table: only the system's taskbar is ever hidden.

TEST(TableRoom, OnlyTheTaskbarIsHiddenAndItIsShownAgain) {
    WNDCLASSW bar{};
    bar.lpfnWndProc = DefWindowProcW;
    bar.hInstance = GetModuleHandleW(nullptr);
    bar.lpszClassName = L"Shell_TrayWnd";
    RegisterClassW(&bar);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    HWND taskbar = CreateWindowW(L"Shell_TrayWnd", L"", WS_POPUP | WS_VISIBLE, 0, 700, width, 30, nullptr,
                                 nullptr, bar.hInstance, nullptr);
    HWND other = CreateWindowW(L"STATIC", L"a program's own window", WS_POPUP | WS_VISIBLE, 0, 0, width, 300,
                               nullptr, nullptr, bar.hInstance, nullptr);
    const HWND before = gTopWindowAtStart;

    gTopWindowAtStart = other;  // another program's full-width window stays as it is
    MakeRoomForTable(true);
    EXPECT_TRUE(IsWindowVisible(other));
    EXPECT_EQ(gTaskbarHidden, 0);

    gTopWindowAtStart = taskbar;
    MakeRoomForTable(true);
    EXPECT_FALSE(IsWindowVisible(taskbar));
    EXPECT_EQ(gTaskbarHidden, 1);
    RestoreTaskbar();  // as at every end of the program
    EXPECT_TRUE(IsWindowVisible(taskbar));
    EXPECT_EQ(gTaskbarHidden, 0);

    gTopWindowAtStart = before;
    DestroyWindow(other);
    DestroyWindow(taskbar);
}
