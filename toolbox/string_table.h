#pragma once
// Loading one text of the program's string tables by id. Windows programs read
// their own string resources; the native build reads a table generated from
// the same resource scripts.

#include <cstddef>
#include <cstdint>

// Copies the text into the buffer (cut to capacity - 1 characters, always
// terminated) and answers its length; 0 and an empty string when there is none.
int LoadTextById(uint16_t id, char* buffer, std::size_t capacity);
