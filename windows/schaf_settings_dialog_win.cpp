// The Settings dialog of the Schafkopf table: the Schafkopf rules of the
// profile's record. A running deal keeps the rules it was dealt with: while
// a game runs the dialog shows them and changes nothing.

#include <windows.h>

#include <iterator>
#include <string>

#include "records/rules_records.h"
#include "program/program_state.h"
#include "toolbox/string_lists.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/dialog_items_win.h"
#include "views/table_items.h"
#include "views/win_schaf_table_view_win.h"
#include "window_services/table_views_win.h"
#include "windows/preference_dialogs_win.h"
#include "windows/schaf_rules_form.h"

namespace {

using namespace dialog_items;

constexpr int kFirstSuitName = 8;  // list 1600
constexpr const char* kAllPassGames[] = {"New deal", "The club queen's holder plays", "Ramsch", "Leaster"};
constexpr int kFormItemsFirst = 201;
constexpr int kFormItemsLast = 253;

bool gRulesEditable = false;
int gShownVariant = 0;  // the variant the form showed before the player's last choice

bool BetweenGames() {
    const WinSchafTableView* view = CurrentSchafTableView();
    if (view == nullptr)
        return true;
    const int phase = view->Phase();
    return phase == kPhaseWaiting || phase == kPhaseGameOver || phase == kPhaseSeriesOver ||
           phase == kPhaseReception || phase == kPhaseLocked;
}

void FillList(HWND dialog, int id, int selected, int count, const auto& text) {
    ResetComboBox(dialog, id);
    for (int i = 0; i < count; ++i)
        AddEntry(dialog, id, text(i));
    Select(dialog, id, selected);
}

void ShowForm(HWND dialog, const SchafRulesForm& form) {
    for (int v = 0; v < 3; ++v)
        SetDialogItemCheck(dialog, kSchafSettingsVariantFirst + v, form.variant == v);
    FillList(dialog, kSchafSettingsAllPassList, form.allPassRule, 4,
             [](int i) { return std::string(kAllPassGames[i]); });
    FillList(dialog, kSchafSettingsTrumpSuitList, form.trumpSuit, 4,
             [](int i) { return IndString(kGeneralTextList, kFirstSuitName + i); });
    for (const SchafGameBox& box : SchafGameBoxes())
        SetDialogItemCheck(dialog, box.item, (form.allowedGames & box.kind) != 0);
    const auto switches = SchafRuleSwitches();
    for (size_t i = 0; i < switches.size(); ++i)
        SetDialogItemCheck(dialog, switches[i].item, form.switches[i]);
}

// A suit solo that the variant always allows cannot be unticked.
void EnableSuitSoloBox(HWND dialog, const SchafRulesForm& form) {
    SetDialogItemEnabled(dialog, kSchafSettingsSuitSolo, gRulesEditable && !SuitSoloAlwaysAllowed(form));
}

// The form as the dialog shows it; the variant is the one shown before the
// player's last choice, which ChooseSchafVariant then moves on.
SchafRulesForm ReadForm(HWND dialog) {
    SchafRulesForm form = ReadSchafRulesForm(*gSchafSettings);
    form.variant = gShownVariant;
    form.allPassRule = Selection(dialog, kSchafSettingsAllPassList);
    form.trumpSuit = Selection(dialog, kSchafSettingsTrumpSuitList);
    form.allowedGames = 0;
    for (const SchafGameBox& box : SchafGameBoxes())
        if (IsDialogItemChecked(dialog, box.item))
            form.allowedGames |= box.kind;
    const auto switches = SchafRuleSwitches();
    for (size_t i = 0; i < switches.size(); ++i)
        form.switches[i] = IsDialogItemChecked(dialog, switches[i].item);
    return form;
}

int CheckedVariant(HWND dialog) {
    for (int v = 0; v < 3; ++v)
        if (IsDialogItemChecked(dialog, kSchafSettingsVariantFirst + v))
            return v;
    return gShownVariant;
}

// The player chose a variant or switched the partner cards' calling round:
// the trump suit and the suit solo follow as the variant plays them.
void FollowVariant(HWND dialog) {
    SchafRulesForm form = ReadForm(dialog);
    ChooseSchafVariant(form, CheckedVariant(dialog));
    gShownVariant = form.variant;
    Select(dialog, kSchafSettingsTrumpSuitList, form.trumpSuit);
    SetDialogItemCheck(dialog, kSchafSettingsSuitSolo, (form.allowedGames & kSuitSolo) != 0);
    EnableSuitSoloBox(dialog, form);
}

INT_PTR CALLBACK SchafSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        const SchafRulesForm form = ReadSchafRulesForm(*gSchafSettings);
        ShowForm(dialog, form);
        gShownVariant = form.variant;
        gRulesEditable = BetweenGames();
        for (int id = kFormItemsFirst; id <= kFormItemsLast; ++id)
            if (GetDlgItem(dialog, id) != nullptr)
                SetDialogItemEnabled(dialog, id, gRulesEditable);
        EnableSuitSoloBox(dialog, form);
        if (gRulesEditable)
            HideDialogItem(dialog, kSchafSettingsBetweenGames);
        return 1;
    }
    if (message != WM_COMMAND)
        return 0;
    const int item = LOWORD(wParam);
    if (gRulesEditable && HIWORD(wParam) == BN_CLICKED &&
        ((item >= kSchafSettingsVariantFirst && item < kSchafSettingsVariantFirst + 3) ||
         item == kSchafSettingsPartnerCardsRound)) {
        FollowVariant(dialog);
        return 1;
    }
    switch (item) {
    case IDOK:
        if (gRulesEditable) {
            SchafRulesForm form = ReadForm(dialog);
            ChooseSchafVariant(form, CheckedVariant(dialog));
            WriteSchafRulesForm(form, *gSchafSettings);
        }
        EndPreferenceDialog(dialog, gRulesEditable);
        return 1;
    case IDCANCEL: EndPreferenceDialog(dialog, false); return 1;
    default: return 0;
    }
}

}  // namespace

bool RunSchafSettingsDialog() {
    gSettingsAccepted = 0;
    if (gSchafSettings == nullptr)
        return false;
    RunModalDialog(gMainWindow, kSchafSettingsDialog, SchafSettingsDialogProc, 0);
    return gSettingsAccepted != 0;
}
