#pragma once
// Rectangle and point operations of the toolbox layer.

#include "toolbox/types.h"

Rect* CopyRect(Rect* destination, const Rect* source);
Point* CopyPair(Point* destination, const Point* source);
void SetPt(Point* point, int32_t h, int32_t v);
bool PtInRect(int32_t v, int32_t h, const Rect* rect);  // right and bottom edges excluded
bool SectRect(const Rect* a, const Rect* b, Rect* destination);  // true when not empty
Rect MovedRect(const Rect& rect, int32_t dh, int32_t dv);  // dh to the right, dv down
bool IsEmptyRect(const Rect& rect);                         // no area
bool RectsOverlap(const Rect& a, const Rect& b);            // some area in common
Rect RectUnion(const Rect& a, const Rect& b);               // the smallest holding both
