/*
 * Runs the pub's four modal dialogs, the entrance, the hunger or thirst note, the cemetery and the
 * restaurant, and offers them to the views through PubServices. A show function puts its arguments
 * into file-level variables, runs the dialog and lets the dialog procedure read them from there,
 * so one dialog of a kind can be open at a time. Pictures are loaded while a dialog opens and
 * released by the path that ends it. The entrance is the largest part: its boxes write straight
 * into the preferences, its stake range and pot are recomputed from the fields, and the press on
 * the entrance decides whether the player gets in.
 */
#include "windows/pub_dialogs_win.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "media/card_sets.h"
#include "media/movie_player.h"
#include "organizer/game_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/win/alert_owner_win.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/random.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/waits.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/input_win.h"
#include "toolbox/win/pictures_win.h"
#include "toolbox/win/window_table_win.h"
#include "views/hunger_thirst_meter.h"
#include "views/pub_services.h"
#include "views/pub_tables.h"
#include "views/reception_view.h"
#include "views/table_view.h"
#include "window_services/window_services_win.h"
#include "windows/beginner_notes_win.h"

namespace {

// ---- Pictures ----

constexpr int kEntryLeftPicture = 1480;
constexpr int kEntryStrip = 1481;
constexpr int kMoneyTooLittle = 1482;
constexpr int kMoneyEnough = 1483;
constexpr int kNoEntrySign = 1484;
constexpr int kThrownOutPicture = 1485;
constexpr int kNoteFood = 1400;
constexpr int kNoteDrink = 1401;
constexpr int kRestaurantLeft = 1406;
constexpr int kRestaurantStrip = 1407;
constexpr int kCemeteryPicture = 1409;
constexpr int kCemeteryTextGerman = 1410;
constexpr int kCemeteryTextEnglish = 1411;

// Items of list 1400 and 192.
constexpr int kIndexGameDay = 41;
constexpr int kIndexPlayers = 42;
constexpr int kIndexPerPoint = 44;
constexpr int kIndexToWin = 45;
constexpr int kIndexHouseRulesDoko = 46;
constexpr int kIndexHouseRulesSkat = 47;
constexpr int kIndexHouseRulesSchaf = 48;
constexpr int kIndexNoEntry = 49;
constexpr int kIndexThirsty = 50;
constexpr int kIndexHungry = 51;

// Movies of the pub's dialogs.
constexpr int kMovieHeadShake = 49;
constexpr int kMovieThrowOut = 48;

// A missing bitmap or a failed query gives 0 by 0, which lets the layout functions below fall back
// on their least sizes.
SIZE SizeOf(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y) {
    if (bitmap == nullptr)
        return;
    // The palette goes in before the copy, so that on a palette display the bitmap's colours are
    // mapped to the application's.
    SelectAppPalette(dc);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const SIZE size = SizeOf(bitmap);
    BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    // The old bitmap has to go back first: a bitmap still selected into a device context cannot be
    // deleted later.
    SelectObject(memory, old);
    DeleteDC(memory);
}

// An owner-drawn item shows its bitmap from its top-left corner.
void DrawItemBitmap(const DRAWITEMSTRUCT& item, HBITMAP bitmap) {
    // Requests for a mere change of focus or selection are ignored, since the picture looks the
    // same in both.
    if (item.itemAction == ODA_DRAWENTIRE)
        DrawBitmap(item.hDC, bitmap, item.rcItem.left, item.rcItem.top);
}

void SetText(HWND dialog, int id, const std::string& text) { SetDialogItemText(dialog, text.c_str(), id); }

std::string ItemText(HWND dialog, int id) {
    char buffer[256] = {};
    GetDialogItemText(dialog, buffer, id);
    return buffer;
}

// The pub's picture dialogs come up centred and shown and draw in their own
// port in the pub's font.
void OpenPubDialog(HWND dialog) {
    CenterWindowOnScreen(dialog);
    ShowWindow(dialog, SW_SHOW);
    // TextFont sets the font of the current port, so the dialog's port has to be selected first.
    SetPort(dialog);
    TextFont(3);
}

// Ends a pub dialog; the pictures it kept go with it.
template <class... Bitmaps>
void EndPubDialog(HWND dialog, Bitmaps&... pictures) {
    (ForgetBitmap(pictures), ...);
    ClosePort(dialog);
    // EndDialog just marks the dialog as ended. The window goes after its procedure returns, so
    // WM_DESTROY still arrives.
    EndDialog(dialog, 0);
}

// The currency name is kept in the Schaf settings for all games; without that record amounts are
// shown with an empty name.
const char* Currency() { return gSchafSettings != nullptr ? gSchafSettings->currencyName : ""; }

// ---- The entry ----

struct EntryState {
    int roomLevel = 0;
    TableView* table = nullptr;
    // The refusals so far. It is reset when the dialog opens, so attempts add up within one visit
    // and not across visits.
    Entrance entrance;
    // What ShowEntryDialog returns: 1 for entered, -1 for thrown out, 0 for cancelled.
    int result = 0;
    // Whether the wager is a price per point. It selects the stake range and the number format, so
    // refresh it from the table before calling EntryRange.
    bool perPoint = false;
    bool busy = false;  // the throw-out runs: no command may end the dialog under it
    HBITMAP left = nullptr;
    HBITMAP strip = nullptr;
    HBITMAP money = nullptr;
    // Resource number of the picture in money, or 0 for none; it saves loading the same picture
    // again.
    int moneyId = 0;
    // Handed to Windows as the background brush, so it has to live until the dialog ends.
    HBRUSH grey = nullptr;
    HWND alertOwnerBefore = nullptr;  // the alerts' owner before the dialog took them
    std::string pairingLabel;         // label 131 as the dialog's template has it
};
// The dialog procedure gets no pointer of its own and finds its state here. The entries written by
// ShowEntryDialog must be set before the dialog runs.
EntryState gEntry;
HBITMAP gNoEntrySign = nullptr;  // kept for the next entry

constexpr const int (&kBonusBoxes)[7] = kEntryBonusBoxes;
// Index k ties together a box, its label and the entry of bonusPercentages, so the order must
// match that of kBonusBoxes.
constexpr int kBonusLabels[7] = {139, 141, 143, 146, 149, 151, 153};

PreferencesImage& Prefs() { return gPreferences->data; }

// The money in tenths of the currency unit, the scale on which it is compared with the stakes.
int64_t Capital() { return CapitalTenths(*gPreferences); }

// Depends on the room, the pub's game and perPoint; a change of one of them makes the displayed
// range stale.
StakeRange EntryRange() { return GetStakeRange(gEntry.roomLevel, gPubGame, gEntry.perPoint); }

// A table with a game under way is played per point. Without a table the answer is false.
bool TablePerPoint() { return gEntry.table != nullptr && gEntry.table->IsGameInProgress(); }

// The rules the boxes set, in the records of the pub's game.
void SetMisplayField(bool on) { SetMisplayRule(gPubGame, on, Prefs(), gDokoSettings, gSchafSettings); }
void SwitchToPlainRules() { UsePlainRules(gPubGame, Prefs(), gDokoSettings, gSchafSettings); }
bool PlainRulesShown() { return PlainRulesInForce(gPubGame, Prefs(), gDokoSettings, gSchafSettings); }

int MoneyPictureId() {
    // The minimum is turned into tenths and rounded, because a product a hair below a whole number
    // would otherwise be cut down by one. For a minimum of 50, a capital of 500 tenths is enough
    // and 499 is not.
    return Capital() >= int64_t(std::llround(EntryRange().minimum * 10.0)) ? kMoneyEnough : kMoneyTooLittle;
}

// The area right of the left picture, at least 120 by 90 even if a picture did not load. With a
// left picture 200 wide and money of 150 by 80 it spans 200 to 350 across and 0 to 90 down.
RECT MoneyRect(HWND) {
    const SIZE left = SizeOf(gEntry.left);
    const SIZE money = SizeOf(gEntry.money);
    return RECT{left.cx, 0, left.cx + std::max<LONG>(money.cx, 120), std::max<LONG>(money.cy, 90)};
}

// Placed relative to the money picture and at least 110 by 110. If the money starts at 200, the
// sign's corner is at 390, 40.
RECT SignRect(HWND dialog) {
    const RECT money = MoneyRect(dialog);
    const SIZE sign = SizeOf(gNoEntrySign);
    return RECT{money.left + 190, 40, money.left + 190 + std::max<LONG>(sign.cx, 110),
                40 + std::max<LONG>(sign.cy, 110)};
}

// Swaps the picture when the capital crosses the least stake. While the dialog is being set up
// draw can be false, because the first paint shows the picture anyway.
void ChooseMoneyPicture(HWND dialog, bool draw) {
    const int id = MoneyPictureId();
    // The handle is tested as well as the number, so a load that failed is tried again.
    if (id == gEntry.moneyId && gEntry.money != nullptr)
        return;
    ForgetBitmap(gEntry.money);
    gEntry.money = LoadWindowBitmap(dialog, id);
    gEntry.moneyId = id;
    if (draw) {
        // Measured after the load, so the rectangle fits the new picture.
        const RECT r = MoneyRect(dialog);
        InvalidateRect(dialog, &r, FALSE);
    }
}

// The pot of what the fields show: nothing for a wager or a series size
// outside its range.
int64_t EntryPot(HWND dialog) {
    const double wager = ReadWager(ItemText(dialog, 136));
    const StakeRange range = EntryRange();
    // Written as a negated condition so that a wager that is not a number is rejected too: both
    // comparisons are false for it.
    if (!(wager >= range.minimum && wager <= range.maximum) || gEntry.table == nullptr)
        return 0;
    // A single table has no series, so its pot needs neither of the two count fields.
    if (IsDialogItemChecked(dialog, 127))
        return gEntry.table->ComputeStakeAmount(int64_t(wager), kSessionSingleTable, 0, 0);
    const bool league = IsDialogItemChecked(dialog, 129);
    const EntryCountRule size = SeriesSizeRule(league);
    int games = 0;
    int count = 0;
    // The games per pairing must be valid but do not enter the pot; just the number of players or
    // rounds does. A half-typed field therefore shows a pot of 0 until it is complete.
    if (!ReadEntryCount(ItemText(dialog, 132), kGamesPerPairingRule.low, kGamesPerPairingRule.high, games) ||
        !ReadEntryCount(ItemText(dialog, 134), size.low, size.high, count))
        return 0;
    return gEntry.table->ComputeStakeAmount(int64_t(wager), league ? kSessionLeague : kSessionChampionship,
                                            count, count);
}

void UpdatePotDisplay(HWND dialog) { SetText(dialog, 155, PotText(EntryPot(dialog))); }

// Brings the fields in line with the three table boxes and stores the kind of session. The single
// table box is asked first and wins if another one is checked too.
void UpdateEntryMode(HWND dialog) {
    PreferencesImage& d = Prefs();
    const bool table = IsDialogItemChecked(dialog, 127);
    SetText(dialog, 131, table ? "" : gEntry.pairingLabel);
    for (int id : {132, 134}) {
        // The count fields are hidden, disabled and emptied for a single table, so neither the
        // keyboard nor the pot can reach an old number.
        if (table) {
            HideDialogItem(dialog, id);
            DisableDialogItem(dialog, id);
            SetText(dialog, id, "");
        } else {
            ShowDialogItem(dialog, id);
            EnableDialogItem(dialog, id);
        }
    }
    if (table) {
        d.sessionKind = kSessionSingleTable;
        // Leaving here keeps the stored games, players and rounds for the next time a series is
        // chosen.
        return;
    }
    // What a profile stores may lie outside the ranges the entrance takes (a
    // championship's days are 28 by default): the fields show it within them.
    SetText(dialog, 132, std::to_string(ShownEntryCount(kGamesPerPairingRule, d.option1590)));
    const bool league = IsDialogItemChecked(dialog, 129);
    SetText(dialog, 133, IndString(kPubTextList, league ? kIndexPlayers : kIndexGameDay));
    // Whatever is neither a single table nor a league counts as a championship, even if no box is
    // checked.
    d.sessionKind = league ? kSessionLeague : kSessionChampionship;
    SetText(dialog, 134,
            std::to_string(ShownEntryCount(SeriesSizeRule(league), league ? d.leagueParticipants : d.championshipRounds)));
}

// Shows both limits and replaces the wager with the middle of the range, so a number the player
// typed is lost when this runs.
void UpdateStakeDisplay(HWND dialog) {
    const StakeRange range = EntryRange();
    char text[64];
    if (gEntry.perPoint) {
        std::snprintf(text, sizeof text, "%8.2f", range.minimum);
        SetText(dialog, 123, text);
        std::snprintf(text, sizeof text, "%8.2f", range.maximum);
        SetText(dialog, 125, text);
        std::snprintf(text, sizeof text, "%.2f", (range.maximum - range.minimum) / 2 + range.minimum);
        SetText(dialog, 136, text);
    } else {
        SetText(dialog, 123, std::to_string(long(range.minimum)));
        SetText(dialog, 125, std::to_string(long(range.maximum)));
        // Whole units, with the fraction cut off: a range of 10 to 50 proposes 30, and 5 to 10
        // proposes 7.
        SetText(dialog, 136, std::to_string(long((range.maximum - range.minimum) / 2 + range.minimum)));
    }
    // The pot is read from the dialog's fields, so it comes after the new wager has been written.
    UpdatePotDisplay(dialog);
    ChooseMoneyPicture(dialog, true);
}

void ShowWagerUnit(HWND dialog) {
    SetText(dialog, 160, IndString(kPubTextList, gEntry.perPoint ? kIndexPerPoint : kIndexToWin));
}

void StoreBonusFlags(HWND dialog) {
    // The word is built anew from the seven boxes instead of changing single bits, so boxes preset
    // by the room are picked up as well.
    int16_t flags = 0;
    for (int k = 0; k < 7; ++k)
        if (IsDialogItemChecked(dialog, kBonusBoxes[k]))
            flags = int16_t(flags | TableConditionOfBox(kBonusBoxes[k]));
    Prefs().tableStateWord = flags;
}

// Sets the boxes a room allows and then derives the records from them. The boxes come first
// because the mode, the bonus word and the misplay rule are read back from the dialog.
void InitEntryOptions(HWND dialog) {
    PreferencesImage& d = Prefs();
    const int level = gEntry.roomLevel;
    // The beep marks a level without percentages of its own; the labels then show what the record
    // already holds.
    if (!EntryBonusPercentages(level, d.bonusPercentages))
        SysBeep(1);
    for (int k = 0; k < 7; ++k) {
        char text[16];
        std::snprintf(text, sizeof text, "%hu %%", static_cast<unsigned short>(d.bonusPercentages[k]));
        SetText(dialog, kBonusLabels[k], text);
    }
    SetText(dialog, 155, "0");
    SetText(dialog, 121, MoneyText(Capital(), Currency()));
    SetDialogItemCheck(dialog, 161, false);
    // Box 161 starts clear and locked. Levels 5 and 6 release it, while 7 and 8 check it and leave
    // it locked.
    DisableDialogItem(dialog, 161);
    // The two top rooms seat a single table in every game; at the Skat pub
    // their League and Tournament boxes stay in sight, greyed.
    if (gPubGame != 0 || level >= 7) {
        SetDialogItemCheck(dialog, 127, true);
        for (int id : {129, 128}) {
            DisableDialogItem(dialog, id);
            if (gPubGame != 0)
                HideDialogItem(dialog, id);
        }
        SetText(dialog, 131, "");
        SetText(dialog, 133, "");
    } else if (level <= 3) {
        SetDialogItemCheck(dialog, 127, true);
        DisableDialogItem(dialog, 129);
        DisableDialogItem(dialog, 128);
    } else if (level == 4 || level == 6) {
        // Single table is a mere suggestion here; the other two boxes stay open to the player.
        SetDialogItemCheck(dialog, 127, true);
    } else if (level == 5) {
        SetDialogItemCheck(dialog, 129, true);
    }
    if (level == 5 || level == 6)
        EnableDialogItem(dialog, 161);
    if (level == 7 || level == 8) {
        SetDialogItemCheck(dialog, 161, true);
        // Box 128 is checked beside box 127, which the branch above set. UpdateEntryMode looks at
        // 127 first, so a single table is seated all the same.
        SetDialogItemCheck(dialog, 128, true);
        // In these rooms the conditions are part of the entry: checked, so their bonus counts, and
        // disabled, so they cannot be dropped. Level 8 adds box 144.
        for (int id : {138, 140, 142}) {
            SetDialogItemCheck(dialog, id, true);
            DisableDialogItem(dialog, id);
        }
        if (level == 8) {
            SetDialogItemCheck(dialog, 144, true);
            DisableDialogItem(dialog, 144);
        }
    }
    // A card set condition can be offered just when at least one set of that group is present, so
    // the sets are searched before the two boxes are enabled.
    bool groupA = false;
    bool groupB = false;
    if (gCardSets != nullptr)
        for (int set = 0; set < gCardSets->CardSetCount(); ++set) {
            groupA |= InCardGroupA(gCardSets->Kind(set), gEnglishLanguage != 0);
            groupB |= InCardGroupB(gCardSets->Kind(set));
        }
    SetDialogItemEnabled(dialog, 150, groupA);
    SetDialogItemEnabled(dialog, 152, groupB);

    d.myLife = IsDialogItemChecked(dialog, 161) ? 1 : 0;
    UpdateEntryMode(dialog);
    // A league or championship plays its own series: the Skat table the
    // player sits at later is settled game by game.
    if (!IsDialogItemChecked(dialog, 127))
        d.skatSeriesEndRule = 1;
    // Reads the boxes as they stand now, so it has to follow the presets for the room.
    StoreBonusFlags(dialog);
    SetMisplayField(IsDialogItemChecked(dialog, 138));
    // Must be known before UpdateStakeDisplay, which picks the range and the number format by it.
    gEntry.perPoint = TablePerPoint();
    UpdateEntryMode(dialog);
    UpdateStakeDisplay(dialog);
}

// Keeps every button still while the throw-out plays; a second press would
// end the dialog under the pictures it draws.
void ThrowOutSequence(HWND dialog) {
    // Commands that arrive while the movie and the waits below run are swallowed by the dialog
    // procedure as long as this is set.
    gEntry.busy = true;
    for (int id : {1, 2, 130})
        DisableDialogItem(dialog, id);
    PlayMovieIfAllowed(dialog, kMovieThrowOut, 0, -1, -1, true, false);
    // The device context is given back before the wait and fetched again afterwards, so it is not
    // held during the pause.
    HDC dc = GetDC(dialog);
    const RECT money = MoneyRect(dialog);
    FillRect(dc, &money, gEntry.grey);
    ReleaseDC(dialog, dc);
    WaitTicks(90);
    HBITMAP out = LoadWindowBitmap(dialog, kThrownOutPicture);
    const SIZE size = SizeOf(out);
    dc = GetDC(dialog);
    // Centred in the money area: between 200 and 320 a picture 100 wide starts at (200 + 320 -
    // 100) / 2 = 210.
    DrawBitmap(dc, out, (money.left + money.right - size.cx) / 2, (money.top + money.bottom - size.cy) / 2);
    ReleaseDC(dialog, dc);
    WaitTicks(400);
    // This picture is local to the sequence, so EndEntry does not know it and it is released here.
    ForgetBitmap(out);
    gEntry.busy = false;
}

// Picks a card set at random when the player accepted one of the card conditions, bits 16, 32 and
// 64. Without such a condition, or with fewer than three candidates, the present set stays.
void ChooseRandomCardSet() {
    PreferencesImage& d = Prefs();
    std::vector<int> kinds;
    if (gCardSets != nullptr)
        for (int set = 0; set < gCardSets->CardSetCount(); ++set)
            kinds.push_back(gCardSets->Kind(set));
    if ((d.tableStateWord & (16 | 32 | 64)) == 0)
        return;
    const std::vector<int> candidates = RandomCardSetCandidates(kinds, d.tableStateWord, gEnglishLanguage != 0);
    if (candidates.size() < 3)
        return;
    // The conversion comes before the remainder, so even a negative random number gives an index
    // within the list.
    const int chosen = candidates[size_t(Random()) % candidates.size()];
    // Candidates count from 1 and SelectCardSet from 0. The preference is written after the set
    // was selected successfully, so the two do not drift apart.
    if (chosen != d.cardSet && gCardSets != nullptr && gCardSets->SelectCardSet(chosen - 1)) {
        d.cardSet = int16_t(chosen);
        gPreferences->Validate();
    }
}

void EndEntry(HWND dialog) {
    // Later alerts must not be owned by a window that is about to go.
    SetAlertOwner(gEntry.alertOwnerBefore);
    gEntry.moneyId = 0;
    if (gEntry.grey != nullptr)
        DeleteObject(gEntry.grey);
    gEntry.grey = nullptr;
    // Releases the three pictures of this visit; the no entry sign is left out because it is kept
    // for the next one.
    EndPubDialog(dialog, gEntry.left, gEntry.strip, gEntry.money);
}

// A refused count keeps the dialog open with the field to mend in focus.
bool CheckNumber(HWND dialog, int id, const EntryCountRule& rule, int& value) {
    if (ReadEntryCount(ItemText(dialog, id), rule.low, rule.high, value))
        return true;
    // The rule carries its own message, so the games, league and championship fields each explain
    // their own limits.
    ShowStopAlert(rule.refusal.list, rule.refusal.index, "");
    SetFocus(GetDlgItem(dialog, id));
    // Selects the whole text, so the next key replaces the refused number.
    SendDlgItemMessageW(dialog, id, EM_SETSEL, 0, -1);
    return false;
}

// The order matters: the counts are checked first, then the capital and wager, and only an
// accepted entrance goes on to store the stake, choose cards and apply the plain rules.
void PressEntrance(HWND dialog) {
    PreferencesImage& d = Prefs();
    if (!IsDialogItemChecked(dialog, 127)) {
        int games = 0;
        int count = 0;
        if (!CheckNumber(dialog, 132, kGamesPerPairingRule, games))
            return;
        const bool league = IsDialogItemChecked(dialog, 129);
        if (!CheckNumber(dialog, 134, SeriesSizeRule(league), count))
            return;
        // Both counts are valid at this point. A refused second field has returned above, so the
        // games are not stored without their partner.
        d.option1590 = int16_t(games);
        if (league)
            d.leagueParticipants = int16_t(count);
        else
            d.championshipRounds = count;
    }
    const double wager = ReadWager(ItemText(dialog, 136));
    // The entrance record keeps the state between presses, which is how repeated tries can end in
    // being thrown out.
    switch (DecideEntrance(gEntry.entrance, Capital(), EntryRange(), wager)) {
    case EntranceAnswer::Refused: {
        PlayMovieIfAllowed(dialog, kMovieHeadShake, 0, -1, -1, true, false);
        const RECT sign = SignRect(dialog);
        InvalidateRect(dialog, &sign, FALSE);
        // The sign stands, and the box says why, as every other refusal does.
        UpdateWindow(dialog);
        ShowStopAlert(kRefusedCapital.list, kRefusedCapital.index, LeastStakesText(EntryRange(), gEntry.perPoint).c_str());
        return;
    }
    case EntranceAnswer::ThrownOut:
        ThrowOutSequence(dialog);
        // Set before the dialog ends; ShowEntryDialog reads it when the modal loop is over.
        gEntry.result = -1;
        EndEntry(dialog);
        return;
    case EntranceAnswer::OutOfRange:
        ShowStopAlert(kRefusedAnte.list, kRefusedAnte.index, "");
        SetFocus(GetDlgItem(dialog, 136));
        SendDlgItemMessageW(dialog, 136, EM_SETSEL, 0, -1);
        return;
    case EntranceAnswer::Entered: break;
    }
    d.myLife = IsDialogItemChecked(dialog, 161) ? 1 : 0;
    // From here on the player is in. The wager is first settled against the capital and then
    // stored in cents.
    gPreferences->SetStakeCents(WagerCents(TakenWager(wager, Capital())));
    ChooseRandomCardSet();
    // Applied once more at the door, so that changes made in the settings dialog do not outlast an
    // accepted condition.
    if (d.tableStateWord & 8)
        SwitchToPlainRules();
    // The game server has its own copy of the kind, which could still say league from an earlier
    // session.
    if (d.sessionKind == kSessionSingleTable && gGameServer != nullptr)
        gGameServer->Block().sessionKind = kSessionSingleTable;
    GetMinimumRounds(gEntry.roomLevel);
    gEntry.result = 1;
    EndEntry(dialog);
}

void PaintEntry(HWND dialog) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    const RECT money = MoneyRect(dialog);
    DrawBitmap(dc, gEntry.money, money.left, money.top);
    // The sign depends on the state and not on the press, so it comes back with each repaint until
    // the player is thrown out.
    if (gEntry.entrance.attempts > 0 && !gEntry.entrance.thrownOut) {
        const RECT sign = SignRect(dialog);
        DrawBitmap(dc, gNoEntrySign, sign.left, sign.top);
        HFONT font = CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"Arial");
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        const std::string text = IndString(kPubTextList, kIndexNoEntry);
        RECT line{sign.left, sign.bottom - 12 - 14, sign.right, sign.bottom - 12};
        DrawTextA(dc, text.c_str(), int(text.size()), &line, DT_CENTER | DT_SINGLELINE | DT_BOTTOM);
        // The font must be out of the device context before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(font);
    }
    EndPaint(dialog, &paint);
}

INT_PTR CALLBACK EntryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        CenterWindowOnScreen(dialog);
        SetPort(dialog);
        TextFont(3);
        // A new visit starts without earlier refusals, so the sign is not shown at first.
        gEntry.entrance = Entrance{};
        // Its refusals and notes stand in front of it, where the player sees them.
        gEntry.alertOwnerBefore = AlertOwner();
        SetAlertOwner(dialog);
        // Has to be read before InitEntryOptions, which can empty the label; UpdateEntryMode puts
        // this text back when a series is chosen.
        gEntry.pairingLabel = ItemText(dialog, 131);
        // Created while the dialog is still hidden, so it is ready for the first background
        // request.
        gEntry.grey = CreateSolidBrush(RGB(239, 239, 239));
        const int house = gPubGame == 0 ? kIndexHouseRulesSkat : gPubGame == 2 ? kIndexHouseRulesSchaf
                                                                               : kIndexHouseRulesDoko;
        SetText(dialog, 145, IndString(kPubTextList, house));
        InitEntryOptions(dialog);
        // Follows InitEntryOptions because that sets perPoint, which decides between the two unit
        // texts.
        ShowWagerUnit(dialog);
        UpdateEntryMode(dialog);
        KeepWindowBitmap(dialog, gEntry.left, kEntryLeftPicture);
        KeepWindowBitmap(dialog, gEntry.strip, kEntryStrip);
        KeepWindowBitmap(dialog, gNoEntrySign, kNoEntrySign);
        // Normally returns at once, since InitEntryOptions has already loaded the picture; it does
        // something when that load failed.
        ChooseMoneyPicture(dialog, false);
        gEntry.result = 0;
        ShowWindow(dialog, SW_SHOW);
        // The wager takes the keys: the main window is disabled under a modal dialog.
        SetFocus(GetDlgItem(dialog, 136));
        // FALSE tells Windows that the focus has been set here. With TRUE it would move to the
        // first control.
        return FALSE;
    }
    case WM_PAINT: PaintEntry(dialog); return TRUE;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        DrawItemBitmap(item, item.CtlID == 100 ? gEntry.left : gEntry.strip);
        return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        // Static texts fill their own background, so they get the same grey as the brush;
        // otherwise each would stand in a box of another colour.
        if (message == WM_CTLCOLORSTATIC)
            SetBkColor(HDC(wParam), RGB(239, 239, 239));
        return INT_PTR(gEntry.grey);
    case WM_COMMAND: {
        // Reports the command as handled without acting on it, so neither OK nor Cancel can end
        // the dialog during the throw-out.
        if (gEntry.busy)
            return TRUE;
        const int id = LOWORD(wParam);
        switch (id) {
        case 127:
        case 128:
        case 129:
            // One kind of table is seated: the box ticked takes the tick from
            // the others the player may change, so that League ticked beside
            // 3/4-Persons does not seat a single table while it shows the league.
            if (HIWORD(wParam) == BN_CLICKED && IsDialogItemChecked(dialog, id))
                for (int other : {127, 128, 129})
                    if (other != id && IsWindowEnabled(GetDlgItem(dialog, other)))
                        SetDialogItemCheck(dialog, other, false);
            if (id != 127)
                Prefs().skatSeriesEndRule = 1;
            UpdateEntryMode(dialog);
            gEntry.perPoint = TablePerPoint();
            ShowWagerUnit(dialog);
            // Switching the kind of table proposes a new wager, even if the player had already
            // typed one.
            UpdateStakeDisplay(dialog);
            return TRUE;
        case 130:
            // That dialog can change the rules and the kind of session, so everything shown here
            // is derived again below.
            CurrentWindowServices().ShowSettingsDialog(gPubGame, gEntry.roomLevel);
            gEntry.perPoint = TablePerPoint();
            ShowWagerUnit(dialog);
            UpdatePotDisplay(dialog);
            // The box shows the rules as they now are, and its bonus follows
            // it: rules the player changed back are neither paid nor switched
            // off again at the entrance. The top room's box stays checked.
            if (IsWindowEnabled(GetDlgItem(dialog, kEntryHouseRulesBox)))
                SetDialogItemCheck(dialog, kEntryHouseRulesBox, PlainRulesShown());
            StoreBonusFlags(dialog);
            // The boxes are set from the record first, because UpdateEntryMode reads them and
            // writes the kind back. In the other order the old boxes would undo the player's
            // choice.
            SetDialogItemCheck(dialog, 127, Prefs().sessionKind == kSessionSingleTable);
            SetDialogItemCheck(dialog, 129, Prefs().sessionKind == kSessionLeague);
            SetDialogItemCheck(dialog, 128, Prefs().sessionKind == kSessionChampionship);
            UpdateEntryMode(dialog);
            UpdateStakeDisplay(dialog);
            return TRUE;
        case 132:
        case 134:
        case 136:
            // Edit fields also report focus and scrolling; the pot depends on the text alone.
            if (HIWORD(wParam) == EN_CHANGE)
                UpdatePotDisplay(dialog);
            return TRUE;
        case 161: Prefs().myLife = IsDialogItemChecked(dialog, 161) ? 1 : 0; return TRUE;
        case IDOK: PressEntrance(dialog); return TRUE;
        case IDCANCEL: EndEntry(dialog); return TRUE;
        default: break;
        }
        // The bonus boxes are looked up in the table instead of being listed as cases. The word is
        // stored first, then box 138 or 144 applies its rule.
        for (int k = 0; k < 7; ++k)
            if (id == kBonusBoxes[k]) {
                StoreBonusFlags(dialog);
                if (id == 138)
                    SetMisplayField(IsDialogItemChecked(dialog, 138));
                // Only checking the box does something to the rules; clearing it drops the bonus
                // and leaves the rules as they are.
                if (id == 144 && IsDialogItemChecked(dialog, 144))
                    SwitchToPlainRules();
                UpdatePotDisplay(dialog);
                return TRUE;
            }
        return FALSE;
    }
    case WM_DESTROY:
        // EndEntry has normally restored the owner by now. This covers a dialog destroyed some
        // other way and leaves an owner set by someone else alone.
        if (AlertOwner() == dialog)
            SetAlertOwner(gEntry.alertOwnerBefore);
        ClosePort(dialog);
        return FALSE;
    default: return FALSE;
    }
}

// ---- The note ----

bool gNoteHungry = false;
HBITMAP gNoteFood = nullptr;
HBITMAP gNoteDrink = nullptr;

INT_PTR CALLBACK NoteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        OpenPubDialog(dialog);
        SetText(dialog, 200, IndString(kPubTextList, gNoteHungry ? kIndexHungry : kIndexThirsty));
        KeepWindowBitmap(dialog, gNoteFood, kNoteFood);
        KeepWindowBitmap(dialog, gNoteDrink, kNoteDrink);
        return TRUE;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Item 201 is the food; the other owner-drawn item is the drink.
        DrawItemBitmap(item, item.CtlID == 201 ? gNoteFood : gNoteDrink);
        return TRUE;
    }
    case WM_CTLCOLORDLG:
    // A stock brush belongs to Windows, so unlike the entrance's grey one it is not deleted.
    case WM_CTLCOLORSTATIC: return INT_PTR(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND:
        // The note's text, item 200, closes the dialog just as the buttons do.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == 200) {
            EndPubDialog(dialog, gNoteFood, gNoteDrink);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY: ClosePort(dialog); return FALSE;
    default: return FALSE;
    }
}

// ---- The cemetery ----

int gCemeteryReason = 0;
// Limits the movie to one run per showing; ShowCemeteryDialog clears it beforehand.
bool gCemeteryMoviePlayed = false;
HBITMAP gCemeteryPicture = nullptr;
HBITMAP gCemeteryText = nullptr;

// Reasons 1, 2, 3 and 5 have their own movies, and everything else, 4 included, gets 53.
int CemeteryMovie(int reason) {
    switch (reason) {
    case 1: return 50;
    case 2: return 51;
    case 3: return 52;
    case 5: return 54;
    default: return 53;
    }
}

INT_PTR CALLBACK CemeteryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        OpenPubDialog(dialog);
        KeepWindowBitmap(dialog, gCemeteryPicture, kCemeteryPicture);
        KeepWindowBitmap(dialog, gCemeteryText, gEnglishLanguage ? kCemeteryTextEnglish : kCemeteryTextGerman);
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(dialog, &paint);
        DrawBitmap(dc, gCemeteryPicture, 0, 0);
        if (!gCemeteryMoviePlayed) {
            // Set before the movie starts, so a paint request that arrives while it runs does not
            // start it again. Starting from the paint handler puts the picture on the screen
            // first.
            gCemeteryMoviePlayed = true;
            PlayMovieIfAllowed(dialog, CemeteryMovie(gCemeteryReason), 0, -1, -1, true, false);
        }
        if (gEnglishLanguage)
            DrawBitmap(dc, gCemeteryText, 195, 135);
        else
            DrawBitmap(dc, gCemeteryText, 227, 136);
        EndPaint(dialog, &paint);
        return TRUE;
    }
    case WM_CTLCOLORDLG: return INT_PTR(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // The movie plays in this dialog, so it has to stop before the window goes.
            StopAllMovies();
            EndPubDialog(dialog, gCemeteryPicture, gCemeteryText);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY: ClosePort(dialog); return FALSE;
    default: return FALSE;
    }
}

// ---- The restaurant ----

HBITMAP gRestaurantLeft = nullptr;
HBITMAP gRestaurantStrip = nullptr;

// Gives -1 when nothing is chosen, which the callers test before they use it as an index.
int ListSelection(HWND dialog, int id) { return int(SendDlgItemMessageW(dialog, id, LB_GETCURSEL, 0, 0)); }

// The price, kilocalories and millilitres of a drink or dish in the three
// fields from firstId on; blank fields when nothing is chosen.
template <class Record>
void ShowFacts(HWND dialog, int firstId, const Record* record) {
    if (record == nullptr) {
        for (int id = firstId; id < firstId + 3; ++id)
            SetText(dialog, id, "");
        return;
    }
    char text[64];
    // The price, kilocalories and millilitres go to three consecutive items, so a drink uses 202
    // to 204 and a dish 205 to 207.
    SetText(dialog, firstId, PriceText(record->price, Currency()));
    std::snprintf(text, sizeof text, "%hu", static_cast<unsigned short>(record->kcal));
    SetText(dialog, firstId + 1, text);
    std::snprintf(text, sizeof text, "%hu", static_cast<unsigned short>(record->ml));
    SetText(dialog, firstId + 2, text);
}

void ShowRestaurantSelection(HWND dialog) {
    const int drink = ListSelection(dialog, 212);
    ShowFacts(dialog, 202, drink < 0 ? nullptr : &Drink(drink));
    // Without a choice the recipe of entry 0 is shown, because the index must stay valid.
    SetText(dialog, 208, Drink(drink < 0 ? 0 : drink).recipe);
    const int dish = ListSelection(dialog, 213);
    ShowFacts(dialog, 205, dish < 0 ? nullptr : &Dish(dish));
}

void AddListEntry(HWND dialog, int id, const char* text) {
    // The names are in code page 1252. The limit of 63 includes the closing zero, so a name may
    // have 62 characters.
    wchar_t wide[64] = {};
    MultiByteToWideChar(1252, 0, text, -1, wide, 63);
    // The position in the list is later used as the index of the drink or dish, so entries must
    // stay in the order added; a sorting list box would sell the wrong item.
    SendDlgItemMessageW(dialog, id, LB_ADDSTRING, 0, LPARAM(wide));
}

void Order(HWND dialog) {
    ShowRestaurantSelection(dialog);
    // Outside the story there is no meter of the table: one for the purchase.
    HungerThirstMeter local;
    HungerThirstMeter* meter = gHungerThirstMeter;
    if (meter == nullptr) {
        local.Init(gPreferences, dialog);
        meter = &local;
    }
    const int drink = ListSelection(dialog, 212);
    // Excludes both -1 and entry 0, which is the preselected one. Pressing OK without choosing
    // therefore buys nothing.
    if (drink > 0)
        meter->Buy(Drink(drink).price, Drink(drink).ml, Drink(drink).kcal);
    const int dish = ListSelection(dialog, 213);
    if (dish > 0)
        meter->Buy(Dish(dish).price, Dish(dish).ml, Dish(dish).kcal);
}

INT_PTR CALLBACK RestaurantDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        OpenPubDialog(dialog);
        KeepWindowBitmap(dialog, gRestaurantLeft, kRestaurantLeft);
        KeepWindowBitmap(dialog, gRestaurantStrip, kRestaurantStrip);
        for (int i = 0; i < kDrinkCount; ++i)
            AddListEntry(dialog, 212, Drink(i).name);
        for (int i = 0; i < kDishCount; ++i)
            AddListEntry(dialog, 213, Dish(i).name);
        SendDlgItemMessageW(dialog, 212, LB_SETCURSEL, 0, 0);
        SendDlgItemMessageW(dialog, 213, LB_SETCURSEL, 0, 0);
        const PreferencesImage& d = gPreferences->data;
        SetText(dialog, 209, MoneyText(CapitalTenths(*gPreferences), Currency()));
        char text[64];
        std::snprintf(text, sizeof text, "%hd (%hd kcal)", d.foodReserve, d.dailyFood);
        SetText(dialog, 210, text);
        std::snprintf(text, sizeof text, "%hd (%hd ml)", d.liquidReserve, d.dailyLiquid);
        SetText(dialog, 211, text);
        // Needed because setting the selection by message sends no notification, so the fact
        // fields would stay blank.
        ShowRestaurantSelection(dialog);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        DrawItemBitmap(item, item.CtlID == 200 ? gRestaurantLeft : gRestaurantStrip);
        return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: return INT_PTR(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case 212:
        case 213: ShowRestaurantSelection(dialog); return TRUE;
        case IDOK:
        // A press on the left picture orders just like OK.
        case 200:
            Order(dialog);
            EndPubDialog(dialog, gRestaurantLeft, gRestaurantStrip);
            return TRUE;
        case IDCANCEL: EndPubDialog(dialog, gRestaurantLeft, gRestaurantStrip); return TRUE;
        default: return FALSE;
        }
    case WM_DESTROY: ClosePort(dialog); return FALSE;
    default: return FALSE;
    }
}

// ---- The services ----

HWND TableOwner() {
    // The entrance belongs to the table window if there is one, so that window is the one disabled
    // meanwhile; otherwise the main window is.
    HWND table = gWindowHandles[kTableSlot];
    return table != nullptr ? table : gMainWindow;
}

// Passes the views' requests on to the functions below, so the views need to know just the
// PubServices interface.
class WinPubServices final : public PubServices {
public:
    int ShowEntry(int roomLevel, TableView* table) override { return ShowEntryDialog(roomLevel, table); }
    bool ShowRestaurant() override { return ShowRestaurantDialog(); }
    void ShowNote(int roomLevel, bool hungry) override { ShowNoteDialog(roomLevel, hungry); }
    void ShowCemetery(int level, int reason) override { ShowCemeteryDialog(level, reason); }
    void ShowSettings(int game, int roomLevel) override {
        CurrentWindowServices().ShowSettingsDialog(game, roomLevel);
    }
    // The leading :: picks the free function. Without it the method would call itself without end.
    void CloseBeginnerNotes() override { ::CloseBeginnerNotes(); }
};

}  // namespace

int ShowEntryDialog(int roomLevel, TableView* table) {
    // The level is kept twice: here for code outside this dialog, and in gEntry for the dialog
    // itself.
    gEntryRoomLevel = int16_t(roomLevel);
    gEntry.roomLevel = roomLevel;
    gEntry.table = table;
    gEntry.result = 0;
    RunModalDialog(TableOwner(), 1601, EntryDialogProc, 0);
    return gEntry.result;
}

void ShowNoteDialog(int roomLevel, bool hungry) {
    // Rooms 5 to 8 show no note; the call returns without touching the text or opening a window.
    if (roomLevel >= 5 && roomLevel <= 8)
        return;
    gNoteHungry = hungry;
    RunModalDialog(gMainWindow, 1604, NoteDialogProc, 0);
}

void ShowCemeteryDialog(int, int reason) {
    // Must be cleared before the dialog runs, or a second visit would show the picture without its
    // movie.
    gCemeteryMoviePlayed = false;
    gCemeteryReason = reason;
    RunModalDialog(gMainWindow, 1602, CemeteryDialogProc, 0);
}

bool ShowRestaurantDialog() {
    RunModalDialog(gMainWindow, 1600, RestaurantDialogProc, 0);
    // True means that the restaurant was shown, not that something was bought; cancelling gives
    // the same answer.
    return true;
}

// Gives null when the slot is empty or holds another kind of window, so the callers below test the
// result first.
ReceptionView* CurrentReception() { return dynamic_cast<ReceptionView*>(gWindowObjects[kReceptionSlot]); }

void ShowReceptionCapital() {
    if (ReceptionView* reception = CurrentReception()) {
        reception->ShowCapital();
        // The view's own rectangle is copied into a Windows one to redraw just the meter, after
        // the capital has been updated.
        const Rect& r = reception->MeterRect();
        RECT meter{r.left, r.top, r.right, r.bottom};
        InvalidateRect(gWindowHandles[kReceptionSlot], &meter, FALSE);
    }
}

void ResetReceptionGreeting() {
    if (ReceptionView* reception = CurrentReception())
        reception->ResetAnteroomMovies();
}

void InstallPubServices() {
    // Static, because the registered pointer has to stay valid after this function returns; a
    // second call registers the same object again.
    static WinPubServices services;
    SetPubServices(&services);
}
