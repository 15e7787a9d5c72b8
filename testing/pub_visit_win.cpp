#include "testing/pub_visit_win.h"

#include "records/preferences.h"
#include "testing/program_tests_win.h"
#include "views/layout_table.h"

PubVisit::~PubVisit() {
    game.Kill();
    if (!folder.empty())
        RemoveFolder(folder);
}

bool PubVisit::ArriveAtReception(const std::string& program, const std::string& introPicture) {
    if (!game.Start(folder, program))
        return false;
    // A new player is greeted with the start notes; story mode greets with
    // the intro at every start, after the notes.
    bool introClosed = false;
    const bool ready = WaitUntil(kTimeout, [&] {
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true)) {
            const std::string title = WindowTitle(box);
            if (title == "Notes") {
                PressDialogButton(box, IDOK);
            } else if (title == "Intro") {
                if (!introClosed && !introPicture.empty())
                    SaveWindowScreenshot(box, ScreenshotFolder() + introPicture);
                PressDialogButton(box, IDCANCEL);
                introClosed = true;
            }
        }
        const std::vector<HWND> mains = WindowsOfProcess(game.ProcessId(), L"DokoClass", true);
        main = mains.empty() ? nullptr : mains.front();
        table = main != nullptr ? TableWindowOf(main) : nullptr;
        return introClosed && table != nullptr && ItemUsable(table, kFirstRoom + 2) &&
               WindowsOfProcess(game.ProcessId(), L"#32770", true).empty();
    });
    if (!ready) {
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            boxTexts.push_back("at the start: " + WindowTitle(box) + ": " + DialogText(box));
        return false;
    }
    KeepOnTop(main, true);
    return Settled(main);
}

HWND PubVisit::WaitForTitled(const std::string& title) {
    HWND found = nullptr;
    WaitUntil(kTimeout, [&] {
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (WindowTitle(box) == title)
                found = box;
        return found != nullptr;
    });
    return found;
}

bool PubVisit::Gone(HWND dialog) {
    return WaitUntil(kTimeout, [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

int64_t PubVisit::CapitalShown() { return TenthsIn(ItemText(table, kCapital)); }

bool PubVisit::EnterRoom(int level, const char* wager, const std::function<void(HWND)>& beforeOk, int readyItem) {
    if (!ItemUsable(table, kFirstRoom + level - 1))
        return false;
    PostCommand(table, kFirstRoom + level - 1);
    HWND entry = WaitForTitled("Entry");
    if (entry == nullptr || !ReplaceItemText(entry, 136, wager))
        return false;
    if (beforeOk)
        beforeOk(entry);
    PressDialogButton(entry, IDOK);
    // At the table, waiting for the deal: the reception's buttons are gone.
    const bool entered = Gone(entry) && WaitUntil(kTimeout, [&] {
                             return !ItemVisible(table, kFirstRoom) && (readyItem == 0 || ItemUsable(table, readyItem));
                         }) && Settled(main);
    if (!entered)
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            boxTexts.push_back("entering: " + WindowTitle(box) + ": " + DialogText(box));
    return entered;
}

bool PubVisit::BackToReception(int command) {
    PostCommand(table, command);
    return WaitUntil(kTimeout, [&] { return ItemUsable(table, kFirstRoom + 2); }) && Settled(main);
}

int PubVisit::DismissBoxes() {
    int n = 0;
    for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true)) {
        boxTexts.push_back(WindowTitle(box) + ": " + DialogText(box));
        AnswerOkOrNo(box);
        ++n;
    }
    if (n > 0)
        Settled(main);
    return n;
}

bool PubVisit::OwnBubbleShown(const std::string& picture) {
    if (!Settled(main))
        return false;
    const Rect bounds = TableBounds(table);
    const Rect own = LayoutElement(kElementSeatArea, kScreen1024x768);
    // The bubble stands above the place, its paper white left of its lines;
    // a column of points there, as a card of the trick may lie under one.
    const int checkX = own.left + 8;
    std::vector<COLORREF> before;
    for (int y = own.bottom - 140; y <= own.bottom - 40; y += 20) before.push_back(ClientPixel(table, checkX, y));
    const auto changed = [&] {
        for (size_t i = 0; i < before.size(); ++i)
            if (ClientPixel(table, checkX, own.bottom - 140 + 20 * int(i)) != before[i])
                return true;
        return false;
    };
    // The bubble is painted when the table next paints, which may come after
    // the program has answered; a click a busy table let go by is clicked
    // again, as a player would (a shown bubble stays).
    bool shown = false;
    for (DWORD waited = 0; waited < kTimeout && !shown; waited += 5000) {
        if (!Click(table, (bounds.left + bounds.right) / 2, (own.top + own.bottom) / 2, false) || !Settled(main))
            return false;
        shown = WaitUntil(5000, changed);
    }
    SaveWindowScreenshot(main, ScreenshotFolder() + picture + ".bmp");
    return shown;
}
