// The Schafkopf table's Settings form: what it reads of the rules record and
// what it stores back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/cards.h"
#include "windows/schaf_rules_form.h"

namespace {

SchafSettings Defaults() {
    SchafSettings r{};
    SchafSettings::SetDefaults(r, true);
    return r;
}

TEST(SchafRulesForm, ShowsTheRecordAndStoresWhatWasChosenAndNothingElse) {
    SchafSettings rules = Defaults();
    rules.allowedGames = kSuitSolo | kAceSolo;
    rules.potRule = 1;
    SchafRulesForm form = ReadSchafRulesForm(rules);
    EXPECT_EQ(form.variant, kSchafPartnerCards);
    EXPECT_EQ(form.trumpSuit, kDiamonds);
    EXPECT_EQ(form.allowedGames, kSuitSolo | kAceSolo);

    const SchafSettings before = rules;
    WriteSchafRulesForm(form, rules);
    EXPECT_EQ(std::memcmp(&rules, &before, sizeof rules), 0) << "the record as it was shown";

    form.variant = kSchafCalledAce;
    form.allPassRule = kAllPassRamsch;
    form.trumpSuit = kHearts;
    form.allowedGames = kJacksSolo | kSisterGameKind;
    for (size_t i = 0; i < SchafRuleSwitches().size(); ++i)
        form.switches[i] = !form.switches[i];
    WriteSchafRulesForm(form, rules);
    EXPECT_EQ(rules.ruleVariant, kSchafCalledAce);
    EXPECT_EQ(rules.allPassRule, kAllPassRamsch);
    EXPECT_EQ(rules.normalTrumpSuit, kHearts);
    EXPECT_EQ(rules.allowedGames, kJacksSolo | kSisterGameKind);
    EXPECT_EQ(rules.potRule, 0);
    EXPECT_EQ(rules.toutRule, 0);
    EXPECT_EQ(rules.options692[kSchafPartnerCardsRound], 0);
    EXPECT_EQ(rules.options692[kSchafPartnerCardHolderAlone], 1);
    EXPECT_EQ(std::memcmp(rules.tariffs, before.tariffs, sizeof rules.tariffs), 0);
    EXPECT_EQ(rules.seriesGames, before.seriesGames);
    EXPECT_EQ(ReadSchafRulesForm(rules).switches[0], false);

    // A value the record cannot hold leaves the record's own.
    form.variant = 3;
    form.allPassRule = -1;
    form.trumpSuit = 4;
    WriteSchafRulesForm(form, rules);
    EXPECT_EQ(rules.ruleVariant, kSchafCalledAce);
    EXPECT_EQ(rules.allPassRule, kAllPassRamsch);
    EXPECT_EQ(rules.normalTrumpSuit, kHearts);
}

// Every box shows one thing, and no two the same.
TEST(SchafRulesForm, EachItemShowsOneRuleOrGame) {
    std::vector<int> items;
    for (const SchafGameBox& box : SchafGameBoxes())
        items.push_back(box.item);
    for (const SchafRuleSwitch& rule : SchafRuleSwitches())
        items.push_back(rule.item);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(std::adjacent_find(items.begin(), items.end()), items.end());
    SchafSettings a = Defaults();
    for (const SchafRuleSwitch& rule : SchafRuleSwitches())
        for (const SchafRuleSwitch& other : SchafRuleSwitches()) {
            if (&rule != &other) {
                EXPECT_NE(&rule.field(a), &other.field(a)) << rule.item << " and " << other.item;
            }
        }
}

}  // namespace
