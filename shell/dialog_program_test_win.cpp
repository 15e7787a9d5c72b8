// The preference and information dialogs of the real Quarnel.exe, opened from
// their menu items and worked from outside as a player works them: what they
// show, what OK changes at the table and in the profile, what Cancel leaves,
// and the greeting of a first start. Every dialog's picture is kept.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "doko/session_records.h"
#include "doko/testing/session_table.h"
#include "engine/engine_state.h"
#include "records/profile_image.h"
#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "views/table_items.h"

namespace {

constexpr const char* kNoSoundNote = "This computer has no sound output, so the game stays silent.";

// ---- Dialog items, from outside ----

// A field's value handed to the field itself: the dialog's own checks are
// tested, also with values a player could not type (more digits than the
// field takes, a field the dialog keeps disabled).
void SetItemText(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }
bool ItemChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void SetItemCheck(HWND dialog, int id, bool on) { ASSERT_TRUE(SetCheck(dialog, id, on)) << id; }
int Selection(HWND dialog, int id) { return int(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }
int EntryCount(HWND dialog, int id) { return int(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0)); }
void Select(HWND dialog, int id, int position) { ASSERT_TRUE(ChooseListEntry(dialog, id, position)) << id; }
bool ItemEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }


// ---- Profiles ----

struct Profile {
    PreferencesImage preferences{};
    DokoSettings rules{};
    SchafSettings schaf{};
};

Profile TestProfile() {
    Profile p;
    Preferences preferences;
    preferences.SetDefaults();
    p.preferences = preferences.data;
    p.preferences.storyWord = 1;
    p.preferences.screenMode = 0;  // 800 by 600
    p.preferences.singleClickPlay = 0;
    p.preferences.speed = 1;
    p.preferences.animationsOn = 0;
    p.preferences.soundOn = 0;
    p.preferences.autoPutAway = 0;
    p.preferences.startNotesHidden = 1;
    p.preferences.cardSet = 1;
    DokoSettings::SetDefaults(p.rules);
    std::strcpy(p.preferences.playerNames[1], "Tilda");
    p.rules.seatStyle[1] = 7;
    SchafSettings::SetDefaults(p.schaf, true);
    return p;
}

bool ReadProfileBytes(const std::string& path, Profile* p, std::vector<uint8_t>* bytes) {
    if (!ReadWholeFile(path, bytes) || bytes->size() != kProfileSize)
        return false;
    std::memcpy(&p->preferences, bytes->data(), sizeof p->preferences);
    std::memcpy(&p->rules, bytes->data() + kProfileDokoOffset, sizeof p->rules);
    std::memcpy(&p->schaf, bytes->data() + kProfileSchafOffset, sizeof p->schaf);
    return true;
}

class DialogProgramTest : public ::testing::Test {
protected:
    // One program folder for the whole suite: making one takes longer than a test.
    static void SetUpTestSuite() { folder = MakeProgramFolder(TestProgramFolder(), "quarnel-dialogs"); }
    static void TearDownTestSuite() { RemoveFolder(folder); }

    void SetUp() override {
        profilePath = folder + "quarnel.prf";
        DeleteFileA(profilePath.c_str());
    }
    void TearDown() override { game.Kill(); }

    void WriteProfile(const Profile& p) {
        const ProfileBytes bytes = ComposeProfile(p.preferences, p.rules, p.schaf);
        ASSERT_TRUE(WriteWholeFile(profilePath, std::vector<uint8_t>(bytes.begin(), bytes.end())));
    }

    bool Start() {
        if (!game.Start(folder))
            return false;
        table = WaitForStartedTable(game, &main);
        return table != nullptr && Settled(main);
    }

    // Quit, answering "save the game?" with No; the profile is written.
    void Quit() {
        PostMessageW(main, WM_CLOSE, 0, 0);
        DWORD exitCode = 0;
        const bool ended = WaitUntil(kTimeout, [&] {
            if (HWND box = game.WaitForDialog(200); box != nullptr && DialogText(box) == "Should I save the current game?")
                PressDialogButton(box, IDNO);
            return game.WaitForExit(0, &exitCode);
        });
        ASSERT_TRUE(ended);
    }

    Profile Saved() {
        Profile p;
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadProfileBytes(profilePath, &p, &bytes));
        return p;
    }

    std::vector<uint8_t> SavedBytes() {
        std::vector<uint8_t> bytes;
        ReadWholeFile(profilePath, &bytes);
        return bytes;
    }

    // Without a sound device the sound player says so once, when a sound is
    // first asked for; that note is answered on the way.
    void AnswerNoSoundNote() {
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (DialogText(box) == kNoSoundNote)
                PressDialogButton(box, IDOK);
    }

    HWND WaitForTitled(const char* title) {
        HWND dialog = nullptr;
        WaitUntil(kTimeout, [&] {
            AnswerNoSoundNote();
            return (dialog = DialogTitled(game.ProcessId(), title)) != nullptr;
        });
        return dialog;
    }

    HWND Open(int command, const char* title) {
        PostCommand(main, command);
        HWND dialog = WaitForTitled(title);
        if (dialog != nullptr)
            Settled(dialog);
        else
            for (HWND other : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                ADD_FAILURE() << "instead of " << title << ": " << WindowTitle(other) << " " << DialogText(other);
        return dialog;
    }

    // Presses a button and waits until the dialog is gone; false when it stayed.
    bool Close(HWND dialog, int button) {
        PressDialogButton(dialog, button);
        return WaitUntil(kTimeout, [&] {
            AnswerNoSoundNote();
            return !IsWindow(dialog);
        });
    }

    // The box the last action opened (an alert over a dialog), or null.
    HWND AlertAbove(HWND dialog) {
        HWND found = nullptr;
        WaitUntil(5000, [&] {
            for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                if (box != dialog && GetWindow(box, GW_OWNER) == dialog)
                    found = box;
            return found != nullptr;
        });
        return found;
    }

    // Types text into a field and presses OK: the dialog answers with the
    // alert and, once it is closed, is still open.
    void ExpectRefused(HWND dialog, int field, const char* text, const std::string& alertText) {
        SetItemText(dialog, field, text);
        PressDialogButton(dialog, IDOK);
        HWND alert = AlertAbove(dialog);
        ASSERT_NE(alert, nullptr) << text;
        EXPECT_EQ(DialogText(alert), alertText);
        ASSERT_TRUE(Close(alert, IDOK));
        ASSERT_TRUE(IsWindow(dialog)) << text;
    }

    void Picture(HWND dialog, const char* name) {
        Sleep(300);
        EXPECT_TRUE(SaveWindowScreenshot(dialog, ScreenshotFolder() + name + ".bmp")) << name;
        EXPECT_EQ(LayoutFault(dialog), "") << name;
    }

    // New Deal until the human is asked for a reservation.
    bool DealToReservation() {
        for (int deal = 0; deal < 12; ++deal) {
            if (!ChooseCommand(main, kMenuNewDeal))
                for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                    PressDialogButton(box, IDOK);
            Settled(main);
            if (ItemUsable(table, kItemPass))
                return true;
        }
        return false;
    }

    static std::string folder;
    std::string profilePath;
    GameProcess game;
    HWND main = nullptr;
    HWND table = nullptr;
};

std::string DialogProgramTest::folder;

// ---- Settings, Additional Settings, Conventions ----

TEST_F(DialogProgramTest, SettingsShowTheRulesCancelKeepsThemAndOkChangesTableAndProfile) {
    WriteProfile(TestProfile());
    // The profile as the program writes it back when nothing changed.
    ASSERT_TRUE(Start());
    Quit();
    const std::vector<uint8_t> untouched = SavedBytes();
    ASSERT_EQ(untouched.size(), kProfileSize);

    // Refused OKs, then Cancel: the profile stays byte for byte.
    ASSERT_TRUE(Start());
    HWND settings = Open(kMenuSettings, "Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Selection(settings, 233), 5) << "opponent 1's code 7 is raw 6";
    EXPECT_EQ(EntryCount(settings, 233), 24);
    EXPECT_EQ(ItemText(settings, 215), "3");
    EXPECT_EQ(ItemText(settings, 232), "Tilda") << "the names are shown";
    EXPECT_TRUE(ItemChecked(settings, 230)) << "the four-person game";
    EXPECT_FALSE(ItemEnabled(settings, 237)) << "the third opponent is locked";
    Picture(settings, "dialog-settings");
    SetItemCheck(settings, 202, true);   // without nines
    Select(settings, 233, 0);
    SetItemText(settings, 215, "9");
    ASSERT_TRUE(ClickItem(settings, IDOK));
    EXPECT_TRUE(IsWindow(settings)) << "an exchange maximum of 9 is refused";
    EXPECT_EQ(ItemText(settings, 215), "3");
    ASSERT_NO_FATAL_FAILURE(
        ExpectRefused(settings, 207, "99999999999", "The number '99999999999' must be positive (> 0)."));
    // Additional Settings accepted on the copy, then Cancel of the Settings.
    PressDialogButton(settings, 240);
    HWND more = WaitForTitled("Additional Settings");
    ASSERT_NE(more, nullptr);
    SetItemCheck(more, 213, false);
    ASSERT_TRUE(Close(more, IDOK));
    ASSERT_TRUE(Close(settings, IDCANCEL));
    Quit();
    const std::vector<uint8_t> afterCancel = SavedBytes();
    ASSERT_EQ(afterCancel.size(), untouched.size());
    // Every byte but the pub's money and its drink and food meter, which run with the clock.
    const std::size_t clockFrom = offsetof(PreferencesImage, capitalUnits);
    const std::size_t clockTo = offsetof(PreferencesImage, animationExclusions);
    for (std::size_t i = 0; i < untouched.size(); ++i)
        if (i < clockFrom || i >= clockTo) {
            EXPECT_EQ(afterCancel[i], untouched[i]) << "Cancel after refused OKs changes nothing: byte " << i;
        }

    // OK with changed values: the table and the profile take them.
    ASSERT_TRUE(Start());
    settings = Open(kMenuSettings, "Settings");
    ASSERT_NE(settings, nullptr);
    Select(settings, 233, 23);           // Very Cautious (Prof.): code 29
    SetItemCheck(settings, 201, true);   // misplay -> lost
    SetItemText(settings, 207, "4");
    // More...: the series ends at 300 points, without the Jacks solo.
    PressDialogButton(settings, 240);
    more = WaitForTitled("Additional Settings");
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(ItemChecked(more, 224));
    EXPECT_FALSE(ItemEnabled(more, 228)) << "shown only";
    Picture(more, "dialog-additional-settings");
    SetItemCheck(more, 202, false);
    SetItemCheck(more, 204, false);
    ASSERT_TRUE(ClickItem(more, 203));
    ASSERT_TRUE(Settled(more));
    EXPECT_TRUE(ItemEnabled(more, 205)) << "the points follow their radio";
    SetItemText(more, 205, "300");
    SetItemCheck(more, 224, false);
    ASSERT_TRUE(Close(more, IDOK));
    // The conventions, which no item of the dialog opens: their command.
    PressDialogButton(settings, 260);
    HWND conventions = WaitForTitled("Spieltaktik (Konventionen)");
    ASSERT_NE(conventions, nullptr);
    EXPECT_EQ(ItemText(conventions, 234), "20");
    Picture(conventions, "dialog-conventions");
    SetItemText(conventions, 234, "35");
    ASSERT_TRUE(Close(conventions, IDOK));
    ASSERT_TRUE(Close(settings, IDOK));
    ASSERT_TRUE(Settled(main));

    // The opponent's new style plays from the next deal: a saved game shows it.
    ASSERT_TRUE(DealToReservation());
    const std::string saved = folder + "styles.dat";
    DeleteFileA(saved.c_str());
    PostCommand(main, kMenuSaveAs);
    HWND fileDialog = game.WaitForDialog(kTimeout);
    ASSERT_NE(fileDialog, nullptr);
    ASSERT_TRUE(AnswerFileDialog(fileDialog, saved));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return FileExists(saved); }));
    Settled(main);
    std::vector<uint8_t> file;
    ASSERT_TRUE(ReadWholeFile(saved, &file));
    std::size_t at = 4 + 138 + 8;
    int32_t listSize = 0;
    ASSERT_GT(file.size(), at + 4);
    std::memcpy(&listSize, &file[at], 4);
    at += 4 + std::size_t(listSize) + sizeof(DokoSettings) + sizeof(DealState) + sizeof(DokoState);
    const std::size_t style = at + offsetof(EngineBlock, seats) + sizeof(SeatRecord) + offsetof(SeatRecord, styleCode);
    ASSERT_GT(file.size(), style + 2);
    int16_t code = 0;
    std::memcpy(&code, &file[style], 2);
    EXPECT_EQ(code, 29) << "opponent 1 plays the chosen style";
    Quit();

    Profile after = Saved();
    EXPECT_EQ(after.rules.seatStyle[1], 29);
    EXPECT_EQ(after.rules.misplayLoses, 1);
    EXPECT_EQ(after.rules.throwInKings, 4);
    EXPECT_EQ(after.rules.seriesEndRule, 4);
    EXPECT_EQ(after.rules.seriesPoints, 300);
    EXPECT_EQ(after.rules.allowedSolos, TestProfile().rules.allowedSolos & (16 | 4 | 128 | 256));
    EXPECT_EQ(after.rules.waitTime, 35);
    EXPECT_EQ(after.preferences.sessionKind, 1);

    // After a restart the dialogs show what was stored.
    ASSERT_TRUE(Start());
    settings = Open(kMenuSettings, "Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Selection(settings, 233), 23);
    EXPECT_TRUE(ItemChecked(settings, 201));
    EXPECT_EQ(ItemText(settings, 207), "4");
    ASSERT_TRUE(Close(settings, IDCANCEL));
    Quit();
}

// ---- Screen View ----

TEST_F(DialogProgramTest, ScreenViewRelaysTheTableAndRedrawsTheCards) {
    WriteProfile(TestProfile());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DealToReservation());
    RECT before{};
    GetClientRect(table, &before);
    EXPECT_EQ(before.right, 792);

    HWND view = Open(kMenuView, "Screen View");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ItemChecked(view, 251)) << "800 by 600";
    EXPECT_EQ(EntryCount(view, 208), 2);
    EXPECT_EQ(Selection(view, 208), 0);
    EXPECT_EQ(ItemText(view, 228), "1");
    Picture(view, "dialog-screen-view");
    // A delay the field cannot hold is refused and the dialog stays.
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(view, 228, "40000", "Please enter a number from 0 to 100."));
    SetItemText(view, 228, "3");

    // The other card set, by Apply: the hand's pictures change at once.
    const RECT hand{before.right / 4, before.bottom - 60, before.right / 4 + 1, before.bottom - 59};
    std::vector<COLORREF> pixels;
    for (int x = 40; x < before.right - 40; x += 30)
        pixels.push_back(ClientPixel(table, x, hand.top));
    Select(view, 208, 1);
    ASSERT_TRUE(ClickItem(view, 226));
    Sleep(500);
    std::vector<COLORREF> redrawn;
    for (int x = 40; x < before.right - 40; x += 30)
        redrawn.push_back(ClientPixel(table, x, hand.top));
    EXPECT_NE(redrawn, pixels) << "the cards were drawn from the other set";

    // OK with the large table: the table window is laid out again.
    SetItemCheck(view, 251, false);
    SetItemCheck(view, 252, true);
    ASSERT_TRUE(Close(view, IDOK));
    ASSERT_TRUE(Settled(main));
    RECT after{};
    ASSERT_TRUE(WaitUntil(5000, [&] {
        GetClientRect(TableWindowOf(main), &after);
        return after.right == 1016;
    })) << after.right;
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "table-after-screen-view.bmp"));

    // Cancel changes nothing.
    view = Open(kMenuView, "Screen View");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ItemChecked(view, 252));
    EXPECT_EQ(Selection(view, 208), 1);
    SetItemCheck(view, 252, false);
    SetItemCheck(view, 250, true);
    ASSERT_TRUE(Close(view, IDCANCEL));
    Quit();
    Profile saved = Saved();
    EXPECT_EQ(saved.preferences.screenMode, 2);
    EXPECT_EQ(saved.preferences.cardSet, 2);
    EXPECT_EQ(saved.preferences.speed, 3);

    // In force after a restart.
    ASSERT_TRUE(Start());
    RECT restarted{};
    GetClientRect(table, &restarted);
    EXPECT_EQ(restarted.right, 1016);
    Quit();
}

// The delays as a player types them: a value beyond its range is refused
// with the range named, the field keeps the keys and nothing is stored (a
// wait of 1099 tenths held every computer move for nearly two minutes). A
// delay lowered while a computer seat's wait runs shortens that wait.
TEST_F(DialogProgramTest, ADelayBeyondItsRangeIsRefusedAndALoweredOneShortensTheRunningWait) {
    WriteProfile(TestProfile());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DealToReservation());
    auto focus = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) ? info.hwndFocus : nullptr;
    };
    HWND view = Open(kMenuView, "Screen View");
    ASSERT_NE(view, nullptr);
    const struct {
        int field;
        const char* typed;
        const char* picture;
    } refused[] = {{228, "1099", "dialog-screen-view-refused-delay"}, {231, "205", nullptr}};
    for (const auto& c : refused) {
        ASSERT_TRUE(ReplaceItemText(view, c.field, c.typed));
        EXPECT_FALSE(ClickItem(view, IDOK)) << c.typed;  // the box opens inside the click
        HWND alert = AlertAbove(view);
        ASSERT_NE(alert, nullptr) << c.typed;
        EXPECT_EQ(DialogText(alert), "Please enter a number from 0 to 100.");
        if (c.picture != nullptr) {
            Settled(main);
            EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + c.picture + ".bmp"));
        }
        ASSERT_TRUE(Close(alert, IDOK));
        ASSERT_TRUE(IsWindow(view)) << c.typed;
        // The dialog gives the field the focus once its alert has returned.
        EXPECT_TRUE(WaitUntil(kTimeout, [&] { return focus() == GetDlgItem(view, c.field); })) << c.typed;
        ASSERT_TRUE(ReplaceItemText(view, c.field, "20"));
    }
    ASSERT_TRUE(Close(view, IDCANCEL));

    // Pass at the longest delay: of the computer seats that answer after the
    // player the first answers at once and each later one waits ten seconds.
    // While such a wait runs the delay goes down to nothing.
    auto setDelay = [&](HWND dialog, const char* delay) {
        ASSERT_TRUE(ReplaceItemText(dialog, 228, delay));
        ClickItem(dialog, IDOK);
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(dialog); }));
        Settled(main);
    };
    // Every seat has answered: the round ends, the player is asked again, or
    // the play has begun.
    auto answered = [&] {
        if (ItemVisible(table, kItemPutAway))
            return true;
        for (int id : {kItemContinue, kItemContinueLater, kItemYes, kItemNo, kItemBegin})
            if (ItemUsable(table, id))
                return true;
        return false;
    };
    auto boxes = [&] {
        std::string texts;
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            texts += "[" + WindowTitle(box) + ": " + DialogText(box) + "] ";
        return texts;
    };
    // Each deal passes the deal on to the next seat: within three deals two
    // computer seats answer after the player.
    bool waitRuns = false;
    for (int deal = 0; deal < 3 && !waitRuns; ++deal) {
        if (deal > 0) {
            ASSERT_NO_FATAL_FAILURE(setDelay(view, "1"));
            // The round is over: the game that has begun is given up.
            if (ItemUsable(table, kItemContinue)) {
                PostCommand(table, kItemContinue);
                Settled(main);
            }
            if (!ChooseCommand(main, kMenuGiveUp))
                for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
                    PressDialogButton(box, IDOK);
            Settled(main);
            ASSERT_TRUE(DealToReservation());
        }
        view = Open(kMenuView, "Screen View");
        ASSERT_NE(view, nullptr);
        ASSERT_NO_FATAL_FAILURE(setDelay(view, "100"));
        PostCommand(table, kItemPass);
        view = Open(kMenuView, "Screen View");
        ASSERT_NE(view, nullptr);
        waitRuns = !answered();
    }
    ASSERT_TRUE(waitRuns) << "no computer seat waited after the player in three deals";
    ASSERT_TRUE(ReplaceItemText(view, 228, "0"));
    ClickItem(view, IDOK);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(view); }));
    const ULONGLONG lowered = GetTickCount64();
    EXPECT_TRUE(WaitUntil(kTimeout, answered)) << boxes();
    EXPECT_LT(GetTickCount64() - lowered, 6000u) << "the running wait went on at the old delay";
    Quit();
    EXPECT_EQ(Saved().preferences.speed, 0);
    EXPECT_EQ(Saved().preferences.putAwayDelay, 20);
}

// ---- Keyboard Layout ----

TEST_F(DialogProgramTest, ANewKeyIsHonouredAtOnceAndKept) {
    WriteProfile(TestProfile());
    ASSERT_TRUE(Start());
    HWND keys = Open(kMenuKeyboard, "Keyboard Layout");
    ASSERT_NE(keys, nullptr);
    // Each field, under its label, shows the key that does at the table what
    // the label says (the table's own tests press them): a new player's keys,
    // no two alike for the same question.
    const struct {
        const char* label;
        const char* key;
    } shown[] = {{"Reservation:", "v"}, {"Pass:", "g"},     {"Yes:", "j"},      {"No:", "n"},
                 {"New Cards:", "n"},   {"Continue:", "w"}, {"- Diam.:", "k"},  {"- Hearts:", "h"},
                 {"- Spades:", "p"},    {"- Clubs:", "r"},  {"Ready:", "f"},    {"- one back:", "-"},
                 {"- one forward:", "+"}};
    for (const auto& field : shown) {
        HWND label = FindWindowExA(keys, nullptr, "Static", field.label);
        ASSERT_NE(label, nullptr) << field.label;
        HWND edit = GetWindow(label, GW_HWNDNEXT);  // the field that follows its label
        EXPECT_EQ(ItemText(keys, GetDlgCtrlID(edit)), field.key) << field.label;
    }
    EXPECT_EQ(ItemText(keys, 201), "4");
    Picture(keys, "dialog-keyboard");
    // Two characters are refused, and nothing is stored.
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(keys, 210, "ab", "You may enter only 1 character."));
    // "&Default" shows the edition's layout.
    ASSERT_TRUE(PostUntilHandled(keys, WM_COMMAND, MAKEWPARAM(200, BN_CLICKED), LPARAM(GetDlgItem(keys, 200))));
    EXPECT_EQ(ItemText(keys, 206), "r");
    EXPECT_EQ(ItemText(keys, 210), "c");
    SetItemText(keys, 206, "z");
    ASSERT_TRUE(Close(keys, IDOK));

    ASSERT_TRUE(DealToReservation());
    ASSERT_TRUE(TypeText(main, "z")) << DialogText(game.WaitForDialog(0));
    Settled(main);
    EXPECT_FALSE(ItemUsable(table, kItemPass)) << "z passed";
    if (ItemUsable(table, kItemContinue))
        ChooseCommand(main, kItemContinue);
    Quit();
    const Profile saved = Saved();
    EXPECT_EQ(std::string(saved.rules.doppelkopfKeys, kDokoKeyCount), "4682vzynrcdhscn-+");
    EXPECT_EQ(std::string(saved.preferences.threeSeatKeys, 4), "4682");

    // After a restart the new key still passes, the old one does not.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DealToReservation());
    TypeText(main, "g");
    Settled(main);
    EXPECT_TRUE(ItemUsable(table, kItemPass)) << "g is no key any more";
    TypeText(main, "z");
    Settled(main);
    EXPECT_FALSE(ItemUsable(table, kItemPass));
    Quit();
}

// ---- Sound, About, Styles comparison ----

TEST_F(DialogProgramTest, SoundAboutAndStylesComparison) {
    Profile p = TestProfile();
    p.preferences.soundEventSwitches[2] = 1;
    p.rules.reservationSounds = 1;
    WriteProfile(p);
    ASSERT_TRUE(Start());
    HWND sound = Open(kMenuSound, "Sound Settings");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(ItemChecked(sound, 204));
    EXPECT_TRUE(ItemChecked(sound, 203));
    EXPECT_FALSE(ItemEnabled(sound, 100));
    Picture(sound, "dialog-sound");
    // A preview with the sound off plays and leaves it off.
    if (!ClickItem(sound, 142))
        AnswerNoSoundNote();
    SetItemCheck(sound, 204, false);
    SetItemCheck(sound, 203, false);
    ASSERT_TRUE(Close(sound, IDOK));
    HWND about = Open(kMenuAbout, "About Doppelkopf");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(ItemText(about, 106), "V3.2");
    Picture(about, "dialog-about");
    ASSERT_TRUE(Close(about, IDOK));

    HWND styles = Open(kMenuStylesComparison, "Playing styles comparison between the different versions");
    ASSERT_NE(styles, nullptr);
    Picture(styles, "dialog-styles-comparison");
    ASSERT_TRUE(Close(styles, IDOK));
    Quit();
    const Profile saved = Saved();
    EXPECT_EQ(saved.preferences.soundEventSwitches[2], 0);
    EXPECT_EQ(saved.rules.reservationSounds, 0);
    EXPECT_EQ(saved.preferences.soundOn, 0);
}

// ---- The greeting of a new player ----

TEST_F(DialogProgramTest, AFirstStartGreetsAndDoNotShowAgainIsHonoured) {
    ASSERT_TRUE(game.Start(folder));  // no profile: a first start, in story mode
    HWND notes = WaitForTitled("Notes");
    ASSERT_NE(notes, nullptr);
    Picture(notes, "dialog-start-notes");
    SetItemCheck(notes, 201, true);
    ASSERT_TRUE(Close(notes, IDOK));
    HWND intro = WaitForTitled("Intro");
    ASSERT_NE(intro, nullptr);
    Picture(intro, "dialog-intro");
    PostMessageW(intro, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    ASSERT_TRUE(WaitUntil(5000, [&] { return !IsWindow(intro); })) << "a click ends the intro";
    main = game.WaitForMainWindow(kTimeout);
    ASSERT_NE(main, nullptr);
    Quit();
    EXPECT_EQ(Saved().preferences.startNotesHidden, 1);

    ASSERT_TRUE(game.Start(folder));
    intro = WaitForTitled("Intro");
    ASSERT_NE(intro, nullptr) << "story mode greets at every start";
    EXPECT_EQ(DialogTitled(game.ProcessId(), "Notes"), nullptr) << "the notes are not shown again";
    ASSERT_TRUE(Close(intro, IDCANCEL));
    main = game.WaitForMainWindow(kTimeout);
    ASSERT_NE(main, nullptr);
    Quit();
}

// A game saved before the box was ticked carries the notes' old setting;
// opening it keeps the notes hidden all the same.
TEST_F(DialogProgramTest, DoNotShowAgainHoldsAfterOpeningAGameSavedBeforeTheTick) {
    const std::string saved = folder + "before-the-tick.dat";
    {
        SessionTable t;
        UseQuietTable(t.preferences.data);
        t.preferences.data.startNotesHidden = 0;
        t.DealHands(kMarriageDeal, 3);
        t.StartPlay();
        t.document.SetDataHandle(t.game.ScoreList());
        ASSERT_TRUE(t.document.SaveGameFile(saved, 3).ok);
    }
    ASSERT_TRUE(game.Start(folder));  // a first start, in story mode
    HWND notes = WaitForTitled("Notes");
    ASSERT_NE(notes, nullptr);
    SetItemCheck(notes, 201, true);
    ASSERT_TRUE(Close(notes, IDOK));
    HWND intro = WaitForTitled("Intro");
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(Close(intro, IDCANCEL));
    main = game.WaitForMainWindow(kTimeout);
    ASSERT_NE(main, nullptr);
    PostCommand(main, kMenuOpen);
    HWND open = game.WaitForDialog(kTimeout);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(AnswerFileDialog(open, saved));
    table = WaitForTableWindow(main, kTimeout);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kItemPutAway); })) << "the game is opened";
    Quit();
    EXPECT_EQ(Saved().preferences.startNotesHidden, 1);

    ASSERT_TRUE(game.Start(folder));
    main = game.WaitForMainWindow(kTimeout);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(Settled(main));
    Sleep(1000);
    EXPECT_EQ(DialogTitled(game.ProcessId(), "Notes"), nullptr) << "the notes are not shown again";
    Quit();
}

}  // namespace
