// The bid limit and the declaration of the seats whose style lets the
// engine player choose their game: the working hand W goes into the
// engine's seat, the engine's tables choose, the game comes back into W and
// is valued there as every other seat's game.

#include "skat/skat_analysis.h"
#include "skat/skat_cards.h"
#include "skat/skat_computer.h"
#include "skat/skat_player.h"

namespace {

constexpr int kTrumpMarkBit = 16;
constexpr int kNullOuvertBidLimit = 46;
constexpr int kPlainNullBidLimit = 23;

// W's twelve places into the seat's engine hand, with the seat's style and
// the analysis leader leading the engine's first trick.
void LoadEngineSeat(const SkatAnalysis& a, SkatStrategy5& engine, const SkatSeatContext& c) {
    SeatRecord& record = engine.Seat(c.seat);
    for (int place = 0; place < kHandPlaces; ++place)
        record.hand[place] = uint8_t(AnalysisToEngineCard(a.working.places[place]));
    record.styleCode = int16_t(EngineStyleOfSkatStyle(c.style));
    engine.CountRankMasks(record);
    engine.Block().trickLeader = int16_t(a.leader);
}

// The engine's choice into W: its flags, its trumps and, for a suit game, its suit.
void TakeEngineChoice(SkatAnalysis& a, const SkatStrategy5& engine, int seat) {
    SkatHandRecord& w = a.working;
    const SeatRecord& record = engine.Seat(seat);
    w.flags = uint8_t(record.gameWish.kind & 0xff);
    w.trumpCount = uint8_t(record.groupCounts[kTrumpGroup]);
    w.aceMask = uint8_t(w.aceMask & ~kTrumpMarkBit);
    w.tenMask = uint8_t(w.tenMask & ~kTrumpMarkBit);
    if ((w.flags & kFlagSuit) != 0) {
        w.trumpSuit = uint8_t(record.gameWish.trumpSuit);
        MarkTrumpHonours(w);
    } else {
        w.trumpSuit = kGrandTrumpSuit;
    }
}

}  // namespace

void EngineEvaluateBid(SkatAnalysis& a, SkatStrategy5& engine, const SkatSeatContext& c) {
    SkatHandRecord& w = a.working;
    PrepareWorkingHand(w);
    LoadEngineSeat(a, engine, c);
    int out = 0;
    engine.ChooseGameForBid(c.seat, engine.Seat(c.seat), false, c.biddingOption, out, kNoBid, true);
    TakeEngineChoice(a, engine, c.seat);
    RateNullHand(a, c);
    WorkingGameValue(a, c.rules, EngineStyleOfSkatStyle(c.style));
    if ((w.flags & kFlagNullPlayable) != 0)
        w.flags |= kFlagNull;
    if (out != 0 && (w.flags & kFlagNull) == 0)
        w.value = kLowestBid;
}

void EngineDeclare(SkatAnalysis& a, SkatStrategy5& engine, const SkatSeatContext& c) {
    SkatHandRecord& w = a.working;
    if (KeepBiddingDeclaration(a))
        return;
    const KeptBiddingChoice kept{w.flags, w.trumpSuit, w.level, w.nullVariant};
    const int v0 = DecodedValue(w, c.rules);
    const int bid = DecodeBidValue(a.bid, c.rules.grandOuvertValue);

    EngineEvaluateBid(a, engine, c);
    CheckNullOuvert(a, bid, c.rules);
    const bool wasNullOuvertHand = (w.flags & kFlagNull) != 0 && w.nullVariant == kNullOuvertHand;
    ReduceDeclaredFlags(w);
    WorkingGameValue(a, c.rules, EngineStyleOfSkatStyle(c.style));
    if (bid <= kNullOuvertBidLimit && wasNullOuvertHand) {
        w.flags = kFlagNull;
        w.nullVariant = kNullOuvert;
        WorkingGameValue(a, c.rules, EngineStyleOfSkatStyle(c.style));
    }
    if (DecodedValue(w, c.rules) < bid) {
        int out = 0;
        engine.ChooseGameForBid(c.seat, engine.Seat(c.seat), true, c.biddingOption, out, bid, true);
        TakeEngineChoice(a, engine, c.seat);
        ReduceDeclaredFlags(w);
        WorkingGameValue(a, c.rules, EngineStyleOfSkatStyle(c.style));
    }
    if (DecodedValue(w, c.rules) < bid) {
        const bool keptNull = (kept.flags & kFlagNull) != 0;
        if (keptNull && bid <= kPlainNullBidLimit && kept.level <= 3) {
            w.flags = uint8_t(kept.flags);
            w.nullVariant = kNullPlain;
        } else if (keptNull && bid <= kNullOuvertBidLimit && kept.level <= 2) {
            w.flags = uint8_t(kept.flags);
            w.nullVariant = kNullOuvert;
        } else if (v0 <= kLowestBid || !ReachBidBoldly(a, c, kept, bid)) {
            GiveUpGame(a);
            return;
        }
    }
    LayAwayForGame(a, c);
}
