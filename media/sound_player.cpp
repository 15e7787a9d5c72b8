/*
 * Plays one sound at a time: an event becomes a variant, then a sample id, then a wave file name
 * read from the sound library, and that file is opened on the device. waveDevice_ holds the open
 * device, or 0 when there is none; PlaySample sets it, and StopSound clears it, whether called
 * directly or through a notice from the device. InitPlayer has to run before events can be heard.
 * Failures are collected while playing and shown only when ShowMediaReports is called.
 */
#include "media/sound_player.h"

#include <algorithm>
#include <cstring>

#include "media/movie_player.h"
#include "program/folders.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/random.h"

// Null until a player is created; the free functions below test for that, so they can be called
// earlier.
SoundPlayer* gSoundPlayer = nullptr;

namespace {

constexpr int kMediaList = 1000;
constexpr int kIndexSoundFailed = 292;
constexpr int kIndexNoWaveOutput = 293;
constexpr std::size_t kSampleNameLimit = 254;
constexpr int kPreWaitTicks = 50;
constexpr uint32_t kLeadInTicks = 70;
constexpr int kGermanSuitSampleOffset = 16;
constexpr int kBusyDeviceWaits = 6;
constexpr uint32_t kBusyDeviceTicks = 31;

const char* SoundLibraryName(bool english) { return english ? "Sounds2.dll" : "Sounds.dll"; }

std::string EditionFolder(bool english) { return english ? "english\\" : "deutsch\\"; }

}  // namespace

SoundFile* SoundFile::Init(Preferences*, int, const char*) { return this; }

SoundPlayer::SoundPlayer(LibraryAccess& libraries, SoundDevice& device)
    : libraries_(libraries), device_(device) {}

// The handles are not owned by smart pointers and have to be disposed of here; some may be null if
// InitPlayer ran out of memory.
SoundPlayer::~SoundPlayer() {
    for (Handle& header : channelHeaders_)
        if (header != nullptr)
            DisposeHandle(header);
    if (stateBlock_ != nullptr)
        DisposeHandle(stateBlock_);
}

// The first library that opens wins: data folder, program folder, then the medium. If none opens,
// library_ stays null and PlayEvent does nothing. Paths are joined without a separator, so folder
// names must end with one.
void SoundPlayer::InitPlayer(Preferences* preferences, const LibraryFolders& folders) {
    folders_ = folders;
    const bool english = gEnglishLanguage != 0;
    const std::string name = SoundLibraryName(english);
    library_ = nullptr;
    for (const std::string& folder : {folders.dataFolder, folders.programFolder}) {
        if (library_ == nullptr && !folder.empty())
            library_ = libraries_.Open(folder + name);
    }
    // On the medium the library lies one level deeper, in the folder of its language, as do the
    // wave files that OpenSample looks for there.
    if (library_ == nullptr && !folders.mediumRoot.empty())
        library_ = libraries_.Open(folders.mediumRoot + EditionFolder(english) + name);

    channelFiles_ = {};
    channelHeaders_ = {};
    for (int channel = 0; channel < kVoiceChannels; ++channel) {
        channelFiles_[std::size_t(channel)] = std::make_unique<DataFile>();
        Handle header = NewHandle(sizeof(ChannelHeader));
        // Channels from the failed one on keep a null header, which Header passes on to its
        // callers.
        if (!CheckError(MemError()) || header == nullptr)
            break;
        const ChannelHeader filled = MakeChannelHeader(channel, english);
        std::memcpy(header, &filled, sizeof filled);
        channelHeaders_[std::size_t(channel)] = header;
    }
    // Only the presence of this resource counts; its contents are not read here.
    extraSounds_ = library_ != nullptr && libraries_.HasRawData(library_, kSoundPreferencesResource);
    preferences_ = preferences;
    libraryLoaded_ = library_ != nullptr;
    currentSampleCode_ = -1;
    lastHurryUp_ = -1;
    soundCapability_ = 0;
    stateBlock_ = NewHandle(16);
    // Asked once and remembered, so a change of the sound hardware goes unnoticed until the next
    // InitPlayer.
    waveOutput_ = device_.HasWaveOutput();
}

// The player keeps ownership of the header, so the pointer must not be disposed of or outlive the
// player.
const ChannelHeader* SoundPlayer::Header(int channel) const {
    if (channel < 0 || channel >= kVoiceChannels || channelHeaders_[std::size_t(channel)] == nullptr)
        return nullptr;
    return static_cast<const ChannelHeader*>(channelHeaders_[std::size_t(channel)]);
}

// The context lives only for this call, so lastHurryUp_ is copied in before the pick and back
// after it. The leading :: is needed because the member hides the free function of the same name.
int SoundPlayer::PickEventVariant(int event) {
    MovieStage* stage = CurrentMovieStage();
    VariantContext context{stage != nullptr, stage != nullptr ? stage->RoomCode() : 0, extraSounds_,
                           gEnglishLanguage != 0, lastHurryUp_};
    const int picked = ::PickEventVariant(event, Random(), context);
    lastHurryUp_ = context.lastHurryUp;
    return picked;
}

// Without preferences the default character codes of VoiceContext stay in place. The copy relies
// on the preferences holding no more codes than the array has room for.
int SoundPlayer::MapEventToVoice(int event, int seat, int* channel) {
    VoiceContext context;
    context.libraryLoaded = libraryLoaded_;
    context.english = gEnglishLanguage != 0;
    context.skat = gTableKind == 0;
    if (preferences_ != nullptr)
        std::copy(std::begin(preferences_->data.characterCodes),
                  std::end(preferences_->data.characterCodes), context.characterCodes.begin());
    return ::MapEventToVoice(event, seat, context, channel);
}

// A counter rather than a flag: when a wait starts inside another, the end of the inner one leaves
// the outer one still marked.
void SoundPlayer::WaitForSound(uint32_t ticks) {
    ++gSoundWaitDepth;
    device_.WaitTicks(ticks);
    --gSoundWaitDepth;
}

// Switches count from 1, so number n is entry n - 1, and a number outside the array counts as off.
// preferences_ must not be null; PlayEvent has checked it by then.
bool SoundPlayer::SwitchOn(int soundSwitch) const {
    const auto& switches = preferences_->data.soundEventSwitches;
    return soundSwitch >= 1 && soundSwitch <= int(std::size(switches)) &&
           switches[soundSwitch - 1] != 0;
}

// Returns true on every path, so the result does not tell whether anything was heard.
// gSoundStarting and currentSampleCode_ are set even for an event that is switched off, and both
// are put back at the end.
bool SoundPlayer::PlayEvent(int event, int seat) {
    if (preferences_ == nullptr || preferences_->data.soundOn == 0 || !libraryLoaded_)
        return true;
    if (!waveOutput_) {
        // No wave output at all (a server, a machine without sound): silence, said once.
        if (!silenceReported_) {
            silenceReported_ = true;
            reports_.noWaveOutput = true;
        }
        return true;
    }
    const SoundEventRule rule = RuleOfEvent(event);
    const int variant = PickEventVariant(event);
    int channel = kNoChannel;
    int sample = MapEventToVoice(variant, seat, &channel);
    ++gSoundStarting;
    // The sample bases are multiples of 1000, so this recovers the event number of the variant:
    // 11599 and 16599 both give 1599.
    currentSampleCode_ = int16_t(sample % 1000 + 1000);
    // The event's own row decides, whichever variant plays: its switch governs all of them.
    if (SwitchOn(rule.soundSwitch)) {
        // Bit 0 of the exclusions cancels the waits before the sample even with animations on.
        const bool animations = preferences_->data.animationsOn != 0 &&
                                (preferences_->data.animationExclusions & 1) == 0;
        if ((rule.preWait == PreWait::Shuffle && animations) ||
            (rule.preWait == PreWait::PlayedCard && animations && seat != 0))
            WaitForSound(kPreWaitTicks);
        // About every second time the lead-in comes first, in the same seat's voice. It plays
        // asynchronously for up to 70 ticks and is then cut off by the StopSound before the main
        // sample.
        if (rule.leadIn && Random() % 2 == 0) {
            int leadChannel = kNoChannel;
            const int leadIn = MapEventToVoice(kEventLeadIn, seat, &leadChannel);
            StopSound();
            PlaySample(leadChannel, 0, leadIn, 100, 0, 0, 0, true);
            WaitForSound(kLeadInTicks);
        }
        // For example 11518 becomes 11534. currentSampleCode_ was set before this and keeps the
        // number without the offset.
        if (rule.germanSuitSample && gGermanSuits != 0)
            sample += kGermanSuitSampleOffset;
        // Stopping first avoids the wait in PlaySample, which would otherwise let the earlier
        // sound run on for a while.
        StopSound();
        PlaySample(channel, 0, sample, 100, 0, 0, 0, !rule.synchronous);
        if (rule.waitTicks > 0)
            WaitForSound(uint32_t(rule.waitTicks));
    }
    currentSampleCode_ = -1;
    --gSoundStarting;
    return true;
}

// Tries one local folder, the program folder only if there is no data folder, and then the medium.
// A file missing there too returns 0 with no device opened, which PlaySample takes as nothing to
// play. Without a medium the local error is returned and gets reported.
uint32_t SoundPlayer::OpenSample(const std::string& name, uint32_t* device) {
    const std::string folder =
        folders_.dataFolder.empty() ? folders_.programFolder : folders_.dataFolder;
    uint32_t error = device_.Open(folder + name, device);
    if (error != 0 && !folders_.mediumRoot.empty()) {
        error = device_.Open(folders_.mediumRoot + EditionFolder(gEnglishLanguage != 0) + name, device);
        if (error == kWaveFileNotFound)
            return 0;  // not on the medium either: the sample is dropped
    }
    return error;
}

// Only the sample id and async have an effect; the unnamed arguments are ignored.
void SoundPlayer::PlaySample(int, int, int sample, int, int, int, int, bool async) {
    currentSample_ = sample;
    std::string name = library_ != nullptr ? libraries_.ReadString(library_, sample) : "";
    if (name.size() > kSampleNameLimit)
        name.resize(kSampleNameLimit);
    if (name.empty())
        return;  // the library has no recording of this sample
    // A sound still open gets up to 6 x 31 = 186 ticks to finish. The loop ends early once a
    // notice has closed the device; otherwise the sound is cut off below.
    for (int i = 0; i < kBusyDeviceWaits && waveDevice_ != 0; ++i)
        device_.WaitTicks(kBusyDeviceTicks);
    if (waveDevice_ != 0)
        StopSound();
    uint32_t device = 0;
    uint32_t error = OpenSample(name, &device);
    if (error == 0 && device != 0) {
        // Stored before Play, so that a notice or a StopSound arriving from then on finds the
        // device.
        waveDevice_ = device;
        error = device_.Play(device, !async);
        // Outputs taken by another program are no failure worth reporting; the sample just stays
        // unheard.
        if (error == kWaveOutputsInUse)
            error = 0;
    }
    if (error != 0)
        ReportDeviceError(error);
    // A synchronous Play has returned after the sound's end and asks for no notice, so the device
    // must be closed here.
    if (!async)
        StopSound();
}

void SoundPlayer::StopSound() {
    if (waveDevice_ == 0)
        return;
    const uint32_t device = waveDevice_;
    // Cleared before the calls below, so that a notice they cause no longer matches in
    // DeviceNotified and a nested StopSound returns at once.
    waveDevice_ = 0;
    uint32_t error = device_.Stop(device);
    // Close runs even if Stop failed, or the device would stay open; the earlier of two errors is
    // the one reported.
    if (const uint32_t closeError = device_.Close(device); error == 0)
        error = closeError;
    if (error != 0)
        ReportDeviceError(error);
}

void SoundPlayer::DeviceNotified(uint32_t flags, uint32_t device) {
    // Stopping a device sends a late "aborted" or "superseded" notice: it must
    // not end the sound that plays now.
    if (device == 0 || device != waveDevice_ || (flags != kNotifySuccessful && flags != kNotifyFailure))
        return;
    // The device is closed before the movie player hears of the end, so a sound started in answer
    // finds it free. StopSound leaves currentSample_ as it is.
    StopSound();
    SoundEnded(currentSample_);
}

void SoundPlayer::ReportDeviceError(uint32_t error) {
    // A failing device fails again with every sample: only the first is said.
    if (deviceErrorReported_)
        return;
    // TakeReports does not reset this, so a player reports one device error in its whole life.
    deviceErrorReported_ = true;
    reports_.deviceError = device_.ErrorText(error);
}

SoundPlayer::Reports SoundPlayer::TakeReports() {
    Reports reports;
    // The swap leaves empty reports behind, so each is handed out once.
    std::swap(reports, reports_);
    return reports;
}

void PlaySoundEvent(int event, int seat) {
    if (gSoundPlayer == nullptr)
        return;
    MovieStage* stage = CurrentMovieStage();
    const Preferences* preferences = gPreferences;
    if (preferences != nullptr && preferences->data.animationsOn != 0 && seat >= 1 && seat <= 3 &&
        stage != nullptr && event != kEventShuffle && event != kEventCardPlayed &&
        event != kEventPlayBegins) {
        // The opponent says it on screen; without the movie the sound plays alone.
        const int kind = stage->GameNumber() == 0 && seat == 2 ? 19 : seat + 16;
        // Seats 1, 2 and 3 give kinds 17, 18 and 19, and in game number 0 seat 2 gives 19 as well.
        // Event and seat are passed along because this path returns without calling PlayEvent
        // itself.
        PlayMovieIfAllowed(stage->Window(), kind, stage->RoomCode(), event, seat, true, false);
        return;
    }
    gSoundPlayer->PlayEvent(event, seat);
}

void StopCurrentSound() {
    if (gSoundPlayer != nullptr)
        gSoundPlayer->StopSound();
}

// The result is 0 whether or not a player exists or the sample could be played.
int PlayerPlaySample(int channel, int, int sample, int volume, int, int, int extra, bool async) {
    if (gSoundPlayer != nullptr)
        gSoundPlayer->PlaySample(channel, 0, sample, volume, 0, 0, extra, async);
    return 0;
}

void SoundEnded(int sample) {
    if (gMoviePlayer != nullptr)
        gMoviePlayer->SoundEnded(sample);
}

void HandleSoundNotification(uint32_t flags, uint32_t device) {
    if (gSoundPlayer != nullptr)
        gSoundPlayer->DeviceNotified(flags, device);
}

void ShowMediaReports() {
    ShowMovieReports();
    if (gSoundPlayer == nullptr)
        return;
    // Taken before the alerts open, so a call made while one is showing does not repeat them.
    const SoundPlayer::Reports reports = gSoundPlayer->TakeReports();
    if (reports.noWaveOutput)
        ShowNoteAlert(kMediaList, kIndexNoWaveOutput, "");
    if (!reports.deviceError.empty())
        ShowNoteAlert(kMediaList, kIndexSoundFailed, reports.deviceError.c_str());
}
