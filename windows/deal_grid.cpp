/*
 * Lets the user deal a deck by hand and hands the result to the session. Two arrays, pool_ and
 * deal_, hold the card codes with 0 for an empty place; a move copies a card into one place and
 * clears the other, so no card is doubled or lost. InitForGame must run first, because the cell
 * layout, the hit test and the deck checks depend on the count and card size it sets. Mouse input
 * becomes a cell code in HitTest, which MoveCard turns back into an array place. WriteDeal checks
 * the deck before it touches the session.
 */
#include "windows/deal_grid.h"

#include <algorithm>
#include <string>

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "views/table_view.h"

namespace {

constexpr int kArial = 3;
constexpr int kFaceBold = 1;
constexpr int kIncompleteDeal = 23;  // list 1503
constexpr int kLeftMargin = 5;  // the seat blocks and the suit buttons
constexpr int kPoolTop = 27;
constexpr int kBlockGap = 7;
constexpr int kNameHeight = 16;

// The right and bottom edges are outside, so a point on the border of two touching rectangles
// belongs to one of them.
bool InRect(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

bool IsFullDoppelkopfDeck(const uint8_t* cards, int count, bool withoutNines) {
    if (count != (withoutNines ? 40 : 48))
        return false;
    int copies[33] = {};
    for (int i = 0; i < count; ++i) {
        const int card = cards[i];
        // IsCard has to come first, since the code indexes copies at the end of the condition. The
        // count goes up there for permitted cards alone, and a third copy ends the check.
        if (!IsCard(card) || RankCodeOf(card) == 1 || RankCodeOf(card) == 2 ||  // no seven or eight
            (withoutNines && RankCodeOf(card) == 3) || ++copies[card] > 2)
            return false;
    }
    return true;  // count cards, none more than twice: each exactly twice
}

void DealGrid::InitForGame(Preferences* preferences, WindowRef dialog, DokoSession* session, TableView* table,
                           int count) {
    Init(session, preferences, dialog, nullptr);
    session_ = session;
    table_ = table;
    // The count and the seats come first because BlockSize divides one by the other, and the
    // layout and the loading of the deal both use it.
    count_ = int16_t(DeckSize(count));
    seats_ = 4;
    quarter_ = 0;
    dragCell_ = 0;
    if (preferences_ != nullptr)
        preferences_->GetSmallCardFrame(&card_);
    // The leader of the deal on the table is offered first.
    int leader = 0;
    if (session_ != nullptr && session_->HasPlayer() && IsSeat(session_->Player().Block().trickLeader))
        leader = session_->Player().Block().trickLeader;
    NameItems(session_, leader);
    LayoutCells();
    // LoadDeal leaves the cards either all in the deal or all in the pool, never split between
    // them.
    if (session_ != nullptr)
        LoadDeal(session_->Deal().dealt);
    PlaceButtons();
}

void DealGrid::NameItems(GameSession* names, int leader) {
    DrawingPort& port = Port();
    for (int q = 0; q < 4; ++q)
        port.SetItemText(window_, kQuarterItemFirst + q, IndString(kCardNameList, 1 + q));
    port.SetItemText(window_, kResetItem, IndString(kCardNameList, 22));
    port.SetItemText(window_, kDealOkItem, IndString(kCardNameList, 6));
    port.SetItemText(window_, kDealCancelItem, IndString(kCardNameList, 7));
    // Emptied first, so that naming the items again does not add the seats a second time.
    port.ResetCombo(window_, kLeaderItem);
    for (int seat = 0; seat < seats_; ++seat) {
        char name[kPlayerNameBuffer] = {};
        if (names != nullptr)
            names->GetPlayerName(name, seat);
        port.AddComboEntry(window_, kLeaderItem, name);
    }
    // Combo entries count from 1, seats from 0: leader 2 is entry 3. WriteDeal takes the 1 off
    // again.
    port.SelectComboEntry(window_, kLeaderItem, leader + 1);
}

void DealGrid::ClearPool() { pool_.fill(0); }

// Puts each card in twice, side by side and suit by suit. A suit thus fills one block of 12
// places, or 10 without nines, which is what lets PoolCellShown pick a suit by dividing the place
// by the block size.
void DealGrid::FillPool() {
    static constexpr int kRanks[6] = {kRankNine, kRankJack, kRankQueen, kRankKing, kRankTen, kRankAce};
    const bool withoutNines = count_ == 40;
    int place = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        for (int i = withoutNines ? 1 : 0; i < 6 && place + 1 < kDealPlaces; ++i) {
            pool_[size_t(place++)] = uint8_t(CardOfRank(suit, kRanks[i]));
            pool_[size_t(place++)] = uint8_t(CardOfRank(suit, kRanks[i]));
        }
    deal_.fill(0);
}

void DealGrid::LoadDeal(const uint8_t deck[kDealPlaces]) {
    ClearPool();
    deal_.fill(0);
    // The seat blocks of the session's deck hold kHandPlaces places, of which
    // a smaller deck leaves some empty.
    const int block = BlockSize();
    // Collects into a local array first, so a deal that fails halfway leaves nothing behind in
    // deal_.
    std::array<uint8_t, kDealPlaces> cards{};
    for (int seat = 0; seat < seats_; ++seat) {
        int n = 0;
        for (int i = 0; i < kHandPlaces; ++i) {
            const uint8_t card = deck[seat * kHandPlaces + i];
            if (card == 0)
                continue;
            if (n == block) {  // a deck of another size
                FillPool();
                return;
            }
            // Closes the gaps in the seat's block: with 40 cards the block size is 10, so the
            // cards of seat 1 go to 10 to 19 wherever its empty places were.
            cards[size_t(seat * block + n++)] = card;
        }
        // Too few cards for one seat reject the whole deal, just as too many do above.
        if (n != block) {
            FillPool();
            return;
        }
    }
    // The counts per seat can be right while the cards are not, for example with a third copy of a
    // card.
    if (!IsFullDeck(cards.data())) {
        FillPool();
        return;
    }
    // The pool was cleared at the start and stays empty, as every card is now dealt.
    deal_ = cards;
}

bool DealGrid::IsFullDeck(const uint8_t* cards) const { return IsFullDoppelkopfDeck(cards, count_, count_ == 40); }

void DealGrid::LayoutCells() {
    const int w = card_.right - card_.left;
    const int h = card_.bottom - card_.top;
    const int block = BlockSize();
    const int half = block / 2;
    // The pool shows one quarter (one suit) at a time in two rows; the
    // quarters share the cells.
    for (int i = 0; i < count_; ++i) {
        // Dropping the quarter makes places 2, 14, 26 and 38 of a 48-card pool share one
        // rectangle. HitTest and Paint must therefore ask PoolCellShown before they use it.
        const int k = i % block;
        const int left = PoolLeft() + (k % half) * (w + 1);
        const int top = kPoolTop + (k / half) * (h + 1);
        poolCells_[size_t(i)] = Rect{left, top, left + w, top + h};
    }
    dealTop_ = kPoolTop + 2 * (h + 1) + 23;
    for (int seat = 0; seat < seats_; ++seat) {
        const int blockLeft = kLeftMargin + seat * (2 * (w + 1) + kBlockGap);
        for (int k = 0; k < block; ++k) {
            // The first column goes down, the second comes up.
            const int column = k / half;
            // With 12 places a seat, place 5 is at the bottom of the first column, place 6 beside
            // it in row 5, and place 11 at the top of the second column.
            const int row = column == 0 ? k : block - 1 - k;
            const int left = blockLeft + column * (w + 1);
            const int top = dealTop_ + kNameHeight + row * (h + 1);
            dealCells_[size_t(seat * block + k)] = Rect{left, top, left + w, top + h};
        }
    }
    // The fixed size is a minimum that the cells may exceed: four seats at card width 40 need 5 +
    // 4 * 89 = 361, more than 8 * 40 + 35 = 355.
    frame_ = Rect{0, 0, 8 * w + 35, FrameCardRows() * h + 46};
    frame_.right = std::max<int32_t>(frame_.right, kLeftMargin + seats_ * (2 * (w + 1) + kBlockGap));
    frame_.bottom = std::max<int32_t>(frame_.bottom, dealTop_ + kNameHeight + half * (h + 1) + 5);
}

void DealGrid::PlaceButtons() {
    // Beside the pool: the suit buttons above it, the leader, OK, Cancel and Reset to its right.
    const int w = card_.right - card_.left;
    // Starts 10 pixels behind the pool's columns and uses the same column step as LayoutCells; a
    // change to one must be made in the other.
    const int right = PoolLeft() + (BlockSize() / 2) * (w + 1) + 10;
    DrawingPort& port = Port();
    for (int q = 0; q < 4; ++q)
        port.MoveItemTo(window_, kQuarterItemFirst + q, kLeftMargin + q * 80, 3);
    port.MoveItemTo(window_, kLeaderLabelItem, right, kPoolTop);
    port.MoveItemTo(window_, kLeaderItem, right, kPoolTop + 16);
    port.MoveItemTo(window_, kDealOkItem, right, kPoolTop + 50);
    port.MoveItemTo(window_, kDealCancelItem, right, kPoolTop + 80);
    port.MoveItemTo(window_, kResetItem, right, kPoolTop + 110);
}

bool DealGrid::IsComplete() const {
    return std::all_of(deal_.begin(), deal_.begin() + count_, [](uint8_t c) { return c != 0; });
}

// The code ranges cannot meet, as the pool ends at 48 and the deal starts at 101. The result 0
// stands for an empty place as well as for a code outside both ranges.
int DealGrid::CardAt(int cell) const {
    if (cell >= kDealCellBase && cell < kDealCellBase + count_)
        return deal_[size_t(cell - kDealCellBase)];
    if (cell >= kPoolCellBase && cell < kPoolCellBase + count_)
        return pool_[size_t(cell - kPoolCellBase)];
    return 0;
}

Rect DealGrid::CellRect(int cell) const {
    if (cell >= kDealCellBase && cell < kDealCellBase + count_)
        return dealCells_[size_t(cell - kDealCellBase)];
    if (cell >= kPoolCellBase && cell < kPoolCellBase + count_)
        return poolCells_[size_t(cell - kPoolCellBase)];
    // The empty rectangle tells InvalidateCell that there is nothing to repaint.
    return {};
}

int DealGrid::HitTest(int x, int y, bool forClick) const {
    for (int i = 0; i < count_; ++i) {
        if (!PoolCellShown(i) || !InRect(poolCells_[size_t(i)], x, y))
            continue;
        // A click needs a card to pick up, while a drop may land on a filled pool place, because
        // MoveCard looks for a free one from there.
        if (forClick && pool_[size_t(i)] == 0)
            return 0;
        return kPoolCellBase + i;
    }
    // Where places overlap, the one drawn last lies on top.
    for (int i = count_ - 1; i >= 0; --i) {
        if (!InRect(dealCells_[size_t(i)], x, y))
            continue;
        const bool filled = deal_[size_t(i)] != 0;
        // A click wants a filled place and a drop an empty one. If the topmost place does not
        // suit, the answer is 0 and no place underneath is tried.
        return forClick == filled ? kDealCellBase + i : 0;
    }
    return 0;
}

void DealGrid::InvalidateCell(int cell) {
    const Rect r = CellRect(cell);
    if (r.right > r.left)
        Port().InvalidateRect(window_, r);
}

// Each path clears the source after the card has been copied, and a refused move changes neither
// array. With automatic set, the parameter to is ignored.
bool DealGrid::MoveCard(int from, int to, bool automatic) {
    const bool fromPool = from >= kPoolCellBase && from < kPoolCellBase + count_;
    const bool fromDeal = from >= kDealCellBase && from < kDealCellBase + count_;
    if ((!fromPool && !fromDeal) || CardAt(from) == 0)
        return false;
    uint8_t& source = fromPool ? pool_[size_t(from - kPoolCellBase)] : deal_[size_t(from - kDealCellBase)];
    if (automatic) {
        auto& target = fromPool ? deal_ : pool_;
        // The first free place wins, so double clicks in the pool fill seat 0 completely before
        // seat 1.
        auto free = std::find(target.begin(), target.begin() + count_, uint8_t(0));
        if (free == target.begin() + count_) {
            SysBeep(1);
            return false;
        }
        *free = source;
        source = 0;
        const int place = int(free - target.begin());
        InvalidateCell(from);
        InvalidateCell((fromPool ? kDealCellBase : kPoolCellBase) + place);
        return true;
    }
    const bool toPool = to >= kPoolCellBase && to < kPoolCellBase + count_;
    const bool toDeal = to >= kDealCellBase && to < kDealCellBase + count_;
    if (toDeal) {
        uint8_t& target = deal_[size_t(to - kDealCellBase)];
        // This also refuses a card dropped on its own place.
        if (target != 0)
            return false;  // a filled place takes nothing
        target = source;
        source = 0;
    } else if (toPool && fromDeal) {
        // From the drop place on, the next empty pool place takes the card.
        const int start = to - kPoolCellBase;
        int place = -1;
        // Wraps around at the end: dropped on place 46 with 46 and 47 filled, the card goes on to
        // place 0. The place found may belong to a quarter that is not shown.
        for (int k = 0; k < count_ && place < 0; ++k)
            if (pool_[size_t((start + k) % count_)] == 0)
                place = (start + k) % count_;
        if (place < 0)
            return false;
        pool_[size_t(place)] = source;
        source = 0;
        // Records the place really used, so that this cell is repainted and not the one under the
        // pointer.
        to = kPoolCellBase + place;
    } else {
        return false;  // pool to pool
    }
    InvalidateCell(from);
    InvalidateCell(to);
    return true;
}

bool DealGrid::WriteDeal() {
    // Nothing in the session has been written yet, so after the alert the user can go on with the
    // same grid.
    if (!IsComplete() || !IsFullDeck(deal_.data())) {
        ShowStopAlert(kCardNameList, kIncompleteDeal, "");
        return false;
    }
    if (session_ == nullptr)
        return false;
    // Each seat's cards fill its block of the deck; a smaller deck keeps its
    // empty places where the session's own deck has them.
    DealState& state = session_->Deal();
    const int block = BlockSize();
    for (int seat = 0; seat < 4; ++seat) {
        int n = 0;
        // The reverse of LoadDeal: n advances at deck places alone. With 40 cards, place 5 of a
        // block is written as 0 and place 6 takes the seat's card number 5, so IsDeckPlace must
        // accept exactly BlockSize places.
        for (int i = 0; i < kHandPlaces; ++i)
            state.dealt[seat * kHandPlaces + i] = IsDeckPlace(i) ? deal_[size_t(seat * block + n++)] : 0;
    }
    // A selection of 0 would give -1; the clamp turns it into seat 0.
    const int leader = std::clamp(Port().ComboSelection(window_, kLeaderItem) - 1, 0, 3);
    if (session_->HasPlayer()) {
        session_->Player().Block().trickLeader = int16_t(leader);
        // The dealer sits just before the leader. Without a player the same seat is computed
        // directly: leader 0 gives (0 + 3) % 4 = 3.
        state.dealer = int16_t(session_->Player().PreviousSeat(leader));
    } else {
        state.dealer = int16_t((leader + 3) % 4);
    }
    // On Windows the dialog ends first and the table replays after it (table_ null here).
    if (table_ != nullptr)
        table_->ReplayDeal(false);
    return true;
}

int DealGrid::PictureOf(int card) const { return IsCard(card) ? MapCardRankOrder(card) : 0; }

void DealGrid::DrawLabels() {
    DrawingPort& port = Port();
    for (int seat = 0; seat < seats_; ++seat) {
        char name[kPlayerNameBuffer] = {};
        if (session_ != nullptr)
            session_->GetPlayerName(name, seat);
        // The first place of a block is its top left cell, so the name starts flush with it, in
        // the strip of kNameHeight above the cards.
        port.MoveTo(dealCells_[size_t(seat * BlockSize())].left, dealTop_ + 12);
        port.DrawString(name);
    }
}

void DealGrid::Paint(const Rect&) {
    DrawingPort& port = Port();
    if (preferences_ == nullptr || card_.right <= card_.left)
        return;
    port.TextFont(kArial);
    port.TextSize(10);
    port.TextFace(kFaceBold);
    for (int i = 0; i < count_; ++i)
        if (PoolCellShown(i))
            DrawCard(PictureOf(pool_[size_t(i)]), poolCells_[size_t(i)]);
    port.TextFace(0);
    DrawLabels();
    // Drawing in rising order puts later places on top, which is the order HitTest relies on when
    // it searches backwards.
    for (int i = 0; i < count_; ++i)
        DrawCard(PictureOf(deal_[size_t(i)]), dealCells_[size_t(i)]);
    port.TextFont(0);
    port.TextSize(12);
}

void DealGrid::OnClick(int v, int h, bool doubleClick) {
    // The click arrives as vertical, horizontal, while HitTest takes x first; hence the swap.
    const int cell = HitTest(h, v, true);
    // Cleared before anything else, so a click beside the cards or a double click leaves no old
    // drag behind.
    dragCell_ = 0;
    if (cell == 0)
        return;
    if (doubleClick)
        MoveCard(cell, 0, true);
    else
        dragCell_ = cell;
}

void DealGrid::OnKey(int character) {
    // Goes through the virtual OnCommand, so the key and the OK button take the same path.
    if (character == 13 || character == 3)
        OnCommand(kDealOkItem);
}

void DealGrid::OnCommand(int item) {
    if (item >= kQuarterItemFirst && item < kQuarterItemFirst + 4) {
        // Changes which suit is shown and can be hit; the cards stay where they are.
        quarter_ = int16_t(item - kQuarterItemFirst);
        Invalidate();
    } else if (item == kResetItem) {
        FillPool();
        Invalidate();
    } else if (item == kDealOkItem) {
        WriteDeal();
    }
}

void DealGrid::OnSubCommand(int id) {
    const int block = BlockSize();
    // Swaps whole blocks including their empty places, so a half-finished deal can be rotated too.
    // The pool is not involved.
    auto swapSeats = [&](int a, int b) {
        std::swap_ranges(deal_.begin() + a * block, deal_.begin() + (a + 1) * block, deal_.begin() + b * block);
    };
    static constexpr int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    if (id == 2001) {  // each seat takes the next seat's block
        // Neighbour swaps carry the first block to the end: A B C D becomes B A C D, B C A D, B C
        // D A.
        for (int s = 0; s < 3; ++s)
            swapSeats(s, s + 1);
    } else if (id == 2002) {
        // Running backwards turns A B C D into D A B C, so each seat gives its block to the next
        // one.
        for (int s = 3; s > 0; --s)
            swapSeats(s, s - 1);
    } else if (id >= 2003 && id <= 2008) {
        // The id picks the pair: 2003 swaps seats 0 and 1, 2007 swaps seats 1 and 3.
        swapSeats(kPairs[id - 2003][0], kPairs[id - 2003][1]);
    } else {
        return;
    }
    Invalidate();
}
