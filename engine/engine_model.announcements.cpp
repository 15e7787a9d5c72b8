// Announcement rules and record. Deadlines count the cards a seat still holds
// on the 12-card scale (a hand without nines counts two more).

#include <algorithm>

#include "engine/engine_model.h"
#include "toolbox/ticks.h"

namespace {

// Levels 8 and 9 are a Contra or Re said while holding every card.
int PartyLevel(int level) {
    // Folding both down lets comparisons by size treat them as plain Contra or Re.
    if (level == kContraWithAllCards)
        return kContra;
    if (level == kReWithAllCards)
        return kRe;
    return level;
}

// The last moment of each level, in cards still held.
int LastMomentCards(int level) {
    // Every step up expires one card sooner: Re with 11 cards held, No 90 with 10, Schwarz with 7.
    // The -1 marks a level that cannot be announced.
    switch (level) {
    case kContra: case kRe: return 11;
    case kNo90: return 10;
    case kNo60: return 9;
    case kNo30: return 8;
    case kSchwarz: return 7;
    case kContraWithAllCards: case kReWithAllCards: return 12;
    default: return -1;
    }
}

}  // namespace

// Searches backwards, so the seat's newest entry decides. kindCode stays -1 when the seat has said
// nothing, and also for a Contra or Re said with all cards.
void EngineModel::LastAnnouncement(int seat, int& level, int& kindCode) const {
    level = kNoAnnouncement;
    kindCode = -1;
    for (int i = block_.announcementCount - 1; i >= 0; --i) {
        const AnnouncementEntry& entry = block_.announcements[i];
        if (entry.seat != seat)
            continue;
        level = entry.level;
        // The low two bits hold the timing, 2 for early; the rest is the position in the trick,
        // stored in multiples of 4 by RecordAnnouncement.
        const bool early = (entry.timing & 3) == 2;
        switch (entry.level) {
        case kContra: case kRe: kindCode = early ? 2 : 10; break;
        case kNo90: kindCode = early ? 4 : 6; break;
        case kNo60: case kNo30: case kSchwarz: kindCode = 1; break;
        default: break;
        }
        return;
    }
}

int EngineModel::LastAnnouncementLevelOf(int seat) const {
    int level, kindCode;
    LastAnnouncement(seat, level, kindCode);
    return level;
}

int EngineModel::AnnouncementInCurrentTrick(int seat) const {
    for (int i = block_.announcementCount - 1; i >= 0; --i) {
        const AnnouncementEntry& entry = block_.announcements[i];
        // Only the seat's newest entry matters: if it belongs to an earlier trick, nothing was
        // said in this one.
        if (entry.seat == seat)
            return entry.trickNumber == block_.trickNumber ? entry.level : kNoAnnouncement;
    }
    return kNoAnnouncement;
}

// Highest level said by a known member of the party. Seats not yet entered in the list contribute
// nothing.
int EngineModel::PartyAnnouncementLevel(bool re) const {
    int best = kNoAnnouncement;
    const int16_t* list = re ? block_.reList : block_.kontraList;
    for (int i = 0; i < (re ? 2 : 3); ++i)
        if (IsSeat(list[i]))
            best = std::max(best, PartyLevel(LastAnnouncementLevelOf(list[i])));
    return best;
}

// A reply needs an announcement from the other party, and each higher one extends the time by a
// card. After their No 60 a seat at 8 steps may still reply, at 7 it may not. Steps are the cards
// held, adjusted for a late marriage.
bool EngineModel::ReplyAllowed(int seat, int steps) const {
    const int other = PartyAnnouncementLevel(!IsReSeat(seat));
    if (other == kNoAnnouncement)
        return false;
    switch (steps) {
    case 10: case 11: case 12: return true;
    case 9: return other >= kNo90;
    case 8: return other >= kNo60;
    case 7: return other >= kNo30;
    case 6: return other == kSchwarz;
    default: return false;
    }
}

// Returns the trick that settled the marriage, by which the deadlines move back; 1 means no shift.
int EngineModel::ClarificationShift(bool& fromCurrentTrick) const {
    fromCurrentTrick = false;
    if ((block_.gameKind & kMarriage) == 0)
        return 1;
    if (block_.marriageClarifiedTrick != 0)
        return block_.marriageClarifiedTrick;
    // The deciding trick may be complete but not yet entered in marriageClarifiedTrick. The flag
    // tells the caller that the shift comes from the cards on the table.
    if (TrickIsComplete() && TrickWinner(PreviousSeat(block_.trickLeader)) != block_.declarer) {
        fromCurrentTrick = true;
        return block_.trickNumber;
    }
    return 1;
}

// The result says whether the level is still allowed; atLastMoment says whether playing the next
// card would lose the chance.
bool EngineModel::AssessAnnouncement(int seat, int level, bool& atLastMoment) const {
    atLastMoment = false;
    if (!IsSeat(seat))
        return false;
    const int held = CardsHeld(seat);
    bool shiftFromTrick = false;
    const int shift = ClarificationShift(shiftFromTrick);
    // Last moments exist only for the seat to act before it has played to the trick. A marriage
    // settled by this very trick has just extended the time, so nothing is urgent.
    if (seat == block_.actingSeat && block_.trickCards[seat] == 0 && !shiftFromTrick) {
        if (level == kContra || level == kRe)
            atLastMoment = held <= 12 - shift;
        else if (level >= kNo90 && level <= kSchwarz)
            atLastMoment = held == LastMomentCards(level) + 1 - shift;
    }
    if (level == kContra || level == kRe) {
        // Adds back the tricks lost to the marriage: 9 cards after clarification in trick 3 give 9
        // + 3 - 1 = 11, still in time without a reply.
        const int steps = held + shift - 1;
        return steps > 10 || ReplyAllowed(seat, steps);
    }
    // With clarification in trick 3, No 90 needs 10 + 1 - 3 = 8 cards instead of 10.
    if (level >= kNo90 && level <= kSchwarz)
        return held >= LastMomentCards(level) + 1 - shift;
    return false;
}

// A party says its Re or Contra once, and needs it before any higher level. After that only a
// level above all its earlier ones is new.
bool EngineModel::AnnouncementIsNew(bool re, int level) const {
    const int own = re ? kRe : kContra;
    auto inParty = [&](int seat) {
        if (re)
            return seat == block_.reList[0] || seat == block_.reList[1];
        return seat == block_.kontraList[0] || seat == block_.kontraList[1] ||
               seat == block_.kontraList[2];
    };
    const int count = std::clamp<int>(block_.announcementCount, 0, kMaxAnnouncements);
    bool madeOwn = false;
    for (int i = 0; i < count; ++i)
        madeOwn |= PartyLevel(block_.announcements[i].level) == own &&
                   IsSeat(block_.announcements[i].seat) && inParty(block_.announcements[i].seat);
    if (PartyLevel(level) == own)
        return !madeOwn;
    if (!madeOwn)
        return false;
    for (int i = 0; i < count; ++i) {
        const AnnouncementEntry& entry = block_.announcements[i];
        // For Kontra, every seat outside the Re list counts, so an entry also blocks when its seat
        // is not in kontraList.
        const bool ofParty = re ? inParty(entry.seat)
                                : !(entry.seat == block_.reList[0] || entry.seat == block_.reList[1]);
        if (PartyLevel(entry.level) >= level && ofParty)
            return false;
    }
    return true;
}

// Checks party and sequence but not the deadline, which is AssessAnnouncement's task. False means
// that nothing was changed.
bool EngineModel::RecordAnnouncement(int seat, int level) {
    if (!IsSeat(seat))
        return false;
    const int held = CardsHeld(seat);
    const bool re = IsReSeat(seat);
    // A seat never says the other party's Re or Contra.
    if ((PartyLevel(level) == kRe && !re) || (PartyLevel(level) == kContra && re))
        return false;
    if (!AnnouncementIsNew(re, level))
        return false;
    const int lastMoment = LastMomentCards(level);
    if (lastMoment < 0)
        return false;

    // Any announcement reveals the party: Re and Contra by themselves, higher levels through the
    // seat's real party. This waits until the checks have passed, so a refused announcement
    // reveals nothing.
    RecordPartyMember(seat, PartyLevel(level) == kRe || (PartyLevel(level) != kContra && re));

    const int clarified = block_.marriageClarifiedTrick != 0 ? block_.marriageClarifiedTrick : 1;
    // 2 is early, 1 is the last moment. A Re without a shift is early with 12 cards and at the
    // last moment with 11; a seat not to act is always early.
    const int timing = (lastMoment - clarified + 1 < held || seat != block_.actingSeat) ? 2 : 1;
    // Multiples of 4 leave the low two bits to the timing: early with two cards down gives 2 + 12
    // = 14, and 14 & 3 is 2 again.
    const int position = TrickIsComplete() ? 32 : 4 * (CardsDownInTrick() + 1);
    if (block_.announcementCount < kMaxAnnouncements) {
        AnnouncementEntry& entry = block_.announcements[block_.announcementCount++];
        entry.level = int16_t(level);
        entry.seat = int16_t(seat);
        // In trick 3 a seat holds 10 cards before playing and 9 = 12 - 3 afterwards, so a
        // difference means its own card is still to come.
        entry.beforeOwnCard = int16_t(held != 12 - block_.trickNumber ? 1 : 0);
        entry.timing = int16_t(timing + position);
        entry.trickNumber = block_.trickNumber;
    }
    live_.timing.lastTicks = TickCount();
    live_.timing.lastSeat = int16_t(seat);

    SignalWords& signals = block_.signals;
    if (!SeatUsesDefaults(seat)) {
        if (level == kContra)
            signals.kontra = int16_t(timing);
        else if (level == kRe)
            signals.re = int16_t(timing);
    }
    UpdatePartyHint(seat, level);
    if (block_.seats[seat].computerSeat != 0)
        return true;

    // The human's announcement is read as the conventions read it.
    if (timing == 1 && level == kRe)
        signals.re = 1;
    if (timing == 1 && level == kContra)
        signals.kontra = 1;
    if (level == kNo90 && re && seat != block_.actingSeat) {
        if (timing == 2)
            signals.no90 = int16_t(block_.reList[0] != seat && block_.reList[0] != block_.actingSeat ? 2 : 1);
        else
            signals.no90 = 3;
    }
    // Comes after the assignments above, because the agreed convention overrides them for an early
    // Re or Contra.
    if (timing == 2 && block_.seats[seat].conventions.Agreed(2) != 0) {
        if (level == kRe)
            signals.re = 2;
        else if (level == kContra)
            signals.kontra = 2;
    }
    return true;
}

// Finds the next level open to the seat. nextLevel counts only when the result is true, since some
// refusals leave a level in it.
bool EngineModel::AnnouncementForCardsLeft(int seat, int& nextLevel) const {
    nextLevel = kNoAnnouncement;
    if (!IsSeat(seat))
        return false;
    int held = CardsHeld(seat);
    if (block_.gameKind & kMarriage) {
        // An unsettled marriage allows no proposal yet; a complete trick won by someone other than
        // the declarer settles it.
        if (block_.marriageClarifiedTrick == 0 &&
            (!TrickIsComplete() || TrickWinner(PreviousSeat(block_.trickLeader)) == block_.declarer))
            return false;
        bool fromTrick;
        held += ClarificationShift(fromTrick) - 1;
    }
    const bool re = IsReSeat(seat);
    const int own = re ? kRe : kContra;
    const int party = PartyAnnouncementLevel(re);
    // Fallback when the party has not said the preceding level: its own Re or Contra, if the other
    // party's announcement still permits a reply.
    auto reply = [&]() {
        if (!ReplyAllowed(seat, held))
            return false;
        nextLevel = own;
        return true;
    };
    switch (held) {
    case 11: case 12: nextLevel = own; return true;
    case 10:
        nextLevel = kNo90;
        return party > kRe || party == own || reply();
    case 9:
        nextLevel = kNo60;
        return party >= kNo90 || reply();
    case 8:
        nextLevel = kNo30;
        return party >= kNo60 || reply();
    case 7:
        nextLevel = kSchwarz;
        return party >= kNo30 || reply();
    case 6: return reply();
    default: return false;
    }
}

void EngineModel::CopyAnnouncementEntry(AnnouncementEntry& destination, const AnnouncementEntry& source) {
    destination = source;
}

// A wish below the next level becomes no announcement; any other wish is kept unchanged, not
// lowered to nextLevel.
void EngineModel::SetIfReachable(int& level, int nextLevel, int wantedLevel) {
    level = wantedLevel < nextLevel ? kNoAnnouncement : wantedLevel;
}

// Takes the wished level in level and replaces it with the one to say now, or with kNoAnnouncement
// when the seat should wait.
bool EngineModel::DueAnnouncementLevel(int seat, int& level, bool reOrContraAllowed) {
    bool atLast = false;
    if (!IsSeat(seat) || !AssessAnnouncement(seat, level, atLast)) {
        level = kNoAnnouncement;
        return false;
    }
    if (atLast)
        return true;
    // The wish is kept here because level may be lowered or cleared below.
    live_.wantedLevels[seat] = int16_t(level);
    const int own = IsReSeat(seat) ? kRe : kContra;
    auto fail = [&level]() {
        level = kNoAnnouncement;
        return false;
    };
    if (seat != block_.declarer) {
        int16_t partners[2];
        PartnersOfSeat(partners, seat);
        const int partnerLevel = IsSeat(partners[0]) ? LastAnnouncementLevelOf(partners[0]) : kNoAnnouncement;
        int ownLevel, ownKind;
        LastAnnouncement(seat, ownLevel, ownKind);
        // While neither the seat nor its known partner has spoken, the party's Re or Contra comes
        // first, whatever the wish.
        if (ownLevel == kNoAnnouncement && level != kNoAnnouncement && partnerLevel == kNoAnnouncement) {
            if (!reOrContraAllowed)
                return fail();
            level = own;
            return true;
        }
        // Kind 2 is an early Re or Contra; after it the seat holds back until the wished level
        // reaches its own last moment.
        if ((ownLevel == kContra || ownLevel == kRe) && ownKind == 2)
            return fail();
    }
    auto dueNow = [&](int candidate) {
        bool last = false;
        return AssessAnnouncement(seat, candidate, last) && last;
    };
    const bool partySaidNothing = PartyAnnouncementLevel(own == kRe) == kNoAnnouncement;
    switch (level) {
    case kContra: case kRe: return reOrContraAllowed;
    case kNo90:
        if (partySaidNothing && dueNow(own)) {
            level = own;
            return true;
        }
        return reOrContraAllowed;
    case kNo60: case kNo30: case kSchwarz:
        // Says the highest lower level that would expire now. With a wish for Schwarz, 9 cards and
        // no shift, No 30 still has time but No 60 is due.
        for (int candidate = level - 1; candidate >= kNo90; --candidate) {
            if (dueNow(candidate)) {
                level = candidate;
                return true;
            }
        }
        if (!partySaidNothing)
            return fail();
        level = own;
        return dueNow(own) ? true : fail();
    default: return fail();
    }
}
