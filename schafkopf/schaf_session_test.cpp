// The Schafkopf session as this program uses it: its deal, its series rules
// and its block of the game file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "doko/game_document.h"
#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "schafkopf/testing/schaf_table.h"
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"

namespace {

TEST(SchafSession, EverySeedDealsEachCardOnceEightToAHandAndLeavesEachRowsLastFourPlacesEmpty) {
    SchafTable t;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SeedRandom(seed);
        t.game.NewGame(false);
        int seen[33] = {};
        for (int seat = 0; seat < 4; ++seat) {
            const uint8_t* row = t.game.Deal().hands + seat * kHandPlaces;
            for (int place = 0; place < kHandPlaces; ++place) {
                if (place < kSchafCardsPerHand)
                    ASSERT_TRUE(IsCard(row[place])) << "seed " << seed << " seat " << seat << " place " << place + 1;
                else
                    ASSERT_EQ(row[place], 0) << "seed " << seed << " seat " << seat << " place " << place + 1;
                ++seen[row[place]];
            }
        }
        for (int card = 1; card <= 32; ++card)
            ASSERT_EQ(seen[card], 1) << "seed " << seed << " card " << CardName(card);
    }
}

TEST(SchafSession, FollowsTheSchafkopfEndRuleAndSettlesAnAbortedDealWithAHundred) {
    ScopedProgramFlags flags(true, false);
    SchafTable t;
    t.doko.seriesEndRule = 8;  // the Doppelkopf rule is not the Schafkopf session's
    t.schaf.seriesEndRule = 1;
    EXPECT_TRUE(t.game.IsOpenEndedSession());
    t.preferences.data.sessionKind = kSessionLeague;
    EXPECT_FALSE(t.game.IsOpenEndedSession());
    t.preferences.data.sessionKind = kSessionSingleTable;
    EXPECT_FALSE(t.game.ScoresByPoints());
    t.preferences.data.stakePerPoint = 2;
    EXPECT_TRUE(t.game.SettleAbortedGame(0, 1, 3, 0));
    EXPECT_EQ(t.preferences.data.capitalUnits, 1000 - 20);  // 100 points at 2 tenths
    EXPECT_TRUE(ScoreListTotalsAgree(t.game.ScoreList()));
}

TEST(SchafGame, ItsBlockIsWrittenAndReadBack) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    SchafTable t;
    SeedRandom(4);
    t.game.NewGame(false);
    t.game.OwnFields().firstCaller = 2;
    t.game.SchafComputer().fields.potCounter = 9;
    ASSERT_TRUE(t.document.SaveGameFile("sheep.dat", 0).ok);
    const std::vector<uint8_t>& bytes = files.files["sheep.dat"];
    EXPECT_EQ(std::memcmp(bytes.data() + 142, "3Schaf ", 8), 0);
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), kDokoBlockTag, kDokoBlockTag + 8), bytes.end());
    // The tag, the score list, the deal and Doppelkopf state, the engine with
    // its histories, the Schafkopf record, and the own fields.
    const size_t block = 8 + 4 + 224 + 204 + 164 + 2556 + 4 * 270 + 912 + 12 + 356;
    EXPECT_EQ(bytes.size(), 4 + 138 + block + 152 + 3532);

    SchafTable fresh;
    ASSERT_EQ(fresh.document.LoadGameFile("sheep.dat"), GameFileFault::None);
    EXPECT_EQ(fresh.game.OwnFields().firstCaller, 2);
    EXPECT_EQ(fresh.game.SchafComputer().fields.potCounter, 9);
    EXPECT_EQ(std::memcmp(&fresh.game.Deal(), &t.game.Deal(), sizeof(DealState)), 0);
    EXPECT_EQ(std::memcmp(&fresh.schaf, &t.schaf, sizeof(SchafSettings)), 0);
}

TEST(SchafGame, AFileWhoseRulesNameAnUnknownVariantOpensWithItRepairedAndDealsARound) {
    // With a variant the calling round does not know, every deal kept the
    // last deal's call state and no game ever started.
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    SchafTable t;
    SeedRandom(4);
    t.game.NewGame(false);
    ASSERT_TRUE(t.document.SaveGameFile("sheep.dat", 0).ok);
    std::vector<uint8_t>& bytes = files.files["sheep.dat"];
    const size_t rules = 142 + 8 + 4 + 224 + 204 + 164 + 2556 + 4 * 270;
    ASSERT_EQ(std::memcmp(bytes.data() + rules + offsetof(SchafSettings, currencyName), t.schaf.currencyName,
                          std::strlen(t.schaf.currencyName)),
              0);
    const int16_t unknown = 7;
    std::memcpy(bytes.data() + rules + offsetof(SchafSettings, ruleVariant), &unknown, 2);

    SchafTable fresh;
    ASSERT_EQ(fresh.document.LoadGameFile("sheep.dat"), GameFileFault::None);
    EXPECT_GE(fresh.schaf.ruleVariant, kSchafDirectGame);
    EXPECT_LE(fresh.schaf.ruleVariant, kSchafCalledAce);
    fresh.game.SetCallState(kCallStateNone);
    fresh.game.NewGame(false);
    EXPECT_NE(fresh.game.CallState(), kCallStateNone);
}

}  // namespace

namespace {

// Ends the started game with every trick to seat 0's side and scores it.
void ScoreWholeGame(SchafTable& t) {
    EngineBlock& b = t.block();
    for (int seat = 0; seat < 4; ++seat) {
        b.cardPoints[seat] = int16_t(seat == b.reList[0] ? 120 : 0);
        b.tricksWon[seat] = int16_t(seat == b.reList[0] ? kSchafTricks : 0);
    }
    b.trickNumber = kSchafTricks + 1;
    t.game.ScoreGame(0, 0);
}

}  // namespace

// A replayed game is dealt by the dealer it had: whatever made the dealer
// stay after the solo (the Schafkopf rule, a required solo's lead) is taken
// back, Tout moves nobody, and the Doppelkopf record's rule is not read.
TEST(SchafReplay, TakesBackTheSolosBookkeepingAndKeepsTheDealer) {
    struct Case {
        const char* name;
        GameKind kind;
        bool dealerStays;
        bool dokoSoloistLeads;
    };
    const Case cases[] = {
        {"DealerStaysSolo", kSuitSolo, true, false},
        {"RequiredSoloLeads", kSuitSolo | kDeclarerLeadsFlag, false, false},
        {"ToutSolo", kSuitSolo | kToutFlag, false, false},
        {"OnlyTheDoppelkopfRule", kSuitSolo, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTable t;
        t.schaf.allowedGames = kSuitSolo;
        t.schaf.dealerStays = int16_t(c.dealerStays ? 1 : 0);
        t.doko.soloistLeads = int16_t(c.dokoSoloistLeads ? 1 : 0);
        t.DealHands(kSchafDeal, 3);
        ASSERT_TRUE(t.StartSolo(1, c.kind, kSpades));
        ASSERT_EQ(t.game.Deal().solosPlayed[1], 1);
        ScoreWholeGame(t);
        t.game.AdvanceAfterGame(0, true);
        EXPECT_EQ(t.game.Deal().dealer, 3);
        EXPECT_EQ(t.game.Deal().solosPlayed[1], 0);
    }
}

// The human's tricks count into the Schafkopf record's statistics, never
// into the Doppelkopf one's; the trial trick of the statistics leaves the
// Schafkopf player's fields as they were.
TEST(SchafStatistics, TheHumansTricksCountInTheSchafkopfRecord) {
    SchafTable t;
    t.DealHands(kSchafDeal, 3);
    ASSERT_TRUE(t.StartCalledGame(1, kClubs));
    const DokoSettings doko = t.doko;
    ASSERT_EQ(t.PlayTrick("CQ DQ SQ DJ"), 0);  // three queens and a jack: 11 points to seat 0
    const int32_t* c = t.schaf.statistics;
    EXPECT_EQ(c[(136 - 104) / 4], 1) << "a trick outside the declarer's seat";
    EXPECT_EQ(c[(144 - 104) / 4], 11);
    EXPECT_EQ(c[(132 - 104) / 4], 0);
    const SchafPlayerFields fields = t.player().fields;
    t.game.UpdateIndividualStatistics();
    EXPECT_EQ(std::memcmp(&fields, &t.player().fields, sizeof fields), 0);
    EXPECT_EQ(std::memcmp(&doko, &t.doko, sizeof doko), 0) << "the Doppelkopf record is left alone";
}

// Time is up while seat 1 still owes its solo: the games counter moves on
// so that the owed solo is forced at once, and the series ends after it.
TEST(SchafSeries, TheTimeLimitForcesTheSolosStillOwed) {
    SchafTable t;
    t.schaf.requiredSolo = 1;
    t.schaf.requiredSoloCount = 1;
    t.schaf.seriesEndRule = 8;
    t.schaf.seriesGames = 24;
    t.schaf.timeLimitMode = 2;
    t.schaf.timeLimitMinutes = 1;
    t.DealHands(kSchafDeal, 3);
    DealState& deal = t.game.Deal();
    deal.gamesPlayed = 5;
    deal.secondsPlayed = 600;
    const int16_t solos[4] = {1, 0, 1, 1};
    std::copy(std::begin(solos), std::end(solos), deal.solosPlayed);
    bool lastGames = false;
    EXPECT_TRUE(t.game.IsTimeLimitReached(lastGames));
    EXPECT_TRUE(lastGames);
    EXPECT_EQ(deal.gamesPlayed, 23);
    EXPECT_EQ(t.block().gamesPlayed, 23);
    ++deal.gamesPlayed;  // the next deal
    int seat = -1;
    EXPECT_TRUE(t.game.CheckRequiredSolo(seat));
    EXPECT_EQ(seat, 1);

    deal.solosPlayed[1] = 1;
    EXPECT_TRUE(t.game.IsTimeLimitReached(lastGames));
    EXPECT_FALSE(lastGames) << "every solo is played: the series ends";
}

// "You" (Sie) is a game the rules may allow: a record that allows it keeps it.
TEST(SchafRules, ARecordAllowingSieKeepsItWhenOpened) {
    SchafSettings r{};
    SchafSettings::SetDefaults(r, true);
    r.allowedGames = kSisterGameKind | kSuitSolo | kBeg;
    RepairReport report;
    SchafSettings::Repair(r, true, report);
    EXPECT_TRUE(report.Empty()) << report.Summary();
    EXPECT_EQ(r.allowedGames, kSisterGameKind | kSuitSolo | kBeg);
    r.allowedGames = 0x40000 | kSuitSolo;
    SchafSettings::Repair(r, true, report);
    EXPECT_EQ(r.allowedGames, kSuitSolo) << "only the bit no game knows goes";
}
