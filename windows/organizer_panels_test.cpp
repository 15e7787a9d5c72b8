// The game-day, league-table and tournament panels: the day selector and its
// choices, the rows each window shows for a league of nine whose first days
// were played and tallied, the qualified players and the lines of the
// tournament overview, and the style names of the league table.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "doko/doko_session.h"
#include "doko/score_list.h"
#include "doko/testing/score_lists.h"
#include "organizer/testing/book_pairing.h"
#include "organizer/tournament_server.h"
#include "program/program_state.h"
#include "toolbox/random.h"
#include "toolbox/string_lists.h"
#include "views/game_kind_texts.h"
#include "views/testing/table_fixture.h"
#include "windows/organizer_panels.h"

namespace {

// The value is only a key under which the recording port keeps a window's size, items and drawing;
// nothing here looks behind the handle.
WindowRef const kWindow = reinterpret_cast<WindowRef>(0x1560);

using Op = RecordingPort::Op;

// Collects the texts whose left edge is exactly x, in drawing order, so that a whole column can be
// compared as one list. A heading drawn at the same x before its rows comes out as the first
// element, which is why some counts below are one more than the rows.
std::vector<std::string> TextsAt(const RecordingPort& port, int x) {
    std::vector<std::string> texts;
    for (const Op& op : port.ops)
        if (op.kind == Op::Kind::Text && op.rect.left == x)
            texts.push_back(op.text);
    return texts;
}

// ---- The day selector ----

TEST(DaySelector, ListsThirtyDaysAroundTheDayShownWhenTheLeagueIsLong) {
    // Each case gives the league's days, the day shown and the list expected. Day 5 of 60 lists
    // days 1 to 30 and "...", 31 entries. Day 15 lists days 5 to 24 and "...", 21 entries, with 15
    // in eleventh place. Day 35 lists all 60, and a league of 20 days needs no "..." at all.
    struct Case {
        int days, shown;
        std::string first, last;
        size_t entries;
        int selected;
    };
    const Case cases[] = {
        {60, 5, "1.", "...", 31, 5},    {60, 15, "5.", "...", 21, 11},  {60, 35, "1.", "60.", 60, 35},
        {63, 1, "1.", "...", 31, 1},    {63, 33, "1.", "63.", 63, 33},  {63, 32, "22.", "...", 21, 11},
        {20, 7, "1.", "20.", 20, 7},    {0, 1, "", "", 0, 1},
    };
    for (const Case& c : cases) {
        const DaySelector s = MakeDaySelector(c.days, c.shown);
        ASSERT_EQ(s.entries.size(), c.entries) << c.days << "/" << c.shown;
        // A league without days has an empty list, on which front() and back() would be undefined.
        if (c.entries == 0)
            continue;
        EXPECT_EQ(s.entries.front(), c.first) << c.days << "/" << c.shown;
        EXPECT_EQ(s.entries.back(), c.last) << c.days << "/" << c.shown;
        EXPECT_EQ(s.selected, c.selected) << c.days << "/" << c.shown;
        // The selection counts from 1, hence the minus 1. Reading the selected entry back must
        // give the day shown: for 63 days and day 32 the eleventh entry is 22 + 10 = 32.
        EXPECT_EQ(DayOfEntry(s.entries[size_t(s.selected) - 1]), c.shown) << c.days << "/" << c.shown;
    }
    // The "..." entry holds no number and reads as 0, which is no day, so a panel can tell it from
    // a real choice.
    EXPECT_EQ(DayOfEntry("..."), 0);
    EXPECT_EQ(DayOfEntry("12."), 12);
}

// ---- A league of nine ----

class LeagueWindows : public ::testing::Test {
protected:
    // Brings up a running league before each test. The seed is fixed so that runs repeat, and the
    // league settings are written before the server is created and the session started, since both
    // work from these preferences.
    LeagueWindows() {
        SeedRandom(7);
        PreferencesImage& d = f.preferences.data;
        d.sessionKind = kSessionLeague;
        d.leagueParticipants = 9;
        d.option1590 = 1;  // one game a pairing
        f.preferences.SetPlayerName(0, "Ulla");
        server.reset(CreateGameServer(nullptr, &f.preferences, &f.table.rules, nullptr));
        server->StartSession();
        EXPECT_TRUE(server->LogOnUser());
        server->RefreshParticipants(true);
        gOrganizerRunning = 1;
        f.port.AddWindow(kWindow, 560, 300);
    }
    // The test body's panel is gone by now, but the server is not: members are destroyed after
    // this body. The globals are reset first, so that neither outlives the server into the next
    // test.
    ~LeagueWindows() override {
        gGameServer = nullptr;
        gOrganizerRunning = 0;
    }
    // The user wins its next pairing; the days nobody live plays are tallied.
    void WinPairing() { ASSERT_TRUE(BookUsersPairing(*server, ScoreListOf({{6, -2, -2, -2}}))); }

    // Opens a panel type on the fixture's one window with its game and preferences. The panel must
    // be initialised before it is asked for rows or painted; the test owns it and drops it before
    // the fixture goes.
    template <class Panel>
    std::unique_ptr<Panel> Open() {
        auto panel = std::make_unique<Panel>();
        panel->InitList(&f.game, kWindow, &f.preferences, 0x406, 0x806, nullptr);
        return panel;
    }

    // Declared before the server and so destroyed after it, because the server was given pointers
    // to the preferences and the table rules in here.
    TableFixture f;
    std::unique_ptr<TournamentServer> server;
};

// Nine players make 126 different tables of four, and two tables a day spread them over 63 days.
// Two wins move the league on to day 3 at least, so day 1 is complete and day 30 still lies ahead.
TEST_F(LeagueWindows, TheGameDayShowsItsTablesWithResultsStatusAndTablePoints) {
    WinPairing();
    WinPairing();
    ASSERT_GE(server->Block().gameDay, 3);
    auto panel = Open<DokoGameDayPanel>();
    EXPECT_EQ(panel->ShownDay(), server->Block().gameDay);
    EXPECT_EQ(f.services.resultListReloads, 1);
    // 126 pairings over 63 days: the list stops at 30 with "...".
    const auto& entries = f.port.ItemOf(kWindow, kDaySelectorItem).entries;
    ASSERT_EQ(entries.size(), 31u);
    EXPECT_EQ(entries.back(), "...");
    // The list begins with day 1 here, so the position counted from 1 and the day number are the
    // same.
    EXPECT_EQ(f.port.ItemOf(kWindow, kDaySelectorItem).selection, panel->ShownDay());

    // Day 1: the user's pairing and a tallied one, both played.
    f.port.SelectComboEntry(kWindow, kDaySelectorItem, 1);
    // The argument is 1 in each of these calls; the day comes from the list entry selected just
    // before, so the selection has to be set first.
    panel->OnCommand(1);
    ASSERT_EQ(panel->ShownDay(), 1);
    ASSERT_EQ(panel->Rows().rows.size(), 2u);
    // Drops what was drawn on opening, so that the texts below come from this one Paint.
    f.port.ops.clear();
    panel->Paint(Rect{});
    EXPECT_EQ(TextsAt(f.port, 4), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(TextsAt(f.port, 405), (std::vector<std::string>{"Status", "played", "played"}));
    const std::vector<std::string> seats = TextsAt(f.port, 30);
    // One heading and two tables.
    ASSERT_EQ(seats.size(), 3u);
    EXPECT_EQ(seats[0], "Names (Game Points)");
    // rfind with position 0 can match only at the start, so this is a prefix test. Ulla's 6 is the
    // first total of the score list that WinPairing books.
    EXPECT_EQ(seats[1].rfind("Ulla (6) - ", 0), 0u) << seats[1];
    const std::vector<std::string> points = TextsAt(f.port, 455);
    ASSERT_EQ(points.size(), 3u);
    // The winner gets 3 for the three seats beaten. The others are level at -2 each and still get
    // 2, 1 and 0.
    EXPECT_EQ(points[1], "3:2:1:0") << "equal losers are placed by their seats";

    // The day shown again changes nothing; "..." beeps and lists the days again.
    f.port.ops.clear();
    panel->OnCommand(1);
    EXPECT_EQ(panel->ShownDay(), 1);
    // The counter may already stand above zero, so the test compares with its value just before
    // the choice.
    const int beeps = f.alerts.sink.beeps;
    f.port.SelectComboEntry(kWindow, kDaySelectorItem, 31);
    panel->OnCommand(1);
    EXPECT_EQ(f.alerts.sink.beeps, beeps + 1);
    EXPECT_EQ(panel->ShownDay(), 1);
    // Entry 31 was selected in the list, so the panel must have put the selection back on the day
    // it still shows.
    EXPECT_EQ(f.port.ItemOf(kWindow, kDaySelectorItem).selection, 1);
    // A day not yet played: its tables are open.
    f.port.SelectComboEntry(kWindow, kDaySelectorItem, 30);
    panel->OnCommand(1);
    ASSERT_EQ(panel->ShownDay(), 30);
    for (const TableRowRecord& row : panel->Rows().rows) EXPECT_EQ(row.status, 0);
}

TEST_F(LeagueWindows, TheLeagueTableShowsTheStandingsWithTheStylesAndAFixedNameColumn) {
    WinPairing();
    auto panel = Open<DokoLeagueTablePanel>();
    // The width is that of the longest participant name at the port's 6 units a character; the
    // heading does not count towards it.
    const int width = panel->NameWidth();
    int widest = 0;
    for (const Participant& p : server->Participants().entries)
        widest = std::max(widest, 6 * int(p.Name().size()));
    EXPECT_EQ(width, widest);
    EXPECT_EQ(panel->GetRowCount(), 9);
    f.port.ops.clear();
    panel->Paint(Rect{});
    // The columns after the names are placed from here, so they move with the name width, while
    // rank and name stay at 5 and 30.
    const int c = width + 15;
    EXPECT_EQ(TextsAt(f.port, 5), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    const std::vector<std::string> names = TextsAt(f.port, 30);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "Name");
    // Each participant's style: none for the user, who plays in person.
    const std::vector<std::string> types = TextsAt(f.port, c + 25);
    // This column has no heading text, so types[i] belongs to names[i + 1]. The user's missing
    // style is still drawn as an empty text, which keeps the count at nine.
    ASSERT_EQ(types.size(), 9u);
    for (size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(types[i].empty(), names[i + 1] == "Ulla") << names[i + 1];
    // The first row holds the most table points, right-aligned (one digit after a day).
    const StandingsEntry& leader = server->Standings().front();
    // The next check looks for the number at the x where a single digit starts. Two digits would
    // start 6 further left and be missed.
    ASSERT_LT(leader.pointsByTotals, 10);
    EXPECT_EQ(TextsAt(f.port, c + 255 - 6).front(), std::to_string(leader.pointsByTotals));

    // Names are measured once: the column keeps its width.
    f.port.charWidth = 12;
    // Characters are twice as wide now, so a new measurement would double the width.
    panel->ReloadData();
    EXPECT_EQ(panel->NameWidth(), width);
}

TEST_F(LeagueWindows, AtThreeSeatsALongStyleNameStaysInsideItsColumn) {
    WinPairing();
    // Opened while characters are still 6 wide, so the name column keeps that measure; only the
    // painting below sees the wide font.
    auto panel = Open<LeagueTablePanel>();
    f.port.widthFollowsSize = true;
    f.port.charWidth = 8;  // a wide font: some style names need more than their column
    f.port.ops.clear();
    panel->Paint(Rect{});
    const int c = panel->NameWidth() + 15;
    // A style name starts at c + 25 and has 79 units up to this line. At 8 a character nine
    // characters take 72 and fit, while ten take 80 and do not.
    const int columnEnd = c + 105 - 1;  // the line after the Type column
    int wide = 0;
    for (const Op& op : f.port.ops) {
        // Keeps only the style texts of the rows: the same x, but from y 30 down.
        if (op.kind != Op::Kind::Text || op.rect.left != c + 25 || op.rect.top < 30)
            continue;
        wide += 8 * int(op.text.size()) > columnEnd - (c + 25) ? 1 : 0;
        // The division comes before the length is multiplied in: at size 7 a character is 56 / 10
        // = 5 wide, so 14 characters take 70.
        const int right = op.rect.left + 8 * op.size / 10 * int(op.text.size());
        // An empty clip rectangle counts as no clipping. A real one must end at or before the
        // column's line.
        const bool clipped = op.clip.right > op.clip.left && op.clip.right <= columnEnd;
        EXPECT_TRUE(right <= columnEnd || clipped) << op.text << " at size " << op.size << " ends at " << right;
        // Shrinking stops at size 7; a name still too wide there has to be clipped instead.
        EXPECT_GE(op.size, 7) << op.text;
    }
    // Without at least one name that overflows at full size, the loop would pass without testing
    // shrinking or clipping.
    EXPECT_GT(wide, 0) << "a name wider than the column at the window's size";
}

// Codes without a name give -1 and take no index: 4 gives 147 and 6 gives 148, since 5 has none.
// Schafkopf has its own indexes from 16 on, where it gives 160, the index Doppelkopf uses for 21.
TEST(StyleNames, EveryDoppelkopfStyleHasItsNameAndSchafkopfLacksSome) {
    struct Case {
        int code;
        int doko;
        int schaf;
    };
    const Case cases[] = {{1, 144, 144}, {4, 147, 147},   {5, -1, -1},    {6, 148, 148},  {11, 152, -1},
                          {14, 155, -1}, {16, 156, 160},  {19, 159, 163}, {21, 160, -1},  {24, 163, -1},
                          {26, 164, 164}, {29, 167, 167}, {30, -1, -1},   {0, -1, -1},    {25, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(DokoStyleTextIndex(c.code), c.doko) << c.code;
        EXPECT_EQ(SchafStyleTextIndex(c.code), c.schaf) << c.code;
    }
    // Style names need no InitList, so bare panels will do.
    DokoLeagueTablePanel doko;
    SchafLeagueTablePanel schaf;
    EXPECT_EQ(doko.GetStyleName(12), "Normal(E-A)");
    EXPECT_EQ(schaf.GetStyleName(12), "");
    EXPECT_EQ(schaf.GetStyleName(17), "Normal(P-LA)");
}

// ---- The tournament overview ----

// A Skat table's row: three seats, the fourth name empty.
PairingRowRecord Row(const std::string& name, int live, int points, int status = 1, size_t seats = 3) {
    // Seat s is called name plus s, so "P1" at seat 1 becomes "P11". The totals are 0, 10, 20 and
    // so on, and only the live seat gets table points. A live of -1 matches no seat and makes a
    // table of computers.
    PairingRowRecord r;
    for (size_t s = 0; s < seats; ++s) {
        r.row.names[s] = name + std::to_string(s);
        r.computer[s] = int(s) == live ? 0 : 1;
        r.row.pointsByTotals[s] = uint8_t(int(s) == live ? points : 0);
        r.row.totals[s] = int32_t(10 * s);
    }
    r.row.status = uint8_t(status);
    return r;
}

TEST(TournamentOverview, QualifiedPlayersFillLinesOfFourAndTheNewestResultComesFirst) {
    PairingOverview o;
    o.pairings = 3;
    // The live seat moves round the table, 0, 1, 2, 0 and so on, so a winner is found at every
    // seat. Two points at three seats mean that both others were beaten.
    for (int i = 0; i < 9; ++i) o.rows.push_back(Row(std::string("P").append(std::to_string(i)), i % 3, 2));
    o.rows.push_back(Row("Lost", 0, 1));           // a live seat that did not win
    o.rows.push_back(Row("Computers", -1, 2));     // no live seat among the first three
    // All eleven rows belong to the first pass, so none is left for the playoffs.
    o.firstPass = 11;
    const std::vector<std::string> qualified = QualifiedNames(o, false);
    ASSERT_EQ(qualified.size(), 9u);
    EXPECT_EQ(qualified[0], "P00");
    EXPECT_EQ(qualified[1], "P11");
    // Table 8 has its live seat at 8 % 3 = 2, hence "P82".
    EXPECT_EQ(qualified[8], "P82");

    const std::vector<TournamentLine> lines = TournamentLines(o, qualified, false);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_TRUE(lines[0].heading);
    EXPECT_EQ(lines[0].texts[0].text, "Players Qualified:");
    EXPECT_TRUE(lines[1].half);
    // Names 1 to 4, 5 to 8 and 9 alone.
    EXPECT_EQ(lines[2].texts.size(), 4u);
    EXPECT_EQ(lines[3].texts.size(), 4u);
    ASSERT_EQ(lines[4].texts.size(), 1u);
    EXPECT_EQ(lines[4].texts[0].x, 10);
    EXPECT_EQ(lines[4].texts[0].text, "P82");
    EXPECT_TRUE(lines[5].texts.empty());
    EXPECT_TRUE(lines[6].rule && lines[6].heading);
    EXPECT_EQ(lines[6].texts[0].text, "Results with human participation");
    // Line q + 7 shows the last row of the first pass.
    ASSERT_EQ(lines[8].texts.size(), 3u);
    EXPECT_EQ(lines[8].texts[0].text, "1");
    EXPECT_EQ(lines[8].texts[1].text, "Computers0 (0) - Computers1 (10) - Computers2 (20)");
    EXPECT_EQ(lines[8].texts[2].x, 330);
    EXPECT_EQ(lines[8].texts[2].text, "played");
    EXPECT_EQ(lines[18].texts[1].text.rfind("P00", 0), 0u);
    // The playoffs have not begun.
    EXPECT_EQ(lines[20].texts[0].text, "Playoff Round");
    EXPECT_EQ(lines.back().texts[0].text, "Playoff Round has not yet begun.");
}

// A four-seat table names its fourth seat, puts the status where the game-day
// window has it, and its winner (three seats beaten) qualifies.
TEST(TournamentOverview, AFourSeatRowShowsEverySeatAndItsWinnerQualifies) {
    PairingOverview o;
    o.pairings = 2;
    // Both rows have one live seat, but at four seats the 2 points of S leave one opponent
    // unbeaten, so only W qualifies.
    o.rows = {Row("W", 3, 3, 1, 4), Row("S", 0, 2, 1, 4)};
    o.firstPass = 2;
    const std::vector<std::string> qualified = QualifiedNames(o, false);
    ASSERT_EQ(qualified.size(), 1u);
    EXPECT_EQ(qualified[0], "W3");
    const std::vector<TournamentLine> lines = TournamentLines(o, qualified, false);
    ASSERT_GE(lines.size(), 8u);
    ASSERT_EQ(lines[7].texts.size(), 3u);
    EXPECT_EQ(lines[7].texts[1].text, "W0 (0) - W1 (10) - W2 (20) - W3 (30)");
    EXPECT_EQ(lines[7].texts[2].x, 405);
}

TEST(TournamentOverview, OnePairingShowsNoPlayoffAndLaterRowsFollowInOrder) {
    PairingOverview single;
    single.pairings = 1;
    single.rows.push_back(Row("A", 0, 2));
    single.firstPass = 1;
    const std::vector<TournamentLine> lines = TournamentLines(single, {}, false);
    for (const TournamentLine& line : lines)
        for (const TournamentLine::Text& t : line.texts) EXPECT_EQ(t.text.find("Playoff"), std::string::npos);

    PairingOverview qualifying;
    // With a first pass of one row, Q and R are the later rows. They keep their order and are
    // numbered from 1 again.
    qualifying.pairings = 2;
    qualifying.qualification = true;
    qualifying.rows = {Row("M", 0, 1), Row("Q", 1, 0, 2), Row("R", 2, 0, 0)};
    qualifying.firstPass = 1;
    const std::vector<TournamentLine> q = TournamentLines(qualifying, {}, false);
    ASSERT_GE(q.size(), 2u);
    // Counting from the end avoids depending on how many lines the headings and the first pass
    // take.
    const TournamentLine& second = q[q.size() - 1];
    const TournamentLine& first = q[q.size() - 2];
    EXPECT_EQ(first.texts[0].text, "1");
    EXPECT_EQ(first.texts[2].x, 300);
    EXPECT_EQ(first.texts[2].text, "in Game");
    EXPECT_EQ(second.texts[0].text, "2");
    EXPECT_EQ(second.texts[2].text, "open");
}

TEST_F(LeagueWindows, TheTournamentWindowCountsItsLinesFromTheOverview) {
    WinPairing();
    auto panel = Open<TournamentPanel>();
    const PairingOverview o = ParsePairingOverview(server->GetPairingOverview(kTournamentRowsWanted));
    ASSERT_GE(o.rows.size(), 1u);
    // The names take size / 4 + 1 lines by integer division: one qualified player gives 1, nine
    // give 3. With Ulla alone the count is therefore the rows plus 9.
    EXPECT_EQ(panel->GetRowCount(), int(o.rows.size()) + 10 + int(panel->Qualified().size() / 4 + 1) - 2);
    // The user won the pairing at four seats: three table points make a winner there.
    EXPECT_EQ(panel->Qualified(), std::vector<std::string>{"Ulla"});
    f.port.ops.clear();
    panel->Paint(Rect{});
    const std::vector<std::string> heading = TextsAt(f.port, 3);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0], "Round: " + std::to_string(server->Block().gameDay));
}

}  // namespace
