#pragma once
// Game files of the self-play tool saved at a deal, before its reservation
// round, as the table tests open them: the house rules they are played under
// (written into the file's rules record, as a player who changed the Settings
// and saved would have them), the deals the tests use, and the totals of the
// series after each deal's game as the table reaches them natively (the
// program under Wine reaches the same winners).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "doko/session_records.h"
#include "records/preferences.h"
#include "records/rules_records.h"

namespace deal_files {

// Where the rules record lies: the version, the document header and the
// block tag, then the score list (its length first), then the rules.
inline constexpr std::size_t kScoreListAt = 4 + 138 + 8;

inline bool RulesOffset(const std::vector<uint8_t>& bytes, std::size_t& at) {
    if (bytes.size() < kScoreListAt + 4)
        return false;
    int32_t listSize = 0;
    std::memcpy(&listSize, &bytes[kScoreListAt], 4);
    if (listSize < 0)
        return false;
    at = kScoreListAt + 4 + std::size_t(listSize);
    return at + sizeof(DokoSettings) <= bytes.size();
}

// The card exchange, and a throw-in for four kings or four nines; no wait
// between the computer seats' announcements.
inline bool UseHouseRules(std::vector<uint8_t>& bytes) {
    std::size_t at = 0;
    if (!RulesOffset(bytes, at))
        return false;
    DokoSettings rules{};
    std::memcpy(&rules, &bytes[at], sizeof rules);
    rules.cardExchange = 1;
    rules.throwInRule = 1;
    rules.throwInCombination = 0;
    rules.throwInKings = 4;
    rules.throwInNines = 4;
    rules.waitTime = 0;
    std::memcpy(&bytes[at], &rules, sizeof rules);
    return true;
}

// The rules of the whole games that the program tests play from outside: no
// pause before a hesitation counts (and so not the convention that needs
// one), announcements and the sow allowed, no beginner notes, no series end.
inline void UseWholeGameRules(DokoSettings& rules) {
    rules.waitTime = 0;
    rules.conventions[ConventionIndex(616)] = 0;
    rules.withAnnouncements = 1;
    rules.sowAllowed = 1;
    rules.beginnerNotes = 0;
    rules.seriesEndRule = 1;
}

inline bool UseWholeGameRules(std::vector<uint8_t>& bytes) {
    std::size_t at = 0;
    if (!RulesOffset(bytes, at))
        return false;
    DokoSettings rules{};
    std::memcpy(&rules, &bytes[at], sizeof rules);
    UseWholeGameRules(rules);
    std::memcpy(&bytes[at], &rules, sizeof rules);
    return true;
}

// The file's preferences image (its last record) becomes the table's own:
// a game file brings its preferences along, and the tool's are not those of
// the table that opens it.
inline bool UseTableSettings(std::vector<uint8_t>& bytes, const PreferencesImage& table) {
    if (bytes.size() < kScoreListAt + sizeof table)
        return false;
    std::memcpy(&bytes[bytes.size() - sizeof table], &table, sizeof table);
    return true;
}

// The games in the file's score list and the series totals of the four seats.
struct Totals {
    int32_t games = -1;
    std::array<int32_t, 4> seats{};
    friend bool operator==(const Totals&, const Totals&) = default;
};

inline Totals ReadTotals(const std::vector<uint8_t>& bytes) {
    Totals t;
    if (bytes.size() < kScoreListAt + 4 + sizeof(ScoreListHead))
        return t;
    ScoreListHead head{};
    std::memcpy(&head, &bytes[kScoreListAt + 4], sizeof head);
    t.games = head.count;
    std::copy(std::begin(head.totals), std::end(head.totals), t.seats.begin());
    return t;
}

// A deal of the tool: its seed and the number of the deal in the series.
struct Deal {
    uint32_t seed;
    int number;
};

// The deals the table tests play (each test first checks that its deal
// brings its situation), and the totals after their games. The totals follow
// the computer players: a change to their play changes them here, once for
// both tests.
inline constexpr Deal kNormalDeal{1, 1};    // nobody reserves
inline constexpr Deal kSoloDeal{1, 1};      // the human may reserve alone and choose his solo
inline constexpr Deal kPovertyDeal{7, 2};   // seat 3 is poor; the human is asked first
inline constexpr Deal kMarriageDeal{9, 1};  // seat 3 holds both club queens
inline constexpr Deal kThrowInDeal{3, 3};   // the human may throw his cards in

inline constexpr Totals kNormalTotals{1, {-3, -3, 3, 3}};
inline constexpr Totals kSoloTotals{1, {-9, 3, 3, 3}};
inline constexpr Totals kPovertyTotals{2, {-1, 1, 1, -1}};
inline constexpr Totals kMarriageTotals{1, {6, 6, -6, -6}};
inline constexpr Totals kThrowInTotals{3, {-4, -8, 10, 4}};  // the throw-in penalty is scored

// Under the whole-game rules: the human holds both diamond aces. He says
// Contra, Re and No 90 by the menu at his first turn, asks for a suggestion,
// announces the sow, and plays every card as the suggestion has it. What the
// game then holds, as the table reaches it natively: the levels the human
// said, oldest first, the announcements of the whole game as (seat, level),
// and the totals.
inline constexpr Deal kSowDeal{91, 1};
struct SaidAnnouncement {
    int seat, level;
    friend bool operator==(const SaidAnnouncement&, const SaidAnnouncement&) = default;
};
inline const std::vector<SaidAnnouncement> kSowDealSaid = {{0, 0}, {0, 2}};  // Contra, No 90
inline constexpr Totals kSowDealTotals{1, {6, 6, -6, -6}};

// Under the whole-game rules: the human holds both club queens, nobody
// reserves, and two computer seats say their words in the first trick while
// the human, playing as the suggestion has it, says nothing. Saved when
// that trick waits to be put away and opened again, the game is played on
// to the human's silent solo; the totals after it.
inline constexpr Deal kSilentSoloDeal{635, 1};
inline constexpr Totals kSilentSoloTotals{1, {-21, 7, 7, 7}};

}  // namespace deal_files
