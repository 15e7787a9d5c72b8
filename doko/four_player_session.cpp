/*
 * Carries a four-seat series from its start through each deal to the entered result. StartSession
 * sets up the state and an empty score list, NewGame then restores or shuffles the cards, and
 * RunComputerTurns plays the computer seats one step per call. Hands, dealer, special seats and
 * the continue flag share deal_, while the score list is a separate handle owned by the session.
 * Sorting, card play and rules are virtual calls with empty answers in the base, so a game class
 * has to override them before a card moves.
 */
#include "doko/four_player_session.h"

#include <algorithm>
#include <cstring>

#include "doko/score_list.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/quit.h"
#include "toolbox/random.h"

namespace {

// Each swap draws two places, so one shuffle takes 1300 values from Random().
constexpr int kShuffleSwaps = 650;

}  // namespace

// Zero is a real seat, so a zeroed deal_ would name seat 0 as leader and as every special seat;
// the marks for none are set by hand.
FourPlayerSession::FourPlayerSession() {
    deal_.trickLeader = deal_.previousTrickLeader = kNoSeat;
    deal_.pendingValue = -1;
    deal_.povertySeat = deal_.exchangePartner = deal_.throwInSeat = kNoSeat;
    deal_.sowSeat = deal_.superSowSeat = kNoSeat;
    deal_.tableMode = -1;
}

FourPlayerSession::~FourPlayerSession() {
    if (scoreList_ != nullptr)
        DisposeHandle(scoreList_);
}

// ---- The series ----

void FourPlayerSession::StartSession(Preferences* preferences, bool statistics, int handSize) {
    Init(preferences);
    // Clamped before ResetSession sizes its fill by it: 0 becomes 1, and anything above
    // kHandPlaces becomes kHandPlaces.
    handSize_ = int16_t(std::clamp(handSize, 1, int(kHandPlaces)));
    statisticsEnabled_ = statistics ? 1 : 0;
    deal_.secondsPlayed = 0;
    if (scoreList_ != nullptr)
        DisposeHandle(scoreList_);
    // Must be null before ResetSession, whose ResetScoreList would otherwise resize the handle
    // just disposed of.
    scoreList_ = nullptr;
    keepResults_ = 1;
    deal_.roomLevel = 0;
    ResetSession();
    std::fill(std::begin(deal_.reserved164), std::end(deal_.reserved164), int16_t(0));
}

void FourPlayerSession::ResetSession() {
    std::fill(deal_.hands, deal_.hands + 4 * handSize_, uint8_t(kFaceDownCard));
    // NewGame advances the dealer before a fresh deal, so a 2 drawn here makes seat 3 the first
    // dealer.
    deal_.dealer = int16_t(Random() % 4);
    deal_.continuePending = 0;
    deal_.bockGames = 0;
    deal_.pendingFlag = 0;
    deal_.reserved134 = deal_.reserved136 = 0;
    deal_.pendingValue = -1;
    deal_.povertySeat = deal_.exchangePartner = deal_.throwInSeat = kNoSeat;
    deal_.sowSeat = deal_.superSowSeat = kNoSeat;
    deal_.povertyTrumps = 0;
    for (int seat = 0; seat < 4; ++seat) {
        deal_.solosPlayed[seat] = 0;
        deal_.exchangeCards[seat] = 0;
    }
    deal_.gamesPlayed = 0;
    reservedWord_ = 0;
    SetComputerSeats(false, true, true, true);
    ResetScoreList();
    // Comes last so that an override finds the state already reset.
    BindRules();
}

// An existing handle is resized instead of replaced. scoreList_ is assigned only after success, so
// a failure leaves the member as it was.
void FourPlayerSession::ResetScoreList() {
    Handle list = scoreList_ == nullptr ? NewScoreList() : SetHandleSize(scoreList_, kEmptyScoreListSize);
    if (list == nullptr) {
        // Without a score list no game can be booked: the program ends.
        CheckError(MemError());
        RequestQuit();
        return;
    }
    scoreList_ = list;
    // A resized list may still carry the old series, so its whole empty size is zeroed, game count
    // included.
    std::memset(scoreList_, 0, kEmptyScoreListSize);
}

// Takes ownership: the list is freed by a later replacement or by the destructor, so the caller
// must not dispose of it. Passing the handle already held must not free it, hence the comparison.
void FourPlayerSession::SetScoreList(Handle list) {
    if (scoreList_ != nullptr && scoreList_ != list)
        DisposeHandle(scoreList_);
    scoreList_ = list;
}

// ---- Seats ----

void FourPlayerSession::SetComputerSeats(bool f0, bool f1, bool f2, bool f3) {
    computerSeats_[0] = f0;
    computerSeats_[1] = f1;
    computerSeats_[2] = f2;
    computerSeats_[3] = f3;
}

void FourPlayerSession::SetSeatStyle(int style, int seat) {
    // A code that names no style would reach the strategy's threshold tables.
    if (IsSeat(seat) && IsValidStyleCode(style))
        deal_.seatStyles[seat] = int16_t(style);
}

// For a seat outside 0 to 3, out keeps the caller's value, so it needs one beforehand.
void FourPlayerSession::GetSeatStyle(int& out, int seat) {
    if (IsSeat(seat))
        out = deal_.seatStyles[seat];
}

// NewGame calls this for a replay too, so that the repeated cards do not start with the roles of
// their first run.
void FourPlayerSession::ResetSeatState() {
    deal_.povertySeat = deal_.exchangePartner = deal_.throwInSeat = kNoSeat;
    deal_.sowSeat = deal_.superSowSeat = kNoSeat;
    deal_.povertyTrumps = 0;
    std::fill(std::begin(deal_.exchangeCards), std::end(deal_.exchangeCards), uint8_t(0));
}

// The destination needs room for handSize_ bytes; an invalid seat writes nothing.
void FourPlayerSession::GetSeatHand(uint8_t* destination, int seat) {
    if (IsSeat(seat))
        std::copy_n(SeatHand(seat), handSize_, destination);
}

// Ignores both arguments and only raises the flag that makes the next RunComputerTurns call
// GameEnded before any card.
void FourPlayerSession::PrepareSeats(int, bool) { deal_.continuePending = 1; }

// ---- The deal ----

void FourPlayerSession::NewGame(bool replay) {
    resultEntered_ = 0;
    endedEarly_ = 0;
    deal_.pendingFlag = 0;
    deal_.reserved134 = deal_.reserved136 = 0;
    deal_.pendingValue = -1;
    ResetSeatState();
    deal_.reservationsResolved = 0;
    if (replay) {
        // dealt is the copy ShuffleDeck took before sorting and play changed the hands. Dealer and
        // game count stay as they were, since the same game is repeated.
        std::copy(std::begin(deal_.dealt), std::end(deal_.dealt), deal_.hands);
    } else {
        AddClamped(deal_.gamesPlayed, 1);
        AdvanceDealer();
        ShuffleDeck();
    }
    deal_.trickLeader = deal_.previousTrickLeader = kNoSeat;
    // dealt is unsorted, so a replay needs this as much as a new deal.
    for (int seat = 0; seat < 4; ++seat)
        SortSeatHand(seat);
}

// After seat 3 the deal returns to seat 0: (3 + 1) % 4 = 0.
void FourPlayerSession::AdvanceDealer() { deal_.dealer = int16_t((deal_.dealer + 1) % 4); }

// Mixes the cards already lying in the hands; it does not create the deck.
void FourPlayerSession::ShuffleDeck() {
    const int n = 4 * handSize_;
    uint8_t* places = deal_.hands;
    // Empty places never move, so a short deck keeps its gaps at the same hand
    // positions; without any card there is nothing to shuffle.
    if (std::all_of(places, places + n, [](uint8_t card) { return card == 0; }))
        return;
    // Moves from a drawn gap to the next card, wrapping at the end: with 48 places, a gap at 47
    // leads on to place 0. The loop ends because the check above found at least one card.
    auto nextCard = [&](int place) {
        while (places[place] == 0)
            place = (place + 1) % n;
        return place;
    };
    for (int swap = 0; swap < kShuffleSwaps; ++swap) {
        const int a = Random() % n;
        const int b = Random() % n;
        std::swap(places[nextCard(a)], places[nextCard(b)]);
    }
    std::copy(places, places + n, deal_.dealt);
}

// The count must exceed the hand size: with 12 cards each, 12 is not yet over and 13 is.
bool FourPlayerSession::IsGameOver() { return GetTricksPlayed() > handSize_; }

// ---- The turn loop ----

SeatTurn FourPlayerSession::ComputerSeatTurn(int seat, bool& announced, bool& heldBack) {
    return IsComputerSeat(seat) ? ComputerTurn(seat, announced, heldBack) : SeatTurn::NotPlayed;
}

// Only a played card changes the hand; an interrupted seat keeps its cards and can be asked again.
SeatTurn FourPlayerSession::PlayComputerSeat(int seat, bool& announced, bool& heldBack) {
    const SeatTurn turn = ComputerSeatTurn(seat, announced, heldBack);
    if (turn == SeatTurn::Played) {
        RemovePlayedCard(seat);
        AfterCardPlayed(seat, -1);
    }
    return turn;
}

// Clears the first place with that card, so of two equal cards only one goes. The gap stays as 0
// and the other cards keep their places.
void FourPlayerSession::RemovePlayedCard(int seat) {
    const int card = GetCardPlayedBy(seat);
    if (!IsSeat(seat) || card == kNoCard)
        return;
    uint8_t* hand = SeatHand(seat);
    uint8_t* place = std::find(hand, hand + handSize_, uint8_t(card));
    if (place != hand + handSize_)
        *place = 0;
}

bool FourPlayerSession::IndividualStatisticsOn() const {
    return statisticsEnabled_ != 0 && preferences_ != nullptr &&
           preferences_->data.individualStatistics != 0;
}

void FourPlayerSession::GameEnded(bool redraw) {
    if (IndividualStatisticsOn())
        UpdateIndividualStatistics();
    if (redraw)
        ClearTrick();
}

bool FourPlayerSession::RunComputerTurns(bool& announced, bool& heldBack) {
    // Settles what PrepareSeats or FinishTrick left pending before another card is played.
    if (deal_.continuePending != 0) {
        GameEnded(true);
        if (IsPlayBlocked(0))
            return true;
    }
    deal_.continuePending = 0;
    announced = heldBack = false;
    // The organizer that runs the table plays its other seats.
    if (IsPlayBlocked(0))
        return true;
    const int current = GetCurrentSeat();
    if (current == 0)
        return true;
    // Skips seats that already have a card in the trick: if 2 is current and has played, 3 moves.
    // The search does not wrap to seat 0; past seat 3 the answer is true.
    int seat = current;
    while (seat >= 0 && seat <= 3 && GetCardPlayedBy(seat) != 0)
        ++seat;
    if (seat < 0 || seat > 3)
        return true;
    // Going on after a seat that did not play would leave its card missing
    // from the trick.
    return PlayComputerSeat(seat, announced, heldBack) == SeatTurn::NotPlayed;
}

// FinishTrick is called to raise continuePending; its answer in changed is not used.
void FourPlayerSession::SetTrickLeader(int seat) {
    bool changed = false;
    FinishTrick(changed);
    SetCurrentSeat(seat);
    deal_.trickLeader = int16_t(seat);
}

void FourPlayerSession::FinishTrick(bool& changed) {
    deal_.continuePending = 1;
    changed = false;
}

void FourPlayerSession::GetLastTrick(int& c0, int& c1, int& c2, int& c3) { c0 = c1 = c2 = c3 = 0; }

// ---- The score list ----

void FourPlayerSession::UndoLastGame() {
    if (scoreList_ == nullptr || ScoreHead(scoreList_).count <= 0)
        return;
    const int32_t count = ScoreHead(scoreList_).count;
    // The list keeps one spare entry beyond its count: going from 5 games to 4, ScoreListSize(4)
    // still has to cover entry 4, which is cleared below.
    Handle list = SetHandleSize(scoreList_, int32_t(ScoreListSize(count - 1)));
    if (list == nullptr) {
        CheckError(MemError());
        return;
    }
    scoreList_ = list;
    ScoreHead(scoreList_).count = count - 1;
    // The freed entry becomes the spare place; it holds nothing of the old game.
    std::memset(&ScoreEntry(scoreList_, count - 1), 0, kScoreEntrySize);
}

// Takes the first seat with a value other than zero, sign included: 0, 0, -3, 3 gives -3. No game,
// or only zeros, gives 0.
int FourPlayerSession::LastGameValue() {
    const GameResult* last = LastScoreEntry(scoreList_);
    if (last == nullptr)
        return 0;
    for (int16_t value : last->values)
        if (value != 0)
            return value;
    return 0;
}

bool FourPlayerSession::LastGameWon() {
    const GameResult* last = LastScoreEntry(scoreList_);
    return last != nullptr && IsWinnerOf(*last, 0);
}

// The first argument is ignored. The value waits until NewGame or ResetSession puts it back to -1.
void FourPlayerSession::SetPendingValue(bool, int value) {
    deal_.pendingFlag = 1;
    deal_.pendingValue = int16_t(value);
}

void FourPlayerSession::EnterGameResult(int seat, int value) {
    // Stays raised until the next NewGame.
    resultEntered_ = 1;
    RecordGameResult(seat, value, false);
}
