// The engine's road to a bid limit and a game: every suit through the
// suit-game table, the grand through its own table, then the best class wins.

#include <algorithm>

#include "skat/skat_player.h"
#include "skat/skat_suit_game_table.h"

namespace {

// Compares against every place of the hand, so empty places do no harm as long as the card asked
// for is a real one.
bool Holds(const SeatRecord& h, int card) {
    return std::find(std::begin(h.hand), std::end(h.hand), card) != std::end(h.hand);
}

// A suit's cards other than its jack.
int SideLength(const SeatRecord& h, int suit) {
    int n = 0;
    // The IsCard test comes first so that empty places are passed over before their suit or rank
    // is read. Jacks are left out whatever the trump, so the length is the same for a suit game
    // and a grand.
    for (uint8_t card : h.hand)
        n += IsCard(card) && SuitOf(card) == suit && RankCodeOf(card) != kRankJack ? 1 : 0;
    return n;
}

int CountRank(const SeatRecord& h, int rank) {
    int n = 0;
    for (uint8_t card : h.hand)
        n += IsCard(card) && RankCodeOf(card) == rank ? 1 : 0;
    return n;
}

int HandSize(const SeatRecord& h) {
    return int(std::count_if(std::begin(h.hand), std::end(h.hand), [](uint8_t card) { return IsCard(card); }));
}

bool HoldsRank(const SeatRecord& h, int suit, int rank) { return Holds(h, CardOfRank(suit, rank)); }

// The suit's lowest card other than its jack; 0 for none.
int LowestSideCard(const SeatRecord& h, int suit) {
    // Positions run from low to high within the suit's block of eight card numbers, so the first
    // one held is the lowest.
    for (int position = 1; position <= 8; ++position) {
        const int card = suit * 8 + position;
        if (RankCodeOf(card) != kRankJack && Holds(h, card))
            return card;
    }
    return kNoCard;
}

// Folds the style code into levels 1 to 5, which repeat every five codes: 5 gives 5, 6 gives 1 and
// 12 gives 2.
int StyleLevel(const SeatRecord& h) { return (h.styleCode - 1) % 5 + 1; }

// The classes of the tables in the order they are taken.
constexpr int kClassOrder[] = {8, 16, 24, 32, 40};
// This class is treated apart: ties in it are settled by ResolveSuitTies, and a grand that reaches
// only this class is not taken.
constexpr int kLastResort = 32;

}  // namespace

// Reads the group counts kept in block_ instead of counting cards, so the answer depends on the
// evaluation last stored for the seat. Call it after LookAtHandFor when a certain trump is meant.
int SkatStrategy5::CountSuitsHeld(int seat) {
    int n = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        n += block_.seats[seat].groupCounts[suit] != 0 ? 1 : 0;
    return n;
}

// Adds a value for the jacks to one for each suit's side cards. ChooseGameForBid compares the sum
// with 4.5, which the club and spade jacks (2.5) and one suit of just ace and ten (2.0) exactly
// reach.
float SkatStrategy5::RateSkatHand(const SeatRecord& h) {
    const bool c = Holds(h, kClubJack), s = Holds(h, CardOfRank(kSpades, kRankJack)),
               r = Holds(h, CardOfRank(kHearts, kRankJack)), d = Holds(h, kDiamondJack);
    const int jacks = c + s + r + d;
    float rating;
    if (jacks == 4)
        rating = 5.0f;
    else if (jacks == 3 && c && s && r)
        rating = 4.0f;
    else if (jacks == 3 && c && s && d)
        rating = 3.6f;
    else if (jacks == 3 && c && r && d)
        rating = 3.5f;
    else if (jacks == 2)
        rating = c && s ? 2.5f : 2.0f;
    else
        rating = 0.5f * float(jacks) + (c ? 0.5f : 0.0f);

    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const bool ace = HoldsRank(h, suit, kRankAce), ten = HoldsRank(h, suit, kRankTen),
                   king = HoldsRank(h, suit, kRankKing), queen = HoldsRank(h, suit, kRankQueen);
        const int length = SideLength(h, suit);
        // A suit without its ace earns something only through the ten: 1.0 with king and queen
        // beside it, otherwise 0.5.
        auto withoutAce = [&] { return ten && queen && king ? 1.0f : ten ? 0.5f : 0.0f; };
        switch (length) {
        case 0: break;
        case 1: rating += ace ? 1.0f : ten ? 0.5f : 0.0f; break;
        // Two cards count only as ace and ten together; an ace with a small card adds nothing
        // here.
        case 2: rating += ace && ten ? 2.0f : 0.0f; break;
        case 3:
            // The order of the tests matters, since the first match decides. Ace, king and nine
            // give 1.1, ace, king and queen 1.5, and ace, king and seven drop to the plain 1.0.
            if (!ace)
                rating += withoutAce();
            else if (ten && king)
                rating += 2.5f;
            else if (king && LowestSideCard(h, suit) == CardOfRank(suit, kRankNine))
                rating += 1.1f;
            else if (queen && king)
                rating += 1.5f;
            else
                rating += 1.0f;
            break;
        case 4:
            if (!ace)
                rating += withoutAce();
            else
                rating += ten && king ? 2.5f : queen && king ? 1.5f : 1.0f;
            break;
        default: rating += ace ? 2.5f : 0.0f; break;
        }
    }
    return rating;
}

// Returns the side length of the lowest suit lacking its ace and names that suit in the reference.
// A void suit also lacks its ace and ends the search with length 0. EvaluateGrand uses the length
// only together with exactly three aces, when just one suit can be meant.
int SkatStrategy5::FirstSuitWithoutAce(const SeatRecord& h, int& suit) {
    for (int s = kDiamonds; s <= kClubs; ++s)
        if (!HoldsRank(h, s, kRankAce)) {
            suit = s;
            return SideLength(h, s);
        }
    // With all four aces held the reference is left untouched, so the caller must give it a value
    // beforehand.
    return 0;
}

// Estimates the side cards that will lose tricks. Without the ace every card of the suit counts,
// even the ten: ten, king and seven make 3, while ace, king and seven make 1. A bare ace costs
// nothing.
int SkatStrategy5::CountLosers(const SeatRecord& h) {
    int losers = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int length = SideLength(h, suit);
        const bool ten = HoldsRank(h, suit, kRankTen);
        if (!HoldsRank(h, suit, kRankAce))
            losers += length;
        else if (length == 2)
            losers += ten ? 0 : 1;
        else if (length == 3 || length == 4)
            losers += ten ? 0 : HoldsRank(h, suit, kRankKing) ? 1 : 2;
        else if (length >= 5)
            losers += ten ? 0 : 1;
    }
    return losers;
}

// Counts the unbroken run from the club jack down, either of jacks held or of jacks missing, and
// adds one for the game. Club and spade jacks without the heart jack give 3; the spade jack
// without the club jack gives 2. Trumps below the jacks are not followed, so the result lies
// between 2 and 5.
int SkatStrategy5::JackMatadors(const SeatRecord& h) {
    const bool with = Holds(h, kClubJack);
    int run = 0;
    for (int suit = kClubs; suit >= kDiamonds && Holds(h, CardOfRank(suit, kRankJack)) == with; --suit)
        ++run;
    return run + 1;
}

// Sets up a trial game and gathers its outlook. It overwrites the trump and kind in block_ and the
// evaluation in the record, so whatever a caller needs from an earlier trial must be copied first.
SkatStrategy5::HandOutlook SkatStrategy5::LookAtHandFor(int seat, SeatRecord& h, int trumpSuit, GameKind kind) {
    block_.trumpSuit = trumpSuit;
    block_.gameKind = kind;
    EvaluateHandRecord(h, kHandPlaces, trumpSuit, kind);
    // SumSuitRecords is given no trump, so it has to follow the evaluation for this one. Only the
    // first two sums go into the outlook.
    int16_t sums[4];
    SumSuitRecords(sums, h);
    HandOutlook outlook{.summary0 = sums[0], .summary1 = sums[1]};
    int own = 0, rounds = 0;
    PlanSuitDrawRounds(seat, outlook.sureRounds, outlook.rounds, own, rounds);
    return outlook;
}

// The facts the suit-game table judges, with s as trump.
int SkatStrategy5::EvaluateSuitGameFor(int seat, SeatRecord& h, bool declaring, bool option, int& out,
                                       int& trumpSuit) {
    // Keeps the suit under trial, because trumpSuit may be changed at the end while all the facts
    // must describe this one.
    const int s = trumpSuit;
    const HandOutlook outlook = LookAtHandFor(seat, h, s, kSkatSuitGame);

    SuitGameFacts facts;
    facts.trumps = h.groupCounts[kTrumpGroup];
    facts.jacks = CountRank(h, kRankJack);
    facts.aces = CountRank(h, kRankAce);
    facts.tens = CountRank(h, kRankTen);
    facts.queens = CountRank(h, kRankQueen);
    facts.kings = CountRank(h, kRankKing);
    facts.level = StyleLevel(h);
    facts.leads = seat == block_.trickLeader;
    facts.drawRounds = outlook.sureRounds;
    facts.summary0 = outlook.summary0;
    facts.summary1 = outlook.summary1;
    facts.twelveCards = HandSize(h) == 12;
    facts.declaring = declaring;
    facts.biddingOption = option;
    facts.styleAbove10 = RecordStyleAbove10(h);
    facts.styleAbove15 = RecordStyleAbove15(h);
    facts.suitsHeld = CountSuitsHeld(seat);
    // The three other suits fill the places in ascending order with the trump skipped; with hearts
    // as trump they are diamonds, spades and clubs.
    int side = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (suit != s)
            facts.sideCounts[side++] = h.groupCounts[suit];
    facts.clubJack = Holds(h, kClubJack);
    facts.spadeJack = Holds(h, CardOfRank(kSpades, kRankJack));
    facts.heartJack = Holds(h, CardOfRank(kHearts, kRankJack));
    facts.diamondJack = Holds(h, kDiamondJack);
    facts.trumpAce = HoldsRank(h, s, kRankAce);
    facts.trumpTen = HoldsRank(h, s, kRankTen);
    facts.trumpKing = HoldsRank(h, s, kRankKing);

    const SuitGameVerdict verdict = EvaluateSuitGame(facts);
    out = verdict.minimum ? 1 : 0;
    // The table may answer with diamonds instead of the suit tried. The wish then names diamonds,
    // while the caller still files the class under the suit it asked for.
    if (verdict.diamondsTrump)
        trumpSuit = kDiamonds;
    // The flags replace the plain kind in the wish, and ChooseGameForBid later hands them on as
    // the game kind and as its answer.
    h.gameWish = GameWish{trumpSuit, verdict.flags};
    return verdict.playClass;
}

// Sorts the grand into a class by the sum of P and S0, with separate conditions on jacks, aces and
// lead for each sum. A smaller class number is the better one, and the flags travel in the wish.
int SkatStrategy5::EvaluateGrand(int seat, SeatRecord& h, bool declaring, bool /*option*/, int& out) {
    out = 0;
    const HandOutlook outlook = LookAtHandFor(seat, h, kNoTrumpSuit, kSkatGrand);
    const int R = outlook.sureRounds, P = outlook.rounds, S0 = outlook.summary0, S1 = outlook.summary1;
    const int J = CountRank(h, kRankJack), A = CountRank(h, kRankAce), L = StyleLevel(h);
    const bool F = seat == block_.trickLeader, D = declaring;
    const bool twelve = HandSize(h) == 12;

    // A discounted S1 for hands with few jacks and not all aces. Each ace suit of four or more
    // cards takes off one, and two or more ace suits of exactly three take off one together. With
    // S1 at 6 and ace suits of four, three and three, a becomes 4 and misses the tests for five.
    int a = S1;
    if (S1 > 4 && J < 3 && P < 2 && A != 4) {
        int aceWithThree = 0;
        for (int suit = kDiamonds; suit <= kClubs; ++suit) {
            if (!HoldsRank(h, suit, kRankAce))
                continue;
            const int length = SideLength(h, suit);
            a -= length >= 4 ? 1 : 0;
            aceWithThree += length == 3 ? 1 : 0;
        }
        a -= aceWithThree >= 2 ? 1 : 0;
    }
    int missing = kDiamonds;
    const int firstWithoutAce = FirstSuitWithoutAce(h, missing);
    bool singleton = false;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        singleton = singleton || SideLength(h, suit) == 1;

    // These values stand unless a branch calls play, so a sum below 4 or above 12, or a branch
    // whose conditions fail, leaves the grand unplayable.
    int flags = 0, playClass = kUnplayable;
    auto play = [&](int f, int c) {
        flags = f;
        playClass = c;
    };
    // The rule shared by 8 and 9 once the jacks do not carry the game.
    auto eightWithoutJacks = [&] {
        // Three aces with one jack, P at 1 and a at 4 fail both tests, and the grand stays
        // unplayable.
        if ((P >= 2 && A >= 3) || a >= 5 || A == 4)
            play(2, 24);
        else if (A == 3 && J >= 2 && (F || Holds(h, kClubJack)))
            play(2, 24);
    };
    const int K = P + S0;
    if (K == 4) {
        if (S1 >= 4 && J >= 3 && L <= 2) {
            if ((A == 4 && (singleton || D)) || (A == 3 && firstWithoutAce >= 5))
                play(2, 24);
        }
    } else if (K == 5) {
        if (S1 < 5) {
            if ((J >= 3 || (P >= 2 && F)) &&
                ((A == 4 && P >= 1 && J >= 3) || (A == 3 && firstWithoutAce >= 4 && P >= 1 && J >= 3)))
                play(2, 24);
        } else if (A != 4 && !F && J < 2) {
            if (CountSuitsHeld(seat) <= 3 && J >= 1)
                play(2, 24);
        } else {
            play(2, 24);
        }
    } else if (K == 6) {
        // With twelve cards two can still be laid away, so two losers come off, and one more when
        // P is 0. Five losers with P at 1 leave 3 and fail; four leave 2 and pass.
        if (twelve && J > 2 && CountLosers(h) - 2 - (P == 0 ? 1 : 0) < 3) {
            play(2, 24);
        } else if (a < 5) {
            const bool kingOrQueen =
                HoldsRank(h, missing, kRankKing) || HoldsRank(h, missing, kRankQueen);
            if ((J > 2 || (P > 1 && F)) &&
                ((A == 4 && P > 0 && J > 2) ||
                 (A == 3 && firstWithoutAce > 2 && P > 0 && J > 2 && (L < 2 || kingOrQueen))))
                play(2, 24);
        } else if (A == 4 || F || J > 1) {
            play(2, 24);
        } else if (CountSuitsHeld(seat) < 4 && J >= 1) {
            play(2, 24);
        }
    } else if (K == 7) {
        if (J > 2 || (P == 2 && F))
            play(2, 16);
        else if (a > 4)
            play(2, 24);
        else if (A == 4) {
            if (P > 1 || (P > 0 && L < 3))
                play(2, 24);
        } else if (A == 3 && firstWithoutAce > 2 && J > 1)
            play(2, 24);
    } else if (K == 8) {
        if (J > 2 || (P == 2 && F))
            play(10, 16);
        else
            eightWithoutJacks();
    } else if (K == 9) {
        if (J > 2 || (P > 1 && F))
            play(D ? 26 : 10, 16);
        else
            eightWithoutJacks();
    } else if (K >= 10 && K <= 12) {
        // Only these sums can reach class 8. The branches run from strongest to weakest, and a
        // single jack with the lead is settled in the second one, never reaching the last.
        if (R > 1 || (R == 1 && F && J > 3)) {
            play(122, 8);
        } else if (F && J == 1) {
            if (a > 4 || A > 2)
                play(10, 8);
            else if (D)
                play(0, kLastResort);
        } else if (J > 1 || A == 4) {
            if (a > 4 && J >= 1)
                play(26, 8);
            else
                play(10, 16);
        } else if (J == 1 && A > 2) {
            play(2, 24);
        }
    }
    h.gameWish = GameWish{kNoTrumpSuit, flags};
    return playClass;
}

// Leaves at most one suit in the last-resort class when several share it, by marking the others
// unplayable. Suits below lowest are neither counted nor changed.
void SkatStrategy5::ResolveSuitTies(SeatRecord& h, int lowest) {
    int16_t* classes = h.evaluationResults;
    int tied = 0;
    for (int suit = lowest; suit <= kClubs; ++suit)
        tied += classes[suit] == kLastResort ? 1 : 0;
    if (tied < 2)
        return;
    block_.trumpSuit = kNoTrumpSuit;
    block_.gameKind = kSkatGrand;
    // Evaluated as a grand so that the suits' lengths are counted alike, with none of them as
    // trump. The record and block_ stay in that state until take sets the chosen game.
    EvaluateHandRecord(h, kHandPlaces, kNoTrumpSuit, kSkatGrand);
    int longest = 0;
    for (int suit = lowest; suit <= kClubs; ++suit)
        if (classes[suit] == kLastResort)
            longest = std::max(longest, int(h.groupCounts[suit]));
    int lists[3] = {-1, -1, -1};  // A, B, C
    auto file = [&](int list, int suit) {
        // The first suit filed keeps the place, and the loop runs down from clubs, so the higher
        // suit wins within a list.
        if (lists[list] < 0)
            lists[list] = suit;
    };
    for (int suit = kClubs; suit >= lowest; --suit) {
        if (classes[suit] != kLastResort)
            continue;
        const int length = h.groupCounts[suit];
        const bool ace = HoldsRank(h, suit, kRankAce), ten = HoldsRank(h, suit, kRankTen);
        // Suits of up to four cards compete only if they are as long as the longest tied suit,
        // while five or more are always filed. The same holding can rank differently by length: an
        // ace goes last among short suits but second at four cards.
        if (length < 4) {
            if (length != longest)
                continue;
            if (ace)
                file(2, suit);
            else if (!ten)
                file(1, suit);
            else
                file(0, suit);
        } else if (length == 4) {
            if (length != longest)
                continue;
            if (!ace && ten)
                file(0, suit);
            else if (!ace)
                file(2, suit);
            else
                file(1, suit);
        } else if (ace && ten) {
            file(0, suit);
        } else if (ace) {
            file(1, suit);
        } else {
            file(2, suit);
        }
    }
    // List order outranks suit order: five spades with ace and ten beat five clubs with the ace
    // alone, though clubs were filed first.
    const int survivor = lists[0] >= 0 ? lists[0] : lists[1] >= 0 ? lists[1] : lists[2];
    for (int suit = lowest; suit <= kClubs; ++suit)
        if (classes[suit] == kLastResort && suit != survivor)
            classes[suit] = kUnplayable;
}

// Tries all four suits and the grand, then takes a good grand, the best suit class or a fallback.
// The answer is the kind of the game taken, 0 for none; the game itself is left in the record and
// block_.
int SkatStrategy5::ChooseGameForBid(int seat, SeatRecord& h, bool declaring, bool option, int& out, int bid,
                                    bool retry) {
    block_.actingSeat = kNoSeat;
    out = 0;
    struct Choice {
        GameWish wish;
        int out;
        int trumps;
    };
    Choice choices[4];
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        int trumpSuit = suit;
        h.gameWish = GameWish{suit, kSkatSuitGame};
        h.evaluationResults[suit] = int16_t(EvaluateSuitGameFor(seat, h, declaring, option, choices[suit].out, trumpSuit));
        choices[suit].wish = h.gameWish;
        // Wish and trump count are saved at once, because the next trial overwrites both in the
        // record.
        choices[suit].trumps = h.groupCounts[kTrumpGroup];
    }
    int grandOut = 0;
    h.gameWish = GameWish{kNoTrumpSuit, kSkatGrand};
    const int grandClass = EvaluateGrand(seat, h, declaring, option, grandOut);
    h.evaluationResults[4] = int16_t(grandClass);
    const GameWish grand = h.gameWish;
    // The trials leave the record evaluated for some other game, so the chosen one is set in
    // block_ and evaluated again before returning.
    auto take = [&](GameWish wish, int wishOut) {
        h.gameWish = wish;
        block_.trumpSuit = wish.trumpSuit;
        block_.gameKind = wish.kind;
        EvaluateHandRecord(h, kHandPlaces, wish.trumpSuit, wish.kind);
        out = wishOut;
        return int(h.gameWish.kind);
    };
    if (grandClass != kUnplayable && grandClass != kLastResort)
        return take(grand, grandOut);

    // At the declaration a suit whose base value times the matadors stays
    // below the bid is no choice: the lowest suit that reaches it is the first.
    int lowest = kDiamonds;
    const int m = JackMatadors(h);
    // With m at 3 and a bid of 30, diamonds reach only 27 and hearts exactly 30, so hearts become
    // the lowest. If even clubs fall short, lowest stays at diamonds.
    if (declaring && 9 * m < bid)
        for (int suit = kHearts; suit <= kClubs; ++suit)
            if ((9 + suit) * m >= bid) {
                lowest = suit;
                break;
            }
    const bool tenCards = HandSize(h) == 10;
    // Class comes before suit: a diamond game of class 8 is taken ahead of a club game of class
    // 16. Within a class clubs are looked at first.
    for (int playClass : kClassOrder) {
        if (playClass == kLastResort)
            ResolveSuitTies(h, lowest);
        for (int suit = kClubs; suit >= lowest; --suit) {
            if (h.evaluationResults[suit] != playClass)
                continue;
            int chosen = suit;
            // From style level 2 on, a ten-card hand with five trumps prefers the lowest suit that
            // also gives five. If clubs and hearts both do, hearts are taken.
            if (choices[suit].trumps == 5 && StyleLevel(h) >= 2 && tenCards)
                for (int lower = kDiamonds; lower < suit; ++lower)
                    if (choices[lower].trumps == 5) {
                        chosen = lower;
                        break;
                    }
            return take(choices[chosen].wish, choices[chosen].out);
        }
    }
    // No suit was taken from the tables, yet ten cards with a high enough rating still get a
    // diamond game, with out set to 1.
    if (tenCards && RateSkatHand(h) >= 4.5f)
        return take(GameWish{kDiamonds, kSkatSuitGame}, 1);
    if (tenCards || !retry)
        return 0;
    const int16_t style = h.styleCode;
    int answer = 0;
    // Lowers the style one level at a time until a game is found or level 1 has been tried. Code
    // 9, level 4, goes through 8, 7 and 6. The inner calls pass false for retry so that they don't
    // start this loop again.
    while (answer == 0 && StyleLevel(h) > 1) {
        --h.styleCode;
        answer = ChooseGameForBid(seat, h, declaring, option, out, bid, false);
    }
    // The lowered style served only for the search, so the seat's own code is put back whether or
    // not a game was found.
    h.styleCode = style;
    return answer;
}
