#include "windows/schaf_panels.h"

#include "engine/cards.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "program/program_state.h"
#include "toolbox/string_lists.h"
#include "views/schaf_table_view.h"

namespace {

constexpr int kDefaultCurrency = 91;  // list 1700: "Cents"
constexpr int kSchafDeckSize = 32;

}  // namespace

bool IsFullSchafkopfDeck(const uint8_t* cards, int count) {
    if (count != kSchafDeckSize)
        return false;
    bool seen[kSchafDeckSize + 1] = {};
    for (int i = 0; i < count; ++i) {
        const int card = cards[i];
        if (!IsCard(card) || seen[card])
            return false;
        seen[card] = true;
    }
    return true;  // 32 cards, none twice: each once
}

// ---- The score sheet ----

std::string SchafScoreSheetPanel::GetGameText(int32_t kind, int trumpSuit) {
    // The names, like the all-pass game's, follow the rules of the table.
    if (auto* view = dynamic_cast<SchafTableView*>(tableView_))
        return view->GameNameText(kind, trumpSuit, -1);
    return {};
}

std::string SchafScoreSheetPanel::FormatTotal(int, const std::string& total) {
    if (gStoryMode != 0)
        return total;
    const auto* session = dynamic_cast<SchafSession*>(owner_);
    const SchafSettings* rules = session != nullptr ? session->SchafRules() : nullptr;
    const std::string currency = rules != nullptr && rules->currencyName[0] != '\0'
                                     ? std::string(rules->currencyName)
                                     : IndString(kGameTextList, kDefaultCurrency);
    return total + " " + currency;
}

// ---- The manual deal ----

void SchafDealGrid::FillPool() {
    // Each suit from the seven to the ace in the engine's order.
    for (int i = 0; i < kDealPlaces; ++i)
        pool_[size_t(i)] = uint8_t(i < kSchafDeckSize ? i + 1 : 0);
    deal_.fill(0);
}
