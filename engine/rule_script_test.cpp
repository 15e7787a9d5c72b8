// Play-rule scripts with rule libraries made here: the matcher, the
// interpreter, and libraries that would read or play what they must not.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/testing/table_fixture.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

struct Rule {
    std::vector<int> pattern;  // card codes, 50 any
    std::vector<int> groups;   // 0 a card, 1-4 a side-suit run, 5 a trump run
    std::vector<int> script;
};

std::vector<uint8_t> LibraryBytes(const std::vector<Rule>& rules, int16_t count = -1) {
    std::vector<uint8_t> bytes(4 + 48 * rules.size(), 0);
    const int16_t n = count >= 0 ? count : int16_t(rules.size());
    std::memcpy(bytes.data(), &n, sizeof n);
    for (size_t i = 0; i < rules.size(); ++i) {
        uint8_t* rule = bytes.data() + 4 + 48 * i;
        for (size_t j = 0; j < rules[i].pattern.size(); ++j)
            rule[j] = uint8_t(rules[i].pattern[j]);
        for (size_t j = 0; j < rules[i].groups.size(); ++j)
            rule[12 + j] = uint8_t(rules[i].groups[j]);
        for (size_t j = 0; j < rules[i].script.size(); ++j)
            rule[24 + j] = uint8_t(rules[i].script[j]);
    }
    return bytes;
}

// Seat 0 (style 17, it leads) with a library for normal play; the last
// engine alive frees it. A newer table's library replaces an older one's.
struct ScriptTable {
    explicit ScriptTable(const std::vector<uint8_t>& library) {
        table.rules.seatStyle[0] = 17;
        table.Deal(kSampleDeal);
        if (gRuleLibrary2000 != nullptr)
            DisposeHandle(gRuleLibrary2000);
        Handle handle = NewHandle(int32_t(library.size()));
        if (handle != nullptr && !library.empty())
            std::memcpy(handle, library.data(), library.size());
        gRuleLibrary2000 = handle;
    }
    int Run() { return table.engine().RunPlayRuleScript(0); }
    void LeadAgain() {
        table.CloseTrick();
        table.block().trickLeader = table.block().actingSeat = 0;
    }
    TestTable table;
};

constexpr int kClubAce = 32, kDiamondAceCode = 8, kHeartAce = 16, kSpadeAce = 24, kHeartTenCode = 15;

TEST(RunPlayRuleScript, WithoutALibraryOrBelowStyle16NoScriptRuns) {
    TestTable table;
    table.rules.seatStyle[0] = 17;
    table.Deal(kSampleDeal);
    EXPECT_EQ(table.engine().RunPlayRuleScript(0), kNoCard);

    ScriptTable weak(LibraryBytes({{{}, {}, {kClubAce}}}));
    weak.table.engine().Seat(0).styleCode = 15;
    EXPECT_EQ(weak.Run(), kNoCard);
}

TEST(RunPlayRuleScript, ANamedCardIsSkippedOnceTheSeatHasPlayedIt) {
    // An empty pattern fits every hand; club ace, else diamond ace, else nothing.
    ScriptTable t(LibraryBytes({{{}, {}, {kClubAce, kDiamondAceCode, 0}}}));
    EXPECT_EQ(t.Run(), kClubAce);
    EXPECT_EQ(t.table.engine().Seat(0).matchedRule, 0);
    t.table.PlayTrick("CA D9 H9 CT");
    t.table.block().trickLeader = t.table.block().actingSeat = 0;
    EXPECT_EQ(t.Run(), kDiamondAceCode);
    ASSERT_TRUE(t.table.Play(0, "DA"));
    ASSERT_TRUE(t.table.Play(1, "DK"));
    ASSERT_TRUE(t.table.Play(2, "SQ"));
    ASSERT_TRUE(t.table.Play(3, "DJ"));
    t.LeadAgain();
    EXPECT_EQ(t.Run(), kNoCard);
}

TEST(MatchRuleToHand, PairsNeedBothCopiesAndRunsDescribeAWholeSuit) {
    // Rule 0 wants both spade aces (seat 0 holds one); rule 1 both heart tens.
    ScriptTable pairs(LibraryBytes({{{kSpadeAce, kSpadeAce}, {0, 0}, {kSpadeAce}},
                                    {{kHeartTenCode, kHeartTenCode}, {0, 0}, {kHeartTenCode}}}));
    EXPECT_EQ(pairs.Run(), kHeartTenCode);
    EXPECT_EQ(pairs.table.engine().Seat(0).matchedRule, 1);

    // A run of two: the first suit of exactly two cards is hearts (ace, nine);
    // its count compared with 2 decides the branch.
    const std::vector<int> run = {kHeartAce, 50};
    ScriptTable equal(LibraryBytes({{run, {1, 1}, {60, 'B', 1, 'C', 2, 61, kHeartAce, 0}}}));
    EXPECT_EQ(equal.Run(), kHeartAce);
    EXPECT_EQ(equal.table.engine().Seat(0).ruleWords[0], kHearts);

    // A run the match never set (run 3) is no suit: the condition is false.
    ScriptTable unset(LibraryBytes({{run, {1, 1}, {60, 'B', 3, 'C', 1, 62, kSpadeAce, 0}}}));
    EXPECT_EQ(unset.Run(), kSpadeAce);

    // A run of three matches no suit of seat 0 with a king on top.
    ScriptTable none(LibraryBytes({{{30, 50, 50}, {2, 2, 2}, {kClubAce}}}));
    EXPECT_EQ(none.Run(), kNoCard);
}

TEST(ExecuteRuleStatement, BadScriptsEndWithoutACardAndSayWhy) {
    const struct {
        std::vector<int> script;
        const char* text;  // the debug text, or null
    } cases[] = {
        {{60, 'B', 1, 'E', 2, 61, kHeartAce}, " wrong else code fehlt : 61"},  // the condition fails
        {{60, 'Z', 61, kHeartAce}, " wrong interpretationsbedingung : 90"},
        {{60, 'B', 1, 'Q', 2, 61, kHeartAce}, " wrong vergleich : 2"},
        {{50, 9}, " code fehlt : 50"},
        {{40}, " wrong interpretationscode : 40"},  // names no card of the deck
        {{77}, " wrong interpretationscode : 77"},
    };
    for (const auto& c : cases) {
        ScopedRecordingAlerts alerts;
        ScriptTable t(LibraryBytes({{{}, {}, c.script}}));
        EXPECT_EQ(t.Run(), kNoCard) << c.text;
        ASSERT_EQ(alerts.sink.alerts.size(), 1u) << c.text;
        EXPECT_EQ(alerts.sink.alerts[0].text, c.text);
    }
}

TEST(RunPlayRuleScript, ReadsStayInsideTheLibraryAndTheScriptAndOnlyCardsArePlayed) {
    // A condition in the last two bytes of the script, and a rule count far
    // beyond the library: neither reads past its end.
    std::vector<int> tail(22, 63);
    tail.push_back(60);
    tail.push_back('B');
    ScriptTable cut(LibraryBytes({{{}, {}, tail}}));
    EXPECT_EQ(cut.Run(), kNoCard);
    ScriptTable counted(LibraryBytes({{{kSpadeAce, kSpadeAce}, {0, 0}, {kSpadeAce}}}, 1000));
    EXPECT_EQ(counted.Run(), kNoCard);
    EXPECT_EQ(RuleCount(nullptr, 0), 0);

    // Random libraries: whatever they hold, the answer is no card or a card.
    std::mt19937 random(20261217);
    ScopedRecordingAlerts alerts;
    for (int i = 0; i < 400; ++i) {
        std::vector<uint8_t> bytes(size_t(random() % 200));
        for (uint8_t& byte : bytes)
            byte = uint8_t(random() % 4 == 0 ? 60 + random() % 4 : random() % 110);
        if (bytes.size() >= 2)
            bytes[0] = uint8_t(random() % 5), bytes[1] = 0;
        ScriptTable t(bytes);
        const int card = t.Run();
        EXPECT_TRUE(card == kNoCard || IsCard(card)) << card;
    }
}

}  // namespace
