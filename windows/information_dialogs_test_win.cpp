// The information dialogs inside a test program: the pages their buttons hand
// to the shell, and the update notes, which the table shows only after many
// games and which no menu item opens.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "program/folders.h"
#include "toolbox/testing/driver_win.h"
#include "toolbox/edition.h"
#include "window_services/shell_open_win.h"
#include "windows/preference_dialogs_win.h"

namespace {

std::vector<std::string>* gOpened = nullptr;

intptr_t RecordOpen(HWND, const std::string& target) {
    gOpened->push_back(target);
    return 42;
}

class InformationDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        gOpened = &opened;
        oldOpen = SetShellOpenFunction(RecordOpen);
        // The other tests make the program's preferences with their records;
        // one made here goes again afterwards.
        if (gPreferences == nullptr) {
            gPreferences = ownPreferences = new Preferences;
            gPreferences->SetDefaults();
        }
        gEnglishLanguage = 1;
        oldFolder = gProgramFolder;
        gProgramFolder = "C:\\games\\quarnel\\";
    }
    void TearDown() override {
        if (dialog != nullptr)
            DestroyWindow(dialog);
        SetShellOpenFunction(oldOpen);
        gProgramFolder = oldFolder;
        gOpened = nullptr;
        if (ownPreferences != nullptr) {
            delete ownPreferences;
            gPreferences = nullptr;
        }
    }

    HWND Create(int id, DLGPROC procedure) {
        dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), nullptr, procedure, 0);
        return dialog;
    }

    // The dialog's procedure alone: a button's notification handed to it.
    void Press(int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    std::vector<std::string> opened;
    Preferences* ownPreferences = nullptr;
    ShellOpenFunction oldOpen = nullptr;
    std::string oldFolder;
    HWND dialog = nullptr;
};

// The buttons open the string table's web addresses and the shipped page under
// the program folder, and the dialogs stay open.
TEST_F(InformationDialogTest, ThePagesOfTheButtons) {
    ASSERT_NE(Create(1011, StylesComparisonDialogProc), nullptr);
    Press(203);
    Press(204);
    EXPECT_TRUE(IsWindow(dialog));
    DestroyWindow(dialog);

    ASSERT_NE(Create(1014, UpdateNotesDialogProc), nullptr);
    Press(201);
    Press(202);
    Press(203);
    const std::vector<std::string> expected = {
        "https://example.org/quarnel/styles/vergleicheng.html",
        "C:\\games\\quarnel\\contente\\vergleicheng.html",
        "https://example.org/quarnel/styles/vergleicheng.html",
        "https://club.example.org/quarnel/infoclubeng.html",
        "https://example.org/quarnel/",
    };
    EXPECT_EQ(opened, expected);

    gEnglishLanguage = 0;
    opened.clear();
    Press(201);
    Press(202);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/quarnel/styles/vergleich.html",
                                                "https://club.example.org/quarnel/infoclub.html"}));
}

TEST_F(InformationDialogTest, UpdateNotesPostponeOnlyWhenTickedAndNext) {
    int16_t& postponed = gPreferences->data.optionWords1844[7];
    const struct {
        bool ticked;
        int button;
        int16_t after;
    } cases[] = {{false, IDOK, 0}, {true, IDCANCEL, 0}, {true, IDOK, 6}};
    for (const auto& c : cases) {
        postponed = 0;
        ASSERT_NE(Create(1014, UpdateNotesDialogProc), nullptr);
        CheckDlgButton(dialog, 200, c.ticked ? BST_CHECKED : BST_UNCHECKED);
        Press(c.button);
        EXPECT_EQ(postponed, c.after) << c.ticked << " " << c.button;
        DestroyWindow(dialog);
        dialog = nullptr;
    }
    // Its picture, as the table shows it.
    ASSERT_NE(Create(1014, UpdateNotesDialogProc), nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    std::string folder = TestProgramFolder() + "..\\screenshots\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    EXPECT_TRUE(SaveWindowScreenshot(dialog, folder + "dialog-update-notes.bmp"));
}

}  // namespace
