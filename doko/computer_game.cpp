#include "doko/computer_game.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "doko/score_list.h"
#include "engine/testing/trick_referee.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"

namespace {

// Announcements recorded since first, passed on in order; those made before
// the seat's card of this trick (position cardsDown + 1) only when before is set.
int ReportAnnouncements(DokoSession& session, GameObserver* observer, int first, int cardsDown,
                        bool before) {
    const EngineBlock& b = session.Player().Block();
    const int count = std::min<int>(b.announcementCount, kMaxAnnouncements);
    int reported = first;
    for (int i = first; i < count; ++i) {
        const AnnouncementEntry& entry = b.announcements[i];
        const bool madeBefore = (entry.timing & ~3) == 4 * (cardsDown + 1);
        if (before && !madeBefore)
            break;
        if (observer != nullptr)
            observer->OnAnnouncement(session, entry.trickNumber, entry.seat, entry.level);
        reported = i + 1;
    }
    return reported;
}

// New announcements since first must each be legal.
void CheckAnnouncements(const EngineBlock& b, int first, ComputerGameChecks& checks) {
    for (int i = first; i < std::min<int>(b.announcementCount, kMaxAnnouncements); ++i) {
        if (!AnnouncementIsLegal(b, i)) {
            ReportProgrammingError("Announcement");
            ++checks.illegalAnnouncements;
        }
    }
}

// The seat whose answer steps the round: the first seat the session plays,
// so that a baseline seat's missing answer is never taken for the human's.
int StepSeat(DokoSession& session) {
    for (int seat = 0; seat < 4; ++seat)
        if (session.IsComputerSeat(seat))
            return seat;
    return 0;
}

bool SettleReservations(DokoSession& session, ComputerGameEnd& end) {
    const int dealer = session.Deal().dealer;
    for (int k = 1; k <= 4; ++k)
        session.CheckSeatGameWish((dealer + k) % 4);
    return SettleReservationRound(session, StepSeat(session), end);
}

}  // namespace

bool SettleReservationRound(DokoSession& session, int stepSeat, ComputerGameEnd& end) {
    end = ComputerGameEnd::Played;
    int result = session.NextReservationStep(stepSeat);
    switch (session.State().reservationState) {
    case kReservationSettled:
        session.ResolveReservations();
        return true;
    case kReservationExchange: {
        int partner = kNoSeat;
        session.FindNextReservingSeat(partner);
        result = session.NextReservationStep(stepSeat);
        if (result == 2) {
            int returned = 0;
            session.ExchangeCards(returned, partner);
            session.Player().Block().exchangeFlag = 1;
            session.ResolveReservations();
            return true;
        }
        if (result == 3 && session.Rules() != nullptr && session.Rules()->noPickRule == 1) {
            session.ResolveReservations();
            return true;
        }
        end = ComputerGameEnd::ExchangeRefused;
        return true;
    }
    case kReservationThrowIn:
        session.ResolveReservations();
        end = ComputerGameEnd::ThrownIn;
        return true;
    default:
        ReportProgrammingError("Reservation round");
        end = ComputerGameEnd::Failed;
        return false;
    }
}

namespace {

// The referee's view of one game: the trick referee set to the game as it
// stands, and the card points of the tricks it gave each seat.
class GameJudge {
public:
    // Sets the referee to the game, the house rules and the sows announced so
    // far; false (and the game counted once as unjudged) when it has no order
    // for the game.
    bool Prepare(const DokoStrategy1& player, ComputerGameChecks& checks) {
        const EngineBlock& b = player.Block();
        referee_.SetSecondHeartTenHigh(player.SecondHeartTenHigh());
        referee_.SetSows(player.SauAnnounced(), player.SupersauAnnounced(), player.SuperSowCard());
        // The card order is looked up again only when the game has changed.
        const GameKey game{b.gameKind, b.trumpSuit, player.WithoutNines()};
        if (!game_ || *game_ != game) {
            game_ = game;
            hasOrder_ = referee_.SetGame(game.kind, game.trumpSuit, game.withoutNines);
        }
        if (hasOrder_)
            return true;
        if (!unjudged_) {
            ReportProgrammingError("No card order");
            ++checks.unjudgedGames;
        }
        unjudged_ = true;
        return false;
    }

    // One turn: the card played and every card the engine allowed must follow
    // where the hand can follow, and no card that may be played is refused.
    void JudgeTurn(std::span<const uint8_t> hand, std::span<const bool> legal, int led, int card,
                   ComputerGameChecks& checks) const {
        bool unfollowed = !referee_.MayPlay(hand, led, card);
        bool refused = false;
        // What the referee's MayPlay answers for each card the hand holds,
        // with the question whether it can follow asked once.
        const int ledGroup = IsCard(led) ? referee_.Group(led) : -1;
        const bool canFollow = ledGroup >= 0 && std::any_of(hand.begin(), hand.end(), [&](uint8_t held) {
                                   return IsCard(held) && referee_.Group(held) == ledGroup;
                               });
        for (size_t i = 0; i < hand.size(); ++i) {
            if (hand[i] == 0)
                continue;
            const bool may = !canFollow || referee_.Group(hand[i]) == ledGroup;
            unfollowed |= legal[i] && !may;
            refused |= !legal[i] && may;
        }
        checks.CountTurn(unfollowed, refused);
    }

    // A full trick: the seat the engine gave it to must be the one that took it.
    void JudgeWinner(std::span<const int, 4> cards, int leader, int winner, ComputerGameChecks& checks) {
        const int taker = referee_.Winner(cards, leader);
        ++checks.tricksJudged;
        if (winner != taker) {
            ReportProgrammingError("Trick winner");
            ++checks.wrongWinners;
        }
        for (int card : cards)
            taken_[size_t(taker)] += CardPoints(card);
    }

    // A game taken up under way: the tricks closed before count as the
    // engine's records give them.
    int TakeClosedTricks(const DokoStrategy1& player) {
        const EngineBlock& b = player.Block();
        int points = 0;
        for (int t = 0; t + 1 < std::min<int>(b.trickNumber, kTrickCount + 1); ++t) {
            const TrickRecord& trick = b.tricks[t];
            int trickPoints = 0;
            for (int16_t card : trick.cards)
                trickPoints += CardPoints(card);
            if (IsSeat(trick.winner))
                taken_[size_t(trick.winner)] += trickPoints;
            points += trickPoints;
        }
        return points;
    }

    // The seats' card points at the end of the play are those of their tricks.
    bool PointsAgree(const EngineBlock& b) const {
        return unjudged_ || std::equal(taken_.begin(), taken_.end(), std::begin(b.cardPoints));
    }

private:
    struct GameKey {
        GameKind kind;
        int trumpSuit;
        bool withoutNines;
        bool operator==(const GameKey&) const = default;
    };

    TrickReferee referee_;
    std::optional<GameKey> game_;  // the game the referee's card order is set for
    bool hasOrder_ = false;
    std::array<int, 4> taken_{};
    bool unjudged_ = false;
};

// The baseline's card: one of the seat's legal cards, each alike, played as
// the table plays a card it did not choose.
bool PlayBaselineCard(DokoSession& session, int seat, std::span<const uint8_t> hand, std::span<const bool> legal,
                      BaselineSeats& baseline) {
    int choices[kHandPlaces];
    int count = 0;
    for (size_t i = 0; i < hand.size(); ++i)
        if (legal[i])
            choices[count++] = hand[i];
    return count > 0 && session.PlayHumanCard(choices[baseline.Draw(count)], seat, false) == 1;
}

// A required solo the rules force on a baseline seat: any solo the rules
// allow, each alike, in any suit where the kind is played in one, as the
// table asks the human to choose one.
void ChooseBaselineSolo(DokoSession& session, int seat, BaselineSeats& baseline) {
    const int32_t allowed = session.Rules() != nullptr ? session.Rules()->allowedSolos : 0;
    GameKind kinds[16];
    int count = 0;
    for (GameKind kind = kPureSuitSolo; kind < kMarriage; kind <<= 1)
        if (allowed & kind)
            kinds[count++] = kind;
    const GameKind kind = count > 0 ? kinds[baseline.Draw(count)] : kSuitSolo;
    const int suit = TrumpSuitOfGame(baseline.Draw(4), kind);
    session.Player().Seat(seat).gameWish = {suit, kind | kRequiredSoloFlag};
}

// A computer seat's turn; an announcement that stopped for the other seats
// to see it goes on with the card.
SeatTurn ComputerSeatCard(DokoSession& session, int seat, bool& announced, bool& heldBack) {
    SeatTurn turn = session.ComputerSeatTurn(seat, announced, heldBack);
    if (turn == SeatTurn::Interrupted) {
        // The table resumes the turn as a new call: nothing announced yet in it.
        bool announcedAgain = false, heldBackAgain = false;
        turn = session.ComputerSeatTurn(seat, announcedAgain, heldBackAgain);
        announced |= announcedAgain;
        heldBack |= heldBackAgain;
    }
    return turn;
}

// A trick put away is cleared before the next card, as the table clears it.
void ClearTrickPutAway(DokoSession& session) {
    if (session.Deal().continuePending != 0) {
        session.GameEnded(true);
        session.Deal().continuePending = 0;
    }
}

// Plays the trick on the table to its end, from the seat it waits for, in
// the order the table plays it: from the leader round the table.
bool PlayTrick(DokoSession& session, GameObserver* observer, GameJudge& judge, ComputerGameChecks& checks,
               int& points, BaselineSeats* baseline) {
    DokoStrategy1& player = session.Player();
    EngineBlock& b = player.Block();
    ClearTrickPutAway(session);
    const int trick = b.trickNumber;
    const int leader = session.GetCurrentSeat();
    const int next = session.SeatToMove();
    const int first = IsSeat(next) ? (next - leader + 4) % 4 : 4;
    std::array<int, 4> cards{};
    for (int k = 0; k < first; ++k)
        cards[size_t((leader + k) % 4)] = b.trickCards[(leader + k) % 4];
    for (int k = first; k < 4; ++k) {
        const int seat = (leader + k) % 4;
        std::array<bool, kHandPlaces> legal{};
        const SeatRecord& record = player.Seat(seat);
        for (int i = 0; i < kHandPlaces; ++i)
            legal[size_t(i)] = record.hand[i] != 0 && player.CanPlayCard(seat, record.hand[i]);
        const std::array<uint8_t, kHandPlaces> hand = std::to_array(record.hand);
        const int announcementsBefore = b.announcementCount;
        bool announced = false, heldBack = false;
        const bool byBaseline = baseline != nullptr && baseline->random[seat];
        // A seat without a card has been reported by the session.
        const bool played = byBaseline ? PlayBaselineCard(session, seat, hand, legal, *baseline)
                                       : ComputerSeatCard(session, seat, announced, heldBack) == SeatTurn::Played;
        if (!played) {
            ++checks.failures;
            return false;
        }
        const int card = session.GetCardPlayedBy(seat);
        bool wasLegal = false;
        for (int i = 0; i < kHandPlaces; ++i)
            wasLegal |= legal[size_t(i)] && hand[size_t(i)] == card;
        if (!wasLegal) {
            ReportProgrammingError("Illegal card");
            ++checks.illegalCards;
        }
        CheckAnnouncements(b, announcementsBefore, checks);
        if (checks.checkState && (!player.StateIsOk() || !player.PlayIsSound() || !player.PartiesAreSound())) {
            ReportProgrammingError("Engine state");
            ++checks.stateFailures;
        }
        if (judge.Prepare(player, checks))
            judge.JudgeTurn(hand, legal, cards[size_t(leader)], card, checks);
        cards[size_t(seat)] = card;
        const int reported = ReportAnnouncements(session, observer, announcementsBefore, k, true);
        if (observer != nullptr)
            observer->OnCard(session, trick, seat, card, LastReason(player, seat));
        ReportAnnouncements(session, observer, reported, k, false);
        // The baseline's card has left its hand already, as the human's does.
        if (!byBaseline)
            session.RemovePlayedCard(seat);
        session.AfterCardPlayed(seat, -1);
    }
    const int trickPoints = player.PointsInTrick(true);
    const int announcementsBefore = b.announcementCount;
    // The trick is judged by the game it was played in, before its end may
    // turn a marriage into a solo.
    const bool judged = judge.Prepare(player, checks);
    bool changed = false;
    session.FinishTrick(changed);
    if (judged)
        judge.JudgeWinner(cards, leader, session.GetCurrentSeat(), checks);
    CheckAnnouncements(b, announcementsBefore, checks);
    ReportAnnouncements(session, observer, announcementsBefore, 4, false);
    points += trickPoints;
    if (observer != nullptr)
        observer->OnTrick(session, trick, session.GetCurrentSeat(), trickPoints);
    return true;
}

void CheckScoredGame(DokoSession& session, ComputerGameChecks& checks) {
    const GameResult* entry = LastScoreEntry(session.ScoreList());
    if (entry == nullptr)
        return;
    int sum = 0;
    for (int16_t value : entry->values)
        sum += value;
    // A throw-in books its penalty for the thrower alone.
    if (sum != 0 && entry->gameKind != kThrowInFlag) {
        ReportProgrammingError("Game values");
        ++checks.valueMismatches;
    }
}

}  // namespace

void ComputerGameChecks::CountTurn(bool unfollowed, bool refused) {
    if (unfollowed) {
        ReportProgrammingError("Follow check");
        ++wrongFollows;
    }
    if (refused) {
        ReportProgrammingError("Refused card");
        ++refusedCards;
    }
}

int LastReason(const EngineBase& player, int seat) {
    const HistoryBlock* history = player.History(seat);
    if (history == nullptr || history->count <= 0)
        return -1;
    return history->entries[history->count - 1][1];
}

int BaselineSeats::Draw(int n) {
    // splitmix64: a full-period generator of good quality and no state beyond one word.
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return int(((z >> 32) * uint64_t(n)) >> 32);
}

namespace {

// The tricks of the game from the one on the table, then the score.
ComputerGameEnd PlayTricksAndScore(DokoSession& session, GameObserver* observer, ComputerGameChecks& checks,
                                   BaselineSeats* baseline) {
    DokoStrategy1& player = session.Player();
    GameJudge judge;
    int points = judge.TakeClosedTricks(player);
    const int tricks = player.CardsPerHand() + 1 - player.Block().trickNumber;
    for (int t = 0; t < tricks; ++t) {
        if (!PlayTrick(session, observer, judge, checks, points, baseline))
            return ComputerGameEnd::Failed;
    }
    // Without nines the deck is smaller but its points are the same: nines count nothing.
    if (points != 240 || !judge.PointsAgree(player.Block())) {
        ReportProgrammingError("Card points");
        ++checks.pointMismatches;
    }
    return ComputerGameEnd::Played;
}

void ScoreAndReport(DokoSession& session, GameObserver* observer, ComputerGameChecks& checks) {
    session.ScoreGame(0, 0);
    session.GameFinished();
    CheckScoredGame(session, checks);
    if (observer != nullptr)
        observer->OnResult(session);
}

}  // namespace

ComputerGameEnd PlayComputerGame(DokoSession& session, GameObserver* observer, ComputerGameChecks& checks,
                                 bool replay, BaselineSeats* baseline) {
    if (!session.HasPlayer()) {
        ++checks.failures;
        return ComputerGameEnd::Failed;
    }
    if (baseline != nullptr) {
        // The session leaves the baseline seats' reservations, announcements
        // and cards to the caller.
        const bool* r = baseline->random;
        session.FourPlayerSession::SetComputerSeats(!r[0], !r[1], !r[2], !r[3]);
    }
    session.NewGame(replay);
    if (baseline != nullptr)
        for (int seat = 0; seat < 4; ++seat)
            session.Player().SetComputerSeat(seat, true);
    int forcedSeat = kNoSeat;
    if (session.CheckRequiredSolo(forcedSeat) && baseline != nullptr && baseline->random[forcedSeat])
        ChooseBaselineSolo(session, forcedSeat, *baseline);
    if (observer != nullptr)
        observer->OnDeal(session);

    ComputerGameEnd end = ComputerGameEnd::Played;
    if (!SettleReservations(session, end)) {
        ++checks.failures;
        return end;
    }
    if (observer != nullptr)
        observer->OnGameFixed(session);
    if (end == ComputerGameEnd::Played && PlayTricksAndScore(session, observer, checks, baseline) ==
                                              ComputerGameEnd::Failed)
        return ComputerGameEnd::Failed;
    ScoreAndReport(session, observer, checks);
    return end;
}

bool GameIsUnderWay(DokoSession& session) {
    return session.HasPlayer() && session.Deal().reservationsResolved != 0 &&
           session.Player().Block().trickNumber >= 1 && !session.IsGameOver();
}

bool DealAndPlayCards(DokoSession& session, int cards) {
    if (!session.HasPlayer())
        return false;
    session.NewGame(false);
    ComputerGameEnd end = ComputerGameEnd::Failed;
    if (!SettleReservations(session, end) || end != ComputerGameEnd::Played)
        return false;
    EngineBlock& b = session.Player().Block();
    for (int i = 0; i < cards && !session.IsGameOver(); ++i) {
        ClearTrickPutAway(session);
        const int seat = session.SeatToMove();
        if (!IsSeat(seat))
            return false;
        const int k = (seat - b.trickLeader + 4) % 4;
        bool announced = false, heldBack = false;
        if (ComputerSeatCard(session, seat, announced, heldBack) != SeatTurn::Played)
            return false;
        session.RemovePlayedCard(seat);
        session.AfterCardPlayed(seat, -1);
        if (k == 3) {
            bool changed = false;
            session.FinishTrick(changed);
        }
    }
    return true;
}

ComputerGameEnd PlayOnComputerGame(DokoSession& session, GameObserver* observer, ComputerGameChecks& checks) {
    if (!GameIsUnderWay(session))
        return PlayComputerGame(session, observer, checks);
    if (PlayTricksAndScore(session, observer, checks, nullptr) == ComputerGameEnd::Failed)
        return ComputerGameEnd::Failed;
    ScoreAndReport(session, observer, checks);
    return ComputerGameEnd::Played;
}
