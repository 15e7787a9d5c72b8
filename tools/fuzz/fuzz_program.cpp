#include "tools/fuzz/fuzz_program.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "doko/computer_game.h"
#include "doko/game_file.h"
#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "organizer/tournament_server.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_computer_game.h"
#include "skat/skat_bidding.h"
#include "skat/skat_cards.h"
#include "tools/fuzz/booking_judge.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/testing/fake_clock.h"

namespace {

class CountingAlerts final : public AlertSink {
public:
    int Show(const AlertRequest& request) override {
        if (request.text.find("Programming error") != std::string::npos) {
            ++programmingErrors;
            lastProgrammingError = request.text;
        }
        return kAlertCancel;
    }
    void Beep() override {}
    int programmingErrors = 0;
    std::string lastProgrammingError;
};

CountingAlerts gAlerts;
FakeClock gClock;
std::unique_ptr<MemoryFileBackend> gFiles;

constexpr char kSavePath[] = "fuzz.dat";

// Totals of simulated games drawn from the game's generator, so that they
// follow from the file as its deal does.
class QuickTablesServer final : public TournamentServer {
public:
    bool SimulateFourSeatGames(const int[4], int games, std::vector<uint8_t>& list) override {
        if (list.size() < size_t(kScoreListHeadSize))
            list.assign(size_t(kScoreListHeadSize), 0);
        int32_t drawn[4];
        Draw(drawn, 4, games);
        for (int s = 0; s < 4; ++s)
            PutI32(list.data() + 4 + 4 * s, int32_t(int64_t(GetI32(list.data() + 4 + 4 * s)) + drawn[s]));
        return true;
    }
    bool SimulateThreeSeatGames(const int[3], int games, int32_t totals[3], int32_t lists[3]) override {
        int32_t drawn[3];
        Draw(drawn, 3, games);
        for (int s = 0; s < 3; ++s) {
            totals[s] = drawn[s];
            lists[s] = drawn[s] / 2;
        }
        return true;
    }

private:
    static void Draw(int32_t* values, int seats, int games) {
        for (int s = 0; s < seats; ++s)
            values[s] = int32_t(Random() % 61) - 30 + std::clamp(games, 0, 100);
    }
};

}  // namespace

void SetUpFuzzProcess() {
    static bool done = false;
    if (done)
        return;
    done = true;
    gEnglishLanguage = 1;
    // A Schafkopf file goes on with a Schafkopf game, whose computer seats
    // choose their cards only in a program that plays Schafkopf.
    static const uint8_t schafkopf = 1;
    BindProgramFlags(nullptr, nullptr, &schafkopf);
    SetAlertSink(&gAlerts);
    SetClock(&gClock);
    FreshFiles();
}

FuzzProcess::FuzzProcess() {
    SetUpFuzzProcess();
    if (gDokoSettings != nullptr)
        *gDokoSettings = DokoSettings{};
    if (gSchafSettings != nullptr)
        *gSchafSettings = SchafSettings{};
}

int ProgrammingErrorsShown() { return gAlerts.programmingErrors; }

const std::string& LastProgrammingError() { return gAlerts.lastProgrammingError; }

MemoryFileBackend& FreshFiles() {
    // The memory files keep a record of every file ever opened: a new set
    // for every input keeps a long run's memory flat.
    gFiles = std::make_unique<MemoryFileBackend>();
    SetFileBackend(gFiles.get());
    return *gFiles;
}

FuzzProgram::FuzzProgram(bool quickTables) {
    if (quickTables) {
        delete gGameServer;
        auto* server = new QuickTablesServer;
        server->BindRules(gDokoSettings, gSchafSettings);
        server->Init(&skat, &preferences);
        server->SetGameKind(kOrganizerDoppelkopf);
        gGameServer = server;
    }
    // As the program's organizer: the user takes seat 0 of his table.
    Tournament()->SeatOwnParticipantFirst(true);
}

void FuzzProgram::PlayOneGame() {
    switch (document.Header().gameKind) {
    case kDocumentDoppelkopf: {
        doko.SetComputerSeats(true, true, true, true);
        ComputerGameChecks checks;
        // A game saved in its card play goes on from there, as the table plays it on.
        if (document.Header().savedPhase == kSavedInCardPlay && GameIsUnderWay(doko))
            PlayOnComputerGame(doko, nullptr, checks);
        else
            PlayComputerGame(doko, nullptr, checks);
        break;
    }
    case kDocumentSkat: {
        // The table plays on only a game saved in its card play; after
        // any other the next game is dealt.
        const bool ramsch = preferences.data.skatPlayRamsch != 0;
        if (skat.Record().gameRunning != 0 &&
            (document.Header().savedPhase != kSavedInCardPlay || !SkatGameUnderWay(skat.Record(), skat.Analysis())) &&
            !DealComputerSkatGame(skat, ramsch))
            break;
        PlayComputerSkatGame(skat, ramsch);
        break;
    }
    case kDocumentSchafkopf: {
        // A file may hold a table that an organizer drives (its play is
        // blocked): the calling round then waits for it, and no organizer
        // runs here.
        if (schaf.IsPlayBlocked(-1))
            break;
        ComputerGameChecks checks;
        PlaySchafGame(schaf, nullptr, checks);
        break;
    }
    default: break;
    }
}

namespace {

// Of a computer seat's cards in a trick, as many as a deal has tricks and
// one more: a game that has not ended by then makes no progress.
constexpr int kTrickBound = 13;

// The seats after the first that a quick legal-card chooser plays in a game
// dealt after the file's: the computer player still plays one seat.
BaselineSeats QuickSeats() {
    BaselineSeats seats;
    seats.random[1] = seats.random[2] = seats.random[3] = true;
    seats.Seed(Random());
    return seats;
}

// Plays the individual statistics' trial trick, which the session plays at
// every trick's end, in the first tricks of a game and at its end only. A
// game dealt after the file's meets the counters from the file there as in
// any other trick; the trials cost a third of its play.
class FirstTrialsOnly final : public GameObserver {
public:
    explicit FirstTrialsOnly(Preferences& preferences)
        : preferences_(preferences), switchOn_(preferences.data.individualStatistics) {}
    ~FirstTrialsOnly() override { preferences_.data.individualStatistics = switchOn_; }
    void OnTrick(DokoSession& session, int trick, int, int) override {
        const bool trials = trick < 2 || session.IsGameOver();
        preferences_.data.individualStatistics = trials ? switchOn_ : int16_t(0);
    }

private:
    Preferences& preferences_;
    const int16_t switchOn_;
};

}  // namespace

std::string FuzzProgram::PlayOn() {
    wrongBooking_.clear();
    std::string stalled;
    switch (document.Header().gameKind) {
    case kDocumentDoppelkopf: stalled = PlayOnDoppelkopf(); break;
    case kDocumentSkat: stalled = PlayOnSkat(); break;
    case kDocumentSchafkopf: stalled = PlayOnSchafkopf(); break;
    default: break;
    }
    if (stalled.empty())
        stalled = PlayOnOrganizer();
    return stalled;
}

std::string FuzzProgram::PlayOnDoppelkopf() {
    doko.SetComputerSeats(true, true, true, true);
    ComputerGameChecks checks;
    const int phase = document.Header().savedPhase;
    // A deal saved before its game was settled is dealt again from its own
    // cards, as the table deals it, whatever the reservation round had reached.
    const bool unsettled = phase == 1 || phase == 2 || phase == 6 || phase == 8 ||
                           (phase == kSavedInCardPlay && doko.Deal().reservationsResolved == 0);
    if (unsettled) {
        DokoBookingWatch watch;
        if (PlayComputerGame(doko, &watch, checks, true) == ComputerGameEnd::Failed)
            return "the Doppelkopf deal dealt again from the file stopped before its result";
        wrongBooking_ = watch.Fault();
        return {};
    }
    if (phase == kSavedInCardPlay && GameIsUnderWay(doko)) {
        DokoBookingWatch watch;
        if (PlayOnComputerGame(doko, &watch, checks) == ComputerGameEnd::Failed)
            return "the Doppelkopf game under way stopped before its result";
        wrongBooking_ = watch.Fault();
        return {};
    }
    BaselineSeats quick = QuickSeats();
    FirstTrialsOnly trials(preferences);
    DokoBookingWatch watch(&trials);
    if (PlayComputerGame(doko, &watch, checks, false, &quick) == ComputerGameEnd::Failed)
        return "the next Doppelkopf game stopped before its result";
    wrongBooking_ = watch.Fault();
    return {};
}

std::string PlaySkatGameWatched(SkatSession& skat, SkatBookingWatch& watch, bool underWay, bool ramsch) {
    skat.SetComputerSeats(true, true, true);
    watch.Start(skat);
    if (!underWay) {
        if (!DealComputerSkatGame(skat, ramsch))
            return {};
        watch.Start(skat);
    }
    for (int trick = 0; trick < kTrickBound && !skat.IsGameOver(); ++trick) {
        int seat = skat.Analysis().leader;
        for (int k = 0; k < kSkatSeats; ++k, seat = NextSeatOfThree(seat)) {
            if (skat.GetTrickCardOfSeat(seat) != 0)
                continue;
            skat.ComputerSeatAct(seat);
            if (skat.GetTrickCardOfSeat(seat) == 0)
                return "a computer seat of the Skat game under way did not play";
        }
        watch.BeforeTrickEnd(skat);
        skat.EndTrick();
        watch.AfterTrickEnd(skat);
    }
    if (!skat.IsGameOver())
        return "the Skat game made no progress to its end";
    watch.BeforeScore(skat);
    skat.ScoreGame(0, 0);
    return {};
}

std::string FuzzProgram::PlayOnSkat() {
    // The table plays on only a game saved in its card play; after any
    // other the next game is dealt.
    const bool underWay = skat.Record().gameRunning != 0 && skat.Record().resultEntered == 0 &&
                          document.Header().savedPhase == kSavedInCardPlay &&
                          SkatGameUnderWay(skat.Record(), skat.Analysis());
    SkatBookingWatch watch;
    const std::string stalled = PlaySkatGameWatched(skat, watch, underWay, preferences.data.skatPlayRamsch != 0);
    if (stalled.empty()) {
        watch.AfterScore(skat, &preferences);
        wrongBooking_ = watch.Fault();
    }
    return stalled;
}

std::string FuzzProgram::PlayOnSchafkopf() {
    // A file may hold a table that an organizer drives (its play is
    // blocked): the calling round then waits for it, and no organizer runs
    // here.
    if (schaf.IsPlayBlocked(-1))
        return {};
    ComputerGameChecks checks;
    schaf.SetComputerSeats(true, true, true, true);
    const EngineBlock& b = schaf.SchafComputer().Block();
    const bool underWay = schaf.HasPlayer() && document.Header().savedPhase == kSavedInCardPlay &&
                          schaf.CallState() == kCallStateOver && b.trickNumber >= 1 && !schaf.IsGameOver();
    SchafBookingWatch watch;
    if (!underWay) {
        BaselineSeats quick = QuickSeats();
        if (PlaySchafGame(schaf, &watch, checks, false, &quick) == SchafGameEnd::Failed)
            return "the next Schafkopf game stopped before its result";
        wrongBooking_ = watch.Fault();
        return {};
    }
    // The game goes on from the trick on the table, seat by seat from its leader.
    for (int trick = 0; trick < kTrickBound && !schaf.IsGameOver(); ++trick) {
        if (schaf.Deal().continuePending != 0) {
            schaf.GameEnded(true);
            schaf.Deal().continuePending = 0;
        }
        const int leader = b.trickLeader;
        for (int k = 0; k < 4; ++k) {
            const int seat = (leader + k) % 4;
            if (b.trickCards[seat] != 0)
                continue;
            bool announced = false, heldBack = false;
            schaf.SchafComputer().Block().actingSeat = int16_t(seat);
            if (schaf.ComputerTurn(seat, announced, heldBack) != SeatTurn::Played)
                return "a computer seat of the Schafkopf game under way did not play";
            schaf.RemovePlayedCard(seat);
            if (!schaf.SchafComputer().StateIsOk() || !schaf.SchafComputer().PlayIsSound())
                ReportProgrammingError("Engine state");
        }
        bool changed = false;
        schaf.FinishTrick(changed);
        schaf.Deal().continuePending = 0;
    }
    if (!schaf.IsGameOver())
        return "the Schafkopf game made no progress to its end";
    watch.Mark(schaf);
    schaf.ScoreGame(0, 0);
    watch.OnResult(schaf);
    wrongBooking_ = watch.Fault();
    return {};
}

std::string FuzzProgram::PlayOnOrganizer() {
    // A running league or championship: its tables of computer seats take
    // their steps, then the user asks for the next pairing and game day.
    TournamentServer* server = Tournament();
    if (server == nullptr || !server->SessionRunning())
        return {};
    for (int tick = 0; tick < 24; ++tick)
        server->Tick();
    server->HandleRequest(0, 3, 1);
    server->HandleRequest(0, 4, 0);
    for (int tick = 0; tick < 8; ++tick)
        server->Tick();
    return {};
}

GameFileFault FuzzProgram::Open(std::span<const uint8_t> bytes) {
    constexpr size_t kKindAt = sizeof(int32_t) + offsetof(DocumentHeader, gameKind);
    const int before = document.Header().gameKind;
    GameServer* server = gGameServer;
    const int organizerBefore = server != nullptr ? server->Block().gameKind : kOrganizerDoppelkopf;
    if (bytes.size() >= kKindAt + sizeof(int16_t)) {
        int16_t kind = 0;
        std::memcpy(&kind, bytes.data() + kKindAt, sizeof kind);
        if (kind >= kDocumentSkat && kind <= kDocumentSchafkopf) {
            document.SetGameKind(kind);
            // The organizer plays the program's game at the user's table.
            if (server != nullptr)
                server->SetGameKind(kind);
        }
    }
    const GameFileFault fault = document.LoadGameBytes(bytes);
    if (fault != GameFileFault::None) {
        // A refused file changes nothing.
        document.SetGameKind(before);
        if (server != nullptr)
            server->SetGameKind(organizerBefore);
    }
    return fault;
}

std::vector<uint8_t> FuzzProgram::Save(int phase) {
    MemoryFileBackend& files = FreshFiles();
    if (!document.SaveGameFile(kSavePath, phase).ok)
        return {};
    return files.files[kSavePath];
}
