#pragma once
// The file system as the data files see it: a small interface so that tests
// can stand in a backend that fails or cuts transfers short.

#include <cstdint>
#include <string>

#include "toolbox/scoped_seam.h"

class FileBackend {
public:
    using FileRef = intptr_t;
    static constexpr FileRef kNoFile = 0;

    enum class Access : uint8_t { Read, Write, ReadWrite };
    enum class Disposition : uint8_t {
        CreateAlways,  // a new empty file, replacing one that exists
        OpenExisting,  // fails when the file is missing
        OpenAlways,    // opens the file, creating it empty when it is missing
    };

    virtual ~FileBackend() = default;
    virtual FileRef Open(const char* path, Access access, Disposition disposition,
                         bool shareRead) = 0;
    virtual bool Close(FileRef file) = 0;
    virtual bool Read(FileRef file, void* buffer, uint32_t count, uint32_t* done) = 0;
    virtual bool Write(FileRef file, const void* buffer, uint32_t count, uint32_t* done) = 0;
    virtual bool Seek(FileRef file, int method, int64_t offset) = 0;  // 0 start, 1 here, 2 end
    virtual bool SetEnd(FileRef file) = 0;  // the file ends at the current position
    virtual bool Flush(FileRef file) = 0;   // through to the disk
    virtual int64_t Size(FileRef file) = 0; // -1 when unknown
    virtual bool Remove(const char* path) = 0;
    // Moves source over target in one step; the old target stays on failure.
    virtual bool Replace(const char* source, const char* target) = 0;
    virtual bool Exists(const char* path) = 0;
    // The system's text for the last failure of this backend.
    virtual std::string LastErrorText() = 0;
};

FileBackend& CurrentFileBackend();
FileBackend* SetFileBackend(FileBackend* backend);  // null restores the platform's
FileBackend& PlatformFileBackend();
using ScopedFileBackend = ScopedSeam<FileBackend, SetFileBackend>;
