#pragma once
// The pub of a table program as a player visits it from outside: the start
// at the reception with the start notes and the intro answered, the boxes
// the program shows, a room entered with its wager typed into the entry, and
// the way back to the reception. The pub program tests of every table
// program share it.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolbox/testing/driver_win.h"

class PubVisit {
public:
    PubVisit() = default;
    ~PubVisit();  // the program killed, its folder removed
    PubVisit(const PubVisit&) = delete;
    PubVisit& operator=(const PubVisit&) = delete;

protected:
    // Starts the program in the folder and waits until the reception's rooms
    // can be pressed: the start notes and the intro answered (the intro's
    // picture saved in the screenshots folder when a name is given), the
    // main window kept on top. False when the reception does not come; the
    // boxes shown then are in boxTexts.
    bool ArriveAtReception(const std::string& program, const std::string& introPicture = "");
    // The dialog with this title, once it is up; null when it does not come.
    HWND WaitForTitled(const std::string& title);
    bool Gone(HWND dialog);
    // The capital the reception shows, in tenths.
    int64_t CapitalShown();
    // Presses the room's button, types the wager into the entry, shows the
    // entry to `beforeOk` (a picture) and presses OK; answers whether the
    // entry closed and the room's table came up, the reception's buttons
    // gone (and readyItem usable when one is given).
    bool EnterRoom(int level, const char* wager, const std::function<void(HWND)>& beforeOk = {},
                   int readyItem = 0);
    // The table's Go to Reception command; answers whether the rooms can be pressed again.
    bool BackToReception(int command);
    // Presses OK, or No, in every box the program shows; what they said is kept in boxTexts.
    int DismissBoxes();
    // A click in the middle of the table's near edge, just above the bar,
    // where the player's own place is on the largest screen: answers whether
    // his bubble came up over the table. The main window's picture is saved
    // under the name in the screenshots folder.
    bool OwnBubbleShown(const std::string& picture);

    static constexpr int kCapital = 254;    // the reception's items
    static constexpr int kFirstRoom = 257;  // room level 1; level n is 256 + n

    GameProcess game;
    std::vector<std::string> boxTexts;  // what the boxes said, for a failure
    std::string folder;
    HWND main = nullptr;
    HWND table = nullptr;
};
