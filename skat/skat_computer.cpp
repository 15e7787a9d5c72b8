/*
 * Picks the Skat game a computer player can play from its hand, tests it against the bid and
 * chooses the two cards to lay away. The steps share one hand record, a.working: its places,
 * counts, honour masks, flags, trump suit and value are read and rewritten in turn, so their order
 * matters. EvaluateForBidding prepares the record, chooses suit or grand flags, rates the null
 * game and stores a value. DeclareGameAnalysis starts from that stored result, keeps a hand game
 * as it stands, and otherwise evaluates again, raising the risk until the value reaches the bid or
 * the game is given up. LayAwayForGame then runs the discard routine for the chosen family, which
 * puts the two cards in the first places and the ten kept ones behind them.
 */
#include "skat/skat_computer.h"

#include <algorithm>
#include <vector>

#include "skat/skat_analysis.h"
#include "engine/cards.h"
#include "skat/skat_cards.h"

namespace {

// ---- Reading W ----

bool HasTrumpAce(const SkatHandRecord& w) { return (w.aceMask & 16) != 0; }
// Bit 16 in the ace and ten masks stands beside the suit bits 1, 2, 4 and 8 and repeats the honour
// of the trump suit. It depends on the trump suit, so it has to be marked again whenever that suit
// changes.
bool HasTrumpTen(const SkatHandRecord& w) { return (w.tenMask & 16) != 0; }
bool HasJack(const SkatHandRecord& w, int suit) { return (w.jackMask & (1 << suit)) != 0; }
bool HasAce(const SkatHandRecord& w, int suit) { return (w.aceMask & (1 << suit)) != 0; }
bool HasTen(const SkatHandRecord& w, int suit) { return (w.tenMask & (1 << suit)) != 0; }
// 12 is 4 + 8, the jack bits of suits 2 and 3; comparing with 12 rather than testing for non-zero
// demands both jacks.
bool BothBlackJacks(const SkatHandRecord& w) { return (w.jackMask & 12) == 12; }
// Relies on a sorted hand: empty places hold 0 and sort to the front, so a zero first place means
// the skat is not in the hand.
bool TenCards(const SkatHandRecord& w) { return w.places[0] == 0; }
// suitCounts includes the suit's jack, which is a trump in suit and grand games, so it is taken
// off here. A suit with its jack and two other cards has a plain count of 2.
int PlainCount(const SkatHandRecord& w, int suit) { return w.suitCounts[suit] - (HasJack(w, suit) ? 1 : 0); }

// A card's position in a null game (session order): 1 the seven up to 8 the ace.
int NullPosition(int sessionCard) { return LowBits(sessionCard) == 0 ? 8 : LowBits(sessionCard); }

// The null positions of a suit's cards in W (analysis order), lowest first.
std::vector<int> NullPositionsOfSuit(const SkatHandRecord& w, int suit) {
    // Converts each card from analysis codes before reading its suit and position, so the hand
    // must still be in analysis codes; after ToNullOrder the result would be wrong.
    std::vector<int> positions;
    for (uint8_t card : w.places)
        if (card != 0 && SkatSuitOf(FromAnalysisCard(card)) == suit)
            positions.push_back(NullPosition(FromAnalysisCard(card)));
    // The analysis order ranks the cards differently from the null order, so the positions need
    // their own sort. RateNullSuit and CheckNullOuvert rely on the first entry being the lowest.
    std::sort(positions.begin(), positions.end());
    return positions;
}

// The places (0 to 11) of a suit's non-jack cards among W's places from
// `from` on, lowest card first. In analysis order the jack sorts last in
// its suit and is left out; in session order (jacksIn) every card counts.
std::vector<int> SuitPlaces(const SkatHandRecord& w, int suit, int from, bool jacksIn) {
    std::vector<int> places;
    // Starting at `from` skips the cards already laid away, which occupy the first places. The
    // places found hold only until the next card moves, which is why the discard routines ask
    // again after each one.
    for (int place = from; place < 12; ++place) {
        const int card = w.places[place];
        if (card != 0 && SkatSuitOf(card) == suit && (jacksIn || !IsAnalysisJack(card)))
            places.push_back(place);
    }
    return places;
}

// Lays away the card at a zero-based place of W; n counts the cards laid away.
void LayAway(SkatHandRecord& w, int place, int& n) {
    // MoveCardToSkat counts places from 1, while the callers count from 0.
    MoveCardToSkat(w, place + 1);
    ++n;
}

// The smallest byte of the table (ties to the higher suit); that entry
// becomes 11 unless it is a marker 8 or 9.
int PickShortestSuit(uint8_t table[4]) {
    // Starting at suit 3 and replacing it only on a strictly smaller byte gives ties to the higher
    // suit. With {2, 1, 1, 4} suit 2 wins and the table becomes {2, 1, 11, 4}, so the next pick is
    // suit 1.
    int best = 3;
    for (int suit = 2; suit >= 0; --suit)
        if (table[suit] < table[best])
            best = suit;
    // An entry of 11 drops behind the counts and the other markers, so repeated picks walk through
    // the suits. Markers 8 and 9 stay, so such a suit can come up again. Once all entries are 11,
    // suit 3 is returned each time, and the callers' round limits end the loop.
    if (table[best] != 8 && table[best] != 9)
        table[best] = 11;
    return best;
}

// Clears the ace or ten bit of a card about to be laid away.
void DropHonour(SkatHandRecord& w, int card) {
    // Masks and counts have to change together, because the discard routines read both. The bit
    // test keeps a count from being lowered twice for the same honour.
    const auto bit = uint8_t(1 << SkatSuitOf(card));
    if (LowBits(card) == kAnalysisTen && (w.tenMask & bit) != 0) {
        w.tenMask &= uint8_t(~bit);
        --w.tens;
    } else if (LowBits(card) == kAnalysisAce && (w.aceMask & bit) != 0) {
        w.aceMask &= uint8_t(~bit);
        --w.aces;
    }
}

// The ten cards kept, in order behind the two laid away.
void SortKept(SkatHandRecord& w) { std::sort(w.places + 2, w.places + 12); }

// When the routines' rules leave a card to lay away: the lowest card of the
// trump suit (never a jack), else the highest card that is no jack.
void LayAwayRemainder(SkatHandRecord& w, int& n, int trumpSuit) {
    // Usually does nothing, since the discard has already laid two cards away. A trumpSuit outside
    // 0 to 3, such as the -1 passed for a grand, skips the search among the trumps.
    while (n < 2) {
        int place = -1;
        if (trumpSuit >= 0 && trumpSuit <= 3) {
            const std::vector<int> trumps = SuitPlaces(w, trumpSuit, n, false);
            if (!trumps.empty())
                place = trumps.front();
        }
        // The condition place < 0 skips this search when a trump was found and stops it at the
        // first match from the top.
        for (int p = 11; place < 0 && p >= n; --p)
            if (w.places[p] != 0 && !IsAnalysisJack(w.places[p]))
                place = p;
        // Only reached when no card but jacks is left to choose from; the last place is then taken
        // so that the loop still ends with two cards.
        if (place < 0)
            place = 11;
        DropHonour(w, w.places[place]);
        LayAway(w, place, n);
    }
}

// ---- The null rating ----

int RateNullSuit(const std::vector<int>& p, int level) {
    // Rates one suit from its sorted null positions. 0 means no risk; otherwise the rating carries
    // two numbers: rating / 4 gives the risk units and rating & 3 a class that orders the
    // discards. So 5 is one unit of class 1, 11 is two units of class 3, and 13, three units of
    // class 1, makes RateNullHand stop at once. Lower levels judge some holdings more mildly.
    const size_t len = p.size();
    // Positions past the end read as 0, so p1 to p4 can be set for every length; each case tests
    // only positions its length provides.
    auto at = [&](size_t i) { return i < len ? p[i] : 0; };
    const int p1 = at(0), p2 = at(1), p3 = at(2), p4 = at(3);
    switch (len) {
    case 0: return 0;
    // A lone seven is no risk, a lone eight rates 7, and anything higher rates 5.
    case 1: return p1 == 1 ? 0 : p1 == 2 ? 7 : 5;
    case 2:
        // With the seven held, the second card decides: seven and nine (1, 3) rate 0, seven and
        // ten (1, 4) rate 7, seven and jack (1, 5) rate 5.
        if (p1 == 1) return p2 <= 3 ? 0 : p2 == 4 ? 7 : 5;
        if (p1 == 2) return p2 == 3 ? 11 : p2 == 4 ? (level >= 3 ? 10 : 11) : 5;
        return 9;
    case 3:
        // The gaps above the low pair decide: 1, 3, 5 rates 0, while 1, 2, 8 rates 5. A third card
        // at position 6 rates 7, but 5 at level 4.
        if (p1 == 1 && p2 <= 3) return p3 == 6 ? (level == 4 ? 5 : 7) : p3 >= 7 ? 5 : 0;
        if (p1 == 1) return p3 == 5 ? (level <= 2 ? 11 : 9) : 9;
        if (p1 == 2 && p2 == 3) return p3 <= 5 ? 10 : 5;
        if (p1 == 2 && p2 == 4 && p3 == 5) return level == 1 ? 11 : 9;
        if (p1 == 2) return 9;
        return 13;
    case 4:
        if (p1 == 1 && p2 == 2) return p3 == 6 ? (p4 == 7 ? 11 : 9) : p3 >= 7 ? 9 : 0;
        if (p1 == 1 && p2 == 3) return p3 <= 5 ? (p4 == 8 ? 7 : 0) : p3 == 6 ? 6 : 9;
        // At level 4 this line is skipped, and the same holding falls to the 13 below.
        if (p1 == 1 && p2 == 4 && level != 4) return p3 == 5 ? (p4 == 8 ? 5 : 7) : 9;
        if (p1 == 1) return 13;
        // The seven is missing here, so a third card at position 4 can only mean 2, 3, 4. Then a
        // fourth card at 5 rates 10, at 6 rates 7 up to level 2, and at 7 rates 7 at level 1 only.
        if (level != 4 && p3 == 4) {
            if (p4 == 5) return 10;
            if ((p4 == 6 && level <= 2) || (p4 == 7 && level == 1)) return 7;
        }
        return 13;
    // With five cards, a third position of 6 or more means the suit ends 6, 7, 8. From level 3 on
    // that gap is rated 13, below it 0.
    case 5: return p1 == 1 && p2 <= 3 ? (p3 >= 6 && level >= 3 ? 13 : 0) : 13;
    case 6: return p1 == 1 && p2 <= 3 ? 0 : 13;
    // Seven cards lack exactly one position, so the only bad case is the suit without its seven.
    case 7: return p1 == 1 ? 0 : 13;
    // Reached with all eight cards of the suit, which leaves the other players none of it to lead.
    default: return 0;
    }
}

}  // namespace

// Turns an open null into a closed one when a long suit lacks its seven. It compares with the hand
// variants and reads analysis codes, so it has to run before ReduceDeclaredFlags and ToNullOrder.
void CheckNullOuvert(SkatAnalysis& a, int bid, const SkatValueRules& rules) {
    SkatHandRecord& w = a.working;
    if ((w.flags & kFlagNull) == 0 || (w.nullVariant != kNullOuvert && w.nullVariant != kNullOuvertHand))
        return;
    // A plain null counts 23 and a null hand 35, so the step down is taken only while the lower
    // game still covers the bid: at a bid of 24 the null ouvert stays as it is.
    if (bid > (w.nullVariant == kNullOuvert ? 23 : 35))
        return;
    for (int suit = 0; suit < 4; ++suit) {
        const std::vector<int> positions = NullPositionsOfSuit(w, suit);
        // The size test comes first and guarantees that front() has an element to read.
        if ((positions.size() == 4 || positions.size() == 5) && positions.front() != 1) {
            w.nullVariant = uint8_t(w.nullVariant == kNullOuvertHand ? kNullHand : kNullPlain);
            WorkingGameValue(a, rules, 0);  // at the declaration: twelve cards, the matadors held
            return;
        }
    }
}

// W holds its value as an encoded byte, so it has to be decoded before it is compared with a bid.
int DecodedValue(const SkatHandRecord& w, const SkatValueRules& rules) {
    return DecodeBidValue(w.value, rules.grandOuvertValue);
}

// Values the declaration now in W and writes the result back. The flags are replaced by those of
// the valuation, and a grand also changes the trump suit, so a caller that needs the earlier
// choice must save it first, as DeclareGameAnalysis does.
void WorkingGameValue(SkatAnalysis& a, const SkatValueRules& rules, int estimateStyle) {
    SkatHandRecord& w = a.working;
    const SkatGameValue valued = ValueOfDeclaration(w, w.flags, w.nullVariant, w.trumpSuit, rules, estimateStyle);
    w.flags = uint8_t(valued.flags);
    if ((w.flags & kFlagGrand) != 0)
        w.trumpSuit = kGrandTrumpSuit;
    w.value = uint8_t(EncodeBidValue(valued.value));
    w.multiplier = uint8_t(valued.levels);
    a.matadors = uint8_t(valued.matadors);
}

// Counts the suits with at least one card besides the jack: two or more cards always include one,
// a single card only if it is not the jack. The trump suit counts too.
int CountPlainSuits(const SkatHandRecord& w) {
    int n = 0;
    for (int suit = 0; suit < 4; ++suit)
        if (w.suitCounts[suit] >= 2 || (w.suitCounts[suit] == 1 && !HasJack(w, suit)))
            ++n;
    return n;
}

// Estimates how many suits keep a plain card once the skat is laid away, without changing the
// hand. Ten cards are counted as they are; with twelve, two imagined discards come from the
// shortest suits first. Counts {1, 3, 4, 2} lose the single card and then one of the pair, leaving
// {0, 3, 4, 1} and a result of 3.
int PlainSuitsAfterDiscard(const SkatHandRecord& w) {
    int left[4];
    for (int suit = 0; suit < 4; ++suit)
        left[suit] = PlainCount(w, suit);
    if (!TenCards(w)) {
        int discards = 2;
        for (int length = 1; length <= 6 && discards > 0; ++length) {
            for (int suit = 0; suit < 4 && discards > 0; ++suit) {
                if (left[suit] != length)
                    continue;
                // Both discards come from one suit when it has two or more cards and none has been
                // made yet; {2, 3, 3, 2} therefore loses suit 0 whole and gives 3.
                const int take = discards == 2 && length >= 2 ? 2 : 1;
                left[suit] -= take;
                discards -= take;
            }
        }
    }
    return int(std::count_if(left, left + 4, [](int n) { return n > 0; }));
}

// Returns the flags of a grand, or the fallback when the hand is too weak for one; fewer than
// three aces always give the fallback. The results nest bitwise: 10, 26, 58 and 122 each contain
// the bits of the one before, starting from 2, so ReduceDeclaredFlags turns each of them into 2.
int ChooseGrandLevel(const SkatHandRecord& w, int fallback, int pass) {
    int g = -1;
    // Finds the lowest suit without its ace. The result is used only with exactly three aces, when
    // there is just one such suit.
    for (int suit = 0; suit < 4 && g < 0; ++suit)
        if (!HasAce(w, suit))
            g = suit;
    // A ten whose ace is missing can be taken by that ace, so holding it lowers the result: three
    // aces, three tens and four jacks give 122 without that ten, but 26 or 10 with it.
    const bool tenG = g >= 0 && HasTen(w, g);
    const int aces = w.aces, tens = w.tens, jacks = w.jacks, level = w.level;
    const bool clubs = HasJack(w, 3);
    if (aces == 3) {
        if (tens >= 3 && jacks == 4) return !tenG ? 122 : level == 1 ? 26 : 10;
        if (tens >= 3 && (jacks == 2 || jacks == 3)) return tenG || jacks == 2 ? 2 : 10;
        if (tens == 2 && jacks >= 2) return 2;
        if (tens == 1 && jacks >= 3) return 2;
        // The order of these tests matters. This one catches the weaker hands at levels 3 and 4,
        // so the lines below that mention two or more jacks apply to levels 1 and 2 only.
        if (tens <= 1 && jacks >= 2 && level >= 3) return fallback;
        if (tens <= 1 && jacks == 4) return 2;
        if (tens == 1 && jacks == 2 && pass == 1 && w.trumpCount >= 7) return 2;
        if (tens <= 1 && jacks >= 2) return fallback;
        // Without a jack this needs level 1 or 2; the next line accepts the same tens with exactly
        // one jack at every level.
        if (tens >= 3 && jacks <= 1 && level <= 2) return 2;
        if (tens >= 3 && jacks == 1) return 2;
        return fallback;
    }
    if (aces == 4) {
        if (tens >= 3 && jacks <= 1) return 2;
        if (tens >= 3 && jacks == 2) return BothBlackJacks(w) ? 26 : 10;
        if (tens >= 3) return clubs ? (level != 4 ? 122 : 58) : 26;
        if (tens == 2 && jacks == 4) return 122;
        if (tens == 2 && jacks == 3) return clubs ? 26 : 10;
        if (tens == 2) return 2;
        if (tens == 1) return level == 1 || jacks >= 1 ? 2 : fallback;
        return fallback;
    }
    return fallback;
}

// Each case of the trump count sets r, the flags of a suit game or grand (0 for none), and
// tryGrand, which asks ChooseGrandLevel to improve on them with r as its fallback. Pass 1, used
// when the first choice misses the bid, always asks it. The result is assigned to w.flags,
// replacing earlier bits, and the trump suit may have changed as well.
int ChooseSuitOrGrand(SkatAnalysis& a, int pass, const SkatSeatContext& c, bool& handBid) {
    SkatHandRecord& w = a.working;
    handBid = false;
    int r = 0;
    bool tryGrand = false;
    const int aces = w.aces, tens = w.tens, jacks = w.jacks, level = w.level, style = c.style;
    const bool tenCards = TenCards(w);
    const bool forehand = c.seat == a.leader;
    const bool clubs = HasJack(w, 3);
    const bool bothBlack = BothBlackJacks(w);
    // True when no suit has its ace without its ten. An ace mask of 5 with a ten mask of 1 leaves
    // bit 4 over, so it is false; a hand with no ace passes trivially.
    const bool everyAceWithTen = ((w.aceMask & 15) & ~(w.tenMask & 15)) == 0;
    switch (w.trumpCount) {
    case 4:
        // Two aces and a ten make 8 and pass, one ace and two tens make 7 and fail. With at least
        // two jacks, a mask above 6 means the club jack is held or all three others (1 + 2 + 4 =
        // 7).
        if (c.biddingOption && tenCards && 3 * aces + 2 * tens > 7 && jacks >= 2 && w.jackMask > 6) {
            SetTrumpSuitOf(w, kDiamonds);
            r = kFlagSuit;
            handBid = true;
        }
        tryGrand = true;
        break;
    case 5:
        // Judges the hand with the present trump suit and, if that gives no game, repeats with a
        // lower suit of equal length. The suit only moves downward, so the loop ends. The trump
        // ace is read afresh each turn because it belongs to the new suit.
        for (;;) {
            const bool trumpAce = HasTrumpAce(w);
            // Cleared on each turn, so that a wish for a grand from a rejected trump suit does not
            // carry over; only the last suit tried decides.
            tryGrand = false;
            if (level >= 2) {
                if (jacks == 0 && tenCards) {
                    tryGrand = true;
                } else if (level != 2) {
                    if (jacks <= 1) {
                        if (aces >= 3)
                            r = kFlagSuit;
                        tryGrand = true;
                    } else if (!(level == 3 || trumpAce)) {
                        tryGrand = true;
                    }
                }
            }
            if (!tryGrand) {
                // m counts side suits of at least three plain cards headed by the ace. One is
                // enough to ask for a grand, with the suit game as fallback if there are two aces
                // in all.
                int m = 0;
                for (int suit = 0; suit < 4; ++suit)
                    if (suit != w.trumpSuit && PlainCount(w, suit) > 2 && HasAce(w, suit))
                        ++m;
                if (m >= 1) {
                    if (aces >= 2)
                        r = kFlagSuit;
                    tryGrand = true;
                } else if (aces >= 3) {
                    r = ChooseGrandLevel(w, kFlagSuit, pass);
                } else if (level == 1) {
                    r = kFlagSuit;
                } else if (level == 4) {
                } else if (jacks >= 3) {
                    if (level < 3 || aces != 0) {
                        r = kFlagSuit;
                        if (tenCards)
                            SetTrumpSuitOf(w, kDiamonds);
                    }
                } else if (jacks == 2 && tens >= 2 && (aces == 2 || (aces == 1 && !trumpAce)) &&
                           ((level == 3 && bothBlack) || (level == 2 && !HasJack(w, kDiamonds)))) {
                    r = kFlagSuit;
                }
            }
            // Leaves the loop with the present trump suit; a lower one is tried only while no game
            // was found.
            if (r != 0)
                break;
            // A lower suit as long as the trump suit is tried in its place.
            int lower = -1;
            for (int suit = w.trumpSuit - 1; suit >= 0 && lower < 0; --suit)
                if (PlainCount(w, suit) == PlainCount(w, w.trumpSuit))
                    lower = suit;
            if (lower < 0) {
                // No other suit is as long, so a grand is the last chance, and r is still 0 as its
                // fallback.
                tryGrand = true;
                break;
            }
            SetTrumpSuitOf(w, lower);
        }
        break;
    case 6: {
        const bool trumpAce = HasTrumpAce(w);
        bool done = false;
        // The trump ace is the only ace here. With at most one ten and a number of plain suits
        // other than 2, this branch alone decides, and done keeps the broader rules below from
        // granting a suit game after all.
        if ((jacks >= 3 || (jacks == 2 && level == 1)) && trumpAce && aces <= 1) {
            if (tens <= 1 && CountPlainSuits(w) != 2) {
                if (level != 4 && (((level == 1 || tenCards) && tens == 1) || jacks == 4))
                    r = kFlagSuit;
                done = true;
            } else {
                r = kFlagSuit;
            }
        }
        if (done)
            break;
        if (aces <= 1) {
            if (jacks == 0) {
                if (level <= 2 && aces == 1 && (level == 1 || tens >= 1))
                    r = kFlagSuit;
            } else if (aces == 0) {
                if (level <= 2 && ((tens >= 3 && bothBlack) || CountPlainSuits(w) == 2 ||
                                   (pass == 1 && jacks >= 3 && tens >= 1 && bothBlack)))
                    r = kFlagSuit;
            } else if (tens >= 2 || (level != 4 && (tens >= 1 || level == 1))) {
                r = kFlagSuit;
            }
        } else {
            // Two or more aces always give at least a suit game. The style tests below can choose
            // the grand outright; they clear tryGrand because ChooseGrandLevel gives only its
            // fallback for two aces.
            r = kFlagSuit;
            tryGrand = true;
            if (style >= 9 && style <= 11) {
                if (clubs && jacks >= 3 && aces == 2 && everyAceWithTen && tens >= 2 && PlainSuitsAfterDiscard(w) < 4) {
                    r = kFlagGrand;
                    tryGrand = false;
                }
            } else if (style >= 14) {
                if ((jacks >= 3 || (bothBlack && forehand)) && aces == 2 && everyAceWithTen &&
                    (!tenCards || PlainSuitsAfterDiscard(w) < 4)) {
                    r = kFlagGrand;
                    tryGrand = false;
                }
            }
        }
        break;
    }
    case 7: {
        const bool trumpAce = HasTrumpAce(w), trumpTen = HasTrumpTen(w);
        // k includes the trump suit, so k < 3 means at most one side suit is expected to remain
        // after the discard.
        const int k = PlainSuitsAfterDiscard(w);
        if (jacks <= 2 && !bothBlack) {
            // At level 4 without the club jack, an ace outside trumps is needed: with the trump
            // ace held, aces must be at least 2. Otherwise r stays 0.
            if (level < 4 || clubs || aces > (trumpAce ? 1 : 0))
                r = kFlagSuit;
            if (style >= 14)
                tryGrand = true;
        } else if (trumpAce && aces >= 3) {
            // In the first pass, three aces without the trump ten settle for the suit game unless
            // the player leads, but still let ChooseGrandLevel look for a grand. Every other hand
            // of this branch becomes a grand directly.
            if (pass == 0 && aces == 3 && !trumpTen && !forehand) {
                r = kFlagSuit;
                tryGrand = true;
            } else {
                r = kFlagGrand;
            }
        } else if (trumpAce && aces == 2 && trumpTen) {
            r = kFlagGrand;
        } else if (trumpAce && aces == 2) {
            if (k < 3 && style >= 9 && jacks >= 3)
                r = bothBlack ? kFlagGrand : kFlagSuit;
            else
                r = style >= 14 && ((!tenCards && k < 4) || k < 3) && (jacks >= 3 || forehand) ? kFlagGrand : kFlagSuit;
        } else if (trumpAce) {
            // Read it in reverse: the grand needs style 14 or more, few enough suits left (at most
            // 2 with ten cards, at most 3 with twelve), and either three jacks or the lead.
            r = style < 14 || (tenCards && k > 2) || k > 3 || (jacks < 3 && !forehand) ? kFlagSuit : kFlagGrand;
        } else if (aces >= 3) {
            r = level >= 3 ? 9 : 25;
        } else if (aces >= 1 && style >= 9 && jacks >= 3) {
            r = k > 2 ? kFlagSuit : kFlagGrand;
        } else {
            r = kFlagSuit;
        }
        break;
    }
    case 8: {
        const bool trumpAce = HasTrumpAce(w), trumpTen = HasTrumpTen(w);
        if (jacks >= 3) {
            if (trumpAce)
                r = aces >= 3 ? 10 : kFlagGrand;
            else if (trumpTen)
                r = aces >= 1 ? kFlagGrand : clubs ? (PlainSuitsAfterDiscard(w) > 2 ? kFlagSuit : kFlagGrand) : kFlagSuit;
            else
                r = kFlagSuit;
        } else if (jacks <= 1 && style >= 14) {
            r = trumpAce && forehand ? kFlagGrand : kFlagSuit;
        } else {
            r = kFlagSuit;
        }
        break;
    }
    case 9:
        if (bothBlack) {
            // Compares all tens with the trump ten alone, so it is true exactly when a ten outside
            // trumps is held.
            if (tens > (HasTrumpTen(w) ? 1 : 0))
                r = jacks >= 3 ? kFlagGrand : style >= 14 && forehand ? 10 : 9;
            else
                r = HasTrumpAce(w) && jacks >= 3 ? 26 : 10;
        } else if (clubs || HasJack(w, kSpades)) {
            r = jacks >= 3 ? kFlagGrand : style >= 14 && forehand ? 10 : 9;
        } else {
            r = 9;
        }
        break;
    case 10:
    case 11: r = clubs && HasTrumpAce(w) ? 122 : 26; break;
    default: tryGrand = true; break;
    }

    int flags = r;
    // In pass 1 this runs for every hand, so a suit game from the switch can still become a grand;
    // r survives only as the fallback.
    if (tryGrand || pass != 0) {
        int fallback = r;
        bool decided = false;
        // A short trump suit with many aces and tens gets a suit game as fallback. Trump ace and
        // ten without a jack need a void suit for that; without one, the fallback stays r.
        if (w.trumpCount == 4 && level <= 2 && aces >= 3 && tens >= 2) {
            if (HasTrumpAce(w) && HasTrumpTen(w) && jacks == 0) {
                const bool voidSuit = std::any_of(w.suitCounts, w.suitCounts + 4, [](uint8_t n) { return n == 0; });
                if (voidSuit) {
                    flags = ChooseGrandLevel(w, kFlagSuit, pass);
                    decided = true;
                }
            } else {
                fallback = kFlagSuit;
                if (clubs && tenCards)
                    SetTrumpSuitOf(w, kDiamonds);
            }
        }
        if (!decided)
            flags = ChooseGrandLevel(w, fallback, pass);
    }
    w.flags = uint8_t(flags);
    return flags;
}

// Rates each suit with RateNullSuit, adds the results up and decides whether a null is playable
// and in which variant. It adds its flag to w.flags, so it must run after ChooseSuitOrGrand, which
// assigns them. The ratings stay in W for the null discards.
void RateNullHand(SkatAnalysis& a, const SkatSeatContext& c) {
    SkatHandRecord& w = a.working;
    std::fill(std::begin(w.nullRatings), std::end(w.nullRatings), uint8_t(0));
    // W in analysis codes, each suit's cards in the null order.
    WorkingHandToSessionOrder(a);
    // Sorting in session order puts each suit in null order, and the empty places in front let
    // TenCards answer correctly. Every exit sorts again to restore the analysis order.
    SortHand(w);
    a.scratch = TenCards(w) ? 2 : 0;
    a.cardCount = 22;
    WorkingHandToAnalysisOrder(a);
    w.nullVariant = kNullPlain;
    const bool tenCards = a.scratch == 2;
    const int level = w.level;
    for (int suit = 0; suit < 4; ++suit) {
        const std::vector<int> positions = NullPositionsOfSuit(w, suit);
        const int rating = RateNullSuit(positions, level);
        w.nullRatings[suit] = uint8_t(rating);
        // One suit rated 13 rules the null out, whatever the others hold. The suits after it keep
        // the rating 0 set at the start.
        if (rating == 13) {
            SortHand(w);
            return;
        }
    }
    SortHand(w);
    int u = 0, weight = 0;
    bool has11 = false, singleton7 = false;
    for (int suit = 0; suit < 4; ++suit) {
        const int rating = w.nullRatings[suit];
        // u adds up the risk units while weight records which ratings they came from. Ratings 7
        // and 5 give u = 2 and weight 16 + 1 = 17: a plain null with ten cards, a null ouvert with
        // twelve.
        u += rating / 4;
        switch (rating) {
        case 5: weight += 1; break;
        case 9: weight += 2; break;
        case 6: weight += 4; break;
        case 10: weight += 8; break;
        case 7: weight += 16; break;
        case 11: weight += 32; has11 = true; break;
        default: break;
        }
        // A rating of 7 on a single card means a lone eight.
        if (rating == 7 && w.suitCounts[suit] == 1)
            singleton7 = true;
    }
    bool playable = false;
    int variant = kNullPlain;
    const bool forehand = c.seat == NextSeatOfThree(c.dealer);
    switch (u) {
    case 0: playable = true; variant = kNullOuvertHand; break;
    case 1:
        playable = true;
        // With u = 1 just one suit carries risk, and a weight below 4 means it is rated 5. Only
        // that case, at level 4 with ten cards, stays a plain null.
        if (!(weight < 4 && level == 4 && tenCards))
            variant = kNullOuvert;
        break;
    case 2:
        if (weight >= 32) {
            playable = true;
            variant = tenCards ? kNullHand : kNullOuvert;
        } else if (weight >= 16 || (level <= 2 && (level == 1 || weight > 3))) {
            playable = true;
            variant = tenCards ? kNullPlain : kNullOuvert;
        } else if (!tenCards) {
            playable = true;
            variant = kNullOuvert;
        }
        break;
    case 3:
        if (tenCards && level == 4)
            break;
        // With u = 3, a weight of 48 comes from an 11 with a 7 or from three 7s; levels 3 and 4
        // then keep the plain variant.
        if (weight >= 48 && level >= 3) {
            playable = true;
        } else if (weight >= 48) {
            playable = true;
            variant = singleton7 ? kNullOuvert : level == 1 ? kNullHand : kNullPlain;
        } else if (weight >= 32) {
            playable = true;
            if (forehand && has11)
                variant = kNullOuvert;
        } else {
            playable = (level == 1 && weight >= 16) || (!tenCards && weight >= 4);
        }
        break;
    case 4:
        if (tenCards && level == 4)
            break;
        // has11 matters here, since three 7s and a 5 also pass 48 without any 11.
        if (level == 4 || tenCards || weight < 8)
            playable = has11 && weight >= 48;
        else
            playable = weight >= 32 || level == 1;
        break;
    default: break;
    }
    if (playable) {
        w.flags |= kFlagNullPlayable;
        w.nullVariant = uint8_t(variant);
    }
}

// The order is fixed: the trump suit is chosen from the counted hand, and the trump honours can be
// marked only once that suit is known.
void PrepareWorkingHand(SkatHandRecord& w) {
    SortHand(w);
    CountAcesAndTens(w);
    CountJacks(w);
    ChooseTrumpSuit(w);
    MarkTrumpHonours(w);
}

// Evaluates the hand at w.level from scratch, so it can be repeated with another level, as
// ReachBidBoldly does. It overwrites the flags, trump suit, null variant and value in W.
void EvaluateForBidding(SkatAnalysis& a, const SkatSeatContext& c) {
    SkatHandRecord& w = a.working;
    PrepareWorkingHand(w);
    bool handBid = false;
    ChooseSuitOrGrand(a, 0, c, handBid);
    RateNullHand(a, c);
    WorkingGameValue(a, c.rules, AnalysisEstimateStyle(w));
    // The null flag is set only after the value has been worked out, which is why
    // DeclareGameAnalysis values the game again before comparing it with the bid.
    if ((w.flags & kFlagNullPlayable) != 0)
        w.flags |= kFlagNull;
    // A hand bid is entered at the lowest bid instead of its computed value, but only if no null
    // was chosen.
    if (handBid && (w.flags & kFlagNull) == 0)
        w.value = kLowestBid;
}

// Strips a declaration down for a player who takes the skat. Outside null only the three lowest
// flag bits survive: 122 and 26 become 2, 25 and 9 become 1. For a null the flags stay and the
// variant keeps just its bit 2.
void ReduceDeclaredFlags(SkatHandRecord& w) {
    if ((w.flags & kFlagNull) != 0)
        w.nullVariant &= 2;
    else
        w.flags &= 7;
}

// From here on W holds session codes. The null discards need them, while the helpers that convert
// from analysis codes no longer apply.
void ToNullOrder(SkatAnalysis& a) {
    WorkingHandToSessionOrder(a);
    SortHand(a.working);
}

// Returns true when the bidding already settled on a hand game; the caller then stops, so nothing
// is evaluated again or laid away. It must read the flags before a new evaluation overwrites them.
bool KeepBiddingDeclaration(SkatAnalysis& a) {
    SkatHandRecord& w = a.working;
    a.handGame = 0;
    // A game announced as hand from the deal stays.
    if ((w.flags & kFlagNull) == 0 && (w.flags & kFlagHand) != 0) {
        a.handGame = 1;
        a.playKind = (w.flags & kFlagSuit) != 0 ? kFamilySuit : kFamilyGrand;
        return true;
    }
    if ((w.flags & kFlagNull) != 0 && (w.nullVariant == kNullHand || w.nullVariant == kNullOuvertHand)) {
        a.handGame = 1;
        a.playKind = kFamilyNull;
        // Emptying the first two places leaves just the ten cards of the hand before the order is
        // changed.
        w.places[0] = w.places[1] = 0;
        ToNullOrder(a);
        return true;
    }
    return false;
}

// Stores 7 in handGame, distinct from the 0 and 1 that KeepBiddingDeclaration uses.
void GiveUpGame(SkatAnalysis& a) {
    a.playKind = kFamilyNone;
    a.handGame = 7;
}

// First lowers the level step by step, then falls back on the game chosen in the bidding. Returns
// true when W holds a declaration worth at least the bid.
bool ReachBidBoldly(SkatAnalysis& a, const SkatSeatContext& c, const KeptBiddingChoice& kept, int bid) {
    SkatHandRecord& w = a.working;
    // A bolder evaluation, one level at a time, until a game reaches the bid;
    // the skat is taken, so like the evaluations before it this one declares
    // no hand game and nothing only a hand game announces.
    for (int level = kept.level - 1; level >= 1; --level) {
        // A kept level of 3 tries 2 and then 1; a kept level of 1 skips the loop. Each turn
        // repeats the caller's sequence of evaluating, reducing and valuing, since
        // EvaluateForBidding alone leaves the hand flags in place.
        w.level = uint8_t(level);
        EvaluateForBidding(a, c);
        ReduceDeclaredFlags(w);
        WorkingGameValue(a, c.rules, AnalysisEstimateStyle(w));
        if (DecodedValue(w, c.rules) >= bid)
            break;
    }
    // The lower level served only for the search; the game goes on with the level from the
    // bidding.
    w.level = uint8_t(kept.level);
    if (DecodedValue(w, c.rules) >= bid)
        return true;
    w.flags = uint8_t(kept.flags);
    // Rebuilds counts and trump choice in the order of PrepareWorkingHand, because the tries above
    // may have changed them.
    CountAcesAndTens(w);
    CountJacks(w);
    ChooseTrumpSuit(w);
    // The trump count the kept suit would have: all jacks plus its plain cards. A kept trump suit
    // above 3 has no cards of its own, so only the jacks count.
    const int u = w.jacks + (kept.trumpSuit <= 3 ? PlainCount(w, kept.trumpSuit) : 0);
    // The newly chosen trump suit replaces the kept one only if a suit game was bid, the last try
    // gave no value and the new suit is longer.
    const bool keepChosen = (kept.flags & kFlagSuit) != 0 && w.value == kNoBid && w.trumpCount > u;
    if (!keepChosen) {
        w.trumpSuit = uint8_t(kept.trumpSuit);
        w.trumpCount = uint8_t(u);
    }
    MarkTrumpHonours(w);
    WorkingGameValue(a, c.rules, AnalysisEstimateStyle(w));
    return DecodedValue(w, c.rules) >= bid;
}

// Needs the final flags in W, since they alone select the family. Each discard leaves the two
// cards in places 0 and 1, where the loop below picks them up.
void LayAwayForGame(SkatAnalysis& a, const SkatSeatContext& c) {
    SkatHandRecord& w = a.working;
    const int family = GameFamilyFromFlags(w.flags);
    if (family == kFamilyNull) {
        a.playKind = kFamilyNull;
        // Has to come before the discard: the null routines take the last place of a suit as its
        // highest card, which holds only in session order.
        ToNullOrder(a);
        if (c.style >= 9)
            DiscardForNull(a);
        else
            DiscardForNullSimple(a);
    } else if (family == kFamilySuit) {
        a.playKind = kFamilySuit;
        DiscardForSuitGame(a, c.style);
    } else {
        a.playKind = kFamilyGrand;
        DiscardForGrand(a, c.style);
    }
    // The declarer's side starts with the points of the cards laid away.
    const bool null = a.playKind == kFamilyNull;
    // The two trick entries carry the discards to AddTrickPoints. After a null they are still
    // session codes and have to be converted back first.
    for (int i = 0; i < 2; ++i) {
        MarkCardGone(a, w.places[i]);
        a.trick[i] = uint8_t(null ? ToAnalysisCard(w.places[i]) : w.places[i]);
    }
    AddTrickPoints(a, 2, 0);
}

// Tries ever riskier choices, each only if the one before falls short of the bid: a fresh
// evaluation, a second pass aimed at a grand, a plain null, then lower levels. If all fail, the
// game is given up and no card is laid away.
void DeclareGameAnalysis(SkatAnalysis& a, const SkatSeatContext& c) {
    SkatHandRecord& w = a.working;
    if (KeepBiddingDeclaration(a))
        return;
    // Saved now because EvaluateForBidding overwrites these fields; the fallbacks below need the
    // choice made in the bidding.
    const KeptBiddingChoice kept{w.flags, w.trumpSuit, w.level, w.nullVariant};
    const int v0 = DecodedValue(w, c.rules);
    const int bid = DecodeBidValue(a.bid, c.rules.grandOuvertValue);

    EvaluateForBidding(a, c);
    // Has to come before the reduction, which removes the difference between the hand and skat
    // variants that this check reads.
    CheckNullOuvert(a, bid, c.rules);
    ReduceDeclaredFlags(w);
    WorkingGameValue(a, c.rules, AnalysisEstimateStyle(w));
    if (DecodedValue(w, c.rules) < bid) {
        bool handBid = false;
        ChooseSuitOrGrand(a, 1, c, handBid);
        ReduceDeclaredFlags(w);
        WorkingGameValue(a, c.rules, AnalysisEstimateStyle(w));
    }
    bool plainNull = false;
    if (DecodedValue(w, c.rules) < bid) {
        // The plain null counts 23, so at a bid of 23 this still holds the game, while 24 moves on
        // to the bolder search.
        if ((kept.flags & kFlagNull) != 0 && bid <= 23 && kept.level <= 2) {
            plainNull = true;
        } else if (v0 <= kLowestBid || !ReachBidBoldly(a, c, kept, bid)) {
            GiveUpGame(a);
            return;
        }
    }
    if (plainNull) {
        // The second pass replaced the flags, so the bidding's null flag is put back;
        // LayAwayForGame reads the family from it.
        w.flags = uint8_t(kept.flags);
        w.nullVariant = kNullPlain;
    }
    LayAwayForGame(a, c);
}

// ---- The discards ----

namespace {

// A suit game's or a grand's working table: each suit's non-jack cards.
struct DiscardTable {
    // bytes is the table PickShortestSuit works on: plain counts at first, later mixed with the
    // markers 8 to 11. start keeps the first counts, so rules about a suit's original length still
    // work after cards have left it.
    uint8_t bytes[4];
    uint8_t start[4];
    explicit DiscardTable(const SkatHandRecord& w) {
        for (int suit = 0; suit < 4; ++suit)
            bytes[suit] = start[suit] = uint8_t(PlainCount(w, suit));
    }
    // A suit taken by the shortest-suit pick and not settled counts its cards again.
    void RestoreTaken(const SkatHandRecord& w) {
        // Entries of 10 stay and so rank behind the restored suits. The restored number comes from
        // suitCounts, which includes the jack, and can be one higher than the plain count in
        // start.
        for (int suit = 0; suit < 4; ++suit)
            if (bytes[suit] == 11)
                bytes[suit] = w.suitCounts[suit];
    }
};


constexpr int kDiscardRounds = 40;  // no discard takes more picks than this

// Lays away the suit's card at an index of its non-jack cards (0 the lowest).
void LayAwayOfSuit(SkatHandRecord& w, int suit, int index, int& n) {
    // The suit must still have a plain card, which the callers check first. An index past the end
    // is brought back to the highest card.
    const std::vector<int> places = SuitPlaces(w, suit, n, false);
    const int place = places[size_t(std::clamp(index, 0, int(places.size()) - 1))];
    // Comes first because moving the card changes what stands at this place.
    DropHonour(w, w.places[place]);
    LayAway(w, place, n);
}

// Lays away the suit's top card that is no jack (the ace where ace and ten
// are held) and takes both the ten and the ace out of W's count of them.
void DiscardTopPlainCard(SkatHandRecord& w, int suit, int& n) {
    const std::vector<int> places = SuitPlaces(w, suit, n, false);
    if (places.empty())
        return;
    // With both honours cleared, the suit no longer counts as holding its ace, and the later steps
    // of the grand's discard treat it that way.
    LayAway(w, places.back(), n);
    const auto bit = uint8_t(1 << suit);
    if ((w.tenMask & bit) != 0) {
        w.tenMask &= uint8_t(~bit);
        --w.tens;
    }
    if ((w.aceMask & bit) != 0) {
        w.aceMask &= uint8_t(~bit);
        --w.aces;
    }
}

// Lays away the suit's highest card that is no jack; true when the suit has
// no such card left.
bool LayAwayTopOfSuit(SkatHandRecord& w, int suit, int& n) {
    const std::vector<int> places = SuitPlaces(w, suit, n, false);
    if (!places.empty())
        LayAwayOfSuit(w, suit, int(places.size()) - 1, n);
    // Also true when the suit was empty from the start, so the caller can count it as settled in
    // both cases.
    return SuitPlaces(w, suit, n, false).empty();
}

// Phase B of the suit game's discard, and the second phase of the grand's:
// a suit's cards are weighed from the bottom up.
bool DiscardFromSuitBottom(SkatHandRecord& w, DiscardTable& t, int suit, int& n) {
    // Works on the suit until two cards are gone, the suit is empty or it is put off with the
    // marker 9. Places and count are read again on each step, since every discard shifts them.
    for (int step = 0; step < 8 && n < 2; ++step) {
        const std::vector<int> places = SuitPlaces(w, suit, n, false);
        const int d = int(places.size());
        if (d == 0)
            return true;
        auto low = [&](int i) { return LowBits(w.places[places[size_t(i)]]); };
        uint8_t& byte = t.bytes[suit];
        if (d <= 2) {
            // With one or two cards, a ten or ace at the bottom means nothing lower is left. The
            // first visit only marks the suit 9, so shorter entries are picked before it; a second
            // visit does lay the card away.
            if ((low(0) == kAnalysisTen || low(0) == kAnalysisAce) && byte != 9) {
                byte = 9;
                return true;
            }
            if (byte == 9)
                byte = 10;
            LayAwayOfSuit(w, suit, 0, n);
        } else if (d == 3) {
            if (byte == 9) {
                LayAwayOfSuit(w, suit, low(1) == kAnalysisKing ? 2 : 0, n);
            } else if (low(0) == kAnalysisKing) {
                // A king at the bottom of three means king, ten and ace; the ace goes and the suit
                // is put off.
                LayAwayOfSuit(w, suit, 2, n);
                byte = 9;
                // Of three cards, the middle one goes when it is the direct neighbour of the
                // lowest or is the queen; otherwise the lowest goes.
                return true;
            } else if (w.places[places[1]] == w.places[places[0]] + 1 || low(1) == kAnalysisQueen) {
                LayAwayOfSuit(w, suit, 1, n);
            } else {
                LayAwayOfSuit(w, suit, 0, n);
            }
        } else if (d == 4) {
            // With four cards including the ten, the highest goes; without it, the third, or the
            // highest on a later visit under the king and queen test.
            if (HasTen(w, suit))
                LayAwayOfSuit(w, suit, 3, n);
            else
                LayAwayOfSuit(w, suit, byte == 9 && (low(3) != kAnalysisKing || low(2) == kAnalysisQueen) ? 3 : 2, n);
            byte = 9;
        } else {
            LayAwayOfSuit(w, suit, d == 5 ? 4 : 5, n);
            byte = 9;
        }
    }
    return true;
}

}  // namespace

void DiscardForSuitGame(SkatAnalysis& a, int style) {
    SkatHandRecord& w = a.working;
    const int trump = w.trumpSuit;
    // Only the three suits beside trumps matter here, so the trump ace is taken off.
    const int sideAces = w.aces - (HasTrumpAce(w) ? 1 : 0);
    DiscardTable t(w);
    int n = 0;
    // Side suits with an ace count as settled from the start: with one side ace, two more suits
    // have to be dealt with. With three, no suit lacks its ace, and the phase is skipped.
    if (sideAces < 3) {
        // The short suits without their ace go first.
        int settled = sideAces;
        int keptAce = -1;
        for (int round = 0; n < 2 && settled < 3 && round < kDiscardRounds; ++round) {
            const int s = PickShortestSuit(t.bytes);
            if (s == trump)
                continue;
            if (HasAce(w, s)) {
                // Remembers an ace with one small companion. Picks go from short to long, so this
                // suit comes up before those of three or more cards that may use it below.
                if (style > 23 && t.start[s] == 2 && !HasTen(w, s))
                    keptAce = s;
                continue;
            }
            // The marker 10 survives RestoreTaken, so the next phase turns to the suits with aces
            // before this one.
            t.bytes[s] = 10;
            if (SuitPlaces(w, s, n, false).empty()) {
                ++settled;
                continue;
            }
            while (n < 2) {
                if (keptAce >= 0 && t.start[s] >= 3) {
                    // Lays away the small card beside the kept ace, leaving the ace alone, before
                    // cards are taken from a suit that began with three or more. It happens once,
                    // as keptAce is then cleared.
                    LayAwayOfSuit(w, keptAce, 0, n);
                    keptAce = -1;
                } else if (LayAwayTopOfSuit(w, s, n)) {
                    ++settled;
                    break;
                }
                if (SuitPlaces(w, s, n, false).empty()) {
                    ++settled;
                    break;
                }
            }
        }
        // Suits passed over in the first phase, those with aces among them, become available
        // again.
        t.RestoreTaken(w);
    }
    for (int round = 0; n < 2 && round < kDiscardRounds; ++round) {
        const int s = PickShortestSuit(t.bytes);
        if (s == trump)
            continue;
        DiscardFromSuitBottom(w, t, s, n);
    }
    // Too few side cards: the trump suit gives its lowest.
    LayAwayRemainder(w, n, trump);
    SortKept(w);
}

// Lays two cards away for a grand by alternating two phases: first the suits without their ace
// from the top, then all suits from the bottom. strict falls to false when a long suit is spared,
// and the second phase then becomes more reluctant.
void DiscardForGrand(SkatAnalysis& a, int style) {
    SkatHandRecord& w = a.working;
    DiscardTable t(w);
    int n = 0;
    bool strict = true, longSuitSeen = false, secondPhaseSeen = false;
    const bool noJack = w.jacks == 0;
    const bool oneSmallJack = w.jacks == 1 && !HasJack(w, 3);
    // Hands with no jack, or with many honours and one jack other than the club jack, give up high
    // cards at once: first tens without their ace, then the top cards of the longest suits holding
    // both.
    if ((style >= 19 && noJack) || (style >= 24 && oneSmallJack && w.aces >= 3 && w.tens >= 3)) {
        for (int suit = 0; suit < 4 && n < 2; ++suit)
            if (HasTen(w, suit) && !HasAce(w, suit))
                DiscardTopPlainCard(w, suit, n);
        for (int length = 7; length >= 1 && n < 2; --length)
            for (int suit = 0; suit < 4 && n < 2; ++suit)
                if (t.start[suit] == length && HasAce(w, suit) && HasTen(w, suit))
                    DiscardTopPlainCard(w, suit, n);
    }
    // Read after the step above, which may have lowered the ace count. Suits with an ace count as
    // settled for the first phase.
    int settled = w.aces;
    for (int cycle = 0; n < 2 && cycle < 8; ++cycle) {
        // Phase 1: the suits without their ace, from the top.
        for (int round = 0; n < 2 && settled < 4 && round < kDiscardRounds; ++round) {
            const int s = PickShortestSuit(t.bytes);
            if (HasAce(w, s))
                continue;
            // With three aces, the only suit without one is spared if it began with three or more
            // cards. The first phase ends without a discard, and because strict is cleared this
            // happens just once.
            if (w.aces == 3 && t.start[s] > 2 && strict && style >= 14) {
                strict = false;
                settled = 4;
                break;
            }
            t.bytes[s] = 10;
            // Below style 14 only a long trump suit is protected; from 14 on, suits that began
            // with five or more cards wait until the second phase has run once.
            const bool mayTake = style < 14 ? !(w.trumpCount > 6 && s == w.trumpSuit)
                                            : t.start[s] <= 4 || secondPhaseSeen;
            if (!mayTake || SuitPlaces(w, s, n, false).empty()) {
                ++settled;
                continue;
            }
            while (n < 2) {
                const std::vector<int> places = SuitPlaces(w, s, n, false);
                if (places.empty()) {
                    ++settled;
                    break;
                }
                // The first suit found with four or more cards left is passed over and noted in
                // longSuitSeen, which loosens the rules of the second phase and of later cycles.
                if (places.size() > 3 && !longSuitSeen && style >= 14) {
                    longSuitSeen = true;
                    strict = false;
                    ++settled;
                    break;
                }
                if (LayAwayTopOfSuit(w, s, n)) {
                    ++settled;
                    break;
                }
            }
        }
        t.RestoreTaken(w);
        settled = 4;
        // Phase 2: the suits weighed from the bottom. A suit is taken again
        // until it is done; the next one only while strict is set, or when
        // the last step on this one laid nothing away.
        secondPhaseSeen = true;
        bool ended = false;
        for (int round = 0; n < 2 && !ended && round < kDiscardRounds; ++round) {
            const int s = PickShortestSuit(t.bytes);
            bool laidAway = false;
            for (int step = 0; n < 2 && step < kDiscardRounds; ++step) {
                laidAway = false;
                const std::vector<int> places = SuitPlaces(w, s, n, false);
                const int d = int(places.size());
                if (d == 0)
                    break;
                const int c = LowBits(w.places[places[0]]);
                int index = -1;
                uint8_t& byte = t.bytes[s];
                // A suit down to ten or ace is only marked 9 on the first visit. On the second the
                // ten is laid away, while a lone ace is kept and its suit retired with 11.
                if (c == kAnalysisTen || c == kAnalysisAce) {
                    if (byte != 9)
                        byte = 9;
                    else if (c == kAnalysisTen) {
                        byte = 10;
                        index = 0;
                    } else {
                        byte = 11;
                    }
                } else if (d + c == 8) {
                    if (d == 3 && byte != 8)
                        byte = 8;
                    else
                        index = d - 1;
                } else if (d == 4 && LowBits(w.places[places[2]]) == kAnalysisTen) {
                    // The third of four cards is the ten, so the fourth is the ace, and that is
                    // the one to go.
                    index = 3;
                } else {
                    // Takes the second lowest card instead of the lowest when the two are
                    // neighbours (style 19 up), or when a long suit was spared and three cards
                    // remain with no ten in the middle.
                    const bool second = (style >= 19 && d > 1 && w.places[places[1]] == w.places[places[0]] + 1) ||
                                        (longSuitSeen && d == 3 && LowBits(w.places[places[1]]) != kAnalysisTen);
                    index = second ? 1 : 0;
                }
                // No card was chosen; the suit was only marked, and the next pick decides where to
                // go on.
                if (index < 0)
                    break;
                const int card = w.places[places[size_t(index)]];
                // Once a long suit was spared, tens and aces are no longer given up here. If only
                // the three-ace rule cleared strict, just suits that began with two cards may give
                // a card.
                if (!strict && (LowBits(card) == kAnalysisTen || LowBits(card) == kAnalysisAce ||
                                (!longSuitSeen && t.start[s] != 2))) {
                    ended = true;
                    break;
                }
                LayAwayOfSuit(w, s, index, n);
                laidAway = true;
            }
            if (!strict && laidAway)
                ended = true;
        }
        // The next cycle starts again from the original lengths, with all markers gone. With
        // settled at 3, its first phase needs to settle only one more suit.
        std::copy(t.start, t.start + 4, t.bytes);
        settled = longSuitSeen ? w.aces : 3;
    }
    // Passing -1 leaves out the trump search, so any missing discard is the highest card that is
    // no jack.
    LayAwayRemainder(w, n, -1);
    SortKept(w);
}

namespace {

// Split the ratings of RateNullSuit: 9 gives 2 units and class 1, 6 gives 1 unit and class 2, and
// 7 gives 1 unit and class 3. Class 1 is dealt with first.
int RiskUnits(int rating) { return rating / 4; }
int NullClass(int rating) { return rating == 0 ? 0 : rating & 3; }

// The place of a suit's highest card among W's cards not yet laid away
// (session order: the cards of a suit lie in the null order).
int NullSuitTop(const SkatHandRecord& w, int suit, int n) {
    // Counts the jack, which is an ordinary card in a null. Returns -1 for a suit without cards,
    // so callers have to test it before using it as a place.
    const std::vector<int> places = SuitPlaces(w, suit, n, true);
    return places.empty() ? -1 : places.back();
}

}  // namespace

// Goes through the classes in order and takes the highest cards of each risky suit. Ratings {7, 9,
// 0, 5} lay away the two highest cards of suit 1, because its class 1 comes before the class 3 of
// suit 0.
void DiscardForNullSimple(SkatAnalysis& a) {
    SkatHandRecord& w = a.working;
    int n = 0;
    for (int cls = 1; cls <= 3 && n < 2; ++cls) {
        for (int suit = 0; suit < 4 && n < 2; ++suit) {
            const int rating = w.nullRatings[suit];
            if (NullClass(rating) != cls)
                continue;
            // Ratings 9, 10 and 11 have two units and ask for two cards; the other ratings ask for
            // one.
            for (int k = RiskUnits(rating) == 2 ? 2 : 1; k > 0 && n < 2; --k) {
                const int top = NullSuitTop(w, suit, n);
                if (top >= 0)
                    LayAway(w, top, n);
            }
        }
    }
    // With too few risky cards, the last place of the sorted hand fills up the skat.
    while (n < 2)
        LayAway(w, 11, n);
    SortKept(w);
}

void DiscardForNull(SkatAnalysis& a) {
    SkatHandRecord& w = a.working;
    uint8_t r[4];
    // A copy, because suits are set to 0 here once they are dealt with while W keeps its ratings.
    std::copy(w.nullRatings, w.nullRatings + 4, r);
    int n = 0;
    // Two weak suits, one a single card: both go together when it pays.
    int l0 = -1, l1 = -1;
    for (int suit = 0; suit < 4; ++suit) {
        if (NullClass(r[suit]) != 1)
            continue;
        if (l0 < 0)
            l0 = suit;
        else if (l1 < 0)
            l1 = suit;
    }
    // Ratings 5 and 9 add up to 1 + 2 = 3 units and qualify; two suits rated 5 make only 2 and go
    // on to the general rule.
    if (l0 >= 0 && l1 >= 0 && RiskUnits(r[l0]) + RiskUnits(r[l1]) >= 3) {
        const int c0 = w.suitCounts[l0], c1 = w.suitCounts[l1];
        // Tries each suit as the single one. The test n == 0 ends the loop once a pair has been
        // laid away.
        for (int turn = 0; turn < 2 && n == 0; ++turn) {
            const int single = turn == 0 ? l0 : l1, other = turn == 0 ? l1 : l0;
            const int singleCount = turn == 0 ? c0 : c1, otherCount = turn == 0 ? c1 : c0;
            if (singleCount != 1 || otherCount < 2)
                continue;
            const int singleCard = w.places[NullSuitTop(w, single, 0)];
            // Any single card but the nine goes, together with the other suit's highest card,
            // which empties the single suit.
            if (NullPosition(singleCard) != 3) {
                LayAway(w, NullSuitTop(w, single, n), n);
                LayAway(w, NullSuitTop(w, other, n), n);
            } else {
                const std::vector<int> otherPlaces = SuitPlaces(w, other, 0, true);
                // Counts down from the top by the other suit's risk units: with positions 2, 6, 7
                // and two units this is the 6. As that is not below the lone nine, both the 7 and
                // the 6 go and the nine stays.
                const int p1 = otherPlaces[size_t(std::max(0, int(otherPlaces.size()) - RiskUnits(r[other])))];
                if (LowBits(w.places[p1]) >= LowBits(singleCard)) {
                    LayAway(w, NullSuitTop(w, other, n), n);
                    LayAway(w, NullSuitTop(w, other, n), n);
                }
            }
        }
    }
    if (n < 2) {
        int classOne = 0;
        for (int suit = 0; suit < 4; ++suit)
            classOne += NullClass(r[suit]) == 1 ? 1 : 0;
        if (classOne >= 3) {
            // The two shortest suits stay weak; longer ones of the same pass count as safe.
            int counted = 0;
            bool end = false;
            for (int length = 1; length <= 5 && !end; ++length) {
                for (int suit = 0; suit < 4; ++suit) {
                    // Reached in the pass where the second suit was counted. With suit counts {3,
                    // 2, 4, 3}, length 2 counts suit 1 and length 3 counts suit 0; suits 2 and 3
                    // follow in that pass and are set to 0.
                    if (counted >= 2) {
                        end = true;
                        if (w.suitCounts[suit] >= length)
                            r[suit] = 0;
                        continue;
                    }
                    if (w.suitCounts[suit] == length && ++counted >= 2)
                        end = true;
                }
            }
        }
        bool stop = false;
        for (int cls = 1; cls <= 3 && n < 2 && !stop; ++cls) {
            for (int suit = 0; suit < 4 && n < 2 && !stop; ++suit) {
                if (NullClass(r[suit]) != cls)
                    continue;
                const int top = NullSuitTop(w, suit, n);
                if (top < 0)
                    continue;
                // A suit of two or more units takes both discards if none was made yet, or else
                // the one left, and ends the search. A suit of one unit gives a single card and is
                // struck off, so the next suit can supply the other.
                if (RiskUnits(r[suit]) >= 2) {
                    const bool first = n == 0;
                    LayAway(w, top, n);
                    const int next = NullSuitTop(w, suit, n);
                    if (first && next >= 0)
                        LayAway(w, next, n);
                    stop = true;
                } else {
                    LayAway(w, top, n);
                    r[suit] = 0;
                }
            }
        }
    }
    while (n < 2) {
        int place = 11;
        for (int suit = 0; suit < 4; ++suit) {
            // Looks for a suit still rated as a risk that has more than one card; without one, the
            // last place serves.
            if (r[suit] != 0 && w.suitCounts[suit] > 1) {
                place = NullSuitTop(w, suit, n);
                break;
            }
        }
        // NullSuitTop gives -1 for a suit with nothing left, which is below n and so falls back to
        // the last place.
        LayAway(w, place < n ? 11 : place, n);
    }
    SortKept(w);
}
