/*
 * Works out the movie names of each list and the order in which the lists are copied. The names
 * are generated from movie kinds and rooms, FilmListNames keeps them for the life of the program,
 * and FilmCopyPlan pairs lists with folders without touching the names.
 */
#include "shell/film_lists.h"

#include "program/movie_names.h"

namespace {

constexpr const char* kSizeFolders[] = {"G636", "G792", "G1016"};

std::vector<std::string> TableMovies(MoviePersonFolder folder, int firstRoom, int lastRoom) {
    std::vector<std::string> names;
    // Rooms count from 0 here but from 1 in the file names, so room 0 gives "R1:". Kinds with a
    // fixed room are taken at room 0 alone; otherwise rooms 1 to 5 would list them again.
    for (int room = firstRoom; room <= lastRoom; ++room)
        for (int kind = 0; kind <= kLastTableMovieKind; ++kind)
            if (PersonFolderOf(kind) == folder && (room == 0 || !HasFixedRoom(kind)))
                names.push_back(TableMovieFile(kind, room));
    return names;
}

std::vector<std::string> SpecialMovies() {
    std::vector<std::string> names;
    for (int kind = kFirstAnteroomMovieKind; kind <= kLastAnteroomMovieKind; ++kind)
        for (const char* size : kSizeFolders)
            names.push_back(std::string("Vorraum:") + size + ":" + SpecialMovieFile(kind, false));
    for (int kind = kLastAnteroomMovieKind + 1; kind <= kLastMovieKind; ++kind) {
        names.push_back(SpecialMovieFile(kind, false));
        if (kind >= 50)
            names.push_back(SpecialMovieFile(kind, true));
    }
    return names;
}

}  // namespace

const std::vector<std::string>& FilmListNames(FilmList list) {
    using F = MoviePersonFolder;
    // Built on the first call and indexed by the enum's value, so the entries must stay in the
    // order of FilmList.
    static const std::vector<std::string> lists[] = {
        TableMovies(F::Both, 0, 0),         TableMovies(F::ThreePersons, 0, 0),
        TableMovies(F::FourPersons, 0, 0),  SpecialMovies(),
        TableMovies(F::Both, 1, 5),         TableMovies(F::ThreePersons, 1, 5),
        TableMovies(F::FourPersons, 1, 5),
    };
    return lists[static_cast<int>(list)];
}

std::vector<FilmCopyStep> FilmCopyPlan(int gameKind) {
    const bool skat = gameKind == kGameSkat;
    const char* persons = skat ? "Person3" : "Person4";
    std::vector<FilmCopyStep> plan;
    auto eachSize = [&](FilmList list, const char* category) {
        for (const char* size : kSizeFolders)
            plan.push_back({list, category, size});
    };
    // Four lists in three sizes plus the special movies make 13 steps. Every kind but Skat,
    // Schafkopf included, gets the four-person lists.
    eachSize(FilmList::RoomOneBoth, "Beide");
    eachSize(skat ? FilmList::RoomOneThreePersons : FilmList::RoomOneFourPersons, persons);
    plan.push_back({FilmList::Special, "", ""});
    eachSize(FilmList::OtherRoomsBoth, "Beide");
    eachSize(skat ? FilmList::OtherRoomsThreePersons : FilmList::OtherRoomsFourPersons, persons);
    return plan;
}
