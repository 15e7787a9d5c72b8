#pragma once
// The program's pseudo-random generator: the classic C library formula, our
// own so that Linux and Windows builds give the same sequence.

#include <cstdint>

int16_t Random();                 // 0 to 32767
void SeedRandom(uint32_t seed);   // the program seeds once, with the millisecond counter
uint32_t RandomState();
