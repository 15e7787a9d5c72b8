#pragma once
// The checks a game file goes through, for the fuzz target and the damage
// sweep alike. A file the program refuses must leave the running game as it
// was. A file it opens must go on as the program's own game (FuzzProgram::
// PlayOn) and reach its result without a programming error; its save must
// open in a fresh program, and that program's save must be the same bytes.

#include <cstdint>
#include <span>
#include <string>

struct GameFileVerdict {
    bool opened = false;
    std::string finding;  // empty when the file passed
};

// The sanitizers' findings end the process on the way.
GameFileVerdict CheckGameFile(std::span<const uint8_t> bytes);
