/*
 * Runs the modal dialog that names first, second and third place, and words the box that suggests
 * a game. ShowGameEndDialog puts the names into shared global buffers before it starts the dialog,
 * because the dialog procedure reads them from there while it initialises. The procedure holds the
 * podium bitmap from that moment until OK or Cancel.
 */
#include "windows/game_end_dialog_win.h"

#include "media/sound_player.h"
#include "toolbox/string_lists.h"
#include "toolbox/text.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/pictures_win.h"
#include "toolbox/win/window_table_win.h"

char gGameEndNames[3][kGameEndNameSize] = {};
HBITMAP gGameEndBitmap = nullptr;

namespace {

constexpr int kGameEndDialog = 1557;
constexpr int kPodiumBitmap = 3030;
constexpr int kItemPicture = 200;
constexpr int kItemFirstName = 201;  // 201 to 203: first, second, third place
constexpr int kIndexGame = 34;       // list 1501
constexpr std::size_t kSuggestionLineLimit = 255;

// Kinds other than 8 and 1 share the last sound, so kind 2 gives 1513.
int SoundOfKind(int kind) {
    switch (kind) {
    case 8: return 1508;
    case 1: return 1505;
    default: return 1513;
    }
}

}  // namespace

INT_PTR ShowGameEndDialog(const char* first, const char* second, const char* third, int kind) {
    const char* names[3] = {first, second, third};
    // A null name becomes an empty string, which also replaces what an earlier dialog left in the
    // buffer.
    for (int i = 0; i < 3; ++i)
        CopyCString(gGameEndNames[i], kGameEndNameSize, names[i] != nullptr ? names[i] : "");
    // Only the low byte picks the sound: 0x0108 is masked to 8 and gives 1508.
    PlaySoundEvent(SoundOfKind(kind & 0xFF), -1);
    return RunModalDialog(gWindowHandles[kTableSlot], kGameEndDialog, GameEndDialogProc, 0);
}

INT_PTR CALLBACK GameEndDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        KeepWindowBitmap(window, gGameEndBitmap, kPodiumBitmap);
        for (int i = 0; i < 3; ++i)
            SetDlgItemTextA(window, kItemFirstName + i, gGameEndNames[i]);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Focus and selection changes come with another itemAction and need no new picture.
        if (item != nullptr && item->CtlID == kItemPicture && item->itemAction == ODA_DRAWENTIRE) {
            HDC dc = GetDC(window);
            SelectAppPalette(dc);
            ReleaseDC(window, dc);
            if (gGameEndBitmap != nullptr)
                DrawBitmapInItem(nullptr, gGameEndBitmap, item);
        }
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id != IDOK && id != IDCANCEL)
            return FALSE;
        // OK and Cancel both give up the bitmap before the dialog ends.
        ForgetBitmap(gGameEndBitmap);
        EndDialog(window, id == IDOK ? 1 : 0);
        return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    default: return FALSE;
    }
}

std::string SuggestionLine(const std::string& text) {
    std::string line = IndString(kTableMessageList, kIndexGame) + ": " + text;
    // The limit counts the prefix too: after a prefix of 7 characters, 248 remain for the text.
    if (line.size() > kSuggestionLineLimit)
        line.resize(kSuggestionLineLimit);
    return line;
}

int ShowSuggestionMessage(const std::string& text) {
    return MessageBoxA(nullptr, SuggestionLine(text).c_str(), "Vorschlag", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}
