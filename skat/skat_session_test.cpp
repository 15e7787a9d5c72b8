// The Skat session: the deal, the declaration, the tricks, the scoring into
// the score list and the stakes, and the game document's record of it all.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>
#include <vector>

#include "doko/game_document.h"
#include "doko/program_flags.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_analysis.h"
#include "skat/skat_bidding.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "skat/testing/skat_cards_notation.h"
#include "skat/testing/skat_table.h"
#include "toolbox/handles.h"
#include "toolbox/input_record.h"
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Twenty fresh deals are sorted and compared with the list 1 to 32, so a missing card and a
// doubled one both show. Each deal must also move the dealer on by one seat and leave in
// storedDeal the same cards in the same order as in the deck, as the replay at the end is checked
// against that record.
TEST(SkatSession, ShufflingKeepsEveryCardOnceAndAReplayDealsTheSameCards) {
    SkatTable t;
    SeedRandom(7);
    for (int game = 0; game < 20; ++game) {
        const int dealer = t.session.Record().dealer;
        t.session.NewGame(false);
        const SkatSessionRecord& r = t.session.Record();
        EXPECT_EQ(r.dealer, NextSeatOfThree(dealer));
        std::vector<int> cards(r.deck, r.deck + 32);
        std::sort(cards.begin(), cards.end());
        std::vector<int> all(32);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(cards, all);
        EXPECT_EQ(std::memcmp(r.deck, r.storedDeal, 32), 0);
    }
    // Copied out first, because the session's record is live and NewGame writes to it. A replay
    // must bring back these 32 bytes in order and move neither the dealer nor the count of games
    // dealt.
    const std::vector<uint8_t> stored(t.session.Record().storedDeal, t.session.Record().storedDeal + 32);
    const int dealer = t.session.Record().dealer;
    const int dealt = t.session.Record().gamesDealt;
    t.session.NewGame(true);
    EXPECT_EQ(std::memcmp(t.session.Record().deck, stored.data(), 32), 0);
    EXPECT_EQ(t.session.Record().dealer, dealer);
    EXPECT_EQ(t.session.Record().gamesDealt, dealt);  // play is not blocked
}

TEST(SkatSession, ADealIsJudgedTheSameWhateverGameWasPlayedBefore) {
    // The engine player follows every game; what it saw there must not
    // reach the bids on the next deal.
    ScopedRecordingAlerts alerts;
    SkatTable t;
    SeedRandom(11);
    for (int seat = 0; seat < 3; ++seat)
        t.session.SetSeatStyle(16, seat);
    int judged = 0;
    for (int game = 0; game < 12; ++game) {
        SCOPED_TRACE(game);
        // The same call stands before both judgements of a deal, so that the seating cannot
        // account for a difference between them.
        t.session.SetComputerSeats(true, true, true);
        t.session.NewGame(false);
        std::array<uint8_t, 32> deal{};
        std::copy_n(t.session.Record().storedDeal, 32, deal.begin());
        const int dealer = t.session.Record().dealer;
        // Reads the live analysis at the moment of the call and returns nine numbers, three for
        // each seat in seat order, so that two judgements compare with one ==. The first call has
        // to come before HumanDeclares takes the game further.
        auto bids = [&] {
            std::vector<int> seen;
            for (int seat = 0; seat < 3; ++seat) {
                const SkatHandRecord& hand = t.session.Analysis().seats[seat];
                seen.insert(seen.end(), {hand.value, hand.flags, hand.trumpSuit});
            }
            return seen;
        };
        const std::vector<int> first = bids();
        ASSERT_TRUE(t.HumanDeclares(kCodeGrand));
        t.PlayOut();
        t.session.SetComputerSeats(true, true, true);
        t.Deal(deal, dealer);
        EXPECT_EQ(bids(), first);
        ++judged;
    }
    EXPECT_EQ(judged, 12);
}

TEST(SkatSession, StyleCodesGiveTheSeatLevels) {
    SkatTable t;
    // Pairs of style code and expected level. Codes on both sides of 9 are listed, and the level
    // does not grow with the code: 12 gives 4, 14 gives 1 and 22 gives 4 again.
    const int rows[][2] = {{9, 1}, {12, 4}, {14, 1}, {22, 4}, {24, 1}, {31, 3}, {32, 4}, {6, 2}, {7, 2}, {1, 1}};
    for (const auto& [style, level] : rows) {
        t.session.SetSeatStyle(style, 1);
        EXPECT_EQ(t.session.Record().seatLevels[1], level) << style;
    }
}

TEST(SkatSession, TheEngineSeatsKeepTheirStylesThroughDealsAndGames) {
    // The engine's per-deal reset clears what it knows of the seats; each
    // seat still bids, declares and plays with its own style.
    SkatTable t;
    SeedRandom(5);
    // The codes the seats are given and, below, the codes the engine player must hold for them.
    // The two numberings differ by no fixed step: 24 becomes 16 and 19 becomes 11, eight less,
    // while 32 becomes 29. So the pairs are written out.
    const int styles[3] = {24, 19, 32};
    const int engineStyles[3] = {16, 11, 29};
    for (int seat = 0; seat < 3; ++seat)
        t.session.SetSeatStyle(styles[seat], seat);
    auto expectStyles = [&](const char* when) {
        for (int seat = 0; seat < 3; ++seat)
            EXPECT_EQ(t.session.Player()->Seat(seat).styleCode, engineStyles[seat]) << when << " seat " << seat;
    };
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        t.session.SetComputerSeats(true, true, true);
        t.session.NewGame(false);
        expectStyles("dealt");
        ASSERT_TRUE(t.HumanDeclares(kCodeGrand));
        t.session.SetComputerSeats(true, true, true);
        expectStyles("declared");
        // A game has at most ten tricks, so 40 only stops a game that would never end. Three turns
        // fill a trick, and EndTrick then settles who leads the next one.
        for (int guard = 0; guard < 40 && !t.session.IsGameOver(); ++guard) {
            for (int i = 0; i < 3; ++i) {
                PlaySkatTurn(t.session, t.SeatToPlay());
                expectStyles("played");
            }
            t.session.EndTrick();
        }
        t.session.ScoreGame(0, 0);
        t.session.GameFinished();
    }
}

// The test keeps its own tally while the game runs and compares it at the end with the statistics
// in the preferences. Seat 0 is the human; it declares in the first round and defends against seat
// 1 in the second, so both the declared and the defended counters come into play.
TEST(SkatStatistics, TheHumansTricksAndTheirLookAheadAreCountedAndTheLookAheadChangesNothing) {
    ScopedRecordingAlerts alerts;
    for (int declarer : {0, 1}) {
        SCOPED_TRACE(declarer);
        SkatTable t;
        SeedRandom(6);
        t.preferences.data.individualStatistics = 1;
        t.session.Record().recordStatistics = 1;
        t.Deal(kGrandDeal);
        t.session.SetComputerSeats(false, true, true);
        t.session.SetCurrentBid(18);
        t.session.SetDeclarer(declarer, false);
        // The human's grand is given by its code. With -1 the computer at seat 1 picks its own
        // game, which may be of another family, so the family is read back before the points are
        // compared.
        ASSERT_TRUE(t.session.DeclareGame(declarer == 0 ? kCodeGrand : -1, SkatCard("D7"), SkatCard("D8")));
        const int family = t.session.Analysis().playKind;
        // tricks[0] counts those the human takes as declarer, tricks[1] those it takes as defender
        // and tricks[2] those its partner takes. With seat 0 declaring, tricks[2] stays zero,
        // because the human's side is then a single seat.
        int tricks[3] = {}, points = 0, lookAheads = 0;
        for (int guard = 0; guard < 10 && !t.session.IsGameOver(); ++guard) {
            // The look-ahead before the trick leaves the game as it was.
            const SkatAnalysis analysis = t.session.Analysis();
            // These are copies by value. A reference would change along with the session, and the
            // comparisons after the look-ahead would hold whatever had happened.
            const SkatSessionRecord record = t.session.Record();
            const EngineBlock engine = t.session.Player()->Block();
            const SkatPlayerFields fields = t.session.Player()->fields;
            const std::vector<uint8_t> histories = ChoiceHistories(t.session);
            // A look-ahead that drew a random number would shift every later draw, so the
            // generator's state belongs to what must stay unchanged.
            const uint32_t random = RandomState();
            t.session.BeginCardPlay(true);
            ++lookAheads;
            // A game file keeps the histories: they hold only the cards played.
            EXPECT_EQ(ChoiceHistories(t.session), histories);
            EXPECT_EQ(std::memcmp(&analysis, &t.session.Analysis(), sizeof analysis), 0);
            EXPECT_EQ(std::memcmp(&record, &t.session.Record(), sizeof record), 0);
            EXPECT_EQ(std::memcmp(&engine, &t.session.Player()->Block(), sizeof engine), 0);
            EXPECT_EQ(std::memcmp(&fields, &t.session.Player()->fields, sizeof fields), 0);
            EXPECT_EQ(RandomState(), random);
            for (int i = 0; i < 3; ++i)
                PlaySkatTurn(t.session, t.SeatToPlay());
            // The card points are added up while the three cards can still be read by seat.
            // EndTrick closes the trick, and from then on the analysis names its winner as leader.
            int cards = 0;
            for (int seat = 0; seat < 3; ++seat)
                cards += SessionCardPoints(t.session.GetTrickCardOfSeat(seat));
            t.session.EndTrick();
            const int winner = t.session.Analysis().leader;
            // The human's side: the declarer alone, or both defenders.
            const bool humansSide = declarer == 0 ? winner == 0 : winner != declarer;
            if (winner == 0)
                ++tricks[declarer == 0 ? 0 : 1];
            else if (humansSide)
                ++tricks[2];
            points += humansSide ? cards : 0;
        }
        const int32_t* played = t.preferences.data.threeSeatStatistics + kSkatStatTricks;
        EXPECT_EQ(played[kSkatTrickTricksDeclared], tricks[0]);
        EXPECT_EQ(played[kSkatTrickTricksDefended], tricks[1]);
        EXPECT_EQ(played[kSkatTrickPartnerTricks], tricks[2]);
        // Points are compared in suit games and grands alone, since the computer's own choice for
        // seat 1 could be a null game, where tricks and not points decide.
        if (family == kFamilyGrand || family == kFamilySuit) {
            EXPECT_EQ(played[declarer == 0 ? kSkatTrickPointsDeclared : kSkatTrickPointsDefended], points);
        }
        // Each look-ahead counts its trick once on the human's side, or not
        // at all when the declarer of the others takes it.
        const int32_t* ahead = t.preferences.data.furtherStatistics;
        // The look-ahead counts go into furtherStatistics, apart from those of the tricks really
        // played, and use the same three indexes without the kSkatStatTricks offset. The sum is
        // not fixed in advance, so it is held between one and the number of look-ahead calls.
        const int counted = ahead[kSkatTrickTricksDeclared] + ahead[kSkatTrickTricksDefended] + ahead[kSkatTrickPartnerTricks];
        EXPECT_GT(counted, 0);
        EXPECT_LE(counted, lookAheads);
    }
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST(SkatSession, AGrandPlayedOutIsScoredByItsPoints) {
    SkatTable t;
    SeedRandom(3);
    t.Deal(kGrandDeal);
    ASSERT_TRUE(t.HumanDeclares(kCodeGrand, "D7 D8"));
    EXPECT_EQ(t.session.Analysis().playKind, kFamilyGrand);
    t.PlayOut();
    ASSERT_TRUE(t.session.IsGameOver());
    const SkatAnalysis& a = t.session.Analysis();
    // The two sides together must hold the 120 points of the pack, so nothing is lost between the
    // tricks and the cards laid away.
    EXPECT_EQ(a.points[0] + a.points[1], 120);
    t.session.ScoreGame(0, 0);
    // Grand with 4: five levels, Schneider and Schwarz on top.
    const int points = a.points[0];
    // Five levels are four jacks plus one for the game. 90 points or more for the declarer, or 30
    // or fewer, add one for Schneider, and a side without a trick adds one for Schwarz. With 95
    // points and a trick for the defenders that is 6 levels, 24 * 6 = 144.
    const int levels = 5 + (points >= 90 || points <= 30 ? 1 : 0) + (a.tookTrick[1] == 0 || a.tookTrick[0] == 0 ? 1 : 0);
    // The game is won from 61 points on; 60 loses. A loss is entered negative and doubled: 50
    // points at five levels give -2 * 24 * 5 = -240.
    const int expected = points >= 61 ? 24 * levels : -2 * 24 * levels;
    const SkatGameResult entry = t.LastEntry();
    EXPECT_EQ(entry.values[0], expected);
    EXPECT_EQ(entry.gameCode, kCodeGrand);
    EXPECT_EQ(entry.won, expected > 0 ? 1 : 0);
    EXPECT_TRUE(SkatScoreTotalsAgree(t.session.ScoreRecord()));
}

TEST(SkatSession, ACardTheSeatMayNotPlayIsRefusedAndChangesNothing) {
    SkatTable t;
    t.Deal(kGrandDeal);
    ASSERT_TRUE(t.HumanDeclares(kCodeGrand, "D7 D8"));
    // Seat 0 (forehand: dealer 2) leads the club ace; seat 1 holds clubs.
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("CA"), 0));
    // Both records are kept as copies and compared byte for byte after each refusal. That catches
    // a move which is turned down but has already stored a card or passed the turn on.
    const SkatAnalysis before = t.session.Analysis();
    const SkatSessionRecord record = t.session.Record();
    struct Row {
        const char* why;
        const char* card;
        int seat;
    };
    // Every row is tried with seat 1 to play. The last one uses a card that seat 1 may play, as
    // the check after the loop shows, but names seat 3, past the seats 0 to 2, so the seat itself
    // has to be the ground for refusal.
    const Row rows[] = {
        {"not following clubs", "H9", 1},
        {"a card of another seat", "HQ", 1},
        {"a card already played", "CA", 1},
        {"out of turn", "HQ", 2},
        {"no card", "", 1},
        {"no seat", "C8", 3},
    };
    for (const Row& row : rows) {
        const int card = row.card[0] != 0 ? SkatCard(row.card) : 0;
        EXPECT_FALSE(t.session.PlaySeatCard(card, row.seat)) << row.why;
        EXPECT_EQ(std::memcmp(&before, &t.session.Analysis(), sizeof before), 0) << row.why;
        EXPECT_EQ(std::memcmp(&record, &t.session.Record(), sizeof record), 0) << row.why;
    }
    // That this card is accepted shows the refusals left the turn with seat 1.
    EXPECT_TRUE(t.session.PlaySeatCard(SkatCard("C8"), 1));
    // A jack is a trump in a grand: seat 2 has no club and may play anything.
    EXPECT_TRUE(t.session.PlaySeatCard(SkatCard("DA"), 2));
}

TEST(SkatSession, AnOpenGameEndsWithTheFirstTrickTheDefendersTake) {
    SkatTable t;
    // Seat 0 leads the heart seven; seat 1's heart jack is no heart in a
    // grand, so seat 2's heart eight takes a trick worth nothing.
    const auto deal = SkatDeal("CJ SJ HA HT HK HQ H7 CA CT SA", "HJ DJ C7 C8 C9 CQ CK S7 S8 S9",
                               "H8 H9 ST SK SQ DA DT DK DQ D9", "D7 D8");
    t.Deal(deal);
    // With Schwarz announced the declarer has promised every trick, so a single lost one settles
    // the game.
    ASSERT_TRUE(t.HumanDeclares(kCodeGrand | kCodeHand | kCodeSchneider | kCodeSchwarz | kCodeOuvert, "D7 D8"));
    // All three seats are live from here on, so the cards are those the test plays and no computer
    // seat chooses in between.
    t.session.SetComputerSeats(false, false, false);
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("H7"), 0));
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("C7"), 1));
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("H8"), 2));
    t.session.EndTrick();
    // H7, C7 and H8 are worth nothing, so the defenders still stand at 0 when the game ends. An
    // end rule that looked at their points would miss this trick.
    EXPECT_EQ(t.session.Analysis().points[1], 0);
    EXPECT_TRUE(t.session.IsGameOver());
    t.session.ScoreGame(0, 0);
    EXPECT_LT(t.LastEntry().values[0], 0);
}

TEST(SkatSession, ANullGameEndsWithTheDeclarersFirstTrick) {
    SkatTable t;
    // The deal lets the declarer at seat 0 stay under three tricks and take the fourth. Null has
    // no trumps and ranks each suit 7, 8, 9, 10, jack, queen, king, ace; the tricks below depend
    // on that order.
    const auto deal = SkatDeal("D7 D8 D9 H7 H8 S7 S8 C7 C8 CA", "DJ DQ DK H9 HT HJ S9 ST C9 CT",
                               "DA DT HQ HK HA SJ SQ SK SA CJ", "CQ CK");
    t.Deal(deal);
    ASSERT_TRUE(t.HumanDeclares(kCodeNull, "CQ CK"));
    EXPECT_EQ(t.session.Analysis().playKind, kFamilyNull);
    t.session.SetComputerSeats(false, false, false);
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("C7"), 0));
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("C9"), 1));
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("CJ"), 2));  // the jack is a club in null
    t.session.EndTrick();
    EXPECT_FALSE(t.session.IsGameOver());
    // CJ beat C9 and C7, so seat 2 has the lead. PlaySeatCard refuses a card out of turn, so each
    // accepted lead also confirms who won the trick before.
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("DA"), 2));
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("D9"), 0));
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("DK"), 1));
    t.session.EndTrick();
    EXPECT_FALSE(t.session.IsGameOver());
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("DT"), 2));
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("D8"), 0));
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("DJ"), 1));  // the jack takes the ten
    t.session.EndTrick();
    EXPECT_EQ(t.session.Analysis().leader, 1);
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("CT"), 1));
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("HA"), 2));
    // Seat 2 has no club left and throws off the heart ace, which cannot win. CA therefore beats
    // CT and gives the declarer its first trick, which ends the game after four of ten.
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("CA"), 0));
    t.session.EndTrick();
    EXPECT_TRUE(t.session.IsGameOver());
    t.session.ScoreGame(0, 0);
    // Null is worth 23 whatever jacks are held, and a lost game counts double: -2 * 23 = -46.
    EXPECT_EQ(t.LastEntry().values[0], -46);
}

TEST(SkatSession, ContraAndReFollowTheHands) {
    SkatTable t;
    struct Row {
        const char* defender;  // seat 1's hand in a club game of seat 0
        bool contra;
    };
    // Trumps in a club game are the four jacks and the clubs. The last hand holds five, SJ and
    // four clubs, and its three aces do not make up for the missing sixth: length is needed before
    // an ace counts.
    const Row rows[] = {
        {"SJ HJ C7 C8 C9 CQ CK D7 D8 H7", true},    // seven trumps
        {"SJ HJ C7 C8 C9 CQ HA D7 D8 H8", true},    // six with an ace
        {"SJ HJ C7 C8 C9 CQ D9 D7 D8 H8", false},   // six without an ace
        {"SJ C7 C8 C9 CQ HA DA SA D8 H8", false},
    };
    for (const Row& row : rows) {
        SkatTable table;
        table.preferences.data.skat.contra = 0;
        table.preferences.data.skat.contraWithoutBid = 1;
        const auto deal = SkatDeal("CJ DJ CA CT H9 HT HK SK SQ S9", row.defender, "", "");
        table.Deal(deal);
        ASSERT_TRUE(table.HumanDeclares(0x0008 | kCodeHand));
        EXPECT_EQ(table.session.ComputeSeatDoubling(1), row.contra) << row.defender;
    }
    // The human's Contra is answered by a computer declarer at once; a second announcement is Re.
    SkatTable human;
    human.Deal(kGrandDeal);
    human.session.SetComputerSeats(false, true, true);
    // Declarer and game are written straight into the records, without bidding or DeclareGame, so
    // the outcome rests on these fields and the dealt hands.
    human.session.Analysis().declarer = 1;
    human.session.Record().gameCode = 0x0021;  // diamonds hand: the declarer answers Re
    // One call does both halves: it notes seat 0's Contra and also the Re with which the computer
    // declarer answers. Seat 1 needs no call of its own.
    human.session.RequestSeatAction(0);
    EXPECT_EQ(human.session.Record().contra, 1);
    EXPECT_EQ(human.session.Record().contraSeat, 0);
    EXPECT_EQ(human.session.Record().re, 1);
    // At an organizer's table the computer declarer may sit at seat 0 and a live defender elsewhere.
    SkatTable table;
    table.Deal(kGrandDeal);
    // The roles are turned round here: seat 0 is a computer seat and seat 1 the live defender.
    // Code that took seat 0 for the human would give no Re.
    table.session.SetComputerSeats(true, false, true);
    table.session.Analysis().declarer = 0;
    table.session.Record().gameCode = 0x0021;
    table.session.RequestSeatAction(1);
    EXPECT_EQ(table.session.Record().contraSeat, 1);
    EXPECT_EQ(table.session.Record().re, 1) << "the computer declarer at seat 0 answers Re";
}

// Every family has a routine for every style, a style below 9 playing as 9.
TEST(SkatSession, EveryStyleHasACardRoutine) {
    using enum SkatCardRoutine;
    // The four arguments of CardRoutineFor and the routine expected. alt matters for some styles
    // and not for others: with it the grand defender of style 22 changes to the engine, while
    // style 0 keeps SuitDefender.
    struct Row {
        int family;
        bool declarer;
        int style;
        bool alt;
        SkatCardRoutine routine;
    };
    // The low codes 0, 1, 6 and 7 get the family's own routine, while 19 and 24 get the engine.
    // Ramsch has no declarer, so asking for its declarer routine gives None, and a caller has to
    // reckon with that result.
    const Row rows[] = {
        {kFamilySuit, true, 6, false, SuitDeclarer},   {kFamilySuit, false, 7, false, SuitDefender},
        {kFamilySuit, false, 0, true, SuitDefender},   {kFamilySuit, true, 1, false, SuitDeclarer},
        {kFamilyGrand, true, 6, false, GrandDeclarer}, {kFamilyNull, false, 1, false, NullDefender},
        {kFamilyRamsch, false, 7, false, RamschTurn},  {kFamilyGrand, false, 22, false, GrandDefender},
        {kFamilyGrand, false, 22, true, Engine},       {kFamilySuit, true, 19, false, Engine},
        {kFamilyRamsch, false, 24, false, Engine},     {kFamilyRamsch, true, 9, false, None},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CardRoutineFor(row.family, row.declarer, row.style, row.alt), row.routine)
            << row.family << " " << row.style;
    // A seat of the adaptive style plays its card and the trick goes on.
    SkatTable t;
    t.Deal(kGrandDeal);
    // Seats 1 and 2 both get codes below 9, which takes the rule from the table into a real trick.
    // ComputerSeatAct then goes in turn order, 1 before 2, and a card number other than 0 shows
    // that the seat's place in the trick is filled.
    t.session.SetSeatStyle(6, 1);
    t.session.SetSeatStyle(1, 2);
    ASSERT_TRUE(t.HumanDeclares(kCodeGrand, "D7 D8"));
    ASSERT_TRUE(t.session.PlaySeatCard(SkatCard("CA"), 0));
    ASSERT_TRUE(t.session.ComputerSeatAct(1));
    ASSERT_TRUE(t.session.ComputerSeatAct(2));
    EXPECT_NE(t.session.GetTrickCardOfSeat(1), 0);
    EXPECT_NE(t.session.GetTrickCardOfSeat(2), 0);
}

// A session whose computer seats never bid, and whose every dull deal would
// be dealt again.
class DullSession : public SkatSession {
public:
    // Counts the calls of EvaluateBids; the test reads it as the number of times the cards were
    // dealt.
    int evaluations = 0;

protected:
    // Replaces the judgement of the hands and puts kNoBid in both places, the seat's value in the
    // analysis and its bid limit in the record. If one were left out, the two would disagree and a
    // seat could still look willing to bid.
    void EvaluateBids() override {
        ++evaluations;
        for (int seat = 0; seat < 3; ++seat) {
            Analysis().seats[seat].value = kNoBid;
            Record().bidLimits[seat] = kNoBid;
        }
    }
    // A fixed answer in place of the random draw takes chance out of the test: nothing but the
    // session's own limit is left to end the redealing.
    int DrawRedealChance() override { return 255; }
};

TEST(SkatSession, DullHandsAreDealtAgainABoundedNumberOfTimes) {
    Preferences preferences;
    preferences.SetDefaults();
    DullSession session;
    ASSERT_TRUE(session.Init(&preferences, false));
    SeedRandom(9);
    session.Record().dealer = 1;
    session.NewGame(false);
    // The dealer moved on once, however often the cards were dealt again,
    // and the dealing stopped.
    EXPECT_EQ(session.Record().dealer, 2);
    // The count of games rises by one, since the redeals belong to the same game. More than one
    // evaluation then proves that redealing took place at all, and the upper limit that it came to
    // an end.
    EXPECT_EQ(session.Record().gamesDealt, 1);
    EXPECT_GT(session.evaluations, 1);
    EXPECT_LE(session.evaluations, 100);
}

TEST(SkatSession, AStartWithoutMemoryIsReportedAndTheSessionNotUsed) {
    Preferences preferences;
    preferences.SetDefaults();
    std::vector<Handle> filler;
    // One-byte handles are taken until NewHandle returns nullptr, so Init finds nothing left to
    // allocate. Each handle goes into filler, because all of them must be disposed of before the
    // second Init and before later tests in the same process.
    for (Handle h; (h = NewHandle(1)) != nullptr;)
        filler.push_back(h);
    SkatSession session;
    EXPECT_FALSE(session.Init(&preferences, false));
    EXPECT_EQ(session.ScoreRecord(), nullptr);
    for (Handle h : filler)
        DisposeHandle(h);
    // The same object is started a second time once the handles are back, so a failed Init must
    // not leave it in a state that blocks the next attempt.
    EXPECT_TRUE(session.Init(&preferences, false));
    EXPECT_NE(session.ScoreRecord(), nullptr);
}

TEST(SkatSession, ACopyTakesTheGameStateAndKeepsItsOwnHistory) {
    SkatTable source, copy;
    source.Deal(kGrandDeal);
    ASSERT_TRUE(source.HumanDeclares(kCodeGrand, "D7 D8", 30));
    ASSERT_TRUE(source.session.PlaySeatCard(SkatCard("CA"), 0));
    source.session.Player()->AppendHistory(0, 8, 32);
    // Taken before the copy, so that a replaced pointer shows. Each session's player has its own
    // history block; carrying the pointer over with the other fields would leave two sessions
    // sharing one.
    const HistoryBlock* own = copy.session.Player()->History(0);
    source.session.CopyInto(copy.session);
    EXPECT_EQ(copy.session.CurrentBid(), 30);
    EXPECT_EQ(copy.session.Record().gameCode, kCodeGrand);
    // The bid is held twice, in the session and in the engine player's fields, and both have to
    // arrive. Otherwise the copy's engine would work with another bid than its session shows.
    EXPECT_EQ(copy.session.Player()->fields.gameBid, 30);
    EXPECT_EQ(copy.session.Player()->History(0), own);
    EXPECT_NE(copy.session.Player()->History(0), source.session.Player()->History(0));
}

// An organizer's table takes up the game its player's view shows, whose
// seat 0 is the table's seat `turn`: the deal, the bid, the game with the
// cards laid away, Contra and the tricks stand as played there, also the
// game of a seat the table's computer plays, and the same cards played on
// give the same result. A view whose trick records are out of step with its
// game gives nothing to take up: the deal is dealt again with its bidding to
// come; so is a view still in its bidding.
TEST(SkatSession, AGameTakenUpWithItsSeatsTurnedStandsAsPlayedThere) {
    // The cases put each seat of the view in turn as declarer and cover a grand, a null and a hand
    // game. Each is run with all three turns, so every declarer also lands on every seat of the
    // table.
    const struct {
        int declarer;  // the view's seat
        int code;
        const char* away;
        int bid;
    } games[] = {
        {0, kCodeGrand, "HA HT", 30},
        {1, kCodeNull, "CK CQ", 23},             // not the game the computer would choose with these cards
        {2, kCodeGrand | kCodeHand, "D7 D8", 24},  // the skat's points stay out of play
    };
    for (const auto& g : games) {
        for (const int turn : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "declarer " << g.declarer << ", turn " << turn);
            // Turns a seat of the view into the table's seat. With turn 2 the view's seat 1
            // becomes (1 + 2) % 3 = 0. Values indexed by seat go through it before they are
            // compared; values held by side do not.
            auto at = [turn](int seat) { return (seat + turn) % 3; };
            ScopedProgramFlags organizer(false, true);
            SkatTable view, table;
            SeedRandom(3);
            // The view follows the organizer's table, which plays its seats 1 and 2.
            view.session.SetRunByOrganizer(true);
            view.session.SetComputerSeats(false, true, true);
            view.Deal(kGrandDeal, 1);
            // The view's live seat 0 sits at the table's seat turn, so that seat gets false and
            // the other two are the table's computer seats.
            table.session.SetComputerSeats(turn != 0, turn != 1, turn != 2);
            // The refusal must leave the table usable, for the same table takes up the same view
            // further down, once the game has been declared.
            EXPECT_FALSE(table.session.TakeUpGame(view.session, turn)) << "still in its bidding";
            view.session.SetCurrentBid(g.bid);
            view.session.SetDeclarer(g.declarer, IsHandCode(g.code));
            const std::vector<int> away = SkatCards(g.away);
            ASSERT_TRUE(view.session.DeclareGame(g.code, away[0], away[1]));
            // A defender has to speak, so seat 2 announces unless it is the declarer itself; then
            // seat 1 does.
            view.session.RequestSeatAction(g.declarer == 2 ? 1 : 2);  // Contra
            // Up to three whole tricks are played and then one card of the next, so the take-up
            // meets a trick half laid as well as finished ones. The check after the loop makes
            // sure that no game, such as the null, has ended before that.
            for (int trick = 0; trick < 3 && !view.session.IsGameOver(); ++trick) {
                for (int i = 0; i < 3; ++i) PlaySkatTurn(view.session, view.SeatToPlay());
                view.session.EndTrick();
            }
            ASSERT_FALSE(view.session.IsGameOver());
            PlaySkatTurn(view.session, view.SeatToPlay());

            ASSERT_TRUE(table.session.TakeUpGame(view.session, turn));
            const SkatSession& v = view.session;
            const SkatSession& k = table.session;
            EXPECT_EQ(k.Record().dealer, at(1));
            EXPECT_EQ(k.Declarer(), at(g.declarer));
            EXPECT_EQ(k.CurrentBid(), g.bid);
            EXPECT_EQ(k.GetGameCode(), g.code);
            EXPECT_EQ(k.Record().contra, 1);
            EXPECT_EQ(k.Record().contraSeat, at(v.Record().contraSeat));
            int kept[2] = {};
            k.GetSkatCards(kept[0], kept[1]);
            EXPECT_EQ(std::vector<int>(kept, kept + 2), away);
            EXPECT_EQ(k.Analysis().trickNumber, v.Analysis().trickNumber);
            EXPECT_EQ(k.Analysis().leader, at(v.Analysis().leader));
            for (int seat = 0; seat < 3; ++seat) {
                // A seat's ten places in the deck start at seat * 10. Both hands are sorted first,
                // because the table may arrange its cards differently: what counts is which cards
                // a seat has, not where they lie.
                std::vector<int> held(v.Deck() + seat * 10, v.Deck() + seat * 10 + 10);
                std::vector<int> hand(k.Deck() + at(seat) * 10, k.Deck() + at(seat) * 10 + 10);
                std::sort(held.begin(), held.end());
                std::sort(hand.begin(), hand.end());
                EXPECT_EQ(hand, held) << "seat " << seat;
                EXPECT_EQ(k.GetTrickCardOfSeat(at(seat)), v.GetTrickCardOfSeat(seat)) << "seat " << seat;
                EXPECT_EQ(k.Record().lastTrick[at(seat)], v.Record().lastTrick[seat]) << "seat " << seat;
            }
            // Points and tricks taken are held by side, the declarer's at 0 and the defenders' at
            // 1, so they compare directly, without at().
            EXPECT_EQ(std::vector<int>(k.Analysis().points, k.Analysis().points + 2),
                      std::vector<int>(v.Analysis().points, v.Analysis().points + 2));
            EXPECT_EQ(std::vector<int>(k.Analysis().tookTrick, k.Analysis().tookTrick + 2),
                      std::vector<int>(v.Analysis().tookTrick, v.Analysis().tookTrick + 2));

            // The same cards on to the end: the same points and the same value.
            for (int guard = 0; guard < 40 && !view.session.IsGameOver(); ++guard) {
                // Plays until the seat to move already has a card in the trick, which means that
                // all three lie. On the first pass one card is there and two follow. The view
                // chooses each card and the table repeats it at the turned seat.
                while (view.session.GetTrickCardOfSeat(view.SeatToPlay()) == 0) {
                    const int seat = view.SeatToPlay();
                    PlaySkatTurn(view.session, seat);
                    ASSERT_TRUE(table.session.PlaySeatCard(v.GetTrickCardOfSeat(seat), at(seat)));
                }
                table.session.EndTrick();
                // The table decides who won and the view is told, so the table's trick has to end
                // first. The nested choice undoes at() by trying its seats: with turn 1 a table
                // leader of 2 equals at(1), so the view's leader is seat 1.
                view.session.EndTrickAndSetLeader(k.Analysis().leader == at(0)   ? 0
                                                  : k.Analysis().leader == at(1) ? 1
                                                                                 : 2);
            }
            ASSERT_TRUE(table.session.IsGameOver());
            EXPECT_EQ(std::vector<int>(k.Analysis().points, k.Analysis().points + 2),
                      std::vector<int>(v.Analysis().points, v.Analysis().points + 2));
            table.session.ScoreGame(0, 0);
            EXPECT_NE(table.LastEntry().values[at(g.declarer)], 0);
        }
    }

    // Trick records out of step with the game are no play order.
    SkatTable view, table;
    view.Deal(kGrandDeal, 1);
    ASSERT_TRUE(view.HumanDeclares(kCodeGrand, "HA HT", 30));
    for (int i = 0; i < 3; ++i) PlaySkatTurn(view.session, view.SeatToPlay());
    view.session.EndTrick();
    // One trick has been played, and a trick number of 0 in the engine block contradicts it. The
    // session's own records are left alone, so the take-up has to notice the mismatch between the
    // two.
    view.session.Player()->Block().trickNumber = 0;
    table.session.SetComputerSeats(false, true, true);
    EXPECT_FALSE(table.session.TakeUpGame(view.session, 1));
    const SkatSession& k = table.session;
    EXPECT_EQ(k.Record().gameRunning, 0);
    EXPECT_EQ(k.CurrentBid(), kNoBid);
    // Here the cards are compared in place, without sorting, as a fresh deal must show the dealt
    // order. With turn 1 the view's seat 2 is found at the table's places 0 to 9.
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_TRUE(std::equal(k.Deck() + (seat + 1) % 3 * 10, k.Deck() + (seat + 1) % 3 * 10 + 10,
                               kGrandDeal.begin() + seat * 10))
            << "seat " << seat << " holds its dealt cards again";
}

TEST(SkatSession, ASuggestionChangesNothing) {
    SkatTable t;
    t.Deal(kGrandDeal);
    ASSERT_TRUE(t.HumanDeclares(kCodeGrand, "D7 D8"));
    const SkatAnalysis before = t.session.Analysis();
    // If asking for advice drew a random number, a player who asked would meet different play
    // afterwards from one who did not.
    const uint32_t random = RandomState();
    const int card = t.session.SuggestCard();
    // Ten places are enough, as no hand in play is larger. LegalCards fills the array from the
    // front and returns how many places count.
    uint8_t legal[10];
    const int n = t.session.LegalCards(0, legal);
    EXPECT_NE(std::find(legal, legal + n, card), legal + n);
    EXPECT_EQ(std::memcmp(&before, &t.session.Analysis(), sizeof before), 0);
    EXPECT_EQ(RandomState(), random);
    ASSERT_TRUE(t.session.PlaySeatCard(legal[0], 0));
    EXPECT_EQ(t.session.SuggestCard(), -1);  // not seat 0's turn
}

TEST(SkatSession, ASuggestionLeavesTheAnalysisRecordAsItWasAtEveryTurn) {
    // The analysis engine's choice notes a schmier or a null lead suit as
    // if its card were played; the human may play another.
    ScopedRecordingAlerts alerts;
    for (int style : {9, 12}) {
        SkatTable t;
        // The style code doubles as the seed, so each style gets its own fixed run of deals.
        SeedRandom(uint32_t(style));
        t.session.SetSeatStyle(style, 0);
        int asked = 0;
        for (int game = 0; game < 40; ++game) {
            t.session.SetComputerSeats(true, true, true);
            t.session.NewGame(false);
            t.session.SetCurrentBid(18);
            // The declarer goes round with the game number, so seat 0 is asked for advice both as
            // declarer and as defender.
            const int declarer = game % 3;
            t.session.SetDeclarer(declarer, false);
            // With -1 the computer picks the game, and the three seats are still its own at this
            // moment; seat 0 turns live after the declaration. A deal that cannot be declared is
            // passed over.
            if (!t.session.DeclareGame(-1, 0, 0))
                continue;
            t.session.SetComputerSeats(false, true, true);
            for (int guard = 0; guard < 40 && !t.session.IsGameOver(); ++guard) {
                for (int i = 0; i < 3; ++i) {
                    const int seat = t.SeatToPlay();
                    if (seat == 0) {
                        const SkatAnalysis before = t.session.Analysis();
                        // The reason for the last card is read apart from the analysis record, so
                        // the byte comparison alone would not vouch for it.
                        const int reason = t.session.LastCardReason();
                        ASSERT_GT(t.session.SuggestCard(), 0);
                        ++asked;
                        ASSERT_EQ(std::memcmp(&before, &t.session.Analysis(), sizeof before), 0)
                            << "style " << style << " game " << game;
                        EXPECT_EQ(t.session.LastCardReason(), reason);
                    }
                    PlaySkatTurn(t.session, seat);
                }
                t.session.EndTrick();
            }
            t.session.ScoreGame(0, 0);
            t.session.GameFinished();
        }
        // Forty games with up to ten turns of seat 0 allow at most 400 questions. More than 100
        // shows that enough games were declared and played for the checks above to mean something.
        EXPECT_GT(asked, 100) << style;
    }
}

TEST(SkatSession, InADealPlayedAgainShiftSuggestsTheHumansEarlierCard) {
    // Holds the Shift flag for the length of a scope. The destructor clears it however the scope
    // is left, so a held key cannot reach the next suggestion or the next test.
    struct ShiftHeld {
        explicit ShiftHeld(bool down) { gShiftDown = down ? 1 : 0; }
        ~ShiftHeld() { gShiftDown = 0; }
    };
    auto suggest = [](SkatTable& t, bool shift) {
        ShiftHeld held(shift);
        return t.session.SuggestCard();
    };
    // The computer seats play to seat 0's turn.
    auto toSeat0 = [](SkatTable& t) {
        for (int guard = 0; guard < 3 && t.SeatToPlay() != 0; ++guard)
            PlaySkatTurn(t.session, t.SeatToPlay());
        ASSERT_EQ(t.SeatToPlay(), 0);
    };
    auto finishTrick = [](SkatTable& t) {
        // The pointer leads into the live analysis, so the count of empty places falls with each
        // card played. The loop adds whatever is missing after seat 0's card, none to two cards,
        // and EndTrick then closes the trick.
        const uint8_t* trick = t.session.Analysis().trick;
        for (int guard = 0; guard < 3 && std::count(trick, trick + 3, 0) > 0; ++guard)
            PlaySkatTurn(t.session, t.SeatToPlay());
        t.session.EndTrick();
    };
    ScopedRecordingAlerts alerts;
    SkatTable t;
    t.Deal(kGrandDeal);
    ASSERT_TRUE(t.HumanDeclares(kCodeGrand, "D7 D8"));
    // The first play: no earlier play, Shift or not, the advice; seat 0
    // leads another card than advised, then plays a second trick.
    toSeat0(t);
    const int advised = suggest(t, false);
    ASSERT_GT(advised, 0);
    EXPECT_EQ(suggest(t, true), advised);
    uint8_t legal[10];
    const int n = t.session.LegalCards(0, legal);
    // Seat 0 is on lead, where its whole hand is legal, so there is another card to find and the
    // result can be used without a check against the end. Leading something else than advised is
    // what lets the replay tell the earlier card from the advice.
    const int first = *std::find_if(legal, legal + n, [&](int card) { return card != advised; });
    ASSERT_TRUE(t.session.PlaySeatCard(first, 0));
    finishTrick(t);
    toSeat0(t);
    ASSERT_GT(t.session.LegalCards(0, legal), 0);
    const int second = legal[0];
    ASSERT_TRUE(t.session.PlaySeatCard(second, 0));
    finishTrick(t);

    // Played again before the game ended.
    t.Deal(kGrandDeal);
    // The first play stopped after two tricks and was never scored. Dealing the same cards again
    // is enough for Shift to offer the card played at this point before, while the plain
    // suggestion stays the same advice.
    ASSERT_TRUE(t.HumanDeclares(kCodeGrand, "D7 D8"));
    toSeat0(t);
    EXPECT_EQ(suggest(t, true), first);
    EXPECT_EQ(suggest(t, false), advised);
    // Seat 0 now leads the card it played second: at the second trick that
    // earlier card is gone from its hand, at the third there is none.
    ASSERT_TRUE(t.session.PlaySeatCard(second, 0));
    finishTrick(t);
    // In both tricks Shift has no earlier card it could offer, so it must fall back on the advice
    // and not name a card that seat 0 cannot play.
    for (int trick = 2; trick <= 3; ++trick) {
        SCOPED_TRACE(trick);
        toSeat0(t);
        const int advice = suggest(t, false);
        EXPECT_GT(advice, 0);
        EXPECT_EQ(suggest(t, true), advice);
        uint8_t cards[10];
        ASSERT_GT(t.session.LegalCards(0, cards), 0);
        ASSERT_TRUE(t.session.PlaySeatCard(cards[0], 0));
        finishTrick(t);
    }
}

TEST(SkatHandOrder, TheOptionsArrangeTheHandAsShown) {
    // Seat 1: two jacks and cards of every suit; in the last row no hearts.
    const auto deal = SkatDeal("D7 D8 D9 H7 H8 H9 S7 S8 S9 C7", "HJ CJ DA DT DK HK SA SQ CT C8", "", "");
    const auto noHearts = SkatDeal("H7 H8 H9 HT HK HQ HA HJ D9 C8", "D7 D8 S7 S9 SA C7 CK CA DJ SJ", "", "");
    using Choice = void (*)(PreferencesImage&);
    // A row sets its preferences through a plain function pointer, so its lambda can capture
    // nothing. dealt stays null for the usual deal and points to the other one for the row without
    // hearts.
    struct Row {
        const char* what;
        Choice choose;
        const char* cards;  // seat 1's ten places
        int trump = -1;     // the suit game seat 0 declares first (its code, 2 hearts), -1 none
        const std::array<uint8_t, 32>* dealt = nullptr;
    };
    // Every row starts from the defaults and lists seat 1's places from left to right. By default
    // a suit runs upwards with the ten between king and ace, as in DK DT DA. The mirrored row is
    // the exact reverse of the first and needs two settings; reversedHandOrder alone still puts
    // the diamonds ahead of the other suits.
    const Row rows[] = {
        {"diamonds, spades, hearts, clubs, then the jacks", [](PreferencesImage&) {}, "DK DT DA SQ SA HK C8 CT HJ CJ"},
        {"mirrored: the club jack first, each suit from the ace down",
         [](PreferencesImage& p) { p.reversedHandOrder = 1, p.diamondsLeft = 0; }, "CJ HJ CT C8 HK SA SQ DA DT DK"},
        {"sorted left with the diamonds left: the jacks first, then the diamonds",
         [](PreferencesImage& p) { p.reversedHandOrder = 1; }, "CJ HJ DA DT DK SA SQ HK CT C8"},
        {"the suits' groups reversed", [](PreferencesImage& p) { p.diamondsLeft = 0; }, "C8 CT HK SQ SA DK DT DA HJ CJ"},
        {"the suits in their order, the colours not alternating", [](PreferencesImage& p) { p.sortOption = 1; },
         "DK DT DA HK SQ SA C8 CT HJ CJ"},
        {"the jacks in their suits", [](PreferencesImage& p) { p.skat.handOrder |= kSkatOrderJacksInSuits; },
         "DK DT DA SQ SA HK HJ C8 CT CJ"},
        {"no arranging at all", [](PreferencesImage& p) { p.skat.handOrder &= ~kSkatOrderSortHands; },
         "DK DT DA HK HJ SQ SA C8 CT CJ"},
        {"in a hearts game the trump suit beside the jacks",
         [](PreferencesImage& p) { p.skat.handOrder &= ~kSkatOrderTrumpNotMoved; }, "SQ SA DK DT DA C8 CT HK HJ CJ",
         2},
        {"in a hearts game the trump suit keeps its place", [](PreferencesImage&) {},
         "DK DT DA SQ SA HK C8 CT HJ CJ", 2},
        {"without hearts the suits keep their natural order", [](PreferencesImage&) {},
         "D7 D8 S7 S9 SA C7 CK CA DJ SJ", -1, &noHearts},
    };
    for (const Row& row : rows) {
        SkatTable t;
        row.choose(t.preferences.data);
        t.Deal(row.dealt != nullptr ? *row.dealt : deal);
        if (row.trump != -1) {
            ASSERT_TRUE(t.HumanDeclares(row.trump)) << row.what;
        }
        // Sorting may move cards within the deck only; the analysis must read the same before and
        // after. Seat 1's cards lie at places 10 to 19.
        const SkatAnalysis before = t.session.Analysis();
        t.session.SortSeatHand(1);
        const std::vector<int> shown(t.session.Deck() + 10, t.session.Deck() + 20);
        EXPECT_EQ(shown, SkatCards(row.cards)) << row.what;
        EXPECT_EQ(std::memcmp(&before, &t.session.Analysis(), sizeof before), 0) << row.what;
    }
    // Seat 0's hand stays as dealt while card sorting is off, whatever the
    // other choices say; the other seats' hands are arranged all the same.
    SkatTable t;
    t.preferences.data.cardSorting = 0;
    t.preferences.data.reversedHandOrder = 1;
    t.preferences.data.sortOption = 1;
    t.Deal(deal);
    const std::vector<uint8_t> dealt(t.session.Deck(), t.session.Deck() + 10);
    // Both ways of arranging are called for seat 0, so each of them has to respect the switch.
    t.session.SortSeatHand(0);
    t.session.GroupSeatHand(0);
    EXPECT_EQ(std::vector<uint8_t>(t.session.Deck(), t.session.Deck() + 10), dealt);
    t.session.SortSeatHand(1);
    EXPECT_EQ(std::vector<int>(t.session.Deck() + 10, t.session.Deck() + 20), SkatCards("CJ HJ DA DT DK HK SA SQ CT C8"));
    // The null order keeps every jack in its suit, the ten below it.
    t.preferences.SetDefaults();
    // With the defaults back, grouping gives DT DK DA where sorting gave DK DT DA, and HJ stands
    // directly before HK instead of among the jacks at the end.
    t.session.GroupSeatHand(1);
    const std::vector<int> grouped(t.session.Deck() + 10, t.session.Deck() + 20);
    EXPECT_EQ(grouped, SkatCards("DT DK DA SQ SA HJ HK C8 CT CJ"));
}

// A game of seat 0 ended with the points given: the trick count past the
// last trick, each side's points and tricks.
void EndWith(SkatTable& t, int declarerPoints, bool defendersTookTrick = true) {
    SkatAnalysis& a = t.session.Analysis();
    // The defenders get the rest of the 120, so 50 for the declarer makes 70 for them. Callers
    // must pass 0 to 120, or the narrowing to a byte would give a false count.
    a.points[0] = uint8_t(declarerPoints);
    a.points[1] = uint8_t(120 - declarerPoints);
    a.tookTrick[0] = declarerPoints > 0 ? 1 : 0;
    a.tookTrick[1] = defendersTookTrick ? 1 : 0;
    // Tricks are numbered 1 to 10, so 11 stands for a game played to its end, and ScoreGame can
    // follow without a single card played.
    a.trickNumber = 11;
}

TEST(SkatScoring, HouseRulesDoubleAndHalveTheValue) {
    struct Row {
        const char* what;
        int code;
        int points;
        bool lostHandDouble;
        bool contra, re;
        int bockGames;
        int entered;
    };
    // Grand with 4: five levels, six with hand; 24 each.
    const Row rows[] = {
        {"a lost hand game counts double", kCodeGrand | kCodeHand, 50, true, false, false, 0, -288},
        {"a lost hand game counts single by the house rule", kCodeGrand | kCodeHand, 50, false, false, false, 0, -144},
        {"a lost game that was not hand counts double either way", kCodeGrand, 50, false, false, false, 0, -240},
        {"Contra, Re and a bock game double it three times", kCodeGrand, 70, true, true, true, 2, 120 * 8},
        {"Contra alone", kCodeGrand, 70, true, true, false, 0, 240},
    };
    for (const Row& row : rows) {
        SkatTable t;
        // A hand grand has six levels, 6 * 24 = 144: lost, it is entered as -288, or as -144 where
        // the house rule leaves out the doubling. The plain grand at 5 * 24 = 120 loses 240 in
        // spite of that rule. Contra, Re and bock each double 120, which makes 960.
        t.preferences.data.skat.lostHandDouble = row.lostHandDouble ? 1 : 0;
        t.Deal(kGrandDeal);
        ASSERT_TRUE(t.HumanDeclares(row.code)) << row.what;
        // The announcements and the waiting bock games are written into the record after the
        // declaration, so they are in force whatever the hands would justify.
        t.session.Record().contra = row.contra ? 1 : 0;
        t.session.Record().re = row.re ? 1 : 0;
        t.session.Record().bockGames = int16_t(row.bockGames);
        EndWith(t, row.points);
        t.session.ScoreGame(0, 0);
        EXPECT_EQ(t.LastEntry().values[0], row.entered) << row.what;
        EXPECT_EQ((t.LastEntry().flags & kSkatResultBock) != 0, row.bockGames > 0) << row.what;
    }
}

TEST(SkatScoring, BockRoundsStartByTheirRules) {
    struct Row {
        const char* what;
        int rules;
        int code;
        int points;
        bool contra;
        int bockGames;  // after the game
    };
    // Each rule is one bit of bockRules, and a row sets a single bit or none, so the bock games
    // can be laid to that rule. The first grand is worth 5 * 24 = 120 and just reaches its limit.
    // 60 points are one short of a win, and 30 is the highest count that is still Schneider.
    const Row rows[] = {
        {"a grand worth 120 or more", 2, kCodeGrand, 70, false, 3},
        {"a grand below 120 starts nothing", 2, 0x0008, 70, false, 0},
        {"60 points for the declarer", 4, kCodeGrand, 60, false, 3},
        {"a grand hand won", 8, kCodeGrand | kCodeHand, 70, false, 3},
        {"Schneider against the declarer", 64, kCodeGrand, 30, false, 3},
        {"a lost game against Contra", 256, kCodeGrand, 50, true, 3},
        {"a won game against Contra", 16, kCodeGrand, 70, true, 3},
        {"no rule", 0, kCodeGrand, 70, true, 0},
    };
    for (const Row& row : rows) {
        SkatTable t;
        t.preferences.data.skat.bockRules = int16_t(row.rules);
        t.Deal(kGrandDeal);
        // A hand game lays no cards away and is declared with nullptr; the other rows name D7 and
        // D8, which carry no points.
        ASSERT_TRUE(t.HumanDeclares(row.code, (row.code & kCodeHand) != 0 ? nullptr : "D7 D8")) << row.what;
        t.session.Record().contra = row.contra ? 1 : 0;
        EndWith(t, row.points);
        t.session.ScoreGame(0, 0);
        EXPECT_EQ(t.session.Record().bockGames, row.bockGames) << row.what;
    }
}

TEST(SkatScoring, RamschChargesTheSeatWithTheMostPoints) {
    struct Row {
        const char* what;
        int points[3];
        int tricks[3];
        int lastTrick;
        bool chargeAll;
        int values[3];
    };
    // The skat (D7 D8) holds no points: the three seats share all 120.
    const Row rows[] = {
        {"one seat took every trick", {0, 120, 0}, {0, 1, 0}, 1, false, {0, 120, 0}},
        {"two seats with tricks: double", {20, 70, 30}, {1, 1, 0}, 1, false, {0, -140, 0}},
        {"all three with tricks: single", {20, 70, 30}, {1, 1, 1}, 0, false, {0, -70, 0}},
        {"a tie of seats 0 and 1 charges both in one entry", {50, 50, 20}, {1, 1, 1}, 2, false, {-50, -50, 0}},
        {"a tie goes to the seat that took the last trick", {20, 50, 50}, {1, 1, 1}, 2, false, {0, -50, -50}},
        {"every seat charged its points", {40, 50, 30}, {1, 1, 1}, 0, true, {-40, -50, -30}},
        {"every seat charged, doubled with two seats", {0, 70, 50}, {0, 1, 1}, 0, true, {0, -140, -100}},
    };
    // A seat that took every trick wins, and 120 is entered for it. Otherwise points are charged,
    // and doubled when one seat stayed without a trick: 70 becomes -140 in the second row but -70
    // where all three took one. Charging every seat uses the same factor, so 70 and 50 give -140
    // and -100.
    for (const Row& row : rows) {
        SkatTable t;
        t.preferences.data.skat.ramschChargeAll = row.chargeAll ? 1 : 0;
        t.Deal(kGrandDeal);
        t.session.SetComputerSeats(true, true, true);
        // With no bid, no declarer and the choice left to the computer, DeclareGame arrives at
        // Ramsch. The code is checked at once, because the points stored below are laid out for
        // that game.
        t.session.SetCurrentBid(kNoBid);
        t.session.SetDeclarer(-1, false);
        ASSERT_TRUE(t.session.DeclareGame(-1, 0, 0)) << row.what;
        ASSERT_EQ(t.session.GetGameCode(), kCodeRamsch);
        SkatAnalysis& a = t.session.Analysis();
        // In Ramsch, points and tookTrick have one place for each seat and not one for each side,
        // so all three are filled. leader then stands for the seat that took the last trick.
        for (int s = 0; s < 3; ++s) {
            a.points[s] = uint8_t(row.points[s]);
            a.tookTrick[s] = uint8_t(row.tricks[s]);
        }
        a.leader = uint8_t(row.lastTrick);
        a.trickNumber = 11;
        t.session.ScoreGame(0, 0);
        EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), 1) << row.what;
        const SkatGameResult entry = t.LastEntry();
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(entry.values[s], row.values[s]) << row.what << " seat " << s;
        EXPECT_TRUE(SkatScoreTotalsAgree(t.session.ScoreRecord())) << row.what;
    }
}

TEST(SkatScoring, ADefenderWhoConcedesGivesTheCheapestWinThatCoversTheBid) {
    struct Row {
        int bid;
        int points;  // the declarer's after the concession
        int entered;
    };
    // Grand with 4 is worth 120; Schneider makes it 144.
    const Row rows[] = {{18, 61, 120}, {144, 91, 144}};
    for (const Row& row : rows) {
        SkatTable t;
        t.Deal(kGrandDeal);
        ASSERT_TRUE(t.HumanDeclares(kCodeGrand, "D7 D8", row.bid));
        // 40 and 30 points leave 50 open. When seat 1 concedes, the declarer goes to 61 and does
        // not get all of them, as a plain win at 120 covers a bid of 18. A bid of 144 needs a
        // sixth level, 6 * 24, so there the points go up to 91 for Schneider.
        SkatAnalysis& a = t.session.Analysis();
        a.points[0] = 40;
        a.points[1] = 30;
        a.tookTrick[0] = a.tookTrick[1] = 1;
        EXPECT_FALSE(t.session.EndGameEarly(1));
        EXPECT_EQ(a.points[0], row.points) << row.bid;
        t.session.ScoreGame(0, 0);
        EXPECT_EQ(t.LastEntry().values[0], row.entered) << row.bid;
    }
}

TEST(SkatScoring, ASeatThatGivesUpARamschTakesThePointsStillOpen) {
    for (int seat = 0; seat < 3; ++seat) {
        SkatTable t;
        SeedRandom(5);
        t.session.SetComputerSeats(true, true, true);
        t.session.NewGame(false);
        t.session.SetDeclarer(kAllPassed, false);
        ASSERT_TRUE(t.session.DeclareGame(-1, 0, 0));
        ASSERT_EQ(t.session.Analysis().playKind, kFamilyRamsch);
        SkatAnalysis& a = t.session.Analysis();
        // 35 points are given out, which leaves 85 open. Seat 0 giving up ends with 10 + 85 = 95,
        // written below as 120 less the 25 of the other two, whose own points stay as they were.
        const int points[3] = {10, 20, 5};
        std::copy(points, points + 3, a.points);
        EXPECT_FALSE(t.session.EndGameEarly(seat));
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(a.points[s], s == seat ? 120 - (35 - points[seat]) : points[s]) << "seat " << seat;
    }
}

TEST(SkatSession, TheGameSuggestionAdvisesWithoutChangingTheGame) {
    // -1: the computer chooses the game too.
    for (int code : {-1, 0x0008, kCodeGrand, kCodeNull}) {
        SkatTable t;
        t.Deal(kGrandDeal);
        t.session.SetComputerSeats(false, true, true);
        t.session.SetCurrentBid(18);
        t.session.SetDeclarer(0, false);
        const SkatAnalysis before = t.session.Analysis();
        // game goes in as the wish and comes out as the advice. With -1 the computer fills in a
        // code of its own; the other three codes must come back unaltered, with only the two cards
        // chosen.
        int card1 = 0, card2 = 0, game = code;
        t.session.GetGameSuggestion(card1, card2, game);
        EXPECT_EQ(std::memcmp(&before, &t.session.Analysis(), sizeof before), 0) << code;
        // Two different cards of the declarer's twelve.
        std::vector<int> twelve(t.session.Deck(), t.session.Deck() + 10);
        // Places 30 and 31 of the deck are the skat. Together with the ten places of seat 0 they
        // make the twelve cards from which the advice may lay away any two.
        twelve.push_back(t.session.Deck()[30]);
        twelve.push_back(t.session.Deck()[31]);
        EXPECT_NE(card1, card2) << code;
        EXPECT_NE(std::find(twelve.begin(), twelve.end(), card1), twelve.end()) << code;
        EXPECT_NE(std::find(twelve.begin(), twelve.end(), card2), twelve.end()) << code;
        if (code < 0) {
            EXPECT_GT(game, 0);
            // The advice can be declared as it stands.
            EXPECT_TRUE(t.session.DeclareGame(game, card1, card2)) << game;
        } else {
            EXPECT_EQ(game, code);
        }
    }
}

}  // namespace
