// Deals of the self-play tool, saved before their reservation round and
// opened at the table as the program opens a game file, played with the
// human's answers and cards that the program test under Wine gives by
// clicks and keys: the series totals after each game, whose winners that
// test expects from the program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "doko/score_list.h"
#include "engine/cards.h"
#include "views/table_items.h"
#include "views/testing/deal_files.h"
#include "views/testing/table_fixture.h"

#if defined(QUARNEL_SELFPLAY_PROGRAM)

namespace {

using deal_files::Totals;

// An unreadable path gives an empty vector instead of an error; the constructor below then relies
// on its own EXPECT lines to report the trouble.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The tool saves the deal; the file gets the house rules and opens at the table.
class DealTable {
public:
    // The order matters: the tool writes the file, the rules and settings are patched into its
    // bytes, the bytes go back to the same path, and the opened table loads them. EXPECT is used
    // because ASSERT returns from the function, which a constructor does not allow, so a failed
    // step is reported and the later ones still run.
    explicit DealTable(deal_files::Deal deal, bool wholeGameRules = false) {
        // Other builds' test runs share the temporary folder.
        path_ = ::testing::TempDir() + "deal-" + std::to_string(deal.seed) + "-" + std::to_string(deal.number) + "-" +
                std::to_string(std::random_device{}()) + ".dat";
        const std::string command = std::string(QUARNEL_SELFPLAY_PROGRAM) + " --seed " + std::to_string(deal.seed) +
                                    " --save-at-deal " + std::to_string(deal.number) + " --save " + path_ +
                                    " > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<uint8_t> bytes = ReadAll(path_);
        EXPECT_TRUE(wholeGameRules ? deal_files::UseWholeGameRules(bytes) : deal_files::UseHouseRules(bytes));
        EXPECT_TRUE(deal_files::UseTableSettings(bytes, t.preferences.data));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadGameFile reads the path.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        t.OpenTable();
        EXPECT_EQ(t.table.document.LoadGameFile(path_, true), GameFileFault::None);
        // Loading fills the document; the view enters the saved phase through this call.
        t.view->TakeLoadedGame(t.table.document.Header().savedPhase);
    }
    // Runs also when an ASSERT leaves the test early, so the deal file does not stay behind.
    ~DealTable() { std::remove(path_.c_str()); }

    void Press(int item) {
        ASSERT_TRUE(t.port.ItemUsable(kTableWindow, item)) << item;
        t.view->OnCommand(item);
    }
    // Feeds the characters one by one; '\n' stands for Enter and reaches the view as 13.
    void Key(const std::string& keys) {
        for (char c : keys)
            t.view->OnKey(c == '\n' ? 13 : c);
    }
    void PlayToTheEnd() {
        t.PlayHumanToTheEnd();
        ASSERT_EQ(t.view->Phase(), kPhaseGameOver);
    }
    // Reads the table's own score list, so the result is comparable as a whole with the expected
    // Totals: the number of games and each seat's sum.
    Totals SeriesTotals() {
        Totals totals;
        const ScoreListHead& head = ScoreHead(t.game.ScoreList());
        totals.games = head.count;
        std::copy(std::begin(head.totals), std::end(head.totals), totals.seats.begin());
        return totals;
    }

    TableFixture t;

private:
    std::string path_;
};

TEST(DealFiles, AGameChosenInTheGameBoxIsPlayedAndScored) {
    DealTable d(deal_files::kSoloDeal);
    ASSERT_EQ(d.t.view->Phase(), kPhaseDealt);
    d.Key("vw");
    ASSERT_GE(d.t.game.State().reservationState, kReservationHumanChooses);
    // "+" steps from "***" to the suit solo, "k" checks Diamonds, "h" moves the check to Hearts,
    // since one suit is checked at a time, and Enter presses Ready.
    d.Key("+kh\n");  // a hearts solo
    ASSERT_EQ(d.t.view->Phase(), kPhasePlay);
    // The mask keeps bits 0 to 13 and bit 17, so other bits set in gameKind do not disturb the
    // comparison.
    EXPECT_EQ(d.t.game.Player().Block().gameKind & 0x23FFF, kSuitSolo);
    EXPECT_EQ(d.t.game.Player().Block().trumpSuit, kHearts);
    d.PlayToTheEnd();
    EXPECT_EQ(d.SeriesTotals(), deal_files::kSoloTotals);
}

TEST(DealFiles, TheHumanTakesUpAPovertyAndGivesBackTheCardsHeChose) {
    DealTable d(deal_files::kPovertyDeal);
    d.Key("gw");
    ASSERT_EQ(d.t.view->Phase(), kPhaseBidding);
    ASSERT_EQ(d.t.game.State().reservationState, kReservationExchange);
    // "j" presses Yes, which takes the cards up.
    d.Key("j");
    ASSERT_EQ(d.t.view->Phase(), kPhaseExchange);
    // The first non-trumps from the left, as the program test clicks them.
    const int n = d.t.game.Deal().povertyTrumps;
    // Stops as soon as the required number is chosen: with povertyTrumps 3, the third click ends
    // the loop even if more non-trumps lie further right. One click more or less would not be the
    // exact number the table asks for.
    for (int place = 0, chosen = 0; place < kHandPlaces && chosen < n; ++place) {
        const int card = d.t.Hand()[size_t(place)];
        if (!IsCard(card) || d.t.game.Player().IsTrump(card))
            continue;
        const Point p = d.t.PointInPlace(place);
        d.t.view->OnClick(p.v, p.h, false);
        ++chosen;
    }
    d.Key("w");
    ASSERT_EQ(d.t.view->Phase(), kPhasePlay);
    d.PlayToTheEnd();
    EXPECT_EQ(d.SeriesTotals(), deal_files::kPovertyTotals);
}

TEST(DealFiles, AComputerSeatsMarriageIsPlayedAndScored) {
    DealTable d(deal_files::kMarriageDeal);
    d.t.view->OnMiddleClick();  // Pass
    d.t.view->OnRightClick();   // Continue
    ASSERT_EQ(d.t.view->Phase(), kPhasePlay);
    EXPECT_EQ(d.t.game.Player().Block().gameKind & 0x23FFF, kMarriage);
    d.PlayToTheEnd();
    EXPECT_EQ(d.SeriesTotals(), deal_files::kMarriageTotals);
}

TEST(DealFiles, TheHumansThrowInEndsTheDealWithoutAGame) {
    DealTable d(deal_files::kThrowInDeal);
    d.t.view->OnRightClick();  // Reservation
    // "w" continues to the game box. "+" stops at the last entry, so surplus presses do no harm:
    // in a list of six, five reach the end and three change nothing. The throw-in must therefore
    // be the last entry for this hand.
    d.Key("w++++++++\n");
    EXPECT_EQ(d.t.view->Phase(), kPhaseGameOver);
    EXPECT_EQ(d.t.game.Deal().throwInSeat, 0);
    EXPECT_EQ(d.SeriesTotals(), deal_files::kThrowInTotals);
}

TEST(DealFiles, ANormalGameIsPlayedAndScored) {
    DealTable d(deal_files::kNormalDeal);
    d.Key("gw");
    ASSERT_EQ(d.t.view->Phase(), kPhasePlay);
    d.PlayToTheEnd();
    EXPECT_EQ(d.SeriesTotals(), deal_files::kNormalTotals);
}

// The reservation round as a player without reservations answers it.
void PassIntoPlay(TableFixture& t) {
    // Each step presses the first usable button in the listed order, then looks at the phase
    // again. The limit of 20 turns a table that stops advancing into a failed assertion instead of
    // an endless loop.
    for (int step = 0; step < 20 && t.view->Phase() != kPhasePlay && t.view->Phase() != kPhaseGameOver; ++step)
        for (int item : {kItemPass, kItemContinue, kItemNo, kItemContinueLater, kItemReady})
            if (t.port.ItemUsable(kTableWindow, item)) {
                t.view->OnCommand(item);
                break;
            }
    ASSERT_EQ(t.view->Phase(), kPhasePlay);
}

// Enter plays the card the suggestion framed, or puts the trick away.
void PlayAsSuggested(TableFixture& t) {
    if (!t.view->TrickAwaitsPutAway())
        t.view->ShowSuggestion();
    t.view->OnKey(13);
}

TEST(DealFiles, TheMenuGameSaysWhatTheTableAllowsAndPlaysAsTheSuggestionHasIt) {
    DealTable d(deal_files::kSowDeal, true);
    TableFixture& t = d.t;
    PassIntoPlay(t);
    for (int kind : {0, 1, 2})
        t.view->Announce(kind);
    t.view->ShowSuggestion();
    t.view->Announce(6);
    for (int step = 0; step < 200 && t.view->Phase() == kPhasePlay; ++step)
        PlayAsSuggested(t);
    ASSERT_EQ(t.view->Phase(), kPhaseGameOver);
    // Only the Re was refused: the human is of the Contra party.
    ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(t.alerts.sink.alerts[0].text, "Sorry.  You can't announce that!");
    const EngineBlock& b = t.game.Player().Block();
    // Seat and level are collected in the order spoken, so the comparison also checks the
    // sequence.
    std::vector<deal_files::SaidAnnouncement> said;
    for (int i = 0; i < b.announcementCount; ++i)
        said.push_back({b.announcements[i].seat, b.announcements[i].level});
    EXPECT_EQ(said, deal_files::kSowDealSaid);
    EXPECT_EQ(t.game.Deal().sowSeat, 0);
    EXPECT_EQ(d.SeriesTotals(), deal_files::kSowDealTotals);
}

TEST(DealFiles, TheHumansSilentSoloSavedAfterTheComputersWordsOpensAndPlaysToItsEnd) {
    DealTable d(deal_files::kSilentSoloDeal, true);
    TableFixture& t = d.t;
    const std::vector<int> hand = t.Hand();
    // Both club queens in one hand, with no marriage declared, make the human play alone; the rest
    // of the test depends on this.
    ASSERT_EQ(std::count(hand.begin(), hand.end(), kClubQueen), 2);
    PassIntoPlay(t);
    // During play the block still calls the game normal; the solo shows up only in the score entry
    // checked at the end.
    ASSERT_EQ(t.game.Player().Block().gameKind, kNormalGame);
    // Stops with a complete trick still on the table, which is the state to be saved.
    for (int step = 0; step < 20 && !t.view->TrickAwaitsPutAway(); ++step)
        PlayAsSuggested(t);
    ASSERT_TRUE(t.view->TrickAwaitsPutAway());
    const EngineBlock& b = t.game.Player().Block();
    ASSERT_EQ(b.announcementCount, 2);
    for (int i = 0; i < b.announcementCount; ++i) {
        EXPECT_NE(b.announcements[i].seat, 0) << "the human says nothing";
    }
    const std::string saved = ::testing::TempDir() + "silent-solo-" + std::to_string(std::random_device{}()) + ".dat";
    ASSERT_TRUE(t.table.document.SaveGameFile(saved, t.view->Phase()).ok);

    // A second table shares no game state with the first, so what it shows after loading comes
    // from the file.
    TableFixture u;
    u.OpenTable();
    const GameFileFault fault = u.table.document.LoadGameFile(saved, true);
    // Removed before the fault is asserted, because a failing ASSERT would return and leave the
    // file.
    std::remove(saved.c_str());
    ASSERT_EQ(fault, GameFileFault::None);
    u.view->TakeLoadedGame(u.table.document.Header().savedPhase);
    ASSERT_TRUE(u.view->TrickAwaitsPutAway());
    for (int step = 0; step < 200 && u.view->Phase() == kPhasePlay; ++step)
        PlayAsSuggested(u);
    ASSERT_EQ(u.view->Phase(), kPhaseGameOver);
    // The streamed text is evaluated only on failure, when there is at least one alert to index.
    EXPECT_TRUE(u.alerts.sink.alerts.empty()) << u.alerts.sink.alerts[0].text;
    const GameResult& result = *LastScoreEntry(u.game.ScoreList());
    EXPECT_EQ(KindOf(result.gameKind), kSuitSolo);
    for (int seat = 1; seat < 4; ++seat) {
        // The lone player wins or loses against three: if each opponent has -4, seat 0 must have
        // 12.
        EXPECT_EQ(result.values[0], -3 * result.values[seat]) << "seat " << seat;
    }
    // Read from u, since d.SeriesTotals() would report the first table, which stopped at the save.
    const ScoreListHead& head = ScoreHead(u.game.ScoreList());
    Totals totals;
    totals.games = head.count;
    std::copy(std::begin(head.totals), std::end(head.totals), totals.seats.begin());
    EXPECT_EQ(totals, deal_files::kSilentSoloTotals);
}

}  // namespace

#endif
