#pragma once
// The organizer that the program makes: the GameServer with its open tables,
// each played by a game session. A four-seat table plays whole Doppelkopf
// games step by step on the 400 ms timer: the reservation round, one trick
// per step, the game end, and the next game until its pairing is complete.
// A live seat is the user's table view (a TableClient); the computer seats
// play through the session. Pairings that only computer participants play
// are simulated when the game day changes.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "organizer/game_server.h"
#include "organizer/table_client.h"
#include "skat/skat_bidding.h"
#include "toolbox/handles.h"

class DokoSession;
class SkatSession;

// States of a table.
enum class TableState : uint8_t {
    Opened = 0,
    Reservations = 1,  // the reservation round (three seats: the bidding)
    GameFixed = 2,     // the session fixes the game of the round (three seats: the declaration)
    CardPlay = 3,
    GameEnd = 4,
    Finished = 5,  // the pairing is booked; waiting until every live seat has left
};

struct ServerTable {
    ServerTable();
    ~ServerTable();
    int id = 0;  // stable while the table is open; its place in the list may change
    std::unique_ptr<DokoSession> game;  // a four-seat table's session
    std::unique_ptr<SkatSession> skat;  // a three-seat table's session
    SkatBiddingTable bidding;           // the bidding of a three-seat hand
    std::array<int16_t, 4> participants{-1, -1, -1, -1};
    int pairing = -1;
    std::array<uint8_t, 4> computer{}, ready{}, confirmed{}, passed{}, left{};
    std::array<int8_t, 4> answer{-1, -1, -1, -1};  // a live seat's reservation answer
    uint8_t handOver = 0;
    int16_t endSeat = -1;
    uint8_t noGame = 0;
    uint8_t waiting = 0;
    TableState state = TableState::Opened;
    uint8_t scored = 0;        // the game end has booked the game
    uint8_t earlyEnd = 0;      // a seat gave up
    uint8_t inStep = 0;        // a step of this table is running
    uint8_t closePending = 0;  // closed while a step ran: closed when the steps are over

    int Seats() const { return participants[3] < 0 ? 3 : 4; }
    // The score list of the table's session.
    Handle ScoreList() const;
};

class TournamentServer : public GameServer {
public:
    TournamentServer();
    ~TournamentServer() override;

    // The interval of the automatic save counts from here.
    void SetHost(OrganizerHost* host) {
        host_ = host;
        lastAutosave_ = host != nullptr ? host->Seconds() : 0;
    }
    // The user's table view as the local live seat (null detaches it and
    // the user leaves its table).
    void AttachClient(TableClient* client);
    TableClient* Client() const { return client_; }
    // Logs the user on with the preferences' player name 0; true when it is
    // a participant now.
    bool LogOnUser();

    // ---- Sessions ----
    void StartSession() override;
    // Session started = start; with start set, fills the participant list,
    // opens the tables the live participants can play now and deals them.
    void RefreshParticipants(bool start);
    void EndSession();

    // ---- The timer ----
    // Saves when the autosave interval has passed (only into the game's own
    // file), else steps at most two tables.
    void Tick();
    bool StepTable(ServerTable& table);

    // ---- A live seat's actions ----
    // A reservation answer (0 none, 1 a reservation, 2 yes, 3 no) or 64,
    // the confirmation of the round's end.
    void ApplyTableAction(int participant, int code);
    // False when the card is refused (not the seat's turn, or not playable).
    bool ApplyCard(int participant, int card);
    // The seat gives up (flag 0) or has lost by not following suit (flag 1).
    void EndHandAtTable(int participant, int flag);
    void ApplyConfirm(int participant);
    void ApplyReady(int participant);
    void RemoveFromTable(int participant);
    // Requests of a table window: 3 a new pairing, 4 the next game day.
    void HandleRequest(int participant, int request, int data);

    // ---- Tables ----
    const std::vector<std::unique_ptr<ServerTable>>& Tables() const { return tables_; }
    int FindTableOfParticipant(int participant) const;
    int SeatOfParticipant(int participant) const;
    void OpenTablesForFreePairings(int who);
    void DealAllServerTables(size_t first);
    void CloseTable(int index);
    void CloseAllTables();
    bool CloseFinishedTables();
    bool CheckGameDayEnd(bool dayOnly, int participant, int table);
    void StoreTableResult(ServerTable& table);
    void CollectTableResults() override;
    // A copy of the result of the participant's table, turned so that its
    // values come first; empty when it sits at no table.
    std::vector<uint8_t> GetTableResult(int participant) const;

    // ---- The user's own table ----
    // A league or championship has started.
    bool SessionRunning() const;
    // Until the user's table view plays through the organizer, the view plays
    // the user's pairing as a table of its own, and its score list (the user
    // at seat 0) is booked here as the pairing's games. The list that holds
    // all games of the pairing books the pairing, lets the game days that are
    // over change (their computer-only pairings are tallied) and opens the
    // user's next pairing; true then.
    bool BookLocalGames(const void* scoreList);

    // ---- Computer-only pairings ----
    void TallyMissingGames(int day);
    // Plays games at a simulated table of four computer seats and adds the
    // seats' totals; false when no session could be made.
    virtual bool SimulateFourSeatGames(const int styles[4], int games, int32_t totals[4]);
    // The same for three computer seats of Skat: the totals and the list points.
    virtual bool SimulateThreeSeatGames(const int styles[3], int games, int32_t totals[3], int32_t lists[3]);

    // ---- The game file ----
    // Takes the block; a running league or championship goes on: the user
    // is participant 0 again and the tables of the day open with their
    // partial results.
    void CommitLoad(OrganizerLoad& load) override;

protected:
    bool IsPairingAtTable(int index) const override;

private:
    bool OpenTable(int pairing, std::vector<uint8_t>& free);
    // The pairing's participants take the table's seats; each seat's style
    // (-1 for a participant not in the list).
    void SeatPairing(ServerTable& table, const Pairing& pairing, int seats, std::vector<uint8_t>& free, int styles[4]);
    bool OpenFourSeatTable(int pairing, std::vector<uint8_t>& free);
    bool OpenThreeSeatTable(int pairing, std::vector<uint8_t>& free);
    void StartThreeSeatHand(ServerTable& table);
    bool StepThreeSeatTable(ServerTable& table);
    int StepBidding(ServerTable& table);
    void StepDeclaration(ServerTable& table);
    void StepThreeSeatCardPlay(ServerTable& table);
    void StepThreeSeatGameEnd(ServerTable& table);
    bool IsTableConfirmed(ServerTable& table);
    void StartHandAtServerTable(ServerTable& table, bool firstHand);
    bool StepFourSeatTable(ServerTable& table);
    int CollectFourSeatAnnouncements(ServerTable& table);
    void FixGame(ServerTable& table);
    void StepCardPlay(ServerTable& table);
    void StepGameEnd(ServerTable& table);
    // Ends a table whose live seat does not agree with its session.
    void EndTableOnMismatch(ServerTable& table, const char* tag);
    void EndTable(ServerTable& table);
    void ConfirmSeat(ServerTable& table, int seat);
    bool LiveSeat(const ServerTable& table, int seat) const {
        return table.computer[size_t(seat)] == 0;
    }
    TableClient* ClientOf(int participant) const;
    // The view of a live seat, null for a computer seat or one reached through the link.
    TableClient* LiveClient(const ServerTable& table, int seat) const;
    // Tells every live seat but except: tell (client, its seat).
    template <class Tell>
    void ForEachLiveClient(const ServerTable& table, Tell&& tell, int except = -1) const;
    ServerTable* TableOf(int participant, int& seat);
    ServerTable* TableById(int id);
    void CloseTableNow(int index);
    void CloseDeferredTables();
    void SendMessage(int participant, int type, int data);
    bool NextGameDayLeague(int participant, int table);
    void NextGameDayChampionship(int participant, int table);

    OrganizerHost* host_ = nullptr;
    TableClient* client_ = nullptr;
    std::vector<std::unique_ptr<ServerTable>> tables_;
    int nextTableId_ = 1;
    size_t tableCursor_ = 0;
    int stepDepth_ = 0;
    bool tallyRunning_ = false;
    int64_t lastAutosave_ = 0;
    std::unique_ptr<DokoSession> simulation_;
    std::unique_ptr<SkatSession> skatSimulation_;  // kept for a tally's length
};

// Creates gGameServer for the main game object, bound to both rules records.
TournamentServer* CreateGameServer(GameSession* mainGame, Preferences* preferences,
                                   DokoSettings* doko, SchafSettings* schaf);
// The program's organizer as the TournamentServer it is.
TournamentServer* Tournament();
