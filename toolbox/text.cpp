/*
 * Converts numbers to and from decimal text, and appends to, searches and copies C strings in
 * buffers the caller owns. Only the bounded copy is told its capacity; elsewhere the caller must
 * provide the room.
 */
#include "toolbox/text.h"

#include <cctype>
#include <cstdio>
#include <cstring>

void NumToString(int32_t value, char* buffer) {
    std::snprintf(buffer, kNumberTextSize, "%ld", long(value));
}

void StringToNum(const char* text, int32_t* value) {
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return;
    int64_t result = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        result = result * 10 + (*text - '0');
        // The cap is 2147483648, one past INT32_MAX, so that "-2147483648" still parses exactly; a
        // positive result is cut back after the sign is applied.
        if (result > int64_t(INT32_MAX) + 1)
            result = int64_t(INT32_MAX) + 1;  // saturate rather than overflow
    }
    result = negative ? -result : result;
    if (result > INT32_MAX)
        result = INT32_MAX;
    *value = int32_t(result);
}

// The buffer needs one spare byte behind the terminator, which moves up by one.
void AppendChar(char* text, char ch) {
    std::size_t length = std::strlen(text);
    text[length] = ch;
    text[length + 1] = '\0';
}

const char* FindCharInString(const char* text, char ch) { return std::strchr(text, ch); }

void CopyCString(char* destination, std::size_t capacity, const char* source) {
    if (capacity == 0)
        return;
    std::size_t length = std::strlen(source);
    if (length >= capacity)
        length = capacity - 1;
    std::memcpy(destination, source, length);
    destination[length] = '\0';
}
