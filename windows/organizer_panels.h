#pragma once
// The panels of the league and tournament windows: the game day (the tables
// of one day, chosen in a drop-down list of the days), the league table (the
// standings) and the tournament overview (the players qualified so far and
// the results of the tables with a live player). Each keeps its own copy of
// the organizer's display records and fetches them anew on every reload;
// what each shows for a state of the organizer is decided by the plain
// functions below, which the panels draw.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/organizer_records.h"
#include "windows/list_panels.h"

// ---- The organizer's display records, read ----

struct TableRowRecord {
    std::array<std::string, 4> names;
    std::array<int32_t, 4> totals{};
    std::array<int32_t, 4> listPoints{};
    std::array<uint8_t, 4> pointsByTotals{};
    std::array<uint8_t, 4> pointsByList{};
    uint8_t status = 0;  // 0 open, 1 played, 2 in game
};

struct TableRowList {
    int day = 0;
    int days = 0;
    std::vector<TableRowRecord> rows;
};
// The rows a table-row list image holds; as many as are whole in it.
TableRowList ParseTableRows(std::span<const uint8_t> bytes);

struct PairingRowRecord {
    uint8_t fromCurrent = 0;  // a row of the current pairings during a qualification round
    TableRowRecord row;
    std::array<uint8_t, 4> computer{};
};

struct PairingOverview {
    int firstPass = 0;  // the rows taken from the main round's pairings
    int gameDay = 0;
    int pairings = 0;
    int participants = 0;
    bool qualification = false;
    std::vector<PairingRowRecord> rows;
};
PairingOverview ParsePairingOverview(std::span<const uint8_t> bytes);

// ---- What the windows show ----

inline constexpr int kDaySelectorItem = 200;
inline constexpr int kTournamentRowsWanted = 5;

// The drop-down list of the game days: all of them, or thirty around the
// day shown and "..." when there are many; selected counts from 1.
struct DaySelector {
    std::vector<std::string> entries;
    int selected = 1;
};
DaySelector MakeDaySelector(int days, int shown);
// The day an entry names; 0 for "...", which names none.
int DayOfEntry(const std::string& entry);

std::string TableStatusText(int status);
// "Name (total) - ..." of a row's seats with the list points or game totals.
std::string SeatsText(const TableRowRecord& row, int seats, bool listPoints);
// "3:2:1:0": the table points by list points or by game totals.
std::string TablePointsText(const TableRowRecord& row, int seats, bool listPoints);

// The first seat of 0 to 2 that a live player holds, of each row in order,
// when it has won its table.
std::vector<std::string> QualifiedNames(const PairingOverview& overview, bool listPoints);

// One line of the tournament overview: texts at their places, a line drawn
// above it, bold and underlined, or a half line.
struct TournamentLine {
    struct Text {
        int x;
        std::string text;
    };
    std::vector<Text> texts;
    bool heading = false;  // bold and underlined
    bool rule = false;     // a horizontal line 14 pixels above the baseline
    bool half = false;     // only half as high
};
// The lines after the heading, the first for line 1.
std::vector<TournamentLine> TournamentLines(const PairingOverview& overview,
                                            const std::vector<std::string>& qualified,
                                            bool listPoints);

struct LeagueRow {
    int rank = 0;
    std::string name;
    int styleCode = 0;
    int games = 0;
    int32_t sum = 0;     // list points or game totals
    int tablePoints = 0;  // by list points or by game totals
};
// The standings in their order with each participant's name and style.
std::vector<LeagueRow> LeagueRows(const std::vector<StandingsEntry>& standings,
                                  const ParticipantList& participants, bool listPoints);

// ---- The panels ----

// The tables of one game day; its own drawing shows three seats.
class GameDayPanel : public ListPanel {
public:
    void InitList(GameSession* owner, WindowRef window, Preferences* preferences, int verticalBar,
                  int horizontalBar, RootObject* tableView) override;
    void ReloadData() override;
    // The day selector changed (1).
    void OnCommand(int code) override;
    void Paint(const Rect& rect) override;
    bool PrintPage(const Rect& rect, int page) override;
    int GetHeaderHeight() override { return 0; }
    int GetRowCount() override { return int(rows_.rows.size()); }

    int ShownDay() const { return shownDay_; }
    const DaySelector& Selector() const { return selector_; }
    const TableRowList& Rows() const { return rows_; }

protected:
    // The headings and the rows with their seats, status and table points at these places.
    void PaintDay(int seats, int statusX, int pointsX);

    TableRowList rows_;
    int32_t selectorId_ = kDaySelectorItem;
    int16_t shownDay_ = 1;
    DaySelector selector_;
};

class DokoGameDayPanel : public GameDayPanel {
public:
    void Paint(const Rect& rect) override;
};

class LeagueTablePanel : public ListPanel {
public:
    void InitList(GameSession* owner, WindowRef window, Preferences* preferences, int verticalBar,
                  int horizontalBar, RootObject* tableView) override;
    void ReloadData() override;
    void Paint(const Rect& rect) override;
    int GetHeaderHeight() override { return 0; }
    int GetRowCount() override { return int(standings_.size()); }

    int NameWidth() const { return nameWidth_; }

protected:
    std::vector<StandingsEntry> standings_;
    ParticipantList participants_;
    int16_t nameWidth_ = 0;
};

class DokoLeagueTablePanel : public LeagueTablePanel {
public:
    std::string GetStyleName(int styleCode) override;
};

class SchafLeagueTablePanel : public LeagueTablePanel {
public:
    std::string GetStyleName(int styleCode) override;
};

class TournamentPanel : public ListPanel {
public:
    void InitList(GameSession* owner, WindowRef window, Preferences* preferences, int verticalBar,
                  int horizontalBar, RootObject* tableView) override;
    void ReloadData() override;
    void Paint(const Rect& rect) override;
    int GetHeaderHeight() override { return 0; }
    int GetRowCount() override { return lineCount_ - 2; }

    const std::vector<std::string>& Qualified() const { return qualified_; }

protected:
    std::vector<std::string> qualified_;
    PairingOverview overview_;
    int32_t lineCount_ = 0;
};

// The list 1600 index of a Schafkopf style's name, -1 for a code without one.
int SchafStyleTextIndex(int styleCode);
