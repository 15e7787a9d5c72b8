#pragma once
// Basic value types of the toolbox layer.

#include <bit>
#include <climits>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "file images are written as the little-endian memory of their records");

// A 32-bit count, sum or amount stops at the limits of its field instead of
// overflowing: stored fields come from files, where anything may stand.
constexpr int32_t ClampToInt32(int64_t value) {
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : int32_t(value);
}
constexpr void AddClamped(int32_t& field, int64_t amount) { field = ClampToInt32(int64_t(field) + amount); }
// The same for a 16-bit count.
constexpr void AddClamped(int16_t& field, int amount) {
    const int sum = field + amount;
    field = int16_t(sum < INT16_MIN ? INT16_MIN : sum > INT16_MAX ? INT16_MAX : sum);
}

using OSErr = int16_t;  // 0 = no error
inline constexpr OSErr noErr = 0;

// A four-character code naming a resource type or a tag ('PICT', 'DOPP', ...).
using ResType = uint32_t;
constexpr ResType MakeResType(const char (&code)[5]) {
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
           (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}

// Left, top, right, bottom; right and bottom lie outside the rectangle.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};
static_assert(sizeof(Rect) == 16);

// A picture: on Windows a device-dependent bitmap (HBITMAP).
using PictureHandle = void*;

// Vertical first, as the input record and the game code give positions.
struct Point {
    int32_t v = 0;
    int32_t h = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
static_assert(sizeof(Point) == 8);
