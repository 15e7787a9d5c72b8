#pragma once
// Which game file the next Save writes to. Only a save dialog chooses it, so a
// file picked in the Open dialog is never written over without the user
// having named it in a save dialog.

#include <string>

inline constexpr std::size_t kGameFileNameCapacity = 260;  // a full path, as the dialogs give it

const char* DefaultGameFileName(int gameKind, bool english);

class GameFileTarget {
public:
    bool Known() const { return !savePath_.empty(); }
    const std::string& SavePath() const { return savePath_; }

    void ChosenForSave(std::string path);
    // An opened file becomes the save dialog's proposal, not the target.
    void Opened(std::string path);

    // The name the save dialog shows first.
    std::string Proposal(int gameKind, bool english) const;

private:
    std::string savePath_;
    std::string openedPath_;
};

extern GameFileTarget gGameFileTarget;
