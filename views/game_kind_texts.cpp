/*
 * Builds the display texts for game kinds, suits, announcement levels and playing styles out of
 * the two string lists. GameKindTextOf lets GameKindTextIndex pick the item and report through
 * hasSuit whether a suit belongs to it, then joins in the result of SuitName. Announcement levels
 * and style codes are range-checked before a list is read, and a value without a text comes back
 * as an empty string. Nothing is kept between calls.
 */
#include "views/game_kind_texts.h"

#include "engine/cards.h"
#include "engine/engine_state.h"
#include "toolbox/string_lists.h"

namespace {

constexpr int kIndexNoGame = 122;         // list 1600
constexpr int kIndexSoloSuffix = 24;      // "-Solo", after "straight " and the suit
// A French item plus 14 is the German one: items 22 to 35 become 36 to 49.
constexpr int kGermanOffset = 14;         // the German texts follow the French ones
constexpr int kFirstFrenchSuit = 8;       // list 1600, items 8 to 11
constexpr int kFirstGermanSuit = 161;     // list 1501, items 161 to 164
constexpr int kFirstLevelText = 51;       // list 1600, items 51 to 56

}  // namespace

int GameKindTextIndex(int32_t kind, bool germanSuits, bool& hasSuit) {
    hasSuit = false;
    // These two flags are compared as whole values before KindOf is applied, so they never reach
    // the switch.
    if (kind == kCardExchangeFlag || kind == kThrowInFlag)
        return kIndexNoGame;
    int index = 0;
    switch (KindOf(kind)) {
    case kNoGameKind:
    case kNormalGame: index = 22; break;
    case kPureSuitSolo: index = 23; hasSuit = true; break;
    case kSuitSolo: index = 24; hasSuit = true; break;
    case kJacksSolo: index = 25; break;
    case kQueensSolo: index = 26; break;
    case kSuitJacksSolo: index = 27; hasSuit = true; break;
    case kSuitQueensSolo: index = 28; hasSuit = true; break;
    case kAceSolo: index = 29; break;
    case kJacksKingsSolo: index = 30; break;
    case kQueensJacksSolo: index = 31; break;
    case kJacksQueensSolo: index = 32; break;
    case kKingsSolo: index = 33; break;
    case kQueensJacksKingsSolo: index = 34; break;
    case kMarriage: index = 35; break;
    default: return 0;
    }
    return germanSuits ? index + kGermanOffset : index;
}

std::string SuitName(int suit, bool germanSuits) {
    if (suit < 0 || suit > 3)
        return {};
    return germanSuits ? IndString(kTableMessageList, kFirstGermanSuit + suit)
                       : IndString(kGeneralTextList, kFirstFrenchSuit + suit);
}

std::string GameKindTextOf(int32_t kind, int trumpSuit, bool germanSuits) {
    bool hasSuit = false;
    const int index = GameKindTextIndex(kind, germanSuits, hasSuit);
    if (index == 0)
        return {};
    const std::string text = IndString(kGeneralTextList, index);
    if (!hasSuit)
        return text;
    // Here the suit stands inside the phrase: opening text, suit, then the solo suffix. The other
    // kinds with a suit put its name in front.
    if (KindOf(kind) == kPureSuitSolo)
        return text + SuitName(trumpSuit, germanSuits) + IndString(kGeneralTextList, kIndexSoloSuffix);
    return SuitName(trumpSuit, germanSuits) + text;
}

int PlainAnnouncementLevel(int level) {
    if (level == kContraWithAllCards)
        return kContra;
    if (level == kReWithAllCards)
        return kRe;
    return level;
}

std::string AnnouncementLevelText(int level) {
    level = PlainAnnouncementLevel(level);
    // Checked after the mapping above, so 8 and 9 pass as Contra and Re; levels 0 to 5 then read
    // items 51 to 56.
    if (level < kContra || level > kSchwarz)
        return {};
    return IndString(kGeneralTextList, kFirstLevelText + level);
}

int DokoStyleTextIndex(int styleCode) {
    if (styleCode < 1 || styleCode > 29 || styleCode % 5 == 0)
        return -1;
    // Codes come in blocks of five with the fifth unused, while the items run on in fours. Code 7
    // is family 1, level 1, item 144 + 4 + 1 = 149; the last code, 29, gives 144 + 20 + 3 = 167.
    const int family = (styleCode - 1) / 5;
    const int level = (styleCode - 1) % 5;
    return 144 + 4 * family + level;
}

std::string GameStyleName(int styleCode) {
    const int index = DokoStyleTextIndex(styleCode);
    return index < 0 ? std::string() : IndString(kGeneralTextList, index);
}
