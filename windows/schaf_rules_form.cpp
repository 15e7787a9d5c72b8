/*
 * Moves the Schafkopf rules between the stored record and the flat form that a dialog can show.
 * Two constant tables drive it: one pairs a dialog item with a game bit, the other pairs an item
 * with an accessor to an on/off field. Reading and writing walk the same switch table, so
 * form.switches[i] belongs to kSwitches[i] in both directions.
 */
#include "windows/schaf_rules_form.h"

#include <iterator>

#include "engine/cards.h"

namespace {

// In the order of the table's game list; the beg (kind 128) and "You" (Sie) last.
constexpr SchafGameBox kGames[] = {
    {220, kSuitSolo},         {221, kJacksSolo},       {222, kQueensSolo},     {223, kKingsSolo},
    {224, kJacksQueensSolo},  {225, kJacksKingsSolo},  {226, kQueensJacksSolo}, {227, kQueensJacksKingsSolo},
    {228, kSuitJacksSolo},    {229, kSuitQueensSolo},  {230, kPureSuitSolo},    {231, kAceSolo},
    {232, kSisterGameKind},
};

// Gives each named member its own plain function, so that one table column can reach members and,
// through OptionOf, array elements, which a pointer to member cannot name.
template <int16_t SchafSettings::*Field>
int16_t& FieldOf(SchafSettings& rules) {
    return rules.*Field;
}

template <int Index>
int16_t& OptionOf(SchafSettings& rules) {
    return rules.options692[Index];
}

constexpr SchafRuleSwitch kSwitches[] = {
    {240, &FieldOf<&SchafSettings::toutRule>},
    {241, &FieldOf<&SchafSettings::laufendeCounted>},
    {242, &FieldOf<&SchafSettings::contraRule>},
    {243, &FieldOf<&SchafSettings::supraRule>},
    {244, &FieldOf<&SchafSettings::potRule>},
    {245, &FieldOf<&SchafSettings::anySuitRule>},
    {246, &FieldOf<&SchafSettings::blankCallRule>},
    {247, &FieldOf<&SchafSettings::freeCalledSuit>},
    {248, &FieldOf<&SchafSettings::noLeadOfCalledSuit>},
    {249, &FieldOf<&SchafSettings::foxCaughtRule>},
    {250, &FieldOf<&SchafSettings::dealerStays>},
    {251, &FieldOf<&SchafSettings::requiredSolo>},
    {252, &OptionOf<kSchafPartnerCardsRound>},
    {253, &OptionOf<kSchafPartnerCardHolderAlone>},
};
// The loops below index form.switches by table position, so a table longer than that array would
// run past its end.
static_assert(std::size(kSwitches) <= std::size(SchafRulesForm{}.switches));

}  // namespace

std::span<const SchafGameBox> SchafGameBoxes() { return kGames; }
std::span<const SchafRuleSwitch> SchafRuleSwitches() { return kSwitches; }

bool SuitSoloAlwaysAllowed(const SchafRulesForm& form) {
    if (form.variant != kSchafPartnerCards)
        return false;
    // Found by item number, not by a fixed index, so the table can be reordered.
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        if (kSwitches[i].item == kSchafSettingsPartnerCardsRound)
            return form.switches[i];
    return false;
}

void ChooseSchafVariant(SchafRulesForm& form, int variant) {
    // Must run before form.variant is overwritten, because the comparison needs the old variant's
    // default.
    if (form.trumpSuit == SchafDefaultTrumpSuit(form.variant))
        form.trumpSuit = SchafDefaultTrumpSuit(variant);
    form.variant = variant;
    if (SuitSoloAlwaysAllowed(form))
        form.allowedGames |= kSuitSolo;
}

SchafRulesForm ReadSchafRulesForm(const SchafSettings& rules) {
    SchafRulesForm form;
    form.variant = rules.ruleVariant;
    form.allPassRule = rules.allPassRule;
    form.trumpSuit = rules.normalTrumpSuit;
    form.allowedGames = rules.allowedGames;
    // The accessors return mutable references, so they need a non-const record to read from.
    SchafSettings copy = rules;
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        form.switches[i] = kSwitches[i].field(copy) != 0;
    // Writing the form back stores this bit too, even if the record lacked it.
    if (SuitSoloAlwaysAllowed(form))
        form.allowedGames |= kSuitSolo;
    return form;
}

void WriteSchafRulesForm(const SchafRulesForm& form, SchafSettings& rules) {
    if (form.variant >= 0 && form.variant <= 2)
        rules.ruleVariant = int16_t(form.variant);
    if (form.allPassRule >= 0 && form.allPassRule <= 3)
        rules.allPassRule = int16_t(form.allPassRule);
    if (form.trumpSuit >= 0 && form.trumpSuit <= 3)
        rules.normalTrumpSuit = int16_t(form.trumpSuit);
    // Only the games the form has boxes for change.
    int32_t shown = 0;
    for (const SchafGameBox& box : kGames)
        shown |= box.kind;
    // With record 1100, shown 0110 and form 0010, the result is 1000 | 0010 = 1010.
    rules.allowedGames = (rules.allowedGames & ~shown) | (form.allowedGames & shown);
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        kSwitches[i].field(rules) = int16_t(form.switches[i] ? 1 : 0);
}
