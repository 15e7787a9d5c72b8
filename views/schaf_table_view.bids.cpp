// The Schafkopf table's calling round: the panels of the calling states
// with their buttons, and the seats' answers walked in two halves around
// the human's, drawn at their seats and voiced.

#include <algorithm>

#include "media/card_sets.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "toolbox/waits.h"
#include "views/layout_table.h"
#include "views/schaf_table_view.h"
#include "views/table_items.h"
#include "views/table_services.h"
#include "views/table_voices.h"

using namespace schaf_voices;

namespace {

// Texts of list 1700.
constexpr int kIndexIPlay = 1;
constexpr int kIndexDoYouPlay = 3;
constexpr int kIndexGood = 5;
constexpr int kIndexContinue = 6;
constexpr int kIndexContinueQuestion = 65;
constexpr int kIndexCallFollowingAce = 66;
constexpr int kIndexPot = 93;
constexpr int kIndexAnnounceSolo = 101;
// Texts of list 1600.
constexpr int kIndexYes = 6;
constexpr int kIndexNo = 7;
constexpr int kIndexRequiredSoloQuestion = 13;
constexpr int kIndexWhatDoYouPlay = 19;

// The calls to PlaceItemGroup write each group's length out as a number (5 here, then 4, 8, 10 and
// 4 for the groups below), so an item added to or taken from a list needs its number changed there
// too.
constexpr int kCallGroup[] = {kSchafItemCallAnchor, kSchafItemPlay, kSchafItemPass, kSchafItemPot,
                              kSchafItemContinue};
constexpr int kSoloGroup[] = {kSchafItemSoloAnchor, kSchafItemSoloNow, kSchafItemSoloNo, kSchafItemSoloContinue};
constexpr int kGameGroup[] = {kSchafItemGameCombo,   kSchafItemChoiceAnchor, kSchafItemConfirm,
                              kSchafItemDiamonds,    kSchafItemDiamonds + 1, kSchafItemDiamonds + 2,
                              kSchafItemClubs,       kSchafItemGiveWay};
constexpr int kSuitGroup[] = {kSchafItemChoiceAnchor, kSchafItemConfirm,      kSchafItemDiamonds,
                              kSchafItemDiamonds + 1, kSchafItemDiamonds + 2, kSchafItemClubs,
                              kSchafItemNoAce,        kSchafItemFirstTrick,   kSchafItemGameCombo,
                              kSchafItemGiveWay};
constexpr int kContinueGroup[] = {kSchafItemCallAnchor, kSchafItemPlay, kSchafItemPass, kSchafItemContinue};

// No game (0) is ruled out first. The test looks at the bare kind, so flags such as Tout have to
// be taken off by KindOf before the comparison.
bool IsCalledGameKind(GameKind kind) { return kind != 0 && KindOf(kind) == kCalledGame; }

}  // namespace

// ---- Panels ----

void SchafTableView::PlaceCallPanel(bool enable) {
    const Rect box = GetQuestionBoxRect();
    PlaceItemGroup(kCallGroup, 5, box.left + 9, box.top + 9);
    const SchafSettings* rules = schaf_->SchafRules();
    for (int id : {kSchafItemPlay, kSchafItemPass, kSchafItemContinue}) {
        ShowItem(id);
        // Continue is shown but stays disabled here whatever the caller asks for. FinishCallBids
        // enables it, or runs its command itself, once the seats after the human have answered.
        EnableItem(id, enable && id != kSchafItemContinue);
    }
    // The pot button is visible only under rules with a pot. Without a rules record it is hidden,
    // as with potRule 0.
    Port().ShowItem(window_, kSchafItemPot, rules != nullptr && rules->potRule != 0);
    EnableItem(kSchafItemPot, enable);
    // A limit of 0 means that nothing has been called yet, so the game list is refilled without
    // leaving out weaker games.
    FillGameChoice(0);
    InvalidateTableArea(false);
}

void SchafTableView::PlaceSoloQuestionPanel(bool enable) {
    HideActionButtons(false);
    const Rect box = GetQuestionBoxRect();
    const Rect anchor = Port().ItemRect(window_, kSchafItemSoloAnchor);
    // This group hangs from the right edge of the box: its left side is the right edge less a
    // margin of 9 and the width of the anchor item, which is why the anchor's rectangle is read
    // first.
    PlaceItemGroup(kSoloGroup, 4, box.right - 9 - (anchor.right - anchor.left), box.top + 9);
    for (int id : {kSchafItemSoloNow, kSchafItemSoloNo, kSchafItemSoloContinue})
        ShowItem(id);
    // The human has nothing to answer when his required solos are behind him or his call is
    // already a pass. The two answer buttons depend on this alone; the enable argument governs
    // only Continue.
    const bool answered = schaf_->HasPlayedRequiredSolos(0) || schaf_->GetSeatCall(0) == kCallPass;
    EnableItem(kSchafItemSoloNow, !answered);
    EnableItem(kSchafItemSoloNo, !answered);
    EnableItem(kSchafItemSoloContinue, enable);
    InvalidateTableArea(false);
}

void SchafTableView::PlaceGamePanel(bool enable) {
    HideActionButtons(false);
    ClearQuestionBox();
    DrawingPort& port = Port();
    const int clip = port.SaveClip();
    const Rect box = GetChoiceBoxRect();
    const Rect combo = port.ItemRect(window_, kSchafItemGameCombo);
    PlaceItemGroup(kGameGroup, 8, box.left + 10, box.bottom - 9 - (combo.bottom - combo.top));
    for (int id : {kSchafItemGameCombo, kSchafItemConfirm, kSchafItemDiamonds, kSchafItemDiamonds + 1,
                   kSchafItemDiamonds + 2, kSchafItemClubs})
        ShowItem(id);
    // Disabled at first when the seats before the human have still to be heard; RunGameBids
    // enables it at the end of its walk, when the list holds only games that beat theirs.
    EnableItem(kSchafItemGameCombo, enable);
    EnableItem(kSchafItemConfirm, true);
    for (int id = kSchafItemDiamonds; id <= kSchafItemClubs; ++id)
        port.CheckItem(window_, id, false);
    EnableItem(kSchafItemGiveWay, false);
    port.SelectComboEntry(window_, kSchafItemGameCombo, 1);
    FillGameChoice(0);
    // With the called ace the list opens on "***", so the suit buttons stay off until
    // EnableGameButtons sees a suit game chosen. In the other variants it opens on the suit solo,
    // which needs a suit, so they are on from the start.
    const bool calledAce = SchafVariant() == kSchafCalledAce;
    for (int id = kSchafItemDiamonds; id <= kSchafItemClubs; ++id)
        EnableItem(id, !calledAce);
    port.ShowItem(window_, kSchafItemGiveWay, calledAce);
    if (!calledAce)
        port.SelectComboEntry(window_, kSchafItemGameCombo, EntryOfGameCode(kSchafCodeSuitSolo));
    // Only at this table size is the choice box itself erased and invalidated; at the others the
    // call to InvalidateTableArea below has to do.
    if (TableSize() == kScreen1024x768) {
        port.EraseRect(box);
        port.InvalidateRect(window_, box);
    }
    port.RestoreClip(clip);
    InvalidateTableArea(false);
}

void SchafTableView::PlaceSuitPanel(bool /*enable*/) {
    HideActionButtons(false);
    ClearQuestionBox();
    DrawingPort& port = Port();
    const Rect box = GetChoiceBoxRect();
    PlaceItemGroup(kSuitGroup, 10, box.left + 35, box.top + 20);
    // The slots start at -1, and a slot still at -1 after ListCallableSuits marks a suit that
    // cannot be called. If slot 1 is -1, the button kSchafItemDiamonds + 1 is shown but disabled.
    int suits[4] = {-1, -1, -1, -1};
    bool blank = false;
    const bool any = schaf_->ListCallableSuits(0, suits, blank);
    for (int suit = 0; suit < 4; ++suit) {
        const int id = kSchafItemDiamonds + suit;
        ShowItem(id);
        port.CheckItem(window_, id, false);
        EnableItem(id, suits[suit] != -1);
    }
    ShowItem(kSchafItemConfirm);
    EnableItem(kSchafItemConfirm, true);  // the called ace is confirmed however the panel was placed
    // Only this variant shows the two further choices. The one without an ace can be taken at any
    // time; the first-trick one needs either the rule option that lets the holder play alone or a
    // hand for which no suit is callable.
    if (SchafVariant() == kSchafPartnerCards) {
        const SchafSettings* rules = schaf_->SchafRules();
        const bool alone = rules != nullptr && rules->options692[kSchafPartnerCardHolderAlone] != 0;
        ShowItem(kSchafItemNoAce);
        EnableItem(kSchafItemNoAce, true);
        ShowItem(kSchafItemFirstTrick);
        EnableItem(kSchafItemFirstTrick, alone || !any);
    }
    if (TableSize() == kScreen1024x768) {
        port.EraseRect(box);
        port.InvalidateRect(window_, box);
    }
    InvalidateTableArea(false);
}

void SchafTableView::PlaceContinuePanel(bool enable) {
    HideActionButtons(false);
    const Rect box = GetQuestionBoxRect();
    PlaceItemGroup(kContinueGroup, 4, box.left + 9, box.top + 9);
    ShowItem(kSchafItemContinue);
    EnableItem(kSchafItemContinue, enable);
    // Arms a single walk through the seats. The next drawing of this panel that is not blocked
    // shows and voices the four seats and takes the flag down again, so later repaints stay
    // silent.
    seatsToVoice_ = true;
    InvalidateTableArea(false);
}

void SchafTableView::DrawCallPanel() {
    DrawingPort& port = Port();
    const Rect box = GetQuestionBoxRect();
    port.DrawPicture(questionBoxPicture_, box);
    const Rect anchor = port.ItemRect(window_, kSchafItemCallAnchor);
    // The question is written only if the play area reaches below the box or the table has the
    // 1024x768 size; otherwise just the box picture is drawn.
    if (GetPlayArea().bottom > box.bottom || TableSize() == kScreen1024x768) {
        port.MoveTo(anchor.left, anchor.bottom - 3);
        port.DrawString(IndString(kGameTextList,
                                  SchafVariant() == kSchafCalledAce ? kIndexDoYouPlay : kIndexAnnounceSolo));
    }
}

void SchafTableView::DrawSoloQuestionPanel() { DrawQuestion(false, kSchafItemSoloAnchor, IndString(kGeneralTextList, kIndexRequiredSoloQuestion)); }

void SchafTableView::DrawGamePanel() { DrawQuestion(true, kSchafItemChoiceAnchor, IndString(kGeneralTextList, kIndexWhatDoYouPlay)); }

void SchafTableView::DrawSuitPanel() { DrawQuestion(true, kSchafItemChoiceAnchor, IndString(kGameTextList, kIndexCallFollowingAce)); }

void SchafTableView::ShowSeatsOnContinuePanel() {
    DrawingPort& port = Port();
    port.DrawPicture(questionBoxPicture_, GetQuestionBoxRect());
    const Rect anchor = port.ItemRect(window_, kSchafItemCallAnchor);
    port.MoveTo(anchor.left, anchor.bottom - 3);
    port.DrawString(IndString(kGameTextList, kIndexContinueQuestion));
    // The text above is drawn on every repaint, the walk below only once. While play is blocked
    // the flag is left standing, so that a later repaint can still make the walk.
    if (!seatsToVoice_ || continuePanelDepth_ > 0 || PlayBlocked())
        return;
    // The flag falls and the depth rises before the first Wait. A repaint that arrives during one
    // of the waits then returns above instead of starting a second walk inside the first.
    seatsToVoice_ = false;
    ++continuePanelDepth_;
    // The seats are taken in playing order from the leader and wrap after 3: with seat 2 leading
    // they are 2, 3, 0, 1.
    for (int k = 0, seat = Leader(); k < 4; ++k, seat = (seat + 1) % 4) {
        // The comparison must come before the label and the voice, as both read its result from
        // the seat's call, for instance that the seat gives way.
        schaf_->CompareSeatGame(seat);
        DrawSeatBid(seat);
        const int call = schaf_->GetSeatCall(seat);
        // A seat that passed is neither voiced nor waited for, so a round with many passes goes by
        // quickly.
        if (call != kCallPass) {
            VoiceSeatGame(seat, call);
            CurrentTableServices().Wait(SpeedWait());
        }
    }
    --continuePanelDepth_;
    // Continue is released only after the last seat has been shown, so the human cannot leave the
    // panel in the middle of the walk.
    EnableItem(kSchafItemContinue, true);
}

void SchafTableView::DrawPhaseQuestion() {
    DrawingPort& port = Port();
    // The panels set no font of their own for their questions and rely on this one.
    port.TextFont(kFontArial);
    port.TextSize(11);
    switch (ReservationState()) {
    case kCallStateAsk: DrawCallPanel(); break;
    case kCallStateRequiredSolo: DrawSoloQuestionPanel(); break;
    case kCallStateHumanCalls: DrawSuitPanel(); break;
    // While the games are compared and when the human declares his, the same panel stands on the
    // table.
    case kCallStateCompare:
    case kCallStateHumanDeclares: DrawGamePanel(); break;
    case kCallStateComputersSettle: ShowSeatsOnContinuePanel(); break;
    default: break;
    }
    for (int k = 0, seat = Leader(); k < 4; ++k, seat = (seat + 1) % 4) {
        // Answers come in seat order, so the first seat without one ends the loop. If seats 1 and
        // 2 have answered and 3 has not, a repaint restores the labels of 1 and 2 only.
        if (!schaf_->SeatReservationAnswer(seat))
            break;
        DrawSeatBid(seat);
    }
    DrawSeriesGameCount();
}

// ---- The seats' answers ----

void SchafTableView::DrawSeatBid(int seat) {
    if (!IsSeat(seat))
        return;
    KeepPort keep;
    DrawingPort& port = Port();
    port.SetPort(window_);
    port.TextFont(kFontArial);
    port.TextSize(10);
    const int state = ReservationState();
    const int call = schaf_->GetSeatCall(seat);
    int suit = kNoTrumpSuit;
    const GameKind game = schaf_->GetSeatGame(seat, suit);
    const int firstCaller = schaf_->OwnFields().firstCaller;
    std::string text;
    // The short answers go on the small name plate. The states in which whole games are named
    // switch to the large plate further down.
    int plate = kElementNamePlate + seat;
    switch (state) {
    case kCallStateAsk:
        if (game == 0 || call == kCallPass)
            text = IndString(kGameTextList, schaf_->SaysPot(seat) ? kIndexPot : kIndexContinue);
        else if (schaf_->SchafComputer().IsRuleTrumpSeat(seat) ||
                 (firstCaller != -1 && firstCaller != seat && IsCalledGameKind(game)))
            text = IndString(kGameTextList, kIndexContinue);
        else
            text = IndString(kGameTextList, kIndexIPlay);
        break;
    case kCallStateRequiredSolo:
        // A pass or a missing game leaves the text empty and so the plate untouched. Otherwise the
        // required-solo flag in the game decides between yes and no.
        if (call != kCallPass && game != 0)
            text = IndString(kGeneralTextList, (game & kRequiredSoloFlag) ? kIndexYes : kIndexNo);
        break;
    case kCallStateCompare:
    case kCallStateHumanDeclares:
    case kCallStateComputersSettle: {
        // In the first two of these states nothing is drawn while a wait is running. The settling
        // state is exempt. Seats whose call is not above a pass have no game to name and are left
        // out in all three.
        if ((state != kCallStateComputersSettle && gWaitDepth > 0) || call <= kCallPass)
            return;
        plate = kElementLargeNamePlate + seat;
        // The human's answer comes first when he sits between the leader and this seat.
        if (!schaf_->HumanAnsweredBefore(seat))
            return;
        if (seat != 0) {
            // The session has compared its game with those before it.
            text = call == kCallGivesWay ? IndString(kGameTextList, kIndexGood)
                                         : GameNameText(game, suit, schaf_->SchafComputer().fields.calledSuit);
        } else if (call == kCallGivesWay) {
            text = IndString(kGameTextList, kIndexGood);
        } else if (call == kCallDeclared) {
            // The human's game is read from his chosen wish, not from the seat's game as for the
            // others. Any other call value leaves the text empty, so his plate stays blank.
            const GameWish chosen = schaf_->OwnFields().chosenGame;
            text = GameNameText(chosen.kind, chosen.trumpSuit, schaf_->SchafComputer().fields.calledSuit);
        }
        break;
    }
    default: break;
    }
    if (!text.empty())
        DrawSeatLabel(plate, text, false);
}

void SchafTableView::VoiceSeatCall(int seat) {
    int suit = kNoTrumpSuit;
    const GameKind game = schaf_->GetSeatGame(seat, suit);
    const int call = schaf_->GetSeatCall(seat);
    int event = kSoundPlay;
    if (game != 0 && call != kCallPass) {
        const int firstCaller = schaf_->OwnFields().firstCaller;
        // A seat with a called game of its own keeps the default event unless it is the first
        // caller; a rule trump seat keeps it in any case.
        if (!schaf_->SchafComputer().IsRuleTrumpSeat(seat) && (firstCaller == seat || !IsCalledGameKind(game))) {
            event = kSoundPass;
            // Looks only at the seats that spoke before this one. With the leader at 3 and seat 1
            // speaking, seats 3 and 0 are checked; for the leader itself the loop does not run.
            for (int s = Leader(); s != seat; s = (s + 1) % 4)
                if (schaf_->GetSeatCall(s) == kCallPlay)
                    event = kSoundAfterCaller;
        }
    } else if (schaf_->SaysPot(seat)) {
        event = kSoundPot;
    }
    // The idle clock is restarted on both sides of the sound, so the time spent playing it does
    // not count as the human being idle.
    ResetIdleClock();
    CurrentTableServices().PlaySoundEvent(event, seat);
    ResetIdleClock();
}

void SchafTableView::VoiceSoloQuestionAnswer(int seat) {
    int suit = kNoTrumpSuit;
    const GameKind game = schaf_->GetSeatGame(seat, suit);
    // Kinds 0 and 1 get no voice. The rounds test the same bound before they wait, so a silent
    // seat causes no pause either.
    if (game > 1)
        CurrentTableServices().PlaySoundEvent((game & kRequiredSoloFlag) ? kSoundYes : kSoundNo, seat);
}

void SchafTableView::VoiceAnnouncements(int count) {
    const EngineBlock& b = schaf_->Player().Block();
    ResetIdleClock();
    // Only the newest entries are spoken: with 5 announcements and a count of 2 these are entries
    // 3 and 4. A count larger than the list starts at entry 0.
    for (int i = std::max(0, b.announcementCount - count); i < b.announcementCount; ++i) {
        const AnnouncementEntry& a = b.announcements[i];
        int event = 0;
        switch (a.level) {
        case kSchafContra: event = kSoundContra; break;
        case kSchafRe: event = kSoundRe; break;
        case kSchafSupra: event = kSoundSupra; break;
        case kSchafResupra: event = kSoundResupra; break;
        // Inside the switch this continues the loop over the announcements, so an unknown level is
        // skipped and event 0 is never played.
        default: continue;
        }
        CurrentTableServices().PlaySoundEvent(event, a.seat);
    }
    ResetIdleClock();
}

void SchafTableView::VoiceSeatGame(int seat, int call) {
    if (call == kCallPass)
        return;
    // A seat that gives way says a single word instead of naming its game, so the game is not even
    // looked up.
    if (call == kCallGivesWay) {
        CurrentTableServices().PlaySoundEvent(kSoundGood, seat);
        return;
    }
    int suit = kNoTrumpSuit;
    const GameKind game = schaf_->GetSeatGame(seat, suit);
    VoiceGame(seat, suit, game);
}

int SchafTableView::GameVoice(int seat, int suit, GameKind kind, int calledSuit) {
    const SchafSettings* rules = schaf_->SchafRules();
    // Seat -1 speaks for the table when nobody plays. Only Ramsch and Leaster have a voice; a new
    // deal, also assumed without a rules record, returns 0 and stays silent.
    if (seat == -1 && (kind & kNobodyPlaysFlag)) {
        const int rule = rules != nullptr ? rules->allPassRule : kAllPassNewDeal;
        return rule == kAllPassRamsch ? 1533 : rule == kAllPassLeaster ? 1789 : 0;
    }
    // The human's own game is not spoken for him, and the direct game names none at all.
    if (seat == 0 || SchafVariant() == kSchafDirectGame)
        return 0;
    // By kind: French plain, French Tout, German plain, German Tout; the
    // suit games add the suit; 0 for no voice.
    struct Voices {
        GameKind kind;
        int ids[4];
        bool bySuit;
    };
    static constexpr Voices kVoices[] = {
        {kPureSuitSolo, {1654, 1744, 1748, 1748}, true},  {kSuitSolo, {1607, 1707, 0, 1711}, true},
        {kJacksSolo, {1615, 1715, 1752, 1738}, false},     {kQueensSolo, {1616, 1716, 1753, 1739}, false},
        {kSuitJacksSolo, {1617, 1717, 1754, 1721}, true},  {kSuitQueensSolo, {1625, 1725, 1758, 1729}, true},
        {kBeg, {1704, 0, 1704, 0}, false},                 {kJacksKingsSolo, {1634, 1733, 1762, 1740}, false},
        {kQueensJacksSolo, {1635, 1734, 1763, 1741}, false}, {kJacksQueensSolo, {1636, 1735, 1764, 1742}, false},
        {kKingsSolo, {1637, 1736, 1637, 1637}, false},     {kQueensJacksKingsSolo, {1638, 1737, 1765, 1743}, false},
        {kMarriage, {1639, 0, 1639, 0}, false},            {kSisterGameKind, {0, 1705, 0, 1705}, false}};
    const bool german = gGermanSuits != 0;
    const bool tout = (kind & kToutFlag) != 0;
    const GameKind k = KindOf(kind);
    // The called game is handled before the table because its voice depends on the called suit,
    // not on trump. Without a valid called suit the general voice 1605 is used; with one, the suit
    // is added, so suit 2 with German cards gives 1780.
    if (k == kCalledGame) {
        if (tout)
            return 0;
        if (calledSuit < kDiamonds || calledSuit > kClubs)
            return 1605;
        return (german ? 1778 : 1770) + calledSuit;
    }
    for (const Voices& v : kVoices) {
        if (v.kind != k)
            continue;
        // The column is 2 for German cards plus 1 for Tout. A jacks solo played Tout with German
        // cards reads column 3 and gives 1738.
        const int id = v.ids[(german ? 2 : 0) + (tout ? 1 : 0)];
        if (id == 0)
            return 0;
        // The clamp keeps a missing or odd suit within the four ids of the row. French suit solo
        // Tout with suit 2 gives 1707 + 2 = 1709.
        return v.bySuit ? id + std::clamp(suit, 0, 3) : id;
    }
    return 0;
}

void SchafTableView::VoiceGame(int seat, int suit, GameKind kind) {
    const int event = GameVoice(seat, suit, kind, schaf_->SchafComputer().fields.calledSuit);
    if (event != 0)
        CurrentTableServices().PlaySoundEvent(event, seat);
}

// ---- The rounds ----

bool SchafTableView::AnswerOfSeat(int seat, bool voiced, bool anotherFollows) {
    // The seat is asked before it is drawn and voiced, because both take the answer from the
    // session. The last seat's answer is shown even when it ends the round.
    const bool goesOn = schaf_->AskSeatToPlay(seat);
    DrawSeatBid(seat);
    if (voiced)
        VoiceSeatCall(seat);
    if (!goesOn)
        return false;
    // The pause separates one seat from the next, so none follows the last seat of a half.
    if (anotherFollows)
        CurrentTableServices().Wait(SpeedWait());
    return true;
}

void SchafTableView::EndCallRoundEarly() {
    // The pause leaves the last answer on the table for a moment before the command of the
    // Continue button is run without a click.
    CurrentTableServices().Wait(SpeedWait(60));
    RunCommand(kSchafItemContinue);
}

void SchafTableView::RunCallBids(bool voiced) {
    if (PlayBlocked())
        return;
    CurrentTableServices().Wait(SpeedWait());
    // A false result means that an answer ended the round before the human's turn. He is then not
    // asked at all, and his buttons stay as the panel placed them.
    if (!WalkSeatsToHuman(Leader(), [&](int seat, bool anotherFollows) {
            return AnswerOfSeat(seat, voiced, anotherFollows);
        })) {
        EndCallRoundEarly();
        return;
    }
    // Both buttons come on only now, so the human cannot answer ahead of the seats that speak
    // before him.
    EnableItem(kSchafItemPass, true);
    EnableItem(kSchafItemPlay, true);
}

void SchafTableView::FinishCallBids() {
    if (PlayBlocked())
        return;
    // This half is always voiced, unlike the first one, where the caller decides.
    if (!WalkSeatsAfterHuman(Leader(), [&](int seat, bool anotherFollows) {
            return AnswerOfSeat(seat, true, anotherFollows);
        })) {
        EndCallRoundEarly();
        return;
    }
    // The human has had his turn; his buttons go off before Continue comes on or is run.
    for (int id : {kSchafItemPlay, kSchafItemPass, kSchafItemPot})
        EnableItem(id, false);
    int dealer = 0;
    schaf_->GetDealer(dealer);
    if (dealer == 0 && ReservationState() == kCallStateAsk)
        RunCommand(kSchafItemContinue);  // the human answered last
    else
        EnableItem(kSchafItemContinue, true);
}

void SchafTableView::RunSoloQuestionBids(bool voiced) {
    if (PlayBlocked())
        return;
    TableServices& services = CurrentTableServices();
    services.Wait(SpeedWait());
    // AskRequiredSolo answers false when the walk is to stop, hence the negation: playsNow is true
    // when a seat ended the round with a solo of its own.
    const bool playsNow = !WalkSeatsToHuman(Leader(), [&](int seat, bool anotherFollows) {
        int suit = kNoTrumpSuit;
        const GameKind game = schaf_->GetSeatGame(seat, suit);
        DrawSeatBid(seat);
        if (voiced)
            VoiceSoloQuestionAnswer(seat);
        // The pause is dropped when the next seat has already passed, as it will show no answer
        // that needs to be kept apart from this one.
        if (game > 1 && anotherFollows && schaf_->GetSeatCall((seat + 1) % 4) != kCallPass)
            services.Wait(SpeedWait());
        // The session is asked last, so the label and the voice of the seat that ends the round
        // have already been given.
        return schaf_->AskRequiredSolo(seat);
    });
    if (playsNow) {
        RunCommand(kSchafItemContinue);
        return;
    }
    // If the human has no required solo left, Continue keeps the state PlaceSoloQuestionPanel gave
    // it.
    if (!schaf_->HasPlayedRequiredSolos(0))
        EnableItem(kSchafItemSoloContinue, true);
}

void SchafTableView::FinishSoloQuestionBids() {
    // The answer buttons are locked before the first wait, so no second answer can be given while
    // the remaining seats are walked.
    EnableItem(kSchafItemSoloNow, false);
    EnableItem(kSchafItemSoloNo, false);
    TableServices& services = CurrentTableServices();
    services.Wait(SpeedWait());
    const bool playsNow = !WalkSeatsAfterHuman(Leader(), [&](int seat, bool anotherFollows) {
        int suit = kNoTrumpSuit;
        const GameKind game = schaf_->GetSeatGame(seat, suit);
        DrawSeatBid(seat);
        VoiceSoloQuestionAnswer(seat);
        if (game > 1 && anotherFollows)
            services.Wait(SpeedWait());
        return schaf_->AskRequiredSolo(seat);
    });
    if (playsNow) {
        RunCommand(kSchafItemContinue);
        return;
    }
    EnableItem(kSchafItemSoloContinue, true);
}

void SchafTableView::RunGameBids(bool voiced) {
    if (PlayBlocked())
        return;
    TableServices& services = CurrentTableServices();
    services.Wait(SpeedWait());
    WalkSeatsToHuman(Leader(), [&](int seat, bool anotherFollows) {
        schaf_->CompareSeatGame(seat);
        DrawSeatBid(seat);
        const int call = schaf_->GetSeatCall(seat);
        if (call != kCallPass && call != kCallGivesWay) {
            int suit = kNoTrumpSuit;
            // Each game that still stands cuts the human's list down to the games that beat it.
            // Seats that passed or give way leave the list alone, so at the end it reflects the
            // last game that held.
            FillGameChoice(schaf_->GetSeatGame(seat, suit));
            if (voiced)
                VoiceSeatGame(seat, call);
        }
        // There is also a pause after seat 3, the last one before the human, although no further
        // seat follows in this half.
        if (anotherFollows || (seat + 1) % 4 == 0)
            services.Wait(SpeedWait());
        // No answer ends this walk early; every seat of the half has its game compared.
        return true;
    });
    // Giving way makes sense only against a game already called, so the session decides whether
    // the button is live.
    EnableItem(kSchafItemGiveWay, schaf_->CanRaiseCall(0));
    EnableItem(kSchafItemGameCombo, true);
}

void SchafTableView::FinishGameBids(bool reset) {
    if (reset) {
        for (int id : {kSchafItemClubs, kSchafItemDiamonds + 2, kSchafItemDiamonds + 1, kSchafItemDiamonds,
                       kSchafItemGiveWay, kSchafItemConfirm, kSchafItemGameCombo})
            EnableItem(id, false);
    }
    TableServices& services = CurrentTableServices();
    // Once the human is declaring his game, the walk runs without any pause and only brings
    // labels, voices and comparisons up to date.
    const bool declared = ReservationState() == kCallStateHumanDeclares;
    // Blocked play skips this first wait but not the walk: the later seats must still be compared
    // for the round to have a result.
    if (!PlayBlocked() && !declared)
        services.Wait(SpeedWait());
    WalkSeatsAfterHuman(Leader(), [&](int seat, bool) {
        schaf_->CompareSeatGame(seat);
        DrawSeatBid(seat);
        const int call = schaf_->GetSeatCall(seat);
        VoiceSeatGame(seat, call);
        if (!declared && call != kCallPass)
            services.Wait(SpeedWait());
        return true;
    });
    if (!declared)
        services.Wait(SpeedWait());
}
