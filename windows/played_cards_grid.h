#pragma once
// The Cards Already Played window: a grid of suits by ranks in which every
// card played so far shows the number of its trick; the text face of the
// number tells the seat that played it, italics the seat that led the trick.

#include <string>

#include "views/pane.h"

class DokoSession;
class SkatPlayer;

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

// The Skat grid: jack, 7, 8, 9, queen, king, 10, ace by suit, or in a running
// null game ace, 7, 8, 9, 10, jack, queen, king. The cards come from the
// tricks the session's computer player keeps; the user as declarer also sees
// the two cards laid away, numbered 0 in bold.
class SkatPlayedCardsGrid : public PlayedCardsGrid {
public:
    virtual void InitGrid(GameSession* owner, WindowRef window, Preferences* preferences);
    virtual SkatPlayer* GetEngine();
    // Skat card 0 or 1 and a trick's cards in the order of the grid's columns
    // (a null game's session order, else the trump games' analysis order);
    // 0 none.
    virtual int GetSkatCard(int which);
    virtual int GetTrickCard(int trick, int seat);
    virtual int GetTrickLeader(int trick);
    void Paint(const Rect& rect) override;
    void DrawCell(int card, int number, const Rect& rect) override;

protected:
    std::string ColumnHeading(int column) override;
    bool GameRunning();
    bool NullRunning();
    // A card of the session's (session order) in the grid's order.
    int GridCard(int sessionCard);

    SkatPlayer* engine_ = nullptr;
    uint8_t nullLayout_ = 0;
};
