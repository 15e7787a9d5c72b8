// Sessions of the organizer: the league plan, the start of each kind of
// session with its settings brought into range, the log-on, the styles of
// the computer participants and the championship draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

#include "organizer/game_server.h"
#include "records/preferences.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

class SessionTest : public ::testing::Test {
protected:
    SessionTest() { preferences.SetDefaults(); }
    // A started session of this kind and size at three or four seats.
    void Start(int kind, int participants, int seats = 4, int games = 15) {
        // All settings are stored before StartSession reads them; option1590 carries the games per
        // pairing. Tests call this repeatedly on one server, so each start has to replace the plan
        // of the one before. A seat number other than 4 selects the three-seat game.
        preferences.data.sessionKind = int16_t(kind);
        preferences.data.leagueParticipants = int16_t(participants);
        preferences.data.option1590 = int16_t(games);
        server.Init(nullptr, &preferences);
        server.SetGameKind(seats == 4 ? kOrganizerDoppelkopf : kOrganizerSkat);
        server.StartSession();
    }
    Preferences preferences;
    GameServer server;
};

TEST_F(SessionTest, CountPairingsGivesTheCombinationsAndTheirGameDays) {
    struct Case {
        int seats, n, pairings, tables, days;
    };
    // The pairings are the combinations of n participants over the seats, and the days are these
    // divided by the tables that fit into one day: 9 at three seats give 84 groups, 3 tables and
    // 28 days. Too few participants for one table give 0 for both, without a division by zero
    // tables.
    const Case cases[] = {
        {3, 5, 10, 1, 10}, {3, 9, 84, 3, 28}, {4, 8, 70, 2, 35}, {4, 31, 31465, 7, 4495},
        {3, 2, 0, 0, 0},   {4, 3, 0, 0, 0},   {3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        server.SetGameKind(c.seats == 4 ? kOrganizerDoppelkopf : kOrganizerSkat);
        // Starts at -1 so that an expected 0 shows the count was really written.
        int pairings = -1;
        EXPECT_EQ(server.CountPairings(c.n, pairings), c.days) << c.seats << " seats, " << c.n;
        EXPECT_EQ(pairings, c.pairings) << c.seats << " seats, " << c.n;
        EXPECT_EQ(c.n / c.seats, c.tables);
    }
}

TEST_F(SessionTest, TheLeaguePlanSeatsEveryGroupOnceAndNobodyTwiceOnADay) {
    for (int seats : {3, 4}) {
        for (int n = seats; n <= 12; ++n) {
            Start(kKindLeague, n, seats);
            const std::vector<Pairing>& plan = server.Pairings();
            int count = 0;
            server.CountPairings(n, count);
            ASSERT_EQ(int(plan.size()), count) << seats << " seats, " << n;
            // The groups are checked to be in ascending order, so the same people cannot appear as
            // two different vectors. A set as large as the plan then means that no group is
            // repeated.
            std::set<std::vector<int16_t>> groups;
            std::set<std::pair<int, int>> dayOf;  // (day, participant)
            int lastDay = 0;
            for (const Pairing& p : plan) {
                EXPECT_GE(p.day, lastDay) << "sorted by day";
                lastDay = p.day;
                ASSERT_GE(p.day, 1) << seats << " seats, " << n;
                std::vector<int16_t> group(p.seats.begin(), p.seats.begin() + seats);
                EXPECT_TRUE(std::is_sorted(group.begin(), group.end()));
                // Only the three-seat plan is tested here: its unused fourth place holds -1.
                EXPECT_EQ(p.seats[3], seats == 3 ? -1 : p.seats[3]);
                groups.insert(group);
                // The insertion fails if the participant already has a table on that day, which is
                // how a double booking shows.
                for (int16_t participant : group)
                    EXPECT_TRUE(dayOf.insert({p.day, participant}).second)
                        << seats << " seats, " << n << ": participant " << participant
                        << " twice on day " << p.day;
            }
            EXPECT_EQ(int(groups.size()), count) << "every group once";
            // As few days as there can be: the count's, and a short one for what is left.
            EXPECT_EQ(server.Block().gameDays, lastDay);
            const int tables = n / seats;
            // The plan rounds up where CountPairings rounds down. Seven participants at three
            // seats make 35 groups at 2 tables a day: 17 full days and an eighteenth with a single
            // table, while CountPairings answers 17.
            EXPECT_EQ(lastDay, (count + tables - 1) / tables) << seats << " seats, " << n;
            EXPECT_EQ(server.CountPairings(n, count), count / tables);
            EXPECT_EQ(server.Standings().size(), size_t(n));
        }
    }
}

TEST_F(SessionTest, EachKindOfSessionStartsItsOwnPlan) {
    struct Case {
        int kind, participants;
        int sessionParticipants, pairings, days, tables;
    };
    // A single table takes four participants whatever number is configured. The championship of
    // nine opens with 9 / 4 = 2 tables, so one participant has no seat in the first round. The
    // kinds without a session must also clear the 70 pairings the league left behind.
    const Case cases[] = {
        {kKindSingleTable, 9, 4, 1, 1, 1},  // a single table of four
        {kKindLeague, 8, 8, 70, 35, 2},
        {4, 9, 1, 0, 28, 0},  // a game without stakes: no session
        {kKindChampionship, 9, 9, 2, 28, 2},
        {3, 9, 1, 0, 28, 0},  // a kind the organizer does not know
    };
    for (const Case& c : cases) {
        Start(c.kind, c.participants);
        const OrganizerBlock& b = server.Block();
        EXPECT_EQ(b.participantCount, c.sessionParticipants) << "kind " << c.kind;
        EXPECT_EQ(int(server.Pairings().size()), c.pairings) << "kind " << c.kind;
        EXPECT_EQ(b.pairingCount, c.pairings) << "kind " << c.kind;
        EXPECT_EQ(b.gameDays, c.days) << "kind " << c.kind;
        EXPECT_EQ(b.tablesPerDay, c.tables) << "kind " << c.kind;
        EXPECT_EQ(b.gameDay, 1);
    }
}

TEST_F(SessionTest, SettingsOutOfRangeAreBroughtIntoRangeAndThePlayerIsTold) {
    struct Case {
        int kind, participants, games, days;
        int32_t wantParticipants;
        int16_t wantGames, wantDays;
        bool told;
    };
    // At four seats 31 participants make 31465 groups, while 32 would make 35960, more than the
    // 32767 a signed 16-bit number can hold. The championship is not cut at 31, as it does not
    // plan every group. Its case with 30000 games and 0 rounds corrects two settings but expects a
    // single alert. The days wanted for a league are placeholders that are not compared.
    const Case cases[] = {
        {kKindLeague, 9, 15, 28, 9, 15, 0, false},
        {kKindLeague, 9, 0, 28, 9, 1, 0, true},
        {kKindLeague, 9, -7, 28, 9, 1, 0, true},
        {kKindLeague, 45, 15, 28, 31, 15, 0, true},  // C(45, 4) pairings would not fit a count
        {kKindChampionship, 9, 30000, 0, 9, 1000, 1, true},
        {kKindChampionship, 50, 15, 28, 50, 15, 28, false},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case, in place before the session starts, so that the count
        // below belongs to this start alone.
        ScopedRecordingAlerts alerts;
        preferences.data.championshipRounds = c.days;
        Start(c.kind, c.participants, 4, c.games);
        EXPECT_EQ(server.Block().participantsConfigured, c.wantParticipants) << c.participants;
        EXPECT_EQ(server.Block().gamesPerPairing, c.wantGames) << c.games;
        if (c.kind == kKindChampionship) {
            EXPECT_EQ(server.Block().gameDays, c.wantDays) << c.days;
        } else if (c.wantParticipants == 31) {
            EXPECT_EQ(server.Block().gameDays, 4495) << "31465 groups at 7 tables a day";
        }
        EXPECT_EQ(alerts.sink.alerts.size(), c.told ? 1u : 0u) << c.participants << " " << c.games;
    }
}

// The steps build on each other, since every log-on meets the participants and switches left by
// the earlier ones.
TEST_F(SessionTest, LogOnAnswersWithTheCodesOfItsMessages) {
    Start(kKindLeague, 9);
    int number = -1;
    EXPECT_EQ(server.LogOnLocal("Anna", number, true, 0, false), LogOnResult::NotRunning);
    EXPECT_EQ(server.LogOnLocal("Anna", number, true, 0, true), LogOnResult::Success);
    EXPECT_EQ(number, 0);
    // The same name from another address, and not as the user, is refused; the user's own repeated
    // log-on below succeeds with the old number and adds no entry.
    EXPECT_EQ(server.LogOnLocal("Anna", number, false, 3, true), LogOnResult::AlreadyLoggedOn);
    // Reset so that the 0 expected afterwards must come from this call.
    number = -1;
    EXPECT_EQ(server.LogOnLocal("Anna", number, true, 0, true), LogOnResult::Success)
        << "the user's window again";
    EXPECT_EQ(number, 0);
    EXPECT_EQ(server.RemoteParticipants().size(), 1u);
    // With the switch set, a log-on passing false as its last argument succeeds; the first call of
    // the test was refused with NotRunning for the same value.
    preferences.data.serverSwitch = 1;
    EXPECT_EQ(server.LogOnLocal("Bert", number, false, 7, false), LogOnResult::Success);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(server.Participants().live, 2);
    server.Block().sessionStarted = 1;
    EXPECT_EQ(server.LogOnLocal("Carl", number, false, 8, true), LogOnResult::AlreadyStarted);
    // The session still counts as started, yet the answer is now SessionFull: with two live
    // participants for two places, the full table is reported ahead of the started session.
    server.Block().participantCount = 2;
    EXPECT_EQ(server.LogOnLocal("Dora", number, false, 9, true), LogOnResult::SessionFull);
    // Neither refusal may leave an entry behind.
    ASSERT_EQ(server.RemoteParticipants().size(), 2u);
    EXPECT_EQ(server.RemoteParticipants()[1].address, 7);
}

TEST_F(SessionTest, ComputerParticipantsGetNamesAndValidStylesBehindTheLiveOnes) {
    Start(kKindLeague, 12);
    int number = -1;
    // A name of 200 characters must be accepted and cut to 32, not refused.
    ASSERT_EQ(server.LogOnLocal(std::string(200, 'u'), number, true, 0, true),
              LogOnResult::Success);
    // Called after the log-on, so the live participant keeps number 0 and the computer
    // participants take 1 to 11. Their styles run from 1 to 29 without the multiples of 5.
    server.FillParticipants();
    const ParticipantList& list = server.Participants();
    ASSERT_EQ(list.entries.size(), 12u);
    EXPECT_EQ(list.entries[0].Name(), std::string(32, 'u'));
    for (size_t n = 1; n < list.entries.size(); ++n) {
        const Participant& p = list.entries[n];
        EXPECT_EQ(p.number, int(n));
        EXPECT_FALSE(p.Name().empty());
        EXPECT_TRUE(p.style >= 1 && p.style <= 29 && p.style % 5 != 0) << "style " << int(p.style);
    }
}

// The draws take their numbers from a script.
class ScriptedDraws {
public:
    // The numbers come out in the order given, and 0 follows once they are used up, so a long run
    // does not fail for want of numbers. The counter lets a test limit how often the source is
    // asked.
    explicit ScriptedDraws(std::vector<int> numbers) : numbers_(numbers.begin(), numbers.end()) {}
    int operator()() {
        ++drawn;
        if (numbers_.empty())
            return 0;
        const int n = numbers_.front();
        numbers_.pop_front();
        return n;
    }
    int drawn = 0;

private:
    std::deque<int> numbers_;
};

TEST_F(SessionTest, TheStyleDrawTakesOnlyRowsTheMaskAllowsAndEndsOnAnyMask) {
    Start(kKindLeague, 9);
    struct Case {
        int32_t mask;
        int number;  // what the random source gives
        int style;
    };
    // The mask selects rows, and the number drawn, taken modulo their count, picks one of them.
    // Where a mask selects no row, the style depends on the participant's number alone, which is
    // why 7 and 25 are used below.
    const Case cases[] = {
        {0x1, 5, 1},  // the mask's rows 0, 1 and 12: 5 mod 3 is row 12
        {0x8, 123, 4},
        {0x20000, 0, 22},
        {0x10000, 1, 21},
        {0x8000, 2, 19},      // 20 names no style: the highest level of its family
        {0x4000, 0, 19},
        {0x2000000, 9, 27},   // 32 names no family: the last one, at its level
        {0x1000000, 1, 26},   // 31 likewise
        {0x800000, 1, 29},    // 30 names no style
        {0x400000, 2, 29},
        {0x03C3C03F, 30, 29},   // the preferences' default, row 30 of the 31
        {0x03C3C03F, -30, 29},  // a negative number counts by its size
        {0x40000000, 7, 9},     // no row: the fixed style of participant 7
        {0, 25, 2},             // nothing allowed: participant 25's fixed style
    };
    for (const Case& c : cases) {
        ScriptedDraws draws({c.number});
        // Passed by reference, so the server draws from this very object and its counter can be
        // read afterwards. The object lives for one pass of the loop, and the source must be
        // replaced before the next draw.
        server.SetRandomSource(std::ref(draws));
        const int n = c.mask == 0 ? 25 : 7;
        EXPECT_EQ(server.ChooseStyle(false, n, c.mask), c.style) << std::hex << c.mask;
        // One draw at most, even for a mask without rows: the choice does not draw again until
        // something fits, and so cannot loop forever.
        EXPECT_LE(draws.drawn, 1);
    }
    // Every row of the four-seat draw is a Doppelkopf style.
    for (int r = 0; r < 31; ++r) {
        ScriptedDraws draws({r});
        server.SetRandomSource(std::ref(draws));
        // A mask of -1 has every bit set, so nothing is filtered out and the number r leads to row
        // r.
        const int style = server.ChooseStyle(false, 3, -1);
        EXPECT_TRUE(style >= 1 && style <= 29 && style % 5 != 0) << "row " << r << ": " << style;
    }
    // The last scripted source went out of scope with the loop, so the server gets one that refers
    // to nothing.
    server.SetRandomSource([] { return 0; });
    // Without live participants the styles are fixed by the participant's number.
    EXPECT_EQ(server.ChooseStyle(true, 25, 0x03C3C03F), 2);
    EXPECT_EQ(server.ChooseStyle(true, 23, 0x03C3C03F), 29);
}

// Books every pairing of the round with totals from the script's numbers.
void BookRound(GameServer& server, ScriptedDraws& scores) {
    // The totals are written from byte 4 on, four bytes for each seat in use; at three seats the
    // fourth stays 0. The script's numbers are not negative, so a total lies between -100 and 99:
    // 250 becomes 50 - 100 = -50.
    for (int i = 0; i < int(server.Pairings().size()); ++i) {
        std::vector<uint8_t> result(36, 0);
        for (int s = 0; s < server.SeatsPerTable(); ++s)
            PutI32(result.data() + 4 + 4 * s, scores() % 200 - 100);
        server.BookPairingResult(i, result);
    }
}

// Runs a championship to its final, checking that every round seats only
// those still in, each once; answers the number of main rounds.
int RunCup(GameServer& server, int n, ScriptedDraws& random) {
    // Each pass plays a main round and the qualification after it. The order is fixed: book the
    // round, advance, book the qualification, finish it. The set of those still in is worked out
    // here from the pool and the tables, and then compared with the server's own number.
    const int k = server.SeatsPerTable();
    std::set<int> stillIn;
    for (int p = 0; p < n; ++p) stillIn.insert(p);
    // The set is captured by reference, so every check uses the participants still in at that
    // moment.
    auto checkSeats = [&](const char* round) {
        std::set<int> seated;
        for (const Pairing& p : server.Pairings())
            for (int s = 0; s < k; ++s) {
                EXPECT_TRUE(stillIn.count(p.seats[size_t(s)]) == 1)
                    << round << " of " << n << ": " << p.seats[size_t(s)];
                EXPECT_TRUE(seated.insert(p.seats[size_t(s)]).second) << round << " of " << n;
            }
        return seated;
    };
    int rounds = 1;
    // The limit keeps a cup that never shrinks to one table from running forever; it ends as a
    // failure instead.
    for (int guard = 0; guard < 20; ++guard) {
        checkSeats("main round");
        EXPECT_FALSE(server.Pairings().empty()) << n;
        // One table is the final. A field that starts with a single table therefore returns at
        // once with 1 round.
        if (server.Pairings().size() <= 1)
            return rounds;
        BookRound(server, random);
        server.AdvanceCupRound();
        // After a main round, those still in are the pool together with everyone seated for the
        // qualification.
        std::set<int> qualified(server.QualifierPool().begin(), server.QualifierPool().end());
        for (const Pairing& p : server.Pairings())
            for (int s = 0; s < k; ++s) qualified.insert(p.seats[size_t(s)]);
        stillIn = qualified;
        checkSeats("qualification");
        BookRound(server, random);
        // Read before FinishQualification, which sets up the next main round in place of these
        // tables. Those in the pool go on without playing, and each table adds only its winner,
        // the seat with k - 1 points: 3 at four seats, 2 at three.
        stillIn = std::set<int>(server.QualifierPool().begin(), server.QualifierPool().end());
        for (const Pairing& p : server.Pairings())
            for (int s = 0; s < k; ++s)
                if (p.pointsByTotals[size_t(s)] == k - 1)
                    stillIn.insert(p.seats[size_t(s)]);
        server.FinishQualification();
        EXPECT_EQ(server.Block().participantsConfigured, int(stillIn.size()));
        ++rounds;
    }
    ADD_FAILURE() << "the cup of " << n << " found no final";
    return rounds;
}

TEST_F(SessionTest, ChampionshipRoundsDrawOnlyFromThoseStillIn) {
    for (int seats : {3, 4}) {
        for (int n : {4, 8, 9, 10, 11, 14, 16, 17, 50}) {
            if (n < seats)
                continue;
            std::vector<int> numbers;
            // The seed depends only on the field and table size, so a failing combination repeats
            // exactly. The unsigned arithmetic wraps without harm, and the mask keeps each number
            // between 0 and 32767.
            uint32_t x = uint32_t(n * seats) * 2654435761u + 1;
            for (int i = 0; i < 4000; ++i) {
                x = x * 1103515245u + 12345u;
                numbers.push_back(int((x >> 8) & 0x7FFF));
            }
            ScriptedDraws random(numbers);
            // Set before the start, because the first round may already be drawn there. The same
            // script then supplies the results, so draws and totals share one sequence.
            server.SetRandomSource(std::ref(random));
            Start(kKindChampionship, n, seats);
            const int rounds = RunCup(server, n, random);
            EXPECT_GE(rounds, 1);
            EXPECT_EQ(server.Pairings().size(), 1u) << "a final of " << n;
        }
    }
}

}  // namespace
