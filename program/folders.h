#pragma once
// Where the program lives: its own folder, the data folder named in the
// registry, and the installation medium. Folders end in a backslash.

#include <string>

extern std::string gProgramPath;    // the program file
extern std::string gProgramFolder;
extern std::string gDataFolder;
extern std::string gCdRoot;   // "X:\" of the installation medium, "c:\" when there is none
extern std::string gCdRoot2;  // a second CD-ROM drive, or "c:\"

// What the system probe found out.
struct SystemFacts {
    bool cdFound = false;
    bool twoCdDrives = false;
    bool win32s = false;
    bool windows9x = false;
    bool windowsNT = false;
    bool nt50 = false;
    bool nt51 = false;
    bool longNames = false;
};
extern SystemFacts gSystem;

inline constexpr const char* kNoMediumRoot = "c:\\";

// The folder part of a path, up to and including its last backslash.
std::string FolderOfPath(const std::string& path);

// The part after the last backslash.
std::string LeafOfPath(const std::string& path);

// Whether two folder names name the same folder: Windows compares file names
// without regard to case, and a trailing backslash does not count.
bool SameFolder(const std::string& a, const std::string& b);

// The installation medium among the CD-ROM drives found: the drive named in
// the registry is preferred when it holds a disk; a drive with a disk is
// preferred to one without. Roots are "X:\" or kNoMediumRoot.
struct MediumChoice {
    std::string root;
    std::string secondRoot;
};
MediumChoice ChooseMedium(const std::string& root, const std::string& secondRoot,
                          char registryLetter, bool rootHasDisk, bool secondHasDisk);
