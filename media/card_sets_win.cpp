/*
 * Keeps the program's one card-set loader: creating it destroys the one before, installs the
 * picture services and then loads the libraries.
 */
#include "media/card_sets.h"
#include "media/library_access_win.h"

namespace {

DataFileLibraries& TheLibraryAccess() {
    // Static, so that it is still there when a loader closes its libraries.
    static DataFileLibraries access;
    return access;
}

}  // namespace

bool CreateCardSets(Preferences* preferences, const LibraryFolders& folders) {
    DestroyCardSets();
    LibraryFolders searched = folders;
    if (searched.programFolder.empty())
        searched.programFolder = ProgramFolder();
    gCardSets = new CardSetLibraries(TheLibraryAccess(), searched);
    InstallCardPictureServices();
    // After a failed Init gCardSets stays set until DestroyCardSets.
    return gCardSets->Init(preferences, -1, -1);
}

void DestroyCardSets() {
    delete gCardSets;
    gCardSets = nullptr;
}
