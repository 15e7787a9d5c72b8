#pragma once
// The layout table of the table views: for each screen size, where the seat
// plates, the seat areas, the table centre, the movies, the name plates and
// the seat-status pictures lie.
//
//   0-3    the small seat plates of seats 0 to 3 (hit codes 106 to 109)
//   4-7    the areas of seats 0 to 3 (hit codes 101 to 104; bubbles are anchored there)
//   8      the table centre (hit code 100)
//   9-31   the positions of the movies
//   32-35  the name plates on the two smaller screens, 36-39 on the larger ones
//   40-51  the seat-status pictures: element 39 + 3 x cards left + seat

#include "toolbox/types.h"

inline constexpr int kLayoutElementCount = 52;
inline constexpr int kElementSeatPlate = 0;
inline constexpr int kElementSeatArea = 4;
inline constexpr int kElementTableCentre = 8;
inline constexpr int kElementNamePlate = 32;
inline constexpr int kElementLargeNamePlate = 36;
inline constexpr int kElementSeatStatus = 39;

// The element's rectangle on a screen size 0 to 2; empty for anything else.
Rect LayoutElement(int element, int screenSize);
