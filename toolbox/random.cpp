/*
 * Steps a 32-bit state and returns 15 of its upper bits.
 */
#include "toolbox/random.h"

namespace {
uint32_t gRandomState = 1;
}

int16_t Random() {
    // Unsigned wrap-around serves as the modulus. State 1 becomes 1103527590, and bits 16 to 30 of
    // that give 16838.
    gRandomState = gRandomState * 1103515245u + 12345u;
    return int16_t((gRandomState >> 16) & 0x7FFF);
}

void SeedRandom(uint32_t seed) { gRandomState = seed; }

uint32_t RandomState() { return gRandomState; }
