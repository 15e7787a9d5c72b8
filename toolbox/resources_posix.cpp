// The native build has no resource modules: every picture is missing, and
// nothing is reported, since no picture could ever be there.
#include "toolbox/resources.h"

void* GetResource(ResType, int) { return nullptr; }

void ReleaseResourceHandle(void*, int) {}

void GetPictureFrame(PictureHandle, Rect* frame) { *frame = Rect{}; }
