#pragma once
// The Schafkopf forms of the side windows' panels. The Schafkopf session is a
// four-seat session like the Doppelkopf one, so each form keeps the
// Doppelkopf panel's work and changes what the 32-card deck and the Schafkopf
// table ask for: a grid of eight ranks with every card once, the game names
// and the currency of the score sheet, and a deal of eight cards a seat.

#include <cstdint>
#include <string>

#include "windows/deal_grid.h"
#include "windows/list_panels.h"
#include "windows/played_cards_grid.h"

// Whether the cards are the Schafkopf deck: each of the 32 cards once.
bool IsFullSchafkopfDeck(const uint8_t* cards, int count);

// Cards Played: the Doppelkopf grid's painting over the four seats' tricks,
// with the base's eight columns from the seven to the ace, one trick number a
// cell (every card is there once) and eight tricks.
class SchafPlayedCardsGrid : public DokoPlayedCardsGrid {
public:
    int GetColumnX(int column) override { return PlayedCardsGrid::GetColumnX(column); }
    int GetColumnWidth() override { return PlayedCardsGrid::GetColumnWidth(); }
    void DrawCell(int card, int number, const Rect& rect) override {
        PlayedCardsGrid::DrawCell(card, number, rect);
    }

protected:
    int ColumnCount() override { return PlayedCardsGrid::ColumnCount(); }
    std::string ColumnHeading(int column) override {
        return PlayedCardsGrid::ColumnHeading(column);
    }
    int TrickCount() override { return 8; }
};

// The score sheet: the games by the Schafkopf table's names, the totals in
// the currency of the Schafkopf rules.
class SchafScoreSheetPanel : public DokoScoreSheetPanel {
public:
    std::string GetGameText(int32_t kind, int trumpSuit) override;
    std::string FormatTotal(int seat, const std::string& total) override;
};

// The manual deal of the Schafkopf table: the 32 cards once in the pool, a
// block of eight places a seat, which fill the first eight places of each
// seat's hand in the session's deck.
class SchafDealGrid : public DealGrid {
public:
    void FillPool() override;
    bool IsFullDeck(const uint8_t* cards) const override {
        return IsFullSchafkopfDeck(cards, count_);
    }

protected:
    int DeckSize(int) const override { return 32; }
    bool IsDeckPlace(int place) const override { return place < 8; }
    int PoolLeft() const override { return 115; }
    int FrameCardRows() const override { return 6; }
};
