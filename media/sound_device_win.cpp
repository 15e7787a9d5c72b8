// The sound player's device on Win32: the multimedia system's "waveaudio"
// device, opened on one wave file at a time. Completion notices go to the
// table window, or to the main window while no table is open.

#include <windows.h>
#include <mmsystem.h>

#include "media/library_access_win.h"
#include "media/movie_player.h"
#include "media/sound_player.h"
#include "program/folders.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/modules_win.h"

namespace {

HWND NotifyWindow() {
    MovieStage* stage = CurrentMovieStage();
    return stage != nullptr ? static_cast<HWND>(stage->Window()) : gMainWindow;
}

// The wave driver's play thread may still be running its last lines when
// the notice of the sample's end is read and the device closed; the close
// unloads the driver with its last device, and the thread then runs into
// unmapped code. Kept loaded until the program ends, it cannot be unloaded.
void KeepWaveDriverLoaded() {
    static bool kept = false;
    HMODULE driver = nullptr;
    if (!kept)
        kept = GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "mciwave.dll", &driver) != 0;
}

class MciSoundDevice final : public SoundDevice {
public:
    bool HasWaveOutput() override { return waveOutGetNumDevs() > 0; }

    uint32_t Open(const std::string& path, uint32_t* device) override {
        MCI_OPEN_PARMSA open{};
        open.lpstrDeviceType = "waveaudio";
        open.lpstrElementName = path.c_str();
        const MCIERROR error =
            mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT,
                            reinterpret_cast<DWORD_PTR>(&open));
        *device = error == 0 ? open.wDeviceID : 0;
        if (error == 0)
            KeepWaveDriverLoaded();
        return uint32_t(error);
    }

    uint32_t Play(uint32_t device, bool wait) override {
        MCI_PLAY_PARMS play{};
        play.dwCallback = reinterpret_cast<DWORD_PTR>(NotifyWindow());
        return uint32_t(mciSendCommandA(device, MCI_PLAY, wait ? MCI_WAIT : MCI_NOTIFY,
                                        reinterpret_cast<DWORD_PTR>(&play)));
    }

    uint32_t Stop(uint32_t device) override {
        MCI_GENERIC_PARMS parms{};
        return uint32_t(mciSendCommandA(device, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parms)));
    }

    uint32_t Close(uint32_t device) override {
        MCI_GENERIC_PARMS parms{};
        return uint32_t(mciSendCommandA(device, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parms)));
    }

    std::string ErrorText(uint32_t error) override {
        char text[256] = {};
        if (!mciGetErrorStringA(error, text, sizeof text))
            return "MCI error " + std::to_string(error);
        return text;
    }

    void WaitTicks(uint32_t ticks) override { WaitTicksUnlessQuitting(ticks); }
};

}  // namespace

SoundDevice& PlatformSoundDevice() {
    static MciSoundDevice device;
    return device;
}

void CreateSoundPlayer(Preferences* preferences, int, ResType) {
    static DataFileLibraries libraries;
    gSoundPlayer = new SoundPlayer(libraries, PlatformSoundDevice());
    gSoundPlayer->InitPlayer(preferences, LibraryFolders{gDataFolder, gProgramFolder,
                                                         gSystem.cdFound ? gCdRoot : ""});
    gSoundsLibrary = static_cast<HMODULE>(gSoundPlayer->Library());
}
