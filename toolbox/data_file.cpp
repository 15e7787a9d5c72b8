/*
 * Carries out the data file calls by passing them to the current FileBackend and noting failures
 * in the object. The open calls end in OpenWithMode, which stores the name, resets the recorded
 * error and sets the mode; Create, DeleteFile and OpenFork then work from that stored name.
 * Transfers build on Read and Write: the Exact forms add a length check and the At forms a seek.
 * The backend is looked up anew for each call, so the one that opened a handle must still be
 * current when the handle is used or closed.
 */
#include "toolbox/data_file.h"

#include <cstring>

#include "toolbox/alerts.h"
#include "toolbox/byte_reader.h"

// Goes straight to the backend, since an error recorded here could no longer be read.
DataFile::~DataFile() {
    if (handle_ != FileBackend::kNoFile)
        CurrentFileBackend().Close(handle_);
}

// Passing kNotOpened lets write access create or empty the file; OpenExisting passes
// kOpenForWriting to prevent that.
OSErr DataFile::OpenFile(const char* name, FileAccess access) {
    return OpenWithMode(name, kNotOpened, access);
}

OSErr DataFile::OpenExisting(const char* name, FileAccess access) {
    return OpenWithMode(name, kOpenForWriting, access);
}

OSErr DataFile::OpenForReading(const char* name, uint8_t mode, long) {
    return OpenWithMode(name, mode, FileAccess::Read);
}

// The object can be reused: the old handle is closed and the old error cleared before the new
// open. State 3 and kNotOpened are set first, so they remain if the open fails.
OSErr DataFile::OpenWithMode(const char* name, uint8_t mode, FileAccess access, long) {
    std::size_t length = std::strlen(name);
    // At most 255 characters are kept, which leaves room for the terminator. A name of 256 or more
    // is stored cut but not opened.
    std::memcpy(name_, name, length < kNameSize ? length : kNameSize - 1);
    name_[length < kNameSize ? length : kNameSize - 1] = '\0';
    lastOperation_ = 0;
    lastError_ = kFileNoError;
    mode_ = kNotOpened;
    state_ = 3;
    if (handle_ != FileBackend::kNoFile) {
        CurrentFileBackend().Close(handle_);
        handle_ = FileBackend::kNoFile;
    }
    // A name too long for the record would open a different file: refuse it.
    if (length < kNameSize) {
        bool write = access == FileAccess::Write;
        // The mode only matters for write access. Read access needs an existing file whatever mode
        // is passed.
        auto disposition = write && mode != kOpenForWriting
                               ? FileBackend::Disposition::CreateAlways
                               : FileBackend::Disposition::OpenExisting;
        handle_ = CurrentFileBackend().Open(
            name_, write ? FileBackend::Access::Write : FileBackend::Access::Read, disposition, true);
    }
    open_ = handle_ != FileBackend::kNoFile;
    // With no handle to close, Close records kOpClose and returns kFileCloseFailed, so callers see
    // that code and not kFileOpenFailed.
    if (!open_)
        return Close();  // records the failed open as a failed close
    mode_ = access == FileAccess::Write ? kOpenForWriting : kOpenForReading;
    state_ = 0;
    return kFileNoError;
}

// Uses the name and mode left by an earlier open call, so one of those has to come first.
OSErr DataFile::Create(ResType, ResType) {
    if (handle_ != FileBackend::kNoFile)
        CurrentFileBackend().Close(handle_);
    handle_ = CurrentFileBackend().Open(
        name_, mode_ == kOpenForWriting ? FileBackend::Access::Write : FileBackend::Access::Read,
        FileBackend::Disposition::CreateAlways, false);
    if (handle_ == FileBackend::kNoFile)
        return SetError(kOpCreate, kFileOpenFailed);
    return kFileNoError;
}

OSErr DataFile::DeleteFile() {
    if (!CurrentFileBackend().Remove(name_))
        return SetError(kOpDelete, kFileDeleteFailed);
    return kFileNoError;
}

// Does nothing once a mode is set. It takes effect after a failed open, which leaves the name
// stored and the mode at kNotOpened.
OSErr DataFile::OpenFork(int fork, uint8_t mode) {
    if (mode_ != kNotOpened)
        return kFileNoError;
    mode_ = mode;
    if (std::strstr(name_, ".dll") != nullptr) {
        // A library serving as a data file is read through the resource calls.
        open_ = 1;
        state_ = 0;
        return kFileNoError;
    }
    if (fork == 2)
        return SetError(kOpOpenFork, kFileResourceFork);
    handle_ = CurrentFileBackend().Open(
        name_, mode == kOpenForWriting ? FileBackend::Access::Write : FileBackend::Access::Read,
        FileBackend::Disposition::OpenAlways, false);
    state_ = 0;
    if (handle_ == FileBackend::kNoFile)
        return SetError(kOpOpenFork, kFileOpenFailed);
    open_ = 1;
    return kFileNoError;
}

// The handle is dropped even when the backend fails to close it, so it is not closed twice.
// Closing an object without a handle counts as an error.
OSErr DataFile::Close() {
    bool ok = handle_ != FileBackend::kNoFile && CurrentFileBackend().Close(handle_);
    handle_ = FileBackend::kNoFile;
    if (!ok)
        return SetError(kOpClose, kFileCloseFailed);
    return kFileNoError;
}

// Returns the error so that callers can record and return it in one statement. Successful
// transfers don't clear it; it stays until another error or OpenWithMode replaces it.
OSErr DataFile::SetError(uint8_t operation, OSErr error) {
    lastOperation_ = operation;
    lastError_ = error;
    return error;
}

bool DataFile::CheckOpenForTransfer() {
    if (mode_ == kNotOpened)
        ReportProgrammingError("File not open");
    return true;  // the transfer is tried anyway
}

OSErr DataFile::Read(void* buffer, int32_t count, int32_t* read) {
    CheckOpenForTransfer();
    uint32_t done = 0;
    // A negative count is refused before the cast, which would turn -1 into 4294967295. The count
    // moved is then reported as 0.
    bool ok = count >= 0 && CurrentFileBackend().Read(handle_, buffer, uint32_t(count), &done);
    *read = int32_t(done);
    return ok ? kFileNoError : SetError(kOpRead, kFileReadFailed);
}

OSErr DataFile::ReadExact(void* buffer, int32_t count) {
    int32_t read = 0;
    OSErr error = Read(buffer, count, &read);
    // Asking for 100 bytes with 40 left moves the 40 and returns kFileShortRead. A failed read
    // keeps its own code.
    if (error == kFileNoError && read != count)
        return SetError(kOpRead, kFileShortRead);
    return error;
}

OSErr DataFile::ReadAt(int32_t offset, void* buffer, int32_t count, int32_t* read) {
    if (!Seek(0, offset)) {
        *read = 0;
        return SetError(kOpRead, kFileReadFailed);
    }
    return Read(buffer, count, read);
}

OSErr DataFile::ReadExactAt(int32_t offset, void* buffer, int32_t count) {
    if (!Seek(0, offset))
        return SetError(kOpRead, kFileReadFailed);
    return ReadExact(buffer, count);
}

OSErr DataFile::Write(const void* buffer, int32_t count, int32_t* written) {
    CheckOpenForTransfer();
    uint32_t done = 0;
    bool ok = count >= 0 && CurrentFileBackend().Write(handle_, buffer, uint32_t(count), &done);
    *written = int32_t(done);
    return ok ? kFileNoError : SetError(kOpWrite, kFileWriteFailed);
}

OSErr DataFile::WriteExact(const void* buffer, int32_t count) {
    int32_t written = 0;
    OSErr error = Write(buffer, count, &written);
    if (error == kFileNoError && written != count)
        return SetError(kOpWrite, kFileShortWrite);
    return error;
}

OSErr DataFile::WriteAt(int32_t offset, const void* buffer, int32_t count, int32_t* written) {
    if (!Seek(0, offset)) {
        *written = 0;
        return SetError(kOpWrite, kFileWriteFailed);
    }
    return Write(buffer, count, written);
}

OSErr DataFile::WriteExactAt(int32_t offset, const void* buffer, int32_t count) {
    if (!Seek(0, offset))
        return SetError(kOpWrite, kFileWriteFailed);
    return WriteExact(buffer, count);
}

// The file ends where the seek lands: offset 6 cuts ten bytes to the first six. The position stays
// at the new end.
OSErr DataFile::SetLengthAt(int32_t offset) {
    if (!Seek(0, offset) || !CurrentFileBackend().SetEnd(handle_))
        return SetError(kOpSetLength, kFileSetLengthFailed);
    return kFileNoError;
}

bool DataFile::Seek(int method, int32_t offset) {
    return CurrentFileBackend().Seek(handle_, method, offset);
}

OSErr DataFile::ReadDirect(void* buffer, int32_t count, int32_t* read) {
    uint32_t done = 0;
    bool ok = count >= 0 && CurrentFileBackend().Read(handle_, buffer, uint32_t(count), &done);
    *read = int32_t(done);
    return ok ? kFileNoError : kFileReadFailed;
}

// A null handle is stored as a block of length 0, four zero bytes. If the block's bytes fail after
// the length was written, the length stays in the file.
bool DataFile::WriteHandle(Handle handle) {
    int32_t size = handle ? GetHandleSize(handle) : 0;
    if (size > kMaxStoredHandle)
        return false;
    // Lowest byte first, whatever the machine's own order: size 12 becomes 0C 00 00 00.
    uint8_t length[4] = {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)};
    if (WriteExact(length, 4) != kFileNoError)
        return false;
    return size == 0 || WriteExact(handle, size) == kFileNoError;
}

bool DataFile::Flush() { return CurrentFileBackend().Flush(handle_); }

int64_t DataFile::Size() { return CurrentFileBackend().Size(handle_); }

// For 0x01020304 the four terms are 0x01, 0x0200, 0x030000 and 0x04000000, which join to
// 0x04030201.
uint32_t ByteSwapDataFile::Swap32(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

uint16_t ByteSwapDataFile::Swap16(uint32_t value) {
    return uint16_t(((value & 0xFFu) << 8) | ((value >> 8) & 0xFFu));
}

FileHandler* FileHandler::Init(long, const char*) { return this; }

FileHandler* FileHandler::Scan(bool) { return this; }

bool FileHandler::HandleFile(const char*, int) { return false; }
