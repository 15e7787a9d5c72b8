// The parts of the Doppelkopf table that are not built yet: the
// announcements shown and voiced, the suggestion, the declared game's voice,
// the game line, the bubble's seat information, the result board and the end
// of a series. Each does nothing, or answers what "nothing there" means, so
// the table deals, plays and scores without them.

#include "engine/cards.h"
#include "views/doko_table_view.h"
#include "views/table_items.h"

void DokoTableView::VoiceAnnouncements(int) {}
void DokoTableView::ShowAnnouncements(int, int, int) {}
void DokoTableView::ShowNewAnnouncements() {}
bool DokoTableView::PollAnnouncements() { return false; }
void DokoTableView::Announce(int) {}
void DokoTableView::AnnounceNextLevel(int) {}
void DokoTableView::ShowDeclarer() {}
void DokoTableView::ShowSuggestion() { TableView::ShowSuggestion(); }

void DokoTableView::DrawBockNote() {}
void DokoTableView::DrawGameInfo(int, int) {}
Rect DokoTableView::DrawBubble() { return TableView::DrawBubble(); }
void DokoTableView::DrawTableExtras() {}
void DokoTableView::DrawTablePicture(const Rect& rect) { FourPlayerTableView::DrawTablePicture(rect); }
void DokoTableView::EndSeries() {}
