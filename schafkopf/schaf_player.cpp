// The Schafkopf card model, the rules of play with the called ace, the trick
// end and the result of a finished game.

#include "schafkopf/schaf_player.h"

#include <algorithm>
#include <cstring>

#include "toolbox/services.h"

// Holds the Schafkopf side of the engine: which cards are trumps, which plays are legal, who sits
// with whom and what a finished deal is worth. A deal starts with ResetForDeal, the called ace
// comes from ChooseCalledAce, and StartCalledGame fixes trump, parties and leader. PlayCode then
// judges each card, UpdatePartyKnowledge and CloseTrick reveal partners and book points, and
// ComputeGameResult turns the totals into result lines. These steps share block_ and fields, above
// all the seats' party flags, reList and kontraList. The pot result travels in spare bytes of the
// outcome, which ReadPot unpacks and WritePot fills.
SchafPot ReadPot(const GameOutcome& outcome) {
    SchafPot pot;
    std::memcpy(&pot.flag, outcome.unused14 + 0, 2);
    std::memcpy(&pot.seat, outcome.unused14 + 2, 2);
    std::memcpy(&pot.amount, outcome.unused14 + 4, 2);
    return pot;
}

// Mirror of ReadPot: flag, seat and amount take two bytes each at offsets 0, 2 and 4. Both
// functions must change together, or a stored pot reads back scrambled.
void WritePot(GameOutcome& outcome, const SchafPot& pot) {
    std::memcpy(outcome.unused14 + 0, &pot.flag, 2);
    std::memcpy(outcome.unused14 + 2, &pot.seat, 2);
    std::memcpy(outcome.unused14 + 4, &pot.amount, 2);
}

SchafPlayer::SchafPlayer() {
    for (SchafCallRecord& call : fields.calls) {
        // A suit of -1 means nothing is called. Rank 8 is a second way to say ace: HoldsCalledAce,
        // CountLaufende and DetectCalledAceHolder translate it before they build a card.
        call.suit = -1;
        call.rank = kRankAce == 0 ? 8 : kRankAce;
    }
    fields.calledSuit = -1;
    fields.calledRank = 8;
    fields.positionCount = 4;
}

// The settings are kept as a plain pointer and read afresh at each query, so a changed setting
// takes effect at once and the object has to outlive its use here. Null is allowed: the accessors
// below then fall back to fixed defaults.
void SchafPlayer::AttachSchafRules(SchafSettings* rules) {
    schafRules_ = rules;
    // The pointer is set before this call so that a rule queried during the engine's setup already
    // comes from the new settings.
    InitEngine();
    fields.reserved0 = 0;
    fields.positionCount = 4;
    // The pot is emptied here and not in ResetForDeal, because it has to carry over from one deal
    // to the next.
    fields.potCounter = 0;
    for (SchafCallRecord& call : fields.calls)
        std::fill(std::begin(call.reserved), std::end(call.reserved), int16_t(0));
    std::fill(std::begin(fields.reserved), std::end(fields.reserved), int16_t(0));
}

// ---- Rules ----

int SchafPlayer::Variant() const { return schafRules_ != nullptr ? schafRules_->ruleVariant : kSchafCalledAce; }
// Clamped because callers use the result as a suit index and to build cards; a setting outside
// diamonds to clubs is pulled to the nearer end.
int SchafPlayer::NormalTrumpSuit() const {
    return schafRules_ != nullptr ? std::clamp<int>(schafRules_->normalTrumpSuit, kDiamonds, kClubs) : kHearts;
}
int SchafPlayer::AllPassRule() const { return schafRules_ != nullptr ? schafRules_->allPassRule : kAllPassNewDeal; }
// Any number other than 1 asks for the second card. Without settings the pair is the queen of
// clubs and the queen of spades.
int SchafPlayer::PartnerCard(int which) const {
    if (schafRules_ == nullptr)
        return which == 1 ? kClubQueen : kSpadeQueen;
    return schafRules_->options692[which == 1 ? kSchafPartnerCard1 : kSchafPartnerCard2];
}
// Indices 0 to 10 read the tariff table and anything from 11 up reads the separate shot-the-moon
// tariff, which is why the result code asks for Tariff(11). Without settings every tariff is 0, so
// such a game scores nothing.
int SchafPlayer::Tariff(int index) const {
    if (schafRules_ == nullptr)
        return 0;
    return index < 11 ? schafRules_->tariffs[index] : int(schafRules_->shotTheMoonTariff);
}
// Takes a pointer to a settings field so that one function covers the null check for all on/off
// rules. A true result therefore also proves that schafRules_ is not null, which ComputeGameResult
// relies on.
bool SchafPlayer::RuleOn(int16_t SchafSettings::*field) const {
    return schafRules_ != nullptr && (schafRules_->*field) != 0;
}
bool SchafPlayer::WithRequiredSolo() const { return RuleOn(&SchafSettings::requiredSolo); }
bool SchafPlayer::ScoresFoxCaught() const { return RuleOn(&SchafSettings::foxCaughtRule); }
bool SchafPlayer::SoloistLeads() const { return RuleOn(&SchafSettings::dealerStays); }

void SchafPlayer::ResetForDeal(bool keep) {
    // The base reset runs first, so the Schafkopf values written below are the ones that remain.
    DokoStrategy1::ResetForDeal(keep);
    fields.reserved0 = 0;
    fields.allPassWord = int16_t(AllPassRule());
    block_.trumpSuit = NormalTrumpSuit();
    block_.gameKind = kNoGameKind;
    fields.laufende = 0;
    block_.declarer = kNoSeat;
    for (int seat = 0; seat < 4; ++seat) {
        // Both suit and rank become -1 here, unlike in the constructor. CountLaufende accepts a
        // negative rank as the ace for this reason.
        fields.calls[seat].suit = -1;
        fields.calls[seat].rank = -1;
        fields.calls[seat].reserved[0] = 0;
        block_.seats[seat].evaluationWord = 0;
    }
}

// ---- The card model ----

int SchafPlayer::HigherCard(int a, int b) const {
    // Only a real beg has its own card order. If the nobody-plays flag is set, the kind bits are
    // ignored and the base rules decide.
    if (KindOf(block_.gameKind) != kBeg || (block_.gameKind & kNobodyPlaysFlag))
        return DokoStrategy1::HigherCard(a, b);
    // The first card is the one to beat: b wins only with the same suit and a higher beg rank. An
    // off-suit card therefore loses however high it is, so the arguments must not be swapped.
    return IsCard(a) && IsCard(b) && SuitOf(a) == SuitOf(b) && BegRank(b) > BegRank(a) ? b : a;
}

// Walks from the leader to lastSeat, so it also answers for a trick still in progress. With
// lastSeat equal to the leader the loop does not run and the leader is returned; an invalid seat
// gives the same answer.
int SchafPlayer::TrickWinner(int lastSeat) const {
    if (KindOf(block_.gameKind) != kBeg || (block_.gameKind & kNobodyPlaysFlag))
        return DokoStrategy1::TrickWinner(lastSeat);
    const int leader = block_.trickLeader;
    if (!IsSeat(leader) || !IsSeat(lastSeat))
        return leader;
    int winner = leader;
    int seat = leader;
    for (int k = 1; k < 4 && seat != lastSeat; ++k) {
        seat = NextSeat(seat);
        const int card = block_.trickCards[seat];
        if (card != kNoCard && HigherCard(block_.trickCards[winner], card) == card)
            winner = seat;
    }
    return winner;
}

// Returns 0 where there is no lowest trump: a kind without trumps, or a suit game whose trump suit
// is not set. In the rank solos diamonds is the lowest suit, hence the diamond jack, queen or
// king.
int SchafPlayer::LowestTrump(int trumpSuit, GameKind kind) const {
    const bool suited = trumpSuit >= kDiamonds && trumpSuit <= kClubs;
    switch (KindOf(kind)) {
    case kNoGameKind: case kCalledGame: case kPureSuitSolo: case kSuitSolo: case kSuitJacksSolo:
    case kSuitQueensSolo: case kPartnerCardsAlone: case kSie:
        return suited ? CardOfRank(trumpSuit, kRankSeven) : 0;
    case kJacksSolo: case kQueensJacksSolo: return kDiamondJack;
    case kQueensSolo: case kJacksQueensSolo: return kDiamondQueen;
    case kKingsSolo: case kJacksKingsSolo: case kQueensJacksKingsSolo: return kDiamondKing;
    default: return 0;
    }
}

// The trump suit's own number is treated as a request for trumps, so both ways of naming the group
// agree. An unknown group gives -1, which differs from the 0 that LowestTrump uses for no trumps.
int SchafPlayer::LowestCardOfGroup(int trumpSuit, GameKind kind, int group) const {
    if (group == kTrumpGroup || group == trumpSuit)
        return LowestTrump(trumpSuit, kind);
    if (group < 0 || group > 3)
        return -1;
    return CardOfRank(group, kRankSeven);
}

int SchafPlayer::CardsOfGroupInDeck(int group, int trumpSuit, GameKind kind) const {
    // A suit number counts as trumps only in kinds that have a trump suit; in a jacks solo, for
    // instance, a leftover trumpSuit must not turn a plain suit into trumps.
    const bool trumps = group == kTrumpGroup || (group == trumpSuit && KindHasTrumpSuit(kind));
    if (!trumps && (group < 0 || group > 3))
        return 0;
    // Each row has to add up to the 32 cards of the deck. A called game has 14 trumps and three
    // suits of 6, a jacks solo 4 and four suits of 7, a suit-and-jacks solo 11 and three suits of
    // 7, and the three-rank solo 12 and four suits of 5.
    switch (KindOf(kind)) {
    case kNoGameKind: case kCalledGame: case kSuitSolo: case kPartnerCardsAlone: case kSie:
        return trumps ? 14 : 6;
    case kPureSuitSolo: return 8;
    case kJacksSolo: case kQueensSolo: case kKingsSolo: return trumps ? 4 : 7;
    case kSuitJacksSolo: case kSuitQueensSolo: return trumps ? 11 : 7;
    case kJacksKingsSolo: case kQueensJacksSolo: case kJacksQueensSolo: return trumps ? 8 : 6;
    case kQueensJacksKingsSolo: return trumps ? 12 : 5;
    default: return trumps ? 0 : 8;
    }
}

void SchafPlayer::SortHand(uint8_t* cards, int capacity, int trumpSuit, GameKind kind, bool standardSuitOrder,
                           bool trumpSuitWithTrumps) const {
    if (KindOf(kind) != kBeg || (kind & kNobodyPlaysFlag))
        DokoStrategy1::SortHand(cards, capacity, trumpSuit, kind, standardSuitOrder, trumpSuitWithTrumps);
    else
        SortBegHand(cards, capacity, standardSuitOrder);
    // The sorts fill a row from its last place; a Schafkopf hand of eight
    // keeps the first eight places of its twelve and leaves the last four empty.
    if (capacity > kSchafHand)
        std::stable_partition(cards, cards + std::min(capacity, kHandPlaces), [](uint8_t card) { return card != 0; });
}

void SchafPlayer::SortBegHand(uint8_t* cards, int capacity, bool standardSuitOrder) {
    // The beg has no trumps: by suit, each from the seven up to the ace, filling from the top.
    const int suitOrder[4] = {kDiamonds, standardSuitOrder ? kHearts : kSpades,
                              standardSuitOrder ? kSpades : kHearts, kClubs};
    // The local row has kHandPlaces entries, so the capacity is capped before it is used as a loop
    // bound.
    capacity = std::clamp(capacity, 0, kHandPlaces);
    uint8_t sorted[kHandPlaces] = {};
    int n = 0;
    for (int suit : suitOrder)
        for (int rank = 0; rank < 8; ++rank)
            for (int i = 0; i < capacity; ++i)
                if (IsCard(cards[i]) && SuitOf(cards[i]) == suit && BegRank(cards[i]) == rank)
                    sorted[n++] = cards[i];
    // The old row is cleared after the cards were copied out, then the sorted cards go to its end.
    // With a capacity of 8 and five cards, places 0 to 2 stay empty and 3 to 7 are filled;
    // SortHand moves cards forward only for longer rows.
    std::fill(cards, cards + capacity, uint8_t(0));
    std::copy(sorted, sorted + n, cards + (capacity - n));
}

// The range test depends on the order of the kind constants: a new solo kind has to lie between
// kPureSuitSolo and kPartnerCardsAlone to be recognized. The partner-cards game is left out
// because its holder may still find a partner. A deal nobody plays counts as solo, since there are
// no parties in it.
bool SchafPlayer::IsSoloKind(int, GameKind kind) const {
    const int k = KindOf(kind);
    return (kind & kNobodyPlaysFlag) != 0 || k == kSie || (k >= kPureSuitSolo && k < kPartnerCardsAlone);
}

// ---- Legality ----

bool SchafPlayer::SeatHoldsCard(int seat, int card) const {
    if (!IsSeat(seat))
        return false;
    // Only the first kSchafHand places are searched, which works because SortHand packs the cards
    // of a longer row to the front.
    const uint8_t* hand = block_.seats[seat].hand;
    return std::find(hand, hand + kSchafHand, uint8_t(card)) != hand + kSchafHand;
}

// Works on a given record instead of a seat at the table. The IsCard test comes first so that the
// code of an empty place is not reported as a held card.
bool SchafPlayer::SeatHoldsCardOf(const SeatRecord& record, int card) {
    return IsCard(card) && std::find(record.hand, record.hand + kSchafHand, uint8_t(card)) != record.hand + kSchafHand;
}

// Looks into the real hands of all four seats, so the answer is the truth of the deal and not what
// a player could know at the table.
int SchafPlayer::HolderOf(int card) const {
    for (int seat = 0; seat < 4; ++seat)
        if (SeatHoldsCard(seat, card))
            return seat;
    return kNoSeat;
}

// Asks whether the group was led in an earlier trick; the current one is left out. In trick 3 the
// loop reads entries 0 and 1, the two closed tricks. In the last trick it answers true at once,
// which lifts the called-suit limits when a single card is left to play.
bool SchafPlayer::WasClassLedBefore(int group) const {
    if (block_.trickNumber >= kSchafTricks)
        return true;
    for (int t = 0; t + 1 < std::min<int>(block_.trickNumber, kTrickCount); ++t) {
        const TrickRecord& trick = block_.tricks[t];
        if (IsSeat(trick.leader) && CardGroup(trick.cards[trick.leader]) == group)
            return true;
    }
    return false;
}

// CardOfRank needs a real suit and rank, so an uncalled game is turned away first and rank 8 is
// translated to the ace.
bool SchafPlayer::HoldsCalledAce(int seat) const {
    if (!IsCalledGame() || !IsSeat(seat) || fields.calledSuit < 0 || fields.calledSuit > 3)
        return false;
    const int rank = fields.calledRank == 8 ? int(kRankAce) : int(fields.calledRank);
    return SeatHoldsCard(seat, CardOfRank(fields.calledSuit, rank));
}

// Adds the called-suit rules to the base check, and the result code tells which rule refused the
// card. The base check comes first, so the later tests can assume that suit was followed where
// required. Without a called suit nothing more applies.
int SchafPlayer::PlayCode(int seat, int card) const {
    if (!StrategyCore::CanPlayCard(seat, card))
        return kPlayRefused;
    if (!IsCalledGame() || fields.calledSuit < 0 || fields.calledSuit > 3)
        return kPlayAllowed;
    const int called = fields.calledSuit;
    const int group = CardGroup(card);
    const bool leads = seat == block_.trickLeader;
    const bool ledBefore = WasClassLedBefore(called);
    // The caller may not open the called suit, unless his hand holds nothing else.
    if (RuleOn(&SchafSettings::noLeadOfCalledSuit) && IsDeclarerSeat(seat) && leads && group == called && !ledBefore &&
        block_.seats[seat].groupCounts[called] < CountHandCards(seat, kSchafHand))
        return kPlayNoCalledLead;
    if (RuleOn(&SchafSettings::freeCalledSuit) || group != called)
        return kPlayAllowed;
    // The group count leaves out queens and jacks of the called suit, since CardGroup files those
    // under trumps in a called game.
    const int calledCount = block_.seats[seat].groupCounts[called];
    const int calledCard = CardOfRank(called, kRankAce);
    // This branch takes everything except a discard of the called ace by a seat that cannot
    // follow. That one case falls through to the last line, where the ace may go only if its suit
    // was led in an earlier trick.
    if (leads || card != calledCard || HoldsLedGroup(seat)) {
        // The leader has no led group to compare with yet, so -1 stands in for it.
        const int ledGroup = leads ? -1 : CardGroup(LeaderCard());
        // The caller's only card of the called suit stays until the suit is led.
        if (!leads && Variant() != kSchafCalledAce && IsDeclarerSeat(seat) && ledGroup != called && !ledBefore &&
            calledCount == 1)
            return kPlayKeepCalledCard;
        // From here on the called suit is either led by this seat or was led by another. The
        // holder of the ace with two or three cards of the suit must then play the ace. With four
        // or more, in the kSchafCalledAce variant, a lower card is allowed; with one card there is
        // nothing to choose.
        if (!leads && ledGroup != called)
            return kPlayAllowed;
        // The called ace goes on the first round of its suit, unless the suit
        // is long enough to run away with.
        if (HoldsCalledAce(seat) && calledCount != 1 && (calledCount < 4 || Variant() != kSchafCalledAce) &&
            card != calledCard)
            return kPlayMustCallAce;
        return kPlayAllowed;
    }
    return CardFreeToGive(seat, card) ? kPlayAllowed : kPlayAceOnlyLast;
}

// True means the card is under no restraint. Queens and jacks of the called suit pass, because
// their group is trumps and not the suit printed on them.
bool SchafPlayer::CardFreeToGive(int seat, int card) const {
    if (!IsCalledGame() || fields.calledSuit < 0 || !IsSeat(seat) || SuitOf(card) != fields.calledSuit ||
        CardGroup(card) != fields.calledSuit)
        return true;
    return WasClassLedBefore(fields.calledSuit);
}

// The seat has no influence: the called ace is held back for everybody until its suit was led in
// an earlier trick, and other cards may go.
bool SchafPlayer::MayThrowOff(int seat, int card) {
    if (IsCalledGame() && fields.calledSuit >= 0 && card == AceOf(fields.calledSuit))
        return WasClassLedBefore(fields.calledSuit);
    (void)seat;
    return true;
}

// ---- The calling round and the start ----

bool SchafPlayer::ListCallableSuits(const SeatRecord& record, int suits[4], bool& blank) const {
    const int trump = NormalTrumpSuit();
    // With this rule each suit but trumps may be called, even one whose ace is in the caller's own
    // hand. The function returns without touching blank, so the caller has to initialize it.
    if (RuleOn(&SchafSettings::anySuitRule)) {
        for (int suit = 0; suit < 4; ++suit)
            suits[suit] = suit == trump ? -1 : suit;
        return true;
    }
    // What the hand holds of each suit, counted for the called game.
    int counts[4] = {};
    bool ace[4] = {};
    for (int i = 0; i < kSchafHand; ++i) {
        const int card = record.hand[i];
        if (!IsCard(card))
            continue;
        const int rank = RankCodeOf(card);
        // Queens, jacks and the trump suit are trumps in the called game, so they do not help to
        // make a suit callable. A hand with only the spade queen in spades is blank there.
        if (rank == kRankQueen || rank == kRankJack || SuitOf(card) == trump)
            continue;
        ++counts[SuitOf(card)];
        ace[SuitOf(card)] |= rank == kRankAce;
    }
    bool any = false;
    blank = false;
    for (int suit = 0; suit < 4; ++suit) {
        // A suit is callable if the hand has a card of it but not its ace. Suits that fail are
        // marked -1 at their own index, so readers must skip negative entries.
        suits[suit] = suit != trump && counts[suit] > 0 && !ace[suit] ? suit : -1;
        any |= suits[suit] >= 0;
    }
    // The blank rule is a last resort, tried only if no ordinary suit was found. Suits whose ace
    // the hand holds stay excluded.
    if (!any && RuleOn(&SchafSettings::blankCallRule)) {
        for (int suit = 0; suit < 4; ++suit) {
            if (suit != trump && !ace[suit]) {
                suits[suit] = suit;
                any = blank = true;
            }
        }
    }
    return any;
}

// Picks the callable suit with the fewest cards. With counts of 3 in diamonds, 1 in spades and 1
// in clubs the strict comparison keeps whichever of the last two has the lower suit number. If
// nothing can be called the result is false and called is left as it was.
bool SchafPlayer::ChooseCalledAce(const SeatRecord& record, SchafCallRecord& called) const {
    int suits[4];
    bool blank = false;
    if (!ListCallableSuits(record, suits, blank))
        return false;
    int best = -1, fewest = 100;
    for (int suit = 0; suit < 4; ++suit) {
        if (suits[suit] < 0)
            continue;
        int n = 0;
        for (int i = 0; i < kSchafHand; ++i)
            n += IsCard(record.hand[i]) && SuitOf(record.hand[i]) == suit && RankCodeOf(record.hand[i]) != kRankQueen &&
                 RankCodeOf(record.hand[i]) != kRankJack;
        if (n < fewest) {
            fewest = n;
            best = suit;
        }
    }
    // The list returned true, so best is a real suit here. The ace can be in the own hand only
    // under the any-suit rule; aceNotHeld records which case it is.
    const bool held = std::find(record.hand, record.hand + kSchafHand, uint8_t(AceOf(best))) != record.hand + kSchafHand;
    called = SchafCallRecord{};
    called.suit = int16_t(best);
    called.aceNotHeld = int16_t(held ? 0 : 1);
    called.rank = 8;
    return true;
}

// Counts the unbroken run of top trumps that the seat and its partner hold together, or miss
// together. Held runs come back positive, missing ones negative. The hands must still be complete,
// because the partner is found by looking for the called card in them.
int SchafPlayer::CountLaufende(int seat, int calledSuit, int calledRank) const {
    if (!IsSeat(seat))
        return 0;
    int partner = kNoSeat;
    if (calledSuit >= 0 && calledSuit <= 3)
        partner = HolderOf(CardOfRank(calledSuit, calledRank == 8 || calledRank < 0 ? kRankAce : calledRank));
    auto held = [&](int card) { return SeatHoldsCard(seat, card) || (partner != kNoSeat && SeatHoldsCard(partner, card)); };
    // The trumps of the game from the highest down.
    int order[14];
    int n = 0;
    const TrumpRanks ranks = TrumpRanksOfKind(block_.gameKind);
    // Ranks that are trumps in every suit come first, each from clubs down to diamonds; the rest
    // of the trump suit follows below. Two such ranks with a trump suit give 2 x 4 + 6 = 14 cards,
    // the size of the array.
    for (int i = 0; i < ranks.count; ++i)
        for (int suit = kClubs; suit >= kDiamonds; --suit)
            order[n++] = CardOfRank(suit, ranks.ranks[i]);
    const int trump = block_.trumpSuit;
    if (KindHasTrumpSuit(block_.gameKind) && trump >= 0 && trump <= 3)
        for (int rank : {kRankAce, kRankTen, kRankKing, kRankQueen, kRankJack, kRankNine, kRankEight, kRankSeven})
            if (!ranks.Contains(rank))
                order[n++] = CardOfRank(trump, rank);
    // Holding the first and second trump but not the third gives 2. Missing the first three and
    // holding the fourth gives -3. A game without trumps has n at 0 and gives 0.
    int with = 0;
    while (with < n && held(order[with]))
        ++with;
    if (with > 0)
        return with;
    int without = 0;
    while (without < n && !held(order[without]))
        ++without;
    return -without;
}

// True for a seat that wished for a suit solo in the normal trump suit while holding both partner
// cards. In the partner-cards variant these two cards would otherwise mark different partners.
bool SchafPlayer::IsRuleTrumpSeat(int seat) const {
    if (Variant() != kSchafPartnerCards || !IsSeat(seat))
        return false;
    const GameWish& wish = block_.seats[seat].gameWish;
    return KindOf(wish.kind) == kSuitSolo && wish.trumpSuit == NormalTrumpSuit() &&
           SeatHoldsCard(seat, PartnerCard(1)) && SeatHoldsCard(seat, PartnerCard(2));
}

void SchafPlayer::StartCalledGame(int seat, bool declared, bool withOwnHand, int caller) {
    EngineBlock& b = block_;
    // The trump suit is settled first, because the hand evaluation, the group counts and the
    // Laufende all depend on it.
    b.trumpSuit = SchafTrumpSuit(b.trumpSuit, b.gameKind);
    if (!declared) {
        b.declarer = kNoSeat;
        // In an undeclared game the parties come from the real hands: the caller and the holder of
        // the called ace get flag 1, the others 0. A caller who holds the ace himself ends up
        // alone with flag 1. The flags are the truth of the deal, while reList and the beliefs
        // hold what has been shown.
        for (SeatRecord& record : b.seats)
            EvaluateHandRecord(record, kSchafHand, b.trumpSuit, b.gameKind);
        if (!IsSeat(caller)) {
            fields.laufende = 0;
        } else {
            fields.laufende = int16_t(CountLaufende(caller, fields.calledSuit, fields.calledRank));
            const int calledCard =
                fields.calledSuit >= 0 ? CardOfRank(fields.calledSuit, kRankAce) : kNoCard;
            // Without a called ace (the direct game) the parties were dealt
            // out by seat before: they stay as they are.
            if (calledCard != kNoCard)
                for (int s = 0; s < 4; ++s)
                    b.seats[s].party = uint8_t(s == caller || SeatHoldsCard(s, calledCard) ? 1 : 0);
        }
    } else {
        // The holder of both partner cards weighed other games before the
        // round made it play alone: its record is sorted for this one too.
        for (int s = 0; s < 4; ++s)
            if (s != seat || withOwnHand || KindOf(b.gameKind) == kPartnerCardsAlone)
                EvaluateHandRecord(b.seats[s], kSchafHand, b.trumpSuit, b.gameKind);
        // The declarer stands in the first place of reList; the second stays empty until a partner
        // turns up, which several functions test as the sign that none is known.
        b.reList[0] = int16_t(seat);
        b.reList[1] = kNoSeat;
        b.declarer = seat;
        // In the partner-cards game the sides are still open, so flags and kontraList are not
        // filled here. CloseTrick does it once a partner is found or the third trick has passed.
        if (KindOf(b.gameKind) != kPartnerCardsAlone) {
            int n = 0;
            for (int s = 0; s < 4; ++s) {
                b.seats[s].party = uint8_t(s == seat ? 1 : 0);
                if (s != seat)
                    b.kontraList[n++] = int16_t(s);
            }
            if (KindOf(b.gameKind) == kBeg)
                for (int s = 0; s < 4; ++s)
                    SetHoldingMark(s, 100, kTrumpGroup);
            fields.calledSuit = -1;
            // The called suit is cleared first and -1 is passed, so a soloist's run counts only
            // his own cards.
            fields.laufende = int16_t(CountLaufende(seat, -1, fields.calledRank));
            if ((b.gameKind & kDeclarerLeadsFlag) || SoloistLeads())
                b.trickLeader = int16_t(seat);
        }
    }
    // Tricks are numbered from 1, while the tricks array starts at 0. The acting seat is copied
    // only now, because a soloist may just have been given the lead.
    b.trickNumber = 1;
    b.actingSeat = b.trickLeader;
    for (int s = 0; s < 4; ++s)
        InitSeatGroupOrder(s);
}

// ---- Party knowledge from the cards played ----

namespace {
// The seat alone against the three others: the caller of its own ace, or the
// holder of both partner cards whom nobody joined.
void PlayAlone(EngineBlock& b, int seat, int trumpSuit) {
    // Only the kind bits are replaced; the other flags of the game stay set.
    b.gameKind = (b.gameKind & ~kKindMask) | kSuitSolo;
    b.trumpSuit = trumpSuit;
    b.declarer = seat;
    // The empty second place says that no partner exists. reList[0] is not written, so it must
    // already name this seat.
    b.reList[1] = kNoSeat;
    int n = 0;
    for (int s = 0; s < 4; ++s) {
        b.seats[s].party = uint8_t(s == seat ? 1 : 0);
        if (s != seat && n < 3)
            b.kontraList[n++] = int16_t(s);
    }
}
}  // namespace

// The seat joined the declarer's party: recorded, and believed by everybody.
void SchafPlayer::RevealPartner(int seat) {
    RecordPartyMember(seat, true);
    // The seat is recorded first, and if that already settles the parties there are no beliefs
    // left to adjust. Otherwise each other seat gets 100 for a fellow party member and -100 for an
    // opponent.
    if (ArePartiesKnown())
        return;
    for (int other = 0; other < 4; ++other)
        if (other != seat)
            SetPartnerBelief(other, seat, block_.seats[other].party != 0 ? 100 : -100);
}

// Acts on the called card lying on the table in front of the seat. From a caller it means that he
// called himself, and the game becomes a suit solo; from another seat it reveals the partner. The
// check of reList[1] keeps a known partner from being recorded again.
bool SchafPlayer::DetectCalledAceHolder(int seat) {
    const int called = fields.calledSuit;
    if (!IsSeat(seat) || called < 0 || IsSeat(block_.reList[1]) ||
        block_.trickCards[seat] != CardOfRank(called, fields.calledRank == 8 ? int(kRankAce) : int(fields.calledRank)))
        return false;
    if (IsDeclarerSeat(seat))
        PlayAlone(block_, seat, NormalTrumpSuit());
    else
        RevealPartner(seat);
    return true;
}

// Covers the variant where two fixed cards mark the partners. One of them from a seat other than
// the declarer's shows the partner at once. From the declarer it proves nothing until both cards
// have been seen, and then only with no suit called; that makes him a soloist.
bool SchafPlayer::InferCalledPartner(int seat) {
    if (Variant() != kSchafPartnerCards || IsSoloGame() || !IsSeat(seat) || IsSeat(block_.reList[1]))
        return false;
    const int card = block_.trickCards[seat];
    if (card != PartnerCard(1) && card != PartnerCard(2))
        return false;
    if (IsDeclarerSeat(seat) && fields.calledSuit < 0) {
        if (!IsCardSeen(PartnerCard(1), false) || !IsCardSeen(PartnerCard(2), false))
            return false;
        PlayAlone(block_, seat, NormalTrumpSuit());
        return true;
    }
    if (IsDeclarerSeat(seat))
        return false;
    RevealPartner(seat);
    return true;
}

bool SchafPlayer::SeatLeadsAsSoloist(int seat) const {
    return EngineBase::SeatLeadsAsSoloist(seat) || (IsSeat(seat) && TrickPosition(seat) == 4);
}

void SchafPlayer::UpdatePartyKnowledge(int seat) {
    if (!IsSeat(seat) || !IsCalledGame() || ArePartiesKnown())
        return;
    // The called suit led: whoever holds the called ace must show it now.
    if (fields.calledSuit >= 0 && CardGroup(LeaderCard()) == fields.calledSuit &&
        !RuleOn(&SchafSettings::freeCalledSuit) && TrickPosition(seat) == 3 && NextSeat(seat) == block_.reList[0]) {
        // The holder is looked up in the hands rather than guessed from play. The branch ends here
        // even if no partner is found, so the weaker inferences below are not tried for this card.
        const int holder = HolderOf(AceOf(fields.calledSuit));
        if (IsSeat(holder) && holder != block_.reList[0])
            RevealPartner(holder);
        return;
    }
    // Certain evidence comes before guesses: a partner card or called ace ends the work, and only
    // a seat still unknown is judged by how it played.
    if (InferCalledPartner(seat) || DetectCalledAceHolder(seat) || IsPartyKnown(seat))
        return;
    // Then what any trick game tells: a lead trumped, an overtrump, a rich discard.
    const int card = block_.trickCards[seat];
    if (!IsCard(card))
        return;
    if (InferFromTrumpedLead(seat, card) || InferFromOvertrump(seat, card))
        return;
    InferFromPointsGiven(seat, card);
}

// Handles the declarer playing to the first round of the called suit while the ace is still
// unseen. The partner is then expected to take the trick with it, provided fewer than two cards of
// the suit have been played. Other situations go to the base estimate.
bool SchafPlayer::PartnerWillWinTrick(int card, bool flag) {
    const int s = block_.actingSeat;
    const int called = fields.calledSuit;
    if (IsCalledGame() && !ArePartiesKnown() && called >= 0 && IsSeat(s) && s != block_.trickLeader &&
        CardGroup(LeaderCard()) == called && !WasClassLedBefore(called) && !IsCardSeen(AceOf(called), false) &&
        IsDeclarerSeat(s))
        return CountGroupPlayed(called) < 2;
    return StrategyCore::PartnerWillWinTrick(card, flag);
}

// ---- Tricks ----

void SchafPlayer::CloseTrick(bool& changed) {
    EngineBlock& b = block_;
    // The seat before the leader is the last to play, so this covers the full trick. Winner and
    // points have to be read before the leader is overwritten and the cards are cleared below.
    const int winner = TrickWinner(PreviousSeat(b.trickLeader));
    const int points = PointsInTrick(true);
    ++b.tricksWon[winner];
    const int led = b.trickCards[b.trickLeader];
    // The called suit led reveals the parties.
    if (IsCalledGame() && fields.calledSuit >= 0 && !IsSeat(b.reList[1]) && CardGroup(led) == fields.calledSuit &&
        !RuleOn(&SchafSettings::freeCalledSuit)) {
        // The partner is taken from the party flag, so he becomes known even if his ace did not
        // fall in this trick. A caller without a partner leaves reList[1] empty.
        for (int s = 0; s < 4; ++s)
            if (b.seats[s].party != 0 && s != b.reList[0])
                b.reList[1] = int16_t(s);
        int n = 0;
        for (int s = 0; s < 4; ++s)
            if (b.seats[s].party == 0 && n < 3)
                b.kontraList[n++] = int16_t(s);
        for (int s = 0; s < 4; ++s)
            for (int o = 0; o < 4; ++o)
                if (s != o)
                    SetPartnerBelief(s, o, b.seats[s].party == b.seats[o].party ? 100 : -100);
    }
    b.cardPoints[winner] = int16_t(b.cardPoints[winner] + points);
    if (b.trickNumber >= 1 && b.trickNumber <= kTrickCount)
        b.tricks[b.trickNumber - 1].winner = int16_t(winner);
    b.trickLeader = int16_t(winner);
    changed = false;
    // The holder of both partner cards finds a partner in the first three tricks, or plays alone.
    if (KindOf(b.gameKind) == kPartnerCardsAlone && b.marriageClarifiedTrick == 0) {
        const int holder = b.reList[0];
        // trickNumber still names the trick being closed. If the holder wins tricks 1 and 2 and
        // another seat wins trick 3, that seat becomes the partner; if the holder wins all three,
        // the game turns into a suit solo.
        if (b.trickNumber <= 3 && winner != holder) {
            b.marriageClarifiedTrick = b.trickNumber;
            b.gameKind = (b.gameKind & ~kKindMask) | kCalledGame;
            b.reList[1] = int16_t(winner);
            int n = 0;
            for (int s = 0; s < 4; ++s)
                if (s != holder && s != winner)
                    b.kontraList[n++] = int16_t(s);
            // Two against two leaves the third opponent place unused, so an old entry must not
            // remain there. The declarer is cleared as well, since the game now runs as a called
            // game.
            b.kontraList[2] = kNoSeat;
            b.seats[winner].party = 1;
            b.declarer = kNoSeat;
            changed = true;
        } else if (b.trickNumber >= 3) {
            b.marriageClarifiedTrick = b.trickNumber;
            b.gameKind = (b.gameKind & ~kKindMask) | kSuitSolo;
            int n = 0;
            for (int s = 0; s < 4; ++s)
                if (s != holder)
                    b.kontraList[n++] = int16_t(s);
            b.declarer = holder;
            changed = true;
        }
    }
    // Clearing comes last, as the code above still reads the played cards and the old trick
    // number. The winner leads the next trick.
    std::fill(std::begin(b.trickCards), std::end(b.trickCards), int16_t(0));
    ++b.trickNumber;
    b.actingSeat = b.trickLeader;
}

// A full list drops further lines silently, so they are also missing from the total that later
// doublings work on.
void SchafPlayer::AddResultLine(GameOutcome& outcome, int code, int value) {
    if (outcome.lineCount < 0 || outcome.lineCount >= kMaxResultLines)
        return;
    outcome.lines[outcome.lineCount].code = int16_t(code);
    outcome.lines[outcome.lineCount].value = SaturateWord(value);
    ++outcome.lineCount;
}

int SchafPlayer::GameTariff() const {
    const GameKind kind = block_.gameKind;
    if (kind & kNobodyPlaysFlag)
        return Tariff(kTariffRamsch);
    switch (KindOf(kind)) {
    case kCalledGame: return Tariff(kTariffCalledGame);
    case kBeg: return Tariff(kTariffBeg);
    case kSie: return Tariff(kTariffSie);
    default: return Tariff(kTariffSolo);
    }
}

// The highest announcement by a seat of the given side, or -1 if it made none. The side is read
// from the party flags, so an announcement by a hidden partner counts for the declarers.
int SchafPlayer::SideAnnouncementLevel(bool declarerSide) const {
    int level = -1;
    for (int i = 0; i < std::min<int>(block_.announcementCount, kMaxAnnouncements); ++i) {
        const AnnouncementEntry& a = block_.announcements[i];
        if (IsSeat(a.seat) && (block_.seats[a.seat].party != 0) == declarerSide)
            level = std::max<int>(level, a.level);
    }
    return level;
}

bool SchafPlayer::ScoresExtras() const {
    return RuleOn(&SchafSettings::laufendeCounted) || RuleOn(&SchafSettings::freeCalledSuit) ||
           RuleOn(&SchafSettings::foxCaughtRule);
}

// The declarers need 61 of the 120 points and their opponents 60. With 45 points taken that leaves
// 16 for the former and 15 for the latter. Where all tricks are required the declarers aim at the
// full 120, and the other side gets a fixed 1.
int SchafPlayer::PointsStillNeeded(int seat) const {
    if (!IsSeat(seat))
        return 0;
    int own = 0;
    for (int s = 0; s < 4; ++s)
        if (block_.seats[s].party == block_.seats[seat].party)
            own += block_.cardPoints[s];
    const bool allTricks = (block_.gameKind & kToutFlag) || KindOf(block_.gameKind) == kSie;
    if (block_.seats[seat].party == 0)
        return allTricks ? 1 : std::max(0, 60 - own);
    return std::max(0, (allTricks ? 120 : 61) - own);
}

// Reads the closed tricks and totals and writes a new outcome, but it also changes the pot counter
// and the list of extras. It should therefore run once per deal: a second call would move the pot
// again.
void SchafPlayer::ComputeGameResult(GameOutcome& outcome) {
    EngineBlock& b = block_;
    const bool solo = IsSoloGame();
    // The trump ace caught by the other side.
    b.extrasCount = 0;
    if (ScoresFoxCaught() && !solo && b.trumpSuit >= 0 && b.trumpSuit <= 3) {
        const int fox = AceOf(b.trumpSuit);
        for (int t = 0; t < kSchafTricks; ++t) {
            const TrickRecord& trick = b.tricks[t];
            // The place in trick.cards is the seat that played the card. The extra goes to the
            // trick's winner, and only if that seat belongs to the other party; an ace taken by
            // the partner counts nothing.
            for (int s = 0; s < 4; ++s)
                if (trick.cards[s] == fox && IsSeat(trick.winner) && trick.winner != s &&
                    b.seats[trick.winner].party != b.seats[s].party && b.extrasCount < kMaxExtras)
                    b.extras[b.extrasCount++] = ExtraEntry{trick.winner, 1};
        }
    }
    outcome = GameOutcome{};
    outcome.clearResult = 1;
    std::fill(std::begin(outcome.winners), std::end(outcome.winners), int16_t(kNoSeat));
    SchafPot pot;
    int sidePoints = 0;
    const int kind = KindOf(b.gameKind);
    auto listSeats = [&](std::initializer_list<int> seats) {
        int n = 0;
        for (int s : seats)
            if (n < 3)
                outcome.winners[n++] = int16_t(s);
    };
    // Adds up the lines so far. Pot lines are left out so that contra, re and the other
    // multipliers do not raise the pot, and so that gameValue excludes it too.
    auto sum = [&] {
        int64_t total = 0;
        for (int i = 0; i < outcome.lineCount; ++i)
            if (!IsPotLine(outcome.lines[i].code))
                total += outcome.lines[i].value;
        return total;
    };
    if (b.gameKind & kNobodyPlaysFlag) {
        if (RuleOn(&SchafSettings::potRule)) {
            // A deal nobody plays puts one more unit in the pot, up to kMaxPotCounter. The line
            // shows the cost as a negative called-game tariff.
            fields.potCounter = int16_t(std::min(fields.potCounter + 1, kMaxPotCounter));
            pot = SchafPot{1, kNoSeat, SaturateWord(-Tariff(kTariffCalledGame))};
            AddResultLine(outcome, kSchafLinePot + 512, pot.amount);
        }
        // Only Ramsch and Leaster are played out; a deal the rules give
        // again lists nobody and has no line but the pot's.
        const int rule = AllPassRule();
        const bool playedOut = rule == kAllPassRamsch || rule == kAllPassLeaster;
        int takers = 0, taker = kNoSeat;
        for (int s = 0; s < 4; ++s)
            if (b.tricksWon[s] > 0) {
                ++takers;
                taker = s;
            }
        // A single seat that took every trick is listed alone and scores the shot-the-moon tariff
        // instead of the usual comparison of points.
        if (playedOut && takers == 1) {
            listSeats({taker});
            AddResultLine(outcome, kSchafLineShotTheMoon, Tariff(11));
        } else if (playedOut) {
            outcome.clearResult = 0;
            const bool ramsch = rule == kAllPassRamsch;
            // The tie goes to the tied seat that took the last trick, else the first from forehand.
            int chosen = kNoSeat;
            // Starting at forehand with a strict comparison keeps the first of several tied seats.
            // With points 40, 40, 30 and 10 from forehand on, Ramsch picks forehand, unless the
            // second seat took the last trick and so replaces it below.
            const int forehand = b.tricks[0].leader;
            const int last = b.tricks[kSchafTricks - 1].winner;
            auto better = [&](int s, int than) {
                if (than == kNoSeat)
                    return true;
                return ramsch ? b.cardPoints[s] > b.cardPoints[than] : b.cardPoints[s] < b.cardPoints[than];
            };
            for (int k = 0; k < 4; ++k) {
                const int s = (std::max(0, int(forehand)) + k) % 4;
                if (better(s, chosen))
                    chosen = s;
            }
            if (IsSeat(last) && b.cardPoints[last] == b.cardPoints[chosen])
                chosen = last;
            outcome.winners[0] = int16_t(chosen);
            // Ramsch picks the seat with the most points and writes three tariffs as a loss;
            // Leaster picks the one with the fewest and writes three as a gain. The sign is thus
            // seen from the listed seat.
            AddResultLine(outcome, ramsch ? kSchafLineLostRamsch : kSchafLineWonLeaster,
                          (ramsch ? -3 : 3) * Tariff(kTariffRamsch));
            int n = 1;
            for (int s = 0; s < 4; ++s) {
                // Seats without a trick follow the chosen one in the list, each with a line of its
                // own. The list has three places, so at most two of them fit.
                if (b.tricksWon[s] != 0 || s == chosen || n >= 3)
                    continue;
                outcome.winners[n++] = int16_t(s);
                AddResultLine(outcome, kSchafLineJungfrau, (ramsch ? -1 : 1) * Tariff(kTariffJungfrau));
            }
        }
    } else if (kind == kBeg) {
        // A beg is decided by tricks alone: a single one taken by the declarer hands the win to
        // his three opponents, whatever its points.
        const int declarer = b.reList[0];
        if (b.tricksWon[declarer] == 0)
            listSeats({declarer});
        else
            listSeats({b.kontraList[0], b.kontraList[1], b.kontraList[2]});
        AddResultLine(outcome, kSchafLineTariff, GameTariff());
    } else {
        // The declarer's party by its seats' party flags: a partner nobody has seen yet counts too.
        int points = 0;
        for (int s = 0; s < 4; ++s)
            if (b.seats[s].party != 0)
                points += b.cardPoints[s];
        bool opponentsTookATrick = false;
        for (int s = 0; s < 4; ++s)
            opponentsTookATrick |= b.seats[s].party == 0 && b.tricksWon[s] > 0;
        const bool allTricks = (b.gameKind & kToutFlag) || kind == kSie;
        // At 60 to 60 the declarers have lost. In a tout or Sie points do not matter, and one
        // trick for the opponents is enough to lose.
        const bool won = allTricks ? !opponentsTookATrick : points > 60;
        int declarers[2] = {kNoSeat, kNoSeat}, others[3] = {kNoSeat, kNoSeat, kNoSeat};
        int nd = 0, no = 0;
        for (int s = 0; s < 4; ++s) {
            if (b.seats[s].party != 0 && nd < 2)
                declarers[nd++] = s;
            else if (b.seats[s].party == 0 && no < 3)
                others[no++] = s;
        }
        if (won) {
            listSeats({declarers[0], declarers[1], kNoSeat});
            AddResultLine(outcome, kSchafLineTariff, GameTariff());
        } else {
            listSeats({others[0], others[1], others[2]});
            // A lost game costs its tariff, except in the direct-game variant, where exactly 60
            // points is a draw worth 0.
            AddResultLine(outcome, kSchafLineTariff, Variant() == kSchafDirectGame && points == 60 ? 0 : GameTariff());
        }
        // From here on the points are those of the winning side, so the Schneider and Schwarz
        // tests work for either winner.
        sidePoints = won ? points : 120 - points;
        if (RuleOn(&SchafSettings::laufendeCounted)) {
            const int count = fields.laufende;
            // The settings can be used without a null check here, since RuleOn would have returned
            // false without them.
            const int minimum = schafRules_->options692[solo ? kSchafLaufendeMinimumSolo : kSchafLaufendeMinimumCalled];
            if (allTricks)
                AddResultLine(outcome, kSchafLineLaufende, Tariff(kTariffLaufende) * count);
            else if (count != 0 && std::abs(count) >= minimum)
                AddResultLine(outcome, kSchafLineLaufende, std::abs(count) * Tariff(kTariffLaufende));
        }
        if (!allTricks) {
            // The limits differ by one because the sides do. Winning declarers need 91, leaving
            // their opponents at most 29; winning opponents need 90, which leaves the declarers
            // 30.
            if (sidePoints >= (won ? 91 : 90))
                AddResultLine(outcome, kSchafLineSchneider, Tariff(solo ? kTariffSoloSchneider : kTariffCalledSchneider));
            // Even with 120 points the winners may have missed a trick that held no points, so
            // Schwarz also requires that the losing side took none.
            bool outsideTookATrick = false;
            for (int s = 0; s < 4; ++s)
                outsideTookATrick |= (b.seats[s].party != 0) != won && b.tricksWon[s] > 0;
            if (sidePoints > 119 && !outsideTookATrick)
                AddResultLine(outcome, kSchafLineSchwarz, Tariff(solo ? kTariffSoloSchwarz : kTariffCalledSchwarz));
        }
    }
    if (!(b.gameKind & kNobodyPlaysFlag)) {
        const int others = SideAnnouncementLevel(false);
        const int declarers = SideAnnouncementLevel(true);
        // Each announcement line repeats the sum so far and so doubles the game; the order of the
        // lines matters. A tariff of 10 with 10 for Schneider makes 20, contra lifts it to 40 and
        // re to 80.
        if (others >= 0)
            AddResultLine(outcome, kSchafLineContra, sum());
        if (declarers >= 1)
            AddResultLine(outcome, kSchafLineRe, sum());
        if (others > 7)
            AddResultLine(outcome, kSchafLineSupra, sum());
        if (declarers == 9)
            AddResultLine(outcome, kSchafLineResupra, sum());
        if (kind == kCalledGame && fields.potCounter > 0) {
            const bool won = IsSeat(outcome.winners[0]) && b.seats[outcome.winners[0]].party != 0;
            // A called game plays for the pot. With a counter of 2 and a tariff of 10 the amount
            // is 80: the caller's side gains it and empties the pot, or loses it and the counter
            // doubles to 4, within its cap. The product is formed in 64 bits before it is
            // narrowed.
            const int64_t amount = int64_t(fields.potCounter) * Tariff(kTariffCalledGame) * 4;
            pot = SchafPot{1, b.reList[0], SaturateWord(won ? amount : -amount)};
            fields.potCounter = int16_t(won ? 0 : std::min(fields.potCounter * 2, kMaxPotCounter));
            AddResultLine(outcome, b.reList[0] * 512 + kSchafLinePot, pot.amount);
        }
        // A tout line adds the sum once and doubles the game; a Sie line adds it three times and
        // makes it fourfold. A Sie that also has the tout flag gets only the tout line.
        if (b.gameKind & kToutFlag)
            AddResultLine(outcome, kSchafLineTout, sum());
        else if (kind == kSie)
            AddResultLine(outcome, kSchafLineSie, 3 * sum());
        if (ScoresExtras() && !solo && b.extrasCount > 0) {
            // Extras come after the doublings and are not multiplied by them. Each one counts plus
            // one tariff if its seat is among the listed winners and minus one if not, so two for
            // the winners and one against them give a single tariff.
            int balance = 0;
            for (int i = 0; i < b.extrasCount; ++i) {
                const int seat = b.extras[i].seat;
                balance += std::find(std::begin(outcome.winners), std::end(outcome.winners), seat) != std::end(outcome.winners) ? 1 : -1;
            }
            AddResultLine(outcome, kSchafLineExtras, GameTariff() * balance);
        }
    }
    outcome.cardPoints = int16_t(sidePoints);
    outcome.gameValue = SaturateWord(sum());
    // The pot is written even if it was not touched, so the spare bytes then hold the default
    // values of SchafPot.
    WritePot(outcome, pot);
}
