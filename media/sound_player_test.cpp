/*
 * Checks how a numbered event becomes a sound, in two layers. The tests of the first layer hand
 * tables of inputs to the free functions that give an event's rule, its variant and its voice,
 * with the random number passed in as an argument. The tests of the second layer play events
 * through a real SoundPlayer built on the fake library and device, and read the outcome from what
 * those fakes recorded. The program's globals are shared state here, so the fixture sets them
 * before each test, and anything the player looks up while it starts must be arranged before it is
 * built.
 */
#include "media/sound_player.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "media/movie_player.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "toolbox/edition.h"
#include "toolbox/random.h"
#include "media/testing/media_fakes.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// ---------------------------------------------------------------------------
// The event table, the variants and the voices.

TEST(SoundEventTable, EachEventHasItsSwitchWaitAndLeadIn) {
    struct Case {
        int event;
        int16_t soundSwitch;
        int16_t waitTicks;
        bool leadIn;
        bool synchronous;
    };
    // Each row gives event, switch, wait in ticks, lead-in and synchronous play. 1518, for
    // example, obeys switch 2, holds the game for 40 ticks and may have a lead-in, while 1531
    // waits 50 ticks and has none.
    const Case cases[] = {
        {1430, 6, 0, false, false},   {1599, 6, 0, false, false},  {1500, 1, 0, false, false},
        {1501, 3, 60, false, false},  {1503, 5, 0, false, true},   {1505, 8, 0, false, false},
        {1504, 9, 0, false, false},   {1509, 4, 30, false, false}, {1512, 7, 120, false, false},
        {1514, 6, 80, false, false},  {1518, 2, 40, true, false},  {1533, 2, 50, true, false},
        {1566, 2, 0, false, false},   {1616, 2, 80, true, false},  {1617, 2, 120, true, false},
        {1639, 2, 80, true, false},   {1640, 2, 100, false, false}, {1661, 2, 120, true, false},
        {1707, 2, 115, true, false},  {1740, 2, 180, true, false}, {1531, 2, 50, false, false},
        {1600, 2, 100, false, false}, {1410, 2, 80, false, false}, {1706, 2, 100, false, false},
    };
    for (const Case& c : cases) {
        const SoundEventRule rule = RuleOfEvent(c.event);
        EXPECT_EQ(rule.soundSwitch, c.soundSwitch) << c.event;
        EXPECT_EQ(rule.waitTicks, c.waitTicks) << c.event;
        EXPECT_EQ(rule.leadIn, c.leadIn) << c.event;
        EXPECT_EQ(rule.synchronous, c.synchronous) << c.event;
    }
    // The fields that only a few events use have no column in the table, so they are checked by
    // themselves.
    EXPECT_EQ(RuleOfEvent(1501).preWait, PreWait::Shuffle);
    EXPECT_EQ(RuleOfEvent(1503).preWait, PreWait::PlayedCard);
    EXPECT_TRUE(RuleOfEvent(1521).germanSuitSample);
    EXPECT_FALSE(RuleOfEvent(1522).germanSuitSample);
}

TEST(SoundVariants, TheRandomNumberChoosesAmongAnEventsRecordings) {
    struct Case {
        int event;
        int r;
        int roomCode;  // -1: no table open
        bool extraSounds;
        bool english;
        int expected;
    };
    // The columns are event, random number, room code, extra sounds, English edition and expected
    // variant. With the extra sounds, 1503 becomes 1420 for r 3 and 1421 for r 12, but stays 1503
    // for r 13. For 1516 with r 0 the edition decides: 1561 in English, 1550 otherwise.
    const Case cases[] = {
        {1430, 0, -1, false, false, 1430}, {1430, 4, 0, false, false, 1435},
        {1430, 5, 3, false, false, 1430},  {1430, 6, 1, false, false, 1430},
        {1430, 2, 2, false, false, 1435},  {1430, 3, 4, false, false, 1435},
        {1430, 4, 4, false, false, 1432},  {1430, 0, 5, false, false, 1430},
        {1500, 5, -1, false, false, 1415}, {1508, 7, -1, false, false, 1417},
        {1513, 10, -1, false, false, 1438}, {1500, 11, -1, false, false, 1500},
        {1501, 2, -1, false, false, 1501}, {1501, 2, -1, true, false, 1422},
        {1503, 3, -1, true, false, 1420},  {1503, 12, -1, true, false, 1421},
        {1503, 13, -1, true, false, 1503}, {1503, 0, -1, false, false, 1503},
        {1505, 0, -1, false, false, 1404}, {1505, 3, -1, false, false, 1436},
        {1505, 7, -1, false, false, 1505}, {1506, 3, -1, false, false, 1597},
        {1515, 1, -1, false, false, 1437}, {1516, 0, -1, false, false, 1550},
        {1516, 0, -1, false, true, 1561},  {1549, 7, -1, false, false, 1558},
        {1517, 5, -1, false, false, 1586}, {1533, 3, -1, false, false, 1563},
        {1607, 2, -1, false, false, 1606}, {1607, 1, -1, false, false, 1607},
        {1650, 0, -1, false, false, 1652}, {1024, 0, -1, false, false, 1594},
        {1027, 1, -1, false, false, 1027}, {1603, 0, -1, false, false, 1603},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so no row depends on what an earlier one picked. A room code of
        // -1 also makes the first field false, which is how a row says that no table is open.
        VariantContext context{c.roomCode >= 0, c.roomCode, c.extraSounds, c.english, -1};
        EXPECT_EQ(PickEventVariant(c.event, c.r, context), c.expected) << c.event << " r " << c.r;
    }
}

TEST(SoundVariants, TheHurryUpNeverRepeatsItself) {
    // One context serves all the calls, because it carries the last pick from one prompt to the
    // next. A pick that would repeat moves on to the following recording: 1552 to 1553, 1553 to
    // 1582, and 1582 to the plain 1599. The order of these lines therefore matters.
    VariantContext context;
    EXPECT_EQ(PickEventVariant(1599, 0, context), 1552);
    EXPECT_EQ(PickEventVariant(1599, 7, context), 1553);  // 1552 again would repeat
    EXPECT_EQ(PickEventVariant(1599, 14, context), 1552);
    EXPECT_EQ(PickEventVariant(1599, 2, context), 1553);
    EXPECT_EQ(PickEventVariant(1599, 3, context), 1582);  // 1553 again would repeat
    EXPECT_EQ(PickEventVariant(1599, 4, context), 1599);  // and 1582 again
    EXPECT_EQ(PickEventVariant(1599, 6, context), 1599);
    // Seeded, over many prompts: never the same recording twice in a row.
    SeedRandom(17);
    VariantContext seeded;
    // No recording has the number -1, so the first pick always passes.
    int previous = -1;
    for (int i = 0; i < 2000; ++i) {
        const int picked = PickEventVariant(1599, Random(), seeded);
        // The plain 1599 is exempt: it is what a repeated 1582 falls back to, and it may follow
        // itself, as r 4 and then r 6 show above.
        if (picked != 1599) {
            EXPECT_NE(picked, previous) << i;
        }
        // Stored for 1599 as well, so only neighbouring prompts are compared: 1552, 1599, 1552
        // would pass.
        previous = picked;
    }
}

TEST(SoundVoices, ASeatSpeaksWithTheVoiceOfItsCharacter) {
    struct Case {
        int event;
        int seat;
        bool english;
        bool skat;
        bool library;
        int sample;
        int channel;
    };
    VoiceContext base;
    // The seat is the index and the character code the value: seat 4 has code 5, and seat 5 has
    // code 7.
    base.characterCodes = {1, 2, 3, 4, 5, 7};
    // The columns are event, seat, English, Skat, library loaded, then the expected sample and
    // channel. A spoken event keeps its last three digits and the voice sets the thousands: 1603
    // becomes 11603 for code 1 and 13603 for code 3.
    const Case cases[] = {
        {1603, 0, false, false, true, 11603, 0},  // the Part's own example
        {1603, 0, true, false, true, 16603, 0},   // the English edition: 5000 further on
        {1603, 2, false, false, true, 13603, 2},  // code 3
        {1603, 3, false, false, true, 13603, 2},  // code 4 shares code 3's channel
        {1603, 4, true, false, true, 6603, 3},    // code 5
        {1603, 5, true, false, true, 8603, 5},    // code 7
        {1603, 2, false, true, true, 13603, 2},   // Skat: seat 2 speaks with seat 3's voice
        {1603, 1, false, true, true, 12603, 1},
        {1500, -1, true, false, true, 1500, kNoChannel},  // nobody speaks: the plain sample
        {1599, -1, true, false, true, 17599, 1},          // ... unless it is speech: seat 1's voice
        {1505, 2, true, false, false, 1505, kNoChannel},  // no library: plain samples
        {1531, 2, true, false, false, 17531, 1},
        {1501, 3, true, false, true, 1501, kNoChannel},   // noises sound alike for every voice
        {1503, 1, true, false, true, 1503, kNoChannel},
        {1421, 2, true, false, true, 1421, kNoChannel},
    };
    for (const Case& c : cases) {
        VoiceContext context = base;
        context.english = c.english;
        context.skat = c.skat;
        context.libraryLoaded = c.library;
        // 99 lies outside the channels 0 to 5 that the rows expect, so a call that left the
        // channel unwritten would show up.
        int channel = 99;
        EXPECT_EQ(MapEventToVoice(c.event, c.seat, context, &channel), c.sample)
            << c.event << " seat " << c.seat;
        EXPECT_EQ(channel, c.channel) << c.event << " seat " << c.seat;
    }
    VoiceContext damaged = base;
    damaged.characterCodes[1] = 0;  // outside 1-7: the first voice, never outside the channels
    int channel = 99;
    EXPECT_EQ(MapEventToVoice(1603, 1, damaged, &channel), 11603);
}

// ---------------------------------------------------------------------------
// Playing events through a recording device.

std::vector<std::string> Opened(const std::vector<std::string>& log) {
    // Keeps only the opened paths, in order, without the five characters of "open ". Tests that
    // care about which samples were tried need not spell out the play, stop and close lines
    // between them.
    std::vector<std::string> opened;
    for (const std::string& line : log)
        if (line.rfind("open ", 0) == 0)
            opened.push_back(line.substr(5));
    return opened;
}

// The player keeps references to the libraries and the device, so both are declared before it:
// members are destroyed in reverse order, and the player goes first.
class SoundPlaying : public ::testing::Test {
protected:
    void SetUp() override {
        // The voice samples expected below are the English ones, such as 17531 for event 1531 in
        // the voice of code 2.
        gEnglishLanguage = 1;
        gGermanSuits = 0;
        gTableKind = 1;
        preferences.SetDefaults();
        preferences.data.soundOn = 1;
        // Keeps the card movie's time out of the recorded waits. The played-card test turns the
        // movies on to see those 50 ticks.
        preferences.data.animationsOn = 0;
        gPreferences = &preferences;
        // The player draws random numbers for variants and lead-ins; a fixed seed makes every run
        // of a test draw the same ones.
        SeedRandom(1);
    }
    // Both pointers lead into this fixture, so they are cleared before it is destroyed. The other
    // globals keep their values until the next SetUp sets them again.
    void TearDown() override {
        gSoundPlayer = nullptr;
        gPreferences = nullptr;
    }

    // Builds and starts the player, so a test sets the library path and the extra sounds on the
    // fakes before calling it. The default folders name only the program folder, which is where
    // the fake library lies. A second call would destroy the first player and leave its reference
    // dangling.
    SoundPlayer& Player(LibraryFolders folders = {"", "C:\\game\\", ""}) {
        player = std::make_unique<SoundPlayer>(libraries, device);
        player->InitPlayer(&preferences, folders);
        gSoundPlayer = player.get();
        return *player;
    }

    Preferences preferences;
    FakeSoundLibraries libraries;
    FakeSoundDevice device;
    std::unique_ptr<SoundPlayer> player;
    ScopedRecordingAlerts alerts;
};

TEST_F(SoundPlaying, TheLibraryIsSoughtInTheDataFolderThenTheProgramFolderThenTheMedium) {
    // Only the last place has the library, so all three attempts are recorded and their order can
    // be compared. On the medium the path gains the edition's folder, "english".
    libraries.libraryPath = "D:\\english\\Sounds2.dll";
    SoundPlayer& sound = Player({"C:\\data\\", "C:\\game\\", "D:\\"});
    EXPECT_EQ(libraries.opened, (std::vector<std::string>{"C:\\data\\Sounds2.dll",
                                                          "C:\\game\\Sounds2.dll",
                                                          "D:\\english\\Sounds2.dll"}));
    EXPECT_TRUE(sound.LibraryLoaded());
    ASSERT_NE(sound.Header(3), nullptr);
    // The base agrees with the samples heard through this channel: 6000 and the 616 of event 1616
    // make 6616.
    EXPECT_EQ(sound.Header(3)->sampleBase, 6000);
    EXPECT_EQ(sound.Header(3)->type, 0x20202020u);
    EXPECT_EQ(sound.Header(5)->channel, 5);
}

TEST_F(SoundPlaying, AnAnnouncementIsSpokenInTheSeatsVoiceAndTheGameWaitsForIt) {
    SoundPlayer& sound = Player();
    EXPECT_TRUE(sound.PlayEvent(1531, 1));  // "Re!" by seat 1, character code 2
    EXPECT_EQ(device.log, (std::vector<std::string>{"open C:\\game\\voices\\17531.wav", "play 1"}));
    EXPECT_EQ(device.waits, std::vector<uint32_t>{50});
    // Taken during the wait itself: the depth is 1 while the game waits and must be back at 0 once
    // PlayEvent returns, as checked below.
    EXPECT_EQ(device.depthDuringWaits, std::vector<int16_t>{1});
    EXPECT_EQ(sound.WaveDevice(), 1u);  // open until the device says it ended
    EXPECT_EQ(gSoundStarting, 0);
    EXPECT_EQ(gSoundWaitDepth, 0);
    sound.PlayEvent(1600, 2);  // the next sample first closes the previous one
    // Entries 0 and 1 are the open and play of the first sample. The fake sends no completion
    // notice, so device 1 is still open when the second event arrives.
    EXPECT_EQ(device.log[2], "stop 1");
    EXPECT_EQ(device.log[3], "close 1");
    EXPECT_EQ(device.log[4], "open C:\\game\\voices\\18600.wav");
}

TEST_F(SoundPlaying, ADeclaredGameMayBeginWithAWellOfTheSameVoice) {
    SoundPlayer& sound = Player();
    int withLeadIn = 0;
    // The lead-in comes by chance, so the event is repeated until both forms have surely been
    // heard with this seed; the counts after the loop demand at least one of each.
    for (int i = 0; i < 40; ++i) {
        device.log.clear();
        device.waits.clear();
        sound.PlayEvent(1616, 3);  // "I'll play a queens solo" by character code 5
        const std::vector<std::string> opened = Opened(device.log);
        ASSERT_FALSE(opened.empty());
        // The announcement is the last sample opened, with or without a lead-in. Seat 3 has code 5
        // in the default preferences, unlike in the voice table above, where it has code 4.
        EXPECT_EQ(opened.back(), "C:\\game\\voices\\6616.wav");
        if (opened.size() == 2) {
            ++withLeadIn;
            EXPECT_EQ(opened.front(), "C:\\game\\voices\\6584.wav");
            // The lead-in has a wait of its own, 70 ticks, before the 80 that the rule of 1616
            // gives.
            EXPECT_EQ(device.waits, (std::vector<uint32_t>{70, 80}));
        } else {
            EXPECT_EQ(device.waits, std::vector<uint32_t>{80});
        }
    }
    EXPECT_GT(withLeadIn, 0);
    EXPECT_LT(withLeadIn, 40);
}

TEST_F(SoundPlaying, SwitchesAndSettingsSilenceTheirEvents) {
    SoundPlayer& sound = Player();
    // Switch numbers count from 1 and this array from 0: the rule of 1505 names switch 8, which is
    // entry 7.
    preferences.data.soundEventSwitches[7] = 0;  // "Game Won": also governs its variants
    // Repeated because 1505 may turn into 1404 or 1436, and none of them may sound. PlayEvent
    // still returns true for an event that is silenced.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(sound.PlayEvent(1505, -1));
    EXPECT_TRUE(device.log.empty());
    // Switched on again, so that the silence that follows can only come from the general sound
    // setting.
    preferences.data.soundEventSwitches[7] = 1;
    preferences.data.soundOn = 0;
    EXPECT_TRUE(sound.PlayEvent(1505, -1));
    EXPECT_TRUE(device.log.empty());
    EXPECT_EQ(gSoundStarting, 0);
}

TEST_F(SoundPlaying, APlayedCardSoundsToItsEndAfterTheMovieTime) {
    SoundPlayer& sound = Player();
    preferences.data.animationsOn = 1;
    sound.PlayEvent(1503, 2);
    // A synchronous event is stopped and closed before PlayEvent returns, without waiting for a
    // notice. The exact path can be expected because 1503 has no variants without the extra
    // sounds.
    EXPECT_EQ(device.log, (std::vector<std::string>{"open C:\\game\\voices\\1503.wav",
                                                    "play to the end 1", "stop 1", "close 1"}));
    EXPECT_EQ(device.waits, std::vector<uint32_t>{50});  // the time of the card movie
    device.waits.clear();
    sound.PlayEvent(1503, 0);  // the human's own card: no movie to wait for
    EXPECT_TRUE(device.waits.empty());
}

TEST_F(SoundPlaying, AGermanSuitedCardSetTakesTheSamplesSixteenFurtherOn) {
    SoundPlayer& sound = Player();
    gGermanSuits = 1;
    // 1518 and 16 make 1534, which the voice of code 2 turns into 17534. Event 1518 may have a
    // lead-in, hence the look at the last sample opened.
    sound.PlayEvent(1518, 1);
    EXPECT_EQ(Opened(device.log).back(), "C:\\game\\voices\\17534.wav");
    gGermanSuits = 0;
}

TEST_F(SoundPlaying, AFailingDeviceIsReportedOnceAndTheGameGoesOn) {
    SoundPlayer& sound = Player();
    // These folders name no medium, so there is no second place to look and the missing file
    // counts as a device error, 275. With a medium, as in the next test, it is dropped without a
    // word.
    device.everyFileMissing = true;
    for (int event : {1531, 1530, 1600})
        EXPECT_TRUE(sound.PlayEvent(event, 1));
    EXPECT_EQ(Opened(device.log).size(), 3u);  // each sample is still tried
    ShowMediaReports();
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].text, "The sound could not be played: device error 275");
    // The first report has already been taken and shown, so this failure must not produce a second
    // one.
    sound.PlayEvent(1531, 1);
    ShowMediaReports();
    EXPECT_EQ(alerts.sink.alerts.size(), 1u);
}

TEST_F(SoundPlaying, ASampleMissingAlsoOnTheMediumIsDroppedSilently) {
    SoundPlayer& sound = Player({"", "C:\\game\\", "D:\\"});
    device.everyFileMissing = true;
    sound.PlayEvent(1531, 1);
    EXPECT_EQ(Opened(device.log), (std::vector<std::string>{"C:\\game\\voices\\17531.wav",
                                                           "D:\\english\\voices\\17531.wav"}));
    device.log.clear();
    device.everyFileMissing = false;
    // Now the file opens and it is the playing that fails, which must stay just as silent.
    device.playError = kWaveOutputsInUse;  // every output busy: dropped as well
    sound.PlayEvent(1531, 1);
    ShowMediaReports();
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(SoundPlaying, WithoutAWaveOutputTheGameStaysSilentAndSaysSoOnce) {
    device.waveOutput = false;
    SoundPlayer& sound = Player();
    // Comes first on purpose: an event with sound off must neither show the note nor use up its
    // single showing, which the rounds below still expect.
    preferences.data.soundOn = 0;
    sound.PlayEvent(1500, -1);
    ShowMediaReports();
    EXPECT_TRUE(alerts.sink.alerts.empty()) << "with sound off there is nothing to say";
    preferences.data.soundOn = 1;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(sound.PlayEvent(1531, 1));
        ShowMediaReports();
    }
    // Nothing is opened and nothing is waited for: a game without sound must not pause for words
    // that nobody hears.
    EXPECT_TRUE(device.log.empty());
    EXPECT_TRUE(device.waits.empty());
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].kind, AlertKind::Note);
    EXPECT_EQ(alerts.sink.alerts[0].text, "This computer has no sound output, so the game stays silent.");
}

TEST_F(SoundPlaying, OnlyTheEndOfTheSoundThatPlaysEndsIt) {
    SoundPlayer& sound = Player();
    sound.PlayEvent(1531, 1);
    const uint32_t playing = sound.WaveDevice();
    // Cleared so that the log shows only what the notices below bring about.
    device.log.clear();
    sound.DeviceNotified(4, playing);           // aborted: the notice of a stopped device
    // The fake numbers its devices from 1, so this is device 8, which was never opened. Accepting
    // a notice for another device would cut off the sound that is playing.
    sound.DeviceNotified(kNotifySuccessful, playing + 7);  // a device closed before
    EXPECT_EQ(sound.WaveDevice(), playing);
    EXPECT_TRUE(device.log.empty());
    sound.DeviceNotified(kNotifySuccessful, playing);
    EXPECT_EQ(sound.WaveDevice(), 0u);
    EXPECT_EQ(device.log, (std::vector<std::string>{"stop 1", "close 1"}));
}

TEST_F(SoundPlaying, TheExtraVariantsNeedTheLibrarysPreferences) {
    // Must precede Player(), because the answer is already expected right after the player has
    // started.
    libraries.extraSounds = true;
    SoundPlayer& sound = Player();
    EXPECT_TRUE(sound.ExtraSounds());
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i) {
        device.log.clear();
        sound.PlayEvent(1503, 1);
        heard.insert(Opened(device.log).back());
    }
    // Comparing whole sets demands that all three recordings turn up within the 60 plays and that
    // no other does. Seat 1 leaves no trace in the names, since a played card is a noise and not
    // speech.
    EXPECT_EQ(heard, (std::set<std::string>{"C:\\game\\voices\\1420.wav", "C:\\game\\voices\\1421.wav",
                                            "C:\\game\\voices\\1503.wav"}));
}

}  // namespace
