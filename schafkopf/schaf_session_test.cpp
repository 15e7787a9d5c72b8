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
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"

namespace {

struct SchafTable {
    SchafTable() {
        preferences.SetDefaults();
        DokoSettings::SetDefaults(doko);
        SchafSettings::SetDefaults(schaf, true);
        document.Attach(nullptr, nullptr, &game, &preferences);
        document.SetGameKind(kDocumentSchafkopf);
        game.AttachDocument(&preferences, &schaf, &doko, &document);
    }
    Preferences preferences;
    DokoSettings doko{};
    SchafSettings schaf{};
    GameDocument document;
    SchafGame game;
};

TEST(SchafSession, DealsEachOfTheThirtyTwoCardsOnceEightToAHand) {
    SchafTable t;
    SeedRandom(21);
    t.game.NewGame(false);
    std::map<int, int> counts;
    for (int seat = 0; seat < 4; ++seat) {
        const uint8_t* hand = t.game.Deal().hands + seat * kHandPlaces;
        EXPECT_EQ(std::count_if(hand, hand + kHandPlaces, [](uint8_t c) { return c != 0; }), 8);
        for (int i = 0; i < kHandPlaces; ++i)
            if (hand[i] != 0)
                ++counts[hand[i]];
    }
    EXPECT_EQ(counts.size(), 32u);
    for (auto [card, n] : counts)
        EXPECT_EQ(n, 1);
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

}  // namespace
