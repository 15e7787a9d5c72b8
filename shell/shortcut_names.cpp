/*
 * Builds the link path from text alone: "D:\Desk\" and "C:\P\a.exe" give "D:\Desk\a.exe.lnk".
 */
#include "shell/shortcut_names.h"

#include "program/folders.h"

std::string ShortcutFileName(const std::string& folder, const std::string& targetPath) {
    std::string name = folder;
    while (!name.empty() && name.back() == '\\')
        name.pop_back();
    return name + "\\" + LeafOfPath(targetPath) + ".lnk";
}
