/*
 * Picks the two rectangles from the movie's kind, the box and the screen size; a kind with no case
 * here shows its whole box.
 */
#include "media/movie_clip.h"

MovieClip MovieClipShape(int kind, const Rect& box, int pubGame, int screenSize) {
    const int32_t w = box.right - box.left;
    const int32_t h = box.bottom - box.top;
    Rect first = box;
    Rect second = box;
    switch (kind) {
    case 2: {
        // Keeps clear of the picture in the box's upper left.
        const int32_t cut = int32_t((screenSize == 1 ? 0.25 : 0.45) * w);
        // At width 200 and screen size 1 the cut is 50: the left 50 columns show only below 70
        // percent of the height.
        first.left = box.left + cut;
        second.right = box.left + cut;
        second.top = box.top + int32_t(0.7 * h);
        break;
    }
    case 14:
        first.left = box.left + 5;
        first.bottom = box.top + h / 2;
        second.top = box.top + h / 2;
        break;
    case 15:
        if (pubGame != 0 || screenSize != 1)
            return {};
        first.right = box.right - (w / 2 + 3);
        first.bottom = box.top + 12;
        second.top = box.top + 13;
        break;
    case 24: case 29: case 34: case 39: {
        // The first opponent's card movies leave the second one's corner alone.
        const int32_t d = screenSize == 0 ? 100 : screenSize == 1 ? 55 : 80;
        // At screen size 1 and height 100, the right 55 columns show only from row 60 down.
        first.right = box.right - d;
        second.left = box.right - d;
        second.top = box.top + h / 2 + 10;
        break;
    }
    default: return {};
    }
    return {true, first, second};
}
