/*
 * Runs the table window from its opening to its end: it builds the dialog, reception and view for
 * the chosen game, passes messages and commands on to them, offers to save, and takes the windows
 * down. gWindowHandles and gWindowObjects, indexed by slot, are the state shared throughout; table
 * and reception are two slots with one window. Messages go from the dialog procedure through
 * TableDialogMessage to TableWindowMessage, which runs commands through the function it is given.
 * Closing the table goes through CloseChildWindow, and its WM_DESTROY leads to
 * DestroyTableWindows. A wait (gWaitDepth above 0) holds off closing, saving and commands that
 * change the game.
 */
#include "shell/window_table_win.h"

#include <mmsystem.h>

#include "doko/doko_game.h"
#include "doko/game_document.h"
#include "engine/cards.h"
#include "media/movie_player.h"
#include "media/sound_player.h"
#include "organizer/remote_link.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "shell/command_ids.h"
#include "program/game_kind.h"
#include "shell/main_window_win.h"
#include "shell/organizer_host_win.h"
#include "shell/profile.h"
#include "program/program_state.h"
#include "shell/table_stage_win.h"
#include "shell/window_layout_win.h"
#include "schafkopf/schaf_session.h"
#include "skat/skat_session.h"
#include "toolbox/alerts.h"
#include "toolbox/input_record.h"
#include "toolbox/quit.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "toolbox/waits.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/input_win.h"
#include "toolbox/win/pictures_win.h"
#include "toolbox/win/window_table_win.h"
#include "views/hunger_thirst_meter.h"
#include "views/reception_view.h"
#include "views/table_items.h"
#include "views/table_window_keys_win.h"
#include "views/win_doko_table_view_win.h"
#include "views/win_schaf_table_view_win.h"
#include "views/win_skat_table_view_win.h"
#include "windows/side_windows_win.h"
#include "windows/pub_dialogs_win.h"

namespace {

constexpr int kIndexAdditionalInformation = 180;  // list 1600
constexpr int kIndexPleaseWait = 104;             // list 1600
constexpr int kSaveQuestionList = 1000;
constexpr int kIndexSaveQuestion = 251;


// The table dialog of a game kind with its procedure.
struct TableDialog {
    int id;
    DLGPROC procedure;
};

// Kinds other than Skat and Schafkopf get the Doppelkopf dialog.
TableDialog TableDialogOfKind(int kind) {
    switch (kind) {
    case kGameSkat: return {kSkatTableDialog, SkatDialogProc};
    case kGameSchafkopf: return {kSchafTableDialog, SchafDialogProc};
    default: return {kTableDialog, DokoDialogProc};
    }
}

// The cast gives null for an empty slot as well as for an object of another class, so one null
// test by the caller covers both.
ReceptionView* Reception() { return dynamic_cast<ReceptionView*>(gWindowObjects[kReceptionSlot]); }

// The story mode the open table window was made for: the reception and the
// meter exist only in a table made in story mode.
uint8_t gTableStoryMode = 0;

// Commands that change the game: none may run under a wait, which would
// resume its play on a finished or changed game.
bool ChangesTheGame(int id) {
    return id == kCmdNextAnnouncement || id == kMenuNewDeal || id == kMenuOldGameAgain || id == kMenuGiveUp ||
           id == kMenuGoToReception || (id >= kMenuContra && id <= kMenuSuperSow) ||
           (id >= kMenuSortFirst && id <= kMenuSortLast);
}

// The start defaults the New command checks.
void CheckStartDefaults() {
    DokoSettings& rules = *gDokoSettings;
    // With this convention on, a waiting time of 0 is raised to 20 and the player is told; a time
    // already set is left alone.
    if (rules.conventions[ConventionIndex(616)] != 0 && rules.waitTime == 0) {
        rules.waitTime = 20;
        ShowNoteAlert(kGeneralTextList, kIndexAdditionalInformation, "");
    }
    PreferencesImage& d = gPreferences->data;
    // In this option and the next, 0 counts as not set and is replaced by the start value.
    if (d.option1836 == 0)
        d.option1836 = 1;
    if (d.option1838 == 0)
        d.option1838 = 100;
}

// A league or championship lasts into the new series only outside story mode and with serverSwitch
// set; otherwise it falls back to a single table with the organizer marked as not running. For the
// other session kinds story mode clears serverSwitch and the organizer flag but keeps the kind.
void ResetPubSession() {
    PreferencesImage& d = gPreferences->data;
    if (d.sessionKind == kSessionLeague || d.sessionKind == kSessionChampionship) {
        if (gStoryMode) {
            d.sessionKind = kSessionSingleTable;
            d.serverSwitch = 0;
            gOrganizerRunning = 0;
        } else if (d.serverSwitch == 0) {
            gOrganizerRunning = 0;
            d.sessionKind = kSessionSingleTable;
        }
    } else if (gStoryMode) {
        d.serverSwitch = 0;
        gOrganizerRunning = 0;
    }
}

void RunTableCommand(HWND, WinDokoTableView& view, int id, int notification) {
    // Comes before CommandRefused, which lets these commands through under a wait so that the
    // player gets the note here and not just a beep.
    if (ChangesTheGame(id) && gWaitDepth > 0) {
        ShowNoteAlert(kGeneralTextList, kIndexPleaseWait, "");
        return;
    }
    if (CommandRefused(id))
        return;
    switch (id) {
    case kCmdNextAnnouncement: NextAnnouncement(); return;
    case kItemContinue:
    case kItemPass:
    case kItemReservation:
    case kItemReady:
    case kItemContinueLater:
    case kItemNo:
    case kItemYes:
    case kItemBegin:
    case kItemPutAway: view.OnCommand(id); return;
    case 105:
    case 106:
    case 107:
    case 108: return;  // the suit buttons keep themselves exclusive
    case kItemNewDeal:
        view.OnCommand(id);
        // The side windows are drawn again after the view has handled the button, so that they
        // show the state it left.
        RedrawChildWindows(false, false);
        return;
    case kItemGameCombo:
        // A combo box sends several notifications while it is opened and browsed; CBN_SELENDOK
        // comes when the player has settled on an entry, and the view hears of the choice only
        // then.
        if (notification == CBN_SELENDOK)
            view.OnCommand(id);
        return;
    case kMenuSuggestion: view.ShowSuggestion(); return;
    case kMenuSuperSmallCards:
        // The setting is flipped before ApplySettingsChange runs, so that the change is applied
        // with the new value.
        gPreferences->data.superSmallCards = gPreferences->data.superSmallCards ? 0 : 1;
        ApplySettingsChange(true, true, true, false);
        return;
    case kMenuShowRuleNotes: gDokoSettings->beginnerNotes = gDokoSettings->beginnerNotes ? 0 : 1; return;
    case kMenuNewDeal: view.OnCommand(kItemNewDeal); return;  // the checks of the button
    case kMenuOldGameAgain: view.ReplayDeal(true); return;
    case kMenuGiveUp: view.GiveUp(0, false, false); return;
    case kMenuNextPairing:
    case kMenuNextGameDay:
    case 1408:
    case 1409:
    case 1410:
    case 1411: SysBeep(1); return;
    case kMenuGoToReception: GoToReception(); return;
    case kMenuMealBreak: MealBreakCommand(view); return;
    case kMenuPlayRating: ShowPlayRatingDialog(); return;
    case kMenuLastTrick: ShowLastTrickWindow(); return;
    case kMenuCardsPlayed: ShowCardsPlayedWindow(); return;
    case kMenuScore: ShowScoreWindow(); return;
    case kMenuManualDeal: ShowManualDealDialog(); return;
    case kMenuSelectionHints: ShowSelectionHintsDialog(); return;
    default: break;
    }
    // The view counts its announcements from 0, so kMenuContra itself becomes 0. The two sow
    // commands are given 6 and 7 by hand, and the open cards windows below count from 1.
    if (id >= kMenuContra && id <= kMenuSchwarz) {
        view.Announce(id - kMenuContra);
    } else if (id == kMenuSow || id == kMenuSuperSow) {
        view.Announce(id == kMenuSow ? 6 : 7);
    } else if (id >= kMenuOpenCardsFirst && id <= kMenuOpenCardsLast) {
        ShowOpenCardsWindow(id - kMenuOpenCardsFirst + 1);
    } else if (id >= kMenuSortFirst && id <= kMenuSortLast) {
        view.ChooseSolo(id);
    } else if (ReceptionView* reception = Reception()) {
        // The ranges above are tried first; a command that none of them takes goes to the
        // reception, if there is one.
        reception->HandleLobbyCommand(id);
    }
}

// A four-seat table's new view takes slot 0 beside the reception and sizes
// its window; false when the program is quitting meanwhile (the view is gone).
bool SeatFourPlayerTable(HWND dialog, TableView* view, ReceptionView* reception) {
    if (QuitRequested()) {
        view->Destroy();
        return false;
    }
    reception->AttachTable(view);
    gWindowObjects[kTableSlot] = view;
    // Restored first and sized afterwards, so the view's bounds decide the size whatever was
    // saved. Bounds of 636 by 437 give a window of 636 by 438, one row more than the view.
    RestoreWindowRect(dialog, kTableSlot);
    const Rect bounds = view->GetBounds();
    SizeWindow(dialog, bounds.right - bounds.left, bounds.bottom - bounds.top + 1);
    RegisterTableStage(dialog);  // the deal and the seats' cards play as movies here
    return true;
}

// Empties a side window's slot: the window goes before its object, so no
// message reaches an object that is gone.
void CloseSlot(int slot) {
    // Both entries are copied and cleared before DestroyWindow, which sends messages while it
    // runs: code that looks in the slot meanwhile finds it empty and not a window half gone.
    HWND window = gWindowHandles[slot];
    RootObject* object = gWindowObjects[slot];
    gWindowHandles[slot] = nullptr;
    gWindowObjects[slot] = nullptr;
    DestroyWindow(window);
    if (object != nullptr)
        object->Destroy();
}

}  // namespace

void PaintTable(HWND window, TableView& view) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // The offscreen drawing is opened and closed inside the BeginPaint pair, because EndPaint
    // gives the device context back. BeginPaint also marks the window as painted; without it
    // Windows would keep sending WM_PAINT.
    BeginOffscreenDraw(dc);
    SelectAppPalette(dc);
    view.Paint(Rect{});
    EndOffscreenDraw();
    EndPaint(window, &paint);
}

// Answers the table's WM_DESTROY, so the table window itself is already being destroyed and must
// not be destroyed again; the loop destroys the other windows and the objects of all slots.
void DestroyTableWindows(HWND table) {
    UnregisterTableStage();
    for (int slot = 0; slot < kWindowSlotCount; ++slot) {
        HWND window = gWindowHandles[slot];
        if (window == nullptr)
            continue;
        // Saved while the window still exists and has a rectangle. The table and the reception
        // hold the same handle, so that window is saved under both slot numbers.
        SaveWindowRect(window, slot);
        RootObject* object = gWindowObjects[slot];
        gWindowHandles[slot] = nullptr;
        gWindowObjects[slot] = nullptr;
        // A side window goes before its object, so no message reaches an object that is gone.
        if (window != table)
            DestroyWindow(window);
        if (object != nullptr && !(slot == kReceptionSlot && object == gWindowObjects[kTableSlot]))
            object->Destroy();
    }
    if (gSkatGame != nullptr)
        gSkatGame->ResetScoreList();
    DetachTableFromOrganizer();
    gLinkClient = 0;
    gLinkConnected = 0;
    ClosePort(table);
}


// True means the caller must drop the command; the beep has been given here already.
bool CommandRefused(int id) {
    // Under a wait the table asks the player to wait instead.
    if (ChangesTheGame(id) && gWaitDepth > 0)
        return false;
    if (CommandEnabled(id))
        return false;
    SysBeep(1);
    return true;
}

// Expects gStoryMode to hold the new mode already. An open table cannot change its mode in place,
// so it is closed and a new one opened; without a table, or with the mode unchanged, there is
// nothing to do.
void FollowStoryMode() {
    if (CurrentTableView() == nullptr || gStoryMode == gTableStoryMode)
        return;
    if (!CloseAllWindows(true)) {
        // The player kept the running game: it keeps the mode it is played in.
        gStoryMode = gTableStoryMode;
        // The profile keeps the mode as 2 for story mode and 1 for play without it, so the
        // restored mode has to be written back in that form.
        gPreferences->data.storyWord = gStoryMode ? 2 : 1;
        SaveProfile();
        return;
    }
    StartNewGame(true, true);
}

void NewCommand() {
    WinDokoTableView* doko = CurrentDokoTableView();
    WinSkatTableView* skat = CurrentSkatTableView();
    if (doko != nullptr || skat != nullptr) {
        // The story ended in the cemetery: New starts a new one with a fresh capital and reserves.
        const bool storyEnded = (doko != nullptr ? doko->Phase() : skat->Phase()) == kPhaseLocked;
        if (!CloseAllWindows(true))
            return;
        // Stands between closing and starting: a refused close has returned above and leaves the
        // old values alone, and the new table is built after the values are drawn.
        if (storyEnded)
            HungerThirstMeter::RandomizeStart(*gPreferences);
    }
    StartNewGame(true, true);
}

// ---- Opening and closing ----

void StartNewGame(bool resetSeries, bool show) {
    gGameModified = 1;
    // Tested before the flag is set below, so the participants are cleared when no game was under
    // way and kept when one was.
    if (gGameStarted == 0)
        ClearParticipantsAtFirstGame();
    gGameStarted = 1;
    // With remoteClientSwitch set no table is opened here; the call to the organizer at the end is
    // all that follows.
    if (gPreferences->data.remoteClientSwitch == 0) {
        CheckStartDefaults();
        if (resetSeries)
            ResetPubSession();
        OpenTableWindow(resetSeries, show);
        // The program can be told to quit while the table is being opened; then neither the layout
        // nor the organizer goes on.
        if (QuitRequested())
            return;
        if (gPreferences->data.screenMode == kScreen800x600)
            LayoutWindows(false, false, false);
    }
    ContinueOrganizerAfterNewGame(resetSeries, show);
}

void OpenTableWindow(bool resetSeries, bool show) {
    // A table that is already open is just brought to the front; resetSeries and show have no
    // effect then. A caller that wants a fresh table closes the old one first, as NewCommand does.
    if (HWND table = gWindowHandles[kTableSlot]) {
        BringWindowToTop(table);
        SetPort(table);
        return;
    }
    if (resetSeries)
        gPreferences->data.tableStateWord = 0;
    const int kind = GetGameKind();
    const TableDialog table = TableDialogOfKind(kind);
    // Messages such as WM_INITDIALOG arrive before this call returns, when the slots have no
    // window or view yet. The message path therefore has to cope with a missing view.
    HWND dialog = CreateDialogParamW(gModuleInstance, MAKEINTRESOURCEW(table.id), gMainWindow, table.procedure, 0);
    if (dialog == nullptr) {
        ShowLastSystemError();
        return;
    }
    gTableKind = uint8_t(kind);
    // Remembers the mode for FollowStoryMode, which compares it with gStoryMode later.
    gTableStoryMode = gStoryMode;
    RECT r{};
    GetWindowRect(dialog, &r);
    gClientOriginX = r.left;
    gClientOriginY = r.top;
    if (!show)
        ShowWindow(dialog, SW_HIDE);
    SetPort(dialog);
    gWindowHandles[kTableSlot] = dialog;

    // Made before the view, because the view's init takes the reception as an argument.
    auto* reception = new ReceptionView;
    reception->Setup(gPreferences, gDokoSettings, gSchafSettings, 0, dialog, resetSeries);
    gWindowHandles[kReceptionSlot] = dialog;
    gWindowObjects[kReceptionSlot] = reception;

    if (kind == kGameDoppelkopf) {
        gGameDocument->SetGameKind(kDocumentDoppelkopf);
        auto* view = new WinDokoTableView;
        view->InitDokoTable(gDokoGame, gPreferences, dialog, gGameDocument, false, reception, resetSeries);
        gGameDocument->SetDataHandle(gDokoGame->ScoreList());
        if (!SeatFourPlayerTable(dialog, view, reception))
            return;
    } else if (kind == kGameSkat) {
        gGameDocument->SetGameKind(kind);
        auto* view = new WinSkatTableView;
        view->InitSkatTable(gSkatGame, gPreferences, dialog, gGameDocument, false, reception, resetSeries);
        // The view has no slot yet, so nothing else would destroy it if the opening stops here.
        if (QuitRequested()) {
            view->Destroy();
            return;
        }
        gWindowObjects[kTableSlot] = view;
        RestoreWindowRect(dialog, kTableSlot);
        const Rect bounds = view->GetBounds();
        SizeWindow(dialog, bounds.right - bounds.left, bounds.bottom - bounds.top + 1);
        RegisterTableStage(dialog);  // the deal and the seats' cards play as movies here
    } else {
        gGameDocument->SetGameKind(kind);
        auto* view = new WinSchafTableView;
        view->InitSchafTable(gSchafGame, gPreferences, dialog, gGameDocument, false, reception, resetSeries);
        gGameDocument->SetDataHandle(gSchafGame->ScoreList());
        if (!SeatFourPlayerTable(dialog, view, reception))
            return;
    }
    if (show)
        ShowWindow(dialog, SW_SHOW);
    EnableWindow(dialog, TRUE);
    AttachTableToOrganizer();
    SizeMainWindowToTable(dialog);
    SetFocus(gMainWindow);
}

// False means the close was refused: a sound is starting, a wait is running, the player cancelled
// the save question, or the wanted save failed. For the table it closes the other windows too; for
// a side window just that one. A window found in no slot changes nothing and gives true.
bool CloseChildWindow(HWND window) {
    if (gSoundStarting > 0 || gWaitDepth > 0)
        return false;
    if (window != nullptr && window == gWindowHandles[kTableSlot]) {
        StopCurrentSound();
        StopAllMovies();
        if (gGameStarted) {
            // Asked before any window goes, so a cancel leaves the table and its side windows
            // standing. Clearing gGameStarted below keeps the question from coming a second time
            // for the same game.
            if (!OfferToSaveGame())
                return false;
            gGameDocument->Close();
            gGameStarted = 0;
        }
        // Counts down to slot 0, the table, so the slots above it are emptied before the table's
        // own destroy message runs.
        for (int slot = 15; slot >= 0; --slot) {
            if (gWindowHandles[slot] == nullptr)
                continue;
            if (slot == kTableSlot)
                DestroyWindow(gWindowHandles[slot]);  // its destroy message empties the table's slots
            else
                CloseSlot(slot);
        }
        // DestroyTableWindows has done these resets if the table had a view. Without one the
        // destroy message does nothing, and they are done only here.
        if (gSkatGame != nullptr)
            gSkatGame->ResetScoreList();
        DetachTableFromOrganizer();
        gLinkClient = 0;
        gLinkConnected = 0;
    } else {
        for (int slot = 15; slot >= 0; --slot)
            if (window != nullptr && gWindowHandles[slot] == window)
                CloseSlot(slot);
    }
    SetPort(GetActiveWindow());
    return true;
}

// With all false the active window decides: an active table closes everything, an active side
// window closes alone, and with any other window active nothing is closed and the answer is true.
bool CloseAllWindows(bool all) {
    StopCurrentSound();
    if (all || GetActiveWindow() == gWindowHandles[kTableSlot]) {
        // The table in slot 0 comes first and takes the others with it, so a refusal there stops
        // the loop before any side window is gone.
        for (int slot = 0; slot < kWindowSlotCount; ++slot)
            if (gWindowHandles[slot] != nullptr && !CloseChildWindow(gWindowHandles[slot]))
                return false;
        // Nothing open, but nothing may be closed under a wait either.
        return !WaitInProgress();
    }
    for (int slot = 0; slot < kWindowSlotCount; ++slot)
        if (gWindowHandles[slot] != nullptr && gWindowHandles[slot] == GetActiveWindow())
            return CloseChildWindow(gWindowHandles[slot]);
    return true;
}

void CloseSideWindows() {
    // The reception is left out because its handle is the table's: closing it would close the
    // table.
    for (int slot = 1; slot < kWindowSlotCount; ++slot)
        if (slot != kReceptionSlot && gWindowHandles[slot] != nullptr)
            CloseChildWindow(gWindowHandles[slot]);
}

void MealBreakCommand(TableView& view) {
    ShowRestaurantDialog();
    if (gWindowHandles[kReceptionSlot] != nullptr)
        ShowReceptionCapital();
    view.Invalidate();
}

void GoToReception() {
    if (gWindowHandles[kTableSlot] == nullptr)
        return;
    // Starts at 1 to leave the table open, since the reception is shown in the same window.
    for (int slot = 1; slot <= 15; ++slot)
        if (gWindowHandles[slot] != nullptr)
            CloseChildWindow(gWindowHandles[slot]);
    if (TableView* view = CurrentTableView())
        view->CheckMoneyAfterGame();
}

// ---- Saving ----

namespace {

// The table's game as a save writes it: the phase the table shows and the
// score list of its game. No phase without a table whose game is saved.
struct TableGame {
    int phase = -1;
    Handle scores = nullptr;
};

FourPlayerTableView* CurrentFourSeatView() { return dynamic_cast<FourPlayerTableView*>(gWindowObjects[kTableSlot]); }

TableGame CurrentTableGame() {
    // Both four-seat views pass this cast. Game index 1 means Doppelkopf; any other index takes
    // the Schafkopf score list.
    if (FourPlayerTableView* view = CurrentFourSeatView())
        return {view->Phase(), view->GetGameIndex() == 1 ? gDokoGame->ScoreList() : gSchafGame->ScoreList()};
    if (WinSkatTableView* view = CurrentSkatTableView())
        return {view->Phase(), gSkatGame->ScoreRecord()};
    return {};
}

}  // namespace

// The result says whether the caller may go on, and save says whether to save first. Yes gives
// true with save set, No gives true without it, and Cancel gives false.
bool AskSaveGame(bool& save) {
    const TableGame game = CurrentTableGame();
    // Without a table, or at the reception, there is no game to save.
    if (game.phase < 0 || game.phase == kPhaseWaiting || game.phase == kPhaseReception || game.phase == kPhaseLocked) {
        save = false;
        return true;
    }
    const int answer = ShowQuestionAlert3(kSaveQuestionList, kIndexSaveQuestion, "");
    save = answer == kAlertYes;
    return answer != kAlertCancel;
}

// True lets the caller close the game. A save that was wanted but failed or was put off counts as
// false, so the game is not closed unsaved against the player's wish.
bool OfferToSaveGame() {
    if (!gGameStarted || !gGameModified)
        return true;
    bool save = false;
    return AskSaveGame(save) && (!save || SaveGame());
}

bool SaveGame() {
    const TableGame game = CurrentTableGame();
    if (game.phase < 0)
        return false;
    // An earlier request is dropped first; it is set again below if a wait still stands in the
    // way. The false returned then also keeps a caller from closing the game meanwhile.
    gSaveDeferred = 0;
    if (gWaitDepth != 0) {
        gSaveDeferred = 1;  // the next tick saves
        return false;
    }
    // Handed over anew with each save, so the document writes the score list of the game now on
    // the table.
    gGameDocument->SetDataHandle(game.scores);
    const bool saved = gGameDocument->SaveAs(game.phase, 0);
    if (saved)
        gGameModified = 0;
    return saved;
}

void ShowLoadedGame() {
    if (FourPlayerTableView* view = CurrentFourSeatView()) {
        // The phase comes from the header of the opened file, so the document must be loaded
        // before this is called. The game then matches its file, and clearing gGameModified below
        // keeps the save question away until something changes.
        view->TakeLoadedGame(gGameDocument->Header().savedPhase);
        // An open score sheet shows the opened game's list.
        RedrawChildWindows(true, true);
        gGameModified = 0;
    } else if (WinSkatTableView* skat = CurrentSkatTableView()) {
        skat->TakeLoadedGame(gGameDocument->Header().savedPhase);
        RedrawChildWindows(false, false);
        gGameModified = 0;
    }
}

// ---- Announcements, ticks ----

void NextAnnouncement() {
    if (WinDokoTableView* view = CurrentDokoTableView())
        view->AnnounceNextLevel(0);
}

void TickTableView(uint32_t tick) {
    TableView* view = CurrentTableView();
    if (view == nullptr)
        return;
    // Panic hides the game, and nothing of it changes until it is shown again.
    if (gMainWindow != nullptr && IsIconic(gMainWindow))
        view->HoldClock();
    view->OnTick(tick, false);
}

// ---- The table window's procedure ----

namespace {

// The suit buttons lie on the choice box: they paint their whole rectangle in
// the box's paper colour. A hollow brush would leave there whatever lay on
// the spot before, such as a button of the first round.
constexpr COLORREF kChoiceBoxPaper = RGB(250, 236, 200);

// The reception's stakes and the games whose rules it shows stand on white
// of their own: the reception draws nothing under them, and the table would
// show through after a game there.
bool OnReceptionWhite(int id) { return id == kItemCapital || (id >= kItemSkatRules && id <= kItemSchafRules); }

}  // namespace

LRESULT ChoiceBoxPaperColour(HDC dc) {
    // One brush, made at the first call and kept until the program ends. Windows does not free a
    // brush returned for a colour message, so a new one each time would pile up; the caller must
    // not delete this one.
    static const struct PaperBrush {
        HBRUSH brush = CreateSolidBrush(kChoiceBoxPaper);
        ~PaperBrush() { DeleteObject(brush); }
    } paper;
    SetBkColor(dc, kChoiceBoxPaper);
    return LRESULT(paper.brush);
}

namespace {

LRESULT ControlColour(HDC dc, HWND control) {
    const int id = GetDlgCtrlID(control);
    // White is set twice, as the colour behind the text and as the brush for the rest of the
    // control; with just one of them the two parts could differ.
    if (OnReceptionWhite(id)) {
        SetBkColor(dc, RGB(255, 255, 255));
        return LRESULT(GetStockObject(WHITE_BRUSH));
    }
    const bool suitButton = (id >= kItemDiamonds && id <= kItemClubs) || (id >= kSchafItemDiamonds && id <= kSchafItemClubs);
    if (!suitButton)
        return LRESULT(GetStockObject(NULL_BRUSH));
    return ChoiceBoxPaperColour(dc);
}

}  // namespace

LRESULT TableWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (GetGameKind()) {
    case kGameSkat: return SkatWindowProc(window, message, wParam, lParam);
    case kGameSchafkopf: return SchafWindowProc(window, message, wParam, lParam);
    default: return DokoWindowProc(window, message, wParam, lParam);
    }
}

LRESULT DokoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WinDokoTableView* view = CurrentDokoTableView();
    // The view goes in twice, once as the table view and once as the receiver of the mouse. The
    // lambda captures nothing and looks the view up again; it runs only when TableWindowMessage
    // was given a view, so the pointer is not null at that point.
    return TableWindowMessage(window, message, wParam, lParam, view, view, [](HWND table, int id, int notification) {
        RunTableCommand(table, *CurrentDokoTableView(), id, notification);
    });
}

LRESULT TableWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, TableView* view,
                               TableMouse* mouse, TableCommandRunner runCommand) {
    if (view == nullptr) {
        // Without a table the procedure only answers.
        if (message == WM_INITMENU)
            UpdateMenuStates();
        if (message == WM_CTLCOLORDLG)
            return LRESULT(GetStockObject(WHITE_BRUSH));
        return 0;
    }
    // Movies move on with the messages that arrive. Commands, a minimized window and a quitting
    // program are left out.
    if (!QuitRequested() && message != WM_COMMAND && !IsIconic(window))
        IdleMovies(window);
    // Must come before the latches are read, so that the mouse position belongs to this message
    // and not to the one before.
    TrackInputMessage(window, message, wParam, lParam);
    const Point at = gInputLatches.mouse;
    switch (message) {
    // The view is destroyed in this call, so nothing may use it afterwards.
    case WM_DESTROY: DestroyTableWindows(window); return 0;
    case WM_PAINT: PaintTable(window, *view); return 0;
    case WM_ACTIVATEAPP:
        if (wParam)
            view->Invalidate();
        else
            StopAllMovies();
        return 0;
    // Arrow keys produce no WM_CHAR, so they are turned into the view's own key codes here. Other
    // keys return 0 and reach the view through WM_CHAR; handling them here as well would deliver
    // them twice.
    case WM_KEYDOWN: {
        int character = 0;
        switch (wParam) {
        case VK_LEFT: character = kArrowLeft; break;
        case VK_UP: character = kArrowUp; break;
        case VK_RIGHT: character = kArrowRight; break;
        case VK_DOWN: character = kArrowDown; break;
        default: return 0;
        }
        view->OnKey(character);
        return 1;
    }
    // The low byte is taken as signed, so codes from 128 up reach the view as negative numbers:
    // 0xE4, or 228, arrives as -28.
    case WM_CHAR: view->OnKey(int(int8_t(LOBYTE(wParam)))); return 1;
    case WM_DEADCHAR: SysBeep(1); return 0;
    case WM_INITDIALOG: InitTableDialog(window); return 1;
    case WM_COMMAND:
        runCommand(window, LOWORD(wParam), HIWORD(wParam));
        // A pressed button or a chosen list keeps the focus: the keys typed
        // next would reach no table. A list that is being opened keeps it.
        if (HIWORD(wParam) != CBN_SETFOCUS && HIWORD(wParam) != CBN_DROPDOWN)
            KeepKeysOnTable(window);
        return 1;
    case WM_INITMENU:
        // WM_INITMENU comes before the menu is shown, so the states are current when it opens.
        UpdateMenuStates();
        StopAllMovies();
        return 0;
    case WM_CTLCOLORDLG: return LRESULT(GetStockObject(WHITE_BRUSH));
    case WM_CTLCOLORSTATIC: return ControlColour(HDC(wParam), HWND(lParam));
    // Move, press and release share one entry, which is given the message to tell them apart. The
    // position is passed as v, then h.
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: mouse->DispatchMouseDown(at.v, at.h, message); return 0;
    case WM_LBUTTONDBLCLK: view->OnClick(at.v, at.h, true); return 0;
    case WM_RBUTTONDOWN: view->OnRightClick(); return 0;
    case WM_MBUTTONDOWN: view->OnMiddleClick(); return 0;
    // Another window can take the capture in the middle of a drag, and the button's release then
    // never arrives here; the mouse side has to be told.
    case WM_CAPTURECHANGED: mouse->OnCaptureLost(); return 0;
    case MM_MCINOTIFY: HandleSoundNotification(uint32_t(wParam), uint32_t(lParam)); return 0;
    default: return 0;
    }
}

void InitTableDialog(HWND table) {
    SetPort(table);
    TextFont(kFontArial);
}

// Turns the window procedure's results into what the dialog manager expects: TRUE for a message
// that is done, FALSE to let its default handling follow.
INT_PTR TableDialogMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool viewExists,
                           TableProcedure procedure) {
    switch (message) {
    case WM_INITDIALOG: InitTableDialog(window); return TRUE;
    case WM_PAINT:
        // Without a view nothing would call BeginPaint, and the window would stay unpainted; FALSE
        // leaves the painting to the dialog manager.
        if (!viewExists)
            return FALSE;
        procedure(window, message, wParam, lParam);
        return TRUE;
    // The result itself counts here: for the colour messages a dialog procedure returns the brush
    // directly, and a plain TRUE would be taken for a brush handle.
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_COMMAND: return INT_PTR(procedure(window, message, wParam, lParam));
    // The result is dropped on purpose of the rule above: even when the procedure returns 1, as
    // for a key, the dialog manager still does its default work.
    default: procedure(window, message, wParam, lParam); return FALSE;
    }
}

INT_PTR CALLBACK DokoDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return TableDialogMessage(window, message, wParam, lParam, CurrentDokoTableView() != nullptr, DokoWindowProc);
}
