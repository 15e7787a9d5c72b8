/*
 * Tests the movies at three levels: the files in the film folder are decoded, the functions that
 * permit, place and clip a movie are checked against tables, and a real MoviePlayer runs beside a
 * real SoundPlayer. The player tests take files from memory and time, messages, windows and sound
 * output from fakes. A test moves the clock by hand and calls Idle, or lets the scripted pump run
 * a handler during a wait. Results are read from the player's slots and the fakes' logs.
 */
#include "media/movie_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/sound_player.h"
#include "media/testing/media_fakes.h"
#include "program/folders.h"
#include "program/movie_names.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "toolbox/edition.h"
#include "toolbox/quit.h"
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// ---------------------------------------------------------------------------
// The generated movies: every name the movie player can ask for is there.

// The file system's form of a movie name: Windows takes the program's own
// code page; elsewhere the names are stored in UTF-8.
std::string FromWindows1252(const std::string& name) {
#ifdef _WIN32
    return name;
#else
    std::string utf8;
    // Unsigned, because a plain char may be signed, and bytes from 0x80 up would then be negative
    // and pass for ASCII.
    for (unsigned char c : name) {
        if (c < 0x80) {
            utf8 += char(c);
        } else {  // the Latin-1 letters of the names
            // Two UTF-8 bytes carry the top two and the low six bits: 0xE4 becomes 0xC3 0xA4. This
            // holds from 0xA0 up, where the code page and Latin-1 agree.
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return utf8;
#endif
}

TEST(GeneratedMovies, EveryNameTheTablesProduceIsThereAndEveryKindPlays) {
    const std::filesystem::path film = QUARNEL_FILM_FOLDER;
    // The names separate their folders with colons, which must become slashes before the path is
    // joined.
    auto pathOf = [&](const std::string& name) {
        std::string relative = FromWindows1252(name);
        std::replace(relative.begin(), relative.end(), ':', '/');
        return film / relative;
    };
    std::set<std::string> names;
    std::set<std::string> played;  // each kind and size once: the rooms differ only in their walls
    for (int kind = 0; kind <= kLastMovieKind; ++kind)
        for (int size = 0; size < 4; ++size)
            for (bool english : {true, false}) {
                for (int room = 0; room < 6; ++room)
                    names.insert(BuildMovieName(kind, room, size, english));
                // The room turns with the kind, so kind 8 is decoded in room 2 and the sample
                // still touches different rooms.
                played.insert(BuildMovieName(kind, kind % 6, size, english));
            }
    // The set drops names that several combinations share, so a change that merges or splits names
    // shows here even when each file exists.
    EXPECT_EQ(names.size(), 741u);  // the story's five in both editions
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::is_regular_file(pathOf(name))) << name;
    for (const std::string& name : played) {
        std::ifstream file(pathOf(name), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        std::string fault;
        const std::optional<SorMovie> movie = DecodeSor(bytes, &fault);
        // An ASSERT, since the lines below dereference the movie; the first file that fails to
        // decode ends the test.
        ASSERT_TRUE(movie) << name << ": " << fault;
        EXPECT_GE(movie->frames.size(), 8u) << name;
        EXPECT_LE(movie->Duration(), 2 * kMovieTimeScale) << name;
    }
}

// The story's movies play once in the cemetery's top-left corner and their
// last frame stays there: none may reach the inscription of either edition,
// drawn at (195, 135) and (227, 136).
TEST(GeneratedMovies, TheStoryMoviesKeepClearOfTheCemeteryInscription) {
    for (int kind = kStoryMovieKind; kind <= kLastMovieKind; ++kind)
        for (bool english : {true, false}) {
            std::string name = FromWindows1252(BuildMovieName(kind, 0, 0, english));
            std::ifstream file(std::filesystem::path(QUARNEL_FILM_FOLDER) / name, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
            const std::optional<SorMovie> movie = DecodeSor(bytes, nullptr);
            ASSERT_TRUE(movie) << name;
            // A picture starting at (0, 0) covers the point only if it passes it in both
            // directions, so clearing one is enough: 300 x 100 passes, 200 x 140 fails. Testing
            // (195, 135) also covers (227, 136), which lies further out both ways.
            EXPECT_TRUE(movie->width <= 195 || movie->height <= 135) << name;
        }
}

// ---------------------------------------------------------------------------
// Permissions and places.

TEST(MoviePermission, TheAnimationSettingsLetOnlyTheirKindsThrough) {
    struct Case {
        int kind;
        bool animationsOn;
        int16_t exclusions;
        bool allowed;
    };
    // The exclusions act as bits. In these rows 1 stops kinds 0 and 16 but not 17, and 2 stops 24
    // and 41 but not 23 or 42. Kind 43 passes with both set. With animations off, 50 and 54 still
    // start, while 17 and 49 do not.
    const Case cases[] = {
        {50, false, 0, true},  {54, false, 3, true},  {17, false, 0, false}, {49, false, 0, false},
        {17, true, 0, true},   {0, true, 1, false},   {16, true, 1, false},  {17, true, 1, true},
        {23, true, 2, true},   {24, true, 2, false},  {41, true, 2, false},  {42, true, 2, true},
        {14, true, 2, true},   {43, true, 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovieAllowed(c.kind, c.animationsOn, c.exclusions), c.allowed) << c.kind;
}

TEST(MoviePlaces, KindsTakeTheirLayoutElementOrTheirTablesPoint) {
    // The rows probe the ends of runs and the exceptions inside them: 17 gives 23 and 22 gives 28,
    // six more each time, while 14 has element 22 although 11 and 15 share 19. Kind 43 has no
    // element and takes a fixed point instead.
    const std::pair<int, int> elements[] = {{0, 9}, {3, 9}, {1, 10}, {2, 11}, {4, 12}, {10, 18},
                                            {11, 19}, {15, 19}, {16, 20}, {14, 22}, {17, 23},
                                            {22, 28}, {23, 29}, {39, 29}, {40, 30}, {27, 31},
                                            {42, 31}, {43, -1}};
    for (auto [kind, element] : elements)
        EXPECT_EQ(LayoutElementOf(kind), element) << kind;
    // Points are vertical first: 33 down and 131 across. Sizes 2 and 3 share one point for kind
    // 47.
    EXPECT_EQ(SpecialMoviePosition(43, 1), (Point{33, 131}));
    EXPECT_EQ(SpecialMoviePosition(45, 0), (Point{27, 0}));
    EXPECT_EQ(SpecialMoviePosition(47, 2), (Point{36, 183}));
    EXPECT_EQ(SpecialMoviePosition(47, 3), (Point{36, 183}));
}

TEST(MovieClips, EachShapeKeepsItsMovieOffItsNeighbour) {
    const Rect box{100, 50, 300, 150};  // 200 x 100
    struct Case {
        int kind, pubGame, screenSize;
        MovieClip clip;
    };
    // Each clip is two rectangles whose union may be drawn. For kind 2 at size 0, 0.45 of 200 is
    // 90, so the full-height part starts at x 190 and the strip left of it only at y 120. For kind
    // 24 the right 100 pixels are open only from y 110, which is the top 50 plus half the height
    // plus 10. Kinds 29, 34 and 39 keep that y, but leave 55 or 80 pixels. An empty clip means the
    // whole box is drawn.
    const Case cases[] = {
        {2, 1, 0, {true, {190, 50, 300, 150}, {100, 120, 190, 150}}},   // 0.45 of the width
        {2, 1, 1, {true, {150, 50, 300, 150}, {100, 120, 150, 150}}},   // 0.25 on 640 x 480
        {14, 1, 2, {true, {105, 50, 300, 100}, {100, 100, 300, 150}}},
        {15, 0, 1, {true, {100, 50, 197, 62}, {100, 63, 300, 150}}},
        {15, 1, 1, {}},  // only the Skat pub's small screen
        {15, 0, 0, {}},
        {24, 1, 0, {true, {100, 50, 200, 150}, {200, 110, 300, 150}}},
        {29, 1, 1, {true, {100, 50, 245, 150}, {245, 110, 300, 150}}},
        {34, 1, 2, {true, {100, 50, 220, 150}, {220, 110, 300, 150}}},
        {39, 1, 3, {true, {100, 50, 220, 150}, {220, 110, 300, 150}}},
        {25, 1, 0, {}},
        {17, 1, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovieClipShape(c.kind, box, c.pubGame, c.screenSize), c.clip)
            << c.kind << " size " << c.screenSize;
}

// ---------------------------------------------------------------------------
// The player over the game's own movie layer, with files in memory.

std::vector<uint8_t> TinyMovie(int frames, uint16_t frameTime = 60, uint16_t width = 40,
                               uint16_t height = 30) {
    // Each picture is one flat colour, index 0 and 1 in turn. The movie lasts frames times
    // frameTime units, and 600 units make a second: the default 60 gives 100 ms a frame.
    std::vector<std::vector<uint8_t>> pictures;
    for (int f = 0; f < frames; ++f)
        pictures.emplace_back(std::size_t(width) * height, uint8_t(f % 2));
    const std::vector<uint32_t> colours = {0x000000, 0xFFFFFF};
    return EncodeSor(width, height, frameTime, colours, pictures);
}

class MoviePlaying : public ::testing::Test {
protected:
    // The members already exist here, so the fakes are in place before movie support starts and
    // the players are built. Language 1 and screen mode 0 must match the edition and size that Put
    // builds names with.
    void SetUp() override {
        gEnglishLanguage = 1;
        gTableKind = 1;
        gQuitRequested = 0;
        gDataFolder = "C:\\game\\";
        gProgramFolder = "C:\\game\\";
        gCdRoot = "D:\\";
        // The defaults come first, as they would overwrite the settings below.
        preferences.SetDefaults();
        preferences.data.animationsOn = 1;
        preferences.data.soundOn = 1;
        preferences.data.screenMode = 0;
        gPreferences = &preferences;
        gMoviesAvailable = StartMovieSupport();
        player = std::make_unique<MoviePlayer>(&preferences);
        gMoviePlayer = player.get();
        sound = std::make_unique<SoundPlayer>(libraries, device);
        sound->InitPlayer(&preferences, {"", "C:\\game\\", ""});
        gSoundPlayer = sound.get();
        // A fixed seed makes random choices the same in each run.
        SeedRandom(1);
    }
    // The movies go while the windows, the stage and the movie layer still stand. The globals are
    // then cleared, because they point at members about to be destroyed.
    void TearDown() override {
        player->RemoveAllMovies();
        StopMovieSupport();
        gMoviesAvailable = 0;
        gMoviePlayer = nullptr;
        gSoundPlayer = nullptr;
        gPreferences = nullptr;
        gQuitRequested = 0;
    }

    // Puts a movie where the player looks for kind in room 0 on the 800 x 600 screen.
    std::string Put(int kind, std::vector<uint8_t> bytes) {
        // Room 0, size 0 and English must agree with Play and SetUp, or the player looks for
        // another name and finds nothing.
        std::string name = BuildMovieName(kind, 0, 0, true);
        std::replace(name.begin(), name.end(), ':', '\\');
        files.files["C:\\game\\film\\" + name] = std::move(bytes);
        return name;
    }
    // By default the movie has no sound and no speaking seat (-1), and the call does not wait for
    // it.
    bool Play(int kind, int event = -1, int seat = -1, bool stopWithSound = true, bool wait = false) {
        return player->PlayMovieIfAllowed(&windows.tableWindow, kind, 0, event, seat, stopWithSound,
                                          wait);
    }
    // Keeps the paths from the device's "open " lines in the order they were opened, so tests can
    // check both the number and the order of samples.
    std::vector<std::string> OpenedSamples() {
        std::vector<std::string> opened;
        for (const std::string& line : device.log)
            if (line.rfind("open ", 0) == 0)
                opened.push_back(line.substr(5));
        return opened;
    }

    // Members are destroyed in reverse order, so the order here matters: each seam goes before the
    // fake it points to, and both players go before the stage, windows, clock and sound device
    // they work with.
    Preferences preferences;
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    FakeClock clock;
    ScopedClock useClock{clock};
    ScriptedPump pump{clock};
    ScopedSeam<MessagePump, SetMessagePump> usePump{pump};
    FakeMovieWindows windows;
    ScopedMovieWindows useWindows{windows};
    FakeStage stage{&windows.tableWindow};
    ScopedMovieStage useStage{stage};
    FakeSoundLibraries libraries;
    FakeSoundDevice device;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<MoviePlayer> player;
    ScopedRecordingAlerts alerts;
};

TEST_F(MoviePlaying, ATableMovieTakesItsPlaceAndShapeAndRunsToItsEnd) {
    Put(24, TinyMovie(10, 60, 300, 120));  // seat 1 plays a card: 10 frames of 60 units, one second
    ASSERT_TRUE(Play(24));
    const MovieSlot slot = player->Slot(0);
    EXPECT_EQ(slot.position, (Point{58, 290}));  // element 29's top-left
    // The size comes from the movie and not from the layout element: 290 + 300 is 590 and 58 + 120
    // is 178.
    EXPECT_EQ(slot.rectangle, (Rect{290, 58, 590, 178}));
    EXPECT_TRUE(windows.framesComing);

    player->Idle();
    ASSERT_EQ(windows.drawn.size(), 1u);
    // Kept in screen terms by the layer, drawn in the window's own terms.
    EXPECT_EQ(windows.drawn[0].area, (Rect{290, 58, 590, 178}));
    EXPECT_EQ(windows.drawn[0].frame, 0u);
    // The first opponent's card movie leaves the 100 pixels of its upper right alone.
    const MovieClip& clip = windows.drawn[0].clip;
    ASSERT_TRUE(clip.clipped);
    EXPECT_EQ(clip.first, (Rect{290, 58, 490, 178}));
    EXPECT_EQ(clip.second, (Rect{490, 128, 590, 178}));

    // 500 ms are 300 units, and at 60 units a frame that is frame 5.
    clock.now += 500;
    player->Idle();
    EXPECT_EQ(windows.drawn.back().frame, 5u);
    // Now 1100 ms, or 660 units, past the movie's 600.
    clock.now += 600;
    EXPECT_FALSE(player->Idle());  // finished: removed and its area painted again
    EXPECT_EQ(player->CountMovies(), 0);
    EXPECT_EQ(windows.clippedPaints, std::vector<Rect>{slot.rectangle});
    EXPECT_EQ(stage.log, std::vector<std::string>{"paint 290,58,590,178"});
    EXPECT_FALSE(windows.framesComing);
}

TEST_F(MoviePlaying, TheLastDealMovieGivesTheTableItsCardsBack) {
    Put(14, TinyMovie(8));
    ASSERT_TRUE(Play(14));
    clock.now += 1000;
    player->Idle();
    // The log's order counts: the phase value is set before the area is painted. The area is the
    // default 40 x 30 picture at (44, 220), and this kind is painted without the clipping that
    // other table movies get.
    EXPECT_EQ(stage.log, (std::vector<std::string>{"phase 1", "paint 220,44,260,74"}));
    EXPECT_TRUE(windows.clippedPaints.empty());
}

TEST_F(MoviePlaying, ARefusedOrMissingMoviesSoundStillPlays) {
    preferences.data.animationsOn = 0;
    EXPECT_FALSE(Play(0, 1501));  // the shuffle: no animations, yet the cards are heard
    preferences.data.animationsOn = 1;
    EXPECT_FALSE(Play(1, 1501));  // no such file
    // One sample for each refusal: both times the sound falls back to the event's own number,
    // without a movie kind in its name.
    EXPECT_EQ(OpenedSamples(), (std::vector<std::string>{"C:\\game\\voices\\1501.wav",
                                                        "C:\\game\\voices\\1501.wav"}));
}

TEST_F(MoviePlaying, AMissingOrDamagedMovieIsSaidOnceAndNeverTriedAgain) {
    Put(17, {'S', 'O', 'R', '1', 0});  // damaged
    EXPECT_FALSE(Play(17));
    EXPECT_FALSE(Play(18));            // missing
    EXPECT_FALSE(Play(17));
    ShowMovieReports();
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].kind, AlertKind::Note);
    // Kind 17 was asked for twice but is named once. Taking the report also empties it, which is
    // why the second call below adds no alert.
    EXPECT_EQ(alerts.sink.alerts[0].text,
              "The movie film\\Beide\\G792\\R1\\Red1PeR1.sor, film\\Person4\\G792\\R1\\Red2PeR1.sor "
              "is missing or damaged; the game goes on without it.");
    // Mended on disk meanwhile: the run goes on without it, as it was told.
    Put(17, TinyMovie(8));
    EXPECT_FALSE(Play(17));
    ShowMovieReports();
    EXPECT_EQ(alerts.sink.alerts.size(), 1u);
}

TEST_F(MoviePlaying, AMovieOnlyOnTheMediumPlaysFromThere) {
    std::string name = BuildMovieName(20, 0, 0, true);
    std::replace(name.begin(), name.end(), ':', '\\');
    // Nothing is put under C:\game\, so the player has to go on to the same relative name under
    // the CD root.
    files.files["D:\\film\\" + name] = TinyMovie(8);
    EXPECT_TRUE(Play(20));
}

TEST_F(MoviePlaying, TableMoviesNeedATableAndAnActiveWindow) {
    Put(21, TinyMovie(8));
    windows.active = nullptr;  // another program is in front
    EXPECT_FALSE(Play(21));
    // The main window in front is enough, although the movie belongs to the table window.
    windows.active = &windows.mainWindow;
    MovieStage* table = SetMovieStage(nullptr);
    EXPECT_FALSE(Play(21)) << "without a table there is no place for it";
    SetMovieStage(table);
    // Succeeds with the same file, which shows that the two refusals above did not mark the name
    // as missing.
    EXPECT_TRUE(Play(21));
}

TEST_F(MoviePlaying, NeverMoreThanFourMoviesEvenWhenOthersStartDuringTheSeatWait) {
    for (int kind : {0, 1, 2, 20, 21, 17, 18})
        Put(kind, TinyMovie(10));
    ASSERT_TRUE(Play(17, -1, 1));  // seat 1 speaks: the next speaker waits for it
    // The handler gets the number of the message, counted from 1, and here starts movies from
    // inside the wait of Play(18).
    pump.handler = [this](int n) {
        if (n == 1)  // meanwhile the deal fills every place
            for (int kind : {0, 1, 2})
                Play(kind);
    };
    // One movie ran when this call began, and three more start while it waits for seat 1. The free
    // place must therefore be checked after the wait as well, since the slots hold only four.
    EXPECT_FALSE(Play(18, -1, 2));
    EXPECT_EQ(player->CountMovies(), 4);
    pump.handler = nullptr;
    EXPECT_FALSE(Play(20)) << "a fifth movie";
}

TEST_F(MoviePlaying, ASecondSpeakerWaitsUntilTheFirstHasSpoken) {
    Put(17, TinyMovie(10));
    Put(18, TinyMovie(10));
    // Without this step nothing would advance or remove the first movie during the wait.
    pump.handler = [](int) { IdleMovies(); };  // the timer's idle step
    ASSERT_TRUE(Play(17, 1531, 1));  // "Re!" by seat 1, heard with the movie
    ASSERT_TRUE(Play(18, 1530, 2));
    EXPECT_GT(pump.dispatched, 0);
    EXPECT_EQ(player->CountMovies(), 1);
    // Removing the first movie frees slot 0, and the second speaker's movie takes it.
    EXPECT_EQ(player->Slot(0).seat, 2);
    // With a movie the sample's name joins the kind and the event's last three digits: kind 17 and
    // event 1531 give 17531.
    EXPECT_EQ(OpenedSamples(), (std::vector<std::string>{"C:\\game\\voices\\17531.wav",
                                                        "C:\\game\\voices\\18530.wav"}));
}

TEST_F(MoviePlaying, TheEndOfASoundRemovesEveryMovieThatStopsWithIt) {
    for (int kind : {17, 20, 21, 22})
        Put(kind, TinyMovie(10));
    ASSERT_TRUE(Play(20, 1500, -1, true));
    ASSERT_TRUE(Play(21, -1, -1, true));   // no sound: stays
    ASSERT_TRUE(Play(22, 1501, -1, true));
    ASSERT_TRUE(Play(17, 1507, -1, false));  // keeps running after its sound
    // Movie 22 goes too, although its own sound is 1501: having a sound and stopping with it is
    // what counts. The two left close up in their old order, so 21 moves to slot 0 and 17 to slot
    // 1.
    player->SoundEnded(1500);
    ASSERT_EQ(player->CountMovies(), 2);
    EXPECT_EQ(player->Slot(0).kind, 21);
    EXPECT_EQ(player->Slot(1).kind, 17);
}

TEST_F(MoviePlaying, TheSpokenMovieOfASeatCutsAtASecondWhenNoWordsAreWaitedFor) {
    // Twelve frames of 100 units last two seconds, so a removal after 1.1 seconds can only be the
    // cut and not the movie's end.
    Put(17, TinyMovie(12, 100));
    ASSERT_TRUE(Play(17, 1531, 1));
    clock.now += 900;
    player->Idle();
    EXPECT_EQ(player->CountMovies(), 1);
    clock.now += 200;  // past 600 units
    // A depth above zero means that somebody waits for the words; the cut is put off until the
    // next Idle after it drops back.
    ++gSoundWaitDepth;
    player->Idle();
    --gSoundWaitDepth;
    EXPECT_EQ(player->CountMovies(), 1) << "kept while its words are waited for";
    player->Idle();
    EXPECT_EQ(player->CountMovies(), 0);
}

TEST_F(MoviePlaying, WaitingForAMovieEndsWithItAndNeverHoldsAQuit) {
    Put(4, TinyMovie(10));   // the human deals: one second
    Put(43, TinyMovie(60));  // the reception's talk, six seconds
    pump.handler = [this](int n) {
        if (n == 2)
            Play(43);  // an idle movie starts while the game waits
    };
    // The wait must follow its own movie and not a slot or the count: movie 43 starts in slot 1,
    // moves to slot 0 when movie 4 ends, and still runs when the call returns.
    ASSERT_TRUE(Play(4, -1, -1, true, true));
    EXPECT_EQ(player->CountMovies(), 1);
    EXPECT_EQ(player->Slot(0).kind, 43);
    EXPECT_LE(pump.dispatched, 22) << "about a second of messages, not six";
    // Both counters must be back at zero, or later code would believe a wait is still running.
    EXPECT_EQ(gWaitDepth, 0);
    EXPECT_EQ(gMovieWaitRunning, 0);

    player->RemoveAllMovies();
    pump.dispatched = 0;
    pump.handler = [](int n) {
        if (n == 3)
            RequestQuit();
    };
    // Still true, because the movie did start; a quit only cuts the wait short, right after the
    // third message.
    ASSERT_TRUE(Play(4, -1, -1, true, true));
    EXPECT_EQ(pump.dispatched, 3);
    EXPECT_EQ(pump.wakes, 1);

    // Cleared so that the last round meets only the quit that comes out of the pump itself.
    gQuitRequested = 0;
    player->RemoveAllMovies();
    pump.handler = nullptr;
    pump.dispatched = 0;
    pump.quitAt = 2;
    pump.quitCode = 3;
    ASSERT_TRUE(Play(4, -1, -1, true, true));
    // The wait took the quit message from the queue, so it must post it again with its code for
    // the outer loop to see.
    EXPECT_EQ(pump.reposted, std::vector<int>{3});
}

TEST_F(MoviePlaying, TheAnteroomIsRedrawnAndTheStoryPlaysWithAnimationsOff) {
    Put(45, TinyMovie(8));
    Put(50, TinyMovie(8));
    ASSERT_TRUE(Play(45));
    EXPECT_EQ(player->Slot(0).position, (Point{27, 0}));
    StopAllMovies();
    // An anteroom movie is redrawn through the stage's picture call, so the log holds no paint.
    EXPECT_EQ(stage.log, std::vector<std::string>{"anteroom"});
    preferences.data.animationsOn = 0;
    ASSERT_TRUE(Play(50));
    EXPECT_EQ(player->Slot(0).position, (Point{30, 3}));  // inside the dialog's frame
}

TEST_F(MoviePlaying, AnOpponentsWordsComeWithItsMovieAndASeatZeroNeverTriesOne) {
    Put(18, TinyMovie(10));
    // This goes through the global players set in SetUp; seat 2 leads to movie kind 18.
    PlaySoundEvent(1604, 2);   // "Reservation!" by seat 2, on screen
    EXPECT_EQ(player->CountMovies(), 1);
    EXPECT_EQ(player->Slot(0).kind, 18);
    EXPECT_EQ(OpenedSamples(), std::vector<std::string>{"C:\\game\\voices\\18604.wav"});
    PlaySoundEvent(1604, 0);   // the human's own words: never a movie
    EXPECT_EQ(player->CountMovies(), 1);
    PlaySoundEvent(1604, 3);   // seat 3's movie is missing: heard all the same
    // The three samples are the movie's 18604, the one for seat 0, and 6604 for seat 3, which
    // replaces the sample that would have gone with the movie.
    EXPECT_EQ(OpenedSamples().size(), 3u);
    EXPECT_EQ(OpenedSamples().back(), "C:\\game\\voices\\6604.wav");
}

}  // namespace
