/*
 * Plays one live seat and keeps its own account of the cards for the server to check. OnDeal
 * clears the per-game state, OnGameFixed sets up the referee, OnCardPlayed and Act fill the trick,
 * and TrickSeen and GameSeen return what the server compares with its session. The account numbers
 * seats from this player, who is seat 0.
 */
#include "organizer/testing/table_player.h"

#include "doko/doko_session.h"
#include "engine/cards.h"

void TablePlayer::OnDeal(const DealNotice& deal) {
    deals.push_back(deal);
    taken_ = {};
    trick_ = {};
    cardsInTrick_ = 0;
    tricksInGame_ = 0;
    gaveUp_ = false;
    judged_ = false;
}

void TablePlayer::OnSeatEvent(int seat, int code, int state) { seatEvents.push_back({seat, code, state}); }

void TablePlayer::OnGameFixed(const GameNotice& game) {
    games.push_back(game);
    referee_.SetSecondHeartTenHigh(secondHeartTenHigh_);
    judged_ = referee_.SetGame(GameKind(game.kind), game.trumpSuit, withoutNines_);
}

void TablePlayer::OnCardPlayed(int seat, int card) {
    if (cardsInTrick_ == 0)
        leader_ = seat;
    trick_[size_t(seat)] = card;
    ++cardsInTrick_;
    if (tickInsideDeliveries) {
        ++nestedTicks;
        server_.Tick();
    }
}

TrickCheck TablePlayer::TrickSeen() {
    TrickCheck check;
    for (int card : trick_) check.points += CardPoints(card);
    // If the referee did not accept the game, the winner stays -1, which the server treats as a
    // mismatch.
    check.winner = judged_ ? referee_.Winner(trick_, leader_) : -1;
    if (check.winner >= 0)
        taken_[size_t(check.winner)] += check.points;
    // Done after taken_ is credited, so only the answer is wrong: a true winner 3 is reported as
    // 0, and the server ends the table.
    if (misjudgeTricks)
        check.winner = (check.winner + 1) % 4;
    ++tricksJudged;
    ++tricksInGame_;
    trick_ = {};
    cardsInTrick_ = 0;
    return check;
}

GameCheck TablePlayer::GameSeen() {
    GameCheck check;
    // After a give-up the rest of the tricks goes by the session's rule.
    if (!gaveUp_ && judged_) {
        check.cardPoints = taken_;
        pointsSeen.push_back(taken_);
    }
    return check;
}

ServerTable* TablePlayer::Table() const {
    const int index = server_.FindTableOfParticipant(participant);
    return index < 0 ? nullptr : server_.Tables()[size_t(index)].get();
}

bool TablePlayer::Act() {
    ServerTable* table = Table();
    if (table == nullptr)
        return false;
    // The table's arrays and hands go by this seat, which need not be 0 as in trick_.
    const int seat = server_.SeatOfParticipant(participant);
    const size_t s = size_t(seat);
    switch (table->state) {
    case TableState::Reservations:
        if (table->passed[s] != 0)
            return false;
        server_.ApplyTableAction(participant, reservationAnswer);
        return true;
    case TableState::GameFixed:
        if (table->confirmed[s] != 0)
            return false;
        server_.ApplyTableAction(participant, 64);
        return true;
    case TableState::CardPlay: {
        if (table->waiting == 0)
            return false;
        // The last trick is collected first, as Put Away does.
        if (table->game->Deal().continuePending != 0) {
            if (table->confirmed[s] != 0)
                return false;
            server_.ApplyConfirm(participant);
            return true;
        }
        // The results so far number the current game: with giveUpInGame 1 and giveUpAfterTricks 3,
        // the seat gives up in the second game at its first turn after three tricks. The default
        // -1 matches no game.
        if (int(results.size()) == giveUpInGame && tricksInGame_ >= giveUpAfterTricks) {
            gaveUp_ = true;
            server_.EndHandAtTable(participant, 0);
            return true;
        }
        const uint8_t* hand = table->game->Deal().hands + seat * kHandPlaces;
        for (int i = 0; i < kHandPlaces; ++i) {
            const int card = hand[i];
            if (!IsCard(card))
                continue;
            if (server_.ApplyCard(participant, card)) {
                // ApplyCard tells the other live seats but not the one that played, so the own
                // card is entered here or the trick would lack it.
                if (cardsInTrick_ == 0)
                    leader_ = 0;
                trick_[0] = card;
                ++cardsInTrick_;
                return true;
            }
        }
        return false;
    }
    case TableState::GameEnd:
        if (table->scored == 0 || table->confirmed[s] != 0)
            return false;
        server_.ApplyConfirm(participant);
        return true;
    default: return false;
    }
}

bool TablePlayer::PlayUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        server_.Tick();
        Act();
    }
    // The last round may have met the condition, so it is asked once more.
    return done();
}
