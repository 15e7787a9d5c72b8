#pragma once
// The Schafkopf rules as the Settings dialog of the Schafkopf table shows
// them: the variant, the game of a deal nobody plays, the called game's trump
// suit, the games a player may declare and the rules that are on or off, each
// by the dialog item that shows it.

#include <cstdint>
#include <span>

#include "records/rules_records.h"

// Dialog 1607 and its items.
inline constexpr int kSchafSettingsDialog = 1607;
inline constexpr int kSchafSettingsVariantFirst = 201;   // 201 direct game, 202 partner cards, 203 called ace
inline constexpr int kSchafSettingsAllPassList = 211;    // new deal, club queen plays, Ramsch, Leaster
inline constexpr int kSchafSettingsTrumpSuitList = 213;  // diamonds, hearts, spades, clubs
inline constexpr int kSchafSettingsBetweenGames = 260;   // the note shown while a game runs
inline constexpr int kSchafSettingsSuitSolo = 220;       // the first of the games a player may declare
inline constexpr int kSchafSettingsPartnerCardsRound = 252;

struct SchafRulesForm {
    int variant = 0;
    int allPassRule = 0;
    int trumpSuit = 0;
    int32_t allowedGames = 0;
    bool switches[16] = {};  // by SchafRuleSwitches()
};

// A game a player may declare, and the check box that allows it.
struct SchafGameBox {
    int item;
    int32_t kind;
};
std::span<const SchafGameBox> SchafGameBoxes();

// A rule that is on or off, and the check box that shows it.
struct SchafRuleSwitch {
    int item;
    int16_t& (*field)(SchafSettings& rules);
};
std::span<const SchafRuleSwitch> SchafRuleSwitches();

// With partner cards and their calling round, "I play" announces the suit
// solo: it is allowed whatever the record's bit says, and the form shows it so.
bool SuitSoloAlwaysAllowed(const SchafRulesForm& form);
// Another variant chosen on the form: the suit solo shows allowed where the
// variant allows it always, and a trump suit that was the old variant's
// default becomes the new one's (a suit chosen otherwise stays).
void ChooseSchafVariant(SchafRulesForm& form, int variant);

// The form as the record's rules are played: what the table offers shows allowed.
SchafRulesForm ReadSchafRulesForm(const SchafSettings& rules);
// Stores the form into the record; a value out of its range keeps the
// record's own, and every field the form does not show stays as it was.
void WriteSchafRulesForm(const SchafRulesForm& form, SchafSettings& rules);
