// The reservation round: healthy or reservation, the required-solo and solo
// rounds, the card exchange of a poverty, the throw-in, and the resolution
// that fixes the declarer and the game.

#include <algorithm>
#include <span>

#include "doko/doko_session.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"

namespace {

// A wish counts as a solo between the normal game and the marriage.
bool IsSoloWish(int32_t wish) { return wish > kNormalGame && wish < kMarriage; }

}  // namespace

// ---- Answers ----

void DokoSession::SetSeatReservation(int seat, int answer) {
    if (!IsSeat(seat))
        return;
    // The answer is kept twice, in doko_ for the session and in the engine's block, and this
    // method writes both. Without an engine the session's copy is still set.
    doko_.reservationAnswers[seat] = int16_t(answer);
    if (!player_)
        return;
    EngineBlock& b = player_->Block();
    b.reservationAnswers[seat] = int16_t(answer);
    // A non-zero evaluationWord marks the seat as dealt with: CheckSeatGameWish does not evaluate
    // the hand again, and SeatReservationAnswer takes the seat as having answered.
    if (IsComputerSeat(seat))
        player_->Seat(seat).evaluationWord = 1;
    if (answer != kAnswerNone && answer != kAnswerHealthy)
        b.reservationCodes[seat] = int16_t(doko_.reservationState & 0xFF);
}

int DokoSession::GetSeatReservation(int seat) {
    if (!IsSeat(seat) || seat == deal_.povertySeat)
        return 0;
    return doko_.reservationAnswers[seat];
}

bool DokoSession::CheckSeatReservation(int seat, int trumps) {
    if (!player_ || !IsSeat(seat))
        return false;
    // The engine's decision is stored as the seat's answer, accepted or healthy, so asking also
    // changes the round. TakeUpExchange later looks for the accepted one.
    const bool takes = player_->ShouldDeclareReservation(seat, trumps);
    SetSeatReservation(seat, takes ? kAnswerAccepted : kAnswerHealthy);
    return takes;
}

int DokoSession::CountReservations() {
    return int(std::count_if(std::begin(doko_.reservationAnswers), std::end(doko_.reservationAnswers),
                             [](int16_t answer) { return answer != kAnswerNone; }));
}

bool DokoSession::SeatReservationAnswer(int seat) {
    if (!player_ || !IsSeat(seat))
        return false;
    const int answer = doko_.reservationAnswers[seat];
    const int state = doko_.reservationState;
    // kAnswerReservation does not count as decided: in the later rounds the human must accept or
    // pass anew, although his reservation from the first round still stands.
    const bool decided = answer == kAnswerAccepted || answer == kAnswerHealthy;
    if ((state == kReservationRequiredSoloRound || state == kReservationSoloRound) && IsHuman(seat))
        return decided;
    // The poverty seat offers the cards and has nothing to answer, so it always counts as ready in
    // the exchange.
    if (state == kReservationExchange)
        return seat == deal_.povertySeat || decided;
    return player_->Seat(seat).evaluationWord != 0;
}

// ---- Wishes ----

int32_t DokoSession::CheckSeatGameWish(int seat) {
    if (!player_ || !IsSeat(seat))
        return 0;
    DokoStrategy1& p = *player_;
    SeatRecord& record = p.Seat(seat);
    // The hand is evaluated once and the wish kept in the seat's record. The seat after the dealer
    // is entered as trick leader first, so the evaluation runs with the leader of the coming game
    // in place.
    if (record.evaluationWord == 0) {
        p.Block().trickLeader = int16_t(SeatAfterDealer());
        p.EvaluateHandForAllKinds(seat, record, false);
    }
    // Until the round is resolved, the human's wish is read from his reservation code and not from
    // an evaluation. Code 1 stands for a marriage once he has passed in one of the solo rounds,
    // and for a suit solo before that.
    if (deal_.reservationsResolved == 0 && IsHuman(seat)) {
        const int state = doko_.reservationState;
        switch (p.Block().reservationCodes[seat]) {
        case 1: {
            const bool secondRound = state == kReservationRequiredSoloRound || state == kReservationSoloRound;
            return secondRound && doko_.reservationAnswers[seat] == kAnswerHealthy ? kMarriage : kSuitSolo;
        }
        case 2: return kRequiredSoloFlag;
        case 4: return kSuitSolo;
        default: return 0;
        }
    }
    // A computer seat with a wish beyond the normal game has a reservation, and both copies of the
    // answer are set to say so.
    if (IsComputerSeat(seat) && record.gameWish.kind > kNormalGame) {
        doko_.reservationAnswers[seat] = kAnswerReservation;
        p.Block().reservationAnswers[seat] = kAnswerReservation;
    }
    return record.gameWish.kind;
}

void DokoSession::GetSeatGameRecord(int seat, GameWish& out) {
    if (!player_ || !IsSeat(seat))
        return;
    CheckSeatGameWish(seat);
    // Clearing the mark after the wish was fetched makes the next CheckSeatGameWish evaluate the
    // hand again; the record handed out keeps the present result.
    player_->Seat(seat).evaluationWord = 0;
    out = player_->Seat(seat).gameWish;
}

void DokoSession::SetGameRecord(int trumpSuit, int32_t kind) {
    if (!player_)
        return;
    SeatRecord& human = player_->Seat(0);
    // A human who still owes a required solo has his choice marked as that solo by adding the flag
    // to the kind. A marriage is exempt, since it cannot pay off the duty.
    if (human.owesRequiredSolo != 0 && kind != kMarriage)
        kind |= kRequiredSoloFlag;
    human.gameWish = {trumpSuit, kind};
}

// ---- One step of the round ----

int DokoSession::NextReservationStep(int seat) {
    if (!player_ || !IsSeat(seat))
        return 0;
    const int answer = doko_.reservationAnswers[seat];
    const int state = doko_.reservationState;
    // The result is 0 when the state alone tells how to go on. The exchange gives other values: 1
    // for a human partner, 2 for a computer partner and 3 when nobody takes the cards. The
    // exchange is tested first because the answers mean acceptance or refusal there.
    if (state == kReservationExchange && (IsComputerSeat(seat) || answer != kAnswerNone))
        return TakeUpExchange();
    if (IsHuman(seat) && (answer == kAnswerReservation || answer == kAnswerHealthy)) {
        return HumanStep(seat);
    }
    if (IsHuman(seat) && answer != kAnswerNone) {
        doko_.reservationState = int16_t(kReservationHumanChooses + state);
        return 0;
    }
    return ComputerRuleStep(seat);
}

int DokoSession::TakeUpExchange() {
    // If several seats accepted, the first one after the dealer becomes the partner.
    for (int k = 0, s = SeatAfterDealer(); k < 4; ++k, s = NextSeat(s)) {
        if (doko_.reservationAnswers[s] == kAnswerAccepted) {
            deal_.exchangePartner = int16_t(s);
            return IsComputerSeat(s) ? 2 : 1;
        }
    }
    // Under this rule the answers and the poverty seat are cleared, so ResolveReservations no
    // longer finds an exchange to carry out.
    if (rules_ != nullptr && rules_->noPickRule == 1) {
        // The exchange nobody wants is forgotten.
        std::fill(std::begin(doko_.reservationAnswers), std::end(doko_.reservationAnswers), int16_t(0));
        deal_.povertySeat = kNoSeat;
    }
    return 3;
}

int DokoSession::HumanStep(int seat) {
    const int answer = doko_.reservationAnswers[seat];
    switch (doko_.reservationState) {
    case kReservationNoDeal:
        doko_.reservationState = kReservationFirstRound;
        return 0;
    case kReservationFirstRound: {
        const int reservations = int(std::count(std::begin(doko_.reservationAnswers),
                                                std::end(doko_.reservationAnswers), kAnswerReservation));
        // A second round is needed only when reservations compete. If the human and one computer
        // seat both have one, the count is 2, and the required solos are asked for first where the
        // rules know them, otherwise the solos.
        if (reservations > 1) {
            const bool required = rules_ != nullptr && (rules_->requiredSolo & 0xFF) != 0;
            doko_.reservationState = required ? kReservationRequiredSoloRound : kReservationSoloRound;
            return 0;
        }
        if (answer == kAnswerReservation) {
            doko_.reservationState = kReservationHumanChooses;
            return 0;
        }
        // A lone reservation of a computer seat is settled by the computer rule,
        // so that a poverty or a throw-in takes its own course.
        return RepeatByComputerRule(seat);
    }
    case kReservationRequiredSoloRound: {
        bool owed = false;
        for (int s = 0; s < 4; ++s)
            owed |= IsComputerSeat(s) && (player_->Seat(s).gameWish.kind & kRequiredSoloFlag) != 0;
        // A required solo of a computer seat ends the round here. Otherwise the human's answer
        // goes back to a plain reservation, which counts as undecided, so that he is asked again
        // in the solo round.
        if (owed) {
            doko_.reservationState = kReservationSettled;
        } else {
            doko_.reservationAnswers[seat] = kAnswerReservation;
            doko_.reservationState = kReservationSoloRound;
        }
        return 0;
    }
    case kReservationSoloRound: return HumanSoloRoundStep(seat);
    default:
        SysBeep(1);
        return 0;
    }
}

int DokoSession::HumanSoloRoundStep(int seat) {
    const int answer = doko_.reservationAnswers[seat];
    // First scan: a computer seat's solo ends the round.
    bool humanPassed = false;
    for (int k = 0, s = SeatAfterDealer(); k < 4; ++k, s = NextSeat(s)) {
        if (s == seat) {
            // If the human claims a solo, only the seats before him can outrank him, so the scan
            // stops at his place. If he passed, it runs on over the seats behind him.
            if (answer != kAnswerHealthy)
                break;
            humanPassed = true;
            continue;
        }
        if (!IsComputerSeat(s))
            continue;
        const GameWish& wish = player_->Seat(s).gameWish;
        if (!player_->IsSoloKind(wish.trumpSuit, wish.kind))
            continue;
        if (wish.kind != kThrowInFlag) {
            doko_.reservationState = kReservationSettled;
            return 0;
        }
        // A throw-in found before the human's place goes to the computer rule; found after he
        // passed, it only ends this scan, and the second one decides by table order.
        if (!humanPassed)
            return RepeatByComputerRule(seat);
        break;
    }
    // Second scan: a marriage, poverty or throw-in before the human is
    // settled by the computer rule; else the human chooses his game.
    for (int k = 0, s = SeatAfterDealer(); k < 4; ++k, s = NextSeat(s)) {
        if (s == seat) {
            // Nobody before the human has a claim, so the other answers are wiped and only his
            // reservation is left. CountReservations then gives 1, and he chooses his game.
            std::fill(std::begin(doko_.reservationAnswers), std::end(doko_.reservationAnswers), int16_t(0));
            doko_.reservationAnswers[seat] = kAnswerReservation;
            doko_.reservationState = kReservationHumanChooses;
            return 0;
        }
        if (!IsComputerSeat(s))
            continue;
        const int32_t wish = player_->Seat(s).gameWish.kind;
        if (wish == kMarriage || (wish & kCardExchangeFlag) || (wish & kThrowInFlag))
            return RepeatByComputerRule(seat);
    }
    return 0;
}

// With the answer taken away for a moment, NextReservationStep passes over its human branches and
// reaches ComputerRuleStep. Leaving the answer in place would lead back into HumanStep.
int DokoSession::RepeatByComputerRule(int seat) {
    const int16_t answer = doko_.reservationAnswers[seat];
    doko_.reservationAnswers[seat] = kAnswerNone;
    const int result = NextReservationStep(seat);
    doko_.reservationAnswers[seat] = answer;
    return result;
}

int DokoSession::ComputerRuleStep(int) {
    DokoStrategy1& p = *player_;
    // Settled is the usual outcome and is entered first; a poverty or a throw-in replaces it
    // further down. If no computer seat has a special wish, it simply stays.
    doko_.reservationState = kReservationSettled;
    auto firstComputerSeat = [&](auto&& test) {
        for (int k = 0, s = SeatAfterDealer(); k < 4; ++k, s = NextSeat(s))
            if (IsComputerSeat(s) && test(p.Seat(s).gameWish.kind))
                return s;
        return int(kNoSeat);
    };
    // Rank goes before place at the table: required solos first, then other solos, then the rest.
    // A required solo at the third seat after the dealer beats a free solo at the first.
    int s = firstComputerSeat([](int32_t wish) { return (wish & kRequiredSoloFlag) != 0; });
    if (s != kNoSeat) {
        p.Block().reservationCodes[s] = 2;
        return 0;
    }
    s = firstComputerSeat(IsSoloWish);
    if (s != kNoSeat) {
        p.Block().reservationCodes[s] = 4;
        return 0;
    }
    // Marriage, poverty and throw-in share one rank, so among these the first seat after the
    // dealer wins, whichever of the three it has.
    s = firstComputerSeat([](int32_t wish) {
        return wish == kMarriage || (wish & kCardExchangeFlag) || (wish & kThrowInFlag);
    });
    if (s == kNoSeat)
        return 0;
    const int32_t wish = p.Seat(s).gameWish.kind;
    if (wish == kMarriage) {
        p.Block().reservationCodes[s] = 8;
    } else if (wish & kCardExchangeFlag) {
        StartPovertyExchange(s);
    } else {
        doko_.reservationState = kReservationThrowIn;
        deal_.throwInSeat = int16_t(s);
        p.Block().reservationCodes[s] = 64;
    }
    return 0;
}

void DokoSession::StartPovertyExchange(int seat) {
    DokoStrategy1& p = *player_;
    doko_.reservationState = kReservationExchange;
    deal_.povertySeat = int16_t(seat);
    // Collects the poor seat's cards into deal_.exchangeCards and keeps their number. That number
    // is what the other seats are asked about and what AnnounceExchange hands over later.
    deal_.povertyTrumps = int16_t(p.CollectExchangeCards(seat, std::span<uint8_t>(deal_.exchangeCards)));
    p.Block().reservationCodes[seat] = 32;
    // The same arrays now take the answers to a new question, who accepts the cards. Old
    // reservations left in them would be mixed up with these answers.
    std::fill(std::begin(doko_.reservationAnswers), std::end(doko_.reservationAnswers), int16_t(0));
    std::fill(std::begin(p.Block().reservationAnswers), std::end(p.Block().reservationAnswers), int16_t(0));
    // The exchange is judged as a normal game with diamonds as trumps. A human whose record was
    // made for another game has it evaluated anew, so that his hand fits this one.
    p.Block().trumpSuit = kDiamonds;
    p.Block().gameKind = kNormalGame;
    if (IsHuman(0) && p.Seat(0).gameWish.kind != kNormalGame)
        p.EvaluateHandRecord(p.Seat(0), kHandPlaces, kDiamonds, kNormalGame);
}

// ---- The card exchange ----

void DokoSession::FindNextReservingSeat(int& seat) {
    seat = kNoSeat;
    if (!player_)
        return;
    const int leader = IsSeat(player_->Block().trickLeader) ? player_->Block().trickLeader : SeatAfterDealer();
    // Computer seats are asked in table order, and the first to accept ends the search, so later
    // seats are not asked. Those asked before it are left with a healthy answer. If nobody
    // accepts, seat stays kNoSeat.
    for (int k = 0, s = leader; k < 4; ++k, s = NextSeat(s)) {
        if (!IsComputerSeat(s) || s == deal_.povertySeat)
            continue;
        if (CheckSeatReservation(s, deal_.povertyTrumps)) {
            SetGameChoice(s);
            seat = s;
            return;
        }
    }
}

void DokoSession::SetGameChoice(int seat) {
    // When another seat takes the cards, the human is entered as passing, so that no answer of his
    // is awaited any longer.
    deal_.exchangePartner = int16_t(seat);
    if (seat != 0)
        SetSeatReservation(0, kAnswerHealthy);
    SetSeatReservation(seat, kAnswerAccepted);
}

bool DokoSession::AskAiSeatOption(int seat) {
    return player_ && IsSeat(seat) && player_->QualifiesForCardExchange(seat);
}

void DokoSession::ExchangeCards(int& returnedTrumps, int& partner) {
    returnedTrumps = 0;
    partner = deal_.exchangePartner;
    if (!player_ || !IsSeat(deal_.povertySeat) || !IsSeat(partner))
        return;
    // The engine moves the cards between its own hands. The session's copies of both hands are
    // then refreshed and sorted, or they would still show the cards from before the exchange.
    player_->ChooseExchangeCards(deal_.povertySeat, partner, returnedTrumps);
    for (int s : {int(deal_.povertySeat), partner}) {
        std::copy_n(player_->Seat(s).hand, kHandPlaces, SeatHand(s));
        SortSeatHand(s);
    }
}

void DokoSession::AnnounceExchange(int, const uint8_t* returnedCards) {
    if (!player_ || !IsSeat(deal_.povertySeat) || !IsSeat(deal_.exchangePartner) || returnedCards == nullptr)
        return;
    // At most four cards change hands, which is also the length that returnedCards must have: the
    // pointer is read as four bytes whatever the count is.
    const int count = std::clamp<int>(deal_.povertyTrumps, 0, 4);
    player_->ExchangeCards(deal_.povertySeat, std::span<const uint8_t>(deal_.exchangeCards), count,
                           deal_.exchangePartner, std::span<const uint8_t>(returnedCards, 4));
}

// ---- Resolution ----

void DokoSession::ResolveAcceptedExchange() {
    DokoStrategy1& p = *player_;
    EngineBlock& b = p.Block();
    const int poor = deal_.povertySeat;
    const int partner = deal_.exchangePartner;
    doko_.reservationState = kReservationSettled;
    // Starts the game without a declarer and comes first, since the lines below set the exchange
    // flag, the parties and the lists on top of what it prepares. The caller has already checked
    // the engine and both seats.
    p.StartDeclaredGame(kNoSeat, false, false);
    b.gameKind |= kCardExchangeFlag;
    b.reList[0] = int16_t(poor);
    b.reList[1] = int16_t(partner);
    // Void in trumps only when no trump came back: a known void is a fact
    // the table's rules build on.
    if (p.Seat(poor).groupCounts[kTrumpGroup] == 0)
        p.SetHoldingMark(poor, 100, kTrumpGroup);
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        p.SetHoldingMark(partner, 23, suit);
    int kontra = 0;
    std::fill(std::begin(b.kontraList), std::end(b.kontraList), int16_t(kNoSeat));
    // The poor seat and its partner form the re party and the other two the kontra party. For
    // seats 1 and 3 this gives the kontra list 0, 2 and an empty third place.
    for (int s = 0; s < 4; ++s) {
        const bool re = s == poor || s == partner;
        p.Seat(s).party = uint8_t(re);
        if (!re)
            b.kontraList[kontra++] = int16_t(s);
    }
    for (int s : {poor, partner})
        std::copy_n(p.Seat(s).hand, kHandPlaces, SeatHand(s));
    SortSeatHand(0);
}

void DokoSession::ResolveReservations() {
    if (!player_)
        return;
    DokoStrategy1& p = *player_;
    // Set before any of the outcomes below, since other methods depend on it: CheckSeatGameWish
    // stops reading the human's wish from his code, and GetLastTrick begins to show tricks.
    deal_.reservationsResolved = 1;
    if (CountReservations() == 0) {
        doko_.reservationState = kReservationSettled;
        p.StartDeclaredGame(kNoSeat, false, false);
        SortSeatHand(0);
        return;
    }
    if (doko_.reservationState == kReservationThrowIn) {
        // A throw-in gets no declarer and StartDeclaredGame is not called; the game kind alone
        // carries the result.
        p.Block().gameKind = kThrowInFlag;
        return;
    }
    if (doko_.reservationState == kReservationExchange && IsSeat(deal_.povertySeat) &&
        IsSeat(deal_.exchangePartner)) {
        ResolveAcceptedExchange();
        return;
    }
    // The declarer, searched from the trick leader round the table.
    const int leader = IsSeat(p.Block().trickLeader) ? p.Block().trickLeader : SeatAfterDealer();
    auto search = [&](auto&& test) {
        for (int k = 0, s = leader; k < 4; ++k, s = NextSeat(s))
            if (test(s))
                return s;
        return int(kNoSeat);
    };
    // A human with code 2 or 4, a required or a free solo, is found before any computer seat. The
    // rounds before this have already settled that no computer seat outranks him.
    int declarer = search([&](int s) {
        const int code = p.Block().reservationCodes[s];
        return IsHuman(s) && (code == 2 || code == 4);
    });
    if (declarer == kNoSeat) {
        declarer = search([&](int s) {
            return IsComputerSeat(s) && (p.Seat(s).gameWish.kind & kRequiredSoloFlag) != 0;
        });
        if (declarer == kNoSeat)
            declarer = search([&](int s) { return IsComputerSeat(s) && IsSoloWish(p.Seat(s).gameWish.kind); });
        // Counts the solo of a computer seat only. The human's is counted further down, where his
        // chosen game is known.
        if (declarer != kNoSeat)
            AddClamped(deal_.solosPlayed[declarer], 1);
    }
    if (declarer == kNoSeat)
        declarer = search([&](int s) { return doko_.reservationAnswers[s] != kAnswerNone; });
    if (declarer == kNoSeat) {
        // No declarer although a reservation stood: the normal game is played.
        ReportProgrammingError("Solo Err");
        doko_.reservationState = kReservationSettled;
        p.StartDeclaredGame(kNoSeat, false, false);
        SortSeatHand(0);
        return;
    }
    const bool human = IsHuman(declarer);
    // KindOf is applied first because SetGameRecord may have added the required-solo flag, which
    // would lift the number out of the range that IsSoloWish tests.
    if (human && IsSoloWish(KindOf(p.Seat(declarer).gameWish.kind)))
        AddClamped(deal_.solosPlayed[declarer], 1);
    p.StartDeclaredGame(declarer, true, human);
    SortSeatHand(0);
}
