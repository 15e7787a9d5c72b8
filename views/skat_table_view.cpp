#include "views/skat_table_view.h"

#include <algorithm>

#include "doko/doko_session.h"
#include "doko/program_flags.h"
#include "program/game_kind.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"
#include "organizer/game_server.h"
#include "organizer/tournament_server.h"
#include "program/program_state.h"
#include "skat/skat_session.h"
#include "toolbox/alerts.h"
#include "toolbox/geometry.h"
#include "toolbox/input_record.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "toolbox/waits.h"
#include "views/menu_states.h"
#include "views/pub_tables.h"
#include "views/reception_view.h"
#include "views/seat_indicator.h"
#include "views/table_items.h"
#include "views/table_services.h"
#include "views/table_voices.h"

namespace {

constexpr int kSoundShuffle = 1500;
// The cemetery's reasons at the table.
constexpr int kCemeteryWalkedOut = 4;
constexpr int kCemeteryBroke = 5;
// The pub table conditions of the entry.
constexpr int kConditionMisplayLoses = 1;
constexpr int kConditionAnnounceAnyTime = 2;
constexpr int kConditionNoSuggestion = 4;
constexpr int kFunctionKeyF9 = 8;
// The shell's menu items the table sets.
constexpr int kMenuPreferencesView = 5;
constexpr int kMenuSave = 1004;
constexpr int kMenuSaveAs = 1005;
constexpr int kIndexAllPassed = 55;   // list 1501
constexpr int kIndexPlayAgain = 33;
constexpr int kIndexPairingsActive = 135;  // "Still-active pairings on the server. Do you really want to end ?"
constexpr int kSkatKeyCount = 13;  // the key layout's positions
constexpr const char* kGameQuestion = "What do you play?";
// The words of the seats and the bar, in texts_'s order.
constexpr const char* kSeatTexts[] = {"Skat", "I bid:", "I hear:", "I pass!", "I have it!", "Bid value: ",
                                      "my remaining cards", "Remaining cards"};

// gSkatGameNames: the games, the German suits and the bock round.
constexpr const char* kGameNames[kSkatGameNameCount] = {
    "Diamonds", "Hearts", "Spades",  "Clubs",    "Grand",   "Null",   "Null Hand", "Null Ouvert",
    "Null Ouvert Hand", "Pass", "Contra", "Re", "Hand", "Schneider", "Schwarz", "Ouvert",
    "Ramsch", "All pass", "Bells", "Hearts", "Leaves", "Acorns", "Bock Round"};

// The buttons HideActionButtons takes away, in its order.
constexpr int kActionItems[] = {kSkatItemBidCombo, kSkatItemGameCombo, kSkatItemPass,     kSkatItemBid,
                                kSkatItemStart,    kSkatItemPutAway,   kSkatItemDeclare,  kSkatItemHand,
                                kSkatItemOuvert,   kSkatItemSchneider, kSkatItemSchwarz,  kSkatItemTakeSkat,
                                kSkatItemPlayHand, kSkatItemHold,      kSkatItemDeclareHand};

int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

bool LargeScreen(int screenSize) { return screenSize == kScreen1024x768 || screenSize == 3; }

}  // namespace

// ---- Geometry ----

int SkatCardStep(int screenSize, int phase, bool fullSize, int storyOption) {
    const bool story = storyOption == 2;
    int width = 0;
    int indent = 0;
    if (screenSize == kScreen800x600) {
        width = 792;
        if (fullSize)
            indent = phase == 1 ? 195 : phase == 2 ? 310 : story ? 90 : 60;
    } else if (screenSize == kScreen640x480) {
        if (phase == 1 || phase == 2)
            return 44;
        width = 636;
        if (fullSize)
            indent = story ? 80 : 60;
    } else if (LargeScreen(screenSize)) {
        width = 1016;
        if (fullSize)
            indent = phase == 1 ? 175 : phase == 2 ? 280 : story ? 60 : 30;
    } else {
        return 1;
    }
    return (width - indent) / 10;
}

int SkatStatusLineHeight(int screenSize) {
    return screenSize == kScreen800x600 ? 114 : screenSize == kScreen640x480 ? 0 : 124;
}

SkatTablePlaces SkatPlaces(int screenSize, const Rect& bounds, const Rect& cardFrame, const Rect& fullFrame,
                           const Rect& smallFrame, bool fullSize, int cardStep, int tableHeight, int barTop) {
    SkatTablePlaces p;
    const int cw = Width(cardFrame);
    const int ch = Height(cardFrame);
    if (fullSize) {
        // One row of whole cards, each overlapping the one before.
        const int fw = Width(fullFrame);
        const int fh = Height(fullFrame);
        const int bottom = bounds.bottom - 1 + 2;
        for (int i = 0; i < kSkatHandPlaces; ++i) {
            const int left = 3 + i * (cardStep + 1);
            p.hand[size_t(i)] = Rect{left, bottom - fh, left + fw, bottom};
        }
    } else {
        const int x = screenSize == kScreen800x600 ? 24 : screenSize == kScreen640x480 ? 0 : 130;
        const int top = bounds.bottom - 2 * ch;
        for (int i = 0; i < kSkatHandPlaces; ++i) {
            const int left = x + 1 + (i % 5) * (cw + 1);
            const int rowTop = top + (i / 5) * ch;
            p.hand[size_t(i)] = Rect{left, rowTop, left + cw, rowTop + ch};
        }
    }
    const int skatX = screenSize == kScreen800x600 ? 236 : screenSize == kScreen640x480 ? 222 - 15 : 340;
    // The larger rooms' table picture reaches below the bar.
    const int skatBottom = std::min(tableHeight, barTop) - 3;
    p.skat[0] = Rect{skatX, skatBottom - ch, skatX + cw, skatBottom};
    p.skat[1] = MovedRect(p.skat[0], cw + 1, 0);

    const int trickX = screenSize == kScreen800x600 ? 236 : screenSize == kScreen640x480 ? 222 : 340;
    const int trickY = screenSize == kScreen800x600   ? 144
                       : screenSize == kScreen640x480 ? 129
                       : screenSize == kScreen1024x768 ? 280
                                                       : 170;
    const int w = Width(smallFrame);
    const int h = Height(smallFrame);
    const int d = trickY / 8 + h;
    const int step = w - w / 6 + 10;
    p.trick[1] = Rect{trickX, trickY, trickX + w, trickY + h};
    p.trick[0] = MovedRect(p.trick[1], step, d);
    p.trick[2] = MovedRect(p.trick[0], step - (screenSize == kScreen1024x768 ? 3 : 0), -d);
    return p;
}

// ---- Set-up ----

void SkatTableView::InitSkatTable(SkatSession* session, Preferences* preferences, WindowRef window,
                                  GameDocument* document, bool keepBock, ReceptionView* reception, bool reset) {
    session_ = session;
    InitTable(session, preferences, window, reception);
    document_ = document;
    if (reset)
        session_->Record().secondsPlayed = 0;
    if (!keepBock)
        session_->Record().bockGames = 0;
    seatIndicator_ = std::make_unique<SeatIndicator>();
    seatIndicator_->Init();
    drawBidLabels_ = grouped_ = inputAllowed_ = true;
    bock_ = false;
    UpdateTitle();
    FillBidList();
    ladderLength_ = int16_t(gSkatBidLadder.count);
    trickClosed_ = false;
    std::copy(std::begin(kSeatTexts), std::end(kSeatTexts), texts_.begin());
    for (int i = 0; i < kSkatGameNameCount; ++i)
        SetSkatGameName(i, kGameNames[i]);
    Layout(false);
    // The reception seats the player at this table; it hides the table's
    // buttons, so before the first phase shows those it needs.
    if (reception != nullptr)
        reception->AttachTable(this);
    SetPhase(StoryModeOn() && reception != nullptr ? kSkatPhaseReception : kSkatPhaseWaiting, keepBock);
}

SkatTableView::SkatTableView() = default;

SkatTableView::~SkatTableView() {
    for (PictureHandle picture : {resultPanel_, gameBox_, decorLeft_, decorRight_, scoringTable_, emblem_})
        Port().ReleasePicture(picture);
    for (PictureHandle picture : trumpSymbols_)
        Port().ReleasePicture(picture);
}

void SkatTableView::FillBidList() {
    DrawingPort& port = Port();
    port.ResetCombo(window_, kSkatItemBidCombo);
    port.AddComboEntry(window_, kSkatItemBidCombo, "***");
    for (size_t i = 1; i < gSkatBidLadder.Values().size(); ++i)
        port.AddComboEntry(window_, kSkatItemBidCombo, std::to_string(gSkatBidLadder.values[i]));
}

int SkatTableView::CardStepForWidth() {
    return SkatCardStep(ScreenSize(), phase_, preferences_->data.fullSizeCards != 0, StoryModeOn() ? 2 : 1);
}

int SkatTableView::GetStatusLineHeight() { return SkatStatusLineHeight(ScreenSize()); }

int SkatTableView::GetRoomLevel() { return session_ == nullptr ? 0 : session_->Record().roomLevel; }

Rect SkatTableView::GetPlayArea() {
    Rect area = Port().ClientRect(window_);
    Rect card;
    preferences_->GetCardFrame(&card);
    area.bottom -= 2 * Height(card) + 2;
    return area;
}

void SkatTableView::Layout(bool) {
    Rect card, full, small;
    preferences_->GetCardFrame(&card);
    preferences_->GetTinyCardFrame(&full);
    preferences_->GetSmallCardFrame(&small);
    const PictureHandle table = tablePicture_;
    const int tableHeight = table != nullptr ? Height(Port().PictureFrame(table)) - TitleBarReduction()
                                             : GetPlayArea().bottom;
    const Rect bounds = GetBounds();
    const Rect bar = GetBottomBarRect();
    places_ = SkatPlaces(ScreenSize(), bounds, card, full, small, preferences_->data.fullSizeCards != 0,
                         CardStepForWidth(), tableHeight, bar.bottom > bar.top ? bar.top : tableHeight);
    PlaceButtons(bounds, Height(card), tableHeight);
}

void SkatTableView::MoveItemsBy(std::initializer_list<int> items, int dh, int dv) {
    DrawingPort& port = Port();
    for (int id : items) {
        const Rect r = port.ItemRect(window_, id);
        port.MoveItemTo(window_, id, r.left + dh, r.top + dv);
    }
}

void SkatTableView::PlaceButtons(const Rect& bounds, int cardHeight, int tableHeight) {
    DrawingPort& port = Port();
    // Take up the skat or play hand: at the right, just below the table.
    const Rect takeSkat = port.ItemRect(window_, kSkatItemTakeSkat);
    MoveItemsBy({kSkatItemTakeSkat, kSkatItemPlayHand}, bounds.right - 10 - takeSkat.right,
                tableHeight + 35 - takeSkat.top);
    // The bidding controls at the bottom right, beside the hand.
    const Rect pass = port.ItemRect(window_, kSkatItemPass);
    const int lift = preferences_->data.reduceTaskbarHeight != 0 ? (LargeScreen(ScreenSize()) ? 20 : 10) : 0;
    MoveItemsBy({kSkatItemPass, kSkatItemBid, kSkatItemHold, kSkatItemBidCombo}, bounds.right - 5 - pass.right,
                bounds.bottom - 5 - lift - pass.bottom);
    // The declaration box at the bottom right (above the hand on the smallest
    // screen): the game, the announcements and the declare buttons in it.
    // The game and the boxes keep their order, the widest of them (the game)
    // inside the box's right edge, all just above the declare buttons.
    const Rect box = GameBoxRect(bounds, cardHeight);
    const Rect game = port.ItemRect(window_, kSkatItemGameCombo);
    const Rect last = port.ItemRect(window_, kSkatItemSchwarz);
    const Rect button = port.ItemRect(window_, kSkatItemDeclare);
    const int stackBottom = box.bottom - 13 - Height(button) - 6;
    MoveItemsBy({kSkatItemGameCombo, kSkatItemHand, kSkatItemOuvert, kSkatItemSchneider, kSkatItemSchwarz},
                box.right - 8 - game.right, stackBottom - (last.bottom - game.top) - game.top);
    for (int id : {kSkatItemDeclare, kSkatItemDeclareHand}) {
        const Rect r = port.ItemRect(window_, id);
        port.MoveItemTo(window_, id, (box.left + box.right - Width(r)) / 2, box.bottom - 13 - Height(r));
    }
    // New Deal under the result panel, before the first game as after each.
    // The panel stands centred 6 pixels above the table's foot; the window
    // may not have its size yet, the bounds have.
    const Rect start = port.ItemRect(window_, kSkatItemStart);
    port.MoveItemTo(window_, kSkatItemStart, (bounds.left + bounds.right - Width(start)) / 2,
                    bounds.bottom - 6 - 12 - Height(start));
    // Put Away at the right, above the hand.
    const Rect putAway = port.ItemRect(window_, kSkatItemPutAway);
    const int bottom = bounds.bottom - 2 * cardHeight - 4 + (ScreenSize() == kScreen800x600 ? 1 : 0);
    port.MoveItemTo(window_, kSkatItemPutAway, bounds.right - 3 - Width(putAway), bottom - Height(putAway));
}

Rect SkatTableView::GameBoxRect(const Rect& bounds, int cardHeight) {
    constexpr int kDeclarationBoxPicture = 1508;
    if (gameBox_ == nullptr)
        gameBox_ = Port().LoadPicture(kDeclarationBoxPicture);
    Rect frame = Port().PictureFrame(gameBox_);
    if (Width(frame) <= 0 || Height(frame) <= 0)
        frame = Rect{0, 0, 200, 190};  // the box's size without its picture
    int bottom = bounds.bottom - 2;
    if (ScreenSize() == kScreen640x480)
        bottom -= Height(GetBottomBarRect()) + 2 * cardHeight + 2;
    const int right = bounds.right - 2;
    int left = right - Width(frame) + (ScreenSize() == kScreen800x600 ? 25 : 0);
    const int top = bottom - Height(frame);
    // Beside the hand the box begins where the hand ends, so that the
    // buttons centred in it leave the last card free.
    int handRight = 0, handTop = bounds.bottom;
    for (const Rect& place : places_.hand) {
        handRight = std::max(handRight, place.right);
        handTop = std::min(handTop, place.top);
    }
    if (bottom > handTop)
        left = std::max(left, handRight + 2);
    return Rect{left, top, right, bottom};
}

void SkatTableView::HideActionButtons(bool) {
    for (int id : kActionItems)
        ShowItem(id, false);
    ClearSelection();
}

void SkatTableView::ResetTableDisplay() {
    pairingEnded_ = false;
    TableServices& services = CurrentTableServices();
    services.StopCurrentSound();
    // A hand looked into belongs to its deal alone.
    if (preferences_->data.sessionKind != kSessionFreePlay)
        services.CloseCardWindows();
    HideActionButtons(false);
    passed_.fill(0);
    waiting_.fill(0);
    session_->Record().bidLimits[0] = 0;
    bidderControlsPending_ = listenerControlsPending_ = true;
    gameEndedEarly_ = waitingForOrganizer_ = false;
}

bool SkatTableView::PlayBlocked() const { return session_ != nullptr && session_->IsPlayBlocked(0); }

TournamentServer* SkatTableView::Organizer() const { return PlayBlocked() ? Tournament() : nullptr; }

bool SkatTableView::SeatPlayBlocked(int seat) const { return session_ != nullptr && session_->IsPlayBlocked(seat); }

int SkatTableView::Dealer() const {
    int dealer = 0;
    session_->GetDealer(dealer);
    return dealer;
}

// ---- Phases ----

void SkatTableView::SetPhase(int phase, bool again) {
    KeepPort keep;
    Port().SetPort(window_);
    const int before = phase_;
    if (again && reception_ != nullptr && StoryModeOn()) {
        reception_->HideButtons();
        if (phase != kSkatPhaseReception)
            SetStatusView(reception_->Meter());
    }
    phase_ = uint8_t(phase);
    gGameModified = 1;
    // The reception is shown in phase 7 and locked in phase 9; a new series
    // begins with an empty score list.
    TableView::SetPhase(phase, again);
    switch (phase) {
    case kSkatPhaseWaiting:
        if (reception_ != nullptr)
            reception_->HideButtons();
        HideActionButtons(false);
        ShowItem(kSkatItemStart, true);
        EnableItem(kSkatItemStart, true);
        // The seat of the human bears a name, also after a file that had none.
        FillDefaultPlayerName(preferences_->data);
        if (before != kSkatPhaseWaiting || !again) {
            CurrentTableServices().PlaySoundEvent(kSoundShuffle, -1);
            session_->ResetSession();
        }
        break;
    case kSkatPhaseBidding: {
        biddingDisplay_ = false;
        ShowItem(kSkatItemStart, false);
        if (ladderLength_ != gSkatBidLadder.count) {
            ladderLength_ = int16_t(gSkatBidLadder.count);
            FillBidList();
        }
        SelectComboIndex(kSkatItemBidCombo, 0);
        ResetTableDisplay();
        if (again || before == kSkatPhaseGameOver) {
            // The last result's panel reached below the table, where the
            // deal draws only the hand and the decoration.
            const Rect client = Port().ClientRect(window_);
            Port().EraseRect(Rect{client.left, GetPlayArea().bottom, client.right, client.bottom});
        }
        bock_ = session_->Record().bockGames > 0;
        session_->NewGame(again);
        if (!again && (preferences_->data.animationsOn != 0 || preferences_->data.soundOn != 0)) {
            // The dealer deals in its movie over the table without the hand.
            phase_ = kSkatPhaseDealing;
            Port().InvalidateRect(window_, Port().ClientRect(window_));
            Paint(Rect{});
            PlayDealMovie(Dealer());
            phase_ = kSkatPhaseBidding;
        }
        if (again && before == kSkatPhaseGameOver)
            session_->UndoLastResult();
        biddingDisplay_ = true;
        session_->Record().bidLimits[0] = 0;
        waiting_[size_t(Dealer())] = 1;
        grouped_ = false;
        RedrawPlayers(true);
        ShowItem(kSkatItemTakeSkat, true);
        ShowItem(kSkatItemPlayHand, true);
        EnableItem(kSkatItemTakeSkat, false);
        EnableItem(kSkatItemPlayHand, false);
        for (int id : {kSkatItemBidCombo, kSkatItemPass, kSkatItemBid, kSkatItemHold})
            EnableItem(id, true);
        Layout(false);
        Invalidate();
        AnnounceDealer();
        drawBidLabels_ = false;
        BidStep(2);
        break;
    }
    case kSkatPhaseDeclaration:
        inputAllowed_ = true;
        putAwayPending_ = false;
        ClearSelection();
        for (int id : {kSkatItemTakeSkat, kSkatItemPlayHand, kSkatItemPass, kSkatItemBid, kSkatItemHold,
                       kSkatItemBidCombo})
            ShowItem(id, false);
        for (int id = kSkatItemHand; id <= kSkatItemGameCombo; ++id)
            ShowItem(id, true);
        for (int id = kSkatItemOuvert; id <= kSkatItemSchwarz; ++id) {
            Port().CheckItem(window_, id, false);
            EnableItem(id, session_->IsHandGame());
        }
        EnableItem(kSkatItemHand, false);
        Port().CheckItem(window_, kSkatItemHand, session_->IsHandGame());
        discards_ = {0, 0};
        FillGameList();
        ShowItem(session_->IsHandGame() ? kSkatItemDeclareHand : kSkatItemDeclare, true);
        Layout(false);
        Invalidate();
        break;
    case kSkatPhasePlay:
        HideActionButtons(false);
        inputAllowed_ = true;
        // At the organizer's table a deal all passed comes here only when it is played on.
        if (preferences_->data.skatPlayRamsch == 0 && session_->CurrentBid() == kNoBid && !PlayBlocked()) {
            session_->AllPassed();
            ShowNoteAlert(kTableMessageList, kIndexAllPassed, "");
            // The deal counts as a game of the series: at the series' limit
            // the result phase follows, with nothing more to score, and New
            // Deal ends the series.
            if (CurrentTableServices().IsSeriesEndReached(session_->ScoreRecord(), GetGameNumber())) {
                session_->Record().resultEntered = 1;
                SetPhase(kSkatPhaseGameOver, false);
            } else {
                SetPhase(kSkatPhaseBidding, false);
            }
            return;
        }
        ShowItem(kSkatItemPutAway, true);
        EnableItem(kSkatItemPutAway, false);
        Layout(false);
        Invalidate();
        if (again)
            ReopenDeclarersCards();
        if (!again && !StartCardPlay() && phase_ == kSkatPhasePlay) {
            // The declaration did not make a game: the human goes on declaring.
            phase_ = kSkatPhaseDeclaration;
            ShowItem(kSkatItemPutAway, false);
        }
        break;
    case kSkatPhaseGameOver:
    case kSkatPhaseSeriesOver:
        HideActionButtons(false);
        if (!again && phase == kSkatPhaseGameOver) {
            // The organizer's table books the game itself: "Please wait!"
            // until its result comes (it may have come already), then New Deal.
            waitingForOrganizer_ = PlayBlocked() && session_->Record().resultEntered == 0;
            if (!PlayBlocked() && session_->Record().resultEntered == 0) {
                session_->ScoreGame(gameEndedEarly_ ? 1 : 0, session_->Record().gameGivenUp);
                if (!session_->SettleStakes(0, ComputeStakeAmount(preferences_->data.stakePerPoint))) {
                    EnterCemetery(kCemeteryBroke);
                    return;
                }
            }
        }
        if (waitingForOrganizer_)
            DisarmTimer();
        else
            ArmTimer();
        ShowItem(kSkatItemStart, true);
        EnableItem(kSkatItemStart, !waitingForOrganizer_);
        Invalidate();
        CurrentTableServices().RedrawChildWindows(true, false);  // the score sheet shows the game
        // The opponents remark on a game scored here; the organizer's table
        // has them remark when its result comes.
        if (!again && phase == kSkatPhaseGameOver && !PlayBlocked())
            PlayTableRemark();
        break;
    case kSkatPhaseReception:
        HideActionButtons(false);
        if (reception_ != nullptr)
            reception_->ShowButtons();
        Invalidate();
        break;
    case kSkatPhaseCemetery:
        HideActionButtons(false);
        Invalidate();
        break;
    default: break;
    }
}

void SkatTableView::TakeLoadedGame(int savedPhase) {
    KeepPort keep;
    Port().SetPort(window_);
    // The human sits at seat 0 of this table, whoever played it in the file.
    session_->SetComputerSeats(false, true, true);
    // A league's game is its table's, which takes it up once it is shown.
    if (const TournamentServer* server = gOrganizerRunning != 0 ? Tournament() : nullptr;
        server != nullptr && server->OwnTableAwaitsItsView())
        session_->SetRunByOrganizer(true);
    // The table shows the room the game was saved in.
    LoadRoomPictures();
    Layout(false);
    // A game opened at the reception takes the player to its table, as a room does.
    if (phase_ == kSkatPhaseReception && reception_ != nullptr) {
        reception_->HideButtons();
        SetStatusView(reception_->Meter());
    }
    phase_ = kSkatPhaseWaiting;  // whatever the table showed before has no say in the loaded game
    ResetTableDisplay();
    ClearSelection();
    discards_ = {0, 0};
    putAwayPending_ = false;
    inputAllowed_ = true;
    const SkatSessionRecord& r = session_->Record();
    const bool declared = r.gameRunning != 0;
    // A phase the session's record does not bear out is the nearest one it does.
    if (savedPhase == kSkatPhaseDeclaration && (declared || session_->Declarer() != 0))
        savedPhase = declared ? kSkatPhasePlay : kSkatPhaseBidding;
    // A game the file leaves over in its card play but not yet scored is
    // scored now, as the table scores a game at its end.
    const bool unscored = savedPhase == kSkatPhasePlay && declared && session_->IsGameOver() && r.resultEntered == 0;
    if (savedPhase == kSkatPhasePlay && (!declared || session_->IsGameOver()))
        savedPhase = declared ? kSkatPhaseGameOver : kSkatPhaseBidding;
    switch (savedPhase) {
    case kSkatPhaseBidding:
    case kSkatPhaseDealing: SetPhase(kSkatPhaseBidding, true); break;
    case kSkatPhaseDeclaration:
        // The hand as this table arranges it, whatever order the file kept.
        grouped_ = true;
        RedrawPlayers(false);
        SetPhase(kSkatPhaseDeclaration, true);
        break;
    case kSkatPhasePlay: {
        CountTricksTaken();
        cardShown_ = {true, true, true};  // the trick lies on the table as it was saved
        seatIndicator_->SetLeadSeat(LeaderOfTrick(), false);
        grouped_ = session_->Analysis().playKind != kFamilyNull;
        RedrawPlayers(false);
        SetPhase(kSkatPhasePlay, true);
        // The human's card completes the trick: it waits to be put away.
        if (session_->GetTrickCardOfSeat(0) != 0) {
            putAwayPending_ = true;
            EnableItem(kSkatItemPutAway, !PlayBlocked());
            ArmTimer();
        } else if (!HumansTurn()) {
            ContinueCardPlay(false);
        }
        ResetIdleClock();
        break;
    }
    case kSkatPhaseGameOver:
    case kSkatPhaseSeriesOver:
        CountTricksTaken();
        gameEndedEarly_ = unscored && SkatGameEndedEarly(r);
        SetPhase(savedPhase, !unscored);
        break;
    default: SetPhase(kSkatPhaseWaiting, true); break;
    }
    Invalidate();
}

void SkatTableView::ApplySettings() {
    KeepPort keep;
    Port().SetPort(window_);
    session_->ApplySettings(preferences_);
    RefillBidList();
    UpdateTitle();
    TableServices& services = CurrentTableServices();
    services.StopAllMovies();
    if (reception_ != nullptr)
        reception_->Layout(false);
    if (phase_ == kSkatPhaseWaiting || phase_ == kSkatPhaseReception) {
        InvalidateTableArea(true);
        services.RedrawChildWindows(true, true);
        return;
    }
    RedrawPlayers(false);
    RefillGameList();
    if (phase_ == kSkatPhasePlay)
        ReopenDeclarersCards();
    InvalidateTableArea(true);
}

void SkatTableView::ReopenDeclarersCards() {
    // Only a computer declarer's cards have a window of their own.
    const int declarer = session_->Declarer();
    if ((declarer == 1 || declarer == 2) && IsOpenCode(session_->GetGameCode()))
        CurrentTableServices().OpenPlayerCardsWindow(declarer);
}

void SkatTableView::RedrawPlayers(bool toggle) {
    if (toggle)
        grouped_ = !grouped_;
    // A selected hand card stays selected at the place it moves to.
    const int selected = selectedItem_ >= 1 && selectedItem_ <= kSkatHandPlaces ? HandCard(selectedItem_) : 0;
    for (int seat = 0; seat < 3; ++seat) {
        if (grouped_)
            session_->SortSeatHand(seat);
        else
            session_->GroupSeatHand(seat);
    }
    for (int place = 1; place <= kSkatHandPlaces && selected != 0; ++place)
        if (HandCard(place) == selected)
            selectedItem_ = int16_t(place);
    Invalidate();
    CurrentTableServices().RedrawChildWindows(false, false);
}

// ---- Commands ----

void SkatTableView::OnCommand(int item) {
    if (phase_ == kSkatPhaseReception || phase_ == kSkatPhaseCemetery) {
        if (reception_ != nullptr)
            reception_->OnCommand(item);
        return;
    }
    // How the hands are shown changes nothing of the game.
    if (item == kSkatMenuSorted) {
        if (phase_ >= kSkatPhaseBidding && phase_ <= kSkatPhasePlay)
            RedrawPlayers(true);
        return;
    }
    gGameModified = 1;
    switch (item) {
    case kSkatItemStart:
        RemindUpdateNotes();
        if (phase_ != kSkatPhaseWaiting && Random() > 10000)
            CurrentTableServices().PlaySoundEvent(skat_voices::kVoiceNewDeal, -1);
        if (phase_ == kSkatPhaseGameOver && PlayBlocked()) {
            GoOnAtOrganizersTable();
            break;
        }
        if (phase_ == kSkatPhaseGameOver &&
            CurrentTableServices().IsSeriesEndReached(session_->ScoreRecord(), GetGameNumber())) {
            EnableItem(kSkatItemStart, false);
            EndSeries();
            // In the pub the series' end takes the player to the reception, its prize paid.
            CheckMoneyAfterGame();
            break;
        }
        if (phase_ == kSkatPhaseWaiting || phase_ == kSkatPhaseGameOver)
            SetPhase(kSkatPhaseBidding, false);
        break;
    case kSkatItemBid:
    case kSkatItemPass:
    case kSkatItemBidCombo:
    case kSkatItemHold:
        // A word said while the other seats still bid would start a second
        // round of bids inside the first.
        if (phase_ == kSkatPhaseBidding && !RefuseDuringWait())
            OnBidCommand(item);
        break;
    case kSkatItemTakeSkat:
    case kSkatItemPlayHand:
        if (phase_ != kSkatPhaseBidding || !ItemUsable(item) || RefuseDuringWait())
            break;
        if (session_->CurrentBid() < kLowestBid) {
            session_->SetCurrentBid(kLowestBid);
            if (TournamentServer* organizer = Organizer())
                organizer->SubmitBid(1, kLowestBid);
        }
        session_->SetDeclarer(0, item == kSkatItemPlayHand);
        SetPhase(kSkatPhaseDeclaration, false);
        break;
    case kSkatItemOuvert:
    case kSkatItemSchneider:
    case kSkatItemSchwarz: KeepAnnouncementsConsistent(item); break;
    case kSkatItemDeclare:
    case kSkatItemDeclareHand:
        if (phase_ == kSkatPhaseDeclaration && !RefuseDuringWait())
            DeclareByHuman();
        break;
    case kSkatItemPutAway:
        if (phase_ == kSkatPhasePlay)
            PutTrickAway();
        break;
    case kSkatMenuContra:
        if (phase_ == kSkatPhasePlay || phase_ == kSkatPhaseDeclaration)
            Redouble();
        break;
    case kSkatMenuGiveUp: GiveUp(0, false, false); break;
    case kSkatMenuNextPairing: AskForNextPairing(); break;
    case kSkatMenuNextGameDay: AskForNextGameDay(); break;
    case kSkatMenuOldGameAgain: ReplayDeal(true); break;
    case kSkatMenuSuggestion: ShowSuggestion(); break;
    case kSkatMenuClaim:
        if (phase_ == kSkatPhasePlay && session_->Record().claim.pending == 0)
            ClaimRestCommand(*this);
        break;
    default: break;
    }
}

void SkatTableView::ReplayDeal(bool confirm) {
    // Without a deal on the table there is nothing to play again.
    if (phase_ == kSkatPhaseWaiting || phase_ == kSkatPhaseReception || phase_ == kSkatPhaseCemetery ||
        phase_ == kSkatPhaseSeriesOver || RefuseDuringWait())
        return;
    if (confirm && !ShowQuestionAlert(kTableMessageList, kIndexPlayAgain, ""))
        return;
    HideActionButtons(false);
    SetPhase(kSkatPhaseBidding, true);
    CurrentTableServices().InvalidateAllWindows();
}

void SkatTableView::KeepAnnouncementsConsistent(int item) {
    DrawingPort& port = Port();
    const bool on = port.ItemChecked(window_, item);
    if (on && item == kSkatItemOuvert) {
        port.CheckItem(window_, kSkatItemSchwarz, true);
        port.CheckItem(window_, kSkatItemSchneider, true);
    } else if (on && item == kSkatItemSchwarz) {
        port.CheckItem(window_, kSkatItemSchneider, true);
    } else if (!on && (item == kSkatItemSchneider || item == kSkatItemSchwarz)) {
        port.CheckItem(window_, kSkatItemOuvert, false);
        port.CheckItem(window_, kSkatItemSchwarz, false);
    }
}

// ---- Menus ----

void SkatTableView::UpdateMenus(MenuStates& menus) {
    NameOpenCardsItems(menus, kSkatMenuOpenCardsFirst, 3);
    const bool story = StoryModeOn();
    const int phase = phase_;
    const bool between = phase == kSkatPhaseWaiting || phase == kSkatPhaseGameOver || phase == kSkatPhaseSeriesOver;
    // A series without stakes lets the player look into the other hands and play a deal again.
    const bool single = preferences_->data.sessionKind == kSessionFreePlay && phase != kSkatPhaseWaiting;
    const bool linked = gLinkConnected != 0 || OrganizerRunning();
    const int conditions = preferences_->data.tableStateWord;
    const bool reception = phase == kSkatPhaseReception || phase == kSkatPhaseCemetery;
    menus.Enable(kMenuSave, gLinkConnected == 0 && phase != kSkatPhaseWaiting && gGameModified != 0);
    menus.Enable(kMenuSaveAs, gLinkConnected == 0 && phase != kSkatPhaseWaiting);
    if (reception || GetRoomLevel() == 1)
        menus.Enable(kMenuSettings, gLinkConnected == 0);
    else
        menus.Enable(kMenuSettings, !story || gFunctionKeysDown[kFunctionKeyF9] != 0);
    menus.Enable(kMenuPreferencesView, !story && gLinkConnected == 0);
    menus.Enable(kSkatMenuOldGameAgain, single);
    menus.Enable(kSkatMenuCardsPlayed, single);
    const TournamentServer* organizer = Tournament();
    const bool running = linked && organizer != nullptr && organizer->SessionRunning();
    menus.Enable(kSkatMenuNextPairing, running && pairingEnded_);
    menus.Enable(kSkatMenuNextGameDay, running);
    const int declarer = session_->Declarer();
    const bool openGame = phase == kSkatPhasePlay && IsOpenCode(session_->GetGameCode());
    for (int seat = 1; seat <= 2; ++seat)
        menus.Enable(kSkatMenuOpenCardsFirst + seat - 1, single || (openGame && declarer == seat));
    menus.Enable(kSkatMenuReception, story);
    menus.Enable(kSkatMenuMealBreak, story);
    menus.Enable(kSkatMenuNewDeal, phase == kSkatPhaseWaiting ||
                                       ((phase == kSkatPhaseGameOver || phase == kSkatPhaseSeriesOver) &&
                                        ItemUsable(kSkatItemStart)));
    menus.Check(kSkatMenuSorted, grouped_);
    menus.Enable(kSkatMenuSorted, !between);
    menus.Enable(kSkatMenuSuggestion, !linked && !(story && (conditions & kConditionNoSuggestion) != 0) &&
                                          (phase == kSkatPhaseBidding || phase == kSkatPhaseDeclaration ||
                                           (phase == kSkatPhasePlay && !putAwayPending_)));
    menus.Enable(kSkatMenuGiveUp, phase == kSkatPhaseDeclaration || phase == kSkatPhasePlay);
    menus.Enable(kSkatMenuClaim, phase == kSkatPhasePlay && session_->Record().claim.pending == 0 &&
                                     !IsRamsch() && (putAwayPending_ || LeaderOfTrick() != 0));
    menus.Enable(kSkatMenuContra, (story && (conditions & kConditionAnnounceAnyTime) != 0) || MayAnnounceContra());
    menus.Enable(kSkatMenuLastTrick, phase != kSkatPhaseWaiting);
    menus.Enable(kSkatMenuScore, phase != kSkatPhaseWaiting);
    // The organizer's table deals its own cards; a deal made while the computer
    // seats' waits run would begin a bidding inside the one running.
    menus.Enable(kSkatMenuManualDeal, phase == kSkatPhaseBidding && (!story || GetRoomLevel() == 1) &&
                                          !PlayBlocked() && gWaitDepth <= 0);
    // The league's and the cup's windows are looked at during the pairings;
    // the reception and the cemetery below grey them, and the menu keeps a
    // state until it is given another.
    menus.EnableRange(kSkatMenuGameDay, kSkatMenuTournament, true);
    if (phase == kSkatPhaseCemetery) {
        for (int id : {701, 703, 704, 705, 706, 707, 709, 710, 712, 713, 802, 803, 804, 805, 807, 808, 809, 810,
                       811, 814, 815})
            menus.Enable(id, false);
    } else if (phase == kSkatPhaseReception) {
        for (int id : {701, 703, 704, 705, 706, 707, 708, 709, 710, 712, 803, 804, 805, 806, 807, 808, 809, 810, 811,
                       814, 815, 817})
            menus.Enable(id, false);
        menus.Enable(kSkatMenuMealBreak, true);
    }
}

void SkatTableView::EndSeries() {
    const Handle list = session_->ScoreRecord();
    const SkatScoreHead head = list != nullptr ? ReadSkatScoreHead(static_cast<const void*>(list)) : SkatScoreHead{};
    const PreferencesImage& d = preferences_->data;
    // With the performance rating the series is ranked by the list points.
    const int32_t* scores = d.skatPerformanceRating != 0 ? head.listPoints : head.totals;
    std::array<int, 3> seats = {0, 1, 2};
    // The best first; of two equal scores the lower seat.
    std::stable_sort(seats.begin(), seats.end(), [&](int a, int b) { return scores[a] > scores[b]; });
    CountPlacingStatistic(seats[0], seats[1], 0, d.sessionKind);
    // The human's place, 1 for the winner: a won series pays its prize.
    SetSessionOption(int(std::find(seats.begin(), seats.end(), 0) - seats.begin()) + 1);
    if (phase_ != kSkatPhaseCemetery)
        phase_ = kSkatPhaseSeriesOver;
    CurrentTableServices().ShowGameEndDialog(SeatName(seats[0]).c_str(), SeatName(seats[1]).c_str(),
                                             SeatName(seats[2]).c_str(), 1);
    Invalidate();
}

bool SkatTableView::IsRamsch() const { return session_->Analysis().playKind == kFamilyRamsch; }

int SkatTableView::LeaderOfTrick() const { return session_->Analysis().leader; }

bool SkatTableView::MayAnnounceContra() const {
    const SkatOptions& options = preferences_->data.skat;
    if (options.contra == 0 || phase_ != kSkatPhasePlay || session_->Analysis().trickNumber > 1)
        return false;
    const SkatSessionRecord& record = session_->Record();
    if (session_->Declarer() != 0) {
        if (record.contra != 0)
            return false;
        if (options.contraWithoutBid != 0)
            return true;
        return record.bidLimits[0] > kNoBid || (Dealer() == 0 && record.currentBid >= kLowestBid);
    }
    return record.contra != 0 && record.re == 0;
}

// ---- Keys and the other mouse buttons ----

bool SkatTableView::PressIfUsable(int item) {
    if (!ItemUsable(item))
        return false;
    OnCommand(item);
    return true;
}

int SkatTableView::KeyMeaning(int key) {
    const char* keys = preferences_->data.threeSeatKeys;
    char defaults[kSkatKeyCount + 1] = {};
    Preferences::SetDefaultKeys(defaults);
    for (int n = 0; n < kSkatKeyCount; ++n) {
        if (keys[n] == 0 || keys[n] != key)
            continue;
        const int meaning = n < 4 ? kArrowKeys[n] : defaults[n];
        if (KeyAllowed(meaning))
            return meaning;
    }
    return key;
}

bool SkatTableView::KeyAllowed(int meaning) {
    switch (phase_) {
    case kSkatPhaseBidding:
        return (meaning == 'a' && ItemUsable(kSkatItemTakeSkat)) || (meaning == 'h' && ItemUsable(kSkatItemHold)) ||
               (meaning == 'l' && ItemUsable(kSkatItemPlayHand)) || (meaning == 'n' && ItemUsable(kSkatItemBid)) ||
               (meaning == 'p' && ItemUsable(kSkatItemPass));
    case kSkatPhaseDeclaration:
        return meaning == '+' || meaning == '-' ||
               ((meaning == 'b' || meaning == 'd') &&
                (ItemUsable(kSkatItemDeclareHand) || ItemUsable(kSkatItemDeclare)));
    case kSkatPhasePlay: return meaning >= kArrowKeys[0] && meaning <= kArrowKeys[3];
    case kSkatPhaseGameOver:
    case kSkatPhaseSeriesOver: return meaning == 'n';
    default: return false;
    }
}

void SkatTableView::OnKey(int key) {
    if (phase_ == kSkatPhaseReception || phase_ == kSkatPhaseCemetery) {
        if (reception_ != nullptr)
            reception_->OnKey(key);
        return;
    }
    const int meaning = KeyMeaning(key);
    switch (phase_) {
    case kSkatPhaseBidding:
        switch (meaning) {
        case 'n': PressIfUsable(kSkatItemBid); break;
        case 'p': PressIfUsable(kSkatItemPass); break;
        case 'h': PressIfUsable(kSkatItemHold); break;
        case 'a': PressIfUsable(kSkatItemTakeSkat); break;
        case 'l': PressIfUsable(kSkatItemPlayHand); break;
        case '+':
            if (!PressIfUsable(kSkatItemBid))
                PressIfUsable(kSkatItemHold);
            break;
        case '-':
            if (!ItemUsable(kSkatItemBidCombo))
                PressIfUsable(kSkatItemPass);
            break;
        default: break;
        }
        break;
    case kSkatPhaseDeclaration:
    case kSkatPhasePlay: OnCardKey(meaning); break;
    case kSkatPhaseGameOver:
    case kSkatPhaseSeriesOver:
        if (meaning == 'n' || meaning == 3 || meaning == 13)
            PressIfUsable(kSkatItemStart);
        break;
    default: break;
    }
}

void SkatTableView::OnRightClick() {
    switch (phase_) {
    case kSkatPhaseBidding:
        if (!PressIfUsable(kSkatItemBid) && !PressIfUsable(kSkatItemHold))
            PressIfUsable(kSkatItemTakeSkat);
        break;
    case kSkatPhaseDeclaration:
        if (!PressIfUsable(kSkatItemDeclare))
            PressIfUsable(kSkatItemDeclareHand);
        break;
    case kSkatPhasePlay: PressIfUsable(kSkatItemPutAway); break;
    case kSkatPhaseGameOver:
    case kSkatPhaseSeriesOver: PressIfUsable(kSkatItemStart); break;
    default: break;
    }
}

void SkatTableView::OnMiddleClick() {
    if (phase_ == kSkatPhaseBidding && !PressIfUsable(kSkatItemPass))
        PressIfUsable(kSkatItemPlayHand);
}

// ---- Painting ----

void SkatTableView::Paint(const Rect& rect) {
    if (phase_ == kSkatPhaseReception || phase_ == kSkatPhaseCemetery) {
        if (reception_ != nullptr)
            reception_->Paint(rect);
        return;
    }
    DrawingPort& port = Port();
    // While the cards are dealt the opponents hold none yet.
    int counts[4] = {};
    for (int seat = 0; seat < 3 && phase_ != kSkatPhaseDealing; ++seat)
        counts[seat] = CardsInHand(seat);
    if (tablePicture_ != nullptr)
        DrawSeatStatus(port.PictureFrame(tablePicture_), 0, phase_, counts);
    DrawTableDecor();
    port.TextFont(kFontArial);
    port.TextSize(10);
    TableView::Paint(rect);
    DrawBottomBar();
    DrawClock(session_->Record().secondsPlayed, cornerRect_);
    switch (phase_) {
    case kSkatPhaseBidding: {
        const bool labels = drawBidLabels_;
        drawBidLabels_ = true;
        RedrawBidLabels();
        drawBidLabels_ = labels;
        DrawHand();
        break;
    }
    case kSkatPhaseDeclaration:
        DrawSkatPhase();
        DrawHand();
        break;
    case kSkatPhasePlay:
        DrawGameLine();
        DrawTrickCards(false);
        DrawHand();
        break;
    case kSkatPhaseGameOver:
    case kSkatPhaseSeriesOver: DrawResultPanel(); break;
    case kSkatPhaseDealing: break;  // the dealer deals over the table
    default: DrawHand(); break;
    }
    // Last, so that the trick does not cover what the player asked to see.
    if (BubbleShown())
        DrawBubble();
    RedrawControls();
}

void SkatTableView::DrawSkatPhase() {
    DrawGameQuestion();
    if (!session_->IsHandGame()) {
        int first = 0, second = 0;
        session_->GetSkatCards(first, second);
        DrawCardAt(first, places_.skat[0]);
        DrawCardAt(second, places_.skat[1]);
    }
    DrawCurrentBid();
}

void SkatTableView::DrawGameQuestion() {
    DrawingPort& port = Port();
    Rect card;
    preferences_->GetCardFrame(&card);
    const Rect box = GameBoxRect(GetBounds(), Height(card));
    // Above the hand the box has no white of its own.
    if (ScreenSize() == kScreen640x480)
        port.DrawPicture(gameBox_, box);
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
    port.TextFace(0);
    // Over the game's combo; where the box begins at the hand, inside the
    // box; where the box's picture has no room above the combo, beside it.
    const Rect game = port.ItemRect(window_, kSkatItemGameCombo);
    Rect r = MovedRect(game, -39, ScreenSize() == kScreen800x600 ? -34 : -27);
    r.right += 30;
    if (r.left < box.left)
        r = MovedRect(r, box.left - r.left, 0);
    if (ScreenSize() == kScreen640x480 && r.top < box.top)
        r = Rect{box.left + 6, box.top + 4, game.left - 4, box.top + 4 + Height(game)};
    port.DrawStringInRect(kGameQuestion, r);
}

std::array<int, kSkatHandPlaces> SkatTableView::HandDrawingOrder() const {
    std::array<int, kSkatHandPlaces> order{};
    const bool fromRight = preferences_->data.reversedHandOrder != 0;
    for (int i = 0; i < kSkatHandPlaces; ++i)
        order[size_t(i)] = fromRight ? kSkatHandPlaces - i : i + 1;
    return order;
}

void SkatTableView::DrawHand() {
    // The hand as the session arranged it in its deck. The session's card
    // order is the card pictures' order.
    // A place without a card is as white as the rest of the hand's area: a
    // frame there would look like a card without a face. In the one row the
    // card drawn before it shows whole.
    const bool oneRow = preferences_->data.fullSizeCards != 0;
    const auto order = HandDrawingOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        const int place = order[i];
        const int card = HandCard(place);
        const Rect& r = places_.hand[size_t(place - 1)];
        if (card != 0) {
            DrawCardAt(card, r);
            continue;
        }
        Rect uncovered = r;
        if (oneRow && i > 0) {
            const Rect& before = places_.hand[size_t(order[i - 1] - 1)];
            if (before.left < r.left)
                uncovered.left = std::max(uncovered.left, before.right);
            else
                uncovered.right = std::min(uncovered.right, before.left);
        }
        if (!IsEmptyRect(uncovered))
            Port().EraseRect(uncovered);
    }
}

int SkatTableView::SelectedCard() const {
    if (selectedItem_ >= 1 && selectedItem_ <= kSkatHandPlaces)
        return HandCard(selectedItem_);
    if (phase_ != kSkatPhaseDeclaration || (selectedItem_ != kHitSkatFirst && selectedItem_ != kHitSkatSecond))
        return 0;
    int first = 0, second = 0;
    session_->GetSkatCards(first, second);
    return selectedItem_ == kHitSkatFirst ? first : second;
}

void SkatTableView::DrawCardAt(int card, const Rect& rect) {
    // Whole cards lie only in the hand's one row: the skat and the result's
    // cards are upper halves in their places, as tall as those.
    fullPictures_ = preferences_->data.fullSizeCards != 0 &&
                    std::find(places_.hand.begin(), places_.hand.end(), rect) != places_.hand.end();
    TableView::DrawCardAt(card, rect);
    // The selected card is framed in the hand, and on the table while the
    // skat is laid away: three thin frames, as a thick one would invert.
    if (card != 0 && card == SelectedCard() && (phase_ == kSkatPhaseDeclaration || phase_ == kSkatPhasePlay) &&
        (rect.top >= GetPlayArea().bottom || phase_ == kSkatPhaseDeclaration)) {
        DrawingPort& port = Port();
        port.PenSize(1);
        for (int inset = 0; inset < 3; ++inset)
            port.FrameRect(Rect{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset});
    }
    // Marked as it is drawn, so that the hand's next card covers the mark
    // where it covers the card.
    if (phase_ == kSkatPhaseDeclaration && !session_->IsHandGame() && IsDiscard(card))
        MarkLaidAway(rect);
}

void SkatTableView::MarkLaidAway(const Rect& r) {
    DrawingPort& port = Port();
    const std::string word = "Skat";
    port.TextFont(kFontArial);
    port.TextSize(10);
    port.TextFace(0);
    const int h = r.left + (r.right - r.left - 30) / 2;
    const int v = r.top + 25;
    port.EraseRect(Rect{h - 1, v - 10, h + port.StringWidth(word) + 1, v + 2});
    port.MoveTo(h, v);
    port.DrawString(word);
    port.PenSize(2);
    port.MoveTo(r.left, r.top);
    port.LineTo(r.right - 2, r.bottom - 2);
    port.MoveTo(r.right - 2, r.top);
    port.LineTo(r.left, r.bottom);
    port.PenSize(1);
}

void SkatTableView::OnTick(uint32_t now, bool flag) {
    int32_t seconds = session_->Record().secondsPlayed;
    session_->AddElapsedSeconds(seconds);
    session_->Record().secondsPlayed = seconds;
    if (phase_ == kSkatPhaseReception || phase_ == kSkatPhaseCemetery) {
        if (reception_ != nullptr) {
            reception_->OnTick(now, flag);
            if (phase_ == kSkatPhaseReception && seconds > derivedTick_) {
                derivedTick_ = seconds;
                reception_->RedrawClock();
            }
        }
        return;
    }
    TableView::OnTick(now, flag);
    if (seconds > derivedTick_) {
        derivedTick_ = seconds;
        KeepPort keep;
        Port().SetPort(window_);
        DrawClock(seconds, cornerRect_);
    }
    const PreferencesImage& d = preferences_->data;
    if (phase_ != kSkatPhasePlay || !putAwayPending_ || d.autoPutAway == 0 || timerCounter_ < 0) {
        putAwayStart_ = -1;
    } else if (gWaitDepth <= 0) {
        // The trick is put away by itself after the delay the player chose.
        if (putAwayStart_ < 0) {
            putAwayStart_ = int32_t(now);
        } else if (int32_t(now) - putAwayStart_ > d.putAwayDelay * 5 - 20) {
            putAwayStart_ = -1;
            DisarmTimer();
            OnCommand(kSkatItemPutAway);
        }
    }
    PromptIdlePlayer(now, 1000, 2);
    if (meter_ != nullptr && StoryModeOn() && meter_->Collapsed()) {
        // The player fainted at the table.
        HideActionButtons(false);
        SetPhase(kSkatPhaseCemetery, false);
        Invalidate();
    }
}

// ---- The pub ----

void SkatTableView::SetRoomLevel(int level) {
    session_->Record().roomLevel = int16_t(level);
    LoadRoomPictures();
    Layout(false);
}

bool SkatTableView::IsGameInProgress() { return session_->IsOpenEndedSession(); }

bool SkatTableView::PlaysPlainRules() {
    return PlainRulesInForce(kGameSkat, preferences_->data, nullptr, nullptr);
}

void SkatTableView::SetSessionOption(int value) { session_->SetSeriesResult(value); }

const void* SkatTableView::SeriesScores() const { return session_->ScoreRecord(); }

void SkatTableView::EnterCemetery(int reason) {
    CurrentTableServices().ShowCemetery(reason);
    HideActionButtons(false);
    SetPhase(kSkatPhaseCemetery, false);
    Invalidate();
}

void SkatTableView::CheckMoneyAfterGame() {
    if (reception_ == nullptr || !StoryModeOn() || !ConfirmLeaveRoom(phase_))
        return;
    TableServices& services = CurrentTableServices();
    services.CloseSideWindows();
    PreferencesImage& d = preferences_->data;
    const bool organizerSession = d.sessionKind == kSessionLeague || d.sessionKind == kSessionChampionship;
    if (organizerSession && OrganizerRunning()) {
        // Leaving the room ends the league or championship it plays, and its
        // tables with it; once it has its winner no pairing is left to ask about.
        TournamentServer* server = Tournament();
        const bool decided = server != nullptr && (server->LeagueOver() || server->CupDecided());
        if (!decided && !ShowQuestionAlert(kTableMessageList, kIndexPairingsActive, ""))
            return;
        if (server != nullptr)
            server->ReleaseServer();
    }
    const int level = GetRoomLevel();
    // Settled as the session it was: a league's stake is its ante, paid at
    // the door and forfeit now, and never a price per point.
    const bool paid = session_->SettleAfterGame(0, phase_, level, ComputeStakeAmount(d.stakePerPoint));
    if (organizerSession) {
        d.sessionKind = kSessionSingleTable;
        if (gGameServer != nullptr)
            gGameServer->Block().sessionKind = kSessionSingleTable;
        gOrganizerRunning = 0;
        ForgetOrganizerTable();
    }
    if (!paid) {
        EnterCemetery(kCemeteryBroke);
        return;
    }
    if (level == 7 || level == 8) {
        // Walking out of a running game in the high rooms ends in the cemetery.
        const bool between = IsBetweenGames(phase_);
        const bool leaves = IsGameInProgress()
                                ? !between
                                : phase_ != kSkatPhaseSeriesOver &&
                                      !services.IsSeriesEndReached(session_->ScoreRecord(), GetGameNumber());
        if (leaves) {
            EnterCemetery(kCemeteryWalkedOut);
            return;
        }
    }
    HideActionButtons(false);
    SetPhase(kSkatPhaseReception, false);
    Invalidate();
}

bool SkatTableView::MisplayLoses() const {
    return preferences_->data.skatMisplayLoses != 0 ||
           (StoryModeOn() && (preferences_->data.tableStateWord & kConditionMisplayLoses) != 0);
}
