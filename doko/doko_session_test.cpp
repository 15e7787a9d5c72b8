// The Doppelkopf session around the play: the deck and the deal, the series
// limits, the human's card, the suggestion, and whole computer games.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "doko/computer_game.h"
#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "doko/testing/session_table.h"
#include "toolbox/random.h"
#include "toolbox/testing/fake_clock.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

std::map<int, int> CardCounts(const uint8_t* places, int n) {
    std::map<int, int> counts;
    for (int i = 0; i < n; ++i)
        if (places[i] != 0)
            ++counts[places[i]];
    return counts;
}

// ---- The deck and the deal ----

TEST(Deal, FortyEightCardsTwoOfEachKindTwelveToAHand) {
    SessionTable t;
    SeedRandom(7);
    t.game.NewGame(false);
    const DealState& d = t.game.Deal();
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(std::count_if(d.hands + seat * 12, d.hands + seat * 12 + 12, [](uint8_t c) { return c != 0; }),
                  12);
    const auto counts = CardCounts(d.hands, 48);
    EXPECT_EQ(counts.size(), 24u);
    for (auto [card, n] : counts) {
        EXPECT_EQ(n, 2) << CardName(card);
        EXPECT_NE(RankCodeOf(card), kRankSeven);
        EXPECT_NE(RankCodeOf(card), kRankEight);
    }
}

TEST(Deal, WithoutNinesEachHandKeepsItsEmptyPlacesFiveAndEleven) {
    SessionTable t;
    t.rules.withoutNines = 1;
    SeedRandom(11);
    for (int game = 0; game < 5; ++game) {
        t.game.NewGame(false);
        const DealState& d = t.game.Deal();
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(d.dealt[seat * 12 + 5], 0);
            EXPECT_EQ(d.dealt[seat * 12 + 11], 0);
        }
        const auto counts = CardCounts(d.dealt, 48);
        EXPECT_EQ(counts.size(), 20u);
        for (auto [card, n] : counts)
            EXPECT_NE(RankCodeOf(card), kRankNine);
        int held[4];
        t.game.GetCardsInHands(held);
        EXPECT_EQ(held[0], 10);
    }
}

TEST(Deal, AReplayDealsTheSameCardsWithTheSameDealer) {
    SessionTable t;
    SeedRandom(3);
    t.game.NewGame(false);
    const DealState first = t.game.Deal();
    t.game.NewGame(true);
    const DealState& again = t.game.Deal();
    EXPECT_TRUE(std::equal(std::begin(first.hands), std::end(first.hands), std::begin(again.hands)));
    EXPECT_EQ(again.dealer, first.dealer);
    EXPECT_EQ(again.gamesPlayed, first.gamesPlayed);

    // The same state of the generator deals the same cards.
    SessionTable u;
    SeedRandom(3);
    u.game.NewGame(false);
    EXPECT_TRUE(std::equal(std::begin(first.dealt), std::end(first.dealt), std::begin(u.game.Deal().dealt)));
}

TEST(Deal, ANewSeriesShowsBacksAndAValidDealer) {
    SessionTable t;
    t.game.NewGame(false);
    t.game.ResetSession();
    const DealState& d = t.game.Deal();
    EXPECT_TRUE(std::all_of(std::begin(d.hands), std::end(d.hands), [](uint8_t c) { return c == 33; }));
    EXPECT_GE(d.dealer, 0);
    EXPECT_LE(d.dealer, 3);
    t.game.Deal().dealer = 3;
    t.game.AdvanceDealer();
    EXPECT_EQ(t.game.Deal().dealer, 0);
}

TEST(Deal, WithoutNinesTheGameIsOverAfterTenTricks) {
    SessionTable t;
    t.rules.withoutNines = 1;
    t.block().trickNumber = 11;
    EXPECT_TRUE(t.game.IsGameOver());
    t.block().trickNumber = 10;
    EXPECT_FALSE(t.game.IsGameOver());
    t.rules.withoutNines = 0;
    t.block().trickNumber = 12;
    EXPECT_FALSE(t.game.IsGameOver());
    t.block().trickNumber = 13;
    EXPECT_TRUE(t.game.IsGameOver());
}

// ---- Rules chosen during a deal ----

// A deal is played by the rules it was dealt with: a change of them waits
// for the next fresh deal (a replay keeps them), while every other choice
// holds at once. What the player chose is what he is shown and what is kept.
TEST(ChosenRules, TheDealsRulesWaitForTheNextDealTheOthersHoldAtOnce) {
    struct Field {
        const char* what;
        int16_t DokoSettings::*word;
        bool waitsForTheNextDeal;
    };
    const Field fields[] = {
        {"without nines", &DokoSettings::withoutNines, true},
        {"second heart ten", &DokoSettings::secondHeartTenHigh, true},
        {"sow", &DokoSettings::sowAllowed, true},
        {"super sow", &DokoSettings::superSowAllowed, true},
        {"fox caught", &DokoSettings::scoresFoxCaught, true},
        {"club jack last trick", &DokoSettings::scoresClubJackLastTrick, true},
        {"card exchange", &DokoSettings::cardExchange, true},
        {"throw-in", &DokoSettings::throwInRule, true},
        {"required solos", &DokoSettings::requiredSolo, true},
        {"misplay rule", &DokoSettings::misplayLoses, true},
        {"bock games", &DokoSettings::bockGames, true},
        {"soloist leads", &DokoSettings::soloistLeads, true},
        {"rule notes", &DokoSettings::beginnerNotes, false},
        {"announcements by key", &DokoSettings::withAnnouncements, false},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.what);
        SessionTable t;
        SeedRandom(4);
        t.game.NewGame(false);
        const int16_t dealt = t.rules.*f.word;
        DokoSettings chosen = t.game.ChosenRules();
        chosen.*f.word = int16_t(dealt == 0 ? 1 : 0);
        t.game.ChooseRules(chosen, true);
        EXPECT_EQ(t.game.ChosenRules().*f.word, chosen.*f.word) << "shown and kept as chosen";
        EXPECT_EQ(t.rules.*f.word, f.waitsForTheNextDeal ? dealt : chosen.*f.word) << "during the deal";
        t.game.NewGame(true);
        EXPECT_EQ(t.rules.*f.word, f.waitsForTheNextDeal ? dealt : chosen.*f.word) << "in its replay";
        t.game.NewGame(false);
        EXPECT_EQ(t.rules.*f.word, chosen.*f.word) << "at the next deal";
    }
    // The allowed games and the series limits: the first waits, the second holds.
    SessionTable t;
    t.game.NewGame(false);
    DokoSettings chosen = t.game.ChosenRules();
    chosen.allowedSolos = kNormalGame;
    chosen.seriesGames = 7;
    t.game.ChooseRules(chosen, true);
    EXPECT_NE(t.rules.allowedSolos, kNormalGame);
    EXPECT_EQ(t.rules.seriesGames, 7);
    // Once the table holds no deal, what waited holds; a choice made then holds at once.
    t.game.TakeUpChosenRules();
    EXPECT_EQ(t.rules.allowedSolos, kNormalGame);
    chosen.withoutNines = 1;
    t.game.ChooseRules(chosen, false);
    EXPECT_EQ(t.rules.withoutNines, 1);
}

// ---- Names and the stopwatch ----

TEST(SessionBase, PlayerNamesAreBounded) {
    ScopedRecordingAlerts alerts;
    SessionTable t;
    char buffer[256] = "unchanged";
    t.game.GetPlayerName(buffer, 5);
    EXPECT_STREQ(buffer, t.preferences.PlayerName(5));
    std::strcpy(buffer, "unchanged");
    t.game.GetPlayerName(buffer, 6);
    EXPECT_STREQ(buffer, "unchanged");
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].text, "Programming error: Play 1");
    const std::string longName(255, 'x');
    t.game.SetPlayerName(longName.c_str(), 2);
    t.game.GetPlayerName(buffer, 2);
    EXPECT_EQ(std::string(buffer), longName);
}

TEST(SessionBase, TheStopwatchCountsWholeSecondsOfAMonotonicClock) {
    FakeClock clock;
    ScopedClock scope(clock);
    SessionTable t;
    clock.now = 10'000;
    t.game.ResetStopwatch();
    int32_t seconds = 0;
    clock.now = 10'900;
    t.game.AddElapsedSeconds(seconds);
    EXPECT_EQ(seconds, 0);
    clock.now = 12'100;
    t.game.AddElapsedSeconds(seconds);
    EXPECT_EQ(seconds, 2);
    t.game.AddElapsedSeconds(seconds);  // the same second again
    EXPECT_EQ(seconds, 2);
    // Past the 32-bit millisecond counter the count goes on.
    clock.now = (uint64_t(1) << 32) + 12'100;
    t.game.AddElapsedSeconds(seconds);
    EXPECT_EQ(seconds, 2 + int32_t((uint64_t(1) << 32) / 1000));
}

TEST(SessionBase, OpenEndedOnlyWithoutAnEndAndOutsideLeagues) {
    struct Case {
        int32_t rule;
        int16_t kind;
        bool open;
    };
    const Case cases[] = {{1, 1, true}, {1, 2, false}, {1, 8, false}, {1, 4, true}, {8, 1, false}, {4, 1, false}};
    for (const Case& c : cases) {
        SessionTable t;
        t.rules.seriesEndRule = c.rule;
        t.preferences.data.sessionKind = c.kind;
        EXPECT_EQ(t.game.IsOpenEndedSession(), c.open) << c.rule << " " << c.kind;
    }
}

// ---- Series limits ----

TEST(SeriesLimits, ThePointTargetCountsAnEqualTotalAndOnlyUnderItsRule) {
    SessionTable t;
    t.rules.seriesPoints = 50;
    ScoreHead(t.game.ScoreList()).totals[2] = 50;
    t.rules.seriesEndRule = 4;
    EXPECT_TRUE(t.game.IsScoreLimitReached());
    ScoreHead(t.game.ScoreList()).totals[2] = 49;
    EXPECT_FALSE(t.game.IsScoreLimitReached());
    ScoreHead(t.game.ScoreList()).totals[2] = 80;
    t.rules.seriesEndRule = 8;
    EXPECT_FALSE(t.game.IsScoreLimitReached());
}

TEST(SeriesLimits, TheTimeLimitIsReachedAfterItsFullMinutes) {
    FakeClock clock;
    ScopedClock scope(clock);
    SessionTable t;
    t.rules.timeLimitMinutes = 30;
    bool lastGames = true;
    t.rules.timeLimitMode = 1;
    t.game.ResetStopwatch();
    clock.now = 40 * 60'000;
    EXPECT_FALSE(t.game.IsTimeLimitReached(lastGames));
    EXPECT_EQ(int32_t(t.game.Deal().secondsPlayed), 0);  // switched off: not even read
    t.rules.timeLimitMode = 2;
    t.game.ResetStopwatch();
    clock.now += 30 * 60'000 + 59'000;
    EXPECT_FALSE(t.game.IsTimeLimitReached(lastGames));
    clock.now += 1'000;
    EXPECT_TRUE(t.game.IsTimeLimitReached(lastGames));
    EXPECT_FALSE(lastGames);
}

TEST(SeriesLimits, AtTheTimeLimitTheSeriesShrinksToTheOwedRequiredSolos) {
    FakeClock clock;
    ScopedClock scope(clock);
    SessionTable t;
    t.rules.timeLimitMode = 2;
    t.rules.timeLimitMinutes = 10;
    t.rules.requiredSolo = 1;
    t.rules.requiredSoloCount = 1;
    t.rules.seriesEndRule = 8;
    t.rules.seriesGames = 24;
    t.game.Deal().gamesPlayed = 6;
    t.player().Block().gamesPlayed = 6;
    t.game.Deal().solosPlayed[1] = 1;  // three solos are owed
    t.game.ResetStopwatch();
    clock.now = 11 * 60'000;
    bool lastGames = false;
    EXPECT_TRUE(t.game.IsTimeLimitReached(lastGames));
    EXPECT_TRUE(lastGames);
    EXPECT_EQ(t.game.Deal().gamesPlayed, 21);
    EXPECT_EQ(t.player().Block().gamesPlayed, 21);
    EXPECT_EQ(t.game.Deal().forcedGame, 1);

    // Outside a series of a number of games the time limit simply ends it.
    t.rules.seriesEndRule = 1;
    t.game.Deal().gamesPlayed = 6;
    EXPECT_TRUE(t.game.IsTimeLimitReached(lastGames));
    EXPECT_FALSE(lastGames);
    EXPECT_EQ(t.game.Deal().gamesPlayed, 6);
}

TEST(SeriesLimits, RequiredSolosAreForcedWhenJustAsManyGamesAreLeft) {
    SessionTable t;
    t.rules.requiredSolo = 1;
    t.rules.requiredSoloCount = 1;
    t.rules.seriesEndRule = 8;
    t.rules.seriesGames = 24;
    t.game.Deal().dealer = 1;
    int seat = 0;
    t.player().Block().gamesPlayed = 20;
    EXPECT_FALSE(t.game.CheckRequiredSolo(seat));
    t.player().Block().gamesPlayed = 21;
    EXPECT_TRUE(t.game.CheckRequiredSolo(seat));
    EXPECT_EQ(seat, 2);  // the seat after the dealer
    EXPECT_EQ(t.game.Deal().forcedGame, 1);
    EXPECT_EQ(t.block().reservationCodes[2], 2);
    EXPECT_NE(t.player().Seat(2).gameWish.kind & kRequiredSoloFlag, 0);
}

// ---- The human's card ----

TEST(HumanCard, ARefusedCardChangesNothingButTheTrickCard) {
    SessionTable t;
    t.DealHands(kMarriageDeal, 2);  // seat 3 leads
    t.StartPlay();
    ASSERT_EQ(t.game.PlayHumanCard(ParseCard("HA"), 3, false), 1);  // hearts led
    const std::vector<uint8_t> before = SessionSnapshot(t.game);
    EXPECT_EQ(t.game.PlayHumanCard(ParseCard("SA"), 0, false), 0);  // does not follow hearts
    EXPECT_EQ(t.game.PlayHumanCard(ParseCard("CQ"), 0, false), 0);  // not held
    EXPECT_EQ(SessionSnapshot(t.game), before);
    EXPECT_EQ(t.game.PlayHumanCard(ParseCard("H9"), 0, false), 1);
    EXPECT_EQ(t.game.GetCardPlayedBy(0), ParseCard("H9"));
    // A seat lays one card in a trick: a second, one the rule would let it
    // play, is refused and its first card stays.
    const SeatRecord& seat = t.player().Seat(0);
    const uint8_t* second = std::find_if(std::begin(seat.hand), std::end(seat.hand),
                                         [&](uint8_t card) { return card != 0 && t.player().CanPlayCard(0, card); });
    ASSERT_NE(second, std::end(seat.hand));
    const std::vector<uint8_t> played = SessionSnapshot(t.game);
    EXPECT_EQ(t.game.PlayHumanCard(*second, 0, false), 0);
    EXPECT_EQ(SessionSnapshot(t.game), played);
}

TEST(HumanCard, TheSecondCopyClearsTheSecondPlace) {
    SessionTable t;
    t.DealHands(kMarriageDeal, 3);  // seat 0 leads
    t.StartPlay();
    uint8_t* hand = t.game.Deal().hands;
    const int ten = ParseCard("HT");
    const auto first = std::find(hand, hand + 12, uint8_t(ten)) - hand;
    const auto second = std::find(hand + first + 1, hand + 12, uint8_t(ten)) - hand;
    ASSERT_LT(second, 12);
    EXPECT_EQ(t.game.PlayHumanCard(ten, 0, true), 1);
    EXPECT_EQ(hand[first], ten);
    EXPECT_EQ(hand[second], 0);
}

// ---- The human's announcements ----

TEST(HumanAnnouncements, AreRecordedWhenAllowedAndTheSowOnlyWithBothDiamondAces) {
    SessionTable t;
    t.rules.sowAllowed = 1;
    t.DealHands(kMarriageDeal, 3);  // seat 0 leads; it holds no club queen: Kontra
    t.StartPlay();
    EXPECT_FALSE(t.game.AnnounceForHuman(kRe));
    EXPECT_TRUE(t.game.AnnounceForHuman(kContra));
    EXPECT_EQ(t.player().LastAnnouncementLevelOf(0), kContra);
    // One diamond ace only: no sow, and the trump order stays.
    const std::vector<uint8_t> before = SessionSnapshot(t.game);
    EXPECT_FALSE(t.game.AnnounceForHuman(kAnnounceSow));
    EXPECT_EQ(SessionSnapshot(t.game), before);
    EXPECT_EQ(t.game.Deal().sowSeat, kNoSeat);
}

TEST(HumanAnnouncements, TheSowWithBothDiamondAcesReordersTheTrumps) {
    SessionTable t;
    t.rules.sowAllowed = 1;
    t.DealHands({"DA DA HA H9 SA ST CA CK C9 HT HT DJ", "D9 DK HK HK SA ST SK SK S9 CA CT CT",
                 "DK DT DT D9 CJ SJ HJ DJ DQ HQ CQ CQ", "S9 HA H9 CK C9 SQ SQ HQ DQ CJ SJ HJ"},
                3);
    t.StartPlay();
    EXPECT_TRUE(t.game.AnnounceForHuman(kAnnounceSow));
    EXPECT_EQ(t.game.Deal().sowSeat, 0);
    EXPECT_EQ(t.player().SauSeat(), 0);
    // The sow stands above the heart tens, at the top of the sorted hand.
    const uint8_t* hand = t.game.Deal().hands;
    const uint8_t* last = std::find(std::make_reverse_iterator(hand + 12), std::make_reverse_iterator(hand),
                                    uint8_t(kDiamondAce))
                              .base() - 1;
    EXPECT_GT(last - hand, std::find(hand, hand + 12, uint8_t(kHeartTen)) - hand);
}

TEST(HumanAnnouncements, TwoInOneTrickAreAlikeWhenTheyComeFromOneParty) {
    SessionTable t;
    t.DealHands(kMarriageDeal, 3);
    t.StartPlay();
    t.player().Seat(0).party = 0;
    t.player().Seat(1).party = 0;
    t.player().Seat(2).party = 1;
    t.Announce(0, kContra);
    EXPECT_FALSE(t.game.LastTwoTricksAlike());
    t.Announce(1, kNo90);
    EXPECT_TRUE(t.game.LastTwoTricksAlike());
    t.Announce(2, kRe);
    EXPECT_FALSE(t.game.LastTwoTricksAlike());
    EXPECT_TRUE(t.game.WasCardPlayedInTrick(2));
    EXPECT_FALSE(t.game.WasCardPlayedInTrick(3));
}

// ---- The suggestion ----

TEST(Suggestion, LeavesEverythingAsItWasAndProposesTheComputersCard) {
    SessionTable t;
    t.rules.sowAllowed = 1;
    t.DealHands(kMarriageDeal, 3);
    t.StartPlay();
    const std::vector<uint8_t> before = SessionSnapshot(t.game);
    int kind = 0, reason = 0;
    bool announced = false, heldBack = false;
    const int hint = t.game.ComputeHint(kind, announced, heldBack, reason, false);
    EXPECT_NE(hint, 0);
    EXPECT_EQ(SessionSnapshot(t.game), before);
    EXPECT_FALSE(t.game.IsComputerSeat(0));

    // The computer, playing the seat, plays the same card.
    t.game.SetComputerSeats(true, true, true, true);
    t.game.ComputerSeatTurn(0, announced, heldBack);
    EXPECT_EQ(t.game.GetCardPlayedBy(0), hint);
}

TEST(Suggestion, InAReplayedDealShiftGivesTheHumansEarlierCard) {
    SessionTable t;
    t.DealHands(kMarriageDeal, 3);
    t.StartPlay();
    t.player().Live().previousTricks[0].cards[0] = int16_t(ParseCard("CA"));
    int kind = 0, reason = 0;
    bool announced = false, heldBack = false;
    EXPECT_EQ(t.game.ComputeHint(kind, announced, heldBack, reason, true), ParseCard("CA"));
}

// Plays the next n cards, each seat the first card it may play, so that the
// cards left do not depend on how the computer chooses.
void PlayFirstLegalCards(SessionTable& t, int n) {
    for (int i = 0; i < n; ++i) {
        EngineBlock& b = t.block();
        if (t.game.Deal().continuePending != 0) {
            t.game.GameEnded(true);
            t.game.Deal().continuePending = 0;
        }
        int k = 0;
        while (k < 4 && b.trickCards[(b.trickLeader + k) % 4] != 0)
            ++k;
        const int seat = (b.trickLeader + k) % 4;
        const uint8_t* hand = t.player().Seat(seat).hand;
        const uint8_t* card =
            std::find_if(hand, hand + kHandPlaces, [&](uint8_t c) { return t.player().CanPlayCard(seat, c); });
        ASSERT_NE(card, hand + kHandPlaces) << "seat " << seat;
        ASSERT_EQ(t.game.PlayHumanCard(*card, seat, false), 1) << "seat " << seat;
        if (k == 3) {
            bool changed = false;
            t.game.FinishTrick(changed);
        }
    }
}

// The human's tricks are set against what the computer would have taken in
// his place: the next trick is played once by the computer for all four seats,
// only the simulated counters book it, and everything else is put back. In the
// last trick every card is forced: seat 2 leads the club queen; seats 0 and 1
// hold a club ace each and seat 3 the spade queen.
TEST(IndividualStatistics, TheTrialTrickCountsOnlyTheSimulatedCounters) {
    struct Case {
        const char* why;
        bool queenToSeat0;
        int32_t tricks, points;
    };
    const Case cases[] = {
        {"seat 2's club queen takes it", false, 0, 0},
        // With seat 0's ace and seat 2's queen swapped, seat 2 leads the club
        // ace and seat 0 trumps it with the club queen: CA SQ CQ CA, 28.
        {"seat 0's club queen takes it", true, 1, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SeedRandom(1);
        SessionTable t;
        t.game.SetComputerSeats(true, true, true, true);
        t.DealHands(kMarriageDeal, 3);
        t.StartPlay();
        PlayFirstLegalCards(t, 44);
        ASSERT_EQ(t.block().trickLeader, 2);
        const std::array<const char*, 4> last = {"CA", "CA", "CQ", "SQ"};
        for (int seat = 0; seat < 4; ++seat)
            ASSERT_EQ(CardNames(std::span<const uint8_t>(t.player().Seat(seat).hand, 12)), last[size_t(seat)]);
        if (c.queenToSeat0) {
            for (int seat : {0, 2}) {
                SeatRecord& record = t.player().Seat(seat);
                record.hand[0] = uint8_t(ParseCard(seat == 0 ? "CQ" : "CA"));
                t.player().CountRankMasks(record);
                t.player().EvaluateHandRecord(record, kHandPlaces, kDiamonds, kNormalGame);
                uint8_t* hand = t.game.Deal().hands + seat * kHandPlaces;
                *std::find_if(hand, hand + kHandPlaces, [](uint8_t card) { return card != 0; }) = record.hand[0];
            }
        }
        const std::vector<uint8_t> before = SessionSnapshot(t.game);
        DokoSettings expected = t.rules;
        expected.simulatedTricksOtherwise += c.tricks;
        expected.simulatedPointsOtherwise += c.points;
        t.game.UpdateIndividualStatistics();
        EXPECT_EQ(SessionSnapshot(t.game), before);
        EXPECT_EQ(t.rules.simulatedTricksOtherwise, expected.simulatedTricksOtherwise);
        EXPECT_EQ(t.rules.simulatedPointsOtherwise, expected.simulatedPointsOtherwise);
        EXPECT_EQ(std::memcmp(&expected, &t.rules, sizeof expected), 0);  // nothing else is counted
    }
}


// ---- The turn loop and the seats ----

TEST(TurnLoop, StopsForTheHumanAndWhenEverySeatUpToTheLastHasPlayed) {
    SessionTable t;
    t.DealHands(kMarriageDeal, 3);  // seat 0 leads
    t.StartPlay();
    bool announced = false, heldBack = false;
    EXPECT_TRUE(t.game.RunComputerTurns(announced, heldBack));
    EXPECT_EQ(t.game.GetCardPlayedBy(1), 0);

    // Seat 2 leads; seats 2 and 3 have played: nobody up to seat 3 is left.
    SessionTable u;
    u.DealHands(kMarriageDeal, 1);
    u.StartPlay();
    ASSERT_EQ(u.game.PlayHumanCard(ParseCard("DK"), 2, false), 1);
    ASSERT_EQ(u.game.PlayHumanCard(ParseCard("DQ"), 3, false), 1);
    u.game.Deal().continuePending = 0;
    const std::vector<uint8_t> before = SessionSnapshot(u.game);
    EXPECT_TRUE(u.game.RunComputerTurns(announced, heldBack));
    EXPECT_EQ(SessionSnapshot(u.game), before);
}

// Asked for a card after the last trick, no seat has one: the loops report
// it and answer that no computer seat can move, instead of answering "a seat
// moved" to a table that asks again until the answer changes.
TEST(TurnLoop, ASeatWithoutACardIsReportedAndStopsTheLoops) {
    SessionTable t;
    t.game.SetComputerSeats(true, true, true, true);
    t.DealHands(kMarriageDeal, 3);
    t.StartPlay();
    t.PlayCards(48);
    ASSERT_NE(t.block().trickLeader, 0);  // the last trick's winner, a computer seat, is next
    ScopedRecordingAlerts alerts;
    bool announced = false, heldBack = false;
    EXPECT_TRUE(t.game.RunComputerTurns(announced, heldBack));
    EXPECT_TRUE(t.game.NextComputerSeat(announced, heldBack));
    EXPECT_EQ(t.game.ComputerSeatTurn(2, announced, heldBack), SeatTurn::NotPlayed);
    ASSERT_EQ(alerts.sink.alerts.size(), 3u);
    EXPECT_EQ(alerts.sink.alerts[0].text, "Programming error: Computer card");
    EXPECT_TRUE(t.player().StateIsOk());
}

TEST(Seats, WithFourComputerSeatsTheRulesDoNotSetTheStyles) {
    SessionTable t;
    t.game.SetComputerSeats(true, true, true, true);
    t.game.SetSeatStyle(22, 1);
    t.rules.seatStyle[1] = 3;
    t.game.SyncAiSettings();
    EXPECT_EQ(t.player().Seat(1).styleCode, 22);
    t.game.SetComputerSeats(false, true, true, true);
    t.game.SyncAiSettings();
    EXPECT_EQ(t.player().Seat(1).styleCode, 3);
}

TEST(Seats, TheLastGamesValueSkipsZeroesAndItsWinnersTellWhetherTheHumanWon) {
    SessionTable t;
    EXPECT_EQ(t.game.LastGameValue(), 0);
    EXPECT_FALSE(t.game.LastGameWon());
    Handle list = t.game.ScoreList();
    list = SetHandleSize(list, int32_t(ScoreListSize(1)));
    ASSERT_NE(list, nullptr);
    t.game.SetScoreList(list);
    ScoreHead(list).count = 1;
    GameResult& e = ScoreEntry(list, 0);
    const int16_t values[4] = {0, 0, -3, 3};
    std::copy(std::begin(values), std::end(values), e.values);
    e.winners[0] = 3;
    e.winners[1] = 1;
    e.winners[2] = -1;
    EXPECT_EQ(t.game.LastGameValue(), -3);
    EXPECT_FALSE(t.game.LastGameWon());
    e.winners[2] = 0;
    EXPECT_TRUE(t.game.LastGameWon());

    // A session that deals nothing leaves the caller's dealer alone.
    GameSession plain;
    int dealer = 7;
    plain.GetDealer(dealer);
    EXPECT_EQ(dealer, 7);
}

// ---- Statistics ----

TEST(Statistics, FinalPlacesAreCountedPerSessionKind) {
    SessionTable t;
    gPreferences = &t.preferences;
    gDokoSettings = &t.rules;
    const int ranking[4] = {2, 0, 3, 1};
    RecordSeatStatistic(ranking, 0, kSessionSingleTable, true);
    RecordSeatStatistic(ranking, 0, kSessionChampionship, true);
    RecordSeatStatistic(ranking, 3, kSessionLeague, true);
    const int absent[4] = {1, 2, 3, 3};
    RecordSeatStatistic(absent, 0, kSessionSingleTable, true);
    EXPECT_EQ(t.rules.finalsSingleTable, 2);
    EXPECT_EQ(t.rules.placesSingleTable[1], 1);
    EXPECT_EQ(t.rules.finalsChampionship, 1);
    EXPECT_EQ(t.rules.placesChampionship[1], 1);
    EXPECT_EQ(t.rules.finalsOtherKinds, 1);
    EXPECT_EQ(t.rules.placesOtherKinds[2], 1);

    // Three seats: the pair (2, 1) puts the first seat first and the second second.
    const int pair[2] = {2, 1};
    CountRankingStatistic(pair, 0, kSessionSingleTable);
    CountRankingStatistic(pair, 1, kSessionSingleTable);
    CountPlacingStatistic(0, 1, kNoSeat, kSessionSingleTable);
    EXPECT_EQ(t.preferences.data.gamesSingleTable, 3);
    EXPECT_EQ(t.preferences.data.placesSingleTable[0], 1);
    EXPECT_EQ(t.preferences.data.placesSingleTable[1], 1);

    // Nothing is counted while the individual statistics are off.
    t.preferences.data.individualStatistics = 0;
    RecordSeatStatistic(ranking, 0, kSessionSingleTable, true);
    EXPECT_EQ(t.rules.finalsSingleTable, 2);
    gPreferences = nullptr;
    gDokoSettings = nullptr;
}

// The counters come from the profile; at the limit of their field they stay.
TEST(Statistics, CountersStopAtTheLimitOfTheirField) {
    SessionTable t;
    gPreferences = &t.preferences;
    gDokoSettings = &t.rules;
    const int32_t full = INT32_MAX;
    auto* bytes = reinterpret_cast<uint8_t*>(&t.rules);
    for (size_t at = offsetof(DokoSettings, gamesPlayed); at < offsetof(DokoSettings, soloistLeads); at += 4)
        std::memcpy(bytes + at, &full, 4);
    t.game.SetComputerSeats(true, true, true, true);
    SeedRandom(4);
    ComputerGameChecks checks;
    for (int game = 0; game < 4; ++game)
        PlayComputerGame(t.game, nullptr, checks);
    const int ranking[4] = {0, 1, 2, 3};
    RecordSeatStatistic(ranking, 0, kSessionSingleTable, true);
    EXPECT_EQ(t.rules.gamesPlayed, INT32_MAX);
    EXPECT_EQ(t.rules.pointsOtherwise, INT32_MAX);
    EXPECT_EQ(t.rules.placesSingleTable[0], INT32_MAX);
}

// "of self Contra Team" and "of self Re Team" count the human's won games by
// the party he won them in; a lost game counts in neither.
TEST(Statistics, TheTeamCountersCountTheHumansWinsByHisParty) {
    SessionTable t;
    gPreferences = &t.preferences;
    gDokoSettings = &t.rules;
    t.preferences.data.individualStatistics = 1;
    t.game.SetComputerSeats(true, true, true, true);
    SeedRandom(4);
    ComputerGameChecks checks;
    int contraWins = 0, reWins = 0, losses = 0;
    for (int game = 0; game < 30; ++game) {
        const int32_t contraBefore = t.rules.wonInContra;
        const int32_t reBefore = t.rules.wonInRe;
        PlayComputerGame(t.game, nullptr, checks);
        const GameOutcome& outcome = t.game.Outcome();
        const bool won = std::find(std::begin(outcome.winners), std::end(outcome.winners), 0) != std::end(outcome.winners);
        const bool re = t.player().Seat(0).party != 0;
        EXPECT_EQ(t.rules.wonInContra - contraBefore, won && !re ? 1 : 0) << "game " << game;
        EXPECT_EQ(t.rules.wonInRe - reBefore, won && re ? 1 : 0) << "game " << game;
        (won ? (re ? reWins : contraWins) : losses) += 1;
    }
    EXPECT_EQ(t.rules.wonInContra + t.rules.wonInRe, t.rules.gamesWon);
    // The seed brings wins in both parties and losses.
    EXPECT_GT(contraWins, 0);
    EXPECT_GT(reWins, 0);
    EXPECT_GT(losses, 0);
    gPreferences = nullptr;
    gDokoSettings = nullptr;
}

TEST(Statistics, ClearingTouchesOnlyTheCounters) {
    SessionTable t;
    DokoSettings filled;
    std::memset(&filled, 0x5A, sizeof filled);
    t.rules = filled;
    t.game.ClearStatistics();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&t.rules);
    for (size_t i = 0; i < sizeof t.rules; ++i) {
        const bool counter = (i >= 104 && i < 408) || (i >= 608 && i < 612);
        EXPECT_EQ(bytes[i], counter ? 0 : 0x5A) << "offset " << i;
    }
}

// ---- Whole games ----

// What the games of a series came to.
struct PathCounter final : GameObserver {
    void OnGameFixed(DokoSession& session) override {
        const GameKind kind = session.Player().Block().gameKind;
        exchanges += (kind & kCardExchangeFlag) != 0 && KindOf(kind) == kNormalGame;
        marriages += KindOf(kind) == kMarriage;
        solos += KindOf(kind) > kNormalGame && KindOf(kind) < kMarriage;
    }
    void OnAnnouncement(DokoSession&, int, int, int) override { ++announcements; }
    int exchanges = 0, marriages = 0, solos = 0, announcements = 0;
};

// Every card and announcement of a series, in order.
struct PlayRecorder final : GameObserver {
    void OnCard(DokoSession&, int trick, int seat, int card, int reason) override {
        events.push_back({trick, seat, card, reason});
    }
    void OnAnnouncement(DokoSession&, int trick, int seat, int level) override {
        events.push_back({trick, seat, -1, level});
    }
    std::vector<std::array<int, 4>> events;
};

// The human's individual statistics play the next trick once more after
// every trick and put everything back: the seats then decide, announce and
// learn as if it had never been played.
TEST(IndividualStatistics, TheTrialTrickChangesNothingTheSeatsDo) {
    ScopedRecordingAlerts alerts;
    auto play = [](bool statistics, int& simulatedTricks) {
        SessionTable t;
        t.preferences.data.individualStatistics = statistics ? 1 : 0;
        SeedRandom(5);
        t.game.ResetSession();
        t.game.SetComputerSeats(true, true, true, true);
        const int styles[4] = {12, 22, 27, 14};  // the conventions' signals and timing
        for (int seat = 0; seat < 4; ++seat)
            t.game.SetSeatStyle(styles[seat], seat);
        ComputerGameChecks checks;
        PlayRecorder recorder;
        for (int game = 0; game < 12; ++game)
            PlayComputerGame(t.game, &recorder, checks);
        EXPECT_EQ(checks.Faults(), 0);
        simulatedTricks = t.rules.simulatedTricksAsDeclarer + t.rules.simulatedTricksOtherwise;
        return recorder.events;
    };
    int simulated = 0, notSimulated = 0;
    const std::vector<std::array<int, 4>> withTrial = play(true, simulated);
    const std::vector<std::array<int, 4>> withoutTrial = play(false, notSimulated);
    EXPECT_GT(simulated, 0);
    EXPECT_EQ(notSimulated, 0);
    EXPECT_EQ(withTrial, withoutTrial);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

struct RulesVariant {
    const char* name;
    void (*set)(DokoSettings&);
};

const RulesVariant kVariants[] = {
    {"the defaults", [](DokoSettings&) {}},
    {"poverty and throw-in",
     [](DokoSettings& r) {
         r.cardExchange = 1;
         r.throwInRule = 1;
         r.throwInCombination = 0;
         r.throwInKings = 4;
         r.throwInNines = 4;
     }},
    {"poverty forgotten when refused",
     [](DokoSettings& r) {
         r.cardExchange = 1;
         r.noPickRule = 1;
         r.maxExchangeTrumps = 4;
     }},
    {"required solos, soloist leads and bock",
     [](DokoSettings& r) {
         r.requiredSolo = 1;
         r.seriesEndRule = 8;
         r.seriesGames = 16;
         r.soloistLeads = 1;
         r.bockGames = 1;
         r.scoringRuleBits = 2 | 4 | 16 | 32;
         r.scoresFourCounters = 0x21;
         r.scoresClubJackCaught = 1;
         r.scoresFoxLastTrick = 1;
     }},
    {"every solo, each seat owing one",
     [](DokoSettings& r) {
         r.allowedSolos = 0x3fff;
         r.requiredSolo = 1;
         r.seriesEndRule = 8;
         r.seriesGames = 16;
     }},
    {"without nines, the sows and the second heart ten",
     [](DokoSettings& r) {
         r.withoutNines = 1;
         r.sowAllowed = 1;
         r.superSowAllowed = 1;
         r.secondHeartTenHigh = 1;
         r.cardExchange = 1;
     }},
};

class ComputerGames : public ::testing::TestWithParam<RulesVariant> {};

TEST_P(ComputerGames, ASeriesPlaysSoundlyAndSavesAndLoadsAtEveryGameEnd) {
    ScopedRecordingAlerts alerts;
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    SessionTable t;
    GetParam().set(t.rules);
    t.game.SetComputerSeats(true, true, true, true);
    for (int seat = 0; seat < 4; ++seat)
        t.game.SetSeatStyle(t.rules.seatStyle[seat], seat);
    SeedRandom(17);
    ComputerGameChecks checks;
    PathCounter paths;
    std::map<ComputerGameEnd, int> ends;
    for (int game = 0; game < 40; ++game) {
        const ComputerGameEnd end = PlayComputerGame(t.game, &paths, checks);
        ++ends[end];
        if (end == ComputerGameEnd::Played) {
            ASSERT_TRUE(t.player().StateIsOk());
        }
        if (game % 8 == 7) {
            ASSERT_TRUE(t.document.SaveGameFile("series.dat", 4).ok);
            SessionTable copy;
            ASSERT_EQ(copy.document.LoadGameFile("series.dat"), GameFileFault::None);
            EXPECT_EQ(SessionSnapshot(copy.game), SessionSnapshot(t.game));
        }
    }
    EXPECT_EQ(checks.Faults(), 0);
    EXPECT_GT(checks.tricksJudged, 0);  // the referee saw the tricks
    EXPECT_EQ(ends[ComputerGameEnd::Failed], 0);
    EXPECT_EQ(ScoreHead(t.game.ScoreList()).count, 40);
    EXPECT_TRUE(ScoreListTotalsAgree(t.game.ScoreList()));
    EXPECT_GT(paths.marriages, 0);
    if (t.rules.cardExchange != 0) {
        EXPECT_GT(paths.exchanges + ends[ComputerGameEnd::ExchangeRefused], 0);
    }
    if (t.rules.throwInRule != 0) {
        EXPECT_GT(ends[ComputerGameEnd::ThrownIn], 0);
    }
    if (t.rules.requiredSolo != 0) {
        EXPECT_GT(paths.solos, 0);
    }
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

INSTANTIATE_TEST_SUITE_P(RulesVariants, ComputerGames, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<RulesVariant>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The baseline seats of the self-play tool: a random legal card each time,
// never an announcement or a reservation of their own; a deal played again
// with the players moved on is the same deal.
struct BaselineWatch final : GameObserver {
    explicit BaselineWatch(const BaselineSeats& seats) : baseline(seats) {}
    void OnDeal(DokoSession& session) override {
        hands.assign(std::begin(session.Deal().hands), std::end(session.Deal().hands));
    }
    void OnGameFixed(DokoSession& session) override {
        const EngineBlock& b = session.Player().Block();
        const int declarer = (b.gameKind & kCardExchangeFlag) != 0 ? session.Deal().povertySeat : b.declarer;
        baselineDeclared += IsSeat(declarer) && baseline.random[declarer];
        for (int seat = 0; seat < 4; ++seat)
            held[seat].assign(std::begin(session.Player().Seat(seat).hand), std::end(session.Player().Seat(seat).hand));
        cardsInTrick = 0;
    }
    void OnCard(DokoSession&, int, int seat, int card, int reason) override {
        std::vector<uint8_t>& hand = held[seat];
        const auto first = std::find_if(hand.begin(), hand.end(), [](uint8_t c) { return c != 0; });
        const bool leading = cardsInTrick++ % 4 == 0;
        if (baseline.random[seat]) {
            baselineOtherReason += reason != kHumanReason;
            // A lead may be any card: a seat that always led its first card would show it.
            if (leading && first != hand.end() &&
                std::any_of(first, hand.end(), [&](uint8_t c) { return c != 0 && c != *first; })) {
                ++leads;
                firstLed += card == *first;
            }
        } else {
            computerCards += reason != kHumanReason;
        }
        const auto place = std::find(hand.begin(), hand.end(), uint8_t(card));
        if (place != hand.end())
            *place = 0;
    }
    void OnAnnouncement(DokoSession&, int, int seat, int) override { baselineAnnounced += baseline.random[seat]; }
    const BaselineSeats& baseline;
    std::vector<uint8_t> hands;
    std::vector<uint8_t> held[4];
    int cardsInTrick = 0;
    int baselineDeclared = 0, baselineAnnounced = 0, baselineOtherReason = 0;
    int computerCards = 0, leads = 0, firstLed = 0;
};

TEST(BaselineSeats, PlayRandomLegalCardsNeverAnnounceNorReserveAndRepeatADeal) {
    ScopedRecordingAlerts alerts;
    SessionTable t;
    t.rules.cardExchange = 1;
    SeedRandom(21);
    t.game.ResetSession();
    t.game.SetComputerSeats(true, true, true, true);
    BaselineSeats baseline;
    baseline.Seed(21);
    BaselineWatch watch(baseline);
    ComputerGameChecks checks;
    int reservedDeals = 0;
    for (int deal = 0; deal < 30; ++deal) {
        std::vector<uint8_t> first;
        for (int rotation = 0; rotation < 2; ++rotation) {
            // Seat 0 and one other seat take turns at being the baseline.
            std::fill(std::begin(baseline.random), std::end(baseline.random), false);
            baseline.random[0] = true;
            baseline.random[rotation == 0 ? 2 : 3] = true;
            PlayComputerGame(t.game, &watch, checks, rotation > 0, &baseline);
            if (rotation == 0)
                first = watch.hands;
            else
                EXPECT_EQ(watch.hands, first) << "deal " << deal;
            reservedDeals += KindOf(t.block().gameKind) != kNormalGame || (t.block().gameKind & kCardExchangeFlag);
        }
    }
    EXPECT_EQ(checks.Faults(), 0);
    EXPECT_EQ(watch.baselineDeclared, 0);
    EXPECT_EQ(watch.baselineAnnounced, 0);
    EXPECT_EQ(watch.baselineOtherReason, 0);
    EXPECT_GT(reservedDeals, 0);  // the computer seats still reserve
    EXPECT_GT(watch.computerCards, 0);
    ASSERT_GT(watch.leads, 50);
    EXPECT_LT(watch.firstLed * 2, watch.leads);
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

// A required solo the rules force on a baseline seat is a solo that seat
// plays, of a kind the rules allow: the baseline reserves nothing of its own,
// but the table makes every seat choose its required solo.
TEST(BaselineSeats, PlayTheRequiredSoloTheRulesForceOnThem) {
    ScopedRecordingAlerts alerts;
    SessionTable t;
    t.rules.requiredSolo = 1;
    t.rules.seriesEndRule = 8;
    t.rules.seriesGames = 4;  // every game forces the solo of a seat that still owes one
    t.rules.allowedSolos = kNormalGame | kJacksSolo | kKingsSolo;
    SeedRandom(5);
    t.game.ResetSession();
    t.game.SetComputerSeats(true, true, true, true);
    BaselineSeats baseline;
    baseline.Seed(5);
    baseline.random[1] = baseline.random[3] = true;
    ComputerGameChecks checks;
    std::set<int> declarers;
    for (int game = 0; game < 4; ++game) {
        ASSERT_EQ(PlayComputerGame(t.game, nullptr, checks, false, &baseline), ComputerGameEnd::Played);
        const EngineBlock& b = t.block();
        ASSERT_TRUE(IsSeat(b.declarer));
        declarers.insert(b.declarer);
        if (baseline.random[b.declarer]) {
            EXPECT_TRUE(KindOf(b.gameKind) == kJacksSolo || KindOf(b.gameKind) == kKingsSolo) << b.gameKind;
        }
    }
    EXPECT_EQ(declarers, (std::set<int>{0, 1, 2, 3}));  // each seat played its own
    EXPECT_EQ(checks.Faults(), 0);
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

// ---- Stakes ----

TEST(Stakes, OutsideStoryModeNothingIsSettled) {
    SessionTable t;
    t.preferences.data.stakePerPoint = 2;
    ScoreHead(t.game.ScoreList()).count = 0;
    ScopedProgramFlags flags(false, false);
    EXPECT_TRUE(t.game.SettleStakes(0, 0, false));
    EXPECT_EQ(t.preferences.data.capitalUnits, 1000);
}

TEST(Stakes, AnOpenEndedSessionSettlesTheLastGameInTenths) {
    ScopedProgramFlags flags(true, false);
    SessionTable t;
    t.preferences.data.stakePerPoint = 2;
    // An empty list settles nothing.
    EXPECT_TRUE(t.game.SettleStakes(0, 0, false));
    EXPECT_EQ(t.preferences.data.capitalUnits, 1000);
    // A game in which the human lost 5 (Re's No 90 reached): 10 tenths.
    EngineBlock& b = t.block();
    b.reList[0] = 1;
    b.reList[1] = 3;
    b.kontraList[0] = 0;
    b.kontraList[1] = 2;
    const int16_t points[4] = {40, 90, 40, 70};
    std::copy(std::begin(points), std::end(points), b.cardPoints);
    std::fill(std::begin(b.tricksWon), std::end(b.tricksWon), int16_t(3));
    t.Announce(1, kRe);
    t.Announce(1, kNo90);
    t.game.State().reservationState = kReservationSettled;
    t.game.ScoreGame(0, 0);
    ASSERT_EQ(LastScoreEntry(t.game.ScoreList())->values[0], -5);
    EXPECT_TRUE(t.game.SettleStakes(0, 0, false));
    EXPECT_EQ(t.preferences.data.capitalUnits, 999);
    EXPECT_EQ(t.preferences.data.capitalTenths, 0);
    // A capital below zero is reported.
    t.preferences.data.capitalUnits = 0;
    EXPECT_FALSE(t.game.SettleStakes(0, 0, false));
}

// The stake keeps the hundredths the entry shows; the capital holds tenths,
// so a sum with a half tenth is rounded away from zero. A record of an older
// version holds the stake in tenths alone, and is settled as it was.
TEST(Stakes, TheStakeKeepsItsHundredthsAndOlderRecordsTheirTenths) {
    ScopedProgramFlags flags(true, false);
    const struct {
        const char* what;
        int32_t cents;       // set as the entry sets it; -1: an older record
        int32_t tenths;      // an older record's stake
        int32_t points;
        int32_t units, tenthsAfter;
    } cases[] = {
        {"1.05 a point, 10 lost", 105, 0, -10, 989, 5},
        {"0.15 a point, 4 won", 15, 0, 4, 1000, 6},
        {"1.05 a point, 3 won", 105, 0, 3, 1003, 2},
        {"1.05 a point, 3 lost", 105, 0, -3, 996, 8},
        {"an older record's 1.1, 10 lost", -1, 11, -10, 989, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionTable t;
        if (c.cents >= 0) {
            t.preferences.SetStakeCents(c.cents);
        } else {
            t.preferences.data.stakePerPoint = c.tenths;
            t.preferences.data.stakeCents = 0;
        }
        ScoreHead(t.game.ScoreList()).totals[0] = c.points;
        EXPECT_TRUE(t.game.SettleStakes(0, 0, true));
        EXPECT_EQ(t.preferences.data.capitalUnits, c.units);
        EXPECT_EQ(t.preferences.data.capitalTenths, c.tenthsAfter);
    }
    // What older versions read: the stake rounded to tenths.
    Preferences p;
    p.SetDefaults();
    p.SetStakeCents(105);
    EXPECT_EQ(p.data.stakePerPoint, 11);
    EXPECT_EQ(p.StakeCents(), 105);
}

TEST(Stakes, LeavingMidGameScoresTheGivenUpGameBeforeSettling) {
    ScopedProgramFlags flags(true, false);
    SessionTable t;
    t.preferences.data.stakePerPoint = 10;
    t.DealHands(kMarriageDeal, 3);
    t.StartPlay();
    // The practice room settles nothing.
    EXPECT_TRUE(t.game.SettleAbortedGame(0, 3, 1, 0));
    EXPECT_EQ(ScoreHead(t.game.ScoreList()).count, 0);
    // Seat 0 gives up before a card is played: seat 2, holding both club
    // queens, becomes the soloist and takes all 240 points in one trick. Won,
    // under 90, 60 and 30, schwarz: 5, three times for the soloist; seat 0
    // loses 5 points at 10 tenths: 50 tenths.
    EXPECT_TRUE(t.game.SettleAbortedGame(0, 3, 4, 0));
    ASSERT_EQ(ScoreHead(t.game.ScoreList()).count, 1);
    const GameResult& entry = *LastScoreEntry(t.game.ScoreList());
    EXPECT_EQ(entry.values[0], -5);
    EXPECT_EQ(entry.values[2], 15);
    EXPECT_EQ(t.preferences.data.capitalUnits, 995);
    EXPECT_EQ(t.preferences.data.capitalTenths, 0);
}

TEST(Stakes, LeavingDuringTheDealCostsThirteenPointsAndLeavesTheScoreListAsItsGamesMakeIt) {
    ScopedProgramFlags flags(true, false);
    SessionTable t;
    t.preferences.data.stakePerPoint = 10;
    t.game.SetComputerSeats(true, true, true, true);
    SeedRandom(6);
    ComputerGameChecks checks;
    PlayComputerGame(t.game, nullptr, checks);
    const int32_t capital = t.preferences.data.capitalUnits;
    t.game.NewGame(false);
    EXPECT_TRUE(t.game.SettleAbortedGame(0, 1, 4, 0));
    EXPECT_EQ(t.preferences.data.capitalUnits, capital - 13);
    EXPECT_EQ(ScoreHead(t.game.ScoreList()).count, 1);
    EXPECT_TRUE(ScoreListTotalsAgree(t.game.ScoreList()));
}

}  // namespace
