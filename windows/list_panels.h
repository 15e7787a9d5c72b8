#pragma once
// Scrolling lists of rows (the score sheets): the panel keeps the two scroll
// bars of its window, shows the rows from the vertical position on, shifts
// every column by the horizontal position, fits the scroll ranges to the list
// and the window, and prints page by page. The Doppelkopf score sheet draws
// one row per game of the session's score list and the totals below.

#include <string>

#include "views/pane.h"

// The scroll bars of a window by control number (0x400 + slot vertical,
// 0x800 + slot horizontal). Windows works the real bars; without one the
// values are kept here, which serves the tests as well.
class ScrollBars {
public:
    virtual ~ScrollBars() = default;
    virtual int Value(int control);
    // Kept within 0 to the maximum.
    virtual void SetValue(int control, int value);
    virtual int Maximum(int control);
    virtual void SetMaximum(int control, int maximum);

private:
    struct Bar {
        int control = 0;
        int value = 0;
        int maximum = 0;
    };
    Bar& Find(int control);
    Bar bars_[16];
    int used_ = 0;
};
ScrollBars& CurrentScrollBars();
ScrollBars* SetScrollBars(ScrollBars* bars);  // null restores the kept values

inline constexpr int kListRowHeight = 15;
inline constexpr int kListScrollStep = 4;

// Moves a scroll bar one step by the scroll code (0 line up, 1 line down,
// 2 page up, 3 page down); true when its value changed.
bool StepScrollBar(int control, int code);

class ListPanel : public Pane {
public:
    virtual void InitList(GameSession* owner, WindowRef window, Preferences* preferences, int verticalBar,
                          int horizontalBar, RootObject* tableView);
    virtual int GetContentWidth() { return 570; }
    virtual void UpdateScrollBars(int rows);
    virtual int GetHeaderHeight() { return 16; }
    virtual int GetRowCount() { return 0; }
    // The rectangle to draw in, clipped; re-fits the ranges when the list grew or emptied.
    virtual Rect BeginDraw(int headerHeight);
    virtual void EndDraw();

    Rect GetBounds() override;
    bool PrintPage(const Rect& rect, int page) override;
    void OnClick(int, int, bool) override {}

    int VerticalBar() const { return verticalBar_; }
    int HorizontalBar() const { return horizontalBar_; }
    int FirstRow() { return CurrentScrollBars().Value(verticalBar_); }
    int Shift() { return kListScrollStep * CurrentScrollBars().Value(horizontalBar_); }

protected:
    int32_t verticalBar_ = 0;
    int32_t horizontalBar_ = 0;
    RootObject* tableView_ = nullptr;
    uint8_t printing_ = 0;
    Rect printRect_{};
};

// The name of a Doppelkopf game kind with its trump suit, as the table names it.
std::string DokoGameKindText(int32_t kind, int trumpSuit);

class DokoScoreSheetPanel : public ListPanel {
public:
    void Paint(const Rect& rect) override;
    void ReloadData() override;
    int GetContentWidth() override { return 595; }
    int GetHeaderHeight() override { return 16; }
    int GetRowCount() override;

    virtual std::string GetGameText(int32_t kind, int trumpSuit);
    virtual std::string FormatTotal(int seat, const std::string& total);

protected:
    const void* List();
};
