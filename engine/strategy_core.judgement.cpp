// Trick judgement and card classes: how likely a suit runs, whether the
// party controls the trumps, how strong a card is, and whether a partner who
// plays later can be expected to win the trick.

#include <algorithm>

#include "engine/strategy_core.h"
#include "engine/styles.h"
#include "toolbox/services.h"

namespace {
constexpr int kHeartJack = 12;
constexpr int kSpadeJack = 20;

bool Holds(const SeatRecord& record, int card) {
    return std::find(std::begin(record.hand), std::end(record.hand), uint8_t(card)) != std::end(record.hand);
}
}  // namespace

// Estimates from 0 to 100 how likely the acting seat's run in a group holds. An invalid seat or
// group, or no standing card, gives 0. Standing cards at least equal to the cards still out, say 4
// against 3, give 100. Only between these do the other hands matter.
float StrategyCore::SuitRunChance(int group) const {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting) || group < 0 || group >= kGroupCount)
        return 0.0f;
    const SeatRecord& record = block_.seats[acting];
    const int16_t* words = group == kTrumpGroup ? record.suitSummary : record.suitRecords[group];
    const int standing = (block_.gameKind & kRequiredSoloFlag) ? words[kLeadStanding] : words[kStanding];
    if (standing < 1)
        return 0.0f;
    const int out = CardsOfGroupOutstanding(group);
    if (standing >= out)
        return 100.0f;
    int holders = 0;
    // A low HoldingMark means the seat probably holds the group and a high one that it is probably
    // void, so marks under 35 count as holders. Partners are counted as well as opponents.
    for (int seat = 0; seat < kSeatCount; ++seat)
        if (seat != acting && HoldingMark(seat, group) < 35)
            ++holders;
    switch (holders) {
    case 0: return 100.0f;
    // A single holder may have all the outstanding cards together, so the run counts only if every
    // card held in the group is standing. With 5 held, 4 standing and 5 out the answer is 0.
    case 1: return standing == record.groupCounts[group] ? 100.0f : 0.0f;
    case 2: return SplitProbability2(std::min(out, 24), standing);
    default: return SplitProbability3(std::min(out, 26), standing);
    }
}

// Works from the strongest evidence to the weakest: a party member's announcement, then known
// trump counts, then high estimates, and last the acting hand alone. The first test that succeeds
// settles it.
bool StrategyCore::ExpectTrumpControl() {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting))
        return false;
    int16_t members[3];
    PartyList(SeatIsRe(acting), members);
    const int cardsLeft = CardsLeftInHand();
    for (int16_t member : members) {
        if (!IsSeat(member))
            continue;
        int level, kindCode;
        LastAnnouncement(member, level, kindCode);
        if (kindCode == -1)
            continue;
        // Kind code 10 counts as evidence only while enough cards remain. With 12 cards per hand
        // the limit is (12 + 4) / 3 = 5, so it needs at least 6 cards left. Other announcements
        // count at any time.
        if (kindCode != 10 || cardsLeft > (CardsPerHand() + 4) / 3)
            return true;
    }
    const int own = block_.seats[acting].groupCounts[kTrumpGroup];
    int holders = own > 0 ? 1 : 0;
    for (int seat = 0; seat < PlayerCount(); ++seat)
        if (seat != acting && HoldingMark(seat, kTrumpGroup) < 35)
            ++holders;
    // Besides answering the case where nobody seems to hold trumps, this exit protects the
    // divisions by holders below.
    if (holders == 0)
        return false;
    const int out = CardsOfGroupOutstanding(kTrumpGroup);
    if (ActingStyleAbove5() && out == 0 && own >= 1)
        return true;
    // d is the margin a member needs above the average trump share. With 12 trumps unplayed among
    // 3 holders the share is 4, so 6 known trumps are needed, or 5 when the acting seat's top card
    // wins.
    int d = 2;
    const bool topWins = ActingStyleAbove15() && TopCardOfGroupWins(kTrumpGroup);
    if (topWins) {
        d = 1;
        // One trump against one other is not control without the lead, even when the own trump is
        // the top one.
        if (acting != block_.trickLeader && own == 1 && out == 1)
            return false;
    }
    const int total = out + own;
    for (int16_t member : members)
        if (IsSeat(member) && KnownGroupCount(member, kTrumpGroup) >= total / holders + d)
            return true;
    int high[kSeatCount];
    int sum = 0;
    for (int seat = 0; seat < kSeatCount; ++seat)
        sum += high[seat] = EstimateGroupCountHigh(seat, kTrumpGroup);
    // High estimates can overlap, so they are used only when their sum stays close to the real
    // total: with 10 trumps left it may reach 11 but not 12. Being estimates, they also need the
    // larger margin of 3.
    if (sum < 1.2 * total)
        for (int16_t member : members)
            if (IsSeat(member) && high[member] >= total / holders + 3)
                return true;
    return ActingStyleAbove5() && out == 1 && own >= 2 && (acting == block_.trickLeader || topWins);
}

// Rates a card from 1 to 3, with 3 the strongest, for the kinds listed here and leaves the rest to
// CardClassForKind. That method also has a branch for these same kinds, with a different grading:
// there every jack is class 2, here only two of them are.
int StrategyCore::CardClass(int card) const {
    switch (KindOf(block_.gameKind)) {
    case kNoGameKind: case kNormalGame: case kSuitSolo: case kMarriage: case kSisterGameKind:
        if (SpecialTrumpClass(card))
            return 3;
        // Must come before the queen test, which would otherwise lift the diamond queen to class
        // 3.
        if (card == kDiamondQueen || card == 20 || card == kClubJack)
            return 2;
        if (RankCodeOf(card) == kRankQueen && IsCard(card))
            return 3;
        return 1;
    default: return CardClassForKind(card);
    }
}

bool StrategyCore::SpecialTrumpClass(int card) const {
    if (card == kDiamondAce && SauAnnounced())
        return true;
    // The kNoCard test keeps an empty card from matching when SuperSowCard itself yields no card.
    if (SauAnnounced() && SupersauAnnounced() && card == SuperSowCard() && card != kNoCard)
        return true;
    return card == kHeartTen && HeartTenIsTrump(block_.trumpSuit, block_.gameKind);
}

// Grades a card by the game kind, 3 being the highest class. In most solos the diamond card of the
// leading trump rank drops to 2 while its fellows get 3. Class 0 is for cards without a class,
// unlisted kinds and codes outside the deck in some branches.
int StrategyCore::CardClassForKind(int card) const {
    const int rank = RankCodeOf(card);
    const bool jack = rank == kRankJack, queen = rank == kRankQueen;
    const bool richSide = rank == kRankTen || rank == kRankAce;
    switch (KindOf(block_.gameKind)) {
    case kNoGameKind: case kNormalGame: case kSuitSolo: case kMarriage: case kSisterGameKind:
        if (SpecialTrumpClass(card) || (IsCard(card) && queen))
            return 3;
        return IsCard(card) && jack ? 2 : 1;
    case kPureSuitSolo:
        if (richSide || rank == kRankSeven || rank == kRankEight)
            return 3;
        return rank == kRankQueen || rank == kRankKing ? 2 : 1;
    case kJacksSolo: case kQueensSolo: case kKingsSolo:
        if (!IsCard(card)) {
            SysBeep(1);
            return 0;
        }
        // Here the card code itself gives the class, so the limits depend on the numbering of the
        // deck: 25 and up is 3, 9 to 24 is 2, and 8 or less is 1.
        return card >= 25 ? 3 : card >= 9 ? 2 : 1;
    case kSuitJacksSolo:
        if (jack)
            return card == kDiamondJack ? 2 : 3;
        return richSide ? 2 : 1;
    case kSuitQueensSolo:
        if (queen)
            return card == kDiamondQueen ? 2 : 3;
        return richSide ? 2 : 1;
    case kJacksKingsSolo: case kJacksQueensSolo:
        if (jack)
            return card == kDiamondJack ? 2 : 3;
        return SuitOf(card) == kClubs ? 2 : 1;
    case kQueensJacksSolo:
        if (queen)
            return card == kDiamondQueen ? 2 : 3;
        return SuitOf(card) == kClubs ? 2 : 1;
    case kQueensJacksKingsSolo:
        if (queen)
            return 3;
        if (jack)
            return 2;
        if (rank == kRankKing)
            return 1;
        // A side card of this solo is simply of no class; only a code
        // outside the deck is a programming slip.
        if (!IsCard(card))
            SysBeep(1);
        return 0;
    default: return 0;
    }
}

// Counts the acting seat's trumps less those that can be caught for an extra point. Outside a
// solo, 9 trumps including one trump ace and one club jack give 7 when both extras are scored.
int StrategyCore::CountTrumpsWithoutExtras() const {
    const int acting = block_.actingSeat;
    if (!IsSeat(acting))
        return 0;
    const SeatRecord& record = block_.seats[acting];
    int count = record.groupCounts[kTrumpGroup];
    if (IsSoloGame())
        return count;
    // IsSeat serves as a range check on the trump suit here, so that no mask is built from a
    // missing suit.
    if (ScoresFoxCaught() && IsSeat(block_.trumpSuit))
        count -= CountCommonBits(record.rankMasks[RecordRankIndex(kRankAce)], SuitMaskBits(block_.trumpSuit));
    if (ScoresClubJackCaught())
        count -= CountCommonBits(record.rankMasks[RecordRankIndex(kRankJack)], 0xc0);
    return count;
}

// Returns how many of the seat's trumps the given card does not beat, or -1 for an invalid seat or
// a card that is no trump. It relies on the trumps lying together in the hand, weakest first: if
// the first four of six are beaten, the result is 2.
int StrategyCore::CountTrumpsAbove(int seat, int card) const {
    if (!IsSeat(seat) || CardGroup(card) != kTrumpGroup)
        return -1;
    const SeatRecord& record = block_.seats[seat];
    const int count = record.groupCounts[kTrumpGroup];
    const int first = FirstIndexOfGroup(seat, kTrumpGroup);
    for (int i = 0; i < count && first + i < kHandPlaces; ++i)
        if (!CardBeats(card, record.hand[first + i]))
            return count - i;
    return 0;
}

bool StrategyCore::IsSkatFamilyGame(GameKind family) const {
    return GameFamily() == 0 && (block_.gameKind & 0x407) == family;
}

// Compares the whole game kind, so any additional flag bit makes this false, whereas
// IsSkatFamilyGame looks only at the bits in its mask.
bool StrategyCore::IsPlainSkatSuitGame() const { return GameFamily() == 0 && block_.gameKind == 1; }

// Divides the extra game value by the suit's base value and rounds up. With base 10 a value of 24
// gives (24 + 9) / 10 = 3. The clamp keeps the base within the four suits even when no trump suit
// is set.
int StrategyCore::SkatBidMultiple() const {
    const int base = 9 + std::clamp<int>(block_.trumpSuit, kDiamonds, kClubs);
    return (ExtraGameValue() + base - 1) / base;
}

bool StrategyCore::PartnerBehindMayTrump(int partner) const {
    return KnownGroupCount(partner, kTrumpGroup) > 0 || CardsOfGroupOutstanding(kTrumpGroup) > 2;
}

// Looks for a finished trick that the declarer led and won with the diamond jack while this seat
// gave a card worth at least 10 points. The current trick is left out, since trickNumber counts
// from 1 and includes it.
bool StrategyCore::DeclarerTookTrickWithDiamondJack(int seat) const {
    const int declarer = block_.declarer;
    if (!IsSeat(declarer) || !IsSeat(seat))
        return false;
    const int completed = std::min<int>(block_.trickNumber - 1, kTrickCount);
    for (int t = 0; t < completed; ++t) {
        const TrickRecord& trick = block_.tricks[t];
        if (trick.leader == declarer && trick.winner == declarer && trick.cards[declarer] == kDiamondJack &&
            CardPoints(trick.cards[seat]) >= 10)
            return true;
    }
    return false;
}

// Judges whether a partner still to play will beat the given card. Only a non-declarer who is not
// leading gets past the first test. Second hand is decided here, third hand in
// PartnerWinsThirdHand, which may call back with a trump in place of the side card; that second
// call takes the trump branch and goes no deeper.
bool StrategyCore::PartnerWillWinTrick(int card, bool trumped) {
    const int acting = block_.actingSeat;
    const int declarer = block_.declarer;
    if (!IsSeat(acting) || acting == declarer || acting == block_.trickLeader || !PartnerPlaysLater())
        return false;
    const SeatView& view = live_.view;
    const int p0 = view.partners[0], p1 = view.partners[1];
    const int higher = HigherCardsOut(acting, card);
    if (trumped && IsSeat(p0) && !IsSoloGame() && higher == 0)
        return false;
    const int group = CardGroup(card);
    if (group < 0)
        return false;
    // After the shift below, the middle of three seats is treated as third hand, so the
    // second-hand branch is never used with three players.
    int position = TrickPosition(acting);
    // Of three seats the middle one has its partner behind it, playing last,
    // as the third of four has.
    if (PlayerCount() == 3 && position >= 2)
        ++position;
    const int trumps = kTrumpGroup;
    auto mark = [this](int seat, int g) { return float(HoldingMark(seat, g)); };
    if (position == 2) {
        if (IsSeat(p1) && PreviousSeat(acting) == declarer) {
            // One of three partners against a declarer who led.
            if (higher == 0) {
                const GameKind kind = KindOf(block_.gameKind);
                const bool suitedSolo = kind == kPureSuitSolo || kind == kSuitSolo || kind == kSuitJacksSolo ||
                                        kind == kSuitQueensSolo || kind == kJacksKingsSolo ||
                                        kind == kQueensJacksSolo || kind == kJacksQueensSolo ||
                                        kind == kQueensJacksKingsSolo;
                // With no higher card of the group out, a partner can win only by trumping. That
                // is considered just for a side suit in a suited solo, with at most one card of it
                // outstanding and a seat style above 15.
                if (group == trumps || SeatStyle(acting) <= 15 || !suitedSolo || CardsOfGroupOutstanding(group) >= 2)
                    return false;
                const int next = NextSeat(acting);
                return SeatMayHoldGroup(next, trumps) || SeatMayHoldGroup(NextSeat(next), trumps);
            }
            if (block_.trickNumber == 2 && block_.tricks[0].leader == declarer && block_.tricks[0].winner == declarer &&
                IsTrump(block_.tricks[0].cards[declarer]) && group == trumps)
                return false;
            const bool partnerHigher = (IsSeat(p0) && HighestPossibleCard(p0, group) > card) ||
                                       HighestPossibleCard(p1, group) > card;
            if (higher >= 2 || partnerHigher) {
                const int out = CardsOfGroupOutstanding(group);
                // The declarer led a card worth 10 or more and a single higher card is out among
                // three or more: up to the endgame trick the partners are not counted on to have
                // it.
                if (block_.trickCards[declarer] == card && block_.trickLeader == declarer &&
                    block_.trickNumber <= EndgameTrick() && higher == 1 && out >= 3 && CardPoints(card) >= 10)
                    return false;
                // Multiplying the marks lets one likely holder be enough: 10 and 90 give 9, while
                // 50 and 60 give 30.
                return Below(mark(p0, group) * mark(p1, group) / 100.0f, 25, 20, 20, 15);
            }
            // Neither partner can go higher in the group, so one of them must be probably void in
            // it and probably hold a trump.
            if (Above(mark(p0, group), 65, 75, 75, 80) && Below(mark(p0, trumps), 25, 20, 20, 15))
                return true;
            return Above(mark(p1, group), 65, 75, 75, 80) && Below(mark(p1, trumps), 25, 20, 20, 15);
        }
        if (NextSeat(acting) == p0) {
            const int other = NextSeat(p0);
            // The partner plays third with an opponent behind it. It has to trump, and that
            // opponent must probably follow the group, or it could overtrump.
            return Below(mark(other, group), 25, 20, 20, 15) && Above(mark(p0, group), 65, 75, 75, 80) &&
                   Below(mark(p0, trumps), 25, 20, 20, 15);
        }
        // From here on the partner plays last and this opponent sits in between, so the partner
        // has to beat whatever that seat may add.
        const int other = NextSeat(acting);
        if (!IsSeat(p0))
            return false;
        if (group == trumps) {
            if (higher == 0 || !Below(mark(p0, trumps), 20, 20, 15, 15))
                return false;
            return Beats(HighestPossibleCard(p0, trumps), HighestPossibleCard(other, trumps));
        }
        if (!Above(mark(p0, group), 65, 75, 75, 80) || !Below(mark(p0, trumps), 20, 15, 15, 10))
            return false;
        // If the opponent probably follows the suit and probably has no trump, the partner's trump
        // will not be challenged. Otherwise the highest trumps each could hold are compared.
        if (Below(mark(other, group), 25, 20, 20, 15) && Above(mark(other, trumps), 35, 40, 40, 45))
            return true;
        if (Beats(HighestPossibleCard(p0, trumps), HighestPossibleCard(other, trumps)))
            return true;
        int level, kindCode;
        LastAnnouncement(p0, level, kindCode);
        if (kindCode != -1)
            return true;
        const int styleLevel = StyleLevel(SeatStyle(acting));
        if (styleLevel == 3 || styleLevel == 4 || (block_.gameKind & kMarriage) == 0)
            return false;
        return SeatIsRe(acting);
    }
    if (position != 3)
        return false;
    return PartnerWinsThirdHand(card, group, higher);
}

// The partner is the next seat and plays last. Early exits handle cards that nothing higher can
// beat; then the method decides whether the partner must follow the group, and the switch weighs
// each outcome. Marks read as elsewhere: low for probably holding, high for probably void.
bool StrategyCore::PartnerWinsThirdHand(int card, int group, int higher) {
    const int acting = block_.actingSeat;
    const int partner = NextSeat(acting);
    const int trumps = kTrumpGroup;
    const int out = CardsOfGroupOutstanding(group);
    auto mark = [this](int seat, int g) { return float(HoldingMark(seat, g)); };
    enum Step { kTrumpsFollowed, kFewPoints, kSideFollowed, kNoFollow };
    const bool skat = GameFamily() == 0;
    const bool grand = IsSkatFamilyGame(2);
    if (group == trumps) {
        const int16_t queens = block_.seats[partner].rankMasks[RecordRankIndex(kRankQueen)];
        // With doubled cards, a Re partner recorded with a club queen is expected to win once the
        // marriage is clarified or an announcement was made. The heart ten is excepted as the card
        // to beat.
        if (CardsAreDoubled() && ActingStyleAbove15() && SeatIsRe(acting) && CopiesInMask(queens, kClubs) > 0 &&
            (block_.marriageClarifiedTrick != 0 || PartnerAnnouncementLevel(acting) >= 1) && card != kHeartTen)
            return true;
        // A trump can be beaten only by a higher trump, so the trump steps further down may assume
        // that at least one is out.
        if (higher == 0)
            return false;
    } else if (higher == 0) {
        // No card of the suit is outstanding, so the partner cannot follow and is free to trump if
        // its mark allows for one.
        if (out == 0 && !Above(mark(partner, trumps), 50, 55, 60, 65)) {
            if (!ActingStyleAbove5())
                return true;
            // A grand has only the four jacks to trump with.
            if (MayStillTrump(partner))
                return !grand || PartnerBehindMayTrump(partner);
        }
        // In the last three cards a weaker sign of a void is accepted: the lower limits start at
        // 47 instead of 65.
        if (ActingStyleAbove5() && CardsLeftInHand() <= 3) {
            if (Below(mark(partner, group), 47, 50, 50, 57))
                return false;
        } else if (Below(mark(partner, group), 65, 75, 75, 80)) {
            return false;
        }
        if (Above(mark(partner, trumps), 25, 30, 30, 35))
            return false;
    }
    // Does the partner follow the group? Of the few Skat trumps it holds one
    // too while hardly fewer are out than each hand has cards left.
    const int left = CardsLeftInHand();
    // With 5 cards left in a Skat game, 4 or more trumps out mean the partner is taken to follow;
    // with 3 out, its trump mark must also be under 43.
    const bool follows =
        HoldingMark(partner, group) < 20 ||
        (skat && group == trumps &&
         (out >= left || out == left - 1 || (out == left - 2 && HoldingMark(partner, trumps) < 43)));
    Step step = !follows ? kNoFollow : group == trumps ? kTrumpsFollowed : kSideFollowed;
    if (step == kTrumpsFollowed) {
        // A mark of 100 rules the partner out as a trump holder, whatever the count of trumps out
        // suggested.
        if (HoldingMark(partner, trumps) == 100)
            return false;
        if (PointsInTrick(true) < ScaleThreshold(14) && !HoldsTrumpSuitAceOrTen() && !ExtraPointCardInDanger())
            step = kFewPoints;
    }
    int level, kindCode;
    LastAnnouncement(partner, level, kindCode);
    const int e = kindCode == -1 || kindCode == 10 ? 0 : -1;
    switch (step) {
    case kTrumpsFollowed: {
        if (ActingStyleAbove5() && KnownGroupCount(partner, trumps) != -1 &&
            Beats(card, HighestPossibleCard(partner, trumps)))
            return false;
        // A mark of 0 is the strongest sign that the partner has a trump. Outside Skat, one higher
        // trump is then enough against a declarer's lead; in Skat the own trumps and the bid are
        // weighed first.
        if (IsSoloGame() && block_.trickLeader == block_.declarer && HoldingMark(partner, trumps) == 0) {
            if (!skat)
                return higher > 0;
            const SeatRecord& own = block_.seats[acting];
            if (higher == 1 && own.groupCounts[trumps] >= 3 && CountGroupPlayed(trumps) <= 3)
                return false;
            if (IsPlainSkatSuitGame() && acting != block_.declarer && SkatBidMultiple() >= 3) {
                // One top jack in hand, the other still unseen: the declarer
                // bid as if it held that one.
                const bool club = Holds(own, kClubJack), spade = Holds(own, kSpadeJack);
                const int lead = LeaderCard();
                if (spade && !club && !IsCardSeen(kClubJack, false) && lead != kClubJack)
                    return higher > 0;
                if (club && !spade && !IsCardSeen(kSpadeJack, false) && lead != kSpadeJack)
                    return higher > 0;
            }
            if (TrumpsHeldAndPlayed(acting) >= 5)
                return false;
            return higher > 0;
        }
        return SeatIsRe(acting) ? higher > 2 - e : higher > 3 - e;
    }
    case kFewPoints:
        if (ActingStyleAbove5() && !IsSoloGame()) {
            if (KnownGroupCount(partner, trumps) != -1 && Beats(card, HighestPossibleCard(partner, trumps)))
                return false;
            return SeatIsRe(acting) ? higher > 3 + e : higher > 4 + e;
        }
        // The declarer already won with the diamond jack while this seat gave a high card, and the
        // partner did not stop it. With three or more trumps still out, it is not expected to do
        // better now.
        if (IsPlainSkatSuitGame() && out >= 3 && acting != block_.declarer &&
            HigherCardsOut(acting, kDiamondJack) > 0 && DeclarerTookTrickWithDiamondJack(acting))
            return false;
        if (ActingStyleAbove15()) {
            if (higher >= 3 && out >= 3)
                return true;
            // The acting seat has no trump, and at least as many higher trumps are out as each
            // hand has cards left.
            if (higher >= left && block_.seats[acting].groupCounts[trumps] == 0)
                return true;
            if (left == 3 && skat && higher == 1 && out == 2)
                return true;
        }
        if (!IsPlainSkatSuitGame() || out > 5 || acting == block_.declarer)
            return false;
        {
            // What the partner showed of its jacks.
            const int p0 = live_.view.partners[0];
            const int multiple = SkatBidMultiple();
            // A club or spade jack already shown by the partner needs a bid multiple of at least
            // 3; a heart jack alone needs at least 4.
            if (WasPlayedInTrick(p0, kClubJack, false) || WasPlayedInTrick(p0, kSpadeJack, false))
                return multiple >= 3 && higher > 0;
            if (!WasPlayedInTrick(p0, kHeartJack, false))
                return false;
            return multiple >= 4 && higher > 0;
        }
    case kSideFollowed: {
        int trumpInTrick = kNoCard;
        if (HighestTrumpInTrick(trumpInTrick)) {
            // A trump already lies in the trick, so beating the side card is no longer enough. The
            // question is put again for that trump, and the partner must also be free of the suit
            // to play one.
            if (!PartnerWillWinTrick(trumpInTrick, true))
                return false;
            return out == 0 || !Below(mark(partner, group), 30, 25, 25, 20);
        }
        if (out == 0) {
            // The partner cannot follow a suit with nothing outstanding, so the lowest trump
            // stands in as the card to beat.
            const int lowest = LowestTrump(block_.trumpSuit, block_.gameKind);
            return IsCard(lowest) && PartnerWillWinTrick(lowest, false);
        }
        // Only the declarer's own card is weighed; a game of nobody (Ramsch,
        // Leaster) counts as a solo but has none.
        if (!IsSoloGame() || !IsSeat(block_.declarer) || block_.trickCards[block_.declarer] != card)
            return true;
        if (higher == 1 && block_.trickNumber <= EndgameTrick() && out >= 3 && CardPoints(card) >= 10)
            return false;
        if (!ActingStyleAbove5() || acting == block_.declarer)
            return true;
        if (CardsOfGroupOutstanding(trumps) > 0 &&
            (SeatMayHoldGroup(block_.declarer, trumps) || !SeatMayHoldGroup(live_.view.partners[0], trumps)))
            return true;
        // The answer turns to true only near the end: with 10 cards per hand from trick 8 on, as
        // 10 - 8 = 2 is below 3. In family 1 the limit is 4, so with 12 cards it starts at trick
        // 9.
        return CardsPerHand() - block_.trickNumber < (GameFamily() == 1 ? 4 : 3);
    }
    case kNoFollow:
        // A partner not expected to follow trumps cannot beat one. Against a side card it can
        // still win by trumping, and in a grand PartnerBehindMayTrump must agree as well because
        // trumps are so few.
        if (IsTrump(card))
            return false;
        if (grand)
            return MayStillTrump(partner) && PartnerBehindMayTrump(partner);
        return MayStillTrump(partner);
    default: return false;
    }
}
