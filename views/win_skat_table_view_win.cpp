#include "views/win_skat_table_view_win.h"

namespace {

constexpr int kRedrawnItems[] = {kSkatItemBidCombo, kSkatItemGameCombo,    kSkatItemStart,     kSkatItemPutAway,
                                 kSkatItemDeclare,  kSkatItemBid,          kSkatItemPass,      kSkatItemTakeSkat,
                                 kSkatItemPlayHand, kSkatItemHold,         kSkatItemDeclareHand, kSkatItemHand,
                                 kSkatItemOuvert,   kSkatItemSchneider,    kSkatItemSchwarz};

}  // namespace

void WinSkatTableView::InitSkatTable(SkatSession* session, Preferences* preferences, WindowRef window,
                                     GameDocument* document, bool keepBock, ReceptionView* reception, bool reset) {
    SkatTableView::InitSkatTable(session, preferences, window, document, keepBock, reception, reset);
    ApplySettings();
}

void WinSkatTableView::DispatchMouseDown(int v, int h, UINT message) {
    if (message == WM_LBUTTONDOWN)
        OnClick(v, h, false);
}

void WinSkatTableView::OnKey(int c) {
    ActivateMainWindow();
    SkatTableView::OnKey(c);
}

void WinSkatTableView::DrawSeatStatus(const Rect& rect, int flag, int phase, const int seatStates[4]) {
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
    Port().ValidateRect(window_, Port().ClientRect(window_));
}

void WinSkatTableView::PromptIdlePlayer(uint32_t now, int step, int variants) {
    SkatTableView::PromptIdlePlayer(now, step, variants);
    KeepKeysOnTable(Dialog());
}
