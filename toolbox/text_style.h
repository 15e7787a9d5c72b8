#pragma once
// The arithmetic of the text calls: font heights from point sizes, the style
// bits of TextFace, and where a line of text is placed under the pen.

#include <cstdint>

inline constexpr int kFontCourierNew = 0;
inline constexpr int kFontArial = 3;

// Style bits of TextFace.
inline constexpr int kStyleBold = 1;
inline constexpr int kStyleItalic = 2;
inline constexpr int kStyleUnderline = 4;
inline constexpr int kStyleStrikeOut = 8;

// The logical font height of a text size: size + 4, one more below 10.
constexpr int FontHeightForSize(int size) { return size < 10 ? size + 5 : size + 4; }

struct FontStyle {
    int weight;  // 700 bold, else 0 (the system's default weight)
    bool italic;
    bool underline;
    bool strikeOut;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

constexpr FontStyle FontStyleForFace(int style) {
    return FontStyle{(style & kStyleBold) ? 700 : 0, (style & kStyleItalic) != 0,
                     (style & kStyleUnderline) != 0, (style & kStyleStrikeOut) != 0};
}

// Top of a line of text whose baseline area ends at the pen's v.
constexpr int TextTopForPen(int penV, int fontHeight) { return penV - fontHeight + 3; }
