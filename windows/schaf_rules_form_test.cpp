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

// The form shows allowed what the table offers: with partner cards and
// their calling round the suit solo is announced by "I play" whatever the
// record's bit says. Stored back unchanged, and after another variant is
// chosen, every game the table offered stays allowed.
TEST(SchafRulesForm, ShowsTheGamesTheTableOffersAndOkKeepsThemAllowed) {
    struct Case {
        const char* name;
        int variant;
        bool partnerCardsRound;
        int32_t allowed;  // the record's bits
        int32_t shown;
    };
    const Case cases[] = {
        {"partner cards, the record allowing nothing", kSchafPartnerCards, true, 0, kSuitSolo},
        {"partner cards and more", kSchafPartnerCards, true, kJacksSolo | kAceSolo, kSuitSolo | kJacksSolo | kAceSolo},
        {"partner cards without their calling round", kSchafPartnerCards, false, 0, 0},
        {"called ace", kSchafCalledAce, true, 0x1f1f, 0x1f1f},
        {"called ace, nothing allowed", kSchafCalledAce, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafSettings rules = Defaults();
        rules.ruleVariant = int16_t(c.variant);
        rules.options692[kSchafPartnerCardsRound] = int16_t(c.partnerCardsRound ? 1 : 0);
        rules.allowedGames = c.allowed;
        SchafRulesForm form = ReadSchafRulesForm(rules);
        EXPECT_EQ(form.allowedGames, c.shown);
        EXPECT_EQ(SuitSoloAlwaysAllowed(form), c.variant == kSchafPartnerCards && c.partnerCardsRound);

        for (int variant : {kSchafDirectGame, kSchafPartnerCards, kSchafCalledAce}) {
            SchafSettings stored = rules;
            SchafRulesForm chosen = form;
            ChooseSchafVariant(chosen, variant);
            WriteSchafRulesForm(chosen, stored);
            EXPECT_EQ(stored.ruleVariant, variant);
            EXPECT_EQ(stored.allowedGames & c.shown, c.shown) << "after choosing variant " << variant;
            EXPECT_EQ(ReadSchafRulesForm(stored).allowedGames & c.shown, c.shown) << "shown again";
        }
    }
}

// The called game's trump suit is hearts when an ace is called and diamonds
// with partner cards: choosing the other variant moves a default suit to
// the other default, and leaves a suit the player chose.
TEST(SchafRulesForm, TheTrumpSuitFollowsTheVariantUnlessChosen) {
    struct Case {
        int from, to;
        int suit, expected;
    };
    const Case cases[] = {
        {kSchafPartnerCards, kSchafCalledAce, kDiamonds, kHearts},
        {kSchafCalledAce, kSchafPartnerCards, kHearts, kDiamonds},
        {kSchafCalledAce, kSchafDirectGame, kHearts, kDiamonds},
        {kSchafPartnerCards, kSchafCalledAce, kClubs, kClubs},
        {kSchafCalledAce, kSchafPartnerCards, kDiamonds, kDiamonds},
        {kSchafCalledAce, kSchafCalledAce, kHearts, kHearts},
    };
    for (const Case& c : cases) {
        SchafSettings rules = Defaults();
        rules.ruleVariant = int16_t(c.from);
        rules.normalTrumpSuit = int16_t(c.suit);
        SchafRulesForm form = ReadSchafRulesForm(rules);
        ChooseSchafVariant(form, c.to);
        EXPECT_EQ(form.trumpSuit, c.expected) << c.from << " to " << c.to << " with suit " << c.suit;
    }
    SchafSettings german{};
    SchafSettings::SetDefaults(german, false);
    EXPECT_EQ(german.ruleVariant, kSchafCalledAce);
    EXPECT_EQ(german.normalTrumpSuit, kHearts) << "the called-ace variant starts with hearts";
    EXPECT_EQ(Defaults().normalTrumpSuit, kDiamonds) << "partner cards start with diamonds";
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
