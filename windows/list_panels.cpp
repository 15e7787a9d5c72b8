/*
 * Keeps the positions of scrolling lists and draws the Doppelkopf score sheet with them. A panel
 * finds its two bars by control number through CurrentScrollBars, which answers either an
 * installed object or a built-in one. Painting starts with BeginDraw, which may re-fit the ranges
 * and move both bars, so positions have to be read after it; EndDraw closes the bracket. Printing
 * uses the same Paint, with the bars set to the page for the time of the call and then put back.
 */
#include "windows/list_panels.h"

#include <algorithm>

#include "doko/four_player_session.h"
#include "doko/score_list.h"
#include "engine/cards.h"
#include "media/card_sets.h"
#include "organizer/remote_link.h"
#include "program/program_state.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"

namespace {

constexpr int kArial = 3;
// This comes to 25 pixels.
constexpr int kNumberRoom = 32 - 2 - 5;  // from x = 5 to 2 pixels before the line at 32
constexpr int kSmallestHeadingSize = 7;
ScrollBars* gScrollBars = nullptr;

}  // namespace

// ---- Scroll bars ----

ScrollBars::Bar& ScrollBars::Find(int control) {
    // An unknown control gets a new entry with value and maximum 0, so even a plain query adds a
    // bar.
    for (int i = 0; i < used_; ++i)
        if (bars_[i].control == control)
            return bars_[i];
    if (used_ == 16)
        used_ = 0;  // only a few windows scroll; the oldest bar is forgotten
    bars_[used_] = Bar{control, 0, 0};
    return bars_[used_++];
}

int ScrollBars::Value(int control) { return Find(control).value; }
int ScrollBars::Maximum(int control) { return Find(control).maximum; }

void ScrollBars::SetValue(int control, int value) {
    Bar& bar = Find(control);
    // Clamping uses the current maximum, so a new bar needs its maximum first; until then each
    // value becomes 0.
    bar.value = std::clamp(value, 0, std::max(bar.maximum, 0));
}

void ScrollBars::SetMaximum(int control, int maximum) {
    Bar& bar = Find(control);
    bar.maximum = std::max(maximum, 0);
    // A shrinking range pulls the value along: value 8 with a new maximum of 5 becomes 5.
    bar.value = std::min(bar.value, bar.maximum);
}

ScrollBars& CurrentScrollBars() {
    static ScrollBars kept;
    return gScrollBars != nullptr ? *gScrollBars : kept;
}

// Answers the former object so that the caller can put it back. Ownership stays with the caller;
// nothing is deleted here.
ScrollBars* SetScrollBars(ScrollBars* bars) {
    ScrollBars* old = gScrollBars;
    gScrollBars = bars;
    return old;
}

bool StepScrollBar(int control, int code) {
    static constexpr int kSteps[4] = {-1, 1, -5, 5};
    if (code < 0 || code > 3)
        return false;
    ScrollBars& bars = CurrentScrollBars();
    // The change is measured after clamping. From value 3, code 2 asks for -2 and gets 0, which is
    // true; the same step again stays at 0 and is false.
    const int before = bars.Value(control);
    bars.SetValue(control, before + kSteps[code]);
    return bars.Value(control) != before;
}

// ---- ListPanel ----

void ListPanel::InitList(GameSession* owner, WindowRef window, Preferences* preferences, int verticalBar,
                         int horizontalBar, RootObject* tableView) {
    Init(owner, preferences, window, nullptr);
    verticalBar_ = verticalBar;
    horizontalBar_ = horizontalBar;
    tableView_ = tableView;
    printing_ = 0;
    // The list is reloaded before its rows are counted, so that the scroll range fits the new
    // data.
    if (gOrganizerRunning != 0 || gLinkConnected != 0)
        ReloadData();
    UpdateScrollBars(GetRowCount());
}

void ListPanel::UpdateScrollBars(int rows) {
    ScrollBars& bars = CurrentScrollBars();
    const Rect client = Port().ClientRect(window_);
    // A content width of 570 in a client area of 400 leaves 170, or 42 steps of 4 pixels.
    const int excess = std::max(GetContentWidth() - (client.right - client.left), 0);
    bars.SetMaximum(horizontalBar_, excess / kListScrollStep);
    bars.SetValue(horizontalBar_, 0);
    // With a client bottom of 300 and a header of 16, 284 / 15 gives 18, less 2 is 16 visible
    // rows. For 20 rows the maximum is then 4, and the value set to it below brings the newest
    // rows into view.
    const int visible = (client.bottom - GetHeaderHeight()) / kListRowHeight - 2;
    const int maximum = std::max(rows - visible, 0);
    bars.SetMaximum(verticalBar_, maximum);
    bars.SetValue(verticalBar_, maximum);
}

Rect ListPanel::BeginDraw(int headerHeight) {
    const int rows = GetRowCount();
    // A printed page has no clip to save and must keep the range that PrintPage set, so it leaves
    // before both. EndDraw makes the same test, which keeps SaveClip and RestoreClip paired.
    if (printing_ != 0)
        return printRect_;
    const Rect rect = Port().ClientRect(window_);
    SaveClip();
    Port().ClipRect(rect);
    const int maximum = CurrentScrollBars().Maximum(verticalBar_);
    // One more row than the fitted range is tolerated. In the 300-pixel window with maximum 4, 21
    // rows give 4 < 4 and nothing moves; 22 rows give 4 < 5 and the list is fitted again.
    if (maximum < rows + 1 - (rect.bottom - headerHeight) / kListRowHeight)
        UpdateScrollBars(rows);  // the list has grown beyond the range
    else if (rows < 1 && maximum > 1)
        UpdateScrollBars(rows);  // the list was emptied
    return rect;
}

void ListPanel::EndDraw() {
    if (printing_ == 0)
        RestoreClip();
}

Rect ListPanel::GetBounds() { return printing_ != 0 ? printRect_ : Port().ClientRect(window_); }

bool ListPanel::PrintPage(const Rect& rect, int page) {
    // Pages count from 1. A height of 700 with a header of 16 holds (700 - 34) / 15 = 44 rows, so
    // page 2 starts at row index 44. At least one row per page keeps printing moving forward.
    const int perPage = std::max((rect.bottom - rect.top - (GetHeaderHeight() + 18)) / kListRowHeight, 1);
    ScrollBars& bars = CurrentScrollBars();
    const int vertical = bars.Value(verticalBar_);
    const int horizontal = bars.Value(horizontalBar_);
    const int verticalMaximum = bars.Maximum(verticalBar_);
    printRect_ = rect;
    // The rows of the page stand first, wherever the window's range ends.
    bars.SetMaximum(verticalBar_, std::max(GetRowCount(), (page - 1) * perPage));
    bars.SetValue(horizontalBar_, 0);
    bars.SetValue(verticalBar_, (page - 1) * perPage);
    printing_ = 1;
    Paint(rect);
    printing_ = 0;
    // The maximum goes back before the value, because SetValue would otherwise clamp the window's
    // position to the range of the printed page.
    bars.SetMaximum(verticalBar_, verticalMaximum);
    bars.SetValue(verticalBar_, vertical);
    bars.SetValue(horizontalBar_, horizontal);
    // True asks for another page: with 50 rows and 44 per page, page 1 gives 50 > 44 and page 2
    // gives 50 > 88.
    return GetRowCount() > page * perPage;
}

// ---- The Doppelkopf score sheet ----

std::string DokoGameKindText(int32_t kind, int trumpSuit) {
    // These two are compared as whole values, before the mask below strips the kind to its base.
    if (kind == kCardExchangeFlag || kind == kThrowInFlag)
        return IndString(kGeneralTextList, 122);
    struct KindText {
        int32_t kind;
        int index;
        bool suit;
    };
    static constexpr KindText kTexts[] = {
        {0, 22, false},      {kNormalGame, 22, false},   {kPureSuitSolo, 23, true},
        {kSuitSolo, 24, true}, {kJacksSolo, 25, false},  {kQueensSolo, 26, false},
        {kSuitJacksSolo, 27, true}, {kSuitQueensSolo, 28, true}, {kAceSolo, 29, false},
        {kJacksKingsSolo, 30, false}, {kQueensJacksSolo, 31, false}, {kJacksQueensSolo, 32, false},
        {kKingsSolo, 33, false}, {kQueensJacksKingsSolo, 34, false}, {kMarriage, 35, false}};
    const int32_t k = kind & kKindMask;
    // The German-suit wording of each entry lies 14 strings further on: 22 becomes 36.
    const int shift = gGermanSuits != 0 ? 14 : 0;
    for (const KindText& t : kTexts) {
        if (t.kind != k)
            continue;
        const std::string text = IndString(kGeneralTextList, t.index + shift);
        if (!t.suit)
            return text;
        // The mask keeps the suit within 0 to 3, whatever the stored value is.
        const int suit = trumpSuit & 3;
        const std::string suitName = gGermanSuits != 0 ? IndString(kTableMessageList, 161 + suit)
                                                       : IndString(kGeneralTextList, 8 + suit);
        // The pure suit solo puts the suit between two strings, 23 and 24; the other suit games
        // put it in front of their one string.
        if (k == kPureSuitSolo)
            return text + suitName + IndString(kGeneralTextList, 24 + shift);
        return suitName + text;
    }
    // A kind without an entry in the table gives an empty name.
    return {};
}

const void* DokoScoreSheetPanel::List() {
    // Null when there is no owner or it isn't a four-player session. Paint then draws the empty
    // sheet with totals of 0.
    auto* session = dynamic_cast<FourPlayerSession*>(owner_);
    return session != nullptr ? session->ScoreList() : nullptr;
}

int DokoScoreSheetPanel::GetRowCount() { return std::max(ScoreCount(List()), 0); }

std::string DokoScoreSheetPanel::GetGameText(int32_t kind, int trumpSuit) {
    return DokoGameKindText(kind, trumpSuit);
}

std::string DokoScoreSheetPanel::FormatTotal(int, const std::string& total) { return total; }

void DokoScoreSheetPanel::ReloadData() {
    // The organizer keeps no results of the user's own table yet, so the
    // session's list stays: resetting it would lose the games of the series.
}

// The rectangle passed in is ignored; BeginDraw supplies the window's client area or the printed
// page.
void DokoScoreSheetPanel::Paint(const Rect&) {
    KeepPort keep;
    DrawingPort& port = Port();
    port.SetPort(window_);
    const Rect rect = BeginDraw(16);
    const int h = Shift();
    port.TextFont(kArial);
    port.TextSize(9);
    port.TextFace(0);
    // "Num." keeps clear of the column's line in any font, smaller when it must be.
    DrawStringWithin(port, 5 - h, 13, IndString(kTableMessageList, 35), kNumberRoom, 9, kSmallestHeadingSize);
    port.MoveTo(32 - h, 0);
    port.LineTo(32 - h, rect.bottom);
    port.MoveTo(37 - h, 13);
    port.DrawString(IndString(kTableMessageList, 34));
    for (int p = 0; p < 4; ++p) {
        // Zeroed first, so that without an owner the heading is an empty string.
        char name[kPlayerNameBuffer] = {};
        if (owner_ != nullptr)
            owner_->GetPlayerName(name, p);
        const int x = 140 + 110 * p - h;
        // Centres the name in the 105 pixels of its column: a name 45 wide starts 30 pixels in.
        port.MoveTo(x + (105 - port.StringWidth(name)) / 2, 13);
        port.DrawString(name);
        port.MoveTo(x, rect.top);
        port.LineTo(x, rect.bottom);
    }
    port.MoveTo(rect.left, 18);
    port.LineTo(rect.right, 18);

    const void* list = List();
    const int count = GetRowCount();
    int e = std::max(FirstRow(), 0);
    // Rows stop above the bottom 16 pixels, which belong to the totals.
    for (int y = 30; y < rect.bottom - 16 && e < count; ++e, y += kListRowHeight) {
        const GameResult& entry = ScoreEntry(list, e);
        // From the 1000th game on, the number starts 3 pixels further left to make room for its
        // fourth digit.
        port.MoveTo((e >= 999 ? 2 : 5) - h, y);
        port.DrawString(std::to_string(e + 1));
        port.MoveTo(37 - h, y);
        port.DrawString(GetGameText(entry.gameKind, entry.trumpSuit) + (entry.bockGame != 0 ? " (B)" : ""));
        for (int r = 0; r < 4; ++r) {
            std::string points = "(";
            if (entry.clearResult != 0 && IsWinnerOf(entry, r))
                points += "*, ";
            points += std::to_string(entry.seatPoints[r]) + ")";
            port.MoveTo(143 + 110 * r - h, y);
            port.DrawString(points);
            const std::string score = std::to_string(entry.values[r]);
            const int scoreWidth = port.StringWidth(score);
            // Scores end at the column's right edge, 245 for the first seat, so their digits line
            // up whatever their length.
            port.MoveTo(245 + 110 * r - h - scoreWidth, y);
            port.DrawString(score);
            // A word102 of -1 shows the amount beside all four seats, another value only beside
            // the seat it equals.
            if (entry.word100 != 0 && (entry.word102 == -1 || entry.word102 == r)) {
                const std::string pot = std::to_string(entry.word104);
                // The width is measured without the parentheses. With a score 20 wide and an
                // amount 12 wide, the text starts at 197 and the score at 225, which leaves 16
                // pixels for the parentheses and the gap.
                port.MoveTo(229 + 110 * r - h - scoreWidth - port.StringWidth(pot), y);
                std::string text = "(";
                text += pot;
                text += ')';
                port.DrawString(text);
            }
        }
    }
    port.MoveTo(rect.left, rect.bottom - 16);
    port.LineTo(rect.right, rect.bottom - 16);
    for (int p = 0; p < 4; ++p) {
        // Totals come from the head of the list and not from the rows drawn, so scrolling doesn't
        // change them.
        const std::string total =
            FormatTotal(p, std::to_string(list != nullptr ? ScoreHead(list).totals[p] : 0));
        port.MoveTo(245 + 110 * p - h - port.StringWidth(total), rect.bottom - 3);
        port.DrawString(total);
    }
    EndDraw();
}
