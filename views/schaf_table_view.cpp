// The Schafkopf table: set-up, the phases with the panel of the calling
// state, the commands of the panels' buttons and the menus.

#include "views/schaf_table_view.h"

#include "media/card_sets.h"
#include "program/game_kind.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "program/program_state.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/waits.h"
#include "views/menu_states.h"
#include "views/pub_tables.h"
#include "views/reception_view.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {

constexpr int kIndexRequiredSolo = 105;   // list 1600: "A required Solo is being played by: ^1"
// SuitName adds the suit number to this base, so the names must stand in the list in the order of
// the suit constants, from kDiamonds to kClubs.
constexpr int kFirstFrenchSuit = 8;       // list 1600
constexpr int kFirstGermanSuit = 161;     // list 1501

constexpr int kNotesAnswering = 12;
constexpr int kNotesRequiredSolo = 16;
constexpr int kNotesChoosingGame = 11;

// HideActionButtons walks this table before a panel is taken down. An item added to a panel must
// be entered here too, or that method leaves it on the screen.
constexpr int kPanelItems[] = {kSchafItemCallAnchor,  kSchafItemSoloAnchor,   kSchafItemChoiceAnchor,
                               kSchafItemGameCombo,   kSchafItemPlay,         kSchafItemPass,
                               kSchafItemPot,         kSchafItemSoloNow,      kSchafItemSoloNo,
                               kSchafItemDiamonds,    kSchafItemDiamonds + 1, kSchafItemDiamonds + 2,
                               kSchafItemClubs,       kSchafItemConfirm,      kSchafItemContinue,
                               kSchafItemSoloContinue, kSchafItemGiveWay,     kSchafItemNoAce,
                               kSchafItemFirstTrick};

}  // namespace

// The view owns the pictures it loaded in InitSchafTable and gives them back here; entries that
// are null are skipped.
SchafTableView::~SchafTableView() {
    for (PictureHandle& p : panelPictures_)
        if (p != nullptr)
            Port().ReleasePicture(p);
}

void SchafTableView::InitSchafTable(SchafSession* session, Preferences* preferences, WindowRef window,
                                    GameDocument* document, bool replay, ReceptionView* reception,
                                    bool clearClock) {
    // schaf_ is set before the shared set-up is called, because methods such as PlayBlocked and
    // Leader use it without a null check.
    schaf_ = session;
    std::fill(std::begin(gameCodes_), std::end(gameCodes_), int16_t(-1));
    // Pictures 3204, 3205 and 3206 go into entries 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        panelPictures_[i] = Port().LoadPicture(3204 + i);
    InitFourPlayerTable(session, preferences, window, document, kSchafCardsPerHand, replay, reception, clearClock);
}

// ---- Seats and small helpers ----

int SchafTableView::Leader() {
    const int leader = schaf_->Player().Block().trickLeader;
    if (IsSeat(leader))
        return leader;
    // The engine block names no valid seat as leader, so the seat after the dealer leads: dealer 1
    // gives 2, and dealer 3 gives (3 + 1) % 4 = 0, the human's seat.
    int dealer = 0;
    schaf_->GetDealer(dealer);
    return (dealer + 1) % 4;
}

bool SchafTableView::PlayBlocked() { return schaf_->IsPlayBlocked(0); }

// Without a rules record the called-ace game is assumed, so callers need no null check of their
// own.
int SchafTableView::SchafVariant() {
    const SchafSettings* rules = schaf_->SchafRules();
    return rules != nullptr ? rules->ruleVariant : kSchafCalledAce;
}

// A negative speed counts as 0, since the conversion to unsigned would turn it into a huge wait.
// Speed 3 with factor 10 gives 30, speed -1 gives 0.
uint32_t SchafTableView::SpeedWait(int factor) {
    return uint32_t(std::max<int>(preferences_->data.speed, 0)) * uint32_t(factor);
}

std::string SchafTableView::SuitName(int suit) {
    // A number outside the suits gives an empty string; added to the base index, it would pick
    // some other text of the list.
    if (suit < kDiamonds || suit > kClubs)
        return {};
    return gGermanSuits ? IndString(kTableMessageList, kFirstGermanSuit + suit)
                        : IndString(kGeneralTextList, kFirstFrenchSuit + suit);
}

// Gives 0 as long as no session is set, so the key methods can ask for the state at that time too.
int SchafTableView::ReservationState() { return schaf_ != nullptr ? schaf_->CallState() : 0; }

// Screen mode 3 in the preferences fixes the size at 1024x768 whatever ScreenSize reports; without
// preferences the reported size holds.
int SchafTableView::TableSize() const {
    return preferences_ != nullptr && preferences_->data.screenMode == 3 ? int(kScreen1024x768) : ScreenSize();
}

bool SchafTableView::PlaysPlainRules() {
    return PlainRulesInForce(kGameSchafkopf, preferences_->data, nullptr, schaf_->SchafRules());
}

// At 800x600 the width is 90 whatever is passed in. At 640x480 the multiplication has to come
// before the integer division: 71 gives 71 * 16 / 23 = 49, plus 1 is 50, while 16 / 23 alone would
// be 0.
int SchafTableView::CardWidth(int cardWidth) {
    switch (TableSize()) {
    case kScreen800x600: return 90;
    case kScreen640x480: return cardWidth * 16 / 23 + 1;
    default: return cardWidth;
    }
}

// The cards are indexed by seat, not by the order in which they were played. The leader is handed
// out as the block holds it, without the fallback to the dealer's neighbour that Leader has.
void SchafTableView::GetTrickCards(int cards[4], int& leader) {
    const EngineBlock& b = schaf_->Player().Block();
    for (int seat = 0; seat < 4; ++seat)
        cards[seat] = b.trickCards[seat];
    leader = b.trickLeader;
}

void SchafTableView::ResetTable() { schaf_->AdvanceAfterGame(0, phase_ == kPhaseGameOver); }

void SchafTableView::HideActionButtons(bool flag) {
    for (int id : kPanelItems)
        HideItem(id);
    FourPlayerTableView::HideActionButtons(flag);
}

void SchafTableView::ShowStatePanel(int state) {
    switch (state) {
    case kCallStateAsk: PlaceCallPanel(true); break;
    case kCallStateRequiredSolo: PlaceSoloQuestionPanel(true); break;
    case kCallStateHumanCalls: PlaceSuitPanel(true); break;
    case kCallStateComputersSettle: PlaceContinuePanel(true); break;
    // Among the states that end up here are kCallStateCompare and kCallStateHumanDeclares, which
    // share the game panel.
    default: PlaceGamePanel(true); break;
    }
}

// The file keeps the call state and the four calls: the round goes on with
// the question it had reached, the calls made so far standing beside it.
bool SchafTableView::ResumeLoadedBidding() {
    const int state = ReservationState();
    // False tells the caller that no question was put back on the table; here the reservations are
    // already settled, so there is none to resume.
    if (schaf_->Deal().reservationsResolved != 0)
        return false;
    const int call = schaf_->GetSeatCall(0);
    switch (state) {
    case kCallStateAsk: {
        // The shared SetPhase is called directly here and in the cases below. The one of this
        // class would run NewGame for this phase, and start rounds of bids for the other, instead
        // of resuming the calls that were loaded.
        FourPlayerTableView::SetPhase(kPhaseDealt, true);
        PlaceCallPanel(false);
        // The human answers, or has answered and the seats after him too.
        const bool asked = call == kCallNone;
        const SchafSettings* rules = schaf_->SchafRules();
        // Until the human has called, the answers are open and Continue is shut; afterwards it is
        // the other way round. The pot button also needs a rules record with a pot rule.
        EnableItem(kSchafItemPlay, asked);
        EnableItem(kSchafItemPass, asked);
        EnableItem(kSchafItemPot, asked && rules != nullptr && rules->potRule != 0);
        EnableItem(kSchafItemContinue, !asked);
        return true;
    }
    case kCallStateRequiredSolo:
        FourPlayerTableView::SetPhase(kPhaseBidding, true);
        PlaceSoloQuestionPanel(call != kCallNone);
        return true;
    case kCallStateHumanCalls:
    case kCallStateComputersSettle:
        FourPlayerTableView::SetPhase(kPhaseBidding, true);
        ShowStatePanel(state);
        return true;
    case kCallStateCompare:
    case kCallStateHumanDeclares: {
        FourPlayerTableView::SetPhase(kPhaseBidding, true);
        PlaceGamePanel(false);
        // The list offers what beats the games said before the human's turn.
        for (int k = 0, seat = Leader(); k < 4 && seat != 0; ++k, seat = (seat + 1) % 4) {
            // The loop starts at the leader and ends before seat 0: with leader 2 it looks at
            // seats 2 and 3, with leader 0 at none. Seats that passed, gave way or have not spoken
            // named no game and are left out.
            const int said = schaf_->GetSeatCall(seat);
            int suit = kNoTrumpSuit;
            if (said != kCallPass && said != kCallGivesWay && said != kCallNone)
                FillGameChoice(schaf_->GetSeatGame(seat, suit));
        }
        EnableItem(kSchafItemGiveWay, schaf_->CanRaiseCall(0));
        EnableItem(kSchafItemGameCombo, true);
        return true;
    }
    default: return false;  // between two steps of the round: it is dealt again
    }
}

void SchafTableView::OnTick(uint32_t now, bool flag) {
    // The deal state is a packed record: its counter is read and written by value.
    int32_t seconds = schaf_->Deal().secondsPlayed;
    schaf_->AddElapsedSeconds(seconds);
    schaf_->Deal().secondsPlayed = seconds;
    // derivedTick_ holds the seconds drawn last, so the clock is redrawn when the count has
    // changed and not at every tick.
    if (phase_ == kPhaseReception && seconds != derivedTick_) {
        derivedTick_ = seconds;
        if (reception_ != nullptr)
            reception_->RedrawClock();
    }
    FourPlayerTableView::OnTick(now, flag);
    // The deal asked for by SetPhase waits here until no wait is running and no sound is starting.
    // The flag is cleared before NewDeal, so a tick that arrives during the deal cannot start a
    // second one.
    if (dealOnEntry_ && phase_ == kPhaseWaiting && gWaitDepth == 0 && gSoundStarting == 0) {
        dealOnEntry_ = false;
        NewDeal();
    }
    // A game opened from a file may set the clock back: any change is drawn.
    if (phase_ != kPhaseReception && phase_ != kPhaseLocked && schaf_->Deal().secondsPlayed != derivedTick_) {
        derivedTick_ = schaf_->Deal().secondsPlayed;
        KeepPort keep;
        Port().SetPort(window_);
        DrawClock(derivedTick_, cornerRect_);
    }
}

// ---- Phases ----

void SchafTableView::SetPhase(int p, bool replay) {
    // The work is split around the call of the shared SetPhase. Before it, the session and the
    // panel are prepared while phase_ still names the phase being left; after it, the bids are
    // run. Some branches enter a further phase themselves and must then return at once.
    KeepPort keep;
    Port().SetPort(window_);
    TableServices& services = CurrentTableServices();
    bool blocked = false;

    if (p == kPhaseDealt) {
        // Playing the cards again after a finished game first takes back that game. This has to
        // happen before NewGame, and while phase_ still shows that the game was over.
        if (replay && phase_ == kPhaseGameOver)
            schaf_->UndoLastGame();
        earlyEnd_ = 0;
        schaf_->NewGame(replay);
        int seat = -1;
        // A required Solo skips the question round. If it is the human's, the game panel opens so
        // that he can choose his game; for another seat the round goes on by itself through
        // NextStep.
        if (schaf_->CheckRequiredSolo(seat)) {
            FourPlayerTableView::SetPhase(kPhaseDealt, replay);
            ShowNoteAlert(kGeneralTextList, kIndexRequiredSolo, SeatName(seat).c_str());
            if (seat == 0) {
                schaf_->SetCallState(kCallStateCompare);
                SetPhase(kPhaseBidding, false);
            } else {
                RunCommand(kSchafItemContinue);
            }
            // The nested calls may have moved the table on to bidding or play; going on from here
            // would set it back to the dealt phase.
            return;
        }
        Port().SelectComboEntry(window_, kSchafItemGameCombo, 1);
        if (ReservationState() == kCallStateAsk)
            PlaceCallPanel(false);
    } else if (p == kPhaseBidding) {
        switch (ReservationState()) {
        case kCallStateRequiredSolo: PlaceSoloQuestionPanel(false); break;
        case kCallStateHumanCalls: PlaceSuitPanel(false); break;
        case kCallStateCompare: PlaceGamePanel(false); break;
        case kCallStateComputersSettle: PlaceContinuePanel(false); break;
        default:
            // On a replay the game list is not refilled and the calls are not run again; the panel
            // alone is put back.
            if (!replay) {
                FillGameChoice(0);
                RunCallBids(false);
            }
            PlaceGamePanel(false);
            break;
        }
    } else if (p == kPhaseGameOver || p == kPhaseSeriesOver) {
        blocked = schaf_->IsPlayBlocked(1);
        // A blocked table is neither scored nor settled, its timer stays off, and no new deal can
        // be asked for. The flag is kept for the end of the method, where it also holds back the
        // remark.
        if (blocked) {
            EnableItem(kItemNewDeal, false);
            DisarmTimer();
        } else if (!replay) {
            // This branch is passed over on a replay, so entering the phase again does not score
            // the game or settle the stakes a second time.
            trickAwaitsPutAway_ = false;
            schaf_->ScoreGame(earlyEnd_, 0);
            const int32_t amount = ComputeStakeAmount(preferences_->data.stakePerPoint);
            if (!schaf_->SettleStakes(0, amount, false)) {
                // Broke: the player leaves the table for the cemetery.
                services.ShowCemetery(5);
                HideActionButtons(false);
                // The nested call leaves the table in the locked phase, and the return below keeps
                // the game-over phase from being set on top of it.
                SetPhase(kPhaseLocked, false);
                Invalidate();
                InvalidateTableArea(true);
                services.RedrawChildWindows(true, false);
                return;
            }
            ArmTimer();
        }
        InvalidateTableArea(true);
        services.RedrawChildWindows(true, false);
        Port().EraseRect(GetHandBounds());
    }

    FourPlayerTableView::SetPhase(p, replay);

    // The organizer deals the tables of Doppelkopf and Skat as their rooms
    // are entered; it has no table of this game, whose room the player
    // enters to find the cards dealt all the same.
    const int kind = preferences_->data.sessionKind;
    // OnTick picks the flag up. Since it is worked out anew at each phase change that gets this
    // far, leaving the waiting phase also drops a deal still pending.
    dealOnEntry_ = p == kPhaseWaiting && !replay && gOrganizerRunning != 0 &&
                   (kind == kSessionLeague || kind == kSessionChampionship);

    // These steps come last because several of them can lead through NextStep into another
    // SetPhase; work placed after them would run in a phase that is already over.
    switch (p) {
    case kPhasePlay: ClearQuestionBox(); break;
    case kPhaseDealt:
        services.RefreshBeginnerNotes(kNotesAnswering);
        switch (ReservationState()) {
        case kCallStateAsk: RunCallBids(!replay && Port().MainWindowActive()); break;
        // These two states ask the human nothing, so the round continues without waiting for a
        // button.
        case kCallStateDirect:
        case kCallStatePartnerCards: RunCommand(kSchafItemContinue); break;
        default: break;
        }
        break;
    case kPhaseBidding:
        switch (ReservationState()) {
        case kCallStateRequiredSolo:
            services.RefreshBeginnerNotes(kNotesRequiredSolo);
            RunSoloQuestionBids(!replay);
            // A human who has his required Solos behind him has no question to answer, so the
            // round of answers is finished at once.
            if (schaf_->HasPlayedRequiredSolos(0))
                FinishSoloQuestionBids();
            break;
        case kCallStateHumanCalls:
        case kCallStateComputersSettle: break;
        default:
            services.RefreshBeginnerNotes(kNotesChoosingGame);
            RunGameBids(!replay);
            break;
        }
        break;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
        if (!replay && !blocked)
            PlayTableRemark();
        break;
    default: break;
    }
}

// ---- Commands ----

int SchafTableView::MapItemToCommand(int item) {
    // The shared suit items are shifted to this table's own by their offset: kItemDiamonds + 2
    // becomes kSchafItemDiamonds + 2. Both ranges must therefore run in the same suit order.
    if (item >= kItemDiamonds && item <= kItemClubs)
        return item - kItemDiamonds + kSchafItemDiamonds;
    if (item == kItemContinueLater)
        return kSchafItemSoloContinue;
    switch (item) {
    case kSchafItemPlay:
    case kSchafItemPass:
    case kSchafItemGiveWay:
    case kSchafItemGameCombo:
    case kSchafItemConfirm:
    case kSchafItemContinue:
    case kSchafItemSoloNow:
    case kSchafItemSoloNo:
    case kSchafItemPot: return item;
    default: return FourPlayerTableView::MapItemToCommand(item);
    }
}

void SchafTableView::RunCommand(int c) {
    switch (c) {
    case kSchafItemPlay:
    case kSchafItemPass:
    case kSchafItemPot: AnswerCall(c); return;
    case kSchafItemGiveWay:
        // The button is shut first, so that giving way cannot be pressed twice. The call is stored
        // before DrawSeatBid shows it, and the remaining bids are finished before the next step.
        EnableItem(kSchafItemGiveWay, false);
        schaf_->SetSeatReservation(0, kCallGivesWay);
        DrawSeatBid(0);
        FinishGameBids(true);
        RunCommand(kSchafItemContinue);
        return;
    case kSchafItemDiamonds:
    case kSchafItemDiamonds + 1:
    case kSchafItemDiamonds + 2:
    case kSchafItemClubs:
        // Clearing the other suits makes the buttons a choice of one. The loop relies on the item
        // numbers running without a gap from kSchafItemDiamonds to kSchafItemClubs.
        for (int id = kSchafItemDiamonds; id <= kSchafItemClubs; ++id)
            if (id != c)
                Port().CheckItem(window_, id, false);
        return;
    case kSchafItemGameCombo:
        EnableGameButtons(GameCodeOfEntry(Port().ComboSelection(window_, kSchafItemGameCombo)));
        return;
    case kSchafItemConfirm: ConfirmChoice(); return;
    case kSchafItemContinue:
    case kSchafItemSoloContinue: NextStep(); return;
    case kSchafItemSoloNow:
    case kSchafItemSoloNo:
        // While a wait is running the press is dropped before anything has changed, so the
        // question stays open.
        if (RefuseDuringWait())
            return;
        EnableItem(kSchafItemSoloNow, false);
        EnableItem(kSchafItemSoloNo, false);
        // Playing now goes straight to the next step. Declining shows the answer and finishes the
        // round of answers; the next step is then not taken from here.
        if (c == kSchafItemSoloNow) {
            schaf_->SetSeatReservation(0, kCallPlaysNow);
            RunCommand(kSchafItemContinue);
        } else {
            schaf_->SetSeatReservation(0, kCallNoRequiredSolo);
            DrawSeatBid(0);
            FinishSoloQuestionBids();
        }
        return;
    case kSchafItemNoAce:
        // ConfirmChoice writes 0, the human's seat, into this entry once an ace is called; -1
        // stands for no seat.
        schaf_->Player().Block().reList[0] = -1;
        RunCommand(kSchafItemContinue);
        return;
    case kSchafItemFirstTrick: {
        // The marriage is written straight into the engine block, with the human as declarer, and
        // must be there before NextStep goes on with the round.
        EngineBlock& b = schaf_->Player().Block();
        b.gameKind = kMarriage;
        b.declarer = 0;
        RunCommand(kSchafItemContinue);
        return;
    }
    default: FourPlayerTableView::RunCommand(c); return;
    }
}

void SchafTableView::AnswerCall(int c) {
    if (RefuseDuringWait())
        return;
    // All three answers are shut before one is stored, so a second press cannot answer the same
    // question again.
    for (int id : {kSchafItemPlay, kSchafItemPass, kSchafItemPot})
        EnableItem(id, false);
    if (c == kSchafItemPlay) {
        schaf_->SetSeatReservation(0, kCallPlay);
        // When the session returns false here, the round moves on at once, and the drawing and
        // finishing of bids below are skipped.
        if (!schaf_->AskSeatToPlay(0)) {
            RunCommand(kSchafItemContinue);
            return;
        }
    } else {
        // A stake for the pot goes to the session as a pass followed by the stake, in that order.
        schaf_->SetSeatReservation(0, kCallPass);
        if (c == kSchafItemPot)
            schaf_->SetSeatReservation(0, kCallPotStake);
    }
    DrawSeatBid(0);
    FinishCallBids();
    // The timer is started once the bids are finished; NextStep stops it again.
    ArmTimer();
}

void SchafTableView::ConfirmChoice() {
    // The confirm button serves two panels. In this state the suit buttons name the ace to call;
    // in the others the game list and the suit are read.
    if (ReservationState() == kCallStateHumanCalls) {
        SchafCallRecord called{};
        if (!ReadCallButtons(called)) {
            // Without a valid choice of suit nothing is stored and the panel stays as it is, so
            // the human can choose again.
            SysBeep(1);
            return;
        }
        schaf_->CallWithAce(0, called);
        schaf_->Player().Block().reList[0] = 0;
        RunCommand(kSchafItemContinue);
        return;
    }
    // Someone who has given way has no game to declare, so confirming just moves the round on and
    // leaves the list unread.
    if (schaf_->GetSeatCall(0) == kCallGivesWay) {
        RunCommand(kSchafItemContinue);
        return;
    }
    int suit = kNoTrumpSuit;
    GameKind kind = 0;
    // The list may have been filled before a stronger game was called: the
    // choice must still beat every game said before the human's turn. The
    // seats after him have not answered yet; they answer to his game.
    if (!ReadGameChoice(suit, kind) || SchafGameRank(kind) >= schaf_->StrongestRankBefore(0)) {
        // A lower rank is the stronger game and a tie is not enough: if the strongest rank before
        // the human is 3, his 2 is taken, while 3 and 4 are refused. The rank is compared after
        // ReadGameChoice has succeeded, because kind is not filled otherwise.
        SysBeep(1);
        return;
    }
    schaf_->TakeOverCall(0);
    schaf_->SetChosenGame(suit, kind);
    schaf_->SetSeatReservation(0, kCallDeclared);
    // The game and the call must be stored by now, since the bid is drawn for the seat and not
    // from the local values.
    DrawSeatBid(0);
    FinishGameBids(true);
    RunCommand(kSchafItemContinue);
}

void SchafTableView::NextStep() {
    // The timer is stopped first, so that it cannot set off another step while this one runs.
    DisarmTimer();
    // Any result but 0 ends the step here, with the phase and the panel left as they are.
    if (schaf_->NextReservationStep(0) != 0)
        return;
    // As long as the calls are not over, bidding is entered again, even if the table is already in
    // that phase: SetPhase then puts up the panel of the new state.
    if (ReservationState() != kCallStateOver) {
        SetPhase(kPhaseBidding, false);
        return;
    }
    if (schaf_->StartGame()) {
        Invalidate();
        Port().CheckItem(window_, kItemPutAway, false);
        SetPhase(kPhasePlay, false);
    } else {
        // When StartGame returns false no trick is played, and the table goes directly to the end
        // of the game, where SetPhase does the scoring.
        SetPhase(kPhaseGameOver, false);
    }
}

// ---- Keys and mouse buttons ----

namespace {

// Key positions of the Schafkopf key assignment.
constexpr int kKeyPlay = 4;
constexpr int kKeyGiveWay = 5;
constexpr int kKeySoloNow = 6;
constexpr int kKeyPassOrNo = 7;
constexpr int kKeyConfirm = 8;
constexpr int kKeyContinue = 9;
constexpr int kKeyDiamonds = 10;  // to 13 Clubs
constexpr int kKeyComboDown = 15;
constexpr int kKeyComboUp = 16;

using KeyAction = FourPlayerTableView::KeyAction;
using KeyEffect = FourPlayerTableView::KeyEffect;

constexpr KeyAction kCallKeys[] = {{kKeyPlay, KeyEffect::Press, kSchafItemPlay},
                                   {kKeyPassOrNo, KeyEffect::Press, kSchafItemPass},
                                   {kKeyContinue, KeyEffect::Press, kSchafItemContinue}};
constexpr KeyAction kRequiredSoloKeys[] = {{kKeySoloNow, KeyEffect::Press, kSchafItemSoloNow},
                                           {kKeyPassOrNo, KeyEffect::Press, kSchafItemSoloNo},
                                           {kKeyContinue, KeyEffect::Press, kSchafItemSoloContinue}};
constexpr KeyAction kSuitKeys[] = {{kKeyDiamonds, KeyEffect::Toggle, kSchafItemDiamonds},
                                   {kKeyDiamonds + 1, KeyEffect::Toggle, kSchafItemDiamonds + 1},
                                   {kKeyDiamonds + 2, KeyEffect::Toggle, kSchafItemDiamonds + 2},
                                   {kKeyDiamonds + 3, KeyEffect::Toggle, kSchafItemClubs},
                                   {kKeyConfirm, KeyEffect::Press, kSchafItemConfirm}};
// Giving way must stay the first entry: kChoiceKeys is this same table from index 1 on, so another
// entry put in front would leave the wrong key out.
constexpr KeyAction kGameKeys[] = {{kKeyGiveWay, KeyEffect::Press, kSchafItemGiveWay},
                                   {kKeyDiamonds, KeyEffect::Toggle, kSchafItemDiamonds},
                                   {kKeyDiamonds + 1, KeyEffect::Toggle, kSchafItemDiamonds + 1},
                                   {kKeyDiamonds + 2, KeyEffect::Toggle, kSchafItemDiamonds + 2},
                                   {kKeyDiamonds + 3, KeyEffect::Toggle, kSchafItemClubs},
                                   {kKeyConfirm, KeyEffect::Press, kSchafItemConfirm},
                                   {kKeyComboUp, KeyEffect::Forward, 0},
                                   {kKeyComboDown, KeyEffect::Back, 0}};
// The game list's keys; while games compete, giving way comes first.
constexpr std::span<const KeyAction> kChoiceKeys = std::span(kGameKeys).subspan(1);

// 13 is the carriage return of the Return key; 3 is the character of the Enter key on the Mac
// keypad.
bool IsEnter(int c) { return c == 13 || c == 3; }

}  // namespace

int SchafTableView::KeyCount() const { return kSchafKeyBytes; }

int SchafTableView::StoredKey(int position) const {
    const SchafSettings* rules = schaf_ != nullptr ? schaf_->SchafRules() : nullptr;
    if (rules == nullptr || position < 0 || position >= kSchafKeyBytes)
        return 0;
    // The byte is read as unsigned so that characters above 127 do not turn negative: 0xE4 gives
    // 228, not -28. A missing record or a position out of range gives 0 above.
    return static_cast<unsigned char>(rules->schafkopfKeys[position]);
}

std::span<const KeyAction> SchafTableView::KeysOfPhase() {
    // The spans returned point into constant tables that last as long as the program, so a caller
    // may keep them. An empty span means that no assigned key acts in this phase.
    const int state = ReservationState();
    if (phase_ == kPhaseDealt)
        return state == kCallStateAsk ? std::span<const KeyAction>(kCallKeys) : std::span<const KeyAction>();
    if (phase_ != kPhaseBidding)
        return {};
    switch (state) {
    case kCallStateRequiredSolo: return kRequiredSoloKeys;
    case kCallStateHumanCalls: return kSuitKeys;
    case kCallStateCompare:
    case kCallStateHumanDeclares: return kGameKeys;
    case kCallStateComputersSettle: return {};
    default: return kChoiceKeys;
    }
}

int SchafTableView::EnterItem() {
    // 0 means that Enter presses nothing. That holds while games compete, in kCallStateCompare and
    // kCallStateHumanDeclares, where the human has to confirm or give way by another key or
    // button.
    const int state = ReservationState();
    if (phase_ == kPhaseDealt)
        return state == kCallStateAsk ? kSchafItemContinue : 0;
    if (phase_ != kPhaseBidding)
        return 0;
    switch (state) {
    case kCallStateRequiredSolo: return kSchafItemSoloContinue;
    case kCallStateComputersSettle: return kSchafItemContinue;
    case kCallStateCompare:
    case kCallStateHumanDeclares: return 0;
    default: return kSchafItemConfirm;
    }
}

void SchafTableView::OnKey(int c) {
    // Here the reception sees the key first and the shared handler gets it as well; the keys of
    // the call panels are not tried.
    if (phase_ == kPhaseReception || phase_ == kPhaseLocked) {
        if (reception_ != nullptr)
            reception_->OnKey(c);
        FourPlayerTableView::OnKey(c);
        return;
    }
    // The assigned keys come before Enter and before the shared keys, and the first one that acts
    // ends the search. A key assigned to a panel thus wins over its general meaning.
    for (const KeyAction& key : KeysOfPhase())
        if (ActOnKey(c, key))
            return;
    if (IsEnter(c) && EnterItem() != 0 && OnKeyCommand(c, -1, EnterItem()))
        return;
    FourPlayerTableView::OnKey(c);
}

void SchafTableView::OnRightClick() {
    // Reports whether the item could be pressed, so a chain of || stops at the first usable one.
    // In the question round that is Play, then Pass, then Continue, which is reached once the
    // answers are shut.
    auto press = [&](int id) {
        if (!ItemUsable(id))
            return false;
        OnCommand(id);
        return true;
    };
    const int state = ReservationState();
    if (phase_ == kPhaseDealt) {
        if (state == kCallStateAsk)
            press(kSchafItemPlay) || press(kSchafItemPass) || press(kSchafItemContinue);
    } else if (phase_ == kPhaseBidding) {
        if (state == kCallStateRequiredSolo)
            press(kSchafItemSoloNow) || press(kSchafItemSoloContinue);
        else
            press(kSchafItemConfirm);
    } else if (phase_ == kPhasePlay || phase_ == kPhaseGameOver) {
        FourPlayerTableView::OnRightClick();
    }
}

void SchafTableView::OnMiddleClick() {
    if (phase_ == kPhaseDealt && ReservationState() == kCallStateAsk && ItemUsable(kSchafItemSoloNo))
        OnCommand(kSchafItemSoloNo);
}

// ---- Menus ----

void SchafTableView::UpdateMenus(MenuStates& menus) {
    NameOpenCardsItems(menus, kSchafMenuOpenCardsFirst, 4);
    // The locked and reception phases return before UpdateGameMenus, which would otherwise enable
    // items such as the score again.
    if (phase_ == kPhaseLocked) {
        for (int id : {kSchafMenuSuggestion, 1202, kSchafMenuNewDeal, kSchafMenuOldGameAgain, kSchafMenuGiveUp,
                       kSchafMenuManualDeal, 508})
            menus.Enable(id, false);
        menus.EnableRange(1207, 1210, false);
        menus.EnableRange(502, 505, false);
        menus.EnableRange(1408, 1414, false);
        return;
    }
    if (phase_ == kPhaseReception) {
        for (int id : {kSchafMenuSuggestion, 1207, 1208, 1209, kSchafMenuManualDeal, 508})
            menus.Enable(id, false);
        menus.EnableRange(406, 409, false);
        menus.EnableRange(503, 505, false);
        menus.EnableRange(1408, 1414, false);
        menus.EnableRange(kSchafMenuContra, kSchafMenuContra + 3, false);
        menus.Enable(kSchafMenuMealBreak, true);
        return;
    }
    UpdateGameMenus(menus);
}

void SchafTableView::UpdateGameMenus(MenuStates& menus) {
    const PreferencesImage& d = preferences_->data;
    const bool between = phase_ == kPhaseWaiting || phase_ == kPhaseGameOver;
    const bool singleSeries = d.sessionKind == 4;
    const bool noSuggestions = gStoryMode && (d.tableStateWord & 4) != 0;
    menus.Enable(kSchafMenuNewDeal, between);
    // In the dealt and bidding phases a suggestion is open even if trickAwaitsPutAway_ is set;
    // during play a trick still lying there shuts it. The story-mode bit overrules both.
    menus.Enable(kSchafMenuSuggestion,
                 !noSuggestions && ((!between && !trickAwaitsPutAway_) || phase_ == kPhaseDealt ||
                                    phase_ == kPhaseBidding));
    menus.Enable(kSchafMenuOldGameAgain, phase_ != kPhaseWaiting && singleSeries);
    menus.Enable(kSchafMenuGoToReception, gStoryMode != 0);
    menus.Enable(kSchafMenuMealBreak, gStoryMode != 0);
    menus.Enable(kSchafMenuLastTrick, phase_ != kPhaseWaiting);
    menus.Enable(kSchafMenuCardsPlayed, phase_ != kPhaseWaiting && singleSeries);
    menus.EnableRange(kSchafMenuOpenCardsFirst, kSchafMenuOpenCardsFirst + 2, phase_ != kPhaseWaiting && singleSeries);
    menus.Enable(kSchafMenuScore, true);
    menus.Enable(kSchafMenuRemoved, false);
    menus.Enable(kSchafMenuGiveUp, phase_ == kPhasePlay);
    menus.Enable(kSchafMenuUnused, false);
    const EngineBlock& b = schaf_->Player().Block();
    // Besides the dealt phase, the partner-cards variant allows this during play as long as the
    // trick number is at most 1.
    menus.Enable(kSchafMenuManualDeal,
                 phase_ == kPhaseDealt ||
                     (phase_ == kPhasePlay && b.trickNumber <= 1 && SchafVariant() == kSchafPartnerCards));

    // The announcements, in the order they are said: Contra, Re, Supra, Resupra.
    if (gStoryMode && (d.tableStateWord & 2) != 0) {
        // With this bit set in story mode, all four announcements are open without asking the
        // rules, even outside play.
        menus.EnableRange(kSchafMenuContra, kSchafMenuContra + 3, true);
        return;
    }
    const SchafPlayer& player = schaf_->SchafComputer();
    const bool now = phase_ == kPhasePlay && !trickAwaitsPutAway_;
    // The order must match the menu, because k picks both the item and the level: k = 0 pairs
    // kSchafMenuContra with kSchafContra, k = 3 the fourth item with kSchafResupra. Each is open
    // during play, with no trick waiting, if the rules allow it to seat 0.
    const int levels[] = {kSchafContra, kSchafRe, kSchafSupra, kSchafResupra};
    for (int k = 0; k < 4; ++k)
        menus.Enable(kSchafMenuContra + k, now && player.SchafAnnouncementAllowed(0, levels[k]));
}
