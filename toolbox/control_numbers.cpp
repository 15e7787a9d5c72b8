/*
 * Sorts a control number by range and turns scroll bar numbers into a window slot: 0x403 - 0x400
 * is slot 3.
 */
#include "toolbox/control_numbers.h"

ControlRef DecodeControl(int16_t control) {
    // Negative numbers also end up here, as combo boxes.
    if (control < 1000)
        return {ControlRef::Kind::ComboBox, control};
    int slot = control - kVerticalScrollBarBase;
    if (slot >= 0 && slot < kWindowSlotCount)
        return {ControlRef::Kind::VerticalScrollBar, slot};
    slot = control - kHorizontalScrollBarBase;
    if (slot >= 0 && slot < kWindowSlotCount)
        return {ControlRef::Kind::HorizontalScrollBar, slot};
    // Reached by 1000 to 1023 and by slots past 17.
    return {};
}
