// The organizer's three-seat tables: Skat hands stepped on the timer, the
// bidding dialogue, the declaration, one trick a step and the game end; and
// the simulated tables of three computer seats.
//
// The views of live seats at a three-seat table are not told the bidding,
// the declaration or the cards: a live seat makes the table wait.

#include <algorithm>

#include "doko/preferences.h"
#include "organizer/tournament_server.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "toolbox/services.h"

namespace {

constexpr int kDeclarerGaveUp = 200;  // the end seat of a hand whose declarer found no game

bool EveryComputerOr(const ServerTable& table, const std::array<uint8_t, 4>& flags) {
    for (int s = 0; s < 3; ++s)
        if (table.computer[size_t(s)] == 0 && flags[size_t(s)] == 0)
            return false;
    return true;
}

}  // namespace

bool TournamentServer::OpenThreeSeatTable(int index, std::vector<uint8_t>& free) {
    Pairing& pairing = pairings_[size_t(index)];
    auto table = std::make_unique<ServerTable>();
    table->id = nextTableId_++;
    table->skat = std::make_unique<SkatSession>();
    SkatSession& session = *table->skat;
    if (!session.Init(preferences_, false))
        return false;
    int styles[4] = {};
    SeatPairing(*table, pairing, 3, free, styles);
    for (int s = 0; s < 3; ++s)
        if (styles[s] >= 0)
            session.SetSeatStyle(styles[s], s);
    // A pairing saved in the middle goes on where it stopped.
    if (pairing.result.size() > size_t(kSkatScoreHeadSize) && SkatScoreCount(pairing.result.data()) >= 1 &&
        !pairing.Played() && SkatScoreListBytesAreSound(pairing.result.data(), int64_t(pairing.result.size()))) {
        Handle list = NewHandle(int32_t(pairing.result.size()));
        if (list != nullptr) {
            std::memcpy(list, pairing.result.data(), pairing.result.size());
            session.SetScoreRecord(list);
        }
    }
    session.SetComputerSeats(table->computer[0] != 0, table->computer[1] != 0, table->computer[2] != 0);
    session.NewGame(false);
    table->pairing = index;
    tables_.push_back(std::move(table));
    resultsChanged_ = true;
    return true;
}

void TournamentServer::StartThreeSeatHand(ServerTable& table) {
    table.left.fill(0);
    table.passed.fill(0);
    table.ready.fill(0);
    table.confirmed.fill(0);
    for (int s = 0; s < 3; ++s) table.confirmed[size_t(s)] = 1;
    table.state = TableState::Reservations;
    table.handOver = table.noGame = table.waiting = table.scored = table.earlyEnd = 0;
    table.endSeat = -1;
    table.bidding = SkatBiddingTable{};
    for (int s = 0; s < 3; ++s) table.bidding.computer[size_t(s)] = table.computer[size_t(s)];
    if (block_.sessionKind != kKindSingleTable && SkatScoreCount(table.ScoreList()) >= block_.gamesPerPairing)
        StoreTableResult(table);  // a pairing reopened with all its games
}

bool TournamentServer::StepThreeSeatTable(ServerTable& table) {
    switch (table.state) {
    case TableState::Reservations: {
        const int result = StepBidding(table);
        if (result != kBiddingWaits) {
            table.skat->SetDeclarer(result, false);
            table.state = TableState::GameFixed;
        }
        return false;
    }
    case TableState::GameFixed: StepDeclaration(table); return false;
    case TableState::CardPlay: StepThreeSeatCardPlay(table); return false;
    case TableState::GameEnd: StepThreeSeatGameEnd(table); return false;
    case TableState::Finished: return IsTableConfirmed(table);
    default: return false;
    }
}

int TournamentServer::StepBidding(ServerTable& table) {
    table.bidding.waiting = table.waiting;
    const int result = StepSkatBidding(*table.skat, table.bidding);
    table.waiting = table.bidding.waiting;
    return result;
}

void TournamentServer::StepDeclaration(ServerTable& table) {
    if (table.waiting != 0)
        return;
    SkatSession& session = *table.skat;
    const int declarer = session.GetDeclarerSeat();
    const bool allPassed = session.CurrentBid() < kLowestBid;
    const bool running = session.Record().gameRunning != 0;
    if (table.computer[size_t(declarer)] == 0 && !running && !allPassed) {
        table.waiting = 1;  // the live declarer's declaration
        return;
    }
    if (allPassed && preferences_ != nullptr && preferences_->data.skatPlayRamsch == 0) {
        table.noGame = 1;
        table.state = TableState::GameEnd;
        return;
    }
    if (!running && !session.DeclareGame(-1, 0, 0)) {
        // The declarer found no game that reaches its bid.
        table.handOver = 1;
        table.endSeat = int16_t(declarer + kDeclarerGaveUp);
        table.state = TableState::GameEnd;
        return;
    }
    table.handOver = 0;
    table.state = TableState::CardPlay;
    session.BeginCardPlay(true);
}

void TournamentServer::StepThreeSeatCardPlay(ServerTable& table) {
    if (table.waiting != 0)
        return;
    SkatSession& session = *table.skat;
    table.waiting = 1;
    if (!EveryComputerOr(table, table.confirmed))
        return;
    int seat = session.Analysis().leader;
    for (int k = 0; k < 3; ++k, seat = NextSeatOfThree(seat)) {
        if (session.GetTrickCardOfSeat(seat) != 0)
            continue;
        if (table.computer[size_t(seat)] == 0 || !session.ComputerSeatAct(seat))
            return;  // the live seat's card
        if (session.GetTrickCardOfSeat(seat) == 0) {
            EndTableOnMismatch(table, "Skat card");
            return;
        }
    }
    session.EndTrick();
    if (session.IsGameOver()) {
        table.state = TableState::GameEnd;
        table.waiting = 0;
        return;
    }
    session.BeginCardPlay(true);
    table.waiting = 0;
}

void TournamentServer::StepThreeSeatGameEnd(ServerTable& table) {
    if (table.waiting != 0)
        return;
    SkatSession& session = *table.skat;
    if (table.noGame != 0 && session.Record().resultEntered == 0) {
        session.AllPassed();
        session.Record().resultEntered = 1;
        for (int s = 0; s < 3; ++s) table.confirmed[size_t(s)] = table.ready[size_t(s)] = 1;
    }
    if (!EveryComputerOr(table, table.confirmed)) {
        table.waiting = 1;
        return;
    }
    if (session.Record().resultEntered == 0) {
        session.ScoreGame(table.endSeat >= kDeclarerGaveUp ? 1 : 0, 0);
        return;
    }
    if (!EveryComputerOr(table, table.ready)) {
        table.waiting = 1;
        return;
    }
    const int played = SkatScoreCount(session.ScoreRecord());
    const bool another = block_.sessionKind == kKindSingleTable ? !IsPairingLimitReached(session.ScoreRecord())
                                                                : played < block_.gamesPerPairing;
    if (another) {
        session.NewGame(false);
        StartThreeSeatHand(table);
        return;
    }
    StoreTableResult(table);
    table.waiting = 1;
    if (host_ != nullptr && SeatOfParticipant(ownParticipant_) < 0)
        host_->RefreshWindows();
}

bool TournamentServer::IsTableConfirmed(ServerTable& table) {
    if (table.waiting != 0 && !EveryComputerOr(table, table.left))
        return false;
    if (EveryComputerOr(table, table.left))
        return true;
    table.waiting = 1;
    return false;
}

bool TournamentServer::SimulateThreeSeatGames(const int styles[3], int games, int32_t totals[3], int32_t lists[3]) {
    if (!skatSimulation_) {
        skatSimulation_ = std::make_unique<SkatSession>();
        if (!skatSimulation_->Init(preferences_, false)) {
            skatSimulation_.reset();
            return false;
        }
    } else {
        skatSimulation_->ResetScoreList();
    }
    SkatSession& session = *skatSimulation_;
    if (session.ScoreRecord() == nullptr)
        return false;
    session.SetAppendResults(false);
    session.SetComputerSeats(true, true, true);
    for (int s = 0; s < 3; ++s) session.SetSeatStyle(styles[s], s);
    const bool playRamsch = preferences_ != nullptr && preferences_->data.skatPlayRamsch != 0;
    for (int g = 0; g < games; ++g) {
        session.NewGame(false);
        int dealer = 0;
        session.GetDealer(dealer);
        // The bidding in short: the best limit holds, the seat nearest forehand first.
        const int listener = NextSeatOfThree(dealer);
        const int bidder = NextSeatOfThree(listener);
        int bid = session.BidLimit(listener);
        const int c = session.BidLimit(bidder) > session.BidLimit(listener) ? bidder : listener;
        if (session.BidLimit(dealer) > bid)
            bid = session.BidLimit(dealer);
        int declarer = session.BidLimit(dealer) > session.BidLimit(c) ? dealer : c;
        if (bid < kLowestBid) {
            if (session.BidLimit(declarer) > kNoBid)
                bid = kLowestBid;
            else
                declarer = -1;
        }
        session.SetCurrentBid(std::max(bid, int(kNoBid)));
        if (declarer < 0 && !playRamsch) {
            session.AllPassed();
            continue;
        }
        session.SetDeclarer(declarer, false);
        if (!session.DeclareGame(-1, 0, 0)) {
            session.ScoreGame(1, 0);
            continue;
        }
        for (int trick = 0; trick < 10 && !session.IsGameOver(); ++trick) {
            session.BeginCardPlay(true);
            int seat = session.Analysis().leader;
            for (int k = 0; k < 3; ++k, seat = NextSeatOfThree(seat))
                session.ComputerSeatAct(seat);
            session.EndTrick();
        }
        session.ScoreGame(0, 1);
    }
    const SkatScoreHead head = ReadSkatScoreHead(session.ScoreRecord());
    for (int s = 0; s < 3; ++s) {
        totals[s] += head.totals[s];
        lists[s] += head.listPoints[s];
    }
    return true;
}
