/*
 * Draws a grid of suits by ranks and writes the number of its trick into the cell of each card
 * played. The base class draws headings, row labels and lines from virtual column counts, widths
 * and positions, which the Doppelkopf and Skat grids adapt. Their Paint draws the grid first, then
 * walks seats and tricks, fetches card and leader from the session's player, sets the text face
 * and lets DrawCell turn the card into a place. Without a running game the window is erased and
 * the grid stays empty.
 */
#include "windows/played_cards_grid.h"

#include <cstring>

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "media/card_sets.h"
#include "skat/skat_session.h"
#include "toolbox/edition.h"
#include "toolbox/string_lists.h"

namespace {

constexpr int kArial = 3;
constexpr int kRowBaselines[4] = {28, 48, 68, 88};
// Each line lies 16 above the baseline of its row, and rows are 20 apart; a change to one table
// needs the same change in the other.
constexpr int kRowLines[4] = {12, 32, 52, 72};
constexpr int kTextSize = 10;
// The row labels stand between x = 5 and the first vertical line at 55. The
// grid keeps its places whatever the font: a label too wide for them at the
// grid's size is drawn smaller, down to size 7, and cut short of the line
// when even that is too wide.
constexpr int kLabelLeft = 5;
constexpr int kFirstLine = 55;
// From x = 5 to 53, that is 48 units, which leaves 2 free before the line.
constexpr int kLabelRoom = kFirstLine - 2 - kLabelLeft;
constexpr int kSmallestLabelSize = 7;

// English wins: with the English language on, German suits do not change the names.
bool GermanSuitNames() { return gGermanSuits != 0 && gEnglishLanguage == 0; }

}  // namespace

// The faces are bits that add up: seat 2 has bold and underline, and leading the trick adds
// italic, 1 + 4 + 2 = 7. A seat out of range is drawn plain.
int PlayedCardFace(int seat, bool led) {
    static constexpr int kFaces[4] = {0, 4, 1 | 4, 8};
    return (seat >= 0 && seat < 4 ? kFaces[seat] : 0) | (led ? 2 : 0);
}

GridCell DokoGridCell(int card) {
    if (!IsCard(card))
        return {};
    // Cards run in eights from the seven, so card 3, a nine, gives column 0 and card 8, an ace,
    // gives 5. Sevens and eights wrap round to 6 and 7, outside the six columns, and DrawCell
    // drops them.
    return GridCell{(card - 3) & 7, SuitOf(card)};
}

// ---- The grid of eight columns (Skat, Schafkopf) ----

std::string PlayedCardsGrid::ColumnHeading(int column) {
    // The blanks are the jack, queen and ace, whose letters depend on language and suits and come
    // from the switch.
    static const char* const kPlain[8] = {" 7", " 8", " 9", "", "", " K", "10", ""};
    if (column < 1 || column > 8)
        return {};
    switch (column) {
    case 4: return gEnglishLanguage ? " J" : GermanSuitNames() ? " U" : " B";
    case 5: return gEnglishLanguage ? " Q" : GermanSuitNames() ? " O" : " D";
    case 8: return gEnglishLanguage ? "Ace" : "As";
    default: return kPlain[column - 1];
    }
}

void PlayedCardsGrid::DrawCell(int card, int number, const Rect& rect) {
    if (!IsCard(card))
        return;
    // Card 10 is the second of its eight: 9 & 7 = 1 puts it at x = 92, just left of its heading at
    // 95.
    Port().MoveTo(rect.left + 62 + 30 * ((card - 1) & 7), rect.top + kRowBaselines[SuitOf(card)]);
    Port().DrawString(std::to_string(number));
}

void PlayedCardsGrid::DrawRowLabels(const Rect& rect) {
    DrawingPort& port = Port();
    for (int row = 0; row < 4; ++row) {
        port.MoveTo(rect.left, rect.top + kRowLines[row]);
        port.LineTo(rect.right - 1, rect.top + kRowLines[row]);
        const std::string label = GermanSuitNames() ? IndString(kTableMessageList, 161 + row)
                                                    : IndString(kTableMessageList, 11 + row);
        DrawStringWithin(port, rect.left + kLabelLeft, rect.top + kRowBaselines[row], label, kLabelRoom, kTextSize,
                         kSmallestLabelSize);
    }
}

void PlayedCardsGrid::DrawGrid(const Rect& rect) {
    DrawingPort& port = Port();
    // Paint sets only the text face for the numbers and relies on this font and size, so the grid
    // has to be drawn before the cells.
    port.TextFont(kArial);
    port.TextSize(kTextSize);
    port.TextFace(0);
    for (int column = 1; column <= ColumnCount(); ++column) {
        port.MoveTo(rect.left + GetColumnX(column), rect.top + 10);
        port.DrawString(ColumnHeading(column));
    }
    DrawRowLabels(rect);
    // Lines count from 0 and headings from 1. At width 30 the lines at 55 and 85 enclose heading 1
    // at 65; the last column has no line on its right.
    for (int i = 0; i < ColumnCount(); ++i) {
        const int x = rect.left + kFirstLine + GetColumnWidth() * i;
        port.MoveTo(x, rect.top);
        port.LineTo(x, rect.bottom - 1);
    }
}

// ---- Doppelkopf ----

std::string DokoPlayedCardsGrid::ColumnHeading(int column) {
    // 9, jack, queen, king, ten, ace: the eight-column headings from the nine on.
    return column >= 1 && column <= 6 ? PlayedCardsGrid::ColumnHeading(column + 2) : std::string();
}

void DokoPlayedCardsGrid::ClearCellMarks() { std::memset(marks_, 0, sizeof marks_); }

int DokoPlayedCardsGrid::GetTrickCard(int trick, int seat) {
    auto* session = dynamic_cast<DokoSession*>(owner_);
    // The index is checked against kTrickCount here, so a TrickCount override with a larger number
    // would get 0 for the extra tricks. The cast gives null for another game's session.
    if (session == nullptr || !session->HasPlayer() || trick < 0 || trick >= kTrickCount || !IsSeat(seat))
        return 0;
    return session->Player().Block().tricks[trick].cards[seat];
}

int DokoPlayedCardsGrid::GetTrickLeader(int trick) {
    auto* session = dynamic_cast<DokoSession*>(owner_);
    if (session == nullptr || !session->HasPlayer() || trick < 0 || trick >= kTrickCount)
        return -1;
    return session->Player().Block().tricks[trick].leader;
}

bool DokoPlayedCardsGrid::GameRunning() {
    auto* session = dynamic_cast<DokoSession*>(owner_);
    // The order matters: the player is read only after HasPlayer has confirmed one. Until
    // reservations are settled and a trick has begun, Paint treats the game as not running.
    return session != nullptr && session->HasPlayer() && session->Deal().reservationsResolved != 0 &&
           session->Player().Block().trickNumber > 0;
}

void DokoPlayedCardsGrid::DrawCell(int card, int number, const Rect& rect) {
    const GridCell cell = DokoGridCell(card);
    // Also keeps columns 6 and 7 from indexing past the end of marks_.
    if (cell.column < 0 || cell.column >= 6)
        return;
    int x = rect.left + 59 + 40 * cell.column;
    uint8_t& mark = marks_[cell.column][cell.row];
    // Doppelkopf has every card twice. The first number of a nine stands at 59 and the second at
    // 76, both before the next line at 95. Paint goes seat by seat, so the left number belongs to
    // the lower seat, not to the earlier trick.
    if (mark != 0)
        x += 17;
    mark = 1;
    Port().MoveTo(x, rect.top + kRowBaselines[cell.row]);
    Port().DrawString(std::to_string(number));
}

void DokoPlayedCardsGrid::DrawGrid(const Rect& rect) { PlayedCardsGrid::DrawGrid(rect); }

void DokoPlayedCardsGrid::Paint(const Rect&) {
    KeepPort keep;
    DrawingPort& port = Port();
    port.SetPort(window_);
    const Rect rect = port.ClientRect(window_);
    const bool running = GameRunning();
    if (!running)
        port.EraseRect(rect);
    DrawGrid(rect);
    // Marks left from the last Paint would push the first copy of each card into the place of the
    // second.
    ClearCellMarks();
    if (running) {
        for (int seat = 0; seat < 4; ++seat)
            for (int trick = 0; trick < TrickCount(); ++trick) {
                port.TextFace(PlayedCardFace(seat, GetTrickLeader(trick) == seat));
                DrawCell(GetTrickCard(trick, seat), trick + 1, rect);
            }
    }
    port.TextFace(0);
}

// ---- Skat ----

void SkatPlayedCardsGrid::InitGrid(GameSession* owner, WindowRef window, Preferences* preferences) {
    // GetEngine reads owner_, so Init has to take the session first.
    Init(owner, preferences, window, nullptr);
    nullLayout_ = 0;
    engine_ = GetEngine();
}

SkatPlayer* SkatPlayedCardsGrid::GetEngine() {
    auto* session = dynamic_cast<SkatSession*>(owner_);
    return session != nullptr ? session->Player() : nullptr;
}

bool SkatPlayedCardsGrid::GameRunning() {
    auto* session = dynamic_cast<SkatSession*>(owner_);
    return session != nullptr && engine_ != nullptr && session->Record().gameRunning != 0;
}

bool SkatPlayedCardsGrid::NullRunning() {
    // GameRunning has already shown by its dynamic_cast that the owner is a Skat session, which
    // makes the static_cast valid.
    return GameRunning() && static_cast<SkatSession*>(owner_)->Analysis().playKind == kFamilyNull;
}

int SkatPlayedCardsGrid::GridCard(int sessionCard) {
    if (sessionCard < 1 || sessionCard > kSkatDeckSize)
        return 0;
    // A null game ranks cards in the session's own order; other games need the analysis order,
    // which changes the card's column.
    return NullRunning() ? sessionCard : ToAnalysisCard(sessionCard);
}

int SkatPlayedCardsGrid::GetSkatCard(int which) {
    auto* session = dynamic_cast<SkatSession*>(owner_);
    if (session == nullptr || which < 0 || which > 1)
        return 0;
    int cards[2] = {};
    session->GetSkatCards(cards[0], cards[1]);
    return GridCard(cards[which]);
}

int SkatPlayedCardsGrid::GetTrickCard(int trick, int seat) {
    if (engine_ == nullptr || trick < 0 || trick >= kSkatHandSize || !IsSkatSeat(seat))
        return 0;
    const int card = engine_->Block().tricks[trick].cards[seat];
    // The engine numbers cards its own way, so a card passes through the session's order into the
    // grid's. The range is checked before the conversion, and an empty place gives 0.
    return card >= 1 && card <= kSkatDeckSize ? GridCard(EngineToSessionCard(card)) : 0;
}

int SkatPlayedCardsGrid::GetTrickLeader(int trick) {
    if (engine_ == nullptr || trick < 0 || trick >= kSkatHandSize)
        return -1;
    return engine_->Block().tricks[trick].leader;
}

std::string SkatPlayedCardsGrid::ColumnHeading(int column) {
    // The eight-column headings (7, 8, 9, jack, queen, king, 10, ace) in this grid's order.
    static constexpr int kTrumpOrder[8] = {4, 1, 2, 3, 5, 6, 7, 8};
    static constexpr int kNullOrder[8] = {8, 1, 2, 3, 7, 4, 5, 6};
    if (column < 1 || column > 8)
        return {};
    // Column 5 shows heading 5, the queen, in the trump order and heading 7, the 10, in the null
    // order.
    return PlayedCardsGrid::ColumnHeading((nullLayout_ != 0 ? kNullOrder : kTrumpOrder)[column - 1]);
}

void SkatPlayedCardsGrid::DrawCell(int card, int number, const Rect& rect) {
    if (card < 1 || card > kSkatDeckSize)
        return;
    // Here the last card of each eight comes first: card 8 gives 8 & 7 = 0 and column 1, card 1
    // gives the second column. The order tables in ColumnHeading start with the jack or the ace to
    // match.
    Port().MoveTo(rect.left + 62 + 30 * (card & 7), rect.top + kRowBaselines[SkatSuitOf(card)]);
    Port().DrawString(std::to_string(number));
}

void SkatPlayedCardsGrid::Paint(const Rect&) {
    KeepPort keep;
    DrawingPort& port = Port();
    port.SetPort(window_);
    const Rect rect = port.ClientRect(window_);
    engine_ = GetEngine();  // a game opened from a file brings a computer player of its own
    const bool running = GameRunning();
    // Depends on engine_ through GameRunning, so it must follow the refresh above.
    const bool null = NullRunning();
    // The columns change order with a null game: the old numbers must go.
    if (!running || (null && nullLayout_ == 0))
        port.EraseRect(rect);
    // Set before DrawGrid, since ColumnHeading picks its order by it. It also limits the erasing
    // to the first paint of a null game.
    nullLayout_ = null ? 1 : 0;
    DrawGrid(rect);
    if (running) {
        // With any other declarer the two cards laid away stay out of the grid.
        if (static_cast<SkatSession*>(owner_)->Declarer() == 0) {
            port.TextFace(1);
            DrawCell(GetSkatCard(0), 0, rect);
            DrawCell(GetSkatCard(1), 0, rect);
        }
        for (int seat = 0; seat < kSkatSeats; ++seat)
            for (int trick = 0; trick < kSkatHandSize; ++trick) {
                port.TextFace(PlayedCardFace(seat, GetTrickLeader(trick) == seat));
                // Tricks not yet played give 0, which DrawCell skips, so the loop can run over the
                // whole hand.
                DrawCell(GetTrickCard(trick, seat), trick + 1, rect);
            }
    }
    // Restores the plain face, which the last card may have changed.
    port.TextFace(0);
}
