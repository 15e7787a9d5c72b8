#pragma once
// The Score window of a Skat table: one row per game with its number, the
// game declared with its announcements, and each seat's value; the heading
// names the players, the footer gives their totals and, with the list-points
// option, their games won and lost and their list points.

#include <string>

#include "skat/skat_records.h"
#include "windows/list_panels.h"

// The label of a Skat game code: 0 to 3 the suits (18 to 21 with German
// suits), 4 Grand, 5 to 8 the null games, 16 Ramsch, 17 All pass; -1 none.
int SkatGameLabelIndex(int gameCode, bool germanSuits);
std::string SkatGameLabel(int index);
// The game column of a row: the label, then the announcements and the
// doublings, each after ", ".
std::string SkatGameText(const SkatGameResult& entry, bool germanSuits);

class SkatScoreSheetPanel : public ListPanel {
public:
    void Paint(const Rect& rect) override;
    void ReloadData() override {}
    int GetHeaderHeight() override;
    int GetRowCount() override;

protected:
    const void* List();
    bool ListPoints() const;
};
