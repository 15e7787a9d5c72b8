// The Schafkopf table's card play: the human's card with the rules of the
// called ace and the misplay rule, the computer seats' cards that follow it
// or Put Away, and the announcements they make.

#include <algorithm>

#include "records/preferences.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "program/program_state.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/geometry.h"
#include "toolbox/input_record.h"
#include "toolbox/services.h"
#include "toolbox/waits.h"
#include "toolbox/string_lists.h"
#include "toolbox/ticks.h"
#include "views/schaf_table_view.h"
#include "views/table_items.h"
#include "views/table_services.h"
#include "views/table_voices.h"

using namespace schaf_voices;

namespace {

constexpr int kIndexMustFollowSuit = 31;  // list 1501
constexpr int kIndexMisplayLost = 75;     // list 1501
// List 1700: why the called-ace rules refuse a card, by SchafPlayCode 2 to 5.
constexpr int kCalledAceRefusals[] = {102, 103, 104, 107};

constexpr int kIndexGiveUpQuestion = 9;   // list 1501
constexpr int kIndexGivesUp = 96;         // list 1501
constexpr int kIndexFailedToFollow = 136; // list 1501
constexpr int kIndexIPlay = 1;            // list 1700
constexpr int kIndexNo = 2;               // list 1700

constexpr int kNotesHumansLead = 4;
constexpr int kConditionMisplayLoses = 1;  // of the pub table conditions

}  // namespace

bool SchafTableView::PlaySelectedCard(int card, bool& goOn, bool /*secondCopy*/) {
    SchafPlayer& player = schaf_->SchafComputer();
    EngineBlock& b = player.Block();
    TableServices& services = CurrentTableServices();
    gGameModified = 1;
    goOn = true;
    const int shownAtStart = b.announcementCount;
    const bool partnerKnownBefore = IsSeat(b.reList[1]);
    const int declarerBefore = b.declarer;

    const int code = schaf_->PlayCardCode(0, card);
    if (code != kPlayAllowed || schaf_->PlayHumanCard(card, 0, false) == 0) {
        if (code >= kPlayMustCallAce && code <= kPlayKeepCalledCard)
            ShowStopAlert(kGameTextList, kCalledAceRefusals[code - kPlayMustCallAce], "");
        const SchafSettings* rules = schaf_->SchafRules();
        const bool misplayLoses = (rules != nullptr && rules->options24[kSchafMisplayLoses] != 0) ||
                                  (gStoryMode && (preferences_->data.tableStateWord & kConditionMisplayLoses) != 0);
        if (!misplayLoses) {
            if (code == kPlayRefused)
                ShowStopAlert(kTableMessageList, kIndexMustFollowSuit, "");
            return false;
        }
        const bool bothKnown = IsSeat(b.reList[1]) && IsSeat(b.declarer);
        services.PlaySoundEvent(bothKnown ? kSoundMisplayOpponent : kSoundMisplayDeclarer, -1);
        ShowNoteAlert(kTableMessageList, kIndexMisplayLost, "");
        earlyEnd_ = schaf_->EndGameEarly(0) ? 1 : 0;
        SetPhase(kPhaseGameOver, false);
        goOn = false;
        return false;
    }

    const bool partnerNowKnown = !partnerKnownBefore && IsSeat(b.reList[1]);
    if (!player.IsCalledGame() || partnerNowKnown)
        DrawGameInfo(0, 0);
    ShowHumanCard(card, !IsSeat(declarerBefore) && IsSeat(b.declarer), b.trickLeader != 1);
    for (;;) {
        bool announced = false;
        bool heldBack = false;
        if (schaf_->NextComputerSeat(announced, heldBack))
            break;
        const int seat = b.actingSeat;
        if (IsSeat(seat))
            DrawSeatArea(seat, schaf_->GetCardPlayedBy(seat), (seat + 1) % 4 != b.trickLeader, true);
    }
    ShowAnnouncementsSince(shownAtStart);
    if (!partnerKnownBefore && IsSeat(b.reList[1]))
        RedrawAnnouncements();
    AwaitPutAway();
    services.RedrawChildWindows(false, false);
    ResetIdleClock();
    return true;
}

void SchafTableView::ContinuePlay() {
    FourPlayerTableView::ContinuePlay();
    EngineBlock& b = schaf_->Player().Block();
    const int shownAtStart = b.announcementCount;
    PlaySeatsBeforeThePlayer();
    ShowAnnouncementsSince(shownAtStart);
    schaf_->Player().SelectActingSeat(0);
    CurrentTableServices().RefreshBeginnerNotes(kNotesHumansLead);
    turnStartTicks_ = TickCount();
    ResetIdleClock();
}

void SchafTableView::ResumeLoadedPlay() {
    // The organizer that runs the table plays its seats.
    if (schaf_->IsPlayBlocked(0))
        return;
    EngineBlock& b = schaf_->Player().Block();
    const int seat = schaf_->SeatToMove();
    if (!IsSeat(seat) || !schaf_->IsComputerSeat(seat))
        return;
    const int shownAtStart = b.announcementCount;
    bool announced = false;
    bool heldBack = false;
    if (b.trickCards[0] != 0) {
        // The human's card is down: the seats after him follow it, as after his card.
        b.actingSeat = int16_t(schaf_->Player().PreviousSeat(seat));
        while (!schaf_->NextComputerSeat(announced, heldBack))
            DrawSeatArea(b.actingSeat, schaf_->GetCardPlayedBy(b.actingSeat), (b.actingSeat + 1) % 4 != b.trickLeader,
                         true);
        ShowAnnouncementsSince(shownAtStart);
        AwaitPutAway();
        return;
    }
    // The seats before him, as after Put Away; the trick on the table stays.
    PlaySeatsBeforeThePlayer();
    ShowAnnouncementsSince(shownAtStart);
    schaf_->Player().SelectActingSeat(0);
}

void SchafTableView::PlaySeatsBeforeThePlayer() {
    for (;;) {
        bool announced = false;
        bool heldBack = false;
        const int seat = schaf_->SeatToMove();
        if (schaf_->RunComputerTurns(announced, heldBack))
            break;
        if (IsSeat(seat))
            DrawSeatArea(seat, schaf_->GetCardPlayedBy(seat), IsComputerSeat((seat + 1) % 4), true);
    }
}

void SchafTableView::Announce(int kind) {
    if (schaf_->AnnounceForHuman(kind)) {
        gGameModified = 1;
        RedrawAnnouncements();
    }
}

void SchafTableView::ShowAnnouncementsSince(int shownBefore) {
    const int count = schaf_->Player().Block().announcementCount - shownBefore;
    if (count <= 0)
        return;
    RedrawAnnouncements();
    VoiceAnnouncements(count);
}

void SchafTableView::ShowDeclarer() {
    const EngineBlock& b = schaf_->Player().Block();
    int seat = b.declarer;
    if (!IsSeat(seat) && schaf_->SchafComputer().fields.calledSuit != -1)
        seat = b.reList[0];
    VoiceGame(IsSeat(seat) ? seat : -1, b.trumpSuit, b.gameKind);
}

void SchafTableView::GiveUp(int seat, bool failedToFollow, bool withoutQuestion) {
    // Only a game being played can be given up; anything else would score a game that never was.
    if (phase_ != kPhasePlay)
        return;
    if (seat == 0 && !withoutQuestion && !ShowQuestionAlert(kTableMessageList, kIndexGiveUpQuestion, ""))
        return;
    earlyEnd_ = schaf_->ClaimRemainingTricks(seat, withoutQuestion) ? 1 : 0;
    if (seat != 0)
        ShowNoteAlert(kTableMessageList, failedToFollow ? kIndexFailedToFollow : kIndexGivesUp,
                      SeatName(seat).c_str());
    SetPhase(kPhaseGameOver, false);
}

void SchafTableView::EndSeries() {
    const std::array<int16_t, 4> seats = SeatsByTotal();
    const int ranking[4] = {seats[0], seats[1], seats[2], seats[3]};
    // The human's final place goes into the Schafkopf record's series counters.
    RecordSeatStatistic(ranking, 0, CurrentTableServices().OrganizerSessionKind(), false);
    CurrentTableServices().ShowGameEndDialog(SeatName(seats[0]).c_str(), SeatName(seats[1]).c_str(),
                                             SeatName(seats[2]).c_str(), 1);
}

void SchafTableView::ShowSuggestion() {
    if (gWaitDepth > 0)
        return;
    TableView::ShowSuggestion();
    TableServices& services = CurrentTableServices();
    // What the computer player would play with the human's hand.
    int suit = kNoTrumpSuit;
    if (phase_ == kPhaseDealt || phase_ == kPhaseBidding)
        schaf_->GetSeatGame(0, suit);  // evaluates the hand once
    const GameWish wish = schaf_->Player().Seat(0).gameWish;
    if (phase_ == kPhaseDealt) {
        bool play = wish.kind != 0 && !(wish.kind & kNobodyPlaysFlag);
        if (KindOf(wish.kind) == kCalledGame)
            for (int seat = Leader(); seat != 0; seat = (seat + 1) % 4)
                if (schaf_->GetSeatCall(seat) == kCallPlay)
                    play = false;  // a call before the human's takes the called game
        services.ShowSuggestionMessage(IndString(kGameTextList, play ? kIndexIPlay : kIndexNo));
        return;
    }
    if (phase_ == kPhaseBidding) {
        services.ShowSuggestionMessage(
            GameNameText(wish.kind, wish.trumpSuit, schaf_->SchafComputer().fields.calledSuit));
        return;
    }
    if (phase_ != kPhasePlay)
        return;
    int kind = -1;
    bool announced = false;
    bool heldBack = false;
    int reason = 0;
    const int card = schaf_->ComputeSchafHint(kind, announced, heldBack, reason, gShiftDown != 0);
    if (card == 0) {
        SysBeep(1);
        ReportProgrammingError("Vorschlag-Karten Err");
        return;
    }
    // The card becomes the selection and is drawn with its frame; the frame
    // stays on it, so that Enter plays the card suggested.
    FrameSuggestedCard(card);
}

// The two pictures at the foot of the hand, in the spaces left and right of
// its row; while the calling round asks, the right one gives way to the box
// of the question where that box stands beside the hand (the question box
// on the large screen), and stays where the box stands in the play area.
void SchafTableView::DrawTableExtras() {
    if (phase_ == kPhaseGameOver || IsFullSizeHand())
        return;
    DrawingPort& port = Port();
    const Rect bounds = GetBounds();
    const Rect& first = HandPlace(0);
    const Rect& fourth = HandPlace(3);
    const bool asking = phase_ == kPhaseDealt || phase_ == kPhaseBidding;
    Rect panelBox;
    if (asking) {
        const int state = ReservationState();
        const bool questionBox =
            state == kCallStateAsk || state == kCallStateRequiredSolo || state == kCallStateComputersSettle;
        panelBox = questionBox ? GetQuestionBoxRect() : GetChoiceBoxRect();
    }
    auto draw = [&](PictureHandle& picture, int id, int spaceLeft, int spaceRight, bool givesWay) {
        if (picture == nullptr)
            picture = port.LoadPicture(id);
        if (picture == nullptr)
            return;
        const Rect frame = port.PictureFrame(picture);
        const int width = frame.right - frame.left;
        if (width > spaceRight - spaceLeft)
            return;  // no room beside the hand on this screen
        const int left = spaceLeft + (spaceRight - spaceLeft - width) / 2;
        const Rect place{left, first.top + 10, left + width, first.top + 10 + frame.bottom - frame.top};
        if (givesWay && RectsOverlap(place, panelBox))
            return;
        port.DrawPicture(picture, place);
    };
    draw(derivedPicture2_, kSchafDecorationLeft, bounds.left, first.left, false);
    draw(derivedPicture3_, kSchafDecorationRight, fourth.right, bounds.right, asking);
}

Rect SchafTableView::DrawBubble() {
    const Rect bubble = TableView::DrawBubble();
    const int seat = BubbleSeat();
    if (!BubbleShown() || IsEmptyRect(bubble) || !IsSeat(seat))
        return bubble;
    const SchafPlayer& player = schaf_->SchafComputer();
    // The solo's declarer is marked as such.
    std::string soloLine;
    if (player.IsSoloGame() && seat == player.Block().reList[0])
        soloLine = gEnglishLanguage ? "*S*" : "Solo";
    // The points line sums the seat's partners: in a solo an opponent's two fellows.
    DrawSeatBubble(bubble, seat, player, soloLine, PartnersLine::OnceKnown);
    return bubble;
}
