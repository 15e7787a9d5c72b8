#pragma once
// Copying the film folder from the installation medium to the program folder,
// so that the movies play without the medium.

#include <string>
#include <vector>

// The Install Filmfolder command: true when every file was copied. Files that
// are there already and write-protected are left alone and counted in a note.
bool InstallFilmFolder();

// Copies one list from a film folder into another, below the category and the
// size folder (either may be empty). False at the first real copy error, which
// is shown; write-protected copies are counted in skipped.
bool CopyMovieList(const std::string& sourceFilm, const std::string& destinationFilm,
                   const std::string& category, const std::string& size,
                   const std::vector<std::string>& names, int* skipped);
