#pragma once
// Command ids of the menu bar, the accelerators and the table. The resource
// script of the main program uses the same numbers.

inline constexpr int kCmdNextAnnouncement = 3;

// File
inline constexpr int kCmdNew = 1001;
inline constexpr int kCmdOpen = 1002;
inline constexpr int kCmdCloseAll = 1003;  // no menu item
inline constexpr int kCmdSave = 1004;
inline constexpr int kCmdSaveAs = 1005;
inline constexpr int kCmdQuit = 1008;

// Preferences
inline constexpr int kCmdView = 1101;
inline constexpr int kCmdKeyboard = 1102;
inline constexpr int kCmdSettings = 1103;
inline constexpr int kCmdSound = 1104;
inline constexpr int kCmdInstallFilmFolder = 1110;
inline constexpr int kCmdDesktopShortcut = 1111;

// Game, announce, sort and windows menus: served by the table's procedure.
inline constexpr int kCmdMealBreak = 1210;
inline constexpr int kCmdPlayRating = 1402;

// Help/Internet
inline constexpr int kCmdReadRules = 1501;
inline constexpr int kCmdAbout = 1502;
inline constexpr int kCmdPanic = 1505;
inline constexpr int kCmdCheckUpdates = 1506;
inline constexpr int kCmdHomepage = 1507;
inline constexpr int kCmdClubpage = 1508;
inline constexpr int kCmdQuickTimeDownload = 1511;
inline constexpr int kCmdStylesComparison = 1512;
