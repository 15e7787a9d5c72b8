// The Doppelkopf session: the computer player, the deck, the seats and the
// limits of a series.

#include "doko/doko_session.h"

#include <algorithm>
#include <cstring>

#include "doko/score_list.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/handles.h"

// Keeps the session's own records and the computer player's engine block in step. NewGame runs in
// a fixed order: it takes up waiting rules, lays out the deck, resets the player, lets the base
// class do its part and then copies settings and hands into the engine through SyncAiSettings and
// PrepareSeats. During play the seat questions are answered from the engine block, with neutral
// values when no player exists. The sow seats, the games played and the computer-seat flags are
// held on both sides, so a change to one has to reach the other.
DokoStrategy1* gDokoEngine = nullptr;

// Zero is a real seat, so the zeroed winner list has to be filled with kNoSeat before it can mean
// that nobody has won.
DokoSession::DokoSession() {
    std::fill(std::begin(doko_.outcome.winners), std::end(doko_.outcome.winners), int16_t(kNoSeat));
}

DokoSession::~DokoSession() {
    // Another session may have made its player the current one since, so the pointer is cleared
    // only while it still names this session's player.
    if (gDokoEngine == player_.get())
        gDokoEngine = nullptr;
}

bool DokoSession::WithoutNines() const { return rules_ != nullptr && rules_->withoutNines != 0; }

// ---- The computer player and the rules ----

void DokoSession::CreateComputerPlayer(Preferences* preferences, DokoSettings* rules, bool statistics,
                                       bool create) {
    rules_ = rules;
    // Settings are attached here only to a new player; for one that already exists BindRules does
    // it.
    if (create) {
        player_ = MakeEngine<DokoPlayer>();
        player_->InitEngine();
        player_->AttachSettings(rules);
        gDokoEngine = player_.get();
    }
    doko_.reservationState = kReservationNoDeal;
    deal_.tableMode = -1;
    StartSession(preferences, statistics, kHandPlaces);
    std::fill(std::begin(doko_.reserved), std::end(doko_.reserved), int16_t(0));
}

void DokoSession::BindRules() {
    if (!player_)
        return;
    player_->AttachSettings(rules_);
    SyncAiSettings();
}

void DokoSession::SyncAiSettings() {
    if (!player_ || rules_ == nullptr)
        return;
    EngineBlock& b = player_->Block();
    b.gamesPlayed = deal_.gamesPlayed;
    // The engine gets a series length only under end rule 8. Under rule 4, for example, it gets -1
    // even if seriesGames holds 20.
    b.seriesLength = int16_t(rules_->seriesEndRule == 8 ? rules_->seriesGames : -1);
    // With four computer seats the styles in the rules are not applied, and the seats keep the
    // ones they have.
    const bool allComputer = std::all_of(std::begin(computerSeats_), std::end(computerSeats_),
                                         [](uint8_t flag) { return flag != 0; });
    if (!allComputer)
        for (int seat = 0; seat < 4; ++seat)
            SetSeatStyle(rules_->seatStyle[seat], seat);
    player_->SetSauSeat(deal_.sowSeat);
    player_->SetSupersauSeat(deal_.superSowSeat);
}

void DokoSession::SetSeatStyle(int style, int seat) {
    FourPlayerSession::SetSeatStyle(style, seat);
    // The base class has already been given the style by now; an invalid seat or style code stops
    // here and leaves the engine's record as it was.
    if (!player_ || !IsSeat(seat) || !IsValidStyleCode(style))
        return;
    player_->Seat(seat).styleCode = int16_t(style);
    player_->CopySeatParameters(seat);
}

void DokoSession::SetComputerSeats(bool f0, bool f1, bool f2, bool f3) {
    FourPlayerSession::SetComputerSeats(f0, f1, f2, f3);
    if (!player_)
        return;
    // The flags are read back from computerSeats_ rather than from the arguments, so the engine
    // follows what the session holds.
    for (int seat = 0; seat < 4; ++seat)
        player_->SetComputerSeat(seat, computerSeats_[seat] != 0);
}

bool DokoSession::IsOpenEndedSession() {
    if (rules_ == nullptr || preferences_ == nullptr)
        return false;
    const int kind = preferences_->data.sessionKind;
    return rules_->seriesEndRule == 1 && kind != kSessionLeague && kind != kSessionChampionship;
}

// ---- The deal ----

void DokoSession::ChooseRules(const DokoSettings& chosen, bool dealAtTable) {
    if (rules_ == nullptr)
        return;
    // The old rules are copied before they are overwritten, because a running deal needs its own
    // part of them back.
    const DokoSettings dealRules = *rules_;
    *rules_ = chosen;
    nextDealRules_.reset();
    // For a running deal the deal rules are put back over the new choice, and the full choice
    // waits in nextDealRules_. The other settings hold at once.
    if (dealAtTable) {
        DokoSettings::CopyDealRules(dealRules, *rules_);
        nextDealRules_ = chosen;
    }
}

void DokoSession::TakeUpChosenRules() {
    // Only the deal rules are copied, as the rest of the choice already took effect in
    // ChooseRules.
    if (nextDealRules_ && rules_ != nullptr)
        DokoSettings::CopyDealRules(*nextDealRules_, *rules_);
    nextDealRules_.reset();
}

DokoSettings DokoSession::ChosenRules() const {
    DokoSettings chosen{};
    if (rules_ != nullptr)
        chosen = *rules_;
    // Laying the waiting deal rules over the current ones gives the choice as the player made it,
    // even while the table still plays by the old ones.
    if (nextDealRules_)
        DokoSettings::CopyDealRules(*nextDealRules_, chosen);
    return chosen;
}

void DokoSession::NewGame(bool replay) {
    deal_.tableMode = -1;
    doko_.reservationState = kReservationFirstRound;
    deal_.announcementInterrupted = 0;
    doko_.outcome.lineCount = 0;
    std::fill(std::begin(doko_.outcome.winners), std::end(doko_.outcome.winners), int16_t(kNoSeat));
    std::fill(std::begin(doko_.reservationAnswers), std::end(doko_.reservationAnswers), int16_t(0));
    deal_.sowSeat = deal_.superSowSeat = kNoSeat;
    // A replay keeps the rules in force and the values saved for putting the scored deal back. A
    // new deal drops those values and takes up a waiting choice, which must happen before the deck
    // is laid out because it can change the rules read there.
    if (!replay) {
        replayRestore_.valid = false;
        TakeUpChosenRules();
    }

    // Two copies of each card from the nine to the ace; without nines each
    // suit's sixth place stays empty and keeps its hand position.
    const bool withoutNines = WithoutNines();
    for (int copy = 0; copy < 2; ++copy)
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            for (int i = 0; i < 6; ++i) {
                // Both forms end at suit * 8 + 8 for the ace, so a card has the same code with or
                // without nines. For suit 1 the codes run from 11 to 16 with nines; without them
                // they run from 12 to 16 and the sixth place gets 0, which is no card's code.
                const int card = withoutNines ? (i < 5 ? suit * 8 + 4 + i : 0) : suit * 8 + 3 + i;
                // Each copy takes 24 places and each suit six of them: copy 1, suit 2, i 3 lands
                // at 24 + 12 + 3 = 39.
                deal_.hands[copy * 24 + suit * 6 + i] = uint8_t(card);
            }

    if (player_) {
        player_->ResetForDeal(replay);
        player_->SetSauSeat(kNoSeat);
        player_->SetSupersauSeat(kNoSeat);
        for (int seat = 0; seat < 4; ++seat)
            player_->SetComputerSeat(seat, computerSeats_[seat] != 0);
    }
    FourPlayerSession::NewGame(replay);
    // Runs after the base class so that the engine receives the values as the new deal left them.
    // PrepareSeats comes last and fills the engine's seat records from the dealt hands.
    SyncAiSettings();
    // Only the low byte of requiredSolo is the switch: 0x0100 would count as off.
    if (rules_ != nullptr)
        PrepareSeats(rules_->requiredSoloCount, (rules_->requiredSolo & 0xFF) != 0);
}

void DokoSession::PrepareSeats(int required, bool requiredSwitch) {
    FourPlayerSession::PrepareSeats(required, requiredSwitch);
    if (!player_)
        return;
    EngineBlock& b = player_->Block();
    // The seat after the dealer both leads and acts first; with dealer 3 that is seat 0.
    b.trickLeader = b.actingSeat = int16_t(SeatAfterDealer());
    for (int seat = 0; seat < 4; ++seat) {
        SeatRecord& record = player_->Seat(seat);
        b.requiredSolosPlayed[seat] = deal_.solosPlayed[seat];
        std::copy_n(SeatHand(seat), kHandPlaces, record.hand);
        record.styleCode = deal_.seatStyles[seat];
        // No game is declared yet, so the hand is sorted as a normal game with diamonds as trump.
        // The partition that follows must be stable, or this order would be lost when the empty
        // places move behind the cards.
        player_->SortHand(record.hand, kHandPlaces, kDiamonds, kNormalGame, true, true);
        // A seat record keeps its cards packed from the first place.
        std::stable_partition(record.hand, record.hand + kHandPlaces, [](uint8_t card) { return card != 0; });
        player_->CountRankMasks(record);
        player_->CountTrumpsPerSuit(record.hand, kHandPlaces, kDiamonds, kNormalGame, record.groupCounts);
        // A seat owes a solo only while the rule is on and it has played fewer than required: with
        // one required, 0 played gives 1 and 1 played gives 0.
        record.owesRequiredSolo = int16_t(requiredSwitch && deal_.solosPlayed[seat] < required ? 1 : 0);
    }
}

void DokoSession::SortSeatHand(int seat) {
    if (!player_ || !IsSeat(seat))
        return;
    // The hand is sorted in a copy and written back at the end, using the engine's current trump
    // suit and game kind, so the order follows the declared game.
    uint8_t places[kHandPlaces];
    std::copy_n(SeatHand(seat), kHandPlaces, places);
    const EngineBlock& b = player_->Block();
    const bool standardOrder = preferences_ != nullptr && (preferences_->data.sortOption & 0xFF) != 0;
    player_->SortHand(places, kHandPlaces, b.trumpSuit, b.gameKind, standardOrder, true);
    // All places are reversed, not just the cards, so empty places change ends as well.
    if (preferences_ != nullptr && preferences_->data.reversedHandOrder != 0)
        std::reverse(places, places + kHandPlaces);
    std::copy_n(places, kHandPlaces, SeatHand(seat));
}

// ---- Seat questions ----

int DokoSession::GetCurrentSeat() { return player_ ? player_->Block().trickLeader : 0; }

void DokoSession::SetCurrentSeat(int seat) {
    if (player_ && IsSeat(seat))
        player_->Block().trickLeader = int16_t(seat);
}

// This is the number of the running trick, not a count of finished ones: it is 1 when a game
// starts and goes up as each trick is closed.
int DokoSession::GetTricksPlayed() { return player_ ? player_->Block().trickNumber : 0; }

int DokoSession::GetCardPlayedBy(int seat) {
    return player_ && IsSeat(seat) ? player_->Block().trickCards[seat] : 0;
}

void DokoSession::GetReParty(int out[2]) {
    out[0] = player_ ? player_->Block().reList[0] : kNoSeat;
    out[1] = player_ ? player_->Block().reList[1] : kNoSeat;
}

// Returns how many tricks the seat has won, or -1 without a player or for an invalid seat.
int DokoSession::GetSeatStatusFlag(int seat) {
    return player_ && IsSeat(seat) ? player_->Block().tricksWon[seat] : -1;
}

// Without nines eight of the 48 places hold no card, two for each hand, so 2 is taken off the
// engine's count.
void DokoSession::GetCardsInHands(int counts[4]) {
    for (int seat = 0; seat < 4; ++seat)
        counts[seat] = player_ ? player_->CountHandCards(seat, kHandPlaces) - (WithoutNines() ? 2 : 0) : 0;
}

bool DokoSession::IsGameOver() {
    // Two places of each hand stay empty without nines. With a handSize_ of 12 the game is over
    // once the trick number passes 10, that is after the tenth trick.
    if (WithoutNines())
        return GetTricksPlayed() > handSize_ - 2;
    return FourPlayerSession::IsGameOver();
}

bool DokoSession::IsSeatMarked(int seat) {
    if (!player_ || !IsSeat(seat))
        return false;
    const int16_t queens = player_->Seat(seat).rankMasks[RecordRankIndex(kRankQueen)];
    // Both club bits must be set; a single club queen leaves one of them clear and gives false.
    return (queens & SuitMaskBits(kClubs)) == SuitMaskBits(kClubs);
}

bool DokoSession::HasPlayedRequiredSolos(int seat) {
    // With the rule off nothing is owed, so the answer is true even for an invalid seat; with it
    // on, such a seat gives false.
    if (rules_ == nullptr || (rules_->requiredSolo & 0xFF) == 0)
        return true;
    return IsSeat(seat) && deal_.solosPlayed[seat] >= rules_->requiredSoloCount;
}

// ---- Series limits ----

bool DokoSession::IsScoreLimitReached() {
    if (rules_ == nullptr || rules_->seriesEndRule != 4 || scoreList_ == nullptr)
        return false;
    const ScoreListHead& head = ScoreHead(scoreList_);
    // One seat reaching seriesPoints exactly is enough.
    return std::any_of(std::begin(head.totals), std::end(head.totals),
                       [this](int32_t total) { return total >= rules_->seriesPoints; });
}

bool DokoSession::IsTimeLimitReached(bool& lastGames) {
    // Both results are cleared first, so an early return leaves no forced game behind from a
    // previous call.
    deal_.forcedGame = 0;
    lastGames = false;
    if (rules_ == nullptr || rules_->timeLimitMode == 1)
        return false;
    // The record is packed: its counter is read and written by value.
    int32_t seconds = deal_.secondsPlayed;
    // Every call that gets this far adds to the stored playing time, so asking is not free of side
    // effects.
    AddElapsedSeconds(seconds);
    deal_.secondsPlayed = seconds;
    // Whole minutes are compared, and the limit itself still counts as inside: with 60 minutes,
    // 3659 seconds give 60 and play goes on, while 3660 give 61 and the limit is reached.
    if (deal_.secondsPlayed / 60 <= rules_->timeLimitMinutes)
        return false;
    // Owed required solos are forced only in a series of a number of games;
    // in any other series the time limit ends it.
    if ((rules_->requiredSolo & 0xFF) != 0 && rules_->seriesEndRule == 8) {
        const int required = rules_->requiredSoloCount;
        int done = 0;
        // A seat's surplus solos do not make up for another seat's debt. With one required and 2,
        // 0, 1, 0 played, done is 2 and two solos are outstanding.
        for (int16_t played : deal_.solosPlayed)
            done += std::min<int>(played, required);
        const int outstanding = required * 4 - done;
        const int counter = player_ ? player_->Block().gamesPlayed : deal_.gamesPlayed;
        // Moves the game counter forward so that just the owed solos remain. With 20 games, 10
        // played and 2 outstanding, 8 + 10 - 6 - 1 style sums reduce to 2 + 10 - 1 = 11, which is
        // below 20, so the counter becomes 18. The engine's copy is set as well.
        if (required * 4 + counter - done - 1 < rules_->seriesGames) {
            deal_.gamesPlayed = int16_t(rules_->seriesGames - outstanding);
            if (player_)
                player_->Block().gamesPlayed = deal_.gamesPlayed;
        }
        if (outstanding != 0) {
            deal_.forcedGame = 1;
            lastGames = true;
        }
    }
    return true;
}

// ---- After a game file was read ----

void DokoSession::AfterStateLoaded() {
    if (!player_)
        return;
    // What the engine was considering or timing belongs to the game before the load, so it is
    // reset instead of being carried into the loaded one.
    EngineLive& live = player_->Live();
    live.proposalMode = 0;
    live.choiceDepth = 0;
    live.proposedIndex = live.proposedReason = -1;
    live.timing = {0, kNoSeat, 0, 0, 0};
    std::fill(std::begin(live.wantedLevels), std::end(live.wantedLevels), int16_t(kNoAnnouncement));
    std::fill(std::begin(live.previousTricks), std::end(live.previousTricks), TrickRecord{});
    player_->SetSauSeat(deal_.sowSeat);
    player_->SetSupersauSeat(deal_.superSowSeat);
    // Here the flags go from the engine's seat records to the session, the opposite direction to
    // NewGame.
    for (int seat = 0; seat < 4; ++seat)
        computerSeats_[seat] = uint8_t(player_->Seat(seat).computerSeat != 0);
    replayRestore_.valid = false;
}

bool DokoSession::FollowGame(const DokoSession& table) {
    if (!player_ || !table.player_ || &table == this)
        return false;
    // The score list is copied before anything else changes, so running out of memory returns
    // false with this session's game still whole.
    Handle list = nullptr;
    if (table.ScoreList() != nullptr) {
        const int32_t size = GetHandleSize(table.ScoreList());
        list = NewHandle(size);
        if (list == nullptr)
            return false;
        std::memcpy(list, table.ScoreList(), size_t(size));
    }
    EngineState state;
    table.player_->CopyState(state);
    // The restored state comes from the other table's engine, so this engine's own rules pointer
    // is saved and put back; otherwise it could end up reading the other session's rules.
    DokoSettings* rules = player_->Live().rules;
    player_->RestoreState(state);
    player_->Live().rules = rules;
    // The seats' histories live in handles of each engine: their contents go over.
    for (int seat = 0; seat < 4; ++seat) {
        void* mine = player_->Live().historyBlocks[seat];
        void* theirs = table.player_->Live().historyBlocks[seat];
        // A history is copied only when both blocks exist and have the same size, which keeps the
        // copy inside this engine's block.
        if (mine != nullptr && theirs != nullptr && GetHandleSize(mine) == GetHandleSize(theirs))
            std::memcpy(mine, theirs, size_t(GetHandleSize(mine)));
    }
    // The whole deal record is overwritten next, so the clock and the room level are set aside
    // first and restored after it.
    const int32_t seconds = deal_.secondsPlayed;
    const int16_t room = deal_.roomLevel;
    deal_ = table.deal_;
    deal_.secondsPlayed = seconds;
    deal_.roomLevel = room;
    doko_ = table.doko_;
    std::copy(std::begin(table.computerSeats_), std::end(table.computerSeats_), computerSeats_);
    endedEarly_ = table.endedEarly_;
    announcementsAtTurnStart_ = table.announcementsAtTurnStart_;
    // When the other table has no score list, this session keeps the one it has.
    if (list != nullptr)
        SetScoreList(list);
    return true;
}
