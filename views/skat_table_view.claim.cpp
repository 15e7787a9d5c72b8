// Claiming the rest of a Skat game: the human's claim command, and what the
// table does with the verdict on any seat's claim.

#include "doko/program_flags.h"
#include "program/program_state.h"
#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "skat/skat_cards.h"
#include "skat/skat_session.h"
#include "toolbox/alerts.h"
#include "toolbox/string_lists.h"
#include "views/skat_table_view.h"
#include "views/table_services.h"

namespace {

// Another seat's claim, as the human hears of it (list 1503).
constexpr int kIndexSeatTakesRest = 51;
constexpr int kIndexSeatTakesNoTrick = 52;
constexpr int kIndexSeatNotSecureIn = 53;
constexpr int kIndexSeatNotSecure = 54;

bool NullGame(const SkatSession& session) { return session.Analysis().playKind == kFamilyNull; }

}  // namespace

void ClaimRestCommand(SkatTableView& view) {
    SkatSession& session = *view.Session();
    if (!ShowQuestionAlert(kCardNameList, kClaimQuestion, ""))
        return;
    gGameModified = 1;
    int out = -1;
    const bool secure = session.CheckClaimSecure(out);
    const ClaimNote note = ClaimNoteFor(secure, NullGame(session), out);
    const std::string name = note.nameItem != 0 ? IndString(kCardNameList, note.nameItem) : std::string();
    ShowNoteAlert(kCardNameList, note.item, name.c_str());
    view.NotifyOwner(secure ? 0 : 1, 0);
    CurrentTableServices().RedrawChildWindows(true, true);
    view.Invalidate();
}

void SkatTableView::NotifyOwner(int playOn, int seat) {
    if (phase_ != kSkatPhasePlay || !IsSkatSeat(seat))
        return;
    if (putAwayPending_) {
        OnCommand(kSkatItemPutAway);
        if (phase_ != kSkatPhasePlay)
            return;  // that was the last trick: nothing is left to claim
    }
    TableView::NotifyOwner(playOn, seat);
    if (seat == 0)
        if (TournamentServer* organizer = Organizer())
            organizer->SubmitRequest(kRequestClaim, playOn);
    if (seat != 0) {
        int out = -1;
        const bool secure = session_->CheckClaimSecure(out);
        const bool null = NullGame(*session_);
        const std::string name = SeatName(seat);
        if (secure)
            ShowNoteAlert(kCardNameList, null ? kIndexSeatTakesNoTrick : kIndexSeatTakesRest, name.c_str());
        else if (null || out < 0 || out > 3)
            ShowNoteAlert(kCardNameList, kIndexSeatNotSecure, "");
        else
            ShowNoteAlert(kCardNameList, kIndexSeatNotSecureIn, IndString(kCardNameList, out + 1).c_str());
    }
    if (playOn != 0)
        return;
    // The rest goes to the declarer: the claimer concedes it when he defends,
    // a defender concedes it when the declarer claims.
    const int declarer = session_->Declarer();
    const int conceding = seat == declarer ? NextSeatOfThree(declarer) : seat;
    gameEndedEarly_ = session_->ClaimRemainingTricks(conceding, false);
    SetPhase(kSkatPhaseGameOver, false);
}
