#pragma once
// Where the four-player table puts the human's hand and the cards of the
// trick on each screen size. Pure arithmetic over the card frames of the
// current card set, so the places can be checked without a window.

#include <array>
#include <cstdint>

#include "toolbox/types.h"

inline constexpr int kMaxHandPlaces = 12;
using HandPlaces = std::array<Rect, kMaxHandPlaces>;

// Two rows of card tops side by side at the bottom of the bounds: place i
// above place i + handSize / 2.
HandPlaces TwoRowHandPlaces(int screenSize, const Rect& bounds, const Rect& cardFrame, int handSize);
// One row of whole cards along the bottom, each moved right by the visible
// width of an overlapped card plus 1.
HandPlaces OneRowHandPlaces(int screenSize, const Rect& bounds, const Rect& fullFrame, int handSize,
                            int visibleWidth);
// The part of each place of the one row that shows its own card: the cards
// are drawn from place 0 on (reversed: from the last place back), each over
// the one before, so a place loses to the next place in drawing order the
// part they share while that place holds a card (cards[i] != 0). The same
// parts answer clicks.
HandPlaces VisibleHandPlaces(const HandPlaces& places, const uint8_t* cards, int handSize, bool reversed);
// The visible width of an overlapped whole card of the Doppelkopf table.
int OverlappedCardWidth(int screenSize, int cardWidth, bool storyMode);
// The trick places of seats 0 to 3: a diamond with seat 2 at the top, seat 1
// on the left, seat 0 at the bottom and seat 3 on the right.
std::array<Rect, 4> TrickPlaces(int screenSize, const Rect& smallFrame);
// Height of the status line below the bar.
int StatusLineHeight(int screenSize);
