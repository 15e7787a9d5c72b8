/*
 * Expands compact tables of card patterns into full card orders for Doppelkopf, Schafkopf and
 * Skat. Each row is repeated for its trump letters, and each repetition fills the suit into the
 * patterns to give one trump list and the side suit lists. Those lists are then parsed back into
 * card numbers, and a card's place in its list becomes its strength. The Skat orders skip the
 * tables and pass their patterns in directly.
 */
#include "engine/testing/expected_orders.h"

#include <span>
#include <sstream>

#include "engine/testing/card_notation.h"

namespace {

struct Row {
    GameKind kind;
    const char* suits;       // the trump suits the kind is played with; "-" for none
    const char* trumps;      // x stands for the trump suit
    const char* side;        // y stands for each side suit
    const char* heartsSide;  // the hearts when the heart tens are trumps
};

// The suit solo needs a row per trump suit because the heart ten is always a trump there: with
// hearts as trumps, HT must not come a second time between ace and king, which an xT pattern would
// do. Where another suit is trump, heartsSide lists the hearts without their ten for the same
// reason.
constexpr Row kRows[] = {
    {kNormalGame, "D", "HT CQ SQ HQ DQ CJ SJ HJ DJ DA DT DK D9", "yA yT yK y9", "HA HK H9"},
    {kMarriage, "D", "HT CQ SQ HQ DQ CJ SJ HJ DJ DA DT DK D9", "yA yT yK y9", "HA HK H9"},
    {kSuitSolo, "D", "HT CQ SQ HQ DQ CJ SJ HJ DJ DA DT DK D9", "yA yT yK y9", "HA HK H9"},
    {kSuitSolo, "H", "HT CQ SQ HQ DQ CJ SJ HJ DJ HA HK H9", "yA yT yK y9", nullptr},
    {kSuitSolo, "S", "HT CQ SQ HQ DQ CJ SJ HJ DJ SA ST SK S9", "yA yT yK y9", "HA HK H9"},
    {kSuitSolo, "C", "HT CQ SQ HQ DQ CJ SJ HJ DJ CA CT CK C9", "yA yT yK y9", "HA HK H9"},
    {kPureSuitSolo, "DHSC", "xA xT xK xQ xJ x9", "yA yT yK yQ yJ y9", nullptr},
    {kSuitJacksSolo, "DHSC", "CJ SJ HJ DJ xA xT xK xQ x9", "yA yT yK yQ y9", nullptr},
    {kSuitQueensSolo, "DHSC", "CQ SQ HQ DQ xA xT xK xJ x9", "yA yT yK yJ y9", nullptr},
    {kJacksSolo, "-", "CJ SJ HJ DJ", "yA yT yK yQ y9", nullptr},
    {kQueensSolo, "-", "CQ SQ HQ DQ", "yA yT yK yJ y9", nullptr},
    {kAceSolo, "-", "", "yA yT yK yQ yJ y9", nullptr},
    {kJacksKingsSolo, "-", "CJ SJ HJ DJ CK SK HK DK", "yA yT yQ y9", nullptr},
    {kQueensJacksSolo, "-", "CQ SQ HQ DQ CJ SJ HJ DJ", "yA yT yK y9", nullptr},
    {kJacksQueensSolo, "-", "CJ SJ HJ DJ CQ SQ HQ DQ", "yA yT yK y9", nullptr},
    {kKingsSolo, "-", "CK SK HK DK", "yA yT yQ yJ y9", nullptr},
    {kQueensJacksKingsSolo, "-", "CQ SQ HQ DQ CJ SJ HJ DJ CK SK HK DK", "yA yT y9", nullptr},
};

// Schafkopf: 32 cards, the queens above the jacks; the beg has no trumps
// and ranks the ten between the nine and the jack.
constexpr Row kSchafRows[] = {
    {kNormalGame, "DHSC", "CQ SQ HQ DQ CJ SJ HJ DJ xA xT xK x9 x8 x7", "yA yT yK y9 y8 y7", nullptr},
    {kSuitSolo, "DHSC", "CQ SQ HQ DQ CJ SJ HJ DJ xA xT xK x9 x8 x7", "yA yT yK y9 y8 y7", nullptr},
    {kMarriage, "DHSC", "CQ SQ HQ DQ CJ SJ HJ DJ xA xT xK x9 x8 x7", "yA yT yK y9 y8 y7", nullptr},
    {0x20000, "DHSC", "CQ SQ HQ DQ CJ SJ HJ DJ xA xT xK x9 x8 x7", "yA yT yK y9 y8 y7", nullptr},
    {kPureSuitSolo, "DHSC", "xA xT xK xQ xJ x9 x8 x7", "yA yT yK yQ yJ y9 y8 y7", nullptr},
    {kJacksSolo, "-", "CJ SJ HJ DJ", "yA yT yK yQ y9 y8 y7", nullptr},
    {kQueensSolo, "-", "CQ SQ HQ DQ", "yA yT yK yJ y9 y8 y7", nullptr},
    {kKingsSolo, "-", "CK SK HK DK", "yA yT yQ yJ y9 y8 y7", nullptr},
    {kSuitJacksSolo, "DHSC", "CJ SJ HJ DJ xA xT xK xQ x9 x8 x7", "yA yT yK yQ y9 y8 y7", nullptr},
    {kSuitQueensSolo, "DHSC", "CQ SQ HQ DQ xA xT xK xJ x9 x8 x7", "yA yT yK yJ y9 y8 y7", nullptr},
    {kJacksKingsSolo, "-", "CJ SJ HJ DJ CK SK HK DK", "yA yT yQ y9 y8 y7", nullptr},
    {kQueensJacksSolo, "-", "CQ SQ HQ DQ CJ SJ HJ DJ", "yA yT yK y9 y8 y7", nullptr},
    {kJacksQueensSolo, "-", "CJ SJ HJ DJ CQ SQ HQ DQ", "yA yT yK y9 y8 y7", nullptr},
    {kQueensJacksKingsSolo, "-", "CQ SQ HQ DQ CJ SJ HJ DJ CK SK HK DK", "yA yT y9 y8 y7", nullptr},
    {kAceSolo, "-", "", "yA yK yQ yJ yT y9 y8 y7", nullptr},
};

constexpr char kSuitLetters[] = "DHSC";

// Fills in the suit letter and drops the nines when the deck has none.
std::string Instantiate(const char* pattern, char placeholder, char suit, bool withoutNines) {
    // Only a word's first letter is compared with the placeholder, so fixed cards such as CQ pass
    // unchanged. With x, H and no nines, "CJ xA x9" becomes "CJ HA". An empty pattern gives an
    // empty string, which stands for a list without cards.
    std::istringstream words(pattern);
    std::string out, word;
    while (words >> word) {
        if (word[0] == placeholder)
            word[0] = suit;
        if (withoutNines && word[1] == '9')
            continue;
        if (!out.empty())
            out += ' ';
        out += word;
    }
    return out;
}

// The cards of a list this file wrote itself.
std::vector<int> CardsOf(const std::string& list) {
    std::istringstream words(list);
    std::vector<int> cards;
    for (std::string word; words >> word;)
        cards.push_back(ParseCard(word));
    return cards;
}

}  // namespace

std::string ExpectedOrder::Name() const {
    return "kind " + std::to_string(kind) + " trump suit " + std::to_string(trumpSuit);
}

namespace {

ExpectedOrder MakeOrder(GameKind kind, char trumpLetter, const char* trumps, const char* side, const char* heartsSide,
                        bool withoutNines) {
    ExpectedOrder order;
    order.kind = kind;
    // A letter's place in kSuitLetters is the suit number, so D gives 0 and C gives 3.
    order.trumpSuit = trumpLetter == '-' ? kNoTrumpSuit : int(std::string_view(kSuitLetters).find(trumpLetter));
    order.trumps = Instantiate(trumps, 'x', trumpLetter, withoutNines);
    for (int suit = 0; suit < 4; ++suit) {
        // The trump suit's own entry in sides stays an empty string, as its remaining cards are
        // already in the trump list.
        if (suit == order.trumpSuit)
            continue;
        const char* pattern = suit == kHearts && heartsSide ? heartsSide : side;
        order.sides[size_t(suit)] = Instantiate(pattern, 'y', kSuitLetters[suit], withoutNines);
    }
    // Cards that no list names, such as the sevens in a Doppelkopf order, keep this -1.
    order.strength.fill(-1);
    // The longest trump list, Schafkopf's with 14 cards, runs from 100 down to 87, so trumps stay
    // above the 50 that ExpectedIsTrump tests against. In the Doppelkopf normal game HT gets 100,
    // CQ 99 and D9 88.
    int strength = 100;
    for (int card : CardsOf(order.trumps))
        order.strength[size_t(card)] = strength--;
    for (const std::string& list : order.sides) {
        // The count restarts for each suit, so the aces that head their side suits all get 50.
        // Side strengths therefore rank cards within one suit and say nothing between two suits.
        strength = 50;
        for (int card : CardsOf(list))
            order.strength[size_t(card)] = strength--;
    }
    return order;
}

std::vector<ExpectedOrder> BuildOrders(std::span<const Row> rows, bool withoutNines) {
    std::vector<ExpectedOrder> orders;
    for (const Row& row : rows) {
        const std::string suits = row.suits;
        // "DHSC" yields four orders from one row. "-" is a letter like the others here, so a kind
        // without a trump suit still yields one order.
        for (char trumpLetter : suits)
            orders.push_back(MakeOrder(row.kind, trumpLetter, row.trumps, row.side, row.heartsSide, withoutNines));
    }
    return orders;
}

}  // namespace

std::vector<ExpectedOrder> ExpectedOrders(bool withoutNines) { return BuildOrders(kRows, withoutNines); }

std::vector<ExpectedOrder> SchafExpectedOrders() { return BuildOrders(kSchafRows, false); }

std::vector<ExpectedOrder> SkatExpectedOrders() {
    // The jacks above every other trump, the ten below the ace; in null the
    // natural order, the ten between the nine and the jack.
    std::vector<ExpectedOrder> orders;
    // The kind is the suit's bit: 1 for diamonds, 2 for hearts, 4 for spades and 8 for clubs.
    for (int suit = 0; suit < 4; ++suit)
        orders.push_back(MakeOrder(GameKind(1u << suit), kSuitLetters[suit], "CJ SJ HJ DJ xA xT xK xQ x9 x8 x7",
                                   "yA yT yK yQ y9 y8 y7", nullptr, false));
    orders.push_back(MakeOrder(GameKind(0x10), '-', "CJ SJ HJ DJ", "yA yT yK yQ y9 y8 y7", nullptr, false));
    // With an empty trump pattern no card gets more than 50, so ExpectedIsTrump is false for the
    // whole deck.
    orders.push_back(MakeOrder(GameKind(0x200), '-', "", "yA yK yQ yJ yT y9 y8 y7", nullptr, false));
    return orders;
}
