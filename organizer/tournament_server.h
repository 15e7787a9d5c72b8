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
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "organizer/game_server.h"
#include "organizer/remote_link.h"
#include "organizer/table_client.h"
#include "records/preferences.h"
#include "skat/skat_bidding.h"
#include "skat/skat_records.h"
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
    // The pairing's seat that sits at the table's seat 0: a view that shows
    // the table's own game takes seat 0, and the pairing keeps its order.
    int turn = 0;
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

// How a live seat ends its hand at the organizer's table (SubmitEndHand).
inline constexpr int kEndHandGivesUp = 0;
inline constexpr int kEndHandFailedToFollow = 1;
inline constexpr int kEndHandLosesAll = 2;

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
    // A client attached while its table is still in the reservation round
    // with nothing answered gets the table's deal again.
    void AttachClient(TableClient* client);
    // The user's table view after a saved session was opened: attached as
    // the own participant's live seat, which is told when it sits at no table.
    // Its table, which the opened file left undealt, goes on with the game
    // the view shows when that is a game of its pairing (the reservation
    // round begun again over the same cards, the card play where it stood,
    // the result waiting for New Deal); else it deals. True when it goes on
    // with that game.
    bool ResumeOwnSeat(TableClient* client);
    // The own participant's table, opened from a file, waits for its view
    // to show the game (ResumeOwnSeat): the view plays none of its seats.
    bool OwnTableAwaitsItsView() const;
    // The own participant takes seat 0 of its table, with the pairing's order
    // kept for the results: the program's table view shows the table's own
    // game (OwnTableGame) from seat 0.
    void SeatOwnParticipantFirst(bool on) { ownSeatFirst_ = on; }
    TableClient* Client() const { return client_; }
    // Logs the user on with the preferences' player name 0; true when it is
    // a participant now.
    bool LogOnUser();
    // Keeps the session value and logs the user on through the link (to an
    // organizer elsewhere); true when the log-on succeeded.
    bool LogOn(int32_t sessionValue);
    // 1 logged on, 2 refused with a message, 0 the link failed. With a
    // connection the organizer's session settings are taken into the
    // preferences, which keep their own until the user leaves its table.
    int LogOnThroughLink(const std::string& playerName);
    void RestoreSessionSettings();
    int32_t SessionValue() const { return sessionValue_; }

    // ---- Sessions ----
    void StartSession() override;
    // Session started = start; with start set, fills the participant list,
    // opens the tables the live participants can play now and deals them.
    void RefreshParticipants(bool start);
    void EndSession();
    // Ends the running session: the tables close, the live participants are
    // logged off (those on other computers told), and a championship's pool
    // and main round are freed. With a link connection the user only leaves
    // its table.
    void ReleaseServer();
    void EndServer();

    // ---- The timer ----
    // Saves when the autosave interval has passed (only into the game's own
    // file), else steps at most two tables.
    void Tick();
    bool StepTable(ServerTable& table);
    // The own participant's table takes its next steps at once, until it
    // waits for a live seat: the other seats answer a player's move as at a
    // table of its own. The timer steps it all the same.
    void StepOwnTable();

    // ---- The user's table view: client operations ----
    // While this program runs the session (OrganizerRunning) each acts for
    // the own participant at its table; otherwise it goes to the link. A
    // value out of range is refused and changes nothing.
    // SubmitEndHand's flag: kEndHandGivesUp, kEndHandFailedToFollow or kEndHandLosesAll.
    void SubmitEndHand(int flag);
    void LeaveTable();
    void SubmitBid(int seat, int code);
    void SubmitHold(int seat);
    void SubmitPass(int seat, bool listener);
    // A live declarer's game (card1 0: a hand game); false when refused.
    bool SubmitDeclaration(int game, int card1, int card2);
    // False when the organizer refused the card.
    bool SubmitCard(int card);
    // An announcement of the user's seat during card play (0 Contra ... 5
    // Schwarz, 6 the sow, 7 the super sow); false when the table refused it.
    bool SubmitAnnouncement(int kind);
    // The reservation round's later rounds as the user's view played them.
    bool SubmitReservationRounds(const DokoSession& settled, bool played);
    void SubmitConfirm();
    void SubmitReady();
    void SubmitRequest(int request, int data);
    // The reservation round: 0 or 1 the answer of the view's two buttons
    // (2 and 3 the later rounds' yes and no), 64 the round is over for it.
    void SubmitTableAction(int code);
    // Copies of the organizer's records as their byte images; empty when
    // there is nothing to fetch (no session here and no link connection).
    Bytes FetchParticipants();
    Bytes FetchTableResult();
    Bytes FetchStandings();
    Bytes FetchPairingOverview(int rowsWanted);
    Bytes FetchTableRows(int day);
    Bytes FetchSessionSummary();

    // ---- Telling live participants ----
    // The own participant is told through its table view, a remote one
    // through the link at its address, anybody else not at all. Seats are
    // the table's; receiver is the told participant's own seat there, and the
    // view hears every seat relative to its own.
    void SetLink(std::unique_ptr<RemoteLink> link);
    void NotifyDeal(int participant, const DealNotice& deal);
    void NotifyLeave(int participant, int seat, int receiver);
    void NotifyGameFixed(int participant, GameNotice game, int receiver);
    void NotifyGameResult(int participant, const ResultNotice& result);
    void NotifyRefresh(int participant);
    void NotifyLeadingSeat(int participant, int seat, int receiver);
    void NotifySeatState(int participant, int seat, int receiver, bool failedToFollow);
    void NotifyCardPlayed(int participant, int seat, int card, int receiver);
    void NotifyContinue(int participant);
    // A live seat announced (the computer seats' answers stand in the table's game).
    void NotifyAnnouncementMade(int participant, int seat, int kind, int receiver);
    // Three seats: a word of the bidding by a seat as the receiver sees it
    // (14 holds, 16 and 17 passes, 18 and up a bid), and the declarer's game
    // (card1 -1: the declarer is choosing, or with game 0 has given up).
    void NotifyBid(int participant, int seat, int code);
    void NotifyDeclaration(int participant, int game, int card1, int card2, int declarer);
    // A seat's answer of the reservation round (seat -1 with code 65: the round is complete).
    void NotifyAnnouncement(int participant, int seat, int code, int state, int receiver);
    void SendMessage(int participant, int type, int data);
    void SendNoPairingNotice(int participant);

    // ---- A live seat's actions ----
    // A reservation answer (0 none, 1 a reservation, 2 yes, 3 no) or 64,
    // the confirmation of the round's end.
    void ApplyTableAction(int participant, int code);
    // False when the card is refused (not the seat's turn, or not playable).
    bool ApplyCard(int participant, int card);
    // A live seat's announcement at its table; the computer seats answer
    // there. False when it may not be made now.
    bool ApplyAnnouncement(int participant, int kind);
    // The live seat at a table of computer seats has played the later rounds
    // of the reservation round (the game box, the solo rounds, the card
    // exchange) at its own view on a copy of the table's game, as at a table
    // of its own: the table takes the game they fixed (played false: scored
    // without tricks). False when the table does not wait for it or the copy
    // is not of its deal.
    bool ApplyReservationRounds(int participant, const DokoSession& settled, bool played);
    // A live seat's bid at a three-seat table: seat 1 or 2 places after the
    // bidder names the other bidder; codes 14 and up. Anything else is refused.
    bool RelayBid(int participant, int seat, int code);
    // A live declarer's game at a three-seat table (card1 0: a hand game,
    // played with the skat as dealt); false when it is not this seat's to
    // declare or not a game of its cards.
    bool ApplyDeclaration(int participant, int game, int card1, int card2);
    // Requests 5 and 1 of a three-seat table: the seat's Contra or Re, and
    // its claim of the rest (flag 1: play goes on with open cards, 0: the
    // rest goes to the declarer and the game ends).
    void ApplySeatAction(int participant, int table);
    void ApplyHandEnd(int participant, int table, int flag);
    // A deal all pass is played on (as Ramsch) rather than booked as passed.
    bool PlaysOnWhenAllPassed() const;
    // The seat gives up (flag 0), has lost by not following suit (flag 1),
    // or has lost the game outright (flag 2): the tricks to come go to the
    // others and it keeps none of its card points, as its own table books a
    // word said at the wrong time.
    void EndHandAtTable(int participant, int flag);
    void ApplyConfirm(int participant);
    void ApplyReady(int participant);
    void RemoveFromTable(int participant);
    // Requests of a table window: 3 a new pairing, 4 the next game day, 6 a
    // word to every live participant (the table's seats once it sits at one).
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
    // The game of the own participant's table, whose seat 0 it holds when its
    // view shows the table's own game; null when it sits at no table.
    const DokoSession* OwnTableGame() const;
    // The places of a finished league (by its standings) or cup (by its final
    // table): the names of places 1 to 3 and the own participant's place
    // (0 to 2), found by its number; -1 when it has none among them.
    struct Winners {
        std::array<std::string, 3> names;
        int ownPlace = -1;
    };
    Winners FindWinners(bool cup) const;
    // The final table of a championship has played.
    bool CupDecided() const;
    // Every game day of a league has been played.
    bool LeagueOver() const;
    // The participant has an unplayed pairing in the current round (or plan).
    bool HasChampionshipSeat(int participant) const;

    // ---- Computer-only pairings ----
    // Simulates every unplayed computer-only pairing of the day (a
    // championship: of any day) and books it with the standings. A pairing
    // that a table had begun keeps its games and is played on to its end.
    void TallyMissingGames(int day);
    // Plays games at a simulated table of four computer seats with the
    // styles given, going on with a pairing's score list (empty: a new one):
    // each game scored is added to it. False when no session could be made.
    virtual bool SimulateFourSeatGames(const int styles[4], int games, std::vector<uint8_t>& list);
    // The session the simulated tables play with (made on first use when none is given).
    void SetSimulationSession(std::unique_ptr<DokoSession> session);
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
    void StartThreeSeatHand(ServerTable& table, bool firstHand);
    void TellThreeSeatDeal(ServerTable& table, bool firstHand);
    // Tells every live seat of a three-seat table but except: tell (participant, its seat).
    void TellThreeSeats(const ServerTable& table, int except,
                        const std::function<void(int participant, int seat)>& tell) const;
    // before: the score list's head before the game was scored.
    void TellSkatResult(ServerTable& table, const SkatScoreHead& before);
    bool ApplyThreeSeatCard(ServerTable& table, int seat, int card);
    // The seat gives the hand up (flag 0) or has lost it by not following (flag 1).
    void EndThreeSeatHand(ServerTable& table, int seat, int flag);
    // The seat of the participant at this table; -1 when it does not sit there.
    int SeatAtTable(const ServerTable& table, int participant) const;
    bool StepThreeSeatTable(ServerTable& table);
    int StepBidding(ServerTable& table);
    void StepDeclaration(ServerTable& table);
    void StepThreeSeatCardPlay(ServerTable& table);
    void StepThreeSeatGameEnd(ServerTable& table);
    // A deal all seats passed is one of the pairing's games: booked as passed,
    // it needs no seat's word before the next deal.
    void BookPassedDeal(ServerTable& table);
    bool IsTableConfirmed(ServerTable& table);
    void StartHandAtServerTable(ServerTable& table, bool firstHand);
    // The own table goes on with the game the client shows; false (nothing
    // changed) when that is not a game of the table's pairing.
    bool ResumeShownGame(TableClient& client);
    // The played pairing of the own participant whose games the view shows; -1 for none.
    int BookedPairingShown(const ShownGame& shown) const;
    // The view shows the result board of a pairing booked before the save:
    // the own participant sits at it again instead of the later pairing the
    // file opened, and New Deal ends it. False when it shows no such board.
    bool ResumeBookedPairing(const ShownGame& shown);
    bool ResumeFourSeatGame(ServerTable& table, const ShownGame& shown);
    bool ResumeThreeSeatGame(ServerTable& table, int seat, const ShownGame& shown);
    // The view shows the bidding of the deal that the save booked as passed:
    // the next deal follows, or the pairing's end.
    bool GoOnAfterPassedDeal(ServerTable& table, int seat, const ShownGame& shown, int played);
    // The declaration or the card play the view shows, played up to where
    // it stands (SkatSession::TakeUpGame); played: the pairing's games scored.
    bool TakeUpThreeSeatGame(ServerTable& table, int seat, const ShownGame& shown, int played);
    // What a live seat is told of its table when it goes on with its game.
    DealNotice ResumeNotice(const ServerTable& table, int seat, int dealer, int gamesPlayed) const;
    void StartFourSeatHand(ServerTable& table, bool firstHand);
    bool StepFourSeatTable(ServerTable& table);
    int CollectFourSeatAnnouncements(ServerTable& table);
    void FixGame(ServerTable& table);
    // Tells the live seats the game the round has fixed; the table goes to
    // card play, or (played false) to the game end.
    void AnnounceFixedGame(ServerTable& table, bool played);
    void StepCardPlay(ServerTable& table);
    // True while a live seat has not yet collected the table's last trick.
    bool AwaitTrickCollected(ServerTable& table);
    // The table's score list in the pairing's seat order.
    std::vector<uint8_t> PairingResult(const ServerTable& table) const;
    // In a league, changes the game days that no live seat still plays; a
    // championship goes to its next round, and on to its final when the
    // participant has no seat left in it.
    void ChangeFinishedDays(int participant);
    void RunOnChampionship(int participant);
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
    // Tells every live seat but except, at its table or through the link: tell (participant, its seat).
    template <class Tell>
    void ForEachLiveSeat(const ServerTable& table, Tell&& tell, int except = -1) const;
    ServerTable* TableOf(int participant, int& seat);
    ServerTable* TableById(int id);
    void CloseTableNow(int index);
    void CloseDeferredTables();
    // The remote record of a participant that is reached through the link; null otherwise.
    const RemoteParticipant* RemoteOf(int participant) const;
    bool NextGameDayLeague(int participant, int table);
    void NextGameDayChampionship(int participant, int table);

    OrganizerHost* host_ = nullptr;
    bool ownSeatFirst_ = false;
    TableClient* client_ = nullptr;
    std::vector<std::unique_ptr<ServerTable>> tables_;
    int nextTableId_ = 1;
    size_t tableCursor_ = 0;
    int stepDepth_ = 0;
    // A save books the own table's ended game even inside a wait, which
    // otherwise holds the table back: the file must hold the game's result.
    bool bookingForSave_ = false;
    bool tallyRunning_ = false;
    bool quietRounds_ = false;
    int32_t sessionValue_ = 0;
    PreferencesImage savedSettings_{};
    bool hasSavedSettings_ = false;  // rounds played on without the participant tell it nothing
    int64_t lastAutosave_ = 0;
    std::unique_ptr<DokoSession> simulation_;
    std::unique_ptr<SkatSession> skatSimulation_;  // kept for a tally's length
};

// The rows of a deal as a receiver at the table sees them: row k of out is
// the row of the seat k places after the receiver. The rows are the deal
// buffer's, of equal length (12 places at four seats, for 12 or 8 cards).
void TurnDealRows(std::span<const uint8_t> rows, int seats, int receiver, std::span<uint8_t> out);

// The result record of a tallied four-seat pairing: the head of its score
// list with the totals alone (no entries, the won and lost counters 0).
std::vector<uint8_t> TalliedRecord(const std::vector<uint8_t>& list);

// Turns a score list image so that seat comes first: in the head and in
// every entry, seat s takes the values of seat s + seat.
void TurnScoreList(std::vector<uint8_t>& list, int seat);

// Creates gGameServer for the main game object, bound to both rules records.
TournamentServer* CreateGameServer(GameSession* mainGame, Preferences* preferences,
                                   DokoSettings* doko, SchafSettings* schaf);
// The program's organizer as the TournamentServer it is.
TournamentServer* Tournament();
