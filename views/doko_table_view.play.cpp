// The Doppelkopf table's card play: the human's card with its sow questions,
// its legality and the misplay rule; the computer seats' cards that follow it
// or that follow Put Away, with their announcements and pauses.

#include <algorithm>

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "organizer/tournament_server.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/string_lists.h"
#include "toolbox/ticks.h"
#include "views/doko_table_view.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {


constexpr int kIndexSowQuestion = 134;       // list 1600
constexpr int kIndexSuperSowQuestion = 135;  // list 1600
constexpr int kIndexMustFollowSuit = 31;     // list 1501
constexpr int kIndexMisplayLost = 75;        // list 1501

constexpr int kSoundMisplayOpponent = 1502;
constexpr int kSoundMisplayRe = 1515;
constexpr int kSoundSow = 1650;
constexpr int kSoundSuperSow = 1651;

constexpr int kNotesAfterAnnouncement = 0;
constexpr int kNotesClubQueen = 3;
constexpr int kNotesHumansLead = 4;

constexpr int kConditionMisplayLoses = 1;  // of the pub table conditions

}  // namespace

// True means the card was laid and the seats after the human have played. False means it was
// refused: goOn stays true if the human may pick another card, and turns false when the misplay
// has ended the game.
bool DokoTableView::PlaySelectedCard(int card, bool& goOn, bool secondCopy) {
    DokoStrategy1& player = doko_->Player();
    EngineBlock& b = player.Block();
    DealState& deal = doko_->Deal();
    const DokoSettings* rules = doko_->Rules();
    TableServices& services = CurrentTableServices();
    const int shownAtStart = b.announcementCount;
    // VoiceSowChange compares the deal with these two members, so they must hold the present state
    // before this turn can alter it.
    sowSeatSeen_ = deal.sowSeat;
    superSowSeatSeen_ = deal.superSowSeat;
    gGameModified = 1;
    goOn = true;
    // At the organizer's table the sow is announced at the table, and the view follows it.
    const bool organizer = RunByOrganizer();
    // At the organizer's table the announcement is only submitted; at a local table it is entered
    // at once for seat 0, the human.
    auto announce = [&](int kind) {
        if (organizer)
            SubmitUsersAnnouncement(kind);
        else if (kind == kAnnounceSow)
            doko_->SetSauSeat(0);
        else
            doko_->SetSupersauSeat(0);
        InvalidateTopArea();
    };

    if (card == kDiamondAce && deal.sowSeat == kNoSeat && player.CanAnnounceSau(0) &&
        ShowQuestionAlert(kGeneralTextList, kIndexSowQuestion, "")) {
        announce(kAnnounceSow);
        // Takes in the human's own sow, so the play loop does not voice it as a change.
        sowSeatSeen_ = deal.sowSeat;
    }
    // A separate test and not an else: if superSowCard is the ace of diamonds too, one card can
    // bring up both questions.
    if (rules != nullptr && card == rules->superSowCard && deal.superSowSeat == kNoSeat &&
        player.CanAnnounceSupersau(0) && ShowQuestionAlert(kGeneralTextList, kIndexSuperSowQuestion, "")) {
        announce(kAnnounceSuperSow);
        superSowSeatSeen_ = deal.superSowSeat;
    }

    // Read before the card is played, because only the old value can show below that this card
    // made the declarer known.
    const int declarerBefore = b.declarer;
    if (doko_->PlayHumanCard(card, 0, secondCopy) == 0) {
        // Either source is enough. Without a rules record only the story mode condition can make a
        // misplay lose the game.
        const bool misplayLoses = (rules != nullptr && rules->misplayLoses != 0) ||
                                  (gStoryMode && (preferences_->data.tableStateWord & kConditionMisplayLoses) != 0);
        if (!misplayLoses) {
            // The card stays in the hand: it is seen there while the box says why.
            RedrawHumanHand();
            ShowStopAlert(kTableMessageList, kIndexMustFollowSuit, "");
            return false;
        }
        const bool humanIsRe = b.reList[0] == 0 || b.reList[1] == 0;
        services.PlaySoundEvent(humanIsRe ? kSoundMisplayRe : kSoundMisplayOpponent, -1);
        ShowNoteAlert(kTableMessageList, kIndexMisplayLost, "");
        if (IsSessionBusy())
            if (TournamentServer* server = Tournament())
                server->SubmitEndHand(1);
        earlyEndValue_ = doko_->EndGameEarly(0) ? 1 : 0;
        SetPhase(kPhaseGameOver, false);
        goOn = false;
        return false;
    }

    // The last argument is false when seat 1 led: the order is then 1, 2, 3, 0, so the human's
    // card completes the trick.
    ShowHumanCard(card, declarerBefore == kNoSeat && b.declarer != kNoSeat, b.trickLeader != 1);
    RunPlayLoop(true);
    if (b.announcementCount != shownAtStart)
        services.RefreshBeginnerNotes(kNotesAfterAnnouncement);
    if (IsSessionBusy()) {
        playAllowed_ = false;
        if (organizer)
            SubmitUsersCard(card);
    } else {
        EnableItem(kItemPutAway, true);
        trickAwaitsPutAway_ = true;
        ArmTimer();
    }
    services.RedrawChildWindows(false, false);
    ResetIdleClock();
    return true;
}

// Runs one computer turn per pass until the session reports the end. After the human's card
// NextComputerSeat plays the rest of the trick; otherwise RunComputerTurns plays the seats before
// him. New announcements are shown before the card is drawn, except those held back, which follow
// it.
void DokoTableView::RunPlayLoop(bool afterHumanCard) {
    DokoStrategy1& player = doko_->Player();
    EngineBlock& b = player.Block();
    DealState& deal = doko_->Deal();
    const DokoSettings* rules = doko_->Rules();
    TableServices& services = CurrentTableServices();
    // A missing rules record or a negative waitTime gives 0, which removes the scaled pauses; the
    // fixed waits of 30 and 50 stay.
    const uint32_t w = rules != nullptr ? uint32_t(std::max<int>(rules->waitTime, 0)) : 0;
    const int shownAtStart = b.announcementCount;
    // Counts the announcements already shown; whatever b.announcementCount has beyond it is new.
    int shown = b.announcementCount;
    int pending = -1;
    int seat = afterHumanCard ? b.actingSeat : doko_->GetCurrentSeat();
    for (;;) {
        bool announced = false;
        bool heldBack = false;
        // The seat the turn loop plays: the next one without a card.
        if (!afterHumanCard && IsSeat(doko_->SeatToMove()))
            seat = doko_->SeatToMove();
        if (afterHumanCard ? doko_->NextComputerSeat(announced, heldBack)
                           : doko_->RunComputerTurns(announced, heldBack))
            break;
        // NextComputerSeat leaves its seat in actingSeat, so that is read after the call. For
        // RunComputerTurns the seat had to be taken before the call, since laying the card changes
        // SeatToMove.
        if (afterHumanCard)
            seat = b.actingSeat;
        if (b.announcementCount == shown) {
            if (announced)
                services.Wait(8 * w);
        } else if (heldBack) {
            // The announcement follows the seat's card: shown after it.
            pending = b.announcementCount;
            // Keeps the new announcement out of sight until the card is drawn. With shown at 2 and
            // a count of 3, pending holds 3 and the count goes back to 2 until the block after
            // DrawSeatArea restores it.
            b.announcementCount = int16_t(shown);
        } else {
            const bool thirdInTrick = player.TrickPosition(seat) == 3;
            const SignalWords& signals = b.signals;
            if (announced && signals.re == 8 && thirdInTrick)
                services.Wait((afterHumanCard ? 4 : 6) * w);
            else if (announced && !afterHumanCard && seat == signals.signallingSeat &&
                     (signals.kontra == 12 || signals.kontra == 3))
                services.Wait(6 * w);
            // The newest announcement then gets a showing of its own. With shown at 1 and a count
            // of 3, the count drops to 2 and one is voiced, then it returns to 3 and the last is
            // voiced.
            const bool holdNewest = announced && doko_->LastTwoTricksAlike();
            if (holdNewest)
                --b.announcementCount;
            PrepareTrickCollect();
            VoiceAnnouncements(b.announcementCount - shown);
            ShowAnnouncements(seat, -1, 1);
            shown = b.announcementCount;
            if (announced) {
                services.Wait(afterHumanCard ? 6 * w : 30);
                if (holdNewest) {
                    ++b.announcementCount;
                    PrepareTrickCollect();
                    VoiceAnnouncements(1);
                    ShowAnnouncements(seat, -1, 1);
                    shown = b.announcementCount;
                }
                bool signalled = false;
                // Announcements added here are not yet in shown, so a further pass finds them as
                // new.
                doko_->AskComputerAnnouncements(signalled, kNoSeat);
                services.Wait(2 * w);
            }
        }
        VoiceSowChange();
        if (afterHumanCard && IsSeat(seat) && b.trickCards[seat] == kClubQueen && shown == shownAtStart)
            services.RefreshBeginnerNotes(kNotesClubQueen);
        if (deal.announcementInterrupted == 0 && IsSeat(seat)) {
            const int next = (seat + 1) % 4;
            // Pauses only if another card is due. If seat 2 led, seat 1 has seat 2 next: the trick
            // is full and there is no wait. Before the human's card, seat 3 does not wait because
            // seat 0 is next.
            const bool wait = afterHumanCard ? next != b.trickLeader : IsComputerSeat(next);
            DrawSeatArea(seat, doko_->GetCardPlayedBy(seat), wait, true);
        }
        if (pending >= 0 && heldBack) {
            services.Wait(50);
            b.announcementCount = int16_t(pending);
            DrawBottomBar();
            VoiceAnnouncements(pending - shown);
            ShowAnnouncements(seat, -1, pending - shown);
            shown = b.announcementCount;
            pending = -1;
        }
        if (doko_->WasCardPlayedInTrick(seat))
            ShowAnnouncements(seat, -1, 1);
    }
}

// Takes up a loaded deal where computer seats were due. Whether the human's card already lies in
// the trick decides which form of RunPlayLoop goes on; if he is to move, nothing is played.
void DokoTableView::ResumeLoadedPlay() {
    if (IsSessionBusy())
        return;  // the organizer that runs the table plays its seats
    DealState& deal = doko_->Deal();
    EngineBlock& b = doko_->Player().Block();
    if (deal.continuePending != 0) {
        // The trick was put away before the save: cleared as the next card clears it.
        doko_->GameEnded(true);
        deal.continuePending = 0;
        trickAwaitsPutAway_ = false;
        EnableItem(kItemPutAway, false);
    }
    const int seat = doko_->SeatToMove();
    if (!doko_->IsComputerSeat(seat))
        return;
    if (b.trickCards[0] != 0) {
        // The human has laid his card: the seats after him follow it, as
        // after his card in play (a turn stopped for an announcement goes
        // on with its own seat).
        if (deal.announcementInterrupted == 0)
            b.actingSeat = int16_t(doko_->Player().PreviousSeat(seat));
        RunPlayLoop(true);
        EnableItem(kItemPutAway, true);
        trickAwaitsPutAway_ = true;
    } else {
        // The seats before him, as after Put Away.
        RunPlayLoop(false);
        doko_->Player().SelectActingSeat(0);
    }
}

void DokoTableView::ContinuePlay() {
    FourPlayerTableView::ContinuePlay();
    DokoStrategy1& player = doko_->Player();
    EngineBlock& b = player.Block();
    // Taken again here because this loop does not start from PlaySelectedCard, which otherwise
    // sets them.
    sowSeatSeen_ = doko_->Deal().sowSeat;
    superSowSeatSeen_ = doko_->Deal().superSowSeat;
    RunPlayLoop(false);
    player.SelectActingSeat(0);
    int nextLevel = -1;
    // When the human leads, no computer seat plays before him, so this is where they can announce
    // ahead of his card.
    if (!IsSessionBusy() && b.trickLeader == 0 && player.AnnouncementForCardsLeft(0, nextLevel)) {
        const int shown = b.announcementCount;
        bool signalled = false;
        doko_->AskComputerAnnouncements(signalled, 0);
        if (b.announcementCount != shown) {
            PrepareTrickCollect();
            VoiceAnnouncements(b.announcementCount - shown);
            ShowAnnouncements(b.announcements[b.announcementCount - 1].seat, -1, 1);
        }
    }
    CurrentTableServices().RefreshBeginnerNotes(kNotesHumansLead);
    turnStartTicks_ = TickCount();
    ResetIdleClock();
}

// Reports one change per call. If both seats have changed, the sow goes first and
// superSowSeatSeen_ keeps its old value, so the next call voices the super sow.
void DokoTableView::VoiceSowChange() {
    const DealState& deal = doko_->Deal();
    TableServices& services = CurrentTableServices();
    if (deal.sowSeat != sowSeatSeen_) {
        sowSeatSeen_ = deal.sowSeat;
        services.PlaySoundEvent(kSoundSow, deal.sowSeat);
        RedrawHandAfterSow();
    } else if (deal.superSowSeat != superSowSeatSeen_) {
        superSowSeatSeen_ = deal.superSowSeat;
        services.PlaySoundEvent(kSoundSuperSow, deal.superSowSeat);
        RedrawHandAfterSow();
    }
}

// Draws the hand at once and takes the play area, except its lowest 20 units, out of the pending
// update so that it is not painted twice.
void DokoTableView::RedrawHandAfterSow() {
    Rect area = GetPlayArea();
    area.bottom -= 20;
    Port().ValidateRect(window_, area);
    PrepareTrickCollect();
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    DrawHandRow(hand);
}

void DokoTableView::PrepareTrickCollect() {
    DrawBottomBar();
    DrawGameInfo(0, 0);
}
