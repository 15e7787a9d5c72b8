#pragma once
// The organizer's block of the game file, written to and read from memory.

#include <cstdint>
#include <vector>

#include "organizer/game_server.h"

// The bytes WriteGameBlock writes (empty when the write fails).
std::vector<uint8_t> SavedBlock(GameServer& server);
// Reads the bytes back into server: checked, then taken when sound.
OrganizerLoadFault LoadBlock(GameServer& server, const std::vector<uint8_t>& bytes);
