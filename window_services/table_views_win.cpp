/*
 * Finds the table view in the window table's table slot, afresh on each call. The run-time cast
 * yields null for an empty slot or another kind of table, so callers must check the result.
 */
#include "window_services/table_views_win.h"

#include "toolbox/win/window_table_win.h"
#include "views/table_view.h"
#include "views/win_doko_table_view_win.h"
#include "views/win_schaf_table_view_win.h"
#include "views/win_skat_table_view_win.h"

TableView* CurrentTableView() { return dynamic_cast<TableView*>(gWindowObjects[kTableSlot]); }

WinDokoTableView* CurrentDokoTableView() { return dynamic_cast<WinDokoTableView*>(gWindowObjects[kTableSlot]); }

WinSkatTableView* CurrentSkatTableView() { return dynamic_cast<WinSkatTableView*>(gWindowObjects[kTableSlot]); }

WinSchafTableView* CurrentSchafTableView() { return dynamic_cast<WinSchafTableView*>(gWindowObjects[kTableSlot]); }
