// The sound player through the system's wave audio device, and the movie
// layer drawing and clipping real movies of this build in a window of our own,
// under Wine.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/library_access_win.h"
#include "media/movie_player.h"
#include "media/sound_player.h"
#include "program/folders.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "toolbox/testing/driver_win.h"
#include "toolbox/edition.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_alert_sink.h"
#include "toolbox/ticks.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/drawing_win.h"

namespace {

constexpr COLORREF kBackground = RGB(255, 0, 255);
constexpr int kPlayWidth = 792;   // the play area on the 800 x 600 screen
constexpr int kPlayHeight = 366;

HBITMAP gRoomPicture = nullptr;   // drawn behind the movies when set
std::vector<std::pair<WPARAM, LPARAM>> gNotices;

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (gRoomPicture != nullptr) {
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, gRoomPicture);
            BitBlt(dc, 0, 0, kPlayWidth, kPlayHeight, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
        } else {
            HBRUSH brush = CreateSolidBrush(kBackground);
            FillRect(dc, &paint.rcPaint, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case MM_MCINOTIFY:
        gNotices.emplace_back(wParam, lParam);
        HandleSoundNotification(uint32_t(wParam), uint32_t(lParam));
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// A window of the play area's size, in front, standing in for the table window:
// like the table, without frame or caption, so its window and client terms agree.
class TestWindow {
public:
    TestWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = TestWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuarnelMediaTest";
        RegisterClassW(&windowClass);
        window = CreateWindowW(L"QuarnelMediaTest", L"Movies", WS_POPUP, 20, 20, kPlayWidth, kPlayHeight,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        InitDrawingLayer(window);
        // Messages keep coming while the game waits, as the program's timer sees to.
        SetTimer(window, 1, 50, nullptr);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        SetActiveWindow(window);
        UpdateWindow(window);
        previousMain_ = gMainWindow;
        gMainWindow = window;
    }
    ~TestWindow() {
        gMainWindow = previousMain_;
        KillTimer(window, 1);
        ShutDownDrawingLayer();
        DestroyWindow(window);
    }
    // Lets messages, and with them the movies' frames, flow for a while.
    void Pump(DWORD milliseconds) const {
        const ULONGLONG end = GetTickCount64() + milliseconds;
        while (GetTickCount64() < end) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            IdleMovies();
            Sleep(10);
        }
    }
    // Pumps until every movie has ended; a loaded machine may take longer
    // than the movies' own play time, so this waits on the player, not a clock.
    bool PumpUntilTheMoviesEnd(const MoviePlayer& player, DWORD timeoutMs = 15000) const {
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        while (player.CountMovies() != 0) {
            if (GetTickCount64() > end)
                return false;
            Pump(50);
        }
        return true;
    }
    COLORREF Pixel(int x, int y) const {
        HDC dc = GetDC(window);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return colour;
    }

    HWND window = nullptr;

private:
    HWND previousMain_ = nullptr;
};

// The table as the movie player sees it: the places of the 800 x 600 layout.
class WindowStage final : public MovieStage {
public:
    explicit WindowStage(HWND window) : window_(window) {}
    void* Window() override { return window_; }
    int GameNumber() override { return 1; }
    int RoomCode() override { return 0; }
    int PubGame() override { return 1; }
    Rect LayoutRect(int element) override {
        static const POINT kPlaces[] = {
            {13, 41},  {312, 12}, {319, 32},  {241, 214}, {14, 12},  {242, 11},  {242, 12}, {242, 273},
            {14, 39},  {242, 34}, {345, 293}, {16, 40},   {291, 12}, {452, 32},  {19, 42},  {343, 12},
            {679, 36}, {17, 39},  {343, 12},  {678, 37},  {18, 154}, {307, 90},  {469, 144}};
        const POINT p = kPlaces[element - 9];
        return {p.x, p.y, -1, -1};
    }
    void SetPhaseValue(int) override {}
    void Paint(const Rect& area) override {
        const RECT r{area.left, area.top, area.right, area.bottom};
        InvalidateRect(window_, &r, FALSE);
        UpdateWindow(window_);
    }
    bool HasReception() override { return false; }
    void DrawAnimationFrame() override {}
    void ResetAnteroomMovies() override {}

private:
    HWND window_;
};

class MediaUnderWine : public ::testing::Test {
protected:
    void SetUp() override {
        gEnglishLanguage = 1;
        gTableKind = 1;
        gDataFolder = TestProgramFolder();
        gProgramFolder = TestProgramFolder();
        preferences.SetDefaults();
        preferences.data.soundOn = 1;
        preferences.data.animationsOn = 1;
        preferences.data.screenMode = 0;
        gPreferences = &preferences;
        gNotices.clear();
    }
    void TearDown() override {
        gSoundPlayer = nullptr;
        gMoviePlayer = nullptr;
        gPreferences = nullptr;
    }
    // The sound player of this build's Sounds2.dll over the system's device.
    SoundPlayer& Sound(SoundDevice& device) {
        sound = std::make_unique<SoundPlayer>(libraries, device);
        sound->InitPlayer(&preferences, {"", TestProgramFolder(), ""});
        gSoundPlayer = sound.get();
        return *sound;
    }
    Preferences preferences;
    std::unique_ptr<SoundPlayer> sound;
    DataFileLibraries libraries;
    ScopedRecordingAlerts alerts;
};

// The device of the system, with what it was asked and what it answered.
class RecordingDevice final : public SoundDevice {
public:
    bool HasWaveOutput() override { return real.HasWaveOutput(); }
    uint32_t Open(const std::string& path, uint32_t* device) override {
        const uint32_t error = real.Open(path, device);
        log.push_back("open " + LeafOfPath(path) + " -> " + std::to_string(error));
        return error;
    }
    uint32_t Play(uint32_t device, bool wait) override {
        const uint32_t error = real.Play(device, wait);
        log.push_back(std::string(wait ? "play to the end" : "play") + " -> " + std::to_string(error));
        return error;
    }
    uint32_t Stop(uint32_t device) override { return real.Stop(device); }
    uint32_t Close(uint32_t device) override {
        log.push_back("close");
        return real.Close(device);
    }
    std::string ErrorText(uint32_t error) override { return real.ErrorText(error); }
    void WaitTicks(uint32_t ticks) override { real.WaitTicks(ticks); }

    SoundDevice& real = PlatformSoundDevice();
    std::vector<std::string> log;
};

// Makes Wine's ALSA driver the audio driver of this process (the prefix has
// none); with ALSA_CONFIG_PATH naming a null device that gives one wave output.
unsigned WaveOutputsWithAlsa() {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Drivers", 0, nullptr, 0, KEY_WRITE, nullptr,
                    &key, nullptr);
    RegSetValueExA(key, "Audio", 0, REG_SZ, reinterpret_cast<const BYTE*>("alsa"), 5);
    const unsigned outputs = waveOutGetNumDevs();  // the driver is chosen here, once
    RegSetValueExA(key, "Audio", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegCloseKey(key);
    return outputs;
}

TEST_F(MediaUnderWine, WithoutAWaveOutputTheGameIsSilentAndSaysSoOnce) {
    if (waveOutGetNumDevs() > 0)
        GTEST_SKIP() << "this machine has a wave output";
    TestWindow window;
    RecordingDevice device;
    SoundPlayer& player = Sound(device);
    EXPECT_TRUE(player.LibraryLoaded());
    EXPECT_TRUE(player.ExtraSounds());
    for (int event : {1500, 1531, 1503, 1616})
        EXPECT_TRUE(player.PlayEvent(event, 1));
    ShowMediaReports();
    ShowMediaReports();
    EXPECT_TRUE(device.log.empty());
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].text, "This computer has no sound output, so the game stays silent.");
}

TEST_F(MediaUnderWine, EventsReachTheWaveDeviceAndPlayToTheirEnd) {
    if (WaveOutputsWithAlsa() == 0)
        GTEST_SKIP() << "no wave output here (run with ALSA_CONFIG_PATH naming a null device)";
    TestWindow window;
    RecordingDevice device;
    SoundPlayer& player = Sound(device);
    SeedRandom(2);

    player.PlayEvent(1531, 1);  // "Re!" by seat 1: the game waits 50 ticks meanwhile
    window.Pump(300);
    EXPECT_EQ(device.log, (std::vector<std::string>{"open 17531.wav -> 0", "play -> 0", "close"}));
    ASSERT_FALSE(gNotices.empty());
    EXPECT_EQ(gNotices[0].first, WPARAM(MCI_NOTIFY_SUCCESSFUL));
    EXPECT_EQ(player.WaveDevice(), 0u) << "the end of the sample closed the device";

    device.log.clear();
    preferences.data.animationsOn = 0;
    player.PlayEvent(1503, 2);  // a card put down, heard to its end before play goes on
    ASSERT_EQ(device.log.size(), 3u);
    EXPECT_TRUE(device.log[0] == "open 1503.wav -> 0" || device.log[0] == "open 1420.wav -> 0" ||
                device.log[0] == "open 1421.wav -> 0")
        << device.log[0];
    EXPECT_EQ(device.log[1], "play to the end -> 0");
    EXPECT_EQ(device.log[2], "close");
    ShowMediaReports();
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

std::string ScreenshotPath(const char* name) {
    const std::string folder = TestProgramFolder() + "..\\screenshots\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + name;
}

TEST_F(MediaUnderWine, MoviesPlayInTheirBoxesClippedToTheirShapes) {
    TestWindow window;
    WindowStage stage(window.window);
    ScopedMovieStage useStage(stage);
    gMoviesAvailable = StartMovieSupport();
    ASSERT_TRUE(gMoviesAvailable);
    AttachMoviePort(window.window, nullptr, 0);
    MoviePlayer player(&preferences);
    gMoviePlayer = &player;

    // Seat 1 plays a card, seat 1 speaks, seat 3 picks up its cards.
    ASSERT_TRUE(player.PlayMovieIfAllowed(window.window, 24, 0, -1, -1, true, false));
    ASSERT_TRUE(player.PlayMovieIfAllowed(window.window, 17, 0, -1, -1, true, false));
    ASSERT_TRUE(player.PlayMovieIfAllowed(window.window, 14, 0, -1, -1, true, false));
    const Rect card = player.Slot(0).rectangle;
    const Rect pickUp = player.Slot(2).rectangle;
    window.Pump(350);
    EXPECT_TRUE(SaveWindowScreenshot(window.window, ScreenshotPath("movies-clipped.bmp")));

    // The card movie shows, except in its upper right corner (seat 2's place).
    EXPECT_NE(window.Pixel(card.left + 4, card.bottom - 4), kBackground);
    EXPECT_EQ(window.Pixel(card.right - 4, card.top + 4), kBackground);
    EXPECT_NE(window.Pixel(card.right - 4, card.bottom - 4), kBackground);
    // The pick-up movie leaves a strip of 5 pixels at the left of its upper half.
    EXPECT_EQ(window.Pixel(pickUp.left + 2, pickUp.top + 4), kBackground);
    EXPECT_NE(window.Pixel(pickUp.left + 8, pickUp.top + 4), kBackground);

    // Once they end they are gone and the table shows again where they were.
    EXPECT_TRUE(window.PumpUntilTheMoviesEnd(player));
    EXPECT_EQ(window.Pixel(card.left + 4, card.bottom - 4), kBackground);
    DetachMoviePort(window.window);
    StopMovieSupport();
}

// The seated pub of a room library, 800 x 600, drawn behind the movies while it lives.
class PubBehindTheMovies {
public:
    explicit PubBehindTheMovies(const char* library)
        : rooms_(LoadLibraryExA((TestProgramFolder() + library).c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {
        if (rooms_ != nullptr)
            gRoomPicture = static_cast<HBITMAP>(LoadImageW(
                rooms_, MAKEINTRESOURCEW(11543), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    }
    ~PubBehindTheMovies() {
        if (gRoomPicture != nullptr)
            DeleteObject(gRoomPicture);
        gRoomPicture = nullptr;
        if (rooms_ != nullptr)
            FreeLibrary(rooms_);
    }
    PubBehindTheMovies(const PubBehindTheMovies&) = delete;
    PubBehindTheMovies& operator=(const PubBehindTheMovies&) = delete;
    bool Shown() const { return gRoomPicture != nullptr; }

private:
    HMODULE rooms_;
};

// The table window with the movie player at work over it; the movies stop
// when it goes.
struct MoviesOverTheTable {
    explicit MoviesOverTheTable(Preferences* preferences) : player(preferences) {
        gMoviePlayer = &player;
    }
    ~MoviesOverTheTable() {
        StopAllMovies();
        StopMovieSupport();
    }
    MoviesOverTheTable(const MoviesOverTheTable&) = delete;
    MoviesOverTheTable& operator=(const MoviesOverTheTable&) = delete;

    TestWindow window;
    WindowStage stage{window.window};
    ScopedMovieStage useStage{stage};
    bool started = (gMoviesAvailable = StartMovieSupport());
    MoviePlayer player;
};

TEST_F(MediaUnderWine, TheOpponentsMoveOverTheirRoom) {
    PubBehindTheMovies pub("Roompix4.dll");
    ASSERT_TRUE(pub.Shown()) << "the pub with its opponents, 800 x 600";
    MoviesOverTheTable table(&preferences);
    // Seat 2 speaks, seat 3 plays a card; then seat 1 deals.
    ASSERT_TRUE(table.player.PlayMovieIfAllowed(table.window.window, 18, 0, -1, -1, true, false));
    ASSERT_TRUE(table.player.PlayMovieIfAllowed(table.window.window, 26, 0, -1, -1, true, false));
    table.window.Pump(450);
    EXPECT_TRUE(SaveWindowScreenshot(table.window.window, ScreenshotPath("movies-in-the-pub.bmp")));
    ASSERT_TRUE(table.window.PumpUntilTheMoviesEnd(table.player));
    ASSERT_TRUE(table.player.PlayMovieIfAllowed(table.window.window, 5, 0, -1, -1, true, false));
    table.window.Pump(550);
    EXPECT_TRUE(SaveWindowScreenshot(table.window.window, ScreenshotPath("movies-dealing.bmp")));
}

// At the Skat table the second opponent deals from the right-hand place, over
// the room set for three: across the table, where nobody sits, the movie
// shows the wall of that room and no player.
TEST_F(MediaUnderWine, TheSkatDealerDealsOverTheRoomSetForThree) {
    PubBehindTheMovies pub("Roompix3.dll");
    ASSERT_TRUE(pub.Shown()) << "the pub set for three, 800 x 600";
    constexpr POINT kAcross{414, 52};  // beside the dart board, where a fourth player would sit
    MoviesOverTheTable table(&preferences);
    const COLORREF wall = table.window.Pixel(kAcross.x, kAcross.y);
    constexpr int kSecondOpponentDealsSkat = 10;
    ASSERT_TRUE(table.player.PlayMovieIfAllowed(table.window.window, kSecondOpponentDealsSkat, 0,
                                                -1, -1, true, false));
    table.window.Pump(550);
    EXPECT_EQ(table.player.CountMovies(), 1) << "still dealing";
    EXPECT_EQ(table.window.Pixel(kAcross.x, kAcross.y), wall);
    EXPECT_TRUE(
        SaveWindowScreenshot(table.window.window, ScreenshotPath("movies-skat-dealing.bmp")));
}

}  // namespace
