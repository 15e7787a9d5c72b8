#pragma once
// The card panels of the side windows: the last trick taken and the open hand
// of a computer player. Both draw card pictures through the drawing port, in
// the picture set that the "super small cards" and "own cards full size"
// options ask for. The base panels read a Skat session, whose cards are in
// the picture order; the four-seat variants read a Doppelkopf (or Schafkopf)
// session, whose cards are in the engine's rank order and are converted to
// the picture order before they are drawn.

#include <array>
#include <string>

#include "views/pane.h"

class DokoSession;
class SkatSession;

struct FrameSize {
    int width = 0;
    int height = 0;
};

// The last completed trick of a four-seat session: cards by seat in picture
// order (0 where there is none), the seat that led it and the seat that took
// it (-1 before the first trick).
struct LastTrickView {
    std::array<int, 4> cards{};
    int leader = -1;
    int winner = -1;
};
LastTrickView ReadLastTrick(DokoSession* session);
// The same of a Skat session, whose cards are in picture order already.
LastTrickView ReadSkatLastTrick(const SkatSession* session);

class TrickPanel : public Pane {
public:
    Rect GetBounds() override;
    void Paint(const Rect& rect) override;

    // Cards by seat, in picture order.
    virtual void GetTrickCards(int cards[4]);
    // Seats from left to right.
    virtual void GetSeatOrder(int order[4]);
    virtual int GetCardCount() { return 3; }
    virtual int GetTrickLeader();
    virtual int GetTrickWinner();
    // The order in which the seat played in the trick that the leader led.
    virtual std::string SeatLabel(int seat, int leader);
};

class FourTrickPanel : public TrickPanel {
public:
    void GetTrickCards(int cards[4]) override;
    void GetSeatOrder(int order[4]) override;
    int GetCardCount() override { return 4; }
    int GetTrickLeader() override;
    int GetTrickWinner() override;
    std::string SeatLabel(int seat, int leader) override;
};

// The outer window's size: the content and the frame around it.
class WinTrickPanel final : public TrickPanel {
public:
    explicit WinTrickPanel(FrameSize frame) : frame_(frame) {}
    Rect GetBounds() override;

private:
    FrameSize frame_;
};

class WinFourTrickPanel final : public FourTrickPanel {
public:
    explicit WinFourTrickPanel(FrameSize frame) : frame_(frame) {}
    Rect GetBounds() override;

private:
    FrameSize frame_;
};

class CardListPanel : public Pane {
public:
    virtual void InitCardList(GameSession* owner, int seat, Preferences* preferences, RootObject* extra,
                              int count);
    // A Skat hand as the table shows it: grouped by the game, or by suit.
    virtual void SortHand();
    Rect GetBounds() override;
    void Paint(const Rect& rect) override;

    void SetWindow(WindowRef window) { window_ = window; }
    int Seat() const { return seat_; }
    int CardCount() const { return count_; }

protected:
    // The picture set and its frame, as the options ask; sets the flags.
    Rect ChooseFrame();
    bool OneRow() const;

    int16_t seat_ = 1;
    RootObject* link_ = nullptr;
    int16_t count_ = 10;
};

class FourCardListPanel : public CardListPanel {
public:
    void DrawCardAt(int card, const Rect& rect) override;
    void SortHand() override;
};

class WinFourCardListPanel final : public FourCardListPanel {
public:
    explicit WinFourCardListPanel(FrameSize frame) : frame_(frame) {}
    Rect GetBounds() override;

private:
    FrameSize frame_;
};

class WinCardListPanel final : public CardListPanel {
public:
    explicit WinCardListPanel(FrameSize frame) : frame_(frame) {}
    Rect GetBounds() override;

private:
    FrameSize frame_;
};
