// The claim test: whether the declarer's remaining cards are secure, suit by
// suit against the cards the defenders hold, with the computer playing out
// the trick in progress (and, where a null suit is in doubt, the rest of the
// game) on a snapshot of the whole game that is put back afterwards.

#include <cstring>

#include "skat/skat_analysis.h"
#include "skat/skat_analysis_play.h"
#include "skat/skat_session.h"
#include "toolbox/handles.h"
#include "toolbox/random.h"

namespace {

constexpr int kJacksFailed = 28;  // the out value that names the jacks


// Adds a card to an ascending list of n cards.
void InsertAscending(int* cards, int& n, int card) {
    int i = n++;
    for (; i > 0 && cards[i - 1] > card; --i)
        cards[i] = cards[i - 1];
    cards[i] = card;
}

// A hand's non-jack cards of a suit, ascending (analysis order).
int PlainOfSuit(const SkatHandRecord& hand, int suit, int* cards) {
    int n = 0;
    for (int place = 2; place < 12; ++place) {
        const int card = hand.places[place];
        if (card != 0 && SkatSuitOf(card) == suit && !IsAnalysisJack(card))
            InsertAscending(cards, n, card);
    }
    return n;
}

int CountOfSuit(const SkatHandRecord& hand, int suit) {
    int n = 0;
    for (int place = 2; place < 12; ++place)
        n += hand.places[place] != 0 && SkatSuitOf(hand.places[place]) == suit ? 1 : 0;
    return n;
}

// The hand with its jack mask and number as its places have them.
SkatHandRecord Counted(const SkatHandRecord& hand) {
    SkatHandRecord copy = hand;
    CountJacks(copy);
    return copy;
}

// The hand holds more than k non-jack cards of the suit, one of them from
// its (k+1)-th up at position r or above.
bool HasCardFromRank(const SkatHandRecord& hand, int r, int k, int suit) {
    int cards[10];
    const int n = PlainOfSuit(hand, suit, cards);
    for (int i = k; i < n; ++i)
        if (LowBits(cards[i]) >= r)
            return true;
    return false;
}

bool TrumpsExceed(const SkatHandRecord& hand, int suit, int j) {
    const SkatHandRecord counted = Counted(hand);
    const int held = CountOfSuit(hand, suit) + counted.jacks - ((counted.jackMask >> suit) & 1);
    return held > j;
}

// The computer playing every seat, the strong styles by the analysis engine.
class PlayOutSeats {
public:
    PlayOutSeats(SkatSessionRecord& state, bool lowerStyles) : state_(state) {
        std::memcpy(computer_, state.computerSeats, sizeof computer_);
        std::memcpy(styles_, state.seatStyles, sizeof styles_);
        for (int seat = 0; seat < kSkatSeats; ++seat) {
            state.computerSeats[seat] = 1;
            if (lowerStyles && state.seatStyles[seat] >= 19)
                state.seatStyles[seat] = 15;
        }
    }
    ~PlayOutSeats() {
        std::memcpy(state_.computerSeats, computer_, sizeof computer_);
        std::memcpy(state_.seatStyles, styles_, sizeof styles_);
    }

private:
    SkatSessionRecord& state_;
    uint8_t computer_[kSkatSeats];
    uint8_t styles_[kSkatSeats];
};

}  // namespace

// A snapshot of the game in a block of its own, put back and freed when the
// play-out ends; none when memory ran out. It holds everything a play-out
// may change: the session's and the analysis record, the computer player's
// state and choice histories, the card-choice bookkeeping and the random
// sequence.
class SkatPlayOut {
    struct GameSnapshot {
        SkatSessionRecord state;
        SkatAnalysis analysis;
        EngineBlock engine;
        SkatPlayerFields fields;
        SkatSession::ChoiceHistories histories;
        uint32_t random;
    };

public:
    explicit SkatPlayOut(SkatSession& session) : session_(session) {
        block_ = static_cast<GameSnapshot*>(NewPtr(int32_t(sizeof(GameSnapshot))));
        if (block_ == nullptr)
            return;
        block_->state = session.state_;
        block_->analysis = session.analysis_;
        block_->engine = session.player_->Block();
        block_->fields = session.player_->fields;
        session.KeepChoiceHistories(block_->histories);
        block_->random = RandomState();
        lastReason_ = session.lastReason_;
        fallbackCards_ = session.fallbackCards_;
    }
    ~SkatPlayOut() {
        if (block_ == nullptr)
            return;
        session_.state_ = block_->state;
        session_.analysis_ = block_->analysis;
        session_.player_->Block() = block_->engine;
        session_.player_->fields = block_->fields;
        session_.RestoreChoiceHistories(block_->histories);
        SeedRandom(block_->random);
        session_.lastReason_ = lastReason_;
        session_.fallbackCards_ = fallbackCards_;
        DisposePtr(block_);
    }
    bool Ready() const { return block_ != nullptr && session_.player_ != nullptr; }

private:
    SkatSession& session_;
    GameSnapshot* block_ = nullptr;
    int lastReason_ = 0;
    long fallbackCards_ = 0;
};

bool SkatSession::DeclarerLosesCurrentTrick() {
    const int leader = analysis_.leader;
    const int second = NextSeatOfThree(leader);
    if (analysis_.trick[leader] == 0 || (analysis_.trick[second] != 0 && analysis_.trick[NextSeatOfThree(second)] != 0))
        return false;
    SkatPlayOut playOut(*this);
    if (!playOut.Ready())
        return true;
    PlayOutSeats seats(state_, true);
    analysis_.tookTrick[1] = analysis_.tookTrick[2] = 0;
    analysis_.seats[analysis_.declarer].flags |= uint8_t(kClaimFlags);
    for (int seat = second; seat != leader; seat = NextSeatOfThree(seat))
        if (analysis_.trick[seat] == 0)
            ComputerSeatActAlt(seat);
    const int winner = TrickWinner();
    return winner >= 0 && winner != analysis_.declarer;
}

bool SkatSession::DeclarerWinsNullTrick() {
    SkatPlayOut playOut(*this);
    if (!playOut.Ready())
        return true;
    PlayOutSeats seats(state_, false);
    for (int seat = NextSeatOfThree(analysis_.leader); seat != analysis_.leader; seat = NextSeatOfThree(seat)) {
        if (analysis_.trick[seat] != 0)
            break;
        ComputerSeatActAlt(seat);
    }
    return TrickWinner() == analysis_.declarer;
}

bool SkatSession::SimulateRestOfSkatGame() {
    SkatPlayOut playOut(*this);
    if (!playOut.Ready())
        return true;
    PlayOutSeats seats(state_, false);
    const int declarer = analysis_.declarer;
    analysis_.working.nullVariant = kNullOuvert;
    analysis_.seats[declarer].nullVariant = kNullOuvert;
    if (analysis_.trickNumber == 1)
        analysis_.nullLeadSuit = 7;
    for (bool first = true; analysis_.trickNumber <= 10 && analysis_.tookTrick[0] == 0; first = false) {
        const int leader = analysis_.leader;
        if (first && analysis_.trick[leader] != 0) {
            for (int seat = NextSeatOfThree(leader); seat != leader; seat = NextSeatOfThree(seat))
                if (analysis_.trick[seat] == 0)
                    ComputerSeatActAlt(seat);
        } else {
            ClearTrick();
            for (int i = 0, seat = leader; i < kSkatSeats; ++i, seat = NextSeatOfThree(seat))
                ComputerSeatActAlt(seat);
        }
        if (TrickWinner() < 0 || GetTrickCardOfSeat(NextSeatOfThree(NextSeatOfThree(leader))) == 0)
            break;  // a seat found no card: the play-out cannot go on
        SkatSession::EndTrick();  // the session's own: no trick of the play-out reaches the game document
    }
    return analysis_.tookTrick[0] != 0;
}

bool SkatSession::PlainSuitSecure(int suit) const {
    const SkatHandRecord& w = analysis_.working;
    int cards[10];
    const int n = PlainOfSuit(w, suit, cards);
    if (n == 0)
        return true;
    int r = 0;
    const int k = CountMastersOfSuit(w, analysis_, suit, r);
    if (n <= k)
        return true;
    const int d1 = NextSeatOfThree(analysis_.declarer);
    const int d2 = NextSeatOfThree(d1);
    return !HasCardFromRank(analysis_.seats[d1], r, k, suit) && !HasCardFromRank(analysis_.seats[d2], r, k, suit);
}

bool SkatSession::TrumpsSecure(bool suitGame, int suit) const {
    const SkatHandRecord w = Counted(analysis_.working);
    int j = CountMasterJacks(w, analysis_);
    const int pj = analysis_.publicJacksGone;
    if (!suitGame)
        return 4 - pj - w.jacks <= j;
    if (j + pj == 4) {
        int r = 0;
        j += CountMastersOfSuit(w, analysis_, suit, r);
    }
    const int d1 = NextSeatOfThree(analysis_.declarer);
    const int d2 = NextSeatOfThree(d1);
    return !TrumpsExceed(analysis_.seats[d1], suit, j) && !TrumpsExceed(analysis_.seats[d2], suit, j);
}

bool SkatSession::NullSuitSecure(int suit) {
    // W's cards of the suit in the null order (session order, the ace last).
    const SkatHandRecord& w = analysis_.working;
    int cards[10];
    int n = 0;
    for (int place = 2; place < 12; ++place)
        if (w.places[place] != 0 && SkatSuitOf(w.places[place]) == suit)
            InsertAscending(cards, n, w.places[place]);
    if (n == 0)
        return true;
    auto position = [](int card) { return LowBits(card) == 0 ? 8 : LowBits(card); };
    int u = 0;
    int cover = 0;
    int r = 0;
    for (int p = 1; p <= 8 && u < n; ++p) {
        if (position(cards[u]) == p) {
            ++u;
            ++cover;
        } else if ((analysis_.publicGone[p & 7] & (1 << suit)) == 0) {
            if (cover == 0) {
                r = p;
                break;
            }
            --cover;
        }
    }
    if (n <= u)
        return true;
    for (int defender : {NextSeatOfThree(analysis_.declarer), NextSeatOfThree(NextSeatOfThree(analysis_.declarer))}) {
        const SkatHandRecord& hand = analysis_.seats[defender];
        int lowest = 0;
        int count = 0;
        for (int place = 2; place < 12; ++place) {
            const int card = hand.places[place];
            if (card == 0 || SkatSuitOf(card) != suit)
                continue;
            ++count;
            if (lowest == 0 || position(card) < position(lowest))
                lowest = card;
        }
        if (count > u && LowBits(lowest) <= r && SimulateRestOfSkatGame())
            return false;
    }
    return true;
}

bool SkatSession::CheckClaimSecure(int& out) {
    struct Depth {
        explicit Depth(uint8_t& depth) : depth_(depth) { ++depth_; }
        ~Depth() { --depth_; }
        uint8_t& depth_;
    } depth(analysis_.claimDepth);
    const bool null = analysis_.playKind == kFamilyNull;
    const int led = analysis_.trick[analysis_.leader];
    if (!null && DeclarerLosesCurrentTrick()) {
        out = IsAnalysisJack(led) ? kJacksFailed : SkatSuitOf(led);
        return false;
    }
    if (null && led != 0 && DeclarerWinsNullTrick())
        return false;
    const int trumpSuit = analysis_.playKind == kFamilySuit ? TrumpSuitOfCode(state_.gameCode) : -1;
    for (int suit = 0; suit < 4; ++suit) {
        const bool secure = null ? NullSuitSecure(suit)
                            : suit == trumpSuit ? TrumpsSecure(true, suit)
                                                : PlainSuitSecure(suit);
        if (!secure) {
            out = suit;
            return false;
        }
    }
    if (analysis_.playKind == kFamilyGrand && !TrumpsSecure(false, kGrandTrumpSuit)) {
        out = kJacksFailed;
        return false;
    }
    return true;
}

ClaimNote ClaimNoteFor(bool secure, bool nullGame, int out) {
    if (secure)
        return {nullGame ? kClaimNoteTricksTaken : kClaimNoteCardsYours, 0};
    if (nullGame)
        return {kClaimNoteNotSecure, 0};
    if (out >= 0 && out <= 3)
        return {kClaimNoteNotSecureIn, out + 1};
    if (out == kJacksFailed)
        return {kClaimNoteNotSecureIn, kJacksFailed + 1};
    return {kClaimNoteNotSecure, 0};
}
