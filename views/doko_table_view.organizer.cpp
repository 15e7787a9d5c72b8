// The Doppelkopf table while this program's organizer runs it: the view is
// the table's live seat. It takes every deal, the settled reservation round,
// each card of another seat and each result from the table's own game, shows
// them as the table does in a series of its own, and sends the user's
// answers, cards, collected tricks and readiness to the organizer.

#include <algorithm>
#include <array>

#include "doko/doko_session.h"
#include "doko/session_records.h"
#include "engine/cards.h"
#include "organizer/organizer_texts.h"
#include "organizer/remote_link.h"
#include "organizer/tournament_server.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/string_lists.h"
#include "views/doko_table_view.h"
#include "views/final_ranking.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {

constexpr int kSoundNoPairing = 1510;
constexpr int kMessageWindowUpdate = 1;
constexpr int kMessageText = 2;

TournamentServer* RunningOrganizer() { return gOrganizerRunning != 0 ? Tournament() : nullptr; }

}  // namespace

bool DokoTableView::RunByOrganizer() { return doko_ != nullptr && doko_->RunByOrganizer() && IsSessionBusy(); }

bool DokoTableView::FollowTable() {
    // The view shows the table from its own seat 0, which the organizer gives the user.
    TournamentServer* server = RunningOrganizer();
    const DokoSession* table = server != nullptr && server->SeatOfParticipant(server->OwnParticipant()) == 0
                                   ? server->OwnTableGame()
                                   : nullptr;
    return table != nullptr && doko_->FollowGame(*table);
}

// ---- The deal and the reservation round ----

void DokoTableView::DeliverDealLocally(const DealNotice& deal) {
    doko_->SetRunByOrganizer(true);
    if (!FollowTable()) {
        doko_->SetRunByOrganizer(false);
        return;
    }
    doko_->SetSeatNames({"", deal.names[1], deal.names[2], deal.names[3]});
    SetOrganizerFlag(deal.alone);
    gameDay_ = int16_t(deal.gameDay);
    pairingOver_ = false;
    announcementsShown_ = 0;
    trickAwaitsPutAway_ = false;
    KeepPort keep;
    Port().SetPort(window_);
    UpdateTitle();
    HideActionButtons(false);
    SetPhase(kPhaseDealt, false);
    CurrentTableServices().RedrawChildWindows(true, true);
}

void DokoTableView::OnGameFixed(const GameNotice& game) {
    if (!FollowTable())
        return;
    KeepPort keep;
    Port().SetPort(window_);
    sowSeatSeen_ = doko_->Deal().sowSeat;
    superSowSeatSeen_ = doko_->Deal().superSowSeat;
    announcementsShown_ = doko_->Player().Block().announcementCount;
    if (!game.played) {
        // Scored without tricks: the result follows.
        SetPhase(kPhaseGameOver, false);
        return;
    }
    Invalidate();
    ClearExchangeCheck();
    SetPhase(kPhasePlay, false);
}

bool DokoTableView::BeginReservationRounds() {
    const bool reserved = reservedAtTable_;
    reservedAtTable_ = false;
    // Only a table where every other seat is a computer's: their answers come from the view's copy.
    if (ReservationState() != kReservationFirstRound || !FollowTable())
        return false;
    for (int seat = 1; seat < 4; ++seat)
        if (!doko_->IsComputerSeat(seat))
            return false;
    // The computer seats' wishes as the table holds them, and the user's own answer.
    const int dealer = doko_->Deal().dealer;
    for (int k = 1; k <= 4; ++k)
        if (doko_->IsComputerSeat((dealer + k) % 4))
            doko_->CheckSeatGameWish((dealer + k) % 4);
    doko_->SetSeatReservation(0, reserved ? kAnswerReservation : kAnswerNone);
    // Until the game is fixed the view plays the rounds on its copy of the table's game.
    doko_->SetRunByOrganizer(false);
    doko_->KeepSeatNames(true);
    reservationRoundsHere_ = true;
    return true;
}

void DokoTableView::EndReservationRounds(bool played) {
    reservationRoundsHere_ = false;
    doko_->KeepSeatNames(false);
    doko_->SetRunByOrganizer(true);
    TournamentServer* server = RunningOrganizer();
    if (server != nullptr && server->SubmitReservationRounds(*doko_, played))
        return;
    // The table settles the round itself, and the view follows what it fixes.
    ReportProgrammingError("Reservation rounds");
    if (server != nullptr)
        server->SubmitTableAction(64);
}

// ---- Card play ----

bool DokoTableView::SubmitUsersCard(int card) {
    TournamentServer* server = RunningOrganizer();
    const bool taken = server != nullptr && server->SubmitCard(card);
    if (!taken)
        ReportProgrammingError("Human card");
    // The table's own account of the card, with what it made of it.
    FollowTable();
    return taken;
}

bool DokoTableView::SubmitUsersAnnouncement(int kind) {
    TournamentServer* server = RunningOrganizer();
    if (server == nullptr || !server->SubmitAnnouncement(kind))
        return false;
    FollowTable();
    return true;
}

void DokoTableView::OnAnnouncement(int seat, int) {
    if (!IsSeat(seat) || !FollowTable())
        return;
    KeepPort keep;
    Port().SetPort(window_);
    ShowTableAnnouncements(seat);
    VoiceSowChange();
    InvalidateBottomBar();
}

bool DokoTableView::NoteBid(int seat, int card) {
    if (!IsSeat(seat) || !IsCard(card) || !FollowTable())
        return false;
    KeepPort keep;
    Port().SetPort(window_);
    ShowTableAnnouncements(seat);
    VoiceSowChange();
    TableServices& services = CurrentTableServices();
    // The next card waits while another computer seat is still to play.
    DrawSeatArea(seat, card, (seat + 1) % 4 != 0, true);
    services.RedrawChildWindows(false, false);
    ResetIdleClock();
    return true;
}

void DokoTableView::ShowTableAnnouncements(int seat) {
    const EngineBlock& b = doko_->Player().Block();
    const int count = b.announcementCount;
    if (count <= announcementsShown_) {
        announcementsShown_ = int16_t(count);
        return;
    }
    PrepareTrickCollect();
    VoiceAnnouncements(count - announcementsShown_);
    ShowAnnouncements(count - announcementsShown_ == 1 ? b.announcements[count - 1].seat : seat, -1,
                      count - announcementsShown_);
    announcementsShown_ = int16_t(count);
}

TrickCheck DokoTableView::TrickSeen() {
    // The view's own account of the trick on its copy of the table's game.
    TrickCheck seen;
    seen.points = doko_->Player().PointsInTrick(true);
    bool changed = false;
    doko_->FinishTrick(changed);
    seen.winner = doko_->GetCurrentSeat();
    return seen;
}

GameCheck DokoTableView::GameSeen() {
    // What the view made of the game, also of its end by a word said at the wrong time.
    const EngineBlock& b = doko_->Player().Block();
    std::array<int, 4> points{};
    for (int seat = 0; seat < 4; ++seat) points[size_t(seat)] = b.cardPoints[seat];
    GameCheck seen;
    seen.cardPoints = points;
    return seen;
}

void DokoTableView::NoteSeatAction(int seat) {
    if (!FollowTable())
        return;
    KeepPort keep;
    Port().SetPort(window_);
    playAllowed_ = false;  // until every live seat has collected the trick
    seatIndicator_->SetLeadSeat(seat, true);
    EnableItem(kItemPutAway, true);
    trickAwaitsPutAway_ = true;
    ArmTimer();
    CurrentTableServices().RedrawChildWindows(false, false);
}

// ---- The game's end and the pairing's ----

void DokoTableView::OnGameResult(const ResultNotice& result) {
    int32_t values[8];
    std::copy(result.values.begin(), result.values.end(), values);
    std::copy(result.cardPoints.begin(), result.cardPoints.end(), values + 4);
    NoteGameStart(values);
}

void DokoTableView::NoteGameStart(const int32_t*) {
    if (!FollowTable())
        return;
    KeepPort keep;
    Port().SetPort(window_);
    trickAwaitsPutAway_ = false;
    if (phase_ != kPhaseGameOver)
        SetPhase(kPhaseGameOver, false);
    EnableItem(kItemNewDeal, true);
    InvalidateTableArea(true);
    TableServices& services = CurrentTableServices();
    services.RedrawChildWindows(true, true);
    services.ReloadResultList();
}

void DokoTableView::NoteSeriesEnd() {
    KeepPort keep;
    Port().SetPort(window_);
    pairingOver_ = true;
    EnableItem(kItemNewDeal, true);
    TableServices& services = CurrentTableServices();
    services.ReloadResultList();
    services.RedrawChildWindows(true, true);
}

void DokoTableView::OnSeatWithoutTable(const std::array<std::string, 4>& names) {
    // The board of the booked pairing's last game, whose New Deal asks for the next pairing.
    KeepPort keep;
    Port().SetPort(window_);
    doko_->SetRunByOrganizer(true);
    doko_->SetSeatNames({"", names[1], names[2], names[3]});
    pairingOver_ = true;
    if (TournamentServer* server = RunningOrganizer())
        gameDay_ = server->Block().gameDay;
    if (phase_ != kPhaseGameOver) {
        trickAwaitsPutAway_ = false;
        DisarmTimer();
        ShowResultBoard(kPhaseGameOver);
    }
    EnableItem(kItemNewDeal, true);
    UpdateTitle();
    CurrentTableServices().ReloadResultList();
    Invalidate();
}

ShownGame DokoTableView::GameShown() {
    ShownGame shown;
    shown.doko = doko_;
    switch (phase_) {
    case kPhaseDealt:
    case kPhaseBidding:
    case kPhaseExchange:
    case kPhaseDealing: shown.moment = ShownMoment::Reservations; break;
    case kPhasePlay: shown.moment = ShownMoment::CardPlay; break;
    case kPhaseGameOver: shown.moment = ShownMoment::Result; break;
    default: break;
    }
    return shown;
}

void DokoTableView::OnGameResumed(const DealNotice& deal) {
    // The table has taken the game shown: it stays as it is, the table's now.
    KeepPort keep;
    Port().SetPort(window_);
    doko_->SetRunByOrganizer(true);
    doko_->SetSeatNames({"", deal.names[1], deal.names[2], deal.names[3]});
    SetOrganizerFlag(deal.alone);
    gameDay_ = int16_t(deal.gameDay);
    pairingOver_ = false;
    announcementsShown_ = doko_->Player().Block().announcementCount;
    if (phase_ == kPhaseGameOver)
        EnableItem(kItemNewDeal, true);
    UpdateTitle();
    CurrentTableServices().ReloadResultList();
    Invalidate();
}

void DokoTableView::ForgetOrganizerTable() {
    // The table is gone: what the view shows is its own again.
    reservationRoundsHere_ = false;
    doko_->KeepSeatNames(false);
    doko_->SetRunByOrganizer(false);
    doko_->SetSeatNames({});
    pairingOver_ = false;
}

void DokoTableView::OnLeave(int seat) {
    TellWhyTheTableGoes(seat);
    ForgetOrganizerTable();
    KeepPort keep;
    Port().SetPort(window_);
    HideActionButtons(false);
    SetPhase(kPhaseWaiting, false);
    Invalidate();
}

void DokoTableView::OnMessage(int type, int data) {
    TournamentServer* server = Tournament();
    if (type == kMessageWindowUpdate) {
        NotifyOwner((data & 7) == 1 ? 1 : 0, (data >> 8) & 0xFF);
        return;
    }
    if (type != kMessageText)
        return;
    TableServices& services = CurrentTableServices();
    if (data == kIndexLeagueWinner && server != nullptr) {
        const TournamentServer::Winners winners = server->FindWinners(false);
        if (winners.ownPlace >= 0) {
            CountGameStatistic(winners.ownPlace, kSessionLeague);
            SetSessionOption(winners.ownPlace + 1);
        }
        services.ShowGameEndDialog(winners.names[0].c_str(), winners.names[1].c_str(), winners.names[2].c_str(), 2);
    } else if (data == kIndexCupWinner && server != nullptr) {
        ShowCupRanking(*this, *server);
    } else if (data == kIndexNoPairing || data == kIndexNoPairingChampionship) {
        services.PlaySoundEvent(kSoundNoPairing, -1);
        ShowCautionAlert(kTableMessageList, data, "");
    } else {
        ShowStopAlert(kTableMessageList, data, "");
    }
    if (gStoryMode)
        CheckMoneyAfterGame();
}
