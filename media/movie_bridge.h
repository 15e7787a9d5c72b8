#pragma once
// The movie layer as the movie player sees it: free functions that start the
// support, tie windows to it, open movie files, place, clip and run movies and
// read their time. Behind them stands the game's own layer, which plays only
// ".sor" movies (media/sor_format.h) and draws each frame into its window
// whenever the movie is given time, clipped to the movie's shape.

#include <cstdint>
#include <functional>
#include <string>

#include "media/movie_clip.h"
#include "media/sor_format.h"
#include "toolbox/scoped_seam.h"
#include "toolbox/types.h"

struct MovieRecord;
using Movie = MovieRecord*;
using MoviePort = void*;        // a window that movies play in
using MovieFileRef = int32_t;   // an open movie file, 0 none

struct MovieFileSpec {
    std::string path;
};

// Error codes of the layer; 0 is success.
inline constexpr int kMovieFileNotFound = -43;
inline constexpr int kMovieFileUnreadable = -36;
inline constexpr int kMovieInvalid = -2048;
inline constexpr int kMovieBadReference = -2041;
inline constexpr int kMovieNotStarted = -2020;
inline constexpr int32_t kMovieRateNormal = 0x10000;  // 1.0 in 16.16 fixed point

// What the layer needs of the window system: windows and the current port,
// drawing a frame, and a clock that keeps frames coming while movies run.
class MovieWindows {
public:
    virtual ~MovieWindows() = default;
    virtual void* ActiveWindow() = 0;
    virtual void* MainWindow() = 0;
    // The screen position of the window's rectangle: movie boxes are kept in
    // screen terms.
    virtual Point WindowOrigin(void* window) = 0;
    virtual void* CurrentPort() = 0;
    virtual void SetCurrentPort(void* window) = 0;
    // The system's dialog frame width (h) and border, dialog frame and caption
    // button heights together (v): where a dialog's movies start.
    virtual Point DialogFrameOffset() = 0;
    // Draws frame of movie with its top-left at area's, in window coordinates,
    // inside the clip when one is given (window coordinates too).
    virtual void DrawFrame(void* window, const Rect& area, const SorMovie& movie,
                           std::size_t frame, const MovieClip& clip) = 0;
    // Runs paint with the window's drawing clipped to area; the window's own
    // clip comes back afterwards.
    virtual void PaintClipped(void* window, const Rect& area, const std::function<void()>& paint) = 0;
    // While movies run the layer wants to be called (ServiceAllMovies) about
    // once per frame, also when no other message arrives.
    virtual void KeepFramesComing(bool running) = 0;
};

MovieWindows* CurrentMovieWindows();  // null: no window system (the layer cannot start)
MovieWindows* SetMovieWindows(MovieWindows* windows);  // null restores the platform's
MovieWindows* PlatformMovieWindows();                  // null in the native build
using ScopedMovieWindows = ScopedSeam<MovieWindows, SetMovieWindows>;

// Start and end of the support; true when movies can play.
bool StartMovieSupport();
void StopMovieSupport();

MoviePort AttachMoviePort(void* window, void* unused, int flags);
void DetachMoviePort(MoviePort port);

int PathToFileSpec(const char* path, MovieFileSpec* spec, int flags);
int OpenMovieFileForReading(const MovieFileSpec& spec, MovieFileRef* reference, int permission);
// The movie plays in the current port's window.
int LoadMovieFromFile(Movie* movie, MovieFileRef reference, int16_t* resourceId,
                      const char* name, int flags, bool* changed);
void CloseMovieFileRef(MovieFileRef reference);

void SetMovieRect(Movie movie, const Rect& box);  // screen terms, as set by the movie player
void GetMovieRect(Movie movie, Rect* box);
void SetMoviePlayRate(Movie movie, int32_t rate);
void StopMoviePlay(Movie movie);
void RewindMovie(Movie movie);
void StartMoviePlay(Movie movie);
void ServiceMovie(Movie movie, long unused);  // draws the frame that is due
bool IsMovieFinished(Movie movie);
int32_t GetMoviePlayTime(Movie movie, void* timeRecord);  // in 600ths of a second
int32_t GetMovieDuration(Movie movie);                   // in 600ths of a second
void ReleaseMovie(Movie movie);
void ClipMovieToShape(Movie movie, int kind, int pubGame, int screenSize);

// Gives every playing movie time; the window system's frame clock calls it.
void ServiceAllMovies();
int CountLayerMovies();  // movies made and not yet released
