// Trump-draw planning: how many rounds it takes to draw the other seats'
// trumps with the confidence the seat's style asks for, how many of its trumps
// win for sure, how many trump tricks it can expect and what they bring.

#include <algorithm>

#include "engine/engine_model.h"
#include "engine/styles.h"

// Reads the counts stored in the record rather than the cards, so the record must be current.
// Games whose trumps are whole ranks add up those ranks' counts, and the games with a trump group
// use that group's count. A kind not listed, such as the ace solo, yields 0.
int EngineModel::TrumpCountOfHand(const SeatRecord& hand, int /*trumpSuit*/, GameKind kind) const {
    const int jacks = hand.rankCounts[RecordRankIndex(kRankJack)];
    const int queens = hand.rankCounts[RecordRankIndex(kRankQueen)];
    const int kings = hand.rankCounts[RecordRankIndex(kRankKing)];
    switch (KindOf(kind)) {
    case kNoGameKind: case kNormalGame: case kPureSuitSolo: case kSuitSolo: case kSuitJacksSolo:
    case kSuitQueensSolo: case kMarriage: case kSisterGameKind:
        return hand.groupCounts[kTrumpGroup];
    case kJacksSolo: return jacks;
    case kQueensSolo: return queens;
    case kJacksKingsSolo: return jacks + kings;
    case kQueensJacksSolo: case kJacksQueensSolo: return queens + jacks;
    case kKingsSolo: return kings;
    case kQueensJacksKingsSolo: return queens + jacks + kings;
    default: return 0;
    }
}

// Trumps in the deck, less those played, less the seat's own. In a normal game with 26 trumps, 8
// played and 3 held leave 15 with the others. Nothing here stops a negative result; the plan below
// clamps it.
int EngineModel::TrumpsOutsideSeat(int ownTrumps) const {
    return CardsOfGroupInDeck(kTrumpGroup, block_.trumpSuit, block_.gameKind) - CountTrumpsPlayed() - ownTrumps;
}

// The four results are zeroed first, so an invalid seat, or a game with no trumps left outside and
// none held, leaves them all at 0.
void EngineModel::PlanSuitDrawRounds(int seat, int& sureTricks, int& tricks, int& ownTrumps, int& rounds) {
    sureTricks = tricks = ownTrumps = rounds = 0;
    if (!IsSeat(seat))
        return;
    const SeatRecord& record = block_.seats[seat];
    const int trumpSuit = block_.trumpSuit;
    const GameKind kind = block_.gameKind;
    const int t = TrumpCountOfHand(record, trumpSuit, kind);
    int o = TrumpsOutsideSeat(t);
    if (o <= 0 && t == 0)
        return;
    o = std::max(o, 0);
    // An announcement by the partner lets the stronger styles plan against two trumps fewer, but
    // only from six outside trumps upwards, so at least four remain in the reckoning.
    if (o > 5 && ActingStyleAbove15() && !IsSoloGame() && PartnerAnnouncementLevel(seat) != kNoAnnouncement)
        o -= 2;

    // Draw rounds: the fewest after which no other seat is likely to hold a trump.
    const int style = record.styleCode;
    const bool smallDeck = CardsOfGroupInDeck(kTrumpGroup, trumpSuit, kind) < 16;
    // A third of the outside trumps is the lowest round count possible, an even split over three
    // seats. From there each count is tried until its chance passes the style's threshold. One or
    // two outside trumps start at 0 and become one round with no chance computed; if even r = o
    // fails, the result is o + 1.
    int r = o / 3;
    for (;; ++r) {
        if (r > o) {
            r = o + 1;
            break;
        }
        if (r == 0) {
            r = o != 0 ? 1 : 0;
            break;
        }
        const float chance = SplitProbability3(std::min(o, 26), r);
        if (smallDeck ? ProbabilityAboveThreshold(style, chance, 62, 67, 70, 75)
                      : ProbabilityAboveThreshold(style, chance, 70, 75, 80, 85))
            break;
    }

    // s counts sure tricks, e expected tricks and d the own trumps already walked. With no trump
    // outside, all t own trumps are sure.
    int s = 0, e = 0, d = 0;
    if (o == 0) {
        s = t;
    } else {
        TrumpCount count{*this, seat, s, e, d, r};
        count.Walk();
    }
    if (s < r) {
        const int solo = IsSoloGame() ? 1 : 0;
        // With at least three sure tricks and a gap of two or more rounds, part of the gap is
        // added to the expectation. For s = e = 3 and r = 7, level 0 adds 2; level 1 adds 2, or 1
        // in a solo; the other levels add 1.
        if (s > 2 && r - s > 1 && r - e > 1) {
            const int level = StyleLevel(style);
            if (s == e)
                e += level == 0 ? (r - s) / 2 : level == 1 ? (r - s) / (2 + solo) : (r - s) / (3 + solo);
            else if (s == e + 1)
                e += (r - s) / (3 + solo);
        }
        e = std::max(e, s);
        // The walk can stop before the last own trump. Those beyond the draw rounds then count as
        // tricks, because the other seats should have none left by that time.
        if (d < t)
            e += t - r;
    } else {
        // The sure tricks cover all the draw rounds, so every own trump is expected to win.
        e = t;
    }
    sureTricks = s;
    tricks = e;
    ownTrumps = t;
    rounds = r;
}

// The walk of step 4 of the plan: the seat's trumps from the top, card by
// card against the trumps of the deck, counting sure and expected tricks
// until the draw rounds are spent.
void EngineModel::TrumpCount::Walk() {
    const EngineBlock& b = model.block_;
    const SeatRecord& record = b.seats[seat];
    const int trumpSuit = b.trumpSuit;
    const GameKind kind = b.gameKind;
    const bool solo = model.IsSoloGame();
    const int copiesInDeck = model.CardsAreDoubled() ? 2 : 1;
    int copiesHeld[33] = {};
    for (uint8_t card : record.hand)
        if (IsCard(card))
            ++copiesHeld[card];
    auto held = [&copiesHeld](int card) { return IsCard(card) ? copiesHeld[card] : 0; };
    auto seen = [&](int card) { return CopiesInMask(b.seenMasks[RankCodeOf(card)], SuitOf(card)); };
    auto otherParty = [&](int other) {
        return IsSeat(other) && (b.seats[other].party != 0) != (record.party != 0);
    };

    // These checks come before any own card is counted. Once broken is set here, Take adds nothing
    // to the sure tricks for the whole walk.
    if (IsSeat(trumpSuit) && otherParty(model.live_.sauSeat)) {
        if (seen(AceOf(trumpSuit)) == 1) {
            broken = true;
            --e;
        }
        const int superSow = model.SuperSowCard();
        if (superSow != kNoCard && otherParty(model.live_.supersauSeat) && seen(superSow) == 1) {
            broken = true;
            --e;
        }
    }
    if (model.HeartTenIsTrump(trumpSuit, kind)) {
        const int own = held(kHeartTen), gone = seen(kHeartTen);
        // Own copies come first, then seen ones; any copy left is with another seat. Holding one
        // with none seen, copy 0 gives s = e = 1. Copy 1 then lowers s to 0 if the second heart
        // ten beats the first, otherwise e to 0.
        for (int copy = 0; copy < 2; ++copy) {
            if (copy < own) {
                Take(1);
            } else if (copy >= own + gone) {
                broken = true;
                if (model.SecondHeartTenHigh())
                    --s;
                else
                    --e;
            }
        }
    }
    const TrumpRanks ranks = model.TrumpRanksOfKind(kind);
    for (int i = 0; i < ranks.count && d < r; ++i) {
        for (int suit = kClubs; suit >= kDiamonds && d < r; --suit) {
            const int card = CardOfRank(suit, ranks.ranks[i]);
            const int own = held(card);
            int gone = seen(card);
            if (card == kClubQueen && !solo && own > 0 && gone == 0)
                gone = 1;  // the other club queen is the partner's
            if (own == 1) {
                Take(1);
                // The twin is still out. It costs an expected trick only when fewer than two sure
                // tricks stand above it or the run is already broken, but it ends the sure run
                // either way.
                if (gone == 0 && copiesInDeck == 2) {
                    if (s < 2 || broken)
                        --e;
                    broken = true;
                }
            } else if (own >= 2) {
                Take(2);
            } else if (gone < copiesInDeck) {
                // Each higher copy that is neither held nor seen can take a trick from the seat,
                // so two unseen copies lower e by 2.
                broken = true;
                e -= copiesInDeck - gone;
            }
        }
    }
    if (!KindHasTrumpSuit(kind) || !IsSeat(trumpSuit))
        return;
    // The trump suit's plain cards, copy by copy from the ace down: the
    // seat's own cards, highest first, meet the expected copy in turn.
    constexpr int kSuitOrder[] = {kRankAce, kRankTen, kRankKing, kRankQueen, kRankJack, kRankNine};
    for (int rank : kSuitOrder) {
        const int card = CardOfRank(trumpSuit, rank);
        if (ranks.Contains(rank) || (card == kHeartTen && model.HeartTenIsTrump(trumpSuit, kind)))
            continue;
        if (rank == kRankNine && model.WithoutNines())
            continue;
        // Own copies are taken first, then seen copies are passed over, and whatever remains is
        // out. With none held and one seen, copy 0 passes and copy 1 counts as out.
        int ownLeft = held(card);
        int unmatched = 0;
        for (int copy = 0; copy < copiesInDeck && d <= r; ++copy) {
            if (ownLeft > 0) {
                Take(1);
                --ownLeft;
            } else if (unmatched++ >= seen(card)) {
                if (s < 2 || broken)
                    --e;
                broken = true;
            }
        }
        if (d > r)
            break;
    }
}

// The sure tricks grow only while no higher trump is out, whereas e and d grow for each card
// taken.
void EngineModel::TrumpCount::Take(int n) {
    if (!broken)
        s += n;
    e += n;
    d += n;
}

// The result is in card points, not rounds. In the rank solos each card counts as a jack (2),
// queen (3) or king (4).
int EngineModel::EstimateTrumpRounds(int tricks, int ownTrumps, int rounds, int seat) {
    if (!IsSeat(seat))
        return 0;
    // One trick draws at most three cards from the others. With 12 trumps outside and 2 tricks, o
    // drops to 6, and a jacks solo gives (2 + 6) * 2 = 16.
    int o = TrumpsOutsideSeat(ownTrumps);
    if (tricks < o / 3)
        o = 3 * tricks;
    const GameKind kind = KindOf(block_.gameKind);
    switch (kind) {
    case kJacksSolo: case kJacksKingsSolo: case kJacksQueensSolo: return (tricks + o) * 2;
    case kQueensSolo: case kQueensJacksSolo: case kQueensJacksKingsSolo: return (tricks + o) * 3;
    case kKingsSolo: return (tricks + o) * 4;
    default: break;
    }
    if (!KindHasTrumpSuit(kind) || !IsSeat(block_.trumpSuit))
        return 0;
    const int suit = block_.trumpSuit;
    const bool solo = IsSoloGame();
    int v = 2 * o;
    if (rounds < tricks) {
        // The deck's two aces and two tens of trumps are taken as about 10 points each: none seen
        // adds 40, two seen add 20, all four seen add nothing.
        const int seenRich = CopiesInMask(block_.seenMasks[kRankTen], suit) + CopiesInMask(block_.seenMasks[kRankAce], suit);
        v += 40 - 10 * seenRich;
    } else if ((solo ? ownTrumps > rounds + 2 : ownTrumps > rounds) && rounds / 3 < (solo ? tricks + 2 : tricks)) {
        const SeatRecord& record = block_.seats[seat];
        v = CopiesInMask(record.rankMasks[RecordRankIndex(kRankAce)], suit) +
            CopiesInMask(record.rankMasks[RecordRankIndex(kRankTen)], suit);
    }
    if (HeartTenIsTrump(suit, block_.gameKind))
        v += HeartTensHeld(seat);
    return v;
}
