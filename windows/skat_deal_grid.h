#pragma once
// The manual deal of the Skat table: the pool of the 32 cards, a row of ten
// places for each of the three seats and the two places of the skat. The
// pool shows every suit at once when the screen has room for it, else one
// suit at a time behind the suit buttons. OK writes the deal as the one the
// table deals again, with the chosen first leader and the dealer before it.

#include <cstdint>

#include "windows/deal_grid.h"

class SkatSession;

inline constexpr int kSkatDealCards = 32;
inline constexpr int kSkatPlaceFirst = 30;  // deal places 30 and 31: the skat

// Each of the 32 cards exactly once.
bool IsFullSkatDeck(const uint8_t* cards);

class SkatDealGrid : public DealGrid {
public:
    using Pane::Init;
    // room is the client area the screen leaves the dialog: all four suits
    // are shown when they fit in its height, and the rows of ten overlap a
    // little when they would be wider than it.
    virtual void Init(SkatSession* session, Preferences* preferences, WindowRef dialog, Rect room);
    void FillPool() override;
    // The deal the table dealt last (session order); one that is not a full
    // deck leaves every card in the pool.
    void LoadDeal(const uint8_t deck[kDealPlaces]) override;
    void LayoutCells() override;
    bool WriteDeal() override;

    bool AllSuitsShown() const { return allSuits_; }

protected:
    int PictureOf(int card) const override;
    void DrawLabels() override;
    bool PoolCellShown(int place) const override;
    void PlaceSkatButtons();

    SkatSession* skat_ = nullptr;
    bool allSuits_ = false;
    Rect room_{};
    int buttonsLeft_ = 0;
};
