// The Doppelkopf table: set-up, layout, the Doppelkopf steps around each phase
// switch, the menus, the settings, the Sort menu, giving up and the clock.

#include "views/doko_table_view.h"

#include <algorithm>

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "media/card_sets.h"
#include "organizer/tournament_server.h"
#include "program/game_kind.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/geometry.h"
#include "toolbox/string_lists.h"
#include "toolbox/ticks.h"
#include "views/menu_states.h"
#include "views/pub_tables.h"
#include "views/reception_view.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {

// The ids skip 3107, so they are listed one by one instead of being counted up from a base.
// InitDokoTable loads them in this order into resultPictures_.
constexpr int kResultPicture[4] = {3104, 3105, 3106, 3108};

constexpr int kIndexRequiredSolo = 105;    // list 1600
constexpr int kIndexGiveUpQuestion = 9;    // list 1501
constexpr int kIndexGivesUp = 96;          // list 1501
constexpr int kIndexFailedToFollow = 136;  // list 1501
constexpr int kFirstFrenchSuit = 8;        // list 1600, items 8 to 11
constexpr int kFirstGermanSuit = 161;      // list 1501, items 161 to 164

constexpr int kNotesAnswering = 13;
constexpr int kNotesRequiredSolo = 18;
constexpr int kNotesChoosingGame = 11;

// The game kind that the Sort menu's items sort for (trump suit by item).
struct SortItem {
    // A suit from 0 to 3, or kNoTrumpSuit for the kinds that have no suit of their own.
    int trumpSuit;
    GameKind kind;
};

// The mapping rests on the order of the Sort menu's items: offsets 0 to 17 are blocks of four
// suits with two single items between them, and the rest come from a table. Offset 11 gives suit 1
// with kSuitJacksSolo, offset 20 gives kRest[2], kQueensJacksSolo. Moving a menu item means
// changing the bounds here. Ids below kMenuSortFirst must not be passed, since a negative offset
// would come back as a suit.
SortItem SortItemOf(int menuId) {
    const int n = menuId - kMenuSortFirst;  // 0 to 23
    if (n < 4)
        return {n, kSuitSolo};
    if (n < 8)
        return {n - 4, kPureSuitSolo};
    if (n == 8)
        return {kNoTrumpSuit, kJacksSolo};
    if (n == 9)
        return {kNoTrumpSuit, kQueensSolo};
    if (n < 14)
        return {n - 10, kSuitJacksSolo};
    if (n < 18)
        return {n - 14, kSuitQueensSolo};
    constexpr GameKind kRest[6] = {kAceSolo, kJacksKingsSolo, kQueensJacksSolo, kJacksQueensSolo, kKingsSolo,
                                   kQueensJacksKingsSolo};
    // The clamp keeps the index inside kRest, so an id past the last item gets the last kind.
    return {kNoTrumpSuit, kRest[std::clamp(n - 18, 0, 5)]};
}

}  // namespace

// ---- Set-up ----

void DokoTableView::InitDokoTable(DokoSession* session, Preferences* preferences, WindowRef window,
                                  GameDocument* document, bool replay, ReceptionView* reception,
                                  bool clearClock) {
    // The table's own fields are filled before InitFourPlayerTable runs, so that any override
    // called during the base set-up finds them set.
    doko_ = session;
    gameComboControl_ = kItemGameCombo;
    // The view owns these pictures until its destructor releases them.
    for (int i = 0; i < 4; ++i)
        resultPictures_[i] = CurrentDrawingPort().LoadPicture(kResultPicture[i]);
    earlyEndValue_ = 0;
    std::fill(std::begin(gameCodes_), std::end(gameCodes_), int16_t(-1));
    // -1 marks a slot without a card. The selection is emptied the same way each time the exchange
    // phase begins.
    std::fill(std::begin(exchangeSelection_), std::end(exchangeSelection_), int16_t(-1));
    InitFourPlayerTable(session, preferences, window, document, kMaxHandPlaces, replay, reception, clearClock);
}

DokoTableView::~DokoTableView() {
    for (PictureHandle picture : resultPictures_)
        Port().ReleasePicture(picture);
}

// The exchange places are worked out from the place of seat 2's trick card, so the base layout has
// to come first. They must be computed again at each layout, or they would stay where the old
// window size put them.
void DokoTableView::Layout(bool replacePhaseButtons) {
    FourPlayerTableView::Layout(replacePhaseButtons);
    Rect place = MovedRect(TrickPlace(2), 10, 30);
    for (Rect& r : exchangeRects_) {
        r = place;
        // Each place lies one width plus a gap of 5 to the right of the one before: with a width
        // of 71 the left edges are 0, 76 and 152 from the first.
        place = MovedRect(place, place.right - place.left + 5, 0);
    }
}

int DokoTableView::CardWidth(int cardWidth) {
    return OverlappedCardWidth(ScreenSize(), cardWidth, preferences_->data.storyWord == 2);
}

// The engine's block holds the trick once the session has a player. Before that the base class
// answers, so this can be called on a table that is not set up yet. The caller's array must have
// room for four cards, indexed by seat.
void DokoTableView::GetTrickCards(int cards[4], int& leader) {
    if (doko_ == nullptr || !doko_->HasPlayer()) {
        FourPlayerTableView::GetTrickCards(cards, leader);
        return;
    }
    const EngineBlock& b = doko_->Player().Block();
    for (int seat = 0; seat < 4; ++seat)
        cards[seat] = b.trickCards[seat];
    leader = b.trickLeader;
}

int DokoTableView::ReservationState() { return doko_ != nullptr ? doko_->State().reservationState : 0; }

// A table without a session counts as not busy. GiveUp uses this answer to decide whether the
// tournament server must be told.
bool DokoTableView::IsSessionBusy() { return doko_ != nullptr && doko_->IsPlayBlocked(0); }

// The flag matters only to the base class; the Doppelkopf items are hidden whatever it says.
void DokoTableView::HideActionButtons(bool flag) {
    for (int id : {kItemLaterRoundAnchor, kItemFirstRoundAnchor, kItemGameQuestionAnchor, kItemGameCombo,
                   kItemReservation, kItemPass, kItemYes, kItemNo, 105, 106, 107, 108, kItemReady, kItemContinue,
                   kItemContinueLater})
        HideItem(id);
    FourPlayerTableView::HideActionButtons(flag);
}

// Picks the buttons from the reservation state alone, without changing the phase or starting any
// bids. SetPhase makes a similar choice for kPhaseBidding, so a new state with its own panel needs
// a case in both places.
void DokoTableView::ShowStatePanel(int state) {
    switch (state) {
    case kReservationFirstRound: ShowReservationQuestion(true); break;
    case kReservationRequiredSoloRound: ShowSecondBidButtons(); break;
    case kReservationSoloRound: ShowSoloButtons(); break;
    case 8: break;
    case kReservationExchange: ShowExchangeButtons(); break;
    default:
        // The argument is true only if the player at seat 0 answered with a reservation and that
        // seat is marked; either one alone gives false.
        ShowGameChoice(doko_->State().reservationAnswers[0] == kAnswerReservation && doko_->IsSeatMarked(0));
        break;
    }
}

// ---- The phase switch ----

bool DokoTableView::HoldsADeal() const {
    // Phases not listed, among them waiting, reception and locked, count as having no deal. A new
    // phase with cards on the table belongs in this list, or rules chosen during it would be
    // handled as if no deal were running.
    switch (phase_) {
    case kPhaseDealt:
    case kPhaseBidding:
    case kPhasePlay:
    case kPhaseGameOver:
    case kPhaseExchange:
    case kPhaseDealing:
    case kPhaseSeriesOver: return true;
    default: return false;
    }
}

// With a deal on the table the session is told so, and the choice is taken up later, when SetPhase
// reaches the waiting, reception or locked phase.
void DokoTableView::ChooseRules(const DokoSettings& chosen) { doko_->ChooseRules(chosen, HoldsADeal()); }

bool DokoTableView::PlaysPlainRules() {
    return PlainRulesInForce(kGameDoppelkopf, preferences_->data, doko_->Rules(), nullptr);
}

// Works in three steps: prepare the session and the buttons, let the base class switch, then start
// the bids or remarks of the new phase. Until the base call, phase_ still names the phase being
// left. The method calls itself in places, and p may change on the way, so code after the switch
// must go by p.
void DokoTableView::SetPhase(int p, bool replay) {
    if (reservationRoundsHere_ && (p == kPhasePlay || p == kPhaseGameOver)) {
        // The rounds have fixed the game: the organizer's table takes it and starts it.
        EndReservationRounds(p == kPhasePlay);
        return;
    }
    KeepPort keep;
    Port().SetPort(window_);
    TableServices& services = CurrentTableServices();
    const PreferencesImage& d = preferences_->data;
    // This is a reference into the session, so the tests after the switch see the reservation
    // state that NewGame or the required solo has left.
    DokoState& state = doko_->State();
    bool blocked = false;

    // Before the switch. Without a deal at the table, rules chosen during the
    // last one hold now: the reception and the next series see them.
    if (p == kPhaseWaiting || p == kPhaseReception || p == kPhaseLocked)
        doko_->TakeUpChosenRules();
    // Neither NewGame nor the check for a required solo runs in this branch, as either would
    // interfere with the deal that is already there.
    if (p == kPhaseDealt && RunByOrganizer()) {
        // The organizer has dealt: the session holds its table's deal.
        earlyEndValue_ = 0;
        Port().SelectComboEntry(window_, gameComboControl_, 1);
        if (state.reservationState == kReservationFirstRound)
            ShowReservationQuestion(d.animationsOn == 0);
    } else if (p == kPhaseDealt) {
        // A replay from the game-over phase first takes back the game that was scored there,
        // otherwise it would count twice. This must precede NewGame, and it relies on phase_ still
        // being the old phase.
        if (replay && phase_ == kPhaseGameOver)
            doko_->UndoLastGame();
        // Cleared for each deal, or ScoreGame would be handed the value left by an earlier game
        // that was given up.
        earlyEndValue_ = 0;
        doko_->NewGame(replay);
        // The open hands show the new cards at once: the computer seats'
        // answers to come pump their paints, long before play begins.
        services.RedrawChildWindows(false, false);
        int seat = -1;
        // The seat is filled in by the call and is used only when it returns true. A required solo
        // bypasses the reservation question: seat 0 gets the choice of game, and for another seat
        // the continue command is run at once.
        if (doko_->CheckRequiredSolo(seat)) {
            state.reservationState = int16_t(seat == 0 ? kReservationHumanChooses : 0);
            // The base method is named outright because this class's own steps for kPhaseDealt
            // would deal once more.
            FourPlayerTableView::SetPhase(kPhaseDealt, replay);
            ShowNoteAlert(kGeneralTextList, kIndexRequiredSolo, SeatName(seat).c_str());
            if (seat == 0) {
                ShowGameChoice(false);
                SetPhase(kPhaseBidding, false);
            } else {
                RunCommand(kItemContinue);
            }
            // The phase has been switched already. Going on would set kPhaseDealt again over
            // whatever the calls above have reached.
            return;
        }
        Port().SelectComboEntry(window_, gameComboControl_, 1);
        if (state.reservationState == kReservationFirstRound)
            ShowReservationQuestion(d.animationsOn == 0);
    } else if (p == kPhaseBidding) {
        // Only the panel is put up here. The bids that belong to the same state start after the
        // base switch, in the second switch below.
        switch (state.reservationState) {
        case kReservationRequiredSoloRound: ShowSecondBidButtons(); break;
        case kReservationSoloRound: ShowSoloButtons(); break;
        case kReservationExchange: ShowExchangeButtons(); break;
        case 8: break;
        default: ShowGameChoice(state.reservationAnswers[0] == kAnswerReservation && doko_->IsSeatMarked(0)); break;
        }
    } else if (p == kPhaseExchange) {
        std::fill(std::begin(exchangeSelection_), std::end(exchangeSelection_), int16_t(-1));
        HideActionButtons(false);
        ShowSoloQuestion();
        ShowItem(kItemContinueLater);
        // The button is visible from the start but works only once no card is left to give back.
        EnableItem(kItemContinueLater, CardsToGiveBack() == 0);
        ClearQuestionBox();  // the exchange repaints only the table area
    } else if (p == kPhaseGameOver || p == kPhaseSeriesOver) {
        // Scoring happens only if the session does not block it. A blocked table disables the new
        // deal and stops the timer, and the flag is kept to suppress the closing remark below.
        blocked = doko_->IsPlayBlocked(1);
        if (blocked) {
            EnableItem(kItemNewDeal, false);
            DisarmTimer();
        } else {
            trickAwaitsPutAway_ = false;
            // The score comes first, since the stakes are computed and settled from the finished
            // game. earlyEndValue_ is what GiveUp stored, or 0 for a game played to its end.
            doko_->ScoreGame(earlyEndValue_, doko_->EndedEarly() ? 1 : 0);
            doko_->GameFinished();
            const int32_t amount = ComputeStakeAmount(d.stakePerPoint);
            if (!doko_->SettleStakes(0, amount, false)) {
                // Broke: the player leaves the table for the cemetery.
                services.ShowCemetery(5);
                HideActionButtons(false);
                SetPhase(kPhaseLocked, false);
                // The nested call has locked the table. With p left at game over, the base call
                // below would take it out of that phase again, and the closing remark could
                // follow.
                p = kPhaseLocked;
                Invalidate();
            }
            ArmTimer();
        }
        InvalidateTableArea(true);
        services.RedrawChildWindows(true, false);
        if (p != kPhaseLocked)
            Port().EraseRect(GetHandBounds());
    }

    FourPlayerTableView::SetPhase(p, replay);

    // After the switch.
    switch (p) {
    case kPhaseDealt:
        // With animations on, the question was called with false before the switch, and its
        // buttons appear only now.
        if (d.animationsOn) {
            for (int id : {kItemReservation, kItemPass, kItemContinue})
                ShowItem(id);
        }
        services.RefreshBeginnerNotes(kNotesAnswering);
        if (state.reservationState == kReservationFirstRound)
            RunReservationBids(!replay);
        break;
    case kPhaseBidding:
        switch (state.reservationState) {
        case kReservationRequiredSoloRound:
            services.RefreshBeginnerNotes(kNotesRequiredSolo);
            RunSecondBids(!replay);
            break;
        case kReservationSoloRound: RunSoloBids(!replay); break;
        case kReservationExchange: RunExchangeOffers(!replay); break;
        case 8: break;
        default: services.RefreshBeginnerNotes(kNotesChoosingGame); break;
        }
        break;
    case kPhasePlay:
        // The order of the hand depends on the game, so a solo needs the strip below the play area
        // painted again.
        if (!replay && doko_->Player().IsSoloGame()) {
            // The hand is shown again in the solo's order.
            Rect hand = Port().ClientRect(window_);
            hand.top = GetPlayArea().bottom + 1;
            Port().InvalidateRect(window_, hand);
        }
        break;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
        // No remark follows a replay, a blocked table or a deal that was thrown in.
        if (!replay && !blocked && doko_->Deal().throwInSeat == kNoSeat)
            PlayTableRemark();
        break;
    default: break;
    }
}

// The server is looked up only while the organizer is running. Without one, or if its table is not
// waiting for a view, the session's mark stays as it was.
void DokoTableView::TakeLoadedSeats() {
    sowSeatSeen_ = doko_->Deal().sowSeat;
    superSowSeatSeen_ = doko_->Deal().superSowSeat;
    // A league's game is its table's, which takes it up once it is shown.
    if (const TournamentServer* server = gOrganizerRunning != 0 ? Tournament() : nullptr;
        server != nullptr && server->OwnTableAwaitsItsView())
        doko_->SetRunByOrganizer(true);
}

void DokoTableView::ResetTable() { doko_->AdvanceAfterGame(0, phase_ == kPhaseGameOver); }

// ---- Menus ----

void DokoTableView::UpdateMenus(MenuStates& menus) {
    NameOpenCardsItems(menus, kMenuOpenCardsFirst, 4);
    // Returns before the base class's update, so nothing there can switch these items on again.
    if (phase_ == kPhaseLocked) {
        for (int id : {kMenuSuggestion, kMenuSuperSmallCards})
            menus.Enable(id, false);
        menus.EnableRange(kMenuNewDeal, kMenuMealBreak, false);
        menus.EnableRange(kMenuPlayRating, kMenuOpenCardsLast, false);
        return;
    }
    const DokoSettings* rules = doko_->Rules();
    // A bit mask of game kinds. Without rules it is 0, which turns every Sort item off.
    const int32_t allowed = rules != nullptr ? rules->allowedSolos : 0;
    const bool bidding = phase_ == kPhaseDealt || phase_ == kPhaseBidding;
    for (int id = kMenuSortFirst; id <= kMenuSortLast; ++id)
        menus.Enable(id, bidding && (allowed & SortItemOf(id).kind) != 0);
    menus.Enable(kMenuSelectionHints, phase_ == kPhasePlay);
    const DokoStrategy1& player = doko_->Player();
    menus.Enable(kMenuSow, !trickAwaitsPutAway_ && phase_ == kPhasePlay && player.CanAnnounceSau(0));
    menus.Enable(kMenuSuperSow, !trickAwaitsPutAway_ && phase_ == kPhasePlay && player.CanAnnounceSupersau(0));
    if (phase_ == kPhaseReception) {
        menus.Enable(kMenuSuggestion, false);
        menus.EnableRange(kMenuNewDeal, kMenuGoToReception, false);
        menus.EnableRange(kMenuLastTrick, kMenuOpenCardsLast, false);
        menus.EnableRange(kMenuContra, kMenuSchwarz, false);
        menus.Enable(kMenuMealBreak, true);
        return;
    }
    menus.Enable(kMenuScore, true);
    menus.Enable(kMenuGoToReception, gStoryMode != 0);
    menus.Enable(kMenuMealBreak, gStoryMode != 0);

    const bool wrongTimeLoses = gStoryMode && (preferences_->data.tableStateWord & 2) != 0;
    const bool re = SeatIsRe(0);
    int level = -1;
    // In this mode the items depend only on the player's party, not on the phase or on whether an
    // announcement is possible, so the menu does not give away the right moment.
    if (wrongTimeLoses) {
        menus.Enable(kMenuContra, !re);
        menus.Enable(kMenuContra + 1, re);
        menus.EnableRange(kMenuContra + 2, kMenuSchwarz, true);
    } else if (phase_ == kPhasePlay && rules != nullptr && rules->withAnnouncements != 0 &&
               doko_->PossibleAnnouncement(0, level)) {
        // The level is below 0 before any announcement, 0 after Contra, 1 after the item following
        // it, and 2 to 5 for the higher ones. The higher items need the party's own first
        // announcement or a level of at least 2. For the Re party, level 1 opens items 2 to 5, and
        // level 3 leaves only 4 and 5.
        const int l = player.PartyAnnouncementLevel(re);
        const bool ok = re ? (l == 1 || l >= 2) : (l == 0 || l >= 2);
        menus.Enable(kMenuContra, !re && l < 0);
        menus.Enable(kMenuContra + 1, re && l < 1);
        for (int k = 2; k <= 5; ++k)
            menus.Enable(kMenuContra + k, ok && l < k);
    } else {
        menus.EnableRange(kMenuContra, kMenuSchwarz, false);
    }
    FourPlayerTableView::UpdateMenus(menus);
}

// ---- Settings, players, clock ----

void DokoTableView::ApplySettings() {
    KeepPort keep;
    Port().SetPort(window_);
    // The rules are bound first because the hands sorted further down depend on them.
    doko_->BindRules();
    const bool german = gGermanSuits != 0;
    // Suit number, control id and list item run in step: suit 2 takes item 163 of the German names
    // or item 10 of the French ones.
    for (int suit = 0; suit < 4; ++suit)
        Port().SetItemText(window_, kItemDiamonds + suit,
                           german ? IndString(kTableMessageList, kFirstGermanSuit + suit)
                                  : IndString(kGeneralTextList, kFirstFrenchSuit + suit));
    TableServices& services = CurrentTableServices();
    services.StopAllMovies();
    if (reception_ != nullptr)
        reception_->Layout(false);
    // A waiting table has no hands that need sorting, so repainting is enough.
    if (phase_ != kPhaseWaiting) {
        RedrawPlayers(false);
    } else {
        InvalidateTableArea(true);
        services.RedrawChildWindows(true, true);
    }
    ResetPhaseControls();
}

void DokoTableView::RedrawPlayers(bool) {
    for (int seat = 0; seat < 4; ++seat)
        doko_->SortSeatHand(seat);
    Invalidate();
    CurrentTableServices().RedrawChildWindows(false, false);
}

void DokoTableView::EnableSeatIndicator() {
    playAllowed_ = true;
    seatIndicator_->SetVisible(true, phase_ != kPhaseGameOver);
}

void DokoTableView::OnTick(uint32_t now, bool flag) {
    // The deal state is a packed record: its counter is read and written by value.
    int32_t seconds = doko_->Deal().secondsPlayed;
    doko_->AddElapsedSeconds(seconds);
    doko_->Deal().secondsPlayed = seconds;
    // derivedTick_ holds the last second drawn, so the clock is painted at most once per second
    // however often ticks arrive. The reception draws its own clock and shares this field with the
    // table.
    if (phase_ == kPhaseReception && seconds > derivedTick_) {
        derivedTick_ = seconds;
        if (reception_ != nullptr)
            reception_->RedrawClock();
    }
    FourPlayerTableView::OnTick(now, flag);
    // The counter is read afresh because the base class's tick has run in between.
    if (phase_ != kPhaseReception && phase_ != kPhaseLocked && doko_->Deal().secondsPlayed > derivedTick_) {
        derivedTick_ = doko_->Deal().secondsPlayed;
        KeepPort keep;
        Port().SetPort(window_);
        DrawClock(derivedTick_, cornerRect_);
    }
}

// ---- Sort menu and giving up ----

void DokoTableView::ChooseSolo(int menuId) {
    if (menuId < kMenuSortFirst || menuId > kMenuSortLast || RefuseDuringWait())
        return;
    // The engine's game is replaced only for the length of the sort. The new order of the cards
    // stays, while trump suit and kind must be put back, or the engine would go on with a game
    // nobody chose.
    EngineBlock& b = doko_->Player().Block();
    const int trumpSuit = b.trumpSuit;
    const GameKind kind = b.gameKind;
    const SortItem item = SortItemOf(menuId);
    b.trumpSuit = item.trumpSuit;
    b.gameKind = item.kind;
    doko_->SortSeatHand(0);
    Invalidate();
    b.trumpSuit = trumpSuit;
    b.gameKind = kind;
}

void DokoTableView::GiveUp(int seat, bool failedToFollow, bool withoutQuestion) {
    // Only a game being played can be given up; anything else would score a game that never was.
    if (phase_ != kPhasePlay)
        return;
    // Only the player at seat 0 is asked, and a refusal leaves the game untouched.
    if (seat == 0 && !withoutQuestion && !ShowQuestionAlert(kTableMessageList, kIndexGiveUpQuestion, ""))
        return;
    earlyEndValue_ = 1;
    // The result must be stored before the switch to game over at the end, since SetPhase passes
    // it to ScoreGame.
    if (phase_ == kPhasePlay)
        earlyEndValue_ = doko_->ClaimRemainingTricks(seat, withoutQuestion) ? 1 : 0;
    // The table books the game as the view has: lost outright without the question.
    if (seat == 0 && IsSessionBusy())
        if (TournamentServer* server = Tournament())
            server->SubmitEndHand(withoutQuestion ? kEndHandLosesAll : kEndHandGivesUp);
    if (seat != 0)
        ShowNoteAlert(kTableMessageList, failedToFollow ? kIndexFailedToFollow : kIndexGivesUp,
                      SeatName(seat).c_str());
    SetPhase(kPhaseGameOver, false);
}

// Six units for each step of speed: 5 gives 30. A negative setting is raised to 0 before the cast,
// which would otherwise turn it into a huge wait.
uint32_t DokoTableView::SpeedWait() { return uint32_t(std::max<int>(preferences_->data.speed, 0) * 6); }

