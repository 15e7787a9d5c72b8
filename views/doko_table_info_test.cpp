// What the Doppelkopf table writes during and after card play, read back from
// a recording port over a real session: the game kinds' texts in both suit
// styles, the game line, the seat information of the speech bubble, the
// result board; and the announcements, the sow, the suggestion and the end
// of a series as the menus and keys reach them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "doko/score_list.h"
#include "engine/cards.h"
#include "media/card_sets.h"
#include "program/program_state.h"
#include "toolbox/random.h"
#include "toolbox/text_style.h"
#include "toolbox/waits.h"
#include "views/game_kind_texts.h"
#include "views/layout_table.h"
#include "views/menu_states.h"
#include "views/table_items.h"
#include "views/testing/table_fixture.h"

namespace {

using Op = RecordingPort::Op;

// A deal in which the human holds both diamond aces and leads.
constexpr std::array<std::string_view, 4> kSowDeal = {
    "DA DA HT DT DK DQ SA SK CA CK H9 S9",
    "D9 HK HK SA ST SK S9 CA CT CT C9 HA",
    "DK DT CJ SJ HJ DJ DQ HQ CQ CQ SQ H9",
    "D9 HA ST SQ HQ CJ SJ HJ DJ HT C9 CK",
};

// Every text drawn since the port forgot, joined.
std::string Drawn(const RecordingPort& port) {
    // The texts are joined with no separator, so two neighbouring texts run together in the
    // expected strings: "Call Game" followed by "3. Games" reads "Call Game3. Games".
    std::string all;
    for (const Op& op : port.Drawn(Op::Kind::Text))
        all += op.text;
    return all;
}

// The texts drawn with their pen, for the places of the board.
bool DrawnAt(const RecordingPort& port, const std::string& text, int h, int v) {
    // For a text, the recorded rectangle's left and top hold the pen position, so the match is
    // exact to the pixel. The string must also have been drawn as one text; a line put together
    // from several pieces is not found.
    for (const Op& op : port.Drawn(Op::Kind::Text))
        if (op.text == text && op.rect.left == h && op.rect.top == v)
            return true;
    return false;
}

// Fixture for the tests that need an open table with known player names. The suit style is a
// global, so it is reset both before and after each test; otherwise a test that switches to German
// suits would change the texts the next one expects.
class InfoTable : public ::testing::Test {
protected:
    void SetUp() override {
        gGermanSuits = 0;
        for (int seat = 0; seat < 4; ++seat)
            t.preferences.SetPlayerName(seat, kNames[seat]);
        t.OpenTable();
    }
    void TearDown() override { gGermanSuits = 0; }

    // Puts the table into card play with a fixed deal and fixed parties. It can be called
    // repeatedly within one test, as the loops over cases do, because it rewrites the parties, the
    // announcement count and the games counter each time.
    void Play(int declarer = kNoSeat, int trumpSuit = kDiamonds, GameKind kind = kNormalGame) {
        t.table.DealHands(kMarriageDeal, 3);
        t.table.StartPlay(declarer, trumpSuit, kind);
        t.view->SetPhase(kPhasePlay, false);
        // The parties as the announcements below take them: seats 1 and 2 Re.
        EngineBlock& b = t.table.block();
        // Setting the count to zero drops the announcements of an earlier round or of the start of
        // play, so tests can count from nothing.
        b.announcementCount = 0;
        b.reList[0] = 1;
        b.reList[1] = 2;
        b.kontraList[0] = 0;
        b.kontraList[1] = 3;
        // The Kontra list has a third place because a soloist has three opponents. In a normal
        // game it stays at kNoSeat.
        b.kontraList[2] = kNoSeat;
        // The party byte of each seat has to agree with the two lists above: 1 for the Re seats 1
        // and 2, 0 for the Kontra seats 0 and 3.
        for (int seat = 0; seat < 4; ++seat)
            b.seats[seat].party = uint8_t(seat == 1 || seat == 2 ? 1 : 0);
        // For a solo only the Re list is changed here. The party bytes and the Kontra list keep
        // the values of the normal game, so a test that depends on the soloist's opponents has to
        // fill them in itself after this call.
        if (declarer != kNoSeat) {
            b.reList[0] = int16_t(declarer);
            b.reList[1] = kNoSeat;
        }
        // With the counter at zero, the game line ends in "0. Games" unless a test sets another
        // number.
        t.game.Deal().gamesPlayed = 0;
        // Forgetting comes last, so that nothing drawn while dealing and starting counts as output
        // of the test.
        t.port.Forget();
    }

    // The computer plays the next cards, the human's among them, and the table shows them.
    void PlayCards(int n) {
        // Seat 0 is handed to the computer just for these cards and given back afterwards, so that
        // the rest of the test again has a human at that seat.
        t.game.SetComputerSeats(true, true, true, true);
        t.table.PlayCards(n);
        t.game.SetComputerSeats(false, true, true, true);
        const EngineBlock& b = t.table.block();
        // A trick card of 0 means the seat has not played yet, and such a seat is skipped. With
        // two cards played after seat 3 dealt, only seats 0 and 1 are drawn.
        for (int seat = 0; seat < 4; ++seat)
            if (b.trickCards[seat] != 0)
                t.view->DrawSeatArea(seat, b.trickCards[seat], false, false);
    }

    // Returns what a single drawing of the game line writes. Anything else drawn in that call,
    // such as a soloist's name plate, ends up in the same string behind the counter.
    std::string GameLine() {
        t.port.Forget();
        t.view->DrawGameInfo(0, 0);
        return Drawn(t.port);
    }

    static constexpr const char* kNames[4] = {"Me", "Anna", "Bert", "Cleo"};
    TableFixture t;
};

// ---- Game kinds ----

TEST(GameKindTexts, EveryKindReadsInBothSuitStyles) {
    // One game kind with its suit and the text expected in each suit style.
    struct Case {
        GameKind kind;
        int suit;
        const char* french;
        const char* german;
    };
    // The two columns cannot be derived from each other by swapping the suit word:
    // "Spades-Jacks-Solo" becomes "Leaves-Jacks Solo", without the second hyphen. The table also
    // holds the kinds that are flags: a required solo reads like the plain one, while card
    // exchange and throw-in give "No game.". Kind 3 has no text and gives an empty string.
    const Case cases[] = {
        {kNormalGame, kDiamonds, "Call Game", "Call Game"},
        {kNoGameKind, kDiamonds, "Call Game", "Call Game"},
        {kPureSuitSolo, kHearts, "straight Hearts-Solo", "straight Hearts-Solo"},
        {kPureSuitSolo, kClubs, "straight Clubs-Solo", "straight Acorns-Solo"},
        {kSuitSolo, kDiamonds, "Diamonds-Solo", "Bells-Solo"},
        {kJacksSolo, kNoTrumpSuit, "Jacks-Solo", "Jacks-Solo"},
        {kQueensSolo, kNoTrumpSuit, "Queens-Solo", "Queens-Solo"},
        {kSuitJacksSolo, kSpades, "Spades-Jacks-Solo", "Leaves-Jacks Solo"},
        {kSuitQueensSolo, kHearts, "Hearts-Queens-Solo", "Hearts-Queens Solo"},
        {kAceSolo, kNoTrumpSuit, "Ace Solo", "Beg"},
        {kJacksKingsSolo, kNoTrumpSuit, "Jacks-Kings Solo", "Jacks-Kings Solo"},
        {kQueensJacksSolo, kNoTrumpSuit, "Queens-Jacks Solo", "Queens-Jacks Solo"},
        {kJacksQueensSolo, kNoTrumpSuit, "Jacks-Queens Solo", "Jacks-Queens Solo"},
        {kKingsSolo, kNoTrumpSuit, "Kings Solo", "Kings Solo"},
        {kQueensJacksKingsSolo, kNoTrumpSuit, "Queens-Jacks-Kings Solo", "Queens-Jacks-Kings Solo"},
        {kMarriage, kDiamonds, "Marriage", "Marriage"},
        {kSuitSolo | kRequiredSoloFlag, kSpades, "Spades-Solo", "Leaves-Solo"},
        {kCardExchangeFlag, kDiamonds, "No game.", "No game."},
        {kThrowInFlag, kDiamonds, "No game.", "No game."},
        {3, kDiamonds, "", ""},
    };
    for (const Case& c : cases) {
        // The trace names the kind and suit in a failure, since all cases share the same two
        // expectations.
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " suit " << c.suit);
        EXPECT_EQ(GameKindTextOf(c.kind, c.suit, false), c.french);
        EXPECT_EQ(GameKindTextOf(c.kind, c.suit, true), c.german);
    }
}

// The view's method adds the beep to the plain lookup tested above. Beeps are compared with the
// number before the call, so sounds made while the table opened do not matter, and the second
// lookup shows that a known kind adds none.
TEST_F(InfoTable, AKindWithoutATextBeepsAndGivesNothing) {
    const int beeps = t.alerts.sink.beeps;
    EXPECT_EQ(t.view->GameKindText(3, kDiamonds), "");
    EXPECT_EQ(t.alerts.sink.beeps, beeps + 1);
    EXPECT_EQ(t.view->GameKindText(kSuitSolo, kClubs), "Clubs-Solo");
    EXPECT_EQ(t.alerts.sink.beeps, beeps + 1);
}

// The tested codes fit groups of five with the multiples of five empty: 7 is 5 + 2, the second
// level of its family, and 29 is 25 + 4, a fourth level, which is why it shares "Sehr V." with
// code 4. Values outside the range, such as -1 and 30, give an empty string too.
TEST(StyleNames, EachFamilyNamesItsFourLevelsAndTheGapsStayEmpty) {
    EXPECT_EQ(GameStyleName(1), "Leicht.");
    EXPECT_EQ(GameStyleName(4), "Sehr V.");
    EXPECT_EQ(GameStyleName(7), "Normal(E)");
    EXPECT_EQ(GameStyleName(29), "Sehr V.(P)");
    for (int code : {0, 5, 10, 30, -1})
        EXPECT_EQ(GameStyleName(code), "") << code;
}

// ---- The game line ----

TEST_F(InfoTable, TheGameLineNamesTheGameTheAnnouncementsAndTheCount) {
    // Seats 1 and 2 play Re in the marriage deal (seat 2 holds both club queens).
    Play();
    t.game.Deal().gamesPlayed = 3;
    EXPECT_EQ(GameLine(), "Game:Call Game3. Games");

    // Only each seat's newest announcement; the party letter once both parties said something.
    t.table.Announce(2, kRe);
    // Seat 2 says Re and then No 90, so its Re disappears from the line. The entries run from the
    // newest to the oldest: seat 1 spoke last and Anna therefore stands before Bert.
    t.table.Announce(2, kNo90);
    t.table.Announce(1, kRe);
    EXPECT_EQ(GameLine(), "Game:Call Game, Re (Anna), no 90 (Bert)3. Games");
    // With Contra said by seat 3, both parties have spoken, and Bert's "no 90" gains the "(R)"
    // that tells whose bid it is. "Re" and "Contra" name their party themselves and get no letter.
    t.table.Announce(3, kContra);
    EXPECT_EQ(GameLine(), "Game:Call Game, Contra (Cleo), Re (Anna), no 90(R) (Bert)3. Games");

    // Bock, sow, super sow and a claim of the rest, in that order.
    t.game.Deal().bockGames = 2;
    t.game.Deal().sowSeat = 1;
    t.game.Deal().superSowSeat = 3;
    // The flag switches the claim on and the value picks its wording: 0 gives "Rest mine", 1 gives
    // "Remaining cards".
    t.game.Deal().pendingFlag = 1;
    t.game.Deal().pendingValue = 0;
    const std::string line = GameLine();
    EXPECT_NE(line.find("(Bert), Bock round, Sau (Anna), Supersau (Cleo), Rest mine3. Games"), std::string::npos)
        << line;
    t.game.Deal().pendingValue = 1;
    EXPECT_NE(GameLine().find("Remaining cards"), std::string::npos);
}

// The bottom bar counts the series' games while the reservations are asked
// too, in the first round and in the later questions.
TEST_F(InfoTable, TheCounterStandsInTheBarDuringTheReservationRounds) {
    // End rule 8 is the one under which the limit in seriesGames is written behind the counter;
    // under rule 1, as the next test shows, the same limit is left out.
    t.table.rules.seriesEndRule = 8;
    t.table.rules.seriesGames = 24;
    t.view->OnCommand(kItemNewDeal);
    ASSERT_EQ(t.view->Phase(), kPhaseDealt);
    // The expected number is read back from the game after the new deal, so the test does not rely
    // on how the deal counts.
    const std::string count = std::to_string(t.game.Deal().gamesPlayed) + ". Games of 24";
    for (const int state : {kReservationFirstRound, kReservationSoloRound, kReservationHumanChooses}) {
        SCOPED_TRACE(state);
        // The reservation state is written directly instead of being reached by answering
        // questions, so that each of the three states can be painted by itself.
        t.game.State().reservationState = int16_t(state);
        t.port.Forget();
        t.view->Paint(Rect{});
        EXPECT_NE(Drawn(t.port).find(count), std::string::npos) << Drawn(t.port);
    }
}

TEST_F(InfoTable, TheCounterShowsTheLimitOfGamesAndTheLeaguesOwnLimit) {
    Play();
    t.game.Deal().gamesPlayed = 4;
    t.table.rules.seriesEndRule = 8;
    t.table.rules.seriesGames = 24;
    std::string line = GameLine();
    // "Call Game" has 9 characters, so skipping 9 from its start leaves just the counter to
    // compare.
    EXPECT_EQ(line.substr(line.find("Call Game") + 9), "4. Games of 24");
    // The games' texts end where the bar's right part begins.
    const std::vector<Op> texts = t.port.Drawn(Op::Kind::Text);
    // The last text is taken as 12 pixels wide, two characters of 6, which fits the two digits of
    // "24". Its right end has to meet the bar's right edge less the status line height and 5
    // pixels, so the counter is aligned to the right.
    const Op& last = texts.back();
    const Rect bar = t.view->GetBottomBarRect();
    EXPECT_EQ(last.rect.left + 6 * 2, bar.right - t.view->GetStatusLineHeight() - 5);

    t.table.rules.seriesEndRule = 1;
    line = GameLine();
    EXPECT_EQ(line.substr(line.find("Call Game") + 9), "4. Games");
    // Here the end rule is still 1 and seriesGames still 24, yet the line says 16: for this kind
    // of organizer the limit comes from the services and takes the place of the table's own rule.
    t.services.organizerKind = 2;
    t.services.gamesPerTable = 16;
    line = GameLine();
    EXPECT_EQ(line.substr(line.find("Call Game") + 9), "4. Games of 16");
}

TEST_F(InfoTable, ASoloShowsItsSuitItsPlayerAndItsNameOnThePlateInTheFirstTrick) {
    Play(1, kHearts, kSuitSolo);
    std::string line = GameLine();
    // The four spaces after "Game:" leave room for the suit symbol, which is a picture and so does
    // not appear among the texts. The comparison stops at the counter because the plate's text
    // follows it.
    EXPECT_EQ(line.substr(0, line.find("0. Games")), "Game:    Hearts-Solo (Anna)");
    // The suit's symbol beside the text, with French suits only.
    ASSERT_EQ(t.port.Drawn(Op::Kind::Picture, 3021).size(), 1u);
    // The declarer's large plate, recorded for the next Put Away.
    EXPECT_EQ(t.view->LabelCount(), 1);
    // Looks for a text that is exactly the solo's name, without the player in brackets that the
    // game line adds.
    EXPECT_NE(std::find_if(t.port.ops.begin(), t.port.ops.end(),
                           [](const Op& op) { return op.text == "Hearts-Solo"; }),
              t.port.ops.end());

    gGermanSuits = 1;
    // The plate recorded by the previous call is dropped first, so the next game line starts
    // without a label left over from it.
    t.view->ClearPendingRects();
    line = GameLine();
    // With German suits no symbol is drawn, so the gap of four spaces is missing as well.
    EXPECT_EQ(line, "Game:Hearts-Solo (Anna)0. GamesHearts-Solo") << "the plate comes last";
    EXPECT_TRUE(t.port.Drawn(Op::Kind::Picture, 3021).empty());

    // After the first trick the plate stays as it is.
    t.view->ClearPendingRects();
    t.table.block().trickNumber = 2;
    line = GameLine();
    EXPECT_EQ(line.find("(Anna)Hearts"), std::string::npos);
}

TEST_F(InfoTable, TheHumansOwnSoloIsNeverWrittenOnAPlate) {
    // Seat 0 is the human. The game line still names his solo, and since a jacks solo has no trump
    // suit there is no gap for a symbol even with French suits. The plate, which another seat's
    // solo gets, stays away.
    Play(0, kNoTrumpSuit, kJacksSolo);
    const std::string line = GameLine();
    EXPECT_EQ(line.substr(0, line.find("0. Games")), "Game:Jacks-Solo (Me)");
    EXPECT_EQ(t.view->LabelCount(), 0);
}

// ---- The speech bubble ----

TEST_F(InfoTable, TheBubbleTellsASeatsPointsBalanceStyleAndTrumps) {
    Play();
    PlayCards(4);
    // The bubble is asked for by 4 plus the seat number, so this is seat 1, Anna.
    t.view->ShowBubble(4 + 1);
    ASSERT_TRUE(t.view->BubbleShown());
    // Code 7 is the style that reads "Normal(E)", and the three values set here are ones the
    // bubble could not show by default, so the expected lines prove they were read for seat 1.
    t.game.Deal().seatStyles[1] = 7;
    t.game.Deal().solosPlayed[1] = 2;
    ScoreHead(t.game.ScoreList()).totals[1] = 42;
    t.port.Forget();
    const Rect b = t.view->DrawBubble();
    // The lines start 14 pixels inside the bubble and follow each other every 15 pixels, from 20
    // below its top for the name to 110 for the trumps.
    const int left = b.left + 14;
    const EngineBlock& eb = t.table.block();
    EXPECT_TRUE(DrawnAt(t.port, "Anna", left, b.top + 20));
    EXPECT_TRUE(DrawnAt(t.port, "Solos: 2", left, b.top + 35));
    EXPECT_TRUE(DrawnAt(t.port, "Game points:" + std::to_string(eb.cardPoints[1]), left, b.top + 50));
    EXPECT_TRUE(DrawnAt(t.port, "Current Balance:42", left, b.top + 80));
    EXPECT_TRUE(DrawnAt(t.port, "Playing strength:Normal(E)", left, b.top + 95));
    // A normal game has 26 trumps: eight queens, eight jacks, eight further diamonds and the two
    // tens of hearts. The number played is taken from the player object because it depends on the
    // cards the computer chose.
    const std::string trumps = "Trumps:  " + std::to_string(t.game.Player().CountTrumpsPlayed()) + "/26";
    EXPECT_TRUE(DrawnAt(t.port, trumps, left, b.top + 110)) << Drawn(t.port);
    const std::string all = Drawn(t.port);
    EXPECT_NE(all.find("'Opponents' Card Points:"), std::string::npos);

    // In the rooms from level 4 on the counts are hidden.
    t.game.Deal().roomLevel = 5;
    t.port.Forget();
    t.view->DrawBubble();
    EXPECT_TRUE(DrawnAt(t.port, "Game points:---", left, b.top + 50));
    EXPECT_TRUE(DrawnAt(t.port, "'Opponents' Card Points:---", left, b.top + 65));
    EXPECT_TRUE(DrawnAt(t.port, "Trumps:---", left, b.top + 110));
}

// The line "'Opponents' Card Points:" of a seat's bubble adds up what its
// known partners have taken; 0 while it knows none.
TEST_F(InfoTable, TheBubbleCountsTheSeatsKnownPartnersUnderOpponentsCardPoints) {
    // One seat whose bubble is read, with the game and the knowledge of the parties that decide
    // who counts as its partner.
    struct Case {
        const char* what;
        int declarer;
        GameKind kind;
        bool partiesKnown;
        int seat;
        int points;  // of the seat's partners; its opponents hold other sums
    };
    const Case cases[] = {
        {"a Re seat: the other Re seat", kNoSeat, kNormalGame, true, 1, 33},
        {"a Kontra seat: the other Kontra seat", kNoSeat, kNormalGame, true, 0, 47},
        {"against a soloist: the two other players", 3, kSuitSolo, true, 1, 10 + 33},
        {"parties not known yet: none", kNoSeat, kNormalGame, false, 1, 0},
    };
    for (const Case& c : cases) {
        Play(c.declarer, kClubs, c.kind);
        EngineBlock& b = t.table.block();
        // The four values are chosen so that no two sums agree. For seat 1 in the normal game the
        // partner's 33 cannot be mistaken for its own 21 or for the 10 + 47 = 57 of the other
        // side.
        const int16_t points[4] = {10, 21, 33, 47};
        std::copy(std::begin(points), std::end(points), b.cardPoints);
        // Play leaves the Kontra side as in a normal game, so it is rebuilt here. With declarer 3
        // the list becomes 0, 1, 2, and seat 1's partners are seats 0 and 2 with 10 + 33 = 43
        // points.
        if (c.declarer != kNoSeat) {
            // The soloist alone is Re; the other three play against him.
            for (int seat = 0, k = 0; seat < 4; ++seat) {
                b.seats[seat].party = uint8_t(seat == c.declarer ? 1 : 0);
                if (seat != c.declarer)
                    b.kontraList[k++] = int16_t(seat);
            }
        }
        // Only the lists are emptied; the party bytes of the seats keep their values. The expected
        // 0 therefore shows that the line follows what the table knows and does not give the
        // parties away early.
        if (!c.partiesKnown) {
            std::fill(std::begin(b.reList), std::end(b.reList), int16_t(kNoSeat));
            std::fill(std::begin(b.kontraList), std::end(b.kontraList), int16_t(kNoSeat));
        }
        t.view->ShowBubble(4 + c.seat);
        t.port.Forget();
        const Rect r = t.view->DrawBubble();
        // This line stands 65 pixels below the bubble's top, between the seat's own points at 50
        // and its balance at 80.
        EXPECT_TRUE(DrawnAt(t.port, "'Opponents' Card Points:" + std::to_string(c.points), r.left + 14, r.top + 65))
            << c.what << ": " << Drawn(t.port);
    }
}

TEST_F(InfoTable, TheDeclarersBubbleHasNoPartnersLineAndTheDealerCarriesTheMarker) {
    // Seat 3 is both the dealer of the fixed deal and the soloist, so one bubble covers the
    // missing line and the marker.
    Play(3, kClubs, kSuitSolo);
    t.view->ShowBubble(4 + 3);
    t.port.Forget();
    const Rect b = t.view->DrawBubble();
    const std::string all = Drawn(t.port);
    EXPECT_EQ(all.find("'Opponents'"), std::string::npos);
    // Without the partners' line everything below moves up by one step of 15 pixels, so the
    // balance stands at 65 instead of 80.
    EXPECT_TRUE(DrawnAt(t.port, "Current Balance:0", b.left + 14, b.top + 65));
    // Seat 3 dealt: marker B in the bubble's bottom-right corner.
    const std::vector<Op> markers = t.port.Drawn(Op::Kind::Picture, 3041);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].rect.right, b.right - 7);
    EXPECT_EQ(markers[0].rect.bottom, b.bottom - 7);
    // The seat after the dealer carries marker A.
    t.view->ShowBubble(4 + 0);
    t.port.Forget();
    t.view->DrawBubble();
    EXPECT_EQ(t.port.Drawn(Op::Kind::Picture, 3040).size(), 1u);
}

// The player's own place is the table's near edge, just above the bar, under
// his card in the trick: a click there, on every screen size, shows his
// bubble, which in the pub tells his capital and his wager.
TEST(OwnBubble, AClickOnThePlayersOwnPlaceShowsHisBubbleWithTheStakesInThePub) {
    // The places depend on the screen size, so each size gets a fixture of its own and the click
    // points are worked out from that table's layout.
    for (const int screen : {kScreen800x600, kScreen640x480, kScreen1024x768}) {
        SCOPED_TRACE(screen);
        TableFixture t(screen);
        // Story mode is a global. Its old value is kept and put back at the end of each round, so
        // that later tests see it as it was.
        const int storyBefore = gStoryMode;
        gStoryMode = 1;
        t.preferences.SetPlayerName(0, "Me");
        PreferencesImage& d = t.preferences.data;
        d.capitalUnits = 412;
        // The capital is kept as whole units and tenths: 412 and 5 are shown as "412.50".
        d.capitalTenths = 5;
        t.OpenTable();
        t.DealAndPlay(kMarriageDeal, 3);
        const Rect own = t.view->GetLayoutRect(kElementSeatArea);
        const Rect trick = t.view->TrickPlace(0);
        const int v = (own.top + own.bottom) / 2;
        // Two points at the same height are clicked: the middle of the seat's area and the middle
        // below the player's trick card. Neither may be taken for something else on the table.
        for (const int h : {(own.left + own.right) / 2, (trick.left + trick.right) / 2}) {
            SCOPED_TRACE(h);
            // The bubble is closed before each click, otherwise the second click could pass on the
            // bubble the first one opened.
            t.view->HideBubble();
            // OnClick takes the vertical coordinate first and the horizontal one second.
            t.view->OnClick(v, h, false);
            ASSERT_TRUE(t.view->BubbleShown());
            EXPECT_EQ(t.view->BubbleSeat(), 0);
            t.port.Forget();
            t.view->DrawBubble();
            const std::string all = Drawn(t.port);
            EXPECT_NE(all.find("Me"), std::string::npos) << all;
            EXPECT_NE(all.find("Stakes:  412.50"), std::string::npos) << all;
            EXPECT_NE(all.find("my wager:"), std::string::npos) << all;
        }
        gStoryMode = storyBefore;
    }
}

// ---- The result board ----

class ResultBoard : public InfoTable {
protected:
    void SetUp() override {
        InfoTable::SetUp();
        // The board's rectangle comes from the size of its picture, placed as the view places it.
        // The positions in the tests below are measured from its edges.
        panel = t.view->CenterPictureAtBottom(t.port.Picture(1504));
    }
    GameOutcome& Outcome() { return t.game.State().outcome; }
    std::string Board() {
        // Redraws the table picture and returns its texts. The recording stays in the port
        // afterwards, so a test can go on to look up places and pictures of the same drawing.
        t.port.Forget();
        t.view->DrawTablePicture(Rect{});
        return Drawn(t.port);
    }
    // The headline's texts (the board's only Courier 12), with the winners'
    // names in brackets and "|" where the second line begins.
    std::string Headline() {
        Board();
        std::string line;
        for (const Op& op : HeadlineOps()) {
            // A text starting 120 pixels from the board's left edge opens the second line. The
            // check for an empty line keeps a first text at that place from producing a leading
            // "|".
            if (!line.empty() && op.rect.left == panel.left + 120)
                line += "|";
            // Winners' names are drawn in face 4, and that is how they are told apart from the
            // words around them.
            line += op.face == 4 ? "[" + op.text + "]" : op.text;
        }
        return line;
    }
    // Picks the headline out of the latest recording by font and size, so the board has to be
    // drawn before this is called.
    std::vector<Op> HeadlineOps() const {
        std::vector<Op> ops;
        for (const Op& op : t.port.Drawn(Op::Kind::Text))
            if (op.font == kFontCourierNew && op.size == 12)
                ops.push_back(op);
        return ops;
    }
    // Fills all three places each time, so no winner of an earlier call is left over. A place
    // without a winner holds -1.
    void Winners(int a, int b, int c = -1) {
        Outcome().winners[0] = int16_t(a);
        Outcome().winners[1] = int16_t(b);
        Outcome().winners[2] = int16_t(c);
    }
    Rect panel;
};

TEST_F(ResultBoard, TheHeadlineNamesWinnersOrWhyThereAreNone) {
    Play();
    Outcome().clearResult = 1;
    Outcome().cardPoints = 151;
    Winners(1, 2);
    EXPECT_EQ(Headline(), "Won:  [Anna] and [Bert].|Points: 151");

    Outcome().clearResult = 0;
    // The third winner is named before the second: places 3, 0, 2 read Cleo, Bert, Me. With two
    // winners the order is that of the places.
    Winners(3, 0, 2);
    EXPECT_EQ(Headline(), "Neither Team has made their bid|Winner on points is [Cleo], [Bert] and [Me].");
    Winners(3, -1);
    EXPECT_EQ(Headline(), "Neither Team has made their bid|Winner on points is [Cleo].");

    Outcome().clearResult = 1;
    t.table.block().gameKind = kCardExchangeFlag;
    // The name in this message comes from the poverty seat, not from the winners, which still hold
    // seat 3. The throw-in below takes its name from the first winner instead.
    t.game.Deal().povertySeat = 2;
    EXPECT_EQ(Headline(), "Player Bert announced 'Card Exchange,' but no one picked them up.");
    t.table.block().gameKind = kThrowInFlag;
    Winners(1, -1);
    EXPECT_EQ(Headline(), "Player Anna throws in his cards.  New deal.");
}

TEST_F(ResultBoard, EveryLineOfTheHeadlineLiesOnTheBoardInsideItsFrameAndAboveTheTables) {
    // The board's frame, as the room-picture library paints it, is 14 pixels wide.
    constexpr int kFrame = 14;
    // One form of the headline, described by the result, the game kind and the soloist, if there
    // is one.
    struct Case {
        const char* name;
        int clearResult;
        GameKind kind;
        int declarer;
    };
    const Case cases[] = {
        {"a normal game", 1, kNormalGame, kNoSeat},
        {"neither team made its bid", 0, kNormalGame, kNoSeat},
        {"a solo", 1, kSuitJacksSolo, 2},
        {"a throw-in", 1, kThrowInFlag, kNoSeat},
    };
    for (bool roomView : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (roomView ? ", room view" : ""));
            // A throw-in is not a game that can be played, so play starts as a normal game and the
            // kind is replaced afterwards. For the other cases the assignment below changes
            // nothing.
            Play(c.declarer, kSpades, c.kind == kThrowInFlag ? kNormalGame : c.kind);
            t.table.block().gameKind = c.kind;
            t.preferences.data.roomView = roomView ? 1 : 0;
            Outcome().clearResult = int16_t(c.clearResult);
            Outcome().cardPoints = 151;
            // Three winners give the longest list of names, which is the hardest fit for the width
            // of the board.
            Winners(1, 2, 3);
            Board();
            // Ends up as the top edge of the highest table on the board. Which pictures appear
            // depends on the room view and the case, so all four are looked up, and the board's
            // bottom stands in if none is drawn.
            int tables = panel.bottom;
            for (int id : {3104, 3105, 3106, 3108})
                for (const Op& box : t.port.Drawn(Op::Kind::Picture, id))
                    tables = std::min(tables, box.rect.top);
            const std::vector<Op> lines = HeadlineOps();
            ASSERT_FALSE(lines.empty());
            const int height = FontHeightForSize(12);
            for (const Op& op : lines) {
                SCOPED_TRACE(op.text);
                // A text's recorded top is its pen line, not the top of its letters. The height of
                // the font is needed to find how far up the letters reach, and 3 pixels are added
                // below for the descenders.
                EXPECT_GE(TextTopForPen(op.rect.top, height), panel.top + kFrame);
                EXPECT_LE(op.rect.top + 3, tables) << "the descenders clear the tables";
                EXPECT_GE(op.rect.left, panel.left + kFrame);
                EXPECT_LE(op.rect.left + t.port.StringWidth(op.text), panel.right - kFrame);
            }
        }
    }
}

TEST_F(ResultBoard, ASoloCountsThePointsOfTheWinningSide) {
    Play(2, kSpades, kSuitJacksSolo);
    Outcome().clearResult = 1;
    // The outcome holds the soloist's points. When he loses with 100, the board shows his
    // opponents' 240 - 100 = 140; when he wins, as below, his own 130 appears unchanged.
    Outcome().cardPoints = 100;
    Winners(0, 1, 3);
    EXPECT_EQ(Headline(), "Lost: Bert with a Spades-Jacks-Solo.|Points: 140");
    Winners(2, -1);
    Outcome().cardPoints = 130;
    EXPECT_EQ(Headline(), "Won: [Bert] with a Spades-Jacks-Solo.|Points: 130");
}

TEST_F(ResultBoard, TheTablesListTheLinesThePlayersAndTheExtraPoints) {
    Play();
    GameOutcome& o = Outcome();
    o.clearResult = 1;
    Winners(1, 2);
    // Each line is a reason and its value. The first two are worth 1 and 2, the third is shown as
    // the factor "2 *", and (1 + 2) * 2 gives the 6 set as the game's value.
    o.lineCount = 3;
    o.lines[0] = {kLineWon, 1};
    o.lines[1] = {kLineReAnnounced, 2};
    o.lines[2] = {17, 0};
    o.gameValue = 6;
    EngineBlock& b = t.table.block();
    // The points add up to the 240 of a full game, and the winners Anna and Bert hold 100 + 51 =
    // 151 of them.
    b.cardPoints[0] = 60;
    b.cardPoints[1] = 100;
    b.cardPoints[2] = 51;
    b.cardPoints[3] = 29;
    t.table.Announce(2, kRe);
    t.table.Announce(2, kNo90);
    t.table.Announce(0, kNo60);  // said by the Kontra seat without a Contra first
    // Each entry names a seat and what it earned. Seats 1 and 3 share a code and so end up in one
    // row as "Anna, Cleo"; seat 2 has a code of its own and stands alone in the last row.
    b.extrasCount = 3;
    b.extras[0] = {1, 1};
    b.extras[1] = {3, 1};
    b.extras[2] = {2, 32};
    const std::string all = Board();

    // The point evaluation, with the room view on (picture 3108).
    const std::vector<Op> evaluation = t.port.Drawn(Op::Kind::Picture, 3108);
    ASSERT_EQ(evaluation.size(), 1u);
    const Rect e = evaluation[0].rect;
    EXPECT_EQ(e.right, panel.right - 11);
    EXPECT_EQ(e.bottom, panel.bottom - 35);
    EXPECT_TRUE(DrawnAt(t.port, "Point evaluation of winner(s)", e.left + 7, e.top + 14));
    // The rows begin 28 pixels below the table's top and follow every 13 pixels; the values stand
    // in a column 213 pixels from the left.
    EXPECT_TRUE(DrawnAt(t.port, "won", e.left + 7, e.top + 28));
    EXPECT_TRUE(DrawnAt(t.port, "1", e.left + 213, e.top + 28));
    EXPECT_TRUE(DrawnAt(t.port, "'Re' announced", e.left + 7, e.top + 41));
    EXPECT_TRUE(DrawnAt(t.port, "Bock rounds", e.left + 7, e.top + 54));
    EXPECT_TRUE(DrawnAt(t.port, "2 *", e.left + 213, e.top + 54));
    EXPECT_TRUE(DrawnAt(t.port, "Sum:", e.left + 100, e.top + 211));
    EXPECT_TRUE(DrawnAt(t.port, "6", e.left + 213, e.top + 211));

    // The players, level with the evaluation.
    const std::vector<Op> players = t.port.Drawn(Op::Kind::Picture, 3105);
    ASSERT_EQ(players.size(), 1u);
    const Rect p = players[0].rect;
    EXPECT_EQ(p.left, panel.left + 11);
    EXPECT_EQ(p.top, e.top);
    // The players are listed by seat, so seat 2 is in the third row at 28 + 2 * 13 = 54. The same
    // rule places seat 0 at 28 and the silent seats 1 and 3 at 41 and 67.
    EXPECT_TRUE(DrawnAt(t.port, "Bert", p.left + 7, p.top + 54));
    EXPECT_TRUE(DrawnAt(t.port, "51", p.left + 171, p.top + 54));
    EXPECT_TRUE(DrawnAt(t.port, "Re, no 90", p.right - 147, p.top + 54));
    // A higher bid implies the one below it: the Contra that was not said is added in brackets in
    // front of "no 60".
    EXPECT_TRUE(DrawnAt(t.port, "(Contra), no 60", p.right - 147, p.top + 28));
    for (const Op& op : t.port.Drawn(Op::Kind::Text))
        EXPECT_FALSE(op.rect.left == p.right - 147 && (op.rect.top == p.top + 41 || op.rect.top == p.top + 67))
            << "seats without an announcement leave the column empty: " << op.text;

    // The extra points, each row naming its seats.
    const std::vector<Op> extras = t.port.Drawn(Op::Kind::Picture, 3104);
    ASSERT_EQ(extras.size(), 1u);
    const Rect x = extras[0].rect;
    EXPECT_EQ(x.bottom, panel.bottom - 35);
    const char* rows[] = {"40 points in a trick", "Caught Diamond Ace (Fox)", "Diamond Ace takes last trick",
                          "Caught Club Jack", "Club Jack takes last trick", "Hearts not trumped."};
    // All six rows are written even when nobody earned the point. The last one stands at 28 + 5 *
    // 13 = 93, where Bert's name is expected above.
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(DrawnAt(t.port, rows[row], x.left + 7, x.top + 28 + 13 * row)) << rows[row];
    EXPECT_TRUE(DrawnAt(t.port, "Anna, Cleo", x.right - 149, x.top + 41));
    EXPECT_TRUE(DrawnAt(t.port, "Bert", x.right - 149, x.top + 93));
    // The human has no extra point, so his name must not open a list of seats.
    EXPECT_EQ(all.find("Me, "), std::string::npos);

    // With the room view off the shorter evaluation (3106) sums at top + 172.
    t.preferences.data.roomView = 0;
    Board();
    const std::vector<Op> shorter = t.port.Drawn(Op::Kind::Picture, 3106);
    ASSERT_EQ(shorter.size(), 1u);
    EXPECT_TRUE(DrawnAt(t.port, "Sum:", shorter[0].rect.left + 100, shorter[0].rect.top + 172));
}

// ---- Announcements by menu and key ----

TEST_F(InfoTable, AnnouncementsFromTheMenuAndTheKeyGoToTheSessionOrAreRefused) {
    // The rule is switched on before play begins; the announcements below depend on it.
    t.table.rules.withAnnouncements = 1;
    Play();
    EngineBlock& b = t.table.block();
    const bool re = t.game.Player().IsReSeat(0);
    // Too high a level first: refused with the caution alert, nothing recorded.
    t.view->Announce(kNo60);
    ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(t.alerts.sink.alerts[0].text, "Sorry.  You can't announce that!");
    EXPECT_EQ(b.announcementCount, 0);

    // The key: Re or Contra by the human's party, then No 90.
    t.view->AnnounceNextLevel(0);
    // The count is only checked for at least one, because the other seats may answer with
    // announcements of their own. The human's is expected to be the first entry.
    ASSERT_GE(b.announcementCount, 1);
    EXPECT_EQ(b.announcements[0].seat, 0);
    // The recorded level can carry more than the bare announcement, so it is reduced to the plain
    // level before comparing.
    EXPECT_EQ(PlainAnnouncementLevel(b.announcements[0].level), re ? kRe : kContra);
    t.view->Announce(kNo90);
    // Counts the human's entries alone, for the same reason: Re or Contra and then No 90 make two,
    // whatever the others have said.
    const auto own = std::count_if(b.announcements, b.announcements + b.announcementCount,
                                   [](const AnnouncementEntry& e) { return e.seat == 0; });
    EXPECT_EQ(own, 2);
    EXPECT_EQ(t.game.Player().LastAnnouncementLevelOf(0), kNo90);

    // While the computer's cards wait, the menu is answered with the wait note only.
    const int count = b.announcementCount;
    t.alerts.sink.alerts.clear();
    // A wait depth above zero tells the view that a wait is running. It is a global counter, so
    // every increment in these tests is matched by a decrement straight after the calls.
    ++gWaitDepth;
    t.view->Announce(kNo60);
    t.view->Announce(kAnnounceSow);
    --gWaitDepth;
    // One note for each of the two attempts, so the sow is held back in the same way as an
    // ordinary announcement.
    ASSERT_EQ(t.alerts.sink.alerts.size(), 2u);
    EXPECT_EQ(t.alerts.sink.alerts[0].text, "Please wait. It's not yet your turn.");
    EXPECT_EQ(b.announcementCount, count);
}

TEST_F(InfoTable, ANewAnnouncementIsVoicedAndWrittenOverTheSeatsCard) {
    Play();
    PlayCards(2);  // seats 0 and 1 have played into the first trick
    t.table.Announce(1, kRe);
    // Cleared after the cards and the announcement, so that the list below holds just what
    // ShowNewAnnouncements plays.
    t.services.sounds.clear();
    t.port.Forget();
    t.view->ShowNewAnnouncements();
    // A recorded sound is its number and the seat that speaks.
    EXPECT_EQ(t.services.sounds, (std::vector<RecordingTableServices::Sound>{{1531, 1}}));
    // Over the card (its sound was played when it was drawn) and on the name plate.
    const std::vector<Op> texts = t.port.Drawn(Op::Kind::Text);
    const Rect& place = t.view->TrickPlace(1);
    // Both places write the same word, so they are told apart by the face: 1 over the card, at
    // half the height of the seat's trick place, and 0 on the plate.
    const bool overCard = std::any_of(texts.begin(), texts.end(), [&](const Op& op) {
        return op.text == "Re" && op.face == 1 && op.rect.top == (place.top + place.bottom) / 2;
    });
    const bool onPlate = std::any_of(texts.begin(), texts.end(), [&](const Op& op) {
        return op.text == "Re" && op.face == 0;
    });
    EXPECT_TRUE(overCard);
    EXPECT_TRUE(onPlate);

    // Several at once are voiced oldest first, each for its own seat.
    t.table.Announce(2, kNo90);
    t.table.Announce(3, kContra);
    t.services.sounds.clear();
    // The argument is how many of the newest announcements to voice. With 2, seat 1's Re from
    // before is not spoken again.
    t.view->VoiceAnnouncements(2);
    EXPECT_EQ(t.services.sounds, (std::vector<RecordingTableServices::Sound>{{1600, 2}, {1530, 3}}));
}

TEST_F(InfoTable, TheDeclaredGameIsVoicedByKindAndSuitStyle) {
    struct Case {
        GameKind kind;
        int suit;
        int declarer;
        int french;
        int german;
    };
    // Each case gives the sound for French and for German suits. The ace solo and the marriage
    // name no suit in speech and have one sound for both, while the jacks solo has two although it
    // has no trump suit.
    const Case cases[] = {
        {kSuitSolo, kSpades, 2, 1609, 1613},  {kPureSuitSolo, kHearts, 1, 1655, 1659},
        {kJacksSolo, kNoTrumpSuit, 3, 1615, 1642}, {kAceSolo, kNoTrumpSuit, 1, 1633, 1633},
        {kMarriage, kDiamonds, 2, 1639, 1639},
    };
    for (const Case& c : cases) {
        for (bool german : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << (german ? " German" : " French"));
            gGermanSuits = german ? 1 : 0;
            Play(c.declarer, c.suit, c.kind);
            t.services.sounds.clear();
            t.view->ShowDeclarer();
            EXPECT_EQ(t.services.sounds,
                      (std::vector<RecordingTableServices::Sound>{{german ? c.german : c.french, c.declarer}}));
        }
    }
    // The human's own game says nothing.
    Play(0, kNoTrumpSuit, kQueensSolo);
    t.services.sounds.clear();
    t.view->ShowDeclarer();
    EXPECT_TRUE(t.services.sounds.empty());
}

// ---- The sow from the menu ----

TEST_F(InfoTable, TheSowFromTheMenuPlaysTheDiamondAceOrIsRefusedBeforeAnythingChanges) {
    t.table.rules.sowAllowed = 1;
    // Seat 3 deals, so seat 0 leads, which puts the human's diamond ace first in the trick. Play
    // is not used here because it would deal the other cards.
    t.table.DealHands(kSowDeal, 3);
    t.table.StartPlay();
    t.view->SetPhase(kPhasePlay, false);
    // Makes sure the deal and the rule really allow the sow; without this a refusal below could
    // have either cause.
    ASSERT_TRUE(t.game.Player().CanAnnounceSau(0));
    t.view->Announce(kAnnounceSow);
    EXPECT_TRUE(t.alerts.sink.alerts.empty());
    EXPECT_EQ(t.game.Deal().sowSeat, 0);
    EXPECT_EQ(t.table.block().tricks[0].cards[0], kDiamondAce) << "played at once";
    const std::vector<int> left = t.Hand();
    // The human was dealt two diamond aces, so exactly one has to remain after the other was
    // played.
    EXPECT_EQ(std::count(left.begin(), left.end(), kDiamondAce), 1);
    EXPECT_TRUE(t.view->TrickAwaitsPutAway());

    // Without the aces in the hand: the caution alert, and nothing is entered or played.
    TableFixture u;
    // A second table with its own session, so that the sow entered above cannot influence the
    // refusals.
    u.OpenTable();
    u.table.rules.sowAllowed = 1;
    u.table.DealHands(kMarriageDeal, 3);
    u.table.StartPlay();
    u.view->SetPhase(kPhasePlay, false);
    // Hand and drawings are noted before the attempts, so the checks at the end cover both kinds
    // of sow together.
    const std::vector<int> hand = u.Hand();
    u.port.Forget();
    for (int kind : {kAnnounceSow, kAnnounceSuperSow}) {
        u.alerts.sink.alerts.clear();
        u.view->Announce(kind);
        ASSERT_EQ(u.alerts.sink.alerts.size(), 1u);
        EXPECT_EQ(u.alerts.sink.alerts[0].text, "Sorry.  You can't announce that!");
    }
    EXPECT_EQ(u.game.Deal().sowSeat, kNoSeat);
    EXPECT_EQ(u.game.Deal().superSowSeat, kNoSeat);
    EXPECT_EQ(u.Hand(), hand);
    EXPECT_EQ(u.table.block().trickCards[0], 0);
    EXPECT_TRUE(u.port.Drawn(Op::Kind::Picture).empty()) << "nothing drawn";
}

// ---- The suggestion ----

TEST_F(InfoTable, TheSuggestionSelectsItsCardInPlayAndNamesTheGameBeforeIt) {
    Play();
    t.view->ShowSuggestion();
    const int card = t.view->Selection();
    ASSERT_TRUE(IsCard(card));
    // Which card is suggested is left to the computer; the test asks only that the rules allow it.
    EXPECT_TRUE(t.game.Player().CanPlayCard(0, card));
    const std::vector<int> hand = t.Hand();
    const int place = int(std::find(hand.begin(), hand.end(), card) - hand.begin());
    // A card missing from the hand would give a place behind the last one, and the highlight could
    // not be compared.
    ASSERT_LT(place, kHandPlaces);
    EXPECT_EQ(t.view->HighlightRect(), t.view->HandPlace(place));
    EXPECT_EQ(t.table.block().trickCards[0], 0) << "nothing is played";

    // Refused silently while a wait runs.
    t.view->SetSelection(0);
    ++gWaitDepth;
    t.view->ShowSuggestion();
    --gWaitDepth;
    EXPECT_EQ(t.view->Selection(), 0);

    // Before the play: the game the computer would play, in its own box.
    t.view->SetPhaseValue(kPhaseDealt);
    t.view->ShowSuggestion();
    ASSERT_EQ(t.services.suggestions.size(), 1u);
    GameWish wish{};
    // The expected text is built from the game the computer itself would choose for seat 0, so the
    // test holds whatever that choice is.
    t.game.GetSeatGameRecord(0, wish);
    EXPECT_EQ(t.services.suggestions[0], GameKindTextOf(wish.kind, wish.trumpSuit, false));
}

// ---- The end of a series ----

TEST_F(InfoTable, TheEndOfASeriesNamesTheThreeBestAndKeepsTheHumansPlace) {
    Play();
    ScoreListHead& head = ScoreHead(t.game.ScoreList());
    // Anna and Bert share 30 points and keep their seat order, the human follows with 10, and Cleo
    // with -70 is the one left out of the three names.
    const int32_t totals[4] = {10, 30, 30, -70};
    std::copy(std::begin(totals), std::end(totals), head.totals);
    t.view->EndSeries();
    ASSERT_EQ(t.services.gameEnds.size(), 1u);
    const RecordingTableServices::GameEnd& end = t.services.gameEnds[0];
    EXPECT_EQ(end.names, (std::array<std::string, 3>{"Anna", "Bert", "Me"})) << "equal totals keep seat order";
    EXPECT_EQ(end.kind, 1);
    // The expected 3 agrees with the human's place: third, behind the two players with 30 points.
    EXPECT_EQ(t.game.Deal().tableMode, 3);
}

}  // namespace

namespace {

// ---- Input refused while the computer's cards wait, movies ----

TEST(Waits, ACardPlayedDuringAWaitIsRefusedWithTheWaitNoteAndNothingChanges) {
    TableFixture t;
    t.OpenTable();
    t.DealAndPlay(kMarriageDeal, 3);
    const std::vector<int> before = t.Hand();
    const Point p = t.PointInPlace(0);
    // The wait is raised only around the click, after the hand and the click point were read, so
    // the refusal can come from nothing else.
    ++gWaitDepth;
    t.view->OnClick(p.v, p.h, true);
    --gWaitDepth;
    EXPECT_EQ(t.Hand(), before);
    EXPECT_EQ(t.table.block().trickCards[0], 0);
    ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(t.alerts.sink.alerts[0].text, "Please wait. It's not yet your turn.");
}

TEST(Movies, TheShuffleSoundIsHeardOnceWhenTheDealMovieIsRefused) {
    TableFixture t;
    // Animations have to be on, so that the deal movie is really asked for and its refusal is what
    // the test meets.
    t.preferences.data.animationsOn = 1;
    t.OpenTable();
    for (int dealer : {1, 0}) {
        t.services.sounds.clear();
        t.view->PlayDealMovie(dealer);
        // The sound belongs to no seat, hence the -1. Exactly one is expected: none would leave
        // the shuffle silent, and two would mean it was played both for the movie and in its
        // place.
        EXPECT_EQ(std::count(t.services.sounds.begin(), t.services.sounds.end(),
                             RecordingTableServices::Sound{1501, -1}),
                  1)
            << "dealer " << dealer;
    }
}

}  // namespace

namespace {

// ---- A game file saved before its reservation round ----

TEST(LoadedGame, ADealSavedBeforeItsReservationsIsDealtAgainFromItsOwnCards) {
    TableFixture t;
    t.OpenTable();
    // A fixed seed makes the deal the same in every run.
    SeedRandom(1);
    t.game.NewGame(false);
    std::vector<int> dealt = t.Hand();
    // The file says card play, but nobody has answered the reservation round yet.
    t.view->TakeLoadedGame(kPhasePlay);
    EXPECT_EQ(t.view->Phase(), kPhaseDealt);
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemPass));
    std::vector<int> hand = t.Hand();
    // Dealing again may arrange the hand differently, so both hands are sorted and compared as
    // sets of cards.
    std::sort(dealt.begin(), dealt.end());
    std::sort(hand.begin(), hand.end());
    EXPECT_EQ(hand, dealt);
}

}  // namespace

#if defined(QUARNEL_SELFPLAY_PROGRAM)

namespace {

// ---- The key announces the party of the hand ----

TEST(NextAnnouncement, AHumanWithAClubQueenSaysReBeforeTheTableKnowsHisParty) {
    // A deal of the self-play tool in which the human holds one club queen.
    TableFixture t;
    // The deal comes from a real game file written by the self-play program, which the build names
    // in a macro; without that macro this test is not compiled. The fixed seed makes the file hold
    // the same deal each time.
    const std::string path = ::testing::TempDir() + "club-queen-deal.dat";
    const std::string command =
        std::string(QUARNEL_SELFPLAY_PROGRAM) + " --seed 5 --save-at-deal 2 --save " + path + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    t.OpenTable();
    ASSERT_EQ(t.table.document.LoadGameFile(path, true), GameFileFault::None);
    // The file is no longer needed once it is loaded, and removing it here keeps the temporary
    // directory tidy even if a later check fails.
    std::remove(path.c_str());
    t.table.rules.waitTime = 0;
    t.table.rules.withAnnouncements = 1;
    t.view->TakeLoadedGame(t.table.document.Header().savedPhase);
    // Answers the questions before play by pressing the first usable button, one per step. Five
    // steps are the limit, so a table that never reaches play fails the assertion below instead of
    // looping for ever.
    for (int step = 0; step < 5 && t.view->Phase() != kPhasePlay; ++step)
        for (int item : {kItemPass, kItemContinue, kItemNo, kItemContinueLater, kItemReady})
            if (t.port.ItemUsable(kTableWindow, item)) {
                t.view->OnCommand(item);
                break;
            }
    ASSERT_EQ(t.view->Phase(), kPhasePlay);
    const std::vector<int> hand = t.Hand();
    // Exactly one club queen makes the human a Re player with a partner he does not know; with
    // both it would be a marriage or a silent solo.
    ASSERT_EQ(std::count(hand.begin(), hand.end(), kClubQueen), 1);
    const EngineBlock& b = t.table.block();
    // Both places of the Re list must lack seat 0. Only then does the Re below prove that the
    // party was taken from the hand and not from the list.
    ASSERT_NE(b.reList[0], 0) << "the table does not know the human's party yet";
    ASSERT_NE(b.reList[1], 0);

    t.view->AnnounceNextLevel(0);
    EXPECT_TRUE(t.alerts.sink.alerts.empty());
    EXPECT_EQ(t.game.Player().LastAnnouncementLevelOf(0), kRe);
    MenuStates menus;
    t.view->UpdateMenus(menus);
    // After Re the human may not say Contra, and the menu has to follow the same reading of his
    // party as the key. The item two places further is the next level he can reach.
    EXPECT_EQ(menus.Enabled(kMenuContra), 0);
    EXPECT_EQ(menus.Enabled(kMenuContra + 2), 1) << "No 90 next";
    t.view->AnnounceNextLevel(0);
    // The game is played to its end to show that the announcements made early do not disturb the
    // rest of it.
    t.PlayHumanToTheEnd();
    EXPECT_EQ(t.view->Phase(), kPhaseGameOver);
}

}  // namespace

#endif
