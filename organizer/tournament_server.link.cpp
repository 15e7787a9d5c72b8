// The organizer's side of its live participants: what the user's table view
// asks of it (the client operations and the fetches), and how every event
// of a table reaches a live seat: the own participant through its table
// view, a remote one through the link.

#include <algorithm>
#include <array>

#include "doko/doko_session.h"
#include "doko/preferences.h"
#include "doko/program_flags.h"
#include "engine/cards.h"
#include "organizer/organizer_texts.h"
#include "organizer/remote_link.h"
#include "organizer/tournament_server.h"
#include "toolbox/services.h"

namespace {

int Relative(int seat, int receiver) { return seat < 0 ? seat : (seat - receiver + 4) % 4; }

constexpr int kCodeHold = 14;
constexpr int kCodeListenerPasses = 16;
constexpr int kCodeBidderPasses = 17;
constexpr int kTableActionConfirm = 64;

}  // namespace

// ---- Client operations ----

void TournamentServer::SubmitEndHand(int flag) {
    if (flag != 0 && flag != 1)
        return;
    if (OrganizerRunning())
        EndHandAtTable(ownParticipant_, flag);
    else
        link_->SendEndHand(ownParticipant_, flag);
}

void TournamentServer::LeaveTable() {
    if (OrganizerRunning() || (preferences_ != nullptr && preferences_->data.serverSwitch != 0))
        RemoveFromTable(ownParticipant_);
    else
        link_->SendLeaveTable(ownParticipant_);
}

void TournamentServer::SubmitBid(int seat, int code) {
    // The table takes its next step on the timer, not at once: the view
    // may follow a bid with a hold to the next seat in the same move, and a
    // step in between would have that seat bid twice.
    if (OrganizerRunning())
        RelayBid(ownParticipant_, seat, code);
    else
        link_->SendBid(ownParticipant_, seat, code);
}

void TournamentServer::SubmitHold(int seat) { SubmitBid(seat, kCodeHold); }

void TournamentServer::SubmitPass(int seat, bool listener) {
    SubmitBid(seat, listener ? kCodeListenerPasses : kCodeBidderPasses);
}

bool TournamentServer::SubmitDeclaration(int game, int card1, int card2) {
    if (!OrganizerRunning())
        return link_->SendDeclaration(ownParticipant_, game, card1, card2) == 0;
    // The table ends its bidding first when it has not yet.
    StepOwnTable();
    if (!ApplyDeclaration(ownParticipant_, game, card1, card2))
        return false;
    StepOwnTable();
    return true;
}

bool TournamentServer::SubmitCard(int card) {
    if (!IsCard(card))
        return false;
    if (!OrganizerRunning())
        return link_->SendCard(ownParticipant_, card) == 0;
    if (!ApplyCard(ownParticipant_, card))
        return false;
    StepOwnTable();
    return true;
}

void TournamentServer::SubmitConfirm() {
    if (!OrganizerRunning()) {
        link_->SendConfirm(ownParticipant_);
        return;
    }
    ApplyConfirm(ownParticipant_);
    StepOwnTable();
}

void TournamentServer::SubmitReady() {
    if (!OrganizerRunning()) {
        link_->SendReady(ownParticipant_);
        return;
    }
    ApplyReady(ownParticipant_);
    StepOwnTable();
}

void TournamentServer::SubmitRequest(int request, int data) {
    if (OrganizerRunning())
        HandleRequest(ownParticipant_, request, data);
    else
        link_->SendRequest(ownParticipant_, request, data);
}

void TournamentServer::SubmitTableAction(int code) {
    if (!OrganizerRunning()) {
        SysBeep(1);  // the link has no operation for it
        return;
    }
    ApplyTableAction(ownParticipant_, code);
    if ((code >= 0 && code <= 3) || code == kTableActionConfirm)
        StepOwnTable();
}

namespace {

// A fetch through the link: only with a connection, and never a partial record.
Bytes FetchThroughLink(RemoteLink& link, int participant, int kind, int argument) {
    Bytes record;
    if (gLinkConnected == 0 || link.Fetch(participant, kind, argument, record) != 0)
        record.clear();
    return record;
}

}  // namespace

Bytes TournamentServer::FetchParticipants() {
    if (OrganizerRunning())
        return ParticipantListImage(participants_);
    return FetchThroughLink(*link_, ownParticipant_, 6, 0);
}

Bytes TournamentServer::FetchTableResult() {
    if (OrganizerRunning())
        return GetTableResult(ownParticipant_);
    return FetchThroughLink(*link_, ownParticipant_, 2, 0);
}

Bytes TournamentServer::FetchStandings() {
    if (OrganizerRunning())
        return StandingsImage(standings_);
    return FetchThroughLink(*link_, ownParticipant_, 3, 0);
}

Bytes TournamentServer::FetchPairingOverview(int rowsWanted) {
    if (OrganizerRunning())
        return GetPairingOverview(rowsWanted);
    return FetchThroughLink(*link_, ownParticipant_, 5, rowsWanted);
}

Bytes TournamentServer::FetchTableRows(int day) {
    if (OrganizerRunning())
        return GetTableRowsForDay(day);
    return FetchThroughLink(*link_, ownParticipant_, 4, day);
}

Bytes TournamentServer::FetchSessionSummary() {
    if (OrganizerRunning())
        return GetSessionSummary();
    return FetchThroughLink(*link_, ownParticipant_, 1, 0);
}

// ---- Telling live participants ----

void TournamentServer::SetLink(std::unique_ptr<RemoteLink> link) {
    if (link != nullptr)
        link_ = std::move(link);
}

const RemoteParticipant* TournamentServer::RemoteOf(int participant) const {
    if (participant < 0 || participant == ownParticipant_)
        return nullptr;
    const int at = FindRemoteParticipant(participant);
    return at < 0 ? nullptr : &remotes_[size_t(at)];
}

void TournamentServer::NotifyDeal(int participant, const DealNotice& deal) {
    if (TableClient* client = ClientOf(participant)) {
        client->OnDeal(deal);
    } else if (const RemoteParticipant* remote = RemoteOf(participant)) {
        const int32_t flags = (deal.dealer & 0xF) | (deal.firstHand ? 32 : 0) |
                              (deal.qualification ? 64 : 0) | (deal.alone ? 128 : 0);
        const std::array<std::string, 3> names{deal.names[1], deal.names[2], deal.names[3]};
        link_->DeliverDeal(remote->address, deal.hands, {}, flags, names, deal.gameDay, deal.gamesPlayed);
    }
}

void TournamentServer::NotifyLeave(int participant, int seat, int receiver) {
    if (TableClient* client = ClientOf(participant))
        client->OnLeave(Relative(seat, receiver));
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverLeave(remote->address, Relative(seat, receiver));
}

void TournamentServer::NotifyGameFixed(int participant, GameNotice game, int receiver) {
    game.declarer = Relative(game.declarer, receiver);
    if (TableClient* client = ClientOf(participant))
        client->OnGameFixed(game);
    else if (RemoteOf(participant) != nullptr)
        SysBeep(1);  // the link has no operation for a four-seat game
}

void TournamentServer::NotifyGameResult(int participant, const ResultNotice& result) {
    if (TableClient* client = ClientOf(participant)) {
        client->OnGameResult(result);
    } else if (const RemoteParticipant* remote = RemoteOf(participant)) {
        std::array<int32_t, 8> values{};
        std::copy(result.values.begin(), result.values.end(), values.begin());
        std::copy(result.cardPoints.begin(), result.cardPoints.end(), values.begin() + 4);
        link_->DeliverGameResult(remote->address, values);
    }
}

void TournamentServer::NotifyRefresh(int participant) {
    resultsChanged_ = true;
    if (TableClient* client = ClientOf(participant))
        client->OnRefresh();
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverRefresh(remote->address);
}

void TournamentServer::NotifyLeadingSeat(int participant, int seat, int receiver) {
    if (TableClient* client = ClientOf(participant))
        client->OnLeadingSeat(Relative(seat, receiver));
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverLeadingSeat(remote->address, Relative(seat, receiver));
}

void TournamentServer::NotifySeatState(int participant, int seat, int receiver, bool failedToFollow) {
    if (TableClient* client = ClientOf(participant))
        client->OnSeatGaveUp(Relative(seat, receiver), failedToFollow);
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverSeatState(remote->address, Relative(seat, receiver), failedToFollow ? 1 : 0);
}

void TournamentServer::NotifyCardPlayed(int participant, int seat, int card, int receiver) {
    if (TableClient* client = ClientOf(participant))
        client->OnCardPlayed(Relative(seat, receiver), card);
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverCardPlayed(remote->address, Relative(seat, receiver), card);
}

void TournamentServer::NotifyBid(int participant, int seat, int code) {
    if (TableClient* client = ClientOf(participant))
        client->OnBid(seat, code);
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverBid(remote->address, seat, code);
}

void TournamentServer::NotifyDeclaration(int participant, int game, int card1, int card2, int declarer) {
    if (TableClient* client = ClientOf(participant))
        client->OnDeclaration(game, card1, card2, declarer);
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverDeclaration(remote->address, game, card1, card2, declarer);
}

void TournamentServer::NotifyContinue(int participant) {
    if (TableClient* client = ClientOf(participant))
        client->OnContinue();
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverContinue(remote->address);
}

void TournamentServer::NotifyAnnouncement(int participant, int seat, int code, int state, int receiver) {
    if (TableClient* client = ClientOf(participant))
        client->OnSeatEvent(Relative(seat, receiver), code, state);
    else if (RemoteOf(participant) != nullptr)
        SysBeep(1);  // the link has no operation for the reservation round
}

void TournamentServer::SendMessage(int participant, int type, int data) {
    if (TableClient* client = ClientOf(participant))
        client->OnMessage(type, data);
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverMessage(remote->address, type, data);
}

void TournamentServer::SendNoPairingNotice(int participant) {
    SendMessage(participant, 2,
                block_.sessionKind == kKindChampionship ? kIndexNoPairingChampionship : kIndexNoPairing);
}
