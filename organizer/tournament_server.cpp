#include "organizer/tournament_server.h"

#include <algorithm>
#include <cstring>

#include "doko/computer_game.h"
#include "doko/doko_session.h"
#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "engine/cards.h"
#include "organizer/organizer_texts.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_session.h"
#include "skat/skat_score_list.h"
#include "toolbox/alerts.h"
#include "toolbox/handles.h"
#include "toolbox/services.h"

namespace {

// The code that tells a live seat that every seat has answered the round.
constexpr int kRoundComplete = 65;
constexpr int kConfirmRound = 64;

int Relative(int seat, int receiver) {
    return seat < 0 ? seat : (seat - receiver + 4) % 4;
}

// The session of a table plays with the organizer's rules; making it must
// not change which computer player the user's own table consults.
std::unique_ptr<DokoSession> NewTableSession(Preferences* preferences, DokoSettings* rules) {
    DokoStrategy1* current = gDokoEngine;
    auto session = std::make_unique<DokoSession>();
    session->CreateComputerPlayer(preferences, rules, false, true);
    session->ResetScoreList();
    gDokoEngine = current;
    return session;
}

}  // namespace

ServerTable::ServerTable() = default;
ServerTable::~ServerTable() = default;

Handle ServerTable::ScoreList() const {
    if (game)
        return game->ScoreList();
    return skat ? skat->ScoreRecord() : nullptr;
}

namespace {

std::vector<uint8_t> ScoreListBytes(Handle list) {
    if (list == nullptr)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(list);
    return std::vector<uint8_t>(bytes, bytes + GetHandleSize(list));
}

// A computer seat's turn; an announcement that stopped it to be seen goes on with the card.
bool PlayComputerCard(DokoSession& session, int seat) {
    bool announced = false, heldBack = false;
    SeatTurn turn = session.ComputerSeatTurn(seat, announced, heldBack);
    if (turn == SeatTurn::Interrupted)
        turn = session.ComputerSeatTurn(seat, announced, heldBack);
    if (turn != SeatTurn::Played)
        return false;
    session.RemovePlayedCard(seat);
    session.AfterCardPlayed(seat, -1);
    return true;
}

// A finished trick is cleared away before the next one starts.
void BeginTrickIfDue(DokoSession& session) {
    if (session.Deal().continuePending == 0)
        return;
    session.GameEnded(true);
    session.Deal().continuePending = 0;
}


}  // namespace

void TurnScoreList(std::vector<uint8_t>& list, int seat) {
    seat = (seat % 4 + 4) % 4;
    if (list.size() < size_t(kScoreListHeadSize) || seat == 0)
        return;
    auto turn = [seat](auto* values) {
        std::remove_reference_t<decltype(values[0])> old[4];
        std::copy_n(values, 4, old);
        for (int k = 0; k < 4; ++k) values[k] = old[(k + seat) % 4];
    };
    ScoreListHead head;
    std::memcpy(&head, list.data(), sizeof head);
    turn(head.totals);
    turn(head.won);
    turn(head.lost);
    std::memcpy(list.data(), &head, sizeof head);
    const int64_t count = std::min<int64_t>(
        head.count, (int64_t(list.size()) - kScoreListHeadSize) / kScoreEntrySize);
    for (int64_t i = 0; i < count; ++i) {
        uint8_t* at = list.data() + kScoreListHeadSize + i * kScoreEntrySize;
        GameResult entry;
        std::memcpy(&entry, at, sizeof entry);
        turn(entry.styles);
        turn(entry.values);
        turn(entry.seatPoints);
        for (int16_t& winner : entry.winners) winner = int16_t(Relative(winner, seat));
        entry.dealer = int16_t(Relative(entry.dealer, seat));
        for (int e = 0; e < std::min<int>(entry.extras.count, kMaxExtras); ++e)
            entry.extras.entries[e].seat = int16_t(Relative(entry.extras.entries[e].seat, seat));
        std::memcpy(at, &entry, sizeof entry);
    }
}

void TurnDealRows(std::span<const uint8_t> rows, int seats, int receiver, std::span<uint8_t> out) {
    if (seats < 1 || receiver < 0 || receiver >= seats || out.size() < rows.size())
        return;
    const size_t places = rows.size() / size_t(seats);
    for (int k = 0; k < seats; ++k)
        std::copy_n(rows.begin() + ptrdiff_t(size_t((receiver + k) % seats) * places), places,
                    out.begin() + ptrdiff_t(size_t(k) * places));
}

TournamentServer* CreateGameServer(GameSession* mainGame, Preferences* preferences,
                                   DokoSettings* doko, SchafSettings* schaf) {
    auto* server = new TournamentServer;
    server->BindRules(doko, schaf);
    server->Init(mainGame, preferences);
    server->SetGameKind(kOrganizerDoppelkopf);
    gGameServer = server;
    return server;
}

TournamentServer* Tournament() {
    return dynamic_cast<TournamentServer*>(gGameServer);
}

TournamentServer::TournamentServer() = default;

TournamentServer::~TournamentServer() {
    stepDepth_ = 0;
    tables_.clear();
}

void TournamentServer::AttachClient(TableClient* client) {
    if (client == nullptr && ownParticipant_ >= 0) {
        RemoveFromTable(ownParticipant_);
        ownParticipant_ = -1;
    }
    client_ = client;
    int seat = -1;
    ServerTable* table = client != nullptr ? TableOf(ownParticipant_, seat) : nullptr;
    // A table an opened file left undealt for its live seat deals now.
    if (table != nullptr && (table->state == TableState::Opened ||
                             (table->state == TableState::Reservations &&
                              std::all_of(table->passed.begin(), table->passed.end(), [](uint8_t p) { return p == 0; })))) {
        StartHandAtServerTable(*table, table->skat != nullptr ? SkatScoreCount(table->ScoreList()) == 0
                                                              : ScoreCount(table->game->ScoreList()) == 0);
        CloseDeferredTables();
    }
}

bool TournamentServer::ResumeOwnSeat(TableClient* client) {
    if (client != nullptr && SessionRunning() && ownParticipant_ >= 0) {
        client_ = client;
        if (ResumeShownGame(*client))
            return true;
    }
    AttachClient(client);
    if (client == nullptr || !SessionRunning() || ownParticipant_ < 0 || FindTableOfParticipant(ownParticipant_) >= 0)
        return false;
    // The names of the pairing it played last, whose game the view still shows.
    std::array<std::string, 4> names;
    for (auto p = pairings_.rbegin(); p != pairings_.rend(); ++p) {
        const auto own = std::find(p->seats.begin(), p->seats.begin() + seatsPerTable_, ownParticipant_);
        if (!p->Played() || own == p->seats.begin() + seatsPerTable_)
            continue;
        const int seat = int(own - p->seats.begin());
        for (int k = 0; k < seatsPerTable_; ++k)
            names[size_t(k)] = ListedName(p->seats[size_t((seat + k) % seatsPerTable_)]);
        break;
    }
    client->OnSeatWithoutTable(names);
    return false;
}

bool TournamentServer::OwnTableAwaitsItsView() const {
    const int index = FindTableOfParticipant(ownParticipant_);
    return SessionRunning() && index >= 0 && tables_[size_t(index)]->state == TableState::Opened;
}

bool TournamentServer::ResumeShownGame(TableClient& client) {
    int seat = -1;
    ServerTable* table = TableOf(ownParticipant_, seat);
    if (table == nullptr || table->state != TableState::Opened || table->pairing < 0)
        return false;
    const ShownGame shown = client.GameShown();
    if (shown.moment == ShownMoment::None)
        return false;
    if (table->skat != nullptr ? ResumeThreeSeatGame(*table, seat, shown) : ResumeFourSeatGame(*table, shown))
        return true;
    return shown.moment == ShownMoment::Result && ResumeBookedPairing(shown);
}

int TournamentServer::BookedPairingShown(const ShownGame& shown) const {
    const bool skat = shown.skat != nullptr;
    const void* seen = skat ? static_cast<const void*>(shown.skat->ScoreRecord())
                            : shown.doko != nullptr ? static_cast<const void*>(shown.doko->ScoreList()) : nullptr;
    if (seen == nullptr)
        return -1;
    const int seats = seatsPerTable_;
    const size_t head = size_t(skat ? kSkatScoreHeadSize : kScoreListHeadSize);
    for (int i = int(pairings_.size()) - 1; i >= 0; --i) {
        const Pairing& p = pairings_[size_t(i)];
        const auto own = std::find(p.seats.begin(), p.seats.begin() + seats, ownParticipant_);
        if (!p.Played() || own == p.seats.begin() + seats || p.result.size() < head)
            continue;
        // Its games from the participant's seat, as the view shows them.
        const int s = int(own - p.seats.begin());
        bool same = true;
        if (skat) {
            const SkatScoreHead kept = ReadSkatScoreHead(p.result.data());
            const SkatScoreHead view = ReadSkatScoreHead(seen);
            same = kept.count == view.count;
            for (int k = 0; k < 3; ++k)
                same = same && view.totals[k] == kept.totals[(s + k) % 3] &&
                       view.listPoints[k] == kept.listPoints[(s + k) % 3];
        } else {
            same = ScoreCount(p.result.data()) == ScoreCount(seen);
            for (int k = 0; k < 4; ++k)
                same = same && GetI32(static_cast<const uint8_t*>(seen) + 4 + 4 * k) ==
                                   GetI32(p.result.data() + 4 + 4 * ((s + k) % 4));
        }
        if (same)
            return i;
    }
    return -1;
}

bool TournamentServer::ResumeBookedPairing(const ShownGame& shown) {
    // The board of the last game of a pairing booked before the save: the
    // running table still seated the participant there, to end the pairing
    // at its New Deal. The table the file opened for a later pairing has
    // dealt nothing yet; the participant sits at the booked pairing again,
    // and the later one comes after it, on its own game day.
    const int booked = BookedPairingShown(shown);
    const int opened = FindTableOfParticipant(ownParticipant_);
    if (booked < 0 || opened < 0 || tables_[size_t(opened)]->pairing == booked)
        return false;
    CloseTable(opened);
    const int count = std::max<int>(int(participants_.entries.size()), block_.participantCount);
    std::vector<uint8_t> free(size_t(std::max(count, 1)), 1);
    int seat = -1;
    ServerTable* table = OpenTable(booked, free) ? TableOf(ownParticipant_, seat) : nullptr;
    if (table != nullptr && (table->skat != nullptr ? ResumeThreeSeatGame(*table, seat, shown)
                                                    : ResumeFourSeatGame(*table, shown)))
        return true;
    if (table != nullptr)
        CloseTable(FindTableOfParticipant(ownParticipant_));
    OpenTablesForFreePairings(-2);  // as the file opened them
    return false;
}

DealNotice TournamentServer::ResumeNotice(const ServerTable& table, int seat, int dealer, int gamesPlayed) const {
    const int seats = table.Seats();
    DealNotice notice;
    for (int k = 0; k < seats; ++k)
        notice.names[size_t(k)] = ListedName(table.participants[size_t((seat + k) % seats)]);
    notice.dealer = (dealer - seat + seats) % seats;
    notice.alone = std::count(table.computer.begin(), table.computer.begin() + seats, uint8_t(0)) == 1;
    notice.qualification = block_.qualificationRound != 0;
    const Pairing* pairing = size_t(table.pairing) < pairings_.size() ? &pairings_[size_t(table.pairing)] : nullptr;
    notice.gameDay = pairing != nullptr ? pairing->day : block_.gameDay;
    notice.gamesPlayed = gamesPlayed;
    return notice;
}

bool TournamentServer::ResumeFourSeatGame(ServerTable& table, const ShownGame& shown) {
    // The view shows the table's own game from the table's seat 0.
    if (shown.doko == nullptr || table.game == nullptr || SeatOfParticipant(ownParticipant_) != 0)
        return false;
    DokoSession& session = *table.game;
    const DokoSession& game = *shown.doko;
    // A game of this pairing: it has played the games the pairing holds.
    const Handle kept = session.ScoreList();
    const Handle seen = game.ScoreList();
    const int played = ScoreCount(kept);
    if (seen == nullptr || ScoreCount(seen) != played ||
        (played > 0 && (kept == nullptr || std::memcmp(static_cast<const uint8_t*>(kept) + 4,
                                                       static_cast<const uint8_t*>(seen) + 4, 16) != 0)))
        return false;
    // The game's last trick put away and saved before the table's next step
    // (a wait may hold it back): the deal is counted but not booked yet, and
    // the table's next step collects the trick and books it, as it would
    // have without the save.
    const uint8_t* hand = game.Deal().hands;
    const bool lastTrickToCollect = shown.moment == ShownMoment::Result && game.Deal().continuePending != 0 &&
                                    std::none_of(hand, hand + kHandPlaces, IsCard) &&
                                    played < game.Deal().gamesPlayed;
    const bool over = shown.moment == ShownMoment::Result && !lastTrickToCollect;
    if ((over && played < 1) || shown.moment == ShownMoment::Declaration ||
        (shown.moment == ShownMoment::CardPlay && game.Deal().reservationsResolved == 0))
        return false;
    if (!session.FollowGame(game))
        return false;
    session.SetComputerSeats(table.computer[0] != 0, table.computer[1] != 0, table.computer[2] != 0,
                             table.computer[3] != 0);
    if (shown.moment == ShownMoment::Reservations) {
        // The round begins again over the same cards, as a table of the player's own does.
        session.NewGame(true);
        StartHandAtServerTable(table, played == 0);
        CloseDeferredTables();
        return true;
    }
    table.left.fill(0);
    table.passed.fill(1);
    table.ready.fill(0);
    table.answer.fill(-1);
    table.handOver = table.noGame = table.earlyEnd = 0;
    table.endSeat = -1;
    // The result waits for every live seat's New Deal, a trick on the table
    // for its Put Away; a trick the view has put away is collected, and the
    // seat that took it leads.
    const int16_t* trick = game.Player().Block().trickCards;
    const bool onTable = std::none_of(trick, trick + 4, [](int16_t card) { return card == 0; });
    const bool collecting = !over && !lastTrickToCollect && session.Deal().continuePending != 0 && onTable;
    for (int s = 0; s < 4; ++s)
        table.confirmed[size_t(s)] = LiveSeat(table, s) && (over || collecting) ? 0 : 1;
    table.scored = over ? 1 : 0;
    table.waiting = over || collecting ? 1 : 0;
    table.state = over ? TableState::GameEnd : TableState::CardPlay;
    if (TableClient* client = LiveClient(table, 0))
        client->OnGameResumed(ResumeNotice(table, 0, session.Deal().dealer, played - (over ? 1 : 0)));
    return true;
}

bool TournamentServer::LogOnUser() {
    ownParticipant_ = -1;
    const std::string name = preferences_ != nullptr ? preferences_->PlayerName(0) : "";
    int number = -1;
    const LogOnResult result = LogOnLocal(name, number, true, 0, true);
    if (result != LogOnResult::Success) {
        ShowLogOnError(result);
        return false;
    }
    ownParticipant_ = number;
    return true;
}

// ---- Sessions ----

void TournamentServer::StartSession() {
    // The tables play pairings of the plan that goes now.
    CloseAllTables();
    GameServer::StartSession();
}

void TournamentServer::RefreshParticipants(bool start) {
    block_.sessionStarted = start ? 1 : 0;
    if (!start)
        return;
    FillParticipants();
    const size_t before = tables_.size();
    OpenTablesForFreePairings(-1);
    DealAllServerTables(before);
}

void TournamentServer::ReleaseServer() {
    if (gLinkConnected != 0) {
        LeaveTable();
        return;
    }
    if (!OrganizerRunning())
        return;
    StoreSessionOptions(0, 0);
    block_.sessionStarted = 0;
    // Participants on other computers hear that the session is over.
    for (const RemoteParticipant& remote : std::vector<RemoteParticipant>(remotes_))
        if (remote.local == 0)
            NotifyLeave(remote.number, -1, 0);
    remotes_.clear();
    CloseAllTables();
    ReleaseCupLists();
}

void TournamentServer::EndServer() { ReleaseServer(); }

void TournamentServer::EndSession() {
    CloseAllTables();
    remotes_.clear();
    ownParticipant_ = -1;
    client_ = nullptr;
}

// ---- The timer ----

void TournamentServer::Tick() {
    // The automatic save serves every game, with or without a session.
    if (!hasParticipants_)
        return;
    if (host_ != nullptr && preferences_ != nullptr) {
        const PreferencesImage& d = preferences_->data;
        // Image 1650 (the object's 1654): the second server switch.
        if (host_->GameModified() || participants_.live > 1 || d.remoteClientSwitch != 0)
            host_->MarkGameModified();
        // Image 1652 (the object's 1656): automatic saving on; 1654: its interval in minutes.
        const int64_t now = host_->Seconds();
        if (d.pubSwitch != 0 && (now - lastAutosave_) / 60 > d.autosaveMinutes) {
            lastAutosave_ = now;
            // Only into the game's own file: the timer never asks for a name.
            if (host_->GameHasFileName() && host_->SaveGame())
                return;
        }
    }
    for (int turn = 0; turn < 2; ++turn) {
        if (tableCursor_ >= tables_.size()) {
            tableCursor_ = 0;
            continue;
        }
        ServerTable& table = *tables_[tableCursor_];
        // A tick entered from a wait inside a step leaves that table alone.
        const bool ownTable = client_ != nullptr && ownParticipant_ >= 0 &&
                              std::find(table.participants.begin(), table.participants.end(),
                                        ownParticipant_) != table.participants.end();
        if (table.inStep != 0 || table.closePending != 0 ||
            (ownTable && host_ != nullptr && host_->SoundStarting())) {
            ++tableCursor_;
            continue;
        }
        const int id = table.id;
        table.inStep = 1;
        ++stepDepth_;
        const bool finished = StepTable(table);
        --stepDepth_;
        table.inStep = 0;
        // The list may have changed during the step: the table is found again by its id.
        size_t index = 0;
        while (index < tables_.size() && tables_[index]->id != id) ++index;
        if (index == tables_.size())
            continue;
        if (finished)
            CloseTable(int(index));
        tableCursor_ = finished && stepDepth_ == 0 ? index : index + 1;
    }
    CloseDeferredTables();
}

void TournamentServer::StepOwnTable() {
    if (stepDepth_ > 0 || (!bookingForSave_ && host_ != nullptr && (host_->SoundStarting() || host_->WaitRunning())))
        return;
    const int index = FindTableOfParticipant(ownParticipant_);
    if (index < 0)
        return;
    const int id = tables_[size_t(index)]->id;
    bool finished = false;
    for (int step = 0; step < 4 && !finished; ++step) {
        ServerTable* table = TableById(id);
        if (table == nullptr || table->inStep != 0 || table->closePending != 0 || table->waiting != 0)
            break;
        table->inStep = 1;
        ++stepDepth_;
        finished = StepTable(*table);
        --stepDepth_;
        if (ServerTable* again = TableById(id))
            again->inStep = 0;
    }
    if (finished)
        for (size_t i = 0; i < tables_.size(); ++i)
            if (tables_[i]->id == id)
                CloseTable(int(i));
    CloseDeferredTables();
}

bool TournamentServer::StepTable(ServerTable& table) {
    switch (table.Seats()) {
    case 4:
        // Schafkopf tables have no step of the organizer.
        return block_.gameKind == kOrganizerDoppelkopf && StepFourSeatTable(table);
    default: return table.skat != nullptr && StepThreeSeatTable(table);
    }
}

bool TournamentServer::StepFourSeatTable(ServerTable& table) {
    switch (table.state) {
    case TableState::Reservations:
        if (CollectFourSeatAnnouncements(table) == -1)
            table.state = TableState::GameFixed;
        return false;
    case TableState::GameFixed:
        for (int s = 0; s < 4; ++s) {
            if (table.computer[size_t(s)] == 0 && table.confirmed[size_t(s)] == 0) {
                table.waiting = 1;
                return false;
            }
        }
        FixGame(table);
        return false;
    case TableState::CardPlay: StepCardPlay(table); return false;
    case TableState::GameEnd: StepGameEnd(table); return false;
    case TableState::Finished:
        if (table.waiting != 0)
            return false;
        for (int s = 0; s < 4; ++s)
            if (table.computer[size_t(s)] == 0 && table.left[size_t(s)] == 0)
                return false;
        return true;
    case TableState::Opened: return false;
    }
    return false;
}

int TournamentServer::CollectFourSeatAnnouncements(ServerTable& table) {
    if (table.waiting != 0)
        return -2;
    table.waiting = 1;
    DokoSession& session = *table.game;
    for (int i = 0; i < 4; ++i) {
        if (table.passed[size_t(i)] != 0)
            continue;
        if (LiveSeat(table, i))
            return -2;
        const int state = session.State().reservationState;
        const int32_t wish = int16_t(session.CheckSeatGameWish(i));
        const bool noWish = wish == 0 || wish == 1;
        int code = 69;
        switch (state) {
        case 1: code = wish; break;
        case 2: code = noWish ? 69 : (wish & 0x4000) != 0 ? 2 : 3; break;
        case 4: code = noWish ? 69 : (wish & 0x1FFE) != 0 ? 2 : 3; break;
        case 8: code = (wish & 0x2000) != 0 && i != 0 ? 66 : 69; break;
        case 32:
            if (i == session.Deal().povertySeat) {
                code = 67;
            } else {
                const int answer = session.GetSeatReservation(i);
                code = answer == 2 || answer == 3 ? answer : 68;
            }
            break;
        default: break;
        }
        table.passed[size_t(i)] = 1;
        ForEachLiveSeat(table, [&](int participant, int j) {
            NotifyAnnouncement(participant, i, code, state, j);
        });
    }
    const int state = session.State().reservationState;
    for (int s = 0; s < 4; ++s) table.confirmed[size_t(s)] = LiveSeat(table, s) ? 0 : 1;
    ForEachLiveSeat(table, [&](int participant, int j) {
        NotifyAnnouncement(participant, -1, kRoundComplete, state, j);
    });
    table.waiting = 0;
    return -1;
}

void TournamentServer::FixGame(ServerTable& table) {
    DokoSession& session = *table.game;
    // A live seat that asked for a reservation has it settled by the rule of
    // the computer seats; one that passed plays the game the others fix.
    bool rule[4];
    for (int s = 0; s < 4; ++s)
        rule[s] = table.computer[size_t(s)] != 0 || table.answer[size_t(s)] == 1;
    session.SetComputerSeats(rule[0], rule[1], rule[2], rule[3]);
    const int dealer = session.Deal().dealer;
    for (int k = 1; k <= 4; ++k) session.CheckSeatGameWish((dealer + k) % 4);
    int stepSeat = 0;
    while (stepSeat < 4 && !rule[stepSeat]) ++stepSeat;
    ComputerGameEnd end = ComputerGameEnd::Played;
    bool sound = true;
    if (stepSeat == 4)
        session.ResolveReservations();  // nobody asked for a reservation: the normal game
    else
        sound = SettleReservationRound(session, stepSeat, end);
    const bool played = end == ComputerGameEnd::Played;
    session.SetComputerSeats(table.computer[0] != 0, table.computer[1] != 0, table.computer[2] != 0,
                             table.computer[3] != 0);
    if (!sound) {
        EndTable(table);  // the round has reported what it could not settle
        return;
    }
    AnnounceFixedGame(table, played);
}

void TournamentServer::AnnounceFixedGame(ServerTable& table, bool played) {
    const EngineBlock& b = table.game->Player().Block();
    ForEachLiveSeat(table, [&](int participant, int s) {
        NotifyGameFixed(participant, {int32_t(b.gameKind), b.trumpSuit, b.declarer, played}, s);
    });
    table.state = played ? TableState::CardPlay : TableState::GameEnd;
}

bool TournamentServer::ApplyReservationRounds(int participant, const DokoSession& settled, bool played) {
    int seat = -1;
    ServerTable* at = TableOf(participant, seat);
    // Only the seat that asked for a reservation, and only before the table fixes the game itself.
    if (at == nullptr || at->game == nullptr || at->state != TableState::GameFixed || seat != 0 ||
        !LiveSeat(*at, seat) || at->answer[size_t(seat)] < 0 || at->confirmed[size_t(seat)] != 0)
        return false;
    ServerTable& table = *at;
    // The other seats answered on the seat's copy: they must be the computer's.
    for (int s = 0; s < 4; ++s)
        if (s != seat && LiveSeat(table, s))
            return false;
    DokoSession& session = *table.game;
    const DealState& mine = session.Deal();
    const DealState& theirs = settled.Deal();
    if (!std::equal(std::begin(mine.dealt), std::end(mine.dealt), std::begin(theirs.dealt)) ||
        mine.dealer != theirs.dealer || ScoreCount(session.ScoreList()) != ScoreCount(settled.ScoreList()))
        return false;
    // The rounds were played at the seat's own view on a copy of this game, as
    // at a table of its own: the table takes the game they fixed.
    if (!session.FollowGame(settled))
        return false;
    session.SetComputerSeats(table.computer[0] != 0, table.computer[1] != 0, table.computer[2] != 0,
                             table.computer[3] != 0);
    table.confirmed[size_t(seat)] = 1;
    table.waiting = 0;
    AnnounceFixedGame(table, played);
    return true;
}

void TournamentServer::StepCardPlay(ServerTable& table) {
    if (table.waiting != 0)
        return;
    const bool ownSeated =
        ownParticipant_ >= 0 && std::find(table.participants.begin(), table.participants.end(),
                                          ownParticipant_) != table.participants.end();
    if (ownSeated && host_ != nullptr && host_->WaitRunning())
        return;
    if (AwaitTrickCollected(table))
        return;
    DokoSession& session = *table.game;
    EngineBlock& b = session.Player().Block();
    BeginTrickIfDue(session);
    const int leader = b.trickLeader;
    for (int k = 0; k < 4; ++k) {
        const int seat = (leader + k) % 4;
        if (b.trickCards[seat] != 0)
            continue;
        if (LiveSeat(table, seat)) {
            table.waiting = 1;
            return;
        }
        if (!PlayComputerCard(session, seat)) {
            EndTableOnMismatch(table, "Table card");
            return;
        }
        const int card = session.GetCardPlayedBy(seat);
        ForEachLiveSeat(table, [&](int participant, int j) {
            NotifyCardPlayed(participant, seat, card, j);
        });
        // A live seat may have played during the delivery; the trick is read again.
        if (table.closePending != 0)
            return;
    }
    if (std::any_of(std::begin(b.trickCards), std::end(b.trickCards),
                    [](auto card) { return card == 0; }))
        return;
    const int points = session.Player().PointsInTrick(true);
    bool changed = false;
    session.FinishTrick(changed);
    const int winner = session.GetCurrentSeat();
    // The trick stays on the table until every live seat has collected it.
    for (int s = 0; s < 4; ++s) table.confirmed[size_t(s)] = LiveSeat(table, s) ? 0 : 1;
    for (int s = 0; s < 4; ++s) {
        if (!LiveSeat(table, s))
            continue;
        // The user's view has taken the trick itself; it must agree with the session.
        if (TableClient* client = LiveClient(table, s)) {
            const TrickCheck seen = client->TrickSeen();
            if (seen.winner != Relative(winner, s) || seen.points != points) {
                EndTableOnMismatch(table, "Trick");
                return;
            }
        }
        NotifyLeadingSeat(table.participants[size_t(s)], winner, s);
    }
}

bool TournamentServer::AwaitTrickCollected(ServerTable& table) {
    DokoSession& session = *table.game;
    if (session.Deal().continuePending == 0)
        return false;
    for (int s = 0; s < 4; ++s) {
        if (LiveSeat(table, s) && table.confirmed[size_t(s)] == 0) {
            table.waiting = 1;
            return true;
        }
    }
    if (!session.IsGameOver())
        return false;
    table.state = TableState::GameEnd;
    return true;
}

void TournamentServer::StepGameEnd(ServerTable& table) {
    if (table.waiting != 0)
        return;
    DokoSession& session = *table.game;
    if (table.scored == 0) {
        session.ScoreGame(table.earlyEnd, session.EndedEarly() ? 1 : 0);
        session.GameFinished();
        table.scored = 1;
        const GameResult* entry = LastScoreEntry(session.ScoreList());
        ResultNotice result;
        table.ready.fill(0);
        for (int s = 0; s < 4; ++s) {
            table.confirmed[size_t(s)] = LiveSeat(table, s) ? 0 : 1;
            if (!LiveSeat(table, s))
                continue;
            if (entry != nullptr) {
                for (int k = 0; k < 4; ++k) {
                    result.values[size_t(k)] = entry->values[(k + s) % 4];
                    result.cardPoints[size_t(k)] = entry->seatPoints[(k + s) % 4];
                }
                result.kind = entry->gameKind;
            }
            if (TableClient* client = LiveClient(table, s)) {
                const GameCheck seen = client->GameSeen();
                if ((seen.cardPoints && *seen.cardPoints != result.cardPoints) ||
                    (seen.values && *seen.values != result.values)) {
                    EndTableOnMismatch(table, "Game result");
                    return;
                }
            }
            NotifyGameResult(table.participants[size_t(s)], result);
        }
        return;
    }
    // A live seat goes on from the result with its confirmation or its ready.
    for (int s = 0; s < 4; ++s) {
        if (LiveSeat(table, s) && table.confirmed[size_t(s)] == 0 && table.ready[size_t(s)] == 0) {
            table.waiting = 1;
            return;
        }
    }
    const int played = ScoreCount(session.ScoreList());
    const bool another = block_.sessionKind == kKindSingleTable
                             ? !IsPairingLimitReached(session.ScoreList())
                             : played < block_.gamesPerPairing;
    if (another) {
        session.NewGame(false);
        StartHandAtServerTable(table, false);
        return;
    }
    StoreTableResult(table);
    ForEachLiveSeat(table, [&](int participant, int) { NotifyRefresh(participant); });
    if (host_ != nullptr && SeatOfParticipant(ownParticipant_) < 0)
        host_->RefreshWindows();
}

void TournamentServer::EndTableOnMismatch(ServerTable& table, const char* tag) {
    ReportProgrammingError(tag);
    EndTable(table);
}

void TournamentServer::EndTable(ServerTable& table) {
    ForEachLiveSeat(table, [&](int participant, int s) { NotifyLeave(participant, -1, s); });
    for (size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i].get() == &table)
            CloseTable(int(i));
}

template <class Tell>
void TournamentServer::ForEachLiveSeat(const ServerTable& table, Tell&& tell, int except) const {
    for (int s = 0; s < 4; ++s)
        if (s != except && table.participants[size_t(s)] >= 0 && LiveSeat(table, s))
            tell(int(table.participants[size_t(s)]), s);
}

TableClient* TournamentServer::LiveClient(const ServerTable& table, int seat) const {
    return LiveSeat(table, seat) ? ClientOf(table.participants[size_t(seat)]) : nullptr;
}

ServerTable* TournamentServer::TableOf(int participant, int& seat) {
    const int index = FindTableOfParticipant(participant);
    seat = SeatOfParticipant(participant);
    return index < 0 || seat < 0 ? nullptr : tables_[size_t(index)].get();
}

// ---- Dealing ----

void TournamentServer::StartHandAtServerTable(ServerTable& table, bool firstHand) {
    // A live seat's view shows its deal in waits that pump messages, and the
    // timer's tick comes in them: it must not step the table before each
    // seat has its deal and is ready for the table's first word, nor close
    // the table while the deal is told. Inside a step this is so already.
    const bool marked = table.inStep == 0;
    table.inStep = 1;
    ++stepDepth_;
    if (table.skat)
        StartThreeSeatHand(table, firstHand);
    else
        StartFourSeatHand(table, firstHand);
    --stepDepth_;
    if (marked)
        table.inStep = 0;
}

void TournamentServer::StartFourSeatHand(ServerTable& table, bool firstHand) {
    DokoSession& session = *table.game;
    table.left.fill(0);
    table.passed.fill(0);
    table.ready.fill(0);
    table.confirmed.fill(0);
    table.answer.fill(-1);
    table.state = TableState::Reservations;
    table.handOver = table.noGame = table.waiting = table.scored = table.earlyEnd = 0;
    table.endSeat = -1;
    const int played = ScoreCount(session.ScoreList());
    const Pairing* pairing = table.pairing >= 0 && size_t(table.pairing) < pairings_.size()
                                 ? &pairings_[size_t(table.pairing)]
                                 : nullptr;
    if (block_.sessionKind != kKindSingleTable && played >= block_.gamesPerPairing) {
        // A pairing reopened with all its games: it is booked at once.
        StoreTableResult(table);
        return;
    }
    int forced = kNoSeat;
    session.CheckRequiredSolo(forced);
    const int live = int(std::count(table.computer.begin(), table.computer.end(), uint8_t(0)));
    for (int r = 0; r < 4; ++r) {
        if (table.participants[size_t(r)] < 0 || !LiveSeat(table, r))
            continue;
        DealNotice deal;
        TurnDealRows(session.Deal().hands, 4, r, deal.hands);
        for (int k = 0; k < 4; ++k)
            deal.names[size_t(k)] = ListedName(table.participants[size_t((r + k) % 4)]);
        deal.dealer = Relative(session.Deal().dealer, r);
        deal.alone = live == 1;
        deal.firstHand = firstHand;
        deal.qualification = block_.qualificationRound != 0;
        deal.gameDay = pairing != nullptr ? pairing->day : block_.gameDay;
        deal.gamesPlayed = played;
        NotifyDeal(table.participants[size_t(r)], deal);
    }
}

void TournamentServer::DealAllServerTables(size_t first) {
    // A table closed while the deals are told goes when all are told.
    ++stepDepth_;
    for (size_t i = first; i < tables_.size(); ++i)
        if (tables_[i]->state == TableState::Opened)
            StartHandAtServerTable(*tables_[i], true);
    --stepDepth_;
    CloseDeferredTables();
}

// ---- A live seat's actions ----

void TournamentServer::ApplyTableAction(int participant, int code) {
    // Only an answer or the confirmation is an action; anything else is refused unseen.
    const bool answer = code >= 0 && code <= 3;
    if (!answer && code != kConfirmRound)
        return;
    int seat = -1;
    ServerTable* at = TableOf(participant, seat);
    if (at == nullptr)
        return;
    ServerTable& table = *at;
    table.waiting = 0;
    if (answer && table.state == TableState::Reservations) {
        table.passed[size_t(seat)] = 1;
        table.answer[size_t(seat)] = int8_t(code);
        return;
    }
    if (code == kConfirmRound)
        ConfirmSeat(table, seat);
}

void TournamentServer::ConfirmSeat(ServerTable& table, int seat) {
    table.confirmed[size_t(seat)] = 1;
    table.waiting = 0;
    for (int s = 0; s < table.Seats(); ++s)
        if (table.computer[size_t(s)] == 0 && table.confirmed[size_t(s)] == 0)
            return;
    ForEachLiveSeat(table, [&](int participant, int) { NotifyContinue(participant); });
}

bool TournamentServer::ApplyCard(int participant, int card) {
    int seat = -1;
    ServerTable* at = IsCard(card) ? TableOf(participant, seat) : nullptr;
    if (at == nullptr || at->state != TableState::CardPlay)
        return false;
    ServerTable& table = *at;
    if (table.skat != nullptr)
        return ApplyThreeSeatCard(table, seat, card);
    DokoSession& session = *table.game;
    const EngineBlock& b = session.Player().Block();
    // A refused card changes nothing: the turn, the holding and the rule are
    // checked before the finished trick is cleared away.
    const uint8_t* hand = session.Deal().hands + seat * kHandPlaces;
    if (std::find(hand, hand + kHandPlaces, uint8_t(card)) == hand + kHandPlaces)
        return false;
    if (session.Deal().continuePending != 0) {
        if (seat != session.GetCurrentSeat())
            return false;
    } else {
        // Every seat before it in this trick has played, and it has not.
        const int leader = b.trickLeader;
        const int place = (seat - leader + 4) % 4;
        for (int k = 0; k < place; ++k)
            if (b.trickCards[(leader + k) % 4] == 0)
                return false;
        if (b.trickCards[seat] != 0 || !session.Player().CanPlayCard(seat, card))
            return false;
    }
    BeginTrickIfDue(session);
    if (session.PlayHumanCard(card, seat, false) != 1)
        return false;
    session.AfterCardPlayed(seat, -1);
    ForEachLiveSeat(
        table, [&](int other, int j) { NotifyCardPlayed(other, seat, card, j); }, seat);
    table.waiting = 0;
    return true;
}

bool TournamentServer::ApplyAnnouncement(int participant, int kind) {
    int seat = -1;
    ServerTable* at = kind >= kContra && kind <= kAnnounceSuperSow ? TableOf(participant, seat) : nullptr;
    if (at == nullptr || at->state != TableState::CardPlay || at->game == nullptr)
        return false;
    ServerTable& table = *at;
    DokoSession& session = *table.game;
    const EngineBlock& b = session.Player().Block();
    const int before = b.announcementCount;
    const int sowBefore = session.Deal().sowSeat, superSowBefore = session.Deal().superSowSeat;
    if (!session.AnnounceForSeat(seat, kind))
        return false;
    // The computer seats answer at the table, as they would at a table of their own.
    bool heldBack = false;
    if (kind != kAnnounceSow && kind != kAnnounceSuperSow)
        session.AskComputerAnnouncements(heldBack, kNoSeat);
    const bool sowChanged =
        session.Deal().sowSeat != sowBefore || session.Deal().superSowSeat != superSowBefore;
    if (b.announcementCount > before || sowChanged)
        ForEachLiveSeat(
            table, [&](int other, int j) { NotifyAnnouncementMade(other, seat, kind, j); }, seat);
    return true;
}

void TournamentServer::EndHandAtTable(int participant, int flag) {
    if (flag != kEndHandGivesUp && flag != kEndHandFailedToFollow && flag != kEndHandLosesAll)
        return;
    int seat = -1;
    ServerTable* at = TableOf(participant, seat);
    // At three seats a declarer may give up before naming the game.
    if (at != nullptr && at->skat != nullptr) {
        if (at->state == TableState::GameFixed || at->state == TableState::CardPlay)
            EndThreeSeatHand(*at, seat, flag);
        return;
    }
    if (at == nullptr || at->state != TableState::CardPlay)
        return;
    ServerTable& table = *at;
    DokoSession& session = *table.game;
    if (!session.IsGameOver()) {
        if (flag == kEndHandFailedToFollow)
            session.EndGameEarly(seat);
        else
            session.ClaimRemainingTricks(seat, flag == kEndHandLosesAll);
    }
    table.earlyEnd = 1;
    table.endSeat = int16_t(seat);
    table.state = TableState::GameEnd;
    table.waiting = 0;
    ForEachLiveSeat(
        table, [&](int other, int s) { NotifySeatState(other, seat, s, flag == kEndHandFailedToFollow); },
        seat);
}

void TournamentServer::ApplyConfirm(int participant) {
    int seat = -1;
    if (ServerTable* table = TableOf(participant, seat))
        ConfirmSeat(*table, seat);
}

void TournamentServer::ApplyReady(int participant) {
    int seat = -1;
    if (ServerTable* table = TableOf(participant, seat)) {
        table->ready[size_t(seat)] = 1;
        table->waiting = 0;
    }
}

void TournamentServer::RemoveFromTable(int participant) {
    const int index = FindTableOfParticipant(participant);
    if (block_.sessionStarted != 0 && index >= 0) {
        ServerTable& table = *tables_[size_t(index)];
        const int seat = SeatOfParticipant(participant);
        // A Skat game the seat leaves is not left half played: the rest of it is conceded.
        if (table.skat != nullptr && seat >= 0 && !table.skat->IsGameOver())
            table.skat->ClaimRemainingTricks(seat, false);
        for (int s = 0; s < 4; ++s) {
            if (s == seat || !LiveSeat(table, s) || table.state == TableState::Finished)
                continue;
            NotifyLeave(table.participants[size_t(s)], seat, s);
            RemoveRemoteParticipant(table.participants[size_t(s)]);
        }
        if (block_.sessionKind == kKindSingleTable && table.state != TableState::Finished)
            StoreTableResult(table);
        CloseTable(index);
    }
    RemoveRemoteParticipant(participant);
}

void TournamentServer::HandleRequest(int participant, int request, int data) {
    const int index = FindTableOfParticipant(participant);
    switch (request) {
    case 1: ApplyHandEnd(participant, index, data == 1 ? 1 : 0); return;
    case 5: ApplySeatAction(participant, index); return;
    case 3: {
        bool pairingDone = false;
        if (index >= 0) {
            ServerTable& table = *tables_[size_t(index)];
            table.waiting = 0;
            table.left[size_t(SeatOfParticipant(participant))] = 1;
            pairingDone = table.state == TableState::Finished;
        }
        if (block_.sessionStarted == 0 || data != 1)
            return;
        CloseFinishedTables();
        // A participant at no table (a saved game reopened after its pairing
        // of the round) plays on, too: a league goes on to the days it still
        // plays, a championship to its next round or, decided, its winner.
        const bool seatless = index < 0 && (block_.sessionKind == kKindLeague ||
                                            (block_.sessionKind == kKindChampionship &&
                                             !HasChampionshipSeat(participant)));
        if ((pairingDone || seatless) && block_.sessionKind != kKindSingleTable)
            ChangeFinishedDays(participant);
        if (CupDecided() || LeagueOver())
            return;  // the winner is known: there is no pairing to look for
        if (block_.sessionKind == kKindSingleTable) {
            if (tables_.empty()) {
                StartSession();
                RefreshParticipants(true);
            }
            return;
        }
        const size_t before = tables_.size();
        OpenTablesForFreePairings(participant);
        DealAllServerTables(before);
        return;
    }
    case 4:
        if (block_.sessionKind == kKindLeague)
            NextGameDayLeague(participant, index);
        else if (block_.sessionKind == kKindChampionship)
            NextGameDayChampionship(participant, index);
        return;
    case 6:
        // A word to everybody: the participant's table, or without one the
        // whole list of those who play in person.
        if (index >= 0) {
            ForEachLiveSeat(*tables_[size_t(index)], [&](int told, int) { SendMessage(told, 6, data); });
        } else {
            for (int i = 0; i < participants_.live; ++i)
                SendMessage(i, 6, data);
        }
        return;
    default: return;
    }
}

bool TournamentServer::NextGameDayLeague(int participant, int table) {
    if (tallyRunning_) {
        SendMessage(participant, 2, kIndexTallyRunning);
        return false;
    }
    if (!CheckGameDayEnd(true, participant, table)) {
        SendMessage(participant, 2, kIndexDayNotComplete);
        return false;
    }
    if (host_ != nullptr)
        host_->MarkGameModified();
    resultsChanged_ = true;
    if (participant != ownParticipant_)
        SendMessage(participant, 2, kIndexDayChanging);
    const int day = block_.gameDay;
    if (day <= block_.gameDays) {
        block_.gameDay = int16_t(day + 1);
        TallyMissingGames(day);
    }
    if (block_.gameDay > block_.gameDays)
        SendMessage(participant, 2, kIndexLeagueWinner);
    return true;
}

void TournamentServer::NextGameDayChampionship(int participant, int table) {
    if (!CheckGameDayEnd(false, participant, table)) {
        SendMessage(participant, 2, kIndexDayNotComplete);
        return;
    }
    if (host_ != nullptr)
        host_->MarkGameModified();
    if (block_.qualificationRound == 0 && pairings_.size() <= 1) {
        // The final table decides the cup.
        TallyMissingGames(0);
        SendMessage(participant, 2, kIndexCupWinner);
        return;
    }
    if (block_.qualificationRound == 0) {
        if (participant != ownParticipant_)
            SendMessage(participant, 2, kIndexQualificationStarts);
        TallyMissingGames(0);
        if (AdvanceCupRound()) {
            RefreshParticipants(true);
            return;
        }
        if (!quietRounds_)
            SendMessage(participant, 2, kIndexNoLiveQualifier);
    }
    if (tallyRunning_) {
        SendMessage(participant, 2, kIndexTallyRunning);
        return;
    }
    resultsChanged_ = true;
    if (participant != ownParticipant_)
        SendMessage(participant, 2, kIndexDayChanging);
    block_.gameDay = int16_t(block_.gameDay + 1);
    TallyMissingGames(0);
    FinishQualification();
    RefreshParticipants(true);
}

// ---- Tables ----

TableClient* TournamentServer::ClientOf(int participant) const {
    return participant >= 0 && participant == ownParticipant_ ? client_ : nullptr;
}

ServerTable* TournamentServer::TableById(int id) {
    for (auto& table : tables_)
        if (table->id == id)
            return table.get();
    return nullptr;
}

int TournamentServer::FindTableOfParticipant(int participant) const {
    if (participant < 0)
        return -1;
    for (int i = int(tables_.size()) - 1; i >= 0; --i) {
        const ServerTable& table = *tables_[size_t(i)];
        if (table.closePending == 0 &&
            std::find(table.participants.begin(), table.participants.end(), participant) !=
                table.participants.end())
            return i;
    }
    return -1;
}

int TournamentServer::SeatAtTable(const ServerTable& table, int participant) const {
    if (participant < 0)
        return -1;
    const auto at = std::find(table.participants.begin(), table.participants.end(), int16_t(participant));
    return at == table.participants.end() ? -1 : int(at - table.participants.begin());
}

int TournamentServer::SeatOfParticipant(int participant) const {
    const int index = FindTableOfParticipant(participant);
    if (index < 0)
        return -1;
    const auto& seats = tables_[size_t(index)]->participants;
    return int(std::find(seats.begin(), seats.end(), participant) - seats.begin());
}

bool TournamentServer::IsPairingAtTable(int index) const {
    return std::any_of(tables_.begin(), tables_.end(), [index](const auto& table) {
        return table->pairing == index && table->closePending == 0;
    });
}

void TournamentServer::OpenTablesForFreePairings(int who) {
    const int count = std::max<int>(int(participants_.entries.size()), block_.participantCount);
    std::vector<uint8_t> free(size_t(std::max(count, 1)), 0);
    for (int p = 0; p < count; ++p) free[size_t(p)] = IsLiveParticipant(p) ? 0 : 1;
    for (const RemoteParticipant& r : remotes_)
        if (r.number >= 0 && r.number < count)
            free[size_t(r.number)] = 1;
    for (const auto& table : tables_)
        for (int s = 0; s < 4; ++s)
            if (table->participants[size_t(s)] >= 0 && table->computer[size_t(s)] == 0 &&
                table->left[size_t(s)] == 0)
                free[size_t(table->participants[size_t(s)])] = 0;
    auto seatable = [&](const Pairing& p, int index) {
        if (p.Played() || IsPairingAtTable(index))
            return false;
        for (int s = 0; s < seatsPerTable_; ++s)
            if (p.seats[size_t(s)] < 0 || p.seats[size_t(s)] >= count ||
                free[size_t(p.seats[size_t(s)])] == 0)
                return false;
        return true;
    };
    auto seat = [&](int participant, bool dayLimit) {
        for (size_t i = 0; i < pairings_.size(); ++i) {
            const Pairing& p = pairings_[i];
            if (dayLimit && p.day > block_.gameDay)
                break;
            if (p.Seats(participant) && seatable(p, int(i)))
                return OpenTable(int(i), free);
        }
        return false;
    };
    for (bool dayLimit : {true, false})
        for (const RemoteParticipant& r : remotes_)
            if (r.number >= 0 && r.number < count && free[size_t(r.number)] != 0)
                seat(r.number, dayLimit);
    for (const RemoteParticipant& r : remotes_) {
        if (r.number < 0 || r.number >= count || free[size_t(r.number)] == 0 ||
            (who != -1 && who != r.number))
            continue;
        SendNoPairingNotice(r.number);
    }
}

bool TournamentServer::OpenTable(int index, std::vector<uint8_t>& free) {
    if (seatsPerTable_ == 3)
        return block_.gameKind == kOrganizerSkat && OpenThreeSeatTable(index, free);
    return block_.gameKind == kOrganizerDoppelkopf && OpenFourSeatTable(index, free);
}

bool TournamentServer::OpenFourSeatTable(int index, std::vector<uint8_t>& free) {
    Pairing& pairing = pairings_[size_t(index)];
    auto table = std::make_unique<ServerTable>();
    table->id = nextTableId_++;
    table->game = NewTableSession(preferences_, doko_);
    DokoSession& session = *table->game;
    if (ownSeatFirst_) {
        const auto own = std::find(pairing.seats.begin(), pairing.seats.end(), ownParticipant_);
        table->turn = own == pairing.seats.end() ? 0 : int(own - pairing.seats.begin());
    }
    int styles[4] = {};
    SeatPairing(*table, pairing, 4, free, styles);
    for (int s = 0; s < 4; ++s)
        if (styles[s] >= 0)
            session.SetSeatStyle(styles[s], s);
    // A pairing saved in the middle goes on where it stopped, a booked one
    // shows its games (its result board reopened from a file).
    if (pairing.result.size() > size_t(kScoreListHeadSize) && GetI32(pairing.result.data()) >= 1) {
        std::vector<uint8_t> games = pairing.result;
        TurnScoreList(games, table->turn);
        Handle list = NewHandle(int32_t(games.size()));
        if (list != nullptr) {
            std::memcpy(list, games.data(), games.size());
            session.SetScoreList(list);
            // The table's game count goes on from them, as the game line shows it.
            session.Deal().gamesPlayed = int16_t(std::min<int32_t>(GetI32(games.data()), INT16_MAX));
        }
    }
    session.SetComputerSeats(table->computer[0] != 0, table->computer[1] != 0,
                             table->computer[2] != 0, table->computer[3] != 0);
    session.NewGame(false);
    table->pairing = index;
    tables_.push_back(std::move(table));
    resultsChanged_ = true;
    return true;
}

std::vector<uint8_t> TournamentServer::PairingResult(const ServerTable& table) const {
    std::vector<uint8_t> list = ScoreListBytes(table.ScoreList());
    // A three-seat list keeps the session's seats.
    if (table.game != nullptr)
        TurnScoreList(list, (4 - table.turn) % 4);
    return list;
}

void TournamentServer::SeatPairing(ServerTable& table, const Pairing& pairing, int seats, std::vector<uint8_t>& free,
                                   int styles[4]) {
    for (int s = 0; s < seats; ++s) {
        const int from = (s + table.turn) % seats;
        const int p = pairing.seats[size_t(from)];
        table.participants[size_t(s)] = int16_t(p);
        if (IsLiveParticipant(p))
            free[size_t(p)] = 0;
        const int at = FindParticipant(p);
        styles[s] = at >= 0 ? participants_.entries[size_t(at)].style : -1;
        table.computer[size_t(s)] = pairing.IsComputerSeat(from) ? 1 : 0;
    }
}

void TournamentServer::StoreTableResult(ServerTable& table) {
    // The pairing keeps a copy; the session's list stays the session's. A
    // pairing booked before its board was saved is not booked again.
    const bool booked = size_t(table.pairing) < pairings_.size() && pairings_[size_t(table.pairing)].Played();
    if (!booked)
        BookPairingResult(table.pairing, PairingResult(table));
    table.state = TableState::Finished;
    table.waiting = 0;
}

void TournamentServer::CloseTable(int index) {
    if (index < 0 || size_t(index) >= tables_.size())
        return;
    if (stepDepth_ > 0) {
        // A step is running: the table goes when the steps are over.
        tables_[size_t(index)]->closePending = 1;
        return;
    }
    CloseTableNow(index);
}

void TournamentServer::CloseTableNow(int index) {
    ServerTable& table = *tables_[size_t(index)];
    if (table.pairing >= 0 && size_t(table.pairing) < pairings_.size()) {
        Pairing& pairing = pairings_[size_t(table.pairing)];
        if (!pairing.Played() && ScoreCount(table.ScoreList()) >= 1)
            pairing.result = PairingResult(table);
    }
    tables_.erase(tables_.begin() + index);
    if (tableCursor_ > size_t(index))
        --tableCursor_;
    resultsChanged_ = true;
}

void TournamentServer::CloseDeferredTables() {
    if (stepDepth_ > 0)
        return;
    for (int i = int(tables_.size()) - 1; i >= 0; --i)
        if (tables_[size_t(i)]->closePending != 0)
            CloseTableNow(i);
}

void TournamentServer::CloseAllTables() {
    if (stepDepth_ > 0) {
        for (auto& table : tables_) table->closePending = 1;
        return;
    }
    tables_.clear();
    tableCursor_ = 0;
    resultsChanged_ = true;
}

bool TournamentServer::CloseFinishedTables() {
    for (int i = int(tables_.size()) - 1; i >= 0; --i) {
        const ServerTable& table = *tables_[size_t(i)];
        if (table.pairing >= 0 && size_t(table.pairing) < pairings_.size() &&
            pairings_[size_t(table.pairing)].Played())
            CloseTable(i);
    }
    return !tables_.empty();
}

bool TournamentServer::CheckGameDayEnd(bool dayOnly, int participant, int tableIndex) {
    for (size_t i = 0; i < pairings_.size(); ++i) {
        const Pairing& p = pairings_[i];
        if (p.Played() || (dayOnly && p.day != block_.gameDay))
            continue;
        for (int s = 0; s < seatsPerTable_; ++s)
            if (!p.IsComputerSeat(s))
                return false;
    }
    if (tableIndex >= 0 && size_t(tableIndex) < tables_.size()) {
        ServerTable& table = *tables_[size_t(tableIndex)];
        const int seat = SeatOfParticipant(participant);
        if (table.state == TableState::Finished && seat >= 0) {
            table.waiting = 0;
            table.left[size_t(seat)] = 1;
        }
    }
    bool complete = true;
    for (int i = int(tables_.size()) - 1; i >= 0; --i) {
        ServerTable& table = *tables_[size_t(i)];
        bool gone = true;
        for (int s = 0; s < 4; ++s)
            gone &= table.computer[size_t(s)] != 0 || table.left[size_t(s)] != 0;
        if (gone) {
            CloseTable(i);
        } else if (table.state == TableState::Finished) {
            for (int s = 0; s < 4; ++s) {
                if (table.computer[size_t(s)] != 0 || table.left[size_t(s)] != 0)
                    continue;
                table.left[size_t(s)] = 1;
                SendMessage(table.participants[size_t(s)], 2, kIndexTableEndedByDayChange);
            }
            CloseTable(i);
        } else if (block_.sessionKind != kKindLeague) {
            complete = false;
        }
    }
    return complete;
}

void TournamentServer::CollectTableResults() {
    // A game that has ended at the own table is booked before the save, as
    // the table's next step books it: the file holds its result, where the
    // game would otherwise be dealt anew and its end forgotten.
    // A deal all passed is booked so too, without the next deal, which the
    // table's next step (or the Open) brings. A last trick put away and not
    // yet collected is booked by the Open (ResumeFourSeatGame).
    int seat = -1;
    ServerTable* own = TableOf(ownParticipant_, seat);
    if (own != nullptr && own->state == TableState::GameEnd && own->waiting == 0 &&
        (own->skat == nullptr ? own->scored == 0 : own->skat->Record().resultEntered == 0)) {
        bookingForSave_ = true;
        if (own->skat != nullptr && own->noGame != 0)
            BookPassedDeal(*own);
        else
            StepOwnTable();
        bookingForSave_ = false;
    }
    for (const auto& table : tables_) {
        if (table->pairing < 0 || size_t(table->pairing) >= pairings_.size())
            continue;
        Pairing& pairing = pairings_[size_t(table->pairing)];
        // A pairing already booked keeps its record; an open one keeps the games played so far.
        if (pairing.Played() || ScoreCount(table->ScoreList()) < 1)
            continue;
        pairing.result = PairingResult(*table);
    }
}

std::vector<uint8_t> TournamentServer::GetTableResult(int participant) const {
    const int index = FindTableOfParticipant(participant);
    if (index < 0)
        return {};
    const ServerTable& table = *tables_[size_t(index)];
    std::vector<uint8_t> copy = ScoreListBytes(table.ScoreList());
    if (copy.empty() && table.pairing >= 0 && size_t(table.pairing) < pairings_.size()) {
        copy = pairings_[size_t(table.pairing)].result;
        if (table.game != nullptr)
            TurnScoreList(copy, table.turn);
    }
    // A three-seat list keeps the session's seats.
    if (table.game != nullptr)
        TurnScoreList(copy, SeatOfParticipant(participant));
    return copy;
}

// ---- The user's own table ----

bool TournamentServer::SessionRunning() const {
    return block_.sessionStarted != 0 &&
           (block_.sessionKind == kKindLeague || block_.sessionKind == kKindChampionship);
}

const DokoSession* TournamentServer::OwnTableGame() const {
    const int index = FindTableOfParticipant(ownParticipant_);
    return index < 0 ? nullptr : tables_[size_t(index)]->game.get();
}

void TournamentServer::ChangeFinishedDays(int participant) {
    // A championship goes to its next round when the round is complete; a
    // league's days that nobody live still has to play are over.
    if (block_.sessionKind == kKindChampionship) {
        RunOnChampionship(participant);
        return;
    }
    if (LeagueOver()) {
        // A further request shows the winner again.
        HandleRequest(participant, 4, 0);
        return;
    }
    while (block_.gameDay <= block_.gameDays && CheckGameDayEnd(true, participant, -1)) {
        const int day = block_.gameDay;
        HandleRequest(participant, 4, 0);
        if (block_.gameDay == day)
            break;
    }
    if (host_ != nullptr)
        host_->RefreshWindows();
}

bool TournamentServer::LeagueOver() const {
    return block_.sessionKind == kKindLeague && block_.gameDay > block_.gameDays;
}

bool TournamentServer::CupDecided() const {
    return block_.sessionKind == kKindChampionship && block_.qualificationRound == 0 &&
           pairings_.size() == 1 && pairings_[0].Played();
}

bool TournamentServer::HasChampionshipSeat(int participant) const {
    for (const Pairing& p : pairings_)
        if (!p.Played() && p.Seats(participant))
            return true;
    return false;
}

void TournamentServer::RunOnChampionship(int participant) {
    // The next round follows once this one is complete. A participant with
    // no seat left in the cup does not wait for a round it cannot play: the
    // computer-only rounds are played on to the final, whose winner it is
    // shown. The rounds on the way say nothing: it sees its next table dealt
    // or the cup's winner.
    quietRounds_ = true;
    HandleRequest(participant, 4, 0);
    for (int round = 0; round < 64 && !CupDecided() && !HasChampionshipSeat(participant); ++round) {
        const int16_t day = block_.gameDay;
        const size_t tables = pairings_.size();
        const int16_t qualification = block_.qualificationRound;
        HandleRequest(participant, 4, 0);
        if (block_.gameDay == day && pairings_.size() == tables && block_.qualificationRound == qualification &&
            !CupDecided())
            break;  // the round was refused: a live seat elsewhere still plays it
    }
    quietRounds_ = false;
}

TournamentServer::Winners TournamentServer::FindWinners(bool cup) const {
    Winners winners;
    if (!cup) {
        for (size_t i = 0; i < standings_.size(); ++i) {
            const int participant = standings_[i].participant;
            if (i < 3)
                winners.names[i] = ListedName(participant);
            if (participant == ownParticipant_ && ownParticipant_ >= 0)
                winners.ownPlace = int(i);
        }
        return winners;
    }
    // The cup's final table: its seats by their table points.
    if (pairings_.empty())
        return winners;
    const Pairing& last = pairings_.back();
    const bool byList = RankByListPoints();
    std::array<int, 4> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& points = byList ? last.pointsByList : last.pointsByTotals;
        return points[size_t(a)] > points[size_t(b)];
    });
    for (int place = 0; place < 3; ++place) {
        const int participant = last.seats[size_t(order[size_t(place)])];
        if (participant < 0)
            continue;
        winners.names[size_t(place)] = ListedName(participant);
        // By number: a computer participant may bear the user's name.
        if (participant == ownParticipant_)
            winners.ownPlace = place;
    }
    return winners;
}

// ---- Computer-only pairings ----

void TournamentServer::SetSimulationSession(std::unique_ptr<DokoSession> session) {
    simulation_ = std::move(session);
}

bool TournamentServer::SimulateFourSeatGames(const int styles[4], int games, std::vector<uint8_t>& list) {
    if (!simulation_)
        simulation_ = NewTableSession(preferences_, doko_);
    DokoSession& session = *simulation_;
    // The pairing's games so far are the list the table goes on with.
    if (list.size() < size_t(kEmptyScoreListSize))
        list.assign(size_t(kEmptyScoreListSize), 0);
    Handle start = NewHandle(int32_t(list.size()));
    if (start == nullptr)
        return false;
    std::memcpy(start, list.data(), list.size());
    session.SetScoreList(start);
    session.SetComputerSeats(true, true, true, true);
    for (int s = 0; s < 4; ++s) session.SetSeatStyle(styles[s], s);
    for (int g = 0; g < games; ++g) {
        ComputerGameChecks checks;
        checks.checkState = false;
        PlayComputerGame(session, nullptr, checks);
    }
    list = ScoreListBytes(session.ScoreList());
    return !list.empty();
}

namespace {

// While a tally runs, the simulated tables' reports go to the host's log
// instead of a box; the beep stays the platform's.
class TallyReportLog final : public AlertSink {
public:
    explicit TallyReportLog(OrganizerHost* host) : host_(host), previous_(SetAlertSink(this)) {}
    ~TallyReportLog() override { SetAlertSink(previous_); }
    TallyReportLog(const TallyReportLog&) = delete;
    TallyReportLog& operator=(const TallyReportLog&) = delete;

    int Show(const AlertRequest& request) override {
        if (host_ != nullptr)
            host_->LogReport(request.text);
        return request.kind == AlertKind::QuestionYesNoCancel ? kAlertNo : kAlertOk;
    }
    void Beep() override { (previous_ != nullptr ? *previous_ : PlatformAlertSink()).Beep(); }

private:
    OrganizerHost* host_;
    AlertSink* previous_;
};

}  // namespace

std::vector<uint8_t> TalliedRecord(const std::vector<uint8_t>& list) {
    // A tallied pairing keeps only the head of its games: no entries, the
    // four totals, the counters cleared. Its file stays small however many
    // games a pairing has.
    std::vector<uint8_t> head(size_t(kScoreListHeadSize), 0);
    if (list.size() >= head.size())
        std::copy_n(list.begin() + 4, 16, head.begin() + 4);
    return head;
}

void TournamentServer::TallyMissingGames(int day) {
    tallyRunning_ = true;
    TallyReportLog log(host_);
    for (size_t i = 0; i < pairings_.size(); ++i) {
        const Pairing& p = pairings_[i];
        if (p.Played() || (block_.sessionKind == kKindLeague && p.day != day) ||
            IsPairingAtTable(int(i)))
            continue;
        bool computerOnly = true;
        for (int s = 0; s < seatsPerTable_; ++s) computerOnly &= p.IsComputerSeat(s);
        if (!computerOnly)
            continue;
        if (seatsPerTable_ == 3) {
            if (block_.gameKind != kOrganizerSkat)
                continue;
            int styles[3] = {};
            for (int s = 0; s < 3; ++s) {
                const int at = FindParticipant(p.seats[size_t(s)]);
                styles[s] = at >= 0 ? participants_.entries[size_t(at)].style : 0;
            }
            int32_t totals[3] = {}, lists[3] = {};
            if (!SimulateThreeSeatGames(styles, block_.gamesPerPairing, totals, lists))
                continue;
            // The head of a Skat score list: the totals at 4, the list points at 28.
            std::vector<uint8_t> record(40, 0);
            for (int s = 0; s < 3; ++s) {
                PutI32(record.data() + 4 + 4 * s, totals[s]);
                PutI32(record.data() + 28 + 4 * s, lists[s]);
            }
            BookPairingResult(int(i), std::move(record));
            continue;
        }
        if (seatsPerTable_ != 4)
            continue;
        int styles[4] = {};
        for (int s = 0; s < 4; ++s) {
            const int at = FindParticipant(p.seats[size_t(s)]);
            styles[s] = at >= 0 ? participants_.entries[size_t(at)].style : 0;
        }
        // A pairing that a table had begun goes on from its games.
        std::vector<uint8_t> list;
        if (p.result.size() >= size_t(kScoreListHeadSize) &&
            p.result.size() >= size_t(ScoreListSize(std::max(ScoreCount(p.result.data()), 0))))
            list = p.result;
        const int played = list.empty() ? 0 : ScoreCount(list.data());
        if (!SimulateFourSeatGames(styles, std::max(block_.gamesPerPairing - played, 0), list))
            continue;
        BookPairingResult(int(i), TalliedRecord(list));
    }
    tallyRunning_ = false;
    skatSimulation_.reset();
}

// ---- The game file ----

void TournamentServer::CommitLoad(OrganizerLoad& load) {
    CloseAllTables();
    GameServer::CommitLoad(load);
    const bool running = block_.sessionStarted != 0 && (block_.sessionKind == kKindLeague ||
                                                        block_.sessionKind == kKindChampionship);
    if (!running || participants_.live < 1)
        return;
    // The user is participant 0 again; the tables of the day open and deal.
    participants_.live = 1;
    remotes_.assign(1, RemoteParticipant{0, 1, 0});
    ownParticipant_ = 0;
    for (Pairing& pairing : pairings_) SetComputerSeatBits(pairing);
    const size_t before = tables_.size();
    OpenTablesForFreePairings(-2);
    // The user's table waits for its view, which may show the game the file
    // holds (ResumeOwnSeat): dealt now, it would be told another.
    const int own = FindTableOfParticipant(ownParticipant_);
    ++stepDepth_;
    for (size_t i = before; i < tables_.size(); ++i)
        if (int(i) != own && tables_[i]->state == TableState::Opened)
            StartHandAtServerTable(*tables_[i], true);
    --stepDepth_;
    CloseDeferredTables();
}
