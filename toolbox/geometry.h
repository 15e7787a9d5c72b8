#pragma once
// Rectangle and point operations of the toolbox layer.

#include "toolbox/types.h"

Rect* CopyRect(Rect* destination, const Rect* source);
Point* CopyPair(Point* destination, const Point* source);
void SetPt(Point* point, int32_t h, int32_t v);
bool PtInRect(int32_t v, int32_t h, const Rect* rect);  // right and bottom edges excluded
bool SectRect(const Rect* a, const Rect* b, Rect* destination);  // true when not empty
