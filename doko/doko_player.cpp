// The Doppelkopf levels of the computer player: the entry points through
// which the session drives a game, and the conventions of the seats.

#include "doko/doko_player.h"

#include "toolbox/services.h"
#include "toolbox/ticks.h"

#include <algorithm>

#include "engine/styles.h"
#include "records/rules_records.h"

namespace {

// Counts the seat's jacks, queens and heart tens among its cards.
int PictureTrumpsHeld(const SeatRecord& record) {
    int n = 0;
    for (uint8_t card : record.hand)
        n += IsCard(card) && (RankCodeOf(card) == kRankJack || RankCodeOf(card) == kRankQueen || card == kHeartTen);
    return n;
}

}  // namespace

// ---- Conventions ----

bool DokoStrategy1::ConventionOn(int seat, int convention) const {
    return IsSeat(seat) && block_.seats[seat].conventions.IsOn(convention);
}

bool DokoStrategy1::SeatMarriageDiamondLeadBoth(int seat) const {
    return ConventionOn(seat, 12) && block_.seats[seat].conventions.Reliability(12, 1) > 2;
}

bool DokoStrategy1::IsReSeat(int seat) const {
    return IsSeat(seat) && (block_.reList[0] == seat || block_.reList[1] == seat);
}

// ---- Entry points ----

void DokoStrategy1::ChooseRequiredSolo(int seat) {
    if (!IsSeat(seat))
        return;
    SeatRecord& record = block_.seats[seat];
    EvaluateHandForAllKinds(seat, record, true);
    const GameKind kind = KindOf(record.gameWish.kind);
    if (kind == kNoGameKind || kind == kNormalGame || kind == kMarriage) {
        // No solo wished: the suit solo of the longest suit, the lower suit on equal counts.
        EvaluateHandRecord(record, kHandPlaces, kDiamonds, kSuitSolo);
        int counts[4] = {record.groupCounts[kTrumpGroup] - PictureTrumpsHeld(record), record.groupCounts[kHearts],
                         record.groupCounts[kSpades], record.groupCounts[kClubs]};
        const int suit = int(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
        record.gameWish = {suit, kSuitSolo};
        EvaluateHandRecord(record, kHandPlaces, suit, kSuitSolo);
    }
    record.gameWish.kind |= kRequiredSoloFlag;
}

void DokoStrategy1::SelectActingSeat(int seat) {
    if (!IsSeat(seat))
        return;
    block_.actingSeat = int16_t(seat);
    live_.proposalMode = 0;
    block_.positionalSwitch = int16_t(block_.seats[seat].styleCode >= 6 ? 1 : 0);
    SummariseSuits(block_.seats[seat], block_.trumpSuit, block_.gameKind, seat);
    // The human's thinking time starts now when his conventions read it.
    if (seat == 0 && !SeatUsesDefaults(0) && block_.declarer != 0 &&
        (SeatUsesSilentKontraQuery(0) || SeatUsesDulleQuery(0))) {
        live_.timing.lastSeat = kNoSeat;
        live_.timing.lastTicks = TickCount();
    }
}

void DokoStrategy1::PlayComputerCard(int seat) {
    if (!IsSeat(seat))
        return;
    PrepareSeatView(seat);
    if (ShouldAnnounceSau(seat)) {
        SetSauSeat(seat);
        if (PlayHeldCard(seat, kDiamondAce))
            return;
    } else if (ShouldAnnounceSupersau(seat)) {
        SetSupersauSeat(seat);
        if (PlayHeldCard(seat, SuperSowCard()))
            return;
    }
    const int trick = block_.trickNumber;
    if (trick <= 3)
        PlayOpeningPhase(seat);
    else if (trick > EndgameTrick())
        PlayEndPhase(seat);
    else
        PlayMiddlePhase(seat);
    // A phase whose rules all declined leaves the choice to the strategy
    // core's chain, which always finds a legal card.
    if (block_.trickCards[seat] == 0)
        PlayCoreChoice(seat);
}

void DokoStrategy1::StartDeclaredGame(int seat, bool declared, bool withOwnHand) {
    GameWish game{kDiamonds, kNormalGame};
    if (declared && IsSeat(seat)) {
        const GameWish wish = block_.seats[seat].gameWish;
        game = {TrumpSuitOfGame(wish.trumpSuit, wish.kind), wish.kind};
        // The declarer's hand was sorted for its wish; a wish that named
        // another suit than the game is played with is sorted again.
        for (int other = 0; other < kSeatCount; ++other)
            if (other != seat || withOwnHand || wish.trumpSuit != game.trumpSuit)
                EvaluateHandRecord(block_.seats[other], HandCapacity(), game.trumpSuit, game.kind);
        block_.reList[0] = int16_t(seat);
        block_.declarer = seat;
        if ((game.kind & kMarriage) == 0) {
            int kontra = 0;
            for (int other = 0; other < kSeatCount; ++other) {
                SeatRecord& record = block_.seats[other];
                // The soloist alone is Re.
                record.partyFlag2 = uint8_t(other == seat);
                record.party = uint8_t(other == seat);
                if (other != seat)
                    block_.kontraList[kontra++] = int16_t(other);
            }
            block_.reList[1] = kNoSeat;
            if (game.kind & kAceSolo) {
                for (int other = 0; other < kSeatCount; ++other) {
                    HoldingMarkRecord& marks = block_.holdingMarks[other];
                    marks.marks[kTrumpGroup] = 100;
                    marks.voidBits = int16_t(marks.voidBits | (1 << 5));
                }
            }
            if ((game.kind & kRequiredSoloFlag) || SoloistLeads())
                block_.trickLeader = block_.actingSeat = int16_t(seat);
        }
    } else {
        block_.declarer = kNoSeat;
        for (SeatRecord& record : block_.seats)
            EvaluateHandRecord(record, HandCapacity(), game.trumpSuit, game.kind);
    }
    if (!declared || (game.kind & kMarriage) != 0) {
        // Without a soloist the club queens make the Re party.
        for (SeatRecord& record : block_.seats)
            record.party = uint8_t(std::count(std::begin(record.hand), std::end(record.hand),
                                              uint8_t(kClubQueen)) > 0);
    }
    block_.trumpSuit = game.trumpSuit;
    block_.gameKind = game.kind;
    block_.trickNumber = 1;
    for (int other = 0; other < kSeatCount; ++other)
        InitSeatGroupOrder(other);
    // How strong each seat would be as a soloist, tenths of a losing card;
    // the careful styles count a strong hand a little weaker.
    for (int other = 0; other < kSeatCount; ++other) {
        SeatRecord& record = block_.seats[other];
        int strength = int(std::clamp(10.0f * LoserCount(other, false), 0.0f, 32000.0f));
        if (strength < 10 && IsStyleCode(record.styleCode)) {
            const int level = StyleLevel(record.styleCode);
            if (level <= 1)
                --strength;
            else if (level <= 3)
                ++strength;  // level 4 is no style: left as counted
        }
        record.conventions.strength = int16_t(strength);
    }
}

void DokoStrategy1::ListTrickExtras(int winner, int points) {
    if (IsSoloGame() || live_.rules == nullptr)
        return;
    auto add = [this, winner](int code) {
        if (block_.extrasCount < kMaxExtras)
            block_.extras[block_.extrasCount++] = {int16_t(winner), int16_t(code)};
    };
    const int flags = live_.rules->scoresFourCounters;
    const bool plainHearts = std::all_of(std::begin(block_.trickCards), std::end(block_.trickCards),
                                         [this](int16_t card) {
                                             return IsCard(card) && SuitOf(card) == kHearts && !IsTrump(card);
                                         });
    if ((flags & 0x20) && plainHearts)
        add(32);
    if (points >= 40 && (flags & 1))
        add(16);
    if (block_.trickNumber == CardsPerHand()) {
        const int own = block_.trickCards[winner];
        if (own == kClubJack && ScoresClubJackLastTrick())
            add(4);
        if (own == kDiamondAce && ScoresFoxLastTrick() && !SauAnnounced())
            add(2);
    }
}

void DokoStrategy1::MakeSoloOf(int declarer, int trumpSuit, GameKind kind) {
    // Three Kontra places: a declarer that is no seat would fill a fourth.
    if (!IsSeat(declarer))
        return;
    block_.declarer = declarer;
    block_.trumpSuit = trumpSuit;
    block_.gameKind = kind;
    block_.reList[0] = int16_t(declarer);
    block_.reList[1] = kNoSeat;
    int kontra = 0;
    for (int other = 0; other < kSeatCount; ++other) {
        block_.seats[other].party = uint8_t(other == declarer);
        block_.seats[other].partyFlag2 = uint8_t(other == declarer);
        if (other != declarer)
            block_.kontraList[kontra++] = int16_t(other);
    }
}

void DokoStrategy1::SettleMarriage(int winner, bool& changed) {
    const int declarer = block_.declarer;
    if (!IsMarriageUnclarified() || !IsSeat(declarer))
        return;
    if (block_.trickNumber > 3) {
        // Nobody was found: the marriage seat plays alone.
        MakeSoloOf(declarer, block_.trumpSuit, kSuitSolo);
        changed = true;
    } else if (winner != declarer) {
        block_.marriageClarifiedTrick = block_.trickNumber;
        block_.reList[0] = int16_t(declarer);
        block_.reList[1] = int16_t(winner);
        int kontra = 0;
        for (int other = 0; other < kSeatCount; ++other)
            if (other != declarer && other != winner)
                block_.kontraList[kontra++] = int16_t(other);
        block_.kontraList[2] = kNoSeat;
        block_.seats[winner].party = 1;
        block_.seats[winner].partyFlag2 = 1;
        block_.declarer = kNoSeat;
        changed = true;
    }
}

namespace {

// The known places of a party list come first: a place after an unknown
// one is never filled.
bool ListIsPacked(const int16_t* list, int n) {
    for (int i = 1; i < n; ++i)
        if (list[i] != kNoSeat && list[i - 1] == kNoSeat)
            return false;
    return true;
}

int KnownPlaces(const int16_t* list, int n) {
    return int(std::count_if(list, list + n, [](int16_t seat) { return seat != kNoSeat; }));
}

int ClubQueensPlayed(const EngineBlock& b, int seat) {
    int count = 0;
    for (int t = 0; t < std::min<int>(b.trickNumber, kTrickCount); ++t)
        count += b.tricks[t].cards[seat] == kClubQueen;
    return count;
}

bool HadClubQueen(const EngineBlock& b, int seat) {
    const uint8_t* hand = b.seats[seat].hand;
    return ClubQueensPlayed(b, seat) > 0 || std::find(hand, hand + kHandPlaces, uint8_t(kClubQueen)) != hand + kHandPlaces;
}

// The seats dealt a club queen.
int ClubQueenHolders(const EngineBlock& b) {
    int holders = 0;
    for (int seat = 0; seat < kSeatCount; ++seat)
        holders += HadClubQueen(b, seat);
    return holders;
}

// A seat's play has shown its party: an announcement made, or a club queen
// of a Re seat played.
bool PartyIsShown(const EngineBlock& b, int seat) {
    for (int i = 0; i < std::min<int>(b.announcementCount, kMaxAnnouncements); ++i)
        if (b.announcements[i].seat == seat)
            return true;
    return b.seats[seat].party != 0 && ClubQueensPlayed(b, seat) > 0;
}

}  // namespace

bool DokoStrategy1::ListsAreShown() const {
    const EngineBlock& b = block_;
    if (!ListIsPacked(b.reList, 2) || !ListIsPacked(b.kontraList, 3))
        return false;
    const int re = KnownPlaces(b.reList, 2);
    const int kontra = KnownPlaces(b.kontraList, 3);
    if (KindOf(b.gameKind) == kMarriage) {
        // Until its partner is found the marriage seat is the declarer and
        // Re alone; the trick that finds him makes the pair Re and the two
        // others Kontra.
        if (b.marriageClarifiedTrick == 0)
            return IsSeat(b.declarer) && b.reList[0] == b.declarer && b.reList[1] == kNoSeat;
        return b.declarer == kNoSeat && b.marriageClarifiedTrick < b.trickNumber && re == 2 && kontra == 2;
    }
    // A solo is its soloist's game: the declarer, Re alone, against the
    // three others, listed when the game began. No other game has one.
    if (IsSoloGame() != IsSeat(b.declarer))
        return false;
    if (IsSeat(b.declarer))
        return b.reList[0] == b.declarer && b.reList[1] == kNoSeat && kontra == 3;
    // A card exchange names both parties when it is taken up.
    if ((b.gameKind & kCardExchangeFlag) != 0)
        return re == 2 && kontra == 2;
    // Otherwise a seat is listed once its play has shown its party: a club
    // queen played, or an announcement made. Two seats shown of one party
    // list the other two as the other party, but for a seat holding both
    // club queens that said nothing of them: it plays alone, and until its
    // second queen shows that, Kontra seats shown list nobody else.
    const auto shown = [&](int seat) { return PartyIsShown(b, seat); };
    const auto allShown = [&](const int16_t* list, int n) {
        return std::all_of(list, list + n, [&](int16_t seat) { return seat == kNoSeat || shown(seat); });
    };
    if (ClubQueenHolders(b) == 1)
        return re < 2 && allShown(b.reList, 2) && allShown(b.kontraList, 3);
    if (kontra > 2 || (re == 2) != (kontra == 2))
        return false;
    if (re == 2)
        return allShown(b.reList, 2) || allShown(b.kontraList, 2);
    return allShown(b.reList, 2) && allShown(b.kontraList, 3);
}

bool AnnouncementIsLegal(const EngineBlock& b, int index) {
    if (index < 0 || index >= std::min<int>(b.announcementCount, kMaxAnnouncements))
        return false;
    auto partyLevel = [](int level) { return level == 8 ? 0 : level == 9 ? 1 : level; };
    const AnnouncementEntry& entry = b.announcements[index];
    const int level = partyLevel(entry.level);
    if (!IsSeat(entry.seat) || level < 0 || level > 5)
        return false;
    const bool re = b.seats[entry.seat].party != 0;
    if ((level == 1 && !re) || (level == 0 && re))
        return false;
    auto sameParty = [&](int seat) { return IsSeat(seat) && (b.seats[seat].party != 0) == re; };
    int own = -1, other = -1;
    for (int i = 0; i < index; ++i) {
        const int earlier = partyLevel(b.announcements[i].level);
        if (sameParty(b.announcements[i].seat))
            own = std::max(own, earlier);
        else
            other = std::max(other, earlier);
    }
    // Re or Contra first, then each level above what the party said.
    if (level <= 1 ? own != -1 : own == -1 || level <= own)
        return false;
    // Cards held when it was said, on the 12-card scale.
    const int held = 12 - entry.trickNumber + (entry.beforeOwnCard != 0 ? 1 : 0);
    int shift = 1;
    if (b.gameKind & kMarriage) {
        const int clarified = b.marriageClarifiedTrick;
        const bool afterClarifyingTrick = entry.trickNumber == clarified && (entry.timing & ~3) == 32;
        if (clarified == 0 || (entry.trickNumber < clarified) || (entry.trickNumber == clarified && !afterClarifyingTrick))
            return false;
        shift = clarified;
    }
    const int steps = held + shift - 1;
    constexpr int kLastMoment[6] = {11, 11, 10, 9, 8, 7};
    if (steps >= kLastMoment[level])
        return true;
    // A reply: Re or Contra may still answer the other party's announcements.
    constexpr int kReplyUntil[6] = {10, 10, 9, 8, 7, 6};
    return level <= 1 && other != -1 && steps >= kReplyUntil[other];
}

void TakeBackSilentSoloPartner(EngineBlock& b) {
    const auto seat = [](int16_t s) { return s >= 0 && s < kSeatCount; };
    if (b.declarer != kNoSeat || b.gameKind != kNormalGame || ClubQueenHolders(b) != 1 || !seat(b.reList[0]) ||
        !seat(b.reList[1]) || !seat(b.kontraList[0]) || !seat(b.kontraList[1]) || b.kontraList[2] != kNoSeat)
        return;
    const int16_t listed[4] = {b.reList[0], b.reList[1], b.kontraList[0], b.kontraList[1]};
    for (int i = 0; i < 4; ++i)
        if (std::count(listed, listed + 4, listed[i]) != 1)
            return;
    int soloist = 0;
    while (!HadClubQueen(b, soloist))
        ++soloist;
    b.reList[0] = b.reList[1] = kNoSeat;
    if (PartyIsShown(b, soloist))
        b.reList[0] = int16_t(soloist);
    for (int i = 0; i < std::min<int>(b.announcementCount, kMaxAnnouncements); ++i) {
        const int16_t s = b.announcements[i].seat;
        if (seat(s) && s != soloist && s != b.kontraList[0] && s != b.kontraList[1]) {
            b.kontraList[2] = s;
            break;
        }
    }
}

bool DokoStrategy1::PartiesAreSound() const {
    if (!EngineBase::PartiesAreSound() || !ListsAreShown())
        return false;
    // An announcement lists its seat in its party, unless the game names the
    // parties already.
    const auto listed = [this](int seat) {
        return IsSoloGame() || std::find(std::begin(block_.reList), std::end(block_.reList), seat) != std::end(block_.reList) ||
               std::find(std::begin(block_.kontraList), std::end(block_.kontraList), seat) != std::end(block_.kontraList);
    };
    for (int i = 0; i < std::min<int>(block_.announcementCount, kMaxAnnouncements); ++i)
        if (!AnnouncementIsLegal(block_, i) || !listed(block_.announcements[i].seat))
            return false;
    // A soloist (a marriage seat too, until its partner is found) is Re
    // alone; a card exchange and a marriage found make the listed pair Re;
    // otherwise the club queens do, held or played.
    const auto listedRe = [this](int seat) { return block_.reList[0] == seat || block_.reList[1] == seat; };
    for (int seat = 0; seat < kSeatCount; ++seat) {
        bool re;
        if (IsSeat(block_.declarer))
            re = seat == block_.declarer;
        else if ((block_.gameKind & kCardExchangeFlag) != 0 || KindOf(block_.gameKind) == kMarriage)
            re = listedRe(seat);
        else
            re = std::count(std::begin(block_.seats[seat].hand), std::end(block_.seats[seat].hand),
                            uint8_t(kClubQueen)) + ClubQueensPlayedBy(seat) > 0;
        if (block_.seats[seat].party != (re ? 1 : 0))
            return false;
    }
    return true;
}

void DokoStrategy1::CloseTrick(bool& changed) {
    changed = false;
    const int winner = TrickWinner(PreviousSeat(block_.trickLeader));
    if (!IsSeat(winner))
        return;
    ++block_.tricksWon[winner];
    const int points = PointsInTrick(true);
    ListTrickExtras(winner, points);
    block_.cardPoints[winner] = int16_t(block_.cardPoints[winner] + points);
    if (block_.trickNumber >= 1 && block_.trickNumber <= kTrickCount)
        block_.tricks[block_.trickNumber - 1].winner = int16_t(winner);
    block_.trickLeader = block_.actingSeat = int16_t(winner);
    SettleMarriage(winner, changed);
    live_.timing.waiting = 0;
    live_.timing.waitingSecond = 0;
    ++block_.trickNumber;
}
