/*
 * Turns the stored long-term counters of three card games into a play rating each and writes
 * counters and rating into a statistics dialog. The rating functions first gather a record's longs
 * into RatingCounters, so the shared terms work on the same fields whichever game they come from.
 * InitStats binds a panel to its record and marks it stale; the next Paint computes the rating
 * through the subclass's Rate and then has FillItems show it. The base class owns the stale flag
 * and the cached rating, while the subclasses know the record's type and how to clear it.
 */
#include "windows/stats_panels.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "doko/doko_session.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_session.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"

namespace {

constexpr int kClearQuestion = 18;  // list 1503: "Really clear your rating?"
// Far inside the range of a 32-bit integer, so ShownRating can convert any clamped rating.
constexpr float kRatingLimit = 1.0e6f;

// The counters the rating reads, in the order of the Doppelkopf record.
struct RatingCounters {
    // Filled by position in CountersOf and SkatPlayRating: a field moved or inserted here must
    // move in both lists too.
    double games, won, soloGames, soloWon;
    double tricksSolo, tricksPlayer, pointsSolo, pointsPlayer;
    double expTricksSolo, expTricksPlayer, expPointsSolo, expPointsPlayer;
    double scoreSum;
    double series, first, second;
    double cupSeries, cupFirst, cupSecond;
    double otherSeries, other1, other2, other3, other4, other6;
};

// The 1 is neutral in the products of Performance, so a missing expectation neither raises nor
// lowers the other factors.
double Ratio(double a, double b) { return b == 0 ? 1.0 : a / b; }

float Finite(double r) {
    // This test has to come first: fmin and fmax drop a NaN in favour of the other argument, so it
    // would come out as the upper limit.
    if (std::isnan(r))
        return 100.0f;
    return float(std::fmax(-double(kRatingLimit), std::fmin(double(kRatingLimit), r)));
}

// The rating's steps; g's divisor and the score term differ between the games.
double SeriesTerms(const RatingCounters& c, double r) {
    // With 6 series, 2 first and 2 second places this adds (8 + 4) / 4 = 3. Without any series of
    // the three kinds the fixed values add 6 + 14 + 20 = 40.
    r = float(r + (c.series == 0 ? 6.0 : (4 * c.first + 2 * c.second) / (c.series * 2 / 3)));
    r = float(r + (c.cupSeries == 0 ? 14.0 : (9.33 * c.cupFirst + 4.66 * c.cupSecond) / (c.cupSeries / 3)));
    // Ten series with two each of the first four counters give (18 + 12 + 6 + 3) / 2 = 19.5, close
    // to the fixed 20.
    r = float(r + (c.otherSeries == 0 ? 20.0
                                      : (9 * c.other1 + 6 * c.other2 + 3 * c.other3 + 1.5 * c.other4 +
                                         0.5 * c.other6) /
                                            (c.otherSeries * 0.2)));
    return r;
}

// Multiplies achieved by expected values: 110 points for 100 and 11 tricks for 10 give 1.1 * 1.1 =
// 1.21. A side with neither points nor tricks expected is left out, which equals the factor 1 that
// Ratio gives it.
double Performance(const RatingCounters& c) {
    if (c.expPointsPlayer == 0 && c.expTricksPlayer == 0)
        return Ratio(c.tricksSolo, c.expTricksSolo) * Ratio(c.pointsSolo, c.expPointsSolo);
    if (c.expPointsSolo == 0 && c.expTricksSolo == 0)
        return Ratio(c.tricksPlayer, c.expTricksPlayer) * Ratio(c.pointsPlayer, c.expPointsPlayer);
    return Ratio(c.pointsPlayer, c.expPointsPlayer) * Ratio(c.pointsSolo, c.expPointsSolo) *
           Ratio(c.tricksSolo, c.expTricksSolo) * Ratio(c.tricksPlayer, c.expTricksPlayer);
}

// While this holds, the Doppelkopf and Schafkopf ratings stay at 100, however many games are
// counted.
bool NothingExpected(const RatingCounters& c) {
    return c.expPointsSolo == 0 && c.expPointsPlayer == 0 && c.expTricksSolo == 0 && c.expTricksPlayer == 0;
}

// Winning half the games is worth 10 points: 12 won of 20 give 10 * 12 / 10 = 12.
double WinTerm(const RatingCounters& c) {
    return c.games == 0 ? 10.0 : 10.0 * double(float(c.won / (c.games * 0.5)));
}

// Counters at the Doppelkopf offsets from 104 on, read from a block of longs.
RatingCounters CountersOf(const int32_t* s, int32_t scoreSum) {
    // Turns a byte offset into an index: 104 is element 0 and 404, the highest one read, is
    // element 75. The block must therefore hold at least 76 longs.
    auto at = [&](int offset) { return double(s[(offset - 104) / 4]); };
    return RatingCounters{at(104), at(108), at(112), at(116), at(132), at(136), at(140), at(144),
                          at(392), at(396), at(400), at(404), double(scoreSum),
                          at(148), at(152), at(156), at(168), at(172), at(176),
                          at(188), at(192), at(196), at(200), at(204), at(212)};
}

// Items of the dialog and the counters they show (Doppelkopf offsets).
struct ItemCounter {
    int item;
    int offset;
};
// A table and not a formula, because items 203 and 204 are crossed against their offsets and 211
// is kept for the rating.
constexpr ItemCounter kCounterItems[] = {
    {200, 104}, {201, 108}, {202, 112}, {204, 116}, {203, 120}, {205, 124}, {206, 128}, {207, 132},
    {208, 136}, {209, 140}, {210, 144}, {212, 148}, {213, 152}, {214, 156}, {215, 160}, {216, 164}};
constexpr ItemCounter kExpectedItems[] = {{228, 392}, {229, 396}, {230, 400}, {231, 404}};
constexpr int kRatingItem = 211;

std::string Bracketed(int32_t value) {
    std::string text = "(";
    text += std::to_string(value);
    text += ')';
    return text;
}

void FillCounterItems(DrawingPort& port, WindowRef window, const int32_t* block, int32_t rating) {
    for (const ItemCounter& c : kCounterItems)
        port.SetItemText(window, c.item, std::to_string(uint32_t(block[(c.offset - 104) / 4])));
    // The whole value: expected card points pass 32767 after a few hundred games.
    for (const ItemCounter& c : kExpectedItems)
        port.SetItemText(window, c.item, Bracketed(block[(c.offset - 104) / 4]));
    port.SetItemText(window, kRatingItem, std::to_string(rating));
}

// The Schafkopf block holds the same counters 280 bytes further on.
const int32_t* SchafBlock(const SchafSettings& s) { return s.statistics; }
// Element 76, directly behind the last expected value.
int32_t SchafScoreSum(const SchafSettings& s) { return s.statistics[(688 - 384) / 4]; }

// The Skat counters by their place in the preferences, whose image begins
// four bytes into the object: from 2596 on the session's block, which begins
// with the games counted; from 2636 on the series places; from 2872 on the
// further statistics.
int32_t SkatCounter(const PreferencesImage& d, int offset) {
    if (offset >= 2596 && offset < 2636)
        return d.threeSeatStatistics[(offset - 2596) / 4];
    if (offset >= 2636 && offset < 2872) {
        // The series counters of the image, in order from the single table's.
        int32_t value = 0;
        // Rounds down to the start of a long, so 2652 lies 16 bytes behind gamesSingleTable. The
        // members from there on must keep their order and size.
        const size_t at = offsetof(PreferencesImage, gamesSingleTable) + size_t(offset - 2636) / 4 * 4;
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(&d) + at, sizeof value);
        return value;
    }
    if (offset >= 2872 && offset < 2896)
        return d.furtherStatistics[(offset - 2872) / 4];
    // An offset outside the three ranges reads as 0 instead of touching other memory.
    return 0;
}

constexpr ItemCounter kSkatCounterItems[] = {{200, 2596}, {201, 2600}, {202, 2604}, {203, 2608},
                                             {204, 2612}, {205, 2616}, {206, 2624}, {207, 2628}};
constexpr ItemCounter kSkatExpectedItems[] = {{223, 2872}, {224, 2876}, {225, 2884}, {226, 2888}};
constexpr int kSkatSeriesFirstItem = 209;  // 209 to 222: the counters at 2636 to 2688
constexpr int kSkatRatingItem = 208;

}  // namespace

float DokoPlayRating(const DokoSettings& d) {
    // gamesPlayed serves as the start of an array, so the record's fields behind it must remain
    // adjacent longs.
    const RatingCounters c = CountersOf(&d.gamesPlayed, d.humanValueSum);
    if (NothingExpected(c))
        return 100.0f;
    // Only a tenth of the deviation counts: a performance of 1.21 becomes a factor of 1.021.
    const double g = 1 + (Performance(c) - 1) / 10;
    const double a = WinTerm(c);
    // An even score is worth 50; 10 games with a sum of 10 give 50 * 30 / 20 = 75.
    const double b = c.scoreSum == 0 || c.games == 0 ? 50.0 : 50 * (c.scoreSum + 2 * c.games) / (2 * c.games);
    // An average record has g = 1, a = 10 and b = 50; the 40 points for no series bring it to 100.
    return Finite(SeriesTerms(c, g * (a + b)));
}

float SchafPlayRating(const SchafSettings& s) {
    const RatingCounters c = CountersOf(SchafBlock(s), SchafScoreSum(s));
    if (NothingExpected(c))
        return 100.0f;
    const double g = 1 + (Performance(c) - 1) / 8;
    double a = WinTerm(c);
    // Winning a quarter of the solos is the norm: 2 won of 4 give t = 2 and raise the term by a
    // third. The factor is applied only once a solo has been won.
    if (c.soloGames != 0 && c.soloWon != 0) {
        const double t = float(c.soloWon / (c.soloGames * 0.25));
        a *= double(float(1 + (t - 1) / 3));
    }
    const int64_t u = s.tariffs[0] > 0 ? s.tariffs[0] : 1;  // a tariff of 0 would divide by zero
    const double b = c.games == 0 ? 50.0
                                  : 50 * (double(int64_t(c.scoreSum) / u) + double(u) * c.games) /
                                        (double(u) * c.games);
    return Finite(SeriesTerms(c, g * (a + b)));
}

float SkatPlayRating(const PreferencesImage& d) {
    auto p = [&](int offset) { return double(SkatCounter(d, offset)); };
    // The 60 for no games matches the 10 + 50 of the other two ratings, so an empty record also
    // reaches 100.
    double r = p(2596) == 0 ? 60.0 : 50 * double(float(p(2600) / (p(2596) * 0.3834)));
    // SeriesTerms reads nothing before the series counters, so the first thirteen fields stay 0.
    // Tricks and points are shown for Skat but do not enter its rating.
    const RatingCounters c{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           p(2636), p(2640), p(2644), p(2652), p(2656), p(2660),
                           p(2668), p(2672), p(2676), p(2680), p(2684), p(2692)};
    return Finite(SeriesTerms(c, r));
}

// Clamps once more because converting a NaN or an oversized float to an integer is undefined;
// 103.9 shows as 103.
int32_t ShownRating(float rating) { return int32_t(std::trunc(Finite(rating))); }

// ---- The panel ----

void StatsPanel::InitStats(GameSession* owner, void* record, WindowRef window) {
    Init(owner, nullptr, window, nullptr);
    record_ = record;
    stale_ = 1;
}

float StatsPanel::ComputeRating() {
    // Paint looks at the same flag, so a call ahead of the first Paint leaves the dialog's items
    // unfilled.
    if (stale_ != 0) {
        rating_ = record_ != nullptr ? Rate() : 100.0f;
        stale_ = 0;
    }
    return rating_;
}

void StatsPanel::Paint(const Rect&) {
    // The items keep their text, so a repaint with nothing changed has no work to do.
    if (stale_ == 0 || record_ == nullptr)
        return;
    ComputeRating();
    FillItems();
}

void StatsPanel::OnCommand(int code) {
    if (code == 1) {
        SysBeep(1);
    } else if (code == 2 && record_ != nullptr) {
        if (!ShowQuestionAlert(kCardNameList, kClearQuestion, ""))
            return;
        ClearStatistics();
        // Set after the clearing and before Paint, which otherwise returns at once and leaves the
        // old numbers standing.
        stale_ = 1;
        Paint(Rect{});
        Invalidate();
    }
}

void StatsPanel::OnKey(int character) {
    // Return is 13; 3 is the Enter key of the keypad in Macintosh character codes.
    if (character == 3 || character == 13)
        OnCommand(1);
}

float DokoStatsPanel::Rate() { return DokoPlayRating(*Settings()); }

void DokoStatsPanel::FillItems() {
    FillCounterItems(Port(), window_, &Settings()->gamesPlayed, ShownRating(rating_));
}

void DokoStatsPanel::ClearStatistics() {
    // Clears through the session, and only when its rules are the very record this panel shows;
    // otherwise the counters stay as they are.
    if (auto* session = dynamic_cast<DokoSession*>(owner_); session != nullptr && session->Rules() == Settings())
        session->ClearStatistics();
}

float SchafStatsPanel::Rate() { return SchafPlayRating(*Settings()); }

void SchafStatsPanel::FillItems() {
    FillCounterItems(Port(), window_, SchafBlock(*Settings()), ShownRating(rating_));
}

void SchafStatsPanel::ClearStatistics() { std::memset(Settings()->statistics, 0, sizeof Settings()->statistics); }

float SkatStatsPanel::Rate() { return SkatPlayRating(Record()->data); }

void SkatStatsPanel::FillItems() {
    const PreferencesImage& d = Record()->data;
    DrawingPort& port = Port();
    for (const ItemCounter& c : kSkatCounterItems)
        port.SetItemText(window_, c.item, std::to_string(uint32_t(SkatCounter(d, c.offset))));
    // Ends at offset 2688; the counter at 2692 enters the rating but has no item here.
    for (int k = 0; k < 14; ++k)
        port.SetItemText(window_, kSkatSeriesFirstItem + k, std::to_string(uint32_t(SkatCounter(d, 2636 + 4 * k))));
    for (const ItemCounter& c : kSkatExpectedItems)
        port.SetItemText(window_, c.item, Bracketed(int16_t(SkatCounter(d, c.offset))));
    port.SetItemText(window_, kSkatRatingItem, std::to_string(ShownRating(rating_)));
}

void SkatStatsPanel::ClearStatistics() { Record()->ResetStatistics(); }
