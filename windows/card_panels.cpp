/*
 * Draws the last trick and an open hand for the side windows and works out how large those windows
 * must be. Each paint reads the cards from the session again, so the panels keep no copy that
 * could go stale. The base Paint methods own the layout and ask virtual methods for cards, seats
 * and labels; the four-seat classes replace these answers. The sizes in GetBounds repeat the steps
 * used in Paint, so the two must change together. An owner of the wrong session type fails its
 * dynamic_cast and is treated like no session.
 */
#include "windows/card_panels.h"

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "records/preferences.h"
#include "skat/skat_session.h"
#include "views/skat_table_view.h"

namespace {

constexpr int kArial = 3;
constexpr int kFaceUnderline = 4;

// Keeps the size of r and takes left and top as the new corner, not as an offset.
Rect Moved(Rect r, int left, int top) {
    return Rect{left, top, left + (r.right - r.left), top + (r.bottom - r.top)};
}
int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

// The outer window around content of the size r: the frame adds extra pixels.
Rect WithFrame(Rect r, FrameSize frame, int extra) {
    r.right += frame.width + extra;
    r.bottom += frame.height + extra;
    return r;
}

// A place of a Skat hand or trick: a card, or 0 for none (a played card's
// place, a place the deck marks as empty).
int SkatPlace(int card) { return card >= 1 && card <= 32 ? card : 0; }

// The zeroed buffer makes the name an empty string when there is no owner.
std::string PlayerName(GameSession* owner, int seat) {
    char name[kPlayerNameBuffer] = {};
    if (owner != nullptr)
        owner->GetPlayerName(name, seat);
    return name;
}

}  // namespace

LastTrickView ReadLastTrick(DokoSession* session) {
    LastTrickView view;
    if (session == nullptr || !session->HasPlayer())
        return view;
    int c[4] = {};
    session->GetLastTrick(c[0], c[1], c[2], c[3]);
    const EngineBlock& b = session->Player().Block();
    // Four zeros mean that there is no completed trick. Returning here also keeps the index below
    // from being used when trickNumber is too small for it.
    if (c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0)
        return view;
    // The check comes before the conversion: a place without a valid card becomes 0 and is not
    // mapped.
    for (int seat = 0; seat < 4; ++seat)
        view.cards[size_t(seat)] = IsCard(c[seat]) ? MapCardRankOrder(c[seat]) : 0;
    // The last trick lies two below trickNumber: with trickNumber 3 it is tricks[1], the second
    // record.
    const TrickRecord& trick = b.tricks[b.trickNumber - 2];  // GetLastTrick checked the range
    view.leader = IsSeat(trick.leader) ? trick.leader : -1;
    view.winner = IsSeat(trick.winner) ? trick.winner : -1;
    return view;
}

LastTrickView ReadSkatLastTrick(const SkatSession* session) {
    LastTrickView view;
    if (session == nullptr)
        return view;
    int c[3] = {};
    session->GetTrickCards(c[0], c[1], c[2]);
    // Three seats are filled; the fourth entry stays 0.
    for (int seat = 0; seat < 3; ++seat)
        view.cards[size_t(seat)] = SkatPlace(c[seat]);
    // A scored game keeps its leaders but not its last trick: nothing to label.
    if (view.cards[0] == 0 && view.cards[1] == 0 && view.cards[2] == 0)
        return view;
    const SkatSessionRecord& r = session->Record();
    view.leader = IsSkatSeat(r.previousLeader) ? r.previousLeader : -1;
    // Needs view.leader from the line before: a trick with no known leader reports no winner
    // either.
    view.winner = IsSkatSeat(r.nextLeader) && view.leader != -1 ? r.nextLeader : -1;
    return view;
}

// ---- Last trick ----

void TrickPanel::GetTrickCards(int cards[4]) {
    const LastTrickView view = ReadSkatLastTrick(dynamic_cast<SkatSession*>(owner_));
    for (int seat = 0; seat < 4; ++seat)
        cards[seat] = view.cards[size_t(seat)];
}

// Without a Skat session this yields -1, and Paint then leaves out the order labels.
int TrickPanel::GetTrickLeader() { return ReadSkatLastTrick(dynamic_cast<SkatSession*>(owner_)).leader; }
int TrickPanel::GetTrickWinner() { return ReadSkatLastTrick(dynamic_cast<SkatSession*>(owner_)).winner; }

// The fourth entry is a filler, since GetCardCount is 3 here and Paint stops before it.
void TrickPanel::GetSeatOrder(int order[4]) {
    order[0] = 1;
    order[1] = 0;
    order[2] = 2;
    order[3] = 0;
}

// With leader 2, seat 1 gets "3." because (1 + 1) % 3 is 2, and seat 0 is left with "2.".
std::string TrickPanel::SeatLabel(int seat, int leader) {
    if (seat == leader)
        return "1.";
    // The seat before the leader plays last.
    return (seat + 1) % 3 == leader ? "3." : "2.";
}

// There is a gap of 5 before, between and after the cards: three cards 70 wide need 3 * 70 + 4 * 5
// = 230. The small pictures change the height alone, because they stand in columns of the normal
// card width.
Rect TrickPanel::GetBounds() {
    const int n = GetCardCount();
    Rect card{};
    preferences_->GetCardFrame(&card);
    Rect bounds{0, 0, n * Width(card) + (n + 1) * 5, Height(card) + 30};
    if (preferences_->data.superSmallCards != 0) {
        Rect small{};
        preferences_->GetSmallCardFrame(&small);
        bounds.bottom = Height(small) + 21;
    }
    return bounds;
}

void TrickPanel::Paint(const Rect&) {
    DrawingPort& port = Port();
    const int leader = GetTrickLeader();
    const int winner = GetTrickWinner();
    int order[4] = {};
    int cards[4] = {};
    GetSeatOrder(order);
    GetTrickCards(cards);

    smallPictures_ = preferences_->data.superSmallCards != 0;
    Rect frame{};
    preferences_->GetCardFrame(&frame);
    Rect r = Moved(frame, 5, 5);
    Rect small{};
    if (smallPictures_) {
        preferences_->GetSmallCardFrame(&small);
        small = Moved(small, 0, 5);
        // The columns keep the normal width, but the bottom edge follows the small picture, so the
        // text baseline at r.bottom + 16 lies 11 pixels below it.
        r.bottom = small.bottom - 5;
    }
    port.TextFont(kArial);
    port.TextSize(ScreenSize() == kScreen800x600 ? 10 : 9);
    for (int place = 0; place < GetCardCount(); ++place) {
        const int seat = order[place];
        const int card = seat >= 0 && seat < 4 ? cards[seat] : 0;
        // Centres the small picture in its column: 40 wide in a column of 70 starts 15 pixels in.
        if (smallPictures_)
            DrawCardAt(card, Moved(small, r.left + (Width(r) - Width(small)) / 2, small.top));
        else
            DrawCardAt(card, r);
        const std::string name = PlayerName(owner_, seat);
        const int nameWidth = port.StringWidth(name);
        port.TextFace(0);
        if (leader != -1) {
            port.MoveTo(r.left, r.bottom + 16);
            port.DrawString(SeatLabel(seat, leader));
        }
        port.MoveTo(r.left + (Width(r) - nameWidth) / 2, r.bottom + 16);
        // Without a known winner (-1) no seat matches and no name is underlined. The face is reset
        // after the name so that the next label is plain.
        port.TextFace(seat == winner ? kFaceUnderline : 0);
        port.DrawString(name);
        port.TextFace(0);
        r.left += Width(frame) + 5;
        r.right += Width(frame) + 5;
    }
}

void FourTrickPanel::GetTrickCards(int cards[4]) {
    const LastTrickView view = ReadLastTrick(dynamic_cast<DokoSession*>(owner_));
    for (int seat = 0; seat < 4; ++seat)
        cards[seat] = view.cards[size_t(seat)];
}

// From left to right the seats are 2, 1, 0, 3.
void FourTrickPanel::GetSeatOrder(int order[4]) {
    order[0] = 2;
    order[1] = 1;
    order[2] = 0;
    order[3] = 3;
}

int FourTrickPanel::GetTrickLeader() { return ReadLastTrick(dynamic_cast<DokoSession*>(owner_)).leader; }
int FourTrickPanel::GetTrickWinner() { return ReadLastTrick(dynamic_cast<DokoSession*>(owner_)).winner; }

// With leader 2, seat 3 is "2.", seat 1 is "4." since (1 + 1) % 4 is 2, and seat 0 falls through
// to "3.".
std::string FourTrickPanel::SeatLabel(int seat, int leader) {
    if (seat == leader)
        return "1.";
    if (seat == (leader + 1) % 4)
        return "2.";
    if ((seat + 1) % 4 == leader)
        return "4.";
    return "3.";
}

Rect WinTrickPanel::GetBounds() { return WithFrame(TrickPanel::GetBounds(), frame_, 0); }
Rect WinFourTrickPanel::GetBounds() { return WithFrame(FourTrickPanel::GetBounds(), frame_, 0); }

// ---- Open cards ----

void CardListPanel::InitCardList(GameSession* owner, int seat, Preferences* preferences, RootObject* extra,
                                 int count) {
    Init(owner, preferences, nullptr, nullptr);
    seat_ = int16_t(seat);
    link_ = extra;
    // The upper limit matches the hand buffer in Paint, which is indexed up to count_; the lower
    // limit leaves at least one column in the two-row layout.
    count_ = int16_t(count < 2 ? 2 : count > kHandPlaces ? kHandPlaces : count);
    // Must follow the assignments above, as sorting uses the owner, seat_ and, for Skat, link_.
    SortHand();
}

// Super small pictures win over full size. With neither option set, the 800x600 screen still takes
// the small frame.
Rect CardListPanel::ChooseFrame() {
    const PreferencesImage& d = preferences_->data;
    smallPictures_ = d.superSmallCards != 0;
    fullPictures_ = d.fullSizeCards != 0;
    Rect frame{};
    if (d.superSmallCards != 0 || (d.fullSizeCards == 0 && ScreenSize() == kScreen800x600))
        preferences_->GetSmallCardFrame(&frame);
    else if (d.fullSizeCards != 0)
        preferences_->GetTinyCardFrame(&frame);
    else
        preferences_->GetCardFrame(&frame);
    return frame;
}

// True in exactly the case where ChooseFrame takes GetTinyCardFrame; the layout and the frame
// would disagree if one condition changed alone.
bool CardListPanel::OneRow() const {
    return preferences_->data.fullSizeCards != 0 && preferences_->data.superSmallCards == 0;
}

Rect CardListPanel::GetBounds() {
    const Rect frame = ChooseFrame();
    const int w = Width(frame);
    const int h = Height(frame);
    // Overlapping cards advance by (8 * w) / 18 + 1. For w 72 and 10 cards that is nine steps of
    // 33, plus one card and a pixel at each side: 371.
    if (OneRow())
        return Rect{0, 0, ((8 * w) / 18) * (count_ - 1) + w + count_ + 1, h + 2};
    return Rect{0, 0, (count_ / 2) * (w + 1) + 1, 2 * h + 3};
}

void CardListPanel::Paint(const Rect&) {
    const Rect frame = ChooseFrame();
    const int w = Width(frame);
    const int h = Height(frame);
    // Sorting comes before the hand is fetched, so that the copy below has the new order.
    SortHand();
    uint8_t hand[kHandPlaces] = {};
    if (owner_ != nullptr)
        owner_->GetSeatHand(hand, seat_);
    for (uint8_t& card : hand)
        card = uint8_t(SkatPlace(card));
    Rect r = Moved(frame, 1, 1);
    if (!OneRow()) {
        // Place i stands above place i + count_ / 2: of 10 cards, 0 is above 5. Empty places are
        // passed on as 0 and keep their position.
        for (int i = 0; i < count_ / 2; ++i) {
            DrawCardAt(hand[i], r);
            r = Moved(r, r.left, r.top + h + 1);
            DrawCardAt(hand[i + count_ / 2], r);
            r = Moved(r, r.left + w + 1, r.top - h - 1);
        }
        return;
    }
    Rect last{};
    bool drawn = false;
    for (int i = 0; i < count_; ++i) {
        // In one row an empty place does not advance r, so the remaining cards close up.
        if (hand[i] == 0)
            continue;
        DrawCardAt(hand[i], r);
        last = r;
        drawn = true;
        r = Moved(r, r.left + (8 * w) / 18 + 1, r.top);
    }
    // A card played since the last paint leaves its picture right of the row.
    const Rect stale = drawn ? Moved(frame, last.right, last.top) : Moved(frame, 1, 1);
    // One card less shortens the row by a single step, 33 pixels at width 72, so erasing one card
    // width behind the last card is enough. With an empty hand the first place is erased.
    Port().EraseRect(stale);
}

void CardListPanel::SortHand() {
    auto* session = dynamic_cast<SkatSession*>(owner_);
    if (session == nullptr)
        return;
    // Without a Skat table in link_ the hand gets SortSeatHand, as it does when the table reports
    // HandsGrouped.
    const auto* view = dynamic_cast<const SkatTableView*>(link_);
    if (view == nullptr || view->HandsGrouped())
        session->SortSeatHand(seat_);
    else
        session->GroupSeatHand(seat_);
}

Rect WinCardListPanel::GetBounds() { return WithFrame(CardListPanel::GetBounds(), frame_, 2); }

// Paint in the base class reaches this through the virtual call, so conversion happens at the last
// moment and the hand itself stays in the engine's order. An empty place passes unchanged.
void FourCardListPanel::DrawCardAt(int card, const Rect& rect) {
    Pane::DrawCardAt(IsCard(card) ? MapCardRankOrder(card) : card, rect);
}

void FourCardListPanel::SortHand() {
    if (auto* session = dynamic_cast<FourPlayerSession*>(owner_))
        session->SortSeatHand(seat_);
}

Rect WinFourCardListPanel::GetBounds() { return WithFrame(FourCardListPanel::GetBounds(), frame_, 2); }
