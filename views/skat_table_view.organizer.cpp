// The Skat table while this program's organizer runs it: the view is the
// table's live seat. Its own session replays the table: each deal, every
// word of the bidding, the declaration, each card of another seat, the end
// of each trick and each result come from the table, and the human's words,
// game, cards, collected tricks and readiness go to it.

#include <algorithm>

#include "organizer/organizer_texts.h"
#include "organizer/remote_link.h"
#include "organizer/tournament_server.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "skat/skat_bidding.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "views/final_ranking.h"
#include "views/seat_indicator.h"
#include "views/skat_table_view.h"
#include "views/table_services.h"

namespace {

constexpr int kSoundNoPairing = 1510;
constexpr int kMessageWindowUpdate = 1;
constexpr int kMessageText = 2;
constexpr int kMessageSeatAction = 5;
constexpr int kIndexAllPassed = 55;     // list 1501: "All players have passed. There will be a new deal."
constexpr int kPairingOverviewHead = 13;  // its rows follow: count, main rows, day, pairings, participants left, qualification ...
constexpr int kIndexPairingEnded = 104;
constexpr int kIndexChangeGameDay = 107;  // list 1501: "Do you really want to change the game day?"
constexpr int kQuestionList = 1000;
constexpr int kIndexNewPairingNow = 265;  // "Do you want a new pairing now (yes) or would you rather wait (no)?"
constexpr int kRequestPairing = 3;
constexpr int kRequestGameDay = 4;  // list 1501: "This pairing has ended. ..."

}  // namespace

void SkatTableView::OnDeal(const DealNotice& deal) { DeliverDealLocally(deal); }

void SkatTableView::DeliverDealLocally(const DealNotice& deal) {
    if (!IsSkatSeat(deal.dealer))
        return;
    KeepPort keep;
    Port().SetPort(window_);
    BookPassedDeal(deal.gamesPlayed);
    session_->SetRunByOrganizer(true);
    session_->SetComputerSeats(false, true, true);
    if (gGameStarted == 0) {
        // The table's first deal of this run starts the game, as New Deal starts the first.
        gGameStarted = 1;
        gGameModified = 1;
        OnCommand(kSkatItemStart);
    }
    session_->SetSeatNames({"", deal.names[1], deal.names[2], ""});
    SetOrganizerFlag(deal.alone);
    gameDay_ = int16_t(deal.gameDay);  // the title names the pairing's game day
    if (deal.firstHand) {
        session_->ResetScoreList();
        CurrentTableServices().RedrawChildWindows(true, false);
    }
    SkatSessionRecord& r = session_->Record();
    std::copy_n(deal.hands.begin(), 3 * kSkatHandSize, r.storedDeal);
    r.storedDeal[3 * kSkatHandSize] = deal.skat[0];
    r.storedDeal[3 * kSkatHandSize + 1] = deal.skat[1];
    r.dealer = int16_t(deal.dealer);
    // The deal is the table's: it is played again here, as dealt.
    pairingEnded_ = false;
    cupRankingShown_ = false;
    trickLeaderToCome_ = -1;
    phase_ = kSkatPhaseWaiting;
    UpdateTitle();
    SetPhase(kSkatPhaseBidding, true);
    r.gamesDealt = int16_t(deal.gamesPlayed + 1);
    CurrentTableServices().RedrawChildWindows(true, true);
}

GameCheck SkatTableView::GameSeen() {
    const SkatAnalysis& a = session_->Analysis();
    GameCheck seen;
    seen.cardPoints = std::array<int, 4>{a.points[0], a.points[1], a.points[2], 0};
    return seen;
}

void SkatTableView::BookPassedDeal(int tableGames) {
    // A deal all passed is booked by the table without a word to its seats:
    // the next deal, or the pairing's end, tells the view. A deal opened
    // from a file that the save booked so shows no seat's word.
    if (phase_ != kSkatPhaseBidding || !PlayBlocked() || session_->CurrentBid() >= kLowestBid ||
        session_->Record().resultEntered != 0)
        return;
    if (std::count(passed_.begin(), passed_.end(), uint8_t(1)) != 3 &&
        (tableGames < 0 || tableGames != SkatScoreCount(session_->ScoreRecord()) + 1))
        return;
    session_->AllPassed();
    session_->Record().resultEntered = 1;
    ShowCautionAlert(kTableMessageList, kIndexAllPassed, "");
}

void SkatTableView::OnBid(int seat, int code) {
    if (!IsSkatSeat(seat) || phase_ != kSkatPhaseBidding)
        return;
    KeepPort keep;
    Port().SetPort(window_);
    if (code == kBidHolds)
        OnBidAnswer(seat, false);
    else if (code == kBidListenerPasses)
        OnBidAnswer(seat, true);
    else
        OnBidEntered(seat, code);
}

void SkatTableView::OnDeclaration(int game, int card1, int card2, int declarer) {
    KeepPort keep;
    Port().SetPort(window_);
    OnGameDeclared(game, card1, card2, declarer);
}

void SkatTableView::GoOnAtOrganizersTable() {
    EnableItem(kSkatItemStart, false);
    TournamentServer* organizer = Organizer();
    if (organizer == nullptr)
        return;
    if (pairingEnded_) {
        pairingEnded_ = false;
        organizer->SubmitRequest(kRequestPairing, 1);
    } else {
        organizer->SubmitReady();
    }
}

void SkatTableView::AskForNextPairing() {
    TournamentServer* organizer = Organizer();
    if (organizer == nullptr || !pairingEnded_)
        return;
    // Yes opens the next pairing now; No leaves the table and waits for it.
    int answer = kAlertYes;
    if (!gStoryMode)
        answer = ShowQuestionAlert3(kQuestionList, kIndexNewPairingNow, "");
    if (answer == kAlertCancel)
        return;
    if (answer == kAlertYes) {
        pairingEnded_ = false;
        EnableItem(kSkatItemStart, false);
    }
    organizer->SubmitRequest(kRequestPairing, answer == kAlertYes ? 1 : 0);
}

void SkatTableView::AskForNextGameDay() {
    TournamentServer* organizer = Organizer();
    if (organizer == nullptr || organizer->Block().sessionStarted == 0)
        return;
    if (ShowQuestionAlert(kTableMessageList, kIndexChangeGameDay, ""))
        organizer->SubmitRequest(kRequestGameDay, 0);
}

void SkatTableView::NoteSeriesEnd() {
    KeepPort keep;
    Port().SetPort(window_);
    TournamentServer* server = Tournament();
    BookPassedDeal(server != nullptr ? SkatScoreCount(server->FetchTableResult().data()) : -1);
    pairingEnded_ = true;
    TableServices& services = CurrentTableServices();
    // After the pairing's last game New Deal asks for the next pairing.
    if (phase_ == kSkatPhaseBidding) {
        HideActionButtons(false);
        phase_ = kSkatPhaseGameOver;
    }
    ShowItem(kSkatItemStart, true);
    EnableItem(kSkatItemStart, true);
    const int kind = server != nullptr ? server->Block().sessionKind : 0;
    if (kind == kKindSingleTable) {
        // The table's series is over: its final ranking, as at a table of one's own.
        EndSeries();
        EnableItem(kSkatItemStart, false);
    } else if (kind == kKindChampionship) {
        // A cup's round goes on while it has more than one table; the end of
        // its only table (the final, whatever its field) decides the cup.
        const Bytes overview = server->FetchPairingOverview(1);
        const bool final = overview.size() >= kPairingOverviewHead && GetI16(overview.data() + 6) <= 1 &&
                           overview[10] == 0;
        if (!final) {
            ShowStopAlert(kTableMessageList, kIndexPairingEnded, "");
        } else {
            ShowCupRanking(*this, *server);
            cupRankingShown_ = true;
        }
    } else if (kind == kKindLeague) {
        ShowStopAlert(kTableMessageList, kIndexPairingEnded, "");
    }
    services.ReloadResultList();
    services.RedrawChildWindows(true, true);
    Invalidate();
}

void SkatTableView::OnSeatWithoutTable(const std::array<std::string, 4>& names) {
    // The board of the booked pairing's last game, whose New Deal asks for the next pairing.
    KeepPort keep;
    Port().SetPort(window_);
    session_->SetRunByOrganizer(true);
    session_->SetSeatNames({"", names[1], names[2], ""});
    session_->SetComputerSeats(false, true, true);
    pairingEnded_ = true;
    if (TournamentServer* server = Tournament())
        gameDay_ = server->Block().gameDay;
    if (phase_ != kSkatPhaseGameOver) {
        HideActionButtons(false);
        DisarmTimer();
        phase_ = kSkatPhaseGameOver;
    }
    ShowItem(kSkatItemStart, true);
    EnableItem(kSkatItemStart, true);
    UpdateTitle();
    CurrentTableServices().ReloadResultList();
    Invalidate();
}

ShownGame SkatTableView::GameShown() {
    ShownGame shown;
    shown.skat = session_;
    switch (phase_) {
    case kSkatPhaseDealing:
    case kSkatPhaseBidding: shown.moment = ShownMoment::Reservations; break;
    case kSkatPhaseDeclaration: shown.moment = ShownMoment::Declaration; break;
    case kSkatPhasePlay: shown.moment = ShownMoment::CardPlay; break;
    case kSkatPhaseGameOver: shown.moment = ShownMoment::Result; break;
    default: break;
    }
    return shown;
}

void SkatTableView::OnGameResumed(const DealNotice& deal) {
    // The table has taken up the game the view shows: the declaration the
    // human makes, the card play where it stands, or the result, whose New
    // Deal goes on.
    KeepPort keep;
    Port().SetPort(window_);
    session_->SetRunByOrganizer(true);
    session_->SetComputerSeats(false, true, true);
    session_->SetSeatNames({"", deal.names[1], deal.names[2], ""});
    SetOrganizerFlag(deal.alone);
    gameDay_ = int16_t(deal.gameDay);
    pairingEnded_ = false;
    cupRankingShown_ = false;
    if (phase_ == kSkatPhaseGameOver) {
        ShowItem(kSkatItemStart, true);
        EnableItem(kSkatItemStart, true);
    }
    UpdateTitle();
    CurrentTableServices().ReloadResultList();
    Invalidate();
}

void SkatTableView::ForgetOrganizerTable() {
    // The table is gone: what the view shows is its own again.
    session_->SetRunByOrganizer(false);
    session_->SetSeatNames({});
    pairingEnded_ = false;
    waitingForOrganizer_ = false;
}

void SkatTableView::OnLeave(int seat) {
    TellWhyTheTableGoes(seat);
    ForgetOrganizerTable();
    KeepPort keep;
    Port().SetPort(window_);
    HideActionButtons(false);
    phase_ = kSkatPhaseWaiting;
    SetPhase(kSkatPhaseWaiting, true);
    Invalidate();
}

void SkatTableView::OnMessage(int type, int data) {
    KeepPort keep;
    Port().SetPort(window_);
    if (type == kMessageWindowUpdate) {
        NotifyOwner((data & 7) == 1 ? 1 : 0, (data >> 8) & 0xFF);
        return;
    }
    if (type == kMessageSeatAction) {
        OnSkatChoice(data);
        return;
    }
    if (type != kMessageText)
        return;
    TableServices& services = CurrentTableServices();
    TournamentServer* server = Tournament();
    if (data == kIndexCupWinner && server != nullptr) {
        // Shown once: when the final table ended here, the next pairing asked for finds the cup decided.
        if (!cupRankingShown_)
            ShowCupRanking(*this, *server);
        cupRankingShown_ = false;
    } else if (data == kIndexLeagueWinner && server != nullptr) {
        const TournamentServer::Winners winners = server->FindWinners(false);
        services.ShowGameEndDialog(winners.names[0].c_str(), winners.names[1].c_str(), winners.names[2].c_str(), 2);
    } else {
        if (data == kIndexNoPairing || data == kIndexNoPairingChampionship)
            services.PlaySoundEvent(kSoundNoPairing, -1);
        ShowStopAlert(kTableMessageList, data, "");
    }
    if (gStoryMode)
        CheckMoneyAfterGame();
}
