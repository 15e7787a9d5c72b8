#pragma once
// The game days of a league: every group of k of the n participants plays
// once, each day seats n / k disjoint groups, and so the plan takes as few
// days as there can be (the last one short when the groups do not divide
// evenly). Built deterministically: the same league always gets the same plan.

#include <cstdint>
#include <vector>

// The days of the plan; each group is a mask of its participants (bit p for
// participant p). n is at most 63.
std::vector<std::vector<uint64_t>> PlanLeagueDays(int n, int k);
