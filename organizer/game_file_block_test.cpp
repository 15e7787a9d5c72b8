// The organizer's block of the game file: its bytes, the records' images,
// and what a damaged or foreign block does.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "doko/score_list.h"
#include "organizer/testing/saved_block.h"
#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/byte_reader.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

void Put32(std::vector<uint8_t>& bytes, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

TEST(OrganizerBlock, ANeverStartedSessionIsWrittenAsItsBlockAndEmptyLists) {
    Preferences preferences;
    preferences.SetDefaults();
    DokoSettings rules{};
    std::unique_ptr<TournamentServer> server(
        CreateGameServer(nullptr, &preferences, &rules, nullptr));
    gGameServer = nullptr;

    std::vector<uint8_t> expected(kOrganizerBlockSize, 0);
    expected[0] = 1;     // Doppelkopf at four seats
    expected[104] = 1;   // participants of the session
    expected[114] = 1;   // a single table
    expected[116] = 1;   // game day 1
    expected[118] = 1;   // of one
    expected[124] = 15;  // games per pairing, from the preferences
    Put32(expected, 0);  // no pairings
    Put32(expected, 4);  // the participant list: nobody live, nobody at all
    Put32(expected, 0);
    Put32(expected, 0);  // no standings
    Put32(expected, 0);  // no qualifier pool
    Put32(expected, 0);  // no main-round pairings
    EXPECT_EQ(SavedBlock(*server), expected);
}

TEST(OrganizerBlock, RecordsKeepTheirImagesFieldByField) {
    Pairing pairing;
    pairing.day = 0x0102;
    pairing.seats = {3, 4, 5, -1};
    pairing.flags = 0x0B;
    pairing.pointsByTotals = {2, 0, 1, 0};
    pairing.pointsByList = {1, 2, 0, 0};
    pairing.result.assign(36, 7);
    const Bytes image = PairingListImage({Pairing{}, pairing});
    ASSERT_EQ(image.size(), 2u + 2 * kPairingSize);
    const uint8_t* r = image.data() + 2 + kPairingSize;
    const uint8_t expected[kPairingSize] = {2, 1, 3, 0, 4, 0, 5, 0, 0xFF, 0xFF, 0x0B, 0, 0,
                                            2, 0, 1, 0, 1, 2, 0, 0, 2,    0,    0,    0};
    EXPECT_EQ(std::vector<uint8_t>(r, r + kPairingSize),
              std::vector<uint8_t>(expected, expected + kPairingSize));
    // The first pairing has no record: its id is 0.
    EXPECT_EQ(GetI32(image.data() + 2 + kPairingResultOffset), 0);

    std::vector<Pairing> back;
    ASSERT_TRUE(ParsePairingList(image, back));
    EXPECT_EQ(back[1].seats, pairing.seats);
    EXPECT_EQ(back[1].pointsByList, pairing.pointsByList);
}

TEST(OrganizerBlock, ANameIsCutToTheThirtyTwoCharactersOfItsField) {
    Participant p;
    p.SetName(std::string(255, 'x'));
    EXPECT_EQ(p.Name(), std::string(32, 'x'));
    ParticipantList list;
    list.entries.push_back(p);
    const Bytes image = ParticipantListImage(list);
    ASSERT_EQ(image.size(), 4u + kParticipantSize);
    EXPECT_EQ(image[4 + 2 + 32], 0);  // the field ends in its terminator
}

// A league block of two pairings on its one day, the first with a result record.
std::vector<uint8_t> LeagueBlock(int gameKind = 1) {
    OrganizerBlock block;
    block.gameKind = gameKind;
    block.sessionKind = kKindLeague;
    block.participantCount = 4;
    block.pairingCount = 2;
    block.gamesPerPairing = 15;
    std::vector<uint8_t> bytes;
    AppendBlock(bytes, block);
    auto addImage = [&bytes](const std::vector<uint8_t>& image) {
        Put32(bytes, int32_t(image.size()));
        bytes.insert(bytes.end(), image.begin(), image.end());
    };
    std::vector<Pairing> pairings(2);
    pairings[0].day = pairings[1].day = 1;
    pairings[0].seats = {0, 1, 2, 3};
    pairings[0].result.assign(36, 0);
    pairings[0].result[4] = 9;  // a tallied record: seat 0's total
    addImage(PairingListImage(pairings));
    addImage(pairings[0].result);
    addImage({});  // the second pairing has none
    ParticipantList participants;
    participants.entries.resize(4);
    for (int16_t n = 0; n < 4; ++n) participants.entries[size_t(n)].number = n;
    addImage(ParticipantListImage(participants));
    addImage({});  // standings
    addImage({});  // qualifiers
    addImage({});  // main-round pairings
    return bytes;
}

TEST(OrganizerBlock, IsReadBackWithItsResultRecordsAndWrittenAgainAlike) {
    const std::vector<uint8_t> bytes = LeagueBlock();
    TournamentServer server;
    ByteReader in(bytes);
    OrganizerLoadFault fault = OrganizerLoadFault::Damaged;
    std::unique_ptr<OrganizerLoad> load = server.ReadGameBlock(in, fault);
    ASSERT_TRUE(load);
    EXPECT_EQ(fault, OrganizerLoadFault::None);
    EXPECT_TRUE(in.AtEnd());
    server.CommitLoad(*load);
    EXPECT_EQ(server.SessionKind(), kKindLeague);
    EXPECT_EQ(SavedBlock(server), bytes);
}

TEST(OrganizerBlock, ADamagedOrForeignBlockIsRefusedAndNothingChanges) {
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        OrganizerLoadFault fault;
    };
    const size_t pairings = kOrganizerBlockSize;
    const Case cases[] = {
        {"a session kind the organizer does not know", 114, 3, OrganizerLoadFault::Damaged},
        {"a Skat organizer's block", 0, 0, OrganizerLoadFault::OtherGameKind},
        {"a Schafkopf organizer's block", 0, 2, OrganizerLoadFault::OtherGameKind},
        {"a pairing count beyond the list", pairings + 4, 9, OrganizerLoadFault::Damaged},
        {"a participant beyond the session", pairings + 4 + 2 + 6, 9, OrganizerLoadFault::Damaged},
        {"a result record of no score list", pairings + 4 + 2 + 2 * kPairingSize, 35,
         OrganizerLoadFault::Damaged},
        {"more participants than the list holds", pairings + 4 + 52 + 4 + 36 + 4 + 4 + 2, 5,
         OrganizerLoadFault::Damaged},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = LeagueBlock();
        bytes[c.offset] = c.value;
        TournamentServer server;
        const std::vector<uint8_t> before = SavedBlock(server);
        ByteReader in(bytes);
        OrganizerLoadFault fault = OrganizerLoadFault::None;
        EXPECT_FALSE(server.ReadGameBlock(in, fault)) << c.what;
        EXPECT_EQ(fault, c.fault) << c.what;
        EXPECT_EQ(SavedBlock(server), before) << c.what;
    }
    std::vector<uint8_t> cut = LeagueBlock();
    cut.pop_back();
    TournamentServer server;
    ByteReader in(cut);
    OrganizerLoadFault fault = OrganizerLoadFault::None;
    EXPECT_FALSE(server.ReadGameBlock(in, fault));
}

// An organizer whose simulated tables draw their totals instead of playing:
// its own work stays, the games' cost goes.
// It keeps what it would write while it tallies a qualification round.
class DrawingServer final : public TournamentServer {
public:
    bool SimulateFourSeatGames(const int[4], int, std::vector<uint8_t>& list) override {
        KeepQualifying();
        if (list.size() < size_t(kScoreListHeadSize))
            list.assign(size_t(kScoreListHeadSize), 0);
        for (int s = 0; s < 4; ++s) PutI32(list.data() + 4 + 4 * s, GetI32(list.data() + 4 + 4 * s) + Next());
        return true;
    }
    bool SimulateThreeSeatGames(const int[3], int, int32_t totals[3], int32_t lists[3]) override {
        KeepQualifying();
        for (int s = 0; s < 3; ++s) {
            totals[s] = Next();
            lists[s] = Next();
        }
        return true;
    }

    std::vector<std::vector<uint8_t>> qualifying;

private:
    void KeepQualifying() {
        if (Block().qualificationRound != 0)
            qualifying.push_back(SavedBlock(*this));
    }
    int32_t Next() {
        state_ = state_ * 1103515245u + 12345u;
        return int32_t((state_ >> 16) % 121) - 60;
    }
    uint32_t state_ = 7;
};

// The organizer of one game kind with the default preferences and rules.
struct Organizer {
    explicit Organizer(int gameKind) {
        SeedRandom(5);
        preferences.SetDefaults();
        DokoSettings::SetDefaults(doko);
        server.BindRules(&doko, &schaf);
        server.Init(nullptr, &preferences);
        server.SetGameKind(gameKind);
    }
    void Start(int sessionKind, int participants) {
        preferences.data.sessionKind = int16_t(sessionKind);
        preferences.data.leagueParticipants = int16_t(participants);
        preferences.data.option1590 = 1;
        // A cup set to one game day plays its rounds beyond it.
        preferences.data.championshipRounds = 1;
        server.StartSession();
        server.RefreshParticipants(true);
    }
    Preferences preferences;
    DokoSettings doko{};
    SchafSettings schaf{};
    DrawingServer server;
};

// Every block the organizer writes, from the start of a session to the day
// after its end and on to the ordinary game the player takes up afterwards,
// opens in a fresh organizer and is written again alike: leagues and cups of
// every game kind, the cups through their qualification rounds.
TEST(OrganizerBlock, EveryBlockASessionWritesOpensAgain) {
    struct Case {
        const char* name;
        int gameKind, sessionKind;
        std::vector<int> participants;
    };
    const Case cases[] = {
        {"Skat league", kOrganizerSkat, kKindLeague, {3, 5, 9}},
        {"Doppelkopf league", kOrganizerDoppelkopf, kKindLeague, {4, 5, 9, 12}},
        {"Schafkopf league", kOrganizerSchafkopf, kKindLeague, {4, 5, 8}},
        {"Skat cup", kOrganizerSkat, kKindChampionship, {3, 7, 16, 50}},
        {"Doppelkopf cup", kOrganizerDoppelkopf, kKindChampionship, {4, 9, 16, 50}},
        {"Schafkopf cup", kOrganizerSchafkopf, kKindChampionship, {5, 12, 50}},
    };
    ScopedRecordingAlerts alerts;
    int qualifying = 0, beyondTheDays = 0;
    for (const Case& c : cases) {
        for (int n : c.participants) {
            SCOPED_TRACE(testing::Message() << c.name << " of " << n);
            Organizer o(c.gameKind);
            DrawingServer& server = o.server;
            auto opensAgain = [&](const char* moment, std::vector<uint8_t> bytes = {}) {
                SCOPED_TRACE(moment);
                if (bytes.empty())
                    bytes = SavedBlock(server);
                Organizer fresh(c.gameKind);
                ASSERT_EQ(LoadBlock(fresh.server, bytes), OrganizerLoadFault::None)
                    << "day " << server.Block().gameDay << " of " << server.Block().gameDays;
                EXPECT_EQ(SavedBlock(fresh.server), bytes);
            };
            o.Start(c.sessionKind, n);
            ASSERT_NO_FATAL_FAILURE(opensAgain("the start"));
            bool over = false;
            for (int request = 0; request < 200 && !over; ++request) {
                over = server.LeagueOver() || server.CupDecided();
                server.HandleRequest(-1, 4, 0);
                for (const std::vector<uint8_t>& bytes : server.qualifying)
                    ASSERT_NO_FATAL_FAILURE(opensAgain("a qualification round", bytes));
                qualifying += int(server.qualifying.size());
                server.qualifying.clear();
                beyondTheDays += server.Block().gameDay > server.Block().gameDays ? 1 : 0;
                ASSERT_NO_FATAL_FAILURE(opensAgain("a request for the next day"));
            }
            EXPECT_TRUE(over);
            // The reception's ordinary game keeps the session's lists until
            // the next session starts.
            server.Block().sessionKind = kKindSingleTable;
            ASSERT_NO_FATAL_FAILURE(opensAgain("an ordinary game after the session"));
            o.Start(kKindSingleTable, n);
            ASSERT_NO_FATAL_FAILURE(opensAgain("a single table"));
        }
    }
    EXPECT_GT(qualifying, 0);
    EXPECT_GT(beyondTheDays, 0) << "a league ends on the day after its last";
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

// Where the images of a block lie: each list's image starts after its length.
struct BlockImages {
    explicit BlockImages(const std::vector<uint8_t>& bytes) {
        size_t at = kOrganizerBlockSize;
        auto next = [&] {
            const int32_t length = GetI32(bytes.data() + at);
            const size_t image = at + 4;
            at = image + size_t(length);
            return length == 0 ? size_t(0) : image;
        };
        auto pairingsWithResults = [&] {
            const size_t image = next();
            for (int i = 0; image != 0 && i < GetI16(bytes.data() + image); ++i) next();
            return image;
        };
        pairings = pairingsWithResults();
        participants = next();
        standings = next();
        pool = next();
        mainPairings = pairingsWithResults();
    }
    static size_t Pairing(size_t list, int i) { return list + 2 + size_t(i) * kPairingSize; }
    static size_t Standing(size_t list, int i) { return list + 2 + size_t(i) * kStandingsEntrySize; }
    size_t pairings, participants, standings, pool, mainPairings;
};

void Put16(std::vector<uint8_t>& bytes, size_t at, int16_t value) { PutI16(bytes.data() + at, value); }

// A block that does not fit its own session is refused, and the organizer
// that reads it keeps its own session: a game day past the session's end, a
// pairing that seats a participant twice or one the session does not have,
// on a day it does not have, with more table points than seats to beat, or
// played without its result or with table points its result does not give; a
// participant at two tables of one day; a standings list without every
// participant once; a qualifier twice in the pool; counts of pairings and
// tables the lists do not hold.
TEST(OrganizerBlock, ABlockThatDoesNotFitItsSessionIsRefused) {
    // As saved: a Schafkopf and a Skat league of five after their first day,
    // a Doppelkopf cup of sixteen in its qualification round.
    auto leagueAfterDayOne = [](int gameKind) {
        Organizer o(gameKind);
        o.Start(kKindLeague, 5);
        o.server.HandleRequest(-1, 4, 0);
        return SavedBlock(o.server);
    };
    const std::vector<uint8_t> schaf = leagueAfterDayOne(kOrganizerSchafkopf);
    const std::vector<uint8_t> skat = leagueAfterDayOne(kOrganizerSkat);
    std::vector<uint8_t> cup;
    {
        Organizer o(kOrganizerDoppelkopf);
        o.Start(kKindChampionship, 16);
        o.server.HandleRequest(-1, 4, 0);
        ASSERT_FALSE(o.server.qualifying.empty());
        cup = o.server.qualifying.front();
    }
    const BlockImages league(schaf), skatLeague(skat), qualifying(cup);
    ASSERT_EQ(GetI16(schaf.data() + 116), 2);
    ASSERT_EQ(GetI16(schaf.data() + 118), 5);
    ASSERT_GE(GetI16(cup.data() + qualifying.pool), 2);
    struct Case {
        const char* what;
        int gameKind;
        const std::vector<uint8_t>* base;
        size_t at;
        int16_t value;
        int width = 2;  // bytes
    };
    const size_t firstPairing = BlockImages::Pairing(league.pairings, 0);
    const size_t dayTwo = BlockImages::Pairing(league.pairings, 1);
    const Case cases[] = {
        {"a game day two past the last", kOrganizerSchafkopf, &schaf, 116, 7},
        {"a game day one byte made far off", kOrganizerSchafkopf, &schaf, 116, 127, 1},
        {"more game days than the league's plan", kOrganizerSchafkopf, &schaf, 118, 6},
        {"a cup's round more than its participants", kOrganizerDoppelkopf, &cup, 116, 17},
        {"a cup's round later than its field's tables allow", kOrganizerDoppelkopf, &cup, 116, 3},
        {"a cup's round drawn from more than its participants", kOrganizerDoppelkopf, &cup, 128, 17},
        {"a cup's round of fewer players than its tables seat", kOrganizerDoppelkopf, &cup, 128, 12},
        {"a standings entry of a participant the league has not",
         kOrganizerSchafkopf, &schaf, BlockImages::Standing(league.standings, 2) + 1, 5, 1},
        {"a participant twice in the standings", kOrganizerSchafkopf, &schaf,
         BlockImages::Standing(league.standings, 3) + 1, schaf[BlockImages::Standing(league.standings, 0) + 1], 1},
        {"a participant twice at one table", kOrganizerSchafkopf, &schaf, dayTwo + 4,
         GetI16(schaf.data() + dayTwo + 2)},
        {"a pairing on a day past the last", kOrganizerSchafkopf, &schaf, dayTwo, 6},
        {"a pairing on a day before the first", kOrganizerSchafkopf, &schaf, dayTwo, -1},
        {"a league's pairing of no day", kOrganizerSchafkopf, &schaf, dayTwo, 0},
        {"a league taken for a championship, its pairings on their days", kOrganizerSkat, &skat, 114,
         kKindChampionship},
        {"a championship taken for a league, its rounds of no day", kOrganizerDoppelkopf, &cup, 114, kKindLeague},
        {"four table points at four seats", kOrganizerSchafkopf, &schaf, firstPairing + 13, 4, 1},
        {"table points a played pairing's result does not give", kOrganizerSchafkopf, &schaf, firstPairing + 13,
         int16_t((schaf[firstPairing + 13] + 1) % 4), 1},
        {"a seat of a table still to play left to a computer participant in person", kOrganizerSchafkopf, &schaf,
         dayTwo + 10, int16_t(schaf[dayTwo + 10] & ~ComputerSeatBit(0)), 1},
        {"a pairing of the qualification round played without its result", kOrganizerDoppelkopf, &cup,
         BlockImages::Pairing(qualifying.pairings, 0) + 10,
         int16_t(cup[BlockImages::Pairing(qualifying.pairings, 0) + 10] | kPairingPlayed), 1},
        {"a fourth seat at a Skat table", kOrganizerSkat, &skat, BlockImages::Pairing(skatLeague.pairings, 1) + 8,
         3},
        {"three table points at a Skat table", kOrganizerSkat, &skat,
         BlockImages::Pairing(skatLeague.pairings, 0) + 17, 3, 1},
        {"a participant twice at a table of the main round", kOrganizerDoppelkopf, &cup,
         BlockImages::Pairing(qualifying.mainPairings, 0) + 2,
         GetI16(cup.data() + BlockImages::Pairing(qualifying.mainPairings, 0) + 4)},
        {"a participant at two tables of one round", kOrganizerDoppelkopf, &cup,
         BlockImages::Pairing(qualifying.mainPairings, 1) + 2,
         GetI16(cup.data() + BlockImages::Pairing(qualifying.mainPairings, 0) + 2)},
        {"a qualifier twice in the pool", kOrganizerDoppelkopf, &cup, qualifying.pool + 4,
         GetI16(cup.data() + qualifying.pool + 2)},
        {"a qualifier the cup has not", kOrganizerDoppelkopf, &cup, qualifying.pool + 2, 16},
        {"a qualifier also at a table of the qualification round", kOrganizerDoppelkopf, &cup,
         BlockImages::Pairing(qualifying.pairings, 0) + 2, GetI16(cup.data() + qualifying.pool + 2)},
        {"a pairing count the list does not hold", kOrganizerSchafkopf, &schaf, 120, 6},
        {"more tables a day than participants could fill", kOrganizerSchafkopf, &schaf, 122, 17},
        {"a participant out of its place in the list", kOrganizerSchafkopf, &schaf,
         league.participants + 4 + 2 * kParticipantSize, 4},
    };
    ScopedRecordingAlerts alerts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Organizer running(c.gameKind);
        running.Start(kKindLeague, 6);
        const std::vector<uint8_t> before = SavedBlock(running.server);
        {
            Organizer fresh(c.gameKind);
            ASSERT_EQ(LoadBlock(fresh.server, *c.base), OrganizerLoadFault::None) << "the block as saved";
        }
        std::vector<uint8_t> bytes = *c.base;
        if (c.width == 1)
            bytes[c.at] = uint8_t(c.value);
        else
            Put16(bytes, c.at, c.value);
        EXPECT_EQ(LoadBlock(running.server, bytes), OrganizerLoadFault::Damaged);
        EXPECT_EQ(SavedBlock(running.server), before) << "the running session stays";
    }
}

// Standings a file brings at the limits of their fields take the next
// day's results without overflowing: each sum stops at its limit.
TEST(OrganizerBlock, StandingsAtTheLimitsOfTheirFieldsPlayOnToTheNextDay) {
    Organizer saved(kOrganizerSchafkopf);
    saved.Start(kKindLeague, 5);
    saved.server.HandleRequest(-1, 4, 0);
    std::vector<uint8_t> bytes = SavedBlock(saved.server);
    const BlockImages images(bytes);
    for (int i = 0; i < 5; ++i) {
        const size_t entry = BlockImages::Standing(images.standings, i);
        PutI32(bytes.data() + entry + 8, INT32_MIN + 1);
        PutI32(bytes.data() + entry + 12, INT32_MAX - 1);
        PutI16(bytes.data() + entry + 4, INT16_MAX);
    }
    ScopedRecordingAlerts alerts;
    Organizer o(kOrganizerSchafkopf);
    ASSERT_EQ(LoadBlock(o.server, bytes), OrganizerLoadFault::None);
    ASSERT_EQ(o.server.Block().gameDay, 2);
    std::vector<int> gamesBefore(5, -1);
    for (const StandingsEntry& e : o.server.Standings()) gamesBefore[e.participant] = e.games;
    o.server.HandleRequest(-1, 4, 0);
    ASSERT_EQ(o.server.Block().gameDay, 3);
    int booked = 0;
    for (const Pairing& p : o.server.Pairings()) {
        if (p.day != 2)
            continue;
        ASSERT_TRUE(p.Played());
        for (int s = 0; s < 4; ++s) {
            const int32_t total = GetI32(p.result.data() + 4 + 4 * s);
            for (const StandingsEntry& e : o.server.Standings()) {
                if (e.participant != p.seats[size_t(s)])
                    continue;
                ++booked;
                EXPECT_EQ(e.games, gamesBefore[e.participant] + 1);
                EXPECT_EQ(e.pointsByTotals, INT16_MAX);
                EXPECT_EQ(e.totals, total < 0 ? INT32_MIN : INT32_MIN + 1 + total);
                EXPECT_EQ(e.listPoints, total > 0 ? INT32_MAX : INT32_MAX - 1 + total);
            }
        }
    }
    EXPECT_EQ(booked, 4);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// A league block whose standings bring a total near its limit, as a
// damaged file did, opens and plays on to the league's end.
TEST(OrganizerBlock, ALeagueWhoseTotalIsNearItsLimitPlaysOnToItsEnd) {
    std::ifstream in(std::string(QUARNEL_SOURCE_DIR) + "/organizer/testdata/schaf-league-total-near-its-limit.dat",
                     std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 601u);
    ScopedRecordingAlerts alerts;
    Organizer o(kOrganizerSchafkopf);
    ASSERT_EQ(LoadBlock(o.server, bytes), OrganizerLoadFault::None);
    for (int day = 0; day < 10 && !o.server.LeagueOver(); ++day) o.server.HandleRequest(-1, 4, 0);
    EXPECT_TRUE(o.server.LeagueOver());
    for (const StandingsEntry& e : o.server.Standings()) EXPECT_GE(e.games, 0);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// Game files of a Schafkopf championship of computer participants in its
// first round whose pairings were marked played without a result (two of
// them also with a seat left to a participant in person): opened, the round
// counted as played, nobody qualified, and the next round's save was
// refused, or the round waited for a player who never comes. The block is
// refused; mended, its pairings unplayed at the computer's seats, it opens
// and plays its round.
TEST(OrganizerBlock, ACupRoundMarkedPlayedWithoutResultsIsRefused) {
    // The organizer's block of a whole Schafkopf game file: after the game
    // block, before the preferences image.
    const auto blockOf = [](const std::vector<uint8_t>& file) {
        size_t at = 4 + 138 + 8;
        const auto skipSized = [&] { at += 4 + size_t(GetI32(file.data() + at)); };
        skipSized();                    // the score list
        at += 204 + 164 + 2556;         // the deal state, the game's state, the computer player
        for (int seat = 0; seat < 4; ++seat) skipSized();  // its histories
        at += 912 + 12 + 356;           // the Schafkopf rules, session and player fields
        return std::vector<uint8_t>(file.begin() + std::ptrdiff_t(at), file.end() - 3532);
    };
    const char* const files[] = {
        "cup-round-played-without-results.dat",
        "cup-round-played-without-results-other-flags.dat",
        "cup-round-played-without-results-among-more-damage.dat",
        "cup-first-pairing-played-without-result.dat",
        "cup-second-pairing-played-without-result.dat",
    };
    ScopedRecordingAlerts alerts;
    for (const char* name : files) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(QUARNEL_SOURCE_DIR) + "/organizer/testdata/" + name, std::ios::binary);
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(file.size(), 5662u + 3532u);
        std::vector<uint8_t> bytes = blockOf(file);
        Organizer running(kOrganizerSchafkopf);
        running.Start(kKindChampionship, 9);
        const std::vector<uint8_t> before = SavedBlock(running.server);
        EXPECT_EQ(LoadBlock(running.server, bytes), OrganizerLoadFault::Damaged);
        EXPECT_EQ(SavedBlock(running.server), before);

        // The cup's participants are all the computer's.
        const BlockImages images(bytes);
        ASSERT_EQ(GetI16(bytes.data() + images.participants), 0);
        for (int i = 0; i < GetI16(bytes.data() + images.pairings); ++i) {
            uint8_t& flags = bytes[BlockImages::Pairing(images.pairings, i) + 10];
            flags = uint8_t((flags & ~kPairingPlayed) | ComputerSeatBit(0) | ComputerSeatBit(1) | ComputerSeatBit(2) |
                            ComputerSeatBit(3));
        }
        Organizer o(kOrganizerSchafkopf);
        ASSERT_EQ(LoadBlock(o.server, bytes), OrganizerLoadFault::None);
        o.server.HandleRequest(-1, 4, 0);
        EXPECT_EQ(o.server.Block().participantsConfigured, 4);
        Organizer fresh(kOrganizerSchafkopf);
        EXPECT_EQ(LoadBlock(fresh.server, SavedBlock(o.server)), OrganizerLoadFault::None);
    }
}

}  // namespace
