#pragma once
// Ids of the shell's texts in the string tables (resources/strings/shell.rc).
// Those of list 1000 are addressed as list and index where the game code
// shows them; the rest are read by id.

#include "toolbox/string_lists.h"

inline constexpr int kShellList = 1000;               // general texts, id = 1000 + index
inline constexpr int kIndexSettingsNotWritable = 253;
inline constexpr int kIndexSettingsUnreadable = 254;
inline constexpr int kIndexNoQuickTime = 262;
inline constexpr int kIndexCopyFilmFolder = 267;
inline constexpr int kIndexInstallationPath = 274;
inline constexpr int kIndexShortcutFailed = 286;
inline constexpr int kIndexCreateShortcut = 287;
inline constexpr int kSaveDialogTitleList = 1501;     // table messages
inline constexpr int kIndexSaveDialogTitle = 36;

// The shell's own texts, read by id (list = id, index 0).
inline constexpr int kStrInitializeFailure = 5100;
inline constexpr int kStrErrorTitle = 5101;
inline constexpr int kStrAcceleratorFailure = 5102;
inline constexpr int kStrSystemErrorTitle = 5103;
inline constexpr int kStrLastErrorTitle = 5104;
inline constexpr int kStrCardGamesTitle = 5105;
inline constexpr int kStrMainWindowTitle = 5106;
inline constexpr int kStrDefaultPlayerName = 5107;
inline constexpr int kStrGameFileFilter = 5108;
inline constexpr int kStrAllFilesFilter = 5109;
inline constexpr int kStrProfileDamaged = 5110;
inline constexpr int kStrProfileRepaired = 5111;
inline constexpr int kStrProfileDamagedKept = 5112;
inline constexpr int kStrFilmFilesSkipped = 5113;
inline constexpr int kStrNoGameToSave = 5114;
inline constexpr int kStrSkatWindowTitle = 5117;  // the main window's title for the kind
inline constexpr int kStrSchafkopfWindowTitle = 5118;
