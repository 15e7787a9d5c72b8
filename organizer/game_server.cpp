/*
 * Runs a tournament of card tables: it draws up who meets whom in a single table, a league or a
 * knock-out cup, seats people and computer participants, and turns booked result records into
 * table points and standings. StartSession empties the old lists and builds the plan;
 * FillParticipants then brings the participant list to the size the plan set. Booked results feed
 * the standings of a league, or decide through AdvanceCupRound and FinishQualification who is
 * drawn for the next cup round. Lists carry a presence flag next to their contents, since the game
 * file tells an absent list from an empty one. Loading has two steps, a read that leaves the
 * session alone and a commit that replaces it.
 */
#include "organizer/game_server.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "doko/score_list.h"
#include "organizer/league_plan.h"
#include "organizer/null_link.h"
#include "organizer/organizer_texts.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"
#include "toolbox/random.h"
#include "toolbox/string_lists.h"
#include "toolbox/types.h"

// The finder that the constructor installs reads this pointer on each lookup, so assigning it is
// enough to switch the organizer the games reach, and null means there is none.
GameServer* gGameServer = nullptr;

namespace {

// Settings of the preferences, named by their image offsets (the object's are 4 more).
int32_t RankingKey(const PreferencesImage& d) {
    return d.skatPerformanceRating;
}  // 1596
int16_t GamesPerPairing(const PreferencesImage& d) {
    return d.option1590;
}  // 1590
int32_t SingleTableStyle(const PreferencesImage& d, int n) {  // 1568 + 4n
    // Only participants 0 to 2 have a style setting of their own; a fourth seat gets style 0.
    switch (n) {
    case 0: return d.option1568;
    case 1: return d.skatLevelOpponent1;
    case 2: return d.skatLevelOpponent2;
    default: return 0;
    }
}

// A pairing count is a 16-bit value: a league at four seats has at most 31
// participants (C(31, 4) = 31465), at three seats the 50 of every session.
int MaxLeagueParticipants(int seats) {
    // One participant more would not fit: C(32, 4) = 35960 is above 32767, while C(50, 3) = 19600
    // stays below it.
    return seats == 4 ? 31 : kMaxParticipants;
}
inline constexpr int kMaxGamesPerPairing = 1000;
inline constexpr int kMaxChampionshipDays = 1000;

// Brings value into [low, high]; names the field in report when it changed.
template <class T>
T ClampNoted(T value, int low, int high, const char* field, std::vector<std::string>& report) {
    // A value in range leaves report alone, so an empty report means that nothing was corrected.
    // With the range 1 to 1000, a 0 comes back as 1 and a 2000 as 1000, both named.
    if (value >= low && value <= high)
        return value;
    report.emplace_back(field);
    return T(std::clamp<int64_t>(value, low, high));
}

// C(n, k) as the plan counts it.
int Binomial(int n, int k) {
    // The callers divide by the tables of a day only when n seats at least one; this 0 is the
    // pairing count they hand out otherwise.
    if (n < k)
        return 0;
    int64_t c = 1;
    // Multiplying before dividing keeps each step exact, since c is itself a binomial after each
    // round: C(5, 3) runs through 3, 6 and 10. The 64-bit product leaves room for the step before
    // the division.
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return int(c);
}

// Fixed styles of computer participants when nobody plays in person.
constexpr int kFourSeatFixedStyles[24] = {1,  2,  3,  4,  6,  7,  8,  9,  11, 12, 13, 14,
                                          16, 17, 18, 19, 21, 22, 23, 24, 26, 27, 28, 29};
constexpr int kSchafFixedStyles[16] = {1, 2, 3, 4, 6, 7, 8, 9, 16, 17, 18, 19, 26, 27, 28, 29};
// Both rows hold the same 25 codes in a different order; ChooseStyle takes the first when the
// lowest bit of the style mask is set.
constexpr int kSkatFixedStyles[2][25] = {
    {9, 10, 11, 12, 14, 15, 16, 17, 19, 20, 21, 22, 1, 2, 3, 4, 24, 25, 26, 27, 29, 30, 32, 31, 6},
    {14, 15, 16, 17, 19, 20, 21, 22, 9, 10, 11, 12, 24, 25, 26, 27, 29, 30, 32, 31, 1, 2, 3, 4, 6},
};

// One chance in a style draw. The row takes part when the mask holds its bit, and a style listed
// in several rows is drawn that much more often, so adding or removing a row shifts the odds.
struct StyleRow {
    int32_t bit;
    uint8_t code;
};

// The four-seat draw, one row per value of Random mod 31, by the bits of the
// league's style mask. Rows whose mask bit stands for a code that names no
// style (20 and 30, a fifth level; 31 and 32, a seventh family) play the
// nearest style of the same family: 19, 29, 26 and 27.
constexpr StyleRow kFourSeatStyleRows[31] = {
    {0x1, 1},       {0x1, 1},       {0x2, 2},        {0x2, 2},        {0x4, 3},
    {0x4, 3},       {0x8, 4},       {0x2, 2},        {0x2, 2},        {0x2, 2},
    {0x2, 2},       {0x2, 2},       {0x1, 1},        {0x20000, 22},   {0x10000, 21},
    {0x10000, 21},  {0x8000, 19},   {0x8000, 19},    {0x8000, 19},    {0x4000, 19},
    {0x4000, 19},   {0x4000, 19},   {0x2000000, 27}, {0x1000000, 26}, {0x1000000, 26},
    {0x800000, 29}, {0x800000, 29}, {0x800000, 29},  {0x400000, 29},  {0x400000, 29},
    {0x400000, 29},
};

// The three-seat draw (Skat style codes), one row per value of Random mod 45.
constexpr StyleRow kSkatStyleRows[45] = {
    {0x20, 25},     {0x10, 25},     {0x10, 25},    {0x8, 27},       {0x4, 26},       {0x2, 25},
    {0x2, 25},      {0x1, 24},      {0x1, 24},     {0x200, 12},     {0x100, 11},     {0x80, 10},
    {0x80, 10},     {0x40, 9},      {0x40, 9},     {0x2000, 17},    {0x1000, 16},    {0x800, 15},
    {0x800, 15},    {0x400, 14},    {0x400, 14},   {0x20000, 22},   {0x10000, 21},   {0x10000, 21},
    {0x8000, 20},   {0x8000, 20},   {0x8000, 20},  {0x4000, 19},    {0x4000, 19},    {0x200000, 27},
    {0x100000, 26}, {0x100000, 26}, {0x80000, 25}, {0x80000, 25},   {0x80000, 25},   {0x80000, 25},
    {0x40000, 24},  {0x40000, 24},  {0x40000, 24}, {0x2000000, 32}, {0x1000000, 31}, {0x800000, 30},
    {0x800000, 30}, {0x400000, 29}, {0x8000, 20},
};

// Writes no terminator: the field must already be zeroed, and the cut to one byte less than the
// field leaves the last zero standing.
void AppendName(uint8_t* field, const std::string& name) {
    const size_t length = std::min(name.size(), size_t(kNameFieldSize - 1));
    std::memcpy(field, name.data(), length);
}

}  // namespace

// ---- Rankings ----

void SortScoresDescending(int32_t* values, int16_t* indices, int count) {
    // Each index travels with its value. Equal values may change their order, though they are not
    // swapped with each other: 5 (a), 5 (b), 7 (c) ends as c, b, a, because c trades places with
    // a.
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (values[j] > values[i]) {
                std::swap(values[i], values[j]);
                std::swap(indices[i], indices[j]);
            }
        }
    }
}

// Gives 2 points to the best score, 1 to the next and 0 to the last. The comparisons are strict,
// so of equal scores the later seat ranks higher: 5, 5, 3 gives 1, 2, 0 and three equal scores
// give 0, 1, 2.
void RankThreeScores(int32_t a, int32_t b, int32_t c, uint8_t points[3]) {
    auto set = [points](int p0, int p1, int p2) {
        points[0] = uint8_t(p0);
        points[1] = uint8_t(p1);
        points[2] = uint8_t(p2);
    };
    if (a > b) {
        if (a > c)
            b > c ? set(2, 1, 0) : set(2, 0, 1);
        else
            set(1, 0, 2);
    } else if (b > c) {
        a > c ? set(1, 2, 0) : set(0, 2, 1);
    } else {
        set(0, 1, 2);
    }
}

// Hands out places 3 down to 0, each to the best seat still without one. Of equal scores the
// earlier seat ranks higher, the reverse of RankThreeScores: 5, 9, 5, 1 gives 2, 3, 1, 0.
void RankFourScores(const int32_t scores[4], uint8_t points[4]) {
    bool out[4] = {false, false, false, false};
    for (int place = 3; place >= 0; --place) {
        int best = -1;
        for (int seat = 0; seat < 4; ++seat)
            if (!out[seat] && (best < 0 || scores[seat] > scores[best]))
                best = seat;
        out[best] = true;
        points[best] = uint8_t(place);
    }
}

// The division drops its remainder: seven participants have 35 pairings at two tables a day, which
// counts as 17 days. Fewer than three fill no table, and the test keeps the divisor from being 0.
int CountThreeSeatGameDays(int n, int& pairings) {
    pairings = Binomial(n, 3);
    return n < 3 ? 0 : pairings / (n / 3);
}

// Five participants have 5 pairings and one table a day, hence 5 days. BuildLeaguePairings uses
// only the pairing count and takes its days from the plan.
int CountFourSeatGameDays(int n, int& pairings) {
    pairings = Binomial(n, 4);
    return n < 4 ? 0 : pairings / (n / 4);
}

// ---- Set-up ----

GameServer::GameServer() : random_([] { return int(Random()); }) {
    SetGameKind(kOrganizerDoppelkopf);
    // The games below reach the organizer only through its interface.
    SetOrganizerFinder([]() -> OrganizerAccess* { return gGameServer; });
}

GameServer::~GameServer() = default;

void GameServer::Init(GameSession* mainGame, Preferences* preferences) {
    // Init returns the object to an empty Skat organizer at three seats, whatever kind was set
    // before. A caller that wants another game has to call SetGameKind after it.
    InitObject();
    link_ = std::make_unique<NullLink>();
    block_ = OrganizerBlock{};
    block_.gameKind = kOrganizerSkat;
    seatsPerTable_ = 3;
    mainGame_ = mainGame;
    preferences_ = preferences;
    ClearSessionLists();
    hasPool_ = false;
    pool_.clear();
    hasMainPairings_ = false;
    mainPairings_.clear();
    remotes_.clear();
    participants_ = ParticipantList{};
    // An empty participant list still counts as present and is handed to the file writer, unlike
    // the pairings and standings cleared above.
    hasParticipants_ = true;
    ownParticipant_ = -1;
    resultsChanged_ = true;
    if (preferences != nullptr) {
        const PreferencesImage& d = preferences->data;
        // Free play is kept as a single table here, while StartSession copies the preference as it
        // stands.
        block_.sessionKind = d.sessionKind == kSessionFreePlay ? kKindSingleTable : d.sessionKind;
        block_.gamesPerPairing = GamesPerPairing(d);
    }
}

// Kind and seat count must change together: ranking, drawing and the reading of result records go
// by seatsPerTable_. Pairings already drawn are not touched.
void GameServer::SetGameKind(int kind) {
    block_.gameKind = kind;
    seatsPerTable_ = kind == kOrganizerSkat ? 3 : 4;
}

void GameServer::ReleaseCupLists() {
    // Contents and flag are reset together. Elsewhere they differ on purpose: after a cup draw the
    // pool is empty but still present.
    pool_.clear();
    hasPool_ = false;
    mainPairings_.clear();
    hasMainPairings_ = false;
}

void GameServer::ClearParticipants() {
    // A list without live participants is kept, so its computer participants stay the same for the
    // next session of that size.
    if (participants_.live > 0)
        participants_ = ParticipantList{};
}

void GameServer::PageStandings(int command) {
    // The page stays between 0 and one less than the number of live participants; with nobody live
    // it cannot move forward.
    if (command == 3 && standingsPage_ > 0)
        --standingsPage_;
    else if (command == 4 && standingsPage_ < participants_.live - 1)
        ++standingsPage_;
}

void GameServer::StoreSessionOptions(int32_t first, int16_t second) {
    sessionOption1_ = first;
    sessionOption2_ = second;
}

void GameServer::ClearSessionLists() {
    pairings_.clear();
    hasPairings_ = false;
    standings_.clear();
    hasStandings_ = false;
}

int GameServer::Draw(int n) const {
    // An empty range answers 0 without using up a random number, so callers that index with the
    // result have to check for emptiness themselves.
    if (n <= 0)
        return 0;
    const int r = random_();
    // The remainder of a negative number would be negative and useless as an index, so the sign
    // goes first: -7 with n = 5 gives 2.
    return (r < 0 ? -r : r) % n;
}

// ---- Sessions ----

void GameServer::StartSession() {
    // Participants and logged-on users are left alone here; only the plan and its results go.
    // FillParticipants adapts the participant list afterwards.
    ClearSessionLists();
    // A championship left in its qualification round leaves its pool and main
    // round behind: they belong to no session that starts now.
    ReleaseCupLists();
    block_.gameDay = 1;
    block_.pairingCount = 0;
    block_.qualificationRound = 0;
    // Without preferences there is nothing to plan from: the session stays without pairings and
    // keeps the kind it had.
    if (preferences_ == nullptr)
        return;
    const PreferencesImage& d = preferences_->data;
    std::vector<std::string> corrected;
    block_.sessionKind = d.sessionKind;
    const int seats = seatsPerTable_;
    // The narrower league limit exists because a league stores each possible pairing, while a cup
    // stores only the tables of a round.
    const int maxParticipants =
        d.sessionKind == kKindLeague ? MaxLeagueParticipants(seats) : kMaxParticipants;
    block_.participantsConfigured = ClampNoted<int32_t>(d.leagueParticipants, seats,
                                                        maxParticipants, "participants", corrected);
    block_.gamesPerPairing = ClampNoted<int16_t>(GamesPerPairing(d), 1, kMaxGamesPerPairing,
                                                 "games per pairing", corrected);
    // The game days of a championship; a league counts its own from the plan.
    std::vector<std::string> days;
    // The inner clamp comes before the narrowing to 16 bits: 65541 would otherwise wrap to 5 and
    // pass as valid. It becomes 32767, then 1000, and is noted. Its lower end of -1 stays below 1,
    // so a negative setting is noted too.
    block_.gameDays =
        ClampNoted<int16_t>(int16_t(std::clamp<int32_t>(d.championshipRounds, -1, 32767)), 1,
                            kMaxChampionshipDays, "game days", days);
    // A corrected day count is worth telling only in a championship, since the other plans set
    // gameDays themselves.
    if (d.sessionKind == kKindChampionship)
        corrected.insert(corrected.end(), days.begin(), days.end());
    try {
        BuildPlan();
    } catch (const std::bad_alloc&) {
        // No session rather than half a plan; the player is told.
        ClearSessionLists();
        // The counts are brought in line with the emptied lists, so that nothing walks pairings
        // that were never finished.
        block_.participantCount = 1;
        block_.pairingCount = block_.tablesPerDay = 0;
        ShowStopAlert(kTableMessageList, kIndexNoMemory, "");
        return;
    }
    resultsChanged_ = true;
    // A single table does not use the corrected participant count, so its player is not bothered
    // with the note.
    if (!corrected.empty() &&
        (block_.sessionKind == kKindLeague || block_.sessionKind == kKindChampionship)) {
        std::string fields;
        for (const std::string& field : corrected) fields += (fields.empty() ? "" : ", ") + field;
        ShowNoteAlert(kTableMessageList, kIndexSettingsCorrected, fields.c_str());
    }
}

void GameServer::BuildPlan() {
    // Sets participantCount besides the pairings; FillParticipants sizes its list by it and
    // LogOnLocal uses it as the limit of logged-on users. A kind not listed gets one participant
    // and no pairings.
    switch (block_.sessionKind) {
    case kKindSingleTable:
        BuildSingleTablePairing();
        // Every seat of the table has its participant.
        block_.participantCount = seatsPerTable_;
        block_.gameDays = 1;
        break;
    case kKindLeague:
        block_.participantCount = block_.participantsConfigured;
        BuildLeaguePairings();
        break;
    case kKindChampionship:
        block_.participantCount = block_.participantsConfigured;
        // The pool has to be empty before the first draw, because BuildRandomPairings takes a
        // filled one for the qualifiers and would leave out the rest of the field.
        hasPool_ = false;
        pool_.clear();
        hasMainPairings_ = false;
        mainPairings_.clear();
        BuildRandomPairings();
        break;
    default: block_.participantCount = 1; break;
    }
}

int GameServer::CountPairings(int n, int& pairings) const {
    return seatsPerTable_ == 4 ? CountFourSeatGameDays(n, pairings)
                               : CountThreeSeatGameDays(n, pairings);
}

void GameServer::BuildSingleTablePairing() {
    Pairing pairing;
    pairing.day = 1;
    // The -1 marks the seat a three-seat table does not have; name lookups and seat bits test for
    // it.
    pairing.seats = {0, 1, 2, int16_t(seatsPerTable_ == 4 ? 3 : -1)};
    pairings_.assign(1, pairing);
    hasPairings_ = true;
    block_.pairingCount = 1;
    block_.tablesPerDay = 1;
}

void GameServer::BuildLeaguePairings() {
    const int n = block_.participantsConfigured;
    const int k = seatsPerTable_;
    // The standings begin with one empty entry per participant. AddResultToStandings only updates
    // entries it finds, so somebody missing here would never be counted.
    standings_.clear();
    for (int p = 0; p < n; ++p) {
        StandingsEntry entry;
        entry.participant = uint8_t(p);
        standings_.push_back(entry);
    }
    hasStandings_ = true;
    int count = 0;
    // Only the pairing count is wanted; the returned day count is a plain division and may differ
    // from the real plan.
    CountPairings(n, count);
    const int tablesPerDay = n / k;
    block_.tablesPerDay = int16_t(tablesPerDay);

    // Every k-subset once, in lexicographic order of the participants.
    pairings_.clear();
    pairings_.reserve(size_t(count));
    std::vector<int16_t> pick(static_cast<size_t>(k));
    std::iota(pick.begin(), pick.end(), int16_t(0));
    // The count does not run down: it only keeps the loop from starting when no table can be
    // filled. The loop ends at the break, once no pick can rise further.
    while (count > 0) {
        Pairing pairing;
        std::copy(pick.begin(), pick.end(), pairing.seats.begin());
        pairings_.push_back(pairing);
        // Looks from the right for a pick below its highest value, which is n - k + i at position
        // i. With n = 5 and k = 3, {0, 3, 4} has its last two at their limits, so the 0 rises to 1
        // and the others follow as 2 and 3.
        int i = k - 1;
        while (i >= 0 && pick[size_t(i)] == n - k + i) --i;
        if (i < 0)
            break;
        ++pick[size_t(i)];
        for (int j = i + 1; j < k; ++j) pick[size_t(j)] = int16_t(pick[size_t(j - 1)] + 1);
    }
    hasPairings_ = true;
    block_.pairingCount = int16_t(pairings_.size());

    // Each group's day from the plan, whose days seat nobody twice.
    std::unordered_map<uint64_t, size_t> placeOf;
    // A group is keyed by one bit per participant, so seats {0, 1, 3} become 11. The 64 bits are
    // enough for the participants a session may have, and the key does not depend on seat order.
    for (size_t i = 0; i < pairings_.size(); ++i) {
        uint64_t group = 0;
        for (int s = 0; s < k; ++s) group |= uint64_t(1) << pairings_[i].seats[size_t(s)];
        placeOf.emplace(group, i);
    }
    const std::vector<std::vector<uint64_t>> plan = PlanLeagueDays(n, k);
    // Days count from 1. The lookup throws if the plan names a group that is not among the
    // pairings, so both must be built from the same n and k.
    for (size_t day = 0; day < plan.size(); ++day)
        for (uint64_t group : plan[day]) pairings_[placeOf.at(group)].day = int16_t(day + 1);
    block_.gameDays = int16_t(plan.size());
    // Sorting must come after the days are set, since it makes the places in placeOf invalid.
    // Being stable, it keeps the lexicographic order within a day.
    std::stable_sort(pairings_.begin(), pairings_.end(),
                     [](const Pairing& a, const Pairing& b) { return a.day < b.day; });
}

// Taken entries turn into -1 and stay in the vector, so its size never shrinks during a draw. The
// search starts at a random place and moves on, wrapping, to the next free one: {4, -1, 7} started
// at place 1 gives 7. It returns -1 once nothing is left.
int GameServer::DrawFromPool(std::vector<int16_t>& pool) const {
    const int count = int(pool.size());
    if (count == 0)
        return -1;
    const int start = Draw(count);
    for (int k = 0; k < count; ++k) {
        int16_t& entry = pool[size_t((start + k) % count)];
        if (entry != -1)
            return std::exchange(entry, int16_t(-1));
    }
    return -1;
}

// Draws a full cup round, either the first from the whole field or a later one from the qualifiers
// in pool_. The draw works on a copy, so pool_ can be emptied for the next round at the end.
void GameServer::BuildRandomPairings() {
    block_.qualificationRound = 0;
    hasPool_ = true;
    // The draw takes the qualifiers when there are any, else the whole field.
    std::vector<int16_t> source = pool_;
    if (source.empty()) {
        source.resize(size_t(block_.participantsConfigured));
        std::iota(source.begin(), source.end(), int16_t(0));
    }
    const int k = seatsPerTable_;
    // Only full tables are formed: ten participants at four seats make two tables, and the two not
    // drawn are out, since later rounds are fed from the pairings.
    const int tables = int(source.size()) / k;
    // From here on participantsConfigured is the field of this round, while participantCount stays
    // the number of participants in the whole cup.
    block_.participantsConfigured = int32_t(source.size());
    pairings_.assign(size_t(tables), Pairing{});
    for (Pairing& pairing : pairings_) {
        for (int s = 0; s < k; ++s) pairing.seats[size_t(s)] = int16_t(DrawFromPool(source));
        SetComputerSeatBits(pairing);
    }
    hasPairings_ = true;
    block_.pairingCount = block_.tablesPerDay = int16_t(tables);
    pool_.clear();
    resultsChanged_ = true;
}

// Closes a main round. It needs the results of its pairings booked, since it reads their table
// points. It returns whether a person sits at one of the new qualification tables; false also
// covers the case that there are none.
bool GameServer::AdvanceCupRound() {
    const int k = seatsPerTable_;
    const bool byList = RankByListPoints();
    std::vector<Candidate> candidates, thirds;
    pool_.clear();
    hasPool_ = true;
    // The winner qualifies; the second (and, at four seats, the third)
    // place goes on to the candidates, the next place to the thirds.
    for (const Pairing& pairing : pairings_) {
        int32_t totals[4] = {}, lists[4] = {};
        ResultTotals(pairing.result, totals, lists);
        for (int s = 0; s < k; ++s) {
            // At four seats 3 points qualify, 2 make a candidate, 1 makes a third and 0 is out. At
            // three seats these are 2, 1 and 0, so the last of the table still counts among the
            // thirds.
            const int points =
                byList ? pairing.pointsByList[size_t(s)] : pairing.pointsByTotals[size_t(s)];
            const Candidate candidate{pairing.seats[size_t(s)], byList ? lists[s] : totals[s]};
            if (points == k - 1)
                pool_.push_back(candidate.participant);
            else if (points == k - 2)
                candidates.push_back(candidate);
            else if (points == k - 3)
                thirds.push_back(candidate);
        }
    }
    // Sixteen participants at four seats show the numbers: four tables give four winners, four
    // seconds and the best two of the thirds. Those six candidates fill one qualification table,
    // whose winner makes a pool of five for the next main round.
    const int tables = int(pairings_.size());
    for (size_t i = 0; i < thirds.size(); ++i)
        for (size_t j = i + 1; j < thirds.size(); ++j)
            if (thirds[j].score > thirds[i].score)
                std::swap(thirds[i], thirds[j]);
    candidates.insert(candidates.end(), thirds.begin(),
                      thirds.begin() + std::min<ptrdiff_t>(tables / 2, ptrdiff_t(thirds.size())));

    // The finished round moves aside instead of being dropped: the overview still shows it and the
    // game file still saves it while the qualification is played.
    mainPairings_ = std::move(pairings_);
    hasMainPairings_ = true;
    pairings_.clear();
    block_.qualificationRound = 1;

    const int qualificationTables = int(candidates.size()) / k;
    // Eight participants at four seats come here: two winners and three candidates fill no
    // qualification table, and two are too few to go on. The two best candidates join them. If
    // even all candidates would not make a table, nothing is promoted.
    if (int(pool_.size()) + qualificationTables < k &&
        int(pool_.size()) + int(candidates.size()) >= k) {
        // Too few would be left for a table of the next round: the best
        // candidates go through at once and no qualification is played.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        // The condition above guarantees enough candidates for this loop to stop inside the
        // vector. The stable sort puts a second before a third of equal score.
        for (size_t i = 0; int(pool_.size()) < k; ++i) pool_.push_back(candidates[i].participant);
        candidates.clear();
    }
    bool live = false;
    std::vector<int16_t> drawn;
    for (const Candidate& c : candidates) drawn.push_back(c.participant);
    // Candidates beyond the last full table get no seat and are out. After a direct promotion the
    // list is empty and no table is made.
    for (int t = 0; t < int(drawn.size()) / k; ++t) {
        Pairing pairing;
        for (int s = 0; s < k; ++s) pairing.seats[size_t(s)] = int16_t(DrawFromPool(drawn));
        SetComputerSeatBits(pairing);
        for (int s = 0; s < k; ++s) live |= !pairing.IsComputerSeat(s);
        pairings_.push_back(pairing);
    }
    hasPairings_ = true;
    block_.pairingCount = block_.tablesPerDay = int16_t(pairings_.size());
    resultsChanged_ = true;
    return live;
}

// Adds the winners of the qualification tables to the pool AdvanceCupRound left, then draws the
// next main round from it. The winners have to be collected first, because the draw replaces
// pairings_. With no qualification tables the pool goes on as it is.
void GameServer::FinishQualification() {
    const int k = seatsPerTable_;
    const bool byList = RankByListPoints();
    for (const Pairing& pairing : pairings_)
        for (int s = 0; s < k; ++s)
            if ((byList ? pairing.pointsByList[size_t(s)] : pairing.pointsByTotals[size_t(s)]) ==
                k - 1)
                pool_.push_back(pairing.seats[size_t(s)]);
    mainPairings_.clear();
    hasMainPairings_ = false;
    block_.qualificationRound = 0;
    BuildRandomPairings();
}

// ---- Participants ----

int GameServer::ChooseStyle(bool noLiveParticipant, int n, int32_t mask) const {
    const bool fourSeats = block_.gameKind != kOrganizerSkat;
    // At a single table the player's own settings decide, cut to the one byte a participant keeps
    // for its style.
    if (block_.sessionKind == kKindSingleTable && preferences_ != nullptr)
        return SingleTableStyle(preferences_->data, n) & 0xFF;
    auto fixed = [&] {
        if (!fourSeats)
            return kSkatFixedStyles[(mask & 1) != 0 ? 0 : 1][n % 25];
        return block_.gameKind == kOrganizerSchafkopf ? kSchafFixedStyles[n % 16]
                                                      : kFourSeatFixedStyles[n % 24];
    };
    if (noLiveParticipant)
        return fixed();
    // Only rows whose bit the mask holds can be drawn; a mask with none of
    // them gets the fixed style, as a session without live participants.
    const std::span<const StyleRow> rows = fourSeats ? std::span<const StyleRow>(kFourSeatStyleRows)
                                                     : std::span<const StyleRow>(kSkatStyleRows);
    // Codes are kept as often as their rows appear, which preserves the weights: a four-seat mask
    // of 0x2 and 0x4 leaves nine rows, seven with style 2 and two with style 3.
    std::vector<uint8_t> allowed;
    for (const StyleRow& row : rows)
        if ((row.bit & mask) != 0)
            allowed.push_back(row.code);
    if (allowed.empty())
        return fixed();
    return allowed[size_t(Draw(int(allowed.size())))];
}

std::string GameServer::ParticipantName(int n) const {
    // Live participants come first because they brought their names with them. The preferences
    // name participant 0, and at a single table also 1 and 2; the others come from the string
    // list.
    if (IsLiveParticipant(n) && size_t(n) < participants_.entries.size())
        return participants_.entries[size_t(n)].Name();
    if (preferences_ != nullptr &&
        (n == 0 || (block_.sessionKind == kKindSingleTable && (n == 1 || n == 2))))
        return preferences_->PlayerName(n);
    return IndString(kPlayerNameList, n);
}

std::string GameServer::ListedName(int participant) const {
    // Entries are searched by number, so a computer participant keeps the name it was listed with
    // instead of getting a newly derived one.
    const int at = FindParticipant(participant);
    return at >= 0 ? participants_.entries[size_t(at)].Name() : ParticipantName(participant);
}

void GameServer::FillParticipants() {
    // With nobody logged on, former live entries count as computer participants and are filled
    // anew below. This is settled before the seat bits are set.
    if (remotes_.empty())
        participants_.live = 0;
    for (Pairing& pairing : pairings_) SetComputerSeatBits(pairing);
    const int total = block_.participantCount;
    // A list that already has the right length keeps its names and styles, so repeated calls do
    // not change the opponents within a session.
    if (int(participants_.entries.size()) == total)
        return;
    const int live = participants_.live;
    const int32_t mask = preferences_ == nullptr             ? 0
                         : block_.sessionKind == kKindLeague ? preferences_->data.styleMask
                                                             : preferences_->data.styleMask2;
    // Live entries are never cut off, even if there are more of them than the session has places;
    // only the computer entries behind them are added or dropped.
    participants_.entries.resize(size_t(std::max(total, live)));
    for (int n = live; n < total; ++n) {
        Participant& p = participants_.entries[size_t(n)];
        p.number = int16_t(n);
        p.style = uint8_t(ChooseStyle(live == 0, n, mask));
        // The names below the live count are skipped, and the rest wrap round: with one live
        // participant among 50, number 48 takes name 49 and number 49 takes name 1, so no name
        // comes twice.
        const int nameIndex =
            block_.sessionKind == kKindSingleTable ? n : n % (kMaxParticipants - live) + live;
        p.SetName(ParticipantName(nameIndex));
    }
}

LogOnResult GameServer::LogOnLocal(const std::string& name, int& number, bool local,
                                   int32_t address, bool force) {
    if (int(remotes_.size()) >= block_.participantCount)
        return LogOnResult::SessionFull;
    const bool serverOn = preferences_ != nullptr && preferences_->data.serverSwitch != 0;
    // The force flag skips only the check of the server switch; the limits on the session and on
    // the name still apply.
    if (!force && !serverOn)
        return LogOnResult::NotRunning;
    int found = -1;
    // The listed name was cut to its field, so the new one is cut alike before comparing; a longer
    // name would otherwise never be recognized.
    for (int i = 0; i < participants_.live; ++i)
        if (participants_.entries[size_t(i)].Name() == name.substr(0, kNameFieldSize - 1))
            found = i;
    if (found >= 0) {
        // The local user's table window comes back under its own number.
        const int remote = FindRemoteParticipant(found);
        if (remote >= 0 && local && remotes_[size_t(remote)].local != 0) {
            number = found;
            return LogOnResult::Success;
        }
        // A known name without a connection falls through and is logged on again under its old
        // number. This is how somebody returns to a session already started, which takes no new
        // names.
        if (remote >= 0)
            return LogOnResult::AlreadyLoggedOn;
    } else {
        // The live participants stay at the front of the list: once computer
        // participants follow them, the list is closed.
        if (block_.sessionStarted != 0 || participants_.entries.size() > size_t(participants_.live))
            return LogOnResult::AlreadyStarted;
        // The list holds nobody but live participants at this point, so the new number, the place
        // in the list and the old live count are the same value.
        found = participants_.live;
        Participant p;
        p.number = int16_t(found);
        p.style = 25;
        p.SetName(name);
        participants_.entries.push_back(p);
        ++participants_.live;
    }
    number = found;
    remotes_.push_back({int16_t(found), uint8_t(local ? 1 : 0), address});
    return LogOnResult::Success;
}

void GameServer::ShowLogOnError(LogOnResult result) const {
    // The result's value is itself the index of the message, so the order of LogOnResult and that
    // of the string list have to match.
    if (result != LogOnResult::Success)
        ShowStopAlert(kTableMessageList, int(result), "");
}

int GameServer::FindParticipant(int number) const {
    for (size_t i = 0; i < participants_.entries.size(); ++i)
        if (participants_.entries[i].number == number)
            return int(i);
    return -1;
}

int GameServer::FindRemoteParticipant(int number) const {
    for (size_t i = 0; i < remotes_.size(); ++i)
        if (remotes_[i].number == number)
            return int(i);
    return -1;
}

void GameServer::RemoveRemoteParticipant(int number) {
    // Only the connection goes. The participant stays in the list, so the same name can log on
    // again under the same number.
    std::erase_if(remotes_, [number](const RemoteParticipant& r) { return r.number == number; });
}

void GameServer::SetComputerSeatBits(Pairing& pairing) const {
    // A seat that holds nobody counts as a computer seat, so no table waits for a person there.
    // Only the bits of real seats change; the played mark in the same byte is kept.
    for (int s = 0; s < seatsPerTable_; ++s) {
        const int p = pairing.seats[size_t(s)];
        if (p >= 0 && IsLiveParticipant(p))
            pairing.flags &= uint8_t(~ComputerSeatBit(s));
        else
            pairing.flags |= ComputerSeatBit(s);
    }
}

// ---- Results and standings ----

bool GameServer::RankByListPoints() const {
    // Without preferences the ranking goes by the totals.
    return preferences_ != nullptr && RankingKey(preferences_->data) != 0;
}

void GameServer::RankTableScores(std::span<const int32_t> scores, std::span<uint8_t> points) const {
    // The two rankings break ties in opposite ways, so the number of seats also decides who wins
    // between equal scores.
    if (seatsPerTable_ == 4)
        RankFourScores(scores.data(), points.data());
    else
        RankThreeScores(scores[0], scores[1], scores[2], points.data());
}

void GameServer::AddResultToStandings(int participant, int byTotals, int byList, int32_t total,
                                      int32_t list) {
    for (StandingsEntry& e : standings_) {
        if (e.participant != participant)
            continue;
        // A sum stops at the limit of its field, where a file may have put it.
        auto add16 = [](int16_t& field, int amount) {
            // The sum is formed as int and only then limited, so 32767 plus 3 stays at 32767
            // instead of wrapping to a negative number.
            field = int16_t(std::clamp(field + amount, int(INT16_MIN), int(INT16_MAX)));
        };
        add16(e.games, 1);
        add16(e.pointsByTotals, byTotals);
        add16(e.pointsByList, byList);
        AddClamped(e.totals, total);
        AddClamped(e.listPoints, list);
        return;
    }
}

void GameServer::SortStandings() {
    const bool byList = RankByListPoints();
    // Table points come first, and the sum of scores only breaks a tie. Both are taken from the
    // same side, either the totals or the list points.
    auto better = [byList](const StandingsEntry& a, const StandingsEntry& b) {
        if (byList)
            return a.pointsByList > b.pointsByList ||
                   (a.pointsByList == b.pointsByList && a.listPoints > b.listPoints);
        return a.pointsByTotals > b.pointsByTotals ||
               (a.pointsByTotals == b.pointsByTotals && a.totals > b.totals);
    };
    for (size_t i = 0; i < standings_.size(); ++i)
        for (size_t j = i + 1; j < standings_.size(); ++j)
            if (better(standings_[j], standings_[i]))
                std::swap(standings_[i], standings_[j]);
    // Ranks follow the place in the list, so two entries equal in both values still get different
    // ranks.
    for (size_t i = 0; i < standings_.size(); ++i) standings_[i].rank = uint8_t(i + 1);
}

void GameServer::ResultTotals(const std::vector<uint8_t>& result, int32_t totals[4],
                              int32_t lists[4]) const {
    std::fill_n(totals, 4, 0);
    std::fill_n(lists, 4, 0);
    // A missing or short record leaves zeros in all four places, which lets the display code call
    // this for pairings still to be played.
    if (result.size() < 36)
        return;
    const int seats = seatsPerTable_;
    // The totals follow the 4-byte count at the start of the record, so seat 2 is read at offset
    // 12. The fourth place stays 0 at three seats.
    for (int s = 0; s < seats; ++s) totals[s] = GetI32(result.data() + 4 + 4 * s);
    // Three-seat records keep their list points at 28; four seats count the totals twice.
    for (int s = 0; s < seats; ++s)
        lists[s] =
            seats == 3 && result.size() >= 40 ? GetI32(result.data() + 28 + 4 * s) : totals[s];
}

// Stores a pairing's result and derives its table points from it. Each call adds another game to a
// league's standings, so a result must be booked once only. An index outside the list is ignored,
// and the record is dropped.
void GameServer::BookPairingResult(int index, std::vector<uint8_t> result) {
    if (index < 0 || size_t(index) >= pairings_.size())
        return;
    Pairing& pairing = pairings_[size_t(index)];
    const int seats = seatsPerTable_;
    int32_t totals[4] = {}, lists[4] = {};
    pairing.result = std::move(result);
    ResultTotals(pairing.result, totals, lists);
    uint8_t byTotals[4] = {}, byList[4] = {};
    // Other kinds of session get no table points: their pairing is marked played with zeros.
    if (block_.sessionKind == kKindLeague || block_.sessionKind == kKindChampionship) {
        RankTableScores(std::span<const int32_t>(totals, size_t(seats)),
                        std::span<uint8_t>(byTotals, size_t(seats)));
        RankTableScores(std::span<const int32_t>(lists, size_t(seats)),
                        std::span<uint8_t>(byList, size_t(seats)));
    }
    if (block_.sessionKind == kKindLeague) {
        for (int s = 0; s < seats; ++s)
            AddResultToStandings(pairing.seats[size_t(s)], byTotals[s], byList[s], totals[s],
                                 lists[s]);
        SortStandings();
    }
    // The mark, the record and both rows of points belong together: PlayedPairingsAreBooked works
    // the points out again when the block is loaded and refuses it if they differ.
    pairing.flags |= kPairingPlayed;
    std::copy_n(byTotals, 4, pairing.pointsByTotals.begin());
    std::copy_n(byList, 4, pairing.pointsByList.begin());
    resultsChanged_ = true;
}

// ---- Series end ----

bool GameServer::IsPairingLimitReached(const void* scoreList) const {
    if (scoreList == nullptr || preferences_ == nullptr || block_.sessionKind != kKindSingleTable)
        return false;
    const PreferencesImage& d = preferences_->data;
    const auto* bytes = static_cast<const uint8_t*>(scoreList);
    const int seats = seatsPerTable_;
    // The ranking key chooses the list points of a three-seat list; four seats have totals only.
    const int valuesAt = seats == 3 && RankByListPoints() ? 28 : 4;
    // Seats are tested one by one, so a single seat at the limit ends the series. With a lower
    // limit of -500, totals of 120, -510 and 390 are enough.
    auto anySeat = [&](auto test) {
        for (int s = 0; s < seats; ++s)
            if (test(GetI32(bytes + valuesAt + 4 * s)))
                return true;
        return false;
    };
    switch (d.skatSeriesEndRule) {  // image 1608 (the object's 1612)
    case 2: return anySeat([&](int32_t v) { return v <= d.seriesLowerLimit; });
    case 4: return anySeat([&](int32_t v) { return v >= d.seriesPointTarget; });
    // The first four bytes of the list are its count of games, which is why the values above start
    // at 4.
    case 8: return GetI32(bytes) >= d.seriesGameLimit;
    default: return false;
    }
}

bool GameServer::IsSeriesEndReached(const void* scoreList, int gameNumber) const {
    if (gameNumber == 0)
        return IsPairingLimitReached(scoreList);
    if ((gameNumber != 1 && gameNumber != 2) || block_.sessionKind != kKindSingleTable ||
        scoreList == nullptr)
        return false;
    // Rule 0 matches neither test below, so a game whose rules were never bound does not end its
    // series.
    int32_t rule = 0, games = 0, points = 0;
    if (gameNumber == 1 && doko_ != nullptr) {
        rule = doko_->seriesEndRule;
        games = doko_->seriesGames;
        points = doko_->seriesPoints;
    } else if (gameNumber == 2 && schaf_ != nullptr) {
        rule = schaf_->seriesEndRule;
        games = schaf_->seriesGames;
        points = schaf_->seriesPoints;
    }
    const ScoreListHead& head = ScoreHead(scoreList);
    if (rule == 4)
        return std::any_of(std::begin(head.totals), std::end(head.totals),
                           [&](int32_t t) { return t >= points; });
    return rule == 8 && head.count >= games;
}

// ---- Display records ----

const Bytes& GameServer::GetSessionSummary() {
    // The cached record is judged only by the day stored at offset 16. A change within the same
    // day shows up only if hasSummary_ is cleared, as CommitLoad does.
    if (hasSummary_ && GetI16(summaryCache_.data() + 16) != block_.gameDay)
        hasSummary_ = false;
    if (hasSummary_)
        return summaryCache_;
    summaryCache_.assign(28, 0);
    uint8_t* s = summaryCache_.data();
    PutI16(s, block_.sessionKind);
    if (preferences_ != nullptr) {
        const PreferencesImage& d = preferences_->data;
        // The object's offsets 1562, 1564, 1566, 1568, 1596, 1608, 1610, 1650, 1598, 1600.
        const int32_t rules[10] = {d.option1558, d.skatPlayOnAllPassed, d.option1562, d.skatPlayRamsch,
                                   d.option1592, d.option1604, d.option1606, d.option1646,
                                   d.skatMisplayLoses, d.skatPerformanceRating};
        // Each rule is reduced to its low byte at offsets 2 to 11. Without preferences they stay
        // 0.
        for (int i = 0; i < 10; ++i) s[2 + i] = uint8_t(rules[i]);
        PutI16(s + 24, int16_t(d.option1624));  // the object's 1628
        PutI16(s + 26, d.option1628);           // the object's 1632
    }
    PutI16(s + 12, int16_t(block_.participantsConfigured));
    PutI16(s + 14, block_.gamesPerPairing);
    PutI16(s + 16, block_.gameDay);
    PutI16(s + 18, block_.gameDays);
    PutI16(s + 20, block_.pairingCount);
    PutI16(s + 22, int16_t(block_.participantsConfigured));
    hasSummary_ = true;
    return summaryCache_;
}

namespace {

// Four name fields take 132 bytes, the totals and list points 16 each, the two rows of table
// points 4 each, and the state 1.
inline constexpr int kTableRowSize = 173;
// One leading byte for the round and four for the computer seats make this row 5 bytes longer than
// a table row.
inline constexpr int kPairingRowSize = 178;
inline constexpr int kPairingRowHead = 13;

}  // namespace

const Bytes& GameServer::GetTableRowsForDay(int day) {
    // The cache holds one day, kept at offset 2. Code that changes pairings or results has to set
    // resultsChanged_, or the old rows are returned; building the rows clears it.
    const bool fresh =
        hasTableRows_ && GetI16(tableRowCache_.data() + 2) == day && !resultsChanged_;
    if (fresh)
        return tableRowCache_;
    tableRowCache_.assign(6, 0);
    int rows = 0;
    for (size_t i = 0; i < pairings_.size(); ++i) {
        const Pairing& p = pairings_[i];
        if (p.day != day)
            continue;
        // The zeroed row ends the names and leaves an empty name where a seat has nobody.
        Bytes row(kTableRowSize, 0);
        int32_t totals[4] = {}, lists[4] = {};
        ResultTotals(p.result, totals, lists);
        for (int s = 0; s < 4; ++s) {
            const int participant = p.seats[size_t(s)];
            if (participant >= 0 && size_t(participant) < participants_.entries.size())
                AppendName(row.data() + kNameFieldSize * s,
                           participants_.entries[size_t(participant)].Name());
            PutI32(row.data() + 132 + 4 * s, totals[s]);
            PutI32(row.data() + 148 + 4 * s, lists[s]);
            row[size_t(164 + s)] = p.pointsByTotals[size_t(s)];
            row[size_t(168 + s)] = p.pointsByList[size_t(s)];
        }
        // The state is 1 for a played pairing, 2 for one at a table now and 0 for one still
        // waiting.
        row[172] = p.Played() ? 1 : IsPairingAtTable(int(i)) ? 2 : 0;
        tableRowCache_.insert(tableRowCache_.end(), row.begin(), row.end());
        ++rows;
    }
    // The head is filled in last, when the rows have been counted. Its address is fetched again
    // because the insertions may have moved the buffer.
    PutI16(tableRowCache_.data(), int16_t(rows));
    PutI16(tableRowCache_.data() + 2, int16_t(day));
    PutI16(tableRowCache_.data() + 4, block_.gameDays);
    hasTableRows_ = true;
    resultsChanged_ = false;
    return tableRowCache_;
}

const Bytes& GameServer::GetPairingOverview(int rowsWanted) {
    // The limit covers both lists together: 3 live participants and 10 rows wanted allow 20 rows
    // in all.
    const int capacity = 2 * std::max<int>(participants_.live, rowsWanted);
    pairingRowCapacity_ = capacity;
    pairingRowCache_.assign(kPairingRowHead, 0);
    int rows = 0, mainRows = 0;
    auto fill = [&](const std::vector<Pairing>& list, bool current, bool countsAsMain) {
        // Counted per list over both passes. Pairings with a live seat are limited only by the
        // capacity, and the computer-only ones fill what is left: with 5 rows wanted and 2 live
        // pairings, at most 3 follow.
        int taken = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < list.size(); ++i) {
                const Pairing& p = list[i];
                bool anyLive = false;
                for (int s = 0; s < seatsPerTable_; ++s) anyLive |= !p.IsComputerSeat(s);
                // Pairings with a live seat first, then the computer-only ones up to the rows
                // wanted.
                if ((pass == 0) != anyLive || (pass == 1 && taken >= rowsWanted))
                    continue;
                if (rows >= capacity)
                    return;
                Bytes row(kPairingRowSize, 0);
                row[0] = uint8_t(current && block_.qualificationRound != 0 ? 1 : 0);
                int32_t totals[4] = {}, lists[4] = {};
                ResultTotals(p.result, totals, lists);
                for (int s = 0; s < 4; ++s) {
                    const int participant = p.seats[size_t(s)];
                    if (participant >= 0 && size_t(participant) < participants_.entries.size())
                        AppendName(row.data() + 1 + kNameFieldSize * s,
                                   participants_.entries[size_t(participant)].Name());
                    PutI32(row.data() + 133 + 4 * s, totals[s]);
                    PutI32(row.data() + 149 + 4 * s, lists[s]);
                    row[size_t(165 + s)] = p.pointsByTotals[size_t(s)];
                    row[size_t(169 + s)] = p.pointsByList[size_t(s)];
                    if (s < seatsPerTable_)
                        row[size_t(173 + s)] = p.IsComputerSeat(s) ? 1 : 0;
                }
                // The index refers to pairings_, so the question whether a pairing is at a table
                // is asked only for the current list; in the main round set aside it would meet a
                // different pairing.
                row[177] = p.Played() ? 1 : current && IsPairingAtTable(int(i)) ? 2 : 0;
                pairingRowCache_.insert(pairingRowCache_.end(), row.begin(), row.end());
                ++rows;
                ++taken;
                if (countsAsMain)
                    ++mainRows;
            }
        }
    };
    // The main round goes first, so its rows are the first mainRows ones and a reader can split
    // the record by that count.
    if (block_.qualificationRound != 0)
        fill(mainPairings_, false, true);
    fill(pairings_, true, false);
    uint8_t* head = pairingRowCache_.data();
    PutI16(head, int16_t(rows));
    PutI16(head + 2, int16_t(mainRows));
    PutI16(head + 4, block_.gameDay);
    PutI16(head + 6, block_.pairingCount);
    PutI16(head + 8, int16_t(block_.participantsConfigured));
    head[10] = uint8_t(block_.qualificationRound != 0 ? 1 : 0);
    PutI16(head + 11, int16_t(capacity));
    return pairingRowCache_;
}

// ---- The game file ----

bool GameServer::WriteGameBlock(DataFile& file) {
    // A null pointer stands for a list that is absent. A present but empty list is passed on as
    // such, which makes a saved block come out alike after loading.
    OrganizerLists lists;
    lists.pairings = hasPairings_ ? &pairings_ : nullptr;
    lists.participants = hasParticipants_ ? &participants_ : nullptr;
    lists.standings = hasStandings_ ? &standings_ : nullptr;
    lists.pool = hasPool_ ? &pool_ : nullptr;
    lists.mainPairings = hasMainPairings_ ? &mainPairings_ : nullptr;
    return WriteOrganizerBlock(file, block_, lists);
}

std::unique_ptr<OrganizerLoad> GameServer::ReadGameBlock(ByteReader& in,
                                                         OrganizerLoadFault& fault) const {
    // Nothing in this object changes: the result is held in the returned load until CommitLoad
    // takes it over, so a refused block leaves the running session as it was.
    std::unique_ptr<OrganizerLoad> load = ReadOrganizerBlock(in, block_.gameKind, ResultRecordFits, fault);
    if (load && !PlayedPairingsAreBooked(*load)) {
        fault = OrganizerLoadFault::Damaged;
        return nullptr;
    }
    return load;
}

bool GameServer::PlayedPairingsAreBooked(const OrganizerLoad& load) const {
    // The next round is drawn, and the standings sorted, by these points:
    // a round played without them leaves its qualifiers undrawn.
    if (load.block.sessionKind != kKindLeague && load.block.sessionKind != kKindChampionship)
        return true;
    // The block was read against this organizer's own game kind, so its seat count also fits the
    // records in the block.
    const int seats = seatsPerTable_;
    for (const auto* list : {&load.pairings, &load.mainPairings}) {
        if (!*list)
            continue;
        for (const Pairing& p : **list) {
            if (!p.Played())
                continue;
            if (p.result.empty())
                return false;
            int32_t totals[4] = {}, lists[4] = {};
            ResultTotals(p.result, totals, lists);
            std::array<uint8_t, 4> byTotals{}, byList{};
            RankTableScores(std::span<const int32_t>(totals, size_t(seats)), std::span<uint8_t>(byTotals.data(), size_t(seats)));
            RankTableScores(std::span<const int32_t>(lists, size_t(seats)), std::span<uint8_t>(byList.data(), size_t(seats)));
            // The points must match exactly, ties included. A changed tie rule in the ranking
            // functions would therefore turn away blocks saved before it. At three seats the
            // fourth value has to be 0.
            if (byTotals != p.pointsByTotals || byList != p.pointsByList)
                return false;
        }
    }
    return true;
}

// Moves the lists out of load, which is used up afterwards. Expects a load that ReadGameBlock
// accepted, since only two fields are corrected here.
void GameServer::CommitLoad(OrganizerLoad& load) {
    block_ = load.block;
    // Values a file may bring from an older or damaged profile.
    block_.gamesPerPairing =
        int16_t(std::clamp<int>(block_.gamesPerPairing, 1, kMaxGamesPerPairing));
    block_.gameDay = std::max<int16_t>(block_.gameDay, 1);
    // Goes through the setter so that the seat count follows the loaded kind.
    SetGameKind(block_.gameKind);
    hasPairings_ = load.pairings.has_value();
    pairings_ = hasPairings_ ? std::move(*load.pairings) : std::vector<Pairing>{};
    hasMainPairings_ = load.mainPairings.has_value();
    mainPairings_ = hasMainPairings_ ? std::move(*load.mainPairings) : std::vector<Pairing>{};
    hasParticipants_ = load.participants.has_value();
    participants_ = hasParticipants_ ? std::move(*load.participants) : ParticipantList{};
    hasStandings_ = load.standings.has_value();
    standings_ = hasStandings_ ? std::move(*load.standings) : std::vector<StandingsEntry>{};
    hasPool_ = load.pool.has_value();
    pool_ = hasPool_ ? std::move(*load.pool) : std::vector<int16_t>{};
    // Connections belong to the session being replaced. The loaded list keeps its live entries,
    // whose owners can log on again by name.
    remotes_.clear();
    ownParticipant_ = -1;
    // The summary is checked only by its day, so a loaded session on the same day would otherwise
    // be shown with the old one's values.
    hasSummary_ = hasTableRows_ = false;
    resultsChanged_ = true;
}
