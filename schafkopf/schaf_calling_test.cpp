// The Schafkopf deal, the calling round and the start of each game, the
// called ace, the Laufende, each kind's trumps and the rules of play with
// the called ace.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "engine/testing/expected_orders.h"
#include "schafkopf/testing/schaf_table.h"
#include "toolbox/random.h"

namespace {

// ---- The calling round, one transition at a time ----

// A deal whose seat 1 holds both partner cards (the club and spade queens)
// and can call: hearts and clubs are short without their aces.
constexpr std::array<std::string_view, 4> kBothPartnerCards = {
    "HQ CJ HA HT D7 S7 DA SA",
    "CQ SQ DQ SJ H9 C8 D8 DK",
    "HJ H8 DT D9 ST S9 CA CT",
    "DJ H7 HK SK S8 CK C9 C7",
};
// Seat 1 holds both partner cards and nothing it could call an ace of.
constexpr std::array<std::string_view, 4> kBothPartnerCardsNoCall = {
    "HQ CJ HT D7 S7 DA C8 CT",
    "CQ SQ DQ SJ HJ DJ HA SA",
    "H9 H8 DT D9 ST S9 CA D8",
    "DK H7 HK SK S8 CK C9 C7",
};

// One transition of the calling round as a table row: the rules and answers that hold before the
// step, and what must hold after it. The defaults describe a called-ace table of four computer
// seats that have all passed while being asked, so a row names just what differs from that.
struct StepCase {
    const char* name;
    int variant = kSchafCalledAce;
    int allPassRule = kAllPassNewDeal;
    bool requiredSolos = false;
    bool human = false;  // seat 0 is the human's
    // The state the round is put into before its step, so a row can begin in the middle of a round
    // without playing the steps that lead there.
    int state = kCallStateAsk;
    // The answers by seat number, already given when the step runs. What they lead to depends on
    // the state: one and the same row of answers is judged differently in the asking state and in
    // the comparing one.
    std::array<int, 4> calls = {kCallPass, kCallPass, kCallPass, kCallPass};
    GameKind chosen = kNoGameKind;  // the human's declared game
    // The default expects the round to be over. A row that leaves this out still checks the state,
    // unlike the two fields below, whose -2 switches their check off.
    int expected = kCallStateOver;
    // What else holds after the step (-2: not looked at).
    int head = -2;      // the declarer list's first seat
    // Compared with the declarer word of the engine block, which is a different thing from the
    // head of the declarer list: a called game has a head but no declarer.
    int declarer = -2;
    // A pointer, so the row refers to one of the constant deals and does not carry a copy. It must
    // point to something that lives as long as the test program, as the namespace-level deals do.
    const std::array<std::string_view, 4>* deal = &kSchafDeal;
    // Goes into the partner card option word. Together with a deal whose seat 1 holds both partner
    // cards it makes that seat the declarer instead of letting it call an ace.
    bool holderAlone = false;
    bool blocked = false;  // a server table: another program plays it
    // Seat 1 is fixed here because both partner card deals of this test give the two queens to
    // seat 1. The trump suit of the wish is the table's normal one.
    GameKind holderWish = kNoGameKind;  // the game seat 1 wants to play
};

// GoogleTest finds this overload by the argument's type and prints the row's sentence when a case
// fails. Without it the output would show the raw bytes of the struct. It has to stay in the
// namespace of the struct to be found.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// An empty fixture: each case builds its own table in the test body, so nothing carries over from
// one row to the next.
class CallingRoundStep : public ::testing::TestWithParam<StepCase> {};

// Builds the position of a row by hand, runs exactly one step of the round and looks at the state
// it arrives in. The order matters: rules first, then the deal, then wishes and answers, then the
// state, because dealing itself leaves a call state that depends on the variant and would
// overwrite one set earlier.
TEST_P(CallingRoundStep, GoesToItsNextState) {
    const StepCase& c = GetParam();
    ScopedProgramFlags flags(false, false, true);
    SchafTable t(c.variant);
    // The server switch lives in the preferences and not in the Schafkopf record. With it on, a
    // round in which all pass stays in the asking state, where the same answers would otherwise
    // end it.
    t.preferences.data.serverSwitch = c.blocked ? 1 : 0;
    t.schaf.allPassRule = int16_t(c.allPassRule);
    t.schaf.requiredSolo = c.requiredSolos ? 1 : 0;
    t.schaf.options692[kSchafPartnerCardHolderAlone] = c.holderAlone ? 1 : 0;
    t.DealHands(*c.deal, 3, c.human);
    // Skipped for rows without a wish, so that seat 1 keeps what the deal gave it and is not told
    // to want no game.
    if (c.holderWish != kNoGameKind)
        t.Wish(1, c.holderWish, t.player().NormalTrumpSuit());
    // The answers are written straight into the seats without asking them, so the computer seats'
    // own judgement of their hands has no part in the result.
    for (int seat = 0; seat < 4; ++seat)
        t.game.SetSeatReservation(seat, c.calls[size_t(seat)]);
    // Set for every row, also with kNoGameKind. The choice tells two outcomes apart: with the
    // human first in the comparison, a suit solo ends the round, while a called game goes on to
    // the naming of the ace.
    t.game.SetChosenGame(t.player().NormalTrumpSuit(), c.chosen);
    // Replaces the state the deal left behind, for instance the direct state of the direct game.
    // It has to be the last thing set before the step.
    t.game.SetCallState(c.state);
    t.game.NextReservationStep(0);
    EXPECT_EQ(t.game.CallState(), c.expected);
    // The marker is -2 and not -1 because -1 is an answer a row may expect: the head of a declarer
    // list that nobody was entered in, as when the single holder of both partner cards would play
    // his trump solo anyway.
    if (c.head != -2) {
        EXPECT_EQ(t.block().reList[0], c.head);
    }
    if (c.declarer != -2) {
        EXPECT_EQ(t.block().declarer, c.declarer);
    }
}

// Short names that keep the answers of four seats readable in one row. The table of the settled
// rounds further down uses them too, so they must stay above both.
constexpr int P = kCallPass, Y = kCallPlay, N = kCallNoRequiredSolo, NOW = kCallPlaysNow, G = kCallGivesWay;

// Designated initializers must follow the order in which StepCase declares its fields, or the row
// does not compile. Reading a pair of rows side by side shows the rule at work: the answers Y, Y,
// P, P go to the comparison when seat 0 is the human's, and to the computers settling it when the
// table has no human. The last row gives a state number no branch handles and expects the round to
// fall back to its beginning.
INSTANTIATE_TEST_SUITE_P(
    EveryBranch, CallingRoundStep,
    ::testing::Values(
        StepCase{.name = "a fresh round asks every seat", .state = kCallStateNone, .expected = kCallStateAsk},
        StepCase{.name = "all pass, a new deal follows", .expected = kCallStateOver},
        StepCase{.name = "all pass, Ramsch follows", .allPassRule = kAllPassRamsch, .expected = kCallStateOver},
        StepCase{.name = "all pass, Leaster follows", .allPassRule = kAllPassLeaster, .expected = kCallStateOver},
        StepCase{.name = "all pass at a server table", .expected = kCallStateAsk, .blocked = true},
        StepCase{.name = "all pass, the club queen's computer holder plays", .allPassRule = kAllPassClubQueenPlays,
                 .calls = {P, P, P, P}, .expected = kCallStateOver, .head = 0,
                 .deal = &kSchafDeal},
        StepCase{.name = "all pass, the club queen's human holder names the ace",
                 .allPassRule = kAllPassClubQueenPlays, .human = true, .expected = kCallStateHumanCalls, .head = 0},
        StepCase{.name = "all pass under partner cards: their holders play", .variant = kSchafPartnerCards,
                 .expected = kCallStateOver},
        StepCase{.name = "one computer seat plays", .calls = {P, Y, P, P}, .expected = kCallStateOver},
        StepCase{.name = "the human alone plays and declares", .human = true, .calls = {Y, P, P, P},
                 .expected = kCallStateHumanDeclares},
        StepCase{.name = "one seat plays under partner cards and declares", .variant = kSchafPartnerCards,
                 .calls = {P, P, Y, P}, .expected = kCallStateOver, .declarer = 2},
        StepCase{.name = "two play under required solos", .requiredSolos = true, .calls = {P, Y, Y, P},
                 .expected = kCallStateRequiredSolo},
        StepCase{.name = "two play, the human among them", .human = true, .calls = {Y, Y, P, P},
                 .expected = kCallStateCompare},
        StepCase{.name = "two computer seats play", .human = true, .calls = {P, Y, Y, P},
                 .expected = kCallStateComputersSettle},
        StepCase{.name = "two play at a table without a human", .calls = {Y, Y, P, P},
                 .expected = kCallStateComputersSettle},
        StepCase{.name = "required solo: the human first plays now", .human = true,
                 .state = kCallStateRequiredSolo, .calls = {NOW, P, P, P}, .expected = kCallStateHumanDeclares},
        StepCase{.name = "required solo: a computer seat plays now", .human = true,
                 .state = kCallStateRequiredSolo, .calls = {P, NOW, P, P}, .expected = kCallStateOver},
        StepCase{.name = "required solo: two others answer, the human passed", .human = true,
                 .state = kCallStateRequiredSolo, .calls = {P, N, Y, P}, .expected = kCallStateComputersSettle},
        StepCase{.name = "required solo: two answer, the human among them", .human = true,
                 .state = kCallStateRequiredSolo, .calls = {N, Y, P, P}, .expected = kCallStateCompare},
        StepCase{.name = "required solo: one other answers, the human passed", .human = true,
                 .state = kCallStateRequiredSolo, .calls = {P, Y, P, P}, .expected = kCallStateOver},
        StepCase{.name = "required solo: the human alone answers", .human = true,
                 .state = kCallStateRequiredSolo, .calls = {N, P, P, P}, .expected = kCallStateHumanDeclares},
        StepCase{.name = "required solo: two answer at a table without a human", .state = kCallStateRequiredSolo,
                 .calls = {Y, Y, P, P}, .expected = kCallStateComputersSettle},
        StepCase{.name = "required solo: one answers at a table without a human", .state = kCallStateRequiredSolo,
                 .calls = {Y, P, P, P}, .expected = kCallStateOver},
        StepCase{.name = "the human has named his ace", .state = kCallStateHumanCalls},
        StepCase{.name = "the computer seats have settled", .state = kCallStateComputersSettle},
        StepCase{.name = "settled under partner cards: the seat still playing declares", .variant = kSchafPartnerCards,
                 .state = kCallStateComputersSettle, .calls = {P, G, Y, P}, .expected = kCallStateOver,
                 .declarer = 2},
        StepCase{.name = "an ended round stays ended", .state = kCallStateOver},
        StepCase{.name = "the direct game starts", .variant = kSchafDirectGame, .state = kCallStateDirect},
        StepCase{.name = "compared: a computer seat plays first", .human = true, .state = kCallStateCompare,
                 .calls = {Y, Y, P, P}, .chosen = kSuitSolo, .expected = kCallStateOver},
        StepCase{.name = "compared: the human first with a solo", .human = true, .state = kCallStateCompare,
                 .calls = {Y, P, Y, P}, .chosen = kSuitSolo, .expected = kCallStateOver},
        StepCase{.name = "compared: the human first with a called game", .human = true,
                 .state = kCallStateCompare, .calls = {Y, P, Y, P}, .chosen = kCalledGame,
                 .expected = kCallStateHumanCalls},
        StepCase{.name = "compared under partner cards: the first player declares", .variant = kSchafPartnerCards,
                 .state = kCallStateCompare, .calls = {P, Y, Y, P}, .expected = kCallStateOver, .declarer = 1},
        StepCase{.name = "the human declared a called game", .human = true, .state = kCallStateHumanDeclares,
                 .calls = {kCallDeclared, P, P, P}, .chosen = kCalledGame, .expected = kCallStateHumanCalls},
        StepCase{.name = "the human declared a solo", .human = true, .state = kCallStateHumanDeclares,
                 .calls = {kCallDeclared, P, P, P}, .chosen = kJacksSolo, .expected = kCallStateOver},
        StepCase{.name = "partner cards with two holders", .variant = kSchafPartnerCards,
                 .state = kCallStatePartnerCards, .expected = kCallStateOver},
        StepCase{.name = "partner cards: one holder would play his trump solo anyway",
                 .variant = kSchafPartnerCards, .state = kCallStatePartnerCards, .expected = kCallStateOver,
                 .head = -1, .deal = &kBothPartnerCards, .holderWish = kSuitSolo},
        StepCase{.name = "partner cards: one holder calls an ace", .variant = kSchafPartnerCards,
                 .state = kCallStatePartnerCards, .expected = kCallStateOver, .head = 1,
                 .deal = &kBothPartnerCards},
        StepCase{.name = "partner cards: one holder plays alone by the rules", .variant = kSchafPartnerCards,
                 .state = kCallStatePartnerCards, .expected = kCallStateOver, .declarer = 1,
                 .deal = &kBothPartnerCards, .holderAlone = true},
        StepCase{.name = "partner cards: one holder with nothing to call plays alone",
                 .variant = kSchafPartnerCards, .state = kCallStatePartnerCards, .expected = kCallStateOver,
                 .declarer = 1, .deal = &kBothPartnerCardsNoCall},
        StepCase{.name = "a state the round does not know starts again", .state = 512,
                 .expected = kCallStateNone}));

// ---- The start of the game ----

void CallAllPass(SchafTable& t) {
    // Writes the answers but leaves the call state alone. A caller must still either run a step of
    // the round or set the state to over before it starts the game.
    for (int seat = 0; seat < 4; ++seat)
        t.game.SetSeatReservation(seat, kCallPass);
}

// Collects the party word of the four seats so that a whole division can be compared at once. A 1
// stands for the declaring side and a 0 for its opponents: {1, 1, 0, 0} means seats 0 and 1 play
// together.
std::array<int, 4> Parties(SchafTable& t) {
    std::array<int, 4> parties{};
    for (int seat = 0; seat < 4; ++seat)
        parties[size_t(seat)] = t.player().Seat(seat).party;
    return parties;
}

// Checks the start of the game alone: the round is declared over by hand and no step runs. The
// rule by which the club queen's holder must play is left out here, since it needs the step to
// find that holder; the next test covers it.
TEST(SchafStartGame, AfterEverybodyPassedUnderTheCalledAceTheAllPassRuleDecides) {
    struct Case {
        int rule;
        // What StartGame returns. False means there is no game to play and the cards are to be
        // dealt anew.
        bool starts;
        // The flag stands by itself when a new deal follows. With Ramsch and Leaster it is
        // combined with the called game, so the cards rank as in a called game with hearts as
        // trumps although nobody declared one.
        GameKind kind;
        int trumpSuit;
    };
    // A deal nobody plays keeps the program's own code for no trump suit, 4,
    // which every reader of the kind word already takes for none.
    const Case cases[] = {
        {kAllPassNewDeal, false, kNobodyPlaysFlag, kNoTrumpSuit},
        {kAllPassRamsch, true, kNobodyPlaysFlag | kCalledGame, kHearts},
        {kAllPassLeaster, true, kNobodyPlaysFlag | kCalledGame, kHearts},
    };
    // A fresh table for each rule, since a started game changes the engine block and would colour
    // the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE("all-pass rule " + std::to_string(c.rule));
        SchafTable t;
        t.schaf.allPassRule = int16_t(c.rule);
        t.DealHands();
        CallAllPass(t);
        // Takes the place of the last step of the round, so the test does not depend on the
        // transitions checked above.
        t.game.SetCallState(kCallStateOver);
        EXPECT_EQ(t.game.StartGame(), c.starts);
        EXPECT_EQ(t.block().gameKind, c.kind);
        EXPECT_EQ(t.block().trumpSuit, c.trumpSuit);
        // Nobody plays, so there is no declarer even when a game does start. The all-pass word is
        // set in each of the three cases, including the one that starts nothing.
        EXPECT_EQ(t.block().declarer, kNoSeat);
        EXPECT_EQ(t.player().fields.allPassWord, 1);
        EXPECT_EQ(t.player().fields.laufende, 0);
    }
}

// Follows the rule through both halves: the step of the round picks the holder and ends the round,
// then the start of the game divides the parties.
TEST(SchafStartGame, AfterEverybodyPassedTheClubQueensHolderPlaysACalledGameWhenTheRuleSaysSo) {
    SchafTable t;
    t.schaf.allPassRule = kAllPassClubQueenPlays;
    t.DealHands();
    CallAllPass(t);
    // Unlike in the test before, this step cannot be replaced by setting the state: with the state
    // alone nothing would have put the club queen's holder at the head of the declarer list.
    t.game.NextReservationStep(0);
    ASSERT_EQ(t.game.CallState(), kCallStateOver);
    ASSERT_TRUE(t.game.StartGame());
    // Seat 0 holds the club queen and one card each of diamonds, spades and
    // clubs without their aces: the lowest suit is called; seat 1 holds its ace.
    EXPECT_EQ(t.block().gameKind, kCalledGame);
    EXPECT_EQ(t.block().trumpSuit, kHearts);
    EXPECT_EQ(t.block().reList[0], 0);
    EXPECT_EQ(t.player().fields.calledSuit, kDiamonds);
    EXPECT_EQ(Parties(t), (std::array<int, 4>{1, 1, 0, 0}));
}

// Takes the rule variants one after the other from the deal to the parties, with a table of its
// own in each block. The first three blocks go through a step of the round, the last two use the
// table's shortcuts for starting a called game and a solo.
TEST(SchafStartGame, EachVariantSetsUpItsParties) {
    {
        SCOPED_TRACE("direct game: the club queen's holder and the seat across");
        SchafTable t(kSchafDirectGame);
        t.DealHands();
        // Dealing alone chooses the first state of the round. The direct game asks nobody, so it
        // begins in a state of its own.
        ASSERT_EQ(t.game.CallState(), kCallStateDirect);
        t.game.NextReservationStep(0);
        ASSERT_TRUE(t.game.StartGame());
        EXPECT_EQ(t.block().gameKind, kCalledGame);
        // The direct game's called game has diamonds as trumps, the called ace hearts; this
        // follows from SchafDefaultTrumpSuit.
        EXPECT_EQ(t.block().trumpSuit, kDiamonds);
        EXPECT_EQ(t.block().reList[0], 0);
        // Seat 0 holds the club queen, and the seat across is two further on: 0 + 2 = 2. Seats 1
        // and 3 are left for the other list.
        EXPECT_EQ(t.block().reList[1], 2);
        EXPECT_EQ(t.block().kontraList[0], 1);
        EXPECT_EQ(t.block().kontraList[1], 3);
        EXPECT_EQ(Parties(t), (std::array<int, 4>{1, 0, 1, 0}));
    }
    {
        SCOPED_TRACE("partner cards with two holders");
        SchafTable t(kSchafPartnerCards);
        // Turns the calling round off. It has to be done before the deal, because the deal reads
        // it to choose between asking the seats and going straight to the partner cards.
        t.schaf.options692[kSchafPartnerCardsRound] = 0;
        t.DealHands();
        ASSERT_EQ(t.game.CallState(), kCallStatePartnerCards);
        t.game.NextReservationStep(0);
        ASSERT_TRUE(t.game.StartGame());
        EXPECT_EQ(t.block().gameKind, kCalledGame);
        EXPECT_EQ(t.block().reList[0], 0);
        // The deal puts the two partner cards at seats 0 and 2. The parties match those of the
        // direct game, but here they come from the cards and not from where the seats are.
        EXPECT_EQ(Parties(t), (std::array<int, 4>{1, 0, 1, 0}));
    }
    {
        SCOPED_TRACE("partner cards held by one seat that cannot call");
        SchafTable t(kSchafPartnerCards);
        t.schaf.options692[kSchafPartnerCardsRound] = 0;
        t.DealHands(kBothPartnerCardsNoCall);
        // The step finds both cards at seat 1 and nothing to call there. The hand is put out of
        // order only after it, so the start of the game is what has to sort it again.
        t.game.NextReservationStep(0);
        // The holder's record as its weighing of a Wenz would leave it.
        t.player().EvaluateHandRecord(t.player().Seat(1), kSchafHand, kNoTrumpSuit, kJacksSolo);
        // The hand was last evaluated for a jacks solo without a trump suit, which ranks the
        // queens differently from the game about to start. Starting must evaluate it anew, or the
        // state check at the end of this block fails.
        ASSERT_TRUE(t.game.StartGame());
        EXPECT_EQ(t.block().gameKind, kPartnerCardsAlone);
        EXPECT_EQ(t.block().declarer, 1);
        EXPECT_EQ(t.block().reList[0], 1);
        // Its record is sorted for the game it now plays.
        EXPECT_TRUE(t.player().StateIsOk());
    }
    {
        SCOPED_TRACE("called ace: the caller and the ace's holder");
        SchafTable t;
        t.DealHands();
        ASSERT_TRUE(t.StartCalledGame(1, kClubs));  // seat 2 holds the club ace
        EXPECT_EQ(t.block().gameKind, kCalledGame);
        // The declarer word stays empty although seat 1 called, because two seats play together.
        // The caller is found at the head of the declarer list, and code that needs the caller
        // must look there.
        EXPECT_EQ(t.block().declarer, kNoSeat);
        EXPECT_EQ(t.block().reList[0], 1);
        EXPECT_EQ(t.player().fields.calledSuit, kClubs);
        EXPECT_EQ(Parties(t), (std::array<int, 4>{0, 1, 1, 0}));
        // A called game does not add to the caller's count of solos; the solo in the next block
        // does.
        EXPECT_EQ(t.game.Deal().solosPlayed[1], 0);
    }
    {
        SCOPED_TRACE("called ace: a solo against three");
        SchafTable t;
        t.DealHands();
        // Seat 2 plays a club solo. Clubs as trumps show that the suit comes from the solo and not
        // from the table's normal trump suit, hearts.
        ASSERT_TRUE(t.StartSolo(2, kSuitSolo, kClubs));
        EXPECT_EQ(t.block().gameKind, kSuitSolo);
        EXPECT_EQ(t.block().trumpSuit, kClubs);
        EXPECT_EQ(t.block().declarer, 2);
        // No suit is called in a solo. The mark is -1, because 0 is already a suit, diamonds.
        EXPECT_EQ(t.player().fields.calledSuit, -1);
        EXPECT_EQ(Parties(t), (std::array<int, 4>{0, 0, 1, 0}));
        // The opponents stand in seat order with the soloist left out: 0, 1, 3.
        EXPECT_EQ(t.block().kontraList[0], 0);
        EXPECT_EQ(t.block().kontraList[1], 1);
        EXPECT_EQ(t.block().kontraList[2], 3);
        EXPECT_EQ(t.game.Deal().solosPlayed[2], 1);
    }
}

// ---- The round settled among the seats ----

// Every seat a computer seat: each answers from the forehand (seat 0) as
// the table asks it, then the round steps until it is over and the game starts.
struct RoundCase {
    // Also used as the name of the generated test, so it may hold only letters, digits and
    // underscores and must differ from row to row. The step cases above are free to use whole
    // sentences because they are merely printed.
    const char* name;
    int variant;
    std::array<GameWish, 4> wishes;  // {trump suit, kind} seat by seat
    std::array<int, 4> calls;        // when the round is over; 0 a seat not asked
    // The seat expected at the head of the declarer list, which is filled for called games and
    // solos alike.
    int declarer;
    GameWish game;
};

// Prints a failing row by its name, as for the step cases.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class SchafRound : public ::testing::TestWithParam<RoundCase> {};

// Plays a whole round as the table would: wishes are planted, the seats are asked in turn, the
// round steps to its end and the game starts. The final answers are compared before the start, so
// a wrong result can be traced either to the round or to the start of the game.
TEST_P(SchafRound, GivesTheGameToTheSeatTheRulesGiveItTo) {
    const RoundCase& c = GetParam();
    ScopedProgramFlags flags(false, false, true);
    SchafTable t(c.variant);
    t.DealHands(kSchafDeal, 3);
    // Mind the order: a GameWish lists the trump suit first, while Wish takes the kind before the
    // trump suit.
    for (int seat = 0; seat < 4; ++seat)
        t.Wish(seat, c.wishes[size_t(seat)].kind, c.wishes[size_t(seat)].trumpSuit);
    // The body is empty because asking is the work. The loop ends as soon as a seat's asking
    // returns false, and the seats after it keep kCallNone, which the partner card row expects for
    // seats 2 and 3.
    for (int seat = 0; seat < 4 && t.game.AskSeatToPlay(seat); ++seat) {
    }
    // The bound of eight steps keeps a round that never ends from hanging the test; it then fails
    // at the check of the state below.
    for (int step = 0; step < 8 && t.game.CallState() != kCallStateOver; ++step)
        t.game.NextReservationStep(0);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(t.game.GetSeatCall(seat), c.calls[size_t(seat)]) << "seat " << seat;
    // A fatal check, since starting a game out of an unfinished round would make the checks after
    // it meaningless.
    ASSERT_EQ(t.game.CallState(), kCallStateOver);
    ASSERT_TRUE(t.game.StartGame());
    EXPECT_EQ(t.block().reList[0], c.declarer);
    EXPECT_EQ(t.block().gameKind, c.game.kind);
    EXPECT_EQ(t.block().trumpSuit, c.game.trumpSuit);
}

// A seat that would rather pass. The kind decides that; the trump suit is filled in only because
// the wish needs one.
constexpr GameWish kNoWish{kNoTrumpSuit, kNoGameKind};

// The answers are the final ones, not the first ones said. In the first row seat 1's club solo
// ends as Y and seat 2, whose jacks solo is no better, as G for giving way, while seat 0, which
// wanted just a called game, ends as P. In the tout row even the last seat takes the game, because
// the tout flag outranks the suit solo and the Beg before it.
INSTANTIATE_TEST_SUITE_P(
    Wishes, SchafRound,
    ::testing::Values(
        RoundCase{"ALaterSoloTakesTheGameFromACalledOne", kSchafCalledAce,
                  {GameWish{kHearts, kCalledGame}, GameWish{kClubs, kSuitSolo}, GameWish{kNoTrumpSuit, kJacksSolo}, kNoWish},
                  {P, Y, G, P}, 1, GameWish{kClubs, kSuitSolo}},
        RoundCase{"AnEqualGameStaysWithTheEarlierSeat", kSchafCalledAce,
                  {GameWish{kHearts, kSuitSolo}, kNoWish, GameWish{kClubs, kSuitSolo}, kNoWish},
                  {Y, P, G, P}, 0, GameWish{kHearts, kSuitSolo}},
        RoundCase{"AToutBeatsEveryPlainGame", kSchafCalledAce,
                  {GameWish{kHearts, kCalledGame}, GameWish{kClubs, kSuitSolo}, GameWish{kNoTrumpSuit, kBeg},
                   GameWish{kNoTrumpSuit, kJacksSolo | kToutFlag}},
                  {P, P, G, Y}, 3, GameWish{kNoTrumpSuit, kJacksSolo | kToutFlag}},
        RoundCase{"NoSeatCallsAGameAfterAnotherSaidIPlay", kSchafCalledAce,
                  {GameWish{kSpades, kSuitSolo}, GameWish{kHearts, kCalledGame}, kNoWish, kNoWish},
                  {Y, P, P, P}, 0, GameWish{kSpades, kSuitSolo}},
        RoundCase{"WithPartnerCardsTheFirstIPlayEndsTheRound", kSchafPartnerCards,
                  {kNoWish, GameWish{kNoTrumpSuit, kJacksSolo}, GameWish{kClubs, kSuitSolo}, kNoWish},
                  {P, Y, kCallNone, kCallNone}, 1, GameWish{kNoTrumpSuit, kJacksSolo}}),
    [](const ::testing::TestParamInfo<RoundCase>& param) { return param.param.name; });

// ---- The game forced on the club queen's holder ----

// Seat 0 holds the club queen; of the plain suits beside hearts, the trump
// suit, only the diamond and spade aces.
constexpr std::array<std::string_view, 4> kForcedWithoutCall = {
    "CQ SQ HQ CJ HA DA SA H9",
    "DQ DJ D7 D8 H7 H8 S7 C7",
    "D9 DK DT HJ HK S8 S9 C8",
    "HT SJ SK ST C9 CK CT CA",
};

// Covers the club queen's holder being made to play a hand he would not have called with. Seat 0
// holds the diamond and spade aces and no plain club. Under the usual rule nothing can be called
// and he plays alone; with the blank call he may name clubs, and seat 3, who holds that ace,
// becomes his partner.
TEST(SchafForcedGame, TheClubQueensHolderCallsAnAceTheRulesAllowOrPlaysTheCalledGameAlone) {
    struct Case {
        const char* name;
        bool human;
        bool blankCall;
        // Over in each of the three cases. For the human this differs from the step table, where
        // he goes on to name an ace: with nothing to choose from he is not asked.
        int state;       // after everybody passed
        int calledSuit;  // -1: none
        std::array<int, 4> parties;
    };
    const Case cases[] = {
        {"nothing to call: he plays alone", false, false, kCallStateOver, -1, {1, 0, 0, 0}},
        {"the human with nothing to call plays alone", true, false, kCallStateOver, -1, {1, 0, 0, 0}},
        {"a blank call: the suit he holds nothing of", false, true, kCallStateOver, kClubs, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedProgramFlags flags(false, false, true);
        SchafTable t;
        // Both rules are set before the deal and the step, since the step already decides whether
        // there is an ace to call.
        t.schaf.allPassRule = kAllPassClubQueenPlays;
        t.schaf.blankCallRule = c.blankCall ? 1 : 0;
        t.DealHands(kForcedWithoutCall, 3, c.human);
        CallAllPass(t);
        // With everybody passed, this one step makes seat 0 the player and settles what he calls,
        // if anything.
        t.game.NextReservationStep(0);
        ASSERT_EQ(t.game.CallState(), c.state);
        ASSERT_TRUE(t.game.StartGame());
        EXPECT_EQ(t.block().gameKind, kCalledGame);
        EXPECT_EQ(t.block().reList[0], 0);
        EXPECT_EQ(t.player().fields.calledSuit, c.calledSuit);
        EXPECT_EQ(Parties(t), c.parties);
        // His diamond ace is no called ace: leading it leaves the game a called game.
        EXPECT_EQ(t.PlayTrick("DA D7 D9 C9"), 0);
        // Playing alone without a called suit must not turn into a solo. The lead of an ace the
        // player holds himself is the moment to check, because no partner can be revealed by it.
        EXPECT_EQ(t.block().gameKind, kCalledGame);
        // With a partner the result is shared between two and two, so the one-against-three sums
        // below apply to the lone player alone.
        if (c.calledSuit != -1)
            continue;
        // Alone he wins or loses the called game's tariff from each of the three.
        EngineBlock& b = t.block();
        // An end position written by hand: 70 and 50 make the 120 points of the pack, 5 and 3 the
        // eight tricks. Seat 0 is over the 60 points he has to pass, and the others have more than
        // 30, so no Schneider mixes with the plain win.
        b.cardPoints[0] = 70;
        b.cardPoints[1] = 50;
        b.tricksWon[0] = 5;
        b.tricksWon[1] = 3;
        // One past the last trick, which is where the counter stands once all tricks have been
        // played.
        b.trickNumber = kSchafTricks + 1;
        t.game.ScoreGame(0, 0);
        const GameResult* entry = LastScoreEntry(t.game.ScoreList());
        // Fatal checks on the entry and its line count come first, because the lines below read
        // through the pointer and take the first line.
        ASSERT_NE(entry, nullptr);
        ASSERT_GE(entry->lineCount, 1);
        // The first line of the list is the basic tariff of the called game and not a solo tariff,
        // although one seat played alone.
        EXPECT_EQ(entry->lines[0].value, t.schaf.tariffs[kTariffCalledGame]);
        // Only the sign is checked, not an amount, so that additional lines of the score do not
        // matter to this test.
        EXPECT_GT(entry->values[0], 0);
        // Each opponent loses the same amount and the player gets all three: if each loses 20, he
        // wins 60.
        for (int seat = 1; seat < 4; ++seat)
            EXPECT_EQ(entry->values[0], -3 * entry->values[seat]) << "seat " << seat;
    }
}

// ---- The called ace ----

TEST(SchafCalledAce, IsChosenAmongTheSuitsTheRulesLetTheHandCall) {
    // A hand, two calling rules and the call that must come of them. When calls is false, the
    // fields after it are fillers that are not compared.
    struct Case {
        const char* name;
        const char* hand;
        bool anySuit, blankCall;
        bool calls;
        int suit, aceNotHeld;
        bool blank;
    };
    // Hearts are trump; the queens and jacks are no suit's cards.
    const Case cases[] = {
        {"the shortest suit without its ace", "CQ SJ DA D8 S7 S8 C7 HA", false, false, true, kClubs, 1, false},
        {"of two as short, the lower suit", "CQ SJ D7 S7 CA CT CK HA", false, false, true, kDiamonds, 1, false},
        {"a suit whose ace is held is not called", "CQ SJ DA D7 SA S8 C7 C8", false, false, true, kClubs, 1, false},
        {"the queens and jacks of a suit do not make it callable", "DQ DJ S8 CA HA HT H9 S7", false, false, true,
         kSpades, 1, false},
        {"every ace held: nothing to call", "CQ SJ DA D7 SA S7 CA C7", false, false, false, -1, 0, false},
        {"blank call: a suit without cards whose ace is not held", "CQ SJ DA D7 SA S7 H8 H9", false, true, true,
         kClubs, 1, true},
        {"any suit: even one whose ace is held, the shortest", "CQ SJ DA D7 SA S7 CA H9", true, false, true, kClubs,
         0, false},
    };
    // The first hand shows the choice: diamonds drop out because their ace is held, spades have
    // two cards and clubs one, so clubs are called. In the any-suit row all three aces are held;
    // clubs are again the shortest with a single card, and aceNotHeld is 0 because that card is
    // the ace itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTable t;
        t.schaf.anySuitRule = c.anySuit ? 1 : 0;
        t.schaf.blankCallRule = c.blankCall ? 1 : 0;
        // A seat record made from nothing but the hand, with the rest zero. The choice needs no
        // deal, no other seats and no started game, just the rules set on the table.
        SeatRecord record{};
        const std::vector<uint8_t> cards = ParseCards(c.hand);
        std::copy(cards.begin(), cards.end(), record.hand);
        SchafCallRecord called{};
        ASSERT_EQ(t.player().ChooseCalledAce(record, called), c.calls);
        int suits[4];
        bool blank = false;
        // Asked separately from the choice, as it reports all suits at once, with -1 for one that
        // may not be called. It also tells whether a blank call is involved.
        t.player().ListCallableSuits(record, suits, blank);
        EXPECT_EQ(suits[kHearts], -1) << "the trump suit is never called";
        // With nothing to call the chosen suit and rank mean nothing, so the remaining checks are
        // left out.
        if (!c.calls)
            continue;
        EXPECT_EQ(called.suit, c.suit);
        EXPECT_EQ(called.aceNotHeld, c.aceNotHeld);
        // The rank of an ace as card codes count it, from 1 to 8 within a suit with the ace on
        // top.
        EXPECT_EQ(called.rank, 8);
        EXPECT_EQ(blank, c.blank);
    }
}

// ---- The Laufende ----

constexpr std::array<std::string_view, 4> kEightPictures = {
    "CQ SQ HQ DQ CJ SJ HJ DJ",
    "HA HT HK H9 H8 H7 DA DT",
    "DK D9 D8 D7 SA ST SK S9",
    "S8 S7 CA CT CK C9 C8 C7",
};

// The count is positive for top trumps held without a gap and negative for top trumps lacking
// without a gap; it stops at the first card that breaks the run. In a called game the partner's
// cards count as well. For seat 0 in the same deal, calling spades gives 1, while calling clubs
// brings in the partner with the spade queen and gives club, spade and heart queen, 3.
TEST(SchafLaufende, CountTheTopTrumpsTheDeclaringSideHoldsOrLacks) {
    struct Case {
        const char* name;
        const std::array<std::string_view, 4>* deal;
        GameKind kind;
        // The called suit tells the count who the partner is, by way of the ace's holder. In the
        // solos it is -1 and the seat's own cards are all that count.
        int trumpSuit, seat, calledSuit, expected;
    };
    const Case cases[] = {
        {"called game: club and heart queen, the partner lacks the spade queen", &kSchafDeal, kCalledGame, kHearts,
         0, kSpades, 1},
        {"called game: the partner brings the spade queen", &kSchafDeal, kCalledGame, kHearts, 0, kClubs, 3},
        {"called game: three top queens lacking", &kSchafDeal, kCalledGame, kHearts, 3, kDiamonds, -3},
        {"suit solo: every queen and jack, no trump ace", &kEightPictures, kSuitSolo, kHearts, 0, -1, 8},
        {"suit solo: every picture lacking, then the ace and ten held", &kEightPictures, kSuitSolo, kHearts, 1, -1,
         -8},
        {"pure suit solo: ace and ten of hearts", &kSchafDeal, kPureSuitSolo, kHearts, 0, -1, 2},
        {"jacks solo: the club jack alone", &kSchafDeal, kJacksSolo, kNoTrumpSuit, 0, -1, 1},
        {"jacks solo: the club jack lacking", &kSchafDeal, kJacksSolo, kNoTrumpSuit, 1, -1, -1},
        {"queens-jacks solo: all eight", &kEightPictures, kQueensJacksSolo, kNoTrumpSuit, 0, -1, 8},
        {"jacks-queens solo: the jacks first", &kSchafDeal, kJacksQueensSolo, kNoTrumpSuit, 0, -1, 1},
        {"kings solo: the club king lacking", &kEightPictures, kKingsSolo, kNoTrumpSuit, 2, -1, -1},
        {"kings solo: the top two", &kEightPictures, kKingsSolo, kNoTrumpSuit, 3, -1, 1},
    };
    // In the eight-pictures deal seat 0 has the eight queens and jacks and then lacks the heart
    // ace, so it counts 8. Seat 1 lacks those eight and then holds the ace, which ends the run at
    // -8. In the kings solo seat 2 lacks the club king but holds the spade king: -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTable t;
        t.DealHands(*c.deal);
        // Kind and trump suit are written straight into the block. The count reads the order of
        // the trumps from there, so no round and no start of a game is needed, and a single deal
        // serves several kinds.
        t.block().gameKind = c.kind;
        t.block().trumpSuit = int16_t(c.trumpSuit);
        EXPECT_EQ(t.player().CountLaufende(c.seat, c.calledSuit, 8), c.expected);
    }
}

// ---- Each kind's trumps and order ----

class SchafCardOrder : public ::testing::TestWithParam<ExpectedOrder> {};

// Compares the player's card order with lists written out from the rules, for one kind and trump
// suit at a time. It needs no deal: which cards are trumps and which is higher follows from the
// two words set in the block.
TEST_P(SchafCardOrder, TrumpsAndSuitsRankAsTheRulesWriteThem) {
    const ExpectedOrder& order = GetParam();
    SchafTable t;
    t.block().gameKind = order.kind;
    t.block().trumpSuit = int16_t(order.trumpSuit);
    const SchafPlayer& p = t.player();
    const std::vector<uint8_t> trumps = ParseCards(order.trumps);
    // Runs over all 32 card codes, so a card wrongly counted as a trump is noticed as well as a
    // trump that is missing.
    for (int card = 1; card <= 32; ++card)
        EXPECT_EQ(p.CardGroup(card), ExpectedIsTrump(order, card) ? kTrumpGroup : SuitOf(card)) << CardName(card);
    // The lists run from the highest card down, and comparing neighbours is enough to fix the
    // whole order.
    auto expectRanked = [&](const std::vector<uint8_t>& cards) {
        // Written as i + 1 < size and not i < size - 1, because the size is unsigned: for an empty
        // list size - 1 would wrap to a huge number and the loop would read past the end.
        for (size_t i = 0; i + 1 < cards.size(); ++i) {
            // The higher card has to win whichever of the two was led. These two checks put the
            // pair in both orders, so a comparison that merely favours the first card played is
            // caught.
            EXPECT_EQ(p.HigherCard(cards[i], cards[i + 1]), cards[i])
                << CardName(cards[i]) << " led, " << CardName(cards[i + 1]) << " after";
            EXPECT_EQ(p.HigherCard(cards[i + 1], cards[i]), cards[i])
                << CardName(cards[i + 1]) << " led, " << CardName(cards[i]) << " after";
        }
    };
    expectRanked(trumps);
    // The plain cards of a suit are ranked among themselves. A suit with none or one such card
    // makes no pair and passes without a check.
    for (int suit = 0; suit < 4; ++suit) {
        const std::vector<uint8_t> side = ParseCards(order.sides[size_t(suit)]);
        expectRanked(side);
    }
    // The number of trumps in the deck is worked out from the suit and kind passed in, so it must
    // agree with the card-by-card grouping checked above.
    EXPECT_EQ(p.CardsOfGroupInDeck(kTrumpGroup, order.trumpSuit, order.kind), int(trumps.size()));
    // Guards back(), which must not be called on an empty list, as a kind without trumps would
    // give.
    if (!trumps.empty()) {
        EXPECT_EQ(p.LowestTrump(order.trumpSuit, order.kind), trumps.back());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SchafCardOrder, ::testing::ValuesIn(SchafExpectedOrders()),
                         [](const ::testing::TestParamInfo<ExpectedOrder>& param) {
                             // Builds the test name from the two numbers that identify an order.
                             // Each pair of kind and trump suit may therefore occur just once in
                             // the list, or the names clash.
                             return "kind" + std::to_string(param.param.kind) + "suit" +
                                    std::to_string(param.param.trumpSuit);
                         });

// ---- The rules of play with the called ace ----

// Hearts are trump; seat 1 calls the club ace, which seat 2 holds with two
// more clubs; seat 1's one club is the seven.
constexpr std::array<std::string_view, 4> kCalledClubs = {
    "CQ HQ HA HT DA D7 S7 SA",
    "DQ SJ HK C7 DT D9 ST S9",
    "SQ HJ CA CT CK D8 S8 SK",
    "DJ CJ H9 H8 H7 C9 C8 DK",
};
// The same with the club ace's holder holding four clubs and no diamond.
constexpr std::array<std::string_view, 4> kCalledClubsLong = {
    "CQ HQ HA HT DA D7 S7 SA",
    "DQ SJ HK C7 DT D9 ST S9",
    "SQ HJ CA CT CK C9 S8 SK",
    "DJ CJ H9 H8 H7 D8 C8 DK",
};

// A trick in progress and one card to judge. The last two fields have defaults, and rows fill them
// by position: a single true at the end is noLead, while false, true means the last trick.
struct PlayCase {
    const char* name;
    const std::array<std::string_view, 4>* deal;
    int leader;
    const char* before;  // the cards of the trick so far, from the leader on
    int seat;
    const char* card;
    // The code the rules must return for the card: allowed, or the reason why it may not be
    // played.
    int code;
    bool noLead = false;
    bool lastTrick = false;
};

// Prints a failing row by its name.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class CalledAcePlay : public ::testing::TestWithParam<PlayCase> {};

// Seat 1 calls clubs in each row. The cards already on the table are really played, so they go
// through the same rules, and then the card in question is judged without being played.
TEST_P(CalledAcePlay, GivesTheCardItsCode) {
    const PlayCase& c = GetParam();
    SchafTable t;
    // Set on the table's rules before the deal and the start of the game, like the other options
    // in these tests.
    t.schaf.noLeadOfCalledSuit = c.noLead ? 1 : 0;
    t.DealHands(*c.deal);
    ASSERT_TRUE(t.StartCalledGame(1, kClubs));
    // Lets any seat open the trick without playing earlier ones. The hands therefore stay
    // complete.
    t.block().trickLeader = int16_t(c.leader);
    // Only the trick number changes and the hands stay full. The two rows with D7 DT and the
    // called ace differ in nothing else, which shows that the rule goes by the number of the trick
    // and not by the cards left.
    if (c.lastTrick)
        t.block().trickNumber = kSchafTricks;
    // Walks round the table with the cards: for leader 0 and "D7 DT", seat 0 plays the seven, seat
    // 1 the ten, and seat 2 is next.
    int seat = c.leader;
    for (uint8_t card : ParseCards(c.before)) {
        ASSERT_TRUE(t.Play(seat, CardName(card))) << CardName(card);
        seat = (seat + 1) % 4;
    }
    // Guards the table itself: a row whose leader, cards and seat do not fit together stops here
    // and does not give a misleading code.
    ASSERT_EQ(seat, c.seat) << "the seat to test is the next to play";
    EXPECT_EQ(t.Code(c.seat, c.card), c.code);
    // The yes-or-no question must agree with the code: a card is playable exactly when its code is
    // kPlayAllowed.
    EXPECT_EQ(t.player().CanPlayCard(c.seat, ParseCard(c.card)), c.code == kPlayAllowed);
}

// The first rows turn on how many clubs the ace's holder has. With CA CT CK he has three and must
// give the ace on the first club lead; with C9 as a fourth he may keep it back and play low. In
// the discard rows seat 2 has no diamond to follow with, so he is free to throw off any card but
// the called ace.
INSTANTIATE_TEST_SUITE_P(
    TheCodes, CalledAcePlay,
    ::testing::Values(
        PlayCase{"the first round of the called suit takes its ace", &kCalledClubs, 1, "C7", 2, "CT",
                 kPlayMustCallAce},
        PlayCase{"the called ace itself goes", &kCalledClubs, 1, "C7", 2, "CA", kPlayAllowed},
        PlayCase{"four of the called suit may run away", &kCalledClubsLong, 1, "C7", 2, "C9", kPlayAllowed},
        PlayCase{"a card of another suit must follow", &kCalledClubs, 1, "C7", 2, "D8", kPlayRefused},
        PlayCase{"the caller may not open the called suit", &kCalledClubs, 1, "", 1, "C7", kPlayNoCalledLead,
                 true},
        PlayCase{"the caller opens any other suit", &kCalledClubs, 1, "", 1, "DT", kPlayAllowed, true},
        PlayCase{"without the rule the caller opens it", &kCalledClubs, 1, "", 1, "C7", kPlayAllowed},
        PlayCase{"the called ace is not thrown off before its suit was led", &kCalledClubsLong, 0, "D7 DT", 2,
                 "CA", kPlayAceOnlyLast},
        PlayCase{"another card is thrown off", &kCalledClubsLong, 0, "D7 DT", 2, "S8", kPlayAllowed},
        PlayCase{"in the last trick the called ace may go", &kCalledClubsLong, 0, "D7 DT", 2, "CA", kPlayAllowed,
                 false, true}));

// Seat 1 has no spade and may discard on the S7, yet not his single heart, because he must keep a
// card of the suit he called. The diamond king goes, being a trump in this variant.
TEST(CalledAcePlay, UnderPartnerCardsTheCallerKeepsHisOnlyCardOfTheCalledSuit) {
    SchafTable t(kSchafPartnerCards);
    // Without a calling round the deal leads straight to the partner cards. Both lie at seat 1,
    // which then calls an ace in the step below.
    t.schaf.options692[kSchafPartnerCardsRound] = 0;
    t.DealHands(kBothPartnerCards);
    t.game.NextReservationStep(0);
    ASSERT_TRUE(t.game.StartGame());
    // Seat 1 holds both queens and calls hearts, its one heart the nine.
    ASSERT_EQ(t.player().fields.calledSuit, kHearts);
    ASSERT_TRUE(t.Play(0, "S7"));
    EXPECT_EQ(t.Code(1, "H9"), kPlayKeepCalledCard);
    EXPECT_EQ(t.Code(1, "DK"), kPlayAllowed);
}

TEST(CalledAcePlay, ACallerWithNothingButTheCalledSuitLeadsItUnderTheNoLeadRule) {
    // Late in a game whose called suit was never led, the caller holds clubs
    // alone: one of them must be playable, or the game cannot go on.
    SchafTable t;
    // The rule that normally refuses this lead. The test would prove nothing with it off.
    t.schaf.noLeadOfCalledSuit = 1;
    t.DealHands(kCalledClubs);
    ASSERT_TRUE(t.StartCalledGame(1, kClubs));
    SchafPlayer& p = t.player();
    // Two late hands that differ in one card. With C7 C8 there is nothing else to lead and the
    // club is allowed; with C7 D9 the nine can be led and the club is refused.
    for (const char* hand : {"C7 C8", "C7 D9"}) {
        SeatRecord& caller = p.Seat(1);
        // Clears the eight dealt cards first. An empty place in a hand is 0, and without this the
        // six places behind the two new cards would still hold old ones.
        std::fill(std::begin(caller.hand), std::end(caller.hand), uint8_t(0));
        const std::vector<uint8_t> cards = ParseCards(hand);
        std::copy(cards.begin(), cards.end(), caller.hand);
        // The record also holds what was worked out from the hand, so it has to be evaluated again
        // after the cards were changed by hand.
        p.EvaluateHandRecord(caller, kSchafHand, kHearts, kCalledGame);
        // Two cards left in a game of eight tricks means the seventh is about to be played.
        t.block().trickNumber = 7;
        t.block().trickLeader = 1;
        // The comparison goes through std::string because comparing two character pointers would
        // compare addresses and not the text.
        EXPECT_EQ(t.Code(1, "C7"), std::string(hand) == "C7 C8" ? kPlayAllowed : kPlayNoCalledLead) << hand;
    }
}

// ---- The computer seat's card ----

int LastReason(SchafTable& t, int seat) {
    // The history may be missing or still empty. Both give -1, which no expected reason equals, so
    // a check fails with a readable number and no entry is read before the start of the list.
    const HistoryBlock* history = t.player().History(seat);
    return history != nullptr && history->count > 0 ? history->entries[history->count - 1][1] : -1;
}

TEST(SchafComputerCard, AChoiceThatFindsNothingEndsWithTheLowestLegalCard) {
    // A game kind no routine knows finds no card: the seat still plays, its
    // cheapest card, and the run counts it.
    ScopedProgramFlags schafkopf(false, false, true);
    // The flags are set before the table is built and stay in force to the end of the test.
    SchafTable t;
    // Seats 0 and 1 get hands of their own, the other two keep those of the common deal. The club
    // seven is seat 0's lowest card and therefore the expected one.
    t.DealHands({"CQ HQ CJ HA HT DA SA C7", "DQ SJ HK H9 D7 DT S7 C8", kSchafDeal[2], kSchafDeal[3]});
    ASSERT_TRUE(t.StartSolo(0, kJacksSolo));
    // Changed after a regular start, so that everything else about the game is properly set up.
    // The two solo kinds combined name no game.
    t.block().gameKind = kJacksSolo | kQueensSolo;
    // Remembered first, and the difference is checked, so the test does not depend on where the
    // counter starts.
    const long before = t.player().lastResorts;
    bool announced = false, heldBack = false;
    ASSERT_EQ(t.game.ComputerTurn(0, announced, heldBack), SeatTurn::Played);
    EXPECT_EQ(CardName(t.game.GetCardPlayedBy(0)), "C7");
    EXPECT_EQ(LastReason(t, 0), kReasonLastResort);
    EXPECT_EQ(t.player().lastResorts, before + 1);
}

// Calls the last resort directly and does not wait for a choice to fail. It shows that this
// fallback asks the rules before it takes the cheapest card: the king and the ten would be cheaper
// than the ace, but neither is allowed here.
TEST(SchafComputerCard, TheLastResortFollowsTheCalledAceRules) {
    // The holder of the called ace with two more clubs must put the ace on
    // the first club trick, though it is his most valuable club.
    SchafTable t;
    t.DealHands(kCalledClubs);
    ASSERT_TRUE(t.StartCalledGame(1, kClubs));
    t.block().trickLeader = 1;
    ASSERT_TRUE(t.Play(1, "C7"));
    ASSERT_TRUE(t.player().PlayLastResort(2));
    EXPECT_EQ(CardName(t.block().trickCards[2]), "CA");
    EXPECT_EQ(LastReason(t, 2), kReasonLastResort);
}

// Checks both sides of doing nothing: no card lies on the table for seat 0, and its hand is still
// complete.
TEST(SchafComputerCard, NoCardIsChosenInAProgramThatDoesNotPlaySchafkopf) {
    SchafTable t;
    t.DealHands();
    ASSERT_TRUE(t.StartCalledGame(1, kClubs));
    // Comes after the start on purpose: the game is set up as Schafkopf, and just the choice of
    // the card runs with the flag off.
    ScopedProgramFlags doppelkopf(false, false, false);
    t.player().PlayComputerCard(0);
    EXPECT_EQ(t.block().trickCards[0], 0);
    EXPECT_EQ(t.player().CountHandCards(0, kSchafHand), kSchafHand);
}

TEST(SchafComputerCard, TheQueenConventionMovesUpOnlyToACardThatMayBePlayed) {
    // Partner cards: the spade and club queens. Seat 0 holds the spade
    // queen and heads the party; seat 1, not yet known, holds the club queen
    // and shows it by playing the card one place above the heart queen, in
    // a sorted hand the club queen itself. A hand in which a spade lies
    // there keeps the heart queen when a trump is led.
    constexpr std::array<std::string_view, 4> kQueens = {
        "SQ DQ DJ DA DT D9 H7 H8",
        "CQ HQ SA ST S9 CA CT C9",
        "CJ SJ HJ DK D8 D7 HA HT",
        "HK H9 SK S8 S7 CK C8 C7",
    };
    // Runs the same position twice, with the hand as sorted and with two cards exchanged, so the
    // single difference is what lies one place above the heart queen.
    for (bool spadeAbove : {false, true}) {
        SCOPED_TRACE(spadeAbove ? "a spade above the heart queen" : "a sorted hand");
        SchafTable t(kSchafPartnerCards);
        t.schaf.options692[kSchafPartnerCardsRound] = 0;
        // Names the two partner cards explicitly, before the deal, since the parties and the
        // meaning of showing the club queen depend on them.
        t.schaf.options692[kSchafPartnerCard1] = kSpadeQueen;
        t.schaf.options692[kSchafPartnerCard2] = kClubQueen;
        t.DealHands(kQueens);
        t.game.NextReservationStep(0);
        ASSERT_TRUE(t.game.StartGame());
        // Diamonds are trumps in this variant and the jack is one anyway, so seat 1 must follow
        // with a trump: its club or its heart queen.
        ASSERT_TRUE(t.Play(0, "DJ"));
        uint8_t* hand = t.player().Seat(1).hand;
        // The place of the heart queen in the hand. If it were missing, the search would give
        // kSchafHand, and the check below would stop the test before the place above it is read.
        const int queen = int(std::find(hand, hand + kSchafHand, uint8_t(kHeartQueen)) - hand);
        ASSERT_LT(queen + 1, kSchafHand);
        // Makes sure the sorted hand really has the club queen there; the first case rests on it.
        ASSERT_EQ(hand[queen + 1], kClubQueen);
        // Exchanges the club queen with the spade ace. The card above the heart queen is then a
        // spade, which may not be played on a trump lead.
        if (spadeAbove)
            std::swap(hand[queen + 1], *std::find(hand, hand + kSchafHand, uint8_t(ParseCard("SA"))));
        // Both are passed in as the choice made so far and may be changed by the call. An
        // unchanged pair means the convention did not apply.
        int index = queen, reason = kReasonLowest;
        t.player().ApplyQueenConvention(1, index, reason);
        EXPECT_EQ(index, spadeAbove ? queen : queen + 1);
        EXPECT_EQ(reason, spadeAbove ? kReasonLowest : kReasonShowParty);
        // Holds in both cases: whatever place the convention settles on must hold a card the rules
        // allow.
        EXPECT_TRUE(t.player().CanPlayCard(1, hand[index]));
    }
}

}  // namespace
