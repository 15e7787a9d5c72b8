/*
 * Turns a movie file into a running movie in a window: the file is read whole into memory, decoded
 * into a record tied to the current port's window, and its frame is chosen from the clock whenever
 * it is serviced. The records belong to gMovies and a Movie handle only points at one, so calls
 * look it up there first and do nothing for a handle that is gone. Loading needs StartMovieSupport
 * first; StopMovieSupport drops records and files alike.
 */
#include "media/movie_bridge.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "toolbox/file_backend.h"
#include "toolbox/services.h"

// The time is kept in one of two ways: while playing it is counted from startMs, while stopped it
// is heldTime. Stopping and starting convert between them.
struct MovieRecord {
    SorMovie data;
    void* window = nullptr;
    Rect box;                   // screen terms
    MovieClip clip;             // in the box's terms
    int32_t rate = kMovieRateNormal;
    bool playing = false;
    uint64_t startMs = 0;       // when time 0 was, while playing
    int32_t heldTime = 0;       // the time while stopped
    // SIZE_MAX matches no drawn frame, so setting it makes the next Draw paint.
    std::size_t shownFrame = SIZE_MAX;
};

namespace {

MovieWindows* gWindows = nullptr;
bool gStarted = false;
std::vector<std::unique_ptr<MovieRecord>> gMovies;
std::map<MovieFileRef, std::vector<uint8_t>> gOpenFiles;
MovieFileRef gNextFile = 1;
std::vector<void*> gPorts;

uint64_t NowMs() { return CurrentClock().Milliseconds(); }

// At 600 units a second, 2500 ms after startMs gives 1500. The first limit keeps the narrowing to
// int32_t in range, the second holds a movie that has run out at its duration.
int32_t TimeOf(const MovieRecord& m) {
    int32_t t = m.heldTime;
    if (m.playing)
        t = int32_t(std::min<uint64_t>((NowMs() - m.startMs) * kMovieTimeScale / 1000, INT32_MAX));
    return std::min(t, m.data.Duration());
}

bool Known(Movie movie) {
    return movie != nullptr && std::any_of(gMovies.begin(), gMovies.end(),
                                           [movie](const auto& m) { return m.get() == movie; });
}

Rect Shifted(const Rect& r, int32_t dh, int32_t dv) {
    return {r.left + dh, r.top + dv, r.right + dh, r.bottom + dv};
}

// Asks the records again instead of counting, so it must run after a movie starts, stops or is
// released.
void UpdateFrameClock() {
    if (gWindows != nullptr)
        gWindows->KeepFramesComing(std::any_of(gMovies.begin(), gMovies.end(),
                                               [](const auto& m) { return m->playing; }));
}

void Draw(MovieRecord& m) {
    if (gWindows == nullptr || m.window == nullptr)
        return;
    const std::size_t frame = m.data.FrameAt(TimeOf(m));
    if (frame == m.shownFrame)
        return;
    // Box and clip are in screen terms, DrawFrame wants window coordinates: with the window at h
    // 100, a left edge of 300 becomes 200. The clip is shifted in a copy, so the record stays in
    // screen terms.
    const Point origin = gWindows->WindowOrigin(m.window);
    MovieClip clip = m.clip;
    if (clip.clipped) {
        clip.first = Shifted(clip.first, -origin.h, -origin.v);
        clip.second = Shifted(clip.second, -origin.h, -origin.v);
    }
    gWindows->DrawFrame(m.window, Shifted(m.box, -origin.h, -origin.v), m.data, frame, clip);
    m.shownFrame = frame;
}

}  // namespace

MovieWindows* CurrentMovieWindows() { return gWindows != nullptr ? gWindows : PlatformMovieWindows(); }

MovieWindows* SetMovieWindows(MovieWindows* windows) {
    MovieWindows* old = gWindows;
    gWindows = windows;
    return old;
}

bool StartMovieSupport() {
    if (gWindows == nullptr)
        gWindows = PlatformMovieWindows();
    gStarted = gWindows != nullptr;
    return gStarted;
}

// Handles still held elsewhere become unknown here, and IsMovieFinished then answers true for
// them.
void StopMovieSupport() {
    gMovies.clear();
    gOpenFiles.clear();
    gPorts.clear();
    if (gWindows != nullptr)
        gWindows->KeepFramesComing(false);
    gStarted = false;
}

MoviePort AttachMoviePort(void* window, void*, int) {
    if (!gStarted || window == nullptr)
        return nullptr;
    if (std::find(gPorts.begin(), gPorts.end(), window) == gPorts.end())
        gPorts.push_back(window);
    gWindows->SetCurrentPort(window);
    return window;
}

void DetachMoviePort(MoviePort port) { std::erase(gPorts, port); }

int PathToFileSpec(const char* path, MovieFileSpec* spec, int) {
    if (path == nullptr || !CurrentFileBackend().Exists(path))
        return kMovieFileNotFound;
    spec->path = path;
    return 0;
}

int OpenMovieFileForReading(const MovieFileSpec& spec, MovieFileRef* reference, int) {
    *reference = 0;
    FileBackend& files = CurrentFileBackend();
    FileBackend::FileRef file = files.Open(spec.path.c_str(), FileBackend::Access::Read,
                                           FileBackend::Disposition::OpenExisting, true);
    if (file == FileBackend::kNoFile)
        return kMovieFileNotFound;
    const int64_t size = files.Size(file);
    // Empty files and those of 64 MiB or more leave the buffer empty and end as unreadable; the
    // limit also keeps the size within the uint32_t that Read takes.
    std::vector<uint8_t> bytes(size > 0 && size < (64 << 20) ? std::size_t(size) : 0);
    uint32_t done = 0;
    const bool read = !bytes.empty() && files.Read(file, bytes.data(), uint32_t(bytes.size()), &done) &&
                      done == bytes.size();
    files.Close(file);
    if (!read)
        return kMovieFileUnreadable;
    *reference = gNextFile++;
    gOpenFiles[*reference] = std::move(bytes);
    return 0;
}

int LoadMovieFromFile(Movie* movie, MovieFileRef reference, int16_t* resourceId, const char*,
                      int, bool* changed) {
    *movie = nullptr;
    if (resourceId != nullptr)
        *resourceId = 0;
    if (changed != nullptr)
        *changed = false;
    if (!gStarted)
        return kMovieNotStarted;
    auto file = gOpenFiles.find(reference);
    if (file == gOpenFiles.end())
        return kMovieBadReference;
    std::optional<SorMovie> data = DecodeSor(file->second, nullptr);
    if (!data)
        return kMovieInvalid;
    auto record = std::make_unique<MovieRecord>();
    record->data = std::move(*data);
    record->window = gWindows->CurrentPort();
    record->box = {0, 0, record->data.width, record->data.height};
    *movie = record.get();
    gMovies.push_back(std::move(record));
    return 0;
}

void CloseMovieFileRef(MovieFileRef reference) { gOpenFiles.erase(reference); }

void SetMovieRect(Movie movie, const Rect& box) {
    if (Known(movie)) {
        movie->box = box;
        movie->shownFrame = SIZE_MAX;
    }
}

void GetMovieRect(Movie movie, Rect* box) {
    if (Known(movie))
        *box = movie->box;
}

void SetMoviePlayRate(Movie movie, int32_t rate) {
    if (Known(movie))
        movie->rate = rate;
}

void StopMoviePlay(Movie movie) {
    if (!Known(movie))
        return;
    // TimeOf reads playing, so the time must be taken before the flag is cleared.
    movie->heldTime = TimeOf(*movie);
    movie->playing = false;
    UpdateFrameClock();
}

void RewindMovie(Movie movie) {
    if (!Known(movie))
        return;
    movie->heldTime = 0;
    movie->startMs = NowMs();
    movie->shownFrame = SIZE_MAX;
}

void StartMoviePlay(Movie movie) {
    if (!Known(movie))
        return;
    // Sets the start back by the time already played: a held time of 1500 puts it 2500 ms in the
    // past, and TimeOf goes on from 1500.
    movie->startMs = NowMs() - uint64_t(movie->heldTime) * 1000 / kMovieTimeScale;
    // A rate of zero leaves the movie stopped at its held time.
    movie->playing = movie->rate != 0;
    UpdateFrameClock();
}

void ServiceMovie(Movie movie, long) {
    // The idle step draws even an unchanged frame: the window may have painted over it.
    if (Known(movie)) {
        movie->shownFrame = SIZE_MAX;
        Draw(*movie);
    }
}

// An unknown movie counts as finished, which lets the player's Idle drop a slot whose record is
// gone.
bool IsMovieFinished(Movie movie) { return !Known(movie) || TimeOf(*movie) >= movie->data.Duration(); }

int32_t GetMoviePlayTime(Movie movie, void*) { return Known(movie) ? TimeOf(*movie) : 0; }

int32_t GetMovieDuration(Movie movie) { return Known(movie) ? movie->data.Duration() : 0; }

void ReleaseMovie(Movie movie) {
    std::erase_if(gMovies, [movie](const auto& m) { return m.get() == movie; });
    UpdateFrameClock();
}

// The shape is worked out from the box as it is now, so the box must be set first.
void ClipMovieToShape(Movie movie, int kind, int pubGame, int screenSize) {
    if (Known(movie))
        movie->clip = MovieClipShape(kind, movie->box, pubGame, screenSize);
}

// Unlike ServiceMovie it leaves shownFrame alone, so only movies whose frame has changed are
// painted.
void ServiceAllMovies() {
    for (const auto& m : gMovies)
        if (m->playing)
            Draw(*m);
}

int CountLayerMovies() { return int(gMovies.size()); }
