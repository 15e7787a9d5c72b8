/*
 * Finds a text by binary search, which relies on the table staying sorted by id, and copies it
 * out.
 */
#include <algorithm>
#include <cstring>

#include "toolbox/string_table.h"
#include "toolbox/string_table_data.h"
#include "toolbox/text.h"

int LoadTextById(uint16_t id, char* buffer, std::size_t capacity) {
    const StringTableEntry* end = kStringTable + kStringTableSize;
    const StringTableEntry* found = std::lower_bound(
        kStringTable, end, id, [](const StringTableEntry& e, uint16_t key) { return e.id < key; });
    // For an absent id, lower_bound stops at the next higher one or the end; both give "".
    CopyCString(buffer, capacity, found != end && found->id == id ? found->text : "");
    return int(std::strlen(buffer));
}
