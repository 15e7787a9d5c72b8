/*
 * Turns a movie kind number into a colon-separated movie name. BuildMovieName sorts the kind into
 * a range and joins the folder parts to a file name from one of two tables. Table movies depend on
 * person folder, screen size and room, while special movies depend on language from kind 50 on. A
 * kind outside both tables yields an empty string.
 */
#include "program/movie_names.h"

namespace {

struct AnimationCode {
    const char* prefix;
    bool roomDigit;      // the room digit follows the prefix
    const char* suffix;
};

// Indexed by movie kind 0 to 42.
constexpr AnimationCode kAnimationCodes[] = {
    {"MiLDaR", true, ""},   {"MiRDaR", true, ""},   {"MiHerrR", true, ""},
    {"MiLDaR", true, "S"},  {"VeIchRAD", false, ""}, {"Ve1PeR", true, "D"},
    {"Ve2PeR", true, "D"},  {"Ve3PeR", true, "D"},  {"VeIchRAS", false, ""},
    {"Ve1PeR", true, "S"},  {"Ve2PeR", true, "S"},  {"AuIchRA", false, ""},
    {"Au1PeR", true, "D"},  {"Au2PeR", true, "D"},  {"Au3PeR", true, ""},
    {"AuIchRAS", false, ""}, {"Au1PeR", true, "S"},  {"Red1PeR", true, ""},
    {"Red2PeR", true, ""},  {"Red3PeR", true, ""},  {"Kop1PeR", true, ""},
    {"Kop2PeR", true, ""},  {"Kop3PeR", true, ""},  {"SAu1P1R", true, ""},
    {"Aus1P1R", true, ""},  {"Aus2P1R", true, ""},  {"Aus3P1R", true, ""},
    {"Ass3P1R", true, ""},  {"SAu1P2R", true, ""},  {"Aus1P2R", true, ""},
    {"Aus2P2R", true, ""},  {"Aus3P2R", true, ""},  {"Ass3P2R", true, ""},
    {"SAu1P3R", true, ""},  {"Aus1P3R", true, ""},  {"Aus2P3R", true, ""},
    {"Aus3P3R", true, ""},  {"Ass3P3R", true, ""},  {"SAu1P6R", true, ""},
    {"Aus1P6R", true, ""},  {"Aus2P6R", true, ""},  {"Aus3P6R", true, ""},
    {"Ass3P6R", true, ""},
};
// Rows are found by position alone, so a new kind needs its row at the matching index; this
// catches a wrong count but not a wrong order.
static_assert(std::size(kAnimationCodes) == kLastTableMovieKind + 1);

// Special movies 43 to 54; the story movies (50 and up) add their ending.
constexpr const char* kSpecialNames[] = {
    "Reden.sor",      "Reden Ende.sor", "Katze.sor",       "Skelett.sor",
    "Schauen.sor",    "faust.sor",      "Kopfsch\374tteln.sor", "StoryMovie",
    "TrinkenMovie",   "AusgeschiedenMovie", "FeiglingMovie", "PleiteMovie",
};
static_assert(std::size(kSpecialNames) == kLastMovieKind - kFirstAnteroomMovieKind + 1);

}  // namespace

// Kinds not listed, even invalid ones, fall to FourPersons, so BuildMovieName checks the range
// before it asks.
MoviePersonFolder PersonFolderOf(int kind) {
    switch (kind) {
    case 3: case 8: case 9: case 10: case 15: case 16: case 23: case 28: case 33: case 38:
        return MoviePersonFolder::ThreePersons;
    case 2: case 14: case 17: case 19: case 20: case 22: case 26: case 27: case 31: case 32:
    case 36: case 37: case 41: case 42:
        return MoviePersonFolder::Both;
    default: return MoviePersonFolder::FourPersons;
    }
}

const char* PersonFolderName(MoviePersonFolder folder) {
    switch (folder) {
    case MoviePersonFolder::Both: return "Beide";
    case MoviePersonFolder::ThreePersons: return "Person3";
    case MoviePersonFolder::FourPersons: return "Person4";
    }
    return "";
}

const char* ScreenSizeFolder(int screenSize) {
    switch (screenSize) {
    case 1: return "G636";
    case 2:
    case 3: return "G1016";
    default: return "G792";
    }
}

// These are the same kinds whose table row has roomDigit false: they stay in "R1:" and carry no
// digit, whatever the room. Keep the two in step.
bool HasFixedRoom(int kind) { return kind == 4 || kind == 8 || kind == 11 || kind == 15; }

std::string TableMovieFile(int kind, int roomCode) {
    if (kind < 0 || kind > kLastTableMovieKind)
        return {};
    // Room codes count from 0, so code 1 gives '2'. Kind 3 then becomes "R2:MiLDaR2S.sor", while
    // kind 4 stays "R1:VeIchRAD.sor".
    const char digit = char('1' + roomCode);
    const AnimationCode& code = kAnimationCodes[kind];
    std::string name = HasFixedRoom(kind) ? "R1:" : std::string("R") + digit + ":";
    name += code.prefix;
    if (code.roomDigit)
        name += digit;
    return name + code.suffix + ".sor";
}

std::string SpecialMovieFile(int kind, bool english) {
    if (kind < kFirstAnteroomMovieKind || kind > kLastMovieKind)
        return {};
    // The table starts at kind 43, so kind 50 reads entry 7, "StoryMovie".
    std::string name = kSpecialNames[kind - kFirstAnteroomMovieKind];
    // Entries below 50 already end in ".sor"; from 50 on the ending is added here, giving
    // "StoryMovieEng.sor" in English and "StoryMovie.sor" otherwise.
    if (kind >= 50)
        name += english ? "Eng.sor" : ".sor";
    return name;
}

// Kind 3 with room code 1 and screen size 2 gives "Person3:G1016:R2:MiLDaR2S.sor". Anteroom movies
// have "Vorraum" in place of the person folder and no room part.
std::string BuildMovieName(int kind, int roomCode, int screenSize, bool english) {
    if (kind >= 0 && kind <= kLastTableMovieKind)
        return std::string(PersonFolderName(PersonFolderOf(kind))) + ":" +
               ScreenSizeFolder(screenSize) + ":" + TableMovieFile(kind, roomCode);
    if (kind >= kFirstAnteroomMovieKind && kind <= kLastAnteroomMovieKind)
        return std::string("Vorraum:") + ScreenSizeFolder(screenSize) + ":" +
               SpecialMovieFile(kind, english);
    // Later special movies get no folder at all, and invalid kinds also end here, where
    // SpecialMovieFile returns an empty string.
    return SpecialMovieFile(kind, english);
}
