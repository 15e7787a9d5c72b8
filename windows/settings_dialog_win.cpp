// The Settings dialog with its Additional Settings and Conventions dialogs,
// and the item helpers the preference dialogs share.
// The dialogs edit copies of the rules record and the preferences; only an
// accepted OK of the Settings dialog hands the changes to the live records.

#include <cstring>
#include <memory>

#include "doko/doko_game.h"
#include "organizer/organizer_texts.h"
#include "program/game_kind.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "program/program_state.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/win/alert_owner_win.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/input_win.h"
#include "toolbox/win/pictures_win.h"
#include "media/card_sets.h"
#include "views/pub_tables.h"
#include "views/win_doko_table_view_win.h"
#include "window_services/shell_open_win.h"
#include "window_services/table_views_win.h"
#include "windows/preference_dialogs_win.h"

namespace dialog_items {

// Holds at most 255 characters and the terminator, so a longer text is cut. The buffer starts
// zeroed, which makes a failed read come back as an empty string.
std::string Text(HWND dialog, int id) {
    char buffer[256] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

void SetText(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

// A box in the indeterminate state counts as not checked.
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Changes this one control and leaves the other radios of its group alone. It sends the dialog no
// click message either, so code that sets a box must also update the fields depending on it.
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void AddEntry(HWND dialog, int id, const std::string& text) {
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Positions count from 0, and -1 means that nothing is selected.
int Selection(HWND dialog, int id) {
    const LRESULT at = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    return at == CB_ERR ? -1 : int(at);
}

// A position of -1 clears the selection, so a result of Selection can be handed back unchanged.
void Select(HWND dialog, int id, int position) {
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, WPARAM(position), 0);
}

namespace {
constexpr int kStrNumberRange = 5300;
constexpr int kHelpButton = 400;
}  // namespace

// The box is the dialog's, so the dialog waits for it.
void ShowDialogStopAlert(HWND dialog, int list, int index, const char* text) {
    // The former owner is put back afterwards, or later alerts would still name a dialog that may
    // be closed by then.
    const HWND before = AlertOwner();
    SetAlertOwner(dialog);
    ShowStopAlert(list, index, text);
    SetAlertOwner(before);
}

// Reports the outcome twice, in the flag RunSettingsDialog tests and as the dialog's own result.
// The dialogs opened from Settings write the same flag, but Settings closes after them and so has
// the last word.
void EndPreferenceDialog(HWND dialog, bool accepted) {
    gSettingsAccepted = accepted ? 1 : 0;
    EndDialog(dialog, accepted ? 1 : 0);
}

// Handles the three buttons the preference dialogs share and returns true when the id was one of
// them, so the caller stops there. An accept function must store its values and show its own
// message; when it returns false the dialog stays open, yet the press still counts as handled.
bool PressPreferenceButton(HWND dialog, int id, int manualPage, bool (*accept)(HWND dialog)) {
    switch (id) {
    case kHelpButton: OpenManualPage(dialog, 0, manualPage); return true;
    case IDOK:
        if (accept(dialog))
            EndPreferenceDialog(dialog, true);
        return true;
    case IDCANCEL: EndPreferenceDialog(dialog, false); return true;
    default: return false;
    }
}

// Only a full redraw paints the picture; messages about a change of focus or selection alone are
// passed over.
void DrawPictureItem(HBITMAP bitmap, const DRAWITEMSTRUCT* item) {
    if (bitmap == nullptr || (item->itemAction & ODA_DRAWENTIRE) == 0)
        return;
    // The palette must be in the device context before the bitmap is drawn, or a palette display
    // would show wrong colours.
    SelectAppPalette(item->hDC);
    DrawBitmapInItem(nullptr, bitmap, item);
}

void RefuseNumber(HWND dialog, int id, NumberRange range) {
    ShowDialogStopAlert(dialog, kStrNumberRange, 0, RangeText(range).c_str());
    SetFocus(GetDlgItem(dialog, id));
    // The range 0 to -1 selects the whole text, so the next key typed replaces the refused number.
    SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
}

HWND Owner() { return gMainWindow; }

}  // namespace dialog_items

using namespace dialog_items;

namespace {

// ---- Ids ----

constexpr int kOfficialRules = 200;
constexpr int kMisplayLoses = 201;
constexpr int kWithoutNines = 202;
constexpr int kSoloistLeads = 203;
constexpr int kAnnouncements = 204;
constexpr int kSecondHeartTen = 205;
constexpr int kThrowIn = 206;
constexpr int kThrowInKings = 207;
constexpr int kThrowInAnd = 208;
constexpr int kThrowInOr = 209;
constexpr int kThrowInNines = 210;
constexpr int kMinusPoints = 211;
constexpr int kExchange = 212;
constexpr int kNoPickNewDeal = 213;
constexpr int kNoPickContinue = 214;
constexpr int kMaxExchange = 215;
constexpr int kSow = 216;
constexpr int kSuperSow = 217;
constexpr int kSuperSowNine = 218;
constexpr int kSuperSowKing = 219;
constexpr int kSuperSowTen = 220;
constexpr int kMrs = 221;
constexpr int kFourPerson = 230;
constexpr int kPractice = 231;
constexpr int kMore = 240;
constexpr int kConventions = 260;
// These three tables are indexed by seat: seat 2 has style list 235, voice list 242 and name field
// 234.
constexpr int kStyleLists[4] = {238, 233, 235, 237};
// Seat 0 has no voice list; its 0 only keeps the index equal to the seat, and loops over this
// table start at 1.
constexpr int kVoiceLists[4] = {0, 241, 242, 243};
constexpr int kNameFields[4] = {239, 232, 234, 236};

constexpr int kVoiceNoteIndex = 197;  // list 1400; the female-voice note follows
constexpr int kNumberNotPositive = 157;  // list 1501

// The copies the Settings dialog and the dialogs it opens work on.
struct SettingsEdit {
    // The two Before copies stay as they were at the opening. After an OK each goes to
    // CommitChanges together with its edited twin.
    DokoSettings rulesBefore;
    DokoSettings rules;
    PreferencesImage preferencesBefore;
    PreferencesImage preferences;
    // Number of styles left out at the front of the style lists: the first entry added is raw
    // style base + 1.
    int base = 0;
};
// Valid only while RunSettingsDialog runs the dialog, since it points to an object owned by that
// call. The dialog procedure gets no pointer of its own, so the handlers reach the copies through
// here.
SettingsEdit* gSettingsEdit = nullptr;

// Greys the name fields of seats 1 to 3 and the style and voice lists of seat 3, whatever the
// boxes for the number of persons say.
void LockThirdOpponent(HWND dialog) {
    for (int id : {232, 234, 236, 237, 243})
        Enable(dialog, id, false);
}

// Works on the controls alone; the rules copy is changed by SettingsCommand. Switching the
// official rules off makes some controls usable again but brings back no check mark that switching
// them on had cleared.
void ApplyOfficialRulesState(HWND dialog, bool on) {
    if (on) {
        for (int id : {kThrowIn, kSuperSow, kSow, kSecondHeartTen, kWithoutNines, kSoloistLeads, kExchange})
            Check(dialog, id, false);
        Check(dialog, kAnnouncements, true);
        for (int id : {kThrowInKings, kThrowInNines, kMaxExchange, kThrowIn, kSuperSow, kSuperSowNine,
                       kSuperSowKing, kSuperSowTen, kSow, kAnnouncements, kSecondHeartTen, kNoPickNewDeal,
                       kNoPickContinue, kMinusPoints, kSoloistLeads, kExchange, kWithoutNines, kMore})
            Enable(dialog, id, false);
    } else {
        // The choice of the super sow card stays greyed without the official rules too.
        for (int id : {kSuperSowNine, kSuperSowKing, kSuperSowTen})
            Enable(dialog, id, false);
        for (int id : {kWithoutNines, kAnnouncements, kSecondHeartTen, kMore, kSoloistLeads})
            Enable(dialog, id, true);
    }
}

// Takes its state from the box itself, so it must run after the box has got its final value.
void EnableThrowIn(HWND dialog) {
    const bool on = Checked(dialog, kThrowIn);
    for (int id : {kMinusPoints, kThrowInAnd, kThrowInOr, kThrowInKings, kThrowInNines})
        Enable(dialog, id, on);
}

// The order counts: lists are filled before an entry is selected, and check marks are set before
// the functions that read or override them. Where several steps enable or grey the same control,
// the last one wins.
void OpenSettings(HWND dialog) {
    SettingsEdit& edit = *gSettingsEdit;
    const DokoSettings& rules = edit.rules;
    const PreferencesImage& preferences = edit.preferences;
    // With a base of 2 the entries begin at raw style 3. The stored style therefore has to be
    // turned into a list position with the same base, which SettingsFormOf receives below.
    for (int id : kStyleLists)
        for (int raw = edit.base + 1; raw <= kStyleRawCount; ++raw)
            AddEntry(dialog, id, IndString(kStyleNameString + raw, 0));
    for (int seat = 1; seat < 4; ++seat)
        for (int voice = 0; voice < 6; ++voice)
            AddEntry(dialog, kVoiceLists[seat], IndString(kVoiceNameString + voice, 0));

    const SettingsForm form = SettingsFormOf(rules, preferences, edit.base);
    for (int seat = 1; seat < 4; ++seat)
        Select(dialog, kVoiceLists[seat], form.voicePosition[seat]);
    Check(dialog, kMrs, form.mrs);
    for (int seat = 0; seat < 4; ++seat) {
        Select(dialog, kStyleLists[seat], form.stylePosition[seat]);
        // The names are for display only: the fields are greyed further down, and ReadSettingsForm
        // does not read them.
        SetText(dialog, kNameFields[seat], gPreferences->PlayerName(seat));
    }
    Check(dialog, kOfficialRules, form.officialRules);
    Check(dialog, kSecondHeartTen, form.secondHeartTenHigh);
    Check(dialog, kAnnouncements, form.withAnnouncements);
    Check(dialog, kMisplayLoses, form.misplayLoses);
    Check(dialog, kSoloistLeads, form.soloistLeads);
    Check(dialog, kWithoutNines, form.withoutNines);
    for (int id : {kExchange, kSow, kSuperSow, 239, 232, 234, 236})
        Enable(dialog, id, false);
    // Card 3 checks the nine, 6 the king and 7 the ten; another value leaves the three radios
    // empty.
    if (rules.superSowCard == 3)
        Check(dialog, kSuperSowNine, true);
    else if (rules.superSowCard == 6)
        Check(dialog, kSuperSowKing, true);
    else if (rules.superSowCard == 7)
        Check(dialog, kSuperSowTen, true);
    // 0 stands for "or" and 1 for "and"; with another value neither radio is checked.
    if (rules.throwInCombination == 0)
        Check(dialog, kThrowInOr, true);
    else if (rules.throwInCombination == 1)
        Check(dialog, kThrowInAnd, true);
    // Must follow the check marks set above, because under the official rules it replaces several
    // of them.
    ApplyOfficialRulesState(dialog, form.officialRules);
    // Only 0 means a new deal; each other value shows as continuing.
    Check(dialog, rules.noPickRule == 0 ? kNoPickNewDeal : kNoPickContinue, true);
    SetText(dialog, kMaxExchange, form.maxExchangeTrumps);
    for (int id : {kNoPickNewDeal, kNoPickContinue, kMaxExchange, kThrowIn})
        Enable(dialog, id, false);
    EnableThrowIn(dialog);
    SetText(dialog, kThrowInKings, form.throwInKings);
    SetText(dialog, kThrowInNines, form.throwInNines);
    Check(dialog, kFourPerson, form.fourPerson);
    Check(dialog, kPractice, form.practice);
    LockThirdOpponent(dialog);
    // Comes last because ApplyOfficialRulesState may just have enabled the announcements and the
    // second heart ten.
    for (int id : {kOfficialRules, kAnnouncements, kSecondHeartTen})
        Enable(dialog, id, false);
}

// Only collects: numbers stay text, so StoreSettingsForm can judge them, and nothing is written to
// the copies. Greyed controls are read like usable ones, and the voice position of seat 0 keeps
// its default.
SettingsForm ReadSettingsForm(HWND dialog) {
    SettingsForm form;
    for (int seat = 0; seat < 4; ++seat)
        form.stylePosition[seat] = Selection(dialog, kStyleLists[seat]);
    for (int seat = 1; seat < 4; ++seat)
        form.voicePosition[seat] = Selection(dialog, kVoiceLists[seat]);
    form.mrs = Checked(dialog, kMrs);
    form.officialRules = Checked(dialog, kOfficialRules);
    form.withAnnouncements = Checked(dialog, kAnnouncements);
    form.secondHeartTenHigh = Checked(dialog, kSecondHeartTen);
    form.misplayLoses = Checked(dialog, kMisplayLoses);
    form.soloistLeads = Checked(dialog, kSoloistLeads);
    form.withoutNines = Checked(dialog, kWithoutNines);
    form.fourPerson = Checked(dialog, kFourPerson);
    form.practice = Checked(dialog, kPractice);
    form.throwInKings = Text(dialog, kThrowInKings);
    form.throwInNines = Text(dialog, kThrowInNines);
    form.maxExchangeTrumps = Text(dialog, kMaxExchange);
    return form;
}

// The default case stands for the exchange field. A verdict without a field would land there too,
// so the caller has to rule that out first.
int FieldId(SettingsField field) {
    switch (field) {
    case SettingsField::ThrowInKings: return kThrowInKings;
    case SettingsField::ThrowInNines: return kThrowInNines;
    default: return kMaxExchange;
    }
}

// OK: every number is checked before anything is stored; a refused field
// keeps the dialog open and the copies as they were.
bool AcceptSettings(HWND dialog) {
    SettingsEdit& edit = *gSettingsEdit;
    const SettingsForm form = ReadSettingsForm(dialog);
    const SettingsVerdict verdict = StoreSettingsForm(form, edit.base, edit.rules, edit.preferences);
    if (verdict.field != SettingsField::None) {
        const int id = FieldId(verdict.field);
        // A number that is too large is quoted in an alert and left in its field. One that is out
        // of range is replaced by the suggested correction with a beep. Every refusal ends with
        // the focus in the field.
        if (verdict.verdict == NumberVerdict::TooLarge) {
            ShowDialogStopAlert(dialog, kTableMessageList, kNumberNotPositive, Text(dialog, id).c_str());
        } else if (verdict.verdict == NumberVerdict::OutOfRange) {
            SetText(dialog, id, std::to_string(verdict.correction));
            SysBeep(1);
        }
        SetFocus(GetDlgItem(dialog, id));
        return false;
    }
    // ShowNoteAlert takes no dialog, so the owner is switched by hand for both notes and then
    // restored.
    const HWND before = AlertOwner();
    SetAlertOwner(dialog);
    // The notes are bits: 1 shows text 197, 2 shows text 198 and 3 shows both in turn. By now the
    // form is stored, so they inform the player without holding up the OK.
    if (verdict.voiceNotes & 1)
        ShowNoteAlert(kPubTextList, kVoiceNoteIndex, "");
    if (verdict.voiceNotes & 2)
        ShowNoteAlert(kPubTextList, kVoiceNoteIndex + 1, "");
    SetAlertOwner(before);
    return true;
}

void SettingsCommand(HWND dialog, int id) {
    if (PressPreferenceButton(dialog, id, 151, AcceptSettings))
        return;
    SettingsEdit& edit = *gSettingsEdit;
    switch (id) {
    case kOfficialRules:
        ApplyOfficialRulesState(dialog, Checked(dialog, kOfficialRules));
        // Checking the box changes the rules copy at once rather than at OK, and unchecking it
        // does not undo that. Cancel still drops the change, because only the copy was touched.
        if (Checked(dialog, kOfficialRules))
            SetOfficialRules(edit.rules);
        break;
    case kThrowIn: EnableThrowIn(dialog); break;
    case kExchange:
        for (int item : {kNoPickNewDeal, kNoPickContinue, kMaxExchange})
            Enable(dialog, item, Checked(dialog, kExchange));
        break;
    // Super sow includes sow, and these two cases keep the boxes that way: clearing sow clears
    // super sow, and checking super sow checks sow.
    case kSow:
        if (!Checked(dialog, kSow))
            Check(dialog, kSuperSow, false);
        break;
    case kSuperSow:
        if (Checked(dialog, kSuperSow))
            Check(dialog, kSow, true);
        break;
    case kFourPerson:
    case kPractice:
    case 19:
    case 20: LockThirdOpponent(dialog); break;
    case kMore:
        // The inner dialog gets the address of the rules copy and its OK writes straight into it.
        // Such a change reaches the live rules only if the Settings dialog is accepted afterwards.
        RunModalDialog(dialog, 1503, AdditionalSettingsDialogProc, reinterpret_cast<LPARAM>(&edit.rules));
        break;
    case kConventions:
        RunModalDialog(dialog, 1510, ConventionsDialogProc, reinterpret_cast<LPARAM>(&edit.rules));
        break;
    default: break;
    }
}

// ---- Additional Settings ----

constexpr int kEndRadios[] = {202, 203, 204};
constexpr int kPointsField = 205;
constexpr int kGamesField = 206;
constexpr int kLimitOn = 207;
constexpr int kMinutesField = 208;
constexpr int kLimitOff = 209;
constexpr int kRequiredSolo = 210;
constexpr int kSoloCountField = 211;
constexpr int kDefaultNumbers = 212;
// Each pair is a box and the fixed mark it shows. OpenAdditional greys these boxes, and the marks
// do not come from the rules.
constexpr int kFixedPointBoxes[][2] = {{235, 1}, {236, 0}, {237, 1}, {238, 0}, {239, 1}, {200, 0}};
// German-suited solo names: box and item of list 1600.
constexpr int kGermanSoloNames[][2] = {{213, 40}, {224, 39}, {227, 44}, {228, 45},
                                       {229, 46}, {231, 48}, {232, 137}, {233, 136}};

AdditionalForm ReadAdditionalForm(HWND dialog) {
    AdditionalForm form;
    // Builds one number from the boxes: checked boxes with the bits 1 and 4 give 5.
    for (const SoloBox& box : kSoloBoxes)
        if (Checked(dialog, box.id))
            form.soloBits |= box.bit;
    // The end after a number of games is the fallback. Radio 204 itself is not asked, so a dialog
    // with no end radio checked also reads as kEndGames.
    form.endRule = Checked(dialog, 202) ? kEndNever : Checked(dialog, 203) ? kEndPoints : kEndGames;
    form.timeLimit = Checked(dialog, kLimitOn);
    form.requiredSolo = Checked(dialog, kRequiredSolo);
    form.points = Text(dialog, kPointsField);
    form.games = Text(dialog, kGamesField);
    form.minutes = Text(dialog, kMinutesField);
    form.soloCount = Text(dialog, kSoloCountField);
    return form;
}

// The number fields follow their radios: points with "when someone
// reaches", games and the count of required solos with "end after:",
// minutes with the limit. The box of the required solo follows "end after:"
// once an end radio was clicked; at the opening it stays usable.
void EnableAdditionalFields(HWND dialog, bool endRadioClicked) {
    // The state is read back from the controls, so check marks have to be set before this call.
    const AdditionalForm form = ReadAdditionalForm(dialog);
    Enable(dialog, kPointsField, PointsFieldUsable(form));
    Enable(dialog, kGamesField, GamesFieldUsable(form));
    Enable(dialog, kMinutesField, MinutesFieldUsable(form));
    Enable(dialog, kSoloCountField, RequiredSoloUsable(form));
    if (endRadioClicked)
        Enable(dialog, kRequiredSolo, RequiredSoloUsable(form));
}

void OpenAdditional(HWND dialog, const DokoSettings& rules) {
    // The texts of the template are replaced only for German suits in a program that is not in
    // English.
    if (gGermanSuits && !gEnglishLanguage)
        for (const auto& name : kGermanSoloNames)
            SetText(dialog, name[0], IndString(kGeneralTextList, name[1]));
    for (const auto& box : kFixedPointBoxes) {
        Check(dialog, box[0], box[1] != 0);
        Enable(dialog, box[0], false);
    }
    const AdditionalForm form = AdditionalFormOf(rules);
    Check(dialog, kRequiredSolo, form.requiredSolo);
    SetText(dialog, kSoloCountField, form.soloCount);
    for (const SoloBox& box : kSoloBoxes) {
        Check(dialog, box.id, (form.soloBits & box.bit) != 0);
        // A greyed box keeps its mark, and ReadAdditionalForm still collects its bit, so an OK
        // does not lose a solo the player cannot change here.
        if (!box.usable)
            Enable(dialog, box.id, false);
    }
    // An end rule outside the three known values leaves all the radios empty.
    if (rules.seriesEndRule == kEndNever || rules.seriesEndRule == kEndPoints || rules.seriesEndRule == kEndGames)
        Check(dialog, rules.seriesEndRule == kEndNever ? 202 : rules.seriesEndRule == kEndPoints ? 203 : 204, true);
    Check(dialog, form.timeLimit ? kLimitOn : kLimitOff, true);
    SetText(dialog, kMinutesField, form.minutes);
    SetText(dialog, kGamesField, form.games);
    SetText(dialog, kPointsField, form.points);
    // Has to be last, since it derives the usable fields from the radios set above.
    EnableAdditionalFields(dialog, false);
}

// Pairs with FieldId below, and both fall back to the count of solos: the range named in the alert
// and the field that gets the focus must belong together.
NumberRange RangeOf(AdditionalField field) {
    switch (field) {
    case AdditionalField::Points: return kPointsRange;
    case AdditionalField::Games: return kGamesRange;
    case AdditionalField::Minutes: return kMinutesRange;
    default: return kSoloCountRange;
    }
}

int FieldId(AdditionalField field) {
    switch (field) {
    case AdditionalField::Points: return kPointsField;
    case AdditionalField::Games: return kGamesField;
    case AdditionalField::Minutes: return kMinutesField;
    default: return kSoloCountField;
    }
}

// ---- Conventions ----

constexpr int kAdaptReality = 233;
constexpr int kWaitTimeField = 234;
constexpr int kWaitTimeIndex = 15;  // list 1600
uint8_t gAdaptReality = 0;

ConventionsForm ReadConventionsForm(HWND dialog) {
    ConventionsForm form;
    // Tries each id in turn and passes over numbers without a control, so the form keeps its own
    // value for those.
    for (int id = 200; id < 264; ++id)
        if (GetDlgItem(dialog, id) != nullptr)
            form.Check(id, Checked(dialog, id));
    form.waitTime = Text(dialog, kWaitTimeField);
    return form;
}

void ShowConventionsForm(HWND dialog, const ConventionsForm& form) {
    // The wait time is a number and control 233 is no part of the marks shown, so both are left
    // out. A caller that wants the wait time shown has to set it itself.
    for (int id = 201; id < 264; ++id)
        if (id != kAdaptReality && id != kWaitTimeField && GetDlgItem(dialog, id) != nullptr)
            Check(dialog, id, form.Checked(id));
}

constexpr int kBeliefBoxes[] = {202, 204, 206, 208, 210, 212, 214, 217, 246,
                                219, 221, 223, 225, 226, 228, 230, 232};

// Gives the pointer that WM_INITDIALOG stored in the dialog. Before that message the slot is null,
// so it must not be used earlier.
DokoSettings* EditedRules(HWND dialog) {
    return reinterpret_cast<DokoSettings*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// OK of Additional Settings: a refused number keeps the dialog open.
bool AcceptAdditional(HWND dialog) {
    const AdditionalVerdict verdict = StoreAdditionalForm(ReadAdditionalForm(dialog), *EditedRules(dialog));
    if (verdict.field == AdditionalField::None)
        return true;
    RefuseNumber(dialog, FieldId(verdict.field), RangeOf(verdict.field));
    return false;
}

// OK of Conventions: a refused wait time shows the stored one again.
bool AcceptConventions(HWND dialog) {
    DokoSettings& rules = *EditedRules(dialog);
    // The form is read afresh at each OK, so after a refusal the marks the player has set still
    // stand in the dialog.
    if (StoreConventionsForm(ReadConventionsForm(dialog), gAdaptReality != 0, rules))
        return true;
    ShowDialogStopAlert(dialog, kGeneralTextList, kWaitTimeIndex, "");
    SetText(dialog, kWaitTimeField, std::to_string(rules.waitTime));
    return false;
}

}  // namespace

// A result of 1 for WM_INITDIALOG lets Windows set the first focus, and 0 leaves a message to the
// default handling. Input tracking sees each message before it is handled.
INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    TrackInputMessage(dialog, message, wParam, 0);
    switch (message) {
    case WM_INITDIALOG:
        OpenSettings(dialog);
        return 1;
    case WM_COMMAND:
        SettingsCommand(dialog, LOWORD(wParam));
        return 1;
    default: return 0;
    }
}

INT_PTR CALLBACK AdditionalSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        // The pointer must be stored first, because EditedRules reads it on the next line and
        // again at OK.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        OpenAdditional(dialog, *EditedRules(dialog));
        return 1;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (PressPreferenceButton(dialog, id, 152, AcceptAdditional))
            return 1;
        switch (id) {
        case 202:
        case 203:
        case 204:
            // Required solos go with the end after a number of games. A click on 202 or 203
            // therefore clears the box, while 204 leaves it as it is.
            if (Checked(dialog, kRequiredSolo) && id != 204)
                Check(dialog, kRequiredSolo, false);
            // True makes the box of the required solo follow the radio just clicked; the time
            // limit radios below pass false and leave that box alone.
            EnableAdditionalFields(dialog, true);
            break;
        case kLimitOn:
        case kLimitOff: EnableAdditionalFields(dialog, false); break;
        // Fills in three texts only. The radios, the count of solos and the rules stay as they
        // are, and the numbers are still checked at OK.
        case kDefaultNumbers:
            SetText(dialog, kMinutesField, "100");
            SetText(dialog, kGamesField, "24");
            SetText(dialog, kPointsField, "100");
            break;
        default: break;
        }
        return 1;
    }
    default: return 0;
    }
}

INT_PTR CALLBACK ConventionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        // The flag is a global that outlives the dialog, so each opening has to start it at 0
        // again.
        gAdaptReality = 0;
        const DokoSettings& rules = *EditedRules(dialog);
        ShowConventionsForm(dialog, ConventionsFormOf(rules));
        for (int id : kBeliefBoxes)
            Enable(dialog, id, false);
        Enable(dialog, kAdaptReality, false);
        SetText(dialog, kWaitTimeField, std::to_string(rules.waitTime));
        return 1;
    }
    case WM_COMMAND:
        if (PressPreferenceButton(dialog, LOWORD(wParam), 154, AcceptConventions))
            return 1;
        if (LOWORD(wParam) == kAdaptReality) {
            ConventionsForm form = ReadConventionsForm(dialog);
            AdaptReality(form);
            ShowConventionsForm(dialog, form);
            gAdaptReality = 1;
        }
        return 1;
    default: return 0;
    }
}

namespace {

BOOL CALLBACK GreyControl(HWND control, LPARAM) {
    const int id = GetDlgCtrlID(control);
    // OK and Cancel stay usable, or the dialog could not be closed with its buttons.
    if (id != IDOK && id != IDCANCEL)
        EnableWindow(control, FALSE);
    // TRUE keeps the enumeration going; FALSE would end it after the first control.
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK PreferencesPlaceholderProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    // The template is the Doppelkopf dialog's; at another game's table none of
    // its controls would change anything, so they are shown greyed.
    if (message == WM_INITDIALOG) {
        EnumChildWindows(dialog, GreyControl, 0);
        return 1;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // OK counts as not accepted here as well, so the caller stores nothing.
        EndPreferenceDialog(dialog, false);
        return 1;
    }
    return 0;
}

bool RunSettingsDialog(int gameKind, int) {
    // Cleared before a dialog runs, so that one which could not be opened counts as not accepted
    // instead of leaving an older answer in place.
    gSettingsAccepted = 0;
    if (gameKind == kGameSchafkopf)
        return RunSchafSettingsDialog();
    if (gameKind != kGameDoppelkopf || gPreferences == nullptr || gDokoSettings == nullptr) {
        RunModalDialog(gMainWindow, 1504, PreferencesPlaceholderProc, 0);
        return false;
    }
    // The rules as the player chose them: a deal at the table may still be
    // played by the ones it was dealt with.
    auto chosenRules = [] { return gDokoGame != nullptr ? gDokoGame->ChosenRules() : *gDokoSettings; };
    // The copies live for this call only. The pointer to them must be set before the dialog runs,
    // because WM_INITDIALOG already uses it, and it is cleared before the function can return.
    auto edit = std::make_unique<SettingsEdit>();
    edit->rulesBefore = chosenRules();
    edit->rules = edit->rulesBefore;
    edit->preferencesBefore = gPreferences->data;
    edit->preferences = edit->preferencesBefore;
    edit->base = StyleListBase(gEntryRoomLevel);
    gSettingsEdit = edit.get();
    RunModalDialog(gMainWindow, 1504, SettingsDialogProc, 0);
    gSettingsEdit = nullptr;
    if (!gSettingsAccepted)
        return false;
    DokoSettings chosen = chosenRules();  // what the table did meanwhile
    // Gets the rules from the opening, the edited ones and the present ones, so the player's
    // changes can be told apart from what changed at the table while the dialog was open.
    CommitChanges(edit->rulesBefore, edit->rules, chosen);
    // The rules go to the highest level present: a table view takes them first, then a game
    // without a view, and the global record is written directly only when there is neither.
    if (WinDokoTableView* table = CurrentDokoTableView())
        table->ChooseRules(chosen);
    else if (gDokoGame != nullptr)
        gDokoGame->ChooseRules(chosen, false);
    else
        *gDokoSettings = chosen;
    // The preferences have no table or game in between and go straight into the live record.
    CommitChanges(edit->preferencesBefore, edit->preferences, gPreferences->data);
    return true;
}
