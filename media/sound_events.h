#pragma once
// What a sound event means to the sound player: the switch of the preferences
// that allows it, how long the game waits after it, the variants among which
// it is chosen, and the sample that a seat's voice speaks for it.

#include <array>
#include <cstdint>

inline constexpr int kVoiceChannels = 6;
inline constexpr int kEventHurryUp = 1599;
inline constexpr int kEventLeadIn = 1584;
inline constexpr int kEventShuffle = 1501;
inline constexpr int kEventCardPlayed = 1503;
inline constexpr int kEventPlayBegins = 1509;

// Waits before the sample that only apply with animations on.
enum class PreWait : uint8_t {
    None,
    Shuffle,     // without the "without shuffle" exclusion
    PlayedCard,  // as Shuffle, and only for a computer seat
};

struct SoundEventRule {
    int16_t soundSwitch;  // 1-based switch of the preferences that allows the event
    int16_t waitTicks;    // wait after the sample, 0 none
    bool leadIn;          // a spoken "well..." may come first
    bool synchronous;     // played to its end before the call returns
    PreWait preWait;
    bool germanSuitSample;  // with a German-suited card set the sample 16 further on
};

SoundEventRule RuleOfEvent(int event);

// What the choice of a variant depends on besides the random number.
struct VariantContext {
    bool tableOpen = false;    // the table window is open
    int roomCode = 0;          // of the open table
    bool extraSounds = false;  // the sound library asks for the extra variants
    bool english = false;
    int16_t lastHurryUp = -1;  // the hurry-up variant chosen last time; updated
};

// The event that is played for event, r being a random number 0-32767.
int PickEventVariant(int event, int r, VariantContext& context);

// Voice channel headers: one per channel, as the sound file keeps them.
struct ChannelHeader {
    int32_t volume;      // 100
    uint32_t type;       // four blanks
    int32_t english;     // 1 in the English edition
    int32_t channel;     // 0-5
    int32_t sampleBase;  // sample id of event 1000 in this voice
    int32_t voiceSet;    // 1
};
static_assert(sizeof(ChannelHeader) == 24);

ChannelHeader MakeChannelHeader(int channel, bool english);

// What the choice of a voice depends on.
struct VoiceContext {
    bool libraryLoaded = false;
    bool english = false;
    bool skat = false;  // the game document's game is Skat
    std::array<int32_t, 6> characterCodes{1, 2, 3, 5, 1, 1};  // of the players, from the preferences
};

inline constexpr int kNoChannel = -1;

// The sample id spoken for event by seat (-1: nobody), and its channel
// (kNoChannel for a sample that no voice speaks).
int MapEventToVoice(int event, int seat, const VoiceContext& context, int* channel);

// The channel of a character code: codes 3 and 4 share one.
int ChannelOfCharacter(int32_t characterCode);
