/*
 * Copies the movies from the film folder under gCdRoot to the one under gProgramFolder, working
 * through the steps of FilmCopyPlan. Each step hands one list to CopyMovieList, which builds the
 * same category, size and name folders on both sides and creates those of the destination as it
 * goes. An error that CopyMovieList shows ends the whole run, and the note about skipped files is
 * then not shown.
 */
#include "shell/film_folder_win.h"

#include <windows.h>

#include "shell/film_lists.h"
#include "program/folders.h"
#include "program/game_kind.h"
#include "shell/main_window_win.h"
#include "shell/shell_strings.h"
#include "toolbox/alerts.h"

namespace {

constexpr int kMaxNameFolders = 2;

// The result is dropped because the folder may well exist already; if it can't be made, the copy
// into it fails and that error is handled there.
void MakeFolder(const std::string& folder) { CreateDirectoryA(folder.c_str(), nullptr); }

// The name's folders (before each ':') appended to both paths, the file last.
void AppendName(const std::string& name, std::string* source, std::string* destination) {
    // "Vorraum:G636:Reden.sor" adds Vorraum\G636\Reden.sor to both paths. Each destination folder
    // is made before the next one, since CreateDirectoryA creates a single level.
    std::size_t start = 0;
    for (int folders = 0; folders < kMaxNameFolders; ++folders) {
        std::size_t colon = name.find(':', start);
        if (colon == std::string::npos)
            break;
        const std::string part = name.substr(start, colon - start) + "\\";
        *source += part;
        *destination += part;
        MakeFolder(*destination);
        start = colon + 1;
    }
    *source += name.substr(start);
    *destination += name.substr(start);
}

}  // namespace

bool CopyMovieList(const std::string& sourceFilm, const std::string& destinationFilm,
                   const std::string& category, const std::string& size,
                   const std::vector<std::string>& names, int* skipped) {
    std::string source = sourceFilm;
    std::string destination = destinationFilm;
    for (const std::string& folder : {category, size}) {
        if (folder.empty())
            continue;
        source += folder + "\\";
        destination += folder + "\\";
        MakeFolder(destination);
    }
    for (const std::string& name : names) {
        std::string from = source;
        std::string to = destination;
        AppendName(name, &from, &to);
        if (CopyFileA(from.c_str(), to.c_str(), FALSE))
            continue;
        const DWORD error = GetLastError();
        // FALSE lets CopyFileA replace a writable file, but a read-only one still fails with this
        // error.
        if (error == ERROR_ACCESS_DENIED) {
            ++*skipped;
            continue;
        }
        if (error == ERROR_ALREADY_EXISTS)
            continue;
        ShowSystemError(error);
        return false;
    }
    return true;
}

bool InstallFilmFolder() {
    const std::string destination = gProgramFolder + "film\\";
    if (!CreateDirectoryA(destination.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        ShowSystemError(GetLastError());
    const std::string source = gCdRoot + "film\\";
    int skipped = 0;
    for (const FilmCopyStep& step : FilmCopyPlan(GetGameKind()))
        if (!CopyMovieList(source, destination, step.category, step.size, FilmListNames(step.list),
                           &skipped))
            return false;
    if (skipped > 0)
        ShowNoteAlert(kStrFilmFilesSkipped, 0, std::to_string(skipped).c_str());
    return skipped == 0;
}
