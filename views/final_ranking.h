#pragma once
// The end of a series or a cup among three players: their names by place on
// the game-end dialog.

#include <array>
#include <cstdint>

// Which of A, B and C (0, 1, 2) stands on the first, second and third place,
// when A holds rank rankA and B rank rankB (2 the first place, 1 the second,
// 0 the third) and C the remaining one. A rank outside 0-2 is neither the
// first nor the second place.
std::array<int, 3> FinalRankingOrder(int16_t rankA, int16_t rankB);

// Shows the game-end dialog with the three names in the order of their places
// and the kind (1 the end of a series at the table, 8 a cup's winners).
// ranks holds the ranks of A and B; null counts as two ranks out of range.
void ShowFinalRanking(const int16_t* ranks, const char* nameA, const char* nameB, const char* nameC, int kind);
