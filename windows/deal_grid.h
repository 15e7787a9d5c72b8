#pragma once
// The manual deal: a pool of the cards not yet dealt and a block of places
// for each seat. Cards move between the pool and the places by drag and drop
// or by a double click; with every place filled by a full, sound deck, OK
// writes the deal into the game's deck with the chosen first leader and lets
// the table play it.
//
// Cell codes: pool place i is i + 1, deal place i is i + 101, 0 none.

#include <array>
#include <cstdint>

#include "views/pane.h"

class DokoSession;
class TableView;

inline constexpr int kDealPlaces = 48;
inline constexpr int kPoolCellBase = 1;
inline constexpr int kDealCellBase = 101;

// Items of the dialog.
inline constexpr int kQuarterItemFirst = 200;  // 200-203: the pool's suits
inline constexpr int kResetItem = 204;
inline constexpr int kDealOkItem = 205;
inline constexpr int kDealCancelItem = 206;
inline constexpr int kLeaderItem = 207;
inline constexpr int kLeaderLabelItem = 100;

// Each card of the deck exactly twice (from the nine, or the ten without
// nines), and nothing else: count cards, count / 4 a seat.
bool IsFullDoppelkopfDeck(const uint8_t* cards, int count, bool withoutNines);

class DealGrid : public Pane {
public:
    // A grid of count cards for four seats: Doppelkopf 48, or 40 without nines.
    virtual void InitForGame(Preferences* preferences, WindowRef dialog, DokoSession* session,
                             TableView* table, int count);
    virtual void ClearPool();
    virtual void FillPool();
    // Whether the cards are the game's whole deck, each card as often as the deck holds it.
    virtual bool IsFullDeck(const uint8_t* cards) const;
    // The deal kept by the session for replays; a deal that does not suit
    // the current deck (another count, or the nines of a deck without them)
    // leaves every card in the pool.
    virtual void LoadDeal(const uint8_t deck[kDealPlaces]);
    virtual void LayoutCells();
    virtual bool IsComplete() const;
    // The cell under the point: for a click a filled place, for a drop a deal
    // place that is empty or any pool place; 0 for none.
    virtual int HitTest(int x, int y, bool forClick) const;
    // Drop (automatic false) or double click (automatic true); false (with a
    // beep) when a double-clicked card finds no free place.
    virtual bool MoveCard(int from, int to, bool automatic);
    // Writes the deal into the session's deck, the leader and the dealer;
    // false (with the stop alert) while the deal is not a full deck.
    virtual bool WriteDeal();

    void Paint(const Rect& rect) override;
    void OnClick(int v, int h, bool doubleClick) override;
    void OnKey(int character) override;
    void OnCommand(int item) override;
    void OnSubCommand(int id) override;

    int CardAt(int cell) const;
    Rect CellRect(int cell) const;
    int Quarter() const { return quarter_; }
    int Count() const { return count_; }
    int BlockSize() const { return count_ / seats_; }
    // Where the dialog's client area ends: the grid's frame.
    Rect Frame() const { return frame_; }
    // The cell a single click started to drag; 0 when none.
    int DragCell() const { return dragCell_; }

protected:
    // A card's picture: the engine's cards in the picture order.
    virtual int PictureOf(int card) const;
    // The seats' names over their places.
    virtual void DrawLabels();
    // Whether the pool place is shown: the places of the selected quarter.
    virtual bool PoolCellShown(int place) const { return place / BlockSize() == quarter_; }
    // The texts of the quarter, Reset, OK and Cancel buttons, and the seats'
    // names in the leader list with the leader chosen.
    void NameItems(GameSession* names, int leader);
    // The number of cards the grid deals when the game asks for count.
    virtual int DeckSize(int count) const { return count == 40 ? 40 : 48; }
    // Whether the session's deck puts a card at this place of a seat's block
    // of kHandPlaces; the others stay empty.
    virtual bool IsDeckPlace(int place) const { return count_ != 40 || place % 6 != 5; }
    virtual int PoolLeft() const { return 5; }
    // The grid's frame is this many card heights high (and 8 card widths wide).
    virtual int FrameCardRows() const { return 8; }

    void InvalidateCell(int cell);
    void PlaceButtons();

    DokoSession* session_ = nullptr;
    TableView* table_ = nullptr;
    int16_t count_ = 48;
    int16_t seats_ = 4;
    std::array<uint8_t, kDealPlaces> pool_{};
    std::array<uint8_t, kDealPlaces> deal_{};
    int16_t quarter_ = 0;
    Rect card_{};
    std::array<Rect, kDealPlaces> poolCells_{};
    std::array<Rect, kDealPlaces> dealCells_{};
    Rect frame_{};
    int dealTop_ = 0;
    int dragCell_ = 0;
};
