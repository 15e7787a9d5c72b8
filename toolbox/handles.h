#pragma once
// Handles: zero-filled memory blocks kept in a table of 400 entries. The value
// passed around is the block's data pointer; a resize may move the block, so
// callers store what SetHandleSize returns.

#include <cstdint>

#include "toolbox/types.h"

using Handle = void*;
using Ptr = void*;

inline constexpr int kHandleTableSize = 400;
inline constexpr OSErr memFullErr = -207;

extern OSErr gMemError;        // result of the last allocating call
extern int16_t gHandleCount;   // entries in use at the end of the table

Handle NewHandle(int32_t size);
Handle SetHandleSize(Handle handle, int32_t size);  // null on failure, old block kept
int32_t GetHandleSize(Handle handle);
void DisposeHandle(Handle handle);
Ptr NewPtr(int32_t size);
void DisposePtr(Ptr block);
inline void HLock(Handle) {}    // blocks never move while in use
inline void HUnlock(Handle) {}
OSErr HandToHand(Handle* handle);  // 0 when *handle now holds a fresh copy
OSErr MemError();
void BlockMove(const void* source, void* destination, int32_t count);
bool CheckError(OSErr error);

// File images keep a handle as a 32-bit id (entry + 1, 0 for none), never as a
// pointer, so 32- and 64-bit builds write the same bytes.
uint32_t HandleToId(Handle handle);
Handle HandleFromId(uint32_t id);

int HandlesInUse();  // live blocks, for leak checks in tests
