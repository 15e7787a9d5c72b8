/*
 * Remembers either the path Save writes to or the path last opened, never both: each setter clears
 * the other's path, so after opening a file Known() is false and the next Save has to ask.
 */
#include "shell/game_file_target.h"

#include "program/game_kind.h"

GameFileTarget gGameFileTarget;

const char* DefaultGameFileName(int gameKind, bool english) {
    switch (gameKind) {
    case kGameSkat: return "Skat.dat";
    case kGameSchafkopf: return english ? "Sheep.dat" : "Schaf.dat";
    // Also the answer for an unknown kind; the language matters for Schafkopf alone.
    default: return "Quarnel.dat";
    }
}

void GameFileTarget::ChosenForSave(std::string path) {
    savePath_ = std::move(path);
    openedPath_.clear();
}

void GameFileTarget::Opened(std::string path) {
    savePath_.clear();
    openedPath_ = std::move(path);
}

std::string GameFileTarget::Proposal(int gameKind, bool english) const {
    if (!savePath_.empty())
        return savePath_;
    if (!openedPath_.empty())
        return openedPath_;
    return DefaultGameFileName(gameKind, english);
}
