// Play-rule scripts: opening rules written as data. A rule library holds rules
// of 48 bytes, each a card pattern the hand must contain and a small script
// naming the card to lead. The product ships no library; the interpreter
// trusts nothing in one: every read stays inside the library and inside the
// rule's 24 script bytes, and only card codes 1-32 are ever played.

#include <algorithm>
#include <cstring>

#include "engine/strategy_core.h"
#include "toolbox/alerts.h"
#include "toolbox/inert_calls.h"
#include "toolbox/resources.h"

// Turns a hand into an opening lead by matching it against stored rules and interpreting the
// script of the first rule that fits. The two library handles are shared: an engine registers once
// in LoadRuleLibraries and gives up its share in FreeRuleLibraries. RunPlayRuleScript does the
// matching in trick 1 and keeps the rule index and suit order in the seat record, so later tricks
// go straight to the script. ExecuteRuleStatement then walks the script bytes, asks
// EvaluateRuleCondition at a branch and leaves its result in card.
Handle gRuleLibrary2000 = nullptr;
Handle gRuleLibrary2001 = nullptr;

namespace {

constexpr ResType kRuleLibraryType = MakeResType("LIB ");
// 12 pattern bytes, 12 group bytes and 24 script bytes make the 48. After the 4-byte header rule r
// starts at 4 + 48 * r, so rule 2 starts at byte 100.
constexpr int kRuleSize = 48;
constexpr int kPatternBytes = 12;
constexpr int kScriptBytes = 24;
// Same value as kGroupCard, but this one is read from pattern bytes and the other from script
// bytes, so the two do not collide.
constexpr int kAnyCard = 50;
constexpr int kTrumpRun = 5;

int gLibraryUsers = 0;  // engines that hold the libraries

// Apart from kEnd the opcodes lie above 32, because a script byte from 1 to 32 is itself the card
// to play. kEnd and kNoCardEnd drop the card found so far, while kStop keeps it.
enum ScriptByte : uint8_t {
    kEnd = 0,
    kGroupCard = 50,
    kCondition = 60,
    kThen = 61,
    kElse = 62,
    kNext = 63,
    kConditionPrefix = 64,
    kNoCardEnd = 100,
    kStop = 101,
};

}  // namespace

// The stored count is signed and is cut to the whole rules that fit: 100 bytes leave (100 - 4) /
// 48 = 2 rules, so a stored 5 becomes 2 and a negative count becomes 0. Callers may index a rule
// below the result without a further size check.
int RuleCount(const uint8_t* library, int32_t size) {
    if (library == nullptr || size < 4)
        return 0;
    int16_t count = 0;
    std::memcpy(&count, library, sizeof count);
    return std::clamp<int>(count, 0, int((size - 4) / kRuleSize));
}

StrategyCore::~StrategyCore() { FreeRuleLibraries(); }

void StrategyCore::LoadRuleLibraries() {
    // The flag keeps a repeated load from counting the same engine twice, which would stop the
    // count from reaching 0 when the engines let go.
    if (!holdsLibraries_) {
        holdsLibraries_ = true;
        ++gLibraryUsers;
    }
    if (gRuleLibrary2000 == nullptr) {
        gRuleLibrary2000 = GetResource(kRuleLibraryType, 2000);
        CheckError(ResError());
    }
    if (gRuleLibrary2001 == nullptr) {
        gRuleLibrary2001 = GetResource(kRuleLibraryType, 2001);
        CheckError(ResError());
    }
}

void StrategyCore::FreeRuleLibraries() {
    // The libraries are shared by every engine: the last one frees them.
    if (!holdsLibraries_)
        return;
    // Cleared before counting down, so a second call, such as the destructor after an explicit
    // one, returns early and does not take another engine's share.
    holdsLibraries_ = false;
    if (--gLibraryUsers > 0)
        return;
    for (Handle* library : {&gRuleLibrary2000, &gRuleLibrary2001}) {
        if (*library != nullptr)
            DisposeHandle(*library);
        *library = nullptr;
    }
}

Handle StrategyCore::RuleTableForSeat(int seat) const {
    if (!IsSeat(seat) || SeatStyle(seat) < 16 || IsSoloGame())
        return nullptr;
    return IsMarriageUnclarified() ? gRuleLibrary2001 : gRuleLibrary2000;
}

bool StrategyCore::MatchRuleToHand(int seat, Handle library, int& ruleIndex, int16_t suitOrder[4]) const {
    ruleIndex = -1;
    std::fill(suitOrder, suitOrder + 4, int16_t(-1));
    if (!IsSeat(seat) || library == nullptr)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(library);
    const int count = RuleCount(bytes, GetHandleSize(library));
    for (int rule = 0; rule < count; ++rule) {
        const uint8_t* pattern = bytes + 4 + kRuleSize * rule;
        const uint8_t* groups = pattern + kPatternBytes;
        // Fresh for each rule: a pattern that fails halfway may already have written suits here,
        // and those must not reach suitOrder.
        int16_t order[4] = {-1, -1, -1, -1};
        if (PatternFitsHand(seat, pattern, groups, order)) {
            ruleIndex = rule;
            std::copy(order, order + 4, suitOrder);
            return true;
        }
    }
    return false;
}

// Walks the pattern up to its first 0 byte. Group 0 asks for a particular card, a run of equal
// groups 1 to 4 describes the ranks of one side suit, and group 5 describes trumps. A failed entry
// rejects the whole rule; a pattern that starts with 0 asks for nothing and fits.
bool StrategyCore::PatternFitsHand(int seat, const uint8_t* pattern, const uint8_t* groups, int16_t order[4]) const {
    const SeatRecord& record = block_.seats[seat];
    auto copiesHeld = [&](int card) {
        return int(std::count(std::begin(record.hand), std::end(record.hand), uint8_t(card)));
    };
    auto agrees = [](int entry, int card) {
        return entry == kAnyCard || (IsCard(entry) && IsCard(card) && RankCodeOf(entry) == RankCodeOf(card));
    };
    int runs = 0;
    int j = 0;
    while (j < kPatternBytes && pattern[j] != 0) {
        const int entry = pattern[j];
        const int group = groups[j];
        if (group == 0) {
            if (entry != kAnyCard) {
                // The same card in two neighbouring places asks for both copies: for 32, 32 the
                // first entry needs one copy in the hand and the second needs two.
                const bool twice = j > 0 && pattern[j - 1] == entry && groups[j - 1] == 0;
                if (!IsCard(entry) || copiesHeld(entry) < (twice ? 2 : 1))
                    return false;
            }
            ++j;
            continue;
        }
        if (group > kTrumpRun)
            return false;
        int end = j;
        while (end < kPatternBytes && pattern[end] != 0 && groups[end] == group)
            ++end;
        const int k = end - j;
        if (group == kTrumpRun) {
            // Against the seat's k lowest trumps, the last entry the lowest.
            const int first = FirstIndexOfGroup(seat, kTrumpGroup);
            // Having at least k trumps keeps the index inside the trump block. With first = 4 and
            // k = 3 the entries are compared with places 6, 5 and 4.
            if (record.groupCounts[kTrumpGroup] < k || first < 0)
                return false;
            for (int i = 0; i < k; ++i)
                if (!agrees(pattern[j + i], record.hand[first + k - 1 - i]))
                    return false;
        } else {
            int suit = kDiamonds;
            // A side suit must hold exactly k cards, unlike trumps, where more than k will do.
            while (suit <= kClubs && (!IsSideSuit(suit) || record.groupCounts[suit] != k))
                ++suit;
            if (suit > kClubs || runs >= 4)
                return false;
            const int last = LastIndexOfGroup(seat, suit);
            for (int i = 0; i < k; ++i)
                if (!agrees(pattern[j + i], record.hand[last - i]))
                    return false;
            // Stored by run number, not by suit: the 'B' conditions of the script name a run and
            // look its suit up here.
            order[runs++] = int16_t(suit);
        }
        j = end;
    }
    return true;
}

int StrategyCore::RunPlayRuleScript(int seat) {
    if (!IsSeat(seat) || SeatStyle(seat) <= 15)
        return kNoCard;
    SeatRecord& record = block_.seats[seat];
    Handle library = nullptr;
    if (block_.trickNumber == 1) {
        library = RuleTableForSeat(seat);
        int rule = -1;
        int16_t order[4];
        if (!MatchRuleToHand(seat, library, rule, order))
            return kNoCard;
        record.matchedRule = int16_t(rule);
        std::copy(order, order + 4, record.ruleWords);
    } else if (record.matchedRule < 0) {
        return kNoCard;
    }
    // Tested after the match is stored, so a seat that does not lead trick 1 still has its rule
    // ready when it leads later.
    if (seat != block_.trickLeader)
        return kNoCard;
    if (library == nullptr)
        library = RuleTableForSeat(seat);
    if (library == nullptr)
        return kNoCard;
    const auto* bytes = static_cast<const uint8_t*>(library);
    if (record.matchedRule >= RuleCount(bytes, GetHandleSize(library)))
        return kNoCard;
    HLock(library);
    const uint8_t* script = bytes + 4 + kRuleSize * record.matchedRule + 2 * kPatternBytes;
    int card = kNoCard;
    // The statement moves position itself, and the loop's increment then steps over the last byte
    // it used. A false result ends the script with whatever card holds.
    for (int position = 0; ExecuteRuleStatement(seat, position, script, card); ++position) {
    }
    HUnlock(library);
    return IsCard(card) ? card : kNoCard;
}

bool StrategyCore::ExecuteRuleStatement(int seat, int& position, const uint8_t* script, int& card) {
    if (position < 0 || position >= kScriptBytes || script[position] == kEnd || script[position] == kNoCardEnd) {
        card = kNoCard;
        return false;
    }
    const int code = script[position];
    switch (code) {
    case kStop: return false;
    case kNext: return true;
    case kCondition: {
        int length = 0;
        const ConditionResult result = EvaluateRuleCondition(seat, script, position + 1, length);
        if (result == ConditionResult::Abort) {
            card = kNoCard;
            return false;
        }
        // Moves to the byte behind the condition. With the condition at 0, a prefix and an 'A'
        // test, length is 1 + 3 = 4 and position becomes 5.
        position += 1 + length;
        const int expected = result == ConditionResult::True ? kThen : kElse;
        if (position >= kScriptBytes || script[position] != expected) {
            ShowDebugValue(result == ConditionResult::True ? " wrong then code fehlt :" : " wrong else code fehlt :",
                           position < kScriptBytes ? script[position] : -1);
            card = kNoCard;
            return false;
        }
        do
            ++position;
        while (ExecuteRuleStatement(seat, position, script, card));
        // The loop above has already run the branch to its end, so the caller must not go on
        // behind it.
        return false;
    }
    case kGroupCard: {
        const int group = position + 1 < kScriptBytes ? script[position + 1] : 0;
        ++position;
        card = kNoCard;
        if (group >= 1 && group <= 4) {
            const int suit = group - 1;
            if (block_.seats[seat].groupCounts[suit] > 0)
                card = block_.seats[seat].hand[FirstIndexOfGroup(seat, suit)];
        } else if (group == 5 || group == 6) {
            // LeadTrump puts its choice into trickCards, so the card is copied out before
            // EndCardChoice closes the trial. If it finds none, the first trump of the hand is
            // taken below.
            if (group == 6) {
                BeginCardChoice();
                if (LeadTrump(seat, true))
                    card = block_.trickCards[seat];
                EndCardChoice(seat);
            }
            if (!IsCard(card) && block_.seats[seat].groupCounts[kTrumpGroup] > 0)
                card = block_.seats[seat].hand[FirstIndexOfGroup(seat, kTrumpGroup)];
        } else {
            ShowDebugValue(" code fehlt :", kGroupCard);
        }
        return false;
    }
    default:
        if (IsCard(code)) {
            card = code;
            if (!WasPlayedInTrick(seat, code, false))
                return false;
            // A card the seat has already played gives way to the next statement, so a row of card
            // codes is a list of preferences. Position grows with each nested call, which bounds
            // the depth by the 24 script bytes.
            ++position;
            return ExecuteRuleStatement(seat, position, script, card);
        }
        // Codes 33 to 49 name no card of the deck: they end the script like
        // any other unknown byte.
        ShowDebugValue(" wrong interpretationscode :", code);
        card = kNoCard;
        return false;
    }
}

StrategyCore::ConditionResult StrategyCore::EvaluateRuleCondition(int seat, const uint8_t* script, int start,
                                                                  int& length) const {
    length = 0;
    int p = start;
    if (p < kScriptBytes && script[p] == kConditionPrefix)
        ++p;
    if (p >= kScriptBytes)
        return ConditionResult::Abort;
    const int letter = script[p];
    // Bytes the condition takes, its letter included. An unknown letter counts as 1, so it gets
    // past the length test and is reported at the end.
    const int needed = letter == 'A' ? 3 : letter == 'B' ? 4 : 1;
    if (p + needed > kScriptBytes) {
        // A condition cut off by the end of the script ends it without a card.
        return ConditionResult::Abort;
    }
    length = p - start + needed;
    const int16_t* order = block_.seats[seat].ruleWords;
    if (letter == 'A') {
        const int rank = script[p + 1];
        int suit = script[p + 2];
        if (suit < 1 || suit > 4) {
            ShowDebugValue(" wrong Farbe bei If :", rank);
            suit = 1;
        }
        // Suits count from 1 here: suit 3 with rank 8 gives 2 * 8 + 8 = 24, the spade ace.
        const int card = (suit - 1) * 8 + rank;
        return IsCard(card) && IsCardSeen(card, false) ? ConditionResult::True : ConditionResult::False;
    }
    if (letter == 'B') {
        int run = script[p + 1];
        const int op = script[p + 2];
        const int n = script[p + 3];
        if (run < 1 || run > 4) {
            ShowDebugValue(" wrong Farbe bei If :", run);
            run = 1;
        }
        if (op < 'C' || op > 'H') {
            ShowDebugValue(" wrong vergleich :", n);
            return ConditionResult::Abort;
        }
        const int suit = order[run - 1];
        // A run the match never set is no suit: the condition is false.
        if (suit < kDiamonds || suit > kClubs)
            return ConditionResult::False;
        // Counts the cards held now, not those at the match, so the same condition can change its
        // result from trick to trick.
        const int count = block_.seats[seat].groupCounts[suit];
        bool holds = false;
        switch (op) {
        case 'C': holds = count == n; break;
        case 'D': holds = count != n; break;
        case 'E': holds = count > n; break;
        case 'F': holds = count < n; break;
        case 'G': holds = count <= n; break;
        default: holds = count >= n; break;
        }
        return holds ? ConditionResult::True : ConditionResult::False;
    }
    ShowDebugValue(" wrong interpretationsbedingung :", letter);
    return ConditionResult::Abort;
}
