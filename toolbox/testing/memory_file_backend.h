#pragma once
// Files in memory, for tests: every path is a byte vector, and a test can make
// the next transfers fail or come up short.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "toolbox/file_backend.h"

class MemoryFileBackend final : public FileBackend {
public:
    FileRef Open(const char* path, Access access, Disposition disposition, bool shareRead) override;
    bool Close(FileRef file) override;
    bool Read(FileRef file, void* buffer, uint32_t count, uint32_t* done) override;
    bool Write(FileRef file, const void* buffer, uint32_t count, uint32_t* done) override;
    bool Seek(FileRef file, int method, int64_t offset) override;
    bool SetEnd(FileRef file) override;
    bool Flush(FileRef file) override;
    int64_t Size(FileRef file) override;
    bool Remove(const char* path) override;
    bool Replace(const char* source, const char* target) override;
    bool Exists(const char* path) override { return files.count(path) != 0; }
    std::string LastErrorText() override { return lastError; }

    std::map<std::string, std::vector<uint8_t>> files;
    std::string lastError;

    // Fault injection: a transfer moves at most this many bytes (-1: no limit).
    int64_t writeLimit = -1;
    int64_t readLimit = -1;
    bool failWrites = false;
    bool failReplace = false;
    bool failOpen = false;
    std::set<std::string> readOnly;  // paths that open for reading only and cannot be replaced
    int openFiles = 0;

private:
    struct OpenFile {
        std::string path;
        Access access;
        int64_t position = 0;
        bool open = false;
    };
    OpenFile* Find(FileRef file);
    bool Fail(const char* why);

    std::vector<OpenFile> open_;
};
