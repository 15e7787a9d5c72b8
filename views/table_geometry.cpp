/*
 * Turns a screen size and the card frames into rectangles for the hand and the trick. Each layout
 * starts from a row of the per-size constants and steps from one place to the next by card width
 * and height. The one-row hand takes two passes: whole-card places first, then a copy clipped to
 * what stays uncovered. No state is kept between calls.
 */
#include "views/table_geometry.h"

#include <algorithm>

#include "toolbox/geometry.h"
#include "views/pane.h"

namespace {

struct SizeConstants {
    int twoRowMargin;
    int trickLeft, trickTop;
    int seat1Shift;
    int oneRowOffset;  // of the Doppelkopf table
    int statusLine;
};

// Rows must stay in the order of ScreenSizeIndex, whose result is used as a subscript without a
// range check.
constexpr SizeConstants kSizes[3] = {
    {36, 188, 144, -2, 5, 108},   // 800 by 600
    {0, 192, 129, 0, 2, 0},       // 640 by 480
    {128, 285, 280, 0, 2, 120},   // 1024 by 768
};

const SizeConstants& ConstantsOf(int screenSize) { return kSizes[ScreenSizeIndex(screenSize)]; }

int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

}  // namespace

HandPlaces TwoRowHandPlaces(int screenSize, const Rect& bounds, const Rect& cardFrame, int handSize) {
    HandPlaces places{};
    const int w = Width(cardFrame);
    const int h = Height(cardFrame);
    Rect r{0, 0, w, h};
    r = MovedRect(r, ConstantsOf(screenSize).twoRowMargin + 1, bounds.bottom - 2 * h);
    // Hands under nine cards start one card width further right.
    if (handSize < 9)
        r = MovedRect(r, w, 0);
    const int half = handSize / 2;
    // Each pass fills a column, upper then lower place, and steps back up and right. Places not
    // reached stay zero rectangles.
    for (int i = 0; i < half && i + half < kMaxHandPlaces; ++i) {
        places[size_t(i)] = r;
        r = MovedRect(r, 0, h + 1);
        places[size_t(i + half)] = r;
        r = MovedRect(r, w + 1, -(h + 1));
    }
    return places;
}

HandPlaces OneRowHandPlaces(int screenSize, const Rect& bounds, const Rect& fullFrame, int handSize,
                            int visibleWidth) {
    HandPlaces places{};
    const int w = Width(fullFrame);
    const int h = Height(fullFrame);
    Rect r{0, 0, w, h};
    r = MovedRect(r, ConstantsOf(screenSize).oneRowOffset, bounds.bottom - h);
    for (int i = 0; i < handSize && i < kMaxHandPlaces; ++i) {
        places[size_t(i)] = r;
        r = MovedRect(r, visibleWidth + 1, 0);
    }
    return places;
}

HandPlaces VisibleHandPlaces(const HandPlaces& places, const uint8_t* cards, int handSize, bool reversed) {
    HandPlaces visible = places;
    const int n = std::min(handSize, kMaxHandPlaces);
    for (int i = 0; i < n; ++i) {
        const int next = reversed ? i - 1 : i + 1;
        // With no card drawn over it, a place keeps its full width.
        if (next < 0 || next >= n || cards[next] == 0)
            continue;
        Rect& r = visible[size_t(i)];
        if (reversed)
            r.left = std::max(r.left, places[size_t(next)].right);
        else
            r.right = std::min(r.right, places[size_t(next)].left);
    }
    return visible;
}

int OverlappedCardWidth(int screenSize, int cardWidth, bool storyMode) {
    const int story = storyMode ? 2 : 0;
    switch (ScreenSizeIndex(screenSize)) {
    case 0: return 59 - story;
    // Multiplying before dividing limits the rounding loss: width 71 gives 284 / 9 + 3 = 34.
    case 1: return 4 * cardWidth / 9 + 3 - story;
    default: return 80 - story;
    }
}

std::array<Rect, 4> TrickPlaces(int screenSize, const Rect& smallFrame) {
    const SizeConstants& c = ConstantsOf(screenSize);
    const int w = Width(smallFrame);
    const int h = Height(smallFrame);
    const int dx = 3 * w / 2 + 5;
    const int dy = (h + 30) / 2;
    std::array<Rect, 4> places{};
    Rect r = MovedRect(Rect{0, 0, w, h}, c.trickLeft, c.trickTop);
    places[2] = MovedRect(r, dx, 0);
    // Places are chained, so seat1Shift also moves seats 0 and 3. With w = 70 and index 0, dx is
    // 110 and the lefts are 298, 206, 296 and 386 for seats 2, 1, 0 and 3.
    places[1] = MovedRect(places[2], 20 - dx + c.seat1Shift, dy);
    places[0] = MovedRect(places[1], dx - 20, dy);
    places[3] = MovedRect(places[0], dx - 20, -dy);
    return places;
}

int StatusLineHeight(int screenSize) { return ConstantsOf(screenSize).statusLine; }
