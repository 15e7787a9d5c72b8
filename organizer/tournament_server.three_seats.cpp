// The organizer's three-seat tables: Skat hands stepped on the timer, the
// bidding dialogue, the declaration, one trick a step and the game end; what
// a live seat says there (its bids, its declaration, its cards, Contra and
// claims) and how every live seat hears of the others; and the simulated
// tables of three computer seats.
//
// A live seat hears every seat relative to its own: its own is seat 0.

#include <algorithm>

#include "organizer/tournament_server.h"
#include "records/preferences.h"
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

// A seat of the ring of three as the receiver at seat `receiver` sees it.
int SeatSeenBy(int seat, int receiver) { return seat < 0 ? seat : (seat - receiver + 3) % 3; }

constexpr int kMessageWindowUpdate = 1;
constexpr int kMessageSeatAction = 5;

}  // namespace

bool TournamentServer::PlaysOnWhenAllPassed() const {
    return preferences_ != nullptr && preferences_->data.skatPlayOnAllPassed != 0;
}

void TournamentServer::TellThreeSeats(const ServerTable& table, int except,
                                      const std::function<void(int participant, int seat)>& tell) const {
    for (int s = 0; s < 3; ++s)
        if (s != except && table.participants[size_t(s)] >= 0 && LiveSeat(table, s))
            tell(int(table.participants[size_t(s)]), s);
}

void TournamentServer::TellThreeSeatDeal(ServerTable& table, bool firstHand) {
    SkatSession& session = *table.skat;
    const uint8_t* dealt = session.DealtCards();
    int dealer = 0;
    session.GetDealer(dealer);
    const int live = int(std::count(table.computer.begin(), table.computer.begin() + 3, uint8_t(0)));
    const Pairing* pairing = table.pairing >= 0 && size_t(table.pairing) < pairings_.size()
                                 ? &pairings_[size_t(table.pairing)]
                                 : nullptr;
    TellThreeSeats(table, -1, [&](int participant, int r) {
        DealNotice deal;
        TurnDealRows(std::span<const uint8_t>(dealt, 3 * kSkatHandSize), 3, r,
                     std::span<uint8_t>(deal.hands).first(3 * kSkatHandSize));
        deal.skat = {dealt[3 * kSkatHandSize], dealt[3 * kSkatHandSize + 1]};
        for (int k = 0; k < 3; ++k)
            deal.names[size_t(k)] = ListedName(table.participants[size_t((r + k) % 3)]);
        deal.dealer = SeatSeenBy(dealer, r);
        deal.alone = live == 1;
        deal.firstHand = firstHand;
        deal.qualification = block_.qualificationRound != 0;
        deal.gameDay = pairing != nullptr ? pairing->day : block_.gameDay;
        deal.gamesPlayed = SkatScoreCount(session.ScoreRecord());
        NotifyDeal(participant, deal);
    });
}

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
    // A pairing saved in the middle goes on where it stopped, a booked one
    // shows its games (its result board reopened from a file).
    if (pairing.result.size() > size_t(kSkatScoreHeadSize) && SkatScoreCount(pairing.result.data()) >= 1 &&
        SkatScoreListBytesAreSound(pairing.result.data(), int64_t(pairing.result.size()))) {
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

void TournamentServer::StartThreeSeatHand(ServerTable& table, bool firstHand) {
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
    // The table lives in its own place while it is open.
    table.bidding.tell = [this, &table](int receiver, int actor, int code) {
        NotifyBid(table.participants[size_t(receiver)], SeatSeenBy(actor, receiver), code);
    };
    if (block_.sessionKind != kKindSingleTable && SkatScoreCount(table.ScoreList()) >= block_.gamesPerPairing) {
        // A pairing reopened with all its games ends as at its last game's end.
        StoreTableResult(table);
        table.waiting = 1;
        TellThreeSeats(table, -1, [&](int participant, int) { NotifyRefresh(participant); });
        return;
    }
    TellThreeSeatDeal(table, firstHand);
}

bool TournamentServer::ResumeThreeSeatGame(ServerTable& table, int seat, const ShownGame& shown) {
    if (shown.skat == nullptr || table.skat == nullptr || seat < 0 || seat > 2)
        return false;
    SkatSession& session = *table.skat;
    const SkatSession& game = *shown.skat;
    // A game of this pairing: the view has the pairing's games, its own seat first.
    const SkatScoreHead kept = ReadSkatScoreHead(session.ScoreRecord());
    const SkatScoreHead seen = ReadSkatScoreHead(game.ScoreRecord());
    const int played = SkatScoreCount(session.ScoreRecord());
    if (SkatScoreCount(game.ScoreRecord()) == played - 1)
        return GoOnAfterPassedDeal(table, seat, shown, played);
    if (SkatScoreCount(game.ScoreRecord()) != played)
        return false;
    for (int k = 0; k < 3; ++k)
        if (seen.totals[k] != kept.totals[(seat + k) % 3] || seen.listPoints[k] != kept.listPoints[(seat + k) % 3])
            return false;
    const bool over = shown.moment == ShownMoment::Result;
    if (over && (played < 1 || game.Record().resultEntered == 0))
        return false;
    const int dealer = (game.Record().dealer + seat) % 3;
    SkatSessionRecord& r = session.Record();
    // The games still to come of a bock round are the series', which the
    // file keeps with the view's game and not with the pairing.
    r.bockGames = game.Record().bockGames;
    if ((shown.moment == ShownMoment::Declaration || shown.moment == ShownMoment::CardPlay) &&
        TakeUpThreeSeatGame(table, seat, shown, played))
        return true;
    if (!over) {
        // The deal begins again over the same cards, its bidding with it, as
        // a Skat table of the player's own opens a deal saved before its end.
        const uint8_t* cards = game.DealtCards();
        for (int t = 0; t < 3; ++t)
            std::copy_n(cards + SeatSeenBy(t, seat) * kSkatHandSize, kSkatHandSize, r.storedDeal + t * kSkatHandSize);
        std::copy_n(cards + 3 * kSkatHandSize, 2, r.storedDeal + 3 * kSkatHandSize);
        r.dealer = int16_t(dealer);
        session.NewGame(true);
        StartHandAtServerTable(table, played == 0);
        CloseDeferredTables();
        return true;
    }
    // The result waits for every live seat's New Deal; the next deal comes from the dealer after this one.
    r.dealer = int16_t(dealer);
    r.resultEntered = 1;
    table.left.fill(0);
    table.passed.fill(1);
    table.confirmed.fill(1);
    for (int s = 0; s < 3; ++s) table.ready[size_t(s)] = table.computer[size_t(s)];
    table.handOver = table.noGame = table.earlyEnd = table.scored = 0;
    table.endSeat = -1;
    table.waiting = 1;
    table.state = TableState::GameEnd;
    if (TableClient* client = LiveClient(table, seat))
        client->OnGameResumed(ResumeNotice(table, seat, dealer, played - 1));
    return true;
}

bool TournamentServer::GoOnAfterPassedDeal(ServerTable& table, int seat, const ShownGame& shown, int played) {
    SkatSession& session = *table.skat;
    const SkatSession& game = *shown.skat;
    // The pairing's games but its last are the view's, and its last is a deal
    // all passed: the one the view shows, with no bid in it.
    if (shown.moment != ShownMoment::Reservations || game.CurrentBid() >= kLowestBid ||
        game.Record().resultEntered != 0 || game.Record().gameRunning != 0 ||
        ReadSkatScoreEntry(session.ScoreRecord(), played - 1).gameCode != kCodeAllPassed)
        return false;
    const SkatScoreHead kept = ReadSkatScoreHead(session.ScoreRecord());
    const SkatScoreHead seen = ReadSkatScoreHead(game.ScoreRecord());
    for (int k = 0; k < 3; ++k)
        if (seen.totals[k] != kept.totals[(seat + k) % 3] || seen.listPoints[k] != kept.listPoints[(seat + k) % 3])
            return false;
    SkatSessionRecord& r = session.Record();
    r.bockGames = game.Record().bockGames;
    const int dealer = (game.Record().dealer + seat) % 3;
    if (TableClient* client = LiveClient(table, seat))
        client->OnGameResumed(ResumeNotice(table, seat, dealer, played - 1));
    // The next deal comes from the dealer after the passed one's.
    r.dealer = int16_t(dealer);
    session.NewGame(false);
    StartHandAtServerTable(table, false);
    CloseDeferredTables();
    return true;
}

bool TournamentServer::TakeUpThreeSeatGame(ServerTable& table, int seat, const ShownGame& shown, int played) {
    SkatSession& session = *table.skat;
    const SkatSession& game = *shown.skat;
    // The declaration the view shows is its own seat's, which the table waits for.
    const bool declaring = shown.moment == ShownMoment::Declaration;
    if (declaring && (game.Record().gameRunning != 0 || game.Declarer() != 0 || table.computer[size_t(seat)] != 0))
        return false;
    if (!declaring && game.Record().gameRunning == 0)
        return false;
    if (!session.TakeUpGame(game, seat))
        return false;
    table.left.fill(0);
    table.passed.fill(1);
    table.ready.fill(0);
    table.confirmed.fill(1);
    table.handOver = table.noGame = table.earlyEnd = table.scored = 0;
    table.endSeat = -1;
    table.waiting = declaring ? 1 : 0;
    table.state = declaring ? TableState::GameFixed : TableState::CardPlay;
    if (TableClient* client = LiveClient(table, seat))
        client->OnGameResumed(ResumeNotice(table, seat, session.Record().dealer, played));
    // A complete trick on the table is ended at once, as the table ends it:
    // its winner is told, and the table waits for every live seat to put it away.
    bool complete = !declaring;
    for (int s = 0; s < 3; ++s) complete = complete && session.GetTrickCardOfSeat(s) != 0;
    if (complete)
        StepThreeSeatCardPlay(table);
    return true;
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
    const bool allPassed = session.CurrentBid() < kLowestBid;
    // Nobody bid: seat 0 plays the deal on, when it is played on at all.
    const int declarer = allPassed ? 0 : session.GetDeclarerSeat();
    const bool running = session.Record().gameRunning != 0;
    if (table.computer[size_t(declarer)] == 0 && !running && !allPassed) {
        // The live declarer chooses: the others hear who.
        TellThreeSeats(table, declarer, [&](int participant, int r) {
            NotifyDeclaration(participant, 0, -1, -1, SeatSeenBy(declarer, r));
        });
        table.waiting = 1;
        return;
    }
    if (allPassed && !PlaysOnWhenAllPassed()) {
        table.noGame = 1;
        table.state = TableState::GameEnd;
        return;
    }
    if (allPassed)
        session.SetDeclarer(0, false);
    if (!running && !session.DeclareGame(-1, 0, 0)) {
        // The declarer found no game that reaches its bid: it gives up.
        TellThreeSeats(table, declarer, [&](int participant, int r) {
            NotifyDeclaration(participant, 0, -1, -1, SeatSeenBy(declarer, r));
        });
        EndThreeSeatHand(table, declarer, 0);
        table.handOver = 1;
        table.endSeat = int16_t(declarer + kDeclarerGaveUp);
        table.state = TableState::GameEnd;
        return;
    }
    if (!running) {
        int card1 = 0, card2 = 0;
        session.GetSkatCards(card1, card2);
        const int game = session.GetGameCode();
        TellThreeSeats(table, allPassed ? -1 : declarer, [&](int participant, int r) {
            NotifyDeclaration(participant, game, card1, card2, SeatSeenBy(declarer, r));
        });
    }
    table.handOver = 0;
    table.state = TableState::CardPlay;
    session.BeginCardPlay(true);
}

void TournamentServer::StepThreeSeatCardPlay(ServerTable& table) {
    if (table.waiting != 0)
        return;
    // A wait that pumps messages runs at the own table: its card waits too.
    if (host_ != nullptr && host_->WaitRunning() && SeatAtTable(table, ownParticipant_) >= 0)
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
        const int card = session.GetTrickCardOfSeat(seat);
        if (card == 0) {
            EndTableOnMismatch(table, "Skat card");
            return;
        }
        TellThreeSeats(table, seat, [&](int participant, int r) {
            NotifyCardPlayed(participant, SeatSeenBy(seat, r), card, 0);
        });
    }
    session.EndTrick();
    // Every live seat collects the trick before the next one is led.
    for (int s = 0; s < 3; ++s) table.confirmed[size_t(s)] = 0;
    const int leader = session.Analysis().leader;
    TellThreeSeats(table, -1, [&](int participant, int r) {
        NotifyLeadingSeat(participant, SeatSeenBy(leader, r), 0);
    });
    if (session.IsGameOver()) {
        table.state = TableState::GameEnd;
        table.waiting = 0;
        return;
    }
    session.BeginCardPlay(true);
    table.waiting = 0;
}

void TournamentServer::TellSkatResult(ServerTable& table, const SkatScoreHead& before) {
    SkatSession& session = *table.skat;
    const int32_t count = SkatScoreCount(session.ScoreRecord());
    if (count < 1)
        return;
    const SkatGameResult entry = ReadSkatScoreEntry(session.ScoreRecord(), count - 1);
    const int declarer = IsSkatSeat(entry.seat) ? entry.seat : 0;
    int value = entry.values[size_t(declarer)];
    if (preferences_ != nullptr && preferences_->data.skatSeriesEndRule == 2 && entry.won != 0)
        value = -entry.values[size_t(NextSeatOfThree(declarer))];
    const SkatAnalysis& a = session.Analysis();
    // The seats the entry booked a game for, won or lost: also a seat that
    // a Ramsch charged nothing.
    const SkatScoreHead after = ReadSkatScoreHead(session.ScoreRecord());
    std::array<bool, 3> booked{};
    for (int s = 0; s < 3; ++s)
        booked[size_t(s)] = after.won[s] != before.won[s] || after.lost[s] != before.lost[s];
    TellThreeSeats(table, -1, [&](int participant, int r) {
        ResultNotice result;
        result.kind = session.GetGameCode();
        result.skat = {SeatSeenBy(declarer, r), value, a.withMatadors, a.schneider, a.schwarz, a.matadors,
                       a.grandBase, session.Record().bockGames};
        // The entry as booked, seen from the receiver: a Ramsch charges more
        // seats than its declarer.
        for (int k = 0; k < 3; ++k) {
            result.values[size_t(k)] = entry.values[size_t((k + r) % 3)];
            result.booked[size_t(k)] = booked[size_t((k + r) % 3)];
        }
        NotifyGameResult(participant, result);
    });
}

void TournamentServer::StepThreeSeatGameEnd(ServerTable& table) {
    if (table.waiting != 0)
        return;
    SkatSession& session = *table.skat;
    if (table.noGame != 0 && session.Record().resultEntered == 0)
        BookPassedDeal(table);
    if (!EveryComputerOr(table, table.confirmed)) {
        table.waiting = 1;
        return;
    }
    if (session.Record().resultEntered == 0) {
        // Each live seat's view has followed the game on its own session: it
        // must hold the card points the table holds.
        const SkatAnalysis& a = session.Analysis();
        const bool ramsch = a.playKind == kFamilyRamsch;
        for (int s = 0; s < 3; ++s) {
            TableClient* client = LiveClient(table, s);
            const GameCheck seen = client != nullptr ? client->GameSeen() : GameCheck{};
            if (!seen.cardPoints)
                continue;
            std::array<int, 4> points{};
            for (int k = 0; k < 3; ++k) points[size_t(k)] = a.points[ramsch ? (k + s) % 3 : k];
            if (*seen.cardPoints != points) {
                EndTableOnMismatch(table, "Game result");
                return;
            }
        }
        const SkatScoreHead before = ReadSkatScoreHead(session.ScoreRecord());
        session.ScoreGame(table.endSeat >= kDeclarerGaveUp ? 1 : 0, session.Record().gameGivenUp);
        TellSkatResult(table, before);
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
        StartThreeSeatHand(table, false);
        return;
    }
    StoreTableResult(table);
    table.waiting = 1;
    TellThreeSeats(table, -1, [&](int participant, int) { NotifyRefresh(participant); });
    if (host_ != nullptr && SeatAtTable(table, ownParticipant_) < 0)
        host_->RefreshWindows();
}

void TournamentServer::BookPassedDeal(ServerTable& table) {
    table.skat->AllPassed();
    table.skat->Record().resultEntered = 1;
    for (int s = 0; s < 3; ++s) table.confirmed[size_t(s)] = table.ready[size_t(s)] = 1;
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
    const bool playRamsch = preferences_ != nullptr && preferences_->data.skatPlayOnAllPassed != 0;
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

// ---- A live seat's actions at a three-seat table ----

bool TournamentServer::RelayBid(int participant, int seat, int code) {
    // The other bidder sits one or two places after the bidder; a code below
    // 14 is no bid action. Anything else would name a seat that is not there.
    if (code < kBidHolds || code > 0xFFFF || (seat != 1 && seat != 2))
        return false;
    int s = -1;
    ServerTable* at = TableOf(participant, s);
    if (at == nullptr || at->skat == nullptr || s < 0 || s > 2 || at->state != TableState::Reservations)
        return false;
    ServerTable& table = *at;
    SkatSession& session = *table.skat;
    const int o = (s + seat) % 3;
    table.waiting = table.bidding.waiting = 0;
    const bool marked = table.inStep == 0;
    table.inStep = 1;
    auto pass = [&](int who) { table.passed[size_t(who)] = table.bidding.passed[size_t(who)] = 1; };
    auto tellOwn = [&](int actor, int value) { NotifyBid(participant, SeatSeenBy(actor, s), value); };
    int16_t& word = session.Record().bidLimits[s];
    int answer = 0;  // the computer's answer, told to the third seat too
    if (table.computer[size_t(o)] != 0) {
        const bool oPassed = table.bidding.passed[size_t(o)] != 0;
        if (code == kBidHolds) {
            const int next = gSkatBidLadder.NextAbove(session.CurrentBid());
            if (oPassed) {
                // Nobody is left to bid: the hold changes nothing.
            } else if (next != 0 && session.BidLimit(o) >= next) {
                session.SetCurrentBid(next);
                word = int16_t(next);
                answer = next;
                tellOwn(o, next);
                table.waiting = table.bidding.waiting = 1;  // the seat answers again
            } else {
                answer = kBidBidderPasses;
                pass(o);
                word = int16_t(session.CurrentBid());
                tellOwn(o, kBidBidderPasses);
            }
        } else if (code == kBidListenerPasses || code == kBidBidderPasses) {
            pass(s);
        } else {
            if (oPassed) {
                // The seat left alone names its bid.
            } else if (session.BidLimit(o) >= code) {
                answer = kBidHolds;
                tellOwn(o, kBidHolds);
            } else {
                answer = kBidListenerPasses;
                pass(o);
                tellOwn(o, kBidListenerPasses);
            }
            word = int16_t(code);
        }
    } else {
        if (code == kBidListenerPasses || code == kBidBidderPasses)
            pass(s);
        else if (code > kBidBidderPasses)
            word = int16_t(code);
        NotifyBid(table.participants[size_t(o)], SeatSeenBy(s, o), code);
    }
    if (code > kBidBidderPasses)
        session.SetCurrentBid(std::max<int>(code, session.CurrentBid()));
    const int third = 3 - s - o;
    if (table.participants[size_t(third)] >= 0 && LiveSeat(table, third)) {
        NotifyBid(table.participants[size_t(third)], SeatSeenBy(s, third), code);
        if (answer != 0)
            NotifyBid(table.participants[size_t(third)], SeatSeenBy(o, third), answer);
    }
    if (marked)
        table.inStep = 0;
    return true;
}

bool TournamentServer::ApplyDeclaration(int participant, int game, int card1, int card2) {
    int s = -1;
    ServerTable* at = TableOf(participant, s);
    if (at == nullptr || at->skat == nullptr || at->state != TableState::GameFixed || at->waiting == 0)
        return false;
    ServerTable& table = *at;
    SkatSession& session = *table.skat;
    if (session.GetDeclarerSeat() != s || session.Record().gameRunning != 0)
        return false;
    const bool hand = card1 == 0;
    session.SetDeclarer(s, hand);
    if (hand) {
        card1 = session.Deck()[3 * kSkatHandSize];
        card2 = session.Deck()[3 * kSkatHandSize + 1];
    }
    if (!session.DeclareGame(game, card1, card2))
        return false;  // not a game of this hand: the declarer goes on choosing
    for (int k = 1; k < 3; ++k) {
        const int r = (s + k) % 3;
        if (table.participants[size_t(r)] >= 0 && LiveSeat(table, r))
            NotifyDeclaration(table.participants[size_t(r)], game, card1, card2, SeatSeenBy(s, r));
    }
    table.waiting = 0;
    table.state = TableState::CardPlay;
    table.handOver = 0;
    session.BeginCardPlay(true);
    return true;
}

bool TournamentServer::ApplyThreeSeatCard(ServerTable& table, int seat, int card) {
    SkatSession& session = *table.skat;
    // Its turn: every seat before it in this trick has played, and it has not.
    const int leader = session.Analysis().leader;
    for (int k = 0, s = leader; s != seat; ++k, s = NextSeatOfThree(s))
        if (k > 2 || session.GetTrickCardOfSeat(s) == 0)
            return false;
    if (session.GetTrickCardOfSeat(seat) != 0 || !session.PlaySeatCard(card, seat))
        return false;
    TellThreeSeats(table, seat, [&](int participant, int r) {
        NotifyCardPlayed(participant, SeatSeenBy(seat, r), card, 0);
    });
    table.waiting = 0;
    return true;
}

void TournamentServer::EndThreeSeatHand(ServerTable& table, int seat, int flag) {
    SkatSession& session = *table.skat;
    const bool declared = session.Record().gameRunning != 0;
    table.handOver = declared ? 0 : 1;
    if (!declared)
        session.SetDeclarer(seat, false);
    table.endSeat = int16_t(seat);
    if (!session.IsGameOver()) {
        if (flag == kEndHandFailedToFollow)
            session.EndGameEarly(seat);
        else if (session.ClaimRemainingTricks(seat, flag == kEndHandLosesAll))
            table.endSeat = int16_t(seat + kDeclarerGaveUp);
    }
    table.state = TableState::GameEnd;
    table.waiting = 0;
    table.confirmed[size_t(seat)] = 1;
    TellThreeSeats(table, seat, [&](int participant, int r) {
        table.confirmed[size_t(r)] = 1;
        NotifySeatState(participant, SeatSeenBy(seat, r), 0, flag == kEndHandFailedToFollow);
    });
}

void TournamentServer::ApplySeatAction(int participant, int tableIndex) {
    const int s = SeatOfParticipant(participant);
    if (tableIndex < 0 || size_t(tableIndex) >= tables_.size() || s < 0 || s > 2)
        return;
    ServerTable& table = *tables_[size_t(tableIndex)];
    if (table.skat == nullptr || table.state != TableState::CardPlay)
        return;
    table.skat->RequestSeatAction(s);
    TellThreeSeats(table, s, [&](int other, int r) { SendMessage(other, kMessageSeatAction, SeatSeenBy(s, r)); });
}

void TournamentServer::ApplyHandEnd(int participant, int tableIndex, int flag) {
    const int s = SeatOfParticipant(participant);
    if (tableIndex < 0 || size_t(tableIndex) >= tables_.size() || s < 0 || s > 2 || (flag != 0 && flag != 1))
        return;
    ServerTable& table = *tables_[size_t(tableIndex)];
    if (table.skat == nullptr || table.state != TableState::CardPlay)
        return;
    SkatSession& session = *table.skat;
    session.SetPendingValue(flag != 0, s);
    TellThreeSeats(table, s, [&](int other, int r) {
        SendMessage(other, kMessageWindowUpdate, flag + 256 * SeatSeenBy(s, r));
    });
    if (flag != 0)
        return;  // play goes on with the cards open
    // The claim is secure: the rest goes to the declarer.
    const int declarer = session.GetDeclarerSeat();
    const int conceding = s == declarer ? NextSeatOfThree(declarer) : s;
    if (!session.IsGameOver())
        session.ClaimRemainingTricks(conceding, false);
    table.endSeat = int16_t(NextSeatOfThree(s));
    table.state = TableState::GameEnd;
    session.Record().resultEntered = 0;
    table.waiting = 0;
    for (int k = 0; k < 3; ++k) table.confirmed[size_t(k)] = 1;
}
