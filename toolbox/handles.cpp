/*
 * Allocates zero-filled blocks and records the address and size of each in a fixed table. Calls
 * that work on an existing block look its address up there first, so an unknown address is refused
 * rather than freed or resized. Freed entries become holes that later allocations fill;
 * gHandleCount marks the end of the used part and does not fall.
 */
#include "toolbox/handles.h"

#include <cstdlib>
#include <cstring>

#include "toolbox/services.h"

OSErr gMemError = noErr;
int16_t gHandleCount = 0;

namespace {

// data is null in a hole. size is the size asked for, so it can be 0 although one byte is
// allocated.
struct HandleEntry {
    void* data;
    int32_t size;
};

HandleEntry gHandles[kHandleTableSize];

// Searches from the end of the used part down, as the table has always been searched.
int FindEntry(Handle handle) {
    // Null has to be refused here, or it would match a hole.
    if (handle == nullptr)
        return -1;
    for (int i = gHandleCount - 1; i >= 0; --i)
        if (gHandles[i].data == handle)
            return i;
    return -1;
}

// Prefers the lowest hole, then the entry just past the used part; -1 means the table is full.
int FindFreeEntry() {
    for (int i = 0; i < gHandleCount; ++i)
        if (gHandles[i].data == nullptr)
            return i;
    return gHandleCount < kHandleTableSize ? gHandleCount : -1;
}

}  // namespace

Handle NewHandle(int32_t size) {
    int entry = size >= 0 ? FindFreeEntry() : -1;
    // A size of 0 still allocates one byte, because calloc may return null for 0 and null means
    // failure here. A negative size or a full table skips calloc and ends in the same error.
    void* data = entry >= 0 ? std::calloc(size > 0 ? size_t(size) : 1u, 1) : nullptr;
    if (data == nullptr) {
        gMemError = memFullErr;
        return nullptr;
    }
    gMemError = noErr;
    if (entry == gHandleCount)
        ++gHandleCount;
    gHandles[entry] = {data, size};
    return data;
}

Handle SetHandleSize(Handle handle, int32_t size) {
    int entry = FindEntry(handle);
    if (entry < 0) {
        SysBeep(1);
        return nullptr;
    }
    HandleEntry& e = gHandles[entry];
    // realloc keeps the old block valid on failure, so the entry stays untouched until data is
    // known to be non-null.
    void* data = size >= 0 ? std::realloc(e.data, size > 0 ? size_t(size) : 1u) : nullptr;
    if (data == nullptr) {
        SysBeep(1);
        gMemError = memFullErr;
        return nullptr;
    }
    // realloc leaves added bytes undefined. Growing from 4 to 4096 clears 4092 bytes from offset
    // 4; this needs the old e.size, so it comes before the entry is updated.
    if (size > e.size)
        std::memset(static_cast<char*>(data) + e.size, 0, size_t(size - e.size));
    e = {data, size};
    gMemError = noErr;
    return data;
}

int32_t GetHandleSize(Handle handle) {
    int entry = FindEntry(handle);
    if (entry < 0) {
        SysBeep(1);
        return 0;
    }
    return gHandles[entry].size;
}

void DisposeHandle(Handle handle) {
    int entry = FindEntry(handle);
    if (entry < 0) {
        SysBeep(1);
        return;
    }
    std::free(gHandles[entry].data);
    // Clearing the entry makes it a hole. Other entries do not shift, so their ids stay valid.
    gHandles[entry] = {nullptr, 0};
}

Ptr NewPtr(int32_t size) { return NewHandle(size); }

void DisposePtr(Ptr block) { DisposeHandle(block); }

OSErr HandToHand(Handle* handle) {
    int32_t size = GetHandleSize(*handle);
    // Size 0 stands for both an empty block and an unknown handle; either way *handle is
    // unchanged.
    if (size <= 0)
        return -1;
    Handle copy = NewHandle(size);
    if (copy == nullptr)
        return gMemError;
    std::memcpy(copy, *handle, size_t(size));
    *handle = copy;  // the original stays allocated; its holder still owns it
    return noErr;
}

OSErr MemError() { return gMemError; }

void BlockMove(const void* source, void* destination, int32_t count) {
    if (count > 0)
        std::memmove(destination, source, size_t(count));
}

bool CheckError(OSErr error) { return error == noErr; }

uint32_t HandleToId(Handle handle) {
    int entry = FindEntry(handle);
    return entry < 0 ? 0 : uint32_t(entry + 1);
}

Handle HandleFromId(uint32_t id) {
    // A hole within the range also gives null. Once the hole is filled again, the same id names
    // the new block.
    if (id == 0 || id > uint32_t(gHandleCount))
        return nullptr;
    return gHandles[id - 1].data;
}

int HandlesInUse() {
    int live = 0;
    for (int i = 0; i < gHandleCount; ++i)
        live += gHandles[i].data != nullptr;
    return live;
}
