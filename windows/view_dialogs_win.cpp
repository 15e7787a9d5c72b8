// The Screen View, Sound Settings, About and Keyboard Layout dialogs and the
// commands of the Preferences and Help menus that run them.

#include <cstring>

#include "media/card_sets.h"
#include "media/sound_player.h"
#include "program/game_kind.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "program/program_state.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/input_win.h"
#include "toolbox/win/pictures_win.h"
#include "toolbox/win/window_table_win.h"
#include "window_services/window_services_win.h"
#include "windows/preference_dialogs_win.h"

using namespace dialog_items;

namespace {

// ---- Screen View ----

constexpr int kApply = 226;
constexpr int kCardSetList = 208;
constexpr int kPlayDelayField = 228;
constexpr int kPutAwayDelayField = 231;
constexpr int kDiamondsLabel = 300;
constexpr int kClubsFirstBox = 217;
constexpr int kAnimations = 257;
constexpr int kWithoutShuffle = 258;
constexpr int kWithoutCardsPlaying = 259;

// Runs when the dialog opens and again on each command of the animations box. ReadScreenView reads
// the two dependent boxes whether they are enabled or not.
void EnableAnimationBoxes(HWND dialog) {
    const bool on = Checked(dialog, kAnimations);
    Enable(dialog, kWithoutShuffle, on);
    Enable(dialog, kWithoutCardsPlaying, on);
}

// Fills the dialog from a ScreenViewForm, the same form that ReadScreenView builds back from the
// items. A new setting needs its item in both functions, or it is shown without being stored.
void OpenScreenView(HWND dialog) {
    const PreferencesImage& p = gPreferences->data;
    if (gGermanSuits && !gEnglishLanguage) {
        SetText(dialog, kDiamondsLabel, "- Schelle:");
        // The escape is a single byte, the u umlaut of the Windows-1252 code page. The n behind it
        // is no hex digit and so ends the escape.
        SetText(dialog, kClubsFirstBox, "Folge: Eicheln Gr\xfcn...");
    }
    const ScreenViewForm form = ScreenViewFormOf(p, *gSchafSettings);
    // The form holds the radio button's item number itself, one of 250 to 252 when read back.
    Check(dialog, form.screenRadio, true);
    Check(dialog, kAnimations, form.animations);
    Check(dialog, kWithoutShuffle, form.withoutShuffle);
    Check(dialog, kWithoutCardsPlaying, form.withoutCardsPlaying);
    // Must follow the check of the animations box, whose state it reads.
    EnableAnimationBoxes(dialog);
    Check(dialog, 260, form.story);
    SetText(dialog, 261, form.currencyName);
    // One button of each pair is checked. Reading back asks only the first of the pair and takes
    // unchecked to mean the second.
    Check(dialog, form.sortLeft ? 219 : 220, true);
    Check(dialog, form.diamondsLeft ? 224 : 225, true);
    Check(dialog, form.singleClick ? 301 : 302, true);
    Check(dialog, kClubsFirstBox, form.clubsFirst);
    Check(dialog, 216, form.cardSorting);
    Check(dialog, 215, form.tinyCardsInWindows);
    Check(dialog, 234, form.individualStatistics);
    Check(dialog, 227, form.autoPutAway);
    Check(dialog, 256, form.reduceTaskbar);
    Check(dialog, 211, form.ownCardsFullSize);
    SetText(dialog, kPlayDelayField, form.playDelay);
    SetText(dialog, kPutAwayDelayField, form.putAwayDelay);
    // The entries go in by set number and before the selection, since the selected position is
    // later read back as the card set.
    if (gCardSets != nullptr)
        for (int set = 0; set < gCardSets->CardSetCount(); ++set)
            AddEntry(dialog, kCardSetList, gCardSets->DisplayName(set));
    Select(dialog, kCardSetList, form.cardSet);
    if (CardSetListLocked(gStoryMode != 0, p.tableStateWord))
        Enable(dialog, kCardSetList, false);
}

// Collects the items without judging them. The two delays stay text, so that StoreScreenViewForm
// can refuse one and the dialog can name the field.
ScreenViewForm ReadScreenView(HWND dialog) {
    ScreenViewForm form;
    form.cardSet = Selection(dialog, kCardSetList);
    // 252 is the fallback when neither of the other two buttons is checked.
    form.screenRadio = Checked(dialog, 250) ? 250 : Checked(dialog, 251) ? 251 : 252;
    form.reduceTaskbar = Checked(dialog, 256);
    form.ownCardsFullSize = Checked(dialog, 211);
    form.tinyCardsInWindows = Checked(dialog, 215);
    form.animations = Checked(dialog, kAnimations);
    form.withoutShuffle = Checked(dialog, kWithoutShuffle);
    form.withoutCardsPlaying = Checked(dialog, kWithoutCardsPlaying);
    form.story = Checked(dialog, 260);
    form.currencyName = Text(dialog, 261);
    form.cardSorting = Checked(dialog, 216);
    form.clubsFirst = Checked(dialog, kClubsFirstBox);
    form.sortLeft = Checked(dialog, 219);
    form.diamondsLeft = Checked(dialog, 224);
    form.singleClick = Checked(dialog, 301);
    form.autoPutAway = Checked(dialog, 227);
    form.individualStatistics = Checked(dialog, 234);
    form.playDelay = Text(dialog, kPlayDelayField);
    form.putAwayDelay = Text(dialog, kPutAwayDelayField);
    return form;
}

// After the form went into the preferences: the story switch and, for a new
// card set, its pictures.
void AfterScreenViewStore(int16_t cardSetBefore) {
    // Only the value 2 switches the story mode on; any other value switches it off.
    gStoryMode = gPreferences->data.storyWord == 2 ? 1 : 0;
    // The caller has to save the old card set before storing, because the preferences already hold
    // the new one here.
    if (gPreferences->data.cardSet != cardSetBefore) {
        SetPort(gMainWindow);
        gPreferences->Validate();
    }
}

// OK of Screen View: a refused delay keeps the dialog open.
bool AcceptScreenView(HWND dialog) {
    PreferencesImage& p = gPreferences->data;
    // p refers to the live preferences, so the old value has to be taken before the store
    // overwrites it.
    const int16_t cardSetBefore = p.cardSet;
    // The result names the refused delay field. In that case the follow-up steps are skipped and
    // false goes back to the button handling.
    switch (StoreScreenViewForm(ReadScreenView(dialog), p, *gSchafSettings)) {
    case DelayField::PlayDelay: RefuseNumber(dialog, kPlayDelayField, kDelayRange); return false;
    case DelayField::PutAwayDelay: RefuseNumber(dialog, kPutAwayDelayField, kDelayRange); return false;
    case DelayField::None: break;
    }
    AfterScreenViewStore(cardSetBefore);
    return true;
}

// The shared button handling gets the command first, and true means it has dealt with it. Only
// what it leaves over reaches the switch, where Apply stores the choices without ending the
// dialog.
void ScreenViewCommand(HWND dialog, int id) {
    if (PressPreferenceButton(dialog, id, 150, AcceptScreenView))
        return;
    PreferencesImage& p = gPreferences->data;
    switch (id) {
    case kAnimations: EnableAnimationBoxes(dialog); break;
    case kApply: {
        // A full copy, not a reference, since the comparisons below need the values from before
        // the store.
        const PreferencesImage before = p;
        StoreScreenViewChoices(ReadScreenView(dialog), p, *gSchafSettings);
        AfterScreenViewStore(before.cardSet);
        // Each group of settings is compared on its own, so that only real changes are reported: a
        // new card set alone passes false, false, true.
        CurrentWindowServices().ApplySettingsChange(
            before.screenMode != p.screenMode || before.roomView != p.roomView,
            before.superSmallCards != p.superSmallCards,
            before.fullSizeCards != p.fullSizeCards || before.cardSet != p.cardSet, false);
        break;
    }
    default: break;
    }
}

// ---- Sound Settings ----

constexpr int kWithSound = 100;
constexpr int kSoundIconId = 101;
HBITMAP gSoundIconBitmap = nullptr;

void OpenSound(HWND dialog) {
    KeepWindowBitmap(dialog, gSoundIconBitmap, kSoundIconId);
    const SoundForm form = SoundFormOf(gPreferences->data, *gDokoSettings);
    // The group boxes carry consecutive item numbers from 202, and AcceptSound relies on the same
    // order.
    for (int i = 0; i < kSoundGroupBoxes; ++i)
        Check(dialog, 202 + i, form.group[i]);
    Check(dialog, kWithSound, form.withSound);
    // The box only shows the state and cannot be clicked; AcceptSound reads the same state back
    // and hands it on with the group boxes.
    Enable(dialog, kWithSound, false);
}

// Check boxes hold nothing that could be refused, so this accepts in every case.
bool AcceptSound(HWND dialog) {
    SoundForm form;
    form.withSound = Checked(dialog, kWithSound);
    for (int i = 0; i < kSoundGroupBoxes; ++i)
        form.group[i] = Checked(dialog, 202 + i);
    StoreSoundForm(form, gPreferences->data, *gDokoSettings);
    return true;
}

void PlayPreview(int event) {
    // A preview plays even with the sound off, which stays off.
    int32_t& enabled = gPreferences->data.soundOn;
    // enabled is a reference into the live preferences, so the old value must be put back once the
    // event has been started.
    const int32_t saved = enabled;
    enabled = 1;
    PlaySoundEvent(event, -1);
    enabled = saved;
}

// ---- About ----

constexpr int kAboutPictureId = 100;
HBITMAP gAboutBitmap = nullptr;

// ---- Keyboard Layout ----

constexpr int kDefaultKeys = 200;
constexpr int kKeyboardPicture = 218;
constexpr int kKeyboardBitmapId = 3006;
constexpr int kOneCharacterIndex = 5;  // list 192
HBITMAP gKeyboardBitmap = nullptr;

void FillKeyFields(HWND dialog, const char* keys) {
    // A key of 0 stands for no key and leaves the field empty; ReadKeyFields turns an empty field
    // back into 0.
    for (int i = 0; i < kDokoKeyCount; ++i)
        SetText(dialog, kKeyFieldIds[i], keys[i] != 0 ? std::string(1, keys[i]) : std::string());
}

// False at the first field with more than one character.
bool ReadKeyFields(HWND dialog, char* keys) {
    // The fields before a refused one are already written to keys, so the caller must drop the
    // whole array on false.
    for (int i = 0; i < kDokoKeyCount; ++i) {
        const std::string text = Text(dialog, kKeyFieldIds[i]);
        if (text.size() > 1) {
            ShowDialogStopAlert(dialog, kErrorList, kOneCharacterIndex, "");
            // Puts the cursor into the offending field, so the player can correct it at once.
            SetFocus(GetDlgItem(dialog, kKeyFieldIds[i]));
            return false;
        }
        keys[i] = text.empty() ? 0 : text[0];
    }
    return true;
}

bool AcceptKeyLayout(HWND dialog) {
    // A local array keeps the stored layout untouched until every field has passed.
    char keys[kDokoKeyCount];
    if (!ReadKeyFields(dialog, keys))
        return false;
    StoreKeyLayout(keys, *gDokoSettings, gPreferences->data);
    return true;
}

}  // namespace

// Passes every message to the input tracking before handling it. A result of 0 leaves the message
// to the standard dialog handling.
INT_PTR CALLBACK ScreenViewDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: OpenScreenView(dialog); return 1;
    // Only the item number is passed on. The notification code in the high word is dropped, so
    // notices other than clicks arrive here as well.
    case WM_COMMAND: ScreenViewCommand(dialog, LOWORD(wParam)); return 1;
    default: return 0;
    }
}

INT_PTR CALLBACK SoundSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: OpenSound(dialog); return 1;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Draws only the preview buttons, only with the icon loaded and only for a full redraw;
        // mere focus or selection changes leave the button as it is.
        if (PreviewSoundEvent(int(item->CtlID)) == 0 || gSoundIconBitmap == nullptr ||
            (item->itemAction & ODA_DRAWENTIRE) == 0)
            return 0;
        FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
        DrawBitmapInItem(nullptr, gSoundIconBitmap, item);
        return 1;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // A nonzero event marks a preview button; every other item goes to the shared button
        // handling.
        if (const int event = PreviewSoundEvent(id))
            PlayPreview(event);
        else
            PressPreferenceButton(dialog, id, 153, AcceptSound);
        return 1;
    }
    default: return 0;
    }
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        KeepWindowBitmap(dialog, gAboutBitmap, kAboutPictureId);
        return 1;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID != kAboutPictureId)
            return 0;
        DrawPictureItem(gAboutBitmap, item);
        return 1;
    }
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    // Texts get a transparent background and an empty brush, so the dialog's white shows through
    // behind them. Both brushes are stock objects and need no deleting.
    case WM_CTLCOLORSTATIC:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetStockObject(HOLLOW_BRUSH));
    case WM_COMMAND:
        // Escape and the close box also arrive as IDCANCEL, so each of these ways out lets go of
        // the picture before the dialog ends.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ForgetBitmap(gAboutBitmap);
            EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
        }
        return 1;
    default: return 0;
    }
}

INT_PTR CALLBACK KeyboardLayoutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        // Two characters and not one: the second can then be typed, and ReadKeyFields explains the
        // rule with its alert.
        for (int id : kKeyFieldIds)
            SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 2, 0);
        FillKeyFields(dialog, gDokoSettings->doppelkopfKeys);
        KeepWindowBitmap(dialog, gKeyboardBitmap, kKeyboardBitmapId);
        return 1;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID != kKeyboardPicture)
            return 0;
        DrawPictureItem(gKeyboardBitmap, item);
        return 1;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kDefaultKeys) {
            // The default keys go only into the fields. The stored layout changes when
            // AcceptKeyLayout runs, so leaving without accepting keeps the old keys.
            char keys[kDokoKeyCount];
            DefaultKeyLayout(keys, gEnglishLanguage != 0);
            FillKeyFields(dialog, keys);
        } else {
            PressPreferenceButton(dialog, LOWORD(wParam), 154, AcceptKeyLayout);
        }
        return 1;
    // The picture is let go when the window is destroyed, so it does not matter which button ended
    // the dialog.
    case WM_DESTROY: ForgetBitmap(gKeyboardBitmap); return 0;
    default: return 0;
    }
}

// ---- The commands ----

namespace {

bool SkatKind() { return GetGameKind() == kGameSkat; }

}  // namespace

void RunScreenViewDialog() { RunModalDialog(gMainWindow, 1501, ScreenViewDialogProc, 0); }

void RunKeyboardDialog() {
    // All games share the dialog template; only Doppelkopf gets the procedure that edits its keys.
    RunModalDialog(gMainWindow, 1502, GetGameKind() == kGameDoppelkopf ? KeyboardLayoutDialogProc
                                                                        : PreferencesPlaceholderProc, 0);
}

void RunSoundDialog() {
    RunModalDialog(gMainWindow, 1505, GetGameKind() == kGameDoppelkopf ? SoundSettingsDialogProc
                                                                        : PreferencesPlaceholderProc, 0);
}

void RunAboutDialog() {
    // The choice runs the other way round from the keyboard and sound dialogs: Skat alone gets the
    // placeholder, and every other game the About procedure.
    RunModalDialog(gMainWindow, 1500, SkatKind() ? PreferencesPlaceholderProc : AboutDialogProc, 0);
}
