#pragma once
// Names of the movie files below the film folder, with ':' separating the
// folders: person folder, screen-size folder, room folder, animation code.
// The film-folder copy lists the same names the movie player opens.

#include <string>

inline constexpr int kLastTableMovieKind = 42;
inline constexpr int kFirstAnteroomMovieKind = 43;
inline constexpr int kLastAnteroomMovieKind = 47;
inline constexpr int kLastMovieKind = 54;

enum class MoviePersonFolder { Both, ThreePersons, FourPersons };

MoviePersonFolder PersonFolderOf(int kind);  // kinds 0 to 42
const char* PersonFolderName(MoviePersonFolder folder);  // "Beide", "Person3", "Person4"

// "G792" for screen size 0, "G636" for 1, "G1016" for 2 and 3.
const char* ScreenSizeFolder(int screenSize);

// A table movie's room folder and file: "R1:Red1PeR1.sor" for kind 17 in room
// code 0. Kinds 4, 8, 11 and 15 always play in room 1's folder.
std::string TableMovieFile(int kind, int roomCode);
bool HasFixedRoom(int kind);

// The name of a special movie (kinds 43 to 54) relative to its folder.
std::string SpecialMovieFile(int kind, bool english);

// The whole name relative to "film\": kinds 0 to 42 with person, size and
// room folders, 43 to 47 in "Vorraum" by size, 48 to 54 by name alone.
std::string BuildMovieName(int kind, int roomCode, int screenSize, bool english);
