#pragma once
// The pub's dialogs on Windows: the entry (1601), the note (1604), the
// cemetery (1602) and the restaurant (1600), and the pub services that hand
// them to the reception and the meter.

class TableView;

// 1 entered, 0 turned back, -1 thrown out.
int ShowEntryDialog(int roomLevel, TableView* table);
// Room levels 5 to 8 show nothing.
void ShowNoteDialog(int roomLevel, bool hungry);
// Reason 1 thrown out at the entrance, 2 a reserve ran out, others the table's.
void ShowCemeteryDialog(int level, int reason);
// Always true: the capital and the meter are shown again afterwards.
bool ShowRestaurantDialog();

// The reception shows the capital and the meter again.
void ShowReceptionCapital();
// The reception's talking movie plays again after the next idle ticks.
void ResetReceptionGreeting();

// Puts the dialogs above in place for the views.
void InstallPubServices();
