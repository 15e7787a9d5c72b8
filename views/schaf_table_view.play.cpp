// The Schafkopf table's card play: the human's card with the rules of the
// called ace and the misplay rule, the computer seats' cards that follow it
// or Put Away, and the announcements they make.

#include <algorithm>
#include <cmath>

#include "doko/preferences.h"
#include "doko/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "shell/shell_state.h"
#include "toolbox/alerts.h"
#include "toolbox/string_lists.h"
#include "toolbox/ticks.h"
#include "views/schaf_table_view.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {

constexpr int kIndexMustFollowSuit = 31;  // list 1501
constexpr int kIndexMisplayLost = 75;     // list 1501
// List 1700: why the called-ace rules refuse a card, by SchafPlayCode 2 to 5.
constexpr int kCalledAceRefusals[] = {102, 103, 104, 107};

constexpr int kSoundMisplayOpponent = 1502;
constexpr int kSoundMisplayDeclarer = 1515;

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

    schaf_->AfterCardPlayed(0, int(std::lround(double(TickCount() - turnStartTicks_) * 16.66)));
    const bool partnerNowKnown = !partnerKnownBefore && IsSeat(b.reList[1]);
    if (!player.IsCalledGame() || partnerNowKnown)
        DrawGameInfo(0, 0);
    if (!IsSeat(declarerBefore) && IsSeat(b.declarer)) {
        const Rect area = GetPlayArea();
        Port().EraseRect(area);
        RepaintArea(area);
    }
    if (IsFullSizeHand()) {
        uint8_t hand[kMaxHandPlaces];
        HumanHand(hand);
        DrawHandRow(hand);
    }
    DrawSeatArea(0, card, b.trickLeader != 1, true);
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
    if (schaf_->IsPlayBlocked(0)) {
        playAllowed_ = false;
    } else {
        EnableItem(kItemPutAway, true);
        trickAwaitsPutAway_ = true;
        ArmTimer();
    }
    services.RedrawChildWindows(false, false);
    ResetIdleClock();
    return true;
}

void SchafTableView::ContinuePlay() {
    FourPlayerTableView::ContinuePlay();
    EngineBlock& b = schaf_->Player().Block();
    const int shownAtStart = b.announcementCount;
    for (int seat = schaf_->GetCurrentSeat();; seat = (seat + 1) % 4) {
        bool announced = false;
        bool heldBack = false;
        if (schaf_->RunComputerTurns(announced, heldBack))
            break;
        if (IsSeat(seat))
            DrawSeatArea(seat, schaf_->GetCardPlayedBy(seat), IsComputerSeat((seat + 1) % 4), true);
    }
    ShowAnnouncementsSince(shownAtStart);
    schaf_->Player().SelectActingSeat(0);
    CurrentTableServices().RefreshBeginnerNotes(kNotesHumansLead);
    turnStartTicks_ = TickCount();
    ResetIdleClock();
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
