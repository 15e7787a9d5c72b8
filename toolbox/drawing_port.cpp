/*
 * Holds the one replaceable port that the views draw through, and draws text shrunk or cut to a
 * given width.
 */
#include "toolbox/drawing_port.h"

namespace {
DrawingPort* gDrawingPort = nullptr;
}  // namespace

DrawingPort& CurrentDrawingPort() { return gDrawingPort ? *gDrawingPort : PlatformDrawingPort(); }

DrawingPort* SetDrawingPort(DrawingPort* port) {
    DrawingPort* old = gDrawingPort;
    gDrawingPort = port;
    return old;
}

void DrawStringWithin(DrawingPort& port, int h, int v, const std::string& text, int room, int size,
                      int smallestSize) {
    int shown = size;
    port.TextSize(shown);
    // Text that first fits at 10 is measured at 12, 11 and 10; the loop ends at smallestSize even
    // if it never fits.
    while (shown > smallestSize && port.StringWidth(text) > room)
        port.TextSize(--shown);
    port.MoveTo(h, v);
    if (port.StringWidth(text) <= room) {
        port.DrawString(text);
    } else {
        const int clip = port.SaveClip();
        port.ClipRect(Rect{h, v - 2 * shown, h + room, v + shown});
        port.DrawString(text);
        port.RestoreClip(clip);
    }
    port.TextSize(size);
}
