// Parties and partner beliefs: the public party lists (who is known to be Re
// or Kontra) and, per seat, its belief that each other seat is its partner.

#include <algorithm>
#include <cstdlib>

#include "engine/engine_model.h"
#include "engine/styles.h"

namespace {

bool InList(const int16_t* list, int n, int seat) {
    return std::find(list, list + n, int16_t(seat)) != list + n;
}

// Known places at the front of a party list (the first -1 ends them), at most two.
int KnownAtFront(const int16_t list[3]) {
    int n = 0;
    while (n < 2 && list[n] != kNoSeat)
        ++n;
    return n;
}

bool IsFinal(int belief) { return belief == 100 || belief == -100; }

// The members of a party list other than the seat, at most two.
void MembersBesides(const int16_t list[3], int seat, int16_t out[2]) {
    out[0] = out[1] = kNoSeat;
    int n = 0;
    for (int i = 0; i < 3; ++i)
        if (list[i] != kNoSeat && list[i] != seat && n < 2)
            out[n++] = list[i];
}

int CountMembers(const int16_t list[3]) {
    return int(std::count_if(list, list + 3, [](int16_t member) { return member != kNoSeat; }));
}

}  // namespace

int EngineModel::PartyPoints(int seat) {
    if (!IsSeat(seat))
        return 0;
    int16_t list[3];
    PartyList(IsReSeat(seat), list);
    int points = 0;
    for (int16_t member : list)
        if (IsSeat(member))
            points += block_.cardPoints[member];
    return points;
}

int EngineModel::TotalPoints() const {
    int points = 0;
    for (int16_t won : block_.cardPoints)
        points += won;
    return points;
}

bool EngineModel::ArePartiesKnown() const {
    return IsSoloGame() || (block_.reList[1] != kNoSeat && block_.kontraList[1] != kNoSeat);
}

bool EngineModel::RecordPartyMember(int seat, bool re) {
    if (!IsSeat(seat))
        return false;
    if (ArePartiesKnown())
        return true;
    int16_t* list = re ? block_.reList : block_.kontraList;
    int place = 0;
    for (; place < 2; ++place) {
        if (list[place] == seat)
            break;
        if (list[place] == kNoSeat) {
            list[place] = int16_t(seat);
            break;
        }
    }
    // Where two Kontra seats left the Re list open, a third one shown is
    // listed too.
    if (place == 2 && !re && block_.kontraList[2] == kNoSeat)
        block_.kontraList[2] = int16_t(seat);
    const bool twoKnown = place == 1;
    if (twoKnown) {
        // Two members of one party make the other party the two remaining seats.
        int16_t rest[2];
        int n = 0;
        for (int other = 0; other < kSeatCount; ++other)
            if (other != list[0] && other != list[1] && n < 2)
                rest[n++] = int16_t(other);
        if (re) {
            block_.kontraList[0] = rest[0];
            block_.kontraList[1] = rest[1];
        } else if (!IsReSeat(rest[0]) || !IsReSeat(rest[1])) {
            // One of them holds both club queens without a declared game:
            // it plays alone (a silent solo), and the other is Kontra too.
            // The Re list keeps only what play has shown.
        } else if (block_.reList[0] == rest[1]) {
            block_.reList[1] = rest[0];
        } else {
            block_.reList[0] = rest[0];
            block_.reList[1] = rest[1];
        }
    }
    for (int observer = 0; observer < kSeatCount; ++observer)
        SetPartnerBelief(observer, seat, IsReSeat(observer) == re ? 100 : -100);
    return twoKnown;
}

bool EngineModel::IsPartyKnown(int seat) const {
    return IsSeat(seat) && (InList(block_.reList, 2, seat) || InList(block_.kontraList, 3, seat));
}

bool EngineModel::IsInAnnouncedParty(int seat) const {
    return IsSeat(seat) &&
           (InList(live_.view.reParty, 2, seat) || InList(live_.view.kontraParty, 3, seat));
}

bool EngineModel::IsViewKontra(int seat) const {
    return IsSeat(seat) && InList(live_.view.kontraParty, 3, seat);
}

void EngineModel::PartnersOfSeat(int16_t out[2], int seat) const {
    out[0] = out[1] = kNoSeat;
    if (IsReSeat(seat)) {
        out[0] = block_.reList[0] == seat ? block_.reList[1] : block_.reList[0];
        return;
    }
    const int16_t* kontra = block_.kontraList;
    if (kontra[0] == seat) {
        out[0] = kontra[1];
        out[1] = kontra[2];
    } else if (kontra[1] == seat) {
        out[0] = kontra[0];
        out[1] = kontra[2];
    } else {
        out[0] = kontra[0];
        out[1] = kontra[1];
    }
}

// From the raw lists: the Kontra places for a Re seat, the Re places for a
// Kontra seat; -1 where a place is not known.
void EngineModel::OpponentsOfSeat(int16_t out[3], int seat) const {
    const bool re = IsReSeat(seat);
    for (int i = 0; i < 3; ++i)
        out[i] = re ? block_.kontraList[i] : i < 2 ? block_.reList[i] : kNoSeat;
}

int EngineModel::PartnerAnnouncementLevel(int seat) const {
    int partner = kNoSeat;
    if (IsReSeat(seat)) {
        partner = block_.reList[0] == seat ? block_.reList[1] : block_.reList[0];
    } else {
        for (int i = 0; i < 2 && partner == kNoSeat; ++i)
            if (block_.kontraList[i] != seat)
                partner = block_.kontraList[i];
    }
    return IsSeat(partner) ? LastAnnouncementLevelOf(partner) : kNoAnnouncement;
}

void EngineModel::PartyList(bool re, int16_t out[3]) {
    if (re) {
        out[0] = block_.reList[0];
        out[1] = block_.reList[1];
        out[2] = kNoSeat;
    } else {
        std::copy(std::begin(block_.kontraList), std::end(block_.kontraList), out);
    }
    CompletePartyList(re, out);
}

void EngineModel::OtherPartyMembers(int16_t out[2]) {
    out[0] = out[1] = kNoSeat;
    const int seat = block_.actingSeat;
    if (!IsSeat(seat))
        return;
    int16_t list[3];
    PartyList(IsReSeat(seat), list);
    MembersBesides(list, seat, out);
}

int EngineModel::Opponents(int16_t out[3]) {
    std::fill(out, out + 3, int16_t(kNoSeat));
    const int seat = block_.actingSeat;
    if (!IsSeat(seat))
        return 0;
    PartyList(!IsReSeat(seat), out);
    return CountMembers(out);
}

void EngineModel::ViewParties(SeatView& view) {
    // Each party's list is completed once; the partners and opponents are read from them.
    PartyList(true, view.reParty);
    PartyList(false, view.kontraParty);
    const int seat = block_.actingSeat;
    const bool re = IsReSeat(seat);
    MembersBesides(re ? view.reParty : view.kontraParty, seat, view.partners);
    std::copy_n(re ? view.kontraParty : view.reParty, 3, view.opponents);
    view.opponentCount = int16_t(CountMembers(view.opponents));
}

void EngineModel::CompletePartyList(bool re, int16_t list[3]) {
    const int seat = block_.actingSeat;
    if (IsSoloGame() || (KindOf(block_.gameKind) == kMarriage && block_.reList[1] == kNoSeat))
        return;
    if (!IsSeat(seat))
        return;
    int n = KnownAtFront(list);
    if (n == 2)
        return;

    // A Kontra query seen at the table names a Kontra seat for those who play it.
    if (!re) {
        const int signaller = block_.signals.signallingSeat;
        const SeatConventions& conventions = block_.seats[seat].conventions;
        const bool query = (block_.signals.kontra == 3 && conventions.IsOn(5)) ||
                           (block_.signals.kontra == 12 && conventions.IsOn(4));
        if (query && IsSeat(signaller) && !InList(list, n, signaller)) {
            list[n++] = int16_t(signaller);
            if (n == 2)
                return;
        }
    }

    const bool ownParty = IsReSeat(seat) == re;
    // Completes the other party's list once; two known there leave this one the rest.
    auto fromOtherParty = [&](bool fillBoth) {
        if (live_.partyListGuard != 0)
            return false;
        ++live_.partyListGuard;
        int16_t other[3];
        PartyList(!re, other);
        --live_.partyListGuard;
        if (other[0] == kNoSeat || other[1] == kNoSeat)
            return false;
        int16_t rest[2];
        int k = 0;
        for (int s = 0; s < kSeatCount; ++s)
            if (s != other[0] && s != other[1] && k < 2)
                rest[k++] = int16_t(s);
        if (fillBoth) {
            if (list[0] == rest[1])
                std::swap(rest[0], rest[1]);
            list[0] = rest[0];
            list[1] = rest[1];
        } else {
            list[1] = list[0] == rest[0] ? rest[1] : rest[0];
        }
        return true;
    };

    if (n == 1) {
        if (ownParty && list[0] != seat) {
            list[1] = int16_t(seat);
            return;
        }
        if (!ownParty && fromOtherParty(false))
            return;
    } else if (n == 0 && ownParty) {
        list[n++] = int16_t(seat);
    }

    // Belief step: seats the acting seat believes in strongly enough join.
    const int style = SeatStyle(seat);
    const int lower = style > 5 ? int(block_.trickNumber * 2.5) : 0;
    int scores[2] = {100, 100};
    for (int other = 0; other < kSeatCount; ++other) {
        if (other == seat || InList(list, n, other))
            continue;
        int belief = block_.seats[seat].partnerBeliefs[other];
        if (!ownParty)
            belief = -belief;
        if (!ProbabilityAboveThreshold(style, float(belief), 60 - lower, 64 - lower, 70 - lower,
                                       78 - lower))
            continue;
        const int score = std::abs(belief);
        if (n < 2) {
            scores[n] = score;
            list[n++] = int16_t(other);
            continue;
        }
        int replace = -1;
        for (int i = 0; i < 2 && replace < 0; ++i)
            if (scores[i] < score)
                replace = i;
        for (int i = 0; i < 2 && replace < 0; ++i)
            if (scores[i] == score)
                replace = i;
        if (replace >= 0) {
            list[replace] = int16_t(other);
            scores[replace] = score;
        }
    }
    if (n < 2)
        fromOtherParty(true);
}

void EngineModel::SetPartnerBelief(int a, int b, int value) {
    if (!IsSeat(a) || !IsSeat(b))
        return;
    int16_t* beliefs = block_.seats[a].partnerBeliefs;
    if (IsFinal(beliefs[b]))
        return;
    if (value < 0) {
        if (value < beliefs[b])
            beliefs[b] = int16_t(value);
        else
            AdjustPartnerBelief(a, b, -10);
    } else {
        if (beliefs[b] < value)
            beliefs[b] = int16_t(value);
        else
            AdjustPartnerBelief(a, b, 10);
    }
    // One certain partner makes the rest certain opponents, and two certain
    // opponents make the rest certain partners.
    const auto certain = std::count(beliefs, beliefs + kSeatCount, int16_t(100));
    const auto opponents = std::count(beliefs, beliefs + kSeatCount, int16_t(-100));
    if (certain == 2) {
        for (int other = 0; other < kSeatCount; ++other)
            if (beliefs[other] != 100)
                beliefs[other] = -100;
    } else if (opponents == 2) {
        for (int other = 0; other < kSeatCount; ++other)
            if (beliefs[other] != -100)
                beliefs[other] = 100;
    }
}

void EngineModel::AdjustPartnerBelief(int a, int b, int step) {
    if (!IsSeat(a) || !IsSeat(b))
        return;
    int16_t& belief = block_.seats[a].partnerBeliefs[b];
    if (IsFinal(belief))
        return;
    belief = int16_t(std::clamp(belief + step, -95, 95));
}
