#pragma once
// The movie player: up to four movies at once (the opponents at the table,
// the reception's idle scenes, the story), each placed by the table's layout,
// clipped off its neighbours, advanced in the idle time of the message loop
// and removed when it ends or when the sound it belongs to ends.

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "media/movie_bridge.h"
#include "toolbox/root_object.h"
#include "toolbox/scoped_seam.h"
#include "toolbox/types.h"

class Preferences;

// What the movie and sound players need of the open table window and its
// reception; the table window registers it while it is open.
class MovieStage {
public:
    virtual ~MovieStage() = default;
    virtual void* Window() = 0;        // the table window
    virtual int GameNumber() = 0;      // 0 Skat, 1 Doppelkopf, 2 Schafkopf
    virtual int RoomCode() = 0;        // 0-5
    virtual int PubGame() = 0;         // the reception's game, 0-2
    virtual Rect LayoutRect(int element) = 0;  // elements 9-31 place the table movies
    virtual void SetPhaseValue(int value) = 0;
    virtual void Paint(const Rect& area) = 0;
    virtual bool HasReception() = 0;
    virtual void DrawAnimationFrame() = 0;  // the reception's idle picture
    virtual void ResetAnteroomMovies() = 0; // the reception's talking movie plays again
};

MovieStage* CurrentMovieStage();
MovieStage* SetMovieStage(MovieStage* stage);
using ScopedMovieStage = ScopedSeam<MovieStage, SetMovieStage>;

inline constexpr int kMaxMovies = 4;
inline constexpr int kStoryMovieKind = 50;

enum class MovieKindClass : uint8_t { Anteroom = 0, Table = 1, Window = 2 };
MovieKindClass KindClassOf(int kind);

struct MovieSlot {
    Point position;           // where the movie's top-left goes, window coordinates
    Rect rectangle;           // the movie's area, window coordinates
    Movie movie = nullptr;
    MovieKindClass kindClass = MovieKindClass::Table;
    void* window = nullptr;
    int16_t sound = -1;       // the sound event that goes with the movie
    int16_t seat = -1;        // the seat that speaks
    bool stopWithSound = false;
    bool wait = false;        // a caller waits for it
    uint8_t kind = 0;

    void CopyFrom(const MovieSlot& other) { *this = other; }
};

// The layout element that places a table movie (kinds 0-42), -1 for others.
int LayoutElementOf(int kind);
// Whether the animation settings let a movie of this kind start.
bool MovieAllowed(int kind, bool animationsOn, int16_t exclusions);
// A special movie's top-left (v, h) for the screen size; kinds 43-49.
Point SpecialMoviePosition(int kind, int screenSize);

class MoviePlayer : public RootObject {
public:
    explicit MoviePlayer(Preferences* preferences);

    bool PlayMovieIfAllowed(void* window, int kind, int roomCode, int sound, int seat,
                            bool stopWithSound, bool wait);
    bool Idle();
    void RemoveMovie(int index);
    void RemoveAllMovies();
    void SoundEnded(int sound);
    int CountMovies() const { return count_; }
    const MovieSlot& Slot(int index) const { return slots_[std::size_t(index)]; }

    // The movies that could not be opened since the last call, each named
    // once per run: "film\...\name.sor".
    std::string TakeMovieReport();

private:
    bool StartMovie(void* window, int kind, int roomCode, int sound, int seat, bool stopWithSound,
                    bool wait);
    bool RefuseMissing(const std::string& name);
    void WaitForQuietSeats();
    void WaitForMovie(Movie movie);
    void Repaint(const MovieSlot& removed);
    std::string MoviePath(const std::string& name) const;

    Preferences* preferences_;
    int16_t count_ = 0;
    std::array<MovieSlot, kMaxMovies> slots_{};
    bool startingSound_ = false;
    int16_t waitedMovie_ = -1;
    std::set<std::string> missing_;   // names that failed: never tried again
    std::string report_;
};

extern MoviePlayer* gMoviePlayer;
extern int32_t gMovieWaitRunning;

// The entry points of the callers.
void CreateMoviePlayer(Preferences* preferences);
bool PlayMovieIfAllowed(void* window, int kind, int roomCode, int sound, int seat,
                        bool stopWithSound, bool wait);
bool IdleMovies(void* window = nullptr, int flag = 0);  // true without a player
bool StopAllMovies();  // true when a movie was running
void ShowMovieReports();  // from the timer: a note naming the movies that failed
// The reception's talking movie plays again (at start-up).
void ResetReceptionMovie();
