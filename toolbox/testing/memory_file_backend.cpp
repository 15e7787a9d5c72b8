/*
 * Keeps each file as a byte vector in `files`, keyed by path, and hands out references to slots
 * that hold only a path, an access mode and a position. Transfers look the bytes up by path, so
 * two references to one path see each other's writes. Refusals go through Fail, which leaves the
 * text that LastErrorText answers.
 */
#include "toolbox/testing/memory_file_backend.h"

#include <algorithm>
#include <cstring>

// A reference is the slot's index plus one, so the first file opened is 1. Slots are not reused: a
// closed reference stays invalid. The pointer holds only until the next Open, which may move the
// slots.
MemoryFileBackend::OpenFile* MemoryFileBackend::Find(FileRef file) {
    if (file <= 0 || size_t(file) > open_.size() || !open_[size_t(file) - 1].open)
        return nullptr;
    return &open_[size_t(file) - 1];
}

bool MemoryFileBackend::Fail(const char* why) {
    lastError = why;
    return false;
}

FileBackend::FileRef MemoryFileBackend::Open(const char* path, Access access,
                                             Disposition disposition, bool) {
    // The comma runs Fail for its text, then answers kNoFile.
    if (failOpen)
        return Fail("open refused"), kNoFile;
    bool exists = files.count(path) != 0;
    // Checked before anything is cleared, so a refused open leaves the bytes as they were.
    if (access != Access::Read && readOnly.count(path) != 0)
        return Fail("Access is denied."), kNoFile;
    if (disposition == Disposition::OpenExisting && !exists)
        return Fail("The system cannot find the file specified."), kNoFile;
    if (disposition == Disposition::CreateAlways || !exists)
        files[path].clear();
    open_.push_back({path, access, 0, true});
    ++openFiles;
    return FileRef(open_.size());
}

bool MemoryFileBackend::Close(FileRef file) {
    OpenFile* f = Find(file);
    if (!f)
        return Fail("invalid handle");
    f->open = false;
    --openFiles;
    return true;
}

bool MemoryFileBackend::Read(FileRef file, void* buffer, uint32_t count, uint32_t* done) {
    *done = 0;
    OpenFile* f = Find(file);
    if (!f || f->access == Access::Write)
        return Fail("read refused");
    const std::vector<uint8_t>& data = files[f->path];
    // A position past the end counts as nothing available: the read succeeds with 0 bytes. With 10
    // bytes and position 8, asking for 5 gives 2.
    int64_t available = std::max<int64_t>(0, int64_t(data.size()) - f->position);
    int64_t n = std::min<int64_t>(count, available);
    if (readLimit >= 0)
        n = std::min(n, readLimit);
    if (n > 0)
        std::memcpy(buffer, data.data() + f->position, size_t(n));
    f->position += n;
    *done = uint32_t(n);
    return true;
}

bool MemoryFileBackend::Write(FileRef file, const void* buffer, uint32_t count, uint32_t* done) {
    *done = 0;
    OpenFile* f = Find(file);
    if (!f || f->access == Access::Read || failWrites)
        return Fail("The disk is full.");
    // A short write still answers true; only `done` tells. Count 100 with writeLimit 30 stores 30.
    int64_t n = writeLimit >= 0 ? std::min<int64_t>(count, writeLimit) : count;
    std::vector<uint8_t>& data = files[f->path];
    // Writing past the end fills the gap with zeros: 4 bytes, position 6 and 3 written make 9.
    if (int64_t(data.size()) < f->position + n)
        data.resize(size_t(f->position + n));
    if (n > 0)
        std::memcpy(data.data() + f->position, buffer, size_t(n));
    f->position += n;
    *done = uint32_t(n);
    return true;
}

bool MemoryFileBackend::Seek(FileRef file, int method, int64_t offset) {
    OpenFile* f = Find(file);
    if (!f)
        return Fail("invalid handle");
    // Past the end is allowed and does not grow the file.
    int64_t base = method == 1 ? f->position : method == 2 ? int64_t(files[f->path].size()) : 0;
    if (base + offset < 0)
        return Fail("negative seek");
    f->position = base + offset;
    return true;
}

bool MemoryFileBackend::SetEnd(FileRef file) {
    OpenFile* f = Find(file);
    if (!f || f->access == Access::Read)
        return Fail("set end refused");
    files[f->path].resize(size_t(f->position));
    return true;
}

bool MemoryFileBackend::Flush(FileRef file) { return Find(file) ? true : Fail("invalid handle"); }

int64_t MemoryFileBackend::Size(FileRef file) {
    OpenFile* f = Find(file);
    return f ? int64_t(files[f->path].size()) : -1;
}

bool MemoryFileBackend::Remove(const char* path) {
    return files.erase(path) ? true : Fail("The system cannot find the file specified.");
}

bool MemoryFileBackend::Replace(const char* source, const char* target) {
    if (failReplace || !files.count(source) || readOnly.count(target) != 0)
        return Fail("Access is denied.");
    files[target] = std::move(files[source]);
    files.erase(source);
    return true;
}
