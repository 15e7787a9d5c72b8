#include "doko/computer_game.h"

#include <algorithm>
#include <array>

#include "doko/rules_records.h"
#include "doko/score_list.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"

namespace {

// The reason recorded with the seat's last card.
int LastReason(const DokoStrategy1& player, int seat) {
    const HistoryBlock* history = player.History(seat);
    if (history == nullptr || history->count <= 0)
        return -1;
    return history->entries[history->count - 1][1];
}

// Announcements recorded since first, passed on in order; those made before
// the seat's card of this trick (position cardsDown + 1) only when before is set.
int ReportAnnouncements(DokoSession& session, GameObserver* observer, int first, int cardsDown,
                        bool before) {
    const EngineBlock& b = session.Player().Block();
    const int count = std::min<int>(b.announcementCount, kMaxAnnouncements);
    int reported = first;
    for (int i = first; i < count; ++i) {
        const AnnouncementEntry& entry = b.announcements[i];
        const bool madeBefore = (entry.timing & ~3) == 4 * (cardsDown + 1);
        if (before && !madeBefore)
            break;
        if (observer != nullptr)
            observer->OnAnnouncement(session, entry.trickNumber, entry.seat, entry.level);
        reported = i + 1;
    }
    return reported;
}

bool SettleReservations(DokoSession& session, ComputerGameEnd& end) {
    end = ComputerGameEnd::Played;
    const int dealer = session.Deal().dealer;
    for (int k = 1; k <= 4; ++k)
        session.CheckSeatGameWish((dealer + k) % 4);
    int result = session.NextReservationStep(0);
    switch (session.State().reservationState) {
    case kReservationSettled:
        session.ResolveReservations();
        return true;
    case kReservationExchange: {
        int partner = kNoSeat;
        session.FindNextReservingSeat(partner);
        result = session.NextReservationStep(0);
        if (result == 2) {
            int returned = 0;
            session.ExchangeCards(returned, partner);
            session.Player().Block().exchangeFlag = 1;
            session.ResolveReservations();
            return true;
        }
        if (result == 3 && session.Rules() != nullptr && session.Rules()->noPickRule == 1) {
            session.ResolveReservations();
            return true;
        }
        end = ComputerGameEnd::ExchangeRefused;
        return true;
    }
    case kReservationThrowIn:
        session.ResolveReservations();
        end = ComputerGameEnd::ThrownIn;
        return true;
    default:
        ReportProgrammingError("Reservation round");
        end = ComputerGameEnd::Failed;
        return false;
    }
}

bool PlayTrick(DokoSession& session, GameObserver* observer, ComputerGameChecks& checks, int& points) {
    DokoStrategy1& player = session.Player();
    EngineBlock& b = player.Block();
    if (session.Deal().continuePending != 0) {
        session.GameEnded(true);
        session.Deal().continuePending = 0;
    }
    const int trick = b.trickNumber;
    const int leader = session.GetCurrentSeat();
    for (int k = 0; k < 4; ++k) {
        const int seat = (leader + k) % 4;
        std::array<bool, kHandPlaces> legal{};
        const SeatRecord& record = player.Seat(seat);
        for (int i = 0; i < kHandPlaces; ++i)
            legal[size_t(i)] = record.hand[i] != 0 && player.CanPlayCard(seat, record.hand[i]);
        const std::array<uint8_t, kHandPlaces> hand = std::to_array(record.hand);
        const int announcementsBefore = b.announcementCount;
        bool announced = false, heldBack = false;
        // Four computer seats never stop for the human; a seat without a
        // card has been reported by the session.
        if (session.ComputerSeatTurn(seat, announced, heldBack) != SeatTurn::Played) {
            ++checks.failures;
            return false;
        }
        const int card = session.GetCardPlayedBy(seat);
        bool wasLegal = false;
        for (int i = 0; i < kHandPlaces; ++i)
            wasLegal |= legal[size_t(i)] && hand[size_t(i)] == card;
        if (!wasLegal) {
            ReportProgrammingError("Illegal card");
            ++checks.illegalCards;
        }
        const int reported = ReportAnnouncements(session, observer, announcementsBefore, k, true);
        if (observer != nullptr)
            observer->OnCard(session, trick, seat, card, LastReason(player, seat));
        ReportAnnouncements(session, observer, reported, k, false);
        session.RemovePlayedCard(seat);
        session.AfterCardPlayed(seat, -1);
    }
    const int trickPoints = player.PointsInTrick(true);
    const int announcementsBefore = b.announcementCount;
    bool changed = false;
    session.FinishTrick(changed);
    ReportAnnouncements(session, observer, announcementsBefore, 4, false);
    points += trickPoints;
    if (observer != nullptr)
        observer->OnTrick(session, trick, session.GetCurrentSeat(), trickPoints);
    return true;
}

void CheckScoredGame(DokoSession& session, ComputerGameChecks& checks) {
    const GameResult* entry = LastScoreEntry(session.ScoreList());
    if (entry == nullptr)
        return;
    int sum = 0;
    for (int16_t value : entry->values)
        sum += value;
    // A throw-in books its penalty for the thrower alone.
    if (sum != 0 && entry->gameKind != kThrowInFlag) {
        ReportProgrammingError("Game values");
        ++checks.valueMismatches;
    }
}

}  // namespace

ComputerGameEnd PlayComputerGame(DokoSession& session, GameObserver* observer, ComputerGameChecks& checks,
                                 bool replay) {
    if (!session.HasPlayer()) {
        ++checks.failures;
        return ComputerGameEnd::Failed;
    }
    session.NewGame(replay);
    int forcedSeat = kNoSeat;
    session.CheckRequiredSolo(forcedSeat);
    if (observer != nullptr)
        observer->OnDeal(session);

    ComputerGameEnd end = ComputerGameEnd::Played;
    if (!SettleReservations(session, end)) {
        ++checks.failures;
        return end;
    }
    if (observer != nullptr)
        observer->OnGameFixed(session);
    if (end == ComputerGameEnd::Played) {
        DokoStrategy1& player = session.Player();
        int points = 0;
        const int tricks = player.CardsPerHand();
        for (int t = 0; t < tricks; ++t) {
            if (!PlayTrick(session, observer, checks, points))
                return ComputerGameEnd::Failed;
        }
        // Without nines the deck is smaller but its points are the same: nines count nothing.
        if (points != 240) {
            ReportProgrammingError("Card points");
            ++checks.pointMismatches;
        }
    }
    session.ScoreGame(0, 0);
    session.GameFinished();
    CheckScoredGame(session, checks);
    if (observer != nullptr)
        observer->OnResult(session);
    return end;
}
