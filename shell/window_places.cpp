#include "shell/window_places.h"

#include "toolbox/geometry.h"

namespace {

constexpr int kCmdNew = 1001;
constexpr int kCmdOpen = 1002;
constexpr int kCmdSuperSmallCards = 1202;
constexpr int kCmdShowRuleNotes = 1203;
constexpr int kCmdPlayRating = 1402;
constexpr int kCmdLastTrick = 1403;
constexpr int kCmdScore = 1405;
constexpr int kCmdManualDeal = 1406;
constexpr int kCmdOpenCardsFirst = 1412;
constexpr int kCmdOpenCardsLast = 1414;

}  // namespace

WindowPlace RestoredWindowPlace(const Rect& saved, const Rect& screen) {
    if (saved.top == 0)
        return {false, 0, 0};
    // The screen with some slack on each side, less a strip at the bottom.
    const Rect reachable{screen.left - 5, screen.top - 5, screen.right + 5, screen.bottom + 5 - 25};
    if (!PtInRect(saved.top, saved.left, &reachable))
        return {true, 10, 40};
    return {true, saved.left, saved.top};
}

Rect RectToSave(const Rect& r, int slot) {
    if (slot != 0)
        return r;
    return Rect{0, 0, r.right - r.left, r.bottom - r.top};
}

void ShellMenuStates(MenuStates& menus, const ShellMenuInputs& in) {
    menus.Enable(kCmdNew, (!in.gameStarted || in.linkConnected) && !in.remoteClient);
    menus.Enable(kCmdOpen, !in.remoteClient);
    menus.Enable(kCmdManualDeal, false);
    menus.Check(kCmdSuperSmallCards, in.superSmallCards);
    menus.Check(kCmdShowRuleNotes, in.ruleNotes);
    if (!in.gameStarted && !in.linkConnected)
        return;
    if (in.tableView)
        return;  // the view sets the rest
    menus.Enable(kCmdNew, in.organizerRunning && !in.remoteClient);
    menus.Enable(kCmdPlayRating, true);
    menus.EnableRange(kCmdLastTrick, kCmdScore, false);
    menus.EnableRange(kCmdOpenCardsFirst, kCmdOpenCardsLast, false);
}
