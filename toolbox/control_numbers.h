#pragma once
// The control numbers of the control-value calls: below 1000 a combo box of
// the current port's dialog, 0x400 + slot the vertical and 0x800 + slot the
// horizontal scroll bar of the window in that slot of the window table.

#include <cstdint>

inline constexpr int kWindowSlotCount = 18;
inline constexpr int kVerticalScrollBarBase = 0x400;
inline constexpr int kHorizontalScrollBarBase = 0x800;

struct ControlRef {
    enum class Kind : uint8_t { ComboBox, VerticalScrollBar, HorizontalScrollBar, Invalid };
    Kind kind = Kind::Invalid;
    int id = 0;  // the combo box's item id, or the window slot
    friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

ControlRef DecodeControl(int16_t control);
