#pragma once
// The file name of a desktop shortcut: the folder without its trailing
// backslashes, one backslash, the target's file name and ".lnk".

#include <string>

std::string ShortcutFileName(const std::string& folder, const std::string& targetPath);
