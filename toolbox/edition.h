#pragma once
// The edition flag: set at start-up when the program carries its English
// marker resource (raw data 999); selects texts, titles and file names.

#include <cstdint>

extern uint8_t gEnglishLanguage;
