/*
 * Handles mouse, keyboard and repainting for the Skat table on Windows. A left press goes to
 * OnClick, but while a card drag is active each mouse message goes to TrackDrag instead, which
 * moves the outline and plays or selects the card on release. The drag state in drag_ is shared by
 * these paths and is reset when a new table is set up.
 */
#include "views/win_skat_table_view_win.h"

#include "skat/skat_session.h"
#include "toolbox/geometry.h"
#include "toolbox/input_record.h"

namespace {

constexpr int kRedrawnItems[] = {kSkatItemBidCombo, kSkatItemGameCombo,    kSkatItemStart,     kSkatItemPutAway,
                                 kSkatItemDeclare,  kSkatItemBid,          kSkatItemPass,      kSkatItemTakeSkat,
                                 kSkatItemPlayHand, kSkatItemHold,         kSkatItemDeclareHand, kSkatItemHand,
                                 kSkatItemOuvert,   kSkatItemSchneider,    kSkatItemSchwarz};

}  // namespace

void WinSkatTableView::InitSkatTable(SkatSession* session, Preferences* preferences, WindowRef window,
                                     GameDocument* document, bool keepBock, ReceptionView* reception, bool reset) {
    drag_ = CardDragOutline{};
    SkatTableView::InitSkatTable(session, preferences, window, document, keepBock, reception, reset);
    ApplySettings();
}

void WinSkatTableView::DispatchMouseDown(int v, int h, UINT message) {
    if (drag_.Active())
        TrackDrag(v, h, drag_.Place());
    else if (message == WM_LBUTTONDOWN)
        OnClick(v, h, false);
}

void WinSkatTableView::TrackDrag(int v, int h, int place) {
    // Places count from 1, so place 1 is hand[0]. Anything outside the hand, or any click outside
    // the play phase, is a plain click and never starts a drag.
    if (phase_ != kSkatPhasePlay || place < 1 || place > kSkatHandPlaces) {
        HandleCardClick(place, false);
        return;
    }
    const Point position{v, h};
    if (TakeMouseDown()) {
        if (putAwayPending_) {
            if (!session_->IsTrickWonByHuman())
                return;  // no drag starts before the trick is put away
            OnCommand(kSkatItemPutAway);
            // Putting the trick away can end the play phase, and then no drag may begin.
            if (phase_ != kSkatPhasePlay)
                return;
        }
        drag_.Begin(Dialog(), position, place);
    }
    // Reached without a drag when no press was waiting and none had begun earlier.
    if (!drag_.Active())
        return;
    // The place stored when the drag began decides which card's rectangle moves.
    const Rect hand = places_.hand[size_t(drag_.Place() - 1)];
    const Rect r = drag_.Step(hand, position);
    if (TakeMouseUp()) {
        drag_.Finish(r);
        // Dropped on the human's trick place the card is played, anywhere else selected.
        const bool dropped = RectsOverlap(r, places_.trick[0]);
        HandleCardClick(place, dropped, dropped);
    }
}

void WinSkatTableView::OnCaptureLost() {
    if (drag_.Active())
        drag_.Cancel(places_.hand[size_t(drag_.Place() - 1)]);
}

void WinSkatTableView::OnKey(int c) {
    ActivateMainWindow();
    SkatTableView::OnKey(c);
}

void WinSkatTableView::DrawSeatStatus(const Rect& rect, int flag, int phase, const int seatStates[4]) {
    // Only a non-zero flag needs the clip saved and restored around the drawing.
    if (flag == 0) {
        SkatTableView::DrawSeatStatus(rect, flag, phase, seatStates);
        return;
    }
    SaveClip();
    SkatTableView::DrawSeatStatus(rect, flag, phase, seatStates);
    RestoreClip();
}

void WinSkatTableView::RedrawControls() {
    for (int id : kRedrawnItems)
        Port().RedrawItem(window_, id);
    // The items are already painted, so the client area is marked valid to avoid a further paint
    // message.
    Port().ValidateRect(window_, Port().ClientRect(window_));
}

void WinSkatTableView::PromptIdlePlayer(uint32_t now, int step, int variants) {
    SkatTableView::PromptIdlePlayer(now, step, variants);
    KeepKeysOnTable(Dialog());
}
