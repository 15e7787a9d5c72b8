// fuzz-seeds: seeds for the fuzz targets. From each game file the self-play
// tools saved: the same file as a Skat and as a Schafkopf file (the blocks
// the self-play never writes), a Skat game saved in its fourth trick, a
// Ramsch saved in its fourth with a claim pending, a Doppelkopf game saved in
// its eighth (the computer player's block then holds the play so far, which
// the play on reads), and a profile made of the file's preferences and
// Doppelkopf rules; then the profile of a fresh start. Besides, each game
// saved at the moments a table saves it (the reservation round, calling
// round or bidding; a trick just led, one half played, one the human has
// played in with seats after him still to play; after the last trick and at
// the result), and the leagues and championships of each game, one of them
// in its qualification round.
//
//   fuzz-seeds GAME-DIR PROFILE-DIR FILE...

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "doko/computer_game.h"
#include "organizer/testing/table_player.h"
#include "organizer/tournament_server.h"
#include "records/profile_image.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "skat/skat_bidding.h"
#include "skat/skat_cards.h"
#include "skat/skat_session.h"
#include "tools/fuzz/fuzz_program.h"
#include "toolbox/random.h"

namespace {

// The table's phases a save is made in.
constexpr int kPhaseWaiting = 0;
constexpr int kPhaseReservations = 1;
constexpr int kPhaseCardPlay = 3;
constexpr int kPhaseGameOver = 4;

bool WriteFile(const std::string& path, const uint8_t* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
    return bool(out);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The program plays the game of the file it saves, its organizer too.
void SetGameKind(FuzzProgram& program, int kind) {
    program.document.SetGameKind(kind);
    if (gGameServer != nullptr)
        gGameServer->SetGameKind(kind);
}

class SeedWriter {
public:
    explicit SeedWriter(std::string folder) : folder_(std::move(folder)) {}
    // Saves the program's game as NAME.dat; a save that fails spoils the run.
    void Save(FuzzProgram& program, const std::string& name, int phase = kPhaseCardPlay) {
        const std::vector<uint8_t> bytes = program.Save(phase);
        if (bytes.empty() || !WriteFile(folder_ + "/" + name + ".dat", bytes.data(), bytes.size())) {
            std::fprintf(stderr, "fuzz-seeds: %s could not be saved\n", name.c_str());
            ok = false;
        }
    }
    bool ok = true;

private:
    std::string folder_;
};

// ---- Skat ----

// The computer seats play the game's cards from..to-1, counted from its
// first, each trick closed with its third card; none after the game's end.
void PlayComputerCards(SkatGame& skat, int from, int to) {
    for (int card = from; card < to && !skat.IsGameOver(); ++card) {
        int seat = skat.Analysis().leader;
        while (skat.GetTrickCardOfSeat(seat) != 0)
            seat = NextSeatOfThree(seat);
        skat.ComputerSeatAct(seat);
        if (card % 3 == 2)
            skat.EndTrick();
    }
}

// A Skat game among three computer seats, played into its fourth trick
// (one card of it down): the engine player then follows a game under way.
void PlaySkatIntoFourthTrick(SkatGame& skat) {
    if (DealComputerSkatGame(skat, true))
        PlayComputerCards(skat, 0, 10);
}

// A declared Skat game among computer seats; a deal all pass is dealt again.
void DealSkatGame(SkatGame& skat) {
    for (int deal = 0; deal < 50 && !DealComputerSkatGame(skat, false); ++deal) {
    }
}

// A declared game among three computer seats in its fourth trick, a claim
// of seat 0 pending: the claim's fields and each side's points and tricks
// hold what a game under way gives them. The table offers no claim in a
// Ramsch.
bool PlayGameWithAClaim(SkatGame& skat) {
    DealSkatGame(skat);
    if (skat.Record().gameRunning == 0 || skat.Analysis().playKind == kFamilyRamsch)
        return false;
    PlayComputerCards(skat, 0, 9);
    if (skat.IsGameOver())
        return false;
    skat.SetPendingValue(false, 0);
    PlayComputerCards(skat, 9, 10);
    return !skat.IsGameOver();
}

void SkatMoments(FuzzProgram& program, SeedWriter& out) {
    SetGameKind(program, kDocumentSkat);
    SkatGame& skat = program.skat;
    skat.SetComputerSeats(true, true, true);
    skat.NewGame(false);
    out.Save(program, "moment-skat-bidding", kPhaseReservations);
    DealSkatGame(skat);
    out.Save(program, "moment-skat-trick-1");
    PlayComputerCards(skat, 0, 6 * 3 + 2);
    out.Save(program, "moment-skat-trick-7-card-3");
    PlayComputerCards(skat, 6 * 3 + 2, 10 * 3);
    out.Save(program, "moment-skat-after-last-trick");
    skat.ScoreGame(0, 0);
    out.Save(program, "moment-skat-result", kPhaseGameOver);
}

// ---- Doppelkopf ----

// The card of the computer seat whose turn it is in the trick on the table,
// the trick closed with its fourth; false when the seat did not play.
bool PlayDokoCard(DokoSession& doko) {
    EngineBlock& b = doko.Player().Block();
    if (doko.Deal().continuePending != 0) {
        doko.GameEnded(true);
        doko.Deal().continuePending = 0;
    }
    int k = 0;
    while (k < 4 && b.trickCards[(b.trickLeader + k) % 4] != 0)
        ++k;
    const int seat = (b.trickLeader + k) % 4;
    bool announced = false, heldBack = false;
    SeatTurn turn = doko.ComputerSeatTurn(seat, announced, heldBack);
    if (turn == SeatTurn::Interrupted)
        turn = doko.ComputerSeatTurn(seat, announced, heldBack);
    if (turn != SeatTurn::Played)
        return false;
    doko.RemovePlayedCard(seat);
    doko.AfterCardPlayed(seat, -1);
    if (k == 3) {
        bool changed = false;
        doko.FinishTrick(changed);
    }
    return true;
}

// Deals until a game of tricks is under way, its reservations settled.
bool DealDokoGame(DokoSession& doko) {
    for (int deal = 0; deal < 50; ++deal)
        if (DealAndPlayCards(doko, 0))
            return true;
    return false;
}

// Plays cards until the trick on the table is as wanted; false when the
// game ended first.
bool PlayDokoUntil(DokoSession& doko, const std::function<bool(const EngineBlock&)>& wanted) {
    const EngineBlock& b = doko.Player().Block();
    while (!doko.IsGameOver()) {
        if (wanted(b))
            return true;
        if (!PlayDokoCard(doko))
            return false;
    }
    return false;
}

int CardsInTrick(const EngineBlock& b) {
    int cards = 0;
    for (int seat = 0; seat < 4; ++seat)
        cards += b.trickCards[seat] != 0 ? 1 : 0;
    return cards;
}

void DokoMoments(FuzzProgram& program, SeedWriter& out) {
    SetGameKind(program, kDocumentDoppelkopf);
    DokoGame& doko = program.doko;
    doko.SetComputerSeats(true, true, true, true);
    // The reservation round, every seat's wish told.
    doko.NewGame(false);
    for (int k = 1; k <= 4; ++k)
        doko.CheckSeatGameWish((doko.Deal().dealer + k) % 4);
    out.Save(program, "moment-doko-reservations", kPhaseReservations);

    if (!DealDokoGame(doko))
        return;
    out.Save(program, "moment-doko-trick-1");
    if (PlayDokoUntil(doko, [](const EngineBlock& b) { return b.trickNumber == 3 && CardsInTrick(b) == 2; }))
        out.Save(program, "moment-doko-trick-3-card-3");
    // The human has led, or has played with the seats after him still to
    // play, the leader among those before him.
    if (PlayDokoUntil(doko, [](const EngineBlock& b) { return b.trickLeader == 0 && CardsInTrick(b) == 1; }))
        out.Save(program, "moment-doko-human-led");
    bool shown = false;
    for (int deal = 0; deal < 20 && !shown; ++deal) {
        shown = PlayDokoUntil(doko, [](const EngineBlock& b) {
            return b.trickLeader != 0 && b.trickLeader != 1 && b.trickCards[0] != 0 && b.trickCards[1] == 0;
        });
        if (!shown && !DealDokoGame(doko))
            return;
    }
    if (shown)
        out.Save(program, "moment-doko-after-human");
    PlayDokoUntil(doko, [](const EngineBlock& b) { return b.trickNumber == 12 && CardsInTrick(b) == 3; });
    out.Save(program, "moment-doko-trick-12-card-4");
    PlayDokoUntil(doko, [](const EngineBlock&) { return false; });
    out.Save(program, "moment-doko-after-last-trick");
    doko.ScoreGame(0, 0);
    doko.GameFinished();
    out.Save(program, "moment-doko-result", kPhaseGameOver);
}

// ---- Schafkopf ----

// The calling round among computer seats, as the table runs it: the seats
// answer from the forehand, the required solos and competing games are
// settled, and the round steps until it is over.
bool SettleCallingRound(SchafGame& schaf) {
    const int forehand = (schaf.Deal().dealer + 1) % 4;
    int forced = kNoSeat;
    if (!schaf.CheckRequiredSolo(forced) && schaf.CallState() == kCallStateAsk)
        for (int k = 0; k < 4 && schaf.AskSeatToPlay((forehand + k) % 4); ++k) {
        }
    for (int step = 0; step < 16 && schaf.CallState() != kCallStateOver; ++step) {
        if (schaf.CallState() == kCallStateRequiredSolo) {
            for (int k = 0; k < 4 && schaf.AskRequiredSolo((forehand + k) % 4); ++k) {
            }
        } else if (schaf.CallState() == kCallStateComputersSettle) {
            for (int k = 0; k < 4; ++k)
                schaf.CompareSeatGame((forehand + k) % 4);
        }
        schaf.NextReservationStep(0);
    }
    return schaf.CallState() == kCallStateOver;
}

// The card of the seat whose turn it is, the trick closed with its fourth.
bool PlaySchafCard(SchafGame& schaf) {
    EngineBlock& b = schaf.SchafComputer().Block();
    int k = 0;
    while (k < 4 && b.trickCards[(b.trickLeader + k) % 4] != 0)
        ++k;
    const int seat = (b.trickLeader + k) % 4;
    bool announced = false, heldBack = false;
    b.actingSeat = int16_t(seat);
    if (schaf.ComputerTurn(seat, announced, heldBack) != SeatTurn::Played)
        return false;
    schaf.RemovePlayedCard(seat);
    if (k == 3) {
        bool changed = false;
        schaf.FinishTrick(changed);
        schaf.Deal().continuePending = 0;
    }
    return true;
}

void PlaySchafCards(SchafGame& schaf, int cards) {
    for (int card = 0; card < cards && !schaf.IsGameOver() && PlaySchafCard(schaf); ++card) {
    }
}

void SchafMoments(FuzzProgram& program, SeedWriter& out) {
    SetGameKind(program, kDocumentSchafkopf);
    SchafGame& schaf = program.schaf;
    schaf.SetComputerSeats(true, true, true, true);
    schaf.NewGame(false);
    out.Save(program, "moment-schaf-calling-round", kPhaseReservations);
    bool started = SettleCallingRound(schaf) && schaf.StartGame();
    for (int deal = 0; deal < 50 && !started; ++deal) {
        schaf.NewGame(false);
        started = SettleCallingRound(schaf) && schaf.StartGame();
    }
    if (!started)
        return;
    out.Save(program, "moment-schaf-trick-1");
    PlaySchafCards(schaf, 3 * 4 + 2);
    out.Save(program, "moment-schaf-trick-4-card-3");
    PlaySchafCards(schaf, 8 * 4);
    out.Save(program, "moment-schaf-after-last-trick");
    schaf.ScoreGame(0, 0);
    out.Save(program, "moment-schaf-result", kPhaseGameOver);
}

// ---- Leagues and championships ----

const char* KindName(int kind) {
    return kind == kDocumentSkat ? "skat" : kind == kDocumentDoppelkopf ? "doko" : "schaf";
}

// A session of the organizer of that game, with the user logged on at its
// live seat and two games a pairing.
TournamentServer* StartSession(FuzzProgram& program, int gameKind, int sessionKind, int participants,
                               TableClient* user) {
    SetGameKind(program, gameKind);
    TournamentServer* server = Tournament();
    program.preferences.data.sessionKind = int16_t(sessionKind);
    program.preferences.data.leagueParticipants = int16_t(participants);
    program.preferences.data.option1590 = 2;
    server->StartSession();
    server->AttachClient(user);
    if (user != nullptr)
        server->LogOnUser();
    server->RefreshParticipants(true);
    return server;
}

void SessionSeeds(const std::function<std::unique_ptr<FuzzProgram>()>& fresh, SeedWriter& out) {
    for (int kind : {kDocumentSkat, kDocumentDoppelkopf, kDocumentSchafkopf}) {
        const std::string name = std::string("session-") + KindName(kind);
        // Without the user: the organizer plays every pairing itself.
        {
            auto program = fresh();
            TournamentServer* server = StartSession(*program, kind, kKindLeague, 6, nullptr);
            out.Save(*program, name + "-league-day-1", kPhaseWaiting);
            server->HandleRequest(-1, 4, 0);
            out.Save(*program, name + "-league-day-2", kPhaseWaiting);
        }
        {
            auto program = fresh();
            TournamentServer* server = StartSession(*program, kind, kKindChampionship, 9, nullptr);
            out.Save(*program, name + "-championship-round-1", kPhaseWaiting);
            server->HandleRequest(-1, 4, 0);
            out.Save(*program, name + "-championship-round-2", kPhaseWaiting);
        }
        // With the user at a table of the session.
        for (int sessionKind : {kKindLeague, kKindChampionship}) {
            auto program = fresh();
            StartSession(*program, kind, sessionKind, 7, nullptr);
            TournamentServer* server = Tournament();
            server->LogOnUser();
            server->RefreshParticipants(true);
            out.Save(*program, name + (sessionKind == kKindLeague ? "-league-user" : "-championship-user"),
                     kPhaseWaiting);
        }
    }
    // A Doppelkopf championship in its qualification round, the user at one
    // of its tables: the user plays his first round for it.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        auto program = fresh();
        SeedRandom(seed);
        TablePlayer player(*Tournament(), false, false);
        TournamentServer* server = StartSession(*program, kDocumentDoppelkopf, kKindChampionship, 16, &player);
        if (server->FindTableOfParticipant(0) < 0)
            continue;
        const bool played = player.PlayUntil([&] {
            const int index = server->FindTableOfParticipant(0);
            return index < 0 || server->Tables()[size_t(index)]->state == TableState::Finished;
        });
        if (!played)
            continue;
        server->HandleRequest(0, 4, 0);
        if (server->Block().qualificationRound != 0 && server->FindTableOfParticipant(0) >= 0) {
            server->AttachClient(nullptr);
            out.Save(*program, "session-doko-championship-qualification", kPhaseWaiting);
            break;
        }
        server->AttachClient(nullptr);
    }
}

bool WriteProfile(const std::string& path, const FuzzProgram& program) {
    const ProfileBytes bytes = ComposeProfile(program.preferences.data, *gDokoSettings, *gSchafSettings);
    return WriteFile(path, bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz-seeds GAME-DIR PROFILE-DIR FILE...\n");
        return 2;
    }
    const std::string games = argv[1];
    const std::string profiles = argv[2];
    SeedWriter out(games);
    // The seeds' organizers play their tables' games.
    auto program = std::make_unique<FuzzProgram>(false);
    if (!WriteProfile(profiles + "/fresh-start.prf", *program))
        return 1;
    // One set of game objects at a time, its draws those of the run.
    auto fresh = [&program] {
        program.reset();
        SeedRandom(7);
        program = std::make_unique<FuzzProgram>(false);
        return std::move(program);
    };
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        program = fresh();
        if (program->Open(bytes) != GameFileFault::None) {
            std::fprintf(stderr, "fuzz-seeds: %s does not open\n", argv[i]);
            return 1;
        }
        const std::string name = BaseName(argv[i]);
        // The self-play saves a series as if in its card play: saved again
        // in the phase a table would have shown, waiting for a deal or at
        // the last game's result.
        out.Save(*program, name, program->document.Header().complete != 0 ? kPhaseGameOver : kPhaseWaiting);
        if (!WriteProfile(profiles + "/" + name + ".prf", *program))
            return 1;
        for (auto [kind, suffix] : {std::pair{kDocumentSkat, "-skat"}, std::pair{kDocumentSchafkopf, "-schaf"}}) {
            SetGameKind(*program, kind);
            program->PlayOneGame();
            out.Save(*program, name + suffix);
        }
        SetGameKind(*program, kDocumentSkat);
        PlaySkatIntoFourthTrick(program->skat);
        out.Save(*program, name + "-skat-trick-4");
        if (PlayGameWithAClaim(program->skat))
            out.Save(*program, name + "-skat-claim");
        SetGameKind(*program, kDocumentDoppelkopf);
        program->doko.SetComputerSeats(true, true, true, true);
        if (DealAndPlayCards(program->doko, 7 * 4 + 2))
            out.Save(*program, name + "-trick-8");
    }
    program = fresh();
    DokoMoments(*program, out);
    program = fresh();
    SkatMoments(*program, out);
    program = fresh();
    SchafMoments(*program, out);
    SessionSeeds(fresh, out);
    return out.ok ? 0 : 1;
}
