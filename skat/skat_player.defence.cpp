// The defenders' leads in a suit game and a grand, which either seat of a
// null game leads by too: the three lead chains and the lead rules they try.
// A defender with the declarer right behind it leads into the declarer's
// weak suits; with its partner behind, it leads what the partner can use.

#include <algorithm>

#include "skat/skat_player.h"

namespace {

// Chooses and plays the opening card of a trick through chains of rules joined by short-circuit
// "or": a rule either plays a card and returns true, which ends the chain, or returns false so
// that the next one tries. The order of the calls is therefore the priority of the rules, and
// moving one changes the play even when no rule changes. SuitDefenderLead and DefenderLead branch
// on whether the declarer plays next and end in LeadLastResort, while SimpleLead settles a few
// trump-heavy hands and then hands over to SuitDefenderLead. The rules read the shared block_
// state, above all the trick records and the counts of played cards, and scan the side suits from
// diamonds to clubs, so the first suit that fits usually wins. Within a suit, the first hand index
// is the lowest card and the last index the highest.
constexpr int kScriptReason = 52;
constexpr int kSingletonAceReason = 10;
constexpr int kLowestOtherReason = 13;
constexpr int kShortSuitReason = 21;
constexpr int kLongSuitReason = 54;
constexpr int kUnplayedSingletonReason = 55;
constexpr int kDeclarerVoidReason = 57;

// The suit's card of the rank code.
int Of(int suit, int rank) { return CardOfRank(suit, rank); }
// Seven to king: the cards below the ten in the plain order.
bool BelowTen(int card) { return IsCard(card) && (card - 1) % 8 <= 5; }

}  // namespace

// ---- Helpers ----

bool SkatStrategy3::MayHold(int seat, int group) const { return IsSeat(seat) && SeatMayHoldGroup(seat, group); }

bool SkatStrategy3::Holds(int seat, int card) const { return IsCard(card) && SeatHoldsCard(seat, card); }

// The trick number counts from one and includes the trick now being led, so trick 4 gives 3 and
// the loops below read records 0 to 2. The clamp keeps those loops inside the record array.
int SkatStrategy3::CompletedTricks() const { return std::clamp(block_.trickNumber - 1, 0, kTrickCount); }

// ---- The chains ----

bool SkatStrategy3::SuitDefenderLead() {
    const int s = block_.actingSeat;
    const int script = RunPlayRuleScript(s);
    // A scripted card goes before every rule, but only if the seat really holds it; otherwise the
    // chain carries on as if there were no script.
    if (IsCard(script) && PlayCardIfHeld(s, script, kScriptReason))
        return true;
    // DecideTrumpPlay needs these two as outputs; the chain goes by its return value alone.
    int out = 0;
    bool control = false;
    if (TryDrawTrumps(s) || DecideTrumpPlay(s, out, control))
        return true;
    const int trick = block_.trickNumber;
    if (DeclarerPlaysNext(s)) {
        // While trumps are out and GetsThrough accepts the trump group, both rules are passed over
        // here. They get another turn further down, where the void lead no longer has its flag
        // raised.
        if ((TrumpsOut() == 0 || !GetsThrough(kTrumpGroup)) &&
            (LeadIntoDeclarerVoid(s, UnknownCardsOfSeat(s) < 2) || ChooseWithChances(s, false)))
            return true;
        if (ReturnSuitAfterTen(s) || ReturnPartnerSuit(s) || ContinueAceSuit(s) || LeadPartnerVoidSuit(s) ||
            LeadFromAceSuit(s, true) || PlaySingletonOfSuit(s, false) || LeadAceDeclarerShort(s))
            return true;
        // The same three rules run in either case and only their order differs. With no ace in
        // hand, or with more than 11 points still needed, the ace suit rules go first; with an ace
        // and 11 or fewer needed, ChooseWithChances goes first.
        if (SeatCardsOfRank(s, kRankAce) == 0 || PointsStillNeeded(s) > 11) {
            if (LeadFromAceSuit(s, false) || PrepareAceSuit(s, false) || LeadHighIntoVoid(s) ||
                ChooseWithChances(s, false))
                return true;
        } else if (ChooseWithChances(s, false) || LeadFromAceSuit(s, false) || PrepareAceSuit(s, false)) {
            return true;
        }
        if (LeadStrongSideSuit(s, trick > 7) || LeadIntoDeclarerVoid(s, false))
            return true;
    } else {
        if (LeadSingletonAce(s) || LeadSingletonTen(s) || LeadUnplayedSingleton(s))
            return true;
        // The short suit lead is tried this early only for the seat's first lead of the game;
        // later it comes at the end of the branch.
        if (TricksLedBy(s) == 0 && LeadLowFromShortSuit(s))
            return true;
        if (LeadTenAfterAce(s) || LeadHighIntoVoid(s) || ChooseWithChances(s, false))
            return true;
        // After a lead the declarer did not follow, another suit.
        if (trick > 1 && block_.tricks[trick - 2].leader == s && IsSeat(block_.declarer)) {
            // Trick numbers start at one and records at zero, so the previous trick is at trick -
            // 2: when leading to trick 5 that is record 3. The test for trick > 1 keeps the index
            // from going negative.
            const TrickRecord& previous = block_.tricks[trick - 2];
            const int own = CardGroup(previous.cards[s]);
            // Differing groups mean the declarer trumped or discarded on this seat's lead, so that
            // suit is the one left out of the search.
            if (own != CardGroup(previous.cards[block_.declarer]) && LeadLowestOtherSuit(s, own))
                return true;
        }
        if (LeadStrongSideSuit(s, !MayHold(block_.declarer, kTrumpGroup)) || LeadLowFromShortSuit(s))
            return true;
    }
    return LeadLastResort(s);
}

bool SkatStrategy3::SimpleLead() {
    const int s = block_.actingSeat;
    if (TryDrawTrumps(s))
        return true;
    const int left = CardsHeld(s);
    // With nothing but trumps in hand there is no side suit to weigh, so a card picked for its
    // points is tried before the full chain.
    if (Held(s, kTrumpGroup) == left)
        return LeadPointValueCard(s) || SuitDefenderLead();
    // A hand of trumps only has already returned, so two cards left here means exactly one trump
    // and one side card. The side card is led if the estimate gives the partner at least one
    // trump.
    if (Held(s, kTrumpGroup) > 0 && left == 2) {
        int standing = 0, partnerTrumps = 0;
        EstimateTrumpBalance(s, PartnerOf(), standing, partnerTrumps);
        if (partnerTrumps >= 1 && (TryLeadStrategies() || PlayLowestSideCard(s)))
            return true;
    }
    return SuitDefenderLead();
}

bool SkatStrategy3::DefenderLead() {
    const int s = block_.actingSeat;
    int out = 0;
    bool control = false;
    if (TryDrawTrumps(s) || PlaySingleTrump(s) || DecideTrumpPlay(s, out, control))
        return true;
    const int trick = block_.trickNumber;
    if (DeclarerPlaysNext(s)) {
        // The raised flag lets a suit without a low card be led into the void. Here that also
        // holds through the first three tricks, not only when fewer than two cards are unknown.
        if (LeadIntoDeclarerVoid(s, UnknownCardsOfSeat(s) < 2 || trick < 4) || LeadAceTenBeforeDeclarer(s) ||
            ChooseWithChances(s, false) || LeadStrongSideSuit(s, true) || LeadFromAceSuit(s, true) ||
            PlaySingletonOfSuit(s, false) || LeadAceDeclarerShort(s) || LeadFromAceSuit(s, false) ||
            PrepareAceSuit(s, false) || ChooseWithChances(s, false) || LeadStrongSideSuit(s, trick > 7) ||
            LeadIntoDeclarerVoid(s, false))
            return true;
    } else {
        if (ChooseWithChances(s, false) || LeadStrongSideSuit(s, true) || PlaySingletonOfSuit(s, false))
            return true;
        // The strict form goes first, so a suit with a card below the ten is preferred; the second
        // call then accepts a suit holding nothing but high cards.
        if (trick < 5 && (LeadIntoDeclarerVoid(s, false) || LeadIntoDeclarerVoid(s, true)))
            return true;
        if (LeadUnplayedSingleton(s) || ChooseWithChances(s, false) || LeadStrongSideSuit(s, false))
            return true;
    }
    return LeadLastResort(s);
}

bool SkatStrategy3::LeadLastResort(int s) {
    if (TryLeadStrategies())
        return true;
    // Probe returns the rule's choice as a proposal instead of playing it, so the card's points
    // can be checked first. PlayProposal then commits that same choice.
    const Proposal low = Probe(s, [&] { return PlayLowestSideCard(s); });
    if (IsCard(low.card)) {
        // A rich side card had better stay home while a trump can lead instead.
        if (CardPoints(low.card) >= 10 && Held(s, kTrumpGroup) > 0 && PlayCardOfGroup(s, kTrumpGroup))
            return true;
        return PlayProposal(s, low);
    }
    // Reached when the probe found no side card to play. The last call takes whatever trump there
    // is, and false comes back only if that fails too.
    return LeadStrongSideSuit(s, true) || LeadHighTrump(s, true, true) || LeadPointValueCard(s) ||
           PlayCardOfGroup(s, kTrumpGroup);
}

// ---- Lead rules ----

bool SkatStrategy3::LeadSingletonTen(int s) {
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || Held(s, suit) != 1 || RankCodeOf(HighestHeld(s, suit)) != kRankTen)
            continue;
        // The sum over all seats must be zero: a lone ten is led only while nobody has played a
        // card of its suit.
        int played = 0;
        for (int seat = 0; seat < PlayerCount(); ++seat)
            played += block_.playedByGroup[seat][suit];
        if (played == 0)
            return PlayHighestOfGroup(s, suit);
    }
    return false;
}

bool SkatStrategy3::LeadSingletonAce(int s) {
    // The ace must be the seat's only card of the suit, with at most two of the suit already
    // played, since a third makes a ruff more likely.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (IsSideSuit(suit) && Held(s, suit) == 1 && HighestHeld(s, suit) == AceOf(suit) && GetsThrough(suit) &&
            CountGroupPlayed(suit) < 3)
            return PlayCard(s, LastIndexOfGroup(s, suit), kSingletonAceReason);
    return false;
}

bool SkatStrategy3::ReturnSuitAfterTen(int s) {
    const int partner = PartnerOf();
    if (!DeclarerPlaysNext(s) || !IsSeat(partner))
        return false;
    // Looks for an earlier trick where the partner led a side ten and this seat put the ace on it.
    // If the declarer followed too, that trick used three cards of the suit; one more round
    // followed by all makes six, and the limit of five then stops the return.
    for (int t = 0; t < CompletedTricks(); ++t) {
        const TrickRecord& trick = block_.tricks[t];
        const int led = trick.cards[partner];
        if (trick.leader != partner || IsTrump(led) || RankCodeOf(led) != kRankTen)
            continue;
        const int suit = SuitOf(led);
        if (IsSideSuit(suit) && trick.cards[s] == AceOf(suit) && Held(s, suit) > 0 && CountGroupPlayed(suit) < 5)
            return PlayHighestOfGroup(s, suit);
    }
    return false;
}

bool SkatStrategy3::ReturnPartnerSuit(int s) {
    const int partner = PartnerOf();
    if (!DeclarerPlaysNext(s) || block_.trickNumber >= 5 || !IsSeat(partner))
        return false;
    // Wider than ReturnSuitAfterTen, which runs before it: any side suit the partner led will do.
    // The trick limit above leaves at most three finished tricks to search, and the earliest lead
    // that fits decides.
    for (int t = 0; t < CompletedTricks(); ++t) {
        const TrickRecord& trick = block_.tricks[t];
        const int led = trick.cards[partner];
        if (trick.leader != partner || !IsCard(led) || IsTrump(led))
            continue;
        const int suit = SuitOf(led);
        if (IsSideSuit(suit) && Held(s, suit) > 0 && CountGroupPlayed(suit) < 5)
            return PlayHighestOfGroup(s, suit);
    }
    return false;
}

bool SkatStrategy3::ContinueAceSuit(int s) {
    if (!DeclarerPlaysNext(s))
        return false;
    const int partner = PartnerOf();
    const bool afterPartner = IsSeat(partner) && NextSeat(partner) == s;
    // Each pass takes a trick this seat led with a side ace and asks whether the suit is worth
    // another round. A trick that does not qualify moves the search on to the next ace led.
    for (int t = 0; t < CompletedTricks(); ++t) {
        const TrickRecord& trick = block_.tricks[t];
        const int led = trick.cards[s];
        if (trick.leader != s || IsTrump(led) || RankCodeOf(led) != kRankAce)
            continue;
        const int g = SuitOf(led);
        if (!IsSideSuit(g) || Held(s, g) == 0)
            continue;
        // With no card of the suit outstanding the suit qualifies at once. Otherwise the partner's
        // card to the ace decides, and a seven can return straight away, before the other suits'
        // aces and tens are counted.
        const int o = CardsOfGroupOutstanding(g);
        bool b = o == 0;
        if (!b) {
            const int partnerCard = IsSeat(partner) ? trick.cards[partner] : kNoCard;
            if (CardGroup(partnerCard) == g) {
                // The partner's seven asks for the suit again.
                if (partnerCard == Of(g, kRankSeven) && HigherCardsOut(s, partnerCard) <= o)
                    return PlayHighestOfGroup(s, g);
                b = true;
            } else {
                b = afterPartner;
            }
        }
        if (!b)
            continue;
        // High cards in the other side suits compete with going on. With none, the suit is
        // continued. With tens but no ace, it is continued only if one card is out and there are
        // two tens or it is before trick 5: one ten at trick 4 continues, at trick 6 it does not.
        int tens = 0, aces = 0;
        for (int suit = kDiamonds; suit <= kClubs; ++suit) {
            if (suit == g || !IsSideSuit(suit))
                continue;
            tens += Holds(s, Of(suit, kRankTen)) ? 1 : 0;
            aces += Holds(s, AceOf(suit)) ? 1 : 0;
        }
        if (aces + tens == 0 ||
            (aces == 0 && o == 1 && afterPartner && (tens == 2 || block_.trickNumber < 5)))
            return PlayHighestOfGroup(s, g);
        if (tens == 0 && aces == 1) {
            // A later round of the suit the declarer neither followed nor trumped warns off.
            for (int later = t + 1; later < CompletedTricks(); ++later) {
                // Only later tricks led in the same suit count, so the group of the leader's card
                // is compared first. A declarer's discard there returns false for the whole rule,
                // not just for this ace.
                const TrickRecord& next = block_.tricks[later];
                if (CardGroup(next.cards[next.leader]) != g)
                    continue;
                const int group = CardGroup(next.cards[block_.declarer]);
                if (group != g && group != kTrumpGroup)
                    return false;
            }
            return PlayHighestOfGroup(s, g);
        }
    }
    return false;
}

bool SkatStrategy3::LeadPartnerVoidSuit(int s) {
    const int partner = PartnerOf();
    const int opponent = live_.view.opponents[0];
    if (block_.trickNumber <= 3 || !IsSeat(partner) || !IsSeat(opponent))
        return false;
    // A partner known to be void need not follow, so it may ruff or throw a card of its choice on
    // the lead. The opponent's mark for the suit must also stay below 21.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (IsSideSuit(suit) && Held(s, suit) > 0 && KnownVoid(partner, suit) && HoldingMark(opponent, suit) < 21)
            return PlayHighestOfGroup(s, suit);
    return false;
}

bool SkatStrategy3::LeadFromAceSuit(int s, bool flag) {
    int remembered = -1, longest = 0;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || Held(s, suit) == 0)
            continue;
        const bool aceSeen = IsCardSeen(AceOf(suit), false);
        if (!aceSeen && !Holds(s, AceOf(suit)))
            continue;
        const int n = HeldInGame(s, suit);
        // A suit that is too short, or refused by GetsThrough when the flag is set, can still lead
        // its highest card at once if the ace has gone and the ten is held. That return overrides
        // a longer suit already remembered.
        if (n < 3 || (flag && !GetsThrough(suit))) {
            // The ten stands once its ace is gone.
            if (aceSeen && CountGroupPlayed(suit) < 3 && Holds(s, Of(suit, kRankTen)))
                return PlayCard(s, LastIndexOfGroup(s, suit), kLongSuitReason);
        } else if ((aceSeen || TopCardOfGroupWins(suit)) && n > longest) {
            // Only a strictly longer suit replaces the remembered one: after suits of 3, 4 and 4
            // cards the first with 4 stays.
            remembered = suit;
            longest = n;
        }
    }
    if (remembered >= 0)
        return PlayCard(s, LastIndexOfGroup(s, remembered), kLongSuitReason);
    // The demands loosen from pass to pass, first on the total and the cards still held together;
    // the last pass keeps the total of 3 but accepts a single card left in hand.
    return LeadLongSuit(s, flag, 5, 4) || LeadLongSuit(s, flag, 4, 3) || LeadLongSuit(s, flag, 3, 2) ||
           LeadLongSuit(s, flag, 3, 1);
}

bool SkatStrategy3::LeadLongSuit(int s, bool flag, int total, int held) {
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || Held(s, suit) < held || HeldInGame(s, suit) < total)
            continue;
        const int ace = AceOf(suit), ten = Of(suit, kRankTen);
        const bool aceSeen = IsCardSeen(ace, false);
        bool g = MayHold(PreviousSeat(s), suit);
        // The seat's own ace drew the suit and only its ten, somewhere else, is left.
        if (block_.trickNumber > 1 && aceSeen && !IsCardSeen(ten, false) && !Holds(s, ten) &&
            CardsOfGroupOutstanding(suit) == 1 && WasPlayedInTrick(s, ace, true))
            g = false;
        // Clearing g has two effects: the suit passes this test even with the flag set, and the
        // ten may be led from the top below.
        if (flag && g && !GetsThrough(suit))
            continue;
        const int j = HighestHeld(s, suit);
        if (j == ten && !aceSeen && g) {
            // A ten under the ace still out is not led bare.
            const int n = Held(s, suit);
            // Only the pass asking for one held card can get here with a single card. It is the
            // last in LeadFromAceSuit, so false here gives up the whole rule, even if a later suit
            // would fit.
            if (n == 1)
                return false;
            const int last = LastIndexOfGroup(s, suit);
            // The ten is at last, so last - 2 is the third highest card. From nine, queen, king,
            // ten the queen is led and the king stays to guard the ten; from eight, nine, king,
            // ten the king goes as second highest.
            if (n == 4 && RankCodeOf(CardAt(s, last - 2)) == kRankQueen)
                return PlayCard(s, last - 2, kLongSuitReason);
            return PlaySecondHighestOfGroup(s, suit);
        }
        return PlayCard(s, LastIndexOfGroup(s, suit), kLongSuitReason);
    }
    return false;
}

bool SkatStrategy3::LeadUnplayedSingleton(int s) {
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        // The seat must not have played the suit itself, so the card was not left over from a
        // longer holding. At most one card of the suit may have been played by anyone.
        if (!IsSideSuit(suit) || Held(s, suit) != 1 || block_.playedByGroup[s][suit] != 0 ||
            CountGroupPlayed(suit) >= 2)
            continue;
        // A lone ten is passed over, not led, and the search goes on to the next suit.
        if (RankCodeOf(HighestHeld(s, suit)) != kRankTen)
            return PlayCard(s, LastIndexOfGroup(s, suit), kUnplayedSingletonReason);
    }
    return false;
}

bool SkatStrategy3::LeadLowFromShortSuit(int s) {
    if (block_.trickNumber >= 6)
        return false;
    // Every two-card suit is tried before any three-card suit, since the shorter one is sooner
    // empty and then leaves the seat free to ruff.
    for (int length : {2, 3}) {
        for (int suit = kDiamonds; suit <= kClubs; ++suit) {
            if (!IsSideSuit(suit) || Held(s, suit) != length || Holds(s, AceOf(suit)) ||
                Holds(s, Of(suit, kRankTen)))
                continue;
            const int low = LowestHeld(s, suit);
            if (RankCodeOf(low) < kRankKing && OpponentsBelowMark(suit, 33))
                return PlayCard(s, FirstIndexOfGroup(s, suit), kShortSuitReason);
        }
    }
    return false;
}

bool SkatStrategy3::LeadLowestOtherSuit(int s, int g) {
    // Rank is the outer loop, so the lowest card across the suits wins and suit order only breaks
    // ties: an eight in a later suit goes before a nine in an earlier one. The scan stops at the
    // king, so this rule leads no ace or ten.
    for (int rank = kRankSeven; rank <= kRankKing; ++rank) {
        for (int suit = kDiamonds; suit <= kClubs; ++suit) {
            if (suit == g || !IsSideSuit(suit))
                continue;
            // The first place of the suit, which is the next group's when the seat has none.
            const int index = FirstIndexOfGroup(s, suit);
            // The index may point past the suit, so the card itself is checked for being real, not
            // a trump and of the wanted rank.
            const int card = CardAt(s, index);
            if (IsCard(card) && !IsTrump(card) && RankCodeOf(card) == rank)
                return PlayCard(s, index, kLowestOtherReason);
        }
    }
    return false;
}

bool SkatStrategy3::LeadAceDeclarerShort(int s) {
    const int d = block_.declarer;
    if (!ActingStyleAbove15() || s == d || !IsSeat(d))
        return false;
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        if (!IsSideSuit(suit) || !Holds(s, AceOf(suit)) || IsCardSeen(Of(suit, kRankTen), false) ||
            CardsOfGroupOutstanding(suit) >= 5)
            continue;
        // A negative count means the number is not known, and GetsThrough then decides. With a
        // known count of one, the declarer's only card of the suit must fall under the ace; a
        // known zero or two or more rules the suit out.
        const int known = KnownGroupCount(d, suit);
        if (known == 1 || (known < 0 && GetsThrough(suit)))
            return PlayHighestOfGroup(s, suit);
    }
    return false;
}


bool SkatStrategy3::LeadHighIntoVoid(int s) {
    if (block_.trickNumber <= 3 || s == block_.declarer || !ActingStyleAbove15() || MayHold(PartnerOf(), kTrumpGroup))
        return false;
    // This suit is a condition and is not led itself: it has the ace with at least one more card,
    // the ten still unseen and three or more cards out. Without such a suit the rule leads
    // nothing.
    int x = -1;
    for (int suit = kDiamonds; suit <= kClubs && x < 0; ++suit)
        if (IsSideSuit(suit) && Holds(s, AceOf(suit)) && !Holds(s, Of(suit, kRankTen)) &&
            !IsCardSeen(Of(suit, kRankTen), false) && Held(s, suit) >= 2 && CardsOfGroupOutstanding(suit) >= 3)
            x = suit;
    if (x < 0)
        return false;
    // The lead comes from another side suit, one with an ace or ten that GetsThrough refuses.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (suit != x && IsSideSuit(suit) && (Holds(s, AceOf(suit)) || Holds(s, Of(suit, kRankTen))) &&
            !GetsThrough(suit))
            return PlayHighestOfGroup(s, suit);
    return false;
}

bool SkatStrategy3::LeadIntoDeclarerVoid(int s, bool flag) {
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        // Without the flag the lowest card must be below the ten, so a suit of just ace and ten is
        // skipped; with the flag it qualifies.
        if (!IsSideSuit(suit) || Held(s, suit) == 0 || GetsThrough(suit) || !(flag || BelowTen(LowestHeld(s, suit))))
            continue;
        // A declarer with trumps ruffs it: the lowest card is given, else the highest.
        const bool low = Family() == kSkatSuitGame && MayHold(block_.declarer, kTrumpGroup);
        // The low card is for a suit game only. In a grand the highest card goes even if the
        // declarer may still hold trumps.
        return PlayCard(s, low ? FirstIndexOfGroup(s, suit) : LastIndexOfGroup(s, suit), kDeclarerVoidReason);
    }
    return false;
}


