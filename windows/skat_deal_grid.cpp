#include "windows/skat_deal_grid.h"

#include <algorithm>
#include <string>

#include "records/preferences.h"
#include "skat/skat_session.h"
#include "toolbox/alerts.h"
#include "toolbox/string_lists.h"

namespace {

constexpr int kIncompleteDeal = 23;  // list 1503
constexpr int kLeft = 5;
constexpr int kPoolTopOneSuit = 27;  // below the suit buttons
constexpr int kPoolTopAllSuits = 5;
constexpr int kNameHeight = 16;
constexpr int kSuitCards = 8;
constexpr int kButtonColumn = 95;

}  // namespace

bool IsFullSkatDeck(const uint8_t* cards) {
    bool seen[kSkatDealCards + 1] = {};
    for (int i = 0; i < kSkatDealCards; ++i) {
        const int card = cards[i];
        if (card < 1 || card > kSkatDealCards || seen[card])
            return false;
        seen[card] = true;
    }
    return true;
}

void SkatDealGrid::Init(SkatSession* session, Preferences* preferences, WindowRef dialog, Rect room) {
    Pane::Init(session, preferences, dialog, nullptr);
    skat_ = session;
    count_ = kSkatDealCards;
    seats_ = kSkatSeats;
    quarter_ = 0;
    dragCell_ = 0;
    room_ = room;
    if (preferences_ != nullptr)
        preferences_->GetSmallCardFrame(&card_);
    // The seat after the dealer leads the deal on the table.
    NameItems(skat_, skat_ != nullptr ? NextSeatOfThree(std::clamp<int>(skat_->Record().dealer, 0, 2)) : 0);
    LayoutCells();
    if (skat_ != nullptr)
        LoadDeal(skat_->DealtCards());
    else
        FillPool();
    PlaceSkatButtons();
}

void SkatDealGrid::FillPool() {
    pool_.fill(0);
    for (int card = 1; card <= kSkatDealCards; ++card)
        pool_[size_t(card - 1)] = uint8_t(card);
    deal_.fill(0);
}

void SkatDealGrid::LoadDeal(const uint8_t deck[kDealPlaces]) {
    if (!IsFullSkatDeck(deck)) {
        FillPool();
        return;
    }
    pool_.fill(0);
    deal_.fill(0);
    std::copy_n(deck, kSkatDealCards, deal_.begin());
}

void SkatDealGrid::LayoutCells() {
    const int w = card_.right - card_.left;
    const int h = card_.bottom - card_.top;
    const int row = h + 1 + kNameHeight;  // a seat's name above its row of places
    // Four suits and four rows of places (three seats and the skat) when the room is high enough.
    const int allSuitsHeight = kPoolTopAllSuits + 4 * (h + 1) + 10 + 4 * row + 5;
    allSuits_ = allSuitsHeight <= room_.bottom - room_.top;
    // A row of ten as wide as the room at most: its cards then overlap.
    const int roomWidth = room_.right - room_.left;
    int step = w + 1;
    if (2 * kLeft + 9 * step + w > roomWidth)
        step = std::max(w / 2, (roomWidth - 2 * kLeft - w) / 9);
    const int poolTop = allSuits_ ? kPoolTopAllSuits : kPoolTopOneSuit;
    for (int i = 0; i < kSkatDealCards; ++i) {
        const int suitRow = allSuits_ ? i / kSuitCards : 0;
        const int left = kLeft + (i % kSuitCards) * (w + 1);
        const int top = poolTop + suitRow * (h + 1);
        poolCells_[size_t(i)] = Rect{left, top, left + w, top + h};
    }
    dealTop_ = poolTop + (allSuits_ ? 4 : 1) * (h + 1) + 10;
    for (int i = 0; i < kSkatDealCards; ++i) {
        const int line = i / kSkatHandSize;  // 3: the skat
        const int left = kLeft + (i % kSkatHandSize) * step;
        const int top = dealTop_ + line * row + kNameHeight;
        dealCells_[size_t(i)] = Rect{left, top, left + w, top + h};
    }
    // The buttons stand right of the pool, which is two cards narrower than a row of ten.
    buttonsLeft_ = kLeft + kSuitCards * (w + 1) + 10;
    frame_ = Rect{0, 0, std::max(2 * kLeft + 9 * step + w, buttonsLeft_ + kButtonColumn), dealTop_ + 4 * row + 5};
}

void SkatDealGrid::PlaceSkatButtons() {
    DrawingPort& port = Port();
    for (int q = 0; q < 4; ++q) {
        port.ShowItem(window_, kQuarterItemFirst + q, !allSuits_);
        port.MoveItemTo(window_, kQuarterItemFirst + q, kLeft + q * 80, 3);
    }
    const int right = buttonsLeft_;
    const int top = allSuits_ ? kPoolTopAllSuits : kPoolTopOneSuit;
    port.MoveItemTo(window_, kLeaderLabelItem, right, top);
    port.MoveItemTo(window_, kLeaderItem, right, top + 16);
    port.MoveItemTo(window_, kDealOkItem, right, top + 50);
    port.MoveItemTo(window_, kDealCancelItem, right, top + 80);
    port.MoveItemTo(window_, kResetItem, right, top + 110);
}

bool SkatDealGrid::PoolCellShown(int place) const { return allSuits_ || place / kSuitCards == quarter_; }

bool SkatDealGrid::WriteDeal() {
    if (!IsComplete() || !IsFullSkatDeck(deal_.data())) {
        ShowStopAlert(kCardNameList, kIncompleteDeal, "");
        return false;
    }
    if (skat_ == nullptr)
        return false;
    // The deal becomes the one the table deals again; the seat before the
    // chosen first leader deals it.
    SkatSessionRecord& record = skat_->Record();
    std::copy_n(deal_.begin(), kSkatDealCards, record.storedDeal);
    const int leader = std::clamp(Port().ComboSelection(window_, kLeaderItem) - 1, 0, kSkatSeats - 1);
    record.dealer = int16_t(PrevSeatOfThree(leader));
    return true;
}

// The Skat cards are in picture order already.
int SkatDealGrid::PictureOf(int card) const { return card >= 1 && card <= kSkatDealCards ? card : 0; }

void SkatDealGrid::DrawLabels() {
    DrawingPort& port = Port();
    for (int line = 0; line <= kSkatSeats; ++line) {
        char name[kPlayerNameBuffer] = "Skat";
        if (line < kSkatSeats && skat_ != nullptr)
            skat_->GetPlayerName(name, line);
        const Rect& first = dealCells_[size_t(line * kSkatHandSize)];
        port.MoveTo(first.left, first.top - 4);
        port.DrawString(name);
    }
}
