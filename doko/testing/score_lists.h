#pragma once
// Score lists of whole games for tests: game g gives seat s the value
// values[g][s], and the seats with a positive value are its winners.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "doko/score_list.h"

inline std::vector<uint8_t> ScoreListOf(const std::vector<std::array<int16_t, 4>>& values) {
    std::vector<uint8_t> list(size_t(ScoreListSize(int64_t(values.size()))), 0);
    ScoreListHead head{};
    for (size_t g = 0; g < values.size(); ++g) {
        GameResult entry{};
        entry.gameKind = 1;
        std::fill(std::begin(entry.winners), std::end(entry.winners), int16_t(-1));
        int place = 0;
        for (int s = 0; s < 4; ++s) {
            entry.values[s] = values[g][size_t(s)];
            entry.seatPoints[s] = 60;
            if (values[g][size_t(s)] > 0 && place < 3)
                entry.winners[place++] = int16_t(s);
        }
        entry.dealer = int16_t(g % 4);
        BookScoreEntry(head, entry, 1);
        std::memcpy(list.data() + kScoreListHeadSize + g * kScoreEntrySize, &entry, sizeof entry);
    }
    head.count = int32_t(values.size());
    std::memcpy(list.data(), &head, sizeof head);
    return list;
}
