#pragma once
// The organizer of single tables, leagues and championships, as far as it
// needs no game session: its persistent state and lists, the pairing plans
// and championship draws, the standings, the series-end tests, the display
// records of the side windows and its block of the game file. The open
// tables, which play through the game sessions, are added by the
// TournamentServer above the sessions (organizer/tournament_server.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "records/organizer_access.h"
#include "records/organizer_records.h"
#include "toolbox/root_object.h"

class ByteReader;
class DataFile;
class GameSession;
class Preferences;
class RemoteLink;
struct DokoSettings;
struct SchafSettings;

// A participant that plays in person: the local user or one reached through the link.
struct RemoteParticipant {
    int16_t number = -1;
    uint8_t local = 0;
    int32_t address = 0;
};

// Results of a log-on; each but Success has its message in list 1501.
enum class LogOnResult : int {
    Success = 0,
    NoMemory = 1,
    SessionFull = 2,
    NotRunning = 3,
    AlreadyStarted = 4,
    AlreadyLoggedOn = 6,
};

// Candidates of a championship's qualification round.
struct Candidate {
    int16_t participant;
    int32_t score;
};

class GameServer : public RootObject, public OrganizerAccess {
public:
    GameServer();
    ~GameServer() override;

    // ---- Set-up ----
    void BindRules(DokoSettings* doko, SchafSettings* schaf) {
        doko_ = doko;
        schaf_ = schaf;
    }
    // Keeps the main game object and the preferences; makes the null link.
    virtual void Init(GameSession* mainGame, Preferences* preferences);
    virtual void SetGameKind(int kind);
    int GameKind() const { return block_.gameKind; }
    int SeatsPerTable() const { return seatsPerTable_; }
    // The draws of styles and championship tables; Random by default.
    void SetRandomSource(std::function<int()> source) { random_ = std::move(source); }

    // ---- Sessions ----
    // Releases the old plan and standings and builds the plan of the
    // preferences' session kind. Values out of range are brought into range,
    // and the player is told which.
    virtual void StartSession();
    // Keeps two values for the next session; nothing reads them.
    void StoreSessionOptions(int32_t first, int16_t second);
    std::pair<int32_t, int16_t> SessionOptions() const { return {sessionOption1_, sessionOption2_}; }
    // Empties a participant list that has a live participant.
    void ClearParticipants();
    // The standings page of an organizer window: command 3 a page back, 4 a
    // page on, within the live participants. Nothing in this system shows it.
    void PageStandings(int command);
    int StandingsPage() const { return standingsPage_; }
    // Game days of a league of n participants; the pairings into pairings.
    int CountPairings(int n, int& pairings) const;
    void BuildSingleTablePairing();
    void BuildLeaguePairings();
    void BuildRandomPairings();
    // After a championship's main round: books the direct winners and draws
    // the qualification round; true when one of its tables has a live seat.
    bool AdvanceCupRound();
    void FinishQualification();

    // ---- Participants ----
    // The style of computer participant n drawn from the mask, or fixed by
    // its number when nobody plays in person.
    int ChooseStyle(bool noLiveParticipant, int n, int32_t mask) const;
    std::string ParticipantName(int n) const;
    // The name the participant list gives the participant (the default name when it is not listed).
    std::string ListedName(int participant) const;
    // Grows the participant list to the session's size with computer participants.
    void FillParticipants();
    // Logs a participant on under its name; its number into number.
    LogOnResult LogOnLocal(const std::string& name, int& number, bool local, int32_t address,
                           bool force);
    void ShowLogOnError(LogOnResult result) const;
    bool IsLiveParticipant(int number) const { return number >= 0 && number < participants_.live; }
    int FindParticipant(int number) const;
    int FindRemoteParticipant(int number) const;
    void RemoveRemoteParticipant(int number);
    void SetComputerSeatBits(Pairing& pairing) const;

    // ---- Results and standings ----
    // Table points of each seat (places 0 up) from its score: three seats by
    // RankThreeScores, four seats the four-seat ranking.
    void RankTableScores(std::span<const int32_t> scores, std::span<uint8_t> points) const;
    void AddResultToStandings(int participant, int byTotals, int byList, int32_t total,
                              int32_t list);
    void SortStandings();
    // Books a finished pairing with its result record (a score list).
    void BookPairingResult(int pairing, std::vector<uint8_t> result);
    bool RankByListPoints() const;

    // ---- Series end ----
    bool IsPairingLimitReached(const void* scoreList) const;
    // Game number 0 asks the pairing limit; 1 (Doppelkopf) and 2
    // (Schafkopf) the end rule of that game's rules record, and only at a
    // single table.
    bool IsSeriesEndReached(const void* scoreList, int gameNumber) const override;

    // ---- Display records (byte images of the side windows' formats) ----
    const Bytes& GetSessionSummary();
    const Bytes& GetTableRowsForDay(int day);
    const Bytes& GetPairingOverview(int rowsWanted);

    // ---- The game file ----
    // Brings the results of open tables into their pairings before a save.
    void CollectTableResults() override {}
    // The persistent block, then the lists and result records as
    // length-prefixed images. False at the first short write.
    bool WriteGameBlock(DataFile& file) override;
    // Reads and checks a block; changes nothing. Null, and why, when it is not sound.
    std::unique_ptr<OrganizerLoad> ReadGameBlock(ByteReader& in,
                                                 OrganizerLoadFault& fault) const override;
    // Takes a checked block.
    void CommitLoad(OrganizerLoad& load) override;

    // ---- State ----
    const OrganizerBlock& Block() const { return block_; }
    OrganizerBlock& Block() { return block_; }
    int SessionKind() const override { return block_.sessionKind; }
    const std::vector<Pairing>& Pairings() const { return pairings_; }
    std::vector<Pairing>& Pairings() { return pairings_; }
    const std::vector<Pairing>& MainPairings() const { return mainPairings_; }
    const ParticipantList& Participants() const { return participants_; }
    const std::vector<StandingsEntry>& Standings() const { return standings_; }
    const std::vector<int16_t>& QualifierPool() const { return pool_; }
    const std::vector<RemoteParticipant>& RemoteParticipants() const { return remotes_; }
    int OwnParticipant() const { return ownParticipant_; }
    Preferences* Prefs() const { return preferences_; }
    DokoSettings* DokoRules() const { return doko_; }

protected:
    int Draw(int n) const;  // a number from 0 to n - 1 by the random source
    int DrawFromPool(std::vector<int16_t>& pool) const;
    // In-game status of a pairing for the display records: an open table plays it.
    virtual bool IsPairingAtTable(int /*index*/) const { return false; }
    // The result totals of a record (at four seats the totals serve as list points too).
    void ResultTotals(const std::vector<uint8_t>& result, int32_t totals[4],
                      int32_t lists[4]) const;
    void ClearSessionLists();
    // A league's or a championship's pairings played are booked as the
    // organizer books them: each with its result record and the table
    // points that record gives its seats.
    bool PlayedPairingsAreBooked(const OrganizerLoad& load) const;
    // Frees the qualifier pool and the main-round pairings with their results.
    void ReleaseCupLists();
    void BuildPlan();  // the plan of the session kind; may throw std::bad_alloc

    OrganizerBlock block_;
    int seatsPerTable_ = 3;
    GameSession* mainGame_ = nullptr;
    Preferences* preferences_ = nullptr;
    DokoSettings* doko_ = nullptr;
    SchafSettings* schaf_ = nullptr;
    std::unique_ptr<RemoteLink> link_;
    std::function<int()> random_;

    std::vector<Pairing> pairings_;
    bool hasPairings_ = false;
    std::vector<Pairing> mainPairings_;
    bool hasMainPairings_ = false;
    ParticipantList participants_;
    bool hasParticipants_ = false;  // made by Init; an organizer that never ran writes none
    std::vector<StandingsEntry> standings_;
    bool hasStandings_ = false;
    std::vector<int16_t> pool_;
    bool hasPool_ = false;
    std::vector<RemoteParticipant> remotes_;
    int ownParticipant_ = -1;
    int standingsPage_ = 0;
    int32_t sessionOption1_ = 0;
    int16_t sessionOption2_ = 0;

    bool resultsChanged_ = true;
    Bytes summaryCache_, tableRowCache_, pairingRowCache_;
    bool hasSummary_ = false, hasTableRows_ = false;
    int pairingRowCapacity_ = -1;
};

// The program's organizer (a TournamentServer), made at start-up and kept
// for the whole run; the games find it through CurrentOrganizer.
extern GameServer* gGameServer;

// Sorts count values into descending order by exchanges (for each place,
// every later larger value is swapped in) and permutes the indices alike;
// equal values are never exchanged.
void SortScoresDescending(int32_t* values, int16_t* indices, int count);

// Three-seat table points 2, 1, 0; equal scores give the better place to the higher seat.
void RankThreeScores(int32_t a, int32_t b, int32_t c, uint8_t points[3]);
// Four-seat table points 3 to 0; equal scores give the better place to the lower seat.
void RankFourScores(const int32_t scores[4], uint8_t points[4]);

// Pairings of a league of n at k seats: C(n, k), and its game days.
int CountThreeSeatGameDays(int n, int& pairings);
int CountFourSeatGameDays(int n, int& pairings);
