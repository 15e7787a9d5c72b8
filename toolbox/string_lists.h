#pragma once
// String lists: a text is addressed by a list number and an index, which map
// to an id of the string tables (base of the list + index, in 16 bits).

#include <cstdint>
#include <string>

inline constexpr int kStringBufferSize = 254;  // 253 characters and a terminator

// The list numbers the game code uses.
inline constexpr int kErrorList = 192;          // "Programming error: ^1" is index 4
inline constexpr int kProgrammingErrorIndex = 4;
inline constexpr int kPubTextList = 1400;
inline constexpr int kPlayerNameList = 1500;
inline constexpr int kTableMessageList = 1501;
inline constexpr int kCardNameList = 1503;
inline constexpr int kMissingFileList = 1504;
inline constexpr int kGeneralTextList = 1600;
inline constexpr int kChoiceReasonList = 1601;
inline constexpr int kGameTextList = 1700;

int StringListBase(int list);
uint16_t StringIdFor(int list, int index);

// Loads the text into a buffer of kStringBufferSize bytes; answers its length.
int GetIndString(char* buffer, int list, int index);
std::string IndString(int list, int index);
