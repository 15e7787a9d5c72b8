/*
 * Plays one Schafkopf deal through with all four seats set to the computer and checks the engine
 * while it plays. Both entry points lead into one routine that runs the calling round, starts the
 * game, plays trick after trick and scores the result. The session holds the state of the game,
 * while a referee with its own card order judges turns, trick winners and points a second time. A
 * disagreement is reported or counted in the checks and play goes on, but an unfinished calling
 * round or a turn without a card ends the game as failed. The observer is optional and is told of
 * each stage as it happens.
 */
#include "schafkopf/schaf_computer_game.h"

#include <algorithm>
#include <array>

#include "doko/score_list.h"
#include "engine/testing/schaf_rules_check.h"
#include "toolbox/alerts.h"

namespace {

// The calling round as the table runs it: the seats answer from the
// forehand, and with partner cards the first "I play" ends the round; the
// required-solo question, when it comes, is answered from the leader on; the
// competing games are compared, the strongest plays; then the round steps
// until it is over. A seat that owes its solo plays it without being asked.
// Every call is told as the seats speak, and every call a step changes after it.
bool RunCallingRound(SchafSession& session, SchafObserver* observer, const BaselineSeats* baseline, bool forced) {
    // With dealer 3 the forehand is (3 + 1) % 4 = 0, and the seats then speak in the order 0, 1,
    // 2, 3.
    const int forehand = (session.Deal().dealer + 1) % 4;
    // The last call told for each seat; -1 marks a seat that has not been told yet.
    int told[4] = {-1, -1, -1, -1};
    auto tell = [&](int seat) {
        const int call = session.GetSeatCall(seat);
        if (observer != nullptr && call != told[seat])
            observer->OnCall(session, seat, call);
        told[seat] = call;
    };
    // Goes round from the forehand and passes over seats that have neither been told nor made a
    // call, so nobody is announced before speaking. Repeating it is harmless, since tell drops
    // unchanged calls.
    auto tellChanges = [&] {
        for (int k = 0; k < 4; ++k)
            if (told[(forehand + k) % 4] != -1 || session.GetSeatCall((forehand + k) % 4) != kCallNone)
                tell((forehand + k) % 4);
    };
    // A baseline seat passes at every question.
    auto byBaseline = [&](int seat) { return baseline != nullptr && baseline->random[seat]; };
    if (forced) {
        tellChanges();
    } else if (session.CallState() == kCallStateAsk) {
        for (int k = 0; k < 4; ++k) {
            const int seat = (forehand + k) % 4;
            // The pass is entered before the question is put, and only where no call stands, so an
            // existing call is not overwritten.
            if (byBaseline(seat) && session.GetSeatCall(seat) == kCallNone)
                session.SetSeatReservation(seat, kCallPass);
            const bool goesOn = session.AskSeatToPlay(seat);
            // Told before the break, so that the call that ends the asking is reported too.
            tell(seat);
            if (!goesOn)
                break;
        }
    }
    // The limit of 16 steps keeps a session that never reaches the end from looping forever; the
    // function then returns false and the caller counts a failure.
    for (int step = 0; step < 16 && session.CallState() != kCallStateOver; ++step) {
        if (session.CallState() == kCallStateRequiredSolo) {
            for (int k = 0; k < 4; ++k) {
                const int seat = (forehand + k) % 4;
                // A baseline seat is skipped without ending the questions; a false answer from any
                // other seat ends them.
                if (!byBaseline(seat) && !session.AskRequiredSolo(seat))
                    break;
            }
            tellChanges();
        } else if (session.CallState() == kCallStateComputersSettle) {
            for (int k = 0; k < 4; ++k)
                session.CompareSeatGame((forehand + k) % 4);
            tellChanges();
        }
        session.NextReservationStep(0);
        tellChanges();
    }
    return session.CallState() == kCallStateOver;
}

// The calling round from where it stands, the start of the game, its cards
// and its score.
SchafGameEnd PlayRoundAndCards(SchafSession& session, SchafObserver* observer, ComputerGameChecks& checks,
                               BaselineSeats* baseline, bool forced) {
    SchafPlayer& player = session.SchafComputer();
    if (!RunCallingRound(session, observer, baseline, forced)) {
        ReportProgrammingError("Calling round");
        ++checks.failures;
        return SchafGameEnd::Failed;
    }
    if (!session.StartGame()) {
        // The observer hears this also when no game comes about, before the deal is given up.
        if (observer != nullptr)
            observer->OnGameFixed(session);
        return SchafGameEnd::NewDeal;
    }
    // The table takes up the deal's pending collect as its card play starts,
    // before the first card, as it does at each trick put away.
    session.Deal().continuePending = 0;
    if (observer != nullptr)
        observer->OnGameFixed(session);
    EngineBlock& b = player.Block();
    const SchafSettings* rules = player.SchafRules();
    TrickReferee referee;
    // Without a card order the game is still played, but the tests of Order() below leave out the
    // referee's checks.
    if (!referee.SetSchafGame(b.gameKind, b.trumpSuit)) {
        ReportProgrammingError("No card order");
        ++checks.unjudgedGames;
    }
    // Points by seat as the referee awards them, kept apart from the engine's own cardPoints for
    // the comparison at the end.
    std::array<int, 4> taken{};
    int total = 0;
    bool calledLed = false;
    while (!session.IsGameOver()) {
        // Number and leader are copied because b is a live reference, and finishing the trick puts
        // the winner into trickLeader.
        const int trick = b.trickNumber;
        const int leader = b.trickLeader;
        // Indexed by seat, not by order of play, so cards[leader] is the card led.
        std::array<int, 4> cards{};
        for (int k = 0; k < 4; ++k) {
            const int seat = (leader + k) % 4;
            const SeatRecord& record = player.Seat(seat);
            // Hand and legality are recorded before the seat plays, so the card is judged against
            // the hand it came from.
            std::array<uint8_t, kHandPlaces> hand = std::to_array(record.hand);
            std::array<bool, kHandPlaces> legal{};
            for (int i = 0; i < kHandPlaces; ++i)
                legal[size_t(i)] = hand[size_t(i)] != 0 && player.CanPlayCard(seat, hand[size_t(i)]);
            // The called ace's rules as they stand before the card: a caller
            // that leads its own called ace plays alone from that card on.
            CalledAceTurn turn;
            turn.calledSuit = player.IsCalledGame() ? player.fields.calledSuit : -1;
            turn.calledAceVariant = player.Variant() == kSchafCalledAce;
            turn.freeCalledSuit = rules != nullptr && rules->freeCalledSuit != 0;
            turn.noLeadOfCalledSuit = rules != nullptr && rules->noLeadOfCalledSuit != 0;
            turn.caller = player.IsDeclarerSeat(seat);
            // The trick numbered kSchafTricks counts as if the called suit had already been led.
            turn.ledBefore = calledLed || trick == kSchafTricks;
            const bool byBaseline = baseline != nullptr && baseline->random[seat];
            int card = kNoCard;
            if (byBaseline) {
                int choices[kHandPlaces];
                int n = 0;
                for (int i = 0; i < kHandPlaces; ++i)
                    if (legal[size_t(i)])
                        choices[n++] = hand[size_t(i)];
                // With legal cards at places 0, 3 and 5, n is 3 and the draw picks one of those
                // three. If nothing is legal or the play does not return 1, card stays kNoCard and
                // the game fails below.
                if (n > 0 && session.PlayHumanCard(choices[baseline->Draw(n)], seat, false) == 1)
                    card = session.GetCardPlayedBy(seat);
            } else {
                bool announced = false, heldBack = false;
                b.actingSeat = int16_t(seat);
                if (session.ComputerTurn(seat, announced, heldBack) == SeatTurn::Played) {
                    card = session.GetCardPlayedBy(seat);
                    session.RemovePlayedCard(seat);
                }
            }
            if (!IsCard(card)) {
                ++checks.failures;
                return SchafGameEnd::Failed;
            }
            bool wasLegal = false;
            for (int i = 0; i < kHandPlaces; ++i)
                wasLegal |= legal[size_t(i)] && hand[size_t(i)] == card;
            if (!wasLegal) {
                ReportProgrammingError("Illegal card");
                ++checks.illegalCards;
            }
            if (referee.Order() != nullptr) {
                const std::span<const uint8_t> held(hand.data(), kSchafHand);
                const int led = k == 0 ? kNoCard : cards[size_t(leader)];
                // Two kinds of disagreement are kept apart. If the engine allows cards A and B and
                // the referee B and C, A sets unfollowed and C sets refused. The card actually
                // played is tested as well.
                bool unfollowed = !CalledAceAllows(referee, held, led, card, turn), refused = false;
                for (int i = 0; i < kSchafHand; ++i) {
                    if (hand[size_t(i)] == 0)
                        continue;
                    const bool may = CalledAceAllows(referee, held, led, hand[size_t(i)], turn);
                    unfollowed |= legal[size_t(i)] && !may;
                    refused |= !legal[size_t(i)] && may;
                }
                checks.CountTurn(unfollowed, refused);
            }
            cards[size_t(seat)] = card;
            if (checks.checkState && (!player.StateIsOk() || !player.PlayIsSound())) {
                ReportProgrammingError("Engine state");
                ++checks.stateFailures;
            }
            if (observer != nullptr)
                observer->OnCard(session, trick, seat, card, LastReason(player, seat));
        }
        int points = 0;
        for (int card : cards)
            points += CardPoints(card);
        // Set only after the trick is full, so all four turns of that trick were judged with the
        // earlier value.
        if (referee.Order() != nullptr && player.IsCalledGame() && player.fields.calledSuit >= 0 &&
            referee.Group(cards[size_t(leader)]) == player.fields.calledSuit)
            calledLed = true;
        bool changed = false;
        session.FinishTrick(changed);
        session.Deal().continuePending = 0;
        const int winner = b.trickLeader;
        if (referee.Order() != nullptr) {
            ++checks.tricksJudged;
            const int taker = referee.Winner(cards, leader);
            if (taker != winner) {
                ReportProgrammingError("Trick winner");
                ++checks.wrongWinners;
            }
            // The points go to the referee's taker even where the engine named another winner.
            taken[size_t(taker)] += points;
        }
        total += points;
        if (observer != nullptr)
            observer->OnTrick(session, trick, winner, points);
        // Ends the loop after a trick numbered beyond kSchafTricks, even if the session still does
        // not report the game as over.
        if (trick > kSchafTricks)
            break;
    }
    // A game that ends early leaves its cards to nobody; a full one holds 120 points.
    if ((b.trickNumber > kSchafTricks && total != 120) ||
        (referee.Order() != nullptr && !std::equal(taken.begin(), taken.end(), std::begin(b.cardPoints)))) {
        // The total is tested only after a full game, the points by seat whenever the referee had
        // a card order; both failing still counts as one mismatch.
        ReportProgrammingError("Card points");
        ++checks.pointMismatches;
    }
    session.ScoreGame(0, 0);
    if (const GameResult* entry = LastScoreEntry(session.ScoreList())) {
        int64_t sum = 0;
        for (int16_t v : entry->values)
            sum += v;
        // The four values must add up to zero when word100 is zero, as 30, -10, -10, -10 do.
        // Otherwise, with word104 at 10, they must add up to 40 if word102 is kNoSeat and to 10 if
        // it is not.
        const int64_t pot = entry->word100 != 0 ? int64_t(entry->word104) * (entry->word102 == kNoSeat ? 4 : 1) : 0;
        if (sum != pot) {
            ReportProgrammingError("Game values");
            ++checks.valueMismatches;
        }
    }
    if (observer != nullptr)
        observer->OnResult(session);
    return SchafGameEnd::Played;
}

}  // namespace

SchafGameEnd PlaySchafGame(SchafSession& session, SchafObserver* observer, ComputerGameChecks& checks, bool replay,
                           BaselineSeats* baseline) {
    if (!session.HasPlayer()) {
        ++checks.failures;
        return SchafGameEnd::Failed;
    }
    session.SetComputerSeats(true, true, true, true);
    session.NewGame(replay);
    int forced = kNoSeat;
    // Must follow the new deal and come before the calling round, which only needs to know whether
    // some seat was found, not which one.
    session.CheckRequiredSolo(forced);
    if (observer != nullptr)
        observer->OnDeal(session);
    return PlayRoundAndCards(session, observer, checks, baseline, IsSeat(forced));
}

// Takes up a deal whose reservations are still unresolved, without dealing anew or calling OnDeal.
// No seat plays as baseline, and the round is not treated as forced.
SchafGameEnd PlayOnCallingRound(SchafSession& session, SchafObserver* observer, ComputerGameChecks& checks) {
    if (!session.HasPlayer() || session.Deal().reservationsResolved != 0) {
        ++checks.failures;
        return SchafGameEnd::Failed;
    }
    session.SetComputerSeats(true, true, true, true);
    return PlayRoundAndCards(session, observer, checks, nullptr, false);
}
