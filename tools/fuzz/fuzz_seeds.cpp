// fuzz-seeds: seeds for the fuzz targets. From each game file the self-play
// tools saved: the same file as a Skat and as a Schafkopf file (the blocks
// the self-play never writes), a Skat game saved in its fourth trick, a
// Ramsch saved in its fourth with a claim pending, a Doppelkopf game saved in
// its eighth (the computer player's block then holds the play so far, which
// the play on reads), and a profile made of the file's preferences and
// Doppelkopf rules; then the profile of a fresh start. Besides, each game
// saved at the moments a table saves it (the reservation round, calling
// round or bidding; a trick just led, one half played, one the human has
// played in with seats after him still to play, one waiting to be put away;
// after the last trick and at the result), under the house rules that bring
// about each kind of game: Doppelkopf without nines, solos, marriages, card
// exchanges, one nobody takes up, throw-ins, required solos, bock games and
// a series at its end; Skat hand games, null, Ramsch, Contra, bock rounds,
// the lower limit, a deal all passed and a series at its end; Schafkopf
// under every rule variant and all-pass rule, solos, tout, Ramsch, Leaster,
// bock rounds and a series at its end. And the leagues and championships of
// each game, of several sizes, at their first, second and last day and at
// their end, the user at a table of one (in its card play at a Doppelkopf
// table), Doppelkopf championships in their qualification round. Every seed
// must open again in a fresh program; one that does not fails the run.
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
#include "doko/score_list.h"
#include "organizer/testing/table_player.h"
#include "organizer/tournament_server.h"
#include "records/profile_image.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_computer_game.h"
#include "schafkopf/schaf_player.h"
#include "schafkopf/schaf_session.h"
#include "skat/skat_bidding.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "tools/fuzz/fuzz_program.h"
#include "toolbox/random.h"

namespace {

// The table's phases a save is made in.
constexpr int kPhaseWaiting = 0;
constexpr int kPhaseReservations = 1;
constexpr int kPhaseCardPlay = 3;
constexpr int kPhaseGameOver = 4;
constexpr int kPhaseExchange = 6;
constexpr int kPhaseSeriesOver = 10;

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
        std::vector<uint8_t> bytes = program.Save(phase);
        if (bytes.empty() || !WriteFile(folder_ + "/" + name + ".dat", bytes.data(), bytes.size())) {
            std::fprintf(stderr, "fuzz-seeds: %s could not be saved\n", name.c_str());
            ok = false;
            return;
        }
        saved.emplace_back(name, std::move(bytes));
    }
    // The same, unless the save holds the same bytes as the last seed.
    void SaveIfNew(FuzzProgram& program, const std::string& name, int phase) {
        if (saved.empty() || program.Save(phase) != saved.back().second)
            Save(program, name, phase);
    }
    // Each seed must open in a fresh program: one that does not is a save
    // the program refuses. Run once no other game objects are left.
    void CheckEachOpens() {
        for (const auto& [name, bytes] : saved) {
            FuzzProgram fresh;
            const GameFileFault fault = fresh.Open(bytes);
            if (fault != GameFileFault::None) {
                std::fprintf(stderr, "fuzz-seeds: %s does not open again (fault %d)\n", name.c_str(), int(fault));
                ok = false;
            }
        }
    }
    bool ok = true;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> saved;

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

// A note that a rare game did not come in the deals tried: its seeds are
// left out (the run stays deterministic, so the same ones every time).
void NoGameFor(const std::string& name) {
    std::fprintf(stderr, "fuzz-seeds: no game for %s in the deals tried; its seeds are left out\n", name.c_str());
}

// Deals among three computer seats until the declared game is one wanted;
// false when none came.
using SkatWanted = std::function<bool(SkatGame&)>;
bool DealSkatGameOf(SkatGame& skat, bool ramsch, const SkatWanted& wanted) {
    for (int deal = 0; deal < 400; ++deal)
        if (DealComputerSkatGame(skat, ramsch) && wanted(skat))
            return true;
    return false;
}

// A wanted game saved at its first trick, in its seventh with two cards
// down, after its last trick and at its result.
void SkatGameSeeds(FuzzProgram& program, SeedWriter& out, const std::string& name, const SkatWanted& wanted) {
    SetGameKind(program, kDocumentSkat);
    SkatGame& skat = program.skat;
    skat.SetComputerSeats(true, true, true);
    if (!DealSkatGameOf(skat, program.preferences.data.skatPlayRamsch != 0, wanted))
        return NoGameFor(name);
    out.Save(program, name + "-trick-1");
    PlayComputerCards(skat, 0, 6 * 3 + 2);
    if (!skat.IsGameOver())
        out.Save(program, name + "-trick-7-card-3");
    PlayComputerCards(skat, 6 * 3 + 2, 10 * 3);
    out.Save(program, name + "-after-last-trick");
    skat.ScoreGame(0, 0);
    out.Save(program, name + "-result", kPhaseGameOver);
}

// Whole games among computer seats until the session's state is as wanted.
bool PlaySkatGamesUntil(SkatGame& skat, bool ramsch, const SkatWanted& wanted, int games = 200) {
    for (int game = 0; game < games && !wanted(skat); ++game)
        PlayComputerSkatGame(skat, ramsch);
    return wanted(skat);
}

// Skat games of each kind a table saves, under the house rules that bring
// them about (the first game of the seeds' deals is a grand): hand games,
// null, Ramsch, Contra, bock rounds, the lower limit, a deal all passed and
// a series at its end.
void SkatKindSeeds(const std::function<std::unique_ptr<FuzzProgram>()>& fresh, SeedWriter& out) {
    auto family = [](int f) { return [f](SkatGame& g) { return g.Analysis().playKind == f; }; };
    SkatGameSeeds(*fresh(), out, "skat-hand",
                  [](SkatGame& g) { return g.Analysis().handGame == 1 && g.Analysis().playKind != kFamilyNull; });
    SkatGameSeeds(*fresh(), out, "skat-null", family(kFamilyNull));
    // The human, a defender, says Contra at the start of the play; the
    // computer declarer may answer with Re.
    SkatGameSeeds(*fresh(), out, "skat-contra", [](SkatGame& g) {
        if (g.Analysis().declarer == 0 || g.Analysis().playKind == kFamilyRamsch)
            return false;
        g.RequestSeatAction(0);
        return true;
    });
    {
        auto program = fresh();
        program->preferences.data.skatPlayRamsch = 1;
        SkatGameSeeds(*program, out, "skat-ramsch", family(kFamilyRamsch));
    }
    {
        auto program = fresh();
        program->preferences.data.skatSeriesEndRule = 2;
        program->preferences.data.seriesLowerLimit = -200;
        SkatGameSeeds(*program, out, "skat-lower-limit", [](SkatGame&) { return true; });
    }
    {
        auto program = fresh();
        SetGameKind(*program, kDocumentSkat);
        program->preferences.data.skat.bockRules = 2 | 4 | 8 | 16 | 32 | 64 | 128 | 256;
        if (PlaySkatGamesUntil(program->skat, false, [](SkatGame& g) { return g.Record().bockGames > 0; }))
            SkatGameSeeds(*program, out, "skat-bock", [](SkatGame&) { return true; });
        else
            NoGameFor("skat-bock");
    }
    {
        auto program = fresh();
        SetGameKind(*program, kDocumentSkat);
        SkatGame& skat = program->skat;
        skat.SetComputerSeats(true, true, true);
        bool passed = false;
        for (int deal = 0; deal < 400 && !passed; ++deal)
            passed = !DealComputerSkatGame(skat, false) && skat.GetGameCode() == kCodeAllPassed;
        if (passed)
            out.Save(*program, "skat-all-passed-result", kPhaseGameOver);
        else
            NoGameFor("skat-all-passed");
    }
    {
        auto program = fresh();
        SetGameKind(*program, kDocumentSkat);
        program->preferences.data.skatSeriesEndRule = 8;
        program->preferences.data.seriesGameLimit = 2;
        program->skat.SetComputerSeats(true, true, true);
        PlaySkatGamesUntil(program->skat, false, [](SkatGame& g) { return SkatScoreCount(g.ScoreRecord()) >= 2; });
        out.Save(*program, "skat-series-end", kPhaseSeriesOver);
    }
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

// Deals until a game of tricks of the wanted kind is under way.
using DokoWanted = std::function<bool(DokoGame&)>;
bool DealDokoGameOf(DokoGame& doko, const DokoWanted& wanted) {
    for (int deal = 0; deal < 400; ++deal)
        if (DealAndPlayCards(doko, 0) && wanted(doko))
            return true;
    return false;
}

// A wanted game saved at its first trick, in its fourth with two cards
// down, with its sixth trick waiting to be put away, after its last trick
// and at its result.
void DokoGameSeeds(FuzzProgram& program, SeedWriter& out, const std::string& name, const DokoWanted& wanted) {
    SetGameKind(program, kDocumentDoppelkopf);
    DokoGame& doko = program.doko;
    doko.SetComputerSeats(true, true, true, true);
    if (!DealDokoGameOf(doko, wanted))
        return NoGameFor(name);
    out.Save(program, name + "-trick-1");
    if (PlayDokoUntil(doko, [](const EngineBlock& b) { return b.trickNumber == 4 && CardsInTrick(b) == 2; }))
        out.Save(program, name + "-trick-4-card-3");
    if (PlayDokoUntil(doko,
                      [&doko](const EngineBlock& b) { return b.trickNumber == 7 && doko.Deal().continuePending != 0; }))
        out.Save(program, name + "-trick-waiting");
    PlayDokoUntil(doko, [](const EngineBlock&) { return false; });
    out.Save(program, name + "-after-last-trick");
    doko.ScoreGame(0, 0);
    doko.GameFinished();
    out.Save(program, name + "-result", kPhaseGameOver);
}

// Whole games among computer seats until the session's state is as wanted;
// the end of the last game played, or Failed when none was.
ComputerGameEnd PlayDokoGamesUntil(DokoGame& doko, const std::function<bool(DokoGame&, ComputerGameEnd)>& wanted,
                                   int games = 300) {
    ComputerGameChecks checks;
    doko.SetComputerSeats(true, true, true, true);
    for (int game = 0; game < games; ++game) {
        const ComputerGameEnd end = PlayComputerGame(doko, nullptr, checks);
        if (end == ComputerGameEnd::Failed || wanted(doko, end))
            return end;
    }
    return ComputerGameEnd::Failed;
}

// A deal its reservation round ends without tricks (end), under the rules
// set, saved at its result.
void DokoNoTrickSeed(const std::function<std::unique_ptr<FuzzProgram>()>& fresh, SeedWriter& out,
                     const std::string& name, ComputerGameEnd end, const std::function<void()>& setRules) {
    auto program = fresh();
    SetGameKind(*program, kDocumentDoppelkopf);
    setRules();
    if (PlayDokoGamesUntil(program->doko, [end](DokoGame&, ComputerGameEnd e) { return e == end; }) == end)
        out.Save(*program, name + "-result", kPhaseGameOver);
    else
        NoGameFor(name);
}

// Doppelkopf games of each kind a table saves, under the house rules that
// bring them about: without nines, solos, marriages, card exchanges (and one
// nobody takes up), throw-ins, required solos, bock games and a series at
// its end.
void DokoKindSeeds(const std::function<std::unique_ptr<FuzzProgram>()>& fresh, SeedWriter& out) {
    auto any = [](DokoGame&) { return true; };
    {
        auto program = fresh();
        gDokoSettings->withoutNines = 1;
        DokoGameSeeds(*program, out, "doko-without-nines", any);
    }
    DokoGameSeeds(*fresh(), out, "doko-solo", [](DokoGame& g) {
        return g.Player().IsSoloGame() && KindOf(g.Player().Block().gameKind) != kMarriage;
    });
    DokoGameSeeds(*fresh(), out, "doko-marriage",
                  [](DokoGame& g) { return KindOf(g.Player().Block().gameKind) == kMarriage; });
    {
        // The table's card exchange: the seats' wishes told, the human's
        // cards to give back still to choose.
        auto program = fresh();
        SetGameKind(*program, kDocumentDoppelkopf);
        gDokoSettings->cardExchange = 1;
        program->doko.SetComputerSeats(true, true, true, true);
        program->doko.NewGame(false);
        for (int k = 1; k <= 4; ++k)
            program->doko.CheckSeatGameWish((program->doko.Deal().dealer + k) % 4);
        out.Save(*program, "doko-exchange-reservations", kPhaseExchange);
        DokoGameSeeds(*program, out, "doko-exchange",
                      [](DokoGame& g) { return (g.Player().Block().gameKind & kCardExchangeFlag) != 0; });
    }
    DokoNoTrickSeed(fresh, out, "doko-exchange-refused", ComputerGameEnd::ExchangeRefused,
                    [] { gDokoSettings->cardExchange = 1; });
    DokoNoTrickSeed(fresh, out, "doko-throw-in", ComputerGameEnd::ThrownIn, [] {
        gDokoSettings->throwInRule = 1;
        gDokoSettings->throwInPenalty = 1;
        gDokoSettings->throwInKings = 4;
        gDokoSettings->throwInNines = 4;
    });
    {
        auto program = fresh();
        gDokoSettings->requiredSolo = 1;
        gDokoSettings->requiredSoloCount = 1;
        gDokoSettings->seriesEndRule = 8;
        gDokoSettings->seriesGames = 4;
        DokoGameSeeds(*program, out, "doko-required-solo",
                      [](DokoGame& g) { return (g.Player().Block().gameKind & kRequiredSoloFlag) != 0; });
    }
    {
        auto program = fresh();
        SetGameKind(*program, kDocumentDoppelkopf);
        gDokoSettings->bockGames = 1;
        gDokoSettings->bockGamesPerTrigger = 2;
        gDokoSettings->scoringRuleBits = 2 | 4 | 16 | 32;
        if (PlayDokoGamesUntil(program->doko, [](DokoGame& g, ComputerGameEnd) { return g.Deal().bockGames > 0; }) !=
            ComputerGameEnd::Failed)
            DokoGameSeeds(*program, out, "doko-bock", any);
        else
            NoGameFor("doko-bock");
    }
    {
        auto program = fresh();
        SetGameKind(*program, kDocumentDoppelkopf);
        gDokoSettings->seriesEndRule = 8;
        gDokoSettings->seriesGames = 2;
        PlayDokoGamesUntil(program->doko, [](DokoGame& g, ComputerGameEnd) { return ScoreCount(g.ScoreList()) >= 2; });
        out.Save(*program, "doko-series-end", kPhaseSeriesOver);
        out.Save(*program, "doko-series-end-result", kPhaseGameOver);
    }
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

// Deals and settles the calling round until the game started is one wanted.
using SchafWanted = std::function<bool(SchafGame&)>;
bool StartSchafGameOf(SchafGame& schaf, const SchafWanted& wanted) {
    for (int deal = 0; deal < 400; ++deal) {
        schaf.NewGame(false);
        if (SettleCallingRound(schaf) && schaf.StartGame() && wanted(schaf))
            return true;
    }
    return false;
}

// A wanted game saved at its first trick, in its fourth with two cards
// down, after its last trick and at its result; and (when asked for) the
// calling round of the deal before it.
void SchafGameSeeds(FuzzProgram& program, SeedWriter& out, const std::string& name, const SchafWanted& wanted,
                    bool callingRound = false) {
    SetGameKind(program, kDocumentSchafkopf);
    SchafGame& schaf = program.schaf;
    schaf.SetComputerSeats(true, true, true, true);
    if (callingRound) {
        schaf.NewGame(false);
        out.Save(program, name + "-calling-round", kPhaseReservations);
    }
    if (!StartSchafGameOf(schaf, wanted))
        return NoGameFor(name);
    out.Save(program, name + "-trick-1");
    PlaySchafCards(schaf, 3 * 4 + 2);
    out.Save(program, name + "-trick-4-card-3");
    PlaySchafCards(schaf, 8 * 4);
    out.Save(program, name + "-after-last-trick");
    schaf.ScoreGame(0, 0);
    out.Save(program, name + "-result", kPhaseGameOver);
}

// Schafkopf games under every rule variant and all-pass rule, solos,
// Ramsch and Leaster, bock rounds, and a series at its end.
void SchafKindSeeds(const std::function<std::unique_ptr<FuzzProgram>()>& fresh, SeedWriter& out) {
    auto any = [](SchafGame&) { return true; };
    auto nobodyPlays = [](SchafGame& g) { return (g.SchafComputer().Block().gameKind & kNobodyPlaysFlag) != 0; };
    for (int variant = 0; variant <= 2; ++variant)
        for (int allPass = 0; allPass <= 3; ++allPass) {
            auto program = fresh();
            gSchafSettings->ruleVariant = int16_t(variant);
            gSchafSettings->normalTrumpSuit = SchafDefaultTrumpSuit(variant);
            gSchafSettings->allPassRule = int16_t(allPass);
            gSchafSettings->potRule = int16_t(allPass % 2);
            const std::string name =
                "schaf-variant-" + std::to_string(variant) + "-all-pass-" + std::to_string(allPass);
            SchafGameSeeds(*program, out, name, any, true);
            // Every seat passes often enough only when an ace is called.
            if (allPass >= 2 && variant == kSchafCalledAce)
                SchafGameSeeds(*program, out, name + (allPass == 2 ? "-ramsch" : "-leaster"), nobodyPlays);
        }
    SchafGameSeeds(*fresh(), out, "schaf-solo", [](SchafGame& g) {
        return g.SchafComputer().IsSoloGame() && (g.SchafComputer().Block().gameKind & kNobodyPlaysFlag) == 0;
    });
    {
        auto program = fresh();
        gSchafSettings->toutRule = 1;
        SchafGameSeeds(*program, out, "schaf-tout",
                       [](SchafGame& g) { return (g.SchafComputer().Block().gameKind & kToutFlag) != 0; });
    }
    {
        auto program = fresh();
        SetGameKind(*program, kDocumentSchafkopf);
        gSchafSettings->bockTriggers = 2 | 4 | 8 | 16;
        gSchafSettings->options50[kSchafBockGamesPerTrigger] = 3;
        ComputerGameChecks checks;
        program->schaf.SetComputerSeats(true, true, true, true);
        for (int game = 0; game < 300 && program->schaf.Deal().bockGames == 0; ++game)
            PlaySchafGame(program->schaf, nullptr, checks);
        if (program->schaf.Deal().bockGames > 0)
            SchafGameSeeds(*program, out, "schaf-bock", any);
        else
            NoGameFor("schaf-bock");
    }
    {
        auto program = fresh();
        SetGameKind(*program, kDocumentSchafkopf);
        gSchafSettings->seriesEndRule = 8;
        gSchafSettings->seriesGames = 2;
        ComputerGameChecks checks;
        program->schaf.SetComputerSeats(true, true, true, true);
        for (int game = 0; game < 20 && ScoreCount(program->schaf.ScoreList()) < 2; ++game)
            PlaySchafGame(program->schaf, nullptr, checks);
        out.Save(*program, "schaf-series-end", kPhaseSeriesOver);
    }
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

// A session of computer participants of that size saved at each phase of
// its days: the first day, the second, the last and the session's end.
void SessionPhases(const std::function<std::unique_ptr<FuzzProgram>()>& fresh, SeedWriter& out, int kind,
                   int sessionKind, int participants) {
    const std::string name = std::string("session-") + KindName(kind) +
                             (sessionKind == kKindLeague ? "-league-" : "-championship-") +
                             std::to_string(participants);
    auto program = fresh();
    TournamentServer* server = StartSession(*program, kind, sessionKind, participants, nullptr);
    out.Save(*program, name + "-day-1", kPhaseWaiting);
    for (int day = 1; day < 64 && server->SessionRunning(); ++day) {
        const int before = server->Block().gameDay;
        server->HandleRequest(-1, 4, 0);
        if (server->Block().gameDay == before)
            break;
        if (day == 1)
            out.Save(*program, name + "-day-2", kPhaseWaiting);
    }
    out.SaveIfNew(*program, name + "-last-day", kPhaseWaiting);
    server->HandleRequest(-1, 4, 0);
    out.SaveIfNew(*program, name + "-end", kPhaseWaiting);
}

// A championship in its qualification round, the user at one of its
// tables: the user plays his first round for it. Its name carries the
// number of participants unless it is 16.
void QualificationSeed(const std::function<std::unique_ptr<FuzzProgram>()>& fresh, SeedWriter& out, int kind,
                       int participants) {
    for (uint32_t seed = 1; seed < 40; ++seed) {
        auto program = fresh();
        SeedRandom(seed);
        TablePlayer player(*Tournament(), false, false);
        TournamentServer* server = StartSession(*program, kind, kKindChampionship, participants, &player);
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
            out.Save(*program,
                     std::string("session-") + KindName(kind) + "-championship-qualification" +
                         (participants == 16 ? "" : "-" + std::to_string(participants)),
                     kPhaseWaiting);
            return;
        }
        server->AttachClient(nullptr);
    }
    NoGameFor(std::string("a qualification round of ") + KindName(kind));
}

// The user's own table of a league and of a championship in its card play,
// three tricks played.
void UserTableSeeds(const std::function<std::unique_ptr<FuzzProgram>()>& fresh, SeedWriter& out, int kind) {
    for (int sessionKind : {kKindLeague, kKindChampionship}) {
        const std::string name = std::string("session-") + KindName(kind) +
                                 (sessionKind == kKindLeague ? "-league" : "-championship") + "-user-card-play";
        auto program = fresh();
        TablePlayer player(*Tournament(), false, false);
        TournamentServer* server = StartSession(*program, kind, sessionKind, 8, &player);
        if (server->FindTableOfParticipant(0) < 0 ||
            !player.PlayUntil([&] { return player.leaders.size() >= 3; }, 20000)) {
            NoGameFor(name);
            continue;
        }
        out.Save(*program, name, kPhaseCardPlay);
        server->AttachClient(nullptr);
    }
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
        for (int participants : {3, 4, 8, 12})
            SessionPhases(fresh, out, kind, kKindLeague, participants);
        for (int participants : {8, 16, 32})
            SessionPhases(fresh, out, kind, kKindChampionship, participants);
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
    // The live seat of these seeds plays Doppelkopf tables.
    UserTableSeeds(fresh, out, kDocumentDoppelkopf);
    QualificationSeed(fresh, out, kDocumentDoppelkopf, 16);
    QualificationSeed(fresh, out, kDocumentDoppelkopf, 27);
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
    program.reset();
    DokoKindSeeds(fresh, out);
    SkatKindSeeds(fresh, out);
    SchafKindSeeds(fresh, out);
    SessionSeeds(fresh, out);
    program.reset();
    out.CheckEachOpens();
    return out.ok ? 0 : 1;
}
