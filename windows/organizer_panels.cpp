/*
 * Turns the organizer's packed display records into the rows and lines that the game day, league
 * and tournament panels draw. On a reload a panel asks gGameServer for its data and keeps a copy:
 * the game day and the tournament parse a byte image, the league table takes its standings and
 * participants as they are. Painting reads only that copy, apart from the ranking option, which is
 * asked of the server anew. Without a server the panels show empty data. The functions between
 * parsing and painting work on plain values and leave the drawing port alone, so the panels alone
 * decide where and in which font things appear.
 */
#include "windows/organizer_panels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "organizer/game_server.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "views/game_kind_texts.h"
#include "views/table_services.h"

namespace {

constexpr int kTableRowHeadSize = 6;
// Four names take 132 bytes, totals and list points 16 each, the two sets of table points 4 each
// and the status 1, which makes 173.
constexpr int kTableRowSize = 173;
constexpr int kPairingRowHeadSize = 13;
// One leading byte, the 172 bytes of a table row without its status, four computer flags and the
// status at the end make 178.
constexpr int kPairingRowSize = 178;
constexpr int kDaysListed = 30;
constexpr int kTournamentLineHeight = 13;

// Texts of list 1501.
constexpr int kIndexGameDay = 95;
constexpr int kIndexPosition = 111;  // "Pos.", "Name", "Type", "Num.", "Game Points.", "Score"
constexpr int kIndexNamesHeading = 117;
constexpr int kIndexStatusHeading = 118;
constexpr int kIndexPointsHeading = 119;
constexpr int kIndexPlayed = 120;
constexpr int kIndexOpen = 121;
constexpr int kIndexInGame = 122;
constexpr int kIndexQualified = 123;
constexpr int kIndexHumanResults = 124;
constexpr int kIndexPlayoff = 125;
constexpr int kIndexPlayoffNotBegun = 126;
constexpr int kIndexPlayoffBegun = 127;
constexpr int kIndexRound = 128;
constexpr int kIndexPairings = 129;
constexpr int kIndexPlayers = 130;

std::string Text(int index) { return IndString(kTableMessageList, index); }

std::string NameField(const uint8_t* at) {
    const auto* text = reinterpret_cast<const char*>(at);
    // A name that fills its whole field has no terminating zero; the search then stops at the
    // field's end and the full field is taken.
    return std::string(text, std::find(text, text + kNameFieldSize, '\0'));
}

// The row fields from the names on; names at 0, then totals, list points,
// table points by totals and by list points, and the status.
TableRowRecord ReadRow(const uint8_t* at) {
    TableRowRecord row;
    for (size_t s = 0; s < 4; ++s) {
        row.names[s] = NameField(at + kNameFieldSize * s);
        row.totals[s] = GetI32(at + 132 + 4 * s);
        row.listPoints[s] = GetI32(at + 148 + 4 * s);
        row.pointsByTotals[s] = at[164 + s];
        row.pointsByList[s] = at[168 + s];
    }
    row.status = at[172];
    return row;
}

// Makes the window the port with Arial 10 plain; the rectangle to draw in.
Rect BeginListPaint(ListPanel& panel, WindowRef window) {
    DrawingPort& port = CurrentDrawingPort();
    port.SetPort(window);
    // BeginDraw opens the drawing that each caller must close with EndDraw.
    const Rect rect = panel.BeginDraw(0);
    port.TextFont(kFontArial);
    port.TextSize(10);
    port.TextFace(0);
    return rect;
}

// Without an organizer the answer is false, so game totals are shown.
bool ListPointsOn() { return gGameServer != nullptr && gGameServer->RankByListPoints(); }

std::string Number(int64_t value) { return std::to_string(value); }

void DrawAt(int x, int y, const std::string& text) {
    DrawingPort& port = CurrentDrawingPort();
    port.MoveTo(x, y);
    port.DrawString(text);
}

// The width is measured in the port's current font, so font and size must be set before the call.
// A text 30 wide with its right edge at 200 starts at 170.
void DrawRightAligned(int right, int y, const std::string& text) {
    DrawAt(right - CurrentDrawingPort().StringWidth(text), y, text);
}

void Line(int h1, int v1, int h2, int v2) {
    DrawingPort& port = CurrentDrawingPort();
    port.MoveTo(h1, v1);
    port.LineTo(h2, v2);
}

}  // namespace

// ---- The display records ----

TableRowList ParseTableRows(std::span<const uint8_t> bytes) {
    TableRowList list;
    // Too short an image gives an empty list with day and days 0. The check also keeps the
    // unsigned subtraction below from wrapping.
    if (bytes.size() < size_t(kTableRowHeadSize))
        return list;
    const int count = std::max<int>(GetI16(bytes.data()), 0);
    list.day = GetI16(bytes.data() + 2);
    list.days = GetI16(bytes.data() + 4);
    // The count in the head is not relied on alone: 400 bytes hold (400 - 6) / 173 = 2 whole rows,
    // so a count of 5 still yields 2. A negative count has already become 0.
    const size_t whole = (bytes.size() - kTableRowHeadSize) / kTableRowSize;
    for (size_t i = 0; i < std::min(size_t(count), whole); ++i)
        list.rows.push_back(ReadRow(bytes.data() + kTableRowHeadSize + i * kTableRowSize));
    return list;
}

PairingOverview ParsePairingOverview(std::span<const uint8_t> bytes) {
    PairingOverview overview;
    if (bytes.size() < size_t(kPairingRowHeadSize))
        return overview;
    const uint8_t* head = bytes.data();
    const int count = std::max<int>(GetI16(head), 0);
    overview.firstPass = std::clamp<int>(GetI16(head + 2), 0, count);
    overview.gameDay = GetI16(head + 4);
    overview.pairings = GetI16(head + 6);
    overview.participants = GetI16(head + 8);
    overview.qualification = head[10] != 0;
    const size_t whole = (bytes.size() - kPairingRowHeadSize) / kPairingRowSize;
    for (size_t i = 0; i < std::min(size_t(count), whole); ++i) {
        const uint8_t* at = head + kPairingRowHeadSize + i * kPairingRowSize;
        PairingRowRecord record;
        record.fromCurrent = at[0];
        // ReadRow takes its status from the byte after the table points, which in this layout is
        // the first computer flag. The real status stands last in the row and replaces it below.
        record.row = ReadRow(at + 1);
        for (size_t s = 0; s < 4; ++s) record.computer[s] = at[173 + s];
        record.row.status = at[177];
        overview.rows.push_back(record);
    }
    // Fewer rows may have been read than the head announces. TournamentLines indexes the rows up
    // to firstPass, so it must not exceed their number.
    overview.firstPass = std::min<int>(overview.firstPass, int(overview.rows.size()));
    return overview;
}

// ---- What the windows show ----

DaySelector MakeDaySelector(int days, int shown) {
    DaySelector selector;
    int first = 1;
    int last = days;
    // The list is shortened only while more than 30 days follow the one shown. Of 100 days, day 50
    // lists 40 to 59 and day 5 lists 1 to 30, each followed by "..."; day 75 lists all 100.
    const bool cut = shown < days - kDaysListed;
    if (cut) {
        first = shown <= 10 ? 1 : shown - 10;
        last = shown <= 10 ? kDaysListed : shown + 9;
    }
    for (int day = first; day <= last; ++day) {
        selector.entries.push_back(std::to_string(day) + ".");
        if (day == shown)
            selector.selected = day - first + 1;
    }
    if (cut)
        selector.entries.push_back("...");
    return selector;
}

int DayOfEntry(const std::string& entry) {
    // The closing dot is dropped first: "12." becomes "12" and gives 12, while "..." becomes "..",
    // whose second character is a dot, and gives 0. An empty entry gives 0 as well.
    const std::string shortened = entry.substr(0, entry.empty() ? 0 : entry.size() - 1);
    if (shortened.size() >= 2 && shortened[1] == '.')
        return 0;
    return std::atoi(shortened.c_str());
}

std::string TableStatusText(int status) {
    switch (status) {
    case 1: return Text(kIndexPlayed);
    case 2: return Text(kIndexInGame);
    // Unknown status values read as open, just like 0.
    default: return Text(kIndexOpen);
    }
}

// The names and points are arrays of four, so seats must not exceed 4.
std::string SeatsText(const TableRowRecord& row, int seats, bool listPoints) {
    std::string text;
    for (size_t s = 0; s < size_t(seats); ++s) {
        if (s > 0)
            text += " - ";
        text += row.names[s] + " (" + Number(listPoints ? row.listPoints[s] : row.totals[s]) + ")";
    }
    return text;
}

std::string TablePointsText(const TableRowRecord& row, int seats, bool listPoints) {
    std::string text;
    for (size_t s = 0; s < size_t(seats); ++s) {
        if (s > 0)
            text += ":";
        // The points are bytes; Number turns a 3 into the digit, where appending the byte itself
        // would add a control character.
        text += Number(listPoints ? row.pointsByList[s] : row.pointsByTotals[s]);
    }
    return text;
}

namespace {

// A four-seat game's rows name a fourth seat; a Skat table's leave it empty.
int SeatCount(const TableRowRecord& row) { return row.names[3].empty() ? 3 : 4; }

}  // namespace

std::vector<std::string> QualifiedNames(const PairingOverview& overview, bool listPoints) {
    std::vector<std::string> names;
    for (const PairingRowRecord& record : overview.rows) {
        const int seats = SeatCount(record.row);
        for (size_t s = 0; s < size_t(seats); ++s) {
            if (record.computer[s] != 0)
                continue;
            // The table's winner, who qualifies, takes one table point a seat beaten.
            const int points = listPoints ? record.row.pointsByList[s] : record.row.pointsByTotals[s];
            // The winner has beaten all the other seats, which means 2 points at a table of three
            // and 3 at a table of four.
            if (points == seats - 1)
                names.push_back(record.row.names[s]);
            // The row ends with its first live player, whether that player won or not; a live
            // player on a later seat is not looked at.
            break;
        }
    }
    return names;
}

// Builds the whole page as a list, top to bottom: the qualified names, the first-pass results,
// then the playoff part. Eight lines are fixed; with them come the name lines and one line for
// each row. TournamentPanel::ReloadData computes its line count from the same pattern, so a line
// added or removed here must be matched there.
std::vector<TournamentLine> TournamentLines(const PairingOverview& overview,
                                            const std::vector<std::string>& qualified,
                                            bool listPoints) {
    std::vector<TournamentLine> lines;
    auto add = [&lines](TournamentLine line) { lines.push_back(std::move(line)); };
    auto heading = [](int index, bool rule) {
        TournamentLine line;
        line.texts.push_back({20, Text(index)});
        line.heading = true;
        line.rule = rule;
        return line;
    };
    auto rowLine = [&](int number, const PairingRowRecord& record, int statusX) {
        TournamentLine line;
        const int seats = SeatCount(record.row);
        line.texts.push_back({4, Number(number)});
        line.texts.push_back({30, SeatsText(record.row, seats, listPoints)});
        // A fourth name moves the status as far right as the game-day window has it.
        line.texts.push_back({statusX + (seats == 4 ? 75 : 0), TableStatusText(record.row.status)});
        return line;
    };
    TournamentLine half;
    half.half = true;
    add(heading(kIndexQualified, false));
    add(half);
    // Names stand four to a line. Six names give q = 1 and two lines; four names also give two,
    // the second empty, and no names give one empty line. ReloadData counts size / 4 + 1 for the
    // same reason.
    const size_t q = qualified.size() / 4;
    for (size_t n = 0; n <= q; ++n) {
        TournamentLine names;
        static constexpr int kColumns[4] = {10, 120, 230, 340};
        for (size_t k = 0; k < 4 && 4 * n + k < qualified.size(); ++k)
            names.texts.push_back({kColumns[k], qualified[4 * n + k]});
        add(names);
    }
    add({});
    add(heading(kIndexHumanResults, true));
    add(half);
    const int f = overview.firstPass;
    // The newest result of the first pass comes first.
    for (int i = f - 1; i >= 0; --i) add(rowLine(f - i, overview.rows[size_t(i)], 330));
    add({});
    const bool playoffs = overview.pairings != 1 || overview.qualification;
    // Without playoffs an empty line takes the heading's place, so the number of lines stays the
    // same.
    add(playoffs ? heading(kIndexPlayoff, true) : TournamentLine{});
    add({});
    const int count = int(overview.rows.size());
    // Rows beyond the first pass belong to the playoff part and are numbered from 1 in their
    // stored order. If there are none, a note says whether the playoff has begun, unless there is
    // just one pairing and thus nothing to announce.
    if (count != f) {
        for (int i = f; i < count; ++i) add(rowLine(i - f + 1, overview.rows[size_t(i)], 300));
    } else if (overview.pairings != 1) {
        TournamentLine note;
        note.texts.push_back({20, Text(overview.qualification ? kIndexPlayoffBegun : kIndexPlayoffNotBegun)});
        add(note);
    }
    return lines;
}

std::vector<LeagueRow> LeagueRows(const std::vector<StandingsEntry>& standings,
                                  const ParticipantList& participants, bool listPoints) {
    std::vector<LeagueRow> rows;
    // The order of the standings is kept. A participant number that is not found leaves the name
    // empty and the style 0, but the row still appears.
    for (const StandingsEntry& e : standings) {
        LeagueRow row;
        row.rank = e.rank;
        for (const Participant& p : participants.entries)
            if (p.number == e.participant) {
                row.name = p.Name();
                row.styleCode = p.style;
            }
        row.games = e.games;
        row.sum = listPoints ? e.listPoints : e.totals;
        row.tablePoints = listPoints ? e.pointsByList : e.pointsByTotals;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Codes 16 to 19 map to 160 to 163, so 17 gives 161. The two refused ranges are caught here and
// never reach the Doko lookup, which answers for all the remaining codes.
int SchafStyleTextIndex(int styleCode) {
    if (styleCode >= 16 && styleCode <= 19)
        return 160 + styleCode - 16;
    if ((styleCode >= 11 && styleCode <= 14) || (styleCode >= 21 && styleCode <= 24))
        return -1;
    return DokoStyleTextIndex(styleCode);
}

// ---- The game day ----

void GameDayPanel::InitList(GameSession* owner, WindowRef window, Preferences* preferences, int verticalBar,
                            int horizontalBar, RootObject* tableView) {
    rows_ = {};
    CurrentTableServices().ReloadResultList();
    // The day is set before the base class takes over, so whatever that loads starts from the
    // organizer's current day, or from day 1 without an organizer.
    shownDay_ = int16_t(gGameServer != nullptr ? gGameServer->Block().gameDay : 1);
    ListPanel::InitList(owner, window, preferences, verticalBar, horizontalBar, tableView);
}

void GameDayPanel::ReloadData() {
    rows_ = {};
    if (gGameServer != nullptr)
        rows_ = ParseTableRows(gGameServer->GetTableRowsForDay(shownDay_));
    // The number of days comes with the rows, so they must be fetched first. The combo box is then
    // filled in the order of selector_, which OnCommand relies on to find the chosen entry by its
    // position.
    selector_ = MakeDaySelector(rows_.days, shownDay_);
    DrawingPort& port = Port();
    port.ResetCombo(window_, selectorId_);
    for (const std::string& entry : selector_.entries) port.AddComboEntry(window_, selectorId_, entry);
    port.SelectComboEntry(window_, selectorId_, selector_.selected);
}

void GameDayPanel::OnCommand(int code) {
    if (code != 1)
        return;
    const int entry = Port().ComboSelection(window_, selectorId_);
    // Entries count from 1. Anything outside the list, such as no selection, is ignored.
    if (entry < 1 || size_t(entry) > selector_.entries.size())
        return;
    const int day = DayOfEntry(selector_.entries[size_t(entry) - 1]);
    if (day == 0) {
        // "..." names no day: the list is built again around the day shown.
        SysBeep(1);
        Invalidate();
        ReloadData();
        return;
    }
    // Choosing the day already shown would only fetch the same rows again.
    if (day == shownDay_)
        return;
    Invalidate();
    // ReloadData asks for the rows of shownDay_, so the new day must be stored before the call.
    shownDay_ = int16_t(day);
    ReloadData();
}

bool GameDayPanel::PrintPage(const Rect& rect, int page) {
    DrawingPort& port = Port();
    port.TextFont(kFontArial);
    port.TextSize(12);
    DrawAt(30, 17, Text(kIndexGameDay));
    DrawAt(100, 17, Number(shownDay_));
    return ListPanel::PrintPage(rect, page);
}

// The two game-day panels share this drawing and differ only in seats and column places. Every
// column is moved left by the horizontal scroll; the line under the headings is not, as it spans
// the window anyway.
void GameDayPanel::PaintDay(int seats, int statusX, int pointsX) {
    KeepPort keep;
    const Rect rect = BeginListPaint(*this, window_);
    const int h = Shift();
    DrawAt(30 - h, 34, Text(kIndexNamesHeading));
    DrawAt(statusX - h, 34, Text(kIndexStatusHeading));
    DrawAt(pointsX - h, 34, Text(kIndexPointsHeading));
    Line(rect.left, 36, rect.right - 15, 36);
    for (int x : {25, statusX - 5, pointsX - 5}) Line(x - h, 21, x - h, rect.bottom);
    // Three seats show list points where the option asks for them; four seats have none.
    const bool listPoints = seats == 3 && ListPointsOn();
    // Drawing starts at the row scrolled to and ends at the last row or the window's bottom, so
    // hidden rows cost nothing. The numbers shown are those of the whole list, not of the visible
    // part.
    for (int i = std::max(FirstRow(), 0), y = 49; i < GetRowCount() && y < rect.bottom; ++i, y += kListRowHeight) {
        const TableRowRecord& row = rows_.rows[size_t(i)];
        DrawAt(4 - h, y, Number(i + 1));
        DrawAt(30 - h, y, SeatsText(row, seats, listPoints));
        DrawAt(statusX - h, y, TableStatusText(row.status));
        DrawAt(pointsX - h, y, TablePointsText(row, seats, listPoints));
    }
    EndDraw();
}

void GameDayPanel::Paint(const Rect&) {
    PaintDay(3, 355, 405);
    // Set after PaintDay has returned, so this font is left behind for whatever draws next.
    Port().TextFont(kFontCourierNew);
    Port().TextSize(12);
}

// The fourth seat lengthens the names column, so both columns after it stand 50 pixels further
// right than with three seats.
void DokoGameDayPanel::Paint(const Rect&) { PaintDay(4, 405, 455); }

// ---- The league table ----

void LeagueTablePanel::InitList(GameSession* owner, WindowRef window, Preferences* preferences,
                                int verticalBar, int horizontalBar, RootObject* tableView) {
    standings_.clear();
    participants_ = {};
    // Zero means not yet measured and makes the next ReloadData measure the names afresh.
    nameWidth_ = 0;
    ListPanel::InitList(owner, window, preferences, verticalBar, horizontalBar, tableView);
}

void LeagueTablePanel::ReloadData() {
    standings_.clear();
    participants_ = {};
    if (gGameServer == nullptr)
        return;
    standings_ = gGameServer->Standings();
    participants_ = gGameServer->Participants();
    // A width once found stays until InitList, so the columns keep their places across reloads.
    // With no participants it stays 0 and is measured on the next reload.
    if (nameWidth_ != 0)
        return;
    // Measured once, in the font the window draws with.
    KeepPort keep;
    DrawingPort& port = Port();
    // The font must match the one BeginListPaint sets, or the names column would not fit the names
    // drawn.
    port.SetPort(window_);
    port.TextFont(kFontArial);
    port.TextSize(10);
    for (const Participant& p : participants_.entries)
        nameWidth_ = int16_t(std::max<int>(nameWidth_, port.StringWidth(p.Name())));
}

void LeagueTablePanel::Paint(const Rect&) {
    KeepPort keep;
    const Rect rect = BeginListPaint(*this, window_);
    const int h = Shift();
    // All columns after the name hang on its width. With nameWidth_ 85, c is 100: the headings
    // stand at 3, 30, 140, 220, 250 and 320, the lines at 25, 120, 205, 245 and 315.
    const int c = nameWidth_ + 15;
    const int headings[6] = {3, 30, c + 40, c + 120, c + 150, c + 220};
    const int lines[5] = {25, c + 20, c + 105, c + 145, c + 215};
    // A heading wider than its column in the window's font is drawn smaller
    // rather than across the next column's line.
    for (int k = 0; k < 6; ++k) {
        // A heading may reach to 2 pixels before its column's line, the last one to the window's
        // edge. With c = 100 the style heading has 205 - 2 - 140 = 63 pixels.
        const int room = k < 5 ? lines[k] - 2 - headings[k] : rect.right - headings[k];
        // The six headings must stand one after another in the text list, since k is added to the
        // first index.
        DrawStringWithin(Port(), headings[k] - h, 15, Text(kIndexPosition + k), room, 10, 7);
    }
    Line(rect.left, 17, rect.right - 15, 17);
    for (int x : lines) Line(x - h, rect.top, x - h, rect.bottom);
    // The rows are put together on each paint, so a changed ranking option shows without fetching
    // the standings again.
    const std::vector<LeagueRow> rows = LeagueRows(standings_, participants_, ListPointsOn());
    for (int i = std::max(FirstRow(), 0), y = 30; i < int(rows.size()) && y < rect.bottom;
         ++i, y += kListRowHeight) {
        const LeagueRow& row = rows[size_t(i)];
        DrawAt(5 - h, y, Number(row.rank));
        DrawAt(30 - h, y, row.name);
        // A style name wider than its column is drawn smaller, and cut at the column's line.
        DrawStringWithin(Port(), c + 25 - h, y, GetStyleName(row.styleCode), lines[2] - 2 - (c + 25), 10, 7);
        // The numbers end a few pixels before the next column's line: games at c + 139 before the
        // line at c + 145, sums at c + 205 before c + 215.
        DrawRightAligned(c + 139 - h, y, Number(row.games));
        DrawRightAligned(c + 205 - h, y, Number(row.sum));
        DrawRightAligned(c + 255 - h, y, Number(row.tablePoints));
    }
    EndDraw();
}

std::string DokoLeagueTablePanel::GetStyleName(int styleCode) { return GameStyleName(styleCode); }

std::string SchafLeagueTablePanel::GetStyleName(int styleCode) {
    const int index = SchafStyleTextIndex(styleCode);
    // A code without a text gives an empty string, and the column stays blank.
    return index < 0 ? std::string() : IndString(kGeneralTextList, index);
}

// ---- The tournament ----

void TournamentPanel::InitList(GameSession* owner, WindowRef window, Preferences* preferences, int verticalBar,
                               int horizontalBar, RootObject* tableView) {
    overview_ = {};
    qualified_.clear();
    lineCount_ = 0;
    ListPanel::InitList(owner, window, preferences, verticalBar, horizontalBar, tableView);
}

void TournamentPanel::ReloadData() {
    const int before = lineCount_;
    overview_ = {};
    if (gGameServer != nullptr)
        overview_ = ParsePairingOverview(gGameServer->GetPairingOverview(kTournamentRowsWanted));
    // The winners are picked from the overview just fetched, so this must follow the parsing.
    qualified_ = QualifiedNames(overview_, ListPointsOn());
    // GetRowCount takes 2 off again, which leaves the eight fixed lines, the rows and the name
    // lines. Five rows and six names give 5 + 10 + 2 = 17 here and 15 lines on the page.
    lineCount_ = int32_t(overview_.rows.size()) + 10 + int32_t(qualified_.size() / 4 + 1);
    // The scroll bars are set anew only when the number of lines has changed.
    if (lineCount_ != before)
        UpdateScrollBars(GetRowCount());
}

void TournamentPanel::Paint(const Rect&) {
    KeepPort keep;
    DrawingPort& port = Port();
    const Rect rect = BeginListPaint(*this, window_);
    const int h = Shift();
    // The round, pairings and players stay at the top while the lines below scroll; they move only
    // with the horizontal shift.
    DrawAt(3 - h, 15, Text(kIndexRound) + " " + Number(overview_.gameDay));
    DrawAt(90 - h, 15, Text(kIndexPairings) + " " + Number(overview_.pairings));
    DrawAt(240 - h, 15, Text(kIndexPlayers) + " " + Number(overview_.participants));
    Line(rect.left, 18, rect.right, 18);
    const std::vector<TournamentLine> lines = TournamentLines(overview_, qualified_, ListPointsOn());
    int y = 32;
    // Lines count from 1, hence the index n - 1. The test against the vector's size keeps that
    // index valid whatever lineCount_ says.
    for (int n = FirstRow() + 1; y < rect.bottom && n < lineCount_ && n <= int(lines.size()); ++n) {
        const TournamentLine& line = lines[size_t(n) - 1];
        if (line.rule)
            Line(rect.left, y - 14, rect.right, y - 14);
        // The face is set for every line, so a heading's bold and underline do not carry over to
        // the line after it.
        port.TextFace(line.heading ? kStyleBold | kStyleUnderline : 0);
        for (const TournamentLine::Text& text : line.texts) DrawAt(text.x - h, y, text.text);
        // A half line moves the baseline by 13 - 5 = 8 pixels, so it serves as a small gap under a
        // heading.
        y += line.half ? kTournamentLineHeight - 5 : kTournamentLineHeight;
    }
    port.TextFace(0);
    EndDraw();
}
