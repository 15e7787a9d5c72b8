/*
 * Lets the players run without a sound library, wave device, windows or table. Each class answers
 * from public fields that a test sets beforehand and records calls in public lists that the test
 * reads afterwards. Nothing here takes time or sends notices: a wait returns at once, and the end
 * of a sound comes only when the test reports it to the player.
 */
#pragma once
// Stand-ins for what the sound and movie players talk to: the sound library,
// the wave device, the windows, the table and the message loop. Each records
// what it was asked.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "media/movie_bridge.h"
#include "media/movie_player.h"
#include "media/sound_player.h"
#include "toolbox/testing/fake_clock.h"
#include "toolbox/testing/scripted_pump.h"
#include "toolbox/waits.h"

class FakeSoundLibraries final : public LibraryAccess {
public:
    LibraryHandle Open(const std::string& path) override {
        // Recorded before the comparison, so failed attempts show in the list too.
        opened.push_back(path);
        // The comparison is exact, including case and backslashes. The object itself serves as the
        // handle, which only has to be non-null.
        return path == libraryPath ? this : nullptr;
    }
    void Close(LibraryHandle) override {}
    std::string ReadString(LibraryHandle, int id) override {
        // Every number has a name, so a missing sample is played out in the device and not here:
        // 17531 gives "voices\17531.wav".
        return "voices\\" + std::to_string(id) + ".wav";
    }
    void UseAsCardLibrary(LibraryHandle) override {}
    void UseAsRoomLibrary(LibraryHandle) override {}
    bool HasRawData(LibraryHandle, int id) override { return extraSounds && id == 1280; }

    std::string libraryPath = "C:\\game\\Sounds2.dll";
    bool extraSounds = false;
    std::vector<std::string> opened;
};

class FakeSoundDevice final : public SoundDevice {
public:
    bool HasWaveOutput() override { return waveOutput; }
    uint32_t Open(const std::string& path, uint32_t* device) override {
        // Logged before the outcome is known, so a test can count the tries that fail.
        log.push_back("open " + path);
        auto missing = std::find(missingFiles.begin(), missingFiles.end(), path);
        if (missing != missingFiles.end() || everyFileMissing) {
            *device = 0;
            return kWaveFileNotFound;
        }
        *device = ++lastDevice;
        return 0;
    }
    uint32_t Play(uint32_t device, bool wait) override {
        // The text tells the two ways of playing apart; the call returns at once in both.
        log.push_back((wait ? "play to the end " : "play ") + std::to_string(device));
        return playError;
    }
    uint32_t Stop(uint32_t device) override {
        log.push_back("stop " + std::to_string(device));
        return 0;
    }
    uint32_t Close(uint32_t device) override {
        log.push_back("close " + std::to_string(device));
        return 0;
    }
    std::string ErrorText(uint32_t error) override { return "device error " + std::to_string(error); }
    void WaitTicks(uint32_t ticks) override {
        waits.push_back(ticks);
        // Recorded together with the ticks, so entry n of both lists belongs to the same wait as
        // long as a test clears neither or both.
        depthDuringWaits.push_back(gSoundWaitDepth);
    }

    bool waveOutput = true;
    bool everyFileMissing = false;
    // Applies to Play alone: the device has been opened and numbered by then.
    uint32_t playError = 0;
    // Full paths as Open receives them, so a file can be missing in one folder and present in
    // another.
    std::vector<std::string> missingFiles;
    // Raised before use, so the first device is 1 and 0 stays free to mean none. A failed open
    // uses up no number, and no number is given twice.
    uint32_t lastDevice = 0;
    std::vector<std::string> log;
    std::vector<uint32_t> waits;
    std::vector<int16_t> depthDuringWaits;
};

class FakeMovieWindows final : public MovieWindows {
public:
    struct Drawn {
        void* window;
        Rect area;
        std::size_t frame;
        MovieClip clip;
    };
    void* ActiveWindow() override { return active; }
    void* MainWindow() override { return main; }
    Point WindowOrigin(void*) override { return origin; }
    void* CurrentPort() override { return port; }
    void SetCurrentPort(void* window) override { port = window; }
    Point DialogFrameOffset() override { return {30, 3}; }
    // The movie itself is not recorded, only the frame number, the place and the clip.
    void DrawFrame(void* window, const Rect& area, const SorMovie&, std::size_t frame,
                   const MovieClip& clip) override {
        drawn.push_back({window, area, frame, clip});
    }
    void PaintClipped(void* window, const Rect& area, const std::function<void()>& paint) override {
        clippedPaints.push_back(area);
        paintWindow = window;
        // Runs inside the call, so whatever it draws is recorded before PaintClipped returns.
        paint();
    }
    void KeepFramesComing(bool running) override { framesComing = running; }

    // The addresses of the two integers below serve as distinct window identities; their values
    // are never read here. A copy of this object would still point into the original.
    void* active = &tableWindow;
    void* main = &mainWindow;
    void* port = nullptr;
    Point origin{100, 50};  // v, h
    std::vector<Drawn> drawn;
    std::vector<Rect> clippedPaints;
    void* paintWindow = nullptr;
    bool framesComing = false;
    int tableWindow = 0;
    int mainWindow = 0;
};

// The table as the movie player sees it, placed as the 800 x 600 layout places it.
class FakeStage final : public MovieStage {
public:
    // The window comes from the test, so the stage and the fake windows can be given the same one.
    explicit FakeStage(void* window) : window_(window) {}
    void* Window() override { return window_; }
    int GameNumber() override { return gameNumber; }
    int RoomCode() override { return roomCode; }
    int PubGame() override { return 1; }
    Rect LayoutRect(int element) override {
        // A distinct place per element: (element * 10, element * 2).
        return {element * 10, element * 2, -1, -1};
    }
    void SetPhaseValue(int value) override { log.push_back("phase " + std::to_string(value)); }
    void Paint(const Rect& area) override {
        log.push_back("paint " + std::to_string(area.left) + "," + std::to_string(area.top) + "," +
                      std::to_string(area.right) + "," + std::to_string(area.bottom));
    }
    bool HasReception() override { return reception; }
    void DrawAnimationFrame() override { log.push_back("anteroom"); }
    void ResetAnteroomMovies() override { log.push_back("reset anteroom"); }

    int gameNumber = 1;
    int roomCode = 0;
    bool reception = true;
    // One list for all kinds of calls, so their order relative to each other can be checked as
    // well.
    std::vector<std::string> log;

private:
    void* window_;
};
