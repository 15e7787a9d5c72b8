#pragma once
// The desktop shortcut to the program.

#include <cstdint>
#include <string>

struct ShortcutRequest {
    const char* targetPath;     // the program file the shortcut starts
    const char* description;
    const char* arguments;
    const char* workingFolder;
    const char* iconPath;       // empty: the target's own icon
    int32_t iconIndex;
    int32_t showCommand;
    uint16_t hotkey;
};

// The user's desktop folder, from the shell; false when the shell has none.
bool GetDesktopFolder(std::string* folder);

// Writes a shortcut for the request into the folder: 1 on success, -1 on
// failure or for a null request.
int CreateShortcut(const std::string& folder, const ShortcutRequest* request);

// The Create Shortcut command: a shortcut on the desktop, with an alert when
// it cannot be written.
void CreateDesktopShortcut(const std::string& workingFolder, const std::string& targetPath);
