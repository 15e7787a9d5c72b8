#pragma once
// The sound manager: every noise of the game is a numbered event that becomes
// one of its recorded variants, spoken in the voice of the seat that speaks,
// looked up in the sound library and played through the system's wave audio
// device. Most events then keep the game waiting until the words are heard.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "media/card_sets.h"
#include "media/sound_events.h"
#include "toolbox/data_file.h"
#include "toolbox/handles.h"
#include "toolbox/waits.h"

class Preferences;

// The wave audio device as the multimedia system offers it ("waveaudio"),
// or a test's stand-in. Errors are the device's error codes, 0 none.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual bool HasWaveOutput() = 0;  // the system has a wave output at all
    // Opens the device for the wave file; completion notices go to the table
    // window (the main window without one).
    virtual uint32_t Open(const std::string& path, uint32_t* device) = 0;
    virtual uint32_t Play(uint32_t device, bool wait) = 0;  // wait: to the end
    virtual uint32_t Stop(uint32_t device) = 0;
    virtual uint32_t Close(uint32_t device) = 0;
    virtual std::string ErrorText(uint32_t error) = 0;
    // Waits the ticks with messages flowing; ends early when a quit is asked for.
    virtual void WaitTicks(uint32_t ticks) = 0;
};

inline constexpr uint32_t kWaveFileNotFound = 275;   // the file is not there
inline constexpr uint32_t kWaveOutputsInUse = 320;   // every wave output is busy
inline constexpr uint32_t kNotifySuccessful = 1;
inline constexpr uint32_t kNotifyFailure = 8;
inline constexpr int kSoundPreferencesResource = 1280;  // 'PREF': the extra variants

// The voice files of the other platform: a resource file and voice-set files
// found in the game's folder. None exist here, so these stay idle and the
// voices come from the channel headers alone.
class SoundFile : public DataFile {
public:
    virtual SoundFile* Init(Preferences* preferences, int mode, const char* folder);
    virtual void ReloadVoices() {}
    virtual void ResetChannel(int) {}
    virtual int MapEventToVoice(int event, int seat, int* channel) = 0;
    virtual int PickEventVariant(int event) = 0;
    virtual void WaitForSound(uint32_t ticks) = 0;
    virtual bool PlayEvent(int event, int seat) = 0;
    virtual void StopSound() = 0;
};

class SoundPlayer final : public SoundFile {
public:
    SoundPlayer(LibraryAccess& libraries, SoundDevice& device);
    ~SoundPlayer() override;  // the channel objects and headers; the library stays loaded

    void InitPlayer(Preferences* preferences, const LibraryFolders& folders);

    int MapEventToVoice(int event, int seat, int* channel) override;
    int PickEventVariant(int event) override;
    void WaitForSound(uint32_t ticks) override;
    bool PlayEvent(int event, int seat) override;
    void StopSound() override;
    void ResetChannel(int) override {}
    // Plays the sample's wave file; only the sample and async are read.
    void PlaySample(int channel, int, int sample, int volume, int, int, int extra, bool async);

    // A completion notice of the device: only the device that plays now, and
    // only its end or failure, ends the sound.
    void DeviceNotified(uint32_t flags, uint32_t device);

    bool LibraryLoaded() const { return libraryLoaded_; }
    bool ExtraSounds() const { return extraSounds_; }
    uint32_t WaveDevice() const { return waveDevice_; }
    int32_t CurrentSample() const { return currentSample_; }
    LibraryHandle Library() const { return library_; }
    int16_t CurrentSampleCode() const { return currentSampleCode_; }
    const ChannelHeader* Header(int channel) const;

    // What went wrong since the last call, each said once in a run: that the
    // system has no wave output, and the first error of the device.
    struct Reports {
        bool noWaveOutput = false;
        std::string deviceError;  // the device's text for it
    };
    Reports TakeReports();

private:
    uint32_t OpenSample(const std::string& name, uint32_t* device);
    void ReportDeviceError(uint32_t error);
    bool SwitchOn(int soundSwitch) const;

    LibraryAccess& libraries_;
    SoundDevice& device_;
    Preferences* preferences_ = nullptr;
    LibraryFolders folders_;
    Handle stateBlock_ = nullptr;
    int16_t currentSampleCode_ = -1;
    uint8_t soundCapability_ = 0;
    bool libraryLoaded_ = false;
    int32_t reservedWord_ = 1;
    bool extraSounds_ = false;
    std::array<std::unique_ptr<DataFile>, 12> channelFiles_{};
    std::array<Handle, 12> channelHeaders_{};
    int16_t lastHurryUp_ = -1;
    LibraryHandle library_ = nullptr;
    int32_t currentSample_ = 0;
    uint32_t waveDevice_ = 0;

    bool waveOutput_ = true;
    bool silenceReported_ = false;
    bool deviceErrorReported_ = false;
    Reports reports_;
};

extern SoundPlayer* gSoundPlayer;

// The entry points of the callers.
void CreateSoundPlayer(Preferences* preferences, int mode, ResType game);
void PlaySoundEvent(int event, int seat);  // seat -1: nobody speaks
void StopCurrentSound();
int PlayerPlaySample(int channel, int, int sample, int volume, int, int, int extra, bool async);
void SoundEnded(int sample);
// The device's completion notice, as the window that receives it passes it on.
void HandleSoundNotification(uint32_t flags, uint32_t device);
// Shows, from the timer, what the sound and movie players have to say once.
void ShowMediaReports();

// The platform's device and library access (Windows: the multimedia system).
SoundDevice& PlatformSoundDevice();
