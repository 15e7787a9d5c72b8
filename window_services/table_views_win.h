#pragma once
// The table view of the window table's slot 0, which the side windows and
// dialogs read and act on.

class TableView;
class WinDokoTableView;
class WinSkatTableView;
class WinSchafTableView;

// The table view of slot 0, of whatever game kind; null while the table
// window is closed.
TableView* CurrentTableView();
// The same view when it is the table of that kind, else null.
WinDokoTableView* CurrentDokoTableView();
WinSkatTableView* CurrentSkatTableView();
WinSchafTableView* CurrentSchafTableView();
