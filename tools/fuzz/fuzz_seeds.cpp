// fuzz-seeds: seeds for the fuzz targets from game files the self-play tool
// saved. For each file it writes the same game as a Skat and as a Schafkopf
// file (the blocks the self-play never writes), a Skat game saved in its
// fourth trick, a Ramsch saved in its fourth with a claim pending, a
// Doppelkopf game saved in its eighth (the computer player's block then
// holds the play so far, which the play on reads), and a profile made of
// the file's preferences and Doppelkopf rules; then the profile of a fresh
// start.
//
//   fuzz-seeds GAME-DIR PROFILE-DIR FILE...

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "doko/computer_game.h"
#include "records/profile_image.h"
#include "records/rules_records.h"
#include "skat/skat_bidding.h"
#include "skat/skat_session.h"
#include "tools/fuzz/fuzz_program.h"

namespace {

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

// A Skat game among three computer seats, played into its fourth trick
// (one card of it down): the engine player then follows a game under way.
void PlaySkatIntoFourthTrick(SkatGame& skat) {
    if (!DealComputerSkatGame(skat, true))
        return;
    for (int card = 0; card < 10 && !skat.IsGameOver(); ++card) {
        int seat = skat.Analysis().leader;
        while (skat.GetTrickCardOfSeat(seat) != 0)
            seat = NextSeatOfThree(seat);
        skat.ComputerSeatAct(seat);
        if (card % 3 == 2)
            skat.EndTrick();
    }
}

// A Ramsch among three computer seats in its fourth trick, a claim of seat
// 0 pending: the claim's fields and each seat's points and tricks hold what
// a game under way gives them.
bool PlayRamschWithAClaim(SkatGame& skat) {
    skat.SetComputerSeats(true, true, true);
    skat.NewGame(false);
    skat.SetDeclarer(kAllPassed, false);
    if (!skat.DeclareGame(-1, 0, 0))
        return false;
    for (int card = 0; card < 10 && !skat.IsGameOver(); ++card) {
        if (card == 9)
            skat.SetPendingValue(false, 0);
        int seat = skat.Analysis().leader;
        while (skat.GetTrickCardOfSeat(seat) != 0)
            seat = NextSeatOfThree(seat);
        skat.ComputerSeatAct(seat);
        if (card % 3 == 2)
            skat.EndTrick();
    }
    return !skat.IsGameOver();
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
    auto program = std::make_unique<FuzzProgram>();
    if (!WriteProfile(profiles + "/fresh-start.prf", *program))
        return 1;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        program.reset();  // one set of game objects at a time
        program = std::make_unique<FuzzProgram>();
        if (program->Open(bytes) != GameFileFault::None) {
            std::fprintf(stderr, "fuzz-seeds: %s does not open\n", argv[i]);
            return 1;
        }
        const std::string name = BaseName(argv[i]);
        bool written = WriteProfile(profiles + "/" + name + ".prf", *program);
        for (auto [kind, suffix] : {std::pair{kDocumentSkat, "-skat.dat"}, std::pair{kDocumentSchafkopf, "-schaf.dat"}}) {
            program->document.SetGameKind(kind);
            program->PlayOneGame();
            const std::vector<uint8_t> saved = program->Save();
            written = written && !saved.empty() && WriteFile(games + "/" + name + suffix, saved.data(), saved.size());
        }
        program->document.SetGameKind(kDocumentSkat);
        PlaySkatIntoFourthTrick(program->skat);
        const std::vector<uint8_t> midGame = program->Save();
        written = written && !midGame.empty() &&
                  WriteFile(games + "/" + name + "-skat-trick-4.dat", midGame.data(), midGame.size());
        if (PlayRamschWithAClaim(program->skat)) {
            const std::vector<uint8_t> claimed = program->Save();
            written = written && !claimed.empty() &&
                      WriteFile(games + "/" + name + "-skat-ramsch-claim.dat", claimed.data(), claimed.size());
        }
        program->document.SetGameKind(kDocumentDoppelkopf);
        program->doko.SetComputerSeats(true, true, true, true);
        if (DealAndPlayCards(program->doko, 7 * 4 + 2)) {
            const std::vector<uint8_t> underWay = program->Save();
            written = written && !underWay.empty() &&
                      WriteFile(games + "/" + name + "-trick-8.dat", underWay.data(), underWay.size());
        }
        if (!written)
            return 1;
    }
    return 0;
}
