/*
 * Maps event numbers to playing rules, variants and sample ids through fixed tables, and keeps no
 * state itself. The player looks up the rule of the event it was given, picks a variant with a
 * random number, and then maps that variant to the voice of a seat. What must last from one pick
 * to the next travels in the caller's VariantContext.
 */
#include "media/sound_events.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Both ends belong to the range, so a single event is written with the same number twice.
struct Range {
    int16_t first;
    int16_t last;
};

bool InRanges(int event, std::initializer_list<Range> ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [event](Range r) { return event >= r.first && event <= r.last; });
}

constexpr int16_t kSayings = 6;
constexpr int16_t kSpokenGame = 2;

// Starts without a lead-in and does not hold up the caller while it plays; Spoken differs in its
// fixed switch and in allowing the lead-in.
SoundEventRule Plain(int16_t soundSwitch, int16_t waitTicks = 0) {
    return {soundSwitch, waitTicks, false, false, PreWait::None, false};
}

SoundEventRule Spoken(int16_t waitTicks) {
    return {kSpokenGame, waitTicks, true, false, PreWait::None, false};
}

// Indexed by channel. The bases lie 1000 apart and the English ones 5000 higher, so events
// 1000-1999 get a block of ids of their own in each voice and language.
constexpr std::array<int32_t, kVoiceChannels> kSampleBases = {11000, 12000, 13000,
                                                               1000,  2000,  3000};
constexpr int32_t kEnglishSampleOffset = 5000;

}  // namespace

// Single events come first, then the ranges, then the fallbacks. The order matters: the test for
// 1600 and up would swallow the ranges above 1600 if it came earlier. So 1607 waits 80 ticks,
// while 1650, which is in no range, waits 100.
SoundEventRule RuleOfEvent(int event) {
    switch (event) {
    case 1430: case 1599: return Plain(kSayings);
    case 1500: return Plain(1);
    case kEventShuffle: return {3, 60, false, false, PreWait::Shuffle, false};
    case 1502: case 1506: case 1515: return Plain(kSayings, 40);
    case kEventCardPlayed: return {5, 0, false, true, PreWait::PlayedCard, false};
    case 1504: return Plain(9);
    case 1505: return Plain(8);
    case 1507: case 1511: case 1512: return Plain(7, 120);
    case 1508: case 1513: return Plain(12);
    case kEventPlayBegins: return Plain(4, 30);
    case 1510: return Plain(13);
    case 1514: return Plain(kSayings, 80);
    case 1565: case 1566: return Plain(kSpokenGame);
    default: break;
    }
    if (event >= 1518 && event <= 1521)
        return {kSpokenGame, 40, true, false, PreWait::None, true};
    if (InRanges(event, {{1526, 1529}, {1532, 1533}, {1704, 1705}}))
        return Spoken(50);
    if (InRanges(event, {{1607, 1616}, {1633, 1633}, {1637, 1637}, {1639, 1639}, {1642, 1643},
                         {1752, 1753}}))
        return Spoken(80);
    if (InRanges(event, {{1617, 1632}, {1634, 1636}, {1638, 1638}, {1644, 1647}, {1654, 1661},
                         {1754, 1765}}))
        return Spoken(120);
    if (InRanges(event, {{1707, 1716}, {1738, 1739}}))
        return Spoken(115);
    if (InRanges(event, {{1717, 1737}, {1740, 1751}}))
        return Spoken(180);
    if (event >= 1600)
        return Plain(kSpokenGame, 100);
    return Plain(kSpokenGame, event >= 1500 ? 50 : 80);
}

// r must not be negative, as its remainders index the tables. Repeated table entries make a
// variant likelier, and getting the event itself back means that its own recording plays.
int PickEventVariant(int event, int r, VariantContext& context) {
    switch (event) {
    case 1022: case 1023: case 1024: case 1027: {
        // The zeros stand at 1025 and 1026, which the case labels do not let in.
        static constexpr int kEven[] = {1592, 1593, 1594, 0, 0, 1595};
        return r % 2 == 0 ? kEven[event - 1022] : event;
    }
    case 1430: {
        if (!context.tableOpen)
            return event;
        switch (context.roomCode) {
        case 0: case 3: {
            static constexpr int kBySix[] = {1433, 1433, 1434, 1434, 1435, 1430};
            return kBySix[r % 6];
        }
        case 1: case 2: {
            static constexpr int kBySeven[] = {1431, 1431, 1435, 1435, 1434, 1430, 1430};
            return kBySeven[r % 7];
        }
        case 4: return r % 6 <= 3 ? 1435 : r % 6 == 4 ? 1432 : event;
        default: return event;
        }
    }
    case 1500: case 1508: case 1513: {
        // Remainders 0-5 give 1410-1415, 6-10 go through the table and 11 keeps the event: r = 20
        // leaves 8, which is kRest[2], 1418.
        const int k = r % 12;
        if (k <= 5)
            return 1410 + k;
        static constexpr int kRest[] = {1417, 1417, 1418, 1419, 1438};
        return k == 11 ? event : kRest[k - 6];
    }
    case 1501: return context.extraSounds && r % 2 == 0 ? 1422 : event;
    case 1503:
        if (!context.extraSounds)
            return event;
        // Of 14 remainders 4 give 1420, 9 give 1421 and the last keeps the event.
        return r % 14 <= 3 ? 1420 : r % 14 <= 12 ? 1421 : event;
    case 1505: {
        const int k = r % 8;
        return k == 0 ? 1404 : k <= 3 ? 1436 : k == 4 ? 1438 : event;
    }
    case 1506: {
        static constexpr int kByFive[] = {1400, 1401, 1597, 1597, 1506};
        return kByFive[r % 5];
    }
    case 1510: return r % 2 == 0 ? 1405 : event;
    case 1512: {
        static constexpr int kByThree[] = {1402, 1403, 1512};
        return kByThree[r % 3];
    }
    case 1515: return 1437;
    case 1516: {
        const int k = r % 9;
        if (k == 0)
            return context.english ? 1561 : 1550;
        static constexpr int kRest[] = {1561, 1578, 1579, 1580, 1581, 1585, 1516, 1516};
        return kRest[k - 1];
    }
    case 1517: case 1549: {
        static constexpr int kByNine[] = {1556, 1557, 1562, 1562, 1574, 1586, 1587, 0, 0};
        // A zero in the table stands for the event itself, but 1549 is then replaced: r = 7 gives
        // 1517 for 1517 and 1558 for 1549.
        const int picked = kByNine[r % 9] != 0 ? kByNine[r % 9] : event;
        return picked == 1549 ? 1558 : picked;
    }
    case 1533: return r % 3 == 0 ? 1563 : event;
    case 1565: return r % 3 == 0 ? 1566 : event;
    case kEventHurryUp: {
        // Never the same prompt twice in a row.
        int picked = event;
        switch (r % 7) {
        case 0: case 1: picked = context.lastHurryUp == 1552 ? 1553 : 1552; break;
        case 2: case 3: picked = context.lastHurryUp == 1553 ? 1582 : 1553; break;
        case 4: case 5: picked = context.lastHurryUp == 1582 ? event : 1582; break;
        default: break;
        }
        // The caller has to carry this value into its next context, or the comparisons above have
        // nothing to go by.
        context.lastHurryUp = int16_t(picked);
        return picked;
    }
    case 1607: return r % 2 == 0 ? 1606 : event;
    case 1633: return r % 2 == 0 ? 1653 : event;
    case 1650: return r % 2 == 0 ? 1652 : event;
    case 1784: return r % 2 == 0 ? 1785 : event;
    default: return event;
    }
}

// channel must be 0-5, for it indexes the table unchecked. Channel 3 in English gets 1000 + 5000 =
// 6000.
ChannelHeader MakeChannelHeader(int channel, bool english) {
    return {100, 0x20202020u, english ? 1 : 0, channel,
            kSampleBases[channel] + (english ? kEnglishSampleOffset : 0), 1};
}

// Codes above 3 move down by one, so 3 and 4 both give channel 2, 5 gives 3 and 7 gives 5.
int ChannelOfCharacter(int32_t characterCode) {
    const int32_t v = characterCode > 3 ? characterCode - 1 : characterCode;
    // The profile's repair keeps codes within 1-7; anything else takes the first voice.
    return std::clamp(v - 1, 0, kVoiceChannels - 1);
}

int MapEventToVoice(int event, int seat, const VoiceContext& context, int* channel) {
    *channel = kNoChannel;
    // With nobody speaking or no library, events 1400-1513 keep their number and have no channel;
    // the others are spoken as if by seat 1.
    if (seat < 0 || !context.libraryLoaded) {
        if (event >= 1400 && event <= 1513)
            return event;
        seat = 1;
    } else if (event == 1420 || event == 1421 || event == 1422 || event == kEventShuffle ||
               event == kEventCardPlayed) {
        return event;
    }
    // In Skat seat 2 speaks with the character stored for player 3.
    if (context.skat && seat == 2)
        seat = 3;
    const int player = std::clamp(seat, 0, int(context.characterCodes.size()) - 1);
    *channel = ChannelOfCharacter(context.characterCodes[player]);
    // Event 1599 on channel 0 becomes 599 + 11000 = 11599, or 16599 in English.
    return event - 1000 + MakeChannelHeader(*channel, context.english).sampleBase;
}
