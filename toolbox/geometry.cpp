/*
 * Computes on rectangles given as left, top, right and bottom, where the right and bottom edges
 * lie outside the area. Nothing here keeps state.
 */
#include "toolbox/geometry.h"

#include <algorithm>

Rect* CopyRect(Rect* destination, const Rect* source) {
    *destination = *source;
    return destination;
}

Point* CopyPair(Point* destination, const Point* source) {
    *destination = *source;
    return destination;
}

// Takes h before v, the reverse of PtInRect; swapped arguments still compile.
void SetPt(Point* point, int32_t h, int32_t v) {
    point->v = v;
    point->h = h;
}

bool PtInRect(int32_t v, int32_t h, const Rect* rect) {
    return h >= rect->left && h < rect->right && v >= rect->top && v < rect->bottom;
}

bool SectRect(const Rect* a, const Rect* b, Rect* destination) {
    // The result is built in r first, so destination may be the same object as a or b.
    Rect r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    // Rectangles that only touch count as disjoint: a right edge of 10 against a left edge of 10
    // leaves no width.
    if (r.left >= r.right || r.top >= r.bottom) {
        *destination = Rect{};
        return false;
    }
    *destination = r;
    return true;
}

Rect MovedRect(const Rect& r, int32_t dh, int32_t dv) {
    return Rect{r.left + dh, r.top + dv, r.right + dh, r.bottom + dv};
}

bool IsEmptyRect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// An empty rectangle still counts by its coordinates: {0, 0, 0, 0} with {5, 5, 9, 9} gives {0, 0,
// 9, 9}.
Rect RectUnion(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}
