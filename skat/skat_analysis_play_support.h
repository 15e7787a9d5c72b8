#pragma once
// What the analysis engine's card-play rules share: a view of the hand that
// plays (sorted ascending, each suit's cards together, a suit's jack last in
// a trump game), the out-of-play table the player reads, and the plays that
// put one card into the trick with its reason.

#include "skat/skat_analysis.h"
#include "skat/skat_cards.h"
#include "skat/skat_records.h"

namespace skat_play {

inline constexpr int kReasonHighest = 1;
inline constexpr int kReasonLowest = 9;
inline constexpr int kReasonSureWinner = 16;
inline constexpr int kReasonTake = 20;
inline constexpr int kReasonThrowLow = 21;
inline constexpr int kReasonThrowHonour = 26;
inline constexpr int kReasonTrumpLead = 29;
inline constexpr int kReasonPoints = 35;
inline constexpr int kReasonSmear = 37;
inline constexpr int kReasonSmallTrump = 38;
inline constexpr int kReasonHighTrump = 39;
inline constexpr int kReasonGiveUp = 47;
inline constexpr int kReasonShortSuit = 55;
inline constexpr int kReasonIntoVoid = 57;

// Card points of the trick cards the seat to move has not put down itself.
int TrickPointsSoFar(const SkatAnalysis& a);

// Sorts a hand and counts it again, so that its counts and masks describe
// its places; the trump suit's ace and ten are marked.
void PrepareHand(SkatHandRecord& hand, int trumpSuit);

class Player {
public:
    Player(SkatAnalysis& a, SkatHandRecord& hand, const uint8_t* gone, int jacksGone, bool suitGame)
        : a_(a), h_(hand), gone_(gone), jacksGone_(jacksGone), suitGame_(suitGame),
          trump_(a.working.trumpSuit), mover_(a.seatToMove) {}

protected:
    // ---- The hand ----
    int CardAt(int place) const { return place >= 2 && place < 12 ? h_.places[place] : 0; }
    int RankOf(int place) const { return place >= 2 ? LowBits(CardAt(place)) : 0; }
    int Count(int suit) const { return suit >= 0 && suit < 4 ? h_.suitCounts[suit] : 0; }
    int Begin(int suit) const {
        int place = 2;
        for (int s = 0; s < suit && s < 4; ++s)
            place += h_.suitCounts[s];
        return place;
    }
    int End(int suit) const { return Begin(suit) + Count(suit); }
    bool HoldsJack(int suit) const { return Count(suit) > 0 && IsAnalysisJack(CardAt(End(suit) - 1)); }
    int Plain(int suit) const { return Count(suit) - (HoldsJack(suit) ? 1 : 0); }
    // The suit's first card (its jack when that is all), -1 when none.
    int LowestPlace(int suit) const { return Count(suit) > 0 ? Begin(suit) : -1; }
    int TopPlainPlace(int suit) const { return Plain(suit) > 0 ? Begin(suit) + Plain(suit) - 1 : -1; }
    bool Holds(int suit, int rank) const {
        for (int place = Begin(suit); place < End(suit); ++place)
            if (LowBits(CardAt(place)) == rank)
                return true;
        return false;
    }
    int Jacks() const {
        int n = 0;
        for (int suit = 0; suit < 4; ++suit)
            n += HoldsJack(suit) ? 1 : 0;
        return n;
    }
    int JackMask() const {
        int mask = 0;
        for (int suit = 0; suit < 4; ++suit)
            mask |= HoldsJack(suit) ? 1 << suit : 0;
        return mask;
    }
    int Aces() const {
        int n = 0;
        for (int suit = 0; suit < 4; ++suit)
            n += Holds(suit, kAnalysisAce) ? 1 : 0;
        return n;
    }
    int CardCount() const {
        int n = 0;
        for (int place = 2; place < 12; ++place)
            n += CardAt(place) != 0 ? 1 : 0;
        return n;
    }
    bool IsTrump(int card) const {
        return card != 0 && (IsAnalysisJack(card) || (trump_ <= 3 && SkatSuitOf(card) == trump_));
    }

    // ---- The out-of-play table this player reads ----
    bool Gone(int suit, int rank) const { return suit >= 0 && suit < 4 && ((gone_[rank & 7] >> suit) & 1) != 0; }
    int GoneOfSuit(int suit) const {
        int n = 0;
        for (int rank = 0; rank < 8; ++rank)
            n += Gone(suit, rank) ? 1 : 0;
        return n;
    }
    int GonePlainOfSuit(int suit) const { return GoneOfSuit(suit) - (Gone(suit, kAnalysisJack) ? 1 : 0); }
    // A plain card all of whose higher cards of its suit are gone.
    bool IsMaster(int place) const {
        const int card = CardAt(place);
        if (card == 0 || IsAnalysisJack(card))
            return false;
        for (int rank = LowBits(card) + 1; rank <= kAnalysisAce; ++rank)
            if (!Gone(SkatSuitOf(card), rank))
                return false;
        return true;
    }

    // ---- Plays ----
    bool At(int place, int reason) {
        if (played_ || place < 2 || place > 11 || h_.places[place] == 0)
            return false;
        PlayCardFromSlot(a_, h_, place);
        reason_ = reason;
        played_ = true;
        return true;
    }
    bool PlayJack(bool highest, int reason) {
        if (played_)
            return false;
        if (highest) {
            for (int place = 11; place >= 2; --place)
                if (IsAnalysisJack(CardAt(place)))
                    return At(place, reason);
        } else {
            for (int place = 2; place < 12; ++place)
                if (IsAnalysisJack(CardAt(place)))
                    return At(place, reason);
        }
        return false;
    }

    SkatAnalysis& a_;
    SkatHandRecord& h_;
    const uint8_t* gone_;
    int jacksGone_;
    bool suitGame_;
    int trump_;
    int mover_;
    int reason_ = 0;
    bool played_ = false;
};

}  // namespace skat_play
