#include "views/win_doko_table_view_win.h"

#include "doko/doko_session.h"
#include "toolbox/geometry.h"
#include "toolbox/input_record.h"
#include "toolbox/win/app_window_win.h"
#include "views/table_items.h"

namespace {

constexpr int kRedrawnItems[] = {100, 101, 102, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115, 116, 117};

}  // namespace

void WinDokoTableView::InitDokoTable(DokoSession* session, Preferences* preferences, WindowRef window,
                                     GameDocument* document, bool replay, ReceptionView* reception,
                                     bool clearClock) {
    drag_ = CardDragOutline{};
    DokoTableView::InitDokoTable(session, preferences, window, document, replay, reception, clearClock);
    ApplySettings();
}

void WinDokoTableView::OnMouse(int v, int h, int, UINT message) {
    if (drag_.Active())
        DragCard(v, h, drag_.Place());
    else if (message == WM_LBUTTONDOWN)
        OnClick(v, h, false);
}

void WinDokoTableView::DragCard(int v, int h, int place) {
    if (phase_ != kPhasePlay) {
        PlayCardAt(v, h, place, false);
        return;
    }
    const Point position{v, h};
    if (TakeMouseDown()) {
        if (TrickAwaitsPutAway()) {
            if (!doko_->IsTrickWonByHuman())
                return;  // no drag starts before the trick is put away
            OnCommand(kItemPutAway);
        }
        drag_.Begin(Dialog(), position, place);
    }
    if (!drag_.Active())
        return;
    const Rect r = drag_.Step(HandPlace(drag_.Place() - 1), position);
    if (TakeMouseUp()) {
        drag_.Finish(r);
        // Dropped on the human's own trick place the card is played, anywhere else selected.
        PlayCardAt(v, h, place, RectsOverlap(r, TrickPlace(0)));
    }
}

void WinDokoTableView::OnCaptureLost() {
    if (drag_.Active())
        drag_.Cancel(HandPlace(drag_.Place() - 1));
}

void WinDokoTableView::OnKey(int c) {
    ActivateMainWindow();
    DokoTableView::OnKey(c);
}

void WinDokoTableView::DrawSeatStatus(const Rect& rect, int flag, int phase, const int seatStates[4]) {
    if (flag == 0) {
        DokoTableView::DrawSeatStatus(rect, flag, phase, seatStates);
        return;
    }
    SaveClip();
    DokoTableView::DrawSeatStatus(rect, flag, phase, seatStates);
    RestoreClip();
}

void WinDokoTableView::RedrawControls() {
    for (int id : kRedrawnItems)
        Port().RedrawItem(window_, id);
    Port().ValidateRect(window_, Port().ClientRect(window_));
}

void WinDokoTableView::PromptIdlePlayer(uint32_t now, int step, int variants) {
    DokoTableView::PromptIdlePlayer(now, step, variants);
    KeepKeysOnTable(Dialog());
}
