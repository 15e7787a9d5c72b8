#pragma once
// What the program tests share beyond the driver: how long they wait for the
// program, the menu commands they give it by their ids in the menu script,
// the folder of their pictures and the start at the table.

#include <windows.h>

#include <string>

#include "shell/testing/driver_win.h"

inline constexpr DWORD kTimeout = 30000;

// File
inline constexpr int kMenuOpen = 1002;
inline constexpr int kMenuSave = 1004;
inline constexpr int kMenuSaveAs = 1005;
inline constexpr int kMenuQuit = 1008;
// Preferences
inline constexpr int kMenuView = 1101;
inline constexpr int kMenuKeyboard = 1102;
inline constexpr int kMenuSettings = 1103;
inline constexpr int kMenuSound = 1104;
// Game
inline constexpr int kMenuSuggestion = 1201;
inline constexpr int kMenuRuleNotes = 1203;
inline constexpr int kMenuNewDeal = 1204;
inline constexpr int kMenuGoToReception = 1209;
inline constexpr int kMenuContra = 1301;  // 1301 Contra, 1302 Re, 1303 No 90
inline constexpr int kMenuSow = 1308;
// Windows
inline constexpr int kMenuPlayRating = 1402;
inline constexpr int kMenuLastTrick = 1403;
inline constexpr int kMenuCardsPlayed = 1404;
inline constexpr int kMenuScore = 1405;
inline constexpr int kMenuManualDeal = 1406;
inline constexpr int kMenuSelectionHints = 1407;
inline constexpr int kMenuOpenCards = 1412;
// Help
inline constexpr int kMenuAbout = 1502;
inline constexpr int kMenuStylesComparison = 1512;

// The build's screenshots folder beside the test program's folder, made when
// missing.
std::string ScreenshotFolder();

// The main window and the table window in it, once the start-up has made
// them: the table window, or null when it does not come.
HWND WaitForStartedTable(GameProcess& game, HWND* main, DWORD timeoutMs = kTimeout);
