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
