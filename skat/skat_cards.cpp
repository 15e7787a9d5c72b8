/*
 * Translates cards between the three orders, keeps the bid ladder and converts declared games to
 * and from game codes. Analysis order is the hub for cards: conversions between session and engine
 * order, and the points of a session card, all go through it. The ladder has to be loaded before
 * NextAbove can find a value; until then it is empty and gives 0. Declarations and codes are
 * mapped by bit tests whose order decides which game wins when several bits are set.
 */
#include "skat/skat_cards.h"

#include <algorithm>

#include "toolbox/services.h"

BidLadder gSkatBidLadder;

int ToAnalysisCard(int card) {
    switch (LowBits(card)) {
    case 1: case 2: case 3: return card;
    case 4: return card + 2;   // ten
    case 5: return card + 3;   // jack: position 8 of its suit
    case 6: case 7: return card - 2;  // queen, king
    // The ace is stored with low bits 0, so it falls here together with card 0, which has to stay
    // 0; ace 8 becomes 7, and ace 16 becomes 15.
    default: return card == 0 ? 0 : card - 1;  // ace
    }
}

int FromAnalysisCard(int card) {
    switch (LowBits(card)) {
    case 1: case 2: case 3: return card;
    case 4: case 5: return card + 2;  // queen, king
    case 6: return card - 2;          // ten
    case 7: return card + 1;          // ace
    default: return card == 0 ? 0 : card - 3;  // jack
    }
}

int AnalysisToEngineCard(int card) {
    if (card == 0)
        return 0;
    const int low = LowBits(card);
    // Stepping back 4 keeps the jack in its suit: 8 becomes 4, and 32 becomes 28.
    if (low == 0)
        return card - 4;  // the jack: position 4 of its own suit
    return low <= 3 ? card : card + 1;
}

int EngineToAnalysisCard(int card) {
    if (card == 0)
        return 0;
    const int low = LowBits(card);
    if (low == 4)
        return card + 4;
    if (low >= 1 && low <= 3)
        return card;
    return card - 1;  // queen, king, ten and ace move one place down
}

// A session jack 5 becomes 8 in analysis order and then 4 for the engine.
int SessionToEngineCard(int card) { return AnalysisToEngineCard(ToAnalysisCard(card)); }
int EngineToSessionCard(int card) { return FromAnalysisCard(EngineToAnalysisCard(card)); }

int AnalysisCardPoints(int card) {
    if (card == 0)
        return 0;
    // Indexed by the low bits in analysis order, where 0 is the jack; without the test above, card
    // 0 would count 2 points.
    static constexpr int kPoints[8] = {2, 0, 0, 0, 3, 4, 10, 11};
    return kPoints[LowBits(card)];
}

int SessionCardPoints(int card) { return AnalysisCardPoints(ToAnalysisCard(card)); }

// ---- Bid ladder ----

namespace {

// The ladder up to 204 is the same for every grand-ouvert value.
constexpr int16_t kCommonLadder[] = {
    17,  18,  20,  22,  23,  24,  27,  30,  33,  35,  36,  40,  44,  45,  46,  48,  50,  54,  55,  59,  60,
    63,  66,  70,  72,  77,  80,  81,  84,  88,  90,  96,  99,  100, 108, 110, 117, 120, 121, 126, 130, 132,
    135, 140, 143, 144, 150, 153, 154, 156, 160, 162, 165, 168, 170, 176, 180, 187, 192, 198, 204};
constexpr int16_t kTop24[] = {216, 240, 264};
constexpr int16_t kTop30[] = {210, 216, 240, 270, 300};
// The longest tail: its 6 values and the 61 common ones fill the 67 entries of the ladder exactly,
// so a longer one would write past the array. A tail has to start above 204 to keep the ladder
// ascending.
constexpr int16_t kTop36[] = {216, 240, 252, 288, 324, 360};

}  // namespace

bool LoadBidLadder(BidLadder& ladder, int grandOuvertValue) {
    std::span<const int16_t> top;
    switch (grandOuvertValue) {
    case 24: top = kTop24; break;
    case 30: top = kTop30; break;
    case 36: top = kTop36; break;
    default: return false;
    }
    // Wipes the old tail, since going from the 36 ladder to the 24 ladder leaves three fewer
    // values in use.
    std::fill(std::begin(ladder.values), std::end(ladder.values), int16_t(0));
    int n = 0;
    for (int16_t v : kCommonLadder) ladder.values[n++] = v;
    for (int16_t v : top) ladder.values[n++] = v;
    ladder.count = n;
    return true;
}

int BidLadder::NextAbove(int bid) const {
    // Relies on ascending values: above 204 comes 210 on the 30 ladder but 216 on the other two.
    for (int16_t v : Values())
        if (v > bid)
            return v;
    return 0;
}

int EncodeBidValue(int value) {
    switch (value) {
    case 264: case 300: case 360: return 255;
    case 270: case 324: return 254;
    case 288: return 253;
    // Values up to 252 stand for themselves, which keeps 253 to 255 free for the codes; an
    // unlisted 260 would be stored as 252.
    default: return std::clamp(value, 0, 252);
    }
}

int DecodeBidValue(int byte, int grandOuvertValue) {
    switch (byte) {
    case 253: return 288;
    case 254: return grandOuvertValue == 30 ? 270 : 324;
    case 255:
        switch (grandOuvertValue) {
        case 24: return 264;
        case 30: return 300;
        case 36: return 360;
        // Without a known grand-ouvert value the byte cannot be resolved and comes back unchanged.
        default: return 255;
        }
    default: return byte;
    }
}

// ---- Declarations ----

int GameCodeFromDeclaration(int flags, int nullVariant, int trumpSuit, bool hand) {
    // Null is decided first, and the suit, Schneider and Schwarz flags are then ignored.
    if ((flags & (kFlagNull | kFlagNullPlayable)) != 0) {
        if (hand)
            return nullVariant == kNullOuvert || nullVariant == kNullOuvertHand ? kCodeNullOuvertHand
                                                                                : kCodeNullHand;
        switch (nullVariant) {
        case kNullHand: return kCodeNullHand;
        case kNullOuvert: return kCodeNullOuvert;
        case kNullOuvertHand: return kCodeNullOuvertHand;
        default: return kCodeNull;
        }
    }
    int code = 0;
    if ((flags & kFlagHand) != 0 || hand)
        code |= kCodeHand;
    if ((flags & kFlagSchneider) != 0)
        code |= kCodeSchneider;
    if ((flags & kFlagSchwarz) != 0)
        code |= kCodeSchwarz;
    if ((flags & kFlagOuvert) != 0)
        code |= kCodeOuvert;
    if ((flags & kFlagGrand) != 0)
        code |= kCodeGrand;
    else if ((flags & kFlagSuit) != 0) {
        // The range matters because the next bits have other meanings: 1 << 4 is kCodeGrand and 1
        // << 5 is kCodeHand. A bad suit beeps and leaves the code without a game bit.
        if (trumpSuit >= 0 && trumpSuit <= 3)
            code |= 1 << trumpSuit;
        else
            SysBeep(6);
    }
    return code;
}

Declaration DeclarationFromGameCode(int code) {
    Declaration d;
    switch (code) {
    case kCodeNull: d.flags = kFlagNull | kFlagNullPlayable; d.nullVariant = kNullPlain; return d;
    case kCodeNullHand: d.flags = kFlagNull | kFlagNullPlayable; d.nullVariant = kNullHand; return d;
    case kCodeNullOuvert: d.flags = kFlagNull | kFlagNullPlayable; d.nullVariant = kNullOuvert; return d;
    case kCodeNullOuvertHand:
        d.flags = kFlagNull | kFlagNullPlayable;
        d.nullVariant = kNullOuvertHand;
        return d;
    default: break;
    }
    const int suit = TrumpSuitOfCode(code);
    if (suit >= 0) {
        d.flags = kFlagSuit;
        d.trumpSuit = suit;
    } else if ((code & kCodeGrand) != 0) {
        d.flags = kFlagGrand;
    } else {
        // Neither suit nor grand, as with kCodeRamsch: the flags stay 0, which GameFamilyFromFlags
        // reads as Ramsch.
        return d;
    }
    if ((code & kCodeHand) != 0) d.flags |= kFlagHand;
    if ((code & kCodeSchneider) != 0) d.flags |= kFlagSchneider;
    if ((code & kCodeSchwarz) != 0) d.flags |= kFlagSchwarz;
    if ((code & kCodeOuvert) != 0) d.flags |= kFlagOuvert;
    return d;
}

int GameFamilyFromFlags(int flags) {
    if ((flags & kFlagNull) != 0) return kFamilyNull;
    if ((flags & kFlagGrand) != 0) return kFamilyGrand;
    if ((flags & kFlagSuit) != 0) return kFamilySuit;
    // Tested last, so a record with both kFlagGrand and kFlagNullPlayable counts as a grand.
    if ((flags & kFlagNullPlayable) != 0) return kFamilyNull;
    return kFamilyRamsch;
}

int TrumpSuitOfCode(int code) {
    for (int suit = 0; suit < 4; ++suit)
        if ((code & (1 << suit)) != 0)
            return suit;
    return -1;
}
