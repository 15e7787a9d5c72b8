/*
 * Paints a Skat session's score table from its score record, reading the entries afresh on each
 * paint and keeping no copy of them. A game code turns into text in two steps: its bits select a
 * label index, and the index selects an item of a string list, to which the announcements and
 * doublings are appended. Painting lays out the heading, the rows from the scroll position on, and
 * the footer in fixed columns. The height given to BeginDraw also serves as the footer's height,
 * so a change to it moves the place where the rows stop.
 */
#include "windows/skat_score_sheet.h"

#include <algorithm>

#include "media/card_sets.h"
#include "records/preferences.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"

namespace {

constexpr int kLabelFirstItem = 11;        // list 1501: "Diamonds" ... "All pass"
constexpr int kGermanSuitFirstItem = 161;  // list 1501: "Bells" ... "Acorns"
constexpr int kBockRoundItem = 57;         // list 1600
// Indices for SkatGameLabel, not item numbers: it adds kLabelFirstItem, so Hand is item 11 + 12 =
// 23.
constexpr int kLabelHand = 12, kLabelSchneider = 13, kLabelSchwarz = 14, kLabelOuvert = 15;
constexpr int kLabelContra = 10, kLabelRe = 11;
constexpr int kRowHeight = 15;

// Values end 100 to the right of the start: seat 1 starts at 350 and ends at 450, 10 short of seat
// 2's line at 460.
int ColumnStart(int seat) { return 240 + 110 * seat; }

}  // namespace

int SkatGameLabelIndex(int code, bool germanSuits) {
    struct Bit {
        int bit, index;
    };
    // The first match wins, so the order counts when a code carries several of these bits. Code 8
    // gives 3, or 18 + 3 = 21 with German suits.
    static constexpr Bit kBits[] = {{kCodeNull, 5}, {kCodeNullHand, 6}, {kCodeNullOuvert, 7}, {kCodeNullOuvertHand, 8},
                                    {1, 0},         {2, 1},             {4, 2},                {8, 3},
                                    {kCodeGrand, 4}, {kCodeRamsch, 16}, {kCodeAllPassed, 17}};
    for (const Bit& b : kBits)
        if ((code & b.bit) != 0)
            return b.index <= 3 && germanSuits ? 18 + b.index : b.index;
    return -1;
}

std::string SkatGameLabel(int index) {
    if (index < 0 || index > 21)
        return {};
    // Index 17 is item 28, the end of the first run; index 18 jumps to item 161.
    return index < 18 ? IndString(kTableMessageList, kLabelFirstItem + index)
                      : IndString(kTableMessageList, kGermanSuitFirstItem + index - 18);
}

std::string SkatGameText(const SkatGameResult& entry, bool germanSuits) {
    const int index = SkatGameLabelIndex(entry.gameCode, germanSuits);
    // Without a game label the announcements and doublings are dropped too.
    if (index < 0)
        return {};
    std::string text = SkatGameLabel(index);
    auto add = [&text](const std::string& more) { text += ", " + more; };
    const int code = entry.gameCode;
    if ((code & kCodeHand) != 0) add(SkatGameLabel(kLabelHand));
    if ((code & kCodeSchneider) != 0) add(SkatGameLabel(kLabelSchneider));
    if ((code & kCodeSchwarz) != 0) add(SkatGameLabel(kLabelSchwarz));
    if ((code & kCodeOuvert) != 0) add(SkatGameLabel(kLabelOuvert));
    if ((entry.flags & kSkatResultRe) != 0) add(SkatGameLabel(kLabelRe));
    // One or more of the three low bits give a single "Contra".
    if ((entry.flags & 7) != 0) add(SkatGameLabel(kLabelContra));
    if ((entry.flags & kSkatResultBock) != 0) add(IndString(kGeneralTextList, kBockRoundItem));
    return text;
}

const void* SkatScoreSheetPanel::List() {
    // A null owner, or one that is not a SkatSession, yields a null list.
    auto* session = dynamic_cast<SkatSession*>(owner_);
    return session != nullptr ? session->ScoreRecord() : nullptr;
}

bool SkatScoreSheetPanel::ListPoints() const {
    return preferences_ != nullptr && preferences_->data.skat.listPoints != 0;
}

// The extra 13 hold the footer's second line, the one with the list points.
int SkatScoreSheetPanel::GetHeaderHeight() { return ListPoints() ? 29 : 16; }

int SkatScoreSheetPanel::GetRowCount() { return std::max(SkatScoreCount(List()), 0); }

void SkatScoreSheetPanel::Paint(const Rect&) {
    KeepPort keep;
    DrawingPort& port = Port();
    port.SetPort(window_);
    const int header = GetHeaderHeight();
    const Rect rect = BeginDraw(header);
    const int h = Shift();
    port.TextFont(kFontArial);
    port.TextSize(10);
    port.TextFace(0);
    // Callers pass unscrolled positions; the horizontal scroll is taken off here and in vertical,
    // so both must subtract it alike.
    auto text = [&](int x, int y, const std::string& s) {
        port.MoveTo(x - h, y);
        port.DrawString(s);
    };
    // Here x is the right edge of the text.
    auto rightAligned = [&](int x, int y, const std::string& s) { text(x - port.StringWidth(s), y, s); };
    auto vertical = [&](int x) {
        port.MoveTo(x - h, rect.top);
        port.LineTo(x - h, rect.bottom);
    };

    const void* list = List();
    const int count = GetRowCount();
    text(5, 13, IndString(kTableMessageList, 35));
    vertical(32);
    text(37, 13, IndString(kTableMessageList, 34));
    const SkatGameResult last = count > 0 ? ReadSkatScoreEntry(list, count - 1) : SkatGameResult{};
    for (int p = 0; p < 3; ++p) {
        char name[kPlayerNameBuffer] = {};
        if (owner_ != nullptr)
            owner_->GetPlayerName(name, p);
        std::string shown = name;
        const int x = ColumnStart(p);
        const int width = port.StringWidth(shown);
        // The mark gets 15 units, and 89 + 15 = 104 still fits the 105 used for centring. A wider
        // name goes without a mark.
        if (width <= 89 && count > 0) {
            // The playing family of the seat's last game after its name.
            const int style = last.styles[p];
            const char* mark = style >= 19 && style <= 22 ? " (E)" : style >= 29 && style <= 32 ? " (P)" : "";
            text(x + (105 - (width + 15)) / 2, 13, shown + mark);
        } else {
            text(x + (105 - width) / 2, 13, shown);
        }
        vertical(x);
    }
    port.MoveTo(rect.left, 18);
    port.LineTo(rect.right, 18);

    const bool german = gGermanSuits != 0;
    // Rows are drawn from the scroll position on, while e remains the index in the whole list.
    int e = std::max(FirstRow(), 0);
    // With a bottom of 300 and a footer of 29, y runs from 30 to 270, which is 17 rows.
    for (int y = 30; y < rect.bottom - header && e < count; ++e, y += kRowHeight) {
        const SkatGameResult entry = ReadSkatScoreEntry(list, e);
        // From game 1000 on, the four digits start further left to stay clear of the line at 32.
        text(e >= 999 ? 2 : 5, y, std::to_string(e + 1));
        text(37, y, SkatGameText(entry, german));
        // Read from the list rather than kept from the last pass, so the first visible row also
        // compares with the game before it.
        const SkatGameResult previous = e > 0 ? ReadSkatScoreEntry(list, e - 1) : SkatGameResult{};
        // Seat 0 gets its value but no style name, so the loop below starts at 1.
        rightAligned(340, y, std::to_string(entry.values[0]));
        for (int p = 1; p < 3; ++p) {
            // A seat's style is named where it starts and where it changes.
            if (e == 0 || entry.styles[p] != previous.styles[p])
                text(ColumnStart(p) + 8, y, GetStyleName(entry.styles[p]));
            rightAligned(340 + 110 * p, y, std::to_string(entry.values[p]));
        }
    }

    const SkatScoreHead head = ReadSkatScoreHead(list);
    port.MoveTo(rect.left, rect.bottom - header);
    port.LineTo(rect.right, rect.bottom - header);
    for (int p = 0; p < 3; ++p) {
        rightAligned(340 + 110 * p, rect.bottom - header + 13, std::to_string(head.totals[p]));
        if (ListPoints()) {
            rightAligned(270 + 110 * p, rect.bottom - 3, std::to_string(head.won[p]));
            rightAligned(295 + 110 * p, rect.bottom - 3, std::to_string(head.lost[p]));
            rightAligned(340 + 110 * p, rect.bottom - 3, std::to_string(head.listPoints[p]));
        }
    }
    EndDraw();
}
