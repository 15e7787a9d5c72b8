#pragma once
// ReceptionView: the pub's reception, which shares the table window with the
// table view. The table hands it the window in phases 7 and 9 and calls the
// operations below; the reception's rooms, capital, clock and movies come
// with the pub, and until then no reception is made, so the table never calls
// them.

#include "views/table_view.h"

class ReceptionView : public TableView {
public:
    virtual void ShowReception() {}
    virtual void LockReception() {}   // phase 9: shown with every button disabled
    virtual void ShowButtons() {}
    virtual void HideButtons() {}
    virtual void RedrawClock() {}
    virtual bool HandleLobbyCommand(int /*id*/) { return false; }
    virtual void AttachTable(TableView* /*table*/) {}
    virtual TableMeter* Meter() { return nullptr; }
};
