#pragma once
// What the program tests share beyond the driver: how long they wait for the
// program, the menu commands they give it by their ids in the menu script,
// the folder of their pictures, the start at the table and the layout check
// of a dialog.

#include <windows.h>

#include <string>
#include <vector>

#include "toolbox/testing/driver_win.h"
#include "toolbox/types.h"
#include "views/table_geometry.h"
#include "views/table_items.h"  // the table's own menu commands

inline constexpr DWORD kTimeout = 30000;

// File
inline constexpr int kMenuNew = 1001;
inline constexpr int kMenuOpen = 1002;
inline constexpr int kMenuSave = 1004;
inline constexpr int kMenuSaveAs = 1005;
inline constexpr int kMenuQuit = 1008;
// Preferences
inline constexpr int kMenuView = 1101;
inline constexpr int kMenuKeyboard = 1102;
inline constexpr int kMenuSound = 1104;
// Help
inline constexpr int kMenuAbout = 1502;
inline constexpr int kMenuStylesComparison = 1512;

// The build's screenshots folder beside the test program's folder, made when
// missing.
std::string ScreenshotFolder();

// The main window and the table window in it, once the start-up has made
// them: the table window, or null when it does not come.
HWND WaitForStartedTable(GameProcess& game, HWND* main, DWORD timeoutMs = kTimeout);
// Starts a table program in the folder, closes the greeting its profile
// there gives and answers its table window (main: its main window); null
// when either does not come.
HWND StartTableProgram(GameProcess& game, const std::string& folder, const std::string& program, HWND& main);

// File > Save as..., the file dialog answered with the path: answers whether
// the file was written and the program has settled again.
bool SaveGameAs(GameProcess& game, HWND main, const std::string& path);

// The table's content as the view lays it out: the table window's client
// area less the pixel row below it. Each size gives up as much height as its
// main window needs to fit the screen the size is named after.
Rect TableBounds(HWND table);

// The pixels inside a client rectangle of the window as the screen shows
// them, and as a full repaint of the window and its items draws them. The
// screen as it was before the repaint is saved under the name in the
// screenshots folder (BMP).
struct ShownAndRepainted {
    std::vector<COLORREF> shown;
    std::vector<COLORREF> repainted;
};
ShownAndRepainted ReadAndRepaint(HWND window, const RECT& client, const std::string& screenshot);
// The pixels of the two readings that differ; readings of unlike sizes
// count one more.
size_t Differing(const ShownAndRepainted& pixels);

// The colour at the left edge of each of the first count hand places, where
// the selection frame lies: what changed between two readings was framed.
std::vector<COLORREF> HandEdgePixels(HWND table, const HandPlaces& places, int count);
// The places whose edge changed between two readings.
std::vector<int> ChangedPlaces(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after);

// Two items of the dialog that are shown and overlap, one that leaves the
// dialog, or one whose text does not fit: the layout faults a picture shows.
// Answers a description, or "".
std::string LayoutFault(HWND dialog);
