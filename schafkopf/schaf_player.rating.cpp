// Rating a Schafkopf hand for every game the rules allow, the choice of the
// seat's game and the called ace, and the announcements of the computer seats.

#include <algorithm>

#include "schafkopf/schaf_player.h"

namespace {

// Each suit has one bit in a rank's mask, rising from diamonds to clubs, so masks with a single
// bit can be compared by size. DecideCalledGame relies on this: a lone queen with a mask below 13
// is the heart (4) or the diamond queen (1), while spades give 16 and clubs 64.
constexpr int kClubBit = 0x40, kSpadeBit = 0x10, kHeartBit = 0x04, kDiamondBit = 0x01;

bool Has(int16_t mask, int bit) { return (mask & bit) != 0; }

// One step stronger (32 -> 24 -> 16 -> 8; 0 becomes 32) or weaker (8 -> 16 -> 24 -> 32 -> 0).
int Better(int rating) { return rating == 0 ? 32 : std::max(8, rating - 8); }
int Worse(int rating) { return rating == 0 || rating >= 32 ? 0 : rating + 8; }

int MaskOf(const SeatRecord& record, int rankCode) { return record.rankMasks[RecordRankIndex(rankCode)]; }
int CountOf(const SeatRecord& record, int rankCode) { return record.rankCounts[RecordRankIndex(rankCode)]; }

// The game table: entries 1 to 24 in the rating's order of kinds and suits.
struct Entry {
    GameKind kind;
    // kNoTrumpSuit marks a game without a suit of its own; SeatGameRating then matches the entry
    // by its kind alone.
    int suit;
};
// The position in this table is also the index into SeatRecord::ratings, so both must change
// together. The order also settles ties, since EvaluateHandForAllKinds takes the earliest entry of
// the best rating: a jacks solo at index 4 goes before a beg at index 18 when both are rated 16.
// Only suit solos are compared again, by SuitSoloTieBreak.
constexpr Entry kEntries[24] = {
    {kSuitSolo, kDiamonds}, {kSuitSolo, kSpades}, {kSuitSolo, kClubs}, {kSuitSolo, kHearts},
    {kJacksSolo, kNoTrumpSuit}, {kQueensSolo, kNoTrumpSuit},
    {kSuitJacksSolo, kDiamonds}, {kSuitJacksSolo, kHearts}, {kSuitJacksSolo, kSpades}, {kSuitJacksSolo, kClubs},
    {kSuitQueensSolo, kDiamonds}, {kSuitQueensSolo, kHearts}, {kSuitQueensSolo, kSpades}, {kSuitQueensSolo, kClubs},
    {kPureSuitSolo, kDiamonds}, {kPureSuitSolo, kHearts}, {kPureSuitSolo, kSpades}, {kPureSuitSolo, kClubs},
    {kBeg, kNoTrumpSuit}, {kJacksKingsSolo, kNoTrumpSuit}, {kQueensJacksSolo, kNoTrumpSuit},
    {kJacksQueensSolo, kNoTrumpSuit}, {kKingsSolo, kNoTrumpSuit}, {kQueensJacksKingsSolo, kNoTrumpSuit},
};

}  // namespace

// Picks the sum that fits the seat's place: a soloist who leads counts his standing cards by
// kLeadStanding, any other seat by kStanding. The record must already be evaluated for the game
// being rated.
int SchafPlayer::StandingCount(const SeatRecord& record, int seat) {
    int16_t sums[4];
    SumSuitRecords(sums, record);
    return SeatLeadsAsSoloist(seat) ? sums[kLeadStanding] : sums[kStanding];
}

// Corrects a rating drawn from the trumps by the number of side cards that do not stand. A forced
// game keeps its rating unless that is 0. A 0 can still become 32, but only for a seat that leads
// and has no open card.
int SchafPlayer::SideAdjust(int rating, int open, bool suitSolo, bool forced, bool leads) const {
    if (forced && rating != 0)
        return rating;
    // Open side cards cannot make a game that is not playable from behind.
    if (!leads && rating == 0)
        return 0;
    switch (open) {
    case 0: return rating == 16 ? 16 : Better(rating);
    case 1: return rating == 8 ? 16 : rating;
    case 2:
        // Two open cards cost a suit solo more than other games: 8 and 16 drop one step, but 24
        // becomes 0 here, where Worse would still give 32.
        if (suitSolo)
            return rating == 8 || rating == 16 ? rating + 8 : 0;
        return Worse(rating);
    default: return 0;
    }
}

// Rates a solo with one trump rank by adding the trumps expected to win to the standing side
// cards. The mask and count come from the caller's record, because this method evaluates its own
// copy anew for the game.
int SchafPlayer::RateRankSolo(int16_t mask, int count, SeatRecord& record, GameWish game, bool forced, int seat) {
    EvaluateHandRecord(record, kSchafHand, game.trumpSuit, game.kind);
    if (count < 2)
        return 0;
    const int level = StyleLevel(record);
    const bool leads = SeatLeadsAsSoloist(seat);
    // Counts how many cards of the rank should win. Without the club one is taken off, and a pair
    // counts nothing. With the club, three or more count in full if the seat leads, holds the
    // spade too or has a style level of at most 1.
    int top;
    if (!Has(mask, kClubBit))
        top = count == 2 ? 0 : count - 1;
    else if (count == 2)
        top = Has(mask, kSpadeBit) ? 2 : 1;
    else
        top = leads || Has(mask, kSpadeBit) || level <= 1 ? count : count - 1;
    int16_t sums[4];
    SumSuitRecords(sums, record);
    int rating = 0;
    if (!leads) {
        // Example from behind: club, spade and heart of the rank with three standing side cards
        // give 3 + 3 = 6 and the rating 24. The same total from two of the rank and four side
        // cards gives 32.
        const int t = sums[kStanding] + top;
        if (t == 6) {
            rating = count > 2 ? 24 : 32;
            // A careful strong player does not play two of the rank beside a long side suit.
            bool longSuit = false;
            for (int suit = 0; suit < 4; ++suit)
                longSuit |= record.groupCounts[suit] > 3;
            // The rating 40 lies below the normal scale and is given only when a solo is forced,
            // so the search in EvaluateHandForAllKinds reaches it last.
            if (rating == 32 && IsStrong(seat) && longSuit && level >= 2)
                rating = forced ? 40 : 0;
        }
        else if (t == 7)
            rating = count < 3 ? 24 : 16;
        else if (t >= 8)
            rating = count > 2 ? 8 : 16;
        else if (t == 5)
            rating = top > 2 && level == 0 ? 32 : 0;
    } else {
        const int t = sums[kLeadStanding] + top;
        if (t == 6)
            rating = top > 1 ? 24 : 32;
        else if (t == 7)
            rating = 16;
        else if (t >= 8)
            rating = 8;
        else if (t == 5 && top >= 3 && (level == 0 || (level == 1 && record.rankCounts[RecordRankIndex(kRankTen)] >= 2)))
            rating = 32;
        else if (t > 4 && top > 1)
            rating = forced ? 40 : 0;
    }
    return rating;
}

// Rates a solo with two trump ranks, where A is the higher one. The total number of trumps chooses
// the table, the count and top suits of rank A choose the value, and SideAdjust then corrects it
// for the side cards.
int SchafPlayer::RateTwoRankSolo(int16_t maskA, int countA, int16_t maskB, int countB, SeatRecord& record,
                                 GameWish game, bool forced, int seat) {
    EvaluateHandRecord(record, kSchafHand, game.trumpSuit, game.kind);
    const int n = countA + countB;
    // A seat that owes its required solo is treated as leading in the trump tables, since its game
    // will carry kDeclarerLeadsFlag.
    const bool lead = record.owesRequiredSolo != 0 || SeatLeadsAsSoloist(seat);
    const bool club = Has(maskA, kClubBit), spade = Has(maskA, kSpadeBit);
    int rating = 0;
    if (n >= 8)
        return 8;
    if (n == 7)
        rating = club && lead ? 8 : 16;
    else if (n == 6)
        rating = countA == 4 ? 8 : countA == 3 && club && spade ? (lead ? 8 : 16) : countA > 0 ? (club ? 16 : 24) : 0;
    else if (n == 5)
        rating = countA == 4 ? (lead ? 8 : 16) : countA == 3 ? (club && spade ? 16 : 24)
                 : countA == 2 ? (club && spade ? 16 : club || spade ? 24 : 32) : countA == 1 ? (club ? 24 : 32) : 0;
    else if (n == 4)
        rating = countA == 4   ? 24
                 : countA == 3 ? (club ? 24 : 32)
                 : countA == 2 && club && (Has(maskB, kClubBit) || Has(maskB, kSpadeBit)) ? 32
                                                                                         : 0;
    else if (n == 3)
        rating = lead && club && spade && (StyleLevel(record) <= 1 || Has(maskA, kHeartBit)) ? 32 : 0;
    const int open = kSchafHand - record.groupCounts[kTrumpGroup] - StandingCount(record, seat);
    // Below eight trumps a forced game is not left at 8. It would otherwise be taken in the first
    // pass and could receive the tout flag in EvaluateHandForAllKinds.
    if (forced && rating == 8)
        rating = 16;
    return SideAdjust(rating, open, false, forced, SeatLeadsAsSoloist(seat));
}

// Rates the solo with queens, jacks and kings as trumps. The queens weigh most, jacks decide the
// middle cases, and kings only add to the total.
int SchafPlayer::RateThreeRankSolo(SeatRecord& record, GameWish game, bool forced, int seat) {
    EvaluateHandRecord(record, kSchafHand, game.trumpSuit, game.kind);
    const int q = CountOf(record, kRankQueen), j = CountOf(record, kRankJack), k = CountOf(record, kRankKing);
    const int16_t queens = int16_t(MaskOf(record, kRankQueen));
    const bool topThree = Has(queens, kClubBit) && Has(queens, kSpadeBit) && Has(queens, kHeartBit);
    const int n = q + j + k;
    int rating = 0;
    if (n < 5)
        return 0;
    const int16_t jacks = int16_t(MaskOf(record, kRankJack));
    const bool clubQueen = Has(queens, kClubBit), spadeQueen = Has(queens, kSpadeBit);
    const bool topJacks = Has(jacks, kClubBit) && Has(jacks, kSpadeBit);
    // With eight trumps no side card is left to correct for, so the queens alone settle the rating
    // and SideAdjust is skipped.
    if (n >= 8) {
        switch (q) {
        case 1: return clubQueen ? 16 : Has(queens, kDiamondBit) ? 32 : 24;
        case 2: return 16;
        case 3: return topThree ? 8 : 16;
        case 4: return 8;
        default: return 32;
        }
    }
    if (n == 7) {
        switch (q) {
        case 1: rating = clubQueen && j >= 3 ? 24 : 0; break;
        case 2:
            if (clubQueen && spadeQueen)
                rating = j > 2 ? 16 : j == 2 ? 24 : 32;
            else if (clubQueen)
                rating = j > 2 || topJacks ? 24 : 32;
            else
                rating = j < 3 && !topJacks ? 0 : 32;
            break;
        case 3: rating = topThree ? 8 : 16; break;
        case 4: rating = 8; break;
        default: rating = 0; break;
        }
    } else if (n < 7) {
        // Five and six trumps share one table; the difference shows only through the open side
        // cards. Six trumps with the three top queens start at 16 and stay there with one open
        // card, but fall to 24 with two if the game is not forced.
        rating = q == 4 ? 8 : q == 3 ? (topThree ? 16 : 24) : q == 2 && Has(queens, kClubBit) && Has(queens, kSpadeBit)
                                                               ? (j > 2 ? 24 : j == 2 ? 32 : 0)
                                                               : q == 1 && Has(queens, kClubBit) && j >= 3 ? 32 : 0;
    }
    return SideAdjust(rating, kSchafHand - record.groupCounts[kTrumpGroup] - StandingCount(record, seat), false, forced,
                      SeatLeadsAsSoloist(seat));
}

// Rates a suit solo by trump length first and then by the queens, with jacks deciding only for six
// trumps and two queens. Fewer than five trumps are not played, even when forced.
int SchafPlayer::RateSuitSolo(SeatRecord& record, GameWish game, bool forced, int seat) {
    EvaluateHandRecord(record, kSchafHand, game.trumpSuit, game.kind);
    const int t = record.groupCounts[kTrumpGroup];
    const int q = CountOf(record, kRankQueen);
    const int16_t queens = int16_t(MaskOf(record, kRankQueen));
    const int16_t jacks = int16_t(MaskOf(record, kRankJack));
    const bool topThree = Has(queens, kClubBit) && Has(queens, kSpadeBit) && Has(queens, kHeartBit);
    int rating = 0;
    if (t < 5)
        return 0;
    if (t >= 8)
        return q == 4 || (q == 3 && topThree) ? 8 : q == 3 ? 16 : 32;
    if (t == 5)
        rating = q == 4 ? 24 : 0;
    else if (t == 6)
        rating = q == 4 ? 8 : q == 3 ? (topThree ? 16 : Has(queens, kClubBit) && Has(queens, kSpadeBit) ? 24 : 32)
                 : q == 2 && ((Has(queens, kClubBit) && Has(queens, kSpadeBit) && CountOf(record, kRankJack) > 0) ||
                              (!Has(queens, kDiamondBit) && Has(jacks, kClubBit) && Has(jacks, kSpadeBit)))
                     ? 32
                     : 0;
    else
        rating = q == 4 ? 8 : q == 3 ? (topThree ? 16 : 24) : q == 2 && !Has(queens, kDiamondBit) ? 32 : 0;
    // The flag for suit solos makes weak side cards expensive. Six trumps with the club, spade and
    // diamond queens are rated 24; with two open side cards an unforced game becomes 0.
    return SideAdjust(rating, kSchafHand - t - StandingCount(record, seat), true, forced, SeatLeadsAsSoloist(seat));
}

// Rates a solo in which the suit alone is trump, so length, ace and ten take the place of queens
// and jacks. It does its own side card correction, which is milder than SideAdjust and still
// allows three open cards.
int SchafPlayer::RatePureSuitSolo(SeatRecord& record, GameWish game, bool forced, int seat) {
    EvaluateHandRecord(record, kSchafHand, game.trumpSuit, game.kind);
    const int t = record.groupCounts[kTrumpGroup];
    const int suit = game.trumpSuit;
    const bool ace = SeatHoldsCardOf(record, AceOf(suit));
    const bool ten = SeatHoldsCardOf(record, CardOfRank(suit, kRankTen));
    if (t < 4)
        return 0;
    if (t >= 8)
        return 8;
    if (t == 7)
        return 16;
    int rating = t == 4 ? (ace && ten ? 16 : 32) : t == 5 ? (ace ? (ten ? 16 : 24) : (ten ? 24 : 32)) : (ace ? 16 : 24);
    if (forced)
        return rating;
    if (!SeatLeadsAsSoloist(seat) && rating == 0)
        return 0;
    // A ten covered in its suit but without the ace counts here like a standing card, which lowers
    // the number of open cards by one for each such suit.
    const int open = kSchafHand - t - (StandingCount(record, seat) + CountTenSuits(record, suit));
    int voids = 0, longSuits = 0;
    for (int s = 0; s < 4; ++s) {
        voids += s != suit && record.groupCounts[s] == 0;
        longSuits += s != suit && record.groupCounts[s] > 2;
    }
    // With no open card the rating rises one step, for example 24 to 16 for six trumps without the
    // ace. It stops at 16, and a hand of four trumps with a void suit is not raised either.
    if (open <= 0)
        return rating == 16 || (t < 5 && voids > 0) ? rating : Better(rating);
    if (open <= 2)
        return rating == 8 ? 16 : rating;
    // Three open cards are bearable only beside a void or a suit of three or more cards. Even then
    // the rating loses a step, so 16 becomes 24 and 32 becomes 0.
    if (open == 3)
        return voids > 0 || longSuits > 0 ? Worse(rating) : 0;
    return 0;
}

// Rates a suit solo whose only higher trumps are the jacks or the queens; mask and count describe
// that rank. A single card of the rank helps a hand of fewer than eight trumps only if it is the
// club.
int SchafPlayer::RateSuitRankSolo(int16_t mask, int count, SeatRecord& record, GameWish game, bool forced, int seat) {
    EvaluateHandRecord(record, kSchafHand, game.trumpSuit, game.kind);
    const int t = record.groupCounts[kTrumpGroup];
    const bool club = Has(mask, kClubBit), spade = Has(mask, kSpadeBit), heart = Has(mask, kHeartBit);
    if (t < 5)
        return 0;
    if (t >= 8)
        return count == 4 || (count == 3 && club && spade && heart) ? 8 : count >= 2 ? 16 : count == 1 ? (club ? 16 : 24) : 32;
    int rating = 0;
    if (t == 7)
        rating = count == 4 ? 8 : count == 3 ? (club && spade && heart ? 8 : 16)
                 : count == 2 ? (club && spade ? 16 : club || spade ? 24 : 32) : count == 1 && club ? 24 : 0;
    else
        rating = count == 4 ? 8 : count == 3 ? (club && spade && heart ? 16 : 24)
                 : count == 2 ? (club && spade ? 24 : 32) : count == 1 && club ? 32 : 0;
    return SideAdjust(rating, kSchafHand - t - StandingCount(record, seat), false, forced, SeatLeadsAsSoloist(seat));
}

// Rates a beg by giving each suit a risk class and adding up the risks. One suit of class 12 rules
// the game out, whatever the other suits are.
int SchafPlayer::RateBeg(SeatRecord& record, int) {
    EvaluateHandRecord(record, kSchafHand, kNoTrumpSuit, kBeg);
    const int level = StyleLevel(record);
    int r = 0, m = 0;
    for (int suit = 0; suit < 4; ++suit) {
        // The suit's ranks in beg order, lowest first.
        bool held[8] = {};
        for (int i = 0; i < kSchafHand; ++i)
            if (IsCard(record.hand[i]) && SuitOf(record.hand[i]) == suit)
                held[BegRank(record.hand[i])] = true;
        int ranks[8];
        int n = 0;
        for (int rank = 0; rank < 8; ++rank)
            if (held[rank])
                ranks[n++] = rank;
        // The class holds two facts. Divided by 4 it gives the weight, 1 for classes 5 to 7 and 2
        // for 9 and 11. Classes 5 and 9 are also the serious kind counted in m, while 7 and 11 are
        // the mild kind that a low style level ignores.
        int cls = 0;
        switch (n) {
        case 0: case 8: cls = 0; break;
        case 1: cls = ranks[0] == 0 ? 0 : ranks[0] == 1 ? 7 : ranks[0] == 2 ? 6 : ranks[0] == 3 ? 5 : 12; break;
        case 2: cls = ranks[1] <= 4 && ranks[1] != 3 ? (ranks[0] == 0 ? 0 : ranks[0] <= 2 ? 11 : 9) : 12; break;
        case 3: case 4:
            if (ranks[0] != 0)
                cls = 12;
            else if (ranks[2] <= 6 && ranks[2] != 3)
                cls = ranks[1] > 2 ? 11 : 0;
            else
                cls = ranks[1] > 2 ? 9 : (n == 3 ? 6 : 5);
            break;
        case 5: cls = ranks[0] == 0 && ranks[1] <= 4 ? 0 : 12; break;
        case 6: cls = ranks[0] == 0 && ranks[1] <= 2 ? 0 : 12; break;
        default: cls = ranks[0] == 0 ? 0 : 12; break;
        }
        if (cls == 12)
            return 0;
        if ((cls == 7 || cls == 11) && level < 2)
            cls = 0;
        r += cls / 4;
        m += cls == 5 || cls == 9;
    }
    // Example at style level 2: a single card of rank 2 (class 6) and a pair of ranks 1 and 4
    // (class 11) give r = 1 + 2 = 3 and the rating 32. At level 1 the pair counts nothing, so r is
    // 1 and the rating 16.
    switch (r) {
    case 0: return 8;
    case 1: return m > 0 ? 24 : 16;
    case 2: return m > 0 ? 0 : level >= 2 ? 32 : 24;
    case 3: return m > 0 ? 0 : 32;
    default: return 0;
    }
}

// Decides whether the seat calls an ace. The game is filled in even when the answer is false, so
// the caller must use it, and the called ace, only after true.
bool SchafPlayer::DecideCalledGame(SeatRecord& record, SchafCallRecord& called, GameWish& game, int seat) {
    game = GameWish{NormalTrumpSuit(), kCalledGame};
    EvaluateHandRecord(record, kSchafHand, game.trumpSuit, game.kind);
    const int t = record.groupCounts[kTrumpGroup];
    const int q = CountOf(record, kRankQueen), j = CountOf(record, kRankJack);
    const bool clubJack = Has(int16_t(MaskOf(record, kRankJack)), kClubBit);
    const int level = StyleLevel(record);
    if (t < 4 || !ChooseCalledAce(record, called))
        return false;
    // These hands call without further weighing. What passes this line has at most one queen and
    // four to six trumps, which the tables below depend on.
    if (q >= 2 || t >= 7 || (t == 6 && (q == 1 || j > 1 || level <= 1 || clubJack)))
        return true;
    int rating = 0;
    if (t == 4 && q == 0)
        rating = j < 2 ? (level == 0 || (level == 1 && clubJack) ? 32 : 0) : j == 2 ? (level <= 1 ? 32 : 0) : 24;
    else if (t == 4)
        rating = j < 2 && level >= 1 && !(level == 1 && clubJack) ? 32 : 24;
    else if (t == 5 && q == 0)
        rating = j > 1 ? 24 : level <= 1 || clubJack ? 32 : 0;
    else if (t == 5)
        rating = level == 3 && MaskOf(record, kRankQueen) < 13 ? 32 : 24;
    else
        rating = 16;
    if (rating == 0)
        return false;
    // Only zero or not zero matters at the end, so without a standing card just the hands rated 32
    // are dropped. Five trumps without a queen but with two jacks go from 24 to 32 and still call;
    // with the club jack alone they go from 32 to 0. More than two standing cards refuse the
    // called game.
    const int s = StandingCount(record, seat);
    if (s == 0)
        rating = Worse(rating);
    else if (s == 2)
        rating = Better(rating);
    else if (s > 2)
        return false;
    return rating != 0;
}

// Rates every allowed solo, takes the best one the seat's style accepts, and otherwise tries the
// called game. The result is left in the record's ratings and gameWish, and a called ace in
// fields.calls. The rank masks and counts are read before anything is evaluated here, so they must
// already be filled.
void SchafPlayer::EvaluateHandForAllKinds(int seat, SeatRecord& record, bool forced) {
    if (!IsSeat(seat))
        return;
    const int32_t allowed = schafRules_ != nullptr ? schafRules_->allowedGames : 0;
    const bool partnerCalling = Variant() == kSchafPartnerCards && schafRules_ != nullptr &&
                                schafRules_->options692[kSchafPartnerCardsRound] != 0;
    const bool flagOwed = record.owesRequiredSolo != 0;
    std::fill(std::begin(record.ratings), std::end(record.ratings), int16_t(0));
    // Every queen and jack in one hand: nobody else can take a trick.
    if (CountOf(record, kRankQueen) + CountOf(record, kRankJack) == 8) {
        // This way out leaves all ratings at 0, so a later SeatGameRating finds no value for the
        // hand.
        record.gameWish = GameWish{kDiamonds, kSie | (flagOwed ? kDeclarerLeadsFlag : 0)};
        EvaluateHandRecord(record, kSchafHand, kDiamonds, kSie);
        record.evaluationWord = 1;
        return;
    }
    for (int e = 0; e < 24; ++e) {
        const Entry entry = kEntries[e];
        // When partner cards are called, suit solos are rated even if the allowed games do not
        // contain them.
        const bool allowedHere = (allowed & entry.kind) != 0 || (entry.kind == kSuitSolo && partnerCalling);
        if (!allowedHere)
            continue;
        // Each rating works on a copy, because it evaluates the record for its own trumps. On the
        // shared record one game's counts would spill into the next.
        SeatRecord trial = record;
        const GameWish game{entry.suit, entry.kind};
        int rating = 0;
        switch (entry.kind) {
        case kSuitSolo: rating = RateSuitSolo(trial, game, forced, seat); break;
        case kJacksSolo: case kQueensSolo: case kKingsSolo: {
            const int rank = entry.kind == kJacksSolo ? kRankJack : entry.kind == kQueensSolo ? kRankQueen : kRankKing;
            rating = RateRankSolo(int16_t(MaskOf(record, rank)), CountOf(record, rank), trial, game, forced, seat);
            break;
        }
        case kSuitJacksSolo: case kSuitQueensSolo: {
            const int rank = entry.kind == kSuitJacksSolo ? kRankJack : kRankQueen;
            rating = RateSuitRankSolo(int16_t(MaskOf(record, rank)), CountOf(record, rank), trial, game, forced, seat);
            break;
        }
        case kPureSuitSolo: rating = RatePureSuitSolo(trial, game, forced, seat); break;
        case kBeg: rating = RateBeg(trial, seat); break;
        case kJacksKingsSolo:
            rating = RateTwoRankSolo(int16_t(MaskOf(record, kRankJack)), CountOf(record, kRankJack),
                                     int16_t(MaskOf(record, kRankKing)), CountOf(record, kRankKing), trial, game, forced, seat);
            break;
        case kQueensJacksSolo:
            rating = RateTwoRankSolo(int16_t(MaskOf(record, kRankQueen)), CountOf(record, kRankQueen),
                                     int16_t(MaskOf(record, kRankJack)), CountOf(record, kRankJack), trial, game, forced, seat);
            break;
        case kJacksQueensSolo:
            rating = RateTwoRankSolo(int16_t(MaskOf(record, kRankJack)), CountOf(record, kRankJack),
                                     int16_t(MaskOf(record, kRankQueen)), CountOf(record, kRankQueen), trial, game, forced, seat);
            break;
        case kQueensJacksKingsSolo: rating = RateThreeRankSolo(trial, game, forced, seat); break;
        default: break;
        }
        record.ratings[e] = int16_t(rating);
    }
    // This slot lies behind the 24 table entries, so the search below does not reach it and
    // holding both partner cards does not choose a game by itself.
    record.ratings[24] = int16_t(Variant() == kSchafPartnerCards && SeatHoldsCardOf(record, PartnerCard(1)) &&
                                         SeatHoldsCardOf(record, PartnerCard(2))
                                     ? 32
                                     : 0);
    record.evaluationWord = 1;
    record.party = uint8_t(SeatHoldsCardOf(record, kClubQueen) ? 1 : 0);
    const int level = StyleLevel(record);
    float share = 1.0f;
    const bool limited = SeriesShareLeft(share);
    int taken = -1;
    // The passes run from the strongest rating, 8, to the weakest, 40, and a rating of 0 matches
    // none of them. Within a pass the table order decides.
    for (int c = 8; c <= 40 && taken < 0; c += 8) {
        for (int e = 0; e < 24 && taken < 0; ++e) {
            if ((record.ratings[e] & ~7) != c)
                continue;
            // A rating of 32 is a risk. It is taken when the solo is forced, at style level 0 or
            // 1, or by a leading seat late in a limited series: at a share of at most 0.5 for
            // level 2 and 0.25 above that.
            if (forced || level <= 1 || c != 32 ||
                (limited && SeatLeadsAsSoloist(seat) && share <= (level == 2 ? 0.5f : 0.25f)))
                taken = e;
        }
    }
    if (taken >= 0) {
        if (kEntries[taken].kind == kSuitSolo)
            taken = SuitSoloTieBreak(record, record.ratings[taken]);
        const Entry entry = kEntries[taken];
        GameKind kind = entry.kind;
        // The top rating also announces tout if the rule is on; a beg is left out although RateBeg
        // can return 8 as well.
        if (record.ratings[taken] == 8 && kind != kBeg && RuleOn(&SchafSettings::toutRule))
            kind |= kToutFlag;
        if (flagOwed)
            kind |= kDeclarerLeadsFlag;
        record.gameWish = GameWish{SchafTrumpSuit(entry.suit, entry.kind), kind};
        // The record is evaluated once more for the chosen game, since the ratings were made on
        // copies. The plain kind of the entry is passed, without the tout and lead flags.
        EvaluateHandRecord(record, kSchafHand, record.gameWish.trumpSuit, entry.kind);
        return;
    }
    SchafCallRecord called{};
    GameWish game{};
    if (!partnerCalling && DecideCalledGame(record, called, game, seat)) {
        record.gameWish = game;
        fields.calls[seat] = called;
    } else {
        record.gameWish = GameWish{NormalTrumpSuit(), kNoGameKind};
    }
    EvaluateHandRecord(record, kSchafHand, NormalTrumpSuit(), kCalledGame);
}

// Looks up what EvaluateHandForAllKinds stored, so it must have run for this seat. KindOf removes
// flags such as tout before the comparison, and -1 means a bad seat or a game outside the table.
int SchafPlayer::SeatGameRating(int seat, int suit, GameKind kind) const {
    if (!IsSeat(seat))
        return -1;
    for (int e = 0; e < 24; ++e)
        if (kEntries[e].kind == KindOf(kind) && (kEntries[e].suit == kNoTrumpSuit || kEntries[e].suit == suit))
            return block_.seats[seat].ratings[e];
    return -1;
}

// Rates the hand as forced and makes sure that a solo comes out, even when the rating finds only a
// called game or none at all.
void SchafPlayer::ChooseRequiredSolo(int seat) {
    if (!IsSeat(seat))
        return;
    SeatRecord& record = block_.seats[seat];
    EvaluateHandForAllKinds(seat, record, true);
    const int kind = KindOf(record.gameWish.kind);
    if (kind == kNoGameKind || kind == kCalledGame || kind == kPartnerCardsAlone) {
        // The longest plain suit becomes trump of a suit solo.
        int counts[4] = {};
        for (int i = 0; i < kSchafHand; ++i)
            if (IsCard(record.hand[i]) && RankCodeOf(record.hand[i]) != kRankQueen && RankCodeOf(record.hand[i]) != kRankJack)
                ++counts[SuitOf(record.hand[i])];
        // max_element returns the first of equal counts, so a tie goes to the suit with the lower
        // number.
        const int suit = int(std::max_element(counts, counts + 4) - counts);
        record.gameWish = GameWish{suit, kSuitSolo};
        EvaluateHandRecord(record, kSchafHand, suit, kSuitSolo);
    }
    record.gameWish.kind |= kDeclarerLeadsFlag;
}

// ---- Announcements ----

bool SchafPlayer::MayStillAnnounce(int seat) const {
    // A full hand is required, so a seat can announce only until it has played its first card.
    return IsSeat(seat) && !(block_.gameKind & kNobodyPlaysFlag) && KindOf(block_.gameKind) != kPartnerCardsAlone &&
           RuleOn(&SchafSettings::contraRule) && CountHandCards(seat, kSchafHand) == kSchafHand;
}

// The number of announcements made fixes the only level that can follow: contra at 0, re at 1,
// supra at 2, resupra at 3, with the sides taking turns. As contra is barred in a beg, the chain
// cannot start there.
bool SchafPlayer::SchafAnnouncementAllowed(int seat, int level) const {
    if (!MayStillAnnounce(seat))
        return false;
    const bool declarerSide = block_.seats[seat].party != 0;
    const int count = block_.announcementCount;
    switch (level) {
    case kSchafContra: return !declarerSide && count == 0 && KindOf(block_.gameKind) != kBeg;
    case kSchafRe: return declarerSide && count == 1;
    case kSchafSupra: return !declarerSide && count == 2 && RuleOn(&SchafSettings::supraRule);
    case kSchafResupra: return declarerSide && count == 3 && RuleOn(&SchafSettings::supraRule);
    default: return false;
    }
}

// Checks the rule again before writing, so a refused level leaves the block unchanged. The limit
// must be tested before the count is raised, because the count is the index of the new entry.
bool SchafPlayer::RecordSchafAnnouncement(int seat, int level) {
    if (!SchafAnnouncementAllowed(seat, level) || block_.announcementCount >= kMaxAnnouncements)
        return false;
    AnnouncementEntry& entry = block_.announcements[block_.announcementCount++];
    entry.level = int16_t(level);
    entry.seat = int16_t(seat);
    // This holds because MayStillAnnounce has already required a full hand.
    entry.beforeOwnCard = 1;
    entry.timing = 2;
    entry.trickNumber = block_.trickNumber;
    block_.lastAnnouncementLevel[seat] = int16_t(level);
    return true;
}

// Whether the seat's hand says the level: a solo's declarer by its game's
// rating, any other seat by its trumps, its standing cards and their points.
bool SchafPlayer::WantsAnnouncement(int seat, int level) {
    const bool first = level == kSchafRe || level == kSchafContra;
    if (IsDeclarerSeat(seat) && IsSoloGame() && (level == kSchafRe || level == kSchafResupra)) {
        // The rating made before the game is reused here: re needs 8 or 16, resupra needs 8.
        const int rating = SeatGameRating(seat, block_.trumpSuit, block_.gameKind);
        return level == kSchafRe ? rating == 8 || rating == 16 : rating == 8;
    }
    SeatRecord& record = block_.seats[seat];
    int sure = 0, tricks = 0, t = 0, rounds = 0;
    PlanSuitDrawRounds(seat, sure, tricks, t, rounds);
    SummariseSuits(record, block_.trumpSuit, block_.gameKind, seat);
    int16_t sums[4];
    SumSuitRecords(sums, record);
    const int standing = sums[kStanding];
    const int v = 10 * sums[kStandingPoints];
    const int open = 9 - block_.trickNumber - standing;
    // Needs at most four cards that do not stand and more than a quarter of all trumps. The
    // division drops the remainder: of 14 trumps a quarter counts as 3, so four are enough.
    if (open >= 0 && open <= 4 && t > CardsOfGroupInDeck(kTrumpGroup, block_.trumpSuit, block_.gameKind) / 4)
        return true;
    const int q = CountOf(record, kRankQueen), qj = q + CountOf(record, kRankJack);
    const bool solo = IsSoloGame();
    if (first) {
        if (v >= 40)
            return true;
        switch (t) {
        // Read without the double negation, five trumps suffice outside a solo with v of at least
        // 20, three queens, or four queens and jacks together. Two queens and two jacks say yes;
        // two queens and one jack with v at 10 say no.
        case 5: return !solo && !(v < 20 && q < 3 && qj < 4);
        case 6: return !solo && !(v < 10 && q < 2 && qj < 4);
        case 7: case 8: return true;
        default: return false;
        }
    }
    // Supra and resupra ask for more than the first two levels: 50 instead of 40 here, and five
    // trumps no longer count.
    if (v >= 50)
        return true;
    switch (t) {
    case 6: return !solo && !(v < 20 && q < 3 && qj < 5);
    case 7: return qj >= 5;
    case 8: return true;
    default: return false;
    }
}

// Picks the one level the seat's side could say next, then lets the rules and the hand decide.
// True means the announcement is already recorded, so the caller must not record it again; wait is
// false on every path.
bool SchafPlayer::DecideAnnouncement(int seat, bool& wait) {
    wait = false;
    if (!IsSeat(seat))
        return false;
    if (!MayStillAnnounce(seat))
        return false;
    const int count = block_.announcementCount;
    int level;
    bool may;
    if (block_.seats[seat].party != 0) {
        level = count >= 3 ? kSchafResupra : kSchafRe;
        may = count >= 1;
    } else if (count >= 2) {
        level = kSchafSupra;
        may = RuleOn(&SchafSettings::supraRule);
    } else {
        level = kSchafContra;
        may = KindOf(block_.gameKind) != kBeg && RuleOn(&SchafSettings::contraRule);
    }
    // The order matters: RecordSchafAnnouncement changes the block and must come last, after the
    // rules and the hand have agreed.
    return may && SchafAnnouncementAllowed(seat, level) && WantsAnnouncement(seat, level) &&
           RecordSchafAnnouncement(seat, level);
}

// Counts the suits other than the given one with a covered ten and no ace. Queens and jacks do not
// count as cover: ten and nine count as one suit, ten and queen do not.
int SchafPlayer::CountTenSuits(const SeatRecord& record, int suit) const {
    int n = 0;
    for (int s = 0; s < 4; ++s) {
        if (s == suit)
            continue;
        int cards = 0;
        for (int i = 0; i < kHandPlaces; ++i)
            cards += IsCard(record.hand[i]) && SuitOf(record.hand[i]) == s &&
                     RankCodeOf(record.hand[i]) != kRankQueen && RankCodeOf(record.hand[i]) != kRankJack;
        n += cards >= 2 && SeatHoldsCardOf(record, CardOfRank(s, kRankTen)) && !SeatHoldsCardOf(record, AceOf(s));
    }
    return n;
}

// Of the suit solos rated alike, one whose ace the hand lacks, then the lower suit.
int SchafPlayer::SuitSoloTieBreak(const SeatRecord& record, int rating) const {
    int best = -1;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        int entry = 0;
        // This search has no end check and relies on the table holding a suit solo for each suit.
        // It is needed because the table lists the suits in another order than their numbers.
        while (kEntries[entry].kind != kSuitSolo || kEntries[entry].suit != suit)
            ++entry;
        if (record.ratings[entry] != rating)
            continue;
        // A later suit replaces the best only if the best one's ace is in the hand and its own is
        // not; otherwise the lower suit stays.
        if (best < 0 || (SeatHoldsCardOf(record, AceOf(kEntries[best].suit)) && !SeatHoldsCardOf(record, AceOf(suit))))
            best = entry;
    }
    return best;
}
