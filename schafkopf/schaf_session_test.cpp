// The Schafkopf session as this program uses it: its deal, its series rules
// and its block of the game file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "doko/game_document.h"
#include "doko/preferences.h"
#include "doko/program_flags.h"
#include "doko/rules_records.h"
#include "doko/score_list.h"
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
