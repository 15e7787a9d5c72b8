#include "shell/window_places.h"

#include <algorithm>
#include <cstdint>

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

namespace {

int64_t Overlap(const Rect& a, const Rect& b) {
    const int64_t w = int64_t(std::min(a.right, b.right)) - std::max(a.left, b.left);
    const int64_t h = int64_t(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

int64_t Cover(const Rect& r, std::span<const Rect> open) {
    int64_t cover = 0;
    for (const Rect& o : open)
        cover += Overlap(r, o);
    return cover;
}

// Slides the window along a strip from its start and takes the place that
// covers the open windows least; the strip is known to hold the window.
Rect LeastCovering(const Rect& start, bool across, int last, std::span<const Rect> open) {
    constexpr int kStep = 8;
    Rect best = start;
    int64_t bestCover = -1;
    const int first = across ? start.left : start.top;
    for (int at = first;; at = std::min(at + kStep, last)) {
        Rect r = start;
        if (across) {
            r.left = at;
            r.right = at + (start.right - start.left);
        } else {
            r.top = at;
            r.bottom = at + (start.bottom - start.top);
        }
        const int64_t cover = Cover(r, open);
        if (bestCover < 0 || cover < bestCover) {
            best = r;
            bestCover = cover;
        }
        if (at >= last || bestCover == 0)
            break;
    }
    return best;
}

// The first place on the screen that covers no open window, row by row from
// the top and in each row from the right; false when there is none.
bool FirstClearPlace(int width, int height, const Rect& screen, std::span<const Rect> open, Rect& place) {
    constexpr int kStep = 8;
    const int lastTop = screen.bottom - height;
    const int lastLeft = screen.right - width;
    for (int top = screen.top;; top = std::min(top + kStep, lastTop)) {
        for (int left = lastLeft;; left = std::max(left - kStep, int(screen.left))) {
            const Rect r{left, top, left + width, top + height};
            if (Cover(r, open) == 0) {
                place = r;
                return true;
            }
            if (left <= screen.left)
                break;
        }
        if (top >= lastTop)
            return false;
    }
}

}  // namespace

Rect FirstWindowPlace(int width, int height, const Rect& table, const Rect& screen, std::span<const Rect> open) {
    width = std::clamp(width, 0, screen.right - screen.left);
    height = std::clamp(height, 0, screen.bottom - screen.top);
    // Along a strip beside the table the window starts level with the table, kept on the screen.
    const int top = std::clamp(table.top, screen.top, screen.bottom - height);
    const int left = std::clamp(table.left, screen.left, screen.right - width);
    const int lastTop = screen.bottom - height;
    const int lastLeft = screen.right - width;
    // The strips that hold the window, in order of preference.
    Rect places[5];
    int count = 0;
    if (screen.right - table.right >= width)
        places[count++] = LeastCovering(Rect{table.right, top, table.right + width, top + height}, false, lastTop, open);
    if (screen.bottom - table.bottom >= height)
        places[count++] = LeastCovering(Rect{left, table.bottom, left + width, table.bottom + height}, true, lastLeft, open);
    if (table.left - screen.left >= width)
        places[count++] = LeastCovering(Rect{table.left - width, top, table.left, top + height}, false, lastTop, open);
    if (table.top - screen.top >= height)
        places[count++] = LeastCovering(Rect{left, table.top - height, left + width, table.top}, true, lastLeft, open);
    // Another side window is worth more than the table's corner: when the strips
    // beside the table are taken, the window goes over the table at the screen's right edge.
    places[count++] = LeastCovering(Rect{lastLeft, top, screen.right, top + height}, false, lastTop, open);
    const Rect* best = nullptr;
    int64_t bestCover = -1;
    for (int i = 0; i < count; ++i) {
        const int64_t cover = Cover(places[i], open);
        if (cover == 0)
            return places[i];
        if (bestCover < 0 || cover < bestCover) {
            best = &places[i];
            bestCover = cover;
        }
    }
    Rect clear{};
    if (FirstClearPlace(width, height, screen, open, clear))
        return clear;
    return *best;
}

Rect RectToSave(const Rect& r, int slot) {
    if (slot != 0)
        return r;
    return Rect{0, 0, r.right - r.left, r.bottom - r.top};
}

void ShellMenuStates(MenuStates& menus, const ShellMenuInputs& in) {
    menus.Enable(kCmdNew, (!in.gameStarted || in.linkConnected || in.tableWaitsForNew) && !in.remoteClient);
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
