/*
 * Deals and plays whole Doppelkopf games with the engine in all four seats. A deal fills the seat
 * records, starting a game then sets the trump suit, parties and first leader, and playing out
 * reads that state trick by trick. The steps share the engine's block and must run in that order.
 * Each played card goes to an observer with what the table checked about it, and the card count
 * can be verified from the hands and recorded tricks.
 */
#include "engine/testing/self_play_table.h"

#include <algorithm>

#include "toolbox/random.h"

SelfPlayTable::SelfPlayTable(const DokoSettings& rules) : rules_(rules) {
    engine_.InitEngine();
    for (int seat = 0; seat < kSeatCount; ++seat)
        engine_.SetComputerSeat(seat, true);
    engine_.AttachSettings(&rules_);
}

void SelfPlayTable::Deal() {
    // Two copies of 24 cards fill the deck with nines, 12 to a hand. Without nines, 5 ranks in 4
    // suits make 40 cards, 10 to a hand.
    uint8_t deck[2 * 24];
    int n = 0;
    const int lowestPlayRank = rules_.withoutNines != 0 ? 3 : 2;  // the jack, or the nine
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        for (int playRank = lowestPlayRank; playRank < 8; ++playRank)
            for (int copy = 0; copy < 2; ++copy)
                deck[n++] = uint8_t(suit * 8 + playRank + 1);
    // A shuffle from the top down: each place swaps with one at or below it. The + 1 lets a card
    // stay where it is.
    for (int i = n - 1; i > 0; --i)
        std::swap(deck[i], deck[Random() % (i + 1)]);

    engine_.ResetForDeal(true);
    const int perHand = n / kSeatCount;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        SeatRecord& record = engine_.Seat(seat);
        std::copy(deck + perHand * seat, deck + perHand * (seat + 1), record.hand);
        engine_.CountRankMasks(record);
        engine_.EvaluateHandRecord(record, engine_.HandCapacity(), kDiamonds, kNormalGame);
        record.styleCode = rules_.seatStyle[seat];
    }
}

void SelfPlayTable::EvaluateWishes() {
    for (int seat = 0; seat < kSeatCount; ++seat)
        engine_.EvaluateHandForAllKinds(seat, engine_.Seat(seat), false);
}

void SelfPlayTable::StartGame(GameKind kind, int trumpSuit, int declarer) {
    EngineBlock& b = engine_.Block();
    b.trumpSuit = trumpSuit;
    b.gameKind = kind;
    const bool partnered = KindOf(kind) == kNormalGame;
    b.declarer = partnered ? kNoSeat : declarer;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        SeatRecord& record = engine_.Seat(seat);
        engine_.EvaluateHandRecord(record, engine_.HandCapacity(), trumpSuit, kind);
        // One or two club queens count the same, so a seat holding both is the only one with party
        // 1.
        const bool clubQueen = CopiesInMask(record.rankMasks[RecordRankIndex(kRankQueen)], kClubs) > 0;
        record.party = uint8_t(partnered ? clubQueen : seat == declarer);
    }
    // The normal game leaves both lists untouched here. A marriage names only its declarer, while
    // a solo also lists the opponents: declarer 2 gives 0, 1, 3.
    if (!partnered) {
        b.reList[0] = int16_t(declarer);
        if (KindOf(kind) != kMarriage) {
            int k = 0;
            for (int seat = 0; seat < kSeatCount; ++seat)
                if (seat != declarer)
                    b.kontraList[k++] = int16_t(seat);
        }
    }
    b.trickNumber = 1;
    b.trickLeader = int16_t(partnered ? 0 : declarer);
    b.actingSeat = b.trickLeader;
}

int SelfPlayTable::PlayOut(CardObserver* observer, bool trials) {
    EngineBlock& b = engine_.Block();
    const int tricks = engine_.CardsPerHand();
    for (int trick = 1; trick <= tricks; ++trick) {
        int seat = b.trickLeader;
        for (int k = 0; k < kSeatCount; ++k, seat = engine_.NextSeat(seat)) {
            b.actingSeat = int16_t(seat);
            // Legality is asked before the chain plays, while the card is still in the hand and
            // the trick is as the seat finds it. Empty places only write false to legal[0].
            bool legal[33] = {};
            for (uint8_t card : engine_.Seat(seat).hand)
                legal[card] = card != 0 && engine_.CanPlayCard(seat, card);

            int proposedCard = kNoCard;
            int proposedReason = -1;
            if (trials) {
                // The trial draws the same chances as the real choice.
                const uint32_t state = RandomState();
                engine_.BeginCardChoice();
                engine_.PlayByRuleChain(seat);
                // Card and reason are copied out before EndCardChoice ends the trial, then
                // compared with the real choice below.
                proposedCard = b.trickCards[seat];
                proposedReason = engine_.Live().proposedReason;
                engine_.EndCardChoice(seat);
                SeedRandom(state);
            }
            // A seat that cannot play ends the deal at once, with the trick left open and no call
            // to the observer for that seat.
            if (!engine_.PlayByRuleChain(seat))
                return -1;
            const HistoryBlock* history = engine_.History(seat);
            PlayedCard played{};
            played.seat = seat;
            played.trick = trick;
            played.card = b.trickCards[seat];
            played.reason = history != nullptr && history->count > 0 ? history->entries[history->count - 1][1] : 0;
            played.rule = engine_.LastRule();
            // IsCard comes first so that a value that is no card never indexes legal.
            played.legal = IsCard(played.card) && legal[played.card];
            played.proposalAgreed = !trials || (proposedCard == played.card && proposedReason == played.reason);
            if (observer != nullptr)
                observer->OnCard(played);
        }
        ClosePlainTrick(engine_);
    }
    return engine_.TotalPoints();
}

int ClosePlainTrick(StrategyCore& engine) {
    EngineBlock& b = engine.Block();
    // The seat before the leader is the last to play in the round. This must be worked out before
    // trickLeader moves on to the winner.
    const int winner = engine.TrickWinner(engine.PreviousSeat(b.trickLeader));
    b.cardPoints[winner] = int16_t(b.cardPoints[winner] + engine.PointsInTrick(true));
    ++b.tricksWon[winner];
    // Tricks count from 1 but are stored from 0, so trick 1 goes to tricks[0]; a number outside
    // the range records no winner.
    if (b.trickNumber >= 1 && b.trickNumber <= kTrickCount)
        b.tricks[b.trickNumber - 1].winner = int16_t(winner);
    ++b.trickNumber;
    b.trickLeader = int16_t(winner);
    b.actingSeat = int16_t(winner);
    std::fill(std::begin(b.trickCards), std::end(b.trickCards), int16_t(0));
    return winner;
}

bool SelfPlayTable::CardsConserved() const {
    const EngineBlock& b = engine_.Block();
    int copies[33] = {};
    for (const SeatRecord& record : b.seats)
        for (uint8_t card : record.hand)
            ++copies[card];
    // trickNumber is already 1 during the first trick, so the loop takes in the trick still in
    // progress. The cap matters after the last trick, when the number has moved one further.
    for (int t = 0; t < std::min<int>(b.trickNumber, kTrickCount); ++t)
        for (int16_t card : b.tricks[t].cards)
            if (IsCard(card))
                ++copies[card];
    // Starting at 1 skips copies[0], where the empty hand places were counted. Sevens and eights
    // must not occur at all, and nines must occur twice or not at all, depending on the rules.
    for (int card = 1; card <= 32; ++card) {
        const bool inDeck = RankCodeOf(card) != kRankSeven && RankCodeOf(card) != kRankEight &&
                            !(rules_.withoutNines != 0 && RankCodeOf(card) == kRankNine);
        if (copies[card] != (inDeck ? 2 : 0))
            return false;
    }
    return true;
}
