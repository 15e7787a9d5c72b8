#pragma once
// The program's game objects as the fuzz targets and their seeds use them:
// with one more game of the document's kind and a save into memory.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "program/program_objects.h"
#include "toolbox/testing/memory_file_backend.h"

// Sets the process up once: the English edition, a clock that stands still
// (so that two saves of one game agree), files in memory and alerts that
// count instead of showing.
void SetUpFuzzProcess();

// Also clears the rules records that every set of game objects shares, so
// that each new set starts alike: their defaults leave the reserved bytes
// as the last file had them.
struct FuzzProcess {
    FuzzProcess();
};

// The process is set up before the first game objects are made.
class FuzzProgram : private FuzzProcess, public ProgramObjects {
public:
    // With quickTables the organizer's tables that only computer seats play
    // book drawn totals instead of playing their games: a game day then
    // costs no more than the rest of a file's checks. The organizer's own
    // work (pairings, bookings, standings, rounds) stays as it is.
    explicit FuzzProgram(bool quickTables = true);

    // One more game of the document's kind: a Doppelkopf or Schafkopf game
    // played to its score among four computer seats, or a Skat game among
    // three; a Doppelkopf or Skat game under way is played on to its end.
    void PlayOneGame();
    // Goes on from what the opened file holds, as the table would: a game
    // under way (a Doppelkopf reservation round among it) is played on by
    // the computer seats to its result; after a game that is over, or before
    // the first, the next is dealt and played, three of its seats by a quick
    // legal-card chooser. A running league or championship then steps its
    // tables and goes to its next game day. Empty when the game reached its
    // result; else what kept it from it (a seat that could not play, or no
    // progress within the tricks a deal has).
    std::string PlayOn();
    // After PlayOn: empty when the game it played was booked as its play
    // gives it (tools/fuzz/booking_judge.h), else what is wrong with the booking.
    const std::string& WrongBooking() const { return wrongBooking_; }
    // The game file Save writes, as bytes; phase is the table's phase at the save.
    std::vector<uint8_t> Save(int phase = 3);
    // Opens the bytes as a program of the game they hold would: the
    // document takes the file's game kind first (a program refuses a file
    // of another game).
    GameFileFault Open(std::span<const uint8_t> bytes);

private:
    std::string PlayOnDoppelkopf();
    std::string PlayOnSkat();
    std::string PlayOnSchafkopf();
    std::string PlayOnOrganizer();

    std::string wrongBooking_;
};

class SkatBookingWatch;
// Plays a Skat game among computer seats as PlayOn does (the game under way,
// else a new deal, which all passing or a declarer who gives up scores at
// once), its tricks and its score watched; what stopped it, or empty. The
// caller judges the booking (SkatBookingWatch::AfterScore).
std::string PlaySkatGameWatched(SkatSession& skat, SkatBookingWatch& watch, bool underWay, bool ramsch);

int ProgrammingErrorsShown();
const std::string& LastProgrammingError();
// Empty files in memory, which the program reads and writes from now on.
MemoryFileBackend& FreshFiles();
