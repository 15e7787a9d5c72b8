/*
 * Paints a plate with three letters for the seats' places in the trick and, while visible, a
 * marker at one of them. Init loads the pictures and labels that drawing needs, so it comes first.
 * The setters store state and can repaint at the corner DrawAt last remembered, so they paint
 * nothing until DrawAt has run with a lead seat set.
 */
#include "views/seat_indicator.h"

#include "toolbox/drawing_port.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"

namespace {

constexpr int kPlatePicture = 3010;  // then the markers of places 1, 0 and 2
constexpr int kFirstLabel = 168;     // "F", "M", "R" of list 1501

// A letter's label is its seat's distance from the lead, modulo 3, with seats 1, 0 and 2 standing
// left to right: lead 1 gives 0, 2, 1, or F, R, M.
struct Letter {
    int label;  // 0 F, 1 M, 2 R
    int h;
    int v;
};

// Left, middle and right letter for lead seats 0 to 2.
constexpr Letter kLetters[3][3] = {
    {{1, 13, 12}, {0, 42, 14}, {2, 68, 12}},
    {{0, 15, 12}, {2, 41, 14}, {1, 67, 12}},
    {{2, 14, 12}, {1, 40, 14}, {0, 69, 12}},
};

}  // namespace

SeatIndicator::~SeatIndicator() {
    for (PictureHandle picture : pictures_)
        CurrentDrawingPort().ReleasePicture(picture);
}

void SeatIndicator::Init() {
    InitObject();
    for (int i = 0; i < 4; ++i)
        pictures_[i] = CurrentDrawingPort().LoadPicture(kPlatePicture + i);
    leadSeat_ = -1;
    visible_ = false;
    marker_ = -1;
    lastX_ = lastY_ = -1;
    placed_ = false;
    for (int i = 0; i < 3; ++i)
        labels_[i] = IndString(kTableMessageList, kFirstLabel + i);
}

void SeatIndicator::SetVisible(bool visible, bool redraw) {
    if (visible == visible_)
        return;
    visible_ = visible;
    if (redraw)
        Redraw();
}

void SeatIndicator::SetLeadSeat(int seat, bool redraw) {
    // Stored before the early return, so repeating the same lead still moves the marker, but
    // neither redraws nor shows a hidden one.
    marker_ = int16_t(seat);
    if (seat == leadSeat_)
        return;
    leadSeat_ = int16_t(seat);
    visible_ = true;
    if (redraw)
        Redraw();
}

void SeatIndicator::SetMarker(int place, bool redraw) {
    if (place == marker_)
        return;
    marker_ = int16_t(place);
    if (redraw && visible_)
        Redraw();
}

void SeatIndicator::DrawAt(int x, int y) {
    // A call without a lead stores no position either, so it does not enable the setters' redraws.
    if (leadSeat_ == -1)
        return;
    lastX_ = x;
    lastY_ = y;
    placed_ = true;
    DrawingPort& port = CurrentDrawingPort();
    auto draw = [&](int picture, int h, int v) {
        const Rect frame = port.PictureFrame(pictures_[picture]);
        port.DrawPicture(pictures_[picture], Rect{h, v, h + frame.right, v + frame.bottom});
    };
    draw(0, x, y);
    port.TextFont(kFontArial);
    port.TextSize(10);
    if (leadSeat_ >= 0 && leadSeat_ <= 2) {
        for (const Letter& letter : kLetters[leadSeat_]) {
            port.MoveTo(x + letter.h, y + letter.v);
            port.DrawString(labels_[letter.label]);
        }
    }
    if (visible_) {
        if (marker_ == 0) {
            draw(2, x + 27, y + 11);
            draw(2, x + 27 + 26, y + 11);
        } else if (marker_ == 1) {
            draw(1, x + 4, y + 4);
        } else if (marker_ == 2) {
            draw(3, x + 80, y + 4);
        }
    }
    // The port is left at Courier New 12, whatever font it had on entry.
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
}
