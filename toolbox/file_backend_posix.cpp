// The native build's files, over POSIX calls.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "toolbox/file_backend.h"

namespace {

// Calls that can fail pass their outcome through Note, so that LastErrorText can later name the
// cause. A FileRef here is the descriptor plus one, and Fd undoes that shift.
class PosixFileBackend final : public FileBackend {
public:
    // The unnamed last parameter is shareRead, which has no effect here. OpenExisting adds no
    // flag, so open fails when the file is missing.
    FileRef Open(const char* path, Access access, Disposition disposition, bool) override {
        int flags = access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
        if (disposition == Disposition::CreateAlways)
            flags |= O_CREAT | O_TRUNC;
        else if (disposition == Disposition::OpenAlways)
            flags |= O_CREAT;
        // O_CLOEXEC keeps the descriptor from passing to a program started with exec. The mode
        // 0644 matters only when the call creates the file, and the umask may narrow it.
        int fd = ::open(path, flags | O_CLOEXEC, 0644);
        // Descriptor 0 is valid but kNoFile is also 0, so references are shifted by one:
        // descriptor 0 becomes 1 and descriptor 3 becomes 4.
        return Note(fd >= 0) ? FileRef(fd) + 1 : kNoFile;
    }
    bool Close(FileRef file) override { return Note(file != kNoFile && ::close(Fd(file)) == 0); }
    bool Read(FileRef file, void* buffer, uint32_t count, uint32_t* done) override {
        return Transfer(file, count, done, [&](uint32_t at, uint32_t n) {
            return ::read(Fd(file), static_cast<char*>(buffer) + at, n);
        });
    }
    bool Write(FileRef file, const void* buffer, uint32_t count, uint32_t* done) override {
        return Transfer(file, count, done, [&](uint32_t at, uint32_t n) {
            return ::write(Fd(file), static_cast<const char*>(buffer) + at, n);
        });
    }
    bool Seek(FileRef file, int method, int64_t offset) override {
        int whence = method == 1 ? SEEK_CUR : method == 2 ? SEEK_END : SEEK_SET;
        return Note(file != kNoFile && ::lseek(Fd(file), off_t(offset), whence) >= 0);
    }
    bool SetEnd(FileRef file) override {
        if (file == kNoFile)
            return Note(false);
        // ftruncate needs an explicit length, so the current position is read first; a seek of 0
        // from here moves nothing.
        off_t here = ::lseek(Fd(file), 0, SEEK_CUR);
        return Note(here >= 0 && ::ftruncate(Fd(file), here) == 0);
    }
    bool Flush(FileRef file) override { return Note(file != kNoFile && ::fsync(Fd(file)) == 0); }
    int64_t Size(FileRef file) override {
        struct stat info;
        return Note(file != kNoFile && ::fstat(Fd(file), &info) == 0) ? int64_t(info.st_size) : -1;
    }
    bool Remove(const char* path) override { return Note(::unlink(path) == 0); }
    bool Replace(const char* source, const char* target) override {
        return Note(::rename(source, target) == 0);
    }
    // Skips Note, so asking about a missing file leaves the recorded error alone.
    bool Exists(const char* path) override { return ::access(path, F_OK) == 0; }
    std::string LastErrorText() override { return std::strerror(lastErrno_); }

private:
    static int Fd(FileRef file) { return int(file - 1); }

    // Has to run before another system call can change errno. EIO stands in when errno is 0, so a
    // failure is not recorded as 0.
    bool Note(bool ok) {
        if (!ok)
            lastErrno_ = errno ? errno : EIO;
        return ok;
    }

    // Repeats step until count bytes have moved, because read and write may move fewer than asked.
    // With count 10 and a first step of 6, the second gets offset 6 and length 4. *done holds the
    // bytes moved even on failure.
    template <class Step>
    bool Transfer(FileRef file, uint32_t count, uint32_t* done, Step step) {
        uint32_t moved = 0;
        if (file == kNoFile) {
            *done = 0;
            return Note(false);
        }
        while (moved < count) {
            ssize_t n = step(moved, count - moved);
            // A signal interrupted the call before it moved a byte, so the same offset is tried
            // again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                *done = moved;
                return Note(false);
            }
            if (n == 0)
                break;  // end of file: a short transfer, not a failure
            moved += uint32_t(n);
        }
        *done = moved;
        return true;
    }

    int lastErrno_ = 0;
};

}  // namespace

FileBackend& PlatformFileBackend() {
    static PosixFileBackend backend;
    return backend;
}
