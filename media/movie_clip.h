#pragma once
// The shapes that keep a movie off a neighbouring picture: the visible part of
// the movie's box is the union of two rectangles, or the whole box.

#include "toolbox/types.h"

struct MovieClip {
    bool clipped = false;  // false: the whole box shows
    Rect first;
    Rect second;
    friend bool operator==(const MovieClip&, const MovieClip&) = default;
};

// The shape of a movie of this kind with this box; the pub's game (0 Skat,
// 1 Doppelkopf, 2 Schafkopf) and the screen size (0-3) choose among them.
MovieClip MovieClipShape(int kind, const Rect& box, int pubGame, int screenSize);
