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
    dragging_ = false;
    DokoTableView::InitDokoTable(session, preferences, window, document, replay, reception, clearClock);
    ApplySettings();
}

void WinDokoTableView::OnMouse(int v, int h, int, UINT message) {
    if (dragging_)
        DragCard(v, h, draggedPlace_);
    else if (message == WM_LBUTTONDOWN)
        OnClick(v, h, false);
}

Rect WinDokoTableView::OutlineAt(Point position) const {
    return MovedRect(HandPlace(draggedPlace_ - 1), position.h - dragStart_.h, position.v - dragStart_.v);
}

void WinDokoTableView::DrawOutline(const Rect& r) {
    // Drawn inverted, so the same outline drawn again takes it away.
    HDC dc = GetDC(Dialog());
    const int mode = SetROP2(dc, R2_NOT);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, brush);
    SetROP2(dc, mode);
    ReleaseDC(Dialog(), dc);
}

void WinDokoTableView::DragCard(int v, int h, int place) {
    if (phase_ != kPhasePlay) {
        PlayCardAt(v, h, place, false);
        return;
    }
    const Point position{v, h};
    bool first = false;
    if (TakeMouseDown()) {
        if (TrickAwaitsPutAway()) {
            if (!doko_->IsTrickWonByHuman())
                return;  // no drag starts before the trick is put away
            OnCommand(kItemPutAway);
        }
        dragging_ = true;
        dragStart_ = dragLast_ = position;
        draggedPlace_ = int16_t(place);
        first = true;
        SetCapture(Dialog());
    }
    if (!dragging_)
        return;
    Rect r = OutlineAt(dragLast_);
    DrawOutline(r);
    if (!first) {
        r = OutlineAt(position);
        DrawOutline(r);
    }
    dragLast_ = position;
    if (TakeMouseUp()) {
        DrawOutline(r);
        dragging_ = false;
        ReleaseCapture();
        // Dropped on the human's own trick place the card is played, anywhere else selected.
        PlayCardAt(v, h, place, RectsOverlap(r, TrickPlace(0)));
    }
}

void WinDokoTableView::OnCaptureLost() {
    if (!dragging_)
        return;
    DrawOutline(OutlineAt(dragLast_));
    dragging_ = false;
}

void WinDokoTableView::OnKey(int c) {
    if (GetActiveWindow() != gMainWindow)
        SetActiveWindow(gMainWindow);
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
    // Keys must reach a window that takes them.
    HWND focus = GetFocus();
    if (GetActiveWindow() == gMainWindow && focus != gMainWindow && (focus == nullptr || !IsWindowEnabled(focus)))
        SetFocus(gMainWindow);
    else if (focus != nullptr && GetParent(focus) == Dialog() && (!IsWindowVisible(focus) || !IsWindowEnabled(focus)))
        SetFocus(gMainWindow);
}
