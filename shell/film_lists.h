#pragma once
// The seven lists of movie files that the film-folder copy brings from the
// installation medium to the hard disk, and the order in which it copies them.

#include <string>
#include <vector>

#include "program/game_kind.h"

inline constexpr int kMovieNameField = 33;  // at most 32 characters and a terminator

enum class FilmList {
    RoomOneBoth,           // 14 names, copied into "Beide" of every size folder
    RoomOneThreePersons,   // 10, "Person3" (Skat only)
    RoomOneFourPersons,    // 19, "Person4"
    Special,               // 27, the film folder itself
    OtherRoomsBoth,        // 70
    OtherRoomsThreePersons,// 40 (Skat only)
    OtherRoomsFourPersons, // 85
};

// The names of a list, ':' separating folders (at most 32 characters each).
const std::vector<std::string>& FilmListNames(FilmList list);

// One step of the copy: a list into a category folder and a size folder
// (both empty for the special movies).
struct FilmCopyStep {
    FilmList list;
    std::string category;
    std::string size;
};

// The steps in the order the copy runs them for the game kind.
std::vector<FilmCopyStep> FilmCopyPlan(int gameKind);
