// The four-player table's input: the hit test, clicks and card play, the
// keyboard selection, the table buttons and commands, the timer tick, the
// menus and Old Game Again.

#include <algorithm>

#include "doko/four_player_session.h"
#include "engine/cards.h"
#include "organizer/remote_link.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "toolbox/alerts.h"
#include "toolbox/geometry.h"
#include "toolbox/input_record.h"
#include "toolbox/random.h"
#include "toolbox/string_lists.h"
#include "toolbox/waits.h"
#include "views/four_player_table_view.h"
#include "views/menu_states.h"
#include "views/reception_view.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {

constexpr int kIndexNotYourTurn = 101;        // list 1501
constexpr int kIndexNewPairingFirst = 159;    // list 1501
constexpr int kIndexPlayAgain = 33;           // list 1501
constexpr int kIndexPleaseWait = 104;         // list 1600
constexpr int kIndexTimeLimit = 106;          // list 1600
constexpr int kIndexPointTarget = 108;        // list 1600
constexpr int kSoundNewDeal = 1507;
constexpr int kConditionNoSuggestion = 4;     // of the pub table conditions
constexpr int kFunctionKeyF9 = 8;

constexpr int kEnter = 13;
constexpr int kEnterKeypad = 3;

bool IsEnter(int c) { return c == kEnter || c == kEnterKeypad; }

bool InHand(int card) { return card != 0 && card != kCardBack; }

}  // namespace

// ---- Hit test and clicks ----

int FourPlayerTableView::HitTest(int v, int h) {
    const int code = TableView::HitTest(v, h);
    if (code != 0 || (phase_ != kPhasePlay && phase_ != kPhaseExchange))
        return code;
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    // Each card answers where the table draws it: the part of its place that
    // no card drawn after it covers.
    const HandPlaces visible = IsFullSizeHand()
                                   ? VisibleHandPlaces(handCardRects_, hand, handSize_, ReversedHandOrder())
                                   : handCardRects_;
    for (int place = 0; place < handSize_; ++place)
        if (InHand(hand[place]) && PtInRect(v, h, &visible[size_t(place)]))
            return place + 1;
    return 0;
}

void FourPlayerTableView::OnClick(int v, int h, bool doubleClick) {
    if (gSoundStarting > 0)
        return;
    if (phase_ == kPhaseReception || phase_ == kPhaseLocked) {
        if (reception_ != nullptr)
            reception_->OnClick(v, h, doubleClick);
        return;
    }
    const int code = HitTest(v, h);
    HideBubble();
    if (code >= 1 && code <= 99) {
        if (doubleClick || preferences_->data.singleClickPlay != 0)
            PlayCardAt(v, h, code, true);
        else
            DragCard(v, h, code);
        return;
    }
    if (phase_ == kPhaseWaiting) {
        if (!session_->IsPlayBlocked(0))
            OnCommand(kItemNewDeal);
        else
            ShowStopAlert(kTableMessageList, kIndexNewPairingFirst, "");
        return;
    }
    if (code >= kHitSeatArea && code < kHitSeatArea + 4) {
        if (code == kHitSeatArea + 3 && (phase_ == kPhaseDealt || phase_ == kPhaseBidding)) {
            const Rect box = ReservationState() < 128 ? GetQuestionBoxRect() : GetChoiceBoxRect();
            if (PtInRect(v, h, &box))
                return;
        }
        RunCommand(kCommandBubbleFirst + code - kHitSeatArea);
    } else if (code >= kHitSeatPlate && code < kHitSeatPlate + 4) {
        RunCommand(kCommandLastTrickFirst + code - kHitSeatPlate);
    }
}

void FourPlayerTableView::PlayCardAt(int, int, int index, bool play) {
    if (gWaitDepth > 0) {
        // A card played while the computer's cards wait is refused before anything changes.
        if (play && phase_ == kPhasePlay)
            ShowNoteAlert(kGeneralTextList, kIndexPleaseWait, "");
        return;
    }
    if (!playAllowed_ || phase_ != kPhasePlay)
        return;
    int trick[4];
    int leader = -1;
    GetTrickCards(trick, leader);
    // A complete trick is put away first; otherwise the human lays one
    // card in a trick, when the seat before him has laid its own.
    const bool humansTurn = trickAwaitsPutAway_ || (trick[0] == 0 && (leader == 0 || trick[3] != 0));
    if (!humansTurn) {
        if (play)
            ShowStopAlert(kTableMessageList, kIndexNotYourTurn, "");
        return;
    }
    if (trickAwaitsPutAway_) {
        if (session_ == nullptr || !session_->IsTrickWonByHuman())
            return;
        OnCommand(kItemPutAway);
    }
    if (index < 1 || index > handSize_)
        return;
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    const int card = hand[index - 1];
    if (!InHand(card))
        return;
    const bool secondCopy = index >= 2 && hand[index - 2] == card;
    SetSelection(card);
    keyPlace_ = int16_t(index);
    Rect rect = handCardRects_[size_t(index - 1)];
    KeepPort keep;
    DrawingPort& port = Port();
    port.SetPort(window_);
    if (play) {
        highlightRect_ = rect;  // a card refused is drawn back in its place, framed
        if (IsFullSizeHand()) {
            // The row without the card: the cards it covered show again.
            hand[index - 1] = 0;
            DrawHandRow(hand);
        } else {
            DrawCardAt(0, rect);
        }
        bool goOn = true;
        const bool done = PlaySelectedCard(card, goOn, secondCopy);
        if (!done)
            port.InvalidateRect(window_, rect);
        if (!goOn)
            return;
        if (done) {
            port.ValidateRect(window_, port.ClientRect(window_));
            rect = trickPlaces_[0];
        }
    }
    highlightRect_ = rect;
    DrawCardAt(card, rect);
}

// ---- Keyboard selection ----

int FourPlayerTableView::FindSelectedCardIndex() {
    if (selectedItem_ == -1)
        return -1;
    if (phase_ == kPhasePlay) {
        uint8_t hand[kMaxHandPlaces];
        HumanHand(hand);
        for (int i = 0; i < handSize_; ++i)
            if (hand[i] == selectedItem_ && handCardRects_[size_t(i)] == highlightRect_)
                return i + 1;
    }
    return handSize_ + 1;
}

int FourPlayerTableView::KeyStartIndex() {
    const int c = FindSelectedCardIndex();
    // A card played or a trick put away leaves no selection: the keys go on
    // from the place the player chose last.
    if ((c == -1 || c == handSize_ + 1) && keyPlace_ >= 1 && keyPlace_ <= handSize_)
        return keyPlace_;
    return c;
}

int FourPlayerTableView::SelectInOtherRow(int c, bool up) {
    // Up and down move as their arrows point: from the lower row up, from the
    // upper row down, to the nearest card of the other row (up searches to the
    // left of the column, down to the right, as the other row's search goes
    // round); in the row the arrow points out of, the selection stays.
    const int half = handSize_ / 2;
    const int place = c - 1;
    if (up != (place >= half))
        return c;
    const int column = place % half;
    const int row = up ? 0 : half;
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    for (int k = 0; k < half; ++k) {
        const int other = row + (up ? (column - k + half) % half : (column + k) % half);
        if (InHand(hand[other]))
            return other + 1;
    }
    return c;
}

int FourPlayerTableView::SelectNextPlayableCard(bool otherRow) {
    if (phase_ != kPhasePlay || trickAwaitsPutAway_ || handSize_ < 1)
        return 0;
    const int n = handSize_;
    const int c = KeyStartIndex();
    if (otherRow && c >= 1 && c <= n)
        return SelectInOtherRow(c, true);
    const int start = c == -1 ? 2 : otherRow ? (c + n / 2) % n + 1 : c;
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    for (int place = std::min(start - 2, n - 1); place >= 0; --place)
        if (InHand(hand[place]))
            return place + 1;
    for (int place = n - 1; place >= 0; --place)
        if (InHand(hand[place]))
            return place + 1;
    return 0;  // an empty hand: nothing to select
}

int FourPlayerTableView::SelectOtherPlayableCard(bool otherRow) {
    if (phase_ != kPhasePlay || trickAwaitsPutAway_ || handSize_ < 1)
        return 0;
    const int n = handSize_;
    const int c = KeyStartIndex();
    if (otherRow && c >= 1 && c <= n)
        return SelectInOtherRow(c, false);
    const int start = c == -1 ? (otherRow ? n / 2 : 0) : otherRow ? (n / 2 + c - 2) % n + 1 : c;
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    for (int place = std::max(start, 0); place < n; ++place)
        if (InHand(hand[place]))
            return place + 1;
    for (int place = 0; place < n; ++place)
        if (InHand(hand[place]))
            return place + 1;
    return 0;  // an empty hand: nothing to select
}

// ---- Keys and buttons ----

void FourPlayerTableView::OnKey(int c) {
    switch (phase_) {
    case kPhaseWaiting:
    case kPhaseGameOver:
    case kPhaseSeriesOver:
        if (IsEnter(c) || (c == NewDealKey() && ItemUsable(kItemNewDeal)))
            OnCommand(kItemNewDeal);
        break;
    case kPhasePlay:
        if (IsEnter(c)) {
            if (trickAwaitsPutAway_) {
                OnCommand(kItemPutAway);
            } else {
                const int index = FindSelectedCardIndex();
                if (index >= 1)
                    PlayCardAt(0, 0, index, true);
            }
        } else if (c == kArrowLeft) {
            PlayCardAt(0, 0, SelectNextPlayableCard(false), false);
        } else if (c == kArrowRight) {
            PlayCardAt(0, 0, SelectOtherPlayableCard(false), false);
        } else if ((c == kArrowUp || c == kArrowDown) && !IsFullSizeHand()) {
            PlayCardAt(0, 0, c == kArrowUp ? SelectNextPlayableCard(true) : SelectOtherPlayableCard(true), false);
        }
        break;
    case kPhaseReception:
    case kPhaseLocked:
        if (reception_ != nullptr)
            reception_->OnKey(c);
        break;
    default: break;
    }
}

void FourPlayerTableView::OnRightClick() {
    if (phase_ == kPhasePlay && trickAwaitsPutAway_)
        OnCommand(kItemPutAway);
    else if (phase_ == kPhaseGameOver && ItemUsable(kItemNewDeal))
        OnCommand(kItemNewDeal);
}

void FourPlayerTableView::OnCommand(int item) {
    if (gSoundStarting > 0)
        return;
    if (phase_ == kPhaseReception || phase_ == kPhaseLocked) {
        if (reception_ != nullptr)
            reception_->OnCommand(item);
        return;
    }
    if (item < 100)
        item = MapItemToCommand(item);
    Port().SetPort(window_);
    gGameModified = 1;
    RunCommand(item);
}

int FourPlayerTableView::MapItemToCommand(int item) {
    return item == kItemBegin || item == kItemPutAway || item == kItemNewDeal ? item : kNoCommand;
}

void FourPlayerTableView::RunCommand(int command) {
    if (command == kItemPutAway) {
        PutAway();
    } else if (command == kItemNewDeal) {
        NewDeal();
    } else if (command >= kCommandLastTrickFirst && command < kCommandLastTrickFirst + 4) {
        CurrentTableServices().ShowLastTrickWindow();
    } else if (command >= kCommandBubbleFirst && command < kCommandBubbleFirst + 4) {
        ShowBubble(command - kCommandBubbleFirst + 4);
    }
}

void FourPlayerTableView::PutAway() {
    if (session_ == nullptr)
        return;
    DrawingPort& port = Port();
    port.SetPort(window_);
    if (!session_->IsPlayBlocked(0))
        DrawTrickArea();
    else
        // The organizer's table has collected the trick in the view's game
        // already; its cards still lie on the screen, and the window is
        // validated below, so the room is drawn over them here.
        DrawCollectedTrick(false);
    for (int i = 0; i < labelCount_; ++i)
        port.InvalidateRect(window_, labelList_[i]);
    ClearPendingRects();
    if (session_->IsGameOver())
        SetPhase(kPhaseGameOver, false);
    else
        ContinuePlay();
    CurrentTableServices().RedrawChildWindows(false, false);
    port.ValidateRect(window_, port.ClientRect(window_));
}

bool FourPlayerTableView::SeriesHasEnded() const {
    // The end of a series stores the human's final place; every deal clears it.
    return (phase_ == kPhaseGameOver || phase_ == kPhaseSeriesOver) && session_->Deal().tableMode != -1;
}

void FourPlayerTableView::NewDeal() {
    if (session_ == nullptr)
        return;
    TableServices& services = CurrentTableServices();
    RemindUpdateNotes();
    if (Random() > 10000 && phase_ != kPhaseWaiting)
        services.PlaySoundEvent(kSoundNewDeal, -1);
    if (session_->IsPlayBlocked(0) && phase_ == kPhaseGameOver) {
        EnableItem(kItemNewDeal, false);
    } else if (SeriesHasEnded()) {
        // The podium and the final places in the statistics come once; what
        // is left is the way out of the room.
        EnableItem(kItemNewDeal, false);
        CheckMoneyAfterGame();
    } else {
        bool lastGames = false;
        const bool timeUp = session_->IsTimeLimitReached(lastGames);
        if (timeUp)
            ShowNoteAlert(kGeneralTextList, kIndexTimeLimit, "");
        const bool target = session_->IsScoreLimitReached();
        if (target)
            ShowNoteAlert(kGeneralTextList, kIndexPointTarget, "");
        if (services.IsSeriesEndReached(session_->ScoreList(), GetGameNumber()) || (timeUp && !lastGames) ||
            target) {
            EndSeries();
            EnableItem(kItemNewDeal, false);
            CheckMoneyAfterGame();
        } else {
            EnableItem(kItemNewDeal, true);
            Rect handArea = Port().ClientRect(window_);
            handArea.top = GetPlayArea().bottom;
            Port().EraseRect(handArea);
            SetPhase(kPhaseDealt, false);
        }
    }
    services.RedrawChildWindows(false, false);
}

// ---- Tick ----

bool FourPlayerTableView::TimerPress(uint32_t now, bool forced, int item) {
    if (timerCounter_ == 0) {
        timerCounter_ = int32_t(now);  // an armed timer starts counting at its first tick
        return false;
    }
    if (timerCounter_ > 0 &&
        (forced || int32_t(now) - timerCounter_ > 5 * preferences_->data.putAwayDelay - 20)) {
        DisarmTimer();
        OnCommand(item);
        return true;
    }
    return false;
}

void FourPlayerTableView::OnTick(uint32_t now, bool flag) {
    // A tick inside a wait changes nothing: the next tick after the wait does it.
    if (WaitInProgress())
        return;
    if (phase_ == kPhaseReception || phase_ == kPhaseLocked) {
        if (reception_ != nullptr)
            reception_->OnTick(now, flag);
        return;
    }
    TableView::OnTick(now, flag);
    const bool autoPutAway = preferences_->data.autoPutAway != 0;
    if (phase_ == kPhaseDealt || phase_ == kPhaseBidding || phase_ == kPhaseExchange) {
        int dealer = 0;
        if (session_ != nullptr)
            session_->GetDealer(dealer);
        const bool forced = phase_ != kPhaseExchange && dealer == 0 && ReservationState() != 32;
        if ((autoPutAway || forced) && (ItemUsable(kItemContinue) || ItemUsable(kItemContinueLater)))
            TimerPress(now, forced, kItemContinue);
        PromptIdlePlayer(now, 1000, 3);
    } else if (phase_ == kPhasePlay) {
        if (autoPutAway && trickAwaitsPutAway_)
            TimerPress(now, false, kItemPutAway);
        if (!PollAnnouncements())
            PromptIdlePlayer(now, 1000, 3);
    }
    if (meter_ != nullptr && meter_->Collapsed()) {
        HideActionButtons(false);
        SetPhase(kPhaseLocked, false);
        Invalidate();
    }
}

// ---- Menus ----

void FourPlayerTableView::UpdateMenus(MenuStates& menus) {
    const int p = phase_;
    const bool playing = p != kPhaseWaiting && p != kPhaseGameOver && p != kPhaseSeriesOver;
    const bool free = preferences_->data.sessionKind == kSessionFreePlay;
    const bool noSuggestion = gStoryMode && (preferences_->data.tableStateWord & kConditionNoSuggestion) != 0;
    const bool reception = p == kPhaseReception || p == kPhaseLocked;
    const int roomLevel = GetRoomLevel();
    menus.Enable(kMenuNewDeal, !playing);
    menus.Enable(kMenuSuggestion,
                 !noSuggestion && ((playing && !trickAwaitsPutAway_) || p == kPhaseDealt || p == kPhaseBidding));
    menus.Enable(kMenuOldGameAgain, (playing || p == kPhaseGameOver) && free);
    menus.Enable(kMenuLastTrick, p != kPhaseWaiting);
    menus.Enable(kMenuCardsPlayed, p != kPhaseWaiting && free);
    // The organizer's table deals its own cards.
    const bool ownDeal = session_ == nullptr || !session_->IsPlayBlocked(0);
    menus.Enable(kMenuManualDeal, p == kPhaseDealt && (!gStoryMode || roomLevel == 1) && ownDeal);
    menus.Enable(kMenuGiveUp, p == kPhasePlay);
    menus.EnableRange(kMenuOpenCardsFirst, kMenuOpenCardsLast, p != kPhaseWaiting && free);
    if (reception || roomLevel == 1)
        menus.Enable(kMenuSettings, !gLinkConnected);
    else
        menus.Enable(kMenuSettings, !gStoryMode || gFunctionKeysDown[kFunctionKeyF9] != 0);
    if (!reception && roomLevel != 1)
        menus.Enable(kMenuShowRuleNotes, !gStoryMode);
    // Nothing that changes the game can be chosen while the computer seats' waits run.
    if (gWaitDepth > 0) {
        for (int id : {kMenuNewDeal, kMenuOldGameAgain, kMenuGiveUp, kMenuGoToReception})
            menus.Enable(id, false);
        menus.EnableRange(kMenuContra, kMenuSchwarz, false);
        menus.Enable(kMenuSow, false);
        menus.Enable(kMenuSuperSow, false);
        menus.EnableRange(kMenuSortFirst, kMenuSortLast, false);
    }
}

// ---- Old Game Again ----

void FourPlayerTableView::ReplayDeal(bool confirm) {
    // Without a deal on the table there is nothing to play again.
    if (phase_ == kPhaseWaiting || phase_ == kPhaseReception || phase_ == kPhaseLocked || phase_ == kPhaseDealing)
        return;
    if (RefuseDuringWait())
        return;
    if (confirm && !ShowQuestionAlert(kTableMessageList, kIndexPlayAgain, ""))
        return;
    HideActionButtons(false);
    ResetTable();
    DrawingPort& port = Port();
    {
        KeepPort keep;
        port.SetPort(window_);
        port.EraseRect(port.ClientRect(window_));
    }
    SetPhase(kPhaseDealt, true);
    CurrentTableServices().InvalidateAllWindows();
    if (phase_ == kPhaseDealt) {
        port.ValidateRect(window_, GetPlayArea());
        for (int id : {kItemReservation, kItemPass, kItemContinue})
            port.InvalidateRect(window_, port.ItemRect(window_, id));
    }
}

void FourPlayerTableView::HideActionButtons(bool) {
    for (int id : {kItemBegin, kItemPutAway, kItemNewDeal})
        HideItem(id);
}

// ---- The keys of the assignment ----

bool FourPlayerTableView::OnKeyCommand(int c, int keyPosition, int item) {
    if (keyPosition != -1 && !IsKeyAt(c, keyPosition))
        return false;
    if (!ItemUsable(item < 100 ? MapItemToCommand(item) : item))
        return false;
    OnCommand(item);
    return true;
}

bool FourPlayerTableView::OnKeyToggle(int c, int keyPosition, int item) {
    if (!IsKeyAt(c, keyPosition) || !ItemUsable(item))
        return false;
    Port().CheckItem(window_, item, !Port().ItemChecked(window_, item));
    RunCommand(item);
    return true;
}

bool FourPlayerTableView::OnKeyAdjust(int c, int keyPosition, int control, bool forward) {
    if (!IsKeyAt(c, keyPosition))
        return false;
    // The selection stays within the entries, and the suit buttons follow it as
    // they follow a choice made with the mouse.
    const int entry = Port().ComboSelection(window_, control);
    const int next = std::clamp(forward ? entry + 1 : entry - 1, 1, std::max<int>(GameComboEntryCount(), 1));
    Port().SelectComboEntry(window_, control, next);
    if (next != entry)
        RunCommand(control);
    return true;
}

bool FourPlayerTableView::ActOnKey(int c, const KeyAction& key) {
    switch (key.effect) {
    case KeyEffect::Press: return OnKeyCommand(c, key.position, key.target);
    case KeyEffect::Toggle: return OnKeyToggle(c, key.position, key.target);
    case KeyEffect::Forward: return OnKeyAdjust(c, key.position, GameComboItem(), true);
    case KeyEffect::Back: return OnKeyAdjust(c, key.position, GameComboItem(), false);
    case KeyEffect::Select:
        if (!IsKeyAt(c, key.position))
            return false;
        FourPlayerTableView::OnKey(key.target);
        return true;
    }
    return false;
}
