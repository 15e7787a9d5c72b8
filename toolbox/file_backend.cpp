/*
 * Chooses the backend for file access: an installed one, or the platform's while the pointer is
 * null.
 */
#include "toolbox/file_backend.h"

namespace {
FileBackend* gFileBackend = nullptr;
}

FileBackend& CurrentFileBackend() { return gFileBackend ? *gFileBackend : PlatformFileBackend(); }

// Returns the previous pointer, possibly null, which a caller can pass back to undo the change.
FileBackend* SetFileBackend(FileBackend* backend) {
    FileBackend* old = gFileBackend;
    gFileBackend = backend;
    return old;
}
