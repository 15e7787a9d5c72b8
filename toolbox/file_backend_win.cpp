// The Windows program's files, over the system's file calls.

#include <windows.h>

#include <string>

#include "toolbox/file_backend.h"

namespace {

// A FileRef is the system handle itself, cast to an integer. Failures are recorded through Note,
// except in Exists, and LastErrorText turns the recorded code into words.
class Win32FileBackend final : public FileBackend {
public:
    FileRef Open(const char* path, Access access, Disposition disposition,
                 bool shareRead) override {
        DWORD desired = access == Access::Read    ? GENERIC_READ
                        : access == Access::Write ? GENERIC_WRITE
                                                  : GENERIC_READ | GENERIC_WRITE;
        DWORD create = disposition == Disposition::CreateAlways ? CREATE_ALWAYS
                       : disposition == Disposition::OpenExisting ? OPEN_EXISTING
                                                                  : OPEN_ALWAYS;
        // Without shareRead the share mode is 0, so other attempts to open the file fail until
        // this handle is closed. With it, others may open the file, but only for reading.
        HANDLE h = CreateFileA(path, desired, shareRead ? FILE_SHARE_READ : 0, nullptr, create,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        // CreateFileA reports failure with INVALID_HANDLE_VALUE, which is not zero, so it has to
        // be translated to kNoFile.
        return Note(h != INVALID_HANDLE_VALUE) ? reinterpret_cast<FileRef>(h) : kNoFile;
    }
    bool Close(FileRef file) override { return Note(file != kNoFile && CloseHandle(H(file))); }
    bool Read(FileRef file, void* buffer, uint32_t count, uint32_t* done) override {
        DWORD n = 0;
        // A read at the end of the file succeeds with n at 0, so a short transfer shows in *done
        // and not in the result.
        bool ok = file != kNoFile && ReadFile(H(file), buffer, count, &n, nullptr);
        *done = ok ? n : 0;
        return Note(ok);
    }
    bool Write(FileRef file, const void* buffer, uint32_t count, uint32_t* done) override {
        DWORD n = 0;
        // With no overlapped structure, the transfer starts at the current file position, which
        // Seek sets, and moves it on.
        bool ok = file != kNoFile && WriteFile(H(file), buffer, count, &n, nullptr);
        *done = ok ? n : 0;
        return Note(ok);
    }
    bool Seek(FileRef file, int method, int64_t offset) override {
        LARGE_INTEGER distance;
        distance.QuadPart = offset;
        DWORD from = method == 1 ? FILE_CURRENT : method == 2 ? FILE_END : FILE_BEGIN;
        return Note(file != kNoFile && SetFilePointerEx(H(file), distance, nullptr, from));
    }
    bool SetEnd(FileRef file) override { return Note(file != kNoFile && SetEndOfFile(H(file))); }
    bool Flush(FileRef file) override { return Note(file != kNoFile && FlushFileBuffers(H(file))); }
    int64_t Size(FileRef file) override {
        LARGE_INTEGER size;
        return Note(file != kNoFile && GetFileSizeEx(H(file), &size)) ? int64_t(size.QuadPart) : -1;
    }
    bool Remove(const char* path) override { return Note(DeleteFileA(path)); }
    bool Replace(const char* source, const char* target) override {
        // Without MOVEFILE_REPLACE_EXISTING the move would fail when target exists.
        // MOVEFILE_WRITE_THROUGH holds the call back until the move has reached the disk.
        return Note(MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    }
    bool Exists(const char* path) override { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }
    std::string LastErrorText() override {
        char* text = nullptr;
        // The system allocates the buffer and stores its address in text, hence the cast of a
        // pointer to a pointer. Inserts such as %1 stay unexpanded because no arguments are
        // supplied for them.
        DWORD length = FormatMessageA(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, lastError_, 0, reinterpret_cast<char*>(&text), 0, nullptr);
        // Falls back to the number when the system has no text, so code 1234 would give "Error
        // 1234".
        std::string result = length && text ? std::string(text, length) : "Error " + std::to_string(lastError_);
        // The characters are already copied into result. If formatting failed, text is null and
        // LocalFree has nothing to free.
        LocalFree(text);
        while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
            result.pop_back();
        return result;
    }

private:
    static HANDLE H(FileRef file) { return reinterpret_cast<HANDLE>(file); }

    // The code is fetched at once on failure, since later system calls may overwrite it. A success
    // keeps the older code.
    bool Note(bool ok) {
        if (!ok)
            lastError_ = GetLastError();
        return ok;
    }

    DWORD lastError_ = 0;
};

}  // namespace

FileBackend& PlatformFileBackend() {
    // Built on the first call and shared by later ones, so the recorded error is common to all
    // users of this backend.
    static Win32FileBackend backend;
    return backend;
}
