#pragma once
// The time base of the game: ticks of a sixtieth of a second, computed from
// the system's millisecond counter so that they advance by 3 every 50 ms.

#include <cstdint>

// The tick value of a millisecond count: (ms / 50) * 3, in 32 bits.
constexpr uint32_t TicksFromMilliseconds(uint32_t milliseconds) { return milliseconds / 50 * 3; }

// How many milliseconds a busy wait of this many ticks lasts at least.
constexpr uint32_t DelayLimitMilliseconds(uint32_t ticks) { return ticks * 50 / 3; }

uint32_t TickCount();
void GetDateTime(uint32_t* seconds);  // seconds since the system started

// Busy-waits for the ticks without processing any message; stores the ticks
// that passed.
void Delay(uint32_t ticks, uint32_t* elapsed);
