// The real Quarnel.exe, started in a fresh program folder and driven from
// outside as a user's input reaches it.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "toolbox/testing/driver_win.h"
#include "testing/program_tests_win.h"

namespace {

constexpr DWORD kStartTimeout = 30000;
constexpr DWORD kExitTimeout = 30000;
constexpr std::size_t kProfileSize = 5556;
constexpr const char* kRegistryKey = "SOFTWARE\\Velmor\\Quarnel";

int16_t WordAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
    int16_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

void SetDataFolderInRegistry(const std::string& folder) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRegistryKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "pfad", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   DWORD(folder.size() + 1));
    RegCloseKey(key);
}

std::string DataFolderInRegistry() {
    char value[MAX_PATH] = {};
    DWORD size = sizeof value - 1;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    RegQueryValueExA(key, "pfad", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return value;
}

void ForgetDataFolderInRegistry() {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kRegistryKey);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmor");
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetDataFolderInRegistry();
        folder = MakeProgramFolder(TestProgramFolder(), "quarnel-program");
        profile = folder + "quarnel.prf";
    }
    void TearDown() override {
        game.Kill();
        ForgetDataFolderInRegistry();
        RemoveFolder(folder);
    }

    // Starts with a fresh profile: the greeting is closed.
    HWND StartAndWait() {
        EXPECT_TRUE(game.Start(folder));
        HWND window = game.WaitForMainWindow(kStartTimeout);
        CloseGreeting(game);
        return window;
    }

    void CloseAndExpectCleanEnd(HWND window) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        DWORD exitCode = 0;
        ASSERT_TRUE(game.WaitForExit(kExitTimeout, &exitCode));
        EXPECT_EQ(exitCode, 1u);
    }

    std::string folder;
    std::string profile;
    GameProcess game;
};

TEST_F(ProgramTest, StartsWithAnEmptyDataFolderAndWritesItsProfileOnExit) {
    HWND window = StartAndWait();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowClassName(window), "DokoClass");
    EXPECT_EQ(WindowTitle(window), "Velmor`s Doppelkopf 3.3");
    EXPECT_NE(GetMenu(window), nullptr);
    // The table window fills the main window's client area, once the start-up has sized them.
    ASSERT_TRUE(WaitUntil(10000, [&] { return TableWindowOf(window) != nullptr; }));
    RECT client{}, table{};
    EXPECT_TRUE(WaitUntil(10000, [&] {
        GetClientRect(window, &client);
        GetClientRect(TableWindowOf(window), &table);
        return client.right == table.right && client.bottom == table.bottom && table.right == 1016;
    })) << client.right << " x " << client.bottom << " holds " << table.right << " x " << table.bottom;

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(profile, &bytes)) << "created at start";
    EXPECT_TRUE(bytes.empty());

    Sleep(1000);  // let it paint before the picture is taken
    EXPECT_TRUE(SaveWindowScreenshot(window, ScreenshotFolder() + "main-window.bmp"));

    CloseAndExpectCleanEnd(window);
    ASSERT_TRUE(ReadWholeFile(profile, &bytes));
    ASSERT_EQ(bytes.size(), kProfileSize);
    EXPECT_EQ(WordAt(bytes, 0), 107);                       // the image's tag
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[4]), "Player");
    EXPECT_EQ(WordAt(bytes, 1828), 2);                      // story mode after a first start
    EXPECT_FALSE(FileExists(profile + ".tmp"));
}

TEST_F(ProgramTest, ASecondStartEndsAtOnceWithoutAWindow) {
    HWND window = StartAndWait();
    ASSERT_NE(window, nullptr);
    GameProcess second;
    ASSERT_TRUE(second.Start(folder));
    DWORD exitCode = 0;
    ASSERT_TRUE(second.WaitForExit(15000, &exitCode));
    EXPECT_EQ(exitCode, 1u);
    EXPECT_TRUE(game.Running());
    EXPECT_EQ(WindowsOfProcess(game.ProcessId(), L"#32770", false).size(), 0u);
    CloseAndExpectCleanEnd(window);
}

TEST_F(ProgramTest, ADamagedProfileIsKeptAndTheGameStartsWithDefaults) {
    const std::vector<uint8_t> damaged(100, 0x5A);
    ASSERT_TRUE(WriteWholeFile(profile, damaged));
    ASSERT_TRUE(game.Start(folder));
    HWND box = game.WaitForDialog(kStartTimeout);
    ASSERT_NE(box, nullptr);
    const std::string text = DialogText(box);
    EXPECT_NE(text.find("is damaged"), std::string::npos) << text;
    EXPECT_NE(text.find("quarnel.prf.bad"), std::string::npos) << text;
    PressDialogButton(box, IDOK);

    HWND window = game.WaitForMainWindow(kStartTimeout);
    ASSERT_NE(window, nullptr);
    CloseGreeting(game);
    std::vector<uint8_t> kept;
    ASSERT_TRUE(ReadWholeFile(profile + ".bad", &kept));
    EXPECT_EQ(kept, damaged);
    CloseAndExpectCleanEnd(window);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(profile, &bytes));
    EXPECT_EQ(bytes.size(), kProfileSize);
}

TEST_F(ProgramTest, AProfileItCannotReadEndsTheStartWithoutTouchingIt) {
    // A folder where the profile should be: it cannot be opened as a file at all.
    ASSERT_TRUE(CreateDirectoryA(profile.c_str(), nullptr));
    ASSERT_TRUE(game.Start(folder));
    std::vector<std::string> texts;
    DWORD exitCode = 0;
    while (!game.WaitForExit(0, &exitCode)) {
        HWND box = game.WaitForDialog(5000);
        if (box == nullptr)
            continue;
        texts.push_back(DialogText(box));
        PressDialogButton(box, IDOK);
        Sleep(300);
    }
    EXPECT_EQ(exitCode, 0u);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Error while reading the settings file (*.prf).");
    EXPECT_EQ(texts[1], "Doppelkopf: InitializeApp failure!");
    EXPECT_EQ(GetFileAttributesA(profile.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(ProgramTest, AMissingLibraryEndsTheStartWithoutTouchingTheProfile) {
    // A profile of a player who has played before.
    HWND window = StartAndWait();
    ASSERT_NE(window, nullptr);
    CloseAndExpectCleanEnd(window);
    std::vector<uint8_t> before;
    ASSERT_TRUE(ReadWholeFile(profile, &before));
    ASSERT_EQ(before.size(), kProfileSize);

    const std::vector<std::vector<const char*>> missing = {
        {"tarnis.dll", "deutsch.dll"},  // no card set at all
        {"Roompix4.dll"},               // no room pictures
    };
    for (const auto& libraries : missing) {
        SCOPED_TRACE(libraries[0]);
        std::vector<std::string> moved;
        for (const char* library : libraries) {
            const std::string path = folder + library;
            ASSERT_TRUE(MoveFileA(path.c_str(), (path + ".away").c_str()));
            moved.push_back(path);
        }
        ASSERT_TRUE(game.Start(folder));
        std::vector<std::string> texts;
        DWORD exitCode = 0;
        while (!game.WaitForExit(0, &exitCode)) {
            if (HWND box = game.WaitForDialog(5000)) {
                texts.push_back(DialogText(box));
                PressDialogButton(box, IDOK);
                Sleep(300);
            }
        }
        EXPECT_EQ(exitCode, 0u);
        ASSERT_GE(texts.size(), 2u);  // the library's stop alert, then the failed start
        EXPECT_EQ(texts.back(), "Doppelkopf: InitializeApp failure!");
        std::vector<uint8_t> after;
        ASSERT_TRUE(ReadWholeFile(profile, &after));
        EXPECT_EQ(after, before);
        EXPECT_FALSE(FileExists(profile + ".tmp"));
        for (const std::string& path : moved)
            ASSERT_TRUE(MoveFileA((path + ".away").c_str(), path.c_str()));
    }
}

TEST_F(ProgramTest, KeysReachTheirCommandsThroughTheAcceleratorTable) {
    HWND window = StartAndWait();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PressKey(window, VK_ESCAPE));  // Panic
    ASSERT_TRUE(WaitUntil(10000, [&] { return IsIconic(window) != 0; }));
    ShowWindow(window, SW_RESTORE);
    TypeKey(window, 'Q', true);  // Quit
    DWORD exitCode = 0;
    ASSERT_TRUE(game.WaitForExit(kExitTimeout, &exitCode));
    EXPECT_EQ(exitCode, 1u);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(profile, &bytes));
    EXPECT_EQ(bytes.size(), kProfileSize);
}

TEST_F(ProgramTest, MenuCommandsAreServedAndTheProgramRunsOn) {
    HWND window = StartAndWait();
    ASSERT_NE(window, nullptr);
    // Commands whose work is in the program itself or in parts still to come, or
    // that have nothing to do while no game is dealt (the table tests deal).
    // The preference and information dialogs: dialog_program_test_win.cpp; the
    // side windows and their dialogs: windows/side_windows_program_test_win.cpp.
    const int quiet[] = {3,    713,  802,  1001, 1006, 1007, 1201, 1202, 1203, 1205, 1206, 1207,
                         1208, 1209, 1301, 1302, 1303, 1304, 1305, 1306, 1308, 1309,
                         1408, 1409, 1410, 1411, 1601, 1612, 1624};
    for (int id : quiet) {
        PostMessageW(window, WM_COMMAND, WPARAM(id), 0);
        ASSERT_TRUE(Settled(window)) << id;
        ASSERT_TRUE(game.Running()) << id;
        EXPECT_TRUE(WindowsOfProcess(game.ProcessId(), L"#32770", true).empty()) << id;
    }
    // Commands that ask first, tell something, or show the system's file
    // dialogs: each box is answered, and nothing else follows it. Save and Save
    // as ask where to save the table's game; once Close All (1003) has closed
    // the table, they say there is no game to save and ask for no file.
    struct Asked {
        int id;
        const char* text;  // of the message box; null for a file dialog
        int button;
    };
    const Asked asked[] = {
        {1210, nullptr, IDCANCEL},  // the restaurant: nothing ordered
        {1110, "Should I copy your film folder to your hard disk ?", IDCANCEL},
        {1111, "Soll eine Verkn\374pfungsdatei von diesem Spiel auf dem Schreibtisch angelegt werden?", IDCANCEL},
        {1002, nullptr, IDCANCEL},
        {1004, nullptr, IDCANCEL},  // the first save asks where
        {1005, nullptr, IDCANCEL},
        {1003, nullptr, 0},         // Close All: the table closes without a question
        {1004, "There is no game to save.", IDOK},
        {1005, "There is no game to save.", IDOK},
    };
    // The program folder holds no movies: the reception's idle movies, when
    // their time comes, are reported missing, and those notes are answered.
    auto isMovieNote = [](HWND box) {
        return DialogText(box).find(" is missing or damaged; the game goes on without it.") != std::string::npos;
    };
    auto otherBoxes = [&] {
        std::vector<HWND> others;
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true)) {
            if (isMovieNote(box))
                PressDialogButton(box, IDOK);
            else
                others.push_back(box);
        }
        return others;
    };
    for (const Asked& a : asked) {
        if (a.button == 0) {
            PostMessageW(window, WM_COMMAND, WPARAM(a.id), 0);
            ASSERT_TRUE(WaitUntil(10000, [&] { return TableWindowOf(window) == nullptr; })) << a.id;
            continue;
        }
        PostMessageW(window, WM_COMMAND, WPARAM(a.id), 0);
        HWND box = nullptr;
        WaitUntil(15000, [&] {
            const std::vector<HWND> others = otherBoxes();
            box = others.empty() ? nullptr : others.front();
            return box != nullptr;
        });
        ASSERT_NE(box, nullptr) << a.id;
        if (a.text != nullptr) {
            EXPECT_EQ(DialogText(box), a.text) << a.id;
        }
        if (a.id == 1005 && a.text != nullptr) {
            EXPECT_TRUE(SaveWindowScreenshot(box, ScreenshotFolder() + "no-game-to-save.bmp"));
        }
        PressDialogButton(box, a.button);
        ASSERT_TRUE(WaitUntil(10000, [&] { return otherBoxes().empty(); })) << a.id;
        ASSERT_TRUE(Settled(window)) << a.id;
        EXPECT_TRUE(otherBoxes().empty()) << a.id;
    }
    // Nothing was written beside the program.
    EXPECT_FALSE(FileExists(folder + "Quarnel.dat"));
    EXPECT_TRUE(game.Running());
    CloseAndExpectCleanEnd(window);
}

TEST_F(ProgramTest, TheRegistryNamesTheDataFolder) {
    const std::string other = MakeProgramFolder(TestProgramFolder(), "quarnel-data");
    DeleteFileA((other + "Quarnel.exe").c_str());
    const std::string otherFolder = other.substr(0, other.size() - 1);  // stored without the backslash

    // Kept: the question is answered with Cancel, and the profile lives in the other folder.
    SetDataFolderInRegistry(otherFolder);
    ASSERT_TRUE(game.Start(folder));
    HWND box = game.WaitForDialog(kStartTimeout);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(DialogText(box), "The installation path doesn't point to the folder containing the "
                               "program.  Should I change it?");
    PressDialogButton(box, IDCANCEL);
    HWND window = game.WaitForMainWindow(kStartTimeout);
    ASSERT_NE(window, nullptr);
    CloseGreeting(game);
    CloseAndExpectCleanEnd(window);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(other + "quarnel.prf", &bytes));
    EXPECT_EQ(bytes.size(), kProfileSize);
    EXPECT_FALSE(FileExists(profile));
    EXPECT_EQ(DataFolderInRegistry(), otherFolder);

    // Changed: OK points the registry back at the program folder.
    GameProcess again;
    ASSERT_TRUE(again.Start(folder));
    box = again.WaitForDialog(kStartTimeout);
    ASSERT_NE(box, nullptr);
    PressDialogButton(box, IDOK);
    window = again.WaitForMainWindow(kStartTimeout);
    ASSERT_NE(window, nullptr);
    CloseGreeting(again);
    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 0;
    ASSERT_TRUE(again.WaitForExit(kExitTimeout, &exitCode));
    EXPECT_TRUE(FileExists(profile));
    EXPECT_TRUE(_stricmp(DataFolderInRegistry().c_str(), folder.substr(0, folder.size() - 1).c_str()) == 0)
        << DataFolderInRegistry();
    RemoveFolder(other);
}

}  // namespace
