#pragma once
// The Cards Already Played window: a grid of suits by ranks in which every
// card played so far shows the number of its trick; the text face of the
// number tells the seat that played it, italics the seat that led the trick.

#include <string>

#include "views/pane.h"

class DokoSession;

// Text faces of a seat's trick numbers (1 bold, 2 italic, 4 underline, 8 strike-out).
int PlayedCardFace(int seat, bool led);

// Where a Doppelkopf card's trick number stands: its column (9, jack, queen,
// king, ten, ace) and its row (the suit); -1 for no card.
struct GridCell {
    int column = -1;
    int row = -1;
};
GridCell DokoGridCell(int card);

class PlayedCardsGrid : public Pane {
public:
    virtual int GetColumnX(int column) { return 65 + 30 * (column - 1); }
    virtual int GetColumnWidth() { return 30; }
    virtual void DrawCell(int card, int number, const Rect& rect);
    virtual void DrawRowLabels(const Rect& rect);
    virtual void DrawGrid(const Rect& rect);

protected:
    virtual int ColumnCount() { return 8; }
    virtual std::string ColumnHeading(int column);
};

class DokoPlayedCardsGrid : public PlayedCardsGrid {
public:
    void Paint(const Rect& rect) override;
    int GetColumnX(int column) override { return 65 + 40 * (column - 1); }
    int GetColumnWidth() override { return 40; }
    void DrawCell(int card, int number, const Rect& rect) override;
    void DrawGrid(const Rect& rect) override;

    virtual void ClearCellMarks();
    virtual int GetTrickCard(int trick, int seat);
    virtual int GetTrickLeader(int trick);

protected:
    int ColumnCount() override { return 6; }
    std::string ColumnHeading(int column) override;
    bool GameRunning();
    virtual int TrickCount() { return 12; }

    uint8_t marks_[6][4] = {};
};
