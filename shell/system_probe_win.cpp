/*
 * Finds out what machine and installation the program runs on and leaves the answers in globals:
 * gSystem, the CD roots, the program path and the program and data folders. ProbeSystem drives it
 * in order: CD drives, Windows version and long names, then the program path, from which the
 * program folder follows. The data folder comes last, because the registry's folder is compared
 * with the program folder and may be replaced by it.
 */
#include "shell/system_probe_win.h"

#include <cctype>
#include <vector>

#include "program/folders.h"
#include "program/game_kind.h"
#include "shell/main_window_win.h"
#include "shell/shell_strings.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/win/modules_win.h"

namespace {

std::string RootOf(char letter) { return std::string(1, char(std::toupper(letter))) + ":\\"; }

// Success is the answer, not the free space: a CD has none free, while an empty drive makes the
// call fail.
bool HoldsDisk(const std::string& root) {
    ULARGE_INTEGER available{};
    return GetDiskFreeSpaceExA(root.c_str(), &available, nullptr, nullptr) != 0;
}

void ProbeWindowsVersion() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const bool known = GetVersionExA(&version) != 0;
#pragma GCC diagnostic pop
    // A failed query counts as Win32s and leaves the other flags false.
    gSystem.win32s = !known || version.dwPlatformId == VER_PLATFORM_WIN32s;
    gSystem.windows9x = known && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    gSystem.windowsNT = known && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    // Exact matches: version 5.2 or 6.1 sets neither nt50 nor nt51, though windowsNT is true.
    gSystem.nt50 = gSystem.windowsNT && version.dwMajorVersion == 5 && version.dwMinorVersion == 0;
    gSystem.nt51 = gSystem.windowsNT && version.dwMajorVersion == 5 && version.dwMinorVersion == 1;
}

// A volume with long names reports 255 characters for a name; a failed call counts as no long
// names.
bool HasLongNames() {
    DWORD longest = 0;
    return GetVolumeInformationA("c:\\", nullptr, 0, nullptr, &longest, nullptr, nullptr, 0) &&
           longest >= 255;
}

// The whole program path, however long it is.
std::string ModulePath(HINSTANCE module) {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameA(module, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        // A path that does not fit is cut and the buffer's size returned, so only a smaller length
        // means a whole path. Otherwise the buffer doubles, from 260 to 520 and so on.
        if (length < buffer.size())
            return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

// Even a root loses its backslash: "D:\" becomes "D:", so a caller that needs a folder prefix adds
// one back.
std::string WithoutTrailingBackslashes(std::string folder) {
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

void UpperFirstLetter(std::string& folder) {
    // toupper is undefined for negative values, which a plain char above 127 may have.
    if (!folder.empty())
        folder[0] = char(std::toupper(static_cast<unsigned char>(folder[0])));
}

}  // namespace

bool IsCdDrive(char letter) { return GetDriveTypeA(RootOf(letter).c_str()) == DRIVE_CDROM; }

bool FindCdDrives(std::string* root, std::string* secondRoot) {
    *root = kNoMediumRoot;
    *secondRoot = kNoMediumRoot;
    const DWORD present = GetLogicalDrives();
    bool found = false;
    for (int n = 0; n < 26; ++n) {
        // Bit n stands for the letter 'a' + n: with CD drives at bits 3 and 4 the roots are "D:\"
        // and "E:\". The search stops at the second, and with a single drive secondRoot keeps
        // kNoMediumRoot.
        if (!(present & (1u << n)) || !IsCdDrive(char('a' + n)))
            continue;
        if (!found) {
            *root = RootOf(char('a' + n));
            found = true;
        } else {
            *secondRoot = RootOf(char('a' + n));
            break;
        }
    }
    return found;
}

std::string GameRegistryKey(int gameKind) {
    const char* game = gameKind == kGameSkat ? "Skat" : gameKind == kGameSchafkopf ? "Schaf" : "Quarnel";
    return std::string(kMakerKey) + "\\" + game;
}

// The text is left untouched on failure, so a caller can preset a default. A REG_EXPAND_SZ value
// comes back as stored, its variables not expanded.
bool ReadRegistryText(const std::string& key, const char* value, std::string* text) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = 0;
    bool ok = RegQueryValueExA(opened, value, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              (type == REG_SZ || type == REG_EXPAND_SZ);
    std::vector<char> buffer(size + 1, '\0');  // a stored text need not end in a zero
    ok = ok && RegQueryValueExA(opened, value, nullptr, &type,
                                reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS;
    RegCloseKey(opened);
    if (!ok)
        return false;
    // The second query sets size to the bytes really read. "abc" stored without a zero gives size
    // 3 in a buffer of 4, and the zero goes to index 3.
    buffer[size < buffer.size() ? size : buffer.size() - 1] = '\0';
    *text = buffer.data();
    return true;
}

LONG WriteDataFolder(const std::string& path, bool english, bool writeLanguage) {
    HKEY key = nullptr;
    LONG error = RegCreateKeyExA(HKEY_LOCAL_MACHINE, GameRegistryKey(GetGameKind()).c_str(), 0,
                                 nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (error != ERROR_SUCCESS)
        return error;
    // The size of a registry text includes its ending zero, hence the + 1 here and the 4 for
    // "yes".
    error = RegSetValueExA(key, "pfad", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                           DWORD(path.size() + 1));
    if (error == ERROR_SUCCESS && writeLanguage)
        error = RegSetValueExA(key, english ? "english" : "german", 0, REG_SZ,
                               reinterpret_cast<const BYTE*>("yes"), 4);
    RegCloseKey(key);
    return error;
}

// Also changes gProgramFolder, whose first letter is made upper case.
void FindDataFolder(std::string* folder) {
    std::string value;
    if (!ReadRegistryText(GameRegistryKey(GetGameKind()), "pfad", &value) || value.empty()) {
        *folder = gProgramFolder;
        return;
    }
    std::string named = WithoutTrailingBackslashes(value) + "\\";
    UpperFirstLetter(named);
    UpperFirstLetter(gProgramFolder);
    if (!SameFolder(named, gProgramFolder) &&
        ShowQuestionAlert(kShellList, kIndexInstallationPath, "")) {
        named = gProgramFolder;
        // Stored without the backslash, which the next reading adds again. If writing fails, this
        // run still uses the program folder.
        if (LONG error = WriteDataFolder(WithoutTrailingBackslashes(gProgramFolder), false, false))
            ShowSystemError(DWORD(error));
    }
    *folder = named;
}

// No separator is put in front, so the path must already end in a backslash.
void AppendEditionFolder(std::string* path) { *path += gEnglishLanguage ? "english\\" : "deutsch\\"; }

void ProbeSystem() {
    gSystem.cdFound = FindCdDrives(&gCdRoot, &gCdRoot2);
    gSystem.twoCdDrives = gCdRoot2 != kNoMediumRoot;
    // Keeps Windows from showing its own error box when HoldsDisk asks an empty drive; the old
    // mode is put back afterwards.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    if (gSystem.twoCdDrives) {
        // The blank survives when the registry has no "cdrom" value, and stands in for an empty
        // one below.
        std::string named = " ";
        ReadRegistryText(kMakerKey, "cdrom", &named);
        MediumChoice choice = ChooseMedium(gCdRoot, gCdRoot2, named.empty() ? ' ' : named[0],
                                           HoldsDisk(gCdRoot), HoldsDisk(gCdRoot2));
        gCdRoot = choice.root;
        gCdRoot2 = choice.secondRoot;
    }
    SetErrorMode(oldMode);
    ProbeWindowsVersion();
    gSystem.longNames = HasLongNames();
    gProgramPath = ModulePath(gAppInstance);
    gProgramFolder = FolderOfPath(gProgramPath);
    // A program started from a CD takes that drive as its medium, whatever was chosen above.
    if (!gProgramFolder.empty() && IsCdDrive(gProgramFolder[0]))
        gCdRoot = RootOf(gProgramFolder[0]);
    FindDataFolder(&gDataFolder);
}
