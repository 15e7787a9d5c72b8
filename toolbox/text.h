#pragma once
// Small string helpers of the toolbox layer. Strings are C strings here, so the
// Pascal/C conversions are identities.

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kNumberTextSize = 12;  // "-2147483648" and its terminator

void NumToString(int32_t value, char* buffer);      // buffer of kNumberTextSize bytes
void StringToNum(const char* text, int32_t* value); // unchanged when no number is there
inline char* P2CStr(char* text) { return text; }
inline char* C2PStr(char* text) { return text; }
void AppendChar(char* text, char ch);
const char* FindCharInString(const char* text, char ch);  // first occurrence or null

// Copies at most capacity - 1 characters and always terminates.
void CopyCString(char* destination, std::size_t capacity, const char* source);
