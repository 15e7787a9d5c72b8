/*
 * Turns the facts of a finished Skat game into text without drawing anything. SkatScoringRows
 * keeps one running level count that its rows raise or multiply, so the order of its steps decides
 * the numbers shown; SkatBaseValueText names the value of a single level. The game line and the
 * stakes line are built separately from their own inputs. No function keeps state between calls.
 */
#include "views/skat_result_panel.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "skat/skat_cards.h"

namespace {

constexpr const char* kSuitValues[] = {"9 (Diamonds)", "10 (Hearts)", "11 (Spades)", "12 (Clubs)"};

bool Ouvert(int code) { return (code & kCodeOuvert) != 0; }

// A grand ouvert that has a value of its own counts no ouvert level.
bool OuvertHasOwnValue(const SkatResultFacts& f) {
    return f.family == kFamilyGrand && (f.grandOuvertValue == 30 || f.grandOuvertValue == 36);
}

}  // namespace

std::string SkatBaseValueText(const SkatResultFacts& f) {
    switch (f.family) {
    case kFamilyRamsch: return "Ramsch";
    case kFamilySuit: {
        const int suit = TrumpSuitOfCode(f.gameCode);
        return suit >= 0 && suit <= 3 ? kSuitValues[suit] : std::string();
    }
    case kFamilyGrand:
        // Any stored value other than 36 or 30 reads as 24, the case that also gets an Ouvert row
        // in SkatScoringRows.
        if (Ouvert(f.gameCode))
            return f.grandOuvertValue == 36   ? "36 (Grand ouvert)"
                   : f.grandOuvertValue == 30 ? "30 (Grand ouvert)"
                                              : "24 (Grand ouvert)";
        return f.grandBase24 ? "24 (Grand)" : "20 (Grand)";
    default: return std::string();
    }
}

std::vector<SkatResultRow> SkatScoringRows(const SkatResultFacts& f) {
    std::vector<SkatResultRow> rows;
    if (f.family != kFamilySuit && f.family != kFamilyGrand)
        return rows;
    const int code = f.gameCode;
    int count = f.matadors;
    rows.push_back({f.withMatadors ? "with" : "without", count});
    rows.push_back({"Game", ++count});
    // Adds a level when the feat was made or announced and another for the announcement, so a
    // Schneider announced but missed still takes the count from 2 to 4.
    auto announcement = [&](const char* name, bool made, int bit) {
        const bool announced = (code & bit) != 0;
        if (!made && !announced)
            return;
        rows.push_back({name, ++count});
        if (announced)
            rows.push_back({"announced", ++count, true});
    };
    announcement("Schneider", f.schneiderMade, kCodeSchneider);
    announcement("Schwarz", f.schwarzMade, kCodeSchwarz);
    const bool hand = (code & kCodeHand) != 0;
    if (hand)
        rows.push_back({"Hand", ++count});
    if (Ouvert(code) && !OuvertHasOwnValue(f))
        rows.push_back({"Ouvert", ++count});
    // Overbid levels join before the doublings: 2 levels and 2 overbid make 4, which Contra would
    // turn into 8.
    if (!f.won && f.overbidSteps > 0)
        rows.push_back({"overbid", count += f.overbidSteps});
    if (f.contra)
        rows.push_back({"Contra:", count *= 2});
    if (f.re)
        rows.push_back({"Re:", count *= 2});
    if (f.bock)
        rows.push_back({"Bock Round", count *= 2});
    if (!f.won) {
        // A lost game costs double, except a hand game with lostHandDoubles off: 5 levels show as
        // -10 or as -5.
        int shown = hand ? (f.lostHandDoubles ? -2 : -1) * count : -2 * count;
        // A lost hand game booked at another value than the hand was worth
        // shows the levels of the value booked.
        const int base = f.workingLevels > 0 ? f.workingValue / f.workingLevels : 0;
        // With 44 for 4 levels the base is 11, so a booked -66 shows -6 whatever the count says.
        // Zero levels give base 0, which avoids the division and skips this step.
        if (hand && base > 0 && f.workingValue != std::abs(f.lastValue))
            shown = f.lastValue / base;
        rows.push_back({"lost:", shown});
    }
    return rows;
}

std::string SkatGameLine(const SkatGameLineFacts& f) {
    std::string line = "Game: " + f.gameName;
    if (!f.ramsch)
        line += " (" + f.declarerName + ")";
    auto add = [&line](const std::string& item) { line += ", " + item; };
    const int code = f.gameCode;
    if ((code & kCodeNullBits) == 0 && !f.ramsch) {
        if ((code & kCodeHand) != 0)
            add("Hand");
        if ((code & kCodeSchneider) != 0)
            add("Schneider");
        if ((code & kCodeSchwarz) != 0)
            add("Schwarz");
        if ((code & kCodeOuvert) != 0)
            add("Ouvert");
    }
    if (f.re)
        add("Re");
    // Once Re was said, the seat that said Contra goes unnamed.
    if (f.contra)
        add(!f.re && !f.contraName.empty() ? "Contra(" + f.contraName + ")" : std::string("Contra"));
    if (f.bock)
        add("Bock Round");
    if (f.claimSeat >= 0)
        add(f.claimSeat == 0 ? "my remaining cards" : "Remaining cards");
    return line;
}

std::string SkatStakesLine(double capital, const char* currency, size_t currencySize) {
    // The scan stops at the buffer's size or at 32, whichever is smaller, so the name needs no
    // terminating zero.
    const size_t length = currency != nullptr ? strnlen(currency, std::min(currencySize, size_t(kBubbleCurrencyLength))) : 0;
    char line[64];
    std::snprintf(line, sizeof line, "%8.2f %.*s", capital, int(length), currency != nullptr ? currency : "");
    return line;
}
