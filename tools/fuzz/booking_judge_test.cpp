// The booking judge: games of every kind, played on from their own saves,
// pass it; and each wrong entry of a played game, of a kind a damaged file
// could bring about, is found.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doko/score_list.h"
#include "organizer/game_server.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_player.h"
#include "skat/skat_bidding.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"
#include "tools/fuzz/booking_judge.h"
#include "tools/fuzz/fuzz_program.h"
#include "toolbox/random.h"

namespace {

// The rules a chain of games is played under, set on a fresh program.
struct RuleSet {
    const char* name;
    // Called once per chain, on the program that writes the first save. The programs after it are
    // built fresh and just open that save, so a rule set has to be applied before the first Save.
    std::function<void(FuzzProgram&)> apply;
};

const RuleSet kRuleSets[] = {
    {"default rules", [](FuzzProgram&) {}},
    {"without nines, Skat Ramsch, Schafkopf called ace with Ramsch and a pot",
     [](FuzzProgram& p) {
         gDokoSettings->withoutNines = 1;
         p.preferences.data.skatPlayRamsch = 1;
         gSchafSettings->ruleVariant = kSchafCalledAce;
         gSchafSettings->allPassRule = kAllPassRamsch;
         gSchafSettings->potRule = 1;
     }},
    {"Schafkopf Leaster, bock games, Skat lower limit",
     [](FuzzProgram& p) {
         gSchafSettings->ruleVariant = kSchafCalledAce;
         gSchafSettings->allPassRule = kAllPassLeaster;
         gSchafSettings->bockTriggers = 2 | 4 | 8 | 16;
         gDokoSettings->scoringRuleBits = 2 | 4 | 16 | 32;
         p.preferences.data.skatSeriesEndRule = 2;
     }},
};

TEST(BookingJudge, GamesOfEveryKindPlayedOnFromTheirOwnSavesAreBookedAsPlayed) {
    for (const RuleSet& rules : kRuleSets) {
        for (int kind : {kDocumentDoppelkopf, kDocumentSchafkopf, kDocumentSkat}) {
            SCOPED_TRACE(std::string(rules.name) + ", game " + std::to_string(kind));
            // Seeded before the program is built, so each chain of games repeats exactly. The seed
            // depends on the game kind alone, so the three rule sets start from the same random
            // state.
            SeedRandom(uint32_t(11 + kind));
            std::unique_ptr<FuzzProgram> program = std::make_unique<FuzzProgram>();
            rules.apply(*program);
            // The organizer plays the program's game.
            program->document.SetGameKind(kind);
            gGameServer->SetGameKind(kind);
            // Taken before any card is played, so the first pass below opens a file without a
            // played game. Each later pass opens what the pass before it saved, which makes the 40
            // games one chain.
            std::vector<uint8_t> saved = program->Save(0);
            for (int game = 0; game < 40; ++game) {
                // One set of game objects at a time: the program's globals point to it.
                program.reset();
                // The reset above is needed although this assignment would free the old program
                // too: make_unique would build the new one first, and the old one's destructor
                // would then run after the globals had been set for the new.
                program = std::make_unique<FuzzProgram>();
                // A failed open or a game that cannot go on ends the test, since there would be
                // nothing sound to save for the next pass. A wrong booking is merely noted, and
                // the chain goes on.
                ASSERT_EQ(program->Open(saved), GameFileFault::None) << "game " << game;
                ASSERT_EQ(program->PlayOn(), "") << "game " << game;
                EXPECT_EQ(program->WrongBooking(), "") << "game " << game;
                // The argument alternates: games 0, 2, 4 are saved with 4 and games 1, 3, 5 with
                // 0, so the next pass meets both kinds of save within one chain.
                saved = program->Save(game % 2 == 0 ? 4 : 0);
            }
        }
    }
}

// Each change of the booked entry and what the judge must say of it.
template <class Entry>
struct Change {
    const char* name;
    std::function<void(Entry&)> apply;
    // A part of the judge's text, not the whole of it, so seats and numbers that differ from game
    // to game can stay out of the table.
    const char* finding;
};

template <class Entry>
void ExpectEachChangeFound(const std::vector<Change<Entry>>& changes, const std::function<Entry&()>& entry,
                           const std::function<std::string()>& judge) {
    // A copy, not a reference: the changes are made in the score list itself, where the judge
    // reads, and this copy is what puts the entry back after each one.
    const Entry booked = entry();
    // The untouched entry must pass first, else a finding below could come from the game rather
    // than from the change.
    ASSERT_EQ(judge(), "");
    for (const Change<Entry>& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(entry());
        const std::string found = judge();
        EXPECT_NE(found.find(change.finding), std::string::npos) << found;
        // Runs even when the expectation above fails, because EXPECT does not return. Without it
        // the next change would be judged on top of this one.
        entry() = booked;
    }
}

// Random legal cards, no announcement, no reservation.
BaselineSeats AllBaselineSeats(uint32_t seed) {
    BaselineSeats seats;
    seats.random[0] = seats.random[1] = seats.random[2] = seats.random[3] = true;
    seats.Seed(seed);
    return seats;
}

// Returns the lowest seat whose flag equals want, or -1 when there is none. With the flags {false,
// true, false, true}, want true gives seat 1 and want false gives seat 0.
int OtherSeat(const bool (&taken)[4], bool want) {
    for (int s = 0; s < 4; ++s)
        if (taken[s] == want)
            return s;
    return -1;
}

TEST(BookingJudge, AWrongEntryOfAPlayedDoppelkopfGameIsFound) {
    SeedRandom(3);
    FuzzProgram program;
    DokoGame& doko = program.doko;
    doko.SetComputerSeats(true, true, true, true);
    DokoBookingWatch watch;
    ComputerGameChecks checks;
    for (uint32_t deal = 0; deal < 50; ++deal) {
        BaselineSeats seats = AllBaselineSeats(deal);
        // A new watch for each deal, so that the mark and the fault belong to the game just
        // played. The mark is used again below to judge its entry, so the loop must stop at that
        // very game.
        watch = DokoBookingWatch();
        ASSERT_NE(PlayComputerGame(doko, &watch, checks, false, &seats), ComputerGameEnd::Failed);
        if (LastScoreEntry(doko.ScoreList())->gameKind == kNormalGame)
            break;
    }
    GameResult& last = ScoreEntry(doko.ScoreList(), ScoreCount(doko.ScoreList()) - 1);
    // Also catches the loop running through all 50 deals without a normal game; the findings below
    // are worded for one.
    ASSERT_EQ(last.gameKind, kNormalGame);
    ASSERT_EQ(watch.Fault(), "");
    bool winner[4] = {};
    for (int16_t w : last.winners)
        if (IsSeat(w))
            winner[w] = true;
    const int aWinner = OtherSeat(winner, true), aLoser = OtherSeat(winner, false);
    const std::vector<Change<GameResult>> changes = {
        {"booked as an exchange nobody took up", [](GameResult& e) { e.gameKind = kCardExchangeFlag; },
         "booked as an exchange nobody took up (kind 32768) after 12 tricks"},
        {"booked as a throw-in", [](GameResult& e) { e.gameKind = kThrowInFlag; }, "booked as a throw-in"},
        {"booked as a solo", [](GameResult& e) { e.gameKind = kQueensSolo; }, "its cards were played as kind 1"},
        {"card points moved from one seat to another",
         [](GameResult& e) {
             // Ten points are added to one seat and taken from another, so the sum over the table
             // stays right and just the comparison seat by seat can find the change.
             e.seatPoints[0] = int16_t(e.seatPoints[0] + 10);
             e.seatPoints[1] = int16_t(e.seatPoints[1] - 10);
         },
         "card points, its tricks hold"},
        {"a loser among the winners", [&](GameResult& e) { e.winners[2] = int16_t(aLoser); }, "neither the Re party"},
        {"the other party booked as the winners",
         [](GameResult& e) {
             // Makes a booking that agrees with itself, so the winners have to be checked against
             // the cards. The old winners are noted before their places are cleared, and there are
             // three places for four seats, hence the index capped at 2. Winners {1, 3, none} with
             // values {-2, 2, -2, 2} become winners {0, 2, none} with values {2, -2, 2, -2}.
             int n = 0;
             bool won[4] = {};
             for (int16_t w : e.winners)
                 if (IsSeat(w))
                     won[w] = true;
             for (int s = 0; s < 4; ++s) {
                 e.values[s] = int16_t(-e.values[s]);
                 e.winners[s < 3 ? s : 2] = kNoSeat;
             }
             for (int s = 0; s < 4; ++s)
                 if (!won[s])
                     e.winners[n++] = int16_t(s);
         },
         "nobody announced, yet the winners are"},
        {"the winners' card points", [](GameResult& e) { e.cardPoints = int16_t(e.cardPoints + 1); },
         "card points for the winners"},
        {"a winner's value", [&](GameResult& e) { e.values[aWinner] = int16_t(e.values[aWinner] + 1); },
         "the seat values"},
        {"a line the values do not follow", [](GameResult& e) { e.lines[0].value = int16_t(e.lines[0].value + 1); },
         "the seat values"},
    };
    // The entry type is named because it cannot be deduced from lambdas passed as std::function.
    // The judge gets the mark taken during play, not a new one, since the game is already in the
    // list.
    ExpectEachChangeFound<GameResult>(
        changes, [&]() -> GameResult& { return ScoreEntry(doko.ScoreList(), ScoreCount(doko.ScoreList()) - 1); },
        [&] { return JudgeDokoBooking(doko, watch.Mark()); });
}

// Plays Schafkopf games among baseline seats until one of the wanted kind is booked.
void PlaySchafUntil(SchafGame& schaf, SchafBookingWatch& watch, bool nobodyPlays) {
    ComputerGameChecks checks;
    for (uint32_t deal = 0; deal < 50; ++deal) {
        BaselineSeats seats = AllBaselineSeats(deal);
        watch = SchafBookingWatch();
        // In a helper a fatal assertion leaves just the helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NE(PlaySchafGame(schaf, &watch, checks, false, &seats), SchafGameEnd::Failed);
        const GameResult* last = LastScoreEntry(schaf.ScoreList());
        // With nobodyPlays set, any kind that carries the flag will do; without it the flag must
        // be absent and the kind exactly a called game, so a solo is passed over and another deal
        // is played.
        if (last != nullptr && ((last->gameKind & kNobodyPlaysFlag) != 0) == nobodyPlays &&
            (nobodyPlays || last->gameKind == kCalledGame))
            return;
    }
    FAIL() << "no such game in 50 deals";
}

TEST(BookingJudge, AWrongEntryOfAPlayedSchafkopfGameIsFound) {
    SeedRandom(5);
    FuzzProgram program;
    SchafGame& schaf = program.schaf;
    // Looks up the last entry at each call instead of keeping a reference, so the same lambda
    // serves the called game and, after more games are booked, the Ramsch.
    auto entry = [&]() -> GameResult& { return ScoreEntry(schaf.ScoreList(), ScoreCount(schaf.ScoreList()) - 1); };
    SchafBookingWatch watch;
    ASSERT_NO_FATAL_FAILURE(PlaySchafUntil(schaf, watch, false));
    // Held by reference, and read again further down for the tricks of the Ramsch. The sides are
    // copied out here, while the block still holds the called game.
    const EngineBlock& b = schaf.SchafComputer().Block();
    bool side[4] = {};
    for (int s = 0; s < 4; ++s)
        side[s] = b.seats[s].party != 0;
    const int ofSide = OtherSeat(side, true), ofOthers = OtherSeat(side, false);
    const std::vector<Change<GameResult>> called = {
        {"booked as a solo", [](GameResult& e) { e.gameKind = kSuitSolo; }, "its cards were played as kind 1"},
        {"a seat of each side listed",
         [&](GameResult& e) {
             // One seat from each side and an empty third place, so the list matches neither side
             // whatever the outcome was.
             e.winners[0] = int16_t(ofSide);
             e.winners[1] = int16_t(ofOthers);
             e.winners[2] = kNoSeat;
         },
         "neither the declarer's side"},
        {"the losing side listed",
         [&](GameResult& e) {
             // Read before the loop overwrites the first place. With seats 0 and 2 on the side and
             // listed, the loop lists 1 and 3, and the places left over are emptied so that no old
             // winner remains. The values change sign too, which leaves the card points to
             // contradict the booking.
             const bool sideWon = side[e.winners[0]];
             int n = 0;
             for (int s = 0; s < 4; ++s) {
                 e.values[s] = int16_t(-e.values[s]);
                 if (side[s] != sideWon && n < 3)
                     e.winners[n++] = int16_t(s);
             }
             while (n < 3)
                 e.winners[n++] = kNoSeat;
         },
         "points and the other"},
        {"a pot the values do not hold",
         [](GameResult& e) {
             // The values are left as they were, so they no longer follow from the entry once
             // these words are set.
             e.word100 = 1;
             e.word102 = kNoSeat;
             e.word104 = 10;
         },
         "the seat values"},
        {"card points moved from one seat to another",
         [](GameResult& e) {
             e.seatPoints[2] = int16_t(e.seatPoints[2] + 4);
             e.seatPoints[3] = int16_t(e.seatPoints[3] - 4);
         },
         "card points, its tricks hold"},
        {"the listed seats' card points", [](GameResult& e) { e.cardPoints = int16_t(e.cardPoints - 1); },
         "card points for the listed seats"},
    };
    ExpectEachChangeFound<GameResult>(called, entry, [&] { return JudgeSchafBooking(schaf, watch.Marked()); });

    // A Ramsch: every seat passes in the called-ace game.
    gSchafSettings->ruleVariant = kSchafCalledAce;
    gSchafSettings->allPassRule = kAllPassRamsch;
    ASSERT_NO_FATAL_FAILURE(PlaySchafUntil(schaf, watch, true));
    const GameResult& ramsch = entry();
    // In a tie the lower seat is kept, because the comparison is strict.
    int fewest = 0;
    for (int s = 1; s < 4; ++s)
        if (ramsch.seatPoints[s] < ramsch.seatPoints[fewest])
            fewest = s;
    // Looks for a seat that took a trick and is not the booked loser. With tricks {0, 3, 4, 1} and
    // seat 2 the loser, seat 0 is stepped over and the search stops at 1.
    int tookATrick = 0;
    while (tookATrick < 3 && (b.tricksWon[tookATrick] == 0 || tookATrick == ramsch.winners[0]))
        ++tookATrick;
    // In a game nobody plays the winners' places are read differently: the first holds the loser,
    // and the third can hold a seat that took no trick.
    const std::vector<Change<GameResult>> nobodyPlays = {
        {"the seat with the fewest points listed as the loser", [&](GameResult& e) { e.winners[0] = int16_t(fewest); },
         "lost the Ramsch"},
        {"values that do not balance", [](GameResult& e) { e.values[0] = int16_t(e.values[0] + 1); }, "do not balance"},
        {"a seat with a trick listed as a Jungfrau", [&](GameResult& e) { e.winners[2] = int16_t(tookATrick); },
         "listed as taking no trick"},
    };
    ExpectEachChangeFound<GameResult>(nobodyPlays, entry, [&] { return JudgeSchafBooking(schaf, watch.Marked()); });
}

// Plays Skat games among computer seats until a declared game of the wanted
// family is played to its last trick (a lost one for a suit game or grand).
void PlaySkatUntil(FuzzProgram& program, SkatBookingWatch& watch, int family) {
    SkatGame& skat = program.skat;
    for (int deal = 0; deal < 300; ++deal) {
        watch = SkatBookingWatch();
        ASSERT_EQ(PlaySkatGameWatched(skat, watch, false, family == kFamilyRamsch), "");
        const SkatAnalysis& a = skat.Analysis();
        const SkatGameResult e = ReadSkatScoreEntry(skat.ScoreRecord(), SkatScoreCount(skat.ScoreRecord()) - 1);
        // The trick number passes the hand size once the last trick is done, so a smaller one
        // means that the game ended early and its entry does not rest on all the cards.
        if (e.gameCode == kCodeAllPassed || a.playKind != family || a.trickNumber <= kSkatHandSize)
            continue;
        if (family == kFamilyRamsch || e.won == 0)
            return;
    }
    FAIL() << "no such game in 300 deals";
}

TEST(BookingJudge, AWrongEntryOfAPlayedSkatGameIsFound) {
    SeedRandom(7);
    FuzzProgram program;
    SkatGame& skat = program.skat;
    SkatBookingWatch watch;
    for (int family : {kFamilySuit, kFamilyRamsch}) {
        SCOPED_TRACE(family == kFamilySuit ? "a lost suit game" : "a Ramsch");
        ASSERT_NO_FATAL_FAILURE(PlaySkatUntil(program, watch, family));
        const int32_t last = SkatScoreCount(skat.ScoreRecord()) - 1;
        const SkatGameResult booked = ReadSkatScoreEntry(skat.ScoreRecord(), last);
        // Copied as well as the entry, since the judge reads both and some changes below touch the
        // analysis alone.
        const SkatAnalysis played = skat.Analysis();
        const int seat = booked.seat, other = NextSeatOfThree(booked.seat);
        // Judge is asked directly rather than through Fault, which keeps the first text it is
        // given and could not tell one change from the next.
        ASSERT_EQ(watch.Judge(skat, &program.preferences), "");
        struct SkatChange {
            const char* name;
            std::function<void(SkatGameResult&, SkatAnalysis&)> apply;
            const char* finding;
            bool suitGame;  // the change is one of a declared game
        };
        const SkatChange changes[] = {
            {"booked as a deal all passed", [](SkatGameResult& e, SkatAnalysis&) { e.gameCode = kCodeAllPassed; },
             "booked as a deal all passed after 30 cards", true},
            {"booked as another game", [](SkatGameResult& e, SkatAnalysis&) { e.gameCode = int16_t(kCodeGrand); },
             "its cards were played as", true},
            {"a defender charged", [&](SkatGameResult& e, SkatAnalysis&) { e.values[other] = -20; },
             "the defenders are charged", true},
            {"booked won", [](SkatGameResult& e, SkatAnalysis&) { e.won = 1; }, "booked as won", true},
            {"a value of no levels of the game",
             [&](SkatGameResult& e, SkatAnalysis&) { e.values[seat] = int16_t(e.values[seat] - 1); },
             "no multiple of the game's base value", true},
            {"a lost game booked won with its value",
             [&](SkatGameResult& e, SkatAnalysis&) {
                 // Won and the sign of the value are turned together, so the entry agrees with
                 // itself and the card points are what contradicts it. The change named "booked
                 // won" leaves the value as it is.
                 e.won = 1;
                 e.values[seat] = int16_t(-e.values[seat]);
             },
             "card points, and the game is booked won", true},
            {"card points counted to the other side",
             [](SkatGameResult&, SkatAnalysis& a) {
                 // Changes the analysis, not the entry. The sum stays the same, but the watch's
                 // own count from the tricks does not move with it.
                 a.points[0] = uint8_t(a.points[0] + 10);
                 a.points[1] = uint8_t(a.points[1] - 10);
             },
             "card points since the file, its tricks", true},
            {"the seat with the fewest points charged",
             [&](SkatGameResult& e, SkatAnalysis& a) {
                 int fewest = 0;
                 for (int s = 1; s < kSkatSeats; ++s)
                     if (a.points[s] < a.points[fewest])
                         fewest = s;
                 // The seat is replaced last because it is the index of the value being moved.
                 // With points {20, 30, 70} and seat 2 charged, seat 0 takes over the charge and
                 // seat 2 is left with 0.
                 e.values[fewest] = e.values[e.seat];
                 e.values[e.seat] = 0;
                 e.seat = int16_t(fewest);
             },
             "is charged the Ramsch with", false},
        };
        for (const SkatChange& change : changes) {
            if (change.suitGame != (family == kFamilySuit))
                continue;
            SCOPED_TRACE(change.name);
            SkatGameResult e = booked;
            // The entry is a copy that takes effect when it is written back, while the analysis is
            // changed in place. That is why both are restored at the end of each round.
            change.apply(e, skat.Analysis());
            WriteSkatScoreEntry(skat.ScoreRecord(), last, e);
            const std::string found = watch.Judge(skat, &program.preferences);
            EXPECT_NE(found.find(change.finding), std::string::npos) << found;
            WriteSkatScoreEntry(skat.ScoreRecord(), last, booked);
            skat.Analysis() = played;
        }
    }
}

// An open hand game ends with the first trick the defenders take; its
// declarer is booked what they did not take, the skat with it.
TEST(BookingJudge, AnOpenHandGameLostBeforeItsLastTrickIsBookedAsPlayed) {
    SeedRandom(9);
    FuzzProgram program;
    SkatGame& skat = program.skat;
    skat.SetComputerSeats(true, true, true);
    int judged = 0;
    for (int deal = 0; deal < 400 && judged < 3; ++deal) {
        const SkatAnalysis& a = skat.Analysis();
        // The deal is made first in this condition, and the reference then reads the new game.
        // Tested in another order, the hand game and the family would be those of the deal before.
        if (!DealComputerSkatGame(skat, false) || a.handGame != 1 ||
            (a.playKind != kFamilySuit && a.playKind != kFamilyGrand))
            continue;
        // Added to the code before the watch starts, so play, score and judgement all see an open
        // game; the bits already in the code stay.
        skat.Record().gameCode = int16_t(skat.Record().gameCode | kCodeOuvert);
        SkatBookingWatch watch;
        ASSERT_EQ(PlaySkatGameWatched(skat, watch, true, false), "");
        watch.AfterScore(skat, &program.preferences);
        // A game played through to its last trick is not the case wanted here and does not count
        // towards the three.
        if (a.trickNumber > kSkatHandSize)
            continue;
        ++judged;
        EXPECT_EQ(watch.Fault(), "") << "deal " << deal;
    }
    // Without this count the test would pass even if none of the 400 deals gave a game that ended
    // early.
    EXPECT_EQ(judged, 3);
}

}  // namespace
