/*
 * Reads card-set and room libraries through the Windows resource functions. Open yields a module
 * handle mapped as data, ReadString and HasRawData look things up in it, the UseAs methods pass it
 * to the resource layer, and Close frees it. ProgramFolder supplies the default place to search.
 */
#include "media/library_access_win.h"

#include <windows.h>

#include "toolbox/string_lists.h"
#include "toolbox/win/modules_win.h"

LibraryHandle DataFileLibraries::Open(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A missing file or a folder of that name gives null, and the search goes on to the next
    // place.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return nullptr;
    return LoadLibraryExA(path.c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

void DataFileLibraries::Close(LibraryHandle library) {
    if (library)
        FreeLibrary(static_cast<HMODULE>(library));
}

std::string DataFileLibraries::ReadString(LibraryHandle library, int id) {
    wchar_t wide[kStringBufferSize];
    const int length = LoadStringW(static_cast<HMODULE>(library), UINT(id), wide, kStringBufferSize);
    if (length <= 0)
        return {};
    char text[4 * kStringBufferSize];
    // Code page 1252 has one byte per character, so the buffer is ample; a character it lacks
    // becomes a substitute.
    const int bytes = WideCharToMultiByte(1252, 0, wide, length, text, sizeof text, nullptr, nullptr);
    return std::string(text, bytes > 0 ? std::size_t(bytes) : 0);
}

void DataFileLibraries::UseAsCardLibrary(LibraryHandle library) {
    SetCardLibrary(static_cast<HMODULE>(library));
}

void DataFileLibraries::UseAsRoomLibrary(LibraryHandle library) {
    SetRoomLibrary(static_cast<HMODULE>(library));
}

bool DataFileLibraries::HasRawData(LibraryHandle library, int id) {
    // Type 10 is RT_RCDATA.
    return library != nullptr && FindResourceW(static_cast<HMODULE>(library), MAKEINTRESOURCEW(id),
                                               MAKEINTRESOURCEW(10)) != nullptr;
}

std::string ProgramFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path too long for the buffer returns MAX_PATH, so that length counts as failure too.
    if (length == 0 || length >= MAX_PATH)
        return {};
    std::string folder(path, length);
    const std::size_t slash = folder.find_last_of("\\/");
    // Keeps the slash, so a file name can be appended directly.
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}
