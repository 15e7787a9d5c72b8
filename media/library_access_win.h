#pragma once
// Card-set and room libraries opened as data files: their resources are
// read, their code never runs (no entry point is called), whoever put a
// library of that name where the program looks.

#include "media/card_sets.h"

class DataFileLibraries final : public LibraryAccess {
public:
    LibraryHandle Open(const std::string& path) override;
    void Close(LibraryHandle library) override;
    std::string ReadString(LibraryHandle library, int id) override;
    void UseAsCardLibrary(LibraryHandle library) override;
    void UseAsRoomLibrary(LibraryHandle library) override;
    bool HasRawData(LibraryHandle library, int id) override;
};

// The program's folder, ending in a backslash.
std::string ProgramFolder();
