#pragma once
// WinFourPlayerTable: what the Windows leaves of the four-seat tables
// (Doppelkopf and Schafkopf) share over their game's view. It turns the
// window procedure's mouse messages into clicks and a card drag, keeps the
// keyboard focus on a window that takes keys, redraws the table's dialog
// items over the painted table and keeps the clip around the seat-status
// pictures.

#include <windows.h>

#include <span>

#include "doko/four_player_session.h"
#include "toolbox/geometry.h"
#include "toolbox/input_record.h"
#include "views/table_items.h"
#include "views/table_window_keys_win.h"

template <class View>
class WinFourPlayerTable : public View, public TableMouse {
public:
    // Mouse move, left button down and up, at the position the input record kept.
    void DispatchMouseDown(int v, int h, UINT message) override {
        if (drag_.Active())
            DragCard(v, h, drag_.Place());
        else if (message == WM_LBUTTONDOWN)
            this->OnClick(v, h, false);
    }
    // The drag ends without a drop when another window takes the mouse.
    void OnCaptureLost() override {
        if (drag_.Active())
            drag_.Cancel(this->HandPlace(drag_.Place() - 1));
    }
    bool Dragging() const { return drag_.Active(); }

    void DragCard(int v, int h, int place) override {
        if (this->phase_ != kPhasePlay) {
            this->PlayCardAt(v, h, place, false);
            return;
        }
        const Point position{v, h};
        if (TakeMouseDown()) {
            if (this->TrickAwaitsPutAway()) {
                if (!this->session_->IsTrickWonByHuman())
                    return;  // no drag starts before the trick is put away
                this->OnCommand(kItemPutAway);
            }
            drag_.Begin(Dialog(), position, place);
        }
        if (!drag_.Active())
            return;
        const Rect r = drag_.Step(this->HandPlace(drag_.Place() - 1), position);
        if (TakeMouseUp()) {
            drag_.Finish(r);
            // Dropped on the human's own trick place the card is played, anywhere else selected.
            this->PlayCardAt(v, h, place, RectsOverlap(r, this->TrickPlace(0)));
        }
    }

    void OnKey(int c) override {
        ActivateMainWindow();
        View::OnKey(c);
    }

    void DrawSeatStatus(const Rect& rect, int flag, int phase, const int seatStates[4]) override {
        if (flag == 0) {
            View::DrawSeatStatus(rect, flag, phase, seatStates);
            return;
        }
        this->SaveClip();
        View::DrawSeatStatus(rect, flag, phase, seatStates);
        this->RestoreClip();
    }

    void RedrawControls() override {
        for (int id : RedrawnItems())
            this->Port().RedrawItem(this->window_, id);
        this->Port().ValidateRect(this->window_, this->Port().ClientRect(this->window_));
    }

    void PromptIdlePlayer(uint32_t now, int step, int variants) override {
        View::PromptIdlePlayer(now, step, variants);
        KeepKeysOnTable(Dialog());
    }

protected:
    // The dialog items painted again over the table.
    virtual std::span<const int> RedrawnItems() const = 0;
    HWND Dialog() const { return static_cast<HWND>(this->window_); }
    void ForgetDrag() { drag_ = CardDragOutline{}; }

private:
    CardDragOutline drag_;
};
