#pragma once
// The generated table of the native build (tools/rc_strings.py), sorted by id.

#include <cstddef>
#include <cstdint>

struct StringTableEntry {
    uint16_t id;
    const char* text;  // Windows-1252
};

extern const StringTableEntry kStringTable[];
extern const std::size_t kStringTableSize;
