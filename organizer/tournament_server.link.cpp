// The organizer's side of its live participants: what the user's table view
// asks of it (the client operations and the fetches), and how every event
// of a table reaches a live seat: the own participant through its table
// view, a remote one through the link.

#include <algorithm>
#include <array>
#include <cstring>

#include "doko/doko_session.h"
#include "doko/program_flags.h"
#include "engine/cards.h"
#include "organizer/organizer_texts.h"
#include "organizer/remote_link.h"
#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "toolbox/handles.h"
#include "toolbox/services.h"

namespace {

// Passes what the own participant does to its table, and passes what happens at a table to live
// participants. The outgoing operations and fetches branch on OrganizerRunning(): they act on the
// table here, often stepping it at once, or go through link_ under ownParticipant_. Logging on
// sets that number and lays the organizer's settings over the preferences until LeaveTable puts
// the own ones back. The Notify methods look for a local client first, then for a remote
// participant, and do nothing for a seat that has neither. Those with a receiver parameter turn
// seats to that receiver's view here.
int Relative(int seat, int receiver) { return seat < 0 ? seat : (seat - receiver + 4) % 4; }

// These codes share one int with the bids. The three-seat table compares for hold and pass and
// takes any larger code as the bid value itself.
constexpr int kCodeHold = 14;
constexpr int kCodeListenerPasses = 16;
constexpr int kCodeBidderPasses = 17;
constexpr int kTableActionConfirm = 64;

}  // namespace

// ---- Client operations ----

void TournamentServer::SubmitEndHand(int flag) {
    // Checked before the branch, so an unknown flag reaches neither the table nor the link.
    if (flag != kEndHandGivesUp && flag != kEndHandFailedToFollow && flag != kEndHandLosesAll)
        return;
    if (!OrganizerRunning()) {
        link_->SendEndHand(ownParticipant_, flag);
        return;
    }
    // A declarer who gives up at once is ahead of the table's timer: the
    // table ends its bidding first, or the give-up would find no game to end.
    int seat = -1;
    if (const ServerTable* table = TableOf(ownParticipant_, seat);
        table != nullptr && table->skat != nullptr && table->state == TableState::Reservations)
        StepOwnTable();
    EndHandAtTable(ownParticipant_, flag);
}

void TournamentServer::LeaveTable() {
    // The preference switch counts like a running organizer here: the participant is then removed
    // locally, and no settings are restored.
    if (OrganizerRunning() || (preferences_ != nullptr && preferences_->data.serverSwitch != 0)) {
        RemoveFromTable(ownParticipant_);
        return;
    }
    // Does nothing unless a log-on has saved settings, so it may be called without one.
    RestoreSessionSettings();
    link_->SendLeaveTable(ownParticipant_);
}

// At a three-seat table, seat is the other bidder's distance from the own seat, 1 or 2. From table
// seat 2, a seat of 1 means table seat (2 + 1) % 3 = 0.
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

// Both codes make the three-seat table mark the sender as passed, but the code is also relayed as
// it is, so the other live seats hear which kind of pass it was.
void TournamentServer::SubmitPass(int seat, bool listener) {
    SubmitBid(seat, listener ? kCodeListenerPasses : kCodeBidderPasses);
}

bool TournamentServer::SubmitDeclaration(int game, int card1, int card2) {
    // The link answers 0 for success. This turns it into the same true or false that the local
    // path gives.
    if (!OrganizerRunning())
        return link_->SendDeclaration(ownParticipant_, game, card1, card2) == 0;
    // The table ends its bidding first when it has not yet.
    StepOwnTable();
    // A three-seat table accepts this only in GameFixed, while it waits for this very declarer. A
    // first card of 0 means a hand game, for which the table takes the two skat cards from the
    // deck. On false the table keeps waiting and the declarer can choose again.
    if (!ApplyDeclaration(ownParticipant_, game, card1, card2))
        return false;
    // The accepted declaration has opened card play and cleared the wait, so this step can let
    // computer seats lead without waiting for the timer.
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
    // A three-seat table stops at a live seat's turn. The accepted card clears that wait, and the
    // step lets the computer seats after it play and closes a full trick.
    StepOwnTable();
    return true;
}

bool TournamentServer::SubmitAnnouncement(int kind) {
    if (!OrganizerRunning()) {
        SysBeep(1);  // the link has no operation for it
        return false;
    }
    return ApplyAnnouncement(ownParticipant_, kind);
}

bool TournamentServer::SubmitReservationRounds(const DokoSession& settled, bool played) {
    if (!OrganizerRunning()) {
        SysBeep(1);  // the link has no operation for it
        return false;
    }
    if (!ApplyReservationRounds(ownParticipant_, settled, played))
        return false;
    StepOwnTable();
    return true;
}

// A three-seat table holds the next trick until every live seat has confirmed the last one, so the
// table is stepped right after the confirmation.
void TournamentServer::SubmitConfirm() {
    if (!OrganizerRunning()) {
        link_->SendConfirm(ownParticipant_);
        return;
    }
    ApplyConfirm(ownParticipant_);
    StepOwnTable();
}

// After a result is booked, a three-seat table deals again only when every live seat is ready. The
// step checks this at once.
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
    // Other codes are applied too, but the table is not stepped for them here.
    if ((code >= 0 && code <= 3) || code == kTableActionConfirm)
        StepOwnTable();
}

namespace {

// A fetch through the link: only with a connection, and never a partial record.
Bytes FetchThroughLink(RemoteLink& link, int participant, int kind, int argument) {
    Bytes record;
    // Fetch is not called without a connection. Clearing drops bytes a failed fetch may have left,
    // so callers see failure as an empty record.
    if (gLinkConnected == 0 || link.Fetch(participant, kind, argument, record) != 0)
        record.clear();
    return record;
}

}  // namespace

Bytes TournamentServer::FetchParticipants() {
    if (OrganizerRunning())
        return ParticipantListImage(participants_);
    // The third argument selects the record: 1 session summary, 2 table result, 3 standings, 4
    // table rows, 5 pairing overview, 6 participants. The fourth carries the day or the row count,
    // and is 0 where neither applies.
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

// ---- Logging on through the link ----

namespace {

// The preferences' session settings as image offset and width: the session
// kind, the ten rule words the session summary carries, the participants,
// the games per pairing and the two words after them.
struct SettingField {
    // In bytes from the start of the preferences image.
    int offset;
    // In bytes, 2 or 4. PutField writes anything but 4 as 16 bits.
    int width;
};
constexpr SettingField kSessionKindField{1556, 2};
// The order follows the summary, not the offsets: entry i takes summary byte 2 + i, so the fourth
// entry, at 1564, takes byte 5. Sorting the table by offset would mix up the rules.
constexpr SettingField kRuleFields[10] = {{1558, 2}, {1560, 2}, {1562, 2}, {1564, 4}, {1592, 2},
                                          {1604, 2}, {1606, 2}, {1646, 2}, {1594, 2}, {1596, 4}};
constexpr SettingField kParticipantsField{1588, 2};
constexpr SettingField kGamesField{1590, 2};
constexpr SettingField kWordFields[2] = {{1624, 4}, {1628, 2}};

// The field that reaches furthest starts at 1628 and is 2 bytes wide, so it ends at 1630, within
// the asserted size. A field added beyond that needs a larger bound.
uint8_t* FieldOf(PreferencesImage& image, SettingField field) {
    static_assert(sizeof(PreferencesImage) > 1630);
    return reinterpret_cast<uint8_t*>(&image) + field.offset;
}

void PutField(PreferencesImage& image, SettingField field, int32_t value) {
    if (field.width == 4)
        PutI32(FieldOf(image, field), value);
    else
        PutI16(FieldOf(image, field), int16_t(value));
}

// Restoring walks this list. A setting that the log-on overwrites but that is absent here would
// keep the organizer's value after the user leaves.
template <class Each>
void ForEachSessionSetting(Each&& each) {
    each(kSessionKindField);
    for (SettingField field : kRuleFields) each(field);
    each(kParticipantsField);
    each(kGamesField);
    for (SettingField field : kWordFields) each(field);
}

}  // namespace

// True only for a completed log-on. Result 2, a refusal already shown to the user, and result 0
// both become false.
bool TournamentServer::LogOn(int32_t sessionValue) {
    sessionValue_ = sessionValue;
    return LogOnThroughLink(preferences_ != nullptr ? preferences_->PlayerName(0) : "") == 1;
}

// Returns 1 when logged on, 2 when refused with a reason that has been shown, and 0 when the link
// failed or the refusal has no known reason. A result of 3 gives 2, a result of 5 gives 0.
int TournamentServer::LogOnThroughLink(const std::string& playerName) {
    // Starts as a refusal without a number, so a link that fills in nothing cannot pass for a
    // log-on.
    int32_t result = kLogOnRefused, number = -1;
    if (link_->LogOn(result, number, playerName) != 0)
        return 0;
    if (number < 0)
        block_.sessionStarted = 1;
    ownParticipant_ = number;
    if (result != 0) {
        const bool known = result >= 1 && result <= 7 && result != 5;
        if (known)
            ShowLogOnError(LogOnResult(result));
        return known ? 2 : 0;
    }
    if (gLinkConnected != 0 && preferences_ != nullptr) {
        Bytes summary;
        // The last value read is the 16-bit word at 26, which ends at byte 28. A failed fetch or a
        // shorter summary leaves the own settings in place, and the log-on still counts.
        if (link_->Fetch(number, 1, 0, summary) == 0 && summary.size() >= 28) {
            // The organizer's settings hold here until the user leaves its table.
            PreferencesImage& d = preferences_->data;
            // Must come before the first PutField, or the organizer's values would be saved as the
            // user's own.
            savedSettings_ = d;
            hasSavedSettings_ = true;
            const uint8_t* s = summary.data();
            PutField(d, kSessionKindField, GetI16(s));
            // Rules are single bytes in the summary, 2 to 11, and are widened to the 2 or 4 bytes
            // of their field.
            for (int i = 0; i < 10; ++i) PutField(d, kRuleFields[i], s[2 + i]);
            PutField(d, kParticipantsField, GetI16(s + 12));
            PutField(d, kGamesField, GetI16(s + 14));
            PutField(d, kWordFields[0], GetI16(s + 24));
            PutField(d, kWordFields[1], GetI16(s + 26));
            // The block gets the kind, participants and games again, plus the day, the number of
            // days and the pairing count, which are not written to the preferences.
            block_.sessionKind = GetI16(s);
            block_.participantsConfigured = GetI16(s + 12);
            block_.gamesPerPairing = GetI16(s + 14);
            block_.gameDay = GetI16(s + 16);
            block_.gameDays = GetI16(s + 18);
            block_.pairingCount = GetI16(s + 20);
        }
    }
    return 1;
}

void TournamentServer::RestoreSessionSettings() {
    if (!hasSavedSettings_ || preferences_ == nullptr)
        return;
    PreferencesImage& d = preferences_->data;
    ForEachSessionSetting([&](SettingField field) {
        // Only the listed fields are copied back, though the whole image was saved. Other
        // preferences changed in the meantime stay as they are.
        std::memcpy(FieldOf(d, field), FieldOf(savedSettings_, field), size_t(field.width));
    });
    hasSavedSettings_ = false;
}

// ---- Telling live participants ----

void TournamentServer::SetLink(std::unique_ptr<RemoteLink> link) {
    // A null link is ignored and the present one stays, since the operations above use link_
    // without testing it. A new link replaces and destroys the old one.
    if (link != nullptr)
        link_ = std::move(link);
}

// Null for a negative number, for the own participant and for a number not in the list. The
// pointer leads into remotes_, so use it at once and do not keep it across changes to that list.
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
        // The dealer's seat takes the low four bits and the three marks are added above it. Dealer
        // 2 on a first hand with only one live seat gives 2 + 32 + 128 = 162.
        const int32_t flags = (deal.dealer & 0xF) | (deal.firstHand ? 32 : 0) |
                              (deal.qualification ? 64 : 0) | (deal.alone ? 128 : 0);
        // Name 0 is left out: at a three-seat table it is the receiver's own.
        const std::array<std::string, 3> names{deal.names[1], deal.names[2], deal.names[3]};
        const bool threeSeats = seatsPerTable_ == 3;
        if (threeSeats)
            SysBeep(2);  // a Skat deal for another computer's player
        // An empty skat span tells the link that this is no three-seat deal.
        link_->DeliverDeal(remote->address, deal.hands,
                           threeSeats ? std::span<const uint8_t>(deal.skat) : std::span<const uint8_t>(), flags,
                           names, deal.gameDay, deal.gamesPlayed);
    }
}

// Seat 1 seen from receiver 3 becomes (1 - 3 + 4) % 4 = 2. A negative seat is passed on unchanged.
void TournamentServer::NotifyLeave(int participant, int seat, int receiver) {
    if (TableClient* client = ClientOf(participant))
        client->OnLeave(Relative(seat, receiver));
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverLeave(remote->address, Relative(seat, receiver));
}

void TournamentServer::NotifyGameFixed(int participant, GameNotice game, int receiver) {
    // The notice is a copy, so turning the declarer for this receiver leaves the caller's notice
    // fit for the next one.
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
        // Seat values go in from slot 0 and card points from slot 4, so the card points at index 1
        // land in slot 5. Slots without a source stay 0. The notice's kind, skat details and
        // booked marks are not sent to a remote participant.
        std::array<int32_t, 8> values{};
        std::copy(result.values.begin(), result.values.end(), values.begin());
        std::copy(result.cardPoints.begin(), result.cardPoints.end(), values.begin() + 4);
        link_->DeliverGameResult(remote->address, values);
    }
}

void TournamentServer::NotifyRefresh(int participant) {
    // Set before the lookup, so the results count as changed even if the participant has no live
    // seat.
    resultsChanged_ = true;
    if (TableClient* client = ClientOf(participant))
        client->OnRefresh();
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverRefresh(remote->address);
}

// Relative counts in a ring of four. Three-seat tables therefore turn the seat themselves and pass
// receiver 0, which leaves it as it is. With receiver 2 passed here, seat 0 would become 2, while
// in a ring of three it is 1.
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

// There is no receiver to turn the seat by: the caller must pass it as this participant sees it.
void TournamentServer::NotifyBid(int participant, int seat, int code) {
    if (TableClient* client = ClientOf(participant))
        client->OnBid(seat, code);
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverBid(remote->address, seat, code);
}

// The declarer must already be relative to the participant. Three-seat tables also send game 0
// with both cards -1, to name the declarer while it is still choosing or when it found no game.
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

void TournamentServer::NotifyAnnouncementMade(int participant, int seat, int kind, int receiver) {
    if (TableClient* client = ClientOf(participant))
        client->OnAnnouncement(Relative(seat, receiver), kind);
    else if (RemoteOf(participant) != nullptr)
        SysBeep(1);  // the link has no operation for an announcement
}

// The meaning of data depends on type. For an opened hand or a claim, a three-seat table packs
// flag + 256 * seat, so flag 1 from relative seat 2 arrives as 513.
void TournamentServer::SendMessage(int participant, int type, int data) {
    if (TableClient* client = ClientOf(participant))
        client->OnMessage(type, data);
    else if (const RemoteParticipant* remote = RemoteOf(participant))
        link_->DeliverMessage(remote->address, type, data);
}

void TournamentServer::SendNoPairingNotice(int participant) {
    if (quietRounds_)
        return;  // a cup played on without the participant ends with its winner instead
    // Only the index of the text is sent, chosen by the session kind.
    SendMessage(participant, 2,
                block_.sessionKind == kKindChampionship ? kIndexNoPairingChampionship : kIndexNoPairing);
}
