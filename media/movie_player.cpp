/*
 * Runs up to kMaxMovies movies at once on top of the movie layer, held in the first count_ slots
 * in the order they started. A request is checked against the preferences, turned into a file
 * path, loaded, placed and started; if that fails, its sound is played alone. Idle then redraws
 * the running movies and drops those that are done; a removal closes the gap in the slots and may
 * have the stage repaint what the movie covered. Waiting runs message handlers, so slots, indices
 * and the stage must be looked at again afterwards.
 */
#include "media/movie_player.h"

#include <algorithm>

#include "media/sound_player.h"
#include "program/folders.h"
#include "program/movie_names.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/file_backend.h"
#include "toolbox/quit.h"
#include "toolbox/ticks.h"
#include "toolbox/waits.h"

MoviePlayer* gMoviePlayer = nullptr;
int32_t gMovieWaitRunning = 0;

namespace {

MovieStage* gStage = nullptr;

constexpr int kMediaList = 1000;
constexpr int kIndexMovieMissing = 294;
constexpr int32_t kSpokenMovieTime = 600;   // a second: then a speaking opponent stops
constexpr uint32_t kSeatWaitTicks = 60;
constexpr int kMaxSeatWaits = 8;             // a speaking movie never runs this long
constexpr uint32_t kMovieWaitMargin = 180;   // ticks beyond the movie's length

// Special movies 43-49: top-left (v, h) on 640 x 480, 800 x 600 and 1024 x 768.
struct SpecialPlace {
    Point small, medium, large;
};
constexpr SpecialPlace kSpecialPlaces[] = {
    {{33, 131}, {25, 183}, {33, 258}},  // 43 talking
    {{33, 131}, {25, 183}, {33, 258}},  // 44 end of the talk
    {{34, 0}, {27, 0}, {36, 0}},        // 45 cat
    {{34, 0}, {27, 0}, {36, 0}},        // 46 skeleton
    {{34, 93}, {26, 132}, {36, 183}},   // 47 looking
    {{9, 317}, {9, 317}, {9, 317}},     // 48 fist
    {{32, 427}, {32, 427}, {32, 427}},  // 49 head shaking
};

int ScreenSize(const Preferences* preferences) {
    return preferences != nullptr ? std::clamp<int>(preferences->data.screenMode, 0, 3) : 0;
}

}  // namespace

MovieStage* CurrentMovieStage() { return gStage; }

MovieStage* SetMovieStage(MovieStage* stage) {
    MovieStage* old = gStage;
    gStage = stage;
    return old;
}

MovieKindClass KindClassOf(int kind) {
    if (kind <= kLastTableMovieKind)
        return MovieKindClass::Table;
    return kind <= kLastAnteroomMovieKind ? MovieKindClass::Anteroom : MovieKindClass::Window;
}

// Kinds can share a place: 0 and 3 both use element 9. The static_assert ties the table's length
// to the last table kind, so a new kind needs an entry here.
int LayoutElementOf(int kind) {
    static constexpr int8_t kElements[] = {
        9,  10, 11, 9,  12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 19, 20, 23, 24, 25, 26, 27,
        28, 29, 29, 30, 31, 31, 29, 29, 30, 31, 31, 29, 29, 30, 31, 31, 29, 29, 30, 31, 31};
    static_assert(std::size(kElements) == kLastTableMovieKind + 1);
    return kind >= 0 && kind <= kLastTableMovieKind ? kElements[kind] : -1;
}

// With animations off only kinds from kStoryMovieKind up remain. With them on, the 1 in exclusions
// drops kinds up to 16 and the 2 drops 24 to 41; with both set, kind 20 still plays.
bool MovieAllowed(int kind, bool animationsOn, int16_t exclusions) {
    if (!animationsOn)
        return kind >= kStoryMovieKind;
    if (kind <= 16 && (exclusions & 1) != 0)
        return false;
    return !(kind >= 24 && kind <= 41 && (exclusions & 2) != 0);
}

Point SpecialMoviePosition(int kind, int screenSize) {
    if (kind < kFirstAnteroomMovieKind || kind > 49)
        return {};
    const SpecialPlace& place = kSpecialPlaces[kind - kFirstAnteroomMovieKind];
    // Size 1 is the smallest screen and size 0 the middle one, so the numbers do not rise with the
    // resolution: kind 43 at size 0 starts at v 25, h 183.
    return screenSize == 1 ? place.small : screenSize == 0 ? place.medium : place.large;
}

MoviePlayer::MoviePlayer(Preferences* preferences) : preferences_(preferences) {}

// StartMovie plays the sound itself when it succeeds, and its failures return before that point;
// this keeps the sound from being played twice.
bool MoviePlayer::PlayMovieIfAllowed(void* window, int kind, int roomCode, int sound, int seat,
                                     bool stopWithSound, bool wait) {
    const bool animationsOn = preferences_ != nullptr && preferences_->data.animationsOn != 0;
    const int16_t exclusions = preferences_ != nullptr ? preferences_->data.animationExclusions : 0;
    if (MovieAllowed(kind, animationsOn, exclusions) &&
        StartMovie(window, kind, roomCode, sound, seat, stopWithSound, wait))
        return true;
    // The sound belongs to the game, not to the movie: it is heard without one.
    if (sound >= 0 && gSoundPlayer != nullptr)
        gSoundPlayer->PlayEvent(sound, seat);
    return false;
}

std::string MoviePlayer::MoviePath(const std::string& name) const {
    std::string local = name;
    std::replace(local.begin(), local.end(), ':', '\\');
    const std::string folder = gDataFolder.empty() ? gProgramFolder : gDataFolder;
    std::string path = folder + "film\\" + local;
    // The data folder, or the program folder when none is set, comes before the CD. The CD path is
    // returned unchecked, and PathToFileSpec finds out whether it exists.
    if (!CurrentFileBackend().Exists(path.c_str()))
        path = gCdRoot + "film\\" + local;
    return path;
}

bool MoviePlayer::RefuseMissing(const std::string& name) {
    // The set outlives the report: a name is reported once, and StartMovie then refuses it without
    // looking at the disk again. Files that fail to load land here too.
    if (missing_.insert(name).second) {
        std::string shown = "film\\" + name;
        std::replace(shown.begin(), shown.end(), ':', '\\');
        report_ += (report_.empty() ? "" : ", ") + shown;
    }
    return false;
}

std::string MoviePlayer::TakeMovieReport() {
    std::string report;
    report.swap(report_);
    return report;
}

// Looks at slot 0, the movie that started first, once per round. Eight rounds of 60 ticks bound
// the wait at about eight seconds, after which the new movie no longer holds back.
void MoviePlayer::WaitForQuietSeats() {
    // Two opponents never speak at once; a speaking movie ends within a few seconds.
    for (int round = 0; round < kMaxSeatWaits && gSoundPlayer != nullptr && count_ > 0 &&
                        slots_[0].seat >= 0 && !QuitRequested();
         ++round)
        WaitTicks(kSeatWaitTicks);
}

bool MoviePlayer::StartMovie(void* window, int kind, int roomCode, int sound, int seat,
                             bool stopWithSound, bool wait) {
    MovieWindows* windows = CurrentMovieWindows();
    const MovieKindClass kindClass = KindClassOf(kind);
    // Asked once before any work and again after the wait. The window in front must be the movie's
    // own or the main one.
    auto mayStart = [&] {
        // Table movies are placed by the table: without one there is no place for them.
        return count_ < kMaxMovies && window != nullptr && gMoviesAvailable && windows != nullptr &&
               (kindClass != MovieKindClass::Table || gStage != nullptr) &&
               (windows->ActiveWindow() == window || windows->ActiveWindow() == windows->MainWindow());
    };
    if (kind < 0 || kind > kLastMovieKind || !mayStart())
        return false;
    const int screenSize = ScreenSize(preferences_);
    const std::string name = BuildMovieName(kind, roomCode, screenSize, gEnglishLanguage != 0);
    if (missing_.count(name) != 0)
        return false;
    MovieFileSpec spec;
    if (PathToFileSpec(MoviePath(name).c_str(), &spec, 0) != 0)
        return RefuseMissing(name);

    // The movie plays in the current port: the given window becomes it.
    void* port = windows->CurrentPort();
    const bool portChanged = port != window;
    if (portChanged)
        windows->SetCurrentPort(window);
    // Each way out from here on must call this, or the caller is left with another current port.
    auto restorePort = [&] {
        if (portChanged)
            windows->SetCurrentPort(port);
    };
    if (seat >= 0)
        WaitForQuietSeats();
    // Handlers ran during the wait: the table may be gone and the places taken.
    if (!mayStart()) {
        restorePort();
        return false;
    }

    MovieFileRef file = 0;
    Movie movie = nullptr;
    int error = OpenMovieFileForReading(spec, &file, 1);
    if (error == 0) {
        int16_t resourceId = 0;
        bool changed = false;
        error = LoadMovieFromFile(&movie, file, &resourceId, nullptr, 1, &changed);
        // Closed whether or not the load worked; otherwise the layer would hold the file's bytes
        // until support stops.
        CloseMovieFileRef(file);
    }
    if (error != 0) {
        restorePort();
        return RefuseMissing(name);
    }

    // mayStart has just made sure this slot is free. Idle does not see it until count_ grows
    // below, when the movie is placed and running.
    MovieSlot& slot = slots_[std::size_t(count_)];
    slot = MovieSlot{};
    slot.movie = movie;
    slot.sound = int16_t(sound);
    slot.seat = int16_t(seat);
    slot.stopWithSound = stopWithSound;
    slot.window = window;
    slot.wait = wait;
    slot.kind = uint8_t(kind);
    slot.kindClass = kindClass;
    if (kindClass == MovieKindClass::Table) {
        const Rect element = gStage->LayoutRect(LayoutElementOf(kind));
        slot.position = {element.top, element.left};
    } else if (kindClass == MovieKindClass::Anteroom) {
        slot.position = SpecialMoviePosition(kind, screenSize);
    } else {
        // Kinds above 49 borrow 49's place: with a frame offset of v 22 and h 3, 32 and 427 become
        // v 54 and h 430. Story movies start right at the frame.
        const Point first = SpecialMoviePosition(std::min(kind, 49), 1);
        const Point frame = windows->DialogFrameOffset();
        slot.position = kind >= kStoryMovieKind ? frame : Point{first.v + frame.v, first.h + frame.h};
    }

    Rect box;
    GetMovieRect(movie, &box);
    // A fresh movie's box starts at 0, 0 and gives only its size. The slot keeps window
    // coordinates for the later repaint, while the layer gets the same rectangle in screen terms.
    slot.rectangle = {slot.position.h, slot.position.v, slot.position.h + (box.right - box.left),
                      slot.position.v + (box.bottom - box.top)};
    const Point origin = windows->WindowOrigin(window);
    SetMovieRect(movie, {slot.rectangle.left + origin.h, slot.rectangle.top + origin.v,
                         slot.rectangle.right + origin.h, slot.rectangle.bottom + origin.v});
    SetMoviePlayRate(movie, kMovieRateNormal);
    ClipMovieToShape(movie, kind, gStage != nullptr ? gStage->PubGame() : 1, screenSize);
    // Stopping fixes the held time, rewinding zeroes it, and starting counts from it; in another
    // order the movie could begin past time 0.
    StopMoviePlay(movie);
    RewindMovie(movie);
    StartMoviePlay(movie);
    ++count_;

    if (sound >= 0) {
        // While this is set, SoundEnded swallows one ending, so an ending reported while the new
        // sound starts does not take the new movie away. Idle paints the first frame before the
        // sound is asked for.
        startingSound_ = true;
        Idle();
        if (gSoundPlayer != nullptr)
            gSoundPlayer->PlayEvent(sound, seat);
        startingSound_ = false;
    }
    if (wait)
        WaitForMovie(movie);
    restorePort();
    return true;
}

bool MoviePlayer::Idle() {
    if (count_ == 0)
        return false;
    for (int i = 0; i < count_;) {
        const MovieSlot& slot = slots_[std::size_t(i)];
        // Seat 0 is left out, so its table movies run to their end. An opponent's is dropped once
        // past 600 time units, but not while gSoundWaitDepth is above 0.
        const bool spokenTableMovie =
            slot.kindClass == MovieKindClass::Table && slot.sound >= 0 && slot.seat >= 1;
        if (IsMovieFinished(slot.movie) ||
            (spokenTableMovie && gSoundWaitDepth == 0 &&
             GetMoviePlayTime(slot.movie, nullptr) > kSpokenMovieTime)) {
            RemoveMovie(i);
            continue;
        }
        ServiceMovie(slot.movie, 0);
        ++i;
    }
    return count_ > 0;
}

void MoviePlayer::RemoveMovie(int index) {
    if (index < 0 || index >= count_)
        return;
    // A copy, because closing the gap overwrites the slot. The list is whole again before the
    // release and the repaint, so stage code that looks at the movies finds no trace of this one.
    const MovieSlot removed = slots_[std::size_t(index)];
    for (int i = index; i + 1 < count_; ++i)
        slots_[std::size_t(i)].CopyFrom(slots_[std::size_t(i) + 1]);
    --count_;
    slots_[std::size_t(count_)] = MovieSlot{};
    ReleaseMovie(removed.movie);
    if (removed.wait &&
        std::none_of(slots_.begin(), slots_.begin() + count_, [](const MovieSlot& s) { return s.wait; }))
        waitedMovie_ = -1;
    Repaint(removed);
}

void MoviePlayer::Repaint(const MovieSlot& removed) {
    if (gStage == nullptr)
        return;
    switch (removed.kindClass) {
    case MovieKindClass::Anteroom:
        if (gStage->HasReception())
            gStage->DrawAnimationFrame();
        break;
    case MovieKindClass::Table:
        if (removed.kind < 17) {
            // The dealing ends with the last deal movie: the table shows its cards again.
            if (removed.kind == 14) {
                gStage->SetPhaseValue(1);
                gStage->Paint(removed.rectangle);
            }
        } else if (MovieWindows* windows = CurrentMovieWindows()) {
            windows->PaintClipped(gStage->Window(), removed.rectangle,
                                  [&] { gStage->Paint(removed.rectangle); });
        }
        break;
    case MovieKindClass::Window: break;
    }
}

void MoviePlayer::RemoveAllMovies() {
    while (count_ > 0)
        RemoveMovie(count_ - 1);
}

void MoviePlayer::SoundEnded(int sound) {
    // Swallows one ending and resets the flag, so a second one counts. Numbers above 1512 pass
    // even while a sound is starting.
    if (startingSound_ && sound <= 1512) {
        startingSound_ = false;
        return;
    }
    for (int i = 0; i < count_;) {
        const MovieSlot& slot = slots_[std::size_t(i)];
        // Which sound ended is not compared: all movies marked to stop with their sound go.
        if (slot.sound >= 0 && slot.stopWithSound) {
            StopMoviePlay(slot.movie);
            RemoveMovie(i);
        } else {
            ++i;
        }
    }
}

void MoviePlayer::WaitForMovie(Movie movie) {
    auto indexOf = [&] {
        for (int i = 0; i < count_; ++i)
            if (slots_[std::size_t(i)].movie == movie)
                return i;
        return -1;
    };
    waitedMovie_ = int16_t(indexOf());
    if (waitedMovie_ < 0)
        return;
    const bool onlyAnteroom = count_ == 1 && slots_[0].kindClass == MovieKindClass::Anteroom;
    const uint32_t start = TickCount();
    // A movie of 3000 units lasts 300 ticks, so the loop gives up at 480.
    const uint32_t limit = uint32_t(GetMovieDuration(movie)) / 10 + kMovieWaitMargin;  // 600ths to ticks
    gMovieWaitRunning = 1;
    if (!onlyAnteroom)
        ++gWaitDepth;
    MessagePump& pump = CurrentMessagePump();
    bool quitMessage = false;
    int exitCode = 0;
    // Only the waited movie counts, and never for longer than it lasts: idle movies
    // started meanwhile or a movie that never ends cannot hold the game, nor a quit.
    while (indexOf() >= 0 && !QuitRequested() && TickCount() - start < limit) {
        if (!pump.DispatchNext(&exitCode)) {
            quitMessage = true;
            break;
        }
        Idle();
    }
    if (!onlyAnteroom)
        --gWaitDepth;
    gMovieWaitRunning = 0;
    waitedMovie_ = -1;
    // DispatchNext has already taken the quit message, so it is posted again for the outer loop,
    // after the counters are restored. Otherwise the main loop is woken only when no other wait is
    // left.
    if (quitMessage)
        pump.RepostQuit(exitCode);
    else if (gWaitDepth == 0 && QuitRequested())
        pump.WakeMainLoop();
}

// The player keeps the pointer and reads the preferences at each request, so they must outlive it,
// and changes count from the next movie.
void CreateMoviePlayer(Preferences* preferences) { gMoviePlayer = new MoviePlayer(preferences); }

bool PlayMovieIfAllowed(void* window, int kind, int roomCode, int sound, int seat,
                        bool stopWithSound, bool wait) {
    if (gMoviePlayer != nullptr)
        return gMoviePlayer->PlayMovieIfAllowed(window, kind, roomCode, sound, seat, stopWithSound,
                                                wait);
    if (sound >= 0 && gSoundPlayer != nullptr)
        gSoundPlayer->PlayEvent(sound, seat);
    return false;
}

bool IdleMovies(void*, int) { return gMoviePlayer == nullptr || gMoviePlayer->Idle(); }

bool StopAllMovies() {
    if (gMoviePlayer == nullptr || gMoviePlayer->CountMovies() == 0)
        return false;
    gMoviePlayer->RemoveAllMovies();
    return true;
}

// Taking the report empties it, so names gathered since the last call appear in one alert and the
// next call stays silent until new ones come.
void ShowMovieReports() {
    if (gMoviePlayer == nullptr)
        return;
    const std::string names = gMoviePlayer->TakeMovieReport();
    if (!names.empty())
        ShowNoteAlert(kMediaList, kIndexMovieMissing, names.c_str());
}

void ResetReceptionMovie() {
    if (gStage != nullptr && gStage->HasReception())
        gStage->ResetAnteroomMovies();
}
