#pragma once
// SeatIndicator: a small plate on the table that shows each player's place in
// the trick order, "F", "M" and "R" (forehand, middlehand, rearhand) arranged
// by the seat that leads, with an optional marker pointing at one place.

#include <cstdint>
#include <string>

#include "toolbox/root_object.h"
#include "toolbox/types.h"

class SeatIndicator : public RootObject {
public:
    SeatIndicator() = default;
    ~SeatIndicator() override;  // releases the pictures
    SeatIndicator(const SeatIndicator&) = delete;
    SeatIndicator& operator=(const SeatIndicator&) = delete;

    void Init();
    void SetVisible(bool visible, bool redraw);
    // The marker takes the seat first; a new lead shows the marker.
    void SetLeadSeat(int seat, bool redraw);
    void SetMarker(int place, bool redraw);
    // Draws the plate with its top-left corner at (x, y) of the window. The
    // redraws of the setters draw it there again; before it has a place they
    // only store (a table that never places the plate shows none).
    void DrawAt(int x, int y);

    int LeadSeat() const { return leadSeat_; }
    int Marker() const { return marker_; }
    bool Visible() const { return visible_; }

private:
    void Redraw() {
        if (placed_)
            DrawAt(lastX_, lastY_);
    }

    int16_t leadSeat_ = -1;
    bool visible_ = false;
    int16_t marker_ = -1;
    PictureHandle pictures_[4] = {};
    std::string labels_[3];
    int32_t lastY_ = -1;
    int32_t lastX_ = -1;
    bool placed_ = false;
};
